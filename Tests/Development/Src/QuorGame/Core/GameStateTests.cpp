/*
 * Checks how pause reasons become four pause levels and how those levels reach the engine, the
 * tickables, the world, the player and the sound actors. The first table test feeds reason sets
 * straight into the pure computation. The fixture tests instead go through the shared global pause
 * state: they set reasons, run one update and then look at the objects. That state outlives a
 * test, so the fixture clears it both before and after. The remaining tests cover the loading
 * screen's kind and rate, with and without its panel, and the table of speed factors.
 */
#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoScreenLinks.h"
#include "Development/Src/QuorGame/Kismet/QuorSeqActions.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanels.h"

#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/Tickable.h"
#include "Platform/Engine/World.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using R = EGamePauseReason;

namespace
{
// Turns a list of reasons into the flag array the computation takes, indexed by the enum's value.
// The braces start each flag at false, so an empty list means no reason at all, and naming a
// reason twice changes nothing.
FGamePauseReasons Reasons(const std::vector<R>& Set)
{
    FGamePauseReasons Out{};
    for (R Reason : Set)
    {
        Out[static_cast<size_t>(Reason)] = true;
    }
    return Out;
}

struct FPauseCase
{
    const char* Name;
    std::vector<R> Set;
    // Matters in the table for FocusLost and Deactivated: with it on they raise all four levels,
    // with it off none. MenuLoop and SizeMove raise all four even with it off.
    bool bNonActivePause;
    FGamePauseLevels Expected; // engine, ticking, world, sound
};

class PauseLevelTest : public ::testing::TestWithParam<FPauseCase>
{
};
} // namespace

TEST_P(PauseLevelTest, ReasonsGiveLevels)
{
    const FPauseCase& C = GetParam();
    const FGamePauseLevels L = Game_ComputePauseLevels(Reasons(C.Set), C.bNonActivePause);
    // Compared field by field so that a failure names the level that differs.
    EXPECT_EQ(L.bEngine, C.Expected.bEngine);
    EXPECT_EQ(L.bTicking, C.Expected.bTicking);
    EXPECT_EQ(L.bWorld, C.Expected.bWorld);
    EXPECT_EQ(L.bSound, C.Expected.bSound);
}

// The two rows with two reasons show that levels add up. PlayerPause gives ticking and sound, and
// FocusLost with the setting off adds nothing, so the pair stays at {false, true, false, true}.
// QuitConfirm brings the world level along, which PlayerPause alone leaves off. gtest builds test
// names from Name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Reasons, PauseLevelTest,
    ::testing::Values(
        FPauseCase{"None", {}, true, {false, false, false, false}},
        FPauseCase{"QuitConfirm", {R::QuitConfirm}, false, {false, true, true, true}},
        FPauseCase{"PlayerPauseLeavesTheWorld", {R::PlayerPause}, true, {false, true, false, true}},
        FPauseCase{"FocusLostWithSettingOn", {R::FocusLost}, true, {true, true, true, true}},
        FPauseCase{"FocusLostWithSettingOff", {R::FocusLost}, false, {false, false, false, false}},
        FPauseCase{"DeactivatedWithSettingOn", {R::Deactivated}, true, {true, true, true, true}},
        FPauseCase{"DeactivatedWithSettingOff", {R::Deactivated}, false, {false, false, false, false}},
        FPauseCase{"MenuLoopAlwaysCounts", {R::MenuLoop}, false, {true, true, true, true}},
        FPauseCase{"SizeMoveAlwaysCounts", {R::SizeMove}, false, {true, true, true, true}},
        FPauseCase{"PlayerAndFocusOff", {R::PlayerPause, R::FocusLost}, false, {false, true, false, true}},
        FPauseCase{
            "QuitConfirmAndPlayer", {R::QuitConfirm, R::PlayerPause}, false, {false, true, true, true}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

namespace
{
// A player controller that records the pause events it receives.
class ATestPauseController : public APlayerController
{
    DECLARE_CLASS(ATestPauseController, APlayerController, CLASS_None, Engine)
public:
    // Static, because the recording function ignores its Self argument. The list is therefore
    // shared by all controllers and carries over between tests until SetUp clears it.
    static inline std::vector<bool> Events;
};
IMPLEMENT_CLASS(ATestPauseController)

void RecordPauseEvent(UObject* /*Self*/, void* Params)
{
    // The event's parameter block is read as a single UBOOL. Comparing with zero turns it into a
    // real bool, so the expected lists can be written with true and false.
    ATestPauseController::Events.push_back(*static_cast<const UBOOL*>(Params) != 0);
}

// The engine object, a world with a player and a sound actor, and the menu
// manager with its info menu: everything the pause levels reach.
class PauseStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Binds the recorder under the event's name, before the controller is spawned and before
        // any update can send the event.
        ATestPauseController::StaticClass()->AddNativeFunction(FName(TEXT("SetPauseEventQuor")),
                                                               &RecordPauseEvent);
        ATestPauseController::Events.clear();
        GEngine = ConstructObject<UGameEngine>();
        GEngine->AddToRoot();
        GWorld = ConstructObject<UWorld>();
        GWorld->AddToRoot();
        // The world settings actor must exist because the tests read and write bPaused through
        // GetWorldInfo(), and the player event depends on that value.
        GWorld->SpawnActor<AWorldInfo>();
        Player = GWorld->SpawnActor<ATestPauseController>();
        Sound = GWorld->SpawnActor<AActor>();
        Sound->bHasAudio = true;
        // The menu manager has to be there for anything to pause: the gate test below expects no
        // level at all without it.
        UPellMenuManager::CreateInstance()->GetMenuInfo();
        // Reasons and applied levels are global, so leftovers of an earlier test would make an
        // update look unchanged and skip the work under test.
        Game_ClearPauseReasons();
        Game_ResetPauseState();
        Game_SetNonActivePause(true);
        FTickableObject::SetPaused(false);
    }
    void TearDown() override
    {
        // The pause state is reset while the engine, world and menu manager still exist. The two
        // global pointers are cleared before StaticExit so that they don't outlast the object
        // system.
        Game_ClearPauseReasons();
        Game_ResetPauseState();
        FTickableObject::SetPaused(false);
        UPellMenuManager::DestroyInstance();
        GEngine = nullptr;
        GWorld = nullptr;
        UObject::StaticExit();
    }
    // Replaces the whole set of reasons and then updates once. Clearing does not itself release a
    // level, since nothing is applied before the update: going from {PlayerPause} to {PlayerPause,
    // QuitConfirm} is seen as ticking staying on, not as off and on again. An empty list releases
    // everything.
    void Set(std::initializer_list<R> Set)
    {
        Game_ClearPauseReasons();
        for (R Reason : Set)
        {
            Game_SetPauseReason(Reason, true);
        }
        Game_UpdatePauseState();
    }
    ATestPauseController* Player = nullptr;
    AActor* Sound = nullptr;
};
} // namespace

TEST_F(PauseStateTest, PlayerPauseTicksTheWorldButPausesTickablesPlayerAndSound)
{
    Set({R::PlayerPause});
    EXPECT_FALSE(GEngine->IsPaused());
    EXPECT_TRUE(FTickableObject::IsPaused());
    EXPECT_FALSE(GWorld->bPaused);
    EXPECT_TRUE(Sound->bAudioPaused);
    EXPECT_EQ(ATestPauseController::Events, std::vector<bool>{true});

    // Without this line the release below would find the world settings already unpaused, and the
    // second event would be skipped as in PlayerEventSkippedWhenTheWorldSettingsAlreadyAgree.
    GWorld->GetWorldInfo()->bPaused = true; // what the player's script does with the event
    Set({});
    EXPECT_FALSE(FTickableObject::IsPaused());
    EXPECT_FALSE(Sound->bAudioPaused);
    EXPECT_EQ(ATestPauseController::Events, (std::vector<bool>{true, false}));
}

TEST_F(PauseStateTest, MenuLoopPausesEverything)
{
    Set({R::MenuLoop});
    EXPECT_TRUE(GEngine->IsPaused());
    EXPECT_TRUE(FTickableObject::IsPaused());
    EXPECT_TRUE(GWorld->bPaused);
    EXPECT_TRUE(Sound->bAudioPaused);
}

// The update compares new levels with the last applied ones, not with the objects. Ticking was on
// and stays on, so the flag changed by hand is left false, while the world level goes from off to
// on and is applied. The player pause is also unchanged, so there is still one event although the
// world settings' bPaused was never set.
TEST_F(PauseStateTest, UnchangedLevelsAreNotAppliedAgain)
{
    Set({R::PlayerPause});
    FTickableObject::SetPaused(false); // changed behind the pause state's back
    Set({R::PlayerPause, R::QuitConfirm});
    EXPECT_FALSE(FTickableObject::IsPaused());
    EXPECT_TRUE(GWorld->bPaused);
    EXPECT_EQ(ATestPauseController::Events.size(), 1u);
}

// The exception to the rule above: when the engine level drops, the levels that stay on are
// applied once more. The three flags cleared by hand therefore return to true. The player event is
// repeated too, because nothing here sets the world settings' bPaused, so they still disagree with
// the wanted pause.
TEST_F(PauseStateTest, EngineResumingAppliesTheLevelsThatStayOn)
{
    Set({R::MenuLoop});
    FTickableObject::SetPaused(false);
    GWorld->bPaused = false;
    Sound->bAudioPaused = false;

    Set({R::QuitConfirm}); // the engine resumes, everything else stays paused
    EXPECT_FALSE(GEngine->IsPaused());
    EXPECT_TRUE(FTickableObject::IsPaused());
    EXPECT_TRUE(GWorld->bPaused);
    EXPECT_TRUE(Sound->bAudioPaused);
    EXPECT_EQ(ATestPauseController::Events, (std::vector<bool>{true, true}));
}

TEST_F(PauseStateTest, PlayerEventSkippedWhenTheWorldSettingsAlreadyAgree)
{
    ASSERT_NE(GWorld->GetWorldInfo(), nullptr);
    GWorld->GetWorldInfo()->bPaused = true;
    Set({R::PlayerPause});
    EXPECT_TRUE(ATestPauseController::Events.empty());
    // Skipping the event still records the player pause as applied.
    EXPECT_TRUE(Game_GetAppliedPlayerPause());
}

TEST_F(PauseStateTest, EngineGoneWhilePausedReleasesEveryLevel)
{
    Set({R::MenuLoop});
    ASSERT_TRUE(GEngine->IsPaused());
    // Only the pointer is cleared. The reasons are the same as before, yet the update must release
    // what it had applied instead of treating the levels as unchanged.
    GEngine = nullptr;
    Set({R::MenuLoop});
    EXPECT_EQ(Game_GetAppliedPauseLevels(), FGamePauseLevels{});
    EXPECT_FALSE(Game_GetAppliedPlayerPause());
    EXPECT_FALSE(FTickableObject::IsPaused());
    EXPECT_FALSE(GWorld->bPaused);
    EXPECT_FALSE(Sound->bAudioPaused);
}

struct FGateCase
{
    const char* Name;
    bool bEngine;
    bool bMenuManager;
    bool bQuit;
};

// Joins the fixture with a parameter, so each gate case starts from the full setup and then takes
// one thing away.
class PauseGateTest : public PauseStateTest, public ::testing::WithParamInterface<FGateCase>
{
};

TEST_P(PauseGateTest, NothingPausesWithoutARunningGameOrAfterQuit)
{
    const FGateCase& C = GetParam();
    if (!C.bEngine)
    {
        GEngine = nullptr;
    }
    if (!C.bMenuManager)
    {
        // TearDown destroys the manager again, so DestroyInstance has to accept that there is
        // none.
        UPellMenuManager::DestroyInstance();
    }
    else if (C.bQuit)
    {
        UPellMenuManager::GetInstance()->GetMenuInfo()->m_QuitFlags |= 1u; // the player confirmed quitting
    }
    // SizeMove alone would ask for all four levels, so empty applied levels show that the gate
    // held.
    Set({R::SizeMove, R::PlayerPause, R::QuitConfirm});
    EXPECT_EQ(Game_GetAppliedPauseLevels(), FGamePauseLevels{});
    EXPECT_FALSE(FTickableObject::IsPaused());
    EXPECT_FALSE(GWorld->bPaused);
    EXPECT_TRUE(ATestPauseController::Events.empty());
}

INSTANTIATE_TEST_SUITE_P(Gates, PauseGateTest,
                         ::testing::Values(FGateCase{"NoEngine", false, true, false},
                                           FGateCase{"NoMenuManager", true, false, false},
                                           FGateCase{"QuitAnswered", true, true, true}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(NowLoadingTest, KindsThreeAndFourAreStoredAsTwo)
{
    // Kind 5 stays 5, so this is a mapping of two values and not an upper limit. Each start simply
    // replaces the kind before it; no end is needed between them.
    const std::vector<std::pair<int32, int32>> Cases = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 5}};
    for (const auto& [Given, Stored] : Cases)
    {
        NowLoading_Start(Given);
        EXPECT_EQ(NowLoading_GetKind(), Stored) << "kind " << Given;
    }
    NowLoading_End();
    EXPECT_EQ(NowLoading_GetKind(), 0);
}

TEST(NowLoadingTest, TheSequenceActionsReachTheLoadingScreenOnceTheLinksAreInstalled)
{
    // Emptied first, so that the links checked below can only come from Game_InstallFieldLinks.
    // They are emptied again at the end because the table is global.
    QuorSeqAction_GetLinks() = {};
    Game_InstallFieldLinks();
    const FQuorSeqActionLinks& Links = QuorSeqAction_GetLinks();
    // Must stop the test on failure, since the links are called right after.
    ASSERT_TRUE(Links.NowLoadingStart && Links.NowLoadingEnd && Links.NowLoadingGetRate);
    Links.NowLoadingStart(4);
    EXPECT_EQ(NowLoading_GetKind(), 2);
    EXPECT_EQ(Links.NowLoadingGetRate(), 0.0f) << "no panel";
    Links.NowLoadingEnd();
    EXPECT_EQ(NowLoading_GetKind(), 0);
    EXPECT_TRUE(Links.StartResidentLoading && Links.PollResidentLoading);
    QuorSeqAction_GetLinks() = {};
}

TEST(NowLoadingTest, RateFollowsThePanel)
{
    EXPECT_EQ(NowLoading_GetRate(), 0.0f); // no panel at all

    // The manager makes its panels by class name and reaches them through its links.
    UObject::StaticInitClasses();
    DaxMenuInfoScreens_InstallLinks();
    UPellMenuManager::CreateInstance();
    UPellWindowManager::CreateInstance();
    NowLoading_Start(1);
    auto* Panel = Cast<UDaxMenuInfoPanelNowLoading>(
        UPellMenuManager::GetInstance()->GetMenuInfo()->GetNowLoadingPanel());
    ASSERT_NE(Panel, nullptr);

    struct FRateCase
    {
        int32 Kind;
        float Rate;
        float Second;
        float Expected;
    };
    // While a kind is set, the rate is the first fade, capped at 1: 1.5 gives 1. With kind 0 the
    // first fade counts once it reaches 1; below that the second is used, so {0, 0.5, 0.25} gives
    // 0.25.
    const std::vector<FRateCase> Cases = {
        {1, 0.5f, 0.25f, 0.5f},  {1, 1.0f, 0.25f, 1.0f}, {1, 1.5f, 0.25f, 1.0f},
        {0, 0.5f, 0.25f, 0.25f}, {0, 1.0f, 0.25f, 1.0f}, {0, 2.0f, 0.25f, 1.0f},
    };
    for (const FRateCase& C : Cases)
    {
        if (C.Kind)
        {
            NowLoading_Start(C.Kind);
        }
        else
        {
            NowLoading_End();
        }
        // Written after the start or end call, so that whatever the call does to the fades cannot
        // affect the case.
        Panel->m_BackdropFade = C.Rate;
        Panel->m_ContentFade = C.Second;
        EXPECT_FLOAT_EQ(NowLoading_GetRate(), C.Expected) << "kind " << C.Kind << " rate " << C.Rate;
    }
    NowLoading_End();
    UPellWindowManager::DestroyInstance();
    UPellMenuManager::DestroyInstance();
}

TEST(NowLoadingTest, NoPanelIsOpenedWithoutTheWindowManager)
{
    UPellMenuManager::CreateInstance();
    // The start is still accepted without a window manager; there is just no panel to show for it.
    NowLoading_Start(2);
    EXPECT_EQ(UPellMenuManager::GetInstance()->GetMenuInfo()->GetNowLoadingPanel(), nullptr);
    NowLoading_End();
    UPellMenuManager::DestroyInstance();
}

TEST(SpeedScaleTest, SettingValuesGiveFactors)
{
    // Settings 0 to 9 have their own factors, 4 being normal speed. Values outside that range,
    // here 10 and -1, fall back to 1.
    const std::vector<std::pair<int32, float>> Cases = {{0, 0.15f}, {1, 0.4f},   {2, 0.6f},  {3, 0.8f},
                                                        {4, 1.0f},  {5, 2.0f},   {6, 3.0f},  {7, 4.0f},
                                                        {8, 5.0f},  {9, 100.0f}, {10, 1.0f}, {-1, 1.0f}};
    for (const auto& [Value, Scale] : Cases)
    {
        EXPECT_FLOAT_EQ(Game_GetSpeedScale(Value), Scale) << "value " << Value;
    }
}
