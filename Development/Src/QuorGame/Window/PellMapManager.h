// The map manager, as far as the game info uses it.
#pragma once

#include "Development/Src/QuorGame/Window/PellManagerTick.h"
#include "Platform/Core/Object/ObjectModel.h"

// UPellMapManager::ManagerFlags.
enum EPellMapManagerFlags : uint32
{
    PMMF_Started = 1u << 0,
};

class UPellMapManager : public UObject
{
    DECLARE_CLASS(UPellMapManager, UObject, CLASS_Transient, QuorGame)

public:
    UPellMapManager();
    ~UPellMapManager() override;
    void BeginDestroy() override;

    // The one instance, or nullptr while none exists.
    static UPellMapManager* GetInstance();
    // Makes the instance in the transient package and roots it (once).
    static UPellMapManager* CreateInstance();
    // Unroots the instance and forgets it; the collector frees it later.
    static void ReleaseInstance();
    // Destroys the instance at once (tests and exit).
    static void DestroyInstance();

    void Tick(float) { ++TickCount; }
    FTickableObject& GetTickPart() { return TickPart; }

    uint32 ManagerFlags = 0;

    // The menu system data's reach into the map windows: the two values its
    // first open map base keeps in a save (else its second's), and the
    // navigation map's show flag. Least bodies until the map windows land:
    // no map base is open, so none are kept or given back.
    bool GetOpenMapBaseValues(int32& /*OutA*/, int32& /*OutB*/) const { return false; }
    void SetOpenMapBaseValues(int32 /*A*/, int32 /*B*/) {}
    void SetNaviMapShown(bool bShown) { bNaviMapShown = bShown; }
    bool bNaviMapShown = false;

    // Stand-in state, until the map manager does its own work.
    int32 TickCount = 0;

private:
    TPellManagerTick<UPellMapManager> TickPart;
};
