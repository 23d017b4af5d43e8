// The six aggregates: each ranks the competitors who shoot every discipline of
// a set by the sum of their results there. BBP, SBP and Standing keep each
// competitor in the row of its registry slot; FP, SBR and BBR pack them from
// row 1. The placement decides how complete ties leave the sort.
#pragma once

#include "ranking/listline.h"
#include "ranking/tables.h"

#include <span>

namespace karvio {

class Match;
class Results;

// The member columns of the aggregate's list, in list order: "P/C", "R", "S",
// "U" for the pistol aggregates; the four Standing disciplines; "FPP",
// "FPPAS"; "SBRL", "SBRS"; "BBRH", "BBRS".
std::span<const TeamColumn> aggregateMemberColumns(Aggregate a);

// The member total a column shows for the row: for a "P/C" column the
// Production total when the row's PAggr is set, else the Conventional one.
qint32 memberTotal(const TAggrKilpailija &row, const TeamColumn &column);

// Whether row q ranks ahead of row p: total, then rams, turkeys, pigs.
bool ranksAhead(const TAggrKilpailija &q, const TAggrKilpailija &p);

// Rebuilds the aggregate's table from the registry.
void Plokkaa(const Match &match, Aggregate a, AggrTaulu &table);

// Sorts rows 1 up to the last named row with the exchange sort; empty rows
// among them take part with their zero totals.
void Jarjesta(AggrTaulu &table);

// Lists a sorted table: the aggregate code heading, then every named row with
// positions 1, 2, 3, ... never shared, stored in the row's Sijoitus.
void listAggregate(Aggregate a, AggrTaulu &table, ListLines &lines);

// Builds, sorts and lists the aggregate.
void Update(const Match &match, Aggregate a, Results &results);

} // namespace karvio
