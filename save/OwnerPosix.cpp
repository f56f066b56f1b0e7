// SPDX-License-Identifier: MIT
// Owners on POSIX systems: this machine's boot and the pid namespace; a process's start
// time in clock ticks since boot tells it from a later one of the same id (Linux's /proc).
#include "save/Owner.h"

#include <QSysInfo>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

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

SystemProcessFacts ThisProcessSystemFacts()
{
    SystemProcessFacts me;
    me.scopes = {{OwnerScope::Boot, QSysInfo::bootUniqueId()}, {OwnerScope::ProcessSpace, pidNamespace()}};
    me.pid = qint64(::getpid());
    me.start = StartOfProcess(me.pid);
    return me;
}
