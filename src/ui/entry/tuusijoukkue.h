// TUusiJoukkue: the new-team dialog. It refuses a name that another team is
// already stored under, creates the team in the lowest free slot and says so
// (teamCreated, teamsChanged): the teams window shows it and the application
// recomputes.
#pragma once

#include "ui/common/appcontext.h"
#include "ui/entry/teamfields.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace karvio {

class PickListCombo;

class TUusiJoukkue : public QDialog
{
    Q_OBJECT

public:
    explicit TUusiJoukkue(AppContext &context, QWidget *parent = nullptr);

    // member: 1..3.
    PickListCombo *memberCombo(int member) const
    {
        return m_fields.members[static_cast<std::size_t>(member - 1)];
    }
    QLineEdit *nameEdit() const { return m_fields.name; }
    TeamGroupChoice *groupChoice() const { return m_fields.group; }
    QPushButton *okButton() const { return m_fields.ok; }

public Q_SLOTS:
    // "Ok": creates the team, or says why not.
    void createTeam();
    // A new match: the dialog starts empty, keeping nothing of the last one.
    void clearFields();

Q_SIGNALS:
    // A team was stored in `slot`.
    void teamCreated(int slot);
    // Ok was pressed with a free slot: the registry may have changed.
    void teamsChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    AppContext &m_context;
    TeamFields m_fields;
};

} // namespace karvio
