// Building and sorting the six team tables.
#include "ranking/teamranking.h"

#include "model/match.h"
#include "ranking/aggregates.h"
#include "ranking/exchangesort.h"
#include "ranking/tiebreak.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace karvio {

namespace {

// The P/C column carries both pistol disciplines of the pair, so a member's total there comes from
// the one chosen in the aggregate.
constexpr std::array<TeamColumn, 4> BBPColumns{{
    {"BBPR", BBPR},
    productionOrConventional("P/C", BBPProductionConventional),
    {"BBPS", BBPS},
    {"BBPU", BBPU},
}};
constexpr std::array<TeamColumn, 4> SBPColumns{{
    {"SBPR", SBPR},
    productionOrConventional("P/C", SBPProductionConventional),
    {"SBPS", SBPS},
    {"SBPU", SBPU},
}};
// In the two-column groups, LajiYhteensa[3] and [4] are never written by PlokkaaJoukkue.
constexpr std::array<TeamColumn, 2> FPColumns{{{"FPP", FPP}, {"FPPAS", FPPAS}}};
constexpr std::array<TeamColumn, 2> SBRColumns{{{"SBRL", SBRL}, {"SBRS", SBRS}}};
constexpr std::array<TeamColumn, 2> BBRColumns{{{"BBRH", BBRH}, {"BBRS", BBRS}}};
constexpr std::array<TeamColumn, 4> StandColumns{{
    {"BBPS", BBPS},
    {"SBPS", SBPS},
    {"FPP", FPP},
    {"FPPAS", FPPAS},
}};

// A name's length and first seven bytes in one word: most rows differ from a
// member's name in it, so few need their whole names compared. The bytes past
// a text's length are zero, so the word is well defined.
using NameSignature = std::uint64_t;
using NameSignatures = std::array<NameSignature, TableRows + 1>;

// Equal names always give equal signatures, so a differing signature rules a row out without
// comparing the names. The length fits the low byte, since names hold at most 25 bytes.
NameSignature signature(const FixedText<25> &name)
{
    NameSignature head = 0;
    std::memcpy(&head, name.data(), 7);
    return head << 8 | NameSignature(name.size());
}

// The last aggregate row whose name equals the member's, which is the one that
// would win if every matching row were applied in turn; 0 when none matches.
int lastMatchingRow(const AggrTaulu &aggregate, const NameSignatures &signatures,
                    const FixedText<25> &name)
{
    const NameSignature wanted = signature(name);
    // Searching from the last row returns the winning match at once. A member with an empty name
    // equals every empty row's name, so it takes the last empty row.
    for (int r = TableRows; r >= 1; --r) {
        // The signature is only a filter; the full comparison settles rows that share length and
        // first seven bytes.
        if (signatures[static_cast<std::size_t>(r)] == wanted && aggregate[r].Nimi == name)
            return r;
    }
    return 0;
}

} // namespace

std::span<const TeamColumn> teamColumns(TeamGroup group)
{
    switch (group) {
    case TeamGroup::BBP:
        return BBPColumns;
    case TeamGroup::SBP:
        return SBPColumns;
    case TeamGroup::FP:
        return FPColumns;
    case TeamGroup::SBR:
        return SBRColumns;
    case TeamGroup::BBR:
        return BBRColumns;
    case TeamGroup::Stand:
        return StandColumns;
    }
    // Reached only for a value outside the enum. The empty span then leaves every LajiYhteensa
    // column unwritten.
    return {};
}

// Example: two teams at 120 with 10 and 8 rams. The totals tie, so targetsAhead puts the team with
// 10 rams ahead.
bool ranksAhead(const TJoukkueTulos &q, const TJoukkueTulos &p)
{
    if (q.Yhteensa[4] != p.Yhteensa[4])
        return q.Yhteensa[4] > p.Yhteensa[4];
    return targetsAhead(q, p);
}

void PlokkaaJoukkue(const Match &match, TeamGroup group, const AggrTaulu &aggregate,
                    JoukkueTaulu &table)
{
    // Clearing first drops the teams of the previous recomputation, so usedRows later counts only
    // the teams placed here.
    table.fill(TJoukkueTulos());
    const std::string_view text = teamGroup(group).text;
    const std::span<const TeamColumn> columns = teamColumns(group);
    // Computed once per table rather than once per member lookup; index 0 stays unused.
    NameSignatures signatures;
    for (int r = 1; r <= TableRows; ++r)
        signatures[static_cast<std::size_t>(r)] = signature(aggregate[r].Nimi);
    // m packs the group's teams from row 1 in registry slot order.
    int m = 0;
    for (int slot = 1; slot <= Match::MaxTeams; ++slot) {
        const TJoukkue &team = match.Joukkueet[slot];
        if (team.Laji != text)
            continue;
        TJoukkueTulos &row = table[++m];
        // Sijoitus starts as the team's registry number.
        row.Sijoitus = team.JoukkNumero;
        row.JoukkNimi = team.JoukkNimi;
        row.Laji = team.Laji;
        row.Kilpailija = team.Kilpailija;

        for (int p = 1; p <= 3; ++p) {
            // A member with no matching row keeps the cleared sums, so the team sum counts that
            // member as zero.
            const int r = lastMatchingRow(aggregate, signatures, row.Kilpailija[p]);
            if (r == 0)
                continue;
            const TAggrKilpailija &member = aggregate[r];
            row.Kana[p] = member.Kana;
            row.Sika[p] = member.Sika;
            row.Kalkkuna[p] = member.Kalkkuna;
            row.Passi[p] = member.Passi;
            row.Yhteensa[p] = member.Yhteensa;
            // c starts at 1 so that LajiYhteensa[c] follows the order of teamColumns.
            int c = 0;
            for (const TeamColumn &column : columns)
                row.LajiYhteensa[++c][p] = memberTotal(member, column);
        }
        // Index 4 sums the three members in 64 bits. For example, 95 + 88 with one member not
        // found gives 183.
        row.Kana[4] = row.Kana[1] + row.Kana[2] + row.Kana[3];
        row.Sika[4] = row.Sika[1] + row.Sika[2] + row.Sika[3];
        row.Kalkkuna[4] = row.Kalkkuna[1] + row.Kalkkuna[2] + row.Kalkkuna[3];
        row.Passi[4] = row.Passi[1] + row.Passi[2] + row.Passi[3];
        row.Yhteensa[4] = row.Yhteensa[1] + row.Yhteensa[2] + row.Yhteensa[3];
    }
}

// Teams are packed from row 1, so usedRows is the team count. The key packs total, rams, turkeys
// and pigs, in the same order ranksAhead decides.
void JarjestaJoukkue(JoukkueTaulu &table)
{
    exchangeSort(
        table, usedRows(table),
        [](const TJoukkueTulos &row, int) {
            return rankkey::byTargets(row.Yhteensa[4], row.Passi[4], row.Kalkkuna[4], row.Sika[4]);
        },
        static_cast<bool (*)(const TJoukkueTulos &, const TJoukkueTulos &)>(ranksAhead));
}

} // namespace karvio
