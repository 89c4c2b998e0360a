#include "PlayerTestKit.h"

#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Object/Class.h"
#include "Tests/Support/TestSupport.h"

namespace
{
// A window of one of the input-owning kinds, and one derived from it.
class UPellSubtitleWindow : public UPellWindow
{
    // The class sits in an unnamed namespace, so game code can recognise it only through its
    // runtime class, not through the C++ type.
    DECLARE_CLASS(UPellSubtitleWindow, UPellWindow, CLASS_Transient, QuorGame)
};
IMPLEMENT_CLASS(UPellSubtitleWindow)
class UTestStoryWindow : public UPellSubtitleWindow
{
    // Naming the subtitle window as parent puts it in the runtime class chain, which is what the
    // derived case relies on.
    DECLARE_CLASS(UTestStoryWindow, UPellSubtitleWindow, CLASS_Transient, QuorGame)
};
IMPLEMENT_CLASS(UTestStoryWindow)
// The shared talk window, as the window manager makes it.
class UPellTalkWindow : public UPellMessageWindow, public IPellTalkWindow
{
    // Has to be a message window too, since the polling test sets its MessageStatus.
    DECLARE_CLASS(UPellTalkWindow, UPellMessageWindow, CLASS_Transient, QuorGame)
public:
    // The 1 comes back through the manager's Talk, where the polling test expects it.
    int32 StartTalk(const FString&, const FString&, int32) override { return 1; }
    int32 StartPartyTalk(const FString&, const FString&) override { return 1; }
    int32 StartNoNameTalk(const FString&, const FString&) override { return 1; }
    void ClearTalkMarks() override {}
};
IMPLEMENT_CLASS(UPellTalkWindow)

class QuorInputActor : public FPlayerInputTest
{
protected:
    void SetUp() override
    {
        FPlayerInputTest::SetUp();
        Actor = MakeInputActor();
        ASSERT_NE(Actor, nullptr);
    }
    AQuorInput* Actor = nullptr;
};

// Two rules are covered. A window of any kind with a non-zero state and the running bit owns the
// input, whatever the talk window does. A subtitle window, or one derived from it, owns the input
// even when idle, but only while the talk window is not busy.
TEST_F(QuorInputActor, PollingFindsAWindowThatOwnsTheInput)
{
    struct FWindow
    {
        UClass* Class;
        int32 State;
        bool bActive;
    };
    struct FCase
    {
        const char* Name;
        std::vector<FWindow> Windows;
        bool bTalkBusy;
        bool bMenu;
    };
    UClass* Plain = UPellWindow::StaticClass();
    UClass* Subtitle = UPellSubtitleWindow::StaticClass();
    UClass* Derived = UTestStoryWindow::StaticClass();
    const std::vector<FCase> Cases = {
        {"no windows", {}, false, false},
        {"plain idle", {{Plain, 0, true}, {Plain, 1, false}}, false, false},
        {"plain open and active", {{Plain, 3, true}, {Plain, 2, true}}, false, true},
        {"subtitle, talk idle", {{Subtitle, 0, false}}, false, true},
        {"derived subtitle, talk idle", {{Derived, 0, false}}, false, true},
        {"subtitle, talk busy", {{Subtitle, 0, false}}, true, false},
        {"subtitle open and active, talk busy", {{Subtitle, 1, true}}, true, true},
    };
    UPellWindowManager* Manager = UPellWindowManager::CreateInstance();
    // The result is not used; the call makes the class exist at run time before Talk has to come
    // up with a talk window.
    UPellTalkWindow::StaticClass();
    ASSERT_EQ(Manager->Talk(TEXT("A"), TEXT("B"), 0), 1);
    UPellMessageWindow* Talk = Cast<UPellMessageWindow>(Manager->GetTalkWindow());
    ASSERT_NE(Talk, nullptr);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Drops the windows of the case before and starts with a null entry, which Polling must
        // step over.
        Manager->Windows = {nullptr};
        for (const FWindow& W : C.Windows)
        {
            UPellWindow* Window = ConstructObject<UPellWindow>(W.Class);
            Window->State = W.State;
            Window->StatusBits = W.bActive ? PELLWINDOW_STATUS_RUNNING : 0u;
            Manager->Windows.push_back(Window);
        }
        // The cancelled bit plays the busy talk window here, and no bits at all the idle one.
        Talk->MessageStatus = C.bTalkBusy ? PELLMESSAGE_CANCELLED : 0u;
        // Menu mode starts set, so a case that expects false proves that Polling clears it and
        // does not merely leave it alone.
        Actor->ModeFlags = QUORINPUT_MENU_MODE | QUORINPUT_BATTLE_MODE;
        Actor->Polling();
        EXPECT_EQ(Actor->IsMenuMode(), C.bMenu);
        EXPECT_TRUE(Actor->IsBattleMode()) << "other modes are left alone";
    }
    UPellWindowManager::DestroyInstance();
    // Set again by hand, so that the clearing seen below is the work of a poll without a manager.
    Actor->ModeFlags = QUORINPUT_MENU_MODE;
    Actor->Polling();
    EXPECT_FALSE(Actor->IsMenuMode()) << "no window manager";
}

// A query is true for any of its keys or for the stick pushed its way. The stick's limit is
// inclusive: 0.5 counts as up and 0.49 does not. Up and right are positive.
TEST_F(QuorInputActor, MenuKeysByStoredKeyAndStick)
{
    using FTest = bool (AQuorInput::*)() const;
    struct FCase
    {
        const char* Key;
        float LeftX, LeftY;
        FTest Test;
        bool bExpected;
    };
    const FCase Cases[] = {
        {"Enter", 0, 0, &AQuorInput::IsPressDecideKey, true},
        {"XboxTypeS_A", 0, 0, &AQuorInput::IsPressDecideKey, true},
        {"LeftMouseButton", 0, 0, &AQuorInput::IsPressDecideKey, true},
        {"SpaceBar", 0, 0, &AQuorInput::IsPressDecideKey, false},
        {"SpaceBar", 0, 0, &AQuorInput::IsPressCancelKey, true},
        {"RightMouseButton", 0, 0, &AQuorInput::IsPressCancelKey, true},
        {"W", 0, 0, &AQuorInput::IsPressUpKey, true},
        {"None", 0, 0.5f, &AQuorInput::IsPressUpKey, true},
        {"None", 0, 0.49f, &AQuorInput::IsPressUpKey, false},
        {"XboxTypeS_DPad_Down", 0, 0, &AQuorInput::IsPressDownKey, true},
        {"None", 0, -0.5f, &AQuorInput::IsPressDownKey, true},
        {"None", 0, 0.5f, &AQuorInput::IsPressDownKey, false},
        {"A", 0, 0, &AQuorInput::IsPressLeftKey, true},
        {"None", -0.5f, 0, &AQuorInput::IsPressLeftKey, true},
        {"Right", 0, 0, &AQuorInput::IsPressRightKey, true},
        {"None", 0.5f, 0, &AQuorInput::IsPressRightKey, true},
        {"None", 0.5f, 0, &AQuorInput::IsPressLeftKey, false},
        {"PageUp", 0, 0, &AQuorInput::IsPressBigKey, true},
        {"XboxTypeS_RightShoulder", 0, 0, &AQuorInput::IsPressBigKey, true},
        {"PageDown", 0, 0, &AQuorInput::IsPressBigKey, false},
        {"PageDown", 0, 0, &AQuorInput::IsPressSmallKey, true},
        {"XboxTypeS_LeftShoulder", 0, 0, &AQuorInput::IsPressSmallKey, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.Key << " " << C.LeftX << " " << C.LeftY);
        // Key and both axes are set for every case, so nothing carries over from the one before.
        Actor->SetNewKey(N(C.Key));
        Actor->LeftX = C.LeftX;
        Actor->LeftY = C.LeftY;
        EXPECT_EQ((Actor->*C.Test)(), C.bExpected);
    }
}

// A read returns the movement since the last read, while the running position is cut back by a
// hundred once it goes past that.
TEST_F(QuorInputActor, MouseAxisReportsEachMoveOnceAndStaysWithinAHundred)
{
    Actor->MouseX = 150.0f;
    EXPECT_FLOAT_EQ(Actor->GetAxisValue(N("MouseX")), 150.0f);
    EXPECT_FLOAT_EQ(Actor->GetAxisValue(N("MouseX")), 0.0f);
    // 150 is reported in full, then 100 is taken off. The remembered position is cut as well, or
    // the second read would have given -100 and not 0.
    EXPECT_FLOAT_EQ(Actor->MouseX, 50.0f);
    Actor->MouseX += 10.0f;
    // From 50 to 60 is a move of 10.
    EXPECT_FLOAT_EQ(Actor->GetAxisValue(N("MouseX")), 10.0f);
    Actor->MouseY = -130.0f;
    EXPECT_FLOAT_EQ(Actor->GetAxisValue(N("MouseY")), -130.0f);
    // The same on the negative side: -130 + 100 = -30, while MouseDeltaY keeps the full move.
    EXPECT_FLOAT_EQ(Actor->MouseY, -30.0f);
    EXPECT_FLOAT_EQ(Actor->MouseDeltaY, -130.0f);
    EXPECT_FLOAT_EQ(Actor->GetAxisValue(N("MouseY")), 0.0f);
}

TEST_F(QuorInputActor, StickAxesAndUnknownNames)
{
    Actor->UpdateAxisData({0, N("XboxTypeS_LeftX"), 0.25f});
    Actor->UpdateAxisData({0, N("XboxTypeS_LeftY"), -0.5f});
    Actor->UpdateAxisData({0, N("XboxTypeS_RightX"), 0.75f});
    Actor->UpdateAxisData({0, N("XboxTypeS_RightY"), 1.0f});
    EXPECT_FLOAT_EQ(Actor->GetAxisValue(N("XboxTypeS_LeftX")), 0.25f);
    EXPECT_FLOAT_EQ(Actor->GetAxisValue(N("XboxTypeS_LeftY")), -0.5f);
    EXPECT_FLOAT_EQ(Actor->GetAxisValue(N("XboxTypeS_RightX")), 0.75f);
    EXPECT_FLOAT_EQ(Actor->GetAxisValue(N("XboxTypeS_RightY")), 1.0f);
    // Capturing starts after the known names were read, so the message can only come from the
    // unknown one.
    FLogCapture Log(NAME_Log);
    EXPECT_FLOAT_EQ(Actor->GetAxisValue(N("Gamepad_Stick_Z")), 0.0f);
    EXPECT_TRUE(Log.Has("指定された[Gamepad_Stick_Z]が存在しません")) << Log.All();
}

TEST_F(QuorInputActor, ForwardedKeysBecomeTheNewKey)
{
    FQuorUpdateKeyDataParams Press{0, N("Enter"), 0};
    // Sent by event name with a parameter block, the way a forwarded key arrives. The last field
    // is 0 for a press and 1 for a release.
    EXPECT_TRUE(Actor->ProcessEvent(N("UpdateKeyData"), &Press));
    EXPECT_EQ(Actor->GetNewKey(), N("Enter"));
    FQuorUpdateKeyDataParams Release{0, N("Enter"), 1};
    Actor->ProcessEvent(N("UpdateKeyData"), &Release);
    EXPECT_EQ(Actor->GetNewKey(), N("Enter")) << "a release keeps the key";
}

TEST_F(QuorInputActor, MapModesCountOnlyWithALiveWorldAndGameInfo)
{
    Actor->ModeFlags = QUORINPUT_WORLD_MAP_MODE | QUORINPUT_CITY_MAP_MODE;
    // Both flags are set, but there is no game info yet, so neither mode counts.
    EXPECT_FALSE(Actor->IsWorldMapMode());
    EXPECT_FALSE(Actor->IsCityMapMode());
    AGameInfo* Game = World->SpawnActor<AGameInfo>();
    ASSERT_NE(Game, nullptr);
    EXPECT_TRUE(Actor->IsWorldMapMode());
    EXPECT_TRUE(Actor->IsCityMapMode());
    // The flags stay as they are; a game info marked for killing is enough to turn the answer to
    // false.
    Game->MarkPendingKill();
    EXPECT_FALSE(Actor->IsWorldMapMode());
    // Battle mode is asked for while the game info is already dying, which shows that it does not
    // depend on one.
    Actor->SetBattleMode(true);
    EXPECT_TRUE(Actor->IsBattleMode());
    Actor->SetBattleMode(false);
    EXPECT_FALSE(Actor->IsBattleMode());
}
} // namespace
