/*
 * Checks that the game's steps run at the right points of a world's life: begin-play, tick, and
 * levels added or removed. Recording actors, initialisers and hooks write into one shared trace,
 * so a single comparison covers both the calls and their order across all of them. Loading a map
 * already runs begin-play, so a test installs the game's hooks before it loads. Tests then clear
 * the trace just before the step they examine. One scenario also runs with and without the game's
 * hooks, to show that their defaults leave the engine's own behaviour unchanged.
 */
#include <gtest/gtest.h>

#include "Development/Src/QuorGame/Core/QuorLevelInitializer.h"
#include "Development/Src/QuorGame/Core/ViewportDrawMode.h"
#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "EngineHooks/Integration/GameTickHooks.h"
#include "Platform/Core/Config.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineHooks.h"
#include "Tests/Platform/Engine/EngineTestTree.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Everything the engine and the game's steps do goes into one trace.
std::vector<std::string> GTrace;

// The %g format drops trailing zeros, so 0.25f reads "0.25" in a trace. The tests use deltas that
// a float holds exactly, which keeps the texts stable.
std::string Seconds(float Value)
{
    char Buffer[32];
    std::snprintf(Buffer, sizeof(Buffer), "%g", double(Value));
    return Buffer;
}

std::string LevelName(ULevel* Level)
{
    return Level ? Level->LevelName.ToString().ToUtf8() : "null";
}

// Writes a line for begin-play and for both tick stages, with the delta it was given. The Field
// map places one of these under the name Walker.
class AIntTickActor : public AActor
{
    DECLARE_CLASS(AIntTickActor, AActor, CLASS_None, Engine)
public:
    void BeginPlay() override { GTrace.push_back("actor begin-play " + GetName().ToUtf8()); }
    void Tick(float DeltaSeconds) override { GTrace.push_back("actor tick " + Seconds(DeltaSeconds)); }
    void PostWorldTick(float DeltaSeconds) override
    {
        GTrace.push_back("actor post " + Seconds(DeltaSeconds));
    }
};
IMPLEMENT_CLASS(AIntTickActor)

class UIntTickInitializer : public UQvLevelInitializer
{
    DECLARE_CLASS(UIntTickInitializer, UQvLevelInitializer, CLASS_None, Engine)
public:
    // None of these overrides calls its base, so the initialiser's only effect is a line in the
    // trace.
    void OnWorldBeginPlay(UWorld*) override { GTrace.push_back("init begin-play"); }
    void OnLevelAdded(UWorld*, ULevel* Level) override { GTrace.push_back("init added " + LevelName(Level)); }
    void OnLevelRemoved(UWorld*, ULevel* Level) override
    {
        GTrace.push_back("init removed " + LevelName(Level));
    }
};
IMPLEMENT_CLASS(UIntTickInitializer)

class FRecordingVFX : public CVFXAbstractClass
{
public:
    void CommitScreenParams() override { GTrace.push_back("commit screen"); }
    void EndScreenParamAccumulate() override { GTrace.push_back("release screen"); }
};

// A game tree with an engine object (with a recording level initialiser),
// the game's world hooks, a draw mode whose hook records its two per-frame
// steps, a recording VFX hook and the start-up step labels.
class GameTickHooksTest : public FEngineTreeTest
{
protected:
    void SetUp() override
    {
        FEngineTreeTest::SetUp();
        appRegisterEngineClasses();
        // Asking for the static classes makes them exist before the maps are loaded, since
        // Field.umap names its actor's class only by text.
        AIntTickActor::StaticClass();
        UIntTickInitializer::StaticClass();
        UQuorLevelInitializer::StaticClass();
        UObject::StaticInitClasses();
        Engine = ConstructObject<UGameEngine>(GetTransientPackage());
        // The root set keeps the engine object alive through the garbage collections that tests
        // start; TearDown takes it out again.
        Engine->AddToRoot();
        GEngine = Engine;
        GTrace.clear();
        // Starts from empty world hooks, so a test sees the game's steps only after it has called
        // InstallGame or installed the hooks itself.
        GWorldHooks = FWorldHooks();
        GIsEditor = false;
        Write("QuorGame/Maps/Field.umap", "Begin Object Class=IntTickActor Name=Walker\nEnd Object\n");
        Write("QuorGame/Maps/SubA.umap", "Begin Object Class=PathNode Name=NodeA\nEnd Object\n");
    }
    // Hooks and the global engine pointer are reset before the final garbage collection, so
    // nothing global still points to objects of this test. World and engine must leave the root
    // set first or the collection would keep them.
    void TearDown() override
    {
        GWorldHooks = FWorldHooks();
        // The VFX hook may point to the fixture's own member, which ends with the fixture.
        SetVFXHook(nullptr);
        FViewportDrawModeTable::Destroy();
        appCancelAsyncLoading();
        // World stays null in tests that load no map.
        if (World)
            World->RemoveFromRoot();
        GEngine = nullptr;
        Engine->RemoveFromRoot();
        GIsEditor = false;
        UObject::CollectGarbage();
        FEngineTreeTest::TearDown();
    }

    // Must run before Load if a test wants to see begin-play. The initialiser is set directly, so
    // these tests do not depend on the class name in the engine's configuration.
    void InstallGame()
    {
        InstallGameWorldHooks(GWorldHooks);
        Engine->LevelInitializer = ConstructObject<UIntTickInitializer>(GetTransientPackage());
        SetVFXHook(&VFX);
        // The order matters here: the table has to exist before a mode is registered, and the mode
        // has to be current before a hook can be added to it.
        FViewportDrawModeTable::Create();
        RegisterViewportDrawMode(FViewportDrawMode(TEXT("DEFAULT"), 0));
        SetViewportDrawMode(TEXT("DEFAULT"));
        FViewportDrawHook* Hook = GetCurrentViewportDrawMode()->AddDrawHook(0, false);
        Hook->Update = [](float, FViewportDrawHook&, float Delta)
        { GTrace.push_back("draw update " + Seconds(Delta)); };
        Hook->Tick = [](FViewportDrawHook&, float Delta) { GTrace.push_back("draw tick " + Seconds(Delta)); };
        GEngineHooks.StartupStep = [](const TCHAR* Label)
        { GTrace.push_back("step " + FString(Label).ToUtf8()); };
    }

    // Adds the world to the root set so that it survives a garbage collection. It is also stored
    // in World, where TearDown finds it and releases it.
    UWorld* Load(const TCHAR* Map = TEXT("Field"))
    {
        FString Error;
        World = UWorld::LoadMap(Map, Error);
        EXPECT_NE(World, nullptr) << Error.ToUtf8();
        if (World)
            World->AddToRoot();
        return World;
    }

    // Prepares SubA, loads it during the second frame and commits it in the
    // third; the trace of each frame.
    std::vector<std::vector<std::string>> AddSubALevelOverFrames()
    {
        std::vector<std::vector<std::string>> Frames;
        EXPECT_TRUE(World->GetWorldInfo()->PrepareMapChange({FName(u"SubA")}));
        // Frame 0 only waits, frame 1 finishes the loading, frame 2 commits and frame 3 shows that
        // nothing is repeated. The pending change is updated in each frame, as a running game
        // would do.
        for (int32 Frame = 0; Frame < 4; ++Frame)
        {
            GTrace.clear();
            // Reset in each frame, so that "levels changed" is recorded for the frame that set the
            // flag and not for those after it.
            GLevelsChanged = false;
            if (Frame == 1)
                appProcessAsyncLoading();
            if (Frame == 2)
                World->GetWorldInfo()->CommitMapChange();
            World->UpdatePendingMapChange();
            if (GLevelsChanged)
                GTrace.push_back("levels changed");
            Frames.push_back(GTrace);
        }
        return Frames;
    }

    UGameEngine* Engine = nullptr;
    UWorld* World = nullptr;
    FRecordingVFX VFX;
};

using FTrace = std::vector<std::string>;

// A raw delta of 0.5 at a dilation of 0.5 gives 0.25. The draw update comes first and takes the
// raw 0.5; the actors and the draw tick take the dilated 0.25. The screen parameters are committed
// and released after the actors' last stage and before the draw tick.
TEST_F(GameTickHooksTest, WorldTickRunsTheGameStepsAroundTheEnginesInOrder)
{
    InstallGame();
    Load();
    World->GetWorldInfo()->TimeDilation = 0.5f;
    GTrace.clear();
    World->Tick(0.5f);
    EXPECT_EQ(GTrace, (FTrace{"draw update 0.5", "actor tick 0.25", "actor post 0.25", "commit screen",
                              "release screen", "draw tick 0.25"}));
}

TEST_F(GameTickHooksTest, EffectClocksFollowRealTimeAlwaysAndGameTimeUnlessPaused)
{
    InstallGame();
    Load();
    AWorldInfo* Info = World->GetWorldInfo();
    struct FCase
    {
        const char* What;
        bool bPaused;
        float Dilation;
        float Raw;
    };
    const FCase Cases[] = {
        {"running", false, 1.0f, 0.25f},
        {"dilated: the real clock takes the raw delta", false, 0.5f, 0.5f},
        {"paused: the game clock stands", true, 1.0f, 0.125f},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        World->bPaused = C.bPaused;
        Info->TimeDilation = C.Dilation;
        // The clocks run on from case to case in the same world, so each case compares the gain
        // over its own tick. In the dilated case the real clocks gain 0.5 and the game clocks 0.5
        // * 0.5 = 0.25.
        const float Real = Info->RealTimeSeconds, Game = Info->TimeSeconds;
        const float VFXReal = Info->VFXRealTimeSeconds, VFXGame = Info->VFXTimeSeconds;
        World->Tick(C.Raw);
        EXPECT_FLOAT_EQ(Info->VFXRealTimeSeconds - VFXReal, C.Raw);
        // Besides the expected amount, each VFX clock must gain exactly what the engine's clock of
        // the same kind gains, so the two cannot drift apart.
        EXPECT_FLOAT_EQ(Info->VFXRealTimeSeconds - VFXReal, Info->RealTimeSeconds - Real);
        EXPECT_FLOAT_EQ(Info->VFXTimeSeconds - VFXGame, C.bPaused ? 0.0f : C.Raw * C.Dilation);
        EXPECT_FLOAT_EQ(Info->VFXTimeSeconds - VFXGame, Info->TimeSeconds - Game);
    }
}

TEST_F(GameTickHooksTest, FirstBeginPlayReportsItsStepsAndTellsTheInitializerOnce)
{
    InstallGame();
    Load();
    EXPECT_EQ(GTrace,
              (FTrace{"step UWorld::BeginPlay() First Start", "init begin-play", "init added Field",
                      "actor begin-play Walker", "step UWorld::BeginPlay() First StartChangeFieldDummyWorld",
                      "step UWorld::BeginPlay() First Finish"}));
    GTrace.clear();
    // A second begin-play must leave no trace at all: neither the steps are reported nor the
    // initialiser called again.
    World->BeginPlay();
    EXPECT_TRUE(GTrace.empty());
}

TEST_F(GameTickHooksTest, PlayInEditorBeginPlayReportsTheStepsWithoutTheInitializer)
{
    InstallGame();
    // This hook marks the world during loading, early enough for begin-play to see the flag. The
    // trace then lacks both initialiser lines, while the actor and the three steps stay.
    GWorldHooks.WorldCreated = [](UWorld* W) { W->bPlayInEditor = true; };
    GIsEditor = true;
    Load();
    EXPECT_EQ(GTrace, (FTrace{"step UWorld::BeginPlay() First Start", "actor begin-play Walker",
                              "step UWorld::BeginPlay() First StartChangeFieldDummyWorld",
                              "step UWorld::BeginPlay() First Finish"}));
}

TEST_F(GameTickHooksTest, LevelAddedOverFramesCallsTheHooksOnceInTheLastFrame)
{
    InstallGame();
    Load();
    const auto Frames = AddSubALevelOverFrames();
    // The level counts as added in the frame of the commit, not in the one that loaded it. One
    // initialiser call and one change of the flag are expected, and the frame after it stays
    // empty.
    EXPECT_EQ(Frames, (std::vector<FTrace>{{}, {}, {"init added SubA", "levels changed"}, {}}));
}

TEST_F(GameTickHooksTest, LevelRemovalTellsTheInitializerOnlyInAGameWorld)
{
    InstallGame();
    Load();
    AddSubALevelOverFrames();
    struct FCase
    {
        const char* What;
        bool bEditor;
        bool bPlayInEditor;
        FTrace Expected;
    };
    // The initialiser is left out only when the editor runs and the world is not in play; play in
    // the editor counts as a game world.
    const FCase Cases[] = {
        {"the game", false, false, {"init removed SubA"}},
        {"play in the editor", true, true, {"init removed SubA"}},
        {"the editor outside play", true, false, {}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        GIsEditor = C.bEditor;
        World->bPlayInEditor = C.bPlayInEditor;
        ULevel* SubA = World->FindStreamingLevel(FName(u"SubA"));
        ASSERT_NE(SubA, nullptr);
        GTrace.clear();
        // Calls the hook directly instead of removing the level, so SubA is still in the world for
        // the next case.
        GWorldHooks.LevelRemoved(World, SubA);
        EXPECT_EQ(GTrace, C.Expected);
    }
    // A map change without SubA removes it through the same hook.
    GIsEditor = false;
    World->bPlayInEditor = false;
    // An empty list prepares a change to no streaming levels, so the commit followed by the update
    // has to remove SubA.
    ASSERT_TRUE(World->GetWorldInfo()->PrepareMapChange({}));
    World->GetWorldInfo()->CommitMapChange();
    GTrace.clear();
    World->UpdatePendingMapChange();
    EXPECT_EQ(GTrace, (FTrace{"init removed SubA"}));
    EXPECT_EQ(World->FindStreamingLevel(FName(u"SubA")), nullptr);
}

TEST_F(GameTickHooksTest, InitializerIsMadeOnceFromAClassOfTheRightBase)
{
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    struct FCase
    {
        const TCHAR* ClassName;
        UClass* Expected;
    };
    // A class is accepted if it is the initialiser's base class or derived from it. Engine.World
    // exists but has another base, the last name does not exist, and the empty text asks for none;
    // all three leave the initialiser null.
    const FCase Cases[] = {
        {TEXT(""), nullptr},
        {TEXT("QuorGame.QuorLevelInitializer"), UQuorLevelInitializer::StaticClass()},
        {TEXT("Engine.QvLevelInitializer"), UQvLevelInitializer::StaticClass()},
        {TEXT("Engine.World"), nullptr},
        {TEXT("NoSuchPackage.NoSuchInitializer"), nullptr},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.ClassName).ToUtf8());
        // Cleared for each case, because an initialiser that is already there is kept and the new
        // class name would have no effect.
        Engine->LevelInitializer = nullptr;
        Engine->LevelInitializerClassName = C.ClassName;
        Engine->InitializeObjectReferences();
        EXPECT_EQ(Engine->LevelInitializer ? Engine->LevelInitializer->GetClass() : nullptr, C.Expected);
        if (Engine->LevelInitializer)
        {
            EXPECT_EQ(Engine->LevelInitializer->GetOuter(), GetTransientPackage());
        }
    }
    EXPECT_TRUE(Warnings.Contains("Engine.World"));
    // Once made it stays.
    Engine->LevelInitializer = nullptr;
    Engine->LevelInitializerClassName = TEXT("Engine.QvLevelInitializer");
    Engine->InitializeObjectReferences();
    UQvLevelInitializer* Made = Engine->LevelInitializer;
    ASSERT_NE(Made, nullptr);
    // The other name is valid by itself, as the cases above show, so the unchanged pointer proves
    // that the existing object was kept and not that the class was refused.
    Engine->LevelInitializerClassName = TEXT("QuorGame.QuorLevelInitializer");
    Engine->InitializeObjectReferences();
    EXPECT_EQ(Engine->LevelInitializer, Made);
}

TEST_F(GameTickHooksTest, GameIniNamesTheGamesInitializerForTheEngineObject)
{
    // Reads the value straight from the file first, so a failure tells whether the entry is
    // missing or the engine object did not take it over.
    FString ClassName;
    ASSERT_TRUE(GConfig->GetString(TEXT("Engine.Engine"), TEXT("LevelInitializerClassName"), ClassName,
                                   TEXT("..\\QuorGame\\Config\\DefaultEngine.ini")));
    EXPECT_EQ(ClassName.ToUtf8(), "QuorGame.QuorLevelInitializer");
    const FString SavedIni = GEngineIni;
    // The engine object takes its configured values while it is constructed, so the path is
    // swapped for just that call and put back before anything is checked.
    GEngineIni = TEXT("..\\QuorGame\\Config\\DefaultEngine.ini");
    UGameEngine* Configured = ConstructObject<UGameEngine>(GetTransientPackage());
    GEngineIni = SavedIni;
    EXPECT_EQ(Configured->LevelInitializerClassName.ToUtf8(), "QuorGame.QuorLevelInitializer");
}

// The engine's own steps of a world's life: begin-play, ticks (paused too)
// and a level added over frames, with the clocks after each.
FTrace RunEngineScenario(UWorld*& World)
{
    // The world is handed back through the reference, so that the fixture can take it out of the
    // root set. The trace should be empty at the start, since the result is drawn from everything
    // in it.
    FTrace Out;
    FString Error;
    World = UWorld::LoadMap(TEXT("Field"), Error);
    World->AddToRoot();
    auto Clocks = [&]
    {
        const AWorldInfo* I = World->GetWorldInfo();
        return "clocks " + Seconds(I->RealTimeSeconds) + " " + Seconds(I->TimeSeconds) + " " +
               Seconds(I->VFXRealTimeSeconds) + " " + Seconds(I->VFXTimeSeconds);
    };
    // One running tick of 0.25 and one paused tick of 0.125: the real clocks gain 0.375 in all,
    // while the game clocks stand still during the second tick.
    World->Tick(0.25f);
    World->bPaused = true;
    World->Tick(0.125f);
    World->bPaused = false;
    GTrace.push_back(Clocks());
    World->GetWorldInfo()->PrepareMapChange({FName(u"SubA")});
    appProcessAsyncLoading();
    World->GetWorldInfo()->CommitMapChange();
    GLevelsChanged = false;
    World->UpdatePendingMapChange();
    GTrace.push_back(GLevelsChanged ? "levels changed" : "levels unchanged");
    // Keeps the lines that begin with "actor ", "clocks" or "levels". Lines that the game's steps
    // may add are dropped, so that runs with and without them can be compared. rfind with position
    // 0 tests only the beginning of the line.
    for (const std::string& Line : GTrace)
        if (Line.rfind("actor ", 0) == 0 || Line.rfind("clocks", 0) == 0 || Line.rfind("levels", 0) == 0)
            Out.push_back(Line);
    return Out;
}

TEST_F(GameTickHooksTest, UnderTheEngineDefaultHookEveryPointRecordsAsWithoutTheGame)
{
    const FTrace Engine = RunEngineScenario(World);
    // The first world leaves the root set and is collected before the map is loaded again, so the
    // second run starts with a fresh world, and with an empty trace.
    World->RemoveFromRoot();
    World = nullptr;
    UObject::CollectGarbage();
    GTrace.clear();

    // The game's steps with the hook object's defaults, no initialiser and
    // no draw mode.
    InstallGameWorldHooks(GWorldHooks);
    CVFXAbstractClass Defaults;
    SetVFXHook(&Defaults);
    const FTrace WithGame = RunEngineScenario(World);
    EXPECT_EQ(WithGame, Engine);
    // Two empty traces would also be equal, so this makes sure that the scenario recorded
    // something.
    EXPECT_FALSE(Engine.empty());
}
} // namespace

TEST_F(GameTickHooksTest, TheTimelineManagersDrawHookTicksWithTheCurrentMode)
{
    InstallGame();
    std::vector<float> Ticks;
    ASSERT_TRUE(FVFXVorlManager::Links().AddDrawHook([&Ticks](float Delta) { Ticks.push_back(Delta); }));
    // One hook comes from InstallGame and the other was added through the links just before.
    EXPECT_EQ(GetCurrentViewportDrawMode()->GetDrawHooks().size(), 2u);
    GetCurrentViewportDrawMode()->TickHooks(0.25f);
    EXPECT_EQ(Ticks, std::vector<float>{0.25f});
    // Destroying the table leaves no current mode, so adding a hook has to report failure. It also
    // drops the hook that refers to the local Ticks.
    FViewportDrawModeTable::Destroy();
    EXPECT_FALSE(FVFXVorlManager::Links().AddDrawHook([](float) {})) << "no current mode";
    // The links are shared by the whole program and are set back to their defaults for the tests
    // that follow.
    FVFXVorlManager::Links() = FVorlManagerLinks();
}
