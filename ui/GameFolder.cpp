// SPDX-License-Identifier: MIT
#include "GameFolder.h"

#include "ui/GameFolderSystem.h"

// Finds or makes the folder, then enters it; false if either step fails.
bool EnterMenuStartFolder()
{
    const FolderPath folder = MenuStartFolder();
    return !folder.isEmpty() && EnterFolder(folder);
}
