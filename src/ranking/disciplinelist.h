// The list of one discipline: the code heading, the three best overall, then
// one block per class, with every shown position written back into its row.
#pragma once

#include "ranking/listline.h"
#include "ranking/tables.h"

namespace karvio {

class Match;
class Results;

// Lists a table that is already built, classed and sorted: fills `lines` and
// stores each shown position in the row's Sijoitus. Rows 1 to 3 take
// positions 1, 2, 3, never shared; in a class block a row shares its position
// with the row above when the two tie as neighbours in the whole table.
void listDiscipline(DisciplineIndex d, LajiTaulu &table, ListLines &lines);

// Ranks discipline d from the match (build, class, sort) and refills its list.
void Update(const Match &match, DisciplineIndex d, Results &results);

} // namespace karvio
