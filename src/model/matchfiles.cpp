#include "model/matchfiles.h"

#include "model/codepage.h"
#include "model/match.h"
#include "model/recordcodec.h"
#include "model/textlinereader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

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
        recordcodec::write(match.Joukkueet[slot],
                           std::span<char, TJoukkue::RecordSize>(
                               out.data() + qsizetype(slot - 1) * TJoukkue::RecordSize,
                               TJoukkue::RecordSize));
    }
    return out;
}

bool MatchFiles::save(Match &match, const QString &listFile, const QStringList &headerLines,
                      QString *error)
{
    QString ignored;
    if (!error)
        error = &ignored;
    const MatchFileNames names = MatchFileNames::fromListFile(listFile);
    const std::array<std::pair<QString, QByteArray>, 4> files{{
        {names.list, listFileBytes(headerLines)},
        {names.info, infoFileBytes(match)},
        {names.competitors, competitorFileBytes(match)},
        {names.teams, teamFileBytes(match)},
    }};

    // Write all four beside their targets first, then put them in place, so
    // that a failing write leaves every old file as it was.
    std::array<std::unique_ptr<QSaveFile>, 4> out;
    for (std::size_t i = 0; i < files.size(); ++i) {
        out[i] = std::make_unique<QSaveFile>(files[i].first);
        QSaveFile &file = *out[i];
        const QByteArray &bytes = files[i].second;
        // A small file stays in QFileDevice's buffer until flushed, and
        // commit() (Qt 6.4) ignores a failing flush: it would put a cut-off
        // file in place. Flush here so that a full disk is seen in time.
        // Neither a short write nor a failed flush leaves an error text.
        QString reason;
        bool failed = true;
        if (!file.open(QIODevice::WriteOnly)) {
            reason = file.errorString();
        } else if (const qint64 count = file.write(bytes); count != bytes.size()) {
            reason = count < 0 ? file.errorString()
                               : tr("only %1 of its %2 bytes could be written, the disk may be "
                                    "full")
                                     .arg(count)
                                     .arg(bytes.size());
        } else if (!file.flush()) {
            reason = tr("not all of its %1 bytes could be written, the disk may be full")
                         .arg(bytes.size());
        } else {
            failed = false;
        }
        if (failed) {
            *error = tr("Cannot write %1: %2").arg(shown(files[i].first), reason);
            for (auto &f : out) {
                if (f)
                    f->cancelWriting();
            }
            return false;
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!out[i]->commit()) {
            *error = tr("Cannot write %1: %2").arg(shown(files[i].first), out[i]->errorString());
            for (std::size_t j = i + 1; j < files.size(); ++j)
                out[j]->cancelWriting();
            return false;
        }
    }
    match.setModified(false);
    return true;
}

} // namespace karvio
