#include "model/recoverystore.h"

#include "model/boundedfile.h"
#include "model/disciplines.h"
#include "model/filesetwriter.h"
#include "model/filesync.h"
#include "model/match.h"
#include "model/matchfiles.h"
#include "model/owneronly.h"
#include "model/processalive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <memory>

namespace karvio {

namespace {

const QString ListFileName = QStringLiteral("match.krv");
const QString DescriptionName = QStringLiteral("recovery.ini");
const QString HistoryName = QStringLiteral("history.dat");
// The checked marks of the score cards, which the match files do not hold.
const QString ChecksName = QStringLiteral("checks.dat");
// 500 slots of marks take some 3 kB.
constexpr qint64 MaxChecksSize = 64 * 1024;
// A history of this size is millions of edits: anything larger is damage.
constexpr qint64 MaxHistorySize = 512LL * 1024 * 1024;
const QString Group = QStringLiteral("recovery");

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(karvio::RecoveryStore)
};

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The owner's alone: on Unix by the permission bits given, on Windows by an
// access list of the owner only.
void restrictToOwner(const QString &path, QFile::Permissions unixPermissions)
{
#ifdef Q_OS_WIN
    Q_UNUSED(unixPermissions);
    QString ignored;
    restrictToCurrentUser(path, &ignored);
#else
    QFile::setPermissions(path, unixPermissions);
#endif
}

bool makeOwnerOnlyFolder(const QString &path, QString *error)
{
    if (!QFileInfo(path).isDir()) {
        if (!QDir().mkpath(path)) {
            *error = Texts::tr("Cannot create the recovery folder %1").arg(shown(path));
            return false;
        }
        restrictToOwner(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                  QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    }
    return true;
}

// A copy holds every name and result of the match: its files are the
// owner's alone, like the folder they lie in, so that they stay so when the
// folder is opened up or a file is copied out of it.
void makeOwnerOnlyFile(const QString &path)
{
    restrictToOwner(path,
                    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

int enteredResults(const Match &match)
{
    int count = 0;
    for (int slot = 1; slot <= Match::MaxCompetitors; ++slot) {
        const TKilpailija &k = match.Kilpailijat[slot];
        if (k.isFree())
            continue;
        for (int d = 1; d <= DisciplineCount; ++d) {
            if (k.Yhteensa[d] != 0 || k.Kana[d] != 0 || k.Sika[d] != 0 || k.Kalkkuna[d] != 0 ||
                k.Passi[d] != 0)
                ++count;
        }
    }
    return count;
}

int competitors(const Match &match)
{
    int count = 0;
    for (int slot = 1; slot <= Match::MaxCompetitors; ++slot)
        count += match.Kilpailijat[slot].isFree() ? 0 : 1;
    return count;
}

} // namespace

QString RecoveryCopy::listFile() const
{
    return folder + QLatin1Char('/') + ListFileName;
}

QString RecoveryStore::defaultRoot()
{
    const QString fromEnvironment = qEnvironmentVariable("KARVIO_RECOVERY_DIR");
    if (!fromEnvironment.isEmpty())
        return QDir::cleanPath(QDir(fromEnvironment).absolutePath());
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/recovery");
}

RecoveryStore::RecoveryStore(const QString &root, qint64 pid, const QDateTime &started)
    : isRunning(processAlive), m_root(root),
      m_runFolder(root + QLatin1Char('/') + QString::number(pid) + QLatin1Char('-') +
                  started.toUTC().toString(QStringLiteral("yyyyMMddThhmmsszzz"))),
      m_pid(pid)
{
}

RecoveryStore::RecoveryStore(const QString &root)
    : RecoveryStore(root, QCoreApplication::applicationPid(), QDateTime::currentDateTimeUtc())
{
}

RecoveryStore RecoveryStore::inFolder(const QString &folder)
{
    const QFileInfo info(folder);
    RecoveryStore store(info.absolutePath());
    store.m_runFolder = info.absoluteFilePath();
    return store;
}

bool RecoveryStore::write(const RecoverySnapshot &snapshot, QString *error) const
{
    QString ignored;
    if (!error)
        error = &ignored;
    if (!snapshot.match)
        return true;
    if (!makeOwnerOnlyFolder(m_root, error) || !makeOwnerOnlyFolder(m_runFolder, error))
        return false;
    const QString listFile = m_runFolder + QLatin1Char('/') + ListFileName;
    if (!MatchFiles::writeFiles(*snapshot.match, listFile, snapshot.headerLines, error))
        return false;
    // A rewrite carries the permissions over; setting them every time also
    // covers a first write cut short between the files and this.
    const MatchFileNames names = MatchFileNames::fromListFile(listFile);
    for (const QString &path : {names.list, names.info, names.competitors, names.teams})
        makeOwnerOnlyFile(path);
    // The history beside the match it belongs to, before the description
    // names the time of both.
    if (snapshot.history) {
        const QString history = m_runFolder + QLatin1Char('/') + HistoryName;
        if (!FileSetWriter::write(history, snapshot.history(), error))
            return false;
        makeOwnerOnlyFile(history);
    }
    const QString checks = m_runFolder + QLatin1Char('/') + ChecksName;
    if (!FileSetWriter::write(checks, snapshot.match->checks.toBytes(), error))
        return false;
    makeOwnerOnlyFile(checks);

    // The description goes in after the match files, so that it never names a
    // time the files have not reached.
    const QString description = m_runFolder + QLatin1Char('/') + DescriptionName;
    const QString temporary = description + QStringLiteral(".karvio-new");
    {
        QSettings settings(temporary, QSettings::IniFormat);
        settings.beginGroup(Group);
        settings.setValue(QStringLiteral("source"), snapshot.sourcePath);
        settings.setValue(QStringLiteral("time"),
                          snapshot.time.toUTC().toString(Qt::ISODateWithMs));
        settings.setValue(QStringLiteral("pid"), m_pid);
        settings.setValue(QStringLiteral("clean"), false);
        settings.endGroup();
        settings.sync();
        if (settings.status() != QSettings::NoError) {
            QFile::remove(temporary);
            *error = Texts::tr("Cannot write %1").arg(shown(description));
            return false;
        }
    }
    makeOwnerOnlyFile(temporary);
    QFile written(temporary);
    QString reason;
    if (!written.open(QIODevice::ReadWrite) || !filesync::syncFile(written)) {
        reason = written.errorString();
    }
    written.close();
    if (reason.isEmpty())
        filesync::replaceFile(temporary, description, &reason);
    if (!reason.isEmpty()) {
        QFile::remove(temporary);
        *error = Texts::tr("Cannot write %1: %2").arg(shown(description), reason);
        return false;
    }
    return filesync::syncFolder(m_runFolder, error);
}

bool RecoveryStore::removeOwn(QString *error) const
{
    if (!QFileInfo::exists(m_runFolder))
        return true;
    return remove(m_runFolder, error);
}

bool RecoveryStore::remove(const QString &folder, QString *error)
{
    // The description first: a folder left half removed is then no copy to offer.
    QFile::remove(folder + QLatin1Char('/') + DescriptionName);
    if (!QDir(folder).removeRecursively()) {
        if (error)
            *error = Texts::tr("Cannot remove the recovery copy %1").arg(shown(folder));
        return false;
    }
    return true;
}

RecoveryCopy RecoveryStore::read(const QString &folder)
{
    RecoveryCopy copy;
    copy.folder = folder;
    const QString description = folder + QLatin1Char('/') + DescriptionName;
    if (!QFileInfo::exists(description)) {
        copy.error = Texts::tr("%1 is missing").arg(shown(description));
        return copy;
    }
    QSettings settings(description, QSettings::IniFormat);
    settings.beginGroup(Group);
    bool pidOk = false;
    copy.pid = settings.value(QStringLiteral("pid")).toLongLong(&pidOk);
    copy.time =
        QDateTime::fromString(settings.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs);
    copy.sourcePath = settings.value(QStringLiteral("source")).toString();
    copy.clean = settings.value(QStringLiteral("clean")).toBool();
    if (settings.status() != QSettings::NoError || !pidOk || !copy.time.isValid()) {
        copy.error = Texts::tr("%1 cannot be read").arg(shown(description));
        return copy;
    }
    // On the heap: a whole match is too large for a thread's stack to hold safely.
    const auto match = std::make_unique<Match>();
    if (!load(copy, *match, &copy.error))
        return copy;
    copy.competitors = competitors(*match);
    copy.results = enteredResults(*match);
    return copy;
}

bool RecoveryStore::load(const RecoveryCopy &copy, Match &match, QString *error)
{
    // The marks are read first, so that marks that cannot be read leave the
    // match as it was. A copy written before marks were kept has none.
    CardChecks checks;
    const QString path = copy.folder + QLatin1Char('/') + ChecksName;
    if (QFileInfo::exists(path)) {
        QByteArray bytes;
        const auto sizeCheck = [&path](qint64 size, QString *why) {
            if (size <= MaxChecksSize)
                return true;
            *why = Texts::tr("%1 is too large to hold checked marks").arg(shown(path));
            return false;
        };
        if (!BoundedFile::read(path, MaxChecksSize, sizeCheck, &bytes, error))
            return false;
        if (!CardChecks::fromBytes(bytes, &checks, error))
            return false;
    }
    if (!MatchFiles::load(match, copy.listFile(), false, error))
        return false;
    match.checks = checks;
    return true;
}

bool RecoveryStore::readHistory(const RecoveryCopy &copy, QByteArray *bytes, QString *error)
{
    bytes->clear();
    const QString path = copy.folder + QLatin1Char('/') + HistoryName;
    if (!QFileInfo::exists(path))
        return true;
    const auto check = [&path](qint64 size, QString *why) {
        if (size <= MaxHistorySize)
            return true;
        *why = Texts::tr("%1 is too large to be an edit history").arg(shown(path));
        return false;
    };
    return BoundedFile::read(path, MaxHistorySize, check, bytes, error);
}

std::vector<RecoveryCopy> RecoveryStore::collect(bool restorableOnly) const
{
    std::vector<RecoveryCopy> copies;
    const QDir root(m_root);
    for (const QFileInfo &entry : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Only our own folders, PID-TIME; anything else put there is left alone.
        const QString name = entry.fileName();
        const qsizetype dash = name.indexOf(QLatin1Char('-'));
        bool ok = false;
        const qint64 pid = name.left(dash).toLongLong(&ok);
        if (dash <= 0 || !ok)
            continue;
        // A running program's copy is its own: not even read, since reading
        // finishes or sweeps a write that may be under way.
        if (restorableOnly &&
            (entry.absoluteFilePath() == QFileInfo(m_runFolder).absoluteFilePath() ||
             (isRunning && isRunning(pid))))
            continue;
        RecoveryCopy copy = read(entry.absoluteFilePath());
        if (!copy.error.isEmpty()) {
            copy.pid = pid;
            // Unreadable: ordered by the folder's time.
            copy.time = entry.lastModified().toUTC();
        } else if (restorableOnly && copy.clean) {
            continue;
        }
        copies.push_back(copy);
    }
    std::stable_sort(copies.begin(), copies.end(),
                     [](const RecoveryCopy &a, const RecoveryCopy &b) { return a.time > b.time; });
    return copies;
}

std::vector<RecoveryCopy> RecoveryStore::list() const
{
    return collect(true);
}

} // namespace karvio
