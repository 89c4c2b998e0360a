/*
 * Collects key and axis events as they arrive and turns them into steady virtual key states on
 * each update. Events only mark bits in Input, through the bindings copied into KeyMap, and also
 * keep a state per key name and axis name. UpdateKeyStatus then sums the movement and look values,
 * adds stick directions and key combinations to Input, and derives Status from it, which the VKey
 * queries read. A query therefore sees an event only after the next update. The input actor, when
 * there is one, decides whether events also reach the base class.
 */
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Player/PadRecord.h"
#include "Development/Src/QuorGame/Field/Player/QuorInput.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/LocalPlayer.h"

#include <algorithm>

IMPLEMENT_CLASS(UQuorPlayerInput)

bool GQuorMouseLookOn = false;
float GQuorFieldLookHorizontal = 0.0f;
float GQuorFieldLookVertical = 0.0f;
bool GVorlEditorAttached = false;

namespace
{
// VKeys arrive as uint8 and can reach 255, while Status and Input have 128 entries, so this check
// comes before an index from outside is used.
bool IsVKeyInRange(int32 VKey)
{
    return VKey >= 0 && VKey < QUOR_VKEY_COUNT;
}

const FName& MouseScrollUpName()
{
    static const FName Name(TEXT("MouseScrollUp"));
    return Name;
}

const FName& MouseScrollDownName()
{
    static const FName Name(TEXT("MouseScrollDown"));
    return Name;
}

// The share of an axis-direction binding, 0 when it does not count.
float AxisDirectionShare(const FQuorAxisDirBind& Bind, float V)
{
    const float Start = Bind.StartValue;
    const float Full = Bind.FullValue;
    float Share;
    // The binding may run upward or downward. From 0.2 to 1.0 a value of 0.6 gives 0.4 / 0.8 =
    // 0.5, and from -0.2 to -1.0 a value of -0.6 gives -0.4 / -0.8 = 0.5.
    if (Full > Start)
    {
        if (V <= Start)
            return 0.0f;
        Share = V >= Full ? 1.0f : (V - Start) / (Full - Start);
    }
    else
    {
        // Equal start and full values also come here and act as a switch: below them the share is
        // 1, otherwise 0, and the division is not reached.
        if (V >= Start)
            return 0.0f;
        Share = V <= Full ? 1.0f : (V - Start) / (Full - Start);
    }
    return Share <= 0.0f ? 0.0f : Min(Share, 1.0f);
}

} // namespace

void UQuorPlayerInput::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    // Reporting the object keeps the garbage collector from freeing it while this raw pointer is
    // in use.
    if (KeySetting)
        Out.push_back(KeySetting);
}

// ---- Key setting ----

void UQuorPlayerInput::MakeKeyMap()
{
    KeyMap.clear();
    if (!KeySetting)
        return;
    for (const TArray<FQuorKeyBind>* List :
         {&KeySetting->KeyList1, &KeySetting->KeyList2, &KeySetting->KeyList3, &KeySetting->KeyList4,
          &KeySetting->KeyList5})
    {
        for (const FQuorKeyBind& Bind : *List)
        {
            // VKey 0 stands for no binding.
            if (Bind.KeyName.IsNone() || Bind.VKey == 0)
                continue;
            if (!IsVKeyInRange(Bind.VKey))
            {
                warnf(
                    TEXT("Key setting: %s is bound to VKey %d, beyond the %d VKeys; the binding is skipped"),
                    *Bind.KeyName.ToString(), int32(Bind.VKey), QUOR_VKEY_COUNT);
                continue;
            }
            // The map is a multimap, so one key can drive several VKeys, and the same pair listed
            // twice stays in it twice.
            KeyMap.emplace(Bind.KeyName, Bind.VKey);
        }
    }
}

void UQuorPlayerInput::ResetKeySetting()
{
    // The settings file goes back to the defaults, then is read again.
    const FString Ini = QuorKeySetting_GetIniName();
    GConfig->EnsureFromDefault(Ini, QuorKeySetting_GetDefaultIniName(), true);
    UQuorKeySetting* Defaults = UQuorKeySetting::StaticClass()->GetDefaultObject<UQuorKeySetting>();
    Defaults->EmptyBindings();
    Defaults->LoadConfig();
    if (!KeySetting)
        KeySetting = ConstructObject<UQuorKeySetting>(GetTransientPackage());
    // The defaults are copied into the existing object instead of replacing it, so pointers to
    // KeySetting stay valid.
    if (KeySetting)
        KeySetting->CopyBindings(*Defaults);
    // KeyMap holds copies of the bindings, so it has to be rebuilt whenever they change.
    MakeKeyMap();
}

void UQuorPlayerInput::LoadKeySetting()
{
    GConfig->EnsureFromDefault(QuorKeySetting_GetIniName(), QuorKeySetting_GetDefaultIniName(), false);
    if (!KeySetting)
        KeySetting = ConstructObject<UQuorKeySetting>(GetTransientPackage());
    if (KeySetting)
    {
        KeySetting->LoadConfig();
        // A settings file written before the default sets existed keeps the
        // player's bindings; the sets and tables come from the defaults.
        if (KeySetting->KeyboardTypeList.empty())
        {
            UQuorKeySetting* Defaults = ConstructObject<UQuorKeySetting>(GetTransientPackage());
            if (Defaults)
            {
                Defaults->LoadConfigFrom(QuorKeySetting_GetDefaultIniName());
                KeySetting->CopyDefaultSets(*Defaults);
            }
        }
    }
    MakeKeyMap();
}

void UQuorPlayerInput::SaveKeySetting()
{
    if (KeySetting)
        KeySetting->SaveConfig();
}

// ---- Status ----

void UQuorPlayerInput::ClearKeyStatus(uint8 VKey)
{
    // Clears the derived state only and leaves Input as it is. A key still held there counts as
    // newly pressed on the next update, with a new edge, unless it is masked.
    if (!IsVKeyInRange(VKey))
        return;
    FVKeyStatus& S = Status[VKey];
    S.Status &= ~(VKS_PRESSED | VKS_EDGE | VKS_REPEAT);
    S.Source = 0;
    S.PrevPressed = 0;
    S.RepeatTimer = -1.0f;
    S.Analog = 0.0f;
    S.AccumAnalog = 0.0f;
    S.PrevAnalog = 0.0f;
}

void UQuorPlayerInput::ClearKeyStatusAll(uint8 Mode)
{
    for (int32 VKey = 0; VKey < QUOR_VKEY_COUNT; ++VKey)
    {
        ClearKeyStatus(uint8(VKey));
        // With the input bits gone too, a held key stays released until its next press event.
        // Combinations are worked out again from the key names and can come back by themselves.
        Input[VKey].Bits &= ~(VKI_KEY | VKI_AXIS | VKI_BOUND_KEY);
        if (Mode != 2)
            SetBit(Input[VKey].Bits, VKI_MASKED, Mode == 1);
    }
}

void UQuorPlayerInput::UpdateStickDirections(float MV, float MH, float LV, float LH)
{
    struct FDirection
    {
        float Value;
        bool bPlus;
        uint32 Flag;
        int32 VKey; // -1: none
    };
    const FDirection Directions[] = {
        {MV, true, QPI_MOVE_UP, VKEY_STICK_UP},
        {MV, false, QPI_MOVE_DOWN, VKEY_STICK_DOWN},
        {MH, true, QPI_MOVE_RIGHT, VKEY_STICK_RIGHT},
        {MH, false, QPI_MOVE_LEFT, VKEY_STICK_LEFT},
        {LV, true, QPI_LOOK_UP, -1},
        {LV, false, QPI_LOOK_DOWN, -1},
        {LH, true, QPI_LOOK_RIGHT, -1},
        {LH, false, QPI_LOOK_LEFT, -1},
    };
    for (const FDirection& D : Directions)
    {
        // Each half of an axis switches at 0.5 inclusive: 0.5 turns the plus direction on, 0.49
        // turns both off.
        const bool bOn = D.bPlus ? D.Value >= 0.5f : D.Value <= -0.5f;
        SetBit(InputFlags, D.Flag, bOn);
        // A key bound to the direction's VKey (the menus' up, down, left,
        // right) keeps it held while the stick rests.
        if (D.VKey >= 0)
            SetBit(Input[D.VKey].Bits, VKI_KEY, bOn || (Input[D.VKey].Bits & VKI_BOUND_KEY));
    }
}

void UQuorPlayerInput::UpdateCombinations()
{
    if (!KeySetting)
        return;
    const TArray<FQuorKeyComboBind>* Lists[] = {&KeySetting->ComboList1, &KeySetting->ComboList2};
    // All combination VKeys are cleared before any is set, so when two combinations share a VKey,
    // one that is not held cannot undo one that is. These VKeys thus take their key bit from the
    // combinations alone.
    for (const TArray<FQuorKeyComboBind>* List : Lists)
        for (const FQuorKeyComboBind& Combo : *List)
            if (IsVKeyInRange(Combo.VKey))
                Input[Combo.VKey].Bits &= ~VKI_KEY;
    for (const TArray<FQuorKeyComboBind>* List : Lists)
    {
        for (const FQuorKeyComboBind& Combo : *List)
        {
            // all_of is true for an empty list, so a combination without keys would otherwise be
            // held for good.
            if (Combo.KeyNames.empty() || !IsVKeyInRange(Combo.VKey))
                continue;
            // The test goes by key name, so the keys of a combination need no VKey binding of
            // their own.
            const bool bAll = std::all_of(Combo.KeyNames.begin(), Combo.KeyNames.end(),
                                          [this](FName Key) { return IsKeyPrs(Key); });
            if (bAll)
                Input[Combo.VKey].Bits |= VKI_KEY;
        }
    }
}

void UQuorPlayerInput::UpdateVKey(int32 VKey, float DeltaTime)
{
    FVKeyInput& In = Input[VKey];
    // Input goes on collecting key events behind the mask, so a key held while the mask is lifted
    // reads as a fresh press.
    if (In.Bits & VKI_MASKED)
    {
        ClearKeyStatus(uint8(VKey));
        return;
    }
    FVKeyStatus& S = Status[VKey];
    S.PrevAnalog = S.Analog;
    // Taken before the pressed bit is rewritten, because the edge and the repeat timer below
    // compare the two.
    S.PrevPressed = S.Status & VKS_PRESSED;
    const bool bPressed = (In.Bits & (VKI_KEY | VKI_AXIS)) != 0;
    SetBit(S.Status, VKS_PRESSED, bPressed);
    S.Analog = In.Analog;
    SetBit(S.Source, VKSRC_KEY, (In.Bits & VKI_KEY) != 0);
    S.Status &= ~VKS_REPEAT;
    SetBit(S.Source, VKSRC_AXIS, (In.Bits & VKI_AXIS) != 0);
    // The axis bit lasts for one update: an axis has to report a value beyond its threshold again
    // before the next one to stay pressed.
    In.Bits &= ~VKI_AXIS;

    // Both settings count sixtieths of a second. A delay of 30 and an interval of 6 give a first
    // repeat after about 0.5 seconds, then one about every 0.1 seconds.
    const float Delay = float(KeySetting ? KeySetting->RepeatDelay : 0) / 60.0f;
    const float Interval = float(KeySetting ? KeySetting->RepeatInterval : 0) / 60.0f;
    if (!bPressed)
        S.RepeatTimer = -1.0f;
    else if (!S.PrevPressed || S.RepeatTimer <= 0.0f)
        S.RepeatTimer = Delay;
    else
    {
        S.RepeatTimer -= DeltaTime;
        if (S.RepeatTimer <= 0.0f)
        {
            S.Status |= VKS_REPEAT;
            S.RepeatTimer = Interval;
        }
    }
    // The edge marks a press as well as a release, and the pressed bit tells the two apart.
    SetBit(S.Status, VKS_EDGE, bPressed != (S.PrevPressed != 0));
    // The sum grows with each update until ClearKeyStatus resets it.
    S.AccumAnalog += S.Analog;
}

void UQuorPlayerInput::UpdateKeyStatus(float DeltaTime)
{
    float MV = 0.0f, MH = 0.0f, LV = 0.0f, LH = 0.0f;
    if (KeySetting)
    {
        for (const FQuorAxisDirBind& Bind : KeySetting->AxisDirList)
        {
            const float Share = AxisDirectionShare(Bind, GetKeyAxis(Bind.AxisName));
            if (Share <= 0.0f)
                continue;
            // Odd directions add and even ones subtract, so opposite bindings cancel out: shares
            // of 0.5 for 1 and 2 leave 0. Other numbers are ignored.
            switch (Bind.Direction)
            {
                case 1:
                    MV += Share;
                    break;
                case 2:
                    MV -= Share;
                    break;
                case 3:
                    MH += Share;
                    break;
                case 4:
                    MH -= Share;
                    break;
                case 5:
                    LV += Share;
                    break;
                case 6:
                    LV -= Share;
                    break;
                case 7:
                    LH += Share;
                    break;
                case 8:
                    LH -= Share;
                    break;
                default:
                    break;
            }
        }
    }
    // These states come from the previous update, since UpdateVKey runs further down, so keys
    // reach the movement and look values one update later than axes. When opposite keys are held,
    // up and right win.
    MV += IsVKeyPrs(VKEY_MOVE_UP) ? 1.0f : IsVKeyPrs(VKEY_MOVE_DOWN) ? -1.0f : 0.0f;
    MH += IsVKeyPrs(VKEY_MOVE_RIGHT) ? 1.0f : IsVKeyPrs(VKEY_MOVE_LEFT) ? -1.0f : 0.0f;
    LV += IsVKeyPrs(VKEY_LOOK_UP) ? 1.0f : IsVKeyPrs(VKEY_LOOK_DOWN) ? -1.0f : 0.0f;
    LH += IsVKeyPrs(VKEY_LOOK_RIGHT) ? 1.0f : IsVKeyPrs(VKEY_LOOK_LEFT) ? -1.0f : 0.0f;

    const int32 CameraType = GEngine ? GEngine->nSettingMouseCameraType : 0;
    bool bMouseLook;
    // With the editor attached, types 2 to 4 turn the view only while their mouse look VKey is
    // held. Otherwise any type but 0 turns it all the time.
    if (GVorlEditorAttached)
        bMouseLook = CameraType == 1 || (CameraType == 2 && IsVKeyPrs(VKEY_MOUSE_LOOK_LEFT)) ||
                     (CameraType == 3 && IsVKeyPrs(VKEY_MOUSE_LOOK_RIGHT)) ||
                     (CameraType == 4 && IsVKeyPrs(VKEY_MOUSE_LOOK_MIDDLE));
    else
        bMouseLook = CameraType != 0;

    // Clamped before the mouse is added, so sticks and keys together stay within 1 while the mouse
    // may go beyond: a MouseX of 40 at sensitivity 1 adds 40 * 0.05 = 2.
    MV = Clamp(MV, -1.0f, 1.0f);
    MH = Clamp(MH, -1.0f, 1.0f);
    LV = Clamp(LV, -1.0f, 1.0f);
    LH = Clamp(LH, -1.0f, 1.0f);
    if (bMouseLook)
    {
        const float Sensitivity = GEngine ? GEngine->fSettingMouseSensitivity : 1.0f;
        LV += GetKeyAxis(FName(TEXT("MouseY"))) * Sensitivity * 0.05f;
        LH += GetKeyAxis(FName(TEXT("MouseX"))) * Sensitivity * 0.05f;
    }

    aBaseY = MV;
    aStrafe = MH;
    aLookUp = LV;
    aTurn = LH;
    GQuorMouseLookOn = bMouseLook;
    if (GQuorField)
        GQuorField->PlayerInputValues = {MV, MH, LV, LH};
    GQuorFieldLookHorizontal = LH;
    GQuorFieldLookVertical = LV;

    if (GetInputActor())
    {
        // The title screens hold the sticks still.
        const UPellMenuManager* Menus = UPellMenuManager::GetInstance();
        const UDaxMenuTitleloop* Title = Menus ? Menus->FindMenuTitleloop() : nullptr;
        const UPellWindow* Screen = Title ? Title->FindScreen(EDaxTitleloopScreen::Title) : nullptr;
        // Zeros release the directions, but a key bound to a stick VKey still holds it through
        // VKI_BOUND_KEY. The values published above are not changed.
        if (Screen && Screen->State != 6 && Screen->State != 11)
            UpdateStickDirections(0.0f, 0.0f, 0.0f, 0.0f);
        else
            UpdateStickDirections(MV, MH, LV, LH);
    }

    // Has to run before the loop below, which turns the finished Input bits into Status.
    UpdateCombinations();
    for (int32 VKey = 0; VKey < QUOR_VKEY_COUNT; ++VKey)
        UpdateVKey(VKey, DeltaTime);

    // Mouse sums are dropped after each update, so movement is not counted twice. An absolute axis
    // survives the update after its event and is zeroed at the end of the next one if no new event
    // came: its value is used twice, then reads 0.
    for (FQuorAxisState& A : AxisStates)
        if (!(A.Flags & 1u))
            A.Value = 0.0f;
    for (FQuorAxisState& A : AxisStates)
        A.Flags &= ~1u;

    // Due events leave the queue before any is processed, so an event queued during the processing
    // cannot disturb the iteration.
    TArray<FQuorPendingKeyEvent> Due;
    for (auto It = PendingKeyEvents.begin(); It != PendingKeyEvents.end();)
    {
        It->Delay -= DeltaTime;
        if (It->Delay <= 0.0f)
        {
            Due.push_back(*It);
            It = PendingKeyEvents.erase(It);
        }
        else
            ++It;
    }
    // Comes after the VKey loop, so a wheel press has been seen as pressed for one update before
    // its release takes effect.
    for (const FQuorPendingKeyEvent& E : Due)
        ProcessKeyEvent(E.ControllerId, E.Key, E.Event, E.Amount, E.bGamepad);
}

// ---- Queries ----

bool UQuorPlayerInput::IsKeyTrg(FName Key)
{
    for (FQuorKeyState& S : KeyStates)
    {
        if (S.Key != Key)
            continue;
        // Each press is handed out once, to the first caller that asks. It does not expire on
        // release, so a short tap between two calls is still found.
        if (S.Trigger != 0)
            return false;
        S.Trigger = 1;
        return true;
    }
    return false;
}

bool UQuorPlayerInput::IsKeyPrs(FName Key) const
{
    for (const FQuorKeyState& S : KeyStates)
        if (S.Key == Key)
            return S.State == 0 || S.State == 1;
    return false;
}

bool UQuorPlayerInput::IsVKeyTrg(uint8 VKey) const
{
    return IsVKeyInRange(VKey) &&
           (Status[VKey].Status & (VKS_PRESSED | VKS_EDGE)) == (VKS_PRESSED | VKS_EDGE);
}

bool UQuorPlayerInput::IsVKeyTrgOff(uint8 VKey) const
{
    // Clearing or masking a VKey drops its edge as well, so a held key that is masked reports no
    // release here.
    return IsVKeyInRange(VKey) && (Status[VKey].Status & (VKS_PRESSED | VKS_EDGE)) == VKS_EDGE;
}

bool UQuorPlayerInput::IsVKeyPrs(uint8 VKey) const
{
    return IsVKeyInRange(VKey) && (Status[VKey].Status & VKS_PRESSED) != 0;
}

bool UQuorPlayerInput::IsVKeyRpt(uint8 VKey) const
{
    // True on the press itself and on each repeat pulse, which suits stepping through a list with
    // a held key.
    return IsVKeyTrg(VKey) || (IsVKeyInRange(VKey) && (Status[VKey].Status & VKS_REPEAT) != 0);
}

bool UQuorPlayerInput::SetVKeyMask(uint8 VKey, bool bMask)
{
    if (!IsVKeyInRange(VKey))
        return false;
    // The old mask is returned so that a caller can restore it later.
    const bool bPrevious = (Input[VKey].Bits & VKI_MASKED) != 0;
    SetBit(Input[VKey].Bits, VKI_MASKED, bMask);
    if (bMask)
        ClearKeyStatus(VKey);
    return bPrevious;
}

bool UQuorPlayerInput::GetVKeyMask(uint8 VKey) const
{
    return IsVKeyInRange(VKey) && (Input[VKey].Bits & VKI_MASKED) != 0;
}

bool UQuorPlayerInput::IsMoveInputMasked() const
{
    // Relies on the four movement VKeys having consecutive numbers; one masked direction is
    // enough.
    for (uint8 VKey = VKEY_MOVE_UP; VKey <= VKEY_MOVE_RIGHT; ++VKey)
        if (GetVKeyMask(VKey))
            return true;
    return false;
}

bool UQuorPlayerInput::IsLookInputMasked() const
{
    // The range runs from 48 to 54, so masked camera reset, near and far keys count as well as the
    // look directions.
    for (uint8 VKey = VKEY_LOOK_UP; VKey <= VKEY_CAMERA_FAR; ++VKey)
        if (GetVKeyMask(VKey))
            return true;
    return false;
}

float UQuorPlayerInput::GetKeyAxis(FName Axis) const
{
    for (const FQuorAxisState& A : AxisStates)
        if (A.Axis == Axis)
            return A.Value;
    return 0.0f;
}

float UQuorPlayerInput::GetMousePerX() const
{
    const ULocalPlayer* Player = GetLocalPlayer(0);
    const FViewport* Viewport = Player && Player->ViewportClient ? Player->ViewportClient->Viewport : nullptr;
    // A viewport of zero width would divide by zero. Otherwise 480 of 1920 pixels gives 0.25.
    if (!Viewport || Viewport->GetSizeX() == 0)
        return 0.0f;
    return float(Viewport->GetMouseX()) / float(Viewport->GetSizeX());
}

TArray<uint8> UQuorPlayerInput::FindVKeys(FName Key) const
{
    TArray<uint8> Out;
    const auto [First, Last] = KeyMap.equal_range(Key);
    for (auto It = First; It != Last; ++It)
        Out.push_back(It->second);
    return Out;
}

// ---- History ----

void UQuorPlayerInput::ClearHistKey()
{
    HistPad.clear();
    Hist360.clear();
    HistMouse.clear();
    HistOther.clear();
}

void UQuorPlayerInput::StartHistKey()
{
    InputFlags |= QPI_HISTORY;
    ClearHistKey();
}

void UQuorPlayerInput::StopHistKey()
{
    InputFlags &= ~QPI_HISTORY;
    // The lists are emptied on stopping as well, so they have to be read before this call.
    ClearHistKey();
}

// ---- Events ----

AQuorPlayerController* UQuorPlayerInput::GetOwningQuorController() const
{
    AQuorPlayerController* Controller = Cast<AQuorPlayerController>(GetOuter());
    // Events and their VKeys are handled for a local player's controller only; for others the
    // handlers return false.
    return Controller && Controller->IsLocalPlayerController() ? Controller : nullptr;
}

AQuorInput* UQuorPlayerInput::GetInputActor() const
{
    const AQuorPlayerController* Controller = Cast<AQuorPlayerController>(GetOuter());
    return Controller ? Controller->QuorInput : nullptr;
}

namespace
{
// The entry of List whose name member is Key, appended as Fresh when none.
template <class T> T& FindOrAddByName(TArray<T>& List, FName T::*Member, FName Key, const T& Fresh)
{
    for (T& Entry : List)
        if (Entry.*Member == Key)
            return Entry;
    // Adding can move the entries, so a reference from an earlier call should not be used after
    // another key or axis is added.
    List.push_back(Fresh);
    return List.back();
}
} // namespace

FQuorKeyState& UQuorPlayerInput::FindOrAddKeyState(FName Key)
{
    // A new key starts as released with its trigger already taken, so IsKeyTrg stays false until a
    // real press.
    return FindOrAddByName(KeyStates, &FQuorKeyState::Key, Key, FQuorKeyState{Key, 2, 1});
}

FQuorAxisState& UQuorPlayerInput::FindOrAddAxisState(FName Key)
{
    return FindOrAddByName(AxisStates, &FQuorAxisState::Axis, Key, FQuorAxisState{Key, 0.0f, 0});
}

bool UQuorPlayerInput::HandleKeyEvent(int32 ControllerId, FName Key, EInputEvent Event, float AmountDepressed,
                                      bool bGamepad)
{
    if (!GetOwningQuorController())
        return false;
    // Recorded on arrival, so a delayed wheel release is recorded once and at its own time.
    KeyInfoRecord_OnInputKey(ControllerId, Key, int32(Event));
    if (Event == EInputEvent::Released && (Key == MouseScrollUpName() || Key == MouseScrollDownName()))
    {
        // The wheel's release waits for the end of the next update, so that
        // the update sees the press.
        PendingKeyEvents.push_back(
            FQuorPendingKeyEvent{0.0f, ControllerId, Key, Event, AmountDepressed, bGamepad});
        return false;
    }
    return ProcessKeyEvent(ControllerId, Key, Event, AmountDepressed, bGamepad);
}

bool UQuorPlayerInput::ProcessKeyEvent(int32 ControllerId, FName Key, EInputEvent Event, float Amount, bool)
{
    if (!GetOwningQuorController())
        return false;
    // Only presses are kept, not repeats, and the first matching name part decides the list:
    // MouseScrollUp goes to the mouse list.
    if ((InputFlags & QPI_HISTORY) && Event == EInputEvent::Pressed)
    {
        const FString Text = Key.ToString();
        if (Text.InStr(TEXT("Gamepad_"), false, ESearchCase::CaseSensitive) >= 0)
            HistPad.push_back(Key);
        else if (Text.InStr(TEXT("XboxTypeS_"), false, ESearchCase::CaseSensitive) >= 0)
            Hist360.push_back(Key);
        else if (Text.InStr(TEXT("Mouse"), false, ESearchCase::CaseSensitive) >= 0)
            HistMouse.push_back(Key);
        else
            HistOther.push_back(Key);
    }
    const auto [First, Last] = KeyMap.equal_range(Key);
    for (auto It = First; It != Last; ++It)
    {
        // The second bit remembers the key itself, because UpdateStickDirections rewrites VKI_KEY
        // for the stick VKeys.
        if (Event == EInputEvent::Pressed)
            Input[It->second].Bits |= VKI_KEY | VKI_BOUND_KEY;
        else if (Event == EInputEvent::Released)
            Input[It->second].Bits &= ~(VKI_KEY | VKI_BOUND_KEY);
    }
    FQuorKeyState& State = FindOrAddKeyState(Key);
    if (Event == EInputEvent::Pressed)
    {
        State.State = 0;
        State.Trigger = 0;
    }
    else if (Event == EInputEvent::Repeat)
        State.State = 1;
    else
        State.State = 2;

    AQuorInput* Actor = GetInputActor();
    // An actor that owns key input receives the event alone, and the base class does not see it.
    // The VKeys above are updated in any case.
    if (Actor && Actor->OwnsKeyInput())
    {
        FQuorUpdateKeyDataParams Params{ControllerId, Key, uint8(Event)};
        Actor->ProcessEvent(FName(TEXT("UpdateKeyData")), &Params);
        return true;
    }
    // In battle mode the base class still handles the key, but the event counts as used whatever
    // it answers.
    if (Actor && Actor->IsBattleMode())
    {
        Super::HandleKeyEvent(ControllerId, Key, Event, Amount, false);
        return true;
    }
    return Super::HandleKeyEvent(ControllerId, Key, Event, Amount, false);
}

bool UQuorPlayerInput::HandleAxisEvent(int32 ControllerId, FName Key, float Delta, float DeltaTime,
                                       bool bGamepad)
{
    if (!GetOwningQuorController())
        return false;
    static const FName MouseX(TEXT("MouseX"));
    static const FName MouseY(TEXT("MouseY"));
    FQuorAxisState& Axis = FindOrAddAxisState(Key);
    // Mouse events carry movement, so several between two updates add up. Other axes carry a
    // position, so the latest value replaces the old one and the flag protects it from the next
    // reset.
    if (Key == MouseX || Key == MouseY)
    {
        Axis.Value += Delta;
        Axis.Flags &= ~1u;
    }
    else
    {
        Axis.Value = Delta;
        Axis.Flags |= 1u;
    }

    const auto [First, Last] = KeyMap.equal_range(Key);
    for (auto It = First; It != Last; ++It)
    {
        const uint8 VKey = It->second;
        float Scaled = Delta;
        float Threshold = 0.0f;
        if (KeySetting)
        {
            // Scale and threshold come from the first matching entry of KeyList2. A key bound
            // through another list keeps the raw value and a threshold of 0.
            for (const FQuorKeyBind& Bind : KeySetting->KeyList2)
            {
                if (Bind.KeyName == Key && Bind.VKey == VKey)
                {
                    Scaled = Delta * Bind.Scale;
                    Threshold = Bind.Threshold;
                    break;
                }
            }
        }
        Input[VKey].Analog = Scaled;
        // The sign of the threshold gives the direction: at -0.5 a scaled value of -0.7 presses
        // the VKey and 0.7 does not. A threshold of 0 never presses it and only passes on the
        // analog value.
        if ((Threshold < 0.0f && Scaled < Threshold) || (Threshold > 0.0f && Scaled > Threshold))
            Input[VKey].Bits |= VKI_AXIS;
    }

    AQuorInput* Actor = GetInputActor();
    if (!Actor)
        return Super::HandleAxisEvent(ControllerId, Key, Delta, DeltaTime, bGamepad);
    // Unlike key events, axis events in battle mode go to the actor alone and do not reach the
    // base class.
    if (Actor->IsBattleMode() || Actor->OwnsKeyInput())
    {
        FQuorUpdateAxisDataParams Params{ControllerId, Key, Delta};
        Actor->ProcessEvent(FName(TEXT("UpdateAxisData")), &Params);
        return true;
    }
    return Super::HandleAxisEvent(ControllerId, Key, Delta, DeltaTime, bGamepad);
}
