/*
 * Runs two debug menu pages, a battle music test and an effect timeline test, one frame per call.
 * Neither page keeps C++ state: choices, handles and modes live in ints of t_debug_work reached
 * through I(). Both pages use ints 19 to 21 with different meanings, so a page's init has to run
 * before its first frame or it reads the other page's values as its own. The frame routine returns
 * 1 to leave the page and 0 to stay. Edits on the configuration sub-page go straight into
 * t_battle_bgm_config, which the play rows read.
 */
#include "Development/Src/QuorGame/Battle/Debug/DebugSoundPages.h"

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Debug/ConsoleSupport.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugMenuPage.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

namespace
{
using FBgmConfigRow = FQuorPlanDatat_battle_bgm_configSt;

// Sound test ints of row 0 of t_debug_work.
constexpr int32 SOUND_HANDLE = 19;
constexpr int32 SOUND_CURSOR = 20;
constexpr int32 SOUND_VOLUME = 21;
constexpr int32 SOUND_FADE = 22;
constexpr int32 SOUND_PLAY_INDEX = 23;
constexpr int32 SOUND_IN_CONFIG = 24;
constexpr int32 SOUND_CONFIG_CURSOR = 25;

// Effect-timeline test ints.
constexpr int32 VORL_INDEX = 19;
constexpr int32 VORL_HANDLE = 20;
constexpr int32 VORL_PLAY_TIME = 21;

// The order is the layout: a value is both the cursor position tested in ctrl and the line drawn
// through DebugMenu_RowY. A new row goes before SOUND_ROW_COUNT, which is the wrap length of the
// cursor.
enum ESoundRow : int32
{
    ROW_PLAY,
    ROW_STOP,
    ROW_PLAY_FADE_IN,
    ROW_FADE_OUT,
    ROW_FADE_IN,
    ROW_VOLUME,
    ROW_FADE_TIME,
    ROW_CONFIG,
    ROW_EXIT,
    SOUND_ROW_COUNT
};

constexpr int32 MAX_VOLUME = 100;
constexpr int32 MAX_FADE_FRAMES = 300;
constexpr int32 FADE_STEP = 10;
constexpr uint32 SOUND_BOX = 0x80003F3Fu;

// The test unit of the timeline page and the timeline its B press plays.
constexpr int32 TEST_UNIT = 0;
constexpr int32 TEST_CHARACTER_ROW = 12;
constexpr int32 BLOW_TIMELINE = 79;

int32& I(int32 N)
{
    return DebugMenu_Int(N);
}

int32 _BgmCount()
{
    return DebugConsole_RowCount(PLANDTID_define_sound_name);
}

// The music played for BGM id Bgm (bgm_work_id of its configuration row), -1
// without the row.
int32 _WorkId(int32 Bgm)
{
    // Looked up again for each use, so a change made on the configuration page counts from the
    // next play.
    const FBgmConfigRow* R = BattleRecord_FindRow<FBgmConfigRow>(PLANDTID_t_battle_bgm_config, Bgm);
    return R ? R->km_bgm_id : -1;
}

bool _HoldsMusic()
{
    // Handle 0 counts as held music; a negative play result counts as none.
    return I(SOUND_HANDLE) >= 0;
}

// Leaves the handle int as it is; callers must overwrite it with a new handle or -1 afterwards.
void _StopHeldMusic()
{
    if (_HoldsMusic())
        Battle_Builtin(EBuiltin::_Prog_BGMStop, 1, I(SOUND_HANDLE));
}

// -1 for left and +1 for right, as Read reports them.
int32 _LeftRight(bool (*Read)(EDebugPad))
{
    // Both directions at once cancel out to 0. The reader passed in decides the pace: a trigger
    // steps once per press, the held state once per frame.
    return (Read(EDebugPad::Right) ? 1 : 0) - (Read(EDebugPad::Left) ? 1 : 0);
}

int32 _UpDown(bool (*Read)(EDebugPad))
{
    return (Read(EDebugPad::Down) ? 1 : 0) - (Read(EDebugPad::Up) ? 1 : 0);
}

int32 _VorlCount()
{
    return DebugConsole_RowCount(PLANDTID_define_effect_name);
}

// Handle and time change together, so the play time belongs to the timeline now held.
void _StartVorl(int32 Handle)
{
    I(VORL_HANDLE) = Handle;
    I(VORL_PLAY_TIME) = 0;
}
} // namespace

// ---- Sound test ----

int32 tvarnik_debug_sound_init()
{
    // Must be negative: a 0 here would pass _HoldsMusic, and the first play would stop a handle
    // this page never got.
    I(SOUND_HANDLE) = -1;
    I(SOUND_CURSOR) = 0;
    I(SOUND_VOLUME) = MAX_VOLUME;
    I(SOUND_FADE) = 60;
    I(SOUND_PLAY_INDEX) = 0;
    I(SOUND_IN_CONFIG) = 0;
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_sound_init, 0)

int32 tvarnik_debug_sound_main()
{
    // Drawn before input is handled, so the menu shows the values the previous frame left.
    tvarnik_debug_sound_draw_menu();
    return tvarnik_debug_sound_ctrl();
}
BATTLE_FUNCTION(tvarnik_debug_sound_main, 0)

int32 tvarnik_debug_sound_ctrl()
{
    // The main cursor is frozen while the sub-page is open. It has to stay on ROW_CONFIG, because
    // that case is what runs the sub-page, which reads the same up and down buttons.
    if (I(SOUND_IN_CONFIG) == 0)
        I(SOUND_CURSOR) = DebugMenu_Wrap(I(SOUND_CURSOR) + _UpDown(&DebugPad_Trg), SOUND_ROW_COUNT);
    const bool bA = DebugPad_Trg(EDebugPad::A);
    switch (I(SOUND_CURSOR))
    {
        case ROW_PLAY:
            // Moved before A is tested, so left or right together with A plays the newly chosen
            // entry.
            I(SOUND_PLAY_INDEX) =
                DebugMenu_Wrap(I(SOUND_PLAY_INDEX) + _LeftRight(&DebugPad_Trg), _BgmCount());
            if (bA)
            {
                // Stops first, because the new handle overwrites the only record of the old one.
                _StopHeldMusic();
                I(SOUND_HANDLE) =
                    Battle_Builtin(EBuiltin::_Prog_BGMPlay, 2, _WorkId(I(SOUND_PLAY_INDEX)), I(SOUND_VOLUME));
            }
            break;
        case ROW_STOP:
            if (bA && _HoldsMusic())
            {
                _StopHeldMusic();
                I(SOUND_HANDLE) = -1;
            }
            break;
        case ROW_PLAY_FADE_IN:
            if (bA)
            {
                _StopHeldMusic();
                I(SOUND_HANDLE) =
                    Battle_Builtin(EBuiltin::_Prog_BGMPlayWithFadeIn, 3, _WorkId(I(SOUND_PLAY_INDEX)),
                                   I(SOUND_VOLUME), I(SOUND_FADE));
            }
            break;
        case ROW_FADE_OUT:
            // The handle is kept after a fade-out, so the same music can still be faded in or
            // stopped.
            if (bA && _HoldsMusic())
                Battle_Builtin(EBuiltin::_Prog_BGMVolumeFadeOut, 2, I(SOUND_HANDLE), I(SOUND_FADE));
            break;
        case ROW_FADE_IN:
            if (bA && _HoldsMusic())
                Battle_Builtin(EBuiltin::_Prog_BGMVolumeFadeIn, 3, I(SOUND_HANDLE), I(SOUND_VOLUME),
                               I(SOUND_FADE));
            break;
        case ROW_VOLUME:
            // Reads the held state, so the volume moves by 1 per frame: 100 to 50 takes 50 frames.
            I(SOUND_VOLUME) = Clamp(I(SOUND_VOLUME) + _LeftRight(&DebugPad_Now), 0, MAX_VOLUME);
            break;
        case ROW_FADE_TIME:
            // One press is one step of 10: from 60, right gives 70. A press at 0 or 300 that would
            // go past the limit changes nothing.
            I(SOUND_FADE) = Clamp(I(SOUND_FADE) + FADE_STEP * _LeftRight(&DebugPad_Trg), 0, MAX_FADE_FRAMES);
            break;
        case ROW_CONFIG:
            // The A press that opens the sub-page does not run it; its first frame is the next
            // call, with the cursor back on the first row.
            if (I(SOUND_IN_CONFIG) == 0)
            {
                if (bA)
                {
                    I(SOUND_CONFIG_CURSOR) = 0;
                    I(SOUND_IN_CONFIG) = 1;
                }
            }
            else if (tvarnik_debug_sound_virtual_config() == 1)
                I(SOUND_IN_CONFIG) = 0;
            break;
        case ROW_EXIT:
            if (bA)
            {
                _StopHeldMusic();
                I(SOUND_HANDLE) = -1;
                return 1;
            }
            break;
        default:
            Battle_Assert(0, "Invalid Sound Debug Step.(%d)\n", I(SOUND_CURSOR));
            break;
    }
    return 0;
}
BATTLE_FUNCTION(tvarnik_debug_sound_ctrl, 0)

int32 tvarnik_debug_sound_virtual_config()
{
    const int32 Count = _BgmCount();
    I(SOUND_CONFIG_CURSOR) = DebugMenu_Wrap(I(SOUND_CONFIG_CURSOR) + _UpDown(&DebugPad_Trg), Count);
    // Writes the live table row. With more than four sounds, right on row 3 holding 3 stores 4,
    // and the list shows "BGM ID:4 = WORK ID 4" with the mark, since the id is printed from 1 and
    // the work id as stored.
    if (auto* R = BattleRecord_FindRow<FBgmConfigRow>(PLANDTID_t_battle_bgm_config, I(SOUND_CONFIG_CURSOR)))
        R->km_bgm_id = DebugMenu_Wrap(R->km_bgm_id + _LeftRight(&DebugPad_Trg), Count);

    DebugMenu_Print(384, 64, "<--BGM Config-->");
    const int32 Rows = DebugConsole_RowCount(PLANDTID_t_battle_bgm_config);
    for (int32 Row = 0; Row < Rows; ++Row)
    {
        const int32 WorkId = _WorkId(Row);
        DebugMenu_Print(406, DebugMenu_RowY(Row), "BGM ID:%d = WORK ID %d", Row + 1, WorkId);
        if (WorkId != Row)
            DebugMenu_Print(576, DebugMenu_RowY(Row), "[Cusomized]");
    }
    DebugMenu_CursorMark(388, DebugMenu_RowY(I(SOUND_CONFIG_CURSOR)));
    // One 16-pixel line per row plus two for title and margin: 10 rows give a height of 192.
    DebugMenu_Box(376, 56, 288, (Rows + 2) * 16, SOUND_BOX);
    return DebugPad_Trg(EDebugPad::B) ? 1 : 0;
}
BATTLE_FUNCTION(tvarnik_debug_sound_virtual_config, 0)

int32 tvarnik_debug_sound_draw_menu()
{
    DebugMenu_Print(64, 64, "<--Sound Menu-->");
    DebugMenu_Print(88, DebugMenu_RowY(ROW_PLAY), "[Exec] Play (%d / %d)", I(SOUND_PLAY_INDEX) + 1,
                    _BgmCount());
    DebugMenu_Print(88, DebugMenu_RowY(ROW_STOP), "[Exec] Stop");
    DebugMenu_Print(88, DebugMenu_RowY(ROW_PLAY_FADE_IN), "[Exec] PlayWithFadeIn");
    DebugMenu_Print(88, DebugMenu_RowY(ROW_FADE_OUT), "[Exec] VolumeFadeOut");
    DebugMenu_Print(88, DebugMenu_RowY(ROW_FADE_IN), "[Exec] VolumeFadeIn");
    DebugMenu_Print(88, DebugMenu_RowY(ROW_VOLUME), "Target Volume : %d", I(SOUND_VOLUME));
    DebugMenu_Print(88, DebugMenu_RowY(ROW_FADE_TIME), "Fade Time(Frame) : %d", I(SOUND_FADE));
    DebugMenu_Print(88, DebugMenu_RowY(ROW_CONFIG), "SoundConfig");
    DebugMenu_Print(88, DebugMenu_RowY(ROW_EXIT), "Exit");
    // Hidden while the sub-page shows its own mark, so one cursor is visible at a time.
    if (I(SOUND_IN_CONFIG) == 0)
        DebugMenu_CursorMark(68, DebugMenu_RowY(I(SOUND_CURSOR)));
    // 176 is (9 rows + 2) * 16, so it has to grow by 16 with each row added to ESoundRow.
    DebugMenu_Box(56, 56, 288, 176, SOUND_BOX);
    DebugMenu_Print(64, 256, "<--Sound Status-->");
    DebugMenu_Box(56, 248, 288, 48, 0x803F003Fu);
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_sound_draw_menu, 0)

// ---- Effect-timeline test ----

int32 tvarnik_debug_vorlplay_init()
{
    I(VORL_INDEX) = 0;
    I(VORL_HANDLE) = -1;
    I(VORL_PLAY_TIME) = 0;
    // The B test blows this unit and binds its timeline to it, so it has to be created before the
    // first step.
    Battle_Builtin(EBuiltin::_Prog_CreateUnitModel, 8, TEST_UNIT, TEST_CHARACTER_ROW, 0, 0, 0, 100, 100, 0);
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_vorlplay_init, 0)

int32 tvarnik_debug_vorlplay_step()
{
    I(VORL_INDEX) = DebugMenu_Wrap(I(VORL_INDEX) + _UpDown(&DebugPad_Rep), _VorlCount());
    // One action per frame: A wins over B, and B over X.
    if (DebugPad_Trg(EDebugPad::A))
    {
        tvarnik_debug_vorlplay_delete_vorl();
        _StartVorl(Battle_Builtin(EBuiltin::_Prog_RunCommonVorl, 2, I(VORL_INDEX), 0));
    }
    else if (DebugPad_Trg(EDebugPad::B))
    {
        // Ends the old loop while its handle is still known; _StartVorl then replaces it.
        tvarnik_debug_vorlplay_delete_vorl();
        Battle_Builtin(EBuiltin::_Prog_BlowRagdoll, 8, TEST_UNIT, 100, 0, 0, 0, 500, 0, -1);
        _StartVorl(Battle_Builtin(EBuiltin::_Prog_RunCommonVorlBindCaster, 3, TEST_UNIT, BLOW_TIMELINE, 0));
    }
    else if (DebugPad_Trg(EDebugPad::X))
    {
        tvarnik_debug_vorlplay_delete_vorl();
        // Leaves before the status is drawn, so the last frame of the page shows no box.
        return 1;
    }
    tvarnik_debug_vorlplay_drawstatus();
    return 0;
}
BATTLE_FUNCTION(tvarnik_debug_vorlplay_step, 0)

int32 tvarnik_debug_vorlplay_delete_vorl()
{
    const int32 Handle = I(VORL_HANDLE);
    // A timeline that does not loop is left to run out. The handle is kept, so the status goes on
    // describing this timeline until another starts.
    if (Handle != -1 && Battle_Builtin(EBuiltin::_Prog_IsLoopVorl, 1, Handle))
        Battle_Builtin(EBuiltin::_Prog_SetLoopEndVorl, 1, Handle);
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_vorlplay_delete_vorl, 0)

int32 tvarnik_debug_vorlplay_drawstatus()
{
    int32 Running = 0;
    int32 Looping = 0;
    const int32 Handle = I(VORL_HANDLE);
    if (Handle >= 0)
    {
        Running = Battle_Builtin(EBuiltin::_Prog_IsRunningVorl, 1, Handle);
        Looping = Battle_Builtin(EBuiltin::_Prog_IsLoopVorl, 1, Handle);
        // Drawing also advances the time, so this must run once per frame. The count stops when
        // the timeline ends and stays readable.
        if (Running > 0)
            I(VORL_PLAY_TIME) = appWrapAdd(I(VORL_PLAY_TIME), 1);
    }
    DebugMenu_Print(64, 64, "<--Define Effect Name Vorl-->");
    DebugMenu_Print(88, 80, "%d / %d", I(VORL_INDEX), _VorlCount());
    DebugMenu_Print(88, 96, "IsRunning : %d (PlayTime = %d)", Running, I(VORL_PLAY_TIME));
    DebugMenu_Print(88, 112, "IsLooping : %d", Looping);
    DebugMenu_Box(56, 56, 256, 80, DEBUG_MENU_BLUE);
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_vorlplay_drawstatus, 0)
