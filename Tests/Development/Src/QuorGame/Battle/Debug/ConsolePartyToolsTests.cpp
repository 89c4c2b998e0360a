/*
 * Runs the console commands that fill the equipment stores, assign classes and reset party fields,
 * then reads the table rows back to see what was written. The weapon tests lay out their own store
 * through WeaponStore first, while the accessory test uses the rows the fixture provides. Random
 * draws are queued in the recorder before the command runs, which makes the drawn classes
 * predictable.
 */
#include "Development/Src/QuorGame/Battle/Debug/ConsolePartyTools.h"

#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/ItemsFixture.h"

#include <vector>

namespace
{
class ConsolePartyTools : public FItemsTest
{
protected:
    // A weapon store of Rows empty rows (the page size).
    void WeaponStore(int32 Rows)
    {
        Sheets->Rows<FStoreWeaponRow>(PLANDTID_t_party_equipment_weapon, Rows);
        for (int32 R = 0; R < Rows; ++R)
        {
            // A key of -1 marks an empty row; StoredLevels would take a row with key 0 for a
            // stored weapon.
            StoreWeapon(R).km_globalkey = -1;
            StoreWeapon(R).km_menu_sort_id = -1;
        }
    }
    // Levels of the occupied rows in row order, so the length of the result is also the number of
    // weapons stored.
    std::vector<int32> StoredLevels(int32 Rows)
    {
        std::vector<int32> Out;
        for (int32 R = 0; R < Rows; ++R)
            if (StoreWeapon(R).km_globalkey != -1)
                Out.push_back(StoreWeapon(R).km_level);
        return Out;
    }
};

// Six weapons qualify (rows 0, 1, 2, 5 and the two blank rows 6 and 7); a
// page of 14 is filled up with copies, the level counting on and wrapping
// from 9 to -9.
TEST_F(ConsolePartyTools, WeaponPageLevelsCountFromZeroAndWrap)
{
    WeaponStore(14);
    DebugOstraPartyEquipmentWriteWep(0, 10);
    EXPECT_EQ(StoredLevels(14), (std::vector<int32>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -9, -8, -7, -6}));
    EXPECT_EQ(StoreWeapon(0).km_globalkey, Key(SWORD));
    EXPECT_EQ(StoreWeapon(3).km_globalkey, Key(SWORD2));
    // Copies walk the written rows up and back down.
    EXPECT_EQ(StoreWeapon(6).km_globalkey, Key(SWORD));
    // Row 9 repeats row 3, six rows on. The walk turns between rows 11 and 12, which therefore
    // hold the same weapon.
    EXPECT_EQ(StoreWeapon(9).km_globalkey, Key(SWORD2));
    EXPECT_EQ(StoreWeapon(12).km_globalkey, StoreWeapon(11).km_globalkey);

    // A level inside -9..9 holds for the pieces after the first; the copies count on.
    DebugOstraPartyEquipmentWriteWep(0, -4);
    // Row 0 keeps 0, rows 1 to 5 take -4, and the first copy in row 6 still has -4 before the
    // count climbs to 3 in row 13. The store was full from the first call, so this also shows that
    // a write replaces old rows.
    EXPECT_EQ(StoredLevels(14), (std::vector<int32>{0, -4, -4, -4, -4, -4, -4, -3, -2, -1, 0, 1, 2, 3}));
}

TEST_F(ConsolePartyTools, APagePastTheLastWritesNothingAndSaysSo)
{
    WeaponStore(14);
    Builtins->Clear();
    DebugOstraPartyEquipmentWrite(1, 0, 0);
    DebugOstraPartyEquipmentWrite(-3, 0, 0);
    // Both refused pages must leave the store as WeaponStore laid it out.
    EXPECT_TRUE(StoredLevels(14).empty());
    EXPECT_EQ(Builtins->Traces(),
              (std::vector<std::string>{"DebugPartyEquipment_Write : Invalid Page Number %d\n",
                                        "DebugPartyEquipment_Write : Invalid Page Number %d\n"}));
}

TEST_F(ConsolePartyTools, AccessoryPageTakesOnlyShownAccessories)
{
    DebugOstraPartyEquipmentWriteAcc(0);
    // The ring, then copies of it until the page is full; the hidden ring never.
    for (int32 R = 0; R < StoreRows; ++R)
        EXPECT_EQ(StoreAccessory(R).km_globalkey, Key(RING)) << R;
    // The store was just shown to be full, so a clear that did nothing would fail here.
    DebugOstraPartyEquipmentClearAcc();
    for (int32 R = 0; R < StoreRows; ++R)
        EXPECT_EQ(StoreAccessory(R).km_globalkey, -1) << R;
}

TEST_F(ConsolePartyTools, RandomClassesAreDrawnPerMember)
{
    using FClassRow = FQuorPlanDataunit_classSt;
    for (int32 C = 0; C < 2; ++C)
        Sheets->Row<FClassRow>(PLANDTID_unit_class, C).km_class_type = 1;
    // Member 0 takes the first draw and member 1 the second; one draw shared by both would give
    // them equal classes and fail.
    Builtins->Queue(EBuiltin::_Prog_GetRandom, {1, 0});
    DebugOstra_ApplyClass(-1, -1);
    EXPECT_EQ(Param(0).km_class_id, 1);
    EXPECT_EQ(Param(1).km_class_id, 0);
    const auto Draws = Builtins->CallsOf(EBuiltin::_Prog_GetRandom);
    ASSERT_EQ(Draws.size(), 2u);
    EXPECT_EQ(Draws[0].Args[0], 2) << "both leading class rows are in the range";

    Builtins->Clear();
    // One bad argument in each call: class 7 for an existing member, then a unit 99 that does not
    // exist. Member 0 must keep class 1.
    DebugOstra_ApplyClass(0, 7);
    DebugOstra_ApplyClass(99, 0);
    EXPECT_EQ(Builtins->Warnings().size(), 2u);
    EXPECT_EQ(Param(0).km_class_id, 1);
}

TEST_F(ConsolePartyTools, ClassLineOfAClearlyPhysicalOrMagicalMemberNeedsNoScan)
{
    struct FCase
    {
        int32 Str, Mgc, Line;
    };
    for (const FCase& C : {FCase{3000, 500, 1}, FCase{500, 3000, 5}})
    {
        // Both bases are set on each pass, so nothing of the first case carries over into the
        // second.
        Param(1).km_str_base = C.Str;
        Param(1).km_mgc_base = C.Mgc;
        EXPECT_EQ(DebugOstra_SearchTargetClassAncestry(1), C.Line);
    }
    EXPECT_EQ(DebugOstra_SearchTargetClassAncestry(-1), -1);
}

TEST_F(ConsolePartyTools, StyleBitsAndPartyFieldResets)
{
    Param(0).km_style_th_th = 1;
    EXPECT_EQ(DebugOstra_UnitParam_IsEnableEQStyleXX(0, 3), 1);
    EXPECT_EQ(DebugOstra_UnitParam_IsEnableEQStyleXX(0, 2), 0);
    EXPECT_EQ(DebugOstra_UnitParam_IsEnableEQStyleXX(0, 7), 0);

    Param(0).km_need_money_mode_main = 2;
    Param(1).km_need_money_mode_sub = 3;
    Param(2).km_need_money_mode_sub = 3; // not a party member
    // The three commands change separate fields, so they can run in a row and be checked together.
    // Row 2 shows that they stop at party members.
    DebugOstra_AimEquipment_ResetHelpMode();
    DebugOstra_AimEquipment_SetBattleCount();
    DebugOstra_Saikyo();
    EXPECT_EQ(Param(0).km_need_money_mode_main, 0);
    EXPECT_EQ(Param(1).km_need_money_mode_sub, 0);
    EXPECT_EQ(Param(2).km_need_money_mode_sub, 3);
    EXPECT_EQ(Param(1).km_style_eqs_reserve, 1u);
    EXPECT_EQ(Param(2).km_style_eqs_reserve, 0u);
    EXPECT_EQ(Param(1).km_idn_exp, 99999);
    EXPECT_EQ(Param(2).km_idn_exp, 0);
}
} // namespace
