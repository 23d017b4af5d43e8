// The history window: a list of the editor's history and one way back in it.
#include "ui/main/historywindow.h"

#include "edit/editdescription.h"
#include "edit/matcheditor.h"
#include "ui/common/prompts.h"
#include "ui/main/listcelldelegate.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace karvio {

// The rows stay empty until reset() runs, so the list shows nothing until the window first sets a
// filter.
HistoryModel::HistoryModel(const MatchEditor &editor, QObject *parent)
    : QAbstractTableModel(parent), m_editor(editor)
{
}

int HistoryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int HistoryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// Only display text is given. The time and the texts of the edit come from line(), so describe()
// runs only for rows that are actually asked for. The By column is read straight from others() and
// is not cached.
QVariant HistoryModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const Entry entry = m_rows[static_cast<std::size_t>(index.row())];
    const Line &shown = line(entry);
    switch (index.column()) {
    case Time:
        return shown.time;
    case Competitor:
        return shown.description.subject;
    case Change:
        return shown.description.change;
    case By:
        return entry.other ? m_editor.others()[entry.index].by : tr("this PC");
    }
    return {};
}

// Const, yet it fills the mutable caches. The vectors grow to cover the index, and new slots are
// marked unmade. An edit's texts are built once and kept until forgetFrom() or reset() drops them.
// Example: asking for own edit 5 while m_lines has 3 slots resizes both vectors to 6 and builds
// slot 5 only, so slots 3 and 4 stay empty and unmade.
const HistoryModel::Line &HistoryModel::line(Entry entry) const
{
    std::vector<Line> &lines = entry.other ? m_otherLines : m_lines;
    std::vector<bool> &made = entry.other ? m_otherMade : m_made;
    const std::size_t index = entry.index;
    if (lines.size() <= index) {
        lines.resize(index + 1);
        made.resize(index + 1, false);
    }
    if (!made[index]) {
        const HistoryEntry &edit =
            entry.other ? m_editor.others()[index] : m_editor.history()[index];
        lines[index] = {edit.time.toString(QStringLiteral("HH:mm:ss")), describe(edit.edit)};
        made[index] = true;
    }
    return lines[index];
}

// Drops the cached texts of this PC's edits from index on, so they are built again from the editor
// when next shown. An index at or past the end leaves the cache as it is. Other PCs' texts are
// kept.
void HistoryModel::forgetFrom(std::size_t index)
{
    if (index < m_lines.size()) {
        m_lines.resize(index);
        m_made.resize(index);
    }
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char *const captions[ColumnCount] = {QT_TR_NOOP("Time"), QT_TR_NOOP("Competitor"),
                                                      QT_TR_NOOP("Change"), QT_TR_NOOP("By")};
    // A section outside the four columns gets no caption.
    return section >= 0 && section < ColumnCount ? tr(captions[section]) : QVariant();
}

// False for a row out of range, so a stale or missing selection never enables "Undo to here".
bool HistoryModel::isOwn(int row) const
{
    return row >= 0 && row < rowCount() && !m_rows[static_cast<std::size_t>(row)].other;
}

// Callers check isOwn() first: for another PC's row this index points into others(), not
// history().
std::size_t HistoryModel::historyIndex(int row) const
{
    return m_rows[static_cast<std::size_t>(row)].index;
}

// Matches only this PC's entries. In follow() the edit looked for is the newest or second newest,
// so the scan usually ends near the top.
int HistoryModel::rowOf(std::size_t index) const
{
    // This PC's newest edits are at the top, other PCs' few edits among them.
    const auto found = std::find(m_rows.begin(), m_rows.end(), Entry{false, index});
    return found == m_rows.end() ? -1 : static_cast<int>(found - m_rows.begin());
}

// With a filter set, line() builds the entry's texts just to read the subject, so filtering fills
// the caches for every edit it checks.
bool HistoryModel::passes(Entry entry) const
{
    return m_filter.isEmpty() || line(entry).description.subject == m_filter;
}

// Any filter change rebuilds the rows whole through reset(), even when the same subject is set
// again.
void HistoryModel::setFilter(const QString &subject)
{
    m_filter = subject;
    reset();
}

void HistoryModel::reset()
{
    beginResetModel();
    // A history replaced or cleared as a whole shares nothing with the old.
    forgetFrom(0);
    m_otherLines.clear();
    m_otherMade.clear();
    m_size = m_editor.history().size();
    m_otherSize = m_editor.others().size();
    m_rows.clear();
    // Counts down so this PC's edits go in newest first; `i-- > 0` stops before the unsigned index
    // wraps. Example: with m_size 3, i takes 2, 1, 0.
    for (std::size_t i = m_size; i-- > 0;) {
        if (passes({false, i}))
            m_rows.push_back({false, i});
    }
    // Without other PCs' edits, the index order already is newest first, and no sort is needed.
    if (m_otherSize > 0) {
        // Other PCs' edits among this PC's, newest first by their time.
        for (std::size_t i = m_otherSize; i-- > 0;) {
            if (passes({true, i}))
                m_rows.push_back({true, i});
        }
        const auto timeOf = [this](Entry e) {
            return (e.other ? m_editor.others()[e.index] : m_editor.history()[e.index]).time;
        };
        // The stable sort keeps insertion order among equal times, so this PC's edits, added
        // first, stay ahead of other PCs' edits with the same time.
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         [&](Entry a, Entry b) { return timeOf(a) > timeOf(b); });
    }
    endResetModel();
}

// Tells the single step that happened from the new history size against m_size and changes only
// those rows. Any other difference rebuilds the list, including the first edit after the editor
// had none, as size 0 against m_size 0 falls to reset().
void HistoryModel::follow()
{
    const std::size_t size = m_editor.history().size();
    const auto remove = [this](std::size_t index) {
        const int row = rowOf(index);
        if (row >= 0) {
            beginRemoveRows({}, row, row);
            m_rows.erase(m_rows.begin() + row);
            endRemoveRows();
        }
    };
    const auto addTop = [this](std::size_t index) {
        if (!passes({false, index}))
            return;
        beginInsertRows({}, 0, 0);
        m_rows.insert(m_rows.begin(), Entry{false, index});
        endInsertRows();
    };
    // Only the newest end of the history moves: an edit kept or redone comes
    // on top, one joined into the newest changes it, an undone one goes.
    forgetFrom(std::min(size, m_size) > 0 ? std::min(size, m_size) - 1 : 0);
    if (size == m_size + 1) {
        addTop(size - 1);
    } else if (size == m_size && size > 0) {
        remove(size - 1);
        addTop(size - 1);
    } else if (size + 1 == m_size) {
        // The undone edit had index `size` in the old history.
        remove(size);
    } else {
        reset();
        return;
    }
    // Only the incremental steps store the size here; reset() stores its own.
    m_size = size;
}

// Takes exactly one new edit of another PC incrementally; any other change in the size of others()
// rebuilds the list. The count moves on even when the filter hides the new edit, so the next
// arrival is still seen as one more.
void HistoryModel::followOthers()
{
    const std::size_t size = m_editor.others().size();
    if (size != m_otherSize + 1) {
        reset();
        return;
    }
    m_otherSize = size;
    const Entry entry{true, size - 1};
    if (!passes(entry))
        return;
    beginInsertRows({}, 0, 0);
    m_rows.insert(m_rows.begin(), entry);
    endInsertRows();
}

HistoryWindow::HistoryWindow(AppContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("HistoryWindow"));
    setWindowTitle(tr("History"));

    auto *filterLabel = new QLabel(tr("Competitor"), this);
    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("HistoryFilter"));
    m_filter->setMinimumWidth(260);
    filterLabel->setBuddy(m_filter);
    connect(m_filter, &QComboBox::currentIndexChanged, this, &HistoryWindow::filterChosen);
    auto *top = new QHBoxLayout;
    top->addWidget(filterLabel);
    top->addWidget(m_filter);
    top->addStretch(1);

    // The model reads the same editor the window listens to, so its sizes stay in step with the
    // signals below.
    m_model = new HistoryModel(m_context.editor, this);
    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("HistoryList"));
    m_list->setModel(m_model);
    // Each edit typed moves every line down one: the lines are drawn from
    // laid-out texts, as the result lists are, not shaped again.
    m_list->setItemDelegate(new ListCellDelegate(m_list));
    m_list->setShowGrid(false);
    m_list->setWordWrap(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    // Rows are the font's height plus a little room.
    m_list->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // What changed takes the room left; who made it (shown for a shared
    // match only) a fixed width.
    m_list->horizontalHeader()->setStretchLastSection(false);
    m_list->horizontalHeader()->setSectionResizeMode(HistoryModel::Change, QHeaderView::Stretch);
    m_list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The Time column fits a sample time in the "HH:mm:ss" format plus padding.
    m_list->setColumnWidth(HistoryModel::Time,
                           fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 24);
    m_list->setColumnWidth(HistoryModel::Competitor, 220);
    m_list->setColumnWidth(HistoryModel::By,
                           fontMetrics().horizontalAdvance(QStringLiteral("official (Desk 2)")) +
                               24);
    // Hidden until showHistory() or followOthers() finds edits from other PCs.
    m_list->setColumnHidden(HistoryModel::By, true);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HistoryWindow::updateButton);
    // A model reset clears the selection, so the button is re-evaluated then too, not only on
    // selectionChanged.
    connect(m_model, &QAbstractItemModel::modelReset, this, &HistoryWindow::updateButton);

    m_undoToHere = new QPushButton(tr("Undo to here"), this);
    m_undoToHere->setObjectName(QStringLiteral("UndoToHere"));
    // Not auto-default, so Enter in the dialog does not press it and undo edits.
    m_undoToHere->setAutoDefault(false);
    m_undoToHere->setEnabled(false);
    connect(m_undoToHere, &QPushButton::clicked, this, &HistoryWindow::undoToHere);
    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName(tr("Close"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_undoToHere);
    bottom->addStretch(1);
    bottom->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);
    resize(720, 480);

    // While the window is open, a long match day's history is followed one
    // edit at a time, never listed again whole for each keystroke.
    connect(&m_context.editor, &MatchEditor::historyChanged, this, &HistoryWindow::followHistory);
    connect(&m_context.editor, &MatchEditor::othersChanged, this, &HistoryWindow::followOthers);
    // A hidden window is not refilled here; showEvent() refills it when it opens.
    connect(&m_context.editor, &MatchEditor::historyReset, this, [this] {
        if (isVisible())
            showHistory();
    });
}

// Only shows started by the program refill the list, not those from the window system, such as
// restoring a minimized window. The follow steps are skipped while the window is hidden, so the
// list has to be rebuilt whole here.
void HistoryWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        showHistory();
}

void HistoryWindow::showHistory()
{
    // The competitors the history names, in order; the one chosen stays
    // chosen while it is still named.
    const QString chosen = m_filter->currentIndex() > 0 ? m_filter->currentText() : QString();
    m_list->setColumnHidden(HistoryModel::By, m_context.editor.others().empty());
    std::set<QString> subjects;
    for (const HistoryEntry &entry : m_context.editor.history())
        subjects.insert(describe(entry.edit).subject);
    for (const HistoryEntry &entry : m_context.editor.others())
        subjects.insert(describe(entry.edit).subject);
    m_subjects = QSet<QString>(subjects.begin(), subjects.end());
    {
        // The blocker keeps the clearing and refilling from resetting the model for each item;
        // filterChosen() below resets it once.
        const QSignalBlocker blocker(m_filter);
        m_filter->clear();
        m_filter->addItem(tr("All"));
        for (const QString &subject : subjects)
            m_filter->addItem(subject);
        // When the chosen competitor is no longer named, findText() gives -1, and the max picks
        // "All".
        m_filter->setCurrentIndex(std::max(0, m_filter->findText(chosen)));
    }
    filterChosen();
}

void HistoryWindow::filterChosen()
{
    m_model->setFilter(m_filter->currentIndex() > 0 ? m_filter->currentText() : QString());
}

void HistoryWindow::followHistory()
{
    // While hidden, the model is left as it is; the next show rebuilds it.
    if (!isVisible())
        return;
    m_model->follow();
    // The subject of the newest edit may be new to the filter.
    if (!m_context.editor.history().empty())
        offerSubject(describe(m_context.editor.history().back().edit).subject);
}

void HistoryWindow::followOthers()
{
    // Who made an edit matters once other PCs' edits are listed.
    m_list->setColumnHidden(HistoryModel::By, m_context.editor.others().empty());
    if (!isVisible())
        return;
    m_model->followOthers();
    if (!m_context.editor.others().empty())
        offerSubject(describe(m_context.editor.others().back().edit).subject);
}

// Inserts after "All" in ascending QString order, the same order as the std::set that
// showHistory() fills from. The blocker keeps the insertion from triggering filterChosen().
void HistoryWindow::offerSubject(const QString &subject)
{
    if (m_subjects.contains(subject))
        return;
    m_subjects.insert(subject);
    const QSignalBlocker blocker(m_filter);
    int at = 1;
    while (at < m_filter->count() && m_filter->itemText(at) < subject)
        ++at;
    m_filter->insertItem(at, subject);
}

void HistoryWindow::updateButton()
{
    // Another PC's edit is not this PC's to undo.
    const QModelIndexList selected = m_list->selectionModel()->selectedRows();
    m_undoToHere->setEnabled(!selected.isEmpty() && m_model->isOwn(selected.front().row()));
}

void HistoryWindow::undoToHere()
{
    const QModelIndexList selected = m_list->selectionModel()->selectedRows();
    // Checked again, as the selection may have changed since the button was enabled.
    if (selected.isEmpty() || !m_model->isOwn(selected.front().row()))
        return;
    const std::size_t index = m_model->historyIndex(selected.front().row());
    const std::size_t before = m_context.editor.history().size();
    QString refusal;
    const bool done = m_context.editor.undoTo(index, &refusal);
    // The history may shrink even when undoTo() stops with a refusal, so undone() follows the size
    // and not the result.
    if (m_context.editor.history().size() != before)
        Q_EMIT undone();
    if (!done)
        m_context.prompts.information(this, tr("Cannot undo: %1").arg(refusal));
}

} // namespace karvio
