// SPDX-License-Identifier: MIT
// Texts shared by more than one window.
#pragma once

#include <QString>

// The application's title: the name between two straight quotes that belong to it.
inline QString ApplicationTitle()
{
    return QStringLiteral("\"Кронсель\"");
}
