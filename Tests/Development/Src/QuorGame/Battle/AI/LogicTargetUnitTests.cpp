// Unit gambit lists: the candidate unit list, the after-row, the list walk
// with scripted random draws and the top-rule test.
#include "Development/Src/QuorGame/Battle/AI/LogicTargetUnit.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStatus.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
using FRuleRow = FQuorPlanDatalogic_target_unitSt;
using FInts = std::vector<int32>;

constexpr int32 FREE = 1;   // costs nothing
constexpr int32 COSTLY = 2; // costs 10 AP
constexpr int32 LIST = 4;   // first row of the list under test
// No row names this action directly. A row keyed with PLAIN_ATTACK_KEY resolves to it through the
// unit's equipment style, which SetUp fills in.
constexpr int32 PLAIN_ATTACK = 7;
constexpr int32 STATUS_NO_TARGET = 9;
constexpr int32 STATUS_NO_THINK = 10;
// Marks a key row: the walk holds it against KeyMax and KeyCount, and an AP reservation lets it
// fire without a chance draw.
constexpr uint32 KEY_ROW = 1u << 15;
// Leaves out units that are already targeted once. The limit outlives its row: after a won chance
// it still binds a reserved key row further down the list.
constexpr uint32 MAX_ONE = 1u << 2;
constexpr uint32 KEEP_NO_TARGET = 1u << 3;

// Rows name their action by global key, so ActionKey(COSTLY) in a rule comes back from the walk as
// km_command_temp 2.
int32 ActionKey(int32 Action)
{
    return Common_MakeGlobalKey(72, Action);
}
const int32 PLAIN_ATTACK_KEY = Common_MakeGlobalKey(75, 3);

// Condition kinds of the candidate unit list: the caster unit, the caster's
// enemies. Subject 0 keeps the set; 440 keeps units holding status V1.
constexpr int32 KIND_CASTER = 1;
constexpr int32 KIND_ENEMIES = 4;
constexpr int32 SUBJECT_ANY = 0;
constexpr int32 SUBJECT_HOLDS = 440;

// Short form of one list row, filled by position in the tests, so the field order matters. A rule
// with just key and rate looks at all enemies, without flags.
struct FRule
{
    int32 Key;
    int32 Rate;
    int32 Kind = KIND_ENEMIES;
    int32 Subject = SUBJECT_ANY;
    uint32 Flags = 0;
    int32 Value1 = 0;
};

// Party unions 0 and 1 (units 0 and 5), monster unions 8 and 9 (units 40 and
// 45); rows LIST.. of logic_target_unit form the list under test.
class LogicTargetUnit : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        // Sides come from the union type: type 0 is the allied one, and the loop below gives it to
        // the party unions and type 1 to the rest.
        Sheets->Row<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, 0).km_is_ally = 1;
        for (int32 U = 0; U < BATTLE_UNION_COUNT; ++U)
        {
            FUnionBattleRow& R = Sheets->Union(U);
            // In these id arrays -1 means no entry. Zeros would name union 0 or unit 0 and slip
            // false partners and candidates into the tests.
            std::fill(std::begin(R.km_lockup), std::end(R.km_lockup), s_char(-1));
            std::fill(std::begin(R.km_lockup_situation), std::end(R.km_lockup_situation), s_short(-1));
            std::fill(std::begin(R.km_target_unit_array), std::end(R.km_target_unit_array), s_short(-1));
            R.km_sub_target_union_id = -1;
            R.km_logic_target_unit = -1;
            R.km_union_type = s_short(U < PARTY_UNION_COUNT ? 0 : 1);
            // The two AP values are separate on purpose: the list walk pays from the forecast, the
            // top-rule test looks at the AP now. 100 covers COSTLY ten times over.
            R.km_ap_now = 100;
            R.km_ap_forecast = 100;
        }
        // One unit in the first slot of each of four unions, with five slots to a union: 40 / 5 =
        // 8. With a single unit per union, one unit status is enough to disable a whole union.
        for (int32 Unit : {0, 5, 40, 45})
        {
            Sheets->EnterUnit(Unit, -1, 0);
            Sheets->Unit(Unit).km_last_target_unit = -1;
            Sheets->Unit(Unit).km_eq_style = 1;
        }
        auto& Style = Sheets->Row<FQuorPlanDataequipment_eqstyleSt>(PLANDTID_equipment_eqstyle, 1);
        // All three fields get the same action, so the result does not depend on which of them the
        // lookup reads.
        Style.km_tatakau_1 = Style.km_tatakau_2 = Style.km_tatakau_3 = PLAIN_ATTACK;
        Sheets->Action(COSTLY).km_cost_ap = 10;
        Sheets->Row<FStatusUnitRow>(PLANDTID_battle_status_unit, STATUS_NO_TARGET).km_logic_act_no_target = 1;
        Sheets->Row<FStatusUnitRow>(PLANDTID_battle_status_unit, STATUS_NO_THINK).km_st_seigyo =
            1u << (15 - STATUS_SEIGYO_NO_THINK);
        Sheets->Rows<FRuleRow>(PLANDTID_logic_target_unit, 12);
    }
    // Writes the rules to consecutive rows from First on. Lists must not overlap: four rules at
    // LIST take rows 4 to 7, so the next list can start at 8 or later.
    void List(int32 First, const std::vector<FRule>& Rules)
    {
        for (size_t I = 0; I < Rules.size(); ++I)
        {
            const FRule& Spec = Rules[I];
            FRuleRow& R = Sheets->Row<FRuleRow>(PLANDTID_logic_target_unit, First + int32(I));
            // Cases reuse the same rows, so each row starts from zero. Otherwise flags, or a list
            // count from an earlier list head, would carry over.
            R = FRuleRow{};
            R.km_action_key = uint32(Spec.Key);
            R.km_rate = u_char(Spec.Rate);
            R.km_flags = Spec.Flags;
            R.km_cond1_type = s_short(Spec.Kind);
            R.km_cond1_subject = s_short(Spec.Subject);
            R.km_cond1_value1 = Spec.Value1;
            // Only the first condition is in use; a subject of -1 switches off the second and
            // third. A subject of 0 would be a real condition, as SUBJECT_ANY shows.
            R.km_cond2_subject = R.km_cond3_subject = -1;
            R.km_exec_kind = -1;
        }
        // The length stands in the head row alone and bounds the walk, so rows left behind by a
        // longer earlier list are not reached.
        Sheets->Row<FRuleRow>(PLANDTID_logic_target_unit, First).km_list_count = u_char(Rules.size());
    }
    // Reads back the list that the last candidate build stored in the union's row, in stored order
    // and without the -1 entries. The order counts, because a random pick is an index into it.
    FInts Candidates(int32 Union) const
    {
        FInts Out;
        for (s_short U : Sheets->Union(Union).km_target_unit_array)
            if (U >= 0)
                Out.push_back(U);
        return Out;
    }
    int32 Draws() const { return Builtins->CountOf(EBuiltin::_Prog_GetRandom); }
};

// Caster union 8 has unit 40. Its own units come first, then those of the sub-target, then those
// of the sub-target's lock-up partners, the last group only if target and sub-target are the same
// union.
TEST_F(LogicTargetUnit, CandidateListTakesOwnSubTargetAndPartnerUnits)
{
    struct FCase
    {
        const char* Name;
        int32 Target, SubTarget;
        bool bOwnExcluded;
        FInts Expected;
    };
    // In the first case union 0 is both target and sub-target, so unit 0 and partner 9's unit 45
    // join. With target 1 the partner stays out. Status 13 removes unit 40 only when the
    // sub-target is neither the target nor the caster.
    const FCase Cases[] = {
        {"own, then the sub-target and its partner", 0, 0, false, {40, 0, 45}},
        {"partners only when target and sub-target coincide", 1, 0, false, {40, 0}},
        {"the caster as sub-target adds its units once", 1, 8, false, {40}},
        {"-1 takes the union's own sub-target", 1, -1, false, {40, 5}},
        {"status 13 leaves out its own units", 1, 0, true, {0}},
        {"status 13 keeps them when target and sub-target coincide", 0, 0, true, {40, 0, 45}},
        {"status 13 keeps them when the sub-target is the caster", 1, 8, true, {40}},
    };
    Sheets->Union(0).km_lockup[1] = 9;
    Sheets->Union(0).km_lockup[2] = 8; // the caster itself is never added as a partner
    // Read only when the sub-target argument is -1: it then stands for union 1, which brings in
    // unit 5.
    Sheets->Union(8).km_sub_target_union_id = 1;
    for (const FCase& C : Cases)
    {
        // The sheets are not rebuilt between cases, so the status is written each time, off as
        // well as on.
        Builtins->SetUnionStatus(8, 13, C.bOwnExcluded);
        EXPECT_EQ(LogicTargetUnit_MakeTargetUnitCandidate(8, C.Target, C.SubTarget), -1) << C.Name;
        EXPECT_EQ(Candidates(8), C.Expected) << C.Name;
    }
}

TEST_F(LogicTargetUnit, CandidateListStopsAtThirtyOneUnits)
{
    for (int32 Unit = 0; Unit < 40; ++Unit)
        Sheets->EnterUnit(Unit, 0);
    // The last argument is the number of units already listed. Union 5 has units 25 to 29: from
    // 29, two of them fill the places up to 31, and the other three are each reported as overflow.
    EXPECT_EQ(LogicTargetUnit_TargetUnitCandidate_AddUnion(0, 5, 29), 31);
    const auto Traces = Builtins->Traces();
    EXPECT_EQ(std::count_if(Traces.begin(), Traces.end(),
                            [](const std::string& T) { return T.find("overflow") != std::string::npos; }),
              3);
    // A union above 15 or not enabled adds nothing.
    EXPECT_EQ(LogicTargetUnit_TargetUnitCandidate_AddUnion(0, 16, 3), 3);
    EXPECT_EQ(LogicTargetUnit_TargetUnitCandidate_AddUnion(0, 12, 3), 3);
}

TEST_F(LogicTargetUnit, AfterRowIsTheLastPlainAttackRowOfTheList)
{
    // Plain attacks sit in rows 5 and 6, followed by another action in row 7. The expected 6
    // therefore shows that the search wants the last plain attack, not the first one or the last
    // row.
    List(LIST,
         {{ActionKey(FREE), 100}, {PLAIN_ATTACK_KEY, 100}, {PLAIN_ATTACK_KEY, 100}, {ActionKey(FREE), 100}});
    List(9, {{ActionKey(FREE), 100}, {ActionKey(FREE), 100}});
    EXPECT_EQ(LogicTargetUnit_GetAfterLTU_id(LIST), LIST + 2);
    EXPECT_EQ(LogicTargetUnit_GetAfterLTU_id(9), 9) << "none: the id itself";
    EXPECT_EQ(LogicTargetUnit_GetAfterLTU_id(-1), -1);
    // The end is exclusive: head row 4 plus four rows gives 8, one past the last row.
    EXPECT_EQ(LogicTargetUnit_GetMaxLTU(LIST), LIST + 4);
    Sheets->Row<FRuleRow>(PLANDTID_logic_target_unit, 9).km_list_count = 0;
    EXPECT_EQ(LogicTargetUnit_GetMaxLTU(9), 10) << "a count of 0 counts as 1";
}

// Monster unit 40 walks the list against party union 0; every pick among
// the candidates is the first draw after a row's chance.
TEST_F(LogicTargetUnit, ListWalkFiresTheFirstRowThatIsUsablePaidAndWinsItsChance)
{
    struct FCase
    {
        const char* Name;
        std::vector<FRule> Rules;
        std::initializer_list<int32> Draws;
        // Reserved and Forecast are AP amounts written to union 8; KeyMax and KeyCount go to the
        // walk as arguments. A KeyMax of 0 does not bar key rows, since the last case fires one
        // with 0 and 0.
        int32 Reserved, Forecast, KeyMax, KeyCount;
        int32 Expected, Command, Target, DrawCount, ForecastAfter;
    };
    // Wins its chance but finds nobody, as no unit holds status 3. It costs one draw for the
    // chance and none for a pick, and puts the maximum of one in force.
    const FRule NoneFound{ActionKey(FREE), 100, KIND_ENEMIES, SUBJECT_HOLDS, MAX_ONE, 3};
    // A row wins when the draw is below its rate: 10 beats rate 50, 50 does not, and 0 fails
    // against rate 0. A normal hit costs two draws, chance and pick. Paying from a reservation
    // gives it back to the forecast first: 100 + 50 - 10 = 140. When no row fires, the result is
    // -1 with action 3 on the unit itself.
    const FCase Cases[] = {
        {"first row wins its chance", {{ActionKey(FREE), 50}}, {10, 0}, 0, 100, 0, 0, LIST, FREE, 0, 2, 100},
        {"a lost chance goes on to the next row",
         {{ActionKey(FREE), 50}, {ActionKey(COSTLY), 100}},
         {50, 99, 0},
         0,
         100,
         0,
         0,
         LIST + 1,
         COSTLY,
         0,
         3,
         90},
        {"rate 0 never fires: action 3 on itself",
         {{ActionKey(FREE), 0}},
         {0},
         0,
         100,
         0,
         0,
         -1,
         3,
         40,
         1,
         100},
        {"a row it cannot pay is passed without a draw",
         {{ActionKey(COSTLY), 100}, {ActionKey(FREE), 100}},
         {0, 0},
         0,
         5,
         0,
         0,
         LIST + 1,
         FREE,
         0,
         2,
         5},
        {"conditions that find nothing go on",
         {NoneFound, {ActionKey(COSTLY), 100}},
         {0, 0, 0},
         0,
         100,
         0,
         0,
         LIST + 1,
         COSTLY,
         0,
         3,
         90},
        {"a key row at the key maximum is skipped without a draw",
         {{ActionKey(FREE), 100, KIND_ENEMIES, SUBJECT_ANY, KEY_ROW}, {ActionKey(COSTLY), 100}},
         {0, 0},
         0,
         100,
         1,
         1,
         LIST + 1,
         COSTLY,
         0,
         2,
         90},
        {"a reserved key action fires without a chance draw, paid from the reservation",
         {{ActionKey(COSTLY), 0, KIND_ENEMIES, SUBJECT_ANY, KEY_ROW}},
         {0},
         50,
         100,
         1,
         0,
         LIST,
         COSTLY,
         0,
         1,
         140},
        {"a reserved key action keeps the maximum of an earlier row",
         {NoneFound, {ActionKey(COSTLY), 0, KIND_ENEMIES, SUBJECT_ANY, KEY_ROW}},
         {0},
         50,
         100,
         0,
         0,
         -1,
         3,
         40,
         1,
         100},
        {"an earlier row that lost its chance sets no maximum",
         {{NoneFound.Key, 0, KIND_ENEMIES, SUBJECT_HOLDS, MAX_ONE, 3},
          {ActionKey(COSTLY), 0, KIND_ENEMIES, SUBJECT_ANY, KEY_ROW}},
         {0, 0},
         50,
         100,
         0,
         0,
         LIST + 1,
         COSTLY,
         0,
         2,
         140},
    };
    // Party unit 0 is already targeted once: a maximum of one leaves it out.
    Sheets->Unit(0).km_targeted_count = 1;
    for (const FCase& C : Cases)
    {
        // Draws() counts calls since the last clear, so without this the counts of earlier cases
        // would add up.
        Builtins->Clear();
        List(LIST, C.Rules);
        Builtins->Queue(EBuiltin::_Prog_GetRandom, C.Draws);
        Sheets->Union(8).km_ap_reservation = C.Reserved;
        // A walk that fires COSTLY lowers the forecast, so every case needs its own starting
        // value.
        Sheets->Union(8).km_ap_forecast = C.Forecast;
        EXPECT_EQ(LogicTargetUnit_SelectTarget(8, 40, 0, LIST, 0, 0, C.KeyMax, C.KeyCount), C.Expected)
            << C.Name;
        EXPECT_EQ(Sheets->Unit(40).km_command_temp, C.Command) << C.Name;
        // Despite its name this field holds a unit here: 40 is the caster unit when no row fires.
        EXPECT_EQ(Sheets->Unit(40).km_target_union_temp, C.Target) << C.Name;
        EXPECT_EQ(Draws(), C.DrawCount) << C.Name;
        EXPECT_EQ(Sheets->Union(8).km_ap_forecast, C.ForecastAfter) << C.Name;
    }
}

TEST_F(LogicTargetUnit, ListWalkStartsAtTheAfterRowOnceTheSubTargetIsWipedOut)
{
    struct FCase
    {
        const char* Name;
        int32 Union, Unit, SubTarget;
        FInts Disabled; // unions taken out of the battle
        bool bWiped;    // the sub-target's unit can no longer be targeted
        int32 Expected, Command;
    };
    // The walk skips ahead to the after-row, LIST + 1, only if at least two enemy unions are left
    // and the sub-target has nobody to target. In the last case union 0 is alone on its own side,
    // yet enemies 8 and 9 still make two.
    const FCase Cases[] = {
        {"two enemies left, sub-target wiped out", 8, 40, 1, {}, true, LIST + 1, PLAIN_ATTACK},
        {"sub-target still standing", 8, 40, 1, {}, false, LIST, FREE},
        {"one enemy left", 8, 40, 1, {0}, true, LIST, FREE},
        {"no enemy left: no rows", 8, 40, 1, {0, 1}, false, -1, 3},
        {"a party union counts its enemies, not its own side", 0, 0, 9, {1}, true, LIST + 1, PLAIN_ATTACK},
    };
    for (const FCase& C : Cases)
    {
        // Disabled unions and unit statuses must not reach the next case, so the battle is
        // rebuilt. The random value and the list have to be set after that.
        TearDown();
        SetUp();
        Builtins->Fixed(EBuiltin::_Prog_GetRandom, 0);
        // Both rows aim at the caster, so either can fire whatever state the enemies are in, and
        // the result shows just where the walk began.
        List(LIST, {{ActionKey(FREE), 100, KIND_CASTER}, {PLAIN_ATTACK_KEY, 100, KIND_CASTER}});
        for (int32 U : C.Disabled)
            Sheets->Union(U).km_is_enable = 0;
        Builtins->SetUnitStatus(C.SubTarget * UNION_SLOT_COUNT, STATUS_NO_TARGET, C.bWiped);
        EXPECT_EQ(LogicTargetUnit_SelectTarget(C.Union, C.Unit, C.SubTarget, LIST, C.SubTarget, 0, 0, 0),
                  C.Expected)
            << C.Name;
        EXPECT_EQ(Sheets->Unit(C.Unit).km_command_temp, C.Command) << C.Name;
        EXPECT_EQ(Sheets->Unit(C.Unit).km_target_union_temp, C.Unit) << C.Name;
    }
}

TEST_F(LogicTargetUnit, ListWalkOfAUnitThatCannotThinkGivesAction6)
{
    // The row would surely fire at rate 100, but the status is checked before any draw. The result
    // is action 6, unlike the action 3 of a walk in which no row fires.
    List(LIST, {{ActionKey(FREE), 100}});
    Builtins->SetUnitStatus(40, STATUS_NO_THINK);
    EXPECT_EQ(LogicTargetUnit_SelectTarget(8, 40, 0, LIST, 0, 0, 0, 0), -1);
    EXPECT_EQ(Sheets->Unit(40).km_command_temp, 6);
    EXPECT_EQ(Sheets->Unit(40).km_target_union_temp, 40);
    EXPECT_EQ(Draws(), 0);
}

TEST_F(LogicTargetUnit, ListTwoTakesTheTargetUnionAsSubTarget)
{
    Builtins->Fixed(EBuiltin::_Prog_GetRandom, 0);
    List(2, {{ActionKey(FREE), 100}});
    Sheets->Union(0).km_lockup[0] = 9;
    // The fifth argument asks for sub-target 1, which would list unit 5. List 2 overrides it with
    // target 0, so target and sub-target coincide and partner 9 is let in.
    EXPECT_EQ(LogicTargetUnit_SelectTarget(8, 40, 0, 2, 1, 0, 0, 0), 2);
    EXPECT_EQ(Candidates(8), (FInts{40, 0, 45})) << "union 0's partner joins";
}

TEST_F(LogicTargetUnit, TopRuleNeedsAnAbleUnitThatPaysNowAndFindsATarget)
{
    struct FCase
    {
        const char* Name;
        int32 Top, ApNow;
        bool bCantThink;
        int32 Expected;
    };
    // COSTLY needs 10 AP, so 9 fails although the forecast still stands at 100. The last case
    // points at a row whose condition asks for status 3, which no unit holds.
    const FCase Cases[] = {
        {"found", LIST, 100, false, 1},
        {"no top rule", -1, 100, false, 0},
        {"AP now short of the cost", LIST, 9, false, 0},
        {"the only unit cannot think", LIST, 100, true, 0},
        {"a rule whose conditions find nothing", LIST + 1, 100, false, 0},
    };
    List(LIST, {{ActionKey(COSTLY), 100}});
    // A list of its own with a count of 1. It does not extend the list at LIST, whose count also
    // stays 1.
    List(LIST + 1, {{ActionKey(COSTLY), 100, KIND_ENEMIES, SUBJECT_HOLDS, 0, 3}});
    for (const FCase& C : Cases)
    {
        Sheets->Union(8).km_logic_target_unit = s_short(C.Top);
        Sheets->Union(8).km_ap_now = C.ApNow;
        Builtins->SetUnitStatus(40, STATUS_NO_THINK, C.bCantThink);
        EXPECT_EQ(LogicTargetUnit_IsEnableTopLTU_id(8, 0, 0), C.Expected) << C.Name;
    }
    EXPECT_EQ(Draws(), 0) << "the top test draws nothing";
}
} // namespace
