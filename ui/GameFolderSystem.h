// SPDX-License-Identifier: MIT
// What the menu start's folder shares between the systems' files.
#pragma once

#include <QString>

#include "ui/GameFolder.h"

// The name of the game's own folder among the documents.
inline QString GameFolderName()
{
    return QStringLiteral("Кронсель");
}

// Makes `folder` the current directory; false when it cannot be entered.
bool EnterFolder(const FolderPath& folder);
