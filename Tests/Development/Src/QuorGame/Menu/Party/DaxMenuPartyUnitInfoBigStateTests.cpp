// The large unit-info screen by state: its panels and the windows beside it
// (equipment slot, small unit-info, item help, skill help), the style
// choice, the item list, the hidden state, the modes that open straight
// into a state and the waits on a message.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigTestKit.h"

#include "Development/Src/QuorGame/Battle/Unit/EquipmentValue.h"

#include <gtest/gtest.h>

using namespace PartyKit;
using namespace BigKit;

namespace
{
using FBigState = FDaxPartyBigTest;

UDaxMenuInfoSkillHelpCtrl* SkillHelp()
{
    return DaxMenuInfo_GetSkillHelpCtrl();
}

bool IsSkillHelpShown()
{
    const UDaxMenuInfoSkillHelpCtrl* H = SkillHelp();
    // A window that is still hiding counts as not shown, so a check does not depend on how long
    // the hiding takes. A missing controller counts as not shown too.
    return H && H->GetState() != PELLWINDOW_HIDDEN && H->GetState() != PELLWINDOW_HIDING;
}
} // namespace

TEST_F(FBigState, PanelsAndWindowsBesideFollowTheState)
{
    using P = std::vector<int32>;
    // The work value, the carried items and skill row 0 let the cursor case of each command run on
    // unit 4 with all of its data present.
    SetWork(6, 191, 1);
    Carry(4, {{GoodsKit::Key(PLANDTID_item_dougu, 0), 1}, {GoodsKit::Key(PLANDTID_item_material, 0), 3}});
    Unit(4).km_skill_usable = 0;
    // The character message: unit 4's battle character 4 -> character 0 ->
    // message row 1.
    Rows<FQuorPlanDataunit_charactersSt>(PLANDTID_unit_characters, 1);
    Row<FQuorPlanDataunit_battle_pcSt>(PLANDTID_unit_battle_pc, 4).km_chara_id = 0;
    // Stores message row 1 in character 0. The message sheet below gets two rows, so that row 1
    // exists.
    Sheets.Poke<uint16>(PLANDTID_unit_characters, 0, 2, 1);
    Sheets.SetRows(PLANDTID_msg_chara_message, 4, 2);
    constexpr int32 CMD = DAXPARTYBIG_PANEL_MENU_COMMAND, TITLE = DAXPARTYBIG_PANEL_TITLE,
                    ARROW = DAXPARTYBIG_PANEL_UNIT_ARROW, CLASS = DAXPARTYBIG_PANEL_UNIT_CLASS,
                    TXT = DAXPARTYBIG_PANEL_UNIT_TXT;
    struct FCase
    {
        const char* Name;
        int32 Command; // state 0: the command at the cursor
        P Panels;
        bool bSlot;
        int32 SlotCursor;
    };
    // The panel lists must be in the order ShownPanels returns them, as vectors are compared
    // element by element. The equipment slot window stands beside the equipment and style commands
    // only. Its cursor is -1 there, because the keys still belong to the command menu.
    const FCase Cases[] = {
        {"equipment", DAXPARTYBIG_CMD_EQUIP, {CMD, TITLE, ARROW, CLASS, TXT}, true, -1},
        {"style",
         DAXPARTYBIG_CMD_STYLE,
         {CMD, DAXPARTYBIG_PANEL_STYLE_CHANGE, TITLE, ARROW, CLASS, TXT},
         true,
         -1},
        {"skills",
         DAXPARTYBIG_CMD_SKILL,
         {CMD, DAXPARTYBIG_PANEL_SKILL_LIST, DAXPARTYBIG_PANEL_SKILL_TAB, TITLE, ARROW, CLASS, TXT},
         false,
         -1},
        {"items",
         DAXPARTYBIG_CMD_GOODS,
         {DAXPARTYBIG_PANEL_GOODS, CMD, DAXPARTYBIG_PANEL_MONEY, TITLE, ARROW, CLASS, TXT},
         false,
         -1},
    };
    UDaxMenuPartyUnitInfoBigCtrl* B = Show({4}, 0, DAXPARTYBIG_MODE_MEMBER);
    ASSERT_NE(B, nullptr);
    for (const FCase& C : Cases)
    {
        CursorOn(C.Command);
        // Gives the panels of the former command time to finish hiding and the new ones time to
        // show.
        Frames(20);
        EXPECT_EQ(ShownPanels(), C.Panels) << C.Name;
        EXPECT_TRUE(Party->IsUnitInfoSmallShown()) << C.Name;
        EXPECT_EQ(Party->GetUnitInfoSmallCtrl()->GetUnit(), 4) << C.Name;
        EXPECT_EQ(Party->GetEquipSlotCtrl()->RequestedState == DAXPARTYSLOT_STATE_SHOWN, C.bSlot) << C.Name;
        if (C.bSlot)
        {
            EXPECT_EQ(Party->GetEquipSlotCtrl()->SlotCursor, C.SlotCursor) << C.Name;
            EXPECT_EQ(Party->GetEquipSlotCtrl()->Unit, 4) << C.Name;
        }
        // Checked for each case, also where the slot window is not shown: the style view flag must
        // go when the cursor leaves the style command, or the window would come back in the wrong
        // view.
        EXPECT_EQ((Party->GetEquipSlotCtrl()->Flags & DAXPARTYSLOT_STYLE_VIEW) != 0,
                  C.Command == DAXPARTYBIG_CMD_STYLE)
            << C.Name;
        // Resting on the skills or items command shows the list as a preview but neither help
        // window; those wait until the decide key opens the list.
        EXPECT_FALSE(Menu->GetHelpMenu()->IsAnyHelpShown()) << C.Name;
        EXPECT_FALSE(IsSkillHelpShown()) << C.Name;
    }
    // Without a character message the unit's message panel stays hidden.
    Sheets.SetRows(PLANDTID_msg_chara_message, 4, 1);
    CursorOn(DAXPARTYBIG_CMD_EQUIP);
    Frames(20);
    // With one row left in the message sheet, message row 1 is past its end, so the text panel
    // drops out and the other panels stay.
    EXPECT_EQ(ShownPanels(), (P{CMD, TITLE, ARROW, CLASS}));
}

TEST_F(FBigState, TheSkillListShowsTheSkillHelpAndTheItemListTheItemHelp)
{
    SetWork(6, 191, 1);
    Carry(4, {{GoodsKit::Key(PLANDTID_item_dougu, 0), 1}, {GoodsKit::Key(PLANDTID_item_material, 0), 3}});
    Unit(4).km_skill_usable = 0;
    UDaxMenuPartyUnitInfoBigCtrl* B = Show({4}, 0, DAXPARTYBIG_MODE_MEMBER);
    ASSERT_NE(B, nullptr);
    UPellHelpMenu* Help = Menu->GetHelpMenu();
    ASSERT_NE(Help, nullptr);
    ASSERT_NE(SkillHelp(), nullptr);

    CursorOn(DAXPARTYBIG_CMD_SKILL);
    Push(DECIDE);
    ASSERT_EQ(B->CurrentState, DAXPARTYBIG_STATE_SKILL);
    Frames(10);
    // Inside the list the command menu, the unit arrow, the class and the text panels are gone;
    // the list, its tabs and the title remain.
    EXPECT_EQ(ShownPanels(), (std::vector<int32>{DAXPARTYBIG_PANEL_SKILL_LIST, DAXPARTYBIG_PANEL_SKILL_TAB,
                                                 DAXPARTYBIG_PANEL_TITLE}));
    EXPECT_NE(Party->GetEquipSlotCtrl()->RequestedState, DAXPARTYSLOT_STATE_SHOWN);
    EXPECT_TRUE(Party->IsUnitInfoSmallShown());
    // Row 0 is the header of the first group (category 1).
    EXPECT_EQ(SkillHelp()->CategoryId, 1);
    EXPECT_TRUE(IsSkillHelpShown());
    // The item help and the skill help are separate windows, and the skill list must bring up just
    // the second.
    EXPECT_FALSE(Help->IsAnyHelpShown());
    Push(CANCEL);
    EXPECT_EQ(B->CurrentState, DAXPARTYBIG_STATE_MAIN);
    Frames(10);
    EXPECT_FALSE(IsSkillHelpShown());

    CursorOn(DAXPARTYBIG_CMD_GOODS);
    Push(DECIDE);
    ASSERT_EQ(B->CurrentState, DAXPARTYBIG_STATE_GOODS);
    Frames(10);
    EXPECT_EQ(ShownPanels(), (std::vector<int32>{DAXPARTYBIG_PANEL_GOODS, DAXPARTYBIG_PANEL_MONEY,
                                                 DAXPARTYBIG_PANEL_TITLE}));
    EXPECT_EQ(GuidanceLine(), "check_item");
    EXPECT_TRUE(Help->IsAnyHelpShown());
    // The help follows the item under the cursor, row 0, by its key; the kind is worked out from
    // that key.
    EXPECT_EQ(Help->GetHelpTarget(), GoodsKit::Key(PLANDTID_item_dougu, 0));
    EXPECT_EQ(Help->GetHelpKind(), 4);
    EXPECT_TRUE(Help->IsInputOn());
    Played();
    Push(DOWN);
    EXPECT_EQ(Played(), std::vector<int32>{182});
    EXPECT_EQ(B->m_GoodsCursor, 1);
    // The key moves the cursor at once, and the following frames hand the new target to the help
    // menu.
    Frames(2);
    EXPECT_EQ(Help->GetHelpTarget(), GoodsKit::Key(PLANDTID_item_material, 0));
    EXPECT_EQ(Help->GetHelpKind(), 5);
    Push(DOWN);
    EXPECT_EQ(B->m_GoodsCursor, 0) << "a fresh press wraps";
    Repeat(UP);
    EXPECT_EQ(B->m_GoodsCursor, 0) << "a held key stops at the top";
    Push(CANCEL);
    EXPECT_EQ(Played().back(), 184);
    EXPECT_EQ(B->CurrentState, DAXPARTYBIG_STATE_MAIN);
    // Leaving the list clears the target to -1; if it were kept, the help would stay up over the
    // command menu.
    EXPECT_EQ(B->m_HelpTarget, -1);
    Frames(2);
    EXPECT_FALSE(Help->IsAnyHelpShown());
}

TEST_F(FBigState, TheItemListLeavesEmptySlotsOutOfTheHelp)
{
    // Slot 0 is empty: the first listed item is the one in slot 1.
    SetWork(6, 191, 1);
    // Slot 0 has no key, slot 1 holds one item and slot 2 has a key but a count of -1. Just slot 1
    // enters the list, so list position 0 stands for slot 1 and the cursor must not be used as a
    // slot number.
    Carry(4,
          {{-1, 0}, {GoodsKit::Key(PLANDTID_item_mons, 0), 1}, {GoodsKit::Key(PLANDTID_item_dougu, 0), -1}});
    UDaxMenuPartyUnitInfoBigCtrl* B = Show({4}, 0, DAXPARTYBIG_MODE_MEMBER);
    ASSERT_NE(B, nullptr);
    ASSERT_EQ(B->m_GoodsList.size(), size_t(1)) << "a negative count is no item";
    CursorOn(DAXPARTYBIG_CMD_GOODS);
    Push(DECIDE);
    Frames(4);
    EXPECT_EQ(B->m_HelpTarget, GoodsKit::Key(PLANDTID_item_mons, 0));
    EXPECT_EQ(Menu->GetHelpMenu()->GetHelpTarget(), GoodsKit::Key(PLANDTID_item_mons, 0));
    EXPECT_EQ(B->m_HelpKind, 6);
}

TEST_F(FBigState, ItemKeysGiveTheirHelpKindAndPlaceholders)
{
    using namespace GoodsKit;
    struct FCase
    {
        int32 Key;
        int32 Kind;
        bool bPlaceholder;
    };
    // The kind comes from the range a key lies in and, for equipment, from its row. A key outside
    // the item ranges, or an equipment row past the sheet, gives kind 0. The placeholder test is
    // separate from the kind: the hidden equipment still has kind 1.
    const FCase Cases[] = {
        {Equip(SWORD), 1, false},
        {Equip(SHIELD), 2, false},
        {Equip(RING), 3, false},
        {Equip(HIDDEN), 1, true},
        {Equip(EQUIPMENT_ROWS + 3), 0, false}, // past the sheet
        {Key(PLANDTID_item_daiji, 0), 8, false},
        {Key(PLANDTID_item_dougu, 1), 4, false},
        {Key(PLANDTID_item_material, 0), 5, false},
        {Key(PLANDTID_item_mons, 0), 6, false},
        {0x7EFFFF, 0, false},
        {0x8C0000, 0, false},
        {0xE80000, 0, false}, // a party weapon row is not an item key
        {-1, 0, false},
    };
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(DaxPartyBig_HelpKindOfKey(C.Key), C.Kind) << std::hex << C.Key;
        EXPECT_EQ(DaxPartyBig_IsPlaceholderItem(C.Key), C.bPlaceholder) << std::hex << C.Key;
    }
    // The same two keys answered false in the loop above; setting the row's menu flag is what
    // turns them into placeholders, so the answer is read from the sheet and not from the key
    // alone.
    Row<FQuorPlanDataitem_daijiSt>(PLANDTID_item_daiji, 0).km_no_menu_flag = 1;
    Row<FQuorPlanDataitem_materialSt>(PLANDTID_item_material, 0).km_no_menu_flag = 1;
    EXPECT_TRUE(DaxPartyBig_IsPlaceholderItem(Key(PLANDTID_item_daiji, 0)));
    EXPECT_TRUE(DaxPartyBig_IsPlaceholderItem(Key(PLANDTID_item_material, 0)));
}

TEST_F(FBigState, APlaceholderHelpTargetIsForgotten)
{
    SetWork(6, 191, 1);
    Carry(4, {{GoodsKit::Equip(GoodsKit::HIDDEN), 1}});
    UDaxMenuPartyUnitInfoBigCtrl* B = Show({4}, 0, DAXPARTYBIG_MODE_MEMBER);
    ASSERT_NE(B, nullptr);
    CursorOn(DAXPARTYBIG_CMD_GOODS);
    Push(DECIDE);
    Frames(4);
    // The one carried item is a placeholder, so its key is replaced by -1 and no help is shown for
    // it.
    EXPECT_EQ(B->m_HelpTarget, -1);
    EXPECT_FALSE(Menu->GetHelpMenu()->IsAnyHelpShown());
}

TEST_F(FBigState, StyleChoiceCallsTheLogicAndRebuilds)
{
    UDaxMenuPartyUnitInfoBigCtrl* B = Show({0}, 0, DAXPARTYBIG_MODE_MEMBER);
    ASSERT_NE(B, nullptr);
    // The styles unit 0 may switch to: every enabled one but its own.
    std::vector<int32> Expected;
    // Builds the expected list by the same rule, in rising style order. The unit's own style is
    // left out, because switching to it would change nothing.
    for (int32 S = 0; S < 7; ++S)
        if (S != Unit(0).km_eq_style && Script2Menu_EqStyle_EnableCheck(0, S))
            Expected.push_back(S);
    // Expected[0] is read below, so an empty list has to stop the test here.
    ASSERT_FALSE(Expected.empty());
    EXPECT_EQ(std::vector<int32>(B->m_EqStyleList.begin(), B->m_EqStyleList.end()), Expected);
    CursorOn(DAXPARTYBIG_CMD_STYLE);
    EXPECT_EQ(GuidanceLine(), "change_eqstyle");
    Push(DECIDE);
    ASSERT_EQ(B->CurrentState, DAXPARTYBIG_STATE_STYLE);
    Frames(10);
    EXPECT_EQ(ShownPanels(), (std::vector<int32>{DAXPARTYBIG_PANEL_STYLE_CHANGE, DAXPARTYBIG_PANEL_TITLE}));
    EXPECT_EQ(Party->GetEquipSlotCtrl()->RequestedState, DAXPARTYSLOT_STATE_SHOWN);
    EXPECT_NE(Party->GetEquipSlotCtrl()->Flags & DAXPARTYSLOT_STYLE_VIEW, 0u);
    // A style's help category is its number plus 1: style 0 asks for category 1. The value -1 is
    // left to mean no help.
    EXPECT_EQ(B->m_SkillHelpCategory, Expected[0] + 1) << "the style's help";
    EXPECT_EQ(SkillHelp()->CategoryId, Expected[0] + 1);
    EXPECT_TRUE(IsSkillHelpShown());
    Played();
    Push(UP);
    EXPECT_EQ(Played(), std::vector<int32>{156});
    // Read through the cursor, not assumed, so that the rest holds however many styles are enabled
    // and wherever the up key has led.
    const int32 Chosen = B->m_EqStyleList[size_t(B->m_EqStyleCursor)];
    EXPECT_EQ(B->m_SkillHelpCategory, Chosen + 1);
    const int32 Version = B->m_ListVersion;
    Push(DECIDE);
    EXPECT_EQ(Played().front(), 157);
    // Decide writes the style into the unit's row, rebuilds the lists and goes back to the command
    // menu in one go. The rebuild matters because the former style may now be offered and the
    // chosen one no longer is.
    EXPECT_EQ(Unit(0).km_eq_style, Chosen);
    EXPECT_GT(B->m_ListVersion, Version);
    EXPECT_EQ(B->m_CurrentEqStyle, Chosen);
    EXPECT_EQ(B->CurrentState, DAXPARTYBIG_STATE_MAIN);
    EXPECT_EQ(B->m_SkillHelpCategory, -1) << "cleared on leaving";
    Frames(10);
    EXPECT_FALSE(IsSkillHelpShown());

    // The command cursor is still on the style command, so decide opens the choice again without
    // moving the cursor.
    Push(DECIDE);
    ASSERT_EQ(B->CurrentState, DAXPARTYBIG_STATE_STYLE);
    Push(CANCEL);
    EXPECT_EQ(Played().back(), 164);
    EXPECT_EQ(B->CurrentState, DAXPARTYBIG_STATE_MAIN);
    // Cancel leaves the style from the first choice in place; moving the cursor alone changes
    // nothing on the unit.
    EXPECT_EQ(Unit(0).km_eq_style, Chosen);
}

TEST_F(FBigState, HidingHidesEverythingBeside)
{
    Unit(0).km_skill_usable = 0;
    UDaxMenuPartyUnitInfoBigCtrl* B = Show({0}, 0, DAXPARTYBIG_MODE_MEMBER);
    ASSERT_NE(B, nullptr);
    CursorOn(DAXPARTYBIG_CMD_SKILL);
    Push(DECIDE);
    Frames(10);
    ASSERT_TRUE(IsSkillHelpShown());
    // Hides the screen from outside while the skill list is open, so the state gets no cancel key
    // and the hiding itself must clean up the windows beside it.
    Party->SetUnitInfoBigShown(0);
    Frames(20);
    EXPECT_EQ(B->CurrentState, DAXPARTYBIG_STATE_HIDDEN);
    EXPECT_TRUE(ShownPanels().empty());
    EXPECT_FALSE(Party->IsUnitInfoSmallShown());
    EXPECT_NE(Party->GetEquipSlotCtrl()->RequestedState, DAXPARTYSLOT_STATE_SHOWN);
    EXPECT_FALSE(IsSkillHelpShown());
    // Both ids are cleared as well as the window hidden, so the next time the skill help is shown
    // it does not start with the last skill or category.
    EXPECT_EQ(SkillHelp()->ActionId, -1);
    EXPECT_EQ(SkillHelp()->CategoryId, -1);
    // Hidden, it leaves the small screen to whoever shows it next.
    Party->SetUnitInfoSmallShown(1);
    // The large screen goes on updating while hidden. If it hid the small screen in each of these
    // frames, another screen could not keep it open.
    Frames(3);
    EXPECT_TRUE(Party->IsUnitInfoSmallShown());
}

TEST_F(FBigState, ModesOpenStraightIntoTheirState)
{
    ASSERT_NE(OpenHidden(), nullptr);
    Party->SetUnitInfoBigShown(1);
    Party->SetUnitInfoBigUnits({0}, 0);
    // The mode is set after the units and no key is pressed; the frames alone lead from hidden to
    // the equipment state.
    Party->SetUnitInfoBigMode(DAXPARTYBIG_MODE_EQUIP);
    Frames(3);
    UDaxMenuPartyUnitInfoBigCtrl* B = Big();
    EXPECT_EQ(B->CurrentState, DAXPARTYBIG_STATE_EQUIP);
    EXPECT_NE(B->m_Flags & DAXPARTYBIG_CAN_CHANGE, 0u);
    EXPECT_EQ(Party->GetEquipSlotCtrl()->RequestedState, DAXPARTYSLOT_STATE_SHOWN);
    EXPECT_EQ(Party->GetEquipSlotCtrl()->Switches[0], 1) << "mode 3 gives the slot screen its values";
    // In this state the slot window takes the real slot cursor, where the command menu gives it
    // -1.
    EXPECT_EQ(Party->GetEquipSlotCtrl()->SlotCursor, B->m_EquipSlot);
    Party->SetUnitInfoBigShown(0);
    Frames(3);

    // Mode 4: the skill list, whose cancel hides the screen.
    B = Show({0, 2}, 1, -1);
    // The screen is opened without a mode at first and given mode 4 afterwards; it still goes
    // straight to the skill list.
    Party->SetUnitInfoBigMode(DAXPARTYBIG_MODE_SKILL);
    Settle();
    EXPECT_EQ(B->CurrentState, DAXPARTYBIG_STATE_SKILL);
    // Changes the current unit behind the screen's back. Position 1 of {0, 2} is unit 2, and the
    // cancel must put that back.
    Party->CurrentUnit = 4;
    Played();
    Push(CANCEL);
    // There is no command menu to return to in this mode, so cancel plays the sound of closing the
    // screen, 158, and not the 179 heard when the list goes back to the menu.
    EXPECT_EQ(Played(), std::vector<int32>{158});
    EXPECT_EQ(Party->GetCurrentUnit(), 2);
    Frames(3);
    EXPECT_FALSE(Party->IsUnitInfoBigShown());
}

TEST_F(FBigState, OtherModesGiveTheSlotScreenNoValues)
{
    UDaxMenuPartyUnitInfoBigCtrl* B = Show({0}, 0, DAXPARTYBIG_MODE_MEMBER);
    ASSERT_NE(B, nullptr);
    Frames(2);
    EXPECT_EQ(Party->GetEquipSlotCtrl()->RequestedState, DAXPARTYSLOT_STATE_SHOWN);
    // The slot window is shown in this mode too, but all of its values stay 0; the equipment mode
    // is the one that fills them.
    for (int32 V : Party->GetEquipSlotCtrl()->Switches)
        EXPECT_EQ(V, 0);
    EXPECT_EQ(Party->GetEquipSlotCtrl()->Flags & DAXPARTYSLOT_LOCKED, 0u);
}

TEST_F(FBigState, NoKeyReachesTheScreenWhileAMessageIsOpen)
{
    SetWork(6, 191, 1);
    Carry(4, {{GoodsKit::Key(PLANDTID_item_dougu, 0), 1}, {GoodsKit::Key(PLANDTID_item_material, 0), 3}});
    UDaxMenuPartyUnitInfoBigCtrl* B = Show({4}, 0, DAXPARTYBIG_MODE_MEMBER);
    ASSERT_NE(B, nullptr);
    CursorOn(DAXPARTYBIG_CMD_GOODS);
    Push(DECIDE);
    ASSERT_EQ(B->CurrentState, DAXPARTYBIG_STATE_GOODS);
    Frames(4);
    UPellHelpMenu* Help = Menu->GetHelpMenu();
    ASSERT_TRUE(Help->IsInputOn());
    // Runs the same checks for both message ids through a pointer to member, since an open message
    // under either id has to stop the keys.
    for (int32 UDaxMenuPartyUnitInfoBigCtrl::*Id :
         {&UDaxMenuPartyUnitInfoBigCtrl::m_NoMainSlotMsgId, &UDaxMenuPartyUnitInfoBigCtrl::m_ListFullMsgId})
    {
        B->*Id = B->OpenSystemMessage(TEXT("equip_list_full"));
        ASSERT_GT(B->*Id, 0);
        Played();
        for (uint8 K : {DOWN, CANCEL})
        {
            // Each key is given as pressed and as repeating, so both ways of reading keys are
            // covered. Without the wait, down would move the cursor to 1 and cancel would ask for
            // the command menu.
            Frame({K}, 1.0f / 30.0f, {K});
            EXPECT_EQ(B->m_GoodsCursor, 0);
            EXPECT_EQ(B->RequestedState, DAXPARTYBIG_STATE_GOODS);
        }
        EXPECT_FALSE(Help->IsInputOn()) << "the help takes no keys under the message";
        // The message closed: the screen resumes where it was.
        if (UPellWindow* W = Windows->FindWindow(B->*Id))
            W->Close();
        // Closing the window takes some frames. The screen then notices that the message is gone,
        // sets the id back to -1 and takes keys again.
        Frames(30);
        EXPECT_EQ(B->*Id, -1);
        EXPECT_TRUE(Help->IsInputOn());
        Push(DOWN);
        EXPECT_EQ(B->m_GoodsCursor, 1);
        // Returns the cursor to row 0, which the second pass expects while its own message is
        // open.
        Push(UP);
    }
}

TEST_F(FBigState, CloseForgetsItsMessagesAndClearsThePreviews)
{
    UDaxMenuPartyUnitInfoBigCtrl* B = Show({0}, 0, DAXPARTYBIG_MODE_MEMBER);
    ASSERT_NE(B, nullptr);
    B->m_ListFullMsgId = B->OpenSystemMessage(TEXT("equip_list_full"));
    // Keeps a copy of the id, because Close sets the member back to -1 and the window could not be
    // looked up afterwards.
    const int32 Message = B->m_ListFullMsgId;
    ASSERT_GT(Message, 0);
    Party->SetUnitInfoSmallPreview(1, 1, 5);
    B->Close();
    EXPECT_EQ(B->m_ListFullMsgId, -1);
    const UPellWindow* W = Windows->FindWindow(Message);
    // The window may be gone already or still on its way out. Each of these outcomes is accepted,
    // as what matters is that the message does not stay open without its owner.
    EXPECT_TRUE(!W || W->GetState() == PELLWINDOW_CLOSED || W->GetState() == PELLWINDOW_CLOSING);
    EXPECT_FALSE(Party->GetUnitInfoSmallCtrl()->IsPreviewOn(1));
    // Every handle is reset, the spare slots included, so a later call cannot reach a window by an
    // old id.
    for (int32 Id : B->PanelHandles)
        EXPECT_EQ(Id, -1);
    Frames(3);
    EXPECT_FALSE(Party->IsUnitInfoSmallShown());
}
