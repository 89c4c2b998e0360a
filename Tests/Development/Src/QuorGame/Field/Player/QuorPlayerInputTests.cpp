/*
 * Drives a player input object with scripted key and axis events and checks what its queries,
 * movement values and event answers say afterwards. The tests share one pattern: Bind or the
 * setting lists tie keys to numbered VKeys, Key and Axis deliver events, and Update turns the
 * gathered events into VKey state, so VKey checks come after an Update while raw key checks need
 * none. Table-driven tests reuse one input object for all their rows, so each row has to let go of
 * what it pressed or set before the next one starts. Some tests also change engine settings or
 * globals that the input code reads.
 */
#include "PlayerTestKit.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Tests/Support/TestSupport.h"

#include <optional>
#include <vector>

namespace
{
using QuorPlayerInput = FPlayerInputTest;

// One update of a press script: the event given before it (if any) and the
// answers of the four queries after it.
struct FPressStep
{
    std::optional<EInputEvent> Event;
    bool bPrs, bTrg, bTrgOff, bRpt;
};

TEST_F(QuorPlayerInput, PressEdgeAndRepeatFollowTheUpdates)
{
    Bind("Enter", 32);
    // Delay 0.75 s, interval 0.5 s, updates of 0.25 s.
    const std::vector<FPressStep> Steps = {
        {std::nullopt, false, false, false, false},
        {EInputEvent::Pressed, true, true, false, true}, // press update: repeat pulse too
        {std::nullopt, true, false, false, false},
        {EInputEvent::Repeat, true, false, false, false}, // engine repeats change nothing
        {std::nullopt, true, false, false, true},         // after the delay
        {std::nullopt, true, false, false, false},
        {std::nullopt, true, false, false, true}, // every interval
        {EInputEvent::Released, false, false, true, false},
        {std::nullopt, false, false, false, false},
    };
    // The pulses follow from the step times. The press at step 1 pulses at once, steps 2 to 4 add
    // 3 x 0.25 = 0.75 s and reach the delay, and steps 5 and 6 add 0.5 s and reach the interval.
    // Adding or removing a step shifts every later repeat answer.
    for (size_t I = 0; I < Steps.size(); ++I)
    {
        SCOPED_TRACE(I);
        if (Steps[I].Event)
            Key("Enter", *Steps[I].Event);
        Update();
        EXPECT_EQ(Input->IsVKeyPrs(32), Steps[I].bPrs);
        EXPECT_EQ(Input->IsVKeyTrg(32), Steps[I].bTrg);
        EXPECT_EQ(Input->IsVKeyTrgOff(32), Steps[I].bTrgOff);
        EXPECT_EQ(Input->IsVKeyRpt(32), Steps[I].bRpt);
    }
    // After the release the timer is back at -1, the value that stands for "not running", so the
    // exact comparison is intended.
    EXPECT_EQ(Input->GetVKeyStatus(32).RepeatTimer, -1.0f);
}

// No Update runs in this test, so it sees only the raw key state that events change at once.
// IsKeyTrg is a query with a side effect: the first call after a press answers true and uses the
// trigger up, which is why the two equal calls in a row expect different answers.
TEST_F(QuorPlayerInput, QueriesBetweenUpdatesAgreeAndKeyTriggerIsTakenOnce)
{
    Bind("Enter", 32);
    EXPECT_FALSE(Input->IsKeyTrg(N("Enter"))) << "never pressed";
    Key("Enter", EInputEvent::Pressed);
    EXPECT_FALSE(Input->IsVKeyPrs(32)) << "VKeys change only in the update";
    EXPECT_TRUE(Input->IsKeyPrs(N("Enter")));
    EXPECT_TRUE(Input->IsKeyTrg(N("Enter")));
    EXPECT_FALSE(Input->IsKeyTrg(N("Enter")));
    // An engine repeat keeps the key down but does not arm the trigger again; only a release
    // followed by a new press does.
    Key("Enter", EInputEvent::Repeat);
    EXPECT_TRUE(Input->IsKeyPrs(N("Enter")));
    EXPECT_FALSE(Input->IsKeyTrg(N("Enter")));
    Key("Enter", EInputEvent::Released);
    EXPECT_FALSE(Input->IsKeyPrs(N("Enter")));
    Key("Enter", EInputEvent::Pressed);
    EXPECT_TRUE(Input->IsKeyTrg(N("Enter"))) << "a new press gives a new trigger";
}

TEST_F(QuorPlayerInput, MaskSilencesTheVKeyAndClearsItsTimer)
{
    Bind("Enter", 32);
    Key("Enter", EInputEvent::Pressed);
    Update();
    EXPECT_GT(Input->GetVKeyStatus(32).RepeatTimer, 0.0f);
    // SetVKeyMask answers with the mask as it was before the call: false here, and true when the
    // mask is lifted below. The timer is reset by the call itself, without waiting for an update.
    EXPECT_FALSE(Input->SetVKeyMask(32, true));
    EXPECT_EQ(Input->GetVKeyStatus(32).RepeatTimer, -1.0f);
    EXPECT_TRUE(Input->GetVKeyMask(32));
    // No release is sent, so the key stays down through all three updates and only the mask keeps
    // the VKey silent.
    for (int I = 0; I < 3; ++I)
    {
        Update();
        EXPECT_FALSE(Input->IsVKeyPrs(32));
        EXPECT_FALSE(Input->IsVKeyRpt(32));
    }
    EXPECT_TRUE(Input->SetVKeyMask(32, false));
    Update();
    EXPECT_TRUE(Input->IsVKeyTrg(32)) << "the held key counts again, as a new press";
}

TEST_F(QuorPlayerInput, MoveAndLookMaskGroups)
{
    struct FCase
    {
        uint8 VKey;
        bool bMove, bLook;
    };
    // The rows sit on the edges of the two groups. 44 and 47 count as movement, 48 and 54 as look,
    // and 43 and 55 lie just outside, so a range that is off by one fails here.
    const FCase Cases[] = {{43, false, false}, {44, true, false}, {47, true, false},
                           {48, false, true},  {54, false, true}, {55, false, false}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(int(C.VKey));
        Input->SetVKeyMask(C.VKey, true);
        EXPECT_EQ(Input->IsMoveInputMasked(), C.bMove);
        EXPECT_EQ(Input->IsLookInputMasked(), C.bLook);
        // The mask is lifted again, because one left over from this row would still count in the
        // next row's group answers.
        Input->SetVKeyMask(C.VKey, false);
    }
}

TEST_F(QuorPlayerInput, ClearKeyStatusAllModes)
{
    Bind("Enter", 32);
    struct FCase
    {
        uint8 Mode;
        bool bMaskBefore, bMaskAfter;
    };
    // Mode 0 lifts the mask, mode 1 sets it and mode 2 leaves it as it was, which takes two rows
    // to show. The rows that end unmasked matter most: there no mask can explain why the held key
    // stays silent after the clear.
    const FCase Cases[] = {{0, true, false}, {1, false, true}, {2, true, true}, {2, false, false}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(int(C.Mode));
        Input->SetVKeyMask(32, C.bMaskBefore);
        Key("Enter", EInputEvent::Pressed);
        Update();
        Input->ClearKeyStatusAll(C.Mode);
        EXPECT_FALSE(Input->IsVKeyPrs(32));
        EXPECT_EQ(Input->GetVKeyMask(32), C.bMaskAfter);
        // The key has had no release event yet, so this update would press the VKey again if the
        // clear had reset only the VKey state and not the key's stored input.
        Update();
        EXPECT_FALSE(Input->IsVKeyPrs(32)) << "the held key's input was let go as well";
        Key("Enter", EInputEvent::Released);
    }
}

// A VKey that has a combination is decided by the combination alone. F5 is bound to 73 and Escape
// to 74, yet neither presses its VKey, since 73 waits for both pad buttons and the empty
// combination on 74 can't be met.
TEST_F(QuorPlayerInput, CombinationNeedsEveryKeyEvenWhenAPlainBindingIsHeld)
{
    Bind("F5", 73);
    Setting().ComboList1.push_back(FQuorKeyComboBind{{N("XboxTypeS_Start"), N("XboxTypeS_Back")}, 73});
    Setting().ComboList2.push_back(FQuorKeyComboBind{{}, 74}); // no keys: never pressed
    Bind("Escape", 74);
    struct FCase
    {
        std::vector<const char*> Held;
        bool b73, b74;
    };
    const std::vector<FCase> Cases = {
        {{"F5"}, false, false},
        {{"XboxTypeS_Start"}, false, false},
        {{"XboxTypeS_Start", "XboxTypeS_Back"}, true, false},
        {{"Escape"}, false, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Held.size());
        for (const char* K : C.Held)
            Key(K, EInputEvent::Pressed);
        Update();
        EXPECT_EQ(Input->IsVKeyPrs(73), C.b73);
        EXPECT_EQ(Input->IsVKeyPrs(74), C.b74);
        for (const char* K : C.Held)
            Key(K, EInputEvent::Released);
        // This update takes in the releases, so the next row starts with both VKeys up.
        Update();
    }
}

TEST_F(QuorPlayerInput, AxisThresholdsOfEitherSign)
{
    struct FCase
    {
        float Threshold, Scale, Delta;
        bool bPressed;
        float Analog;
    };
    // The threshold's sign picks the direction, and the value must go strictly past it: -0.6
    // passes -0.5, but -0.5 itself does not. Scaling comes first, so 0.3 x 2 = 0.6 passes 0.5
    // although the raw 0.3 would not. A threshold of 0 gives no press even at full deflection. The
    // analog value is the scaled delta whether or not the VKey is pressed.
    const FCase Cases[] = {
        {-0.5f, 1.0f, -0.6f, true, -0.6f}, {-0.5f, 1.0f, -0.5f, false, -0.5f},
        {-0.5f, 1.0f, 0.9f, false, 0.9f},  {0.5f, 2.0f, 0.3f, true, 0.6f},
        {0.5f, 1.0f, 0.5f, false, 0.5f},   {0.5f, 1.0f, -0.9f, false, -0.9f},
        {0.0f, 1.0f, 1.0f, false, 1.0f},
    };
    BindAxis("XboxTypeS_RightY", 53, 0.0f);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.Threshold << " " << C.Delta);
        // Each row rewrites the one axis binding in place, so the threshold of 0 given to BindAxis
        // above is not what the rows test.
        Setting().KeyList2[0].Threshold = C.Threshold;
        Setting().KeyList2[0].Scale = C.Scale;
        Axis("XboxTypeS_RightY", C.Delta);
        Update();
        EXPECT_EQ(Input->IsVKeyPrs(53), C.bPressed);
        EXPECT_FLOAT_EQ(Input->GetVKeyStatus(53).Analog, C.Analog);
        EXPECT_EQ((Input->GetVKeyStatus(53).Source & VKSRC_AXIS) != 0, C.bPressed);
        Update();
        EXPECT_FALSE(Input->IsVKeyPrs(53)) << "an axis press lasts one update without a new event";
    }
}

// A wheel step sends its press and release between two updates. If the release took effect at
// once, the update would find the key up and the step would be lost, so it is held back: the first
// update sees the press and the second one the release.
TEST_F(QuorPlayerInput, WheelPressAndReleaseInOneFrameIsSeenForOneUpdate)
{
    Bind("MouseScrollUp", 53);
    Key("MouseScrollUp", EInputEvent::Pressed);
    EXPECT_FALSE(Key("MouseScrollUp", EInputEvent::Released)) << "the release waits";
    Update();
    EXPECT_TRUE(Input->IsVKeyTrg(53));
    Update();
    EXPECT_FALSE(Input->IsVKeyPrs(53));
    EXPECT_TRUE(Input->IsVKeyTrgOff(53));
}

TEST_F(QuorPlayerInput, AxisDirectionsAndDigitalKeysMakeTheMovementValues)
{
    struct FCase
    {
        float Start, Full, Value;
        bool bHoldUp;
        float MV;
    };
    // The value is (Value - Start) / (Full - Start), held between 0 and 1. For 0.55 that is 0.35 /
    // 0.7 = 0.5, and 0.95 gives about 1.07, cut to 1. With a negative range, -0.55 also gives 0.5,
    // while 0.5 points the other way and gives 0. In the last row the held key adds 1 to the
    // stick's 0.5, and the sum is cut to 1.
    const FCase Cases[] = {
        {0.2f, 0.9f, 0.1f, false, 0.0f},   {0.2f, 0.9f, 0.55f, false, 0.5f},
        {0.2f, 0.9f, 0.95f, false, 1.0f},  {-0.2f, -0.9f, -0.55f, false, 0.5f},
        {-0.2f, -0.9f, 0.5f, false, 0.0f}, {0.2f, 0.9f, 0.55f, true, 1.0f},
    };
    Bind("W", VKEY_MOVE_UP);
    // The range given here is only a placeholder, as every row writes its own StartValue and
    // FullValue before the update.
    Setting().AxisDirList.push_back(FQuorAxisDirBind{1, N("XboxTypeS_LeftY"), 0.0f, 1.0f});
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.Start << " " << C.Value << " " << C.bHoldUp);
        Setting().AxisDirList[0].StartValue = C.Start;
        Setting().AxisDirList[0].FullValue = C.Full;
        if (C.bHoldUp)
        {
            Key("W", EInputEvent::Pressed);
            Update(); // the VKey is pressed from this update on
        }
        Axis("XboxTypeS_LeftY", C.Value);
        Update();
        EXPECT_FLOAT_EQ(Input->aBaseY, C.MV) << "clamped to 1";
        if (C.bHoldUp)
            Key("W", EInputEvent::Released);
        // A stick value outlives the update that follows its event, so idle updates are needed to
        // let it and the released key drop out before the next row.
        Update();
        Update();
    }
}

TEST_F(QuorPlayerInput, MouseLookByCameraTypeAndEditor)
{
    struct FCase
    {
        int32 CameraType;
        bool bEditor, bHoldLeft;
        float Turn;
    };
    // Outside the editor, camera types 1 and 3 turn with the mouse alone and type 0 does not. With
    // the editor attached, type 1 still turns freely, type 2 turns only while the left button's
    // VKey is held, and types 3 and 5 do not turn, type 3 not even with the button held.
    const FCase Cases[] = {
        {0, false, false, 0.0f}, {1, false, false, 1.0f}, {3, false, false, 1.0f}, {1, true, false, 1.0f},
        {2, true, false, 0.0f},  {2, true, true, 1.0f},   {3, true, true, 0.0f},   {5, true, false, 0.0f},
    };
    UEngine* Engine = MakeEngine();
    Engine->fSettingMouseSensitivity = 2.0f;
    Bind("LeftMouseButton", VKEY_MOUSE_LOOK_LEFT);
    Bind("Right", VKEY_LOOK_RIGHT);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.CameraType << " " << C.bEditor << " " << C.bHoldLeft);
        Engine->nSettingMouseCameraType = C.CameraType;
        GVorlEditorAttached = C.bEditor;
        if (C.bHoldLeft)
        {
            // The button gets an update of its own before the mouse moves, so that its VKey is
            // already pressed when the delta is handled.
            Key("LeftMouseButton", EInputEvent::Pressed);
            Update();
        }
        Axis("MouseX", 6.0f);
        Axis("MouseX", 4.0f); // deltas add up: 10 x 2 x 0.05
        Update();
        EXPECT_FLOAT_EQ(Input->aTurn, C.Turn);
        EXPECT_EQ(GQuorMouseLookOn, C.Turn != 0.0f);
        Update();
        EXPECT_FLOAT_EQ(Input->aTurn, 0.0f) << "a mouse delta lasts one update";
        if (C.bHoldLeft)
            Key("LeftMouseButton", EInputEvent::Released);
        Update();
    }
    // The mouse adds after the clamp.
    Engine->nSettingMouseCameraType = 1;
    // The last row left this global set to true, so it has to be put back, both for the check
    // below and for code that runs after this test.
    GVorlEditorAttached = false;
    Key("Right", EInputEvent::Pressed);
    Update();
    Axis("MouseX", 10.0f);
    Update();
    // The held key gives 1 and the mouse adds 10 x 2 x 0.05 = 1. A clamp placed after the sum
    // would give 1 instead of 2.
    EXPECT_FLOAT_EQ(Input->aTurn, 2.0f);
    EXPECT_FLOAT_EQ(GQuorFieldLookHorizontal, 2.0f);
}

TEST_F(QuorPlayerInput, AbsoluteAxesHoldUntilAnUpdatePassesWithoutAnEvent)
{
    Axis("XboxTypeS_LeftX", 0.7f);
    EXPECT_FLOAT_EQ(Input->GetKeyAxis(N("XboxTypeS_LeftX")), 0.7f);
    // The first update belongs to the event and keeps the value. The second one finds no new event
    // and sets the axis back to 0, unlike a mouse delta, which is gone after one update.
    Update();
    EXPECT_FLOAT_EQ(Input->GetKeyAxis(N("XboxTypeS_LeftX")), 0.7f);
    Update();
    EXPECT_FLOAT_EQ(Input->GetKeyAxis(N("XboxTypeS_LeftX")), 0.0f);
    EXPECT_FLOAT_EQ(Input->GetKeyAxis(N("NeverSeen")), 0.0f);
}

TEST_F(QuorPlayerInput, KeyMapTakesEveryBoundListAndSkipsWhatCannotBeHeld)
{
    Setting().KeyList1.push_back(FQuorKeyBind{N("Enter"), 32});
    Setting().KeyList3.push_back(FQuorKeyBind{N("Enter"), 40});
    Setting().KeyList5.push_back(FQuorKeyBind{N("Enter"), 0}); // unbound
    Setting().KeyList4.push_back(FQuorKeyBind{FName(), 41});   // no key
    Setting().KeyList2.push_back(FQuorKeyBind{N("Enter"), 200});
    // The capture has to exist before MakeKeyMap runs, because the warning about VKey 200 is
    // logged during that call.
    FLogCapture Warnings;
    Input->MakeKeyMap();
    TArray<uint8> VKeys = Input->FindVKeys(N("Enter"));
    // Sorting keeps the check free of the order in which MakeKeyMap walks the lists. Only which
    // VKeys are found matters.
    std::sort(VKeys.begin(), VKeys.end());
    EXPECT_EQ(VKeys, (TArray<uint8>{32, 40}));
    EXPECT_TRUE(Warnings.Contains("VKey 200")) << Warnings.All();
    Key("Enter", EInputEvent::Pressed);
    Update();
    EXPECT_TRUE(Input->IsVKeyPrs(32));
    EXPECT_TRUE(Input->IsVKeyPrs(40));
    EXPECT_FALSE(Input->IsVKeyPrs(200));
    EXPECT_FALSE(Input->IsVKeyRpt(200));
    // For a VKey outside the tables the setter answers false and stores nothing, as the getter
    // shows next.
    EXPECT_FALSE(Input->SetVKeyMask(200, true));
    EXPECT_FALSE(Input->GetVKeyMask(200));
    // A combination on a VKey beyond the tables is left alone.
    Setting().ComboList1.push_back(FQuorKeyComboBind{{N("Enter")}, 250});
    Update();
    EXPECT_FALSE(Input->IsVKeyPrs(250));
}

TEST_F(QuorPlayerInput, EventsOfAnotherOwnerAreNotTaken)
{
    // This input object's owner is a freshly spawned controller that was given no player, so the
    // event is turned down and leaves no key state behind.
    UQuorPlayerInput* Loose = ConstructObject<UQuorPlayerInput>(World->SpawnActor<APlayerController>());
    EXPECT_FALSE(Loose->HandleKeyEvent(0, N("Enter"), EInputEvent::Pressed, 1.0f, false));
    EXPECT_FALSE(Loose->IsKeyPrs(N("Enter")));
    Controller->Player = nullptr; // not a local player
    EXPECT_FALSE(Key("Enter", EInputEvent::Pressed));
    EXPECT_FALSE(Input->IsKeyPrs(N("Enter")));
    EXPECT_FALSE(Axis("XboxTypeS_LeftX", 1.0f));
    EXPECT_FLOAT_EQ(Input->GetKeyAxis(N("XboxTypeS_LeftX")), 0.0f);
}

TEST_F(QuorPlayerInput, RoutingByTheInputActorsMode)
{
    // An engine binding, so that the engine path consumes the key.
    Input->Bindings.push_back(FKeyBind{N("Enter"), FString(TEXT("Button Decide"))});
    struct FCase
    {
        const char* Name;
        bool bActor;
        uint32 Modes;
        bool bGameInfo;
        const char* Key;
        bool bConsumed, bToActor, bEngineGot;
    };
    // Without an actor, or with a free one, the engine gets the key and its binding decides the
    // answer. Menu mode hands the key to the actor and keeps it from the engine; the two map modes
    // do the same when a game info exists, and without one the world map falls back to the engine.
    // Battle mode lets the engine see the key but reports it as consumed even when unbound, as Tab
    // shows.
    const FCase Cases[] = {
        {"no actor, bound", false, 0, false, "Enter", true, false, true},
        {"no actor, unbound", false, 0, false, "Tab", false, false, true},
        {"free, unbound", true, 0, false, "Tab", false, false, true},
        {"menu", true, QUORINPUT_MENU_MODE, false, "Enter", true, true, false},
        {"world map, no game info", true, QUORINPUT_WORLD_MAP_MODE, false, "Tab", false, false, true},
        {"world map", true, QUORINPUT_WORLD_MAP_MODE, true, "Enter", true, true, false},
        {"city map", true, QUORINPUT_CITY_MAP_MODE, true, "Enter", true, true, false},
        {"battle, unbound", true, QUORINPUT_BATTLE_MODE, false, "Tab", true, false, true},
        {"battle, bound", true, QUORINPUT_BATTLE_MODE, false, "Enter", true, false, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // The previous row's actor is dropped first, so that rows without an actor really run
        // without one.
        Controller->QuorInput = nullptr;
        AQuorInput* Actor = C.bActor ? MakeInputActor() : nullptr;
        if (Actor)
            Actor->ModeFlags = C.Modes;
        // A game info spawned here stays in the world for the later rows. The row that needs its
        // absence must therefore stand before the first row that asks for one.
        if (C.bGameInfo && !World->GetGameInfo())
            World->SpawnActor<AGameInfo>();
        EXPECT_EQ(Key(C.Key, EInputEvent::Pressed), C.bConsumed);
        EXPECT_TRUE(Input->IsKeyPrs(N(C.Key))) << "the game's state is kept whatever the route";
        if (Actor)
        {
            EXPECT_EQ(Actor->GetNewKey() == N(C.Key), C.bToActor);
        }
        // IsPressed reads the engine's own key state, so it shows whether the event went down the
        // engine path, apart from the game's state checked above.
        EXPECT_EQ(Input->IsPressed(N(C.Key)), C.bEngineGot);
        Key(C.Key, EInputEvent::Released);
    }
}

TEST_F(QuorPlayerInput, AxisRoutingForwardsInBattleAndMenus)
{
    AQuorInput* Actor = MakeInputActor();
    EXPECT_FALSE(Axis("XboxTypeS_LeftX", 0.75f)) << "free: the engine's unbound answer";
    EXPECT_FLOAT_EQ(Actor->LeftX, 0.0f);
    // Battle mode passes axis values to the actor, although the routing test shows that it does
    // not hand it new keys.
    Actor->SetBattleMode(true);
    EXPECT_TRUE(Axis("XboxTypeS_LeftX", 0.75f));
    EXPECT_FLOAT_EQ(Actor->LeftX, 0.75f);
    Actor->SetBattleMode(false);
    Actor->ModeFlags = QUORINPUT_MENU_MODE;
    EXPECT_TRUE(Axis("MouseX", 3.0f));
    EXPECT_FLOAT_EQ(Actor->MouseX, 3.0f);
}

// Each press goes to one of four lists by the kind of key. The releases sent in the loop add
// nothing, as each key appears once.
TEST_F(QuorPlayerInput, KeyHistorySortsPressesWhileOn)
{
    Key("Enter", EInputEvent::Pressed); // before the start: not kept
    Input->StartHistKey();
    const char* Keys[] = {"Gamepad_Button_1", "XboxTypeS_A", "LeftMouseButton", "Enter", "MouseScrollUp"};
    for (const char* K : Keys)
    {
        Key(K, EInputEvent::Pressed);
        Key(K, EInputEvent::Released);
    }
    EXPECT_EQ(Input->GetHistKeyPad(), (TArray<FName>{N("Gamepad_Button_1")}));
    EXPECT_EQ(Input->GetHistKey360(), (TArray<FName>{N("XboxTypeS_A")}));
    EXPECT_EQ(Input->GetHistKeyMouse(), (TArray<FName>{N("LeftMouseButton"), N("MouseScrollUp")}));
    EXPECT_EQ(Input->GetHistKeyOther(), (TArray<FName>{N("Enter")}));
    Input->StopHistKey();
    Key("Tab", EInputEvent::Pressed);
    // Enter was in this list a moment ago, so the empty answer shows both that Tab was not
    // recorded and that the earlier entries are no longer given out after the stop.
    EXPECT_TRUE(Input->GetHistKeyOther().empty());
}

TEST_F(QuorPlayerInput, StickDirectionsNeedTheInputActorAndStopOnTitleScreens)
{
    // Both directions read the same axis and differ only in the sign of FullValue, so one stick
    // value can press at most one of them.
    Setting().AxisDirList.push_back(FQuorAxisDirBind{3, N("XboxTypeS_LeftX"), 0.0f, 1.0f});
    Setting().AxisDirList.push_back(FQuorAxisDirBind{4, N("XboxTypeS_LeftX"), 0.0f, -1.0f});
    Axis("XboxTypeS_LeftX", 0.8f);
    Update();
    EXPECT_FALSE(Input->IsVKeyPrs(VKEY_STICK_RIGHT)) << "no input actor";
    MakeInputActor();
    Axis("XboxTypeS_LeftX", 0.8f);
    Update();
    EXPECT_TRUE(Input->IsVKeyPrs(VKEY_STICK_RIGHT));
    EXPECT_TRUE(Input->InputFlags & QPI_MOVE_RIGHT);
    // A deflection of 0.4 is too small to hold the direction and 0.8 was enough, so the press
    // limit lies between them.
    Axis("XboxTypeS_LeftX", 0.4f);
    Update();
    EXPECT_FALSE(Input->IsVKeyPrs(VKEY_STICK_RIGHT));

    // A key bound to a direction's VKey holds it while the stick rests, and
    // its release lets it go.
    Bind("Up", VKEY_STICK_UP);
    Key("Up", EInputEvent::Pressed);
    Axis("XboxTypeS_LeftX", 0.0f);
    Update();
    EXPECT_TRUE(Input->IsVKeyTrg(VKEY_STICK_UP));
    Update();
    EXPECT_TRUE(Input->IsVKeyPrs(VKEY_STICK_UP)) << "held over more frames";
    Key("Up", EInputEvent::Released);
    Update();
    EXPECT_FALSE(Input->IsVKeyPrs(VKEY_STICK_UP));

    UPellMenuManager* Menus = UPellMenuManager::CreateInstance();
    UPellWindowManager* Windows = UPellWindowManager::CreateInstance();
    // A window of the title screen's class (any window while it is not built).
    UClass* TitleClass = DaxMenuTitleloop_FindScreenClass(EDaxTitleloopScreen::Title);
    UPellWindow* Screen = ConstructObject<UPellWindow>(TitleClass ? TitleClass : UPellWindow::StaticClass());
    Screen->WindowId = 1;
    // The window sits in slot 1 to match its WindowId and the title handle set below; slot 0 stays
    // empty.
    Windows->Windows = {nullptr, Screen};
    Menus->GetMenuTitleloop()->TitleHandle = 1;
    struct FCase
    {
        int32 State;
        bool bLeft;
    };
    // State 3 of the title window holds back the direction VKeys, while 6 and 11 let them through.
    // The strafe value is -0.8 in all three, so the hold covers the VKeys only.
    for (const FCase C : {FCase{3, false}, FCase{6, true}, FCase{11, true}})
    {
        SCOPED_TRACE(C.State);
        Screen->State = C.State;
        Axis("XboxTypeS_LeftX", -0.8f);
        Update();
        EXPECT_EQ(Input->IsVKeyPrs(VKEY_STICK_LEFT), C.bLeft);
        EXPECT_FLOAT_EQ(Input->aStrafe, -0.8f) << "the movement values are not held";
    }
    // Both managers are single shared instances, so they are destroyed here to keep this title
    // screen from affecting later tests.
    UPellWindowManager::DestroyInstance();
    UPellMenuManager::DestroyInstance();
}

TEST_F(QuorPlayerInput, FieldManagerGetsTheFourValues)
{
    UQuorField* Field = ConstructObject<UQuorField>();
    GQuorField = Field;
    Bind("W", VKEY_MOVE_UP);
    Bind("A", VKEY_MOVE_LEFT);
    Bind("Up", VKEY_LOOK_UP);
    Bind("Left", VKEY_LOOK_LEFT);
    for (const char* K : {"W", "A", "Up", "Left"})
        Key(K, EInputEvent::Pressed);
    Update();
    // The first update presses the VKeys; the second works out the movement values with them
    // already held.
    Update();
    // The global is cleared as soon as the updates are done, so that nothing later reaches this
    // field object through it. The local pointer still serves the checks.
    GQuorField = nullptr;
    // Up counts as +1 and left as -1, for movement and look alike.
    EXPECT_EQ(Field->PlayerInputValues, (std::array<float, 4>{1.0f, -1.0f, 1.0f, -1.0f}));
    EXPECT_FLOAT_EQ(GQuorFieldLookVertical, 1.0f);
}

TEST_F(QuorPlayerInput, MousePerXOfTheFirstPlayersViewport)
{
    EXPECT_FLOAT_EQ(Input->GetMousePerX(), 0.0f) << "no viewport client";
    UGameViewportClient* Client = ConstructObject<UGameViewportClient>(LocalPlayer);
    LocalPlayer->ViewportClient = Client;
    // A width of 0 must give 0 and not a division by zero. With a width of 640, the mouse at 320
    // gives 320 / 640 = 0.5.
    FViewport Viewport(0, 480);
    Viewport.SetMousePosition(320, 10);
    Client->Viewport = &Viewport;
    EXPECT_FLOAT_EQ(Input->GetMousePerX(), 0.0f) << "a viewport of width 0";
    Viewport.SetSize(640, 480);
    EXPECT_FLOAT_EQ(Input->GetMousePerX(), 0.5f);
    // The viewport lives on this function's stack, so the client must let go of the pointer before
    // the function returns.
    Client->Viewport = nullptr;
}
} // namespace
