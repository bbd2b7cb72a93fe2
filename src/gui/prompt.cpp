/*
 * The real dialogs behind Prompt: message boxes for messages and questions, file dialogs built
 * from a Windows-style filter string, and the font and colour pickers. Each method runs its dialog
 * modally with exec() and turns the outcome into the plain value Prompt declares. An empty string
 * or an empty optional stands for cancel. qtNameFilters converts the filter for both file dialogs.
 */
#include "gui/prompt.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

#include "gui/fontpickdialog.h"

namespace delvora {

void DialogPrompt::message(QWidget *parent, const QString &text, Icon icon) {
    QMessageBox box(parent);
    box.setWindowTitle(QCoreApplication::applicationName());
    box.setText(text);
    // Icon::None, and any value other than Warning or Stop, shows no icon.
    box.setIcon(icon == Icon::Warning ? QMessageBox::Warning
                : icon == Icon::Stop  ? QMessageBox::Critical
                                      : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

bool DialogPrompt::question(QWidget *parent, const QString &text) {
    QMessageBox box(parent);
    box.setWindowTitle(QCoreApplication::translate("Prompt", "提示"));
    box.setText(text);
    box.setIcon(QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

Prompt::Answer DialogPrompt::askYesNoCancel(QWidget *parent, const QString &text) {
    QMessageBox box(parent);
    box.setWindowTitle(QCoreApplication::translate("Prompt", "提示"));
    box.setText(text);
    box.setIcon(QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // The three buttons are relabelled with the translated 是/否/取消 instead of the platform's own
    // texts.
    box.button(QMessageBox::Yes)->setText(QCoreApplication::translate("Prompt", "是"));
    box.button(QMessageBox::No)->setText(QCoreApplication::translate("Prompt", "否"));
    box.button(QMessageBox::Cancel)->setText(QCoreApplication::translate("Prompt", "取消"));
    box.setDefaultButton(QMessageBox::Yes);
    // Esc and the window's close button give Cancel, which lands in the default case below.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

// Walks the text/pattern pairs. For example, "Text (*.a)|*.a;*.b|Other|*.c||" splits into six
// parts. Pair 0 already has '(' and is kept as "Text (*.a)", with its pattern part ignored. Pair 2
// becomes "Other (*.c)". The empty text at index 4 stops the walk.
QStringList qtNameFilters(const QString &windowsFilter) {
    const QStringList parts = windowsFilter.split(u'|');
    QStringList filters;
    // The condition i + 1 < size leaves out a trailing text that has no pattern part, and an empty
    // text (the "||" ending) ends the loop early.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        QString text = parts[i];
        // Qt reads the patterns from the last parentheses of the entry.
        filters << (text.contains(u'(') ? text.replace(u';', u' ')
                                        : text + QStringLiteral(" (") + patterns + u')');
    }
    return filters;
}

QString DialogPrompt::openFileName(QWidget *parent, const QString &filter) {
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(qtNameFilters(filter));
    // Cancel, or an accept with no selected file, gives the empty string that Prompt treats as
    // cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString DialogPrompt::saveFileName(QWidget *parent, const QString &filter, const QString &suggested,
                                   int *filterIndex) {
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList filters = qtNameFilters(filter);
    dialog.setNameFilters(filters);
    // A null, negative or out-of-range index selects nothing, and the dialog opens on its default
    // filter.
    if (filterIndex && *filterIndex >= 0 && *filterIndex < filters.size())
        dialog.selectNameFilter(filters[*filterIndex]);
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // indexOf gives -1 if the chosen filter text is not in the list; std::max turns that into 0,
    // the first file type.
    if (filterIndex)
        *filterIndex = std::max(0, int(filters.indexOf(dialog.selectedNameFilter())));
    return dialog.selectedFiles().constFirst();
}

int DialogPrompt::runDialog(QDialog *dialog) {
    return dialog->exec();
}

std::optional<FontPick> DialogPrompt::chooseFont(QWidget *parent, const FontPick &initial) {
    FontPickDialog dialog(initial, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.pick();
}

std::optional<QColor> DialogPrompt::chooseColor(QWidget *parent, const QColor &initial) {
    const QColor c = QColorDialog::getColor(initial, parent);
    // QColorDialog::getColor returns an invalid colour when the operator cancels.
    if (!c.isValid())
        return std::nullopt;
    return c;
}

} // namespace delvora
