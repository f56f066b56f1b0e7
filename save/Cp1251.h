// SPDX-License-Identifier: MIT
// Windows-1251, the code page of the game log file. Our own table, so the log is
// written the same on builds of Qt that come without ICU.
#pragma once

#include <QByteArray>
#include <QString>

// Characters the code page lacks become '?'.
QByteArray EncodeCp1251(const QString& text);
