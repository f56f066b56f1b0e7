// SPDX-License-Identifier: MIT
// The game's own start-up, as app/main.cpp runs it, leaving as soon as the main
// window has been painted once.
#include <QApplication>

#include "bench/first_paint.h"
#include "ui/Application.h"
#include "ui/MainWindow.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    CreateForms();
    QuitAfterFirstPaint(*Form1);
    Form1->show();
    return app.exec();
}
