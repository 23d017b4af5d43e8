// karvio-cli upload: a match file set ranked and sent to the results database
// as "Send Results" sends it.
#pragma once

#include <QStringList>

namespace karvio
{

// upload [--old-version] MATCH.krv --groups FP,BBP,SBP,SBR,BBR
// Prints the number of rows sent; 1 with the server's message on failure.
int uploadCommand(const QStringList &arguments);

} // namespace karvio
