// The sample aim tables and customise recipes of the game tree read as their
// sheets describe them.
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleContentFixture.h"

namespace
{
using FAimContent = FBattleContentTest;

// A global key packs the sheet id into the high 16 bits and the row into the low 16, so a row has
// to fit in 16 bits. Piece(5) is row 5 of the equipment sheet.
constexpr int32 Piece(int32 Row)
{
    return (PLANDTID_equipment_data << 16) | Row;
}
// The low half stays 0, which makes this the key of material row 0.
constexpr int32 ORE = PLANDTID_item_material << 16;

TEST_F(FAimContent, TheAimRowsKeepTheirTypesAndCastsInCastRecords)
{
    using FAimCast = FQuorPlanDatat_cast_unit_growth_aim_weaponSt;
    const auto Cast = [](int32 Row, int32 K) {
        return static_cast<const FAimCast*>(PlanSheet_GetCastRecord(PLANDTID_unit_growth_aim_weapon, Row, K));
    };
    // Stops the test here when rows are missing, because the loop below reads through the row
    // pointers.
    ASSERT_GE(PartyData_RowCount(PLANDTID_unit_growth_aim_weapon), 3);
    for (int32 Row = 0; Row < 3; ++Row)
        EXPECT_EQ(static_cast<const FQuorPlanDataunit_growth_aim_weaponSt*>(
                      PlanSheet_GetRow(PLANDTID_unit_growth_aim_weapon, Row))
                      ->km_aim_type,
                  Row + 1)
            << Row;
    // Casts hold plain equipment row numbers, so 0 is a real weapon and -1 stands for none.
    EXPECT_EQ(Cast(0, 0)->km_main_weapon, 0);
    EXPECT_EQ(Cast(0, 1)->km_change_btl_rank, 2);
    EXPECT_EQ(Cast(0, 1)->km_main_weapon, 5);
    EXPECT_EQ(Cast(0, 15)->km_main_weapon, -1);
    EXPECT_EQ(Cast(1, 0)->km_main_weapon, 1);
    EXPECT_EQ(Cast(0, 0)->km_sub_weapon, -1);
    EXPECT_EQ(AimEquipment_GetAimAccessoryType_Raw(0), 1);
    EXPECT_EQ(AimEquipment_GetAimAccessoryType_Raw(1), -1);
    EXPECT_EQ(AimEquipment_GetForcedBtlRank(4), 7);
}

TEST_F(FAimContent, TheSampleRecipesMakeTheirPiecesFromOre)
{
    // Recipes name their product and materials by full global key, unlike the casts, which hold
    // bare rows.
    EXPECT_EQ(CustomiseCreate_GetCreateItem(0), Piece(1));
    EXPECT_EQ(CustomiseCreate_GetCreateItemLv(0), 2);
    EXPECT_EQ(CustomiseCreate_GetCost(0), 300);
    EXPECT_EQ(CustomiseCreate_GetNeedMaterial(0, 1), ORE);
    EXPECT_EQ(CustomiseCreate_GetNeedNum(0, 1), 2);
    EXPECT_EQ(CustomiseCreate_GetAutoOnlyFlag(1), 1);
    EXPECT_EQ(CustomiseCreate_GetKeyFlag(1, 2), 1);
    EXPECT_EQ(CustomiseImpro_GetBaseEq(0), Piece(0));
    EXPECT_EQ(CustomiseImpro_GetCreateItem(0), Piece(5));
    EXPECT_EQ(CustomiseImpro_GetNeedDaiji(0), -1);
    // These lists count their slots from 0, so 0 means the first slot is free and is no failure
    // value.
    EXPECT_EQ(CustomiseCommon_ListUp_FindVoidSlot(), 0) << "the shop list starts free";
    EXPECT_EQ(CustomiseImpro_ListUp_TargetEq_FindVoidSlot(), 0);
}

} // namespace
