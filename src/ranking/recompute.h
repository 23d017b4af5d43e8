// UpdateClick: the single full recomputation. It rebuilds every discipline
// table and list, the aggregates, the Competitors tab and the team tables, in
// the program's fixed order, reading the match and writing only `results`.
#pragma once

#include <QStringList>

namespace karvio {

class Match;
class Results;

// oldVersionTicked: the "Load old version files" box, read by the header lines.
void UpdateClick(const Match &match, Results &results, bool oldVersionTicked);

// The names for the competitor pick lists: every non-empty name, in
// alphabetical order ignoring letter case (TaytakilpailijaCombo1).
QStringList pickListNames(const Match &match);

} // namespace karvio
