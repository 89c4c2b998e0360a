// The large unit-info screen's slot choice: the slot cursor, the slots that
// open the item choice and those refused, cancel, the main and sub swap and
// the help and guidance of the slot under the cursor.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoEquipTestKit.h"

using namespace GoodsKit;
using namespace EquipKit;

namespace
{
// Slots count 0 main, 1 sub, 2 and 3 accessories, 4 special. The helpers only write unit 0's data,
// and the entry of the state works its flags out from that data. Call them after Again(), which
// resets the party, and before Enter().
class FEquipSlot : public FDaxPartyEquipTest
{
protected:
    // Unit 0 with a two-handed sword and nothing in the sub hand.
    void WearTwoHanded()
    {
        Worn(0).km_eq_globalkey = Equip(GREAT);
        // The set-up gives unit 0 a shield, so the sub hand has to be emptied here; -1 is the key
        // of an empty slot.
        Worn(1).km_eq_globalkey = -1;
    }
    // The special piece is stored on the unit itself, not in a worn record. Wearing one is what
    // makes slot 4 reachable.
    void WearSpecial() { Unit(0).km_eq_accessory_special = Equip(RING2); }
    // The main slot holding a placeholder piece.
    void WearPlaceholder() { Worn(0).km_eq_globalkey = Equip(HIDDEN); }
};

struct FSlotMove
{
    const char* Name;
    bool bTwoHanded;
    bool bSpecial;
    int32 From;
    uint8 Key;
    // True sends the key as a fresh press, false only as a repeating, held one. The cursor wraps
    // round an end on a fresh press alone: down from slot 3 goes to 0 when fresh and stays on 3
    // when held.
    bool bFresh;
    int32 To;
    int32 ItemRow; // the item row cursor after the move (it starts on 1)
};

TEST_F(FEquipSlot, CursorRunsOverTheSlotsTheUnitHas)
{
    // The item row falls to 0 when the cursor lands on slot 2, 3 or 4 and is kept when it lands on
    // a hand. So 1 to 2 gives row 0, while 3 to 0 leaves the row at 1.
    const FSlotMove Moves[] = {
        {"up from the top wraps to accessory 2", false, false, 0, PartyKit::UP, true, 3, 0},
        {"up from the top wraps to the special slot", false, true, 0, PartyKit::UP, true, 4, 0},
        {"held up stops at the top", false, false, 0, PartyKit::UP, false, 0, 1},
        {"sub to main keeps the item row", false, false, 1, PartyKit::UP, false, 0, 1},
        {"main to sub keeps the item row", false, false, 0, PartyKit::DOWN, false, 1, 1},
        {"sub to accessory 1 resets it", false, false, 1, PartyKit::DOWN, false, 2, 0},
        {"held down stops at accessory 2", false, false, 3, PartyKit::DOWN, false, 3, 1},
        {"down from accessory 2 wraps", false, false, 3, PartyKit::DOWN, true, 0, 1},
        {"down reaches the special slot", false, true, 3, PartyKit::DOWN, false, 4, 0},
        {"down from the special slot wraps", false, true, 4, PartyKit::DOWN, true, 0, 1},
        {"two-handed: down skips the sub slot", true, false, 0, PartyKit::DOWN, false, 2, 0},
        {"two-handed: up skips the sub slot", true, false, 2, PartyKit::UP, false, 0, 1},
    };
    for (const FSlotMove& M : Moves)
    {
        SCOPED_TRACE(M.Name);
        Again();
        if (M.bTwoHanded)
            WearTwoHanded();
        if (M.bSpecial)
            WearSpecial();
        Big->m_EquipSlot = M.From;
        Enter(DAXPARTYBIG_STATE_EQUIP);
        // Set after the entry, so the move starts from 1 whatever the entry did to the row. A
        // start of 0 would hide a reset.
        Big->m_ItemCategory = 1;
        // Drops the sounds gathered so far, so that the check below sees those of the move alone.
        Played();
        if (M.bFresh)
            Key(M.Key);
        else
            Step({}, {M.Key});
        EXPECT_EQ(Big->m_EquipSlot, M.To);
        EXPECT_EQ(Big->m_ItemCategory, M.ItemRow);
        // A move that changes the slot plays 161 once; one stopped at an end is silent.
        EXPECT_EQ(Played(), M.To == M.From ? std::vector<int32>{} : std::vector<int32>{161});
        EXPECT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_EQUIP);
    }
}

TEST_F(FEquipSlot, EntryWorksOutTheUnitsFlagsAndLeavesNoCursorOnABlockedSubSlot)
{
    WearTwoHanded();
    WearSpecial();
    // The cursor is put on the sub slot before the entry, since it is the entry that has to move
    // it to 0.
    Big->m_EquipSlot = 1;
    Enter(DAXPARTYBIG_STATE_EQUIP);
    EXPECT_EQ(Big->m_EquipSlot, 0);
    EXPECT_TRUE(Big->m_Flags & DAXPARTYBIG_NO_SUB);
    EXPECT_TRUE(Big->m_Flags & DAXPARTYBIG_HAS_SPECIAL);
    EXPECT_FALSE(Big->m_Flags & DAXPARTYBIG_MAIN_PLACEHOLDER);
    EXPECT_FALSE(Party->GetEquipSlotCtrl()->Flags & DAXPARTYSLOT_LOCKED);

    // A unit with both hands free of two-handed pieces keeps its sub cursor.
    Again();
    Big->m_EquipSlot = 1;
    Enter(DAXPARTYBIG_STATE_EQUIP);
    EXPECT_EQ(Big->m_EquipSlot, 1);
    // The two bits are tested together, so either one being set fails the check.
    EXPECT_FALSE(Big->m_Flags & (DAXPARTYBIG_NO_SUB | DAXPARTYBIG_HAS_SPECIAL));
}

struct FDecideCase
{
    const char* Name;
    int32 Slot;
    bool bTwoHanded;
    bool bSpecial;
    bool bPlaceholder;
    int32 Sound;
    uint8 State;
    // Must not be null, as the test reads its first character to tell whether a message is
    // expected.
    const char* Message; // empty: none
};

TEST_F(FEquipSlot, DecideOpensTheItemChoiceOnlyForASlotThatCanChange)
{
    // An opened slot plays 162 and a refused one 163. The special slot and a blocked sub slot are
    // refused without a message. With a placeholder in the main hand every other slot is refused
    // with one, and the main slot alone still opens.
    const FDecideCase Cases[] = {
        {"main", 0, false, false, false, 162, DAXPARTYBIG_STATE_ITEM_CHOICE, ""},
        {"sub", 1, false, false, false, 162, DAXPARTYBIG_STATE_ITEM_CHOICE, ""},
        {"accessory 1", 2, false, false, false, 162, DAXPARTYBIG_STATE_ITEM_CHOICE, ""},
        {"accessory 2", 3, false, false, false, 162, DAXPARTYBIG_STATE_ITEM_CHOICE, ""},
        {"special", 4, false, true, false, 163, DAXPARTYBIG_STATE_EQUIP, ""},
        {"sub behind a two-handed main", 1, true, false, false, 163, DAXPARTYBIG_STATE_EQUIP, ""},
        {"placeholder: main still opens", 0, false, false, true, 162, DAXPARTYBIG_STATE_ITEM_CHOICE, ""},
        {"placeholder: sub", 1, false, false, true, 163, DAXPARTYBIG_STATE_EQUIP, "equip_no_mainslot"},
        {"placeholder: accessory 1", 2, false, false, true, 163, DAXPARTYBIG_STATE_EQUIP,
         "equip_no_mainslot"},
        {"placeholder: accessory 2", 3, false, false, true, 163, DAXPARTYBIG_STATE_EQUIP,
         "equip_no_mainslot"},
        {"placeholder: special", 4, false, true, true, 163, DAXPARTYBIG_STATE_EQUIP, "equip_no_mainslot"},
    };
    for (const FDecideCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Again();
        if (C.bTwoHanded)
            WearTwoHanded();
        if (C.bSpecial)
            WearSpecial();
        if (C.bPlaceholder)
            WearPlaceholder();
        Enter(DAXPARTYBIG_STATE_EQUIP);
        // Set after Enter(), because the entry moves the cursor from a blocked sub slot to 0. Set
        // earlier, the two-handed case would test the main slot instead.
        Big->m_EquipSlot = C.Slot;
        const std::vector<uint8> Before = PartyBytes();
        Played();
        Key(PartyKit::DECIDE);
        // The order counts: the key's own sound comes first, then the sound of the message window.
        std::vector<int32> Sounds{C.Sound};
        if (*C.Message)
            Sounds.push_back(PellSystemMessage_KindSound(1));
        EXPECT_EQ(Played(), Sounds);
        EXPECT_EQ(Big->CurrentState, C.State);
        EXPECT_EQ(PartyBytes(), Before);
        if (*C.Message)
        {
            ASSERT_GT(Big->m_NoMainSlotMsgId, 0);
            auto* Message = Windows->FindWindow<UPellSystemMessageWindow>(Big->m_NoMainSlotMsgId);
            // A fatal check, so the null pointer is never used below; it also ends the cases that
            // remain.
            ASSERT_NE(Message, nullptr);
            EXPECT_EQ(Message->GetLayer(), 12);
            EXPECT_TRUE(Message->HasFlag(PELLWINDOW_OVERLAY_PASS)) << "drawn in the late pass";
            EXPECT_EQ(MessageText(Big->m_NoMainSlotMsgId), C.Message);
        }
        else
            EXPECT_EQ(Big->m_NoMainSlotMsgId, -1);
    }
}

TEST_F(FEquipSlot, AMainWeaponLinkPastItsSheetIsNoPlaceholder)
{
    struct FCase
    {
        const char* Name;
        int32 MainRecord; // the t_unit_equipment_weapon index
        int32 MainKey;
    };
    // Each case breaks one link only. The first two keep a valid sword key and spoil the record
    // index; the last two keep record 0 and spoil the item row.
    const FCase Cases[] = {
        {"record index past the sheet", 2 * PartyKit::UNIT_COUNT, Equip(SWORD)},
        {"negative record index", -1, Equip(SWORD)},
        {"item row past equipment_data", 0, Equip(EQUIPMENT_ROWS)},
        {"item row at the last of 16 bits", 0, Equip(0xFFFF)},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Again();
        Unit(0).km_eq_id_main = s_short(C.MainRecord);
        Worn(0).km_eq_globalkey = C.MainKey;
        Enter(DAXPARTYBIG_STATE_EQUIP);
        EXPECT_FALSE(Big->m_Flags & DAXPARTYBIG_MAIN_PLACEHOLDER);
        // The flag was worked out on entry, while this asks the controller directly; both have to
        // give the same answer.
        EXPECT_FALSE(Big->IsMainPlaceholder());
        EXPECT_EQ(GuidanceLine(), "equip_select_slot");
    }
}

TEST_F(FEquipSlot, DecideDoesNothingWhenTheEquipmentCannotChange)
{
    Enter(DAXPARTYBIG_STATE_EQUIP);
    // Cleared after the entry, which works out flags of its own, so that nothing sets the bit
    // again before the key.
    Big->m_Flags &= ~DAXPARTYBIG_CAN_CHANGE;
    Played();
    Key(PartyKit::DECIDE);
    // Not even the refusal sound 163 is played here.
    EXPECT_EQ(Played(), std::vector<int32>{});
    EXPECT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_EQUIP);
    EXPECT_EQ(Big->m_NoMainSlotMsgId, -1);
}

TEST_F(FEquipSlot, CancelGoesBackToTheCommandsOrHidesTheScreenOpenedForEquipment)
{
    Enter(DAXPARTYBIG_STATE_EQUIP);
    Played();
    Key(PartyKit::CANCEL);
    EXPECT_EQ(Played(), std::vector<int32>{164});
    EXPECT_EQ(Big->RequestedState, DAXPARTYBIG_STATE_MAIN);

    // Opened from the top's equipment command: cancel hides the screen and
    // leaves unit 0 as the manager's unit.
    Big->m_Mode = DAXPARTYBIG_MODE_EQUIP;
    Enter(DAXPARTYBIG_STATE_EQUIP);
    // Any unit but 0 will do, so that the return to 0 can be seen.
    Party->CurrentUnit = 3;
    Played();
    Key(PartyKit::CANCEL);
    EXPECT_EQ(Played(), std::vector<int32>{164});
    EXPECT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_HIDDEN);
    EXPECT_EQ(Party->CurrentUnit, 0);

    // ... unless the main slot holds a placeholder: the message, no leaving.
    WearPlaceholder();
    // The cancel above left the state hidden, so it is entered again. The mode is still the
    // equipment one, and the entry picks up the placeholder.
    Enter(DAXPARTYBIG_STATE_EQUIP);
    Played();
    Key(PartyKit::CANCEL);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Played(), (std::vector<int32>{164, PellSystemMessage_KindSound(1)}));
    EXPECT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_EQUIP);
    EXPECT_EQ(MessageText(Big->m_NoMainSlotMsgId), "equip_no_mainslot");
}

TEST_F(FEquipSlot, SwapKeyExchangesTheHandsWhenTheyMaySwap)
{
    // A sword in either hand: they swap.
    Worn(1).km_eq_globalkey = Equip(PROTECTED);
    // Whether the hands may swap is read from a flag right after the entry, so both hands must be
    // filled before it.
    Enter(DAXPARTYBIG_STATE_EQUIP);
    ASSERT_TRUE(Big->m_Flags & DAXPARTYBIG_CAN_SWAP);
    const int32 Version = Big->m_ListVersion;
    Played();
    Key(SWAP);
    EXPECT_EQ(Played(), std::vector<int32>{165});
    EXPECT_EQ(Hand(0), PROTECTED);
    EXPECT_EQ(Hand(1), SWORD);
    EXPECT_GT(Big->m_ListVersion, Version) << "the copy of the unit follows the hands";

    // A sub-only dagger cannot go to the main hand: the key is not taken.
    Again();
    Worn(1).km_eq_globalkey = Equip(DAGGER);
    Enter(DAXPARTYBIG_STATE_EQUIP);
    EXPECT_FALSE(Big->m_Flags & DAXPARTYBIG_CAN_SWAP);
    const std::vector<uint8> Before = PartyBytes();
    Played();
    Key(SWAP);
    EXPECT_EQ(Played(), std::vector<int32>{});
    EXPECT_EQ(PartyBytes(), Before);
}

struct FGuidanceCase
{
    const char* Name;
    int32 Slot;
    bool bCanChange;
    bool bPlaceholder;
    const char* Label;
};

TEST_F(FEquipSlot, GuidanceAndHelpFollowTheSlotUnderTheCursor)
{
    // The placeholder case has the cursor on slot 2 and still expects the no-main line: a
    // placeholder in the main hand outranks the slot's own guidance.
    const FGuidanceCase Cases[] = {
        {"main", 0, true, false, "equip_select_slot"},
        {"accessory", 2, true, false, "equip_select_slot"},
        {"special", 4, true, false, "equip_select_slot_special"},
        {"placeholder main", 2, true, true, "equip_select_slot_nomain"},
        {"view only", 0, false, false, "check_equip"},
    };
    for (const FGuidanceCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Again();
        // Worn in every case, so that slot 4 exists for the special one.
        WearSpecial();
        if (C.bPlaceholder)
            WearPlaceholder();
        if (!C.bCanChange)
            Big->m_Mode = DAXPARTYBIG_MODE_GUILD;
        Big->m_EquipSlot = C.Slot;
        Enter(DAXPARTYBIG_STATE_EQUIP);
        EXPECT_EQ(GuidanceLine(), C.Label);
    }

    // The help shows the piece in the slot: a weapon with its level, an
    // accessory without one, nothing for an empty slot.
    Again();
    Worn(0).km_eq_lv = 3;
    Enter(DAXPARTYBIG_STATE_EQUIP);
    EXPECT_EQ(Big->m_HelpTarget, Equip(SWORD));
    EXPECT_EQ(Big->m_HelpSubValue, 3);
    EXPECT_EQ(Big->m_HelpKind, 1) << "a weapon";
    // Two presses go from slot 0 past the sub slot to accessory 1, which holds the ring.
    Key(PartyKit::DOWN);
    Key(PartyKit::DOWN);
    EXPECT_EQ(Big->m_HelpTarget, Equip(RING));
    EXPECT_EQ(Big->m_HelpSubValue, 0);
    EXPECT_EQ(Big->m_HelpKind, 3) << "an accessory";
    Key(PartyKit::DOWN);
    EXPECT_EQ(Big->m_HelpTarget, -1);
    // Leaving forgets the help.
    Key(PartyKit::UP);
    // The press before this went back from the empty slot 3 to the ring on slot 2, so the help had
    // a target again. The -1 below therefore comes from leaving the state, not from an empty slot.
    Key(PartyKit::CANCEL);
    EXPECT_EQ(Big->m_HelpTarget, -1);
}
} // namespace
