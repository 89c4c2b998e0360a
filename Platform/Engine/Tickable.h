// Objects ticked once a frame by the engine, after the world's actors.
#pragma once

#include "Platform/Core/CoreTypes.h"

class FTickableObject
{
public:
    // Registers at the end of the list unless told not to.
    explicit FTickableObject(bool bRegister = true);
    virtual ~FTickableObject();
    FTickableObject(const FTickableObject&) = delete;
    FTickableObject& operator=(const FTickableObject&) = delete;

    virtual void Tick(float DeltaSeconds) = 0;
    virtual bool IsTickable() const { return true; }
    // Ticked while the global tickable pause is on.
    virtual bool IsTickableWhenPaused() const { return false; }

    // Position INDEX_NONE appends; 0 ticks first. Registering again moves it.
    void Register(int32 Position = INDEX_NONE);
    void Unregister();
    bool IsRegistered() const;

    // Ticks every registered object in list order. Objects registered during
    // the pass wait for the next one; objects removed during it are skipped.
    static void TickObjects(float DeltaSeconds);
    static const TArray<FTickableObject*>& GetTickableObjects();

    // The global tickable pause: objects not tickable when paused are skipped.
    static void SetPaused(bool bPaused);
    static bool IsPaused();

private:
    uint64 Serial = 0; // new at every registration
};
