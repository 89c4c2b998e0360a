// The party's data: characters (t_unit_param rows), the eight party unions
// (t_union_param rows), the one row of t_system_work and of t_party_common,
// and the design rows they refer to. Everything lives in sheet rows, so the
// party is saved and loaded with the other work sheets.
//
// A character index is a t_unit_param row; its btl_pc_id names its
// unit_battle_pc row, whose chara_id is its base unit_characters row. A party
// union has five slots, slot 0 the leader; an empty slot holds -1.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Platform/Core/Math.h"

#include <limits>

using FSystemWorkRow = FQuorPlanDatat_system_workSt;
using FPartyCommonRow = FQuorPlanDatat_party_commonSt;
using FPartyMaxRow = FQuorPlanDatadefine_battle_party_maxSt;
using FKillCountRow = FQuorPlanDatat_monster_kill_countSt;
using FPartyPcRow = FQuorPlanDataunit_battle_pcSt;
using FPartyCharaRow = FQuorPlanDataunit_charactersSt;
using FEmblemRow = FQuorPlanDataunit_emblemSt;
using FWornWeaponRow = FQuorPlanDatat_unit_equipment_weaponSt;

inline constexpr int32 PARTY_MONEY_MAX = 99999999;

// A money amount worked out in 64 bits (a sum or a product of prices and
// counts), held at PARTY_MONEY_MAX and above the int32 floor, so that it never
// wraps: nobody holds more money than the cap.
inline constexpr int32 PartyData_HoldMoney(int64 Money)
{
    return int32(Clamp<int64>(Money, std::numeric_limits<int32>::min(), PARTY_MONEY_MAX));
}

inline constexpr int32 HERO_POINT_COUNT = 13;
// menu_sort_id of troopers starts here; leaders count up from 0.
inline constexpr int32 PARTY_TROOPER_SORT_BASE = 4096;
// Sheet id of equipment keys (the high 16 bits of a global key).
inline constexpr int32 PARTY_EQUIPMENT_KEY_SHEET = PLANDTID_equipment_data;

// The row of a sheet, or nullptr when the set has no such row.
FSystemWorkRow* PartyData_SystemWork();
FPartyCommonRow* PartyData_Common();
FUnitParamRow* PartyData_Character(int32 Character);
FUnionParamRow* PartyData_Union(int32 PartyUnion);
// Rows of a sheet (0 without it); PartyData_UnionCount for t_union_param (8
// in a full set).
int32 PartyData_RowCount(int32 Sheet);
int32 PartyData_UnionCount();
// The character's unit_battle_pc row, its base unit_characters row (through
// the pc row's chara_id) and its emblem row; nullptr when any link is missing.
const FPartyPcRow* PartyData_PcRow(int32 Character);
const FPartyCharaRow* PartyData_BaseCharaRow(int32 Character);
const FEmblemRow* PartyData_EmblemRow(int32 Character);
// Emblem hero point K (0-12) of the character; 0 without an emblem.
int32 PartyData_HeroPoint(int32 Character, int32 K);

// The five slots of a party union, by slot.
s_short* PartyData_Slot(FUnionParamRow& U, int32 Slot);
// The worn-weapon record (t_unit_equipment_weapon row) of a character's main
// (Side 0) or sub (Side 1) slot, nullptr when the slot names no record.
FWornWeaponRow* PartyData_WornWeapon(const FUnitParamRow& C, int32 Side);

// Stable exchange sort by key, ascending (equal keys keep their order): for i
// from 0, for k from the last down to i + 1, entries k - 1 and k change
// places when k - 1's key is greater. The entry order and the sort-id
// renumbering of the party unions use it.
struct FPartySortEntry
{
    uint32 Key;
    int32 Index;
};
void PartyData_StableSort(FPartySortEntry* Entries, int32 Count);
