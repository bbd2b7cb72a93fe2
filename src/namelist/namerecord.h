#pragma once

#include <QList>
#include <QString>

#include "layout/platetexts.h"

namespace delvora {

// One entry of the name list: a row of the name workbook.
struct NameRecord {
    int seq = 0;          // 1 for the first data row
    QString id;           // plate ID text ("%d" form)
    QString organisation; // layout row 0
    QString name;         // layout row 1
    QString title;        // layout row 2
    // 缺席: the person does not come. The entry keeps its place in the ranking but holds no
    // seat: `id` is empty and the ID it had is kept in `keptId`, to be given back.
    bool absent = false;
    QString keptId = {};

    // What the entry's plate picture shows.
    PlateTexts texts() const { return {organisation, name, title}; }

    bool operator==(const NameRecord &) const = default;
};

// The entries that are present (not 缺席), in order: those with a plate to take a picture.
inline QList<NameRecord> presentEntries(const QList<NameRecord> &entries) {
    QList<NameRecord> out;
    out.reserve(entries.size());
    for (const NameRecord &entry : entries)
        if (!entry.absent)
            out << entry;
    return out;
}

} // namespace delvora

Q_DECLARE_TYPEINFO(delvora::NameRecord, Q_RELOCATABLE_TYPE);
