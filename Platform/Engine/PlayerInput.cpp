/*
 * Turns key and axis events into the movement and look values and answers whether named buttons
 * are down. Events only change two lists, the held keys and the axis states; PlayerInput then
 * rebuilds the values from the bindings at each update, while IsButtonDown reads the held keys
 * whenever it is asked. Bind commands are parsed again at each use, so a changed binding counts
 * from the next query. The controller's entries at the end make the input object on the first
 * event and pass events on to it.
 */
#include "Platform/Engine/PlayerInput.h"

#include "Platform/Core/Parse.h"
#include "Platform/Engine/GameInfo.h"
#include "Platform/Engine/World.h"

#include <algorithm>
#include <array>

IMPLEMENT_STRUCT(FKeyBind)
IMPLEMENT_CLASS(UPlayerInput)

void FKeyBind::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FKeyBind, Name, CPF_Config);
    VDK_PROPERTY(FKeyBind, Command, CPF_Config);
}

void UPlayerInput::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UPlayerInput, Bindings, CPF_Config);
}

namespace
{
// Ties a name used in bind commands to its member, so that one table serves the lookup and both
// zeroing loops. A value missing from the table can neither be bound nor reset.
struct FInputValueName
{
    const TCHAR* Name;
    float UPlayerInput::*Value;
};
constexpr std::array<FInputValueName, 10> GInputValueNames = {{
    {TEXT("aBaseX"), &UPlayerInput::aBaseX},
    {TEXT("aBaseY"), &UPlayerInput::aBaseY},
    {TEXT("aBaseZ"), &UPlayerInput::aBaseZ},
    {TEXT("aMouseX"), &UPlayerInput::aMouseX},
    {TEXT("aMouseY"), &UPlayerInput::aMouseY},
    {TEXT("aForward"), &UPlayerInput::aForward},
    {TEXT("aTurn"), &UPlayerInput::aTurn},
    {TEXT("aStrafe"), &UPlayerInput::aStrafe},
    {TEXT("aUp"), &UPlayerInput::aUp},
    {TEXT("aLookUp"), &UPlayerInput::aLookUp},
}};

bool IsMouseDeltaAxis(FName Key)
{
    static const FName MouseX(TEXT("MouseX"));
    static const FName MouseY(TEXT("MouseY"));
    return Key == MouseX || Key == MouseY;
}
} // namespace

APlayerController* UPlayerInput::GetPlayerController() const
{
    return Cast<APlayerController>(GetOuter());
}

float* UPlayerInput::FindInputValue(FName ValueName)
{
    for (const FInputValueName& V : GInputValueNames)
        if (FName(V.Name) == ValueName)
            return &(this->*V.Value);
    return nullptr;
}

// "Axis aBaseY Speed=-1" gives bAxis true, target aBaseY and speed -1. A button command leaves
// bAxis untouched, so callers pass a fresh Out.
bool UPlayerInput::ParseBind(const FString& Command, FParsedBind& Out)
{
    const TCHAR* Stream = *Command;
    FString Kind, Target;
    if (!ParseToken(Stream, Kind) || !ParseToken(Stream, Target))
        return false;
    if (Kind.Equals(FString(TEXT("Axis"))))
        Out.bAxis = true;
    else if (!Kind.Equals(FString(TEXT("Button"))))
        return false;
    Out.Target = FName(Target);
    Out.Speed = 1.0f;
    Parse(Stream, TEXT("Speed="), Out.Speed);
    return true;
}

bool UPlayerInput::IsBound(FName Key) const
{
    return std::any_of(Bindings.begin(), Bindings.end(), [Key](const FKeyBind& B) { return B.Name == Key; });
}

UPlayerInput::FAxisState& UPlayerInput::FindOrAddAxis(FName Key)
{
    for (FAxisState& A : Axes)
        if (A.Key == Key)
            return A;
    // The delta flag is settled here, once per axis. The reference returned points into Axes and
    // does not outlast the next axis added.
    Axes.push_back(FAxisState{Key, 0.0f, IsMouseDeltaAxis(Key)});
    return Axes.back();
}

bool UPlayerInput::HandleKeyEvent(int32, FName Key, EInputEvent Event, float AmountDepressed, bool)
{
    if (Key.IsNone())
        return false;
    const auto Held = std::find(PressedKeys.begin(), PressedKeys.end(), Key);
    switch (Event)
    {
        case EInputEvent::Pressed:
        case EInputEvent::DoubleClick:
            // A key is listed once however often it is pressed, so a single release lets it go.
            if (Held == PressedKeys.end())
                PressedKeys.push_back(Key);
            break;
        case EInputEvent::Released:
            if (Held != PressedKeys.end())
                PressedKeys.erase(Held);
            break;
        case EInputEvent::Repeat:
            break;
        case EInputEvent::Axis:
            FindOrAddAxis(Key).Value = AmountDepressed;
            break;
    }
    return IsBound(Key);
}

bool UPlayerInput::HandleAxisEvent(int32, FName Key, float Delta, float, bool)
{
    if (Key.IsNone())
        return false;
    FAxisState& Axis = FindOrAddAxis(Key);
    // Mouse deltas of 2 and 3 between updates make 5; another axis sent 0.5 and then 0.25 stands
    // at 0.25.
    if (Axis.bDelta)
        Axis.Value += Delta;
    else
        Axis.Value = Delta;
    return IsBound(Key);
}

void UPlayerInput::PlayerInput(float)
{
    // Zeroed first because the bindings below add to the values.
    for (const FInputValueName& V : GInputValueNames)
        this->*V.Value = 0.0f;
    for (const FKeyBind& B : Bindings)
    {
        FParsedBind Bind;
        if (!ParseBind(B.Command, Bind) || !Bind.bAxis)
            continue;
        float* Value = FindInputValue(Bind.Target);
        if (!Value)
            continue;
        // Held keys bound to one value with speeds 1 and -1 cancel to 0; an axis at 0.5 with
        // Speed=2 adds 1.
        if (IsPressed(B.Name))
            *Value += Bind.Speed;
        *Value += GetAxisValue(B.Name) * Bind.Speed;
    }
    // Cleared only after the loop, so that several bindings of one mouse axis all see the same
    // sum.
    for (FAxisState& A : Axes)
        if (A.bDelta)
            A.Value = 0.0f;
}

void UPlayerInput::ResetInput()
{
    PressedKeys.clear();
    Axes.clear();
    for (const FInputValueName& V : GInputValueNames)
        this->*V.Value = 0.0f;
}

bool UPlayerInput::IsPressed(FName Key) const
{
    return std::find(PressedKeys.begin(), PressedKeys.end(), Key) != PressedKeys.end();
}

float UPlayerInput::GetAxisValue(FName Key) const
{
    for (const FAxisState& A : Axes)
        if (A.Key == Key)
            return A.Value;
    return 0.0f;
}

bool UPlayerInput::IsButtonDown(FName Button) const
{
    // Several keys may serve one button; it stays down until the last of them is released.
    for (const FKeyBind& B : Bindings)
    {
        FParsedBind Bind;
        if (ParseBind(B.Command, Bind) && !Bind.bAxis && Bind.Target == Button && IsPressed(B.Name))
            return true;
    }
    return false;
}

// ---- The player controller's input entry ----

void APlayerController::InitInputSystem()
{
    // The controller becomes the outer, which GetPlayerController relies on. If no input object
    // results, the event is answered with false and the next one tries again.
    if (!PlayerInput)
        PlayerInput = Cast<UPlayerInput>(StaticConstructObject(appGetPlayerInputClass(), this));
}

bool APlayerController::InputKey(int32 ControllerId, FName Key, EInputEvent Event, float AmountDepressed,
                                 bool bGamepad)
{
    InitInputSystem();
    return PlayerInput && PlayerInput->HandleKeyEvent(ControllerId, Key, Event, AmountDepressed, bGamepad);
}

bool APlayerController::InputAxis(int32 ControllerId, FName Key, float Delta, float DeltaTime, bool bGamepad)
{
    InitInputSystem();
    return PlayerInput && PlayerInput->HandleAxisEvent(ControllerId, Key, Delta, DeltaTime, bGamepad);
}
