// What the timeline reads of the battle logic and the plan data. The battle
// logic's answers come through functions the game installs at start-up
// (the editor that compiles the plan data links no battle logic); sheet
// members are read by name through the loaded sheet set.
#pragma once

#include "Platform/Core/FString.h"

struct FVorlBattleServices
{
    // A battle unit's unit_characters row, negative when none.
    int32 (*GetUnitCharactersLabel)(int32 Unit) = nullptr;
    // An action's motion id, -1 when none.
    int32 (*GetActionMotionId)(int32 Action) = nullptr;
};

void VFXVorl_InstallBattleServices(const FVorlBattleServices& Services);
// The installed answers; without them -1.
int32 VorlBattle_GetUnitCharactersLabel(int32 Unit);
int32 VorlBattle_GetActionMotionId(int32 Action);

// Rows of a sheet of the loaded set (0 without a set or sheet).
int32 VorlSheet_RowCount(const TCHAR* Sheet);
// A member of a row: its value (Fallback for a missing sheet, row or member)
// or, for a string member, its text (empty when missing).
int32 VorlSheet_Read(const TCHAR* Sheet, int32 Row, const TCHAR* Member, int32 Fallback = 0);
FString VorlSheet_ReadString(const TCHAR* Sheet, int32 Row, const TCHAR* Member);
// The row of a label, or -1.
int32 VorlSheet_FindLabel(const TCHAR* Sheet, const TCHAR* Label);
