// The ranking of one discipline: building its table from the registry
// (Plokkaa), classing the unclassified rows by score band (Luokittele) and the
// exchange sort with its tie-break chain (Jarjesta). One operation each, taking
// a DisciplineIndex; the per-discipline differences are data.
#pragma once

#include "ranking/tables.h"

#include <optional>
#include <string_view>

namespace karvio {

class Match;

// Upper bounds of the score bands: B is 0..bTop, A up to aTop, Master up to
// masterTop (rifle and air only), Int up to intTop. A total above intTop or
// below 0 falls in no band.
struct ScoreBands {
    qint32 bTop;
    qint32 aTop;
    qint32 masterTop; // < 0: the discipline has no Master band
    qint32 intTop;

    // The class for the total, or nothing when the total falls in no band.
    std::optional<std::string_view> classFor(qint32 total) const;
};

// The discipline's bands. BBPC and BBPP follow the BBP group's shots per
// discipline (40, 60 or 80); with any other count they have none.
std::optional<ScoreBands> scoreBands(DisciplineIndex d, qint32 bbpShots);

// Shoot-off text order: byte by byte on unsigned codes, then the shorter text
// first, so "10" < "9" and "" < "0".
bool shootOffLess(std::string_view a, std::string_view b);

// Whether row q ranks ahead of row p: total, then the shoot-offs f1..f5 as
// text when either has an f1, otherwise rams, turkeys and pigs. Chickens never decide.
bool ranksAhead(const TLajiKilpailija &q, const TLajiKilpailija &p);

// Whether two neighbouring rows share a position in a class block: the same
// class and neither ranks ahead of the other.
bool tiesWith(const TLajiKilpailija &row, const TLajiKilpailija &next);

// Rebuilds the table: every named competitor who shoots d, in slot order from row 1.
// Returns the number of rows filled.
int Plokkaa(const Match &match, DisciplineIndex d, LajiTaulu &table);

// Gives each "Eiluok" row the class of its total's band; the registry keeps "Eiluok".
void Luokittele(DisciplineIndex d, qint32 bbpShots, LajiTaulu &table);

// Sorts the used rows into ranking order with the exchange sort. Rows that tie
// completely end up in the order this particular sort leaves them, which the
// lists depend on.
void Jarjesta(LajiTaulu &table);

} // namespace karvio
