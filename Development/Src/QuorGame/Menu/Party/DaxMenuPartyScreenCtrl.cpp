// The party screen controller frame: kept through a close-all, its confirm
// dialog served before the state update and closed with the screen.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyScreenCtrl.h"

#include "Development/Src/QuorGame/Window/PellWindowManager.h"

IMPLEMENT_CLASS(UDaxMenuPartyScreenCtrl)

void UDaxMenuPartyScreenCtrl::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenCtrl::Init();
    SetRemoveOnCloseAll(false);
}

void UDaxMenuPartyScreenCtrl::Close()
{
    UPellMenuScreenCtrl::Close();
    if (ConfirmDialogId > 0)
        if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
            if (UPellWindow* Dialog = Windows->FindWindow(ConfirmDialogId))
                Dialog->Close();
    ConfirmDialogId = -1;
}

void UDaxMenuPartyScreenCtrl::Tick(float DeltaSeconds)
{
    if (ConfirmDialogId == 0)
        ConfirmDialogId = -1;
    UPellMenuScreenCtrl::Tick(DeltaSeconds);
}

bool UDaxMenuPartyScreenCtrl::PollDialogs()
{
    if (ConfirmDialogId < 0)
        return false;
    // -2: gone or not a confirm dialog (forgotten); -1: no answer yet.
    const int32 Answer = TakeDialogAnswer(ConfirmDialogId);
    if (Answer >= 0 || Answer < -2)
        OnDialogAnswer(Answer == 0 ? 0 : 1);
    BoundFlags &= ~PELLMENUSCREEN_STATE_ENTERED;
    return true;
}

bool UDaxMenuPartyScreenCtrl::OpenScreenDialog(const FString& Label)
{
    if (ConfirmDialogId > 0)
        if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
            if (UPellWindow* Held = Windows->FindWindow(ConfirmDialogId))
                Held->Close();
    ConfirmDialogId = OpenConfirmDialog(Label);
    return ConfirmDialogId > 0;
}
