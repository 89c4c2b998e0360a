/*
 * Drives the debug pages for editing, saving, loading and running a battle command sequence with
 * scripted pad input, then checks the sheets, the int work area and what was drawn. The pages keep
 * their state in numbered ints, so a test can set a cursor or step directly, run one frame and
 * read the result back. A frame is fed first and the page's main function is called after it,
 * because the page acts on the pads of that frame. Calls into the battle program go to scripted
 * builtins that record their arguments and return the answers a test has set.
 */
#include "Development/Src/QuorGame/Battle/Debug/BattleCommandEditor.h"

#include "DebugMenuFixture.h"

#include <filesystem>

namespace
{
using FSequenceRow = FQuorPlanDatat_battle_sequence_listSt;
using FCharacterRow = FQuorPlanDataunit_charactersSt;

constexpr int32 SEQUENCE = PLANDTID_t_battle_sequence_list;
// These constants are indexes for Int(), not values. Tests write through them to put a page into a
// given state, so they must match the slots the pages use.
constexpr int32 BCE_STEP = 19, BCE_CURSOR = 20, BCE_FRAME = 21;
constexpr int32 GRID_TOP_ROW = 35, GRID_COLUMN = 36, GRID_ROW = 37, GRID_STATE = 38, ID_ENTRY_CURSOR = 39;
constexpr int32 SAVE_CURSOR = 51, LOAD_CURSOR = 52, LAST_SLOT = 53, LOAD_MSG_TIMER = 54;
// SLOT_EXISTS is the first of a run of flags, one per save slot: slot 3 is read from Int(67 + 3),
// which is Int(70).
constexpr int32 SAVE_FAILED = 56, SLOT_EXISTS = 67, RUN_BGM_HANDLE = 84, AUTO_REPLAY = 85;
constexpr int32 PICK_UNION_TYPE = 99, PICK_UNION_ID = 100, PICK_UNIT_ID = 101, POS_CURSOR = 115;

class CommandEditor : public FDebugMenuTest
{
protected:
    // Only character rows 0 and 3 get a cylinder, with different sizes (61 by 180 and 64 by 183).
    // The arrange test can then tell which row a model was sized from, and that a row without the
    // flag gives 0.
    void SetUp() override
    {
        FDebugMenuTest::SetUp();
        Rows(SEQUENCE, int32(sizeof(FSequenceRow)), 80);
        Rows(PLANDTID_unit_characters, int32(sizeof(FCharacterRow)), 10, false);
        for (int32 Row : {0, 3})
        {
            Character(Row).km_use_cylinder = 1;
            Character(Row).km_cylinder_radius = uint16(61 + Row);
            Character(Row).km_cylinder_height = uint16(180 + Row);
        }
    }
    FCharacterRow& Character(int32 Row)
    {
        return *reinterpret_cast<FCharacterRow*>(Set->Sheets[PLANDTID_unit_characters].GetRow(Row));
    }
    // Int N of a sequence row (0 the command, 3-17 the parameters).
    int32& Seq(int32 Row, int32 N) { return reinterpret_cast<int32*>(Set->Sheets[SEQUENCE].GetRow(Row))[N]; }
    // Frames of the command grid sub-page.
    void Grid(int32 Frames, std::initializer_list<EDebugPad> Press,
              std::initializer_list<EDebugPad> Hold = {}, std::initializer_list<EDebugPad> Repeat = {})
    {
        // The same pads are fed again on each pass, so a count of 20 with Right means twenty
        // separate steps, not one long hold.
        for (int32 F = 0; F < Frames; ++F)
        {
            Frame(Press, Hold, Repeat);
            tvarnik_debug_unit_command_editor_main();
        }
    }
    // One frame of the save or load page with these presses.
    int32 SlotPage(int32 (*Main)(), std::initializer_list<EDebugPad> Press)
    {
        // The page's result is passed on: 0 while it stays open, 1 when it is finished.
        Frame(Press);
        return Main();
    }
    // Every command -1 and every parameter 0: an empty list.
    bool ListIsEmpty()
    {
        // The row count is taken from the sheet, so the check also fits the tests that shrink the
        // list to 4 rows. Ints 1 and 2, which the grid does not edit, must be 0 as well.
        for (int32 Row = 0; Row < Set->Sheets[SEQUENCE].RowCount; ++Row)
            for (int32 N = 0; N < 18; ++N)
                if (Seq(Row, N) != (N == 0 ? -1 : 0))
                    return false;
        return true;
    }
};

TEST_F(CommandEditor, StartEmptiesTheListAndLoadsSlotZeroWhenSaved)
{
    struct FCase
    {
        const char* Name;
        int32 Exists, Loads;
        int32 LastSlot;
        int32 LoadCalls;
    };
    // The last slot becomes 0 only when slot 0 exists and its load succeeds. The third case tells
    // a failed load from a skipped one: the last slot is -1 in both, but here one load call was
    // made.
    const FCase Cases[] = {
        {"nothing saved", 0, 1, -1, 0},
        {"slot 0 saved", 1, 1, 0, 1},
        {"autoload fails", 1, 0, -1, 1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // The call count is checked per case, so the calls of the case before must be dropped
        // first.
        Builtins.Clear();
        Builtins.Fixed(EBuiltin::_Prog_DebugIsExistSheetData, C.Exists);
        Builtins.Fixed(EBuiltin::_Prog_DebugLoadSheetData, C.Loads);
        // The list and the page ints are dirtied before the start, otherwise the checks for
        // emptied values would pass even if nothing had been written.
        Seq(4, 0) = 12;
        Seq(4, 9) = 5;
        for (int32 N : {BCE_STEP, BCE_CURSOR, BCE_FRAME, GRID_TOP_ROW, GRID_COLUMN, GRID_ROW, GRID_STATE})
            Int(N) = 3;
        tvarnik_debug_btlcmd_editor_init();
        EXPECT_EQ(Int(LAST_SLOT), C.LastSlot);
        EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_DebugLoadSheetData), C.LoadCalls);
        EXPECT_TRUE(ListIsEmpty()) << "the scripted load leaves the list as it is";
        for (int32 N : {BCE_STEP, BCE_CURSOR, BCE_FRAME, GRID_TOP_ROW, GRID_COLUMN, GRID_ROW, GRID_STATE})
            EXPECT_EQ(Int(N), 0) << N;
    }
}

TEST_F(CommandEditor, UnitsStandInTwoFacingRows)
{
    // Ten models are made, for units 0-4 and 40-44. Each side runs from x -600 in steps of 300,
    // with y -300 and angle 0x4000 for the first side, y 300 and angle 0xC000 for the other.
    // Without X the units take character rows 0-9 in order; with X held all take row 0.
    for (bool bAllQuor : {false, true})
    {
        SCOPED_TRACE(bAllQuor ? "X held: all from row 0" : "own rows");
        Builtins.Clear();
        Frame({},
              bAllQuor ? std::initializer_list<EDebugPad>{EDebugPad::X} : std::initializer_list<EDebugPad>{});
        tvarnik_debug_btlcmd_arrange_unit();
        const auto Models = Builtins.CallsOf(EBuiltin::_Prog_CreateUnitModel);
        ASSERT_EQ(Models.size(), 10u);
        // The arguments are unit, character row, x, y, angle, half the radius, half the height and
        // 0. Halving drops the remainder: row 0 gives 61 / 2 = 30 and 180 / 2 = 90, row 3 gives 64
        // / 2 = 32 and 183 / 2 = 91.
        const std::vector<int32> First = {0, 0, -600, -300, 0x4000, 30, 90, 0};
        EXPECT_EQ(Models[0].Args, First);
        const std::vector<int32> Fourth = bAllQuor ? std::vector<int32>{3, 0, 300, -300, 0x4000, 30, 90, 0}
                                                   : std::vector<int32>{3, 3, 300, -300, 0x4000, 32, 91, 0};
        EXPECT_EQ(Models[3].Args, Fourth);
        // Unit 44 is the tenth unit and so uses character row 9, which has no cylinder, hence the
        // two zeros unless X points it at row 0.
        const std::vector<int32> LastEnemy = {
            44, bAllQuor ? 0 : 9, 600, 300, 0xC000, bAllQuor ? 30 : 0, bAllQuor ? 90 : 0, 0};
        EXPECT_EQ(Models[9].Args, LastEnemy);
        // Calls are counted in unit order, with 40 following 4, so call 6 belongs to unit 41.
        EXPECT_EQ(Builtins.CallsOf(EBuiltin::_Prog_UnitSetMotionType).at(6).Args,
                  (std::vector<int32>{41, 1}));
        EXPECT_EQ(Builtins.CallsOf(EBuiltin::_Prog_UnitSetEquipModel).at(2).Args,
                  (std::vector<int32>{2, 7, 1, 0, 0, 0, 1}));
    }
    // The return position in the battle row must agree with where the model was put: unit 1 stands
    // at -600 + 300 = -300.
    const FUnitBattleRow* Units =
        reinterpret_cast<const FUnitBattleRow*>(Set->Sheets[PLANDTID_t_unit_battle].GetRow(0));
    EXPECT_EQ(Units[1].km_ret_pos_x, -300);
    EXPECT_EQ(Units[1].km_ret_pos_y, -300);
    EXPECT_EQ(Units[44].km_ret_pos_x, 600);
    EXPECT_EQ(Units[44].km_ret_pos_y, 300);
    EXPECT_EQ(Units[5].km_ret_pos_x, 0) << "units 5-39 are not placed";
}

TEST_F(CommandEditor, MissingBattleUnitRowsAreReported)
{
    // Three rows leave room for units 0-2 only, so seven of the ten placed units have no battle
    // row. Each is reported once, and its model is still created.
    Rows(PLANDTID_t_unit_battle, int32(sizeof(FUnitBattleRow)), 3);
    tvarnik_debug_btlcmd_arrange_unit();
    EXPECT_EQ(Builtins.FailedAsserts().size(), 7u) << "units 3, 4 and 40-44";
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_CreateUnitModel), 10);
}

TEST_F(CommandEditor, GridScrollsOverRowsZeroToSeventyNine)
{
    // The window shows 16 rows, so the top row stops at 80 - 16 = 64 and the cursor at 15, which
    // is sheet row 79. A hundred steps are more than the 79 needed, which proves that the cursor
    // stops instead of wrapping.
    Grid(100, {}, {}, {EDebugPad::Down});
    EXPECT_EQ(Int(GRID_TOP_ROW), 64);
    EXPECT_EQ(Int(GRID_ROW), 15);
    EXPECT_TRUE(Drew(32, 80, "[ 0064 ]    0000"));
    EXPECT_TRUE(Drew(32, 320, "[ 0079 ]    0000"));
    EXPECT_FALSE(DrewText("[ 0080 ]    0000")) << "no row past the list";
    EXPECT_TRUE(DrewBox(24, 24, 856, 320, 0x800000CFu));
    EXPECT_EQ(Tiles.back(), (FScreenTile{96, 48, 4, 288, 0x7FFFFFFFu}));

    Grid(20, {}, {}, {EDebugPad::Up});
    EXPECT_EQ(Int(GRID_TOP_ROW), 64 - 5);
    EXPECT_EQ(Int(GRID_ROW), 0);
    Grid(100, {}, {}, {EDebugPad::Up});
    EXPECT_EQ(Int(GRID_TOP_ROW), 0);
    EXPECT_EQ(Int(GRID_ROW), 0);

    // Column 0 is the command and columns 1-15 are the parameters. Movement stops at both ends and
    // does not wrap.
    Grid(20, {}, {}, {EDebugPad::Right});
    EXPECT_EQ(Int(GRID_COLUMN), 15);
    Grid(20, {}, {}, {EDebugPad::Left});
    EXPECT_EQ(Int(GRID_COLUMN), 0);
}

TEST_F(CommandEditor, CellsStoreEveryValueAndShowItModuloTenThousand)
{
    struct FCase
    {
        int32 Column, Row, Int;
        int32 Before;
        EDebugPad Button;
        int32 After;
        std::string Shown; // the row's command or the cell's text
    };
    // Column 0 edits int 0 and column C edits int C + 2, so column 15 is int 17. PadUp subtracts
    // one and PadDown adds one. The cell shows the remainder by 10000 in at least four characters
    // with the sign counted, so 12346 appears as 2346 and -1 as -001. Past INT32_MAX the stored
    // value wraps to INT32_MIN, shown as -3648.
    const FCase Cases[] = {
        {0, 0, 0, 0, EDebugPad::PadUp, -1, "[ 0000 ]    -001"},
        {0, 2, 0, 12345, EDebugPad::PadDown, 12346, "[ 0002 ]    2346"},
        {1, 3, 3, 7, EDebugPad::PadUp, 6, "0006"},
        {15, 5, 17, -20000, EDebugPad::PadDown, -19999, "-9999"},
        {0, 1, 0, INT32_MAX, EDebugPad::PadDown, INT32_MIN, "[ 0001 ]    -3648"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Shown);
        Int(GRID_COLUMN) = C.Column;
        Int(GRID_ROW) = C.Row;
        Seq(C.Row, C.Int) = C.Before;
        Grid(1, {}, {}, {C.Button});
        EXPECT_EQ(Seq(C.Row, C.Int), C.After);
        // The command is drawn as part of the row label at x 32, while parameters have their own
        // columns 48 apart: column 15 is at 156 + 48 * 14 = 828, and row 5 at 80 + 16 * 5 = 160.
        EXPECT_TRUE(Drew(C.Column == 0 ? 32 : 156 + 48 * (C.Column - 1), 80 + 16 * C.Row, C.Shown));
    }
    EXPECT_EQ(Seq(0, 1), 0) << "ints 1 and 2 are not edited";
    EXPECT_EQ(Seq(0, 2), 0);
}

TEST_F(CommandEditor, CursorBarsBlinkInRed)
{
    struct FCase
    {
        int32 Frame;
        uint32 Colour;
    };
    // The red part falls from 192 over 60 frames and then starts again. The samples fit 192 - 96 *
    // (frame % 60) / 60 with the remainder dropped: frame 30 gives 144 (0x90), and frame 119 gives
    // 192 - 94 = 98 (0x62).
    for (const FCase& C : {FCase{0, 0xFFC00000u}, FCase{30, 0xFF900000u}, FCase{119, 0xFF620000u}})
    {
        Int(BCE_FRAME) = C.Frame;
        Int(GRID_ROW) = 2;
        Int(GRID_COLUMN) = 3;
        Frame({});
        tvarnik_debug_unit_command_editor_draw_menu();
        const std::vector<FScreenTile> Bars(Tiles.end() - 4, Tiles.end() - 2);
        EXPECT_EQ(Bars,
                  (std::vector<FScreenTile>{{32, 112, 840, 16, C.Colour}, {248, 48, 38, 288, C.Colour}}));
    }
}

TEST_F(CommandEditor, UnitIdEntryWritesTheBattleUnitIndex)
{
    // Column 4 is int 6 of the row, which is where the picked unit index must end up.
    Int(GRID_COLUMN) = 4;
    Int(GRID_ROW) = 1;
    Int(PICK_UNION_TYPE) = 1;
    Grid(1, {EDebugPad::Y});
    EXPECT_EQ(Int(GRID_STATE), 1);
    EXPECT_EQ(Int(PICK_UNION_TYPE), 0) << "Y clears the pick";
    // Side 1, union 2, unit 4 (left from 0 wraps), then "Set  End".
    Grid(1, {EDebugPad::Right});
    Grid(1, {EDebugPad::Down});
    Grid(2, {EDebugPad::Right});
    Grid(1, {EDebugPad::Down});
    Grid(1, {EDebugPad::Left});
    Grid(1, {EDebugPad::Down});
    EXPECT_TRUE(Drew(56, 376, "Union Type : 1"));
    EXPECT_TRUE(Drew(56, 392, "Union Id    : 2"));
    EXPECT_TRUE(Drew(56, 408, "Unit  Id     : 4"));
    EXPECT_TRUE(Drew(36, 424, "-"));
    EXPECT_TRUE(DrewBox(24, 352, 272, 112, 0x80007F7Fu));
    // The unit index is side * 40 + union * 5 + unit, here 40 + 10 + 4 = 54. The colour is cast
    // because the recorded arguments are signed ints.
    const auto Marks = Builtins.CallsOf(EBuiltin::_Prog_DrawUnitIndicater);
    EXPECT_EQ(Marks.back().Args, (std::vector<int32>{54, int32(0xFFFF0000u), 0})) << "an enemy is marked red";
    Grid(1, {EDebugPad::A});
    EXPECT_EQ(Seq(1, 6), 54);
    EXPECT_EQ(Int(GRID_STATE), 0);

    // "Back End" leaves without writing; the player side is marked blue.
    Grid(1, {EDebugPad::Y});
    Grid(1, {EDebugPad::Up});
    EXPECT_EQ(Int(ID_ENTRY_CURSOR), 4);
    EXPECT_EQ(Builtins.CallsOf(EBuiltin::_Prog_DrawUnitIndicater).back().Args[1], int32(0xFF0000FFu));
    Grid(1, {EDebugPad::A});
    EXPECT_EQ(Seq(1, 6), 54);
    EXPECT_EQ(Int(GRID_STATE), 0);

    // B leaves the grid: drawn once more, then the sub-page reports finished.
    Grid(1, {EDebugPad::B});
    // State 2 only asks for the end. The return value of 1 comes on the next call, so a caller
    // must run the page once more after B.
    EXPECT_EQ(Int(GRID_STATE), 2);
    Frame({});
    EXPECT_EQ(tvarnik_debug_unit_command_editor_main(), 1);
    EXPECT_TRUE(Drew(32, 32, "<-- Command Editor -->"));
}

TEST_F(CommandEditor, SavedSequenceLoadsBackFromTheIni)
{
    FScratchTree Tree;
    // A short list: every word of every row is a key of the ini.
    Rows(SEQUENCE, int32(sizeof(FSequenceRow)), 4);
    Seq(0, 0) = 3;
    Seq(0, 3) = 41;
    Seq(3, 17) = -9;
    // The save cursor starts at slot 0 whatever the last slot is, so three steps down reach slot
    // 3. Slot N is drawn at y 80 + 16 * N, which puts slot 3 at 128.
    Int(LAST_SLOT) = -1;
    tvarnik_debug_unit_command_save_init();
    SlotPage(&tvarnik_debug_unit_command_save_main, {EDebugPad::Down});
    SlotPage(&tvarnik_debug_unit_command_save_main, {EDebugPad::Down});
    SlotPage(&tvarnik_debug_unit_command_save_main, {EDebugPad::Down});
    EXPECT_TRUE(Drew(88, 128, "Slot 3"));
    EXPECT_TRUE(Drew(144, 128, "(New File!!)"));
    EXPECT_EQ(SlotPage(&tvarnik_debug_unit_command_save_main, {EDebugPad::A}), 0);
    EXPECT_TRUE(Drew(352, 64, "Save Done!!"));
    EXPECT_TRUE(DrewBox(344, 56, 256, 32, 0x80005F5Fu));
    // The slot's label changes in the same frame as the save, while slot 2 above it at y 112 stays
    // a new file.
    EXPECT_TRUE(Drew(144, 128, "(Already exist. Overwrite)"));
    EXPECT_TRUE(Drew(144, 112, "(New File!!)"));
    EXPECT_EQ(Int(SLOT_EXISTS + 3), 1);
    EXPECT_EQ(Int(LAST_SLOT), 3);

    // Another editor start empties the list; the load page brings it back.
    GConfig->Reset();
    // Saving to slot 3 matters here: slot 0 is still missing, so the start has nothing to load by
    // itself and the list stays empty for the load page to fill.
    tvarnik_debug_btlcmd_editor_init();
    ASSERT_TRUE(ListIsEmpty());
    tvarnik_debug_unit_command_load_init();
    // Up from slot 0 wraps to entry 8, "Exit", and five more steps reach 8 - 5 = 3.
    SlotPage(&tvarnik_debug_unit_command_load_main, {EDebugPad::Up});
    EXPECT_TRUE(Drew(336, 64, "Last load ID : Never loads."));
    EXPECT_TRUE(Drew(144, 80, "(Not Saved.  Empty!!)"));
    EXPECT_FALSE(Drew(144, 128, "(Not Saved.  Empty!!)"));
    for (int32 F = 0; F < 5; ++F)
        SlotPage(&tvarnik_debug_unit_command_load_main, {EDebugPad::Up});
    EXPECT_EQ(Int(LOAD_CURSOR), 3);
    SlotPage(&tvarnik_debug_unit_command_load_main, {EDebugPad::A});
    EXPECT_EQ(Seq(0, 0), 3);
    EXPECT_EQ(Seq(0, 3), 41);
    EXPECT_EQ(Seq(3, 17), -9);
    // The start had set this command to -1, so reading 0 shows that the load also wrote back a row
    // nobody had edited.
    EXPECT_EQ(Seq(1, 0), 0) << "every saved word comes back";
    EXPECT_TRUE(Drew(336, 104, "Load Done!! (Loaded ID : 3)"));
    EXPECT_TRUE(Drew(336, 64, "Last load ID : 3"));

    // The message stays 120 frames.
    for (int32 F = 0; F < 119; ++F)
        SlotPage(&tvarnik_debug_unit_command_load_main, {});
    EXPECT_TRUE(DrewText("Load Done!! (Loaded ID : 3)"));
    SlotPage(&tvarnik_debug_unit_command_load_main, {});
    EXPECT_FALSE(DrewText("Load Done!! (Loaded ID : 3)"));
    EXPECT_EQ(Int(LOAD_MSG_TIMER), 0);
}

TEST_F(CommandEditor, RefusedSaveShowsSaveFailed)
{
    FScratchTree Tree;
    Rows(SEQUENCE, int32(sizeof(FSequenceRow)), 4);
    // A directory with the name of the ini stands where the file would be written, which makes the
    // save fail without any scripted answer.
    std::filesystem::create_directories(Tree.Root / "QuorGame" / "Config" / "QuorBattleExcelSheet.ini");
    Int(LAST_SLOT) = 1;
    tvarnik_debug_unit_command_save_init();
    SlotPage(&tvarnik_debug_unit_command_save_main, {EDebugPad::Down});
    SlotPage(&tvarnik_debug_unit_command_save_main, {EDebugPad::A});
    EXPECT_EQ(Int(SAVE_FAILED), 1);
    // The last slot changes only on a successful save, so a refused one must leave the earlier
    // value.
    EXPECT_EQ(Int(LAST_SLOT), 1);
    EXPECT_EQ(Int(SLOT_EXISTS + 1), 0) << "the refused slot is not there";
    EXPECT_TRUE(Drew(352, 64, "Save Failed!!"));
    EXPECT_TRUE(DrewBox(344, 56, 256, 32, 0x807F0000u));
    EXPECT_TRUE(Drew(144, 96, "(New File!!)"));
}

TEST_F(CommandEditor, LoadOnAnEmptySlotDoesNothingAndAFailedLoadIsShown)
{
    // The slot is the third argument of the query, and only slot 2 is reported as saved. Slot 1 is
    // therefore empty for the first A and slot 2 is filled for the second.
    Builtins.Answer(EBuiltin::_Prog_DebugIsExistSheetData,
                    [](const BuiltinArgs& A) { return A.Int(2) == 2 ? 1 : 0; });
    Builtins.Fixed(EBuiltin::_Prog_DebugLoadSheetData, 0);
    Int(LAST_SLOT) = -1;
    tvarnik_debug_unit_command_load_init();
    SlotPage(&tvarnik_debug_unit_command_load_main, {EDebugPad::Down});
    SlotPage(&tvarnik_debug_unit_command_load_main, {EDebugPad::A});
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_DebugLoadSheetData), 0);
    // The timer reads -1 as long as no load was tried, unlike the 0 left once a message has run
    // out.
    EXPECT_EQ(Int(LOAD_MSG_TIMER), -1);
    EXPECT_FALSE(DrewText("Load Failed!!"));

    SlotPage(&tvarnik_debug_unit_command_load_main, {EDebugPad::Down});
    SlotPage(&tvarnik_debug_unit_command_load_main, {EDebugPad::A});
    EXPECT_EQ(Builtins.CallsOf(EBuiltin::_Prog_DebugLoadSheetData).at(0).Args,
              (std::vector<int32>{SEQUENCE, 2}));
    EXPECT_TRUE(Drew(336, 104, "Load Failed!!"));
    EXPECT_TRUE(DrewBox(328, 96, 256, 32, 0x807F0000u));
    // A failed load must not become the last loaded slot.
    EXPECT_EQ(Int(LAST_SLOT), -1);

    // B goes to "Exit"; A there leaves.
    EXPECT_EQ(SlotPage(&tvarnik_debug_unit_command_load_main, {EDebugPad::B}), 0);
    // B moves the cursor to entry 8 and keeps the page open, so leaving takes a second press.
    EXPECT_EQ(Int(LOAD_CURSOR), 8);
    EXPECT_EQ(SlotPage(&tvarnik_debug_unit_command_load_main, {EDebugPad::A}), 1);
}

TEST_F(CommandEditor, ExitFinishesTheBattleEveryFrame)
{
    Builtins.Fixed(EBuiltin::_Prog_DebugIsExistSheetData, 0);
    tvarnik_debug_btlcmd_editor_init();
    Frame({}, {}, {EDebugPad::Up});
    // The main function returns 0 even on the way out: leaving goes through the finish call, not
    // through the result.
    EXPECT_EQ(tvarnik_debug_btlcmd_editor_main(), 0);
    EXPECT_EQ(Int(BCE_CURSOR), 5) << "up from the first entry wraps to Exit";
    EXPECT_TRUE(Drew(88, 160, "Exit"));
    EXPECT_TRUE(Drew(68, 160, "-"));
    EXPECT_TRUE(DrewBox(56, 56, 256, 128, 0x800000CFu));
    Frame({EDebugPad::A});
    EXPECT_EQ(tvarnik_debug_btlcmd_editor_main(), 0);
    EXPECT_TRUE(Texts.empty()) << "the frame that picks draws nothing";
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_FinishBattle), 0);
    // The picking frame only changes the step. From the next frame on the finish call is repeated
    // once per frame, and the pads no longer matter.
    for (int32 F = 1; F <= 3; ++F)
    {
        Frame({EDebugPad::B});
        EXPECT_EQ(tvarnik_debug_btlcmd_editor_main(), 0);
        EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_FinishBattle), F);
    }
    EXPECT_EQ(Int(BCE_STEP), 1);
    // The counter grows by one per call of the main function: one to move, one to pick and three
    // to finish.
    EXPECT_EQ(Int(BCE_FRAME), 5);
}

TEST_F(CommandEditor, BadStepAndCursorsAreReported)
{
    struct FCase
    {
        int32 Field, Value;
        int32 (*Run)();
        const char* Report;
        int32 Result;
    };
    // Both values lie outside the handled range; cursor 6 is one past "Exit" at 5. The bad step
    // keeps the editor running with 0, while the bad cursor makes the submenu return 1.
    const FCase Cases[] = {
        {BCE_STEP, 4, &tvarnik_debug_btlcmd_editor_main, "Invalid step detected.(%d)", 0},
        {BCE_CURSOR, 6, &tvarnik_debug_btlcmd_editor_submenu_main, "Invalid cursor mainmenu detected.(%d)",
         1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Report);
        Builtins.Clear();
        Int(C.Field) = C.Value;
        Frame({});
        EXPECT_EQ(C.Run(), C.Result);
        EXPECT_EQ(Builtins.FailedAsserts(), std::vector<std::string>{C.Report});
    }
}

TEST_F(CommandEditor, PositionEditorMovesThePickedUnitsModel)
{
    Builtins.Fixed(EBuiltin::_Prog_GetPosUnitModelXY, 0);
    // These fixed answers put each queried model at 1000, -2000 with angle 4096, so the expected
    // moves and map positions can be worked out from one point.
    Builtins.Fixed(EBuiltin::_Prog_xy2x, 1000);
    Builtins.Fixed(EBuiltin::_Prog_xy2y, -2000);
    Builtins.Fixed(EBuiltin::_Prog_GetPosUnitModelRot, 4096);
    tvarnik_debug_pos_editor_init();
    struct FCase
    {
        const char* Name;
        int32 Cursor;
        std::initializer_list<EDebugPad> Repeat;
        int32 Field, Before, After;
    };
    // There are two sides, so left and right both flip the first line. The unit line runs
    // backwards, with left counting up from 1 to 2 and right going from 0 to 4, unlike the id
    // entry of the grid, where left from 0 gives 4.
    const FCase Cases[] = {
        {"side right", 0, {EDebugPad::Right}, PICK_UNION_TYPE, 0, 1},
        {"side right again", 0, {EDebugPad::Right}, PICK_UNION_TYPE, 1, 0},
        {"side left", 0, {EDebugPad::Left}, PICK_UNION_TYPE, 0, 1},
        {"unit left counts up", 2, {EDebugPad::Left}, PICK_UNIT_ID, 1, 2},
        {"unit right counts down", 2, {EDebugPad::Right}, PICK_UNIT_ID, 0, 4},
        {"unit left wraps", 2, {EDebugPad::Left}, PICK_UNIT_ID, 4, 0},
        {"union row has no control", 1, {EDebugPad::Right}, PICK_UNION_ID, 0, 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Int(POS_CURSOR) = C.Cursor;
        Int(C.Field) = C.Before;
        Frame({}, {}, C.Repeat);
        EXPECT_EQ(tvarnik_debug_pos_editor_ctrl_pos_window(), 0);
        EXPECT_EQ(Int(C.Field), C.After);
    }

    // Clearing drops the recorded calls but keeps the fixed answers, which the values below still
    // depend on.
    Builtins.Clear();
    Int(POS_CURSOR) = 1;
    Int(PICK_UNION_TYPE) = 1;
    Int(PICK_UNIT_ID) = 3;
    Frame({}, {EDebugPad::PadUp, EDebugPad::PadDown, EDebugPad::PadRight, EDebugPad::RT});
    tvarnik_debug_pos_editor_main();
    // Unit 43 is side 1 * 40 + unit 3 in union 0. The held buttons add 10 to x, take 10 from y and
    // add 1024 to the angle; up and down held together do not cancel out.
    EXPECT_EQ(Builtins.CallsOf(EBuiltin::_Prog_SetPosUnitModel).at(0).Args,
              (std::vector<int32>{43, 1010, -2010, 5120}));
    EXPECT_EQ(Builtins.CallsOf(EBuiltin::_Prog_DrawUnitIndicater).at(0).Args,
              (std::vector<int32>{43, int32(0xFFFF0000u), 0}));
    EXPECT_TRUE(Drew(56, 112, "Unit Id      : 3"));
    // The window shows the position as read at the start of the frame, before the move: 1000 and
    // not 1010.
    EXPECT_TRUE(Drew(32, 176, "Pos X = 1000"));
    EXPECT_TRUE(Drew(32, 208, "Angle = 4096"));
    // Every unit of union 0 of both sides on the map, at 600/10000 scale.
    for (int32 N = 0; N < 10; ++N)
        EXPECT_TRUE(Drew(610, 228, std::to_string(N))) << N;
    // The map's centre is 256 + 300 = 556 and 56 + 300 = 356. A model at 1000, -2000 lies 60 right
    // and 120 up from it, at 616, 236, and its digit is drawn 6 left and 8 above that point, at
    // 610, 228.
    EXPECT_TRUE(DrewBox(256, 56, 600, 600, 0x80009F9Fu));
    EXPECT_EQ(Tiles.back(), (FScreenTile{554, 60, 2, 592, 0xFF0000FFu}));

    // Written back every frame, even unchanged; A on "Exit" leaves.
    Builtins.Clear();
    Int(POS_CURSOR) = 3;
    Frame({EDebugPad::A});
    EXPECT_EQ(tvarnik_debug_pos_editor_main(), 1);
    EXPECT_EQ(Builtins.CallsOf(EBuiltin::_Prog_SetPosUnitModel).at(0).Args,
              (std::vector<int32>{43, 1000, -2000, 4096}));
}

TEST_F(CommandEditor, RunPagePlaysMusicAndReplaysTheSequence)
{
    struct FCase
    {
        int32 Frame, Bgm;
    };
    // The frame counter at the moment the page opens picks the track. Auto replay is set to 1
    // beforehand to show that opening the page turns it off.
    for (const FCase& C : {FCase{0, 0}, FCase{4, 2}, FCase{8, 3}})
    {
        Builtins.Clear();
        Int(BCE_FRAME) = C.Frame;
        Int(AUTO_REPLAY) = 1;
        Builtins.Fixed(EBuiltin::_Prog_BGMPlay, 17);
        tvarnik_debug_unit_command_run_sequence_init();
        EXPECT_EQ(Builtins.CallsOf(EBuiltin::_Prog_BGMPlay).at(0).Args, (std::vector<int32>{C.Bgm, 255}));
        EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_InitBtlCmdSeq), 1);
        EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_RunBtlCmdSeq), 1);
        EXPECT_EQ(Int(RUN_BGM_HANDLE), 17);
        EXPECT_EQ(Int(AUTO_REPLAY), 0);
    }

    // The answer captures this flag by reference, so changing it later ends the sequence without
    // scripting the builtin again.
    bool bRunning = true;
    Builtins.Answer(EBuiltin::_Prog_IsRunBtlCmdSeq, [&](const BuiltinArgs&) { return bRunning ? 1 : 0; });
    auto Run = [&](std::initializer_list<EDebugPad> Press, std::initializer_list<EDebugPad> Hold = {})
    {
        Frame(Press, Hold);
        return tvarnik_debug_unit_command_run_sequence_main();
    };
    Builtins.Clear();
    EXPECT_EQ(Run({EDebugPad::B}, {EDebugPad::A}), 0);
    EXPECT_EQ(Int(AUTO_REPLAY), 1) << "A held with B pressed";
    EXPECT_EQ(Run({EDebugPad::A}), 0) << "A alone does not leave while the sequence runs";
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_BGMStop), 0);
    // At frame 25 the text is in the hidden part of its blink while its box is still drawn.
    Int(BCE_FRAME) = 25;
    Run({});
    EXPECT_FALSE(DrewText("  Now Sequence Running!!")) << "blinks off";
    EXPECT_TRUE(DrewBox(56, 56, 256, 32, 0x807F0000u));
    EXPECT_TRUE(Drew(64, 112, "Auto Replay Mode!"));
    EXPECT_TRUE(DrewBox(56, 104, 256, 32, 0x8000009Fu));

    bRunning = false;
    Builtins.Clear();
    EXPECT_EQ(Run({}), 0);
    // The restart happens in the same frame that finds the sequence stopped, and that frame
    // already offers the way back.
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_RunBtlCmdSeq), 1) << "auto replay restarts it";
    EXPECT_TRUE(Drew(64, 64, "Press A Button to Return."));
    EXPECT_TRUE(DrewBox(56, 104, 256, 48, 0x8000009Fu));
    Int(AUTO_REPLAY) = 0;
    EXPECT_EQ(Run({}), 0);
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_RunBtlCmdSeq), 1);
    EXPECT_EQ(Run({EDebugPad::X}), 0);
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_RunBtlCmdSeq), 2) << "X replays";
    // With the sequence stopped, A leaves and stops the music by the handle stored when the page
    // was opened.
    EXPECT_EQ(Run({EDebugPad::A}), 1);
    EXPECT_EQ(Builtins.CallsOf(EBuiltin::_Prog_BGMStop).at(0).Args, std::vector<int32>{17});

    // A handle of -1 stands for no music, so leaving must not pass it to the stop call.
    Int(RUN_BGM_HANDLE) = -1;
    Builtins.Clear();
    EXPECT_EQ(Run({EDebugPad::A}), 1);
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_BGMStop), 0) << "no music to stop";
}
} // namespace
