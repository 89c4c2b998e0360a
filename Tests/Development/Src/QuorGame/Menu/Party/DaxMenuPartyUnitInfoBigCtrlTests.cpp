// The large unit-info screen's controller: the unit list and its locked flags,
// the unit keys, the command menu, its enabling, cursor and guidance.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigTestKit.h"

#include <gtest/gtest.h>

// The common windows' kit's controller, once in this test program.
IMPLEMENT_CLASS(APellTestPauseController)

using namespace PartyKit;
using namespace BigKit;

namespace
{
using FBig = FDaxPartyBigTest;
} // namespace

TEST_F(FBig, StartsHiddenWithItsFourteenPanelsAndNineteenSlots)
{
    UDaxMenuPartyUnitInfoBigCtrl* B = OpenHidden();
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(B->CurrentState, DAXPARTYBIG_STATE_HIDDEN);
    ASSERT_EQ(B->PanelHandles.size(), size_t(DAXPARTYBIG_PANEL_SLOTS));
    // The handle array is longer than the set of panels. The first DAXPARTYBIG_PANELS entries hold
    // a window id above 0, and the spare slots after them must not, so a loop over the whole array
    // has to expect entries without a window.
    for (int32 I = 0; I < DAXPARTYBIG_PANEL_SLOTS; ++I)
        EXPECT_EQ(B->PanelHandles[size_t(I)] > 0, I < DAXPARTYBIG_PANELS) << I;
    EXPECT_TRUE(ShownPanels().empty());
    EXPECT_FALSE(Party->IsUnitInfoBigShown());
    EXPECT_FALSE(Party->IsUnitInfoSmallShown());
}

TEST_F(FBig, UnitListDropsBadIdsAndClampsThePosition)
{
    ASSERT_NE(OpenHidden(), nullptr);
    // Row 6 is past the sheet; -3 is negative.
    struct FCase
    {
        TArray<int32> Units;
        int32 Position;
        TArray<int32> Kept;
        int32 At;
        int32 Shown;
    };
    // In the second case -3 and 6 are dropped, which leaves {4, 5}; position 5 is then clamped to
    // the last index of the kept list, 1, so unit 5 is shown. A negative position becomes 0. With
    // nothing kept the position is still 0 but the shown unit is -1, so position 0 alone does not
    // prove that there is a unit.
    const FCase Cases[] = {
        {{0, 1, 2}, 1, {0, 1, 2}, 1, 1},
        {{-3, 4, 6, 5}, 5, {4, 5}, 1, 5},
        {{2, 0}, -4, {2, 0}, 0, 2},
        {{-1, 6, 99}, 0, {}, 0, -1},
    };
    for (const FCase& C : Cases)
    {
        Party->SetUnitInfoBigShown(1);
        Party->SetUnitInfoBigUnits(C.Units, C.Position);
        EXPECT_EQ(Big()->m_UnitIndices, C.Kept);
        EXPECT_EQ(Party->GetUnitInfoBigIndex(), C.At);
        EXPECT_EQ(Big()->m_ShownUnit, C.Shown);
        EXPECT_EQ(Party->GetCurrentUnit(), C.Shown);
        // The locked flags run parallel to the kept list, not to the list passed in; a flag for a
        // dropped id would shift the later ones onto the wrong units.
        EXPECT_EQ(Big()->m_LockedFlags.size(), C.Kept.size());
    }
}

TEST_F(FBig, LockedFlagsFollowTheUnitsRowAndItsUnion)
{
    ASSERT_NE(OpenHidden(), nullptr);
    // Unit 1 leaves the party (byte 1 at 0); unit 3 leads a union that
    // counts (type 1); unit 4 is free.
    Unit(1).km_is_party_member = 0;
    Party->SetUnitInfoBigShown(1);
    Party->SetUnitInfoBigUnits({0, 1, 2, 3, 4}, 0);
    // One flag per listed unit, in list order: unit 1 is locked because it is no party member,
    // unit 3 because of its union. Either reason is enough.
    EXPECT_EQ(Big()->m_LockedFlags, (TArray<int32>{0, 1, 0, 1, 0}));
    EXPECT_TRUE(DaxPartyBig_UnionCounts(3));
    EXPECT_FALSE(DaxPartyBig_UnionCounts(4));
    // A unit index outside the sheet, negative or too large, answers locked, so a bad index never
    // opens a unit for changes.
    EXPECT_EQ(DaxPartyBig_LockedFlag(-1), 1);
    EXPECT_EQ(DaxPartyBig_LockedFlag(6), 1);
    // A union index past the union sheet counts as no union.
    Unit(3).km_union_id = 40;
    // The union test reads the sheet at each call, so the changed id counts at once, without the
    // list being set again. With no valid union left and the unit still in the party, unit 3 turns
    // from locked to free.
    EXPECT_FALSE(DaxPartyBig_UnionCounts(3));
    EXPECT_EQ(DaxPartyBig_LockedFlag(3), 0);
}

TEST_F(FBig, AnEmptyListShowsNoUnitAndTakesOnlyCancel)
{
    // Both ids are dropped, so the screen opens on its command menu with an empty list and must
    // not index it.
    UDaxMenuPartyUnitInfoBigCtrl* B = Show({-1, 77}, 0, DAXPARTYBIG_MODE_MEMBER);
    ASSERT_NE(B, nullptr);
    ASSERT_EQ(B->CurrentState, DAXPARTYBIG_STATE_MAIN);
    EXPECT_EQ(B->m_ShownUnit, -1);
    EXPECT_FALSE(Party->IsUnitInfoSmallShown()) << "no unit for the small screen";
    for (uint8 K : {DECIDE, DOWN, UP, NEXT_UNIT, PREV_UNIT})
    {
        Push(K);
        EXPECT_EQ(B->RequestedState, DAXPARTYBIG_STATE_MAIN) << int32(K);
        EXPECT_TRUE(Played().empty()) << int32(K);
    }
    Push(CANCEL);
    EXPECT_EQ(Played(), std::vector<int32>{158});
    // The cancel only asks for the hidden state; the frames let the screen carry it out before the
    // check.
    Frames(2);
    EXPECT_FALSE(Party->IsUnitInfoBigShown());
}

TEST_F(FBig, UnitKeysStepThroughTheListAndKeepTheCommandCursorAndTab)
{
    UDaxMenuPartyUnitInfoBigCtrl* B = Show({0, 2, 4}, 0, DAXPARTYBIG_MODE_MEMBER);
    ASSERT_NE(B, nullptr);
    CursorOn(DAXPARTYBIG_CMD_SKILL);
    const int32 Cursor = B->m_CommandCursor;
    // Moves the skill tab from 0 to 1 while the command menu has the keys, so that a reset of the
    // tab on a unit change would show below.
    Push(RIGHT);
    Played();
    // These cursors point into lists of the unit being left, and another unit's lists may be
    // shorter, so a unit change takes them back to 0. They start off 0 here to make that visible.
    B->m_EquipSlot = 3;
    B->m_SkillCursor = 5;
    B->m_GoodsCursor = 2;
    struct FCase
    {
        uint8 Key;
        int32 Position;
    };
    // The steps build on each other from position 0: previous wraps to 2 (unit 4), previous again
    // gives 1 (unit 2), next gives 2, and next wraps to 0 (unit 0).
    for (const FCase& C :
         {FCase{PREV_UNIT, 2}, FCase{PREV_UNIT, 1}, FCase{NEXT_UNIT, 2}, FCase{NEXT_UNIT, 0}})
    {
        const int32 Version = B->m_ListVersion;
        Push(C.Key);
        EXPECT_EQ(UDaxMenuPartyUnitInfoBigCtrl::GetCurrentPosition(), C.Position);
        EXPECT_EQ(B->m_ShownUnit, B->m_UnitIndices[size_t(C.Position)]);
        EXPECT_GT(B->m_ListVersion, Version) << "the data rebuilt";
        EXPECT_EQ(Played().front(), 159);
        EXPECT_EQ(B->m_EquipSlot, 0);
        EXPECT_EQ(B->m_SkillCursor, 0);
        EXPECT_EQ(B->m_GoodsCursor, 0);
        EXPECT_EQ(B->m_SkillCategory, 1) << "the tab stays";
        EXPECT_EQ(B->GetCursorCommand(), DAXPARTYBIG_CMD_SKILL) << "the command cursor stays";
        EXPECT_EQ(B->m_CommandCursor, Cursor);
    }
}

TEST_F(FBig, UnitKeysDoNothingWithOneUnit)
{
    UDaxMenuPartyUnitInfoBigCtrl* B = Show({2}, 0, DAXPARTYBIG_MODE_MEMBER);
    ASSERT_NE(B, nullptr);
    for (uint8 K : {PREV_UNIT, NEXT_UNIT})
    {
        const int32 Version = B->m_ListVersion;
        Push(K);
        EXPECT_TRUE(Played().empty());
        // An unchanged version shows that the data was not rebuilt: with one unit the keys are
        // ignored, rather than wrapping onto the same unit.
        EXPECT_EQ(B->m_ListVersion, Version);
        EXPECT_EQ(UDaxMenuPartyUnitInfoBigCtrl::GetCurrentPosition(), 0);
    }
}

TEST_F(FBig, CommandListFollowsTheUnitTheModeAndTheSwitches)
{
    ASSERT_NE(OpenHidden(), nullptr);
    // Unit 4 (free) carries a tool; unit 3 leads a union that counts.
    Carry(4, {{GoodsKit::Key(PLANDTID_item_dougu, 0), 2}});
    struct FCase
    {
        const char* Name;
        int32 Unit;
        int32 Mode;
        int32 Work;
        bool bSwitch;
        std::vector<int32> Commands;
        bool bCanChange;
        const char* Line;
    };
    // Commands are 0 equipment, 1 style, 2 skills and 3 items. In these cases changing equipment
    // takes mode 1, an unlocked unit, and either the main character or the switch. The style
    // command needs mode 1 and an unlocked unit but not the switch: free unit 4 with the switch
    // off still lists it while its equipment can only be checked.
    const FCase Cases[] = {
        {"main character: no items command, may change", 0, 1, 1, false, {0, 1, 2}, true, "change_equip"},
        {"free unit with the items work", 4, 1, 1, false, {0, 1, 2, 3}, false, "check_equip"},
        {"free unit with the switch on", 4, 1, 1, true, {0, 1, 2, 3}, true, "change_equip"},
        {"free unit without the items work", 4, 1, 0, false, {0, 1, 2}, false, "check_equip"},
        {"locked unit: no style, no items", 3, 1, 1, true, {0, 2}, false, "check_equip"},
        {"view only: never style, never change", 0, 2, 1, true, {0, 2}, false, "check_equip"},
        {"view only free unit", 4, 2, 1, true, {0, 2, 3}, false, "check_equip"},
    };
    for (const FCase& C : Cases)
    {
        SetWork(6, 191, C.Work);
        SetEquipSwitch(C.bSwitch);
        UDaxMenuPartyUnitInfoBigCtrl* B = Show({C.Unit}, 0, C.Mode);
        ASSERT_NE(B, nullptr) << C.Name;
        ASSERT_EQ(B->CurrentState, DAXPARTYBIG_STATE_MAIN) << C.Name;
        EXPECT_EQ(Commands(), C.Commands) << C.Name;
        EXPECT_EQ((B->m_Flags & DAXPARTYBIG_CAN_CHANGE) != 0, C.bCanChange) << C.Name;
        EXPECT_EQ(B->GetCursorCommand(), DAXPARTYBIG_CMD_EQUIP) << C.Name;
        EXPECT_EQ(GuidanceLine(), C.Line) << C.Name;
        // Closes the screen, so that the next case opens it afresh with its own unit, mode, work
        // value and switch.
        Push(CANCEL);
        Frames(2);
    }
}

TEST_F(FBig, CommandsAreEnabledByTheUnitsData)
{
    SetWork(6, 191, 1);
    // Unit 0 has skills; unit 4 has none and carries nothing.
    UDaxMenuPartyUnitInfoBigCtrl* B = Show({0, 4}, 0, DAXPARTYBIG_MODE_MEMBER);
    ASSERT_NE(B, nullptr);
    const int32 SkillAt = 2;
    ASSERT_EQ(Commands()[SkillAt], DAXPARTYBIG_CMD_SKILL);
    EXPECT_EQ(Enabled()[SkillAt], 1);
    // The style command is always listed for this unlocked unit; whether it can be chosen depends
    // on the style list having an entry.
    EXPECT_EQ(Enabled()[1], B->m_EqStyleList.empty() ? 0 : 1);
    Push(NEXT_UNIT);
    EXPECT_EQ(Commands(), (std::vector<int32>{0, 1, 2, 3}));
    // Enabled() runs parallel to Commands(). Unit 4 lists the items command although it carries
    // nothing: listing follows the unit, the mode and the work value, while the carried items
    // decide the enabling.
    EXPECT_EQ(Enabled(), (std::vector<int32>{1, 0, 0, 0})) << "no style (no weapon), no skills, no items";
}

TEST_F(FBig, AnEmptyStyleListDisablesTheStyleCommand)
{
    // Unit 4 wears nothing: no style fits.
    UDaxMenuPartyUnitInfoBigCtrl* B = Show({4}, 0, DAXPARTYBIG_MODE_MEMBER);
    ASSERT_NE(B, nullptr);
    ASSERT_TRUE(B->m_EqStyleList.empty());
    // A disabled command can still take the cursor; the guidance line then gives the reason
    // instead of the usual help.
    CursorOn(DAXPARTYBIG_CMD_STYLE);
    ASSERT_EQ(B->GetCursorCommand(), DAXPARTYBIG_CMD_STYLE);
    EXPECT_EQ(GuidanceLine(), "change_eqstyle_err_0");
    // Reading the sounds also clears them, so the next check sees the sound of the decide key
    // alone and not those of moving the cursor.
    Played();
    Push(DECIDE);
    EXPECT_EQ(Played(), std::vector<int32>{222});
    EXPECT_EQ(B->CurrentState, DAXPARTYBIG_STATE_MAIN);
    EXPECT_EQ(B->RequestedState, DAXPARTYBIG_STATE_MAIN);
}

TEST_F(FBig, CommandCursorWrapsOnAFreshPressOnly)
{
    UDaxMenuPartyUnitInfoBigCtrl* B = Show({0}, 0, DAXPARTYBIG_MODE_MEMBER);
    ASSERT_NE(B, nullptr);
    ASSERT_EQ(Commands(), (std::vector<int32>{0, 1, 2}));
    struct FStep
    {
        uint8 Key;
        bool bFresh;
        int32 Cursor;
        std::vector<int32> Sounds;
        const char* Line;
    };
    // Each step starts where the one before ended: 0, 0, 2, 2, 0, 1. A held key stops at either
    // end, so that holding it does not spin through the menu; just a fresh press wraps.
    const FStep Steps[] = {
        {UP, false, 0, {}, "change_equip"},        // held at the top: stays
        {UP, true, 2, {156}, "check_skill"},       // fresh: wraps to the last
        {DOWN, false, 2, {}, "check_skill"},       // held at the bottom: stays
        {DOWN, true, 0, {156}, "change_equip"},    // fresh: wraps to the first
        {DOWN, false, 1, {156}, "change_eqstyle"}, // a held key moves inside
    };
    for (const FStep& S : Steps)
    {
        if (S.bFresh)
            Push(S.Key);
        else
            Repeat(S.Key);
        EXPECT_EQ(B->m_CommandCursor, S.Cursor) << int32(S.Key) << S.bFresh;
        EXPECT_EQ(Played(), S.Sounds) << int32(S.Key) << S.bFresh;
        EXPECT_EQ(GuidanceLine(), S.Line) << int32(S.Key) << S.bFresh;
    }
}

TEST_F(FBig, DecideOpensTheStateOfTheCommand)
{
    // The work value lists the items command, the carried tool enables it, and skill row 0 enables
    // the skills command. Without these the decide key would be refused on the later cases.
    SetWork(6, 191, 1);
    Carry(4, {{GoodsKit::Key(PLANDTID_item_dougu, 0), 1}});
    Unit(4).km_skill_usable = 0;
    struct FCase
    {
        int32 Command;
        uint8 State;
    };
    for (const FCase& C : {FCase{DAXPARTYBIG_CMD_EQUIP, DAXPARTYBIG_STATE_EQUIP},
                           FCase{DAXPARTYBIG_CMD_SKILL, DAXPARTYBIG_STATE_SKILL},
                           FCase{DAXPARTYBIG_CMD_GOODS, DAXPARTYBIG_STATE_GOODS}})
    {
        UDaxMenuPartyUnitInfoBigCtrl* B = Show({4}, 0, DAXPARTYBIG_MODE_MEMBER);
        ASSERT_NE(B, nullptr);
        B->m_EquipSlot = 3;
        CursorOn(C.Command);
        Played();
        Frame({DECIDE});
        EXPECT_EQ(Played(), std::vector<int32>{157}) << C.Command;
        EXPECT_EQ(B->RequestedState, C.State) << C.Command;
        // Opening the equipment state sets the slot cursor back from 3 to 0; the other commands
        // leave it alone.
        EXPECT_EQ(B->m_EquipSlot, C.Command == DAXPARTYBIG_CMD_EQUIP ? 0 : 3) << "the slot cursor restarts";
        // Hides the screen directly, since a cancel inside the skill or item list would only lead
        // back to the command menu.
        Party->SetUnitInfoBigShown(0);
        Frames(2);
    }
}

TEST_F(FBig, CancelHidesTheScreenAndLeavesTheShownUnitCurrent)
{
    UDaxMenuPartyUnitInfoBigCtrl* B = Show({0, 2, 4}, 0, DAXPARTYBIG_MODE_BOARD);
    ASSERT_NE(B, nullptr);
    Push(NEXT_UNIT);
    // Something else changes the current unit while the screen is open. The cancel must write the
    // shown unit back: next from unit 0 in {0, 2, 4} gives unit 2, not the 5 set here.
    Party->CurrentUnit = 5;
    Played();
    Push(CANCEL);
    EXPECT_EQ(Played(), std::vector<int32>{158});
    EXPECT_EQ(Party->GetCurrentUnit(), 2);
    Frames(2);
    EXPECT_FALSE(Party->IsUnitInfoBigShown());
    EXPECT_TRUE(ShownPanels().empty());
}
