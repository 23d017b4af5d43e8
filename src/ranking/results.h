// Results: everything the full recomputation derives from a Match — the
// discipline, aggregate and team tables, the lines of every list, the match
// header and the competitor overview. The application owns one; every reader
// (lists, prints, CSV, upload) sees the state of the last recomputation.
#pragma once

#include "ranking/listline.h"
#include "ranking/tables.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace karvio {

// One row of the competitor overview on the Competitors tab.
struct OverviewRow {
    QString name; // Nimi, the row's caption
    qint32 number = 0;
    QString club;
    QString nationality;
    QString disciplines; // "BBPR BBPC ... " in the fixed overview order
    bool operator==(const OverviewRow &) const = default;
};

class Results
{
public:
    OneBased<LajiTaulu, DisciplineCount> lajiTaulut;
    std::array<AggrTaulu, AggregateCount> aggrTaulut;
    std::array<JoukkueTaulu, TeamGroupCount> joukkueTaulut;

    OneBased<ListLines, DisciplineCount> disciplineLines;
    std::array<ListLines, AggregateCount> aggregateLines;

    QStringList headerLines;           // the five match header lines
    std::vector<OverviewRow> overview; // sorted by name

    LajiTaulu &lajiTaulu(DisciplineIndex d) { return lajiTaulut[d]; }
    const LajiTaulu &lajiTaulu(DisciplineIndex d) const { return lajiTaulut[d]; }
    AggrTaulu &aggrTaulu(Aggregate a) { return aggrTaulut[static_cast<std::size_t>(a)]; }
    const AggrTaulu &aggrTaulu(Aggregate a) const { return aggrTaulut[static_cast<std::size_t>(a)]; }
    JoukkueTaulu &joukkueTaulu(TeamGroup g) { return joukkueTaulut[static_cast<std::size_t>(g)]; }
    const JoukkueTaulu &joukkueTaulu(TeamGroup g) const
    {
        return joukkueTaulut[static_cast<std::size_t>(g)];
    }
    ListLines &lines(DisciplineIndex d) { return disciplineLines[d]; }
    const ListLines &lines(DisciplineIndex d) const { return disciplineLines[d]; }
    ListLines &lines(Aggregate a) { return aggregateLines[static_cast<std::size_t>(a)]; }
    const ListLines &lines(Aggregate a) const { return aggregateLines[static_cast<std::size_t>(a)]; }
};

} // namespace karvio
