// SPDX-License-Identifier: MIT
// For bench/startup.sh: once the window's first frame is painted and handed to the window
// system, prints the wall clock in microseconds and the peak memory so far in KiB
// ("<microseconds> <KiB>"), and ends the process at once; its shutdown is not measured.
#pragma once

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace first_paint {

// VmHWM of /proc/self/status: the most resident memory the process has had.
inline long peakKiB()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kib = std::strtol(line + 6, nullptr, 10);
    std::fclose(status);
    return kib;
}

inline void reportAndExit()
{
    // The frame is flushed by now; the round trip makes sure the X server has it too.
    QGuiApplication::sync();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("%lld %ld\n", now.tv_sec * 1000000LL + now.tv_nsec / 1000, peakKiB());
    std::fflush(stdout);
    std::_Exit(0);
}

class Watch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The top-level window is painted first, then its children, then the frame is
        // flushed, all in one pass; a zero timer runs after that pass.
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, this, &reportAndExit);
        }
        return false;
    }

private:
    bool seen_ = false;
};

} // namespace first_paint

inline void ReportFirstPaint(QWidget& window)
{
    window.installEventFilter(new first_paint::Watch(&window));
}
