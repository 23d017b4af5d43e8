// CsvExport: the ranked results written as nine semicolon-separated files for
// other programs — one file with the lists of the sixteen firearm disciplines,
// five aggregate files and three team files, all named from one chosen path.
#pragma once

#include "model/workprogress.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace karvio {

class Results;

class CsvExport
{
public:
    struct File {
        QString path;
        QByteArray bytes;
    };

    // The nine files in their order of creation: the chosen path less its last
    // four characters (its extension) followed by ".csv", "BBP.csv", "SBP.csv",
    // "FP.csv", "SBR.csv", "BBR.csv", "FPTeams.csv", "SBPTeams.csv" and
    // "BBPTeams.csv", each with the bytes it receives. Texts are the records'
    // Windows-1252 bytes as stored; every line ends with CR LF.
    static std::vector<File> files(const Results &results, const QString &chosenPath);

    // Writes the nine files as they stand in the results of the last
    // recomputation. Nothing is replaced until all nine have been written in
    // full beside their targets; on failure `error` names the file that failed
    // and the files not yet put in place keep their old contents. The match and
    // its unsaved-changes flag are not involved: exporting is not saving.
    // `progress` hears of each file made and each file written; a stop puts
    // none of them in place.
    static bool write(const Results &results, const QString &chosenPath, QString *error,
                      const WorkProgress &progress = {});
};

} // namespace karvio
