/*
 * Builds a read-only, four-column table of the PCs on a shared match and fills it from a list of
 * SharedPc records. connectedCount and showPcs use the same ConnectedSeconds test, so a count
 * shown elsewhere matches the rows marked connected. Each showPcs call replaces the whole table.
 */
#include "ui/shared/sharedpcsdialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace karvio {

SharedPcsDialog::SharedPcsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SharedPcsDialog"));
    setWindowTitle(tr("PCs on this match"));
    auto *layout = new QVBoxLayout(this);
    m_table = new QTableWidget(0, 4, this);
    m_table->setObjectName(QStringLiteral("SharedPcs"));
    m_table->setHorizontalHeaderLabels({tr("PC"), tr("Official"), tr("Last seen"), tr("State")});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_table);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(520, 260);
}

// Uses the same <= test as showPcs, so a PC last heard from exactly 15 seconds ago is counted and
// also shown as connected.
int SharedPcsDialog::connectedCount(const std::vector<SharedPc> &pcs)
{
    return static_cast<int>(std::count_if(pcs.begin(), pcs.end(), [](const SharedPc &pc) {
        return pc.secondsAgo <= ConnectedSeconds;
    }));
}

void SharedPcsDialog::showPcs(const std::vector<SharedPc> &pcs)
{
    // Setting the row count first drops any rows left from a longer earlier list. Every remaining
    // cell is then overwritten.
    m_table->setRowCount(static_cast<int>(pcs.size()));
    int row = 0;
    for (const SharedPc &pc : pcs) {
        // The date is compared in local time, so "today" follows the user's clock. A PC seen today
        // shows only "14:02:09". One seen yesterday shows "2026-06-12 23:59", with no seconds.
        const QString seen =
            pc.seen.toLocalTime().toString(pc.seen.toLocalTime().date() == QDate::currentDate()
                                               ? QStringLiteral("HH:mm:ss")
                                               : QStringLiteral("yyyy-MM-dd HH:mm"));
        const QString state = pc.secondsAgo <= ConnectedSeconds ? tr("connected") : tr("away");
        const QStringList cells{pc.pc, accountName(pc.user), seen, state};
        for (int c = 0; c < cells.size(); ++c)
            m_table->setItem(row, c, new QTableWidgetItem(cells[c]));
        ++row;
    }
    // Column widths are refit after every refresh because account names and times change length.
    m_table->resizeColumnsToContents();
}

} // namespace karvio
