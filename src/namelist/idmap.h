#pragma once

#include <QHash>
#include <QString>
#include <vector>

#include "namelist/plateid.h"

namespace delvora {

// The number of an ID of one to four plain digits (0 to 9999), else -1.
inline int plainIdNumber(const QString &id) {
    if (id.isEmpty() || id.size() > 4)
        return -1;
    int number = 0;
    for (const QChar c : id) {
        if (c < u'0' || c > u'9')
            return -1;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

// A map from plate ID texts to values, made for the IDs of a name list. Plate IDs are nearly
// always numbers up to 9999 written as plain digits; those are kept in a table by their number,
// which hashes no text: with seeded string hashing a QHash of 10,000 ID texts takes milliseconds,
// and such maps are made again after every edit of a long list. An ID is still a text: other
// texts, and a number written otherwise than it was first ("05" beside "5"), go to a hash.
template <typename T> class IdMap {
    static constexpr int kNumbers = kMaxPlateId + 1;

public:
    // The value of `id`, inserted as T() when it has none.
    T &operator[](const QString &id) {
        const int number = plainIdNumber(id);
        if (number < 0)
            return m_other[id];
        if (m_slotOfNumber.empty())
            m_slotOfNumber.assign(kNumbers, -1);
        qint32 &slot = m_slotOfNumber[size_t(number)];
        if (slot < 0) {
            slot = qint32(m_slots.size());
            m_slots.push_back({id, T()});
        }
        Slot &s = m_slots[size_t(slot)];
        return s.id == id ? s.value : m_other[id];
    }
    // Keeps `value` for `id` unless it has one already: the first entry with an ID wins.
    void insertFirst(const QString &id, const T &value) {
        if (!contains(id))
            (*this)[id] = value;
    }
    // The value of `id`, or null.
    const T *find(const QString &id) const {
        const int number = plainIdNumber(id);
        if (number >= 0 && !m_slotOfNumber.empty()) {
            const qint32 slot = m_slotOfNumber[size_t(number)];
            if (slot < 0)
                return nullptr;
            const Slot &s = m_slots[size_t(slot)];
            if (s.id == id)
                return &s.value;
        } else if (number >= 0) {
            return nullptr;
        }
        const auto it = m_other.constFind(id);
        return it == m_other.cend() ? nullptr : &*it;
    }
    bool contains(const QString &id) const { return find(id) != nullptr; }
    T value(const QString &id, const T &fallback = T()) const {
        const T *v = find(id);
        return v ? *v : fallback;
    }
    void clear() {
        m_slotOfNumber.clear();
        m_slots.clear();
        m_other.clear();
    }

private:
    struct Slot {
        QString id; // the text the number was first written as
        T value;
    };
    std::vector<qint32> m_slotOfNumber; // by number: into m_slots, or -1; empty while unused
    std::vector<Slot> m_slots;
    QHash<QString, T> m_other;
};

} // namespace delvora
