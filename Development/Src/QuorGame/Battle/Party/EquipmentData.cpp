/*
 * Reads equipment facts out of the plan data tables, turning flag bytes into categories, sizes and
 * aim types. A global key is first turned into an equipment row. That row links to a category-size
 * row and an attribute row, and the category-size row links on to the type row that tells weapon,
 * shield and accessory apart. By-key functions mostly hand their by-row twin to Equipment_ForKey,
 * so the rules live in the by-row versions. Nothing here writes to the tables, and a failed lookup
 * answers a default, mostly -1 or 0, so callers have to allow for it.
 */
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"

#include <array>

namespace
{
using FEquipmentTypeRow = FQuorPlanDataequipment_typeSt;
using FAttributeRow = FQuorPlanDatabattle_specials_attributeSt;

// Also the length of GCategoryFlags. Raising it without adding a flag would leave a null member
// pointer at the end of the array, which _OneFlag would then dereference; listing more flags than
// the count does not compile.
constexpr int32 WeaponCategoryCount = 8;
constexpr int32 SizeCount = 4;

// The weapon-category and size flags of a category-size row, in index order.
constexpr std::array<u_char FEquipmentCategorySizeRow::*, WeaponCategoryCount> GCategoryFlags = {
    &FEquipmentCategorySizeRow::km_category_sword,   &FEquipmentCategorySizeRow::km_category_katana,
    &FEquipmentCategorySizeRow::km_category_axe,     &FEquipmentCategorySizeRow::km_category_hammer,
    &FEquipmentCategorySizeRow::km_category_lance,   &FEquipmentCategorySizeRow::km_category_staff,
    &FEquipmentCategorySizeRow::km_category_other_6, &FEquipmentCategorySizeRow::km_category_other_7};
// The position in this list is the size number that Weapon_GetSize returns, so reordering the
// entries changes results for callers.
constexpr std::array<u_char FEquipmentCategorySizeRow::*, SizeCount> GSizeFlags = {
    &FEquipmentCategorySizeRow::km_size_0, &FEquipmentCategorySizeRow::km_size_1,
    &FEquipmentCategorySizeRow::km_size_2, &FEquipmentCategorySizeRow::km_size_3};

// Index of the one flag that is 1 while the others are 0, else -1.
template <std::size_t N>
int32 _OneFlag(const FEquipmentCategorySizeRow& R,
               const std::array<u_char FEquipmentCategorySizeRow::*, N>& Flags)
{
    // Doubles as the result and as the "one seen already" mark. Flags 0,0,1,0 give 2; 0,1,1,0 give
    // -1 at the second 1; 0,0,0,0 leave the starting -1.
    int32 Found = -1;
    for (std::size_t I = 0; I < N; ++I)
    {
        const u_char V = R.*Flags[I];
        if (V == 0)
            continue;
        // A byte other than 0 or 1 spoils the whole row, even if another flag is a proper 1:
        // 1,2,0,0 gives -1, not 0.
        if (V != 1 || Found >= 0)
            return -1;
        Found = int32(I);
    }
    return Found;
}

// Accessory aim flags (index into acce_aim_flags, bytes 118-127) in the order
// they are tested; the position in this list is the aim type.
constexpr int32 GAimFlagOrder[] = {8, 0, 9, 1, 2, 3, 4, 5, 6, 7};

// May be null, so both users test the pointer before reading a field.
const FAttributeRow* _AttributeRow(int32 AttributeRow)
{
    return BattleRecord_FindRow<const FAttributeRow>(PLANDTID_battle_specials_attribute, AttributeRow);
}

// Attack attribute Index (0 zan, 1 da, 2 shou, 3 kantu) of an attribute row.
int32 _AttrAtk(int32 AttributeRow, int32 Index)
{
    const FAttributeRow* A = _AttributeRow(AttributeRow);
    // A missing row and a stored zero both come back as 0, so callers cannot tell them apart.
    // Index is not range-checked; the functions generated at the end of the file pass only 0 to 3.
    return A ? int32(A->km_attr_atk[Index]) : 0;
}
// Starts from an equipment row and follows its attribute link, where _AttrAtk starts from the
// attribute row itself. The generated Weapon_GetAttrAtk functions differ in the same way: the _Raw
// names take an attribute row, the plain names an equipment row, and neither takes a key.
int32 _PieceAttrAtk(int32 Row, int32 Index)
{
    const FEquipmentDataRow* R = Equipment_FindRow(Row);
    return R ? _AttrAtk(R->km_attribute_row, Index) : 0;
}
} // namespace

// Null when the row is not found; the functions in this file test for that before they read a
// field.
const FEquipmentDataRow* Equipment_FindRow(int32 Row)
{
    return BattleRecord_FindRow<const FEquipmentDataRow>(PLANDTID_equipment_data, Row);
}

const FEquipmentCategorySizeRow* Equipment_FindCategorySizeRow(int32 CategorySizeRow)
{
    return BattleRecord_FindRow<const FEquipmentCategorySizeRow>(PLANDTID_equipment_category_size,
                                                                 CategorySizeRow);
}

int32 Equipment_RowOfKey(int32 Key)
{
    // Despite its name, the call's result is used as a row number, with a negative value meaning
    // the key was refused. Row 0 is valid, so the result must not be tested as a boolean. The
    // second lookup then confirms that the row really exists.
    const int32 Row = Common_IsInvalidGlobalKey(Key, PLANDTID_equipment_data);
    return Row >= 0 && Equipment_FindRow(Row) ? Row : -1;
}

int32 Equipment_RowOfSheetKey(int32 Key)
{
    // Compares only the sheet part of the key and does not check that the row exists, unlike
    // Equipment_RowOfKey. A caller must still be ready for a row that cannot be found.
    return ItemKey_Sheet(Key) == PLANDTID_equipment_data ? ItemKey_Row(Key) : -1;
}

int32 Weapon_GetEqType(int32 Row)
{
    const FEquipmentDataRow* R = Equipment_FindRow(Row);
    if (!R)
    {
        // Only an unknown equipment row asserts. A row whose category-size link leads nowhere
        // answers -1 without one.
        Battle_Assert(0, "Invalid sEQ_Lable!");
        return -1;
    }
    const FEquipmentCategorySizeRow* C = Equipment_FindCategorySizeRow(R->km_category_size_row);
    return C ? int32(C->km_type_row) : -1;
}
BATTLE_FUNCTION(Weapon_GetEqType, 1)

int32 Weapon_GetEqType_from_Globalkey(int32 Key)
{
    const int32 Row = Equipment_RowOfSheetKey(Key);
    // A key of another sheet ends here quietly with -1, while an equipment key whose row is absent
    // goes on and reaches the assert in Weapon_GetEqType.
    return Row < 0 ? -1 : Weapon_GetEqType(Row);
}
BATTLE_FUNCTION(Weapon_GetEqType_from_Globalkey, 1)

int32 Weapon_GetEqCategory(int32 TypeRow)
{
    const FEquipmentTypeRow* T =
        BattleRecord_FindRow<const FEquipmentTypeRow>(PLANDTID_equipment_type, TypeRow);
    if (!T)
    {
        Battle_Assert(0, "Invalid EqType!");
        return -1;
    }
    // Packs the three flags into one number, a byte each, so that a single switch checks their
    // values and that exactly one is set. A shield has 0,1,0 and gives 0x000100. A row marked both
    // weapon and accessory gives 0x010001, and a weapon flag of 2 gives 0x020000; both fall to the
    // default case and its assert.
    const int32 Flags = (T->km_is_weapon << 16) | (T->km_is_shield << 8) | T->km_is_accessory;
    switch (Flags)
    {
        case 0x010000:
            return EQUIPMENT_CATEGORY_WEAPON;
        case 0x000100:
            return EQUIPMENT_CATEGORY_SHIELD;
        case 0x000001:
            return EQUIPMENT_CATEGORY_ACCESSORY;
        default:
            Battle_Assert(0, " ERROR!\n You use wrong Equipment!!!\n");
            return -1;
    }
}
BATTLE_FUNCTION(Weapon_GetEqCategory, 1)

int32 Weapon_GetEqCategory_from_sEQ(int32 Row)
{
    // Nothing is checked between the two steps: a -1 from the first is passed on as the type row
    // to look up.
    return Weapon_GetEqCategory(Weapon_GetEqType(Row));
}
BATTLE_FUNCTION(Weapon_GetEqCategory_from_sEQ, 1)

int32 Weapon_GetEqCategory_from_Globalkey(int32 Key)
{
    // A key of -1 is accepted as "nothing" and answered without an assert; other keys that lead to
    // no equipment row do assert below.
    if (Key == -1)
        return -1;
    const int32 Row = Equipment_RowOfKey(Key);
    if (Row < 0)
    {
        Battle_Assert(0, "Invalid equip_globalkey");
        return -1;
    }
    return Weapon_GetEqCategory_from_sEQ(Row);
}
BATTLE_FUNCTION(Weapon_GetEqCategory_from_Globalkey, 1)

// Category tests by row and by key: X(name, test of the category C).
#define VDK_EQUIPMENT_CATEGORY_TESTS(X)                                                                      \
    X(CheckIsWeapon, C == EQUIPMENT_CATEGORY_WEAPON)                                                         \
    X(CheckIsShield, C == EQUIPMENT_CATEGORY_SHIELD)                                                         \
    X(CheckAccessory, C == EQUIPMENT_CATEGORY_ACCESSORY)                                                     \
    X(CheckIsWeaponShield, C == EQUIPMENT_CATEGORY_WEAPON || C == EQUIPMENT_CATEGORY_SHIELD)

#define VDK_EQUIPMENT_CATEGORY_TEST_DEFINE(Name, Test)                                                       \
    int32 Weapon_##Name##_Raw(int32 Row)                                                                     \
    {                                                                                                        \
        const int32 C = Weapon_GetEqCategory_from_sEQ(Row);                                                  \
        return (Test) ? 1 : 0;                                                                               \
    }                                                                                                        \
    BATTLE_FUNCTION(Weapon_##Name##_Raw, 1)                                                                  \
    int32 Weapon_##Name(int32 Key)                                                                           \
    {                                                                                                        \
        return Equipment_ForKey(Key, 0, Weapon_##Name##_Raw);                                                \
    }                                                                                                        \
    BATTLE_FUNCTION(Weapon_##Name, 1)
VDK_EQUIPMENT_CATEGORY_TESTS(VDK_EQUIPMENT_CATEGORY_TEST_DEFINE)
#undef VDK_EQUIPMENT_CATEGORY_TEST_DEFINE

int32 Weapon_GetWeaponCategory_Raw2nd(int32 CategorySizeRow)
{
    const FEquipmentCategorySizeRow* C = Equipment_FindCategorySizeRow(CategorySizeRow);
    if (!C)
        return -1;
    const int32 Category = _OneFlag(*C, GCategoryFlags);
    // Reached only when the row exists but its flags do not name exactly one category. The caller
    // gets -1 just as for a missing row, so only the assert tells the two apart.
    if (Category < 0)
        Battle_Assert(0,
                      "Invalid Equipment Data (item_equipment.xls/equipment_category_size : index_id = %d)",
                      CategorySizeRow);
    return Category;
}
BATTLE_FUNCTION(Weapon_GetWeaponCategory_Raw2nd, 1)

int32 Weapon_GetWeaponCategory_Raw(int32 Row)
{
    const FEquipmentDataRow* R = Equipment_FindRow(Row);
    return R ? Weapon_GetWeaponCategory_Raw2nd(R->km_category_size_row) : -1;
}
BATTLE_FUNCTION(Weapon_GetWeaponCategory_Raw, 1)

int32 Weapon_GetWeaponCategory(int32 Key)
{
    // The -1 given here matches what the by-row function answers for an unknown row; keep the two
    // equal so callers have one failure value to test.
    return Equipment_ForKey(Key, -1, Weapon_GetWeaponCategory_Raw);
}
BATTLE_FUNCTION(Weapon_GetWeaponCategory, 1)

int32 Weapon_GetSize_Raw2nd(int32 CategorySizeRow)
{
    const FEquipmentCategorySizeRow* C = Equipment_FindCategorySizeRow(CategorySizeRow);
    // Unlike the weapon category, size flags that are empty or contradictory give -1 without an
    // assert.
    return C ? _OneFlag(*C, GSizeFlags) : -1;
}
BATTLE_FUNCTION(Weapon_GetSize_Raw2nd, 1)

int32 Weapon_GetSize_Raw(int32 Row)
{
    const FEquipmentDataRow* R = Equipment_FindRow(Row);
    // A link of -1 means no category-size row, so the lookup is skipped.
    return R && R->km_category_size_row != -1 ? Weapon_GetSize_Raw2nd(R->km_category_size_row) : -1;
}
BATTLE_FUNCTION(Weapon_GetSize_Raw, 1)

int32 Weapon_GetSize(int32 Key)
{
    return Equipment_ForKey(Key, -1, Weapon_GetSize_Raw);
}
BATTLE_FUNCTION(Weapon_GetSize, 1)

int32 Weapon_CheckBreedIsHuman(int32 Breed)
{
    // Breeds 0 to 3 answer 1; 4 and above, and negative values such as -1, answer 0.
    return Breed >= 0 && Breed <= 3 ? 1 : 0;
}
BATTLE_FUNCTION(Weapon_CheckBreedIsHuman, 1)

#define VDK_EQUIPMENT_FIELD_DEFINE(Name, Field, Default)                                                     \
    int32 Weapon_##Name##_Raw(int32 Row)                                                                     \
    {                                                                                                        \
        const FEquipmentDataRow* R = Equipment_FindRow(Row);                                                 \
        return R ? int32(R->Field) : (Default);                                                              \
    }                                                                                                        \
    BATTLE_FUNCTION(Weapon_##Name##_Raw, 1)                                                                  \
    int32 Weapon_##Name(int32 Key)                                                                           \
    {                                                                                                        \
        return Equipment_ForKey(Key, (Default), Weapon_##Name##_Raw);                                        \
    }                                                                                                        \
    BATTLE_FUNCTION(Weapon_##Name, 1)
VDK_EQUIPMENT_FIELDS(VDK_EQUIPMENT_FIELD_DEFINE)
#undef VDK_EQUIPMENT_FIELD_DEFINE

int32 Equipment_AcceAimTypeOfFlags(const u_char* Flags)
{
    // Several flags may be set, and the first in GAimFlagOrder wins. Byte 8 is tested first and
    // gives type 0, byte 0 gives type 1, byte 9 gives type 2 and byte 1 gives type 3; with bytes 8
    // and 0 both set the answer is 0. Only the value 1 counts. Flags must point to at least ten
    // bytes and is not tested for null.
    for (int32 Type = 0; Type < int32(std::size(GAimFlagOrder)); ++Type)
        if (Flags[GAimFlagOrder[Type]] == 1)
            return Type;
    return -1;
}

int32 Weapon_GetAcceAimType_Raw(int32 Row)
{
    const FEquipmentDataRow* R = Equipment_FindRow(Row);
    // Here -1 covers both an unknown row and a piece with no aim flag set.
    return R ? Equipment_AcceAimTypeOfFlags(R->km_acce_aim_flags) : -1;
}
BATTLE_FUNCTION(Weapon_GetAcceAimType_Raw, 1)

int32 Weapon_GetAcceAimType(int32 Key)
{
    return Equipment_ForKey(Key, -1, Weapon_GetAcceAimType_Raw);
}
BATTLE_FUNCTION(Weapon_GetAcceAimType, 1)

// Fields read by row only: X(name, field, default).
#define VDK_EQUIPMENT_ROW_FIELDS(X)                                                                          \
    X(GetDefaultSortId, km_default_sort_id, 0)                                                               \
    X(GetAddAttribute, km_attribute_row, -1)                                                                 \
    X(GetCroOnRate, km_cro_on_rate, 0)                                                                       \
    X(GetCroScRate, km_cro_sc_rate, 0)                                                                       \
    X(GetCrdOnRate, km_crd_on_rate, 0)                                                                       \
    X(GetCrdScRate, km_crd_sc_rate, 0)

#define VDK_EQUIPMENT_ROW_FIELD_DEFINE(Name, Field, Default)                                                 \
    int32 Weapon_##Name(int32 Row)                                                                           \
    {                                                                                                        \
        const FEquipmentDataRow* R = Equipment_FindRow(Row);                                                 \
        return R ? int32(R->Field) : (Default);                                                              \
    }                                                                                                        \
    BATTLE_FUNCTION(Weapon_##Name, 1)
VDK_EQUIPMENT_ROW_FIELDS(VDK_EQUIPMENT_ROW_FIELD_DEFINE)
#undef VDK_EQUIPMENT_ROW_FIELD_DEFINE

int32 Weapon_GetReservePriority_Raw(int32 Row, int32 Base)
{
    // Each rank adds 20 to the caller's base: rank 3 with base 100 gives 160. A lead of one rank
    // therefore outweighs any difference in base below 20. The helpers stand in for plain + and *,
    // whose signed overflow is undefined in C++.
    return appWrapAdd(Base, appWrapMul(Weapon_GetEqRank_Raw(Row), 20));
}
BATTLE_FUNCTION(Weapon_GetReservePriority_Raw, 2)

int32 Weapon_GetReservePriority(int32 Key, int32 Base)
{
    // Base travels through as an extra argument to the by-row function. The fallback is -1 rather
    // than Base, so a failed key does not come back with the base priority.
    return Equipment_ForKey(Key, -1, Weapon_GetReservePriority_Raw, Base);
}
BATTLE_FUNCTION(Weapon_GetReservePriority, 2)

// Attack attributes: X(name, index).
#define VDK_EQUIPMENT_ATTR_ATK(X)                                                                            \
    X(Zan, 0)                                                                                                \
    X(Da, 1)                                                                                                 \
    X(Shou, 2)                                                                                               \
    X(Kantu, 3)

#define VDK_EQUIPMENT_ATTR_ATK_DEFINE(Name, Index)                                                           \
    int32 Weapon_GetAttrAtk##Name##_Raw(int32 AttributeRow)                                                  \
    {                                                                                                        \
        return _AttrAtk(AttributeRow, Index);                                                                \
    }                                                                                                        \
    BATTLE_FUNCTION(Weapon_GetAttrAtk##Name##_Raw, 1)                                                        \
    int32 Weapon_GetAttrAtk##Name(int32 Row)                                                                 \
    {                                                                                                        \
        return _PieceAttrAtk(Row, Index);                                                                    \
    }                                                                                                        \
    BATTLE_FUNCTION(Weapon_GetAttrAtk##Name, 1)
VDK_EQUIPMENT_ATTR_ATK(VDK_EQUIPMENT_ATTR_ATK_DEFINE)
#undef VDK_EQUIPMENT_ATTR_ATK_DEFINE

int32 Equipment_GetWeaponVorlAttr(int32 Row)
{
    const FEquipmentDataRow* R = Equipment_FindRow(Row);
    // A negative link means the piece has no attribute row, so no lookup is made.
    const FAttributeRow* A = R && R->km_attribute_row >= 0 ? _AttributeRow(R->km_attribute_row) : nullptr;
    // Answers -1 when there is no attribute row, which keeps a stored 0 distinct; the attack
    // attributes above answer 0 in both cases.
    return A ? int32(A->km_vorl_attr) : -1;
}
BATTLE_FUNCTION(Equipment_GetWeaponVorlAttr, 1)
