// Start-up timing: waits until a freshly shown window is on the screen and
// painted, and reports the moment. Used by `karvio` and by the bare window
// it is measured against, so that both stop the clock at the same point.
#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>

namespace karvio::firstshow {

// Handles window-system events, but no keyboard or mouse input, until the
// window is exposed (and so painted) or the time is up. Returns whether it is.
inline bool waitUntilExposed(QWidget &window, int timeoutMs = 3000)
{
    const auto exposed = [&window] {
        return window.windowHandle() && window.windowHandle()->isExposed();
    };
    if (!exposed()) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (exposed())
                loop.quit();
        });
        poll.start(1);
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // The first paint may still wait as a posted update request.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return exposed();
}

// Prints "shown <microseconds since the epoch>" on standard output.
inline void report()
{
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    std::printf("shown %lld\n", static_cast<long long>(now.count()));
    std::fflush(stdout);
}

} // namespace karvio::firstshow
