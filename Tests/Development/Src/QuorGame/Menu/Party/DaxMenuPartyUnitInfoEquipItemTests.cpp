// The large unit-info screen's item choice: which entry fits which slot,
// the empty choice, the cursor over lists and entries, the change and its
// refusals, the two-handed question, the sort submenu, the previews of the
// small screen and the guidance.
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoEquipTestKit.h"

// Defines the class's static registration data, which may be done in just one source file of the
// program.
IMPLEMENT_CLASS(APellTestPauseController)

using namespace GoodsKit;
using namespace EquipKit;

namespace
{
// The tests either write the item lists by hand or pick from the real stock with ChooseStock, then
// feed keys by Key and Step. Hand-made lists isolate the cursor and fit rules; tests of a
// successful change need entries that name real store rows.
class FEquipItem : public FDaxPartyEquipTest
{
protected:
    // Hand-made lists: the weapon group's four lists and the accessory
    // list, each entry {flags}; item ids count up, source rows are free
    // store rows so that nothing would equip.
    void SetLists(const std::vector<std::vector<uint32>>& Weapons, const std::vector<uint32>& Accessories)
    {
        // The counter is shared by all calls of Make, so ids run on from the weapon lists into the
        // accessories: with one weapon and one accessory they get 0 and 1.
        int32 Id = 0;
        const auto Make = [&Id](const std::vector<uint32>& Flags)
        {
            FDaxPartyItemList List;
            for (uint32 F : Flags)
            {
                FDaxPartyItemEntry Entry;
                Entry.ItemId = Equip(Id++);
                Entry.Level = 2;
                Entry.Flags = F;
                Entry.SourceRow = 7;
                List.push_back(Entry);
            }
            return List;
        };
        FDaxPartyItemGroup WeaponGroup;
        // Lists left out by the caller are added empty, so the weapon group has four rows whatever
        // is passed in.
        for (size_t L = 0; L < 4; ++L)
            WeaponGroup.push_back(Make(L < Weapons.size() ? Weapons[L] : std::vector<uint32>{}));
        // Group 0 holds the weapons and group 1 the accessories; the other four groups have no
        // entries.
        Party->ItemLists = {WeaponGroup, {Make(Accessories)}, {{}}, {{}}, {{}}, {{}}};
    }
    // The item choice of a slot entered on item row Row of the lists as set.
    void EnterChoice(int32 Slot, int32 Row)
    {
        // Slot and row are written before Enter, because entering the state reads them and
        // corrects the row.
        Big->m_EquipSlot = Slot;
        Big->m_ItemCategory = Row;
        Enter(DAXPARTYBIG_STATE_ITEM_CHOICE);
    }
    // The column cursor, -1 on the empty choice.
    int32 Column() const { return (Big->m_Flags & DAXPARTYBIG_ON_TAKE_OFF) ? -1 : Big->m_ItemCursor; }
    // Writes the controller's fields without a step, so flags worked out on entry stay as they
    // were until the next key.
    void SetColumn(int32 C)
    {
        if (C < 0)
            Big->m_Flags |= DAXPARTYBIG_ON_TAKE_OFF;
        else
        {
            Big->m_Flags &= ~DAXPARTYBIG_ON_TAKE_OFF;
            Big->m_ItemCursor = C;
        }
    }
    bool Fits() const { return (Big->m_Flags & DAXPARTYBIG_FITS) != 0; }
    bool FitsOther() const { return (Big->m_Flags & DAXPARTYBIG_FITS_OTHER) != 0; }
};

constexpr uint32 FIRST = DAXPARTYITEM_EQUIP_FIRST, SECOND = DAXPARTYITEM_EQUIP_SECOND,
                 BOTH_HANDS = DAXPARTYITEM_TWO_HANDED;

// One call of WorkOutFit. Slot 0 is the main hand, 1 the sub hand, 2 and 3 the accessories; Set is
// the group of lists, 0 for weapons and 1 for accessories.
struct FFitCase
{
    int32 Slot;
    int32 Set;
    uint32 Flags;
    bool bNoItem;
    bool bFits;
    // Whether the piece fits the other hand instead. The table expects it just for weapons, and
    // not when the piece already fits the chosen slot.
    bool bOther;
};

TEST_F(FEquipItem, AnEntryFitsTheSlotItsFlagsName)
{
    // The flags count only with the right group: FIRST in the weapon list fits slot 0, in the
    // accessory list slot 2. BOTH_HANDS alone fits nothing, and beside FIRST it changes nothing
    // here.
    const FFitCase Cases[] = {
        {0, 0, FIRST, false, true, false},
        {0, 0, FIRST | SECOND, false, true, false},
        {0, 0, FIRST | BOTH_HANDS, false, true, false},
        {0, 0, SECOND, false, false, true},
        {0, 0, BOTH_HANDS, false, false, false},
        {0, 0, 0, false, false, false},
        {0, 0, FIRST, true, false, false},
        {0, 1, FIRST, false, false, false},
        {1, 0, SECOND, false, true, false},
        {1, 0, FIRST | SECOND, false, true, false},
        {1, 0, FIRST, false, false, true},
        {1, 0, FIRST | BOTH_HANDS, false, false, true},
        {1, 1, SECOND, false, false, false},
        {2, 1, FIRST, false, true, false},
        {2, 1, SECOND, false, false, false},
        {2, 0, FIRST, false, false, false},
        {3, 1, SECOND, false, true, false},
        {3, 1, FIRST, false, false, false},
        {3, 0, SECOND, false, false, false},
    };
    for (const FFitCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "slot " << C.Slot << " list " << C.Set << " flags " << C.Flags
                                        << (C.bNoItem ? " no item" : ""));
        SetLists({{C.Flags}}, {C.Flags});
        // An entry with id -1 stands for no item and must fit nothing, whatever its flags say.
        if (C.bNoItem)
            Party->ItemLists[size_t(C.Set)][0][0].ItemId = -1;
        Big->m_EquipSlot = C.Slot;
        // Both results are raised beforehand, so the cases expecting false pass only if WorkOutFit
        // clears them.
        Big->m_Flags |= DAXPARTYBIG_FITS | DAXPARTYBIG_FITS_OTHER;
        Big->WorkOutFit(C.Set, 0, 0);
        EXPECT_EQ(Fits(), C.bFits);
        EXPECT_EQ(FitsOther(), C.bOther);
    }
    // Past the lists nothing fits.
    Big->m_EquipSlot = 1;
    Big->WorkOutFit(0, 0, 5);
    EXPECT_FALSE(Fits());
    Big->WorkOutFit(0, 9, 0);
    EXPECT_FALSE(Fits());
}

TEST_F(FEquipItem, EntryStartsOnTheFirstEntryOfAListThatHasOne)
{
    struct FCase
    {
        const char* Name;
        int32 Slot;
        int32 Row;
        int32 WantRow;
        int32 WantColumn;
    };
    // Rows 0 and 2 are empty, row 1 has one entry and row 3 has two, so each way of correcting the
    // row ends somewhere different.
    SetLists({{}, {FIRST}, {}, {FIRST, FIRST}}, {});
    const FCase Cases[] = {
        {"a row past the group is held at the last", 0, 9, 3, 0},
        {"an empty row moves to the first with entries", 0, 2, 1, 0},
        {"a row with entries stays", 1, 3, 3, 0},
        {"an empty accessory list: the empty choice", 2, 4, 0, -1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // A leftover cursor of 5 shows that entering resets it to 0, even when the choice ends up
        // on the empty one.
        Big->m_ItemCursor = 5;
        EnterChoice(C.Slot, C.Row);
        EXPECT_EQ(Big->m_ItemCategory, C.WantRow);
        EXPECT_EQ(Column(), C.WantColumn);
        EXPECT_EQ(Big->m_ItemCursor, 0);
        EXPECT_TRUE(Party->GetEquipSlotCtrl()->Flags & DAXPARTYSLOT_LOCKED);
    }
}

// Slots 0, 1 and 2 are entered with empty lists, which leaves the empty choice as the only place
// for the cursor. The main slot must refuse the decide key; the other two must come off and lead
// back to the slot choice.
TEST_F(FEquipItem, TheEmptyChoiceTakesOffWhatMayGoAndNeverTheMainWeapon)
{
    struct FCase
    {
        const char* Name;
        int32 Slot;
        bool bCanTakeOff;
        const char* Guidance;
    };
    const FCase Cases[] = {
        {"main", 0, false, "equip_select_item_err1"},
        {"sub", 1, true, "equip_select_suppa"},
        {"accessory 1", 2, true, "equip_select_suppa"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Every case starts over, since a case that succeeds takes a piece off.
        Again();
        SetLists({}, {});
        EnterChoice(C.Slot, 0);
        ASSERT_EQ(Column(), -1);
        EXPECT_EQ(bool(Big->m_Flags & DAXPARTYBIG_CAN_TAKE_OFF), C.bCanTakeOff);
        EXPECT_EQ(GuidanceLine(), C.Guidance);
        EXPECT_EQ(Big->m_HelpTarget, -1);
        // Preview -1 shows the slot as empty, while -2 means no preview at all, as the main weapon
        // cannot go.
        EXPECT_EQ(Preview(C.Slot), C.bCanTakeOff ? -1 : -2) << "the slot shown empty";
        // The real lists replace the hand-made ones before the snapshot and the key; the cursor
        // stays on the empty choice.
        Party->RebuildItemLists(0);
        const std::vector<uint8> Before = PartyBytes();
        Played();
        Key(PartyKit::DECIDE);
        if (!C.bCanTakeOff)
        {
            EXPECT_EQ(Played(), std::vector<int32>{170});
            EXPECT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_ITEM_CHOICE);
            EXPECT_EQ(PartyBytes(), Before);
            continue;
        }
        EXPECT_EQ(Played(), std::vector<int32>{176});
        EXPECT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_EQUIP);
        // Accessories are counted from 0 starting at slot 2, so slot 2 is accessory 0.
        EXPECT_EQ(C.Slot == 1 ? Hand(1) : Accessory(0), -1);
        for (int32 K = 0; K < 4; ++K)
            EXPECT_EQ(Preview(K), -2) << "preview " << K;
    }
}

// With nothing but the empty choice there is nowhere to go, so single steps, pages and modifier
// steps must all leave the cursor alone and stay silent.
TEST_F(FEquipItem, AnEmptyListTakesNoCursorKeys)
{
    SetLists({}, {});
    EnterChoice(1, 0);
    Played();
    for (const std::set<uint8>& Keys : std::vector<std::set<uint8>>{{PartyKit::UP},
                                                                    {PartyKit::DOWN},
                                                                    {PAGE_UP},
                                                                    {PAGE_DOWN},
                                                                    {MODIFIER, PartyKit::UP},
                                                                    {MODIFIER, PartyKit::DOWN}})
    {
        Step(Keys);
        EXPECT_EQ(Column(), -1);
    }
    EXPECT_EQ(Played(), std::vector<int32>{});
}

// One key step from a known column. The same key can act differently when freshly pressed and when
// repeating, so each row says which it is.
struct FColumnMove
{
    const char* Name;
    int32 From; // -1: the empty choice
    std::set<uint8> Keys;
    bool bFresh;
    int32 To;
    int32 Sound; // 0: none
};

TEST_F(FEquipItem, CursorMovesOverTheEntriesAndTheEmptyChoice)
{
    // The columns run from 0 to 9 and the empty choice lies between the last and the first. A page
    // is six entries held at the ends: 8 goes to 2, 3 goes to 0, 5 goes to 9. Fresh keys pass
    // through the empty choice and held ones mostly stop before it, but a held page down does go
    // from the last entry onto it.
    const FColumnMove Moves[] = {
        {"up from the empty choice to the last", -1, {PartyKit::UP}, false, 9, 168},
        {"up one", 5, {PartyKit::UP}, false, 4, 168},
        {"held up stops at the first", 0, {PartyKit::UP}, false, 0, 0},
        {"fresh up from the first to the empty choice", 0, {PartyKit::UP}, true, -1, 168},
        {"down from the empty choice to the first", -1, {PartyKit::DOWN}, false, 0, 168},
        {"down one", 3, {PartyKit::DOWN}, false, 4, 168},
        {"held down stops at the last", 9, {PartyKit::DOWN}, false, 9, 0},
        {"fresh down from the last to the empty choice", 9, {PartyKit::DOWN}, true, -1, 168},
        {"page up from the empty choice to the last", -1, {PAGE_UP}, false, 9, 174},
        {"page up six", 8, {PAGE_UP}, false, 2, 174},
        {"page up held at the first", 3, {PAGE_UP}, false, 0, 174},
        {"held page up stays on the first", 0, {PAGE_UP}, false, 0, 0},
        {"fresh page up from the first to the empty choice", 0, {PAGE_UP}, true, -1, 174},
        {"modifier and up pages", 8, {MODIFIER, PartyKit::UP}, false, 2, 174},
        {"modifier and fresh up from the first", 0, {MODIFIER, PartyKit::UP}, true, -1, 174},
        {"held page down stays on the empty choice", -1, {PAGE_DOWN}, false, -1, 0},
        {"fresh page down from the empty choice to the first", -1, {PAGE_DOWN}, true, 0, 174},
        {"page down six", 2, {PAGE_DOWN}, false, 8, 174},
        {"page down held at the last", 5, {PAGE_DOWN}, false, 9, 174},
        {"held page down from the last to the empty choice", 9, {PAGE_DOWN}, false, -1, 174},
        {"modifier and down pages", 2, {MODIFIER, PartyKit::DOWN}, false, 8, 174},
    };
    SetLists({std::vector<uint32>(10, FIRST)}, {});
    for (const FColumnMove& M : Moves)
    {
        SCOPED_TRACE(M.Name);
        EnterChoice(0, 0);
        SetColumn(M.From);
        Played();
        // The modifier is held; the other key is fresh or repeating.
        std::set<uint8> Moving = M.Keys;
        // The modifier is taken out of the moving keys and passed separately, so that it counts as
        // held and not as a key that was just pressed.
        std::set<uint8> Modifier;
        if (Moving.erase(MODIFIER))
            Modifier = {MODIFIER};
        // The first argument of Step holds fresh keys, the second repeating ones.
        if (M.bFresh)
            Step(Moving, {}, Modifier);
        else
            Step({}, Moving, Modifier);
        EXPECT_EQ(Column(), M.To);
        // A key that moves nothing must also play nothing, hence the empty list for sound 0.
        EXPECT_EQ(Played(), M.Sound ? std::vector<int32>{M.Sound} : std::vector<int32>{});
    }
}

TEST_F(FEquipItem, ListKeysChangeTheWeaponListAndTheAccessoriesHaveOne)
{
    struct FCase
    {
        const char* Name;
        int32 From;
        uint8 Key;
        bool bFresh;
        int32 To;
    };
    // There are four weapon lists, 0 to 3. A fresh key wraps from 3 to 0 and back, while a
    // repeating one stops at the end, so holding the key does not run round and round.
    const FCase Cases[] = {
        {"next", 0, NEXT, false, 1},
        {"held next stops at the last", 3, NEXT, false, 3},
        {"fresh next wraps", 3, NEXT, true, 0},
        {"previous", 2, PREV, false, 1},
        {"held previous stops at the first", 0, PREV, false, 0},
        {"fresh previous wraps", 0, PREV, true, 3},
    };
    SetLists({{FIRST, FIRST}, {FIRST, FIRST}, {FIRST}, {FIRST, FIRST}}, {FIRST});
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        EnterChoice(0, C.From);
        // Starting from entry 1 tells the two outcomes apart: a changed list puts the cursor on 0,
        // a key that stops leaves it on 1.
        Big->m_ItemCursor = 1;
        Played();
        if (C.bFresh)
            Key(C.Key);
        else
            Step({}, {C.Key});
        EXPECT_EQ(Big->m_ItemCategory, C.To);
        EXPECT_EQ(Big->m_ItemCursor, C.To == C.From ? 1 : 0);
        EXPECT_EQ(Played(), C.To == C.From ? std::vector<int32>{} : std::vector<int32>{175});
    }

    // Into an empty list the cursor goes to the empty choice; from the empty
    // choice it stays there.
    SetLists({{FIRST}, {}, {FIRST}}, {FIRST});
    EnterChoice(0, 0);
    Key(NEXT);
    EXPECT_EQ(Column(), -1);
    // List 2 has an entry, yet the cursor stays on the empty choice that list 1 put it on.
    Key(NEXT);
    EXPECT_EQ(Big->m_ItemCategory, 2);
    EXPECT_EQ(Column(), -1);

    // One accessory list: the keys do nothing.
    EnterChoice(2, 0);
    Played();
    Key(NEXT);
    Key(PREV);
    EXPECT_EQ(Big->m_ItemCategory, 0);
    EXPECT_EQ(Played(), std::vector<int32>{});
}

// What the screen should say and preview for a single entry with the given flags in the given
// slot.
struct FChoiceGuidance
{
    const char* Name;
    int32 Slot;
    uint32 Flags;
    const char* Label;
    bool bPreview;
};

TEST_F(FEquipItem, GuidanceHelpAndPreviewFollowTheEntry)
{
    // The label names the reason: err3 for a sub-only piece in the main slot, err2 for a main-only
    // piece in the sub slot, err0 for a piece that fits neither hand. An accessory for the other
    // slot gets err0 as well.
    const FChoiceGuidance Cases[] = {
        {"main: fits", 0, FIRST, "equip_select_item", true},
        {"main: a sub-only piece", 0, SECOND, "equip_select_item_err3", false},
        {"sub: a main-only piece", 1, FIRST, "equip_select_item_err2", false},
        {"main: fits no hand", 0, 0, "equip_select_item_err0", false},
        {"accessory 1: fits", 2, FIRST, "equip_select_item", true},
        {"accessory 2: fits the other", 3, FIRST, "equip_select_item_err0", false},
    };
    for (const FChoiceGuidance& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        SetLists({{C.Flags}}, {C.Flags});
        // The row is set before the choice is entered, because the preview is made from it: row 3
        // gives 0xE80003 for a weapon and 0xE70003 for an accessory.
        Party->ItemLists[C.Slot < 2 ? 0 : 1][0][0].SourceRow = 3;
        EnterChoice(C.Slot, 0);
        EXPECT_EQ(GuidanceLine(), C.Label);
        // SetLists gave the weapon entry id 0 and the accessory entry id 1; the 2 below is the
        // level it gives each entry.
        EXPECT_EQ(Big->m_HelpTarget, Equip(C.Slot < 2 ? 0 : 1));
        EXPECT_EQ(Big->m_HelpSubValue, 2);
        EXPECT_EQ(Preview(C.Slot), C.bPreview ? (C.Slot < 2 ? 0xE80003 : 0xE70003) : -2);
        // Leaving takes the preview away.
        Key(PartyKit::CANCEL);
        EXPECT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_EQUIP);
        EXPECT_EQ(Preview(C.Slot), -2);
    }
}

TEST_F(FEquipItem, APieceThatDoesNotFitIsRefused)
{
    // The dagger is a sub-hand piece, as the err3 line shows, so the main slot must refuse it:
    // sound 170, same state, same party data.
    ChooseStock(0, DAGGER);
    // ChooseStock has assertions of its own that end just that function, so the test has to stop
    // here itself.
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GuidanceLine(), "equip_select_item_err3");
    const std::vector<uint8> Before = PartyBytes();
    Played();
    Key(PartyKit::DECIDE);
    EXPECT_EQ(Played(), std::vector<int32>{170});
    EXPECT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_ITEM_CHOICE);
    EXPECT_EQ(PartyBytes(), Before);
}

TEST_F(FEquipItem, AChosenPieceIsPutOnAndTheSlotChoiceComesBack)
{
    ChooseStock(0, AXE);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Fits());
    // Both version counters are read before the change, since the change alters the worn pieces as
    // well as the stock and must raise each of them.
    const int32 Version = Big->m_ListVersion;
    const int32 Lists = Party->GetItemListVersion();
    Played();
    Key(PartyKit::DECIDE);
    EXPECT_EQ(Played(), std::vector<int32>{176});
    EXPECT_EQ(Hand(0), AXE);
    // The axe needs one hand, so the shield stays where it was.
    EXPECT_EQ(Hand(1), SHIELD);
    EXPECT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_EQUIP);
    EXPECT_GT(Big->m_ListVersion, Version);
    EXPECT_GT(Party->GetItemListVersion(), Lists);
    EXPECT_NE(std::find(WeaponStockRows().begin(), WeaponStockRows().end(), SWORD), WeaponStockRows().end())
        << "the sword went back to the store";
    for (int32 K = 0; K < 4; ++K)
        EXPECT_EQ(Preview(K), -2) << "preview " << K;
}

// The entry's flags fit the slot but its store row holds nothing. The refusal therefore comes from
// the equipping itself and not from the fit check, and it must leave no half-done change.
TEST_F(FEquipItem, AChangeTheEquipmentLogicRefusesChangesNothing)
{
    // An entry naming a free store row: the logic refuses it.
    SetLists({{FIRST}}, {});
    Party->ItemLists[0][0][0].SourceRow = WEAPON_ROWS - 1;
    EnterChoice(0, 0);
    ASSERT_TRUE(Fits());
    const std::vector<uint8> Before = PartyBytes();
    Played();
    Key(PartyKit::DECIDE);
    EXPECT_EQ(Played(), std::vector<int32>{170});
    EXPECT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_ITEM_CHOICE);
    EXPECT_EQ(PartyBytes(), Before);
}

TEST_F(FEquipItem, AnEntryWithoutAStoreRowIsRefusedAndTakesNothingOff)
{
    SetLists({{FIRST | SECOND}}, {});
    // Row -1 means that no store row backs the entry. It must not be mistaken for the wish to
    // empty the slot, so slot 1 is used, where taking off would be allowed.
    Party->ItemLists[0][0][0].SourceRow = -1;
    EnterChoice(1, 0);
    ASSERT_TRUE(Fits());
    EXPECT_EQ(Preview(1), -2);
    const std::vector<uint8> Before = PartyBytes();
    Played();
    Key(PartyKit::DECIDE);
    EXPECT_EQ(Played(), std::vector<int32>{170});
    EXPECT_EQ(Hand(1), SHIELD);
    EXPECT_EQ(PartyBytes(), Before);
    EXPECT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_ITEM_CHOICE);
}

TEST_F(FEquipItem, TakingOffIntoAFullStoreIsRefused)
{
    // Full as the choice opens: the slot cannot be emptied.
    FillWeaponStore();
    Party->RebuildItemLists(0);
    EnterChoice(1, 0);
    SetColumn(-1);
    EXPECT_FALSE(Big->m_Flags & DAXPARTYBIG_CAN_TAKE_OFF);
    EXPECT_EQ(Preview(1), -2);
    const std::vector<uint8> Before = PartyBytes();
    Played();
    Key(PartyKit::DECIDE);
    EXPECT_EQ(Played(), std::vector<int32>{170});
    EXPECT_EQ(PartyBytes(), Before);
}

TEST_F(FEquipItem, TakingOffIntoAStoreThatFilledShowsTheMessageAndKeepsThePiece)
{
    EnterChoice(1, 0);
    SetColumn(-1);
    // Here the store still had room on entry, so the flag allows taking off. Filling the store
    // afterwards leaves the flag set, and the lack of room shows up only in the change itself.
    ASSERT_TRUE(Big->m_Flags & DAXPARTYBIG_CAN_TAKE_OFF);
    FillWeaponStore();
    const std::vector<uint8> Before = PartyBytes();
    Played();
    Key(PartyKit::DECIDE);
    // Two sounds in order: 169 for the decide key, then the one of the message window that opens.
    EXPECT_EQ(Played(), (std::vector<int32>{169, PellSystemMessage_KindSound(1)}));
    EXPECT_EQ(MessageText(Big->m_ListFullMsgId), "equip_list_full");
    EXPECT_EQ(Hand(1), SHIELD);
    EXPECT_EQ(PartyBytes(), Before);
    EXPECT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_ITEM_CHOICE);

    // No key is taken while it is open; once it went, the screen goes on.
    Key(PartyKit::CANCEL);
    EXPECT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_ITEM_CHOICE);
    DismissMessage(Big->m_ListFullMsgId);
    Key(PartyKit::CANCEL);
    EXPECT_EQ(Big->m_ListFullMsgId, -1);
    EXPECT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_EQUIP);
}

TEST_F(FEquipItem, AnExchangeGoesThroughWithAFullStore)
{
    // The ring takes the second ring's row: no free row is needed.
    FillAccessoryStore();
    Party->RebuildItemLists(0);
    ChooseStock(2, RING2);
    ASSERT_FALSE(HasFatalFailure());
    Played();
    Key(PartyKit::DECIDE);
    EXPECT_EQ(Played(), std::vector<int32>{176});
    EXPECT_EQ(Accessory(0), RING2);
    // The old ring lies in the row that the new one left, so a full store is no hindrance to an
    // exchange.
    EXPECT_EQ(AccessoryStockRows()[0], RING);
    EXPECT_EQ(Big->m_ListFullMsgId, -1);
}

// Putting on the two-handed sword would also take off the shield, so the screen asks first. Each
// answer, and a dialog that vanishes, leads back to the slot choice, but only yes changes the
// party.
TEST_F(FEquipItem, ATwoHandedSwordAsksWhileASubWeaponIsWorn)
{
    struct FCase
    {
        const char* Name;
        int32 Answer; // 0 yes, 1 no, -2 the dialog gone
        bool bChanged;
    };
    const FCase Cases[] = {{"yes", 0, true}, {"no", 1, false}, {"dialog gone", -2, false}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Again();
        ChooseStock(0, GREAT);
        ASSERT_FALSE(HasFatalFailure());
        const std::vector<uint8> Before = PartyBytes();
        Played();
        Key(PartyKit::DECIDE);
        ASSERT_GT(Big->m_TwoHandedDialogId, 0);
        auto* Dialog = Windows->FindWindow<UPellConfirmDialogWindow>(Big->m_TwoHandedDialogId);
        ASSERT_NE(Dialog, nullptr);
        EXPECT_EQ(Dialog->GetLayer(), 12);
        EXPECT_EQ(Dialog->YesSound, 176);
        EXPECT_EQ(GuidanceLine(), "equip_two_handed");
        EXPECT_EQ(PartyBytes(), Before) << "nothing changes before the answer";
        // Waiting: the screen stays.
        Key(PartyKit::CANCEL);
        EXPECT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_ITEM_CHOICE);
        // Writing Result stands in for a key pressed in the dialog; the controller reads it in the
        // next step.
        if (C.Answer >= 0)
            Dialog->Result = C.Answer;
        else
        {
            // A copy of the id is passed, so the call cannot alter the controller's own field; the
            // controller has to find out by itself that the window is gone.
            int32 Gone = Big->m_TwoHandedDialogId;
            Windows->DestroyWindow(Gone);
        }
        Step({});
        EXPECT_EQ(Big->m_TwoHandedDialogId, -1);
        EXPECT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_EQUIP);
        if (C.bChanged)
        {
            EXPECT_EQ(Hand(0), GREAT);
            // Both hands are taken by the one sword, so the sub slot ends up empty.
            EXPECT_EQ(Hand(1), -1);
            EXPECT_EQ(Big->m_ItemCursor, 0);
        }
        else
            EXPECT_EQ(PartyBytes(), Before);
    }
}

TEST_F(FEquipItem, ATwoHandedSwordWithoutASubWeaponGoesOnAtOnce)
{
    // With -1 in the sub slot nothing is worn there, so no piece would be lost and there is
    // nothing to ask. The lists are rebuilt because the worn data was changed behind the screen's
    // back.
    Worn(1).km_eq_globalkey = -1;
    Party->RebuildItemLists(0);
    ChooseStock(0, GREAT);
    ASSERT_FALSE(HasFatalFailure());
    Played();
    Key(PartyKit::DECIDE);
    EXPECT_EQ(Big->m_TwoHandedDialogId, -1);
    EXPECT_EQ(Played(), std::vector<int32>{176});
    EXPECT_EQ(Hand(0), GREAT);
}

TEST_F(FEquipItem, YesToTheTwoHandedSwordWithAFullStoreShowsTheMessage)
{
    // One free row: the sword's place; the shield finds none.
    FillWeaponStore();
    // The last row of the full store is overwritten with the two-handed sword. Putting it on frees
    // that one row, but the old sword and the shield both need a place.
    StoreWeapon(WEAPON_ROWS - 1).km_globalkey = Equip(GREAT);
    Party->RebuildItemLists(0);
    const int32 Row = WEAPON_ROWS - 1;
    SetLists({{FIRST | SECOND | BOTH_HANDS}}, {});
    Party->ItemLists[0][0][0].SourceRow = Row;
    EnterChoice(0, 0);
    Key(PartyKit::DECIDE);
    ASSERT_GT(Big->m_TwoHandedDialogId, 0);
    const std::vector<uint8> Before = PartyBytes();
    Windows->FindWindow<UPellConfirmDialogWindow>(Big->m_TwoHandedDialogId)->Result = 0;
    Step({});
    EXPECT_EQ(MessageText(Big->m_ListFullMsgId), "equip_list_full2");
    // The change must be all or nothing: both hands keep their pieces and the party data is as
    // before, though the screen still goes back to the slots.
    EXPECT_EQ(Hand(0), SWORD);
    EXPECT_EQ(Hand(1), SHIELD);
    EXPECT_EQ(PartyBytes(), Before);
    EXPECT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_EQUIP);
}

TEST_F(FEquipItem, CancelGoesBackToTheSlotsUnlessTheMainSlotHoldsAPlaceholder)
{
    EnterChoice(0, 0);
    Played();
    Key(PartyKit::CANCEL);
    EXPECT_EQ(Played(), std::vector<int32>{171});
    EXPECT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_EQUIP);

    // A placeholder in the main hand does not count as a weapon, so cancel may not leave the
    // choice: its own sound is played, then the message opens and the state stays.
    Worn(0).km_eq_globalkey = Equip(HIDDEN);
    EnterChoice(0, 0);
    Played();
    Key(PartyKit::CANCEL);
    EXPECT_EQ(Played(), (std::vector<int32>{171, PellSystemMessage_KindSound(1)}));
    EXPECT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_ITEM_CHOICE);
    EXPECT_EQ(MessageText(Big->m_NoMainSlotMsgId), "equip_no_mainslot");
}

// The expected order comes from calling the sort function directly; the store is then built again
// in the same disorder, and the submenu has to reach the same bytes.
TEST_F(FEquipItem, SortKeyOffersTheKindsOfTheListAndSortsByTheChosenOne)
{
    struct FCase
    {
        const char* Name;
        int32 Slot;
        std::vector<uint8> Kinds;
        int32 Chosen;
        // The number handed to the sort function: kind 12 gives 0, weapon kinds 14 to 21 give 1 to
        // 8, and accessory kinds 22 to 27 give 1 to 6.
        int32 Expected; // the sort function's choice, -1: no sort
    };
    const FCase Cases[] = {
        {"weapons by level", 0, {12, 14, 15, 16, 17, 18, 19, 20, 21}, 14, 1},
        {"weapons by the last kind", 1, {12, 14, 15, 16, 17, 18, 19, 20, 21}, 21, 8},
        {"accessories by default", 2, {12, 22, 23, 24, 25, 26, 27}, 12, 0},
        {"accessories by the last kind", 3, {12, 22, 23, 24, 25, 26, 27}, 27, 6},
        {"cancelled", 0, {12, 14, 15, 16, 17, 18, 19, 20, 21}, -1, -1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Again();
        // The store out of its default order, so that a sort shows.
        StoreWeapon(0).km_menu_sort_id = 4;
        StoreWeapon(4).km_menu_sort_id = 0;
        StoreWeapon(2).km_level = 7;
        const std::vector<uint8> Start = PartyBytes();
        // In the cancelled case nothing is sorted, so the expected bytes are those of the start.
        if (C.Expected >= 0)
            C.Slot < 2 ? PartyWeapon_SortForMenu(C.Expected) : PartyAccessory_SortForMenu(C.Expected);
        const std::vector<uint8> Sorted = PartyBytes();
        if (C.Expected > 0 && C.Slot < 2)
        {
            ASSERT_NE(Sorted, Start) << "the sort changes the order";
        }
        // The direct sort changed the store, so the party is reset and the same disorder made once
        // more. The comparison with Start confirms that the screen begins from the same bytes.
        Reset();
        OpenBig();
        StoreWeapon(0).km_menu_sort_id = 4;
        StoreWeapon(4).km_menu_sort_id = 0;
        StoreWeapon(2).km_level = 7;
        ASSERT_EQ(PartyBytes(), Start);

        EnterChoice(C.Slot, 0);
        SetColumn(0);
        // Entry 1 is chosen so that the jump to the first entry after a sort can be seen; a
        // cancelled submenu must leave the cursor on 1.
        Big->m_ItemCursor = 1;
        Played();
        Key(SWAP);
        EXPECT_TRUE(Big->m_Flags & DAXPARTYBIG_SORT_OPEN);
        EXPECT_EQ(Played(), std::vector<int32>{290});
        UDaxMenuPartyEtcPanelSubMenuSort* Sort = Party->GetSortMenu();
        ASSERT_NE(Sort, nullptr);
        EXPECT_EQ(std::vector<uint8>(Sort->GetOfferedKeys().begin(), Sort->GetOfferedKeys().end()), C.Kinds);
        // While it is open the keys go to it, not to the screen.
        Key(PartyKit::CANCEL);
        EXPECT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_ITEM_CHOICE);
        EXPECT_TRUE(Big->m_Flags & DAXPARTYBIG_SORT_OPEN);
        // A key meant for the submenu must not make the screen refresh either.
        EXPECT_FALSE(Big->m_bRefresh);

        ASSERT_TRUE(Sort->Answer(C.Chosen));
        // A step without keys lets the controller pick up the answer; -1 closes the submenu
        // without sorting.
        Step({});
        EXPECT_FALSE(Big->m_Flags & DAXPARTYBIG_SORT_OPEN);
        EXPECT_EQ(PartyBytes(), Sorted);
        EXPECT_EQ(Big->m_ItemCursor, C.Expected >= 0 ? 0 : 1);
    }
}
} // namespace
