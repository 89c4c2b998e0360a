// Equipment pieces: the key forms, the classification as weapon, shield or
// accessory, weapon category and size, the accessory aim type and the plain
// fields with their defaults.
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/EquipmentFixture.h"

#include <cstring>
#include <initializer_list>

namespace
{
// Looks up equipment pieces in in-memory sheets and checks how they are classified and what their
// plain fields answer. The tests share three pieces laid out by the fixture, rewrite sheet rows in
// place, and then ask the same question by row and by global key, so both routes must agree. A key
// carries its sheet in the upper 16 bits and its row below them. Failed asserts collect in the
// shared builtins between calls, so a test that compares reports clears them before each case.
constexpr int32 SWORD = 1;
constexpr int32 SHIELD = 2;
constexpr int32 RING = 3;

// Piece rows and category-size rows are numbered apart: piece 1 uses category-size row 0, piece 2
// row 1 and piece 3 row 2. A test that edits the shield's size flags therefore writes row 1, not
// row 2.
class EquipmentData : public FEquipmentTest
{
protected:
    void SetUp() override
    {
        // The base setup creates Pieces and sizes the sheets, so it has to run before any row is
        // written here.
        FEquipmentTest::SetUp();
        Pieces->CategorySize(0, FEquipmentRows::Weapon, 0, 2);
        Pieces->CategorySize(1, FEquipmentRows::Shield, FEquipmentRows::NoCategory, 10, false, 2);
        Pieces->CategorySize(2, FEquipmentRows::Accessory);
        Pieces->Piece(SWORD, 0);
        Pieces->Piece(SHIELD, 1);
        Pieces->Piece(RING, 2);
    }
    // Writes a category-size row's weapon-category (6-13) or size (14-17) bytes.
    void Flags(int32 Row, int32 First, std::initializer_list<u_char> Values)
    {
        // Values go to consecutive bytes from First: {0, 0, 1, 0} from 14 puts its 1 in byte 16,
        // which reads back as size 2. Bytes past the end of a short list keep their old value, so
        // the cases give full lists.
        int32 Offset = First;
        for (u_char V : Values)
            Sheets->Poke<u_char>(PLANDTID_equipment_category_size, Row, Offset++, V);
    }
};

TEST_F(EquipmentData, KeyFormsNameTheirSheets)
{
    struct FCase
    {
        int32 Key, Expected;
    };
    // Each constant is a sheet number shifted left by 16, such as 0x7F in 0x7F0000, which leaves
    // the low half free for a row.
    const FCase Cases[] = {
        {EQUIPMENT_KEY_PIECE, 0x7F0000},           {EQUIPMENT_KEY_PARTY_WEAPON, 0xE80000},
        {EQUIPMENT_KEY_PARTY_ACCESSORY, 0xE70000}, {EQUIPMENT_KEY_UNIT_WEAPON, 0xF20000},
        {EQUIPMENT_KEY_KEY_ITEM, 0x880000},        {EQUIPMENT_KEY_CREATE_RECIPE, 0x980000},
        {EQUIPMENT_KEY_IMPROVE_RECIPE, 0x990000},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(C.Key, C.Expected) << std::hex << C.Expected;
    EXPECT_EQ(Equipment_RowOfKey(0x7F0000 + SWORD), SWORD);
    // The equipment_data sheet has rows 0 to 7, so 8 is the first row that must be refused.
    EXPECT_EQ(Equipment_RowOfKey(0x7F0008), -1) << "past the rows";
    EXPECT_EQ(Equipment_RowOfKey(0xE80000 + SWORD), -1) << "a store row";
    EXPECT_EQ(Equipment_RowOfKey(-1), -1);
    // A key that is refused gives -1 without a report, so callers may probe with any key.
    EXPECT_TRUE(Reports().empty());
}

TEST_F(EquipmentData, CategoryComesFromExactlyOneTypeFlag)
{
    const char* Wrong = " ERROR!\n You use wrong Equipment!!!\n";
    struct FCase
    {
        const char* Name;
        u_char Weapon, Shield, Accessory;
        int32 Expected;
        FStrings Reports;
    };
    // Exactly one flag must be set, and its value must be 1. Two flags, no flag or a flag of 2 all
    // give -1 and a report.
    const FCase Cases[] = {
        {"weapon", 1, 0, 0, 0, {}},        {"shield", 0, 1, 0, 1, {}},
        {"accessory", 0, 0, 1, 2, {}},     {"accessory with a stray weapon flag", 1, 0, 1, -1, {Wrong}},
        {"no flag", 0, 0, 0, -1, {Wrong}}, {"a flag of 2", 2, 0, 0, -1, {Wrong}},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        // Type row 2 is the one the ring reaches through its category-size row, so one edit serves
        // the lookup by type row and the lookup by key.
        auto& T = Sheets->Row<FEquipmentRows::FTypeRow>(PLANDTID_equipment_type, 2);
        T.km_is_weapon = C.Weapon;
        T.km_is_shield = C.Shield;
        T.km_is_accessory = C.Accessory;
        EXPECT_EQ(Weapon_GetEqCategory(2), C.Expected) << C.Name;
        EXPECT_EQ(Weapon_GetEqCategory_from_Globalkey(Key(RING)), C.Expected) << C.Name;
        // Both lookups above report a bad row once each, hence twice the listed count.
        EXPECT_EQ(Reports().size(), 2 * C.Reports.size()) << C.Name;
    }
    Builtins->Clear();
    // The type rows end at 2. A row past them gives its own report, different from that of a row
    // with bad flags.
    EXPECT_EQ(Weapon_GetEqCategory(3), -1);
    EXPECT_EQ(Reports(), FStrings{"Invalid EqType!"});
}

TEST_F(EquipmentData, CategoryTestsByRowAndByKey)
{
    struct FCase
    {
        const char* Name;
        int32 Key;
        int32 Weapon, Shield, Accessory, WeaponShield, Category;
        FStrings Reports; // of the category by key
    };
    // The weapon-or-shield test accepts the first two pieces and refuses the ring. Key -1 counts
    // as no equipment and stays silent, while another sheet's key or a row past the sheet is
    // reported by the category lookup.
    const FCase Cases[] = {
        {"sword", Key(SWORD), 1, 0, 0, 1, 0, {}},
        {"shield", Key(SHIELD), 0, 1, 0, 1, 1, {}},
        {"ring", Key(RING), 0, 0, 1, 0, 2, {}},
        {"no key", -1, 0, 0, 0, 0, -1, {}},
        {"key item", 0x880000 + SWORD, 0, 0, 0, 0, -1, {"Invalid equip_globalkey"}},
        {"row past the sheet", Key(8), 0, 0, 0, 0, -1, {"Invalid equip_globalkey"}},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        EXPECT_EQ(Weapon_CheckIsWeapon(C.Key), C.Weapon) << C.Name;
        EXPECT_EQ(Weapon_CheckIsShield(C.Key), C.Shield) << C.Name;
        EXPECT_EQ(Weapon_CheckAccessory(C.Key), C.Accessory) << C.Name;
        EXPECT_EQ(Weapon_CheckIsWeaponShield(C.Key), C.WeaponShield) << C.Name;
        // This has to come before the category lookup, which does report bad keys. The four
        // yes-or-no tests answer 0 for them in silence.
        EXPECT_TRUE(Reports().empty()) << C.Name;
        EXPECT_EQ(Weapon_GetEqCategory_from_Globalkey(C.Key), C.Category) << C.Name;
        EXPECT_EQ(Reports(), C.Reports) << C.Name;
    }
    EXPECT_EQ(Weapon_CheckIsShield_Raw(SHIELD), 1);
    EXPECT_EQ(Weapon_CheckIsWeaponShield_Raw(RING), 0);
    EXPECT_EQ(Weapon_GetEqType(SHIELD), 1);
    EXPECT_EQ(Weapon_GetEqType_from_Globalkey(0x880000 + SHIELD), -1);
    Builtins->Clear();
    EXPECT_EQ(Weapon_GetEqType(8), -1);
    EXPECT_EQ(Reports(), FStrings{"Invalid sEQ_Lable!"});
}

TEST_F(EquipmentData, WeaponCategoryIsTheOneFlagSet)
{
    const char* Invalid =
        "Invalid Equipment Data (item_equipment.xls/equipment_category_size : index_id = %d)";
    struct FCase
    {
        const char* Name;
        std::initializer_list<u_char> Flags; // bytes 6-13
        int32 Expected;
        bool bReported;
    };
    // The answer is the position of the single flag equal to 1: in the staff case byte 11 is set,
    // and 11 - 6 gives 5.
    const FCase Cases[] = {
        {"sword", {1, 0, 0, 0, 0, 0, 0, 0}, 0, false},
        {"staff", {0, 0, 0, 0, 0, 1, 0, 0}, 5, false},
        {"category 7", {0, 0, 0, 0, 0, 0, 0, 1}, 7, false},
        {"no flag", {0, 0, 0, 0, 0, 0, 0, 0}, -1, true},
        {"two flags", {1, 0, 0, 1, 0, 0, 0, 0}, -1, true},
        {"a flag of 2", {0, 2, 0, 0, 0, 0, 0, 0}, -1, true},
    };
    Pieces->CategorySize(4, FEquipmentRows::Weapon);
    // The sword is moved to category-size row 4, so the flags written there reach the lookup by
    // key as well as the lookup by row.
    Data(SWORD).km_category_size_row = 4;
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        Flags(4, 6, C.Flags);
        EXPECT_EQ(Weapon_GetWeaponCategory_Raw2nd(4), C.Expected) << C.Name;
        EXPECT_EQ(Weapon_GetWeaponCategory(Key(SWORD)), C.Expected) << C.Name;
        EXPECT_EQ(Reports(), (C.bReported ? FStrings{Invalid, Invalid} : FStrings{})) << C.Name;
        if (C.bReported)
        {
            // The last argument of the report is the category-size row, 4, and not the piece's own
            // row, 1.
            EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_Assert)[0].Args.back(), 4) << "the row";
        }
    }
    Builtins->Clear();
    EXPECT_EQ(Weapon_GetWeaponCategory_Raw2nd(8), -1);
    EXPECT_EQ(Weapon_GetWeaponCategory_Raw(8), -1);
    EXPECT_EQ(Weapon_GetWeaponCategory(-1), -1);
    EXPECT_EQ(Weapon_GetWeaponCategory(0x880000 + SWORD), -1);
    EXPECT_TRUE(Reports().empty()) << "rows outside the sheets are not reported";
}

TEST_F(EquipmentData, SizeIsTheOneSizeFlagSet)
{
    struct FCase
    {
        std::initializer_list<u_char> Flags; // bytes 14-17
        int32 Expected;
    };
    // As with the weapon category, one flag must be set, but here no flag or two flags give -1
    // without a report; the empty report list at the end covers these cases too.
    const FCase Cases[] = {{{0, 0, 1, 0}, 2}, {{0, 0, 0, 1}, 3}, {{0, 0, 0, 0}, -1}, {{1, 1, 0, 0}, -1}};
    for (const FCase& C : Cases)
    {
        Flags(1, 14, C.Flags);
        EXPECT_EQ(Weapon_GetSize_Raw2nd(1), C.Expected);
        EXPECT_EQ(Weapon_GetSize(Key(SHIELD)), C.Expected);
    }
    // A piece without a category-size row has no size, and the lookup must stop at -1 instead of
    // using it as a row.
    Data(SHIELD).km_category_size_row = -1;
    EXPECT_EQ(Weapon_GetSize_Raw(SHIELD), -1);
    EXPECT_EQ(Weapon_GetSize(0x880000 + SHIELD), -1);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(EquipmentData, AccessoryAimTypeTestsItsFlagsInOrder)
{
    struct FCase
    {
        std::initializer_list<int32> Bytes; // set to 1
        int32 Expected;
    };
    // The pairs fix the order of the tests: with 118 and 126 both set the answer is 0, so 126 is
    // tried before 118, and likewise 127 before 119. Reordering the tests would change the answer
    // for pieces with several flags.
    const FCase Cases[] = {
        {{126}, 0},      {{118}, 1},      {{127}, 2}, {{119}, 3},      {{125}, 9},
        {{118, 126}, 0}, {{119, 127}, 2}, {{}, -1},   {{120, 124}, 4},
    };
    for (const FCase& C : Cases)
    {
        // Flags from the previous case would otherwise win by order and hide the one under test.
        std::memset(Data(RING).km_acce_aim_flags, 0, sizeof(Data(RING).km_acce_aim_flags));
        for (int32 B : C.Bytes)
            Sheets->Poke<u_char>(PLANDTID_equipment_data, RING, B, 1);
        EXPECT_EQ(Weapon_GetAcceAimType_Raw(RING), C.Expected) << *C.Bytes.begin();
        EXPECT_EQ(Weapon_GetAcceAimType(Key(RING)), C.Expected);
    }
    EXPECT_EQ(Weapon_GetAcceAimType(0x880000 + RING), -1);
    EXPECT_EQ(Weapon_GetAcceAimType_Raw(8), -1);
}

TEST_F(EquipmentData, FieldsAnswerTheirDefaultsForBadRowsAndKeys)
{
    FDataRow& D = Data(SWORD);
    D.km_impress_row = 3;
    D.km_ct = 40;
    D.km_no_menu_flag = 1;
    D.km_no_buy_flag = 1;
    D.km_eq_rank = 4;
    D.km_level_row = 1;
    D.km_default_sort_id = 777;
    D.km_attribute_row = 1;
    D.km_cro_on_rate = 11;
    D.km_crd_sc_rate = 14;
    using FGet = int32 (*)(int32);
    struct FCase
    {
        const char* Name;
        FGet Raw, ByKey;
        int32 Value, BadRow, OtherSheet;
    };
    // The fallback depends on the field. Getters that answer a row use -1, because 0 is a real
    // row, while weights, flags and ranks fall back to 0. The weight is the 40 stored in km_ct.
    const FCase Cases[] = {
        {"category size", Weapon_GetCategorySize_Raw, Weapon_GetCategorySize, 0, -1, -1},
        {"impress", Weapon_GetBtlImpress_Raw, Weapon_GetBtlImpress, 3, -1, -1},
        {"weight", Weapon_GetWeight_Raw, Weapon_GetWeight, 40, 0, 0},
        {"no menu", Weapon_GetNoMenuFlag_Raw, Weapon_GetNoMenuFlag, 1, 0, 0},
        {"not aimed", Weapon_GetNotAimFlag_Raw, Weapon_GetNotAimFlag, 1, 0, 0},
        {"rank", Weapon_GetEqRank_Raw, Weapon_GetEqRank, 4, 0, 0},
        {"level row", Weapon_GetSlabel_equipment_level_Raw, Weapon_GetSlabel_equipment_level, 1, -1, -1},
    };
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(C.Raw(SWORD), C.Value) << C.Name;
        EXPECT_EQ(C.ByKey(Key(SWORD)), C.Value) << C.Name;
        EXPECT_EQ(C.Raw(8), C.BadRow) << C.Name;
        EXPECT_EQ(C.ByKey(Key(8)), C.BadRow) << C.Name;
        EXPECT_EQ(C.ByKey(0x880000 + SWORD), C.OtherSheet) << C.Name;
    }
    EXPECT_EQ(Weapon_GetDefaultSortId(SWORD), 777);
    EXPECT_EQ(Weapon_GetAddAttribute(SWORD), 1);
    EXPECT_EQ(Weapon_GetCroOnRate(SWORD), 11);
    EXPECT_EQ(Weapon_GetCrdScRate(SWORD), 14);
    // Each rank adds 20 to the priority passed in: rank 4 with priority 5 gives 85.
    EXPECT_EQ(Weapon_GetReservePriority_Raw(SWORD, 5), 5 + 4 * 20);
    EXPECT_EQ(Weapon_GetReservePriority(Key(SWORD), 5), 85);
    EXPECT_EQ(Weapon_GetReservePriority(0x880000 + SWORD, 5), -1);
    // A priority near the top of the range wraps as a 32-bit value.
    EXPECT_EQ(Weapon_GetReservePriority_Raw(SWORD, 0x7FFFFFF0), int32(0x7FFFFFF0u + 80u));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(EquipmentData, AttackAttributesAndTheirTimelineKindThroughTheAttributeRow)
{
    FAttributeRow& A = Sheets->Row<FAttributeRow>(PLANDTID_battle_specials_attribute, 1);
    A.km_vorl_attr = 6;
    const u_char Attacks[] = {10, 20, 30, 40};
    std::memcpy(A.km_attr_atk, Attacks, sizeof(Attacks));
    // Pins the layout: the four attack bytes start at byte 3 of the attribute row.
    EXPECT_EQ(Sheets->Peek<u_char>(PLANDTID_battle_specials_attribute, 1, 3), 10);
    Data(SWORD).km_attribute_row = 1;
    // The raw getters take an attribute row and the others a piece row. Both are 1 here, because
    // the sword points at attribute row 1.
    const int32 ByRow[] = {Weapon_GetAttrAtkZan_Raw(1), Weapon_GetAttrAtkDa_Raw(1),
                           Weapon_GetAttrAtkShou_Raw(1), Weapon_GetAttrAtkKantu_Raw(1)};
    const int32 ByPiece[] = {Weapon_GetAttrAtkZan(SWORD), Weapon_GetAttrAtkDa(SWORD),
                             Weapon_GetAttrAtkShou(SWORD), Weapon_GetAttrAtkKantu(SWORD)};
    for (int32 K = 0; K < 4; ++K)
    {
        EXPECT_EQ(ByRow[K], Attacks[K]) << K;
        EXPECT_EQ(ByPiece[K], Attacks[K]) << K;
    }
    EXPECT_EQ(Equipment_GetWeaponVorlAttr(SWORD), 6);
    // The attribute sheet has rows 0 and 1. Past it an attack value falls back to 0, but the
    // timeline kind to -1.
    Data(SWORD).km_attribute_row = 2; // outside the attribute sheet
    EXPECT_EQ(Weapon_GetAttrAtkZan(SWORD), 0);
    EXPECT_EQ(Equipment_GetWeaponVorlAttr(SWORD), -1);
    Data(SWORD).km_attribute_row = -1;
    EXPECT_EQ(Equipment_GetWeaponVorlAttr(SWORD), -1);
    // Breed 3 is the last one accepted; 4 stands for no breed in the fixture.
    EXPECT_EQ(Weapon_CheckBreedIsHuman(3), 1);
    EXPECT_EQ(Weapon_CheckBreedIsHuman(4), 0);
    EXPECT_EQ(Weapon_CheckBreedIsHuman(-1), 0);
}
} // namespace
