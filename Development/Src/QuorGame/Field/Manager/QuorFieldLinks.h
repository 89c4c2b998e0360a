// What the field manager asks of the game around it (the window and menu
// managers, the map screen, the loading screen, the battle logic's resident
// units, the game global) without depending on those libraries: each slot is
// filled by the code that owns it; an empty slot does nothing and answers
// "not running" / false.
#pragma once

#include "Platform/Core/FString.h"

#include <functional>

class AActor;
class UObject;

struct FQuorMapScreenChoice
{
    FString Map;
    int32 Entry = -1;
    int32 Type = 0; // picks the fade kind
    int32 LoadingKind = 0;
    // The field's jump-option clean-up runs before the jump.
    bool bOption = true;
    // Set by a poll that finds no map screen open: the choice ends.
    bool bNoScreen = false;
};

// What a map's row gives its navigation map: the texture (package and
// name), the world point of the texture's origin and the world lengths the
// texture covers.
struct FQuorLocationNaviMapRow
{
    FString TexturePackage;
    FString TextureName;
    float OriginX = 0.0f, OriginY = 0.0f;
    float ExtentX = 0.0f, ExtentY = 0.0f;
};

struct FQuorFieldLinks
{
    std::function<bool()> IsBenchmarkMap;
    // Window manager fades (type, seconds) and whether one runs.
    std::function<void(int32 Type, float Seconds)> StartWindowFadeOut;
    std::function<void(int32 Type, float Seconds)> StartWindowFadeIn;
    std::function<bool()> IsWindowFading;
    // The timeline manager's battle transition (fade-out kind 3).
    std::function<void()> StartBattleTransition;
    std::function<bool()> IsBattleTransitionRunning;
    // Menu entries 1-10 of the menu manager.
    std::function<void(int32 Entry, bool bEnabled)> SetMenuEntryEnabled;
    // The map screen of the world-map choice.
    std::function<void(const FString& Label)> OpenMapScreen;
    std::function<bool(FQuorMapScreenChoice& Out)> PollMapScreen;
    std::function<void()> CloseMapScreen;
    // The loading screen of a kind; shown/hidden answer true with none.
    std::function<void(int32 Kind)> StartLoadingScreen;
    std::function<void()> EndLoadingScreen;
    std::function<bool()> HasLoadingPanel;
    std::function<bool()> IsLoadingScreenShown;
    std::function<bool()> IsLoadingScreenHidden;
    // Battle logic: the player units' resident resources.
    std::function<void()> DropResidentPlayerUnits;
    std::function<void()> StartResidentPlayerUnitLoad;
    std::function<void()> EquipmentAimStep;
    // The game global: its event hook, busy state and arrival routine.
    std::function<void()> GameEventHook;
    std::function<bool()> IsGameGlobalPresent;
    std::function<bool()> IsGameGlobalBusy;
    std::function<void()> RunArrivalRoutine;
    // Menus and windows around a jump.
    std::function<void()> ResetMenusAndWindows;
    std::function<void()> ResetMenuFieldState;
    std::function<void()> ShowFieldMenu;
    std::function<void(const FString& Text, int32 Value)> ShowLocationName;
    std::function<void()> FinishMenuArrival;
    std::function<void()> ReleaseTemporaryTexts;
    // The message tables of field levels ("<map>_MSG" under the kind's two letters).
    std::function<void(const FString& Table, const FString& Letters)> LoadLevelMessages;
    std::function<void(const FString& Table)> UnloadLevelMessages;
    // The timeline manager's battle start from an encounter, whether the
    // battle is over (true with none) and its result (non-zero: defeat).
    std::function<void()> StartBattle;
    std::function<bool()> IsBattleOver;
    std::function<int32()> GetBattleResult;
    // The battle logic is told an event battle's encounter is decided (a field
    // encounter tells it from the field AI's encounter state): it takes the
    // encounter information then.
    std::function<void()> EventBattleDecided;
    // The window manager's field windows: the no-name talk window, the field
    // menu's message label, and the reward and system message windows (their
    // ids, -1 when none opened).
    std::function<void(const FString& MessageSet, const FString& Message)> OpenNoNameTalk;
    std::function<void(const FString& Label, bool bShown, int32 Argument)> SetPanelMessageLabel;
    // The field menu's message line (0 upper, 1 lower): cleared, still on
    // screen; the collection chain pop-up with its count.
    std::function<void(int32 Line)> ClosePanelMessage;
    std::function<bool(int32 Line)> IsPanelMessageVisible;
    std::function<void(int32 Count)> OpenGatherChain;
    std::function<int32(int32 Kind)> OpenRewardMenu;
    std::function<int32(const FString& Message, int32 Value, int32 Options)> OpenSystemMessage;
    // The battle logic's character sheet: the two name words of a character
    // (left empty for a missing row or word).
    std::function<void(int32 CharacterId, FString& OutFirst, FString& OutSecond)> GetCharacterNames;
    // A pawn's effect timeline play through the timeline manager (caster, asset, value, data).
    std::function<void(AActor* Caster, UObject* Vorl, int32 Value, int32 Data)> PlayPawnVorl;
    // The battle logic's field rewards: the reward work of collecting point,
    // treasure spot or map treasure N (the field actor's natives), filled by
    // the code that links the battle logic.
    std::function<int32(int32 N)> MakeGatherRewardWork;
    std::function<int32(int32 N)> MakeTreasureSpotRewardWork;
    std::function<int32(int32 N)> MakeMapTreasureRewardWork;
    // The VFX manager's map colour.
    std::function<void(float R, float G, float B, int32 Value)> SetMapColor;
    // The navigation map: built at a map's start from its row, ended at the map's end.
    std::function<void(const FQuorLocationNaviMapRow& Row)> StartLocationNaviMap;
    std::function<void()> EndLocationNaviMap;
};

FQuorFieldLinks& GetFieldLinks();

// Calls a slot when it is filled.
template <class TSlot, class... TArgs> inline void CallFieldLink(const TSlot& Slot, TArgs&&... Args)
{
    if (Slot)
        Slot(std::forward<TArgs>(Args)...);
}
// Asks a slot; Default when it is empty.
template <class TSlot> inline bool AskFieldLink(const TSlot& Slot, bool Default)
{
    return Slot ? Slot() : Default;
}
