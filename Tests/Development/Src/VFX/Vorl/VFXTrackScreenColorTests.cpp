// The screen colour, character alpha and fade tracks: what they stage in the
// VFX hook, the alpha they give the units and the fades they ask for.
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Development/Src/VFX/Vorl/VFXTrackScreenColor.h"
#include "Tests/Development/Src/VFX/Vorl/BattleTrackTestKit.h"
#include "Tests/Development/Src/VFX/Vorl/VorlEquipTestKit.h"

#include <cstdio>
#include <string>

namespace
{
// Builds short timelines from property text, plays them frame by frame and checks what the tracks
// leave in the VFX hook, on three pawns and in the window manager's fade layers. The helpers here
// write curve objects as text. The fixture below installs the hook and window manager and keeps
// the current asset and play in Asset and Play. A test calls PlayTracks first, may then swap a
// curve on the asset's track, and only then runs frames. Expected values are chosen so that track
// time and timeline time, or an untouched and a written value, give different numbers.
std::string Num(float V)
{
    char Text[32];
    // Six decimals are enough for the values used here: 0.1f is written as 0.100000, which rounds
    // back to the same float, so colours can be compared exactly. The size argument keeps the
    // write inside Text.
    std::snprintf(Text, sizeof(Text), "%f", double(V));
    return Text;
}

// Property lines of a constant curve named Name on property Property.
std::string VectorCurve(const std::string& Property, const std::string& Name, const FVector& V)
{
    // The object block comes before the property line because that line refers to the curve by
    // class and name. Both uses of Name must agree.
    return "        Begin Object Class=DistributionVectorConstant Name=" + Name + "\n" +
           "            Constant=(X=" + Num(V.X) + ",Y=" + Num(V.Y) + ",Z=" + Num(V.Z) + ")\n" +
           "        End Object\n        " + Property + "=(Distribution=DistributionVectorConstant'" + Name +
           "')\n";
}
// The scalar twin of VectorCurve: the same object block and reference, with a single number for
// Constant.
std::string FloatCurve(const std::string& Property, const std::string& Name, float V)
{
    return "        Begin Object Class=DistributionFloatConstant Name=" + Name + "\n" +
           "            Constant=" + Num(V) + "\n        End Object\n        " + Property +
           "=(Distribution=DistributionFloatConstant'" + Name + "')\n";
}

// The fixture puts its own hook and window manager where the tracks look for them, so each test
// can read back what was staged. Both are reached through global state, which is why TearDown has
// to undo every step of SetUp.
class VFXTrackScreenColorTest : public FVorlBattleTrackTest
{
protected:
    void SetUp() override
    {
        FVorlBattleTrackTest::SetUp();
        Hook = std::make_unique<CVFXManager>(false);
        SetVFXHook(Hook.get());
        Windows = UPellWindowManager::CreateInstance();
        // The fade test rewrites GIsGame for each case. It is saved here so that TearDown can put
        // it back for the tests that follow.
        bSavedGame = GIsGame;
    }
    void TearDown() override
    {
        GIsGame = bSavedGame;
        UPellWindowManager::DestroyInstance();
        // The global hook pointer is cleared before Hook is destroyed, so it does not point at a
        // dead manager while the base class tears down.
        SetVFXHook(nullptr);
        Hook.reset();
        FVorlBattleTrackTest::TearDown();
    }
    // Overwrites Asset and Play, so a test that plays more than once must stop the earlier play
    // first. Returns null when the text yields no asset. Requests come from the caller so that a
    // test can leave out a pawn.
    UVFXVorlComponent* PlayTracks(const TArray<FVorlTrackDesc>& Tracks, const FVorlPlayParam& R)
    {
        Asset = MakeVorl(VorlText("VT_Screen", 3.0f, Tracks));
        Play = Asset ? PlayVorl(Asset, R) : nullptr;
        return Play;
    }
    void Frames(int32 Count, float Delta)
    {
        for (int32 I = 0; I < Count; ++I)
            Frame(Play, Delta);
    }

    std::unique_ptr<CVFXManager> Hook;
    UPellWindowManager* Windows = nullptr;
    UVFXVorl* Asset = nullptr;
    UVFXVorlComponent* Play = nullptr;
    bool bSavedGame = false;
};

// ---- Screen colour ----

// Curve objects are named after their track: names are looked up in the timeline's package.
std::string ColourTrack(const std::string& Track, const FVector& Bg, const FVector& Fog, float ValueB)
{
    // Luminance (0.5) and percentage (40) are the same for every track built here; background, fog
    // and value B vary, so the mixing test can tell first, averaged and added apart.
    return VectorCurve("BgColorCurve", Track + "Bg", Bg) + VectorCurve("FogColorCurve", Track + "Fog", Fog) +
           VectorCurve("LuminanceCurve", Track + "Lum", FVector(0.5f, 0.5f, 0.5f)) +
           FloatCurve("ScreenPercentCurve", Track + "Pct", 40.0f) +
           FloatCurve("ScreenValueBCurve", Track + "VB", ValueB);
}

TEST_F(VFXTrackScreenColorTest, ScreenColourStagesItsCurvesOnTrackTimeAndSwitchesOffAtTheStop)
{
    PlayTracks({{"VFXTrackBgColor", "Colour", VORLTRACK_Enabled, 1.0f, 2.0f,
                 ColourTrack("Colour", FVector(0.1f, 0.2f, 0.3f), FVector(1, 0, 0), 2.0f)}},
               Request());
    // Value A gets a curve that returns its input time, which exposes the clock the track uses. It
    // can be set after the play has started because no frame has run yet.
    Cast<UVFXTrackBgColor>(Asset->Tracks[0])->ScreenValueACurve.Distribution =
        ConstructObject<UVorlTestTimeCurve>();
    for (int32 I = 0; I < 12; ++I) // 1.2 s: 0.2 into the track
    {
        Hook->EndScreenParamAccumulate(); // each frame stages anew
        Frame(Play, 0.1f);
    }
    EXPECT_EQ(Hook->GetStagedScreenMode(), 1);
    EXPECT_EQ(Hook->GetStagedScreenColor0(), FLinearColor(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(Hook->GetStagedScreenColor3(), FLinearColor(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Hook->GetStagedScreenColor4(), FLinearColor(0.5f, 0.5f, 0.5f, 1.0f));
    // A tolerance is needed because the time is the sum of twelve steps of 0.1f, which is not
    // exactly 1.2.
    EXPECT_NEAR(Hook->GetStagedScreenValueA(), 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(Hook->GetStagedScreenPercent(), 40.0f);
    EXPECT_FLOAT_EQ(Hook->GetStagedScreenValueB(), 2.0f);
    Play->StopAll();
    // The mode drops to 0 through the stop itself: no new accumulation is begun between StopAll
    // and this check.
    EXPECT_EQ(Hook->GetStagedScreenMode(), 0);
}

// Each staged value has its own rule when two tracks write in one frame. Fog red (1,0,0) and blue
// (0,0,1) average to (0.5,0,0.5), value B adds 2 and 3 to 5, and the background keeps the first
// track's 0.1.
TEST_F(VFXTrackScreenColorTest, TwoColourTracksInOneFrameMix)
{
    PlayTracks({{"VFXTrackBgColor", "First", VORLTRACK_Enabled, 0.0f, 2.0f,
                 ColourTrack("First", FVector(0.1f, 0.1f, 0.1f), FVector(1, 0, 0), 2.0f)},
                {"VFXTrackBgColor", "Second", VORLTRACK_Enabled, 0.0f, 2.0f,
                 ColourTrack("Second", FVector(0.9f, 0.9f, 0.9f), FVector(0, 0, 1), 3.0f)}},
               Request());
    Hook->EndScreenParamAccumulate(); // a new frame stages anew
    Frame(Play, 0.1f);
    EXPECT_EQ(Hook->GetStagedScreenColor0(), FLinearColor(0.1f, 0.1f, 0.1f, 1.0f)) << "the first wins";
    EXPECT_EQ(Hook->GetStagedScreenColor3(), FLinearColor(0.5f, 0.0f, 0.5f, 1.0f)) << "averaged";
    EXPECT_FLOAT_EQ(Hook->GetStagedScreenValueB(), 5.0f) << "added";
    // Both tracks give 40, so a sum would show as 80.
    EXPECT_FLOAT_EQ(Hook->GetStagedScreenPercent(), 40.0f);
}

// ---- Character alpha ----

class VFXTrackCharaAlphaTest : public VFXTrackScreenColorTest
{
protected:
    // Needs the base SetUp first, for the pawns and the hook. The three pawns go into separate
    // unit slots with gaps between them, so a group has to be found by walking the battle's units.
    void SetUp() override
    {
        VFXTrackScreenColorTest::SetUp();
        Host = MakeBattle() ? FVFXVorlManager::GetQuorBattle() : nullptr;
        Other = MakePawn(5);
        Host->UnitPawns[3] = Caster;
        Host->UnitPawns[5] = Other;
        Host->UnitPawns[7] = Target;
        // Caster and Target share the model CA0101 but differ in letter case, and Other has a
        // different model. The by-model cases depend on this.
        GiveMesh(Caster, "AlphaPkg.CA0101_SK_00");
        GiveMesh(Target, "AlphaPkg.ca0101_SK_01");
        GiveMesh(Other, "AlphaPkg.CA0202_SK_00");
    }
    // The body component is created with the pawn as its outer and carries a mesh whose name holds
    // the model code that the by-model flag compares.
    static void GiveMesh(AQuorPawnBase* Pawn, const std::string& Name)
    {
        auto* Body = ConstructObject<USkeletalMeshComponent>(Pawn);
        Body->SkeletalMesh = MakeNamed<USkeletalMesh>(Name);
        Pawn->Mesh = Body;
    }
    // Sets all three pawns to 0.25 before playing, so a pawn the track does not touch is
    // recognised by that value. The alpha curve is not part of the text: the caller assigns it
    // through AlphaTrack before the first frame.
    UVFXVorlComponent* PlayAlpha(uint8 Unit, uint32 Flags, const std::string& Model, float Start = 0.0f,
                                 float End = 1.0f)
    {
        for (AQuorPawnBase* Pawn : {Caster, Target, Other})
            Pawn->ActorAlpha = 0.25f;
        return PlayTracks({{"VFXTrackCharaAlpha", "Alpha", VORLTRACK_Enabled, Start, End,
                            "        AlphaUnit=" + std::to_string(Unit) + "\n        AlphaFlags=" +
                                std::to_string(Flags) + "\n        AlphaModelName=\"" + Model + "\"\n"}},
                          Request());
    }
    // Reads Asset, so it is valid only after a play has been set up.
    UVFXTrackCharaAlpha* AlphaTrack() const { return Cast<UVFXTrackCharaAlpha>(Asset->Tracks[0]); }

    AQuorBattle* Host = nullptr;
    AQuorPawnBase* Other = nullptr;
};

TEST_F(VFXTrackCharaAlphaTest, TheAlphaGoesToTheChosenUnits)
{
    struct FCase
    {
        const char* Name;
        uint8 Unit;
        uint32 Flags;
        const char* Model;
        float Value;
        float Caster, Target, Other; // alpha after a frame; 0.25 untouched
    };
    constexpr float U = 0.25f;
    // The model CA0101 reaches Caster and Target whatever the letter case. CA0101_ is a true
    // prefix of the caster's mesh name and still matches nothing, so this is not a plain prefix
    // test. A group with no flag picks nobody, even with a model name given. From 0.98 the alpha
    // is raised to 1, while 0.979 is passed on as it is.
    const FCase Cases[] = {
        {"unit A", VORLALPHA_UnitA, 0, "", 0.5f, 0.5f, U, U},
        {"unit B", VORLALPHA_UnitB, 0, "", 0.5f, U, 0.5f, U},
        {"all but A", VORLALPHA_Group, VORLALPHA_AllButA, "", 0.5f, U, 0.5f, 0.5f},
        {"all but B", VORLALPHA_Group, VORLALPHA_AllButB, "", 0.5f, 0.5f, U, 0.5f},
        {"all but both", VORLALPHA_Group, VORLALPHA_AllButA | VORLALPHA_AllButB, "", 0.5f, U, U, 0.5f},
        {"by model, any case", VORLALPHA_Group, VORLALPHA_ByModel, "CA0101", 0.5f, 0.5f, 0.5f, U},
        {"a model name of seven never matches", VORLALPHA_Group, VORLALPHA_ByModel, "CA0101_", 0.5f, U, U, U},
        {"a group without a flag", VORLALPHA_Group, 0, "CA0101", 0.5f, U, U, U},
        {"0.98 is opaque", VORLALPHA_UnitA, 0, "", 0.98f, 1.0f, U, U},
        {"just below stays", VORLALPHA_UnitA, 0, "", 0.979f, 0.979f, U, U},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        PlayAlpha(C.Unit, C.Flags, C.Model);
        AlphaTrack()->AlphaCurve.Distribution = MakeConstantCurve(C.Value);
        Frames(2, 0.1f);
        EXPECT_FLOAT_EQ(Caster->ActorAlpha, C.Caster);
        EXPECT_FLOAT_EQ(Target->ActorAlpha, C.Target);
        EXPECT_FLOAT_EQ(Other->ActorAlpha, C.Other);
        // The play is stopped before the next case, so its track cannot write alphas over the
        // fresh 0.25 values.
        Play->StopAll();
    }
}

TEST_F(VFXTrackCharaAlphaTest, TheStopShowsTheLastFrameOnTrackTime)
{
    // f(t) = t on a track from 1 to 1.5: the last frame shows 0.5; the
    // absolute end time 1.5 would snap the unit to opaque.
    PlayAlpha(VORLALPHA_UnitA, 0, "", 1.0f, 1.5f);
    AlphaTrack()->AlphaCurve.Distribution = ConstructObject<UVorlTestTimeCurve>();
    Frames(12, 0.1f);
    EXPECT_NEAR(Caster->ActorAlpha, 0.2f, 1e-5f);
    // The stop comes at 1.2 s, before the track's own end at 1.5, so the 0.5 below can only come
    // from the stop jumping to the end of the track.
    InstanceOf(Play, "Alpha")->Terminate();
    EXPECT_FLOAT_EQ(Caster->ActorAlpha, 0.5f);
}

TEST_F(VFXTrackCharaAlphaTest, AMissingUnitOrHostChangesNothing)
{
    FVorlPlayParam NoTarget = Request();
    NoTarget.Target = nullptr;
    // Seeded once for both halves of the test. The curves give 0.5, so a write in either half
    // would still show in the checks at the end.
    Caster->ActorAlpha = Target->ActorAlpha = 0.25f;
    PlayTracks({{"VFXTrackCharaAlpha", "Alpha", VORLTRACK_Enabled, 0.0f, 1.0f, "        AlphaUnit=1\n"}},
               NoTarget);
    AlphaTrack()->AlphaCurve.Distribution = MakeConstantCurve(0.5f);
    Frames(2, 0.1f);
    Play->StopAll();
    // The second half plays a group with no battle to take units from. The first play has to be
    // stopped before the battle goes away.
    FVFXVorlManager::DestroyQuorBattle();
    PlayTracks({{"VFXTrackCharaAlpha", "Alpha", VORLTRACK_Enabled, 0.0f, 1.0f,
                 "        AlphaUnit=2\n        AlphaFlags=1\n"}},
               Request());
    AlphaTrack()->AlphaCurve.Distribution = MakeConstantCurve(0.5f);
    Frames(2, 0.1f);
    Play->StopAll();
    EXPECT_FLOAT_EQ(Caster->ActorAlpha, 0.25f);
    EXPECT_FLOAT_EQ(Target->ActorAlpha, 0.25f);
}

// ---- Fade ----

TEST_F(VFXTrackScreenColorTest, TheFadeTrackFadesLayerOneAndOnlyAClearFadeEndsIt)
{
    // Layer 1 as each case finds it: opaque red, at rest.
    const FLinearColor Red(1.0f, 0.0f, 0.0f, 1.0f);
    // The expected state of one fade layer. Target and Duration count only while bRunning is set;
    // Same skips them otherwise.
    struct FLayer
    {
        bool bRunning;
        FLinearColor Current;
        FLinearColor Target;
        float Duration;
    };
    struct FCase
    {
        const char* Name;
        uint32 Flags;
        bool bPreview;
        FLayer AtStart;
        FLayer AtStop;
    };
    // The clear fade ignores FadeColor and heads for (0,0,0,0). When the stop ends it, the current
    // colour is (1,0,0,0): the alpha is gone but the red stays. The plain fade is still running
    // after the stop, with its target unchanged.
    const FCase Cases[] = {
        {"to the colour: it stays after the stop",
         0,
         false,
         {true, Red, FLinearColor(0.2f, 0.4f, 0.6f, 1.0f), 0.5f},
         {true, Red, FLinearColor(0.2f, 0.4f, 0.6f, 1.0f), 0.5f}},
        {"clear: to transparent black, then ended",
         VORLFADE_Clear,
         false,
         {true, Red, FLinearColor(0, 0, 0, 0), 0.5f},
         {false, FLinearColor(1, 0, 0, 0), FLinearColor(0, 0, 0, 0), 0.5f}},
        {"an editor preview fades nothing", VORLFADE_Clear, true, {false, Red, Red, 0.0f}, {false, Red, Red, 0.0f}},
    };
    // TearDown restores GIsGame but not GIsEditor, so this flag is saved and restored by the test.
    const bool bSavedEditor = GIsEditor;
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        GIsEditor = C.bPreview;
        GIsGame = !C.bPreview;
        // The first case leaves its fade running, so the layers are cleared before each case. The
        // fade of zero duration that follows puts layer 1 at red without leaving it running.
        Windows->Reset();
        Windows->SetFade(1, Red.R, Red.G, Red.B, Red.A, 0.0f);
        PlayTracks({{"VFXTrackFade", "Fade", VORLTRACK_Enabled, 0.0f, 1.0f,
                     "        FadeFlags=" + std::to_string(C.Flags) +
                         "\n        FadeColor=(X=0.2,Y=0.4,Z=0.6)\n        FadeTime=0.5\n"}},
                   Request());
        ASSERT_NE(Cast<UVFXTrackFade>(Asset->Tracks[0]), nullptr);
        // One frame starts the fade but does not move it on: Current is still full red at this
        // point, although 0.1 s of a 0.5 s fade has passed on the timeline.
        Frame(Play, 0.1f);
        auto Same = [this](const FLayer& Want)
        {
            // A failed assertion here leaves only the lambda, not the test; it guards the index 1
            // below.
            ASSERT_GE(Windows->GetFadeLayers().size(), 2u);
            const FPellFadeLayer& Got = Windows->GetFadeLayers()[1];
            EXPECT_EQ(Got.IsRunning(), Want.bRunning);
            EXPECT_EQ(Got.Current, Want.Current);
            if (Want.bRunning)
            {
                // The colour comes from property text, so it is compared with a small tolerance.
                EXPECT_NEAR(Got.Target.R, Want.Target.R, 1e-6f);
                EXPECT_NEAR(Got.Target.G, Want.Target.G, 1e-6f);
                EXPECT_NEAR(Got.Target.B, Want.Target.B, 1e-6f);
                EXPECT_EQ(Got.Target.A, Want.Target.A);
                EXPECT_FLOAT_EQ(Got.Duration, Want.Duration);
            }
            EXPECT_FALSE(Windows->IsFading(0)); // layer 0 is the Matinee's
        };
        Same(C.AtStart);
        Play->StopAll();
        Same(C.AtStop);
    }
    GIsEditor = bSavedEditor;
}

TEST_F(VFXTrackScreenColorTest, AFadeWithoutAWindowManagerDoesNothing)
{
    // Removes the instance made in SetUp; TearDown will call DestroyInstance again with none left.
    // From here on Windows must not be used.
    UPellWindowManager::DestroyInstance();
    PlayTracks({{"VFXTrackFade", "Fade", VORLTRACK_Enabled, 0.0f, 1.0f, "        FadeFlags=1\n"}}, Request());
    Frame(Play, 0.1f);
    Play->StopAll();
    // Also shows that the track does not create a window manager for itself.
    EXPECT_EQ(UPellWindowManager::GetInstance(), nullptr);
}
} // namespace
