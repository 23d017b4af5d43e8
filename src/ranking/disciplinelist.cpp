// Filling a discipline's list lines from its ranked table.
#include "ranking/disciplinelist.h"

#include "model/match.h"
#include "ranking/disciplineranking.h"
#include "ranking/results.h"

namespace karvio {

void listDiscipline(DisciplineIndex d, LajiTaulu &table, ListLines &lines)
{
    lines.clear();
    lines.push_back(ListLine::headingLine(discipline(d).code));
    const int k = usedRows(table);

    int shown = 0;
    for (int r = 1; r <= 3 && r <= k; ++r) {
        TLajiKilpailija &row = table[r];
        if (row.isEmpty())
            continue;
        row.Sijoitus = ++shown;
        lines.push_back(ListLine::competitorLine(r, shown));
    }

    for (const std::string_view heading : classHeadings(d)) {
        lines.push_back(ListLine::headingLine(heading));
        int count = 1;
        int position = 1;
        for (int r = 4; r <= k; ++r) {
            TLajiKilpailija &row = table[r];
            if (row.Luokka != heading)
                continue;
            row.Sijoitus = position;
            lines.push_back(ListLine::competitorLine(r, position));
            ++count;
            // The row after the last one, if any, is empty and never ties.
            if (r == TableRows || !tiesWith(row, table[r + 1]))
                position = count;
        }
    }
}

void Update(const Match &match, DisciplineIndex d, Results &results)
{
    LajiTaulu &table = results.lajiTaulu(d);
    Plokkaa(match, d, table);
    Luokittele(d, match.info.laukaukset(MatchGroup::BBP), table);
    Jarjesta(table);
    listDiscipline(d, table, results.lines(d));
}

} // namespace karvio
