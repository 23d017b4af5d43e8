// The edit layer's one class: check, apply, mark, keep, announce.
#include "edit/matcheditor.h"

#include "model/match.h"

namespace karvio {

namespace {

// The name held in the scope's slot, or empty for a team, the match information, or a slot outside
// 1..MaxCompetitors.
QString competitorName(const Match &match, const EditScope &scope)
{
    const bool competitor =
        scope.kind == EditScope::Kind::Scores || scope.kind == EditScope::Kind::Registration ||
        scope.kind == EditScope::Kind::Competitor || scope.kind == EditScope::Kind::CardCheck;
    if (!competitor || scope.slot < 1 || scope.slot > Match::MaxCompetitors)
        return {};
    return match.Kilpailijat[scope.slot].Nimi.text();
}

} // namespace

MatchEditor::MatchEditor(Match &match, std::function<QDateTime()> clock, QObject *parent)
    : QObject(parent), m_match(match), m_clock(std::move(clock))
{
    // An empty std::function would throw when called, so the computer's clock stands in for it.
    if (!m_clock)
        m_clock = [] { return QDateTime::currentDateTime(); };
}

MatchEditor::~MatchEditor() = default;

bool MatchEditor::apply(const MatchEdit &edit, Mode mode, QString *refusal)
{
    if (QString why = checkEdit(m_match, edit); !why.isEmpty()) {
        if (refusal)
            *refusal = why;
        return false;
    }
    // Correction edits and edits that change nothing are never kept. They are still applied below,
    // and in Record mode they still mark the match.
    const bool kept = mode != Mode::Correction && changesSomething(edit);
    if (kept) {
        std::optional<MatchEdit> merged;
        // Joining happens only while m_open holds. seal(), undo, redo, clearHistory and setHistory
        // clear it. A joined entry keeps the time of the earlier one.
        if (m_open && !m_done.empty())
            merged = mergeEdits(m_done.back().edit, edit);
        if (!merged)
            m_done.push_back({m_clock(), edit});
        else if (changesSomething(*merged))
            m_done.back().edit = std::move(*merged);
        else
            m_done.pop_back(); // typed and taken back: nothing to undo
        // After a new kept edit, what was undone can no longer be redone.
        m_undone.clear();
        m_open = true;
    }
    // Only Record mode marks the match. Unmarked and Correction leave Modified as it was.
    applyChecked(edit, EditCause::Typed, mode == Mode::Record);
    if (kept)
        Q_EMIT historyChanged();
    return true;
}

bool MatchEditor::applyRemote(const MatchEdit &edit, QString *refusal, const QString &by,
                              const QDateTime &at)
{
    if (QString why = checkEdit(m_match, edit); !why.isEmpty()) {
        if (refusal)
            *refusal = why;
        return false;
    }
    applyChecked(edit, EditCause::Remote, false);
    if (changesSomething(edit)) {
        // The edit keeps the sending PC's time in local time, or this PC's clock when none came.
        m_others.push_back({at.isValid() ? at.toLocalTime() : m_clock(), edit, by});
        Q_EMIT othersChanged();
    }
    return true;
}

void MatchEditor::applyChecked(const MatchEdit &edit, EditCause cause, bool markModified)
{
    // The names are read on both sides of applyEdit, so a rename, creation or removal reports the
    // old and the new.
    EditNotice notice{scopeOf(edit), cause, {}, {}};
    notice.nameBefore = competitorName(m_match, notice.scope);
    applyEdit(m_match, edit);
    notice.nameAfter = competitorName(m_match, notice.scope);
    if (markModified)
        m_match.markChanged();
    // edited goes out for every edit. applied skips remote edits and edits that change nothing.
    if (cause != EditCause::Remote && changesSomething(edit))
        Q_EMIT applied(edit, cause);
    Q_EMIT edited(notice);
}

bool MatchEditor::step(std::vector<HistoryEntry> &from, std::vector<HistoryEntry> &to,
                       EditCause cause, QString *refusal)
{
    if (from.empty())
        return false;
    const HistoryEntry &entry = from.back();
    // The edit is copied before the entry moves, because entry refers into from. Undo applies the
    // inverse and redo the entry itself. A refusal leaves both lists and the match as they were.
    const MatchEdit edit = cause == EditCause::Undo ? inverse(entry.edit) : entry.edit;
    if (QString why = checkEdit(m_match, edit); !why.isEmpty()) {
        if (refusal)
            *refusal = why;
        return false;
    }
    to.push_back(std::move(from.back()));
    from.pop_back();
    m_open = false;
    // Undo and redo always mark the match, whatever the mode of the original edit.
    applyChecked(edit, cause, true);
    Q_EMIT historyChanged();
    return true;
}

bool MatchEditor::undo(QString *refusal)
{
    return step(m_done, m_undone, EditCause::Undo, refusal);
}

bool MatchEditor::redo(QString *refusal)
{
    return step(m_undone, m_done, EditCause::Redo, refusal);
}

// With five entries, undoTo(2) undoes entries 4, 3 and 2. A refusal returns false and keeps the
// undos already made. An index at or beyond the size does nothing.
bool MatchEditor::undoTo(std::size_t index, QString *refusal)
{
    while (m_done.size() > index) {
        if (!undo(refusal))
            return false;
    }
    return true;
}

void MatchEditor::clearHistory()
{
    m_open = false;
    // The join is closed in every case, but historyReset is sent only when something was cleared.
    if (m_done.empty() && m_undone.empty() && m_others.empty())
        return;
    m_done.clear();
    m_undone.clear();
    m_others.clear();
    Q_EMIT historyReset();
}

// The edits of other PCs in m_others are kept. historyReset is sent even when both lists come in
// empty.
void MatchEditor::setHistory(std::vector<HistoryEntry> done, std::vector<HistoryEntry> undone)
{
    m_done = std::move(done);
    m_undone = std::move(undone);
    m_open = false;
    Q_EMIT historyReset();
}

} // namespace karvio
