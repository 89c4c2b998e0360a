/*
 * Drives two debug pages, sound and effect timeline, one frame at a time and checks the built-ins
 * they call, the text and boxes they draw and the ints they keep between frames. Each fixture puts
 * in its answers for the starting built-ins and then runs the page's init, so a start hands out a
 * predictable handle. On() and Step() set the frame's buttons and run the page once. The call log
 * runs on over several frames until Builtins.Clear(), so the order of calls across frames can be
 * compared.
 */
#include "Development/Src/QuorGame/Battle/Debug/DebugSoundPages.h"

#include "DebugMenuFixture.h"

namespace
{
using FBgmConfigRow = FQuorPlanDatat_battle_bgm_configSt;

// Indexes for Int(), where the pages keep their state. The timeline page uses 19 to 21 as well,
// with other meanings (20 is a cursor here and a handle there), so a page's values hold only after
// its own init.
constexpr int32 SOUND_HANDLE = 19, SOUND_CURSOR = 20, SOUND_VOLUME = 21, SOUND_FADE = 22;
constexpr int32 SOUND_PLAY_INDEX = 23, SOUND_IN_CONFIG = 24, SOUND_CONFIG_CURSOR = 25;
constexpr int32 VORL_INDEX = 19, VORL_HANDLE = 20, VORL_PLAY_TIME = 21;
constexpr int32 BGM_COUNT = 4;

// Cursor values of the sound page, in the order its rows are drawn: row N stands at y = 80 + 16 *
// N, so VOLUME (5) is at 160. Moving an entry would send presses to the wrong row.
enum ERow : int32
{
    PLAY,
    STOP,
    PLAY_FADE_IN,
    FADE_OUT,
    FADE_IN,
    VOLUME,
    FADE_TIME,
    CONFIG,
    EXIT
};

class SoundTest : public FDebugMenuTest
{
protected:
    void SetUp() override
    {
        FDebugMenuTest::SetUp();
        Rows(PLANDTID_define_sound_name, 4, BGM_COUNT, false);
        Rows(PLANDTID_t_battle_bgm_config, int32(sizeof(FBgmConfigRow)), BGM_COUNT);
        // A row counts as customised when its music differs from its own index, so the plain state
        // is row N holding N; with zeros, rows 1 to 3 would be marked.
        for (int32 Bgm = 0; Bgm < BGM_COUNT; ++Bgm)
            Config(Bgm).km_bgm_id = Bgm;
        // Each start answers the next handle: 100, 101, ...
        Builtins.Answer(EBuiltin::_Prog_BGMPlay, [this](const BuiltinArgs&) { return NextHandle++; });
        Builtins.Answer(EBuiltin::_Prog_BGMPlayWithFadeIn,
                        [this](const BuiltinArgs&) { return NextHandle++; });
        tvarnik_debug_sound_init();
    }
    FBgmConfigRow& Config(int32 Row)
    {
        return *reinterpret_cast<FBgmConfigRow*>(Set->Sheets[PLANDTID_t_battle_bgm_config].GetRow(Row));
    }
    // One frame of the page on Row with these buttons; the control's result.
    int32 On(int32 Row, std::initializer_list<EDebugPad> Press, std::initializer_list<EDebugPad> Hold = {})
    {
        // Written on each call, so a test need not walk to the row, and a cursor move made by the
        // page lasts only until the next On().
        Int(SOUND_CURSOR) = Row;
        Frame(Press, Hold);
        return tvarnik_debug_sound_main();
    }
    // The music calls in order, as (built-in, arguments).
    std::vector<std::pair<EBuiltin, std::vector<int32>>> MusicCalls() const
    {
        std::vector<std::pair<EBuiltin, std::vector<int32>>> Out;
        for (const FBuiltinCall& C : Builtins.Calls)
            if (C.Id == EBuiltin::_Prog_BGMPlay || C.Id == EBuiltin::_Prog_BGMStop ||
                C.Id == EBuiltin::_Prog_BGMPlayWithFadeIn || C.Id == EBuiltin::_Prog_BGMVolumeFadeOut ||
                C.Id == EBuiltin::_Prog_BGMVolumeFadeIn)
                Out.emplace_back(C.Id, C.Args);
        return Out;
    }

    int32 NextHandle = 100;
};

TEST_F(SoundTest, PlayingAgainStopsTheFirstPieceFirst)
{
    // Index 2 is mapped to music 3: the 3 expected below proves that the play rows pass the
    // configured music and not the play index.
    Config(2).km_bgm_id = 3;
    On(PLAY, {EDebugPad::Right});
    On(PLAY, {EDebugPad::Right});
    On(PLAY, {EDebugPad::A});
    EXPECT_TRUE(Drew(88, 80, "[Exec] Play (3 / 4)"));
    On(PLAY_FADE_IN, {EDebugPad::A});
    On(PLAY, {EDebugPad::A});
    using E = EBuiltin;
    // The 100 after a music id is the target volume, while the lone 100 and 101 are the handles of
    // the first two starts. The old handle must be stopped before the new start overwrites it, or
    // the page would have no handle left to stop that piece with.
    const std::vector<std::pair<EBuiltin, std::vector<int32>>> Expected = {
        {E::_Prog_BGMPlay, {3, 100}},
        {E::_Prog_BGMStop, {100}},
        {E::_Prog_BGMPlayWithFadeIn, {3, 100, 60}},
        {E::_Prog_BGMStop, {101}},
        {E::_Prog_BGMPlay, {3, 100}}};
    EXPECT_EQ(MusicCalls(), Expected);
    EXPECT_EQ(Int(SOUND_HANDLE), 102);

    // The first Stop ends 102 and sets the handle to -1; the second finds no handle and calls
    // nothing, so two presses log one call.
    Builtins.Clear();
    On(STOP, {EDebugPad::A});
    EXPECT_EQ(Int(SOUND_HANDLE), -1);
    On(STOP, {EDebugPad::A});
    EXPECT_EQ(MusicCalls(),
              (std::vector<std::pair<EBuiltin, std::vector<int32>>>{{E::_Prog_BGMStop, {102}}}));
}

TEST_F(SoundTest, PlayIndexWrapsOverTheSoundNames)
{
    On(PLAY, {EDebugPad::Left});
    EXPECT_EQ(Int(SOUND_PLAY_INDEX), 3);
    On(PLAY, {EDebugPad::Right});
    EXPECT_EQ(Int(SOUND_PLAY_INDEX), 0);
    On(PLAY, {}, {EDebugPad::Right});
    EXPECT_EQ(Int(SOUND_PLAY_INDEX), 0) << "held is not pressed";
}

TEST_F(SoundTest, FadesActOnlyOnHeldMusic)
{
    On(FADE_OUT, {EDebugPad::A});
    On(FADE_IN, {EDebugPad::A});
    EXPECT_TRUE(MusicCalls().empty());

    // A piece that cannot start leaves no handle: still nothing to fade.
    Builtins.Fixed(EBuiltin::_Prog_BGMPlay, -1);
    // The failed start is itself logged, which is the one call counted below; its -1 becomes the
    // handle, so the fade out adds none.
    On(PLAY, {EDebugPad::A});
    On(FADE_OUT, {EDebugPad::A});
    EXPECT_EQ(MusicCalls().size(), 1u);

    Int(SOUND_HANDLE) = 7;
    Int(SOUND_VOLUME) = 40;
    Int(SOUND_FADE) = 90;
    Builtins.Clear();
    On(FADE_OUT, {EDebugPad::A});
    On(FADE_IN, {EDebugPad::A});
    using E = EBuiltin;
    // Fading out takes the handle and the frames; fading in takes the target volume between them.
    // Neither drops the handle, so music faded out can be faded in again.
    EXPECT_EQ(MusicCalls(),
              (std::vector<std::pair<EBuiltin, std::vector<int32>>>{
                  {E::_Prog_BGMVolumeFadeOut, {7, 90}}, {E::_Prog_BGMVolumeFadeIn, {7, 40, 90}}}));
    EXPECT_EQ(Int(SOUND_HANDLE), 7);
}

TEST_F(SoundTest, VolumeAndFadeTimeStayInTheirRanges)
{
    struct FCase
    {
        const char* Name;
        int32 Row, Field, Before;
        // These lists only point at arrays, which live as long as Cases because they are written
        // inside its own initialiser. Giving FCase a constructor that takes the lists would leave
        // them dangling.
        std::initializer_list<EDebugPad> Press, Hold;
        int32 Frames, After;
    };
    // Volume moves by 1 a frame while held and fade time by 10 a press, and the result is kept in
    // range: 295 + 10 = 305 becomes 300, and 5 - 10 = -5 becomes 0.
    const FCase Cases[] = {
        {"volume: right held, 1 a frame", VOLUME, SOUND_VOLUME, 90, {}, {EDebugPad::Right}, 4, 94},
        {"volume stops at 100", VOLUME, SOUND_VOLUME, 98, {}, {EDebugPad::Right}, 5, 100},
        {"volume stops at 0", VOLUME, SOUND_VOLUME, 2, {}, {EDebugPad::Left}, 5, 0},
        {"fade: right pressed, 10", FADE_TIME, SOUND_FADE, 60, {EDebugPad::Right}, {}, 1, 70},
        {"fade: held is not pressed", FADE_TIME, SOUND_FADE, 60, {}, {EDebugPad::Right}, 3, 60},
        {"fade stops at 300", FADE_TIME, SOUND_FADE, 295, {EDebugPad::Right}, {}, 2, 300},
        {"fade stops at 0", FADE_TIME, SOUND_FADE, 5, {EDebugPad::Left}, {}, 1, 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Int(C.Field) = C.Before;
        for (int32 F = 0; F < C.Frames; ++F)
            On(C.Row, C.Press, C.Hold);
        EXPECT_EQ(Int(C.Field), C.After);
    }
    // Both zeros are left over from the last case of each field, so reordering the cases changes
    // what these two lines must expect.
    On(VOLUME, {});
    EXPECT_TRUE(Drew(88, 160, "Target Volume : 0"));
    EXPECT_TRUE(Drew(88, 176, "Fade Time(Frame) : 0"));
}

TEST_F(SoundTest, ConfigurationPageMarksCustomisedRowsAndEditsThem)
{
    Config(1).km_bgm_id = 3;
    On(CONFIG, {EDebugPad::A});
    EXPECT_EQ(Int(SOUND_IN_CONFIG), 1);
    On(CONFIG, {EDebugPad::Down});
    EXPECT_EQ(Int(SOUND_CURSOR), CONFIG) << "the page's cursor is held while the configuration shows";
    EXPECT_EQ(Int(SOUND_CONFIG_CURSOR), 1);
    EXPECT_TRUE(Drew(406, 80, "BGM ID:1 = WORK ID 0"));
    EXPECT_TRUE(Drew(406, 96, "BGM ID:2 = WORK ID 3"));
    EXPECT_TRUE(Drew(576, 96, "[Cusomized]"));
    EXPECT_FALSE(Drew(576, 80, "[Cusomized]"));
    EXPECT_TRUE(Drew(388, 96, "-"));
    EXPECT_FALSE(Drew(68, 192, "-")) << "no sound-menu cursor mark";
    // Box heights are 32 plus 16 a row: 96 for these four rows, 176 for the nine of the sound
    // menu.
    EXPECT_TRUE(DrewBox(376, 56, 288, 96, 0x80003F3Fu));

    // Right wraps the row's music back to its own index: no mark.
    On(CONFIG, {EDebugPad::Right});
    On(CONFIG, {EDebugPad::Right});
    // From 3 the first press wraps to 0 and the second gives 1, the index of this row.
    EXPECT_EQ(Config(1).km_bgm_id, 1);
    EXPECT_FALSE(DrewText("[Cusomized]"));
    On(CONFIG, {EDebugPad::Left});
    EXPECT_EQ(Config(1).km_bgm_id, 0);

    On(CONFIG, {EDebugPad::B});
    EXPECT_EQ(Int(SOUND_IN_CONFIG), 0);
    EXPECT_EQ(Config(1).km_bgm_id, 0) << "the edit stays in the sheet";
    On(CONFIG, {});
    EXPECT_FALSE(DrewText("<--BGM Config-->"));
}

TEST_F(SoundTest, ExitStopsTheMusicAndFinishes)
{
    On(PLAY, {EDebugPad::A});
    EXPECT_EQ(On(EXIT, {}), 0);
    EXPECT_EQ(On(EXIT, {EDebugPad::A}), 1);
    EXPECT_EQ(Builtins.CallsOf(EBuiltin::_Prog_BGMStop).at(0).Args, std::vector<int32>{100});
    EXPECT_EQ(Int(SOUND_HANDLE), -1);

    // The cursor wraps over the nine rows.
    Int(SOUND_CURSOR) = 0;
    Frame({EDebugPad::Up});
    tvarnik_debug_sound_ctrl();
    EXPECT_EQ(Int(SOUND_CURSOR), EXIT);
    Frame({EDebugPad::Down});
    tvarnik_debug_sound_ctrl();
    EXPECT_EQ(Int(SOUND_CURSOR), PLAY);
}

TEST_F(SoundTest, MenuShowsTheRowsAndTheStatusBox)
{
    Int(SOUND_PLAY_INDEX) = 1;
    On(STOP, {});
    const char* const Rows[] = {"[Exec] Play (2 / 4)",   "[Exec] Stop",         "[Exec] PlayWithFadeIn",
                                "[Exec] VolumeFadeOut",  "[Exec] VolumeFadeIn", "Target Volume : 100",
                                "Fade Time(Frame) : 60", "SoundConfig",         "Exit"};
    for (int32 N = 0; N < 9; ++N)
        EXPECT_TRUE(Drew(88, 80 + 16 * N, Rows[N])) << Rows[N];
    EXPECT_TRUE(Drew(64, 64, "<--Sound Menu-->"));
    EXPECT_TRUE(Drew(68, 96, "-"));
    EXPECT_TRUE(Drew(64, 256, "<--Sound Status-->"));
    EXPECT_TRUE(DrewBox(56, 56, 288, 176, 0x80003F3Fu));
    EXPECT_TRUE(DrewBox(56, 248, 288, 48, 0x803F003Fu));
}

// ---- Effect-timeline test ----

class VorlTest : public FDebugMenuTest
{
protected:
    void SetUp() override
    {
        FDebugMenuTest::SetUp();
        Rows(PLANDTID_define_effect_name, 4, 5, false);
        // Both kinds of start draw on one counter, so handles number the starts in order: 10, 11,
        // 12.
        Builtins.Answer(EBuiltin::_Prog_RunCommonVorl, [this](const BuiltinArgs&) { return NextHandle++; });
        Builtins.Answer(EBuiltin::_Prog_RunCommonVorlBindCaster,
                        [this](const BuiltinArgs&) { return NextHandle++; });
        Builtins.Answer(EBuiltin::_Prog_IsLoopVorl,
                        [this](const BuiltinArgs& A) { return int32(Looping.count(A.Int(1))); });
        Builtins.Answer(EBuiltin::_Prog_IsRunningVorl,
                        [this](const BuiltinArgs&) { return bRunning ? 1 : 0; });
        // Runs last because init already creates the test unit, a call that a test reads back from
        // the log.
        tvarnik_debug_vorlplay_init();
    }
    int32 Step(std::initializer_list<EDebugPad> Press, std::initializer_list<EDebugPad> Repeat = {})
    {
        Frame(Press, {}, Repeat);
        return tvarnik_debug_vorlplay_step();
    }
    // Timeline starts and loop ends in order: (built-in, first argument).
    std::vector<std::pair<EBuiltin, int32>> TimelineCalls() const
    {
        // The one argument kept differs in meaning: an effect index for RunCommonVorl, a timeline
        // handle for SetLoopEndVorl.
        std::vector<std::pair<EBuiltin, int32>> Out;
        for (const FBuiltinCall& C : Builtins.Calls)
            if (C.Id == EBuiltin::_Prog_RunCommonVorl || C.Id == EBuiltin::_Prog_RunCommonVorlBindCaster ||
                C.Id == EBuiltin::_Prog_SetLoopEndVorl)
                Out.emplace_back(C.Id, C.Args.at(0));
        return Out;
    }

    int32 NextHandle = 10;
    std::set<int32> Looping;
    bool bRunning = true;
};

TEST_F(VorlTest, StartingAnotherEndsTheLoopOfTheFirst)
{
    Looping = {10};
    Step({}, {EDebugPad::Down});
    Step({}, {EDebugPad::Down});
    Step({EDebugPad::A});
    Step({EDebugPad::A});
    Step({EDebugPad::A});
    using E = EBuiltin;
    const std::vector<std::pair<EBuiltin, int32>> Expected = {
        {E::_Prog_RunCommonVorl, 2},
        {E::_Prog_SetLoopEndVorl, 10},
        {E::_Prog_RunCommonVorl, 2},
        {E::_Prog_RunCommonVorl, 2}}; // 11 does not loop: left to run out
    EXPECT_EQ(TimelineCalls(), Expected);
    EXPECT_EQ(Builtins.CallsOf(EBuiltin::_Prog_RunCommonVorl).at(0).Args, (std::vector<int32>{2, 0}));
    EXPECT_EQ(Int(VORL_HANDLE), 12);
}

TEST_F(VorlTest, StatusCountsPlayTimeWhileRunning)
{
    EXPECT_EQ(Builtins.CallsOf(EBuiltin::_Prog_CreateUnitModel).at(0).Args,
              (std::vector<int32>{0, 12, 0, 0, 0, 100, 100, 0}));
    Step({}, {EDebugPad::Up});
    EXPECT_EQ(Int(VORL_INDEX), 4) << "up from the first row wraps";
    EXPECT_TRUE(Drew(88, 80, "4 / 5"));
    EXPECT_TRUE(Drew(88, 96, "IsRunning : 0 (PlayTime = 0)")) << "no handle: nothing asked";
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_IsRunningVorl), 0);

    Looping = {10};
    Step({EDebugPad::A});
    Step({});
    // The starting frame already counts: 1 for the step that pressed A, 2 for this one.
    EXPECT_TRUE(Drew(88, 96, "IsRunning : 1 (PlayTime = 2)"));
    EXPECT_TRUE(Drew(88, 112, "IsLooping : 1"));
    EXPECT_TRUE(DrewBox(56, 56, 256, 80, 0x800000CFu));
    bRunning = false;
    Step({});
    // A stopped timeline freezes the count and does not clear it.
    EXPECT_EQ(Int(VORL_PLAY_TIME), 2);
    EXPECT_TRUE(Drew(88, 96, "IsRunning : 0 (PlayTime = 2)"));
}

TEST_F(VorlTest, BBlowsTheTestUnitAndXLeaves)
{
    Looping = {10};
    Step({EDebugPad::A});
    Step({EDebugPad::B});
    EXPECT_EQ(Builtins.CallsOf(EBuiltin::_Prog_BlowRagdoll).at(0).Args,
              (std::vector<int32>{0, 100, 0, 0, 0, 500, 0, -1}));
    EXPECT_EQ(Builtins.CallsOf(EBuiltin::_Prog_RunCommonVorlBindCaster).at(0).Args,
              (std::vector<int32>{0, 79, 0}));
    EXPECT_EQ(Int(VORL_PLAY_TIME), 1) << "reset, then this frame's count";
    // 11 is the handle of the start made by B. X must end that loop, which shows that B stored its
    // handle over 10.
    Looping = {11};
    Builtins.Clear();
    EXPECT_EQ(Step({EDebugPad::X}), 1);
    using E = EBuiltin;
    EXPECT_EQ(TimelineCalls(), (std::vector<std::pair<EBuiltin, int32>>{{E::_Prog_SetLoopEndVorl, 11}}));
    EXPECT_TRUE(Texts.empty()) << "the leaving frame draws nothing";
}
} // namespace
