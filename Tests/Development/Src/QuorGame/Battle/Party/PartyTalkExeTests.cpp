// Party talk execution: the answered talk hands over equipment or opens a
// skill category or an aim type.
#include "Tests/Development/Src/QuorGame/Battle/Party/PartyTalkFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace
{
// Packs a store row into one key: table id in the upper 16 bits, row in the lower 16, so row 2
// gives (id << 16) | 2. Row must stay within 0 to 65535, or it would spill into the table id.
constexpr int32 AccessoryStore(int32 Row)
{
    return (PLANDTID_t_party_equipment_accessory << 16) | Row;
}

class PartyTalkExe : public FPartyTalkTest
{
protected:
    // A talk of member P in list row 0.
    void Talk(int32 P, int32 TalkType, int32 AdviseType, int32 EqWork = -1)
    {
        // Writes list row 0 directly, so need counts and lotteries play no part here. 50 + P is
        // the character id that the fixture gives member P, and EqWork -1 means that the talk
        // carries no equipment.
        PartyTalk_MakeList_WriteTalkMesWork_Raw(0, P, 50 + P, TalkType, AdviseType, EqWork, 1, -1, 0, 1, 1, 2,
                                                2, 3, 3);
    }
    int32 OpenCategoryTraces()
    {
        // The traces are matched by their unformatted text, so this counts openings without
        // telling which unit or category was opened. The count is never reset, so a test compares
        // running totals.
        const FStrings T = Builtins->Traces();
        return int32(
            std::count(T.begin(), T.end(), std::string("open category :: unit = %d, category = %d\n")));
    }
};

TEST_F(PartyTalkExe, MaterialTrainingAndFreeRowsChangeNothing)
{
    // Answer 1 is set to be carried out, so only the talk type can keep the accessory in the
    // store.
    Mes(PcOf(1)).km_exe_id_equip_1 = 1;
    for (int32 Type : {1, 3})
    {
        Talk(1, Type, 0, AccessoryStore(0));
        StoreAccessory(0).km_globalkey = Key(RING);
        EXPECT_EQ(Script_PartyTalk_Exe(0, 1), -1);
        EXPECT_EQ(StoreAccessory(0).km_globalkey, Key(RING)) << Type;
    }
    PartyTalk_MakeList_InitList();
    EXPECT_EQ(Script_PartyTalk_Exe(0, 1), -1);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(PartyTalkExe, ASpecialAccessoryReplacesTheLowerWornOneWhichGoesBackToTheStore)
{
    // Character 3 owns piece 34; it wears ring (rank r1) and piece 6 (r2).
    GrowEquipmentData(36);
    Pieces->Piece(34, 3);
    Pieces->Piece(6, 3);
    Mes(PcOf(3)).km_exe_id_equip_1 = 1;
    struct FCase
    {
        const char* Name;
        int32 Rank1, Rank2;
        bool bFirst; // slot 1 takes it
    };
    const FCase Cases[] = {
        {"accessory 1 ranks lower", 1, 2, true},
        {"accessory 2 ranks lower", 3, 2, false},
        {"equal ranks: accessory 2", 2, 2, false},
    };
    for (const FCase& C : Cases)
    {
        // Ranks, worn pieces and store are all set again for each case, because the exchange of
        // the case before has changed them.
        Data(RING).km_eq_rank = u_char(C.Rank1);
        Data(6).km_eq_rank = u_char(C.Rank2);
        Param(3).km_eq_accessory1 = Key(RING);
        Param(3).km_eq_accessory2 = Key(6);
        for (int32 R = 0; R < StoreRows; ++R)
            StoreAccessory(R).km_globalkey = -1;
        StoreAccessory(2).km_globalkey = Key(34);
        Talk(3, 2, 0, AccessoryStore(2));
        PartyTalk_Exe(0, 1);
        EXPECT_EQ(Param(3).km_eq_accessory1, C.bFirst ? Key(34) : Key(RING)) << C.Name;
        EXPECT_EQ(Param(3).km_eq_accessory2, C.bFirst ? Key(6) : Key(34)) << C.Name;
        // The replaced piece may land in any store row, so all rows are searched. A count of 0
        // would mean that it was lost, 2 that it was duplicated.
        int32 Returned = 0;
        for (int32 R = 0; R < StoreRows; ++R)
        {
            EXPECT_NE(StoreAccessory(R).km_globalkey, Key(34)) << C.Name;
            Returned += StoreAccessory(R).km_globalkey == (C.bFirst ? Key(RING) : Key(6)) ? 1 : 0;
        }
        EXPECT_EQ(Returned, 1) << C.Name << ": the replaced piece is kept";
    }
}

TEST_F(PartyTalkExe, AnAnswerThatDoesNotCarryTheTalkOutChangesNothing)
{
    GrowEquipmentData(36);
    Pieces->Piece(34, 3);
    Param(3).km_eq_accessory1 = Param(3).km_eq_accessory2 = -1;
    StoreAccessory(2).km_globalkey = Key(34);
    // One talk is answered three times, with exe id 0 for answer 1 and 1 for answer 2. Answer 2
    // has to come last, since it takes the piece out of the store.
    Mes(PcOf(3)).km_exe_id_equip_1 = 0;
    Mes(PcOf(3)).km_exe_id_equip_2 = 1;
    Talk(3, 2, 0, AccessoryStore(2));
    PartyTalk_Exe(0, 1);
    EXPECT_EQ(StoreAccessory(2).km_globalkey, Key(34));
    EXPECT_EQ(Param(3).km_eq_accessory2, -1);
    PartyTalk_Exe(0, 3);
    // The exact list also shows that answer 1 reported nothing: declining is valid, while an
    // equipment talk has no answer 3.
    EXPECT_EQ(Reports(), (FStrings{"Invalid res_id (%d)"}));
    PartyTalk_Exe(0, 2);
    EXPECT_EQ(Param(3).km_eq_accessory2, Key(34)) << "answer 2 carries it out";
    EXPECT_EQ(StoreAccessory(2).km_globalkey, -1);
}

TEST_F(PartyTalkExe, AnOfferedWeaponIsWornAndLeavesTheStore)
{
    // Member 1 wears a sword at level -9; the store's sword of level 3 is
    // offered for the main slot and taken with answer 1.
    Wear(1, 0, SWORD, -1);
    Record(2).km_eq_lv = -9;
    StoreWeapon(1).km_globalkey = Key(SWORD);
    StoreWeapon(1).km_level = 3;
    StoreWeapon(1).km_exp = 1200;
    Sheets->Row<FQuorPlanDataunit_battle_pcSt>(PLANDTID_unit_battle_pc, PcOf(1)).km_reserve_eor = 4;
    Need(PcOf(1), 2, 1, 100);
    Work(1).km_equip_count = 1;
    Mes(PcOf(1)).km_exe_id_equip_1 = 1;
    // The real list maker is used instead of Talk(), so the execution gets the store key that the
    // maker wrote. It must run first, because PartyTalk_Exe reads list row 0.
    PartyTalk_MakeList();
    ASSERT_EQ(Listed(), (std::vector<int32>{1}));
    PartyTalk_Exe(0, 1);
    EXPECT_EQ(Record(2).km_eq_globalkey, Key(SWORD));
    EXPECT_EQ(Record(2).km_eq_lv, 3);
    EXPECT_EQ(Record(2).km_eq_exp, 1200);
    // The worn and the offered sword share one key, so only the level tells them apart. The row
    // may be empty or hold the old sword, but not the one of level 3.
    EXPECT_FALSE(StoreWeapon(1).km_globalkey == Key(SWORD) && StoreWeapon(1).km_level == 3);
}

TEST_F(PartyTalkExe, AMagicAdviceOpensItsCategoryOnACoinTossOfExeIdTwo)
{
    Mes(PcOf(1)).km_open_category_magic = 4;
    // Answer 2 tosses for the opening, answer 3 opens without a toss, and answer 1 keeps exe id 0.
    // The two queued draws belong to the two calls with answer 2, so those calls must keep their
    // order.
    Mes(PcOf(1)).km_exe_id_magic_2 = 2;
    Mes(PcOf(1)).km_exe_id_magic_3 = 1;
    Talk(1, 4, 1);
    // Draws 49 and 50 are tosses of 50 (yes) and 51 (no).
    Builtins->Queue(EBuiltin::_Prog_GetRandom, {49, 50});
    PartyTalk_Exe(0, 2);
    EXPECT_EQ(OpenCategoryTraces(), 1);
    PartyTalk_Exe(0, 2);
    EXPECT_EQ(OpenCategoryTraces(), 1);
    PartyTalk_Exe(0, 1);
    EXPECT_EQ(OpenCategoryTraces(), 1) << "exe id 0";
    PartyTalk_Exe(0, 3);
    EXPECT_EQ(OpenCategoryTraces(), 2);
    Mes(PcOf(1)).km_open_category_magic = -1;
    PartyTalk_Exe(0, 3);
    EXPECT_EQ(OpenCategoryTraces(), 2) << "no category to open";
}

TEST_F(PartyTalkExe, AnEquipmentAdviceOpensANewAimTypeOnly)
{
    Param(1).km_aim_type = 1;
    Param(1).km_heikin_open = 1;
    // Answer 1 names type 1, which the member already has, so no open flag may change. Answer 2
    // names type 3, which is new and sets km_mgc_open but not km_phy_open.
    Mes(PcOf(1)).km_open_aim_type_eq01_1 = 1;
    Mes(PcOf(1)).km_open_aim_type_eq01_2 = 3;
    Talk(1, 4, 3);
    PartyTalk_Exe(0, 1);
    EXPECT_EQ(Param(1).km_aim_type, 1) << "already of that type";
    EXPECT_EQ(Param(1).km_mgc_open, 0);
    PartyTalk_Exe(0, 2);
    EXPECT_EQ(Param(1).km_aim_type, 3);
    EXPECT_EQ(Param(1).km_mgc_open, 1);
    EXPECT_EQ(Param(1).km_phy_open, 0);
    PartyTalk_Exe(0, 3);
    EXPECT_EQ(Param(1).km_aim_type, 3) << "answer 3 opens nothing";
    EXPECT_TRUE(Reports().empty());
}
} // namespace
