/*
 * Lists the recovery copies the caller passes in, one row per copy in the order of m_copies, so a
 * row's index is also its copy's index in the vector. "Restore" hands the selected copy to the
 * RecoveryKeeper and accepts the dialog only when that succeeds. "Discard" asks first, removes the
 * copy's folder through RecoveryStore, drops the copy from the vector and rebuilds the rows. When
 * the last copy is discarded the dialog rejects itself. A copy whose error text is set can be
 * discarded but never restored, and restored() tells the caller whether a restore went through.
 */
#include "ui/recovery/recoverydialog.h"

#include "ui/common/prompts.h"
#include "ui/recovery/recoverykeeper.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace karvio {

// A copy with an empty source path came from a match that was never saved, so the placeholder
// stands in for its name.
QString RecoveryDialog::sourceText(const RecoveryCopy &copy)
{
    return copy.sourcePath.isEmpty() ? tr("(a match not yet saved)")
                                     : QDir::toNativeSeparators(copy.sourcePath);
}

QString RecoveryDialog::timeText(const RecoveryCopy &copy)
{
    // Shown in local time, in the current locale's short date-and-time format.
    return QLocale().toString(copy.time.toLocalTime(), QLocale::ShortFormat);
}

RecoveryDialog::RecoveryDialog(RecoveryKeeper &keeper, Prompts &prompts,
                               std::vector<RecoveryCopy> copies, QWidget *parent)
    : QDialog(parent), m_keeper(keeper), m_prompts(prompts), m_copies(std::move(copies))
{
    setObjectName(QStringLiteral("RecoveryDialog"));
    setWindowTitle(tr("Recovery copies"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(tr("Karvio kept these matches with changes that were not saved. "
                                "Restore one to go on with it, or keep them for later."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("recoveryList"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({tr("Written"), tr("Match"), tr("Competitors"), tr("Results")});
    // The time and the counts always show whole; the match's path takes the rest.
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Column 1 holds the match's path or the read error.
    m_list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Without this the last column, the results count, would also stretch and take part of the
    // width that column 1 is meant to get.
    m_list->header()->setStretchLastSection(false);
    layout->addWidget(m_list);

    auto *buttons = new QHBoxLayout;
    m_restoreButton = new QPushButton(tr("Restore"), this);
    m_restoreButton->setObjectName(QStringLiteral("restoreButton"));
    m_discardButton = new QPushButton(tr("Discard"), this);
    m_discardButton->setObjectName(QStringLiteral("discardButton"));
    auto *later = new QPushButton(tr("Later"), this);
    later->setObjectName(QStringLiteral("laterButton"));
    buttons->addWidget(m_restoreButton);
    buttons->addWidget(m_discardButton);
    buttons->addStretch();
    buttons->addWidget(later);
    layout->addLayout(buttons);

    connect(m_restoreButton, &QPushButton::clicked, this, &RecoveryDialog::restoreSelected);
    connect(m_discardButton, &QPushButton::clicked, this, &RecoveryDialog::discardSelected);
    connect(later, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::currentItemChanged, this, &RecoveryDialog::updateButtons);
    // A double-click can land on an unreadable copy, which the Restore button would not allow;
    // restoreSelected checks for that case itself.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &RecoveryDialog::restoreSelected);
    fill();
    resize(640, 280);
}

void RecoveryDialog::fill()
{
    // Every row is built again from m_copies, and the first row is selected again, so rows and
    // vector stay in the same order after a discard.
    m_list->clear();
    for (const RecoveryCopy &copy : m_copies) {
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(0, timeText(copy));
        if (copy.error.isEmpty()) {
            item->setText(1, sourceText(copy));
            item->setText(2, QString::number(copy.competitors));
            item->setText(3, QString::number(copy.results));
        } else {
            // Reported and kept: never removed without the user's word.
            item->setText(1, tr("Cannot be read: %1").arg(copy.error));
            item->setToolTip(1, copy.error);
        }
        // Each row, readable or not, shows the copy's folder as the tooltip of its time column.
        item->setToolTip(0, QDir::toNativeSeparators(copy.folder));
    }
    if (!m_copies.empty())
        m_list->setCurrentItem(m_list->topLevelItem(0));
    updateButtons();
}

int RecoveryDialog::selectedIndex() const
{
    QTreeWidgetItem *item = m_list->currentItem();
    // No item selected gives -1. The list is never sorted, so the top-level index is also the
    // index into m_copies.
    return item ? m_list->indexOfTopLevelItem(item) : -1;
}

void RecoveryDialog::updateButtons()
{
    const int index = selectedIndex();
    m_discardButton->setEnabled(index >= 0);
    m_restoreButton->setEnabled(index >= 0 &&
                                m_copies[static_cast<std::size_t>(index)].error.isEmpty());
}

void RecoveryDialog::restoreSelected()
{
    const int index = selectedIndex();
    // This check is repeated here because a double-click reaches this slot whatever state the
    // Restore button is in.
    if (index < 0 || !m_copies[static_cast<std::size_t>(index)].error.isEmpty())
        return;
    QString error;
    // When the restore fails, the error is shown and the dialog stays open with its list
    // unchanged, so another copy can be tried.
    if (!m_keeper.restore(m_copies[static_cast<std::size_t>(index)], &error)) {
        m_prompts.error(this, error);
        return;
    }
    m_restored = true;
    accept();
}

void RecoveryDialog::discardSelected()
{
    const int index = selectedIndex();
    if (index < 0)
        return;
    const RecoveryCopy &copy = m_copies[static_cast<std::size_t>(index)];
    if (!m_prompts.question(this, tr("Discard the recovery copy of %1 written %2? Its changes "
                                     "are lost for good.")
                                      .arg(sourceText(copy), timeText(copy))))
        return;
    QString error;
    if (!RecoveryStore::remove(copy.folder, &error)) {
        m_prompts.error(this, error);
        return;
    }
    // The copy is taken out of the list only after its folder has been removed, so a failed remove
    // leaves the row in place.
    m_copies.erase(m_copies.begin() + index);
    fill();
    // When the last copy is gone, the dialog closes as rejected, and restored() stays false.
    if (m_copies.empty())
        reject();
}

} // namespace karvio
