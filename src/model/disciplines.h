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
    const char *code;     // BBPR ... SBRSOS: names, overview text, list headings
    const char *caption;  // tab and check box caption ("APP", "ARP" for 17, 18)
    const char *longName; // printed list title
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
constexpr int index(MatchGroup g) { return static_cast<int>(g); }

struct AggregateInfo {
    Aggregate aggregate;
    const char *code;      // "BBPAggr" (list heading)
    const char *caption;   // "BBP Agg" (tab caption)
    const char *longName;  // "Big Bore Pistol Aggregate"
    std::span<const DisciplineIndex> disciplines; // the disciplines it adds up
};
const AggregateInfo &aggregate(Aggregate a);
constexpr int index(Aggregate a) { return static_cast<int>(a); }

struct TeamGroupInfo {
    TeamGroup group;
    const char *text;      // stored in TJoukkue::Laji: "BBP" ... "Stand"
    const char *title;     // printed title
    Aggregate aggregate;   // the aggregate table the team results come from
};
const TeamGroupInfo &teamGroup(TeamGroup g);
constexpr int index(TeamGroup g) { return static_cast<int>(g); }

// The target kinds in their column order, with their captions.
struct TargetInfo {
    const char *field;
    const char *caption;
};
inline constexpr std::array<TargetInfo, 4> Targets{{
    {"Kana", "Chicken"},
    {"Sika", "Pig"},
    {"Kalkkuna", "Turkey"},
    {"Passi", "Ram"},
}};

} // namespace karvio
