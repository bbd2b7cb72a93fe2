#pragma once

#include <QString>

// The workbooks the build made from the scripts in tests/sheets/fixtures/.
inline QString sheetFixture(const QString &name) {
    return QStringLiteral(DELVORA_FIXTURES "/") + name;
}
