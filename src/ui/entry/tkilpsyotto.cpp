#include "ui/entry/tkilpsyotto.h"

#include "ui/main/picklistcombo.h"

#include <QVBoxLayout>

namespace karvio {

TKilpSyotto::TKilpSyotto(AppContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("TKilpSyotto"));
    setWindowTitle(QStringLiteral("Add/Edit Competitor"));
    auto *layout = new QVBoxLayout(this);
    m_KilpailijaComboBox1 = new PickListCombo(this);
    m_KilpailijaComboBox1->setObjectName(QStringLiteral("KilpailijaComboBox1"));
    layout->addWidget(m_KilpailijaComboBox1);
}

void TKilpSyotto::setCompetitorNames(const QStringList &names)
{
    m_KilpailijaComboBox1->setNames(names);
}

} // namespace karvio
