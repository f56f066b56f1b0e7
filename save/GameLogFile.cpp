// SPDX-License-Identifier: MIT
#include "GameLogFile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "save/Cp1251.h"
#include "save/LogDelivery.h"
#include "save/LogFolder.h"
#include "save/Owner.h"

#include <cerrno>
#include <optional>
#include <utility>

namespace {

// The standard error box for a log file that cannot be written, in the words of the
// classic run-time library: %1 the file's full path, %2 the system's reason.
constexpr QStringView CannotCreateFile = u"Cannot create file \"%1\". %2";
constexpr QStringView StreamWriteError = u"Stream write error";

GameLogError writeError()
{
    return GameLogError(StreamWriteError.toString().toStdString());
}

QByteArray localName(const QString& name)
{
    return QFile::encodeName(name); // the log's names are ASCII
}

[[noreturn]] void throwCannotCreate(const QString& name, const SystemError& error)
{
    const QString message =
        CannotCreateFile.toString().arg(FullLogPath(name), SaveErrorText(error));
    throw GameLogError(message.toStdString());
}

// A log's name, "GameLog_<hour>_<minute>.txt", the later ones of a minute with "_<copy>"
// before the extension: written here, read by the pattern beside it.
constexpr char LogNameStart[] = "GameLog_";
constexpr char LogNameEnd[] = ".txt";

QString logNamePattern()
{
    return QRegularExpression::escape(QLatin1String(LogNameStart))
           + QStringLiteral(R"((?<hour>\d{1,2})_(?<minute>\d{1,2})(?:_(?<copy>\d{1,9}))?)")
           + QRegularExpression::escape(QLatin1String(LogNameEnd));
}

// Hidden temporaries: ".<log name>.<owner>.<random>" while the log is written,
// ".<name>.<owner>.<random>.claim" while the save holds, or is about to make, an empty
// file at that name to rename the log over, and ".<name>.<owner>.<random>.aside" for what
// a save that clears a stale claim moved away from that name. The owner's tag lets a later
// save judge whether the save that made it is gone.
enum class Hidden { Written, Claim, Aside };

QByteArray suffixOf(Hidden kind)
{
    switch (kind) {
    case Hidden::Written: break;
    case Hidden::Claim: return ".claim";
    case Hidden::Aside: return ".aside";
    }
    return {};
}

QByteArray temporaryName(const QByteArray& logName, Hidden kind = Hidden::Written)
{
    return '.' + logName + '.' + OwnerTag() + '.'
           + QByteArray::number(QRandomGenerator::global()->generate(), 36) + suffixOf(kind);
}

struct TemporaryParts {
    QByteArray logName;
    QByteArray owner;
    Hidden kind = Hidden::Written;
};

std::optional<TemporaryParts> parseTemporary(const QByteArray& name)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\.(?<log>)") + logNamePattern() + QStringLiteral(R"()\.(?<owner>[0-9a-z-]+)\.[0-9a-z]+)")
        + QStringLiteral("(?<suffix>") + QRegularExpression::escape(QLatin1String(suffixOf(Hidden::Claim)))
        + u'|' + QRegularExpression::escape(QLatin1String(suffixOf(Hidden::Aside))) + QStringLiteral(")?$"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(name));
    if (!match.hasMatch())
        return std::nullopt;
    const QByteArray suffix = match.captured(u"suffix").toLatin1();
    const Hidden kind = suffix == suffixOf(Hidden::Claim)   ? Hidden::Claim
                        : suffix == suffixOf(Hidden::Aside) ? Hidden::Aside
                                                            : Hidden::Written;
    return TemporaryParts{match.captured(u"log").toLatin1(), match.captured(u"owner").toLatin1(), kind};
}

// The minute and copy number of a log's name.
std::optional<std::pair<QTime, int>> parseLogName(const QByteArray& name)
{
    static const QRegularExpression pattern(u'^' + logNamePattern() + u'$');
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(name));
    const QTime time =
        match.hasMatch() ? QTime(match.captured(u"hour").toInt(), match.captured(u"minute").toInt()) : QTime();
    if (!time.isValid())
        return std::nullopt;
    return std::pair{time, match.hasCaptured(u"copy") ? match.captured(u"copy").toInt() : 1};
}

// How many names one save tries before it gives up: more logs of one minute than a
// player makes in a lifetime, few enough that a folder judged wrongly ends soon.
constexpr int MostNamesTried = 10000;

// Not an errno: the file system refused to rename the log over the save's own claim.
constexpr int RenameRefused = -1;

// The next way when this one is missing on the folder's file system; none for a real failure.
std::optional<NamingWay> nextWay(NamingWay way, const SystemError& failure)
{
    const int error = failure.reason();
    switch (way) {
    case NamingWay::UnnamedFile: // ENOENT: no /proc to name the file through
        if (error == ENOENT || error == EPERM || error == EOPNOTSUPP || error == ENOSYS
            || error == EINVAL || error == EXDEV || error == EMLINK)
            return NamingWay::NoReplaceRename;
        break;
    case NamingWay::NoReplaceRename: // FUSE and older systems know no flags for rename
        if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP)
            return NamingWay::HardLink;
        break;
    case NamingWay::HardLink: // FAT and exFAT have no hard links
        if (error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK || error == EXDEV)
            return NamingWay::ClaimAndRename;
        break;
    case NamingWay::ClaimAndRename:
        if (error == RenameRefused)
            return NamingWay::RefusingRename;
        break;
    case NamingWay::RefusingRename: break;
    }
    return std::nullopt;
}

bool sameFile(const LogFolder& folder, const QByteArray& name, const std::optional<FileId>& id)
{
    const std::optional<EntryInfo> entry = folder.entry(name);
    return id && entry && entry->regular && entry->id == *id;
}

// The empty file this save made at `name` is still there, and still empty.
bool ownEmptyClaim(const LogFolder& folder, const QByteArray& name, const std::optional<FileId>& id)
{
    const std::optional<EntryInfo> entry = folder.entry(name);
    return id && entry && entry->regular && entry->id == *id && entry->size == 0;
}

// A hidden file of this save beside the log, removed again unless it got a name.
class HiddenFile {
public:
    HiddenFile(LogFolder& folder, QByteArray name) : folder_(folder), name_(std::move(name)) {}
    ~HiddenFile()
    {
        if (!name_.isEmpty())
            folder_.remove(name_);
    }
    HiddenFile(const HiddenFile&) = delete;
    HiddenFile& operator=(const HiddenFile&) = delete;

    // Leaves the file where it is, for a later save to judge by its name.
    void release() { name_.clear(); }

    // None once the file holds `target`, EEXIST when that name is taken, RenameRefused,
    // or another error.
    SystemError nameAs(NamingWay way, const QByteArray& target)
    {
        switch (way) {
        case NamingWay::NoReplaceRename:
            if (const SystemError error = folder_.renameNoReplace(name_, target))
                return error;
            name_.clear();
            return 0;
        case NamingWay::HardLink:
            if (const SystemError error = folder_.link(name_, target))
                return error;
            folder_.remove(name_); // failing, it is a second name a later save removes
            name_.clear();
            return 0;
        case NamingWay::ClaimAndRename: return nameOverClaim(target);
        case NamingWay::RefusingRename:
            if (const SystemError error = folder_.rename(name_, target))
                return error;
            name_.clear();
            return 0;
        case NamingWay::UnnamedFile: break;
        }
        return EINVAL;
    }

private:
    // Where nothing but creating a file can fail on a taken name: the name is made as an
    // empty file of ours, then the log is renamed over it. The hidden file's name says
    // which claim it holds before the claim is made, so that a later save can clear a
    // claim this one leaves when it is stopped on the way.
    SystemError nameOverClaim(const QByteArray& target)
    {
        const QByteArray marked = temporaryName(target, Hidden::Claim);
        if (const SystemError error = folder_.rename(name_, marked))
            return error;
        name_ = marked;
        FileHandle handle = -1;
        if (const SystemError error = folder_.claimName(target, handle))
            return error;
        // Looked at while it is held open: FUSE numbers a file afresh once nothing holds it.
        const std::optional<FileId> claim = folder_.id(handle);
        const std::optional<EntryInfo> made = folder_.entry(target);
        // Closed before anything is renamed over it: FUSE keeps a renamed-over open file
        // as a hidden one of its own (the close reaches its daemon in the background, so
        // for a moment it may still do so). Nothing was written through it.
        folder_.closeFile(handle);
        if (!claim || !made) {
            // It cannot be judged: the marker stays, so that a later save clears whatever
            // claim is left.
            release();
            throw writeError();
        }
        // The same id is the same file, which this save made as an empty plain file.
        if (made->id != *claim || made->size != 0)
            return EEXIST; // another one's now: left alone
        const SystemError error = folder_.rename(name_, target);
        if (!error) {
            name_.clear();
            return 0;
        }
        if (!ownEmptyClaim(folder_, target, claim))
            return error;
        folder_.remove(target);
        return error == EEXIST ? RenameRefused : error;
    }

    LogFolder& folder_;
    QByteArray name_;
};

// The named log is on the disk; its entry too, or this save undoes itself.
void finishNaming(LogFolder& folder, const QByteArray& name, const std::optional<FileId>& id)
{
    if (!folder.flushFolder(name))
        return;
    if (sameFile(folder, name, id))
        folder.remove(name);
    throw writeError();
}

[[noreturn]] void throwAllNamesTaken(QTime time, int copy)
{
    throwCannotCreate(GameLogName(time, copy), EEXIST);
}

// Gives the hidden file the first free name of the minute from `copy` on, stepping to the
// next way where one is missing.
std::pair<QByteArray, NamingWay> nameFirstFree(HiddenFile& file, QTime time, int copy, NamingWay way)
{
    for (int tried = 0; tried < MostNamesTried; ++tried) {
        const QByteArray name = localName(GameLogName(time, copy + tried));
        SystemError error = file.nameAs(way, name);
        while (error && error != EEXIST) {
            const std::optional<NamingWay> next = nextWay(way, error);
            if (!next)
                throw writeError();
            way = *next;
            error = file.nameAs(way, name);
        }
        if (!error)
            return {name, way};
    }
    throwAllNamesTaken(time, copy);
}

// The log in a file with no name until it gets its own, so a game stopped at any moment
// leaves nothing behind. Empty when the folder's file system has no unnamed files, or no
// /proc names them: the hidden file then does the save and reports what goes wrong.
std::optional<SavedLog> saveUnnamed(LogFolder& folder, const QByteArray& bytes, QTime time)
{
    FileHandle file = -1;
    if (folder.createUnnamed(file))
        return std::nullopt; // a removed folder answers EPERM here, where creation says ENOENT
    SystemError error = folder.write(file, bytes);
    if (!error)
        error = folder.flushFile(file);
    if (error) {
        folder.closeFile(file);
        throw writeError();
    }
    const std::optional<FileId> id = folder.id(file);
    for (int copy = 1; copy <= MostNamesTried; ++copy) {
        const QByteArray name = localName(GameLogName(time, copy));
        error = folder.nameUnnamed(file, name);
        if (error == EEXIST)
            continue;
        if (error) {
            folder.closeFile(file);
            if (nextWay(NamingWay::UnnamedFile, error))
                return std::nullopt;
            throw writeError();
        }
        if (folder.closeFile(file)) {
            if (sameFile(folder, name, id))
                folder.remove(name);
            throw writeError();
        }
        finishNaming(folder, name, id);
        return SavedLog{QString::fromLatin1(name), NamingWay::UnnamedFile};
    }
    folder.closeFile(file);
    throwAllNamesTaken(time, 1);
}

SavedLog saveHidden(LogFolder& folder, const QByteArray& bytes, QTime time, NamingWay way)
{
    const QString firstName = GameLogName(time);
    FileHandle handle = -1;
    QByteArray hidden;
    for (int attempt = 0;; ++attempt) {
        hidden = temporaryName(localName(firstName));
        const SystemError error = folder.createTemporary(hidden, handle);
        if (!error)
            break;
        if (error != EEXIST || attempt >= 100)
            throwCannotCreate(firstName, error);
    }
    HiddenFile file(folder, hidden);
    SystemError error = folder.write(handle, bytes);
    if (!error)
        error = folder.flushFile(handle);
    const std::optional<FileId> id = folder.id(handle);
    const SystemError closed = folder.closeFile(handle);
    if (error || closed)
        throw writeError();
    const auto [name, taken] = nameFirstFree(file, time, 1, way);
    finishNaming(folder, name, id);
    return SavedLog{QString::fromLatin1(name), taken};
}

// What a save moved away from a log's name while clearing a stale claim there: empty, it
// is that claim and goes; anything else is a log that came in the claim's place and gets
// the first free name from there. Where that fails it stays, and a later save tries again.
void settleAside(LogFolder& folder, const QByteArray& aside, const QByteArray& logName)
{
    HiddenFile held(folder, aside);
    const std::optional<EntryInfo> moved = folder.entry(aside);
    if (!moved) {
        held.release(); // cannot be judged
        return;
    }
    if (moved->size == 0)
        return; // removed with `held`
    const std::optional<std::pair<QTime, int>> minute = parseLogName(logName);
    try {
        if (!minute)
            throw writeError();
        nameFirstFree(held, minute->first, minute->second, NamingWay::NoReplaceRename);
    } catch (const GameLogError&) {
        held.release();
    }
}

// A claim whose save is gone: the empty file at the log's name goes, unless a log came in
// its place meanwhile.
void clearClaim(LogFolder& folder, const QByteArray& marker, const TemporaryParts& parts,
                const EntryInfo& markerInfo)
{
    // Taken over first, so that two saves never clear one claim at once.
    const QByteArray mine = temporaryName(parts.logName, Hidden::Claim);
    if (folder.rename(marker, mine))
        return;
    HiddenFile taken(folder, mine);
    const std::optional<EntryInfo> claim = folder.entry(parts.logName);
    // A claim is made after its marker got its name, and the marker's time is its last write.
    if (!claim || !claim->regular || !claim->ours || claim->size != 0 || claim->modified < markerInfo.modified)
        return;
    // Under a name that says what it is, whatever stops this save next.
    const QByteArray aside = temporaryName(parts.logName, Hidden::Aside);
    if (folder.rename(parts.logName, aside))
        return;
    settleAside(folder, aside, parts.logName);
}

// Hidden temporaries that saves stopped on the way left behind: removed once their owner
// is known to be gone, with any claim they held. Whatever cannot be judged stays.
void removeLeftovers(LogFolder& folder)
{
    for (const QByteArray& name : folder.names()) {
        if (!name.startsWith('.' + QByteArray(LogNameStart)))
            continue;
        const std::optional<TemporaryParts> parts = parseTemporary(name);
        if (!parts)
            continue;
        const std::optional<EntryInfo> info = folder.entry(name);
        if (!info || !info->regular || !info->ours || JudgeOwner(parts->owner) != Owner::Gone)
            continue;
        switch (parts->kind) {
        case Hidden::Written: folder.remove(name); break;
        case Hidden::Claim: clearClaim(folder, name, *parts, *info); break;
        case Hidden::Aside: settleAside(folder, name, parts->logName); break;
        }
    }
}

} // namespace

const char* SaveCallName(SaveCall call)
{
    static constexpr const char* names[SaveCallCount] = {
        "open-folder", "create-unnamed", "create-temporary", "write", "flush-file", "close-file",
        "name-unnamed", "rename-no-replace", "link", "claim-name", "rename", "remove", "look-up", "flush-folder"};
    return names[int(call)];
}

const char* NamingWayName(NamingWay way)
{
    switch (way) {
    case NamingWay::UnnamedFile: return "unnamed";
    case NamingWay::NoReplaceRename: return "rename";
    case NamingWay::HardLink: return "link";
    case NamingWay::ClaimAndRename: return "claim";
    case NamingWay::RefusingRename: return "refusing-rename";
    }
    return "";
}

QString GameLogName(QTime time, int copy)
{
    QString name = QLatin1String(LogNameStart) + QString::number(time.hour()) + u'_' + QString::number(time.minute());
    if (copy > 1)
        name += u'_' + QString::number(copy);
    return name + QLatin1String(LogNameEnd);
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

QString FullLogPath(const QString& name)
{
    const QString directory = CurrentFolderPath();
    if (directory.isEmpty())
        return name;
    const QChar separator = QDir::separator();
    return directory.endsWith(separator) ? directory + name : directory + separator + name;
}

SavedLog SaveGameLogFile(const QStringList& lines, QTime time, const SaveOptions& options)
{
    const QByteArray bytes = GameLogBytes(lines);
    LogFolder folder(options.beforeCall);
    removeLeftovers(folder);
    // A plain rename is trusted only where the file system has shown that it refuses.
    NamingWay way = options.firstWay == NamingWay::RefusingRename ? NamingWay::ClaimAndRename : options.firstWay;
    if (way == NamingWay::UnnamedFile) {
        if (std::optional<SavedLog> saved = saveUnnamed(folder, bytes, time))
            return *saved;
        way = NamingWay::NoReplaceRename;
    }
    return saveHidden(folder, bytes, time, way);
}

QString WriteGameLog(const QStringList& lines, QTime time)
{
    const QString name = SaveGameLogFile(lines, time, SaveOptions{}).name;
    DeliverSavedLog(name);
    return name;
}

QString SavedLogUnreadable(const QString& name)
{
    return CannotCreateFile.toString().arg(FullLogPath(name), SaveErrorText(EIO));
}
