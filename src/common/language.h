#pragma once

#include <QString>

namespace delvora {

// The interface language: "zh" (the texts as written in the sources) or "en". Chinese needs no
// translator; English comes from the translation each program (the window, the command line)
// has compiled in as the resource translationFile("en").

// Installs the translator of `language` into the application, or removes it for "zh". Call
// before the first window is built or text is written: texts are taken when they are made.
// False when the translation could not be loaded (the texts then stay Chinese).
bool installLanguage(const QString &language);

// The language installed last.
QString currentLanguage();

// The resource path of a language's compiled translation.
QString translationFile(const QString &language);

} // namespace delvora
