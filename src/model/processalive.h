// processAlive: whether a program with this process id still runs, so that a
// recovery copy of a running program is left to it.
#pragma once

#include <QtGlobal>

namespace karvio {

bool processAlive(qint64 pid);

} // namespace karvio
