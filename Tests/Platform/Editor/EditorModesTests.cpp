/*
 * Drives a private FEditorModeTools through adding modes, switching, mode bars, widget modes and
 * key input, and checks what the calls answer. The bars, the modes and two global broadcast
 * handlers append strings to one event vector in the fixture, so the order of calls across these
 * objects can be compared as a single list. Tests that compare the list clear it after their
 * preparation, which leaves just the events of the switch they look at.
 */
#include "Platform/Editor/EditorModes.h"

#include "Platform/Editor/EditorEngine.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using FEvents = std::vector<std::string>;

class FRecordingBar : public FEditorModeBar
{
public:
    FRecordingBar(FEvents& InEvents, int32 InId) : Events(InEvents), Id(InId) {}
    void Show(bool bShow) override
    {
        bShown = bShow;
        Events.push_back("bar " + std::to_string(Id) + (bShow ? " shown" : " hidden"));
    }
    FEvents& Events;
    int32 Id;
    bool bShown = false;
};

class FRecordingMode : public FEdMode
{
public:
    FRecordingMode(FEvents& InEvents, int32 InID) : FEdMode(InID, TEXT("Recording")), Events(InEvents) {}
    void Enter() override
    {
        Events.push_back("enter " + std::to_string(GetID()));
        FEdMode::Enter();
    }
    void Exit() override
    {
        Events.push_back("exit " + std::to_string(GetID()));
        // Runs while the exit is still under way, after the record and before the base exit, so a
        // test can ask for another switch from inside a switch.
        if (OnExit)
            OnExit();
        FEdMode::Exit();
    }
    FEvents& Events;
    std::function<void()> OnExit;
};

// Takes the keys it is told to.
class FKeyTool : public FModeTool
{
public:
    FKeyTool(int32 InID, FName InKey) : Key(InKey) { ID = InID; }
    bool InputKey(FEditorLevelViewportClient*, FViewport*, FName InKey, EInputEvent) override
    {
        return InKey == Key;
    }
    FName Key;
};

// Mode tools of their own with the mode broadcasts recorded (with the mode
// current when each arrives).
class EditorModesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The id is read when the broadcast arrives, not when the handler is registered, so the
        // text shows which mode counted as current at that moment.
        EnterHandle = GCallbackEvent().Register(
            CALLBACK_EditorModeEnter,
            [this](UObject*) { Events.push_back("entered " + std::to_string(Tools.GetCurrentModeID())); });
        ExitHandle = GCallbackEvent().Register(
            CALLBACK_EditorModeExit,
            [this](UObject*) { Events.push_back("left " + std::to_string(Tools.GetCurrentModeID())); });
    }
    void TearDown() override
    {
        // The handlers capture this fixture and sit in a global object, so one left registered
        // would be called on a destroyed fixture.
        GCallbackEvent().Unregister(EnterHandle);
        GCallbackEvent().Unregister(ExitHandle);
    }
    FRecordingMode* AddMode(int32 ID)
    {
        return static_cast<FRecordingMode*>(Tools.AddMode(new FRecordingMode(Events, ID)));
    }

    // Declared before Tools so that it is destroyed after it: the modes keep references to this
    // vector.
    FEvents Events;
    FEditorModeTools Tools;
    int32 EnterHandle = 0;
    int32 ExitHandle = 0;
};

TEST_F(EditorModesTest, TheDefaultModeIsThereAndCurrent)
{
    ASSERT_NE(Tools.FindMode(EM_Default), nullptr);
    EXPECT_EQ(Tools.GetCurrentMode(), Tools.FindMode(EM_Default));
    EXPECT_TRUE(Tools.IsModeActive(EM_Default));
}

TEST_F(EditorModesTest, ASwitchExitsHidesEntersShowsInOrder)
{
    AddMode(7);
    AddMode(3);
    FRecordingBar Bar7(Events, 7);
    Tools.SetModeBar(7, &Bar7);
    EXPECT_FALSE(Bar7.bShown);
    // Attaching the bar can record an event of its own, which is not part of the switch.
    Events.clear();

    ASSERT_TRUE(Tools.ActivateMode(7));
    // The default mode records nothing itself: only its broadcast.
    EXPECT_EQ(Events, (FEvents{"left 0", "enter 7", "entered 7", "bar 7 shown"}));
    EXPECT_EQ(Tools.GetCurrentModeID(), 7);
    Events.clear();

    // Mode 3 has no bar, so the list ends at its broadcast. The exit broadcast still reads 7 and
    // the enter broadcast already reads 3, so the current mode changes between the two.
    ASSERT_TRUE(Tools.ActivateMode(3));
    EXPECT_EQ(Events, (FEvents{"bar 7 hidden", "exit 7", "left 7", "enter 3", "entered 3"}));
    EXPECT_FALSE(Bar7.bShown);
    EXPECT_TRUE(Tools.IsModeActive(3));
}

TEST_F(EditorModesTest, SwitchesThatChangeNothing)
{
    AddMode(7);
    ASSERT_TRUE(Tools.ActivateMode(7));
    struct FCase
    {
        const char* Name;
        int32 ID;
        bool bWarns;
    };
    for (const FCase& C : {FCase{"unknown id", 99, true}, FCase{"the current mode", 7, false}})
    {
        Events.clear();
        FLogCapture Warnings;
        EXPECT_FALSE(Tools.ActivateMode(C.ID)) << C.Name;
        EXPECT_TRUE(Events.empty()) << C.Name;
        EXPECT_EQ(Tools.GetCurrentModeID(), 7) << C.Name;
        // Both switches answer false, and the log tells them apart: the unknown id is named in a
        // warning, while asking for mode 7 again logs no 99.
        EXPECT_EQ(Warnings.Contains("99"), C.bWarns) << C.Name;
    }
}

TEST_F(EditorModesTest, ASecondModeOfAnIdIsRefused)
{
    FRecordingMode* First = AddMode(7);
    ASSERT_NE(First, nullptr);
    FLogCapture Warnings;
    EXPECT_EQ(AddMode(7), nullptr);
    EXPECT_EQ(Tools.FindMode(7), First);
    EXPECT_EQ(Tools.GetModes().size(), 2u);
    EXPECT_TRUE(Warnings.Contains("already registered"));
}

TEST_F(EditorModesTest, ASwitchAskedForDuringAnExitIsRefused)
{
    // A mode whose exit closes a window whose close handler asks for the
    // default mode again.
    FRecordingMode* Vorl = AddMode(7);
    AddMode(3);
    ASSERT_TRUE(Tools.ActivateMode(7));
    // Starts as true, so the check for false also proves that the nested request was made.
    bool bNestedAnswer = true;
    Vorl->OnExit = [&] { bNestedAnswer = Tools.ActivateMode(EM_Default); };
    Events.clear();

    EXPECT_TRUE(Tools.ActivateMode(3));
    EXPECT_FALSE(bNestedAnswer);
    EXPECT_EQ(Events, (FEvents{"exit 7", "left 7", "enter 3", "entered 3"}));
    EXPECT_TRUE(Tools.IsModeActive(3));
}

TEST_F(EditorModesTest, AModeBarFollowsWhetherItsModeIsCurrent)
{
    AddMode(7);
    FRecordingBar CurrentBar(Events, 0);
    FRecordingBar OtherBar(Events, 7);
    Tools.SetModeBar(EM_Default, &CurrentBar);
    Tools.SetModeBar(7, &OtherBar);
    EXPECT_TRUE(CurrentBar.bShown);
    EXPECT_FALSE(OtherBar.bShown);

    // A new bar for the current mode hides the old one.
    FRecordingBar Replacement(Events, 1);
    Tools.SetModeBar(EM_Default, &Replacement);
    EXPECT_FALSE(CurrentBar.bShown);
    EXPECT_TRUE(Replacement.bShown);

    FLogCapture Warnings;
    // No mode has id 42: the bar is not shown, and the warning names the id.
    Tools.SetModeBar(42, &CurrentBar);
    EXPECT_TRUE(Warnings.Contains("42"));
    EXPECT_FALSE(CurrentBar.bShown);
}

TEST_F(EditorModesTest, WidgetModeAndItsOverride)
{
    struct FCase
    {
        const char* Name;
        int32 Mode;
        int32 Override;
        int32 Expected;
    };
    const FCase Cases[] = {
        {"plain", WM_Rotate, WM_None, WM_Rotate},
        {"override wins", WM_Rotate, WM_Scale, WM_Scale},
        {"mode out of range kept out", WM_Max, WM_None, WM_Translate},
        {"override out of range kept out", WM_Translate, 17, WM_Translate},
        {"below none", -2, WM_None, WM_Translate},
    };
    for (const FCase& C : Cases)
    {
        // A new object for each row, so the WM_Translate expected after a refused value is the
        // starting mode and not a leftover of the row before.
        FEditorModeTools Fresh;
        FLogCapture Warnings;
        Fresh.SetWidgetMode(C.Mode);
        Fresh.SetWidgetModeOverride(C.Override);
        EXPECT_EQ(Fresh.GetWidgetMode(), C.Expected) << C.Name;
    }
}

TEST_F(EditorModesTest, KeysGoToTheCurrentModesCurrentTool)
{
    FRecordingMode* Mode = AddMode(7);
    const FName L(TEXT("L")), D(TEXT("D"));
    Mode->AddTool(new FKeyTool(20, L));
    Mode->AddTool(new FKeyTool(21, D));
    EXPECT_EQ(Mode->GetCurrentTool()->GetID(), 20); // the first added

    // Not current yet: the default mode has no tool.
    EXPECT_FALSE(Tools.InputKey(nullptr, nullptr, L, EInputEvent::Pressed));
    ASSERT_TRUE(Tools.ActivateMode(7));
    // Just the current tool is asked: tool 20 takes L, and D goes unanswered although tool 21
    // would take it.
    EXPECT_TRUE(Tools.InputKey(nullptr, nullptr, L, EInputEvent::Pressed));
    EXPECT_FALSE(Tools.InputKey(nullptr, nullptr, D, EInputEvent::Pressed));

    EXPECT_FALSE(Mode->SetCurrentTool(99));
    EXPECT_EQ(Mode->GetCurrentTool()->GetID(), 20);
    EXPECT_TRUE(Mode->SetCurrentTool(21));
    EXPECT_TRUE(Tools.InputKey(nullptr, nullptr, D, EInputEvent::Pressed));
    // FKeyTool sets no name, so this is the one the base class gives.
    EXPECT_EQ(Mode->GetCurrentTool()->GetName(), FString(TEXT("Default")));
}
} // namespace
