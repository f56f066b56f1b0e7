// SPDX-License-Identifier: MIT
#include "GameFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>

#ifdef Q_OS_WIN

#include <QFileInfo>

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

namespace {

// The Documents folder as Windows names it: the known folder, wherever the user or a policy
// moved it (another drive, a synced or network folder). Asked not to be checked or made
// there, so that only its last level is made below, as on Linux.
QString documentsFolder()
{
    PWSTR path = nullptr;
    QString documents;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_DONT_VERIFY, nullptr, &path)) && path)
        documents = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    ::CoTaskMemFree(path);
    // A relative value in the registry would lead wherever the game was started.
    return QDir::isAbsolutePath(documents) ? QDir::cleanPath(documents) : QString();
}

// Makes the one folder at `path` unless it is a folder already, never its parents.
bool makeFolder(const QString& path)
{
    return QDir().mkdir(path) || QFileInfo(path).isDir();
}

} // namespace

QString MenuStartFolder()
{
    const QString documents = documentsFolder();
    if (documents.isEmpty() || !makeFolder(documents))
        return {};
    const QString folder = QDir(documents).filePath(QStringLiteral("Кронсель"));
    return makeFolder(folder) ? QDir::toNativeSeparators(folder) : QString();
}

bool EnterMenuStartFolder()
{
    const QString folder = MenuStartFolder();
    return !folder.isEmpty() && QDir::setCurrent(folder);
}
#else

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray GameFolderName = QByteArrayLiteral("/\xD0\x9A\xD1\x80\xD0\xBE\xD0\xBD\xD1\x81\xD0\xB5\xD0\xBB\xD1\x8C"); // "/Кронсель"

bool isFolder(const QByteArray& path)
{
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes the one folder at `path` unless it is a folder already (a link to one counts),
// never its parents.
bool makeFolder(const QByteArray& path)
{
    if (::mkdir(path.constData(), 0777) == 0)
        return true;
    return errno == EEXIST && isFolder(path);
}

// user-dirs.dirs quotes a value as a shell would: a backslash keeps the next character.
QString unquoted(const QString& value)
{
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'\\' && i + 1 < value.size())
            ++i;
        result += value[i];
    }
    return result;
}

// The documents folder that user-dirs.dirs names, as bytes, or empty where it names none
// that can be used. Qt reads the file without running anything and puts the home for a
// leading $HOME; the home's own bytes go back in its place, so that no text conversion
// changes them.
QByteArray documentsFolder(const QByteArray& home)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString qtHome = QDir::homePath();
    if (QFile::encodeName(qtHome) != home)
        return {}; // a home in bytes that no text holds, or not in its plainest form
    QByteArray path;
    if (documents == qtHome || documents.startsWith(qtHome + u'/'))
        path = home + QFile::encodeName(unquoted(documents.mid(qtHome.size())));
    else if (documents.startsWith(u'/')) // a path of the file's own, not a relative one
        path = QFile::encodeName(unquoted(documents));
    else
        return {};
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

} // namespace

QByteArray MenuStartFolder()
{
    QByteArray home = qgetenv("HOME");
    while (home.size() > 1 && home.endsWith('/'))
        home.chop(1);
    if (!home.startsWith('/') || !isFolder(home))
        return {};
    const QByteArray fallback = home + "/Documents";
    QByteArray documents = documentsFolder(home);
    if (documents.isEmpty() || documents == fallback)
        documents = isFolder(fallback) ? fallback : home;
    // The documents folder named in user-dirs.dirs is made when missing, its parents not.
    if (documents != home && makeFolder(documents) && makeFolder(documents + GameFolderName))
        return documents + GameFolderName;
    if (makeFolder(home + GameFolderName))
        return home + GameFolderName;
    return {};
}

bool EnterMenuStartFolder()
{
    const QByteArray folder = MenuStartFolder();
    return !folder.isEmpty() && ::chdir(folder.constData()) == 0;
}
#endif
