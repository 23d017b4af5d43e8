// Prompts: every message box and file dialog of the program goes through this
// interface, so that tests can answer from a script and never block on a
// modal box.
#pragma once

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
public:
    void information(QWidget *parent, const QString &text) override;
    void error(QWidget *parent, const QString &text) override;
    bool question(QWidget *parent, const QString &text) override;
    int choose(QWidget *parent, const QString &text, const QStringList &choices) override;
    QString openPath(QWidget *parent, const FileDialogOptions &options) override;
    QString savePath(QWidget *parent, const FileDialogOptions &options) override;
};

} // namespace karvio
