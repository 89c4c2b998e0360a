// Critical triggers: the timed button inputs of an action. The offence
// trigger belongs to an attacking player unit and lets the player side's next
// action follow at once; the defence trigger belongs to an attacked player
// unit and turns its avoid or guard into a counter-attack. The action's
// timeline opens the input (Script_CT1Start / Script_CT2Start) and reports
// the outcome (Script_CT1End / Script_CT2End).
#pragma once

#include "Platform/Core/CoreTypes.h"

// Common timelines played when an input opens.
inline constexpr int32 CT_OFFENCE_VORL = 46;
inline constexpr int32 CT_DEFENCE_VORL = 47;
inline constexpr int32 CT_ACHIEVEMENT = 8;
// Counter actions of a defence success and the entry flags of the combo
// follow-up.
inline constexpr int32 CT_COUNTER_SHIELD_BASH = 33;
inline constexpr int32 CT_COUNTER_WEAPON_BASH = 34;
inline constexpr int32 CT_COUNTER = 35;
inline constexpr int32 CT_FOLLOW_UP_LIST_CTRL = 0x2004;

int32 Script_CT1Start(int32 Sequence, int32 A, int32 B, int32 C);
int32 Script_CT2Start(int32 Sequence, int32 A, int32 B, int32 C);
int32 Script_CT1End(int32 Sequence, int32 Unused, int32 Outcome);
int32 Script_CT2End(int32 Sequence, int32 Unused, int32 Outcome);
// Counts a player unit's (below 40) success or failure in the system work.
int32 CTResult_AddSuccessFailedCount(int32 Unit, int32 bOffence, int32 bSuccess);
// 1 when an entry of the caster's side follows an entry of the other side.
int32 BattleSequence_CheckCTSuccess(int32 Sequence, int32 Count);
// Pulls the caster side's next entry ahead of the other side's. 1.
int32 BattleSequence_DoCTSuccess(int32 Sequence, int32 Count);
