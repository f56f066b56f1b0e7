// SPDX-License-Identifier: MIT
// What the player gets of a saved log besides its file in the folder. On the desktop the
// file is the log. In a browser the folder is the page's own memory, gone with the page,
// so the very file is offered as a download under its name.
#pragma once

#include <QByteArray>
#include <QString>

struct LogDownload {
    QString fileName;
    QByteArray bytes;
};

// The log just saved as `name` in the current directory, as it is there. Throws
// GameLogError when it cannot be read back.
LogDownload DownloadOfSavedLog(const QString& name);

// Hands the saved log to the player where the platform needs it; nothing on the desktop.
void DeliverSavedLog(const QString& name);
