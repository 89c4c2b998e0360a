// The customise shop: recipes, the shop list and the improvement targets,
// and the execution of a creation, an improvement or a break.
#include "Development/Src/QuorGame/Battle/Party/Customise.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/AimEquipment.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Party/PartyLogicUtil.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitEquip.h"
#include "Development/Src/QuorGame/Battle/Party/RewardItems.h"
#include "Development/Src/QuorGame/Battle/Party/SkillGrowth.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Battle/Unit/EquipmentValue.h"

namespace
{
using FCreateRow = FQuorPlanDataoutlet_customise_createSt;
using FImproveRow = FQuorPlanDataoutlet_customise_improvingSt;
using FListRow = FQuorPlanDatat_customise_listSt;
using FTargetRow = FQuorPlanDatat_customise_impro_targetSt;
using FStoreWeaponRow = FQuorPlanDatat_party_equipment_weaponSt;

// Kind codes that Customise_GetParam switches on: the first asks for the sort id, the second for
// the price. Another kind gives -1. CustomiseImpro_GetParam knows only the first, since an
// improvement target has no price of its own.
constexpr int32 SortIdKind = 10000;
constexpr int32 PriceKind = 30000;
// Answer of CustomiseImpro_GetBaseEqLv for a key that leads to neither a worn record nor a store
// row.
constexpr int32 NoLevel = -9;
// Row of t_unit_param whose two worn weapons are offered as improvement targets and rewritten by
// the improvement. Weapons worn by other characters are refused in CustomiseImpro_Exe.
constexpr int32 HeroUnit = 0;
// The piece whose creation counts toward achievement 11.
constexpr int32 AchievementPiece = EQUIPMENT_KEY_PIECE | 1361;
constexpr int32 AchievementCreate = 11;
constexpr int32 AchievementBreak = 15;
// Handed to Reward_AddItem with every material that a break yields.
constexpr int32 BreakRewardLevel = 99;
constexpr int32 BreakRewardSource = 2;
// Reported for every refused payment, so it also appears when _Pay stops because a material is
// short.
constexpr const char* MoneyShort = "money is minus, if you do this customise";

// The four materials (key, count and, for recipes, the key flag) of a row.
#define VDK_CUSTOMISE_MATERIALS(T, Field)                                                                    \
    {                                                                                                        \
        &T::km_##Field##_1, &T::km_##Field##_2, &T::km_##Field##_3, &T::km_##Field##_4                       \
    }
// Maps a material index 0 to 3 to the numbered columns of a row type, so that getters and loops
// are written once for all sheets. The primary template is only declared: using it with a row type
// that has no specialisation fails to compile.
template <class T> struct TMaterials;
template <> struct TMaterials<FCreateRow>
{
    static constexpr s_int FCreateRow::*Item[CUSTOMISE_MATERIALS] =
        VDK_CUSTOMISE_MATERIALS(FCreateRow, mat_item);
    static constexpr u_char FCreateRow::*Num[CUSTOMISE_MATERIALS] =
        VDK_CUSTOMISE_MATERIALS(FCreateRow, mat_num);
    static constexpr u_char FCreateRow::*Flag[CUSTOMISE_MATERIALS] =
        VDK_CUSTOMISE_MATERIALS(FCreateRow, key_flag);
};
template <> struct TMaterials<FImproveRow>
{
    static constexpr s_int FImproveRow::*Item[CUSTOMISE_MATERIALS] =
        VDK_CUSTOMISE_MATERIALS(FImproveRow, mat_item);
    static constexpr u_char FImproveRow::*Num[CUSTOMISE_MATERIALS] =
        VDK_CUSTOMISE_MATERIALS(FImproveRow, mat_num);
    static constexpr u_char FImproveRow::*Flag[CUSTOMISE_MATERIALS] =
        VDK_CUSTOMISE_MATERIALS(FImproveRow, key_flag);
};
// List rows carry no key flags, as those matter only while the list is built. _FlagOf and
// _KeysObtained therefore do not compile for FListRow.
template <> struct TMaterials<FListRow>
{
    static constexpr s_int FListRow::*Item[CUSTOMISE_MATERIALS] = VDK_CUSTOMISE_MATERIALS(FListRow, mat_item);
    static constexpr u_char FListRow::*Num[CUSTOMISE_MATERIALS] = VDK_CUSTOMISE_MATERIALS(FListRow, mat_num);
};
#undef VDK_CUSTOMISE_MATERIALS

const FCreateRow* _Create(int32 Row)
{
    return BattleRecord_FindRow<const FCreateRow>(PLANDTID_outlet_customise_create, Row);
}
const FImproveRow* _Improve(int32 Row)
{
    return BattleRecord_FindRow<const FImproveRow>(PLANDTID_outlet_customise_improving, Row);
}
FListRow* _List(int32 Row)
{
    return BattleRecord_FindRow<FListRow>(PLANDTID_t_customise_list, Row);
}
FTargetRow* _Target(int32 Row)
{
    return BattleRecord_FindRow<FTargetRow>(PLANDTID_t_customise_impro_target, Row);
}

// Checks a material number counted from 1, as the public getters take it. 1 to 4 pass; 0 or 5 is
// reported and gives true, and the caller then answers with its default.
bool _BadNumber(int32 I)
{
    if (I >= 1 && I <= CUSTOMISE_MATERIALS)
        return false;
    Battle_Assert(0, "Invalid Num! (%d)", I);
    return true;
}
template <class T> int32 _MaterialOf(const T* R, int32 I)
{
    // The number is tested before the row, so a bad one is reported even when the row is missing,
    // and the array is indexed with 0 to 3 only. The || binds tighter than ?:, so either failure
    // gives -1, the mark for no material.
    return _BadNumber(I) || !R ? -1 : R->*TMaterials<T>::Item[I - 1];
}
template <class T> int32 _NumOf(const T* R, int32 I)
{
    return _BadNumber(I) || !R ? 0 : R->*TMaterials<T>::Num[I - 1];
}
template <class T> int32 _FlagOf(const T* R, int32 I)
{
    return _BadNumber(I) || !R ? 0 : R->*TMaterials<T>::Flag[I - 1];
}

// 1 when the party holds key item Row (none needed for -1).
int32 _HasDaiji(int32 Row)
{
    // -1 has to be tested before the mask: its low 16 bits are 65535, which would be looked up as
    // an ordinary row. The masked row is joined to the key item sheet to form the item key.
    return Row == -1 || ItemCheck_IsPossesion_PartyItem(EQUIPMENT_KEY_KEY_ITEM | (Row & 0xFFFF)) ? 1 : 0;
}
// 0 when a material whose key flag is set was never obtained.
template <class T> int32 _KeysObtained(const T* R)
{
    // A null row ends the loop at once and gives 0 below. Empty slots and materials whose flag is
    // not 1 do not block a recipe.
    for (int32 I = 0; R && I < CUSTOMISE_MATERIALS; ++I)
    {
        const int32 M = R->*TMaterials<T>::Item[I];
        // This asks whether the item was ever obtained, not whether it is held now, so a recipe
        // stays listed after its material is used up. The held amount is compared later, in
        // CustomiseCommon_CheckCanPay.
        if (M != -1 && R->*TMaterials<T>::Flag[I] == 1 && ItemCommon_GetAlreadyGetFlag(M) != 1)
            return 0;
    }
    return R ? 1 : 0;
}

// The held stack of a material, 0 when the party has none.
int32 _Held(int32 Key)
{
    // Looks at the one row that ItemCheck_FindSameItem names. CustomiseCommon_UseMaterial finds
    // its row the same way, so the check and the removal refer to the same stack.
    const FQuorPlanDatat_party_itemSt* P = BattleRecord_FindRow<const FQuorPlanDatat_party_itemSt>(
        PLANDTID_t_party_item, ItemCheck_FindSameItem(Key));
    return P ? P->km_num : 0;
}

// Copies a recipe into a list row, after which payment and execution read the list row alone. Work
// is the key of the piece being improved, or -1 for a creation; later code tells the two kinds of
// entry apart by it.
template <class T> void _PushEntry(FListRow& L, const T& R, int32 NewEq, int32 Work, int32 Level, int32 Price)
{
    L.km_new_eq = NewEq;
    L.km_base_eq_work = Work;
    L.km_new_eq_lv = s_char(Level);
    L.km_price = Price;
    // Unused slots are copied too. Their -1 keeps the readers of the list from treating them as
    // materials.
    for (int32 I = 0; I < CUSTOMISE_MATERIALS; ++I)
    {
        L.*TMaterials<FListRow>::Item[I] = R.*TMaterials<T>::Item[I];
        L.*TMaterials<FListRow>::Num[I] = R.*TMaterials<T>::Num[I];
    }
}
} // namespace

// ---------------------------------------------------------------------------
// Recipe getters.

int32 CustomiseCreate_GetNeedMaterial(int32 Row, int32 I)
{
    return _MaterialOf(_Create(Row), I);
}
// The number equals the parameter count of the function, here 2; keep the two in step when a
// signature changes.
BATTLE_FUNCTION(CustomiseCreate_GetNeedMaterial, 2)

int32 CustomiseCreate_GetNeedNum(int32 Row, int32 I)
{
    return _NumOf(_Create(Row), I);
}
BATTLE_FUNCTION(CustomiseCreate_GetNeedNum, 2)

int32 CustomiseCreate_GetKeyFlag(int32 Row, int32 I)
{
    return _FlagOf(_Create(Row), I);
}
BATTLE_FUNCTION(CustomiseCreate_GetKeyFlag, 2)

#define VDK_CUSTOMISE_RECIPE_FIELDS(X)                                                                       \
    X(CustomiseCreate_GetAutoOnlyFlag, _Create, km_auto_only, 0)                                             \
    X(CustomiseCreate_GetNeedDaiji, _Create, km_need_daiji, -1)                                              \
    X(CustomiseCreate_GetCreateItem, _Create, km_create_item, -1)                                            \
    X(CustomiseCreate_GetCreateItemLv, _Create, km_create_item_lv, 0)                                        \
    X(CustomiseCreate_GetCost, _Create, km_cost, 0)                                                          \
    X(CustomiseImpro_GetNeedDaiji, _Improve, km_need_daiji, -1)                                              \
    X(CustomiseImpro_GetCreateItem, _Improve, km_create_item, -1)                                            \
    X(CustomiseImpro_GetBaseEq, _Improve, km_base_eq, -1)                                                    \
    X(CustomiseImpro_GetCost, _Improve, km_cost, 0)                                                          \
    X(CustomiseCommon_GetNeedMoney_from_CustomList, _List, km_price, 0)                                      \
    X(Customise_GetPrice, _List, km_price, 0)                                                                \
    X(CustomiseCommon_GetNewEq_from_CustomList, _List, km_new_eq, -1)                                        \
    X(CustomiseCommon_GetNewEqLv_from_CustomList, _List, km_new_eq_lv, 0)                                    \
    X(CustomiseImpro_GetBaseEqWork, _List, km_base_eq_work, -1)                                              \
    X(CustomiseImpro_ListUp_GetBaseEqWork, _Target, km_eq_work, -1)                                          \
    X(CustomiseImpro_GetDefaultSortId, _Target, km_default_sort_id, -1)
#define VDK_CUSTOMISE_RECIPE_FIELD_DEFINE(Name, Find, Field, Default)                                        \
    int32 Name(int32 Row)                                                                                    \
    {                                                                                                        \
        const auto* R = Find(Row);                                                                           \
        return R ? int32(R->Field) : (Default);                                                              \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 1)
VDK_CUSTOMISE_RECIPE_FIELDS(VDK_CUSTOMISE_RECIPE_FIELD_DEFINE)
#undef VDK_CUSTOMISE_RECIPE_FIELD_DEFINE

int32 CustomiseImpro_GetNeedMaterial(int32 Row, int32 I)
{
    return _MaterialOf(_Improve(Row), I);
}
BATTLE_FUNCTION(CustomiseImpro_GetNeedMaterial, 2)

int32 CustomiseImpro_GetNeedNum(int32 Row, int32 I)
{
    return _NumOf(_Improve(Row), I);
}
BATTLE_FUNCTION(CustomiseImpro_GetNeedNum, 2)

int32 CustomiseImpro_GetKeyFlag(int32 Row, int32 I)
{
    return _FlagOf(_Improve(Row), I);
}
BATTLE_FUNCTION(CustomiseImpro_GetKeyFlag, 2)

int32 CustomiseCommon_GetNeedMaterial_from_CustomiseWayGlobalkey(int32 Way, int32 I)
{
    // Way is a global key whose sheet part selects the creation or the improvement recipes and
    // whose row part selects the recipe. For a key of another sheet the answer is -1, and the
    // material number is not checked.
    switch (ItemKey_Sheet(Way))
    {
        case PLANDTID_outlet_customise_create:
            return CustomiseCreate_GetNeedMaterial(ItemKey_Row(Way), I);
        case PLANDTID_outlet_customise_improving:
            return CustomiseImpro_GetNeedMaterial(ItemKey_Row(Way), I);
        default:
            return -1;
    }
}
BATTLE_FUNCTION(CustomiseCommon_GetNeedMaterial_from_CustomiseWayGlobalkey, 2)

int32 CustomiseCommon_GetNeedNum_from_CustomiseWayGlobalkey(int32 Way, int32 I)
{
    // Same dispatch as for the material, but the default is 0, matching what the count getters
    // give for a missing recipe.
    switch (ItemKey_Sheet(Way))
    {
        case PLANDTID_outlet_customise_create:
            return CustomiseCreate_GetNeedNum(ItemKey_Row(Way), I);
        case PLANDTID_outlet_customise_improving:
            return CustomiseImpro_GetNeedNum(ItemKey_Row(Way), I);
        default:
            return 0;
    }
}

int32 CustomiseCommon_GetNeedMaterial_from_CustomList(int32 Row, int32 I)
{
    return _MaterialOf<FListRow>(_List(Row), I);
}
BATTLE_FUNCTION(CustomiseCommon_GetNeedMaterial_from_CustomList, 2)

int32 CustomiseCommon_GetNeedNum_from_CustomList(int32 Row, int32 I)
{
    return _NumOf<FListRow>(_List(Row), I);
}
BATTLE_FUNCTION(CustomiseCommon_GetNeedNum_from_CustomList, 2)

int32 CustomiseImpro_SetDefaultSortId(int32 Row, int32 Sort)
{
    // The value stays in the row when CustomiseImpro_InitImproTargetList clears the list. The
    // return value is -1 whether or not a row was written.
    if (FTargetRow* T = _Target(Row))
        T->km_default_sort_id = Sort;
    return -1;
}
BATTLE_FUNCTION(CustomiseImpro_SetDefaultSortId, 2)

// ---------------------------------------------------------------------------
// Work keys and slots.

namespace
{
// The worn weapon record that a work key points to. A key of another sheet gives null, which lets
// the getters below go on to try _Store.
const FWornWeaponRow* _Record(int32 Work)
{
    return ItemKey_Sheet(Work) == PLANDTID_t_unit_equipment_weapon
               ? BattleRecord_FindRow<const FWornWeaponRow>(PLANDTID_t_unit_equipment_weapon,
                                                            ItemKey_Row(Work))
               : nullptr;
}
// The counterpart for pieces lying in the party's store. The row is not const because
// CustomiseImpro_Exe_GetNewEq writes the experience back through it.
FStoreWeaponRow* _Store(int32 Work)
{
    return ItemKey_Sheet(Work) == PLANDTID_t_party_equipment_weapon
               ? BattleRecord_FindRow<FStoreWeaponRow>(PLANDTID_t_party_equipment_weapon, ItemKey_Row(Work))
               : nullptr;
}
} // namespace

// A work key names one particular piece, worn or stored; the result is the equipment key of what
// that piece is. The level and experience getters below resolve the key in the same order, worn
// record first.
int32 CustomiseImpro_GetBaseEq_from_EqWorkGlobalkey(int32 Work)
{
    if (const FWornWeaponRow* W = _Record(Work))
        return W->km_eq_globalkey;
    const FStoreWeaponRow* S = _Store(Work);
    return S ? S->km_globalkey : -1;
}
BATTLE_FUNCTION(CustomiseImpro_GetBaseEq_from_EqWorkGlobalkey, 1)

int32 CustomiseImpro_GetBaseEqLv(int32 Work)
{
    if (const FWornWeaponRow* W = _Record(Work))
        return W->km_eq_lv;
    const FStoreWeaponRow* S = _Store(Work);
    return S ? S->km_level : NoLevel;
}
BATTLE_FUNCTION(CustomiseImpro_GetBaseEqLv, 1)

int32 CustomiseImpro_GetBaseEqExp(int32 Work)
{
    if (const FWornWeaponRow* W = _Record(Work))
        return W->km_eq_exp;
    const FStoreWeaponRow* S = _Store(Work);
    return S ? S->km_exp : 0;
}
BATTLE_FUNCTION(CustomiseImpro_GetBaseEqExp, 1)

int32 CustomiseImpro_GetBaseEq_from_List(int32 TargetRow)
{
    // Goes from the target row to its work key and reads the piece from there, so the answer
    // follows the piece's present state and not the km_eq copied when the target list was built.
    return CustomiseImpro_GetBaseEq_from_EqWorkGlobalkey(CustomiseImpro_ListUp_GetBaseEqWork(TargetRow));
}
BATTLE_FUNCTION(CustomiseImpro_GetBaseEq_from_List, 1)

int32 CustomiseImpro_GetEqSlotKind(int32 Unit, int32 Record)
{
    // Record is a row of t_unit_equipment_weapon, not a work key, so callers strip the sheet part
    // first. The result is 0 for the main slot, 1 for the sub slot and -1 when the character does
    // not wear it.
    const FUnitParamRow* C = PartyData_Character(Unit);
    if (!C)
        return -1;
    return C->km_eq_id_main == Record ? 0 : C->km_eq_id_sub == Record ? 1 : -1;
}
BATTLE_FUNCTION(CustomiseImpro_GetEqSlotKind, 2)

int32 CustomiseImpro_GetSlabel_t_unit_param(int32 Record)
{
    // Finds the wearer by trying each character in row order. Rows that are not party members are
    // passed over even if their slots name the record.
    const int32 Count = PartyData_RowCount(PLANDTID_t_unit_param);
    for (int32 Unit = 0; Unit < Count; ++Unit)
        if (PartyData_Character(Unit)->km_is_party_member == 1 &&
            CustomiseImpro_GetEqSlotKind(Unit, Record) >= 0)
            return Unit;
    return -1;
}
BATTLE_FUNCTION(CustomiseImpro_GetSlabel_t_unit_param, 1)

int32 CustomiseImpro_SetUnitCreateEq(int32 Unit, int32 Slot, int32 Key, int32 Level, int32 Exp)
{
    return Init_Unit_Equipment_Weapon_Raw(Unit, Slot, Key, Level, Exp);
}
BATTLE_FUNCTION(CustomiseImpro_SetUnitCreateEq, 5)

// ---------------------------------------------------------------------------
// List maintenance.

int32 CustomiseCommon_InitCustomiseList()
{
    const int32 Count = PartyData_RowCount(PLANDTID_t_customise_list);
    // A sheet whose rows are shorter than the record is left alone.
    for (int32 Row = 0; Row < Count; ++Row)
        if (FListRow* L = _List(Row))
        {
            *L = FListRow{};
            // The zeroed row is not yet an empty one: CustomiseCommon_ListUp_FindVoidSlot looks
            // for -1 in km_new_eq, and the material loops skip only -1. Left at 0, the row would
            // count as taken and its slots as materials.
            L->km_new_eq = L->km_base_eq_work = -1;
            for (s_int FListRow::*Item : TMaterials<FListRow>::Item)
                L->*Item = -1;
        }
    return -1;
}
BATTLE_FUNCTION(CustomiseCommon_InitCustomiseList, 0)

int32 CustomiseCommon_ListUp_FindVoidSlot()
{
    // Takes the first free row, so after CustomiseCommon_InitCustomiseList the entries stand in
    // the order in which they are pushed. -1 means the list is full.
    const int32 Count = PartyData_RowCount(PLANDTID_t_customise_list);
    for (int32 Row = 0; Row < Count; ++Row)
        if (const FListRow* L = _List(Row); L && L->km_new_eq == -1)
            return Row;
    return -1;
}
BATTLE_FUNCTION(CustomiseCommon_ListUp_FindVoidSlot, 0)

int32 CustomiseCommon_ListUp_Push(int32 Row, int32 NewEq, int32 BaseWork, int32 Level, int32 Price, int32 M1,
                                  int32 N1, int32 M2, int32 N2, int32 M3, int32 N3, int32 M4, int32 N4)
{
    // Writes over the given row without asking whether it is free; the row normally comes from
    // CustomiseCommon_ListUp_FindVoidSlot.
    FListRow* L = _List(Row);
    if (!L)
        return -1;
    L->km_new_eq = NewEq;
    L->km_base_eq_work = BaseWork;
    L->km_new_eq_lv = s_char(Level);
    L->km_price = Price;
    const int32 Items[] = {M1, M2, M3, M4};
    const int32 Nums[] = {N1, N2, N3, N4};
    for (int32 I = 0; I < CUSTOMISE_MATERIALS; ++I)
    {
        L->*TMaterials<FListRow>::Item[I] = Items[I];
        // Counts are stored in one unsigned byte, so they must lie in 0 to 255; 300 would be kept
        // as 44.
        L->*TMaterials<FListRow>::Num[I] = u_char(Nums[I]);
    }
    return -1;
}
BATTLE_FUNCTION(CustomiseCommon_ListUp_Push, 13)

int32 CustomiseImpro_InitImproTargetList()
{
    const int32 Count = PartyData_RowCount(PLANDTID_t_customise_impro_target);
    for (int32 Row = 0; Row < Count; ++Row)
        if (FTargetRow* T = _Target(Row))
        {
            // The sort id is saved across the reset because the assignment below zeroes the whole
            // row. It is the one field that outlives a rebuild of the target list.
            const int32 Sort = T->km_default_sort_id;
            *T = FTargetRow{};
            // -1 in km_eq is what marks a target row as free for
            // CustomiseImpro_ListUp_TargetEq_FindVoidSlot; 0 would make the cleared list look
            // full.
            T->km_eq = T->km_eq_work = T->km_list_order = -1;
            T->km_default_sort_id = Sort;
        }
    return -1;
}
BATTLE_FUNCTION(CustomiseImpro_InitImproTargetList, 0)

int32 CustomiseImpro_ListUp_TargetEq_FindVoidSlot()
{
    const int32 Count = PartyData_RowCount(PLANDTID_t_customise_impro_target);
    for (int32 Row = 0; Row < Count; ++Row)
        if (const FTargetRow* T = _Target(Row); T && T->km_eq == -1)
            return Row;
    return -1;
}
BATTLE_FUNCTION(CustomiseImpro_ListUp_TargetEq_FindVoidSlot, 0)

int32 CustomiseImpro_ListUp_TargetEq_WriteList(int32 Row, int32 Eq, int32 Work, int32 Level, int32 HeroSlot,
                                               int32 Type, int32 Sort)
{
    // HeroSlot is 0 for a stored piece, 1 for the hero's main weapon and 2 for the sub weapon.
    // Type is the result of CustomiseImpro_ListUp_TargetEq_GetCustomType, and Sort gives the place
    // in the list.
    FTargetRow* T = _Target(Row);
    if (!T)
        return -1;
    T->km_eq = Eq;
    T->km_eq_work = Work;
    T->km_eq_lv = s_char(Level);
    T->km_hero_slot = u_char(HeroSlot);
    T->km_custom_type = u_char(Type);
    T->km_list_order = Sort;
    return -1;
}
BATTLE_FUNCTION(CustomiseImpro_ListUp_TargetEq_WriteList, 7)

int32 CustomiseImpro_ListUp_TargetEq_PartyEq_CheckQuorSub()
{
    // Tells whether the hero's sub weapon is among the targets. It reads the list itself, so the
    // answer is meaningful only after CustomiseImpro_ListUp_TargetEq_QuorEq has run.
    const int32 Count = PartyData_RowCount(PLANDTID_t_customise_impro_target);
    for (int32 Row = 0; Row < Count; ++Row)
        if (const FTargetRow* T = _Target(Row); T && T->km_hero_slot == 2)
            return 1;
    return 0;
}
BATTLE_FUNCTION(CustomiseImpro_ListUp_TargetEq_PartyEq_CheckQuorSub, 0)

// ---------------------------------------------------------------------------
// Listing checks.

int32 CustomiseCreate_ListUp_CheckAutoOnly(int32 Row)
{
    // Passes only recipes whose auto-only flag is 0. A missing recipe fails as well, so the
    // listing loop skips it.
    const FCreateRow* R = _Create(Row);
    return R && R->km_auto_only == 0 ? 1 : 0;
}
BATTLE_FUNCTION(CustomiseCreate_ListUp_CheckAutoOnly, 1)

int32 CustomiseCreate_ListUp_CheckDaiji(int32 Row)
{
    const FCreateRow* R = _Create(Row);
    return R ? _HasDaiji(R->km_need_daiji) : 0;
}
BATTLE_FUNCTION(CustomiseCreate_ListUp_CheckDaiji, 1)

int32 CustomiseImpro_ListUp_CheckDaiji(int32 Row)
{
    const FImproveRow* R = _Improve(Row);
    return R ? _HasDaiji(R->km_need_daiji) : 0;
}
BATTLE_FUNCTION(CustomiseImpro_ListUp_CheckDaiji, 1)

int32 CustomiseCreate_ListUp_CheckKey(int32 Row)
{
    return _KeysObtained(_Create(Row));
}
BATTLE_FUNCTION(CustomiseCreate_ListUp_CheckKey, 1)

int32 CustomiseImpro_ListUp_CheckKey(int32 Row)
{
    return _KeysObtained(_Improve(Row));
}
BATTLE_FUNCTION(CustomiseImpro_ListUp_CheckKey, 1)

// ---------------------------------------------------------------------------
// Read-outs.

int32 Customise_GetDefaultSortId(int32 Row)
{
    const FListRow* L = _List(Row);
    // Empty rows have no sort id. For used rows the work key decides the source: an improvement
    // sorts by the rank of the new piece, a creation by the sort id of the recipe found from its
    // piece.
    if (!L || L->km_new_eq == -1)
        return -1;
    if (L->km_base_eq_work != -1)
        return Weapon_GetEqRank(L->km_new_eq);
    const int32 Recipe = L_Customize_Create_SearchIndex_FromEqGlobal(L->km_new_eq, Row);
    return Recipe < 0 ? -1 : L_Customize_Create_GetSortId(Recipe);
}
BATTLE_FUNCTION(Customise_GetDefaultSortId, 1)

int32 Customise_GetParam(int32 Row, int32 Kind)
{
    switch (Kind)
    {
        case SortIdKind:
            return Customise_GetDefaultSortId(Row);
        case PriceKind:
            return Customise_GetPrice(Row);
        default:
            return -1;
    }
}
BATTLE_FUNCTION(Customise_GetParam, 2)

int32 Customise_GetParam_from_Globalkey(int32 Key, int32 Kind)
{
    // Accepts only keys of the list sheet, since the row number would otherwise be applied to the
    // wrong table.
    return ItemKey_Sheet(Key) == PLANDTID_t_customise_list ? Customise_GetParam(ItemKey_Row(Key), Kind) : -1;
}
BATTLE_FUNCTION(Customise_GetParam_from_Globalkey, 2)

int32 CustomiseImpro_GetParam(int32 Row, int32 Kind)
{
    return Kind == SortIdKind ? CustomiseImpro_GetDefaultSortId(Row) : -1;
}
BATTLE_FUNCTION(CustomiseImpro_GetParam, 2)

// ---------------------------------------------------------------------------
// Breaking getters.

int32 CustomiseBreak_GetBreakCost(int32 Row)
{
    // -1 stands for a missing row as well as for a piece flagged as unbreakable.
    // CustomiseBreak_Exe refuses any cost of 0 or less, so both cases are caught by that one test.
    const FEquipmentDataRow* E = Equipment_FindRow(Row);
    if (!E || E->km_no_break_flag == 1)
        return -1;
    return E->km_break_cost;
}
BATTLE_FUNCTION(CustomiseBreak_GetBreakCost, 1)

namespace
{
// The equipment table holds what a break yields in the same four numbered pairs, reached here by
// index 0 to 3.
constexpr s_int FEquipmentDataRow::*BreakItems[CUSTOMISE_MATERIALS] = {
    &FEquipmentDataRow::km_break_item_1, &FEquipmentDataRow::km_break_item_2,
    &FEquipmentDataRow::km_break_item_3, &FEquipmentDataRow::km_break_item_4};
constexpr u_char FEquipmentDataRow::*BreakNums[CUSTOMISE_MATERIALS] = {
    &FEquipmentDataRow::km_break_num_1, &FEquipmentDataRow::km_break_num_2,
    &FEquipmentDataRow::km_break_num_3, &FEquipmentDataRow::km_break_num_4};
} // namespace

int32 CustomiseBreak_GetItem_AfterBreak(int32 Row, int32 I)
{
    const FEquipmentDataRow* E = Equipment_FindRow(Row);
    return _BadNumber(I) || !E ? -1 : E->*BreakItems[I - 1];
}
BATTLE_FUNCTION(CustomiseBreak_GetItem_AfterBreak, 2)

int32 CustomiseBreak_GetNum_AfterBreak(int32 Row, int32 I)
{
    const FEquipmentDataRow* E = Equipment_FindRow(Row);
    return _BadNumber(I) || !E ? 0 : E->*BreakNums[I - 1];
}
BATTLE_FUNCTION(CustomiseBreak_GetNum_AfterBreak, 2)

int32 CustomiseBreak_GetBreakItem(int32 StoreKey)
{
    // Turns the key of a stored piece into the equipment key behind it. Anything that is not
    // equipment gives -1, which keeps other items from being broken.
    const int32 Key = ItemCheck_GetWeaponDataGlobalkey(StoreKey);
    return ItemCheck_IsEquipment(Key) ? Key : -1;
}
BATTLE_FUNCTION(CustomiseBreak_GetBreakItem, 1)

// ---------------------------------------------------------------------------
// Money and materials.

int32 CustomiseCommon_UseMoney(int32 Row)
{
    // DelMoney_from_PartyMoney answers 0 on success, while this function answers 1; _Pay compares
    // with 1 for that reason.
    if (DelMoney_from_PartyMoney(Customise_GetPrice(Row)) == 0)
        return 1;
    Battle_Assert(0, MoneyShort);
    return 0;
}
BATTLE_FUNCTION(CustomiseCommon_UseMoney, 1)

int32 CustomiseCommon_UseMaterial(int32 Row)
{
    // Takes the materials without checking that enough are held, so CustomiseCommon_CheckCanPay
    // has to come first. A missing row takes nothing.
    const FListRow* L = _List(Row);
    for (int32 I = 0; L && I < CUSTOMISE_MATERIALS; ++I)
        if (const int32 M = L->*TMaterials<FListRow>::Item[I]; M != -1)
            ItemDel_PartyItem(ItemCheck_FindSameItem(M), L->*TMaterials<FListRow>::Num[I]);
    return -1;
}
BATTLE_FUNCTION(CustomiseCommon_UseMaterial, 1)

int32 CustomiseCommon_CheckCanPay(int32 Row)
{
    const FListRow* L = _List(Row);
    const FPartyCommonRow* Common = PartyData_Common();
    // An empty entry or a negative price can not be paid. Money equal to the price is enough: with
    // a price of 500, 500 passes and 499 is refused.
    if (!L || L->km_new_eq == -1 || !Common || L->km_price < 0 || Common->km_party_money < L->km_price)
        return 0;
    // Changes nothing, so it can be called at any time. One short material is enough to refuse:
    // needing 3 while holding 2 gives 0.
    for (int32 I = 0; I < CUSTOMISE_MATERIALS; ++I)
        if (const int32 M = L->*TMaterials<FListRow>::Item[I];
            M != -1 && _Held(M) < L->*TMaterials<FListRow>::Num[I])
            return 0;
    return 1;
}

// ---------------------------------------------------------------------------
// The lists.

int32 CustomiseCreate_ListUp_PushCustomise(int32 Recipe)
{
    const FCreateRow* R = _Create(Recipe);
    FListRow* L = _List(CustomiseCommon_ListUp_FindVoidSlot());
    // The -1 marks the entry as a creation, and the level of the new piece comes from the recipe.
    // With no free row or no such recipe nothing is added.
    if (R && L)
        _PushEntry(*L, *R, R->km_create_item, -1, R->km_create_item_lv, R->km_cost);
    return -1;
}
BATTLE_FUNCTION(CustomiseCreate_ListUp_PushCustomise, 1)

int32 CustomiseCreate_ListUp()
{
    // Creations and improvements share t_customise_list, so the old entries must go before new
    // ones are pushed. Row numbers taken from an earlier listing no longer hold.
    CustomiseCommon_InitCustomiseList();
    const int32 Count = PartyData_RowCount(PLANDTID_outlet_customise_create);
    for (int32 Row = 0; Row < Count; ++Row)
        if (CustomiseCreate_ListUp_CheckAutoOnly(Row) && CustomiseCreate_ListUp_CheckDaiji(Row) &&
            CustomiseCreate_ListUp_CheckKey(Row))
            CustomiseCreate_ListUp_PushCustomise(Row);
    return 0;
}
BATTLE_FUNCTION(CustomiseCreate_ListUp, 0)

int32 Script_CustomiseCreate_ListUp()
{
    return CustomiseCreate_ListUp();
}
BATTLE_FUNCTION(Script_CustomiseCreate_ListUp, 0)

int32 CustomiseImpro_ListUp_TargetEq_GetCustomType(int32 Key)
{
    // Sums up all improvement recipes of a piece. 1: at least one is open. 2: none is open and
    // some recipe has a flagged material never obtained. 3: only key items are lacking. 0: the
    // piece has no recipe.
    bool bKeyMissing = false;
    bool bDaijiMissing = false;
    const int32 Count = PartyData_RowCount(PLANDTID_outlet_customise_improving);
    for (int32 Row = 0; Row < Count; ++Row)
    {
        if (_Improve(Row)->km_base_eq != Key)
            continue;
        const bool bKeys = CustomiseImpro_ListUp_CheckKey(Row) == 1;
        const bool bDaiji = CustomiseImpro_ListUp_CheckDaiji(Row) == 1;
        // One open recipe settles the answer, whatever the earlier ones lacked.
        if (bKeys && bDaiji)
            return 1;
        bKeyMissing = bKeyMissing || !bKeys;
        // A recipe that lacks both counts only as a missing material.
        bDaijiMissing = bDaijiMissing || (bKeys && !bDaiji);
    }
    // The missing material wins. With one recipe lacking a flagged material and a second lacking
    // only its key item, both flags are set and the result is 2.
    return bKeyMissing ? 2 : bDaijiMissing ? 3 : 0;
}
BATTLE_FUNCTION(CustomiseImpro_ListUp_TargetEq_GetCustomType, 1)

int32 CustomiseImpro_ListUp_TargetEq_QuorEq_WriteList(int32 Record, int32 Kind)
{
    const FWornWeaponRow* W =
        BattleRecord_FindRow<const FWornWeaponRow>(PLANDTID_t_unit_equipment_weapon, Record);
    const int32 Row = CustomiseImpro_ListUp_TargetEq_FindVoidSlot();
    if (!W || Row < 0)
        return -1;
    // Kind is 0 for main and 1 for sub. It serves directly as the sort value, while the hero slot
    // is Kind + 1, because 0 there denotes a stored piece. The record's row is joined to the worn
    // weapon sheet to form the work key.
    return CustomiseImpro_ListUp_TargetEq_WriteList(
        Row, W->km_eq_globalkey, EQUIPMENT_KEY_UNIT_WEAPON | Record, W->km_eq_lv, Kind + 1,
        CustomiseImpro_ListUp_TargetEq_GetCustomType(W->km_eq_globalkey), Kind);
}
BATTLE_FUNCTION(CustomiseImpro_ListUp_TargetEq_QuorEq_WriteList, 2)

int32 CustomiseImpro_ListUp_TargetEq_QuorEq_Raw(int32 Record, int32 Kind)
{
    const FWornWeaponRow* W =
        BattleRecord_FindRow<const FWornWeaponRow>(PLANDTID_t_unit_equipment_weapon, Record);
    // A record without a weapon holds -1 and is left out, so an empty slot gives no target.
    if (W && W->km_eq_globalkey != -1)
        CustomiseImpro_ListUp_TargetEq_QuorEq_WriteList(Record, Kind);
    return -1;
}
BATTLE_FUNCTION(CustomiseImpro_ListUp_TargetEq_QuorEq_Raw, 2)

int32 CustomiseImpro_ListUp_TargetEq_QuorEq()
{
    const FUnitParamRow* Hero = PartyData_Character(HeroUnit);
    if (!Hero)
        return -1;
    // Main before sub: on a freshly cleared list they take the first two rows.
    CustomiseImpro_ListUp_TargetEq_QuorEq_Raw(Hero->km_eq_id_main, 0);
    CustomiseImpro_ListUp_TargetEq_QuorEq_Raw(Hero->km_eq_id_sub, 1);
    return -1;
}
BATTLE_FUNCTION(CustomiseImpro_ListUp_TargetEq_QuorEq, 0)

int32 CustomiseImpro_ListUp_TargetEq_PartyEq_WriteList(int32 StoreRow, int32 bQuorSub)
{
    const FStoreWeaponRow* S = _Store(EQUIPMENT_KEY_PARTY_WEAPON | StoreRow);
    const int32 Row = CustomiseImpro_ListUp_TargetEq_FindVoidSlot();
    if (!S || Row < 0)
        return -1;
    // Stored pieces sort behind the hero's weapons, which use 0 and 1. A piece with menu sort id 0
    // gets 1 when no sub weapon is listed and 2 when one is, so it does not share the sub weapon's
    // place.
    return CustomiseImpro_ListUp_TargetEq_WriteList(
        Row, S->km_globalkey, EQUIPMENT_KEY_PARTY_WEAPON | StoreRow, S->km_level, 0,
        CustomiseImpro_ListUp_TargetEq_GetCustomType(S->km_globalkey),
        1 + S->km_menu_sort_id + (bQuorSub ? 1 : 0));
}
BATTLE_FUNCTION(CustomiseImpro_ListUp_TargetEq_PartyEq_WriteList, 2)

int32 CustomiseImpro_ListUp_TargetEq_PartyEq()
{
    // Asked once before the loop. The rows written below have hero slot 0, so they could not
    // change the answer.
    const int32 bQuorSub = CustomiseImpro_ListUp_TargetEq_PartyEq_CheckQuorSub();
    const int32 Count = PartyData_RowCount(PLANDTID_t_party_equipment_weapon);
    for (int32 Row = 0; Row < Count; ++Row)
        if (const FStoreWeaponRow* S = _Store(EQUIPMENT_KEY_PARTY_WEAPON | Row); S && S->km_globalkey != -1)
            CustomiseImpro_ListUp_TargetEq_PartyEq_WriteList(Row, bQuorSub);
    return -1;
}
BATTLE_FUNCTION(CustomiseImpro_ListUp_TargetEq_PartyEq, 0)

int32 CustomiseImpro_ListUp_TargetEq()
{
    // The order matters: clearing frees the rows, and the hero's weapons must be listed before the
    // store because the store's sort values depend on whether a sub weapon is there.
    CustomiseImpro_InitImproTargetList();
    CustomiseImpro_ListUp_TargetEq_QuorEq();
    CustomiseImpro_ListUp_TargetEq_PartyEq();
    return 0;
}
BATTLE_FUNCTION(CustomiseImpro_ListUp_TargetEq, 0)

int32 Script_CustomiseImpro_ListUp_TargetEq()
{
    return CustomiseImpro_ListUp_TargetEq();
}
BATTLE_FUNCTION(Script_CustomiseImpro_ListUp_TargetEq, 0)

int32 CustomiseImpro_ListUp_PushCustomise(int32 Recipe, int32 Work)
{
    const FImproveRow* R = _Improve(Recipe);
    FListRow* L = _List(CustomiseCommon_ListUp_FindVoidSlot());
    if (R && L)
        _PushEntry(*L, *R, R->km_create_item, Work, CustomiseImpro_GetBaseEqLv(Work), R->km_cost);
    return -1;
}
BATTLE_FUNCTION(CustomiseImpro_ListUp_PushCustomise, 2)

int32 CustomiseImpro_ListUp_Raw(int32 Base, int32 Work)
{
    // Clears the shared list, including any creation entries, then adds one entry for every open
    // recipe of the base piece. A piece with two open recipes gives two entries with the same work
    // key.
    CustomiseCommon_InitCustomiseList();
    const int32 Count = PartyData_RowCount(PLANDTID_outlet_customise_improving);
    for (int32 Row = 0; Row < Count; ++Row)
        if (_Improve(Row)->km_base_eq == Base && CustomiseImpro_ListUp_CheckDaiji(Row) &&
            CustomiseImpro_ListUp_CheckKey(Row))
            CustomiseImpro_ListUp_PushCustomise(Row, Work);
    return 0;
}
BATTLE_FUNCTION(CustomiseImpro_ListUp_Raw, 2)

int32 CustomiseImpro_ListUp(int32 TargetRow)
{
    // Both values come from the target list, which is a separate sheet, so clearing the customise
    // list inside the call does not disturb them.
    return CustomiseImpro_ListUp_Raw(CustomiseImpro_GetBaseEq_from_List(TargetRow),
                                     CustomiseImpro_ListUp_GetBaseEqWork(TargetRow));
}
BATTLE_FUNCTION(CustomiseImpro_ListUp, 1)

int32 Script_CustomiseImpro_ListUp(int32 TargetRow)
{
    return CustomiseImpro_ListUp(TargetRow);
}
BATTLE_FUNCTION(Script_CustomiseImpro_ListUp, 1)

// ---------------------------------------------------------------------------
// Execution.

namespace
{
// Materials and payment of a list entry, only when both can be met: a
// refusal leaves the party's items and money as they were.
bool _Pay(int32 Row)
{
    // Neither removal below can undo the other, so money and materials are both checked before
    // either is touched.
    if (!CustomiseCommon_CheckCanPay(Row))
    {
        Battle_Assert(0, MoneyShort);
        return false;
    }
    CustomiseCommon_UseMaterial(Row);
    return CustomiseCommon_UseMoney(Row) == 1;
}
} // namespace

int32 CustomiseCreate_Exe_GetNewEq(int32 Row)
{
    const FListRow* L = _List(Row);
    // Level and piece come from the list entry, and one piece is added. If adding fails, the
    // result is -1 and the achievement is not counted.
    if (!L || ShopScript_AddItem(L->km_new_eq, 1, L->km_new_eq_lv) != 0)
        return -1;
    if (L->km_new_eq == AchievementPiece)
        Battle_Builtin(EBuiltin::_Prog_Achievement_CountAdd, 2, AchievementCreate, 1);
    return 0;
}
BATTLE_FUNCTION(CustomiseCreate_Exe_GetNewEq, 1)

int32 CustomiseCreate_Exe(int32 Row)
{
    const FListRow* L = _List(Row);
    // A full store would take the materials and the money for nothing.
    if (!L || (ItemCheck_IsEquipment(L->km_new_eq) &&
               ItemCheck_FindVoidSlot(Weapon_GetEqCategory_from_Globalkey(L->km_new_eq)) < 0))
        return -1;
    if (!_Pay(Row))
        return -1;
    return CustomiseCreate_Exe_GetNewEq(Row);
}
BATTLE_FUNCTION(CustomiseCreate_Exe, 1)

int32 Script_CustomiseCreate_Exe(int32 Row)
{
    return CustomiseCreate_Exe(Row);
}
BATTLE_FUNCTION(Script_CustomiseCreate_Exe, 1)

int32 CustomiseImpro_Exe_GetNewEq(int32 Row)
{
    const FListRow* L = _List(Row);
    // Replaces the base piece in place, in the store or on the hero. Payment is not handled here;
    // CustomiseImpro_Exe takes it beforehand.
    if (!L)
        return -1;
    const int32 Work = L->km_base_eq_work;
    // Level and experience are read before the old piece is deleted or overwritten, as they are
    // carried over to the new one.
    const int32 Level = CustomiseImpro_GetBaseEqLv(Work);
    const int32 Exp = CustomiseImpro_GetBaseEqExp(Work);
    if (FStoreWeaponRow* S = _Store(Work))
    {
        // The old piece leaves its row first, and the new one is then written to that same row, so
        // the store needs no further free slot.
        Script_ItemDel(Work, 1);
        if (ItemAdd_PartyEquip_WriteEquip_WeaponAndShield(L->km_new_eq, Level, ItemKey_Row(Work)) != 0)
            return -1;
        // The write above is given the level but not the experience, so that is set afterwards. S
        // still points to the row that now holds the new piece.
        S->km_exp = Exp;
        return 0;
    }
    FUnitParamRow* Hero = PartyData_Character(HeroUnit);
    // Gives -1 for a work key that is no worn record and for a record worn by somebody else; both
    // end here without a change.
    const int32 Slot = _Record(Work) ? CustomiseImpro_GetEqSlotKind(HeroUnit, ItemKey_Row(Work)) : -1;
    if (!Hero || Slot < 0)
        return -1;
    // What the hero wore is noted before the weapon changes, because SkillGrowth_ByChangeEquip is
    // given the old equipment. The accessories are passed along although only a weapon is
    // replaced.
    const int32 OldMain = AimEquipment_GetNowEq(HeroUnit, 0);
    const int32 OldSub = AimEquipment_GetNowEq(HeroUnit, 1);
    const int32 OldAccessory1 = Hero->km_eq_accessory1;
    const int32 OldAccessory2 = Hero->km_eq_accessory2;
    CustomiseImpro_SetUnitCreateEq(HeroUnit, Slot, L->km_new_eq, Level, Exp);
    if (FPartyCommonRow* Common = PartyData_Common())
        Common->km_can_eq_work = -1;
    // Has to follow the weapon change, so that the parameters are worked out with the new piece in
    // the slot.
    PlayerUnit_UpdateParam_WhenEquipChange(HeroUnit);
    SkillGrowth_ByChangeEquip(HeroUnit, OldMain, OldSub, OldAccessory1, OldAccessory2);
    return 0;
}
BATTLE_FUNCTION(CustomiseImpro_Exe_GetNewEq, 1)

int32 CustomiseImpro_Exe(int32 Row)
{
    const FListRow* L = _List(Row);
    // Only a store row or one of the hero's records can take the result.
    const int32 Work = L ? L->km_base_eq_work : -1;
    // Tests the target by the same rules as CustomiseImpro_Exe_GetNewEq, but before payment:
    // otherwise a weapon worn by another party member would be refused only after materials and
    // money were gone.
    if (!_Store(Work) && !(_Record(Work) && CustomiseImpro_GetEqSlotKind(HeroUnit, ItemKey_Row(Work)) >= 0))
        return -1;
    if (!_Pay(Row))
        return -1;
    return CustomiseImpro_Exe_GetNewEq(Row);
}
BATTLE_FUNCTION(CustomiseImpro_Exe, 1)

int32 Script_CustomiseImpro_Exe(int32 Row)
{
    return CustomiseImpro_Exe(Row);
}
BATTLE_FUNCTION(Script_CustomiseImpro_Exe, 1)

int32 CustomiseBreak_Exe(int32 StoreKey)
{
    // Every check before any change: a refusal leaves the store and the money
    // as they were.
    const int32 Piece = CustomiseBreak_GetBreakItem(StoreKey);
    // A key that is no equipment, an unbreakable piece and a cost of 0 all end at the test below.
    const int32 Row = Equipment_RowOfKey(Piece);
    const int32 Cost = CustomiseBreak_GetBreakCost(Row);
    if (Row < 0 || Cost <= 0)
        return -1;
    const FPartyCommonRow* Common = PartyData_Common();
    if (!Common || Common->km_party_money < Cost)
    {
        Battle_Assert(0, MoneyShort);
        return -1;
    }
    // The piece goes before the money, so that a failed removal costs nothing.
    if (Script_ItemDel(StoreKey, 1) != 0)
        return -1;
    DelMoney_from_PartyMoney(Cost);
    int32 Result = 0;
    // Counts from 1 because the two getters take material numbers 1 to 4.
    for (int32 I = 1; I <= CUSTOMISE_MATERIALS; ++I)
    {
        const int32 Item = CustomiseBreak_GetItem_AfterBreak(Row, I);
        if (Item == -1)
            continue;
        const int32 Count = CustomiseBreak_GetNum_AfterBreak(Row, I);
        // A material that cannot be added is named; the others still come.
        if (Reward_AddItem(Item, Count, BreakRewardLevel, BreakRewardSource) != 0)
        {
            Battle_Assert(0, "CustomiseBreak_Exe: material %d (x%d) of equipment row %d was not added", Item,
                          Count, Row);
            // From here on -1 does not mean that nothing happened: the piece and the cost are
            // already gone, and other materials may have been added.
            Result = -1;
            continue;
        }
        AimEquipment_FieldReward_GetMaterial(Item, Count);
    }
    // The break counts toward the achievement only when no material failed. A piece that yields no
    // materials also counts, since nothing could set Result to -1.
    if (Result == 0)
        Battle_Builtin(EBuiltin::_Prog_Achievement_CountAdd, 2, AchievementBreak, 1);
    return Result;
}
BATTLE_FUNCTION(CustomiseBreak_Exe, 1)

int32 Script_CustomiseBreak_Exe(int32 StoreKey)
{
    return CustomiseBreak_Exe(StoreKey);
}
BATTLE_FUNCTION(Script_CustomiseBreak_Exe, 1)
