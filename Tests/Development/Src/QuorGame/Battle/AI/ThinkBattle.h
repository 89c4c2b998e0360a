// A small battle the AI think driver runs on for real: the sheets it reads,
// unions with every command and target field cleared, and helpers that write
// the rows of its rule sheets (union rules, unit rules, commands and command
// offers).
#pragma once

#include "Development/Src/QuorGame/Battle/AI/LogicCommand.h"
#include "Development/Src/QuorGame/Battle/AI/LogicTargetUnion.h"
#include "Development/Src/QuorGame/Battle/AI/LogicThink.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStatus.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

// Candidate kinds and subjects of the rule conditions the tests use.
namespace ThinkRules
{
// Union kinds: the caster's enemy unions, the union given to the check.
inline constexpr int32 ENEMY_UNIONS = 15;
inline constexpr int32 GIVEN_UNION = 17;
// Unit kind: the caster's enemy units among the candidates.
inline constexpr int32 ENEMY_UNITS = 4;
inline constexpr int32 CASTER_UNIT = 1;
// Subjects: keep all, the nearest, the lowest and the highest HP.
inline constexpr int32 ANY = 0;
inline constexpr int32 NEAREST = 10;
inline constexpr int32 LOWEST_HP = 82;
inline constexpr int32 HIGHEST_HP = 18;
// The unit status of a unit that cannot think.
inline constexpr int32 UNIT_STATUS_NO_THINK = 10;

// Actions: 1 a claw, 2 a strike, 12 the assault of the menu command, 4 a
// claw shown as unknown, 6 waiting.
constexpr int32 CLAW = 1, STRIKE = 2, ASSAULT = 12, HIDDEN_CLAW = 4, WAIT = 6;
// Commands: 1 an attack, 20 the menu's assault.
constexpr int32 ATTACK = 1, MENU_ASSAULT = 20;
} // namespace ThinkRules

class FThinkBattleTest : public FBattleTest
{
protected:
    using FMainRow = FQuorPlanDatat_battle_mainworkSt;
    using FCommandRow = FQuorPlanDatabattle_commandSt;
    using FAttrRow = FQuorPlanDatabattle_command_attrSt;
    using FUnionRuleRow = FQuorPlanDatalogic_target_unionSt;
    using FUnitRuleRow = FQuorPlanDatalogic_target_unitSt;

    // Party unions hold union type 0 (an ally type), the others type 3; no
    // union or unit has a command, target or rule. Rule sheets get RuleRows
    // empty rows each.
    void SetUp() override { SetUpSheets(4); }
    void SetUpSheets(int32 RuleRows)
    {
        FBattleTest::SetUp();
        StandIns.reset();
        // Every debug switch off.
        Builtins->Fixed(EBuiltin::_Prog_GetGlobalFlag, 0);
        Sheets->Rows<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 1);
        Sheets->Rows<FQuorPlanDatat_battle_party_dougu_forecastSt>(PLANDTID_t_battle_party_dougu_forecast, 2);
        Sheets->Rows<FQuorPlanDatalogic_action_attrSt>(PLANDTID_logic_action_attr, 24);
        Sheets->Rows<FCommandRow>(PLANDTID_battle_command, 90);
        Sheets->Rows<FAttrRow>(PLANDTID_battle_command_attr, RuleRows);
        Sheets->Rows<FUnionRuleRow>(PLANDTID_logic_target_union, RuleRows);
        Sheets->Rows<FUnitRuleRow>(PLANDTID_logic_target_unit, RuleRows);
        Sheets->Rows<FQuorPlanDataunit_battle_pcSt>(PLANDTID_unit_battle_pc, 4);
        Sheets->Rows<FCommandRecord>(PLANDTID_t_battle_menu_command_temp, 1);
        Sheets->Rows<FCommandListRow>(PLANDTID_t_battle_menu_command_list, PARTY_UNION_COUNT);
        Sheets->Cast(PLANDTID_t_battle_menu_command_list, COMMAND_RECORD_COUNT,
                     int32(offsetof(FCommandListRow, km_record_0)),
                     int32(offsetof(FCommandListRow, km_record_1) - offsetof(FCommandListRow, km_record_0)));
        Sheets->Row<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, 0).km_is_ally = 1;
        for (int32 U = 0; U < BATTLE_UNION_COUNT; ++U)
        {
            FUnionBattleRow& R = Sheets->Union(U);
            std::fill(std::begin(R.km_lockup), std::end(R.km_lockup), s_char(-1));
            std::fill(std::begin(R.km_lockup_situation), std::end(R.km_lockup_situation), s_short(-1));
            std::fill(std::begin(R.km_target_unit_array), std::end(R.km_target_unit_array), s_short(-1));
            R.km_command = R.km_target_union_id = R.km_sub_target_union_id = R.km_last_target_union_id = -1;
            R.km_last_command = R.km_logic_target_union_id = R.km_logic_target_unit = -1;
            R.km_temp_command = R.km_temp_target_union_id = R.km_temp_sub_target_union_id = -1;
            R.km_union_type = s_short(U < PARTY_UNION_COUNT ? 0 : 3);
        }
        for (int32 U = 0; U < BATTLE_UNIT_COUNT; ++U)
            ClearUnit(U);
        Sheets->Row<FStatusUnitRow>(PLANDTID_battle_status_unit, ThinkRules::UNIT_STATUS_NO_THINK)
            .km_st_seigyo = 1u << (15 - STATUS_SEIGYO_NO_THINK);
        // Sixteen actions; they use no item and give or take no status.
        Sheets->Rows<FQuorPlanDatabattle_action_dataSt>(PLANDTID_battle_action_data, 16, 164);
        for (int32 A = 0; A < 16; ++A)
        {
            FQuorPlanDatabattle_action_dataSt& R = Sheets->Action(A);
            R.km_use_item1 = R.km_use_item2 = -1;
            R.km_set_status_id = R.km_reset_status_id = -1;
        }
        for (int32 Row = 0; Row < RuleRows; ++Row)
        {
            UnionRule(Row, {}, -1, -1);
            UnitRule(Row, -1, {});
            Attr(Row, -1, {});
        }
        LogicCommand_ClearMenuCommandList();
    }
    void ClearUnit(int32 U)
    {
        FUnitBattleRow& R = Sheets->Unit(U);
        R.km_command = R.km_target_unit = R.km_target_union = R.km_logic_target_unit_id = -1;
        R.km_last_command = R.km_last_target_unit = R.km_command_sub1 = R.km_command_sub2 = -1;
        R.km_command_temp = R.km_target_union_temp = -1;
        R.km_pre_command = R.km_pre_target_unit_id = R.km_pre_target_union_id = -1;
        R.km_pre_logic_target_unit_id = -1;
        R.km_post_command = R.km_post_target_unit_id = R.km_post_target_union_id = -1;
        R.km_post_logic_target_unit_id = -1;
        R.km_logic_array[6] = -1;
    }

    // Party character Character (its unit_battle_pc row is the same index)
    // or monster row Monster in unit U, with HP.
    void EnterPlayer(int32 U, int32 Character, int32 Hp)
    {
        Sheets->EnterUnit(U, Character);
        Sheets->Param(Character).km_btl_pc_id = s_short(Character);
        Sheets->Unit(U).km_hp_now = Hp;
    }
    void EnterMonster(int32 U, int32 Monster, int32 Hp)
    {
        Sheets->EnterUnit(U, -1, Monster);
        Sheets->Unit(U).km_hp_now = Hp;
    }

    // One condition of a rule row: kind, subject, first value.
    struct FCond
    {
        int32 Kind = 0;
        int32 Subject = -1;
        int32 Value1 = 0;
    };
    FUnionRuleRow& UnionRule(int32 Id, FCond C, int32 Command, int32 Ltu, int32 Rate = 100, uint32 Flags = 0)
    {
        FUnionRuleRow& R = Sheets->Row<FUnionRuleRow>(PLANDTID_logic_target_union, Id);
        R = FUnionRuleRow{};
        R.km_list_count = 1;
        R.km_rate = u_char(Rate);
        R.km_flags = Flags;
        R.km_command_id = s_short(Command);
        R.km_ltu_id = s_short(Ltu);
        R.km_exec_kind = -1;
        R.km_cond1_type = s_short(C.Kind);
        R.km_cond1_subject = s_short(C.Subject);
        R.km_cond1_value1 = C.Value1;
        R.km_cond2_subject = R.km_cond3_subject = -1;
        return R;
    }
    // A unit rule that uses action Action (a row of battle_action_data).
    FUnitRuleRow& UnitRule(int32 Id, int32 Action, FCond C, int32 Rate = 100, uint32 Flags = 0)
    {
        FUnitRuleRow& R = Sheets->Row<FUnitRuleRow>(PLANDTID_logic_target_unit, Id);
        R = FUnitRuleRow{};
        R.km_list_count = 1;
        R.km_action_key = uint32(Action < 0 ? -1 : Common_MakeGlobalKey(PLANDTID_battle_action_data, Action));
        R.km_rate = u_char(Rate);
        R.km_flags = Flags;
        R.km_cond1_type = s_short(C.Kind);
        R.km_cond1_subject = s_short(C.Subject);
        R.km_cond1_value1 = C.Value1;
        R.km_cond2_subject = R.km_cond3_subject = -1;
        R.km_exec_kind = -1;
        return R;
    }
    // A command offer: one row groups of its own unless GroupNum says else.
    FAttrRow& Attr(int32 Row, int32 Command, FCond C, uint32 Ctrl = 0, int32 GroupNum = 1)
    {
        FAttrRow& R = Sheets->Row<FAttrRow>(PLANDTID_battle_command_attr, Row);
        R = FAttrRow{};
        R.km_group_num = u_char(GroupNum);
        R.km_command = s_short(Command);
        R.km_logic_ctrl = Ctrl;
        R.km_select_ratio = 100;
        R.km_cond1_kind = s_short(C.Kind);
        R.km_cond1_subject = s_short(C.Subject);
        R.km_cond1_value1 = C.Value1;
        R.km_cond2_subject = R.km_cond3_subject = -1;
        return R;
    }
    FCommandRow& Command(int32 C) { return Sheets->Row<FCommandRow>(PLANDTID_battle_command, C); }
    FMainRow& Main() { return Sheets->Row<FMainRow>(PLANDTID_t_battle_mainwork, 0); }
    FQuorPlanDataunit_battle_pcSt& Pc(int32 Row)
    {
        return Sheets->Row<FQuorPlanDataunit_battle_pcSt>(PLANDTID_unit_battle_pc, Row);
    }
    FQuorPlanDataunit_battle_monsterSt& Monster(int32 Row)
    {
        return Sheets->Row<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, Row);
    }
    void Draws(std::initializer_list<int32> Values) { Builtins->Queue(EBuiltin::_Prog_GetRandom, Values); }
    // Unions stand on a line: the distance of two unions is the difference of
    // their places.
    void Places(std::initializer_list<std::pair<int32, int32>> UnionPlaces)
    {
        for (auto [Union, Place] : UnionPlaces)
            Place_[size_t(Union)] = Place;
        Builtins->Answer(EBuiltin::_Prog_GetUnionDistance,
                         [this](const BuiltinArgs& A)
                         {
                             const int32 D = Place_[size_t(A.Int(1) & 15)] - Place_[size_t(A.Int(2) & 15)];
                             return D < 0 ? -D : D;
                         });
    }

private:
    int32 Place_[BATTLE_UNION_COUNT] = {};
};

// Party union 0 (units 0, 1) and 1 (unit 5) against monster unions 8 (units
// 40, 41), 9 (45) and 10 (50), with the rules of a whole turn.
class FSmallThinkBattleTest : public FThinkBattleTest
{
protected:
    void SetUp() override
    {
        using namespace ThinkRules;
        SetUpSheets(24);
        // Party union 0 (units 0, 1) and 1 (unit 5); monster unions 8 (40,
        // 41), 9 (45) and 10 (50).
        EnterPlayer(0, 0, 500);
        EnterPlayer(1, 1, 300);
        EnterPlayer(5, 2, 200);
        EnterMonster(40, 0, 400);
        EnterMonster(41, 0, 200);
        EnterMonster(45, 0, 150);
        EnterMonster(50, 1, 400);
        const std::pair<int32, int32> UnionHp[] = {{0, 800}, {1, 200}, {8, 600}, {9, 150}, {10, 400}};
        for (auto [Union, Hp] : UnionHp)
            Sheets->Union(Union).km_hp_now = Hp;
        // Every union is within reach (6000) of every enemy union.
        Places({{0, 0}, {1, 1000}, {8, 3000}, {9, 5000}, {10, 5500}});
        Sheets->Action(HIDDEN_CLAW).km_seigyo = 1u << 31;
        for (int32 A : {CLAW, STRIKE, ASSAULT, HIDDEN_CLAW, WAIT})
            Sheets->Action(A).km_btl_act_type_id = s_short(A);

        Command(ATTACK).km_can_lockup = 1;
        Command(ATTACK).km_gambit_id = -1;
        Command(ATTACK).km_rethink_ltuo = -1;
        Command(MENU_ASSAULT).km_is_pc_command = 1;
        Command(MENU_ASSAULT).km_gambit_id = 8;
        Command(MENU_ASSAULT).km_rethink_ltuo = -1;
        Command(MENU_ASSAULT).km_look_self_ltu = 2; // no new-action test
        // The menu offers the assault against every target union.
        Attr(0, MENU_ASSAULT, {GIVEN_UNION, ANY});
        // Union rules: monsters go for the weakest party union (row 2) or
        // the strongest (row 5); party unions for the nearest enemy (row 3).
        UnionRule(2, {ENEMY_UNIONS, LOWEST_HP}, ATTACK, 4);
        UnionRule(3, {ENEMY_UNIONS, NEAREST}, ATTACK, 6);
        UnionRule(5, {ENEMY_UNIONS, HIGHEST_HP}, ATTACK, 7);
        // Unit rules: every action at the weakest enemy unit.
        UnitRule(4, CLAW, {ENEMY_UNITS, LOWEST_HP});
        UnitRule(6, STRIKE, {ENEMY_UNITS, LOWEST_HP});
        UnitRule(7, HIDDEN_CLAW, {ENEMY_UNITS, LOWEST_HP});
        UnitRule(8, ASSAULT, {ENEMY_UNITS, LOWEST_HP});
        // The unit rules of a union that found no target: wait on itself.
        UnitRule(1, WAIT, {CASTER_UNIT, ANY});
        UnitRule(23, WAIT, {CASTER_UNIT, ANY});
        // No special sequences.
        for (int32 Row : {0, 1, 2})
        {
            Pc(Row).km_logic_target_union = 3;
            Pc(Row).km_pre_sp_logic_target_union = Pc(Row).km_post_sp_logic_target_union = -1;
        }
        for (int32 Row : {0, 1})
            Monster(Row).km_pre_sp_logic_target_union = Monster(Row).km_post_sp_logic_target_union = -1;
        Monster(0).km_logic_target_union = 2;
        Monster(1).km_logic_target_union = 5;
        for (int32 Row : {0, 1})
            Monster(Row).km_logic_target_unit = -1;
        // Every chance passes and every pick takes the first candidate.
        Builtins->Fixed(EBuiltin::_Prog_GetRandom, 0);
    }

    // The turn start and the menu: union 0 takes the assault on union 9.
    void StartTurnAndDecide()
    {
        using namespace ThinkRules;
        LogicCommon_BattleStartInitialize();
        LogicTargetUnion_SetDefaultTarget();
        LogicCommand_MakeCommandList();
        FCommandListRow* List = LogicCommand_ListRow(0);
        ASSERT_NE(List, nullptr);
        List->km_decide_command = MENU_ASSAULT;
        List->km_decide_target = 9;
        LogicCommon_SetupAll_AfterCommand();
    }

    struct FUnionPlan
    {
        int32 Union, Command, Target, Sub, Ltuo, Ltu;
    };
    struct FUnitPlan
    {
        int32 Unit, Action, TargetUnit, TargetUnion, Ltu;
    };
    void ExpectPlans(const std::vector<FUnionPlan>& Unions, const std::vector<FUnitPlan>& Units)
    {
        for (const FUnionPlan& P : Unions)
        {
            const FUnionBattleRow& R = Sheets->Union(P.Union);
            EXPECT_EQ(R.km_command, P.Command) << "union " << P.Union;
            EXPECT_EQ(R.km_target_union_id, P.Target) << "union " << P.Union;
            EXPECT_EQ(R.km_sub_target_union_id, P.Sub) << "union " << P.Union;
            EXPECT_EQ(R.km_logic_target_union_id, P.Ltuo) << "union " << P.Union;
            EXPECT_EQ(R.km_logic_target_unit, P.Ltu) << "union " << P.Union;
        }
        for (const FUnitPlan& P : Units)
        {
            const FUnitBattleRow& R = Sheets->Unit(P.Unit);
            EXPECT_EQ(R.km_command, P.Action) << "unit " << P.Unit;
            EXPECT_EQ(R.km_target_unit, P.TargetUnit) << "unit " << P.Unit;
            EXPECT_EQ(R.km_target_union, P.TargetUnion) << "unit " << P.Unit;
            EXPECT_EQ(R.km_logic_target_unit_id, P.Ltu) << "unit " << P.Unit;
        }
    }
};
