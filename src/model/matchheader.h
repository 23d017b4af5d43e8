// The five match header lines of the Competitors tab, which the match file set
// also stores as its list file.
#pragma once

#include <QStringList>

namespace karvio {

class Match;

// oldVersionTicked: the "Load old version files" box, which adds the
// free-text date of old files to the date line.
QStringList matchHeaderLines(const Match &match, bool oldVersionTicked);

} // namespace karvio
