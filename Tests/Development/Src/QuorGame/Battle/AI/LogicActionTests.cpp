// The AI's action choice: the kinds a key names, the strength draw of an
// attribute rule, the package walk and the plain attack.
#include "Development/Src/QuorGame/Battle/AI/LogicAction.h"
#include "Development/Src/QuorGame/Battle/AI/LogicCommand.h"
#include "Development/Src/QuorGame/Battle/AI/LogicForecast.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitCommand.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using FInts = std::vector<int32>;
using FLogicActionAttrRow = FQuorPlanDatalogic_action_attrSt;
using FActionPackRow = FQuorPlanDatalogic_target_actionpkgSt;

// Union numbers are the unit number divided by five: 5 / 5 = 1 and 45 / 5 = 9.
constexpr int32 PC = 5;       // a party unit of union 1
constexpr int32 MONSTER = 45; // a monster of union 9
constexpr int32 RULE = 4;     // logic_action_attr rule: attribute 2
// Attributes are counted down from the top bit: attribute 2 is bit 31 - 2 = 29, attribute 3 is bit
// 28.
constexpr uint32 Attr2 = 1u << 29;
constexpr uint32 Attr3 = 1u << 28;

// Lays out a small world of actions shared by the tests: four that fit one attribute rule at
// rising strength, one that does not, and enough AP in both unions to pay for them. Tests change
// single rows of it and then ask for a choice, mostly through Select with RuleKey.
class LogicAction : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Rows<FLogicActionAttrRow>(PLANDTID_logic_action_attr, 40);
        Sheets->Rows<FActionPackRow>(PLANDTID_logic_target_actionpkg, 8);
        Sheets->Rows<FQuorPlanDatabattle_status_resetSt>(PLANDTID_battle_status_reset, 2);
        Sheets->Row<FLogicActionAttrRow>(PLANDTID_logic_action_attr, RULE).km_action_filter = Attr2;
        // The exclusion rows name attributes none of the actions has.
        for (int32 Row : {1, 16, 21})
            Sheets->Row<FLogicActionAttrRow>(PLANDTID_logic_action_attr, Row).km_action_filter =
                1u << (20 - Row % 8);
        // A zeroed row would name style 0 and status 0, so the fields are set to -1 to name none.
        for (int32 A = 0; A < 8; ++A)
        {
            FActionDataRow& R = Sheets->Action(A);
            R.km_action_eq_style = -1;
            R.km_set_status_id = -1;
            R.km_reset_status_id = -1;
        }
        // Actions 1-4 fit the rule with strengths 10, 20, 20, 30; action 5 does not.
        const int32 Powers[] = {0, 10, 20, 20, 30};
        for (int32 A = 1; A <= 4; ++A)
        {
            Sheets->Action(A).km_action_attr = Attr2;
            // Actions 2 and 3 share a strength, so the draw among equals can be tested.
            Sheets->Action(A).km_logic_power = s_short(Powers[A]);
        }
        Sheets->Action(5).km_action_attr = Attr3;
        Sheets->Union(1).km_ap_forecast = 100;
        Sheets->Union(9).km_ap_forecast = 100;
        Usable({1, 2, 3, 4, 5});
    }
    // Makes exactly these actions usable by the party unit. Clear also drops scripted draws, so
    // call this before queuing any.
    void Usable(FInts Actions)
    {
        Builtins->Clear();
        Sheets->Rows<FQuorPlanDatat_unit_skill_usableSt>(PLANDTID_t_unit_skill_usable, 1);
        auto& List = Sheets->Row<FQuorPlanDatat_unit_skill_usableSt>(PLANDTID_t_unit_skill_usable, 0);
        // All 200 slots are written, with -1 in the unused ones; a slot left at 0 would offer
        // action 0.
        for (int32 I = 0; I < 200; ++I)
            List.km_action[I] = s_short(size_t(I) < Actions.size() ? Actions[size_t(I)] : -1);
        // The chain is unit, character 0, parameter row 0, usable list 0. The tests on learned
        // skills rely on the character number too.
        Sheets->Row<FUnitParamRow>(PLANDTID_t_unit_param, 0).km_skill_usable = 0;
        Sheets->Unit(PC).km_id_pc = 0;
    }
    // Sets the rule's escalation percent: 0 to 100 steers the choice by strength, while 101 draws
    // among all actions that fit.
    void Majidesu(int32 M)
    {
        Sheets->Row<FLogicActionAttrRow>(PLANDTID_logic_action_attr, RULE).km_majidesu = u_char(M);
    }
    int32 Select(int32 Unit, int32 Key, int32 bFresh = 0, int32 Bits = 0, int32 Kind = 0)
    {
        return LogicAction_SelectAction(Unit / 5, Unit, Key, bFresh, -1, Bits, Kind);
    }
    // Packs the sheet and the row into one number, as the rules store it.
    int32 RuleKey() const { return Common_MakeGlobalKey(LOGIC_KEY_SHEET_ACTION_ATTR, RULE); }
};

TEST_F(LogicAction, KeysOfAnActionOrThePlainAttackReturnAtOnce)
{
    // With no AP, and with action 6 missing from the usable list, a choice that checked either
    // would fail. A key that names one action skips both checks.
    Sheets->Union(1).km_ap_forecast = 0;
    Sheets->Unit(PC).km_target_union_temp = 7;
    EXPECT_EQ(Select(PC, Common_MakeGlobalKey(LOGIC_KEY_SHEET_ACTION, 6)), 6) << "no AP needed";
    Sheets->Unit(PC).km_eq_style = 1;
    // Three equal attacks make the result the same whatever the draw.
    Sheets->Row<FQuorPlanDataequipment_eqstyleSt>(PLANDTID_equipment_eqstyle, 1).km_tatakau_1 = 7;
    Sheets->Row<FQuorPlanDataequipment_eqstyleSt>(PLANDTID_equipment_eqstyle, 1).km_tatakau_2 = 7;
    Sheets->Row<FQuorPlanDataequipment_eqstyleSt>(PLANDTID_equipment_eqstyle, 1).km_tatakau_3 = 7;
    EXPECT_EQ(Select(PC, Common_MakeGlobalKey(LOGIC_KEY_SHEET_ACTION_TYPE, 3)), 7) << "three equal attacks";
    // The early return leaves the target field alone, unlike a choice by rule, which resets it to
    // -1.
    EXPECT_EQ(Sheets->Unit(PC).km_target_union_temp, 7) << "left as it was";
}

TEST_F(LogicAction, PlainAttackMovesOnPastTheLastOne)
{
    Sheets->Unit(PC).km_eq_style = 1;
    auto& Style = Sheets->Row<FQuorPlanDataequipment_eqstyleSt>(PLANDTID_equipment_eqstyle, 1);
    Style.km_tatakau_1 = 11;
    Style.km_tatakau_2 = 12;
    Style.km_tatakau_3 = 13;
    // The draws are indexes into the three attacks. The first 1 gives 12; the second 1 would
    // repeat it and moves on to 13; the 0 gives 11. The last attack is remembered between calls.
    Builtins->Queue(EBuiltin::_Prog_GetRandom, {1, 1, 0});
    EXPECT_EQ(LogicAction_GetTATAKAU(PC), 12);
    EXPECT_EQ(LogicAction_GetTATAKAU(PC), 13) << "12 was the last";
    EXPECT_EQ(LogicAction_GetTATAKAU(PC), 11);
}

// The rule's escalation percent picks the strength grade; draws are scripted.
TEST_F(LogicAction, StrengthGradeFollowsTheEscalationPercent)
{
    struct FCase
    {
        const char* Name;
        int32 Majidesu;
        FInts Draws; // the climbs, then the draw among the kept candidates
        int32 Expected;
    };
    // The grades are 10, 20 and 30, starting at the weakest. At 50 percent a draw of 60 climbs one
    // grade and a draw of 10 stops; the next draw then picks among the actions of that grade. So
    // 60, 10, 1 stops at 20 and takes the second of actions 2 and 3. Climbing past 30 stays at 30.
    // At 0, 100 and 101 no climb is drawn, so only one number is queued.
    const FCase Cases[] = {
        {"0 takes the weakest", 0, {0}, 1},
        {"100 takes the strongest", 100, {0}, 4},
        {"101 draws among the four that fit", 101, {3}, 4},
        {"50, first draw stops", 50, {10, 0}, 1},
        {"50, one climb, second of the two at 20", 50, {60, 10, 1}, 3},
        {"50, past the top", 50, {60, 70, 80, 0}, 4},
    };
    for (const FCase& C : Cases)
    {
        // Drops draws that an earlier case may have left, which would otherwise be taken first.
        Builtins->Clear();
        Majidesu(C.Majidesu);
        for (int32 D : C.Draws)
            Builtins->Queue(EBuiltin::_Prog_GetRandom, {D});
        EXPECT_EQ(Select(PC, RuleKey()), C.Expected) << C.Name;
        EXPECT_EQ(Sheets->Unit(PC).km_target_union_temp, -1) << C.Name;
    }
}

TEST_F(LogicAction, PreferFreshKeepsTheLeastRevealed)
{
    Majidesu(100); // strength alone decides; revealment is not looked at
    // Two records of the union's command list already offer action 4 (a
    // type of its own) to the unit's slot.
    Sheets->Rows<FCommandListRow>(PLANDTID_t_battle_menu_command_list, PARTY_UNION_COUNT);
    // Lays the numbered record fields out as an array, with the first record's offset and the
    // distance between two records as its stride.
    Sheets->Cast(PLANDTID_t_battle_menu_command_list, COMMAND_RECORD_COUNT,
                 int32(offsetof(FCommandListRow, km_record_0)),
                 int32(offsetof(FCommandListRow, km_record_1) - offsetof(FCommandListRow, km_record_0)));
    // Comes before the records are filled, since clearing afterwards would wipe them.
    LogicCommand_ClearMenuCommandList();
    // The other actions keep type 0, so with a type of its own only action 4 counts as revealed.
    Sheets->Action(4).km_btl_act_type_id = 7;
    for (int32 Entry : {0, 1})
    {
        FCommandRecord& R = *LogicCommand_ListRecord(PC / UNION_SLOT_COUNT, Entry);
        R.km_target_union = 9;
        LogicCommand_Slot(R, PC % UNION_SLOT_COUNT).Action[Entry] = 4;
    }
    // Makes sure the two records are really counted; otherwise the checks below would say nothing
    // about freshness.
    ASSERT_EQ(LogicCommand_GetActionRevealmentCountInCmdList(PC, 4), 2);
    // At 100 percent the strongest action wins even though it has been offered twice.
    EXPECT_EQ(Select(PC, RuleKey(), 1), 4);
    Majidesu(99);
    // Every draw climbs: without the often revealed action 4 the strongest left is 20.
    for (int32 I = 0; I < 8; ++I)
        Builtins->Queue(EBuiltin::_Prog_GetRandom, {99});
    // Compares the strength, not the action, because actions 2 and 3 both have 20 and the last
    // draw decides between them.
    EXPECT_EQ(Sheets->Action(Select(PC, RuleKey(), 1)).km_logic_power, 20);
}

TEST_F(LogicAction, AttributeKindsAndExclusions)
{
    Sheets->Action(2).km_btl_act_type_id = 9;
    Sheets->Action(3).km_category_sub = 6;
    // Rows 5 and 6 hold the same two attributes. Row 5 matches when an action has either one, row
    // 6 only when it has both, so action 1 with attribute 2 alone fails row 6.
    Sheets->Row<FLogicActionAttrRow>(PLANDTID_logic_action_attr, 5).km_action_filter = Attr2 | Attr3;
    Sheets->Row<FLogicActionAttrRow>(PLANDTID_logic_action_attr, 5).km_attr_flags = 1; // OR match
    Sheets->Row<FLogicActionAttrRow>(PLANDTID_logic_action_attr, 6).km_action_filter = Attr2 | Attr3;
    // Replaces the fixture's harmless filter with attribute 3, which action 5 has. The row is
    // looked at only when the style flag is passed, so the same action passes row 5 without the
    // flag and fails with it.
    Sheets->Row<FLogicActionAttrRow>(PLANDTID_logic_action_attr, 16).km_action_filter = Attr3;
    struct FCase
    {
        const char* Name;
        int32 Sheet, Row, Action, bStyle, Expected;
    };
    const FCase Cases[] = {
        {"type", 75, 9, 2, 0, 1},           {"other type", 75, 9, 3, 0, 0},
        {"exact action", 72, 3, 3, 0, 1},   {"sub-category", 68, 6, 3, 0, 1},
        {"and rule", 140, RULE, 1, 0, 1},   {"and rule needs all", 140, 6, 1, 0, 0},
        {"or rule", 140, 5, 5, 0, 1},       {"row 16 excludes with the style flag", 140, 5, 5, 1, 0},
        {"unknown sheet", 99, 0, 1, 0, -1},
    };
    // An unknown sheet answers -1, which a caller testing for non-zero would take for a match.
    for (const FCase& C : Cases)
        EXPECT_EQ(LogicAction_CheckActionAttr(PC, C.Sheet, C.Row, C.Action, C.bStyle), C.Expected) << C.Name;
    // A union status that the action's control bits name blocks it.
    Sheets->Action(1).km_act_seigyo = 1u << 15;
    Builtins->SetUnionStatus(1, 6);
    // The same question was answered with 1 in the table above; only the status has changed.
    EXPECT_EQ(LogicAction_CheckActionAttr(PC, 140, RULE, 1, 0), 0);
    EXPECT_EQ(LogicAction_CheckStatus(1, PC, -1), 0);
}

TEST_F(LogicAction, MonstersWalkTheirPackagesByLevel)
{
    // Monster row 1 lists no package yet.
    Sheets->Unit(MONSTER).km_id_mons = 1;
    // Held as a reference, because the first package is filled in further down.
    auto& Packs = Sheets->Row<FUnitMonsterRow>(PLANDTID_unit_battle_monster, 1).km_action_pack;
    for (s_short& P : Packs)
        P = -1;
    Sheets->Unit(MONSTER).km_target_union_temp = 3;
    EXPECT_EQ(Select(MONSTER, RuleKey()), -1) << "no package";
    // The target field is reset even when no action is found.
    EXPECT_EQ(Sheets->Unit(MONSTER).km_target_union_temp, -1);

    // Package at row 0: action 1 for levels 10-19, then a link to the group at row 4 (action 4).
    auto Pack = [&](int32 Row, int32 Count, int32 Action, int32 Min, int32 Max, int32 Link)
    {
        FActionPackRow& R = Sheets->Row<FActionPackRow>(PLANDTID_logic_target_actionpkg, Row);
        R.km_count = u_char(Count);
        R.km_action = s_short(Action);
        R.km_lv_min = s_short(Min);
        R.km_lv_max = s_short(Max);
        R.km_link = s_short(Link);
    };
    // The package at row 0 has two rows, and the second only links to the group at row 4. The
    // lower level counts as inside and the upper one does not, so action 1 is open at 10 and 19
    // but not at 20. Action 4 is open at every level tried here.
    Pack(0, 2, 1, 10, 20, -1);
    Pack(1, 0, -1, 0, 0, 4);
    Pack(4, 1, 4, 0, 99, -1);
    Packs[0] = 0;
    // At 0 percent the weakest wins. So action 1, strength 10, beats action 4, strength 30,
    // wherever both are open, and action 4 shows only where action 1 is closed.
    Majidesu(0);
    const std::pair<int32, int32> Levels[] = {{9, 4}, {10, 1}, {19, 1}, {20, 4}};
    for (const auto& [Level, Expected] : Levels)
    {
        Sheets->Unit(MONSTER).km_btl_lv = s_short(Level);
        EXPECT_EQ(Select(MONSTER, RuleKey()), Expected) << "level " << Level;
    }
}

// Key actions: which actions count and what a reservation raises.
TEST_F(LogicAction, KeyActionReservesTheCostOfEveryMatchingAction)
{
    // Actions 1 and 2 keep cost 0, so the rule still matches something free when the union has no
    // AP.
    Sheets->Action(3).km_cost_ap = 30;
    Sheets->Action(4).km_cost_ap = 50;
    Sheets->Action(5).km_cost_ap = 70;
    struct FCase
    {
        const char* Name;
        int32 Key, bReserve, Forecast;
        int32 Expected, Reservation;
    };
    // The reservation is the highest cost, not the sum: 30 and 50 reserve 50. With a forecast of
    // 40 the action costing 50 drops out and 30 is left. A key naming one action skips the
    // forecast and reserves 70 even with nothing there.
    const FCase Cases[] = {
        {"the highest cost of the matching actions", RuleKey(), 1, 100, 1, 50},
        {"an exact action always answers 1 and reserves its cost", Common_MakeGlobalKey(72, 5), 1, 0, 1, 70},
        {"no matching action", Common_MakeGlobalKey(75, 99), 1, 100, 0, 0},
        {"the books leave out what they cannot pay", RuleKey(), 1, 40, 1, 30},
        {"without reserving the books are not asked", RuleKey(), 0, 0, 1, 0},
        {"reserving with empty books keeps only free actions", RuleKey(), 1, 0, 1, 0},
    };
    for (const FCase& C : Cases)
    {
        Sheets->Union(1).km_ap_forecast = C.Forecast;
        // A reservation is only ever raised, so each case has to start again from 0.
        Sheets->Union(1).km_ap_reservation = 0;
        EXPECT_EQ(LogicAction_CanUseKeyAction(1, PC, C.Key, C.bReserve, -1, 0, 1, 0), C.Expected) << C.Name;
        EXPECT_EQ(Sheets->Union(1).km_ap_reservation, C.Reservation) << C.Name;
    }
    // A reservation already above the costs stays.
    Sheets->Union(1).km_ap_forecast = 100;
    // The costs would ask for 50, which does not lower the 90 already reserved.
    Sheets->Union(1).km_ap_reservation = 90;
    LogicAction_CanUseKeyAction(1, PC, RuleKey(), 1, -1, 0, 1, 0);
    EXPECT_EQ(Sheets->Union(1).km_ap_reservation, 90);
}

TEST_F(LogicAction, KeyActionReservesThePartyItems)
{
    using FBooks = FQuorPlanDatat_battle_party_dougu_forecastSt;
    Sheets->Rows<FQuorPlanDataitem_douguSt>(PLANDTID_item_dougu, 4);
    Sheets->Rows<FBooks>(PLANDTID_t_battle_party_dougu_forecast, 2);
    // 0xFFFF stands for no item; a field left at 0 would name item 0.
    for (int32 A = 0; A < 8; ++A)
        Sheets->Action(A).km_use_item1 = Sheets->Action(A).km_use_item2 = 0xFFFF;
    Sheets->Action(2).km_use_item1 = 3;
    // Action 2 uses up two of item 3, and the forecast below holds exactly two.
    Sheets->Action(2).km_use_item1_num = 2;
    Sheets->Row<FBooks>(PLANDTID_t_battle_party_dougu_forecast, 1).km_forecast[3] = 2;
    EXPECT_EQ(LogicAction_CanUseKeyAction(1, PC, RuleKey(), 1, -1, 0, 1, 0), 1);
    EXPECT_EQ(LogicAction_PartyDouguForecast_GetReservedDirect(3), 2);
    // The plain action choice refuses it once the books are spent.
    Sheets->Row<FBooks>(PLANDTID_t_battle_party_dougu_forecast, 1).km_forecast[3] = 1;
    Sheets->Row<FBooks>(PLANDTID_t_battle_party_dougu_forecast, 1).km_reserved[3] = 1;
    Majidesu(101);
    // Action 5 does not fit the rule and action 2 needs two of an item of which at most one is
    // left, so nothing can be chosen.
    Usable({2, 5});
    EXPECT_EQ(Select(PC, RuleKey()), -1);
}

TEST_F(LogicAction, NewlyLearnedSkillWithTheLowestOrderIsSetWhenARuleFindsATarget)
{
    using FNewSkill = FQuorPlanDatat_unit_battle_new_skillSt;
    using FRule = FQuorPlanDatalogic_target_unitSt;
    // Type 0 is an ally type and the monster's union gets type 1, so the monster counts as an
    // enemy of the party unit.
    Sheets->Row<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, 0).km_is_ally = 1;
    Sheets->Union(9).km_union_type = 1;
    for (int32 N : {1, 9})
        for (s_short& U : Sheets->Union(N).km_target_unit_array)
            U = -1;
    Sheets->Union(1).km_sub_target_union_id = -1;
    Sheets->EnterUnit(PC, 0);
    Sheets->EnterUnit(MONSTER, -1, 1);
    Sheets->Rows<FNewSkill>(PLANDTID_t_unit_battle_new_skill, 2);
    // Writes the skills learned by character 0. Actions and orders belong together by index, and
    // the rest of the 800 slots are -1.
    auto Learn = [&](FInts Actions, FInts Orders)
    {
        FNewSkill& R = Sheets->Row<FNewSkill>(PLANDTID_t_unit_battle_new_skill, 1);
        R.km_owner = 0;
        for (size_t I = 0; I < 800; ++I)
        {
            R.km_action[I] = s_short(I < Actions.size() ? Actions[I] : -1);
            R.km_do_number[I] = s_short(I < Orders.size() ? Orders[I] : -1);
        }
    };
    // The first row belongs to another character, so the right one has to be found by its owner
    // and not by position.
    Sheets->Row<FNewSkill>(PLANDTID_t_unit_battle_new_skill, 0).km_owner = 3;
    Sheets->Rows<FRule>(PLANDTID_logic_target_unit, 4);
    // Only the first rule of a list carries the number of rules. Conditions 2 and 3 get the
    // subject -1, which leaves only the first to be met.
    auto Rule = [&](int32 Id, int32 Key, int32 Kind, int32 Count)
    {
        FRule& R = Sheets->Row<FRule>(PLANDTID_logic_target_unit, Id);
        R.km_list_count = u_char(Count);
        R.km_action_key = uint32(Key);
        R.km_cond1_type = s_short(Kind);
        R.km_cond1_subject = 0;
        R.km_cond2_subject = R.km_cond3_subject = -1;
    };
    // The list starts at rule 1 and holds two rules. Action 5 is not learned in the cases that
    // start there, so the search goes on to rule 2.
    Rule(1, Common_MakeGlobalKey(72, 5), 4, 2); // action 5 only: not learned
    Rule(2, RuleKey(), 4, 0);                   // attribute 2 on an enemy
    Builtins->Fixed(EBuiltin::_Prog_GetRandom, 0);
    struct FCase
    {
        const char* Name;
        FInts Actions, Orders;
        int32 First;
        int32 Expected, Command;
    };
    // The call returns the rule that fitted, while the action goes into the unit's command field.
    // In the first case action 2 has the lowest order, 1, so the result is rule 2 and command 2.
    // In the second its order is -1, which leaves action 4.
    const FCase Cases[] = {
        {"the lowest order wins", {4, 2, 3}, {5, 1, 3}, 1, 2, 2},
        {"a negative order is left out", {4, 2}, {5, -1}, 1, 2, 4},
        {"nothing of the rule's kind", {5}, {1}, 2, -1, -1},
        {"no rule", {4}, {1}, -1, -1, -1},
    };
    for (const FCase& C : Cases)
    {
        Learn(C.Actions, C.Orders);
        // Reset for each case, so that a command left by the last one is not taken for a new one.
        Sheets->Unit(PC).km_command_temp = -1;
        EXPECT_EQ(LogicAction_isEnableNewAction(1, PC, 9, C.First, 9), C.Expected) << C.Name;
        EXPECT_EQ(Sheets->Unit(PC).km_command_temp, C.Command) << C.Name;
        if (C.Expected >= 0)
        {
            // Despite its name, the field holds the unit that was found, 45, and not its union, 9.
            EXPECT_EQ(Sheets->Unit(PC).km_target_union_temp, MONSTER) << C.Name;
        }
    }
    // A unit whose character learned nothing.
    Sheets->Unit(PC).km_id_pc = 7;
    EXPECT_EQ(LogicAction_isEnableNewAction(1, PC, 9, 1, 9), -1);
}
} // namespace

// Whether a unit can pay every action it could use with its union's AP now:
// the usable list of an ally union's unit, the packages of another.
TEST_F(LogicAction, UsableSkillApIsShortWhenAnyActionCostsMoreThanApNow)
{
    // Puts the unit into the battle; the check on the whole union needs an able unit to look at.
    Sheets->EnterUnit(PC, 0);
    Sheets->Row<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, 0).km_is_ally = 1;
    Sheets->Union(1).km_union_type = 0;
    Sheets->Action(3).km_cost_ap = 30;
    Sheets->Action(4).km_cost_ap = 50;
    struct FCase
    {
        const char* Name;
        int32 ApNow;
        int32 Expected;
    };
    // Each action is held against the AP by itself, so 50 is enough although the costs add up to
    // 80. One point less fails the action that costs 50.
    const FCase Cases[] = {
        {"every cost is paid", 50, 1},
        {"one action costs more", 49, 0},
        {"even a free action costs 1", 0, 0},
    };
    for (const FCase& C : Cases)
    {
        Sheets->Union(1).km_ap_now = C.ApNow;
        EXPECT_EQ(LogicAction_CheckUsableSkillAP_Unit(PC), C.Expected) << C.Name;
        EXPECT_EQ(LogicAction_CheckUsableSkillAP(1), C.Expected) << C.Name << " (union)";
    }
    // A union whose units cannot think has no able unit to test.
    Sheets->Union(1).km_ap_now = 50;
    // A union with nobody to test answers 0, the same as one that is short of AP.
    EXPECT_EQ(LogicAction_CheckUsableSkillAP(2), 0) << "no able unit";

    // Outside an ally union the packages count, not the usable list: none here.
    Sheets->Row<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, 0).km_is_ally = 0;
    // With 0 AP the usable list would fail, as it did above, so the 1 below shows that the list is
    // no longer read.
    Sheets->Union(1).km_ap_now = 0;
    EXPECT_EQ(LogicAction_CheckUsableSkillAP_Unit(PC), 1) << "no package, nothing to pay";
}
