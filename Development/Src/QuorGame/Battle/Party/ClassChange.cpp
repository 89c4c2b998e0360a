// Class change: the level-up ladder of a class family, the target line of a
// rank-up, the requirements of a class and the random pick among the best
// candidates.
#include "Development/Src/QuorGame/Battle/Party/ClassChange.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentStyle.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitParam.h"
#include "Development/Src/QuorGame/Battle/Party/SkillGrowth.h"
#include "Development/Src/QuorGame/Battle/Party/UnitGrowth.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitClass.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitParamAccess.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

#include <array>
#include <vector>

namespace
{
using FMessageRow = FQuorPlanDatadefine_battle_sys_gr_messageSt;

// Channel and mask given to the traces of the skill test and of the line search, so both report
// under the same setting.
constexpr int32 ClassTrace = 10;
constexpr int32 ClassTraceMask = 0x40000;
// Cap of the list of equally good classes in RankUp_GetNewClass; equals found once it is full are
// passed over.
constexpr int32 PickMax = 256;
// Compared for equality, so a character with more matching actions than this fails just as one
// with fewer does.
constexpr int32 InsyncCount = 6;
// This and the next value are markers in a class's skill needs rather than levels: at a rank-up
// 255 asks for the highest level of the kind and 254 for a level above the kind's average.
constexpr int32 NeedHighest = 255;
constexpr int32 NeedAboveAverage = 254;
// _Kind gives KIND_NONE for this category, so it enters no sum and takes no bit in the requirement
// masks.
constexpr int32 SkippedCategory = 20;

// The four kinds of skill category, in the order of the requirement flags.
enum ESkillKind : int32
{
    KIND_STYLE = 0,
    KIND_EQUIPMENT = 1,
    KIND_MYSTIC = 2,
    KIND_ITEM = 3,
    KIND_COUNT = 4,
    // Must be tested for before a kind becomes an array index: the cast to size_t would turn -1
    // into a huge value.
    KIND_NONE = -1,
};

// Gives -1 for a character without a row, and callers pass that on to the class getters as it is.
int32 _Class(int32 Character)
{
    const FUnitParamRow* P = PartyData_Character(Character);
    return P ? P->km_class_id : -1;
}
int32 _ClassCount()
{
    return PartyData_RowCount(PLANDTID_unit_class);
}
bool _Fixed(int32 Class)
{
    return ClassUtil_IsIgnoreClassChange(Class) == 1;
}
// 1 when the class of row Class is in the same family as the character's.
bool _SameFamily(int32 Character, int32 Class)
{
    return ClassUtil_GetClassType(Class) == ClassUtil_GetClassType(_Class(Character));
}

// The first matching field decides, so a category with both an equipment style and a weapon type
// counts as a style. A missing row, category 0 and categories past SKILL_ITEM_LAST have no kind.
int32 _Kind(int32 Category)
{
    const FSkillCategoryRow* C = SkillData_Category(Category);
    if (!C || Category == 0 || Category == SkippedCategory || Category > SKILL_ITEM_LAST)
        return KIND_NONE;
    if (C->km_eq_style != -1)
        return KIND_STYLE;
    if (C->km_weapon_type != -1)
        return KIND_EQUIPMENT;
    if (C->km_is_magic_category == 1)
        return KIND_MYSTIC;
    if (C->km_is_item_category == 1)
        return KIND_ITEM;
    return KIND_NONE;
}
int32 _Level(int32 Character, int32 Kind, int32 Category)
{
    switch (Kind)
    {
        case KIND_STYLE:
            return SkillGrowth_EqStyle_GetUnitLvBase(Character, Category);
        case KIND_EQUIPMENT:
            return SkillGrowth_EqCategory_GetUnitLvBase(Character, Category);
        case KIND_MYSTIC:
            return SkillGrowth_MgcCategory_GetUnitLvBase(Character, Category);
        case KIND_ITEM:
            return SkillGrowth_ItemCategory_GetUnitLvBase(Character, Category);
        default:
            return 0;
    }
}
// True when one met category of the kind is enough for the class, false when all of them must be
// met. The default branch serves KIND_ITEM.
bool _AnyFlag(int32 Class, int32 Kind)
{
    switch (Kind)
    {
        case KIND_STYLE:
            return ClassUtil_IsEqStyleOr(Class) == 1;
        case KIND_EQUIPMENT:
            return ClassUtil_IsEqCategoryOr(Class) == 1;
        case KIND_MYSTIC:
            return ClassUtil_IsMgcCategoryOr(Class) == 1;
        default:
            return ClassUtil_IsItemCategoryOr(Class) == 1;
    }
}

// Positive-level sums of the equipment, mystic and item kinds.
struct FKindSums
{
    // Indexed by ESkillKind. The style entries are filled too, since the skill test compares style
    // levels with their largest.
    std::array<int32, KIND_COUNT> Sum{};
    std::array<int32, KIND_COUNT> Count{};
    std::array<int32, KIND_COUNT> Largest{};
};
FKindSums _Sums(int32 Character)
{
    FKindSums S;
    for (int32 Category = 0; Category < SkillData_CategoryCount(); ++Category)
    {
        const int32 Kind = _Kind(Category);
        if (Kind == KIND_NONE)
            continue;
        const int32 Level = _Level(Character, Kind, Category);
        S.Largest[size_t(Kind)] = Max(S.Largest[size_t(Kind)], Level);
        // Levels of 0 or less stay out of the sum and the count, so averages cover just the
        // categories the character has learned. Largest starts at 0 and cannot go below it.
        if (Level > 0)
        {
            S.Sum[size_t(Kind)] = appWrapAdd(S.Sum[size_t(Kind)], Level);
            ++S.Count[size_t(Kind)];
        }
    }
    return S;
}

// R = ((a + b) / 2) / 10 + 1: a leans when a - b > R.
bool _Leans(int32 A, int32 B)
{
    return appWrapSub(A, B) > appWrapAdd(A, B) / 2 / 10 + 1;
}
// The base param is held in hundredths and the division drops the rest: 1999 is compared as 19.
int32 _Shown(int32 Character, int32 Param)
{
    return UnitParam_GetParam_Base(Character, Param) / 100;
}
} // namespace

// ---- Tests ----

int32 UnitGrowth_ClassChange_CalcBias2(int32 A, int32 B)
{
    return appWrapAdd(A, B) / 20 + 1 < appWrapSub(A, B) ? 1 : 0;
}
// The number equals the function's parameter count, here and in the later uses of the macro; keep
// the two in step when a signature changes.
BATTLE_FUNCTION(UnitGrowth_ClassChange_CalcBias2, 2)

int32 UnitGrowth_ClassChange_CalcBiasN(int32 A, int32 Sum, int32 N)
{
    return N <= 1 || appWrapMul(appWrapSub(Sum, A), N) < appWrapMul(Sum, N - 1) ? 1 : 0;
}
BATTLE_FUNCTION(UnitGrowth_ClassChange_CalcBiasN, 3)

int32 UnitGrowth_ClassChange_CheckUnitParam(int32 Character, int32 Class)
{
    const int32 NeedStr = ClassUtil_GetNeedUnitParam(Class, 2);
    const int32 NeedMgc = ClassUtil_GetNeedUnitParam(Class, 3);
    const bool bStr = NeedStr <= 0 || _Shown(Character, 2) >= NeedStr;
    const bool bMgc = NeedMgc <= 0 || _Shown(Character, 3) >= NeedMgc;
    return (ClassUtil_IsParamOr(Class) == 1 ? bStr || bMgc : bStr && bMgc) ? 1 : 0;
}
BATTLE_FUNCTION(UnitGrowth_ClassChange_CheckUnitParam, 2)

int32 UnitGrowth_ClassChange_PlayerUnit_GetUsableActionType(int32 Character, int32 Index)
{
    const FSkillUsableRow* U = SkillData_Usable(Character);
    if (!U || Index < 0 || Index >= SKILL_USABLE_COUNT)
        return -1;
    const FSkillActionRow* A = SkillData_Action(U->km_action[Index]);
    return A ? A->km_btl_act_type_id : -1;
}
BATTLE_FUNCTION(UnitGrowth_ClassChange_PlayerUnit_GetUsableActionType, 2)

int32 UnitGrowth_ClassChange_PlayerUnit_IsUsableAllInsync(int32 Character)
{
    const FSkillUsableRow* U = SkillData_Usable(Character);
    if (!U)
        return 0;
    int32 Unison = 0;
    // The list of usable actions ends at its first -1, so entries behind a gap are not counted.
    // Two entries of the same type count twice.
    for (int32 E = 0; E < SKILL_USABLE_COUNT && U->km_action[E] != -1; ++E)
    {
        const int32 Type = UnitGrowth_ClassChange_PlayerUnit_GetUsableActionType(Character, E);
        if ((Type >= 100 && Type <= 104) || Type == 339)
            ++Unison;
    }
    return Unison == InsyncCount ? 1 : 0;
}
BATTLE_FUNCTION(UnitGrowth_ClassChange_PlayerUnit_IsUsableAllInsync, 1)

int32 UnitGrowth_ClassChange_CheckSkillParam(int32 Character, int32 Class, int32 bRankUp)
{
    const FKindSums S = _Sums(Character);
    const int32 MgcLevel = ClassUtil_GetNeedMgcCategory_ThresholdLv(Class);
    std::array<uint32, KIND_COUNT> Met{};
    std::array<uint32, KIND_COUNT> All{};
    int32 MgcCount = 0;
    bool bAnyPositive = false;
    for (int32 Kind = 0; Kind < KIND_COUNT; ++Kind)
        bAnyPositive |= S.Count[size_t(Kind)] > 0;
    int32 Bit = 0;
    // The bound on Bit keeps the shift below 32, the width of the mask. Categories with a kind
    // beyond the 32nd would not be tested.
    for (int32 Category = 0; Category < SkillData_CategoryCount() && Bit < 32; ++Category)
    {
        const int32 Kind = _Kind(Category);
        if (Kind == KIND_NONE)
            continue;
        const size_t K = size_t(Kind);
        // One counter runs through all kinds, so a bit names the same category in Met and in All.
        // It advances just for categories that have a kind.
        const uint32 Mask = 1u << (Bit++);
        const int32 Need = ClassUtil_GetNeedSkillParam(Class, Category);
        const int32 Level = _Level(Character, Kind, Category);
        All[K] |= Mask;
        // Counted against the class's threshold level, whatever the class needs of this single
        // category.
        if (Kind == KIND_MYSTIC && Level >= MgcLevel)
            ++MgcCount;
        // A need of 0 is met by itself only under the all rule. Under the any rule it must not set
        // a bit, or a class with needs 0, 5, 0 would pass without the level 5.
        bool bMet = (Need != 0 && Level >= Need) || (Need == 0 && !_AnyFlag(Class, Kind));
        // The markers 255 and 254 get their special meaning only at a positive level; at level 0
        // the plain comparison above stands, and 0 fails it.
        if (bAnyPositive && Level > 0 && (Need == NeedHighest || Need == NeedAboveAverage))
        {
            // Outside a rank-up any positive level satisfies both markers.
            if (bRankUp == 0)
                bMet = true;
            else if (Need == NeedHighest)
                bMet = Level == S.Largest[K];
            else
                bMet = S.Count[K] < 2 || UnitGrowth_ClassChange_CalcBiasN(Level, S.Sum[K], S.Count[K]) == 1;
        }
        if (bMet)
            Met[K] |= Mask;
    }
    Battle_Trace(
        ClassTrace, ClassTraceMask,
        "temp_result_style %d[cnt %d, max %d], temp_result_eq %d[cnt %d, max %d], temp_result_mgc %d[cnt %d, "
        "max %d], temp_result_item = %d[cnt %d, max %d]\n",
        int32(Met[0]), S.Count[0], S.Largest[0], int32(Met[1]), S.Count[1], S.Largest[1], int32(Met[2]),
        S.Count[2], S.Largest[2], int32(Met[3]), S.Count[3], S.Largest[3]);
    for (int32 Kind = 0; Kind < KIND_COUNT; ++Kind)
    {
        const size_t K = size_t(Kind);
        // Under the any rule a kind with no met category refuses the class, even when all its
        // needs are 0. Under the all rule a kind without categories passes, since both masks are
        // 0.
        if (_AnyFlag(Class, Kind) ? Met[K] == 0 : Met[K] != All[K])
            return 0;
    }
    const int32 NeedMgcCount = ClassUtil_GetNeedMgcCategory_Cnt(Class);
    if (NeedMgcCount > 0 && MgcCount < NeedMgcCount)
        return 0;
    // Compares the level sums of items and mystics. With 40 for items and 30 for mystics the
    // margin is 70 / 2 / 10 + 1 = 4, so items lean: type 1 passes, types 2 and 3 fail. A level-up
    // skips this balance.
    if (bRankUp != 0)
    {
        const int32 I = S.Sum[KIND_ITEM];
        const int32 Y = S.Sum[KIND_MYSTIC];
        const bool bItem = _Leans(I, Y);
        const bool bMystic = _Leans(Y, I);
        switch (ClassUtil_GetMIBiasType(Class))
        {
            case 1: // 0x200: item over mystic
                if (!bItem)
                    return 0;
                break;
            case 2: // 0x100: mystic over item
                if (!bMystic)
                    return 0;
                break;
            case 3:
                if (bItem || bMystic)
                    return 0;
                break;
            default:
                break;
        }
    }
    if (ClassUtil_IsInsyncAllUsable(Class) == 1 &&
        UnitGrowth_ClassChange_PlayerUnit_IsUsableAllInsync(Character) != 1)
        return 0;
    return 1;
}
BATTLE_FUNCTION(UnitGrowth_ClassChange_CheckSkillParam, 3)

int32 UnitGrowth_ClassChange_CheckParam_LvUP(int32 Character, int32 Class)
{
    if (_Fixed(Class) || UnitGrowth_ClassChange_CheckUnitParam(Character, Class) != 1)
        return 0;
    return ClassUtil_IsIgnoreSkillParamAtLvUp(Class) == 1
               ? UnitGrowth_ClassChange_CheckSkillParam(Character, Class, 0)
               : 1;
}
BATTLE_FUNCTION(UnitGrowth_ClassChange_CheckParam_LvUP, 2)

int32 UnitGrowth_ClassChange_CheckParam(int32 Character, int32 Class)
{
    if (_Fixed(Class) || UnitGrowth_ClassChange_CheckUnitParam(Character, Class) != 1)
        return 0;
    return UnitGrowth_ClassChange_CheckSkillParam(Character, Class, 1);
}
BATTLE_FUNCTION(UnitGrowth_ClassChange_CheckParam, 2)

int32 UnitGrowth_ClassChange_RankUp_CheckRank(int32 Character, int32 Class)
{
    const int32 Current = _Class(Character);
    if (_SameFamily(Character, Class))
        return ClassUtil_GetClassLevel(Class) > ClassUtil_GetClassLevel(Current) ? 1 : 0;
    return ClassUtil_GetClassRank(Class) > ClassUtil_GetClassRank(Current) ? 1 : 0;
}
BATTLE_FUNCTION(UnitGrowth_ClassChange_RankUp_CheckRank, 2)

int32 UnitGrowth_ClassChange_RankUp_CheckCanGet(int32 Character, int32 Class, int32 Line)
{
    if (Class == _Class(Character) || ClassUtil_GetClassAncestry(Class) != Line ||
        UnitGrowth_ClassChange_RankUp_CheckRank(Character, Class) != 1)
        return 0;
    return _SameFamily(Character, Class) ? UnitGrowth_ClassChange_CheckParam_LvUP(Character, Class)
                                         : UnitGrowth_ClassChange_CheckParam(Character, Class);
}
BATTLE_FUNCTION(UnitGrowth_ClassChange_RankUp_CheckCanGet, 3)

// ---- Target line ----

int32 UnitGrowth_ClassChange_SearchTargetClassAncestry_Param(int32 Character)
{
    const int32 S = _Shown(Character, 2);
    const int32 M = _Shown(Character, 3);
    const bool bStr = _Leans(S, M);
    const bool bMgc = _Leans(M, S);
    for (int32 Class = 0; Class < _ClassCount(); ++Class)
    {
        if (bStr && UnitGrowth_ClassChange_RankUp_CheckCanGet(Character, Class, CLASS_LINE_WEAPON) == 1)
            return CLASS_LINE_WEAPON;
        if (bMgc && UnitGrowth_ClassChange_RankUp_CheckCanGet(Character, Class, CLASS_LINE_MYSTIC) == 1)
            return CLASS_LINE_MYSTIC;
    }
    return -1;
}
BATTLE_FUNCTION(UnitGrowth_ClassChange_SearchTargetClassAncestry_Param, 1)

int32 UnitGrowth_ClassChange_SearchTargetClassAncestry_Exp(int32 Character)
{
    const FKindSums S = _Sums(Character);
    const int32 E = S.Sum[KIND_EQUIPMENT];
    const int32 Y = S.Sum[KIND_MYSTIC];
    const int32 T = S.Sum[KIND_ITEM];
    const int32 All = appWrapAdd(appWrapAdd(E, Y), T);
    Battle_Trace(ClassTrace, ClassTraceMask,
                 "sum_all = %d, unit_wep_exp_sum = %d, unit_mgc_exp_sum = %d, unit_itm_exp_sum = %d\n", All,
                 E, Y, T);
    // True when Sum is more than a third of All, without a division. For sums 50, 30 and 10, All
    // is 90: 3 x 40 = 120 < 180 leans, 3 x 60 = 180 does not. With all sums 0 nothing leans, and
    // the balanced line is tried.
    auto Leans = [All](int32 Sum) { return appWrapMul(3, appWrapSub(All, Sum)) < appWrapMul(2, All); };
    const bool bWep = Leans(E);
    const bool bMgc = Leans(Y);
    const bool bItm = Leans(T);
    Battle_Trace(ClassTrace, ClassTraceMask, "b_wep_bias = %d, b_mgc_bias = %d, b_itm_bias = %d\n",
                 int32(bWep), int32(bMgc), int32(bItm));
    // At most two can lean, since three shares above a third would exceed the whole. Style levels
    // are not part of these sums.
    const int32 Leaning = int32(bWep) + int32(bMgc) + int32(bItm);
    const int32 Current = ClassUtil_GetClassAncestry(_Class(Character));
    auto CanGet = [Character](int32 Class, int32 Line)
    { return UnitGrowth_ClassChange_RankUp_CheckCanGet(Character, Class, Line) == 1; };
    // These lines are only noted during the scan, because a later row may still give one of the
    // lines that return at once. After the loop balanced goes before item-leaning, and the current
    // line comes last.
    bool bBalanced = false, bItemLeaning = false, bCurrent = false;
    for (int32 Class = 0; Class < _ClassCount(); ++Class)
    {
        if (bWep && !bMgc && !bItm && CanGet(Class, CLASS_LINE_WEAPON))
            return CLASS_LINE_WEAPON;
        if (bMgc && !bWep && !bItm && CanGet(Class, CLASS_LINE_MYSTIC))
            return CLASS_LINE_MYSTIC;
        // Needs no check of the other two leanings, so items win over a weapon or mystic leaning
        // as soon as an item class can be had.
        if (bItm && CanGet(Class, CLASS_LINE_ITEM))
            return CLASS_LINE_ITEM;
        if ((Leaning == 0 || (bMgc && Leaning >= 2)) && CanGet(Class, CLASS_LINE_BALANCED))
            bBalanced = true;
        else if (bItm && CanGet(Class, CLASS_LINE_ITEM_LEANING))
            bItemLeaning = true;
        else if (CanGet(Class, Current))
            bCurrent = true;
    }
    if (bBalanced)
        return CLASS_LINE_BALANCED;
    if (bItemLeaning)
        return CLASS_LINE_ITEM_LEANING;
    return bCurrent ? Current : -1;
}
BATTLE_FUNCTION(UnitGrowth_ClassChange_SearchTargetClassAncestry_Exp, 1)

int32 UnitGrowth_ClassChange_SearchTargetClassAncestry(int32 Character)
{
    const int32 Line = UnitGrowth_ClassChange_SearchTargetClassAncestry_Param(Character);
    return Line != -1 ? Line : UnitGrowth_ClassChange_SearchTargetClassAncestry_Exp(Character);
}
BATTLE_FUNCTION(UnitGrowth_ClassChange_SearchTargetClassAncestry, 1)

int32 UnitGrowth_ClassChange_IsOverClassRankUp(int32 Character)
{
    const int32 Target = UnitGrowth_ClassChange_SearchTargetClassAncestry(Character);
    const int32 Line = ClassUtil_GetClassAncestry(_Class(Character));
    return Target != Line && ((Target == CLASS_LINE_WEAPON && Line == CLASS_LINE_MYSTIC) ||
                              (Target == CLASS_LINE_MYSTIC && Line == CLASS_LINE_WEAPON))
               ? 1
               : 0;
}
BATTLE_FUNCTION(UnitGrowth_ClassChange_IsOverClassRankUp, 1)

// ---- New class ----

int32 UnitGrowth_ClassChange_LvUp_GetNewClass(int32 Character)
{
    const int32 Current = _Class(Character);
    int32 Best = -1;
    for (int32 Class = 0; Class < _ClassCount(); ++Class)
        if (_SameFamily(Character, Class) &&
            ClassUtil_GetClassLevel(Class) > ClassUtil_GetClassLevel(Current) &&
            UnitGrowth_ClassChange_CheckParam_LvUP(Character, Class) == 1 &&
            (Best == -1 || ClassUtil_GetClassLevel(Class) > ClassUtil_GetClassLevel(Best)))
            Best = Class;
    return Best;
}
BATTLE_FUNCTION(UnitGrowth_ClassChange_LvUp_GetNewClass, 1)

int32 UnitGrowth_ClassChange_RankUp_GetNewClass(int32 Character)
{
    const int32 Target = UnitGrowth_ClassChange_SearchTargetClassAncestry(Character);
    if (Target == -1)
        return -1;
    const int32 Line = ClassUtil_GetClassAncestry(_Class(Character));
    std::vector<int32> List;
    for (int32 Class = 0; Class < _ClassCount(); ++Class)
    {
        if (UnitGrowth_ClassChange_RankUp_CheckCanGet(Character, Class, Target) != 1)
            continue;
        if (List.empty())
        {
            List.push_back(Class);
            continue;
        }
        const int32 Head = List.front();
        const bool bListOnLine = ClassUtil_GetClassAncestry(Head) == Line;
        const bool bOnLine = ClassUtil_GetClassAncestry(Class) == Line;
        if (bListOnLine && !bOnLine)
            continue;
        if ((!bListOnLine && bOnLine) || ClassUtil_GetClassRank(Class) > ClassUtil_GetClassRank(Head) ||
            (ClassUtil_GetClassRank(Class) == ClassUtil_GetClassRank(Head) &&
             ClassUtil_GetClassLevel(Class) > ClassUtil_GetClassLevel(Head)))
            List.assign(1, Class);
        else if (ClassUtil_GetClassRank(Class) == ClassUtil_GetClassRank(Head) &&
                 ClassUtil_GetClassLevel(Class) == ClassUtil_GetClassLevel(Head) &&
                 int32(List.size()) < PickMax)
            List.push_back(Class);
    }
    // Leaves before the random call, so a failed search draws no number.
    if (List.empty())
        return -1;
    const int32 Pick = Battle_Builtin(EBuiltin::_Prog_GetRandom, 1, int32(List.size()));
    return List[size_t(Clamp(Pick, 0, int32(List.size()) - 1))];
}
BATTLE_FUNCTION(UnitGrowth_ClassChange_RankUp_GetNewClass, 1)

int32 UnitGrowth_ClassChange_SetGrowthLog_GetIsDisp()
{
    const auto* M =
        BattleRecord_FindRow<const FMessageRow>(PLANDTID_define_battle_sys_gr_message, GROWTH_LOG_CLASS);
    // A missing message row counts as not displayed, and no log entry is written.
    return M ? M->km_gr_disp : 0;
}
BATTLE_FUNCTION(UnitGrowth_ClassChange_SetGrowthLog_GetIsDisp, 0)

int32 UnitGrowth_ClassChange_SetGrowthLog_GetMesId()
{
    const auto* M =
        BattleRecord_FindRow<const FMessageRow>(PLANDTID_define_battle_sys_gr_message, GROWTH_LOG_CLASS);
    return M ? M->km_gr_message_id : -1;
}
BATTLE_FUNCTION(UnitGrowth_ClassChange_SetGrowthLog_GetMesId, 0)

int32 UnitGrowth_ClassChange_SetGrowthLog_Raw(int32 Character, int32 Class)
{
    const int32 Row = UntiGrowthCommon_FindVoidSlot_BattleGrowthLogWork();
    if (Row != -1)
        UnitGrowthCommon_WriteGrowthLog(Row, Character, UnitGrowth_ClassChange_SetGrowthLog_GetMesId(),
                                        ClassUtil_GetNameGlobalkey(Class));
    return -1;
}
BATTLE_FUNCTION(UnitGrowth_ClassChange_SetGrowthLog_Raw, 2)

int32 UnitGrowth_ClassChange_SetGrowthLog(int32 Character, int32 Class)
{
    if (UnitGrowth_ClassChange_SetGrowthLog_GetIsDisp() != 0)
        UnitGrowth_ClassChange_SetGrowthLog_Raw(Character, Class);
    return -1;
}
BATTLE_FUNCTION(UnitGrowth_ClassChange_SetGrowthLog, 2)

int32 UnitGrowth_ClassChange_SetNewClass(int32 Character, int32 Class)
{
    // The class must be written first: the impress and equipment style steps receive just the
    // character, so whatever they take from its class has to be the new one.
    PlayerUnit_SetCharaClass(Character, Class);
    PlayerUnit_SetClassBtlImpress(Character);
    UnitGrowth_ClassChange_SetGrowthLog(Character, Class);
    EqStyle_EnableCheck(Character);
    return -1;
}
BATTLE_FUNCTION(UnitGrowth_ClassChange_SetNewClass, 2)

namespace
{
// Moves the character to Class; 0 when there is none (-1).
int32 _MoveTo(int32 Character, int32 Class)
{
    if (Class == -1)
        return 0;
    UnitGrowth_ClassChange_SetNewClass(Character, Class);
    return 1;
}
} // namespace

int32 UnitGrowth_ClassChange_Lvup(int32 Character)
{
    return _MoveTo(Character, UnitGrowth_ClassChange_LvUp_GetNewClass(Character));
}
BATTLE_FUNCTION(UnitGrowth_ClassChange_Lvup, 1)

int32 UnitGrowth_ClassChange_RankUp(int32 Character)
{
    return _MoveTo(Character, UnitGrowth_ClassChange_RankUp_GetNewClass(Character));
}
BATTLE_FUNCTION(UnitGrowth_ClassChange_RankUp, 1)

int32 UnitGrowth_ClassChange_Raw(int32 Character)
{
    const int32 Class = _Class(Character);
    // The row is tested first, so the class -1 of a missing character is not looked up.
    if (!PartyData_Character(Character) || _Fixed(Class))
        return 0;
    const int32 RankUp = ClassUtil_GetClassRankUpFlag(Class);
    // With the flag at 1 a rank-up is the only way on; when it finds no class, no level-up is
    // tried in its place.
    if (RankUp == 1)
        return UnitGrowth_ClassChange_RankUp(Character);
    // With the flag at 0 the character climbs inside its family, unless its build now points to
    // the opposite one of the weapon and mystic lines. The rank-up then searches the target line
    // again and, with nothing changed in between, gets the same answer.
    if (RankUp == 0)
        return UnitGrowth_ClassChange_IsOverClassRankUp(Character) == 1
                   ? UnitGrowth_ClassChange_RankUp(Character)
                   : UnitGrowth_ClassChange_Lvup(Character);
    // Any other flag value leaves the class as it is.
    Battle_Assert(0, "Invalid class_rankup (%d)", RankUp);
    return 0;
}
BATTLE_FUNCTION(UnitGrowth_ClassChange_Raw, 1)

int32 UnitGrowth_ClassChange(int32 Unit)
{
    const int32 C = SkillData_CharacterOfUnit(Unit);
    return C < 0 ? 0 : UnitGrowth_ClassChange_Raw(C);
}
BATTLE_FUNCTION(UnitGrowth_ClassChange, 1)
