// The party talk rows for tests, on top of the items and aim fixtures: the
// lead (character 0, pc row 3) and members 1-3 (pc rows 0-2, breeds 0-2),
// each with the t_unit_party_talk row of its number and the count and
// message rows of its pc row; every talk type disabled (need 0) with a sure
// lottery; a list of four rows holding at most three talks.
#pragma once

#include "Development/Src/QuorGame/Battle/Party/BattleReward.h"
#include "Development/Src/QuorGame/Battle/Party/PartyTalk.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/AimFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/ItemsFixture.h"

#include <vector>

using FTalkWork = FQuorPlanDatat_unit_party_talkSt;
using FTalkCount = FQuorPlanDataunit_growth_party_talkcountSt;
using FTalkMes = FQuorPlanDataunit_growth_party_talkmesSt;
using FTalkList = FQuorPlanDatat_party_talk_msgSt;

class FPartyTalkTest : public FItemsTest
{
protected:
    static constexpr int32 LEAD = 0;
    static constexpr int32 ListRows = 4;

    void SetUp() override
    {
        FItemsTest::SetUp();
        AimTables(*Sheets, BreedCount);
        Sheets->Rows<FTalkWork>(PLANDTID_t_unit_party_talk, 8);
        Sheets->Rows<FTalkCount>(PLANDTID_unit_growth_party_talkcount, BreedCount);
        Sheets->Rows<FTalkMes>(PLANDTID_unit_growth_party_talkmes, BreedCount);
        Sheets->Rows<FTalkList>(PLANDTID_t_party_talk_msg, ListRows);
        Sheets->Rows<FQuorPlanDatadefine_battle_sys_party_talkSt>(PLANDTID_define_battle_sys_party_talk, 1);
        Settings().km_limit_member_num = 3;
        Sheets->Rows<FQuorPlanDatat_aim_eq_tempSt>(PLANDTID_t_aim_eq_temp, 8);
        Sheets->Rows<FQuorPlanDatat_battle_reward_reserveSt>(PLANDTID_t_battle_reward_reserve, 8);
        Sheets->Rows<FUnionParamRow>(PLANDTID_t_union_param, 8);
        for (int32 P = 0; P < 8; ++P)
        {
            AimNone(Param(P));
            Param(P).km_party_talk_work = -1;
            Param(P).km_union_id = -1;
        }
        for (int32 P = 0; P <= 3; ++P)
        {
            Wear(P, P == LEAD ? 3 : P - 1, -1, -1);
            Param(P).km_is_party_member = 1;
            Param(P).km_party_talk_work = s_short(P);
            Param(P).km_chara_pc_id = s_short(50 + P);
            Work(P).km_training_count = -1;
        }
        for (int32 Pc = 0; Pc < BreedCount; ++Pc)
        {
            auto& Row = Sheets->Row<FQuorPlanDataunit_battle_pcSt>(PLANDTID_unit_battle_pc, Pc);
            Row.km_talk_count = Row.km_talk_mes = s_short(Pc);
            for (int32 T = 1; T <= 4; ++T)
                Need(Pc, T, 0, 100);
            FTalkMes& M = Mes(Pc);
            M.km_open_category_magic = M.km_open_category_item = -1;
        }
        PartyTalk_MakeList_InitList();
    }
    FQuorPlanDatadefine_battle_sys_party_talkSt& Settings()
    {
        return Sheets->Row<FQuorPlanDatadefine_battle_sys_party_talkSt>(PLANDTID_define_battle_sys_party_talk,
                                                                        0);
    }
    FTalkWork& Work(int32 Row) { return Sheets->Row<FTalkWork>(PLANDTID_t_unit_party_talk, Row); }
    FTalkMes& Mes(int32 Pc) { return Sheets->Row<FTalkMes>(PLANDTID_unit_growth_party_talkmes, Pc); }
    FTalkList& List(int32 Row) { return Sheets->Row<FTalkList>(PLANDTID_t_party_talk_msg, Row); }
    static int32 PcOf(int32 P) { return P == LEAD ? 3 : P - 1; }
    // Need count and lottery percent of talk type T for pc row Pc.
    void Need(int32 Pc, int32 T, int32 Count, int32 Percent)
    {
        const int32 Offset = 2 * (T - 1);
        Sheets->Poke<u_char>(PLANDTID_unit_growth_party_talkcount, Pc, Offset, u_char(Count));
        Sheets->Poke<u_char>(PLANDTID_unit_growth_party_talkcount, Pc, Offset + 1, u_char(Percent));
    }
    // The members of the list, in row order.
    std::vector<int32> Listed()
    {
        std::vector<int32> Out;
        for (int32 R = 0; R < ListRows && List(R).km_unit_id != -1; ++R)
            Out.push_back(List(R).km_unit_id);
        return Out;
    }
    // Gives equipment_data Rows rows, keeping the rows there are.
    void GrowEquipmentData(int32 Rows)
    {
        FQuorPlanSheet& S = Sheets->Set->Sheets[size_t(PLANDTID_equipment_data)];
        S.Rows.resize(size_t(S.RowSize) * size_t(Rows), 0);
        S.Labels.resize(size_t(Rows));
        S.RowCount = Rows;
    }
};
