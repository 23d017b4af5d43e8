#include "model/matchfiles.h"

#include "model/atomicfileset.h"
#include "model/codepage.h"
#include "model/match.h"
#include "model/recordcodec.h"
#include "model/textlinereader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <array>
#include <memory>

namespace karvio {

namespace {

const QByteArray CrLf("\r\n");

QString tr(const char *text)
{
    return QCoreApplication::translate("MatchFiles", text);
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

void appendLine(QByteArray &out, const QString &text)
{
    out += codepage::encode(text);
    out += CrLf;
}

bool readWhole(const QString &path, QByteArray *bytes, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = tr("Cannot open %1: %2").arg(shown(path), file.errorString());
        return false;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = tr("Cannot read %1: %2").arg(shown(path), file.errorString());
        return false;
    }
    return true;
}

// Reads the match information file into `next`, which holds the values the
// current match has so that lines that leave a value alone do so.
bool readInfo(const QByteArray &bytes, bool oldVersion, Match &next, const QString &path,
              QString *error)
{
    TextLineReader in(bytes);
    MatchInfo &info = next.info;
    const auto badLine = [&](int line, const QString &what) {
        *error = tr("%1, line %2: %3").arg(shown(path)).arg(line).arg(what);
        return false;
    };
    const auto readInt = [&](qint32 *value) {
        const int line = in.lineNumber();
        const std::optional<qint32> v = in.readInt();
        if (!v)
            return badLine(line, tr("not a whole number"));
        *value = *v;
        return true;
    };
    const auto readDate = [&](QDate *date) {
        const int line = in.lineNumber();
        info.KilpPvm = in.readLine();
        const std::optional<QDate> d = next.dateFormat.parse(info.KilpPvm);
        if (!d)
            return badLine(line, tr("'%1' is not a valid date").arg(info.KilpPvm));
        *date = *d;
        return true;
    };

    info.KilpSeura = in.readLine();
    info.KilpPaikka = in.readLine();
    if (oldVersion) {
        info.KilpPvm = in.readLine();
    } else {
        if (!readDate(&info.Alkupvm) || !readDate(&info.LoppuPvm))
            return false;
    }
    info.KilpJohtaja = in.readLine();
    info.Taso = in.readLine();
    info.updateEnnatyskelpoinen();
    if (!readInt(&next.KilpNumeroLaskuri))
        return false;
    for (int g = 0; g < MatchGroupCount; ++g) {
        // Any other text, an empty line past the end included, keeps the flag.
        const QString flag = in.readLine();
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

bool readCompetitors(const QByteArray &bytes, Match &next, const QString &path, QString *error)
{
    constexpr qsizetype size = TKilpailija::RecordSize;
    if (bytes.size() % size != 0) {
        *error = tr("%1 is damaged: its size (%2 bytes) is not a whole number of "
                    "%3-byte competitor records")
                     .arg(shown(path))
                     .arg(bytes.size())
                     .arg(size);
        return false;
    }
    const qsizetype count = bytes.size() / size;
    if (count > Match::MaxCompetitors) {
        *error = tr("%1 holds %2 competitors; a match holds at most %3")
                     .arg(shown(path))
                     .arg(count)
                     .arg(Match::MaxCompetitors);
        return false;
    }
    for (qsizetype i = 0; i < count; ++i) {
        next.Kilpailijat[static_cast<int>(i + 1)] = recordcodec::readCompetitor(
            std::span<const char, TKilpailija::RecordSize>(bytes.constData() + i * size, size));
    }
    return true;
}

bool readTeams(const QByteArray &bytes, Match &next, const QString &path, QString *error)
{
    constexpr qsizetype size = TJoukkue::RecordSize;
    if (bytes.size() % size != 0) {
        *error = tr("%1 is damaged: its size (%2 bytes) is not a whole number of "
                    "%3-byte team records")
                     .arg(shown(path))
                     .arg(bytes.size())
                     .arg(size);
        return false;
    }
    const qsizetype count = bytes.size() / size;
    if (count > Match::MaxTeams) {
        *error = tr("%1 holds %2 teams; a match holds at most %3")
                     .arg(shown(path))
                     .arg(count)
                     .arg(Match::MaxTeams);
        return false;
    }
    next.Joukkueet.fill(TJoukkue());
    for (qsizetype i = 0; i < count; ++i) {
        next.Joukkueet[static_cast<int>(i + 1)] = recordcodec::readTeam(
            std::span<const char, TJoukkue::RecordSize>(bytes.constData() + i * size, size));
    }
    return true;
}

} // namespace

MatchFileNames MatchFileNames::fromListFile(const QString &listFile)
{
    const QString base = listFile.left(std::max<qsizetype>(0, listFile.size() - 4));
    return {listFile, base + QStringLiteral(".dat"), base + QStringLiteral("Tulokset.dat"),
            base + QStringLiteral("Joukkueet.dat")};
}

bool MatchFiles::load(Match &match, const QString &listFile, bool oldVersion, QString *error)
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
    if (!readWhole(names.list, &listBytes, error) || !readWhole(names.info, &infoBytes, error) ||
        !readWhole(names.competitors, &competitorBytes, error) ||
        !readWhole(names.teams, &teamBytes, error))
        return false;

    auto next = std::make_unique<Match>();
    next->info = match.info;
    next->dateFormat = match.dateFormat;
    if (!readInfo(infoBytes, oldVersion, *next, names.info, error) ||
        !readCompetitors(competitorBytes, *next, names.competitors, error) ||
        !readTeams(teamBytes, *next, names.teams, error))
        return false;

    match.takeMatchData(std::move(*next));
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
