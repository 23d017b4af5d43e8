// What every verb of karvio-cli shares: how a failure is reported and how a
// match is opened.
#pragma once

#include <QString>

namespace karvio {

class Match;

// Writes `message` and a line end to standard error and returns 1, the exit
// code of a verb that failed.
int fail(const QString &message);

// MatchFiles::load, with karvio-cli's answer to dates that read both ways
// ("6/3/2026" from a machine that may put the day or the month first): there
// is nobody to ask, so they are read in the order of this computer's own
// short date format, the order the program would write them in here, and a
// note on standard error names both readings and the one taken.
bool loadMatch(Match &match, const QString &listFile, bool oldVersion, QString *error);

} // namespace karvio
