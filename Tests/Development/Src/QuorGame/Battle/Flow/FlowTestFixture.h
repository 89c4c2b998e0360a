// A small battle for the flow tests: party union 0 with units 0-2 against
// monster union 8 with units 40 and 41, every unit on plain action 3 aimed
// at the other side, a sequence list of six entries and the list built-ins
// answered as the effect actor does.
#pragma once

#include "Development/Src/QuorGame/Battle/Flow/BattleSequenceList.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleTurn.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/SequencePlayer.h"

#include <vector>

class FFlowTest : public FBattleTest
{
protected:
    static constexpr int32 ListRows = 6;
    static constexpr int32 PlainAction = 3;
    static constexpr int32 MoveCommand = 1;
    static constexpr int32 BackOrderCommand = 2;

    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Rows<FSequenceRow>(PLANDTID_t_battle_sequence_list, ListRows);
        Sheets->Rows<FActionTurnRow>(PLANDTID_t_battle_action_turn, 16);
        Sheets->Rows<FQuorPlanDatabattle_commandSt>(PLANDTID_battle_command, 4);
        Sheets->Rows<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 1);
        // The battle rank a victory works out.
        Sheets->Rows<FQuorPlanDatat_battle_rank_calcSt>(PLANDTID_t_battle_rank_calc, 1);
        Sheets->Rows<FQuorPlanDatadefine_battle_sys_brank_expSt>(PLANDTID_define_battle_sys_brank_exp, 1);
        Command(MoveCommand).km_is_move = 1;
        Command(BackOrderCommand).km_is_backmost_order = 1;
        Sheets->Action(PlainAction).km_seq_msg = -1;
        Sheets->Action(PlainAction).km_exe_cost = 10;
        for (int32 U : {0, 1, 2})
            Enter(U, U, -1, 40);
        for (int32 U : {40, 41})
            Enter(U, -1, 0, 0);
        Sheets->Union(8).km_union_type = 1;
        Sheets->Union(0).km_sub_target_union_id = 8;
        Sheets->Union(8).km_sub_target_union_id = 0;
        for (int32 N : {0, 8})
        {
            Sheets->Union(N).km_lockup_enable = 1;
            Sheets->Union(N).km_radius = 100;
            Sheets->Union(N).km_command = -1;
            Sheets->Union(N).km_pre_command = -1;
            Sheets->Union(N).km_post_command = -1;
            for (s_char& Slot : Sheets->Union(N).km_lockup)
                Slot = -1;
        }
        BattleSequence_Init();
        BattleSequence_ClearActionTurn();
        SequencePlayer_AnswerListBuiltins(*Builtins);
        // A fixed draw: the acting cost's jitter is the same for every unit.
        Builtins->Fixed(EBuiltin::_Prog_GetRandom, 0);
    }

    void Enter(int32 Unit, int32 Character, int32 Monster, int32 Target)
    {
        Sheets->EnterUnit(Unit, Character, Monster);
        FUnitBattleRow& R = Sheets->Unit(Unit);
        R.km_hp_max = 100;
        R.km_hp_now = 100;
        R.km_command = PlainAction;
        R.km_target_unit = Target;
    }

    FQuorPlanDatabattle_commandSt& Command(int32 C)
    {
        return Sheets->Row<FQuorPlanDatabattle_commandSt>(PLANDTID_battle_command, C);
    }
    FSequenceRow& Entry(int32 Seq) { return *BattleSequence_FindEntry(Seq); }
    FBattleMainWorkRow& Main() { return BattleMain_GetRow(); }
    FActionTurnRow& Turn(int32 Row)
    {
        return Sheets->Row<FActionTurnRow>(PLANDTID_t_battle_action_turn, Row);
    }

    // Casters of the entries 0 .. sequence_count - 1.
    std::vector<int32> Casters()
    {
        std::vector<int32> Out;
        for (int32 Seq = 0; Seq < Main().km_sequence_count; ++Seq)
            Out.push_back(Entry(Seq).km_caster_unit);
        return Out;
    }
    // Units of the action order, up to its first free row.
    std::vector<int32> Order()
    {
        std::vector<int32> Out;
        for (int32 Row = 0; Row < 16 && Turn(Row).km_unit != -1; ++Row)
            Out.push_back(Turn(Row).km_unit);
        return Out;
    }
    void EndTurn(int32 Union, int32 bEnd = 1) { Sheets->Union(Union).km_is_turn_end = u_char(bEnd); }
    // Every unit of the union dead.
    void KillUnion(int32 Union)
    {
        for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
            Builtins->SetUnitStatus(Union * UNION_SLOT_COUNT + Slot, 1);
    }
};
