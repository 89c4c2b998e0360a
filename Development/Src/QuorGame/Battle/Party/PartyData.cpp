/*
 * Finds the party's rows in the sheet set and follows the ids held in them. A character index
 * leads to its t_unit_param row and on through km_btl_pc_id, km_chara_id and km_emblem to the
 * design rows, and a missing link makes the rest of that chain nullptr. The pointers lead to the
 * sheet rows themselves, so a write through one changes the party's data.
 */
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"

#include <iterator>
#include <utility>

FSystemWorkRow* PartyData_SystemWork()
{
    return BattleRecord_FindRow<FSystemWorkRow>(PLANDTID_t_system_work, 0);
}

FPartyCommonRow* PartyData_Common()
{
    return BattleRecord_FindRow<FPartyCommonRow>(PLANDTID_t_party_common, 0);
}

FUnitParamRow* PartyData_Character(int32 Character)
{
    return BattleRecord_FindRow<FUnitParamRow>(PLANDTID_t_unit_param, Character);
}

FUnionParamRow* PartyData_Union(int32 PartyUnion)
{
    return BattleRecord_FindRow<FUnionParamRow>(PLANDTID_t_union_param, PartyUnion);
}

int32 PartyData_RowCount(int32 Sheet)
{
    UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    // A missing set or an invalid sheet counts as empty, so a loop over the rows simply does
    // nothing.
    return Set && Set->IsValidSheet(Sheet) ? Set->Sheets[SIZE_T(Sheet)].RowCount : 0;
}

int32 PartyData_UnionCount()
{
    return PartyData_RowCount(PLANDTID_t_union_param);
}

const FPartyPcRow* PartyData_PcRow(int32 Character)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    return C ? BattleRecord_FindRow<FPartyPcRow>(PLANDTID_unit_battle_pc, C->km_btl_pc_id) : nullptr;
}

const FPartyCharaRow* PartyData_BaseCharaRow(int32 Character)
{
    const FPartyPcRow* Pc = PartyData_PcRow(Character);
    return Pc ? BattleRecord_FindRow<FPartyCharaRow>(PLANDTID_unit_characters, Pc->km_chara_id) : nullptr;
}

const FEmblemRow* PartyData_EmblemRow(int32 Character)
{
    const FPartyCharaRow* Chara = PartyData_BaseCharaRow(Character);
    return Chara ? BattleRecord_FindRow<FEmblemRow>(PLANDTID_unit_emblem, Chara->km_emblem) : nullptr;
}

namespace
{
// Entry K has to point at the member numbered K. The assert below checks only the length, not the
// order.
constexpr u_char FEmblemRow::*GEmblemHeroPoints[] = {
    &FEmblemRow::km_hero_point00, &FEmblemRow::km_hero_point01, &FEmblemRow::km_hero_point02,
    &FEmblemRow::km_hero_point03, &FEmblemRow::km_hero_point04, &FEmblemRow::km_hero_point05,
    &FEmblemRow::km_hero_point06, &FEmblemRow::km_hero_point07, &FEmblemRow::km_hero_point08,
    &FEmblemRow::km_hero_point09, &FEmblemRow::km_hero_point10, &FEmblemRow::km_hero_point11,
    &FEmblemRow::km_hero_point12};
static_assert(std::size(GEmblemHeroPoints) == HERO_POINT_COUNT);
} // namespace

int32 PartyData_HeroPoint(int32 Character, int32 K)
{
    const FEmblemRow* E = PartyData_EmblemRow(Character);
    return E && K >= 0 && K < HERO_POINT_COUNT ? E->*GEmblemHeroPoints[K] : 0;
}

s_short* PartyData_Slot(FUnionParamRow& U, int32 Slot)
{
    s_short* Slots[] = {&U.km_charcter_id0, &U.km_charcter_id1, &U.km_charcter_id2, &U.km_charcter_id3,
                        &U.km_charcter_id4};
    return Slot >= 0 && Slot < UNION_SLOT_COUNT ? Slots[Slot] : nullptr;
}

FWornWeaponRow* PartyData_WornWeapon(const FUnitParamRow& C, int32 Side)
{
    // Any Side other than 0 reads the sub slot.
    const int32 Record = Side == 0 ? C.km_eq_id_main : C.km_eq_id_sub;
    return BattleRecord_FindRow<FWornWeaponRow>(PLANDTID_t_unit_equipment_weapon, Record);
}

void PartyData_StableSort(FPartySortEntry* Entries, int32 Count)
{
    // Keys 3, 1, 2 become 1, 3, 2 after the first pass and 1, 2, 3 after the second. A Count of 0
    // or 1 enters neither loop.
    for (int32 I = 0; I < Count - 1; ++I)
        for (int32 K = Count - 1; K > I; --K)
            if (Entries[K - 1].Key > Entries[K].Key)
                std::swap(Entries[K - 1], Entries[K]);
}
