// Whole files as bytes, and the four files of a match file set by name.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace karvio::test {

// The bytes of `path`, or a text naming it when it cannot be opened (so a
// comparison against it fails and says which file was missing).
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<cannot open " + path.toUtf8() + ">";
    return file.readAll();
}

// What the system says when a file to open is not there, as the program
// passes it on: strerror's words on Unix; Windows has words of its own.
inline QString missingFileReason()
{
#ifdef Q_OS_WIN
    QFile missing(QDir::temp().filePath(QStringLiteral("karvio-test-no-such-file")));
    return missing.open(QIODevice::ReadOnly) ? QStringLiteral("<the file exists>")
                                             : missing.errorString();
#else
    return QStringLiteral("No such file or directory");
#endif
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The four files of the set named by a list file, in the order list, match
// information, competitors, teams.
inline QStringList fileSet(const QString &krv)
{
    const QString base = krv.chopped(4);
    return {krv, base + QStringLiteral(".dat"), base + QStringLiteral("Tulokset.dat"),
            base + QStringLiteral("Joukkueet.dat")};
}

} // namespace karvio::test
