// Equip checks before a piece is worn, swap checks, parameter forecasts and
// the exchange of a worn weapon with a store row.
#include "Development/Src/QuorGame/Battle/Party/EquipCheck.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/ImpressRows.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/ItemsFixture.h"

#include <gtest/gtest.h>

namespace
{
class EquipCheck : public FItemsTest
{
protected:
    // Leaves Free rows of the weapon store empty.
    void FreeWeaponRows(int32 Free)
    {
        // Rows are emptied from the front and stay full behind. The sort id goes with the key, so
        // that an emptied row also leaves the menu order. Free must not exceed StoreRows.
        FillWeaponStore();
        for (int32 R = 0; R < Free; ++R)
        {
            StoreWeapon(R).km_globalkey = -1;
            StoreWeapon(R).km_menu_sort_id = -1;
        }
    }
};

TEST_F(EquipCheck, BeforeGetAnswersByPieceSlotAndRoom)
{
    struct FCase
    {
        const char* Name;
        int32 Main, Sub; // worn pieces (-1 none)
        int32 Slot, New, FreeRows;
        // Answers: 0 the piece fits, 1 no room for what comes off, 2 a two-handed piece replaces
        // both, 3 a sub piece meets a two-handed main, -1 the piece cannot go there.
        int32 Expected;
    };
    const FCase Cases[] = {
        {"two-handed over sword and shield, one free row", SWORD, SHIELD, 0, GREAT, 1, 1},
        {"two-handed over sword and shield, two free rows", SWORD, SHIELD, 0, GREAT, 2, 2},
        {"a sword over a sword, no free row", SWORD, -1, 0, SWORD2, 0, 1},
        {"a sword over a sword, a free row", SWORD, -1, 0, SWORD2, 1, 0},
        {"a hidden main piece needs no row", HIDDEN, -1, 0, SWORD2, 0, 0},
        {"a shield is no main piece", SWORD, -1, 0, SHIELD, 4, -1},
        {"a sub sword beside a two-handed main", GREAT, -1, 1, SWORD2, 4, 3},
        {"a two-handed piece never goes to the sub slot", SWORD, -1, 1, GREAT, 4, -1},
        {"a sub sword with no free row", SWORD, SWORD2, 1, SWORD, 0, 1},
        {"a ring in a free accessory slot", SWORD, -1, 2, RING, 0, 0},
        {"a sword is no accessory", SWORD, -1, 3, SWORD2, 4, -1},
        {"no piece", SWORD, -1, 0, -1, 4, -1},
        {"no such slot", SWORD, -1, 4, SWORD2, 4, -1},
    };
    for (const FCase& C : Cases)
    {
        FreeWeaponRows(C.FreeRows);
        Wear(0, 0, C.Main, C.Sub);
        Data(HIDDEN).km_category_size_row = 0;
        EXPECT_EQ(EquipCheckBeforeGet(0, C.Slot, C.New < 0 ? -1 : Key(C.New)), C.Expected) << C.Name;
    }
}

TEST_F(EquipCheck, ShieldsAndAccessoriesFollowTheirOwnRules)
{
    Wear(0, 0, SWORD, -1);
    // Category size row 2 governs the shield and row 0 the second sword, as the changed answers
    // below show. A set of 0 for the breed refuses the piece.
    Pieces->CategorySizeRow(2).km_eq_set_breed0 = 0;
    EXPECT_EQ(EquipCheckBeforeGet(0, 1, Key(SHIELD)), -1) << "no set for the breed, though sub_slot_ok";
    Pieces->CategorySizeRow(2).km_eq_set_breed0 = 2;
    EXPECT_EQ(EquipCheckBeforeGet(0, 1, Key(SHIELD)), 0);
    FillAccessoryStore();
    Param(0).km_eq_accessory1 = Key(RING);
    EXPECT_EQ(EquipCheckBeforeGet(0, 2, Key(RING)), 1) << "the worn ring has no room";
    Param(0).km_eq_accessory1 = Key(HIDDEN);
    EXPECT_EQ(EquipCheckBeforeGet(0, 2, Key(RING)), 0) << "a hidden ring vanishes";
    // Breed-only and chara-only pieces.
    Pieces->CategorySizeRow(0).km_breed_only_breed1 = 1;
    EXPECT_EQ(EquipCheckBeforeGet(0, 0, Key(SWORD2)), -1);
    // Undone first, so that the next refusal can only come from km_chara_only: the piece is for
    // character 3, the hero is character 0.
    Pieces->CategorySizeRow(0).km_breed_only_breed1 = 0;
    Pieces->CategorySizeRow(0).km_chara_only = 3;
    EXPECT_EQ(EquipCheckBeforeGet(0, 0, Key(SWORD2)), -1);
}

TEST_F(EquipCheck, SwapsWithTheStore)
{
    struct FCase
    {
        const char* Name;
        int32 Main, Sub;
        int32 Slot;
        int32 Stored; // piece in store row 0 (-1: take off)
        int32 FreeRows;
        int32 Expected;
    };
    const FCase Cases[] = {
        {"taking off the sub sword, a free row", SWORD, SWORD2, 1, -1, 1, 0},
        {"taking off the sub sword, the store full", SWORD, SWORD2, 1, -1, 0, 1},
        {"taking off a hidden sub piece, the store full", SWORD, HIDDEN, 1, -1, 0, -1},
        {"nothing to take off", SWORD, -1, 1, -1, 4, -1},
        {"the main slot is never emptied", SWORD, -1, 0, -1, 4, -1},
        {"two-handed over two one-handed pieces", SWORD, SWORD2, 0, GREAT, 0, 1},
        {"two-handed over two pieces with room", SWORD, SWORD2, 0, GREAT, 1, 2},
        {"a sword for a sword", SWORD, -1, 0, SWORD2, 0, 0},
        {"a sub piece beside a two-handed main", GREAT, -1, 1, SWORD2, 0, -1},
    };
    for (const FCase& C : Cases)
    {
        FreeWeaponRows(C.FreeRows);
        Data(HIDDEN).km_category_size_row = 0;
        Wear(0, 0, C.Main, C.Sub);
        int32 StoreKey = -1;
        if (C.Stored >= 0)
        {
            // The last row is used because FreeWeaponRows empties from the front; the free count
            // of the case stays as given.
            const int32 Row = StoreRows - 1;
            StoreWeapon(Row).km_globalkey = Key(C.Stored);
            StoreKey = WeaponStoreKey(Row);
        }
        EXPECT_EQ(EquipWeaponCheck_CanSwap(0, C.Slot, StoreKey), C.Expected) << C.Name;
    }
    EXPECT_EQ(EquipWeaponCheck_CanSwap(0, 0, Key(SWORD)), -1) << "an equipment key is no store key";
}

TEST_F(EquipCheck, ForecastSumsTheImpressBonusesWithAMinimumOfOne)
{
    FImpressRows Impressions(*Sheets);
    const int32 Three = Impressions.LooseRow();
    Impressions.Write(Three, 3, 3);
    const int32 Twenty = Impressions.LooseRow();
    Impressions.Write(Twenty, 3, 20);
    struct FCase
    {
        const char* Name;
        int32 Value;
        std::vector<int32> Entries;
        int32 Expected;
    };
    const FCase Cases[] = {
        {"3 % of 50 rounds to 0, raised to 1", 50, {Three}, 1},
        {"3 % of 1000 also rounds to 0", 1000, {Three}, 1},
        {"3 % of 10000", 10000, {Three}, 3},
        {"20 % of 10000 and 3 %", 10000, {Three, Twenty}, 23},
        {"no bonus", 50, {}, 0},
    };
    for (const FCase& C : Cases)
    {
        for (s_short& E : Param(0).km_impress_eq_forecast)
            E = -1;
        for (size_t I = 0; I < C.Entries.size(); ++I)
            Param(0).km_impress_eq_forecast[I] = s_short(C.Entries[I]);
        EXPECT_EQ(EquipWeaponCheck_CalcParamEqForecast_GetParamPlus(0, C.Value, 3), C.Expected) << C.Name;
    }
    // The last case left every entry at -1, so a result other than 0 could only come from this
    // one.
    Param(0).km_impress_eq_forecast[8] = s_short(Twenty);
    EXPECT_EQ(EquipWeaponCheck_CalcParamEqForecast_GetParamPlus(0, 10000, 3), 0)
        << "entries 8-10 are not read";
}

TEST_F(EquipCheck, ARefusedForecastLeavesTheValuesButCopiesTheImpressions)
{
    Wear(0, 0, SWORD, -1);
    for (int32 I = 0; I < 11; ++I)
        Param(0).km_add_impress[I] = s_short(100 + I);
    Param(0).km_hp_eq_forecast = 77;
    // Taking off the main piece is refused with -2. The 77 marks the forecast as untouched, while
    // the impressions are copied all the same, so the copy does not depend on the checks passing.
    EXPECT_EQ(EquipWeaponCheck_MakeForecastParam(0, 0, -1), -2);
    EXPECT_EQ(Param(0).km_hp_eq_forecast, 77);
    for (int32 I = 0; I < 11; ++I)
        EXPECT_EQ(Param(0).km_impress_eq_forecast[I], 100 + I);
    // A piece with its impression goes into its slot's entry.
    Data(SWORD2).km_impress_row = 2;
    StoreWeapon(0).km_globalkey = Key(SWORD2);
    EXPECT_EQ(EquipWeaponCheck_MakeForecastParam(0, 0, WeaponStoreKey(0)), 1);
    EXPECT_EQ(Param(0).km_impress_eq_forecast[0], 2);
    // Entry 1 belongs to another slot and keeps the copied value 101.
    EXPECT_EQ(Param(0).km_impress_eq_forecast[1], 101);
}

TEST_F(EquipCheck, ExchangeMovesThePiecesAndKeepsTheOrder)
{
    Wear(0, 0, SWORD, -1);
    Record(0).km_phy_atk_base = 1234;
    // The two structures name this value differently: km_co_exec_now in the record is exchanged
    // with km_cro_on_rate in the store, 9 against 4.
    Record(0).km_co_exec_now = 9;
    FillWeaponStore();
    StoreWeapon(2).km_globalkey = Key(GREAT);
    StoreWeapon(2).km_phy_atk_base = 3000;
    StoreWeapon(2).km_cro_on_rate = 4;
    Work().km_eq_total_count = 4;
    EXPECT_EQ(EquipWeapon_ExeSwap(0, 0, 2), 0);
    EXPECT_EQ(Record(0).km_eq_globalkey, Key(GREAT));
    EXPECT_EQ(Record(0).km_phy_atk_base, 3000);
    EXPECT_EQ(Record(0).km_co_exec_now, 4);
    EXPECT_EQ(StoreWeapon(2).km_globalkey, Key(SWORD));
    EXPECT_EQ(StoreWeapon(2).km_phy_atk_base, 1234);
    EXPECT_EQ(StoreWeapon(2).km_cro_on_rate, 9);
    // Row 2 gives up place 2, row 3 moves up from 3 to 2, and the sword now in row 2 takes the
    // last place 3.
    EXPECT_EQ(WeaponPlaces(), (std::vector<int32>{0, 1, 3, 2})) << "the worn piece goes last";
    EXPECT_EQ(Work().km_eq_total_count, 4);
    // A hidden worn piece vanishes instead of going to the store.
    Record(0).km_eq_globalkey = Key(HIDDEN);
    Data(HIDDEN).km_category_size_row = 0;
    EXPECT_EQ(EquipWeapon_ExeSwap(0, 0, 3), 0);
    EXPECT_EQ(StoreWeapon(3).km_globalkey, -1);
    // Starting from 0, 1, 3, 2: row 3 leaves place 2, so row 2 drops from 3 to 2. Nothing comes
    // back, hence the count of 3.
    EXPECT_EQ(WeaponPlaces(), (std::vector<int32>{0, 1, 2, -1}));
    EXPECT_EQ(Work().km_eq_total_count, 3);
    // Refusals change nothing.
    StoreWeapon(3).km_globalkey = -1;
    EXPECT_EQ(EquipWeapon_ExeSwap(0, 0, 3), 2) << "the main slot would be empty";
    Record(1).km_eq_globalkey = -1;
    EXPECT_EQ(EquipWeapon_ExeSwap(0, 1, 3), 3) << "both empty";
    EXPECT_EQ(EquipWeapon_ExeSwap(0, 0, 9), 1) << "a row past the store";
    // The piece from the earlier swap with row 3 is still worn after the refusals.
    EXPECT_EQ(Record(0).km_eq_globalkey, Key(SWORD2));
}
} // namespace
