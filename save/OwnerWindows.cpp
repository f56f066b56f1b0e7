// SPDX-License-Identifier: MIT
// Owners on Windows: this machine alone; a process's creation time tells it from a later
// one of the same id, in this boot or another.
#include "save/Owner.h"

#include <windows.h>

std::optional<long long> StartOfProcess(qint64 pid)
{
    if (pid <= 0 || pid > 0xFFFFFFFFLL)
        return std::nullopt;
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process)
        return ::GetLastError() == ERROR_INVALID_PARAMETER ? std::optional<long long>(-1) : std::nullopt;
    FILETIME created{}, exited{}, kernel{}, user{};
    DWORD code = 0;
    std::optional<long long> result;
    if (::GetProcessTimes(process, &created, &exited, &kernel, &user) && ::GetExitCodeProcess(process, &code))
        result = code == STILL_ACTIVE
                     ? (static_cast<long long>(created.dwHighDateTime) << 32) | created.dwLowDateTime
                     : -1;
    ::CloseHandle(process);
    return result;
}

SystemProcessFacts ThisProcessSystemFacts()
{
    SystemProcessFacts me;
    me.pid = qint64(::GetCurrentProcessId());
    me.start = StartOfProcess(me.pid);
    return me;
}
