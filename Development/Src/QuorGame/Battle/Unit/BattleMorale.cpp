/*
 * Turns battle events into tension acts and passes them to the calculation, which is reached by
 * name; no morale value is kept here. An event function usually compares the sides of its two
 * units first, picks act numbers from constants or a small table, and then applies one act or a
 * pair. In a pair the first unit is the caster of the first act, and the roles are swapped for the
 * second. Events that name a union or a side are first reduced to a living unit that stands for
 * it.
 */
#include "Development/Src/QuorGame/Battle/Unit/BattleMorale.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleActionData.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"

#include <array>

namespace
{
// Units are numbered side by side in blocks of this size, so dividing a unit index by it gives the
// side: 0 for the player, 1 for the enemy.
constexpr int32 SideUnitCount = PLAYER_UNIT_COUNT;
// The first unit of each side stands for the whole side in the encounter acts; whether it is alive
// is not checked.
constexpr int32 PlayerUnit = 0;
constexpr int32 EnemyUnit = PLAYER_UNIT_COUNT;
constexpr int32 LevelGap = 10;
constexpr int32 ReinforceEntryType = 2000;

// Several values are bases and not complete acts: the target's act of a pair is often written as
// the value plus 1, so the following number is taken even where no name is listed.
enum EAct : int32
{
    ActHitAttacker = 0,
    ActHitTarget = 1,
    ActCriticalHit = 16,
    // One less than the first act because kinds start at 1: kind 1 gives 18 and kind 4 gives 21.
    // The failure base likewise gives 22 to 25. The bare value 17 is the target's act of a
    // critical hit.
    ActCriticalOffenceSuccess = 17, // + kind 1-4
    ActCriticalOffenceFailure = 21, // + kind 1-4
    ActCriticalDefenceSuccess = 26,
    ActCriticalDefenceFailure = 27,
    ActDefeatUnit = 28,
    ActDefeatUnion = 30,
    ActEncountNormal = 32,
    ActEncountEnemyAdvantage = 33,
    ActLevelStronger = 34,
    ActLevelWeaker = 35,
    // A distance between acts, not an act: it turns the lock-up acts 36-41 of the first union into
    // 42-47 for the second.
    ActLockupSecondOffset = 6,
    ActReinforce = 48,
};

// The act pairs of an action, in the order they are applied: the flag's
// reader and the acts of the actor and of the target.
struct FActionActs
{
    int32 (*Flag)(int32 Action);
    int32 ActorAct;
    int32 TargetAct;
};
// Table order is the order of application. In each row the target's act is the actor's act plus 7.
constexpr std::array<FActionActs, 6> GActionActs{{
    {BattleActionData_IsArtsSkill, 2, 9},
    {BattleActionData_IsMagicSkill, 3, 10},
    {BattleActionData_IsItemSkill, 4, 11},
    {BattleActionData_IsBigArts, 5, 12},
    {BattleActionData_IsSummonCallAction, 6, 13},
    {BattleActionData_IsWeaponArts, 8, 15},
}};
// Kept out of the table because it is also applied between allies, while the table is reached only
// for units of opposite sides.
constexpr FActionActs GRecoveryActs{BattleActionData_IsHPRecoverAction, 7, 14};

// The first union's act of a lock-up situation (the odd code and the next
// even one share it); the second union's act is 6 above.
struct FLockupAct
{
    int32 Situation;
    int32 Act;
};
// Only odd codes are listed; the lookup brings even codes down to them first. The acts do not rise
// with the codes, so they cannot be computed from the situation.
constexpr std::array<FLockupAct, 6> GLockupActs{{{7, 36}, {9, 40}, {11, 37}, {13, 38}, {15, 39}, {17, 41}}};

// Unit and union statuses are separate sets read by different functions, even though the numbers
// used here agree.
constexpr int32 UnitStatusDead = 1;
constexpr int32 UnitStatusEscaped = 2;
constexpr int32 UnionStatusDead = 1;
constexpr int32 UnionStatusEscaped = 2;

// A function of the calculation, called by name (the calculation is built
// above the units); 0 when it is not linked in.
FBattleFunctionRef GApplyTension{"_CalcFunc_ApplyTension", 3};
FBattleFunctionRef GApplyTensionStatus{"_CalcFunc_ApplyTensionStatus", 0};
// When this is not linked in, the gap reads as 0, so neither side counts as stronger.
FBattleFunctionRef GEnemyTeamLvDif{"BtlRankCalc_GetEnemyTeamLvDif", 0};

// The number of arguments passed has to match the count given to the function reference. Result is
// preset so that a call that writes nothing yields 0.
template <class... A> int32 _CallCalc(FBattleFunctionRef& Function, A... Args)
{
    int32 Result = 0;
    Function.Call(Result, Args...);
    return Result;
}

// One tension act: the tension change, then the band statuses.
void _ApplyAct(int32 Caster, int32 Other, int32 Act)
{
    // The statuses are refreshed after each single act, so in a pair the second act runs after the
    // first one's statuses are settled.
    _CallCalc(GApplyTension, Caster, Other, Act);
    _CallCalc(GApplyTensionStatus);
}

// Act First with A as caster, then act Second with the roles swapped.
void _ApplyPair(int32 A, int32 B, int32 First, int32 Second)
{
    // For a hit by unit 3 on unit 45, act 0 runs with 3 as caster and 45 as the other, then act 1
    // with 45 as caster and 3 as the other.
    _ApplyAct(A, B, First);
    _ApplyAct(B, A, Second);
}

bool _SameSide(int32 Unit1, int32 Unit2)
{
    return _BattleMoralCtrl_IsCasterTargetSameTeam(Unit1, Unit2) != 0;
}

// The first living unit of the first living union of a side.
int32 _SideUnit(int32 Side)
{
    // A side with no living union gives -1, which the unit search rejects as out of range, so the
    // result is -1 as well.
    return _BattleMoralCtrl_GetExistUnitIdFromUnion(_BattleMoralCtrl_GetExistUnionIdFromTeam(Side));
}
} // namespace

int32 _BattleMoralCtrl_IsCasterTargetSameTeam(int32 Unit1, int32 Unit2)
{
    // With 40 units a side, units 3 and 39 are together, while 39 and 40 are apart.
    return Unit1 / SideUnitCount == Unit2 / SideUnitCount ? 1 : 0;
}
BATTLE_FUNCTION(_BattleMoralCtrl_IsCasterTargetSameTeam, 2)

int32 _BattleMoralCtrl_GetExistUnitIdFromUnion(int32 Union)
{
    if (Union < 0 || Union >= BATTLE_UNION_COUNT)
        return -1;
    // Slot order decides who represents the union: the lowest slot whose unit is neither dead nor
    // escaped.
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = BattleRecord_UnitOfSlot(Union, Slot);
        if (BattleUnit_IsBadStatus(Unit, UnitStatusDead) == 0 &&
            BattleUnit_IsBadStatus(Unit, UnitStatusEscaped) == 0)
            return Unit;
    }
    return -1;
}
BATTLE_FUNCTION(_BattleMoralCtrl_GetExistUnitIdFromUnion, 1)

int32 _BattleMoralCtrl_GetExistUnionIdFromTeam(int32 Side)
{
    if (Side != 0 && Side != 1)
        return -1;
    for (int32 K = 0; K < PARTY_UNION_COUNT; ++K)
    {
        // Side 1 starts at PARTY_UNION_COUNT, so the loop covers just the unions of the chosen
        // side.
        const int32 Union = Side * PARTY_UNION_COUNT + K;
        const FUnionBattleRow* R =
            BattleRecord_FindRow<const FUnionBattleRow>(PLANDTID_t_union_battle, Union);
        // Missing or disabled unions are passed over before their statuses are asked for.
        if (!R || R->km_is_enable == 0)
            continue;
        if (Battle_Builtin(EBuiltin::_Prog_BattleUnion_IsBadStatus, 2, Union, UnionStatusDead) == 0 &&
            Battle_Builtin(EBuiltin::_Prog_BattleUnion_IsBadStatus, 2, Union, UnionStatusEscaped) == 0)
            return Union;
    }
    return -1;
}
BATTLE_FUNCTION(_BattleMoralCtrl_GetExistUnionIdFromTeam, 1)

int32 BattleMoralCtrl_DamageHit(int32 Attacker, int32 Target)
{
    if (_SameSide(Attacker, Target))
        return 1;
    _ApplyPair(Attacker, Target, ActHitAttacker, ActHitTarget);
    return 0;
}
BATTLE_FUNCTION(BattleMoralCtrl_DamageHit, 2)

int32 BattleMoralCtrl_PlayAction(int32 Actor, int32 Target, int32 Action)
{
    // This has to stay ahead of the side test: healing an ally applies acts 7 and 14 and then
    // returns 1.
    if (GRecoveryActs.Flag(Action))
        _ApplyPair(Actor, Target, GRecoveryActs.ActorAct, GRecoveryActs.TargetAct);
    if (_SameSide(Actor, Target))
        return 1;
    // There is no break, so an action with several flags applies a pair for each. One that is both
    // an arts skill and a big art applies 2 and 9, then 5 and 12.
    for (const FActionActs& A : GActionActs)
        if (A.Flag(Action))
            _ApplyPair(Actor, Target, A.ActorAct, A.TargetAct);
    return 0;
}
BATTLE_FUNCTION(BattleMoralCtrl_PlayAction, 3)

int32 BattleMoralCtrl_CriticalHit(int32 Attacker, int32 Target)
{
    if (_SameSide(Attacker, Target))
        return 1;
    _ApplyPair(Attacker, Target, ActCriticalHit, ActCriticalHit + 1);
    return 0;
}
BATTLE_FUNCTION(BattleMoralCtrl_CriticalHit, 2)

int32 BattleMoralCtrl_CriticalOffence(int32 Attacker, int32 Target, int32 Kind, int32 bSuccess)
{
    if (_SameSide(Attacker, Target))
        return 1;
    // Only the attacker gets an act. Kind 3 gives 20 on success and 24 on failure.
    if (Kind >= 1 && Kind <= 4)
        _ApplyAct(Attacker, Target,
                  (bSuccess ? ActCriticalOffenceSuccess : ActCriticalOffenceFailure) + Kind);
    return -1;
}
BATTLE_FUNCTION(BattleMoralCtrl_CriticalOffence, 4)

int32 BattleMoralCtrl_CriticalDefence(int32 Defender, int32 Attacker, int32 bSuccess)
{
    if (_SameSide(Defender, Attacker))
        return 1;
    // The defender is the caster, and the attacker gets no act of its own.
    _ApplyAct(Defender, Attacker, bSuccess ? ActCriticalDefenceSuccess : ActCriticalDefenceFailure);
    return -1;
}
BATTLE_FUNCTION(BattleMoralCtrl_CriticalDefence, 3)

int32 BattleMoralCtrl_DefeatUnit(int32 Winner, int32 Defeated)
{
    if (_SameSide(Winner, Defeated))
        return 1;
    _ApplyPair(Winner, Defeated, ActDefeatUnit, ActDefeatUnit + 1);
    return -1;
}
BATTLE_FUNCTION(BattleMoralCtrl_DefeatUnit, 2)

int32 BattleMoralCtrl_DefeatUnion(int32 Winner, int32 Defeated, int32 bOwn)
{
    // Flipping the side with XOR credits the opponents: a blow by unit 45 has side 1, which
    // becomes 0, so the first living player unit is the winner. Without this step the side test
    // below would end the call with no act.
    if (bOwn)
        Winner = _SideUnit((Winner / SideUnitCount) ^ 1);
    if (_SameSide(Winner, Defeated))
        return 1;
    _ApplyPair(Winner, Defeated, ActDefeatUnion, ActDefeatUnion + 1);
    return -1;
}
BATTLE_FUNCTION(BattleMoralCtrl_DefeatUnion, 3)

int32 BattleMoralCtrl_Encount(int32 bEnemyAdvantage, int32 bSkip)
{
    if (bSkip)
        return 1;
    // Just one act is applied, and its caster depends on the case: the player side for an enemy
    // advantage, the enemy side otherwise.
    if (bEnemyAdvantage)
        _ApplyAct(PlayerUnit, EnemyUnit, ActEncountEnemyAdvantage);
    else
        _ApplyAct(EnemyUnit, PlayerUnit, ActEncountNormal);
    const int32 Gap = _CallCalc(GEnemyTeamLvDif);
    // A positive gap means the enemy is higher. At 10 the enemy takes act 34 and the player 35, at
    // -10 the roles swap, and from -9 to 9 nothing is applied.
    if (Gap >= LevelGap)
        _ApplyPair(EnemyUnit, PlayerUnit, ActLevelStronger, ActLevelWeaker);
    else if (Gap <= -LevelGap)
        _ApplyPair(PlayerUnit, EnemyUnit, ActLevelStronger, ActLevelWeaker);
    return -1;
}
BATTLE_FUNCTION(BattleMoralCtrl_Encount, 2)

int32 BattleMoralCtrl_Lockup(int32 Union1, int32 Union2, int32 Situation)
{
    const int32 Unit1 = _BattleMoralCtrl_GetExistUnitIdFromUnion(Union1);
    const int32 Unit2 = _BattleMoralCtrl_GetExistUnitIdFromUnion(Union2);
    if (_SameSide(Unit1, Unit2))
        return 1;
    // Each odd code is a player-side situation; the next even one is the same
    // situation performed by the enemy side.
    const int32 Odd = Situation - ((Situation & 1) == 0 ? 1 : 0);
    // Situation 12 becomes 11 and finds act 37, so the first union gets 37 and the second 43. A
    // code without an entry applies nothing and still returns -1.
    for (const FLockupAct& L : GLockupActs)
        if (L.Situation == Odd)
        {
            _ApplyPair(Unit1, Unit2, L.Act, L.Act + ActLockupSecondOffset);
            break;
        }
    return -1;
}
BATTLE_FUNCTION(BattleMoralCtrl_Lockup, 3)

int32 _BattleMoralCtrl_Reinforce_Raw(int32 ReinforcingSide, int32 OtherSide)
{
    // The sides are not compared here, so the caller has to pass two different ones.
    _ApplyPair(_SideUnit(ReinforcingSide), _SideUnit(OtherSide), ActReinforce, ActReinforce + 1);
    VoiceControl_PlayVoiceAtReinforce(0);
    return 0;
}
BATTLE_FUNCTION(_BattleMoralCtrl_Reinforce_Raw, 2)

int32 BattleMoralCtrl_Reinforce(int32 Entry)
{
    const auto* Row = BattleRecord_FindRowReported<const FQuorPlanDatat_battle_sequence_listSt>(
        PLANDTID_t_battle_sequence_list, Entry, "Invalid sequence entry detected.(%d)\n");
    if (!Row || Row->km_command_type != ReinforceEntryType)
        return 0;
    // The field is divided by the number of unions per side, so it is read as a union index here
    // despite its name. XOR with 1 then gives the opposing side.
    const int32 Side = Row->km_caster_unit / PARTY_UNION_COUNT;
    return _BattleMoralCtrl_Reinforce_Raw(Side, Side ^ 1);
}
BATTLE_FUNCTION(BattleMoralCtrl_Reinforce, 1)

int32 Script_BattleMoralCtrl_Reinforce(int32 Entry)
{
    return BattleMoralCtrl_Reinforce(Entry);
}
BATTLE_FUNCTION(Script_BattleMoralCtrl_Reinforce, 1)

int32 BattleMoralCtrl_EncountIsStrongEnemy()
{
    // More than 9 is the same limit as the gap of 10 or more in BattleMoralCtrl_Encount, so both
    // agree on what a strong enemy is.
    return _CallCalc(GEnemyTeamLvDif) > LevelGap - 1 ? 1 : 0;
}
BATTLE_FUNCTION(BattleMoralCtrl_EncountIsStrongEnemy, 0)

int32 BattleMoralCtrl_EncountIsWeakEnemy()
{
    // Less than -9, the mirror of the strong enemy test; for gaps from -9 to 9 both tests return
    // 0.
    return _CallCalc(GEnemyTeamLvDif) < 1 - LevelGap ? 1 : 0;
}
BATTLE_FUNCTION(BattleMoralCtrl_EncountIsWeakEnemy, 0)

int32 BattleMoralCtrl_CriticalTriggerOccur(int32 Unit1, int32 Unit2)
{
    return _SameSide(Unit1, Unit2) ? 1 : -1;
}
BATTLE_FUNCTION(BattleMoralCtrl_CriticalTriggerOccur, 2)
