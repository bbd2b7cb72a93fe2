#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include "gui/application.h"
#include "gui/mainwindow.h"
#include "layout/profile.h"
#include "support/fakedrives.h"
#include "support/windowfixture.h"

using namespace delvora;
using namespace delvora::test;

namespace {

const QString kLongName = QStringLiteral("中国科学院计算技术研究所北京分所");

QList<NameRecord> entries() {
    return {{1, QStringLiteral("1"), QStringLiteral("单位"), QStringLiteral("张伟"),
             QStringLiteral("主任")},
            {2, QStringLiteral("2"), QStringLiteral("单位"), kLongName, QStringLiteral("主任")},
            {3, QStringLiteral("3"), QStringLiteral("单位"), QStringLiteral("李娜"),
             QStringLiteral("主任")}};
}

QList<int> marked(const NameList &names) {
    QList<int> rows;
    for (int i = 0; i < names.count(); ++i)
        if (names.overflowRows(i) != 0)
            rows << i;
    return rows;
}

FontPick font(int pixels) {
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(pixels);
    return {f, QColor(255, 255, 0)};
}

} // namespace

class TestOverflowMarks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::prepareApplication(); }
    void init();
    void cleanup();
    void marksFollowListAndFont();
    void autoFitSetting();
    void questionBeforeSending();
    void longListSignalsFollowItsLength();

private:
    std::unique_ptr<WindowFixture> m_fixture;
    std::unique_ptr<FakeDrives> m_drives;
    MainWindow *m_window = nullptr; // the fixture's
};

void TestOverflowMarks::init() {
    m_fixture = std::make_unique<WindowFixture>();
    QDir(m_fixture->dir.path()).mkpath(QStringLiteral("drive"));
    m_drives = std::make_unique<FakeDrives>(
        QList<DriveInfo>{FakeDrives::stick(m_fixture->dir.file(QStringLiteral("drive")))});
    m_window = &m_fixture->build();
    // Rows 0 and 2 above and below the name, at sizes where short texts fit.
    m_window->face().rowCombo->setCurrentIndex(1);
    m_fixture->prompt.fonts.enqueue(font(100));
    m_window->face().fontButton->click();
}

void TestOverflowMarks::cleanup() {
    if (m_fixture)
        m_fixture->destroy();
    m_drives.reset();
    m_fixture.reset();
}

void TestOverflowMarks::marksFollowListAndFont() {
    NameList &names = m_window->names();
    names.append(entries());
    // The long name does not fit at 100 pixels: marked, with the row in its text.
    QTRY_COMPARE(marked(names), QList<int>{1});
    const QModelIndex seq = names.index(1, NameList::SeqColumn);
    QCOMPARE(seq.data(Qt::ToolTipRole).toString(), QStringLiteral("第2行文字超出显示区域"));
    QCOMPARE(seq.data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("2 第2行文字超出显示区域"));
    QCOMPARE(seq.data(Qt::DisplayRole).toString(), QStringLiteral("2"));
    QVERIFY(!names.index(0, NameList::SeqColumn).data(Qt::ToolTipRole).isValid());

    // A smaller font makes it fit; a larger one makes every name overflow.
    m_fixture->prompt.fonts.enqueue(font(50));
    m_window->face().fontButton->click();
    QTRY_COMPARE(marked(names), QList<int>{});
    m_fixture->prompt.fonts.enqueue(font(600));
    m_window->face().fontButton->click();
    QTRY_COMPARE(marked(names), (QList<int>{0, 1, 2}));

    // The list changes: a new import is checked again.
    names.clear();
    QCOMPARE(marked(names), QList<int>{});
    m_fixture->prompt.fonts.enqueue(font(100));
    m_window->face().fontButton->click();
    names.append(entries());
    QTRY_COMPARE(marked(names), QList<int>{1});
    QVERIFY(m_fixture->prompt.shown.isEmpty());
}

void TestOverflowMarks::autoFitSetting() {
    const QString ini = QStringLiteral("./Settings.ini");
    const QByteArray before = m_fixture->dir.read(QStringLiteral("Settings.ini"));
    QVERIFY(!before.contains("autofit"));
    QCheckBox *box = m_window->face().autoFit;
    QCOMPARE(box->accessibleName(), QStringLiteral("自动缩小"));
    QVERIFY(!box->isChecked());
    m_window->names().append(entries());
    QTRY_COMPARE(marked(m_window->names()), QList<int>{1});

    box->click();
    QCOMPARE(Profile::readString(ini, QStringLiteral("Row1"), QStringLiteral("autofit")),
             QStringLiteral("1"));
    QVERIFY(m_window->design().layout().rows[1].autoFit);
    // Shrunk onto one line, the long name is no longer marked.
    QTRY_COMPARE(marked(m_window->names()), QList<int>{});
    // Another row shows its own setting; choosing rows writes nothing.
    const QByteArray withKey = m_fixture->dir.read(QStringLiteral("Settings.ini"));
    m_window->face().rowCombo->setCurrentIndex(0);
    QVERIFY(!box->isChecked());
    m_window->face().rowCombo->setCurrentIndex(1);
    QVERIFY(box->isChecked());
    QCOMPARE(m_fixture->dir.read(QStringLiteral("Settings.ini")), withKey);

    // The next window reads it back.
    m_fixture->destroy();
    m_window = &m_fixture->build();
    QVERIFY(m_window->design().layout().rows[1].autoFit);
    QVERIFY(!m_window->design().layout().rows[0].autoFit);
}

void TestOverflowMarks::questionBeforeSending() {
    m_window->names().append(entries());
    const QString question = QStringLiteral("有1个名单的文字超出显示区域，是否继续？");
    // 否: nothing is made or sent.
    m_fixture->prompt.answers.enqueue(false);
    m_window->face().usbUpdate->click();
    QCOMPARE(m_fixture->prompt.texts(), QStringList{question});
    QVERIFY(m_fixture->prompt.shown.first().question);
    QVERIFY(m_window->face().usbUpdate->isEnabled());
    QVERIFY(!QFileInfo::exists(m_fixture->dir.file(QStringLiteral("drive/PICTURE"))));
    m_fixture->prompt.clear();
    m_fixture->prompt.answers.enqueue(false);
    m_window->face().networkUpdate->click();
    QCOMPARE(m_fixture->prompt.texts(), QStringList{question});
    QVERIFY(m_window->face().networkUpdate->isEnabled());

    // 是: the export goes on as without marks.
    m_fixture->prompt.clear();
    m_fixture->prompt.answers.enqueue(true);
    m_window->face().usbUpdate->click();
    QTRY_VERIFY_WITH_TIMEOUT(m_window->face().usbUpdate->isEnabled(), 30000);
    QCOMPARE(m_fixture->prompt.texts(), (QStringList{question, QStringLiteral("生成U盘文件成功")}));
    QCOMPARE(
        QDir(m_fixture->dir.file(QStringLiteral("drive/PICTURE"))).entryList(QDir::Files).size(),
        3);
}

// After an import of 10,000 entries the list reports its marks and warnings in a few signals
// over runs of rows, not one a row: views and assistive technology react to each.
void TestOverflowMarks::longListSignalsFollowItsLength() {
    QList<NameRecord> records;
    for (int i = 0; i < 10000; ++i) {
        // Rows 2000-5999 hold a name that does not fit; rows 7000-7999 share one plate ID.
        const QString id = i >= 7000 && i < 8000 ? QStringLiteral("7000") : QString::number(i);
        records.append({i + 1, id, QStringLiteral("单位"),
                        i >= 2000 && i < 6000 ? kLongName : QStringLiteral("张伟"),
                        QStringLiteral("主任")});
    }
    NameList &names = m_window->names();
    QSignalSpy changed(&names, &QAbstractItemModel::dataChanged);
    QSignalSpy updated(&m_window->overflowMarks(), &OverflowMarks::updated);
    names.replaceEntries(records);
    QCOMPARE(m_window->overflowMarks().markedCount(), 4000);
    QCOMPARE(names.warning(7999), QStringLiteral("与第7001行ID重复"));
    QCOMPARE(updated.size(), 1);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][0].toModelIndex(), names.index(2000, NameList::SeqColumn));
    QCOMPARE(changed[0][1].toModelIndex(), names.index(5999, NameList::SeqColumn));

    // One edit changes the warnings of a thousand rows: one signal for the cell, one for them.
    changed.clear();
    QVERIFY(names.editCell(7000, NameList::IdColumn, QStringLiteral("9999")));
    QCOMPARE(names.warning(7999), QStringLiteral("与第7002行ID重复"));
    QVERIFY(changed.size() <= 3);
    // Nothing more follows once the list is checked again: the edit made no text overflow.
    QCOMPARE(m_window->overflowMarks().markedCount(), 4000);
    QVERIFY(changed.size() <= 3);
}

QTEST_MAIN(TestOverflowMarks)
#include "test_overflowmarks.moc"
