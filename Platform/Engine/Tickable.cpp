/*
 * Keeps one list of objects for the whole process and ticks them in list order. The destructor
 * takes an object out of the list, so no destroyed object stays in it. TickObjects walks a
 * snapshot and checks each entry against the live list, which lets a Tick add, remove or destroy
 * objects. The list has no lock, so calls must not overlap between threads.
 */
#include "Platform/Engine/Tickable.h"

#include "Platform/Core/NoDestroy.h"

#include <algorithm>

namespace
{
struct FTickables
{
    TArray<FTickableObject*> Objects;
    uint64 NextSerial = 1;
    bool bPaused = false;
};

FTickables& Tickables()
{
    // Made at first use, so an object with static storage in another source file can register
    // whatever the order of static initialisation.
    static TNoDestroy<FTickables> T;
    return T.Get();
}

bool Contains(const FTickableObject* Obj)
{
    const TArray<FTickableObject*>& Objects = Tickables().Objects;
    return std::find(Objects.begin(), Objects.end(), Obj) != Objects.end();
}

void Remove(FTickableObject* Obj)
{
    TArray<FTickableObject*>& Objects = Tickables().Objects;
    Objects.erase(std::remove(Objects.begin(), Objects.end(), Obj), Objects.end());
}
} // namespace

FTickableObject::FTickableObject(bool bRegister)
{
    if (bRegister)
        Register();
}

FTickableObject::~FTickableObject()
{
    Remove(this);
}

void FTickableObject::Register(int32 Position)
{
    // Taken out first so that no object is listed twice; Position then counts in the list without
    // it. With A, B, C listed, registering A at 1 gives B, A, C.
    Remove(this);
    // An object that registers again during a pass, before its turn, no longer matches the
    // snapshot's serial and waits for the next pass.
    Serial = Tickables().NextSerial++;
    TArray<FTickableObject*>& Objects = Tickables().Objects;
    if (Position < 0 || Position >= int32(Objects.size()))
        Objects.push_back(this);
    else
        Objects.insert(Objects.begin() + Position, this);
}

void FTickableObject::Unregister()
{
    Remove(this);
}

bool FTickableObject::IsRegistered() const
{
    return Contains(this);
}

void FTickableObject::TickObjects(float DeltaSeconds)
{
    struct FEntry
    {
        FTickableObject* Obj;
        uint64 Serial;
    };
    TArray<FEntry> Pass;
    for (FTickableObject* Obj : Tickables().Objects)
        Pass.push_back({Obj, Obj->Serial});
    for (const FEntry& Entry : Pass)
    {
        // An earlier object of this pass may have removed or destroyed it, and
        // a new one may live at its address: look the pointer up before
        // touching the object, then check it is the same registration.
        FTickableObject* Obj = Entry.Obj;
        if (!Contains(Obj) || Obj->Serial != Entry.Serial)
            continue;
        if (Tickables().bPaused && !Obj->IsTickableWhenPaused())
            continue;
        if (Obj->IsTickable())
            Obj->Tick(DeltaSeconds);
    }
}

const TArray<FTickableObject*>& FTickableObject::GetTickableObjects()
{
    // This is the live list: registering or removing an object while iterating over it invalidates
    // the iterators.
    return Tickables().Objects;
}

void FTickableObject::SetPaused(bool bPaused)
{
    Tickables().bPaused = bPaused;
}
bool FTickableObject::IsPaused()
{
    return Tickables().bPaused;
}
