// endProcess: the last step of a program (or test program) that has worked
// on a shared match, once every file is written and closed and every thread
// of its own has ended.
//
// On Windows such a process can hang in the C++ runtime's unloading at exit:
// under wine, libstdc++'s DLL_PROCESS_DETACH never returns after the shared
// match's worker threads (each with its own MariaDB connection) have run and
// ended, and the process stays with no window, still holding the session
// folder it owned. There the process ends at once with `code`, without the
// libraries' unloading, which has nothing left to do; elsewhere this returns.
#pragma once

namespace karvio {

void endProcess(int code);

} // namespace karvio
