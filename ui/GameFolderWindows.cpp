// SPDX-License-Identifier: MIT
// The menu start's folder on Windows: «Кронсель» in the user's Documents known folder.
#include "GameFolder.h"

#include <QDir>
#include <QFileInfo>

#include "ui/GameFolderSystem.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

namespace {

// The Documents folder as Windows names it: the known folder, wherever the user or a policy
// moved it (another drive, a synced or network folder). Asked not to be checked or made
// there, so that only its last level is made below, as on Linux.
QString documentsFolder()
{
    PWSTR path = nullptr;
    QString documents;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_DONT_VERIFY, nullptr, &path)) && path)
        documents = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    ::CoTaskMemFree(path);
    // A relative value in the registry would lead wherever the game was started.
    return QDir::isAbsolutePath(documents) ? QDir::cleanPath(documents) : QString();
}

// Makes the one folder at `path` unless it is a folder already, never its parents.
bool makeFolder(const QString& path)
{
    return QDir().mkdir(path) || QFileInfo(path).isDir();
}

} // namespace

// The Documents known folder is made when missing (its parents never).
FolderPath MenuStartFolder()
{
    const QString documents = documentsFolder();
    if (documents.isEmpty() || !makeFolder(documents))
        return {};
    const QString folder = QDir(documents).filePath(GameFolderName());
    return makeFolder(folder) ? QDir::toNativeSeparators(folder) : QString();
}

bool EnterFolder(const FolderPath& folder)
{
    return QDir::setCurrent(folder);
}
