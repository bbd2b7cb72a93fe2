/*
 * Checks the English interface after initTestCase installs "en" for the whole run. The main
 * window, five dialogs, the message boxes of failing commands and the strings of each text group
 * must hold no Han character. The lines written for other programs must keep their Chinese. The
 * window slots build a MainWindow through WindowFixture, whose prompt records the message boxes
 * and file dialogs the window raises, so a missing or extra message shows in prompt.texts().
 * textsFit switches the language for each data row and puts English back before its last check.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include "common/integertext.h"
#include "gui/aboutdialog.h"
#include "gui/application.h"
#include "gui/changeipdialog.h"
#include "gui/fontpickdialog.h"
#include "gui/idrangedialog.h"
#include "gui/mainwindow.h"
#include "gui/networkdialog.h"
#include "gui/uilanguage.h"
#include "hantext.h"
#include "namelist/namelisttexts.h"
#include "net/nettexts.h"
#include "net/platecounts.h"
#include "net/updatetexts.h"
#include "netcfg/netcfgtexts.h"
#include "sheets/spreadsheettexts.h"
#include "support/fakedrives.h"
#include "support/tempworkdir.h"
#include "support/whenmodal.h"
#include "support/windowfixture.h"
#include "usb/usbtexts.h"

using namespace delvora;
using namespace delvora::test;

// The English interface: no Chinese left in what the operator reads, while the files keep
// their Chinese texts.
class TestEnglish : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Leaves Chinese installed after the last slot, undoing the English set up in initTestCase.
    void cleanupTestCase() { installLanguage(QStringLiteral("zh")); }
    void mainWindow();
    void dialogs();
    void messages();
    void textsOfEverySubsystem();
    void filesKeepTheirTexts();
    void textsFit_data();
    void textsFit();
};

// A failing QVERIFY in initTestCase stops every later slot, and each of them expects English
// texts.
void TestEnglish::initTestCase() {
    Application::prepareApplication();
    QVERIFY(installLanguage(QStringLiteral("en")));
    QCOMPARE(currentLanguage(), QStringLiteral("en"));
}

void TestEnglish::mainWindow() {
    WindowFixture fixture(WindowFixture::AddressOnly);
    // red.jpg is put in the fixture's directory before build(), so it is there while the window is
    // being built.
    fixture.dir.installResource(QStringLiteral("red.jpg"));
    MainWindow &window = fixture.build();
    // Names from a list are the operator's data: they stay as typed.
    window.names().append({NameRecord{1, QStringLiteral("7"), QStringLiteral("外交部"),
                                      QStringLiteral("张三"), QStringLiteral("部长")}});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // QTRY_COMPARE polls until the count shows the one appended name, so the test does not depend
    // on when the window refreshes it.
    QTRY_COMPARE(window.face().statusCounts->text(), QStringLiteral("List 1"));
    // Worked count text: 12 entries, 10 online, 8 updated and 2 offline give the string below.
    // States whose count is not set, such as Updating, do not appear in it.
    PlateCounts counts;
    counts.entries = 12;
    counts.online = 10;
    counts.byState[size_t(PlateState::Updated)] = 8;
    counts.byState[size_t(PlateState::Offline)] = 2;
    QCOMPARE(plateCountsText(counts),
             QStringLiteral("List 12 · Online 10 · Updated 8 · Offline 2"));
    // The language menu names Chinese in Chinese, so that a Chinese operator finds it.
    const QStringList texts = readableTexts(&window, {QStringLiteral("actionLanguageZh")});
    // More than 60 texts guards against a collection that finds almost nothing and so passes the
    // Han check trivially.
    QVERIFY(texts.size() > 60);
    QCOMPARE(withHan(texts), QStringList());
    QCOMPARE(window.face().actionLanguageZh->text(), QStringLiteral("中文"));
    QCOMPARE(window.face().openTable->text(), QStringLiteral("Open list…"));
    QCOMPARE(window.face().detectPlates->text(), QStringLiteral("Find plates"));
    QCOMPARE(window.face().networkUpdate->text(), QStringLiteral("Send to plates"));
    QCOMPARE(window.face().usbUpdate->text(), QStringLiteral("Export"));
    // Column 3 of the name list's header, counting from zero.
    QCOMPARE(window.face().nameList->model()->headerData(3, Qt::Horizontal).toString(),
             QStringLiteral("Name"));
    // No message box was raised while the window was built, filled and shown.
    QCOMPARE(fixture.prompt.texts(), QStringList());
}

void TestEnglish::dialogs() {
    // Each dialog is built directly inside a temporary working directory and must show some text
    // and no Han character.
    TempWorkDir dir;
    AboutDialog about;
    ChangeIpDialog changeIp;
    IdRangeDialog idRange;
    NetworkDialog netSet(QString(), false, QString());
    FontPickDialog font(FontPick{QFont(), QColor(Qt::yellow)});
    for (QWidget *dialog :
         std::initializer_list<QWidget *>{&about, &changeIp, &idRange, &netSet, &font}) {
        const QStringList texts = readableTexts(dialog);
        // An empty result would pass the Han check vacuously; the class name tells which dialog
        // gave nothing.
        QVERIFY2(!texts.isEmpty(), dialog->metaObject()->className());
        QCOMPARE(withHan(texts), QStringList());
    }
    QCOMPARE(changeIp.windowTitle(), QStringLiteral("Change plate address"));
    QCOMPARE(netSet.findChild<QCheckBox *>(QStringLiteral("fixedIp"))->text(),
             QStringLiteral("Use fixed IP"));
}

void TestEnglish::messages() {
    // Message boxes of commands run without what they need, as the operator would meet them.
    WindowFixture fixture(WindowFixture::Nothing);
    fixture.dir.installResource(QStringLiteral("red.jpg"));
    fixture.dir.write(QStringLiteral("list.xls"), "not a workbook");
    // Holds an empty drive list while the commands run.
    FakeDrives noDrives({});
    MainWindow &window = fixture.build(); // no "settings.dat": the settings are missing
    window.face().detectPlates->click();
    window.face().networkUpdate->click();
    window.face().usbUpdate->click();
    window.face().makeIdFile->click();
    window.face().changeId->click();
    window.face().changeIp->click();
    window.face().actionFactoryReset->trigger();
    // The answer must be queued before the click: the next file dialog returns list.xls, whose
    // bytes are not a workbook, so opening the list fails with a message.
    fixture.prompt.fileNames.enqueue(fixture.dir.file(QStringLiteral("list.xls")));
    window.face().openTable->click();
    // Eight commands were run. If each gave at least one message there would be 8 or more, so a
    // lower count means some command stayed silent.
    QVERIFY(fixture.prompt.shown.size() >= 8);
    QCOMPARE(withHan(fixture.prompt.texts()), QStringList());
    // The recorded filter puts "|" between description and pattern and ";" between patterns, and
    // ends in "||". Only its descriptions are English; the extensions are the same.
    QCOMPARE(fixture.prompt.lastFilter,
             QStringLiteral("Name lists (*.xls *.xlsx *.xlsm *.ods *.csv *.txt)|"
                            "*.xls;*.xlsx;*.xlsm;*.ods;*.csv;*.txt|"
                            "Excel 97-2003 workbook (*.xls)|*.xls||"));
    // Find plates was clicked first and needs the missing settings file, so its message comes
    // first.
    QCOMPARE(fixture.prompt.texts().constFirst(), QStringLiteral("The settings file is missing"));
}

void TestEnglish::textsOfEverySubsystem() {
    // Texts from each text group, called with sample arguments so that formatted texts are checked
    // as well as fixed ones.
    const QStringList texts = {
        texts::workbookFilter(),
        texts::openFailed(),
        texts::openError(),
        texts::notWorkbook(),
        texts::damagedContainer(),
        texts::noWorkbookStream(),
        texts::unsupportedVersion(),
        texts::encrypted(),
        texts::damagedWorkbook(),
        texts::noSheet(),
        texts::tooFewColumns(),
        texts::damagedSheet(),
        texts::notOpen(),
        texts::headingSeq(),
        texts::headingId(),
        texts::headingOrganisation(),
        texts::headingName(),
        texts::headingTitle(),
        texts::idEmpty(),
        texts::idOutOfRange(),
        texts::idDuplicate(3),
        texts::importList(),
        texts::addEntry(),
        texts::removeEntries(),
        texts::swapSeats(),
        texts::moveUp(),
        texts::moveDown(),
        texts::undo(),
        texts::redo(),
        texts::saveList(),
        texts::saveListAs(),
        texts::confirmRemove(2),
        texts::unsavedChanges(),
        texts::saveFailed(),
        texts::saveFilter(),
        texts::untitledList(),
        texts::overflowMark(0b101),
        texts::overflowQuestion(2),
        texts::notSpreadsheet(),
        texts::damagedArchive(),
        texts::missingPart(QStringLiteral("xl/workbook.xml")),
        texts::partTooLarge(QStringLiteral("content.xml")),
        texts::damagedPart(QStringLiteral("content.xml")),
        texts::xmlDeclarations(QStringLiteral("content.xml")),
        texts::xmlTooDeep(QStringLiteral("content.xml")),
        texts::xmlMalformed(QStringLiteral("content.xml"), QStringLiteral("unexpected end")),
        texts::badCellReference(QStringLiteral("A0")),
        texts::badCellValue(QStringLiteral("B2")),
        texts::badSharedString(QStringLiteral("C3")),
        texts::countMismatch(QStringLiteral("xl/sharedStrings.xml")),
        texts::tooManyRows(),
        texts::csvOpenQuote(4),
        texts::csvNul(4),
        texts::csvLongLine(4),
        texts::csvMixedEncoding(),
        texts::csvBadEncoding(),
        nettexts::selectPlateToChange(),
        nettexts::idRange(),
        nettexts::idChangeQuestion(QStringLiteral("12"), 13),
        nettexts::idChanged(),
        nettexts::idChangeFailed(),
        nettexts::idChangeTimedOut(),
        nettexts::addressChangeQuestion(),
        nettexts::selectPlatesToReset(),
        nettexts::resetQuestionHead(2),
        nettexts::resetQuestionTail(),
        nettexts::resetSent(),
        nettexts::noLocalAddress(),
        nettexts::columnName(),
        nettexts::columnState(),
        nettexts::stateOnline(),
        nettexts::stateOffline(),
        nettexts::stateUpdating(40),
        nettexts::stateUpdated(QStringLiteral("10:02")),
        nettexts::stateNotConnected(),
        nettexts::stateTransferFailed(),
        nettexts::stateNotListed(),
        nettexts::duplicateId(),
        nettexts::countEntries(12),
        nettexts::countOnline(10),
        nettexts::countInState(PlateState::Offline, 1),
        nettexts::countInState(PlateState::Updating, 1),
        nettexts::countInState(PlateState::Updated, 1),
        nettexts::countInState(PlateState::NotConnected, 1),
        nettexts::countInState(PlateState::TransferFailed, 1),
        nettexts::countInState(PlateState::NotListed, 1),
        updatetexts::noTexts(),
        updatetexts::selectedNotOnline(),
        updatetexts::cannotOpenFile(),
        updatetexts::connectTimeout(),
        updatetexts::transferFailed(),
        netcfgtexts::settingsMissing(),
        netcfgtexts::settingsUnreadable(),
        netcfgtexts::settingsNotSaved(),
        usbtexts::noTexts(),
        usbtexts::folderNotCreated(),
        usbtexts::picturesDone(),
        usbtexts::picturesNotSaved(3),
        usbtexts::idFileDone(),
        usbtexts::oldFilesNotDeleted(),
        usbtexts::ipFilesFormatError(),
        usbtexts::ipFilesFailed(),
        usbtexts::ipFilesDone(),
        notAnIntegerText()};
    QCOMPARE(withHan(texts), QStringList());
    // Spot checks that the arguments land in place: 12 and 13 in the question, 3 in the count.
    QCOMPARE(nettexts::idChangeQuestion(QStringLiteral("12"), 13),
             QStringLiteral("Change ID 12 to 13?"));
    QCOMPARE(usbtexts::picturesNotSaved(3), QStringLiteral("3 pictures could not be saved!"));
    // 0b101 has bits 0 and 2 set, which read as rows 1 and 3 counting from one.
    QCOMPARE(texts::overflowMark(0b101),
             QStringLiteral("Text of row 1, 3 does not fit on the plate"));
}

void TestEnglish::filesKeepTheirTexts() {
    // "dispError.txt" is read by other programs: its reasons stay as they always were.
    QCOMPARE(updatetexts::lineNotOnline(), QStringLiteral("桌牌不在线！"));
    QCOMPARE(updatetexts::lineConnectTimeout(), QStringLiteral("桌牌连接超时！"));
    QCOMPARE(updatetexts::lineTransferFailed(), QStringLiteral("更新过程出错！"));
}

void TestEnglish::textsFit_data() {
    // Four rows: each language at 1024x600 and at 800x480. Each resolution is given as a
    // [Resolution] section with CRLF line ends.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("ini");
    for (const char *language : {"zh", "en"}) {
        QTest::addRow("%s 1024x600", language)
            << QString::fromLatin1(language) << QByteArray("[Resolution]\r\nH=1024\r\nV=600\r\n");
        QTest::addRow("%s 800x480", language)
            << QString::fromLatin1(language) << QByteArray("[Resolution]\r\nH=800\r\nV=480\r\n");
    }
}

void TestEnglish::textsFit() {
    // No button text is cut and no label runs into the control after it, in either language.
    QFETCH(QString, language);
    QFETCH(QByteArray, ini);
    // The row's language is installed before the window is built, so the window is made in it.
    QVERIFY(installLanguage(language));
    WindowFixture fixture(WindowFixture::AddressOnly);
    // Settings.ini is written before build(), so the window takes this row's resolution.
    fixture.dir.write(QStringLiteral("Settings.ini"), ini);
    MainWindow &window = fixture.build();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList cut;
    // Only direct children of the client area are taken, so every geometry shares the coordinates
    // of a label's pos() and the rectangles can be compared.
    const QList<QWidget *> controls =
        window.face().client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *w : controls) {
        if (auto *b = qobject_cast<QPushButton *>(w)) {
            // The shortcut '&' is not drawn, so it is removed before measuring, and 4 pixels are
            // kept spare. Example: a text 96 pixels wide needs 100, so it counts as cut on a
            // 98-pixel button.
            if (b->fontMetrics().horizontalAdvance(b->text().remove(u'&')) + 4 > b->width())
                cut << b->text();
        } else if (auto *box = qobject_cast<QCheckBox *>(w)) {
            // A check box counts as cut when it is narrower than the width it asks for.
            if (box->sizeHint().width() > box->width())
                cut << box->text();
        } else if (auto *l = qobject_cast<QLabel *>(w); l && !l->text().isEmpty()) {
            // The rectangle the label's text wants, taken from its position and size hint rather
            // than its given geometry, so a label squeezed too small still counts.
            const QRect text(l->pos(), l->sizeHint());
            // Group boxes, other labels and the preview frame are skipped. A label placed inside a
            // group box's rectangle would otherwise always collide.
            for (QWidget *other : controls)
                if (other != l && !qobject_cast<QGroupBox *>(other) &&
                    !qobject_cast<QLabel *>(other) && other->objectName() != u"previewFrame" &&
                    text.intersects(other->geometry()))
                    cut << l->text() + QStringLiteral(" over ") + other->objectName();
        }
    }
    // English goes back before the compare, because a failing QCOMPARE returns at once and would
    // leave this row's language installed.
    QVERIFY(installLanguage(QStringLiteral("en")));
    QCOMPARE(cut, QStringList());
}

QTEST_MAIN(TestEnglish)
#include "test_english.moc"
