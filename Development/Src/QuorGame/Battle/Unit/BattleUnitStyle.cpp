/*
 * Reads and writes a unit's equipment style, weapon category, shield size and the levels it holds
 * per style, equipment category and magic category. The levels are separate fields of the battle
 * record, so tables built from the macro lists turn a numeric code into the field to use. The
 * shared helpers _GetLevel and _SetLevel do the access for the functions that take a code, and the
 * named functions generated near the end call those with their code filled in. The last function
 * combines style, shield size and character data to decide on the shield effect.
 */
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitStyle.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"

namespace
{
using FLevelField = u_char FUnitBattleRow::*;
using FStyleBit = uint32 (*)(const FUnitBattleRow&);

// Each of these macros turns a list entry into one table element and uses only its Field; Code and
// Name are dropped.
#define VDK_STYLE_LV_FIELD(Code, Name, Field) &FUnitBattleRow::km_eq_style_lv_##Field,
#define VDK_CATEGORY_LV_FIELD(Code, Name, Field) &FUnitBattleRow::km_eq_category_lv_##Field,
#define VDK_MGC_LV_FIELD(Code, Name, Field) &FUnitBattleRow::km_mgc_category_lv_##Field,
// The flag is read through a small function instead of a member pointer. This form also works for
// a bit-field, which a pointer to member cannot name. The lambda captures nothing, so it converts
// to the plain function pointer FStyleBit.
#define VDK_STYLE_BIT(Code, Name, Field) [](const FUnitBattleRow& R) -> uint32 { return R.km_style_##Field; },
// The tables hold no codes, only fields in list order. The entries of a list must therefore stay
// in the order of their codes without gaps, or a code would reach the field of another one.
constexpr FLevelField StyleLevels[] = {VDK_UNIT_EQ_STYLES(VDK_STYLE_LV_FIELD)};
constexpr FLevelField CategoryLevels[] = {VDK_UNIT_EQ_CATEGORIES(VDK_CATEGORY_LV_FIELD)};
constexpr FLevelField MagicLevels[] = {VDK_UNIT_MGC_CATEGORIES(VDK_MGC_LV_FIELD)};
constexpr FStyleBit StyleBits[] = {VDK_UNIT_EQ_STYLES(VDK_STYLE_BIT)};
#undef VDK_STYLE_LV_FIELD
#undef VDK_CATEGORY_LV_FIELD
#undef VDK_MGC_LV_FIELD
#undef VDK_STYLE_BIT

// Magic codes do not start at 0: code 14 belongs to the first entry of MagicLevels and code 16 to
// the third.
constexpr int32 FirstMagicCategory = 14;

int32 _GetLevel(std::span<const FLevelField> Table, int32 First, int32 Unit, int32 Code)
{
    const FLevelField* Field = BattleUnit_CodeEntry(Table, First, Code);
    const FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    // Field points to a table entry that is itself a pointer to member, so one star fetches the
    // entry and the ->* applies it to the record. An unknown code or unit gives 0, the same as a
    // stored level of 0.
    return Field && R ? R->**Field : 0;
}
int32 _SetLevel(std::span<const FLevelField> Table, int32 First, int32 Unit, int32 Code, int32 Level)
{
    const FLevelField* Field = BattleUnit_CodeEntry(Table, First, Code);
    FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    // Nothing is written unless both the code and the unit are found. The level is cut to 8 bits,
    // so 300 would be stored as 44, and the result is -1 whether or not a write took place.
    if (Field && R)
        R->** Field = u_char(Level);
    return -1;
}

// The unit_characters row of the unit's monster or character, -1 when its
// source row is missing.
int32 _CharacterRow(const FUnitBattleRow& R, int32 Unit)
{
    // The character id decides first: the monster id is looked at only when km_id_pc is negative.
    if (R.km_id_pc < 0)
    {
        if (R.km_id_mons < 0)
            Battle_Assert(0, "Invalid id detected.");
        const auto* M = BattleRecord_FindRow<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster,
                                                                                 R.km_id_mons);
        return M ? M->km_chara_id : -1;
    }
    // A party character's row id comes from its t_unit_param row, found by km_id_pc, while a
    // monster's comes from its design row.
    const FUnitParamRow* P = BattleRecord_FindRow<FUnitParamRow>(PLANDTID_t_unit_param, R.km_id_pc);
    if (!P)
        Battle_Assert(0, "Invalid id_pc detected (unitIdx = %d, v = %d)", Unit, int32(R.km_id_pc));
    return P ? P->km_chara_pc_id : -1;
}
} // namespace

int32 BattleUnit_SetEQStyle(int32 Unit, int32 Style)
{
    // The field is a template argument, so its type is known at compile time and the one helper
    // serves fields of different types.
    return BattleUnit_WriteField<&FUnitBattleRow::km_eq_style>(Unit, Style);
}
BATTLE_FUNCTION(BattleUnit_SetEQStyle, 2)

int32 BattleUnit_GetEQStyle(int32 Unit)
{
    return BattleUnit_ReadField<&FUnitBattleRow::km_eq_style>(Unit);
}
BATTLE_FUNCTION(BattleUnit_GetEQStyle, 1)

int32 BattleUnit_IsEQStyleXX(int32 Unit, int32 Style)
{
    const FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    // Compares with the one style the unit has now; BattleUnit_IsEnableEQStyleXX reads a separate
    // flag for each style instead.
    return R && R->km_eq_style == Style ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnit_IsEQStyleXX, 2)

int32 BattleUnit_IsEnableEQStyleXX(int32 Unit, int32 Code)
{
    const FStyleBit* Bit = BattleUnit_CodeEntry(std::span<const FStyleBit>(StyleBits), 0, Code);
    const FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    // Bit points to a table entry holding a function, so it is dereferenced before the call, and
    // only after both the code and the record were found.
    return Bit && R ? int32((*Bit)(*R)) : 0;
}
BATTLE_FUNCTION(BattleUnit_IsEnableEQStyleXX, 2)

int32 BattleUnit_SetEqStyleBtlAp_Direct(int32 Unit, int32 Percent)
{
    return BattleUnit_WriteField<&FUnitBattleRow::km_eq_style_btl_ap>(Unit, Percent);
}
BATTLE_FUNCTION(BattleUnit_SetEqStyleBtlAp_Direct, 2)

int32 BattleUnit_SetWeaponCategory_Direct(int32 Unit, int32 Category)
{
    return BattleUnit_WriteField<&FUnitBattleRow::km_weapon_category>(Unit, Category);
}
BATTLE_FUNCTION(BattleUnit_SetWeaponCategory_Direct, 2)

int32 BattleUnit_GetShieldSize_Direct(int32 Unit)
{
    return BattleUnit_ReadField<&FUnitBattleRow::km_shield_size>(Unit);
}
BATTLE_FUNCTION(BattleUnit_GetShieldSize_Direct, 1)

int32 BattleUnit_SetShieldSize_Direct(int32 Unit, int32 Size)
{
    return BattleUnit_WriteField<&FUnitBattleRow::km_shield_size>(Unit, Size);
}
BATTLE_FUNCTION(BattleUnit_SetShieldSize_Direct, 2)

int32 BattleUnit_GetEqStyleLv(int32 Unit, int32 Code)
{
    // Style codes start at 0, so the code is also the position in the table.
    return _GetLevel(StyleLevels, 0, Unit, Code);
}
BATTLE_FUNCTION(BattleUnit_GetEqStyleLv, 2)

int32 BattleUnit_SetEqStyleLv(int32 Unit, int32 Code, int32 Level)
{
    return _SetLevel(StyleLevels, 0, Unit, Code, Level);
}
BATTLE_FUNCTION(BattleUnit_SetEqStyleLv, 3)

int32 BattleUnit_SetEqCategoryLv(int32 Unit, int32 Code, int32 Level)
{
    // Uses its own table, so the same code number means a different field here than in
    // BattleUnit_SetEqStyleLv.
    return _SetLevel(CategoryLevels, 0, Unit, Code, Level);
}
BATTLE_FUNCTION(BattleUnit_SetEqCategoryLv, 3)

int32 BattleUnit_GetMgcCategoryLv(int32 Unit, int32 Code)
{
    return _GetLevel(MagicLevels, FirstMagicCategory, Unit, Code);
}
BATTLE_FUNCTION(BattleUnit_GetMgcCategoryLv, 2)

int32 BattleUnit_SetMgcCategoryLv(int32 Unit, int32 Code, int32 Level)
{
    // The first code must be the same as in BattleUnit_GetMgcCategoryLv, or a level would be
    // written to one field and read from another.
    return _SetLevel(MagicLevels, FirstMagicCategory, Unit, Code, Level);
}
BATTLE_FUNCTION(BattleUnit_SetMgcCategoryLv, 3)

#define VDK_UNIT_DEFINE_STYLE_LV(Code, Name, Field)                                                          \
    int32 BattleUnit_GetEqStyleLv##Name(int32 Unit)                                                          \
    {                                                                                                        \
        return BattleUnit_GetEqStyleLv(Unit, Code);                                                          \
    }                                                                                                        \
    BATTLE_FUNCTION(BattleUnit_GetEqStyleLv##Name, 1)                                                        \
    int32 BattleUnit_SetEqStyleLv##Name(int32 Unit, int32 Level)                                             \
    {                                                                                                        \
        return BattleUnit_SetEqStyleLv(Unit, Code, Level);                                                   \
    }                                                                                                        \
    BATTLE_FUNCTION(BattleUnit_SetEqStyleLv##Name, 2)
#define VDK_UNIT_DEFINE_CATEGORY_LV(Code, Name, Field)                                                       \
    int32 BattleUnit_SetEqCategoryLv##Name(int32 Unit, int32 Level)                                          \
    {                                                                                                        \
        return BattleUnit_SetEqCategoryLv(Unit, Code, Level);                                                \
    }                                                                                                        \
    BATTLE_FUNCTION(BattleUnit_SetEqCategoryLv##Name, 2)
#define VDK_UNIT_DEFINE_MGC_LV(Code, Name, Field)                                                            \
    int32 BattleUnit_GetMgcCategoryLv##Name(int32 Unit)                                                      \
    {                                                                                                        \
        return BattleUnit_GetMgcCategoryLv(Unit, Code);                                                      \
    }                                                                                                        \
    BATTLE_FUNCTION(BattleUnit_GetMgcCategoryLv##Name, 1)                                                    \
    int32 BattleUnit_SetMgcCategoryLv##Name(int32 Unit, int32 Level)                                         \
    {                                                                                                        \
        return BattleUnit_SetMgcCategoryLv(Unit, Code, Level);                                               \
    }                                                                                                        \
    BATTLE_FUNCTION(BattleUnit_SetMgcCategoryLv##Name, 2)
VDK_UNIT_EQ_STYLES(VDK_UNIT_DEFINE_STYLE_LV)
VDK_UNIT_EQ_CATEGORIES(VDK_UNIT_DEFINE_CATEGORY_LV)
VDK_UNIT_MGC_CATEGORIES(VDK_UNIT_DEFINE_MGC_LV)

int32 BattleUnit_IsVFXShieldEnable(int32 Unit)
{
    const FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    // Any style other than 0 ends here, before the character lookup and the reports it can make.
    if (!R || R->km_eq_style != 0)
        return 0;
    const auto* C = BattleRecord_FindRow<FQuorPlanDataunit_charactersSt>(PLANDTID_unit_characters,
                                                                         _CharacterRow(*R, Unit));
    // All conditions must hold: with style 0, a shield count of 2 and a shield size of 1 the
    // result is 1, while a shield count of 1 or a size of 0 gives 0. A character row that was not
    // found gives 0 too.
    return C && C->km_shield_count != 1 && R->km_shield_size != 0 ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnit_IsVFXShieldEnable, 1)
