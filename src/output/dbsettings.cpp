// The database settings file: finding the shipped defaults, making the user's
// owner-only copy, reading it and applying the environment overrides.
#include "output/dbsettings.h"

#include "model/owneronly.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace karvio {

namespace {

// The one name shared by the user's file and every shipped default that defaultFileCandidates()
// offers.
constexpr auto FileName = QLatin1StringView("database.ini");
// Read and write for the owner alone; the user's file is created with exactly these bits, and
// narrowFile sets them when the file is open to others.
constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// A folder also needs the owner's execute bit, or its owner could not open the files inside it.
constexpr QFileDevice::Permissions OwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
// Any of these bits set means group or others can reach the file or folder; only then are the
// permissions changed, so an owner-only file is left untouched.
constexpr QFileDevice::Permissions GroupOrOthers =
    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// Gives the free functions in this file tr() with the karvio::DbSettings context, so their
// messages translate with the class's own.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(karvio::DbSettings)
};

// Makes the file at `path` readable by its owner only, if it is not already.
bool narrowFile(const QString &path, QString *error)
{
    // On Windows the reason comes from restrictToCurrentUser, elsewhere from the QFile that
    // failed; either way it ends up in the message.
    QString reason;
#ifdef Q_OS_WIN
    if (restrictToCurrentUser(path, &reason))
        return true;
#else
    QFile file(path);
    // Short-circuits: with no group or other bit set nothing is written; otherwise the bits become
    // exactly OwnerOnly, which also drops any owner execute bit.
    if (!(file.permissions() & GroupOrOthers) || file.setPermissions(OwnerOnly))
        return true;
    reason = file.errorString();
#endif
    *error = Texts::tr("Cannot make %1 readable by its owner only: %2")
                 .arg(QDir::toNativeSeparators(path), reason);
    return false;
}

// The text is trimmed first, so " 3306 " gives 3306, while "0", "65536" or "abc" fail and leave
// *port as it was.
bool parsePort(const QString &text, int *port)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 1 || value > 65535)
        return false;
    *port = value;
    return true;
}

} // namespace

QString DbSettings::description() const
{
    // For user "ana", host "db", port 3306 and database "karvio" this gives "ana@db:3306/karvio";
    // the password never enters it.
    return QStringLiteral("%1@%2:%3/%4").arg(user, host).arg(port).arg(database);
}

QString DbSettings::userFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Karvio/") + FileName;
}

QStringList DbSettings::defaultFileCandidates()
{
    QStringList out;
    // applicationDirPath() needs an application object; without one, only the compile-time folder,
    // if any, is offered.
    if (QCoreApplication::instance()) {
        const QString appDir = QCoreApplication::applicationDirPath();
        // A program in /opt/karvio/bin gives /opt/karvio/bin/database.ini, then
        // /opt/karvio/share/karvio/database.ini once cleanPath has resolved the "..".
        out << appDir + QLatin1Char('/') + FileName
            << QDir::cleanPath(appDir + QStringLiteral("/../share/karvio/") + FileName);
    }
#ifdef KARVIO_CONFIG_DIR
    // KARVIO_CONFIG_DIR must be a string literal: it is joined to "/" by the compiler.
    out << QStringLiteral(KARVIO_CONFIG_DIR "/") + FileName;
#endif
    return out;
}

// The order matters: the file must exist before it is read, and the environment comes last so that
// its variables win; a bad KARVIO_DB_PORT fails after the file's values and the other overrides
// are already in *settings.
bool DbSettings::load(DbSettings *settings, QString *error)
{
    const QString userPath = userFilePath();
    if (!ensureUserFile(userPath, defaultFileCandidates(), error))
        return false;
    if (!readFile(userPath, settings, error))
        return false;
    return settings->applyEnvironment(QProcessEnvironment::systemEnvironment(), error);
}

bool DbSettings::ensureUserFolder(const QString &userPath, QString *error)
{
    // The folder is ours alone: created owner-only whatever the umask, and
    // narrowed when an older program or a hand left it open to others.
    const QString folder = QFileInfo(userPath).absolutePath();
    QFileInfo info(folder);
    if (!info.exists()) {
        // The parents are made first with default permissions, so that mkdir creates only the last
        // level, and creates it with OwnerOnlyFolder.
        if (!QDir().mkpath(QFileInfo(folder).absolutePath()) ||
            !QDir().mkdir(folder, OwnerOnlyFolder)) {
            *error =
                Texts::tr("Cannot create the folder %1.").arg(QDir::toNativeSeparators(folder));
            return false;
        }
        info.refresh();
    }
#ifdef Q_OS_WIN
    QString reason;
    if (!restrictToCurrentUser(folder, &reason)) {
        *error = Texts::tr("Cannot make the folder %1 reachable by its owner only: %2")
                     .arg(QDir::toNativeSeparators(folder), reason);
        return false;
    }
#else
    QFile folderFile(folder);
    // As with files, an owner-only folder is not touched; one open to others is set to exactly
    // 0700.
    if ((folderFile.permissions() & GroupOrOthers) && !folderFile.setPermissions(OwnerOnlyFolder)) {
        *error = Texts::tr("Cannot make the folder %1 reachable by its owner only: %2")
                     .arg(QDir::toNativeSeparators(folder), folderFile.errorString());
        return false;
    }
#endif
    return true;
}

bool DbSettings::ensureUserFile(const QString &userPath, const QStringList &defaultCandidates,
                                QString *error)
{
    QFile user(userPath);
    // An existing file gets its folder narrowed too; a missing one gets its folder only after a
    // default has been found and read, so a failed search creates nothing.
    if (user.exists() && !ensureUserFolder(userPath, error))
        return false;
    if (user.exists()) {
        // A copy made by hand or by an older program may be readable by others.
        return narrowFile(userPath, error);
    }

    QString defaultPath;
    // The first candidate that is a regular file wins, in the order the list gives; a folder named
    // database.ini is skipped.
    for (const QString &candidate : defaultCandidates) {
        if (QFileInfo(candidate).isFile()) {
            defaultPath = candidate;
            break;
        }
    }
    // With an empty candidate list the "looked in" part of the message is empty.
    if (defaultPath.isEmpty()) {
        *error =
            Texts::tr("The database settings file %1 does not exist, and no default %2 was found "
                      "to make it from (looked in: %3).")
                .arg(QDir::toNativeSeparators(userPath), FileName,
                     QDir::toNativeSeparators(defaultCandidates.join(QStringLiteral(", "))));
        return false;
    }
    QFile defaults(defaultPath);
    if (!defaults.open(QIODevice::ReadOnly)) {
        *error = Texts::tr("Cannot read %1: %2")
                     .arg(QDir::toNativeSeparators(defaultPath), defaults.errorString());
        return false;
    }
    // The defaults are read in full before anything is created, so a default that cannot be read
    // leaves no user file behind.
    const QByteArray bytes = defaults.readAll();

    if (!ensureUserFolder(userPath, error))
        return false;
    // Created with its final permissions, so the password is never readable
    // by others, not even for a moment.
    if (!user.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnly) ||
        user.write(bytes) != bytes.size() || !user.flush()) {
        *error = Texts::tr("Cannot write %1: %2")
                     .arg(QDir::toNativeSeparators(userPath), user.errorString());
        user.close();
        // The copy left by a failed write is removed, so the next load makes the file afresh
        // rather than reading a partial one.
        user.remove();
        return false;
    }
    user.close();
#ifdef Q_OS_WIN
    // Made inside the owner-only folder, so it has been the user's alone from
    // the start; this makes that its own.
    if (!narrowFile(userPath, error)) {
        // A file whose access list could not be narrowed is not kept.
        user.remove();
        return false;
    }
#endif
    return true;
}

bool DbSettings::readFile(const QString &path, DbSettings *settings, QString *error)
{
    // Checked first because QSettings reads a missing file as empty, which would otherwise leave
    // every value empty without an error.
    if (!QFileInfo(path).isReadable()) {
        *error = Texts::tr("Cannot read the database settings file %1.")
                     .arg(QDir::toNativeSeparators(path));
        return false;
    }
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        *error = Texts::tr("The database settings file %1 is not a valid settings file.")
                     .arg(QDir::toNativeSeparators(path));
        return false;
    }
    ini.beginGroup(QStringLiteral("Database"));
    // A fresh value is filled in and copied out only at the end, so *settings is untouched on any
    // failure; missing keys give empty strings, except SharedName (the member's default) and Port
    // (3306).
    DbSettings read;
    read.host = ini.value(QStringLiteral("Host")).toString();
    read.database = ini.value(QStringLiteral("Name")).toString();
    read.user = ini.value(QStringLiteral("User")).toString();
    read.password = ini.value(QStringLiteral("Password")).toString();
    read.checkName = ini.value(QStringLiteral("CheckName")).toString();
    read.sharedDatabase = ini.value(QStringLiteral("SharedName"), read.sharedDatabase).toString();
    read.sslCa = ini.value(QStringLiteral("SslCa")).toString();
    // The port is read as text so that a bad value, e.g. "70000" or "abc", can be quoted back in
    // the message.
    const QString port = ini.value(QStringLiteral("Port"), QStringLiteral("3306")).toString();
    if (!parsePort(port, &read.port)) {
        *error = Texts::tr("The port \"%1\" in %2 is not a port number (1 to 65535).")
                     .arg(port, QDir::toNativeSeparators(path));
        return false;
    }
    *settings = read;
    return true;
}

bool DbSettings::writeFile(const QString &path, bool writePassword, QString *error) const
{
    if (!ensureUserFolder(path, error))
        return false;
    if (!QFile::exists(path)) {
        // Made empty and owner-only before QSettings writes into it.
        QFile made(path);
        // As in ensureUserFile: NewOnly fails rather than taking over a file made by someone else
        // in the meantime.
        if (!made.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnly)) {
            *error = Texts::tr("Cannot write %1: %2")
                         .arg(QDir::toNativeSeparators(path), made.errorString());
            return false;
        }
    }
    {
        // The scope ends the QSettings before narrowFile runs; CheckName, SharedName and any other
        // keys are not set here and so stay as they were in the file.
        QSettings ini(path, QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Database"));
        ini.setValue(QStringLiteral("Host"), host);
        ini.setValue(QStringLiteral("Port"), QString::number(port));
        ini.setValue(QStringLiteral("Name"), database);
        ini.setValue(QStringLiteral("User"), user);
        ini.setValue(QStringLiteral("SslCa"), sslCa);
        // When false, the stored Password key is left as it is.
        if (writePassword)
            ini.setValue(QStringLiteral("Password"), password);
        ini.endGroup();
        // sync() writes now, so that status() reports a failed write here rather than later,
        // unseen.
        ini.sync();
        if (ini.status() != QSettings::NoError) {
            *error = Texts::tr("Cannot write %1.").arg(QDir::toNativeSeparators(path));
            return false;
        }
    }
    // Narrowed once more after writing, since a file that already existed may have been open to
    // others.
    return narrowFile(path, error);
}

QStringList DbSettings::overridingVariables(const QProcessEnvironment &environment)
{
    QStringList out;
    // Only these six names are reported, in this order; a variable set to an empty value counts,
    // since contains() checks presence only.
    for (const char *name : {"KARVIO_DB_HOST", "KARVIO_DB_PORT", "KARVIO_DB_NAME", "KARVIO_DB_USER",
                             "KARVIO_DB_PASSWORD", "KARVIO_DB_SSL_CA"}) {
        if (environment.contains(QString::fromLatin1(name)))
            out << QString::fromLatin1(name);
    }
    return out;
}

bool DbSettings::applyEnvironment(const QProcessEnvironment &environment, QString *error)
{
    // Presence decides, not content: KARVIO_DB_PASSWORD set to an empty value empties the
    // password.
    const auto take = [&](const char *name, QString *target) {
        const QString key = QString::fromLatin1(name);
        if (environment.contains(key))
            *target = environment.value(key);
    };
    take("KARVIO_DB_HOST", &host);
    take("KARVIO_DB_NAME", &database);
    take("KARVIO_DB_USER", &user);
    take("KARVIO_DB_PASSWORD", &password);
    take("KARVIO_SHARED_DB", &sharedDatabase);
    take("KARVIO_DB_SSL_CA", &sslCa);
    const QString portKey = QStringLiteral("KARVIO_DB_PORT");
    if (environment.contains(portKey)) {
        const QString port = environment.value(portKey);
        // parsePort writes only on success, so a bad value leaves the port unchanged; the string
        // overrides above have already been applied by then.
        if (!parsePort(port, &this->port)) {
            *error =
                Texts::tr("KARVIO_DB_PORT=\"%1\" is not a port number (1 to 65535).").arg(port);
            return false;
        }
    }
    return true;
}

} // namespace karvio
