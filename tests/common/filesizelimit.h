// FileSizeLimit: the largest file a process may write (RLIMIT_FSIZE), as a
// full disk would set it. A write that would pass the limit stops short at it
// and the next one fails with "File too large"; SIGXFSZ, which would end the
// process, is ignored meanwhile. Windows has no such limit: there the class
// is never active, and the cases that need it skip (see Supported).
#pragma once

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>

namespace karvio::test {

class FileSizeLimit
{
public:
    using Bytes = rlim_t;
    static constexpr bool Supported = true;

    // For this process, until the object goes.
    explicit FileSizeLimit(Bytes bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool active() const { return m_active; }

    // For a child process about to start a program
    // (QProcess::setChildProcessModifier): only async-signal-safe calls.
    static void applyForGood(Bytes bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_active = false;
};

} // namespace karvio::test
#else

namespace karvio::test {

class FileSizeLimit
{
public:
    using Bytes = qint64;
    static constexpr bool Supported = false;

    explicit FileSizeLimit(Bytes) {}
    bool active() const { return false; }
    static void applyForGood(Bytes) {}
};

} // namespace karvio::test
#endif
