/*
 * Checks FInputDevice from two sides: the static lookups that turn device codes into engine key
 * names and raw axis readings into floats, and HandleEvent, which turns SDL events into calls on a
 * viewport client. Small builder functions make the SDL events, FRecordingClient writes the key
 * and axis calls it receives as text, and the tables compare that whole text, so order, number and
 * values are checked together. Within one device, pad numbers and trigger and hat states carry
 * over from event to event, so the order inside a case matters.
 */
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/InputDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace
{
// Spells the none name here, so the "None" entries in the tables do not depend on how FName prints
// it.
std::string Name(FName Key)
{
    return Key.IsNone() ? "None" : Key.ToString().ToUtf8();
}

struct FCodeCase
{
    // Wide and signed, so that a table can also hold codes outside the device's range, such as -1.
    int32 Code;
    const char* Expected;
};

TEST(InputDeviceKeyNames, EachDeviceCodeHasTheEnginesName)
{
    // Two codes may share a name: both Return and the keypad's Enter give "Enter", so a name does
    // not lead back to one scancode. SDL_SCANCODE_APPLICATION is a real key for which the engine
    // has no name, and -1 is no scancode; both must give the none name.
    const FCodeCase Scancodes[] = {
        {SDL_SCANCODE_A, "A"},
        {SDL_SCANCODE_W, "W"},
        {SDL_SCANCODE_1, "One"},
        {SDL_SCANCODE_0, "Zero"},
        {SDL_SCANCODE_RETURN, "Enter"},
        {SDL_SCANCODE_KP_ENTER, "Enter"},
        {SDL_SCANCODE_SPACE, "SpaceBar"},
        {SDL_SCANCODE_ESCAPE, "Escape"},
        {SDL_SCANCODE_UP, "Up"},
        {SDL_SCANCODE_LEFT, "Left"},
        {SDL_SCANCODE_PAGEUP, "PageUp"},
        {SDL_SCANCODE_PAGEDOWN, "PageDown"},
        {SDL_SCANCODE_LSHIFT, "LeftShift"},
        {SDL_SCANCODE_F12, "F12"},
        {SDL_SCANCODE_KP_5, "NumPadFive"},
        {SDL_SCANCODE_APPLICATION, "None"},
        {-1, "None"},
    };
    for (const FCodeCase& C : Scancodes)
        EXPECT_EQ(Name(FInputDevice::KeyNameOfScancode(C.Code)), C.Expected) << "scancode " << C.Code;

    // SDL numbers the middle button before the right one, so the pairs are written with its
    // constants, not by position. Button 9 stands for the extra buttons without a name.
    const FCodeCase MouseButtons[] = {
        {SDL_BUTTON_LEFT, "LeftMouseButton"},     {SDL_BUTTON_RIGHT, "RightMouseButton"},
        {SDL_BUTTON_MIDDLE, "MiddleMouseButton"}, {SDL_BUTTON_X1, "ThumbMouseButton"},
        {SDL_BUTTON_X2, "ThumbMouseButton2"},     {9, "None"},
    };
    for (const FCodeCase& C : MouseButtons)
        EXPECT_EQ(Name(FInputDevice::KeyNameOfMouseButton(C.Code)), C.Expected) << "button " << C.Code;

    // SDL_CONTROLLER_BUTTON_MISC1 is a valid SDL button without an engine name, so being in SDL's
    // range is not enough to get one.
    const FCodeCase PadButtons[] = {
        {SDL_CONTROLLER_BUTTON_A, "XboxTypeS_A"},
        {SDL_CONTROLLER_BUTTON_B, "XboxTypeS_B"},
        {SDL_CONTROLLER_BUTTON_START, "XboxTypeS_Start"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "XboxTypeS_LeftShoulder"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "XboxTypeS_RightShoulder"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "XboxTypeS_DPad_Up"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "XboxTypeS_DPad_Right"},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, "XboxTypeS_LeftThumbStick"},
        {SDL_CONTROLLER_BUTTON_MISC1, "None"},
    };
    for (const FCodeCase& C : PadButtons)
        EXPECT_EQ(Name(FInputDevice::KeyNameOfControllerButton(C.Code)), C.Expected)
            << "pad button " << C.Code;

    // A trigger's axis name ends in "Axis" to keep it apart from the name of its press, which the
    // event cases below expect as XboxTypeS_RightTrigger. SDL_CONTROLLER_AXIS_MAX is one past the
    // last axis and checks the upper bound.
    const FCodeCase PadAxes[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, "XboxTypeS_LeftX"},
        {SDL_CONTROLLER_AXIS_LEFTY, "XboxTypeS_LeftY"},
        {SDL_CONTROLLER_AXIS_RIGHTX, "XboxTypeS_RightX"},
        {SDL_CONTROLLER_AXIS_RIGHTY, "XboxTypeS_RightY"},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, "XboxTypeS_LeftTriggerAxis"},
        {SDL_CONTROLLER_AXIS_MAX, "None"},
    };
    for (const FCodeCase& C : PadAxes)
        EXPECT_EQ(Name(FInputDevice::KeyNameOfControllerAxis(C.Code)), C.Expected) << "pad axis " << C.Code;

    // Plain joysticks have no known layout, so the names follow the axis index: 0 to 5 are the
    // stick axes, 6 and 7 the sliders. 8 and -1 lie just outside the two ends.
    const FCodeCase StickAxes[] = {
        {0, "Gamepad_Stick_X"},
        {1, "Gamepad_Stick_Y"},
        {2, "Gamepad_Stick_Z"},
        {3, "Gamepad_Stick_Rx"},
        {4, "Gamepad_Stick_Ry"},
        {5, "Gamepad_Stick_Rz"},
        {6, "Gamepad_Slider0"},
        {7, "Gamepad_Slider1"},
        {8, "None"},
        {-1, "None"},
    };
    for (const FCodeCase& C : StickAxes)
        EXPECT_EQ(Name(FInputDevice::KeyNameOfJoystickAxis(C.Code)), C.Expected) << "stick axis " << C.Code;

    // Names count from 1 and indices from 0: index 15 is Gamepad_Button16, and 16 is the first
    // index without a name.
    const FCodeCase StickButtons[] = {{0, "Gamepad_Button1"}, {15, "Gamepad_Button16"}, {16, "None"}};
    for (const FCodeCase& C : StickButtons)
        EXPECT_EQ(Name(FInputDevice::KeyNameOfJoystickButton(C.Code)), C.Expected)
            << "stick button " << C.Code;
}

TEST(InputDeviceKeyNames, AxisReadingsScaleToPlusMinusOne)
{
    const struct
    {
        // The divisor is 32767, so full positive deflection is exactly 1. The negative side
        // reaches one step further: -32768 / 32767 is a little below -1 and must be clamped to -1.
        int32 Raw;
        float Expected;
    } Cases[] = {{0, 0.0f}, {32767, 1.0f}, {-32767, -1.0f}, {-32768, -1.0f}, {16384, 16384.0f / 32767.0f}};
    for (const auto& C : Cases)
        EXPECT_FLOAT_EQ(FInputDevice::AxisValue(C.Raw), C.Expected) << C.Raw;
}

// Writes every key and axis event it is given as one line.
class FRecordingClient : public FViewportClient
{
public:
    void Draw(FViewport*, FCanvas*) override {}
    bool InputKey(FViewport*, int32 ControllerId, FName Key, EInputEvent Event, float Amount,
                  bool bGamepad) override
    {
        // The event is written as its number: in the tables 0 is a press, 1 a release, 2 a repeat
        // and 3 a double click. The amount is cut to three characters, so 1.000000 becomes "1.0".
        Log += std::to_string(ControllerId) + " " + Name(Key) + " " + std::to_string(int(Event)) + " " +
               std::to_string(Amount).substr(0, 3) + (bGamepad ? " pad" : "") + ";";
        return true;
    }
    bool InputAxis(FViewport*, int32 ControllerId, FName Key, float Delta, float, bool bGamepad) override
    {
        // Cut to five characters, not rounded, so a minus sign costs a decimal: 2.0 gives "2.000"
        // but -3.0 gives "-3.00". A negated zero shows as "-0.00".
        Log += std::to_string(ControllerId) + " " + Name(Key) + " axis " +
               std::to_string(Delta).substr(0, 5) + (bGamepad ? " pad" : "") + ";";
        return true;
    }
    void CloseRequested(FViewport*) override {}
    // Grows over all events of a case; the tests compare it whole, so an extra or missing call
    // shows up too.
    std::string Log;
};

// SDL_Event is a union: the member written must be the one that belongs to the type, here key, and
// the same holds for the builders below. A nonzero Repeat marks a press that the keyboard repeats
// while the key is held.
SDL_Event KeyEvent(uint32 Type, SDL_Scancode Code, uint8 Repeat = 0)
{
    SDL_Event E{};
    E.type = Type;
    E.key.keysym.scancode = Code;
    E.key.repeat = Repeat;
    return E;
}
// Clicks is SDL's count of quick clicks; with 2 the press is expected as event 3 in place of event
// 0.
SDL_Event MouseButton(uint32 Type, uint8 Button, uint8 Clicks = 1)
{
    SDL_Event E{};
    E.type = Type;
    E.button.button = Button;
    E.button.clicks = Clicks;
    return E;
}
// Positive Y scrolls up. Y counts notches, and each one must give its own press and release:
// Wheel(2) makes four key events.
SDL_Event Wheel(int32 Y)
{
    SDL_Event E{};
    E.type = SDL_MOUSEWHEEL;
    E.wheel.y = Y;
    E.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return E;
}
// Relative motion, with SDL's Y growing downwards. The engine's Y grows upwards, so Motion(4, 3)
// is expected as MouseX 4 and MouseY -3. A delta of zero gives no event: Motion(0, -2) logs only
// MouseY.
SDL_Event Motion(int32 X, int32 Y)
{
    SDL_Event E{};
    E.type = SDL_MOUSEMOTION;
    E.motion.xrel = X;
    E.motion.yrel = Y;
    return E;
}
// Which is SDL's id of the pad, not the controller number the client sees; the device maps one to
// the other.
SDL_Event PadButton(uint32 Type, int32 Which, uint8 Button)
{
    SDL_Event E{};
    E.type = Type;
    E.cbutton.which = Which;
    E.cbutton.button = Button;
    return E;
}
// Carries the same id as the pad's button events, so PadRemoved(7) frees the number that the
// button events of id 7 had taken.
SDL_Event PadRemoved(int32 Which)
{
    SDL_Event E{};
    E.type = SDL_CONTROLLERDEVICEREMOVED;
    E.cdevice.which = Which;
    return E;
}
// Stick Y is negated on the way to the client: -32768 on the left stick's Y comes out as 1.000. A
// stick at rest is still reported, so a value of 0 gives a line as well.
SDL_Event PadAxis(int32 Which, uint8 Axis, int16 Value)
{
    SDL_Event E{};
    E.type = SDL_CONTROLLERAXISMOTION;
    E.caxis.which = Which;
    E.caxis.axis = Axis;
    E.caxis.value = Value;
    return E;
}
// A raw joystick axis, addressed by index and named by the stick names, in contrast to PadAxis.
SDL_Event StickAxis(int32 Which, uint8 Axis, int16 Value)
{
    SDL_Event E{};
    E.type = SDL_JOYAXISMOTION;
    E.jaxis.which = Which;
    E.jaxis.axis = Axis;
    E.jaxis.value = Value;
    return E;
}
// Value is a bit mask, so a diagonal holds two directions at once. Only the changes are reported:
// going from up to right-up presses Right alone, and going to centred releases both.
SDL_Event Hat(int32 Which, uint8 Value)
{
    SDL_Event E{};
    E.type = SDL_JOYHATMOTION;
    E.jhat.which = Which;
    E.jhat.value = Value;
    return E;
}

struct FEventCase
{
    const char* Label;
    TArray<SDL_Event> Events;
    // The complete log after the last event; an empty text means that nothing may reach the
    // client.
    const char* Expected;
};

TEST(InputDeviceEvents, SdlEventsBecomeKeyAndAxisEvents)
{
    // In the trigger case, 2000 / 32767 is 0.061 and gives only an axis line. 20000 gives 0.610,
    // which is past the threshold, so a press follows the axis line. 30000 must not press a second
    // time, and 0 gives the axis line and then the release.
    const FEventCase Cases[] = {
        {"key press, repeat, release",
         {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W), KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, 1),
          KeyEvent(SDL_KEYUP, SDL_SCANCODE_W)},
         "0 W 0 1.0;0 W 2 1.0;0 W 1 1.0;"},
        {"a key without a name is dropped", {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_APPLICATION)}, ""},
        {"click, double click",
         {MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT),
          MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2)},
         "0 LeftMouseButton 0 1.0;0 LeftMouseButton 1 1.0;0 LeftMouseButton 3 1.0;"},
        {"each wheel notch presses and releases",
         {Wheel(2), Wheel(-1)},
         "0 MouseScrollUp 0 1.0;0 MouseScrollUp 1 1.0;0 MouseScrollUp 0 1.0;0 MouseScrollUp 1 1.0;"
         "0 MouseScrollDown 0 1.0;0 MouseScrollDown 1 1.0;"},
        {"mouse deltas, Y up",
         {Motion(4, 3), Motion(0, -2)},
         "0 MouseX axis 4.000;0 MouseY axis -3.00;0 MouseY axis 2.000;"},
        {"pads number in the order they appear",
         {PadButton(SDL_CONTROLLERBUTTONDOWN, 7, SDL_CONTROLLER_BUTTON_A),
          PadButton(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_B),
          PadButton(SDL_CONTROLLERBUTTONUP, 7, SDL_CONTROLLER_BUTTON_A)},
         "0 XboxTypeS_A 0 1.0 pad;1 XboxTypeS_B 0 1.0 pad;0 XboxTypeS_A 1 1.0 pad;"},
        {"a pad that left gives its number to the next",
         {PadButton(SDL_CONTROLLERBUTTONDOWN, 7, SDL_CONTROLLER_BUTTON_A),
          PadButton(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_A), PadRemoved(7),
          PadButton(SDL_CONTROLLERBUTTONDOWN, 9, SDL_CONTROLLER_BUTTON_B),
          PadButton(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_B)},
         "0 XboxTypeS_A 0 1.0 pad;1 XboxTypeS_A 0 1.0 pad;0 XboxTypeS_B 0 1.0 pad;1 XboxTypeS_B 0 1.0 pad;"},
        {"sticks absolute, Y up",
         {PadAxis(7, SDL_CONTROLLER_AXIS_LEFTX, 32767), PadAxis(7, SDL_CONTROLLER_AXIS_LEFTY, -32768),
          PadAxis(7, SDL_CONTROLLER_AXIS_RIGHTY, 0)},
         "0 XboxTypeS_LeftX axis 1.000 pad;0 XboxTypeS_LeftY axis 1.000 pad;0 XboxTypeS_RightY axis -0.00 "
         "pad;"},
        {"a trigger presses past its threshold once",
         {PadAxis(7, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 2000),
          PadAxis(7, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000),
          PadAxis(7, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000),
          PadAxis(7, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0)},
         "0 XboxTypeS_RightTriggerAxis axis 0.061 pad;0 XboxTypeS_RightTriggerAxis axis 0.610 pad;"
         "0 XboxTypeS_RightTrigger 0 1.0 pad;0 XboxTypeS_RightTriggerAxis axis 0.915 pad;"
         "0 XboxTypeS_RightTriggerAxis axis 0.000 pad;0 XboxTypeS_RightTrigger 1 1.0 pad;"},
        {"other joysticks use the stick names",
         {StickAxis(5, 0, -16384), StickAxis(5, 6, 32767)},
         "0 Gamepad_Stick_X axis -0.50 pad;0 Gamepad_Slider0 axis 1.000 pad;"},
        {"hat directions are buttons",
         {Hat(5, SDL_HAT_UP), Hat(5, SDL_HAT_RIGHTUP), Hat(5, SDL_HAT_CENTERED)},
         "0 Gamepad_POV_Up 0 1.0 pad;0 Gamepad_POV_Right 0 1.0 pad;0 Gamepad_POV_Up 1 1.0 pad;"
         "0 Gamepad_POV_Right 1 1.0 pad;"},
    };
    for (const FEventCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        // A new device for each case, since controller numbers are given out in the order in which
        // pads are first heard. Id 7 takes 0 and id 3 takes 1; when 7 leaves, the next new id, 9,
        // gets the free 0 while 3 keeps 1.
        FInputDevice Device;
        FRecordingClient Client;
        // True means that the event was of an input kind, not that the client heard of it: the key
        // without a name also returns true and logs nothing.
        for (const SDL_Event& E : C.Events)
            EXPECT_TRUE(Device.HandleEvent(E, &Client, nullptr));
        EXPECT_EQ(Client.Log, C.Expected);
    }
}

TEST(InputDeviceEvents, OtherEventsAreNotInputAndTextInputIsIgnored)
{
    FInputDevice Device;
    FRecordingClient Client;
    SDL_Event E{};
    E.type = SDL_TEXTINPUT;
    // False marks the event as not taken by the device, though typed text does come from the
    // keyboard.
    EXPECT_FALSE(Device.HandleEvent(E, &Client, nullptr));
    E.type = SDL_WINDOWEVENT;
    EXPECT_FALSE(Device.HandleEvent(E, &Client, nullptr));
    // Without a client the events go nowhere, safely.
    EXPECT_TRUE(Device.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A), nullptr, nullptr));
    // The client was passed along with both refused events and must have heard of neither.
    EXPECT_EQ(Client.Log, "");
}

TEST(InputDeviceRumble, WithoutAPadNothingHappens)
{
    // The rumble calls have no expectation of their own; the test holds when each of them returns
    // normally.
    FInputDevice Device;
    FRecordingClient Client;
    FForceFeedbackMotors Full;
    Full.Left = Full.Right = 1.0f;
    Device.SetRumble(0, Full); // no pad at all
    // A pad becomes known through its first event, here with id 4, which gives it controller
    // number 0.
    Device.HandleEvent(PadButton(SDL_CONTROLLERBUTTONDOWN, 4, SDL_CONTROLLER_BUTTON_A), &Client, nullptr);
    EXPECT_EQ(Device.GetNumPads(), 1);
    Device.SetRumble(0, Full); // a pad whose device was never opened here
    // With one pad known, 0 is the only valid number; -1 and 5 check both sides of the range.
    Device.SetRumble(-1, Full);
    Device.SetRumble(5, Full);
}
} // namespace
