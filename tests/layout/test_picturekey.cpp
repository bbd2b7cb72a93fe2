// A picture's key is its identity: two inputs give the same key exactly when the pipeline makes
// the same bytes of them.
#include <QtTest>
#include <functional>

#include "layout/picturekey.h"
#include "layout/platecanvas.h"
#include "layout/renderer.h"
#include "support/drawpictures.h"

using namespace delvora;
using namespace delvora::test;

namespace {

// What pictureKey and drawPictures both take: the look, the three texts and the JPEG quality,
// which is 100 unless a row changes it.
struct Inputs {
    PictureLook look;
    PlateTexts texts;
    int quality = 100;
};
using Change = std::function<void(Inputs &)>;

// A flat red with a light pixel every 7 columns, at row x modulo the height. At 1024x600, x=700
// lands on row 100.
QImage background(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(160, 20, 30));
    for (int x = 0; x < size.width(); x += 7)
        image.setPixelColor(x, x % size.height(), QColor(250, 250, 250));
    return image;
}

// Each row is placed so that every field of its style moves its text: row 0 from the top left,
// row 1 in the middle, row 2 from the bottom right.
Inputs base() {
    Inputs in;
    in.look.background = background({1024, 600});
    RowStyle &top = in.look.layout.rows[0];
    top.alignH = top.alignV = 0;
    top.indentLeft = 40;
    top.indentTop = 30;
    RowStyle &bottom = in.look.layout.rows[2];
    bottom.alignH = bottom.alignV = 2;
    bottom.indentRight = 40;
    bottom.indentBottom = 30;
    in.texts = {QStringLiteral("市人民政府"), QStringLiteral("张市长张市长张市长张市长张市长"),
                QStringLiteral("市长")};
    return in;
}

// Adds a row saying whether the changed inputs must give the same bytes and key as the unchanged
// ones, and which change to apply to the second copy.
void row(const char *name, bool same, const Change &change) {
    QTest::newRow(name) << same << change;
}

} // namespace

// Registers the std::function type so that it can be a QTest data column.
Q_DECLARE_METATYPE(Change)

class TestPictureKey : public QObject {
    Q_OBJECT
private slots:
    void equalKeysMeanEqualBytes_data();
    void equalKeysMeanEqualBytes();
};

void TestPictureKey::equalKeysMeanEqualBytes_data() {
    QTest::addColumn<bool>("same");
    QTest::addColumn<Change>("change");
    row("nothing", true, [](Inputs &) {});
    row("background copied pixel by pixel", true, [](Inputs &in) {
        // A deep copy keeps the pixels but gets a new cacheKey. The check proves the copy is a
        // separate image, so a matching key must come from the pixels.
        in.look.background = in.look.background.copy();
        QVERIFY(in.look.background.cacheKey() != base().look.background.cacheKey());
    });
    row("text differs only where it is cut", true,
        [](Inputs &in) { in.texts.name += QString(kMaxRowText, QChar(0x5F20)); });
    row("organisation", false,
        [](Inputs &in) { in.texts.organisation = QStringLiteral("市人大常委会"); });
    row("name", false, [](Inputs &in) { in.texts.name = QStringLiteral("李局长"); });
    row("title", false, [](Inputs &in) { in.texts.title = QStringLiteral("局长"); });
    row("font size", false, [](Inputs &in) {
        QFont &font = in.look.layout.rows[1].font;
        // pixelSize() is -1 when the font is sized in points, so 60 is set in that case instead of
        // adding 6.
        font.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() + 6 : 60);
    });
    row("bold", false, [](Inputs &in) { in.look.layout.rows[1].font.setBold(true); });
    row("colour", false, [](Inputs &in) { in.look.layout.rows[2].color = QColor(0, 0, 255); });
    row("horizontal alignment", false, [](Inputs &in) { in.look.layout.rows[1].alignH = 0; });
    row("vertical alignment", false, [](Inputs &in) { in.look.layout.rows[1].alignV = 2; });
    row("left indent", false, [](Inputs &in) { in.look.layout.rows[0].indentLeft += 5; });
    row("top indent", false, [](Inputs &in) { in.look.layout.rows[0].indentTop += 5; });
    row("right indent", false, [](Inputs &in) { in.look.layout.rows[2].indentRight += 5; });
    row("bottom indent", false, [](Inputs &in) { in.look.layout.rows[2].indentBottom += 5; });
    row("自动缩小 of a text too long", false,
        [](Inputs &in) { in.look.layout.rows[1].autoFit = true; });
    row("background differs in one pixel", false,
        [](Inputs &in) { in.look.background.setPixelColor(5, 590, QColor(0, 255, 0)); });
    row("small plate", false, [](Inputs &in) { in.look.background = background({800, 480}); });
    row("JPEG quality", false, [](Inputs &in) { in.quality = 90; });
}

void TestPictureKey::equalKeysMeanEqualBytes() {
    QFETCH(bool, same);
    QFETCH(Change, change);
    Inputs a = base();
    Inputs b = base();
    // Both texts run past the cut, so that a difference beyond it can be made.
    a.texts.name += QString(kMaxRowText, QChar(0x5F20));
    b.texts.name += QString(kMaxRowText, QChar(0x5F20));
    change(b);
    // A QVERIFY inside a change returns only from the lambda, so its failure is caught here before
    // the keys are made.
    if (QTest::currentTestFailed())
        return;
    const QByteArray keyA = pictureKey(a.look, a.texts, a.quality);
    const QByteArray keyB = pictureKey(b.look, b.texts, b.quality);
    // value(0) gives an empty array if no picture came back, which the next check rejects.
    const QByteArray bytesA = drawPictures(a.look, {a.texts}, a.quality).value(0);
    const QByteArray bytesB = drawPictures(b.look, {b.texts}, b.quality).value(0);
    QVERIFY(!bytesA.isEmpty() && !bytesB.isEmpty());
    // The key is 32 bytes long for these inputs.
    QCOMPARE(keyA.size(), 32);
    // Keys and bytes must both agree with same, so equal keys occur exactly when the bytes are
    // equal.
    QCOMPARE(bytesA == bytesB, same);
    QCOMPARE(keyA == keyB, same);
}

QTEST_MAIN(TestPictureKey)
#include "test_picturekey.moc"
