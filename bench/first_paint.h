// SPDX-License-Identifier: MIT
// For bench/startup.sh: once the window's first frame is painted and handed to the window
// system, prints the wall clock in microseconds and the peak memory so far in KiB
// ("<microseconds> <KiB>"), and ends the process at once; its shutdown is not measured.
#pragma once

#include <QGuiApplication>

#ifdef KRONSEL_BENCH_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "widgets/AfterFirstPaint.h"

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

// Waits until the X server has handled every request sent so far. Not
// QGuiApplication::sync(): that also runs the event loop, and with it the work the game
// leaves until after the first paint.
inline void roundTrip()
{
#ifdef KRONSEL_BENCH_XCB
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t* connection = x11->connection();
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
#endif
}

inline void reportAndExit()
{
    roundTrip(); // the frame is flushed by now; this makes sure the X server has it too
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("%lld %ld\n", now.tv_sec * 1000000LL + now.tv_nsec / 1000, peakKiB());
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace first_paint

// Call after everything else has set up its own work for the first paint (the main
// window does, for its icon), so that the report comes first.
inline void ReportFirstPaint(QWidget& window)
{
    AfterFirstPaint(window, &first_paint::reportAndExit);
}
