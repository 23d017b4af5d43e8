/*
 * Holds the constant tables of disciplines, classes, match groups, aggregates and team groups,
 * with lookup functions that return references into them. Compile-time checks keep the discipline
 * table in index order and keep each discipline order free of repeats. Every lookup indexes its
 * table directly, so callers must pass a valid value. Only discipline() asserts its range; the
 * other three lookups do not check theirs.
 */
#include "model/disciplines.h"

#include <cassert>

namespace karvio {

namespace {

using G = MatchGroup;

// Gun text offsets as the competitor record lays them out.
// clang-format off
constexpr std::array<DisciplineInfo, DisciplineCount> Disciplines{{
    {BBPR, "BBPR", "BBPR", "Big Bore Pistol Revolver", G::BBP, G::BBP, false, {191, 202, 213}},
    {BBPC, "BBPC", "BBPC", "Big Bore Pistol Conventional", G::BBP, G::BBP, false, {224, 235, 246}},
    {BBPP, "BBPP", "BBPP", "Big Bore Pistol Production", G::BBP, G::BBP, false, {257, 268, 279}},
    {BBPS, "BBPS", "BBPS", "Big Bore Pistol Standing", G::BBP, G::BBP, false, {290, 301, 312}},
    {BBPU, "BBPU", "BBPU", "Big Bore Pistol Unlimited", G::BBP, G::BBP, false, {323, 334, 345}},
    {SBPR, "SBPR", "SBPR", "Small Bore Pistol Revolver", G::SBP, G::SBP, false, {356, 367, 0}},
    {SBPC, "SBPC", "SBPC", "Small Bore Pistol Conventional", G::SBP, G::SBP, false, {378, 389, 0}},
    {SBPP, "SBPP", "SBPP", "Small Bore Pistol Production", G::SBP, G::SBP, false, {400, 411, 0}},
    {SBPS, "SBPS", "SBPS", "Small Bore Pistol Standing", G::SBP, G::SBP, false, {422, 433, 0}},
    {SBPU, "SBPU", "SBPU", "Small Bore Pistol Unlimited", G::SBP, G::SBP, false, {444, 455, 0}},
    {FPP, "FPP", "FPP", "Field Pistol Production", G::FP, G::FP, false, {466, 477, 488}},
    {FPPAS, "FPPAS", "FPPAS", "Field Pistol Production Any Sight", G::FP, G::FP, false,
     {499, 510, 521}},
    {BBRS, "BBRS", "BBRS", "Big Bore Rifle Silhouette", G::BBR, G::BBR, true, {532, 543, 554}},
    {BBRH, "BBRH", "BBRH", "Big Bore Rifle Hunter", G::BBR, G::BBR, true, {565, 576, 587}},
    {SBRS, "SBRS", "SBRS", "Small Bore Rifle Silhouette", G::SBR, G::SBR, true, {598, 609, 0}},
    {SBRL, "SBRL", "SBRL", "Small Bore Rifle Light", G::SBR, G::SBR, true, {620, 631, 0}},
    {SBRLOS, "SBRLOS", "APP", "Air Pistol Production", G::SBR, std::nullopt, true, {642, 653, 0}},
    {SBRSOS, "SBRSOS", "ARP", "Air Rifle Production", G::SBR, std::nullopt, true, {664, 675, 0}},
}};
// clang-format on

constexpr std::array<std::string_view, 4> PistolClasses{classes::Int, classes::A, classes::B,
                                                        classes::Eiluok};
// Both class lists end with the unclassed class, which the demo match relies on when it leaves the
// last entry out.
constexpr std::array<std::string_view, 5> RifleClasses{classes::Int, classes::A, classes::B,
                                                       classes::Master, classes::Eiluok};
// Headings leave out the unclassed class. The rifle headings put Master second, whereas the class
// list has it fourth.
constexpr std::array<std::string_view, 3> PistolHeadings{classes::Int, classes::A, classes::B};
constexpr std::array<std::string_view, 4> RifleHeadings{classes::Int, classes::Master, classes::A,
                                                        classes::B};

// The two air disciplines, SBRLOS and SBRSOS, appear in no match group list and in no aggregate.
constexpr std::array<DisciplineIndex, 5> BBPDisciplines{BBPR, BBPC, BBPP, BBPS, BBPU};
constexpr std::array<DisciplineIndex, 5> SBPDisciplines{SBPR, SBPC, SBPP, SBPS, SBPU};
constexpr std::array<DisciplineIndex, 2> FPDisciplines{FPP, FPPAS};
constexpr std::array<DisciplineIndex, 2> SBRDisciplines{SBRS, SBRL};
constexpr std::array<DisciplineIndex, 2> BBRDisciplines{BBRS, BBRH};
// The standing aggregate takes disciplines from two match groups: the standing pistols of BBP and
// SBP and both FP disciplines.
constexpr std::array<DisciplineIndex, 4> StandingDisciplines{BBPS, SBPS, FPP, FPPAS};

// matchGroup() indexes this array by the enum's value, so its rows must keep the enum's order. The
// same holds for Aggregates and TeamGroups.
const std::array<MatchGroupInfo, MatchGroupCount> MatchGroups{{
    {G::BBP, "BBP", BBPDisciplines, Aggregate::BBP},
    {G::SBP, "SBP", SBPDisciplines, Aggregate::SBP},
    {G::FP, "FP", FPDisciplines, Aggregate::FP},
    {G::SBR, "SBR", SBRDisciplines, Aggregate::SBR},
    {G::BBR, "BBR", BBRDisciplines, Aggregate::BBR},
}};

const std::array<AggregateInfo, AggregateCount> Aggregates{{
    {Aggregate::BBP, "BBPAggr", "BBP Agg", "Big Bore Pistol Aggregate", BBPDisciplines},
    {Aggregate::SBP, "SBPAggr", "SBP Agg", "Small Bore Pistol Aggregate", SBPDisciplines},
    {Aggregate::FP, "FPAggr", "FPAgg", "Field Pistol Aggregate", FPDisciplines},
    {Aggregate::SBR, "SBRAggr", "SBR Agg", "Small Bore Rifle Aggregate", SBRDisciplines},
    {Aggregate::BBR, "BBRAggr", "BBR Agg", "Big Bore Rifle Aggregate", BBRDisciplines},
    {Aggregate::Standing, "StandingAggr", "Standing Agg", "Standing Aggregate",
     StandingDisciplines},
}};

// The standing team group ranks by the standing aggregate.
constexpr std::array<TeamGroupInfo, TeamGroupCount> TeamGroups{{
    {TeamGroup::BBP, "BBP", "Big Bore Pistol Teams", Aggregate::BBP},
    {TeamGroup::SBP, "SBP", "Small Bore Pistol Teams", Aggregate::SBP},
    {TeamGroup::FP, "FP", "Field Pistol Teams", Aggregate::FP},
    {TeamGroup::SBR, "SBR", "Small Bore Rifle Teams", Aggregate::SBR},
    {TeamGroup::BBR, "BBR", "Big Bore Rifle Teams", Aggregate::BBR},
    {TeamGroup::Stand, "Stand", "Standing Teams", Aggregate::Standing},
}};

// The table's rows stand in index order, so that a DisciplineIndex finds its row.
constexpr bool inIndexOrder()
{
    // This also proves that all DisciplineCount rows are filled. A row left out would be
    // zero-initialized, and its index 0 would fail the check against i + 1.
    for (std::size_t i = 0; i < Disciplines.size(); ++i) {
        if (Disciplines[i].index != static_cast<DisciplineIndex>(i + 1))
            return false;
    }
    return true;
}
static_assert(inIndexOrder());

// An order names real disciplines, none of them twice.
constexpr bool eachAtMostOnce(std::span<const DisciplineIndex> order)
{
    // The extra element lets 1-based indexes be used directly.
    std::array<bool, DisciplineCount + 1> seen{};
    for (const DisciplineIndex d : order) {
        // An index out of range or a repeat fails the check. An order may still leave disciplines
        // out.
        if (d < 1 || d > DisciplineCount || seen[static_cast<std::size_t>(d)])
            return false;
        seen[static_cast<std::size_t>(d)] = true;
    }
    return true;
}
// The five orders come from the header. A repeat in any of them stops the build.
static_assert(eachAtMostOnce(DisplayOrder));
static_assert(eachAtMostOnce(RecomputeOrder));
static_assert(eachAtMostOnce(CsvOrder));
static_assert(eachAtMostOnce(ReportOrder));
static_assert(eachAtMostOnce(UploadOrder));

} // namespace

const DisciplineInfo &discipline(DisciplineIndex d)
{
    // DisciplineIndex is 1-based and the rows 0-based: the first discipline, BBPR, is row 0.
    assert(d >= 1 && d <= DisciplineCount);
    return Disciplines[static_cast<std::size_t>(d - 1)];
}

// A linear search over the discipline rows that needs an exact match of the whole code. An unknown
// code gives nothing.
std::optional<DisciplineIndex> disciplineByCode(QStringView code)
{
    for (const DisciplineInfo &info : Disciplines) {
        if (code == QLatin1StringView(info.code))
            return info.index;
    }
    return std::nullopt;
}

// The rifle flag chooses the list, so SBRLOS, an air pistol discipline, gets the rifle classes,
// since its row is flagged as rifle.
std::span<const std::string_view> allowedClasses(DisciplineIndex d)
{
    if (discipline(d).rifle)
        return RifleClasses;
    return PistolClasses;
}

std::span<const std::string_view> classHeadings(DisciplineIndex d)
{
    if (discipline(d).rifle)
        return RifleHeadings;
    return PistolHeadings;
}

// The enum's value is the row number, without a range check.
const MatchGroupInfo &matchGroup(MatchGroup g)
{
    return MatchGroups[static_cast<std::size_t>(g)];
}

// The enum's value is the row number, without a range check.
const AggregateInfo &aggregate(Aggregate a)
{
    return Aggregates[static_cast<std::size_t>(a)];
}

// The enum's value is the row number, without a range check.
const TeamGroupInfo &teamGroup(TeamGroup g)
{
    return TeamGroups[static_cast<std::size_t>(g)];
}

} // namespace karvio
