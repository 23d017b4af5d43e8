// The derived result tables: one ranked table per discipline, per aggregate
// and per team group. They are rebuilt from the registry by every full
// recomputation and never stored. Every row can hold a participant: the sorts
// exchange rows through a temporary, so no participant is lost to an exchange row.
#pragma once

#include "model/disciplines.h"
#include "model/fixedtext.h"
#include "model/onebased.h"

#include <QtGlobal>

namespace karvio {

constexpr int TableRows = 500;     // rows of a discipline or aggregate table
constexpr int TeamTableRows = 100; // rows of a team table

// One result row of a discipline.
struct TLajiKilpailija {
    qint32 Sijoitus = 0; // shown position, written when the list is built
    qint32 Kilpnumero = 0;
    FixedText<25> Nimi; // empty: the row holds no competitor
    FixedText<10> Seura;
    FixedText<3> Maa;
    FixedText<6> Luokka;
    qint32 Kana = 0;
    qint32 Sika = 0;
    qint32 Kalkkuna = 0;
    qint32 Passi = 0;
    qint32 Yhteensa = 0;
    FixedText<10> Ase;
    FixedText<10> Malli;
    FixedText<10> Kaliiperi;
    OneBased<FixedText<2>, 5> f; // f[1] .. f[5]

    bool isEmpty() const { return Nimi.isEmpty(); }
    bool operator==(const TLajiKilpailija &) const = default;
};
using LajiTaulu = OneBased<TLajiKilpailija, TableRows>;

// One aggregate row, one shape for all six aggregates: the member discipline
// totals are kept by DisciplineIndex (BBPRYhteensa is Yhteensat[1], and so on;
// only the aggregate's own disciplines are filled).
struct TAggrKilpailija {
    qint32 Sijoitus = 0;
    qint32 Kilpnumero = 0;
    FixedText<25> Nimi;
    FixedText<10> Seura;
    FixedText<3> Maa; // never filled
    // Sums over the counted disciplines: 64-bit, so that no counts a record
    // can carry overflow them.
    qint64 Kana = 0;
    qint64 Sika = 0;
    qint64 Kalkkuna = 0;
    qint64 Passi = 0;
    qint64 Yhteensa = 0;
    OneBased<qint32, DisciplineCount> Yhteensat;
    // The pistol aggregates' choice flags (BBPPAggr/BBPCAggr or SBPPAggr/SBPCAggr).
    bool PAggr = false;
    bool CAggr = false;

    bool isEmpty() const { return Nimi.isEmpty(); }
    bool operator==(const TAggrKilpailija &) const = default;
};
using AggrTaulu = OneBased<TAggrKilpailija, TableRows>;

// One team result row. Index 4 of the per-member arrays is the team sum;
// LajiYhteensa[c][p] is member p's total in the group's discipline column c.
struct TJoukkueTulos {
    qint32 Sijoitus = 0;
    FixedText<10> JoukkNimi; // empty: the row holds no team
    FixedText<5> Laji;
    OneBased<FixedText<25>, 3> Kilpailija;
    // The members' aggregate sums and the team's, 64-bit as the aggregates'.
    OneBased<qint64, 4> Kana;
    OneBased<qint64, 4> Sika;
    OneBased<qint64, 4> Kalkkuna;
    OneBased<qint64, 4> Passi;
    OneBased<qint64, 4> Yhteensa;
    OneBased<OneBased<qint32, 3>, 4> LajiYhteensa;

    bool isEmpty() const { return JoukkNimi.isEmpty(); }
    bool operator==(const TJoukkueTulos &) const = default;
};
using JoukkueTaulu = OneBased<TJoukkueTulos, TeamTableRows>;

// A discipline column of a team group: the discipline counted, or for the
// pistol "P/C" column Production (d) or Conventional (conventional) as the
// member chose in the aggregate.
struct TeamColumn {
    const char *caption;
    DisciplineIndex d;
    DisciplineIndex conventional = 0;
};
// The "P/C" column of a pistol aggregate or team group.
constexpr TeamColumn productionOrConventional(const char *caption, ProductionConventional pair)
{
    return {caption, pair.production, pair.conventional};
}

// The group's discipline columns in stored order: BBPR, P/C, BBPS, BBPU for
// BBP (SBP likewise); FPP, FPPAS; SBRL, SBRS; BBRH, BBRS; BBPS, SBPS, FPP, FPPAS.
std::span<const TeamColumn> teamColumns(TeamGroup group);

// The number of the table's last used row (one with a name, or a team),
// searched from the end; 0 when there is none. Rows before it may be empty.
template <typename Row, int N> int usedRows(const OneBased<Row, N> &table)
{
    for (int r = N; r >= 1; --r) {
        if (!table[r].isEmpty())
            return r;
    }
    return 0;
}

} // namespace karvio
