/*
 * On Windows flushes every C output stream and ends the process at once; elsewhere it does
 * nothing.
 */
#include "model/processexit.h"

#include <QtGlobal>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace karvio {

void endProcess(int code)
{
#ifdef Q_OS_WIN
    std::fflush(nullptr);
    ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(code));
#else
    Q_UNUSED(code);
#endif
}

} // namespace karvio
