/*
 * Exercises layout editing through the main window: row selection and alignment, indent edits,
 * dragging a row on the preview with synthetic mouse events, hit testing at box edges, the two
 * resolutions, picture and solid backgrounds, and the font dialog. Each test builds its own
 * fixture, shapes rows through editRow or showEntry, and acts on the widgets from face(). It then
 * checks the design's row styles, the preview picture, the undo history, and what reached
 * Settings.ini or fontSetting.dat. The helpers convert between canvas and client-widget
 * coordinates: the canvas is shown at half size, so canvas = 2 × (window − preview position + 1).
 * Saving is checked both after each accepted edit and after fixture.destroy(), which stands for
 * the program ending.
 */
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "gui/application.h"
#include "gui/mainwindow.h"
#include "layout/layoutfiles.h"
#include "layout/logfont.h"
#include "layout/profile.h"
#include "support/designedit.h"
#include "support/jpegcheck.h"
#include "support/windowfixture.h"

using namespace delvora;
using namespace delvora::test;

namespace {

// Sends a synthetic event straight to the client widget. Presses and moves carry the left button
// and a release carries none. A move reports no buttons unless the editor is already dragging, so
// hovering can be tested without starting a drag.
void mouse(MainWindow &window, QEvent::Type type, QPoint at) {
    QWidget *client = window.face().client;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, QPointF(at), client->mapToGlobal(QPointF(at)), button,
                      type == QEvent::MouseMove && !window.editor().isDragging() ? Qt::NoButton
                                                                                 : buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(client, &event);
}

// Presses on the middle of a row's box and drags by (dx, dy) window pixels.
void drag(MainWindow &window, int row, int dx, int dy) {
    const QRectF box = window.preview().rowBoxes().at(row);
    const QPoint previewAt = window.face().preview->pos();
    // Converts the box centre from canvas to window coordinates by halving it and adding the
    // preview's position less one; hovering is confirmed before the press.
    const QPoint start(int(box.center().x() / 2 + previewAt.x() - 1),
                       int(box.center().y() / 2 + previewAt.y() - 1));
    mouse(window, QEvent::MouseMove, start);
    QVERIFY(window.editor().isHovering());
    mouse(window, QEvent::MouseButtonPress, start);
    // Two moves, one halfway and one to the end, cover a total of (dx, dy) window pixels, which is
    // twice that on the canvas: 10 gives 20.
    mouse(window, QEvent::MouseMove, start + QPoint(dx / 2, dy / 2));
    mouse(window, QEvent::MouseMove, start + QPoint(dx, dy));
    mouse(window, QEvent::MouseButtonRelease, start + QPoint(dx, dy));
}

// Reads one key from Settings.ini in the working directory. A null result means the key or the
// file is missing, which several tests use to prove that nothing was written.
QString ini(const char *section, const char *key) {
    return Profile::readString(QStringLiteral("./Settings.ini"), QString::fromLatin1(section),
                               QString::fromLatin1(key));
}

// Texts on three separate lines, so that each row can be picked on its own.
void giveTexts(MainWindow &window) {
    // Rows 0 and 2 are pushed 170 canvas pixels up and down, so the three lines do not overlap and
    // each box can be hit on its own.
    editRow(window.design(), 0, [&](RowStyle &row) { row.indentTop = -170; });
    editRow(window.design(), 2, [&](RowStyle &row) { row.indentTop = 170; });
    window.showEntry({1, QStringLiteral("1"), QStringLiteral("国家发展和改革委员会"),
                      QStringLiteral("张伟"), QStringLiteral("副主任")});
}

// Row 0's text starts at canvas x 300 and y 200, left-aligned; its box as drawn.
QRectF rowFromLeft300(MainWindow &window) {
    editRow(window.design(), 0, [](RowStyle &row) {
        row.alignH = row.alignV = 0;
        row.indentLeft = 300;
        row.indentTop = 200;
    });
    // The entry is shown after the style change, so the box returned is measured from text drawn
    // with the new indents.
    window.showEntry({1, QStringLiteral("1"), QStringLiteral("单位名称单位名称"), {}, {}});
    return window.preview().rowBoxes().at(0);
}

} // namespace

class TestLayoutEditing : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::prepareApplication(); }
    void rowSelectionAndAlignment();
    void indentEdits_data();
    void indentEdits();
    void dragging_data();
    void dragging();
    void dragAboveTopIsSavedOnClose();
    void hitTestBounds_data();
    void hitTestBounds();
    void smallPlateMapsToItsPreview();
    void resolutionCommands();
    void pictureBackground_data();
    void pictureBackground();
    void unreadablePictureThenRecover();
    void solidBackgroundOverPicture();
    void fontChoice_data();
    void fontChoice();
    void cancelledDialogsChangeNothing();
};

void TestLayoutEditing::rowSelectionAndAlignment() {
    WindowFixture fixture(WindowFixture::AddressOnly);
    // Sections are named RowN after the zero-based row index, as index 1 in the combo reading Row1
    // shows.
    fixture.dir.write(QStringLiteral("Settings.ini"),
                      "[Row1]\r\nalign_h=0\r\nalign_v=2\r\nindent_l=40\r\nindent_t=10\r\n");
    MainWindow &window = fixture.build();
    auto &f = window.face();
    // Choosing a row in the combo selects it in the editor and loads its alignment and indents
    // into the controls.
    f.rowCombo->setCurrentIndex(1);
    QCOMPARE(window.editor().selectedRow(), 1);
    QCOMPARE(f.alignH->currentIndex(), 0);
    QCOMPARE(f.alignV->currentIndex(), 2);
    QCOMPARE(f.indentLeft->text(), QStringLiteral("40"));
    QCOMPARE(f.indentTop->text(), QStringLiteral("10"));

    // A new horizontal alignment zeroes the indents in the row and the edits, but writes only
    // the alignment keys.
    f.alignH->setCurrentIndex(2);
    QCOMPARE(window.design().layout().rows[1].alignH, 2);
    QCOMPARE(window.design().layout().rows[1].indentLeft, 0);
    for (QLineEdit *e : {f.indentLeft, f.indentTop, f.indentRight, f.indentBottom})
        QCOMPARE(e->text(), QStringLiteral("0"));
    QCOMPARE(ini("Row1", "align_h"), QStringLiteral("2"));
    QCOMPARE(ini("Row1", "align_v"), QStringLiteral("2"));
    QCOMPARE(ini("Row1", "indent_l"), QStringLiteral("40"));

    // The vertical alignment keeps the indents.
    editRow(window.design(), 1, [&](RowStyle &row) { row.indentTop = 33; });
    f.alignV->setCurrentIndex(0);
    QCOMPARE(window.design().layout().rows[1].indentTop, 33);
    QCOMPARE(ini("Row1", "align_v"), QStringLiteral("0"));
    // None of these changes raised a prompt.
    QVERIFY(fixture.prompt.shown.isEmpty());
}

void TestLayoutEditing::indentEdits_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("complains");
    QTest::newRow("number") << QStringLiteral("25") << 25 << false;
    // Text after the leading digits is ignored, so 12a is accepted as 12.
    QTest::newRow("trailing text") << QStringLiteral("12a") << 12 << false;
    // Typed key by key, the lone minus on the way to -7 is reported once.
    QTest::newRow("negative") << QStringLiteral("-7") << -7 << true;
    // Refused input keeps the earlier 5 and shows the integer message with no icon.
    QTest::newRow("letter") << QStringLiteral("x") << 5 << true;
    QTest::newRow("lone minus") << QStringLiteral("-") << 5 << true;
}

void TestLayoutEditing::indentEdits() {
    QFETCH(QString, typed);
    QFETCH(int, expected);
    QFETCH(bool, complains);
    WindowFixture fixture(WindowFixture::AddressOnly);
    MainWindow &window = fixture.build();
    auto &f = window.face();
    f.rowCombo->setCurrentIndex(2);
    // Setting the text from code counts as an accepted edit, which gives a known starting value of
    // 5.
    f.indentLeft->setText(QStringLiteral("5"));
    QCOMPARE(window.design().layout().rows[2].indentLeft, 5);
    fixture.prompt.clear();
    // Selecting all first makes the first typed key replace the 5 instead of being appended to it.
    f.indentLeft->selectAll();
    f.indentLeft->setFocus();
    // keyClicks sends one key at a time, so each intermediate text, such as a lone minus, is
    // checked on its own.
    QTest::keyClicks(f.indentLeft, typed);
    QCOMPARE(window.design().layout().rows[2].indentLeft, expected);
    QCOMPARE(fixture.prompt.texts().contains(QStringLiteral("请输入一个整数。")), complains);
    if (complains)
        QCOMPARE(fixture.prompt.shown.last().icon, Prompt::Icon::None);
    // Every accepted change writes the four indents of the selected row.
    QCOMPARE(ini("Row2", "indent_l"), QString::number(expected));
    QCOMPARE(ini("Row2", "indent_b"), QStringLiteral("0"));
    // Row0 has no indent key, so only the selected row's section was written.
    QVERIFY(ini("Row0", "indent_l").isNull());
}

void TestLayoutEditing::dragging_data() {
    QTest::addColumn<int>("alignH");
    QTest::addColumn<int>("expectedLeft");
    QTest::addColumn<int>("expectedRight");
    // 10 window pixels to the right move the text 20 canvas pixels. A centred row records this as
    // a left indent, and a right-aligned row as a negative right indent.
    QTest::newRow("centred gains on the left") << 1 << 20 << 0;
    QTest::newRow("right-aligned loses on the right") << 2 << 0 << -20;
}

void TestLayoutEditing::dragging() {
    QFETCH(int, alignH);
    QFETCH(int, expectedLeft);
    QFETCH(int, expectedRight);
    WindowFixture fixture(WindowFixture::AddressOnly);
    MainWindow &window = fixture.build();
    editRow(window.design(), 1, [&](RowStyle &row) { row.alignH = alignH; });
    giveTexts(window);
    // Kept to compare against once both drags have been undone.
    const QImage before = window.preview().picture();
    drag(window, 1, 10, 0);
    QCOMPARE(window.design().layout().rows[1].indentLeft, expectedLeft);
    QCOMPARE(window.design().layout().rows[1].indentRight, expectedRight);
    // The dragged row became the selected row, and the edits show its indents.
    QCOMPARE(window.face().rowCombo->currentIndex(), 1);
    QCOMPARE(window.face().indentLeft->text(), QString::number(expectedLeft));
    QCOMPARE(window.face().indentRight->text(), QString::number(expectedRight));
    QVERIFY(window.preview().picture() != before);
    QVERIFY(!window.editor().isDragging());
    // Nothing is written while dragging.
    QVERIFY(!QFile::exists(QStringLiteral("Settings.ini")));
    // The whole drag is one step; a second drag is another.
    QUndoStack &history = window.document().history();
    QCOMPARE(history.count(), 1);
    QCOMPARE(history.undoText(), QStringLiteral("移动行"));
    drag(window, 1, 10, 0);
    QCOMPARE(history.count(), 2);
    // Two undos return to the state before the first drag, so the preview matches the saved copy
    // exactly.
    history.undo();
    history.undo();
    QCOMPARE(window.preview().picture(), before);
}

void TestLayoutEditing::dragAboveTopIsSavedOnClose() {
    WindowFixture fixture(WindowFixture::AddressOnly);
    {
        MainWindow &window = fixture.build();
        giveTexts(window);
        // Top alignment with a zero top indent: dragging 30 window pixels up moves the text 60
        // canvas pixels above the top, which is a negative indent.
        editRow(window.design(), 0, [&](RowStyle &row) { row.alignV = 0; });
        editRow(window.design(), 0, [&](RowStyle &row) { row.indentTop = 0; });
        drag(window, 0, 0, -30);
        QCOMPARE(window.design().layout().rows[0].indentTop, -60);
        QCOMPARE(window.face().indentTop->text(), QStringLiteral("-60"));
        fixture.destroy(); // the program ends
    }
    // The drag's result reaches Settings.ini only when the program ends.
    QCOMPARE(ini("Row0", "indent_t"), QStringLiteral("-60"));
}

void TestLayoutEditing::hitTestBounds_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("hit");
    // Window x 159 is canvas x 300, the box's left edge itself: outside.
    QTest::newRow("on the left edge") << 0 << 0 << false;
    QTest::newRow("just inside the left") << 0 << 1 << true;
    // Side 1 measures from the right edge: offset 0 is the last window x strictly inside it, and
    // offset 1 is the first x on or past it.
    QTest::newRow("just inside the right") << 1 << 0 << true;
    QTest::newRow("on or past the right edge") << 1 << 1 << false;
}

void TestLayoutEditing::hitTestBounds() {
    QFETCH(int, side);
    QFETCH(int, offset);
    QFETCH(bool, hit);
    WindowFixture fixture(WindowFixture::AddressOnly);
    MainWindow &window = fixture.build();
    const QRectF box = rowFromLeft300(window);
    QCOMPARE(box.left(), 300.0);
    // Window x maps to canvas x 2x - 18: the last window x strictly inside the right edge.
    const int lastInside = int(std::ceil((box.right() + 18) / 2)) - 1;
    // For example, a right edge at canvas 500 gives lastInside = ceil(518 / 2) − 1 = 258. Window
    // 258 maps to canvas 498, which is inside, while 259 maps to 500, the edge itself, which is
    // outside.
    const int x = side == 0 ? 159 + offset : lastInside + offset;
    mouse(window, QEvent::MouseMove, QPoint(x, 134)); // canvas y 250
    QCOMPARE(window.editor().isHovering(), hit);
    // The cursor follows the hover state: the four-way move cursor over a row and the arrow
    // elsewhere.
    QCOMPARE(window.face().client->cursor().shape(), hit ? Qt::SizeAllCursor : Qt::ArrowCursor);
}

void TestLayoutEditing::smallPlateMapsToItsPreview() {
    WindowFixture fixture(WindowFixture::AddressOnly);
    MainWindow &window = fixture.build();
    // At 800x480 the preview moves to (66, 40) but stays at half scale, so only the offset in the
    // mapping changes.
    window.face().actionRes800->trigger();
    rowFromLeft300(window);
    // Preview at (66, 40): canvas x 300 lies at window x 215.
    mouse(window, QEvent::MouseMove, QPoint(216, 40 + 124));
    QVERIFY(window.editor().isHovering());
    mouse(window, QEvent::MouseMove, QPoint(160, 40 + 124));
    QVERIFY(!window.editor().isHovering());
}

void TestLayoutEditing::resolutionCommands() {
    WindowFixture fixture(WindowFixture::AddressOnly);
    fixture.dir.installResource(QStringLiteral("red.jpg"));
    MainWindow &window = fixture.build();
    // The queued colour answers the colour dialog and sets a solid blue background, which has to
    // survive every switch of resolution.
    fixture.prompt.colors.enqueue(QColor(0, 0, 255));
    window.face().solidBackground->click();
    // Two passes show that switching back and forth can be repeated, not merely done once.
    for (int pass = 0; pass < 2; ++pass) {
        window.face().actionRes800->trigger();
        QVERIFY(window.face().actionRes800->isChecked());
        QVERIFY(!window.face().actionRes1024->isChecked());
        // Each resolution places the half-size preview in its own spot, and the corner pixel shows
        // that blue fills the whole resized picture.
        QCOMPARE(window.face().preview->geometry(), QRect(66, 40, 400, 240));
        QCOMPARE(window.preview().picture().size(), QSize(800, 480));
        QCOMPARE(ini("Resolution", "H"), QStringLiteral("800"));
        QCOMPARE(window.preview().picture().pixelColor(799, 479), QColor(0, 0, 255));
        window.face().actionRes1024->trigger();
        QVERIFY(window.face().actionRes1024->isChecked());
        QVERIFY(!window.face().actionRes800->isChecked());
        QCOMPARE(window.face().preview->geometry(), QRect(10, 10, 512, 300));
        QCOMPARE(window.preview().picture().size(), QSize(1024, 600));
        QCOMPARE(ini("Resolution", "V"), QStringLiteral("600"));
        QCOMPARE(window.preview().picture().pixelColor(0, 0), QColor(0, 0, 255));
    }
}

void TestLayoutEditing::pictureBackground_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("canvas size, unscaled") << QSize(1024, 600);
    QTest::newRow("640x480, scaled") << QSize(640, 480);
}

void TestLayoutEditing::pictureBackground() {
    QFETCH(QSize, size);
    WindowFixture fixture(WindowFixture::AddressOnly);
    // Left half green, right half blue, with a one-pixel white column at x = 1.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(0, 160, 0));
    for (int y = 0; y < size.height(); ++y) {
        for (int x = size.width() / 2; x < size.width(); ++x)
            picture.setPixelColor(x, y, QColor(0, 0, 160));
        picture.setPixelColor(1, y, Qt::white);
    }
    // Saved as PNG even though the dialog's filter names only JPEG files; the test expects it to
    // load anyway.
    QVERIFY(picture.save(fixture.dir.file(QStringLiteral("bg.png")), "PNG"));
    MainWindow &window = fixture.build();
    fixture.prompt.fileNames.enqueue(fixture.dir.file(QStringLiteral("bg.png")));
    window.face().pictureBackground->click();
    QCOMPARE(fixture.prompt.lastFilter, QStringLiteral("图像文件t(*.jpg;*.jpeg)|*.jpg;*.jpeg||"));
    const QImage &preview = window.preview().picture();
    QCOMPARE(preview.size(), QSize(1024, 600));
    // Colours only have to be near, within tolerance 8, because scaling and decoding may shift
    // them.
    QVERIFY(near(preview.pixelColor(100, 300), QColor(0, 160, 0), 8));
    QVERIFY(near(preview.pixelColor(900, 300), QColor(0, 0, 160), 8));
    // Unscaled, the thin white column stays exactly one pixel wide and white.
    QCOMPARE(preview.pixelColor(1, 300) == QColor(Qt::white), size == QSize(1024, 600));
    // Not remembered: the files hold nothing of it.
    QVERIFY(ini("BackColor", "backColor_r").isNull());
}

void TestLayoutEditing::unreadablePictureThenRecover() {
    WindowFixture fixture(WindowFixture::AddressOnly);
    fixture.dir.write(QStringLiteral("broken.jpg"), "definitely not a jpeg");
    MainWindow &window = fixture.build();
    fixture.prompt.fileNames.enqueue(fixture.dir.file(QStringLiteral("broken.jpg")));
    window.face().pictureBackground->click();
    // An undecodable file leaves the preview with no picture and shows no prompt.
    QVERIFY(window.preview().picture().isNull());
    window.face().actionRes800->trigger(); // cannot scale nothing
    QVERIFY(window.preview().picture().isNull());
    window.face().actionRes1024->trigger(); // a new background from the template
    QCOMPARE(window.preview().picture().size(), QSize(1024, 600));
    window.face().actionRes800->trigger();
    QCOMPARE(window.preview().picture().size(), QSize(800, 480));
    QVERIFY(fixture.prompt.shown.isEmpty());
}

void TestLayoutEditing::solidBackgroundOverPicture() {
    WindowFixture fixture(WindowFixture::AddressOnly);
    QImage picture(1024, 600, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QVERIFY(picture.save(fixture.dir.file(QStringLiteral("bg.jpg")), "JPEG"));
    MainWindow &window = fixture.build();
    fixture.prompt.fileNames.enqueue(fixture.dir.file(QStringLiteral("bg.jpg")));
    window.face().pictureBackground->click();
    fixture.prompt.colors.enqueue(QColor(10, 200, 30));
    window.face().solidBackground->click();
    const QImage &preview = window.preview().picture();
    // Every pixel equals the chosen colour exactly, so the solid colour replaces the picture
    // rather than being drawn over it.
    QCOMPARE(countNear(preview, preview.rect(), QColor(10, 200, 30), 0), 1024 * 600);
    // Unlike a picture, the solid colour is remembered in the BackColor section.
    QCOMPARE(ini("BackColor", "backColor_g"), QStringLiteral("200"));
}

void TestLayoutEditing::fontChoice_data() {
    QTest::addColumn<bool>("fontFileExists");
    QTest::newRow("font file present") << true;
    QTest::newRow("no font file") << false;
}

void TestLayoutEditing::fontChoice() {
    QFETCH(bool, fontFileExists);
    WindowFixture fixture(WindowFixture::AddressOnly);
    if (fontFileExists)
        fixture.dir.installResource(QStringLiteral("fontSetting.dat"));
    const QByteArray fontsBefore = fixture.dir.read(QStringLiteral("fontSetting.dat"));
    {
        MainWindow &window = fixture.build();
        giveTexts(window);
        window.face().rowCombo->setCurrentIndex(1);
        QFont chosen(QStringLiteral("黑体"));
        chosen.setPixelSize(90);
        chosen.setUnderline(true);
        // The queued pick answers the font dialog with a 90-pixel underlined font in blue.
        fixture.prompt.fonts.enqueue(FontPick{chosen, QColor(0, 0, 255)});
        window.face().fontButton->click();
        // The dialog was offered the row's font and colour.
        QCOMPARE(fixture.prompt.lastFontOffered.color, QColor(255, 255, 0));
        const RowStyle &row = window.design().layout().rows[1];
        QCOMPARE(row.font.pixelSize(), 90);
        QVERIFY(row.font.underline());
        QCOMPARE(row.font.family(), QStringLiteral("黑体"));
        QCOMPARE(row.color, QColor(0, 0, 255));
        // The preview shows the name in blue.
        QVERIFY(countNear(window.preview().picture(), window.preview().rowBoxes().at(1).toRect(),
                          QColor(0, 0, 255), 20) > 100);
        QCOMPARE(ini("Row1", "color_b"), QStringLiteral("255"));
        fixture.destroy(); // the program ends
    }
    if (fontFileExists) {
        const QByteArray fonts = fixture.dir.read(QStringLiteral("fontSetting.dat"));
        QCOMPARE(fonts.size(), 276);
        QCOMPARE(fonts.left(92), fontsBefore.left(92));
        LogFont lf;
        // Reading row 1 back from the saved file gives height −90, which is how the 90-pixel size
        // is stored.
        QVERIFY(readRowFont(1, lf));
        QCOMPARE(lf.height, -90);
    } else {
        // Without a font file none is created, so the chosen font lasts only for that run.
        QVERIFY(!QFile::exists(QStringLiteral("fontSetting.dat")));
        // The next start has the default font again.
        MainWindow &again = fixture.build();
        QCOMPARE(again.design().layout().rows[1].font, logFontToQFont(defaultLogFont()));
    }
}

void TestLayoutEditing::cancelledDialogsChangeNothing() {
    WindowFixture fixture(WindowFixture::AddressOnly);
    MainWindow &window = fixture.build();
    giveTexts(window);
    const QImage before = window.preview().picture();
    const QFont font = window.design().layout().rows[0].font;
    // Nothing is queued in the prompt, so each of the three dialogs counts as cancelled.
    window.face().fontButton->click();
    window.face().solidBackground->click();
    window.face().pictureBackground->click();
    QCOMPARE(window.preview().picture(), before);
    QCOMPARE(window.design().layout().rows[0].font, font);
    // Cancelling also writes no settings file.
    QVERIFY(!QFile::exists(QStringLiteral("Settings.ini")));
}

QTEST_MAIN(TestLayoutEditing)
#include "test_layoutediting.moc"
