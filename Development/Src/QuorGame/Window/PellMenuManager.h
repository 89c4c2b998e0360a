// The menu manager, as far as start-up, the frame loop, the game global and
// the game info use it.
#pragma once

#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/PellManagerTick.h"
#include "Platform/Core/Object/ObjectModel.h"

#include <memory>

// One entry of the world and city maps: its name (at most 32 characters)
// and three work values.
struct FPellWorldCityMapEntry
{
    FString Name;
    int32 VisibleWork = 0;
    int32 MapSelectWork = 0;
    int32 AccessWork = 0;
};
inline constexpr int32 PELL_WCMAP_NAME_MAX = 32;

class UPellMenuManager : public UObject
{
    DECLARE_CLASS(UPellMenuManager, UObject, CLASS_Transient, QuorGame)

public:
    UPellMenuManager();
    ~UPellMenuManager() override;
    void BeginDestroy() override;

    // The one instance, or nullptr while none exists.
    static UPellMenuManager* GetInstance();
    // Makes the instance in the transient package and roots it (once).
    static UPellMenuManager* CreateInstance();
    // Unroots the instance and forgets it; the collector frees it later.
    static void ReleaseInstance();
    // Destroys the instance at once (tests and exit).
    static void DestroyInstance();

    void Initialize() { bInitialized = true; }
    // Starts the manager: its tick is registered with the engine.
    void Start(int32 Mode);
    void Tick(float) { ++TickCount; }
    FTickableObject& GetTickPart() { return TickPart; }

    // The info menu manager, constructed on first use.
    UDaxMenuInfo* GetMenuInfo();
    // The info menu manager if it was constructed, else nullptr.
    UDaxMenuInfo* FindMenuInfo() const { return MenuInfo.get(); }

    // The window system's part of the resident loading.
    void PrepareResident() { ++ResidentPrepareCount; }
    bool IsResidentReady() const { return bResidentReady; }
    void FinishResident() { ++ResidentFinishCount; }

    // The battle menu controller. Least body until the battle windows are
    // built: one process-wide menu that records its calls.
    static UPellBattleMenu* GetBtlMenu()
    {
        static UPellBattleMenu Menu;
        return &Menu;
    }

    void OnBattleStart() { ++BattleStartCount; }
    void OnBattleEnd() { ++BattleEndCount; }

    // Filled from the menu data; read and written by the game info.
    TArray<FPellWorldCityMapEntry> WorldCityMapEntries;

    // The title-loop menu's current screen window id (-1: none); least body
    // until the title loop lands.
    int32 TitleloopScreenWindowId = -1;

    // Stand-in state, until the menu manager does its own work.
    bool bInitialized = false;
    int32 StartMode = 0;
    int32 TickCount = 0;
    int32 ResidentPrepareCount = 0;
    int32 ResidentFinishCount = 0;
    bool bResidentReady = true;
    int32 BattleStartCount = 0;
    int32 BattleEndCount = 0;

private:
    std::unique_ptr<UDaxMenuInfo> MenuInfo;
    TPellManagerTick<UPellMenuManager> TickPart;
};
