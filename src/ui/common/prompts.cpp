/*
 * Implements Prompts with real modal Qt boxes and file dialogs. Each method builds its box on the
 * stack, titles it with the application's display name, sets translated button texts and blocks in
 * exec(). It then turns the click into the interface's plain result: a bool, an UnsavedChoice, a
 * choice index, or a path that is empty on cancel. Opening and saving share one dialog helper,
 * which differs only in accept mode and file mode.
 */
#include "ui/common/prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace karvio {

namespace {

QString title()
{
    return QApplication::applicationDisplayName();
}

QString runFileDialog(QWidget *parent, const FileDialogOptions &options,
                      QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, options.title);
    dialog.setAcceptMode(mode);
    // Open accepts only an existing file. Save accepts a new name, and the default suffix is added
    // when that name has none.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setNameFilter(options.filter);
    dialog.setDefaultSuffix(options.defaultSuffix);
    if (!options.proposedFile.isEmpty())
        dialog.selectFile(options.proposedFile);
    // A cancel, or an accept with nothing selected, gives the empty path that the interface reads
    // as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

// The boxes name their buttons themselves, so that the buttons speak the
// program's language whether or not Qt has a translation of its own.
void QtPrompts::information(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Information, title(), text, QMessageBox::Ok, parent);
    box.button(QMessageBox::Ok)->setText(tr("OK"));
    box.exec();
}

void QtPrompts::error(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, title(), text, QMessageBox::Ok, parent);
    box.button(QMessageBox::Ok)->setText(tr("OK"));
    box.exec();
}

bool QtPrompts::question(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title(), text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.button(QMessageBox::Yes)->setText(tr("Yes"));
    box.button(QMessageBox::No)->setText(tr("No"));
    // No is the default, so Enter alone never confirms.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

UnsavedChoice QtPrompts::unsavedChanges(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, title(), text, QMessageBox::NoButton, parent);
    QPushButton *save = box.addButton(tr("Save"), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(tr("Discard changes"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return UnsavedChoice::Save;
    if (box.clickedButton() == discard)
        return UnsavedChoice::Discard;
    // Escape clicks Cancel. Any close that is neither Save nor Discard also counts as Cancel.
    return UnsavedChoice::Cancel;
}

int QtPrompts::choose(QWidget *parent, const QString &text, const QStringList &choices)
{
    QMessageBox box(QMessageBox::Question, title(), text, QMessageBox::Cancel, parent);
    box.button(QMessageBox::Cancel)->setText(tr("Cancel"));
    QList<QAbstractButton *> buttons;
    for (const QString &choice : choices)
        buttons.append(box.addButton(choice, QMessageBox::AcceptRole));
    box.exec();
    // Cancel is not in `buttons`, so clicking it gives -1. With choices A and B, a click on B
    // gives 1.
    return static_cast<int>(buttons.indexOf(box.clickedButton()));
}

QString QtPrompts::openPath(QWidget *parent, const FileDialogOptions &options)
{
    return runFileDialog(parent, options, QFileDialog::AcceptOpen);
}

QString QtPrompts::savePath(QWidget *parent, const FileDialogOptions &options)
{
    return runFileDialog(parent, options, QFileDialog::AcceptSave);
}

} // namespace karvio
