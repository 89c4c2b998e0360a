// A character's equipment operations: swaps with the stock, the style that
// fits the weapons, the weight and the initial equipment.
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitEquip.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/ItemsFixture.h"

#include <gtest/gtest.h>

namespace
{
class PlayerUnitEquip : public FItemsTest
{
};

TEST_F(PlayerUnitEquip, ATwoHandedMainSendsTheShieldBackToTheStock)
{
    Wear(0, 0, SWORD, SHIELD);
    StoreWeapon(0).km_globalkey = Key(GREAT);
    StoreWeapon(0).km_menu_sort_id = 0;
    EXPECT_EQ(Script_PlayerUnit_SwapEquipment(0, 0, WeaponStoreKey(0)), 0);
    EXPECT_EQ(Record(0).km_eq_globalkey, Key(GREAT));
    EXPECT_EQ(Record(1).km_eq_globalkey, -1);
    EXPECT_EQ(StoreWeapon(0).km_globalkey, Key(SWORD));
    EXPECT_EQ(StoreWeapon(1).km_globalkey, Key(SHIELD));
    EXPECT_EQ(WeaponPlaces(), (std::vector<int32>{0, 1, -1, -1}));
    EXPECT_EQ(Param(0).km_eq_style, 3);
    EXPECT_EQ(Param(0).km_weight_now, 12);
}

TEST_F(PlayerUnitEquip, AStockThatIsFullKeepsThePieceWorn)
{
    Wear(0, 0, SWORD, SWORD2);
    FillWeaponStore();
    EXPECT_EQ(Script_PlayerUnit_SwapEquipment(0, 1, -1), 1);
    EXPECT_EQ(Record(1).km_eq_globalkey, Key(SWORD2));
    Param(0).km_eq_accessory1 = Key(RING);
    FillAccessoryStore();
    EXPECT_EQ(Script_PlayerUnit_SwapEquipment(0, 2, -1), 1);
    EXPECT_EQ(Param(0).km_eq_accessory1, Key(RING));
    EXPECT_EQ(Script_PlayerUnit_SwapEquipment(0, 7, -1), -1) << "no such slot kind";
}

TEST_F(PlayerUnitEquip, AccessorySwaps)
{
    StoreAccessory(0).km_globalkey = Key(RING);
    StoreAccessory(0).km_menu_sort_id = 0;
    Param(0).km_eq_accessory1 = Key(HIDDEN);
    EXPECT_EQ(Script_PlayerUnit_SwapEquipment(0, 2, AccessoryStoreKey(0)), 0);
    EXPECT_EQ(Param(0).km_eq_accessory1, Key(RING));
    EXPECT_EQ(StoreAccessory(0).km_globalkey, -1) << "the hidden accessory is dropped";
    StoreAccessory(1).km_globalkey = Key(RING);
    Param(0).km_eq_accessory2 = Key(RING);
    EXPECT_EQ(Script_PlayerUnit_SwapEquipment(0, 3, -1), 0) << "taking off";
    EXPECT_EQ(Param(0).km_eq_accessory2, -1);
    EXPECT_EQ(StoreAccessory(0).km_globalkey, Key(RING));
}

TEST_F(PlayerUnitEquip, StyleFollowsTheWeapons)
{
    struct FCase
    {
        const char* Name;
        int32 Main, Sub, Result, Style;
    };
    // Pieces of set 3 are style 4 (s_fw) one-handed for breed 0.
    Pieces->CategorySize(4, FEquipmentRows::Weapon, 4, 3);
    Pieces->Piece(6, 4);
    const FCase Cases[] = {
        {"one sword", SWORD, -1, 0, 0},
        {"two swords", SWORD, SWORD2, 0, 2},
        {"a two-handed sword", GREAT, -1, 0, 3},
        {"a style-4 pair", 6, 6, 0, 4},
        {"a sword and a style-4 piece", SWORD, 6, 1, 5},
        {"nothing in the main slot", -1, SWORD, 1, 5},
    };
    for (const FCase& C : Cases)
    {
        Wear(0, 0, C.Main, C.Sub, 5);
        EXPECT_EQ(PlayerUnit_Set_EqStyle_Auto(0), C.Result) << C.Name;
        EXPECT_EQ(Param(0).km_eq_style, C.Style) << C.Name;
    }
}

TEST_F(PlayerUnitEquip, InitialWeaponsAreCheckedAndWritten)
{
    Wear(0, 0, -1, -1);
    Record(0).km_phy_atk_base = 99;
    EXPECT_EQ(Init_Unit_Equipment_Weapon(0, 0, Key(SWORD), 10), 1);
    EXPECT_EQ(Reports(), FStrings{"Invalid level!"});
    EXPECT_EQ(Record(0).km_phy_atk_base, 99) << "nothing written";
    EXPECT_EQ(Init_Unit_Equipment_Weapon(0, 4, Key(SWORD), 0), 1) << "no such slot kind";
    EXPECT_EQ(Init_Unit_Equipment_Weapon(0, 0, HERB, 0), 1) << "not equipment";
    EXPECT_EQ(Init_Unit_Equipment_Weapon(0, 1, Key(SHIELD), 3), 0);
    EXPECT_EQ(Record(1).km_eq_globalkey, Key(SHIELD));
    EXPECT_EQ(Record(1).km_eq_lv, 3);
    EXPECT_EQ(Record(1).km_phy_guard_ratio_base, 8);
    EXPECT_EQ(Record(1).km_phy_atk_base, 0) << "a shield keeps only its evasions";
    EXPECT_EQ(Init_Unit_Equipment_Weapon(0, 0, Key(SWORD), 0), 0);
    EXPECT_EQ(Record(0).km_phy_atk_base, 10);
    EXPECT_EQ(PlayerUnit_CalcEquipmentWeight(0), 11);
    EXPECT_EQ(PlayerUnit_GetEquipmentModel(0, 0, 1), Data(SHIELD).km_model_row);
    EXPECT_EQ(PlayerUnit_GetEquipmentModel(1, 1, 1), -1) << "an empty slot";
}
} // namespace
