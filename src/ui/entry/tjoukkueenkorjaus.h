// TJoukkueenKorjaus: the edit-team dialog.
#pragma once

#include "ui/main/appcontext.h"

#include <QDialog>

namespace karvio {

class PickListCombo;

class TJoukkueenKorjaus : public QDialog
{
    Q_OBJECT

public:
    explicit TJoukkueenKorjaus(AppContext &context, QWidget *parent = nullptr);

    // Refills the competitor pick lists with these names.
    void setCompetitorNames(const QStringList &names);
    PickListCombo *JKilpailijaCombo11() const { return m_JKilpailijaCombo11; }
    PickListCombo *JKilpailijaCombo12() const { return m_JKilpailijaCombo12; }
    PickListCombo *JKilpailijaCombo13() const { return m_JKilpailijaCombo13; }

private:
    AppContext &m_context;
    PickListCombo *m_JKilpailijaCombo11 = nullptr;
    PickListCombo *m_JKilpailijaCombo12 = nullptr;
    PickListCombo *m_JKilpailijaCombo13 = nullptr;
};

} // namespace karvio
