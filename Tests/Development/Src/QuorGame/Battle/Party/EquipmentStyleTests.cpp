// Equipment styles: the style of a piece from its set and two-handed mark for
// a breed, the shield type, the styles a character may choose and the class
// flags that widen them.
#include "Development/Src/QuorGame/Battle/Party/EquipmentStyle.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/EquipmentFixture.h"

namespace
{
// Pieces by the style they give every breed (category-size row = row).
constexpr int32 OH_OH = 0;  // one-handed sword, set 2
constexpr int32 OH_TH = 1;  // one-handed, set 1
constexpr int32 TH_TH = 2;  // two-handed, set 1
constexpr int32 S_FW = 3;   // set 3
constexpr int32 S_OH = 4;   // set 4
constexpr int32 S_TH = 5;   // two-handed, set 4
constexpr int32 SHIELD = 6; // shield type 2
constexpr int32 RING = 7;

constexpr int32 HUMAN = 0;
constexpr int32 FOUR_ARMED = 3;
// One past the last valid breed, since breeds run from 0 to 3. The tests use it to reach the
// invalid-breed paths.
constexpr int32 NO_BREED = 4;

// Style bits.
constexpr int32 B_OH_OH = 1 << 0, B_OH_TH = 1 << 1, B_OH_WW = 1 << 2, B_TH_TH = 1 << 3, B_S_FW = 1 << 4,
                B_S_OH = 1 << 5, B_S_TH = 1 << 6, B_RESERVE = 1 << 7;

// Fixture with one piece per row, all valid for breeds 0 to 3. Google Test runs SetUp before each
// test on a new fixture object, so a test may overwrite a category-size row, as several do with
// OH_OH and SHIELD, without affecting the others.
class EquipmentStyle : public FEquipmentTest
{
protected:
    void SetUp() override
    {
        FEquipmentTest::SetUp();
        struct FPiece
        {
            int32 Row, Set;
            bool bTwoHanded;
        };
        // The row number is not the style number from TH_TH on: row 2 gives style 3, row 3 gives
        // style 4, and so on. Style 2 has no row because no single piece gives it; it takes a
        // second one-handed weapon.
        const FPiece Weapons[] = {{OH_OH, 2, false}, {OH_TH, 1, false}, {TH_TH, 1, true},
                                  {S_FW, 3, false},  {S_OH, 4, false},  {S_TH, 4, true}};
        for (const FPiece& P : Weapons)
        {
            Pieces->CategorySize(P.Row, FEquipmentRows::Weapon, 0, P.Set, P.bTwoHanded);
            Pieces->Piece(P.Row, P.Row);
        }
        // Set 20 is what makes this a type 2 shield; for shields the set byte selects the shield
        // type, not a weapon style.
        Pieces->CategorySize(SHIELD, FEquipmentRows::Shield, FEquipmentRows::NoCategory, 20);
        Pieces->Piece(SHIELD, SHIELD);
        Pieces->CategorySize(RING, FEquipmentRows::Accessory);
        Pieces->Piece(RING, RING);
        // Class 1 names impression 2 (one-hand change) and 3 (two-hand change).
        Sheets->Row<FImpressRow>(PLANDTID_battle_specials_impress, 2).km_eqstyle_change_oh = 1;
        Sheets->Row<FImpressRow>(PLANDTID_battle_specials_impress, 3).km_eqstyle_change_th = 1;
    }
    // Gives class 1 the impressions of the flags asked for to character 0.
    void ClassFlags(bool bOh, bool bTh)
    {
        // Both entries are written on every call, with -1 for an empty one, so a flag from an
        // earlier case cannot linger. Entries 2 and 3 are left alone.
        s_short* Bonus = Sheets->Row<FUnitClassRow>(PLANDTID_unit_class, 1).km_class_bonus;
        Bonus[0] = bOh ? 2 : -1;
        Bonus[1] = bTh ? 3 : -1;
        Param(0).km_class_id = 1;
    }
};

TEST_F(EquipmentStyle, StyleOfAPieceFollowsItsSetAndTwoHandedMark)
{
    struct FCase
    {
        int32 Set;
        bool bTwoHanded;
        int32 Expected;
    };
    // The two-handed mark moves set 1 from style 1 to 3 and set 4 from style 5 to 6. Sets 2 and 3
    // have a style only without the mark, and a set outside 1 to 4 gives -1 either way.
    const FCase Cases[] = {
        {1, false, 1},   {2, false, 0}, {3, false, 4}, {4, false, 5}, {0, false, -1}, {5, false, -1},
        {10, false, -1}, {1, true, 3},  {4, true, 6},  {2, true, -1}, {3, true, -1},  {0, true, -1},
    };
    for (const FCase& C : Cases)
    {
        Pieces->CategorySize(OH_OH, FEquipmentRows::Weapon, 0, C.Set, C.bTwoHanded);
        for (int32 Breed = 0; Breed < 4; ++Breed)
            EXPECT_EQ(Weapon_GetEqStyle(OH_OH, Breed), C.Expected)
                << "set " << C.Set << (C.bTwoHanded ? " two-handed" : "") << " breed " << Breed;
    }
    // Weapon categories 6 and 7 have no style whatever their set.
    for (int32 Category : {6, 7})
    {
        // Set 2 gives style 0 in category 0, so the -1 here can only come from the category.
        Pieces->CategorySize(OH_OH, FEquipmentRows::Weapon, Category, 2);
        EXPECT_EQ(Weapon_GetEqStyle(OH_OH, HUMAN), -1) << Category;
    }
    // Row 8 is one past the rows the fixture fills. It gives -1 quietly, as the empty report list
    // below confirms.
    EXPECT_EQ(Weapon_GetEqStyle(8, HUMAN), -1);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(EquipmentStyle, SetIsReadFromTheBreedsOwnByte)
{
    // Bytes 21-24 hold the sets of breeds 2, 0, 1 and 3.
    const u_char Sets[] = {1, 2, 3, 4};
    // The bytes are poked by offset rather than through field names, so the record layout itself
    // is tested. The breeds are not stored in order: breed 0 reads byte 22 and gets set 2, where a
    // plain 21 + breed would give set 1.
    for (int32 K = 0; K < 4; ++K)
        Sheets->Poke<u_char>(PLANDTID_equipment_category_size, OH_OH, 21 + K, Sets[K]);
    struct FCase
    {
        int32 Breed, Set, Style;
    };
    for (const FCase& C : {FCase{2, 1, 1}, FCase{0, 2, 0}, FCase{1, 3, 4}, FCase{3, 4, 5}})
    {
        EXPECT_EQ(Weapon_GetEqSet(OH_OH, C.Breed), C.Set) << C.Breed;
        EXPECT_EQ(Weapon_GetEqStyle(OH_OH, C.Breed), C.Style) << C.Breed;
        EXPECT_EQ(Weapon_GetEqStyle_from_Globalkey(Key(OH_OH), C.Breed), C.Style) << C.Breed;
    }
    // This must come before the bad calls below, because they do leave reports.
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(Weapon_GetEqSet(OH_OH, NO_BREED), -1);
    EXPECT_EQ(Weapon_GetEqStyle(OH_OH, -1), -1);
    // The whole list is compared, so each of the two bad breeds, 4 and -1, must add exactly one
    // report.
    EXPECT_EQ(Reports(), (FStrings{"Invalid Slabel_sUNIT_BREED", "Invalid Slabel_sUNIT_BREED"}));
    Builtins->Clear();
    // A key with another high part is refused even though its low part names a valid row, and it
    // has a report of its own.
    EXPECT_EQ(Weapon_GetEqStyle_from_Globalkey(0x880000 + OH_OH, HUMAN), -1);
    EXPECT_EQ(Reports(), FStrings{"Invalid equip_globalkey!"});
}

TEST_F(EquipmentStyle, ShieldTypeAndTwoHandedPieces)
{
    struct FCase
    {
        int32 Set, Type;
    };
    // Only the exact values 10, 20 and 30 name a type. The set is not divided by ten: 15 gives 0,
    // not 1.
    for (const FCase& C : {FCase{10, 1}, FCase{20, 2}, FCase{30, 3}, FCase{0, 0}, FCase{15, 0}, FCase{2, 0}})
    {
        // Only breed 1's set changes. Breed 0 keeps set 20, which is why the human character below
        // still gets type 2 after this loop has ended on set 2.
        Pieces->CategorySizeRow(SHIELD).km_eq_set_breed1 = u_char(C.Set);
        EXPECT_EQ(Weapon_GetShieldType_Raw(SHIELD, 1), C.Type) << C.Set;
    }
    Wear(0, HUMAN, OH_OH, SHIELD);
    EXPECT_EQ(Weapon_GetShieldType(Key(SHIELD), 0), 2);
    EXPECT_EQ(Weapon_GetShieldType(0x880000 + SHIELD, 0), 0);
    struct FTwoHanded
    {
        int32 Row, Expected;
    };
    // The answer follows the set more than the mark: OH_TH and S_OH carry no two-handed mark yet
    // count as two-handed, because their sets are 1 and 4.
    for (const FTwoHanded& C :
         {FTwoHanded{OH_OH, 0}, FTwoHanded{OH_TH, 1}, FTwoHanded{TH_TH, 1}, FTwoHanded{S_FW, 0},
          FTwoHanded{S_OH, 1}, FTwoHanded{S_TH, 1}, FTwoHanded{SHIELD, 0}})
    {
        EXPECT_EQ(Weapon_CheckTwoHanded_Raw(0, C.Row), C.Expected) << C.Row;
        EXPECT_EQ(Weapon_CheckTwoHanded(0, Key(C.Row)), C.Expected) << C.Row;
    }
    EXPECT_EQ(Weapon_CheckTwoHanded(0, 0x880000 + TH_TH), 0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(EquipmentStyle, EnabledStylesFromTheWornPiecesAndTheClass)
{
    struct FCase
    {
        const char* Name;
        int32 Breed, Main, Sub, Current;
        bool bOh, bTh;
        int32 Expected;
    };
    // Without flags a plain sword allows only the style currently held. The two-hand flag adds
    // style 1 to style 0, giving bits 1 + 2 = 3, but a worn shield prevents that. A current style
    // the pieces cannot take, such as style 2 with one sword, gives no style at all even with both
    // flags. A set-1 piece or a two-handed one ignores the current style.
    const FCase Cases[] = {
        {"sword and shield, no two-hand flag", HUMAN, OH_OH, SHIELD, 0, false, false, B_OH_OH},
        {"sword and shield, two-hand flag", HUMAN, OH_OH, SHIELD, 0, false, true, B_OH_OH},
        {"sword alone, two-hand flag", HUMAN, OH_OH, -1, 0, false, true, B_OH_OH | B_OH_TH},
        {"sword alone held in both hands", HUMAN, OH_OH, -1, 1, false, false, B_OH_TH},
        {"sword alone in both hands, one-hand flag", HUMAN, OH_OH, -1, 1, true, false, B_OH_OH | B_OH_TH},
        {"sword alone in another style", HUMAN, OH_OH, -1, 2, true, true, 0},
        {"two swords, no flags, in oh_ww", HUMAN, OH_OH, OH_OH, 2, false, false, B_OH_WW},
        {"two swords, no flags, in oh_oh", HUMAN, OH_OH, OH_OH, 0, false, false, B_OH_OH},
        {"two swords, both flags", HUMAN, OH_OH, OH_OH, 3, true, true, B_OH_OH | B_OH_TH | B_OH_WW},
        {"sword with a set-1 piece", HUMAN, OH_OH, OH_TH, 0, true, true, 0},
        {"set-1 piece", HUMAN, OH_TH, -1, 0, true, true, B_OH_TH},
        {"two-handed set 1", HUMAN, TH_TH, -1, 0, false, false, B_TH_TH},
        {"set 4", HUMAN, S_OH, -1, 0, false, false, B_S_OH},
        {"two-handed set 4", HUMAN, S_TH, -1, 0, false, false, B_S_TH},
        {"four arms, set 3 alone", FOUR_ARMED, S_FW, -1, 4, true, true, 0},
        {"four arms, set 3 twice, in s_oh", FOUR_ARMED, S_FW, S_FW, 5, false, false, B_S_OH},
        {"four arms, set 3 twice, two-hand flag", FOUR_ARMED, S_FW, S_FW, 0, false, true, B_S_FW | B_S_OH},
        {"no main piece", HUMAN, -1, -1, 0, true, true, 0},
        {"an accessory in the main slot", HUMAN, RING, -1, 0, true, true, 0},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        Wear(0, C.Breed, C.Main, C.Sub, C.Current);
        ClassFlags(C.bOh, C.bTh);
        // Every bit starts set, so the check has to clear the styles that are not allowed and
        // still leave the reserve bit on. The second pass starts from 0 and proves the opposite:
        // allowed bits get set and the reserve bit stays off.
        SetStyleBits(0, 0x7F | B_RESERVE);
        // The return value is -1 on success as well as for a bad unit or breed, so only the style
        // bits tell the outcome.
        EXPECT_EQ(EqStyle_EnableCheck(0), -1) << C.Name;
        EXPECT_EQ(StyleBits(0), C.Expected | B_RESERVE) << C.Name;
        EXPECT_TRUE(Reports().empty()) << C.Name;
        SetStyleBits(0, 0);
        Script_EqStyle_EnableCheck(0);
        EXPECT_EQ(StyleBits(0), C.Expected) << C.Name << ": the reserve bit is kept as it was";
    }
}

TEST_F(EquipmentStyle, EnableCheckOfABadUnitOrBreedChangesNothing)
{
    // With a valid breed this piece would give B_TH_TH. Finding B_OH_OH unchanged afterwards shows
    // that the check leaves before it writes.
    Wear(0, NO_BREED, TH_TH, -1);
    SetStyleBits(0, B_OH_OH);
    EXPECT_EQ(EqStyle_EnableCheck(0), -1);
    EXPECT_EQ(StyleBits(0), B_OH_OH);
    EXPECT_EQ(EqStyle_EnableCheck2(0, 3), 0);
    EXPECT_EQ(EqStyle_EnableCheck(8), -1);
    EXPECT_EQ(EqStyle_EnableCheck2(8, 0), 0);
    // A two-handed style with a shield worn is reported.
    Wear(0, HUMAN, OH_OH, SHIELD, 1);
    EqStyle_EnableCheck(0);
    // The report is recorded with its %d unfilled. It does not stop the check: the current style 1
    // is still enabled.
    EXPECT_EQ(Reports(),
              FStrings{"EqStyle_EnableCheck : current style is two-handed but shield is equiped..%d"});
    EXPECT_EQ(StyleBits(0), B_OH_TH);
}

TEST_F(EquipmentStyle, SelectableStylesWithThePresentEquipment)
{
    struct FCase
    {
        const char* Name;
        int32 Breed, Main, Sub;
        int32 Selectable; // bits of styles 0-6
    };
    // These answers differ from those of EqStyle_EnableCheck and the two must not be merged. A
    // lone sword allows styles 0 and 1 here with no class flag set up, and a sword with a set-1
    // piece allows style 0, where the other check allows none.
    const FCase Cases[] = {
        {"sword alone", HUMAN, OH_OH, -1, B_OH_OH | B_OH_TH},
        {"sword and shield", HUMAN, OH_OH, SHIELD, B_OH_OH},
        {"two swords", HUMAN, OH_OH, OH_OH, B_OH_OH | B_OH_TH | B_OH_WW},
        {"sword with a set-1 piece", HUMAN, OH_OH, OH_TH, B_OH_OH},
        {"set-1 piece", HUMAN, OH_TH, -1, B_OH_TH},
        {"two-handed set 1", HUMAN, TH_TH, -1, B_TH_TH},
        {"four arms, set 3 alone", FOUR_ARMED, S_FW, -1, B_S_OH},
        {"four arms, set 3 twice", FOUR_ARMED, S_FW, S_FW, B_S_FW | B_S_OH},
        {"set 4", HUMAN, S_OH, -1, B_S_OH},
        {"two-handed set 4", HUMAN, S_TH, -1, B_S_TH},
        {"nothing worn", HUMAN, -1, -1, 0},
    };
    for (const FCase& C : Cases)
    {
        Wear(0, C.Breed, C.Main, C.Sub);
        for (int32 Style = -1; Style <= 7; ++Style)
        {
            // The range test comes first so that style -1 never reaches the shift, which would be
            // undefined. For two swords the mask is 7, so style 2 gives 7 >> 2 & 1 = 1 and style 3
            // gives 0.
            const int32 Expected = Style >= 0 && Style < 7 && (C.Selectable >> Style & 1);
            EXPECT_EQ(EqStyle_EnableCheck2(0, Style), Expected) << C.Name << ", style " << Style;
        }
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(EquipmentStyle, SetEnableWritesOneStyleBit)
{
    SetStyleBits(0, B_RESERVE);
    struct FStep
    {
        int32 Style, On, Bits;
    };
    // The steps build on each other, so their order matters. On values 1 and 3 set the bit and 2
    // clears it: style 3 gives 8, style 6 makes it 72, and clearing style 3 leaves 64.
    const FStep Steps[] = {{3, 1, B_TH_TH}, {6, 3, B_TH_TH | B_S_TH}, {3, 2, B_S_TH},
                           {7, 1, B_S_TH},  {-1, 1, B_S_TH},          {0, 1, B_S_TH | B_OH_OH}};
    for (const FStep& S : Steps)
    {
        EXPECT_EQ(EqStyle_SetEnable(0, S.Style, S.On), -1);
        EXPECT_EQ(StyleBits(0), S.Bits | B_RESERVE) << S.Style << " " << S.On;
    }
    EXPECT_EQ(EqStyle_SetEnable(8, 0, 1), -1);
}

TEST_F(EquipmentStyle, ClassFlagIsOneAsSoonAsAnEntryHasItElseTheLastEntryRead)
{
    FImpressRow& Zero = Sheets->Row<FImpressRow>(PLANDTID_battle_specials_impress, 0);
    FImpressRow& Two = Sheets->Row<FImpressRow>(PLANDTID_battle_specials_impress, 1);
    // A value of 2 is neither off nor the 1 that ends the search, so it reveals which entry was
    // read last.
    Two.km_eqstyle_change_oh = 2;
    Two.km_eqstyle_change_th = 2;
    Zero.km_eqstyle_change_oh = 0;
    struct FCase
    {
        const char* Name;
        s_short Entries[4];
        int32 Oh, Th;
    };
    // An entry of -1 is skipped and keeps the value read before it, so {0, 1, -1, -1} stays at 2.
    // An entry past the sheet counts as a read of 0: {1, 9, -1, -1} goes from 2 to 0. In {3, 1,
    // -1, -1} the two-hand search stops at 1 on the first entry, while the one-hand search goes on
    // to the 2.
    const FCase Cases[] = {
        {"all empty", {-1, -1, -1, -1}, 0, 0},
        {"one-hand flag in the last entry", {0, -1, -1, 2}, 1, 0},
        {"two-hand flag first, a 2 after", {3, 1, -1, -1}, 2, 1},
        {"a 2 last", {0, 1, -1, -1}, 2, 2},
        {"a 2 then a 0", {1, 0, -1, -1}, 0, 0},
        {"an entry past the sheet", {1, 9, -1, -1}, 0, 0},
    };
    Param(0).km_class_id = 1;
    for (const FCase& C : Cases)
    {
        for (int32 K = 0; K < 4; ++K)
            Sheets->Row<FUnitClassRow>(PLANDTID_unit_class, 1).km_class_bonus[K] = C.Entries[K];
        // The _Raw forms take a class id; the others take a character and go through its
        // km_class_id, so both must agree while character 0 has class 1.
        EXPECT_EQ(EqStyle_EnableCheck_HaveEnableOh_Raw(1), C.Oh) << C.Name;
        EXPECT_EQ(EqStyle_EnabelCheck_HaveEnableTh_Raw(1), C.Th) << C.Name;
        EXPECT_EQ(EqStyle_EnableCheck_HaveEnableOh(0), C.Oh) << C.Name;
        EXPECT_EQ(EqStyle_EnableCheck_HaveEnableTh(0), C.Th) << C.Name;
    }
    Param(0).km_class_id = -1;
    EXPECT_EQ(EqStyle_EnableCheck_HaveEnableOh(0), 0);
    EXPECT_EQ(EqStyle_EnableCheck_HaveEnableTh(0), 0);
    EXPECT_EQ(EqStyle_EnableCheck_GetChangeOh(2), 1);
    EXPECT_EQ(EqStyle_EnableCheck_GetChangeTh(2), 0);
    EXPECT_EQ(EqStyle_EnableCheck_GetChangeTh(3), 1);
    EXPECT_EQ(Sheets->Peek<u_char>(PLANDTID_battle_specials_impress, 2, 12), 1) << "one-hand flag at byte 12";
    EXPECT_EQ(Sheets->Peek<u_char>(PLANDTID_battle_specials_impress, 3, 11), 1) << "two-hand flag at byte 11";
}

TEST_F(EquipmentStyle, StyleRowFields)
{
    // One row per style, 0 to 6, so row 6 is the last and row 7 below is past the end, where the
    // getter returns 0 rather than -1.
    Sheets->Rows<FQuorPlanDataequipment_eqstyleSt>(PLANDTID_equipment_eqstyle, 7);
    auto& R = Sheets->Row<FQuorPlanDataequipment_eqstyleSt>(PLANDTID_equipment_eqstyle, 6);
    R.km_motion_type = 7;
    R.km_skill_growth_offset = 6;
    R.km_tatakau_1 = 100;
    // A negative value and one above 255 show that these fields are read as signed and wider than
    // a byte.
    R.km_tatakau_2 = -1;
    R.km_tatakau_3 = 300;
    EXPECT_EQ(EquipmentEQStyle_Get_motion_type(6), 7);
    EXPECT_EQ(EquipmentEQStyle_Get_skill_growth_offset(6), 6);
    EXPECT_EQ(EquipmentEQStyle_Get_tatakau_1(6), 100);
    EXPECT_EQ(EquipmentEQStyle_Get_tatakau_2(6), -1);
    EXPECT_EQ(EquipmentEQStyle_Get_tatakau_3(6), 300);
    EXPECT_EQ(Sheets->Peek<s_short>(PLANDTID_equipment_eqstyle, 6, 12), 300);
    EXPECT_EQ(EquipmentEQStyle_Get_motion_type(7), 0);
}
} // namespace
