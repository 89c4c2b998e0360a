/*
 * Turns SDL events into named key and axis input for a viewport client, and sends rumble back to
 * the pads. HandleEvent finds the engine's name for an SDL code in the tables below and passes it
 * on through SendKey or SendAxis, which drop codes without a name. Each pad or joystick has a slot
 * in Pads, whose index is the controller id that the client sees and SetRumble takes. Slots are
 * found by SDL's instance id and outlast their device, so ids stay put. Shutdown closes the
 * devices before it quits the SDL subsystems.
 */
#include "Platform/Engine/InputDevice.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Math.h"
#include "Platform/Engine/GameViewportClient.h"

#include <SDL.h>

#include <array>

namespace
{
// One row of a lookup table. A code has a meaning only within its own table, as scancodes, buttons
// and axes are numbered separately; in the hat table it is a bit to test, not a number to compare.
struct FCodeName
{
    int32 Code;
    const TCHAR* Name;
};

// Keys by scancode (their place on the keyboard, whatever the layout).
constexpr FCodeName GScancodeNames[] = {
    {SDL_SCANCODE_A, TEXT("A")},
    {SDL_SCANCODE_B, TEXT("B")},
    {SDL_SCANCODE_C, TEXT("C")},
    {SDL_SCANCODE_D, TEXT("D")},
    {SDL_SCANCODE_E, TEXT("E")},
    {SDL_SCANCODE_F, TEXT("F")},
    {SDL_SCANCODE_G, TEXT("G")},
    {SDL_SCANCODE_H, TEXT("H")},
    {SDL_SCANCODE_I, TEXT("I")},
    {SDL_SCANCODE_J, TEXT("J")},
    {SDL_SCANCODE_K, TEXT("K")},
    {SDL_SCANCODE_L, TEXT("L")},
    {SDL_SCANCODE_M, TEXT("M")},
    {SDL_SCANCODE_N, TEXT("N")},
    {SDL_SCANCODE_O, TEXT("O")},
    {SDL_SCANCODE_P, TEXT("P")},
    {SDL_SCANCODE_Q, TEXT("Q")},
    {SDL_SCANCODE_R, TEXT("R")},
    {SDL_SCANCODE_S, TEXT("S")},
    {SDL_SCANCODE_T, TEXT("T")},
    {SDL_SCANCODE_U, TEXT("U")},
    {SDL_SCANCODE_V, TEXT("V")},
    {SDL_SCANCODE_W, TEXT("W")},
    {SDL_SCANCODE_X, TEXT("X")},
    {SDL_SCANCODE_Y, TEXT("Y")},
    {SDL_SCANCODE_Z, TEXT("Z")},
    {SDL_SCANCODE_1, TEXT("One")},
    {SDL_SCANCODE_2, TEXT("Two")},
    {SDL_SCANCODE_3, TEXT("Three")},
    {SDL_SCANCODE_4, TEXT("Four")},
    {SDL_SCANCODE_5, TEXT("Five")},
    {SDL_SCANCODE_6, TEXT("Six")},
    {SDL_SCANCODE_7, TEXT("Seven")},
    {SDL_SCANCODE_8, TEXT("Eight")},
    {SDL_SCANCODE_9, TEXT("Nine")},
    {SDL_SCANCODE_0, TEXT("Zero")},
    {SDL_SCANCODE_RETURN, TEXT("Enter")},
    {SDL_SCANCODE_KP_ENTER, TEXT("Enter")},
    {SDL_SCANCODE_ESCAPE, TEXT("Escape")},
    {SDL_SCANCODE_BACKSPACE, TEXT("BackSpace")},
    {SDL_SCANCODE_TAB, TEXT("Tab")},
    {SDL_SCANCODE_SPACE, TEXT("SpaceBar")},
    {SDL_SCANCODE_MINUS, TEXT("Underscore")},
    {SDL_SCANCODE_EQUALS, TEXT("Equals")},
    {SDL_SCANCODE_LEFTBRACKET, TEXT("LeftBracket")},
    {SDL_SCANCODE_RIGHTBRACKET, TEXT("RightBracket")},
    {SDL_SCANCODE_BACKSLASH, TEXT("Backslash")},
    {SDL_SCANCODE_SEMICOLON, TEXT("Semicolon")},
    {SDL_SCANCODE_APOSTROPHE, TEXT("Quote")},
    {SDL_SCANCODE_GRAVE, TEXT("Tilde")},
    {SDL_SCANCODE_COMMA, TEXT("Comma")},
    {SDL_SCANCODE_PERIOD, TEXT("Period")},
    {SDL_SCANCODE_SLASH, TEXT("Slash")},
    {SDL_SCANCODE_CAPSLOCK, TEXT("CapsLock")},
    {SDL_SCANCODE_F1, TEXT("F1")},
    {SDL_SCANCODE_F2, TEXT("F2")},
    {SDL_SCANCODE_F3, TEXT("F3")},
    {SDL_SCANCODE_F4, TEXT("F4")},
    {SDL_SCANCODE_F5, TEXT("F5")},
    {SDL_SCANCODE_F6, TEXT("F6")},
    {SDL_SCANCODE_F7, TEXT("F7")},
    {SDL_SCANCODE_F8, TEXT("F8")},
    {SDL_SCANCODE_F9, TEXT("F9")},
    {SDL_SCANCODE_F10, TEXT("F10")},
    {SDL_SCANCODE_F11, TEXT("F11")},
    {SDL_SCANCODE_F12, TEXT("F12")},
    {SDL_SCANCODE_SCROLLLOCK, TEXT("ScrollLock")},
    {SDL_SCANCODE_PAUSE, TEXT("Pause")},
    {SDL_SCANCODE_INSERT, TEXT("Insert")},
    {SDL_SCANCODE_HOME, TEXT("Home")},
    {SDL_SCANCODE_PAGEUP, TEXT("PageUp")},
    {SDL_SCANCODE_DELETE, TEXT("Delete")},
    {SDL_SCANCODE_END, TEXT("End")},
    {SDL_SCANCODE_PAGEDOWN, TEXT("PageDown")},
    {SDL_SCANCODE_RIGHT, TEXT("Right")},
    {SDL_SCANCODE_LEFT, TEXT("Left")},
    {SDL_SCANCODE_DOWN, TEXT("Down")},
    {SDL_SCANCODE_UP, TEXT("Up")},
    {SDL_SCANCODE_NUMLOCKCLEAR, TEXT("NumLock")},
    {SDL_SCANCODE_KP_DIVIDE, TEXT("Divide")},
    {SDL_SCANCODE_KP_MULTIPLY, TEXT("Multiply")},
    {SDL_SCANCODE_KP_MINUS, TEXT("Subtract")},
    {SDL_SCANCODE_KP_PLUS, TEXT("Add")},
    {SDL_SCANCODE_KP_PERIOD, TEXT("Decimal")},
    {SDL_SCANCODE_KP_1, TEXT("NumPadOne")},
    {SDL_SCANCODE_KP_2, TEXT("NumPadTwo")},
    {SDL_SCANCODE_KP_3, TEXT("NumPadThree")},
    {SDL_SCANCODE_KP_4, TEXT("NumPadFour")},
    {SDL_SCANCODE_KP_5, TEXT("NumPadFive")},
    {SDL_SCANCODE_KP_6, TEXT("NumPadSix")},
    {SDL_SCANCODE_KP_7, TEXT("NumPadSeven")},
    {SDL_SCANCODE_KP_8, TEXT("NumPadEight")},
    {SDL_SCANCODE_KP_9, TEXT("NumPadNine")},
    {SDL_SCANCODE_KP_0, TEXT("NumPadZero")},
    {SDL_SCANCODE_LCTRL, TEXT("LeftControl")},
    {SDL_SCANCODE_LSHIFT, TEXT("LeftShift")},
    {SDL_SCANCODE_LALT, TEXT("LeftAlt")},
    {SDL_SCANCODE_RCTRL, TEXT("RightControl")},
    {SDL_SCANCODE_RSHIFT, TEXT("RightShift")},
    {SDL_SCANCODE_RALT, TEXT("RightAlt")},
};

// A mouse button outside this table gets no name, so its events send nothing to the client.
constexpr FCodeName GMouseButtonNames[] = {
    {SDL_BUTTON_LEFT, TEXT("LeftMouseButton")},   {SDL_BUTTON_MIDDLE, TEXT("MiddleMouseButton")},
    {SDL_BUTTON_RIGHT, TEXT("RightMouseButton")}, {SDL_BUTTON_X1, TEXT("ThumbMouseButton")},
    {SDL_BUTTON_X2, TEXT("ThumbMouseButton2")},
};

// The standard pad's buttons. The triggers are axes on SDL's side and send
// their button names when they cross the press threshold.
constexpr FCodeName GControllerButtonNames[] = {
    {SDL_CONTROLLER_BUTTON_A, TEXT("XboxTypeS_A")},
    {SDL_CONTROLLER_BUTTON_B, TEXT("XboxTypeS_B")},
    {SDL_CONTROLLER_BUTTON_X, TEXT("XboxTypeS_X")},
    {SDL_CONTROLLER_BUTTON_Y, TEXT("XboxTypeS_Y")},
    {SDL_CONTROLLER_BUTTON_BACK, TEXT("XboxTypeS_Back")},
    {SDL_CONTROLLER_BUTTON_GUIDE, TEXT("XboxTypeS_BigButton")},
    {SDL_CONTROLLER_BUTTON_START, TEXT("XboxTypeS_Start")},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, TEXT("XboxTypeS_LeftThumbStick")},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, TEXT("XboxTypeS_RightThumbStick")},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, TEXT("XboxTypeS_LeftShoulder")},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, TEXT("XboxTypeS_RightShoulder")},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, TEXT("XboxTypeS_DPad_Up")},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, TEXT("XboxTypeS_DPad_Down")},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, TEXT("XboxTypeS_DPad_Left")},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, TEXT("XboxTypeS_DPad_Right")},
};

// The trigger rows name the analog value only; HandleEvent sends the triggers' button names
// itself.
constexpr FCodeName GControllerAxisNames[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, TEXT("XboxTypeS_LeftX")},
    {SDL_CONTROLLER_AXIS_LEFTY, TEXT("XboxTypeS_LeftY")},
    {SDL_CONTROLLER_AXIS_RIGHTX, TEXT("XboxTypeS_RightX")},
    {SDL_CONTROLLER_AXIS_RIGHTY, TEXT("XboxTypeS_RightY")},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, TEXT("XboxTypeS_LeftTriggerAxis")},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, TEXT("XboxTypeS_RightTriggerAxis")},
};

// Other joysticks: their axes in the order they report them.
constexpr std::array<const TCHAR*, 8> GJoystickAxisNames = {
    TEXT("Gamepad_Stick_X"),  TEXT("Gamepad_Stick_Y"),  TEXT("Gamepad_Stick_Z"), TEXT("Gamepad_Stick_Rx"),
    TEXT("Gamepad_Stick_Ry"), TEXT("Gamepad_Stick_Rz"), TEXT("Gamepad_Slider0"), TEXT("Gamepad_Slider1"),
};
// Buttons 0 to 15 have names; SendKey drops the events of higher ones.
constexpr int32 GJoystickButtonCount = 16;

// The hat's four directions, as buttons.
constexpr FCodeName GHatNames[] = {
    {SDL_HAT_UP, TEXT("Gamepad_POV_Up")},
    {SDL_HAT_DOWN, TEXT("Gamepad_POV_Down")},
    {SDL_HAT_LEFT, TEXT("Gamepad_POV_Left")},
    {SDL_HAT_RIGHT, TEXT("Gamepad_POV_Right")},
};

// A trigger counts as pressed past this (the standard pad's own threshold, 30 of 255).
constexpr float GTriggerThreshold = 30.0f / 255.0f;
// Rumble is sent for this long and renewed every frame it changes or runs.
constexpr uint32 GRumbleMilliseconds = 250;

// Returns the name of the first row with this code, or NAME_None when there is none. A name may
// stand in several rows, as "Enter" does for both Enter keys, but a second row with the same code
// would never be reached.
template <size_t N> FName FindCodeName(const FCodeName (&Table)[N], int32 Code)
{
    for (const FCodeName& E : Table)
        if (E.Code == Code)
            return FName(E.Name);
    return FName(NAME_None);
}

// The common way out for keys and buttons: a missing client or an unnamed key sends nothing. The
// amount is always 1, and the client's answer is not passed back to the caller.
void SendKey(FViewportClient* Client, FViewport* Viewport, int32 ControllerId, FName Key, EInputEvent Event,
             bool bGamepad)
{
    if (Client && !Key.IsNone())
        Client->InputKey(Viewport, ControllerId, Key, Event, 1.0f, bGamepad);
}

// As SendKey, for axes. The time step is sent as 0, because an SDL event carries a value and not
// the length of a frame.
void SendAxis(FViewportClient* Client, FViewport* Viewport, int32 ControllerId, FName Key, float Value,
              bool bGamepad)
{
    if (Client && !Key.IsNone())
        Client->InputAxis(Viewport, ControllerId, Key, Value, 0.0f, bGamepad);
}
} // namespace

FInputDevice::~FInputDevice()
{
    // Does no harm after an explicit Shutdown, which leaves no pads and bStarted false.
    Shutdown();
}

bool FInputDevice::Init(FString& Error)
{
    // SDL counts the starts of a subsystem, so a second one here would need a second quit, while
    // Shutdown quits once.
    if (bStarted)
        return true;
    // SDL returns 0 on success. On failure bStarted stays false, so Init can be tried again and
    // Shutdown has no subsystem to quit.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) != 0)
    {
        Error = FString::FromUtf8(SDL_GetError());
        return false;
    }
    bStarted = true;
    // Pads already plugged in arrive as device-added events.
    return true;
}

void FInputDevice::Shutdown()
{
    // The handles have to be closed while their subsystems still run, so this comes before
    // SDL_QuitSubSystem.
    for (FPad& Pad : Pads)
        CloseDevices(Pad);
    Pads.clear();
    if (bStarted)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
    bStarted = false;
}

FName FInputDevice::KeyNameOfScancode(int32 Scancode)
{
    return FindCodeName(GScancodeNames, Scancode);
}

FName FInputDevice::KeyNameOfMouseButton(int32 Button)
{
    return FindCodeName(GMouseButtonNames, Button);
}

FName FInputDevice::KeyNameOfControllerButton(int32 Button)
{
    return FindCodeName(GControllerButtonNames, Button);
}

FName FInputDevice::KeyNameOfControllerAxis(int32 Axis)
{
    return FindCodeName(GControllerAxisNames, Axis);
}

FName FInputDevice::KeyNameOfJoystickButton(int32 Button)
{
    // SDL counts buttons from 0 and the names from 1: button 0 is "Gamepad_Button1" and button 15
    // is "Gamepad_Button16".
    if (Button < 0 || Button >= GJoystickButtonCount)
        return FName(NAME_None);
    return FName(*FString::Printf(TEXT("Gamepad_Button%d"), Button + 1));
}

FName FInputDevice::KeyNameOfJoystickAxis(int32 Axis)
{
    // The range is checked before the cast to size_t, which would turn a negative axis into a huge
    // index.
    if (Axis < 0 || Axis >= int32(GJoystickAxisNames.size()))
        return FName(NAME_None);
    return FName(GJoystickAxisNames[size_t(Axis)]);
}

float FInputDevice::AxisValue(int32 Raw)
{
    // SDL's axis range is lopsided, -32768 to 32767. Dividing by 32767 makes full right exactly 1,
    // and the clamp brings -32768, about -1.00003, back to -1.
    return Clamp(float(Raw) / 32767.0f, -1.0f, 1.0f);
}

int32 FInputDevice::FindOrAddPad(int32 InstanceId)
{
    // A known id must be looked for in all slots before a free one is taken; otherwise a pad
    // sitting behind a free slot would get a second number. With ids 0 and 1 in slots 0 and 1,
    // once id 0 leaves, id 1 is still found in slot 1 and a new id 2 takes slot 0.
    for (size_t I = 0; I < Pads.size(); ++I)
        if (Pads[I].InstanceId == InstanceId)
            return int32(I);
    // A new pad takes the number of one that left, else the next.
    for (size_t I = 0; I < Pads.size(); ++I)
        if (Pads[I].InstanceId < 0)
        {
            Pads[I].InstanceId = InstanceId;
            return int32(I);
        }
    FPad Pad;
    Pad.InstanceId = InstanceId;
    Pads.push_back(Pad);
    // The caller gets an index, which stays right however Pads grows later.
    return int32(Pads.size()) - 1;
}

// Opens a device and puts its handle in the slot of its instance id, as a controller when SDL has
// a pad mapping for it and as a plain joystick otherwise. DeviceIndex is only SDL's current place
// in the device list; the instance id, known once the device is open, is what later events carry.
// A device that fails to open is logged and takes no slot.
void FInputDevice::OpenController(int32 DeviceIndex)
{
    if (!SDL_IsGameController(DeviceIndex))
    {
        // A joystick without a pad mapping sends its own events once open.
        SDL_Joystick* Joystick = SDL_JoystickOpen(DeviceIndex);
        if (!Joystick)
        {
            GLog->Logf(NAME_Warning, TEXT("Cannot open joystick %d: %hs"), DeviceIndex, SDL_GetError());
            return;
        }
        FPad& Pad = Pads[size_t(FindOrAddPad(SDL_JoystickInstanceID(Joystick)))];
        // The slot may already hold a handle for this same id. SDL counts opens of a device, so
        // closing the older handle leaves the one just opened valid.
        CloseDevices(Pad);
        Pad.Joystick = Joystick;
        GLog->Logf(NAME_Init, TEXT("Joystick %d: %hs"), int32(Pads.size()) - 1, SDL_JoystickName(Joystick));
        return;
    }
    SDL_GameController* Controller = SDL_GameControllerOpen(DeviceIndex);
    if (!Controller)
    {
        GLog->Logf(NAME_Warning, TEXT("Cannot open game controller %d: %hs"), DeviceIndex, SDL_GetError());
        return;
    }
    // The id is read from the joystick underneath the controller, so both kinds of device share
    // one set of ids.
    const int32 Id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(Controller));
    FPad& Pad = Pads[size_t(FindOrAddPad(Id))];
    CloseDevices(Pad);
    Pad.Controller = Controller;
    GLog->Logf(NAME_Init, TEXT("Game controller %d: %hs"), int32(Pads.size()) - 1,
               SDL_GameControllerName(Controller));
}

void FInputDevice::CloseDevices(FPad& Pad)
{
    if (Pad.Controller)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(Pad.Controller));
    if (Pad.Joystick)
        SDL_JoystickClose(static_cast<SDL_Joystick*>(Pad.Joystick));
    // Cleared so that a second call finds nothing to close; SetRumble also reads a null Controller
    // as no rumble.
    Pad.Controller = nullptr;
    Pad.Joystick = nullptr;
}

void FInputDevice::ClosePad(int32 InstanceId)
{
    // An id without a slot changes nothing.
    for (FPad& Pad : Pads)
        if (Pad.InstanceId == InstanceId)
        {
            // Must come before the slot is reset, which would lose the handles while they are
            // still open. The reset also drops the old device's trigger, hat and rumble state, so
            // the next device in this slot does not inherit it.
            CloseDevices(Pad);
            // Later pads keep their numbers: the slot stays, without a device.
            Pad = FPad();
        }
}

// Returns true for each event type handled here, even when the key has no name, Client is null or
// the client did not use the input. False means only that the event is of another type.
bool FInputDevice::HandleEvent(const SDL_Event& Event, FViewportClient* Client, FViewport* Viewport)
{
    switch (Event.type)
    {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        {
            // SDL repeats key-down events while a key is held; these go out as Repeat, so the
            // client can tell them from a new press.
            const EInputEvent E = Event.type == SDL_KEYUP ? EInputEvent::Released
                                  : Event.key.repeat      ? EInputEvent::Repeat
                                                          : EInputEvent::Pressed;
            // Keyboard and mouse input goes out as controller 0, the same id as the first pad
            // slot; bGamepad tells them apart.
            SendKey(Client, Viewport, 0, KeyNameOfScancode(Event.key.keysym.scancode), E, false);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        {
            // SDL counts clicks in a row: the first is Pressed, the second DoubleClick and a third
            // Pressed again. A double click therefore replaces the second press, and its release
            // is sent as usual.
            const EInputEvent E = Event.type == SDL_MOUSEBUTTONUP ? EInputEvent::Released
                                  : Event.button.clicks == 2      ? EInputEvent::DoubleClick
                                                                  : EInputEvent::Pressed;
            SendKey(Client, Viewport, 0, KeyNameOfMouseButton(Event.button.button), E, false);
            return true;
        }
        case SDL_MOUSEWHEEL:
        {
            int32 Steps = Event.wheel.y;
            // A flipped wheel reports the opposite sign. With y at 2 and flipped, Steps is -2,
            // which gives two presses and releases of MouseScrollDown.
            if (Event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                Steps = -Steps;
            // A purely sideways scroll has Steps 0 and picks MouseScrollDown here, but the loop
            // below then sends nothing.
            const FName Key(Steps > 0 ? TEXT("MouseScrollUp") : TEXT("MouseScrollDown"));
            // Each notch is a press and its release.
            for (int32 I = 0; I < (Steps < 0 ? -Steps : Steps); ++I)
            {
                SendKey(Client, Viewport, 0, Key, EInputEvent::Pressed, false);
                SendKey(Client, Viewport, 0, Key, EInputEvent::Released, false);
            }
            return true;
        }
        case SDL_MOUSEMOTION:
            // The position is kept even without a client; the axes carry the relative movement.
            // SDL's y grows downwards, so moving up 5 pixels gives a yrel of -5 and sends MouseY
            // 5.
            if (Viewport)
                Viewport->SetMousePosition(Event.motion.x, Event.motion.y);
            // The engine's mouse Y grows upwards.
            if (Event.motion.xrel != 0)
                SendAxis(Client, Viewport, 0, FName(TEXT("MouseX")), float(Event.motion.xrel), false);
            if (Event.motion.yrel != 0)
                SendAxis(Client, Viewport, 0, FName(TEXT("MouseY")), float(-Event.motion.yrel), false);
            return true;
        // In SDL's added events "which" is a device index, but in the removed events it is an
        // instance id. That is why OpenController and ClosePad take different numbers.
        case SDL_CONTROLLERDEVICEADDED:
            OpenController(Event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            ClosePad(Event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            SendKey(Client, Viewport, FindOrAddPad(Event.cbutton.which),
                    KeyNameOfControllerButton(Event.cbutton.button),
                    Event.type == SDL_CONTROLLERBUTTONUP ? EInputEvent::Released : EInputEvent::Pressed,
                    true);
            return true;
        case SDL_CONTROLLERAXISMOTION:
        {
            // Keep the index, not SDL's id: it is both the id sent to the client and the place of
            // the trigger state in Pads.
            const int32 Id = FindOrAddPad(Event.caxis.which);
            const int32 Axis = Event.caxis.axis;
            float Value = AxisValue(Event.caxis.value);
            if (Axis == SDL_CONTROLLER_AXIS_LEFTY || Axis == SDL_CONTROLLER_AXIS_RIGHTY)
                Value = -Value; // up is positive
            SendAxis(Client, Viewport, Id, KeyNameOfControllerAxis(Axis), Value, true);
            // A trigger sends its analog value each time, as above, and also acts as a button. The
            // state in the slot makes it send one press and one release per pull instead of one
            // for each motion event.
            if (Axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || Axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
            {
                const int32 Side = Axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1;
                bool& bDown = Pads[size_t(Id)].bTriggerDown[Side];
                // The threshold is about 0.1176, so a raw value of 3854 is still up and 3855 is
                // down.
                const bool bNow = Value > GTriggerThreshold;
                if (bNow != bDown)
                {
                    bDown = bNow;
                    SendKey(Client, Viewport, Id,
                            FName(Side == 0 ? TEXT("XboxTypeS_LeftTrigger") : TEXT("XboxTypeS_RightTrigger")),
                            bNow ? EInputEvent::Pressed : EInputEvent::Released, true);
                }
            }
            return true;
        }
        case SDL_JOYDEVICEADDED:
            // SDL announces a standard pad both as a joystick and as a controller. Only the
            // controller event opens it, so the pad is not opened twice.
            if (!SDL_IsGameController(Event.jdevice.which))
                OpenController(Event.jdevice.which);
            return true;
        case SDL_JOYDEVICEREMOVED:
            if (!SDL_GameControllerFromInstanceID(Event.jdevice.which))
                ClosePad(Event.jdevice.which);
            return true;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            // A standard pad's own joystick events come again as pad events.
            if (!SDL_GameControllerFromInstanceID(Event.jbutton.which))
                SendKey(Client, Viewport, FindOrAddPad(Event.jbutton.which),
                        KeyNameOfJoystickButton(Event.jbutton.button),
                        Event.type == SDL_JOYBUTTONUP ? EInputEvent::Released : EInputEvent::Pressed, true);
            return true;
        case SDL_JOYAXISMOTION:
            // Both stick directions keep SDL's sign here; only the standard pad's Y axes are
            // turned round.
            if (!SDL_GameControllerFromInstanceID(Event.jaxis.which))
                SendAxis(Client, Viewport, FindOrAddPad(Event.jaxis.which),
                         KeyNameOfJoystickAxis(Event.jaxis.axis), AxisValue(Event.jaxis.value), true);
            return true;
        case SDL_JOYHATMOTION:
            // Only the first hat is read, since a slot remembers the state of just one.
            if (!SDL_GameControllerFromInstanceID(Event.jhat.which) && Event.jhat.hat == 0)
            {
                const int32 Id = FindOrAddPad(Event.jhat.which);
                uint8& Hat = Pads[size_t(Id)].Hat;
                // SDL reports the whole hat as a set of bits, so each direction is compared with
                // the last state and sent only when it changed. From up to up-right,
                // "Gamepad_POV_Right" is pressed and up stays held; back to the centre, both are
                // released.
                for (const FCodeName& Dir : GHatNames)
                {
                    const bool bWas = (Hat & Dir.Code) != 0;
                    const bool bNow = (Event.jhat.value & Dir.Code) != 0;
                    if (bWas != bNow)
                        SendKey(Client, Viewport, Id, FName(Dir.Name),
                                bNow ? EInputEvent::Pressed : EInputEvent::Released, true);
                }
                // Stored only after the loop, which needs the old value for all four directions.
                Hat = Event.jhat.value;
            }
            return true;
        default:
            return false;
    }
}

void FInputDevice::SetRumble(int32 ControllerId, const FForceFeedbackMotors& Motors)
{
    // ControllerId is a slot index, as sent with the input. An id that no pad has had yet is
    // ignored.
    if (ControllerId < 0 || ControllerId >= int32(Pads.size()))
        return;
    FPad& Pad = Pads[size_t(ControllerId)];
    // Plain joysticks and slots whose pad has left have no controller handle, so they get no
    // rumble.
    if (!Pad.Controller)
        return;
    // The motors' 0 to 1 is spread over SDL's 16 bits: 0.5 becomes 32767. The clamp comes first,
    // as a value above 1 would not fit in uint16. Left drives the low-frequency motor and Right
    // the high-frequency one.
    const uint16 Low = uint16(Clamp(Motors.Left, 0.0f, 1.0f) * 65535.0f);
    const uint16 High = uint16(Clamp(Motors.Right, 0.0f, 1.0f) * 65535.0f);
    // Skipped only when the motors were off and stay off. An unchanged rumble above zero is sent
    // again, because each one ends by itself after GRumbleMilliseconds, and the first zero after a
    // rumble is sent to stop it at once.
    if (Low == Pad.Rumble[0] && High == Pad.Rumble[1] && Low == 0 && High == 0)
        return;
    // Remembered for the next call's check; without it the call that stops the motors could not be
    // told from one that finds them already still.
    Pad.Rumble[0] = Low;
    Pad.Rumble[1] = High;
    SDL_GameControllerRumble(static_cast<SDL_GameController*>(Pad.Controller), Low, High,
                             GRumbleMilliseconds);
}
