#include "Launch/GameGlobals.h"
#include "Launch/LaunchHooks.h"
#include "Tests/Launch/LaunchTestTree.h"

#include "Development/Src/QuorGame/Core/QuorGlobal.h"
#include "Development/Src/QuorGame/Core/ViewportDrawMode.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanels.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/PlatformTime.h"
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The game's hooks over the game's global objects, with the labels they
// pass to the engine's start-up step.
class LaunchHooksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Launch_InstallEngineHooks(GEngineHooks);
        GEngineHooks.StartupStep = [this](const TCHAR* Label) { Labels.push_back(FString(Label).ToUtf8()); };
    }
    void TearDown() override
    {
        GEngineHooks = FEngineHooks{};
        GWorldHooks = FWorldHooks{};
        UQuorGlobal::Release();
        DestroyVFXManager();
        UPellMenuManager::DestroyInstance();
        UObject::StaticExit();
        GGameName = TEXT("None");
        GRegenerateInis = false;
    }
    FGameGlobals Globals;
    std::vector<std::string> Labels;
};
} // namespace

TEST_F(LaunchHooksTest, PreInitNamesTheGame)
{
    GEngineHooks.PreInitStart();
    EXPECT_EQ(GGameName.ToUtf8(), "Quor");
    EXPECT_EQ(Labels, std::vector<std::string>{"FEngineLoop::PreInit()"});
}

TEST_F(LaunchHooksTest, RegenerateFlagIsClearedAfterTheSystemSettings)
{
    GRegenerateInis = true;
    GEngineHooks.PreInitAfterSystemSettings();
    EXPECT_FALSE(GRegenerateInis);
}

TEST_F(LaunchHooksTest, InitialisationRegistersTheDefaultModeAndTheGameGlobal)
{
    GEngineHooks.InitAfterStartupPackages();
    ASSERT_NE(GetCurrentViewportDrawMode(), nullptr);
    EXPECT_EQ(GetCurrentViewportDrawMode()->Name.ToUtf8(), "DEFAULT");
    ASSERT_NE(GQuorGlobal, nullptr);
    EXPECT_TRUE(GQuorGlobal->HasAnyFlags(RF_RootSet));
    EXPECT_EQ(GQuorGlobal->GetOuter(), reinterpret_cast<UObject*>(GetTransientPackage()));
    EXPECT_EQ(Labels, (std::vector<std::string>{"FEngineLoop::Init() Start InitializeQuorGlobal",
                                                "FEngineLoop::Init() Finish InitializeQuorGlobal"}));

    UObject::CollectGarbage();
    EXPECT_NE(GQuorGlobal, nullptr);
    GEngineHooks.ExitAfterPreExit();
    EXPECT_EQ(GQuorGlobal, nullptr);
    GEngineHooks.ExitAfterPreExit(); // a second release does nothing
}

TEST_F(LaunchHooksTest, VFXManagerLivesFromPreInitToTheLastExitStep)
{
    GEngineHooks.PreInitCreateVFX(false);
    ASSERT_NE(GetVFXManager(), nullptr);
    EXPECT_FALSE(GetVFXManager()->HasCanvasScene());
    GEngineHooks.InitCreateCanvasScene();
    EXPECT_TRUE(GetVFXManager()->HasCanvasScene());
    EXPECT_EQ(Labels,
              (std::vector<std::string>{"FEngineLoop::Init() Start VFXAbstractClass.CreateCanvasScene",
                                        "FEngineLoop::Init() Finish VFXAbstractClass.CreateCanvasScene"}));
    GEngineHooks.ExitLast();
    EXPECT_EQ(GetVFXManager(), nullptr);
}

TEST_F(LaunchHooksTest, ResidentStepOnlyLogsItsLabels)
{
    GEngineHooks.InitAfterEngineObject();
    EXPECT_EQ(Labels, (std::vector<std::string>{"FEngineLoop::Init() Start LoadQuorResident",
                                                "FEngineLoop::Init() Finish LoadQuorResident"}));
}

TEST_F(LaunchHooksTest, FrameStartSamplesTheBenchmarkBeforeEveryTick)
{
    static double Now = 50.0;
    appSetTimeHooks({[] { return Now; }, nullptr});
    GEngineHooks.FrameStart(); // no menu manager yet: nothing to sample

    UDaxMenuInfoPanelBenchmark::StaticClass(); // found by name
    UPellWindowManager::CreateInstance();
    UDaxMenuInfo* Info = UPellMenuManager::CreateInstance()->GetMenuInfo();
    Info->StartBenchmarkMeasure();
    ASSERT_TRUE(Info->IsMeasuringBenchmarkScore());
    for (int32 I = 1; I <= 3; ++I)
    {
        Now = 50.0 + I;
        GEngineHooks.FrameStart();
        EXPECT_EQ(DaxMenuInfo_GetBenchmarkCounters().LastTime, DaxMenuInfo_BenchmarkClock()) << "sampled";
    }
    Info->StopBenchmarkMeasure();
    EXPECT_FALSE(Info->IsMeasuringBenchmarkScore());
    UPellWindowManager::DestroyInstance();
    appSetTimeHooks({});
}

TEST_F(LaunchHooksTest, GamePackagesAreTheNativeScriptList)
{
    TArray<FString> Packages;
    GEngineHooks.GetGamePackages(Packages, false);
    ASSERT_EQ(Packages.size(), 6u);
    EXPECT_EQ(Packages.back().ToUtf8(), "Plan");
}

TEST_F(LaunchHooksTest, InstallsTheGamesWorldStepsAndItsCommandsAfterTheEngines)
{
    // The battle console is asked before the engine's commands; CHGMODE after.
    EXPECT_TRUE(static_cast<bool>(GEngineHooks.Exec));
    EXPECT_TRUE(static_cast<bool>(GEngineHooks.ExecUnhandled));
    EXPECT_TRUE(static_cast<bool>(GEngineHooks.ViewportClientExec));
    EXPECT_TRUE(static_cast<bool>(GEngineHooks.ModelLodFactor));
    // The draw modes tick in the world's tick, not the viewport's.
    EXPECT_FALSE(static_cast<bool>(GEngineHooks.ViewportTick));
    EXPECT_TRUE(static_cast<bool>(GWorldHooks.TickStart));
    EXPECT_TRUE(static_cast<bool>(GWorldHooks.TickEnd));
    EXPECT_TRUE(static_cast<bool>(GWorldHooks.LevelAdded));
    EXPECT_TRUE(static_cast<bool>(GWorldHooks.WorldBeginPlay));
}

TEST_F(LaunchHooksTest, ThePlayerControllerReachesTheGamesPauseAndItsGlobalFlags)
{
    FQuorPlayerLinks& Links = GetPlayerLinks();
    ASSERT_TRUE(static_cast<bool>(Links.SetGamePause));
    Game_ResetPauseState();
    Links.SetGamePause(true);
    EXPECT_TRUE(Game_GetPauseReason(EGamePauseReason::PlayerPause));
    Links.SetGamePause(false);
    EXPECT_FALSE(Game_GetPauseReason(EGamePauseReason::PlayerPause));
    Game_SetMainGameMap(true);
    EXPECT_TRUE(Links.IsMainGameMap());
    Game_SetMainGameMap(false);
    EXPECT_FALSE(Links.IsMainGameMap());

    EXPECT_FALSE(Links.TakeDeferredInfoFlag()) << "no game global";
    ASSERT_EQ(UQuorGlobal::Initialize(), 1u);
    GQuorGlobal->Flags = QGF_First;
    EXPECT_FALSE(Links.TakeDeferredInfoFlag());
    GQuorGlobal->Flags = QGF_First | QGF_Second;
    EXPECT_TRUE(Links.TakeDeferredInfoFlag());
    EXPECT_EQ(GQuorGlobal->Flags, uint32(QGF_First)) << "the second flag is taken";
    GetPlayerLinks() = {};
    Game_ClearPauseReasons();
    Game_ResetPauseState();
}

TEST_F(LaunchHooksTest, AHardcodedNameTakenBeforeStartUpStopsItNamingBothEntries)
{
    if (FName(u"VFXUV17", FNAME_Find).GetIndex() == 935)
        GTEST_SKIP() << "the game's names were entered earlier in this process";
    const FName Taken(u"VFXUV17"); // entered by text, at another index
    FLogCapture Critical(NAME_Critical, ELogEcho::Mute);
    GEngineHooks.PreInitAfterBasics(TEXT("BEN_0000_MP0.umap"));
    EXPECT_TRUE(GIsRequestingExit);
    GIsRequestingExit = false;
    EXPECT_TRUE(Critical.Contains("935 \"VFXUV17\"")) << Critical.All();
    EXPECT_TRUE(Critical.Contains(FString::Printf(u"%d \"VFXUV17\"", Taken.GetIndex()).ToUtf8()))
        << Critical.All();
    // Nothing of the game's names went in.
    EXPECT_EQ(FName::GetEntry(380).ToUtf8(), "");
}
