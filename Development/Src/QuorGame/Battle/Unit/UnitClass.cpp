// Readers of unit_class.
#include "Development/Src/QuorGame/Battle/Unit/UnitClass.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"

#include <iterator>

namespace
{
using FUnitClassRow = FQuorPlanDataunit_classSt;

// word_unit_class, where the class names are.
constexpr int32 NameWordSheet = 60;
// The label is compared as 16 unsigned bits, so the test matches all ones however the field's sign
// is declared.
constexpr int32 NoName = 0xFFFF;
constexpr int32 ParamTypeStr = 2;
constexpr int32 ParamTypeMgc = 3;
// Skill categories with a requirement: 1-19 in need_skill_param, 21-26 in need_skill_param_2.
constexpr int32 FirstSkillCategory = 1;
// Counts come from the row's own arrays, so the accepted category range follows the sheet layout
// and an index can't pass the end of the array.
constexpr int32 SkillCategoryCount = int32(std::size(FUnitClassRow{}.km_need_skill_param));
constexpr int32 FirstSkillCategory2 = 21;
constexpr int32 SkillCategoryCount2 = int32(std::size(FUnitClassRow{}.km_need_skill_param_2));
constexpr int32 ClassBonusCount = int32(std::size(FUnitClassRow{}.km_class_bonus));
constexpr uint32 FlagMagicBias = 1u << 8;
constexpr uint32 FlagItemBias = 1u << 9;

// The class's row, or null (reported) for a row outside the sheet.
const FUnitClassRow* _ClassRow(int32 Class)
{
    return BattleRecord_FindRowReported<const FUnitClassRow>(PLANDTID_unit_class, Class,
                                                             "Invalid unit class detected.(%d)\n");
}

// Index of Value among Count entries numbered from First, or -1.
constexpr int32 _Slot(int32 Value, int32 First, int32 Count)
{
    // With 19 entries from 1, category 19 gives slot 18 and category 20 gives -1; with 6 entries
    // from 21, category 26 gives slot 5.
    return Value >= First && Value < First + Count ? Value - First : -1;
}
} // namespace

// The header's field list drives both the declarations and these definitions, so a new plain field
// needs one list line there. None is what callers get when the row is missing.
#define VDK_UNIT_CLASS_FIELD_DEFINE(Function, Member, None)                                                  \
    int32 Function(int32 Class)                                                                              \
    {                                                                                                        \
        const FUnitClassRow* R = _ClassRow(Class);                                                           \
        return R ? int32(R->Member) : None;                                                                  \
    }                                                                                                        \
    BATTLE_FUNCTION(Function, 1)
VDK_UNIT_CLASS_FIELDS(VDK_UNIT_CLASS_FIELD_DEFINE)
#undef VDK_UNIT_CLASS_FIELD_DEFINE

#define VDK_UNIT_CLASS_FLAG_DEFINE(Function, Bit)                                                            \
    int32 Function(int32 Class)                                                                              \
    {                                                                                                        \
        const FUnitClassRow* R = _ClassRow(Class);                                                           \
        return R ? int32((R->km_class_flags >> Bit) & 1u) : 0;                                               \
    }                                                                                                        \
    BATTLE_FUNCTION(Function, 1)
VDK_UNIT_CLASS_FLAGS(VDK_UNIT_CLASS_FLAG_DEFINE)
#undef VDK_UNIT_CLASS_FLAG_DEFINE

int32 ClassUtil_GetNameGlobalkey(int32 Class)
{
    const FUnitClassRow* R = _ClassRow(Class);
    // The row test has to come first, since the label is read through R. A missing row and a row
    // without a name both end as -1.
    if (!R || uint16(R->km_name_label) == NoName)
        return -1;
    // The sheet sits in the upper 16 bits and the label in the lower: label 5 gives 60 * 65536 + 5
    // = 3932165. The uint16 cast keeps a negative label from borrowing from the sheet half.
    return (NameWordSheet << 16) + uint16(R->km_name_label);
}
BATTLE_FUNCTION(ClassUtil_GetNameGlobalkey, 1)

int32 ClassUtil_GetNeedUnitParam(int32 Class, int32 ParamType)
{
    // The type is checked before the row is looked up, so a bad type makes one report and leaves
    // the sheet alone.
    if (ParamType != ParamTypeStr && ParamType != ParamTypeMgc)
    {
        Battle_Assert(0, "Invalid param_type (%d)", ParamType);
        return -1;
    }
    const FUnitClassRow* R = _ClassRow(Class);
    if (!R)
        return -1;
    return ParamType == ParamTypeStr ? R->km_need_unit_param_str : R->km_need_unit_param_mgc;
}
BATTLE_FUNCTION(ClassUtil_GetNeedUnitParam, 2)

int32 ClassUtil_GetNeedSkillParam(int32 Class, int32 Category)
{
    // The two ranges don't overlap, so at most one slot is 0 or more. Category 20 falls between
    // them and is rejected.
    const int32 Slot = _Slot(Category, FirstSkillCategory, SkillCategoryCount);
    const int32 Slot2 = _Slot(Category, FirstSkillCategory2, SkillCategoryCount2);
    if (Slot < 0 && Slot2 < 0)
    {
        Battle_Assert(0, "Invalid Slabel_sACT_SKILL_CATEGORY (%d)", Category);
        return -1;
    }
    const FUnitClassRow* R = _ClassRow(Class);
    if (!R)
        return -1;
    // Slot2 is a valid index whenever Slot is negative, because the case of both being negative
    // has already returned.
    return Slot >= 0 ? R->km_need_skill_param[Slot] : R->km_need_skill_param_2[Slot2];
}
BATTLE_FUNCTION(ClassUtil_GetNeedSkillParam, 2)

int32 ClassUtil_GetClassBonus(int32 Class, int32 Number)
{
    // Numbers count from 1 while the array counts from 0, so number 4 reads entry 3. Another
    // number gives -1 without a report, unlike a bad category.
    if (_Slot(Number, 1, ClassBonusCount) < 0)
        return -1;
    const FUnitClassRow* R = _ClassRow(Class);
    return R ? R->km_class_bonus[Number - 1] : -1;
}
BATTLE_FUNCTION(ClassUtil_GetClassBonus, 2)

int32 ClassUtil_GetMIBiasType(int32 Class)
{
    const FUnitClassRow* R = _ClassRow(Class);
    if (!R)
        return 0;
    // The bits add up independently: bit 8 alone gives 2, bit 9 alone 1, both 3, and neither 0,
    // which is also the answer for a missing row.
    return ((R->km_class_flags & FlagMagicBias) ? 2 : 0) + ((R->km_class_flags & FlagItemBias) ? 1 : 0);
}
BATTLE_FUNCTION(ClassUtil_GetMIBiasType, 1)
