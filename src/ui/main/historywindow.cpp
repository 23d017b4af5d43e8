// The history window: a list of the editor's history and one way back in it.
#include "ui/main/historywindow.h"

#include "edit/editdescription.h"
#include "edit/matcheditor.h"
#include "ui/common/prompts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <set>

namespace karvio {

namespace {

constexpr int IndexRole = Qt::UserRole;

} // namespace

HistoryWindow::HistoryWindow(AppContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("HistoryWindow"));
    setWindowTitle(QStringLiteral("History"));

    auto *filterLabel = new QLabel(QStringLiteral("Competitor"), this);
    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("HistoryFilter"));
    m_filter->setMinimumWidth(260);
    filterLabel->setBuddy(m_filter);
    connect(m_filter, &QComboBox::currentIndexChanged, this, &HistoryWindow::fillList);
    auto *top = new QHBoxLayout;
    top->addWidget(filterLabel);
    top->addWidget(m_filter);
    top->addStretch(1);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("HistoryList"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setHeaderLabels(
        {QStringLiteral("Time"), QStringLiteral("Competitor"), QStringLiteral("Change")});
    m_list->header()->setStretchLastSection(true);
    m_list->setColumnWidth(0, fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 24);
    m_list->setColumnWidth(1, 220);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this,
            [this] { m_undoToHere->setEnabled(!m_list->selectedItems().isEmpty()); });

    m_undoToHere = new QPushButton(QStringLiteral("Undo to here"), this);
    m_undoToHere->setObjectName(QStringLiteral("UndoToHere"));
    m_undoToHere->setAutoDefault(false);
    m_undoToHere->setEnabled(false);
    connect(m_undoToHere, &QPushButton::clicked, this, &HistoryWindow::undoToHere);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Close"));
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

    connect(&m_context.editor, &MatchEditor::historyChanged, this, [this] {
        if (isVisible())
            showHistory();
    });
}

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
    std::set<QString> subjects;
    for (const HistoryEntry &entry : m_context.editor.history())
        subjects.insert(describe(entry.edit).subject);
    {
        const QSignalBlocker blocker(m_filter);
        m_filter->clear();
        m_filter->addItem(QStringLiteral("All"));
        for (const QString &subject : subjects)
            m_filter->addItem(subject);
        m_filter->setCurrentIndex(std::max(0, m_filter->findText(chosen)));
    }
    fillList();
}

void HistoryWindow::fillList()
{
    const QString chosen = m_filter->currentIndex() > 0 ? m_filter->currentText() : QString();
    const std::vector<HistoryEntry> &history = m_context.editor.history();
    m_list->clear();
    QList<QTreeWidgetItem *> items;
    for (std::size_t i = history.size(); i-- > 0;) {
        const EditDescription words = describe(history[i].edit);
        if (!chosen.isEmpty() && words.subject != chosen)
            continue;
        auto *item = new QTreeWidgetItem(
            {history[i].time.toString(QStringLiteral("HH:mm:ss")), words.subject, words.change});
        item->setData(0, IndexRole, static_cast<qulonglong>(i));
        items.append(item);
    }
    m_list->addTopLevelItems(items);
    m_undoToHere->setEnabled(false);
}

void HistoryWindow::undoToHere()
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    const auto index = static_cast<std::size_t>(selected.front()->data(0, IndexRole).toULongLong());
    const std::size_t before = m_context.editor.history().size();
    QString refusal;
    const bool done = m_context.editor.undoTo(index, &refusal);
    if (m_context.editor.history().size() != before)
        Q_EMIT undone();
    if (!done)
        m_context.prompts.information(this, QStringLiteral("Cannot undo: %1").arg(refusal));
}

} // namespace karvio
