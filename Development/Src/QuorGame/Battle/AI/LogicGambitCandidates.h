// Candidate sets of a gambit, the filters that remove forbidden candidates,
// and the action a fired gambit row carries out. A set holds bits 0-30: in
// union mode bit i is union i, in unit mode bit i is entry i of the caster
// union's target unit array.
#pragma once

#include "Platform/Core/CoreTypes.h"

inline constexpr int32 GAMBIT_SET_BITS = 31;

int32 LogicGambit_MakeBit_Union(int32 CasterUnion, int32 GivenUnion, int32 Kind, int32 bInvert);
int32 LogicGambit_MakeBit_Unit(int32 CasterUnion, int32 CasterUnit, int32 Kind, int32 bInvert);

int32 LogicGambit_FilterMaxTargetCount_Union(int32 Set, int32 Max);
int32 LogicGambit_FilterMaxTargetCount_Unit(int32 Set, int32 Max, int32 CasterUnion);
int32 LogicGambit_FilterCantTargetStatus_Union(int32 Set);
int32 LogicGambit_FilterCantTargetStatus_Unit(int32 Set, int32 CasterUnion);
int32 LogicGambit_FilterCantTargetDistance_Union(int32 Set, int32 CasterUnion);
int32 LogicGambit_FilterReinforced_Union(int32 Set, int32 CasterUnion);
// Limit 0 keeps only the caster unit, 1 only leader units.
int32 LogicGambit_FilterActionLimited(int32 Set, int32 CasterUnion, int32 CasterUnit, int32 Limit);
// Removes unions on a move; 0 when an enabled union already moves toward Union.
int32 LogicGambit_FilterMoveCommand_Union(int32 Union, int32 Set);

// Target kind 0 battle, 1/6 a unit, 13/16 a union; action kind 672-677 flag
// on/off, array set/add, status set/release. Returns -1.
int32 LogicGambit_Exec(int32 OwnUnion, int32 OwnUnit, int32 OtherUnion, int32 OtherUnit, int32 TargetKind,
                       int32 ActionKind, int32 Index, int32 Value);

// 1 when the union's current command is a move command.
int32 LogicGambit_IsMoveCommand_Union(int32 Union);
