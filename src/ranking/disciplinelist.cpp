// Filling a discipline's list lines from its ranked table.
#include "ranking/disciplinelist.h"

#include "model/match.h"
#include "ranking/disciplineranking.h"
#include "ranking/listwalk.h"
#include "ranking/results.h"

namespace karvio {

void listDiscipline(DisciplineIndex d, LajiTaulu &table, ListLines &lines)
{
    lines.clear();
    lines.push_back(ListLine::headingLine(discipline(d).code));

    int shown = 0;
    int count = 0;
    int position = 0;
    walkPodiumThenClasses(
        table, PodiumWalk{classHeadings(d), false},
        [&](int r) {
            // Podium rows count on, independently of the class blocks.
            table[r].Sijoitus = ++shown;
            lines.push_back(ListLine::competitorLine(r, shown));
        },
        [&](std::string_view heading) {
            lines.push_back(ListLine::headingLine(heading));
            // count is the 1-based index of the next row in the block. position is the value that
            // row will show.
            count = 1;
            position = 1;
        },
        [&](int r) {
            TLajiKilpailija &row = table[r];
            row.Sijoitus = position;
            lines.push_back(ListLine::competitorLine(r, position));
            ++count;
            // The row after the last one, if any, is empty and never ties.
            if (r == TableRows || !tiesWith(row, table[r + 1]))
                position = count;
        });
}

void Update(const Match &match, DisciplineIndex d, Results &results)
{
    LajiTaulu &table = results.lajiTaulu(d);
    Plokkaa(match, d, table);
    // The BBP shot count is passed for every discipline. Only the BBPC and BBPP bands depend on
    // it.
    Luokittele(d, match.info.laukaukset(MatchGroup::BBP), table);
    Jarjesta(table);
    listDiscipline(d, table, results.lines(d));
}

} // namespace karvio
