// SPDX-License-Identifier: MIT
// Real faults of the file system for the save tests: a file-size limit, a folder the
// process may not write, every entry of a folder with the hidden ones.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <csignal>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// Writes beyond `bytes` fail with EFBIG in this process while the limit lives: the file
// is created, then a write fails, with no root needed.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, previous_.rlim_max};
        active_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool active() const { return active_; }

private:
    rlimit previous_{};
    void (*previousSignal_)(int) = SIG_DFL;
    bool active_ = false;
};

// Makes `path` a folder without write permission and makes it the current directory;
// with no path, the current directory loses its write permission.
// Root may write anywhere, so as root the process acts as the user nobody meanwhile.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const QString& path = {})
        : previous_(QDir::currentPath()), path_(path.isEmpty() ? QStringLiteral(".") : path)
    {
        entered_ = (path.isEmpty() || QDir().mkpath(path))
                   && ::chmod(QFile::encodeName(path_).constData(), 0555) == 0
                   && (path.isEmpty() || QDir::setCurrent(path));
        if (entered_ && ::geteuid() == 0)
            dropped_ = ::setegid(Nobody) == 0 && ::seteuid(Nobody) == 0;
    }
    ~UnwritableFolder() { leave(); }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    // True when a file really cannot be created here.
    bool active() const { return entered_ && (dropped_ || ::geteuid() != 0); }

    void leave()
    {
        if (dropped_) {
            (void)::seteuid(0);
            (void)::setegid(0);
            dropped_ = false;
        }
        if (entered_) {
            ::chmod(QFile::encodeName(path_).constData(), 0755);
            if (path_ != QStringLiteral("."))
                QDir::setCurrent(previous_);
            entered_ = false;
        }
    }

private:
    static constexpr uid_t Nobody = 65534;
    QString previous_;
    QString path_;
    bool entered_ = false;
    bool dropped_ = false;
};

// Every entry of a folder, hidden ones (a temporary file) included.
inline QStringList allEntries(const QString& path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                QDir::Name);
}

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
