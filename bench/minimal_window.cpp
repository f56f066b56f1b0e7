// SPDX-License-Identifier: MIT
// The yardstick for start-up: a Qt Widgets program that shows one empty window and
// leaves as soon as it has been painted once.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "bench/first_paint.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(612, 173);
    QuitAfterFirstPaint(window);
    window.show();
    return app.exec();
}
