// The discipline table: the single enumeration of the eighteen disciplines,
// their groups, classes, aggregates and team groups. Every per-discipline
// operation elsewhere takes a DisciplineIndex and reads its differences here.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace karvio {

using DisciplineIndex = int; // 1..18

constexpr int DisciplineCount = 18;

// The disciplines by their codes in the discipline table. Every order table and
// every comparison with a particular discipline names it by one of these.
inline constexpr DisciplineIndex BBPR = 1;
inline constexpr DisciplineIndex BBPC = 2;
inline constexpr DisciplineIndex BBPP = 3;
inline constexpr DisciplineIndex BBPS = 4;
inline constexpr DisciplineIndex BBPU = 5;
inline constexpr DisciplineIndex SBPR = 6;
inline constexpr DisciplineIndex SBPC = 7;
inline constexpr DisciplineIndex SBPP = 8;
inline constexpr DisciplineIndex SBPS = 9;
inline constexpr DisciplineIndex SBPU = 10;
inline constexpr DisciplineIndex FPP = 11;
inline constexpr DisciplineIndex FPPAS = 12;
inline constexpr DisciplineIndex BBRS = 13;
inline constexpr DisciplineIndex BBRH = 14;
inline constexpr DisciplineIndex SBRS = 15;
inline constexpr DisciplineIndex SBRL = 16;
inline constexpr DisciplineIndex SBRLOS = 17; // caption "APP"
inline constexpr DisciplineIndex SBRSOS = 18; // caption "ARP"

// Per-discipline arrays of the competitor record have 20 entries; 19 and 20 are never used.
constexpr int DisciplineSlots = 20;

// The five match groups that the match information switches on and off. The
// competitor entry window uses the same five as its frames.
enum class MatchGroup { BBP, SBP, FP, SBR, BBR };
constexpr int MatchGroupCount = 5;

enum class Aggregate { BBP, SBP, FP, SBR, BBR, Standing };
constexpr int AggregateCount = 6;

enum class TeamGroup { BBP, SBP, FP, SBR, BBR, Stand };
constexpr int TeamGroupCount = 6;

namespace classes {
inline constexpr std::string_view Int = "Int";
inline constexpr std::string_view A = "A";
inline constexpr std::string_view B = "B";
inline constexpr std::string_view Master = "Master";
inline constexpr std::string_view Eiluok = "Eiluok";
} // namespace classes

struct GunOffsets {
    int ase;
    int malli;
    int kaliiperi; // 0: the discipline has no caliber field
};

struct DisciplineInfo {
    DisciplineIndex index;
    const char *code;                     // BBPR ... SBRSOS: names, overview text, list headings
    const char *caption;                  // tab and check box caption ("APP", "ARP" for 17, 18)
    const char *longName;                 // printed list title
    MatchGroup entryGroup;                // frame of the entry window
    std::optional<MatchGroup> matchGroup; // none for APP and ARP
    bool rifle;                           // disciplines 13..18 offer "Master"
    GunOffsets gun;                       // offsets of the gun texts in the record
    bool hasCaliber() const { return gun.kaliiperi != 0; }
    QString codeText() const { return QString::fromLatin1(code); }
    QString captionText() const { return QString::fromLatin1(caption); }
    QString longNameText() const { return QString::fromLatin1(longName); }
};

const DisciplineInfo &discipline(DisciplineIndex d);
std::optional<DisciplineIndex> disciplineByCode(QStringView code);

// The class texts a competitor may hold in the discipline, as offered by the entry window.
std::span<const std::string_view> allowedClasses(DisciplineIndex d);
// The class blocks of the discipline's lists, in list order: Int, A, B or Int, Master, A, B.
std::span<const std::string_view> classHeadings(DisciplineIndex d);

struct MatchGroupInfo {
    MatchGroup group;
    const char *name; // "BBP" ...
    std::span<const DisciplineIndex> disciplines;
    Aggregate aggregate; // the aggregate whose tab the group hides with its disciplines
};
const MatchGroupInfo &matchGroup(MatchGroup g);
constexpr int index(MatchGroup g)
{
    return static_cast<int>(g);
}

struct AggregateInfo {
    Aggregate aggregate;
    const char *code;                             // "BBPAggr" (list heading)
    const char *caption;                          // "BBP Agg" (tab caption)
    const char *longName;                         // "Big Bore Pistol Aggregate"
    std::span<const DisciplineIndex> disciplines; // the disciplines it adds up
};
const AggregateInfo &aggregate(Aggregate a);
constexpr int index(Aggregate a)
{
    return static_cast<int>(a);
}

struct TeamGroupInfo {
    TeamGroup group;
    const char *text;    // stored in TJoukkue::Laji: "BBP" ... "Stand"
    const char *title;   // printed title
    Aggregate aggregate; // the aggregate table the team results come from
};
const TeamGroupInfo &teamGroup(TeamGroup g);
constexpr int index(TeamGroup g)
{
    return static_cast<int>(g);
}

// The pistol aggregates count either Production or Conventional, as each
// competitor chooses; Production is the default.
struct ProductionConventional {
    DisciplineIndex production;
    DisciplineIndex conventional;
};
inline constexpr ProductionConventional BBPProductionConventional{BBPP, BBPC};
inline constexpr ProductionConventional SBPProductionConventional{SBPP, SBPC};

// The orders in which the program goes through the disciplines. Each differs
// from index order and from the others; readers of the outputs depend on them.

// The competitor overview's discipline texts and the competitor entry window's
// filling of a shown competitor: the pistols by group, the field pistols, then
// the rifles with the air disciplines between SBR and BBR, ARP's before APP's.
inline constexpr std::array<DisciplineIndex, DisciplineCount> DisplayOrder{
    BBPR, BBPC, BBPP, BBPS, BBPU, FPP,    FPPAS,  SBPR, SBPC,
    SBPP, SBPS, SBPU, SBRS, SBRL, SBRSOS, SBRLOS, BBRS, BBRH};

// The full recomputation: the twelve pistol lists (BBP with Production before
// Conventional, FP, SBP likewise), then the six rifle and air lists.
inline constexpr std::array<DisciplineIndex, DisciplineCount> RecomputeOrder{
    BBPR, BBPP, BBPC, BBPS, BBPU, FPP,    FPPAS,  SBPR, SBPP,
    SBPC, SBPS, SBPU, SBRS, SBRL, SBRSOS, SBRLOS, BBRS, BBRH};
inline constexpr int RecomputedPistols = 12;
inline constexpr std::span<const DisciplineIndex> RecomputePistolOrder{RecomputeOrder.data(),
                                                                       RecomputedPistols};
inline constexpr std::span<const DisciplineIndex> RecomputeRifleOrder{
    RecomputeOrder.data() + RecomputedPistols, DisciplineCount - RecomputedPistols};

// The CSV discipline file: the sixteen firearm disciplines, the small-bore
// rifles before the big-bore rifles; the air disciplines are not exported.
inline constexpr std::array<DisciplineIndex, 16> CsvOrder{
    BBPR, BBPC, BBPP, BBPS, BBPU, SBPR, SBPC, SBPP, SBPS, SBPU, FPP, FPPAS, SBRS, SBRL, BBRS, BBRH};

// The discipline lists of the printed report in printing order (lists 1 to 18).
inline constexpr std::array<DisciplineIndex, DisciplineCount> ReportOrder{
    FPP,  FPPAS, BBPP, BBPR, BBPS, BBPU, BBPC, SBRLOS, SBRSOS,
    SBRL, SBRS,  BBRH, BBRS, SBPP, SBPR, SBPS, SBPU,   SBPC};

// The results upload, group by group (FP, BBP, SBP, SBR, BBR); within a group
// not in index order. APP and ARP are never sent.
inline constexpr std::array<DisciplineIndex, 16> UploadOrder{
    FPP, FPPAS, BBPP, BBPR, BBPS, BBPU, BBPC, SBPP, SBPR, SBPS, SBPU, SBPC, SBRL, SBRS, BBRS, BBRH};

// The target kinds in their column order, with their captions. The windows
// show the captions translated (context "karvio::Targets"); reports, files
// and uploads keep them as they are.
struct TargetInfo {
    const char *field;
    const char *caption;
};
inline constexpr std::array<TargetInfo, 4> Targets{{
    {"Kana", QT_TRANSLATE_NOOP("karvio::Targets", "Chicken")},
    {"Sika", QT_TRANSLATE_NOOP("karvio::Targets", "Pig")},
    {"Kalkkuna", QT_TRANSLATE_NOOP("karvio::Targets", "Turkey")},
    {"Passi", QT_TRANSLATE_NOOP("karvio::Targets", "Ram")},
}};

} // namespace karvio
