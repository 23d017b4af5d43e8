// The 30 printable result lists in their printing order: the check box that
// ticks each one, its caption, its printed title and the table it is filled
// from. The print window, the report pages and the command line share it.
#pragma once

#include "model/disciplines.h"

#include <QString>

#include <array>
#include <bitset>
#include <optional>
#include <span>

namespace karvio {

constexpr int ReportListCount = 30;

enum class ReportListKind { Discipline, Aggregate, Team };

struct ReportListInfo {
    int number;             // 1..30, the printing order
    const char *objectName; // the check box's name ("FPPCheckBox16", "APP", ...)
    const char *caption;    // the check box's caption ("FPP", "BBP Aggr", ...)
    ReportListKind kind;
    DisciplineIndex d = 0; // discipline lists
    Aggregate aggregate = Aggregate::BBP;
    TeamGroup team = TeamGroup::BBP;

    QString title() const;
    QString captionText() const { return QString::fromLatin1(caption); }
    QString objectNameText() const { return QString::fromLatin1(objectName); }
};

std::span<const ReportListInfo> reportLists();
const ReportListInfo &reportList(int number);

// Which lists to print, by list number 1..30.
class ReportSelection
{
public:
    static ReportSelection none() { return {}; }
    // Every list.
    static ReportSelection all();
    // What "Select All" ticks: every list but the two air-gun lists.
    static ReportSelection selectAll();
    // "select-all", "all" or list numbers separated by commas ("1,4,25").
    static std::optional<ReportSelection> parse(const QString &text, QString *error);

    bool contains(int number) const { return m_ticked.test(static_cast<std::size_t>(number - 1)); }
    void set(int number, bool ticked)
    {
        m_ticked.set(static_cast<std::size_t>(number - 1), ticked);
    }
    int count() const { return static_cast<int>(m_ticked.count()); }
    bool operator==(const ReportSelection &) const = default;

private:
    std::bitset<ReportListCount> m_ticked;
};

// The two air-gun lists, which "Select All" and "Clear selection" leave alone.
constexpr int AirPistolList = 8;
constexpr int AirRifleList = 9;

} // namespace karvio
