/*
 * Keeps one table, guarded by one mutex, that turns 32-bit numbers into pointers. Registering
 * takes the oldest freed slot or adds a new one, and releasing raises the slot's generation so
 * that earlier handles to it stop matching. The table stores bare pointers and does not own what
 * they point to.
 */
#include "Platform/Core/Handles.h"

#include "Platform/Core/NoDestroy.h"

#include <deque>
#include <mutex>

namespace
{
constexpr uint32 SlotMask = (1u << HANDLE_SLOT_BITS) - 1;
constexpr uint32 GenerationMask = ~0u >> HANDLE_SLOT_BITS;

struct FHandleSlot
{
    void* Ptr = nullptr;
    uint32 Generation = 0;
    bool Used = false;
};

struct FHandleTable
{
    std::mutex Mutex;
    TArray<FHandleSlot> Slots;
    // Oldest freed slot first, so a slot's generation cycles as slowly as possible.
    std::deque<uint32> Free;

    // Call with Mutex held and drop the result before unlocking, since a registration can move the
    // slots.
    FHandleSlot* Find(uint32 Handle)
    {
        const uint32 Slot = (Handle & SlotMask);
        if (Slot == 0 || Slot > Slots.size())
            return nullptr;
        FHandleSlot& S = Slots[Slot - 1];
        if (!S.Used || S.Generation != (Handle >> HANDLE_SLOT_BITS))
            return nullptr;
        return &S;
    }
};

FHandleTable& Table()
{
    static TNoDestroy<FHandleTable> T;
    return T.Get();
}
} // namespace

uint32 appRegisterHandle(void* Ptr)
{
    if (!Ptr)
        return 0;
    FHandleTable& T = Table();
    std::lock_guard Lock(T.Mutex);
    uint32 Index;
    if (!T.Free.empty())
    {
        Index = T.Free.front();
        T.Free.pop_front();
    }
    else
    {
        if (T.Slots.size() >= HANDLE_MAX_SLOTS)
            return 0;
        Index = uint32(T.Slots.size());
        T.Slots.emplace_back();
    }
    FHandleSlot& S = T.Slots[Index];
    S.Ptr = Ptr;
    S.Used = true;
    // Adding 1 keeps 0 free as "no handle". The first slot gives 0x00000001 and, after one
    // release, 0x00100001.
    return (S.Generation << HANDLE_SLOT_BITS) | (Index + 1);
}

void* appResolveHandle(uint32 Handle)
{
    FHandleTable& T = Table();
    std::lock_guard Lock(T.Mutex);
    const FHandleSlot* S = T.Find(Handle);
    return S ? S->Ptr : nullptr;
}

void appReleaseHandle(uint32 Handle)
{
    FHandleTable& T = Table();
    std::lock_guard Lock(T.Mutex);
    FHandleSlot* S = T.Find(Handle);
    if (!S)
        return;
    // A second release of the same handle never gets here, so a slot cannot enter Free twice.
    S->Ptr = nullptr;
    S->Used = false;
    S->Generation = (S->Generation + 1) & GenerationMask;
    T.Free.push_back(uint32(S - T.Slots.data()));
}
