// MatchFiles: the set of four files a match is kept in — the list file N,
// B.dat (match information), BTulokset.dat (competitors) and BJoukkueet.dat
// (teams), where B is N without its last four characters.
#pragma once

#include "model/atomicfileset.h"
#include "model/datelines.h"

#include <QString>
#include <QStringList>

namespace karvio {

class Match;

struct MatchFileNames {
    QString list;
    QString info;
    QString competitors;
    QString teams;
    static MatchFileNames fromListFile(const QString &listFile);
};

class MatchFiles
{
public:
    // Reads and checks all four files first; only when every file has been
    // read cleanly does it replace the registries, the match information and
    // the counter of `match` (decoding the records in place) and clear its
    // unsaved-changes flag. On any error
    // `match` is left exactly as it was and `error` names the file and the fault.
    // oldVersion: the match information file is of the older, 16-line kind.
    // A save of the set that was cut short is first finished or undone.
    // chooseDateOrder: asked when the file's dates may mean day/month or
    // month/day (see DateLines::read); without it they are read in this
    // machine's order. A chooser that gives no answer stops the load.
    static bool load(Match &match, const QString &listFile, bool oldVersion, QString *error,
                     const DateOrderChooser &chooseDateOrder = {});

    // Writes the four files as one set (see AtomicFileSet) and leaves the
    // unsaved-changes flag alone; the recovery copies are written through it.
    static bool writeFiles(const Match &match, const QString &listFile,
                           const QStringList &headerLines, QString *error,
                           const AtomicFileSet::StepHook &hook = {});

    // Writes the four files as one set; headerLines become the list file.
    // On success clears the unsaved-changes flag; on failure leaves it set and
    // names the file that failed.
    static bool save(Match &match, const QString &listFile, const QStringList &headerLines,
                     QString *error);

    // The bytes of each file as save writes them.
    static QByteArray listFileBytes(const QStringList &headerLines);
    static QByteArray infoFileBytes(const Match &match);
    static QByteArray competitorFileBytes(const Match &match);
    static QByteArray teamFileBytes(const Match &match);
};

} // namespace karvio
