// SPDX-License-Identifier: MIT
// The few calls a save of the game log makes on its folder, each in one place, so that a
// system has its own short implementation of them (SystemFolder.h) and the tests can make
// any one fail. Only the save, its system's part and the tests include this.
#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTime>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// Each call the save makes, in the words of the save.
enum class SaveCall {
    OpenFolder,      // the folder, held for the whole save
    CreateUnnamed,   // a file with no name yet
    CreateTemporary, // a new hidden file beside the log
    Write,
    FlushFile,       // the file's data on the disk
    CloseFile,
    NameUnnamed,     // the unnamed file's first name
    RenameNoReplace, // a rename that fails on any entry at the new name
    Link,            // a second name that fails on any entry at the new name
    ClaimName,       // a new empty file at the name, failing on any entry there
    Rename,          // a plain rename (of our own files only)
    Remove,
    LookUp,          // what an entry or an open file is; failing, as if it could not be seen
    FlushFolder,     // the folder's entries on the disk
};
inline constexpr int SaveCallCount = int(SaveCall::FlushFolder) + 1;
const char* SaveCallName(SaveCall call);

// The ways a finished log gets its name without replacing anything, fastest first.
enum class NamingWay {
    UnnamedFile,     // written with no name at all, then linked to its name
    NoReplaceRename, // a hidden file renamed by a rename that never replaces
    HardLink,        // a hidden file linked to the name, its own name removed
    ClaimAndRename,  // the name made as an empty file of ours, the hidden file renamed over it
    RefusingRename,  // a plain rename, on a file system seen refusing to rename over the save's
                     // own claim (FUSE FAT of Debian 13): there no rename replaces anything
};
const char* NamingWayName(NamingWay way);

// A call's failure, or none: the errno value the save reasons with and, where the system
// answered with a code of its own (Windows' errors), that code, whose own words a message
// gives. An errno value alone stands for both.
class SystemError {
public:
    constexpr SystemError() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): the calls, the hooks and the save answer errno values
    constexpr SystemError(int reason) : reason_(reason) {}
    constexpr SystemError(int reason, long long code) : reason_(reason), code_(code) {}
    // An answer in the system's own code (errno on POSIX, GetLastError() on Windows), with the
    // errno value the save reasons with for it.
    static SystemError OfSystem(long long code);

    constexpr int reason() const { return reason_; }
    constexpr std::optional<long long> code() const { return code_; }
    constexpr explicit operator bool() const { return reason_ != 0; }
    constexpr bool operator==(int reason) const { return reason_ == reason; }

private:
    int reason_ = 0;
    std::optional<long long> code_;
};

// Called before every call of a save: none lets the call go on, an error makes it fail
// with that error. It may change the folder meanwhile, as another program could.
using SaveCallHook = std::function<SystemError(SaveCall)>;

struct SaveOptions {
    NamingWay firstWay = NamingWay::UnnamedFile;
    SaveCallHook beforeCall;
};

struct SavedLog {
    QString name;
    NamingWay way;
};

// WriteGameLog with the ways and faults chosen by the caller. Throws GameLogError.
SavedLog SaveGameLogFile(const QStringList& lines, QTime time, const SaveOptions& options);

// One file as the folder holds it.
struct FileId {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileId&) const = default;
};
struct EntryInfo {
    FileId id;
    bool regular = false;
    bool ours = false; // owned by the user the game runs as
    std::int64_t size = 0;
    std::int64_t modified = 0; // seconds
};

using FileHandle = int;

class SystemFolder;

// The current directory for the length of one save. Names are relative to it, so the
// folder's own name never goes through text. Every call of the system's goes through here,
// past the save's hook.
class LogFolder {
public:
    explicit LogFolder(SaveCallHook hook);
    ~LogFolder();
    LogFolder(const LogFolder&) = delete;
    LogFolder& operator=(const LogFolder&) = delete;

    SystemError createUnnamed(FileHandle& file);
    SystemError createTemporary(const QByteArray& name, FileHandle& file);
    SystemError write(FileHandle file, const QByteArray& bytes);
    SystemError flushFile(FileHandle file);
    SystemError closeFile(FileHandle file);
    SystemError nameUnnamed(FileHandle file, const QByteArray& name);
    SystemError renameNoReplace(const QByteArray& from, const QByteArray& to);
    SystemError link(const QByteArray& from, const QByteArray& to);
    // Left open, so that the file keeps its id while the save looks at its name.
    SystemError claimName(const QByteArray& name, FileHandle& claim);
    SystemError rename(const QByteArray& from, const QByteArray& to);
    SystemError remove(const QByteArray& name);
    // After `name` was given, so that a power cut cannot take the entry away.
    SystemError flushFolder(const QByteArray& name);

    std::optional<FileId> id(FileHandle file) const;
    std::optional<EntryInfo> entry(const QByteArray& name) const;
    QList<QByteArray> names() const;

private:
    SystemError fault(SaveCall call) const;
    template <typename Call>
    SystemError through(SaveCall call, Call&& systemCall) const;

    SaveCallHook hook_;
    std::unique_ptr<SystemFolder> system_;
};

// The system's reason for a failed call, as its messages put it.
QString SaveErrorText(const SystemError& error);

// The current folder's full path as the user knows it, with the system's separators; also
// when the folder has been removed or its path is longer than the system's limit.
QString CurrentFolderPath();

