#include "ui/entry/tjoukkueenkorjaus.h"

#include "ui/main/picklistcombo.h"

#include <QVBoxLayout>

namespace karvio {

TJoukkueenKorjaus::TJoukkueenKorjaus(AppContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("TJoukkueenKorjaus"));
    setWindowTitle(QStringLiteral("Edit Team"));
    auto *layout = new QVBoxLayout(this);
    m_JKilpailijaCombo11 = new PickListCombo(this);
    m_JKilpailijaCombo11->setObjectName(QStringLiteral("JKilpailijaCombo11"));
    layout->addWidget(m_JKilpailijaCombo11);
    m_JKilpailijaCombo12 = new PickListCombo(this);
    m_JKilpailijaCombo12->setObjectName(QStringLiteral("JKilpailijaCombo12"));
    layout->addWidget(m_JKilpailijaCombo12);
    m_JKilpailijaCombo13 = new PickListCombo(this);
    m_JKilpailijaCombo13->setObjectName(QStringLiteral("JKilpailijaCombo13"));
    layout->addWidget(m_JKilpailijaCombo13);
}

void TJoukkueenKorjaus::setCompetitorNames(const QStringList &names)
{
    m_JKilpailijaCombo11->setNames(names);
    m_JKilpailijaCombo12->setNames(names);
    m_JKilpailijaCombo13->setNames(names);
}

} // namespace karvio
