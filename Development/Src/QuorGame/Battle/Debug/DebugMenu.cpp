/*
 * Runs the battle debug menu as a small state machine kept in shared debug ints: an open flag, a
 * step and a cursor. Each frame the main routine handles the open/close buttons, then runs either
 * the top list or the chosen page. Pressing A on the list calls that page's start routine and
 * switches the step, and from the next call the page's frame routine runs until it answers
 * non-zero. The menu then resets to the list but stays open. The IO test page lives here too, with
 * its own counters in the same int storage.
 */
#include "Development/Src/QuorGame/Battle/Debug/DebugMenu.h"

#include "Development/Src/QuorGame/Battle/Debug/BattleCommandEditor.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugMenuPage.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugModelPages.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugSoundPages.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugTestSets.h"

namespace
{
// The menu's ints end at 18, directly below the IO test block that starts at 19, so a fourth menu
// int cannot simply take the next index.
constexpr int32 MENU_OPEN = 16;
constexpr int32 MENU_STEP = 17;
constexpr int32 MENU_CURSOR = 18;
VDK_DEBUG_MENU_INT_AT(km_menu_open, MENU_OPEN);
VDK_DEBUG_MENU_INT_AT(km_menu_step, MENU_STEP);
VDK_DEBUG_MENU_INT_AT(km_menu_cursor, MENU_CURSOR);

constexpr int32 STEP_TOP_LIST = 0;
constexpr int32 STEP_PAGE = 1;
constexpr int32 DEBUG_AI_MAP = 32;

// IO test work: ints 19-26 are shown as Val_00 to Val_07; A presses count in
// the first, frames in the last.
constexpr int32 IO_VALUES = 19;
constexpr int32 IO_VALUE_COUNT = 8;

// The cursor indexes the table, so table order is list order. Init's result is ignored; a non-zero
// result from Step ends the page.
struct FDebugMenuPage
{
    const char* Text;
    int32 (*Init)();
    int32 (*Step)();
};

// The top list: entry text, start routine and per-frame routine of each page.
constexpr FDebugMenuPage Pages[] = {
    {"Model (Motion/Wepon) Test", &tvarnik_debug_motion_weapon_init, &tvarnik_debug_motion_weapon_main},
    {"Sound Test", &tvarnik_debug_sound_init,
     []
     {
         // Drawing has no say in leaving the page: the control routine's result alone decides.
         tvarnik_debug_sound_draw_menu();
         return tvarnik_debug_sound_ctrl();
     }},
    {"Battle Command Editor", &tvarnik_debug_btlcmd_editor_init, &tvarnik_debug_btlcmd_editor_main},
    {"IO Test", &tvarnik_debug_iocheck_init, &tvarnik_debug_iocheck_main},
    {"72 Units Display Test", &TestBattleManyPeopleLoadTestInit, [] { return 0; }},
    {"PreLoad Test", &tvarnik_debug_preload_test_init,
     []
     {
         // The constant 0 keeps the menu on this page whatever the routine answers.
         tvarnik_debug_preload_test_main();
         return 0;
     }},
    {"Menu Model Test", &tvarnik_debug_menutest_init, &tvarnik_debug_menutest_main},
    {"Battle Vorl Test", &tvarnik_debug_vorlplay_init, &tvarnik_debug_vorlplay_step},
    {"Collision Setting", &tvarnik_debug_collision_setting_init, &tvarnik_debug_collision_setting_step},
    {"Gerlund Test", &GerlundDebug_Init, &GerlundDebug_Step},
};
// Sets both the cursor wrap and the number of rows drawn. The list's box has a fixed size and does
// not grow with it.
constexpr int32 PAGE_COUNT = int32(std::size(Pages));

// The page under the cursor, or nullptr after the report of a bad cursor.
const FDebugMenuPage* _SelectedPage()
{
    return DebugMenu_Pick(Pages, DebugMenu_Int(MENU_CURSOR), "Invalid Item Selected.(item no = %d)\n");
}

// The order of the buttons matters: LB must already be down when RB is pressed. Step and cursor
// are left alone, so a menu closed inside a page resumes that page when reopened.
void _ToggleOpen()
{
    if (DebugPad_Now(EDebugPad::LB) && DebugPad_Trg(EDebugPad::RB))
        DebugMenu_Int(MENU_OPEN) = DebugMenu_Int(MENU_OPEN) == 0 ? 1 : 0;
}

// The IO test lines: a button, its name and the line's y in each column.
struct FIoLine
{
    EDebugPad Button;
    const char* Format;
    int32 Y;
};
// Lines are 16 apart, with 16 more between groups: the left stick ends at 144 and the right stick
// starts at 176.
constexpr FIoLine IoLines[] = {
    {EDebugPad::Up, "L Analog Up : %d", 96},        {EDebugPad::Down, "L Analog Down : %d", 112},
    {EDebugPad::Left, "L Analog Left : %d", 128},   {EDebugPad::Right, "L Analog Right : %d", 144},
    {EDebugPad::RUp, "R Analog Up : %d", 176},      {EDebugPad::RDown, "R Analog Down : %d", 192},
    {EDebugPad::RLeft, "R Analog Left : %d", 208},  {EDebugPad::RRight, "R Analog Right : %d", 224},
    {EDebugPad::PadUp, "Digital Up : %d", 256},     {EDebugPad::PadDown, "Digital Down : %d", 272},
    {EDebugPad::PadLeft, "Digital Left : %d", 288}, {EDebugPad::PadRight, "Digital Right : %d", 304},
    {EDebugPad::LB, "Button LB : %d", 336},         {EDebugPad::LT, "Button LT : %d", 352},
    {EDebugPad::RB, "Button RB : %d", 368},         {EDebugPad::RT, "Button RT : %d", 384},
    {EDebugPad::X, "Button X : %d", 416},           {EDebugPad::Y, "Button Y : %d", 432},
    {EDebugPad::B, "Button B : %d", 448},           {EDebugPad::A, "Button A : %d", 464},
};

// One column of the IO test: title, a line per button with Read's value, box.
void _DrawIoColumn(int32 X, const char* Title, uint32 Fill, int32 (*Read)(EDebugPad))
{
    DebugMenu_Print(X, 64, Title);
    for (const FIoLine& L : IoLines)
        DebugMenu_Print(X, L.Y, L.Format, Read(L.Button));
    // The box starts 8 left of the text, so column 64 spans 56 to 216 and column 256 spans 248 to
    // 408.
    DebugMenu_Box(X - 8, 56, 160, 432, Fill);
}
} // namespace

void DebugMenu_Box(int32 X, int32 Y, int32 Width, int32 Height, uint32 Fill)
{
    // Colours such as 0x80CF0000 exceed the positive int32 range. They pass through as int32 and
    // are cast back to uint32 before drawing, which keeps their bits.
    tvarnik_debug_menu_draw_waku(X, Y, Width, Height, int32(Fill), 4, int32(DEBUG_MENU_WHITE));
}

void DebugMenu_CursorMark(int32 X0, int32 Y)
{
    // Two overlapping characters, set 4 across and 1 up, form one arrow.
    DebugMenu_Print(X0, Y, "-");
    DebugMenu_Print(X0 + 4, Y - 1, ">");
}

int32 tvarnik_debug_menu_main()
{
    // Toggling comes first, so the press that opens the menu also shows it in the same frame, and
    // the closing press stops the page at once.
    _ToggleOpen();
    if (DebugMenu_Int(MENU_OPEN) == 0)
        return 0;
    switch (DebugMenu_Int(MENU_STEP))
    {
        case STEP_TOP_LIST:
            if (tvarnik_debug_menu_select())
            {
                tvarnik_debug_menu_init_item();
                DebugMenu_Int(MENU_STEP) = STEP_PAGE;
            }
            // Also runs in the frame of the selection, so the list is still drawn once after the
            // page's start routine.
            tvarnik_debug_menu_draw();
            break;
        case STEP_PAGE:
            if (tvarnik_debug_menu_item_step() != 0)
            {
                // The reset clears the open flag, which must be set again afterwards or leaving a
                // page would close the whole menu.
                tvarnik_debug_menu_init();
                DebugMenu_Int(MENU_OPEN) = 1;
            }
            break;
        default:
            Battle_Assert(0, "DebugMainMenu Invalid Step.(%d)\n", DebugMenu_Int(MENU_STEP));
            break;
    }
    return 1;
}
BATTLE_FUNCTION(tvarnik_debug_menu_main, 0)

int32 tvarnik_debug_menu_is_enable()
{
    return *DebugWorkInts::DebugBattleOn;
}
BATTLE_FUNCTION(tvarnik_debug_menu_is_enable, 0)

int32 tvarnik_debug_menu_init()
{
    DebugMenu_Int(MENU_OPEN) = 0;
    DebugMenu_Int(MENU_STEP) = STEP_TOP_LIST;
    DebugMenu_Int(MENU_CURSOR) = 0;
    Battle_Builtin(EBuiltin::_Prog_LoadBattleAIMap, 1, DEBUG_AI_MAP);
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_menu_init, 0)

int32 tvarnik_debug_menu_switch()
{
    // Shares the toggle with the main routine. Calling both on the same button press would flip
    // the flag twice and cancel it.
    _ToggleOpen();
    return DebugMenu_Int(MENU_OPEN);
}
BATTLE_FUNCTION(tvarnik_debug_menu_switch, 0)

int32 tvarnik_debug_menu_select()
{
    int32 Result = 0;
    int32 Cursor = DebugMenu_Int(MENU_CURSOR);
    // One action per frame: a cursor move wins over A, so a page is not entered in the frame the
    // cursor moves.
    if (DebugPad_Trg(EDebugPad::Up))
        --Cursor;
    else if (DebugPad_Trg(EDebugPad::Down))
        ++Cursor;
    else if (DebugPad_Trg(EDebugPad::A))
        Result = 1;
    // Up on entry 0 gives -1, which wraps to 9, the last of the ten entries.
    DebugMenu_Int(MENU_CURSOR) = DebugMenu_Wrap(Cursor, PAGE_COUNT);
    return Result;
}
BATTLE_FUNCTION(tvarnik_debug_menu_select, 0)

int32 tvarnik_debug_menu_draw()
{
    DebugMenu_Print(64, 64, "<--TVarnik Debug Menu-->");
    for (int32 N = 0; N < PAGE_COUNT; ++N)
        DebugMenu_Print(88, DebugMenu_RowY(N), Pages[N].Text);
    DebugMenu_CursorMark(68, DebugMenu_RowY(DebugMenu_Int(MENU_CURSOR)));
    DebugMenu_Box(56, 56, 256, 208, DEBUG_MENU_BLUE);
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_menu_draw, 0)

int32 tvarnik_debug_menu_draw_waku(int32 X, int32 Y, int32 Width, int32 Height, int32 Fill, int32 Thickness,
                                   int32 Border)
{
    // The bars lie inside the rectangle. For the top list's box (56, 56, 256, 208) with thickness
    // 4, the bottom bar is at y 260 and the right bar at x 308.
    DebugMenu_Tile(X, Y, Width, Height, uint32(Fill));
    DebugMenu_Tile(X, Y, Width, Thickness, uint32(Border));
    DebugMenu_Tile(X, Y + Height - Thickness, Width, Thickness, uint32(Border));
    DebugMenu_Tile(X, Y, Thickness, Height, uint32(Border));
    DebugMenu_Tile(X + Width - Thickness, Y, Thickness, Height, uint32(Border));
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_menu_draw_waku, 7)

int32 tvarnik_debug_menu_init_item()
{
    if (const FDebugMenuPage* Page = _SelectedPage())
        Page->Init();
    Battle_DebugPrintf("InitItem : %d\n", DebugMenu_Int(MENU_CURSOR));
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_menu_init_item, 0)

int32 tvarnik_debug_menu_item_step()
{
    const FDebugMenuPage* Page = _SelectedPage();
    // A bad cursor counts as a finished page, so the main routine falls back to the list with the
    // cursor on 0.
    return Page ? Page->Step() : 1;
}
BATTLE_FUNCTION(tvarnik_debug_menu_item_step, 0)

// ---- IO test page ----

int32 tvarnik_debug_iocheck_init()
{
    for (int32 K = 0; K < IO_VALUE_COUNT; ++K)
        DebugMenu_Int(IO_VALUES + K) = 0;
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_iocheck_init, 0)

int32 tvarnik_debug_iocheck_main()
{
    tvarnik_debug_iocheck_draw_menu();
    tvarnik_debug_iocheck_debug_double();
    // Held states are tested, so the four buttons may go down in any order.
    const bool bAllHeld = DebugPad_Now(EDebugPad::X) && DebugPad_Now(EDebugPad::Y) &&
                          DebugPad_Now(EDebugPad::B) && DebugPad_Now(EDebugPad::A);
    return bAllHeld ? 1 : 0;
}
BATTLE_FUNCTION(tvarnik_debug_iocheck_main, 0)

int32 tvarnik_debug_iocheck_draw_menu()
{
    _DrawIoColumn(64, "<--IO Check(Now)-->", DEBUG_MENU_BLUE, &DebugPad_NowValue);
    _DrawIoColumn(256, "<--IO Check(Trg)-->", 0x80003F3Fu, &DebugPad_TrgValue);
    DebugMenu_Print(64, 560, "<--Control Usage-->");
    DebugMenu_Print(64, 576, "Press X, Y, B and A to Back.");
    DebugMenu_Box(56, 552, 224, 48, 0x803F3F00u);
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_iocheck_draw_menu, 0)

int32 tvarnik_debug_iocheck_debug_double()
{
    // Two reads of the same press: one A press counts twice.
    for (int32 Read = 0; Read < 2; ++Read)
        if (DebugPad_Trg(EDebugPad::A))
            ++DebugMenu_Int(IO_VALUES);
    DebugMenu_Print(448, 64, "<--DebugDisp-->");
    for (int32 K = 0; K < IO_VALUE_COUNT; ++K)
        DebugMenu_Print(448, 96 + 16 * K, "Val_%02d = %d", K, DebugMenu_Int(IO_VALUES + K));
    DebugMenu_Box(440, 56, 160, 176, 0x80CF0000u);
    // Counted after printing, so Val_07 shows 0 on the page's first frame, while A presses appear
    // in the frame they happen.
    ++DebugMenu_Int(IO_VALUES + IO_VALUE_COUNT - 1);
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_iocheck_debug_double, 0)
