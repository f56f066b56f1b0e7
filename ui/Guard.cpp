// SPDX-License-Identifier: MIT
#include "Guard.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include "ui/WindowTexts.h"

// Shows either form of message in one modal box, returning once it is closed.
void ShowErrorBox(const QString& message)
{
    QMessageBox::critical(QApplication::activeWindow(), Text::ApplicationTitle.toString(), message);
}

void ShowErrorBox(const char* what)
{
    // Decoded as UTF-8 whatever the locale.
    ShowErrorBox(QString::fromUtf8(what));
}
