/*
 * Computes the outcome of one action by one caster on one target and keeps it in a sheet row until
 * it is released. _CalcFunc_CalcMain picks a free row, _CalcFunc_CalcResultNew runs the action's
 * formula and copies the shared temp work into that row and its two blocks, and
 * _CalcFunc_CheckLegal then limits the values. The row index is returned as the id that the
 * getters take. FLAG_VALID in km_FLAG is what marks a row as taken, so a caller has to release its
 * id through CalcFunc_ResetResultWork before the row can be given out again.
 */
#include "Development/Src/QuorGame/Battle/Calc/CalcResultWork.h"

#include "Development/Src/QuorGame/Battle/Calc/CalcFormula.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcHelpers.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcTempWork.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

#include <bit>
#include <cstring>

namespace
{
// Bits of a result row's km_FLAG. CalcFunc_GetResultFlag hands the raw word to callers, so these
// values are visible outside and not just private to the getters.
constexpr int32 FLAG_VALID = 0x1;
constexpr int32 FLAG_CRITICAL = 0x2;
constexpr int32 FLAG_NO_HP_POPUP = 0x4;
constexpr int32 FLAG_TARGET_DELAY = 0x8;
constexpr int32 FLAG_RESIST_POPUP = 0x10;

// Bits of the word from CalcTemp_GetFlags. The layout differs from the FLAG_ bits, so the word
// can't be copied into km_FLAG and is translated bit by bit: TEMP_CRITICAL is 0x8000 here but
// becomes 0x2 in the row.
constexpr uint32 TEMP_CT1 = 1u << 7;
constexpr uint32 TEMP_CT1_SUCCESS = 1u << 8;
constexpr uint32 TEMP_CT2 = 1u << 10;
constexpr uint32 TEMP_CT2_SUCCESS = 1u << 11;
constexpr uint32 TEMP_CRITICAL = 1u << 15;
constexpr uint32 TEMP_DELAY = 1u << 16;
constexpr uint32 TEMP_DISP_DAMAGE = 1u << 18;
constexpr uint32 TEMP_DISP_REGIST = 1u << 19;

void ClearBlock(FCalcDamageBlock& B)
{
    B.km_UNIT_HP_CHANGE = 0;
    B.km_UNIT_AP_CHANGE = 0;
    B.km_UNION_HP_CHANGE = 0;
    B.km_UNION_AP_CHANGE = 0;
    B.km_MORAL_TEAM = 0;
    B.km_MORAL_UNION = 0;
    std::memset(B.km_UNIT_STATUS, 0, sizeof(B.km_UNIT_STATUS));
    std::memset(B.km_UNION_STATUS, 0, sizeof(B.km_UNION_STATUS));
}

int32 ClampHp(int32 V)
{
    // The limit is symmetric and the sign survives: 1200000 becomes 999999 and -1200000 becomes
    // -999999.
    return Clamp(V, -CALC_HP_CHANGE_LIMIT, CALC_HP_CHANGE_LIMIT);
}
} // namespace

BATTLE_HOT
FCalcDamageRow& CalcResult_Row(int32 Id)
{
    return CalcSheet_Row<FCalcDamageRow>(PLANDTID_t_battle_calc_damage, Id);
}

namespace
{
// The block in line, for this file's own readers and writers.
[[gnu::always_inline]] inline FCalcDamageBlock& BlockOf(int32 Id, int32 Side)
{
    // Any non-zero side, negative ones included, selects the caster's block, so the index is 0 or
    // 1 whatever the caller passes.
    const int32 Cast = Side ? 1 : 0;
    FQuorPlanSheet& S = GQuorPlanData->Sheets[PLANDTID_t_battle_calc_damage];
    // A sheet without the block is reported by the sheet store.
    if (Cast >= S.CastCount || S.RowCount <= 0) [[unlikely]]
        return *static_cast<FCalcDamageBlock*>(
            PlanSheet_GetCastRecord(PLANDTID_t_battle_calc_damage, Id, Cast));
    // Blocks lie at a fixed stride after CastBase within the row. Cast is widened to pointer size
    // before the multiplication, so the offset isn't computed in 32 bits.
    return *reinterpret_cast<FCalcDamageBlock*>(S.GetRow(Id) + S.CastBase + PTRINT(Cast) * S.CastStride);
}
} // namespace

BATTLE_HOT
FCalcDamageBlock& CalcResult_Block(int32 Id, int32 Side)
{
    // Out-of-line entry for other files; code here that runs for each result uses BlockOf directly
    // to save the call.
    return BlockOf(Id, Side);
}

BATTLE_HOT
int32 _CalcFunc_SearchVacantWork()
{
    // Takes the lowest free id by a linear scan. Nothing is reserved here: the row still counts as
    // vacant until _CalcFunc_CalcResultNew sets FLAG_VALID, so a second search before that returns
    // the same id. An empty or fully used sheet gives -1.
    const int32 Count = BattleRecord_SheetRowCount(PLANDTID_t_battle_calc_damage);
    for (int32 Id = 0; Id < Count; ++Id)
        if ((CalcResult_Row(Id).km_FLAG & FLAG_VALID) == 0)
            return Id;
    return -1;
}
// The second argument is the function's parameter count, here and in the registrations below, so
// it has to change along with the signature.
BATTLE_FUNCTION(_CalcFunc_SearchVacantWork, 0)

BATTLE_HOT
int32 _CalcFunc_InitWork(int32 Id)
{
    FCalcDamageRow& Row = CalcResult_Row(Id);
    Row.km_CT = 0;
    Row.km_TG = 0;
    Row.km_ACT = 0;
    // This drops FLAG_VALID too, so the row is vacant again after this call until the caller sets
    // the bit.
    Row.km_FLAG = 0;
    Row.km_RESULT = 0;
    Row.km_CT_TYPE = 0;
    Row.km_ADD_HIT = 0;
    Row.km_TADAN_HIT = 0;
    // Both blocks have to be cleared because the copy from the temp work writes status entries
    // only for marked statuses; leftovers from the row's previous result would otherwise remain.
    // km_TADAN_HIT_MASK keeps its old value until that copy assigns it.
    ClearBlock(BlockOf(Id, 0));
    ClearBlock(BlockOf(Id, 1));
    CalcSheet_ZeroInLine<sizeof(Row.km_ADD_DAMAGE)>(Row.km_ADD_DAMAGE);
    CalcSheet_ZeroInLine<sizeof(Row.km_TADAN_DAMAGE)>(Row.km_TADAN_DAMAGE);
    // Returned on every path, so here -1 doesn't signal a failure as it does in
    // _CalcFunc_CalcMain.
    return -1;
}
BATTLE_FUNCTION(_CalcFunc_InitWork, 1)

BATTLE_HOT
int32 _CalcFunc_SetResultWorkFromCalcWork(int32 Id)
{
    // Expects a row fresh from _CalcFunc_InitWork: flag bits are only ORed in below and unmarked
    // statuses are left alone. The ORing also preserves the FLAG_VALID set by
    // _CalcFunc_CalcResultNew.
    FCalcDamageRow& Row = CalcResult_Row(Id);
    FCalcDamageBlock& Tg = BlockOf(Id, 0);
    FCalcDamageBlock& Ct = BlockOf(Id, 1);
    // Created before the temp row is fetched and held until return, so its lifetime spans every
    // access through Temp.
    const FCalcTempPin Pin;
    FCalcTempRow& Temp = CalcTemp_Row();

    Tg.km_UNIT_HP_CHANGE = Temp.km_HP_DAMAGE_UNIT;
    Tg.km_UNION_HP_CHANGE = Temp.km_HP_DAMAGE_UNION;
    Ct.km_UNIT_HP_CHANGE = Temp.km_HP_DAMAGE_UNIT_CT;
    Ct.km_UNION_HP_CHANGE = Temp.km_HP_DAMAGE_UNION_CT;
    Tg.km_UNIT_AP_CHANGE = Temp.km_AP_DAMAGE_UNIT;
    Tg.km_UNION_AP_CHANGE = Temp.km_AP_DAMAGE_UNION;
    Ct.km_UNIT_AP_CHANGE = Temp.km_AP_DAMAGE_UNIT_CT;
    Ct.km_UNION_AP_CHANGE = Temp.km_AP_DAMAGE_UNION_CT;

    // Stored as damage less recovery, so a positive value is a net loss: damage 10 with recovery
    // 25 gives -15.
    Tg.km_MORAL_UNION = appWrapSub(Temp.km_MORAL_DAMAGE_UNION, Temp.km_MORAL_RECOVER_UNION);
    Tg.km_MORAL_TEAM = appWrapSub(Temp.km_MORAL_DAMAGE_TEAM, Temp.km_MORAL_RECOVER_TEAM);

    const int32 ActResult = CalcTemp_GetActResult();
    // An action result of 0 is recorded as 1; other values pass through, narrowed to the field's
    // type.
    Row.km_RESULT = s_short(ActResult == 0 ? 1 : ActResult);

    const uint32 Flags = CalcTemp_GetFlags();
    // Odd types belong to CT1 and even ones to CT2, a split that _CalcFunc_CheckLegalTemp relies
    // on. CT1 wins if both bits are set. With the menu's automatic setting on, the outcome is
    // already known and is encoded as 3 or 5 (CT2: 4 or 6) for success or not; otherwise the type
    // is 1 (CT2: 2) and the success bit is ignored.
    if (Flags & TEMP_CT1)
    {
        if (Battle_CallBuiltin(EBuiltin::_DaxMenu_CriticalTriggerOffenceIsAuto, 0))
            Row.km_CT_TYPE = (Flags & TEMP_CT1_SUCCESS) ? 3 : 5;
        else
            Row.km_CT_TYPE = 1;
    }
    else if (Flags & TEMP_CT2)
    {
        if (Battle_CallBuiltin(EBuiltin::_DaxMenu_CriticalTriggerDefenceIsAuto, 0))
            Row.km_CT_TYPE = (Flags & TEMP_CT2_SUCCESS) ? 4 : 6;
        else
            Row.km_CT_TYPE = 2;
    }
    else
        Row.km_CT_TYPE = 0;

    if (Flags & TEMP_CRITICAL)
        Row.km_FLAG |= FLAG_CRITICAL;
    if (Flags & TEMP_DELAY)
        Row.km_FLAG |= FLAG_TARGET_DELAY;
    // The sense is inverted: the temp work says when to show damage, while the row says when not
    // to.
    if ((Flags & TEMP_DISP_DAMAGE) == 0)
        Row.km_FLAG |= FLAG_NO_HP_POPUP;
    if (Flags & TEMP_DISP_REGIST)
        Row.km_FLAG |= FLAG_RESIST_POPUP;

    // A displayed result without a multi-hit list is turned into a list of one, so readers that
    // walk the hits still find the damage. With union damage 120 the count becomes 1 and entry 0
    // becomes 120. This writes to the temp row, so it has to come before the copy below.
    if (Temp.km_tadan_num == 0 && (Flags & TEMP_DISP_DAMAGE))
    {
        Temp.km_tadan_num = 1;
        Temp.km_TADAN_DAMAGE[0] = Temp.km_HP_DAMAGE_UNION;
    }

    // All slots of both damage arrays are copied whatever the counts say; the counts tell readers
    // how many entries are meaningful, and the indexed getters enforce that.
    Row.km_ADD_HIT = s_char(Temp.km_tuigeki_num);
    for (int32 I = 0; I < 4; ++I)
        Row.km_ADD_DAMAGE[I] = Temp.km_TUIGEKI_DAMAGE[I];
    Row.km_TADAN_HIT = s_char(Temp.km_tadan_num);
    for (int32 I = 0; I < 32; ++I)
        Row.km_TADAN_DAMAGE[I] = Temp.km_TADAN_DAMAGE[I];
    Row.km_TADAN_HIT_MASK = CalcTemp_GetHitMask();

    // Zeroed first, so without any status the five masks are 0 and the loop below doesn't run.
    uint64 Sets[5] = {};
    if (CalcTemp_HasAnyStatus())
        CalcTemp_GetStatusSets(Sets);
    const uint64 UnitSet = Sets[int32(ECalcStatusSet::TargetUnitSet)];
    const uint64 UnitReset = Sets[int32(ECalcStatusSet::TargetUnitReset)];
    const uint64 CasterReset = Sets[int32(ECalcStatusSet::CasterUnitReset)];
    const uint64 UnionSet = Sets[int32(ECalcStatusSet::UnionSet)];
    const uint64 UnionReset = Sets[int32(ECalcStatusSet::UnionReset)];
    // Visits each status marked in at least one set once, lowest bit first, as Marked &= Marked -
    // 1 drops the lowest set bit. Marked 0b10100 gives S = 2, then S = 4, then ends. The bit
    // number is also the index into the status arrays.
    for (uint64 Marked = UnitSet | UnitReset | CasterReset | UnionSet | UnionReset; Marked;
         Marked &= Marked - 1)
    {
        const int32 S = std::countr_zero(Marked);
        const uint64 Bit = uint64(1) << S;
        if (UnitSet & Bit)
            Tg.km_UNIT_STATUS[S] = 1;
        // Tested after the set bit, so a status in both sets ends up as 0xFF, a reset. The union
        // pair below follows the same order.
        if (UnitReset & Bit)
            Tg.km_UNIT_STATUS[S] = 0xFF;
        if (CasterReset & Bit)
            Ct.km_UNIT_STATUS[S] = 0xFF;
        if (UnionSet & Bit)
            Tg.km_UNION_STATUS[S] = 1;
        if (UnionReset & Bit)
            Tg.km_UNION_STATUS[S] = 0xFF;
    }

    // In the caster's block these two fields carry the temp row's resist work values, not a morale
    // change as in the target's block. A reader has to know which side it is looking at before
    // interpreting them.
    Ct.km_MORAL_TEAM = Temp.km_resist_butsu_work;
    Ct.km_MORAL_UNION = Temp.km_resist_mgc_work;
    return 0;
}
BATTLE_FUNCTION(_CalcFunc_SetResultWorkFromCalcWork, 1)

BATTLE_HOT
int32 _CalcFunc_CheckLegalTemp(int32 Id)
{
    // Depends on km_ACT, so the row has to be filled in first. For a multi-attack action, result 2
    // is turned into 3 and the CT2 trigger types are removed: type 4 becomes 0, while type 3
    // stays. Other actions pass unchanged.
    FCalcDamageRow& Row = CalcResult_Row(Id);
    if (BattleActionData_IsMultiAttackAction(Row.km_ACT))
    {
        if (Row.km_RESULT == 2)
            Row.km_RESULT = 3;
        if (Row.km_CT_TYPE == 2 || Row.km_CT_TYPE == 4 || Row.km_CT_TYPE == 6)
            Row.km_CT_TYPE = 0;
    }
    return 1;
}
BATTLE_FUNCTION(_CalcFunc_CheckLegalTemp, 1)

BATTLE_HOT
int32 _CalcFunc_CheckLegal(int32 Id)
{
    FCalcDamageBlock& Tg = BlockOf(Id, 0);
    FCalcDamageBlock& Ct = BlockOf(Id, 1);
    // Only the four HP changes are limited. AP changes and the per-hit damage lists keep their
    // values, so a hit entry can exceed the limited HP total.
    Ct.km_UNIT_HP_CHANGE = ClampHp(Ct.km_UNIT_HP_CHANGE);
    Tg.km_UNIT_HP_CHANGE = ClampHp(Tg.km_UNIT_HP_CHANGE);
    Ct.km_UNION_HP_CHANGE = ClampHp(Ct.km_UNION_HP_CHANGE);
    Tg.km_UNION_HP_CHANGE = ClampHp(Tg.km_UNION_HP_CHANGE);
    return _CalcFunc_CheckLegalTemp(Id);
}
BATTLE_FUNCTION(_CalcFunc_CheckLegal, 1)

BATTLE_HOT
int32 _CalcFunc_CalcResultNew(int32 Id, int32 Caster, int32 Target, int32 Action)
{
    _CalcFunc_InitWork(Id);
    FCalcDamageRow& Row = CalcResult_Row(Id);
    // Set after _CalcFunc_InitWork, which would wipe it, and before the formula runs, so a vacancy
    // search made meanwhile skips this row.
    Row.km_FLAG |= FLAG_VALID;
    Row.km_CT = s_char(Caster);
    Row.km_TG = s_char(Target);
    Row.km_ACT = s_short(Action);
    // The action's own sheet row decides which formula is run.
    const int32 Formula = CalcSheet_Action(Action).km_Func;
    Battle_Trace(0, 0x4040, "\tCalcResult: WorkId=%d, CT=%d, TG=%d, ACT=%d, Func=%d\n", Id, Caster, Target,
                 Action, Formula);
    // The return value isn't used; the outcome is picked up from the temp work by the next call,
    // so nothing that alters the temp work may come between the two.
    Battle_CalcFuncCallMain(Formula, Caster, Target, Action, 6);
    _CalcFunc_SetResultWorkFromCalcWork(Id);
    return 0;
}
BATTLE_FUNCTION(_CalcFunc_CalcResultNew, 4)

namespace
{
// Whether looking a result row's blocks up is free of reports: the sheet has
// rows and both blocks.
bool ResultBlocksHeld()
{
    // A count above 1 covers block 1 and therefore block 0 as well. These are the same conditions
    // that BlockOf tests before taking its slow path, so the two have to change together.
    const FQuorPlanSheet& S = GQuorPlanData->Sheets[PLANDTID_t_battle_calc_damage];
    return S.CastCount > 1 && S.RowCount > 0;
}

// The result's trace lines.
[[gnu::noinline, gnu::cold]] void TraceResult(int32 Id)
{
    const FCalcDamageRow& Row = CalcResult_Row(Id);
    const FCalcDamageBlock& Tg = CalcResult_Block(Id, 0);
    const FCalcDamageBlock& Ct = CalcResult_Block(Id, 1);
    Battle_Trace(0, 0x4040, "\tRESULT/CT_TYPE/FLAG   = %d/%d/%#x\n", int32(Row.km_RESULT),
                 int32(Row.km_CT_TYPE), Row.km_FLAG);
    Battle_Trace(0, 0x4040, "\tTG_UNIT_HP/AP_CHANGE  = %d/%d\n", Tg.km_UNIT_HP_CHANGE, Tg.km_UNIT_AP_CHANGE);
    Battle_Trace(0, 0x4040, "\tCT_UNIT_HP/AP_CHANGE  = %d/%d\n", Ct.km_UNIT_HP_CHANGE, Ct.km_UNIT_AP_CHANGE);
    Battle_Trace(0, 0x4040, "\tTG_UNION_HP/AP_CHANGE = %d/%d\n", Tg.km_UNION_HP_CHANGE,
                 Tg.km_UNION_AP_CHANGE);
    Battle_Trace(0, 0x4040, "\tCT_UNION_HP/AP_CHANGE = %d/%d\n", Ct.km_UNION_HP_CHANGE,
                 Ct.km_UNION_AP_CHANGE);
    Battle_Trace(0, 0x4040, "\tADD/TADAN_HIT         = %d/%d\n", int32(Row.km_ADD_HIT),
                 int32(Row.km_TADAN_HIT));
    // Labels count from 1 and indices from 0: two additional hits print ADD_DAMAGE1 and
    // ADD_DAMAGE2 from entries 0 and 1. The values go through the public getters, so their index
    // checks apply here too.
    for (int32 I = 0; I < Row.km_ADD_HIT; ++I)
        Battle_Trace(0, 0x4040, "\t  ADD_DAMAGE%d        = %d\n", I + 1,
                     CalcFunc_GetAdditionalAttackDamage(Id, I));
    for (int32 I = 0; I < Row.km_TADAN_HIT; ++I)
        Battle_Trace(0, 0x4040, "\t  TADAN_DAMAGE%d      = %d\n", I + 1,
                     CalcFunc_GetTadanDamageDamage(Id, I));
    Battle_Trace(0, 0x4040, "\tTADAN_HIT_MASK        = 0x%08x\n", Row.km_TADAN_HIT_MASK);
}
} // namespace

BATTLE_HOT
int32 _CalcFunc_CalcMain(int32 Caster, int32 Target, int32 Action)
{
    // The only failure handled here is a sheet with no free row, which returns -1 before any row
    // is touched. Callers have to check for that before passing the id to a getter.
    const int32 Id = _CalcFunc_SearchVacantWork();
    if (Id < 0)
    {
        Battle_Assert(0, "\t:_CalcFunc_CalcMain: No Vacant Work.\n");
        return -1;
    }
    _CalcFunc_CalcResultNew(Id, Caster, Target, Action);
    // Has to follow the calculation, since it corrects the values already stored in the row.
    _CalcFunc_CheckLegal(Id);

    // The rows are looked up for the lines only, unless a look-up reports a
    // sheet without its blocks.
    if (Battle_TraceIsOn() || !ResultBlocksHeld()) [[unlikely]]
        TraceResult(Id);
    return Id;
}
BATTLE_FUNCTION(_CalcFunc_CalcMain, 3)

BATTLE_HOT
int32 CalcFunc_CalcResult(int32 Caster, int32 Target, int32 Action)
{
    return _CalcFunc_CalcMain(Caster, Target, Action);
}
BATTLE_FUNCTION(CalcFunc_CalcResult, 3)

BATTLE_HOT
int32 CalcFunc_ResetResultWork(int32 Id)
{
    // Only the valid bit is cleared. The other values stay readable until the row is used again,
    // when _CalcFunc_InitWork clears them, so a getter on a released id can still return old data.
    CalcResult_Row(Id).km_FLAG &= ~FLAG_VALID;
    return -1;
}
BATTLE_FUNCTION(CalcFunc_ResetResultWork, 1)

int32 CalcFunc_ResetResultWorkAll()
{
    // Releases every row, including those whose ids are still held elsewhere; the next calculation
    // starts again from id 0.
    const int32 Count = BattleRecord_SheetRowCount(PLANDTID_t_battle_calc_damage);
    for (int32 Id = 0; Id < Count; ++Id)
        CalcFunc_ResetResultWork(Id);
    return -1;
}
BATTLE_FUNCTION(CalcFunc_ResetResultWorkAll, 0)

int32 _CalcFunc_ResetCalcWork()
{
    // Concerns the temp work that formulas fill, not the result rows, which stay taken.
    CalcTemp_Clear();
    return -1;
}
BATTLE_FUNCTION(_CalcFunc_ResetCalcWork, 0)

// Result getters.

#define VDK_CALC_FLAG_GETTERS(X)                                                                             \
    X(CalcFunc_GetResultFlag_IsValid, FLAG_VALID)                                                            \
    X(CalcFunc_GetResultFlag_IsCriticalHit, FLAG_CRITICAL)                                                   \
    X(CalcFunc_GetResultFlag_IsNoHpPopup, FLAG_NO_HP_POPUP)                                                  \
    X(CalcFunc_GetResultFlag_IsTargetDelay, FLAG_TARGET_DELAY)                                               \
    X(CalcFunc_GetResultFlag_IsDispResistPopup, FLAG_RESIST_POPUP)
#define VDK_CALC_DEFINE_FLAG_GETTER(Name, Mask)                                                              \
    int32 Name(int32 Id)                                                                                     \
    {                                                                                                        \
        return (CalcResult_Row(Id).km_FLAG & (Mask)) ? 1 : 0;                                                \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 1)
VDK_CALC_FLAG_GETTERS(VDK_CALC_DEFINE_FLAG_GETTER)
#undef VDK_CALC_DEFINE_FLAG_GETTER

#define VDK_CALC_ROW_GETTERS(X)                                                                              \
    X(CalcFunc_GetResultFlag, km_FLAG)                                                                       \
    X(CalcFunc_GetResultType, km_RESULT)                                                                     \
    X(CalcFunc_GetCriticalTriggerType, km_CT_TYPE)                                                           \
    X(CalcFunc_GetAdditionalAttackNum, km_ADD_HIT)                                                           \
    X(CalcFunc_GetTadanAttackNum, km_TADAN_HIT)                                                              \
    X(CalcFunc_GetTadanDamageMask, km_TADAN_HIT_MASK)
#define VDK_CALC_DEFINE_ROW_GETTER(Name, Member)                                                             \
    int32 Name(int32 Id)                                                                                     \
    {                                                                                                        \
        return CalcResult_Row(Id).Member;                                                                    \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 1)
VDK_CALC_ROW_GETTERS(VDK_CALC_DEFINE_ROW_GETTER)
#undef VDK_CALC_DEFINE_ROW_GETTER

#define VDK_CALC_BLOCK_GETTERS(X)                                                                            \
    X(CalcFunc_GetHpChangeValue, km_UNIT_HP_CHANGE)                                                          \
    X(CalcFunc_GetApChangeValue, km_UNIT_AP_CHANGE)                                                          \
    X(CalcFunc_GetUnionHpChangeValue, km_UNION_HP_CHANGE)                                                    \
    X(CalcFunc_GetUnionApChangeValue, km_UNION_AP_CHANGE)
#define VDK_CALC_DEFINE_BLOCK_GETTER(Name, Member)                                                           \
    int32 Name(int32 Id, int32 Side)                                                                         \
    {                                                                                                        \
        return CalcResult_Block(Id, Side).Member;                                                            \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 2)
VDK_CALC_BLOCK_GETTERS(VDK_CALC_DEFINE_BLOCK_GETTER)
#undef VDK_CALC_DEFINE_BLOCK_GETTER

int32 CalcFunc_GetAdditionalAttackDamage(int32 Id, int32 Index)
{
    const FCalcDamageRow& Row = CalcResult_Row(Id);
    // The fixed bound of 4 guards the array even if the stored count is larger. With a count of 2,
    // indices 0 and 1 are accepted and 2 is refused. As 0 can also be a real damage value, callers
    // should stay below CalcFunc_GetAdditionalAttackNum instead of testing the result.
    if (Index < 0 || Index >= Row.km_ADD_HIT || Index >= 4)
    {
        Battle_Assert(0, "\t:CalcFunc_GetAdditionalAttackDamage: Invalid AttackIndex.[Num/Max:%d/%d]\n",
                      Index, int32(Row.km_ADD_HIT));
        return 0;
    }
    return Row.km_ADD_DAMAGE[Index];
}
BATTLE_FUNCTION(CalcFunc_GetAdditionalAttackDamage, 2)

BATTLE_HOT
int32 CalcFunc_GetTadanDamageDamage(int32 Id, int32 Index)
{
    const FCalcDamageRow& Row = CalcResult_Row(Id);
    // Same scheme as for additional attacks, with 32 slots: index 32 is refused even if the count
    // were 40.
    if (Index < 0 || Index >= Row.km_TADAN_HIT || Index >= 32)
    {
        Battle_Assert(0, "\t:CalcFunc_GetTadanDamageDamage: Invalid AttackIndex.[Num/Max:%d/%d]\n", Index,
                      int32(Row.km_TADAN_HIT));
        return 0;
    }
    return Row.km_TADAN_DAMAGE[Index];
}
BATTLE_FUNCTION(CalcFunc_GetTadanDamageDamage, 2)

int32 _CalcFunc_GetWorkValue(int32 Id, int32 Side, int32 Kind, int32 Index)
{
    const FCalcDamageRow& Row = CalcResult_Row(Id);
    // Looked up for every kind, though only kinds 4 to 7 read it, so Side has to select an
    // existing block even when a plain row value is wanted.
    const FCalcDamageBlock& Block = CalcResult_Block(Id, Side);
    switch (Kind)
    {
        case 1:
            return Row.km_FLAG;
        case 2:
            return Row.km_RESULT;
        case 3:
            return Row.km_CT_TYPE;
        case 4:
            return Block.km_UNIT_HP_CHANGE;
        case 5:
            return Block.km_UNIT_AP_CHANGE;
        case 6:
            return Block.km_UNION_HP_CHANGE;
        case 7:
            return Block.km_UNION_AP_CHANGE;
        case 8:
            return Row.km_ADD_HIT;
        case 9:
            // Kinds 9 and 11 are the only ones that use Index, and they go through the checked
            // getters, so a bad index asserts and gives 0 here as well.
            return CalcFunc_GetAdditionalAttackDamage(Id, Index);
        case 10:
            return Row.km_TADAN_HIT;
        case 11:
            return CalcFunc_GetTadanDamageDamage(Id, Index);
        case 12:
            return Row.km_TADAN_HIT_MASK;
        default:
            return 0;
    }
}
BATTLE_FUNCTION(_CalcFunc_GetWorkValue, 4)
