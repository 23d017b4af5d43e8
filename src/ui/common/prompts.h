// Prompts: every message box and file dialog of the program goes through this
// interface, so that tests can answer from a script and never block on a
// modal box.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QWidget;

namespace karvio {

struct FileDialogOptions {
    QString title;
    QString filter;            // Qt filter string: "Name (*.ext);;Other (*.*)"
    QString defaultSuffix;     // added when the typed name has none
    QString proposedFile = {}; // the file the dialog starts on; empty for none
};

// What becomes of changes not yet saved, before something would lose them.
enum class UnsavedChoice {
    Save,    // save the match, then go on
    Discard, // go on, and the changes are lost
    Cancel,  // do not go on
};

class Prompts
{
public:
    virtual ~Prompts() = default;

    // An information box with an OK button.
    virtual void information(QWidget *parent, const QString &text) = 0;
    // An error box with an OK button.
    virtual void error(QWidget *parent, const QString &text) = 0;
    // A confirmation box with Yes and No; true for Yes.
    virtual bool question(QWidget *parent, const QString &text) = 0;
    // The unsaved-work question: buttons that say what they do (Save,
    // Discard changes, Cancel), whatever the text asks.
    virtual UnsavedChoice unsavedChanges(QWidget *parent, const QString &text) = 0;
    // A box with one button per choice and Cancel; the index of the choice,
    // -1 for Cancel.
    virtual int choose(QWidget *parent, const QString &text, const QStringList &choices) = 0;
    // File dialogs; an empty path means the user cancelled.
    virtual QString openPath(QWidget *parent, const FileDialogOptions &options) = 0;
    virtual QString savePath(QWidget *parent, const FileDialogOptions &options) = 0;
};

// The real dialogs.
class QtPrompts : public Prompts
{
    Q_DECLARE_TR_FUNCTIONS(karvio::QtPrompts)

public:
    void information(QWidget *parent, const QString &text) override;
    void error(QWidget *parent, const QString &text) override;
    bool question(QWidget *parent, const QString &text) override;
    UnsavedChoice unsavedChanges(QWidget *parent, const QString &text) override;
    int choose(QWidget *parent, const QString &text, const QStringList &choices) override;
    QString openPath(QWidget *parent, const FileDialogOptions &options) override;
    QString savePath(QWidget *parent, const FileDialogOptions &options) override;
};

} // namespace karvio
