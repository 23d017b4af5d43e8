// The team tables: each team of a group with its members' results taken from
// the group's aggregate table, summed and ranked. teamColumns() is declared
// with the table types.
#pragma once

#include "ranking/tables.h"

namespace karvio {

class Match;

// Whether team q ranks ahead of team p: team total, then the rams, turkeys and
// pigs of the team; chickens never decide.
bool ranksAhead(const TJoukkueTulos &q, const TJoukkueTulos &p);

// Rebuilds the group's table from the team registry and the group's aggregate
// table (which must be ranked in the same recomputation first). Members are
// matched to aggregate rows by their exact name bytes; a member found in no
// row counts zero.
void PlokkaaJoukkue(const Match &match, TeamGroup group, const AggrTaulu &aggregate,
                    JoukkueTaulu &table);

// Sorts the teams into ranking order with the exchange sort.
void JarjestaJoukkue(JoukkueTaulu &table);

} // namespace karvio
