// WorkProgress: how long work (a report, an export, an import) says how far
// it has come and learns that it is to stop.
#pragma once

#include <QtGlobal>

#include <functional>

namespace karvio {

// Called as the work goes on with the part done of the whole. Answering false
// stops the work, which then leaves nothing half-done behind: no file is
// replaced, no record changed. An empty function lets the work run through.
using WorkProgress = std::function<bool(qint64 done, qint64 total)>;

// Asks `progress`, where there is one, whether to go on.
inline bool goOn(const WorkProgress &progress, qint64 done, qint64 total)
{
    return !progress || progress(done, total);
}

} // namespace karvio
