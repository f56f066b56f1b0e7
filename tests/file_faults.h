// SPDX-License-Identifier: MIT
// Real faults of the file system for the save tests: a file-size limit, a folder the
// process may not write, every entry of a folder with the hidden ones.
#pragma once

#include <algorithm>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QThread>

#ifdef Q_OS_WIN

#include <windows.h>

#include <aclapi.h>

// Windows has no limit of a process's file sizes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64) {}
    bool active() const { return false; }
};

// A folder the user may not add entries to, by Windows' own permissions: an entry in the
// folder's access list that denies the current user to add files and folders. It binds
// every user but the administrator of Unix under Wine, who may write anywhere.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const QString& path = {})
        : previous_(QDir::currentPath()), path_(path.isEmpty() ? QDir::currentPath() : path)
    {
        entered_ = (path.isEmpty() || QDir().mkpath(path)) && deny()
                   && (path.isEmpty() || QDir::setCurrent(path));
    }
    ~UnwritableFolder() { leave(); }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    // True when a file really cannot be created here.
    bool active() const
    {
        if (!entered_)
            return false;
        const std::wstring probe = native() + L"\\probe.txt";
        const HANDLE file = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return ::GetLastError() == ERROR_ACCESS_DENIED;
        ::CloseHandle(file);
        ::DeleteFileW(probe.c_str());
        return false;
    }

    void leave()
    {
        if (!entered_)
            return;
        ::SetNamedSecurityInfoW(const_cast<wchar_t*>(native().c_str()), SE_FILE_OBJECT,
                                DACL_SECURITY_INFORMATION, nullptr, nullptr, previousAcl_, nullptr);
        ::LocalFree(security_);
        security_ = nullptr;
        if (path_ != previous_)
            QDir::setCurrent(previous_);
        entered_ = false;
    }

private:
    std::wstring native() const { return QDir::toNativeSeparators(path_).toStdWString(); }

    bool deny()
    {
        std::wstring name = native();
        if (::GetNamedSecurityInfoW(name.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                    nullptr, &previousAcl_, nullptr, &security_)
            != ERROR_SUCCESS)
            return false;
        EXPLICIT_ACCESSW denial{};
        wchar_t user[] = L"CURRENT_USER";
        ::BuildExplicitAccessWithNameW(&denial, user, FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY,
                                       DENY_ACCESS, NO_INHERITANCE);
        PACL denying = nullptr;
        if (::SetEntriesInAclW(1, &denial, previousAcl_, &denying) != ERROR_SUCCESS)
            return false;
        const bool set = ::SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                                 nullptr, nullptr, denying, nullptr)
                         == ERROR_SUCCESS;
        ::LocalFree(denying);
        return set;
    }

    QString previous_;
    QString path_;
    bool entered_ = false;
    PACL previousAcl_ = nullptr; // inside security_
    PSECURITY_DESCRIPTOR security_ = nullptr;
};

#else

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

#endif

// The error box's text for a log `name` that cannot be created in `folder` because the
// folder may not be written: the path as the system writes it, and the system's reason.
inline QString cannotCreateInUnwritable(const QString& folder, const QString& name)
{
#ifdef Q_OS_WIN
    wchar_t reason[512] = {};
    const DWORD size = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        ERROR_ACCESS_DENIED, 0, reason, 512, nullptr);
    QString text = QString::fromWCharArray(reason, int(size)).trimmed();
    if (text.endsWith(u'.'))
        text.chop(1);
    return "Cannot create file \"" + QDir::toNativeSeparators(folder + u'/' + name) + "\". " + text;
#else
    return "Cannot create file \"" + folder + u'/' + name + "\". " + qt_error_string(EACCES);
#endif
}

// Every entry of a folder, hidden ones (a temporary file) included.
inline QStringList allEntries(const QString& path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                QDir::Name);
}

// The entries once FUSE has let go of what was closed there. A file renamed over while its
// close is still on the way to the FUSE daemon (the kernel sends it in the background) is
// kept by libfuse as a .fuse_hidden file of its own until the close arrives. One that stays
// is listed, so that the comparison after fails on it.
inline QStringList settledEntries(const QString& path)
{
    const auto fuseKeeps = [](const QStringList& entries) {
        return std::any_of(entries.begin(), entries.end(),
                           [](const QString& entry) { return entry.startsWith(u".fuse_hidden"); });
    };
    QStringList entries = allEntries(path);
    for (int waited = 0; waited < 250 && fuseKeeps(entries); ++waited) {
        QThread::msleep(20);
        entries = allEntries(path);
    }
    return entries;
}

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
