// TJoukkueenKorjaus: the edit-team dialog. It works on the team that the
// teams window's pick list names: changes its name, group and members, or
// removes it when the name is cleared.
#pragma once

#include "ui/entry/teamfields.h"
#include "ui/main/appcontext.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace karvio {

class PickListCombo;

class TJoukkueenKorjaus : public QDialog
{
    Q_OBJECT

public:
    explicit TJoukkueenKorjaus(AppContext &context, QWidget *parent = nullptr);

    // Refills the competitor pick lists with these names.
    void setCompetitorNames(const QStringList &names);
    PickListCombo *JKilpailijaCombo11() const { return m_fields.members[0]; }
    PickListCombo *JKilpailijaCombo12() const { return m_fields.members[1]; }
    PickListCombo *JKilpailijaCombo13() const { return m_fields.members[2]; }
    QLineEdit *JoukkNimi1() const { return m_fields.name; }
    TeamGroupChoice *JLajiRadio11() const { return m_fields.group; }
    QPushButton *okButton() const { return m_fields.ok; }
    // The slot being edited; 0 when the pick list named no team.
    int JoukkuePaikka() const { return m_slot; }

public Q_SLOTS:
    // "Ok": stores the changes, or removes the team when its name is empty.
    void Button12Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();

    AppContext &m_context;
    TeamFields m_fields;
    int m_slot = 0;
};

} // namespace karvio
