/*
 * Steps the debug menu and its IO test page through simulated frames and checks the menu's state,
 * what it draws and which built-ins it calls. Frame sets the buttons and empties the recorded
 * screen before the routine runs, so screen checks see the latest frame alone. State lives in
 * numbered work ints that the tests write directly, and pages share numbers: int 21 is the sound
 * test's volume and also one of the IO page's values. A page therefore depends on its start
 * routine having run before its frame routine. The last test goes through the battle's own start
 * and step routines instead, to show that a debug battle gives its frames to the menu.
 */
#include "Development/Src/QuorGame/Battle/Debug/DebugMenu.h"

#include "DebugMenuFixture.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugPrint.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleEntry.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

namespace
{
// Indexes for Int(). The step is 0 on the top list and 1 while the picked page runs; other values
// are reported as invalid.
constexpr int32 MENU_OPEN = 16;
constexpr int32 MENU_STEP = 17;
constexpr int32 MENU_CURSOR = 18;
// This is a cursor position in the top list, not an index for Int() like the three above.
constexpr int32 IO_TEST = 3;

class DebugMenu : public FDebugMenuTest
{
protected:
    void SetUp() override
    {
        FDebugMenuTest::SetUp();
        Builtins.Fixed(EBuiltin::_Prog_DebugIsExistSheetData, 0);
    }
    // Opens the menu on the top list with the cursor on Cursor.
    void OpenAt(int32 Cursor)
    {
        // Writes the state directly, so a test can jump to the top list without any page's start
        // or finish work running.
        Int(MENU_OPEN) = 1;
        Int(MENU_STEP) = 0;
        Int(MENU_CURSOR) = Cursor;
    }
    // One frame of the menu with these buttons.
    int32 Step(std::initializer_list<EDebugPad> Press, std::initializer_list<EDebugPad> Hold = {})
    {
        // Frame comes first because it also empties the recorded texts and tiles. What the menu
        // draws stays readable after Step returns.
        Frame(Press, Hold);
        return tvarnik_debug_menu_main();
    }
};

TEST_F(DebugMenu, LbHeldWithRbPressedTogglesTheMenu)
{
    struct FCase
    {
        const char* Name;
        int32 OpenBefore;
        std::initializer_list<EDebugPad> Press, Hold;
        int32 OpenAfter, Result;
    };
    // Frame counts a pressed button as held too, so in the fourth case both buttons are down and
    // only the new press differs: it is LB, and the menu stays closed.
    const FCase Cases[] = {
        {"LB + RB opens", 0, {EDebugPad::RB}, {EDebugPad::LB}, 1, 1},
        {"LB + RB closes", 1, {EDebugPad::RB}, {EDebugPad::LB}, 0, 0},
        {"RB alone", 0, {EDebugPad::RB}, {}, 0, 0},
        {"RB held, LB pressed", 0, {EDebugPad::LB}, {EDebugPad::RB}, 0, 0},
        {"nothing keeps it open", 1, {}, {}, 1, 1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        OpenAt(4);
        // Must follow OpenAt, which sets the open flag to 1.
        Int(MENU_OPEN) = C.OpenBefore;
        // The result equals the new open flag in each case. The toggle acts within its own frame:
        // the opening frame already draws, and the closing frame draws nothing.
        EXPECT_EQ(Step(C.Press, C.Hold), C.Result);
        EXPECT_EQ(Int(MENU_OPEN), C.OpenAfter);
        EXPECT_EQ(Texts.empty(), C.OpenAfter == 0) << "a closed menu draws nothing";
    }
}

TEST_F(DebugMenu, ClosedMenuRunsNothing)
{
    // A page counts as picked while the menu is closed. The open flag is not written here, so the
    // test relies on the fixture starting it at 0.
    Int(MENU_STEP) = 1;
    Int(MENU_CURSOR) = 0;
    Builtins.Clear();
    EXPECT_EQ(Step({EDebugPad::A}), 0);
    EXPECT_EQ(StandIns.Calls.size(), 0u);
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_PrintScreen), 0);
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_DrawTile), 0);
    // The console's switch applies the toggle alone.
    Frame({EDebugPad::RB}, {EDebugPad::LB});
    // The result is the new open state, as with the full frame, but no page runs.
    EXPECT_EQ(tvarnik_debug_menu_switch(), 1);
    EXPECT_EQ(StandIns.Calls.size(), 0u);
}

TEST_F(DebugMenu, CursorWrapsAtBothEndsAndAPicks)
{
    struct FCase
    {
        int32 Before;
        EDebugPad Button;
        int32 After, Result;
    };
    // With ten entries, Up from 0 gives 9 and Down from 9 gives 0. Only A returns 1, and it leaves
    // the cursor where it is; the digital pad's Down and the stick's Left do nothing.
    const FCase Cases[] = {
        {0, EDebugPad::Up, 9, 0},   {9, EDebugPad::Down, 0, 0}, {3, EDebugPad::Down, 4, 0},
        {3, EDebugPad::Up, 2, 0},   {6, EDebugPad::A, 6, 1},    {6, EDebugPad::PadDown, 6, 0},
        {6, EDebugPad::Left, 6, 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.Before << " button " << int32(C.Button));
        Int(MENU_CURSOR) = C.Before;
        Frame({C.Button});
        EXPECT_EQ(tvarnik_debug_menu_select(), C.Result);
        EXPECT_EQ(Int(MENU_CURSOR), C.After);
    }
    // Held is not pressed: the cursor moves once per press.
    Int(MENU_CURSOR) = 2;
    // Down is put in the repeating set as well, so a list that read repeats instead of presses
    // would move to 3 and fail.
    Frame({}, {EDebugPad::Down}, {EDebugPad::Down});
    tvarnik_debug_menu_select();
    EXPECT_EQ(Int(MENU_CURSOR), 2);
}

TEST_F(DebugMenu, TopListDrawsTheTenEntriesTheCursorAndTheBox)
{
    OpenAt(2);
    Step({EDebugPad::Down});
    EXPECT_TRUE(Drew(64, 64, "<--TVarnik Debug Menu-->"));
    const char* const Entries[] = {
        "Model (Motion/Wepon) Test", "Sound Test",   "Battle Command Editor", "IO Test",
        "72 Units Display Test",     "PreLoad Test", "Menu Model Test",       "Battle Vorl Test",
        "Collision Setting",         "Gerlund Test"};
    for (int32 N = 0; N < 10; ++N)
        EXPECT_TRUE(Drew(88, 80 + 16 * N, Entries[N])) << Entries[N];
    // Entry 3 lies at 80 + 16 * 3 = 128, so the Down press has moved the cursor from 2 before the
    // list is drawn. The mark consists of two texts, with the second 4 to the right and 1 higher.
    EXPECT_TRUE(Drew(68, 128, "-"));
    EXPECT_TRUE(Drew(72, 127, ">"));
    // The title, ten entries and the two texts of the cursor mark.
    EXPECT_EQ(Texts.size(), 13u);
    EXPECT_TRUE(DrewBox(56, 56, 256, 208, 0x800000CFu));
}

TEST_F(DebugMenu, FramedBoxIsTheFillThenFourBorderBars)
{
    EXPECT_EQ(tvarnik_debug_menu_draw_waku(10, 20, 100, 50, 0x11223344, 3, int32(0xFFEEDDCCu)), -1);
    // The far bars start one thickness inside the edge: 20 + 50 - 3 = 67 for the bottom and 10 +
    // 100 - 3 = 107 for the right. The order matters too, since a fill drawn later would cover the
    // border.
    const std::vector<FScreenTile> Expected = {{10, 20, 100, 50, 0x11223344u},
                                               {10, 20, 100, 3, 0xFFEEDDCCu},
                                               {10, 67, 100, 3, 0xFFEEDDCCu},
                                               {10, 20, 3, 50, 0xFFEEDDCCu},
                                               {107, 20, 3, 50, 0xFFEEDDCCu}};
    EXPECT_EQ(Tiles, Expected);
}

// Each entry reaches its page's start and frame routines, seen by what they
// set up and draw.
TEST_F(DebugMenu, DispatchReachesEachPagesStartAndFrameRoutines)
{
    // The model, preload and collision pages: a work int their start sets,
    // and the title their first frame draws.
    struct FPageCase
    {
        int32 Cursor;
        int32 WorkInt, Before, After;
        const char* Title;
    };
    const FPageCase Pages[] = {
        {0, 23, 5, -1, nullptr},                     // model and motion: no material picked
        {5, 22, 0, 1, nullptr},                      // preload: one item
        {6, 16, 1, 1, "<--MenuModel Debug Menu-->"}, // menu model: the menu stays open
        {8, 19, 3, 0, nullptr},                      // collision setting: its first state
    };
    for (const FPageCase& P : Pages)
    {
        SCOPED_TRACE(testing::Message() << "cursor " << P.Cursor);
        StandIns.Reset();
        Builtins.Clear();
        // In three cases Before differs from After, which proves that the start routine writes the
        // int. For the menu model page the int is the menu's open flag, and 1 on both sides shows
        // that the start leaves it alone.
        Int(P.WorkInt) = P.Before;
        Int(MENU_CURSOR) = P.Cursor;
        tvarnik_debug_menu_init_item();
        EXPECT_EQ(Int(P.WorkInt), P.After);
        if (P.Title)
        {
            EXPECT_EQ(Builtins.CountOf(EBuiltin::_Menu_CameraSetFOV), 1);
            // No Frame call comes between the start and the page's frame here, so the texts have
            // to be emptied by hand.
            Texts.clear();
            tvarnik_debug_menu_item_step();
            EXPECT_TRUE(Drew(64, 64, P.Title));
        }
        EXPECT_EQ(StandIns.Calls.size(), 0u);
    }

    // The pages built here: each start routine sets up its own work.
    StandIns.Reset();
    Int(21) = 0;
    Int(MENU_CURSOR) = 1;
    tvarnik_debug_menu_init_item();
    EXPECT_EQ(Int(21), 100) << "the sound test starts at volume 100";
    Builtins.Clear();
    Int(MENU_CURSOR) = 2;
    tvarnik_debug_menu_init_item();
    EXPECT_EQ(Builtins.CallsOf(EBuiltin::_Prog_ClearSheetData).at(0).Args,
              std::vector<int32>{PLANDTID_t_battle_sequence_list})
        << "the command editor empties the sequence list";
    Builtins.Clear();
    Int(MENU_CURSOR) = 7;
    tvarnik_debug_menu_init_item();
    EXPECT_EQ(Builtins.CallsOf(EBuiltin::_Prog_CreateUnitModel).at(0).Args,
              (std::vector<int32>{0, 12, 0, 0, 0, 100, 100, 0}))
        << "the timeline test makes its test unit";
    // A stale value is planted first, so that the 0 below can only come from the start routine.
    // The random test further down is checked the same way, but in work row 6.
    Work(0).km_test_work_a = 5;
    Int(MENU_CURSOR) = 4;
    tvarnik_debug_menu_init_item();
    EXPECT_EQ(Work(0).km_test_work_a, 0) << "the 72-unit test starts its counter";
    EXPECT_EQ(tvarnik_debug_menu_item_step(), 0) << "and never finishes by itself";
    Work(6).km_test_angle = 9;
    Int(MENU_CURSOR) = 9;
    tvarnik_debug_menu_init_item();
    EXPECT_EQ(Work(6).km_test_angle, 0) << "the random test starts its step count";
    EXPECT_EQ(StandIns.Calls.size(), 0u);
}

TEST_F(DebugMenu, PickingAPageStartsItAndDrawsTheTopListOnceMore)
{
    // Entry 9 suits this test because its frame routine takes one random number per step. The
    // count therefore tells whether that routine has run: 0 after the pick and 1 after the next
    // frame.
    OpenAt(9);
    EXPECT_EQ(Step({EDebugPad::A}), 1);
    EXPECT_EQ(Int(MENU_STEP), 1);
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_GetRandom), 0) << "the page's first frame is the next one";
    EXPECT_TRUE(Drew(64, 64, "<--TVarnik Debug Menu-->"));
    EXPECT_EQ(Step({}), 1);
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_GetRandom), 1) << "the random test's first step";
    EXPECT_FALSE(Drew(64, 64, "<--TVarnik Debug Menu-->"));
}

TEST_F(DebugMenu, FinishedPageReturnsToTheFirstEntryAndReloadsTheAiMap)
{
    OpenAt(IO_TEST);
    Step({EDebugPad::A});
    Builtins.Clear();
    EXPECT_EQ(Step({}, {EDebugPad::X, EDebugPad::Y, EDebugPad::B}), 1);
    EXPECT_EQ(Int(MENU_STEP), 1) << "three of the four buttons do not leave";
    // All four buttons are given as held and none as pressed, so the page leaves on the held state
    // and they need not go down in the same frame.
    EXPECT_EQ(Step({}, {EDebugPad::X, EDebugPad::Y, EDebugPad::B, EDebugPad::A}), 1);
    EXPECT_EQ(Int(MENU_OPEN), 1);
    EXPECT_EQ(Int(MENU_STEP), 0);
    EXPECT_EQ(Int(MENU_CURSOR), 0);
    // The recording was cleared after the pick, so the one load found here belongs to the frames
    // that followed it.
    const auto Maps = Builtins.CallsOf(EBuiltin::_Prog_LoadBattleAIMap);
    ASSERT_EQ(Maps.size(), 1u);
    EXPECT_EQ(Maps[0].Args, std::vector<int32>{32});
    Step({});
    // Height 80 is that of entry 0, which confirms on screen that the cursor went back to the top
    // and not to the IO test.
    EXPECT_TRUE(Drew(68, 80, "-"));
}

TEST_F(DebugMenu, ClosingWhileAPageRunsResumesThatPage)
{
    OpenAt(6);
    Step({EDebugPad::A});
    Step({EDebugPad::RB}, {EDebugPad::LB});
    EXPECT_EQ(Int(MENU_OPEN), 0);
    Texts.clear();
    // A is pressed while the menu is closed, to show that input does not reach the waiting page.
    EXPECT_EQ(Step({EDebugPad::A}), 0);
    EXPECT_FALSE(Drew(64, 64, "<--MenuModel Debug Menu-->"));
    // Cleared so that the camera count below covers the reopening frame alone; a second start of
    // the page would set the camera again and make it 1.
    Builtins.Clear();
    Step({EDebugPad::RB}, {EDebugPad::LB});
    EXPECT_EQ(Int(MENU_STEP), 1);
    EXPECT_EQ(Int(MENU_CURSOR), 6);
    EXPECT_TRUE(Drew(64, 64, "<--MenuModel Debug Menu-->")) << "the reopening frame runs the page";
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Menu_CameraSetFOV), 0) << "and does not start it again";
}

TEST_F(DebugMenu, BadStepOrCursorIsReported)
{
    OpenAt(0);
    // 2 is the first value beyond the two valid steps.
    Int(MENU_STEP) = 2;
    EXPECT_EQ(Step({EDebugPad::A}), 1);
    EXPECT_EQ(Builtins.FailedAsserts(), std::vector<std::string>{"DebugMainMenu Invalid Step.(%d)\n"});
    EXPECT_EQ(Int(MENU_OPEN), 1) << "the menu stays open";

    Builtins.Clear();
    // The last entry is 9, so 12 has no page. The start and frame routines each report it, hence
    // two equal messages, and the frame routine returns the same 1 as a finished page, which takes
    // the menu off the bad entry.
    Int(MENU_CURSOR) = 12;
    tvarnik_debug_menu_init_item();
    EXPECT_EQ(tvarnik_debug_menu_item_step(), 1) << "back to the top list";
    EXPECT_EQ(Builtins.FailedAsserts(), (std::vector<std::string>{"Invalid Item Selected.(item no = %d)\n",
                                                                  "Invalid Item Selected.(item no = %d)\n"}));
    EXPECT_EQ(StandIns.Calls.size(), 0u);
}

TEST_F(DebugMenu, EnableSwitchIsTheDebugBattleSwitch)
{
    EXPECT_EQ(tvarnik_debug_menu_is_enable(), 0);
    battledebug_enable();
    EXPECT_EQ(tvarnik_debug_menu_is_enable(), 1);
    battledebug_disable();
    EXPECT_EQ(tvarnik_debug_menu_is_enable(), 0);
}

// ---- IO test page ----

class DebugIoTest : public FDebugMenuTest
{
protected:
    void SetUp() override
    {
        FDebugMenuTest::SetUp();
        // Fills the page's eight ints with 5, so the zeros checked later show that the start
        // routine clears them.
        for (int32 N = 19; N <= 26; ++N)
            Int(N) = 5;
        tvarnik_debug_iocheck_init();
    }
};

TEST_F(DebugIoTest, OneAPressRaisesTheFirstValueByTwo)
{
    Frame({EDebugPad::A});
    EXPECT_EQ(tvarnik_debug_iocheck_main(), 0);
    // The press is applied before drawing, so 2 shows at once. The frame counter is raised after
    // drawing: the screen still reads 0 while its int already holds 1.
    EXPECT_TRUE(Drew(448, 96, "Val_00 = 2"));
    EXPECT_TRUE(Drew(448, 208, "Val_07 = 0"));
    EXPECT_EQ(Int(19), 2);
    EXPECT_EQ(Int(26), 1) << "the frame counter";
    for (int32 N = 20; N <= 25; ++N)
        EXPECT_EQ(Int(N), 0);

    Frame({}, {EDebugPad::A});
    tvarnik_debug_iocheck_main();
    EXPECT_EQ(Int(19), 2) << "held is not pressed";
    EXPECT_TRUE(Drew(448, 208, "Val_07 = 1"));
}

TEST_F(DebugIoTest, ColumnsShowHeldAndPressedStateOfEveryButton)
{
    // Up is pressed and thereby also held, while RT is only held. Up must read 1 in both columns,
    // RT 1 in the left one and 0 in the right one.
    Frame({EDebugPad::Up}, {EDebugPad::RT});
    tvarnik_debug_iocheck_draw_menu();
    struct FLine
    {
        int32 X, Y;
        const char* Text;
    };
    const FLine Lines[] = {
        {64, 96, "L Analog Up : 1"},
        {256, 96, "L Analog Up : 1"},
        {64, 112, "L Analog Down : 0"},
        {64, 384, "Button RT : 1"},
        {256, 384, "Button RT : 0"},
        {64, 176, "R Analog Up : 0"},
        {256, 304, "Digital Right : 0"},
        {256, 464, "Button A : 0"},
        {64, 416, "Button X : 0"},
        {64, 560, "<--Control Usage-->"},
        {64, 576, "Press X, Y, B and A to Back."},
        {64, 64, "<--IO Check(Now)-->"},
        {256, 64, "<--IO Check(Trg)-->"},
    };
    for (const FLine& L : Lines)
        EXPECT_TRUE(Drew(L.X, L.Y, L.Text)) << L.Text;
    // Each column has 21 texts, its title included, and the usage box adds two, 44 in all.
    EXPECT_EQ(Texts.size(), 2u * 21u + 2u);
    EXPECT_TRUE(DrewBox(56, 56, 160, 432, 0x800000CFu));
    EXPECT_TRUE(DrewBox(248, 56, 160, 432, 0x80003F3Fu));
    EXPECT_TRUE(DrewBox(56, 552, 224, 48, 0x803F3F00u));
}
} // namespace

// ---- A debug battle runs the menu alone ----

class DebugBattle : public FBattleTest
{
};

TEST_F(DebugBattle, StartAndFramesRunOnlyTheMenu)
{
    // The menu fields start as open, on a page and with the cursor on 7, so the zeros after the
    // battle's start show that it resets them.
    FDebugWorkRow& Work = Sheets->Row<FDebugWorkRow>(PLANDTID_t_debug_work, 0);
    Work.km_debug_battle_on = 1;
    Work.km_menu_open = 1;
    Work.km_menu_step = 1;
    Work.km_menu_cursor = 7;
    FQuorPlanDatat_battle_mainworkSt& Main =
        Sheets->Row<FQuorPlanDatat_battle_mainworkSt>(PLANDTID_t_battle_mainwork, 0);
    Script_InitBattleMain();
    EXPECT_EQ(Main.km_main_step, 3);
    EXPECT_EQ(Work.km_menu_open, 0);
    EXPECT_EQ(Work.km_menu_step, 0);
    EXPECT_EQ(Work.km_menu_cursor, 0);
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_LoadBattleAIMap).at(0).Args, std::vector<int32>{32});

    // LB + RB on the third frame opens the menu; until then nothing is drawn.
    bool bOpenPressed = false;
    // Both answers read bOpenPressed through a reference when they are called, so the loop can
    // change the pad without installing them again.
    Builtins->Answer(EBuiltin::_Prog_GetGamePadNow,
                     [&](const BuiltinArgs& A) { return bOpenPressed && A.Int(2) == int32(EDebugPad::LB); });
    Builtins->Answer(EBuiltin::_Prog_GetGamePadTrg,
                     [&](const BuiltinArgs& A) { return bOpenPressed && A.Int(2) == int32(EDebugPad::RB); });
    Builtins->Clear();
    const int32 Turn = Main.km_turn;
    for (int32 F = 0; F < 3; ++F)
    {
        bOpenPressed = F == 2;
        Script_StepBattleMain();
        EXPECT_EQ(Main.km_main_step, 3);
        // The turn has to stand still: an ordinary battle step running beside the menu could move
        // it on.
        EXPECT_EQ(Main.km_turn, Turn);
    }
    EXPECT_EQ(Work.km_menu_open, 1);
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_PrintScreen).at(0).Args.at(1), 64) << "the top list's title";
}
