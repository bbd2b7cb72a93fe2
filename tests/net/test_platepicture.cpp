/*
 * Checks writePlatePicture in a temporary working folder. Called without a path, it writes x.jpg
 * there and replaces a larger earlier file whole. It returns false for an empty picture, for a
 * path in a missing folder, and when x.jpg is a folder.
 */
#include <QDir>
#include <QtTest>

#include "net/platepicture.h"
#include "support/tempworkdir.h"

using namespace delvora;
using delvora::test::TempWorkDir;

// The picture file a plate's picture is written to.
class TestPlatePicture : public QObject {
    Q_OBJECT
private slots:
    void writeReplacesTheWholeFile();
    void writeFailures();
};

void TestPlatePicture::writeReplacesTheWholeFile() {
    TempWorkDir dir;
    dir.write(QStringLiteral("x.jpg"), QByteArray(50000, 'o'));
    QVERIFY(writePlatePicture(QByteArray(1200, 'n')));
    // The 50000 old bytes leave no tail behind the 1200 new ones.
    QCOMPARE(dir.read(QStringLiteral("x.jpg")), QByteArray(1200, 'n'));
    QVERIFY(writePlatePicture(QByteArray(3000, 'm')));
    QCOMPARE(dir.read(QStringLiteral("x.jpg")), QByteArray(3000, 'm'));
}

void TestPlatePicture::writeFailures() {
    TempWorkDir dir;
    QVERIFY(!writePlatePicture(QByteArray()));
    QVERIFY(!writePlatePicture(QByteArray(10, 'n'), QStringLiteral("missing/x.jpg")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("x.jpg")));
    QVERIFY(!writePlatePicture(QByteArray(10, 'n')));
}

QTEST_MAIN(TestPlatePicture)
#include "test_platepicture.moc"
