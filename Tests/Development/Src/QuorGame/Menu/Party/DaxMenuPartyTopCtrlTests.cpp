// The top screen's controller: its commands by the field's work values, the
// cursor and the help line, the ways to the other screens, the unit-info,
// config, save and title-jump states, and the two single-screen openings.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopCtrlTestKit.h"

#include "Platform/Engine/Texture2D.h"

#include <gtest/gtest.h>

// The common windows' kit's controller, once in this program.
IMPLEMENT_CLASS(APellTestPauseController)

using namespace PartyKit;
using namespace TopKit;

// Drives the top screen's controller frame by frame and checks what it leaves behind: its command
// lists, cursor, state, help line, sounds and the windows it made. A typical case sets the field's
// work values, opens the menu, presses a key or closes a sub-screen, then closes everything and
// waits for the controller to go. The work values have to be set before the opening, because the
// lists are filled by the time it returns. LastChosenItem is static and outlives the controller,
// so what one opening leaves there is seen by the next.
class FDaxPartyTopCtrlTest : public FDaxPartyTopTest
{
protected:
    // The cursor put on the command Item, which must be listed.
    void PointAt(UDaxMenuPartyTopCtrl& Top, int32 Item)
    {
        // The cursor is an index into the listed commands, not a command number, so the command
        // has to be looked up. With the list {0, 3, 9}, command 9 is at index 2.
        for (size_t I = 0; I < Top.MenuItems.size(); ++I)
            if (Top.MenuItems[I] == Item)
                Top.Cursor = int32(I);
        // A command that is not listed leaves the cursor where it was and fails here. The
        // assertion returns from this helper only, so the calling test goes on with the failure
        // recorded.
        ASSERT_EQ(Top.GetCursorItem(), Item);
    }
    // Whether a window of the class is there (in any state); false for null.
    bool Made(const TCHAR* ClassName) const
    {
        // A name that matches no class gives a null class and so the answer false, the same as a
        // window that was not made.
        UClass* Class = ClassName ? FindClass(ClassName) : nullptr;
        for (UPellWindow* Window : Windows->Windows)
            if (Class && Window && Window->GetClass()->IsChildOf(Class))
                return true;
        return false;
    }
    // Frames until the controller is gone or closing, at most a few seconds.
    void UntilClosed()
    {
        // The limit of 200 keeps a controller that never goes away from hanging the run. Reaching
        // it records no failure by itself.
        for (int32 I = 0; I < 200 && Top(); ++I)
            Frame();
    }
};

// Opens the top once per row and compares both lists, the unit-count bit and the starting cursor,
// then lets the panels run to see that the unit-count panel agrees with the bit.
TEST_F(FDaxPartyTopCtrlTest, TheCommandsFollowTheWorkValues)
{
    struct FCase
    {
        const char* Name;
        FWork Work;
        bool bField;
        TArray<uint8> Items;
        // Runs parallel to Items: entry N tells whether the command at Items[N] can be chosen (1)
        // or is greyed (0).
        TArray<int32> Enabled;
        bool bUnitCount;
    };
    // Work value N belongs to command N, and command 9 has no value of its own. For {2, -1, 1, 0,
    // 3, 1, 0, 0, 2}, the values 2, 3 and 2 list commands 0, 4 and 8 greyed, the two values of 1
    // list 2 and 5 as available, and -1 and 0 leave out 1, 3, 6 and 7. With 9 added at the end
    // that gives {0, 2, 4, 5, 8, 9}. The unit count is expected just where command 2 is listed.
    const std::vector<FCase> Cases = {
        {"every value 0: the title jump alone", NoneListed, true, {9}, {1}, false},
        {"every value 1",
         AllListed,
         true,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         true},
        {"2 and more grey, below 1 hides",
         {2, -1, 1, 0, 3, 1, 0, 0, 2},
         true,
         {0, 2, 4, 5, 8, 9},
         {0, 1, 0, 1, 0, 1},
         true},
        {"no union board, no unit count",
         {1, 1, 0, 1, 0, 0, 0, 0, 0},
         true,
         {0, 1, 3, 9},
         {1, 1, 1, 1},
         false},
        {"no field manager: the title jump alone", AllListed, false, {9}, {1}, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        SetCommandWork(C.Work);
        // The field manager is taken away for the opening alone. It is put back before the first
        // assertion, so a failed case cannot return early and leave the global null.
        GQuorField = C.bField ? Field : nullptr;
        UDaxMenuPartyTopCtrl* Top = OpenTop();
        GQuorField = Field;
        ASSERT_NE(Top, nullptr);
        EXPECT_EQ(Top->MenuItems, C.Items);
        EXPECT_EQ(Top->ItemEnabled, C.Enabled);
        EXPECT_EQ((Top->StatusFlags & DAXPARTYTOP_SHOW_UNIT_COUNT) != 0, C.bUnitCount);
        EXPECT_EQ(Top->Cursor, 0);
        // The status bit is set on opening, but the panel needs some frames to act on it.
        for (int32 I = 0; I < 20; ++I)
            Frame();
        UPellWindow* UnitCount = Top->FindPanelWindow(4);
        // Slot 4 may hold no panel; the bit was then already checked on its own above.
        if (UnitCount)
        {
            EXPECT_EQ(UnitCount->IsActive(), C.bUnitCount) << "the unit count panel follows the bit";
        }
        // The old controller has to be gone before the next row opens the menu, or that row could
        // look at this one's lists.
        Party->CloseAll();
        UntilClosed();
    }
}

// First plants a last choice by hand and checks where a new opening puts the cursor, then lets a
// real cancel store the choice and opens once more.
TEST_F(FDaxPartyTopCtrlTest, TheCursorComesBackToTheLastChosenCommand)
{
    struct FCase
    {
        const char* Name;
        FWork Work;
        uint8 Last;
        int32 Cursor;
    };
    // The remembered value is a command, the expected one an index. The first row lists {0, 2, 5,
    // 9}, so command 5 is found at index 2; the second lists {0, 2, 9}, so 5 is missing and the
    // cursor falls back to 0. Command 9 also starts at 0, although it is listed at index 9.
    const std::vector<FCase> Cases = {
        {"a listed command", {1, 0, 1, 0, 0, 1, 0, 0, 0}, 5, 2},
        {"a command no longer listed", {1, 0, 1, 0, 0, 0, 0, 0, 0}, 5, 0},
        {"the title jump starts at the first command", AllListed, 9, 0},
        {"a greyed command counts as listed", {0, 0, 0, 0, 0, 0, 0, 2, 0}, 7, 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        SetCommandWork(C.Work);
        UDaxMenuPartyTopCtrl::LastChosenItem = C.Last;
        UDaxMenuPartyTopCtrl* Top = OpenTop();
        ASSERT_NE(Top, nullptr);
        EXPECT_EQ(Top->Cursor, C.Cursor);
        EXPECT_EQ(HelpLine(), FString(Help(Top->GetCursorItem()).c_str()).ToUtf8())
            << "the help line from the start";
        Party->CloseAll();
        UntilClosed();
    }

    // Leaving the menu keeps the command under the cursor for the next opening.
    SetCommandWork(AllListed);
    UDaxMenuPartyTopCtrl* Top = OpenMenu();
    ASSERT_NE(Top, nullptr);
    PointAt(*Top, 6);
    // Cancel chooses nothing, yet the command under the cursor is stored, so the value checked
    // below comes from the cursor and not from a decided command.
    Press(CANCEL);
    UntilClosed();
    EXPECT_EQ(UDaxMenuPartyTopCtrl::LastChosenItem, 6);
    Top = OpenTop();
    ASSERT_NE(Top, nullptr);
    EXPECT_EQ(Top->GetCursorItem(), 6);
}

// Three commands are listed, so the cursor runs from 0 to 2. Each case places it by hand and sends
// one key.
TEST_F(FDaxPartyTopCtrlTest, TheCursorMovesOverEveryCommandAndWrapsOnAFreshPress)
{
    // Commands 0 (greyed), 3 and 9.
    SetCommandWork({2, 0, 0, 1, 0, 0, 0, 0, 0});
    UDaxMenuPartyTopCtrl* Top = OpenMenu();
    ASSERT_NE(Top, nullptr);
    Played();
    struct FCase
    {
        const char* Name;
        int32 From;
        uint8 Key;
        // True for a new press, false for a key that is held down. At the ends of the list only
        // the new press wraps.
        bool bFresh;
        int32 To;
        bool bSound;
    };
    const std::vector<FCase> Cases = {
        {"down onto a command", 0, DOWN, false, 1, true},
        {"up onto the greyed command", 1, UP, false, 0, true},
        {"a held up stops at the first", 0, UP, false, 0, false},
        {"a fresh up wraps to the last", 0, UP, true, 2, true},
        {"a held down stops at the last", 2, DOWN, false, 2, false},
        {"a fresh down wraps to the first", 2, DOWN, true, 0, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Writing the cursor from outside skips the key handling, so a frame passes and its sounds
        // are thrown away. What is read after the key then belongs to that key alone.
        Top->Cursor = C.From;
        Frame();
        Played();
        C.bFresh ? Press(C.Key) : Hold(C.Key);
        EXPECT_EQ(Top->Cursor, C.To);
        // The move sound is tied to a change of the cursor: a held key at the first or last
        // command must stay silent.
        EXPECT_EQ(Played(), C.bSound ? std::vector<int32>{53} : std::vector<int32>{});
        if (C.bSound)
        {
            EXPECT_EQ(HelpLine(), FString(Help(Top->GetCursorItem()).c_str()).ToUtf8());
        }
    }
}

// Decides one command per case and tells a switch of screen from a refusal by the sound, the
// windows made, the inventory list version and whether the top still runs.
TEST_F(FDaxPartyTopCtrlTest, DecidingACommandOpensItsScreenOrIsRefused)
{
    struct FCase
    {
        const char* Name;
        FWork Work;
        int32 Item;
        const TCHAR* Screen; // the controller made, null for none
        int32 Sound;
    };
    // A value of 2 lists a command but greys it, so the cursor can stand on it and the decide key
    // reaches the refusal.
    const FWork GreyedAll = {2, 2, 2, 2, 2, 2, 2, 2, 2};
    // The first sound: a screen that comes straight back to a new top (a
    // least one) may sound the top's opening after it.
    const std::vector<FCase> Cases = {
        {"union board", AllListed, 2, TEXT("DaxMenuPartyUnionBoardCtrl"), 54},
        {"members", AllListed, 3, TEXT("DaxMenuPartyMemberCtrl"), 54},
        {"inventory", AllListed, 4, TEXT("DaxMenuPartyGoodsCtrl"), 54},
        {"quests", AllListed, 5, TEXT("DaxMenuPartyQuestCtrl"), 54},
        {"mascot", AllListed, 6, TEXT("DaxMenuPartyMascotCtrl"), 54},
        {"a greyed union board", GreyedAll, 2, nullptr, 221},
        {"greyed equipment", GreyedAll, 0, nullptr, 221},
        {"greyed save", GreyedAll, 8, nullptr, 221},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        SetCommandWork(C.Work);
        UDaxMenuPartyTopCtrl* Top = OpenMenu();
        ASSERT_NE(Top, nullptr);
        PointAt(*Top, C.Item);
        // Read before the key, because the check below compares the version from before the
        // decision with the one after it.
        const int32 Version = Party->GetItemListVersion();
        Played();
        Press(DECIDE);
        const std::vector<int32> Sounds = Played();
        ASSERT_FALSE(Sounds.empty());
        EXPECT_EQ(Sounds.front(), C.Sound);
        // A refusal opens nothing that could add a sound of its own, so here the whole list is
        // known and not just its first entry.
        if (!C.Screen)
        {
            EXPECT_EQ(Sounds.size(), size_t(1));
        }
        EXPECT_EQ(Made(C.Screen), C.Screen != nullptr);
        // The comparison works both ways: deciding the inventory must raise the version, and
        // deciding any other command in the table must leave it alone.
        EXPECT_EQ(Party->GetItemListVersion() > Version, C.Item == 4 && C.Screen)
            << "the inventory's lists are built anew";
        EXPECT_EQ(Top->IsRunning(), C.Screen == nullptr) << "a switch closes the top";
        // After a refusal the same controller is still there to be looked at for another frame.
        // After a switch the top is closing, so only the static last choice is checked. The screen
        // cases use different commands, so a value left by the case before cannot pass.
        if (!C.Screen)
        {
            Frame();
            EXPECT_EQ(Top->CurrentState, DAXPARTYTOP_STATE_MENU) << "a refused command does nothing more";
            EXPECT_LT(Top->ConfirmDialogId, 0);
        }
        else
            EXPECT_EQ(UDaxMenuPartyTopCtrl::LastChosenItem, C.Item);
        Party->CloseAll();
        UntilClosed();
    }
}

// Goes into a state, ends its screen the way the player would, and expects the menu back in the
// same controller. Unlike the screens that replace the top, these leave it running underneath.
TEST_F(FDaxPartyTopCtrlTest, TheSubScreenStatesComeBackToTheMenu)
{
    struct FCase
    {
        const char* Name;
        int32 Item;
        uint8 State;
        int32 BigMode;    // the large unit-info screen's mode, -1 not shown
        bool bSmallShown; // the small unit-info screen shows in the state
        bool bConfig;     // the config screen opens
        bool bSave;       // the save screen opens
    };
    const std::vector<FCase> Cases = {
        {"equipment of unit 0", 0, DAXPARTYTOP_STATE_EQUIPMENT, 3, true, false, false},
        {"skills of unit 0", 1, DAXPARTYTOP_STATE_SKILL, 4, true, false, false},
        {"config", 7, DAXPARTYTOP_STATE_CONFIG, -1, false, true, false},
        {"save", 8, DAXPARTYTOP_STATE_SAVE, -1, false, false, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        SetCommandWork(AllListed);
        UDaxMenuPartyTopCtrl* Top = OpenMenu();
        ASSERT_NE(Top, nullptr);
        PointAt(*Top, C.Item);
        // A texture of several mips, flagged when a command is decided.
        auto* Mipped = ConstructObject<UTexture2D>(UTexture2D::StaticClass(), GetTransientPackage());
        // 8 by 8 texels of four bytes make the 256 bytes handed over.
        Mipped->Init(8, 8, TArray<uint8>(size_t(8 * 8 * 4), 128), true);
        // Kept so that the check after the key can tell a flag set in place from a texture whose
        // resource was made again.
        const auto* Resource = Mipped->Resource;
        Press(DECIDE);
        EXPECT_EQ(Mipped->bForceMiplevelsToBeResident, 1);
        EXPECT_EQ(Mipped->Resource, Resource) << "materials compiled over the texture keep its resource";
        // Leaves time for the state to be entered and for the menu panel to finish hiding.
        for (int32 I = 0; I < 20; ++I)
            Frame();
        EXPECT_EQ(Top->CurrentState, C.State);
        EXPECT_EQ(MainMenu()->GetState(), PELLWINDOW_HIDDEN) << "the top's panels hide";
        EXPECT_EQ(Party->IsUnitInfoSmallShown(), C.bSmallShown);
        if (C.BigMode >= 0)
        {
            EXPECT_TRUE(Party->IsUnitInfoBigShown());
            EXPECT_EQ(Party->GetUnitInfoBigIndex(), 0);
            Party->SetUnitInfoBigShown(0); // the player leaves the screen
        }
        EXPECT_EQ(Info()->IsConfigOpen(), C.bConfig);
        EXPECT_EQ(Info()->IsSaveLoadOpen(), C.bSave);
        if (C.bConfig)
            Info()->SetConfigOpen(false);
        if (C.bSave)
            Info()->SetSaveLoadOpen(false);
        // Drops the sounds of entering the state, so that the single 52 below can only come from
        // the return.
        Played();
        Frame();
        Frame();
        EXPECT_EQ(Top->CurrentState, DAXPARTYTOP_STATE_MENU);
        EXPECT_EQ(Played(), std::vector<int32>{52}) << "the menu's sound on its return";
        // The small unit-info screen is checked after these frames because it need not be gone as
        // soon as the menu state is back.
        for (int32 I = 0; I < 20; ++I)
            Frame();
        EXPECT_FALSE(Party->IsUnitInfoSmallShown());
        EXPECT_TRUE(Party->IsOpen());
        Party->CloseAll();
        UntilClosed();
    }
}

// Asks twice: the answer 1 goes back to the menu, the answer 0 starts the fade. The fade is then
// stepped by hand to find the frame on which the menu leaves.
TEST_F(FDaxPartyTopCtrlTest, TheTitleJumpAsksFadesForOneAndAHalfSecondsAndLeaves)
{
    SetCommandWork(AllListed);
    UDaxMenuPartyTopCtrl* Top = OpenMenu();
    ASSERT_NE(Top, nullptr);
    PointAt(*Top, DAXPARTYTOP_TITLE_JUMP);

    // The second choice leaves the menu as it was.
    Press(DECIDE);
    // The dialog id is above 0 while the question is up and below 0 when there is none.
    ASSERT_GT(Top->ConfirmDialogId, 0);
    // The cursor stands on the last command, where a fresh down would wrap to 0, so a cursor still
    // at 9 proves that the key did not arrive.
    Press(DOWN);
    EXPECT_EQ(Top->Cursor, 9) << "no key reaches the menu under the question";
    Answer(Top->ConfirmDialogId, 1);
    Frame();
    EXPECT_EQ(Top->CurrentState, DAXPARTYTOP_STATE_MENU);
    EXPECT_LT(Top->ConfirmDialogId, 0);

    // A field sound that fades with the screen.
    USoundCue* Cue = ConstructObject<USoundCue>(USoundCue::StaticClass(), GetTransientPackage());
    Cue->FirstNode = ConstructObject<USoundNodeWave>(USoundNodeWave::StaticClass(), Cue);
    UAudioComponent* Music = CreateAudioComponent(Cue, Player, true, false);
    ASSERT_NE(Music, nullptr);

    Press(DECIDE);
    ASSERT_GT(Top->ConfirmDialogId, 0);
    // A quarter second is exact in binary, so the steps add up without rounding. One step on
    // entering and five in the loop make 6 * 0.25 = 1.5 s, which leaves exactly 0; the seventh
    // step goes below 0 and ends the state. A step such as 0.1 could shift that by a frame.
    const float Step = 0.25f;
    Answer(Top->ConfirmDialogId, 0, Step);
    Frame({}, Step); // the state enters and the first quarter passes
    EXPECT_EQ(Top->CurrentState, DAXPARTYTOP_STATE_TITLE_JUMP);
    EXPECT_EQ(Windows->GetFadeOutKind(), PELLFADE_BLACK);
    EXPECT_FLOAT_EQ(Music->GetFadeTargetLevel(), 0.0f) << "the field's sounds fade out";
    EXPECT_TRUE(MainMenu()->IsActive()) << "the menu stays during the fade";
    // 1.5 s: not below 0 yet; a frame more leaves.
    for (int32 I = 0; I < 5; ++I)
        Frame({}, Step);
    // None of the bits may be set at exactly 1.5 s, and all of them must be set one step later,
    // together with the menu's closing.
    EXPECT_EQ(Player->StateB & DAXPARTYTOP_TITLE_STATUS_BITS, 0u);
    EXPECT_TRUE(Party->IsOpen());
    Frame({}, Step);
    EXPECT_EQ(Player->StateB & DAXPARTYTOP_TITLE_STATUS_BITS, DAXPARTYTOP_TITLE_STATUS_BITS);
    EXPECT_FALSE(Party->IsOpen());
    EXPECT_EQ(UDaxMenuPartyTopCtrl::LastChosenItem, DAXPARTYTOP_TITLE_JUMP);
}

TEST_F(FDaxPartyTopCtrlTest, CancelAndTheFieldsCloseRequestLeaveTheMenu)
{
    struct FCase
    {
        const char* Name;
        bool bRequest;
        std::set<uint8> Keys;
        std::vector<int32> Sounds;
    };
    const std::vector<FCase> Cases = {
        {"cancel", false, {CANCEL}, {55}},
        {"the field asks the menu to close", true, {}, {}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        SetCommandWork(AllListed);
        UDaxMenuPartyTopCtrl* Top = OpenMenu();
        ASSERT_NE(Top, nullptr);
        Played();
        // The second case sends no key at all, so the request alone has to close the menu.
        Field->MenuCloseRequest = C.bRequest ? 1u : 0u;
        Frame(C.Keys, 1.0f / 30.0f, C.Keys);
        // Taken back before the checks, since a request left standing would also reach the menu
        // opened next.
        Field->MenuCloseRequest = 0;
        // Cancel is the player's own action and sounds 55; a close asked for by the field is
        // silent.
        EXPECT_EQ(Played(), C.Sounds);
        EXPECT_FALSE(Party->IsOpen());
        UntilClosed();
    }
}

// Opens the top in its two single-screen modes. The same closing of a screen that brings back the
// menu in a normal opening has to close the whole party menu here.
TEST_F(FDaxPartyTopCtrlTest, OpenedForOneScreenItClosesTheMenuWhenThatScreenCloses)
{
    SetCommandWork(AllListed);
    // 5 is neither equipment (0) nor save (8), so a mode that wrongly stored its own command would
    // show in the checks below.
    UDaxMenuPartyTopCtrl::LastChosenItem = 5;

    // For the unit-info screen: straight to equipment, no menu, no sound.
    UDaxMenuPartyTopCtrl* Top = OpenTop(DAXPARTY_OPEN_UNITINFO);
    ASSERT_NE(Top, nullptr);
    EXPECT_EQ(Top->Mode, DAXPARTYTOP_MODE_UNITINFO);
    Played();
    for (int32 I = 0; I < 20; ++I)
        Frame();
    EXPECT_EQ(Top->CurrentState, DAXPARTYTOP_STATE_EQUIPMENT);
    EXPECT_FALSE(MainMenu()->IsActive());
    EXPECT_TRUE(Party->IsUnitInfoBigShown());
    EXPECT_TRUE(Party->IsUnitInfoSmallShown());
    EXPECT_EQ(Played(), std::vector<int32>{});
    // One frame after the large screen closes, the party menu must be closed too, with no stop in
    // the menu state.
    Party->SetUnitInfoBigShown(0);
    Frame();
    EXPECT_FALSE(Party->IsOpen());
    UntilClosed();
    EXPECT_EQ(UDaxMenuPartyTopCtrl::LastChosenItem, 5) << "one screen alone keeps the last choice";

    // For saving: straight to the save screen; its close closes the menu.
    Top = OpenTop(DAXPARTY_OPEN_SAVE);
    ASSERT_NE(Top, nullptr);
    EXPECT_EQ(Top->Mode, DAXPARTYTOP_MODE_SAVE);
    // The save state is reached within a single frame, as there is no menu to wait for.
    Frame();
    EXPECT_EQ(Top->CurrentState, DAXPARTYTOP_STATE_SAVE);
    EXPECT_TRUE(Info()->IsSaveLoadOpen());
    Info()->SetSaveLoadOpen(false);
    Frame();
    EXPECT_FALSE(Party->IsOpen());
    UntilClosed();
    EXPECT_EQ(UDaxMenuPartyTopCtrl::LastChosenItem, 5);
}
