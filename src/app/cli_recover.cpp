/*
 * Runs the recover verb. recoverCommand sets the application identity so that
 * RecoveryStore::defaultRoot gives the desktop program's folder, then either lists every copy or
 * writes one out. writeOut resolves the folder, reads the copy and refuses one whose process still
 * runs. It then rebuilds a Match from the copy and saves it as an ordinary match file set. Each
 * failure goes through fail, so the exit code is 1.
 */
#include "app/cli_recover.h"
#include "app/cli_common.h"

#include "model/match.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"
#include "model/processalive.h"
#include "model/recoverystore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <memory>

using namespace karvio;

namespace {

int list(const RecoveryStore &store)
{
    QTextStream out(stdout);
    const std::vector<RecoveryCopy> copies = store.list();
    // An empty store is not a failure: the message goes to standard output and the exit code is 0.
    if (copies.empty()) {
        out << QStringLiteral("No recovery copies in %1")
                   .arg(QDir::toNativeSeparators(store.root()))
            << Qt::endl;
        return 0;
    }
    // One copy a line: folder, time, source file, counts; tab-separated.
    for (const RecoveryCopy &copy : copies) {
        out << QDir::toNativeSeparators(copy.folder) << '\t'
            << copy.time.toLocalTime().toString(Qt::ISODate) << '\t';
        // A copy that could not be read still shows its folder and time, followed by the reason in
        // place of the source and the counts.
        if (!copy.error.isEmpty()) {
            out << QStringLiteral("cannot be read: %1").arg(copy.error) << Qt::endl;
            continue;
        }
        out << (copy.sourcePath.isEmpty() ? QStringLiteral("-")
                                          : QDir::toNativeSeparators(copy.sourcePath))
            << '\t'
            << QStringLiteral("%1 competitors, %2 results").arg(copy.competitors).arg(copy.results)
            << Qt::endl;
    }
    return 0;
}

int writeOut(const RecoveryStore &store, const QString &folderArg, const QString &out)
{
    // A bare folder name is looked for in the recovery folder.
    QString folder = folderArg;
    // An argument that is already a directory is used as it stands; only otherwise is it tried
    // under the store root, so "abc" becomes root/abc.
    if (!QFileInfo(folder).isDir() &&
        QFileInfo(store.root() + QLatin1Char('/') + folderArg).isDir())
        folder = store.root() + QLatin1Char('/') + folderArg;
    if (!QFileInfo(folder).isDir())
        return fail(QStringLiteral("recover: no recovery copy %1").arg(folderArg));
    const RecoveryCopy copy = RecoveryStore::read(QFileInfo(folder).absoluteFilePath());
    if (!copy.error.isEmpty())
        return fail(copy.error);
    // The copy of a running program is still being written by it.
    if (processAlive(copy.pid) && copy.pid != QCoreApplication::applicationPid())
        return fail(QStringLiteral("recover: %1 belongs to a program still running (process %2)")
                        .arg(QDir::toNativeSeparators(folder))
                        .arg(copy.pid));
    auto match = std::make_unique<Match>();
    QString error;
    if (!RecoveryStore::load(copy, *match, &error) ||
        !MatchFiles::save(*match, out, matchHeaderLines(*match, false), &error))
        return fail(error);
    return 0;
}

} // namespace

int karvio::recoverCommand(const QStringList &args)
{
    // The recovery folder is the desktop program's data folder, named after
    // its organisation and application names.
    QCoreApplication::setOrganizationName(QStringLiteral("Karvio"));
    QCoreApplication::setApplicationName(QStringLiteral("Karvio"));
    const RecoveryStore store(RecoveryStore::defaultRoot());
    if (args.size() == 1 && args[0] == QLatin1StringView("--list"))
        return list(store);
    if (args.size() == 2 && !args[0].startsWith(QLatin1String("--")))
        return writeOut(store, args[0], args[1]);
    return fail(QStringLiteral("recover: expected --list or FOLDER OUT.krv"));
}
