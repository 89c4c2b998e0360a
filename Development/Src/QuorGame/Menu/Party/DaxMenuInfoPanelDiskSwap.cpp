// The disc-swap panel: streaming off and the pause lock on from its start to
// its close.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuInfoPanelDiskSwap.h"

#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"

// Each panel adds at most one to a shared count and takes that one back, with its own flag
// recording the hold, so a repeated start, or a close followed by a removal, leaves the count
// balanced. The pause lock is a single bit on the player controller.
IMPLEMENT_CLASS(UDaxMenuInfoPanelDiskSwap)

namespace
{
int32 GStreamingDisableCount = 0;

void SetPauseLock(bool bOn)
{
    AQuorPlayerController* Player = GetQuorPlayerController();
    if (!Player)
        return;
    if (bOn)
        Player->StateB |= QPCB_PAUSE_LOCKED;
    else
        Player->StateB &= ~QPCB_PAUSE_LOCKED;
}
} // namespace

int32 DaxMenuInfo_GetStreamingDisableCount()
{
    return GStreamingDisableCount;
}

void UDaxMenuInfoPanelDiskSwap::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    UIScene = nullptr;
}

void UDaxMenuInfoPanelDiskSwap::StartPanel(int32 Disc)
{
    SetState(PELLWINDOW_OPENING);
    DiscNumber = Disc;
    Step = 0;
    if (!bHoldsStreaming)
    {
        ++GStreamingDisableCount;
        bHoldsStreaming = true;
    }
    SetPauseLock(true);
}

void UDaxMenuInfoPanelDiskSwap::ReleaseStreaming()
{
    if (!bHoldsStreaming)
        return;
    --GStreamingDisableCount;
    bHoldsStreaming = false;
}

void UDaxMenuInfoPanelDiskSwap::Close()
{
    ReleaseStreaming();
    SetState(PELLWINDOW_CLOSING);
    SetPauseLock(false);
}

void UDaxMenuInfoPanelDiskSwap::OnRemove()
{
    // Tested before ReleaseStreaming clears the flag. After Close it is already false, so the
    // removal leaves the pause bit as it finds it.
    if (bHoldsStreaming)
        SetPauseLock(false);
    ReleaseStreaming();
    UPellMenuScreenPanel::OnRemove();
}
