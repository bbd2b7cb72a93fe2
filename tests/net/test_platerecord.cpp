#include <QDir>
#include <QLockFile>
#include <QSignalSpy>
#include <QTimeZone>
#include <QtTest>

#include "net/platerecord.h"
#include "support/tempworkdir.h"

using namespace delvora;
using delvora::test::TempWorkDir;

namespace {

// The same instant, millisecond included, is the "delivered" text of the good entries built below,
// so good entries read back equal to kWhen.
const QDateTime kWhen(QDate(2026, 3, 1), QTime(9, 30, 0, 125), Qt::UTC);

// A plate of the tests' records: "127.0.0.2=5a" is the plate at 127.0.0.2 under ID 5 showing
// the picture whose key is 32 times 'a'.
std::pair<QString, ShownPicture> plate(const QString &text) {
    const QStringList parts = text.split(u'=');
    return {parts[0], {parts[1].chopped(1), QByteArray(32, parts[1].back().toLatin1()), kWhen}};
}

ShownPictures recordOf(const QStringList &plates) {
    ShownPictures record;
    for (const QString &text : plates)
        record.insert(plate(text).first, plate(text).second);
    return record;
}

// A record in the same form, sorted.
QStringList platesOf(const ShownPictures &record) {
    QStringList plates;
    for (auto it = record.cbegin(); it != record.cend(); ++it)
        plates << QStringLiteral("%1=%2%3").arg(it.key(), it->id, QChar::fromLatin1(it->key[0]));
    plates.sort();
    return plates;
}

QByteArray readFile(const QString &path) {
    QFile file(path);
    // A file that cannot be opened reads as empty bytes, and readPlateRecord turns those into an
    // empty record (see the "empty file" row).
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    // True only when the whole byte array was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

const QByteArray kGoodKey = QByteArray(32, '\xab');

// One entry of "plates.json" at `address` with good fields, or with the JSON values given in
// `fields` instead (a null value leaves the field out).
QByteArray entry(const QString &address, const QMap<QString, QByteArray> &fields = {}) {
    // QMap keeps its keys sorted, so members always come out as address, delivered, id, picture. A
    // default-constructed QByteArray (written `{}` in the rows) is null and drops the field. An
    // empty but non-null value such as "\"\"" stays in as an empty string.
    QMap<QString, QByteArray> values{{QStringLiteral("address"), '"' + address.toUtf8() + '"'},
                                     {QStringLiteral("id"), "\"5\""},
                                     {QStringLiteral("picture"), '"' + kGoodKey.toHex() + '"'},
                                     {QStringLiteral("delivered"), "\"2026-03-01T09:30:00.125Z\""}};
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        values.insert(it.key(), it.value());
    QByteArrayList members;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (!it->isNull())
            members << '"' + it.key().toUtf8() + "\":" + *it;
    return '{' + members.join(',') + '}';
}

QByteArray file(const QByteArrayList &entries, const QByteArray &format = "1") {
    // `format` goes in as raw JSON, so "\"1\"" makes the format a string rather than a number.
    return "{\"format\":" + format + ",\"plates\":[" + entries.join(',') + "]}";
}

const QString kGood = QStringLiteral("10.0.0.9");

// A record whose writing (and the `changed` signal) is watched.
struct Watched {
    // record is declared before spy, so it is built first and the spy connects to a live record.
    explicit Watched(const QString &path) : record(path), spy(&record, &PlateRecord::changed) {}
    PlateRecord record;
    QSignalSpy spy;
};

} // namespace

// "plates.json": what is read from damaged files, what is written, how two programs on one file
// keep each other's changes, and how the plate commands move or drop records.
class TestPlateRecord : public QObject {
    Q_OBJECT
private slots:
    void damagedFilesKeepOnlyWhatCanBeAccountedFor_data();
    void damagedFilesKeepOnlyWhatCanBeAccountedFor();
    void writtenRecordReadsBackTheSame();
    void fileIsReplacedWholeAndSurvivesReopening();
    void twoProgramsKeepEachOthersChanges();
    void watchingTakesInWhatOthersWrite();
    void heldLockDelaysTheWrite();
    void changesMoveOrDropRecords_data();
    void changesMoveOrDropRecords();
    void missingFileIsAnEmptyRecord();
    void unwritableFolderFailsAndKeepsTheChange();
};

void TestPlateRecord::damagedFilesKeepOnlyWhatCanBeAccountedFor_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("kept"); // addresses whose good entry is read
    const QByteArray good = entry(kGood);
    const auto beside = [&good](const QMap<QString, QByteArray> &fields) {
        return file({entry(QStringLiteral("10.0.0.1"), fields), good});
    };
    const QStringList none;
    const QStringList goodOnly{kGood};

    QTest::newRow("good file") << file({good}) << goodOnly;
    QTest::newRow("empty file") << QByteArray() << none;
    // Cutting three bytes removes the closing braces, so the JSON no longer parses and even the
    // complete good entry is lost.
    QTest::newRow("truncated") << file({good}).chopped(3) << none;
    QTest::newRow("cut inside an entry") << file({good, good}).left(40) << none;
    QTest::newRow("not JSON") << QByteArray("format=1\nplates=10.0.0.9") << none;
    QTest::newRow("a string") << QByteArray("\"plates\"") << none;
    QTest::newRow("array at the top") << '[' + file({good}) + ']' << none;
    QTest::newRow("format 2") << file({good}, "2") << none;
    QTest::newRow("format 0") << file({good}, "0") << none;
    QTest::newRow("format as text") << file({good}, "\"1\"") << none;
    QTest::newRow("format missing") << QByteArray("{\"plates\":[" + good + "]}") << none;
    QTest::newRow("plates not a list")
        << QByteArray("{\"format\":1,\"plates\":" + good + "}") << none;
    // A string and a number in the list are each skipped on their own, and the object after them
    // is still read.
    QTest::newRow("entry not an object") << file({"\"10.0.0.1\"", "7", good}) << goodOnly;
    QTest::newRow("address out of range")
        << beside({{QStringLiteral("address"), "\"10.0.0.256\""}}) << goodOnly;
    QTest::newRow("address with a leading zero")
        << beside({{QStringLiteral("address"), "\"10.0.0.01\""}}) << goodOnly;
    QTest::newRow("address of three parts")
        << beside({{QStringLiteral("address"), "\"10.0.1\""}}) << goodOnly;
    QTest::newRow("IPv6 address") << beside({{QStringLiteral("address"), "\"::1\""}}) << goodOnly;
    QTest::newRow("host name") << beside({{QStringLiteral("address"), "\"plate7\""}}) << goodOnly;
    QTest::newRow("address missing") << beside({{QStringLiteral("address"), {}}}) << goodOnly;
    QTest::newRow("ID with leading zeros")
        << beside({{QStringLiteral("id"), "\"0012\""}}) << goodOnly;
    QTest::newRow("ID 10000") << beside({{QStringLiteral("id"), "\"10000\""}}) << goodOnly;
    QTest::newRow("ID negative") << beside({{QStringLiteral("id"), "\"-1\""}}) << goodOnly;
    QTest::newRow("ID empty") << beside({{QStringLiteral("id"), "\"\""}}) << goodOnly;
    QTest::newRow("ID as a number") << beside({{QStringLiteral("id"), "12"}}) << goodOnly;
    QTest::newRow("ID in full-width digits")
        << beside({{QStringLiteral("id"), "\"\xef\xbc\x91\xef\xbc\x92\""}}) << goodOnly;
    QTest::newRow("key too short")
        << beside({{QStringLiteral("picture"), '"' + kGoodKey.toHex().chopped(2) + '"'}})
        << goodOnly;
    QTest::newRow("key too long") << beside({{QStringLiteral("picture"),
                                              '"' + kGoodKey.toHex() + "ab\""}})
                                  << goodOnly;
    QTest::newRow("key in capitals")
        << beside({{QStringLiteral("picture"), '"' + kGoodKey.toHex().toUpper() + '"'}})
        << goodOnly;
    QTest::newRow("key not hex") << beside({{QStringLiteral("picture"),
                                             '"' + kGoodKey.toHex().chopped(1) + "g\""}})
                                 << goodOnly;
    QTest::newRow("key missing") << beside({{QStringLiteral("picture"), {}}}) << goodOnly;
    QTest::newRow("date that is none")
        << beside({{QStringLiteral("delivered"), "\"yesterday\""}}) << goodOnly;
    QTest::newRow("date that does not exist")
        << beside({{QStringLiteral("delivered"), "\"2026-02-30T09:30:00.000Z\""}}) << goodOnly;
    // The local time is within year 9999, but the -12:00 offset moves it past year 9999 in UTC.
    // The next row moves the first instant of year 1 to before year 1 in the same way.
    QTest::newRow("date past year 9999 in UTC")
        << beside({{QStringLiteral("delivered"), "\"9999-12-31T23:59:59.999-12:00\""}}) << goodOnly;
    QTest::newRow("date before year 1 in UTC")
        << beside({{QStringLiteral("delivered"), "\"0001-01-01T00:00:00.000+14:00\""}}) << goodOnly;
    QTest::newRow("date as a number")
        << beside({{QStringLiteral("delivered"), "1772357400"}}) << goodOnly;
    QTest::newRow("date missing") << beside({{QStringLiteral("delivered"), {}}}) << goodOnly;
    // Two or more entries for one address contradict each other: none of them is believed.
    QTest::newRow("two entries for one address")
        << file({entry(QStringLiteral("10.0.0.1")), good,
                 entry(QStringLiteral("10.0.0.1"), {{QStringLiteral("id"), "\"6\""}})})
        << goodOnly;
    QTest::newRow("three entries for one address")
        << file({entry(QStringLiteral("10.0.0.1")), entry(QStringLiteral("10.0.0.1")), good,
                 entry(QStringLiteral("10.0.0.1"))})
        << goodOnly;
    QTest::newRow("bad entries around good ones")
        << file({entry(QStringLiteral("10.0.0.1"), {{QStringLiteral("id"), "\"x\""}}), good, "null",
                 entry(QStringLiteral("10.0.0.3")),
                 entry(QStringLiteral("10.0.0.4"), {{QStringLiteral("picture"), "\"\""}})})
        << QStringList{QStringLiteral("10.0.0.3"), kGood};
    // An unknown field, even one holding a nested object, does not spoil the entry.
    QTest::newRow("fields of other kinds beside")
        << file({entry(kGood, {{QStringLiteral("note"), "{\"x\":[1,2]}"}})}) << goodOnly;
    // Far larger than a record of every plate ID: not read at all, good as it may be.
    QTest::newRow("huge file") << file({good}) + QByteArray(33 * 1024 * 1024, ' ') << none;
}

void TestPlateRecord::damagedFilesKeepOnlyWhatCanBeAccountedFor() {
    QFETCH(QByteArray, json);
    QFETCH(QStringList, kept);
    ShownPictures expected;
    for (const QString &address : std::as_const(kept))
        expected.insert(address, {QStringLiteral("5"), kGoodKey, kWhen});
    const ShownPictures read = readPlateRecord(json);
    QCOMPARE(platesOf(read), platesOf(expected));
    // Equality compares the whole values, delivery time included, beyond the ID and key letter
    // that platesOf shows.
    QVERIFY(read == expected);

    // The record on such a file holds the same, and says nothing about it.
    TempWorkDir dir;
    QVERIFY(writeFile(QStringLiteral("plates.json"), json));
    // From here on, any warning message fails the row.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    PlateRecord record;
    record.load();
    QVERIFY(record.all() == expected);
}

void TestPlateRecord::writtenRecordReadsBackTheSame() {
    // Three IDs across the range, with addresses whose text order differs from their numeric
    // order.
    ShownPictures record = recordOf({QStringLiteral("127.0.0.2=5a"), QStringLiteral("9.255.0.1=0b"),
                                     QStringLiteral("10.0.0.1=9999c")});
    // Times of other zones are kept as the same instant, to the millisecond.
    record[QStringLiteral("127.0.0.2")].delivered =
        QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59, 999), QTimeZone(8 * 3600));
    QByteArray key;
    // A key with many different byte values, 0 among them, must survive the hex text unchanged.
    for (int i = 0; i < 32; ++i)
        key += char(i * 8);
    record[QStringLiteral("10.0.0.1")].key = key;
    const QByteArray bytes = writePlateRecord(record);
    QVERIFY(readPlateRecord(bytes) == record);
    // An empty record round-trips to an empty record.
    QVERIFY(readPlateRecord(writePlateRecord({})).isEmpty());

    // In address order, so that the files of equal records are equal.
    const qsizetype first = bytes.indexOf("\"9.255.0.1\"");
    const qsizetype second = bytes.indexOf("\"10.0.0.1\"");
    const qsizetype third = bytes.indexOf("\"127.0.0.2\"");
    QVERIFY(first >= 0 && first < second && second < third);
}

void TestPlateRecord::fileIsReplacedWholeAndSurvivesReopening() {
    TempWorkDir dir;
    const ShownPictures before = recordOf({QStringLiteral("127.0.0.2=5a")});
    QVERIFY(writeFile(QStringLiteral("plates.json"), writePlateRecord(before)));
    // A reader that opened the file before the write goes on reading the whole old file: the
    // new one takes the old one's place, it is not written over it.
    QFile reader(QStringLiteral("plates.json"));
    QVERIFY(reader.open(QIODevice::ReadOnly));
    {
        PlateRecord record;
        // With no delay, each delivered call writes the file before it returns. The record is
        // destroyed at the closing brace, before the old reader is checked.
        record.setWriteDelay(0);
        record.load();
        record.delivered(QStringLiteral("6"), QStringLiteral("127.0.0.3"), QByteArray(32, 'b'),
                         kWhen);
        record.delivered(QStringLiteral("7"), QStringLiteral("127.0.0.2"), QByteArray(32, 'c'),
                         kWhen);
        QCOMPARE(platesOf(record.all()),
                 (QStringList{QStringLiteral("127.0.0.2=7c"), QStringLiteral("127.0.0.3=6b")}));
    }
#ifndef Q_OS_WIN
    QVERIFY(readPlateRecord(reader.readAll()) == before);
#endif
    // Nothing is left beside it: no temporary file, no lock.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("plates.json")});

    PlateRecord reopened;
    reopened.load();
    QCOMPARE(platesOf(reopened.all()),
             (QStringList{QStringLiteral("127.0.0.2=7c"), QStringLiteral("127.0.0.3=6b")}));
    // The delivery time is also checked to survive a reload.
    QCOMPARE(reopened.all().value(QStringLiteral("127.0.0.3")).delivered, kWhen);
}

void TestPlateRecord::twoProgramsKeepEachOthersChanges() {
    TempWorkDir dir;
    QVERIFY(writeFile(QStringLiteral("plates.json"),
                      writePlateRecord(recordOf({QStringLiteral("127.0.0.9=1z")}))));
    // Two programs on one folder, both holding their changes a while.
    PlateRecord first;
    PlateRecord second;
    for (PlateRecord *record : {&first, &second}) {
        // With a one-minute delay, nothing reaches the file until the flush calls below.
        record->setWriteDelay(60000);
        record->load();
    }
    first.delivered(QStringLiteral("5"), QStringLiteral("127.0.0.2"), QByteArray(32, 'a'), kWhen);
    first.delivered(QStringLiteral("7"), QStringLiteral("127.0.0.4"), QByteArray(32, 'a'), kWhen);
    second.delivered(QStringLiteral("6"), QStringLiteral("127.0.0.3"), QByteArray(32, 'b'), kWhen);
    second.delivered(QStringLiteral("7"), QStringLiteral("127.0.0.4"), QByteArray(32, 'b'), kWhen);
    second.forget({QStringLiteral("127.0.0.9")});
    QVERIFY(first.flush());
    // The spy starts only after first's flush, so it sees just what second's flush takes in.
    QSignalSpy secondChanged(&second, &PlateRecord::changed);
    QVERIFY(second.flush());

    // Each one's plates are kept; of the plate both wrote, the last write holds.
    const QStringList both{QStringLiteral("127.0.0.2=5a"), QStringLiteral("127.0.0.3=6b"),
                           QStringLiteral("127.0.0.4=7b")};
    QCOMPARE(platesOf(readPlateRecord(readFile(QStringLiteral("plates.json")))), both);
    // The one that wrote last now knows what the other wrote.
    QCOMPARE(platesOf(second.all()), both);
    QVERIFY(!secondChanged.isEmpty());
    // first does not watch the file, so it learns second's write only by loading again.
    first.load();
    QCOMPARE(platesOf(first.all()), both);

    // Written in the other order, the other one's picture holds.
    first.delivered(QStringLiteral("7"), QStringLiteral("127.0.0.4"), QByteArray(32, 'c'), kWhen);
    second.delivered(QStringLiteral("7"), QStringLiteral("127.0.0.4"), QByteArray(32, 'd'), kWhen);
    QVERIFY(second.flush());
    QVERIFY(first.flush());
    QCOMPARE(readPlateRecord(readFile(QStringLiteral("plates.json")))
                 .value(QStringLiteral("127.0.0.4"))
                 .key,
             QByteArray(32, 'c'));
}

void TestPlateRecord::watchingTakesInWhatOthersWrite() {
    TempWorkDir dir;
    Watched window(QStringLiteral("plates.json"));
    window.record.setWriteDelay(60000);
    window.record.load();
    // Watching makes the record take in writes that others make to the file.
    window.record.watchFile();
    // A change of its own not written yet.
    window.record.delivered(QStringLiteral("5"), QStringLiteral("127.0.0.2"), QByteArray(32, 'a'),
                            kWhen);
    // The spy is cleared after the record's own delivery, so only a change taken in from the file
    // can make it non-empty.
    window.spy.clear();
    {
        PlateRecord commandLine;
        commandLine.load();
        commandLine.delivered(QStringLiteral("6"), QStringLiteral("127.0.0.3"), QByteArray(32, 'b'),
                              kWhen);
    }
    // What the other wrote is taken in, and the own change stays on top of it.
    const QStringList both{QStringLiteral("127.0.0.2=5a"), QStringLiteral("127.0.0.3=6b")};
    // This waits up to 5 s for the file watch to deliver the other record's write.
    QTRY_COMPARE_WITH_TIMEOUT(platesOf(window.record.all()), both, 5000);
    QVERIFY(!window.spy.isEmpty());
    QVERIFY(window.record.flush());
    QCOMPARE(platesOf(readPlateRecord(readFile(QStringLiteral("plates.json")))), both);
}

void TestPlateRecord::heldLockDelaysTheWrite() {
    TempWorkDir dir;
    PlateRecord record;
    record.setWriteDelay(60000);
    record.load();
    record.delivered(QStringLiteral("5"), QStringLiteral("127.0.0.2"), QByteArray(32, 'a'), kWhen);
    // Another program writing now: nothing is written past its lock.
    auto other = std::make_unique<QLockFile>(QStringLiteral("plates.json.lock"));
    // tryLock(0) takes the lock without waiting, so the record finds it held.
    QVERIFY(other->tryLock(0));
    // flush gives up rather than write past the lock, and the file is not even created.
    QVERIFY(!record.flush());
    QVERIFY(!QFile::exists(QStringLiteral("plates.json")));
    other.reset();
    // The change waited and is written with the next flush.
    QVERIFY(record.flush());
    QCOMPARE(platesOf(readPlateRecord(readFile(QStringLiteral("plates.json")))),
             QStringList{QStringLiteral("127.0.0.2=5a")});
}

void TestPlateRecord::changesMoveOrDropRecords_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("named"); // the addresses `changed` names; none: no signal
    // Every change starts from 127.0.0.2=5a 127.0.0.3=6b.
    const QStringList unchanged{QStringLiteral("127.0.0.2=5a"), QStringLiteral("127.0.0.3=6b")};
    const QStringList none;
    // The same ID means nothing moved, so there is no write and no signal.
    QTest::newRow("answered under its ID")
        << QStringLiteral("answered 127.0.0.2 5") << unchanged << none;
    // The recorded picture is known only under the old ID, so under a new ID the entry is dropped.
    QTest::newRow("answered under another ID")
        << QStringLiteral("answered 127.0.0.2 7") << QStringList{QStringLiteral("127.0.0.3=6b")}
        << QStringList{QStringLiteral("127.0.0.2")};
    QTest::newRow("answered where nothing is recorded")
        << QStringLiteral("answered 127.0.0.9 7") << unchanged << none;
    QTest::newRow("ID changed") << QStringLiteral("idChanged 127.0.0.2 12")
                                << QStringList{QStringLiteral("127.0.0.2=12a"),
                                               QStringLiteral("127.0.0.3=6b")}
                                << QStringList{QStringLiteral("127.0.0.2")};
    QTest::newRow("ID changed where nothing is recorded")
        << QStringLiteral("idChanged 127.0.0.9 12") << unchanged << none;
    QTest::newRow("address changed")
        << QStringLiteral("addressChanged 127.0.0.2 10.0.0.5")
        << QStringList{QStringLiteral("10.0.0.5=5a"), QStringLiteral("127.0.0.3=6b")}
        << QStringList{QStringLiteral("127.0.0.2"), QStringLiteral("10.0.0.5")};
    // The moved entry replaces the one already at the target address, and both addresses are
    // named.
    QTest::newRow("address changed onto another plate's")
        << QStringLiteral("addressChanged 127.0.0.2 127.0.0.3")
        << QStringList{QStringLiteral("127.0.0.3=5a")}
        << QStringList{QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.3")};
    // Even with nothing to move, the target's entry is dropped, since another plate now has that
    // address.
    QTest::newRow("unrecorded plate given a recorded one's address")
        << QStringLiteral("addressChanged 127.0.0.9 127.0.0.3")
        << QStringList{QStringLiteral("127.0.0.2=5a")}
        << QStringList{QStringLiteral("127.0.0.9"), QStringLiteral("127.0.0.3")};
    QTest::newRow("address kept") << QStringLiteral("addressChanged 127.0.0.2 127.0.0.2")
                                  << unchanged << none;
    QTest::newRow("reset") << QStringLiteral("forget 127.0.0.2 127.0.0.9")
                           << QStringList{QStringLiteral("127.0.0.3=6b")}
                           << QStringList{QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.9")};
    QTest::newRow("another picture delivered")
        << QStringLiteral("delivered 127.0.0.2 8 c")
        << QStringList{QStringLiteral("127.0.0.2=8c"), QStringLiteral("127.0.0.3=6b")}
        << QStringList{QStringLiteral("127.0.0.2")};
}

void TestPlateRecord::changesMoveOrDropRecords() {
    QFETCH(QString, change);
    QFETCH(QStringList, after);
    QFETCH(QStringList, named);
    TempWorkDir dir;
    const QStringList start{QStringLiteral("127.0.0.2=5a"), QStringLiteral("127.0.0.3=6b")};
    QVERIFY(writeFile(QStringLiteral("plates.json"), writePlateRecord(recordOf(start))));
    Watched watched(QStringLiteral("plates.json"));
    PlateRecord &record = watched.record;
    record.setWriteDelay(0);
    record.load();
    watched.spy.clear();

    const QStringList words = change.split(u' ');
    const QString &a = words.at(1);
    const QString &b = words.at(2);
    if (words[0] == u"answered")
        record.answered(a, b);
    else if (words[0] == u"idChanged")
        record.idChanged(a, b);
    else if (words[0] == u"addressChanged")
        record.addressChanged(a, b);
    else if (words[0] == u"forget")
        record.forget(words.mid(1));
    else
        record.delivered(b, a, QByteArray(32, words.at(3).at(0).toLatin1()), kWhen);

    QCOMPARE(platesOf(record.all()), after);
    // Written at once, as the record now is.
    QCOMPARE(platesOf(readPlateRecord(readFile(QStringLiteral("plates.json")))), after);
    if (named.isEmpty()) {
        QVERIFY(watched.spy.isEmpty());
    } else {
        QVERIFY(!watched.spy.isEmpty());
        // Only the first signal's address list is compared, in the order the rows give it.
        QCOMPARE(watched.spy.first().first().toStringList(), named);
    }
    // What a plate shows is known only under the ID it has there.
    for (const QString &text : std::as_const(after)) {
        const auto [address, shown] = plate(text);
        QVERIFY(record.shown(shown.id, address).has_value());
        // Appending '0' gives another ID, "5" becomes "50", and under that ID the same address
        // must show nothing.
        QVERIFY(!record.shown(shown.id + u'0', address).has_value());
    }
}

void TestPlateRecord::missingFileIsAnEmptyRecord() {
    TempWorkDir dir;
    // Loading and watching a file that does not exist must log no warning.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    PlateRecord record;
    record.setWriteDelay(0);
    record.load();
    record.watchFile();
    QVERIFY(record.all().isEmpty());
    QVERIFY(!record.shown(QStringLiteral("5"), QStringLiteral("127.0.0.2")));
    // Reading writes nothing.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // With no delay, this first delivery creates the file.
    record.delivered(QStringLiteral("5"), QStringLiteral("127.0.0.2"), QByteArray(32, 'a'), kWhen);
    QCOMPARE(readPlateRecord(readFile(QStringLiteral("plates.json"))),
             recordOf({QStringLiteral("127.0.0.2=5a")}));
}

void TestPlateRecord::unwritableFolderFailsAndKeepsTheChange() {
    TempWorkDir dir;
    // The record's folder is a file.
    QVERIFY(writeFile(QStringLiteral("folder"), "not a folder"));
    PlateRecord record(QStringLiteral("folder/plates.json"));
    record.setWriteDelay(60000);
    record.load();
    QVERIFY(record.all().isEmpty());
    record.delivered(QStringLiteral("5"), QStringLiteral("127.0.0.2"), QByteArray(32, 'a'), kWhen);
    // The failed write keeps the change in memory and leaves the blocking file's contents
    // untouched.
    QVERIFY(!record.flush());
    QCOMPARE(platesOf(record.all()), QStringList{QStringLiteral("127.0.0.2=5a")});
    QCOMPARE(readFile(QStringLiteral("folder")), QByteArray("not a folder"));

    // Once the folder can be written, the change that waited is written.
    QVERIFY(QFile::remove(QStringLiteral("folder")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // The same pending change is written once the folder exists, without being delivered again.
    QVERIFY(record.flush());
    QCOMPARE(platesOf(readPlateRecord(readFile(QStringLiteral("folder/plates.json")))),
             QStringList{QStringLiteral("127.0.0.2=5a")});
}

QTEST_GUILESS_MAIN(TestPlateRecord)
#include "test_platerecord.moc"
