// Gambit special checks: each check's decision as a row of battle state,
// scripted draws and the expected answer.
#include "Development/Src/QuorGame/Battle/AI/LogicGambitExtra.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Tests/Development/Src/QuorGame/Battle/AI/GambitBattleSetup.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/PartyItemRows.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// Checks the gambit rules for special actions by setting up battle state, scripting the random
// draws and comparing the answer. Most rules sit in one table whose rows carry their own set-up
// and call as functions; the loop rebuilds the whole battle before each row, so rows do not depend
// on their order. It also compares the number of draws taken, which shows whether a rule refused
// before rolling or after. The in-sync check has its own test, because it depends on the commands
// of three units and takes no scripted draw.
constexpr int32 UNION = 1; // party union 1: units 5 and 6
constexpr int32 ENEMY = 9; // monster union 9: unit 45

// A key item (item_daiji row 3) the party may hold.
constexpr int32 BagKeyItem = (PLANDTID_item_daiji << 16) | 3;

// The helpers the case rows use are public because the rows get the fixture as a LogicGambitExtra
// reference, and C++ does not let the derived test class reach protected members through a
// reference to its base.
class LogicGambitExtra : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        SetUpGambitSides(*Sheets);
        for (int32 U = 0; U < BATTLE_UNION_COUNT; ++U)
            for (s_short& L : Sheets->Union(U).km_lockup_situation)
                L = -1;
        // A union has five unit numbers, so union 1 starts at unit 5 and union 9 at unit 45. The
        // second argument ties a unit to a Param row, which makes unit 5 character 358 and unit 6
        // character 360; a monster has -1 there.
        Sheets->EnterUnit(5, 0);
        Sheets->EnterUnit(6, 1);
        Sheets->EnterUnit(45, -1, 0);
        Sheets->Param(0).km_btl_pc_id = 358;
        Sheets->Param(1).km_btl_pc_id = 360;
        Sheets->Rows<FQuorPlanDatabattle_lockupSt>(PLANDTID_battle_lockup, 2);
    }

public:
    // What the case rows set up.
    FBattleFixture& S() { return *Sheets; }
    FRecordingStandIns& Stand() { return *StandIns; }
    FUnionBattleRow& Union() { return Sheets->Union(UNION); }
    void Tension(int32 Rate) { SetTensionRate(*Sheets, UNION, Rate); }
    // With the force bit set, a summon or art passes even on a draw of 99 or with a chance of 0.
    // The draw is still taken, so such rows have to script one.
    void Forced() { ForceChances(*Sheets, UNION); }
    // Every union stands this far from every other.
    void Distance(int32 D) { Builtins->Fixed(EBuiltin::_Prog_GetUnionDistance, D); }
    void SpecialBattle(int32 Id) { SetSpecialBattle(*Sheets, Id); }
};

struct FCase
{
    const char* Name;
    std::function<void(LogicGambitExtra&)> Setup;
    // Takes no arguments: the union, target and type are already bound inside, which lets checks
    // with different signatures share one table.
    std::function<int32()> Check;
    // Both the scripted answers and the exact number of draws expected. An empty list says that
    // the check must decide without rolling.
    std::vector<int32> Draws;
    int32 Expected;
};

// Draw here is part of the summon set-up and is not one of the row's Draws: a row with Draws {49}
// expects a single _Prog_GetRandom call.
void Encounters(LogicGambitExtra& T, int32 Count, int32 Draw)
{
    SetSummonRoll(T.S(), Count, Draw);
}

TEST_F(LogicGambitExtra, EachCheckDecidesAsItsRulesSay)
{
    const auto Ratio = [] { return LogicGambit_GetWeaponArtsRatio(UNION); };
    // Summon and Arts return a function for the given Type. Type is captured by value, because the
    // returned function outlives the call that made it.
    const auto Summon = [](int32 Type)
    { return [Type] { return LogicGambit_CheckSummonCommand(UNION, ENEMY, Type); }; };
    const auto Arts = [](int32 Type)
    { return [Type] { return LogicGambit_CheckWendrakeArtsCommand(UNION, ENEMY, Type); }; };
    // A roll passes when the draw is below the chance, so many rows come in pairs around the
    // limit: at tension rate 81 the ratio is 25, and 24 passes while 25 fails. For the range
    // check, a range of 10 takes in a distance of 900 but not 5000, and mode 1 turns the question
    // round, so an enemy beyond the range makes it answer 0.
    const FCase Cases[] = {
        // Weapon arts.
        {"ratio at tension rate 51", [](LogicGambitExtra& T) { T.Tension(51); }, Ratio, {}, 3},
        {"ratio at tension rate 50", [](LogicGambitExtra& T) { T.Tension(50); }, Ratio, {}, 0},
        {"ratio at tension rate 91", [](LogicGambitExtra& T) { T.Tension(91); }, Ratio, {}, 50},
        {"ratio at tension rate 100", [](LogicGambitExtra& T) { T.Tension(100); }, Ratio, {}, 100},
        {"weapon arts roll under the ratio",
         [](LogicGambitExtra& T) { T.Tension(81); },
         [] { return LogicGambit_CheckWeaponArts(UNION); },
         {24},
         1},
        {"weapon arts roll at the ratio",
         [](LogicGambitExtra& T) { T.Tension(81); },
         [] { return LogicGambit_CheckWeaponArts(UNION); },
         {25},
         0},
        // Waiting for a special.
        {"side outnumbers by 3",
         [](LogicGambitExtra& T)
         {
             // Adds the first unit of unions 0, 2 and 3. With union 1 that makes four party unions
             // against one enemy, a lead of 3; the next row leaves one out and the lead of 2 is
             // not enough.
             for (int32 U : {0, 2, 3})
                 T.S().EnterUnit(U * 5, 0);
         },
         [] { return LogicGambit_CheckSPWait(UNION); },
         {},
         1},
        {"side outnumbers by 2",
         [](LogicGambitExtra& T)
         {
             for (int32 U : {0, 2})
                 T.S().EnterUnit(U * 5, 0);
         },
         [] { return LogicGambit_CheckSPWait(UNION); },
         {},
         0},
        {"a locked-up union does not wait",
         [](LogicGambitExtra& T)
         {
             for (int32 U : {0, 2, 3})
                 T.S().EnterUnit(U * 5, 0);
             // The lead of 3 is the same as in the row that waits, so the lock-up alone changes
             // the answer. It sits in slot 1, so reading slot 0 alone would miss it.
             T.Union().km_lockup[1] = ENEMY;
         },
         [] { return LogicGambit_CheckSPWait(UNION); },
         {},
         0},
        // Combination arts.
        {"both characters of the pair",
         [](LogicGambitExtra&) {},
         [] { return LogicGambit_CheckGattaiArts(UNION, 334); },
         {},
         1},
        {"a type that needs no pair",
         [](LogicGambitExtra&) {},
         [] { return LogicGambit_CheckGattaiArts(UNION, 333); },
         {},
         1},
        {"the other pair",
         [](LogicGambitExtra&) {},
         [] { return LogicGambit_CheckGattaiArts(UNION, 338); },
         {},
         0},
        {"a leader outside the pair",
         [](LogicGambitExtra& T) { T.S().Param(0).km_btl_pc_id = 1; },
         [] { return LogicGambit_CheckGattaiArts(UNION, 334); },
         {},
         0},
        // The event summon.
        {"event summon from turn 1 of special battle 10",
         [](LogicGambitExtra& T)
         {
             // Both conditions count: the next row has the same special battle but leaves the turn
             // at 0, and gets no summon.
             T.SpecialBattle(10);
             BattleMain_GetRow().km_turn = 1;
         },
         [] { return LogicGambit_CheckEV0830SummonCommand(); },
         {},
         1},
        {"no event summon on turn 0",
         [](LogicGambitExtra& T) { T.SpecialBattle(10); },
         [] { return LogicGambit_CheckEV0830SummonCommand(); },
         {},
         0},
        // Summons.
        {"encounter count 9999 takes entry 7 (50)",
         [](LogicGambitExtra& T) { Encounters(T, 9999, 0); },
         Summon(172),
         {49},
         1},
        {"entry 7 fails at 50", [](LogicGambitExtra& T) { Encounters(T, 9999, 0); }, Summon(172), {50}, 0},
        {"count 64 and draw 1 take entry 4 (0)",
         [](LogicGambitExtra& T) { Encounters(T, 64, 1); },
         Summon(173),
         {0},
         0},
        {"the force bit passes entry 4",
         [](LogicGambitExtra& T)
         {
             // The same entry as in the row before, where a chance of 0 fails even on a draw of 0.
             Encounters(T, 64, 1);
             T.Forced();
         },
         Summon(173),
         {99},
         1},
        {"count 3, draw 0: entry 1 (2) with a tension bonus of 5",
         [](LogicGambitExtra& T)
         {
             // The chance is 2 + 5 = 7, so a draw of 6 just passes. Without the bonus it would
             // fail against 2.
             Encounters(T, 3, 0);
             T.Tension(50);
         },
         Summon(172),
         {6},
         1},
        {"the draw must match the row",
         [](LogicGambitExtra& T) { Encounters(T, 9999, 1); },
         Summon(172),
         {},
         0},
        {"blocked by main logic flag 4",
         [](LogicGambitExtra& T)
         {
             // The state would otherwise pick entry 7, as in the first summon row. The flag is
             // looked at before the roll, so no draw is scripted.
             Encounters(T, 9999, 0);
             BattleMain_LogicFlag_bOn(4);
         },
         Summon(172),
         {},
         0},
        {"blocked while a party summon is out",
         [](LogicGambitExtra& T)
         {
             // Again a state that could roll; the summon already out stops it before a draw is
             // taken.
             Encounters(T, 9999, 0);
             T.S().Union(0).km_union_type = 1;
             T.S().EnterUnit(0, 0);
         },
         Summon(172),
         {},
         0},
        // Special arts.
        {"art 332 on displayed turn 10 has base 0",
         [](LogicGambitExtra& T)
         {
             // km_turn counts from 0, so 9 is displayed turn 10. The base is 0 there, and full
             // tension cannot lift it: three times 0 is still 0.
             BattleMain_GetRow().km_turn = 9;
             T.Tension(100);
         },
         Arts(332),
         {0},
         0},
        {"art 332 on displayed turn 3: 12 tripled",
         [](LogicGambitExtra& T)
         {
             // Displayed turn 3 has base 12, and full tension triples it to 36, so 35 is the
             // highest draw that passes.
             BattleMain_GetRow().km_turn = 2;
             T.Tension(100);
         },
         Arts(332),
         {35},
         1},
        {"any art passes with the force bit", [](LogicGambitExtra& T) { T.Forced(); }, Arts(332), {99}, 1},
        {"default group with 7 tension-ups: 128 always passes",
         [](LogicGambitExtra&)
         {
             // The chance of 128 is above any draw scripted for this art, so 99 passes.
             BattleMain_GetRow().km_tension_up_turn_count = 7;
             BattleMain_GetRow().km_tension_internal = 500;
         },
         Arts(500),
         {99},
         1},
        {"default group with no tension-up: 0",
         [](LogicGambitExtra& T)
         {
             // The internal tension is the same as in the row before. Only the missing tension-ups
             // differ, and they bring the chance down to 0, where even a draw of 0 fails.
             BattleMain_GetRow().km_tension_internal = 500;
             (void)T;
         },
         Arts(500),
         {0},
         0},
        {"art 333 follows logic flag bit 6",
         [](LogicGambitExtra& T) { T.Union().km_logic_flag |= 1 << 6; },
         Arts(333),
         {99},
         1},
        {"art 334 needs its pair",
         [](LogicGambitExtra& T)
         {
             // The turn is the one on which the art passes in the next row, so the broken pair
             // alone causes the refusal, and it does so before a draw.
             T.S().Param(1).km_btl_pc_id = 1;
             BattleMain_GetRow().km_turn = 0;
         },
         Arts(334),
         {},
         0},
        {"art 334 on the first turn",
         [](LogicGambitExtra& T)
         {
             BattleMain_GetRow().km_turn = 0;
             (void)T;
         },
         Arts(334),
         {99},
         1},
        {"art 163 against the last enemy union at full tension",
         [](LogicGambitExtra& T) { T.Tension(100); },
         Arts(163),
         {89},
         1},
        {"art 163 with its bonus for a given union of type 4",
         [](LogicGambitExtra& T)
         {
             // The draw of 119 is well above the 89 of the plain row. It passes only if the bonus
             // lifts the chance to at least 120.
             T.Tension(100);
             T.S().Union(ENEMY).km_union_type = 4;
         },
         Arts(163),
         {119},
         1},
        {"art 164 is out in special battle 24",
         [](LogicGambitExtra& T)
         {
             // The force bit is set on purpose: the ban in this special battle comes before it,
             // and before any draw.
             T.Forced();
             T.SpecialBattle(24);
         },
         Arts(164),
         {},
         0},
        // Key items.
        {"a key item in the bag",
         [](LogicGambitExtra& T) { PutInBag(T.S(), BagKeyItem, 1); },
         [] { return LogicGambit_CheckDaiji(BagKeyItem); },
         {},
         1},
        {"a key item worn",
         [](LogicGambitExtra& T) { T.S().Param(3).km_eq_accessory_special = 77; },
         [] { return LogicGambit_CheckDaiji(77); },
         {},
         1},
        {"no key item", [](LogicGambitExtra&) {}, [] { return LogicGambit_CheckDaiji(77); }, {}, 0},
        // Unions in range.
        {"no other union but the far enemy",
         [](LogicGambitExtra& T) { T.Distance(5000); },
         [] { return LogicGambit_IsNotUnionInRange(UNION, -1, 0, 10); },
         {},
         1},
        {"an enemy within range",
         [](LogicGambitExtra& T) { T.Distance(900); },
         [] { return LogicGambit_IsNotUnionInRange(UNION, -1, 0, 10); },
         {},
         0},
        {"an enemy within range, but only allies are asked",
         [](LogicGambitExtra& T) { T.Distance(900); },
         [] { return LogicGambit_IsNotUnionInRange(UNION, 1, 0, 10); },
         {},
         1},
        {"mode 1: an enemy beyond range",
         [](LogicGambitExtra& T) { T.Distance(5000); },
         [] { return LogicGambit_IsNotUnionInRange(UNION, -1, 1, 10); },
         {},
         0},
        {"the character's union",
         [](LogicGambitExtra&) {},
         [] { return L_BattleUnion_GetUnionIndex_From_BTL_XX_Global(int32((260u << 16) | 360u)); },
         {},
         UNION},
        {"no such character",
         [](LogicGambitExtra&) {},
         [] { return L_BattleUnion_GetUnionIndex_From_BTL_XX_Global(int32((260u << 16) | 9u)); },
         {},
         -1},
    };
    for (const FCase& C : Cases)
    {
        // The framework has already called SetUp once before the test body and will call TearDown
        // once after it. Tearing down first and then setting up keeps the calls paired for every
        // row, the last one included.
        TearDown();
        SetUp();
        // Has to come after SetUp, which would otherwise overwrite the row's state.
        C.Setup(*this);
        for (int32 D : C.Draws)
            Builtins->Queue(EBuiltin::_Prog_GetRandom, {D});
        EXPECT_EQ(C.Check(), C.Expected) << C.Name;
        // SetUp gave the row a fresh record, so this counts only its own draws. It fails if a
        // check rolls when it should have refused earlier, or leaves a scripted draw unused.
        EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), int32(C.Draws.size())) << C.Name;
    }
}

TEST_F(LogicGambitExtra, SuddenInsyncNeedsTheMembersCommandsOfItsType)
{
    // The leader's command 1 has in-sync action 2 of type 100 (two commands of sub-category 8 or 9).
    Sheets->Action(1).km_in_sync_action = 2;
    Sheets->Action(2).km_btl_act_type_id = 100;
    Sheets->Action(3).km_category_sub = 8;
    Sheets->Action(4).km_category_sub = 10;
    // Unit 7 is the third unit of union 1. Type 100 needs two members' commands besides the
    // leader's, so units 5 and 6 alone could not meet it.
    Sheets->EnterUnit(7, 2);
    // Covers the in-sync action while its cost is unset. The end of the test raises that cost to
    // 60 to go past this 50.
    Union().km_ap_now = 50;
    Builtins->Fixed(EBuiltin::_Prog_GetGlobalFlag, 0); // no debug switch
    struct FRow
    {
        const char* Name;
        int32 Leader, Member1, Member2;
        // The id of the in-sync action to use, 2 here, or -1 if there is none.
        int32 Expected;
    };
    // Command 3 has sub-category 8 and counts; command 4 has 10 and does not, so one wrong member
    // is enough to refuse. In the last row the leader uses command 3, for which no in-sync action
    // was set.
    const FRow Rows[] = {
        {"two members of the sub-categories", 1, 3, 3, 2},
        {"one of them of another", 1, 3, 4, -1},
        {"a leader without a command", -1, 3, 3, -1},
        {"a leader whose command has no in-sync action", 3, 3, 3, -1},
    };
    for (const FRow& R : Rows)
    {
        // Each row writes all three commands, so the battle need not be rebuilt between rows as in
        // the table test.
        Sheets->Unit(5).km_command = s_short(R.Leader);
        Sheets->Unit(6).km_command = s_short(R.Member1);
        Sheets->Unit(7).km_command = s_short(R.Member2);
        EXPECT_EQ(LogicGambit_CheckSuddenlyInsync(UNION), R.Expected) << R.Name;
    }
    // The cost must be paid now.
    Sheets->Unit(5).km_command = 1;
    // Brings back the commands of the first row, which passed, because the last row left the
    // leader on command 3. The cost of 60 against 50 AP is then the only reason for the -1.
    Sheets->Unit(6).km_command = Sheets->Unit(7).km_command = 3;
    Sheets->Action(2).km_cost_ap = 60;
    EXPECT_EQ(LogicGambit_CheckSuddenlyInsync(UNION), -1);
}
} // namespace
