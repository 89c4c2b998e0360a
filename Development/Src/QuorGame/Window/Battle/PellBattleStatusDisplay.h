// The status looks of the union and unit display records: colours, numbers,
// flags and particle signals read from the battle menu's "union_status" and
// "unit_status" tables. Row 0 of a table is the look without a status, row
// s + 1 the look of bad status s; a cell of -1 (or an empty one) leaves its
// field as it is. The battle menu owns the tables and the signal templates;
// the union lists own the records and call the refresh whenever the status
// bits they keep change.
#pragma once

#include "Development/Src/QuorGame/Window/Battle/PellBattleDisplayInfo.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"

class UPellBattleMenu;
class UParticleSystem;
class UParticleSystemComponent;

// The package of the status effects named in the two tables.
inline constexpr const TCHAR* PELLSTATUS_EFFECT_PACKAGE = u"MENU_1030_00_INTER";
inline constexpr int32 PELLSTATUS_COUNT = 64;
// Where a new big signal waits until the list that draws it places it.
inline constexpr float PELLSTATUS_PARK_X = -100.0f;
inline constexpr float PELLSTATUS_PARK_Y = -100.0f;

// The record's status display emptied (its signal effects released), then
// row 0 and the row of every bad status the record's m_BadStatus1 (0..31) and
// m_BadStatus2 (32..63) hold applied in ascending order. The list stores the
// battle record's bits in the record before it calls this.
void PellBattle_RefreshUnionStatusDisplay(UPellBattleMenu& Menu, FPellUnionInfo& Info);
void PellBattle_RefreshUnitStatusDisplay(UPellBattleMenu& Menu, FPellUnitInfo& Info);

// Row Status + 1 of the table applied (Status -1: row 0). A row the table does
// not have changes nothing.
void PellBattle_ApplyUnionStatusDisplay(UPellBattleMenu& Menu, FPellUnionInfo& Info, int32 Status);
void PellBattle_ApplyUnitStatusDisplay(UPellBattleMenu& Menu, FPellUnitInfo& Info, int32 Status);

// The status effect Name of the effect package: found among the loaded
// objects, else loaded; null for an empty name, "-1" or a missing one.
UParticleSystem* PellBattle_FindStatusEffect(const FString& Name);

// Every status signal of the record released and the per-signal arrays
// emptied (what a refresh starts with, and what a list does when it lets a
// record go).
void PellBattle_ReleaseUnionSignals(FPellUnionInfo& Info);
void PellBattle_ReleaseUnitSignals(FPellUnitInfo& Info);
