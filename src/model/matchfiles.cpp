#include "model/matchfiles.h"

#include "model/atomicfileset.h"
#include "model/boundedfile.h"
#include "model/codepage.h"
#include "model/match.h"
#include "model/recordcodec.h"
#include "model/textlinereader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace karvio {

namespace {

const QByteArray CrLf("\r\n");

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(karvio::MatchFiles)
};

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

void appendLine(QByteArray &out, const QString &text)
{
    out += codepage::encode(text);
    out += CrLf;
}

// The largest match information or list file accepted: their lines are
// short texts, so a megabyte is far more than any real one holds.
constexpr qint64 MaxTextFileSize = 1024 * 1024;

enum class FileKind { Text, Competitors, Teams };

qint64 maxFileSize(FileKind kind)
{
    switch (kind) {
    case FileKind::Text:
        break;
    case FileKind::Competitors:
        return qint64(Match::MaxCompetitors) * TKilpailija::RecordSize;
    case FileKind::Teams:
        return qint64(Match::MaxTeams) * TJoukkue::RecordSize;
    }
    return MaxTextFileSize;
}

// Whether a file of the kind can be `size` bytes long; what is wrong otherwise.
bool checkFileSize(FileKind kind, const QString &path, qint64 size, QString *error)
{
    if (kind == FileKind::Text) {
        if (size <= MaxTextFileSize)
            return true;
        *error =
            Texts::tr("%1 is too large (%2 bytes) for a match file; it may hold at most %3 bytes")
                .arg(shown(path))
                .arg(size)
                .arg(MaxTextFileSize);
        return false;
    }
    const bool competitors = kind == FileKind::Competitors;
    const qint64 recordSize = competitors ? TKilpailija::RecordSize : TJoukkue::RecordSize;
    const int maxRecords = competitors ? Match::MaxCompetitors : Match::MaxTeams;
    if (size % recordSize != 0) {
        *error =
            (competitors ? Texts::tr("%1 is damaged: its size (%2 bytes) is not a whole number of "
                                     "%3-byte competitor records")
                         : Texts::tr("%1 is damaged: its size (%2 bytes) is not a whole number of "
                                     "%3-byte team records"))
                .arg(shown(path))
                .arg(size)
                .arg(recordSize);
        return false;
    }
    const qint64 count = size / recordSize;
    if (count > maxRecords) {
        *error = (competitors ? Texts::tr("%1 holds %2 competitors; a match holds at most %3")
                              : Texts::tr("%1 holds %2 teams; a match holds at most %3"))
                     .arg(shown(path))
                     .arg(count)
                     .arg(maxRecords);
        return false;
    }
    return true;
}

// Reads a file after checking that it is a regular file of a size it can
// legitimately have for its kind.
bool readWhole(const QString &path, FileKind kind, QByteArray *bytes, QString *error)
{
    return BoundedFile::read(
        path, maxFileSize(kind),
        [&](qint64 size, QString *why) { return checkFileSize(kind, path, size, why); }, bytes,
        error);
}

// What the match information file sets. It is read apart from the match, so
// that a refused file leaves the match untouched, and it is small, so that
// no second match of some 800 kB is built for a load.
struct InfoFile {
    MatchInfo info;
    ShortDateFormat dateFormat;
    qint32 KilpNumeroLaskuri = 0;
};

// Reads the match information file into `next`, which holds the values the
// current match has so that lines that leave a value alone do so.
bool readInfo(const QByteArray &bytes, bool oldVersion, InfoFile &next, const QString &path,
              const DateOrderChooser &chooseDateOrder, QString *error)
{
    TextLineReader in(bytes);
    MatchInfo &info = next.info;
    const auto badLine = [&](int line, const QString &what) {
        *error = Texts::tr("%1, line %2: %3").arg(shown(path)).arg(line).arg(what);
        return false;
    };
    // A file cut short is refused at its first missing line: reading on
    // would turn the rest into zeros and empty texts.
    const auto present = [&] {
        if (in.firstMissingLine() == 0)
            return true;
        return badLine(in.firstMissingLine(), Texts::tr("missing, the file ends before it"));
    };
    const auto readText = [&](QString *text) {
        *text = in.readLine();
        return present();
    };
    const auto readInt = [&](qint32 *value) {
        const int line = in.lineNumber();
        const std::optional<qint32> v = in.readInt();
        if (!present())
            return false;
        if (!v)
            return badLine(line, Texts::tr("not a whole number"));
        *value = *v;
        return true;
    };
    const auto readDateText = [&](QString *text) {
        const int line = in.lineNumber();
        if (!readText(text))
            return false;
        if (!DateLines::readable(*text, next.dateFormat))
            return badLine(
                line, Texts::tr("'%1' is not a valid date").arg(TextLineReader::excerpt(*text)));
        return true;
    };
    // Both dates are read together: one may show the order of day and month
    // that the other leaves open.
    const auto readDates = [&] {
        QString start, end;
        if (!readDateText(&start) || !readDateText(&end))
            return false;
        info.KilpPvm = end;
        const auto dates = DateLines::read({start, end}, next.dateFormat, chooseDateOrder);
        if (!dates) {
            *error = Texts::tr("%1: the order of day and month in its dates was not chosen")
                         .arg(shown(path));
            return false;
        }
        info.Alkupvm = dates->at(0);
        info.LoppuPvm = dates->at(1);
        return true;
    };

    if (!readText(&info.KilpSeura) || !readText(&info.KilpPaikka))
        return false;
    if (oldVersion) {
        if (!readText(&info.KilpPvm))
            return false;
    } else {
        if (!readDates())
            return false;
    }
    if (!readText(&info.KilpJohtaja) || !readText(&info.Taso))
        return false;
    info.updateEnnatyskelpoinen();
    const int counterLine = in.lineNumber();
    if (!readInt(&next.KilpNumeroLaskuri))
        return false;
    // Numbers are given from the counter on: one the program can never have
    // written would hand out negative or overflowing numbers.
    if (next.KilpNumeroLaskuri < 0 || next.KilpNumeroLaskuri > Match::MaxNumber)
        return badLine(counterLine,
                       Texts::tr("the competitor number counter %1 is not between 0 and %2")
                           .arg(next.KilpNumeroLaskuri)
                           .arg(Match::MaxNumber));
    for (int g = 0; g < MatchGroupCount; ++g) {
        // Any other text keeps the flag.
        QString flag;
        if (!readText(&flag))
            return false;
        if (flag == QLatin1StringView("TRUE"))
            info.Kaytossa[static_cast<std::size_t>(g)] = true;
        else if (flag == QLatin1StringView("FALSE"))
            info.Kaytossa[static_cast<std::size_t>(g)] = false;
    }
    for (int g = 0; g < MatchGroupCount; ++g) {
        if (!readInt(&info.Laukaukset[static_cast<std::size_t>(g)]))
            return false;
    }
    return true;
}

// The byte count has been checked by readWhole. Every slot is written: the
// records go straight into the match the load replaces.
void readCompetitors(const QByteArray &bytes, Match &match)
{
    constexpr qsizetype size = TKilpailija::RecordSize;
    const qsizetype count = bytes.size() / size;
    for (qsizetype i = 0; i < count; ++i) {
        match.Kilpailijat[static_cast<int>(i + 1)] = recordcodec::readCompetitor(
            std::span<const char, TKilpailija::RecordSize>(bytes.constData() + i * size, size));
    }
    for (int slot = static_cast<int>(count) + 1; slot <= Match::MaxCompetitors; ++slot)
        match.Kilpailijat[slot] = TKilpailija();
}

void readTeams(const QByteArray &bytes, Match &match)
{
    constexpr qsizetype size = TJoukkue::RecordSize;
    const qsizetype count = bytes.size() / size;
    match.Joukkueet.fill(TJoukkue());
    for (qsizetype i = 0; i < count; ++i) {
        match.Joukkueet[static_cast<int>(i + 1)] = recordcodec::readTeam(
            std::span<const char, TJoukkue::RecordSize>(bytes.constData() + i * size, size));
    }
}

} // namespace

MatchFileNames MatchFileNames::fromListFile(const QString &listFile)
{
    const QString base = listFile.left(std::max<qsizetype>(0, listFile.size() - 4));
    return {listFile, base + QStringLiteral(".dat"), base + QStringLiteral("Tulokset.dat"),
            base + QStringLiteral("Joukkueet.dat")};
}

bool MatchFiles::load(Match &match, const QString &listFile, bool oldVersion, QString *error,
                      const DateOrderChooser &chooseDateOrder)
{
    QString ignored;
    if (!error)
        error = &ignored;
    const MatchFileNames names = MatchFileNames::fromListFile(listFile);
    if (!AtomicFileSet::finishInterrupted({names.list, names.info, names.competitors, names.teams},
                                          error))
        return false;

    // Read everything before touching the match: a load either replaces the
    // whole match or leaves it as it was.
    QByteArray listBytes, infoBytes, competitorBytes, teamBytes;
    if (!readWhole(names.list, FileKind::Text, &listBytes, error) ||
        !readWhole(names.info, FileKind::Text, &infoBytes, error) ||
        !readWhole(names.competitors, FileKind::Competitors, &competitorBytes, error) ||
        !readWhole(names.teams, FileKind::Teams, &teamBytes, error))
        return false;

    InfoFile next{match.info, match.dateFormat, 0};
    if (!readInfo(infoBytes, oldVersion, next, names.info, chooseDateOrder, error))
        return false;

    // Every file has been read and checked; decoding the records cannot fail,
    // so they are decoded in place rather than into a second match.
    match.info = std::move(next.info);
    match.KilpNumeroLaskuri = next.KilpNumeroLaskuri;
    readCompetitors(competitorBytes, match);
    readTeams(teamBytes, match);
    // The files hold no checked marks: the match they make has none.
    match.checks.clear();
    match.setModified(false);
    return true;
}

QByteArray MatchFiles::listFileBytes(const QStringList &headerLines)
{
    QByteArray out;
    for (const QString &line : headerLines)
        appendLine(out, line);
    return out;
}

QByteArray MatchFiles::infoFileBytes(const Match &match)
{
    const MatchInfo &info = match.info;
    QByteArray out;
    appendLine(out, info.KilpSeura);
    appendLine(out, info.KilpPaikka);
    appendLine(out, match.dateFormat.toText(info.Alkupvm));
    appendLine(out, match.dateFormat.toText(info.LoppuPvm));
    appendLine(out, info.KilpJohtaja);
    appendLine(out, info.Taso);
    appendLine(out, QString::number(match.KilpNumeroLaskuri));
    for (bool enabled : info.Kaytossa)
        appendLine(out, enabled ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    for (qint32 shots : info.Laukaukset)
        appendLine(out, QString::number(shots));
    return out;
}

QByteArray MatchFiles::competitorFileBytes(const Match &match)
{
    const int count = match.KaytetytPaikat();
    QByteArray out(qsizetype(count) * TKilpailija::RecordSize, '\0');
    for (int slot = 1; slot <= count; ++slot) {
        recordcodec::write(match.Kilpailijat[slot],
                           std::span<char, TKilpailija::RecordSize>(
                               out.data() + qsizetype(slot - 1) * TKilpailija::RecordSize,
                               TKilpailija::RecordSize));
    }
    return out;
}

QByteArray MatchFiles::teamFileBytes(const Match &match)
{
    QByteArray out(qsizetype(Match::MaxTeams) * TJoukkue::RecordSize, '\0');
    for (int slot = 1; slot <= Match::MaxTeams; ++slot) {
        recordcodec::write(
            match.Joukkueet[slot],
            std::span<char, TJoukkue::RecordSize>(
                out.data() + qsizetype(slot - 1) * TJoukkue::RecordSize, TJoukkue::RecordSize));
    }
    return out;
}

bool MatchFiles::writeFiles(const Match &match, const QString &listFile,
                            const QStringList &headerLines, QString *error,
                            const AtomicFileSet::StepHook &hook)
{
    const MatchFileNames names = MatchFileNames::fromListFile(listFile);
    // The four files are replaced as one: a crash or a failure at any point
    // leaves the old set or the new one, never a mix.
    return AtomicFileSet::write({{names.list, listFileBytes(headerLines)},
                                 {names.info, infoFileBytes(match)},
                                 {names.competitors, competitorFileBytes(match)},
                                 {names.teams, teamFileBytes(match)}},
                                error, hook);
}

bool MatchFiles::save(Match &match, const QString &listFile, const QStringList &headerLines,
                      QString *error)
{
    if (!writeFiles(match, listFile, headerLines, error))
        return false;
    match.setModified(false);
    return true;
}

} // namespace karvio
