// SPDX-License-Identifier: MIT
// Reads a shell link as Explorer does and writes what it starts, one a line in UTF-8, into
// a file (a Windows program's output does not reach a pipe under Wine): the target, its
// arguments, its folder and its icon; with --start it then starts it so, as a click on it
// does. The target is the link's item list: the path beside it is in the ANSI code page,
// which holds no Cyrillic name unless the system's is Cyrillic (Wine's start fails there).
//   shortcut_reader.exe link.lnk out.txt [--start]
#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const wchar_t* text)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        ::WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    return result;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const bool start = argc == 4 && std::wstring(argv[3]) == L"--start";
    if (argc != 3 && !start)
        return 2;
    if (FAILED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 1;
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    wchar_t target[32768] = {};
    wchar_t arguments[32768] = {};
    wchar_t folder[32768] = {};
    wchar_t icon[32768] = {};
    int iconIndex = 0;
    PIDLIST_ABSOLUTE items = nullptr;
    bool read = SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                             reinterpret_cast<void**>(&link)))
        && SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))
        && SUCCEEDED(file->Load(argv[1], STGM_READ))
        && SUCCEEDED(link->GetIDList(&items)) && ::SHGetPathFromIDListEx(items, target, 32768, GPFIDL_DEFAULT)
        && SUCCEEDED(link->GetArguments(arguments, 32768))
        && SUCCEEDED(link->GetWorkingDirectory(folder, 32768))
        && SUCCEEDED(link->GetIconLocation(icon, 32768, &iconIndex));
    ::CoTaskMemFree(items);
    if (file)
        file->Release();
    if (link)
        link->Release();
    ::CoUninitialize();
    if (!read)
        return 1;
    FILE* out = _wfopen(argv[2], L"wb");
    if (!out)
        return 1;
    std::fprintf(out, "%s\n%s\n%s\n%s,%d\n", utf8(target).c_str(), utf8(arguments).c_str(), utf8(folder).c_str(),
                 utf8(icon).c_str(), iconIndex);
    if (std::fclose(out) != 0)
        return 1;
    if (!start)
        return 0;
    std::wstring commandLine = L"\"" + std::wstring(target) + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(target, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder[0] ? folder : nullptr,
                          &startup, &process))
        return 1;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return 0;
}
