/*
 * Sends key and axis events to a player controller's input and checks what is held, what counts as
 * consumed and which movement and look values come out. The fixture builds a rooted world with one
 * controller, and its helpers add bindings and send events straight to the input. Events only
 * change stored key and axis state; the movement values follow when a test calls PlayerInput,
 * while button state can be read at once. The later tests cover the way in from the viewport
 * client through GWorld, bindings read from the settings, and a controller that starts without an
 * input.
 */
#include "Platform/Core/Config.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/PlayerInput.h"
#include "Platform/Engine/World.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
FName N(const char* Text)
{
    return FName(FString::FromUtf8(Text));
}

// A world with its player controller; the controller's input has the bindings given.
class PlayerInputTest : public ::testing::Test
{
protected:
    // Classes are registered and initialised before the first object is constructed. GWorld is not
    // set here, and the viewport client test relies on that for its case without a world.
    void SetUp() override
    {
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        World = ConstructObject<UWorld>();
        // The root reference keeps the world alive through a collection run inside a test;
        // TearDown gives it back.
        World->AddToRoot();
        Player = World->SpawnActor<APlayerController>();
        ASSERT_NE(Player, nullptr);
        Player->InitInputSystem();
        Input = Player->PlayerInput;
        ASSERT_NE(Input, nullptr);
    }
    void TearDown() override
    {
        // The global is cleared before the world loses its root, so it never points at a collected
        // object.
        GWorld = nullptr;
        World->RemoveFromRoot();
        UObject::CollectGarbage();
    }
    // Appends without replacing, so several keys can drive one command and one key can have
    // several bindings.
    void Bind(const char* Key, const char* Command)
    {
        Input->Bindings.push_back(FKeyBind{N(Key), FString::FromUtf8(Command)});
    }
    // Sends as controller 0 without the gamepad flag. The result says whether the input consumed
    // the event, not whether the key is held now.
    bool Key(const char* Name, EInputEvent Event, float Amount = 1.0f)
    {
        return Input->HandleKeyEvent(0, N(Name), Event, Amount, false);
    }
    // The gamepad flag is set even for mouse axes, so the tests tell mouse from stick by the key
    // name alone.
    bool Axis(const char* Name, float Delta)
    {
        return Input->HandleAxisEvent(0, N(Name), Delta, 0.016f, true);
    }

    UWorld* World = nullptr;
    APlayerController* Player = nullptr;
    UPlayerInput* Input = nullptr;
};

TEST_F(PlayerInputTest, InputBelongsToItsController)
{
    EXPECT_EQ(Input->GetPlayerController(), Player);
    Player->InitInputSystem(); // a second call keeps the input
    EXPECT_EQ(Player->PlayerInput, Input);
}

// One row of the event table: what is sent to a key in its reset state, and the state expected
// afterwards.
struct FEventCase
{
    const char* Label;
    TArray<EInputEvent> Events; // on "SpaceBar", in order
    bool bPressedAfter;
    float AxisAfter;
};

TEST_F(PlayerInputTest, EventNumbersZeroToFourHoldReleaseOrSetTheKey)
{
    // The numbers are pinned as well as the names, because events also travel as plain numbers, as
    // in the log URecordingInput writes.
    EXPECT_EQ(uint8(EInputEvent::Pressed), 0);
    EXPECT_EQ(uint8(EInputEvent::Released), 1);
    EXPECT_EQ(uint8(EInputEvent::Repeat), 2);
    EXPECT_EQ(uint8(EInputEvent::DoubleClick), 3);
    EXPECT_EQ(uint8(EInputEvent::Axis), 4);
    const FEventCase Cases[] = {
        {"press holds", {EInputEvent::Pressed}, true, 0.0f},
        {"release lets go", {EInputEvent::Pressed, EInputEvent::Released}, false, 0.0f},
        {"repeat alone holds nothing", {EInputEvent::Repeat}, false, 0.0f},
        {"repeat keeps a held key", {EInputEvent::Pressed, EInputEvent::Repeat}, true, 0.0f},
        {"double click holds", {EInputEvent::DoubleClick}, true, 0.0f},
        {"double click then release", {EInputEvent::DoubleClick, EInputEvent::Released}, false, 0.0f},
        {"axis sets the amount, holds nothing", {EInputEvent::Axis}, false, 0.75f},
        {"two presses need one release",
         {EInputEvent::Pressed, EInputEvent::Pressed, EInputEvent::Released},
         false,
         0.0f},
        {"release of a key never pressed", {EInputEvent::Released}, false, 0.0f},
    };
    for (const FEventCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        // Rows share one input. Without the reset, the 0.75 left by the axis row would still be
        // there for the next row, which expects 0.
        Input->ResetInput();
        for (EInputEvent E : C.Events)
            Key("SpaceBar", E, 0.75f);
        // The same amount, 0.75, goes with each event, so a press or repeat that wrongly stored it
        // would show in the axis value.
        EXPECT_EQ(Input->IsPressed(N("SpaceBar")), C.bPressedAfter);
        EXPECT_FLOAT_EQ(Input->GetAxisValue(N("SpaceBar")), C.AxisAfter);
    }
}

TEST_F(PlayerInputTest, BoundKeysAndAxesAreConsumedOthersAreNot)
{
    Bind("W", "Axis aBaseY Speed=1.0");
    Bind("XboxTypeS_LeftX", "Axis aStrafe");
    EXPECT_TRUE(Key("W", EInputEvent::Pressed));
    EXPECT_TRUE(Key("w", EInputEvent::Released)); // key names ignore case
    EXPECT_FALSE(Key("Q", EInputEvent::Pressed));
    EXPECT_TRUE(Axis("XboxTypeS_LeftX", 0.5f));
    EXPECT_FALSE(Axis("XboxTypeS_RightX", 0.5f));
    // The none name matches no binding and is not consumed.
    EXPECT_FALSE(Key("None", EInputEvent::Pressed));
    EXPECT_TRUE(Input->IsPressed(N("Q"))); // unbound keys are still held
}

// One row of the binding table: a single binding, a single input for it, and the value expected
// after one update.
struct FBindCase
{
    const char* Label;
    const char* Key;
    const char* Command;
    bool bHold;      // hold the key (else send Value as its axis event)
    float Value;     // axis delta
    const char* Out; // the value read after the update
    float Expected;
};

TEST_F(PlayerInputTest, AxisBindingsDriveTheMovementAndLookValues)
{
    // Held keys count as 1 times the speed; axes count as their delta times the speed. The stick
    // row gives -0.5 * 2.0 = -1.0 and the mouse row 8.0 * 0.5 = 4.0. Commands that name no known
    // value, or are no axis command, leave aBaseY at 0.
    const FBindCase Cases[] = {
        {"held key adds its speed", "W", "Axis aBaseY Speed=1.0", true, 0.0f, "aBaseY", 1.0f},
        {"negative speed", "S", "Axis aBaseY Speed=-1.0", true, 0.0f, "aBaseY", -1.0f},
        {"no speed means 1", "D", "Axis aStrafe", true, 0.0f, "aStrafe", 1.0f},
        {"stick times speed", "XboxTypeS_LeftY", "Axis aBaseY Speed=2.0", false, -0.5f, "aBaseY", -1.0f},
        {"mouse delta", "MouseX", "Axis aMouseX Speed=0.5", false, 8.0f, "aMouseX", 4.0f},
        {"unknown value changes nothing", "W", "Axis aNothing", true, 0.0f, "aBaseY", 0.0f},
        {"a button drives no value", "W", "Button bRun", true, 0.0f, "aBaseY", 0.0f},
        {"unparsed command", "W", "aBaseY", true, 0.0f, "aBaseY", 0.0f},
        {"lowercase kind", "W", "axis aLookUp speed=3", true, 0.0f, "aLookUp", 3.0f},
    };
    for (const FBindCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        Input->ResetInput();
        // Several rows bind W, so old bindings must go. If the first row's binding stayed, holding
        // W in the "unknown value" row would give aBaseY 1.0 instead of 0.
        Input->Bindings.clear();
        Bind(C.Key, C.Command);
        if (C.bHold)
            Key(C.Key, EInputEvent::Pressed);
        else
            Axis(C.Key, C.Value);
        // This step turns the stored key and axis state into values; before it the event has not
        // reached them.
        Input->PlayerInput(0.016f);
        float* Out = Input->FindInputValue(N(C.Out));
        ASSERT_NE(Out, nullptr);
        EXPECT_FLOAT_EQ(*Out, C.Expected);
    }
}

// Both axes feed aLookUp with the default speed 1. The mouse sums to 3 + 2 = 5 and the stick ends
// at 0.5, so the first update gives 5.5.
TEST_F(PlayerInputTest, MouseDeltasSumUntilTheUpdateAbsoluteAxesStay)
{
    Bind("MouseY", "Axis aLookUp");
    Bind("XboxTypeS_RightY", "Axis aLookUp");
    Axis("MouseY", 3.0f);
    Axis("MouseY", 2.0f);
    Axis("XboxTypeS_RightY", 0.25f);
    Axis("XboxTypeS_RightY", 0.5f); // replaces
    EXPECT_FLOAT_EQ(Input->GetAxisValue(N("MouseY")), 5.0f);
    Input->PlayerInput(0.016f);
    EXPECT_FLOAT_EQ(Input->aLookUp, 5.5f);
    // The update uses up the mouse amount, so one movement is not applied again in the next frame.
    EXPECT_FLOAT_EQ(Input->GetAxisValue(N("MouseY")), 0.0f);
    // The result is built afresh in each update: adding to the former 5.5 would give 6.0, not 0.5.
    Input->PlayerInput(0.016f);
    EXPECT_FLOAT_EQ(Input->aLookUp, 0.5f); // the stick stays where it was
}

TEST_F(PlayerInputTest, ButtonsFollowTheirKeys)
{
    // Two keys share one button, which stays down while either is held. No PlayerInput call is
    // needed, as the answer comes from the held keys.
    Bind("LeftShift", "Button bRun");
    Bind("XboxTypeS_B", "Button bRun");
    EXPECT_FALSE(Input->IsButtonDown(N("bRun")));
    Key("XboxTypeS_B", EInputEvent::Pressed);
    EXPECT_TRUE(Input->IsButtonDown(N("bRun")));
    // The second key goes down before the first comes up, so letting go of one must not release
    // the button.
    Key("LeftShift", EInputEvent::Pressed);
    Key("XboxTypeS_B", EInputEvent::Released);
    EXPECT_TRUE(Input->IsButtonDown(N("bRun")));
    Key("LeftShift", EInputEvent::Released);
    EXPECT_FALSE(Input->IsButtonDown(N("bRun")));
    // Asking for a button without a binding is allowed and gives false.
    EXPECT_FALSE(Input->IsButtonDown(N("bDuck")));
}

TEST_F(PlayerInputTest, ResetLetsGoOfEverything)
{
    Bind("W", "Axis aBaseY");
    Key("W", EInputEvent::Pressed);
    Axis("XboxTypeS_LeftX", 1.0f);
    Input->PlayerInput(0.016f);
    // The value must be nonzero first, or the zero after the reset would prove nothing.
    ASSERT_FLOAT_EQ(Input->aBaseY, 1.0f);
    Input->ResetInput();
    EXPECT_FALSE(Input->IsPressed(N("W")));
    EXPECT_FLOAT_EQ(Input->GetAxisValue(N("XboxTypeS_LeftX")), 0.0f);
    // The reset also clears values already worked out, without waiting for an update.
    EXPECT_FLOAT_EQ(Input->aBaseY, 0.0f);
}

// An input that records what reaches it, as a game's own input class would.
class URecordingInput : public UPlayerInput
{
    DECLARE_CLASS(URecordingInput, UPlayerInput, CLASS_Transient, Engine)

public:
    bool HandleKeyEvent(int32 ControllerId, FName Key, EInputEvent Event, float Amount,
                        bool bGamepad) override
    {
        // One entry is controller, key, event number, amount and gamepad mark. The amount is cut
        // to three characters, so 1.000000 becomes "1.0".
        Log += std::to_string(ControllerId) + " " + Key.ToString().ToUtf8() + " " +
               std::to_string(int(Event)) + " " + std::to_string(Amount).substr(0, 3) + " " +
               (bGamepad ? "pad" : "-") + ";";
        // The base still handles the event, so held keys and the consumed result stay as in the
        // plain input.
        return UPlayerInput::HandleKeyEvent(ControllerId, Key, Event, Amount, bGamepad);
    }
    bool HandleAxisEvent(int32 ControllerId, FName Key, float Delta, float DeltaTime, bool bGamepad) override
    {
        // Cut to four characters, so 0.250000 becomes "0.25". Neither the delta time nor the
        // gamepad flag is logged.
        Log += std::to_string(ControllerId) + " " + Key.ToString().ToUtf8() + " axis " +
               std::to_string(Delta).substr(0, 4) + ";";
        return UPlayerInput::HandleAxisEvent(ControllerId, Key, Delta, DeltaTime, bGamepad);
    }
    std::string Log;
};
IMPLEMENT_CLASS(URecordingInput)

TEST_F(PlayerInputTest, ViewportClientEntryReachesTheLocalPlayersInput)
{
    URecordingInput* Recorder = ConstructObject<URecordingInput>(Player);
    Player->PlayerInput = Recorder;
    // Bind() would write to the fixture's first input, which the controller no longer uses, so the
    // binding goes to the recorder directly.
    Recorder->Bindings.push_back(FKeyBind{N("Enter"), FString(TEXT("Button bUse"))});
    UGameViewportClient* Client = ConstructObject<UGameViewportClient>();
    FViewport Viewport(1280, 720);

    // No world: nobody takes the input.
    EXPECT_FALSE(Client->InputKey(&Viewport, 0, N("Enter"), EInputEvent::Pressed));
    EXPECT_EQ(Recorder->Log, "");

    // The client finds the player through the global world, so the same call now succeeds.
    GWorld = World;
    // The replay's key entry: controller, key and event as recorded, amount 1, no gamepad flag.
    EXPECT_TRUE(Client->InputKey(&Viewport, 0, N("Enter"), EInputEvent::Pressed, 1.0f, false));
    // False here means only that Escape has no binding: the event still reaches the recorder, with
    // controller number 1 unchanged.
    EXPECT_FALSE(Client->InputKey(&Viewport, 1, N("Escape"), EInputEvent::Released, 1.0f, false));
    EXPECT_FALSE(Client->InputAxis(&Viewport, 0, N("XboxTypeS_LeftX"), 0.25f, 0.016f, false));
    EXPECT_EQ(Recorder->Log, "0 Enter 0 1.0 -;1 Escape 1 1.0 -;0 XboxTypeS_LeftX axis 0.25;");
    EXPECT_TRUE(Recorder->IsButtonDown(N("bUse")));
    EXPECT_FLOAT_EQ(Recorder->GetAxisValue(N("XboxTypeS_LeftX")), 0.25f);
}

TEST_F(PlayerInputTest, BindingsComeFromTheInputSettings)
{
    // Bindings are taken while the object is constructed, so the settings must be in place before
    // that.
    GConfig->SetArray(TEXT("Engine.PlayerInput"), TEXT("Bindings"),
                      {FString(TEXT("(Name=\"W\",Command=\"Axis aBaseY Speed=1.0\")")),
                       FString(TEXT("(Name=\"XboxTypeS_A\",Command=\"Button bJump\")"))},
                      UObject::GetConfigFilename(TEXT("Input")));
    UPlayerInput* Configured = ConstructObject<UPlayerInput>(Player);
    // Resetting before the checks shows that the input keeps its own bindings, and no assertion
    // can skip the reset.
    GConfig->Reset();
    ASSERT_EQ(Configured->Bindings.size(), 2u);
    EXPECT_EQ(Configured->Bindings[0].Name, N("W"));
    EXPECT_EQ(Configured->Bindings[0].Command.ToUtf8(), "Axis aBaseY Speed=1.0");
    Configured->HandleKeyEvent(0, N("XboxTypeS_A"), EInputEvent::Pressed, 1.0f, true);
    EXPECT_TRUE(Configured->IsButtonDown(N("bJump")));
}

TEST_F(PlayerInputTest, ControllerWithoutInputMakesOneOnFirstEvent)
{
    // InitInputSystem is left out on purpose: the first event has to create the input and also be
    // handled by it.
    APlayerController* Other = World->SpawnActor<APlayerController>();
    ASSERT_EQ(Other->PlayerInput, nullptr);
    Other->InputKey(0, N("A"), EInputEvent::Pressed);
    ASSERT_NE(Other->PlayerInput, nullptr);
    EXPECT_TRUE(Other->PlayerInput->IsPressed(N("A")));
    UObject::CollectGarbage(); // the controller keeps its input
    EXPECT_TRUE(Other->PlayerInput->IsPressed(N("A")));
}
} // namespace
