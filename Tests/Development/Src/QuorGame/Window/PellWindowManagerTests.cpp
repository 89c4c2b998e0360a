/*
 * Drives a window manager through its public calls and checks what its windows, fades and effects
 * do in response. The fixture builds a rooted world, makes it the global one and creates the
 * single manager; its Make helper then creates windows through that manager and sets their name,
 * state, layer and flags. Test windows append their ticks and draws to one shared log, so a test
 * runs a manager call, takes the log and compares both the content and the order. Fade tests read
 * the layers back or rebuild the tiles from a canvas. Teardown destroys the manager before the
 * world, and the link tables are put back so that no test leaks its hooks into the next.
 */
#include "Development/Src/QuorGame/Window/PellWindowManager.h"

#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Core/QuorGameNatives.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSubtitleWindow.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/Canvas.h"
#include "Tests/Platform/Render/RecordingTestKit.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// What the test windows saw, in order: "<name>:tick <dt>" and
// "<name>:draw <pass flags>".
std::vector<std::string> GLog;

// A window that logs its ticks and draws; a tick may move it to a scripted state.
class UTestManagedWindow : public UPellWindow
{
    DECLARE_CLASS(UTestManagedWindow, UPellWindow, CLASS_Transient, QuorGame)
public:
    // The entry is written before the state changes, so a window that closes itself still leaves a
    // record of its last tick. The manager then finds the new state as soon as this call returns.
    void Tick(float DeltaSeconds) override
    {
        char Text[32];
        std::snprintf(Text, sizeof(Text), ":tick %.3f", DeltaSeconds);
        GLog.push_back(Name + Text);
        if (NextState >= 0)
            State = uint8(NextState);
    }
    void Draw(FCanvas*) override
    {
        // Draw is given only a canvas, so the pass is read from the manager's own flags while it
        // is drawing. That number is how the draw test tells one pass from another.
        const UPellWindowManager* Manager = UPellWindowManager::GetInstance();
        GLog.push_back(Name + ":draw " + std::to_string(Manager ? Manager->GetPassFlags() : 0u));
    }
    // Counting instead of setting a bool lets a test catch a window that is removed twice.
    void OnRemove() override { ++Removed; }
    std::string Name;
    // A negative value leaves the state alone; any other value is written again on every tick.
    int32 NextState = -1;
    int32 Removed = 0;
};
IMPLEMENT_CLASS(UTestManagedWindow)

// Windows of the kinds the manager treats by class name (the subtitle window
// is the real one).
class UPellRewardConfirmDialog : public UTestManagedWindow
{
    DECLARE_CLASS(UPellRewardConfirmDialog, UTestManagedWindow, CLASS_Transient, QuorGame)
};
IMPLEMENT_CLASS(UPellRewardConfirmDialog)
class UTestRewardDialog : public UPellRewardConfirmDialog
{
    // One level further down, so the test shows that the treatment by class name also covers
    // subclasses of the confirm dialog.
    DECLARE_CLASS(UTestRewardDialog, UPellRewardConfirmDialog, CLASS_Transient, QuorGame)
};
IMPLEMENT_CLASS(UTestRewardDialog)
class UDaxMenuInfoPanelCursor : public UTestManagedWindow
{
    DECLARE_CLASS(UDaxMenuInfoPanelCursor, UTestManagedWindow, CLASS_Transient, QuorGame)
};
IMPLEMENT_CLASS(UDaxMenuInfoPanelCursor)

// The shared talk window: it notes the talks it starts and answers Answer.
class UTestTalkWindow : public UTestManagedWindow, public IPellTalkWindow
{
    DECLARE_CLASS(UTestTalkWindow, UTestManagedWindow, CLASS_Transient, QuorGame)
public:
    int32 StartTalk(const FString& A, const FString& B, int32 C) override
    {
        Talks.push_back("talk " + A.ToUtf8() + " " + B.ToUtf8() + " " + std::to_string(C));
        // The default of 7 is neither 0 nor 1: the manager's talk calls are expected to turn it
        // into 1, which a default of 1 would not show.
        return Answer;
    }
    int32 StartPartyTalk(const FString& A, const FString& B) override
    {
        Talks.push_back("party " + A.ToUtf8() + " " + B.ToUtf8());
        // A party talk sets 0x04 and a nameless one 0x08, while a plain talk sets neither.
        // Together they make the 0x0C that ClearTalkMarks removes.
        Marks |= 0x04;
        return Answer;
    }
    int32 StartNoNameTalk(const FString& A, const FString& B) override
    {
        Talks.push_back("noname " + A.ToUtf8() + " " + B.ToUtf8());
        Marks |= 0x08;
        return Answer;
    }
    // Only the two talk bits go; other bits in Marks would survive. The close-all test relies on
    // the manager calling this.
    void ClearTalkMarks() override { Marks &= ~0x0Cu; }
    std::vector<std::string> Talks;
    uint32 Marks = 0;
    int32 Answer = 7;
};
IMPLEMENT_CLASS(UTestTalkWindow)

// The UI effect actor, counting its ticks.
class ATestEffectActor : public AActor
{
    DECLARE_CLASS(ATestEffectActor, AActor, CLASS_None, QuorGame)
public:
    // Keeps each time step, so a test can check the amount handed down as well as the number of
    // calls.
    void Tick(float DeltaSeconds) override { Ticks.push_back(DeltaSeconds); }
    std::vector<float> Ticks;
};
IMPLEMENT_CLASS(ATestEffectActor)

class FTestTarget : public FRenderTarget
{
public:
    uint32 GetRenderTargetSizeX() const override { return 1280; }
    uint32 GetRenderTargetSizeY() const override { return 720; }
};

class PellWindowManagerTest : public FRecordingRenderTest
{
protected:
    void SetUp() override
    {
        FRecordingRenderTest::SetUp();
        UObject::StaticInitClasses();
        // The log is a global that outlives each fixture, so entries from an earlier test would
        // otherwise show up here.
        GLog.clear();
        World = ConstructObject<UWorld>();
        // Only the root set keeps this world alive through a collection, and one test collects
        // halfway through. TearDown takes it out again.
        World->AddToRoot();
        // Tests write TimeDilation through GetWorldInfo, so the info actor has to be there before
        // any of them run.
        World->SpawnActor<AWorldInfo>();
        GWorld = World;
        Manager = UPellWindowManager::CreateInstance();
        // The game's talk window class is in a library above; this one stands in.
        PellWindowManager_GetLinks().TalkWindowClass = [] { return UTestTalkWindow::StaticClass(); };
    }
    void TearDown() override
    {
        // The manager goes first, while the world it may be registered with still exists. Some
        // tests have destroyed it already and many never create a menu manager, so both calls must
        // cope with having no instance.
        UPellWindowManager::DestroyInstance();
        UPellMenuManager::DestroyInstance();
        // Drops the hooks a test has put in, such as a scripted effect time scale, before the next
        // SetUp.
        PellWindowManager_GetLinks() = {};
        GWorld = nullptr;
        World->RemoveFromRoot();
        // Runs once the manager is gone and the world is unrooted, so what the test left behind
        // can be freed here and not in the middle of a later test.
        UObject::CollectGarbage();
        FRecordingRenderTest::TearDown();
    }

    template <class T = UTestManagedWindow>
    T* Make(const std::string& Name, int32 State = PELLWINDOW_OPEN, uint8 Layer = 0, uint32 Flags = 0)
    {
        // Goes through the manager's own creation path, so the id, the rooting and the flags
        // chosen by class are the real ones. The fields below are set afterwards, which means the
        // manager has to read state and layer at tick or draw time.
        const int32 Id = Manager->CreateWindow(T::StaticClass());
        T* Window = Manager->FindWindow<T>(Id);
        EXPECT_NE(Window, nullptr);
        Window->Name = Name;
        Window->State = uint8(State);
        Window->Layer = Layer;
        // Added with OR so that flags given at creation survive; the overlay check on the reward
        // dialog depends on it.
        Window->Flags |= Flags;
        return Window;
    }
    // Hands over the entries and leaves the log empty, so each check sees only what happened since
    // the one before.
    std::vector<std::string> TakeLog() { return std::exchange(GLog, {}); }

    UWorld* World = nullptr;
    // Borrowed, and stale once a test calls DestroyInstance; from there on tests ask GetInstance
    // instead.
    UPellWindowManager* Manager = nullptr;
};

using FLog = std::vector<std::string>;

// ---- Ids ----

TEST_F(PellWindowManagerTest, IdsBeginAtOneAndAFreedIdIsHandedOutAgain)
{
    UTestManagedWindow* A = Make("A");
    UTestManagedWindow* B = Make("B");
    UTestManagedWindow* C = Make("C");
    EXPECT_EQ((std::vector<int32>{A->WindowId, B->WindowId, C->WindowId}), (std::vector<int32>{1, 2, 3}));
    // Three windows plus the reserved slot 0 make four.
    ASSERT_EQ(Manager->Windows.size(), 4u);
    EXPECT_EQ(Manager->Windows[0], nullptr); // slot 0 is never used
    EXPECT_TRUE(B->HasAnyFlags(RF_RootSet));

    // DestroyWindow takes the id by reference and overwrites it with -1, so it needs a variable,
    // and the caller is not left holding a dead id.
    int32 Id = 2;
    EXPECT_EQ(Manager->DestroyWindow(Id), 1);
    EXPECT_EQ(Id, -1);
    EXPECT_EQ(B->Removed, 1);
    EXPECT_FALSE(B->HasAnyFlags(RF_RootSet));
    // The object is marked but not yet collected, which is why B can still be read here.
    EXPECT_TRUE(B->IsPendingKill());
    EXPECT_EQ(Manager->FindWindow(2), nullptr);

    // Slot 2 is the gap left by B. Filling it keeps the array at four entries, where appending
    // would have made five.
    UTestManagedWindow* D = Make("D");
    EXPECT_EQ(D->WindowId, 2);
    EXPECT_EQ(Manager->Windows.size(), 4u);

    // Unknown ids and bad slots.
    for (int32 Unknown : {-1, 0, 4, 99})
    {
        // A copy, because the call overwrites its argument even when it destroys nothing, and the
        // loop value is needed again below. Among the values, 0 is the reserved slot and 4 is one
        // past the last slot.
        int32 Caller = Unknown;
        EXPECT_EQ(Manager->DestroyWindow(Caller), 0) << Unknown;
        EXPECT_EQ(Caller, -1);
        EXPECT_EQ(Manager->FindWindow(Unknown), nullptr);
        EXPECT_EQ(Manager->RemoveWindowAt(Unknown), 0);
    }
    // A window whose id is not its slot is found by a search.
    C->WindowId = 9;
    // C still sits in slot 3 but now carries id 9. Looking up 9 must give 3, and looking up 3 must
    // fail, because the window in that slot no longer has that id.
    EXPECT_EQ(Manager->FindWindowIndex(9), 3);
    EXPECT_EQ(Manager->FindWindowIndex(3), -1);
    // Classes that make no window.
    EXPECT_LT(Manager->CreateWindow(nullptr), 0);
    EXPECT_LT(Manager->CreateWindow(AActor::StaticClass()), 0);
    // A refused class must not leave an empty slot behind.
    EXPECT_EQ(Manager->Windows.size(), 4u);
}

TEST_F(PellWindowManagerTest, ConfirmDialogsDrawBeforeTheFadesAndOneSubtitleShows)
{
    // Make passes no flags here, so the overlay flag can only have come from the manager.
    EXPECT_TRUE(Make<UTestRewardDialog>("R")->HasFlag(PELLWINDOW_OVERLAY_PASS));
    EXPECT_FALSE(Make("P")->HasFlag(PELLWINDOW_OVERLAY_PASS));

    // Every subtitle window is sent Close when one is made, the new one too.
    const auto Closed = [](const UPellWindow* Window)
    { return Window->State == PELLWINDOW_CLOSING || Window->State == PELLWINDOW_CLOSED; };
    UTestManagedWindow* Other = Make("Other");
    auto* First = Manager->FindWindow<UPellSubtitleWindow>(Manager->CreateWindow<UPellSubtitleWindow>());
    ASSERT_NE(First, nullptr);
    // Either state will do, since a Close may finish at once or still be under way.
    EXPECT_TRUE(Closed(First)) << int32(First->State);
    // Opened again by hand; otherwise the check after the second creation would pass on the state
    // left by the first.
    First->State = PELLWINDOW_OPEN;
    auto* Second = Manager->FindWindow<UPellSubtitleWindow>(Manager->CreateWindow<UPellSubtitleWindow>());
    ASSERT_NE(Second, nullptr);
    EXPECT_TRUE(Closed(First)) << int32(First->State);
    EXPECT_TRUE(Closed(Second)) << int32(Second->State);
    EXPECT_EQ(Other->State, PELLWINDOW_OPEN);
}

// ---- Tick ----

TEST_F(PellWindowManagerTest, AWindowClosedWithFlagOneGoesInTheSameTick)
{
    // Becomes id 1 and Staying id 2. Both reach the closed state inside their own tick, so the
    // manager has to look for closed windows after ticking them, not before.
    UTestManagedWindow* Going = Make("Going", PELLWINDOW_CLOSING, 0, PELLWINDOW_REMOVE_WHEN_CLOSED);
    Going->NextState = PELLWINDOW_CLOSED;
    UTestManagedWindow* Staying = Make("Staying", PELLWINDOW_CLOSING);
    Staying->NextState = PELLWINDOW_CLOSED;
    Manager->Tick(0.1f);
    EXPECT_EQ(Manager->FindWindow(1), nullptr);
    EXPECT_EQ(Going->Removed, 1);
    // Without flag 0x01 a closed window stays and is still ticked.
    ASSERT_EQ(Manager->FindWindow(2), Staying);
    // Throws away the entries of the first tick, so that only the second is compared.
    TakeLog();
    Manager->Tick(0.1f);
    EXPECT_EQ(TakeLog(), (FLog{"Staying:tick 0.100"}));
    // The freed id goes to the next window.
    EXPECT_EQ(Make("Next")->WindowId, 1);
}

TEST_F(PellWindowManagerTest, TickFollowsStatePauseAndTheExclusiveWindow)
{
    // The id of the exclusive window lives in the menu info, so this test needs a menu manager as
    // well.
    UPellMenuManager* Menus = UPellMenuManager::CreateInstance();
    ASSERT_NE(Menus, nullptr);
    UDaxMenuInfo* Info = Menus->GetMenuInfo();
    // The four windows get ids 1 to 4 in this order; the table below names 1 (Unopened) and 2
    // (Open) as exclusive windows.
    Make("Unopened", PELLWINDOW_UNOPENED);
    Make("Open");
    Make("Paused", PELLWINDOW_OPENING, 0, PELLWINDOW_TICK_WHEN_PAUSED);
    Make("Hidden", PELLWINDOW_HIDDEN);
    struct FCase
    {
        const char* What;
        bool bPaused;
        int32 Exclusive;
        FLog Ticked;
    };
    // An id of -1 means no window is exclusive. The last two rows show that being exclusive adds
    // no right to tick: window 2 still needs flag 0x20 during a pause, and window 1 stays silent
    // because it was never opened.
    const FCase Cases[] = {
        {"running", false, -1, {"Open:tick 0.100", "Paused:tick 0.100", "Hidden:tick 0.100"}},
        {"paused: flag 0x20 only", true, -1, {"Paused:tick 0.100"}},
        {"exclusive window", false, 2, {"Open:tick 0.100"}},
        {"exclusive, paused, without 0x20", true, 2, {}},
        {"exclusive unopened window", false, 1, {}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        World->bPaused = C.bPaused;
        Info->ExclusiveWindowId = C.Exclusive;
        Manager->Tick(0.1f);
        EXPECT_EQ(TakeLog(), C.Ticked);
    }
}

TEST_F(PellWindowManagerTest, TheTimeHandedDownUndoesDilationAndTheEffectTimeScale)
{
    Make("W");
    struct FCase
    {
        float Dilation, Scale, Expected;
    };
    // The expected step is the frame time divided by dilation times scale: 0.1 / (0.5 x 0.25) =
    // 0.8, and 0.1 / 2 = 0.05. A scale of 0 cannot be divided by, hence the special last row.
    const FCase Cases[] = {
        {1.0f, 1.0f, 0.1f},  {0.5f, 1.0f, 0.2f}, {0.5f, 0.25f, 0.8f},
        {2.0f, 1.0f, 0.05f}, {1.0f, 0.0f, 0.1f}, // a stopped effect clock hands the frame time down as it is
    };
    for (const FCase& C : Cases)
    {
        World->GetWorldInfo()->TimeDilation = C.Dilation;
        // The scale is copied into the hook, so the hook does not depend on the loop variable
        // staying alive.
        PellWindowManager_GetLinks().EffectTimeScale = [S = C.Scale] { return S; };
        Manager->Tick(0.1f);
        char Want[32];
        // Comparing text with three decimals hides the rounding of the float division.
        std::snprintf(Want, sizeof(Want), "W:tick %.3f", C.Expected);
        EXPECT_EQ(TakeLog(), (FLog{Want})) << C.Dilation << " x " << C.Scale;
    }
}

TEST_F(PellWindowManagerTest, WhilePausedTheManagerTicksTheUIEffectActor)
{
    // Spawned under the key of the UI effect actor, so the manager's own lookup finds this
    // counting actor instead of making another.
    auto* Actor = static_cast<ATestEffectActor*>(
        World->GetOrSpawnKeyedActor(PELL_UI_VFX_ACTOR_KEY, ATestEffectActor::StaticClass()));
    ASSERT_NE(Actor, nullptr);
    World->GetWorldInfo()->TimeDilation = 0.5f;
    Manager->Tick(0.1f);
    // A tick from the manager here would come on top of the world's, and effects would run at
    // double speed.
    EXPECT_TRUE(Actor->Ticks.empty()); // the world ticks it while running
    World->bPaused = true;
    Manager->Tick(0.1f);
    // The pause is when the manager steps in, and it passes the undilated step: 0.1 / 0.5 = 0.2.
    // An exact comparison works because dividing by 0.5 does not round.
    EXPECT_EQ(Actor->Ticks, (std::vector<float>{0.2f}));
    // An actor marked for deletion must be left out, so the count stays at one.
    Actor->bDeleteMe = true;
    Manager->Tick(0.1f);
    EXPECT_EQ(Actor->Ticks.size(), 1u);
}

// ---- Fades ----

TEST_F(PellWindowManagerTest, AFadeRunsLinearlyOverDilatedTimeAndEndsAtItsTarget)
{
    World->GetWorldInfo()->TimeDilation = 0.5f; // 0.1 s frames hand down 0.2 s
    Manager->SetFade(0, 1.0f, 0.5f, 0.0f, 1.0f, 1.0f);
    ASSERT_TRUE(Manager->IsFading(0));
    EXPECT_FALSE(Manager->IsFading(1));
    // An index above 1 asks about both layers at once, so one running fade is enough for true.
    EXPECT_TRUE(Manager->IsFading(2));
    EXPECT_EQ(Manager->GetFadeAlpha(0), 0.0f); // starts from the colour, transparent
    for (float Want : {0.2f, 0.4f, 0.6f, 0.8f})
    {
        // Each frame hands down 0.2 s of a one-second fade, so alpha climbs by 0.2. Green stays at
        // 0.5 throughout, because a fade from an invisible layer takes the target's colour at once
        // and moves only alpha.
        Manager->Tick(0.1f);
        EXPECT_NEAR(Manager->GetFadeAlpha(0), Want, 1e-5f);
        EXPECT_NEAR(Manager->GetFadeLayers()[0].Current.G, 0.5f, 1e-6f);
    }
    // A little over the 0.2 s that remain (0.22 s), so rounding cannot leave the fade unfinished.
    // Alpha must still land on exactly 1.
    Manager->Tick(0.11f);
    EXPECT_FALSE(Manager->IsFading(0));
    EXPECT_EQ(Manager->GetFadeAlpha(0), 1.0f);

    // From a visible colour the fade starts there.
    Manager->SetFade(0, 0.0f, 0.0f, 1.0f, 0.5f, 0.4f);
    // 0.2 s of 0.4 s is the halfway point: red goes from 1 to 0.5, blue from 0 to 0.5, and alpha
    // from 1 towards 0.5 reaches 0.75.
    Manager->Tick(0.1f);
    const FLinearColor Half = Manager->GetFadeLayers()[0].Current;
    EXPECT_NEAR(Half.R, 0.5f, 1e-5f);
    EXPECT_NEAR(Half.B, 0.5f, 1e-5f);
    EXPECT_NEAR(Half.A, 0.75f, 1e-5f);
    // Stopping clears the layer; it neither freezes the current colour nor jumps to the target.
    Manager->StopFade(0);
    EXPECT_FALSE(Manager->IsFading(0));
    EXPECT_EQ(Manager->GetFadeAlpha(0), 0.0f);
}

TEST_F(PellWindowManagerTest, SetFadeClampsAndSetsAtOnceWithoutTime)
{
    struct FCase
    {
        const char* What;
        int32 Layer;
        float R, G, B, A, Time;
        bool bRunning0, bRunning1;
        float Alpha0, Alpha1;
    };
    // The rows build on each other, so their order matters: layer 1 keeps the alpha of 1 from the
    // first row until a row addresses both layers. Over time, the sixth row still reads 0.25
    // because no tick has run yet, and the last row leaves those two fades running.
    const FCase Cases[] = {
        {"no time: at once, clamped", 1, 2.0f, -1.0f, 0.5f, 3.0f, 0.0f, false, false, 0.0f, 1.0f},
        {"negative time", 0, 0.0f, 0.0f, 0.0f, 0.6f, -1.0f, false, false, 0.6f, 1.0f},
        {"the colour it has: at once", 0, 0.0f, 0.0f, 0.0f, 0.6f, 1.0f, false, false, 0.6f, 1.0f},
        {"negative alpha", 0, 0.0f, 0.0f, 0.0f, -0.5f, 0.0f, false, false, 0.0f, 1.0f},
        {"both layers", 2, 1.0f, 1.0f, 1.0f, 0.25f, 0.0f, false, false, 0.25f, 0.25f},
        {"both layers over time", 5, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, true, true, 0.25f, 0.25f},
        {"no layer below 0", -1, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, true, true, 0.25f, 0.25f},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        Manager->SetFade(C.Layer, C.R, C.G, C.B, C.A, C.Time);
        EXPECT_EQ(Manager->IsFading(0), C.bRunning0);
        EXPECT_EQ(Manager->IsFading(1), C.bRunning1);
        EXPECT_NEAR(Manager->GetFadeAlpha(0), C.Alpha0, 1e-6f);
        EXPECT_NEAR(Manager->GetFadeAlpha(1), C.Alpha1, 1e-6f);
    }
    const FLinearColor& One = Manager->GetFadeLayers()[1].Target;
    // Still the black of the sixth row; the white sent to layer -1 must not have reached it.
    EXPECT_EQ(One, FLinearColor(0.0f, 0.0f, 0.0f, 1.0f));
    // Unlike IsFading, GetFadeAlpha takes no index for both layers, and anything but 0 and 1 gives
    // 0.
    EXPECT_EQ(Manager->GetFadeAlpha(2), 0.0f);
    EXPECT_EQ(Manager->GetFadeAlpha(-1), 0.0f);
    // Any index above 1 stops both layers, as it sets both in SetFade.
    Manager->StopFade(7);
    EXPECT_FALSE(Manager->IsFading(2));
    // Alpha is clamped to 0 and above, so a sum of zero means both are zero.
    EXPECT_EQ(Manager->GetFadeAlpha(0) + Manager->GetFadeAlpha(1), 0.0f);
}

TEST_F(PellWindowManagerTest, FadeInAndFadeOutUseLayerOneAndRememberTheKind)
{
    EXPECT_EQ(Manager->GetFadeOutKind(), PELLFADE_BLACK);
    // A fade-in begins at the opaque colour and runs to transparent, so the screen is covered
    // before the first tick.
    Manager->FadeIn(PELLFADE_BLACK, 0.5f);
    EXPECT_EQ(Manager->GetFadeLayers()[1].Current, FLinearColor(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(Manager->IsFading(1));
    for (int32 Frame = 0; Frame < 4; ++Frame)
        Manager->Tick(0.1f);
    // Four frames are 0.4 s of 0.5 s, which leaves 1 - 0.8 = 0.2.
    EXPECT_NEAR(Manager->GetFadeAlpha(1), 0.2f, 1e-5f);
    Manager->Tick(0.11f);
    EXPECT_FALSE(Manager->IsFading(1));
    EXPECT_EQ(Manager->GetFadeAlpha(1), 0.0f);
    EXPECT_EQ(Manager->GetFadeAlpha(0), 0.0f); // layer 0 untouched

    Manager->FadeOut(PELLFADE_WHITE, 0.2f);
    EXPECT_EQ(Manager->GetFadeOutKind(), PELLFADE_WHITE);
    Manager->Tick(0.1f);
    EXPECT_NEAR(Manager->GetFadeAlpha(1), 0.5f, 1e-5f);
    // The fade-out starts from transparent white, so red is at full strength halfway through and
    // only alpha moves.
    EXPECT_EQ(Manager->GetFadeLayers()[1].Current.R, 1.0f);
    Manager->Tick(0.1f);
    EXPECT_EQ(Manager->GetFadeAlpha(1), 1.0f);

    // Other kinds fade nothing; a fade-out still remembers them.
    Manager->FadeIn(3, 1.0f);
    // The layer stays at the opaque white of the previous fade-out; only the remembered kind
    // changes.
    Manager->FadeOut(3, 1.0f);
    EXPECT_FALSE(Manager->IsFading(2));
    EXPECT_EQ(Manager->GetFadeAlpha(1), 1.0f);
    EXPECT_EQ(Manager->GetFadeOutKind(), 3);
    Manager->Reset();
    EXPECT_EQ(Manager->GetFadeOutKind(), PELLFADE_BLACK);
    EXPECT_EQ(Manager->GetFadeAlpha(1), 0.0f);
}

TEST_F(PellWindowManagerTest, EachVisibleFadeLayerDrawsOneTileOverTheRectangle)
{
    FTestTarget Target;
    struct FTile
    {
        float X0, Y0, X1, Y1;
        FLinearColor Color;
    };
    // Turns the batched vertices back into rectangles, four vertices to a tile, by taking their
    // smallest and largest corners. This works whatever order the corners were written in. The
    // colour is read from the first vertex of each tile.
    auto Tiles = [](const FCanvas& Canvas)
    {
        std::vector<FTile> Out;
        for (const FCanvas::FBatch& Batch : Canvas.GetPendingBatches())
            for (size_t V = 0; V + 3 < Batch.Vertices.size(); V += 4)
            {
                EXPECT_EQ(Batch.Texture, nullptr);
                EXPECT_EQ(Batch.BlendMode, SE_BLEND_Translucent);
                // The box starts inside out, so the first vertex replaces all four limits.
                FTile T{1e9f, 1e9f, -1e9f, -1e9f, Batch.Vertices[V].Color};
                for (size_t I = V; I < V + 4; ++I)
                {
                    T.X0 = Min(T.X0, Batch.Vertices[I].Position.X);
                    T.Y0 = Min(T.Y0, Batch.Vertices[I].Position.Y);
                    T.X1 = Max(T.X1, Batch.Vertices[I].Position.X);
                    T.Y1 = Max(T.Y1, Batch.Vertices[I].Position.Y);
                }
                Out.push_back(T);
            }
        return Out;
    };
    {
        FCanvas Canvas(&Target);
        // The arguments are left, top, width and height, so the far corner expected below is 10 +
        // 300 = 310 and 20 + 200 = 220.
        Manager->DrawFades(&Canvas, 10, 20, 300, 200);
        EXPECT_TRUE(Tiles(Canvas).empty()); // nothing is faded
    }
    Manager->SetFade(0, 1.0f, 0.0f, 0.0f, 0.5f, 0.0f);
    Manager->SetFade(1, 0.0f, 0.0f, 1.0f, 0.25f, 0.0f);
    FCanvas Canvas(&Target);
    Manager->DrawFades(&Canvas, 10, 20, 300, 200);
    const std::vector<FTile> Drawn = Tiles(Canvas);
    ASSERT_EQ(Drawn.size(), 2u);
    for (const FTile& T : Drawn)
    {
        EXPECT_EQ(T.X0, 10.0f);
        EXPECT_EQ(T.Y0, 20.0f);
        EXPECT_EQ(T.X1, 310.0f);
        EXPECT_EQ(T.Y1, 220.0f);
    }
    // The order matters with translucent tiles: layer 0 is drawn first and layer 1 blends over it.
    EXPECT_EQ(Drawn[0].Color, FLinearColor(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(Drawn[1].Color, FLinearColor(0.0f, 0.0f, 1.0f, 0.25f));
}

// ---- Close-all and talk ----

TEST_F(PellWindowManagerTest, CloseAllRemovesFlagFourWindowsAndHidesAllButTheKeptPanels)
{
    UTestManagedWindow* Plain = Make("Plain");
    UTestManagedWindow* Going = Make("Going", PELLWINDOW_OPEN, 0, PELLWINDOW_REMOVE_ON_CLOSE_ALL);
    UDaxMenuInfoPanelCursor* Cursor = Make<UDaxMenuInfoPanelCursor>("Cursor");
    UTestManagedWindow* Closing = Make("Closing", PELLWINDOW_CLOSING);
    Manager->CloseAllWindows();
    // The window is sent into its hiding state, not straight to hidden, and keeps its slot.
    EXPECT_EQ(Plain->State, PELLWINDOW_HIDING);
    EXPECT_EQ(Going->Removed, 1);
    EXPECT_EQ(Manager->FindWindow(2), nullptr);
    // Kept because of its class name; it carries no special flag.
    EXPECT_EQ(Cursor->State, PELLWINDOW_OPEN);
    EXPECT_EQ(Closing->State, PELLWINDOW_CLOSING); // a hide does not stop a close
}

// A map arrival's reset keeps the kept panels at their ids; every other
// window goes as a removal takes it, out of the root set, so the collector
// frees it (a window left rooted outside the slots lives for ever).
TEST_F(PellWindowManagerTest, AResetRemovesAllButTheKeptPanelsAndUnrootsThem)
{
    // The kept panel is placed between two others, at id 2, so the reset has to clear a slot on
    // either side of it.
    UTestManagedWindow* Screen = Make("Screen");
    UDaxMenuInfoPanelCursor* Cursor = Make<UDaxMenuInfoPanelCursor>("Cursor");
    UTestManagedWindow* Panel = Make("Panel", PELLWINDOW_CLOSING);
    const int32 CursorId = Cursor->WindowId;
    Manager->Reset();
    for (UTestManagedWindow* Gone : {Screen, Panel})
    {
        EXPECT_EQ(Gone->Removed, 1);
        EXPECT_FALSE(Gone->HasAnyFlags(RF_RootSet));
        EXPECT_TRUE(Gone->IsPendingKill());
    }
    EXPECT_EQ(Manager->FindWindow(CursorId), Cursor);
    EXPECT_TRUE(Cursor->HasAnyFlags(RF_RootSet));
    // The array ends right after the kept panel: slot 3 is trimmed, while the emptied slot 1 stays
    // so that the panel's id still matches its slot.
    EXPECT_EQ(Manager->Windows.size(), size_t(CursorId) + 1);
}

TEST_F(PellWindowManagerTest, TalksShareOneTalkWindowThatSurvivesCloseAllAndRemoval)
{
    UTestTalkWindow::StaticClass(); // registered, as the talk window class is in the game
    // No talk window exists until the first talk asks for one.
    EXPECT_EQ(Manager->GetTalkWindow(), nullptr);
    EXPECT_EQ(Manager->Talk(u"SET", u"MSG", 3), 1);
    auto* Talk = Cast<UTestTalkWindow>(Manager->GetTalkWindow());
    ASSERT_NE(Talk, nullptr);
    EXPECT_EQ(Manager->FindWindow(Talk->WindowId), Talk);
    EXPECT_EQ(Manager->PartyTalk(u"P", u"Q"), 1);
    EXPECT_EQ(Manager->NoNameTalk(u"N", u"M"), 1);
    EXPECT_EQ(Talk->Talks, (std::vector<std::string>{"talk SET MSG 3", "party P Q", "noname N M"}));
    EXPECT_EQ(Manager->Windows.size(), 2u); // one talk window
    Talk->Answer = 0;
    EXPECT_EQ(Manager->Talk(u"A", u"B", 0), 0);

    // The test window never opens itself, so it is opened by hand to give the hide below something
    // to act on.
    Talk->State = PELLWINDOW_OPEN;
    EXPECT_FALSE(Talk->HasFlag(PELLWINDOW_REMOVE_ON_CLOSE_ALL));
    Manager->CloseAllWindows();
    EXPECT_EQ(Manager->FindWindow(Talk->WindowId), Talk);
    EXPECT_EQ(Talk->State, PELLWINDOW_HIDING);
    // The party and nameless talks above left 0x0C in Marks; closing all windows must clear it.
    EXPECT_EQ(Talk->Marks, 0u);

    // Removed from its slot it lives on, and the next talk brings it back.
    EXPECT_EQ(Manager->RemoveWindowAt(Talk->WindowId), 1);
    // A real collection, to prove that the manager itself keeps the window alive once it is out of
    // its slot.
    UObject::CollectGarbage();
    EXPECT_FALSE(Talk->IsPendingKill());
    EXPECT_EQ(Manager->GetTalkWindow(), Talk);
    Talk->Answer = 1;
    EXPECT_EQ(Manager->Talk(u"A", u"B", 1), 1);
    EXPECT_EQ(Manager->FindWindow(Talk->WindowId), Talk);

    // The explicit way to end it: unlike a removal from its slot, this marks the window for the
    // collector and makes the manager forget it.
    Manager->DestroyTalkWindow();
    EXPECT_EQ(Manager->GetTalkWindow(), nullptr);
    EXPECT_TRUE(Talk->IsPendingKill());
    EXPECT_EQ(Manager->FindWindow(1), nullptr);
}

// ---- Draw passes ----

TEST_F(PellWindowManagerTest, EachPassDrawsItsWindowsByLayerUnderItsFlag)
{
    // Made before L0 on purpose, so that creation order and layer order differ.
    Make("L3", PELLWINDOW_OPEN, 3);
    Make("L0", PELLWINDOW_OPEN, 0);
    Make("Pre", PELLWINDOW_OPEN, 1, PELLWINDOW_OVERLAY_PASS);
    Make("Post", PELLWINDOW_OPEN, 2, PELLWINDOW_TOP_PASS);
    // Carries both pass flags, yet it must appear only after the fades: the top-pass flag wins
    // over the overlay one.
    Make("Both", PELLWINDOW_OPEN, 0, PELLWINDOW_OVERLAY_PASS | PELLWINDOW_TOP_PASS);
    Make("Unopened", PELLWINDOW_UNOPENED, 0);
    Make("Hidden", PELLWINDOW_HIDDEN, 4); // its own Draw decides
    Make("L11", PELLWINDOW_OPEN, 11);
    Make("Top", PELLWINDOW_OPEN, PELLWINDOW_TOP_LAYER, PELLWINDOW_TOP_PASS);
    Make("L13", PELLWINDOW_OPEN, 13);
    Make("Movie", PELLWINDOW_OPEN, 5)->bLateDraw = true;
    Make("TopMovie", PELLWINDOW_OPEN, PELLWINDOW_TOP_LAYER)->bLateDraw = true;
    Make("MovieClosed", PELLWINDOW_UNOPENED, 5)->bLateDraw = true;

    // L11 and L13 appear in none of the expected lists. Movie is drawn here as usual and once more
    // in the movie overlay pass.
    Manager->DrawWindows(nullptr);
    EXPECT_EQ(TakeLog(), (FLog{"L0:draw 1", "L3:draw 1", "Hidden:draw 1", "Movie:draw 1"}));
    Manager->DrawPreFadeWindows(nullptr);
    EXPECT_EQ(TakeLog(), (FLog{"Pre:draw 4"}));
    Manager->DrawPostFadeWindows(nullptr);
    EXPECT_EQ(TakeLog(), (FLog{"Both:draw 2", "Post:draw 2"}));
    // The top layer takes its windows by layer alone, with or without the top-pass flag, and runs
    // with no pass flag set.
    Manager->DrawTopLayerWindows(nullptr);
    EXPECT_EQ(TakeLog(), (FLog{"Top:draw 0", "TopMovie:draw 0"}));
    Manager->DrawMovieOverlay(nullptr);
    EXPECT_EQ(TakeLog(), (FLog{"Movie:draw 8", "TopMovie:draw 8"}));
    // Each pass must clear its flag when it ends, or a later reader would take itself to be inside
    // it.
    EXPECT_EQ(Manager->GetPassFlags(), 0u);

    // The world drawable is the main pass; Start puts it into its slot.
    Manager->Start(2);
    EXPECT_EQ(World->GetDrawable(2), static_cast<FWorldDrawable*>(Manager));
    EXPECT_TRUE(Manager->GetTickPart().IsRegistered());
    EXPECT_TRUE(Manager->GetTickPart().IsTickableWhenPaused());
    World->DrawDrawables(nullptr);
    EXPECT_EQ(TakeLog().size(), 4u);
    // The world holds a plain pointer to the manager as a drawable, so destroying the manager has
    // to empty that slot.
    UPellWindowManager::DestroyInstance();
    EXPECT_EQ(World->GetDrawable(2), nullptr);
}

// ---- Storage reserve ----

TEST_F(PellWindowManagerTest, DuringAMovieTheWindowArrayKeepsAHundredSpareSlots)
{
    for (int32 I = 0; I < 30; ++I)
        Make("W" + std::to_string(I));
    const size_t Capacity = Manager->Windows.capacity();
    // The growth can only be seen if there are fewer than 100 spare slots to begin with.
    ASSERT_LT(Capacity, Manager->Windows.size() + 100);
    Manager->Tick(0.0f);
    EXPECT_EQ(Manager->Windows.capacity(), Capacity); // no movie: nothing reserved

    FFullScreenMovie& Movie = GetFullScreenMovie();
    Movie.GameThreadPlayMovie(MM_PlayOnceFromStream, TEXT("Movies\\h5_no_such_movie.bik"));
    // Guards the rest of the test: without a movie playing, the tick below would reserve nothing.
    ASSERT_TRUE(Movie.GameThreadIsMoviePlaying(FString()));
    Manager->Tick(0.0f);
    // Grows by 100 slots or by 30 percent, whichever is more. With a capacity of 100 that is 100 +
    // max(100, 30) = 200; the percentage only takes over above roughly 333.
    const size_t Raised = Capacity + std::max<size_t>(100, size_t(float(Capacity) * 0.3f));
    EXPECT_EQ(Manager->Windows.capacity(), Raised);
    // The windows made meanwhile do not move the array.
    const UPellWindow* const* Storage = Manager->Windows.data();
    for (int32 I = 0; I < 40; ++I)
        Make("M" + std::to_string(I));
    // An unchanged address means that adding 40 windows caused no reallocation.
    EXPECT_EQ(Manager->Windows.data(), Storage);
    Manager->Tick(0.0f);
    EXPECT_EQ(Manager->Windows.capacity(), Raised); // still 100 spare
    // The movie player is shared and TearDown does not stop it, so a movie left playing could
    // change how later tests reserve.
    Movie.GameThreadStopMovie(0.0f, false, true);
}

// ---- Destruction ----

TEST_F(PellWindowManagerTest, DestroyingTheManagerRemovesEveryWindow)
{
    UTestManagedWindow* A = Make("A");
    UTestManagedWindow* B = Make("B");
    UTestTalkWindow::StaticClass();
    ASSERT_EQ(Manager->Talk(u"S", u"M", 0), 1);
    UPellWindow* Talk = Manager->GetTalkWindow();
    UPellWindowManager::DestroyInstance();
    EXPECT_EQ(UPellWindowManager::GetInstance(), nullptr);
    EXPECT_EQ(A->Removed + B->Removed, 2);
    // The pointers stay readable because nothing has been collected since the manager went away.
    EXPECT_TRUE(A->IsPendingKill());
    EXPECT_FALSE(Talk->IsPendingKill()); // left to the collector
    // The talk window is only unrooted here, whereas DestroyTalkWindow also marks it for killing.
    EXPECT_FALSE(Talk->HasAnyFlags(RF_RootSet));
}

TEST_F(PellWindowManagerTest, ScreenEffectsAreDroppedWhenDoneAndReleasedWithTheManager)
{
    AActor* Holder = PellUI_GetEffectActor();
    ASSERT_NE(Holder, nullptr);
    // Neither component is given a particle template, so there is nothing to emit and the first
    // tick finds the effect finished.
    auto* Done = ConstructObject<UParticleSystemComponent>(GetTransientPackage());
    auto* Kept = ConstructObject<UParticleSystemComponent>(GetTransientPackage());
    for (UParticleSystemComponent* Component : {Done, Kept})
    {
        Holder->AttachComponent(Component);
        Component->ActivateSystem();
    }
    // An effect with no emitters left running is finished: stopped and dropped.
    Manager->AddUIParticle(Done, 100.0f, 50.0f);
    Manager->AddUIParticle(nullptr, 0.0f, 0.0f);
    Manager->Tick(0.1f);
    EXPECT_TRUE(Manager->GetUIParticles().empty());
    EXPECT_FALSE(Done->bIsActive);
    // The manager going away takes its effects off the UI effect actor.
    Manager->AddUIParticle(Kept, 10.0f, 20.0f);
    ASSERT_EQ(Manager->GetUIParticles().size(), 1u);
    EXPECT_EQ(Manager->GetUIParticles()[0].X, 10.0f);
    UPellWindowManager::DestroyInstance();
    const TArray<UActorComponent*>& Left = Holder->GetComponents();
    // Checked from both ends: the actor no longer lists the component, and the component no longer
    // counts itself as attached.
    EXPECT_EQ(std::find(Left.begin(), Left.end(), Kept), Left.end());
    EXPECT_FALSE(Kept->IsAttached());
}

// ---- What the game asks of the manager ----

TEST_F(PellWindowManagerTest, TheFieldAndPlayerFadeSlotsReachTheManager)
{
    // The link tables are global and the install below overwrites them, so copies are taken now
    // and put back at the end.
    const FQuorFieldLinks SavedField = GetFieldLinks();
    const FQuorPlayerLinks SavedPlayer = GetPlayerLinks();
    const FPellMessageLinks SavedMessages = PellMessage_GetLinks();
    Game_InstallFieldLinks();
    FQuorFieldLinks& Field = GetFieldLinks();
    FQuorPlayerLinks& Player = GetPlayerLinks();

    Field.StartWindowFadeOut(PELLFADE_BLACK, 0.5f);
    EXPECT_TRUE(Field.IsWindowFading());
    EXPECT_TRUE(Player.IsWindowFading());
    EXPECT_EQ(Manager->GetFadeLayers()[1].Target, FLinearColor(0.0f, 0.0f, 0.0f, 1.0f));
    // With no time given, the fade-in finishes at once, which also ends the fade-out still running
    // on layer 1.
    Field.StartWindowFadeIn(PELLFADE_WHITE, 0.0f);
    EXPECT_FALSE(Field.IsWindowFading());
    EXPECT_EQ(Manager->GetFadeAlpha(1), 0.0f);
    // The player's check asks either layer; the field's only layer 1.
    Manager->SetFade(0, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FALSE(Field.IsWindowFading());
    EXPECT_TRUE(Player.IsWindowFading());
    // Replaces the running one-second fade on layer 0 with opaque black at once.
    Player.HoldFadeBlack(0);
    EXPECT_FALSE(Manager->IsFading(0));
    EXPECT_EQ(Manager->GetFadeLayers()[0].Current, FLinearColor(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(PellWindowManager_GetLinks().EffectTimeScale(), 1.0f); // outside a battle

    UPellWindowManager::DestroyInstance();
    // The slots have to look the manager up on each call; a pointer stored at install time would
    // dangle here.
    Field.StartWindowFadeOut(PELLFADE_BLACK, 0.5f); // no manager: nothing happens
    EXPECT_FALSE(Field.IsWindowFading());
    EXPECT_FALSE(Player.IsWindowFading());
    GetFieldLinks() = SavedField;
    GetPlayerLinks() = SavedPlayer;
    PellMessage_GetLinks() = SavedMessages;
}

TEST_F(PellWindowManagerTest, TheGeneralWindowsSlideNativesSlideTheWayTheyAreNamed)
{
    const struct
    {
        void (*Native)(UObject*, void*);
        int32 State;
    } Cases[] = {
        {&UPellGeneralWindow_execFadeIn, PELLWINDOW_RETURNING},
        {&UPellGeneralWindow_execFadeOutTop, PELLWINDOW_SLIDE_UP},
        {&UPellGeneralWindow_execFadeOutBottom, PELLWINDOW_SLIDE_DOWN},
        {&UPellGeneralWindow_execFadeOutLeft, PELLWINDOW_SLIDE_LEFT},
        {&UPellGeneralWindow_execFadeOutRight, PELLWINDOW_SLIDE_RIGHT},
    };
    for (const auto& C : Cases)
    {
        // Built directly and not through the manager, since the natives act on the object they are
        // given.
        auto* Window = ConstructObject<UPellGeneralWindow>();
        // None of the expected states is OPEN, so a native that does nothing fails its row.
        Window->State = PELLWINDOW_OPEN;
        C.Native(Window, nullptr);
        EXPECT_EQ(Window->State, C.State);
        // Another object is left alone.
        auto* Plain = ConstructObject<UTestManagedWindow>();
        Plain->State = PELLWINDOW_OPEN;
        // The native receives a plain UObject pointer, so it must check the class before it treats
        // the object as a general window.
        C.Native(Plain, nullptr);
        EXPECT_EQ(Plain->State, PELLWINDOW_OPEN);
    }
}
} // namespace
