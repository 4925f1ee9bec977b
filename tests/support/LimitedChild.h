#pragma once

#include <QtGlobal>

#include <functional>

namespace TestSupport {

// What a child process run under a memory limit gave: AWork's result as its
// exit status (3 when it ran out of memory, 1 when the limit could not be
// set, -1 when it did not end normally) and its peak resident memory.
struct TLimitedRun
{
    int Status = -1;
    long PeakKiB = 0;
};

// Runs AWork in a forked child whose resource AResource (RLIMIT_AS,
// RLIMIT_DATA) is limited to ALimit bytes, so that a fault cannot take the
// machine's memory. Linux only.
TLimitedRun RunLimited(int AResource, qint64 ALimit, const std::function<int()> &AWork);

} // namespace TestSupport
