// SPDX-License-Identifier: MIT
#include "Guard.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include "ui/Texts.h"

void ShowErrorBox(const char* what)
{
    QMessageBox::critical(QApplication::activeWindow(), ApplicationTitle(),
                          QString::fromUtf8(what));
}
