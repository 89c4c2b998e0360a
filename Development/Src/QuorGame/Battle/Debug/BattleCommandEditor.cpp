/*
 * Runs a debug menu, one frame per call, that edits, loads, saves and plays a list of battle
 * commands and moves the unit models. Init clears the list, tries to load slot 0 and places both
 * sides; main then switches between the main list and the sub-page picked there, until that page's
 * frame function answers nonzero. What must last from one frame to the next is kept in ints of one
 * debug work row, reached by index through I(). Each sub-page has an init, which resets its own
 * fields, and a frame function, which handles the pad and draws. The load and save pages share one
 * implementation driven by a table.
 */
#include "Development/Src/QuorGame/Battle/Debug/BattleCommandEditor.h"

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Debug/ConsoleSupport.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugMenuPage.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

#include <array>

namespace
{
// The editor's ints of row 0 of t_debug_work.
constexpr int32 BCE_STEP = 19;
constexpr int32 BCE_CURSOR = 20;
constexpr int32 BCE_FRAME = 21;
constexpr int32 GRID_TOP_ROW = 35;
constexpr int32 GRID_COLUMN = 36;
constexpr int32 GRID_ROW = 37;
constexpr int32 GRID_STATE = 38;
constexpr int32 ID_ENTRY_CURSOR = 39;
constexpr int32 SAVE_CURSOR = 51;
constexpr int32 LOAD_CURSOR = 52;
constexpr int32 LAST_SLOT = 53;
constexpr int32 LOAD_MSG_TIMER = 54;
constexpr int32 LOAD_FAILED = 55;
constexpr int32 SAVE_FAILED = 56;
constexpr int32 SAVE_MSG_TIMER = 58;
// First of SLOT_COUNT consecutive ints, 67 to 74, one flag per save slot; it is indexed as
// SLOT_EXISTS + slot, so the ints after it must stay free.
constexpr int32 SLOT_EXISTS = 67;
constexpr int32 RUN_BGM_HANDLE = 84;
constexpr int32 AUTO_REPLAY = 85;
constexpr int32 PICK_UNION_TYPE = 99;
constexpr int32 PICK_UNION_ID = 100;
constexpr int32 PICK_UNIT_ID = 101;
constexpr int32 POS_CURSOR = 115;
VDK_DEBUG_MENU_INT_AT(km_bce_step, BCE_STEP);
VDK_DEBUG_MENU_INT_AT(km_growth_exp_rate[0], BCE_CURSOR);
VDK_DEBUG_MENU_INT_AT(km_growth_exp_rate[1], BCE_FRAME);
VDK_DEBUG_MENU_INT_AT(km_grid_top_row, GRID_TOP_ROW);
VDK_DEBUG_MENU_INT_AT(km_grid_column, GRID_COLUMN);
VDK_DEBUG_MENU_INT_AT(km_grid_row, GRID_ROW);
VDK_DEBUG_MENU_INT_AT(km_grid_state, GRID_STATE);
VDK_DEBUG_MENU_INT_AT(km_id_entry_cursor, ID_ENTRY_CURSOR);
VDK_DEBUG_MENU_INT_AT(km_save_cursor, SAVE_CURSOR);
VDK_DEBUG_MENU_INT_AT(km_load_cursor, LOAD_CURSOR);
VDK_DEBUG_MENU_INT_AT(km_last_slot, LAST_SLOT);
VDK_DEBUG_MENU_INT_AT(km_load_msg_timer, LOAD_MSG_TIMER);
VDK_DEBUG_MENU_INT_AT(km_load_failed, LOAD_FAILED);
VDK_DEBUG_MENU_INT_AT(km_save_failed, SAVE_FAILED);
VDK_DEBUG_MENU_INT_AT(km_save_msg_timer, SAVE_MSG_TIMER);
VDK_DEBUG_MENU_INT_AT(km_slot_exists, SLOT_EXISTS);
VDK_DEBUG_MENU_INT_AT(km_run_bgm_handle, RUN_BGM_HANDLE);
VDK_DEBUG_MENU_INT_AT(km_auto_replay, AUTO_REPLAY);
VDK_DEBUG_MENU_INT_AT(km_pick_union_type, PICK_UNION_TYPE);
VDK_DEBUG_MENU_INT_AT(km_pick_union_id, PICK_UNION_ID);
VDK_DEBUG_MENU_INT_AT(km_pick_unit_id, PICK_UNIT_ID);
VDK_DEBUG_MENU_INT_AT(km_pos_cursor, POS_CURSOR);

constexpr int32 SEQUENCE_SHEET = PLANDTID_t_battle_sequence_list;
constexpr int32 SLOT_COUNT = 8;
// Equal to the slot count because rows 0 to 7 are the slots, which makes nine cursor rows in all.
constexpr int32 EXIT_ROW = SLOT_COUNT; // the slot pages' last row
constexpr int32 MESSAGE_FRAMES = 120;

// The command grid: 16 rows shown of 80, the command and 15 parameters.
constexpr int32 GRID_VISIBLE_ROWS = 16;
// The 80 rows less the 16 shown: with the top at 64 the last visible row is 64 + 15 = 79.
constexpr int32 GRID_MAX_TOP_ROW = 64;
constexpr int32 GRID_COLUMNS = 16;
// Parameters begin at int 3 of a row; ints 1 and 2 are neither shown nor edited by the grid.
constexpr int32 FIRST_PARAM_INT = 3;

constexpr int32 UNITS_PER_SIDE = 5;
// Side 1 starts at 40 because a side holds 8 unions of 5 units, so side 0 takes numbers 0 to 39.
constexpr int32 ENEMY_FIRST_UNIT = 40;
constexpr uint32 RED = 0xFFFF0000u;
constexpr uint32 BLUE = 0xFF0000FFu;
constexpr uint32 SEPARATOR = 0x7FFFFFFFu;
constexpr uint32 GREEN_BOX = 0x80005F5Fu;
constexpr uint32 RED_BOX = 0x807F0000u;
constexpr uint32 TEAL_BOX = 0x80007F7Fu;

// Gives a reference into the work row, so assigning to I(N) stores the state that the next frame
// reads.
int32& I(int32 N)
{
    return DebugMenu_Int(N);
}

// The main list: entry text, start and frame of each sub-page.
struct FSubPage
{
    const char* Text;
    // Called once, on the frame the entry is chosen; the Frame function first runs on the
    // following call of the editor's main.
    int32 (*Init)(); // none for "Exit"
    // Zero keeps the page open; a nonzero answer returns to the main list.
    int32 (*Frame)();
};
// The order here is both the drawing order and the meaning of the main cursor, so a new entry
// needs no other change to be listed and selected.
constexpr FSubPage SubPages[] = {
    {"Unit Position Editor", &tvarnik_debug_pos_editor_init, &tvarnik_debug_pos_editor_main},
    {"Unit Command Editor", &tvarnik_debug_unit_command_editor_init, &tvarnik_debug_unit_command_editor_main},
    {"Run  Sequence", &tvarnik_debug_unit_command_run_sequence_init,
     &tvarnik_debug_unit_command_run_sequence_main},
    {"Load Sequence", &tvarnik_debug_unit_command_load_init, &tvarnik_debug_unit_command_load_main},
    {"Save Sequence", &tvarnik_debug_unit_command_save_init, &tvarnik_debug_unit_command_save_main},
    {"Exit", nullptr,
     []
     {
         // Asked again every frame until the battle ends.
         Battle_Builtin(EBuiltin::_Prog_FinishBattle, 0);
         // Zero keeps the editor on this entry, which is what makes the request repeat.
         return 0;
     }},
};
constexpr int32 MAIN_ENTRY_COUNT = int32(std::size(SubPages));

// The sub-page under the main-list cursor, or nullptr after a report.
const FSubPage* _SelectedSubPage()
{
    return DebugMenu_Pick(SubPages, I(BCE_CURSOR), "Invalid cursor mainmenu detected.(%d)");
}

// Down adds 1 and up subtracts 1, with key repeat; the cursor wraps over Count.
void _MoveCursor(int32 Field, int32 Count)
{
    int32 C = I(Field);
    if (DebugPad_Rep(EDebugPad::Down))
        ++C;
    if (DebugPad_Rep(EDebugPad::Up))
        --C;
    // Wrapping is done after both keys are applied, so down and up together cancel out. With nine
    // rows, down from row 8 gives row 0 and up from row 0 gives row 8.
    I(Field) = DebugMenu_Wrap(C, Count);
}

// Left and right (with key repeat) step a field by -1 and +1, wrapping over Count.
void _StepLeftRight(int32 Field, int32 Count)
{
    int32 V = I(Field);
    if (DebugPad_Rep(EDebugPad::Left))
        --V;
    if (DebugPad_Rep(EDebugPad::Right))
        ++V;
    I(Field) = DebugMenu_Wrap(V, Count);
}

// The grid cell under the cursor: column 0 the command (int 0), column c the
// parameter int c + 2; nullptr when the list lacks the row.
int32* _Cell()
{
    // Column 1 maps to int 3 and column 15 to int 17. The sheet row is the scroll position plus
    // the cursor row, so top 10 with cursor row 4 edits row 14.
    const int32 Column = I(GRID_COLUMN);
    return DebugConsole_RowInt(SEQUENCE_SHEET, I(GRID_TOP_ROW) + I(GRID_ROW),
                               Column == 0 ? 0 : Column + FIRST_PARAM_INT - 1);
}

// Builds the model's unit id through the battle built-in. This is a separate calculation from the
// unit number that the id entry writes into a grid cell.
int32 _PickedUnit()
{
    return Battle_Builtin(EBuiltin::_Prog_MakeUnitId, 3, I(PICK_UNION_TYPE), I(PICK_UNION_ID),
                          I(PICK_UNIT_ID));
}

// Starts a new id entry at its first row with side, union and unit all 0. The position editor uses
// the same three pick fields, so a pick left by one page must not carry over to the other.
void _ClearPick()
{
    I(ID_ENTRY_CURSOR) = 0;
    I(PICK_UNION_TYPE) = 0;
    I(PICK_UNION_ID) = 0;
    I(PICK_UNIT_ID) = 0;
}

// A model's place as read at one moment; changing it moves nothing until it is passed to the
// built-in that sets the position.
struct FModelPlace
{
    int32 X, Y, Rotation;
};

FModelPlace _ModelPlace(int32 Unit)
{
    const int32 Rotation = Battle_Builtin(EBuiltin::_Prog_GetPosUnitModelRot, 1, Unit);
    // Both coordinates come back packed in one int, which the two calls below take apart.
    const int32 Xy = Battle_Builtin(EBuiltin::_Prog_GetPosUnitModelXY, 1, Unit);
    return {Battle_Builtin(EBuiltin::_Prog_xy2x, 1, Xy), Battle_Builtin(EBuiltin::_Prog_xy2y, 1, Xy),
            Rotation};
}

// Creates the five models of one side from character rows FirstRow.. (row 0
// for all in the all-Quor mode), and the battle units' return positions.
void _ArrangeSide(int32 Side, int32 FirstRow, int32 Y, int32 Angle, bool bAllQuor)
{
    for (int32 K = 0; K < UNITS_PER_SIDE; ++K)
    {
        // Side 0 uses character rows 0 to 4 and side 1 rows 5 to 9, unless the all-Quor mode puts
        // row 0 everywhere.
        const int32 Row = bAllQuor ? 0 : FirstRow + K;
        // The sizes stay 0 when the character row is missing or does not use a cylinder, and the
        // model is created all the same. Halving is integer division, so a radius of 75 gives 37.
        int32 HalfRadius = 0;
        int32 HalfHeight = 0;
        if (const auto* C =
                BattleRecord_FindRow<FQuorPlanDataunit_charactersSt>(PLANDTID_unit_characters, Row))
            if (C->km_use_cylinder)
            {
                HalfRadius = C->km_cylinder_radius / 2;
                HalfHeight = C->km_cylinder_height / 2;
            }
        const int32 Unit = Battle_Builtin(EBuiltin::_Prog_MakeUnitId, 3, Side, 0, K);
        // The five models stand 300 apart and centred on 0: X is -600, -300, 0, 300 and 600 for K
        // from 0 to 4.
        Battle_Builtin(EBuiltin::_Prog_CreateUnitModel, 8, Unit, Row, -600 + 300 * K, Y, Angle, HalfRadius,
                       HalfHeight, 0);
        Battle_Builtin(EBuiltin::_Prog_UnitSetMotionType, 2, Unit, 1);
        Battle_Builtin(EBuiltin::_Prog_UnitSetEquipModel, 7, Unit, 7, 1, 0, 0, 0, 1);
        // The row in the battle unit table: 0 to 4 for side 0 and 40 to 44 for side 1. It is not
        // the model id made above.
        const int32 BattleUnit = Side * ENEMY_FIRST_UNIT + K;
        if (FUnitBattleRow* R = BattleRecord_FindRow<FUnitBattleRow>(PLANDTID_t_unit_battle, BattleUnit))
        {
            // Gives the same X as the model's, since (0 - 2) * 300 is -600 and (4 - 2) * 300 is
            // 600. With the values passed here both coordinates fit in 16 bits.
            R->km_ret_pos_x = int16((K - 2) * 300);
            R->km_ret_pos_y = int16(Y);
        }
        else
            Battle_Assert(0, "Invalid Index(%d)\n", BattleUnit);
    }
}

// A load or save built-in's answer: 1 for done.
bool _SlotCall(EBuiltin Which, int32 Slot)
{
    // Any answer other than 1 counts as a failure.
    return Battle_Builtin(Which, 2, SEQUENCE_SHEET, Slot) == 1;
}

// The slot rows of the load and save pages: "Slot %d", a note per slot, "Exit".
template <class F> void _DrawSlotList(const char* Title, int32 CursorField, F&& Note)
{
    DebugMenu_Print(64, 64, Title);
    for (int32 S = 0; S < SLOT_COUNT; ++S)
    {
        DebugMenu_Print(88, DebugMenu_RowY(S), "Slot %d", S);
        // Note gets whether the slot is saved and may answer nullptr, in which case the slot is
        // drawn without a remark.
        if (const char* Text = Note(I(SLOT_EXISTS + S) != 0))
            DebugMenu_Print(144, DebugMenu_RowY(S), Text);
    }
    DebugMenu_Print(88, DebugMenu_RowY(EXIT_ROW), "Exit");
    DebugMenu_CursorMark(68, DebugMenu_RowY(I(CursorField)));
}

// The slot pages' cursor: down/up with repeat over the nine rows, B to "Exit".
void _MoveSlotCursor(int32 Field)
{
    _MoveCursor(Field, SLOT_COUNT + 1);
    // B does not leave the page by itself; it puts the cursor on "Exit", where A leaves.
    if (DebugPad_Trg(EDebugPad::B))
        I(Field) = EXIT_ROW;
}

// What tells the load page from the save page.
struct FSlotPage
{
    // Indexes of work row ints, not values: the shared code reads and writes them through I(), so
    // each page keeps its own cursor, result and message time.
    int32 Cursor, Failed, Timer;
    EBuiltin Call;         // the load or save built-in
    bool bExistingOnly;    // A does nothing on a slot not saved
    const char* BadCursor; // report of a cursor out of range
    // What the page's control answers after that report: 1 leaves the page and 0 stays on it.
    int32 BadCursorResult;
    int32 (*Draw)();
};
constexpr FSlotPage LoadPage{LOAD_CURSOR,
                             LOAD_FAILED,
                             LOAD_MSG_TIMER,
                             EBuiltin::_Prog_DebugLoadSheetData,
                             true,
                             "Invalid load cursor(%d)",
                             1,
                             &tvarnik_debug_unit_command_load_draw_menu};
constexpr FSlotPage SavePage{SAVE_CURSOR,
                             SAVE_FAILED,
                             SAVE_MSG_TIMER,
                             EBuiltin::_Prog_DebugSaveSheetData,
                             false,
                             "Invadlid Save Cursor(%d)",
                             0,
                             &tvarnik_debug_unit_command_save_draw_menu};

// A slot page's control: A on a slot loads or saves it and shows the result
// for 120 frames; A on "Exit" leaves.
int32 _SlotPageControl(const FSlotPage& P)
{
    // The cursor moves before A is looked at, so A acts on the new row. B and A pressed in the
    // same frame therefore leave the page at once.
    _MoveSlotCursor(P.Cursor);
    const int32 Cursor = I(P.Cursor);
    if (Cursor >= 0 && Cursor < SLOT_COUNT)
    {
        if (DebugPad_Trg(EDebugPad::A) && (!P.bExistingOnly || I(SLOT_EXISTS + Cursor) != 0))
        {
            if (_SlotCall(P.Call, Cursor))
            {
                I(P.Failed) = 0;
                // Written on success alone, so after a failure the field still names the slot of
                // the last call that worked.
                I(LAST_SLOT) = Cursor;
            }
            else
                I(P.Failed) = 1;
            I(P.Timer) = MESSAGE_FRAMES;
            // True for the save page. Saving can fill an empty slot, so the flags are read again
            // and the list shows the change in this same frame; loading creates no slot.
            if (!P.bExistingOnly)
                tvarnik_debug_unit_command_loadsave_renew();
        }
        return 0;
    }
    if (Cursor == EXIT_ROW)
        return DebugPad_Trg(EDebugPad::A) ? 1 : 0;
    Battle_Assert(0, P.BadCursor, Cursor);
    return P.BadCursorResult;
}

void _SlotPageInit(const FSlotPage& P)
{
    I(P.Cursor) = 0;
    I(P.Failed) = 0;
    // The message is drawn while the time is above 0, so -1 hides a result left from an earlier
    // visit.
    I(P.Timer) = -1;
    // Must come before the first frame, because the slot notes and the load page's check on A read
    // these flags.
    tvarnik_debug_unit_command_loadsave_renew();
}

// A slot page's frame: control, drawing, then the result's time runs down.
int32 _SlotPageMain(const FSlotPage& P)
{
    // Control comes before drawing so that a result shows in the frame of the key press. The time
    // is lowered after drawing: set to 120, it is seen as 120 down to 1, which makes exactly 120
    // frames.
    const int32 Result = _SlotPageControl(P);
    P.Draw();
    if (I(P.Timer) > 0)
        --I(P.Timer);
    return Result;
}

// Used for the first run and for each replay; the sequence is initialised again before it is run.
void _StartSequence()
{
    Battle_Builtin(EBuiltin::_Prog_InitBtlCmdSeq, 0);
    Battle_Builtin(EBuiltin::_Prog_RunBtlCmdSeq, 0);
}

// Turns the built-in's answer into a bool; both the playback control and its drawing choose their
// branch by it.
bool _SequenceRunning()
{
    return Battle_Builtin(EBuiltin::_Prog_IsRunBtlCmdSeq, 0) != 0;
}
} // namespace

// ---- Page and main list ----

int32 tvarnik_debug_btlcmd_editor_init()
{
    // The fields not reset here are set by the sub-pages' own init or, for the id entry, when it
    // is opened. The grid's scroll and cursor are reset here and not by the grid page, so they
    // survive leaving that page and coming back.
    for (int32 N : {BCE_STEP, BCE_CURSOR, BCE_FRAME, GRID_TOP_ROW, GRID_COLUMN, GRID_ROW, GRID_STATE,
                    SAVE_CURSOR, LOAD_CURSOR})
        I(N) = 0;
    // Negative stands for no slot yet; the load page tests for it.
    I(LAST_SLOT) = -1;
    Battle_Builtin(EBuiltin::_Prog_ClearSheetData, 1, SEQUENCE_SHEET);
    const int32 Rows = Battle_Builtin(EBuiltin::_Prog_GetSheetDataCount, 1, SEQUENCE_SHEET);
    // Every row's command is set to -1 before the load below, so that loaded data is not
    // overwritten. Without a saved slot 0 the list stays in this state.
    for (int32 Row = 0; Row < Rows; ++Row)
        if (int32* Command = DebugConsole_RowInt(SEQUENCE_SHEET, Row, 0))
            *Command = -1;
    // An absent slot 0 is passed over silently; a slot that exists but does not load is reported,
    // and the editor starts anyway.
    if (Battle_Builtin(EBuiltin::_Prog_DebugIsExistSheetData, 2, SEQUENCE_SHEET, 0))
    {
        if (_SlotCall(EBuiltin::_Prog_DebugLoadSheetData, 0))
            I(LAST_SLOT) = 0;
        else
            Battle_DebugPrintf("Autoload file failed!!!!\n");
    }
    tvarnik_debug_btlcmd_arrange_unit();
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_btlcmd_editor_init, 0)

int32 tvarnik_debug_btlcmd_editor_main()
{
    // Step 0 is the main list and step 1 the chosen sub-page. On the frame of the choice the list
    // is not drawn and the page's init runs; the page's first frame comes with the next call.
    switch (I(BCE_STEP))
    {
        case 0:
            if (tvarnik_debug_btlcmd_ctrl_mainmenu())
            {
                tvarnik_debug_btlcmd_editor_submenu_init();
                I(BCE_STEP) = 1;
            }
            else
                tvarnik_debug_btlcmd_draw_mainmenu();
            break;
        case 1:
            // The finishing page has already run for this frame, so the list appears again one
            // call later.
            if (tvarnik_debug_btlcmd_editor_submenu_main() != 0)
                I(BCE_STEP) = 0;
            break;
        default:
            Battle_Assert(0, "Invalid step detected.(%d)", I(BCE_STEP));
            break;
    }
    // Counts in both steps. The blinking cursor bars and text and the choice of playback music
    // depend on it, and a wrapping add keeps a long session from overflowing the signed int.
    I(BCE_FRAME) = appWrapAdd(I(BCE_FRAME), 1);
    return 0;
}
BATTLE_FUNCTION(tvarnik_debug_btlcmd_editor_main, 0)

int32 tvarnik_debug_btlcmd_ctrl_mainmenu()
{
    // A is tested before the cursor moves, so it opens the entry that was marked in the last drawn
    // frame, even if a direction is pressed with it.
    if (DebugPad_Trg(EDebugPad::A))
        return 1;
    _MoveCursor(BCE_CURSOR, MAIN_ENTRY_COUNT);
    return 0;
}
BATTLE_FUNCTION(tvarnik_debug_btlcmd_ctrl_mainmenu, 0)

int32 tvarnik_debug_btlcmd_draw_mainmenu()
{
    DebugMenu_Print(64, 64, "<--Battle Command Editor v0.1-->");
    for (int32 N = 0; N < MAIN_ENTRY_COUNT; ++N)
        DebugMenu_Print(88, DebugMenu_RowY(N), SubPages[N].Text);
    DebugMenu_CursorMark(68, DebugMenu_RowY(I(BCE_CURSOR)));
    DebugMenu_Box(56, 56, 256, 128, DEBUG_MENU_BLUE);
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_btlcmd_draw_mainmenu, 0)

int32 tvarnik_debug_btlcmd_arrange_unit()
{
    // Read while the editor is being initialised: X must be held at that moment to get the
    // all-Quor mode.
    const bool bAllQuor = DebugPad_Now(EDebugPad::X);
    if (bAllQuor)
        Battle_DebugPrintf("All Quor Mode.\n");
    // The sides stand at Y -300 and 300, with angles 0x8000 apart.
    _ArrangeSide(0, 0, -300, 0x4000, bAllQuor);
    _ArrangeSide(1, UNITS_PER_SIDE, 300, 0xC000, bAllQuor);
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_btlcmd_arrange_unit, 0)

int32 tvarnik_debug_btlcmd_editor_submenu_init()
{
    if (const FSubPage* Page = _SelectedSubPage())
        if (Page->Init)
            Page->Init();
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_btlcmd_editor_submenu_init, 0)

int32 tvarnik_debug_btlcmd_editor_submenu_main()
{
    const FSubPage* Page = _SelectedSubPage();
    // With no valid entry the answer is 1, which sends the editor back to the main list.
    return Page ? Page->Frame() : 1;
}
BATTLE_FUNCTION(tvarnik_debug_btlcmd_editor_submenu_main, 0)

// ---- Unit position editor ----

int32 tvarnik_debug_pos_editor_init()
{
    // The unit cursor starts on side 0, union 0, unit 0, so the first frame already reads and
    // marks that model.
    I(POS_CURSOR) = 0;
    I(PICK_UNION_TYPE) = 0;
    I(PICK_UNION_ID) = 0;
    I(PICK_UNIT_ID) = 0;
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_pos_editor_init, 0)

int32 tvarnik_debug_pos_editor_main()
{
    // Control comes first because it writes the model's place and drawing reads the places back
    // from the models.
    const int32 Result = tvarnik_debug_pos_editor_ctrl_pos_window();
    tvarnik_debug_pos_editor_draw_pos_window();
    return Result;
}
BATTLE_FUNCTION(tvarnik_debug_pos_editor_main, 0)

int32 tvarnik_debug_pos_editor_ctrl_pos_window()
{
    int32 Result = 0;
    // Four rows: side, union, unit and exit. Row 1 has no case below, so the union keeps the 0
    // given by init.
    _MoveCursor(POS_CURSOR, 4);
    switch (I(POS_CURSOR))
    {
        case 0:
        {
            // Two sides: the direction makes no difference.
            int32 Side = I(PICK_UNION_TYPE);
            if (DebugPad_Rep(EDebugPad::Right))
                ++Side;
            if (DebugPad_Rep(EDebugPad::Left))
                --Side;
            // The lowest bit handles both ends: 1 + 1 = 2 gives 0, and 0 - 1 = -1 gives 1.
            I(PICK_UNION_TYPE) = Side & 1;
            break;
        }
        case 2:
        {
            // The unit counts up with left and down with right.
            int32 Unit = I(PICK_UNIT_ID);
            if (DebugPad_Rep(EDebugPad::Left))
                ++Unit;
            if (DebugPad_Rep(EDebugPad::Right))
                --Unit;
            I(PICK_UNIT_ID) = DebugMenu_Wrap(Unit, UNITS_PER_SIDE);
            break;
        }
        case 3:
            if (DebugPad_Trg(EDebugPad::A))
                Result = 1;
            break;
        default:
            break;
    }
    // Made after the switch, so a pick changed in this frame is the one that moves. Moving works
    // on every cursor row, including "Exit".
    const int32 Unit = _PickedUnit();
    FModelPlace P = _ModelPlace(Unit);
    // These keys are read as held, giving 10 units each frame, and are separate from the ones that
    // move the cursor. When opposite keys are held, the first one tested wins.
    if (DebugPad_Now(EDebugPad::PadUp))
        P.Y = appWrapSub(P.Y, 10);
    else if (DebugPad_Now(EDebugPad::PadDown))
        P.Y = appWrapAdd(P.Y, 10);
    if (DebugPad_Now(EDebugPad::PadLeft))
        P.X = appWrapSub(P.X, 10);
    else if (DebugPad_Now(EDebugPad::PadRight))
        P.X = appWrapAdd(P.X, 10);
    // Held for 16 frames, this turns the model by 16 * 1024 = 0x4000.
    if (DebugPad_Now(EDebugPad::LT))
        P.Rotation = appWrapSub(P.Rotation, 1024);
    else if (DebugPad_Now(EDebugPad::RT))
        P.Rotation = appWrapAdd(P.Rotation, 1024);
    // Written back every frame, with the place just read when no key is held.
    Battle_Builtin(EBuiltin::_Prog_SetPosUnitModel, 4, Unit, P.X, P.Y, P.Rotation);
    Battle_Builtin(EBuiltin::_Prog_DrawUnitIndicater, 3, Unit, int32(RED), 0);
    return Result;
}
BATTLE_FUNCTION(tvarnik_debug_pos_editor_ctrl_pos_window, 0)

int32 tvarnik_debug_pos_editor_draw_pos_window()
{
    DebugMenu_Print(32, 64, "<-- Unit Position Editor -->");
    DebugMenu_Print(56, DebugMenu_RowY(0), "Union Type : %d", I(PICK_UNION_TYPE));
    DebugMenu_Print(56, DebugMenu_RowY(1), "Union Id    : %d", I(PICK_UNION_ID));
    DebugMenu_Print(56, DebugMenu_RowY(2), "Unit Id      : %d", I(PICK_UNIT_ID));
    DebugMenu_Print(56, DebugMenu_RowY(3), "Exit");
    DebugMenu_CursorMark(36, DebugMenu_RowY(I(POS_CURSOR)));
    DebugMenu_Box(24, 56, 224, 96, DEBUG_MENU_BLUE);

    const FModelPlace P = _ModelPlace(_PickedUnit());
    DebugMenu_Print(32, 160, "<-- Unit Position Info -->");
    DebugMenu_Print(32, 176, "Pos X = %d", P.X);
    DebugMenu_Print(32, 192, "Pos Y = %d", P.Y);
    DebugMenu_Print(32, 208, "Angle = %d", P.Rotation);
    DebugMenu_Box(24, 152, 224, 80, DEBUG_MENU_BLUE);

    // The map: 600 pixels for 10000 units around (550, 348).
    for (int32 Side = 0; Side < 2; ++Side)
        for (int32 K = 0; K < UNITS_PER_SIDE; ++K)
        {
            const int32 Unit = Battle_Builtin(EBuiltin::_Prog_MakeUnitId, 3, Side, 0, K);
            const FModelPlace M = _ModelPlace(Unit);
            // The product is taken in 64 bits so that a far-off coordinate cannot overflow. X -600
            // gives -36 + 550 = 514 and Y 300 gives 18 + 348 = 366. Labels run from 0 to 4 for
            // side 0 and 5 to 9 for side 1.
            DebugMenu_Print(int32(int64(M.X) * 600 / 10000 + 550), int32(int64(M.Y) * 600 / 10000 + 348),
                            "%d", Side * UNITS_PER_SIDE + K);
        }
    DebugMenu_Box(256, 56, 600, 600, 0x80009F9Fu);
    // The two bars cross in the middle of the map box.
    DebugMenu_Tile(260, 354, 592, 2, RED);
    DebugMenu_Tile(554, 60, 2, 592, BLUE);
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_pos_editor_draw_pos_window, 0)

// ---- Command grid ----

int32 tvarnik_debug_unit_command_editor_init()
{
    I(GRID_STATE) = 0;
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_unit_command_editor_init, 0)

int32 tvarnik_debug_unit_command_editor_main()
{
    // State 0 is the grid, 1 the unit id entry over it, and 2 the way out. In state 1 the grid is
    // still drawn but its control does not run, so the cell to be filled cannot change.
    switch (I(GRID_STATE))
    {
        case 0:
            // The control's answer is itself the next state.
            I(GRID_STATE) = tvarnik_debug_unit_command_editor_ctrl_menu();
            break;
        case 1:
            if (tvarnik_debug_unit_command_editor_ctrl_make_unitid_menu() == 1)
                I(GRID_STATE) = 0;
            tvarnik_debug_unit_command_editor_draw_make_unitid_menu();
            break;
        case 2:
            // Leaving takes one more frame, in which the grid is drawn a last time. State 2
            // remains in the field until the page's init sets it to 0 again.
            tvarnik_debug_unit_command_editor_draw_menu();
            return 1;
        default:
            break;
    }
    tvarnik_debug_unit_command_editor_draw_menu();
    return 0;
}
BATTLE_FUNCTION(tvarnik_debug_unit_command_editor_main, 0)

int32 tvarnik_debug_unit_command_editor_ctrl_menu()
{
    int32 Row = I(GRID_ROW);
    if (DebugPad_Rep(EDebugPad::Down))
        ++Row;
    if (DebugPad_Rep(EDebugPad::Up))
        --Row;
    // The cursor stops at the edge of the window and the list scrolls instead. With top 10 and
    // cursor row 15, which is sheet row 25, down gives top 11 and row 15, which is sheet row 26.
    // At either end of the list nothing moves.
    if (Row > GRID_VISIBLE_ROWS - 1)
    {
        if (I(GRID_TOP_ROW) < GRID_MAX_TOP_ROW)
            ++I(GRID_TOP_ROW);
        Row = GRID_VISIBLE_ROWS - 1;
    }
    else if (Row < 0)
    {
        if (I(GRID_TOP_ROW) > 0)
            --I(GRID_TOP_ROW);
        Row = 0;
    }
    I(GRID_ROW) = Row;

    int32 Column = I(GRID_COLUMN);
    if (DebugPad_Rep(EDebugPad::Right))
        ++Column;
    if (DebugPad_Rep(EDebugPad::Left))
        --Column;
    // Columns stop at both ends; they do not wrap as the menu cursors do.
    I(GRID_COLUMN) = Clamp(Column, 0, GRID_COLUMNS - 1);

    // Reads the cell after the cursor has moved, so an edit in the same frame goes to the new
    // cell. Up lowers the value and down raises it; a row missing from the sheet is left alone.
    if (int32* Cell = _Cell())
    {
        if (DebugPad_Rep(EDebugPad::PadUp))
            *Cell = appWrapSub(*Cell, 1);
        else if (DebugPad_Rep(EDebugPad::PadDown))
            *Cell = appWrapAdd(*Cell, 1);
    }

    // Tested before B, so pressing both opens the id entry. The pick is cleared here because the
    // entry has no init call of its own in the state switch.
    if (DebugPad_Trg(EDebugPad::Y))
    {
        _ClearPick();
        return 1;
    }
    return DebugPad_Trg(EDebugPad::B) ? 2 : 0;
}
BATTLE_FUNCTION(tvarnik_debug_unit_command_editor_ctrl_menu, 0)

int32 tvarnik_debug_unit_command_editor_draw_menu()
{
    DebugMenu_Print(32, 32, "<-- Command Editor -->");
    DebugMenu_Print(44, 48, "index");
    DebugMenu_Print(108, 48, "Cmd");
    for (int32 K = 1; K < GRID_COLUMNS; ++K)
        DebugMenu_Print(156 + 48 * (K - 1), 48, "P:%02d", K);
    for (int32 R = 0; R < GRID_VISIBLE_ROWS; ++R)
    {
        const int32 Row = I(GRID_TOP_ROW) + R;
        const int32 Y = DebugMenu_RowY(R);
        const int32* Command = DebugConsole_RowInt(SEQUENCE_SHEET, Row, 0);
        // The last parameter is int 3 + 16 - 2 = 17. Finding both ends of the row guards the reads
        // of ints 3 to 17 through Command below; a row lacking either is left blank.
        const int32* LastParam = DebugConsole_RowInt(SEQUENCE_SHEET, Row, FIRST_PARAM_INT + GRID_COLUMNS - 2);
        if (!Command || !LastParam)
            continue;
        // The remainder limits a cell to four digits so that it stays within its column: 12345
        // shows as 2345. The sign is kept, and an empty command of -1 shows as -001.
        DebugMenu_Print(32, Y, "[ %04d ]    %04d", Row, *Command % 10000);
        for (int32 K = 0; K < GRID_COLUMNS - 1; ++K)
            DebugMenu_Print(156 + 48 * K, Y, "%04d", Command[FIRST_PARAM_INT + K] % 10000);
    }
    DebugMenu_Box(24, 24, 856, 320, DEBUG_MENU_BLUE);
    // Cursor bars blinking in red, over the texts.
    const int32 V = DebugMenu_Wrap(I(BCE_FRAME), 60) * 96 / 60;
    const uint32 Colour = 0xFF000000u | uint32(192 - V) << 16;
    DebugMenu_Tile(32, DebugMenu_RowY(I(GRID_ROW)), 840, 16, Colour);
    // Starts 4 pixels left of the column's heading: 104 for the command at 108, 152 for the first
    // parameter at 156.
    DebugMenu_Tile(104 + 48 * I(GRID_COLUMN), 48, 38, 288, Colour);
    DebugMenu_Tile(32, 68, 840, 4, SEPARATOR);
    DebugMenu_Tile(96, 48, 4, 288, SEPARATOR);
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_unit_command_editor_draw_menu, 0)

int32 tvarnik_debug_unit_command_editor_ctrl_make_unitid_menu()
{
    int32 Result = 0;
    // Rows 0 to 2 are the id's parts, 3 stores it and 4 goes back without storing.
    _MoveCursor(ID_ENTRY_CURSOR, 5);
    switch (I(ID_ENTRY_CURSOR))
    {
        case 0:
            _StepLeftRight(PICK_UNION_TYPE, 2);
            break;
        case 1:
            _StepLeftRight(PICK_UNION_ID, 8);
            break;
        case 2:
            _StepLeftRight(PICK_UNIT_ID, UNITS_PER_SIDE);
            break;
        case 3:
            if (DebugPad_Trg(EDebugPad::A))
            {
                // Side 1, union 2, unit 3 gives 40 + 10 + 3 = 53. With the ranges above the values
                // run from 0 to 79 and no two picks share a number.
                const int32 Value = I(PICK_UNION_TYPE) * ENEMY_FIRST_UNIT +
                                    I(PICK_UNION_ID) * UNITS_PER_SIDE + I(PICK_UNIT_ID);
                // This is the cell that was under the grid cursor when Y was pressed. If the sheet
                // lacks the row nothing is stored, and the entry closes all the same.
                if (int32* Cell = _Cell())
                    *Cell = Value;
                if (I(GRID_COLUMN) == 0)
                    Battle_DebugPrintf("Cmd = %d\n", Value);
                else
                    Battle_DebugPrintf("Param[%d] = %d\n", I(GRID_COLUMN) - 1, Value);
                Result = 1;
            }
            break;
        case 4:
            if (DebugPad_Trg(EDebugPad::A))
                Result = 1;
            break;
        default:
            Battle_Assert(0, "BCE_VAL_CMD_CURSOR_I is invalid!(%d)", I(ID_ENTRY_CURSOR));
            break;
    }
    // Marks the picked model in each frame of the entry, blue for side 0 and red for side 1, so
    // the choice can be checked in the scene before it is stored.
    Battle_Builtin(EBuiltin::_Prog_DrawUnitIndicater, 3, _PickedUnit(),
                   int32(I(PICK_UNION_TYPE) != 0 ? RED : BLUE), 0);
    return Result;
}
BATTLE_FUNCTION(tvarnik_debug_unit_command_editor_ctrl_make_unitid_menu, 0)

int32 tvarnik_debug_unit_command_editor_draw_make_unitid_menu()
{
    DebugMenu_Print(32, 360, "<-- Unit Id Editor -->");
    DebugMenu_Print(56, 376, "Union Type : %d", I(PICK_UNION_TYPE));
    DebugMenu_Print(56, 392, "Union Id    : %d", I(PICK_UNION_ID));
    DebugMenu_Print(56, 408, "Unit  Id     : %d", I(PICK_UNIT_ID));
    DebugMenu_Print(56, 424, "Set  End");
    DebugMenu_Print(56, 440, "Back End");
    // Rows are 16 pixels apart from 376, so cursor row 3 falls on "Set End" at 424 and row 4 on
    // "Back End" at 440.
    DebugMenu_CursorMark(36, 376 + 16 * I(ID_ENTRY_CURSOR));
    DebugMenu_Box(24, 352, 272, 112, TEAL_BOX);
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_unit_command_editor_draw_make_unitid_menu, 0)

int32 tvarnik_debug_unit_command_editor_unitid_edit_init()
{
    _ClearPick();
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_unit_command_editor_unitid_edit_init, 0)

// ---- Save slots ----

int32 tvarnik_debug_unit_command_loadsave_renew()
{
    // Keeps the built-in's answers so that drawing need not ask about every slot each frame. The
    // flags are as fresh as the last call: on entering a slot page and after each save attempt.
    for (int32 S = 0; S < SLOT_COUNT; ++S)
        I(SLOT_EXISTS + S) = Battle_Builtin(EBuiltin::_Prog_DebugIsExistSheetData, 2, SEQUENCE_SHEET, S);
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_unit_command_loadsave_renew, 0)

int32 tvarnik_debug_unit_command_load_init()
{
    _SlotPageInit(LoadPage);
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_unit_command_load_init, 0)

int32 tvarnik_debug_unit_command_load_main()
{
    return _SlotPageMain(LoadPage);
}
BATTLE_FUNCTION(tvarnik_debug_unit_command_load_main, 0)

int32 tvarnik_debug_unit_command_load_ctrl_menu()
{
    return _SlotPageControl(LoadPage);
}
BATTLE_FUNCTION(tvarnik_debug_unit_command_load_ctrl_menu, 0)

int32 tvarnik_debug_unit_command_load_draw_menu()
{
    _DrawSlotList("<-- Load Menu -->", LOAD_CURSOR,
                  [](bool bExists) { return bExists ? nullptr : "(Not Saved.  Empty!!)"; });
    DebugMenu_Box(56, 56, 256, 176, DEBUG_MENU_BLUE);
    if (I(LAST_SLOT) < 0)
        DebugMenu_Print(336, 64, "Last load ID : Never loads.");
    else
        DebugMenu_Print(336, 64, "Last load ID : %d", I(LAST_SLOT));
    DebugMenu_Box(328, 56, 256, 32, GREEN_BOX);
    // The result is shown next to the list, which keeps taking input meanwhile; a further load
    // starts the time again.
    if (I(LOAD_MSG_TIMER) > 0)
    {
        if (I(LOAD_FAILED))
        {
            DebugMenu_Print(336, 104, "Load Failed!!");
            DebugMenu_Box(328, 96, 256, 32, RED_BOX);
        }
        else
        {
            // LAST_SLOT is the slot just loaded, because a success stores it before the message is
            // started.
            DebugMenu_Print(336, 104, "Load Done!! (Loaded ID : %d)", I(LAST_SLOT));
            DebugMenu_Box(328, 96, 256, 32, GREEN_BOX);
        }
    }
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_unit_command_load_draw_menu, 0)

int32 tvarnik_debug_unit_command_save_init()
{
    _SlotPageInit(SavePage);
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_unit_command_save_init, 0)

int32 tvarnik_debug_unit_command_save_main()
{
    return _SlotPageMain(SavePage);
}
BATTLE_FUNCTION(tvarnik_debug_unit_command_save_main, 0)

int32 tvarnik_debug_unit_command_save_ctrl_menu()
{
    return _SlotPageControl(SavePage);
}
BATTLE_FUNCTION(tvarnik_debug_unit_command_save_ctrl_menu, 0)

int32 tvarnik_debug_unit_command_save_draw_menu()
{
    _DrawSlotList("<-- Save Menu -->", SAVE_CURSOR,
                  [](bool bExists) { return bExists ? "(Already exist. Overwrite)" : "(New File!!)"; });
    DebugMenu_Box(56, 56, 272, 176, DEBUG_MENU_BLUE);
    if (I(SAVE_MSG_TIMER) > 0)
    {
        // The text and the box colour both follow the result of the latest save attempt.
        DebugMenu_Print(352, 64, I(SAVE_FAILED) ? "Save Failed!!" : "Save Done!!");
        DebugMenu_Box(344, 56, 256, 32, I(SAVE_FAILED) ? RED_BOX : GREEN_BOX);
    }
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_unit_command_save_draw_menu, 0)

// ---- Playback ----

int32 tvarnik_debug_unit_command_run_sequence_init()
{
    static constexpr std::array<int32, 3> Music = {0, 2, 3};
    // The frame count at the moment of opening picks the track: count 7 gives index 1, which is
    // track 2.
    const int32 Bgm = Music[size_t(DebugMenu_Wrap(I(BCE_FRAME), 3))];
    // Kept so that leaving the page can stop this music. Replays do not start it again.
    I(RUN_BGM_HANDLE) = Battle_Builtin(EBuiltin::_Prog_BGMPlay, 2, Bgm, 255);
    _StartSequence();
    I(AUTO_REPLAY) = 0;
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_unit_command_run_sequence_init, 0)

int32 tvarnik_debug_unit_command_run_sequence_main()
{
    tvarnik_debug_unit_command_run_sequence_draw_menu();
    // While the sequence runs, the one thing the pad can do is switch auto replay, by pressing B
    // with A held. Leaving and replaying wait for its end.
    if (_SequenceRunning())
    {
        if (DebugPad_Now(EDebugPad::A) && DebugPad_Trg(EDebugPad::B))
            I(AUTO_REPLAY) = I(AUTO_REPLAY) == 0 ? 1 : 0;
        return 0;
    }
    // Tested before the replay, so a fresh press of A on a frame between two runs leaves even in
    // auto replay mode.
    if (DebugPad_Trg(EDebugPad::A))
    {
        // A negative handle means there is nothing to stop.
        if (I(RUN_BGM_HANDLE) >= 0)
            Battle_Builtin(EBuiltin::_Prog_BGMStop, 1, I(RUN_BGM_HANDLE));
        return 1;
    }
    if (DebugPad_Trg(EDebugPad::X) || I(AUTO_REPLAY) != 0)
        _StartSequence();
    return 0;
}
BATTLE_FUNCTION(tvarnik_debug_unit_command_run_sequence_main, 0)

int32 tvarnik_debug_unit_command_run_sequence_draw_menu()
{
    int32 Height;
    if (_SequenceRunning())
    {
        Height = 32;
        // The text shows for 20 of every 30 frames; the box stays on, so only the words blink.
        if (DebugMenu_Wrap(I(BCE_FRAME), 30) < 20)
            DebugMenu_Print(64, 64, "  Now Sequence Running!!");
        DebugMenu_Box(56, 56, 256, Height, RED_BOX);
    }
    else
    {
        Height = 48;
        DebugMenu_Print(64, 64, "Press A Button to Return.");
        DebugMenu_Print(64, 80, "Press X Button to Replay.");
        DebugMenu_Box(56, 56, 256, Height, TEAL_BOX);
    }
    if (I(AUTO_REPLAY) != 0)
    {
        DebugMenu_Print(64, 112, "Auto Replay Mode!");
        // Takes the height of the box above, 32 while running and 48 when stopped.
        DebugMenu_Box(56, 104, 256, Height, 0x8000009Fu);
    }
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_unit_command_run_sequence_draw_menu, 0)
