/*
 * Checks how search-range text is parsed into address sets and how those sets are read back. Two
 * data-driven pairs feed texts through parseSearchRanges: accepted ones are checked by address
 * count, first and last probed address and the absence of duplicates, and refused ones by fault
 * kind and offending entry. The remaining slots check the sorted probe list, leaving out one's own
 * address, the text-length cap, membership and the local-subnet sweep.
 */
#include <QtTest>

#include "net/searchranges.h"

using namespace delvora;

class TestSearchRanges : public QObject {
    Q_OBJECT
private slots:
    void goodTexts_data();
    void goodTexts();
    void badTexts_data();
    void badTexts();
    void addressesProbed();
    void ownAddressLeftOut();
    void hugeTextRefusedUnread();
    void membership();
    void localSubnetIsTodaysSweep();
};

void TestSearchRanges::goodTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // A /22 holds 1024 addresses; dropping its network and broadcast leaves 1022, and the range
    // adds its 200.
    QTest::newRow("issue's example")
        << "10.1.0.0/22, 10.2.5.1-10.2.5.200" << qint64(1022 + 200) << "10.1.0.1"
        << "10.2.5.200";
    QTest::newRow("one /24 without network and broadcast")
        << "192.168.1.0/24" << qint64(254) << "192.168.1.1"
        << "192.168.1.254";
    QTest::newRow("block given by a host address") << "10.1.0.77/22" << qint64(1022) << "10.1.0.1"
                                                   << "10.1.3.254";
    QTest::newRow("/20 is the largest block") << "10.0.0.0/20" << qint64(4094) << "10.0.0.1"
                                              << "10.0.15.254";
    // A /31 keeps both of its addresses (.6 and .7) and a /32 keeps its one (.9), giving 3.
    QTest::newRow("/31 both, /32 itself") << "10.0.0.6/31,10.0.0.9/32" << qint64(3) << "10.0.0.6"
                                          << "10.0.0.9";
    QTest::newRow("range keeps its ends") << "10.0.0.0-10.0.0.255" << qint64(256) << "10.0.0.0"
                                          << "10.0.0.255";
    QTest::newRow("single address") << " 172.16.3.4 " << qint64(1) << "172.16.3.4"
                                    << "172.16.3.4";
    QTest::newRow("overlaps counted once")
        << "10.0.0.0/24, 10.0.0.100-10.0.1.10, 10.0.0.0/24, 10.0.0.5" << qint64(266) << "10.0.0.1"
        << "10.0.1.10";
    QTest::newRow("a block's broadcast probed when another range asks for it")
        << "10.0.0.0/24, 10.0.0.0/23" << qint64(510) << "10.0.0.1"
        << "10.0.1.254";
    QTest::newRow("spaces and empty entries")
        << " 10.0.0.1 - 10.0.0.3 ,, 10.0.0.9,  " << qint64(4) << "10.0.0.1"
        << "10.0.0.9";
    // 4096 addresses are still accepted, and the 4097 of "one over the limit" below are refused.
    QTest::newRow("exactly the limit") << "10.0.0.0-10.0.15.255" << qint64(4096) << "10.0.0.0"
                                       << "10.0.15.255";
    QTest::newRow("last address of all")
        << "255.255.255.254-255.255.255.255, 255.255.255.255" << qint64(2) << "255.255.255.254"
        << "255.255.255.255";
}

void TestSearchRanges::goodTexts() {
    QFETCH(QString, text);
    QFETCH(qint64, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const SearchRangesParse parse = parseSearchRanges(text);
    QVERIFY(parse.ok());
    QCOMPARE(parse.ranges.count(), count);
    const QStringList addresses = parse.ranges.addressTexts();
    QCOMPARE(addresses.size(), count);
    QCOMPARE(addresses.first(), first);
    QCOMPARE(addresses.last(), last);
    // Converting to a set drops repeats, so an equal size shows that no address is listed twice.
    QCOMPARE(QSet<QString>(addresses.cbegin(), addresses.cend()).size(), count);
}

void TestSearchRanges::badTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("entry");
    // The fault goes into the table as an int so that it can use a plain int column.
    const int bad = int(SearchRangesFault::BadEntry);
    const int many = int(SearchRangesFault::TooManyAddresses);
    QTest::newRow("octet over 255") << "10.1.0.0/22, 10.2.5.256" << bad << "10.2.5.256";
    QTest::newRow("three parts") << "10.2.5" << bad << "10.2.5";
    QTest::newRow("five parts") << "10.2.5.1.1" << bad << "10.2.5.1.1";
    QTest::newRow("trailing dot") << "10.2.5.1." << bad << "10.2.5.1.";
    QTest::newRow("prefix over 32") << "10.0.0.0/33" << bad << "10.0.0.0/33";
    QTest::newRow("empty prefix") << "10.0.0.0/" << bad << "10.0.0.0/";
    QTest::newRow("reversed range") << "10.0.0.9-10.0.0.1" << bad << "10.0.0.9-10.0.0.1";
    QTest::newRow("half a range") << "10.0.0.9-" << bad << "10.0.0.9-";
    QTest::newRow("a name") << "10.0.0.1, plates.local" << bad << "plates.local";
    QTest::newRow("sign") << "+10.0.0.1" << bad << "+10.0.0.1";
    QTest::newRow("full-width digits")
        << QString::fromUtf8("１0.0.0.1") << bad << QString::fromUtf8("１0.0.0.1");
    QTest::newRow("semicolons") << "10.0.0.1; 10.0.0.2" << bad << "10.0.0.1; 10.0.0.2";
    QTest::newRow("range with a block") << "10.0.0.1-10.0.0.5/24" << bad << "10.0.0.1-10.0.0.5/24";
    // When a fault comes from the total count, no single entry is blamed, so the entry is empty.
    QTest::newRow("/19") << "10.0.0.0/19" << many << "";
    QTest::newRow("everything") << "0.0.0.0/0" << many << "";
    QTest::newRow("one over the limit") << "10.0.0.0-10.0.16.0" << many << "";
    // Two /21 blocks give 2046 each and the /29 gives 6, so 4098 in all, over a limit that neither
    // block reaches alone.
    QTest::newRow("two blocks over the limit together")
        << "10.0.0.0/21, 10.1.0.0/21, 10.2.0.0/29" << many << "";
}

void TestSearchRanges::badTexts() {
    QFETCH(QString, text);
    QFETCH(int, fault);
    QFETCH(QString, entry);
    const SearchRangesParse parse = parseSearchRanges(text);
    QCOMPARE(int(parse.fault), fault);
    QCOMPARE(parse.entry, entry);
    QVERIFY(parse.ranges.isEmpty());
    // parse.count keeps the total that went over the limit, not a clipped value.
    if (parse.fault == SearchRangesFault::TooManyAddresses)
        QVERIFY(parse.count > kMaxSearchAddresses);
}

void TestSearchRanges::addressesProbed() {
    const SearchRangesParse parse =
        parseSearchRanges(u"10.0.1.252-10.0.2.1, 10.0.0.0/30, 10.0.1.254");
    QVERIFY(parse.ok());
    QCOMPARE(parse.ranges.addressTexts(),
             QStringLiteral("10.0.0.1 10.0.0.2 10.0.1.252 10.0.1.253 10.0.1.254 10.0.1.255 "
                            "10.0.2.0 10.0.2.1")
                 .split(u' '));
}

void TestSearchRanges::ownAddressLeftOut() {
    const SearchRanges ranges = parseSearchRanges(u"10.0.0.0/29").ranges;
    // The /29 has the six hosts .1 through .6, and only the own address .3 is removed.
    QCOMPARE(ranges.addressTexts(QStringLiteral("10.0.0.3")),
             QStringLiteral("10.0.0.1 10.0.0.2 10.0.0.4 10.0.0.5 10.0.0.6").split(u' '));
    // An own address outside the ranges, or none at all, changes nothing.
    QCOMPARE(ranges.addressTexts(QStringLiteral("192.168.1.5")).size(), 6);
    QCOMPARE(ranges.addressTexts(QString()).size(), 6);
}

void TestSearchRanges::hugeTextRefusedUnread() {
    // A 10 MB value in Settings.ini: refused by its length. Reading it entry by entry would
    // count millions of addresses; the test's own time limit catches a freeze.
    QString huge;
    huge.reserve(10 * 1024 * 1024);
    while (huge.size() < 10 * 1024 * 1024)
        huge += QStringLiteral("10.0.0.1, ");
    // The text is refused as TooLong by its size alone, before any entry is parsed.
    QCOMPARE(parseSearchRanges(huge).fault, SearchRangesFault::TooLong);

    // The longest text read is still read, however many entries it has.
    QString longest;
    // Each piece is 10 characters, and the loop stops before the next piece would pass
    // kMaxSearchRangesText.
    while (longest.size() + 10 <= kMaxSearchRangesText)
        longest += QStringLiteral("10.0.0.7, ");
    const SearchRangesParse parse = parseSearchRanges(longest);
    QVERIFY(parse.ok());
    // Every entry names the same address, so the count stays 1.
    QCOMPARE(parse.ranges.count(), 1);
}

void TestSearchRanges::membership() {
    const SearchRanges ranges = parseSearchRanges(u"127.0.1.0/24, 127.0.2.0/25").ranges;
    QVERIFY(ranges.contains(QStringLiteral("127.0.1.1")));
    QVERIFY(ranges.contains(QStringLiteral("127.0.2.126")));
    QVERIFY(!ranges.contains(QStringLiteral("127.0.1.0")));
    QVERIFY(!ranges.contains(QStringLiteral("127.0.1.255")));
    QVERIFY(!ranges.contains(QStringLiteral("127.0.2.127")));
    QVERIFY(!ranges.contains(QStringLiteral("127.0.0.1")));
    QVERIFY(!ranges.contains(QStringLiteral("not an address")));
    // A default-constructed SearchRanges contains no address.
    QVERIFY(!SearchRanges().contains(QStringLiteral("127.0.1.1")));
}

void TestSearchRanges::localSubnetIsTodaysSweep() {
    // localSubnet takes the first three octets with a trailing dot and yields the 254 hosts;
    // leaving out the own .10 gives 253.
    const SearchRanges local = SearchRanges::localSubnet(QStringLiteral("192.168.1."));
    QCOMPARE(local.count(), 254);
    const QStringList addresses = local.addressTexts(QStringLiteral("192.168.1.10"));
    QCOMPARE(addresses.size(), 253);
    QCOMPARE(addresses.first(), QStringLiteral("192.168.1.1"));
    QCOMPARE(addresses.last(), QStringLiteral("192.168.1.254"));
    // An empty prefix yields empty ranges, not a sweep.
    QVERIFY(SearchRanges::localSubnet(QString()).isEmpty());
}

QTEST_GUILESS_MAIN(TestSearchRanges)
#include "test_searchranges.moc"
