// Key capture of the settings screen's keyboard and pad pages: the next key
// or button pressed is tested (right mouse button cancels, other mouse
// buttons are ignored, the name must be assignable, a use by another action
// of the group is asked about) and stored; a soft-reset combination takes
// four different keys.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingCtrl.h"

#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"

#include <algorithm>

namespace
{
const FName& RightMouseButtonName()
{
    static const FName Name(TEXT("RightMouseButton"));
    return Name;
}
} // namespace

int32 UDaxMenuInfoSettingCtrl::FindAssignConflict(FName Key, int32 Item, bool bSecondary)
{
    int32 Other = 0;
    bool bOtherSecondary = false;
    const int32 Found = Working.FindAssignConflict(Category, Key, Item, bSecondary, Other, bOtherSecondary);
    ConflictItem = Found ? Other : Category == DAXSETTING_CATEGORY_PAD ? DAX_SETTING_PAD_MENU_FIRST
                                                                        : DAX_SETTING_KEY_FIRST;
    bConflictSecondary = Found && bOtherSecondary;
    return Found;
}

bool UDaxMenuInfoSettingCtrl::UpdateCapture(float DeltaSeconds)
{
    (void)DeltaSeconds;
    if (!(ControlFlags & DAXSETTING_FLAG_CAPTURE))
        return false;
    const bool bKeys = Category == DAXSETTING_CATEGORY_KEYBOARD;
    auto* Input = Cast<UQuorPlayerInput>(PlayerInput);
    if ((!bKeys && Category != DAXSETTING_CATEGORY_PAD) || !Input)
        return EndCapture(true);

    // The names of the page's kind are taken before the mouse check clears
    // the history, so that a key pressed in the frame of a mouse button
    // stays.
    TArray<FName> Names;
    if (bKeys)
        Names = Input->GetHistKeyOther();
    else
    {
        // Preset 1 sees the Xbox 360 buttons, 2..5 the generic pad's, any
        // other both (the 360 names first).
        const bool bGenericPad = Working.PadPreset >= 2 && Working.PadPreset <= 5;
        if (!bGenericPad)
            Names = Input->GetHistKey360();
        if (Working.PadPreset != 1)
        {
            const TArray<FName> Pad = Input->GetHistKeyPad();
            Names.insert(Names.end(), Pad.begin(), Pad.end());
        }
    }
    const TArray<FName> Mouse = Input->GetHistKeyMouse();
    if (!Mouse.empty() || !Names.empty())
        Input->ClearHistKey();
    if (!Mouse.empty() && Mouse.front() == RightMouseButtonName())
    {
        PlaySystemSound(DAXSETTING_SOUND_PAGE_CANCEL);
        return EndCapture(true);
    }
    // Any other mouse button is dropped.
    if (Names.empty())
        return true;
    return bKeys ? TakeCapturedKey(Input, Names.front()) : TakeCapturedButton(Input, Names.front());
}

bool UDaxMenuInfoSettingCtrl::TakeCapturedKey(UQuorPlayerInput* Input, FName Name)
{
    const int32 Row = KeyCursor;
    // Capture restarts when the message closes, a combination where it stood.
    if (!Input->KeySetting || !Input->KeySetting->IsAssignableKey(Name, Working.KeyboardType))
        return RefuseCaptured(DAXSETTING_DIALOG_RECAPTURE0, TEXT("sys_setting_key_as_invalid"));
    if (FindAssignConflict(Name, Row, KeySlot == 1))
        return AskDuplicate(Name, TEXT("sys_setting_key_dup00"));
    if (Row == DAX_SETTING_KEY_SOFT_RESET)
        return TakeCombinationName(Working.KeySoftReset, KeySlot, Row, Name);
    return StoreCaptured(Working.GetKeySlot(Row, KeySlot == 1), Row, Name);
}

bool UDaxMenuInfoSettingCtrl::TakeCapturedButton(UQuorPlayerInput* Input, FName Name)
{
    const int32 Row = PadCursor;
    if (!Input->KeySetting || !Input->KeySetting->IsAssignableKey(Name, Working.KeyboardType))
        return RefuseCaptured(DAXSETTING_DIALOG_RECAPTURE1, TEXT("sys_setting_gam_as_invalid"));
    if (FindAssignConflict(Name, Row, false))
        return AskDuplicate(Name, TEXT("sys_setting_btn_dup00"));
    if (Row == DAX_SETTING_PAD_SOFT_RESET)
        return TakeCombinationName(Working.PadSoftReset, PadSubCursor, Row, Name);
    return StoreCaptured(Working.GetPadSlot(Row), Row, Name);
}

bool UDaxMenuInfoSettingCtrl::RefuseCaptured(int32 Dialog, const TCHAR* Label)
{
    PlaySystemSound(DAXSETTING_SOUND_PAGE_CANCEL);
    DialogHandles[size_t(Dialog)] = OpenSystemMessage(Label);
    return EndCapture(false);
}

bool UDaxMenuInfoSettingCtrl::AskDuplicate(FName Name, const TCHAR* Label)
{
    PlaySystemSound(DAXSETTING_SOUND_PAGE_CANCEL);
    CapturedKey = Name;
    DialogHandles[DAXSETTING_DIALOG_KEY_CAPTURE] = OpenConfirmDialog(Label);
    return EndCapture(false);
}

bool UDaxMenuInfoSettingCtrl::StoreCaptured(FName* Slot, int32 Item, FName Name)
{
    if (Slot)
    {
        PlaySystemSound(DAXSETTING_SOUND_DECIDE);
        *Slot = Name;
    }
    Working.Apply(Item);
    RefreshMainPanel();
    return EndCapture(false);
}

bool UDaxMenuInfoSettingCtrl::TakeCombinationName(FName (&Names)[4], int32& Count, int32 Item, FName Name)
{
    const int32 Collected = std::clamp(Count, 0, 3);
    if (std::find(Names, Names + Collected, Name) != Names + Collected)
    {
        // A key already in the combination: ignored, the capture goes on.
        PlaySystemSound(DAXSETTING_SOUND_PAGE_CANCEL);
        return true;
    }
    PlaySystemSound(DAXSETTING_SOUND_DECIDE);
    if (Collected == 0)
        std::copy(Names, Names + 4, ComboBeforeCapture.begin());
    Names[Collected] = Name;
    RefreshMainPanel();
    if (Collected < 3)
    {
        Count = Collected + 1;
        return true;
    }
    Count = 0;
    Working.Apply(Item);
    return EndCapture(false);
}

bool UDaxMenuInfoSettingCtrl::EndCapture(bool bCancelled)
{
    ControlFlags &= ~DAXSETTING_FLAG_CAPTURE;
    if (!bCancelled)
        return false;
    // A combination cancelled part-way gets back the one it began with
    // (nothing of it was applied).
    const auto Restore = [this](FName(&Names)[4], int32& Count)
    {
        if (Count > 0)
        {
            std::copy(ComboBeforeCapture.begin(), ComboBeforeCapture.end(), Names);
            RefreshMainPanel();
        }
        Count = 0;
    };
    if (Category == DAXSETTING_CATEGORY_KEYBOARD && KeyCursor == DAX_SETTING_KEY_SOFT_RESET)
        Restore(Working.KeySoftReset, KeySlot);
    else if (Category == DAXSETTING_CATEGORY_PAD && PadCursor == DAX_SETTING_PAD_SOFT_RESET)
        Restore(Working.PadSoftReset, PadSubCursor);
    return false;
}

void UDaxMenuInfoSettingCtrl::PollCaptureDialog()
{
    if (TakeDialogAnswer(DialogHandles[DAXSETTING_DIALOG_KEY_CAPTURE]) != 0)
        return; // waiting, gone or no: the captured name is dropped
    if (Category == DAXSETTING_CATEGORY_KEYBOARD)
    {
        if (FName* Slot = Working.GetKeySlot(KeyCursor, KeySlot == 1))
        {
            *Slot = CapturedKey;
            Working.Apply(KeyCursor);
        }
        if (FName* Other = Working.GetKeySlot(ConflictItem, bConflictSecondary))
            *Other = FName();
        Working.Apply(ConflictItem);
    }
    else if (Category == DAXSETTING_CATEGORY_PAD)
    {
        if (FName* Slot = Working.GetPadSlot(PadCursor))
        {
            *Slot = CapturedKey;
            Working.Apply(PadCursor);
        }
        if (FName* Other = Working.GetPadSlot(ConflictItem))
            *Other = FName();
        Working.Apply(ConflictItem);
    }
    else
        return;
    RefreshMainPanel();
    ControlFlags &= ~DAXSETTING_FLAG_CAPTURE;
    // Moving a key may have left the other action without one.
    CheckRequiredAssignments();
}
