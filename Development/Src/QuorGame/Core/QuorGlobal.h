// The game's one global object: the loaded sheet set, the battle-script
// slot, the fonts of the current language and the resident packages and
// objects that stay loaded, with the loading of the resident data.
#pragma once

#include "Development/Src/QuorGame/PlanData/QuorPlanDataBase.h"
#include "Development/Src/QuorGame/Script/QuorBattleScript.h"
#include "Platform/Engine/Font.h"

// The five fonts: four of the current language, then the engine's small font.
inline constexpr int32 QUOR_GLOBAL_FONT_COUNT = 5;

// UQuorGlobal::Flags.
enum EQuorGlobalFlags : uint32
{
    QGF_First = 1u << 0,
    QGF_Second = 1u << 1,
    // Free units other than the main character may change equipment.
    QGF_EquipSwitch = 1u << 2,
};

class UQuorGlobal : public UObject
{
    DECLARE_CLASS(UQuorGlobal, UObject, CLASS_Transient, QuorGame)

public:
    static void StaticRegisterProperties(UClass* Class);
    ~UQuorGlobal() override;

    // Creates the one instance in the transient package, roots it, loads the
    // sheet set (not on the benchmark map) and the fonts; answers 1. A second
    // call keeps the instance it finds.
    static UBOOL Initialize();
    // Removes the instance from the root set and clears the reference; safe
    // to call when there is none.
    static void Release();

    // The sheet set the whole game reads; setting it also points sheet access at it.
    UQuorPlanDataBase* GetSheetSet() const { return SheetSet; }
    void SetSheetSet(UQuorPlanDataBase* InSheetSet);
    // The sheet set of the current language (none when it does not load;
    // the loader has said why).
    void LoadSheetSet();

    // Rebuilds the font array for the current language.
    void LoadDependingLanguageResource();
    // After a language change: reloads the fonts and hands the old and new
    // fonts to the message manager, so that texts on screen switch fonts.
    void LanguageChange() override;
    // A font of a font package (nullptr, after a warning, when it does not load).
    static UFont* LoadFont(const TCHAR* PackageName, const TCHAR* ObjectName, uint32 LoadFlags = 0);
    const TArray<UFont*>& GetFonts() const { return Fonts; }

    // Resident data. Starting queues the asynchronous loads of the game-wide
    // residents (first call only). Polling answers 1 once they all arrived
    // and the window system and the field manager are ready; the first such
    // poll loads the game-resident lists.
    static void StartResidentLoading();
    static UBOOL PollResidentLoading();
    // The static-data action's work: the sheet set when none is loaded (the
    // benchmark starts without one), then the resident loading. A set this
    // loaded gets its rows as loaded back at every later run.
    static void StartStaticDataLoad();
    static bool IsResidentLoadingStarted();
    static bool IsResidentLoadingFinished();
    static bool AreAllAsyncLoadsDelivered();
    static int32 GetRequestedAsyncLoads();
    static int32 GetDeliveredAsyncLoads();
    // Forgets the loading state (tests).
    static void ResetResidentLoadingState();

    // The battle-only residents: loaded once, while none is present.
    UBOOL HasBattleOnlyResidents() const;
    void LoadBattleOnlyResidents();

    // Battle start and end as the effect timeline reports them: the first two
    // are passed on to the menu manager, the other two do nothing.
    void NotifyBattleStart();
    void NotifyBattleEnd();
    void OnBattleEnd() {}
    void OnFieldTool() {}

    void ClearFirstFlag() { Flags &= ~uint32(QGF_First); }

    // Declared properties.
    UQuorPlanDataBase* SheetSet = nullptr;
    UQuorBattleScript* BattleScript = nullptr; // the battle script that temporary script calls run
    TArray<UObject*> GameResidentPackages;
    TArray<UObject*> GameResidentObjects;
    TArray<UObject*> BattleOnlyResidentPackages;
    TArray<UObject*> BattleOnlyResidentObjects;
    TArray<UObject*> ExtraObjects; // released with the object; nothing fills it
    TArray<UFont*> Fonts;
    TArray<UObject*> LoadedResidentObjects; // every object the asynchronous loading delivered
    uint32 Flags = 0;

private:
    void ResetBattleOnlyResidents();
    void LoadGameResidentLists();
    // Appends the residents named by a sheet's rows to the two arrays.
    void LoadResidentSheet(int32 Sheet, TArray<UObject*>& Packages, TArray<UObject*>& Objects);
    void QueueAsyncResidentLoads();
    static void OnResidentDelivered(UObject* Loaded);
};

// The one instance, or nullptr before initialisation and after release.
extern UQuorGlobal* GQuorGlobal;

// Whether the game's equipment switch is on; off without the global object.
inline bool QuorGlobal_IsEquipSwitchOn()
{
    return GQuorGlobal && (GQuorGlobal->Flags & QGF_EquipSwitch) != 0;
}

// The names that rows of a resident sheet list, "-1" rows left out: each a
// package name or an object path "Package.Object". Empty without a sheet set.
TArray<FString> QuorGlobal_GetResidentNames(int32 Sheet);
