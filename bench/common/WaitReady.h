#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

// Processes events until the window is exposed (mapped on X), then until the
// event loop has taken a zero-time timer, which it does only after the events
// already posted; then prints "shown <width> <height> <ms from exposed to
// ready>" (or "none" when that took over 30 s or there is no window) for the
// benchmark that started this process. True when the window was ready.
inline bool reportReady(QWidget* window)
{
    QElapsedTimer waited;
    waited.start();
    auto wait = [&waited](const auto& done) {
        while (!done()) {
            if (waited.elapsed() > 30000)
                return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        }
        return true;
    };
    bool ready = window && wait([window] { return window->windowHandle() && window->windowHandle()->isExposed(); });
    QElapsedTimer exposed;
    exposed.start();
    bool idle = false;
    if (ready) {
        QTimer::singleShot(0, window, [&idle] { idle = true; });
        ready = wait([&idle] { return idle; });
    }
    if (ready)
        std::printf("shown %d %d %.3f\n", window->width(), window->height(), exposed.nsecsElapsed() / 1e6);
    else
        std::printf("none\n");
    std::fflush(stdout);
    return ready;
}
