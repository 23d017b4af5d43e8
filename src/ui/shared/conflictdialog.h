// ConflictDialog: the same card was changed on this PC and on another one.
// It shows what the card is, both values, and who made theirs and when, and
// writes nothing itself: the official chooses "Keep theirs" (the other PC's
// value stays, as the server holds it), "Save mine over it" (this PC's value
// is sent again as a new edit based on theirs) or "Edit" (the card opens in
// its entry window to be typed afresh). Escape does not close it: nothing is
// decided without one of the three.
#pragma once

#include "shared/sharedtypes.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace karvio {

class ConflictDialog : public QDialog
{
    Q_OBJECT

public:
    enum Choice { KeepTheirs = 1, SaveMine, Edit };

    explicit ConflictDialog(const SharedConflict &conflict, QWidget *parent = nullptr);

    const SharedConflict &conflict() const { return m_conflict; }
    QPushButton *keepTheirsButton() const { return m_keepTheirs; }
    QPushButton *saveMineButton() const { return m_saveMine; }
    QPushButton *editButton() const { return m_edit; }
    // "changed on PC 'Desk 2' by anna at 14:05:12", in this PC's time.
    static QString changedBy(const ChangeMark &mark);

public Q_SLOTS:
    void reject() override;

private:
    SharedConflict m_conflict;
    QPushButton *m_keepTheirs = nullptr;
    QPushButton *m_saveMine = nullptr;
    QPushButton *m_edit = nullptr;
};

} // namespace karvio
