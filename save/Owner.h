// SPDX-License-Identifier: MIT
// Who owns a hidden temporary of a save. Its name carries the tag of the process that made
// it, <machine>-<scope>...-<pid>-<start>, so that a later save can judge whether that
// process is gone. The tag and the judgement are the same on every system; each system
// only tells its facts.
#pragma once

#include <QByteArray>
#include <QList>

#include <functional>
#include <optional>

enum class Owner {
    Gone,         // ended for sure: its temporaries are leftovers
    Running,      // still saving, or may be
    OtherMachine, // made on another machine sharing the folder: not ours to judge
    Unknown,      // a tag of another shape, or facts this system cannot tell
};

// A range the process ids of a tag belong to, narrower than the machine.
struct OwnerScope {
    enum Kind {
        Boot,         // a later boot of the machine: every process of an earlier one has ended
        ProcessSpace, // a pid namespace: its processes cannot be seen from another
    };
    Kind kind;
    QByteArray mark; // empty when the system cannot tell it
};

// What a system tells of this process.
struct OwnerFacts {
    QByteArray machine; // a mark of this machine, empty when it cannot be told
    QList<OwnerScope> scopes;
    qint64 pid = 0;
    std::optional<long long> start; // when this process started, in the system's own units
};

// When the process of that id started, in the units of OwnerFacts::start: -1 when no
// process of that id runs, empty when it cannot be known.
using ProcessStart = std::function<std::optional<long long>(qint64 pid)>;

// "unknown" when any fact is missing: such a tag is never judged gone.
QByteArray OwnerTagOf(const OwnerFacts& me);
Owner JudgeOwnerTag(const QByteArray& tag, const OwnerFacts& me, const ProcessStart& startOf);

// The same for this process, with the facts of the system it runs on.
QByteArray OwnerTag();
Owner JudgeOwner(const QByteArray& tag);

// What a system tells of this process, in its own words (OwnerPosix.cpp, OwnerWindows.cpp):
// the ranges it has, each with the system's own id of it (empty when it cannot tell).
struct SystemScope {
    OwnerScope::Kind kind;
    QByteArray id;
};
struct SystemProcessFacts {
    QList<SystemScope> scopes;
    qint64 pid = 0;
    std::optional<long long> start;
};
SystemProcessFacts ThisProcessSystemFacts();
std::optional<long long> StartOfProcess(qint64 pid);

// A short stable mark of a longer id, as the tags carry machines and boots.
QByteArray ShortMark(const QByteArray& id);
// This machine's mark, from Qt's id of it or its host name; empty when it has neither.
QByteArray MachineMark();
