// Logic helpers shared by the party modules.
#include "Development/Src/QuorGame/Battle/Party/PartyLogicUtil.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/SkillData.h"
#include "Platform/Core/WrapMath.h"

namespace
{
using FCreateRow = FQuorPlanDataoutlet_customise_createSt;
using FCustomiseListRow = FQuorPlanDatat_customise_listSt;
using FImproveRow = FQuorPlanDataoutlet_customise_improvingSt;
using FEncountRow = FQuorPlanDatat_encount_infoSt;

// Compared below with the km_aim_type of a character when an improvement target is chosen.
constexpr int32 AimBalanced = 1;
constexpr int32 AimPhysical = 2;
constexpr int32 AimMagic = 3;

// Field(row) of the key's equipment_data row, -1 for a key of another sheet.
template <class F> int32 _ForEquipmentKey(int32 Key, F Field)
{
    // The sheet test comes first because a row number means nothing without its sheet. A key of
    // another sheet gives -1, while an equipment_data key whose row is not found gives the 0 of
    // _Field, so callers can tell the two apart.
    return ItemKey_Sheet(Key) == PLANDTID_equipment_data ? Field(ItemKey_Row(Key)) : -1;
}
template <class F> int32 _Field(int32 Row, F Read)
{
    // A missing row reads as 0, the same result as a field that holds 0.
    const FEquipmentDataRow* R = Equipment_FindRow(Row);
    return R ? Read(*R) : 0;
}

// The three materials of a recipe or list entry.
struct FMaterials
{
    int32 Key[3];
    int32 Count[3];
    // Compares slot by slot, so the same materials listed in another order count as different.
    bool operator==(const FMaterials&) const = default;
};
template <class Row> FMaterials _Materials(const Row& R)
{
    // One template serves both the create recipes and the customise list, since both row types use
    // these field names.
    return {{R.km_mat_item_1, R.km_mat_item_2, R.km_mat_item_3},
            {R.km_mat_num_1, R.km_mat_num_2, R.km_mat_num_3}};
}

// The improvement rank and directions of an item (rank 0, directions -1 and 0
// when the item is not equipment).
struct FImprovement
{
    int32 Rank;
    int32 Physical;
    int32 Magic;
};
FImprovement _Improvement(int32 Key)
{
    // The row lookup runs only for equipment keys, as the row number of another sheet could hit an
    // unrelated equipment row.
    const FEquipmentDataRow* R = ItemCheck_IsEquipment(Key) ? Equipment_FindRow(ItemKey_Row(Key)) : nullptr;
    // With directions -1 and 0 the result matches no aim in L_AimEquipment_SetAim_SearchExAim:
    // neither direction is 1, and they are not both 0. Rank 0 also keeps it from beating worn
    // equipment of rank 0 or more.
    if (!R)
        return {0, -1, 0};
    return {R->km_eq_rank, R->km_direction_butsu, R->km_direction_mgc};
}

// The skill-category records of a family that a character gained experience in.
template <class Read> int32 _AnyCategoryExp(int32 Unit, bool bMagic, int32 First, Read Exp2nd)
{
    // Experience is read by character, so the battle unit is first turned into its km_id_pc. A
    // unit without a battle row counts as having gained nothing.
    const FUnitBattleRow* U = BattleRecord_UnitBattle(Unit);
    if (!U)
        return 0;
    const int32 Count = PartyData_RowCount(PLANDTID_battle_act_skill_category);
    for (int32 Category = 0; Category < Count; ++Category)
    {
        const FSkillCategoryRow* R = SkillData_Category(Category);
        // The family flag is tested before the experience is read, because Category - First is a
        // cast number only for rows of that family. If First were 10, category 12 would be read as
        // cast 2.
        if ((bMagic ? R->km_is_magic_category : R->km_is_item_category) == 1 &&
            Exp2nd(U->km_id_pc, Category - First) > 0)
            return 1;
    }
    return 0;
}
} // namespace

// ---------------------------------------------------------------------------
// equipment_data fields.

int32 L_EquipmentData_GetReleaseMep_Raw(int32 Row)
{
    return _Field(Row, [](const FEquipmentDataRow& R) { return int32(R.km_release_progress); });
}
// In each use here the second argument equals the number of parameters of the function named.
BATTLE_FUNCTION(L_EquipmentData_GetReleaseMep_Raw, 1)

int32 L_EquipmentData_GetIgnoreForceReplace_Raw(int32 Row)
{
    return _Field(Row, [](const FEquipmentDataRow& R) { return int32(R.km_ignore_force_replace); });
}
BATTLE_FUNCTION(L_EquipmentData_GetIgnoreForceReplace_Raw, 1)

int32 L_EquipmentData_GetDirectionButsu_Raw(int32 Row)
{
    return _Field(Row, [](const FEquipmentDataRow& R) { return int32(R.km_direction_butsu); });
}
BATTLE_FUNCTION(L_EquipmentData_GetDirectionButsu_Raw, 1)

int32 L_EquipmentData_GetDirectionMgc_Raw(int32 Row)
{
    return _Field(Row, [](const FEquipmentDataRow& R) { return int32(R.km_direction_mgc); });
}
BATTLE_FUNCTION(L_EquipmentData_GetDirectionMgc_Raw, 1)

int32 L_EquipmentData_GetReleaseMep(int32 Key)
{
    return _ForEquipmentKey(Key, L_EquipmentData_GetReleaseMep_Raw);
}
BATTLE_FUNCTION(L_EquipmentData_GetReleaseMep, 1)

int32 L_EquipmentData_GetIgnoreForceReplace(int32 Key)
{
    return _ForEquipmentKey(Key, L_EquipmentData_GetIgnoreForceReplace_Raw);
}
BATTLE_FUNCTION(L_EquipmentData_GetIgnoreForceReplace, 1)

int32 L_EquipmentData_GetDirectionButsu(int32 Key)
{
    return _ForEquipmentKey(Key, L_EquipmentData_GetDirectionButsu_Raw);
}
BATTLE_FUNCTION(L_EquipmentData_GetDirectionButsu, 1)

int32 L_EquipmentData_GetDirectionMgc(int32 Key)
{
    return _ForEquipmentKey(Key, L_EquipmentData_GetDirectionMgc_Raw);
}
BATTLE_FUNCTION(L_EquipmentData_GetDirectionMgc, 1)

// ---------------------------------------------------------------------------
// Customise data.

int32 L_Customize_Create_GetSortId(int32 Row)
{
    if (Row < 0)
        return -1;
    const FCreateRow* R = BattleRecord_FindRow<const FCreateRow>(PLANDTID_outlet_customise_create, Row);
    return R ? R->km_sort_id : -1;
}
BATTLE_FUNCTION(L_Customize_Create_GetSortId, 1)

int32 L_Customize_Is_Create(int32 ListRow)
{
    const FCustomiseListRow* R =
        BattleRecord_FindRow<const FCustomiseListRow>(PLANDTID_t_customise_list, ListRow);
    // A base equipment of -1 marks an entry that makes a new piece instead of improving one. A
    // missing row gives 0, the same as an improvement entry.
    return R && R->km_base_eq_work == -1 ? 1 : 0;
}
BATTLE_FUNCTION(L_Customize_Is_Create, 1)

int32 L_Customize_Create_SearchIndex_FromEqGlobal(int32 Key, int32 ListRow)
{
    const FCustomiseListRow* L =
        BattleRecord_FindRow<const FCustomiseListRow>(PLANDTID_t_customise_list, ListRow);
    int32 Found = -1;
    // Without a list row the count is 0, so the search is skipped and ends in the assert below
    // with -1.
    const int32 Count = L ? PartyData_RowCount(PLANDTID_outlet_customise_create) : 0;
    for (int32 Row = 0; Row < Count; ++Row)
    {
        const FCreateRow& R = *BattleRecord_FindRow<const FCreateRow>(PLANDTID_outlet_customise_create, Row);
        // The item key alone does not identify a recipe: materials, level and price must also
        // agree with the list entry. Rows marked km_auto_only are passed over even when all of
        // that matches.
        if (R.km_create_item != Key || R.km_auto_only == 1 || !(_Materials(R) == _Materials(*L)) ||
            R.km_create_item_lv != L->km_new_eq_lv || R.km_cost != L->km_price)
            continue;
        // The first matching row is kept. The loop still runs to the end so that each further
        // match is reported, but none replaces the result.
        if (Found < 0)
            Found = Row;
        else
            Battle_Builtin(EBuiltin::_Prog_Warning, 3, 0, "Same EQ Registed to Customize Create Data...");
    }
    if (Found < 0)
        Battle_Assert(0, "Can't find Customize Create Data from eq_globalkey..");
    return Found;
}
BATTLE_FUNCTION(L_Customize_Create_SearchIndex_FromEqGlobal, 2)

// ---------------------------------------------------------------------------
// Aims.

int32 L_AimEquipment_GetAimWeaponFromCastNum(int32 Character, int32 Cast)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    // Translates the cast into the slot that the aim lookup needs; a negative slot means there is
    // no aim weapon to look up.
    const int32 Slot = AimEquipment_GetCastNumber(Character, Cast);
    if (!C || Slot < 0)
        return -1;
    return AimEquipment_GetAimWeapon_Raw(Character, Slot, C->km_aim_type, Cast);
}
BATTLE_FUNCTION(L_AimEquipment_GetAimWeaponFromCastNum, 2)

int32 L_AimEquipment_GetAimWeaponGlobalKeyFromCastNum(int32 Character, int32 Cast)
{
    const int32 Row = L_AimEquipment_GetAimWeaponFromCastNum(Character, Cast);
    // The negative test must precede the mask: -1 & 0xFFFF would give 65535 and so a key that
    // looks valid.
    return Row < 0 ? -1 : EQUIPMENT_KEY_PIECE | (Row & 0xFFFF);
}
BATTLE_FUNCTION(L_AimEquipment_GetAimWeaponGlobalKeyFromCastNum, 2)

int32 L_AimEquipment_SetAim_SearchExAim(int32 Character, int32 Slot)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    // Only slots 0 and 1 are looked up; another slot or a missing character ends with -1.
    const FWornWeaponRow* W = C && (Slot == 0 || Slot == 1) ? PartyData_WornWeapon(*C, Slot) : nullptr;
    if (!W)
        return -1;
    const int32 Worn = W->km_eq_globalkey;
    // Rank that a target must exceed; it is 0 when the worn key is not equipment.
    const int32 WornRank = _Improvement(Worn).Rank;
    const int32 Aim = C->km_aim_type;
    int32 Taken = -1;
    int32 Best = 0;
    bool bMatched = false;
    const int32 Count = PartyData_RowCount(PLANDTID_outlet_customise_improving);
    for (int32 Row = 0; Row < Count; ++Row)
    {
        const FImproveRow& R =
            *BattleRecord_FindRow<const FImproveRow>(PLANDTID_outlet_customise_improving, Row);
        // Only recipes that start from the worn piece count, and those for which the no-buy check
        // returns nonzero are dropped.
        if (R.km_base_eq != Worn ||
            AimEquipment_SetAim_SelectCustomiseWay_Impro_CheckNoBuy(EQUIPMENT_KEY_IMPROVE_RECIPE | Row))
            continue;
        const FImprovement T = _Improvement(R.km_create_item);
        // Drops targets that lean the wrong way. For a physical aim, a magic direction of 1
        // excludes the target even if its physical direction is 1 too; a balanced aim accepts
        // neither.
        if ((Aim == AimPhysical && T.Magic == 1) || (Aim == AimMagic && T.Physical == 1) ||
            (Aim == AimBalanced && (T.Physical == 1 || T.Magic == 1)))
            continue;
        if (T.Rank <= WornRank)
            continue;
        // Targets that pass the filter without matching, such as one with both directions 0 under
        // a physical aim, stay as fallbacks.
        const bool bMatching = (T.Physical == 1 && Aim == AimPhysical) || (T.Magic == 1 && Aim == AimMagic) ||
                               (T.Physical == 0 && T.Magic == 0 && Aim == AimBalanced);
        // A matching target beats any fallback whatever the ranks; within the same group only a
        // higher rank wins, so ties keep the earlier row. Example with a physical aim and worn
        // rank 2: a neutral rank 5 is taken first, a physical rank 3 replaces it, a neutral rank 6
        // is then ignored, and a physical rank 4 wins.
        const bool bTake = bMatched ? bMatching && T.Rank > Best : bMatching || Taken < 0 || T.Rank > Best;
        if (!bTake)
            continue;
        Taken = R.km_create_item;
        // Best can fall here, from 5 to 3 in that example, so that later matches are measured
        // against the match and not against the old fallback.
        Best = T.Rank;
        bMatched = bMatched || bMatching;
    }
    return Taken;
}
BATTLE_FUNCTION(L_AimEquipment_SetAim_SearchExAim, 2)

int32 L_AimEquipment_SetAim_GetExAim(int32 Character, int32 Slot)
{
    return L_AimEquipment_SetAim_SearchExAim(Character, Slot);
}
BATTLE_FUNCTION(L_AimEquipment_SetAim_GetExAim, 2)

// ---------------------------------------------------------------------------
// Unit growth.

int32 L_BattleMain_GetEncountSymbolCount()
{
    const FEncountRow* R = BattleRecord_FindRow<const FEncountRow>(PLANDTID_t_encount_info, 0);
    return R ? R->km_encount_count : 0;
}
BATTLE_FUNCTION(L_BattleMain_GetEncountSymbolCount, 0)

int32 L_UnitGrowthParam_CalcEncountSymbolCountBonus(int32 Value)
{
    const FEncountRow* R = BattleRecord_FindRow<const FEncountRow>(PLANDTID_t_encount_info, 0);
    int32 Symbols = L_BattleMain_GetEncountSymbolCount();
    // A count of 0 is expected only in a battle with a special battle id. It is then treated as
    // one symbol, which leaves the value unchanged.
    if (Symbols == 0)
    {
        Battle_Assert(R && R->km_special_battle_id >= 0,
                      "L_BattleMain_GetEncountSymbolCount < 0 and not event battle.");
        Symbols = 1;
    }
    // The factor is 1.0 for one symbol and grows by 1.1 for each further one: 100 becomes 100, 210
    // and 320 for one, two and three symbols. Dividing last keeps the tenths until the end; the
    // remainder is cut off, so 5 with two symbols gives 105 / 10 = 10.
    return appWrapMul(Value, Symbols * 11 - 1) / 10;
}
BATTLE_FUNCTION(L_UnitGrowthParam_CalcEncountSymbolCountBonus, 1)

int32 L_UnitGrowthParam_RottoCore(int32 Tries, int32 Range)
{
    // Stops at the first draw of 0, so the number of random draws used varies from call to call.
    // With Tries of 0 or less nothing is drawn and the result is 0.
    for (int32 T = 0; T < Tries; ++T)
        if (Battle_Random(Range) == 0)
            return 1;
    return 0;
}
BATTLE_FUNCTION(L_UnitGrowthParam_RottoCore, 2)

// ---------------------------------------------------------------------------
// Skill experience of the battle.

int32 L_SkillGrowth_IsGetExp_EqCategory(int32 Unit)
{
    const FUnitBattleRow* U = BattleRecord_UnitBattle(Unit);
    if (!U)
        return 0;
    const int32 Row = SkillGetSlabel_t_unit_skill_eq_category(U->km_id_pc);
    // Equipment casts run from 0 to a fixed count, so unlike the magic and item forms this needs
    // no walk through the category table.
    for (int32 Cast = 0; Cast < SKILL_EQ_CATEGORY_COUNT; ++Cast)
        if (SkillGrowth_EqCategory_GetUnitExp2nd_EqCate(Row, Cast) > 0)
            return 1;
    return 0;
}
BATTLE_FUNCTION(L_SkillGrowth_IsGetExp_EqCategory, 1)

int32 L_SkillGrowth_IsGetExp_MgcCategory(int32 Unit)
{
    // The lambda receives the character id and a cast already counted from SKILL_MGC_FIRST, and
    // finds the character's own skill row from that id.
    return _AnyCategoryExp(Unit, true, SKILL_MGC_FIRST,
                           [](int32 Character, int32 Cast)
                           {
                               return SkillGrowth_MgcCategory_GetUnitExp2nd_Cast(
                                   SkillGetSlabel_t_unit_skill_mgc_category(Character), Cast);
                           });
}
BATTLE_FUNCTION(L_SkillGrowth_IsGetExp_MgcCategory, 1)

int32 L_SkillGrowth_IsGetExp_ItemCategory(int32 Unit)
{
    // Passing false selects the rows by km_is_item_category; the first-category constant must
    // belong to the same family, or the cast numbers would be shifted.
    return _AnyCategoryExp(Unit, false, SKILL_ITEM_FIRST,
                           [](int32 Character, int32 Cast)
                           {
                               return SkillGrowth_ItemCategory_GetUnitExp2nd_Cast(
                                   SkillGetSlabel_t_unit_skill_item_category(Character), Cast);
                           });
}
BATTLE_FUNCTION(L_SkillGrowth_IsGetExp_ItemCategory, 1)
