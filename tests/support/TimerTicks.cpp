/*
 * Counts the ticks of a precise probe timer a little slower than the watched one while processing
 * events, until a deadline.
 */
#include "support/TimerTicks.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

namespace TestSupport {

bool WaitTimerTicks(int AInterval, int ATicks, int ATimeout)
{
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    // For AInterval 100 the probe runs every 100 + 6 + 1 = 107 ms, more than the 5 % a coarse
    // timer may be late.
    probe.setInterval(AInterval + AInterval / 16 + 1);
    int fired = 0;
    QObject::connect(&probe, &QTimer::timeout, [&fired] { ++fired; });
    probe.start();
    const QDeadlineTimer deadline(ATimeout);
    while (fired <= ATicks && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    return fired > ATicks;
}

} // namespace TestSupport
