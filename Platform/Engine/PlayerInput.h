// The player's input object: key and axis events by the engine's key names,
// bound to the movement and look values and to named buttons.
#pragma once

#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Engine/GameViewportClient.h"

class APlayerController;

// A key's binding: "Axis <value> [Speed=<f>]" drives one of the movement and
// look values (a held key adds Speed, an axis adds its value times Speed);
// "Button <name>" holds a named button down while the key is held.
struct FKeyBind
{
    DECLARE_STRUCT(FKeyBind)
    static void StaticRegisterProperties(UScriptStruct*);

    FName Name;
    FString Command;
};

class UPlayerInput : public UObject
{
    DECLARE_CLASS(UPlayerInput, UObject, CLASS_Transient | CLASS_Config, Engine)

public:
    static const TCHAR* StaticConfigName() { return TEXT("Input"); }
    static void StaticRegisterProperties(UClass*);

    // The controller that owns this input (its outer), nullptr when none.
    APlayerController* GetPlayerController() const;

    // A key event (0 pressed, 1 released, 2 repeat, 3 double click, 4 axis):
    // presses and double clicks hold the key, releases let it go, repeats
    // change nothing, an axis event sets the key's axis value to the amount.
    // True when the key is bound.
    virtual bool HandleKeyEvent(int32 ControllerId, FName Key, EInputEvent Event, float AmountDepressed,
                                bool bGamepad);
    // An axis event: "MouseX" and "MouseY" add the delta (deltas last one
    // update), any other axis holds its value. True when the axis is bound.
    virtual bool HandleAxisEvent(int32 ControllerId, FName Key, float Delta, float DeltaTime, bool bGamepad);

    // The per-frame update: the movement and look values from the held keys
    // and the axes, then the mouse deltas go back to 0.
    virtual void PlayerInput(float DeltaTime);

    // Lets go of every key, axis and button and zeroes the values.
    void ResetInput();

    bool IsPressed(FName Key) const;
    // The axis's last value (a mouse axis: the deltas summed since the last update).
    float GetAxisValue(FName Key) const;
    bool IsButtonDown(FName Button) const;
    // The movement or look value of that name ("aBaseY" ...), nullptr when none.
    float* FindInputValue(FName ValueName);

    // Bindings, from the "Input" ini ([Engine.PlayerInput] Bindings=...).
    TArray<FKeyBind> Bindings;

    // The movement and look values, recomputed by PlayerInput; the game may
    // overwrite them after the update.
    float aBaseX = 0.0f;
    float aBaseY = 0.0f;
    float aBaseZ = 0.0f;
    float aMouseX = 0.0f;
    float aMouseY = 0.0f;
    float aForward = 0.0f;
    float aTurn = 0.0f;
    float aStrafe = 0.0f;
    float aUp = 0.0f;
    float aLookUp = 0.0f;

private:
    struct FAxisState
    {
        FName Key;
        float Value = 0.0f;
        bool bDelta = false; // summed deltas, cleared by each update
    };
    struct FParsedBind
    {
        bool bAxis = false;
        FName Target; // value name or button name
        float Speed = 1.0f;
    };
    static bool ParseBind(const FString& Command, FParsedBind& Out);
    bool IsBound(FName Key) const;
    FAxisState& FindOrAddAxis(FName Key);

    TArray<FName> PressedKeys;
    TArray<FAxisState> Axes;
};
