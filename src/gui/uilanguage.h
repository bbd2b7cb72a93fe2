#pragma once

#include <QString>

#include "common/language.h"

class QWidget;

namespace delvora {

// 设置 → 语言: keeps the operator's choice in "Settings.ini"; the choice applies at the next
// start, which a message says in both the running and the chosen language.
void chooseLanguage(QWidget *owner, const QString &language);

} // namespace delvora
