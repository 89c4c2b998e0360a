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
    // The battle logic's encounter timeline start: its serial, -1 when none.
    int32 (*PlayEncountVorl)(int32 SpecialBattle, int32 bFlag) = nullptr;
};

void VFXVorl_InstallBattleServices(const FVorlBattleServices& Services);
const FVorlBattleServices& VorlBattle_GetServices();
// The installed answers; without them -1.
int32 VorlBattle_GetUnitCharactersLabel(int32 Unit);
int32 VorlBattle_GetActionMotionId(int32 Action);
int32 VorlBattle_PlayEncountVorl(int32 SpecialBattle, int32 bFlag);

// Rows of a sheet of the loaded set (0 without a set or sheet).
int32 VorlSheet_RowCount(const TCHAR* Sheet);
// A member of a row: its value (Fallback for a missing sheet, row or member)
// or, for a string member, its text (empty when missing).
int32 VorlSheet_Read(const TCHAR* Sheet, int32 Row, const TCHAR* Member, int32 Fallback = 0);
FString VorlSheet_ReadString(const TCHAR* Sheet, int32 Row, const TCHAR* Member);
// The row of a label, or -1.
int32 VorlSheet_FindLabel(const TCHAR* Sheet, const TCHAR* Label);
// The bytes of a row at least MinBytes long, or null.
const uint8* VorlSheet_RowBytes(const TCHAR* Sheet, int32 Row, int32 MinBytes);
// A text of the plan data's string table (CP932) up to its end byte.
FString VorlPlan_Text(int32 Index);
// The text whose id is the 32-bit word at byte Offset of a row (empty when
// the sheet or row is missing).
FString VorlSheet_RowText(const TCHAR* Sheet, int32 Row, int32 Offset);
