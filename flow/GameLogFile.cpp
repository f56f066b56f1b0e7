// SPDX-License-Identifier: MIT
#include "GameLogFile.h"

#include <QFileInfo>
#include <QSaveFile>

#include "Cp1251.h"

namespace {

// The full path for the error box, also when the current directory has been removed
// and the system no longer gives its name the usual way.
QString fullPath(const QString& name)
{
    const QString absolute = QFileInfo(name).absoluteFilePath();
    if (!QFileInfo(absolute).isRelative())
        return absolute;
    const QString cwd = QFileInfo(QStringLiteral("/proc/self/cwd")).symLinkTarget();
    return cwd.isEmpty() ? name : cwd + u'/' + name;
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

QString WriteGameLog(const QStringList& lines, QTime time)
{
    QString name;
    for (int copy = 1;; ++copy) {
        name = GameLogName(time, copy);
        const QFileInfo info(name);
        if (!info.exists() && !info.isSymLink())
            break;
    }

    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) {
        const QString message = QStringLiteral("Cannot create file \"")
                                + fullPath(name) + QStringLiteral("\". ")
                                + file.errorString();
        throw GameLogError(message.toStdString());
    }
    const QByteArray bytes = GameLogBytes(lines);
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw GameLogError("Stream write error");
    return name;
}
