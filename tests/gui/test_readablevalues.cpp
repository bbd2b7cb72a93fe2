// What the operator reads in the window must be what assistive technology reads: a label that
// shows a changing value exposes the value, and a box too narrow for its entries still shows
// them whole somewhere.
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include "gui/application.h"
#include "gui/mainwindow.h"
#include "gui/platepanel.h"
#include "layout/picturekey.h"
#include "namelist/namelist.h"
#include "net/plateboard.h"
#include "net/platereply.h"
#include "support/fakedrives.h"
#include "support/windowfixture.h"

using namespace delvora;
using namespace delvora::test;

namespace {

QString accessibleText(QObject *object, QAccessible::Text which) {
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(which) : QString();
}

// Records what assistive technology reads as the label's name each time the label is painted.
class ReadNames : public QObject {
public:
    explicit ReadNames(QLabel *label) : m_label(label) { label->installEventFilter(this); }
    QStringList names;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint) {
            const QString name = accessibleText(m_label, QAccessible::Name);
            if (!name.isEmpty() && (names.isEmpty() || names.last() != name))
                names << name;
        }
        return false;
    }

private:
    QLabel *m_label;
};

} // namespace

class TestReadableValues : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::prepareApplication(); }
    void percentageIsRead();
    void driveEntriesAreWhole();
    void statusCountsAreRead();
};

void TestReadableValues::percentageIsRead() {
    WindowFixture fixture;
    QDir(fixture.dir.path()).mkpath(QStringLiteral("drive"));
    FakeDrives drives({FakeDrives::stick(fixture.dir.file(QStringLiteral("drive")))});
    MainWindow &window = fixture.build();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (int i = 1; i <= 3; ++i)
        window.names().append({{i, QString::number(i), QStringLiteral("单位"),
                                QStringLiteral("名字%1").arg(i), QStringLiteral("职位")}});

    QLabel *label = window.face().progressText;
    ReadNames read(label);
    window.face().usbUpdate->click();
    QTRY_VERIFY(window.face().usbUpdate->isEnabled());
    QTRY_COMPARE(fixture.prompt.texts(), QStringList{QStringLiteral("生成U盘文件成功")});

    QCOMPARE(read.names, (QStringList{QStringLiteral(" 33 %"), QStringLiteral(" 66 %"),
                                      QStringLiteral("100 %")}));
    QCOMPARE(accessibleText(label, QAccessible::Name), QStringLiteral("100 %"));
    QCOMPARE(accessibleText(label, QAccessible::Description), QStringLiteral("进度百分比"));
}

void TestReadableValues::driveEntriesAreWhole() {
    WindowFixture fixture(WindowFixture::AddressOnly);
    const QString longRoot = fixture.dir.file(QStringLiteral("一个名字相当长的U盘卷标"));
    FakeDrives drives(
        {FakeDrives::stick(fixture.dir.path()), FakeDrives::stick(longRoot, 8053063680)});
    MainWindow &window = fixture.build();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QComboBox *box = window.face().driveCombo;
    QCOMPARE(box->count(), 2);
    const QString longest = box->itemText(1);
    QCOMPARE(longest, QStringLiteral("一个名字相当长的U盘卷标 (7.5 G)"));
    const int textWidth = box->view()->fontMetrics().horizontalAdvance(longest);
    QVERIFY2(box->width() < textWidth, "the entry should not fit the closed box");

    box->showPopup();
    QWidget *popup = box->view()->window();
    QTRY_VERIFY(popup->isVisible());
    QVERIFY2(box->view()->viewport()->width() >= textWidth,
             qPrintable(QStringLiteral("list %1 px, entry %2 px")
                            .arg(box->view()->viewport()->width())
                            .arg(textWidth)));
    // Each entry's mount path is its tooltip and description in the list as well.
    const QModelIndex first = box->model()->index(0, 0);
    QCOMPARE(first.data(Qt::ToolTipRole).toString(), QDir::toNativeSeparators(fixture.dir.path()));
    QCOMPARE(first.data(Qt::AccessibleDescriptionRole).toString(),
             QDir::toNativeSeparators(fixture.dir.path()));
    box->hidePopup();

    // The stick mounted last is chosen; the box tells its whole mount path.
    QCOMPARE(box->currentIndex(), 1);
    QCOMPARE(box->toolTip(), QDir::toNativeSeparators(longRoot));
    QCOMPARE(accessibleText(box, QAccessible::Description), QDir::toNativeSeparators(longRoot));
    box->setCurrentIndex(0);
    QCOMPARE(box->toolTip(), QDir::toNativeSeparators(fixture.dir.path()));
    QCOMPARE(accessibleText(box, QAccessible::Description),
             QDir::toNativeSeparators(fixture.dir.path()));
}

void TestReadableValues::statusCountsAreRead() {
    // The status bar sums up the list and the plates by state; it follows both, and assistive
    // technology reads the sum itself.
    WindowFixture fixture;
    MainWindow &window = fixture.build();
    QLabel *counts = window.face().statusCounts;
    QCOMPARE(counts->parentWidget(), window.statusBar());
    QVERIFY(fixture.showActive());
    // What is shown, or what assistive technology reads instead when that differs.
    const auto read = [&] {
        const QString name = accessibleText(counts, QAccessible::Name);
        return name == counts->text() ? name : QStringLiteral("read \"%1\"").arg(name);
    };
    QCOMPARE(read(), QStringLiteral("名单 0"));
    QCOMPARE(accessibleText(counts, QAccessible::Description), QStringLiteral("名单和桌牌的数量"));

    QList<NameRecord> entries;
    for (int i = 1; i <= 3; ++i)
        entries.append({i, QString::number(i), QStringLiteral("单位"),
                        QStringLiteral("名字%1").arg(i), QStringLiteral("职位")});
    window.names().append(entries);
    QTRY_COMPARE(read(), QStringLiteral("名单 3"));
    for (int id = 1; id <= 3; ++id) {
        PlateReply reply;
        reply.plateId = id;
        reply.sender = QHostAddress(QStringLiteral("127.0.0.%1").arg(id + 1));
        window.plates().takeReply(reply);
    }
    // No plate is known to show its entry's picture yet.
    QTRY_COMPARE(read(), QStringLiteral("名单 3 · 在线 3 · 待更新 3"));
    PlateBoard &board = window.plates().online().board();
    window.plateRecord().delivered(QStringLiteral("1"), QStringLiteral("127.0.0.2"),
                                   pictureKey(window.design().look(), entries[0].texts()));
    board.setState(QStringLiteral("127.0.0.2"), PlateState::Updated, 100);
    board.setState(QStringLiteral("127.0.0.4"), PlateState::Offline, 0);
    QTRY_COMPARE(read(), QStringLiteral("名单 3 · 在线 2 · 已更新 1 · 待更新 1 · 离线 1"));
    // An edit takes plate 2 off the list.
    QVERIFY(window.names().editCell(1, NameList::IdColumn, QStringLiteral("8")));
    QTRY_COMPARE(read(), QStringLiteral("名单 3 · 在线 2 · 已更新 1 · 不在名单 1 · 离线 1"));
    window.names().clear();
    QTRY_COMPARE(read(), QStringLiteral("名单 0 · 在线 2 · 已更新 1 · 不在名单 1 · 离线 1"));
}

QTEST_MAIN(TestReadableValues)
#include "test_readablevalues.moc"
