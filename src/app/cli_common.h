// What every verb of karvio-cli shares: how a failure is reported.
#pragma once

#include <QString>

namespace karvio {

// Writes `message` and a line end to standard error and returns 1, the exit
// code of a verb that failed.
int fail(const QString &message);

} // namespace karvio
