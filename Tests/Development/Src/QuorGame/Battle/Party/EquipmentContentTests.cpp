// The sample equipment of the game tree reads as its sheets describe it: the
// pieces the tests and the benchmark battle wear classify, style and scale
// as their rows say.
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleContentFixture.h"

namespace
{
using FEquipmentContent = FBattleContentTest;

// Turns a sheet row into an equipment key. Some functions below take the key and others the bare
// row, so the two must not be mixed up.
constexpr int32 Piece(int32 Row)
{
    return (PLANDTID_equipment_data << 16) | Row;
}

TEST_F(FEquipmentContent, SamplePiecesClassifyAndStyleAsTheirRowsSay)
{
    struct FCase
    {
        const char* Name;
        int32 Row;
        int32 Category, WeaponCategory, Style, ShieldType, TwoArmedModel, SecondModel;
    };
    // -1 means a value that does not apply, as with the weapon category and style of the shield
    // and the accessory.
    const FCase Cases[] = {
        {"one-handed sword", 0, 0, 0, 0, 0, 0, -1},
        {"two-handed katana", 1, 0, 1, 3, 0, 1, -1},
        {"shield", 2, 1, -1, -1, 1, 2, -1},
        {"accessory", 3, 2, -1, -1, 0, -1, -1},
        {"axe of the four-armed set", 4, 0, 2, 4, 0, 3, 4},
        {"lance held in both hands", 5, 0, 4, 1, 0, 5, -1},
    };
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(Weapon_GetEqCategory_from_Globalkey(Piece(C.Row)), C.Category) << C.Name;
        EXPECT_EQ(Weapon_GetEqStyle(C.Row, 0), C.Style) << C.Name;
        EXPECT_EQ(Weapon_GetShieldType_Raw(C.Row, 0), C.ShieldType) << C.Name;
        // Only weapons are asked, so the -1 in the other rows is not compared.
        if (C.Category == 0)
        {
            EXPECT_EQ(Weapon_GetWeaponCategory(Piece(C.Row)), C.WeaponCategory) << C.Name;
        }
        const FEquipmentDataRow* R = Equipment_FindRow(C.Row);
        // ASSERT ends the test here on a null row, before R is dereferenced.
        ASSERT_NE(R, nullptr) << C.Name;
        EXPECT_EQ(R->km_model_row, C.TwoArmedModel) << C.Name;
        EXPECT_EQ(R->km_model_row_2, C.SecondModel) << C.Name;
    }
    EXPECT_EQ(Weapon_GetAcceAimType(Piece(3)), 1) << "the accessory's aim flag 118";
    EXPECT_EQ(ItemCommon_GetSellPrice(Piece(5)), -1) << "the lance is not sold";
    EXPECT_EQ(ItemCommon_GetBuyPrice(Piece(5)), -1) << "nor bought";
    EXPECT_TRUE(Builtins->FailedAsserts().empty());
}

TEST_F(FEquipmentContent, SampleLevelCurvesAndStyleMotions)
{
    // The common curve: level 9 at 1710 experience adds 45 % and costs 190 %.
    EXPECT_EQ(Weapon_GetLevel(Piece(0), 0), -9);
    EXPECT_EQ(Weapon_GetLevel(Piece(0), 1709), 8);
    EXPECT_EQ(Weapon_GetLevel(Piece(0), 1710), 9);
    EXPECT_EQ(Weapon_GetPriceHosei(Piece(0), 9), 190);
    EXPECT_EQ(Weapon_GetPriceHosei(Piece(0), -9), 10);
    EXPECT_EQ(Weapon_GetPhyAtk(0, 0), 40);
    // Multiplying first matters with integers: 40 * 145 / 100 is 58, while 145 / 100 would cut the
    // factor to 1.
    EXPECT_EQ(Weapon_GetPhyAtk(0, 9), 40 * 145 / 100);
    // The lance's steep curve.
    EXPECT_EQ(Weapon_GetSlabel_equipment_level(Piece(5)), 1);
    // 55 % against 10 % on the common curve at the same level shows which curve was used.
    EXPECT_EQ(Weapon_GetPriceHosei(Piece(5), -9), 55);
    for (int32 Style = 0; Style < EQUIPMENT_STYLE_COUNT; ++Style)
        EXPECT_EQ(EquipmentEQStyle_Get_motion_type(Style), Style + 1) << Style;
    EXPECT_TRUE(Builtins->FailedAsserts().empty());
}
} // namespace
