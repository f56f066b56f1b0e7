// SPDX-License-Identifier: MIT
// The save's calls on Windows. Every name goes through the wide calls, so the folder may
// hold any Unicode; the hidden temporaries carry the hidden attribute, and a log loses it
// with its own name. Windows' errors keep their own codes, and their text is Windows' own;
// the save reasons with the errno value each stands for.
#include "save/SystemFolder.h"

#include <QDir>

#include <cerrno>
#include <string>

#include <windows.h>

#include <fcntl.h>
#include <io.h>

namespace {

// The errno value the save reasons with for a Windows error.
int reasonOf(DWORD error)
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

SystemError lastError()
{
    return SystemError::OfSystem(::GetLastError());
}

// The Windows error an errno value of the save's own or a hook's stands for, for its
// message.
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
SystemError createNew(const QByteArray& name, bool hidden, FileHandle& file)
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

class WindowsFolder final : public SystemFolder {
public:
    bool hasUnnamedFiles() const override { return false; } // Windows has no files without a name
    SystemError createUnnamed(FileHandle&) override { return EOPNOTSUPP; }
    SystemError createTemporary(const QByteArray& name, FileHandle& file) override;
    SystemError writeSome(FileHandle file, const char* bytes, qsizetype size, qsizetype& written) override;
    SystemError flushFile(FileHandle file) override;
    SystemError closeFile(FileHandle file) override;
    SystemError nameUnnamed(FileHandle, const QByteArray&) override { return EOPNOTSUPP; }
    SystemError renameNoReplace(const QByteArray& from, const QByteArray& to) override;
    SystemError link(const QByteArray& from, const QByteArray& to) override;
    SystemError claimName(const QByteArray& name, FileHandle& claim) override;
    SystemError rename(const QByteArray& from, const QByteArray& to) override;
    SystemError remove(const QByteArray& name) override;
    // The names were given write-through; Windows lets no ordinary program flush a folder.
    SystemError flushFolder(const QByteArray&) override { return 0; }
    std::optional<FileId> id(FileHandle file) const override;
    std::optional<EntryInfo> entry(const QByteArray& name) const override;
    QList<QByteArray> names() const override;
};

SystemError WindowsFolder::createTemporary(const QByteArray& name, FileHandle& file)
{
    return createNew(name, true, file);
}

SystemError WindowsFolder::writeSome(FileHandle file, const char* bytes, qsizetype size, qsizetype& written)
{
    DWORD done = 0;
    const DWORD chunk = DWORD(qMin<qsizetype>(size, 1 << 30));
    if (!::WriteFile(handleOf(file), bytes, chunk, &done, nullptr))
        return lastError();
    written = qsizetype(done);
    return 0;
}

SystemError WindowsFolder::flushFile(FileHandle file)
{
    return ::FlushFileBuffers(handleOf(file)) ? 0 : lastError();
}

SystemError WindowsFolder::closeFile(FileHandle file)
{
    return ::_close(file) == 0 ? 0 : EIO;
}

SystemError WindowsFolder::renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    // Without MOVEFILE_REPLACE_EXISTING any entry at the name makes it fail; write-through
    // returns only once the new name is on the disk.
    if (!::MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_WRITE_THROUGH))
        return lastError();
    markAfterNaming(to);
    return 0;
}

SystemError WindowsFolder::link(const QByteArray& from, const QByteArray& to)
{
    // Fails on any entry at the new name; FAT and exFAT have no links.
    if (!::CreateHardLinkW(wide(to).c_str(), wide(from).c_str(), nullptr))
        return lastError();
    markAfterNaming(to);
    return 0;
}

SystemError WindowsFolder::claimName(const QByteArray& name, FileHandle& claim)
{
    return createNew(name, false, claim);
}

SystemError WindowsFolder::rename(const QByteArray& from, const QByteArray& to)
{
    if (!::MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return lastError();
    markAfterNaming(to);
    return 0;
}

SystemError WindowsFolder::remove(const QByteArray& name)
{
    return ::DeleteFileW(wide(name).c_str()) ? 0 : lastError();
}

std::optional<FileId> WindowsFolder::id(FileHandle file) const
{
    return idOf(handleOf(file));
}

std::optional<EntryInfo> WindowsFolder::entry(const QByteArray& name) const
{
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

QList<QByteArray> WindowsFolder::names() const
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

} // namespace

// Names are relative to the current folder, which Windows never lets go while it is one.
std::unique_ptr<SystemFolder> OpenCurrentFolder(bool)
{
    return std::make_unique<WindowsFolder>();
}

SystemError SystemError::OfSystem(long long code)
{
    return SystemError(reasonOf(DWORD(code)), code);
}

QString SaveErrorText(const SystemError& error)
{
    const std::optional<long long> own = error.code();
    const DWORD code = own ? DWORD(*own) : toWindows(error.reason());
    // Windows' own words, in the user's language, without the full stop they end in: the
    // game's message ends with them.
    wchar_t* text = nullptr;
    const DWORD size = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0,
                                        nullptr);
    QString message = size ? QString::fromWCharArray(text, int(size)) : QString::number(code);
    ::LocalFree(text);
    while (!message.isEmpty() && (message.back().isSpace() || message.back() == u'.'))
        message.chop(1);
    return message;
}

QString CurrentFolderPath()
{
    return QDir::toNativeSeparators(QDir::currentPath());
}
