// SPDX-License-Identifier: MIT
// A window put on the screen as the user gets it, and what a widget shows as plain
// pixels to compare or probe.
#pragma once

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

// Shown and made the active window; false when it never became active.
inline bool showActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// The widget rendered as it is on screen, one RGB pixel per device pixel.
inline QImage shot(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}
