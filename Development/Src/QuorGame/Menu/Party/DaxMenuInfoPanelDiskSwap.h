// The disc-swap panel: while open it holds the resource streaming off and
// the player controller's pause lock on; it draws nothing.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

// The resource streaming manager's disable count: streaming runs while it is
// 0 (this platform keeps every mip resident, so only the count is kept).
int32 DaxMenuInfo_GetStreamingDisableCount();

class UDaxMenuInfoPanelDiskSwap : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuInfoPanelDiskSwap, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // Once: kept through close-all, no skin, no frame, no scene.
    void Init() override;
    // Opening for the disc: streaming disabled and the pause lock set. A
    // start while the panel already holds streaming off disables it no
    // further.
    void StartPanel(int32 Disc);
    // Streaming enabled again (once, when this panel disabled it), closing,
    // the pause lock cleared.
    void Close() override;
    // Removed while open (a map arrival's reset): streaming enabled and the
    // pause lock cleared as the close does.
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override { (void)Canvas; }

    bool IsHoldingStreaming() const { return bHoldsStreaming; }

    int32 DiscNumber = 0;
    int32 Step = -1;

private:
    void ReleaseStreaming();

    bool bHoldsStreaming = false;
};
