// Arbitrary bytes as "plates.json", the record of what each plate shows. Reading never fails:
// it keeps only entries that name a plate's address, an ID as plates answer with it, a whole
// picture key and a time; and whatever it keeps, the writer writes a file that reads back as
// the same record, in the same bytes when written again.
#include "fuzzsupport.h"

#include <QHostAddress>

#include "net/platerecord.h"

using namespace delvora;
using delvora::fuzz::bytesOf;
using delvora::fuzz::escaped;

namespace {

bool plateIdText(const QString &id) {
    bool ok = false;
    const int value = id.toInt(&ok);
    return ok && value >= 0 && value <= 9999 && QString::number(value) == id;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray input = bytesOf(data, size);
    const ShownPictures record = readPlateRecord(input);
    for (auto it = record.cbegin(); it != record.cend(); ++it) {
        FUZZ_CHECK(QHostAddress(it.key()).protocol() == QAbstractSocket::IPv4Protocol &&
                       QHostAddress(it.key()).toString() == it.key(),
                   it.key());
        FUZZ_CHECK(plateIdText(it->id), it->id);
        FUZZ_CHECK(it->key.size() == 32, escaped(input));
        FUZZ_CHECK(it->delivered.isValid() && it->delivered.timeSpec() == Qt::UTC, escaped(input));
    }
    const QByteArray written = writePlateRecord(record);
    const ShownPictures back = readPlateRecord(written);
    FUZZ_CHECK(back == record, QString::fromUtf8(written));
    FUZZ_CHECK(writePlateRecord(back) == written, QString::fromUtf8(written));
    return 0;
}
