#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A screen of two panels: slot 0 shows in state 0, slot 1 in state 1.
class UPellTestScreenPanel : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UPellTestScreenPanel, UPellMenuScreenPanel, CLASS_Transient, QuorGame)
public:
    uint8 GetPanelLayer() const override { return 4; }
};
IMPLEMENT_CLASS(UPellTestScreenPanel)

class UPellTestScreenCtrl : public UPellMenuScreenCtrl
{
    DECLARE_CLASS(UPellTestScreenCtrl, UPellMenuScreenCtrl, CLASS_Transient, QuorGame)
public:
    UClass* GetPanelClass(int32 Slot) const override
    {
        return Slot < 2 ? UPellTestScreenPanel::StaticClass() : nullptr;
    }
    bool IsPanelShown(int32 Slot, uint8 S) const override { return Slot == S; }
    bool UpdateState(uint8 S, bool bEnter, bool bLeave, float) override
    {
        Calls.push_back(std::to_string(S) + (bEnter ? " enter" : bLeave ? " leave" : " frame"));
        return !bWait;
    }
    bool CallsLeaveHandler() const override { return bLeaveToo; }
    bool PollDialogs() override { return bDialogOpen; }

    std::vector<std::string> Calls;
    bool bWait = false;
    bool bLeaveToo = false;
    bool bDialogOpen = false;
};
IMPLEMENT_CLASS(UPellTestScreenCtrl)

// The same screen with music: the kit's system sound cue "SE_5".
class UPellTestMusicScreenCtrl : public UPellTestScreenCtrl
{
    DECLARE_CLASS(UPellTestMusicScreenCtrl, UPellTestScreenCtrl, CLASS_Transient, QuorGame)
public:
    bool GetMusicName(FString& OutPackage, FString& OutObject) const override
    {
        OutPackage = TEXT("SE_SYSTEM_00");
        OutObject = TEXT("SE_5");
        return true;
    }
};
IMPLEMENT_CLASS(UPellTestMusicScreenCtrl)

namespace
{
class PellMenuScreenTest : public FPellCommonWindowTest
{
protected:
    UPellTestScreenCtrl* Open()
    {
        auto* Ctrl = Create<UPellTestScreenCtrl>();
        Ctrl->CreatePanels();
        return Ctrl;
    }
    std::vector<std::string> Calls(UPellTestScreenCtrl* Ctrl)
    {
        std::vector<std::string> Out;
        Out.swap(Ctrl->Calls);
        return Out;
    }
};

TEST_F(PellMenuScreenTest, OpeningCreatesEachPanelOnceHiddenAtOnceWithTheRunningBit)
{
    auto* Ctrl = Create<UPellTestScreenCtrl>();
    ASSERT_NE(Ctrl, nullptr);
    EXPECT_EQ(Ctrl->PanelHandles, TArray<int32>(8, -1)) << "Init ran in CreateWindow";
    Ctrl->Init();
    EXPECT_EQ(Ctrl->PanelHandles, TArray<int32>(8, -1)) << "a second Init does nothing";

    Ctrl->CreatePanels();
    EXPECT_EQ(Ctrl->GetState(), PELLWINDOW_OPENING);
    EXPECT_TRUE(Ctrl->IsRunning());
    EXPECT_EQ(Ctrl->PlayerInput, Input);
    const int32 First = Ctrl->PanelHandles[0], Second = Ctrl->PanelHandles[1];
    EXPECT_GT(First, 0);
    EXPECT_GT(Second, 0);
    EXPECT_NE(First, Second);
    for (int32 Slot = 2; Slot < 8; ++Slot)
        EXPECT_EQ(Ctrl->PanelHandles[size_t(Slot)], -1) << Slot;
    for (int32 Slot = 0; Slot < 2; ++Slot)
    {
        UPellMenuScreenPanel* Panel = Ctrl->FindPanel(Slot);
        ASSERT_NE(Panel, nullptr);
        EXPECT_FALSE(Panel->IsActive()) << "hidden before the first tick";
        EXPECT_EQ(Panel->GetLayer(), 4);
        EXPECT_FALSE(Panel->HasFlag(PELLWINDOW_REMOVE_ON_CLOSE_ALL));
        EXPECT_EQ(Panel->GetSkin(), nullptr);
    }

    Ctrl->CreatePanels();
    EXPECT_EQ(Ctrl->PanelHandles[0], First) << "a live panel is kept";
    EXPECT_EQ(Ctrl->PanelHandles[1], Second);
}

TEST_F(PellMenuScreenTest, AStateChangeEntersOnceThenTicksAndResetsTheStateTime)
{
    UPellTestScreenCtrl* Ctrl = Open();
    Frame();
    EXPECT_EQ(Calls(Ctrl), (std::vector<std::string>{"0 frame"})) << "state 0 needs no change";
    EXPECT_GT(Ctrl->StateTime, 0.0f);

    Ctrl->RequestState(1);
    Frame();
    EXPECT_EQ(Calls(Ctrl), (std::vector<std::string>{"1 enter", "1 frame"})) << "the left state is not called";
    EXPECT_EQ(Ctrl->CurrentState, 1);
    EXPECT_FLOAT_EQ(Ctrl->StateTime, 1.0f / 30.0f);
    EXPECT_FALSE(Ctrl->IsStateEntered());

    Ctrl->RequestState(1);
    Frame();
    EXPECT_EQ(Calls(Ctrl), (std::vector<std::string>{"1 frame"})) << "the same state is not entered again";

    Ctrl->bLeaveToo = true;
    Ctrl->bWait = true;
    Ctrl->RequestState(2);
    Frame();
    EXPECT_EQ(Calls(Ctrl), (std::vector<std::string>{"1 leave", "2 enter", "2 frame"}));
    EXPECT_TRUE(Ctrl->IsStateEntered()) << "a waiting handler keeps the bit";
    Ctrl->bWait = false;
    Frame();
    EXPECT_FALSE(Ctrl->IsStateEntered());
}

TEST_F(PellMenuScreenTest, PanelsFollowTheVisibilityTableUntilTheScreenCloses)
{
    UPellTestScreenCtrl* Ctrl = Open();
    UPellWindow* First = Ctrl->FindPanelWindow(0);
    UPellWindow* Second = Ctrl->FindPanelWindow(1);
    UntilOpen(First);
    EXPECT_FALSE(Second->IsActive());

    Ctrl->RequestState(1);
    UntilOpen(Second);
    EXPECT_FALSE(First->IsActive());

    const int32 FirstId = Ctrl->PanelHandles[0], SecondId = Ctrl->PanelHandles[1];
    Ctrl->Close();
    EXPECT_EQ(Ctrl->PanelHandles[0], -1);
    EXPECT_EQ(Ctrl->PanelHandles[1], -1);
    EXPECT_FALSE(Ctrl->IsRunning());
    EXPECT_EQ(Ctrl->GetState(), PELLWINDOW_CLOSING);
    EXPECT_EQ(Second->GetState(), PELLWINDOW_CLOSING);
    Calls(Ctrl);
    for (int32 I = 0; I < 200 && (Windows->FindWindow(FirstId) || Windows->FindWindow(SecondId)); ++I)
        Frame();
    EXPECT_EQ(Windows->FindWindow(FirstId), nullptr) << "closed panels are removed";
    EXPECT_EQ(Windows->FindWindow(SecondId), nullptr);
    EXPECT_TRUE(Calls(Ctrl).empty()) << "no handler runs after the close";
}

TEST_F(PellMenuScreenTest, ARemovedPanelIsSkippedAndItsHandleStillReset)
{
    UPellTestScreenCtrl* Ctrl = Open();
    int32 Gone = Ctrl->PanelHandles[0];
    Windows->DestroyWindow(Gone);
    EXPECT_EQ(Ctrl->FindPanel(0), nullptr);
    EXPECT_GT(Ctrl->PanelHandles[0], 0) << "the handle still names the removed window";
    Frame(); // the tick skips the missing panel
    Ctrl->Close();
    EXPECT_EQ(Ctrl->PanelHandles[0], -1);
    EXPECT_EQ(Ctrl->PanelHandles[1], -1);
}

TEST_F(PellMenuScreenTest, WithoutAPlayerControllerNoKeyActsUntilAnInputAppears)
{
    PellMessage_GetLinks().FindInput = []() -> UObject* { return nullptr; };
    UPellTestScreenCtrl* Ctrl = Open();
    EXPECT_EQ(Ctrl->PlayerInput, nullptr);
    Pressed = {PELLKEY_DECIDE};
    Repeated = {PELLKEY_DOWN};
    EXPECT_FALSE(Ctrl->IsVKeyTrg(PELLKEY_DECIDE));
    int32 Cursor = 0;
    EXPECT_FALSE(Ctrl->StepVerticalCursor(Cursor, 3));
    EXPECT_EQ(Cursor, 0);
    Frame();
    EXPECT_EQ(Ctrl->PlayerInput, nullptr);

    PellMessage_GetLinks().FindInput = [this]() -> UObject* { return Input; };
    Frame();
    EXPECT_EQ(Ctrl->PlayerInput, Input) << "looked up again while none";
    Pressed = {PELLKEY_DECIDE};
    EXPECT_TRUE(Ctrl->IsVKeyTrg(PELLKEY_DECIDE));
}

TEST_F(PellMenuScreenTest, AHeldCursorStopsAtEitherEndAndAFreshPressWraps)
{
    UPellTestScreenCtrl* Ctrl = Open();
    Played();
    const struct
    {
        int32 From;
        uint8 Key;
        bool bFresh;
        int32 To;
        bool bMoved;
    } Cases[] = {
        {0, PELLKEY_DOWN, false, 1, true},  {2, PELLKEY_DOWN, false, 2, false},
        {2, PELLKEY_DOWN, true, 0, true},   {1, PELLKEY_UP, false, 0, true},
        {0, PELLKEY_UP, false, 0, false},   {0, PELLKEY_UP, true, 2, true},
    };
    for (const auto& C : Cases)
    {
        Repeated = {C.Key};
        Pressed = C.bFresh ? std::set<uint8>{C.Key} : std::set<uint8>{};
        int32 Cursor = C.From;
        EXPECT_EQ(Ctrl->StepVerticalCursor(Cursor, 3), C.bMoved) << C.From << " key " << int32(C.Key);
        EXPECT_EQ(Cursor, C.To) << C.From << " key " << int32(C.Key);
        EXPECT_EQ(Played(), C.bMoved ? std::vector<int32>{1} : std::vector<int32>{});
    }
}

TEST_F(PellMenuScreenTest, AnOpenDialogIsServedBeforeTheStateHandler)
{
    UPellTestScreenCtrl* Ctrl = Open();
    Ctrl->bDialogOpen = true;
    Ctrl->RequestState(1);
    Frame();
    EXPECT_EQ(Calls(Ctrl), (std::vector<std::string>{"1 enter"})) << "the change happens, the frame waits";
    Frame();
    EXPECT_TRUE(Calls(Ctrl).empty());
    Ctrl->bDialogOpen = false;
    Frame();
    EXPECT_EQ(Calls(Ctrl), (std::vector<std::string>{"1 frame"}));
}

TEST_F(PellMenuScreenTest, MusicStartsOnceOnThePlayerControllerAndFadesOutOnClose)
{
    auto* Ctrl = Create<UPellTestMusicScreenCtrl>();
    ASSERT_NE(Ctrl->MusicCue, nullptr);
    Ctrl->CreatePanels();
    Ctrl->StartMusic();
    Ctrl->StartMusic();
    const TArray<UAudioComponent*> Music = FindAudioComponents(Controller, Ctrl->MusicCue);
    ASSERT_EQ(Music.size(), 1u) << "started once";
    EXPECT_TRUE(Ctrl->bMusicPlaying);
    EXPECT_EQ(Music[0]->GetFadeTargetLevel(), 1.0f);
    EXPECT_FALSE(Music[0]->AudioFlags & AC_PausedWithGame);

    Ctrl->Close();
    EXPECT_FALSE(Ctrl->bMusicPlaying);
    EXPECT_EQ(Music[0]->GetFadeTargetLevel(), 0.0f) << "fading out";
}

TEST_F(PellMenuScreenTest, WithoutAPlayerControllerTheMusicCountsAsStartedAndNothingPlays)
{
    auto* Ctrl = Create<UPellTestMusicScreenCtrl>();
    GWorld = nullptr;
    Ctrl->StartMusic();
    EXPECT_TRUE(Ctrl->bMusicPlaying);
    GWorld = World;
    EXPECT_TRUE(FindAudioComponents(Controller, Ctrl->MusicCue).empty());
    Ctrl->StopMusic();
    EXPECT_FALSE(Ctrl->bMusicPlaying);
}

TEST(PellMenuScreenDrawTest, NearZeroUVSizesBecomeAHundredthSignedByTheOffset)
{
    const struct
    {
        float Offset, Size, Expected;
    } Cases[] = {{1.0f, 0.0f, -0.01f}, {0.99f, 0.005f, -0.01f}, {0.5f, 0.0f, 0.01f},
                 {0.0f, -0.005f, 0.01f}, {0.2f, 0.5f, 0.5f},     {0.9f, -0.25f, -0.25f}};
    for (const auto& C : Cases)
        EXPECT_EQ(PellMenuScreen_SafeUVSize(C.Offset, C.Size), C.Expected) << C.Offset << " " << C.Size;
}
} // namespace
