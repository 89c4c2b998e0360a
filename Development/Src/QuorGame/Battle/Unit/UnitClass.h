// Readers of unit_class, one row per unit class: name, class line and rank,
// type and level, class-change requirements, bonuses and the default AI
// targets of its units.
//
// Class rows come from the unit records (and so from save data): a row outside
// the sheet is reported and reads as "none": -1 for a value, 0 for a flag.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Plain field reads. X(Function, member, value for a row outside the sheet)
#define VDK_UNIT_CLASS_FIELDS(X)                                                                             \
    X(ClassUtil_GetNameLabel, km_name_label, -1)                                                             \
    X(ClassUtil_GetClassAncestry, km_class_ancestry, -1)                                                     \
    X(ClassUtil_GetClassRank, km_class_rank, -1)                                                             \
    X(ClassUtil_GetClassType, km_class_type, -1)                                                             \
    X(ClassUtil_GetClassLevel, km_class_level, -1)                                                           \
    X(ClassUtil_GetClassRankUpFlag, km_class_rank_up_flag, 0)                                                \
    X(ClassUtil_GetNeedMgcCategory_Cnt, km_need_mgc_category_cnt, -1)                                        \
    X(ClassUtil_GetNeedMgcCategory_ThresholdLv, km_need_mgc_category_threshold_lv, -1)                       \
    X(ClassUtil_GetLTUo, km_ltuo, -1)                                                                        \
    X(ClassUtil_GetLTU, km_ltu, -1)

// Bits of class_flags, 1 or 0. X(Function, bit)
#define VDK_UNIT_CLASS_FLAGS(X)                                                                              \
    X(ClassUtil_IsParamOr, 0)                                                                                \
    X(ClassUtil_IsEqStyleOr, 1)                                                                              \
    X(ClassUtil_IsEqCategoryOr, 2)                                                                           \
    X(ClassUtil_IsMgcCategoryOr, 3)                                                                          \
    X(ClassUtil_IsItemCategoryOr, 4)                                                                         \
    X(ClassUtil_IsInsyncAllUsable, 10)                                                                       \
    X(ClassUtil_IsIgnoreSkillParamAtLvUp, 14)                                                                \
    X(ClassUtil_IsIgnoreClassChange, 15)

#define VDK_UNIT_CLASS_DECLARE(Function, ...) int32 Function(int32 Class);
VDK_UNIT_CLASS_FIELDS(VDK_UNIT_CLASS_DECLARE)
VDK_UNIT_CLASS_FLAGS(VDK_UNIT_CLASS_DECLARE)
#undef VDK_UNIT_CLASS_DECLARE

// The class name as a global key on word_unit_class: -1 without a name.
int32 ClassUtil_GetNameGlobalkey(int32 Class);
// Strength (parameter type 2) or magic (type 3) needed, in whole units;
// another type is reported and gives -1.
int32 ClassUtil_GetNeedUnitParam(int32 Class, int32 ParamType);
// Skill level needed in skill category 1-19 or 21-26; another category is
// reported and gives -1.
int32 ClassUtil_GetNeedSkillParam(int32 Class, int32 Category);
// Class bonus 1-4; -1 for another number.
int32 ClassUtil_GetClassBonus(int32 Class, int32 Number);
// The magic/item bias type 0-3: 2 for flag bit 8, plus 1 for bit 9.
int32 ClassUtil_GetMIBiasType(int32 Class);
