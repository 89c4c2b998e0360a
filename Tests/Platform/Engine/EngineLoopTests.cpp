#include "EngineTestTree.h"

#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Win32/Window.h"

#include <algorithm>
#include <csignal>

#include <string>
#include <vector>

namespace
{
using EngineLoopTest = FEngineTreeTest;

// Records the order in which the engine reaches its hooks.
struct FHookTrace
{
    std::vector<std::string> Calls;
    void Install(FEngineHooks& H)
    {
        H.PreInitStart = [this] { Calls.emplace_back("PreInitStart"); };
        H.PreInitAfterBasics = [this](const FString& Map)
        { Calls.emplace_back("PreInitAfterBasics " + Map.ToUtf8()); };
        H.PreInitCreateVFX = [this](bool bEditor)
        { Calls.emplace_back(bEditor ? "CreateVFX editor" : "CreateVFX"); };
        H.PreInitAfterSystemSettings = [this] { Calls.emplace_back("PreInitAfterSystemSettings"); };
        H.PreInitGameSettings = [this] { Calls.emplace_back("PreInitGameSettings"); };
        H.GetGamePackages = [this](TArray<FString>& Out, bool bEditorOnly)
        {
            Calls.emplace_back(bEditorOnly ? "GetGamePackages editor" : "GetGamePackages");
            Out.push_back(TEXT("VFX"));
            Out.push_back(TEXT("QuorGame"));
        };
        H.ClassRegistrants = {{TEXT("Core"), [this] { Calls.emplace_back("Classes Core"); }},
                              {TEXT("QuorGame"), [this] { Calls.emplace_back("Classes QuorGame"); }}};
        H.NameRegistrants = {{TEXT("Core"), [this] { Calls.emplace_back("Names Core"); }}};
        H.InitAfterStartupPackages = [this] { Calls.emplace_back("InitAfterStartupPackages"); };
        H.InitAfterEngineObject = [this]
        { Calls.emplace_back(std::string("InitAfterEngineObject") + (GEngine ? " engine" : " none")); };
        H.InitMovieSteps = [this] { Calls.emplace_back("InitMovieSteps"); };
        H.InitBeforeCanvasScene = [this] { Calls.emplace_back("InitBeforeCanvasScene"); };
        H.InitCreateCanvasScene = [this] { Calls.emplace_back("InitCreateCanvasScene"); };
        H.InitAfterCanvasScene = [this] { Calls.emplace_back("InitAfterCanvasScene"); };
        H.FrameStart = [this]
        {
            Calls.emplace_back("FrameStart");
            FFakeClock::Now += 0.1;
        };
        H.TickStart = [this] { Calls.emplace_back("TickStart"); };
        H.ScaleFrameTime = [this](double& Delta)
        { Calls.emplace_back("ScaleFrameTime " + std::to_string(Delta)); };
        H.ExitAfterPreExit = [this] { Calls.emplace_back("ExitAfterPreExit"); };
        H.ExitLast = [this]
        { Calls.emplace_back(std::string("ExitLast") + (GEngine ? " engine" : " none")); };
    }
};

TEST_F(EngineLoopTest, GuardedMainRunsTheHooksInOrderAndTicksUntilQuit)
{
    WriteMap("BEN_0000_MP0", 0.25, "QUIT");
    FHookTrace Trace;
    Trace.Install(GetEngineHooks());
    EXPECT_EQ(GuardedMain(TEXT("BEN_0000_MP0")), 0);
    const std::vector<std::string> Expected = {
        "PreInitStart",
        "PreInitAfterBasics BEN_0000_MP0.umap",
        "CreateVFX",
        "PreInitAfterSystemSettings",
        "PreInitGameSettings",
        "GetGamePackages",
        "Classes Core",
        "Classes QuorGame",
        "Names Core",
        "InitAfterStartupPackages",
        "InitAfterEngineObject engine",
        "InitMovieSteps",
        "InitBeforeCanvasScene",
        "InitCreateCanvasScene",
        "InitAfterCanvasScene",
        // The first frame time is 0.1 ms; three more of 0.1 s reach the
        // 0.25 s delay of the map's QUIT.
        "FrameStart",
        "TickStart",
        "ScaleFrameTime 0.000100",
        "FrameStart",
        "TickStart",
        "ScaleFrameTime 0.100000",
        "FrameStart",
        "TickStart",
        "ScaleFrameTime 0.100000",
        "FrameStart",
        "TickStart",
        "ScaleFrameTime 0.100000",
        "ExitAfterPreExit",
        "ExitLast none",
    };
    EXPECT_EQ(Trace.Calls, Expected);
    EXPECT_TRUE(GIsRequestingExit);
    EXPECT_EQ(GEngine, nullptr);
    EXPECT_EQ(GWorld, nullptr);
}

TEST_F(EngineLoopTest, LogShowsTheStartUpStepsInOrder)
{
    WriteMap("BEN_0000_MP0", 0.0, "QUIT");
    std::vector<std::string> Steps;
    GetEngineHooks().StartupStep = [&](const TCHAR* Label) { Steps.push_back(FString(Label).ToUtf8()); };
    GetEngineHooks().InitAfterStartupPackages = [] { appStartupStep(TEXT("Game step")); };
    GuardedMain(TEXT("BEN_0000_MP0"));
    appExit();
    const std::vector<std::string> Expected = {
        "FEngineLoop::Init() Start",
        "FEngineLoop::Init() Start LoadStartupPackage",
        "FEngineLoop::Init() Finish LoadStartupPackage",
        "Game step",
        "FEngineLoop::Init() Start GEngine.Init()",
        "FEngineLoop::Init() Finish GEngine.Init()",
        "FEngineLoop::Init() CheckNativeClassSizes()",
        "FEngineLoop::Init() Finish",
    };
    EXPECT_EQ(Steps, Expected);
    const std::string Log = Read("Logs/Launch.log");
    size_t Pos = 0;
    for (const std::string& Step : Expected)
    {
        const size_t Found = Log.find("Init: " + Step + "\n", Pos);
        ASSERT_NE(Found, std::string::npos) << Step << "\n" << Log;
        Pos = Found;
    }
    EXPECT_NE(Log.find("Init: Drawing headless with OpenGL on EGL surfaceless: "), std::string::npos);
    EXPECT_NE(Log.find("Init: Engine initialized\n"), std::string::npos);
    EXPECT_NE(Log.find("Exit: Exiting.\n"), std::string::npos);
}

TEST_F(EngineLoopTest, ExitRequestedDuringPreInitSkipsInitButExitRuns)
{
    FHookTrace Trace;
    Trace.Install(GetEngineHooks());
    GetEngineHooks().PreInitAfterBasics = [&](const FString&)
    {
        Trace.Calls.emplace_back("PreInitAfterBasics");
        appRequestExit(false);
    };
    EXPECT_EQ(GuardedMain(TEXT("BEN_0000_MP0")), 0);
    const std::vector<std::string> Expected = {"PreInitStart", "PreInitAfterBasics", "ExitAfterPreExit",
                                               "ExitLast none"};
    EXPECT_EQ(Trace.Calls, Expected);
}

struct FStartMapFailureCase
{
    const char* Name;
    const TCHAR* CmdLine;
    const char* MapText;  // written as Broken.umap, when not nullptr
    const char* LocalMap; // DefaultEngine.ini's [URL] LocalMap, nullptr: absent
    const char* Error;    // the start of the error line
};
void PrintTo(const FStartMapFailureCase& Case, std::ostream* Os)
{
    *Os << Case.Name;
}

class StartMapFailureTest : public FEngineTreeTest, public ::testing::WithParamInterface<FStartMapFailureCase>
{
};

// A start map that does not load is named in an error; the game ends before
// its first frame with error level 1 and writes no benchmark log.
TEST_P(StartMapFailureTest, EndsInOrderWithAClearErrorAndErrorLevelOne)
{
    const FStartMapFailureCase& Case = GetParam();
    if (Case.MapText)
        Write("QuorGame/Maps/Broken.umap", Case.MapText);
    Write("QuorGame/Config/DefaultEngine.ini",
          std::string("[URL]\n") + (Case.LocalMap ? std::string("LocalMap=") + Case.LocalMap + "\n" : ""));
    FHookTrace Trace;
    Trace.Install(GetEngineHooks());
    EXPECT_EQ(GuardedMain(Case.CmdLine), 1);
    appExit();
    EXPECT_TRUE(GIsRequestingExit);
    const std::string Log = Read("Logs/Launch.log");
    EXPECT_NE(Log.find(std::string("\nError: ") + Case.Error), std::string::npos) << Log;
    EXPECT_EQ(std::count(Trace.Calls.begin(), Trace.Calls.end(), "InitAfterEngineObject engine"), 0);
    EXPECT_EQ(std::count(Trace.Calls.begin(), Trace.Calls.end(), "FrameStart"), 0);
    EXPECT_EQ(Trace.Calls.back(), "ExitLast none");
    EXPECT_FALSE(Exists("Logs/benchmark.log"));
}

const FStartMapFailureCase StartMapFailureCases[] = {
    {"Missing", TEXT("BEN_0000_MP0 NOPE"), nullptr, nullptr,
     "Failed to load map 'NOPE': cannot read ..\\QuorGame\\Maps\\NOPE.umap; the game cannot run without its "
     "start map\n"},
    {"Damaged", TEXT("BEN_0000_MP0"), "Begin Object Class=TimedConsoleCommand Name=Timer\n    Delay=\x01\xFF",
     "Broken.umap", "Failed to load map 'Broken.umap': ..\\QuorGame\\Maps\\Broken.umap: "},
    {"NotText", TEXT("BEN_0000_MP0 Broken"), "\x7F\x45\x4C\x46\x02\x01", nullptr,
     "Failed to load map 'Broken': ..\\QuorGame\\Maps\\Broken.umap: "},
    {"NoneNamed", TEXT("BEN_0000_MP0"), nullptr, nullptr,
     "No start map: the command line names none, nor [URL] LocalMap of ..\\QuorGame\\Config\\QuorEngine.ini; "
     "the game cannot run\n"},
};

INSTANTIATE_TEST_SUITE_P(Maps, StartMapFailureTest, ::testing::ValuesIn(StartMapFailureCases),
                         [](const ::testing::TestParamInfo<FStartMapFailureCase>& Info)
                         { return std::string(Info.param.Name); });

TEST_F(EngineLoopTest, ExitRunsOnce)
{
    int Calls = 0;
    GetEngineHooks().ExitLast = [&] { ++Calls; };
    GEngineLoop.Exit();
    GEngineLoop.Exit();
    appExit();
    EXPECT_EQ(Calls, 1);
}

struct FDefaultMapCase
{
    const char* Name;
    const TCHAR* CmdLine;
    const char* LocalMap; // nullptr: key absent
    const char* Expected;
};
void PrintTo(const FDefaultMapCase& Case, std::ostream* Os)
{
    *Os << Case.Name;
}

class DefaultMapTest : public FEngineTreeTest, public ::testing::WithParamInterface<FDefaultMapCase>
{
};

TEST_P(DefaultMapTest, ComesFromTheFirstTokenOrTheConfiguredLocalMap)
{
    const FDefaultMapCase& Case = GetParam();
    std::string Ini = "[URL]\n";
    if (Case.LocalMap)
        Ini += std::string("LocalMap=") + Case.LocalMap + "\n";
    Write("QuorGame/Config/DefaultEngine.ini", Ini);
    FString Seen = TEXT("<not called>");
    GetEngineHooks().PreInitAfterBasics = [&](const FString& Map) { Seen = Map; };
    EXPECT_EQ(GEngineLoop.PreInit(Case.CmdLine), 0);
    EXPECT_EQ(Seen.ToUtf8(), Case.Expected);
    EXPECT_EQ(GEngineLoop.GetDefaultMapName().ToUtf8(), Case.Expected);
}

const FDefaultMapCase DefaultMapCases[] = {
    {"ProgramNameOnly", TEXT("BEN_0000_MP0"), "BEN_0000_MP0.umap", "BEN_0000_MP0.umap"},
    {"FirstToken", TEXT("Vendrake VDK_0000_MP0 -log"), "BEN_0000_MP0.umap", "VDK_0000_MP0"},
    {"SwitchFirst", TEXT("Vendrake -log VDK_0000_MP0"), "ben_0000_mp0", "ben_0000_mp0"},
    {"UrlOptionsDropped", TEXT("Vendrake Field01?Game=X"), "BEN_0000_MP0.umap", "Field01"},
    {"ConfiguredOptionsDropped", TEXT("Vendrake"), "Start.umap?Listen", "Start.umap"},
    {"NothingConfigured", TEXT("Vendrake"), nullptr, ""},
};

INSTANTIATE_TEST_SUITE_P(Maps, DefaultMapTest, ::testing::ValuesIn(DefaultMapCases),
                         [](const ::testing::TestParamInfo<FDefaultMapCase>& Info)
                         { return std::string(Info.param.Name); });

TEST(CommandLine, FirstTokenIsTheProgramsName)
{
    struct FCase
    {
        const TCHAR* Given;
        const TCHAR* Engine;
    };
    const FCase Cases[] = {
        {TEXT("BEN_0000_MP0"), TEXT("")},
        {TEXT("Vendrake map -switch"), TEXT("map -switch")},
        {TEXT("  Vendrake   map"), TEXT("map")},
        {TEXT("\"C:\\Program Files\\Vendrake.exe\" -openautomate x"), TEXT("-openautomate x")},
        {TEXT(""), TEXT("")},
        {nullptr, TEXT("")},
    };
    for (const FCase& C : Cases)
    {
        appSetCommandLine(C.Given);
        EXPECT_EQ(FString(appCmdLine()).Str(), FString(C.Engine).Str()) << FString(C.Given).ToUtf8();
    }
    appSetCommandLine(nullptr);
}

// Ini files made from their defaults.
class IniSetupTest : public FEngineTreeTest
{
protected:
    FString LocalMap()
    {
        FString Map;
        GConfig->GetString(TEXT("URL"), TEXT("LocalMap"), Map, GEngineIni);
        return Map;
    }
    void ChangeLocalMap()
    {
        Write("QuorGame/Config/QuorEngine.ini", "[URL]\nLocalMap=Changed.umap\n");
        GConfig->Reset();
    }
};

TEST_F(IniSetupTest, MissingFilesAreMadeFromTheirDefaults)
{
    EXPECT_TRUE(appInitIniFiles(false));
    EXPECT_EQ(GEngineIni.ToUtf8(), "..\\QuorGame\\Config\\QuorEngine.ini");
    EXPECT_EQ(GSystemSettingsIni.ToUtf8(), "..\\QuorGame\\Config\\QuorSystemSettings.ini");
    for (const char* Kind : {"Engine", "Game", "Input", "UI", "Editor", "SystemSettings"})
        EXPECT_EQ(Read(std::string("QuorGame/Config/Quor") + Kind + ".ini"),
                  Read(std::string("QuorGame/Config/Default") + Kind + ".ini"))
            << Kind;
    EXPECT_EQ(LocalMap().ToUtf8(), "BEN_0000_MP0.umap");
}

TEST_F(IniSetupTest, ExistingFilesAreKeptUnlessRegenerated)
{
    ChangeLocalMap();
    EXPECT_TRUE(appInitIniFiles(false));
    EXPECT_EQ(LocalMap().ToUtf8(), "Changed.umap");
    EXPECT_TRUE(appInitIniFiles(true));
    EXPECT_EQ(LocalMap().ToUtf8(), "BEN_0000_MP0.umap");
}

TEST_F(IniSetupTest, RegenerateFlagSetAtTheStartOfPreInitRebuildsTheFiles)
{
    ChangeLocalMap();
    GetEngineHooks().PreInitStart = [] { GRegenerateInis = true; };
    GEngineLoop.PreInit(TEXT("BEN_0000_MP0"));
    EXPECT_EQ(GEngineLoop.GetDefaultMapName().ToUtf8(), "BEN_0000_MP0.umap");
}

TEST_F(IniSetupTest, RegenerateSwitchRebuildsTheFiles)
{
    ChangeLocalMap();
    GEngineLoop.PreInit(TEXT("Vendrake -REGENERATEINIS"));
    EXPECT_EQ(GEngineLoop.GetDefaultMapName().ToUtf8(), "BEN_0000_MP0.umap");
}

TEST_F(IniSetupTest, MissingDefaultIsReported)
{
    std::filesystem::remove(Root / "QuorGame/Config/DefaultInput.ini");
    FCategoryLogCapture Capture;
    EXPECT_FALSE(appInitIniFiles(false));
    EXPECT_TRUE(
        Capture.Has("Warning: Cannot read the default ini file ..\\QuorGame\\Config\\DefaultInput.ini"));
    EXPECT_TRUE(Exists("QuorGame/Config/QuorEngine.ini"));
    EXPECT_FALSE(Exists("QuorGame/Config/QuorInput.ini"));
}

// No generated file can be written (directories stand in their places): the
// start warns and goes on with the defaults in memory.
TEST_F(IniSetupTest, UnwritableConfigStartsOnTheDefaultsInMemory)
{
    for (const char* Kind : {"Engine", "Game", "Input", "UI", "Editor", "SystemSettings"})
        std::filesystem::create_directories(Root / (std::string("QuorGame/Config/Quor") + Kind + ".ini"));
    FCategoryLogCapture Capture;
    EXPECT_EQ(GEngineLoop.PreInit(TEXT("Vendrake")), 0);
    EXPECT_TRUE(Capture.Has("Warning: Cannot write the ini file ..\\QuorGame\\Config\\QuorEngine.ini; the "
                            "settings of ..\\QuorGame\\Config\\DefaultEngine.ini are used in memory"));
    EXPECT_EQ(GEngineLoop.GetDefaultMapName().ToUtf8(), "BEN_0000_MP0.umap");
    EXPECT_EQ(appGetLanguage().ToUtf8(), "JA");
}

TEST_F(IniSetupTest, PreInitReadsTheLanguagesFromTheEngineIni)
{
    Write("QuorGame/Config/DefaultEngine.ini", "[Engine.Engine]\nLanguage=JA\nLanguageVoice=US\n");
    GEngineLoop.PreInit(TEXT("BEN_0000_MP0"));
    EXPECT_EQ(appGetLanguage().ToUtf8(), "JA");
    EXPECT_EQ(appGetVoiceLanguage().ToUtf8(), "US");
}

// The engine's own frame-time update, with the fake clock.
struct FFrameTimeCase
{
    const char* Name;
    float MaxTickRate;
    double FrameCost; // seconds each frame takes before the update
    double Expected;
    bool bBlockSleep; // one sleep of (wait - 3 ms) before the yields
};
void PrintTo(const FFrameTimeCase& Case, std::ostream* Os)
{
    *Os << Case.Name;
}

class FrameTimeTest : public FEngineTreeTest, public ::testing::WithParamInterface<FFrameTimeCase>
{
};

TEST_P(FrameTimeTest, SettlesAtTheRateLimit)
{
    const FFrameTimeCase& Case = GetParam();
    ASSERT_TRUE(appInitIniFiles(false));
    UGameEngine* Engine = ConstructObject<UGameEngine>();
    ASSERT_NE(Engine, nullptr);
    Engine->MaxTickRate = Case.MaxTickRate;
    GEngine = Engine;
    GEngineLoop.UpdateFrameTime(); // first use
    for (int Frame = 0; Frame < 5; ++Frame)
    {
        FFakeClock::Now += Case.FrameCost;
        FFakeClock::Sleeps.clear();
        const double Delta = GEngineLoop.UpdateFrameTime();
        EXPECT_NEAR(Delta, Case.Expected, FFakeClock::YieldStep + 1e-9) << "frame " << Frame;
        const bool bBlock = !FFakeClock::Sleeps.empty() && FFakeClock::Sleeps[0] > 0.0f;
        EXPECT_EQ(bBlock, Case.bBlockSleep);
        for (size_t I = 1; I < FFakeClock::Sleeps.size(); ++I)
            EXPECT_EQ(FFakeClock::Sleeps[I], 0.0f); // only yields after the block
    }
    GEngine = nullptr;
}

const FFrameTimeCase FrameTimeCases[] = {
    {"NoLimit", 0.0f, 0.005, 0.005, false},
    {"Limit60", 60.0f, 0.005, 1.0 / 60.0, true},
    {"Limit30", 30.0f, 0.005, 1.0 / 30.0, true},
    {"Limit60ShortWaitOnlyYields", 60.0f, 0.015, 1.0 / 60.0, false},
    {"SlowerThanTheLimitWaitsNothing", 60.0f, 0.03, 0.03, false},
};

INSTANTIATE_TEST_SUITE_P(Rates, FrameTimeTest, ::testing::ValuesIn(FrameTimeCases),
                         [](const ::testing::TestParamInfo<FFrameTimeCase>& Info)
                         { return std::string(Info.param.Name); });

TEST_F(EngineLoopTest, GameCapOfTheElapsedTimeIsTheFrameTime)
{
    WriteMap("BEN_0000_MP0", 1.0, "QUIT");
    int Updates = 0;
    GetEngineHooks().CapElapsedTime = [&](double)
    {
        ++Updates;
        return 0.5;
    };
    EXPECT_EQ(GuardedMain(TEXT("BEN_0000_MP0")), 0);
    EXPECT_EQ(Updates, 2); // 0.5 s frames reach the 1 s delay on the second
    EXPECT_DOUBLE_EQ(GDeltaTime, 0.5);
}

TEST_F(EngineLoopTest, GameLimitReplacesTheEngineRateAndIsWaitedFor)
{
    ASSERT_TRUE(appInitIniFiles(false));
    UGameEngine* Engine = ConstructObject<UGameEngine>();
    ASSERT_NE(Engine, nullptr);
    Engine->MaxTickRate = 100.0f;
    GEngine = Engine;
    std::vector<float> Rates;
    std::vector<double> Elapsed;
    GetEngineHooks().CapElapsedTime = [&](double E)
    {
        Elapsed.push_back(E);
        return E;
    };
    GetEngineHooks().LimitTickRate = [&](float Rate)
    {
        Rates.push_back(Rate);
        return 20.0f;
    };
    GEngineLoop.UpdateFrameTime(); // first use
    FFakeClock::Now += 0.01;
    EXPECT_NEAR(GEngineLoop.UpdateFrameTime(), 0.05, FFakeClock::YieldStep + 1e-9);
    EXPECT_EQ(Rates, (std::vector<float>{100.0f, 100.0f}));
    ASSERT_EQ(Elapsed.size(), 2u);
    EXPECT_NEAR(Elapsed[0], 0.0001, 1e-9);
    EXPECT_NEAR(Elapsed[1], 0.01, 1e-9);
    GEngine = nullptr;
}

// The frames a game's measurement adds to the benchmark log, written at exit.
class BenchmarkRunTest : public FEngineTreeTest
{
protected:
    // Advances the fake clock by the next scripted frame cost each tick.
    struct FFrameCost : FTickableObject
    {
        TArray<double> Costs;
        size_t Next = 0;
        void Tick(float) override { FFakeClock::Now += Next < Costs.size() ? Costs[Next++] : 0.01; }
    };
};

TEST_F(BenchmarkRunTest, FramesAddedAtFrameStartAreWrittenAtExit)
{
    // The measurement takes the clock at each frame start, as the game's does.
    WriteMap("BEN_0000_MP0", 0.49, "QUIT");
    GetEngineHooks().CapElapsedTime = [](double) { return 1.0 / 30.0; };
    FFrameCost Cost;
    Cost.Costs = {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.02, 0.025, 0.04, 0.02};
    double Last = -1.0;
    GetEngineHooks().FrameStart = [&Last]
    {
        const double Now = appSeconds();
        if (Last >= 0.0)
            GetBenchmarkFrameLog().AddFrame(Now - Last);
        Last = Now;
    };
    EXPECT_EQ(GuardedMain(TEXT("BEN_0000_MP0")), 0);
    EXPECT_EQ(GetBenchmarkFrameLog().Num(), 14);
    EXPECT_EQ(Read("Logs/benchmark.log"), "min=  25.00   avg=  38.10   max=  50.00\n");
}

TEST_F(BenchmarkRunTest, UnmeasuredRunWritesNoBenchmarkLog)
{
    WriteMap("BEN_0000_MP0", 0.49, "QUIT");
    GetEngineHooks().CapElapsedTime = [](double) { return 1.0 / 30.0; };
    FFrameCost Cost;
    EXPECT_EQ(GuardedMain(TEXT("BEN_0000_MP0")), 0);
    EXPECT_EQ(GetBenchmarkFrameLog().Num(), 0);
    EXPECT_FALSE(Exists("Logs/benchmark.log"));
}

TEST_F(EngineLoopTest, ShowWindowRequestIsLoggedWhenHeadless)
{
    WriteMap("BEN_0000_MP0", 0.25, "QUIT");
    appInstallShowWindowHandler();
    FCategoryLogCapture Capture;
    int Frame = 0;
    GetEngineHooks().FrameStart = [&Frame]
    {
        FFakeClock::Now += 0.1;
        if (Frame++ == 1)
            raise(SIGUSR1);
    };
    GuardedMain(TEXT("BEN_0000_MP0"));
    EXPECT_EQ(Capture.Count("Log: Show window requested"), 1);
    EXPECT_EQ(std::count_if(Capture.Lines.begin(), Capture.Lines.end(),
                            [](const std::string& L)
                            { return L.starts_with("Init: Drawing headless with OpenGL"); }),
              1);
}
} // namespace
