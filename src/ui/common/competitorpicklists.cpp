// The shared competitor name lists (see competitorpicklists.h).
#include "ui/common/competitorpicklists.h"

#include "ranking/recompute.h"
#include "ui/common/namelistmodel.h"

namespace karvio {

// Both models are made here with no Qt parent, so this object owns them and its destructor deletes
// them.
CompetitorPickLists::CompetitorPickLists()
    : m_entryNames(new NameListModel), m_teamNames(new NameListModel)
{
}

CompetitorPickLists::~CompetitorPickLists()
{
    delete m_entryNames;
    delete m_teamNames;
}

// Both lists get the same names; each model sorts them itself, so the order pickListNames gives
// does not matter.
void CompetitorPickLists::refill(const Match &match)
{
    const QStringList names = pickListNames(match);
    m_entryNames->setNames(names);
    m_teamNames->setNames(names);
}

void CompetitorPickLists::addName(const QString &name)
{
    m_entryNames->addName(name);
    m_teamNames->addName(name);
}

void CompetitorPickLists::removeName(const QString &name)
{
    m_entryNames->removeName(name);
    m_teamNames->removeName(name);
}

} // namespace karvio
