// The battle script's built-ins over the battle host: units, unions and their
// pawns, and the battle's course (encounters, ending, sorting, the AI map and
// the indicators). Each is a battle function of int32 arguments (registered
// with BATTLE_FUNCTION) that the built-in table reaches through its R entry.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleSort.h"
#include "Development/Src/QuorGame/Script/BuiltinTable.h"
#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"

#include <functional>

class AQuorBattle;
class AQuorPawnBase;

// Puts every R entry's body into the built-in table (once; done at start-up).
void QuorBattle_InstallBuiltins();

// A 16-bit angle of the vector (Dx, Dy): atan2 × 65535 / 2π, rounded, masked.
int32 QuorBattle_AngleOf(float Dx, float Dy);
// A position packed into one int32: y in the high 16 bits, x in the low.
int32 QuorBattle_PackXY(float X, float Y);

// What the pawn built-ins keep for a pawn beside the host's fields.
struct FQuorPawnBuiltinState
{
    FVector LastBlow;
};
// The state of a live pawn (made on first use; dropped with the pawn's slot).
FQuorPawnBuiltinState& QuorBattle_PawnBuiltinState(const AQuorPawnBase* Pawn);
void QuorBattle_ResetPawnBuiltinStates();

// What the course built-ins ask of the field, the title loop and the Kismet
// battle events; an empty slot does nothing or answers the default.
struct FQuorCourseLinks
{
    // The field manager's encounter records (32 bytes each); none when empty.
    std::function<int32(TArray<uint8>& OutRecords)> EncounterRecords;
    // The battle-data row of the field's encounter information (an event
    // battle's extra-battle row; -1 for a field encounter, and when empty).
    std::function<int32()> EncounterBattleRow;
    // The field's current map name (the field manager's when empty).
    std::function<FString()> CurrentMapName;
    // The field manager: the battle was won.
    std::function<void()> BattleWon;
    // Reloads the sheet store (the plan data's reload by default).
    std::function<bool()> ReloadSheets;
};
FQuorCourseLinks& GetQuorCourseLinks();

// The title loop's sheet store set-ups: a new game reloads it and runs the
// battle logic's new-game set-up, a plain reload only reloads, a loaded game
// runs the logic's loaded-game set-up. False when the reload is refused or fails.
bool QuorBattle_NewGameSheets();
bool QuorBattle_ReloadSheets();
void QuorBattle_LoadGameSheets();
// For the field: the encounter destroy list (its count and each row's first
// int appended), and the battle work's boot set-up at the field's start
// (only when running as the game, not on the benchmark map).
void QuorBattle_CopyEncounterDestroyList(uint8& OutCount, TArray<int32>& OutList);
void QuorBattle_FieldStart(bool bRunningAsGame, bool bBenchmarkMap);

// The indicator timeline names by kind.
const TCHAR* QuorBattle_UnitIndicatorName(int32 Kind);
const TCHAR* QuorBattle_UnionIndicatorName(int32 Kind);
// A 0xAARRGGBB colour as four 0..1 values.
FLinearColor QuorBattle_IndicatorColour(int32 Colour);
