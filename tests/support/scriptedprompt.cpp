/*
 * Implements the scripted prompt. Each call records what was asked, in `shown` or a `last...`
 * field, and answers by dequeuing its own queue. When that queue is empty, the call falls back to
 * refusing or cancelling. Messages, questions and file dialogs run takeFocus first; the font and
 * colour choosers do not.
 */
#include "support/scriptedprompt.h"

#include <QApplication>
#include <QDialog>

namespace delvora::test {

// Does nothing unless takesFocus is set; otherwise it clears the focus widget, leaving the window
// without one as a closed box would.
void ScriptedPrompt::takeFocus() const {
    if (!takesFocus)
        return;
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
}

void ScriptedPrompt::message(QWidget *, const QString &text, Icon icon) {
    takeFocus();
    shown.append({text, icon, false});
}

bool ScriptedPrompt::question(QWidget *, const QString &text) {
    takeFocus();
    shown.append({text, Icon::None, true});
    return answers.isEmpty() ? false : answers.dequeue();
}

QString ScriptedPrompt::openFileName(QWidget *, const QString &filter) {
    takeFocus();
    lastFilter = filter;
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

std::optional<FontPick> ScriptedPrompt::chooseFont(QWidget *, const FontPick &initial) {
    lastFontOffered = initial;
    // An empty queue means the font dialog was cancelled; a queued nullopt also cancels.
    return fonts.isEmpty() ? std::nullopt : fonts.dequeue();
}

std::optional<QColor> ScriptedPrompt::chooseColor(QWidget *, const QColor &) {
    return colors.isEmpty() ? std::nullopt : colors.dequeue();
}

Prompt::Answer ScriptedPrompt::askYesNoCancel(QWidget *, const QString &text) {
    takeFocus();
    shown.append({text, Icon::None, true});
    // With no scripted answer the three-way question returns No, not Cancel.
    return threeWay.isEmpty() ? Answer::No : threeWay.dequeue();
}

QString ScriptedPrompt::saveFileName(QWidget *, const QString &filter, const QString &suggested,
                                     int *filterIndex) {
    takeFocus();
    lastFilter = filter;
    lastSuggested = suggested;
    if (saveNames.isEmpty())
        return {};
    // The filter index is written only when the caller passed a pointer; the name is returned
    // either way.
    const auto [name, index] = saveNames.dequeue();
    if (filterIndex)
        *filterIndex = index;
    return name;
}

int ScriptedPrompt::runDialog(QDialog *dialog) {
    dialogs << dialog->objectName();
    // The result is preset to Rejected, so a dialog with no action, or whose action presses
    // nothing, counts as cancelled.
    dialog->setResult(QDialog::Rejected);
    if (!dialogActions.isEmpty())
        dialogActions.dequeue()(dialog);
    return dialog->result();
}

QStringList ScriptedPrompt::texts() const {
    QStringList out;
    for (const Shown &s : shown)
        out << s.text;
    return out;
}

} // namespace delvora::test
