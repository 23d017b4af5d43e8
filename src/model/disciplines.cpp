#include "model/disciplines.h"

#include <cassert>

namespace karvio {

namespace {

using G = MatchGroup;

// Gun text offsets as the competitor record lays them out.
constexpr std::array<DisciplineInfo, DisciplineCount> Disciplines{{
    {1, "BBPR", "BBPR", "Big Bore Pistol Revolver", G::BBP, G::BBP, false, {191, 202, 213}},
    {2, "BBPC", "BBPC", "Big Bore Pistol Conventional", G::BBP, G::BBP, false, {224, 235, 246}},
    {3, "BBPP", "BBPP", "Big Bore Pistol Production", G::BBP, G::BBP, false, {257, 268, 279}},
    {4, "BBPS", "BBPS", "Big Bore Pistol Standing", G::BBP, G::BBP, false, {290, 301, 312}},
    {5, "BBPU", "BBPU", "Big Bore Pistol Unlimited", G::BBP, G::BBP, false, {323, 334, 345}},
    {6, "SBPR", "SBPR", "Small Bore Pistol Revolver", G::SBP, G::SBP, false, {356, 367, 0}},
    {7, "SBPC", "SBPC", "Small Bore Pistol Conventional", G::SBP, G::SBP, false, {378, 389, 0}},
    {8, "SBPP", "SBPP", "Small Bore Pistol Production", G::SBP, G::SBP, false, {400, 411, 0}},
    {9, "SBPS", "SBPS", "Small Bore Pistol Standing", G::SBP, G::SBP, false, {422, 433, 0}},
    {10, "SBPU", "SBPU", "Small Bore Pistol Unlimited", G::SBP, G::SBP, false, {444, 455, 0}},
    {11, "FPP", "FPP", "Field Pistol Production", G::FP, G::FP, false, {466, 477, 488}},
    {12, "FPPAS", "FPPAS", "Field Pistol Production Any Sight", G::FP, G::FP, false,
     {499, 510, 521}},
    {13, "BBRS", "BBRS", "Big Bore Rifle Silhouette", G::BBR, G::BBR, true, {532, 543, 554}},
    {14, "BBRH", "BBRH", "Big Bore Rifle Hunter", G::BBR, G::BBR, true, {565, 576, 587}},
    {15, "SBRS", "SBRS", "Small Bore Rifle Silhouette", G::SBR, G::SBR, true, {598, 609, 0}},
    {16, "SBRL", "SBRL", "Small Bore Rifle Light", G::SBR, G::SBR, true, {620, 631, 0}},
    {17, "SBRLOS", "APP", "Air Pistol Production", G::SBR, std::nullopt, true, {642, 653, 0}},
    {18, "SBRSOS", "ARP", "Air Rifle Production", G::SBR, std::nullopt, true, {664, 675, 0}},
}};

constexpr std::array<std::string_view, 4> PistolClasses{classes::Int, classes::A, classes::B,
                                                        classes::Eiluok};
constexpr std::array<std::string_view, 5> RifleClasses{classes::Int, classes::A, classes::B,
                                                       classes::Master, classes::Eiluok};
constexpr std::array<std::string_view, 3> PistolHeadings{classes::Int, classes::A, classes::B};
constexpr std::array<std::string_view, 4> RifleHeadings{classes::Int, classes::Master, classes::A,
                                                        classes::B};

constexpr std::array<DisciplineIndex, 5> BBPDisciplines{1, 2, 3, 4, 5};
constexpr std::array<DisciplineIndex, 5> SBPDisciplines{6, 7, 8, 9, 10};
constexpr std::array<DisciplineIndex, 2> FPDisciplines{11, 12};
constexpr std::array<DisciplineIndex, 2> SBRDisciplines{15, 16};
constexpr std::array<DisciplineIndex, 2> BBRDisciplines{13, 14};
constexpr std::array<DisciplineIndex, 4> StandingDisciplines{4, 9, 11, 12};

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

constexpr std::array<TeamGroupInfo, TeamGroupCount> TeamGroups{{
    {TeamGroup::BBP, "BBP", "Big Bore Pistol Teams", Aggregate::BBP},
    {TeamGroup::SBP, "SBP", "Small Bore Pistol Teams", Aggregate::SBP},
    {TeamGroup::FP, "FP", "Field Pistol Teams", Aggregate::FP},
    {TeamGroup::SBR, "SBR", "Small Bore Rifle Teams", Aggregate::SBR},
    {TeamGroup::BBR, "BBR", "Big Bore Rifle Teams", Aggregate::BBR},
    {TeamGroup::Stand, "Stand", "Standing Teams", Aggregate::Standing},
}};

} // namespace

const DisciplineInfo &discipline(DisciplineIndex d)
{
    assert(d >= 1 && d <= DisciplineCount);
    return Disciplines[static_cast<std::size_t>(d - 1)];
}

std::optional<DisciplineIndex> disciplineByCode(QStringView code)
{
    for (const DisciplineInfo &info : Disciplines) {
        if (code == QLatin1StringView(info.code))
            return info.index;
    }
    return std::nullopt;
}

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

const MatchGroupInfo &matchGroup(MatchGroup g)
{
    return MatchGroups[static_cast<std::size_t>(g)];
}

const AggregateInfo &aggregate(Aggregate a)
{
    return Aggregates[static_cast<std::size_t>(a)];
}

const TeamGroupInfo &teamGroup(TeamGroup g)
{
    return TeamGroups[static_cast<std::size_t>(g)];
}

} // namespace karvio
