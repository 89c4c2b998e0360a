/*
 * Drives the party menu manager through its public calls and through key presses, and checks what
 * it holds afterwards: the window ids, where -1 means no window, the open flags, the field's pause
 * and the hold count of the shared menu background. The usual path is to open the menu in one of
 * its ways, run frames so that windows can open or answer, and close it again. The tests share a
 * fixture that adds one weapon to the party, and the voice tests derive from it to add voice
 * tables. Windows go on closing after their id is dropped.
 */
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEquipSlotPanelMain.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTestKit.h"

#include <functional>
#include <vector>

namespace
{
using namespace PartyKit;

class DaxMenuPartyManagerTest : public FDaxPartyTest
{
protected:
    // One weapon in row 2 of the party's weapons, for the direct equip.
    void SetUp() override
    {
        FDaxPartyTest::SetUp();
        // The assertions in the base set-up return from that function alone, so a failure there
        // has to be asked about here before the sheets are used.
        ASSERT_FALSE(HasFatalFailure());
        Sheets.SetRows(PLANDTID_equipment_data, int32(sizeof(FQuorPlanDataequipment_dataSt)), 1);
        Sheets.SetRows(PLANDTID_equipment_category_size,
                       int32(sizeof(FQuorPlanDataequipment_category_sizeSt)), 1);
        Sheets.SetRows(PLANDTID_t_party_equipment_weapon,
                       int32(sizeof(FQuorPlanDatat_party_equipment_weaponSt)), 3);
        // Rows 0 and 1 hold -1 and stay out of the lists, so the weapon's row in the party sheet,
        // 2, differs from its place in the list, 0. The direct-equip test can then tell the two
        // apart.
        for (int32 R = 0; R < 3; ++R)
            Sheets.Poke<int32>(PLANDTID_t_party_equipment_weapon, R, 0, R == 2 ? 0x7F0000 : -1);
    }
    // The ids of the shared screens, in the manager's order.
    std::vector<int32> SharedIds() const
    {
        return {Party->UnitInfoBigCtrlId, Party->UnitInfoSmallCtrlId, Party->EquipSlotCtrlId};
    }
    // Used to show that nothing is left open, so an id added to the manager belongs here too, or
    // the closing checks miss it.
    std::vector<int32> AllIds() const
    {
        return {Party->TopCtrlId,         Party->UnionBoardCtrlId,    Party->MemberCtrlId,
                Party->GoodsCtrlId,       Party->QuestCtrlId,         Party->MascotCtrlId,
                Party->UnitInfoBigCtrlId, Party->UnitInfoSmallCtrlId, Party->EquipSlotCtrlId,
                Party->SortMenuId};
    }
    UDaxMenuPartyUnitInfoBigCtrl* Big() const { return Party->GetUnitInfoBigCtrl(); }
    UDaxMenuPartyEquipSlotCtrl* Slot() const { return Party->GetEquipSlotCtrl(); }
};

TEST_F(DaxMenuPartyManagerTest, ANewManagerHoldsNoWindowAndNoFlag)
{
    for (int32 Id : AllIds())
        EXPECT_EQ(Id, -1);
    EXPECT_EQ(Party->OpenFlags, 0u);
    EXPECT_EQ(Party->CurrentUnit, -1);
    EXPECT_FALSE(Party->IsOpen());
    EXPECT_TRUE(Party->IsSortMenuClosed());
    EXPECT_FALSE(Party->IsEquipSlotOpen());
    // The menu manager hands out one manager, made by its class name.
    EXPECT_EQ(Menu->GetMenuParty(), static_cast<IDaxMenuParty*>(Party));
    EXPECT_FALSE(Party->IsTickable());
}

// The setters look their screen up by id and must do nothing when it is not found. CurrentUnit and
// the background count are checked because SetUnitInfoBigUnits({0, 1}, 1) and
// SetUnitInfoSmallBackPanel(1) would change them if the screens were held.
TEST_F(DaxMenuPartyManagerTest, SettingsForScreensNotHeldDoNothing)
{
    // Ids that name no window (never made, or a window since gone).
    for (int32 Id : {-1, 0, 999})
    {
        SCOPED_TRACE(Id);
        Party->UnitInfoBigCtrlId = Party->UnitInfoSmallCtrlId = Party->EquipSlotCtrlId = Id;
        Party->SetUnitInfoBigShown(1);
        Party->SetUnitInfoBigUnits({0, 1}, 1);
        Party->SetUnitInfoBigMode(3);
        Party->SetUnitInfoSmallShown(1);
        Party->SetUnitInfoSmallUnit(2);
        Party->SetUnitInfoSmallBackPanel(1);
        Party->SetUnitInfoSmallPreview(0, 1, 5);
        Party->ResetUnitInfoSmallPanel();
        Party->SetEquipSlotShown(1);
        Party->SetEquipSlotCursor(4);
        Party->SetEquipSlotLock(1);
        Party->SetEquipSlotValues(1, 1, 1, 1, nullptr);
        Party->ResetEquipSlotPanel();
        Party->SetSortMenuParams(1, 2, 3, 4);
        Party->SetSortItemCount(2);
        Party->SetSortItemFlag(0, 12);
        EXPECT_EQ(Party->CurrentUnit, -1);
        EXPECT_FALSE(Party->IsUnitInfoBigShown());
        EXPECT_FALSE(Party->IsUnitInfoSmallShown());
        EXPECT_EQ(Info()->m_MenuBackCount, 0);
    }
    Party->UnitInfoBigCtrlId = Party->UnitInfoSmallCtrlId = Party->EquipSlotCtrlId = -1;
}

// ---- The six ways in and out ----

struct FWayCase
{
    const char* Name;
    std::function<void(UDaxMenuParty&)> Open;
    std::function<void(UDaxMenuParty&)> Close;
    uint32 FlagsOpen;
    int32 UDaxMenuParty::*Screen; // the screen the way opens; null for none
    bool bPauses;
    bool bHelp; // the help menu and the skill help: not for one item's goods
};

// In the SetOpen family the second argument asks for a pause on the way in and for a resume on the
// way out. Some ways open with 0 and close with 1: the resume then has nothing to undo.
// DAXPARTY_OPEN_PAUSED is therefore expected where the way in passed 1.
const std::vector<FWayCase>& WayCases()
{
    static const std::vector<FWayCase> Cases = {
        {"normal, pausing", [](UDaxMenuParty& P) { P.SetOpen(1, 1); },
         [](UDaxMenuParty& P) { P.SetOpen(0, 1); }, DAXPARTY_OPEN_SHARED | DAXPARTY_OPEN_PAUSED,
         &UDaxMenuParty::TopCtrlId, true, true},
        {"normal, from a map", [](UDaxMenuParty& P) { P.SetOpen(1, 0); },
         [](UDaxMenuParty& P) { P.SetOpen(0, 1); }, DAXPARTY_OPEN_SHARED, &UDaxMenuParty::TopCtrlId, false,
         true},
        {"unit info alone", [](UDaxMenuParty& P) { P.SetOpenForUnitInfo(1, 1); },
         [](UDaxMenuParty& P) { P.SetOpenForUnitInfo(0, 1); },
         DAXPARTY_OPEN_SHARED | DAXPARTY_OPEN_PAUSED | DAXPARTY_OPEN_UNITINFO, &UDaxMenuParty::TopCtrlId,
         true, true},
        {"saving alone", [](UDaxMenuParty& P) { P.SetOpenForSave(1, 0); },
         [](UDaxMenuParty& P) { P.SetOpenForSave(0, 1); }, DAXPARTY_OPEN_SHARED | DAXPARTY_OPEN_SAVE,
         &UDaxMenuParty::TopCtrlId, false, true},
        {"union board alone", [](UDaxMenuParty& P) { P.SetOpenForUnionBoard(1, 1); },
         [](UDaxMenuParty& P) { P.SetOpenForUnionBoard(0, 1); },
         DAXPARTY_OPEN_SHARED | DAXPARTY_OPEN_PAUSED | DAXPARTY_OPEN_UNIONBOARD, nullptr, true, true},
        {"member from the guild", [](UDaxMenuParty& P) { EXPECT_EQ(P.SetMemberOpenFromGuild(1), 1); },
         [](UDaxMenuParty& P) { P.SetMemberOpenFromGuild(0); }, DAXPARTY_OPEN_SHARED,
         &UDaxMenuParty::MemberCtrlId, false, true},
        {"goods for one weapon", [](UDaxMenuParty& P) { P.SetDirectEquipOpen(1, 0xE80002); },
         [](UDaxMenuParty& P) { P.SetDirectEquipOpen(0, 0); }, DAXPARTY_OPEN_SHARED,
         &UDaxMenuParty::GoodsCtrlId, false, false},
    };
    return Cases;
}

TEST_F(DaxMenuPartyManagerTest, EachWayInOpensItsScreensAndEachWayOutClosesThemAndResumesTheField)
{
    for (const FWayCase& C : WayCases())
    {
        SCOPED_TRACE(C.Name);
        // Called for its effect alone: a collection left over from the pass before must not answer
        // for the one expected after the close.
        TakeCollection();
        C.Open(*Party);
        EXPECT_EQ(Party->OpenFlags, C.FlagsOpen);
        EXPECT_TRUE(Party->IsOpen());
        EXPECT_EQ(IsFieldInMenuMode(), C.bPauses);
        if (C.bPauses)
        {
            // 8 is the mode type the party menu pauses the field with; the tests use 5 for a mode
            // set by something else.
            EXPECT_EQ(Field->MenuModeType, 8);
        }
        // The way for the union board alone opens just the shared screens; the board itself takes
        // a further SetUnionBoardOpen(1).
        if (C.Screen)
        {
            EXPECT_GT(Party->*C.Screen, 0);
        }
        for (int32 Id : SharedIds())
            EXPECT_GT(Id, 0);
        EXPECT_EQ(Menu->GetHelpMenu() != nullptr, C.bHelp);
        EXPECT_EQ(Info()->GetSkillHelpCtrl() != nullptr, C.bHelp);
        EXPECT_EQ(Info()->m_MenuBackCount, 1);
        EXPECT_GT(Party->GetItemListVersion(), 0);

        C.Close(*Party);
        EXPECT_EQ(Party->OpenFlags, 0u);
        EXPECT_FALSE(Party->IsOpen());
        EXPECT_FALSE(IsFieldInMenuMode());
        for (int32 Id : AllIds())
            EXPECT_EQ(Id, -1);
        EXPECT_EQ(Menu->GetHelpMenu(), nullptr);
        EXPECT_EQ(Info()->GetSkillHelpCtrl(), nullptr);
        EXPECT_EQ(Info()->m_MenuBackCount, 0);
        EXPECT_TRUE(Party->GetItemLists().empty());
        EXPECT_TRUE(TakeCollection());
        // The ids are already -1, but the windows may still be closing; two frames let them go on
        // before the next way opens.
        Frames(2);
    }
}

// The closing call asks for a resume in all three cases, and one of them gets it. Opened from a
// map, the party menu did not pause the field, so mode 5 has to survive; on the way to the title
// the pause is left in place.
TEST_F(DaxMenuPartyManagerTest, ClosingLeavesTheFieldAloneWhenItWasNotPausedOrTheTitleIsNear)
{
    struct FCase
    {
        const char* Name;
        int32 bPause;
        bool bReturning;
        bool bFieldAfter;
    };
    const FCase Cases[] = {
        // Another mode of the field (a map's) stays as it was.
        {"opened from a map", 0, false, true},
        {"on the way to the title", 1, true, true},
        {"paused, closed normally", 1, false, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        SetReturningToTitle(false);
        if (!C.bPause)
            Field->SetMenuMode(true, 5, nullptr);
        Party->SetOpen(1, C.bPause);
        SetReturningToTitle(C.bReturning);
        Party->SetOpen(0, 1);
        EXPECT_EQ(IsFieldInMenuMode(), C.bFieldAfter);
        if (!C.bPause)
        {
            EXPECT_EQ(Field->MenuModeType, 5);
        }
        Field->SetMenuMode(false, 0, nullptr);
        // A close-all later resumes nothing: the pause went with its resume.
        Field->SetMenuMode(true, 5, nullptr);
        SetReturningToTitle(false);
        Party->CloseAll();
        EXPECT_TRUE(IsFieldInMenuMode());
        Field->SetMenuMode(false, 0, nullptr);
    }
}

// Opening the member screen from the guild sets the guild's open flag, although m_StateFlags held
// just DAXGUILD_FULL before. Closing it hands control back: the party menu is closed while the
// guild is open.
TEST_F(DaxMenuPartyManagerTest, TheMemberScreenFromTheGuildKeepsTheGuildMarkedOpenAndReturnsToIt)
{
    IDaxMenuGuild* Guild = Menu->GetMenuGuildOps();
    ASSERT_NE(Guild, nullptr);
    UDaxMenuGuild* G = Guild->AsMenuGuild();
    G->m_StateFlags = DAXGUILD_FULL;
    Party->SetMemberOpenFromGuild(1);
    EXPECT_NE(G->m_StateFlags & DAXGUILD_OPEN, 0u);
    auto* Member = Party->GetMemberCtrl();
    ASSERT_NE(Member, nullptr);
    EXPECT_EQ(Member->m_Mode, 1);
    // The member screen runs in its dismissal mode until it hands back.
    Frame();
    EXPECT_EQ(Party->GetMemberCtrl(), Member);
    EXPECT_TRUE(Party->IsOpen());
    Party->SetMemberOpenFromGuild(0);
    EXPECT_EQ(Party->MemberCtrlId, -1);
    EXPECT_FALSE(Party->IsOpen());
    EXPECT_TRUE(G->IsOpen()) << "back in the guild";
}

// The upper half of the id picks the party equipment sheet and the lower half the row. 0xE80002 is
// row 2 and opens the goods, 0xE8FFFF has an accepted sheet but no listed row, and 0xE90001 is
// refused before the lists are built.
TEST_F(DaxMenuPartyManagerTest, DirectEquipTakesOnlyPartyEquipmentIdsAndStartsTheGoodsOnTheItem)
{
    struct FCase
    {
        int32 ItemId;
        bool bOpens;  // the goods screen is made for it
        bool bListed; // and stays: the item is in the lists
        int32 Category;
    };
    const FCase Cases[] = {
        {0xE80002, true, true, 0},   {0xE8FFFF, true, false, 0},  {0xE70005, true, false, 1},
        {0xE90001, false, false, 0}, {0x7F0001, false, false, 0}, {0xE6FFFF, false, false, 0},
        {-1, false, false, 0},       {0, false, false, 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << C.ItemId);
        const int32 Version = Party->GetItemListVersion();
        Party->SetDirectEquipOpen(1, C.ItemId);
        // A goods screen closed at once leaves no id behind, so the changed list version is the
        // sign that the opening was tried.
        EXPECT_EQ(Party->GetItemListVersion() != Version, C.bOpens);
        EXPECT_EQ(Party->IsOpen(), C.bListed);
        auto* Goods = Party->GetGoodsCtrl();
        ASSERT_EQ(Goods != nullptr, C.bListed);
        if (!Goods)
        {
            // Not made, or closed at once for an item not in the lists.
            for (int32 Id : AllIds())
                EXPECT_EQ(Id, -1);
            continue;
        }
        EXPECT_EQ(Goods->m_EntryMode, 1);
        EXPECT_EQ(Goods->m_Category, C.Category);
        ASSERT_NE(Goods->GetCursorEntry(), nullptr);
        EXPECT_EQ(Goods->GetCursorEntry()->SourceRow, C.ItemId & 0xFFFF);
        // The slot switches are on for the direct equip.
        ASSERT_NE(Slot(), nullptr);
        EXPECT_EQ(Slot()->Switches[0], 1);
        Party->SetDirectEquipOpen(0, 0);
        EXPECT_FALSE(Party->IsOpen());
        for (int32 Id : AllIds())
            EXPECT_EQ(Id, -1);
        Frames(2);
    }
}

// ---- Switches ----

struct FSwitchCase
{
    const char* Name;
    void (UDaxMenuParty::*Switch)(int32);
    int32 UDaxMenuParty::*Id;
    bool bHandsBack; // a least screen: back on the top at its first tick
};

// The menu is opened once before the loop; a pass ends with the top screen back, which the next
// pass requires. The old screen's id goes to -1 in the same call that makes the new one, with no
// frame in between.
TEST_F(DaxMenuPartyManagerTest, SwitchesTradeTheTopForTheScreenAndBack)
{
    const FSwitchCase Cases[] = {
        {"union board", &UDaxMenuParty::SwitchToUnionBoard, &UDaxMenuParty::UnionBoardCtrlId, false},
        {"member", &UDaxMenuParty::SwitchToMember, &UDaxMenuParty::MemberCtrlId, false},
        {"goods", &UDaxMenuParty::SwitchToGoods, &UDaxMenuParty::GoodsCtrlId, false},
        {"quest", &UDaxMenuParty::SwitchToQuest, &UDaxMenuParty::QuestCtrlId, false},
        {"mascot", &UDaxMenuParty::SwitchToMascot, &UDaxMenuParty::MascotCtrlId, false},
    };
    Party->SetOpen(1, 0);
    for (const FSwitchCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        ASSERT_GT(Party->TopCtrlId, 0);
        TakeCollection();
        (Party->*C.Switch)(1);
        EXPECT_EQ(Party->TopCtrlId, -1);
        auto* Opened = Screen<UPellWindow>(Party->*C.Id);
        ASSERT_NE(Opened, nullptr);
        EXPECT_TRUE(Opened->IsRunning());
        EXPECT_TRUE(TakeCollection());
        Frame();
        if (C.bHandsBack)
        {
            EXPECT_EQ(Party->*C.Id, -1);
            EXPECT_GT(Party->TopCtrlId, 0);
            continue;
        }
        UntilOpen(Opened);
        // Switching to a screen already held leaves it as it runs: its
        // panels are made only by the call that made it.
        const int32 Held = Party->*C.Id;
        (Party->*C.Switch)(1);
        EXPECT_EQ(Party->*C.Id, Held);
        EXPECT_EQ(Opened->GetState(), PELLWINDOW_OPEN);
        (Party->*C.Switch)(0);
        EXPECT_EQ(Party->*C.Id, -1);
        EXPECT_EQ(Opened->GetState(), PELLWINDOW_CLOSING);
        auto* Top = Party->GetTopCtrl();
        ASSERT_NE(Top, nullptr);
        EXPECT_TRUE(Top->IsRunning());
    }
    // The shared screens stay through every switch.
    for (int32 Id : SharedIds())
        EXPECT_GT(Id, 0);
}

// Where the board returns to depends on how it was opened. From the top it gives back the top
// screen; opened for itself it closes the whole menu and, as the field was paused, resumes it;
// over a base opening the menu stays open without a top screen.
TEST_F(DaxMenuPartyManagerTest, TheUnionBoardHandsBackToWhoeverOpenedIt)
{
    struct FCase
    {
        const char* Name;
        std::function<void(UDaxMenuParty&)> Open;
        bool bMenuOpenAfter;
        bool bTopAfter;
    };
    const FCase Cases[] = {
        {"from the top", [](UDaxMenuParty& P) { P.SetOpen(1, 0), P.SwitchToUnionBoard(1); }, true, true},
        {"for the board alone",
         [](UDaxMenuParty& P) { P.SetOpenForUnionBoard(1, 1), P.SetUnionBoardOpen(1); }, false, false},
        {"over another screen", [](UDaxMenuParty& P) { P.SetBaseOpen(1, 0), P.SetUnionBoardOpen(1); }, true,
         false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        C.Open(*Party);
        ASSERT_GT(Party->UnionBoardCtrlId, 0);
        // The board runs on its union strip until the player leaves it.
        auto* Board = Party->GetUnionBoardCtrl();
        ASSERT_NE(Board, nullptr);
        // Waits at most 60 frames, so a strip that does not open ends in the assertion below and
        // not in an endless loop.
        for (int32 I = 0; I < 60 && !Board->IsPanelOpen(DAXPARTYBOARD_PANEL_UNION_SELECT); ++I)
            Frame();
        ASSERT_TRUE(Board->IsPanelOpen(DAXPARTYBOARD_PANEL_UNION_SELECT));
        EXPECT_EQ(Party->UnionBoardCtrlId > 0, true);
        Frame({PartyKit::CANCEL});
        Frame();
        EXPECT_EQ(Party->UnionBoardCtrlId, -1);
        EXPECT_EQ(Party->OpenFlags & DAXPARTY_OPEN_UNIONBOARD_OUTSIDE, 0u);
        EXPECT_EQ(Party->IsOpen(), C.bMenuOpenAfter);
        EXPECT_EQ(Party->TopCtrlId > 0, C.bTopAfter);
        EXPECT_FALSE(IsFieldInMenuMode());
        Party->CloseAll();
    }
}

TEST_F(DaxMenuPartyManagerTest, CloseAllClosesEveryScreenAndTheBackgroundOutright)
{
    Party->SetOpen(1, 1);
    Party->SwitchToQuest(1);
    Party->OpenSortMenu();
    Info()->SetMenuBackPanelVisible(true);
    // One hold comes from the menu's opening and one from the line above. The close-all brings the
    // count to 0 and does not merely give back the menu's own hold.
    ASSERT_EQ(Info()->m_MenuBackCount, 2);
    Menu->CloseAllMenus();
    for (int32 Id : AllIds())
        EXPECT_EQ(Id, -1);
    EXPECT_EQ(Info()->m_MenuBackCount, 0);
    EXPECT_FALSE(Party->IsOpen());
    EXPECT_FALSE(IsFieldInMenuMode());
}

// ---- The large unit-info screen ----

TEST_F(DaxMenuPartyManagerTest, UnitListsDropInvalidUnitsAndHoldThePositionInside)
{
    // Units 0 to 5 are valid here. The filter comes first and the position is then held inside
    // what is left: {-1, 9, 3, 6, 5} becomes {3, 5}, so position 1 means unit 5 and not 9. An
    // empty result gives index 0 and unit -1.
    struct FCase
    {
        const char* Name;
        TArray<int32> Units;
        int32 Position;
        TArray<int32> Kept;
        // The flag belongs to the unit and moves with it: unit 3 is the locked one, at place 1 in
        // {0, 3, 4} and at place 0 in {3, 5}.
        TArray<int32> Locked;
        int32 Index;
        int32 Unit;
    };
    const FCase Cases[] = {
        {"beyond the end", {0, 1, 2}, 5, {0, 1, 2}, {0, 0, 0}, 2, 2},
        {"negative", {0, 3, 4}, -3, {0, 3, 4}, {0, 1, 0}, 0, 0},
        {"invalid units left out", {-1, 9, 3, 6, 5}, 1, {3, 5}, {1, 0}, 1, 5},
        {"nothing left", {-1, 6, 7}, 0, {}, {}, 0, -1},
    };
    Party->SetOpen(1, 0);
    ASSERT_NE(Big(), nullptr);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Party->CurrentUnit = 4; // left from an earlier list
        const int32 Version = Big()->m_ListVersion;
        Big()->m_SkillCursor = 7;
        Party->SetUnitInfoBigUnits(C.Units, C.Position);
        EXPECT_EQ(Big()->m_UnitIndices, C.Kept);
        EXPECT_EQ(Big()->m_LockedFlags, C.Locked);
        EXPECT_EQ(Party->GetUnitInfoBigIndex(), C.Index);
        EXPECT_EQ(Big()->m_ShownUnit, C.Unit);
        EXPECT_EQ(Party->CurrentUnit, C.Unit);
        EXPECT_EQ(Big()->m_ListVersion, Version + 1);
        EXPECT_EQ(Big()->m_SkillCursor, 0);
    }
}

TEST_F(DaxMenuPartyManagerTest, TheLargeScreenShowsModesAndCountsAsShownUntilHidden)
{
    Party->SetOpen(1, 0);
    ASSERT_NE(Big(), nullptr);
    EXPECT_FALSE(Party->IsUnitInfoBigShown());
    Party->SetUnitInfoBigShown(1);
    EXPECT_TRUE(Party->IsUnitInfoBigShown());
    Party->SetUnitInfoBigUnits({0}, 0);

    struct FCase
    {
        int32 Mode;
        uint8 Requested;
        uint32 Flags;
        bool bListsRebuilt;
    };
    // Of these modes, 3 is the one that asks for the equipment state, allows changes and rebuilds
    // the item lists; 0 and 4 leave the list version alone.
    const FCase Cases[] = {
        {0, DAXPARTYBIG_STATE_MAIN, 0, false},
        {3, DAXPARTYBIG_STATE_EQUIP, DAXPARTYBIG_CAN_CHANGE, true},
        {4, DAXPARTYBIG_STATE_SKILL, 0, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Mode);
        Big()->RequestState(DAXPARTYBIG_STATE_MAIN);
        // Holds a different bit on purpose: the change bit checked below must not be left over
        // from the pass before.
        Big()->m_Flags = DAXPARTYBIG_CAN_SWAP;
        const int32 Version = Party->GetItemListVersion();
        Party->SetUnitInfoBigMode(C.Mode);
        EXPECT_EQ(Big()->m_Mode, C.Mode);
        EXPECT_EQ(Big()->RequestedState, C.Requested);
        EXPECT_EQ(Big()->m_Flags & DAXPARTYBIG_CAN_CHANGE, C.Flags);
        EXPECT_EQ(Party->GetItemListVersion() != Version, C.bListsRebuilt);
    }
    // A cancel while shown hides the least screen again.
    Frame();
    Press(CANCEL);
    Frame();
    EXPECT_FALSE(Party->IsUnitInfoBigShown());
}

// ---- The small unit-info screen ----

TEST_F(DaxMenuPartyManagerTest, TheSmallScreenKeepsItsUnitPreviewsAndBackgroundHold)
{
    Party->SetOpen(1, 0);
    auto* Small = Party->GetUnitInfoSmallCtrl();
    ASSERT_NE(Small, nullptr);
    EXPECT_EQ(Small->Unit, 0);
    EXPECT_FALSE(Party->IsUnitInfoSmallShown());
    Party->SetUnitInfoSmallShown(1);
    EXPECT_TRUE(Party->IsUnitInfoSmallShown());
    Party->SetUnitInfoSmallMode(3);
    EXPECT_EQ(Small->Unit, 3);

    // Kind 0 is switched on and off again and kind 4 is refused, so one bit remains: 0x10 for kind
    // 3. Switching the preview off also stores the -1 given with it. Bit 0x1 is the background
    // hold checked further down.
    Party->SetUnitInfoSmallPreview(0, 1, 0xE80001);
    Party->SetUnitInfoSmallForecast(3, 1, 0xE70002);
    Party->SetUnitInfoSmallPreview(0, 0, -1);
    Party->SetUnitInfoSmallPreview(4, 1, 7); // no such kind
    EXPECT_EQ(Small->OptionBits, 0x10u);
    EXPECT_EQ(Small->PreviewValues[0], -1);
    EXPECT_EQ(Small->PreviewValues[3], 0xE70002);

    // The background is held once however often it is asked for.
    const int32 Held = Info()->m_MenuBackCount;
    // The repeated 1 adds no second hold and the repeated 0 gives none back, so the count ends
    // where it began.
    for (int32 bHold : {1, 1, 0, 0})
        Party->SetUnitInfoSmallBackPanel(bHold);
    EXPECT_EQ(Info()->m_MenuBackCount, Held);
    Party->SetUnitInfoSmallBackPanel(1);
    EXPECT_EQ(Info()->m_MenuBackCount, Held + 1);
    EXPECT_EQ(Small->OptionBits & 1u, 1u);

    Small->MainPanelUnit = 3;
    Party->RefreshUnitInfoSmall();
    EXPECT_EQ(Small->MainPanelUnit, -1);
}

// ---- The equipment-slot screen ----

TEST_F(DaxMenuPartyManagerTest, ASpecialSlotCursorFallsBackForAUnitWithoutASpecialItem)
{
    // Slot 4 is the special slot. Unit 0 has no special item, so 4 and 7 both become 3; unit 5 has
    // one and keeps 4. With -1 or UNIT_COUNT there is no unit to look at, and the cursor is stored
    // as given.
    struct FCase
    {
        int32 Unit;
        int32 Slot;
        int32 Stored;
    };
    const FCase Cases[] = {
        {0, 4, 3},  // no special item
        {0, 3, 3},  //
        {0, 7, 3},  // beyond the slots too
        {5, 4, 4},  // holds one
        {-1, 4, 4}, // no unit to read
        {UNIT_COUNT, 4, 4},
    };
    Party->SetOpen(1, 0);
    ASSERT_NE(Slot(), nullptr);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "unit " << C.Unit << " slot " << C.Slot);
        // The unit must be set first, because the cursor call looks at that unit's equipment to
        // decide on the fallback.
        Party->SetEquipSlotMode(C.Unit);
        Party->SetEquipSlotCursor(C.Slot);
        EXPECT_EQ(Slot()->SlotCursor, C.Stored);
    }
}

TEST_F(DaxMenuPartyManagerTest, ALockedSlotScreenTakesOnlyShows)
{
    // The request starts at 1, shown. With the lock on, a hide leaves 1 in place; with it off, 0
    // goes through. A show works either way.
    struct FCase
    {
        bool bLocked;
        int32 bShown;
        uint8 Requested;
    };
    const FCase Cases[] = {{true, 0, 1}, {true, 1, 1}, {false, 0, 0}, {false, 1, 1}};
    Party->SetOpen(1, 0);
    ASSERT_NE(Slot(), nullptr);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.bLocked << C.bShown);
        Slot()->RequestState(1);
        Party->SetEquipSlotLock(C.bLocked);
        Party->SetEquipSlotShown(C.bShown);
        EXPECT_EQ(Slot()->RequestedState, C.Requested);
    }
    // The options and values as given.
    Party->SetEquipSlotLock(0);
    Party->SetEquipSlotHighlight(1);
    Party->SetEquipSlotOption4(1);
    EXPECT_EQ(Slot()->Flags, DAXPARTYSLOT_HIGHLIGHT | DAXPARTYSLOT_STYLE_VIEW);
    Party->SetEquipSlotUnits(1, 0, 1, 0, Slot());
    EXPECT_EQ(std::vector<int32>(std::begin(Slot()->Switches), std::end(Slot()->Switches)),
              (std::vector<int32>{1, 0, 1, 0}));
    EXPECT_EQ(Slot()->SwitchObject, Slot());
    ASSERT_NE(Slot()->GetMainPanel(), nullptr);
    Slot()->GetMainPanel()->bHaveContents = true;
    Party->ResetEquipSlotPanel();
    EXPECT_FALSE(Slot()->GetMainPanel()->bHaveContents);
}

TEST_F(DaxMenuPartyManagerTest, ALockedSlotScreenStaysShownThroughTheMenuOpening)
{
    // The slot screen is opened, locked and shown before the menu. The menu's opening then meets a
    // screen already held, and its request has to stay at 1.
    Party->SetEquipSlotOpen(1);
    Party->SetEquipSlotLock(1);
    Slot()->RequestState(1);
    Party->SetOpen(1, 0);
    EXPECT_EQ(Slot()->RequestedState, 1);
    EXPECT_EQ(Slot()->Unit, 0);
}

// ---- The sort submenu ----

TEST_F(DaxMenuPartyManagerTest, TheEntryCountResetsASortResultItNoLongerReaches)
{
    // Results count from 0, so a count of 3 reaches 0 to 2: a result of 2 stays, while 3 and 4 go
    // back to 0.
    struct FCase
    {
        int32 Result;
        int32 Count;
        int32 After;
    };
    const FCase Cases[] = {{3, 3, 0}, {2, 3, 2}, {4, 3, 0}, {0, 0, 0}};
    Party->OpenSortMenu();
    ASSERT_NE(Party->GetSortMenu(), nullptr);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.Result << " of " << C.Count);
        Party->SortResult = C.Result;
        Party->SetSortItemCount(C.Count);
        EXPECT_EQ(Party->GetSortIndex(), C.After);
        EXPECT_EQ(Party->GetSortMenu()->RowCount, C.Count);
    }
}

TEST_F(DaxMenuPartyManagerTest, TheSortSubmenuOpensOnceAndAnswersThroughTheManager)
{
    Party->OpenSortMenu();
    const int32 Id = Party->SortMenuId;
    ASSERT_GT(Id, 0);
    Party->OpenSortMenu();
    EXPECT_EQ(Party->SortMenuId, Id);
    Party->SetSortMenuParams(206, 207, 205, 204);
    Party->SetSortItemCount(3);
    // The rows are set out of order, after the count has sized the list; row 1 is not set and
    // keeps 0, which gives {12, 0, 16}.
    Party->SetSortItemFlag(2, 16);
    Party->SetSortItemFlag(0, 12);
    auto* Sort = Party->GetSortMenu();
    ASSERT_NE(Sort, nullptr);
    EXPECT_EQ(std::vector<int32>(std::begin(Sort->Sounds), std::end(Sort->Sounds)),
              (std::vector<int32>{206, 207, 205, 204}));
    EXPECT_EQ(Sort->KeyList, (TArray<uint8>{12, 0, 16}));
    EXPECT_FALSE(Party->IsSortMenuClosed());

    struct FCase
    {
        const char* Name;
        std::vector<uint8> Keys;
        int32 Result;
    };
    // The answer is the key of the chosen row and not its number: row 0 answers 12 and row 2
    // answers 16. Cancelling answers -1.
    const FCase Cases[] = {
        {"decide on row 0", {DECIDE}, 12},
        {"up wraps to the last row", {UP}, 16},
        {"cancel", {CANCEL}, -1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // The answer closed the submenu in the pass before, so it is opened and filled again; the
        // first pass uses the one set up above.
        if (Party->IsSortMenuClosed())
        {
            Party->OpenSortMenu();
            Party->SetSortItemCount(3);
            Party->SetSortItemFlag(0, 12);
            Party->SetSortItemFlag(2, 16);
        }
        Frame();
        for (uint8 Key : C.Keys)
            Press(Key);
        // Up just moves the cursor and needs a decide to follow; the other keys have closed the
        // submenu by then.
        if (!Party->IsSortMenuClosed())
            Press(DECIDE);
        EXPECT_TRUE(Party->IsSortMenuClosed());
        EXPECT_EQ(Party->GetSortIndex(), C.Result);
    }
    // The submenu's own answer ends it the same way.
    Party->OpenSortMenu();
    // Opening clears the -1 left by the cancel, so an old answer cannot be taken for a new one.
    EXPECT_EQ(Party->GetSortIndex(), 0);
    Party->GetSortMenu()->Answer(27);
    EXPECT_TRUE(Party->IsSortMenuClosed());
    EXPECT_EQ(Party->GetSortIndex(), 27);
}
// ---- Voices played once ----

class DaxMenuPartyVoiceTest : public DaxMenuPartyManagerTest
{
protected:
    // Units 0-2 speak with voice set 7 (kinds 1 and 2), unit 3 has a voice
    // set without voices.
    void VoicedUnits()
    {
        // The unit leads to its character row at offset 0, and that row to its voice set at offset
        // 66. The tables name set 7 alone, so set 9 finds nothing. They have to exist before
        // ReadVoiceTables runs.
        Sheets.SetRows(QuorPlanSheet::unit_battle_pc, 8, UNIT_COUNT);
        Sheets.SetRows(QuorPlanSheet::unit_characters, 112, UNIT_COUNT);
        for (int32 U = 0; U < UNIT_COUNT; ++U)
        {
            Sheets.Poke<int16>(QuorPlanSheet::unit_battle_pc, U, 0, int16(U));
            Sheets.Poke<uint8>(QuorPlanSheet::unit_characters, U, 66, U < 3 ? 7 : 9);
        }
        Table(TEXT("menu_voice_leader"), "VO_LEAD");
        Table(TEXT("menu_voice_uinfo"), "VO_INFO");
        Menu->Voices.ReadVoiceTables();
    }
    // Makes a one-row table whose second cell is the voice set and whose last two are the package
    // and the cue to play, then creates that cue, so that the name in the table leads to an
    // object.
    static void Table(const FString& Name, const char* CueName)
    {
        auto* Data = ConstructObject<UPellMenuData>(UPellMenuData::StaticClass(),
                                                    CreatePackage(PELL_VOICE_PACKAGE), FName(*Name));
        const char* Cells[] = {"a", "7", "VOICE_PKG", CueName};
        for (int32 Column = 0; Column < 4; ++Column)
            Data->SetCell(0, Column, FString::FromUtf8(Cells[Column]));
        auto* Cue = ConstructObject<USoundCue>(USoundCue::StaticClass(), CreatePackage(TEXT("VOICE_PKG")),
                                               FName(*FString::FromUtf8(CueName)));
        Cue->FirstNode = ConstructObject<USoundNodeWave>(USoundNodeWave::StaticClass(), Cue);
    }
};

// A first play answers -1 and lists the unit; a repeat plays nothing and, for kind 2, answers the
// unit's place in the list: 0 for unit 0 and 1 for unit 1. A unit without a voice also answers -1
// but is not listed, so bPlays tells the two apart. The kinds keep separate lists.
TEST_F(DaxMenuPartyVoiceTest, EachUnitsVoiceOfAKindPlaysOnceAndARepeatGivesItsPlace)
{
    VoicedUnits();
    struct FStep
    {
        int32 Kind;
        int32 Unit;
        bool bPlays;
        int32 Answer; // of kind 2
    };
    const FStep Steps[] = {
        {2, 0, true, -1}, {2, 1, true, -1},  {2, 0, false, 0},
        {2, 1, false, 1}, {2, 3, false, -1}, {2, 3, false, -1}, // no voice: not listed, tried again
        {1, 0, true, -1}, {1, 0, false, -1}, {1, 2, true, -1},
    };
    for (const FStep& S : Steps)
    {
        SCOPED_TRACE(testing::Message() << "kind " << S.Kind << " unit " << S.Unit);
        Menu->Voices.ResetSlots();
        if (S.Kind == 2)
            EXPECT_EQ(Party->PlayUnitVoiceOnce2(S.Unit), S.Answer);
        else
            Party->PlayUnitVoiceOnce1(S.Unit);
        EXPECT_EQ(Menu->Voices.GetVoiceSlot(S.Kind) != nullptr, S.bPlays);
    }
    EXPECT_EQ(Party->VoicedUnits2, (TArray<int32>{0, 1}));
    EXPECT_EQ(Party->VoicedUnits1, (TArray<int32>{0, 2}));
    // The kind-2 list lives with the menu; kind 1 stays for the run.
    Party->SetOpen(1, 0);
    Party->SetOpen(0, 0);
    EXPECT_TRUE(Party->VoicedUnits2.empty());
    EXPECT_EQ(Party->VoicedUnits1.size(), 2u);
}

// The proof of a greeting is the unit's entry in VoicedUnits2: {2} for mode 0, nothing for the
// equipment mode 3 or for mode 1 while the guild is open.
TEST_F(DaxMenuPartyVoiceTest, TheLargeScreensPlainModesGreetTheCurrentUnitOutsideTheGuild)
{
    VoicedUnits();
    Party->SetOpen(1, 0);
    Party->SetUnitInfoBigUnits({2}, 0);
    IDaxMenuGuild* Guild = Menu->GetMenuGuildOps();
    ASSERT_NE(Guild, nullptr);
    struct FCase
    {
        int32 Mode;
        bool bGuildOpen;
        bool bGreets;
    };
    const FCase Cases[] = {{1, true, false}, {3, false, false}, {0, false, true}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Mode);
        Menu->Voices.ResetSlots();
        // Without this, the once-only rule would keep unit 2 silent after its first greeting, and
        // the outcome would depend on the order of the cases.
        Party->VoicedUnits2.clear();
        Guild->AsMenuGuild()->m_StateFlags = C.bGuildOpen ? DAXGUILD_OPEN : 0u;
        Party->SetUnitInfoBigMode(C.Mode);
        EXPECT_EQ(Party->VoicedUnits2 == TArray<int32>{2}, C.bGreets);
    }
    Guild->AsMenuGuild()->m_StateFlags = 0;
}
} // namespace
