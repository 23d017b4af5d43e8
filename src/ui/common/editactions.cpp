// The undo and redo actions of a window and the keys that reach them.
#include "ui/common/editactions.h"

#include "edit/matcheditor.h"
#include "ui/common/prompts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace karvio {

namespace {

// One static list, built on the first call, so every call returns the same object.
const QList<QKeySequence> &undoKeys()
{
    static const QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::Key_Z)};
    return keys;
}

const QList<QKeySequence> &redoKeys()
{
    static const QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
    return keys;
}

// The whole key combination counts, modifiers included, so Ctrl+Shift+Z matches only the redo keys
// and never undo's Ctrl+Z.
bool matches(const QKeyEvent *event, const QList<QKeySequence> &keys)
{
    const QKeySequence pressed(event->keyCombination());
    return std::any_of(keys.begin(), keys.end(),
                       [&pressed](const QKeySequence &k) { return k == pressed; });
}

} // namespace

// The actions and this object all have the window as parent, so they live exactly as long as the
// window.
EditActions::EditActions(MatchEditor &editor, Prompts &prompts, QWidget *window)
    : QObject(window), m_editor(editor), m_prompts(prompts), m_window(window)
{
    m_undo = new QAction(tr("Undo"), window);
    m_undo->setObjectName(QStringLiteral("Undo1"));
    m_undo->setShortcuts(undoKeys());
    // With WindowShortcut, each window's own actions fire only while that window is active, so
    // several windows with EditActions do not share keys.
    m_undo->setShortcutContext(Qt::WindowShortcut);
    m_redo = new QAction(tr("Redo"), window);
    m_redo->setObjectName(QStringLiteral("Redo1"));
    m_redo->setShortcuts(redoKeys());
    m_redo->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only for an action the window holds.
    window->addAction(m_undo);
    window->addAction(m_redo);
    connect(m_undo, &QAction::triggered, this, &EditActions::undo);
    connect(m_redo, &QAction::triggered, this, &EditActions::redo);
    // Either history signal re-reads canUndo and canRedo; the call below sets the starting state
    // before any signal comes.
    connect(&m_editor, &MatchEditor::historyChanged, this, &EditActions::updateEnabled);
    connect(&m_editor, &MatchEditor::historyReset, this, &EditActions::updateEnabled);
    updateEnabled();
    // The filter goes on the whole application so that the ShortcutOverride of any widget in the
    // window reaches eventFilter.
    QCoreApplication::instance()->installEventFilter(this);
}

// The application may already be gone when the window is destroyed, so its instance is checked
// before the filter is taken off.
EditActions::~EditActions()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool EditActions::eventFilter(QObject *watched, QEvent *event)
{
    // A line edit claims the undo keys for its own text before any shortcut
    // is looked up; in this window they are the match's.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == m_window) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (matches(key, undoKeys()) || matches(key, redoKeys())) {
            // Ignoring the override and swallowing it leaves the line edit without its claim, so
            // Qt goes on to look up the shortcut and the window's action fires.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void EditActions::updateEnabled()
{
    m_undo->setEnabled(m_editor.canUndo());
    m_redo->setEnabled(m_editor.canRedo());
}

void EditActions::undo()
{
    QString refusal;
    // On success only, stepped is emitted; a refusal with an empty reason shows nothing, and one
    // with a reason is shown in a prompt.
    if (m_editor.undo(&refusal)) {
        Q_EMIT stepped();
        return;
    }
    if (!refusal.isEmpty())
        m_prompts.information(m_window, tr("Cannot undo: %1").arg(refusal));
}

// Works like undo, with the editor's redo and its own refusal text.
void EditActions::redo()
{
    QString refusal;
    if (m_editor.redo(&refusal)) {
        Q_EMIT stepped();
        return;
    }
    if (!refusal.isEmpty())
        m_prompts.information(m_window, tr("Cannot redo: %1").arg(refusal));
}

} // namespace karvio
