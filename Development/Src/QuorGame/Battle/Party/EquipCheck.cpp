// Equip checks, forecasts, the weapon exchange with the store and the key
// items of the special accessory slot.
#include "Development/Src/QuorGame/Battle/Party/EquipCheck.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentLevel.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentStyle.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/PartyCalls.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Party/PartyModels.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitEquip.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitParam.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleImpressParam.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitParamAccess.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitParamGrowth.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

namespace
{
using FStoreWeaponRow = FQuorPlanDatat_party_equipment_weaponSt;
using FStoreAccessoryRow = FQuorPlanDatat_party_equipment_accessorySt;

constexpr int32 PrintMask = 0x200;
constexpr int32 ResidentPrintMask = 0x800;
constexpr int32 SlotMain = 0;
constexpr int32 SlotSub = 1;
constexpr int32 SlotAccessory1 = 2;
constexpr int32 SlotAccessory2 = 3;
constexpr int32 ForecastImpressRead = 8;

#define VDK_EQUIP_PRINT(...) Battle_Trace(0, PrintMask, __VA_ARGS__)

FUnitParamRow* _Unit(int32 Unit)
{
    return PartyData_Character(Unit);
}

bool _IsTwoHanded(int32 Style)
{
    return Style == 1 || Style == 3 || Style == 5 || Style == 6;
}

int32 _Breed(int32 Unit)
{
    return PlayerUnit_GetBreed(Unit);
}

// Style of a piece for a breed, -1 without one.
int32 _Style(int32 Key, int32 Breed)
{
    const int32 Row = Equipment_RowOfKey(Key);
    return Row < 0 ? -1 : Weapon_GetEqStyle(Row, Breed);
}

int32 _NoMenu(int32 Key)
{
    const int32 Row = Equipment_RowOfKey(Key);
    return Row < 0 ? 0 : Weapon_GetNoMenuFlag_Raw(Row);
}

const FEquipmentCategorySizeRow* _CategorySize(int32 Key)
{
    const FEquipmentDataRow* D = Equipment_FindRow(Equipment_RowOfKey(Key));
    return D ? Equipment_FindCategorySizeRow(D->km_category_size_row) : nullptr;
}

// What a unit wears, as the checks see it: the styles of the main and sub
// pieces (a shield in the sub slot counts as style 0) and their keys.
struct FWorn
{
    int32 MainKey = -1;
    int32 SubKey = -1;
    int32 Main = -1;
    int32 Sub = -1;
};
FWorn _Worn(int32 Unit)
{
    FWorn W;
    const FUnitParamRow* C = _Unit(Unit);
    if (!C)
        return W;
    const int32 Breed = _Breed(Unit);
    W.MainKey = PlayerUnit_GetEquipment_MainSlot(Unit);
    W.SubKey = PlayerUnit_GetEquipment_SubSlot(Unit);
    W.Main = _Style(W.MainKey, Breed);
    W.Sub = W.SubKey < 0 ? -1
                         : (Weapon_GetEqCategory_from_Globalkey(W.SubKey) == EQUIPMENT_CATEGORY_SHIELD
                                ? 0
                                : _Style(W.SubKey, Breed));
    return W;
}

// Pairs whose new two-handed piece needs the sub slot too.
bool _TakesBothSlots(const FWorn& W, int32 New)
{
    return (W.Main == 0 && W.Sub == 0 && (New == 1 || New == 3)) ||
           (W.Main == 4 && W.Sub == 4 && (New == 5 || New == 6));
}

int32 _CountFree(int32 Category)
{
    const int32 Sheet = Category == EQUIPMENT_CATEGORY_ACCESSORY ? PLANDTID_t_party_equipment_accessory
                                                                 : PLANDTID_t_party_equipment_weapon;
    int32 N = 0;
    for (int32 R = 0, Rows = PartyData_RowCount(Sheet); R < Rows; ++R)
        N += ItemCheck_GetWeaponDataGlobalkey(Common_MakeGlobalKey(Sheet, R)) == -1 ? 1 : 0;
    return N;
}

// The breed-only and chara-only checks of a piece (printed): true when it
// may not be worn.
bool _IsForOthers(int32 Unit, int32 Key)
{
    if (EquipWeaponCheck_CanNotEquip_BreedOnly(_Breed(Unit), Key))
    {
        VDK_EQUIP_PRINT("your breed type cannot equip this item\n");
        return true;
    }
    if (EquipWeaponCheck_CanNotEquip_CharaOnly(Unit, Key))
    {
        VDK_EQUIP_PRINT("this is chara only item! you cannot equip this item\n");
        return true;
    }
    return false;
}

// The worn-weapon record and the store row an exchange works on.
struct FSwapRows
{
    FWornWeaponRow* Record = nullptr;
    FStoreWeaponRow* Store = nullptr;
};
bool _SwapRows(int32 Unit, int32 Slot, int32 StoreRow, FSwapRows& Rows, const char* BadStore)
{
    const FUnitParamRow* C = _Unit(Unit);
    const int32 Record =
        !C ? -1 : (Slot == SlotMain ? C->km_eq_id_main : (Slot == SlotSub ? C->km_eq_id_sub : -1));
    Rows.Record = BattleRecord_FindRow<FWornWeaponRow>(PLANDTID_t_unit_equipment_weapon, Record);
    if (!Rows.Record)
    {
        Battle_Assert(0, "Invalid Slabel_sUNIT_EQUIPMENT_WEAPON_WORK!(%d)", Record);
        return false;
    }
    Rows.Store = BattleRecord_FindRow<FStoreWeaponRow>(PLANDTID_t_party_equipment_weapon, StoreRow);
    if (!Rows.Store)
    {
        Battle_Assert(0, BadStore, StoreRow);
        return false;
    }
    return true;
}

// The values that move between a record and a store row.
struct FWeaponCopy
{
    int32 Key, Exp, Level;
    int32 Base[EQUIPMENT_PARAM_COUNT];
    u_char Bytes[8];
};
FWeaponCopy _FromRecord(const FWornWeaponRow& R)
{
    return {R.km_eq_globalkey,
            R.km_eq_exp,
            R.km_eq_lv,
            {R.km_phy_atk_base, R.km_mgc_atk_base, R.km_phy_guard_base, R.km_mgc_guard_base,
             R.km_phy_guard_ratio_base, R.km_mgc_guard_ratio_base},
            {u_char(R.km_co_exec_now), u_char(R.km_co_success_now), u_char(R.km_cd_exec_now),
             u_char(R.km_cd_success_now), R.km_attr_atk_zan_now, R.km_attr_atk_da_now, R.km_attr_atk_syo_now,
             R.km_attr_atk_kan_now}};
}
FWeaponCopy _FromStore(const FStoreWeaponRow& S)
{
    return {S.km_globalkey,
            S.km_exp,
            S.km_level,
            {S.km_phy_atk_base, S.km_mgc_atk_base, S.km_phy_def_base, S.km_mgc_def_base, S.km_phy_eva_base,
             S.km_mgc_eva_base},
            {S.km_cro_on_rate, S.km_cro_sc_rate, S.km_crd_on_rate, S.km_crd_sc_rate, S.km_attr_atk_zan,
             S.km_attr_atk_da, S.km_attr_atk_shou, S.km_attr_atk_kantu}};
}
void _ToRecord(FWornWeaponRow& R, const FWeaponCopy& V)
{
    R.km_eq_globalkey = V.Key;
    R.km_eq_exp = V.Exp;
    R.km_eq_lv = s_char(V.Level);
    s_short* Bases[] = {&R.km_phy_atk_base,   &R.km_mgc_atk_base,         &R.km_phy_guard_base,
                        &R.km_mgc_guard_base, &R.km_phy_guard_ratio_base, &R.km_mgc_guard_ratio_base};
    for (int32 P = 0; P < EQUIPMENT_PARAM_COUNT; ++P)
        *Bases[P] = s_short(V.Base[P]);
    R.km_co_exec_now = s_char(V.Bytes[0]);
    R.km_co_success_now = s_char(V.Bytes[1]);
    R.km_cd_exec_now = s_char(V.Bytes[2]);
    R.km_cd_success_now = s_char(V.Bytes[3]);
    R.km_attr_atk_zan_now = V.Bytes[4];
    R.km_attr_atk_da_now = V.Bytes[5];
    R.km_attr_atk_syo_now = V.Bytes[6];
    R.km_attr_atk_kan_now = V.Bytes[7];
}
void _ToStore(FStoreWeaponRow& S, const FWeaponCopy& V)
{
    S.km_globalkey = V.Key;
    S.km_exp = V.Exp;
    S.km_level = s_char(V.Level);
    s_short* Bases[] = {&S.km_phy_atk_base, &S.km_mgc_atk_base, &S.km_phy_def_base,
                        &S.km_mgc_def_base, &S.km_phy_eva_base, &S.km_mgc_eva_base};
    for (int32 P = 0; P < EQUIPMENT_PARAM_COUNT; ++P)
        *Bases[P] = s_short(V.Base[P]);
    u_char* Bytes[] = {&S.km_cro_on_rate,  &S.km_cro_sc_rate, &S.km_crd_on_rate,   &S.km_crd_sc_rate,
                       &S.km_attr_atk_zan, &S.km_attr_atk_da, &S.km_attr_atk_shou, &S.km_attr_atk_kantu};
    for (int32 K = 0; K < 8; ++K)
        *Bytes[K] = V.Bytes[K];
}

// Undoes a close-up: held weapon-store rows from Place on move down by one.
void _ReopenPlace(int32 Place)
{
    for (int32 Row = 0, N = PartyData_RowCount(PLANDTID_t_party_equipment_weapon); Row < N; ++Row)
        if (auto* O = BattleRecord_FindRow<FStoreWeaponRow>(PLANDTID_t_party_equipment_weapon, Row);
            O && O->km_globalkey != -1 && O->km_menu_sort_id >= Place)
            ++O->km_menu_sort_id;
}

// Impress parameter of each main parameter.
constexpr int32 GImpressParamOf[] = {0, 1, 3, 4, 5, 6};
constexpr int32 GForecastMax[] = {9999, 999, 255, 255, 255, 255};
} // namespace

int32 EquipWeaponCheck_CanNotEquip_BreedOnly(int32 Breed, int32 Key)
{
    const FEquipmentCategorySizeRow* C = _CategorySize(Key);
    if (!C)
    {
        Battle_Assert(0, "Invalid equipment for swap!");
        return 1;
    }
    const u_char Flags[] = {C->km_breed_only_breed0, C->km_breed_only_breed1, C->km_breed_only_breed2,
                            C->km_breed_only_breed3};
    if (!Flags[0] && !Flags[1] && !Flags[2] && !Flags[3])
        return 0;
    return Breed >= 0 && Breed < 4 && Flags[Breed] == 1 ? 0 : 1;
}
BATTLE_FUNCTION(EquipWeaponCheck_CanNotEquip_BreedOnly, 2)

int32 EquipWeaponCheck_CanNotEquip_CharaOnly(int32 Unit, int32 Key)
{
    const FEquipmentCategorySizeRow* C = _CategorySize(Key);
    if (!C)
    {
        Battle_Assert(0, "Invalid equipment for swap!");
        return 1;
    }
    const FUnitParamRow* U = _Unit(Unit);
    return C->km_chara_only != -1 && (!U || C->km_chara_only != U->km_btl_pc_id) ? 1 : 0;
}
BATTLE_FUNCTION(EquipWeaponCheck_CanNotEquip_CharaOnly, 2)

int32 EquipWeaponCheck_CanNotEquip_Main(int32 Key)
{
    const FEquipmentCategorySizeRow* C = _CategorySize(Key);
    if (!C)
        return 1;
    if (Weapon_GetEqCategory_from_Globalkey(Key) != EQUIPMENT_CATEGORY_WEAPON)
    {
        VDK_EQUIP_PRINT("this is not weapon\n");
        return 1;
    }
    return C->km_no_main_slot != 0 ? 1 : 0;
}
BATTLE_FUNCTION(EquipWeaponCheck_CanNotEquip_Main, 1)

int32 EquipWeaponCheck_CanNotEquip_Sub(int32 Unit, int32 Key)
{
    const FEquipmentCategorySizeRow* C = _CategorySize(Key);
    const int32 Breed = _Breed(Unit);
    if (!C || C->km_sub_slot_ok != 1 || Breed < 0 || Breed > 3)
        return 1;
    return Weapon_GetEqSet(Equipment_RowOfKey(Key), Breed) != 0 ? 0 : 1;
}
BATTLE_FUNCTION(EquipWeaponCheck_CanNotEquip_Sub, 2)

int32 EquipWeaponCheck_CanNotEquip_Accessory(int32 Key)
{
    return Weapon_GetEqCategory_from_Globalkey(Key) == EQUIPMENT_CATEGORY_ACCESSORY ? 0 : 1;
}
BATTLE_FUNCTION(EquipWeaponCheck_CanNotEquip_Accessory, 1)

int32 EquipWeaponCheck_EqPoleWeapon_Raw(int32 Row)
{
    const FEquipmentDataRow* D = Equipment_FindRow(Row);
    const FEquipmentCategorySizeRow* C = D ? Equipment_FindCategorySizeRow(D->km_category_size_row) : nullptr;
    return C && (C->km_category_lance == 1 || C->km_category_staff == 1) ? 1 : 0;
}
BATTLE_FUNCTION(EquipWeaponCheck_EqPoleWeapon_Raw, 1)

int32 EquipWeaponCheck_EqPoleWeapon(int32 Unit)
{
    const FUnitParamRow* C = _Unit(Unit);
    const int32 Row = C ? Equipment_RowOfKey(PlayerUnit_GetEquipment_MainSlot(Unit)) : -1;
    return Row < 0 ? 0 : EquipWeaponCheck_EqPoleWeapon_Raw(Row);
}
BATTLE_FUNCTION(EquipWeaponCheck_EqPoleWeapon, 1)

int32 Script_EquipWeaponCheck_EqPoleWeapon_Quor()
{
    return EquipWeaponCheck_EqPoleWeapon(0);
}
BATTLE_FUNCTION(Script_EquipWeaponCheck_EqPoleWeapon_Quor, 0)

int32 EquipWeaponCheck_CanNotAdd_SubSlot(int32 Unit)
{
    if (!_IsTwoHanded(_Worn(Unit).Main))
        return 0;
    VDK_EQUIP_PRINT("Can't swap! main slot is two_handed_weapon!\n");
    return 1;
}
BATTLE_FUNCTION(EquipWeaponCheck_CanNotAdd_SubSlot, 1)

int32 EquipWeaponCheck_CanNotSwapMainSubWeapon(int32 Unit)
{
    const FWorn W = _Worn(Unit);
    if (W.SubKey < 0 || _IsTwoHanded(W.Main))
        return 1;
    return EquipWeaponCheck_CanNotEquip_Sub(Unit, W.MainKey) || EquipWeaponCheck_CanNotEquip_Main(W.SubKey)
               ? 1
               : 0;
}
BATTLE_FUNCTION(EquipWeaponCheck_CanNotSwapMainSubWeapon, 1)

int32 EquipWeaponCheck_CountWeaponVoidSlot()
{
    return _CountFree(EQUIPMENT_CATEGORY_WEAPON);
}
BATTLE_FUNCTION(EquipWeaponCheck_CountWeaponVoidSlot, 0)

int32 EquipWeaponCheck_CountAcceVoidSlot()
{
    return _CountFree(EQUIPMENT_CATEGORY_ACCESSORY);
}
BATTLE_FUNCTION(EquipWeaponCheck_CountAcceVoidSlot, 0)

int32 EquipWeaponCheck_GetEqGlobalkey_from_PartyEqWorkGlobalkey(int32 StoreKey)
{
    return ItemCheck_GetWeaponDataGlobalkey(StoreKey);
}
BATTLE_FUNCTION(EquipWeaponCheck_GetEqGlobalkey_from_PartyEqWorkGlobalkey, 1)

int32 EquipWeapon_Get_UnitEquipIndex(int32 PartyUnion, int32 Member, int32 bSub)
{
    FUnionParamRow* U = PartyData_Union(PartyUnion);
    if (!U)
    {
        Battle_Assert(0, "Invalid UnionIndex!(%d)", PartyUnion);
        return -1;
    }
    if (Member < 0 || Member >= UNION_SLOT_COUNT)
    {
        Battle_Assert(0, "Invalid UnitIndex!(%d)", Member);
        return -1;
    }
    const int32 Character = *PartyData_Slot(*U, Member);
    const FUnitParamRow* C = _Unit(Character);
    if (!C)
    {
        Battle_Assert(0, "Invalid unit_index_id!(%d)", Character);
        return -1;
    }
    if (bSub != 0 && bSub != 1)
    {
        Battle_Assert(0, "Invalid Is_SubWeapon!(%d)", bSub);
        return -1;
    }
    return bSub ? C->km_eq_id_sub : C->km_eq_id_main;
}
BATTLE_FUNCTION(EquipWeapon_Get_UnitEquipIndex, 3)

int32 EquipCheckBeforeGet(int32 Unit, int32 Slot, int32 Key)
{
    if (Key == -1 || _IsForOthers(Unit, Key))
        return -1;
    switch (Slot)
    {
        case SlotMain:
            return EquipCheckBeforeGet_Main(Unit, Slot, Key);
        case SlotSub:
            return EquipCheckBeforeGet_Sub(Unit, Slot, Key);
        case SlotAccessory1:
        case SlotAccessory2:
            return EquipCheckBeforeGet_Accessory(Unit, Slot, Key);
        default:
            return -1;
    }
}
BATTLE_FUNCTION(EquipCheckBeforeGet, 3)

int32 Script_EquipCheckBeforeGet(int32 Unit, int32 Slot, int32 Key)
{
    return EquipCheckBeforeGet(Unit, Slot, Key);
}
BATTLE_FUNCTION(Script_EquipCheckBeforeGet, 3)

int32 EquipCheckBeforeGet_Main(int32 Unit, int32, int32 Key)
{
    const FWorn W = _Worn(Unit);
    const int32 New = _Style(Key, _Breed(Unit));
    if (EquipWeaponCheck_CanNotEquip_Main(Key) || New == -1)
    {
        VDK_EQUIP_PRINT("you cannnot equip weapon (%d) in main slot\n", Key);
        return -1;
    }
    const int32 Free = EquipWeaponCheck_CountWeaponVoidSlot();
    const int32 Need = -(_NoMenu(W.MainKey) == 1 ? 1 : 0) - (_NoMenu(W.SubKey) == 1 ? 1 : 0);
    if (_IsTwoHanded(New) && ((W.Main == 0 && W.Sub == 0) || (W.Main == 4 && W.Sub == 4)))
        return Free >= Need + 2 ? 2 : 1;
    return Free < Need + 1 ? 1 : 0;
}
BATTLE_FUNCTION(EquipCheckBeforeGet_Main, 3)

int32 EquipCheckBeforeGet_Sub(int32 Unit, int32, int32 Key)
{
    const FWorn W = _Worn(Unit);
    const int32 Breed = _Breed(Unit);
    const int32 New = _Style(Key, Breed);
    if (EquipWeaponCheck_CanNotEquip_Sub(Unit, Key))
    {
        VDK_EQUIP_PRINT("you cannnot equip weapon (%d) in sub slot\n", Key);
        return -1;
    }
    if (_IsTwoHanded(New))
    {
        VDK_EQUIP_PRINT("Can't equip! you cannot equip this item in sub slot!");
        return -1;
    }
    if (New == -1 && (Weapon_GetEqCategory_from_Globalkey(Key) != EQUIPMENT_CATEGORY_SHIELD ||
                      Weapon_GetEqSet(Equipment_RowOfKey(Key), Breed) <= 0))
    {
        VDK_EQUIP_PRINT("you cannnot equip weapon (%d) in sub slot\n", Key);
        return -1;
    }
    if (_IsTwoHanded(W.Main))
    {
        VDK_EQUIP_PRINT("Can't equip! main slot is two_handed_weapon!");
        return 3;
    }
    return EquipWeaponCheck_CountWeaponVoidSlot() < (_NoMenu(W.SubKey) == 1 ? 0 : 1) ? 1 : 0;
}
BATTLE_FUNCTION(EquipCheckBeforeGet_Sub, 3)

int32 EquipCheckBeforeGet_Accessory(int32 Unit, int32 Slot, int32 Key)
{
    if (EquipWeaponCheck_CanNotEquip_Accessory(Key))
    {
        VDK_EQUIP_PRINT("you can not equip this item on accessory\n");
        return -1;
    }
    const int32 Free = EquipWeaponCheck_CountAcceVoidSlot();
    const FUnitParamRow* C = _Unit(Unit);
    const int32 Worn = !C ? -1 : (Slot == SlotAccessory1 ? C->km_eq_accessory1 : C->km_eq_accessory2);
    if (Worn != -1 && _NoMenu(Worn) != 1)
        return Free <= 0 ? 1 : 0;
    return Free < 0 ? 1 : 0;
}
BATTLE_FUNCTION(EquipCheckBeforeGet_Accessory, 3)

int32 EquipWeaponCheck_CanSwap(int32 Unit, int32 Slot, int32 StoreKey)
{
    const int32 Sheet = ItemKey_Sheet(StoreKey);
    if (StoreKey != -1 && Sheet != PLANDTID_t_party_equipment_weapon &&
        Sheet != PLANDTID_t_party_equipment_accessory)
    {
        Battle_Assert(0, "Invalid PartyEquipment!\n");
        return -1;
    }
    const int32 New =
        StoreKey == -1 ? -1 : EquipWeaponCheck_GetEqGlobalkey_from_PartyEqWorkGlobalkey(StoreKey);
    if (New != -1 && _IsForOthers(Unit, New))
        return -1;
    const FWorn W = _Worn(Unit);
    const int32 NewStyle = _Style(New, _Breed(Unit));
    switch (Slot)
    {
        case SlotMain:
            if (New == -1)
            {
                VDK_EQUIP_PRINT("Can't undo main slot!\n");
                return -1;
            }
            if (NewStyle == -1)
            {
                VDK_EQUIP_PRINT("you can not equip this item in main slot\n");
                return -1;
            }
            if (EquipWeaponCheck_CanNotEquip_Main(New))
            {
                VDK_EQUIP_PRINT("you can not equip this item on main_slot\n");
                return -1;
            }
            if (!_TakesBothSlots(W, NewStyle))
                return 0;
            return EquipWeaponCheck_CountWeaponVoidSlot() == 0 && _NoMenu(W.MainKey) != 1 &&
                           _NoMenu(W.SubKey) != 1
                       ? 1
                       : 2;
        case SlotSub:
            if (W.SubKey == -1 && New == -1)
            {
                VDK_EQUIP_PRINT("both slot are empty!\n");
                return -1;
            }
            if (_IsTwoHanded(W.Main))
            {
                VDK_EQUIP_PRINT("Can't swap! main slot is two_handed_weapon!\n");
                return -1;
            }
            if (_IsTwoHanded(NewStyle))
            {
                VDK_EQUIP_PRINT("Can't swap! you cannot equip this item in sub slot!\n");
                return -1;
            }
            if (New == -1)
            {
                if (EquipWeaponCheck_CountWeaponVoidSlot() > 0)
                    return 0;
                if (_NoMenu(W.SubKey) != 1)
                    return 1;
                if (W.Main == 4 && W.Sub == 4)
                    VDK_EQUIP_PRINT("you can not undo this item from sub_slot\n");
                return -1;
            }
            if (!EquipWeaponCheck_CanNotEquip_Sub(Unit, New))
                return 0;
            VDK_EQUIP_PRINT("you can not equip this item on sub_slot\n");
            return -1;
        case SlotAccessory1:
        case SlotAccessory2:
        {
            const FUnitParamRow* C = _Unit(Unit);
            const int32 Worn = !C ? -1 : (Slot == SlotAccessory1 ? C->km_eq_accessory1 : C->km_eq_accessory2);
            if (Worn == -1 && New == -1)
            {
                VDK_EQUIP_PRINT("both slot are empty!\n");
                return -1;
            }
            if (New == -1)
                return EquipWeaponCheck_CountAcceVoidSlot() == 0 && _NoMenu(Worn) != 1 ? 1 : 0;
            if (!PlayerUnit_CheckEquipment_CanNotEquip_Accessory(New))
                return 0;
            VDK_EQUIP_PRINT("you can not equip this item on accessory\n");
            return -1;
        }
        default:
            VDK_EQUIP_PRINT("Invalid Slabel_sEQ_SLOT_KIND\n");
            return -1;
    }
}
BATTLE_FUNCTION(EquipWeaponCheck_CanSwap, 3)

int32 EquipWeaponCheck_MakeForecastParam(int32 Unit, int32 Slot, int32 StoreKey)
{
    FUnitParamRow* C = _Unit(Unit);
    if (!C)
        return -1;
    const int32 Impress =
        Weapon_GetBtlImpress(EquipWeaponCheck_GetEqGlobalkey_from_PartyEqWorkGlobalkey(StoreKey));
    EquipWeaponCheck_CopyImpress(Unit);
    const int32 Swap = EquipWeaponCheck_CanSwap(Unit, Slot, StoreKey);
    if (Swap == -1)
        return -2;
    switch (Slot)
    {
        case SlotMain:
            if (Swap == 2)
                EquipWeaponCheck_SetImpressEqForecast(Unit, SlotSub, -1);
            EquipWeaponCheck_SetImpressEqForecast(Unit, SlotMain, Impress);
            break;
        case SlotSub:
        case SlotAccessory1:
        case SlotAccessory2:
            EquipWeaponCheck_SetImpressEqForecast(Unit, Slot, Impress);
            break;
        default:
            Party_Warning("Invalid Slabel_sEQ_SLOT_KIND (%d)", Slot);
            return -1;
    }
    for (int32 P = 0; P < EQUIPMENT_PARAM_COUNT; ++P)
        EquipWeaponCheck_SetParamEqForecast(Unit, P, EquipWeaponCheck_CalcParamEqForecast(Unit, P));
    EquipWeaponCheck_SetApChargeEqForecast(Unit, EquipWeaponCheck_CalcApChargeEqForecast(Unit));
    return 1;
}
BATTLE_FUNCTION(EquipWeaponCheck_MakeForecastParam, 3)

int32 Script_EquipWeaponCheck_MakeForecastParam(int32 Unit, int32 Slot, int32 StoreKey)
{
    return EquipWeaponCheck_MakeForecastParam(Unit, Slot, StoreKey);
}
BATTLE_FUNCTION(Script_EquipWeaponCheck_MakeForecastParam, 3)

int32 EquipWeaponCheck_CopyImpress(int32 Unit)
{
    if (FUnitParamRow* C = _Unit(Unit))
        for (int32 I = 0; I < IMPRESS_SLOT_COUNT; ++I)
            C->km_impress_eq_forecast[I] = C->km_add_impress[I];
    return -1;
}
BATTLE_FUNCTION(EquipWeaponCheck_CopyImpress, 1)

int32 EquipWeaponCheck_SetImpressEqForecast(int32 Unit, int32 Entry, int32 Impress)
{
    FUnitParamRow* C = _Unit(Unit);
    if (C && Entry >= 0 && Entry < IMPRESS_SLOT_COUNT)
        C->km_impress_eq_forecast[Entry] = s_short(Impress);
    return -1;
}
BATTLE_FUNCTION(EquipWeaponCheck_SetImpressEqForecast, 3)

int32 EquipWeaponCheck_GetImpressEqForecast(int32 Unit, int32 Entry)
{
    const FUnitParamRow* C = _Unit(Unit);
    return C && Entry >= 0 && Entry < IMPRESS_SLOT_COUNT ? C->km_impress_eq_forecast[Entry] : -1;
}
BATTLE_FUNCTION(EquipWeaponCheck_GetImpressEqForecast, 2)

int32 EquipWeaponCheck_CalcParamEqForecast(int32 Unit, int32 Param)
{
    if (Param < 0 || Param >= EQUIPMENT_PARAM_COUNT)
        return 0;
    const int32 Base = UnitParam_GetParam_Base(Unit, Param);
    return appWrapAdd(EquipWeaponCheck_CalcParamEqForecast_GetParamPlus(Unit, Base, GImpressParamOf[Param]),
                      Base / 100);
}
BATTLE_FUNCTION(EquipWeaponCheck_CalcParamEqForecast, 2)

int32 EquipWeaponCheck_CalcApChargeEqForecast(int32 Unit)
{
    const int32 D = appWrapMul(UnitParam_CalcApChargeBase(Unit), 100);
    return appWrapAdd(EquipWeaponCheck_CalcParamEqForecast_GetParamPlus(Unit, D, 2), D / 100);
}
BATTLE_FUNCTION(EquipWeaponCheck_CalcApChargeEqForecast, 1)

int32 EquipWeaponCheck_CalcParamEqForecast_GetParamPlus(int32 Unit, int32 Value, int32 Kind)
{
    const FUnitParamRow* C = _Unit(Unit);
    if (!C)
        return 0;
    int32 Sum = 0;
    bool bRaised = false;
    for (int32 I = 0; I < ForecastImpressRead; ++I)
    {
        const int32 Entry = C->km_impress_eq_forecast[I];
        if (Entry == -1)
            continue;
        const int32 V = BtlImpress_GetParam(Entry, Kind);
        if (V <= 0)
            continue;
        bRaised = true;
        Sum = appWrapAdd(Sum, appWrapSub(appWrapMul(Value, V + 100) / 10000, Value / 100));
    }
    return bRaised && Sum < 1 ? 1 : Sum;
}
BATTLE_FUNCTION(EquipWeaponCheck_CalcParamEqForecast_GetParamPlus, 3)

int32 EquipWeaponCheck_SetParamEqForecast(int32 Unit, int32 Param, int32 Value)
{
    FUnitParamRow* C = _Unit(Unit);
    if (Param < 0 || Param >= EQUIPMENT_PARAM_COUNT)
    {
        Battle_Assert(0, "Invalid param_type (%d)", Param);
        return -1;
    }
    if (!C)
        return -1;
    const int32 V = Clamp(Value, 0, GForecastMax[Param]);
    switch (Param)
    {
        case 0:
            C->km_hp_eq_forecast = s_short(V);
            break;
        case 1:
            C->km_ap_eq_forecast = s_short(V);
            break;
        case 2:
            C->km_str_eq_forecast = u_char(V);
            break;
        case 3:
            C->km_mgc_eq_forecast = u_char(V);
            break;
        case 4:
            C->km_spd_eq_forecast = u_char(V);
            break;
        default:
            C->km_idn_eq_forecast = u_char(V);
            break;
    }
    return -1;
}
BATTLE_FUNCTION(EquipWeaponCheck_SetParamEqForecast, 3)

int32 EquipWeaponCheck_SetApChargeEqForecast(int32 Unit, int32 Value)
{
    if (FUnitParamRow* C = _Unit(Unit))
        C->km_ap_charge_eq_forecast = s_short(Clamp(Value, 0, 999));
    return -1;
}
BATTLE_FUNCTION(EquipWeaponCheck_SetApChargeEqForecast, 2)

int32 EquipWeapon_ExeSwap(int32 Unit, int32 Slot, int32 StoreRow)
{
    FSwapRows Rows;
    if (!_SwapRows(Unit, Slot, StoreRow, Rows, "Invalid PartyEquip_IndexId!(%d)"))
        return 1;
    if (Slot == SlotSub && Rows.Store->km_globalkey < 0 && Rows.Record->km_eq_globalkey < 0)
    {
        Party_Warning("Both party_equipment and Unit_equipment are empty slot!");
        return 3;
    }
    if (Slot == SlotMain && Rows.Store->km_globalkey < 0)
    {
        Party_Warning("After swap, main slot is empty!");
        return 2;
    }
    return EquipWeapon_ExeSwap_Raw(Unit, Slot, StoreRow);
}
BATTLE_FUNCTION(EquipWeapon_ExeSwap, 3)

int32 EquipWeapon_ExeSwap_Raw(int32 Unit, int32 Slot, int32 StoreRow)
{
    FSwapRows Rows;
    if (!_SwapRows(Unit, Slot, StoreRow, Rows, "Invalid Slabel_sPARTY_EQUIP_WEAPON_WORK!(%d)"))
        return 1;
    FStoreWeaponRow& S = *Rows.Store;
    FWornWeaponRow& R = *Rows.Record;
    const FWeaponCopy Worn = _FromRecord(R);
    const FWeaponCopy Carried = _FromStore(S);
    const int32 Sort = S.km_menu_sort_id;
    const bool bVanishes = Worn.Key >= 0 && _NoMenu(Worn.Key) == 1;
    // Sort ids are worked out with the store row counted as empty, and put
    // back as they were when a step fails.
    S.km_globalkey = -1;
    if (Carried.Key >= 0 && ShopScript_CloseUp_SortID(Carried.Key, Sort) == 1)
    {
        S.km_globalkey = Carried.Key;
        Battle_Assert(0, "Closing up menu_sort_id is failed!");
        return 1;
    }
    int32 NewSort = -1;
    if (Worn.Key >= 0 && (NewSort = ShopScript_GetNewSortID(Worn.Key)) == -1)
    {
        if (Carried.Key >= 0)
            _ReopenPlace(Sort);
        S.km_globalkey = Carried.Key;
        Battle_Assert(0, "Getting new_menu_sort_id is failed!");
        return 1;
    }
    Weapon_UnloadResident(Unit, Slot);
    _ToRecord(R, Carried);
    if (bVanishes || Worn.Key < 0)
    {
        Battle_Builtin(EBuiltin::_Prog_ClearSheetIndex, 2, PLANDTID_t_party_equipment_weapon, StoreRow);
        S.km_globalkey = -1;
        S.km_menu_sort_id = -1;
    }
    else
    {
        _ToStore(S, Worn);
        S.km_menu_sort_id = s_short(NewSort);
        S.km_list_top_mark = 0;
        Weapon_PartyEq_MakeNowParam(StoreRow);
        ShopScript_UpdateSystemCount(Worn.Key, 1, 0);
    }
    if (Carried.Key >= 0)
        ShopScript_UpdateSystemCount(Carried.Key, 1, 1);
    return 0;
}
BATTLE_FUNCTION(EquipWeapon_ExeSwap_Raw, 3)

int32 Weapon_UnloadResident(int32 Unit, int32 Slot)
{
    const int32 bMain = Slot == SlotMain ? 1 : 0;
    const int32 bSub = Slot == SlotSub ? 1 : 0;
    Battle_Trace(0, ResidentPrintMask, "unload resident weapon :: unload_main = %d, unload_sub = %d\n", bMain,
                 bSub);
    PlayerUnitResident_Unload_UnitWeapon(Unit, bMain, bSub);
    return -1;
}
BATTLE_FUNCTION(Weapon_UnloadResident, 2)

int32 EquipWeapon_EquipDaijiEq(int32 Unit, int32 Key)
{
    FUnitParamRow* C = _Unit(Unit);
    if (!C || C->km_is_party_member != 1)
        return -1;
    const int32 Old = C->km_eq_accessory_special;
    if (Key != Old)
    {
        Party_CallByName("SkillGrowth_GetNewSkill_ByEquipItem", -1, Unit, Key);
        if (Old != -1)
            Party_CallByName("SkillGrowth_SkillUsable_SetOffUsableFlag_EqOnlySkill", -1, Unit, Old);
    }
    C->km_eq_accessory_special = Key;
    return -1;
}
BATTLE_FUNCTION(EquipWeapon_EquipDaijiEq, 2)

int32 EquipWeapon_SetUnitDaijiEq(int32 Unit, int32 Key)
{
    if (FUnitParamRow* C = _Unit(Unit))
        C->km_eq_accessory_special = Key;
    return -1;
}
BATTLE_FUNCTION(EquipWeapon_SetUnitDaijiEq, 2)

int32 EquipCheck_StyleOfKey(int32 Key, int32 Breed)
{
    return _Style(Key, Breed);
}

bool EquipCheck_NewMainTakesSubSlot(int32 Unit, int32 NewKey)
{
    return _TakesBothSlots(_Worn(Unit), _Style(NewKey, _Breed(Unit)));
}
