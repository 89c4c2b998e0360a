// The input devices under SDL: keyboard scancodes, mouse buttons, wheel and
// motion, game controllers and other joysticks, turned into key and axis
// events of the engine's key names for a viewport client; pad rumble.
#pragma once

#include "Platform/Core/FName.h"
#include "Platform/Engine/ForceFeedback.h"

union SDL_Event;
class FViewport;
class FViewportClient;

class FInputDevice
{
public:
    FInputDevice() = default;
    ~FInputDevice();
    FInputDevice(const FInputDevice&) = delete;
    FInputDevice& operator=(const FInputDevice&) = delete;

    // Starts SDL's game-controller and joystick support and opens the pads
    // already plugged in; false, with SDL's reason, when it cannot.
    bool Init(FString& Error);
    void Shutdown();

    // Hands one SDL event to Client as the engine's key and axis events
    // (keyboard and mouse are controller 0, each pad its own number in the
    // order it appeared). False when the event is not input.
    bool HandleEvent(const SDL_Event& Event, FViewportClient* Client, FViewport* Viewport);

    // Sets the motors of pad ControllerId; nothing without that pad.
    void SetRumble(int32 ControllerId, const FForceFeedbackMotors& Motors);
    int32 GetNumPads() const { return int32(Pads.size()); }

    // The engine's key names; None for what has no name.
    static FName KeyNameOfScancode(int32 Scancode);
    static FName KeyNameOfMouseButton(int32 Button);
    static FName KeyNameOfControllerButton(int32 Button);
    static FName KeyNameOfControllerAxis(int32 Axis);
    static FName KeyNameOfJoystickButton(int32 Button);
    static FName KeyNameOfJoystickAxis(int32 Axis);
    // A stick or trigger reading of SDL (-32768..32767) as -1..1.
    static float AxisValue(int32 Raw);

private:
    struct FPad
    {
        int32 InstanceId = -1;
        void* Controller = nullptr; // SDL_GameController, null when not opened here
        void* Joystick = nullptr;   // SDL_Joystick of a joystick without a pad mapping
        bool bTriggerDown[2] = {false, false};
        uint8 Hat = 0;
        uint16 Rumble[2] = {0, 0};
    };
    int32 FindOrAddPad(int32 InstanceId);
    void OpenController(int32 DeviceIndex);
    void ClosePad(int32 InstanceId);
    static void CloseDevices(FPad& Pad);

    TArray<FPad> Pads;
    bool bStarted = false;
};
