// Building, classing and sorting one discipline's result table.
#include "ranking/disciplineranking.h"

#include "model/match.h"
#include "ranking/exchangesort.h"
#include "ranking/tiebreak.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace karvio {

namespace {

// The score bands of every discipline. shots 0: the same bands whatever the
// group shoots; BBPC and BBPP have one line per shot count instead.
struct BandEntry {
    DisciplineIndex d;
    qint32 shots;
    ScoreBands bands;
};

constexpr qint32 NoMaster = -1;

// clang-format off
constexpr std::array<BandEntry, 22> BandTable{{
    {BBPR, 0, {31, 38, NoMaster, 40}},
    {BBPC, 40, {33, 39, NoMaster, 40}}, // 40 shots
    {BBPC, 60, {49, 58, NoMaster, 60}}, // 60 shots
    {BBPC, 80, {66, 78, NoMaster, 80}}, // 80 shots
    {BBPP, 40, {33, 39, NoMaster, 40}}, // 40 shots
    {BBPP, 60, {38, 56, NoMaster, 60}}, // 60 shots
    {BBPP, 80, {50, 74, NoMaster, 80}}, // 80 shots
    {BBPS, 0, {20, 28, NoMaster, 40}},
    {BBPU, 0, {35, 39, NoMaster, 40}},
    {SBPR, 0, {31, 38, NoMaster, 40}},
    {SBPC, 0, {33, 39, NoMaster, 40}},
    {SBPP, 0, {33, 39, NoMaster, 40}},
    {SBPS, 0, {20, 28, NoMaster, 40}},
    {SBPU, 0, {35, 39, NoMaster, 40}},
    {FPP, 0, {22, 28, NoMaster, 40}},
    {FPPAS, 0, {22, 28, NoMaster, 40}},
    {BBRS, 0, {15, 23, 31, 40}},
    {BBRH, 0, {13, 21, 28, 40}},
    {SBRS, 0, {19, 26, 33, 40}},
    {SBRL, 0, {17, 24, 31, 40}},
    {SBRLOS, 0, {17, 24, 31, 40}}, // APP
    {SBRSOS, 0, {17, 24, 31, 40}}, // ARP
}};
// clang-format on

// Whether p's shoot-off results f1..f5 come before q's: the first result that
// differs decides.
bool shootOffsLess(const TLajiKilpailija &p, const TLajiKilpailija &q)
{
    for (int k = 1; k <= 5; ++k) {
        if (p.f[k] != q.f[k])
            return shootOffLess(p.f[k].view(), q.f[k].view());
    }
    return false;
}

// Ranking on equal totals: the shoot-offs when either row has one, else the targets.
bool tieBreakAhead(const TLajiKilpailija &q, const TLajiKilpailija &p)
{
    if (!p.f[1].isEmpty() || !q.f[1].isEmpty())
        return shootOffsLess(p, q);
    return targetsAhead(q, p);
}

} // namespace

std::optional<std::string_view> ScoreBands::classFor(qint32 total) const
{
    if (total < 0)
        return std::nullopt;
    if (total <= bTop)
        return classes::B;
    if (total <= aTop)
        return classes::A;
    if (masterTop >= 0 && total <= masterTop)
        return classes::Master;
    if (total <= intTop)
        return classes::Int;
    return std::nullopt;
}

std::optional<ScoreBands> scoreBands(DisciplineIndex d, qint32 bbpShots)
{
    for (const BandEntry &entry : BandTable) {
        if (entry.d == d && (entry.shots == 0 || entry.shots == bbpShots))
            return entry.bands;
    }
    return std::nullopt;
}

bool shootOffLess(std::string_view a, std::string_view b)
{
    // memcmp compares unsigned bytes, whatever the signedness of char.
    const std::size_t common = std::min(a.size(), b.size());
    const int c = common == 0 ? 0 : std::memcmp(a.data(), b.data(), common);
    if (c != 0)
        return c < 0;
    return a.size() < b.size();
}

bool ranksAhead(const TLajiKilpailija &q, const TLajiKilpailija &p)
{
    if (q.Yhteensa != p.Yhteensa)
        return q.Yhteensa > p.Yhteensa;
    return tieBreakAhead(q, p);
}

bool tiesWith(const TLajiKilpailija &row, const TLajiKilpailija &next)
{
    if (row.Yhteensa != next.Yhteensa || row.Luokka != next.Luokka)
        return false;
    if (!row.f[1].isEmpty() || !next.f[1].isEmpty())
        return row.f == next.f;
    return targetTieBreak(row) == targetTieBreak(next);
}

int Plokkaa(const Match &match, DisciplineIndex d, LajiTaulu &table)
{
    table.fill(TLajiKilpailija());
    const bool caliber = discipline(d).hasCaliber();
    int k = 0;
    for (int slot = 1; slot <= Match::MaxCompetitors; ++slot) {
        const TKilpailija &c = match.Kilpailijat[slot];
        if (!c.Lajit[d] || c.Nimi.isEmpty())
            continue;
        TLajiKilpailija &row = table[++k];
        row.Sijoitus = c.VarattuLuku[d];
        row.Kilpnumero = c.Kilpnumero;
        row.Nimi = c.Nimi;
        row.Seura = c.Seura;
        row.Maa = c.Maa;
        row.Luokka = c.Luokka[d];
        row.Kana = c.Kana[d];
        row.Sika = c.Sika[d];
        row.Kalkkuna = c.Kalkkuna[d];
        row.Passi = c.Passi[d];
        row.Yhteensa = c.Yhteensa[d];
        row.Ase = c.Aseet[d].Ase;
        row.Malli = c.Aseet[d].Malli;
        if (caliber)
            row.Kaliiperi = c.Aseet[d].Kaliiperi;
        for (int f = 1; f <= 5; ++f)
            row.f[f] = c.f[f][d];
    }
    return k;
}

void Luokittele(DisciplineIndex d, qint32 bbpShots, LajiTaulu &table)
{
    const std::optional<ScoreBands> bands = scoreBands(d, bbpShots);
    if (!bands)
        return;
    for (TLajiKilpailija &row : table) {
        if (row.Luokka != classes::Eiluok)
            continue;
        if (const std::optional<std::string_view> cls = bands->classFor(row.Yhteensa))
            row.Luokka.setBytes(*cls);
    }
}

void Jarjesta(LajiTaulu &table)
{
    const int n = usedRows(table);

    // Rows with a first shoot-off result rank above the others of their
    // total, and among themselves by their results; give each a dense rank of
    // its results so that one key orders every pair.
    std::array<qint16, TableRows> shotOff;
    int m = 0;
    for (int r = 1; r <= n; ++r) {
        if (!table[r].f[1].isEmpty())
            shotOff[static_cast<std::size_t>(m++)] = static_cast<qint16>(r);
    }
    const auto resultsLess = [&table](int a, int b) { return shootOffsLess(table[a], table[b]); };
    std::sort(shotOff.begin(), shotOff.begin() + m, resultsLess);
    std::array<qint16, TableRows + 1> resultRank{};
    for (int k = 1; k < m; ++k) {
        const std::size_t at = static_cast<std::size_t>(k);
        resultRank[shotOff[at]] = static_cast<qint16>(
            resultRank[shotOff[at - 1]] + (resultsLess(shotOff[at - 1], shotOff[at]) ? 1 : 0));
    }

    constexpr std::uint64_t AboveTargets = std::uint64_t(1) << 37;
    exchangeSort(
        table, n,
        [&resultRank](const TLajiKilpailija &row, int r) {
            if (!row.f[1].isEmpty())
                return rankkey::make(row.Yhteensa, AboveTargets | std::uint64_t(resultRank[r]));
            return rankkey::byTargets(row.Yhteensa, row.Passi, row.Kalkkuna, row.Sika);
        },
        ranksAhead);
}

} // namespace karvio
