// SPDX-License-Identifier: MIT
#include "Guard.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include "ui/WindowTexts.h"

// Blocks until the player dismisses the box, which has no parent when no window is active.
void ShowErrorBox(const char* what)
{
    QMessageBox::critical(QApplication::activeWindow(), Text::ApplicationTitle.toString(),
                          QString::fromUtf8(what));
}
