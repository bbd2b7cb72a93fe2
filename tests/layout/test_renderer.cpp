/*
 * Checks the plate renderer against the boxes it reports and against itself. It covers where a
 * row's alignment and indents put its layout rect and text box, and that the black ink drawn on a
 * white page falls where rowTextBox says. It also checks that long rows wrap or are cut, that each
 * row keeps its colour, and that saved JPEGs keep the canvas size. Further cases cover how font
 * records convert to QFont and are clamped, the preview geometry, and that a picture comes out the
 * same on any thread. Apart from the font substitutes installed once in initTestCase, each test
 * builds its own layout and pictures.
 */
#include <QFontMetricsF>
#include <QPainter>
#include <QThread>
#include <QtTest>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>

#include "layout/jpegencoder.h"
#include "layout/logfont.h"
#include "layout/platecanvas.h"
#include "layout/platepreview.h"
#include "layout/renderer.h"
#include "support/jpegcheck.h"
#include "support/tempworkdir.h"

using namespace delvora;
using namespace delvora::test;

namespace {

// Bounds of the pixels of one colour in a picture.
QRect inkBounds(const QImage &image, const QColor &ink) {
    // Starts as a null QRect; uniting with a null rect gives the other one, so the bounds grow
    // from the first pixel within 60 of the ink. With no such pixel the result stays empty. It
    // reads every pixel, so a 1024×600 picture costs about 614k pixelColor calls.
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (near(image.pixelColor(x, y), ink, 60))
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

// Every row is black at 60 pixels, so on white() the only pixels near Qt::black are text.
PlateLayout blackOnWhite() {
    PlateLayout layout;
    for (RowStyle &row : layout.rows) {
        row.font.setPixelSize(60);
        row.color = QColor(0, 0, 0);
    }
    return layout;
}

// The 1024×600 default matches the canvas size the tests pass to rowTextBox and rowLayoutRect.
QImage white(int w = 1024, int h = 600) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

class TestRenderer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutes(); }
    void layoutRect_data();
    void layoutRect();
    void placement_data();
    void placement();
    void emptyRowHasNoBox();
    void wrappingKeepsSingleLineBox();
    void rowsDrawnInTheirColour();
    void largeTextIsDrawn_data();
    void largeTextIsDrawn();
    void longTextIsCut();
    void savedPictureHasCanvasSize_data();
    void savedPictureHasCanvasSize();
    void missingTemplateStillDraws();
    void fontConversion();
    void damagedFontRecords_data();
    void damagedFontRecords();
    void previewGeometry();
    void sameOnEveryThread();
};

void TestRenderer::layoutRect_data() {
    QTest::addColumn<int>("alignH");
    QTest::addColumn<int>("alignV");
    QTest::addColumn<QRectF>("expected");
    // Indents: left 100, top 10, right 30, bottom 20.
    QTest::newRow("left top") << 0 << 0 << QRectF(100, 10, 1024, 600);
    // Centring expects the same rect as left/top: moved by the left and top indents but still
    // canvas-sized.
    QTest::newRow("centre") << 1 << 1 << QRectF(100, 10, 1024, 600);
    // Right and bottom alignment keep the origin and shrink the rect: 1024 − 30 = 994 wide and 600
    // − 20 = 580 high.
    QTest::newRow("right bottom") << 2 << 2 << QRectF(0, 0, 994, 580);
    // Values outside 0 to 2 are expected to apply no indent, leaving the bare canvas rect.
    QTest::newRow("other values") << 7 << -1 << QRectF(0, 0, 1024, 600);
}

void TestRenderer::layoutRect() {
    QFETCH(int, alignH);
    QFETCH(int, alignV);
    QFETCH(QRectF, expected);
    RowStyle row;
    row.alignH = alignH;
    row.alignV = alignV;
    row.indentLeft = 100;
    row.indentTop = 10;
    row.indentRight = 30;
    row.indentBottom = 20;
    QCOMPARE(rowLayoutRect(row, 1024, 600), expected);
}

void TestRenderer::placement_data() {
    QTest::addColumn<int>("alignH");
    QTest::addColumn<int>("alignV");
    QTest::addColumn<int>("indentL");
    QTest::addColumn<int>("indentR");
    QTest::addColumn<int>("indentB");
    QTest::addColumn<QString>("check");
    // Centred on a rect moved right by the left indent, the centre is 100 + 1024 / 2 = 612; the
    // right indent 55 plays no part.
    QTest::newRow("centred, left 100, right ignored") << 1 << 1 << 100 << 55 << 0 << "centreX=612";
    // The right edge is 1024 − 30 = 994, and the left indent 77 is not used.
    QTest::newRow("right, right 30, left ignored") << 2 << 1 << 77 << 30 << 0 << "right=994";
    // The bottom edge is 600 − 20 = 580.
    QTest::newRow("bottom, bottom 20") << 1 << 2 << 0 << 0 << 20 << "bottom=580";
}

void TestRenderer::placement() {
    QFETCH(int, alignH);
    QFETCH(int, alignV);
    QFETCH(int, indentL);
    QFETCH(int, indentR);
    QFETCH(int, indentB);
    QFETCH(QString, check);
    PlateLayout layout = blackOnWhite();
    RowStyle &row = layout.rows[1];
    const QString name = QStringLiteral("张伟 Zhang");
    row.alignH = alignH;
    row.alignV = alignV;
    row.indentLeft = indentL;
    row.indentRight = indentR;
    row.indentBottom = indentB;
    // Only the name row has text, so inkBounds sees that row's ink alone.
    const QImage picture = renderPlate(layout, white(), {{}, name, {}});
    const QRectF box = rowTextBox(row, name, 1024, 600);
    const QRect ink = inkBounds(picture, Qt::black);
    QVERIFY(box.width() > 100);
    QVERIFY(!ink.isEmpty());
    // Splits the check at '=' into the edge to test and its coordinate, e.g. "right=994" gives
    // ("right", 994).
    const auto [what, value] = std::pair(check.section(u'=', 0, 0), check.section(u'=', 1).toInt());
    if (what == QStringLiteral("centreX")) {
        QCOMPARE(box.center().x(), qreal(value));
        // QRect::right is inclusive, hence the +1 in the ink centre; 3 pixels allow for glyph side
        // bearings.
        QVERIFY2(std::abs((ink.left() + ink.right() + 1) / 2.0 - value) <= 3, "ink not centred");
    } else if (what == QStringLiteral("right")) {
        QCOMPARE(box.right(), qreal(value));
        // The ink must end inside the box and no more than 12 pixels short of its right edge.
        QVERIFY(ink.right() < value);
        QVERIFY(ink.right() > value - 12);
    } else {
        QCOMPARE(box.bottom(), qreal(value));
        // Ink must end above the box bottom, allowing up to 30 pixels for the space under the
        // glyphs inside the box.
        QVERIFY(ink.bottom() < value);
        QVERIFY(ink.bottom() > value - 30);
    }
}

void TestRenderer::emptyRowHasNoBox() {
    const PlateLayout layout = blackOnWhite();
    PlatePreview preview;
    preview.setTexts({QStringLiteral("单位"), {}, {}});
    preview.render(layout, white());
    // An empty name row gets a zero-width box, while the filled organisation row gets a real one.
    QCOMPARE(preview.rowBoxes().at(1).width(), 0.0);
    QVERIFY(preview.rowBoxes().at(0).width() > 0);
    // Without a background nothing is drawn, and nothing can be grabbed.
    preview.render(layout, QImage());
    // After a render with a null background the picture is null and the boxes are reset to default
    // QRectF.
    QVERIFY(preview.picture().isNull());
    QCOMPARE(preview.rowBoxes().at(0), QRectF());
}

void TestRenderer::wrappingKeepsSingleLineBox() {
    PlateLayout layout = blackOnWhite();
    RowStyle &row = layout.rows[0];
    const QString text = QStringLiteral("中华人民共和国国家发展和改革委员会信息中心数据处理部门");
    row.alignV = 0;
    const QImage picture = renderPlate(layout, white(), {text, {}, {}});
    const QRectF box = rowTextBox(row, text, 1024, 600);
    // The 27 characters at 60 pixels measure about 1620 wide as one line. The drawn ink still
    // stays inside 1024, and ink taller than 1.5 single lines shows it wrapped.
    QVERIFY(box.width() > 1024); // one unwrapped line
    const QRect ink = inkBounds(picture, Qt::black);
    QVERIFY(ink.width() <= 1024);
    QVERIFY2(ink.height() > int(box.height() * 1.5), "text did not wrap");
}

void TestRenderer::rowsDrawnInTheirColour() {
    PlateLayout layout;
    const QColor colours[3] = {QColor(0, 0, 255), QColor(0, 255, 0), QColor(255, 255, 255)};
    for (int i = 0; i < 3; ++i) {
        RowStyle &row = layout.rows[size_t(i)];
        row.font.setPixelSize(50);
        row.color = QColor(colours[i].red(), colours[i].green(), colours[i].blue());
        // Tops of −150, 0 and 150 keep the three rows' bands apart, so each band holds only its
        // own colour.
        row.indentTop = (i - 1) * 150;
    }
    const QString squares = QStringLiteral("■■■");
    QImage red(1024, 600, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    const QImage picture = renderPlate(layout, red, {squares, squares, squares});
    for (int i = 0; i < 3; ++i) {
        const QRect band = rowTextBox(layout.rows[size_t(i)], squares, 1024, 600).toRect();
        // Counts pixels within 10 of the row's colour inside that row's own box.
        QVERIFY2(countNear(picture, band, colours[i], 10) > 200, qPrintable(QString::number(i)));
    }
    // Tolerance 0: a pixel outside the text keeps the red background exactly.
    QVERIFY(near(picture.pixelColor(5, 5), QColor(255, 0, 0), 0));
}

void TestRenderer::largeTextIsDrawn_data() {
    QTest::addColumn<int>("pixels");
    // 64 and 65 sit on either side of the 64-pixel size; 120, 256 and 300 go well above it.
    for (int px : {40, 64, 65, 120, 256, 300})
        QTest::newRow(qPrintable(QString::number(px))) << px;
}

// Name rows are large; every size must reach the picture (glyph caching above 64 pixels once
// made such rows vanish).
void TestRenderer::largeTextIsDrawn() {
    QFETCH(int, pixels);
    PlateLayout layout = blackOnWhite();
    layout.rows[1].font.setPixelSize(pixels);
    layout.rows[1].font.setWeight(QFont::Bold);
    const QImage picture = renderPlate(layout, white(), {{}, QStringLiteral("王建国"), {}});
    const QRect ink = inkBounds(picture, Qt::black);
    QVERIFY(!ink.isEmpty());
    // Three glyphs of about `pixels` each.
    QVERIFY2(ink.width() > pixels * 2, qPrintable(QString::number(ink.width())));
}

void TestRenderer::longTextIsCut() {
    PlateLayout layout = blackOnWhite();
    layout.rows[0].font.setPixelSize(10);
    // 255 narrow 'i's followed by 400 'W's. Keeping even one 'W' would widen the box, so equal
    // boxes and pictures show that everything past 255 characters is dropped before measuring and
    // drawing.
    const QString cut = QString(255, u'i');
    const QString whole = cut + QString(400, u'W');
    QCOMPARE(rowTextBox(layout.rows[0], whole, 1024, 600),
             rowTextBox(layout.rows[0], cut, 1024, 600));
    QVERIFY(renderPlate(layout, white(), {whole, {}, {}}) ==
            renderPlate(layout, white(), {cut, {}, {}}));
}

void TestRenderer::savedPictureHasCanvasSize_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("quality");
    QTest::newRow("1024, network") << 1024 << 100;
    QTest::newRow("800, usb") << 800 << 97;
}

void TestRenderer::savedPictureHasCanvasSize() {
    QFETCH(int, width);
    QFETCH(int, quality);
    TempWorkDir dir;
    dir.installResource(QStringLiteral("red.jpg"));
    PlateCanvas canvas;
    canvas.setPlateSize(width);
    QVERIFY(canvas.initCanvas(QStringLiteral("./red.jpg"), QColor(0, 0, 200)));
    const QImage picture =
        renderPlate(PlateLayout(), canvas.background(),
                    {QStringLiteral("单位"), QStringLiteral("名字"), QStringLiteral("职位")});
    QVERIFY(writeJpegFile(encodePlateJpeg(picture, quality), QStringLiteral("./x.jpg")));
    const QImage decoded = decodeJpeg(QStringLiteral("./x.jpg"));
    // The decoded size must equal the canvas size, which setPlateSize set to 1024 or 800 wide.
    QCOMPARE(decoded.size(), QSize(canvas.size().width(), canvas.size().height()));
    QVERIFY(near(decoded.pixelColor(3, 3), QColor(0, 0, 200)));
    // A path that cannot be written reports failure instead of pretending.
    QVERIFY(!writeJpegFile(encodePlateJpeg(picture, quality), QStringLiteral("./no/such/x.jpg")));
}

void TestRenderer::missingTemplateStillDraws() {
    TempWorkDir dir;
    dir.write(QStringLiteral("red.jpg"), "not a picture");
    PlateCanvas canvas;
    // initCanvas reports failure on an unreadable file, yet still gives a 1024×600 background
    // filled with the given colour.
    QVERIFY(!canvas.initCanvas(QStringLiteral("./red.jpg"), QColor(10, 20, 30)));
    QCOMPARE(canvas.background().size(), QSize(1024, 600));
    QCOMPARE(canvas.background().pixelColor(0, 0), QColor(10, 20, 30));
    PlateCanvas small;
    small.setPlateSize(800);
    small.initCanvas(QStringLiteral("./missing.jpg"), QColor(1, 2, 3));
    // With plate size 800 the fallback background is 800×480.
    QCOMPARE(small.background().size(), QSize(800, 480));
}

void TestRenderer::fontConversion() {
    LogFont lf = defaultLogFont();
    lf.height = -72;
    lf.weight = 700;
    lf.italic = 1;
    lf.underline = 1;
    lf.strikeOut = 1;
    QFont f = logFontToQFont(lf);
    // A negative height is the em in pixels, so −72 becomes pixel size 72, and weight 700 maps to
    // QFont::Bold.
    QCOMPARE(f.pixelSize(), 72);
    QCOMPARE(f.weight(), QFont::Bold);
    QVERIFY(f.italic() && f.underline() && f.strikeOut());
    QCOMPARE(f.family(), QStringLiteral("宋体"));
    // The family name is kept as given, while the font actually matched must be a CJK one under
    // the substitutes from initTestCase.
    QVERIFY(QFontInfo(f).family().contains(QStringLiteral("CJK")));
    // The way back gives the negative pixel height, as the Windows dialog reports it.
    const LogFont back = qFontToLogFont(f);
    QCOMPARE(back.height, -72);
    QCOMPARE(back.weight, 700);
    QCOMPARE(back.faceName(), QStringLiteral("宋体"));
    // A positive height is the cell: the em is smaller than it.
    lf.height = 72;
    f = logFontToQFont(lf);
    QVERIFY(f.pixelSize() < 72 && f.pixelSize() > 36);
    // Height 0 is a readable default.
    lf.height = 0;
    QCOMPARE(logFontToQFont(lf).pixelSize(), kDefaultFontPixels);
}

void TestRenderer::damagedFontRecords_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("pixels");
    // Found by the fontfile fuzzer: a cell height whose scaling overflowed.
    QTest::newRow("huge cell height") << 1174423040 << 1174423040 << kMaxFontPixels;
    // INT_MIN cannot be negated in an int, so this height too must end at kMaxFontPixels instead
    // of overflowing.
    QTest::newRow("lowest height") << INT_MIN << 0 << kMaxFontPixels;
    QTest::newRow("very tall") << -100000 << 0 << kMaxFontPixels;
    QTest::newRow("tallest kept") << -kMaxFontPixels << 0 << kMaxFontPixels;
    // A huge width leaves the pixel size from the −40 height untouched.
    QTest::newRow("huge width") << -40 << INT_MAX << 40;
}

void TestRenderer::damagedFontRecords() {
    QFETCH(int, height);
    QFETCH(int, width);
    QFETCH(int, pixels);
    LogFont record = defaultLogFont();
    record.height = height;
    record.width = width;
    RowStyle row;
    row.font = logFontToQFont(record);
    QCOMPARE(row.font.pixelSize(), pixels);
    if (width > 0)
        QCOMPARE(row.font.stretch(), 4000);
    // The row still draws and gets a usable box.
    const QString text = QStringLiteral("单位名称");
    QImage picture = white(320, 200);
    QPainter painter(&picture);
    // Drawing with the clamped font must finish, and the box it reports must be finite and
    // non-empty.
    drawRow(row, text, painter, picture.width(), picture.height());
    painter.end();
    const QRectF box = rowTextBox(row, text, picture.width(), picture.height());
    QVERIFY(std::isfinite(box.width()) && std::isfinite(box.height()));
    QVERIFY(box.width() > 0);
}

void TestRenderer::previewGeometry() {
    // Both results centre half the plate in a 532×320 area: 10 + 512 + 10 = 532 and 10 + 300 + 10
    // = 320; for 800×480, (532 − 400) / 2 = 66 and (320 − 240) / 2 = 40.
    QCOMPARE(delvora::previewGeometry(1024, 600), QRect(10, 10, 512, 300));
    QCOMPARE(delvora::previewGeometry(800, 480), QRect(66, 40, 400, 240));
}

void TestRenderer::sameOnEveryThread() {
    // A thread that has drawn and measured other entries draws an entry exactly as a new
    // thread does. Names that share "代表1" once moved the whole name by a fraction of a pixel.
    PlateLayout layout;
    const int heights[3] = {56, 120, 56};
    for (int i = 0; i < 3; ++i) {
        layout.rows[size_t(i)].font.setPixelSize(heights[i]);
        layout.rows[size_t(i)].font.setWeight(QFont::Bold);
    }
    layout.rows[0].indentTop = -170;
    layout.rows[2].indentTop = 170;
    const QImage background = white();
    const auto draw = [&](const QString &organisation, const QString &name) {
        return renderPlate(layout, background, {organisation, name, QStringLiteral("副主任")});
    };
    // Runs the work on a fresh QThread and blocks until it ends, so each call begins on a thread
    // that has drawn nothing. The picture captured by reference is read only after wait returns.
    const auto onNewThread = [](const std::function<QImage()> &work) {
        QImage picture;
        std::unique_ptr<QThread> thread(QThread::create([&] { picture = work(); }));
        thread->start();
        thread->wait();
        return picture;
    };
    const QImage alone =
        onNewThread([&] { return draw(QStringLiteral("第2轮"), QStringLiteral("代表1")); });
    // Ten names 代表10 to 代表19 all start with 代表1, and rowFont then measures 代表1 itself before the
    // compared entry is drawn.
    const QImage afterOthers = onNewThread([&] {
        for (int i = 10; i <= 19; ++i)
            draw(QStringLiteral("第1轮"), QStringLiteral("代表%1").arg(i));
        QFontMetricsF(rowFont(layout.rows[1], QStringLiteral("代表1"), 1024, 600))
            .horizontalAdvance(QStringLiteral("代表1"));
        return draw(QStringLiteral("第2轮"), QStringLiteral("代表1"));
    });
    // QImage == compares pixel by pixel; the main thread's picture must match as well.
    QVERIFY(alone == afterOthers);
    QVERIFY(draw(QStringLiteral("第2轮"), QStringLiteral("代表1")) == alone);
}

QTEST_MAIN(TestRenderer)
#include "test_renderer.moc"
