/*
 * Two atomics hold the process-wide limit and total reserved; a reservation adds its bytes only
 * when they fit and subtracts them on release, move-assignment or destruction.
 */
#include "graphics/GIFFrameBudget.h"

#include <atomic>

namespace {

std::atomic<qint64> GLimit = TGIFFrameBudget::DefaultLimit;
std::atomic<qint64> GUsed = 0;

} // namespace

TGIFFrameBudget::TReservation::TReservation(qint64 ABytes)
{
    if (ABytes <= 0)
        return;
    qint64 used = GUsed.load();
    do {
        // On failure compare_exchange_weak reloads used, so the fit is checked again against the
        // latest total.
        if (ABytes > GLimit.load() - used)
            return;
    } while (!GUsed.compare_exchange_weak(used, used + ABytes));
    FBytes = ABytes;
}

TGIFFrameBudget::TReservation &TGIFFrameBudget::TReservation::operator=(TReservation &&AOther) noexcept
{
    if (this != &AOther) {
        Release();
        FBytes = std::exchange(AOther.FBytes, 0);
    }
    return *this;
}

void TGIFFrameBudget::TReservation::Release()
{
    GUsed -= std::exchange(FBytes, 0);
}

qint64 TGIFFrameBudget::Limit()
{
    return GLimit;
}

qint64 TGIFFrameBudget::Used()
{
    return GUsed;
}

void TGIFFrameBudget::SetLimit(qint64 ABytes)
{
    GLimit = ABytes;
}
