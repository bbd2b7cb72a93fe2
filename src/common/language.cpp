/*
 * Holds one process-wide translator and the language last installed. Switching always removes the
 * translator first; only a successful load and install records a language other than "zh".
 */
#include "common/language.h"

#include <QCoreApplication>
#include <QTranslator>

namespace delvora {

namespace {

QString g_language = QStringLiteral("zh");

QTranslator &installed() {
    static QTranslator translator;
    return translator;
}

} // namespace

QString translationFile(const QString &language) {
    return QStringLiteral(":/i18n/delvora_%1.qm").arg(language);
}

bool installLanguage(const QString &language) {
    QCoreApplication::removeTranslator(&installed());
    // Reset before loading, so any failure below leaves "zh" reported.
    g_language = QStringLiteral("zh");
    if (language == u"zh")
        return true;
    if (!installed().load(translationFile(language)) ||
        !QCoreApplication::installTranslator(&installed()))
        return false;
    g_language = language;
    return true;
}

QString currentLanguage() {
    return g_language;
}

} // namespace delvora
