/*
 * Drives the main window's ID-file command from start to finish. Each test builds a window over a
 * temporary folder, lists that folder as a fake stick, scripts the answers for the range dialog,
 * clicks the command button, and then checks the bytes of ID.txt and the prompts the fixture
 * recorded. answerRangeDialog has to be queued before the click, because the click opens a modal
 * dialog whose event loop runs the queued timer, and the timer then finds that dialog as the
 * active modal widget. Data-driven cases cover accepted ranges, refused input with the icon chosen
 * for each message, cancelling, running the command again, and a target that cannot be written.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "gui/application.h"
#include "gui/idrangedialog.h"
#include "gui/mainwindow.h"
#include "support/fakedrives.h"
#include "support/windowfixture.h"

using namespace delvora;
using namespace delvora::test;

namespace {

// Answers the range dialog once it is open: each pair of texts is typed and OK pressed; an
// empty list cancels with Esc.
void answerRangeDialog(QList<std::pair<QString, QString>> attempts) {
    // A zero-delay single shot fires only when control reaches an event loop, which here is the
    // dialog's modal loop started by the click, so the lambda runs while the dialog is showing.
    // The list is captured by value because this function has returned by then.
    QTimer::singleShot(0, [attempts]() mutable {
        auto *dialog = qobject_cast<IdRangeDialog *>(QApplication::activeModalWidget());
        // A failing check inside the lambda returns only from the lambda, but the failure is still
        // recorded against the running test function.
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("请输入ID范围"));
        auto *start = dialog->findChild<QLineEdit *>(QStringLiteral("idStart"));
        auto *end = dialog->findChild<QLineEdit *>(QStringLiteral("idEnd"));
        // Every opening must start from the defaults 1 and 99, so values typed on an earlier run
        // are not carried over; cancelAndRerun passes through this check three times.
        QCOMPARE(start->text(), QStringLiteral("1"));
        QCOMPARE(end->text(), QStringLiteral("99"));
        if (attempts.isEmpty()) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        // A refused pair leaves the dialog visible, so several pairs can be tried in one opening;
        // a dialog still open after the last pair is rejected so that the click can return.
        for (const auto &[a, b] : attempts) {
            start->setText(a);
            end->setText(b);
            dialog->findChild<QPushButton *>(QStringLiteral("idOk"))->click();
        }
        if (dialog->isVisible())
            dialog->reject();
    });
}

} // namespace

class TestIdListCommand : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::prepareApplication(); }
    void ranges_data();
    void ranges();
    void refusedInput_data();
    void refusedInput();
    void cancelAndRerun();
    void unwritableFile();
};

void TestIdListCommand::ranges_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QByteArray>("content");
    // Each ID is written as exactly four zero-padded digits with no separator, so 1..3 gives 0001,
    // 0002 and 0003 run together.
    QTest::newRow("1..3") << "1"
                          << "3" << QByteArray("000100020003");
    QTest::newRow("5..5") << "5"
                          << "5" << QByteArray("0005");
    // A start above the end is accepted and writes an empty file, and the success prompt still
    // follows.
    QTest::newRow("10..9 empty") << "10"
                                 << "9" << QByteArray();
    // Only the leading digits of 12abc are used and the leading space of " 13" is skipped, giving
    // the IDs 12 and 13.
    QTest::newRow("12abc") << "12abc"
                           << " 13" << QByteArray("00120013");
    // 999 IDs of four bytes each, 3996 bytes in all, for the widest range the dialog accepts.
    QByteArray all;
    for (int i = 1; i <= 999; ++i)
        all += QByteArray::number(i).rightJustified(4, '0');
    QTest::newRow("1..999") << "1"
                            << "999" << all;
}

void TestIdListCommand::ranges() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QByteArray, content);
    WindowFixture fixture(WindowFixture::AddressOnly);
    FakeDrives drives({FakeDrives::stick(fixture.dir.path())});
    MainWindow &window = fixture.build();
    // Queued before the click, because click() returns only after the modal dialog has closed.
    answerRangeDialog({{start, end}});
    window.face().makeIdFile->click();
    QCOMPARE(fixture.dir.read(QStringLiteral("ID.txt")), content);
    QCOMPARE(fixture.prompt.texts(), QStringList{QStringLiteral("生成ID配置文档成功！")});
}

void TestIdListCommand::refusedInput_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    const QString range = QStringLiteral("请输入一个 1 至 999 之间的整数。");
    const QString integer = QStringLiteral("请输入一个整数。");
    // Values just outside 1..999, such as 0 or 1000, bring the range message with a warning icon,
    // while text that is not a number brings the integer message with no icon.
    QTest::newRow("start 0") << "0"
                             << "5" << range << int(Prompt::Icon::Warning);
    QTest::newRow("end 1000") << "1"
                              << "1000" << range << int(Prompt::Icon::Warning);
    QTest::newRow("letters") << "abc"
                             << "5" << integer << int(Prompt::Icon::None);
    // With both fields wrong only the start's message appears, so the start is checked first and
    // checking stops at the first refusal.
    QTest::newRow("both wrong: only the start") << "x"
                                                << "1000" << integer << int(Prompt::Icon::None);
}

void TestIdListCommand::refusedInput() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, message);
    QFETCH(int, icon);
    WindowFixture fixture(WindowFixture::AddressOnly);
    FakeDrives drives({FakeDrives::stick(fixture.dir.path())});
    MainWindow &window = fixture.build();
    answerRangeDialog({{start, end}});
    window.face().makeIdFile->click();
    QCOMPARE(fixture.prompt.texts(), QStringList{message});
    QCOMPARE(int(fixture.prompt.shown.first().icon), icon);
    QVERIFY(!QFile::exists(QStringLiteral("ID.txt")));
}

void TestIdListCommand::cancelAndRerun() {
    WindowFixture fixture(WindowFixture::AddressOnly);
    FakeDrives drives({FakeDrives::stick(fixture.dir.path())});
    MainWindow &window = fixture.build();
    // An empty attempt list presses Esc: cancelling writes no file and shows no prompt at all.
    answerRangeDialog({});
    window.face().makeIdFile->click();
    QVERIFY(!QFile::exists(QStringLiteral("ID.txt")));
    QVERIFY(fixture.prompt.shown.isEmpty());
    // The second run overwrites the whole file from the first run of 1..9, so ID.txt ends up
    // holding only 7 and 8.
    answerRangeDialog({{QStringLiteral("1"), QStringLiteral("9")}});
    window.face().makeIdFile->click();
    answerRangeDialog({{QStringLiteral("7"), QStringLiteral("8")}});
    window.face().makeIdFile->click();
    QCOMPARE(fixture.dir.read(QStringLiteral("ID.txt")), QByteArray("00070008"));
}

void TestIdListCommand::unwritableFile() {
    WindowFixture fixture(WindowFixture::AddressOnly);
    // A folder named ID.txt can be neither deleted as a file nor opened for writing.
    QDir(fixture.dir.path()).mkpath(QStringLiteral("ID.txt/inside"));
    FakeDrives drives({FakeDrives::stick(fixture.dir.path())});
    MainWindow &window = fixture.build();
    answerRangeDialog({{QStringLiteral("1"), QStringLiteral("3")}});
    window.face().makeIdFile->click();
    // Exactly one prompt is shown, carrying the stop icon and naming the file; no success message
    // follows it.
    QCOMPARE(fixture.prompt.shown.size(), 1);
    QCOMPARE(fixture.prompt.shown.first().icon, Prompt::Icon::Stop);
    QVERIFY(fixture.prompt.shown.first().text.contains(QStringLiteral("ID.txt")));
}

QTEST_MAIN(TestIdListCommand)
#include "test_idlistcommand.moc"
