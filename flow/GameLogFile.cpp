// SPDX-License-Identifier: MIT
#include "GameLogFile.h"

#include <QFile>
#include <QRandomGenerator>

#include "flow/Cp1251.h"
#include "flow/GameTexts.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

GameLogError writeError()
{
    return GameLogError(Text::StreamWriteError.toString().toStdString());
}

QByteArray localName(const QString& name)
{
    return QFile::encodeName(name); // the log's names are ASCII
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

QString currentDirectory()
{
    // getcwd with no buffer of ours has no length limit of its own.
    const std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
    if (cwd)
        return QFile::decodeName(cwd.get());
    if (errno != ENOENT)
        return {};
#ifdef Q_OS_LINUX
    const QString removed = removedDirectory();
    if (!removed.isEmpty())
        return removed;
#endif
    return qEnvironmentVariable("PWD"); // removed: where the shell last was
}

[[noreturn]] void throwCannotCreate(const QString& name, int error)
{
    const QString message =
        Text::CannotCreateFile.toString().arg(FullLogPath(name), qt_error_string(error));
    throw GameLogError(message.toStdString());
}

// Every byte written and on the disk, the data and the size (times need not wait).
bool writeAndSync(int fd, const QByteArray& bytes)
{
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        next += written;
        left -= written;
    }
#if defined(_POSIX_SYNCHRONIZED_IO) && _POSIX_SYNCHRONIZED_IO > 0
    return ::fdatasync(fd) == 0;
#else
    return ::fsync(fd) == 0;
#endif
}

// Gives a finished file the first name of the minute not yet taken. claim(name) answers
// 0 once the file holds the name, EEXIST when it is taken, or another errno, which ends
// the search; returns the name and 0, or an empty name and that errno.
template <typename Claim>
std::pair<QString, int> claimFreeName(QTime time, Claim claim)
{
    for (int copy = 1;; ++copy) {
        QString name = GameLogName(time, copy);
        const int error = claim(localName(name));
        if (error != EEXIST)
            return {error == 0 ? std::move(name) : QString(), error};
    }
}

void beforeNaming()
{
    if (const auto& step = GameLogSavingForTests().beforeNaming)
        step();
}

#if defined(Q_OS_LINUX) && defined(O_TMPFILE)
// The log in a file with no name until it gets its own, so a game stopped at any moment
// leaves nothing behind. Empty when this way is closed: the file system has no unnamed
// files (or the folder refuses one), or there is no /proc to name it through; the named
// file then does the save and reports what goes wrong.
std::optional<QString> saveUnnamed(const QByteArray& bytes, QTime time)
{
    int fd;
    do
        fd = ::open(".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return std::nullopt; // a removed folder answers EPERM here, where creation says ENOENT
    const struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (!writeAndSync(fd, bytes))
        throw writeError();
    beforeNaming();
    // linkat() never replaces and never follows an entry at the new name.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    const auto [name, error] = claimFreeName(time, [&self](const QByteArray& target) {
        return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(),
                        AT_SYMLINK_FOLLOW) == 0
                   ? 0
                   : errno;
    });
    if (error == ENOENT) // no /proc
        return std::nullopt;
    if (error != 0)
        throw writeError();
    // Once the data is on the disk and named, close() has nothing left to report.
    return name;
}
#endif

// The log's bytes in a new hidden file beside the log; the file is removed again unless
// it got its name.
class TemporaryLog {
public:
    explicit TemporaryLog(const QString& logName)
    {
        for (int attempt = 0; fd_ < 0; ++attempt) {
            name_ = localName(u'.' + logName + u'.'
                              + QString::number(QRandomGenerator::global()->generate(), 36));
            fd_ = ::open(name_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ < 0 && !(errno == EEXIST && attempt < 100) && errno != EINTR) {
                const int error = errno;
                name_.clear();
                throwCannotCreate(logName, error);
            }
        }
    }
    ~TemporaryLog()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!name_.isEmpty())
            ::unlink(name_.constData());
    }
    TemporaryLog(const TemporaryLog&) = delete;
    TemporaryLog& operator=(const TemporaryLog&) = delete;

    // Every byte written and on the disk, or GameLogError.
    void write(const QByteArray& bytes)
    {
        const bool synced = writeAndSync(fd_, bytes);
        const int closed = ::close(fd_);
        fd_ = -1;
        if (!synced || closed != 0)
            throw writeError();
    }

    // 0 once the file holds the name, EEXIST when the name is taken, or another errno.
    int claim(const QByteArray& name)
    {
        int error = ClaimNameByRename(name_.constData(), name.constData());
        if (error == EINVAL || error == ENOSYS) // a file system without the no-replace rename
            error = ClaimNameByLink(name_.constData(), name.constData());
        if (error == 0)
            name_.clear();
        return error;
    }

private:
    QByteArray name_;
    int fd_ = -1;
};

QString saveNamed(const QByteArray& bytes, QTime time)
{
    TemporaryLog file(GameLogName(time));
    file.write(bytes);
    beforeNaming();
    const auto [name, error] =
        claimFreeName(time, [&file](const QByteArray& target) { return file.claim(target); });
    if (error != 0)
        throw writeError();
    return name;
}

} // namespace

QString GameLogName(QTime time, int copy)
{
    QString name = QStringLiteral("GameLog_") + QString::number(time.hour()) + u'_'
                   + QString::number(time.minute());
    if (copy > 1)
        name += u'_' + QString::number(copy);
    return name + QStringLiteral(".txt");
}

QByteArray GameLogBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += EncodeCp1251(line);
        bytes += "\r\n";
    }
    return bytes;
}

QString FullLogPath(const QString& name)
{
    const QString directory = currentDirectory();
    if (directory.isEmpty())
        return name;
    return directory.endsWith(u'/') ? directory + name : directory + u'/' + name;
}

int ClaimNameByRename(const char* temporary, const char* name)
{
#if defined(Q_OS_LINUX) && defined(RENAME_NOREPLACE)
    // Atomic, and an entry of any kind at the name (a dangling symlink too) makes it fail.
    return ::renameat2(AT_FDCWD, temporary, AT_FDCWD, name, RENAME_NOREPLACE) == 0 ? 0 : errno;
#else
    return ClaimNameByLink(temporary, name);
#endif
}

int ClaimNameByLink(const char* temporary, const char* name)
{
    // link() never replaces and never follows a symlink at the new name.
    if (::link(temporary, name) != 0)
        return errno;
    ::unlink(temporary);
    return 0;
}

GameLogSaving& GameLogSavingForTests()
{
    static GameLogSaving saving;
    return saving;
}

QString WriteGameLog(const QStringList& lines, QTime time)
{
    const QByteArray bytes = GameLogBytes(lines);
#if defined(Q_OS_LINUX) && defined(O_TMPFILE)
    if (GameLogSavingForTests().unnamedFile) {
        if (std::optional<QString> name = saveUnnamed(bytes, time))
            return *name;
    }
#endif
    return saveNamed(bytes, time);
}
