#include "ui/entry/tuusijoukkue.h"

#include "ui/main/picklistcombo.h"

#include <QVBoxLayout>

namespace karvio {

TUusiJoukkue::TUusiJoukkue(AppContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("TUusiJoukkue"));
    setWindowTitle(QStringLiteral("New Team"));
    auto *layout = new QVBoxLayout(this);
    m_JKilpailijaCombo1 = new PickListCombo(this);
    m_JKilpailijaCombo1->setObjectName(QStringLiteral("JKilpailijaCombo1"));
    layout->addWidget(m_JKilpailijaCombo1);
    m_JKilpailijaCombo2 = new PickListCombo(this);
    m_JKilpailijaCombo2->setObjectName(QStringLiteral("JKilpailijaCombo2"));
    layout->addWidget(m_JKilpailijaCombo2);
    m_JKilpailijaCombo3 = new PickListCombo(this);
    m_JKilpailijaCombo3->setObjectName(QStringLiteral("JKilpailijaCombo3"));
    layout->addWidget(m_JKilpailijaCombo3);
}

void TUusiJoukkue::setCompetitorNames(const QStringList &names)
{
    m_JKilpailijaCombo1->setNames(names);
    m_JKilpailijaCombo2->setNames(names);
    m_JKilpailijaCombo3->setNames(names);
}

} // namespace karvio
