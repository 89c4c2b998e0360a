// Equipment pieces (equipment_data rows) and their keys: the classification
// of a piece as weapon, shield or accessory, its weapon category and size,
// and the plain fields of its row.
//
// A _Raw form takes an equipment_data row, the plain form an equipment key
// (sheet id in the high 16 bits, row in the low 16 bits; -1 none). A row
// outside its sheet answers the function's default; only the reports named
// below are made.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"

using FEquipmentDataRow = FQuorPlanDataequipment_dataSt;
using FEquipmentCategorySizeRow = FQuorPlanDataequipment_category_sizeSt;

// Key forms of the equipment code: sheet id << 16.
inline constexpr int32 EQUIPMENT_KEY_PIECE = PLANDTID_equipment_data << 16;
inline constexpr int32 EQUIPMENT_KEY_PARTY_WEAPON = PLANDTID_t_party_equipment_weapon << 16;
inline constexpr int32 EQUIPMENT_KEY_PARTY_ACCESSORY = PLANDTID_t_party_equipment_accessory << 16;
inline constexpr int32 EQUIPMENT_KEY_UNIT_WEAPON = PLANDTID_t_unit_equipment_weapon << 16;
inline constexpr int32 EQUIPMENT_KEY_KEY_ITEM = PLANDTID_item_daiji << 16;
inline constexpr int32 EQUIPMENT_KEY_CREATE_RECIPE = PLANDTID_outlet_customise_create << 16;
inline constexpr int32 EQUIPMENT_KEY_IMPROVE_RECIPE = PLANDTID_outlet_customise_improving << 16;

// Equipment categories of Weapon_GetEqCategory.
inline constexpr int32 EQUIPMENT_CATEGORY_WEAPON = 0;
inline constexpr int32 EQUIPMENT_CATEGORY_SHIELD = 1;
inline constexpr int32 EQUIPMENT_CATEGORY_ACCESSORY = 2;

// The rows, or nullptr when the row is not one of the sheet's.
const FEquipmentDataRow* Equipment_FindRow(int32 Row);
const FEquipmentCategorySizeRow* Equipment_FindCategorySizeRow(int32 CategorySizeRow);
// The equipment_data row of an equipment key, or -1 (no report).
int32 Equipment_RowOfKey(int32 Key);
// The row of a key of the equipment sheet, not tested against the sheet's
// rows; -1 for a key of another sheet.
int32 Equipment_RowOfSheetKey(int32 Key);
// Function(row, Args...) on the piece an equipment key names; Default for a
// key that names none.
template <class F, class... A> int32 Equipment_ForKey(int32 Key, int32 Default, F Function, A... Args)
{
    const int32 Row = Equipment_RowOfKey(Key);
    return Row < 0 ? Default : Function(Row, Args...);
}

// The type row of the piece ("Invalid sEQ_Lable!" for a bad row, -1).
int32 Weapon_GetEqType(int32 Row);
// The type of an equipment key; -1 for a key of another sheet.
int32 Weapon_GetEqType_from_Globalkey(int32 Key);
// 0 weapon, 1 shield, 2 accessory from an equipment_type row; a row outside
// the sheet ("Invalid EqType!") or flags that are not one of the three
// patterns (" ERROR!\n You use wrong Equipment!!!\n") give -1.
int32 Weapon_GetEqCategory(int32 TypeRow);
int32 Weapon_GetEqCategory_from_sEQ(int32 Row);
// -1 for key -1; another sheet or a bad row: "Invalid equip_globalkey", -1.
int32 Weapon_GetEqCategory_from_Globalkey(int32 Key);

// 1 or 0. The key forms answer 0 for a key of another sheet or a bad row.
int32 Weapon_CheckIsWeapon_Raw(int32 Row);
int32 Weapon_CheckIsShield_Raw(int32 Row);
int32 Weapon_CheckAccessory_Raw(int32 Row);
int32 Weapon_CheckIsWeaponShield_Raw(int32 Row);
int32 Weapon_CheckIsWeapon(int32 Key);
int32 Weapon_CheckIsShield(int32 Key);
int32 Weapon_CheckAccessory(int32 Key);
int32 Weapon_CheckIsWeaponShield(int32 Key);

// Weapon category 0-7 of an equipment_category_size row: the one flag that
// is 1 while the others are 0; -1 silently for a row outside the sheet, -1
// with a report for any other pattern.
int32 Weapon_GetWeaponCategory_Raw2nd(int32 CategorySizeRow);
int32 Weapon_GetWeaponCategory_Raw(int32 Row);
int32 Weapon_GetWeaponCategory(int32 Key);
// Size 0-3 of the one size flag that is 1, else -1.
int32 Weapon_GetSize_Raw2nd(int32 CategorySizeRow);
int32 Weapon_GetSize_Raw(int32 Row);
int32 Weapon_GetSize(int32 Key);
// 1 for breeds 0-3.
int32 Weapon_CheckBreedIsHuman(int32 Breed);

// Plain fields, X(name, field, default): Weapon_<name>_Raw(row) and
// Weapon_<name>(key).
#define VDK_EQUIPMENT_FIELDS(X)                                                                              \
    X(GetCategorySize, km_category_size_row, -1)                                                             \
    X(GetBtlImpress, km_impress_row, -1)                                                                     \
    X(GetWeight, km_ct, 0)                                                                                   \
    X(GetNoMenuFlag, km_no_menu_flag, 0)                                                                     \
    X(GetNotAimFlag, km_no_buy_flag, 0)                                                                      \
    X(GetEqRank, km_eq_rank, 0)                                                                              \
    X(GetSlabel_equipment_level, km_level_row, -1)

#define VDK_EQUIPMENT_FIELD_DECLARE(Name, Field, Default)                                                    \
    int32 Weapon_##Name##_Raw(int32 Row);                                                                    \
    int32 Weapon_##Name(int32 Key);
VDK_EQUIPMENT_FIELDS(VDK_EQUIPMENT_FIELD_DECLARE)
#undef VDK_EQUIPMENT_FIELD_DECLARE

// Accessory aim type: the first aim flag that is 1 in the order of bytes
// 126, 118, 127, 119-125 gives 0-9; none -1 (key form: -1 for another sheet).
int32 Weapon_GetAcceAimType_Raw(int32 Row);
// The same over ten aim flags in that coding (the aimed accessory rows use it).
int32 Equipment_AcceAimTypeOfFlags(const u_char* Flags);
int32 Weapon_GetAcceAimType(int32 Key);

// Fields read by row only (0 for a bad row; GetAddAttribute -1).
int32 Weapon_GetDefaultSortId(int32 Row);
int32 Weapon_GetAddAttribute(int32 Row);
int32 Weapon_GetCroOnRate(int32 Row);
int32 Weapon_GetCroScRate(int32 Row);
int32 Weapon_GetCrdOnRate(int32 Row);
int32 Weapon_GetCrdScRate(int32 Row);
// Base + eq_rank x 20; the key form gives -1 for a key of another sheet.
int32 Weapon_GetReservePriority_Raw(int32 Row, int32 Base);
int32 Weapon_GetReservePriority(int32 Key, int32 Base);

// Attack attributes zan, da, shou, kantu of a battle_specials_attribute row
// (_Raw, 0 for a bad row) and of a piece through its attribute row (0 when
// the piece has none).
int32 Weapon_GetAttrAtkZan_Raw(int32 AttributeRow);
int32 Weapon_GetAttrAtkDa_Raw(int32 AttributeRow);
int32 Weapon_GetAttrAtkShou_Raw(int32 AttributeRow);
int32 Weapon_GetAttrAtkKantu_Raw(int32 AttributeRow);
int32 Weapon_GetAttrAtkZan(int32 Row);
int32 Weapon_GetAttrAtkDa(int32 Row);
int32 Weapon_GetAttrAtkShou(int32 Row);
int32 Weapon_GetAttrAtkKantu(int32 Row);
// The attribute's timeline kind; -1 when the piece has no attribute row.
int32 Equipment_GetWeaponVorlAttr(int32 Row);
