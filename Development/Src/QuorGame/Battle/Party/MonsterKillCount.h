// Monster kill counts of the whole play (t_monster_kill_count, saved with the
// game): row 0 counts every monster, row 1 the rare ones, and the row
// labelled with a monster's count type the monsters of that type. A count
// holds at 65535. The counts are lifetime data: they are cleared only when a
// new game's battle work is set up, never at battle start.
#pragma once

#include "Platform/Core/CoreTypes.h"

inline constexpr int32 MONS_KILL_COUNT_MAX = 65535;

// Counts a dead battle unit (its id_mons row of unit_battle_monster); a unit
// without a monster row is ignored. -1.
int32 MonsKillCount(int32 Unit);
int32 Script_MonsKillCount(int32 Unit);
// The same for a unit_battle_monster row.
int32 MonsKillCount_Raw(int32 Monster);
// Counts one kill: rows 0 and (Rare 1) 1, achievement 3, then the row of the
// count type and its achievement; type -1 counts no type. -1.
int32 MonsKillCount_AddCount(int32 CountType, int32 Rare);
int32 MonsKillCount_AddCount_All();
int32 MonsKillCount_AddCount_Rare(int32 Rare);
int32 MonsKillCount_AddCount_Indiv(int32 CountType);
int32 MonsKillCount_AddCount_Achievement(int32 CountType);
// The first row labelled CountType, or -1 (reported).
int32 MonsKillCount_GetSlabel_t_monster_kill_count(int32 CountType);
// The count of a row (0 outside the sheet); a row whose label is not its
// index is reported and still answers.
int32 MonsKillCount_Get(int32 Row);
// 1 when the row's count is at least Need.
int32 MonsKillCount_CheckMeetNeedKillCount(int32 Row, int32 Need);
// Every count := 0 (a new game's battle work). -1.
int32 MonsKillCount_InitWork();
int32 Script_MonsKillCount_InitWork();
