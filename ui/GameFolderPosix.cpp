// SPDX-License-Identifier: MIT
// The menu start's folder on Linux and other POSIX systems, kept as bytes from the home's
// own to the end.
#include "GameFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "ui/GameFolderSystem.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// "/Кронсель" in its own bytes, whatever the locale says.
const QByteArray OwnFolder = '/' + GameFolderName().toUtf8();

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

// «Кронсель» in the documents folder that user-dirs.dirs names (made when missing); where
// none is named, ~/Documents/Кронсель when ~/Documents is there, else ~/Кронсель. The path
// is checked to lead to a folder; nothing is made outside an existing home.
FolderPath MenuStartFolder()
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
    if (documents != home && makeFolder(documents) && makeFolder(documents + OwnFolder))
        return documents + OwnFolder;
    if (makeFolder(home + OwnFolder))
        return home + OwnFolder;
    return {};
}

bool EnterFolder(const FolderPath& folder)
{
    return ::chdir(folder.constData()) == 0;
}
