// TUusiJoukkue: the new-team dialog. It refuses a name that another team is
// already stored under, creates the team in the lowest free slot and has the
// main window recompute.
#pragma once

#include "ui/entry/teamfields.h"
#include "ui/main/appcontext.h"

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

    // Refills the competitor pick lists with these names.
    void setCompetitorNames(const QStringList &names);
    PickListCombo *JKilpailijaCombo1() const { return m_fields.members[0]; }
    PickListCombo *JKilpailijaCombo2() const { return m_fields.members[1]; }
    PickListCombo *JKilpailijaCombo3() const { return m_fields.members[2]; }
    QLineEdit *JoukkNimi() const { return m_fields.name; }
    TeamGroupChoice *JLajiRadio1() const { return m_fields.group; }
    QPushButton *okButton() const { return m_fields.ok; }

public Q_SLOTS:
    // "Ok": creates the team, or says why not.
    void Button2Click();

private:
    AppContext &m_context;
    TeamFields m_fields;
};

} // namespace karvio
