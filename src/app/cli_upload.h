// karvio-cli upload: a match file set ranked and sent to the results database
// as "Send Results" sends it.
#pragma once

#include <QStringList>

namespace karvio {

// upload [--old-version] MATCH.krv --groups FP,BBP,SBP,SBR,BBR [--replace]
// Prints the number of rows sent and what the server then holds of the
// match; 1 with the server's message on failure; 3 when the server did not
// say whether it saved the upload and the check could not tell.
// --replace deletes this match's earlier rows of the sent disciplines first.
int uploadCommand(const QStringList &arguments);

} // namespace karvio
