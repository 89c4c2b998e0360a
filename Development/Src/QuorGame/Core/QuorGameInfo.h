// The game's game info: starts and stops the window, menu and map managers
// and the effect timeline around a play run, and reads and writes the work
// values of the world and city map entries.
#pragma once

#include "Platform/Engine/GameInfo.h"

class AQuorGameInfo : public AGameInfo
{
    DECLARE_CLASS(AQuorGameInfo, AGameInfo, CLASS_None, QuorGame)

public:
    static void StaticRegisterProperties(UClass* Class);

    // The effect timeline's game run.
    void VFXBeginGame();
    void VFXEndGame();
    // Creates (or reuses) the managers, starts them and the message manager's game run.
    void PellBeginGame();
    // Takes the three managers' ticks off the engine and ends the message manager's game run.
    void PellEndGame();

    // The value of the first entry whose whole name equals Name (without
    // case), or -1 when none does.
    int32 WCMap_GetVisibleWork(const FString& Name) const;
    int32 WCMap_GetMapSelectWork(const FString& Name) const;
    int32 WCMap_GetAccessWork(const FString& Name) const;
    // The visible and map-select setters compare the stored names without
    // their first 14 characters; the access setter compares whole names.
    // Nothing changes when no entry matches.
    void WCMap_SetVisibleWork(const FString& Name, int32 Value);
    void WCMap_SetMapSelectWork(const FString& Name, int32 Value);
    void WCMap_SetAccessWork(const FString& Name, int32 Value);

    int32 GameInfoWorkA = 0;
    int32 GameInfoWorkB = 0;
};

// How many leading characters of a stored entry name the visible and
// map-select setters skip.
inline constexpr int32 WCMAP_SETTER_NAME_SKIP = 14;
