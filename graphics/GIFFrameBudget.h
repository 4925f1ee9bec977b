#pragma once

#include <QtGlobal>

#include <utility>

// The memory that the composed frames of all GIF animators of the process
// may take together, with their frames' records and compressed data: 512 MiB. An animation whose frames fit is composed
// whole when it is loaded, so that playback is a copy per frame; a larger
// one keeps its compressed frames and composes each one when it is due, in
// a few pictures of its own; one that does not find even those is shown
// without pictures. Counted by the animators, on any thread.
class TGIFFrameBudget
{
public:
    static constexpr qint64 DefaultLimit = qint64(512) << 20;
    // What an animation keeps per frame beside its pictures and compressed
    // data: the frame's record, its data's own block and the decoder's entry.
    static constexpr qint64 FrameBookkeeping = 256;

    // Bytes taken from the budget while it lives; nothing when they did not
    // fit (Held() is false then).
    class TReservation
    {
    public:
        TReservation() = default;
        explicit TReservation(qint64 ABytes);
        ~TReservation() { Release(); }
        TReservation(TReservation &&AOther) noexcept : FBytes(std::exchange(AOther.FBytes, 0)) {}
        TReservation &operator=(TReservation &&AOther) noexcept;
        TReservation(const TReservation &) = delete;
        TReservation &operator=(const TReservation &) = delete;

        bool Held() const { return FBytes > 0; }
        void Release();

    private:
        qint64 FBytes = 0;
    };

    static qint64 Limit();
    // The bytes reserved now, by all animators together.
    static qint64 Used();
    // Sets another limit (tests use a small one); reservations held stay.
    static void SetLimit(qint64 ABytes);
};
