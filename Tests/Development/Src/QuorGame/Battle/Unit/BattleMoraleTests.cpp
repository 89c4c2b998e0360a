// Morale: which tension acts each battle event applies, for whom and in which
// order.
#include "Development/Src/QuorGame/Battle/Unit/BattleMorale.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/VoiceRows.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/Unit/BattleActionDataCases.h"
#include "Tests/Development/Src/QuorGame/Battle/Unit/BattleTensionRecording.h"

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using namespace BattleTensionRecording;

// Player unions 0 and 1 (units 0, 1 and 5), enemy unions 8 and 9 (units 40,
// 41 and 45).
class BattleMorale : public FBattleTest
{
protected:
    // Runs before each test and again inside tests that reset the fixture between cases, so
    // whatever a case may leave behind has to be restored here.
    void SetUp() override
    {
        FBattleTest::SetUp();
        // An ASSERT and not an EXPECT: without the registered entries nothing would be recorded,
        // and the act lists below would fail for the wrong reason.
        ASSERT_TRUE(GRegistered) << "the calculation's tension entries are linked in";
        // The record is global and outlives the fixture. The level gap left by the encounter test
        // would otherwise reach the next test.
        GTension = {};
        // A unit belongs to union unit / 5, so 0 and 1 share union 0 while 5 is alone in union 1.
        // Tests can therefore fell a union's first unit, or its first union, and still find a
        // living successor.
        for (int32 U : {0, 1, 5})
            Sheets->EnterUnit(U, U);
        // The same layout for the enemy: 40 and 41 in union 8, 45 in union 9.
        for (int32 U : {40, 41, 45})
            Sheets->EnterUnit(U, -1, 0);
        // Four rows make 0 to 3 the valid entries; the reinforcement test uses -1 and 4 as the
        // nearest invalid ones.
        Sheets->Rows<FQuorPlanDatat_battle_sequence_listSt>(PLANDTID_t_battle_sequence_list, 4);
    }
    // The acts applied by Run, each followed by the band statuses.
    FActs ActsOf(const std::function<void()>& Run)
    {
        // Cleared on each call, so one test can measure several events without the acts adding up.
        GTension.Acts.clear();
        GTension.StatusPasses = 0;
        Run();
        // Also holds for an event without acts: zero acts must come with zero status passes.
        // EXPECT is needed because ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(GTension.StatusPasses, int32(GTension.Acts.size())) << "one status pass per act";
        return GTension.Acts;
    }
    FQuorPlanDatabattle_action_dataSt& Action(int32 A) { return Sheets->Action(A); }
};

// An act reads as acting unit, receiving unit, act number. Where an event has a pair, the first
// act follows the argument order and the second is the answer in the other direction.
TEST_F(BattleMorale, EventsApplyTheirActPairsBetweenSides)
{
    struct FCase
    {
        const char* Name;
        std::function<int32()> Event;
        int32 Result;
        FActs Acts;
    };
    // Allies are recognised by side and not by union: 0 and 5 stand in different unions, yet a hit
    // between them returns 1 and applies nothing. Across sides the hits return 0 and the other
    // events -1. Critical defence has a single act, 26 when held and 27 when lost, and the trigger
    // has none, so only its result tells the sides apart.
    const FCase Cases[] = {
        {"hit", [] { return BattleMoralCtrl_DamageHit(0, 40); }, 0, {{0, 40, 0}, {40, 0, 1}}},
        {"hit between allies", [] { return BattleMoralCtrl_DamageHit(0, 5); }, 1, {}},
        {"critical hit", [] { return BattleMoralCtrl_CriticalHit(41, 1); }, 0, {{41, 1, 16}, {1, 41, 17}}},
        {"critical hit between allies", [] { return BattleMoralCtrl_CriticalHit(40, 45); }, 1, {}},
        {"unit defeated", [] { return BattleMoralCtrl_DefeatUnit(0, 41); }, -1, {{0, 41, 28}, {41, 0, 29}}},
        {"ally defeated", [] { return BattleMoralCtrl_DefeatUnit(0, 1); }, 1, {}},
        {"critical defence held",
         [] { return BattleMoralCtrl_CriticalDefence(40, 0, 1); },
         -1,
         {{40, 0, 26}}},
        {"critical defence lost",
         [] { return BattleMoralCtrl_CriticalDefence(40, 0, 0); },
         -1,
         {{40, 0, 27}}},
        {"critical defence between allies", [] { return BattleMoralCtrl_CriticalDefence(0, 1, 1); }, 1, {}},
        {"union defeated",
         [] { return BattleMoralCtrl_DefeatUnion(5, 40, 0); },
         -1,
         {{5, 40, 30}, {40, 5, 31}}},
        {"union defeated by an ally", [] { return BattleMoralCtrl_DefeatUnion(1, 5, 0); }, 1, {}},
        {"trigger between sides", [] { return BattleMoralCtrl_CriticalTriggerOccur(0, 40); }, -1, {}},
        {"trigger between allies", [] { return BattleMoralCtrl_CriticalTriggerOccur(41, 45); }, 1, {}},
    };
    for (const FCase& C : Cases)
    {
        int32 Result = 0;
        // ActsOf takes a function without a result, so the event's return value comes out through
        // the captured variable. This line must run before Result is compared.
        EXPECT_EQ(ActsOf([&] { Result = C.Event(); }), C.Acts) << C.Name;
        EXPECT_EQ(Result, C.Result) << C.Name;
    }
}

// For kinds 1 to 4 the act is 17 + kind on success and 21 + kind on failure: kind 4 gives 21 when
// it succeeds and 25 when it fails.
TEST_F(BattleMorale, CriticalOffenceActByKindAndOutcome)
{
    struct FCase
    {
        int32 Attacker, Kind, bSuccess, Result;
        FActs Acts;
    };
    // Kinds 0 and 5 lie just outside the range: no act, but still -1, because the units are on
    // different sides. The last row has a valid kind between allies and returns 1.
    const FCase Cases[] = {
        {0, 1, 1, -1, {{0, 40, 18}}},
        {0, 2, 1, -1, {{0, 40, 19}}},
        {0, 3, 1, -1, {{0, 40, 20}}},
        {0, 4, 1, -1, {{0, 40, 21}}},
        {0, 1, 0, -1, {{0, 40, 22}}},
        {0, 4, 0, -1, {{0, 40, 25}}},
        {0, 5, 1, -1, {}},
        {0, 0, 0, -1, {}},
        {45, 2, 0, 1, {}},
    };
    for (const FCase& C : Cases)
    {
        int32 Result = 0;
        EXPECT_EQ(
            ActsOf([&] { Result = BattleMoralCtrl_CriticalOffence(C.Attacker, 40, C.Kind, C.bSuccess); }),
            C.Acts)
            << C.Kind << " " << C.bSuccess;
        EXPECT_EQ(Result, C.Result) << C.Kind << " " << C.bSuccess;
    }
}

TEST_F(BattleMorale, ActionFlagsApplyTheirPairsInOrder)
{
    // BigArts and Summon are the same bit in different words: the first is tested in
    // km_action_attr, the second in km_seigyo.
    constexpr uint32 Heal = 1u << 3, Arts = 1u << 13, Magic = 1u << 14, Item = 1u << 15, BigArts = 1u << 16,
                     WeaponArts = 1u << 21, Summon = 1u << 16;
    struct FCase
    {
        const char* Name;
        uint32 Attr, Seigyo;
        int32 Actor, Target, Result;
        FActs Acts;
    };
    // A flag's answering act is its first act + 7, such as 2 and 9 for arts. Heal applies on
    // either side, while arts need opposing sides: heal with arts between allies leaves only 7 and
    // 14. The result is 1 between allies and 0 across sides, whether or not an act was applied.
    const FCase Cases[] = {
        {"heal between allies", Heal | Arts, 0, 0, 5, 1, {{0, 5, 7}, {5, 0, 14}}},
        {"arts before weapon arts",
         WeaponArts | Arts,
         0,
         0,
         40,
         0,
         {{0, 40, 2}, {40, 0, 9}, {0, 40, 8}, {40, 0, 15}}},
        {"magic", Magic, 0, 41, 1, 0, {{41, 1, 3}, {1, 41, 10}}},
        {"item", Item, 0, 0, 40, 0, {{0, 40, 4}, {40, 0, 11}}},
        {"big arts and a summon call",
         BigArts,
         Summon,
         0,
         40,
         0,
         {{0, 40, 5}, {40, 0, 12}, {0, 40, 6}, {40, 0, 13}}},
        {"heal of an enemy", Heal, 0, 0, 40, 0, {{0, 40, 7}, {40, 0, 14}}},
        {"plain action", 0, 0, 0, 40, 0, {}},
        {"arts between allies", Arts, 0, 40, 45, 1, {}},
    };
    for (const FCase& C : Cases)
    {
        // All cases share action row 2, so both words are written each time; a flag from the
        // previous case would add its pair.
        Action(2).km_action_attr = C.Attr;
        Action(2).km_seigyo = C.Seigyo;
        int32 Result = 0;
        EXPECT_EQ(ActsOf([&] { Result = BattleMoralCtrl_PlayAction(C.Actor, C.Target, 2); }), C.Acts)
            << C.Name;
        EXPECT_EQ(Result, C.Result) << C.Name;
    }
}

// Act 32 or 33 comes first and depends on the advantage alone. From a gap of 10 either way a
// second pair follows: at +10 the enemy takes 34 and the player 35, at -10 the roles swap. At 9
// and -9 there is no pair.
TEST_F(BattleMorale, EncounterActsFollowTheAdvantageAndTheLevelGap)
{
    struct FCase
    {
        int32 bAdvantage, Gap;
        FActs Acts;
    };
    const FCase Cases[] = {
        {0, 0, {{40, 0, 32}}},
        {1, 0, {{0, 40, 33}}},
        {0, 9, {{40, 0, 32}}},
        {0, -9, {{40, 0, 32}}},
        {0, 10, {{40, 0, 32}, {40, 0, 34}, {0, 40, 35}}},
        {1, -10, {{0, 40, 33}, {0, 40, 34}, {40, 0, 35}}},
    };
    for (const FCase& C : Cases)
    {
        GTension.LevelGap = C.Gap;
        int32 Result = 0;
        EXPECT_EQ(ActsOf([&] { Result = BattleMoralCtrl_Encount(C.bAdvantage, 0); }), C.Acts)
            << C.bAdvantage << " " << C.Gap;
        EXPECT_EQ(Result, -1);
        EXPECT_EQ(BattleMoralCtrl_EncountIsStrongEnemy(), C.Gap >= 10 ? 1 : 0) << C.Gap;
        EXPECT_EQ(BattleMoralCtrl_EncountIsWeakEnemy(), C.Gap <= -10 ? 1 : 0) << C.Gap;
    }
    // A gap of 20 would add the second pair, so the empty list shows that a second argument of 1
    // skips the gap acts as well as the advantage act.
    GTension.LevelGap = 20;
    EXPECT_EQ(ActsOf([] { EXPECT_EQ(BattleMoralCtrl_Encount(1, 1), 1); }), FActs{}) << "skipped";
}

TEST_F(BattleMorale, LockupSituationsChooseTheirActs)
{
    struct FCase
    {
        int32 Situation, Act; // Act -1: none
    };
    // Neighbouring situations share an act, but the acts do not rise with the situation: 9 and 10
    // give 40, 13 and 14 give 38. Outside 7 to 18 no act is applied and the result is still -1.
    const FCase Cases[] = {{7, 36},  {8, 36},  {9, 40},  {10, 40}, {11, 37}, {12, 37}, {13, 38}, {14, 38},
                           {15, 39}, {16, 39}, {17, 41}, {18, 41}, {0, -1},  {1, -1},  {6, -1},  {19, -1}};
    for (const FCase& C : Cases)
    {
        // The answering act is the first + 6, so situation 11 expects 37 from unit 0 and 43 from
        // unit 40.
        const FActs Expected = C.Act < 0 ? FActs{} : FActs{{0, 40, C.Act}, {40, 0, C.Act + 6}};
        int32 Result = 0;
        EXPECT_EQ(ActsOf([&] { Result = BattleMoralCtrl_Lockup(0, 8, C.Situation); }), Expected)
            << C.Situation;
        EXPECT_EQ(Result, -1) << C.Situation;
    }
    EXPECT_EQ(ActsOf([] { EXPECT_EQ(BattleMoralCtrl_Lockup(0, 1, 11), 1); }), FActs{}) << "allied unions";
    // The first living unit stands for each union.
    Builtins->SetUnitStatus(40, 1);
    // Units 0 and 40 get different statuses on purpose: both 1 and 2 must count as not living,
    // which moves the acts to units 1 and 41.
    Builtins->SetUnitStatus(0, 2);
    EXPECT_EQ(ActsOf([] { BattleMoralCtrl_Lockup(0, 8, 13); }), (FActs{{1, 41, 38}, {41, 1, 44}}));
}

// With a third argument of 1, a winner on the defeated unit's own side is replaced: 41 defeating
// 40 credits unit 0. With 0 the same kind of call returns 1 and applies nothing.
TEST_F(BattleMorale, UnionDefeatedByItsOwnUnitCreditsTheOtherSidesFirstLivingUnit)
{
    struct FCase
    {
        const char* Name;
        std::function<void()> Arrange;
        int32 Winner, Defeated;
        FActs Acts;
    };
    const FCase Cases[] = {
        {"the enemy side's first unit", [] {}, 41, 40, {{0, 40, 30}, {40, 0, 31}}},
        {"its first unit dead",
         [this] { Builtins->SetUnitStatus(0, 1); },
         41,
         40,
         {{1, 40, 30}, {40, 1, 31}}},
        {"its first union dead",
         [this] { Builtins->SetUnionStatus(0, 1); },
         40,
         41,
         {{5, 41, 30}, {41, 5, 31}}},
        {"a player union by its own unit", [] {}, 1, 0, {{40, 0, 30}, {0, 40, 31}}},
    };
    for (const FCase& C : Cases)
    {
        // Starts each case with everyone alive. Arrange has to follow SetUp, or the statuses it
        // sets would be lost.
        TearDown();
        SetUp();
        C.Arrange();
        int32 Result = 0;
        EXPECT_EQ(ActsOf([&] { Result = BattleMoralCtrl_DefeatUnion(C.Winner, C.Defeated, 1); }), C.Acts)
            << C.Name;
        EXPECT_EQ(Result, -1) << C.Name;
    }
}

TEST_F(BattleMorale, LivingUnitsAndUnionsOfASide)
{
    EXPECT_EQ(_BattleMoralCtrl_GetExistUnionIdFromTeam(0), 0);
    EXPECT_EQ(_BattleMoralCtrl_GetExistUnionIdFromTeam(1), 8);
    Builtins->SetUnionStatus(8, 2);
    Sheets->Union(9).km_is_enable = 0;
    EXPECT_EQ(_BattleMoralCtrl_GetExistUnionIdFromTeam(1), -1) << "escaped and disabled";
    for (int32 Bad : {-1, 2})
        EXPECT_EQ(_BattleMoralCtrl_GetExistUnionIdFromTeam(Bad), -1) << Bad;

    Builtins->SetUnitStatus(40, 1);
    // Union 8 still has status 2 from above, so this lookup goes by the units' statuses and not by
    // the union's.
    EXPECT_EQ(_BattleMoralCtrl_GetExistUnitIdFromUnion(8), 41);
    // Covers the five slots of union 8, units 40 to 44, alternating the two statuses that do not
    // count as living.
    for (int32 U = 40; U < 45; ++U)
        Builtins->SetUnitStatus(U, 1 + U % 2);
    EXPECT_EQ(_BattleMoralCtrl_GetExistUnitIdFromUnion(8), -1);
    for (int32 Bad : {-1, 16})
        EXPECT_EQ(_BattleMoralCtrl_GetExistUnitIdFromUnion(Bad), -1) << Bad;
}

TEST_F(BattleMorale, ReinforcementActsForTheSideOfTheEntrysUnionAndItsVoice)
{
    auto Entry = [&](int32 Row) -> FQuorPlanDatat_battle_sequence_listSt&
    { return Sheets->Row<FQuorPlanDatat_battle_sequence_listSt>(PLANDTID_t_battle_sequence_list, Row); };
    // On these entries km_caster_unit holds a union. Read as a unit, 9 would be a player; as a
    // union it is the enemy side, and the acts go to that side's first living unit, 40, not to 45
    // of union 9 itself.
    Entry(0).km_command_type = 2000;
    Entry(0).km_caster_unit = 9;
    Entry(1).km_command_type = 2000;
    Entry(1).km_caster_unit = 1;
    // The same union as entry 0 under another command type, so only the type can explain the
    // missing acts.
    Entry(2).km_command_type = 0;
    Entry(2).km_caster_unit = 9;
    struct FCase
    {
        int32 Entry;
        FActs Acts;
    };
    const FCase Cases[] = {
        {0, {{40, 0, 48}, {0, 40, 49}}},
        {1, {{0, 40, 48}, {40, 0, 49}}},
        {2, {}},
    };
    // The enemy side's reinforcement at low side tension: a player leader speaks 65.
    VoiceRows_Give(*Sheets, {{64}, {65}});
    for (const FCase& C : Cases)
    {
        StandIns->Calls.clear();
        Builtins->Clear();
        // Starts at a value the call does not return, so the 0 below must come from the call.
        int32 Result = -5;
        EXPECT_EQ(ActsOf([&] { Result = Script_BattleMoralCtrl_Reinforce(C.Entry); }), C.Acts) << C.Entry;
        EXPECT_EQ(Result, 0);
        const auto Spoken = VoiceRows_Spoken(*Builtins);
        // One line is spoken for the pair of acts, and none without acts. The ASSERT guards the
        // element access below.
        ASSERT_EQ(Spoken.size(), C.Acts.empty() ? 0u : 1u) << C.Entry;
        if (!Spoken.empty())
        {
            EXPECT_TRUE(Spoken[0].first == 0 || Spoken[0].first == 5) << "a player union's leader";
            EXPECT_EQ(Spoken[0].second, 65);
        }
    }
    Builtins->Clear();
    EXPECT_EQ(ActsOf([] { EXPECT_EQ(_BattleMoralCtrl_Reinforce_Raw(1, 0), 0); }),
              (FActs{{40, 0, 48}, {0, 40, 49}}));
    ASSERT_EQ(VoiceRows_Spoken(*Builtins).size(), 1u);
    EXPECT_EQ(VoiceRows_Spoken(*Builtins)[0].second, 65) << "the enemy side's cue, whichever side reinforces";

    for (int32 Bad : {-1, 4})
    {
        // Cleared for each bad row, so exactly one report is counted per call.
        Builtins->Clear();
        EXPECT_EQ(ActsOf([&] { EXPECT_EQ(BattleMoralCtrl_Reinforce(Bad), 0); }), FActs{}) << Bad;
        EXPECT_EQ(Builtins->FailedAsserts().size(), 1u) << Bad;
    }
}
TEST(BattleMoraleTable, EveryFunctionIsRegisteredWithItsArgumentCount)
{
    // The registered count has to follow the function's parameters; changing a signature means
    // changing its row here too.
    ExpectRegistered({{"BattleMoralCtrl_DamageHit", 2},
                      {"BattleMoralCtrl_PlayAction", 3},
                      {"BattleMoralCtrl_CriticalHit", 2},
                      {"BattleMoralCtrl_CriticalOffence", 4},
                      {"BattleMoralCtrl_CriticalDefence", 3},
                      {"BattleMoralCtrl_DefeatUnit", 2},
                      {"BattleMoralCtrl_DefeatUnion", 3},
                      {"BattleMoralCtrl_Encount", 2},
                      {"BattleMoralCtrl_Lockup", 3},
                      {"_BattleMoralCtrl_Reinforce_Raw", 2},
                      {"BattleMoralCtrl_Reinforce", 1},
                      {"Script_BattleMoralCtrl_Reinforce", 1},
                      {"BattleMoralCtrl_EncountIsStrongEnemy", 0},
                      {"BattleMoralCtrl_EncountIsWeakEnemy", 0},
                      {"BattleMoralCtrl_CriticalTriggerOccur", 2},
                      {"_BattleMoralCtrl_IsCasterTargetSameTeam", 2},
                      {"_BattleMoralCtrl_GetExistUnitIdFromUnion", 1},
                      {"_BattleMoralCtrl_GetExistUnionIdFromTeam", 1}});
}

} // namespace
