// The skill tables of the party: what battle_action_data says of a skill, the
// per-character records (arts, magic, item skills, styles and categories) and
// their accessor families.
//
// A character's link fields of t_unit_param name a row of each table; the
// record of an index inside the row is a cast record. A row of -1 (or outside
// its sheet) makes a getter answer -1 (a flag getter 0) and a setter do
// nothing.
#pragma once

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"

using FSkillActionRow = FQuorPlanDatabattle_action_dataSt;
using FSkillCategoryRow = FQuorPlanDatabattle_act_skill_categorySt;
using FArtsRecord = FQuorPlanDatat_cast_unit_skill_artsSt;
using FSkillRecord = FQuorPlanDatat_cast_unit_skill_magicSt;
using FArtsDirRecord = FQuorPlanDatat_cast_unit_skill_arts_dirSt;
using FSkillLevelRecord = FQuorPlanDatat_cast_unit_skill_mgc_categorySt;
using FSkillUsableRow = FQuorPlanDatat_unit_skill_usableSt;
using FNewSkillRow = FQuorPlanDatat_unit_battle_new_skillSt;
using FMagicChanceFlagRow = FQuorPlanDatat_unit_magic_chance_flagSt;
using FMagicChanceListRow = FQuorPlanDatat_unit_magic_chance_get_skillSt;

inline constexpr int32 SKILL_STYLE_COUNT = 7;
inline constexpr int32 SKILL_EQ_CATEGORY_COUNT = 6;
inline constexpr int32 SKILL_MGC_FIRST = 14;
inline constexpr int32 SKILL_MGC_LAST = 20;
inline constexpr int32 SKILL_ITEM_FIRST = 21;
inline constexpr int32 SKILL_ITEM_LAST = 26;
// The forbidden magic category: left out of magic chances and reserve shares.
inline constexpr int32 SKILL_KINKI = 20;
inline constexpr int32 SKILL_USABLE_COUNT = 200;
inline constexpr int32 SKILL_USABLE_CATEGORY_COUNT = 27;
inline constexpr int32 NEW_SKILL_COUNT = 800;
inline constexpr int32 MAGIC_CHANCE_COUNT = 56;
inline constexpr int32 SKILL_LEVEL_MAX = 5;

inline constexpr uint32 ACTION_FLAG_ARTS = 0x80000;
inline constexpr uint32 ACTION_FLAG_MAGIC = 0x100000;
inline constexpr uint32 ACTION_FLAG_ITEM = 0x200000;

// Growth kinds of the experience formula and the equipment corrections.
enum ESkillGrowthKind : int32
{
    GROWTH_EQSTYLE = 0,
    GROWTH_EQCATEGORY = 1,
    GROWTH_MGCCATEGORY = 2,
    GROWTH_ITEMCATEGORY = 3,
    GROWTH_ARTS = 4,
    GROWTH_ARTS_DIR_DOWN = 5,
    GROWTH_ARTS_DIR_UP = 6,
    GROWTH_MAGIC = 7,
    GROWTH_ITEM = 8,
};

// ---- Rows, checked ----

const FSkillActionRow* SkillData_Action(int32 Action);
const FSkillCategoryRow* SkillData_Category(int32 Category);
int32 SkillData_ActionCount();
int32 SkillData_CategoryCount();
// The character of a battle unit when it has one inside t_unit_param, else -1.
int32 SkillData_CharacterOfUnit(int32 Unit);
FSkillUsableRow* SkillData_UsableRow(int32 Row);
FSkillUsableRow* SkillData_Usable(int32 Character);
FNewSkillRow* SkillData_NewSkillRow(int32 Row);
FMagicChanceFlagRow* SkillData_MagicChanceFlag(int32 Character);
FMagicChanceListRow* SkillData_MagicChanceList(int32 Character);
// Cast record Cast of row Row of a per-character table, nullptr when either
// lies outside the sheet or the records are narrower than T.
void* SkillData_RecordAddress(int32 Sheet, int32 Row, int32 Cast, int32 Size);
template <class T> T* SkillData_Record(int32 Sheet, int32 Row, int32 Cast)
{
    return static_cast<T*>(SkillData_RecordAddress(Sheet, Row, Cast, int32(sizeof(T))));
}
// The record of an action's skill number in an arts (magic, item) row.
FArtsRecord* SkillData_ArtsRecord(int32 Row, int32 Action);
FSkillRecord* SkillData_MagicRecord(int32 Row, int32 Action);
FSkillRecord* SkillData_ItemRecord(int32 Row, int32 Action);
// The globalkey of the main (Side 0) or sub (Side 1) weapon, -1 without one.
int32 SkillData_WeaponKey(int32 Character, int32 Side);

// ---- Label lookups ----

int32 SkillGetSlabelRaw_t_unit_skill_arts(int32 Character, int32 Style);
int32 SkillGetSlabel_t_unit_skill_arts(int32 Character);
int32 SkillGetSlabel_t_unit_skill_arts_dir(int32 Character, int32 Style);
int32 SkillGetSlabel_t_unit_skill_magic(int32 Character, int32 Category);
int32 SkillGetSlabel_t_unit_skill_item(int32 Character, int32 Category);
int32 SkillGetSlabel_t_unit_skill_arts_From_BtlAction(int32 Character, int32 Action);
int32 SkillGetSlabel_t_unit_skill_magic_From_BtlAction(int32 Character, int32 Action);
int32 SkillGetSlabel_t_unit_skill_item_From_BtlAction(int32 Character, int32 Action);
int32 SkillGetSlabel_t_unit_skill_eq_style(int32 Character);
int32 SkillGetSlabel_t_unit_skill_eq_category(int32 Character);
int32 SkillGetSlabel_t_unit_skill_mgc_category(int32 Character);
int32 SkillGetSlabel_t_unit_skill_item_category(int32 Character);
int32 SkillGetSlabel_t_unit_skill_usable(int32 Character);
int32 SkillGetSlabel_t_unit_battle_new_skill(int32 Character);
int32 SkillGetSlabel_t_unit_magic_chance_flag(int32 Character);
int32 SkillGetSlabel_t_unit_magic_chance_get_skill(int32 Character);
int32 SkillGetSlabel_t_unit_param(int32 Unit);
int32 SkillGetSlabel_unit_battle_pc(int32 Character);
int32 SkillGetSlabel_unit_growth_skill(int32 Level);

// ---- Action data ----

int32 SkillGetData_GetActionNameGlobalkey(int32 Action);
int32 SkillGetData_GetUniqueId(int32 Action);
int32 SkillGetData_GetSubCategory(int32 Action);
int32 SkillGetData_GetSkillLv(int32 Action);
int32 SkillGetData_GetDirLevel(int32 Action);
int32 SkillGetData_GetSkillRank(int32 Action);
int32 SkillGetData_GetNeedActCategory(int32 Action);
int32 SkillGetData_GetSkillNumber(int32 Action);
int32 SkillGetData_GetOnlyChara(int32 Action);
int32 SkillGetData_GetOnlyEq(int32 Action);
// 0 art, 1 magic, 2 item skill, -1 any other mix of the kind bits.
int32 SkillGetData_GetSkillType(int32 Action);
int32 SkillGetData_GetEqStyle(int32 Action);
int32 SkillGetData_GetIsMgcCateFlag_Raw(int32 Category);
int32 SkillGetData_GetIsItemCateFlag_Raw(int32 Category);
int32 SkillGetData_GetMaxSkillNumber_Arts();
int32 SkillGetData_GetMaxSkillNumber_Mgc();
int32 SkillGetData_GetMaxSkillNumber_Item();
int32 Skill_GetEqCategory_from_Action(int32 Action);
int32 Skill_GetEqCategory_MainSlot(int32 Character);
int32 Skill_GetEqCategory_SubSlot(int32 Character);

int32 SkillGrowthCommon_ConvertActCategory_to_EqStyle(int32 Category);
int32 SkillGrowthCommon_ConvertActCategory_to_EqCategory(int32 Category);
int32 SkillGrowthCommon_ConvertActCategory_to_MgcCategoryCastNumber(int32 Category);
int32 SkillGrowthCommon_ConvertActCategory_to_ItemCategoryCastNumber(int32 Category);
int32 SkillGrowthCommon_IsInvalid_GrowthEqCategory(int32 Category);
int32 SkillGrowthCommon_IsInvalidMgcCategory(int32 Category);
int32 SkillGrowthCommon_IsInvalidItemCategory(int32 Category);
int32 SkillGrowthCommon_CheckIsMagic(int32 Action);

// ---- Accessor families ----

// Skills: (table row, skill number). Experiences clamp to 0 .. the skill
// maximum, direction experiences to the direction range.
#define VDK_SKILL_RECORD_FAMILIES(X) X(ArtsSkill) X(MagicSkill) X(ItemSkill)
#define VDK_SKILL_RECORD_DECLARE(Family)                                                                     \
    int32 SkillGrowth_##Family##_GetUnitExp(int32 Row, int32 Number);                                        \
    int32 SkillGrowth_##Family##_GetUnitExp2nd(int32 Row, int32 Number);                                     \
    int32 SkillGrowth_##Family##_SetUnitExp(int32 Row, int32 Number, int32 Value);                           \
    int32 SkillGrowth_##Family##_SetUnitExp2nd(int32 Row, int32 Number, int32 Value);                        \
    int32 SkillGrowth_##Family##_AddExp(int32 Row, int32 Number, int32 Amount);                              \
    int32 SkillGrowth_##Family##_GetUnitLv(int32 Row, int32 Number);                                         \
    int32 SkillGrowth_##Family##_SetUnitLv(int32 Row, int32 Number, int32 Value);
VDK_SKILL_RECORD_FAMILIES(VDK_SKILL_RECORD_DECLARE)
#undef VDK_SKILL_RECORD_DECLARE
int32 SkillGrowth_ArtsSkill_AddExp2nd(int32 Row, int32 Number, int32 Amount);
int32 SkillGrowth_MagicSkill_AddExp2(int32 Row, int32 Number, int32 Amount);
int32 SkillGrowth_ItemSkill_AddExp2nd(int32 Row, int32 Number, int32 Amount);
int32 SkillGrowth_ArtsSkill_GetUnitDirExp(int32 Row, int32 Number);
int32 SkillGrowth_ArtsSkill_GetUnitDirExp2nd(int32 Row, int32 Number);
int32 SkillGrowth_ArtsSkill_SetUnitDirExp(int32 Row, int32 Number, int32 Value);
int32 SkillGrowth_ArtsSkill_SetUnitDirExp2nd(int32 Row, int32 Number, int32 Value);
int32 SkillGrowth_ArtsSkill_AddDirExp(int32 Row, int32 Number, int32 Amount);
int32 SkillGrowth_ArtsSkill_AddDirExp2nd(int32 Row, int32 Number, int32 Amount);
int32 SkillGrowth_ArtsSkill_GetUnitDirLv(int32 Row, int32 Number);
int32 SkillGrowth_ArtsSkill_SetUnitDirLv(int32 Row, int32 Number, int32 Value);

// Styles and categories, three forms each: (table row, cast index) with the
// suffix _EqStyle, _EqCate or _Cast; (table row, action skill category) with
// _ActCate; (character, action skill category) without a suffix.
// X(Family, cast-index suffix)
#define VDK_SKILL_LEVEL_FAMILIES(X)                                                                          \
    X(EqStyle, _EqStyle) X(EqCategory, _EqCate) X(MgcCategory, _Cast) X(ItemCategory, _Cast)
// X(Family, suffix, Field)
#define VDK_SKILL_LEVEL_FIELDS(X, Family, Suffix)                                                            \
    X(Family, Suffix, Exp)                                                                                   \
    X(Family, Suffix, Exp2nd) X(Family, Suffix, LvBase) X(Family, Suffix, LvNow) X(Family, Suffix, LvBattle)
#define VDK_SKILL_LEVEL_DECLARE_FIELD(Family, Suffix, Field)                                                 \
    int32 SkillGrowth_##Family##_GetUnit##Field##Suffix(int32 Row, int32 Cast);                              \
    int32 SkillGrowth_##Family##_SetUnit##Field##Suffix(int32 Row, int32 Cast, int32 Value);                 \
    int32 SkillGrowth_##Family##_GetUnit##Field##_ActCate(int32 Row, int32 Category);                        \
    int32 SkillGrowth_##Family##_SetUnit##Field##_ActCate(int32 Row, int32 Category, int32 Value);           \
    int32 SkillGrowth_##Family##_GetUnit##Field(int32 Character, int32 Category);                            \
    int32 SkillGrowth_##Family##_SetUnit##Field(int32 Character, int32 Category, int32 Value);
#define VDK_SKILL_LEVEL_DECLARE(Family, Suffix)                                                              \
    VDK_SKILL_LEVEL_FIELDS(VDK_SKILL_LEVEL_DECLARE_FIELD, Family, Suffix)                                    \
    int32 SkillGrowth_##Family##_AddExp(int32 Row, int32 Index, int32 Amount);                               \
    int32 SkillGrowth_##Family##_AddExp2nd(int32 Row, int32 Index, int32 Amount);
VDK_SKILL_LEVEL_FAMILIES(VDK_SKILL_LEVEL_DECLARE)
#undef VDK_SKILL_LEVEL_DECLARE
int32 SkillGrowth_MgcCategory_GetUseFlag_Cast(int32 Row, int32 Cast);
int32 SkillGrowth_MgcCategory_SetUseFlag_Cast(int32 Row, int32 Cast, int32 Value);
int32 SkillGrowth_MgcCategory_GetUseFlag_ActCate(int32 Row, int32 Category);
int32 SkillGrowth_MgcCategory_SetUseFlag_ActCate(int32 Row, int32 Category, int32 Value);
int32 SkillGrowth_MgcCategory_GetUseFlag(int32 Character, int32 Category);
int32 SkillGrowth_MgcCategory_SetUseFlag(int32 Character, int32 Category, int32 Value);
int32 SkillGrowth_ItemCategory_GetUseFlag_Cast(int32 Row, int32 Cast);
int32 SkillGrowth_ItemCategory_SetUseFlag_Cast(int32 Row, int32 Cast, int32 Value);
int32 SkillGrowth_ItemCategory_GetUseFlag_ActCate(int32 Row, int32 Category);
int32 SkillGrowth_ItemCategory_SetUseFlag_ActCate(int32 Row, int32 Category, int32 Value);
int32 SkillGrowth_ItemCategory_GetUseFlag(int32 Character, int32 Category);
int32 SkillGrowth_ItemCategory_SetUseFlag(int32 Character, int32 Category, int32 Value);
