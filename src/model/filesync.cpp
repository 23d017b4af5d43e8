/*
 * Makes writes durable on both platforms. A file is flushed and synced, a folder is synced so that
 * its new or renamed entries survive, and a file is replaced by one rename. writeFileSynced chains
 * these in the order durability needs: write the temporary copy, sync it, rename it over the
 * target, then sync the folder.
 */
#include "model/filesync.h"

#include "model/filesetwriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace karvio::filesync {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(karvio::FileSync)
};

// On non-Windows systems the name is encoded as QFile encodes file names, so std::filesystem
// reaches the same file that QFile would open.
std::filesystem::path fsPath(const QString &path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

} // namespace

bool syncFile(QFileDevice &file)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    // fsync is tried again when a signal interrupts it (EINTR) rather than reporting that
    // interruption as a failure.
    int result = 0;
    do {
        result = ::fsync(file.handle());
    } while (result != 0 && errno == EINTR);
    return result == 0;
#endif
}

bool syncFolder(const QString &folder, QString *error)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
    Q_UNUSED(error);
    return true;
#else
    // An empty folder name means the current directory.
    const QByteArray name = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = Texts::tr("Cannot open the folder %1: %2")
                         .arg(QDir::toNativeSeparators(folder),
                              QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    int result = 0;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    // errno is saved before close(), which may overwrite it.
    const int saved = errno;
    ::close(fd);
    // Some file systems cannot sync a folder at all; that is not a failure of ours.
    if (result != 0 && saved != EINVAL && saved != EROFS) {
        if (error)
            *error = Texts::tr("Cannot sync the folder %1: %2")
                         .arg(QDir::toNativeSeparators(folder),
                              QString::fromLocal8Bit(std::strerror(saved)));
        return false;
    }
    return true;
#endif
}

bool replaceFile(const QString &from, const QString &to, QString *error)
{
    std::error_code code;
    std::filesystem::rename(fsPath(from), fsPath(to), code);
    if (code) {
        if (error)
            *error = QString::fromLocal8Bit(code.message());
        return false;
    }
    return true;
}

bool writeFileSynced(const QString &path, const QByteArray &bytes, QString *error)
{
    // The temporary copy sits beside the target, in the same folder, so the later rename only
    // swaps names.
    const QString temporary = path + QStringLiteral(".karvio-new");
    QFile file(temporary);
    QString reason;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        reason = file.errorString();
    else if (FileSetWriter::writeBytes(file, bytes, &reason) && !syncFile(file))
        reason = Texts::tr("it could not be synced to the disk: %1").arg(file.errorString());
    file.close();
    // The rename happens only after every byte was written and synced, so the target never holds a
    // partial file.
    if (reason.isEmpty())
        replaceFile(temporary, path, &reason);
    if (!reason.isEmpty()) {
        QFile::remove(temporary);
        if (error)
            *error = Texts::tr("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), reason);
        return false;
    }
    // Syncing the folder makes the rename itself durable; if it fails, false is returned even
    // though the new file is already in place.
    return syncFolder(QFileInfo(path).absolutePath(), error);
}

} // namespace karvio::filesync
