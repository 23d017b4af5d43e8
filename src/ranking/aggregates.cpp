// Building, sorting and listing the aggregate tables.
#include "ranking/aggregates.h"

#include "model/match.h"
#include "ranking/exchangesort.h"
#include "ranking/results.h"
#include "ranking/tiebreak.h"

#include <array>

namespace karvio {

namespace {

// The "P/C" column carries both the Production and the Conventional discipline. memberTotal picks
// between them for each row.
constexpr std::array<TeamColumn, 4> BBPMembers{{
    productionOrConventional("P/C", BBPProductionConventional),
    {"R", BBPR},
    {"S", BBPS},
    {"U", BBPU},
}};
constexpr std::array<TeamColumn, 4> SBPMembers{{
    productionOrConventional("P/C", SBPProductionConventional),
    {"R", SBPR},
    {"S", SBPS},
    {"U", SBPU},
}};
constexpr std::array<TeamColumn, 2> FPMembers{{{"FPP", FPP}, {"FPPAS", FPPAS}}};
constexpr std::array<TeamColumn, 2> SBRMembers{{{"SBRL", SBRL}, {"SBRS", SBRS}}};
constexpr std::array<TeamColumn, 2> BBRMembers{{{"BBRH", BBRH}, {"BBRS", BBRS}}};
constexpr std::array<TeamColumn, 4> StandingMembers{{
    {"BBPS", BBPS},
    {"SBPS", SBPS},
    {"FPP", FPP},
    {"FPPAS", FPPAS},
}};

// The disciplines of a pistol aggregate.
struct PistolSet {
    // The initialisers below put Conventional in c, Production in p, and R, S and U in r, s and u.
    DisciplineIndex r, c, p, s, u;
};
constexpr PistolSet BBPSet{BBPR, BBPProductionConventional.conventional,
                           BBPProductionConventional.production, BBPS, BBPU};
constexpr PistolSet SBPSet{SBPR, SBPProductionConventional.conventional,
                           SBPProductionConventional.production, SBPS, SBPU};

// Returns true for an empty span.
bool shootsAll(const TKilpailija &c, std::span<const DisciplineIndex> disciplines)
{
    for (const DisciplineIndex d : disciplines) {
        if (!c.Lajit[d])
            return false;
    }
    return true;
}

// Fills the row with the competitor and the sums over the counted disciplines.
// totalFromTargets: the total is the row's target sum rather than the sum of
// the discipline totals (they differ only when a stored total disagrees with
// its target counts).
void fillRow(TAggrKilpailija &row, const TKilpailija &c, Aggregate a,
             std::span<const DisciplineIndex> counted, bool totalFromTargets)
{
    row.Kilpnumero = c.Kilpnumero;
    row.Nimi = c.Nimi;
    row.Seura = c.Seura;
    // Copies the total of every discipline in the aggregate, not only the counted ones. This way a
    // pistol row holds both the P and the C total for memberTotal.
    for (const DisciplineIndex d : aggregate(a).disciplines)
        row.Yhteensat[d] = c.Yhteensa[d];
    qint64 kana = 0, sika = 0, kalkkuna = 0, passi = 0, totals = 0;
    for (const DisciplineIndex d : counted) {
        kana += c.Kana[d];
        sika += c.Sika[d];
        kalkkuna += c.Kalkkuna[d];
        passi += c.Passi[d];
        totals += c.Yhteensa[d];
    }
    row.Kana = kana;
    row.Sika = sika;
    row.Kalkkuna = kalkkuna;
    row.Passi = passi;
    // Example: targets 10, 9, 8 and 7 give a total of 34 from the targets, even if the stored
    // discipline totals add up to 35.
    row.Yhteensa = totalFromTargets ? kana + sika + kalkkuna + passi : totals;
}

// A pistol aggregate's row: Production counts when chosen, then Conventional
// when chosen, so Conventional wins when both flags are set. With neither
// chosen the competitor gets no row although it qualifies.
void fillPistolRow(TAggrKilpailija &row, const TKilpailija &c, Aggregate a, const PistolSet &set,
                   bool production, bool conventional)
{
    // The row stays default and empty, so listAggregate skips it.
    if (!production && !conventional)
        return;
    if (production)
        fillRow(row, c, a, std::array{set.r, set.p, set.s, set.u}, true);
    // When both flags are set, this second call overwrites every sum, so Conventional is what
    // counts. Both flags are still stored as given.
    if (conventional)
        fillRow(row, c, a, std::array{set.r, set.c, set.s, set.u}, true);
    row.PAggr = production;
    row.CAggr = conventional;
}

// Requires R, S and U, plus at least one of Conventional or Production.
bool qualifiesPistol(const TKilpailija &c, const PistolSet &set)
{
    return c.Lajit[set.r] && c.Lajit[set.s] && c.Lajit[set.u] && (c.Lajit[set.c] || c.Lajit[set.p]);
}

} // namespace

std::span<const TeamColumn> aggregateMemberColumns(Aggregate a)
{
    switch (a) {
    case Aggregate::BBP:
        return BBPMembers;
    case Aggregate::SBP:
        return SBPMembers;
    case Aggregate::FP:
        return FPMembers;
    case Aggregate::SBR:
        return SBRMembers;
    case Aggregate::BBR:
        return BBRMembers;
    case Aggregate::Standing:
        return StandingMembers;
    }
    // Reached only for a value outside the six enumerators.
    return {};
}

qint32 memberTotal(const TAggrKilpailija &row, const TeamColumn &column)
{
    // A nonzero conventional index marks a P/C column.
    if (column.conventional != 0 && !row.PAggr)
        return row.Yhteensat[column.conventional];
    return row.Yhteensat[column.d];
}

bool ranksAhead(const TAggrKilpailija &q, const TAggrKilpailija &p)
{
    if (q.Yhteensa != p.Yhteensa)
        return q.Yhteensa > p.Yhteensa;
    // Equal totals fall through to the target counts.
    return targetsAhead(q, p);
}

void Plokkaa(const Match &match, Aggregate a, AggrTaulu &table)
{
    // Clears rows from the previous build, because not every row is rewritten.
    table.fill(TAggrKilpailija());
    // Slot 1 is examined even when no slot is in use.
    const int n = std::max(match.KaytetytPaikat(), 1);
    const std::span<const DisciplineIndex> disciplines = aggregate(a).disciplines;
    int packed = 0;
    // Example: if only slots 2 and 5 shoot every FP discipline, FP fills rows 1 and 2, whereas BBP
    // would use rows 2 and 5.
    for (int slot = 1; slot <= n; ++slot) {
        const TKilpailija &c = match.Kilpailijat[slot];
        // BBP, SBP and Standing keep the slot's row; the others pack.
        switch (a) {
        case Aggregate::BBP:
            if (qualifiesPistol(c, BBPSet))
                fillPistolRow(table[slot], c, a, BBPSet, c.BBPPAggr, c.BBPCAggr);
            break;
        case Aggregate::SBP:
            if (qualifiesPistol(c, SBPSet))
                fillPistolRow(table[slot], c, a, SBPSet, c.SBPPAggr, c.SBPCAggr);
            break;
        case Aggregate::Standing:
            if (shootsAll(c, disciplines))
                fillRow(table[slot], c, a, disciplines, true);
            break;
        case Aggregate::FP:
        case Aggregate::SBR:
        case Aggregate::BBR:
            if (shootsAll(c, disciplines))
                fillRow(table[++packed], c, a, disciplines, false);
            break;
        }
    }
}

void Jarjesta(AggrTaulu &table)
{
    // The key orders by total and then by rams, turkeys and pigs. The cast names the
    // TAggrKilpailija overload of ranksAhead.
    exchangeSort(
        table, usedRows(table),
        [](const TAggrKilpailija &row, int) {
            return rankkey::byTargets(row.Yhteensa, row.Passi, row.Kalkkuna, row.Sika);
        },
        static_cast<bool (*)(const TAggrKilpailija &, const TAggrKilpailija &)>(ranksAhead));
}

void listAggregate(Aggregate a, AggrTaulu &table, ListLines &lines)
{
    lines.clear();
    lines.push_back(ListLine::headingLine(aggregate(a).code));
    const int n = usedRows(table);
    int position = 0;
    // Example: if row 1 is empty and rows 2 and 3 are named, they get positions 1 and 2. The line
    // still refers to the table row r.
    for (int r = 1; r <= n; ++r) {
        TAggrKilpailija &row = table[r];
        if (row.isEmpty())
            continue;
        row.Sijoitus = ++position;
        lines.push_back(ListLine::competitorLine(r, position));
    }
}

void Update(const Match &match, Aggregate a, Results &results)
{
    AggrTaulu &table = results.aggrTaulu(a);
    // Listing assumes a sorted table, so the order build, sort, list must be kept.
    Plokkaa(match, a, table);
    Jarjesta(table);
    listAggregate(a, table, results.lines(a));
}

} // namespace karvio
