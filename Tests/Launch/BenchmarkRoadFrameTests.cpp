// The benchmark's road as a person plays it, the whole program in this
// process on a scratch copy of the game tree: Enter on the benchmark title
// through the pad replay, the run on BNC_0101 (its event battle under the
// looping director cinematic), the result screen closed with a key, the
// map's own quit. The game thread's clock moves 1/30 s a frame, so every
// frame, the measured seconds and the score shown are the same each time.
// The frames checked (a frame of the battle's HUD, one while a hit's damage
// shows, the result screen) match fixtures and are written for a person.
// In the default test run the battle is ended after the hit's frame; the
// long check (built with VDK_ROAD_WHOLE_BATTLE) plays it to its end.
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloop.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchResult.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchtitle.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/RenderDevice.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"
#include "Tests/Launch/ProgramRoad.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace
{
using VdkProgramRoad::FrameStep;
constexpr int32 EnterTake = 71;
// Frames the title and the result rest before a key (the title's frames
// are checked in its own walk); frames after the battle's start for its HUD
// (before the first hit) and after the first damage number for the hit
// (its damage counting up).
constexpr int32 TitleRestFrames = 3;
constexpr int32 RestFrames = 30;
constexpr int32 HudFrames = 25;
constexpr int32 HitFrames = 12;
// After the hit's frame the rest of the battle, which no frame checks, is
// cut short with the program's console command "ENDBATTLE": the road goes
// on from the battle's end as it would. The long check plays it all.
#ifdef VDK_ROAD_WHOLE_BATTLE
constexpr bool bWholeBattle = true;
#else
constexpr bool bWholeBattle = false;
#endif
// The run's screen, as the benchmark title's resolution list sets it: a
// quarter of the default's pixels (the world draws on the processor; the
// windows scale with the screen). The result screen shows at 1280 x 720.
constexpr int32 RunScreenX = 640;
constexpr int32 RunScreenY = 360;
// A road that has not ended by then is cut short (its checks then fail).
constexpr int32 MaxFrames = 4000;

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
    VdkProgramRoad::StartTake(EnterTake);
}

// The road's steps on each frame, after the pad replay.
void OnFrame()
{
    FRoadWatch& W = *GWatch;
    if (W.Frame == 0)
    {
        VdkProgramRoad::AlsoOnBattleStart(
            []
            {
                GWatch->BattleStart = GWatch->Frame;
                ++GWatch->Battles;
            });
    }
    ++W.Frame;
    UDaxMenuTitleloop* Titleloop = GPellMenuManager ? GPellMenuManager->GetMenuTitleloop() : nullptr;
    if (!W.bStarted && Titleloop && Titleloop->IsBenchtitleOpen() == 1)
    {
        const UDaxMenuTitleloopBenchtitleCtrl* Ctrl = DaxBenchtitle_FindCtrl();
        if (Ctrl && Ctrl->CurrentState == DAXBENCHTITLE_STATE_MENU && ++W.TitleRest == TitleRestFrames)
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
    if (!bWholeBattle && W.FirstHit >= 0 && W.Frame == W.FirstHit + HitFrames + 1)
        GEngine->Exec(TEXT("ENDBATTLE"));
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
}

// The whole road, run once for the checks below.
struct FRoadRun : VdkProgramRoad::FProgramRun
{
    FRoadRun() : FProgramRun("BenchmarkRoadFrames") {}
    FRoadWatch Watch;

    void Run()
    {
        // The key a person presses on the title and on the result: Enter.
        if (!Prepare({{EnterTake, VdkProgramRoad::TakeOf({{0, "Enter"}})}}))
            return;
        GWatch = &Watch;
        {
            TInstalledBuiltinTable<&WatchBuiltin> Watching;
            FProgramRun::Run(&OnFrame);
        }
        GWatch = nullptr;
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

    // The steps in their order: the title's key, the run's map, the battle's
    // end (won when played whole), the measurement, the result's key, the
    // map's quit, the exit.
    size_t At = 0;
    for (const char* Step :
         {"Engine initialized", "Start_KeyInfoReplay", "Map jump: arrived at BNC_0101", "Battle: started",
          bWholeBattle ? "Battle: ended, won by the party" : "Battle: ended, ",
          "Benchmark measured: ", "Start_KeyInfoReplay",
          "Kismet: console command QUIT", "Benchmark log written to", "Exiting."})
    {
        const size_t Next = L.find(Step, At);
        ASSERT_NE(Next, std::string::npos) << "missing after offset " << At << ": " << Step << "\n" << L;
        At = Next + 1;
    }
    EXPECT_EQ(Road.Watch.Battles, 1) << L;
    EXPECT_EQ(L.find("Map jump: arrived at TTL_0000"), std::string::npos) << "the battle's end leads to no title\n" << L;
    EXPECT_EQ(VdkHarness::CountOf(L, "not found"), 0u) << L;
    EXPECT_TRUE(Road.Watch.bResultClosed) << "the result waited for the key";
    EXPECT_GE(Road.Watch.FirstHit, 0) << "a damage number showed";

    // Every measured frame took 1/30 s of the clock: the score is 30, and
    // the benchmark log holds those frames alone.
    std::smatch M;
    ASSERT_TRUE(std::regex_search(L, M, std::regex(R"(Benchmark measured: ([0-9]+) frames in ([0-9.]+) s, score ([0-9.]+))")))
        << L;
    const int32 Frames = std::stoi(M[1].str());
    EXPECT_GT(Frames, bWholeBattle ? 300 : 30);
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
