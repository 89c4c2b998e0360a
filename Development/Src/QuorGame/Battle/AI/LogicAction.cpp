// The AI's action choice.
#include "Development/Src/QuorGame/Battle/AI/LogicAction.h"

#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"
#include "Development/Src/QuorGame/Battle/AI/LogicArray.h"
#include "Development/Src/QuorGame/Battle/AI/LogicForecast.h"
#include "Development/Src/QuorGame/Battle/AI/LogicTargetUnit.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleActionData.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleActionStatus.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleLogicTest.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionParam.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitSource.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitStyle.h"

#include <algorithm>

namespace
{
using FLogicActionAttrRow = FQuorPlanDatalogic_action_attrSt;
using FActionPackRow = FQuorPlanDatalogic_target_actionpkgSt;
using FLogicTargetUnitRow = FQuorPlanDatalogic_target_unitSt;
using FEqStyleRow = FQuorPlanDataequipment_eqstyleSt;
using FNewSkillRow = FQuorPlanDatat_unit_battle_new_skillSt;

// The action-type row that SelectAction hands to LogicAction_GetTATAKAU instead of gathering
// candidates.
constexpr int32 PlainAttackType = 3;
constexpr int32 UsableActionSlots = 200;
constexpr int32 PackageSlots = 4;
// Equal to UsableActionSlots, so a full usable list fits. Package walks have no such bound, so
// SelectAction stops its walk when the array is full.
constexpr int32 MaxCandidates = 200;
constexpr int32 LastAttackEntry = 7; // the unit logic-array entry that keeps the last plain attack
// The logic_action_attr row whose filter bits decide whether two actions count as the same kind of
// heal in LogicAction_IsGradeDownHealAction.
constexpr int32 HealGradeRow = 3;
constexpr int32 MaxNewSkills = 32;

const FLogicActionAttrRow* _AttrRow(int32 Row)
{
    return BattleRecord_FindRowReported<const FLogicActionAttrRow>(
        PLANDTID_logic_action_attr, Row, "Invalid logic_action_attr row detected.(%d)\n");
}

// The attribute mask of a filter row, in the same bit layout as
// BattleActionData_GetLogicActionAttr. A missing row gives 0.
int32 _Filter(int32 Row)
{
    const FLogicActionAttrRow* R = _AttrRow(Row);
    return R ? BattleActionData_AttrMask(R->km_action_filter) : 0;
}

// True when Mask has every bit of Filter: filter 0101 is held by 0111 but not by 0011. A filter of
// 0 is held by any mask.
bool _HoldsAll(int32 Mask, int32 Filter)
{
    return (Mask & Filter) == Filter;
}

// Visits the applying entries of the unit's action packages until Visit
// answers true.
template <class FVisit> void _WalkPackages(int32 Unit, FVisit Visit)
{
    const int32 Level = BattleUnit_GetBtlLv(Unit);
    // Runs Each over one package group. The row at First is both the head that gives the row count
    // and the first entry: First 40 with a count of 3 visits rows 40, 41 and 42. True means the
    // visitor asked to stop.
    const auto Group = [](int32 First, auto&& Each) -> bool
    {
        const auto* Head = BattleRecord_FindRowReported<const FActionPackRow>(
            PLANDTID_logic_target_actionpkg, First, "Invalid action package row detected.(%d)\n");
        if (!Head)
            return false;
        const int32 Count = Head->km_count;
        for (int32 J = First; J < First + Count; ++J)
            if (const auto* R = BattleRecord_FindRowReported<const FActionPackRow>(
                    PLANDTID_logic_target_actionpkg, J, "Invalid action package row detected.(%d)\n"))
                if (Each(*R))
                    return true;
        return false;
    };
    for (int32 Slot = 0; Slot < PackageSlots; ++Slot)
    {
        // A negative row marks an empty slot. Later slots are still looked at.
        const int32 First = L_BattleUnit_GetActionPack(Unit, Slot);
        if (First < 0)
            continue;
        // The level range is half open: 10 to 20 admits levels 10 through 19. Negative actions
        // never reach Visit, so visitors may use the action as a row number.
        const auto Apply = [&](const FActionPackRow& R) {
            return R.km_action >= 0 && R.km_lv_min <= Level && Level < R.km_lv_max &&
                   Visit(int32(R.km_action));
        };
        const bool bStop = Group(First,
                                 [&](const FActionPackRow& R)
                                 {
                                     // A row with action -1 and a link stands for another whole
                                     // group. That group is walked with Apply and not with this
                                     // lambda, so links go one level deep and a linked row that
                                     // links again is passed over; this also keeps circular links
                                     // from looping. The level range of the linking row itself is
                                     // not tested.
                                     if (R.km_action == -1 && R.km_link >= 0)
                                         return Group(R.km_link, Apply);
                                     return Apply(R);
                                 });
        if (bStop)
            return;
    }
}

// Player units without a package list 200 usable actions; packaged units and
// monsters walk their packages. Visit answers true to stop.
template <class FVisit> void _WalkActions(int32 Unit, FVisit Visit)
{
    if (Unit >= PLAYER_UNIT_COUNT || L_BattleUnit_IsExistActionPack(Unit) == 1)
    {
        // A monster without a package has no actions to visit.
        if (L_BattleUnit_IsExistActionPack(Unit) == 1)
            _WalkPackages(Unit, Visit);
        return;
    }
    for (int32 I = 0; I < UsableActionSlots; ++I)
    {
        // Negative entries are gaps, not the end of the list, so all 200 slots are read unless
        // Visit stops the walk.
        const int32 Action = BattleUnit_GetUsableActionPC(Unit, I);
        if (Action >= 0 && Visit(Action))
            return;
    }
}

bool _IsAbleUnit(int32 Unit)
{
    return BattleUnit_IsEnable(Unit) && BattleUnit_IsBadStatus_Dead(Unit) != 1 &&
           BattleUnit_IsBadStatus_NoThink(Unit) != 1;
}

// One action that passed SelectAction's tests. Target is -1 when no target bits were given,
// Revealed stays 0 unless fresh actions are preferred on the player path, and Power is the
// action's km_logic_power.
struct FCandidate
{
    int32 Action, Target, Revealed, Power;
};

// Strength grade F by the rule's escalation percent.
int32 _ChooseStrength(const FCandidate* Candidates, int32 Count, int32 Majidesu)
{
    // Count must be from 1 to MaxCandidates: the array holds one power per candidate, and the
    // returns below need at least one entry.
    int32 Powers[MaxCandidates];
    int32 Distinct = 0;
    for (int32 I = 0; I < Count; ++I)
        if (std::find(Powers, Powers + Distinct, Candidates[I].Power) == Powers + Distinct)
            Powers[Distinct++] = Candidates[I].Power;
    // Ascending order puts the weakest power first and the strongest last, which the shortcuts and
    // the climb below depend on.
    std::sort(Powers, Powers + Distinct);
    if (Majidesu == 100)
        return Powers[Distinct - 1];
    if (Majidesu == 0)
        return Powers[0];
    // Climbs from the weakest power, stopping at each step with a chance of 100 - Majidesu
    // percent. With Majidesu 30, three powers and an even draw, the chances are 70, 21 and 9
    // percent; the last power also takes whatever falls through the loop.
    for (int32 I = 0; I < Distinct; ++I)
        if (Battle_Random(100) < 100 - Majidesu)
            return Powers[I];
    return Powers[Distinct - 1];
}

// A random index below Count. A draw outside the range becomes 0, so the result is a valid index
// whenever Count is at least 1.
int32 _Draw(int32 Count)
{
    const int32 Draw = Battle_Random(Count);
    return Draw >= 0 && Draw < Count ? Draw : 0;
}
} // namespace

int32 LogicActionAttr_GetActionBitfilter(int32 Row)
{
    return _Filter(Row);
}
BATTLE_FUNCTION(LogicActionAttr_GetActionBitfilter, 1)

int32 LogicActionAttr_IsOr(int32 Row)
{
    // Bit 0 of the flags chooses how CheckActionAttr compares: set, one shared bit is enough;
    // clear, all filter bits are needed.
    const FLogicActionAttrRow* R = _AttrRow(Row);
    return R ? int32(R->km_attr_flags & 1u) : 0;
}
BATTLE_FUNCTION(LogicActionAttr_IsOr, 1)

int32 LogicActionAttr_IsWatchSelfAP(int32 Row)
{
    const FLogicActionAttrRow* R = _AttrRow(Row);
    return R ? int32((R->km_attr_flags >> 8) & 1u) : 0;
}
BATTLE_FUNCTION(LogicActionAttr_IsWatchSelfAP, 1)

int32 LogicActionAttr_IsSpecialAction(int32 Row)
{
    // Reads bit 16 (0x10000) of the raw filter column, not of the mask that _Filter builds with
    // BattleActionData_AttrMask.
    const FLogicActionAttrRow* R = _AttrRow(Row);
    return R ? int32((R->km_action_filter >> 16) & 1u) : 0;
}
BATTLE_FUNCTION(LogicActionAttr_IsSpecialAction, 1)

int32 LogicActionAttr_GetMajidesu(int32 Row)
{
    // A missing row answers 0, which _ChooseStrength takes as the weakest power.
    const FLogicActionAttrRow* R = _AttrRow(Row);
    return R ? int32(R->km_majidesu) : 0;
}
BATTLE_FUNCTION(LogicActionAttr_GetMajidesu, 1)

int32 LogicAction_CheckStatus(int32 Union, int32, int32 Action)
{
    // Must come before the row lookup below, which needs a real action number.
    if (Action < 0)
        return 0;
    struct FBlock
    {
        int32 Bit, Status;
    };
    // Pairs a bit of km_act_seigyo with the union status that blocks actions carrying it. An
    // action with bit 14 (0x4000) set is refused while the union has status 5; without the bit
    // that status does not matter here.
    constexpr FBlock Blocks[] = {{14, 5}, {15, 6}, {13, 13}};
    const uint32 Control = BattleActionData_Row(Action).km_act_seigyo;
    for (const FBlock& B : Blocks)
        if (((Control >> B.Bit) & 1u) &&
            Battle_Builtin(EBuiltin::_Prog_BattleUnion_IsBadStatus, 2, Union, B.Status) == 1)
            return 0;
    return 1;
}
BATTLE_FUNCTION(LogicAction_CheckStatus, 3)

int32 LogicAction_CheckActionStyle(int32 Unit, int32 Action)
{
    // Style -1 means the action needs no style and passes at once, without the weapon category
    // test.
    const int32 Style = BattleActionData_Get_ActionEqStyle(Action);
    if (Style == -1)
        return 1;
    // Either is enough: the style is enabled for the unit, or it is the unit's current style.
    if (BattleUnit_IsEnableEQStyleXX(Unit, Style) != 1 && BattleUnit_GetEQStyle(Unit) != Style)
        return 0;
    // The weapon category is tested for player units alone; other units pass on style.
    if (Unit >= 0 && Unit < PLAYER_UNIT_COUNT && SkillUsable_CheckCanUse_WeaponCategory(Unit, Action) == 0)
        return 0;
    return 1;
}
BATTLE_FUNCTION(LogicAction_CheckActionStyle, 2)

int32 LogicAction_CheckActionAttr(int32 Unit, int32 Sheet, int32 Row, int32 Action, int32 bStyle)
{
    // The status block applies to all sheets, so even an exact action match fails while the
    // union's status forbids it. Beyond this point the answer is 1 for a match, 0 for none and -1
    // for an unknown sheet, so test the result against 1 and not for non-zero.
    if (LogicAction_CheckStatus(Unit / UNION_SLOT_COUNT, Unit, Action) == 0)
        return 0;
    switch (Sheet)
    {
        case LOGIC_KEY_SHEET_ACTION_TYPE:
            return BattleActionData_Row(Action).km_btl_act_type_id == Row ? 1 : 0;
        case LOGIC_KEY_SHEET_ACTION:
            return Action == Row ? 1 : 0;
        case LOGIC_KEY_SHEET_CATEGORY_SUB:
            return BattleActionData_GetSubCategory(Action) == Row ? 1 : 0;
        case LOGIC_KEY_SHEET_ACTION_ATTR:
            break;
        default:
            return -1;
    }
    // Rows 32 and 31 are special cases that never reach the filter comparison. Row 32 matches the
    // action that is the unit's direct command.
    if (Row == 32)
        return BattleUnit_GetCommand_Direct(Unit) == Action ? 1 : 0;
    // Row 31 matches actions whose status-reset row has bit 13 (0x2000) set in its first unit
    // status word. An action without a reset row does not match.
    if (Row == 31)
    {
        const int32 Reset = L_BattleActionData_GetResetStatusId(Action);
        if (Reset < 0)
            return 0;
        const auto* R = BattleRecord_FindRowReported<const FQuorPlanDatabattle_status_resetSt>(
            PLANDTID_battle_status_reset, Reset, "Invalid battle_status_reset row detected.(%d)\n");
        return R && ((R->km_unit_status[0] >> 13) & 1u) ? 1 : 0;
    }
    const int32 Mask = BattleActionData_GetLogicActionAttr(Action);
    // With bStyle 1, some actions are excluded before the row's own filter is read: those holding
    // all bits of row 16, and those holding all bits of both row 21 and row 1. Rows 123 to 127 are
    // exempt from the second exclusion but not from the first.
    if (bStyle == 1)
    {
        if (_HoldsAll(Mask, _Filter(16)))
            return 0;
        if ((Row < 123 || Row > 127) && _HoldsAll(Mask, _Filter(21)) && _HoldsAll(Mask, _Filter(1)))
            return 0;
    }
    const int32 Filter = _Filter(Row);
    // With filter 0110 and mask 0010, an OR row matches because one bit is shared, while an AND
    // row does not because one bit is missing.
    if (LogicActionAttr_IsOr(Row))
        return (Filter & Mask) != 0 ? 1 : 0;
    return _HoldsAll(Mask, Filter) ? 1 : 0;
}
BATTLE_FUNCTION(LogicAction_CheckActionAttr, 5)

int32 LogicAction_CheckActionAttr_fromLTUid(int32 Unit, int32 LtuRow, int32 Action, int32 bStyle,
                                            int32 bFightAsAttr)
{
    if (LtuRow == -1 || Action == -1)
        return 0;
    const auto* R = BattleRecord_FindRowReported<const FLogicTargetUnitRow>(
        PLANDTID_logic_target_unit, LtuRow, "Invalid logic_target_unit row detected.(%d)\n");
    if (!R)
        return 0;
    // The rule's action key packs a sheet and a row within it. The two are split here so that they
    // can be replaced together below.
    int32 Sheet = LogicAction_KeySheet(int32(R->km_action_key));
    int32 Row = LogicAction_KeyRow(int32(R->km_action_key));
    // Turns a plain-attack rule into a test against attribute row 1, so that actions are judged by
    // their attribute bits and not by having type 3.
    if (bFightAsAttr == 1 && Sheet == LOGIC_KEY_SHEET_ACTION_TYPE && Row == PlainAttackType)
    {
        Sheet = LOGIC_KEY_SHEET_ACTION_ATTR;
        Row = 1;
    }
    return LogicAction_CheckActionAttr(Unit, Sheet, Row, Action, bStyle);
}
BATTLE_FUNCTION(LogicAction_CheckActionAttr_fromLTUid, 5)

int32 LogicAction_IsActionEffected2AnyUnit(int32 Action, int32 TargetBits, int32 Union, int32 Mode,
                                           int32 Kind)
{
    for (int32 I = 0; I < 31; ++I)
    {
        if (!((uint32(TargetBits) >> I) & 1u))
            continue;
        // Kind selects what is tested: 441 the target's union and then the unit, 442 the union
        // alone, 443 the unit alone. Other kinds find no target.
        if (Kind != 441 && Kind != 442 && Kind != 443)
            return -1;
        const int32 Target = BattleUnion_GetTargetUnitArrayDirect(Union, I);
        if (Target < 0 || Target >= BATTLE_UNIT_COUNT)
            continue;
        const int32 TargetUnion = Target / UNION_SLOT_COUNT;
        const bool bUnion = L_BattleUnion_IsActionEffected2StatusSet(TargetUnion, Action, Mode) == 1 ||
                            L_BattleUnion_IsActionEffected2StatusReset(TargetUnion, Action, Mode) == 1;
        // A union match still answers the unit through which the union was reached, so callers get
        // a unit number either way.
        if (Kind != 443 && bUnion)
            return Target;
        if (Kind == 442)
            continue;
        if (L_BattleUnit_IsActionEffected2StatusSet(Target, Action, Mode) == 1 ||
            L_BattleUnit_IsActionEffected2StatusReset(Target, Action, Mode) == 1)
            return Target;
    }
    return -1;
}
BATTLE_FUNCTION(LogicAction_IsActionEffected2AnyUnit, 5)

int32 LogicAction_CanUseAction(int32 Unit, int32 Sheet, int32 Row, int32 bStyle, int32 bCheck)
{
    const int32 Union = Unit / UNION_SLOT_COUNT;
    int32 Found = -1;
    _WalkActions(Unit,
                 [&](int32 Action)
                 {
                     // bCheck 0 skips the AP and dougu tests, and 1 requires both. With other
                     // values no action passes.
                     const bool bResources =
                         bCheck == 0 ||
                         (bCheck == 1 && LogicAction_CheckAP_Direct(Union, Unit, Action) == 1 &&
                          LogicAction_CheckDougu_Direct(Union, Unit, Action) == 1);
                     if (!bResources || LogicAction_CheckActionAttr(Unit, Sheet, Row, Action, bStyle) != 1)
                         return false;
                     // The first match in walk order ends the walk, so the answer depends on list
                     // or package order. -1 means that nothing matched.
                     Found = Action;
                     return true;
                 });
    return Found;
}
BATTLE_FUNCTION(LogicAction_CanUseAction, 5)

int32 LogicAction_GetUsableActionCount(int32 Union, int32 Key)
{
    // Counts units, not actions: a unit with five matching actions adds 1. The AP and dougu tests
    // are switched off by the final 0.
    int32 Count = 0;
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        // The result is used as the unit number; a negative one skips the slot.
        const int32 Unit = BattleUnion_IsUnitEnableDirect(Union, Slot);
        if (Unit >= 0 && _IsAbleUnit(Unit) &&
            LogicAction_CanUseAction(Unit, LogicAction_KeySheet(Key), LogicAction_KeyRow(Key), 1, 0) != -1)
            ++Count;
    }
    return Count;
}
BATTLE_FUNCTION(LogicAction_GetUsableActionCount, 2)

int32 LogicAction_GetTATAKAU(int32 Unit)
{
    const auto* R = BattleRecord_FindRowReported<const FEqStyleRow>(
        PLANDTID_equipment_eqstyle, BattleUnit_GetEQStyle(Unit), "Invalid eq_style detected.(%d)\n");
    if (!R)
        return -1;
    const int32 Attacks[] = {R->km_tatakau_1, R->km_tatakau_2, R->km_tatakau_3};
    // The attack chosen on the previous call, kept in the unit's logic array so that it can be
    // avoided this time.
    const int32 Last = BattleUnit_GetLogicArray(Unit, LastAttackEntry);
    int32 K = _Draw(3);
    int32 Value = -1;
    // K moves on only while the value equals Last, so the first different attack is kept for the
    // remaining rounds. With attacks 10, 11, 12, Last 11 and K 1, the rounds read 11, 12, 12 and
    // the answer is 12. If all three equal Last, it is repeated.
    for (int32 Round = 0; Round < 3; ++Round)
    {
        Value = Attacks[K];
        if (Value == Last)
            K = (K + 1) % 3;
    }
    BattleUnit_SetLogicArray(Unit, LastAttackEntry, Value);
    return Value;
}
BATTLE_FUNCTION(LogicAction_GetTATAKAU, 1)

int32 LogicAction_IsGradeDownHealAction(int32 ActionA, int32 ActionB)
{
    if (ActionA < 0 || ActionB < 0)
        return 0;
    // Answers 1 when both actions have the same non-zero bits under the heal filter and ActionA is
    // strictly stronger. Powers 30 and 20 give 1, while 20 and 30 or equal powers give 0.
    const int32 Filter = _Filter(HealGradeRow);
    const int32 A = Filter & BattleActionData_GetLogicActionAttr(ActionA);
    const int32 B = Filter & BattleActionData_GetLogicActionAttr(ActionB);
    return A == B && A > 0 && B > 0 &&
                   BattleActionData_Row(ActionA).km_logic_power > BattleActionData_Row(ActionB).km_logic_power
               ? 1
               : 0;
}
BATTLE_FUNCTION(LogicAction_IsGradeDownHealAction, 2)

int32 LogicAction_SelectAction(int32 Union, int32 Unit, int32 Key, int32 bPreferFresh, int32,
                               int32 TargetBits, int32 Kind)
{
    const int32 Sheet = LogicAction_KeySheet(Key);
    const int32 Row = LogicAction_KeyRow(Key);
    // A plain attack or an explicit action returns here without AP, dougu, style or target tests,
    // and leaves the unit's temporary target as it was.
    if (Sheet == LOGIC_KEY_SHEET_ACTION_TYPE && Row == PlainAttackType)
        return LogicAction_GetTATAKAU(Unit);
    if (Sheet == LOGIC_KEY_SHEET_ACTION)
        return Row;

    FCandidate Candidates[MaxCandidates];
    int32 Count = 0;
    // The lowest reveal count seen so far, or -1 when none were taken. The freshness cut below is
    // skipped while it is negative.
    int32 Freshest = -1;
    // The same split as in _WalkActions: true when the actions come from the usable list and not
    // from a package.
    const bool bPlayerPath = Unit < PLAYER_UNIT_COUNT && L_BattleUnit_IsExistActionPack(Unit) != 1;
    _WalkActions(Unit,
                 [&](int32 Action)
                 {
                     if (LogicAction_CheckAPDougu(Union, Unit, Action) != 1 ||
                         LogicAction_CheckActionStyle(Unit, Action) != 1 ||
                         LogicAction_CheckActionAttr(Unit, Sheet, Row, Action, 1) != 1)
                         return false;
                     int32 Target = -1;
                     // With target bits given, an action that affects none of those units is
                     // dropped. Otherwise the unit found is kept with the candidate, so the final
                     // choice brings its own target.
                     if (TargetBits > 0)
                     {
                         Target = LogicAction_IsActionEffected2AnyUnit(Action, TargetBits, Union, 1, Kind);
                         if (Target == -1)
                             return false;
                     }
                     int32 Revealed = 0;
                     if (bPlayerPath && bPreferFresh == 1)
                     {
                         Revealed = LogicCommand_GetActionRevealmentCountInCmdTemp(Unit, Action) +
                                    LogicCommand_GetActionRevealmentCountInCmdList(Unit, Action);
                         Freshest = Freshest < 0 ? Revealed : std::min(Freshest, Revealed);
                     }
                     Candidates[Count++] = {Action, Target, Revealed,
                                            int32(BattleActionData_Row(Action).km_logic_power)};
                     // Stops the walk once the array is full, which keeps the next write inside
                     // it.
                     return Count >= MaxCandidates;
                 });

    const FCandidate* Chosen = nullptr;
    // An attribute row with Majidesu up to 100 picks by strength. Higher values, and the other
    // sheets, go to the plain draw over all candidates.
    if (Count > 0 && Sheet == LOGIC_KEY_SHEET_ACTION_ATTR && LogicActionAttr_GetMajidesu(Row) <= 100)
    {
        const int32 Majidesu = LogicActionAttr_GetMajidesu(Row);
        // Freshness is applied before strength, so the power is chosen among the least revealed
        // actions. Majidesu 100 skips this cut and takes the strongest of all.
        if (bPreferFresh == 1 && Majidesu != 100 && Freshest >= 0)
        {
            // Moves the freshest candidates to the front and cuts Count to them. Reveal counts 2,
            // 0, 1, 0 keep the second and fourth.
            const int32 Kept =
                int32(std::stable_partition(Candidates, Candidates + Count,
                                            [&](const FCandidate& C) { return C.Revealed == Freshest; }) -
                      Candidates);
            if (Kept > 0)
                Count = Kept;
        }
        // Several actions may share the chosen power. They are moved to the front in the same way
        // and one of them is drawn.
        const int32 Strength = _ChooseStrength(Candidates, Count, Majidesu);
        const int32 Kept =
            int32(std::stable_partition(Candidates, Candidates + Count,
                                        [&](const FCandidate& C) { return C.Power == Strength; }) -
                  Candidates);
        Battle_Assert(Kept > 0 ? 1 : 0, "haaaa? p0 = %d, p2 = %d", Count, Kept);
        if (Kept > 0)
            Chosen = &Candidates[_Draw(Kept)];
    }
    else if (Count > 0)
        Chosen = &Candidates[_Draw(Count)];

    // Written even when nothing was chosen, so that no target from an earlier choice stays behind.
    BattleUnit_SetTargetUnitTempDirect(Unit, Chosen ? Chosen->Target : -1);
    return Chosen ? Chosen->Action : -1;
}
BATTLE_FUNCTION(LogicAction_SelectAction, 7)

int32 LogicAction_CanUseKeyAction(int32 Union, int32 Unit, int32 Key, int32 bReserve, int32, int32 TargetBits,
                                  int32 Mode, int32 Kind)
{
    const int32 Sheet = LogicAction_KeySheet(Key);
    const int32 Row = LogicAction_KeyRow(Key);
    // Notes what a matching action would need. The union's AP reservation is only ever raised:
    // starting from 0, costs of 5, 12 and 8 leave 12, not their sum.
    const auto Reserve = [&](int32 Action, bool bItems)
    {
        if (bReserve != 1)
            return;
        const int32 Cost = LogicAction_GetActionApCost(Unit, Action);
        if (BattleUnion_GetApReservationDirect(Union) < Cost)
            BattleUnion_SetApReservationDirect(Union, Cost);
        if (bItems)
            LogicAction_PartyDouguForecast_SetMaxReserved(Action, Unit);
    };
    // An explicit action is accepted as usable without AP or style tests, and its cost is still
    // reserved on request.
    if (Sheet == LOGIC_KEY_SHEET_ACTION)
    {
        Reserve(Row, true);
        return 1;
    }
    bool bAny = false;
    // Always answers false so that the walk goes on past the first match; the reservation has to
    // see the costliest matching action. The result is gathered in bAny.
    const auto Test = [&](int32 Action, bool bItems)
    {
        // bReserve 0 asks about style, attribute and target alone, without regard to AP or dougu.
        if (bReserve != 0 && LogicAction_CheckAPDougu(Union, Unit, Action) != 1)
            return false;
        if (LogicAction_CheckActionStyle(Unit, Action) != 1 ||
            LogicAction_CheckActionAttr(Unit, Sheet, Row, Action, 1) != 1)
            return false;
        if (TargetBits > 0 &&
            LogicAction_IsActionEffected2AnyUnit(Action, TargetBits, Union, Mode, Kind) == -1)
            return false;
        bAny = true;
        Reserve(Action, bItems);
        return false; // every action is visited
    };
    // The split is by unit number alone, unlike _WalkActions, which also asks whether a player
    // unit has a package. Item reservation is switched on for the usable list and off for
    // packages.
    if (Unit >= 0 && Unit < PLAYER_UNIT_COUNT)
    {
        for (int32 I = 0; I < UsableActionSlots; ++I)
        {
            const int32 Action = BattleUnit_GetUsableActionPC(Unit, I);
            if (Action >= 0)
                Test(Action, true);
        }
    }
    else
        _WalkPackages(Unit, [&](int32 Action) { return Test(Action, false); });
    return bAny ? 1 : 0;
}
BATTLE_FUNCTION(LogicAction_CanUseKeyAction, 8)

int32 LogicAction_isEnableNewAction(int32 Union, int32 Unit, int32 TargetUnion, int32 FirstRule,
                                    int32 RuleArg)
{
    if (FirstRule < 0)
        return -1;
    const FUnitBattleRow* U = BattleRecord_UnitBattle(Unit);
    if (!U)
        return -1;
    const FNewSkillRow* Learned = nullptr;
    const int32 Rows =
        Battle_Builtin(EBuiltin::_Prog_GetSheetDataCount, 1, int32(PLANDTID_t_unit_battle_new_skill));
    // Takes the first row owned by the unit's km_id_pc. Row numbers that find nothing are passed
    // over.
    for (int32 R = 0; R < Rows && !Learned; ++R)
    {
        const auto* Row = BattleRecord_FindRow<const FNewSkillRow>(PLANDTID_t_unit_battle_new_skill, R);
        if (Row && Row->km_owner == U->km_id_pc)
            Learned = Row;
    }
    if (!Learned)
        return -1;

    // A learned action with its rank; lower Order values are tried first within each rule.
    struct FEntry
    {
        int32 Action, Order;
    };
    FEntry Entries[MaxNewSkills];
    int32 Count = 0;
    // The list ends at the first -1, at the end of the column array or at 32 kept entries. Entries
    // with a negative order, or blocked by status or style, are left out without ending it.
    for (size_t K = 0;
         K < std::size(Learned->km_action) && Learned->km_action[K] != -1 && Count < MaxNewSkills; ++K)
    {
        const int32 Action = Learned->km_action[K];
        const int32 Order = Learned->km_do_number[K];
        if (Action >= 0 && Order >= 0 && LogicAction_CheckStatus(Union, Unit, Action) == 1 &&
            LogicAction_CheckActionStyle(Unit, Action) == 1)
            Entries[Count++] = {Action, Order};
    }
    // Exchange sort by order value, as the learned list is ranked.
    for (int32 I = 0; I < Count; ++I)
        for (int32 J = I + 1; J < Count; ++J)
            if (Entries[J].Order < Entries[I].Order)
                std::swap(Entries[I], Entries[J]);

    // Run once, before the rule loop starts selecting targets.
    LogicTargetUnit_MakeTargetUnitCandidate(Union, TargetUnion, RuleArg);
    const auto* First = BattleRecord_FindRowReported<const FLogicTargetUnitRow>(
        PLANDTID_logic_target_unit, FirstRule, "Invalid logic_target_unit row detected.(%d)\n");
    if (!First)
        return -1;
    // Bit 15 of the first rule's flags limits the search to that rule. Otherwise the rules run up
    // to, but not including, the row from LogicTargetUnit_GetMaxLTU.
    const int32 End = ((First->km_flags >> 15) & 1u) ? FirstRule + 1 : LogicTargetUnit_GetMaxLTU(FirstRule);
    for (int32 Rule = FirstRule; Rule < End; ++Rule)
    {
        const auto* R = BattleRecord_FindRowReported<const FLogicTargetUnitRow>(
            PLANDTID_logic_target_unit, Rule, "Invalid logic_target_unit row detected.(%d)\n");
        if (!R)
            break;
        const int32 Key = int32(R->km_action_key);
        // Rule order outweighs rank: a low-ranked action that fits an early rule wins over a
        // top-ranked one that fits a later rule.
        for (int32 E = 0; E < Count; ++E)
        {
            const int32 Action = Entries[E].Action;
            if (LogicAction_CheckActionAttr(Unit, LogicAction_KeySheet(Key), LogicAction_KeyRow(Key), Action,
                                            1) != 1)
                continue;
            // The answer is a set of bits over the union's target array, with 0 or less meaning no
            // target. One set bit is drawn from it below and turned into a unit.
            const int32 Set =
                LogicTargetUnit_SelectTarget_AttrCheck(Union, Unit, RuleArg, 0, Rule, 0, Action, 1);
            if (Set <= 0)
                continue;
            const int32 Target =
                BattleUnion_GetTargetUnitArrayDirect(Union, LogicCommon_BITFLG_GET_RAND(Set));
            // The caller receives the rule number, so the chosen target and action are passed on
            // through the unit's temporary fields, which must be set before returning.
            BattleUnit_SetTargetUnitTempDirect(Unit, Target);
            BattleUnit_SetCommandTempDirect(Unit, Action);
            if (R->km_cond1_subject == 441)
                LogicArray_STReservationAll(Target, Action);
            return Rule;
        }
    }
    return -1;
}
BATTLE_FUNCTION(LogicAction_isEnableNewAction, 5)

int32 LogicAction_CheckUsableSkillAP_Unit(int32 Unit)
{
    const int32 ApNow = BattleUnion_GetAPNow_Direct(BattleRecord_UnionOfUnit(Unit));
    bool bShort = false;
    // Each call overwrites bShort, so both walks must stop at the first action that is too dear,
    // or a cheaper one after it would clear the result. With 10 AP and costs 4, 12 and 3, the walk
    // ends at 12 and the unit fails.
    const auto CostsMore = [&](int32 Action)
    {
        bShort = LogicAction_GetActionApCost(Unit, Action) > ApNow;
        return bShort;
    };
    if (BattleUnit_IsAllyUnit(Unit) == 1)
    {
        for (int32 I = 0; I < UsableActionSlots && !bShort; ++I)
            if (const int32 Action = BattleUnit_GetUsableActionPC(Unit, I); Action >= 0)
                CostsMore(Action);
    }
    else
        _WalkPackages(Unit, CostsMore);
    // 1 means that no visited action costs more than the union's current AP, which also holds for
    // a unit without actions.
    return bShort ? 0 : 1;
}
BATTLE_FUNCTION(LogicAction_CheckUsableSkillAP_Unit, 1)

int32 LogicAction_CheckUsableSkillAP(int32 Union)
{
    // Separates a union whose able units all passed from one with no able unit, which answers 0.
    bool bTested = false;
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = BattleRecord_UnitOfSlot(Union, Slot);
        if (!_IsAbleUnit(Unit))
            continue;
        // One able unit that is short of AP for one of its actions settles the answer for the
        // whole union.
        if (LogicAction_CheckUsableSkillAP_Unit(Unit) == 0)
            return 0;
        bTested = true;
    }
    return bTested ? 1 : 0;
}
BATTLE_FUNCTION(LogicAction_CheckUsableSkillAP, 1)
