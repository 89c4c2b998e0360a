/*
 * Checks how the party's unions are sorted for the menu, placed on the battlefield, summed from
 * their members and kept in step with them. Union slots hold character numbers while each
 * character holds its union's number, so the tests look at both sides after a change. The menu
 * sort id links the parts: it sets the order of entry, is renumbered when unions change, and moves
 * along when a union is shifted to a lower row. Rows, slots and characters start out empty from
 * the fixture, and Seat fills them by hand where the setters are not under test.
 */
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/PartyTestFixture.h"

namespace
{
class PlayerUnion : public FPartyTest
{
};

TEST_F(PlayerUnion, EntryOrderWordFollowsTheMenuSortIds)
{
    // Sorting is by sort id and then by union index, so unions 1 and 4 with equal ids come out as
    // 1, 4 although 4 is listed first. A sort id of -1 comes after even 32767 and does not count
    // as the smallest.
    struct FCase
    {
        const char* Name;
        std::vector<std::pair<int32, int32>> Enabled; // (union, sort id)
        std::vector<int32> Order;
    } Cases[] = {
        {"sort ids 2, 0, 1", {{0, 2}, {3, 0}, {5, 1}}, {3, 5, 0}},
        {"equal sort ids keep index order", {{4, 1}, {1, 1}, {2, 0}}, {2, 1, 4}},
        {"sort id -1 sorts last", {{0, -1}, {6, 32767}, {7, 0}}, {7, 6, 0}},
        {"none enabled", {}, {}},
    };
    for (const FCase& C : Cases)
    {
        // Unions of the case before are switched off first; their old sort ids may stay, as only
        // enabled unions enter the order.
        for (int32 U = 0; U < PARTY_UNION_COUNT; ++U)
            Union(U).km_enable = 0;
        for (auto [U, Sort] : C.Enabled)
        {
            Union(U).km_enable = 1;
            Union(U).km_menu_sort_id = s_short(Sort);
        }
        // The count sits from bit 24 up, followed below by eight union numbers of 3 bits each, the
        // first in the lowest bits. Unused places hold 7. Order 3, 5, 0 gives 3 + (5 << 3) = 0x2B,
        // with the filler and the count 0x03FFFE2B. Since 7 is also a real union, only the count
        // tells filler from union.
        int32 Expected = int32(C.Order.size()) << 24;
        for (int32 I = 0; I < PARTY_UNION_COUNT; ++I)
            Expected |= (I < int32(C.Order.size()) ? C.Order[size_t(I)] : 7) << (3 * I);
        EXPECT_EQ(EntryPlayerUnion_GetEntryNo_from_SortId(), Expected) << C.Name;
    }
}

TEST_F(PlayerUnion, EntryPlacesUnionsInMenuOrderAtTheStartOffsets)
{
    Seat(0, 0, 1);
    Seat(3, 0, 2);
    Seat(3, 2, 4);
    Seat(5, 0, 3);
    Union(0).km_menu_sort_id = 2;
    Union(3).km_menu_sort_id = 0;
    Union(5).km_menu_sort_id = 1;
    Sheets->Row<FQuorPlanDatat_battle_mainworkSt>(PLANDTID_t_battle_mainwork, 0).km_turn = 4;

    EXPECT_EQ(EntryPlayerUnion_EntryAllUnion(1000, 2000, 0), 0);
    const int32 Offsets[8][2] = {{0, 0},        {-600, -600}, {600, -600},  {-1200, -1200},
                                 {-600, -1200}, {0, -1200},   {600, -1200}, {1200, -1200}};
    // The start offsets are left in the temp array, x in column 0 and y in column 1. All eight are
    // filled although only three unions enter.
    for (int32 I = 0; I < 8; ++I)
    {
        EXPECT_EQ(Common_GetTempArray(I, 0), Offsets[I][0]) << I;
        EXPECT_EQ(Common_GetTempArray(I, 1), Offsets[I][1]) << I;
    }
    // Union 3 enters first at the anchor, 5 at (-600, -600), 0 at (600, -600).
    struct FEntered
    {
        // Battle is the row in the battle's own union table, handed out in menu order, and not the
        // party union's index. Positions are anchor plus offset: the second union stands at 1000 -
        // 600 = 400 and 2000 - 600 = 1400.
        int32 Battle, X, Y;
    } Entered[] = {{0, 1000, 2000}, {1, 400, 1400}, {2, 1600, 1400}};
    for (const FEntered& E : Entered)
    {
        EXPECT_EQ(Sheets->Union(E.Battle).km_is_enable, 1) << E.Battle;
        EXPECT_EQ(Sheets->Union(E.Battle).km_pos_x, E.X) << E.Battle;
        EXPECT_EQ(Sheets->Union(E.Battle).km_pos_y, E.Y) << E.Battle;
        EXPECT_EQ(Sheets->Union(E.Battle).km_entry_turn_no, 4) << E.Battle;
    }
    EXPECT_EQ(Sheets->Union(3).km_is_enable, 0);
    // Slot 2 is read correctly although slot 1 before it is empty, so slots need not be filled
    // without gaps. Slot 5 lies outside the union and gives -1.
    EXPECT_EQ(EntryPlayerUnion_GetCharacterID(3, 2), 4);
    EXPECT_EQ(EntryPlayerUnion_GetCharacterID(3, 5), -1);
    EXPECT_FALSE(Builtins->FailedAsserts().empty()) << "a bad slot is reported";
}

TEST_F(PlayerUnion, ValuesAreSummedAveragedAndClamped)
{
    struct FMember
    {
        int32 Hp, Str, PhyDef, MgcDef, Weight;
    };
    // Hit points, strength and weight are sums, the two defences are averages. In the first case
    // both defences average 720 / 4 = 180, but magic defence is held at 100. In the second, 12000
    // becomes 9999 and 400 becomes 255, while the physical total of 510 must not be cut to a byte
    // before it is halved to 255.
    struct FCase
    {
        const char* Name;
        std::vector<FMember> Members;
        int32 Hp, Str, PhyDef, MgcDef, Weight;
    } Cases[] = {
        {"four members averaging 180",
         {{100, 10, 180, 180, 5}, {100, 10, 170, 170, 5}, {100, 10, 190, 190, 5}, {100, 10, 180, 180, 5}},
         400,
         40,
         180,
         100,
         20},
        {"sums held at their caps",
         {{6000, 200, 255, 60, 200}, {6000, 200, 255, 40, 200}},
         9999,
         255,
         255,
         50,
         255},
        {"one member", {{50, 7, 9, 11, 3}}, 50, 7, 9, 11, 3},
    };
    for (const FCase& C : Cases)
    {
        // Empties the slots first, as a case with fewer members would otherwise keep those of the
        // case before.
        for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
            *PartyData_Slot(Union(0), Slot) = -1;
        for (size_t I = 0; I < C.Members.size(); ++I)
        {
            const int32 Ch = int32(I);
            Seat(0, Ch, Ch);
            FUnitParamRow& P = Sheets->Param(Ch);
            P.km_hp_jin = s_short(C.Members[I].Hp);
            P.km_str_jin = u_char(C.Members[I].Str);
            P.km_dp_butsu_jin = u_char(C.Members[I].PhyDef);
            P.km_dp_mgc_jin = u_char(C.Members[I].MgcDef);
            P.km_weight_now = u_char(C.Members[I].Weight);
        }
        Union(0).km_jin_id = -1;
        PlayerUnion_CalcBaseParam(0);
        PlayerUnion_CalcNowParam(0);
        const FUnionParamRow& U = Union(0);
        EXPECT_EQ(U.km_hp_base, C.Hp) << C.Name;
        EXPECT_EQ(U.km_str_base, C.Str) << C.Name;
        EXPECT_EQ(U.km_phy_def_base, C.PhyDef) << C.Name;
        EXPECT_EQ(U.km_mgc_def_base, C.MgcDef) << C.Name;
        EXPECT_EQ(U.km_weight_base, C.Weight) << C.Name;
        EXPECT_EQ(U.km_hp_now, C.Hp) << C.Name;
        EXPECT_EQ(U.km_mgc_def_now, C.MgcDef) << C.Name;
        EXPECT_EQ(U.km_name_type_id, C.Members.size() <= 1 ? 1 : 0) << C.Name;
    }
}

TEST_F(PlayerUnion, SlotsKeepTheCharactersUnionId)
{
    // Slot 3 of a disabled union does not enable it; slot 0 does.
    PlayerUnion_SetUnit(2, 3, 5);
    EXPECT_EQ(Union(2).km_enable, 0);
    // The character gets its union id even while the union is still disabled.
    EXPECT_EQ(Sheets->Param(5).km_union_id, 2);
    PlayerUnion_SetUnit(2, 0, 6);
    EXPECT_EQ(Union(2).km_enable, 1);
    // The search returns the slot, not the character: 6 sits in slot 0.
    EXPECT_EQ(PlayerUnion_SearchUnit(2, 6), 0);
    EXPECT_EQ(PlayerUnion_GetUnitCount(2), 2);
    // A negative character discharges the slot.
    PlayerUnion_SetUnit(2, 3, -1);
    EXPECT_EQ(Sheets->Param(5).km_union_id, -1);
    EXPECT_EQ(PlayerUnion_GetUnit(2, 3), -1);
    // Drops earlier asserts, so that the exact comparison below sees only those raised by the bad
    // slot 5.
    Builtins->Clear();
    EXPECT_EQ(PlayerUnion_GetUnit(2, 5), -1);
    EXPECT_EQ(Builtins->FailedAsserts(),
              (std::vector<std::string>{"PlayerUnion_GetUnit() : id error(%d)", "Not Reached.\n"}));
}

TEST_F(PlayerUnion, CountsRenumberingAndStuffingUp)
{
    Seat(0, 0, 0);
    Seat(2, 0, 1);
    Seat(2, 1, 2);
    Seat(4, 0, 3);
    Sheets->Param(0).km_is_party_leader = 1;
    Sheets->Param(1).km_is_party_leader = 1;
    Sheets->Param(3).km_is_party_leader = 1;
    // Type 1 makes union 4 a guest union. It counts among the 3 enabled unions but not among the 2
    // normal ones, and character 3 is a guest only through its seat there.
    Union(4).km_union_type = 1;
    Union(0).km_menu_sort_id = 1;
    Union(2).km_menu_sort_id = 2;
    Union(4).km_menu_sort_id = 0;
    EXPECT_EQ(PlayerUnion_GetEnableCount(), 3);
    EXPECT_EQ(PlayerUnion_GetEnableCount_without_Guest(), 2);
    EXPECT_EQ(PlayerUnion_GetGuestUnionCount(), 1);
    EXPECT_EQ(PlayerUnion_IsContainGuestUnion(), 1);
    EXPECT_EQ(PlayerUnion_GetEmptyCount(), 5);
    EXPECT_EQ(PlayerUnion_GetEmptyUnion(), 1);
    EXPECT_EQ(PlayerUnion_GetLeaderUnitCountAll(), 2) << "the guest union's leader is not counted";
    EXPECT_EQ(PlayerUnion_GetTrooperUnitCount(2), 1);
    EXPECT_EQ(PlatyerUnit_IsGuestUnit(3), 1);
    EXPECT_EQ(PlatyerUnit_IsGuestUnit(0), 0);

    // The guest union (sort id 0) is renumbered after the normal unions.
    PlayerUnion_ReAssignSortId_by_UnitRemove();
    // Normal unions keep their relative order and close up from 0, so ids 1 and 2 become 0 and 1,
    // and the guest's 0 becomes 2.
    EXPECT_EQ(Union(0).km_menu_sort_id, 0);
    EXPECT_EQ(Union(2).km_menu_sort_id, 1);
    EXPECT_EQ(Union(4).km_menu_sort_id, 2);

    // Union 2 moves into row 1 with its members, formation and sort id; the guest stays.
    Union(2).km_jin_id = -1;
    Union(2).km_force_add_flag = 1;
    // Runs after the renumbering, so the sort id expected in row 1 is the new one.
    Script_PlayerUnion_StuffUp();
    EXPECT_EQ(Union(1).km_enable, 1);
    EXPECT_EQ(PlayerUnion_GetUnit(1, 0), 1);
    EXPECT_EQ(PlayerUnion_GetUnit(1, 1), 2);
    EXPECT_EQ(Union(1).km_menu_sort_id, 1);
    // The flag was set on union 2 before the move but is not carried over to the new row.
    EXPECT_EQ(Union(1).km_force_add_flag, 0);
    // The members' own union ids must follow the move, or they would still point at the emptied
    // row 2.
    EXPECT_EQ(Sheets->Param(2).km_union_id, 1);
    EXPECT_EQ(Union(2).km_enable, 0);
    EXPECT_EQ(PlayerUnion_GetUnit(2, 0), -1);
    // Rows 2 and 3 are free by now, so the guest stays because of its type and not for lack of
    // room.
    EXPECT_EQ(Union(4).km_enable, 1) << "guest unions are never moved";
}
} // namespace
