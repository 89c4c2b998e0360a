// The tickable part of a window-system manager: registered with the engine
// only when the manager asks, and ticking the manager.
#pragma once

#include "Platform/Engine/Tickable.h"

template <class TManager> class TPellManagerTick : public FTickableObject
{
public:
    explicit TPellManagerTick(TManager* InOwner) : FTickableObject(false), Owner(InOwner) {}
    void Tick(float DeltaSeconds) override { Owner->Tick(DeltaSeconds); }

private:
    TManager* Owner;
};
