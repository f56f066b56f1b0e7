// SPDX-License-Identifier: MIT
// What a folder holds, to tell what a test's code made there.
#pragma once

#include <QDir>
#include <QDirIterator>
#include <QStringList>

// Every path under `root`, links not followed, relative to it, sorted.
inline QStringList everythingUnder(const QString& root)
{
    QStringList paths;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QDir(root).relativeFilePath(it.next());
    paths.sort();
    return paths;
}
