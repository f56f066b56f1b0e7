// SPDX-License-Identifier: MIT
// The save's calls on POSIX systems, with what Linux adds (unnamed files, the no-replace
// rename, /proc for a removed folder's name).
#include "save/SystemFolder.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

template <typename Call>
SystemError retried(Call call)
{
    int result;
    do
        result = call();
    while (result < 0 && errno == EINTR);
    return result < 0 ? errno : 0;
}

SystemError answer(int result)
{
    return result == 0 ? 0 : errno;
}

// The current directory for one save, held open where it can be: a folder the user may
// write but not read still takes files; it is flushed through its file system then.
class PosixFolder final : public SystemFolder {
public:
    explicit PosixFolder(bool hold);
    ~PosixFolder() override;
    PosixFolder(const PosixFolder&) = delete;
    PosixFolder& operator=(const PosixFolder&) = delete;

    bool hasUnnamedFiles() const override;
    SystemError createUnnamed(FileHandle& file) override;
    SystemError createTemporary(const QByteArray& name, FileHandle& file) override;
    SystemError writeSome(FileHandle file, const char* bytes, qsizetype size, qsizetype& written) override;
    SystemError flushFile(FileHandle file) override;
    SystemError closeFile(FileHandle file) override;
    SystemError nameUnnamed(FileHandle file, const QByteArray& name) override;
    SystemError renameNoReplace(const QByteArray& from, const QByteArray& to) override;
    SystemError link(const QByteArray& from, const QByteArray& to) override;
    SystemError claimName(const QByteArray& name, FileHandle& claim) override;
    SystemError rename(const QByteArray& from, const QByteArray& to) override;
    SystemError remove(const QByteArray& name) override;
    SystemError flushFolder(const QByteArray& name) override;
    std::optional<FileId> id(FileHandle file) const override;
    std::optional<EntryInfo> entry(const QByteArray& name) const override;
    QList<QByteArray> names() const override;

private:
    int dirFd() const { return folder_ >= 0 ? folder_ : AT_FDCWD; }
    int folder_ = -1;
    bool readable_ = false;
};

// The current folder as last seen with a name, and which folder it was: once removed it
// has none, and where /proc cannot be read this alone tells its name.
struct SeenFolder {
    QByteArray path;
    dev_t device = 0;
    ino_t inode = 0;
};

SeenFolder& seenFolder()
{
    static SeenFolder seen;
    return seen;
}

// The current folder's name as the system gives it, remembered with its identity; empty
// with errno set where it has none.
QByteArray namedCurrentFolder()
{
    // getcwd with no buffer of ours has no length limit of its own.
    // NOLINTNEXTLINE(clang-analyzer-unix.StdCLibraryFunctions): glibc and the BSDs allocate it
    char* cwd = ::getcwd(nullptr, 0);
    if (!cwd)
        return {};
    QByteArray path(cwd);
    std::free(cwd);
    struct stat st {};
    if (::stat(".", &st) == 0)
        seenFolder() = SeenFolder{path, st.st_dev, st.st_ino};
    return path;
}

// The folder a game is started in is known by its name from the start.
[[maybe_unused]] const bool seenAtStart = (namedCurrentFolder(), true);

PosixFolder::PosixFolder(bool hold)
{
    namedCurrentFolder(); // the folder a save went into, should it be removed
    if (!hold)
        return;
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

PosixFolder::~PosixFolder()
{
    if (folder_ >= 0)
        ::close(folder_);
}

bool PosixFolder::hasUnnamedFiles() const
{
#if defined(Q_OS_LINUX) && defined(O_TMPFILE)
    return true;
#else
    return false;
#endif
}

SystemError PosixFolder::createUnnamed(FileHandle& file)
{
#if defined(Q_OS_LINUX) && defined(O_TMPFILE)
    file = -1;
    return retried([&] { return file = ::openat(dirFd(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666); });
#else
    (void)file;
    return EOPNOTSUPP;
#endif
}

SystemError PosixFolder::createTemporary(const QByteArray& name, FileHandle& file)
{
    file = -1;
    return retried([&] {
        return file = ::openat(dirFd(), name.constData(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    });
}

SystemError PosixFolder::writeSome(FileHandle file, const char* bytes, qsizetype size, qsizetype& written)
{
    ssize_t result;
    do
        result = ::write(file, bytes, size_t(size));
    while (result < 0 && errno == EINTR);
    if (result < 0)
        return errno;
    written = qsizetype(result);
    return 0;
}

SystemError PosixFolder::flushFile(FileHandle file)
{
    // The data and the size; the times need not wait.
#if defined(_POSIX_SYNCHRONIZED_IO) && _POSIX_SYNCHRONIZED_IO > 0
    return retried([&] { return ::fdatasync(file); });
#else
    return retried([&] { return ::fsync(file); });
#endif
}

SystemError PosixFolder::closeFile(FileHandle file)
{
    // Never retried: the descriptor is gone whatever close() answers.
    return answer(::close(file));
}

SystemError PosixFolder::nameUnnamed(FileHandle file, const QByteArray& name)
{
    // linkat() never replaces and never follows an entry at the new name; without /proc
    // it answers ENOENT.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(file);
    return answer(::linkat(AT_FDCWD, self.constData(), dirFd(), name.constData(), AT_SYMLINK_FOLLOW));
}

SystemError PosixFolder::renameNoReplace(const QByteArray& from, const QByteArray& to)
{
#if defined(Q_OS_LINUX) && defined(RENAME_NOREPLACE)
    // An entry of any kind at the name, a dangling symlink too, makes it fail.
    return answer(::renameat2(dirFd(), from.constData(), dirFd(), to.constData(), RENAME_NOREPLACE));
#else
    (void)from;
    (void)to;
    return ENOSYS;
#endif
}

SystemError PosixFolder::link(const QByteArray& from, const QByteArray& to)
{
    // Never replaces, never follows a symlink at the new name.
    return answer(::linkat(dirFd(), from.constData(), dirFd(), to.constData(), 0));
}

SystemError PosixFolder::claimName(const QByteArray& name, FileHandle& claim)
{
    claim = -1;
    return retried([&] {
        return claim = ::openat(dirFd(), name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    });
}

SystemError PosixFolder::rename(const QByteArray& from, const QByteArray& to)
{
    return answer(::renameat(dirFd(), from.constData(), dirFd(), to.constData()));
}

SystemError PosixFolder::remove(const QByteArray& name)
{
    return answer(::unlinkat(dirFd(), name.constData(), 0));
}

SystemError PosixFolder::flushFolder(const QByteArray& name)
{
    SystemError error;
    if (readable_) {
        error = retried([&] { return ::fsync(folder_); });
    } else {
        // A folder that cannot be opened for reading: its whole file system, through the log.
        int fd = -1;
        error = retried([&] { return fd = ::openat(dirFd(), name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC); });
        if (!error) {
#ifdef Q_OS_LINUX
            error = answer(::syncfs(fd));
#else
            error = answer(::fsync(fd));
            if (!error)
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

std::optional<FileId> PosixFolder::id(FileHandle file) const
{
    struct stat st {};
    if (::fstat(file, &st) != 0)
        return std::nullopt;
    return FileId{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
}

std::optional<EntryInfo> PosixFolder::entry(const QByteArray& name) const
{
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

QList<QByteArray> PosixFolder::names() const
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

std::unique_ptr<SystemFolder> OpenCurrentFolder(bool hold)
{
    return std::make_unique<PosixFolder>(hold);
}

SystemError SystemError::OfSystem(long long code)
{
    return SystemError(int(code), code);
}

QString CurrentFolderPath()
{
    const QByteArray named = namedCurrentFolder();
    if (!named.isEmpty())
        return QFile::decodeName(named);
    if (errno != ENOENT)
        return {};
#ifdef Q_OS_LINUX
    QString removed = removedDirectory();
    if (!removed.isEmpty())
        return removed;
#endif
    // Removed, and where the system cannot name it: the name it had when last seen, if
    // this is that folder; none rather than another's.
    const SeenFolder& seen = seenFolder();
    struct stat st {};
    if (!seen.path.isEmpty() && ::stat(".", &st) == 0 && st.st_dev == seen.device && st.st_ino == seen.inode)
        return QFile::decodeName(seen.path);
    return {};
}

QString SaveErrorText(const SystemError& error)
{
    return qt_error_string(error.reason());
}
