// SPDX-License-Identifier: MIT
// What each system gives the save: its calls on the current folder, plainly, with no
// policy and no hook (LogFolderPosix.cpp, LogFolderWindows.cpp). Only LogFolder.cpp calls
// them.
#pragma once

#include "save/LogFolder.h"

class SystemFolder {
public:
    virtual ~SystemFolder() = default;

    // Files with no name until they are linked to one (Linux's O_TMPFILE).
    virtual bool hasUnnamedFiles() const = 0;
    virtual SystemError createUnnamed(FileHandle& file) = 0;
    virtual SystemError createTemporary(const QByteArray& name, FileHandle& file) = 0;
    // Some of the bytes, at least one unless it fails; `written` says how many.
    virtual SystemError writeSome(FileHandle file, const char* bytes, qsizetype size, qsizetype& written) = 0;
    virtual SystemError flushFile(FileHandle file) = 0;
    virtual SystemError closeFile(FileHandle file) = 0;
    virtual SystemError nameUnnamed(FileHandle file, const QByteArray& name) = 0;
    virtual SystemError renameNoReplace(const QByteArray& from, const QByteArray& to) = 0;
    virtual SystemError link(const QByteArray& from, const QByteArray& to) = 0;
    virtual SystemError claimName(const QByteArray& name, FileHandle& claim) = 0;
    virtual SystemError rename(const QByteArray& from, const QByteArray& to) = 0;
    virtual SystemError remove(const QByteArray& name) = 0;
    virtual SystemError flushFolder(const QByteArray& name) = 0;
    virtual std::optional<FileId> id(FileHandle file) const = 0;
    virtual std::optional<EntryInfo> entry(const QByteArray& name) const = 0;
    virtual QList<QByteArray> names() const = 0;
};

// The current folder, held for one save where the system holds folders; not held when
// `hold` is false, as where it cannot be opened.
std::unique_ptr<SystemFolder> OpenCurrentFolder(bool hold);
