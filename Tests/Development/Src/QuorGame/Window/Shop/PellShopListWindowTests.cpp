// The shop's goods list and its category tab over the common windows' kit:
// paging and wrapping, drag marking, refused rows (stock 0, money, carry
// limits), the sort sub-menu's choices and the tab's availability scans and
// steps. Entries are given to the list directly where the rows' source does
// not matter; the tab scans rows of "t_shop_goods_list".
#include "Development/Src/QuorGame/Window/Shop/PellShopListWindow.h"

#include "Development/Src/QuorGame/Window/Shop/PellShopCategoryTabWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopMenuController.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSelectWindows.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrl.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyCallerTestSupport.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/Shop/PellShopPanelsTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Drives the list window directly: tests fill its entry arrays and cursor fields, call a method or
// run frames, then read the fields and sounds back. The tab tests further down build on this
// set-up as well.
class PellShopListTest : public FPellCommonWindowTest
{
protected:
    void SetUp() override
    {
        // The classes and the party callers' names are touched before the base SetUp runs, the
        // same order the list drawing tests keep; a window class added to these tests belongs in
        // this group.
        UPellShopListWindow::StaticClass();
        UPellShopCategoryTabWindow::StaticClass();
        UPellShopMenu::StaticClass();
        DaxPartyCallers_NameClasses();
        UDaxMenuPartyGoodsCtrl::StaticClass();
        FPellCommonWindowTest::SetUp();
        // Held keys are answered from the Held set, and just for the test's own Input object; a
        // query with another object gets false. The lambda captures this, so it may not be called
        // after the fixture is gone.
        PellCommonWindow_GetLinks().IsVKeyPrs = [this](UObject* In, uint8 VKey)
        { return In == Input && Held.count(VKey) > 0; };
        List = Create<UPellShopListWindow>();
        ASSERT_NE(List, nullptr);
        List->PlayerInput = Input;
        // The script's state is static and outlives a test, so it is cleared here as well as in
        // TearDown; otherwise recorded calls or wearable keys of an earlier test could reach this
        // one.
        FShopLogicScript::Reset();
    }
    void TearDown() override
    {
        FShopLogicScript::bOn = false;
        FShopLogicScript::Reset();
        // Menu may be null when the set-up stopped early. The shop is released before the base
        // TearDown, while the fixture still stands.
        if (Menu)
            Menu->ReleaseShopMenu();
        FPellCommonWindowTest::TearDown();
    }

    // Count entries of Kind in sell mode (no equip checks), order values
    // 0, 1, 2..., every third one untradeable when asked.
    void Fill(int32 Count, uint8 Kind = PELLSHOP_KIND_TOOL, bool bSomeUntradeable = false)
    {
        // Fill forces sell mode, so a test that wants buy mode has to set m_ShopMode after calling
        // it.
        List->m_ShopMode = PELLSHOP_MODE_SELL;
        List->m_AllEntries.clear();
        for (int32 I = 0; I < Count; ++I)
        {
            FPellShopListEntry Entry;
            Entry.Kind = Kind;
            // Keys and references carry the sheet in the upper 16 bits and the row in the lower
            // 16. The shift binds tighter than the or, so this reads as (sheet << 16) | I.
            Entry.ItemKey = PELLSHOP_SHEET_DOUGU << 16 | I;
            Entry.GoodsRef = PELLSHOP_SHEET_PARTY_ITEM << 16 | I;
            Entry.Order = I;
            Entry.Count = 1;
            Entry.Price = 10;
            // With ten entries this makes 2, 5 and 8 untradeable; the drag marking cases count on
            // exactly these.
            if (bSomeUntradeable && I % 3 == 2)
                Entry.Flags |= PELLSHOPENTRY_NOT_TRADEABLE;
            List->m_AllEntries.push_back(Entry);
        }
        // The rebuild filters by the list's current m_Category, so a category that does not fit
        // Kind would leave nothing shown. Reading Played() here throws away earlier sounds, so
        // that the next read holds just what the test caused.
        List->RebuildShownList();
        Played();
    }
    // Sets the three paging fields without any check. Callers must keep Cursor = Top + Row, as in
    // cursor 9, row 6, top 3.
    void Place(int32 Cursor, int32 Row, int32 Top)
    {
        List->Cursor = Cursor;
        List->m_CursorRow = Row;
        List->m_TopRow = Top;
    }
    // Gives the row numbers of the marked entries in shown order, taken from the lower half of
    // GoodsRef. A marked entry that the category or the filter hides is not reported.
    std::vector<int32> Marked() const
    {
        std::vector<int32> Out;
        for (const FPellShopListEntry& Entry : List->m_ShownEntries)
            if (Entry.IsMarked())
                Out.push_back(Entry.GoodsRef & 0xFFFF);
        return Out;
    }

    // A shop whose own windows (top, preview list and tab) are gone, so that
    // only the test's windows take the keys.
    UPellShopMenu* QuietShop()
    {
        // Returns null when no shop menu came up, so callers assert on the result before using it.
        Menu->CreateShopMenu(TEXT(""));
        UPellShopMenu* Shop = PellShop_GetMenu();
        if (!Shop)
            return nullptr;
        // Pointers are looped over so that DestroyWindow is handed the menu's own id fields and
        // not copies of them.
        for (int32* Id : {&Shop->m_TopWindowId, &Shop->m_ListWindowId, &Shop->m_CategoryTabWindowId})
            Windows->DestroyWindow(*Id);
        // The menu now finds the test's list under its list window id; without this the tab and
        // the sale could not work on List. It has to follow the loop above, which destroys the
        // window that id named before.
        Shop->m_ListWindowId = List->WindowId;
        UPellShopMenu::SetBit(Shop->m_TalkFlags, PELLSHOP_TALK_WAIT, false);
        return Shop;
    }

    // Created anew in SetUp for each test.
    UPellShopListWindow* List = nullptr;
    // Virtual key codes that count as held down when the key link is asked; empty means no
    // modifier.
    std::set<uint8> Held;
};

// The page is seven rows high, so ten entries have their last page at top 3. A step that would
// pass an end stops on that end first; a further step from the end itself wraps to the other side.
TEST_F(PellShopListTest, CursorStepsPagesStopsAndWraps)
{
    struct FCase
    {
        const char* Name;
        int32 Count;
        int32 Cursor, Row, Top;
        bool bDown;
        int32 Step;
        int32 ExpectedCursor, ExpectedRow, ExpectedTop;
        // Sound ids in the order played: 5 for a step of one, 9 for a page step, and an empty list
        // when the cursor cannot move.
        std::vector<int32> Sounds;
    };
    // Examples: from 5 a page down would reach 12 and is held at 9, which is row 6 of top 3. From
    // 3 a page up would reach -4 and is held at 0. Scrolling by one keeps the cursor on the edge
    // row: 6 with top 0 becomes 7 with top 1, still row 6.
    const FCase Cases[] = {
        {"one down", 10, 0, 0, 0, true, 1, 1, 1, 0, {5}},
        {"down past the page scrolls", 10, 6, 6, 0, true, 1, 7, 6, 1, {5}},
        {"down on the last wraps", 10, 9, 6, 3, true, 1, 0, 0, 0, {5}},
        {"a page past the end stops on the last", 10, 5, 5, 0, true, 7, 9, 6, 3, {9}},
        {"a page from the last wraps", 10, 9, 6, 3, true, 7, 0, 0, 0, {9}},
        {"a short list stops on its last", 5, 1, 1, 0, true, 7, 4, 4, 0, {9}},
        {"up on the first wraps to the last page", 10, 0, 0, 0, false, 1, 9, 6, 3, {5}},
        {"up on the first of a short list", 5, 0, 0, 0, false, 1, 4, 4, 0, {5}},
        {"up above the page scrolls", 10, 7, 0, 7, false, 1, 6, 0, 6, {5}},
        {"a page up past the start stops on the first", 10, 3, 3, 0, false, 7, 0, 0, 0, {9}},
        {"one entry takes no step", 1, 0, 0, 0, true, 1, 0, 0, 0, {}},
    };
    for (const FCase& C : Cases)
    {
        Fill(C.Count);
        Place(C.Cursor, C.Row, C.Top);
        if (C.bDown)
            List->CursorDown(C.Step);
        else
            List->CursorUp(C.Step);
        EXPECT_EQ(List->Cursor, C.ExpectedCursor) << C.Name;
        EXPECT_EQ(List->m_CursorRow, C.ExpectedRow) << C.Name;
        EXPECT_EQ(List->m_TopRow, C.ExpectedTop) << C.Name;
        EXPECT_EQ(Played(), C.Sounds) << C.Name;
    }
}

// Marking covers the entries after the starting one up to and including the one reached. The
// starting entry is left alone, and a wrap marks its target without the entries in between.
TEST_F(PellShopListTest, DragMarkingTogglesTheTradeableEntriesPassedAndNothingOutside)
{
    struct FCase
    {
        const char* Name;
        int32 Cursor, Row, Top;
        bool bDown;
        int32 Step;
        std::vector<int32> Expected;
    };
    // Entries 2, 5 and 8 are untradeable. A page down from 0 reaches 7 and passes 1 to 7, which
    // leaves 1, 3, 4, 6 and 7. From 7 it stops at 9 and passes 8 and 9, which leaves 9.
    const FCase Cases[] = {
        {"one step marks the entry reached", 0, 0, 0, true, 1, {1}},
        {"a page marks every tradeable entry passed", 0, 0, 0, true, 7, {1, 3, 4, 6, 7}},
        {"a page stopped by the end stays inside", 7, 6, 1, true, 7, {9}},
        {"a wrap marks entry 0 alone", 9, 6, 3, true, 1, {0}},
        {"a page up stopped by the start", 3, 3, 0, false, 7, {0, 1}},
        {"an untradeable entry reached is left", 1, 1, 0, true, 1, {}},
    };
    for (const FCase& C : Cases)
    {
        // Refilled for each case because marking toggles: marks left by the case before would be
        // switched off instead of on.
        Fill(10, PELLSHOP_KIND_TOOL, true);
        List->m_ListFlags |= PELLSHOPLIST_MARKING;
        Place(C.Cursor, C.Row, C.Top);
        // 37 is the key code the list takes as the drag modifier. The marking flag alone is not
        // enough, as the last part of the test shows.
        Held = {37};
        if (C.bDown)
            List->CursorDown(C.Step);
        else
            List->CursorUp(C.Step);
        EXPECT_EQ(Marked(), C.Expected) << C.Name;
    }
    // Without the modifier nothing is marked.
    Fill(10);
    List->m_ListFlags |= PELLSHOPLIST_MARKING;
    Held.clear();
    List->CursorDown(7);
    EXPECT_TRUE(Marked().empty());
}

// Category 0 shows everything and category 1 takes weapons and shields together. Sorting by Order
// gives 3 (order 0), then 1 and 2 (both order 1, kept as added), then 4 (order 2) and 0 (order 5).
TEST_F(PellShopListTest, EntriesAreShownByCategoryInOrderWithEqualOrdersInSheetOrder)
{
    List->m_ShopMode = PELLSHOP_MODE_SELL;
    const struct
    {
        uint8 Kind;
        int32 Order;
    } Rows[] = {{PELLSHOP_KIND_TOOL, 5},
                {PELLSHOP_KIND_SHIELD, 1},
                {PELLSHOP_KIND_WEAPON, 1},
                {PELLSHOP_KIND_MATERIAL, 0},
                {PELLSHOP_KIND_TOOL, 2}};
    int32 Ref = 0;
    for (const auto& R : Rows)
    {
        FPellShopListEntry Entry;
        Entry.Kind = R.Kind;
        Entry.Order = R.Order;
        // Ref counts up in the order of adding, so the lower half of GoodsRef identifies an entry
        // after sorting.
        Entry.GoodsRef = 0x7FFF0000 | Ref++; // no party row: the order stays as given
        List->m_AllEntries.push_back(Entry);
    }
    const auto Shown = [this]
    {
        std::vector<int32> Out;
        for (const FPellShopListEntry& E : List->m_ShownEntries)
            Out.push_back(E.GoodsRef & 0xFFFF);
        return Out;
    };
    struct FCase
    {
        uint8 Category;
        std::vector<int32> Expected;
    };
    const FCase Cases[] = {{0, {3, 1, 2, 4, 0}}, {1, {1, 2}}, {4, {4, 0}}, {5, {3}}, {6, {}}};
    for (const FCase& C : Cases)
    {
        List->m_Category = C.Category;
        // The cursor is moved off the start first, so that the check for 0 below shows that the
        // rebuild really reset it.
        Place(3, 3, 0);
        List->RebuildShownList();
        EXPECT_EQ(Shown(), C.Expected) << int32(C.Category);
        EXPECT_EQ(List->Cursor, 0) << "a category change starts at the first entry";
    }
}

// Decide has three visible results, and the cases need all of them: the sound, the wait flag for a
// spoken line, and whether the number input window opened.
TEST_F(PellShopListTest, RefusedRowsPlayTheRefusalAndOpenNothing)
{
    UPellShopMenu* Shop = QuietShop();
    ASSERT_NE(Shop, nullptr);
    Shop->m_Mode = PELLSHOP_MODE_BUY;
    // Money 50; 100 weapons and shields and 49 accessories held.
    Sheets.SetRows(QuorPlanSheet::t_party_common, 16, 1);
    Sheets.Poke<int32>(QuorPlanSheet::t_party_common, 0, 0, 50);
    Sheets.SetRows(QuorPlanSheet::t_system_work, 66, 1);
    // This one count of 100 stops both the weapon case and the shield case. The 49 at offset 64 is
    // still low enough for another accessory.
    Sheets.Poke<int16>(QuorPlanSheet::t_system_work, 0, 48, 100);
    Sheets.Poke<int16>(QuorPlanSheet::t_system_work, 0, 64, 49);

    struct FCase
    {
        const char* Name;
        uint8 Kind;
        int32 Price;
        int32 Stock; // -1 not trade goods
        bool bUntradeable;
        std::vector<int32> Sounds;
        bool bWaitLine;
        bool bOpens;
    };
    // The sound does not tell a refusal by itself: the carry limits play 6, just like rows that
    // open the number input, but raise the wait flag. Goods out of stock play 7 with no line at
    // all. A price of 50 against money of 50 is accepted, so only a price above the money is
    // refused.
    const FCase Cases[] = {
        {"trade goods out of stock", PELLSHOP_KIND_TOOL, 10, 0, false, {7}, false, false},
        {"an untradeable entry", PELLSHOP_KIND_TOOL, 10, -1, true, {7}, true, false},
        {"more than the money", PELLSHOP_KIND_TOOL, 60, -1, false, {7}, true, false},
        {"the weapon limit", PELLSHOP_KIND_WEAPON, 10, -1, false, {6}, true, false},
        {"the shield limit", PELLSHOP_KIND_SHIELD, 10, -1, false, {6}, true, false},
        {"an accessory below its limit", PELLSHOP_KIND_ACCESSORY, 10, -1, false, {6}, false, true},
        {"trade goods in stock", PELLSHOP_KIND_TOOL, 50, 3, false, {6}, false, true},
    };
    for (const FCase& C : Cases)
    {
        FPellShopListEntry Entry;
        Entry.Kind = C.Kind;
        Entry.Price = C.Price;
        if (C.bUntradeable)
            Entry.Flags |= PELLSHOPENTRY_NOT_TRADEABLE;
        if (C.Stock >= 0)
        {
            Entry.Flags |= PELLSHOPENTRY_TRADE;
            Entry.Stock = C.Stock;
            Entry.bUnrevealed = C.Stock == 0;
        }
        List->m_ShopMode = PELLSHOP_MODE_BUY;
        // The entry goes straight into the shown rows without a rebuild, so no sorting or
        // filtering touches it.
        List->m_ShownEntries = {Entry};
        List->Cursor = 0;
        // Clears what the case before may have left: an open number input window or a set wait
        // flag would make this case's checks pass or fail for the wrong reason.
        Windows->DestroyWindow(Shop->m_NumInputWindowId);
        UPellShopMenu::SetBit(Shop->m_TalkFlags, PELLSHOP_TALK_WAIT, false);
        Played();
        List->Decide();
        EXPECT_EQ(Played(), C.Sounds) << C.Name;
        EXPECT_EQ(Shop->HasTalkFlag(PELLSHOP_TALK_WAIT), C.bWaitLine) << C.Name;
        // An id of -1 means that there is no such window.
        EXPECT_EQ(Shop->m_NumInputWindowId != -1, C.bOpens) << C.Name;
    }
}

// The choices depend on the category: 0 and 7 give the same short pair, while the equipment and
// material categories get longer lists of their own.
TEST_F(PellShopListTest, TheSortSubMenuOffersTheChoicesOfTheCategory)
{
    ASSERT_NE(QuietShop(), nullptr);
    struct FCase
    {
        uint8 Category;
        int32 Mode;
        std::vector<int32> Kinds;
    };
    const FCase Cases[] = {
        {0, PELLSHOP_MODE_BUY, {12, 30}},
        {7, PELLSHOP_MODE_SELL, {12, 30}},
        {1, PELLSHOP_MODE_BUY, {12, 14, 15, 16, 17, 18, 19, 20, 21, 30}},
        {3, PELLSHOP_MODE_SELL, {12, 22, 23, 24, 25, 26, 27, 28}},
        {5, PELLSHOP_MODE_SELL, {12, 13, 28}},
    };
    for (const FCase& C : Cases)
    {
        // Fill rebuilds the shown rows by category, so the category goes back to 0 first; with 1
        // left from an earlier case the three tools would be filtered out and the list would be
        // empty.
        List->m_Category = 0;
        Fill(3);
        List->m_ShopMode = C.Mode;
        List->m_Category = C.Category; // the shown rows stay: the choices follow the field
        // The list is put back to opening and running by hand, then frames pass until it is open,
        // so that each case's key press meets a list that takes input.
        List->SetState(PELLWINDOW_OPENING);
        List->StatusBits |= PELLWINDOW_STATUS_RUNNING;
        UntilOpen(List);
        Played();
        // 41 is the key that opens the sort sub-menu.
        Frame({41});
        EXPECT_EQ(DaxPartyCallers_SortSetup().Keys, C.Kinds) << int32(C.Category);
        EXPECT_TRUE(PellShop_GetMenu()->m_SortFlags & PELLSHOP_SORT_OPEN);
        // Cancelled: the flag clears and the next decide press is swallowed.
        DaxPartyCallers_AnswerSort(-1);
        Frame();
        EXPECT_FALSE(PellShop_GetMenu()->m_SortFlags & PELLSHOP_SORT_OPEN);
        EXPECT_TRUE(PellShop_GetMenu()->HasInputFlag(PELLSHOP_INPUT_SWALLOW));
        // The swallow flag is dropped by hand so that it does not carry over into the next case.
        PellShop_GetMenu()->m_InputFlags = 0;
    }
}

// Covers which party rows are listed and which are skipped. Goods that cannot be sold but belong
// in the list still appear, marked untradeable, while empty rows, key items and unlisted materials
// are left out.
TEST_F(PellShopListTest, TheSellListTakesThePartysSellableGoodsInSheetOrder)
{
    // Equipment row 0 a weapon (type row 0), row 1 an accessory (type row 1).
    Sheets.SetRows(QuorPlanSheet::equipment_type, 6, 2);
    Sheets.Poke<uint8>(QuorPlanSheet::equipment_type, 0, 3, 1);
    Sheets.Poke<uint8>(QuorPlanSheet::equipment_type, 1, 5, 1);
    Sheets.SetRows(QuorPlanSheet::equipment_category_size, 6, 2);
    // Equipment row 1 points to this row through its offset 36 below, and this row points to type
    // row 1. Both links are needed for it to count as an accessory; equipment row 0 stays on row 0
    // throughout.
    Sheets.Poke<int16>(QuorPlanSheet::equipment_category_size, 1, 4, 1);
    Sheets.SetRows(QuorPlanSheet::equipment_data, 40, 2);
    Sheets.Poke<uint16>(QuorPlanSheet::equipment_data, 1, 36, 1);
    Sheets.Poke<uint32>(QuorPlanSheet::equipment_data, 0, 24, 300);
    Sheets.Poke<uint8>(QuorPlanSheet::equipment_data, 1, 32, 1); // the accessory cannot be sold
    Sheets.SetRows(QuorPlanSheet::t_party_equipment_weapon, 192, 2);
    // A key of -1 is an empty slot. It gets no entry, so the weapon expected below refers to party
    // row 1.
    Sheets.Poke<int32>(QuorPlanSheet::t_party_equipment_weapon, 0, 0, -1);
    Sheets.Poke<int32>(QuorPlanSheet::t_party_equipment_weapon, 1, 0, PELLSHOP_SHEET_EQUIPMENT << 16 | 0);
    // Written as a signed byte, because the level must come out as -2 and not as 254.
    Sheets.Poke<int8>(QuorPlanSheet::t_party_equipment_weapon, 1, 8, -2);
    Sheets.SetRows(QuorPlanSheet::t_party_equipment_accessory, 6, 1);
    Sheets.Poke<int32>(QuorPlanSheet::t_party_equipment_accessory, 0, 0, PELLSHOP_SHEET_EQUIPMENT << 16 | 1);
    // Tools row 0 sellable; material row 0 never listed; a key item; an empty stack.
    Sheets.SetRows(QuorPlanSheet::item_dougu, 23, 1);
    Sheets.Poke<uint32>(QuorPlanSheet::item_dougu, 0, 16, 8);
    Sheets.SetRows(QuorPlanSheet::item_material, 23, 1);
    Sheets.Poke<uint8>(QuorPlanSheet::item_material, 0, 22, 1);
    Sheets.SetRows(QuorPlanSheet::item_daiji, 23, 1);
    Sheets.SetRows(QuorPlanSheet::t_party_item, 8, 4);
    // Pairs of item key and held count, one per party row. Only the first pair ends up in the
    // list.
    const int32 Items[4][2] = {{PELLSHOP_SHEET_DOUGU << 16, 2},
                               {PELLSHOP_SHEET_MATERIAL << 16, 5},
                               {PELLSHOP_SHEET_DAIJI << 16, 1},
                               {PELLSHOP_SHEET_DOUGU << 16, 0}};
    for (int32 Row = 0; Row < 4; ++Row)
    {
        Sheets.Poke<int32>(QuorPlanSheet::t_party_item, Row, 0, Items[Row][0]);
        Sheets.Poke<uint8>(QuorPlanSheet::t_party_item, Row, 4, uint8(Items[Row][1]));
    }

    // With a pointer given, BuildSellList merely answers 1 or 0 for whether there is something to
    // sell and leaves m_AllEntries alone. With null it fills the array and returns 0, so that 0
    // does not mean an empty list.
    const int32 ReportOnly = 1;
    EXPECT_EQ(List->BuildSellList(&ReportOnly), 1);
    EXPECT_TRUE(List->m_AllEntries.empty()) << "a report lists nothing";
    EXPECT_EQ(List->BuildSellList(nullptr), 0);
    struct FRow
    {
        int32 GoodsRef;
        uint8 Kind;
        int32 Count, Price, Level;
        bool bTradeable;
    };
    // GoodsRef names the party's own row, not the item's data row. Price is per piece: two tools
    // at 8 each stay at 8. The accessory has no price set and is listed as untradeable.
    const FRow Expected[] = {
        {PELLSHOP_SHEET_PARTY_WEAPON << 16 | 1, PELLSHOP_KIND_WEAPON, 1, 300, -2, true},
        {PELLSHOP_SHEET_PARTY_ACCESSORY << 16 | 0, PELLSHOP_KIND_ACCESSORY, 1, 0, 0, false},
        {PELLSHOP_SHEET_PARTY_ITEM << 16 | 0, PELLSHOP_KIND_TOOL, 2, 8, 0, true},
    };
    // Asserted, not expected, because the loop below indexes m_AllEntries up to this size.
    ASSERT_EQ(List->m_AllEntries.size(), std::size(Expected));
    for (size_t I = 0; I < std::size(Expected); ++I)
    {
        const FPellShopListEntry& E = List->m_AllEntries[I];
        EXPECT_EQ(E.GoodsRef, Expected[I].GoodsRef) << I;
        EXPECT_EQ(E.Kind, Expected[I].Kind) << I;
        EXPECT_EQ(E.Count, Expected[I].Count) << I;
        EXPECT_EQ(E.Price, Expected[I].Price) << I;
        EXPECT_EQ(E.Level, Expected[I].Level) << I;
        EXPECT_EQ(E.IsTradeable(), Expected[I].bTradeable) << I;
    }
    // Nothing to sell: the report says so.
    Sheets.SetRows(QuorPlanSheet::t_party_equipment_weapon, 192, 0);
    Sheets.SetRows(QuorPlanSheet::t_party_equipment_accessory, 6, 0);
    Sheets.SetRows(QuorPlanSheet::t_party_item, 8, 0);
    EXPECT_EQ(List->BuildSellList(&ReportOnly), 0);
}

// The rebuild raises the unequippable flag when it meets equipment the hero cannot wear, and the
// toggle key works only while that flag is up. Raising the flag hides nothing by itself.
TEST_F(PellShopListTest, TheEquipFilterHidesWhatTheHeroCannotWearOnlyWhileThereIsSuch)
{
    ASSERT_NE(QuietShop(), nullptr);
    FShopLogicScript::bOn = true;
    constexpr int32 Wearable = PELLSHOP_SHEET_EQUIPMENT << 16 | 1;
    constexpr int32 Other = PELLSHOP_SHEET_EQUIPMENT << 16 | 2;
    // A key present in this map is wearable. The shield's key is missing at first, which makes it
    // the one unequippable entry.
    FShopLogicScript::Wearable[Wearable] = 0;
    List->m_ShopMode = PELLSHOP_MODE_BUY;
    const auto Add = [this](int32 Key, uint8 Kind, int32 Ref)
    {
        FPellShopListEntry Entry;
        Entry.ItemKey = Key;
        Entry.Kind = Kind;
        Entry.GoodsRef = 0x7FFF0000 | Ref;
        Entry.Order = Ref;
        List->m_AllEntries.push_back(Entry);
    };
    Add(Wearable, PELLSHOP_KIND_WEAPON, 0);
    Add(Other, PELLSHOP_KIND_SHIELD, 1);
    Add(PELLSHOP_SHEET_DOUGU << 16, PELLSHOP_KIND_TOOL, 2);
    List->RebuildShownList();
    EXPECT_TRUE(List->HasListFlag(PELLSHOPLIST_UNEQUIPPABLE));
    EXPECT_EQ(List->m_ShownEntries.size(), 3u);
    Played();
    // In buy mode this key switches the filter. The shown rows go from three to two: the shield
    // drops out, and the tool stays because it is not equipment.
    List->MarkOrToggle();
    EXPECT_TRUE(List->HasListFlag(PELLSHOPLIST_FILTER));
    ASSERT_EQ(List->m_ShownEntries.size(), 2u);
    EXPECT_EQ(List->m_ShownEntries[1].ItemKey, PELLSHOP_SHEET_DOUGU << 16);
    EXPECT_EQ(Played(), std::vector<int32>{13});
    List->MarkOrToggle();
    EXPECT_EQ(List->m_ShownEntries.size(), 3u) << "toggled off again";

    // Everything wearable: the key does nothing.
    FShopLogicScript::Wearable[Other] = 0;
    // The flags are cleared by hand so that neither the filter nor the unequippable flag survives
    // from the first half.
    List->m_ListFlags = 0;
    List->RebuildShownList();
    EXPECT_FALSE(List->HasListFlag(PELLSHOPLIST_UNEQUIPPABLE));
    Played();
    List->MarkOrToggle();
    EXPECT_FALSE(List->HasListFlag(PELLSHOPLIST_FILTER));
    EXPECT_TRUE(Played().empty());
}

// Runs the whole sale: marking, deciding, the question, payment, removal of the goods and the
// refit of the page. The scripted shop logic records its calls, so their order and arguments can
// be compared.
TEST_F(PellShopListTest, SellingTheMarkedRowsPaysTheTotalRemovesThemAndRefitsThePage)
{
    // The shop of the empty name is the row labelled "0", row index 0.
    Sheets.SetRows(QuorPlanSheet::outlet_shop_ctrl_general, 72, 1);
    Set->Sheets[size_t(QuorPlanSheet::outlet_shop_ctrl_general)].Labels[0] = FName(TEXT("0"));
    UPellShopMenu* Shop = QuietShop();
    ASSERT_NE(Shop, nullptr);
    Shop->m_Mode = PELLSHOP_MODE_SELL;
    FShopLogicScript::bOn = true;
    FShopLogicScript::TradeComeAnswer = 1;
    Sheets.SetRows(QuorPlanSheet::t_party_common, 16, 1);
    Sheets.Poke<int32>(QuorPlanSheet::t_party_common, 0, 0, 100);
    Fill(9);
    // The count is changed in m_AllEntries, and the rebuild carries it into the shown rows. Its
    // place is before the marking, since a later rebuild could disturb the cursor.
    List->m_AllEntries[3].Count = 4;
    List->RebuildShownList();
    List->SetState(PELLWINDOW_OPENING);
    List->StatusBits |= PELLWINDOW_STATUS_RUNNING;
    UntilOpen(List);
    // Mark rows 3 and 8 (the last page), then decide.
    Place(8, 6, 2);
    // 39 marks the entry under the cursor and 32 decides. Row 8 is marked before row 3 on purpose,
    // because the recorded calls below come in list order and not in marking order.
    Frame({39});
    EXPECT_TRUE(List->HasListFlag(PELLSHOPLIST_MARKING));
    Place(3, 1, 2);
    Frame({39});
    Frame({32});
    UPellShopTalkSelectWindow* Select = Shop->GetTalkSelectWindow();
    ASSERT_NE(Select, nullptr);
    EXPECT_EQ(List->m_SaleTotal, 10 * 4 + 10);
    EXPECT_EQ(Menu->MatomeKingaku, 50) << "the sale question shows the total";
    // The list takes no input while the question is open; the last check of the test sees it given
    // back.
    EXPECT_FALSE(List->IsInputEnabled());
    UntilOpen(Select);
    Select->Cursor = 0; // yes
    Select->SetDecided();
    // One frame is enough for the list to notice the answer and carry out the sale.
    Frame();
    // The money is added once, as the sum for all marked rows, and only then are the goods
    // removed, with one call per row that gives the party reference and the full count of 4 or 1.
    EXPECT_EQ(FShopLogicScript::Calls,
              (std::vector<std::string>{
                  "AddMoney(50)",
                  "DelItemTradeCome(0," + std::to_string(PELLSHOP_SHEET_PARTY_ITEM << 16 | 3) + ",4)",
                  "DelItemTradeCome(0," + std::to_string(PELLSHOP_SHEET_PARTY_ITEM << 16 | 8) + ",1)"}));
    EXPECT_TRUE(Shop->HasGoodsFlag(PELLSHOP_GOODS_STOCK_CHANGED));
    EXPECT_TRUE(Shop->HasTradeFlag(PELLSHOP_TRADE_AFTER));
    EXPECT_EQ(List->m_AllEntries.size(), 7u);
    EXPECT_EQ(List->m_ShownEntries.size(), 7u);
    EXPECT_FALSE(List->HasListFlag(PELLSHOPLIST_MARKING));
    EXPECT_EQ(List->m_TopRow, 0) << "fewer than eight rows: one page";
    // With the top at 0, the row on the page and the cursor have to be the same number.
    EXPECT_EQ(List->m_CursorRow, List->Cursor);
    EXPECT_TRUE(List->IsInputEnabled());
}

// After a purchase the list handles the answer to the equip question. Yes goes by way of the party
// menu and needs a second CheckAnswer once that has closed; no is finished after one call.
TEST_F(PellShopListTest, TheEquipQuestionsYesOpensThePartyGoodsOnThePieceBoughtAndTradeGoodsLoseTheCount)
{
    UPellShopMenu* Shop = QuietShop();
    ASSERT_NE(Shop, nullptr);
    Shop->m_Mode = PELLSHOP_MODE_BUY;
    Sheets.SetRows(QuorPlanSheet::t_party_common, 16, 1);
    // The reference to the piece just bought: party weapon row 4. It differs from the shop entry's
    // GoodsRef of 3, so finding row 4 under the cursor later proves that this field was used.
    Sheets.Poke<int32>(QuorPlanSheet::t_party_common, 0, 12, PELLSHOP_SHEET_PARTY_WEAPON << 16 | 4);
    DaxPartyCallers_StockWeapon(4, 0); // the piece bought
    struct FCase
    {
        const char* Name;
        int32 Answer;
        bool bTrade;
        bool bGoods; // the party's goods screen opened on the piece
        int32 Stock; // left after the answer
    };
    const FCase Cases[] = {
        {"yes", 0, false, true, 0},
        {"no, trade goods", 1, true, false, 1},
    };
    UDaxMenuParty* Party = DaxMenuParty_Get();
    ASSERT_NE(Party, nullptr);
    for (const FCase& C : Cases)
    {
        FPellShopListEntry Entry;
        Entry.Kind = PELLSHOP_KIND_WEAPON;
        Entry.GoodsRef = 3;
        if (C.bTrade)
        {
            Entry.Flags |= PELLSHOPENTRY_TRADE;
            Entry.Stock = 3;
        }
        List->m_ShopMode = PELLSHOP_MODE_BUY;
        List->m_AllEntries = {Entry};
        List->m_ShownEntries = {Entry};
        List->ItemCount = 1;
        List->Cursor = 0;
        List->StatusBits &= ~PELLWINDOW_STATUS_RUNNING; // the number input took the focus
        // For trade goods the count just bought is taken off the stock: 3 - 2 leaves 1. In the yes
        // case the entry is no trade goods, and its stock is not checked.
        Shop->m_TradedCount = 2;
        // Set beforehand so that the check below shows that handling the answer clears it.
        Shop->m_InputFlags |= PELLSHOP_INPUT_SWALLOW;
        Shop->OpenTalkSelectWindow({0, 1}, {FCodes().Text(u"yes").C, FCodes().Text(u"no").C}, 1, 0);
        UPellShopTalkSelectWindow* Select = Shop->GetTalkSelectWindow();
        ASSERT_NE(Select, nullptr) << C.Name;
        UntilOpen(Select);
        Select->Cursor = C.Answer;
        Select->SetDecided();
        List->CheckAnswer();
        EXPECT_EQ(Party->IsOpen(), C.bGoods) << C.Name;
        const UDaxMenuPartyGoodsCtrl* Goods = Party->GetGoodsCtrl();
        ASSERT_EQ(Goods != nullptr, C.bGoods) << C.Name;
        if (Goods)
        {
            EXPECT_EQ(Goods->m_EntryMode, 1) << "the direct equip";
            EXPECT_EQ(Goods->m_Category, 0) << "a party weapon";
            EXPECT_TRUE(Shop->HasInputFlag(PELLSHOP_INPUT_PARTY_HIDDEN)) << "the shop hides under the goods";
            // The goods screen goes straight to the slot choice with the
            // piece under its cursor, and stays there.
            for (int32 I = 0; I < 30 && Goods->CurrentState != DAXPARTYGOODS_STATE_SLOT; ++I)
                Frame();
            // A few frames more, to show that the screen does not leave the slot choice on its
            // own.
            for (int32 I = 0; I < 5; ++I)
                Frame();
            ASSERT_EQ(Goods->CurrentState, DAXPARTYGOODS_STATE_SLOT) << "the slot choice";
            const FDaxPartyItemEntry* Piece = Goods->GetCursorEntry();
            ASSERT_NE(Piece, nullptr);
            EXPECT_EQ(Piece->SourceRow, 4) << "the piece bought";
            EXPECT_TRUE(Party->IsOpen());
            // Cancel at the slot choice: the menu closes and the shop comes back.
            Frame({PELLKEY_CANCEL});
            for (int32 I = 0; I < 5 && Party->IsOpen(); ++I)
                Frame();
            EXPECT_FALSE(Party->IsOpen()) << "the cancel hands the screen back";
            EXPECT_EQ(Party->GetGoodsCtrl(), nullptr);
            // The first call opened the party menu and left the shop hidden. This one runs after
            // the menu has closed and must bring the shop back, which the flag checks below
            // confirm.
            List->CheckAnswer();
        }
        EXPECT_FALSE(Shop->HasInputFlag(PELLSHOP_INPUT_SWALLOW)) << C.Name;
        EXPECT_FALSE(Shop->HasInputFlag(PELLSHOP_INPUT_PARTY_HIDDEN)) << "the party menu is closed again";
        EXPECT_EQ(Shop->m_TalkSelectWindowId, -1) << C.Name;
        EXPECT_TRUE(List->IsInputEnabled()) << C.Name;
        if (C.bTrade)
        {
            ASSERT_EQ(List->m_ShownEntries.size(), 1u);
            EXPECT_EQ(List->m_ShownEntries[0].Stock, C.Stock) << C.Name;
        }
        Windows->DestroyWindow(Shop->m_TalkSelectWindowId);
    }
}

// ---------------------------------------------------------------------------
// Category tab

class PellShopTabTest : public PellShopListTest
{
protected:
    // Starts in buy mode with one weapon in the data; a test for selling changes the mode before
    // it opens a tab. A failed assert here keeps the test body from running, so tests may use Shop
    // without a check.
    void SetUp() override
    {
        PellShopListTest::SetUp();
        Shop = QuietShop();
        ASSERT_NE(Shop, nullptr);
        Shop->m_Mode = PELLSHOP_MODE_BUY;
        // A weapon type row and the equipment row 0 of that type.
        Sheets.SetRows(QuorPlanSheet::equipment_type, 6, 1);
        Sheets.Poke<uint8>(QuorPlanSheet::equipment_type, 0, 3, 1);
        Sheets.SetRows(QuorPlanSheet::equipment_category_size, 6, 1);
        Sheets.SetRows(QuorPlanSheet::equipment_data, 40, 1);
    }
    // Goods rows of these item keys (no trade goods).
    void Goods(std::initializer_list<int32> Keys)
    {
        // Replaces the sheet's earlier rows, so a case sees just its own keys.
        Sheets.SetRows(QuorPlanSheet::t_shop_goods_list, 20, int32(Keys.size()));
        int32 Row = 0;
        for (int32 Key : Keys)
        {
            Sheets.Poke<int32>(QuorPlanSheet::t_shop_goods_list, Row, 0, Key);
            Sheets.Poke<int16>(QuorPlanSheet::t_shop_goods_list, Row, 12, -1);
            ++Row;
        }
    }
    // Opens a tab and waits until it takes input, then drops the sounds of opening. The goods and
    // the shop mode must be in place before the call, because the available positions are worked
    // out while it opens.
    UPellShopCategoryTabWindow* OpenTab()
    {
        auto* Tab = Create<UPellShopCategoryTabWindow>();
        Tab->PlayerInput = Input;
        Tab->Open();
        UntilOpen(Tab);
        Played();
        return Tab;
    }
    // Lists the available positions in rising order, so the first element is the leftmost tab.
    std::vector<int32> Available(const UPellShopCategoryTabWindow* Tab) const
    {
        std::vector<int32> Out;
        for (int32 I = 0; I < PELLSHOPTAB_POSITIONS; ++I)
            if (Tab->IsAvailable(I))
                Out.push_back(I);
        return Out;
    }

    UPellShopMenu* Shop = nullptr;
};

TEST_F(PellShopTabTest, BuyScansTheGoodsAndDropsAllForASingleCategory)
{
    constexpr int32 Weapon = PELLSHOP_SHEET_EQUIPMENT << 16;
    constexpr int32 Material = PELLSHOP_SHEET_MATERIAL << 16;
    constexpr int32 Daiji = PELLSHOP_SHEET_DAIJI << 16;
    struct FCase
    {
        const char* Name;
        std::initializer_list<int32> Keys;
        std::vector<int32> Expected;
        int32 Count;
    };
    // Position 0 stands for all goods and is not part of the count: weapons and materials give
    // three positions but a count of 2. With a single category position 0 is dropped. With nothing
    // to list, positions 0 and 1 are offered although the count is 0.
    const FCase Cases[] = {
        {"weapons and materials", {Weapon, Material}, {0, 1, 5}, 2},
        {"materials only", {Material, Material}, {5}, 1},
        {"nothing listed shows the weapon tab", {Daiji}, {0, 1}, 0},
    };
    for (const FCase& C : Cases)
    {
        Goods(C.Keys);
        auto* Tab = OpenTab();
        EXPECT_EQ(Available(Tab), C.Expected) << C.Name;
        EXPECT_EQ(Tab->m_AvailableCount, C.Count) << C.Name;
        // The tab opens on the first available position, which is 5 when there are only materials.
        EXPECT_EQ(Tab->m_Category, C.Expected.front()) << C.Name;
        Tab->Close();
    }
}

TEST_F(PellShopTabTest, HeldKeysStopAtTheEndsAndFreshPressesWrap)
{
    Goods({PELLSHOP_SHEET_EQUIPMENT << 16, PELLSHOP_SHEET_MATERIAL << 16});
    auto* Tab = OpenTab();
    ASSERT_EQ(Available(Tab), (std::vector<int32>{0, 1, 5}));
    struct FStep
    {
        uint8 Key;
        bool bFresh;
        int32 Expected;
    };
    // The flags start clear, so a first press of 30 at 0 steps nowhere until
    // the at-first flag is set by a step.
    const FStep Steps[] = {
        {31, false, 1}, {31, false, 5}, {31, false, 5}, {31, true, 0}, {30, true, 5},
        {30, false, 1}, {30, false, 0}, {30, false, 0}, {30, true, 5},
    };
    int32 N = 0;
    for (const FStep& S : Steps)
    {
        // The first argument holds the keys newly pressed in this frame and the last one the keys
        // held. A fresh press is in both, a repeat just in the second.
        if (S.bFresh)
            Frame({S.Key}, 1.0f / 30, {S.Key});
        else
            Frame({}, 1.0f / 30, {S.Key});
        EXPECT_EQ(Tab->m_Category, S.Expected) << "step " << N;
        // Works because QuietShop stored this list's id in the menu.
        EXPECT_EQ(List->m_Category, Tab->m_Category) << "the list follows";
        ++N;
    }
}

// Selling does not limit the tabs to what is held: five positions are offered for one material,
// and there is no position for all goods. The held goods only decide where the tab starts.
TEST_F(PellShopTabTest, SellOffersTheFiveKindsWhateverIsHeld)
{
    Shop->m_Mode = PELLSHOP_MODE_SELL;
    Fill(1, PELLSHOP_KIND_MATERIAL);
    auto* Tab = OpenTab();
    EXPECT_EQ(Available(Tab), (std::vector<int32>{1, 3, 4, 5, 6}));
    EXPECT_EQ(Tab->m_AvailableCount, 5);
    EXPECT_EQ(Tab->m_Category, 5) << "the first the scan found";
    Tab->m_Category = 1;
    // 1 is the first position offered, so one step back has nowhere to go but the last one, 6.
    Tab->PrevTab();
    EXPECT_EQ(Tab->m_Category, 6) << "back from weapons wraps to monster parts";
    EXPECT_EQ(Played(), std::vector<int32>{10});
}
} // namespace
