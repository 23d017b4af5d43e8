// EditActions: Undo (Ctrl+Z) and Redo (Ctrl+Y, Ctrl+Shift+Z) of the match's
// edits for one window, enabled as the history allows. The keys reach them
// from a line edit too, whose own undo of its text would otherwise take them:
// in this program a box's text is the stored value, and the match's history
// is what an official means to take back. A refused undo says why.
#pragma once

#include <QObject>

class QAction;
class QWidget;

namespace karvio {

class MatchEditor;
class Prompts;

class EditActions : public QObject
{
    Q_OBJECT

public:
    // The actions work while `window` (or a widget in it) has the keyboard.
    EditActions(MatchEditor &editor, Prompts &prompts, QWidget *window);
    ~EditActions() override;

    QAction *undoAction() const { return m_undo; }
    QAction *redoAction() const { return m_redo; }

Q_SIGNALS:
    // An undo or redo went through from this window.
    void stepped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void undo();
    void redo();
    void updateEnabled();

    MatchEditor &m_editor;
    Prompts &m_prompts;
    QWidget *m_window;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
};

} // namespace karvio
