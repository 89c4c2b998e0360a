// Gambit special checks.
#include "Development/Src/QuorGame/Battle/AI/LogicGambitExtra.h"

#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"
#include "Development/Src/QuorGame/Battle/AI/LogicGambitCandidates.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugWork.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleActionData.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleActionStatus.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleLogicTest.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionLockup.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionParam.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/Math.h"

#include <algorithm>
#include <climits>
#include <initializer_list>

namespace
{
constexpr int32 UNION_STATUS_HELL_GATE_USED = 59;
constexpr size_t HELL_GATE_COUNTER_OFFSET = 136;
// Guarantees that the four bytes read at this offset lie inside the row. It checks the size only,
// not which field sits there, so a changed row layout needs a fresh look at the offset.
static_assert(sizeof(FUnionBattleRow) >= HELL_GATE_COUNTER_OFFSET + 4);

// A chance or multiplier by a rate 0-100: 0 at or below Floor, Top at
// exactly 100, else the value of the first step whose floor the rate passes,
// else Else.
struct FRatioStep
{
    // Exclusive bound: a rate equal to Above does not pass the step.
    int32 Above;
    int32 Value;
};
struct FRatioTable
{
    int32 Floor;
    int32 Top;
    // Steps must run from the highest bound to the lowest, as the first one passed wins. The list
    // only refers to its elements; those of the namespace-scope tables live as long as the
    // program, but a list copied out of a short-lived table would dangle.
    std::initializer_list<FRatioStep> Steps;
    int32 Else;
};
// Floor is tested before the exact 100, and the steps come last. With WeaponArtsRatio, rate 85
// fails the step above 90 and passes the one above 80, giving 25; rate 50 passes none and gives
// Else, 0.
int32 _ByRate(int32 Rate, const FRatioTable& T)
{
    if (Rate <= T.Floor)
        return 0;
    if (Rate == 100)
        return T.Top;
    for (const FRatioStep& S : T.Steps)
        if (Rate > S.Above)
            return S.Value;
    return T.Else;
}
// INT_MIN switches the floor off in practice; low rates reach 0 through Else instead.
const FRatioTable WeaponArtsRatio{INT_MIN, 100, {{90, 50}, {80, 25}, {70, 12}, {60, 6}, {50, 3}}, 0};
// Special-art multipliers (percent) by the union's tension rate.
const FRatioTable ArtsByTensionLow{10, 300, {{90, 200}, {70, 160}, {50, 140}, {30, 120}}, 100};
// At 50 or below the multiplier is 0 and wipes out the base; from 51 to 60 Else leaves it at 100
// percent.
const FRatioTable ArtsByTensionHigh{50, 300, {{90, 200}, {80, 160}, {70, 140}, {60, 120}}, 100};
// Unlike the two tables above, the lower steps shrink the base: rate 75 gives 60 percent, rate 55
// only 10.
const FRatioTable ArtsByTensionSteep{50, 300, {{90, 200}, {80, 100}, {70, 60}, {60, 30}}, 10};
// Base chance of arts 333 and 334 by the union's tension rate.
const FRatioTable ArtsBaseByTension{50, 15, {{90, 10}, {80, 5}, {70, 3}, {60, 1}}, 0};

constexpr int32 FORCE_BIT = 1;
constexpr int32 SPECIAL_BATTLE_NO_ARTS = 24;
constexpr int32 SPECIAL_BATTLE_EV0830 = 10;
constexpr int32 SPECIAL_BATTLE_SUMMONS_ALLOWED = 8;
constexpr int32 UNION_STATUS_CRISIS = 0;
constexpr int32 ENCOUNT_COUNT_RANDOM = 9999;
constexpr int32 INSYNC_ATTR_ROW = 14;
constexpr int32 ATTR_SHEET = 140;
constexpr int32 ACTION_TYPE_SHEET = 75;

// Tests a bit, while the helper of the same name in LogicGambitCandidates.cpp builds a mask; the
// anonymous namespaces keep the two apart.
bool _Bit(uint32 Word, int32 Bit)
{
    return ((Word >> Bit) & 1u) != 0;
}

// The union's force bit: every chance becomes 100.
bool _Forced(int32 Union)
{
    // A union without a row counts as not forced.
    const FUnionBattleRow* U = BattleUnion_FindRow(Union);
    return U && _Bit(uint32(U->km_logic_flag), FORCE_BIT);
}

// Final step of the command checks. The comparison is strict, so a draw of 24 passes a chance of
// 25 and a draw of 25 fails. The random number is drawn even when the result is forced, so forcing
// does not change how many draws are made.
int32 _Roll(int32 Union, int32 Chance)
{
    if (_Forced(Union))
        Chance = 100;
    return Battle_Random(100) < Chance ? 1 : 0;
}

int32 _UnionType(int32 Union)
{
    // Both a negative index and a missing row give -1, which matches none of the types tested by
    // the callers.
    const FUnionBattleRow* U = Union >= 0 ? BattleUnion_FindRow(Union) : nullptr;
    return U ? U->km_union_type : -1;
}

// The bonus a given union of type 4 or 5 adds.
int32 _GivenBonus(int32 Given, int32 Type4, int32 Type5)
{
    const int32 Type = _UnionType(Given);
    return Type == 4 ? Type4 : Type == 5 ? Type5 : 0;
}

int32 _TensionBonus(int32 Union)
{
    const int32 Rate = BattleUnion_GetTensionRate(Union);
    return Rate >= 90 ? 10 : Rate >= 50 ? 5 : 0;
}

int32 _MainTensionRate()
{
    // Scales an internal value of 1000 to a rate of 100. Multiplying first keeps the digits that
    // integer division would lose: 456 becomes 45, while dividing first would give 0.
    return BattleMain_GetTensionInternal() * 100 / 1000;
}

// 1 when an enabled player union is of union_type 1 or 2 (a summon is out).
bool _PartySummoned()
{
    for (int32 U = 0; U < PARTY_UNION_COUNT; ++U)
        if (BattleUnion_IsEnable(U) == 1 && (_UnionType(U) == 1 || _UnionType(U) == 2))
            return true;
    return false;
}

bool _Unable(int32 Unit)
{
    return BattleUnit_IsBadStatus_Dead(Unit) == 1 || BattleUnit_IsBadStatus_NoThink(Unit) == 1;
}

bool _HoldsAny(int32 Union, std::initializer_list<int32> Statuses)
{
    for (int32 S : Statuses)
        if (BattleUnion_IsBadStatus(Union, S) == 1)
            return true;
    return false;
}

bool _IsPresent(int32 Unit)
{
    // The range test must come first, so that an index outside the unit table is not passed to the
    // enable lookup.
    return Unit >= 0 && Unit < BATTLE_UNIT_COUNT && BattleUnit_IsEnable(Unit) == 1;
}

// The two characters (unit_battle_pc rows) a combination art needs.
struct FGattaiPair
{
    int32 Type;
    int32 First;
    int32 Second;
};
constexpr FGattaiPair GattaiPairs[] = {{334, 358, 360}, {338, 298, 293}};

} // namespace

int32 LogicGambit_GetWeaponArtsRatio(int32 Union)
{
    return _ByRate(BattleUnion_GetTensionRate(Union), WeaponArtsRatio);
}
BATTLE_FUNCTION(LogicGambit_GetWeaponArtsRatio, 1)

int32 LogicGambit_CheckWeaponArts(int32 Union)
{
    // Draws directly instead of through _Roll, so the force bit does not raise this chance.
    return Battle_Random(100) < LogicGambit_GetWeaponArtsRatio(Union) ? 1 : 0;
}
BATTLE_FUNCTION(LogicGambit_CheckWeaponArts, 1)

int32 LogicGambit_CheckSPWait(int32 Union)
{
    const FUnionBattleRow* U = BattleUnion_FindRow(Union);
    if (!U)
        return 0;
    // One occupied lock-up slot is enough to refuse; a negative slot is a free one.
    for (s_char Partner : U->km_lockup)
        if (Partner >= 0)
            return 0;
    if (BattleUnion_IsSideAttack(Union) == 1 || BattleUnion_IsRearAssault(Union) == 1 ||
        BattleUnion_IsMassiveStrike(Union) == 1)
        return 0;
    // The first count must lead by at least three: 5 against 2 passes, 4 against 2 does not.
    return LogicCommon_GetSurvivedUnionNum(Union, 1) - LogicCommon_GetSurvivedUnionNum(Union, 0) > 2 ? 1 : 0;
}
BATTLE_FUNCTION(LogicGambit_CheckSPWait, 1)

int32 LogicGambit_CheckHellGate(int32 Union)
{
    const FUnionBattleRow* U = BattleUnion_FindRow(Union);
    if (!U || BattleUnion_IsBadStatus(Union, UNION_STATUS_HELL_GATE_USED) == 1)
        return 0;
    // The counter is the signed word at byte 136 of the union's row.
    const int32 Counter =
        int32(appLoadLittle32(reinterpret_cast<const uint8*>(U) + HELL_GATE_COUNTER_OFFSET));
    // The value was converted to signed, so a word with its top bit set is negative and fails like
    // 0 does.
    return Counter >= 1 ? 1 : 0;
}
BATTLE_FUNCTION(LogicGambit_CheckHellGate, 1)

int32 LogicGambit_CheckGattaiArts(int32 Union, int32 Type)
{
    const FGattaiPair* Pair = nullptr;
    for (const FGattaiPair& P : GattaiPairs)
        if (P.Type == Type)
            Pair = &P;
    // An art without a pair needs no partner and passes. This lets
    // LogicGambit_CheckWendrakeArtsCommand call the check for any type.
    if (!Pair)
        return 1;
    const FUnionBattleRow* U = BattleUnion_FindRow(Union);
    if (!U)
        return 0;
    const int32 A = Common_MakeGlobalKey(PLANDTID_unit_battle_pc, Pair->First);
    const int32 B = Common_MakeGlobalKey(PLANDTID_unit_battle_pc, Pair->Second);
    // A unit's character key: its unit_battle_pc row, or its monster row.
    auto IsPair = [&](int32 Unit)
    { return BattleUnit_IsBTL_XX_GLOBAL(Unit, A) == 1 || BattleUnit_IsBTL_XX_GLOBAL(Unit, B) == 1; };
    // An enabled unit in km_unit_id0 must be one of the pair, otherwise the art is refused. An
    // absent or disabled one does not refuse it here, but it cannot add to the count either.
    if (U->km_unit_id0 >= 0 && BattleUnit_IsEnable(U->km_unit_id0) == 1 && !IsPair(U->km_unit_id0))
        return 0;
    int32 Count = 0;
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        // Despite its name this yields a unit index, negative for an unusable slot. The other slot
        // loops in this file rely on the same result.
        const int32 Unit = BattleUnion_IsUnitEnableDirect(Union, Slot);
        if (Unit < 0 || !IsPair(Unit))
            continue;
        // A pair member who is dead or cannot think is left out, so the count falls short of two
        // and the art is refused.
        if (BattleUnit_IsBadStatus_NoThink(Unit) == 1 || BattleUnit_IsBadStatus_Dead(Unit) == 1)
            continue;
        ++Count;
    }
    return Count == 2 ? 1 : 0;
}
BATTLE_FUNCTION(LogicGambit_CheckGattaiArts, 2)

int32 LogicGambit_CheckEV0830SummonCommand()
{
    // Turns count from 0, as _FirstTurn shows, so a turn of at least 1 means the second turn or
    // later.
    return BattleMain_LogicFlag_bCheck(1) == 0 && BattleMain_GetTurn() >= 1 &&
                   BattleMain_GetSpecialBattleId() == SPECIAL_BATTLE_EV0830
               ? 1
               : 0;
}
BATTLE_FUNCTION(LogicGambit_CheckEV0830SummonCommand, 0)

int32 LogicGambit_CheckSummonCommand(int32 Union, int32 Given, int32 Type)
{
    // One set flag among the three refuses the command before any chance is worked out.
    for (int32 Flag : {1, 2, 3})
        if (BattleMain_LogicFlag_bCheck(Flag) == 1)
            return 0;
    if ((Type == 172 && BattleMain_GetSpecialBattleId() == SPECIAL_BATTLE_NO_ARTS) ||
        BattleMain_LogicFlag_bCheck(4) == 1 || _PartySummoned())
        return 0;
    // Battle logic array entry 0 decides which type may pass: 1 admits type 173, 2 admits type
    // 174, and 0 admits the rest. The force bit cannot get past this, because _Roll comes later.
    const int32 Draw = BattleMain_GetLogicArray(0);
    const int32 Wanted = Type == 173 ? 1 : Type == 174 ? 2 : 0;
    if (Draw != Wanted)
        return 0;
    // Chance by encounter count and draw: entry 7 for a random encounter count.
    constexpr int32 Chances[10] = {0, 2, 1, 20, 0, 3, 1, 50, 0, 1};
    const int32 Encounters = SystemWork_GetBattleCount_Encount();
    // D is only 0, 1 or 2 here, since Draw has just been matched against Wanted.
    const int32 D = Draw % 10;
    // Maps the count, in a cycle of 30, to a table entry shifted by three per draw value. With 37
    // encounters and draw 1: 37 % 30 is 7, (7 - 1) / 3 is 2, plus 3 is entry 5, a chance of 3.
    const int32 Index = Encounters == ENCOUNT_COUNT_RANDOM ? 7 : ((Encounters % 30 - D) / 3 + 3 * D) % 10;
    // A negative remainder could give a negative index; that becomes chance 0 instead of a read
    // before the table.
    int32 Chance = Index >= 0 ? Chances[Index] : 0;
    // The bonuses are added even to a table value of 0. A base of 3 with a given union of type 4
    // and a tension rate of 90 becomes 3 + 10 + 10 = 23.
    Chance += _GivenBonus(Given, 10, 5) + _TensionBonus(Union);
    return _Roll(Union, Chance);
}
BATTLE_FUNCTION(LogicGambit_CheckSummonCommand, 3)

int32 LogicGambit_CheckInsyncCommand(int32 Union, int32 Given, int32)
{
    if (_HoldsAny(Union, {7, 11, 6}))
        return 0;
    // Starts at slot 1, so the leader is not tested here. Empty slots are passed over, but one
    // present member who is dead or cannot think refuses the command.
    for (int32 Slot = 1; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = BattleUnion_IsUnitEnableDirect(Union, Slot);
        if (Unit >= 0 && _Unable(Unit))
            return 0;
    }
    // At least three usable actions with this attribute are required.
    if (LogicAction_GetUsableActionCount(Union, Common_MakeGlobalKey(ATTR_SHEET, INSYNC_ATTR_ROW)) <= 2)
        return 0;
    // Ten chain points add one percent, rounded down: chain 57, a given union of type 5 and
    // tension rate 50 give 5 + 5 + 5 = 15.
    const int32 Chance = BattleMain_GetBattleChain() / 10 + _GivenBonus(Given, 10, 5) + _TensionBonus(Union);
    return _Roll(Union, Chance);
}
BATTLE_FUNCTION(LogicGambit_CheckInsyncCommand, 3)

namespace
{
// Selects how _ArtsMultiplier scales a group's base. The first three use the union's tension rate,
// MainTensionLow the battle-wide one, and None leaves the base as it is.
enum class EArtsMul : uint8
{
    None,
    TensionLow,
    TensionHigh,
    TensionSteep,
    MainTensionLow,
};

// One row of the arts table: the types it covers and how their chance is formed.
struct FArtsGroup
{
    // A type belongs in one group only, because the search stops at the first group that lists it.
    std::initializer_list<int32> Types;
    // A plain function pointer, so the lambdas in the table cannot capture anything and must read
    // what they need from battle state.
    int32 (*Base)(int32 Union, int32 Given);
    // Adds 10 for a given union of type 4 or 5, but only to a base that is not 0.
    bool bGivenBonus;
    EArtsMul Mul;
};

int32 _Enemies(int32 Union)
{
    return LogicCommon_GetSurvivedUnionNum(Union, 0);
}
int32 _TensionUps(int32 Union)
{
    return BattleMain_GetTensionUpTurnCount() + BattleUnion_GetTensionUpTurnCount(Union);
}
bool _FirstTurn()
{
    return BattleMain_GetTurn() + 1 == 1;
}
// Adds up each step that is passed, where _ByRate stops at the first, so the order of the steps
// does not matter here.
int32 _Steps(int32 Value, std::initializer_list<FRatioStep> Steps)
{
    int32 Sum = 0;
    for (const FRatioStep& S : Steps)
        if (Value > S.Above)
            Sum += S.Value;
    return Sum;
}

// Base chances in percent, before the multiplier. Types 333 and 334 use no multiplier, so their
// 100 stays certain. Type 332 grows by 4 a turn and drops to 0 on each tenth turn, since (9 + 1) %
// 10 is 0.
const FArtsGroup ArtsGroups[] = {
    {{158, 159, 164, 171},
     [](int32 U, int32)
     {
         // Four surviving unions give 10 + 6 + 3 + 1 = 20, and the first turn adds 10 more as
         // there are over two.
         const int32 N = _Enemies(U);
         return _Steps(N, {{5, 10}, {4, 10}, {3, 10}, {2, 6}, {1, 3}, {0, 1}}) +
                (N > 2 && _FirstTurn() ? 10 : 0);
     },
     false,
     EArtsMul::TensionLow},
    {{160, 161, 162, 338},
     [](int32 U, int32) {
         // The first tension-up adds nothing; each one from the second to the seventh adds 10, so
         // four give 30 and the sum ends at 60.
         return _Steps(_TensionUps(U), {{1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}, {6, 10}});
     },
     false,
     EArtsMul::TensionHigh},
    {{163, 170, 336}, [](int32 U, int32) { return _Enemies(U) == 1 ? 30 : 0; }, true, EArtsMul::TensionSteep},
    {{165, 166, 337},
     [](int32, int32)
     {
         // A rate of 85 gives 6 + 6 + 8 = 20, and 95 also passes the last step for 52.
         const int32 H = _MainTensionRate();
         return (H > 60 ? 6 : 2) + _Steps(H, {{70, 6}, {80, 8}, {90, 32}});
     },
     true,
     EArtsMul::TensionHigh},
    {{167, 168, 169, 331},
     [](int32 U, int32) { return BattleUnion_IsBadStatus(U, UNION_STATUS_CRISIS) == 1 ? 30 : 0; },
     true,
     EArtsMul::MainTensionLow},
    {{332},
     [](int32, int32) { return 4 * ((BattleMain_GetTurn() + 1) % 10); },
     false,
     EArtsMul::TensionSteep},
    {{333},
     [](int32 U, int32)
     {
         // Logic flag bit 6 makes the art certain; without it the tension table decides.
         const FUnionBattleRow* R = BattleUnion_FindRow(U);
         if (R && _Bit(uint32(R->km_logic_flag), 6))
             return 100;
         return _ByRate(BattleUnion_GetTensionRate(U), ArtsBaseByTension);
     },
     false,
     EArtsMul::None},
    {{334},
     [](int32 U, int32)
     { return _FirstTurn() ? 100 : _ByRate(BattleUnion_GetTensionRate(U), ArtsBaseByTension); },
     false,
     EArtsMul::None},
    {{335},
     [](int32 U, int32) {
         // The rate is negated so that "greater than" selects low HP. At 25, -25 passes -50, -40
         // and -30 for 5 + 5 + 10 = 20; below 10 the steps sum to 50.
         return _Steps(-BattleUnion_GetHPRate_Direct(U),
                       {{-50, 5}, {-40, 5}, {-30, 10}, {-20, 10}, {-10, 20}});
     },
     true,
     EArtsMul::MainTensionLow},
};

// Any other art type: doubling by the tension-up count, then tension,
// morale, the given union and the crisis status.
int32 _OtherArtsChance(int32 Union, int32 Given)
{
    const int32 C = _TensionUps(Union);
    int32 Chance = 1;
    // With no tension-ups the start value is 0, or negative for a negative count. Otherwise it
    // doubles from 1, so three give 8. The loop ends once the value passes 100, which holds it at
    // 128 and rules out overflow.
    if (C <= 0)
        Chance = C * 10;
    else
        for (int32 I = 0; I < C && Chance <= 100; ++I)
            Chance *= 2;
    const int32 G = BattleUnion_GetTensionRate(Union);
    Chance += G >= 90 ? 5 : G >= 70 ? 3 : 0;
    const int32 H = _MainTensionRate();
    // Low battle-wide tension helps. A negative value is lifted to 0 first, so that it cannot eat
    // up the bonus.
    if (H < 20)
        Chance = Max(Chance, 0) + (H < 5 ? 10 : H < 10 ? 5 : 3);
    Chance += _GivenBonus(Given, 5, 3);
    if (BattleUnion_IsBadStatus(Union, UNION_STATUS_CRISIS) == 1)
        Chance += 20;
    return Chance;
}

int32 _ArtsMultiplier(EArtsMul Mul, int32 Union)
{
    const int32 G = BattleUnion_GetTensionRate(Union);
    switch (Mul)
    {
        case EArtsMul::TensionLow:
            return _ByRate(G, ArtsByTensionLow);
        case EArtsMul::TensionHigh:
            return _ByRate(G, ArtsByTensionHigh);
        case EArtsMul::TensionSteep:
            return _ByRate(G, ArtsByTensionSteep);
        case EArtsMul::MainTensionLow:
        {
            // Works the other way round from the tables: the lower the rate, the larger the
            // multiplier, with 25 giving 160 and 40 or more giving 80.
            const int32 H = _MainTensionRate();
            return H < 10 ? 300 : H < 20 ? 200 : H < 30 ? 160 : H < 40 ? 120 : 80;
        }
        case EArtsMul::None:
            break;
    }
    return 100;
}

// Art types that a battle state rules out before any chance.
bool _ArtsBlocked(int32 Union, int32 Type)
{
    const int32 Special = BattleMain_GetSpecialBattleId();
    switch (Type)
    {
        case 166:
        case 167:
            return BattleMain_LogicFlag_bCheck(1) == 1 || Special == SPECIAL_BATTLE_NO_ARTS;
        case 169:
            return BattleMain_LogicFlag_bCheck(3) == 1;
        case 170:
            return BattleMain_LogicFlag_bCheck(2) == 1;
        case 164:
            // The force bit lifts only the flag 4 condition. The two special battles still refuse
            // the art, and so does a summon that is out, except in special battle 8.
            return Special == SPECIAL_BATTLE_NO_ARTS || Special == SPECIAL_BATTLE_EV0830 ||
                   (BattleMain_LogicFlag_bCheck(4) == 1 && !_Forced(Union)) ||
                   (Special != SPECIAL_BATTLE_SUMMONS_ALLOWED && _PartySummoned());
        default:
            return false;
    }
}
} // namespace

int32 LogicGambit_CheckWendrakeArtsCommand(int32 Union, int32 Given, int32 Type)
{
    // Both refusals come before the roll, so the force bit cannot overrule them.
    if (_ArtsBlocked(Union, Type) || LogicGambit_CheckGattaiArts(Union, Type) != 1)
        return 0;
    // -1 means that no group lists the type. A listed type with a chance of 0 keeps it and does
    // not fall through to _OtherArtsChance.
    int32 Chance = -1;
    for (const FArtsGroup& Group : ArtsGroups)
        if (std::find(Group.Types.begin(), Group.Types.end(), Type) != Group.Types.end())
        {
            int32 Base = Group.Base(Union, Given);
            if (Group.bGivenBonus && Base != 0)
                Base += _GivenBonus(Given, 10, 10);
            // Multiplies before dividing to keep precision. Type 163 with one enemy has base 30, a
            // given union of type 4 makes it 40, and tension rate 75 scales it by 60 percent to
            // 24.
            Chance = Base * _ArtsMultiplier(Group.Mul, Union) / 100;
            break;
        }
    if (Chance == -1)
        Chance = _OtherArtsChance(Union, Given);
    return _Roll(Union, Chance);
}
BATTLE_FUNCTION(LogicGambit_CheckWendrakeArtsCommand, 3)

namespace
{
// Commands of the members (slots 1-4) by sub-category 8-12; false when a
// member is dead or cannot think.
bool _CountMemberCommands(int32 Union, int32 (&K)[5])
{
    // The caller passes an uninitialised array, so it is cleared first. After a false result the
    // counts are incomplete and must not be used.
    for (int32& V : K)
        V = 0;
    for (int32 Slot = 1; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = BattleUnion_IsUnitEnableDirect(Union, Slot);
        if (Unit < 0)
            continue;
        if (_Unable(Unit))
            return false;
        const int32 Command = BattleUnit_GetCommand_Direct(Unit);
        // A member without a command is skipped like an empty slot; it does not spoil the
        // formation, it just adds no count.
        if (Command < 0)
            continue;
        const int32 Sub = BattleActionData_GetSubCategory(Command);
        // K[0] stands for sub-category 8 and K[4] for 12; commands of other sub-categories are not
        // counted.
        if (Sub >= 8 && Sub <= 12)
            ++K[Sub - 8];
    }
    return true;
}

// Whether the members' commands allow an in-sync action of type T.
bool _InsyncFormed(int32 Type, const int32 (&K)[5])
{
    // Counts of 1, 1 and 1 in the first three entries satisfy type 104, while type 101 fails
    // because K[0] + K[1] is only 2. Unlisted types are refused.
    switch (Type)
    {
        case 100:
            return K[0] + K[1] >= 2;
        case 101:
            return K[0] + K[1] >= 3;
        case 102:
            return K[2] >= 3;
        case 103:
            return K[3] >= 3;
        case 104:
            return K[0] >= 1 && K[1] >= 1 && K[2] >= 1;
        case 339:
            return K[0] >= 1 && K[1] >= 1 && K[2] >= 1 && K[4] >= 1;
        default:
            return false;
    }
}
} // namespace

// Returns an action to use, or -1 for none, unlike the 0 or 1 of the other checks, so callers must
// not test it as a flag. The leader is checked first, then a candidate is found, and last a
// stronger action of the same type may replace it.
int32 LogicGambit_CheckSuddenlyInsync(int32 Union)
{
    if (_HoldsAny(Union, {13, 3, 7, 11, 63}))
        return -1;
    const int32 Leader = BattleUnion_IsUnitEnableDirect(Union, 0);
    if (Leader < 0 || _Unable(Leader))
        return -1;
    const FUnitBattleRow* L = BattleRecord_UnitBattle(Leader);
    // The leader needs a row, a command, and bit 0 of its command info clear.
    if (!L || _Bit(uint32(L->km_command_info), 0) || BattleUnit_GetCommand_Direct(Leader) < 0)
        return -1;
    int32 Candidate = -1;
    // With this debug flag on, the candidate is drawn at random and the formation test is skipped.
    // In return each present member must have a command, which the normal path does not demand.
    if (DebugOstra_DebugFlg_Check(0) == 1)
    {
        for (int32 Slot = 1; Slot < UNION_SLOT_COUNT; ++Slot)
        {
            const int32 Unit = BattleUnion_IsUnitEnableDirect(Union, Slot);
            if (Unit >= 0 && (_Unable(Unit) || BattleUnit_GetCommand_Direct(Unit) < 0))
                return -1;
        }
        constexpr int32 DebugActions[] = {1858, 1863, 1868, 1878, 1878};
        Candidate = DebugActions[Clamp(Battle_Random(5), 0, 4)];
        if (LogicAction_CheckAP_Direct(Union, Leader, Candidate) != 1)
            return -1;
    }
    else
    {
        // In the normal path the leader's own command determines the in-sync action; a command
        // without one yields a negative value and ends the check.
        Candidate = BattleActionData_GetInSyncAction(BattleUnit_GetCommand_Direct(Leader));
        if (Candidate < 0 || LogicAction_CheckAP_Direct(Union, Leader, Candidate) != 1)
            return -1;
        int32 K[5];
        // The short circuit matters: _InsyncFormed reads K only after the counts were completed.
        if (!_CountMemberCommands(Union, K) ||
            !_InsyncFormed(BattleActionData_Row(Candidate).km_btl_act_type_id, K))
            return -1;
    }
    const int32 Type = BattleActionData_Row(Candidate).km_btl_act_type_id;
    const int32 Better = LogicAction_CanUseAction(Leader, ACTION_TYPE_SHEET, Type, 0, 0);
    // Replaces the candidate only for a strictly higher skill level; on a tie the candidate stays.
    if (Better >= 0 && L_BattleActionData_GetSkillLevel(Better) > L_BattleActionData_GetSkillLevel(Candidate))
        return Better;
    return Candidate;
}
BATTLE_FUNCTION(LogicGambit_CheckSuddenlyInsync, 1)

int32 LogicGambit_CheckDaiji(int32 Key)
{
    // A held item settles it at once. Otherwise the unit parameter rows are searched for one with
    // the key in its special accessory slot.
    if (Script_ItemCheck_CountItemNum(Key) > 0)
        return 1;
    const int32 Rows = Battle_Builtin(EBuiltin::_Prog_GetSheetDataCount, 1, int32(PLANDTID_t_unit_param));
    for (int32 R = 0; R < Rows; ++R)
    {
        const FUnitParamRow* P = BattleRecord_FindRow<const FUnitParamRow>(PLANDTID_t_unit_param, R);
        if (P && P->km_eq_accessory_special == Key)
            return 1;
    }
    return 0;
}
BATTLE_FUNCTION(LogicGambit_CheckDaiji, 1)

int32 LogicGambit_IsUnitBattleLabelInRange(int32 Union, int32 Unit, int32 Key, int32 Range)
{
    // Distance is measured from the given unit, or from the union's km_unit_id0 if that unit is
    // not present. The second presence test covers the substitute, which may be absent as well.
    int32 Origin = Unit;
    if (!_IsPresent(Origin))
    {
        const FUnionBattleRow* U = BattleUnion_FindRow(Union);
        Origin = U ? U->km_unit_id0 : -1;
    }
    if (!_IsPresent(Origin))
        return 0;
    for (int32 I = 0; I < BATTLE_UNIT_COUNT; ++I)
    {
        if (!_IsPresent(I) || BattleUnit_IsBadStatus_Dead(I) == 1 ||
            BattleUnit_IsBadStatus_LogicActNoTarget(I) == 1)
            continue;
        // A unit also has to belong to an enabled union that may be targeted, so the state of its
        // home union can rule it out.
        const int32 Home = I / UNION_SLOT_COUNT;
        if (BattleUnion_IsBadStatus_LogicActNoTarget(Home) == 1 || BattleUnion_IsEnable(Home) != 1)
            continue;
        // Range is in hundreds of distance units and exclusive: with Range 5, a distance of 499
        // counts and 500 does not.
        if (BattleUnit_IsBTL_XX_GLOBAL(I, Key) == 1 && LogicCommon_GetDistance(Origin, I) < Range * 100)
            return 1;
    }
    return 0;
}
BATTLE_FUNCTION(LogicGambit_IsUnitBattleLabelInRange, 4)

int32 LogicGambit_IsNotUnionInRange(int32 Union, int32 Side, int32 Mode, int32 Range)
{
    for (int32 I = 0; I < BATTLE_UNION_COUNT; ++I)
    {
        if (I == Union || BattleUnion_IsEnable(I) != 1 || BattleUnion_IsBadStatus_LogicActNoTarget(I) == 1)
            continue;
        // Side -1 accepts unions of both sides.
        if (Side != -1 && BattleUnion_IsAllyUnion(I) != Side)
            continue;
        const int32 D = Battle_Builtin(EBuiltin::_Prog_GetUnionDistance, 2, Union, I);
        // One matching union makes the answer 0. Mode 0 looks for one at or inside the range, mode
        // 1 for one at or beyond it; with Range 5, a distance of exactly 500 matches in both.
        // Other modes match nothing and end in 1, as does a battle with no union left to test.
        if ((Mode == 0 && D <= Range * 100) || (Mode == 1 && D >= Range * 100))
            return 0;
    }
    return 1;
}
BATTLE_FUNCTION(LogicGambit_IsNotUnionInRange, 4)

int32 L_BattleUnion_GetUnionIndex_From_BTL_XX_Global(int32 Key)
{
    const int32 Unit = L_BattleUnit_GetUnitIndex_From_BTL_XX_Global(Key);
    // The sign test is needed because integer division rounds toward zero: -1 divided by the slot
    // count would be 0 and name union 0.
    return Unit < 0 ? -1 : Unit / UNION_SLOT_COUNT;
}
BATTLE_FUNCTION(L_BattleUnion_GetUnionIndex_From_BTL_XX_Global, 1)
