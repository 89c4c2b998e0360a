// The party set up from the party sets of entry_party_set: replacing the
// party by a set, adding a set, pushing the party away for an event party and
// popping it back, removing characters and guest unions.
//
// A set label L is a multiple of 5; union k of the set is rows L + 5k to
// L + 5k + 4, one per slot; the set's row count is in row L.
#pragma once

#include "Platform/Core/CoreTypes.h"

// 1 when a union was formed in party union PartyUnion.
int32 PartySet_Add_Raw(int32 PartyUnion, int32 Label, int32 bNoPreset, int32 bForce);
int32 PartySet_Reset_Raw(int32 Label, int32 bClearPush, int32 bNoPreset);
int32 Script_PartySet_Reset(int32 Label);
int32 Script_PartySet_Reset_EV0010(int32 Label);
// 1 when the set does not fit (nothing changes), else 0.
int32 PartySet_Add_Body(int32 Label, int32 bForce);
int32 Script_PartySet_Add(int32 Label);
int32 PartySet_ForceAdd_At_BattleStart(int32 Label);
// Debug: adds party set 100 (as Script_PartySet_Add).
int32 DbgParty_Set_AllSet();
int32 Script_PartySet_Push(int32 Label);
int32 Script_PartySet_Pop();
// 1 when the character led a union (which is dissolved), else 0.
int32 Script_PartySet_Remove_Unit(int32 Pc);
int32 Script_PartySet_Remove_GuestUnion();
int32 Script_PartySet_IsContainPartyMember(int32 Pc);
int32 Script_PartySet_IsLoadFinish();
int32 PartySet_ReAssign_SortId();
int32 PartySet_Assigne_SortID_at_PartyAdd(int32 PartyUnion, int32 bGuest);
int32 PartySet_DisableAllUnit(int32 bClearPush);
int32 PartySet_DisableAllUnion();
int32 PartySet_Push_Raw();
