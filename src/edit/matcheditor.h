// MatchEditor: the one way a match changes while it is open. Every window
// builds an edit and hands it here; the editor checks it against the match as
// it is now, applies it, sets Modified, keeps it in the history for undo and
// redo, and announces what changed. Undo and redo apply the inverse or the
// edit again through the same check, so a refused undo changes nothing and
// says why. A load, a restore or a new match starts the history afresh.
#pragma once

#include "edit/matchedit.h"

#include <QDateTime>
#include <QMetaType>
#include <QObject>

#include <functional>
#include <vector>

namespace karvio {

class Match;

// Remote: an edit another PC made on a shared match, brought in from the
// server; it is not this PC's to undo.
enum class EditCause { Typed, Undo, Redo, Remote };

// What one applied edit changed, for the windows and the pick lists.
struct EditNotice {
    EditScope scope;
    EditCause cause = EditCause::Typed;
    // The competitor's name before and after, for an edit of a competitor;
    // they differ for a rename, a creation (empty before) or a removal.
    QString nameBefore;
    QString nameAfter;
};

// One edit of the history, with the time it was first made; for another
// PC's edit, who made it there ("anna (Desk 2)").
struct HistoryEntry {
    QDateTime time;
    MatchEdit edit;
    QString by = {};
};

class MatchEditor : public QObject
{
    Q_OBJECT

public:
    // clock: the time each edit is kept with; the computer's clock when empty.
    explicit MatchEditor(Match &match, std::function<QDateTime()> clock = {},
                         QObject *parent = nullptr);
    ~MatchEditor() override;

    enum class Mode {
        // An official's change: Modified is set and the edit can be undone.
        Record,
        // Kept for undo like any change, but Modified is left as it is: a
        // count stored from a row whose entry did not go through, which has
        // never counted as an unsaved change.
        Unmarked,
        // The window makes a record show as it is (a pair of aggregate
        // choices both set, a shot count no button shows): nothing to undo,
        // no unsaved change.
        Correction,
    };

    Match &match() { return m_match; }
    const Match &match() const { return m_match; }

    // Checks the edit and applies it; false (with the reason in `refusal`)
    // when its "before" no longer holds, and nothing changes. An edit that
    // changes no value still marks the match Modified (the windows hand one in
    // exactly where a change was always marked) but is kept nowhere.
    // An edit that goes on typing into the box of the newest one ("1", then
    // "14") joins it, so that one undo takes the whole value back.
    bool apply(const MatchEdit &edit, Mode mode = Mode::Record, QString *refusal = nullptr);
    // The box typed in was left: the next edit starts an entry of its own.
    void seal() { m_open = false; }

    // Applies an edit another PC made (a shared match): checked like any
    // edit and announced with EditCause::Remote, but not kept for undo — it
    // is not this PC's to undo — and Modified is left as it is. It is listed
    // in others() with who made it (`by`) and when (`at`, now when invalid).
    bool applyRemote(const MatchEdit &edit, QString *refusal = nullptr, const QString &by = {},
                     const QDateTime &at = {});

    bool canUndo() const { return !m_done.empty(); }
    bool canRedo() const { return !m_undone.empty(); }
    // Takes the newest edit back; false and why when the match no longer fits.
    bool undo(QString *refusal = nullptr);
    bool redo(QString *refusal = nullptr);
    // Takes back history()[index] and every edit after it, newest first; stops
    // at the first refusal.
    bool undoTo(std::size_t index, QString *refusal = nullptr);

    // The edits that can be undone, oldest first, and those that can be redone,
    // the next redo last.
    const std::vector<HistoryEntry> &history() const { return m_done; }
    const std::vector<HistoryEntry> &redoable() const { return m_undone; }
    // The edits other PCs made that were brought in, oldest first.
    const std::vector<HistoryEntry> &others() const { return m_others; }
    // A whole match came in: nothing before it can be undone.
    void clearHistory();
    // The history a restored recovery copy brings along.
    void setHistory(std::vector<HistoryEntry> done, std::vector<HistoryEntry> undone);

Q_SIGNALS:
    // After each applied edit, undo and redo.
    void edited(const karvio::EditNotice &notice);
    // The edit itself, for each edit this PC made (typed, whatever the mode,
    // undone or redone): what a shared match sends to the server. Not for
    // remote edits, nor for one that changes no stored value.
    void applied(const karvio::MatchEdit &edit, karvio::EditCause cause);
    // The history or what can be undone or redone changed: by one edit kept,
    // joined into the newest, undone or redone at the newest end.
    void historyChanged();
    // The history was cleared or replaced as a whole.
    void historyReset();
    // Another PC's edit joined others().
    void othersChanged();

private:
    // Applies an edit that passed its check and announces it.
    void applyChecked(const MatchEdit &edit, EditCause cause, bool markModified);
    bool step(std::vector<HistoryEntry> &from, std::vector<HistoryEntry> &to, EditCause cause,
              QString *refusal);

    Match &m_match;
    std::function<QDateTime()> m_clock;
    std::vector<HistoryEntry> m_done;
    std::vector<HistoryEntry> m_undone;
    std::vector<HistoryEntry> m_others;
    // Whether the newest edit may still take in the next one.
    bool m_open = false;
};

} // namespace karvio

Q_DECLARE_METATYPE(karvio::EditNotice)
