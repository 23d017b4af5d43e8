/*
 * Shows one edit that was made on this PC and on another PC at the same time. It sets the two
 * descriptions from describe() side by side, along with the other PC's change mark, and ends only
 * through one of its three buttons. Each button passes its own result code to done(). Because
 * reject() is overridden with an empty body, Esc and the window's close button leave the dialog
 * open. The caller reads the chosen answer from the exec() result.
 */
#include "ui/shared/conflictdialog.h"

#include "edit/editdescription.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace karvio {

ConflictDialog::ConflictDialog(const SharedConflict &conflict, QWidget *parent)
    : QDialog(parent), m_conflict(conflict)
{
    setObjectName(QStringLiteral("ConflictDialog"));
    setWindowTitle(tr("Changed on two PCs"));
    // Both edits are described, but the heading names only this PC's subject; both sides are taken
    // to concern the same thing.
    const EditDescription yours = describe(conflict.yours);
    const EditDescription theirs = describe(conflict.theirs);

    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(
        tr("%1 was changed on another PC while this PC changed it too.").arg(yours.subject), this);
    heading->setObjectName(QStringLiteral("ConflictSubject"));
    heading->setWordWrap(true);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);

    auto *grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->addWidget(new QLabel(tr("This PC:"), this), 0, 0, Qt::AlignTop);
    auto *mine = new QLabel(yours.change, this);
    mine->setObjectName(QStringLiteral("ConflictYours"));
    mine->setWordWrap(true);
    grid->addWidget(mine, 0, 1);
    grid->addWidget(new QLabel(tr("The other PC:"), this), 1, 0, Qt::AlignTop);
    auto *other = new QLabel(theirs.change, this);
    other->setObjectName(QStringLiteral("ConflictTheirs"));
    other->setWordWrap(true);
    grid->addWidget(other, 1, 1);
    // The mark tells who made the other PC's change; it sits under the two descriptions, in the
    // value column.
    auto *who = new QLabel(changedBy(conflict.changed), this);
    who->setObjectName(QStringLiteral("ConflictWho"));
    grid->addWidget(who, 2, 1);
    layout->addLayout(grid);

    auto *note = new QLabel(tr("The server holds the other PC's value. Nothing is written over "
                               "until you choose."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);

    auto *buttons = new QDialogButtonBox(this);
    // All three buttons have the accept role, but the role does not decide the outcome: each
    // button's clicked handler below calls done() with its own code.
    m_keepTheirs = buttons->addButton(tr("Keep theirs"), QDialogButtonBox::AcceptRole);
    m_keepTheirs->setObjectName(QStringLiteral("KeepTheirs"));
    m_saveMine = buttons->addButton(tr("Save mine over it"), QDialogButtonBox::AcceptRole);
    m_saveMine->setObjectName(QStringLiteral("SaveMine"));
    m_edit = buttons->addButton(tr("Edit"), QDialogButtonBox::AcceptRole);
    m_edit->setObjectName(QStringLiteral("EditCard"));
    layout->addWidget(buttons);
    // "Keep theirs" is the default button, so pressing Enter takes the server's value and writes
    // nothing of this PC's.
    m_keepTheirs->setDefault(true);
    connect(m_keepTheirs, &QPushButton::clicked, this, [this] { done(KeepTheirs); });
    connect(m_saveMine, &QPushButton::clicked, this, [this] { done(SaveMine); });
    connect(m_edit, &QPushButton::clicked, this, [this] { done(Edit); });
    setMinimumWidth(460);
}

// Each missing part is shown as "?": an invalid time, an empty PC name, or an account name that
// comes back empty. For a mark with PC "Desk 2", no user and no time, the text is "changed on PC
// 'Desk 2' by ? at ?".
QString ConflictDialog::changedBy(const ChangeMark &mark)
{
    // Only the time of day is shown, in local time and down to the second, with no date.
    const QString at = mark.at.isValid()
                           ? mark.at.toLocalTime().toString(QStringLiteral("HH:mm:ss"))
                           : QStringLiteral("?");
    const QString pc = mark.pc.isEmpty() ? QStringLiteral("?") : mark.pc;
    QString user = accountName(mark.user);
    if (user.isEmpty())
        user = QStringLiteral("?");
    return tr("changed on PC '%1' by %2 at %3").arg(pc, user, at);
}

// Esc and the window's close button both end up here. Since nothing is called, no result is set,
// and only done() from the three buttons ends exec().
void ConflictDialog::reject()
{
    // Closing the window is not one of the three answers: it stays up.
}

} // namespace karvio
