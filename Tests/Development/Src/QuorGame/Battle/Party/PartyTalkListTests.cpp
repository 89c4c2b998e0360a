// Party talk lists: the passes of the list maker in their order, the limit,
// the lotteries and what each talk carries.
#include "Development/Src/QuorGame/Battle/Party/AimEquipment.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/GameFlags.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/PartyTalkFixture.h"

#include <gtest/gtest.h>

namespace
{
using FSkillCategoryRow = FQuorPlanDatabattle_act_skill_categorySt;
using FSubCategoryRow = FQuorPlanDatabattle_act_category_subSt;

constexpr int32 ORE = (PLANDTID_item_material << 16) | 0;
// Store keys as a talk carries them in km_eq_work: table id above bit 16, row below. They name a
// place in the store and not the item itself, so WeaponStore(1) says nothing about which weapon
// lies in row 1.
constexpr int32 AccessoryStore(int32 Row)
{
    return (PLANDTID_t_party_equipment_accessory << 16) | Row;
}
constexpr int32 WeaponStore(int32 Row)
{
    return (PLANDTID_t_party_equipment_weapon << 16) | Row;
}

class PartyTalkList : public FPartyTalkTest
{
protected:
    void SetUp() override
    {
        FPartyTalkTest::SetUp();
        Sheets->Rows<FQuorPlanDataitem_materialSt>(PLANDTID_item_material, 1);
        // Gives the material a real name word, so that the material test can tell a found name
        // from -1.
        Sheets->Row<FQuorPlanDataitem_materialSt>(PLANDTID_item_material, 0).km_name_word_row = 77;
        Flags.Install(*Builtins);
    }
    // Member P's advice of type 1 is due (rank 0), opening skill category 1
    // whose menu key names sub-category row 1 (name word 44).
    void AdviceDue(int32 P)
    {
        // A count of 1 meets the need of 1, and 100 percent makes the lottery sure. Tests that
        // want a loss call Need again afterwards with a lower percentage.
        Need(PcOf(P), 4, 1, 100);
        Work(P).km_advise_count = 1;
        // All advice is marked as given before flag 0 is reopened, which leaves type 1 as the only
        // advice to choose. The loop has to come before the reset of flag 0.
        for (u_char& F : Work(P).km_advise_end_flag)
            F = 1;
        Work(P).km_advise_end_flag[0] = 0;
        FTalkMes& M = Mes(PcOf(P));
        M.km_mes_id_magic = s_short(400 + P);
        M.km_open_category_magic = 1;
        M.km_select_mes_id_magic_3 = 403;
    }
    void TrainingDue(int32 P)
    {
        Need(PcOf(P), 3, 2, 100);
        // Training is due at 0 even though the need is 2, so this counter is not compared with the
        // need as the advice counter is. The fixture's -1 means switched off.
        Work(P).km_training_count = 0;
        Mes(PcOf(P)).km_mes_id_training = s_short(300 + P);
    }
    FGameFlags Flags;
};

TEST_F(PartyTalkList, TheLimitStopsTheListAndLaterMembersKeepTheirCounters)
{
    Sheets->Rows<FSkillCategoryRow>(PLANDTID_battle_act_skill_category, 2);
    Sheets->Row<FSkillCategoryRow>(PLANDTID_battle_act_skill_category, 1).km_open_category_key =
        (PLANDTID_battle_act_category_sub << 16) | 1;
    Sheets->Rows<FSubCategoryRow>(PLANDTID_battle_act_category_sub, 2);
    Sheets->Row<FSubCategoryRow>(PLANDTID_battle_act_category_sub, 1).km_name_word_row = 44;
    Settings().km_limit_member_num = 2;
    for (int32 P : {1, 2, 3})
        AdviceDue(P);
    // Advice is handed out in member order, so the limit of 2 cuts off member 3. Its count of 1
    // and its open flag must survive, so that its advice is still due for a later list.
    Script_PartyTalk_MakeList();
    EXPECT_EQ(Listed(), (std::vector<int32>{1, 2}));
    EXPECT_EQ(Work(3).km_advise_count, 1);
    EXPECT_EQ(Work(3).km_advise_end_flag[0], 0);
    EXPECT_EQ(Work(1).km_advise_count, 0);
    EXPECT_EQ(Work(1).km_advise_end_flag[0], 1) << "each advice is given once";

    const FTalkList& T = List(0);
    EXPECT_EQ(T.km_character_id, 51);
    EXPECT_EQ(T.km_talk_type, 4);
    EXPECT_EQ(T.km_advise_type, 1);
    EXPECT_EQ(T.km_eq_work, -1);
    EXPECT_EQ(T.km_mes_id, 401);
    // The lower half is name word 44, reached from skill category 1 through its menu key to
    // sub-category row 1.
    EXPECT_EQ(T.km_embed_text, (28 << 16) | 44);
    EXPECT_EQ(T.km_select_mes_id_3, 403);
}

TEST_F(PartyTalkList, ADueTalkThatLosesItsLotteryIsResetAnyway)
{
    // Member 1's advice and member 2's training are due at 30 %; the draw
    // 30 is a lot of 31.
    AdviceDue(1);
    TrainingDue(2);
    Need(PcOf(1), 4, 1, 30);
    Need(PcOf(2), 3, 2, 30);
    Builtins->Fixed(EBuiltin::_Prog_GetRandom, 30);
    PartyTalk_MakeList();
    EXPECT_TRUE(Listed().empty());
    // A lost lottery uses up the turn but not the advice: the count goes back to 0 while the end
    // flag stays open, so the same advice can come up again. Training has no such flag and goes to
    // -1.
    EXPECT_EQ(Work(1).km_advise_count, 0);
    EXPECT_EQ(Work(1).km_advise_end_flag[0], 0) << "not given";
    EXPECT_EQ(Work(2).km_training_count, -1) << "switched off";
}

TEST_F(PartyTalkList, TheLeadIsNeverListedAndAListedMemberIsSkippedLater)
{
    TrainingDue(LEAD);
    AdviceDue(1);
    TrainingDue(1);
    TrainingDue(2);
    // The advice pass runs before the training pass. Member 1 therefore takes row 0 with its
    // advice, and the training pass skips it without touching its counter, so its training stays
    // due. Member 2 follows in row 1 with message 300 + 2.
    PartyTalk_MakeList();
    EXPECT_EQ(Listed(), (std::vector<int32>{1, 2}));
    EXPECT_EQ(List(1).km_talk_type, 3);
    EXPECT_EQ(List(1).km_mes_id, 302);
    EXPECT_EQ(List(1).km_embed_text, -1);
    EXPECT_EQ(Work(1).km_training_count, 0) << "member 1 had its advice";
    EXPECT_EQ(Work(LEAD).km_training_count, 0);
}

TEST_F(PartyTalkList, NewWeaponsAreOfferedByLevelPlusTwentyTimesRank)
{
    // Member 1 wears both swords at level -9: every store piece of them
    // beats the worn one. Row 0: rank 1 at level 9 (29); row 1: rank 2 at
    // level 3 (43).
    Data(SWORD).km_eq_rank = 2;
    Data(SWORD2).km_eq_rank = 1;
    Wear(1, 0, SWORD, SWORD2);
    // The worn swords are set far below the store's, so that the offer depends only on the score
    // of the store pieces. With rank weighted by 20, the sword of level 3 wins although the other
    // is six levels higher.
    Record(2).km_eq_lv = Record(3).km_eq_lv = -9;
    StoreWeapon(0).km_globalkey = Key(SWORD2);
    StoreWeapon(0).km_level = 9;
    StoreWeapon(1).km_globalkey = Key(SWORD);
    StoreWeapon(1).km_level = 3;
    Sheets->Row<FQuorPlanDataunit_battle_pcSt>(PLANDTID_unit_battle_pc, PcOf(1)).km_reserve_eor = 4;
    Need(PcOf(1), 2, 1, 100);
    Work(1).km_equip_count = 1;
    Mes(PcOf(1)).km_mes_id_equip = 201;
    Mes(PcOf(1)).km_select_mes_id_equip_2 = 203;
    Data(SWORD).km_name_word_row = 12;
    PartyTalk_MakeList();
    ASSERT_EQ(Listed(), (std::vector<int32>{1}));
    const FTalkList& T = List(0);
    EXPECT_EQ(T.km_talk_type, 2);
    // The talk keeps the store row of the chosen weapon, which is what the execution later needs
    // to take it out of the store.
    EXPECT_EQ(T.km_eq_work, WeaponStore(1));
    EXPECT_EQ(T.km_aim_eq_slot_kind, 0) << "for the main slot";
    EXPECT_EQ(T.km_mes_id, 201);
    EXPECT_EQ(T.km_select_mes_id_2, 203);
    // An equipment talk offers two answers, so the third message stays -1.
    EXPECT_EQ(T.km_select_mes_id_3, -1);
    EXPECT_EQ(T.km_embed_text, ItemCommon_GetItemName(Key(SWORD)));
    EXPECT_EQ(Work(1).km_equip_count, 0);
}

TEST_F(PartyTalkList, AnOwnerIsOfferedItsSpecialAccessoryFirst)
{
    GrowEquipmentData(36);
    Pieces->Piece(34, 3);
    StoreAccessory(2).km_globalkey = Key(34);
    Need(PcOf(3), 2, 1, 100);
    Work(3).km_equip_count = 1;
    AdviceDue(3);
    // Member 3 is due for equipment and for advice. The equipment pass comes first and lists it,
    // so the advice pass leaves its counter at 1.
    PartyTalk_MakeList();
    ASSERT_EQ(Listed(), (std::vector<int32>{3}));
    EXPECT_EQ(List(0).km_talk_type, 2);
    EXPECT_EQ(List(0).km_eq_work, AccessoryStore(2));
    EXPECT_EQ(Work(3).km_advise_count, 1) << "the advice pass found it listed";
}

TEST_F(PartyTalkList, TheHighestRankedAccessoryGoesToTheHeaviestCandidate)
{
    // Ring (rank 1) and a second ring of rank 3, both of aim type 1, the
    // type of accessory slot 1 of members 1 and 2, who wear none.
    Pieces->Piece(6, 3);
    Data(RING).km_eq_rank = 1;
    Data(6).km_eq_rank = 3;
    Data(RING).km_acce_aim_flags[0] = Data(6).km_acce_aim_flags[0] = 1;
    StoreAccessory(0).km_globalkey = Key(RING);
    StoreAccessory(1).km_globalkey = Key(6);
    Settings().km_limit_member_num = 1;
    for (int32 P : {1, 2})
    {
        AimAccessoryType(*Sheets, PcOf(P), 2, 1);
        Param(P).km_aim_type = 1;
        Param(P).km_eq_accessory1 = Param(P).km_eq_accessory2 = -1;
        Need(PcOf(P), 2, 1, 100);
        Work(P).km_equip_count = 1;
        // Member 2 weighs 7 against 3, so it wins although member 1 comes first in member order. A
        // choice by order alone would fail here.
        Sheets->Row<FQuorPlanDataunit_battle_pcSt>(PLANDTID_unit_battle_pc, PcOf(P)).km_reserve_eor =
            u_char(P == 2 ? 7 : 3);
    }
    // The call walks down the ranks found in the store: -1 asks for the highest, a rank asks for
    // the next lower one, and -2 ends the walk. With ranks 3 and 1 the steps are 3, 1, -2; rank 2
    // is passed over because no accessory has it.
    EXPECT_EQ(PartyTalk_MakeListEquip_Accessory_GetSecondRank(-1), 3);
    EXPECT_EQ(PartyTalk_MakeListEquip_Accessory_GetSecondRank(3), 1);
    EXPECT_EQ(PartyTalk_MakeListEquip_Accessory_GetSecondRank(1), -2);
    PartyTalk_MakeList();
    ASSERT_EQ(Listed(), (std::vector<int32>{2}));
    EXPECT_EQ(List(0).km_eq_work, AccessoryStore(1));
    // The limit of 1 leaves room for a single talk, yet member 1 was due and took part in the
    // choice, so its count starts again from 0.
    EXPECT_EQ(Work(1).km_equip_count, 0) << "a candidate that lost the choice is reset too";
}

TEST_F(PartyTalkList, AMaterialTalkNamesTheFirstShortMaterialOfTheChosenSide)
{
    // Both aims released (progress 0); the main aim of rank 2, the sub aim
    // of rank 1.
    Data(SWORD).km_eq_rank = 2;
    Data(SWORD2).km_eq_rank = 1;
    Param(1).km_aim_main_weapon_id = SWORD;
    Param(1).km_aim_sub_weapon_id = SWORD2;
    Need(PcOf(1), 1, 1, 100);
    Mes(PcOf(1)).km_mes_id_material = 101;
    // Sets material and missing number together, since a slot counts as short only with a number
    // above 0. Slot 3 belongs to the main aim, slots 7 and 8 to the sub aim.
    auto Short = [&](int32 Slot, int32 N)
    {
        AimEquipment_SetShortMaterial_Raw(1, Slot, ORE);
        AimEquipment_SetShortNum_Raw(1, Slot, N);
    };
    // Only the sub aim short: M -1 <= S, the main side is chosen and has no
    // shortage, so no talk; the counter was reset all the same.
    Short(7, 2);
    Work(1).km_material_count = 1;
    PartyTalk_MakeList();
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(Work(1).km_material_count, 0);

    // Both short: the sub aim's lower rank wins.
    Short(3, 1);
    // The list made before has reset the counter, so it must be set again before each further
    // list.
    Work(1).km_material_count = 1;
    Short(7, 0);
    Short(8, 4);
    // The main shortage is pointed at another material, so finding the name of ORE proves that the
    // sub side was chosen. Slot 7 now lacks 0 and is passed over, which makes slot 8 the first
    // short one.
    AimEquipment_SetShortMaterial_Raw(1, 3, (PLANDTID_item_material << 16) | 5);
    PartyTalk_MakeList();
    ASSERT_EQ(Listed(), (std::vector<int32>{1}));
    EXPECT_EQ(List(0).km_talk_type, 1);
    EXPECT_EQ(List(0).km_mes_id, 101);
    EXPECT_EQ(List(0).km_embed_text, ItemCommon_GetItemName(ORE));
    EXPECT_NE(List(0).km_embed_text, -1);

    // An aim not yet released (progress 0 < 5) is not talked about.
    Data(SWORD).km_release_progress = Data(SWORD2).km_release_progress = 5;
    Work(1).km_material_count = 1;
    PartyTalk_MakeList();
    // The shortages from the step before are still in place and the counter is due again, so only
    // the release progress can have emptied the list.
    EXPECT_TRUE(Listed().empty());
}

TEST_F(PartyTalkList, MessageReadsReportBadTypesAndAnswers)
{
    // Character 6 gets a pc row without a message row, for the last case below.
    Sheets->Row<FQuorPlanDataunit_battle_pcSt>(PLANDTID_unit_battle_pc, 4).km_talk_mes = -1;
    Param(6).km_btl_pc_id = 4;
    struct FCase
    {
        const char* Name;
        int32 Result, Expected;
        const char* Report;
    };
    // The reads run while this table is being filled, and a braced list is evaluated from left to
    // right. The reports below therefore come in the order of the cases, and reordering these
    // means reordering those.
    const FCase Cases[] = {
        {"talk type 4 has no plain message", PartyTalk_MakeList_GetMesId(1, 4), -1,
         "Invalid Jx! wrong talk_type(%d)"},
        {"answer 3 of a talk", PartyTalk_MakeList_GetResId(1, 1, 3), -1, "Invalid Jx! wrong mes_number(%d)"},
        {"advice type 5", PartyTalk_MakeListAdvise_GetSelectMesId(1, 5, 1), -1,
         "Invalid Jx! wrong advise_type(%d)"},
        {"no message row: cursor 1", PartyTalk_MakeList_GetDefaultPos(6, 1), 1, nullptr},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(C.Result, C.Expected) << C.Name;
    // Three reports for four reads: a missing message row is a normal state that falls back to
    // cursor 1 in silence.
    EXPECT_EQ(Reports(), (FStrings{"Invalid Jx! wrong talk_type(%d)", "Invalid Jx! wrong mes_number(%d)",
                                   "Invalid Jx! wrong advise_type(%d)"}));
}
} // namespace
