// Items and the item key: the kind tests, category defines, prices, names,
// flags and sort ids by key and by row, the stack store's get flags, the
// free rows of the stores, the accessory get log and the parameter query.
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/ShopGoods.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/EquipmentFixture.h"

namespace
{
using FDaijiRow = FQuorPlanDataitem_daijiSt;
using FDouguRow = FQuorPlanDataitem_douguSt;
using FMaterialRow = FQuorPlanDataitem_materialSt;
using FMonsRow = FQuorPlanDataitem_monsSt;
using FLogRow = FQuorPlanDatat_accessory_get_logSt;

// Checks how one 32-bit key, with the sheet in the high half and the row in the low half, leads to
// an item's kind, price, name, flags, sort id and place in the stores. The fixture builds a few
// equipment pieces and small item sheets; a test sets fields in them and asks for the values by
// key and often by bare row as well. The tables mix good keys with -1, rows just past a sheet and
// keys of store sheets. Reports() collects the error messages, so it is cleared between cases
// where the message, or its absence, is part of the expected result.
constexpr int32 SWORD = 1;
constexpr int32 SHIELD = 2;
constexpr int32 RING = 3;
// Rows 0 to 2 exist in the four item sheets, so this number doubles as the first row outside them.
constexpr int32 ITEM_ROWS = 3;

// Row has to fit in 16 bits and must not be negative, or the OR would change the sheet half of the
// key. The same holds for the three helpers below.
constexpr int32 DaijiKey(int32 Row)
{
    return (PLANDTID_item_daiji << 16) | Row;
}
constexpr int32 DouguKey(int32 Row)
{
    return (PLANDTID_item_dougu << 16) | Row;
}
constexpr int32 MaterialKey(int32 Row)
{
    return (PLANDTID_item_material << 16) | Row;
}
constexpr int32 MonsKey(int32 Row)
{
    return (PLANDTID_item_mons << 16) | Row;
}

class ItemKey : public FEquipmentTest
{
protected:
    // The base fixture comes first, since Pieces and Sheets are used right after it. Pieces 1 to 3
    // are a weapon, a shield and an accessory, each through its own category size row.
    void SetUp() override
    {
        FEquipmentTest::SetUp();
        Pieces->CategorySize(0, FEquipmentRows::Weapon, 0, 2);
        Pieces->CategorySize(1, FEquipmentRows::Shield, FEquipmentRows::NoCategory, 10);
        Pieces->CategorySize(2, FEquipmentRows::Accessory);
        Pieces->CategorySize(3, FEquipmentRows::Weapon);
        // Overrides the type of a row that was just made a weapon, so it has to follow that call.
        // Piece 4 points at this row and therefore ends up with no category.
        Pieces->CategorySizeRow(3).km_type_row = 3; // past the type rows
        Pieces->Piece(SWORD, 0);
        Pieces->Piece(SHIELD, 1);
        Pieces->Piece(RING, 2);
        Pieces->Piece(4, 3);
        Sheets->Rows<FDaijiRow>(PLANDTID_item_daiji, ITEM_ROWS);
        Sheets->Rows<FDouguRow>(PLANDTID_item_dougu, ITEM_ROWS);
        Sheets->Rows<FMaterialRow>(PLANDTID_item_material, ITEM_ROWS);
        Sheets->Rows<FMonsRow>(PLANDTID_item_mons, ITEM_ROWS);
        Sheets->Rows<FLogRow>(PLANDTID_t_accessory_get_log, 3);
        // The ring is logged in slot 1 although its equipment row is 3, so mixing up log slot and
        // equipment row gives a wrong answer. The sword is left out on purpose of the later "no
        // log row" checks.
        const int32 Logged[] = {5, RING, 6};
        for (int32 L = 0; L < 3; ++L)
            Sheets->Row<FLogRow>(PLANDTID_t_accessory_get_log, L).km_eq_row = s_short(Logged[L]);
    }
    // T must be the row type that belongs to Sheet. The result is a reference, so assigning to it
    // changes the sheet the tested functions read.
    template <class T> T& Item(int32 Sheet, int32 Row) { return Sheets->Row<T>(Sheet, Row); }
};

// The kind follows from the key's sheet and a row inside that sheet; whether the party holds the
// item plays no part. Equipment answers with categories 0 to 2 and has no stack category, while
// tools, monster items, materials and key items answer 4, 5, 6 and 7 to both category questions.
TEST_F(ItemKey, KindTestsAndCategoryDefines)
{
    struct FCase
    {
        const char* Name;
        int32 Key;
        int32 Equipment, Daiji, Dougu, Material, Mons, Stack, StackCategory, Category;
    };
    const FCase Cases[] = {
        {"no item", -1, 0, 0, 0, 0, 0, 0, -1, -1},
        {"sword", Key(SWORD), 1, 0, 0, 0, 0, 0, -1, 0},
        {"shield", Key(SHIELD), 1, 0, 0, 0, 0, 0, -1, 1},
        {"ring", Key(RING), 1, 0, 0, 0, 0, 0, -1, 2},
        {"key item not in the store", DaijiKey(2), 0, 1, 0, 0, 0, 1, 7, 7},
        {"tool", DouguKey(0), 0, 0, 1, 0, 0, 1, 4, 4},
        {"material", MaterialKey(1), 0, 0, 0, 1, 0, 1, 6, 6},
        {"monster item", MonsKey(2), 0, 0, 0, 0, 1, 1, 5, 5},
        {"tool at the row count", DouguKey(ITEM_ROWS), 0, 0, 0, 0, 0, 0, -1, -1},
        {"store row", 0xE80001, 0, 0, 0, 0, 0, 0, -1, -1},
        {"sheet past the store", 0x7FFF0000, 0, 0, 0, 0, 0, 0, -1, -1},
    };
    for (const FCase& C : Cases)
    {
        // Messages must not carry over, because the last check of the loop expects silence, even
        // for the keys that are no item.
        Builtins->Clear();
        EXPECT_EQ(ItemCheck_IsEquipment(C.Key), C.Equipment) << C.Name;
        EXPECT_EQ(ItemCheck_IsItemDaiji(C.Key), C.Daiji) << C.Name;
        EXPECT_EQ(ItemCheck_IsItemDougu(C.Key), C.Dougu) << C.Name;
        EXPECT_EQ(ItemCheck_IsItemMaterial(C.Key), C.Material) << C.Name;
        EXPECT_EQ(ItemCheck_IsItemMons(C.Key), C.Mons) << C.Name;
        EXPECT_EQ(ItemCheck_IsStackItem(C.Key), C.Stack) << C.Name;
        EXPECT_EQ(ItemCheck_GetStackItemCategoryDefine(C.Key), C.StackCategory) << C.Name;
        EXPECT_EQ(ItemCheck_GetItemCategoryDefine(C.Key), C.Category) << C.Name;
        EXPECT_TRUE(Reports().empty()) << C.Name;
    }
    // An equipment key past the rows is reported by the category define.
    EXPECT_EQ(ItemCheck_GetItemCategoryDefine(Key(8)), -1);
    // Adds no message of its own: the single report expected next belongs to the category call
    // before it.
    EXPECT_EQ(ItemCheck_IsEquipment(Key(8)), 0);
    EXPECT_EQ(Reports(), FStrings{"Invalid equip_globalkey"});
}

// A key is valid when its sheet is an item or equipment sheet and its row lies inside it. Key(7)
// passes although no piece was set up there, so the content of the row does not count; Key(8) is
// the first one outside.
TEST_F(ItemKey, KeyIsValidWhenItsRowIsARowOfItsSheet)
{
    struct FCase
    {
        int32 Key, Invalid;
    };
    const FCase Cases[] = {{DouguKey(ITEM_ROWS - 1), 0},
                           {DouguKey(ITEM_ROWS), 1},
                           {Key(7), 0},
                           {Key(8), 1},
                           {-1, 1},
                           {0x7FFF0001, 1}};
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        EXPECT_EQ(ItemCommon_IsInvalid_ItemGlobalkey(C.Key), C.Invalid) << std::hex << C.Key;
        // Unlike the kind tests, this check reports a bad key, once per call.
        EXPECT_EQ(Reports(), C.Invalid ? FStrings{"Invalid globalkey!(%d)"} : FStrings{})
            << std::hex << C.Key;
    }
    // A count to add or remove must lie in 1 to 100, both ends included; the two loops test the
    // values on either side of each end.
    for (const int32 Count : {0, -1, 101})
        EXPECT_EQ(ItemCommon_IsInvalid_AddAndDelCount(Count), 1) << Count;
    for (const int32 Count : {1, 100})
        EXPECT_EQ(ItemCommon_IsInvalid_AddAndDelCount(Count), 0) << Count;
}

// The limit depends on the category: weapons go from -9 to 9, a shield at -10 is refused, and an
// accessory at 50 is accepted. A key without an equipment category is invalid here even at level
// 0.
TEST_F(ItemKey, LevelsAnItemMayHave)
{
    struct FCase
    {
        const char* Name;
        int32 Key, Level, Invalid;
    };
    const FCase Cases[] = {
        {"weapon at 9", Key(SWORD), 9, 0},
        {"weapon at -9", Key(SWORD), -9, 0},
        {"weapon at 10", Key(SWORD), 10, 1},
        {"weapon at -10", Key(SWORD), -10, 1},
        {"shield at -10", Key(SHIELD), -10, 1},
        {"accessory at 50", Key(RING), 50, 0},
        {"piece of no category", Key(4), 0, 1},
        {"row past the sheet", Key(8), 0, 1},
        {"tool", DouguKey(1), 0, 1},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(ItemCommon_IsInvalidEquipLevel(C.Key, C.Level), C.Invalid) << C.Name;
    // The raw form takes the equipment row instead of a key and applies the same weapon limit.
    EXPECT_EQ(ItemCommon_IsInvalidEquipLevel_Raw(SWORD, 10), 1);
    EXPECT_EQ(ItemCommon_IsInvalidItemLevel(Key(SWORD), 3), 0);
    EXPECT_EQ(ItemCommon_IsInvalidItemLevel(Key(SWORD), 30), 1);
    // The general check passes a stack item whatever the level, whereas the equipment check above
    // refuses a tool outright.
    EXPECT_EQ(ItemCommon_IsInvalidItemLevel(MonsKey(0), 30), 0) << "stack items have no level";
    // A store row is neither equipment nor a stack item, so it is refused even at level 0.
    EXPECT_EQ(ItemCommon_IsInvalidItemLevel(0xE80000, 0), 1);
}

TEST_F(ItemKey, PricesFollowTheNoBuyAndNoSellFlags)
{
    // A reference into the sheet; the flags set through it further down apply to the same sword
    // whose plain prices are checked first.
    FDataRow& E = Data(SWORD);
    E.km_buy_price = 1200;
    E.km_sell_price = 300;
    Item<FDaijiRow>(PLANDTID_item_daiji, 0).km_buy_price = 10;
    Item<FDaijiRow>(PLANDTID_item_daiji, 0).km_sell_price = 5;
    Item<FDouguRow>(PLANDTID_item_dougu, 0).km_buy_price = 20;
    Item<FDouguRow>(PLANDTID_item_dougu, 0).km_sell_price = 8;
    Item<FMaterialRow>(PLANDTID_item_material, 0).km_buy_price = 30;
    Item<FMaterialRow>(PLANDTID_item_material, 0).km_sell_price = 9;
    Item<FMonsRow>(PLANDTID_item_mons, 0).km_buy_price = 40;
    Item<FMonsRow>(PLANDTID_item_mons, 0).km_sell_price = 11;
    struct FCase
    {
        const char* Name;
        int32 Key, Buy, Sell;
    };
    // With no flag set the prices come straight from the rows. A key that is no item answers 0,
    // which differs from the -1 of an item that may not be traded.
    const FCase Plain[] = {{"equipment", Key(SWORD), 1200, 300}, {"key item", DaijiKey(0), 10, 5},
                           {"tool", DouguKey(0), 20, 8},         {"material", MaterialKey(0), 30, 9},
                           {"monster item", MonsKey(0), 40, 11}, {"store row", 0xE80000, 0, 0}};
    for (const FCase& C : Plain)
    {
        EXPECT_EQ(ItemCommon_GetBuyPrice(C.Key), C.Buy) << C.Name;
        EXPECT_EQ(ItemCommon_GetSellPrice(C.Key), C.Sell) << C.Name;
    }
    // Every flag set: the tool, monster-item and key-item buy prices have no flag.
    E.km_no_buy_flag = 1;
    // The prices stay in the rows, so a -1 below comes from the flag and not from a missing price.
    E.km_no_sell_flag = 1;
    Item<FDaijiRow>(PLANDTID_item_daiji, 0).km_no_sell_flag = 1;
    Item<FDouguRow>(PLANDTID_item_dougu, 0).km_no_sell_flag = 1;
    // Set as well to show that the tool's menu flag does not affect its buy price, which stays 20.
    Item<FDouguRow>(PLANDTID_item_dougu, 0).km_no_menu_flag = 1;
    Item<FMaterialRow>(PLANDTID_item_material, 0).km_no_buy_flag = 1;
    Item<FMaterialRow>(PLANDTID_item_material, 0).km_no_sell_flag = 1;
    Item<FMonsRow>(PLANDTID_item_mons, 0).km_no_sell_flag = 1;
    const FCase Flagged[] = {{"equipment", Key(SWORD), -1, -1},
                             {"key item", DaijiKey(0), 10, -1},
                             {"tool", DouguKey(0), 20, -1},
                             {"material", MaterialKey(0), -1, -1},
                             {"monster item", MonsKey(0), 40, -1}};
    for (const FCase& C : Flagged)
    {
        EXPECT_EQ(ItemCommon_GetBuyPrice(C.Key), C.Buy) << C.Name;
        EXPECT_EQ(ItemCommon_GetSellPrice(C.Key), C.Sell) << C.Name;
    }
    // The forms by row have to give the same answers as the forms by key, flags included.
    EXPECT_EQ(ItemCommon_GetBuyPrice_Eq(SWORD), -1);
    EXPECT_EQ(ItemCommon_GetBuyPrice_Material(0), -1);
    EXPECT_EQ(ItemCommon_GetBuyPrice_Dougu(0), 20);
    EXPECT_EQ(ItemCommon_GetSellPrice_Mons(0), -1);
    // Row 1 was left untouched, so it has neither price nor flag and answers 0 instead of -1.
    EXPECT_EQ(ItemCommon_GetSellPrice_Daiji(1), 0);
    // Pins the byte position of the flag inside the row, which the member name alone would not
    // show if the layout moved.
    EXPECT_EQ(Sheets->Peek<u_char>(PLANDTID_item_material, 0, 21), 1) << "the material's buy flag at 21";
}

// A name is itself a key: the word sheet of the item's kind in the high half and the word row in
// the low half. The sword's word row 12 in sheet 0x25 gives 0x25000C.
TEST_F(ItemKey, NamesAreWordKeysOfTheKindsWordSheet)
{
    Data(SWORD).km_name_word_row = 12;
    Item<FDaijiRow>(PLANDTID_item_daiji, 1).km_name_word_row = 3;
    Item<FDouguRow>(PLANDTID_item_dougu, 1).km_name_word_row = 4;
    // The row is cut to 16 bits before it joins the sheet: -2 becomes 0xFFFE and the key 0x2EFFFE.
    // Sign-extended to 32 bits it would overwrite the sheet half and leave -2.
    Item<FMaterialRow>(PLANDTID_item_material, 1).km_name_word_row = -2; // read as 65534
    Item<FMonsRow>(PLANDTID_item_mons, 1).km_name_word_row = 6;
    struct FCase
    {
        int32 Key, Expected;
    };
    const FCase Cases[] = {{Key(SWORD), 0x25000C},
                           {DaijiKey(1), 0x2C0003},
                           {DouguKey(1), 0x2D0004},
                           {MaterialKey(1), 0x2EFFFE},
                           {MonsKey(1), 0x2F0006},
                           {0xE80001, -1},
                           {-1, -1}};
    for (const FCase& C : Cases)
        EXPECT_EQ(ItemCommon_GetItemName(C.Key), C.Expected) << std::hex << C.Key;
    // The forms by row return the stored word row without a sheet, which is why the material
    // answers -2 here and not 65534.
    EXPECT_EQ(ItemCommon_GetEqName(SWORD), 12);
    EXPECT_EQ(ItemCommon_GetMaterialName(1), -2);
    EXPECT_EQ(ItemCommon_GetItemMonsName(1), 6);
    EXPECT_EQ(ItemCommon_GetDaijiName(1), 3);
    EXPECT_EQ(ItemCommon_GetDouguName(1), 4);
}

// The same stored sort id 7 is used for the four stack kinds, so the difference between the
// results is the base of the kind: 0 for tools, 4096 for monster items, 8192 for materials and
// 16384 for key items. The bases keep the kinds apart in one sorted list.
TEST_F(ItemKey, MenuFlagsBreakOnlyFlagAndSortIds)
{
    Data(SWORD).km_no_menu_flag = 1;
    Item<FDaijiRow>(PLANDTID_item_daiji, 2).km_no_menu_flag = 1;
    Item<FDaijiRow>(PLANDTID_item_daiji, 2).km_default_sort_id = 7;
    Item<FDouguRow>(PLANDTID_item_dougu, 2).km_default_sort_id = 7;
    // Set next to a menu flag that stays 0: a read of the wrong flag byte would show up as a 1 in
    // the menu column.
    Item<FMaterialRow>(PLANDTID_item_material, 2).km_no_buy_flag = 1;
    Item<FMaterialRow>(PLANDTID_item_material, 2).km_break_only_flag = 1;
    Item<FMaterialRow>(PLANDTID_item_material, 2).km_default_sort_id = 7;
    Item<FMonsRow>(PLANDTID_item_mons, 2).km_default_sort_id = 7;
    struct FCase
    {
        const char* Name;
        int32 Key, NoMenu, BreakOnly, SortId;
    };
    // Bad keys differ by kind: a row past an equipment or material sheet answers 0 for the menu
    // flag, but a store row, which is no item at all, answers 1.
    const FCase Cases[] = {
        {"equipment", Key(SWORD), 1, 0, 0},
        {"equipment past the rows", Key(8), 0, 0, 0},
        {"key item", DaijiKey(2), 1, 0, 16384 + 7},
        {"tool", DouguKey(2), 0, 0, 7},
        {"material (its menu flag at 22)", MaterialKey(2), 0, 1, 8192 + 7},
        {"monster item", MonsKey(2), 0, 0, 4096 + 7},
        {"material past the rows", MaterialKey(ITEM_ROWS), 0, 0, 0},
        {"store row", 0xE80000, 1, 0, 0},
    };
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(ItemCommon_GetNoMenuFlag(C.Key), C.NoMenu) << C.Name;
        EXPECT_EQ(ItemCommon_GetBreakOnlyFlag(C.Key), C.BreakOnly) << C.Name;
        EXPECT_EQ(ItemCommon_GetDefaultSortId(C.Key), C.SortId) << C.Name;
    }
    // The sort id lies at a different byte in key items than in tools (10 against 8), so one
    // offset cannot serve both sheets.
    EXPECT_EQ(Sheets->Peek<u_short>(PLANDTID_item_daiji, 2, 10), 7) << "key items keep their sort id at 10";
    EXPECT_EQ(Sheets->Peek<u_short>(PLANDTID_item_dougu, 2, 8), 7);
    EXPECT_EQ(ItemCommon_GetNoMenuFlag_Daiji(2), 1);
    EXPECT_EQ(ItemCommon_GetNoMenuFlag_Material(2), 0);
    EXPECT_EQ(ItemCommon_GetBreakOnlyFlag_Raw(2), 1);
    // A row past the sheet answers 0 instead of reading beyond it.
    EXPECT_EQ(ItemCommon_GetBreakOnlyFlag_Raw(ITEM_ROWS), 0);
    EXPECT_EQ(ItemCommon_GetDefaultSortId_Daiji(2), 16384 + 7);
    EXPECT_EQ(ItemCommon_GetDefaultSortId_Mons(2), 4096 + 7);
    EXPECT_EQ(ItemCommon_GetDefaultSortId_Material(2), 8192 + 7);
    EXPECT_EQ(ItemCommon_GetDefaultSortId_Dougu(2), 7);
}

// One byte holds two values: the lowest bit says that the item was obtained before, and the seven
// bits above it count the log. 201 is 2 * 100 + 1, so it gives the flag 1 and the count 100.
TEST_F(ItemKey, GetFlagsOfTheStackStore)
{
    // Tools 1 and 2 have store rows and tool 0 has none, which makes DouguKey(0) the missing item
    // in the checks below.
    PartyItem(1).km_globalkey = DouguKey(1);
    PartyItem(2).km_globalkey = DouguKey(2);
    struct FCase
    {
        int32 Flag, Already, LogNum;
    };
    for (const FCase& C : {FCase{0, 0, 0}, FCase{1, 1, 0}, FCase{2, 0, 1}, FCase{201, 1, 100}})
    {
        PartyItem(1).km_get_flag = u_char(C.Flag);
        EXPECT_EQ(ItemCommon_GetPartyItemGetFlag(DouguKey(1)), C.Flag);
        EXPECT_EQ(ItemCommon_GetAlreadyGetFlag(DouguKey(1)), C.Already) << C.Flag;
        EXPECT_EQ(ItemCommon_GetItemGetLogNum(DouguKey(1)), C.LogNum) << C.Flag;
    }
    // The answer is the row in the store, not the row in the item sheet; -1 means the key is not
    // there.
    EXPECT_EQ(ItemCheck_FindSameItem(DouguKey(2)), 2);
    EXPECT_EQ(ItemCheck_FindSameItem(DouguKey(0)), -1);
    EXPECT_EQ(ItemCommon_GetItemGetLogNum(DouguKey(0)), 0) << "no row";
    struct FSet
    {
        int32 Value, Stored;
    };
    // Values are held to 0-255 before they are stored. A bare cast to the byte would turn 300 into
    // 44 and -4 into 252.
    for (const FSet& S : {FSet{300, 255}, FSet{-4, 0}, FSet{6, 6}})
    {
        ItemCommon_SetPartyItemGetFlag(DouguKey(2), S.Value);
        EXPECT_EQ(PartyItem(2).km_get_flag, S.Stored) << S.Value;
    }
    // Sets the lowest bit and keeps the count: the 6 stored last becomes 7, still with a count of
    // 3.
    ItemCommon_SetAlreadyGetFlag(DouguKey(2));
    EXPECT_EQ(PartyItem(2).km_get_flag, 7);
    ItemCommon_SetAlreadyGetFlag(DouguKey(0)); // no row: nothing happens
    ItemCommon_SetPartyItemGetFlag(DouguKey(0), 9);
    // Row 0 is where a failed search would do damage if its result were mistaken for a row, so it
    // is the one checked.
    EXPECT_EQ(PartyItem(0).km_get_flag, 0);

    // Possession counts only held rows of stack-item keys.
    PartyItem(2).km_num = 3;
    EXPECT_EQ(ItemCheck_IsPossesion_PartyItem(DouguKey(2)), 1);
    // Tool 1 has a row with its key but no number, and that does not count as possession.
    EXPECT_EQ(ItemCheck_IsPossesion_PartyItem(DouguKey(1)), 0);
    EXPECT_TRUE(Reports().empty());
    // Equipment is not kept in this store; asking for it answers 0 and leaves a report, unlike a
    // stack item that is merely absent.
    EXPECT_EQ(ItemCheck_IsPossesion_PartyItem(Key(SWORD)), 0);
    EXPECT_EQ(Reports(), FStrings{"Invalid globalkey!"});
}

// The answer is the first free row of the store that the category uses. Categories are numbered
// differently here than in the category defines: 3 stands for the stack items as a whole, and 4 is
// already invalid.
TEST_F(ItemKey, VoidSlotAnswersAreFreeRowsOrMinusOne)
{
    StoreWeapon(0).km_globalkey = Key(SWORD);
    StoreAccessory(0).km_globalkey = Key(RING);
    StoreAccessory(1).km_globalkey = Key(RING);
    for (int32 R = 0; R < 3; ++R)
        PartyItem(R).km_globalkey = DouguKey(R);
    struct FCase
    {
        const char* Name;
        int32 Category, Expected;
    };
    // Weapons and shields share a store, so the sword in row 0 moves the shield's answer to 1 too.
    // Two rings give 2, and three tools give 3.
    const FCase Cases[] = {{"weapon", 0, 1}, {"shield", 1, 1}, {"accessory", 2, 2}, {"stack item", 3, 3}};
    for (const FCase& C : Cases)
        EXPECT_EQ(ItemCheck_FindVoidSlot(C.Category), C.Expected) << C.Name;
    // Takes an equipment row, and the category is looked up from the piece.
    EXPECT_EQ(ItemCheck_FindVoidSlot_from_Slabel_sEQ(SHIELD), 1);
    EXPECT_EQ(ItemCheck_FindVoidSlot_from_Globalkey(Key(RING)), 2);
    EXPECT_TRUE(Reports().empty());

    // A full store has no free row.
    for (int32 R = 0; R < StoreRows; ++R)
        StoreWeapon(R).km_globalkey = Key(SWORD);
    // A full store answers -1 like a bad argument does, but without a report; the messages are
    // what tells the two apart.
    EXPECT_EQ(ItemCheck_FindVoidSlot(0), -1);
    EXPECT_EQ(ItemCheck_FindVoidSlot_from_Globalkey(Key(SWORD)), -1);
    EXPECT_TRUE(Reports().empty());

    // Bad categories, pieces and keys answer -1 (never a row a caller could
    // write into) with their report.
    struct FBad
    {
        const char* Name;
        int32 Result;
        const char* Report;
    };
    // The calls run while the table is being built, and a braced list is evaluated from left to
    // right, so the reports arrive in the order of the rows.
    const FBad Bad[] = {
        {"category 4", ItemCheck_FindVoidSlot(4), " ERROR!\n Invalid ItemCategory(%d)!!!\n"},
        {"category -1", ItemCheck_FindVoidSlot(-1), " ERROR!\n Invalid ItemCategory(%d)!!!\n"},
        {"piece past the sheet", ItemCheck_FindVoidSlot_from_Slabel_sEQ(8), "Invalid globalkey (%d)\n"},
        {"key of a stack item", ItemCheck_FindVoidSlot_from_Globalkey(DouguKey(0)),
         "Invalid globalkey (%d)\n"},
        {"equipment key past the sheet", ItemCheck_FindVoidSlot_from_Globalkey(Key(8)),
         "Invalid globalkey (%d)"},
    };
    const FStrings Reported = Reports();
    // Stops the test when the numbers differ, since the loop below uses one index for both lists.
    ASSERT_EQ(Reported.size(), std::size(Bad));
    for (size_t I = 0; I < std::size(Bad); ++I)
    {
        EXPECT_EQ(Bad[I].Result, -1) << Bad[I].Name;
        EXPECT_EQ(Reported[I], Bad[I].Report) << Bad[I].Name;
    }
}

// Resolves a key of a store row to the key of the equipment lying in it. 0xE8 is the sheet of the
// weapon store and 0xE7 that of the accessory store, so 0xE80001 leads to the sword in row 1.
TEST_F(ItemKey, StoreKeysNameTheirEquipment)
{
    StoreWeapon(1).km_globalkey = Key(SWORD);
    StoreAccessory(2).km_globalkey = Key(RING);
    struct FCase
    {
        int32 PartyKey, Expected;
    };
    // The -1 cases are an empty row, the first row past the store, a key that already names
    // equipment and a key of some other sheet.
    const FCase Cases[] = {{0xE80001, Key(SWORD)},     {0xE70002, Key(RING)}, {0xE80000, -1},
                           {0xE80000 + StoreRows, -1}, {Key(SWORD), -1},      {0xE90001, -1}};
    for (const FCase& C : Cases)
        EXPECT_EQ(ItemCheck_GetWeaponDataGlobalkey(C.PartyKey), C.Expected) << std::hex << C.PartyKey;
    // The forms for one store take a bare row; a failed search result of -1 can be passed on and
    // comes back as -1.
    EXPECT_EQ(ItemCheck_PartyWeapon_GetWeaponDataGlobalkey(-1), -1);
    EXPECT_EQ(ItemCheck_PartyAcce_GetAccessoryDataGlobalkey(2), Key(RING));
}

// The log has a fixed row for each accessory it knows, found by equipment row; writing sets a mark
// in that row and does not add a new one. Equipment without a row cannot be marked.
TEST_F(ItemKey, AccessoryGetLog)
{
    EXPECT_EQ(ItemAdd_WriteAccessoryGetLog_FindSameAcceSlot(RING), 1);
    EXPECT_EQ(ItemAdd_WriteAccessoryGetLog_FindSameAcceSlot(SWORD), -1);
    EXPECT_EQ(ItemCheck_AccessoryIsAlreadyGet(Key(RING)), 0);
    ItemAdd_WriteAccessoryGetLog(Key(RING));
    EXPECT_EQ(ItemCheck_AccessoryIsAlreadyGet(Key(RING)), 1);
    EXPECT_EQ(ItemCheck_AccessoryIsAlreadyGet_Raw(RING), 1);
    ItemAdd_WriteAccessoryGetLog(Key(SWORD)); // no log row: nothing
    // A tool key whose row number is 1 must not be taken for equipment row 1, so this call changes
    // nothing either.
    ItemAdd_WriteAccessoryGetLog(DouguKey(1));
    EXPECT_EQ(ItemCheck_AccessoryIsAlreadyGet(Key(SWORD)), 0);
    EXPECT_EQ(ItemCheck_AccessoryIsAlreadyGet(DouguKey(1)), 0);
    struct FSet
    {
        int32 Value, Stored;
    };
    // The mark is held to 0 or 1: 5 is stored as 1 and -3 as 0. The first argument is a log slot,
    // not an equipment row.
    for (const FSet& S : {FSet{5, 1}, FSet{-3, 0}, FSet{1, 1}, FSet{0, 0}})
    {
        ItemAdd_WriteAccessoryGetLog_SetIsGet(2, S.Value);
        EXPECT_EQ(ItemAdd_WriteAccessoryGetLog_GetIsGet(2), S.Stored) << S.Value;
    }
    // Slot 3 is the first one past the three log rows and answers 0, as an unmarked slot would.
    EXPECT_EQ(ItemAdd_WriteAccessoryGetLog_GetIsGet(3), 0);
}

// One function answers several questions by number: 1000 gives the count held, 1001 the sell price
// and 10000 the sort id with the base of its kind. What it can answer depends on the sheet of the
// key, and a question it does not know for that sheet gives -1.
TEST_F(ItemKey, ParameterQueryByKey)
{
    Item<FMonsRow>(PLANDTID_item_mons, 1).km_sell_price = 55;
    Item<FMonsRow>(PLANDTID_item_mons, 1).km_default_sort_id = 9;
    // Store row 3 holds monster item 1; the differing numbers show whether a store key is really
    // followed to the item it names.
    PartyItem(3).km_globalkey = MonsKey(1);
    PartyItem(3).km_num = 12;
    struct FCase
    {
        const char* Name;
        int32 Key, Param, Expected;
    };
    // A key of the store row goes through the item for its sort id, 4096 + 9 = 4105, but does not
    // answer for the sell price. Equipment gives -1 even for the sort id.
    const FCase Cases[] = {
        {"count", MonsKey(1), 1000, 12},
        {"sell price", MonsKey(1), 1001, 55},
        {"sort id", MonsKey(1), 10000, 4096 + 9},
        {"another param", MonsKey(1), 1002, -1},
        {"stack store row: sort id", (PLANDTID_t_party_item << 16) | 3, 10000, 4096 + 9},
        {"stack store row: another param", (PLANDTID_t_party_item << 16) | 3, 1001, -1},
        {"equipment", Key(SWORD), 10000, -1},
    };
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(ItemCheck_GetItemParam_from_Globalkey(C.Key, C.Param), C.Expected) << C.Name;
        // The script entry has to agree with the direct call in every case, the -1 answers
        // included.
        EXPECT_EQ(Script_ItemCheck_GetItemParam_from_Globalkey(C.Key, C.Param), C.Expected) << C.Name;
    }
    // A shop goods row answers through the goods list.
    Sheets->Rows<FQuorPlanDatat_shop_goods_listSt>(PLANDTID_t_shop_goods_list, 5);
    // Row 4 is the last of the five goods rows, and the price is the goods row's own, not one from
    // an item sheet.
    Sheets->Row<FQuorPlanDatat_shop_goods_listSt>(PLANDTID_t_shop_goods_list, 4).km_price = 31;
    EXPECT_EQ(ItemCheck_GetItemParam_from_Globalkey((PLANDTID_t_shop_goods_list << 16) | 4, SHOP_PARAM_PRICE),
              31);
    // An unknown question to a goods row ends in -1 as well, the same answer the item sheets give.
    EXPECT_EQ(ItemCheck_GetItemParam_from_Globalkey((PLANDTID_t_shop_goods_list << 16) | 4, 7), -1);
}
} // namespace
