// The battle test's work without its window: the world placement of the
// test unions and characters, the test battle run built from the record's
// rows, the standing timelines, and the record's slots in
// "..\QuorGame\Config\QuorEditorBattle.ini".
#pragma once

#include "Development/Src/VFX/Vorl/VFXBattleTest.h"
#include "Development/Src/VFX/Vorl/VorlPlayParam.h"
#include "Platform/Core/Math.h"

#include <array>
#include <functional>

class AActor;
class AVFXBattleActor;
class UVFXVorlComponent;

// The pawns of the editor's ten staged character slots, by character.
using FVorlBattleTestPawns = std::array<AActor*, VORLTEST_Units>;

// A staged pawn moved to Location and Rotation (its saved copies too), put
// on its ground and its components refreshed; another actor is left alone.
void PlaceBattleTestPawn(AActor* Actor, const FVector& Location, const FRotator& Rotation);

// The battle's sheets (the run's sequence rows, the preview's request) for
// the editor, which loads none of its own: the game tree's set in the
// editor's language, else the game's Japanese one, when none is loaded. False, logged, when it cannot be
// read; the editor goes on without rows.
bool EnsureBattleTestSheets();

// A record as the panel starts it: names empty, map colour factors 128,
// both weapon slots 1 (WepR1), ground material 0, slot 0.
void InitBattleTestRecord(FVorlBattleTestRecord& Record);
// Slot Record.Slot read from File: the fields a slot need not hold are set
// first (hit level 0, characters unused, rows off with units 0 and 5, the
// first acting, names empty, choices 0); an absent key keeps that value.
// The ground material and the acting pair follow the record.
void LoadBattleTestSlot(FVorlBattleTestRecord& Record, const FString& File = VORLTEST_SettingsFile);
// "m_RegNo" and every key of slot Record.Slot written to File; keys of the
// other slots are kept. False, logged, when the file cannot be written.
bool SaveBattleTestSlot(const FVorlBattleTestRecord& Record, const FString& File = VORLTEST_SettingsFile);
// The slot last saved ("m_RegNo"), Fallback when absent or outside 0..98.
int32 ReadBattleTestRegNo(int32 Fallback = 0, const FString& File = VORLTEST_SettingsFile);

// The test battle: refused (false, nothing changes) while a battle effect
// actor exists. Clears the editor's hit display, calls StopPreview, makes
// the battle effect actor, writes one action row and one end row of
// t_battle_sequence_list for each enabled row (one end row for a row that
// is off), queues one play request per enabled row, releases the editor's
// hold on the battle host and starts the command sequence.
bool RunBattleTestSequence(const FVorlBattleTestRecord& Record, const FVorlBattleTestPawns& Pawns,
                           const std::function<void()>& StopPreview);

// Whether the characters may be staged again: no command sequence runs.
bool CanStageBattleTestUnits();

// The five standing timelines: the running ones ended, then each one that
// is on started by name with row 0's caster and target.
void RestartBattleTestStandingVorls(const FVorlBattleTestRecord& Record, const FVorlBattleTestPawns& Pawns);
// The standing timelines ended and their list emptied (the editor's close).
void EndBattleTestStandingVorls();
// The standing timeline of entry I, or null.
UVFXVorlComponent* GetBattleTestStandingVorl(int32 I);

// The VFX manager's map colour: Base's red, green and blue each times
// Factors[i] / 128 (single precision), Base's alpha.
FLinearColor BattleTestMapColor(const int32 (&Factors)[3], const FLinearColor& Base);
void ApplyBattleTestMapColor(const int32 (&Factors)[3], const FLinearColor& Base);
// The manager's map colour now (white without a manager).
FLinearColor GetBattleTestMapColor();

// Degrees to angle units (65536 a turn): trunc(d * 32768 / 180) in double
// precision; the union form takes whole degrees in single precision.
int32 BattleTestDegreesToUnits(double Degrees);
int32 BattleTestWholeDegreesToUnits(int32 Degrees);
// Angle units shown as whole degrees: trunc(float(units) * 180 / 32768).
int32 BattleTestUnitsToDegrees(int32 Units);
