// TUusiJoukkue: the new-team dialog.
#pragma once

#include "ui/main/appcontext.h"

#include <QDialog>

namespace karvio {

class PickListCombo;

class TUusiJoukkue : public QDialog
{
    Q_OBJECT

public:
    explicit TUusiJoukkue(AppContext &context, QWidget *parent = nullptr);

    // Refills the competitor pick lists with these names.
    void setCompetitorNames(const QStringList &names);
    PickListCombo *JKilpailijaCombo1() const { return m_JKilpailijaCombo1; }
    PickListCombo *JKilpailijaCombo2() const { return m_JKilpailijaCombo2; }
    PickListCombo *JKilpailijaCombo3() const { return m_JKilpailijaCombo3; }

private:
    AppContext &m_context;
    PickListCombo *m_JKilpailijaCombo1 = nullptr;
    PickListCombo *m_JKilpailijaCombo2 = nullptr;
    PickListCombo *m_JKilpailijaCombo3 = nullptr;
};

} // namespace karvio
