// TKilpSyotto: the competitor entry window: disciplines, classes, guns and aggregate choices of one competitor.
#pragma once

#include "ui/main/appcontext.h"

#include <QDialog>

namespace karvio {

class PickListCombo;

class TKilpSyotto : public QDialog
{
    Q_OBJECT

public:
    explicit TKilpSyotto(AppContext &context, QWidget *parent = nullptr);

    // Refills the competitor pick lists with these names.
    void setCompetitorNames(const QStringList &names);
    PickListCombo *KilpailijaComboBox1() const { return m_KilpailijaComboBox1; }

private:
    AppContext &m_context;
    PickListCombo *m_KilpailijaComboBox1 = nullptr;
};

} // namespace karvio
