#include "namelist/idwarnings.h"

#include "namelist/idmap.h"
#include "namelist/namelisttexts.h"
#include "namelist/plateid.h"

namespace delvora {

namespace {

// Whether the ID is a number a plate can have (0..9999).
bool isPlateId(const QString &id) {
    // Plain digits, as nearly every ID is written, need no QString::toInt.
    if (plainIdNumber(id) >= 0)
        return true;
    bool ok = false;
    const int value = id.toInt(&ok);
    return ok && value >= 0 && value <= kMaxPlateId;
}

// The first two entries that hold an ID text.
struct Holders {
    int first = -1;
    int second = -1;
    void add(int position) {
        if (first < 0)
            first = position;
        else if (second < 0)
            second = position;
    }
};

} // namespace

QStringList idWarnings(const QList<NameRecord> &entries) {
    const auto count = entries.size();
    QStringList out(count);
    // The first two holders of each ID a plate can have; no other ID is held here.
    IdMap<Holders> holders;
    for (qsizetype i = 0; i < count; ++i) {
        if (isPlateId(entries[i].id))
            holders[entries[i].id].add(int(i));
    }
    // Each message is made once and shared.
    QString empty, outOfRange;
    for (qsizetype i = 0; i < count; ++i) {
        const QString &id = entries[i].id;
        const Holders *h = holders.find(id);
        if (entries[i].absent) {
            // An absent entry holds no ID on purpose.
        } else if (id.isEmpty()) {
            if (empty.isNull())
                empty = texts::idEmpty();
            out[i] = empty;
        } else if (!h) {
            if (outOfRange.isNull())
                outOfRange = texts::idOutOfRange();
            out[i] = outOfRange;
        } else if (h->second >= 0) {
            out[i] = texts::idDuplicate((h->first == i ? h->second : h->first) + 1);
        }
    }
    return out;
}

} // namespace delvora
