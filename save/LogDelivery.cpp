// SPDX-License-Identifier: MIT
#include "save/LogDelivery.h"

#include <QFile>

#include "save/GameLogFile.h"

// Reads the saved log back whole; readAll hands over what it got even when reading breaks off, so
// error() is checked before the bytes go out.
LogDownload DownloadOfSavedLog(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw GameLogError(SavedLogUnreadable(name).toStdString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw GameLogError(SavedLogUnreadable(name).toStdString());
    return {name, bytes};
}
