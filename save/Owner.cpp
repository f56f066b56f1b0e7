// SPDX-License-Identifier: MIT
#include "Owner.h"

#include <QCryptographicHash>
#include <QSysInfo>

// Makes the tag that marks a process and judges from such a tag whether that process still runs.
// The facts are joined with dashes; judging splits the tag again and compares it part by part with
// this process's own facts. Those are gathered once, on first use, and kept for later calls.
QByteArray ShortMark(const QByteArray& id)
{
    // Hex digits hold no dash, so a mark stays one part when a tag is split.
    return QCryptographicHash::hash(id, QCryptographicHash::Sha1).toHex().left(8);
}

QByteArray MachineMark()
{
    QByteArray machine = QSysInfo::machineUniqueId();
    if (machine.isEmpty())
        machine = QSysInfo::machineHostName().toUtf8();
    return machine.isEmpty() ? QByteArray() : ShortMark(machine);
}

QByteArray OwnerTagOf(const OwnerFacts& me)
{
    if (me.machine.isEmpty() || me.pid <= 0 || !me.start || *me.start < 0)
        return "unknown";
    QByteArray tag = me.machine;
    for (const OwnerScope& scope : me.scopes) {
        if (scope.mark.isEmpty())
            return "unknown";
        tag += '-' + scope.mark;
    }
    return tag + '-' + QByteArray::number(me.pid) + '-' + QByteArray::number(*me.start);
}

Owner JudgeOwnerTag(const QByteArray& tag, const OwnerFacts& me, const ProcessStart& startOf)
{
    const QByteArray mine = OwnerTagOf(me);
    const QList<QByteArray> parts = tag.split('-');
    // Machine, pid and start make the 3: with two scopes a tag has five parts.
    if (mine == "unknown" || parts.size() != me.scopes.size() + 3)
        return Owner::Unknown;
    // One game saves one log at a time: its own temporaries are left over from before.
    if (tag == mine)
        return Owner::Gone;
    if (parts[0] != me.machine)
        return Owner::OtherMachine;
    // The first scope that differs decides, so with the boot listed first an earlier boot gives
    // Gone whatever the process space.
    for (qsizetype i = 0; i < me.scopes.size(); ++i) {
        if (parts[i + 1] == me.scopes[i].mark)
            continue;
        switch (me.scopes[i].kind) {
        case OwnerScope::Boot: return Owner::Gone; // this machine has started again since
        case OwnerScope::ProcessSpace: return Owner::Unknown;
        }
    }
    bool pidOk = false;
    bool startOk = false;
    const qint64 pid = parts[parts.size() - 2].toLongLong(&pidOk);
    const long long recorded = parts.back().toLongLong(&startOk);
    if (!pidOk || !startOk || pid <= 0 || recorded < 0)
        return Owner::Unknown;
    const std::optional<long long> start = startOf(pid);
    if (!start)
        return Owner::Unknown;
    // Process ids are used again: 500 recorded against 900 now is another process, so Gone. A
    // start of -1 never matches, as recorded is not negative here.
    return *start == recorded ? Owner::Running : Owner::Gone;
}

namespace {

// The tag's marks of the system's ids: a boot's (a long UUID) shortened, a pid
// namespace's (a short number) as it is.
OwnerFacts thisProcessFacts()
{
    const SystemProcessFacts system = ThisProcessSystemFacts();
    OwnerFacts me;
    me.machine = MachineMark();
    for (const SystemScope& scope : system.scopes) {
        // An empty id stays empty: its hash would not be, and OwnerTagOf would miss that the fact
        // is lacking.
        const bool shortened = scope.kind == OwnerScope::Boot && !scope.id.isEmpty();
        me.scopes.append({scope.kind, shortened ? ShortMark(scope.id) : scope.id});
    }
    me.pid = system.pid;
    me.start = system.start;
    return me;
}

const OwnerFacts& thisProcess()
{
    static const OwnerFacts me = thisProcessFacts();
    return me;
}

} // namespace

QByteArray OwnerTag()
{
    static const QByteArray tag = OwnerTagOf(thisProcess());
    return tag;
}

Owner JudgeOwner(const QByteArray& tag)
{
    return JudgeOwnerTag(tag, thisProcess(), StartOfProcess);
}
