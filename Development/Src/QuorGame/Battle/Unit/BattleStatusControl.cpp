/*
 * Sets and releases the numbered statuses held by units and by unions, with parallel code paths
 * for the two. A set runs the deny and repel checks first, then writes the bit, timer and counter,
 * releases the held statuses the new one resets, and runs the set formula; display steps come
 * last. Releases come from direct calls, from counters reaching 0, from the turn timers and from
 * the change bytes of a calculation row. State lives in the battle records, so each call works on
 * what earlier calls left there. Bind and Odr travel down the calls so that a batch can put off
 * the effect update or leave out messages.
 */
#include "Development/Src/QuorGame/Battle/Unit/BattleStatusControl.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStatus.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitImpress.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"

#include <cstring>

namespace
{
constexpr int32 StatusDead = 1;
constexpr int32 StatusEscaped = 2;
// The two guard statuses are those whose counters a calculation row can overwrite directly, at the
// end of _StatusControl_AdjustStatusOneUnitByCalcWork.
constexpr int32 StatusPhysicalGuard = 21;
constexpr int32 StatusMagicalGuard = 23;

// Bit Status of a 64-bit set kept as two 32-bit words.
bool _HasBit(const u_int (&Words)[2], int32 Status)
{
    // The range test has to come first: it makes a status outside the set read as not set instead
    // of indexing past the two words. Status 33, for example, is bit 1 of word 1.
    return Status >= 0 && Status < STATUS_COUNT && (Words[Status / 32] >> (Status % 32) & 1u) != 0;
}

// The row belongs to the held status and the bit tested is the new one's. A held status without a
// check row denies nothing.
template <class FCheck> int32 _Deny(const FCheck* Held, int32 New)
{
    return Held && _HasBit(Held->km_deny_status, New) ? 1 : 0;
}
// The mirror of _Deny: here the row belongs to the new status and the bit tested is the held
// one's. Without a row the new status releases nothing.
template <class FCheck> int32 _Resets(const FCheck* New, int32 Held)
{
    return New && _HasBit(New->km_reset_status, Held) ? 1 : 0;
}

// Despite the callee's name the result is used as a unit number, not as a flag: the caller takes
// any value from 0 up as a unit and skips negative ones.
int32 _UnitOfSlot(int32 Union, int32 Slot)
{
    return BattleUnion_IsUnitEnableDirect(Union, Slot);
}

// Steps 1-3 of a unit release: bit, timer and counter, release formula.
// R: the unit's row (nullptr outside the record).
void _ReleaseUnitCore(int32 Unit, int32 Status, FUnitBattleRow* R)
{
    Battle_Trace(3, 0x4000, "\t:_StatusControl_ResetUnitStatus: Unit=%02d, Status=%02d.\n", Unit, Status);
    StatusControl_ReleaseUnitStatusBitAndCells(Unit, Status, R);
    // The formula runs after the bit and cells are released, so it works on a unit that no longer
    // holds the status. Binding and messages are left to the callers, which differ in whether they
    // want them.
    _StatusControl_CallCalcFuncResetUnitStatus(Unit, Status);
}

// Counts the running timers of an index down; the statuses whose time is up
// are released by Release(index, status, odr) and numbered in order.
template <class FHeld, class FRelease>
int32 _CountTimersDown(int32 Index, int32 Odr, FHeld IsHeld, int32 (*GetTimer)(int32, int32),
                       int32 (*SetTimer)(int32, int32, int32), FRelease Release)
{
    // Statuses are visited in ascending number, which also fixes the order of the messages for
    // those that run out in the same turn.
    for (int32 S = 0; S < STATUS_COUNT; ++S)
    {
        if (!IsHeld(Index, S))
            continue;
        const int32 T = GetTimer(Index, S);
        // A timer of 0 or below is not running, so a status without a time limit stays held until
        // something else releases it.
        if (T <= 0)
            continue;
        // The lowered value is stored before any release. A timer of 3 becomes 2 and the status
        // stays; a timer of 1 becomes 0 and the status is released in the same pass.
        SetTimer(Index, S, T - 1);
        if (T <= 1)
        {
            // Bind is 0 here, so several expiries do not each re-evaluate the effect; the per-unit
            // turn step does that once afterwards.
            Release(Index, S, 0, Odr);
            // Odr moves on just for released statuses: starting at 4 with two expiries, the
            // messages get 4 and 5 and the caller receives 6.
            ++Odr;
        }
    }
    return Odr;
}
} // namespace

// ---- Checks ----

int32 _StatusControl_IsDenyUnitNewStatusBySrcStatus(int32 Held, int32 New)
{
    return _Deny(Status_FindUnitCheckRow(Held), New);
}
// The number equals the function's parameter count at each use in this file, so a changed
// signature needs a changed number too. The variants that take a row pointer are not registered.
BATTLE_FUNCTION(_StatusControl_IsDenyUnitNewStatusBySrcStatus, 2)

int32 _StatusControl_IsDenyUnionNewStatusBySrcStatus(int32 Held, int32 New)
{
    return _Deny(Status_FindUnionCheckRow(Held), New);
}
BATTLE_FUNCTION(_StatusControl_IsDenyUnionNewStatusBySrcStatus, 2)

int32 _StatusControl_IsResetUnitSrcStatusByNewStatus(int32 Held, int32 New)
{
    // The parameters keep the order held, new as in the deny checks, but the row looked up is the
    // new status's. Swapping the two arguments would still compile.
    return _Resets(Status_FindUnitCheckRow(New), Held);
}
BATTLE_FUNCTION(_StatusControl_IsResetUnitSrcStatusByNewStatus, 2)

int32 _StatusControl_IsResetUnionSrcStatusByNewStatus(int32 Held, int32 New)
{
    return _Resets(Status_FindUnionCheckRow(New), Held);
}
BATTLE_FUNCTION(_StatusControl_IsResetUnionSrcStatusByNewStatus, 2)

int32 _StatusControl_IsDenyUnitStatus(int32 Unit, int32 Status)
{
    // FindHeld yields the number of a held status that passes the test, or a negative value for
    // none. Status 0 is a valid hit, hence the comparison with >= 0 below.
    const int32 Deny = FHeldStatuses::OfUnit(Unit).FindHeld(
        [Status](int32 S) { return _StatusControl_IsDenyUnitNewStatusBySrcStatus(S, Status) != 0; });
    return Deny >= 0 ? 1 : 0;
}
BATTLE_FUNCTION(_StatusControl_IsDenyUnitStatus, 2)

int32 _StatusControl_IsDenyUnionStatus(int32 Union, int32 Status)
{
    const int32 Deny = FHeldStatuses::OfUnion(Union).FindHeld(
        [Status](int32 S) { return _StatusControl_IsDenyUnionNewStatusBySrcStatus(S, Status) != 0; });
    return Deny >= 0 ? 1 : 0;
}
BATTLE_FUNCTION(_StatusControl_IsDenyUnionStatus, 2)

int32 _StatusControl_IsRepealUnitStatus(int32 Unit, int32 Status)
{
    // Folded to exactly 1 or 0 because the setters compare the result with 1.
    return BattleUnit_MakeParam_GetRepealUnitStatus(Unit, Status) != 0 ? 1 : 0;
}
BATTLE_FUNCTION(_StatusControl_IsRepealUnitStatus, 2)

int32 _StatusControl_IsRepealUnionStatus(int32 Union, int32 Status)
{
    // One living unit that repels the status is enough to protect the whole union. Empty slots and
    // units that are not living have no say.
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = BattleUnion_LivingUnitOfSlot(Union, Slot);
        if (Unit >= 0 && BattleUnit_MakeParam_GetRepealUnionStatus(Unit, Status) != 0)
            return 1;
    }
    return 0;
}
BATTLE_FUNCTION(_StatusControl_IsRepealUnionStatus, 2)

// ---- Set and release ----

int32 _StatusControl_SetUnitStatus(int32 Unit, int32 Status, int32 Bind, int32 Odr)
{
    Battle_Trace(3, 0x4000, "\t:_StatusControl_SetUnitStatus: Unit=%02d, Status=%02d.\n", Unit, Status);
    // Both checks come before the first write, so a refusal leaves the bit, timer and counter as
    // they were. The held statuses include the new one itself if it is already there, so a status
    // whose row denies itself cannot be set again while held. A refusal adds no message, even with
    // Odr >= 0.
    if (_StatusControl_IsDenyUnitStatus(Unit, Status) == 1)
    {
        Battle_Trace(3, 0x4000, "\t:_StatusControl_SetUnitStatus: Hit Deny Status.\n");
        _StatusControl_DispRegistPopup(Unit);
        return 0;
    }
    if (_StatusControl_IsRepealUnitStatus(Unit, Status) == 1)
    {
        Battle_Trace(3, 0x4000, "\t:_StatusControl_SetUnitStatus: Hit Repeal Status.\n");
        _StatusControl_DispRegistPopup(Unit);
        return 0;
    }
    // There is no test for a status already held: setting it again recalculates its timer and
    // counter. Callers that want no refresh test first, as _StatusControl_ChangeUnitStatus does.
    StatusControl_ChangeUnitStatusBit(Unit, Status, true);
    _StatusControl_DebugPrintUnitStatus(Unit, 1);
    _StatusControl_SetCalcUnitStatusTimer(Unit, Status);
    _StatusControl_SetCalcUnitStatusCounter(Unit, Status);
    // The new bit is already set at this point, so the loop sees the new status among the held
    // ones. A check row that resets its own status would release it again right here.
    _StatusControl_AdjustResetUnitStatus(Unit, Status);
    _StatusControl_CallCalcFuncSetUnitStatus(Unit, Status);
    // Binding waits until the chained releases and the set formula are done, so the effect is
    // chosen once from the final set of statuses.
    if (Bind)
        _StatusControl_BindVorlAdjust(Unit);
    // The pop-up depends on neither Bind nor Odr. The third argument is 0 for a unit status and 1
    // for a union status.
    BattleVorl_RunBadStatusPopUpVorlBindCaster(Unit, Unit, 0, Status);
    if (Odr >= 0)
        _StatusControl_AddMessageUnitStatus(Unit, Status, 1, Odr);
    return 1;
}
BATTLE_FUNCTION(_StatusControl_SetUnitStatus, 4)

int32 _StatusControl_SetUnionStatus(int32 Union, int32 Status, int32 Bind, int32 Odr)
{
    Battle_Trace(3, 0x4000, "\t:_StatusControl_SetUnionStatus: Union=%02d, Status=%02d.\n", Union, Status);
    if (_StatusControl_IsDenyUnionStatus(Union, Status) == 1)
    {
        Battle_Trace(3, 0x4000, "\t:_StatusControl_SetUnionStatus: Hit Deny Status.\n");
        _StatusControl_DispRegistPopupToUnion(Union);
        return 0;
    }
    if (_StatusControl_IsRepealUnionStatus(Union, Status) == 1)
    {
        Battle_Trace(3, 0x4000, "\t:_StatusControl_SetUnionStatus: Hit Repeal Status.\n");
        _StatusControl_DispRegistPopupToUnion(Union);
        return 0;
    }
    StatusControl_ChangeUnionStatusBit(Union, Status, true);
    _StatusControl_DebugPrintUnionStatus(Union, 1);
    _StatusControl_SetCalcUnionStatusTimer(Union, Status);
    _StatusControl_SetCalcUnionStatusCounter(Union, Status);
    _StatusControl_AdjustResetUnionStatus(Union, Status);
    _StatusControl_CallCalcFuncSetUnionStatus(Union, Status);
    // The status belongs to the union, but effect and pop-up are per unit, so they are repeated
    // for each living unit. The message below is added once for the whole union.
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = BattleUnion_LivingUnitOfSlot(Union, Slot);
        if (Unit < 0)
            continue;
        if (Bind)
            _StatusControl_BindVorlAdjust(Unit);
        BattleVorl_RunBadStatusPopUpVorlBindCaster(Unit, Unit, 1, Status);
    }
    if (Odr >= 0)
        _StatusControl_AddMessageUnionStatus(Union, Status, 1, Odr);
    return 1;
}
BATTLE_FUNCTION(_StatusControl_SetUnionStatus, 4)

int32 _StatusControl_ResetUnitStatus(int32 Unit, int32 Status, int32 Bind, int32 Odr)
{
    // The row is looked up once and shared by the release and the binding. Whether the status is
    // held is not tested: the steps run, a message is added if asked for, and the result is 1
    // either way.
    FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    _ReleaseUnitCore(Unit, Status, R);
    if (Bind)
        StatusControl_BindVorlAdjustOfRow(Unit, R);
    if (Odr >= 0)
        _StatusControl_AddMessageUnitStatus(Unit, Status, 0, Odr);
    return 1;
}
BATTLE_FUNCTION(_StatusControl_ResetUnitStatus, 4)

int32 _StatusControl_ResetUnionStatus(int32 Union, int32 Status, int32 Bind, int32 Odr)
{
    return StatusControl_ResetUnionStatusOf(Union, Status, Bind, Odr, BattleUnion_FindRow(Union));
}
BATTLE_FUNCTION(_StatusControl_ResetUnionStatus, 4)

int32 StatusControl_ResetUnionStatusOf(int32 Union, int32 Status, int32 Bind, int32 Odr, FUnionBattleRow* R)
{
    Battle_Trace(3, 0x4000, "\t:_StatusControl_ResetUnionStatus: Union=%02d, Status=%02d.\n", Union, Status);
    StatusControl_ReleaseUnionStatusBitAndCells(Union, Status, R);
    // The last argument 0 selects the release formula; the row already at hand spares another
    // lookup.
    StatusControl_CallCalcFuncChangeUnionStatusOf(R, Union, Status, 0);
    if (Bind)
        StatusControl_BindVorlAdjustLivingUnits(R, Union);
    if (Odr >= 0)
        _StatusControl_AddMessageUnionStatus(Union, Status, 0, Odr);
    return 1;
}

int32 StatusControl_SetUnitStatus(int32 Unit, int32 Status)
{
    return _StatusControl_SetUnitStatus(Unit, Status, 1, -1);
}
BATTLE_FUNCTION(StatusControl_SetUnitStatus, 2)

int32 StatusControl_SetUnionStatus(int32 Union, int32 Status)
{
    return _StatusControl_SetUnionStatus(Union, Status, 1, -1);
}
BATTLE_FUNCTION(StatusControl_SetUnionStatus, 2)

int32 StatusControl_ResetUnitStatus(int32 Unit, int32 Status)
{
    return StatusControl_ResetUnitStatusOf(Unit, Status, BattleUnit_FindRow(Unit));
}
BATTLE_FUNCTION(StatusControl_ResetUnitStatus, 2)

int32 StatusControl_ResetUnitStatusOf(int32 Unit, int32 Status, FUnitBattleRow* R)
{
    _ReleaseUnitCore(Unit, Status, R);
    StatusControl_BindVorlAdjustOfRow(Unit, R);
    return 1;
}

int32 StatusControl_ResetUnionStatus(int32 Union, int32 Status)
{
    return _StatusControl_ResetUnionStatus(Union, Status, 1, -1);
}
BATTLE_FUNCTION(StatusControl_ResetUnionStatus, 2)

int32 _StatusControl_AdjustResetUnitStatus(int32 Unit, int32 New)
{
    // Just the new status's row decides what goes; the rows of the statuses released here are not
    // consulted, so this loop starts no further chain.
    for (int32 S = 0; S < STATUS_COUNT; ++S)
    {
        if (!Status_IsUnitHeld(Unit, S) || !_StatusControl_IsResetUnitSrcStatusByNewStatus(S, New))
            continue;
        Battle_Trace(
            3, 0x4000,
            "\t:_StatusControl_AdjustResetUnitStatus: Unit=%02d, SetStatus=%02d, ResetStatus=%02d.\n", Unit,
            New, S);
        // The core release is used instead of the full one: no message is added, and binding is
        // left to the setter, which does it after this loop if asked.
        _ReleaseUnitCore(Unit, S, BattleUnit_FindRow(Unit));
    }
    return 0;
}
BATTLE_FUNCTION(_StatusControl_AdjustResetUnitStatus, 2)

int32 _StatusControl_AdjustResetUnionStatus(int32 Union, int32 New)
{
    for (int32 S = 0; S < STATUS_COUNT; ++S)
    {
        if (!Status_IsUnionHeld(Union, S) || !_StatusControl_IsResetUnionSrcStatusByNewStatus(S, New))
            continue;
        Battle_Trace(
            3, 0x4000,
            "\t:_StatusControl_AdjustResetUnionStatus: Union=%02d, SetStatus=%02d, ResetStatus=%02d.\n",
            Union, New, S);
        // Bind 0 and Odr -1 keep this release silent; _StatusControl_SetUnionStatus re-evaluates
        // the living units itself afterwards when its own Bind is set.
        _StatusControl_ResetUnionStatus(Union, S, 0, -1);
    }
    return 0;
}
BATTLE_FUNCTION(_StatusControl_AdjustResetUnionStatus, 2)

int32 _StatusControl_ChangeUnitStatus(int32 Unit, int32 Status, int32 On)
{
    // Setting or releasing happens just on a real change, so a held status keeps its timer and
    // counter when On is non-zero. A result of 0 therefore means either that nothing had to change
    // or that the set was refused.
    const bool bHeld = Status_IsUnitHeld(Unit, Status) != 0;
    if (bHeld && !On)
        return StatusControl_ResetUnitStatus(Unit, Status);
    if (!bHeld && On)
        return _StatusControl_SetUnitStatus(Unit, Status, 1, -1);
    return 0;
}
BATTLE_FUNCTION(_StatusControl_ChangeUnitStatus, 3)

int32 _StatusControl_ChangeUnionStatus(int32 Union, int32 Status, int32 On)
{
    const bool bHeld = Status_IsUnionHeld(Union, Status) != 0;
    if (bHeld && !On)
        return _StatusControl_ResetUnionStatus(Union, Status, 1, -1);
    if (!bHeld && On)
        return _StatusControl_SetUnionStatus(Union, Status, 1, -1);
    return 0;
}
BATTLE_FUNCTION(_StatusControl_ChangeUnionStatus, 3)

int32 _StatusControl_EachUnitOperationInChangeUnionStatus(int32 Unit, int32 Status, int32 SkipDead,
                                                          int32 Bind, int32 Set, int32 Popup)
{
    // The test for -1 stands first so that the dead check is not asked about an absent unit.
    if (Unit == -1 || (SkipDead && BattleUnit_IsBadStatus_Dead(Unit) != 0))
        return 0;
    if (Bind)
        _StatusControl_BindVorlAdjust(Unit);
    if (Set && Popup)
        BattleVorl_RunBadStatusPopUpVorlBindCaster(Unit, Unit, 1, Status);
    return 1;
}
BATTLE_FUNCTION(_StatusControl_EachUnitOperationInChangeUnionStatus, 6)

// ---- Counters and timers ----

int32 _StatusControl_DecrementUnitStatusCounter(int32 Unit, int32 Status, int32 Release)
{
    const int32 C = _StatusControl_GetUnitStatusCounter(Unit, Status);
    if (C <= 0)
        return 0;
    // The counter is stored before the release, which then zeroes the cells. The result comes from
    // the value read at the start: from 3 it is 2; from 1 it is 0, and the status goes if Release
    // is set. A result of 0 does not tell whether the counter ran out just now or earlier.
    _StatusControl_SetUnitStatusCounter(Unit, Status, C - 1);
    if (C - 1 <= 0 && Release)
        StatusControl_ResetUnitStatus(Unit, Status);
    return C - 1;
}
BATTLE_FUNCTION(_StatusControl_DecrementUnitStatusCounter, 3)

int32 _StatusControl_DecrementUnionStatusCounter(int32 Union, int32 Status, int32 Release)
{
    const int32 C = _StatusControl_GetUnionStatusCounter(Union, Status);
    if (C <= 0)
        return 0;
    _StatusControl_SetUnionStatusCounter(Union, Status, C - 1);
    if (C - 1 <= 0 && Release)
        _StatusControl_ResetUnionStatus(Union, Status, 1, -1);
    return C - 1;
}
BATTLE_FUNCTION(_StatusControl_DecrementUnionStatusCounter, 3)

int32 _StatusControl_TimerControlOfUnitStatus(int32 Unit, int32 Odr)
{
    // The four-argument release fits the helper's Release(index, status, bind, odr) call, so
    // expiry by time takes the same path as a direct release.
    return _CountTimersDown(Unit, Odr, Status_IsUnitHeld, _StatusControl_GetUnitStatusTimer,
                            _StatusControl_SetUnitStatusTimer, _StatusControl_ResetUnitStatus);
}
BATTLE_FUNCTION(_StatusControl_TimerControlOfUnitStatus, 2)

int32 _StatusControl_TimerControlOfUnionStatus(int32 Union, int32 Odr)
{
    return _CountTimersDown(Union, Odr, Status_IsUnionHeld, _StatusControl_GetUnionStatusTimer,
                            _StatusControl_SetUnionStatusTimer, _StatusControl_ResetUnionStatus);
}
BATTLE_FUNCTION(_StatusControl_TimerControlOfUnionStatus, 2)

int32 _StatusControl_EveryTurnControlOfUnit(int32 Unit, int32 Odr)
{
    Odr = _StatusControl_TimerControlOfUnitStatus(Unit, Odr);
    // This makes up for the Bind 0 used by the timers. It runs even if no timer of the unit ran
    // out, because a union status may have expired just before.
    _StatusControl_BindVorlAdjust(Unit);
    return Odr;
}
BATTLE_FUNCTION(_StatusControl_EveryTurnControlOfUnit, 2)

int32 _StatusControl_EveryTurnControlOfUnion(int32 Union, int32 /*Unused*/)
{
    // Numbering restarts at 0 for each union, and its units carry on from there. If two union
    // statuses expire they take 0 and 1, a unit's expiry then takes 2, and the result is 3.
    int32 Odr = _StatusControl_TimerControlOfUnionStatus(Union, 0);
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
        if (const int32 Unit = _UnitOfSlot(Union, Slot); Unit >= 0)
            Odr = _StatusControl_EveryTurnControlOfUnit(Unit, Odr);
    return Odr;
}
BATTLE_FUNCTION(_StatusControl_EveryTurnControlOfUnion, 2)

int32 _StatusControl_EveryTurnControlOfTeam(int32 Side, int32 Odr)
{
    const int32 First = Side != 0 ? 0 : PARTY_UNION_COUNT;
    // Odr is replaced by each enabled union's result, not summed. With no enabled union on the
    // side, the value passed in comes back.
    for (int32 Union = First; Union < First + PARTY_UNION_COUNT; ++Union)
    {
        const FUnionBattleRow* R = BattleRecord_FindRow<FUnionBattleRow>(PLANDTID_t_union_battle, Union);
        if (R && R->km_is_enable != 0)
            Odr = _StatusControl_EveryTurnControlOfUnion(Union, Odr);
    }
    return Odr;
}
BATTLE_FUNCTION(_StatusControl_EveryTurnControlOfTeam, 2)

int32 _StatusControl_EveryTurnControl()
{
    // The message work is cleared once, ahead of both sides, because the timers below add messages
    // to it. Clearing between the two calls would put the first side's messages at risk.
    _StatusControl_InitAllMessageWork();
    _StatusControl_EveryTurnControlOfTeam(1, 0);
    _StatusControl_EveryTurnControlOfTeam(0, 0);
    return 1;
}
BATTLE_FUNCTION(_StatusControl_EveryTurnControl, 0)

int32 StatusControl_EveryTurnControl()
{
    return _StatusControl_EveryTurnControl();
}
BATTLE_FUNCTION(StatusControl_EveryTurnControl, 0)

// ---- Calculation results ----

namespace
{
// The first status from S on whose change byte is not 0, else STATUS_COUNT.
// Most bytes are 0: eight are looked at together.
int32 _NextStatusChange(const u_char* Changes, int32 S)
{
    while (S < STATUS_COUNT)
    {
        // Whole blocks are tested just at multiples of 8; a start inside a block goes byte by byte
        // to its end. From 0 with the sole change at 13, block 0-7 is skipped at once and bytes 8
        // to 13 are stepped through. Reading eight bytes relies on STATUS_COUNT being a multiple
        // of 8.
        if (S % 8 == 0)
        {
            uint64 Eight = 0;
            // memcpy allows the load from any alignment, and a comparison with 0 does not depend
            // on byte order.
            std::memcpy(&Eight, Changes + S, sizeof(Eight));
            if (Eight == 0)
            {
                S += 8;
                continue;
            }
        }
        if (Changes[S] != 0)
            return S;
        ++S;
    }
    return STATUS_COUNT;
}

// The first status whose change byte is not 0, else STATUS_COUNT; a result
// without any change (the most common) is told by one pass over the bytes.
int32 _FirstStatusChange(const u_char* Changes)
{
    uint64 Any = 0;
    for (int32 S = 0; S < STATUS_COUNT; S += 8)
    {
        uint64 Eight = 0;
        std::memcpy(&Eight, Changes + S, sizeof(Eight));
        // The blocks are merged without an early exit, leaving a single decision at the end; the
        // exact position is searched for just when some byte is set.
        Any |= Eight;
    }
    return Any == 0 ? STATUS_COUNT : _NextStatusChange(Changes, 0);
}
} // namespace

int32 _StatusControl_AdjustStatusOneUnitByCalcWork(int32 Work, int32 Side)
{
    using FCalcWork = FQuorPlanDatat_battle_calc_damageSt;
    // An invalid work number is reported by the lookup and then treated like a row without
    // changes: the result is 1 as well, so callers cannot tell the cases apart.
    const FCalcWork* R = BattleRecord_FindRowReported<const FCalcWork>(
        PLANDTID_t_battle_calc_damage, Work, "Invalid work reference occured.(%d)\n");
    if (!R)
        return 1;
    const int32 Unit = Side == 0 ? R->km_TG : R->km_CT;
    // No unit on this side (or one outside the records): nothing to apply.
    if (Unit < 0 || Unit >= BATTLE_UNIT_COUNT)
        return 1;
    const u_char* UnionChanges = Side == 0 ? R->km_TG_UNION_STATUS : R->km_CT_UNION_STATUS;
    const u_char* UnitChanges = Side == 0 ? R->km_TG_UNIT_STATUS : R->km_CT_UNIT_STATUS;
    // Most results change no status and no counter: told before any work.
    if (_FirstStatusChange(UnionChanges) == STATUS_COUNT && _FirstStatusChange(UnitChanges) == STATUS_COUNT &&
        (Side != 0 || (R->km_CT_MORAL_TEAM < 0 && R->km_CT_MORAL_UNION < 0))) [[likely]]
        return 1;
    const int32 Union = BattleRecord_UnionOfUnit(Unit);
    // Union changes go first, then the unit's own. The held state is read anew at each step
    // because an earlier set can release a later status: if setting 3 released 10, a release asked
    // for 10 finds nothing to do.
    for (int32 S = _FirstStatusChange(UnionChanges); S < STATUS_COUNT;
         S = _NextStatusChange(UnionChanges, S + 1))
    {
        // The byte is read as signed: 1 asks for a set, 255 becomes -1 and asks for a release. The
        // size of the value does not matter, just its sign.
        const int32 Change = s_char(UnionChanges[S]);
        const bool bHeld = Status_IsUnionHeld(Union, S) != 0;
        if (Change > 0 && !bHeld)
            _StatusControl_SetUnionStatus(Union, S, 1, -1);
        else if (Change < 0 && bHeld)
            _StatusControl_ResetUnionStatus(Union, S, 1, -1);
    }
    for (int32 S = _FirstStatusChange(UnitChanges); S < STATUS_COUNT;
         S = _NextStatusChange(UnitChanges, S + 1))
    {
        const int32 Change = s_char(UnitChanges[S]);
        const bool bHeld = Status_IsUnitHeld(Unit, S) != 0;
        // A status already held is not set again, so its timer and counter are not refreshed. A
        // set may still be refused by the deny and repel checks.
        if (Change > 0 && !bHeld)
            _StatusControl_SetUnitStatus(Unit, S, 1, -1);
        else if (Change < 0 && bHeld)
            StatusControl_ResetUnitStatus(Unit, S);
    }
    // Despite their km_CT_ prefix, both values go to the km_TG unit, so they are applied for side
    // 0 alone. The early return above repeats these conditions; a further field applied here has
    // to be added there too, or rows carrying nothing else would be skipped.
    if (Side == 0)
    {
        // Negative means no value, while 0 is written like any other number. Being written after
        // the unit changes, it replaces the counter that a set of the same status calculated
        // moments ago.
        if (R->km_CT_MORAL_TEAM >= 0)
            _StatusControl_SetUnitStatusCounter(Unit, StatusPhysicalGuard, R->km_CT_MORAL_TEAM);
        if (R->km_CT_MORAL_UNION >= 0)
            _StatusControl_SetUnitStatusCounter(Unit, StatusMagicalGuard, R->km_CT_MORAL_UNION);
    }
    return 1;
}
BATTLE_FUNCTION(_StatusControl_AdjustStatusOneUnitByCalcWork, 2)

int32 _StatusControl_AdjustStatusBothUnitByCalcWork(int32 Work)
{
    // The target side is applied before the caster side. If both name the same unit, the second
    // pass sees the statuses the first one left.
    _StatusControl_AdjustStatusOneUnitByCalcWork(Work, 0);
    _StatusControl_AdjustStatusOneUnitByCalcWork(Work, 1);
    return 1;
}
BATTLE_FUNCTION(_StatusControl_AdjustStatusBothUnitByCalcWork, 1)

int32 StatusControl_AdjustStatusByCalcWork(int32 Work)
{
    return _StatusControl_AdjustStatusBothUnitByCalcWork(Work);
}
BATTLE_FUNCTION(StatusControl_AdjustStatusByCalcWork, 1)

int32 StatusControl_SetUnitStatusEscape(int32 Unit)
{
    // Writing the bits directly goes around the deny and repel checks, the timers and counters,
    // the chained releases, the formulas and the pop-ups. A caller that needs any of these has to
    // see to them itself.
    StatusControl_ChangeUnitStatusBit(Unit, StatusDead, true);
    StatusControl_ChangeUnitStatusBit(Unit, StatusEscaped, true);
    return -1;
}
BATTLE_FUNCTION(StatusControl_SetUnitStatusEscape, 1)
