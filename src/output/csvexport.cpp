// The CSV export: file names, the line and field format, the row selection of
// each file, and writing the nine files all at once.
#include "output/csvexport.h"

#include "model/disciplines.h"
#include "model/filesetwriter.h"
#include "ranking/listwalk.h"
#include "ranking/results.h"
#include "ranking/tables.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace karvio {

namespace {

// One line of a file: fields joined by ';', ended by CR LF. Texts are bytes as
// the records hold them and never pass through QString.
class CsvLine
{
public:
    explicit CsvLine(QByteArray &out) : m_out(out) {}

    // A text between double quotes; a quote inside is doubled so that a reader
    // finds where the field ends.
    CsvLine &quoted(std::string_view text)
    {
        separate();
        m_out += '"';
        for (const char c : text) {
            if (c == '"')
                m_out += '"';
            m_out += c;
        }
        m_out += '"';
        return *this;
    }

    // A text written bare unless it holds a byte that would break the line
    // into other fields or lines; then it is quoted like any other text.
    CsvLine &bare(std::string_view text)
    {
        if (text.find_first_of(std::string_view(";\"\r\n")) != std::string_view::npos)
            return quoted(text);
        separate();
        m_out.append(text.data(), static_cast<qsizetype>(text.size()));
        return *this;
    }

    CsvLine &number(qint64 value)
    {
        separate();
        m_out += QByteArray::number(value);
        return *this;
    }

    void end() { m_out += "\r\n"; }

private:
    void separate()
    {
        if (!m_first)
            m_out += ';';
        m_first = false;
    }

    QByteArray &m_out;
    bool m_first = true;
};

void appendHeader(QByteArray &out, std::span<const char *const> names)
{
    CsvLine line(out);
    for (const char *name : names)
        line.quoted(name);
    line.end();
}

constexpr std::array<const char *, 18> DisciplineHeader{
    "Laji",     "Sijoitus", "Luokka", "Nimi", "Seura", "Kana", "Sika", "Kalkkuna", "Passi",
    "Yhteensa", "f1",       "f2",     "f3",   "f4",    "f5",   "Ase",  "Malli",    "Kaliiperi"};

void appendDisciplineLine(QByteArray &out, const DisciplineInfo &info, const TLajiKilpailija &row,
                          bool podium)
{
    CsvLine line(out);
    line.quoted(info.code)
        .number(row.Sijoitus)
        .quoted(podium ? std::string_view() : row.Luokka.view())
        .quoted(row.Nimi.view())
        .quoted(row.Seura.view())
        .number(row.Kana)
        .number(row.Sika)
        .number(row.Kalkkuna)
        .number(row.Passi)
        .number(row.Yhteensa);
    for (int k = 1; k <= 5; ++k)
        line.quoted(row.f[k].view());
    line.quoted(row.Ase.view()).quoted(row.Malli.view()).quoted(row.Kaliiperi.view());
    line.end();
}

QByteArray disciplineFileBytes(const Results &results)
{
    QByteArray out;
    appendHeader(out, DisciplineHeader);
    for (const DisciplineIndex d : CsvOrder) {
        const DisciplineInfo &info = discipline(d);
        const LajiTaulu &table = results.lajiTaulu(d);
        if (usedRows(table) == 0)
            continue;
        // The first three rows go out whatever they hold; the class blocks
        // have no heading line.
        walkPodiumThenClasses(
            table, PodiumWalk{classHeadings(d), true},
            [&](int r) { appendDisciplineLine(out, info, table[r], true); },
            [](std::string_view) {},
            [&](int r) { appendDisciplineLine(out, info, table[r], false); });
    }
    return out;
}

struct AggregateFile {
    const char *laji; // Laji column and file suffix
    Aggregate aggregate;
};

constexpr std::array<AggregateFile, 5> AggregateFiles{{
    {"BBP", Aggregate::BBP},
    {"SBP", Aggregate::SBP},
    {"FP", Aggregate::FP},
    {"SBR", Aggregate::SBR},
    {"BBR", Aggregate::BBR},
}};

QByteArray aggregateFileBytes(const Results &results, const AggregateFile &file)
{
    // The member totals come in the aggregate's own discipline order (BBPR to
    // BBPU, FPP and FPPAS, SBRS and SBRL, BBRS and BBRH): all five pistol
    // totals are written, whichever of P and C counts for the competitor.
    const std::span<const DisciplineIndex> members = aggregate(file.aggregate).disciplines;
    QByteArray out;
    {
        CsvLine line(out);
        line.quoted("Laji").quoted("Sijoitus").quoted("Nimi").quoted("Seura");
        for (const DisciplineIndex d : members)
            line.quoted(discipline(d).code);
        line.quoted("Yhteensa").quoted("Passi").quoted("Kalkkuna").quoted("Sika").quoted("Kana");
        line.end();
    }
    const AggrTaulu &table = results.aggrTaulu(file.aggregate);
    const int n = usedRows(table);
    // Empty rows among the used ones are written too: the slot-placed tables
    // leave them before competitors whose total is 0.
    for (int r = 1; r <= n; ++r) {
        const TAggrKilpailija &row = table[r];
        CsvLine line(out);
        line.quoted(file.laji)
            .number(row.Sijoitus)
            .quoted(row.Nimi.view())
            .quoted(row.Seura.view());
        for (const DisciplineIndex d : members)
            line.number(row.Yhteensat[d]);
        line.number(row.Yhteensa)
            .number(row.Passi)
            .number(row.Kalkkuna)
            .number(row.Sika)
            .number(row.Kana);
        line.end();
    }
    return out;
}

// A discipline column of a team file: its header and the team row's column c.
struct TeamFileColumn {
    const char *header;
    int column;
};

// The SBP file puts its P/C column first while the BBP file keeps BBPR first;
// readers of these files go by the headers as they stand.
constexpr std::array<TeamFileColumn, 2> FPTeamColumns{{{"FPP", 1}, {"FPPAS", 2}}};
constexpr std::array<TeamFileColumn, 4> SBPTeamColumns{
    {{"SBPP", 2}, {"SBPR", 1}, {"SBPS", 3}, {"SBPU", 4}}};
constexpr std::array<TeamFileColumn, 4> BBPTeamColumns{
    {{"BBPR", 1}, {"BBPP", 2}, {"BBPS", 3}, {"BBPU", 4}}};

struct TeamFile {
    const char *laji; // Laji column and file suffix before "Teams"
    TeamGroup group;
    std::span<const TeamFileColumn> columns;
};

const std::array<TeamFile, 3> TeamFiles{{
    {"FP", TeamGroup::FP, FPTeamColumns},
    {"SBP", TeamGroup::SBP, SBPTeamColumns},
    {"BBP", TeamGroup::BBP, BBPTeamColumns},
}};

QByteArray teamFileBytes(const Results &results, const TeamFile &file)
{
    QByteArray out;
    {
        CsvLine line(out);
        line.quoted("Laji").quoted("Joukkue").quoted("Kilpailija");
        for (const TeamFileColumn &column : file.columns)
            line.quoted(column.header);
        line.quoted("Yhteensa").quoted("Passi").quoted("Kalkkuna").quoted("Sika").quoted("Kana");
        line.end();
    }
    const JoukkueTaulu &table = results.joukkueTaulu(file.group);
    const int n = usedRows(table);
    for (int t = 1; t <= n; ++t) {
        const TJoukkueTulos &team = table[t];
        for (int p = 1; p <= 3; ++p) {
            CsvLine line(out);
            line.quoted(file.laji).bare(team.JoukkNimi.view()).quoted(team.Kilpailija[p].view());
            for (const TeamFileColumn &column : file.columns)
                line.number(team.LajiYhteensa[column.column][p]);
            line.number(team.Yhteensa[p])
                .number(team.Passi[p])
                .number(team.Kalkkuna[p])
                .number(team.Sika[p])
                .number(team.Kana[p]);
            line.end();
        }
    }
    return out;
}

} // namespace

namespace {

// Makes the nine files in their order; `made` hears of each before it is
// made and can stop the making, which then gives the files made so far.
std::vector<CsvExport::File> makeFiles(const Results &results, const QString &chosenPath,
                                       const WorkProgress &made)
{
    const QString base = chosenPath.left(std::max<qsizetype>(0, chosenPath.size() - 4));
    const auto total = static_cast<qint64>(1 + AggregateFiles.size() + TeamFiles.size());
    std::vector<CsvExport::File> out;
    out.reserve(static_cast<std::size_t>(total));
    const auto next = [&] { return goOn(made, static_cast<qint64>(out.size()), total); };
    if (!next())
        return out;
    out.push_back({base + QStringLiteral(".csv"), disciplineFileBytes(results)});
    for (const AggregateFile &file : AggregateFiles) {
        if (!next())
            return out;
        out.push_back({base + QLatin1StringView(file.laji) + QStringLiteral(".csv"),
                       aggregateFileBytes(results, file)});
    }
    for (const TeamFile &file : TeamFiles) {
        if (!next())
            return out;
        out.push_back({base + QLatin1StringView(file.laji) + QStringLiteral("Teams.csv"),
                       teamFileBytes(results, file)});
    }
    return out;
}

} // namespace

std::vector<CsvExport::File> CsvExport::files(const Results &results, const QString &chosenPath)
{
    return makeFiles(results, chosenPath, {});
}

bool CsvExport::write(const Results &results, const QString &chosenPath, QString *error,
                      const WorkProgress &progress)
{
    // The first half of the way makes the files, the second writes them.
    bool stopped = false;
    qint64 count = 0;
    std::vector<File> made = makeFiles(results, chosenPath, [&](qint64 done, qint64 total) {
        count = total;
        stopped = !goOn(progress, done, 2 * total);
        return !stopped;
    });
    if (stopped) {
        if (error)
            *error =
                QCoreApplication::translate("karvio::CsvExport", "Stopped before the export was complete.");
        return false;
    }
    std::vector<OutputFile> out;
    for (File &file : made)
        out.push_back({std::move(file.path), std::move(file.bytes)});
    return FileSetWriter::write(
        out, error, [&](qint64 done, qint64) { return goOn(progress, count + done, 2 * count); });
}

} // namespace karvio
