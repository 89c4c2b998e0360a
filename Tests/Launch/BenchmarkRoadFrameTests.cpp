// The benchmark's road as a person plays it, the whole program in this
// process on a scratch copy of the game tree: Enter on the benchmark title
// through the pad replay, the run on BNC_0101 (its event battle under the
// looping director cinematic), the result screen closed with a key, the
// map's own quit. The game thread's clock moves 1/30 s a frame, so every
// frame, the measured seconds and the score shown are the same each time.
// The frames checked (a frame of the battle's HUD, one while a hit's damage
// shows, the result screen) match fixtures and are written for a person.
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloop.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchResult.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchtitle.h"
#include "Development/Src/QuorGame/Field/Player/PadRecord.h"
#include "Development/Src/QuorGame/Field/PadRecordHooks.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Launch/GameGlobals.h"
#include "Launch/LaunchFrame.h"
#include "Launch/LaunchMain.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/RenderDevice.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"
#include "Tests/Launch/HarnessRun.h"
#include "Tests/Support/ImageTestSupport.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
constexpr double FrameStep = 1.0 / 30.0;
constexpr int32 EnterTake = 71;
// Frames the title and the result rest before a key; frames after the
// battle's start for its HUD (before the first hit) and after the first
// damage number for the hit (its damage counting up).
constexpr int32 RestFrames = 30;
constexpr int32 HudFrames = 25;
constexpr int32 HitFrames = 12;
// The run's screen, as the benchmark title's resolution list sets it: a
// quarter of the default's pixels (the world draws on the processor; the
// windows scale with the screen). The result screen shows at 1280 x 720.
constexpr int32 RunScreenX = 640;
constexpr int32 RunScreenY = 360;
// A road that has not ended by then is cut short (its checks then fail).
constexpr int32 MaxFrames = 4000;

// The game thread's clock: it moves only from one frame to the next. Other
// threads (drawing, sound) keep the real clock.
struct FSteppedClock
{
    static inline std::thread::id GameThread;
    static inline double Now = 1000.0;
    static double Real()
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    static double Seconds() { return std::this_thread::get_id() == GameThread ? Now : Real(); }
    static void Sleep(float S)
    {
        if (S > 0.0f)
            std::this_thread::sleep_for(std::chrono::duration<double>(S));
        else
            std::this_thread::yield();
    }
};

// What the road showed, frame by frame of the game thread.
struct FRoadWatch
{
    int32 Frame = 0;
    int32 TitleRest = 0;
    int32 ResultRest = 0;
    bool bStarted = false;
    bool bResultClosed = false;
    bool bCutShort = false;
    int32 BattleStart = -1;
    int32 FirstHit = -1;
    int32 Battles = 0;
    // The shot file of each checked frame and the frame it was asked in.
    std::map<std::string, FString> Shots;
    std::map<std::string, int32> ShotFrames;

    void Shoot(const std::string& Name)
    {
        if (Shots.count(Name))
            return;
        Shots[Name] = appRequestScreenshot();
        ShotFrames[Name] = Frame;
    }
};
FRoadWatch* GWatch = nullptr;

// Passes every built-in call on; notes the frame of the first damage number.
int32 WatchBuiltin(EBuiltin Id, BuiltinArgs* Args)
{
    if (Id == EBuiltin::_Prog_RunDamageNumberVorl && GWatch && GWatch->FirstHit < 0)
        GWatch->FirstHit = GWatch->Frame;
    return GBuiltinTable[int32(Id)].Function(Args);
}

template <class TCtrl> TCtrl* FindObject()
{
    for (TObjectIterator<TCtrl> It; It; ++It)
        return *It;
    return nullptr;
}

void StartEnterTake()
{
    if (!KeyInfo_IsReplaying())
        Start_KeyInfoReplay(EnterTake);
}

// The program's per-frame pad hook: the pad replay, then the road's steps.
void OnFrame(float& Step)
{
    KeyInfoReplay_Tick(Step);
    FRoadWatch& W = *GWatch;
    if (W.Frame == 0)
    {
        // The battle hooks are the program's, installed before its first frame.
        FVorlManagerLinks& Links = FVFXVorlManager::Links();
        Links.OnBattleStart = [Real = Links.OnBattleStart]
        {
            if (Real)
                Real();
            GWatch->BattleStart = GWatch->Frame;
            ++GWatch->Battles;
        };
    }
    ++W.Frame;
    UDaxMenuTitleloop* Titleloop = GPellMenuManager ? GPellMenuManager->GetMenuTitleloop() : nullptr;
    if (!W.bStarted && Titleloop && Titleloop->IsBenchtitleOpen() == 1)
    {
        const UDaxMenuTitleloopBenchtitleCtrl* Ctrl = DaxBenchtitle_FindCtrl();
        if (Ctrl && Ctrl->CurrentState == DAXBENCHTITLE_STATE_MENU && ++W.TitleRest == RestFrames)
        {
            W.bStarted = true;
            FDaxBenchtitleSettings& Chosen = Benchtitle_GetSettings();
            Chosen.ScreenWidth = RunScreenX;
            Chosen.ScreenHeight = RunScreenY;
            Chosen.Fullscreen = 0;
            StartEnterTake();
        }
    }
    if (W.BattleStart >= 0 && W.Frame == W.BattleStart + HudFrames)
        W.Shoot("BenchmarkRoadHud.png");
    if (W.FirstHit >= 0 && W.Frame == W.FirstHit + HitFrames)
        W.Shoot("BenchmarkRoadHit.png");
    if (!W.bResultClosed && Titleloop && Titleloop->IsBenchResultOpen() == 1)
    {
        const auto* Ctrl = FindObject<UDaxMenuTitleloopBenchResultCtrl>();
        if (Ctrl && Ctrl->CurrentState == DAXBENCHRESULT_STATE_RESULT)
        {
            ++W.ResultRest;
            if (W.ResultRest == RestFrames)
                W.Shoot("BenchmarkRoadResult.png");
            else if (W.ResultRest == RestFrames + 5)
            {
                W.bResultClosed = true;
                StartEnterTake();
            }
        }
    }
    if (W.Frame >= MaxFrames && !W.bCutShort)
    {
        W.bCutShort = true;
        appRequestExit(false);
    }
    FSteppedClock::Now += FrameStep;
}

// The whole road, run once for the checks below.
struct FRoadRun
{
    FTestScratchDir Scratch{"BenchmarkRoadFrames"};
    fs::path Root = Scratch.Path;
    std::string Missing;
    int32 Exit = -1;
    FRoadWatch Watch;
    std::string Log;

    void Run()
    {
        if (!VdkHarness::CopyGame(Root, Missing))
            return;
        // No start-up movie over the first frames.
        for (const char* Movie : {"FENQ_UTECK_0.bik", "FENQ_UTECK_0.mkv"})
            fs::remove(Root / "QuorGame" / "Movies" / Movie);
        // The key a person presses on the title and on the result: Enter,
        // let go two frames later.
        std::vector<FKeyInfoFrame> Take(3);
        for (FKeyInfoFrame& F : Take)
            F.Time = float(FrameStep);
        Take[0].Events.push_back({FName(TEXT("Enter")), uint8(EInputEvent::Pressed), 1.0f});
        Take[2].Events.push_back({FName(TEXT("Enter")), uint8(EInputEvent::Released), 1.0f});
        TArray<uint8> Bytes;
        KeyInfo_WriteFrames(Take, Bytes);
        fs::create_directories(Root / "QuorGame" / "ScreenShots");
        std::ofstream(Root / "QuorGame" / "ScreenShots" / ("QuorKeyInfo_" + std::to_string(EnterTake) + "_0"),
                      std::ios::binary)
            .write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));

        const fs::path Here = fs::current_path();
        const FPadTickHooks SavedPad = GetPadTickHooks();
        const FVorlManagerLinks SavedLinks = FVFXVorlManager::Links();
        const FDaxBenchtitleSettings SavedChosen = Benchtitle_GetSettings();
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("VENDRAKE_DESKTOP_SIZE");
        // A short folder: the game window's socket path has a length limit.
        char RunDir[] = "/tmp/vdk-road-XXXXXX";
        if (!mkdtemp(RunDir))
        {
            Missing = "no runtime folder";
            return;
        }
        setenv("XDG_RUNTIME_DIR", RunDir, 1);
        setenv("VENDRAKE_EULA", "agree", 1);
        fs::current_path(Root / "Binaries");
        GWatch = &Watch;
        FSteppedClock::GameThread = std::this_thread::get_id();
        appSetTimeHooks({&FSteppedClock::Seconds, &FSteppedClock::Sleep});
        GetPadTickHooks().Replay = &OnFrame;
        {
            TInstalledBuiltinTable<&WatchBuiltin> Watching;
            FGameGlobals Globals;
            std::string Program = "Vendrake";
            char* Argv[] = {Program.data(), nullptr};
            Exit = LaunchMain(1, Argv);
        }
        GetPadTickHooks() = SavedPad;
        FVFXVorlManager::Links() = SavedLinks;
        Benchtitle_GetSettings() = SavedChosen;
        appSetTimeHooks({});
        GWatch = nullptr;
        fs::current_path(Here);
        unsetenv("VENDRAKE_EULA");
        unsetenv("XDG_RUNTIME_DIR");
        fs::remove_all(RunDir);
        Log = VdkHarness::ReadFile(Root / "Logs" / "Launch.log");
    }

    // The shot of a checked frame, loaded; empty when it was not taken.
    std::optional<FImage> Shot(const std::string& Name, std::string& Error) const
    {
        const auto It = Watch.Shots.find(Name);
        if (It == Watch.Shots.end())
        {
            Error = "never shot";
            return std::nullopt;
        }
        std::string Rel = It->second.ToUtf8();
        std::replace(Rel.begin(), Rel.end(), '\\', '/');
        FImage Image;
        FString LoadError;
        if (!appLoadPng(FString::FromUtf8((Root / "Binaries" / Rel).lexically_normal().string()), Image, LoadError))
        {
            Error = LoadError.ToUtf8();
            return std::nullopt;
        }
        return Image;
    }
};
} // namespace

// One run serves every check: its steps in the log, the measurement of its
// stepped frames, and the frames a person sees.
TEST(BenchmarkRoadFrames, ThePlayedRoadShowsItsHudAHitAndTheResultAndEnds)
{
    FRoadRun Road;
    Road.Run();
    ASSERT_TRUE(Road.Missing.empty()) << Road.Missing;
    const std::string& L = Road.Log;
    ASSERT_FALSE(Road.Watch.bCutShort) << "the road did not end within " << MaxFrames << " frames\n" << L;
    EXPECT_EQ(Road.Exit, 0) << L;

    // The steps in their order: the title's key, the run's map, the battle
    // won, the measurement, the result's key, the map's quit, the exit.
    size_t At = 0;
    for (const char* Step :
         {"Engine initialized", "Start_KeyInfoReplay", "Map jump: arrived at BNC_0101", "Battle: started",
          "Battle: ended, won by the party", "Benchmark measured: ", "Start_KeyInfoReplay",
          "Kismet: console command QUIT", "Benchmark log written to", "Exiting."})
    {
        const size_t Next = L.find(Step, At);
        ASSERT_NE(Next, std::string::npos) << "missing after offset " << At << ": " << Step << "\n" << L;
        At = Next + 1;
    }
    EXPECT_EQ(Road.Watch.Battles, 1) << L;
    EXPECT_EQ(L.find("Map jump: arrived at TTL_0000"), std::string::npos) << "a won battle leads to no title\n" << L;
    EXPECT_EQ(VdkHarness::CountOf(L, "not found"), 0u) << L;
    EXPECT_TRUE(Road.Watch.bResultClosed) << "the result waited for the key";
    EXPECT_GE(Road.Watch.FirstHit, 0) << "a damage number showed";

    // Every measured frame took 1/30 s of the clock: the score is 30, and
    // the benchmark log holds those frames alone.
    std::smatch M;
    ASSERT_TRUE(std::regex_search(L, M, std::regex(R"(Benchmark measured: ([0-9]+) frames in ([0-9.]+) s, score ([0-9.]+))")))
        << L;
    const int32 Frames = std::stoi(M[1].str());
    EXPECT_GT(Frames, 100);
    EXPECT_NEAR(std::stod(M[2].str()), Frames * FrameStep, 1e-3);
    EXPECT_NEAR(std::stod(M[3].str()), 30.0, 1e-3);
    const std::string Bench = VdkHarness::ReadFile(Road.Root / "Logs" / "benchmark.log");
    ASSERT_TRUE(std::regex_search(Bench, M, std::regex(R"(min= *([0-9.]+) +avg= *([0-9.]+) +max= *([0-9.]+))")))
        << Bench;
    for (int32 I = 1; I <= 3; ++I)
        EXPECT_NEAR(std::stod(M[I].str()), 30.0, 0.01) << Bench;

    // The frames, in the order the road shows them, written for a person.
    if (L.find("Drawing headless with OpenGL on EGL surfaceless: ") == std::string::npos)
        GTEST_SKIP() << "no headless OpenGL context (install Mesa's EGL)";
    for (const char* Name : {"BenchmarkRoadHud.png", "BenchmarkRoadHit.png", "BenchmarkRoadResult.png"})
    {
        SCOPED_TRACE(Name);
        std::string Error;
        const std::optional<FImage> Shot = Road.Shot(Name, Error);
        ASSERT_TRUE(Shot) << Error;
        FString SaveError;
        EXPECT_TRUE(appSavePng(FString::FromUtf8((fs::current_path() / Name).string()), *Shot, SaveError))
            << SaveError.ToUtf8();
        EXPECT_TRUE(MatchesImageFixture(*Shot, Name));
    }
    EXPECT_LT(Road.Watch.ShotFrames["BenchmarkRoadHud.png"], Road.Watch.FirstHit) << "the HUD before the first hit";
}
