// ScriptedPrompts: answers message boxes and file dialogs from a script and
// records everything that was asked, so that GUI tests never block.
#pragma once

#include "ui/common/prompts.h"

#include <QQueue>
#include <QStringList>

namespace karvio {

class ScriptedPrompts : public Prompts
{
public:
    struct Asked {
        QString kind; // "information", "error", "question", "unsaved", "choice", "open", "save"
        QString text; // the message, or the dialog's title
        FileDialogOptions options;
        QStringList choices = {}; // what choose() offered
    };

    QQueue<bool> answers;          // for question(); an empty queue answers No
    QQueue<UnsavedChoice> unsaved; // for unsavedChanges(); an empty queue cancels
    QQueue<int> choices;           // for choose(): the index picked; an empty queue cancels
    QQueue<QString> paths;         // for openPath()/savePath(); an empty queue cancels
    QList<Asked> asked;

    void information(QWidget *, const QString &text) override
    {
        asked.append({QStringLiteral("information"), text, {}});
    }
    void error(QWidget *, const QString &text) override
    {
        asked.append({QStringLiteral("error"), text, {}});
    }
    bool question(QWidget *, const QString &text) override
    {
        asked.append({QStringLiteral("question"), text, {}});
        return answers.isEmpty() ? false : answers.dequeue();
    }
    UnsavedChoice unsavedChanges(QWidget *, const QString &text) override
    {
        asked.append({QStringLiteral("unsaved"), text, {}});
        return unsaved.isEmpty() ? UnsavedChoice::Cancel : unsaved.dequeue();
    }
    int choose(QWidget *, const QString &text, const QStringList &offered) override
    {
        asked.append({QStringLiteral("choice"), text, {}, offered});
        return choices.isEmpty() ? -1 : choices.dequeue();
    }
    QString openPath(QWidget *, const FileDialogOptions &options) override
    {
        asked.append({QStringLiteral("open"), options.title, options});
        return paths.isEmpty() ? QString() : paths.dequeue();
    }
    QString savePath(QWidget *, const FileDialogOptions &options) override
    {
        asked.append({QStringLiteral("save"), options.title, options});
        return paths.isEmpty() ? QString() : paths.dequeue();
    }

    QStringList kinds() const
    {
        QStringList out;
        for (const Asked &a : asked)
            out.append(a.kind);
        return out;
    }
    void clear() { asked.clear(); }
};

} // namespace karvio
