// Union gambit lists and union target selection.
#include "Development/Src/QuorGame/Battle/AI/LogicTargetUnion.h"

#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"
#include "Development/Src/QuorGame/Battle/AI/LogicGambit.h"
#include "Development/Src/QuorGame/Battle/AI/LogicGambitCandidates.h"
#include "Development/Src/QuorGame/Battle/AI/LogicTargetUnit.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStatusControl.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionCommand.h"

namespace
{
using FUnionRuleRow = FQuorPlanDatalogic_target_unionSt;
using FCommandRow = FQuorPlanDatabattle_commandSt;
using FLockupRow = FQuorPlanDatabattle_lockupSt;

// Union statuses the list walk reads.
constexpr int32 STATUS_DRAWS_ATTACKS = 19;
// Holding this keeps a party union out of the second pass of
// LogicTargetUnion_SelectTarget_AttrCheck, so the last, unmasked pass is the one whose mask admits
// it.
constexpr int32 STATUS_CHOSEN_LAST = 20;
// Holding either of these two statuses sets Invert to 1 for the whole list walk of the union that
// is choosing.
constexpr int32 STATUS_SIDES_SWAPPED_A = 12;
constexpr int32 STATUS_SIDES_SWAPPED_B = 13;
constexpr int32 UNIT_STATUS_TURN_MARK = 59;
// The default list and the debug override's list.
constexpr int32 LTUO_DEFAULT = 1;
constexpr int32 LTUO_DEBUG = 0;
constexpr int32 LTUO_SPECIAL_BATTLE_5 = 3;

bool _Bit(uint32 Word, int32 Bit)
{
    // Bit must lie in 0 to 31. The word is unsigned so that shifting down bit 31 brings in zeros
    // rather than sign bits.
    return ((Word >> Bit) & 1u) != 0;
}

const FUnionRuleRow* _Rule(int32 Id)
{
    return BattleRecord_FindRowReported<const FUnionRuleRow>(PLANDTID_logic_target_union, Id,
                                                             "logic_target_union pos %d is out of range");
}

// A flag accessor: -1 (or Below) for an id below 0, 0 for a missing row.
int32 _FlagBit(int32 Id, int32 Bit, int32 Below)
{
    if (Id < 0)
        return Below;
    const FUnionRuleRow* R = _Rule(Id);
    return R && _Bit(R->km_flags, Bit) ? 1 : 0;
}

// Row and caller data that stay fixed while one rule row is evaluated, handed to the three
// callbacks through the untyped Context of FGambitPass. LogicTargetUnion_SelectTarget_AttrCheck
// fills it by position, and since each field is an int32, a changed field order would compile and
// silently swap values.
struct FUnionEval
{
    int32 Union;
    int32 Given;
    // Reaches the core only through _UnionEvaluate; the gate callback passes 0 in its place.
    int32 MaxTargeted;
    int32 KeepNoTarget;
    int32 NoDistance;
    int32 Invert;
    // Needed only for the message of _UnionConflict.
    int32 Id;
};

// Runs the core in mode 0, whose result is used as a bit set with one bit per union. Mask
// restricts the candidates, which is how a later condition narrows the result of an earlier one.
int32 _UnionEvaluate(const void* Context, const FGambitCondition& C, int32 Mask)
{
    const auto& E = *static_cast<const FUnionEval*>(Context);
    return LogicGambit_Core(0, Mask, E.Union, E.Given, -1, C.Type, C.Subject, C.Value1, C.Value2,
                            E.MaxTargeted, E.KeepNoTarget, E.NoDistance, 0, E.Invert, -1, 1);
}

// Runs the core in mode 2 and keeps only whether the answer is nonzero. The mask is -1, so a gate
// asks about the whole field and not about the candidates gathered so far.
bool _UnionFound(const void* Context, const FGambitCondition& C)
{
    const auto& E = *static_cast<const FUnionEval*>(Context);
    return LogicGambit_Core(2, -1, E.Union, E.Given, -1, C.Type, C.Subject, C.Value1, C.Value2, 0,
                            E.KeepNoTarget, E.NoDistance, 0, E.Invert, -1, 1) != 0;
}

// Reports a row that marks one condition as both OR member and gate. It returns nothing, so the
// caller goes on and treats the condition as an OR member.
void _UnionConflict(const void* Context)
{
    const auto& E = *static_cast<const FUnionEval*>(Context);
    Battle_Assert(0, "OR and SUB coudnt use at once! caster_union_id = %d, logic_target_union pos %d",
                  E.Union, E.Id);
}

// A random nearest enemy union of U, -1 if none.
int32 _NearestEnemy(int32 Union)
{
    // Invert is 0 on this path, so statuses 12 and 13 of the union are not passed on to this
    // search.
    return LogicTargetUnion_SelectTargetKC(Union, 15, 10, -1, -1);
}

int32 _HoldsUnionStatus(int32 Union, int32 Status)
{
    return BattleUnion_IsBadStatus(Union, Status) == 1 ? 1 : 0;
}
} // namespace

int32 LogicTarget_MaxTargetedOfFlags(uint32 Flags)
{
    // The lowest set bit wins when several are on: flags 0x6 have bits 1 and 2 set and give 2,
    // while 0x7 gives 3.
    return _Bit(Flags, 0) ? 3 : _Bit(Flags, 1) ? 2 : _Bit(Flags, 2) ? 1 : 0;
}

// Bits 8 to 10 choose the grouping. With bits 8 and 9 it is (1 or 2) and 3; with 8 and 10 it is (1
// or 3) and 2; with 9 and 10 it is 1 and (2 or 3); with all three it is 1 or 2 or 3. Otherwise
// each present condition narrows the one before, and a single OR bit has no effect.
int32 LogicTarget_CombinePass(const std::array<FGambitCondition, 3>& C, uint32 Flags, int32 Mask,
                              const FGambitPass& Pass)
{
    const bool Or1 = _Bit(Flags, 8), Or2 = _Bit(Flags, 9), Or3 = _Bit(Flags, 10);
    const bool Gate2 = _Bit(Flags, 11), Gate3 = _Bit(Flags, 12);
    const bool Has2 = C[1].Subject != -1, Has3 = C[2].Subject != -1;
    auto Eval = [&](int32 I, int32 M) { return Pass.Evaluate(Pass.Context, C[size_t(I)], M); };
    // A gate leaves the set as it is or empties it, and never picks members. A plain condition is
    // evaluated with the current set as its mask. With R = 0b0110, a gate that finds something
    // keeps 0b0110, and one that finds nothing gives 0.
    auto Narrow = [&](int32 I, bool Gate, int32 R)
    { return Gate ? (Pass.Found(Pass.Context, C[size_t(I)]) ? R : 0) : Eval(I, R); };
    // M is the mask for the added condition, separate from R, because an OR member must be able to
    // bring in unions that R does not hold.
    auto OrIn = [&](int32 I, bool Gate, int32 R, int32 M)
    {
        if (Gate)
            Pass.Conflict(Pass.Context);
        return R | Eval(I, M);
    };

    // Condition 1 is the base of each grouping, so a row without it yields no candidates even when
    // conditions 2 and 3 are present.
    if (C[0].Subject == -1)
        return 0;
    int32 R = Eval(0, Mask);
    if (Or1 && Or2)
    {
        // The OR partner is evaluated with -1 instead of Mask, so it is not held to the current
        // pass. If condition 1 gives 0b0001 and condition 2 gives 0b0100, R becomes 0b0101, and a
        // plain condition 3 then narrows that.
        if (Has2)
            R = OrIn(1, Gate2, R, -1);
        if (Or3)
            return Has3 ? OrIn(2, Gate3, R, -1) : R;
    }
    else if (Or1 && Or3)
    {
        if (Has3)
            R = OrIn(2, Gate3, R, -1);
        return Has2 ? Narrow(1, Gate2, R) : R;
    }
    else
    {
        // The result of condition 1 is kept because condition 2 is about to narrow R. With First =
        // 0b0111 and condition 2 leaving 0b0001, condition 3 still searches 0b0111 and may add
        // 0b0100, giving 0b0101.
        const int32 First = R;
        if (Has2)
            R = Narrow(1, Gate2, R);
        if (Or2 && Or3)
            return Has3 ? OrIn(2, Gate3, R, First) : R;
    }
    return Has3 ? Narrow(2, Gate3, R) : R;
}

int32 LogicTargetUnionData_GetLTU(int32 Id)
{
    if (Id < 0)
        return -1;
    const FUnionRuleRow* R = _Rule(Id);
    return R ? R->km_ltu_id : -1;
}
BATTLE_FUNCTION(LogicTargetUnionData_GetLTU, 1)

int32 LogicTargetUnionData_IsRethinkLTUo(int32 Id)
{
    return _FlagBit(Id, 4, -1);
}
BATTLE_FUNCTION(LogicTargetUnionData_IsRethinkLTUo, 1)

int32 LogicTargetUnionData_IsForceRethinkLTUo(int32 Id)
{
    return _FlagBit(Id, 7, -1);
}
BATTLE_FUNCTION(LogicTargetUnionData_IsForceRethinkLTUo, 1)

int32 LogicTargetUnionData_IsNeedKeyAction(int32 Id)
{
    return _FlagBit(Id, 15, -1);
}
BATTLE_FUNCTION(LogicTargetUnionData_IsNeedKeyAction, 1)

int32 LogicTargetUnionData_IsWatchCantTargetStatus(int32 Id)
{
    // An id below 0 gives 0 here rather than -1, so callers cannot tell it from a row whose flag
    // is off.
    return _FlagBit(Id, 3, 0);
}
BATTLE_FUNCTION(LogicTargetUnionData_IsWatchCantTargetStatus, 1)

int32 LogicTargetUnionData_GetTargetMax(int32 Id)
{
    if (Id < 0)
        return -1;
    const FUnionRuleRow* R = _Rule(Id);
    return R ? LogicTarget_MaxTargetedOfFlags(R->km_flags) : 0;
}
BATTLE_FUNCTION(LogicTargetUnionData_GetTargetMax, 1)

int32 LogicTargetUnionData_GetKeyCntMax(int32 Id)
{
    if (Id < 0)
        return 0;
    const FUnionRuleRow* R = _Rule(Id);
    // Bits 13 and 14 are not added up: either one, or both, give 1.
    return R && (_Bit(R->km_flags, 13) || _Bit(R->km_flags, 14)) ? 1 : 0;
}
BATTLE_FUNCTION(LogicTargetUnionData_GetKeyCntMax, 1)

int32 LogicTargetUnion_SelectTarget_AttrCheck(int32 Union, int32 Given, int32 MaxTargeted, int32 Id,
                                              int32 Invert)
{
    const FUnionRuleRow* R = _Rule(Id);
    if (!R)
        return 0;
    // Player unions holding status 19 are tried first, those holding 20 last.
    int32 First = 0, Middle = 0;
    // A union holding both statuses counts for First only, and one holding status 19 alone is in
    // both masks. If unions 0 to 2 are the enabled party unions, 1 holds 19 and 2 holds 20, First
    // is 0b010 and Middle is 0b011.
    for (int32 U = 0; U < PARTY_UNION_COUNT; ++U)
    {
        if (BattleUnion_IsEnable(U) != 1)
            continue;
        if (_HoldsUnionStatus(U, STATUS_DRAWS_ATTACKS))
            First |= 1 << U;
        if (!_HoldsUnionStatus(U, STATUS_CHOSEN_LAST))
            Middle |= 1 << U;
    }
    // Values go in by field order. The struct is a local that Pass points to, so Pass must not be
    // kept beyond this call.
    const FUnionEval E{Union,  Given, MaxTargeted, _Bit(R->km_flags, 3) ? 1 : 0, _Bit(R->km_flags, 5) ? 1 : 0,
                       Invert, Id};
    const FGambitPass Pass{&_UnionEvaluate, &_UnionFound, &_UnionConflict, &E};
    const auto Conditions = LogicTarget_Conditions(*R);
    // The first pass with a nonempty set decides, so later masks are fallbacks and not additions.
    // The first two masks hold party bits only; -1 opens the search to the other unions and to
    // those left out of Middle.
    for (int32 Mask : {First, Middle, -1})
    {
        // An empty mask would leave condition 1 nothing to choose from, so the pass is dropped
        // before any evaluation.
        if (Mask == 0)
            continue;
        if (int32 Set = LogicTarget_CombinePass(Conditions, R->km_flags, Mask, Pass))
            return Set;
    }
    return 0;
}
BATTLE_FUNCTION(LogicTargetUnion_SelectTarget_AttrCheck, 5)

int32 LogicTargetUnion_SelectTarget(int32 Union, int32 First)
{
    FUnionBattleRow* U = BattleUnion_FindRow(Union);
    Battle_Assert(U != nullptr, "LogicTargetUnion_SelectTarget : Invalid union %d", Union);
    // Leaving here, or with no row accepted, returns -1 and does not touch the temp fields, so
    // callers must check the result before reading them.
    if (!U || LogicCommon_IsAllUnitCantThink(Union) == 1)
        return -1;
    const FUnionRuleRow* Head = _Rule(First);
    if (!Head)
        return -1;
    const int32 Invert =
        _HoldsUnionStatus(Union, STATUS_SIDES_SWAPPED_A) || _HoldsUnionStatus(Union, STATUS_SIDES_SWAPPED_B)
            ? 1
            : 0;
    // The first row alone sets the length of the list; the counts of later rows are not read.
    // First = 40 with a count of 3 walks rows 40, 41 and 42.
    const int32 End = First + Head->km_list_count;
    for (int32 I = First; I < End; ++I)
    {
        const FUnionRuleRow* R = _Rule(I);
        if (!R)
            break;
        // Tested before the rate roll, so a row barred this way uses up no random number.
        if (_Bit(uint32(U->km_logic_flag), 1) && _Bit(R->km_flags, 6))
            continue;
        // One roll per row, made before the costly condition search. A failed roll moves on to the
        // next row, so row order is also priority order.
        if (!(Battle_Random(100) < R->km_rate))
            continue;
        int32 Set = LogicTargetUnion_SelectTarget_AttrCheck(
            Union, -1, LogicTarget_MaxTargetedOfFlags(R->km_flags), I, Invert);
        const FCommandRow* Command =
            R->km_command_id >= 0
                ? BattleRecord_FindRowReported<const FCommandRow>(PLANDTID_battle_command, R->km_command_id,
                                                                  "battle_command row %d is out of range")
                : nullptr;
        // The move filter has to run before the random pick, since it can empty the set and send
        // the walk to the next row.
        if (Command && Command->km_is_move == 1)
            Set = LogicGambit_FilterMoveCommand_Union(Union, Set);
        if (Set <= 0)
            continue;
        const int32 Sub = LogicCommon_BITFLG_GET_RAND(Set);
        const int32 SubTargetCommand = Command && Command->km_is_sub_target == 1 ? 1 : 0;
        // The picked union is the main target when SubTargetCommand and Invert are equal (0 and 0,
        // or 1 and 1). When they differ, the main target is a nearest enemy instead, and the
        // picked union is stored only as sub target.
        const int32 Target = SubTargetCommand != Invert ? _NearestEnemy(Union) : Sub;
        // The row is given up when its unit list cannot use the key action on this target. Rows
        // without a unit list skip the test.
        if (_Bit(R->km_flags, 15) && R->km_ltu_id >= 0 &&
            LogicTargetUnit_CanUseKeyAction(Union, Target, R->km_ltu_id, Sub, 1) == 0)
            continue;
        // Written only once a row has passed every test, so a rejected row leaves no partial
        // choice behind. The returned value is the row's own id, not its offset in the list.
        U->km_temp_command = s_short(R->km_command_id);
        U->km_temp_target_union_id = s_short(Target);
        U->km_temp_sub_target_union_id = s_short(Sub);
        return I;
    }
    return -1;
}
BATTLE_FUNCTION(LogicTargetUnion_SelectTarget, 2)

int32 LogicTargetUnion_GetLTUo(int32 Union)
{
    // The debug list comes before all other rules. Flag 3 exempts union 8 from it, which then goes
    // through the normal choice below.
    if (DebugOstra_DebugFlg_Check(1) == 1 && !(DebugOstra_DebugFlg_Check(3) == 1 && Union == 8))
        return LTUO_DEBUG;
    // All five are read up front because the trace prints them together. The labels in that text
    // are one higher than the status numbers passed here: 02 stands for status 1 and 11 for status
    // 10.
    const int32 Bad[] = {BattleUnion_IsBadStatus(Union, 1), BattleUnion_IsBadStatus(Union, 2),
                         BattleUnion_IsBadStatus(Union, 3), BattleUnion_IsBadStatus(Union, 9),
                         BattleUnion_IsBadStatus(Union, 10)};
    for (int32 B : Bad)
        if (B == 1)
        {
            Battle_Trace(
                0, 0,
                "   LogicTargetUnion_SelectTarget : Union couldnt think with bad status, set anmoku LTU. "
                "02[%d] or 03[%d] or 04[%d] or 10[%d] or 11[%d]\n",
                Bad[0], Bad[1], Bad[2], Bad[3], Bad[4]);
            return LTUO_DEFAULT;
        }
    const FUnionBattleRow* U = BattleUnion_FindRow(Union);
    // Placed after the status check, so a union that cannot think gets the default list in this
    // battle too.
    if (BattleMain_GetSpecialBattleId() == 5 && U && U->km_union_type == 1)
        return LTUO_SPECIAL_BATTLE_5;
    const int32 L = BattleUnion_GetLogicTargetUnion(Union);
    if (L >= 0)
        return L;
    Battle_Trace(
        0, 0,
        "   LogicTargetUnion_SelectTarget : Union couldnt get LTU_id from BattleUnion_GetLogicTargetUnion, "
        "set anmoku LTU.\n");
    return LTUO_DEFAULT;
}
BATTLE_FUNCTION(LogicTargetUnion_GetLTUo, 1)

int32 LogicTargetUnion_SelectTargetKC(int32 Union, int32 Kind, int32 Subject, int32 V1, int32 V2)
{
    // Evaluates a single condition without a rule row: no mask, no targeted limit, NoDistance on
    // and Invert off.
    const int32 Set = LogicGambit_Core(0, -1, Union, -1, -1, Kind, Subject, V1, V2, 0, 0, 1, 1, 0, -1, 1);
    return Set != 0 ? LogicCommon_BITFLG_GET_RAND(Set) : -1;
}
BATTLE_FUNCTION(LogicTargetUnion_SelectTargetKC, 5)

int32 LogicTargetUnion_SelectTargetDefault(int32 Union)
{
    FUnionBattleRow* U = BattleUnion_FindRow(Union);
    Battle_Assert(U != nullptr, "LogicTargetUnion_SelectTargetDefault : Invalid union %d", Union);
    if (!U)
        return -1;
    const int32 Target = _NearestEnemy(Union);
    U->km_temp_command = s_short(U->km_lockup_enable == 1 ? 7 : 8);
    U->km_temp_target_union_id = s_short(Target);
    U->km_temp_sub_target_union_id = s_short(Union);
    // The return value is -1 on success as well; the choice is handed over in the three temp
    // fields.
    return -1;
}
BATTLE_FUNCTION(LogicTargetUnion_SelectTargetDefault, 1)

int32 LogicTargetUnion_SetDefaultTarget()
{
    // The two masks differ in bit 0: union rows lose bits 0, 4 and 16 to 19 (0xF0011), while the
    // battle-wide flags lose only 4 and 16 to 19 (0xF0010) and keep bit 0.
    constexpr uint32 TurnUnionBits = (1u << 0) | (1u << 4) | (0xFu << 16);
    constexpr uint32 TurnBits = (1u << 4) | (0xFu << 16);
    for (int32 N = 0; N < BATTLE_UNION_COUNT; ++N)
        if (FUnionBattleRow* U = BattleUnion_FindRow(N))
        {
            U->km_last_mini_situation = s_char(-1);
            U->km_logic_flag = s_int(uint32(U->km_logic_flag) & ~TurnUnionBits);
            U->km_logic_array[11] = U->km_logic_array[12] = 0;
        }
    for (int32 Unit = 0; Unit < BATTLE_UNIT_COUNT; ++Unit)
    {
        FUnitBattleRow* R = BattleRecord_UnitBattle(Unit);
        if (!R)
            continue;
        R->km_command_info = 0;
        R->km_logic_flag = s_int(uint32(R->km_logic_flag) & ~(0xFu << 16));
        R->km_logic_array[11] = R->km_logic_array[12] = 0;
        // This slot is reset to -1, unlike slots 11 and 12, which go back to 0.
        R->km_logic_array[6] = -1;
        if (BattleUnit_IsEnable(Unit) == 1 && BattleUnit_IsBadStatus(Unit, UNIT_STATUS_TURN_MARK) == 1)
            StatusControl_ResetUnitStatus(Unit, UNIT_STATUS_TURN_MARK);
    }
    LogicArray_STReserve_AllClear();
    LogicCommon_MoraleCounter();
    // BattleMain_LogicFlag_bOff takes a bit number, not a mask, so TurnBits is unpacked into calls
    // for 4, 16, 17, 18 and 19.
    for (int32 Bit = 0; Bit < 32; ++Bit)
        if (_Bit(TurnBits, Bit))
            BattleMain_LogicFlag_bOff(Bit);
    BattleMain_SetLogicArray(11, 0);
    BattleMain_SetLogicArray(12, 0);
    IdleBattle_ListCtrl_Resurrection();
    IdleBattle_Execute();

    for (int32 I = 0; I < BATTLE_UNION_COUNT; ++I)
    {
        FUnionBattleRow* U = BattleUnion_FindRow(I);
        if (!U || BattleUnion_IsEnable(I) != 1 || U->km_union_type != UNION_TYPE_PARTY)
            continue;
        // The fallback when no lockup below decides. It is picked first, so its random draw
        // happens even if a lockup then replaces it.
        int32 Target = _NearestEnemy(I);
        for (int32 J = 0; J < BATTLE_UNION_COUNT; ++J)
        {
            if (BattleUnion_IsEnable(J) != 1 || J < PARTY_UNION_COUNT)
                continue;
            const int32 Lockup = U->km_lockup_situation[J];
            if (Lockup < 0)
                continue;
            const FLockupRow* L = BattleRecord_FindRowReported<const FLockupRow>(
                PLANDTID_battle_lockup, Lockup, "battle_lockup row %d is out of range");
            if (!L)
                continue;
            // Type 0 settles the target and ends the scan. A lockup with direction 1 only replaces
            // the candidate and the scan goes on, so among several of those the highest J wins,
            // unless a type 0 row follows.
            if (L->km_type == 0)
            {
                Target = J;
                break;
            }
            if (L->km_direction == 1)
                Target = J;
        }
        Battle_Assert(Target >= 0, "CANT FIND DEFAULT TARGET!!");
        // No target found: keep the union's earlier default rather than store
        // -1, which later readers would use as a union row.
        if (Target < 0)
            continue;
        Battle_Assert(
            BattleUnion_IsEnable(Target) == 1,
            "BattleUnion_SetDefaultTargetUnionDirect : DAMEPO SLabel_sUNION_BATTLE_WORK_default_target[%d] "
            "is not enable",
            Target);
        BattleUnion_SetDefaultTargetUnionDirect(I, Target);
    }
    return -1;
}
BATTLE_FUNCTION(LogicTargetUnion_SetDefaultTarget, 0)

int32 LogicTargetUnion_ExecGambit(int32 Union, int32 Other)
{
    const FUnionBattleRow* U = BattleUnion_FindRow(Union);
    if (!U || U->km_logic_target_union_id < 0)
        return -1;
    const FUnionRuleRow* R = _Rule(U->km_logic_target_union_id);
    // A kind of -1 means the row carries no action to execute. The function returns -1 whether or
    // not something ran.
    if (R && R->km_exec_kind != -1)
        LogicGambit_Exec(Union, -1, Other, -1, R->km_exec_type, R->km_exec_kind, R->km_exec_index,
                         R->km_exec_value);
    return -1;
}
BATTLE_FUNCTION(LogicTargetUnion_ExecGambit, 2)
