#pragma once

namespace TestSupport {

// Processes events until a timer of AInterval milliseconds that was already
// running has had ATicks chances to fire, however slowly the machine runs:
// a probe timer a little slower than it (a coarse timer may fire 5 % late)
// must fire ATicks + 1 times, and Qt fires due timers in the order they
// fell due. For "nothing happens" checks, which a fixed wait lets pass on a
// slow machine without the timer having run at all. False when that takes
// longer than ATimeout milliseconds.
bool WaitTimerTicks(int AInterval, int ATicks, int ATimeout = 30000);

} // namespace TestSupport
