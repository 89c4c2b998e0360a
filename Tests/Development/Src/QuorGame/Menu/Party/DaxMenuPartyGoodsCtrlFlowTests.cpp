// The goods screen's equip and discard flows on unit 0, driven by keys:
// the command menu, the slot choice, the two-handed and discard questions,
// the full list and the shops' direct equip; the party sheets afterwards.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrlTestKit.h"

using namespace GoodsKit;

namespace
{
// Each helper drives the real keys one state further than the one before and returns null if the
// screen did not arrive there, so a test must assert the pointer before it uses it.
class FGoodsFlow : public FDaxPartyGoodsTest
{
protected:
    // The weapon (category 0) or accessory (1) list with the cursor on an
    // entry, then the command menu.
    UDaxMenuPartyGoodsCtrl* OpenCommand(int32 Category, int32 Cursor)
    {
        // The DOWN count works as an entry index only because the list opens on its first entry;
        // with the kit's stock, entry 2 is also stock row 2, the axe.
        UDaxMenuPartyGoodsCtrl* G = OpenList(Category);
        if (!G)
            return nullptr;
        for (int32 I = 0; I < Cursor; ++I)
            Push(PartyKit::DOWN);
        Push(PartyKit::DECIDE);
        return G->CurrentState == DAXPARTYGOODS_STATE_COMMAND ? G : nullptr;
    }
    UDaxMenuPartyGoodsCtrl* OpenSlots(int32 Category, int32 Cursor)
    {
        UDaxMenuPartyGoodsCtrl* G = OpenCommand(Category, Cursor);
        if (!G)
            return nullptr;
        // This decide lands on the first command, equip. An entry that the command refuses, such
        // as the stick, leaves the state at the command menu and gives null here.
        Push(PartyKit::DECIDE);
        return G->CurrentState == DAXPARTYGOODS_STATE_SLOT ? G : nullptr;
    }
    // Fills the free weapon rows.
    void FillWeaponStock()
    {
        // Starts behind the rows the kit has already stocked, so their entries and cursor
        // positions stay as the other tests know them. The sort id equals the row, which keeps the
        // added swords distinct in order.
        for (int32 R = int32(std::size(WeaponStock)); R < WEAPON_ROWS; ++R)
        {
            StoreWeapon(R).km_globalkey = Equip(SWORD);
            StoreWeapon(R).km_menu_sort_id = s_short(R);
        }
    }
};

// One run of the slot choice with everything expected afterwards. Main to Accessory2 are the worn
// pieces and the two vectors the stock row by row, with -1 for an empty slot or row.
struct FEquipCase
{
    const char* Name;
    int32 Category;
    int32 Cursor;
    std::vector<uint8> SlotKeys; // keys in the slot choice before the decide
    uint8 State;                 // after the decide
    // The record of sounds is emptied before SlotKeys are sent, so a case with a move key lists
    // that move's sound first: 161, then 166 for the sub hand.
    std::vector<int32> Sounds;   // of the decide
    const char* Line;            // the guidance line then
    int32 Main, Sub, Accessory1, Accessory2;
    std::vector<int32> Weapons, Accessories;
};

TEST_F(FGoodsFlow, EquipPutsTheEntryIntoTheChosenSlotThroughThePartyLogic)
{
    // The stock before each case. A refused equip must leave exactly these rows, while a
    // successful one puts the replaced piece into the row the new one came from: the axe leaves
    // row 2 and the sword takes it.
    const std::vector<int32> Weapons0 = {GREAT, PROTECTED, AXE, DAGGER, STICK, -1, -1, -1};
    const std::vector<int32> Accessories0 = {RING2, -1, -1, -1};
    // State 1 follows an equip and 3 a refusal, which stays in the slot choice. The axe goes only
    // into the main hand and the dagger only into the sub hand, so the same two entries serve both
    // the accepted and the refused cases. In accessory slot 2 nothing was worn, so row 0 ends as
    // -1 instead of receiving a ring.
    const FEquipCase Cases[] = {
        {"main hand",
         0,
         2,
         {},
         1,
         {166},
         "pitem_weapon",
         AXE,
         SHIELD,
         RING,
         -1,
         {GREAT, PROTECTED, SWORD, DAGGER, STICK, -1, -1, -1},
         Accessories0},
        {"sub hand",
         0,
         3,
         {PartyKit::DOWN},
         1,
         {161, 166},
         "pitem_weapon",
         SWORD,
         DAGGER,
         RING,
         -1,
         {GREAT, PROTECTED, AXE, SHIELD, STICK, -1, -1, -1},
         Accessories0},
        {"a main-only piece for the sub hand",
         0,
         2,
         {PartyKit::DOWN},
         3,
         {161, 163},
         "equip_select_item_err2",
         SWORD,
         SHIELD,
         RING,
         -1,
         Weapons0,
         Accessories0},
        {"a sub-only piece for the main hand",
         0,
         3,
         {},
         3,
         {163},
         "equip_select_item_err3",
         SWORD,
         SHIELD,
         RING,
         -1,
         Weapons0,
         Accessories0},
        {"accessory slot 1",
         1,
         0,
         {},
         1,
         {166},
         "pitem_accessory",
         SWORD,
         SHIELD,
         RING2,
         -1,
         Weapons0,
         {RING, -1, -1, -1}},
        {"accessory slot 2",
         1,
         0,
         {PartyKit::UP},
         1,
         {161, 166},
         "pitem_accessory",
         SWORD,
         SHIELD,
         RING,
         RING2,
         Weapons0,
         {-1, -1, -1, -1}},
    };
    for (const FEquipCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // The cases change worn pieces and stock, so each one needs the starting party again.
        Reset();
        UDaxMenuPartyGoodsCtrl* G = OpenSlots(C.Category, C.Cursor);
        ASSERT_NE(G, nullptr);
        Played();
        for (uint8 K : C.SlotKeys)
            Push(K);
        Frame();
        Push(PartyKit::DECIDE);
        // The guidance line is read one frame after the key, here and in the other tests, so that
        // it shows the state the key led to.
        Frame();
        EXPECT_EQ(Played(), C.Sounds);
        EXPECT_EQ(G->CurrentState, C.State);
        EXPECT_EQ(GuidanceLine(), C.Line);
        EXPECT_EQ(Hand(0), C.Main);
        EXPECT_EQ(Hand(1), C.Sub);
        EXPECT_EQ(Accessory(0), C.Accessory1);
        EXPECT_EQ(Accessory(1), C.Accessory2);
        EXPECT_EQ(WeaponStockRows(), C.Weapons);
        EXPECT_EQ(AccessoryStockRows(), C.Accessories);
        if (C.State == DAXPARTYGOODS_STATE_LIST)
        {
            EXPECT_EQ(G->m_Cursor, 0) << "back on the first entry";
        }
    }
}

TEST_F(FGoodsFlow, AnItemThatFitsNeitherHandIsRefusedInTheCommandMenu)
{
    // Entry 4 is the stick. The command menu still opens for it; the guidance line already gives
    // the refusal before decide is pressed, and the decide then only sounds and stays.
    UDaxMenuPartyGoodsCtrl* G = OpenCommand(0, 4);
    ASSERT_NE(G, nullptr);
    Frame();
    EXPECT_EQ(GuidanceLine(), "eqitem_cmd_equip_err0");
    Played();
    Push(PartyKit::DECIDE);
    EXPECT_EQ(Played(), std::vector<int32>{194});
    EXPECT_EQ(G->CurrentState, DAXPARTYGOODS_STATE_COMMAND);
    // The dagger fits the other hand: the command leads on.
    Push(PartyKit::CANCEL);
    // Cancel returns to the list with the cursor still on entry 4, so one UP reaches the dagger in
    // entry 3.
    Push(PartyKit::UP);
    Push(PartyKit::DECIDE);
    Frame();
    EXPECT_EQ(GuidanceLine(), "eqitem_cmd_equip");
    Push(PartyKit::DECIDE);
    EXPECT_EQ(G->CurrentState, DAXPARTYGOODS_STATE_SLOT);
}

TEST_F(FGoodsFlow, TheSlotChoiceSkipsItsFirstFrameAndCancelGoesBack)
{
    UDaxMenuPartyGoodsCtrl* G = OpenCommand(0, 2);
    ASSERT_NE(G, nullptr);
    // A byte copy of the party data catches any change, also in fields that no single expectation
    // looks at.
    const std::vector<uint8> Before = PartyBytes();
    Press(PartyKit::DECIDE);
    // If the slot choice took this key in its opening frame, the axe would go straight into the
    // main hand without the player choosing a slot. The state and the unchanged bytes show that it
    // does not.
    Press(PartyKit::DECIDE); // still down as the slot choice opens
    EXPECT_EQ(G->CurrentState, DAXPARTYGOODS_STATE_SLOT);
    EXPECT_EQ(PartyBytes(), Before);
    Frame();
    EXPECT_EQ(GuidanceLine(), "equip_select_slot");
    Played();
    Push(PartyKit::CANCEL);
    EXPECT_EQ(Played(), std::vector<int32>{164});
    EXPECT_EQ(G->CurrentState, DAXPARTYGOODS_STATE_COMMAND);
    EXPECT_EQ(PartyBytes(), Before);
}

TEST_F(FGoodsFlow, ATwoHandedWeaponAsksOnlyWhileTheSubHandIsUsed)
{
    struct FCase
    {
        const char* Name;
        bool bSubEmpty;
        // Otherwise the number of the answer given: 0 is yes, 1 is no.
        int32 Answer; // -1: no question expected; -2: the dialog goes away unanswered
        uint8 State;
        int32 Main, Sub;
    };
    // The great sword needs both hands. With the shield worn the question comes first, and only
    // yes empties the sub hand; with that hand already empty the equip goes through at once.
    const FCase Cases[] = {
        {"yes", false, 0, 1, GREAT, -1},
        {"no", false, 1, 3, SWORD, SHIELD},
        {"gone unanswered", false, -2, 3, SWORD, SHIELD},
        {"sub hand empty", true, -1, 1, GREAT, -1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Reset();
        if (C.bSubEmpty)
        {
            // The shield is moved to the free row 5 rather than dropped, so the later count of one
            // shield in the stock holds for this case as well.
            StoreWeapon(5).km_globalkey = Equip(SHIELD);
            StoreWeapon(5).km_menu_sort_id = 5;
            Worn(1).km_eq_globalkey = -1;
        }
        // Taken after the setup above, so the comparison sees only what the screen itself changes.
        const std::vector<uint8> Before = PartyBytes();
        UDaxMenuPartyGoodsCtrl* G = OpenSlots(0, 0);
        ASSERT_NE(G, nullptr);
        Frame();
        Played();
        Push(PartyKit::DECIDE);
        if (C.Answer == -1)
            EXPECT_EQ(G->m_TwoHandedDialogId, -1);
        else
        {
            EXPECT_EQ(Played(), (std::vector<int32>{162, 35})) << "and the question's own";
            ASSERT_EQ(G->CurrentState, DAXPARTYGOODS_STATE_TWO_HANDED);
            ASSERT_GT(G->m_TwoHandedDialogId, 0);
            EXPECT_EQ(Windows->FindWindow(G->m_TwoHandedDialogId)->Layer, DAXPARTYGOODS_DIALOG_LAYER);
            Frame();
            EXPECT_EQ(GuidanceLine(), "equip_two_handed");
            if (C.Answer == -2)
            {
                // Closing the window from outside gives no answer. The screen must notice that it
                // is gone, forget the id and treat it as a no; otherwise it would stay in the
                // question state for good. The frames give the window time to finish closing.
                Windows->FindWindow(G->m_TwoHandedDialogId)->Close();
                Frames(30);
                Settle();
            }
            else
                AnswerDialog(G->m_TwoHandedDialogId, C.Answer);
            EXPECT_EQ(G->m_TwoHandedDialogId, -1);
        }
        Frame();
        EXPECT_EQ(G->CurrentState, C.State);
        EXPECT_EQ(Hand(0), C.Main);
        EXPECT_EQ(Hand(1), C.Sub);
        if (C.State == DAXPARTYGOODS_STATE_SLOT)
            EXPECT_EQ(PartyBytes(), Before) << "nothing changed";
        else
        {
            // The sword and the shield are back in the stock.
            std::vector<int32> Held = WeaponStockRows();
            // Only the counts are checked, not which row receives which piece.
            EXPECT_EQ(std::count(Held.begin(), Held.end(), SWORD), 1);
            EXPECT_EQ(std::count(Held.begin(), Held.end(), SHIELD), 1);
            EXPECT_EQ(std::count(Held.begin(), Held.end(), GREAT), 0);
        }
    }
}

TEST_F(FGoodsFlow, TheSubHandBehindATwoHandedWeaponCannotBeChosen)
{
    Worn(0).km_eq_globalkey = Equip(GREAT);
    Worn(1).km_eq_globalkey = -1;
    // The sword takes the great sword's row, so the piece now worn is not in the stock a second
    // time. The other rows keep their places and entry 2 is still the axe.
    StoreWeapon(0).km_globalkey = Equip(SWORD);
    UDaxMenuPartyGoodsCtrl* G = OpenSlots(0, 2);
    ASSERT_NE(G, nullptr);
    Frame();
    EXPECT_TRUE(G->m_Flags & DAXPARTYGOODS_SUB_LOCKED);
    // Both directions are tried because either one would reach the sub hand from the main hand,
    // DOWN directly and UP by wrapping. The locked cursor neither moves nor sounds.
    for (uint8 K : {PartyKit::DOWN, PartyKit::UP})
    {
        Played();
        Push(K);
        EXPECT_EQ(G->m_SlotKind, 0);
        EXPECT_TRUE(Played().empty());
    }
    // Without the lock the hands wrap on a press, not when held.
    Reset();
    // The screen is opened anew after the reset, so the pointer has to be fetched again.
    G = OpenSlots(0, 2);
    ASSERT_NE(G, nullptr);
    Frame();
    // Each row holds the start, the key, whether it is freshly pressed, and the expected slot. A
    // held UP on slot 0 stays at 0 while a fresh one wraps to 1; a held DOWN from 0 to 1 still
    // moves, as it crosses no end.
    const FCursorMove Moves[] = {{0, PartyKit::UP, false, 0},   {0, PartyKit::UP, true, 1},
                                 {1, PartyKit::DOWN, false, 1}, {1, PartyKit::DOWN, true, 0},
                                 {0, PartyKit::DOWN, false, 1}, {1, PartyKit::UP, false, 0}};
    for (const FCursorMove& M : Moves)
    {
        // Set directly, so that every move starts from its own slot whatever the previous one did.
        G->m_SlotKind = M.From;
        if (M.bFresh)
            Press(M.Key);
        else
            Hold(M.Key);
        EXPECT_EQ(G->m_SlotKind, M.To) << M.From << " key " << int32(M.Key) << " fresh " << M.bFresh;
    }
}

TEST_F(FGoodsFlow, ASwapThePartyLogicRefusesKeepsTheSlotChoiceAndChangesNothing)
{
    UDaxMenuPartyGoodsCtrl* G = OpenSlots(0, 3);
    ASSERT_NE(G, nullptr);
    // The cursor goes to the sub hand before the worn pieces change: with a two-handed sword worn
    // from the start, DOWN would leave it on the main hand.
    Push(PartyKit::DOWN);
    ASSERT_EQ(G->m_SlotKind, 1);
    // The main hand takes a two-handed sword behind the screen's back: the
    // lists still offer the dagger, the party logic refuses it.
    Worn(0).km_eq_globalkey = Equip(GREAT);
    Worn(1).km_eq_globalkey = -1;
    const std::vector<uint8> Before = PartyBytes();
    Played();
    Push(PartyKit::DECIDE);
    EXPECT_EQ(Played(), std::vector<int32>{163});
    EXPECT_EQ(G->CurrentState, DAXPARTYGOODS_STATE_SLOT);
    EXPECT_EQ(PartyBytes(), Before);
}

TEST_F(FGoodsFlow, AFullListShowsItsMessageAndChangesNothing)
{
    // With no free row the two-handed sword cannot send both pieces back:
    // the lists do not offer it as two-handed, the party logic says full.
    FillWeaponStock();
    const std::vector<uint8> Before = PartyBytes();
    UDaxMenuPartyGoodsCtrl* G = OpenSlots(0, 0);
    ASSERT_NE(G, nullptr);
    Frame();
    Played();
    Push(PartyKit::DECIDE);
    EXPECT_EQ(G->m_TwoHandedDialogId, -1);
    EXPECT_EQ(Played(), (std::vector<int32>{31, 162})) << "the message's own, then the refusal";
    EXPECT_EQ(G->CurrentState, DAXPARTYGOODS_STATE_SLOT);
    ASSERT_GT(G->m_ListFullMessageId, 0);
    auto* Message = Windows->FindWindow<UPellSystemMessageWindow>(G->m_ListFullMessageId);
    ASSERT_NE(Message, nullptr);
    EXPECT_EQ(Message->Layer, DAXPARTYGOODS_DIALOG_LAYER);
    EXPECT_EQ(PartyBytes(), Before);
    // No input while the message waits.
    Press(PartyKit::CANCEL);
    EXPECT_EQ(G->CurrentState, DAXPARTYGOODS_STATE_SLOT);
    // The stored id holds the input back. Once the window is gone it returns to -1, and the same
    // cancel that was ignored above now leads to the command menu.
    Message->Close();
    Frames(30);
    EXPECT_EQ(G->m_ListFullMessageId, -1);
    Push(PartyKit::CANCEL);
    EXPECT_EQ(G->CurrentState, DAXPARTYGOODS_STATE_COMMAND);
    EXPECT_EQ(PartyBytes(), Before);
}

TEST_F(FGoodsFlow, DiscardAsksAndDeletesOnlyWhatMayGo)
{
    struct FCase
    {
        const char* Name;
        int32 Category, Cursor;
        int32 Answer; // -1: refused before any question; -2: the dialog goes away
        uint8 State;
        const char* Line;
        std::vector<int32> Weapons, Accessories;
    };
    const std::vector<int32> Weapons0 = {GREAT, PROTECTED, AXE, DAGGER, STICK, -1, -1, -1};
    const std::vector<int32> Accessories0 = {RING2, -1, -1, -1};
    // State 1 is reached after a deletion and 2 when the item stays. A deleted entry leaves its
    // row as -1 and the rows behind it do not move up: the axe's row 2 is empty and the dagger is
    // still in row 3. Entry 1 is the protected piece, refused before any question.
    const FCase Cases[] = {
        {"allowed, yes",
         0,
         2,
         0,
         1,
         "pitem_weapon",
         {GREAT, PROTECTED, -1, DAGGER, STICK, -1, -1, -1},
         Accessories0},
        {"accessory, yes", 1, 0, 0, 1, "pitem_accessory", Weapons0, {-1, -1, -1, -1}},
        {"declined", 0, 2, 1, 2, "eqitem_cmd_discard", Weapons0, Accessories0},
        {"gone unanswered", 0, 2, -2, 2, "eqitem_cmd_discard", Weapons0, Accessories0},
        {"protected", 0, 1, -1, 2, "eqitem_cmd_discard_err0", Weapons0, Accessories0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Reset();
        const std::vector<uint8> Before = PartyBytes();
        UDaxMenuPartyGoodsCtrl* G = OpenCommand(C.Category, C.Cursor);
        ASSERT_NE(G, nullptr);
        Push(PartyKit::DOWN);
        // Discard is the second command. Without this check a missed DOWN would run the equip
        // command instead.
        ASSERT_EQ(G->m_CommandCursor, 1);
        Played();
        Push(PartyKit::DECIDE);
        if (C.Answer == -1)
        {
            EXPECT_EQ(Played(), std::vector<int32>{194});
            EXPECT_EQ(G->m_DiscardDialogId, -1);
        }
        else
        {
            EXPECT_EQ(Played(), (std::vector<int32>{202, 35})) << "and the question's own";
            ASSERT_GT(G->m_DiscardDialogId, 0);
            EXPECT_EQ(Windows->FindWindow(G->m_DiscardDialogId)->Layer, DAXPARTYGOODS_DIALOG_LAYER);
            Frame();
            EXPECT_EQ(GuidanceLine(), "eqitem_cmd_discard_confirm");
            Press(PartyKit::CANCEL);
            // Unlike the two-handed question, this one has no state of its own: the screen stays
            // in the command state and only the dialog id tells that a question is open. A cancel
            // that got through would drop back to the list.
            EXPECT_EQ(G->CurrentState, DAXPARTYGOODS_STATE_COMMAND) << "the question holds the keys";
            if (C.Answer == -2)
            {
                Windows->FindWindow(G->m_DiscardDialogId)->Close();
                Frames(30);
                Settle();
            }
            else
                AnswerDialog(G->m_DiscardDialogId, C.Answer);
            EXPECT_EQ(G->m_DiscardDialogId, -1);
        }
        Frames(2);
        EXPECT_EQ(G->CurrentState, C.State);
        EXPECT_EQ(GuidanceLine(), C.Line);
        EXPECT_EQ(WeaponStockRows(), C.Weapons);
        EXPECT_EQ(AccessoryStockRows(), C.Accessories);
        if (C.State == DAXPARTYGOODS_STATE_COMMAND)
            EXPECT_EQ(PartyBytes(), Before);
        else
            EXPECT_EQ(G->m_Cursor, 0);
    }
}

TEST_F(FGoodsFlow, TheSlotChoiceShowsAndLightsTheSharedScreensAndTheCloseClearsThem)
{
    UDaxMenuPartyGoodsCtrl* G = OpenCommand(1, 0);
    ASSERT_NE(G, nullptr);
    UDaxMenuPartyEquipSlotCtrl* Slots = Party->GetEquipSlotCtrl();
    ASSERT_NE(Slots, nullptr);
    Frame();
    // The highlight belongs to the slot choice alone; while the command menu is open the shared
    // slot screen stays unlit.
    EXPECT_FALSE(Slots->Flags & DAXPARTYSLOT_HIGHLIGHT);
    Push(PartyKit::DECIDE);
    Frames(2);
    EXPECT_TRUE(Slots->Flags & DAXPARTYSLOT_HIGHLIGHT);
    EXPECT_EQ(Slots->SlotCursor, 2);
    // The switches follow the slot numbers: 0 and 1 are the hands, 2 and 3 the accessories. For an
    // accessory only the last two are on, and UP from slot 2 therefore wraps to 3 and not to a
    // hand.
    EXPECT_EQ(std::vector<int32>(std::begin(Slots->Switches), std::end(Slots->Switches)),
              (std::vector<int32>{0, 0, 1, 1}));
    EXPECT_TRUE(Party->IsUnitInfoSmallShown());
    Push(PartyKit::UP);
    Frame();
    EXPECT_EQ(Slots->SlotCursor, 3);
    // A discard question open when the menu closes goes with it.
    Push(PartyKit::CANCEL);
    Push(PartyKit::DOWN);
    Push(PartyKit::DECIDE);
    // The id is copied because closing the menu sets the member to -1 at once, while the window
    // itself needs some frames to go and is looked up afterwards.
    const int32 Dialog = G->m_DiscardDialogId;
    ASSERT_GT(Dialog, 0);
    Party->SwitchToGoods(0);
    EXPECT_EQ(G->m_DiscardDialogId, -1);
    Frames(30);
    EXPECT_EQ(Windows->FindWindow(Dialog), nullptr);
    EXPECT_FALSE(Party->IsUnitInfoSmallShown());
    EXPECT_FALSE(Slots->Flags & DAXPARTYSLOT_HIGHLIGHT);
}

TEST_F(FGoodsFlow, TheShopsDirectEquipOpensTheSlotChoiceOnTheItemAndClosesAfter)
{
    struct FCase
    {
        const char* Name;
        // The upper half names the list, 0xE8 for weapons and 0xE7 for accessories, and the lower
        // 16 bits the stock row: 0xE80002 is weapon row 2, the axe.
        int32 PartyKey;
        uint8 Key;    // pressed in the slot choice
        bool bOpened; // the slot choice showed
        int32 Main, Accessory1;
    };
    // Row 6 is empty in the starting stock, so no list entry matches it and the goods screen does
    // not stay open; the key of that case is never sent.
    const FCase Cases[] = {
        {"weapon equipped", 0xE80000 + 2, PartyKit::DECIDE, true, AXE, RING},
        {"accessory equipped", 0xE70000 + 0, PartyKit::DECIDE, true, SWORD, RING2},
        {"cancelled", 0xE80000 + 2, PartyKit::CANCEL, true, SWORD, RING},
        {"not in the lists", 0xE80000 + 6, 0, false, SWORD, RING},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Reset();
        Party->SetDirectEquipOpen(1, C.PartyKey);
        UDaxMenuPartyGoodsCtrl* G = Goods();
        EXPECT_EQ(G != nullptr, C.bOpened);
        if (G)
        {
            // These frames let the slot choice get past its opening frame, in which it ignores
            // keys, before the case's key is pressed.
            Frames(2);
            EXPECT_EQ(G->CurrentState, DAXPARTYGOODS_STATE_SLOT);
            EXPECT_EQ(G->m_EntryMode, 1);
            ASSERT_NE(G->GetCursorEntry(), nullptr);
            EXPECT_EQ(G->GetCursorEntry()->SourceRow, C.PartyKey & 0xFFFF);
            // The cursor starts on the first slot of the item's kind: the main hand for a weapon,
            // accessory slot 1 otherwise.
            EXPECT_EQ(G->m_SlotKind, (C.PartyKey >> 16) == 0xE8 ? 0 : 2);
            Press(C.Key);
            Frames(2);
        }
        // Here an equip and a cancel both close the whole party menu, where the normal way leads
        // back to the list or the command menu. The screen is gone by now, so G must not be used
        // from here on.
        EXPECT_EQ(Goods(), nullptr);
        EXPECT_EQ(Party->GoodsCtrlId, -1);
        EXPECT_FALSE(Party->IsOpen());
        EXPECT_EQ(Hand(0), C.Main);
        EXPECT_EQ(Accessory(0), C.Accessory1);
    }
}
} // namespace
