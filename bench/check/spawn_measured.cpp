// bench_spawn RESULT PROGRAM [ARGUMENT...]
//
// Runs PROGRAM with the standard input and output it was given, waits for it, and writes to the
// file RESULT one line: how it ended ("exit" and the status, or "signal" and the number), its wall
// time and user and system time in seconds, and its peak resident memory in KiB.
//
// bench_check starts every checker through this small program because Linux counts in a child's
// peak memory the memory of the process it was forked from as it stood at the exec: started
// straight from bench_check, which holds the projects' files and the tools' outputs, every tool
// would show at least bench_check's own peak. Forked from this program, a tool starts from almost
// nothing. Plain C++ without Qt, so that its own start is a millisecond.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

double Seconds(const timeval& t) {
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_spawn RESULT PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const double start = Now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::fprintf(stderr, "bench_spawn: fork: %s\n", std::strerror(errno));
        return 2;
    }
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        std::fprintf(stderr, "bench_spawn: %s: %s\n", argv[2], std::strerror(errno));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            std::fprintf(stderr, "bench_spawn: wait4: %s\n", std::strerror(errno));
            return 2;
        }
    }
    const double wall = Now() - start;
    std::FILE* result = std::fopen(argv[1], "w");
    if (!result) {
        std::fprintf(stderr, "bench_spawn: %s: %s\n", argv[1], std::strerror(errno));
        return 2;
    }
    const bool exited = WIFEXITED(status);
    std::fprintf(result, "%s %d %.6f %.6f %.6f %ld\n", exited ? "exit" : "signal",
                 exited ? WEXITSTATUS(status) : (WIFSIGNALED(status) ? WTERMSIG(status) : 0), wall,
                 Seconds(usage.ru_utime), Seconds(usage.ru_stime), usage.ru_maxrss);
    return std::fclose(result) == 0 ? 0 : 2;
}
