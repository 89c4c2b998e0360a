// The one owner of the map screens: the world map, a city map and the
// field's location navigation map. Ticks and draws what it holds, opens a
// map by name and hands the chosen destination to the field.
#pragma once

#include "Development/Src/QuorGame/Window/HelpMap/PellMapBase.h"
#include "Development/Src/QuorGame/Window/PellManagerTick.h"
#include "Development/Src/QuorGame/Window/PellWorldDrawable.h"
#include "Platform/Core/FString.h"
#include "Platform/Core/Object/ObjectModel.h"

class UPellWorldMap;
class UPellCityMap;
class APellLocationNaviMap;
class FCanvas;

// UPellMapManager::Flags.
enum EPellMapManagerFlags : uint32
{
    // Set when the manager is made; a map that opens while it is clear plays
    // no opening party talk.
    PMMF_TalkAllowed = 1u << 0,
};

class UPellMapManager : public UObject, public FPellWorldDrawable
{
    DECLARE_CLASS(UPellMapManager, UObject, CLASS_Transient, QuorGame)

public:
    UPellMapManager();
    ~UPellMapManager() override;
    void BeginDestroy() override;
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // The one instance (GPellMapManager), or nullptr while none exists.
    static UPellMapManager* GetInstance();
    // Makes the instance in the transient package, roots it and sets
    // PMMF_TalkAllowed (once).
    static UPellMapManager* CreateInstance();
    // Unroots the instance and forgets it; the collector frees it later.
    static void ReleaseInstance();
    // Destroys the instance at once (tests and exit).
    static void DestroyInstance();

    // A name beginning "wm_" opens the world map, "cm_" a city map (any
    // case); any other name does nothing.
    void OpenMap(const FString& MapName);
    // Closes and destroys a held map of the other kind, then opens one of
    // this kind unless one is held (a held one keeps its name and state).
    void OpenWorldMap(const FString& MapName);
    void OpenCityMap(const FString& MapName);
    // A copy of the held world map's result, else of the held city map's
    // (flag bits 0 and 1 only); empty with none.
    FPellMapResult GetMapResult() const;
    // Close, destroy and forget the held maps.
    void CloseMaps();
    void CloseWorldMap();
    void CloseCityMap();
    // The held navigation map's visible flag; nothing without one.
    void SetNaviMapVisible(bool bVisible);
    // Destroys every held map, the navigation map too, without closing them.
    virtual void Cleanup();

    // Debug commands; 1 when handled, 0 to let other handlers try.
    int32 Exec(const TCHAR* Command);

    // Joins the frame: the tick first in the engine's list, the draw in slot
    // 0 of the world's drawable table, the field's and the save data's links.
    void Start();
    void Tick(float DeltaSeconds);
    void Draw(FCanvas* Canvas) override;
    FTickableObject& GetTickPart() { return TickPart; }

    // The save data's two indices: the open world map's current and home
    // location, else the open city map's; false (and -1, -1) with none.
    bool GetOpenMapIndices(int32& OutCurrent, int32& OutHome) const;

    // The player controller's return to the title with a map held: the map's
    // result becomes the jump to the title and the map goes to its result
    // mode. False, changing nothing, with no map held.
    bool EndHeldMapForTitle();

    UPellWorldMap* WorldMap = nullptr;
    UPellCityMap* CityMap = nullptr;
    // Made and destroyed by the field; the manager ticks and draws it.
    APellLocationNaviMap* LocationNaviMap = nullptr;
    uint32 Flags = 0;
    // Indices restored from save data for the next map to open, or -1.
    int32 SavedCurrentLocation = -1;
    int32 SavedHomeLocation = -1;

private:
    // The held world map, else the held city map, as a map base.
    UPellMapBase* HeldMap() const;

    // Always tickable: the held maps tick only through it.
    TPellManagerTick<UPellMapManager> TickPart;
};

// The instance; set by UPellMapManager::CreateInstance.
extern UPellMapManager* GPellMapManager;
