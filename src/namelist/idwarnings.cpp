#include "namelist/idwarnings.h"

#include <QHash>
#include <vector>

#include "namelist/namelisttexts.h"

namespace delvora {

namespace {

constexpr int kIdCount = 10000;

// The ID's number when it is one a plate can have (0..9999), else -1.
int idValue(const QString &id) {
    // Plain digits, as nearly every ID is written, are read here: QString::toInt costs more than
    // the rest of the check together on a long list.
    if (id.size() <= 4) {
        int value = 0;
        bool digits = !id.isEmpty();
        for (QChar c : id) {
            digits = digits && c >= u'0' && c <= u'9';
            value = value * 10 + (c.unicode() - u'0');
        }
        if (digits)
            return value;
    }
    bool ok = false;
    const int value = id.toInt(&ok);
    return ok && value >= 0 && value < kIdCount ? value : -1;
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
    // Holders are found by the ID's number, which needs no hashing of strings (a hash of
    // 10,000 IDs cost milliseconds on every edit of a long list). An ID is still a text: the
    // few written otherwise for a number already taken ("05" beside "5") are kept apart.
    std::vector<Holders> byValue(kIdCount);
    QHash<QString, Holders> otherSpellings;
    std::vector<int> values(size_t(count), -1);
    for (qsizetype i = 0; i < count; ++i) {
        const QString &id = entries[i].id;
        const int value = id.isEmpty() ? -1 : idValue(id);
        values[size_t(i)] = value;
        if (value < 0)
            continue;
        Holders &holders = byValue[size_t(value)];
        if (holders.first < 0 || entries[holders.first].id == id)
            holders.add(int(i));
        else
            otherSpellings[id].add(int(i));
    }
    // Each message is made once and shared.
    QString empty, outOfRange;
    for (qsizetype i = 0; i < count; ++i) {
        const QString &id = entries[i].id;
        const int value = values[size_t(i)];
        if (id.isEmpty()) {
            if (empty.isNull())
                empty = texts::idEmpty();
            out[i] = empty;
        } else if (value < 0) {
            if (outOfRange.isNull())
                outOfRange = texts::idOutOfRange();
            out[i] = outOfRange;
        } else {
            const Holders &byNumber = byValue[size_t(value)];
            const Holders holders =
                entries[byNumber.first].id == id ? byNumber : otherSpellings.value(id);
            if (holders.second >= 0)
                out[i] =
                    texts::idDuplicate((holders.first == i ? holders.second : holders.first) + 1);
        }
    }
    return out;
}

} // namespace delvora
