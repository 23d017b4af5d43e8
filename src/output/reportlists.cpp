// The list table of the printed report.
#include "output/reportlists.h"

#include <QCoreApplication>
#include <QStringList>

#include <cassert>

namespace karvio {

namespace {

using K = ReportListKind;

// Each builder fills only the fields its kind uses; the others keep the struct's defaults, which
// title() does not read for that kind.
constexpr ReportListInfo disciplineList(int number, const char *objectName, const char *caption,
                                        DisciplineIndex d)
{
    return {number, objectName, caption, K::Discipline, d};
}
constexpr ReportListInfo aggregateList(int number, const char *objectName, const char *caption,
                                       Aggregate a)
{
    return {number, objectName, caption, K::Aggregate, 0, a};
}
constexpr ReportListInfo teamList(int number, const char *objectName, const char *caption,
                                  TeamGroup g)
{
    // Aggregate::BBP is passed only to reach the team field by position.
    return {number, objectName, caption, K::Team, 0, Aggregate::BBP, g};
}

// reportList finds a list at index number - 1, so each entry's number must be its position plus
// one. Lists 8 and 9 are the ones AirPistolList and AirRifleList name.
constexpr std::array<ReportListInfo, ReportListCount> Lists{{
    disciplineList(1, "FPPCheckBox16", "FPP", FPP),
    disciplineList(2, "FPPASCheckBox17", "FPPAS", FPPAS),
    disciplineList(3, "BBPPCheckBox3", "BBPP", BBPP),
    disciplineList(4, "BBPRCheckBox1", "BBPR", BBPR),
    disciplineList(5, "BBPSCheckBox4", "BBPS", BBPS),
    disciplineList(6, "BBPUCheckBox5", "BBPU", BBPU),
    disciplineList(7, "BBPCCheckBox2", "BBPC", BBPC),
    disciplineList(8, "APP", "APP", SBRLOS),
    disciplineList(9, "ARP", "ARP", SBRSOS),
    disciplineList(10, "SBRLCheckBox15", "SBRL", SBRL),
    disciplineList(11, "SBRSCheckBox14", "SBRS", SBRS),
    disciplineList(12, "BBRHCheckBox12", "BBRH", BBRH),
    disciplineList(13, "BBRSCheckBox11", "BBRS", BBRS),
    disciplineList(14, "SBPPCheckBox3", "SBPP", SBPP),
    disciplineList(15, "SBPRCheckBox1", "SBPR", SBPR),
    disciplineList(16, "SBPSCheckBox4", "SBPS", SBPS),
    disciplineList(17, "SBPUCheckBox5", "SBPU", SBPU),
    disciplineList(18, "SBPCCheckBox2", "SBPC", SBPC),
    aggregateList(19, "FPAggrCheckBox18", "FP Aggr", Aggregate::FP),
    aggregateList(20, "BBPAggrCheckBox19", "BBP Aggr", Aggregate::BBP),
    aggregateList(21, "SBPAggrCheckBox6", "SBP Aggr", Aggregate::SBP),
    aggregateList(22, "StandAggrCheckBox1", "Standing Aggr", Aggregate::Standing),
    aggregateList(23, "SBRAggrCheckBox21", "SBR Aggr", Aggregate::SBR),
    aggregateList(24, "BBRAggrCheckBox13", "BBR Aggr", Aggregate::BBR),
    teamList(25, "BBPJoukkueCheckBox1", "BBP Team", TeamGroup::BBP),
    teamList(26, "SBPJoukkueCheckBox1", "SBP Team", TeamGroup::SBP),
    teamList(27, "FPJoukkueCheckBox1", "FP Team", TeamGroup::FP),
    teamList(28, "SBRJoukkueCheckBox1", "SBR Team", TeamGroup::SBR),
    teamList(29, "BBRJoukkueCheckBox1", "BBR Team", TeamGroup::BBR),
    teamList(30, "StandJoukkueCheckBox1", "Standing Team", TeamGroup::Stand),
}};

// The discipline lists are the first eighteen, in the report's discipline order.
constexpr bool disciplinesInReportOrder()
{
    // The loop runs over ReportOrder's length, so the compile-time check covers exactly as many
    // leading entries as the report has disciplines.
    for (std::size_t i = 0; i < ReportOrder.size(); ++i) {
        if (Lists[i].kind != K::Discipline || Lists[i].d != ReportOrder[i])
            return false;
    }
    return true;
}
// Reordering the table or the discipline order so that the two disagree stops the build.
static_assert(disciplinesInReportOrder());

} // namespace

QString ReportListInfo::title() const
{
    // The return after the switch is reached only for a value outside the three kinds.
    switch (kind) {
    case ReportListKind::Discipline:
        return discipline(d).longNameText();
    case ReportListKind::Aggregate:
        return QString::fromLatin1(karvio::aggregate(aggregate).longName);
    case ReportListKind::Team:
        return QString::fromLatin1(teamGroup(team).title);
    }
    return {};
}

std::span<const ReportListInfo> reportLists()
{
    return Lists;
}

const ReportListInfo &reportList(int number)
{
    // The range holds only while assertions are compiled in; the caller must keep number within
    // 1..30.
    assert(number >= 1 && number <= ReportListCount);
    return Lists[static_cast<std::size_t>(number - 1)];
}

ReportSelection ReportSelection::all()
{
    ReportSelection s;
    // set() with no arguments ticks all 30 bits.
    s.m_ticked.set();
    return s;
}

ReportSelection ReportSelection::selectAll()
{
    ReportSelection s = all();
    // Lists 8 and 9 are the air-gun lists.
    s.set(AirPistolList, false);
    s.set(AirRifleList, false);
    return s;
}

std::optional<ReportSelection> ReportSelection::parse(const QString &text, QString *error)
{
    // The keywords match exactly and are not trimmed, so " all" falls through to the number parse
    // and fails there.
    if (text == QLatin1StringView("select-all"))
        return selectAll();
    if (text == QLatin1StringView("all"))
        return all();
    ReportSelection s;
    // SkipEmptyParts drops empty pieces, so "1,,4" ticks 1 and 4. Each piece is trimmed, so "1, 4"
    // works too. A repeated number only ticks its list again.
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        bool ok = false;
        const int number = part.trimmed().toInt(&ok);
        // "31", "0" or "4x" are all rejected, and the message quotes the trimmed piece. The first
        // bad piece ends the parse, and lists already ticked are dropped with the selection.
        if (!ok || number < 1 || number > ReportListCount) {
            if (error) {
                *error = QCoreApplication::translate("ReportSelection",
                                                     "The list number %1 is not one of 1 to %2.")
                             .arg(part.trimmed())
                             .arg(ReportListCount);
            }
            return std::nullopt;
        }
        s.set(number, true);
    }
    // An empty text or ",," leaves no pieces. The loop then does nothing, so this check can come
    // after it.
    if (parts.isEmpty()) {
        if (error) {
            *error = QCoreApplication::translate("ReportSelection", "No list is named in \"%1\".")
                         .arg(text);
        }
        return std::nullopt;
    }
    return s;
}

} // namespace karvio
