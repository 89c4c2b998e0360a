/*
 * Decides which battle union may move, what kind of lockup its approach to a target causes, and
 * how that is played out. Init empties the candidate table, Setup fills it from the front and
 * adjusts priorities, and CreateSequence then acts on row 0. The decision itself travels as one
 * packed integer, built by CalcLockupParam and taken apart by the FromParam getters. Party unions
 * have the indices below PARTY_UNION_COUNT, and situation codes come in pairs, player side first.
 * The last functions report lockups to the battle window and remember what was last reported
 * there.
 */
#include "Development/Src/QuorGame/Battle/Flow/BattleLockup.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleMenuList.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace
{
using FInfoRow = FQuorPlanDatat_battle_lockup_infoSt;
using FLockupRow = FQuorPlanDatabattle_lockupSt;
using FCommandRow = FQuorPlanDatabattle_commandSt;

constexpr int32 ChargedLogicBit = 6;

FInfoRow* _Info(int32 Row)
{
    return BattleRecord_FindRow<FInfoRow>(PLANDTID_t_battle_lockup_info, Row);
}
// Do(row) for the rows in use: those before the first free one.
template <class FDo> void _ForEachCandidate(FDo Do)
{
    // Ends on a negative caster or past the last row. Setup writes no end mark after its last row,
    // so the -1 that Init put in the remaining rows must still be there.
    for (int32 I = 0; FInfoRow* R = _Info(I); ++I)
    {
        if (R->km_caster_union_id < 0)
            return;
        Do(*R);
    }
}

bool _InRange(int32 Union)
{
    // Rows can exist beyond BATTLE_UNION_COUNT, so this test guards the arrays of that size
    // separately from the row lookup.
    return Union >= 0 && Union < BATTLE_UNION_COUNT;
}
bool _IsDeadOrEscaped(int32 Union)
{
    return BattleUnion_IsBadStatus(Union, UNION_STATUS_DEAD) != 0 ||
           BattleUnion_IsBadStatus(Union, UNION_STATUS_ESCAPED) != 0;
}
// In the battle, neither dead nor escaped.
bool _IsInPlay(int32 Union)
{
    const FUnionBattleRow* R = BattleUnion_FindRow(Union);
    // The order matters: the row and range are settled before the status queries run for this
    // union.
    return R && _InRange(Union) && R->km_is_enable && !_IsDeadOrEscaped(Union);
}
bool _IsShown(int32 Union)
{
    const FUnionBattleRow* R = BattleUnion_FindRow(Union);
    return R && _InRange(Union) && R->km_is_enable_menu == 1;
}

const FCommandRow* _Command(int32 Command)
{
    // A negative command means none was chosen and gives null without a report; only a
    // non-negative index with no row is reported as invalid.
    return Command < 0 ? nullptr
                       : BattleRecord_FindRowReported<FCommandRow>(PLANDTID_battle_command, Command,
                                                                   "Invalid command detected.(%d)\n");
}
template <auto Field> int32 _CommandFlag(int32 Command)
{
    const FCommandRow* R = _Command(Command);
    // A missing command reads as 0, so callers treat "no command" like a command without the flag.
    return R ? int32(R->*Field) : 0;
}
int32 _LostLockup(int32 Command)
{
    return _CommandFlag<&FCommandRow::km_lost_lockup>(Command);
}

const FLockupRow* _Situation(int32 Situation)
{
    return BattleRecord_FindRowReported<FLockupRow>(PLANDTID_battle_lockup, Situation,
                                                    "Invalid lockup situation detected.(%d)\n");
}

// The side's code of a player-side (_pm) code.
int32 _OfSide(int32 PlayerCode, bool bPlayer)
{
    // The enemy code directly follows the player code of the same situation. The swap in
    // BattleLockup_GetReverseSituation relies on the same pairing, with the player code being odd.
    return bPlayer ? PlayerCode : PlayerCode + 1;
}
} // namespace

// ---- Candidate list ----

int32 BattleLockup_Init()
{
    for (int32 I = 0; FInfoRow* R = _Info(I); ++I)
    {
        *R = FInfoRow{};
        // Caster -1 marks the row as free. The normal priority is set here because Setup does not
        // write km_priority for the rows it fills.
        R->km_caster_union_id = -1;
        R->km_priority = u_char(LOCKUP_PRIORITY_NORMAL);
    }
    return -1;
}
BATTLE_FUNCTION(BattleLockup_Init, 0)

int32 BattleLockup_Setup()
{
    // Why each union cannot move, for the report: 0 not entered, 1 dead,
    // 2 acted, 3 locked up, 4 back-order command; -1 listed.
    std::array<int32, BATTLE_UNION_COUNT> Reasons;
    Reasons.fill(-1);
    int32 Added = 0;
    for (int32 Union = 0; const FUnionBattleRow* R = BattleUnion_FindRow(Union); ++Union)
    {
        // The first matching reason wins, so a dead union that has also acted is reported as 1.
        // Indices at or above BATTLE_UNION_COUNT get reason 1 too, which keeps them off the list.
        int32 Reason = -1;
        if (!R->km_is_enable)
            Reason = 0;
        else if (Union >= BATTLE_UNION_COUNT || _IsDeadOrEscaped(Union))
            Reason = 1;
        else if (R->km_is_turn_end)
            Reason = 2;
        else if (BattleUnion_GetLockupCount(Union) > 0)
            Reason = 3;
        else if (BattleUnion_IsBattleCommandBackOrder(Union))
            Reason = 4;
        if (_InRange(Union))
            Reasons[size_t(Union)] = Reason;
        if (Reason >= 0)
            continue;
        // Added advances only for listed unions, so rows stay packed from 0: if unions 0 and 3 can
        // move, they take rows 0 and 1.
        FInfoRow* Row = _Info(Added);
        Battle_Assert(Row != nullptr, "BattleLockup_Setup() : lockup info full.(%d)\n", Union);
        if (!Row)
            break;
        Row->km_caster_union_id = Union;
        Row->km_target_union_id = R->km_sub_target_union_id;
        Row->km_move_spd = s_short(R->km_move_spd);
        ++Added;
        Battle_Assert(BattleUnion_IsBadStatus_Dead(Union) != 1,
                      "BattleLockup_Setup() CasterUnion(%d) is Invalid!\n", Union);
    }
    if (Added > 0)
    {
        // The situation pass comes second, so when both apply to a row its priority of 2, 3 or 4
        // replaces the released one. Both are finished before the move list builtin is called.
        BattleLockup_ApplySpecialMove_Released();
        BattleLockup_ApplySpecialMove_LockupSituation();
        Battle_Builtin(EBuiltin::_Prog_CalcMoveList2, 0);
        return 0;
    }
    Battle_Builtin(EBuiltin::_Prog_Warning, 2, 0, "BattleLockup_Setup() : Fatal Error.(Logic is invalid.)\n");
    Battle_Builtin(EBuiltin::_Prog_Warning, 2, 0, "BattleLockup_Setup() : Starting error report.\n");
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
        Battle_Builtin(EBuiltin::_Prog_Warning, 4, 0, "    : UnionIdx %02d = %d\n", Union,
                       Reasons[size_t(Union)]);
    Battle_Assert(0, "Fatal error.\n");
    return 1;
}
BATTLE_FUNCTION(BattleLockup_Setup, 0)

int32 BattleLockup_ApplySpecialMove_Released()
{
    // Two passes are needed because a released union may be listed before the one releasing it. If
    // row 0 holds union 0 and row 1 holds union 1, whose release slot names 0, a single pass would
    // already have gone by row 0.
    std::array<bool, BATTLE_UNION_COUNT> bReleased{};
    _ForEachCandidate(
        [&](const FInfoRow& Row)
        {
            for (int32 Slot = 0; Slot < 3; ++Slot)
            {
                const int32 Other = BattleUnion_GetLockupRelease(Row.km_caster_union_id, Slot);
                if (_InRange(Other))
                    bReleased[size_t(Other)] = true;
            }
        });
    _ForEachCandidate(
        [&](FInfoRow& Row)
        {
            if (_InRange(Row.km_caster_union_id) && bReleased[size_t(Row.km_caster_union_id)])
                Row.km_priority = u_char(LOCKUP_PRIORITY_RELEASED);
        });
    return -1;
}
BATTLE_FUNCTION(BattleLockup_ApplySpecialMove_Released, 0)

int32 BattleLockup_ApplySpecialMove_LockupSituation()
{
    _ForEachCandidate(
        [](FInfoRow& Row)
        {
            const int32 Caster = Row.km_caster_union_id;
            const int32 Target = Row.km_target_union_id;
            const bool bPlayer = Caster < PARTY_UNION_COUNT;
            // Priorities change only for rows whose target already has more than three situations
            // from the caster's side.
            if (!BattleLockup_IsSpecialMassiveStrikeReady(bPlayer ? 1 : 0, Target))
                return;
            const int32 Current = BattleUnion_GetLockUpSituation(Caster, Target);
            // Compares with the codes of the caster's own side; a caster in some other situation
            // with the target keeps the priority it had.
            if (Current == _OfSide(LOCKUP_SIDEATTACK_PM, bPlayer))
                Row.km_priority = 2;
            else if (Current == _OfSide(LOCKUP_REARASSAULT_PM, bPlayer))
                Row.km_priority = 3;
            else if (Current == _OfSide(LOCKUP_MASSIVESTRIKE_PM, bPlayer))
                Row.km_priority = 4;
        });
    return -1;
}
BATTLE_FUNCTION(BattleLockup_ApplySpecialMove_LockupSituation, 0)

// ---- Situation decision ----

int32 BattleLockup_CalcLockupParam_Direct_SideRear(int32 Caster, int32 Target)
{
    const int32 Command = BattleUnion_GetCommandDirect(Caster);
    const bool bAimSide = _BattleLockup_IsCommandAimSideAttack(Command) != 0;
    const bool bAimRear = _BattleLockup_IsCommandAimRearAssault(Command) != 0;
    const bool bReleased = BattleUnion_IsLockupReleasedTarget(Caster, Target) != 0;
    if (!(bAimSide || bAimRear || bReleased) || !BattleUnion_GetLockupEnable(Caster))
        return 0;
    if (BattleUnion_GetLockupCount(Target) == 0)
        return 3;
    // A rear assault of the caster's side already on the target blocks another.
    const int32 CasterSideRear =
        Target < PARTY_UNION_COUNT ? LOCKUP_REARASSAULT_PM + 1 : LOCKUP_REARASSAULT_PM;
    if ((bAimRear || bReleased) && BattleUnion_GetLockupSituationCount(Target, CasterSideRear) == 0)
        return 2;
    return 1;
}
BATTLE_FUNCTION(BattleLockup_CalcLockupParam_Direct_SideRear, 2)

namespace
{
// The outcome of one approach before it is packed into an integer. The default, with no type and
// no flags, is what a union aimed at itself gets.
struct FDecision
{
    int32 Type = LOCKUP_TYPE_NONE;
    bool bApprove = false;
    bool bAction = false;
    bool bTurnEnd = false;
    bool bCut = false;
};
// A real lockup: it is approved, the target answers with an action and both sides use up their
// turn.
constexpr FDecision Engage(int32 Type)
{
    return {Type, true, true, true, false};
}
// Only a situation is recorded; no new lockup is approved and the target keeps its turn.
constexpr FDecision Press(int32 Type)
{
    return {Type, false, false, false, false};
}

// The decision in player-side codes.
FDecision _Decide(int32 Caster, int32 Target)
{
    if (Caster == Target)
        return {};
    // Integer division gives 0 for the party and 1 for the next PARTY_UNION_COUNT indices, so
    // equal quotients mean the same side. This relies on each side filling one such block.
    if (Caster / PARTY_UNION_COUNT == Target / PARTY_UNION_COUNT)
        return Press(LOCKUP_NONE_COMPLETELY);
    if (BattleUnion_IsBadStatus(Caster, UNION_STATUS_ACT_OFF) ||
        BattleUnion_IsBadStatus(Target, UNION_STATUS_ACT_OFF))
        return Press(LOCKUP_NONE_COMPLETELY);

    const int32 Reach = BattleLockup_CalcLockupParam_Direct_SideRear(Caster, Target);
    if (Reach == 3)
        return Engage(LOCKUP_CHARGE_PM);
    bool bFree = false;
    if (Reach == 0)
    {
        // Reach 0 also covers a caster that aims at side or rear but cannot lock up, so the
        // ability is asked again here to tell the cases apart.
        if (!BattleUnion_GetLockupEnable(Caster))
        {
            FDecision None = Press(LOCKUP_NONE_PM);
            // A command that is not a move sets the cut flag, which later makes CreateSequence
            // pass -1 instead of the type to the sequence.
            None.bCut = !_BattleLockup_IsMoveCommand(BattleUnion_GetCommandDirect(Caster));
            return None;
        }
        // Becomes true only on the Reach 0 path. With Reach 1 or 2 the head-on cases below are
        // skipped, even when the target has room for another lockup.
        bFree = BattleUnion_GetLockupCount(Target) < BattleUnion_GetLockupMax(Target);
        if (!BattleUnion_GetLockupEnable(Target) && bFree)
            return Engage(LOCKUP_CHARGE_PM);
    }
    const bool bSkipSide = Reach == 2;
    const bool bPlayer = Caster < PARTY_UNION_COUNT;
    const int32 Massive =
        BattleUnion_GetLockupSituationCount(Target, _OfSide(LOCKUP_MASSIVESTRIKE_PM, bPlayer));

    if (bFree)
    {
        // A target with room is met head on. One already engaged gives a multi lockup; one whose
        // turn is over is locked without answering; otherwise the code depends on whether the
        // target was itself heading for this caster.
        if (BattleUnion_GetLockupCount(Target) > 0)
            return Engage(LOCKUP_MULTI_PM);
        if (BattleUnion_Get_IsTurnEnd(Target))
            return {LOCKUP_OPT_PM, true, false, true, false};
        return Engage(BattleUnion_GetTargetUnionDirect(Target) == Caster ? LOCKUP_EACH_OPT_PM
                                                                         : LOCKUP_EACH_SUD_PM);
    }

    const int32 Side = _OfSide(LOCKUP_SIDEATTACK_PM, bPlayer);
    const int32 Rear = _OfSide(LOCKUP_REARASSAULT_PM, bPlayer);
    int32 Sides = BattleUnion_GetLockupSituationCount(Target, Side);
    const int32 Rears = BattleUnion_GetLockupSituationCount(Target, Rear);
    const int32 Current = BattleUnion_GetLockUpSituation(Caster, Target);
    bool bBlocked = false;
    // Four massive strikes block both lesser situations. A caster already at side or rear is also
    // blocked once massive, rear and side situations total four, so it moves up to a massive
    // strike.
    if (Massive >= 4)
        bBlocked = true;
    else if (Current == Side || Current == Rear)
    {
        if (Massive + Rears + Sides >= 4)
            bBlocked = true;
        else if (Current == Side)
            --Sides; // the caster's own side attack does not count
    }
    // For a caster not yet pressing the target, Sides of 0 or 1 gives a side attack, 2 with no
    // rear gives a rear assault, and 2 with one rear gives a massive strike. Reach 2 skips the
    // side step.
    if (!bBlocked && !bSkipSide && Sides < 2)
        return Press(LOCKUP_SIDEATTACK_PM);

    int32 OtherRears = Rears;
    bool bMassive = bBlocked;
    // A caster already at the rear must not be crowded out by its own entry. With Rears 1 and no
    // massive strike, OtherRears drops to 0 and it stays a rear assault; with a massive strike
    // present it joins that instead.
    if (Current == Rear)
    {
        if (Massive >= 1)
            bMassive = true;
        else
            --OtherRears;
    }
    if (!bMassive && OtherRears < 1)
        return Press(LOCKUP_REARASSAULT_PM);
    return Press(LOCKUP_MASSIVESTRIKE_PM);
}
} // namespace

int32 BattleLockup_CalcLockupParam(int32 Caster, int32 Target)
{
    FDecision D = _Decide(Caster, Target);
    // _Decide answers in player-side codes, so an enemy caster's type is swapped to its partner
    // here, before packing. Codes outside the paired range pass through unchanged.
    if (Caster >= PARTY_UNION_COUNT)
        D.Type = BattleLockup_GetReverseSituation(D.Type);
    // CreateSequence ends the target's turn from this flag alone, so an approved decision without
    // it would leave a locked target able to move.
    Battle_Assert(!D.bApprove || D.bTurnEnd, "Fatal error. targetTurnEnd is must be TRUE.\n");
    return BattleLockup_CreateLockupParamValue(D.Type, D.bApprove, D.bAction, D.bTurnEnd, D.bCut);
}
BATTLE_FUNCTION(BattleLockup_CalcLockupParam, 2)

int32 BattleLockup_CreateLockupParamValue(int32 Type, int32 bApprove, int32 bTargetAction,
                                          int32 bTargetTurnEnd, int32 bCut)
{
    // The type takes the low eight bits, so -1 is stored as 255. The getters read approve, action,
    // turn end and cut from bits 8 to 11, and the LOCKUP_PARAM values must match: type 17 with the
    // first three flags is 0x711.
    return (Type & 0xFF) | (bApprove ? LOCKUP_PARAM_APPROVE : 0) |
           (bTargetAction ? LOCKUP_PARAM_TARGET_ACTION : 0) |
           (bTargetTurnEnd ? LOCKUP_PARAM_TARGET_TURN_END : 0) | (bCut ? LOCKUP_PARAM_CUT : 0);
}
BATTLE_FUNCTION(BattleLockup_CreateLockupParamValue, 5)

int32 BattleLockup_GetReverseSituation(int32 Situation)
{
    // Swaps the two sides of a pair: 1 becomes 2 and 2 becomes 1. Applying it twice gives the code
    // back.
    if (Situation < 1 || Situation > LOCKUP_CHARGE_PM + 1)
        return Situation;
    return Situation % 2 ? Situation + 1 : Situation - 1;
}
BATTLE_FUNCTION(BattleLockup_GetReverseSituation, 1)

int32 BattleLockup_IsSpecialMassiveStrikeReady(int32 bPlayer, int32 Union)
{
    // Needs at least four situations from the given side; three are not enough.
    return BattleUnion_GetSideSituationCount(Union, bPlayer) > 3 ? 1 : 0;
}
BATTLE_FUNCTION(BattleLockup_IsSpecialMassiveStrikeReady, 2)

int32 BattleLockup_GetLockupTypeFromParam(int32 Param)
{
    const int32 Type = Param & 0xFF;
    // Turns the stored "no type" into -1, so callers can test for a negative type.
    // LOCKUP_TYPE_NONE has to fit in the low byte for this comparison to match.
    return Type == LOCKUP_TYPE_NONE ? -1 : Type;
}
BATTLE_FUNCTION(BattleLockup_GetLockupTypeFromParam, 1)

int32 BattleLockup_GetLockupApproveFromParam(int32 Param)
{
    return (Param >> 8) & 1;
}
BATTLE_FUNCTION(BattleLockup_GetLockupApproveFromParam, 1)

int32 BattleLockup_GetTargetActionEnableFromParam(int32 Param)
{
    return (Param >> 9) & 1;
}
BATTLE_FUNCTION(BattleLockup_GetTargetActionEnableFromParam, 1)

int32 BattleLockup_GetTargetTurnEndFromParam(int32 Param)
{
    return (Param >> 10) & 1;
}
BATTLE_FUNCTION(BattleLockup_GetTargetTurnEndFromParam, 1)

int32 BattleLockup_GetCutLockupRunning(int32 Param)
{
    return (Param >> 11) & 1;
}
BATTLE_FUNCTION(BattleLockup_GetCutLockupRunning, 1)

int32 BattleLockup_GetTargetMoveFromParam(int32)
{
    return -1;
}
BATTLE_FUNCTION(BattleLockup_GetTargetMoveFromParam, 1)

int32 BattleLockup_SearchUseInfoId()
{
    return 0;
}
BATTLE_FUNCTION(BattleLockup_SearchUseInfoId, 0)

int32 BattleLockup_GetData_Type(int32 Situation)
{
    const FLockupRow* R = _Situation(Situation);
    // A situation without a row gives -1, so a test for type 0 fails for it.
    return R ? int32(s_char(R->km_type)) : -1;
}
BATTLE_FUNCTION(BattleLockup_GetData_Type, 1)

int32 BattleLockup_GetData_Direction(int32 Situation)
{
    const FLockupRow* R = _Situation(Situation);
    return R ? int32(s_char(R->km_direction)) : -1;
}
BATTLE_FUNCTION(BattleLockup_GetData_Direction, 1)

int32 _BattleLockup_IsMoveCommand(int32 Command)
{
    return _CommandFlag<&FCommandRow::km_is_move>(Command);
}
BATTLE_FUNCTION(_BattleLockup_IsMoveCommand, 1)

int32 _BattleLockup_IsCommandAimSideAttack(int32 Command)
{
    return _CommandFlag<&FCommandRow::km_aim_side>(Command);
}
BATTLE_FUNCTION(_BattleLockup_IsCommandAimSideAttack, 1)

int32 _BattleLockup_IsCommandAimRearAssault(int32 Command)
{
    return _CommandFlag<&FCommandRow::km_aim_rear>(Command);
}
BATTLE_FUNCTION(_BattleLockup_IsCommandAimRearAssault, 1)

// ---- Sequence, release and checks ----

namespace
{
// Both sides' codes of a pair raise the same occurrence. Other types, including the -1 of a
// decision without one, raise nothing.
void _SetOccurrence(int32 Type)
{
    switch (Type)
    {
        case 9:
        case 10:
            BattleMain_occSetIntercept();
            break;
        case 11:
        case 12:
            BattleMain_occSetSideAttack();
            break;
        case 13:
        case 14:
            BattleMain_occSetRearAssault();
            break;
        case 15:
        case 16:
            BattleMain_occSetMassiveStrike();
            break;
        case 17:
        case 18:
            BattleMain_occSetCharge();
            break;
        default:
            break;
    }
}
} // namespace

// Plays out the move of the candidate in row 0; the other rows are not read. The facing angle and
// meeting position come from that row and are not filled by Setup, so they must be in place before
// this runs.
int32 BattleLockup_CreateSequence()
{
    const FInfoRow* Row = _Info(0);
    const int32 Caster = Row ? Row->km_caster_union_id : -1;
    const int32 Target = Row ? Row->km_target_union_id : -1;
    Battle_Assert(Caster >= 0, "Invalid CasterUnion detected.(id = %d)\n", Caster);
    Battle_Assert(Target >= 0, "Invalid TargetUnion detected.(id = %d)\n", Target);
    if (!_InRange(Caster))
        return -1;
    if (!_InRange(Target))
    {
        // A mover with nowhere to go ends its turn, so the movement passes end.
        BattleUnion_SetTurnEnd(Caster);
        return -1;
    }

    // Must come before the lockup is recorded, because the decision reads the target's lockup
    // count and the caster's current situation with it.
    const int32 Param = BattleLockup_CalcLockupParam(Caster, Target);
    const int32 Type = BattleLockup_GetLockupTypeFromParam(Param);
    const bool bCut = BattleLockup_GetCutLockupRunning(Param) != 0;
    if (BattleLockup_GetLockupApproveFromParam(Param))
        BattleUnion_SetLockUp_Direct(Caster, Target);
    const bool bMulti = Type == LOCKUP_MULTI_PM || Type == LOCKUP_MULTI_PM + 1;
    // Worked out before the turns are ended below; afterwards the target would count as done and
    // never answer. A multi lockup skips the enabled and turn checks.
    const bool bAction = BattleLockup_GetTargetActionEnableFromParam(Param) &&
                         (bMulti || (BattleUnion_IsEnable(Target) && !BattleUnion_Get_IsTurnEnd(Target)));
    if (Type >= 0)
    {
        // Recorded for each valid type, approved or not, since _Decide counts side, rear and
        // massive situations that come without an approved lockup.
        BattleUnion_SetLockUpSituation_Direct(Caster, Target, Type);
        if (Type == LOCKUP_CHARGE_PM || Type == LOCKUP_CHARGE_PM + 1)
            BattleUnion_LogicFlag_bOn(Target, ChargedLogicBit);
    }
    BattleUnion_SetTurnEnd(Caster);
    if (BattleLockup_GetTargetTurnEndFromParam(Param))
        BattleUnion_SetTurnEnd(Target);
    _SetOccurrence(Type);

    BattleSequence_SetActiveUnion(Caster, Target);
    BattleSequence_Init();
    // A cut lockup hands over -1 as the type although the situation has been recorded above. The
    // tenth argument is set only for an action outside a multi lockup.
    BattleSequence_CreateSequenceVS(Caster, Target, 1, bAction ? 1 : 0, bCut ? -1 : Type, Row->km_face_angle,
                                    Row->km_meet_pos_x, Row->km_meet_pos_y, 1, bAction && !bMulti ? 1 : 0, 0);
    BattleMenu_ActionList_Create();
    // Without a created sequence the battle situation and menu are left alone, yet the command
    // sequence builtins below still run.
    if (BattleMain_GetRow().km_sequence_count != 0)
    {
        if (Type >= 0)
            BattleMain_SetBattleSituation(BattleSequence_IsTopSequenceMove() ? 11 : 1, 1);
        BattleMain_UpdateMenu();
    }
    Battle_Builtin(EBuiltin::_Prog_InitBtlCmdSeq, 0);
    Battle_Builtin(EBuiltin::_Prog_RunBtlCmdSeq, 0);
    return -1;
}
BATTLE_FUNCTION(BattleLockup_CreateSequence, 0)

int32 BattleLockup_GetLockupCountNow_PC()
{
    int32 Count = 0;
    for (int32 Union = 0; Union < PARTY_UNION_COUNT; ++Union)
        Count += BattleUnion_GetLockupCount(Union);
    // Adds up lockups, not locked unions: party unions with counts 2, 1 and 0 give 3.
    return Count;
}
BATTLE_FUNCTION(BattleLockup_GetLockupCountNow_PC, 0)

int32 BattleMenu_ClearLockup_At_InputEnd()
{
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
    {
        const FUnionBattleRow* R = BattleUnion_FindRow(Union);
        if (!R || !_IsInPlay(Union))
            continue;
        // A lockup survives the end of input only if the chosen command does not lose it and the
        // union still targets a partner it is locked with. With no command chosen, the target
        // alone decides.
        const bool bKeep = _LostLockup(R->km_command) == 0 &&
                           BattleUnion_IsLockUp2Target(Union, R->km_sub_target_union_id) != 0;
        if (!bKeep)
            BattleUnion_ReleaseLockup2(Union);
    }
    return -1;
}
BATTLE_FUNCTION(BattleMenu_ClearLockup_At_InputEnd, 0)

int32 _BattleLockupDebug_CheckLockupStatus()
{
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
    {
        if (!_IsInPlay(Union))
            continue;
        for (int32 Slot = 0; Slot < 3; ++Slot)
        {
            const int32 Partner = BattleUnion_GetLockUp(Union, Slot);
            if (Partner < 0)
                continue;
            const FUnionBattleRow* P = BattleUnion_FindRow(Partner);
            Battle_Assert(P && P->km_is_enable, "    : TargetUnion is dead(0)(%d -> %d is Invalid)\n", Union,
                          Partner);
            Battle_Assert(_IsInPlay(Partner), "    : TargetUnion is dead(1)(%d -> %d is Invalid)\n", Union,
                          Partner);
            Battle_Assert(BattleUnion_IsLockUp2Target(Partner, Union) != 0,
                          "    : TargetUnion is not lockup with caster(%d -> %d / %d -> x)\n", Union, Partner,
                          Partner);
        }
    }
    return -1;
}
BATTLE_FUNCTION(_BattleLockupDebug_CheckLockupStatus, 0)

// ---- Battle window read-outs ----

int32 Script2Menu_Lockup_GetMainSituation(int32 Caster, int32 Target)
{
    if (!_IsShown(Caster) || !_IsShown(Target))
        return -1;
    const int32 Situation = BattleUnion_GetLockUpSituation(Caster, Target);
    // A pair must hold the same code seen from either end, so which one is returned makes no
    // difference while this holds.
    Battle_Assert(
        Situation == BattleUnion_GetLockUpSituation(Target, Caster),
        "CHECK FAILED : caster_union_id.lockup_situation[%d] != target_union_id.lockup_situation[%d]", Target,
        Caster);
    return Situation;
}
BATTLE_FUNCTION(Script2Menu_Lockup_GetMainSituation, 2)

int32 Script2Menu_Lockup_GetMiniSituation(int32 Union, int32 Target, int32 Command)
{
    Battle_Assert(_IsShown(Union), "invalid caster_union_id received.");
    FUnionBattleRow* R = BattleUnion_FindRow(Union);
    if (!R || !_InRange(Union))
        return -1;
    const bool bAlly = BattleUnion_IsAllyUnion(Union) != 0;
    const int32 Previous = R->km_last_mini_situation;
    // A target of -1 means there is no pending choice and keeps the stored one. The stored target
    // and command are read back when an enemy partner's situation is asked for, so a party union's
    // choice must be passed in before that.
    if (Target != -1)
    {
        R->km_temp_target_union_id = s_short(Target);
        R->km_temp_command = s_short(Command);
    }

    // The first counted situation of type 0, else the last counted one.
    int32 Result = 0;
    bool bPlainFound = false;
    for (int32 Other = 0; Other < BATTLE_UNION_COUNT && !bPlainFound; ++Other)
    {
        const int32 Code = R->km_lockup_situation[Other];
        const FLockupRow* Row = Code >= 0 ? _Situation(Code) : nullptr;
        if (!Row)
            continue;
        const int32 Direction = Row->km_direction;
        // Direction 3 counts for both sides, 1 for allies only and 2 for the others only.
        if (!(Direction == 3 || Direction == (bAlly ? 1 : 2)))
            continue;
        Result = Code;
        bPlainFound = Row->km_type == 0;
    }

    if (BattleLockup_GetData_Type(Result) == 0)
    {
        if (Target != -1 && R->km_union_type == UNION_TYPE_PARTY)
        {
            // The pending choice breaks the lockup if it names a union other than a current
            // partner, or if its command gives the lockup up. Command -1 leaves only the target
            // test.
            if (!BattleUnion_IsLockUp2Target(Union, Target) || (Command != -1 && _LostLockup(Command) == 1))
                Result = LOCKUP_MINI_LEAVE;
        }
        else if (!bAlly)
        {
            for (int32 Slot = 0; Slot < 3; ++Slot)
            {
                const FUnionBattleRow* P = BattleUnion_FindRow(BattleUnion_GetLockUp(Union, Slot));
                if (!P || P->km_union_type != UNION_TYPE_PARTY)
                    continue;
                // An enemy's view follows its party partners' pending choices; the first one
                // turning elsewhere or using a command that gives up the lockup settles it.
                if (P->km_temp_target_union_id != Union ||
                    (P->km_temp_command >= 0 && _LostLockup(P->km_temp_command) == 1))
                {
                    Result = LOCKUP_MINI_PARTNER_LEAVES;
                    break;
                }
            }
        }
    }
    if (Result == Previous)
        return LOCKUP_MINI_UNCHANGED;
    // Stored as a signed byte, so the codes must fit in -128 to 127; otherwise the comparison
    // above would not match and the same situation would be reported again.
    R->km_last_mini_situation = s_char(Result);
    return Result;
}
BATTLE_FUNCTION(Script2Menu_Lockup_GetMiniSituation, 3)

int32 Script2Menu_Lockup_GetTargetUnionId(int32 Union, int32 N)
{
    Battle_Assert(_IsShown(Union), "invalid union_id received.");
    if (!_InRange(Union))
        return -1;
    int32 Seen = 0;
    for (int32 Slot = 0; Slot < 3; ++Slot)
    {
        const int32 Partner = BattleUnion_GetLockUp(Union, Slot);
        if (Partner < 0)
            continue;
        // N counts occupied slots from 0, not slot numbers. With slots -1, 7 and 2, N 0 gives
        // union 7 and N 1 gives union 2; an N past the last partner falls through to -1.
        if (Seen++ == N)
            return Partner;
    }
    return -1;
}
BATTLE_FUNCTION(Script2Menu_Lockup_GetTargetUnionId, 2)
