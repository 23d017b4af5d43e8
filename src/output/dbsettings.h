// DbSettings: where the results database is and how to log in. The values
// live in an INI file in the user's configuration folder, made on first use
// from the default file shipped with the program and readable by its owner
// only, because it holds the password; KARVIO_DB_* environment variables
// override it for scripts and tests.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace karvio {

struct DbSettings {
    QString host;
    int port = 3306;
    QString database;
    QString user;
    QString password;  // never shown, printed or logged
    QString checkName; // the competitor whose rows the check query selects
    // The database of the shared matches, on the same server and account
    // (SharedName in the file, KARVIO_SHARED_DB in the environment).
    QString sharedDatabase = QStringLiteral("karvio_shared");
    // The certificate authority (a PEM file) that must have signed the
    // server's certificate (SslCa in the file, KARVIO_DB_SSL_CA in the
    // environment). Set, every connection is encrypted and a server whose
    // certificate that authority did not sign is refused; empty, the
    // connection is plain, as before.
    QString sslCa = {};

    // "user@host:port/database": what the window and messages may show.
    QString description() const;

    // The user's settings file: <configuration folder>/Karvio/database.ini.
    static QString userFilePath();
    // The places searched for the shipped default file, in order: beside the
    // executable, the installed data folder, the source tree of a development build.
    static QStringList defaultFileCandidates();

    // Reads the user's file, making it from the shipped defaults when it does
    // not exist yet, then applies the environment. False with a message
    // naming the file or variable when something is missing or wrong.
    static bool load(DbSettings *settings, QString *error);

    // The steps of load(), for callers that choose their own files.
    // Makes `userPath` from the first existing default file, with owner-only
    // permissions; an existing file is kept and only its permissions are narrowed.
    static bool ensureUserFile(const QString &userPath, const QStringList &defaultCandidates,
                               QString *error);
    // Makes the folder of `userPath` owner-only (0700; on Windows an access list
    // for the current user alone), creating it if needed.
    static bool ensureUserFolder(const QString &userPath, QString *error);
    static bool readFile(const QString &path, DbSettings *settings, QString *error);
    // Writes host, port, database, user, the certificate authority and the
    // password into the owner-only
    // file at `path`, keeping its other keys. The password is written only
    // when `writePassword` is true, so that an empty field keeps the stored one.
    bool writeFile(const QString &path, bool writePassword, QString *error) const;
    // The KARVIO_DB_* variables set in `environment`, which override the file.
    static QStringList overridingVariables(const QProcessEnvironment &environment);

    bool applyEnvironment(const QProcessEnvironment &environment, QString *error);
};

} // namespace karvio
