// SPDX-License-Identifier: MIT
// The save's calls on its folder: the hook first, then the system's own call.
#include "LogFolder.h"

#include "save/SystemFolder.h"

#include <cerrno>

// Puts the caller's hook between a save and the system's folder. A method hands its call to
// through, which asks the hook by way of fault and reaches the system only when no error comes
// back. Closing goes ahead regardless, look-ups turn a hook error into an empty result, and names
// asks no hook. The constructor already consults the hook, so hook_ must stay declared before
// system_.
LogFolder::LogFolder(SaveCallHook hook)
    : hook_(std::move(hook)), system_(OpenCurrentFolder(!fault(SaveCall::OpenFolder)))
{
}

// Defined here because unique_ptr needs the complete SystemFolder to delete it, and the header
// only declares that class.
LogFolder::~LogFolder() = default;

SystemError LogFolder::fault(SaveCall call) const
{
    // Calling an empty std::function would throw, so no hook counts as no error.
    return hook_ ? hook_(call) : SystemError();
}

template <typename Call>
SystemError LogFolder::through(SaveCall call, Call&& systemCall) const
{
    // On a hook error the lambda never runs, so a caller's file handle keeps its old value.
    if (const SystemError error = fault(call))
        return error;
    return systemCall();
}

SystemError LogFolder::createUnnamed(FileHandle& file)
{
    // The hook is not asked here; saveUnnamed takes the error as its cue to fall back to a hidden
    // file.
    if (!system_->hasUnnamedFiles())
        return EOPNOTSUPP; // no call made
    return through(SaveCall::CreateUnnamed, [&] { return system_->createUnnamed(file); });
}

SystemError LogFolder::createTemporary(const QByteArray& name, FileHandle& file)
{
    return through(SaveCall::CreateTemporary, [&] { return system_->createTemporary(name, file); });
}

SystemError LogFolder::write(FileHandle file, const QByteArray& bytes)
{
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    // The system may take only part: of 5000 bytes with 4096 written, next moves on 4096 and 904
    // are left. The hook is asked again each round; empty bytes make no call.
    while (left > 0) {
        qsizetype written = 0;
        if (const SystemError error =
                through(SaveCall::Write, [&] { return system_->writeSome(file, next, left, written); }))
            return error;
        // Without progress the loop would never end.
        if (written <= 0)
            return EIO;
        next += written;
        left -= written;
    }
    return {};
}

SystemError LogFolder::flushFile(FileHandle file)
{
    return through(SaveCall::FlushFile, [&] { return system_->flushFile(file); });
}

SystemError LogFolder::closeFile(FileHandle file)
{
    // Closed whatever the hook answers: a failed close leaves no descriptor open either.
    const SystemError error = fault(SaveCall::CloseFile);
    const SystemError closed = system_->closeFile(file);
    // The hook's error wins over the system's.
    return error ? error : closed;
}

SystemError LogFolder::nameUnnamed(FileHandle file, const QByteArray& name)
{
    return through(SaveCall::NameUnnamed, [&] { return system_->nameUnnamed(file, name); });
}

SystemError LogFolder::renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    return through(SaveCall::RenameNoReplace, [&] { return system_->renameNoReplace(from, to); });
}

SystemError LogFolder::link(const QByteArray& from, const QByteArray& to)
{
    return through(SaveCall::Link, [&] { return system_->link(from, to); });
}

SystemError LogFolder::claimName(const QByteArray& name, FileHandle& claim)
{
    return through(SaveCall::ClaimName, [&] { return system_->claimName(name, claim); });
}

SystemError LogFolder::rename(const QByteArray& from, const QByteArray& to)
{
    return through(SaveCall::Rename, [&] { return system_->rename(from, to); });
}

SystemError LogFolder::remove(const QByteArray& name)
{
    return through(SaveCall::Remove, [&] { return system_->remove(name); });
}

SystemError LogFolder::flushFolder(const QByteArray& name)
{
    return through(SaveCall::FlushFolder, [&] { return system_->flushFolder(name); });
}

std::optional<FileId> LogFolder::id(FileHandle file) const
{
    if (fault(SaveCall::LookUp))
        return std::nullopt;
    return system_->id(file);
}

std::optional<EntryInfo> LogFolder::entry(const QByteArray& name) const
{
    if (fault(SaveCall::LookUp))
        return std::nullopt;
    return system_->entry(name);
}

QList<QByteArray> LogFolder::names() const
{
    return system_->names();
}
