/*
 * Keeps the latest key, stick and mouse values and answers the menus' questions about them. Key
 * and axis events arrive through two native functions registered by name and are only stored; the
 * press tests and GetAxisValue read the stored values later. Polling works apart from these: it
 * goes through the window manager's windows and sets or clears the menu mode bit, which shares
 * ModeFlags with the battle and map modes.
 */
#include "Development/Src/QuorGame/Field/Player/QuorInput.h"

#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/GameInfo.h"
#include "Platform/Engine/World.h"

#include <array>
#include <cmath>

IMPLEMENT_CLASS(AQuorInput)

namespace
{
// The parameter block is untyped, so the caller must pass the struct that belongs to this
// function; a null block is ignored.
void ExecUpdateKeyData(UObject* Self, void* Params)
{
    if (Params)
        static_cast<AQuorInput*>(Self)->UpdateKeyData(*static_cast<const FQuorUpdateKeyDataParams*>(Params));
}

void ExecUpdateAxisData(UObject* Self, void* Params)
{
    if (Params)
        static_cast<AQuorInput*>(Self)->UpdateAxisData(
            *static_cast<const FQuorUpdateAxisDataParams*>(Params));
}

// Windows that own the input whenever the shared talk window is idle.
constexpr std::array<const TCHAR*, 12> InputOwningWindowClasses = {
    TEXT("PellTalkWindow"),          TEXT("PellSubtitleWindow"),        TEXT("PellConfirmDialogWindow"),
    TEXT("PellSystemMessageWindow"), TEXT("PellRewardWindow"),          TEXT("PellShopTopWindow"),
    TEXT("PellShopListWindow"),      TEXT("PellShopCategoryTabWindow"), TEXT("PellShopNumInputWindow"),
    TEXT("PellDebugWindow"),         TEXT("PellDebugSelectWindow"),     TEXT("PellBattleTotalTensionGauge"),
};

// The window's class or one of its supers is one of the list (by class name,
// so that every window class counts however it is registered).
bool IsInputOwningWindow(const UObject* Window)
{
    for (const UClass* C = Window->GetClass(); C; C = C->GetSuperClass())
        for (const TCHAR* Name : InputOwningWindowClasses)
            if (C->GetName() == Name)
                return true;
    return false;
}

// Moves the stored mouse position back within +-100 without changing later deltas.
void FoldMousePosition(float& Position, float& Previous)
{
    // One step of 100 per call, taken from both values: 130 and 130 become 30 and 30, so their
    // difference is unchanged. Smaller values also keep small float deltas precise.
    if (Position > 100.0f)
    {
        Position -= 100.0f;
        Previous -= 100.0f;
    }
    else if (Position < -100.0f)
    {
        Position += 100.0f;
        Previous += 100.0f;
    }
}
} // namespace

void AQuorInput::StaticRegisterProperties(UClass* Class)
{
    Class->AddNativeFunction(FName(TEXT("UpdateKeyData")), &ExecUpdateKeyData);
    Class->AddNativeFunction(FName(TEXT("UpdateAxisData")), &ExecUpdateAxisData);
}

void AQuorInput::Polling()
{
    // Cleared first, so menu mode is off when there is no manager or no window claims the input.
    ModeFlags &= ~QUORINPUT_MENU_MODE;
    UPellWindowManager* Manager = UPellWindowManager::GetInstance();
    if (!Manager)
        return;
    const UPellMessageWindow* Talk = Cast<UPellMessageWindow>(Manager->GetTalkWindow());
    // Either of the two low bits counts as busy; a missing talk window, or one of another class,
    // counts as idle.
    const bool bTalkBusy = Talk && (Talk->MessageStatus & 3u) != 0;
    for (const UPellWindow* Window : Manager->Windows)
    {
        if (!Window)
            continue;
        // Two ways to own the input: a listed class while the talk window is idle, or a running
        // window in State 1 or 2, which counts during talk as well.
        const bool bOwns = (!bTalkBusy && IsInputOwningWindow(Window)) ||
                           ((Window->State == 1 || Window->State == 2) && Window->IsRunning());
        if (bOwns)
        {
            ModeFlags |= QUORINPUT_MENU_MODE;
            return;
        }
    }
}

// The map modes need this besides their bit, so a bit left set does not count once the world or
// its game info is gone or pending kill.
bool AQuorInput::IsWorldLive() const
{
    const UWorld* World = GetWorld();
    if (!World || World->IsPendingKill())
        return false;
    const AGameInfo* Game = World->GetGameInfo();
    return Game && !Game->IsPendingKill();
}

bool AQuorInput::IsWorldMapMode() const
{
    return (ModeFlags & QUORINPUT_WORLD_MAP_MODE) != 0 && IsWorldLive();
}

bool AQuorInput::IsCityMapMode() const
{
    return (ModeFlags & QUORINPUT_CITY_MAP_MODE) != 0 && IsWorldLive();
}

void AQuorInput::SetBattleMode(bool bOn)
{
    if (bOn)
        ModeFlags |= QUORINPUT_BATTLE_MODE;
    else
        ModeFlags &= ~QUORINPUT_BATTLE_MODE;
}

bool AQuorInput::IsNewKeyOneOf(std::initializer_list<const TCHAR*> Keys) const
{
    for (const TCHAR* Key : Keys)
        if (NewKey == FName(Key))
            return true;
    return false;
}

// UpdateKeyData keeps NewKey after a release, so the key tests stay true until NewKey changes.
bool AQuorInput::IsPressDecideKey() const
{
    return IsNewKeyOneOf({TEXT("XboxTypeS_A"), TEXT("Enter"), TEXT("LeftMouseButton")});
}

bool AQuorInput::IsPressCancelKey() const
{
    return IsNewKeyOneOf({TEXT("XboxTypeS_B"), TEXT("SpaceBar"), TEXT("RightMouseButton")});
}

// The stick counts from 0.5 on: LeftY 0.5 is up, 0.49 is not. Unlike NewKey, this part follows the
// stick back to its centre.
bool AQuorInput::IsPressUpKey() const
{
    return IsNewKeyOneOf({TEXT("Up"), TEXT("W"), TEXT("XboxTypeS_DPad_Up")}) || LeftY >= 0.5f;
}

bool AQuorInput::IsPressDownKey() const
{
    return IsNewKeyOneOf({TEXT("Down"), TEXT("S"), TEXT("XboxTypeS_DPad_Down")}) || LeftY <= -0.5f;
}

bool AQuorInput::IsPressLeftKey() const
{
    return IsNewKeyOneOf({TEXT("Left"), TEXT("A"), TEXT("XboxTypeS_DPad_Left")}) || LeftX <= -0.5f;
}

bool AQuorInput::IsPressRightKey() const
{
    return IsNewKeyOneOf({TEXT("Right"), TEXT("D"), TEXT("XboxTypeS_DPad_Right")}) || LeftX >= 0.5f;
}

bool AQuorInput::IsPressBigKey() const
{
    return IsNewKeyOneOf({TEXT("PageUp"), TEXT("XboxTypeS_RightShoulder")});
}

bool AQuorInput::IsPressSmallKey() const
{
    return IsNewKeyOneOf({TEXT("PageDown"), TEXT("XboxTypeS_LeftShoulder")});
}

float AQuorInput::GetAxisValue(FName AxisName)
{
    if (AxisName == FName(TEXT("XboxTypeS_LeftX")))
        return LeftX;
    if (AxisName == FName(TEXT("XboxTypeS_LeftY")))
        return LeftY;
    if (AxisName == FName(TEXT("XboxTypeS_RightX")))
        return RightX;
    if (AxisName == FName(TEXT("XboxTypeS_RightY")))
        return RightY;
    // Reading uses up the movement. With MouseX 130 and PrevMouseX 90 the answer is 40, both are
    // then folded to 30, and a second read without new movement gives 0.
    if (AxisName == FName(TEXT("MouseX")))
    {
        MouseDeltaX = MouseX - PrevMouseX;
        PrevMouseX = MouseX;
        FoldMousePosition(MouseX, PrevMouseX);
        return MouseDeltaX;
    }
    if (AxisName == FName(TEXT("MouseY")))
    {
        MouseDeltaY = MouseY - PrevMouseY;
        PrevMouseY = MouseY;
        FoldMousePosition(MouseY, PrevMouseY);
        return MouseDeltaY;
    }
    GLog->Logf(u"指定された[%s]が存在しません", *AxisName.ToString());
    return 0.0f;
}

void AQuorInput::UpdateKeyData(const FQuorUpdateKeyDataParams& Params)
{
    // A press (or a repeat) becomes the key the menus read; a release leaves it.
    if (Params.Event == 0 || Params.Event == 2)
        SetNewKey(Params.Key);
}

// Stick events replace the stored value, while mouse events add up until GetAxisValue reads them,
// so several between two reads all count. Other axis names are ignored.
void AQuorInput::UpdateAxisData(const FQuorUpdateAxisDataParams& Params)
{
    const FName Axis = Params.Axis;
    if (Axis == FName(TEXT("XboxTypeS_LeftX")))
        LeftX = Params.Delta;
    else if (Axis == FName(TEXT("XboxTypeS_LeftY")))
        LeftY = Params.Delta;
    else if (Axis == FName(TEXT("XboxTypeS_RightX")))
        RightX = Params.Delta;
    else if (Axis == FName(TEXT("XboxTypeS_RightY")))
        RightY = Params.Delta;
    else if (Axis == FName(TEXT("MouseX")))
        MouseX += Params.Delta;
    else if (Axis == FName(TEXT("MouseY")))
        MouseY += Params.Delta;
}
