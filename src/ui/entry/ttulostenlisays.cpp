#include "ui/entry/ttulostenlisays.h"

#include "ui/main/picklistcombo.h"

#include <QVBoxLayout>

namespace karvio {

TTulostenLisays::TTulostenLisays(AppContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("TTulostenLisays"));
    setWindowTitle(QStringLiteral("Add/Edit Results"));
    auto *layout = new QVBoxLayout(this);
    m_TulostenLisaysComboBox1 = new PickListCombo(this);
    m_TulostenLisaysComboBox1->setObjectName(QStringLiteral("TulostenLisaysComboBox1"));
    layout->addWidget(m_TulostenLisaysComboBox1);
}

void TTulostenLisays::setCompetitorNames(const QStringList &names)
{
    m_TulostenLisaysComboBox1->setNames(names);
}

} // namespace karvio
