// libFuzzer target of the match file loader. Each input is unpacked into the
// four files of a match set (fuzzinput.h) and loaded. Beyond "no crash, no
// undefined behaviour" it checks what the loader promises:
//  - a failed load leaves the match exactly as it was and says why;
//  - a set that loads saves, what was saved loads back to the same match
//    information and saves again to the same bytes;
//  - a set that loads is ranked and written as the nine CSV files and as an
//    HTML report of every list, in memory, so that the ranking and printing
//    code meets whatever numbers and texts a file can hold.
// A broken promise aborts, which libFuzzer reports with the input.
#include "fuzzinput.h"
#include "model/match.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"
#include "output/csvexport.h"
#include "output/reporthtml.h"
#include "output/reportlists.h"
#include "output/reportpages.h"
#include "ranking/recompute.h"
#include "ranking/results.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace karvio;

namespace {

[[noreturn]] void broken(const char *promise, const QString &detail = QString())
{
    std::fprintf(stderr, "fuzz_matchfiles: %s %s\n", promise, qPrintable(detail));
    std::abort();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Memory-backed when the machine has it: QSaveFile syncs every file it commits.
QString scratchRoot()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
}

QStringList paths(const QString &listFile)
{
    const MatchFileNames names = MatchFileNames::fromListFile(listFile);
    return {names.list, names.info, names.competitors, names.teams};
}

// A match with something in every part, so a partial load would show.
std::unique_ptr<Match> startingMatch()
{
    auto match = std::make_unique<Match>();
    match->createCompetitor(QStringLiteral("Aho Antti"), QStringLiteral("HyMAS"),
                            QStringLiteral("FIN"));
    match->Kilpailijat[1].Lajit[1] = true;
    match->Kilpailijat[1].Kana[1] = 10;
    match->createTeam(QStringLiteral("Lahti BBP"), QStringLiteral("BBP"),
                      QStringLiteral("Aho Antti"), QString(), QString());
    match->info.KilpSeura = QStringLiteral("SA");
    match->info.KilpPvm = QStringLiteral("ennen");
    match->info.kaytossa(MatchGroup::FP) = true;
    match->info.laukaukset(MatchGroup::FP) = 60;
    match->markChanged();
    return match;
}

// Records hold no pointers and their texts keep no stale bytes, so a match
// that nothing has written to still has the very bytes of its copy; compare
// those first and field by field only when they differ.
template <typename Registry> bool sameRegistry(const Registry &a, const Registry &b)
{
    return std::memcmp(&a, &b, sizeof(Registry)) == 0 || a == b;
}

bool sameMatch(const Match &a, const Match &b)
{
    return sameRegistry(a.Kilpailijat, b.Kilpailijat) && sameRegistry(a.Joukkueet, b.Joukkueet) &&
           a.KilpNumeroLaskuri == b.KilpNumeroLaskuri && a.info == b.info &&
           a.isModified() == b.isModified();
}

// Saves what was loaded, loads that back and saves it again. Record fields
// are all written, so equal bytes of the two saves mean equal records; the
// match information is compared as read, since its dates pass through text.
void checkResave(Match &loaded, const QTemporaryDir &dir)
{
    QString error;
    const QString first = dir.filePath(QStringLiteral("first.krv"));
    if (!MatchFiles::save(loaded, first, matchHeaderLines(loaded, false), &error))
        broken("a loaded match saves:", error);

    auto reloaded = std::make_unique<Match>();
    if (!MatchFiles::load(*reloaded, first, false, &error))
        broken("a saved match loads:", error);
    if (reloaded->KilpNumeroLaskuri != loaded.KilpNumeroLaskuri)
        broken("the counter reloads the same");
    MatchInfo expectedInfo = loaded.info;
    expectedInfo.KilpPvm = reloaded->info.KilpPvm; // the last date line as written
    if (!(reloaded->info == expectedInfo))
        broken("the match information reloads the same");

    const QString second = dir.filePath(QStringLiteral("second.krv"));
    if (!MatchFiles::save(*reloaded, second, matchHeaderLines(*reloaded, false), &error))
        broken("a reloaded match saves:", error);
    const QStringList a = paths(first);
    const QStringList b = paths(second);
    for (int i = 0; i < 4; ++i) {
        if (readFile(a[i]) != readFile(b[i]))
            broken("saving what was loaded gives the same bytes:", b[i]);
    }
}

// Text widths without fonts (no QGuiApplication here): every character as wide
// as a digit of the report font, bold a little wider.
class PlainMeasure : public TextMeasure
{
public:
    double width(QStringView text, bool bold) const override
    {
        return static_cast<double>(text.size()) * (bold ? 0.085 : 0.078);
    }
};

void checkOutputs(const Match &loaded, bool oldVersion)
{
    auto results = std::make_unique<Results>();
    UpdateClick(loaded, *results, oldVersion);

    const std::vector<CsvExport::File> csv =
        CsvExport::files(*results, QStringLiteral("tulos.csv"));
    if (csv.size() != 9)
        broken("the CSV export has nine files");
    for (const CsvExport::File &file : csv) {
        if (!file.bytes.isEmpty() && !file.bytes.endsWith("\r\n"))
            broken("every CSV line ends in CR LF:", file.path);
    }

    const PlainMeasure measure;
    const QDateTime moment(QDate(2026, 6, 13), QTime(12, 0));
    const Report report = buildReport(loaded, *results, ReportSelection::all(), measure,
                                      [&moment] { return moment; });
    if (!ReportHtml::toHtml(report).endsWith("</html>\n"))
        broken("the HTML report is whole");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Dates are written and read in the program's locale: make it one.
    QLocale::setDefault(QLocale::c());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const fuzz::FileSetInput in = fuzz::unpack(data, size);
    QTemporaryDir dir(scratchRoot() + QStringLiteral("/karvio-fuzz-XXXXXX"));
    if (!dir.isValid())
        broken("a scratch folder can be made");
    const QString krv = dir.filePath(QStringLiteral("input.krv"));
    const QStringList files = paths(krv);
    if ((!(in.flags & fuzz::ListMissing) && !writeFile(files[0], "Club: \r\n")) ||
        !writeFile(files[1], in.info) || !writeFile(files[2], in.competitors) ||
        !writeFile(files[3], in.teams))
        broken("the input files can be written");

    // Built once: a match is large, and most inputs only need a copy of it.
    static const std::unique_ptr<const Match> before = startingMatch();
    auto match = std::make_unique<Match>(*before);
    QString error;
    if (!MatchFiles::load(*match, krv, in.flags & fuzz::OldVersion, &error)) {
        if (error.isEmpty())
            broken("a failed load says why");
        if (!sameMatch(*match, *before))
            broken("a failed load changes nothing:", error);
        return 0;
    }
    if (match->isModified())
        broken("a load clears the unsaved-changes flag");
    checkResave(*match, dir);
    checkOutputs(*match, in.flags & fuzz::OldVersion);
    return 0;
}
