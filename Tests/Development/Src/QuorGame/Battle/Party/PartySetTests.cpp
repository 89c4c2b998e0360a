// Party set-up from the party sets: add, reset, guest sets, push, pop and
// removal.
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/PartySet.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/PartyTestFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using FSetRow = FQuorPlanDataentry_party_setSt;

// One union of a party set. Type 0 is a normal union and 1 a guest union; a Jin of -1 means that
// the set brings no formation.
struct FSetUnion
{
    int32 Type;
    int32 Jin;
    std::vector<int32> Pcs; // unit_battle_pc rows by slot
};

// Builds party sets in the entry sheet, where a set is a block of five rows for each union and its
// label is the index of its first row. Characters and unit_battle_pc rows share their numbers, so
// a test can name both with one value.
class PartySet : public FPartyTest
{
protected:
    static constexpr int32 Characters = 8;

    void SetUp() override
    {
        FPartyTest::SetUp();
        Sheets->Rows<FSetRow>(PLANDTID_entry_party_set, 40);
        // -1 marks a row without a character, so rows outside the sets made by a test add nobody.
        for (int32 R = 0; R < 40; ++R)
            Set(R).km_btl_pc_id = -1;
        Sheets->Rows<FPartyPcRow>(PLANDTID_unit_battle_pc, Characters);
        Sheets->Rows<FPartyCharaRow>(PLANDTID_unit_characters, Characters);
        // Character c is unit_battle_pc row c; each was preset before, so a
        // join gives no preset.
        for (int32 C = 0; C < Characters; ++C)
        {
            Sheets->Row<FPartyPcRow>(PLANDTID_unit_battle_pc, C).km_unit_param_id = s_short(C);
            Sheets->Row<FPartyPcRow>(PLANDTID_unit_battle_pc, C).km_chara_id = s_short(C);
            Sheets->Param(C).km_btl_pc_id = s_short(C);
            Sheets->Param(C).km_set_param_flag = 1;
        }
        // Whoever leaves the party gets this rank in km_out_btl_rank, which the reset test reads
        // back as 4.
        Work().km_battle_rank = 4;
    }
    FSetRow& Set(int32 R) { return Sheets->Row<FSetRow>(PLANDTID_entry_party_set, R); }
    // A set at Label of the given unions.
    void MakeSet(int32 Label, const std::vector<FSetUnion>& Unions)
    {
        Set(Label).km_set_row_count = u_char(5 * Unions.size());
        for (size_t K = 0; K < Unions.size(); ++K)
            for (int32 S = 0; S < 5; ++S)
            {
                // Label 5, third union, second slot is row 5 + 10 + 1 = 16.
                FSetRow& R = Set(Label + 5 * int32(K) + S);
                R.km_union_type = s_short(Unions[K].Type);
                R.km_jin_id = s_short(Unions[K].Jin);
                R.km_btl_pc_id = S < int32(Unions[K].Pcs.size()) ? s_short(Unions[K].Pcs[size_t(S)]) : -1;
            }
        Set(Label).km_set_row_count = u_char(5 * Unions.size());
    }
    // Reads the five slots of a union in order; -1 is an empty slot, so holes show up in the
    // comparison.
    std::vector<int32> Members(int32 U)
    {
        std::vector<int32> Out;
        for (int32 S = 0; S < 5; ++S)
            Out.push_back(*PartyData_Slot(Union(U), S));
        return Out;
    }
    std::vector<int32> Enabled()
    {
        std::vector<int32> Out;
        for (int32 U = 0; U < PARTY_UNION_COUNT; ++U)
            Out.push_back(Union(U).km_enable);
        return Out;
    }
};

// Without a formation the characters become party members and appear, but no union is switched on
// and their union id stays -1.
TEST_F(PartySet, ASetWithoutAFormationOnlyJoins)
{
    MakeSet(0, {{0, -1, {1, 2}}});
    EXPECT_EQ(PartySet_Add_Raw(0, 0, 1, 0), 0);
    EXPECT_EQ(Sheets->Param(1).km_is_party_member, 1);
    EXPECT_EQ(Sheets->Param(2).km_is_appear, 1);
    EXPECT_EQ(Union(0).km_enable, 0);
    EXPECT_EQ(Sheets->Param(1).km_union_id, -1);
}

// Normal unions fill from index 0 up and guest unions from 7 down, whatever their order in the
// set. The guest union is listed second here and lands in 7, so the third entry takes union 1.
TEST_F(PartySet, ResetFormsNormalUnionsUpwardAndGuestsDownward)
{
    MakeSet(5, {{0, 2, {1, 2}}, {1, 3, {3}}, {0, 4, {4, 5, 6}}});
    // Character 7 stands for the old party in union 5, which the reset has to empty before it
    // forms the new unions.
    Seat(5, 0, 7);
    Script_PartySet_Reset_EV0010(5);
    EXPECT_EQ(Enabled(), (std::vector<int32>{1, 1, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(Members(0), (std::vector<int32>{1, 2, -1, -1, -1}));
    EXPECT_EQ(Members(1), (std::vector<int32>{4, 5, 6, -1, -1}));
    EXPECT_EQ(Members(7), (std::vector<int32>{3, -1, -1, -1, -1}));
    EXPECT_EQ(Union(7).km_union_type, 1);
    EXPECT_EQ(Union(1).km_jin_id, 4);
    EXPECT_EQ(Sheets->Param(7).km_is_party_member, 0) << "the old party left";
    EXPECT_EQ(Sheets->Param(7).km_out_btl_rank, 4);
    EXPECT_EQ(Sheets->Param(4).km_union_id, 1);
}

TEST_F(PartySet, AGuestSetCompactsTheNormalUnionsFirst)
{
    MakeSet(0, {{0, 1, {1}}});
    MakeSet(5, {{0, 1, {2}}});
    MakeSet(10, {{1, 1, {3}}, {1, 1, {4}}});
    PartySet_Add_Raw(0, 0, 1, 0);
    // Placed in union 2 to leave a gap at 1. Adding the guest set moves this union down to 1
    // before the two guest unions take 7 and 6.
    PartySet_Add_Raw(2, 5, 1, 0);
    EXPECT_EQ(PartySet_Add_Body(10, 1), 0);
    EXPECT_EQ(Enabled(), (std::vector<int32>{1, 1, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(Members(1)[0], 2);
    EXPECT_EQ(Members(7)[0], 3);
    EXPECT_EQ(Members(6)[0], 4);
    EXPECT_EQ(Union(7).km_force_add_flag, 1);
    // Guests keep their sort ids after the normal unions.
    EXPECT_GT(Union(7).km_menu_sort_id, Union(1).km_menu_sort_id);
    EXPECT_GT(Union(6).km_menu_sort_id, Union(1).km_menu_sort_id);
}

// Six unions are in use and the set needs three more, with two free. The whole set is refused with
// 1 before anyone joins, even though its first two unions would have fitted.
TEST_F(PartySet, ASetThatDoesNotFitChangesNothing)
{
    for (int32 U = 0; U < 6; ++U)
        Union(U).km_enable = 1;
    MakeSet(0, {{0, 1, {1}}, {0, 1, {2}}, {0, 1, {3}}});
    EXPECT_EQ(Script_PartySet_Add(0), 1);
    EXPECT_EQ(Enabled(), (std::vector<int32>{1, 1, 1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(Sheets->Param(1).km_is_party_member, 0);
}

// The console's DbgParty_Set_AllSet adds the set at label 100.
TEST_F(PartySet, TheDebugAllSetAddsSet100)
{
    // The fixture's 40 rows end before label 100; one union there needs rows 100 to 104, hence
    // 105.
    Sheets->Rows<FSetRow>(PLANDTID_entry_party_set, 105);
    for (int32 R = 0; R < 105; ++R)
        Set(R).km_btl_pc_id = -1;
    MakeSet(100, {{0, 1, {3, 4}}});
    // Starting from -1 shows that the 0 below was written by the called function.
    int32 Result = -1;
    ASSERT_TRUE(BattleFunction_Call("DbgParty_Set_AllSet", nullptr, 0, Result));
    EXPECT_EQ(Result, 0);
    EXPECT_EQ(Members(0), (std::vector<int32>{3, 4, -1, -1, -1}));
    EXPECT_EQ(Sheets->Param(4).km_is_party_member, 1);
}

// Slot 0 holds the leader. Taking out a plain member leaves a hole in the slots and answers 0;
// taking out the leader switches the whole union off and answers 1.
TEST_F(PartySet, RemovingALeaderDissolvesTheUnion)
{
    MakeSet(0, {{0, 1, {1, 2, 3}}});
    PartySet_Add_Raw(0, 0, 1, 0);
    EXPECT_EQ(Script_PartySet_Remove_Unit(2), 0) << "a plain member";
    EXPECT_EQ(Members(0), (std::vector<int32>{1, -1, 3, -1, -1}));
    EXPECT_EQ(Sheets->Param(2).km_is_party_member, 0);
    EXPECT_EQ(Union(0).km_enable, 1);
    EXPECT_EQ(Script_PartySet_Remove_Unit(1), 1) << "the leader";
    EXPECT_EQ(Union(0).km_enable, 0);
    EXPECT_EQ(Sheets->Param(1).km_is_party_member, 0);
    EXPECT_EQ(Sheets->Param(3).km_is_party_member, 1) << "the other member stays in the party";
    EXPECT_EQ(Sheets->Param(3).km_union_id, -1);
    EXPECT_EQ(Script_PartySet_Remove_Unit(99), 0) << "nobody";
}

TEST_F(PartySet, RemovingTheGuestUnions)
{
    MakeSet(0, {{0, 1, {1}}, {1, 1, {2, 3}}});
    Script_PartySet_Reset_EV0010(0);
    // Without this check the zeros below would also pass if the guest union had never been formed.
    ASSERT_EQ(Union(7).km_enable, 1);
    Script_PartySet_Remove_GuestUnion();
    EXPECT_EQ(Union(7).km_enable, 0);
    EXPECT_EQ(Members(7), (std::vector<int32>{-1, -1, -1, -1, -1}));
    EXPECT_EQ(Sheets->Param(3).km_is_party_member, 0);
    EXPECT_EQ(Union(0).km_enable, 1);
}

// A push puts the current party aside and forms the given set in its place; a pop throws that set
// out and brings back members, unions and formations.
TEST_F(PartySet, PushAndPopRestoreTheParty)
{
    MakeSet(0, {{0, 2, {1, 2}}, {0, 3, {3}}});
    MakeSet(10, {{0, 5, {6}}});
    Script_PartySet_Reset_EV0010(0);
    // No union refers to this character, so a restore that went by the union slots alone would
    // lose it.
    Sheets->Param(4).km_is_party_member = 1; // in the party without a union
    Script_PartySet_Push(10);
    EXPECT_EQ(Members(0), (std::vector<int32>{6, -1, -1, -1, -1}));
    EXPECT_EQ(Union(1).km_enable, 0);
    // A pushed character does not count as a party member until the pop, although it will come
    // back.
    EXPECT_EQ(Script_PartySet_IsContainPartyMember(2), 0) << "pushed";
    EXPECT_EQ(Script_PartySet_IsContainPartyMember(6), 1);
    EXPECT_EQ(Sheets->Param(2).km_push_flag, 1);
    EXPECT_EQ(Sheets->Param(2).km_push_unit_id, 1);
    Script_PartySet_Pop();
    EXPECT_EQ(Members(0), (std::vector<int32>{1, 2, -1, -1, -1}));
    EXPECT_EQ(Members(1), (std::vector<int32>{3, -1, -1, -1, -1}));
    // Set 10 used formation 5 in union 0 and left union 1 off, so both formations must come from
    // what the push kept.
    EXPECT_EQ(Union(0).km_jin_id, 2);
    EXPECT_EQ(Union(1).km_jin_id, 3);
    EXPECT_EQ(Sheets->Param(6).km_is_party_member, 0) << "the event party left";
    EXPECT_EQ(Sheets->Param(4).km_is_party_member, 1);
    EXPECT_EQ(Sheets->Param(2).km_push_flag, 0);
    EXPECT_EQ(Script_PartySet_IsContainPartyMember(2), 1);
}
} // namespace
