#include "gui/uilanguage.h"

#include <QCoreApplication>
#include <QTranslator>

#include "gui/prompt.h"
#include "layout/layoutfiles.h"

namespace delvora {

namespace {

const char kContext[] = "UiLanguage";
const char *const kNextStart = QT_TRANSLATE_NOOP("UiLanguage", "界面语言将在下次启动时切换。");

// A text in `language`, whatever language is installed.
QString textIn(const QString &language, const char *source) {
    QTranslator translator;
    if (language != u"zh" && translator.load(translationFile(language))) {
        const QString text = translator.translate(kContext, source);
        if (!text.isEmpty())
            return text;
    }
    return QString::fromUtf8(source);
}

} // namespace

void chooseLanguage(QWidget *owner, const QString &language) {
    if (language == readLanguage())
        return;
    writeLanguage(language);
    // Back to the running language: nothing will change at the next start.
    const QString running = currentLanguage();
    if (language == running)
        return;
    Prompt::plain(owner, textIn(running, kNextStart) + u'\n' + textIn(language, kNextStart));
}

} // namespace delvora
