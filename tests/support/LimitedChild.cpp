/*
 * Forks, sets both the soft and the hard limit of one resource in the child, runs the work there,
 * and has the parent wait for its exit status and peak resident size.
 */
#include "support/LimitedChild.h"

#include <new>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {

TLimitedRun RunLimited(int AResource, qint64 ALimit, const std::function<int()> &AWork)
{
    const pid_t child = fork();
    if (child < 0)
        return {};
    if (child == 0) {
        const rlimit limit{rlim_t(ALimit), rlim_t(ALimit)};
        int status = 1;
        try {
            if (setrlimit(AResource, &limit) == 0)
                status = AWork();
        } catch (const std::bad_alloc &) {
            status = 3;
        }
        // _exit skips the forked copy's exit handlers and static destructors.
        _exit(status);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status))
        return {};
    return {WEXITSTATUS(status), usage.ru_maxrss};
}

} // namespace TestSupport
