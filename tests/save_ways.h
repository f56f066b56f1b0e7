// SPDX-License-Identifier: MIT
// The save's ways of naming a log by the words the tests and their helper process use.
#pragma once

#include <QString>

#include "save/LogFolder.h"

inline NamingWay WayNamed(const QString& word)
{
    for (NamingWay way : {NamingWay::UnnamedFile, NamingWay::NoReplaceRename, NamingWay::HardLink,
                          NamingWay::ClaimAndRename})
        if (word == QLatin1String(NamingWayName(way)))
            return way;
    return NamingWay::UnnamedFile;
}

// CTest runs the save tests once per way: KRONSEL_FIRST_WAY names the first one tried.
inline NamingWay FirstWayFromEnvironment()
{
    return WayNamed(qEnvironmentVariable("KRONSEL_FIRST_WAY"));
}

inline bool IsNamingCall(SaveCall call)
{
    return call == SaveCall::NameUnnamed || call == SaveCall::RenameNoReplace || call == SaveCall::Link
           || call == SaveCall::ClaimName || call == SaveCall::Rename;
}
