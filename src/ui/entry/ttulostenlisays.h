// TTulostenLisays: the results entry window: hits and shoot-offs of one competitor.
#pragma once

#include "ui/main/appcontext.h"

#include <QDialog>

namespace karvio {

class PickListCombo;

class TTulostenLisays : public QDialog
{
    Q_OBJECT

public:
    explicit TTulostenLisays(AppContext &context, QWidget *parent = nullptr);

    // Refills the competitor pick lists with these names.
    void setCompetitorNames(const QStringList &names);
    PickListCombo *TulostenLisaysComboBox1() const { return m_TulostenLisaysComboBox1; }

private:
    AppContext &m_context;
    PickListCombo *m_TulostenLisaysComboBox1 = nullptr;
};

} // namespace karvio
