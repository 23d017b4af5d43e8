// CompetitorPickLists: the competitor names every competitor pick list
// offers, refilled in one place. The two entry windows' pick lists share one
// list, the six member pick lists of the team dialogs another; the new- and
// edit-competitor dialogs keep both in step with the registry.
#pragma once

#include <QString>

namespace karvio {

class Match;
class NameListModel;

class CompetitorPickLists
{
public:
    CompetitorPickLists();
    ~CompetitorPickLists();
    CompetitorPickLists(const CompetitorPickLists &) = delete;
    CompetitorPickLists &operator=(const CompetitorPickLists &) = delete;

    // Shown by the competitor entry and results entry windows.
    NameListModel *entryNames() const { return m_entryNames; }
    // Shown by the member pick lists of the new-team and edit-team dialogs.
    NameListModel *teamNames() const { return m_teamNames; }

    // Every list emptied and filled with every non-empty name of the registry.
    void refill(const Match &match);
    // A competitor created, renamed or removed: every list follows.
    void addName(const QString &name);
    void removeName(const QString &name);

private:
    NameListModel *m_entryNames;
    NameListModel *m_teamNames;
};

} // namespace karvio
