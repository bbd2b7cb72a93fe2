/*
 * Compares encodePlateJpeg with Qt's image writer, reached through encodeJpegWithImageWriter. For
 * rendered plates the files must be equal byte for byte; for four other image formats only the
 * decoded pixels must match. render() draws three rows of text over a plain colour or a detailed
 * picture, at two plate widths. The remaining slots check that renderPlateOnto reuses its target
 * image yet draws as renderPlate does, and that writeJpegFile replaces a file whole and fails on a
 * bad path or empty data.
 */
#include <QtTest>

#include "layout/jpegencoder.h"
#include "layout/logfont.h"
#include "layout/platecanvas.h"
#include "layout/renderer.h"
#include "support/jpegcheck.h"
#include "support/tempworkdir.h"

using namespace delvora;
using namespace delvora::test;

namespace {

// A background with detail in every block and both chroma channels, so that any difference in
// colour conversion or subsampling shows in the decoded pixels.
QImage pictureBackground(int w, int h) {
    // RGB32 stores one QRgb per pixel, so each scan line can be written as an array.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgb((x * 7 + y) & 0xFF, (y * 5) & 0xFF, ((x ^ y) * 3) & 0xFF);
    }
    return image;
}

QImage render(int width, bool picture, const QString &name) {
    PlateCanvas canvas;
    canvas.setPlateSize(width);
    canvas.initCanvas(QStringLiteral("/nonexistent.jpg"), QColor(200, 16, 32));
    if (picture)
        canvas.setBackgroundPicture(
            pictureBackground(canvas.size().width(), canvas.size().height()));
    PlateLayout layout;
    // Pixel heights of the three rows; row 1, which carries the name, is the largest.
    const int heights[3] = {40, 110, 40};
    for (int i = 0; i < 3; ++i)
        layout.rows[size_t(i)].font.setPixelSize(heights[i]);
    // Rows 0 and 2 get opposite top indents of 160, and row 2 its own colour, so the three rows
    // are drawn apart.
    layout.rows[0].indentTop = -160;
    layout.rows[2].indentTop = 160;
    layout.rows[2].color = QColor(30, 220, 90);
    return renderPlate(layout, canvas.background(),
                       {QStringLiteral("国家发展和改革委员会"), name, QStringLiteral("副主任")});
}

bool samePixels(const QImage &a, const QImage &b) {
    // Both images are converted to RGB32, so only pixel values are compared, not how each image
    // stores them.
    return a.size() == b.size() &&
           a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// The entropy-coded data and tables: everything after the JFIF segment.
QByteArray afterJfif(const QByteArray &jpeg) {
    // 20 bytes are the 2-byte start-of-image marker plus an 18-byte JFIF APP0 segment (a 2-byte
    // marker and a length of 16).
    return jpeg.mid(20);
}

} // namespace

class TestJpegEncoder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutes(); }
    void sameAsImageWriter_data();
    void sameAsImageWriter();
    void otherFormatsAndNull();
    void reusedCanvasDrawsAsFresh();
    void savesFilesOrFails();
};

void TestJpegEncoder::sameAsImageWriter_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("quality");
    const QString longName = QStringLiteral("中国科学院计算技术研究所北京分所");
    // 2 widths × 2 backgrounds × 2 names × 2 qualities make 16 rows; a name longer than 4
    // characters is labelled long.
    for (int width : {1024, 800})
        for (bool picture : {false, true})
            for (const QString &name : {QStringLiteral("张伟"), longName})
                for (int quality : {97, 100})
                    QTest::addRow("%d %s %s q%d", width, picture ? "picture" : "solid",
                                  name.size() > 4 ? "long" : "short", quality)
                        << width << picture << name << quality;
}

void TestJpegEncoder::sameAsImageWriter() {
    QFETCH(int, width);
    QFETCH(bool, picture);
    QFETCH(QString, name);
    QFETCH(int, quality);
    const QImage plate = render(width, picture, name);
    const QByteArray ours = encodePlateJpeg(plate, quality);
    const QByteArray qts = encodeJpegWithImageWriter(plate, quality);
    QVERIFY(!ours.isEmpty());
    const QImage decoded = decodeJpeg(ours);
    QCOMPARE(decoded.size(), plate.size());
    QVERIFY(samePixels(decoded, decodeJpeg(qts)));
    // Same tables, same scan data, and the same JFIF header as the old writer's.
    QCOMPARE(afterJfif(ours), afterJfif(qts));
    QCOMPARE(ours, qts);
}

void TestJpegEncoder::otherFormatsAndNull() {
    // Formats the fast path does not take still encode, as Qt's writer does them.
    const QImage plate = render(800, true, QStringLiteral("张伟"));
    // Each converted image is judged by decoded pixels only; the format number names the failing
    // row.
    for (QImage::Format format : {QImage::Format_RGB888, QImage::Format_Grayscale8,
                                  QImage::Format_ARGB32, QImage::Format_Indexed8}) {
        const QImage converted = plate.convertToFormat(format);
        const QByteArray jpeg = encodePlateJpeg(converted, 97);
        QVERIFY2(samePixels(decodeJpeg(jpeg), decodeJpeg(encodeJpegWithImageWriter(converted, 97))),
                 qPrintable(QString::number(int(format))));
    }
    // A null image encodes to no bytes at all.
    QVERIFY(encodePlateJpeg(QImage(), 97).isEmpty());
}

void TestJpegEncoder::reusedCanvasDrawsAsFresh() {
    PlateCanvas canvas;
    canvas.initCanvas(QStringLiteral("/nonexistent.jpg"), QColor(0, 0, 200));
    canvas.setBackgroundPicture(pictureBackground(1024, 600));
    const PlateLayout layout;
    QImage reused;
    renderPlateOnto(layout, canvas.background(),
                    {QStringLiteral("很长的一个单位名称"), QStringLiteral("欧阳娜娜"), QString()},
                    reused);
    // The buffer's address after the first draw; the second draw must reuse the same memory.
    const uchar *memory = reused.constBits();
    const PlateTexts second{QString(), QStringLiteral("李"), QStringLiteral("主任")};
    renderPlateOnto(layout, canvas.background(), second, reused);
    QCOMPARE(reused.constBits(), memory);
    // Equal to a fresh rendering of the second texts, so nothing of the longer first texts is left
    // behind.
    QCOMPARE(reused, renderPlate(layout, canvas.background(), second));
    // Another canvas size replaces the picture; no background leaves none.
    renderPlateOnto(layout, pictureBackground(800, 480), second, reused);
    QCOMPARE(reused.size(), QSize(800, 480));
    renderPlateOnto(layout, QImage(), second, reused);
    QVERIFY(reused.isNull());
}

void TestJpegEncoder::savesFilesOrFails() {
    TempWorkDir dir;
    const QImage plate = render(1024, false, QStringLiteral("张伟"));
    // The old file holds 400000 bytes, more than the JPEG, so any leftover tail would show in the
    // read-back.
    dir.write(QStringLiteral("x.jpg"), QByteArray(400000, 'x'));
    QVERIFY(writeJpegFile(encodePlateJpeg(plate, 97), QStringLiteral("./x.jpg")));
    // The longer old file is replaced, not overwritten in part.
    QCOMPARE(dir.read(QStringLiteral("x.jpg")), encodePlateJpeg(plate, 97));
    // Writing fails when the directory does not exist, and when the encoded data is empty, in
    // which case no file is created.
    QVERIFY(!writeJpegFile(encodePlateJpeg(plate, 97), QStringLiteral("./no/such/x.jpg")));
    QVERIFY(!writeJpegFile(encodePlateJpeg(QImage(), 97), QStringLiteral("./y.jpg")));
    QVERIFY(!QFileInfo::exists(QStringLiteral("./y.jpg")));
}

QTEST_MAIN(TestJpegEncoder)
#include "test_jpegencoder.moc"
