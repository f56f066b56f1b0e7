// SPDX-License-Identifier: MIT
// The save's calls on POSIX systems, with what Linux adds (unnamed files, the no-replace
// rename, /proc for the owners of temporaries).
#include "LogFolder.h"

#include <QFile>
#include <QSysInfo>

#include "save/Owner.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

template <typename Call>
int retried(Call call)
{
    int result;
    do
        result = call();
    while (result < 0 && errno == EINTR);
    return result < 0 ? errno : 0;
}

int answer(int result)
{
    return result == 0 ? 0 : errno;
}

} // namespace

LogFolder::LogFolder(SaveCallHook hook) : hook_(std::move(hook))
{
    if (fault(SaveCall::OpenFolder) != 0)
        return;
    // A folder the user may write but not read still takes files; it is flushed through
    // its file system then.
    int fd;
    do
        fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    readable_ = fd >= 0;
#ifdef O_PATH
    if (fd < 0)
        fd = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
#endif
    folder_ = fd;
}

LogFolder::~LogFolder()
{
    if (folder_ >= 0)
        ::close(folder_);
}

int LogFolder::fault(SaveCall call) const
{
    return hook_ ? hook_(call) : 0;
}

int LogFolder::createUnnamed(FileHandle& file)
{
#if defined(Q_OS_LINUX) && defined(O_TMPFILE)
    if (const int error = fault(SaveCall::CreateUnnamed))
        return error;
    file = -1;
    return retried([&] { return file = ::openat(dirFd(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666); });
#else
    (void)file;
    return EOPNOTSUPP;
#endif
}

int LogFolder::createTemporary(const QByteArray& name, FileHandle& file)
{
    if (const int error = fault(SaveCall::CreateTemporary))
        return error;
    file = -1;
    return retried([&] {
        return file = ::openat(dirFd(), name.constData(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    });
}

int LogFolder::write(FileHandle file, const QByteArray& bytes)
{
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        if (const int error = fault(SaveCall::Write))
            return error;
        const ssize_t written = ::write(file, next, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return EIO;
        next += written;
        left -= written;
    }
    return 0;
}

int LogFolder::flushFile(FileHandle file)
{
    if (const int error = fault(SaveCall::FlushFile))
        return error;
    // The data and the size; the times need not wait.
#if defined(_POSIX_SYNCHRONIZED_IO) && _POSIX_SYNCHRONIZED_IO > 0
    return retried([&] { return ::fdatasync(file); });
#else
    return retried([&] { return ::fsync(file); });
#endif
}

int LogFolder::closeFile(FileHandle file)
{
    if (const int error = fault(SaveCall::CloseFile)) {
        ::close(file);
        return error;
    }
    // Never retried: the descriptor is gone whatever close() answers.
    return answer(::close(file));
}

int LogFolder::nameUnnamed(FileHandle file, const QByteArray& name)
{
    if (const int error = fault(SaveCall::NameUnnamed))
        return error;
    // linkat() never replaces and never follows an entry at the new name; without /proc
    // it answers ENOENT.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(file);
    return answer(::linkat(AT_FDCWD, self.constData(), dirFd(), name.constData(), AT_SYMLINK_FOLLOW));
}

int LogFolder::renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    if (const int error = fault(SaveCall::RenameNoReplace))
        return error;
#if defined(Q_OS_LINUX) && defined(RENAME_NOREPLACE)
    // An entry of any kind at the name, a dangling symlink too, makes it fail.
    return answer(::renameat2(dirFd(), from.constData(), dirFd(), to.constData(), RENAME_NOREPLACE));
#else
    (void)from;
    (void)to;
    return ENOSYS;
#endif
}

int LogFolder::link(const QByteArray& from, const QByteArray& to)
{
    if (const int error = fault(SaveCall::Link))
        return error;
    // Never replaces, never follows a symlink at the new name.
    return answer(::linkat(dirFd(), from.constData(), dirFd(), to.constData(), 0));
}

int LogFolder::claimName(const QByteArray& name, FileHandle& claim)
{
    if (const int error = fault(SaveCall::ClaimName))
        return error;
    claim = -1;
    return retried([&] {
        return claim = ::openat(dirFd(), name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    });
}

int LogFolder::rename(const QByteArray& from, const QByteArray& to)
{
    if (const int error = fault(SaveCall::Rename))
        return error;
    return answer(::renameat(dirFd(), from.constData(), dirFd(), to.constData()));
}

int LogFolder::remove(const QByteArray& name)
{
    if (const int error = fault(SaveCall::Remove))
        return error;
    return answer(::unlinkat(dirFd(), name.constData(), 0));
}

int LogFolder::flushFolder(const QByteArray& name)
{
    if (const int error = fault(SaveCall::FlushFolder))
        return error;
    int error;
    if (readable_) {
        error = retried([&] { return ::fsync(folder_); });
    } else {
        // A folder that cannot be opened for reading: its whole file system, through the log.
        int fd = -1;
        error = retried([&] { return fd = ::openat(dirFd(), name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC); });
        if (error == 0) {
#ifdef Q_OS_LINUX
            error = answer(::syncfs(fd));
#else
            error = answer(::fsync(fd));
            if (error == 0)
                ::sync();
#endif
            ::close(fd);
        }
    }
    // A file system that keeps no folder data of its own to flush says so; nothing is lost.
    if (error == EINVAL || error == EOPNOTSUPP || error == ENOSYS)
        return 0;
    return error;
}

std::optional<FileId> LogFolder::id(FileHandle file) const
{
    if (fault(SaveCall::LookUp) != 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(file, &st) != 0)
        return std::nullopt;
    return FileId{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
}

std::optional<EntryInfo> LogFolder::entry(const QByteArray& name) const
{
    if (fault(SaveCall::LookUp) != 0)
        return std::nullopt;
    struct stat st {};
    if (::fstatat(dirFd(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    EntryInfo info;
    info.id = FileId{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
    info.regular = S_ISREG(st.st_mode);
    info.ours = st.st_uid == ::geteuid();
    info.size = std::int64_t(st.st_size);
    info.modified = std::int64_t(st.st_mtime);
    return info;
}

QList<QByteArray> LogFolder::names() const
{
    QList<QByteArray> result;
    const int fd = ::openat(dirFd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return result;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return result;
    }
    while (const dirent* entry = ::readdir(dir))
        result.append(QByteArray(entry->d_name));
    ::closedir(dir);
    return result;
}

int LogFolder::dirFd() const
{
    return folder_ >= 0 ? folder_ : AT_FDCWD;
}

// Owners: this machine, its boot and the pid namespace; a process's start time in clock
// ticks since boot tells it from a later one of the same id.
namespace {

// The first bytes of a small system file; empty with errno set when it cannot be read.
QByteArray readSmallFile(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray bytes(4096, Qt::Uninitialized);
    const ssize_t size = ::read(fd, bytes.data(), size_t(bytes.size()));
    const int error = errno;
    ::close(fd);
    if (size <= 0) {
        errno = size == 0 ? EIO : error;
        return {};
    }
    bytes.truncate(size);
    return bytes;
}

QByteArray pidNamespace()
{
    char link[64] = {};
    const ssize_t size = ::readlink("/proc/self/ns/pid", link, sizeof link - 1);
    if (size <= 0)
        return {};
    const QByteArray text(link, size); // pid:[4026531836]
    const qsizetype open = text.indexOf('[');
    if (open < 0 || !text.endsWith(']'))
        return {};
    return text.mid(open + 1, text.size() - open - 2);
}

} // namespace

std::optional<long long> StartOfProcess(qint64 pid)
{
    const QByteArray stat = readSmallFile(("/proc/" + QByteArray::number(pid) + "/stat").constData());
    if (stat.isEmpty())
        return errno == ENOENT || errno == ESRCH ? std::optional<long long>(-1) : std::nullopt;
    // The name in brackets may hold blanks and brackets; the fields after it do not.
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    // Field 22 of the line, the 20th after the name.
    if (fields.size() < 20)
        return std::nullopt;
    bool ok = false;
    const long long start = fields[19].toLongLong(&ok);
    return ok ? std::optional<long long>(start) : std::nullopt;
}

OwnerFacts ThisProcessFacts()
{
    OwnerFacts me;
    me.machine = MachineMark();
    const QByteArray boot = QSysInfo::bootUniqueId();
    me.scopes = {{OwnerScope::Boot, boot.isEmpty() ? QByteArray() : ShortMark(boot)},
                 {OwnerScope::ProcessSpace, pidNamespace()}};
    me.pid = qint64(::getpid());
    me.start = StartOfProcess(me.pid);
    return me;
}

namespace {

#ifdef Q_OS_LINUX
// A removed current directory: the system still names it, with a marker appended.
QString removedDirectory()
{
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t size = ::readlink("/proc/self/cwd", target.data(), size_t(target.size()));
    if (size <= 0 || size >= target.size())
        return {};
    target.truncate(size);
    const QByteArray marker(" (deleted)");
    if (target.endsWith(marker))
        target.chop(marker.size());
    return QFile::decodeName(target);
}
#endif

} // namespace

QString CurrentFolderPath()
{
    // getcwd with no buffer of ours has no length limit of its own.
    // NOLINTNEXTLINE(clang-analyzer-unix.StdCLibraryFunctions): glibc and the BSDs allocate it
    const std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
    if (cwd)
        return QFile::decodeName(cwd.get());
    if (errno != ENOENT)
        return {};
#ifdef Q_OS_LINUX
    QString removed = removedDirectory();
    if (!removed.isEmpty())
        return removed;
#endif
    return qEnvironmentVariable("PWD"); // removed: where the shell last was
}

QString SaveErrorText(int error)
{
    return qt_error_string(error);
}
