/*
 * Checks how PrintOptions reads the [Print] section of a Settings.ini and writes it back. Each
 * data row is a whole file plus the values expected from it; a key that is missing or rejected
 * falls back on its own to A4, landscape, margin 10 and minTextSize 0. The write test checks that
 * defaults leave the file untouched, that only keys differing from their defaults appear, that
 * existing content survives, and that a page layout converts back into paper and orientation.
 */
#include <QtTest>

#include "layout/profile.h"
#include "printing/printoptions.h"
#include "support/tempworkdir.h"

using namespace delvora;
using namespace delvora::test;

class TestPrintOptions : public QObject {
    Q_OBJECT
private slots:
    void readsWhatIsThere_data();
    void readsWhatIsThere();
    void writesOnlyWhatChanged();
};

void TestPrintOptions::readsWhatIsThere_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<qreal>("margin");
    QTest::addColumn<qreal>("minTextSize");
    // Columns in order: paper, orientation, margin, minTextSize.
    const int a4 = QPageSize::A4, land = QPageLayout::Landscape, port = QPageLayout::Portrait;
    QTest::newRow("no keys") << QByteArray("[Resolution]\r\nH=1024\r\n") << a4 << land << 10.0
                             << 0.0;
    QTest::newRow("all keys") << QByteArray("[Print]\r\npaper=A5\r\norientation=portrait\r\n"
                                            "margin=7.5\r\nminTextSize=9\r\n")
                              << int(QPageSize::A5) << port << 7.5 << 9.0;
    // A lower-case section name, blanks around key and value, and an upper-case key are all still
    // read; margin and minTextSize are absent here and so stay at their defaults.
    QTest::newRow("case and blanks")
        << QByteArray("[print]\r\n Paper = letter \r\nORIENTATION=Portrait\r\n")
        << int(QPageSize::Letter) << port << 10.0 << 0.0;
    // Each value is unusable in its own way (an unknown paper, an unknown orientation, a negative
    // margin, a non-number) and each falls back separately to its default.
    QTest::newRow("nonsense") << QByteArray("[Print]\r\npaper=napkin\r\norientation=sideways\r\n"
                                            "margin=-3\r\nminTextSize=large\r\n")
                              << a4 << land << 10.0 << 0.0;
    // Values out of range are rejected rather than clamped: both come back as the defaults.
    QTest::newRow("too large") << QByteArray("[Print]\r\nmargin=400\r\nminTextSize=200\r\n") << a4
                               << land << 10.0 << 0.0;
}

void TestPrintOptions::readsWhatIsThere() {
    QFETCH(QByteArray, file);
    QFETCH(int, paper);
    QFETCH(int, orientation);
    QFETCH(qreal, margin);
    QFETCH(qreal, minTextSize);
    TempWorkDir dir;
    // CRLF line endings, as in the shipped file.
    dir.write(QStringLiteral("Settings.ini"), file);
    const PrintOptions options = PrintOptions::read(dir.file(QStringLiteral("Settings.ini")));
    QCOMPARE(int(options.paper), paper);
    QCOMPARE(int(options.orientation), orientation);
    QCOMPARE(options.margin, margin);
    QCOMPARE(options.minTextSize, minTextSize);
}

void TestPrintOptions::writesOnlyWhatChanged() {
    TempWorkDir dir;
    const QString ini = dir.file(QStringLiteral("Settings.ini"));
    const QByteArray original("[BackColor]\r\nR=255\r\n");
    dir.write(QStringLiteral("Settings.ini"), original);

    // The defaults as read: nothing to write, the file stays byte for byte.
    QVERIFY(PrintOptions::read(ini).write(ini));
    QCOMPARE(dir.read(QStringLiteral("Settings.ini")), original);

    PrintOptions changed;
    changed.margin = 15;
    // Only margin differs from its default, so it alone is written; the other keys must read back
    // as null strings.
    QVERIFY(changed.write(ini));
    QCOMPARE(Profile::readString(ini, QStringLiteral("Print"), QStringLiteral("margin")),
             QStringLiteral("15"));
    for (const char *key : {"paper", "orientation", "minTextSize"})
        QVERIFY2(
            Profile::readString(ini, QStringLiteral("Print"), QString::fromLatin1(key)).isNull(),
            key);

    changed.paper = QPageSize::A3;
    changed.orientation = QPageLayout::Portrait;
    changed.minTextSize = 8;
    QVERIFY(changed.write(ini));
    // All four now differ, so all are written and read back equal; the original bytes remain a
    // prefix, so the new section comes after [BackColor].
    QCOMPARE(PrintOptions::read(ini), changed);
    QVERIFY(dir.read(QStringLiteral("Settings.ini")).startsWith(original));

    // The page of a device round trips through the paper it names.
    PrintOptions taken;
    // takePaper recovers the paper and orientation from a QPageLayout, here A3 portrait.
    taken.takePaper(changed.pageLayout());
    QCOMPARE(taken.paper, QPageSize::A3);
    QCOMPARE(taken.orientation, QPageLayout::Portrait);
}

QTEST_MAIN(TestPrintOptions)
#include "test_printoptions.moc"
