// The battle script's built-ins for effects, timelines, cameras and
// preloading. Each is a battle function of int32 arguments (registered with
// BATTLE_FUNCTION) that the built-in table reaches through its entry.
#pragma once

#include "Platform/Core/CoreTypes.h"
#include "Platform/Core/FString.h"

#include <array>

// Puts the bodies into the built-in table and the encounter start into the
// timeline's battle services (once; done at start-up).
void VFXVorl_InstallBuiltins();
// The director track's and the critical trigger's links to the battle logic
// filled (part of VFXVorl_InstallBuiltins).
void VFXVorl_InstallDirectorLinks();

// The number pop-ups' timeline, and the damage numbers' by variant and kind.
inline constexpr const TCHAR* VORLNAME_Number = TEXT("EF_QJ_BTL_01.Number01");
inline constexpr const TCHAR* VORLNAME_DamageNumbers[2][4] = {
    {TEXT("EF_QJ_BTL_01.Number01B"), TEXT("EF_QJ_BTL_01.Number02B"), TEXT("EF_QJ_BTL_01.Number03B"),
     TEXT("EF_QJ_BTL_01.Number04B")},
    {TEXT("EF_QJ_BTL_01.Number01C"), TEXT("EF_QJ_BTL_01.Number02C"), TEXT("EF_QJ_BTL_01.Number03C"),
     TEXT("EF_QJ_BTL_01.Number04C")},
};
inline constexpr const TCHAR* VORLNAME_Turn = TEXT("EF_QJ_BTL_01.Turn01");

// A character preload queued while a batch is open.
struct FVorlPreload
{
    int32 CharacterRow = -1;
    std::array<int32, 4> ModelRows{-1, -1, -1, -1};
    int32 RequestValue = -1; // handed back to the battle logic with the result
};

// What the built-ins keep between calls (process-wide).
struct FVorlBuiltinState
{
    int32 PreloadCount = -1; // -1: no batch open
    TArray<FVorlPreload> Preloads;
    int32 DemiseReplaceUnit = -1;
};
FVorlBuiltinState& GetVorlBuiltinState();
void ResetVorlBuiltinState();

// A character's resources requested: the equipment models' meshes, the
// weapon attachments, then the character itself; the last request's serial,
// or -1 when nothing was requested.
int32 RequestCharacterPreload(const FVorlPreload& Preload);
