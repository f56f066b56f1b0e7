// SPDX-License-Identifier: MIT
// The save's calls on Windows. Every name goes through the wide calls, so the folder may
// hold any Unicode; the hidden temporaries carry the hidden attribute, and a log loses it
// with its own name. Windows' errors are answered as the errno values the save reasons
// with, and their text is Windows' own.
#include "LogFolder.h"

#include <QDir>

#include "save/Owner.h"

#include <cerrno>
#include <string>

#include <windows.h>

#include <fcntl.h>
#include <io.h>

namespace {

// A Windows error as the save's errno value.
int fromWindows(DWORD error)
{
    switch (error) {
    case ERROR_SUCCESS: return 0;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    case ERROR_TOO_MANY_LINKS: return EMLINK;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
    case ERROR_CALL_NOT_IMPLEMENTED: return EOPNOTSUPP;
    default: return EIO;
    }
}

int lastError()
{
    return fromWindows(::GetLastError());
}

// The Windows error an errno value stands for, for its message.
DWORD toWindows(int error)
{
    switch (error) {
    case EEXIST: return ERROR_FILE_EXISTS;
    case ENOENT: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case ENOSPC: return ERROR_DISK_FULL;
    case EROFS: return ERROR_WRITE_PROTECT;
    case EMFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case EMLINK: return ERROR_TOO_MANY_LINKS;
    case EOPNOTSUPP:
    case ENOSYS: return ERROR_NOT_SUPPORTED;
    default: return ERROR_GEN_FAILURE;
    }
}

std::wstring wide(const QByteArray& name)
{
    return QString::fromUtf8(name).toStdWString();
}

HANDLE handleOf(FileHandle file)
{
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the C runtime gives its handles as integers
    return reinterpret_cast<HANDLE>(::_get_osfhandle(file));
}

// Hidden exactly while the name is a temporary's, as a leading dot says on Unix.
void markHidden(const std::wstring& name, bool hidden)
{
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    const DWORD wanted = hidden ? attributes | FILE_ATTRIBUTE_HIDDEN : attributes & ~DWORD(FILE_ATTRIBUTE_HIDDEN);
    if (wanted != attributes)
        ::SetFileAttributesW(name.c_str(), wanted ? wanted : FILE_ATTRIBUTE_NORMAL);
}

void markAfterNaming(const QByteArray& name)
{
    markHidden(wide(name), name.startsWith('.'));
}

// A new file at `name`, failing on any entry there; a CRT descriptor in binary mode.
int createNew(const QByteArray& name, bool hidden, FileHandle& file)
{
    file = -1;
    const HANDLE handle = ::CreateFileW(wide(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                        nullptr, CREATE_NEW,
                                        hidden ? FILE_ATTRIBUTE_HIDDEN : FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return lastError();
    file = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (file < 0) {
        ::CloseHandle(handle);
        ::DeleteFileW(wide(name).c_str());
        return EMFILE;
    }
    return 0;
}

std::optional<FileId> idOf(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info))
        return std::nullopt;
    return FileId{info.dwVolumeSerialNumber,
                  (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

// Seconds since 1970 of a file time.
std::int64_t unixSeconds(FILETIME time)
{
    const std::uint64_t ticks = (std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return std::int64_t(ticks / 10000000ULL) - 11644473600LL;
}

// Whether the current user owns the open file.
bool ownedByMe(HANDLE file)
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    alignas(TOKEN_USER) char userBuffer[256];
    DWORD size = 0;
    const bool gotUser = ::GetTokenInformation(token, TokenUser, userBuffer, sizeof userBuffer, &size);
    ::CloseHandle(token);
    if (!gotUser)
        return false;
    alignas(SECURITY_DESCRIPTOR) char securityBuffer[512];
    if (!::GetKernelObjectSecurity(file, OWNER_SECURITY_INFORMATION, securityBuffer, sizeof securityBuffer, &size))
        return false;
    PSID owner = nullptr;
    BOOL defaulted = FALSE;
    if (!::GetSecurityDescriptorOwner(securityBuffer, &owner, &defaulted) || !owner)
        return false;
    return ::EqualSid(owner, reinterpret_cast<TOKEN_USER*>(userBuffer)->User.Sid);
}

} // namespace

LogFolder::LogFolder(SaveCallHook hook) : hook_(std::move(hook))
{
    // Names are relative to the current folder, which Windows never lets go while it is one.
    fault(SaveCall::OpenFolder);
}

LogFolder::~LogFolder() = default;

int LogFolder::fault(SaveCall call) const
{
    return hook_ ? hook_(call) : 0;
}

int LogFolder::createUnnamed(FileHandle& file)
{
    (void)file;
    return EOPNOTSUPP; // Windows has no files without a name
}

int LogFolder::createTemporary(const QByteArray& name, FileHandle& file)
{
    if (const int error = fault(SaveCall::CreateTemporary))
        return error;
    return createNew(name, true, file);
}

int LogFolder::write(FileHandle file, const QByteArray& bytes)
{
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        if (const int error = fault(SaveCall::Write))
            return error;
        DWORD written = 0;
        const DWORD chunk = DWORD(qMin<qsizetype>(left, 1 << 30));
        if (!::WriteFile(handleOf(file), next, chunk, &written, nullptr))
            return lastError();
        if (written == 0)
            return EIO;
        next += written;
        left -= qsizetype(written);
    }
    return 0;
}

int LogFolder::flushFile(FileHandle file)
{
    if (const int error = fault(SaveCall::FlushFile))
        return error;
    return ::FlushFileBuffers(handleOf(file)) ? 0 : lastError();
}

int LogFolder::closeFile(FileHandle file)
{
    if (const int error = fault(SaveCall::CloseFile)) {
        ::_close(file);
        return error;
    }
    return ::_close(file) == 0 ? 0 : EIO;
}

int LogFolder::nameUnnamed(FileHandle file, const QByteArray& name)
{
    (void)file;
    (void)name;
    return EOPNOTSUPP;
}

int LogFolder::renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    if (const int error = fault(SaveCall::RenameNoReplace))
        return error;
    // Without MOVEFILE_REPLACE_EXISTING any entry at the name makes it fail; write-through
    // returns only once the new name is on the disk.
    if (!::MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_WRITE_THROUGH))
        return lastError();
    markAfterNaming(to);
    return 0;
}

int LogFolder::link(const QByteArray& from, const QByteArray& to)
{
    if (const int error = fault(SaveCall::Link))
        return error;
    // Fails on any entry at the new name; FAT and exFAT have no links.
    if (!::CreateHardLinkW(wide(to).c_str(), wide(from).c_str(), nullptr))
        return lastError();
    markAfterNaming(to);
    return 0;
}

int LogFolder::claimName(const QByteArray& name, FileHandle& claim)
{
    if (const int error = fault(SaveCall::ClaimName))
        return error;
    return createNew(name, false, claim);
}

int LogFolder::rename(const QByteArray& from, const QByteArray& to)
{
    if (const int error = fault(SaveCall::Rename))
        return error;
    if (!::MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return lastError();
    markAfterNaming(to);
    return 0;
}

int LogFolder::remove(const QByteArray& name)
{
    if (const int error = fault(SaveCall::Remove))
        return error;
    return ::DeleteFileW(wide(name).c_str()) ? 0 : lastError();
}

int LogFolder::flushFolder(const QByteArray& name)
{
    (void)name;
    // The names were given write-through; Windows lets no ordinary program flush a folder.
    return fault(SaveCall::FlushFolder);
}

std::optional<FileId> LogFolder::id(FileHandle file) const
{
    if (fault(SaveCall::LookUp) != 0)
        return std::nullopt;
    return idOf(handleOf(file));
}

std::optional<EntryInfo> LogFolder::entry(const QByteArray& name) const
{
    if (fault(SaveCall::LookUp) != 0)
        return std::nullopt;
    // The entry itself, not what a link there leads to.
    const HANDLE handle = ::CreateFileW(wide(name).c_str(), FILE_READ_ATTRIBUTES | READ_CONTROL,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                        nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    std::optional<EntryInfo> result;
    if (::GetFileInformationByHandle(handle, &info)) {
        EntryInfo entry;
        entry.id = FileId{info.dwVolumeSerialNumber, (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
        entry.regular = !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT
                                                   | FILE_ATTRIBUTE_DEVICE));
        entry.ours = ownedByMe(handle);
        entry.size = (std::int64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
        entry.modified = unixSeconds(info.ftLastWriteTime);
        result = entry;
    }
    ::CloseHandle(handle);
    return result;
}

QList<QByteArray> LogFolder::names() const
{
    QList<QByteArray> result;
    WIN32_FIND_DATAW found;
    const HANDLE search = ::FindFirstFileExW(L"*", FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return result;
    do
        result.append(QString::fromWCharArray(found.cFileName).toUtf8());
    while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return result;
}

int LogFolder::dirFd() const
{
    return -1;
}

// Owners: this machine; a process's creation time tells it from a later one of the same id,
// in this boot or another.
std::optional<long long> StartOfProcess(qint64 pid)
{
    if (pid <= 0 || pid > 0xFFFFFFFFLL)
        return std::nullopt;
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process)
        return ::GetLastError() == ERROR_INVALID_PARAMETER ? std::optional<long long>(-1) : std::nullopt;
    FILETIME created{}, exited{}, kernel{}, user{};
    DWORD code = 0;
    std::optional<long long> result;
    if (::GetProcessTimes(process, &created, &exited, &kernel, &user) && ::GetExitCodeProcess(process, &code))
        result = code == STILL_ACTIVE
                     ? (static_cast<long long>(created.dwHighDateTime) << 32) | created.dwLowDateTime
                     : -1;
    ::CloseHandle(process);
    return result;
}

OwnerFacts ThisProcessFacts()
{
    OwnerFacts me;
    me.machine = MachineMark();
    me.pid = qint64(::GetCurrentProcessId());
    me.start = StartOfProcess(me.pid);
    return me;
}

QString SaveErrorText(int error)
{
    // Windows' own words, in the user's language, without the full stop they end in: the
    // game's message ends with them.
    wchar_t* text = nullptr;
    const DWORD size = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, toWindows(error), 0, reinterpret_cast<wchar_t*>(&text), 0,
                                        nullptr);
    QString message = size ? QString::fromWCharArray(text, int(size)) : QString::number(error);
    ::LocalFree(text);
    while (!message.isEmpty() && (message.back().isSpace() || message.back() == u'.'))
        message.chop(1);
    return message;
}

QString CurrentFolderPath()
{
    return QDir::toNativeSeparators(QDir::currentPath());
}
