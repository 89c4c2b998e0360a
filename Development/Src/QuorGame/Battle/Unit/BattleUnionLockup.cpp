/*
 * Keeps the record of which battle unions are locked up with each other and under what situation
 * code. A union's row holds three partner slots, three slots for partners that released it, and
 * one situation code per union. Linking and coding are separate steps:
 * BattleUnion_SetLockUp_Direct fills the slots of both rows, and
 * BattleUnion_SetLockUpSituation_Direct stores the code on both rows and ends situations that
 * conflict with it. The predicates read a code through its battle_lockup row to tell who performs
 * what on whom. The refresh functions then drop codes that the state of the unions no longer
 * supports.
 */
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionLockup.h"

#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitSource.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace
{
using FLockupRow = FQuorPlanDatabattle_lockupSt;

// Marks an empty entry in both km_lockup and km_lockup_release. It must stay negative, because the
// slot counts and the locked-up test take every value from 0 up as a partner, and union 0 is a
// valid one.
constexpr s_char FreeSlot = -1;
// Equals the length of the km_lockup array, so a larger maximum could not be stored. Raising it
// means widening the slot arrays and _FindSlot, which takes arrays of exactly three.
constexpr int32 LockupMaxLimit = 3;
constexpr int32 StatusDead = 1;
constexpr int32 StatusEscaped = 2;

// Situation types of battle_lockup and the sides that perform them.
enum ESituationType : int32
{
    // These values are compared directly with km_type of a battle_lockup row, so they have to
    // follow the table's numbering.
    TypePlain = 0,
    TypeRearAssault = 1,
    TypeSideAttack = 2,
    TypeMassiveStrike = 3,
};
// Compared with km_direction of a battle_lockup row to tell which of the two unions of a pair is
// the performer.
constexpr int32 DirectionPlayer = 1;
constexpr int32 DirectionEnemy = 2;

// The side, rear and massive codes: 11, 13, 15 of the player side, 12, 14,
// 16 of the enemy side.
constexpr int32 SpecialFirst = 11;
constexpr int32 SpecialLast = 16;
bool _IsSpecial(int32 Situation)
{
    return Situation >= SpecialFirst && Situation <= SpecialLast;
}
bool _IsSpecialOfSide(int32 Situation, bool bPlayer)
{
    // The side is read from parity: odd codes belong to the player side, even ones to the enemy
    // side. Code 13 with bPlayer true gives true == true, so it matches; code 14 with bPlayer true
    // gives false == true, so it does not. A new special code has to keep this parity.
    return _IsSpecial(Situation) && (Situation % 2 == 1) == bPlayer;
}
// Plain codes that end the side, rear and massive situations of the target's side.
bool _EndsTargetSide(int32 Situation)
{
    // Codes 3 and 4 are also the results written by BattleUnion_Refresh_OnesidedLockupSituation,
    // so that refresh ends the target's own special situations as well.
    constexpr int32 Codes[] = {3, 4, 7, 8, 9, 10, 17, 18};
    return std::find(std::begin(Codes), std::end(Codes), Situation) != std::end(Codes);
}
// The other side's side attack and rear assault, against a union of the given side.
constexpr int32 OpponentSideAttack(bool bAlly)
{
    // The argument is the side of the union being attacked, hence the inversion: an ally is
    // attacked with the enemy side's even code 12, an enemy with the player side's odd code 11.
    return bAlly ? 12 : 11;
}
constexpr int32 OpponentRearAssault(bool bAlly)
{
    return bAlly ? 14 : 13;
}

bool _InRange(int32 Union)
{
    return Union >= 0 && Union < BATTLE_UNION_COUNT;
}

// The union's row; reported (and nullptr) for a union outside the record.
FUnionBattleRow* _CheckedRow(int32 Union)
{
    // A row that is found does not by itself prove the index fits km_lockup_situation. Callers
    // that index that array with the union therefore also test _InRange.
    FUnionBattleRow* R = BattleUnion_FindRow(Union);
    Battle_Assert(R != nullptr, "Invalid union detected.(%d)\n", Union);
    return R;
}

bool _Holds(int32 Union, int32 Status)
{
    return BattleUnion_IsBadStatus(Union, Status) != 0;
}
// Enabled and neither dead nor escaped.
bool _IsActive(const FUnionBattleRow& R, int32 Union)
{
    return R.km_is_enable == 1 && !_Holds(Union, StatusDead) && !_Holds(Union, StatusEscaped);
}
bool _IsLockedUp(const FUnionBattleRow& R)
{
    return std::any_of(std::begin(R.km_lockup), std::end(R.km_lockup), [](s_char U) { return U >= 0; });
}
bool _IsAlly(int32 Union)
{
    // The side comes from the unit in slot 0, whereas the turn and sequence refreshes decide it by
    // comparing the union index with PARTY_UNION_COUNT.
    return BattleUnit_IsAllyUnit(BattleRecord_UnitOfSlot(Union, 0)) != 0;
}

// The situation's battle_lockup row; a code naming no row is reported.
const FLockupRow* _SituationRow(int32 Situation)
{
    return BattleRecord_FindRowReported<FLockupRow>(PLANDTID_battle_lockup, Situation,
                                                    "Invalid lockup situation detected.(%d)\n");
}

// 1 when the union's situation with Other has Type and the union's direction.
bool _Performs(int32 Union, int32 Other, int32 Type)
{
    const FUnionBattleRow* R = BattleUnion_FindRow(Union);
    if (!R || !_InRange(Other))
        return false;
    // Both rows of a pair hold the same code, so the code alone cannot say who acts; the direction
    // decides. With a side attack of the player direction between ally 2 and enemy 9, _Performs(2,
    // 9) is true and _Performs(9, 2) is false, although both read the same battle_lockup row.
    const FLockupRow* Row = _SituationRow(R->km_lockup_situation[Other]);
    return Row && Row->km_type == Type &&
           Row->km_direction == (_IsAlly(Union) ? DirectionPlayer : DirectionEnemy);
}

// Sets the pair's situation on both sides, with the trace lines of a change.
void _SetPair(int32 Caster, int32 Target, int32 Situation)
{
    // Everything is checked before the first write, so a bad union leaves both rows unchanged and
    // the two entries cannot drift apart here. Situation 0 clears the pair. The partner slots in
    // km_lockup are not touched; callers free them separately.
    FUnionBattleRow* C = BattleUnion_FindRow(Caster);
    FUnionBattleRow* T = BattleUnion_FindRow(Target);
    if (!C || !T || !_InRange(Caster) || !_InRange(Target))
        return;
    C->km_lockup_situation[Target] = s_short(Situation);
    T->km_lockup_situation[Caster] = s_short(Situation);
    Battle_Trace(0, 0, "casterUnion.lockup_situation[ %d ] = %d\n", Target, Situation);
    Battle_Trace(0, 0, "targetUnion.lockup_situation[ %d ] = %d\n", Caster, Situation);
}

// Ends every situation of the union's row that Pick selects, on both sides.
template <class F> void _EndSituations(int32 Union, F Pick)
{
    // R points at the live row that _SetPair changes during the loop. This works because a clear
    // zeroes one entry in place and shifts nothing, so the remaining indices stay valid. Pick
    // receives the other union and the code as it was before the clear.
    const FUnionBattleRow* R = BattleUnion_FindRow(Union);
    if (!R)
        return;
    for (int32 Other = 0; Other < BATTLE_UNION_COUNT; ++Other)
        if (R->km_lockup_situation[Other] != 0 && Pick(Other, int32(R->km_lockup_situation[Other])))
            _SetPair(Union, Other, 0);
}

// First slot of an array of three holding Value, or -1.
int32 _FindSlot(const s_char (&Slots)[3], int32 Value)
{
    // Searching for FreeSlot gives the first empty slot, which is how callers find room for a new
    // partner. The value is narrowed to s_char before the comparison, so pass only union indices
    // or FreeSlot.
    const s_char* Found = std::find(std::begin(Slots), std::end(Slots), s_char(Value));
    return Found != std::end(Slots) ? int32(Found - std::begin(Slots)) : -1;
}

// Entry Slot of a slot array; -1 (reported) for another slot.
int32 _ReadSlot(int32 Union, int32 Slot, s_char (FUnionBattleRow::*Slots)[3])
{
    const FUnionBattleRow* R = BattleUnion_FindRow(Union);
    if (!R)
        return -1;
    // The result -1 covers three cases: an empty slot, a missing union and a slot outside the
    // array. Of these, only the bad slot is reported here.
    if (Slot < 0 || Slot >= int32(std::size(R->*Slots)))
    {
        Battle_Assert(0, "Invalid lockup slot detected.(unionIdx = %d, slot = %d)\n", Union, Slot);
        return -1;
    }
    return (R->*Slots)[Slot];
}
} // namespace

int32 BattleUnion_IsLockUp(int32 Union)
{
    const FUnionBattleRow* R = BattleUnion_FindRow(Union);
    return R && _IsLockedUp(*R) ? 1 : 0;
}
// Registers the function by name with its number of int32 parameters. The number has to be changed
// together with the signature.
BATTLE_FUNCTION(BattleUnion_IsLockUp, 1)

int32 BattleUnion_IsLockUp2Target(int32 Union, int32 Other)
{
    const FUnionBattleRow* R = BattleUnion_FindRow(Union);
    // The test for a negative Other is needed because empty slots hold -1. Without it, asking
    // about union -1 would match a free slot and answer that the union is locked up.
    return R && Other >= 0 && _FindSlot(R->km_lockup, Other) >= 0 ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnion_IsLockUp2Target, 2)

int32 BattleUnion_IsLockUpAny(int32 Union)
{
    const FUnionBattleRow* R = BattleUnion_FindRow(Union);
    if (!R)
        return 0;
    // Narrower than BattleUnion_IsLockUp: a filled slot is not enough, the situation with that
    // partner must also be of the plain or massive type. A union whose partners all stand in side
    // or rear situations gets 0 here and 1 from BattleUnion_IsLockUp.
    for (s_char Partner : R->km_lockup)
    {
        if (!_InRange(Partner))
            continue;
        const FLockupRow* Row = _SituationRow(R->km_lockup_situation[Partner]);
        if (Row && (Row->km_type == TypePlain || Row->km_type == TypeMassiveStrike))
            return 1;
    }
    return 0;
}
BATTLE_FUNCTION(BattleUnion_IsLockUpAny, 1)

int32 BattleUnion_GetLockUp(int32 Union, int32 Slot)
{
    return _ReadSlot(Union, Slot, &FUnionBattleRow::km_lockup);
}
BATTLE_FUNCTION(BattleUnion_GetLockUp, 2)

int32 BattleUnion_GetLockupCount(int32 Union)
{
    const FUnionBattleRow* R = BattleUnion_FindRow(Union);
    if (!R)
        return 0;
    return int32(
        std::count_if(std::begin(R->km_lockup), std::end(R->km_lockup), [](s_char U) { return U >= 0; }));
}
BATTLE_FUNCTION(BattleUnion_GetLockupCount, 1)

int32 BattleUnion_GetLockupEnable(int32 Union)
{
    return BattleUnion_ReadField<&FUnionBattleRow::km_lockup_enable>(Union, 0);
}
BATTLE_FUNCTION(BattleUnion_GetLockupEnable, 1)

int32 BattleUnion_GetLockupMax(int32 Union)
{
    return BattleUnion_ReadField<&FUnionBattleRow::km_lockup_max>(Union, 0);
}
BATTLE_FUNCTION(BattleUnion_GetLockupMax, 1)

int32 BattleUnion_SetLockupMax(int32 Union, int32 Max)
{
    return BattleUnion_WriteField<&FUnionBattleRow::km_lockup_max>(Union, Max);
}
BATTLE_FUNCTION(BattleUnion_SetLockupMax, 2)

int32 BattleUnion_GetLockUpSituation(int32 Union, int32 Other)
{
    const FUnionBattleRow* R = BattleUnion_FindRow(Union);
    if (!R)
        return 0;
    if (!_InRange(Other))
    {
        Battle_Assert(0, "Invalid union detected.(%d)\n", Other);
        return 0;
    }
    return R->km_lockup_situation[Other];
}
BATTLE_FUNCTION(BattleUnion_GetLockUpSituation, 2)

int32 BattleUnion_GetLockupSituationCount(int32 Union, int32 Situation)
{
    const FUnionBattleRow* R = BattleUnion_FindRow(Union);
    if (!R)
        return 0;
    // Counts codes as stored, without asking who performs them. Situation 0 counts the unions with
    // which there is no situation, and this normally includes the union's own entry.
    return int32(
        std::count(std::begin(R->km_lockup_situation), std::end(R->km_lockup_situation), s_short(Situation)));
}
BATTLE_FUNCTION(BattleUnion_GetLockupSituationCount, 2)

int32 BattleUnion_GetSideSituationCount(int32 Union, int32 bPlayer)
{
    const FUnionBattleRow* R = BattleUnion_FindRow(Union);
    if (!R)
        return 0;
    // Counts special codes by the side that performs them, not by the side of Union. For an enemy
    // union with bPlayer set, the result is the number of side, rear and massive situations that
    // the player side has on it.
    return int32(std::count_if(std::begin(R->km_lockup_situation), std::end(R->km_lockup_situation),
                               [bPlayer](s_short S) { return _IsSpecialOfSide(S, bPlayer != 0); }));
}

int32 BattleUnion_GetLockupRelease(int32 Union, int32 Slot)
{
    return _ReadSlot(Union, Slot, &FUnionBattleRow::km_lockup_release);
}
BATTLE_FUNCTION(BattleUnion_GetLockupRelease, 2)

int32 BattleUnion_IsLockupReleasedTarget(int32 Union, int32 Other)
{
    const FUnionBattleRow* R = BattleUnion_FindRow(Union);
    return R && Other >= 0 && _FindSlot(R->km_lockup_release, Other) >= 0 ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnion_IsLockupReleasedTarget, 2)

namespace
{
// The lowest union index wins when several situations of the type exist, so the result does not
// tell which one was set last. The Is and GetTarget predicates share this search and therefore
// agree with each other.
int32 _FirstPerformed(int32 Union, int32 Type)
{
    for (int32 Other = 0; Other < BATTLE_UNION_COUNT; ++Other)
        if (_Performs(Union, Other, Type))
            return Other;
    return -1;
}
bool _PerformedOn(int32 Union, int32 Type)
{
    // The roles are swapped compared with _FirstPerformed: each other union is asked whether it
    // performs the type on this one.
    for (int32 Other = 0; Other < BATTLE_UNION_COUNT; ++Other)
        if (_Performs(Other, Union, Type))
            return true;
    return false;
}
} // namespace

// The predicates of a situation type: X(performs, first target, performs on
// another, performed on, type).
#define VDK_UNION_SITUATION_PREDICATES(X)                                                                    \
    X(BattleUnion_IsSideAttack, BattleUnion_GetSideAttackTarget, BattleUnion_IsSideAttack2Target,            \
      BattleUnion_IsSideAttacked, TypeSideAttack)                                                            \
    X(BattleUnion_IsRearAssault, BattleUnion_GetRearAssaultTarget, BattleUnion_IsRearAssault2Target,         \
      BattleUnion_IsRearAssaulted, TypeRearAssault)                                                          \
    X(BattleUnion_IsMassiveStrike, BattleUnion_GetMassiveStrikeTarget, BattleUnion_IsMassiveStrike2Target,   \
      BattleUnion_IsMassiveStruck, TypeMassiveStrike)
// Generates and registers four functions for one situation type. A further type needs just one
// more X entry in the list above, with its four names, and matching declarations for callers
// elsewhere.
#define VDK_UNION_SITUATION_DEFINE(Is, GetTarget, Is2Target, IsDone, Type)                                   \
    int32 Is(int32 Union)                                                                                    \
    {                                                                                                        \
        return _FirstPerformed(Union, Type) >= 0 ? 1 : 0;                                                    \
    }                                                                                                        \
    BATTLE_FUNCTION(Is, 1)                                                                                   \
    int32 GetTarget(int32 Union)                                                                             \
    {                                                                                                        \
        return _FirstPerformed(Union, Type);                                                                 \
    }                                                                                                        \
    BATTLE_FUNCTION(GetTarget, 1)                                                                            \
    int32 Is2Target(int32 Union, int32 Other)                                                                \
    {                                                                                                        \
        return _Performs(Union, Other, Type) ? 1 : 0;                                                        \
    }                                                                                                        \
    BATTLE_FUNCTION(Is2Target, 2)                                                                            \
    int32 IsDone(int32 Union)                                                                                \
    {                                                                                                        \
        return _PerformedOn(Union, Type) ? 1 : 0;                                                            \
    }                                                                                                        \
    BATTLE_FUNCTION(IsDone, 1)
VDK_UNION_SITUATION_PREDICATES(VDK_UNION_SITUATION_DEFINE)

int32 BattleUnion_IsMassiveStrikeAnyAlly2Target(int32 Union, int32 Other)
{
    const bool bAlly = _IsAlly(Union);
    // The loop includes Union itself, so its own massive strike on Other also gives 1.
    for (int32 I = 0; I < BATTLE_UNION_COUNT; ++I)
        if (_IsAlly(I) == bAlly && _Performs(I, Other, TypeMassiveStrike))
            return 1;
    return 0;
}
BATTLE_FUNCTION(BattleUnion_IsMassiveStrikeAnyAlly2Target, 2)

int32 BattleUnion_IsSideAttackAcceptable(int32 Union)
{
    // A union that is not locked up cannot be side attacked. A locked-up one accepts up to two
    // side attacks: with one code 12 on an ally the count is 1 and another is accepted, with two
    // it is refused.
    if (BattleUnion_GetLockupCount(Union) == 0)
        return 0;
    return BattleUnion_GetLockupSituationCount(Union, OpponentSideAttack(_IsAlly(Union))) < 2 ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnion_IsSideAttackAcceptable, 1)

int32 BattleUnion_IsRearAssaultAcceptable(int32 Union)
{
    if (BattleUnion_GetLockupCount(Union) == 0)
        return 0;
    // Unlike side attacks, one rear assault is the limit: the first code 14 on an ally, or 13 on
    // an enemy, already refuses the next.
    return BattleUnion_GetLockupSituationCount(Union, OpponentRearAssault(_IsAlly(Union))) == 0 ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnion_IsRearAssaultAcceptable, 1)

int32 BattleUnion_IsMassiveStrikeAcceptable(int32 Union, int32 Target)
{
    // A result other than 1 is handed back unchanged, so callers see the readiness value itself.
    // Once ready, the union must also be engaged with the target already, by lockup or by a side,
    // rear or massive situation that it performs.
    const int32 Ready = BattleLockup_IsSpecialMassiveStrikeReady(Union < PARTY_UNION_COUNT ? 1 : 0, Target);
    if (Ready != 1)
        return Ready;
    if (BattleUnion_IsLockUp2Target(Union, Target) || BattleUnion_IsSideAttack2Target(Union, Target) ||
        BattleUnion_IsRearAssault2Target(Union, Target))
        return 1;
    return BattleUnion_IsMassiveStrike2Target(Union, Target);
}
BATTLE_FUNCTION(BattleUnion_IsMassiveStrikeAcceptable, 2)

int32 BattleUnion_CalcLockupMax(int32 Union)
{
    // The union takes the largest maximum among its enabled units, not their sum, and at least 1
    // even when no unit has a character row. Units with 1, 2 and 3 give 3. The result is only
    // returned; storing it is left to BattleUnion_SetLockupMax.
    int32 Max = 1;
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = BattleUnion_IsUnitEnableDirect(Union, Slot);
        if (Unit < 0)
            continue;
        if (const FUnitCharactersRow* Character = BattleUnitSource_CharacterRow(Unit))
            Max = std::max(Max, int32(Character->km_lockup_max));
    }
    if (Max > LockupMaxLimit)
    {
        Battle_Assert(0, "Lockup max over 3!(unionIdx = %d)\n", Union);
        return LockupMaxLimit;
    }
    return Max;
}
BATTLE_FUNCTION(BattleUnion_CalcLockupMax, 1)

int32 BattleUnion_SetLockUp_Direct(int32 Caster, int32 Target)
{
    FUnionBattleRow* C = _CheckedRow(Caster);
    FUnionBattleRow* T = _CheckedRow(Target);
    if (!C || !T)
        return -1;
    // Both free slots are looked up before either row is written, so a full union on one side
    // leaves the other without a one-way link. The limit applied here is the array length;
    // km_lockup_max is not consulted.
    const int32 I = _FindSlot(C->km_lockup, FreeSlot);
    const int32 J = _FindSlot(T->km_lockup, FreeSlot);
    Battle_Assert(I >= 0, "Invalid caster slot detected.\n");
    Battle_Assert(J >= 0, "Invalid target slot detected.\n");
    if (I < 0 || J < 0)
        return -1;
    C->km_lockup[I] = s_char(Target);
    T->km_lockup[J] = s_char(Caster);
    // The same -1 is returned on success and on failure, so a caller that needs to know must query
    // the slots afterwards.
    return -1;
}
BATTLE_FUNCTION(BattleUnion_SetLockUp_Direct, 2)

int32 BattleUnion_SetLockUpSituation_Direct(int32 Caster, int32 Target, int32 Situation)
{
    Battle_Assert(Situation >= 0, "Invalid lockup type detected(%d <> %d)\n", Caster, Target);
    if (!_CheckedRow(Caster) || !_CheckedRow(Target) || !_InRange(Caster) || !_InRange(Target))
        return -1;
    Battle_Trace(0, 0, "BattleUnion_SetLockUpSituation_Direct(%d, %d, %d)\n", Caster, Target, Situation);
    // The new code is stored before conflicting ones are ended, which is why the special branch
    // has to exclude Target: otherwise it would clear the situation just set.
    _SetPair(Caster, Target, Situation);
    if (_IsSpecial(Situation))
    {
        // A union keeps one side, rear or massive situation: the newest partner's.
        Battle_Trace(0, 0, "Lockup situation release(2) start\n");
        // Only the caster's row is searched, so the target may keep special situations with
        // several other unions. If caster 2 holds 11 with union 9 and now gets 11 with union 12,
        // the pair 2 and 9 goes to 0 on both rows while 2 and 12 stays. Codes performed by the
        // other side on the caster end too.
        _EndSituations(Caster,
                       [&](int32 Other, int32 Code)
                       {
                           const bool bEnd = Other != Target && _IsSpecial(Code);
                           if (bEnd)
                               Battle_Trace(0, 0, "    :UnionIdx %d(%d) -> %d(%d)", Caster, Code, Other,
                                            Code);
                           return bEnd;
                       });
        Battle_Trace(0, 0, "Lockup situation release(2) end\n");
    }
    else if (_EndsTargetSide(Situation))
    {
        Battle_Trace(0, 0, "Lockup situation release start\n");
        // Only situations performed by the target's own side end; those that others perform on the
        // target stay. For an enemy target this clears 12, 14 and 16 in its row and leaves 11, 13
        // and 15.
        const bool bTargetPlayer = Target < PARTY_UNION_COUNT;
        _EndSituations(Target, [&](int32, int32 Code) { return _IsSpecialOfSide(Code, bTargetPlayer); });
        Battle_Trace(0, 0, "Lockup situation release end\n");
    }
    return -1;
}
BATTLE_FUNCTION(BattleUnion_SetLockUpSituation_Direct, 3)

int32 BattleUnion_SetUnLockup(int32 Union)
{
    if (!_CheckedRow(Union) || !_InRange(Union))
        return -1;
    // Works from the rows of the other unions, so links are removed even where this union no
    // longer lists the partner. The union's own km_lockup slots keep their values.
    for (int32 Other = 0; Other < BATTLE_UNION_COUNT; ++Other)
    {
        FUnionBattleRow* R = BattleUnion_FindRow(Other);
        if (!R || Other == Union)
            continue;
        std::replace(std::begin(R->km_lockup), std::end(R->km_lockup), s_char(Union), FreeSlot);
        if (R->km_lockup_situation[Union] != 0)
            _SetPair(Other, Union, 0);
    }
    return -1;
}
BATTLE_FUNCTION(BattleUnion_SetUnLockup, 1)

int32 BattleUnion_SetUnLockupAnimate(int32 Union)
{
    FUnionBattleRow* R = _CheckedRow(Union);
    if (!R || !_InRange(Union))
        return -1;
    // Goes through the union's own slots and frees a link only where the partner lists this union
    // in return. Partner is copied first because Slot is overwritten inside the inner loop while
    // the partner index is still needed.
    for (s_char& Slot : R->km_lockup)
    {
        const int32 Partner = Slot;
        FUnionBattleRow* P = _InRange(Partner) ? BattleUnion_FindRow(Partner) : nullptr;
        if (!P)
            continue;
        for (s_char& Back : P->km_lockup)
            if (Back == Union)
            {
                Back = FreeSlot;
                Slot = FreeSlot;
                _SetPair(Union, Partner, 0);
            }
    }
    // Side, rear and massive situations can exist without a partner slot, so the loop above does
    // not reach them. This clears whatever codes remain, on both rows.
    _EndSituations(Union, [](int32, int32) { return true; });
    return -1;
}
BATTLE_FUNCTION(BattleUnion_SetUnLockupAnimate, 1)

int32 BattleUnion_ClearLockupAll(int32 Union)
{
    FUnionBattleRow* R = _CheckedRow(Union);
    if (!R)
        return -1;
    // Resets this union's row alone. Partners keep their slots and codes for it, so use one of the
    // unlocking functions when the other side must be updated too.
    std::fill(std::begin(R->km_lockup), std::end(R->km_lockup), FreeSlot);
    std::fill(std::begin(R->km_lockup_release), std::end(R->km_lockup_release), FreeSlot);
    std::fill(std::begin(R->km_lockup_situation), std::end(R->km_lockup_situation), s_short(0));
    return -1;
}
BATTLE_FUNCTION(BattleUnion_ClearLockupAll, 1)

int32 BattleUnion_ClearLockupRelease()
{
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
        if (FUnionBattleRow* R = BattleUnion_FindRow(Union))
            std::fill(std::begin(R->km_lockup_release), std::end(R->km_lockup_release), FreeSlot);
    return -1;
}
BATTLE_FUNCTION(BattleUnion_ClearLockupRelease, 0)

int32 BattleUnion_ReleaseLockup2(int32 Union)
{
    FUnionBattleRow* R = _InRange(Union) ? BattleUnion_FindRow(Union) : nullptr;
    if (!R)
        return 0;
    int32 Released = 0;
    // Each partner loses its slot for this union and gets the union entered in its release list,
    // which BattleUnion_IsLockupReleasedTarget reads later. The union's own release list is left
    // alone. The result is the number of partners released.
    for (s_char& Slot : R->km_lockup)
    {
        if (Slot < 0)
            continue;
        const int32 Partner = Slot;
        FUnionBattleRow* P = _InRange(Partner) ? BattleUnion_FindRow(Partner) : nullptr;
        if (!P)
        {
            Battle_Assert(0, "Invalid union detected.(%d)\n", Partner);
            // The slot is freed even though the partner has no row, so the bad index is not met
            // again; it does not count as released.
            Slot = FreeSlot;
            continue;
        }
        const int32 Back = _FindSlot(P->km_lockup, Union);
        Battle_Assert(Back >= 0, "No lockup target found.(Error)\n");
        if (Back >= 0)
            P->km_lockup[Back] = FreeSlot;
        // A full release list is reported and the entry is dropped, but the lockup still ends.
        // BattleUnion_ClearLockupRelease empties the lists of all unions to make room again.
        const int32 Free = _FindSlot(P->km_lockup_release, FreeSlot);
        Battle_Assert(Free >= 0, "No lockup release slot found.(Error)\n");
        if (Free >= 0)
            P->km_lockup_release[Free] = s_char(Union);
        _SetPair(Union, Partner, 0);
        Slot = FreeSlot;
        ++Released;
        // Runs after both rows are cleared, so the partner's pre-move check already sees the pair
        // as separated. Partners that are disabled or have ended their turn are skipped.
        if (P->km_is_enable == 1 && P->km_is_turn_end == 0)
            LogicCommon_Think_PreMoveCheck(Partner);
    }
    return Released;
}
BATTLE_FUNCTION(BattleUnion_ReleaseLockup2, 1)

int32 BattleUnion_Refresh_OnesidedLockupSituation()
{
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
    {
        const FUnionBattleRow* R = BattleUnion_FindRow(Union);
        if (!R || !_IsActive(*R, Union))
            continue;
        for (int32 Other = 0; Other < BATTLE_UNION_COUNT; ++Other)
        {
            const int32 Code = R->km_lockup_situation[Other];
            // Codes 7 and 17 become 3, codes 8 and 18 become 4, and others stay. The change
            // reaches both rows at once, so when the loop later comes to the other union it reads
            // 3 or 4 and does not convert the pair again.
            const int32 Result = Code == 7 || Code == 17 ? 3 : Code == 8 || Code == 18 ? 4 : 0;
            if (Result == 0)
                continue;
            Battle_Trace(0, 0, "LockupSituationRefresh(%d -> %d = %d)\n", Union, Other, Result);
            BattleUnion_SetLockUpSituation_Direct(Union, Other, Result);
        }
    }
    return -1;
}
BATTLE_FUNCTION(BattleUnion_Refresh_OnesidedLockupSituation, 0)

int32 BattleUnion_Refresh_NoMeanLockupSituationSideRear()
{
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
    {
        const FUnionBattleRow* R = BattleUnion_FindRow(Union);
        // Only unions that are free themselves are examined; one with a partner in its slots keeps
        // its special situations whatever the state of the other union.
        if (!R || !_IsActive(*R, Union) || _IsLockedUp(*R))
            continue;
        const bool bCanLockup = R->km_lockup_enable != 0;
        _EndSituations(Union,
                       [&](int32 Other, int32 Code)
                       {
                           if (!_IsSpecial(Code))
                               return false;
                           Battle_Assert(BattleUnion_IsBadStatus_Dead(Other) != 1,
                                         "Target union is already dead!\n");
                           // The situation ends when the other union is not locked up, or when
                           // this union cannot lock up at all. Codes of both sides and also the
                           // massive ones 15 and 16 are covered.
                           return BattleUnion_IsLockUp(Other) == 0 || !bCanLockup;
                       });
    }
    return -1;
}
BATTLE_FUNCTION(BattleUnion_Refresh_NoMeanLockupSituationSideRear, 0)

int32 _BattleUnion_Refresh_TurnStart_SideRearMassive_Raw(int32 bPlayerSide)
{
    const bool bPlayer = bPlayerSide != 0;
    const int32 First = bPlayer ? 0 : PARTY_UNION_COUNT;
    std::array<bool, BATTLE_UNION_COUNT> bAttacker{};
    // Counts, for each union, how many free attackers of this side have it as sub target. The
    // count must be complete before the second loop, since every decision there depends on the
    // total.
    std::array<int32, BATTLE_UNION_COUNT> Aimers{};
    for (int32 Union = First; Union < First + PARTY_UNION_COUNT; ++Union)
    {
        const FUnionBattleRow* R = BattleUnion_FindRow(Union);
        bAttacker[size_t(Union)] = R && _IsActive(*R, Union) && !_IsLockedUp(*R);
        // R needs no test of its own here: bAttacker is true only when the row was found.
        if (bAttacker[size_t(Union)] && _InRange(R->km_sub_target_union_id))
            ++Aimers[size_t(R->km_sub_target_union_id)];
    }
    for (int32 Union = First; Union < First + PARTY_UNION_COUNT; ++Union)
    {
        if (!bAttacker[size_t(Union)])
            continue;
        const int32 Sub = BattleUnion_GetSubTarget(Union);
        constexpr int32 MassiveAimers = 4;
        // Situations survive when at least four free unions share the sub target and a massive
        // strike on it is ready. If unions 0, 1, 2 and 5 aim at 9, the count is 4 and they keep
        // their codes once ready; with three aimers each of them loses its 11, 13 and 15.
        if (_InRange(Sub) && Aimers[size_t(Sub)] >= MassiveAimers &&
            BattleLockup_IsSpecialMassiveStrikeReady(bPlayer ? 1 : 0, Sub) != 0)
            continue;
        _EndSituations(Union, [&](int32, int32 Code) { return _IsSpecialOfSide(Code, bPlayer); });
    }
    return 1;
}
BATTLE_FUNCTION(_BattleUnion_Refresh_TurnStart_SideRearMassive_Raw, 1)

int32 BattleUnion_Refresh_TurnStart_SideRearMassive()
{
    // The two passes clear separate codes, odd ones for the player side and even ones for the
    // enemy side, so neither removes a situation that the other has chosen to keep.
    _BattleUnion_Refresh_TurnStart_SideRearMassive_Raw(1);
    _BattleUnion_Refresh_TurnStart_SideRearMassive_Raw(0);
    return -1;
}
BATTLE_FUNCTION(BattleUnion_Refresh_TurnStart_SideRearMassive, 0)

int32 BattleUnion_Refresh_LockupSituation_At_SequenceEnd()
{
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
    {
        const FUnionBattleRow* R = BattleUnion_FindRow(Union);
        if (!R || !_IsActive(*R, Union))
            continue;
        const bool bPlayer = Union < PARTY_UNION_COUNT;
        // Each union checks only the special situations its own side performs; those performed on
        // it are judged when the loop reaches the performer. If that performer is not active it is
        // skipped, and its codes stay.
        _EndSituations(Union,
                       [&](int32 Other, int32 Code)
                       {
                           if (!_IsSpecialOfSide(Code, bPlayer))
                               return false;
                           // Other comes from the situation array, so its row is tested before
                           // use. A missing, disabled or dead target ends the situation for either
                           // side.
                           const FUnionBattleRow* T = BattleUnion_FindRow(Other);
                           const bool bStands =
                               T && T->km_is_enable == 1 && BattleUnion_IsBadStatus_Dead(Other) == 0;
                           // The player side also needs its target locked up.
                           return !(bStands && (!bPlayer || _IsLockedUp(*T)));
                       });
    }
    return -1;
}
BATTLE_FUNCTION(BattleUnion_Refresh_LockupSituation_At_SequenceEnd, 0)
