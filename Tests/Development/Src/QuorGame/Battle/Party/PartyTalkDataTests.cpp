// Party talk counters: counting after a battle, the tests behind the counts
// and the counter access.
#include "Development/Src/QuorGame/Battle/Party/AimEquipment.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/PartyTalkFixture.h"

#include <gtest/gtest.h>

namespace
{
// Key of material row 0, with the sheet number in the upper 16 bits.
constexpr int32 ORE = (PLANDTID_item_material << 16) | 0;

// Members 1 and 2 fought as battle units 1 and 2, the lead as unit 0.
class PartyTalkCount : public FPartyTalkTest
{
protected:
    void SetUp() override
    {
        FPartyTalkTest::SetUp();
        Sheets->Rows<FQuorPlanDataitem_materialSt>(PLANDTID_item_material, 1);
        // Units are emptied first, so that the three set below are the only ones with a character.
        for (int32 U = 0; U < BATTLE_UNIT_COUNT; ++U)
            Sheets->Unit(U).km_id_pc = -1;
        for (int32 P = 0; P <= 2; ++P)
            Sheets->Unit(P).km_id_pc = s_short(P);
    }
    // Sets material and missing number together; a count of 0 ends the shortage of that slot. Slot
    // 2 belongs to the main side and slot 6 to the sub side, which matters for the reset when a
    // new aim is set.
    void Short(int32 P, int32 Slot, int32 Count)
    {
        AimEquipment_SetShortMaterial_Raw(P, Slot, ORE);
        AimEquipment_SetShortNum_Raw(P, Slot, Count);
    }
};

TEST_F(PartyTalkCount, MaterialCountsARunOfBattlesWithAShortage)
{
    Short(1, 6, 2);
    for (int32 B = 0; B < 3; ++B)
        PartyTalk_Count_All();
    EXPECT_EQ(Work(1).km_material_count, 3);
    EXPECT_EQ(Work(2).km_material_count, 0);

    // A battle without shortage restarts the run; a counter stays at 127.
    Short(1, 6, 0);
    PartyTalk_Count_All();
    EXPECT_EQ(Work(1).km_material_count, 0);
    Short(1, 1, 1);
    // Starts the run at its limit; one more battle with a shortage must leave it there.
    Work(1).km_material_count = 127;
    PartyTalk_Count_All();
    EXPECT_EQ(Work(1).km_material_count, 127);
}

TEST_F(PartyTalkCount, OnlyMembersOutsideGuestUnionsWithATalkRowAreCounted)
{
    // All three lack material, so the counts differ by membership alone.
    for (int32 P : {0, 1, 2})
        Short(P, 1, 1);
    // Member 2 is in a guest union; member 1 is the one counted.
    Param(2).km_union_id = 3;
    Sheets->Row<FUnionParamRow>(PLANDTID_t_union_param, 3).km_union_type = 1;
    PartyTalk_Count_All();
    EXPECT_EQ(Work(LEAD).km_material_count, 0) << "the lead";
    EXPECT_EQ(Work(1).km_material_count, 1);
    EXPECT_EQ(Work(2).km_material_count, 0) << "guest union";
    EXPECT_EQ(PartyTalk_CheckIsPartyMember(2), 0);
    EXPECT_EQ(PartyTalk_CheckPartyTalkTarget(2), 0);

    // Without a talk row nothing is counted (and nothing else is written).
    Param(1).km_party_talk_work = -1;
    PartyTalk_Count_All();
    EXPECT_EQ(Work(1).km_material_count, 1);
}

TEST_F(PartyTalkCount, EquipmentCountsWhileAWantedPieceIsInTheStore)
{
    // Member 1 wears a sword at level 0; the store holds the same sword at
    // level 2 (it beats the worn one), then only a lower one.
    Wear(1, 0, SWORD, -1);
    StoreWeapon(0).km_globalkey = Key(SWORD);
    StoreWeapon(0).km_level = 2;
    PartyTalk_Count_All();
    PartyTalk_Count_All();
    EXPECT_EQ(Work(1).km_equip_count, 2);
    // Now the stored sword is worse than the worn one. Unlike the material run, this count is not
    // restarted by a battle without a reason.
    StoreWeapon(0).km_level = -3;
    PartyTalk_Count_All();
    EXPECT_EQ(Work(1).km_equip_count, 2) << "kept, not reset";
    EXPECT_EQ(Work(2).km_equip_count, 0);
}

// The stored ring is compared with the worn slot that shares its aim type, and it must have a
// strictly higher rank. In the third case slot 1 has rank 5 but another type, so it is ignored and
// rank 2 beats the 1 of slot 2. Without a slot of its type the ring does not count, even against
// rank 0.
TEST_F(PartyTalkCount, AnAccessoryCountsWhenItOutranksTheWornOneOfItsAimType)
{
    Data(RING).km_eq_rank = 2;
    Data(RING).km_acce_aim_flags[0] = 1;
    const int32 Type = Weapon_GetAcceAimType(Key(RING));
    struct FCase
    {
        const char* Name;
        int32 Rank1, Type1, Rank2, Type2, Expected;
    };
    const FCase Cases[] = {
        {"outranks slot 1", 1, Type, 0, -1, 1},
        {"same rank as slot 1", 2, Type, 0, -1, 0},
        {"outranks slot 2", 5, -1, 1, Type, 1},
        {"no slot of its type", 0, Type + 1, 0, Type + 2, 0},
    };
    StoreAccessory(0).km_globalkey = Key(RING);
    for (const FCase& C : Cases)
        EXPECT_EQ(PartyTalk_CountEquip_CheckAccessory_Raw(1, C.Rank1, C.Type1, C.Rank2, C.Type2), C.Expected)
            << C.Name;
    Data(RING).km_no_buy_flag = 1;
    EXPECT_EQ(PartyTalk_CountEquip_CheckAccessory_Raw(1, 1, Type, 0, -1), 0) << "no_buy pieces are skipped";
}

TEST_F(PartyTalkCount, TheOwnersSpecialAccessoryAlwaysCounts)
{
    // Piece 34 belongs to character 3, whatever its rank or aim type.
    GrowEquipmentData(36);
    Pieces->Piece(34, 3);
    StoreAccessory(1).km_globalkey = Key(34);
    // Rank 99 and type -1 rule out the ordinary comparison, so the 1 comes from the ownership
    // alone; the same call for character 2 gives 0.
    EXPECT_EQ(PartyTalk_CountEquip_CheckAccessory_Raw(3, 99, -1, 99, -1), 1);
    EXPECT_EQ(PartyTalk_CountEquip_CheckAccessory_Raw(2, 99, -1, 99, -1), 0);
    EXPECT_EQ(PartyTalk_SpecialAccessoryOwner(8324585), 298);
}

// The count is checked against the need before it grows. With a need of 3, a count of 3 still
// becomes 4, and the next battle finds 4 above 3 and switches it off with -1. A count of 0 waits
// until something else starts it.
TEST_F(PartyTalkCount, TrainingCountsOnlyWhileArmedAndSwitchesOffPastItsNeed)
{
    struct FCase
    {
        const char* Name;
        int32 Count, Need, After;
    };
    const FCase Cases[] = {
        {"off stays off", -1, 3, -1},   {"ready waits", 0, 3, 0},           {"counting grows", 1, 3, 2},
        {"at the need grows", 3, 3, 4}, {"past the need is off", 4, 3, -1}, {"need 0 is off", 2, 0, -1},
    };
    for (const FCase& C : Cases)
    {
        Work(1).km_training_count = s_char(C.Count);
        Need(PcOf(1), 3, C.Need, 100);
        PartyTalk_CountTraining(1);
        EXPECT_EQ(Work(1).km_training_count, C.After) << C.Name;
    }
}

// Types run from 1 in the order magic, item, eq01, eq02. With ranks 5, 3, 3 and 9 the lowest is
// shared by types 2 and 3, and the lower type wins.
TEST_F(PartyTalkCount, AdviceCountsFromItsRankOnAndPicksTheLowestRankNotGiven)
{
    FTalkMes& M = Mes(PcOf(1));
    M.km_advise_rank_magic = 5;
    M.km_advise_rank_item = 3;
    M.km_advise_rank_eq01 = 3;
    M.km_advise_rank_eq02 = 9;
    EXPECT_EQ(PartyTalk_GetAdviseType(1), 2) << "the first of the equal ranks";
    // The flags count from 0 and the types from 1, so index 1 is type 2.
    Work(1).km_advise_end_flag[1] = 1;
    EXPECT_EQ(PartyTalk_GetAdviseType(1), 3);

    // Type 3 is next and also needs rank 3, so battles at rank 2 do not count yet.
    SystemWork_SetBattleRank(2);
    PartyTalk_Count_All();
    EXPECT_EQ(Work(1).km_advise_count, 0) << "rank 2 is below 3";
    SystemWork_SetBattleRank(3);
    PartyTalk_Count_All();
    EXPECT_EQ(Work(1).km_advise_count, 1);

    for (u_char& F : Work(1).km_advise_end_flag)
        F = 1;
    EXPECT_EQ(PartyTalk_GetAdviseType(1), -1);
    PartyTalk_Count_All();
    EXPECT_EQ(Work(1).km_advise_count, 1) << "nothing left to advise";
    Sheets->Row<FQuorPlanDataunit_battle_pcSt>(PLANDTID_unit_battle_pc, PcOf(2)).km_talk_mes = -1;
    EXPECT_EQ(PartyTalk_GetAdviseType(2), -1) << "no message row";
}

TEST_F(PartyTalkCount, BadTalkAndAdviceTypesAreReportedWithTheirNeutralValue)
{
    EXPECT_EQ(PartyTalk_GetNowCount(1, 5), 0);
    // A wrong type reads as already given, so that no advice is picked from it.
    EXPECT_EQ(PartyTalk_GetAdviseEndFlag(1, 0), 1);
    EXPECT_EQ(PartyTalk_GetOpenCategory(0, 3), -1);
    EXPECT_EQ(PartyTalk_MakeList_GetLotPercent_Raw(0, 9), 0);
    EXPECT_EQ(Reports(), (FStrings{"Invalid Jx! wrong talk_type(%d)", "Invalid Jx! wrong advise_type(%d)",
                                   "Invalid Jx! wrong advise_type(%d)", "Invalid Jx! wrong talk_type(%d)"}));
    // A character without a talk row reads as "given" and keeps no counter.
    EXPECT_EQ(PartyTalk_GetAdviseEndFlag(5, 1), 1);
    PartyTalk_Count_AddCount(5, 1, 3);
    EXPECT_EQ(Work(5).km_material_count, 0);
}

TEST_F(PartyTalkCount, TheDueTestsAndTheLotteryFollowTheThresholds)
{
    // Talk type 1, the material talk, is due from a count of 2 and then has a chance of 40
    // percent.
    Need(PcOf(1), 1, 2, 40);
    Work(1).km_material_count = 1;
    EXPECT_EQ(PartyTalk_MakeList_CheckCount(1, 1), 0);
    Work(1).km_material_count = 2;
    EXPECT_EQ(PartyTalk_MakeList_CheckCount(1, 1), 1);
    // Draw 39 is a lot of 40: a win at 40 %; 40 is a lot of 41.
    Builtins->Queue(EBuiltin::_Prog_GetRandom, {39, 40});
    EXPECT_EQ(PartyTalk_MakeList_Lot(1, 1), 1);
    EXPECT_EQ(PartyTalk_MakeList_Lot(1, 1), 0);
    // The debug switch makes every lottery sure.
    Sheets->Row<FDebugWorkRow>(PLANDTID_t_debug_work, 1).km_debug_disp_mode = 1;
    // Draw 99 is a lot of 100 and would lose at 40 percent, so the win comes from the switch.
    Builtins->Queue(EBuiltin::_Prog_GetRandom, {99});
    EXPECT_EQ(PartyTalk_MakeList_Lot(1, 1), 1);
    EXPECT_EQ(PartyTalk_MakeList_GetNeedCount(1, 2), -1) << "need 0 disables the type";
}

TEST_F(PartyTalkCount, ANewAimResetsTheEquipmentCountAndAFinishedSidesMaterialRun)
{
    Work(1).km_equip_count = 9;
    Work(1).km_material_count = 4;
    // The shortage is on the sub side, so the main side is finished and the material run is
    // cleared.
    Short(1, 6, 2);
    AimEquipment_SetAim_PartyTalkCountReset(1);
    EXPECT_EQ(Work(1).km_equip_count, 0);
    EXPECT_EQ(Work(1).km_material_count, 0) << "the main side has nothing short";
    // The call above cleared the run, so it is filled again to tell "kept" from "reset".
    Work(1).km_material_count = 4;
    Short(1, 2, 1);
    AimEquipment_SetAim_PartyTalkCountReset(1);
    EXPECT_EQ(Work(1).km_material_count, 4) << "both sides short";
}
} // namespace
