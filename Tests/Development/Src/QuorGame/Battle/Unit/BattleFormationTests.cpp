// Formations: slot corrections, board cells and front/rear, and the
// enhancement of a party union's formation within its family.
#include "Development/Src/QuorGame/Battle/Debug/DebugRows.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleFormation.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitParam.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/PartyItemRows.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <string>
#include <vector>

namespace
{
using FJin = FQuorPlanDatabattle_jin_dataSt;
using FCell = FQuorPlanDatabattle_jin_formationSt;

// Every test starts from the same small sheets, and the row helpers hand back references into
// them. A test therefore edits a row in place and the functions under test see the change at their
// next call.
class BattleFormation : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        // Ids 0 to 13 are valid, so 14 is the first id without a row; the slot correction test
        // relies on that.
        Sheets->Rows<FJin>(PLANDTID_battle_jin_data, 14);
        Sheets->Rows<FCell>(PLANDTID_battle_jin_formation, 10);
        Sheets->Rows<FUnionParamRow>(PLANDTID_t_union_param, 2);
        // -1 means that no key item is needed. It is set on every row so that the enhancement
        // cases turn on hero points alone.
        for (int32 J = 0; J < 14; ++J)
            Jin(J).km_need_daiji = -1;
        Param().km_jin_id = -1;
    }
    FJin& Jin(int32 J) { return Sheets->Row<FJin>(PLANDTID_battle_jin_data, J); }
    FCell& Cell(int32 R) { return Sheets->Row<FCell>(PLANDTID_battle_jin_formation, R); }
    FUnionParamRow& Param() { return Sheets->Row<FUnionParamRow>(PLANDTID_t_union_param, 1); }
    // HeroPoint3 lands in entry 3 of the needs, which is compared with the party's
    // km_hero_point03. Left at 0, the formation asks for no such points.
    void Family(int32 J, int32 Type, int32 Level, int32 HeroPoint3 = 0)
    {
        Jin(J).km_jin_type = u_char(Type);
        Jin(J).km_jin_lv = u_char(Level);
        Jin(J).km_need_hero_point[3] = u_char(HeroPoint3);
    }
};

TEST_F(BattleFormation, SlotCorrectionsFollowTheStoredOrderOfKinds)
{
    FJin& J = Jin(2);
    const u_char Slot3[7] = {101, 102, 103, 104, 105, 106, 107};
    // The pointers pair each field with the value at the same place in Slot3, so 101 to 107 each
    // identify one field.
    u_char* Stored[7] = {&J.km_hosei3_phy_atk, &J.km_hosei3_phy_def, &J.km_hosei3_mgc_atk,
                         &J.km_hosei3_mgc_def, &J.km_hosei3_str,     &J.km_hosei3_mgc,
                         &J.km_hosei3_spd};
    for (int32 I = 0; I < 7; ++I)
        *Stored[I] = Slot3[I];
    J.km_hosei0_phy_atk = 90;
    struct FCase
    {
        int32 Slot, Kind, Expected;
    };
    // Kinds 101 and 102 cross over: kind 101 reads the magic attack field (103) and kind 102 the
    // physical defence field (102). A slot or kind outside the known ones gives the neutral 100.
    const FCase Cases[] = {
        {3, 100, 101}, {3, 102, 102}, {3, 101, 103}, {3, 103, 104},  {3, 2, 105}, {3, 3, 106},
        {3, 4, 107},   {0, 100, 90},  {5, 100, 100}, {-1, 100, 100}, {0, 1, 100}, {3, 0, 100},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(BattleJin_GetPositionHosei(2, C.Slot, C.Kind), C.Expected) << C.Slot << " / " << C.Kind;
    // The Position functions count from one: Position04 is slot 3 and Position01 is slot 0.
    EXPECT_EQ(BattleJin_GetPositionHosei_Position04(2, 101), 103);
    EXPECT_EQ(BattleJin_GetPositionHosei_Position01(2, 100), 90);
    EXPECT_EQ(BattleJin_GetPositionHosei(14, 0, 100), 100) << "no such formation";
    // The list covers the whole test, so only the bad formation id reports; the bad slots and
    // kinds above fall back to 100 silently.
    EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{"Invalid jin id detected.(%d)\n"});
}

TEST_F(BattleFormation, FieldsBonusesAndNeeds)
{
    FJin& J = Jin(4);
    J.km_front_bonus = 12;
    J.km_rear_bonus = -3;
    J.km_need_hero_point[12] = 7;
    J.km_formation_label_id = 5;
    EXPECT_EQ(BattleJin_GetJinBonus(4, 0), 12);
    EXPECT_EQ(BattleJin_GetJinBonus(4, 1), -3);
    // Bonuses may be negative, as the rear one here is, so -1 for an unknown selector cannot be
    // told apart from a stored bonus of -1.
    EXPECT_EQ(BattleJin_GetJinBonus(4, 2), -1);
    EXPECT_EQ(BattleJin_GetNeedHeroPoint(4, 12), 7);
    EXPECT_EQ(BattleJin_GetNeedHeroPoint(4, 13), 0);
    EXPECT_EQ(Script_BattleJin_GetFormationLabelId(4), 5);
    // An id past the sheet carries no restriction: it counts as selectable here and as not barred
    // from the player below.
    EXPECT_EQ(Script_BattleJin_IsSelectable(99), 1);
    EXPECT_EQ(BattleJin_GetNeedDaiji(-1), -1);
    EXPECT_EQ(BattleJin_GetPlayerCanNotUseFlag(99), 0);
}

TEST_F(BattleFormation, BoardCellsGiveThePositionAndTheFrontOrRearOfTheirRow)
{
    Jin(1).km_formation_label_id = 5;
    const u_char Cells[5] = {0x22, 0x42, 0x03, 0x50, 0x11};
    for (int32 K = 0; K < 5; ++K)
    {
        Cell(5 + K).km_position = Cells[K];
        // Only the fifth row carries 1. Slot 1 has 0 in its own row, so the expected 1 for it can
        // only come from looking up the row that its cell names.
        Cell(5 + K).km_front_rear = u_char(K == 4 ? 1 : 0);
    }
    struct FCase
    {
        int32 Slot, Expected;
        const char* Report;
    };
    // The high hex digit of a cell is the board row. Slot 0 holds 0x22, so row 2 is read and gives
    // 0; slot 3 holds 0x50, and row 5 is past the last valid row, 4.
    const FCase Cases[] = {
        {1, 1, nullptr}, // cell 0x42: board row 4, the formation's row 4
        {0, 0, nullptr},
        {3, -1, "Script_BattleBoard_GetPosition(): Invalid y(%d)\n"},
        {5, -1, "Script_BattleBoard_GetPosition() : Invalid position_id.(%d)\n"},
        {-1, -1, "Script_BattleBoard_GetPosition() : Invalid position_id.(%d)\n"},
    };
    for (const FCase& C : Cases)
    {
        // Reports add up between calls, so they are cleared to leave each case with its own only.
        Builtins->Clear();
        EXPECT_EQ(Script_BattleBoard_GetFrontRear(1, C.Slot), C.Expected) << C.Slot;
        EXPECT_EQ(Builtins->FailedAsserts(),
                  C.Report ? std::vector<std::string>{C.Report} : std::vector<std::string>{});
    }

    Builtins->Clear();
    Builtins->Fixed(EBuiltin::_Prog_GetBoardPosition, 0x12345);
    EXPECT_EQ(Script_BattleBoard_GetPosition(1, 2, 150, 16384), 0x12345);
    const auto Calls = Builtins->CallsOf(EBuiltin::_Prog_GetBoardPosition);
    ASSERT_EQ(Calls.size(), 1u);
    // The builtin receives the cell of slot 2, the formation's label id, and then the last two
    // arguments in swapped order: 16384 before 150.
    EXPECT_EQ(Calls[0].Args, (std::vector<int32>{0x03, 5, 16384, 150}));
    EXPECT_EQ(Script_BattleBoard_GetPosition(1, 5, 150, 0), -1);
}

TEST_F(BattleFormation, EnhancementMovesToTheHighestObtainableLevelOfTheFamily)
{
    // Family 3 has two level-1 rows, 3 and 10, so that the reset further down has to choose
    // between them. Row 13 is alone in family 4, at level 2.
    Family(3, 3, 1);
    Family(10, 3, 1);
    Family(11, 3, 2, 5);
    Family(12, 3, 3, 9);
    Family(13, 4, 2);
    struct FCase
    {
        const char* Name;
        int32 From, HeroPoints, Forced;
        bool bCanNotUse12;
        int32 Expected;
    };
    // Formation 11 needs 5 points and 12 needs 9, so 5 points reach 11 and 9 reach 12. The answer
    // is -1 when there is nothing higher to move to, not the current id. In the debug switch, 0 is
    // off, -2 opens all and an id opens that one; km_player_can_not_use still outranks it.
    const FCase Cases[] = {
        {"meets only level 2", 10, 5, 0, false, 11},
        {"meets both", 10, 9, 0, false, 12},
        {"already at the top", 12, 9, 0, false, -1},
        {"meets nothing", 10, 4, 0, false, -1},
        {"the debug switch opens every formation", 10, 0, -2, false, 12},
        {"the debug switch opens one formation", 10, 0, 11, false, 11},
        {"a formation kept from the party is never offered", 10, 9, -2, true, 11},
        {"no formation", -1, 9, 0, false, -1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Param().km_jin_id = s_short(C.From);
        Param().km_hero_point03 = s_short(C.HeroPoints);
        *DebugWorkInts::ForcedJinEnhance = C.Forced;
        Jin(12).km_player_can_not_use = u_char(C.bCanNotUse12);
        EXPECT_EQ(BattleJinEnhance_GetEnhancedJinId(1), C.Expected);
    }

    // Moving recomputes the party data in its order.
    StandIns->Reset();
    *DebugWorkInts::ForcedJinEnhance = 0;
    Jin(12).km_player_can_not_use = 0;
    // The party still has the 9 hero points of the last case, which is what puts 12 within reach
    // from 10.
    Param().km_jin_id = 10;
    Param().km_charcter_id0 = 2;
    Param().km_charcter_id1 = -1;
    Param().km_charcter_id2 = 20; // no such character
    Param().km_charcter_id3 = Param().km_charcter_id4 = -1;
    // The member's formation impress comes from the new formation.
    Sheets->Row<FUnitParamRow>(PLANDTID_t_unit_param, 2).km_add_impress[8] = 77;
    EXPECT_EQ(BattleJinEnhance(1), 12);
    EXPECT_EQ(Param().km_jin_id, 12);
    EXPECT_EQ(Sheets->Row<FUnitParamRow>(PLANDTID_t_unit_param, 2).km_add_impress[8],
              PlayerUnit_SetJinBtlImpress_GetJinImpress(12, 0));

    // Resetting goes back to the first level-1 row of the family.
    EXPECT_EQ(BattleJinEnhance_ResetEnhance_GetDefaultJin(1), 3);
    Script_BattleJinEnhance_ResetEnhance(1);
    EXPECT_EQ(Param().km_jin_id, 3);
    Param().km_jin_id = 13;
    EXPECT_EQ(BattleJinEnhance_ResetEnhance_GetDefaultJin(1), -1) << "family 4 has no level 1";
    // With no default to return to, the reset leaves the formation as it was instead of storing
    // the -1.
    BattleJinEnhance_ResetEnhance(1);
    EXPECT_EQ(Param().km_jin_id, 13);
}

TEST_F(BattleFormation, KeyItemIsAskedOfThePartyByItsGlobalKey)
{
    Family(11, 3, 2);
    // The needed number 3 is the low part of the global key 0x880003 put in the bag below.
    Jin(11).km_need_daiji = 3;
    const int32 Row = PutInBag(*Sheets, 0x880003, 1);
    Sheets->Row<FQuorPlanDatat_party_itemSt>(PLANDTID_t_party_item, Row).km_num = 0;
    // A bag row with a count of 0 does not satisfy the need; the item must actually be held.
    EXPECT_EQ(BattleJinEnhance_CheckCanGet_CheckNeedDaiji(11), 0);
    Sheets->Row<FQuorPlanDatat_party_itemSt>(PLANDTID_t_party_item, Row).km_num = 1;
    EXPECT_EQ(BattleJinEnhance_CheckCanGet(1, 11), 1);
    PutInBag(*Sheets, 0x880002, 1);
    // The needed item runs out while 0x880002 stays in the bag, so a check that accepted any key
    // item would wrongly pass.
    Sheets->Row<FQuorPlanDatat_party_itemSt>(PLANDTID_t_party_item, Row).km_num = 0;
    EXPECT_EQ(BattleJinEnhance_CheckCanGet_CheckNeedDaiji(11), 0) << "another key item does not do";
    EXPECT_EQ(BattleJinEnhance_CheckCanGet_CheckNeedDaiji(10), 1) << "no key item needed";
}
} // namespace
