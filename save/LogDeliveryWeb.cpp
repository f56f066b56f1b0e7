// SPDX-License-Identifier: MIT
// In a browser: the saved file's bytes as a download of the same name, through a link the
// page clicks at once. The browser puts it among its downloads.
#include "save/LogDelivery.h"

#include <emscripten/val.h>

using emscripten::val;

void DeliverSavedLog(const QString& name)
{
    const LogDownload log = DownloadOfSavedLog(name);
    // The view into the program's memory is copied at once into a JavaScript array.
    const val view(emscripten::typed_memory_view(std::size_t(log.bytes.size()),
                                                 reinterpret_cast<const unsigned char*>(log.bytes.constData())));
    val parts = val::array();
    parts.call<void>("push", val::global("Uint8Array").new_(view));
    val type = val::object();
    type.set("type", std::string("text/plain;charset=windows-1251"));
    const val blob = val::global("Blob").new_(parts, type);
    val url = val::global("URL");
    const val address = url.call<val>("createObjectURL", blob);
    val document = val::global("document");
    val link = document.call<val>("createElement", std::string("a"));
    link.set("href", address);
    link.set("download", log.fileName.toStdString());
    document["body"].call<void>("appendChild", link);
    link.call<void>("click");
    link.call<void>("remove");
    // The address is let go once the browser has taken the file.
    val::global("setTimeout")(url["revokeObjectURL"].call<val>("bind", url), 60000, address);
}
