/*
 * Starts and stops the effect, map, menu, window and message managers around a game, and reads and
 * writes three integers of the map-work records by name. PellBeginGame brings the managers up in
 * the order map, menu, window, messages; PellEndGame takes the first three out of ticking in
 * reverse order and destroys none of them itself. The map-work records belong to the menu
 * manager's system data, so the WCMap methods depend on that manager existing: without it a read
 * answers -1 and a write changes nothing. All six go through one lookup that differs only in how
 * names are compared.
 */
#include "Development/Src/QuorGame/Core/QuorGameInfo.h"

#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Log.h"

IMPLEMENT_CLASS(AQuorGameInfo)

namespace
{
using FWorkField = int32 FPellMapWorkRecord::*;

enum class ENameMatch
{
    Whole,
    SkipPrefix, // the stored name without its first WCMAP_SETTER_NAME_SKIP characters
};

bool NameMatches(const FString& Stored, const FString& Name, ENameMatch Match)
{
    // A stored name exactly as long as the prefix passes the length test below and leaves an empty
    // string, which equals only an empty Name.
    if (Match == ENameMatch::Whole)
        return Stored.Equals(Name);
    // A stored name shorter than the prefix has nothing after it to compare.
    return Stored.Len() >= WCMAP_SETTER_NAME_SKIP && Stored.Mid(WCMAP_SETTER_NAME_SKIP).Equals(Name);
}

// The map-work record of the menu system data.
FPellMapWorkRecord* FindEntry(const FString& Name, ENameMatch Match)
{
    UPellMenuManager* Menu = UPellMenuManager::GetInstance();
    if (!Menu)
        return nullptr;
    // The loop takes references so that the returned pointer reaches the stored record and SetWork
    // can write through it. The first match wins: if two names differ only in their prefix,
    // SkipPrefix finds just the earlier one.
    for (FPellMapWorkRecord& Entry : Menu->SystemData.GetMapWorks())
        if (NameMatches(Entry.GetName(), Name, Match))
            return &Entry;
    return nullptr;
}

int32 GetWork(const FString& Name, FWorkField Field)
{
    const FPellMapWorkRecord* Entry = FindEntry(Name, ENameMatch::Whole);
    // A record that itself holds -1 can't be told from a missing one.
    return Entry ? Entry->*Field : -1;
}

// A name that matches no entry writes nothing and says so, once per call.
void SetWork(const FString& Name, ENameMatch Match, FWorkField Field, int32 Value, const TCHAR* Setter)
{
    if (FPellMapWorkRecord* Entry = FindEntry(Name, Match))
    {
        Entry->*Field = Value;
        return;
    }
    // Also reached when there is no menu manager, since FindEntry answers null for both cases.
    warnf(TEXT("%s: no map work entry matches location \"%s\"; nothing written"), Setter, *Name);
}
} // namespace

void AQuorGameInfo::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(AQuorGameInfo, GameInfoWorkA, CPF_Transient);
    VDK_PROPERTY(AQuorGameInfo, GameInfoWorkB, CPF_Transient);
}

void AQuorGameInfo::VFXBeginGame()
{
    if (FVFXVorlManager* Vorl = FVFXVorlManager::Get())
        Vorl->BeginGame();
}

void AQuorGameInfo::VFXEndGame()
{
    if (FVFXVorlManager* Vorl = FVFXVorlManager::Get())
        Vorl->EndGame();
}

void AQuorGameInfo::PellBeginGame()
{
    Game_StartupStepHook(TEXT("Manager(Map,Menu,Window) Init Begin"));

    // Made once (talk allowed); every game begin puts it first in the tick
    // list and into drawable slot 0.
    if (UPellMapManager* Map = UPellMapManager::CreateInstance())
        Map->Start();

    UPellMenuManager* Menu = UPellMenuManager::GetInstance();
    // Init runs only in the call that creates the manager, while Start runs at every game begin.
    // If creation fails, Menu stays null and both are skipped.
    if (!Menu && (Menu = UPellMenuManager::CreateInstance()) != nullptr)
        Menu->Init();
    if (Menu)
        Menu->Start();

    UPellWindowManager* Window = UPellWindowManager::GetInstance();
    if (!Window && (Window = UPellWindowManager::CreateInstance()) != nullptr)
        Window->Initialize();
    if (Window)
        Window->Start(2);

    PellMessageManager& Messages = PellMessageManager::Get();
    Messages.Init();
    // The benchmark map goes without the common field messages.
    if (!Game_IsBenchmarkMap())
        Messages.LoadMessageResource(TEXT("FIELD_COMMON_MSG"), TEXT("MP"));

    Game_StartupStepHook(TEXT("Manager(Map,Menu,Window) Init End"));
}

void AQuorGameInfo::PellEndGame()
{
    // GetInstance rather than CreateInstance, so ending a game never makes a manager that was not
    // there.
    if (UPellWindowManager* Window = UPellWindowManager::GetInstance())
        Window->GetTickPart().Unregister();
    if (UPellMenuManager* Menu = UPellMenuManager::GetInstance())
        Menu->GetTickPart().Unregister();
    if (UPellMapManager* Map = UPellMapManager::GetInstance())
        Map->GetTickPart().Unregister();
}

int32 AQuorGameInfo::WCMap_GetVisibleWork(const FString& Name) const
{
    return GetWork(Name, &FPellMapWorkRecord::VisibleWork);
}

int32 AQuorGameInfo::WCMap_GetMapSelectWork(const FString& Name) const
{
    return GetWork(Name, &FPellMapWorkRecord::MapSelectWork);
}

int32 AQuorGameInfo::WCMap_GetAccessWork(const FString& Name) const
{
    return GetWork(Name, &FPellMapWorkRecord::AccessWork);
}

// Name is given without the stored prefix, whereas WCMap_GetVisibleWork needs the full stored
// name.
void AQuorGameInfo::WCMap_SetVisibleWork(const FString& Name, int32 Value)
{
    SetWork(Name, ENameMatch::SkipPrefix, &FPellMapWorkRecord::VisibleWork, Value,
            TEXT("WCMap_SetVisibleWork"));
}

void AQuorGameInfo::WCMap_SetMapSelectWork(const FString& Name, int32 Value)
{
    SetWork(Name, ENameMatch::SkipPrefix, &FPellMapWorkRecord::MapSelectWork, Value,
            TEXT("WCMap_SetMapSelectWork"));
}

// Takes the full stored name, as the getters do.
void AQuorGameInfo::WCMap_SetAccessWork(const FString& Name, int32 Value)
{
    SetWork(Name, ENameMatch::Whole, &FPellMapWorkRecord::AccessWork, Value, TEXT("WCMap_SetAccessWork"));
}
