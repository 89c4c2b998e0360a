// The goods screen's controller: the item key readers, the categories and
// sub-lists, the list cursor and the mark, the sort round trip and the help
// window, driven by keys through the party menu.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrlTestKit.h"

// The common windows' kit's controller, once in this test program.
IMPLEMENT_CLASS(APellTestPauseController)

using namespace GoodsKit;

namespace
{
// Adds the expected list order to the fixture. The tests use Push where the next key needs an open
// panel, since it runs Settle after the key, and Press or Hold where the result must be read
// straight after one key. Many cases write the controller's fields directly to set a start
// position, then run a frame.
class FGoodsCtrl : public FDaxPartyGoodsTest
{
protected:
    // The stock's weapons in the order of their menu sort ids.
    std::vector<int32> SheetOrder()
    {
        // Each pair holds the sort id first and the equipment row second, so std::sort orders by
        // id and uses the row only on a tie. The five filled stock rows are read and the free
        // rows, whose id is -1, stay out. Untouched stock has ids 0 to 4, giving rows 1, 9, 5, 6,
        // 7.
        std::vector<std::pair<int32, int32>> Order;
        for (int32 R = 0; R < int32(std::size(WeaponStock)); ++R)
            Order.push_back({StoreWeapon(R).km_menu_sort_id, StoreWeapon(R).km_globalkey & 0xFFFF});
        std::sort(Order.begin(), Order.end());
        std::vector<int32> Out;
        for (const auto& [Sort, Piece] : Order)
            Out.push_back(Piece);
        return Out;
    }
};

TEST_F(FGoodsCtrl, ItemKeysGiveTheirHelpKindAndPlaceholderFlag)
{
    // Stock() flags only the HIDDEN piece as a placeholder, so the tool and the material get their
    // flags here. Tool row 0 keeps its clear flag for the plain consumable case, and the stick
    // loses its category-size row to cut the link to a type.
    Row<FQuorPlanDataitem_douguSt>(PLANDTID_item_dougu, 1).km_no_menu_flag = 1;
    Row<FQuorPlanDataitem_materialSt>(PLANDTID_item_material, 0).km_no_menu_flag = 1;
    Row<FEquipmentRow>(PLANDTID_equipment_data, STICK).km_category_size_row = -1;
    struct FCase
    {
        const char* Name;
        int32 ItemKey;
        uint8 Kind;
        bool bPlaceholder;
    };
    // For equipment the kind depends on a chain of rows: SHIELD is row 2, its category-size row is
    // 2, that row's type is 1, and type 1 has the shield flag. Equip(40) lies past the ten
    // equipment rows. A placeholder keeps the kind of its type, so HIDDEN still expects 1.
    const FCase Cases[] = {
        {"weapon", Equip(SWORD), 1, false},
        {"shield", Equip(SHIELD), 2, false},
        {"accessory", Equip(RING), 3, false},
        {"placeholder piece", Equip(HIDDEN), 1, true},
        {"negative category-size row", Equip(STICK), 0, false},
        {"missing equipment row", Equip(40), 0, false},
        {"consumable", Key(PLANDTID_item_dougu, 0), 4, false},
        {"placeholder consumable", Key(PLANDTID_item_dougu, 1), 4, true},
        {"placeholder material", Key(PLANDTID_item_material, 0), 5, true},
        {"monster item", Key(PLANDTID_item_mons, 0), 6, false},
        {"important item", Key(PLANDTID_item_daiji, 0), 8, false},
        {"no item", -1, 0, false},
        {"another sheet", Key(PLANDTID_t_party_item, 0), 0, false},
    };
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(DaxPartyGoods_HelpKindOf(C.ItemKey), C.Kind) << C.Name;
        EXPECT_EQ(DaxPartyGoods_IsPlaceholder(C.ItemKey), C.bPlaceholder) << C.Name;
    }
}

TEST_F(FGoodsCtrl, OpensOnTheCategoriesWithAllNinePanelsAndLeavesTheGuidanceLine)
{
    UDaxMenuPartyGoodsCtrl* G = OpenGoods();
    ASSERT_NE(G, nullptr);
    // The line is planted after opening but before Settle, so a guidance write made while the
    // panels open would replace it and be caught.
    Info()->AddInfoMessage(1, TEXT("before"), 0.0f);
    Settle();
    EXPECT_EQ(G->CurrentState, DAXPARTYGOODS_STATE_CATEGORY);
    EXPECT_EQ(G->PanelHandles.size(), size_t(DAXPARTYGOODS_PANEL_SLOTS));
    for (int32 Slot = 0; Slot < DAXPARTYGOODS_PANELS_USED; ++Slot)
    {
        // A slot without a panel class is passed over; a slot with one must have a positive window
        // handle.
        EXPECT_TRUE(!G->GetPanelClass(Slot) || G->PanelHandles[size_t(Slot)] > 0) << Slot;
    }
    for (int32 Slot = DAXPARTYGOODS_PANELS_USED; Slot < DAXPARTYGOODS_PANEL_SLOTS; ++Slot)
        EXPECT_EQ(G->PanelHandles[size_t(Slot)], -1) << Slot;
    EXPECT_EQ(GuidanceLine(), "before") << "untouched until the first change";
    // Settle may return without running a frame when the panel is already open, so one more frame
    // is run before the guidance line is read.
    Push(PartyKit::DOWN);
    Frame();
    EXPECT_EQ(GuidanceLine(), "pitem_accessory");
}

TEST_F(FGoodsCtrl, CategoryCursorWrapsOnlyOnAFreshPress)
{
    // There are six categories, 0 to 5. Holding UP at 0 stays at 0, while a fresh press goes to 5;
    // away from the ends a held key steps normally, as from 2 to 1.
    const FCursorMove Moves[] = {
        {0, PartyKit::UP, false, 0},  {0, PartyKit::UP, true, 5},  {5, PartyKit::DOWN, false, 5},
        {5, PartyKit::DOWN, true, 0}, {2, PartyKit::UP, false, 1}, {2, PartyKit::DOWN, false, 3},
    };
    UDaxMenuPartyGoodsCtrl* G = OpenGoods();
    ASSERT_NE(G, nullptr);
    Settle();
    for (const FCursorMove& M : Moves)
    {
        G->m_Category = M.From;
        if (M.bFresh)
            Press(M.Key);
        else
            Hold(M.Key);
        EXPECT_EQ(G->m_Category, M.To) << M.From << " key " << int32(M.Key) << " fresh " << M.bFresh;
    }
}

TEST_F(FGoodsCtrl, DecideEntersANonEmptyCategoryAndCancelGoesBackToTheTop)
{
    // The monster item gone: category 4 is empty.
    Row<FPartyItemRow>(PLANDTID_t_party_item, 3).km_num = 0;
    struct FCase
    {
        int32 Category;
        uint8 State;
        int32 SlotKind;
        int32 Sound;
        const char* Line;
    };
    // Slot kind 0 is expected for weapons and 2 for the other categories entered. Category 4 is
    // refused, so its state stays 0 and its slot kind keeps the planted -1.
    const FCase Cases[] = {
        {0, 1, 0, 188, "pitem_weapon"},     {1, 1, 2, 188, "pitem_accessory"},
        {2, 1, 2, 188, "pitem_consumable"}, {4, 0, -1, 189, "pitem_monster_err0"},
        {5, 1, 2, 188, "pitem_important"},
    };
    for (const FCase& C : Cases)
    {
        UDaxMenuPartyGoodsCtrl* G = OpenGoods();
        ASSERT_NE(G, nullptr);
        Settle();
        G->m_Category = C.Category;
        // The -1 is a marker: it shows whether deciding wrote a slot kind. The refresh flag is
        // needed because the category was set directly and no key announced the change.
        G->m_SlotKind = -1;
        G->m_bRefresh = true;
        Frame();
        EXPECT_EQ(GuidanceLine(), C.Line) << C.Category;
        // Reads off the sounds made so far, so that the next call returns just the sound of the
        // decide key.
        Played();
        Push(PartyKit::DECIDE);
        EXPECT_EQ(Played(), std::vector<int32>{C.Sound}) << C.Category;
        EXPECT_EQ(G->CurrentState, C.State) << C.Category;
        EXPECT_EQ(G->m_SlotKind, C.SlotKind) << C.Category;
        // Each case starts from a newly opened screen, because an accepted category leaves the
        // controller in the list state.
        Party->CloseAll();
        Frames(2);
    }
    UDaxMenuPartyGoodsCtrl* G = OpenGoods();
    Settle();
    Push(PartyKit::CANCEL);
    EXPECT_EQ(Goods(), nullptr);
    EXPECT_EQ(G->IsRunning(), false);
    EXPECT_GT(Party->TopCtrlId, 0) << "back on the top";
}

TEST_F(FGoodsCtrl, SubListsAreClampedAndAnEmptyOneGivesWayToTheFirstFilled)
{
    // Weapons: sub-list 0 the weapons, 1 the shields (none in stock), 2 and 3
    // empty; tools: 0 all, 1 type 4, 2 type 5, 3-7 empty (7 the rest).
    struct FCase
    {
        int32 Category, SubList, Expected;
    };
    // Sub-list 9 of the weapons is clamped to 3, which is empty, and so ends at 0. Tools at 2 stay
    // there because the type 5 tool fills it, while 3 is in range but empty and falls back to 0.
    const FCase Cases[] = {{0, 9, 0}, {0, -3, 0}, {0, 2, 0}, {2, 9, 0}, {2, 2, 2}, {2, 3, 0}, {1, 4, 0}};
    UDaxMenuPartyGoodsCtrl* G = OpenGoods();
    ASSERT_NE(G, nullptr);
    Settle();
    for (const FCase& C : Cases)
    {
        G->m_Category = C.Category;
        G->m_SubList = C.SubList;
        // Starting the cursor at 3 makes the reset visible, even in the case {2, 2, 2} where the
        // sub-list itself does not change.
        G->m_Cursor = 3;
        G->m_bRefresh = true;
        Frame();
        EXPECT_EQ(G->m_SubList, C.Expected) << C.Category << " " << C.SubList;
        EXPECT_EQ(G->m_Cursor, 0);
    }
    // Previous and next sub-list in the category choice wrap on a press only.
    G->m_Category = 2;
    // The tools have eight sub-lists, so a fresh PREV from 0 lands on 7. That one is empty, yet
    // the index is expected to stand right after the key.
    G->m_SubList = 0;
    Hold(PREV);
    EXPECT_EQ(G->m_SubList, 0);
    Press(PREV);
    EXPECT_EQ(G->m_SubList, 7);
    // The index 7 left by the tools is carried over without a refresh request. It is out of range
    // for the accessories, and NEXT must leave it alone, as there is no second sub-list to step
    // to.
    G->m_Category = 1;
    Press(NEXT);
    EXPECT_EQ(G->m_SubList, 7) << "one sub-list: nothing to change";
}

TEST_F(FGoodsCtrl, ListCursorStepsPagesAndWrapsOnlyOnAFreshPress)
{
    UDaxMenuPartyGoodsCtrl* G = OpenList(0);
    ASSERT_NE(G, nullptr);
    ASSERT_EQ(G->CurrentState, DAXPARTYGOODS_STATE_LIST);
    // The cases below are indexes into this five-entry list, so 4 is the last entry and the order
    // has to hold first.
    ASSERT_EQ(ListRows(), (std::vector<int32>{GREAT, PROTECTED, AXE, DAGGER, STICK}));
    struct FCase
    {
        int32 From;
        uint8 Key;
        bool bFresh, bModifier;
        int32 To;
    };
    // A page stops at the end before it can wrap: a fresh PAGE_UP from 3 gives 0, and only from 0
    // does it give 4. With the modifier held, UP and DOWN move by a page, so UP from 3 also gives
    // 0.
    const FCase Cases[] = {
        {3, PAGE_UP, true, false, 0},         {0, PAGE_UP, false, false, 0},
        {0, PAGE_UP, true, false, 4},         {1, PAGE_DOWN, false, false, 4},
        {4, PAGE_DOWN, true, false, 0},       {3, PartyKit::UP, true, true, 0},
        {0, PartyKit::DOWN, true, true, 4},   {2, PartyKit::UP, false, false, 1},
        {0, PartyKit::UP, false, false, 0},   {0, PartyKit::UP, true, false, 4},
        {4, PartyKit::DOWN, false, false, 4}, {4, PartyKit::DOWN, true, false, 0},
    };
    for (const FCase& C : Cases)
    {
        G->m_Cursor = C.From;
        // The modifier is read as a held key through the IsVKeyPrs hook, which looks in Held. It
        // must be cleared after the key, or the plain UP and DOWN cases that follow would page
        // instead of stepping.
        if (C.bModifier)
            Held = {MODIFIER};
        if (C.bFresh)
            Press(C.Key);
        else
            Hold(C.Key);
        Held.clear();
        EXPECT_EQ(G->m_Cursor, C.To) << C.From << " key " << int32(C.Key) << " fresh " << C.bFresh;
    }
    // The sub-lists: a held key stops at the ends, a press wraps; the cursor
    // goes back to the first entry.
    G->m_Cursor = 3;
    Hold(PREV);
    EXPECT_EQ(G->m_SubList, 0);
    EXPECT_EQ(G->m_Cursor, 3);
    Press(PREV);
    EXPECT_EQ(G->m_SubList, 3);
    EXPECT_EQ(G->m_Cursor, 0);
    // Sub-list 3 is the last of the weapons' four, so the held key stays and the fresh press goes
    // round to 0. The next press then reaches 1, the shields, which the stock does not have.
    Hold(NEXT);
    EXPECT_EQ(G->m_SubList, 3);
    Press(NEXT);
    EXPECT_EQ(G->m_SubList, 0);
    Frame();
    EXPECT_EQ(GuidanceLine(), "pitem_weapon");
    Press(NEXT);
    Frame();
    EXPECT_FALSE(G->m_Flags & DAXPARTYGOODS_SELECTED) << "no shields: nothing selected";
    EXPECT_EQ(G->m_HelpKey, -1);
    Played();
    // Deciding with nothing selected must be ignored altogether: no sound, not even a refusal, and
    // no change of state.
    Press(PartyKit::DECIDE);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(G->CurrentState, DAXPARTYGOODS_STATE_LIST);
}

TEST_F(FGoodsCtrl, ListGuidanceAndPermissionFollowTheEntry)
{
    struct FCase
    {
        int32 Cursor;
        const char* Line;
        int32 Flags; // of 0x001, 0x002, 0x004
    };
    // Slot kind 0 (the main hand): the dagger fits only the other hand, the
    // stick neither; the protected sword may not be discarded.
    const FCase Cases[] = {
        {0, "pitem_weapon", 0x3}, {1, "pitem_weapon", 0x1},           {2, "pitem_weapon", 0x3},
        {3, "pitem_weapon", 0x6}, {4, "equip_select_item_err0", 0x2},
    };
    UDaxMenuPartyGoodsCtrl* G = OpenList(0);
    ASSERT_NE(G, nullptr);
    for (const FCase& C : Cases)
    {
        G->m_Cursor = C.Cursor;
        G->m_bRefresh = true;
        Frame();
        EXPECT_EQ(GuidanceLine(), C.Line) << C.Cursor;
        // The mask keeps the three permission bits and drops others such as the selected flag,
        // which is checked separately. The protected sword is the one entry without 0x2, the
        // dagger has 0x4 in place of 0x1, and the stick has neither of those two.
        EXPECT_EQ(G->m_Flags & 0x7, C.Flags) << C.Cursor;
        EXPECT_TRUE(G->m_Flags & DAXPARTYGOODS_SELECTED);
    }
    // A tool decided on stays in the list.
    Push(PartyKit::CANCEL);
    // The category choice is still at 0 after the cancel, so two steps down reach the tools at 2.
    Push(PartyKit::DOWN);
    Push(PartyKit::DOWN);
    Push(PartyKit::DECIDE);
    ASSERT_EQ(G->m_Category, 2);
    Played();
    Push(PartyKit::DECIDE);
    EXPECT_EQ(Played(), std::vector<int32>{194});
    EXPECT_EQ(G->CurrentState, DAXPARTYGOODS_STATE_LIST);
}

TEST_F(FGoodsCtrl, TheMarkGoesThroughThePartyLogicAndTheCursorFollowsTheItem)
{
    UDaxMenuPartyGoodsCtrl* G = OpenList(0);
    ASSERT_NE(G, nullptr);
    Push(PartyKit::DOWN);
    Push(PartyKit::DOWN);
    ASSERT_EQ(G->m_Cursor, 2);
    Played();
    Push(MARK);
    EXPECT_EQ(Played(), std::vector<int32>{11});
    // The mark is checked on stock row 2, which holds the axe, and not through the cursor, because
    // marking may move the entry within the list.
    EXPECT_EQ(StoreWeapon(2).km_list_top_mark, 1);
    ASSERT_NE(G->GetCursorEntry(), nullptr);
    EXPECT_EQ(G->GetCursorEntry()->ItemId, Equip(AXE)) << "the cursor stays on the marked axe";
    Frame();
    EXPECT_TRUE(G->m_Flags & DAXPARTYGOODS_MARKED);
    // The index is saved rather than written as a number, since the marked axe may now stand
    // elsewhere. The second MARK relies on the cursor having followed the axe; otherwise it would
    // mark another piece.
    const int32 At = G->m_Cursor;
    Push(MARK);
    EXPECT_EQ(Played(), std::vector<int32>{12});
    EXPECT_EQ(StoreWeapon(2).km_list_top_mark, 0);
    EXPECT_EQ(G->m_Cursor, At) << "clearing keeps the index";
    Frame();
    EXPECT_FALSE(G->m_Flags & DAXPARTYGOODS_MARKED);
}

TEST_F(FGoodsCtrl, SortRoundTripHidesTheKeySignalAndSortsThePartyList)
{
    UDaxMenuPartyGoodsCtrl* G = OpenList(0);
    ASSERT_NE(G, nullptr);
    // Levels in the stock's order 0..4: by level the highest comes first?
    // The sort's own order decides; the cursor goes back to 0.
    Push(PartyKit::DOWN);
    Played();
    // Press is used instead of Push because in the list state Settle waits for the key signal
    // panel to be open, and that panel is hidden while the sort submenu is up.
    Press(SORT);
    EXPECT_EQ(Played(), std::vector<int32>{290});
    ASSERT_GT(Party->SortMenuId, 0);
    EXPECT_TRUE(G->m_Flags & DAXPARTYGOODS_SORT_OPEN);
    // The count 9 matches the nine sort ids that follow it. They skip 13, so the second row
    // offered is 14, the id chosen later for sorting by level.
    const FDaxPartySortSetup Expected{{206, 207, 205, 205}, 9, {12, 14, 15, 16, 17, 18, 19, 20, 21}};
    EXPECT_EQ(DaxPartyCallers_SortSetup(), Expected);
    Frame();
    EXPECT_FALSE(G->IsPanelShown(DAXPARTYGOODS_PANEL_KEY_SIGNAL, DAXPARTYGOODS_STATE_LIST));
    Press(PartyKit::DOWN);
    EXPECT_EQ(G->m_Cursor, 1) << "no list input while the submenu is open";

    // Cancelled: only a refresh, the cursor stays.
    Party->SortResult = -1;
    // The result has to be in place before the submenu closes, because the goods screen acts on it
    // in the next frame. Here -1 stands for no choice, so the cursor keeps the 1 it got from the
    // first DOWN.
    PellMenuScreen_CloseScreen(Party->SortMenuId);
    Frame();
    EXPECT_FALSE(G->m_Flags & DAXPARTYGOODS_SORT_OPEN);
    EXPECT_EQ(G->m_Cursor, 1);

    // Sorted by level (key 14, kind 1): the list follows the party sheet.
    Settle();
    // The Settle before this lets the key signal panel open again, so that the list takes the key.
    Press(SORT);
    Party->SortResult = 14;
    PellMenuScreen_CloseScreen(Party->SortMenuId);
    Frame();
    EXPECT_EQ(G->m_Cursor, 0);
    EXPECT_EQ(ListRows(), SheetOrder());
    // Comparing with SheetOrder() alone would also pass if nothing had been sorted, since the
    // untouched sort ids give the stock order too. This check rules that out.
    EXPECT_NE(ListRows(), (std::vector<int32>{GREAT, PROTECTED, AXE, DAGGER, STICK}))
        << "the level order differs";
}

// Covers the same sort as the test before it, but the choice comes from keys in the real submenu
// instead of a planted SortResult.
TEST_F(FGoodsCtrl, SortChosenByKeysInTheSubmenuSortsTheWeaponsByLevel)
{
    UDaxMenuPartyGoodsCtrl* G = OpenList(0);
    ASSERT_NE(G, nullptr);
    Push(PartyKit::DOWN);
    Press(SORT);
    UDaxMenuPartyEtcPanelSubMenuSort* Sort = Party->GetSortMenu();
    ASSERT_NE(Sort, nullptr);
    EXPECT_EQ(Sort->GetOfferedCount(), 9);
    // The wait is capped at 60 frames, so a submenu that does not open makes the later checks fail
    // instead of hanging the test.
    for (int32 I = 0; I < 60 && Sort->GetState() != PELLWINDOW_OPEN; ++I)
        Frame();
    Press(PartyKit::DOWN); // the second row: "isort_level"
    Played();
    Press(PartyKit::DECIDE);
    for (int32 I = 0; I < 60 && !Party->IsSortMenuClosed(); ++I)
        Frame();
    ASSERT_TRUE(Party->IsSortMenuClosed());
    EXPECT_EQ(Party->GetSortIndex(), 14);
    // Only the first sound since the list was emptied is compared, so sounds that follow while the
    // submenu closes do not matter.
    EXPECT_EQ(Played().front(), 206) << "the goods screen's decide sound";
    Frames(2);
    EXPECT_FALSE(G->m_Flags & DAXPARTYGOODS_SORT_OPEN);
    EXPECT_EQ(G->m_Cursor, 0);
    EXPECT_EQ(ListRows(), SheetOrder());
    EXPECT_NE(ListRows(), (std::vector<int32>{GREAT, PROTECTED, AXE, DAGGER, STICK}))
        << "the level order differs";
}

TEST_F(FGoodsCtrl, TheHelpWindowFollowsTheEntryInTheListStatesOnly)
{
    UDaxMenuPartyGoodsCtrl* G = OpenGoods();
    ASSERT_NE(G, nullptr);
    UPellHelpMenu* Help = Menu->GetHelpMenu();
    ASSERT_NE(Help, nullptr);
    Settle();
    Frame();
    EXPECT_FALSE(G->m_Flags & DAXPARTYGOODS_HELP_SHOWN) << "no help in the category choice";
    Push(PartyKit::DECIDE);
    // Two frames are needed: the first can refresh the list entry, and the second sends it on to
    // the help window.
    Frames(2);
    EXPECT_TRUE(G->m_Flags & DAXPARTYGOODS_HELP_SHOWN);
    EXPECT_EQ(Help->GetHelpTarget(), Equip(GREAT));
    EXPECT_EQ(Help->GetHelpKind(), 1);
    EXPECT_EQ(G->m_SentHelpKind, 1);
    EXPECT_EQ(G->m_SentHelpKey, Equip(GREAT));
    // The sub-value is the stock row's level, which Stock() sets to the row number: 0 for the
    // two-handed sword here and 1 for the protected sword below.
    EXPECT_EQ(G->m_SentHelpSubValue, 0);
    // The list refreshes after the help step: the target goes out a frame later.
    Push(PartyKit::DOWN);
    Frames(2);
    EXPECT_EQ(G->m_SentHelpKey, Equip(PROTECTED));
    EXPECT_EQ(G->m_SentHelpSubValue, 1) << "the entry's level";
    // A placeholder shows no help.
    G->m_HelpKey = Equip(HIDDEN);
    // One frame is enough because the target was written directly, without waiting for a list
    // refresh. The placeholder flag outweighs the kind: HIDDEN would give kind 1 by its type, but
    // kind 0 and key -1 are sent.
    Frame();
    EXPECT_EQ(G->m_HelpKey, -1);
    EXPECT_EQ(G->m_SentHelpKind, 0);
    EXPECT_EQ(G->m_SentHelpKey, -1);
    Push(PartyKit::CANCEL);
    Frame();
    EXPECT_EQ(G->m_SentHelpKey, -1);
}

TEST_F(FGoodsCtrl, PanelsShowByStateAndTheCountOnlyForEquipment)
{
    UDaxMenuPartyGoodsCtrl* G = OpenGoods();
    ASSERT_NE(G, nullptr);
    const char* Shown[] = {"0", "1", "2", "3", "4"};
    // Slot, then the states it shows in (bits) for weapons.
    const uint32 Table[DAXPARTYGOODS_PANELS_USED] = {0x8, 0x7, 0x7, 0x2, 0x1, 0x7, 0x4, 0x4, 0xF};
    // Bit S of a table entry stands for state S: 0x7 shows in states 0, 1 and 2, and 0x8 only in
    // 3. No entry has bit 4, so state 4 expects all panels hidden. The shift binds tighter than
    // the &, so the expression tests that single bit.
    for (int32 Slot = 0; Slot < DAXPARTYGOODS_PANELS_USED; ++Slot)
        for (uint8 S = 0; S < 5; ++S)
            EXPECT_EQ(G->IsPanelShown(Slot, S), (Table[Slot] >> S & 1) != 0) << Slot << " in " << Shown[S];
    // The state is passed in and the category is read from the controller, so no frame is needed.
    // State 1 shows the count for weapons and accessories but not for tools.
    G->m_Category = 2;
    EXPECT_FALSE(G->IsPanelShown(DAXPARTYGOODS_PANEL_NUM, 1));
    G->m_Category = 1;
    EXPECT_TRUE(G->IsPanelShown(DAXPARTYGOODS_PANEL_NUM, 1));
}
} // namespace
