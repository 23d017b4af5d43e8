// The Competitors tab's overview rows and the competitor pick-list names, both
// read straight from the registry.
#pragma once

#include "ranking/results.h"

#include <QLocale>
#include <QStringList>

#include <vector>

namespace karvio {

class Match;

// One row per slot with a competitor number, in slot order; "Disciplines"
// lists the codes of the disciplines shot, each followed by a blank, in the
// overview's fixed order (SBRSOS before SBRLOS).
std::vector<OverviewRow> UpdateKilpailijaruutu(const Match &match);

// Sorts the rows by name with the locale's collation, letter case significant.
void SorttaaKilpailijaViewi(std::vector<OverviewRow> &rows, const QLocale &locale = QLocale());

// Every non-empty name in slot order, then sorted alphabetically ignoring
// letter case with the locale's collation; names that compare equal keep
// their slot order.
QStringList pickListNames(const Match &match, const QLocale &locale);

} // namespace karvio
