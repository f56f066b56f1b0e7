// SPDX-License-Identifier: MIT
// A second process that saves a game log in its current directory, for the tests of
// several copies of the game at once, of process limits and of saves stopped on the way.
//   savelog_helper [--way unnamed|rename|link|claim] [--without-proc]
//                  [--wait | --pause-before-naming |
//                  --kill-before N | --list-calls | --folder-flush-answers ERRNO] LINE...
// --way: the first way of naming tried (KRONSEL_FIRST_WAY in the environment does the same).
// --without-proc: no link under /proc can be read, as where /proc is not mounted; prints
// "ready" once so (Linux; exits with 4 where it cannot be done).
// --wait: saves only when a byte arrives on its input, so many copies can be released at
// one moment. --pause-before-naming: prints "written" once the log is on the disk and names
// it only when a byte arrives. --kill-before N: the process kills itself just before the
// save's N-th call on the folder (from 1). --list-calls: prints every call to standard error.
// --folder-flush-answers: the system answers every fsync and syncfs of the process with that
// errno, as file systems with no folder data of their own do (Linux; exits with 4 where no
// filter can be set).
// Prints the file's name and the way it took, or the error, and exits with 1.
#include <QCoreApplication>
#include <QStringList>
#include <QTime>

#include <cerrno>
#include <csignal>
#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#endif
#ifdef Q_OS_LINUX
#include <cstddef>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Two system calls answered with `error` by the kernel, every other call let through.
bool answerCallsWith(unsigned first, unsigned second, int error)
{
#if defined(__x86_64__)
    constexpr unsigned arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr unsigned arch = AUDIT_ARCH_AARCH64;
#else
    return false;
#endif
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, first, 1, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, second, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (unsigned(error) & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
           && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

bool answerFlushesWith(int error)
{
    return answerCallsWith(__NR_fsync, __NR_syncfs, error);
}

// Every readlink of the process answers ENOENT, as it does where /proc is not mounted:
// the system can no longer name a removed current folder.
bool hideProcLinks()
{
#ifdef __NR_readlink
    constexpr unsigned readlinkCall = __NR_readlink;
#else
    constexpr unsigned readlinkCall = __NR_readlinkat;
#endif
    if (!answerCallsWith(__NR_readlinkat, readlinkCall, ENOENT))
        return false;
    char target[64];
    return ::readlink("/proc/self/cwd", target, sizeof target) < 0 && errno == ENOENT;
}

} // namespace
#endif

#include "save/GameLogFile.h"
#include "save/LogFolder.h"
#include "save_ways.h"

int main(int argc, char* argv[])
{
#ifdef Q_OS_LINUX
    // Ends with the test that started it, also when that one is killed at its time limit:
    // a saver left running would keep its file system busy.
    const pid_t parent = ::getppid();
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent)
        return 3;
#endif
    QCoreApplication app(argc, argv);
#ifdef Q_OS_WIN
    // the same lines as on Unix, not CR LF
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
#endif
    QStringList lines = QCoreApplication::arguments().mid(1);
    SaveOptions options;
    options.firstWay = FirstWayFromEnvironment();
    if (lines.size() >= 2 && lines.first() == QStringLiteral("--way")) {
        options.firstWay = WayNamed(lines.at(1));
        lines.remove(0, 2);
    }
    if (!lines.isEmpty() && lines.first() == QStringLiteral("--without-proc")) {
        lines.removeFirst();
#ifdef Q_OS_LINUX
        if (!hideProcLinks())
            return 4;
        std::puts("ready");
        std::fflush(stdout);
#else
        return 4;
#endif
    }
    const QString option = lines.isEmpty() ? QString() : lines.first();
    int calls = 0;
    if (option == QStringLiteral("--wait")) {
        lines.removeFirst();
        if (std::getchar() == EOF)
            return 2;
    } else if (option == QStringLiteral("--pause-before-naming")) {
        lines.removeFirst();
        options.beforeCall = [paused = false](SaveCall call) mutable {
            if (!paused && IsNamingCall(call)) {
                paused = true;
                std::puts("written");
                std::fflush(stdout);
                if (std::getchar() == EOF)
                    std::_Exit(2);
            }
            return 0;
        };
    } else if (option == QStringLiteral("--kill-before") && lines.size() >= 2) {
        const int victim = lines.at(1).toInt();
        lines.remove(0, 2);
        options.beforeCall = [&calls, victim](SaveCall) {
            if (++calls == victim) {
#ifdef Q_OS_WIN
                // as the task manager ends a process: at once, with nothing cleaned up
                ::TerminateProcess(::GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
#else
                std::raise(SIGKILL);
#endif
            }
            return 0;
        };
    } else if (option == QStringLiteral("--folder-flush-answers") && lines.size() >= 2) {
        const int error = lines.at(1).toInt();
        lines.remove(0, 2);
#ifdef Q_OS_LINUX
        if (!answerFlushesWith(error))
            return 4;
#else
        (void)error;
        return 4;
#endif
    } else if (option == QStringLiteral("--list-calls")) {
        lines.removeFirst();
        options.beforeCall = [](SaveCall call) {
            std::fprintf(stderr, "%s\n", SaveCallName(call));
            return 0;
        };
    }
    try {
        const SavedLog saved = SaveGameLogFile(lines, QTime(9, 5), options);
        std::printf("%s %s\n", qPrintable(saved.name), NamingWayName(saved.way));
    } catch (const GameLogError& e) {
        std::fputs(e.what(), stderr);
        return 1;
    }
    return 0;
}
