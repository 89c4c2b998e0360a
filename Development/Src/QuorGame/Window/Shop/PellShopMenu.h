// The shop and the customise shop controllers, as far as the menu manager
// uses them. The customise shop is a least body until its windows are
// built: its calls are recorded in the controller journal.
#pragma once

#include "Development/Src/QuorGame/Window/PellControllerJournal.h"
#include "Platform/Core/FString.h"

class FCanvas;

// What the menu manager asks of the shop menu controller, which lives in the
// shop screens' library above this one and is made by its class name.
class IPellShopMenu
{
public:
    virtual ~IPellShopMenu() = default;
    virtual void Open(const FString& ShopName) = 0;
    // Closes every window of the shop screen (not the have-num window).
    virtual void CloseAll() = 0;
    // 0 while the shop runs, 1 once the player has left it.
    virtual int32 GetEndState() const = 0;
};

class UPellCustomizeShop : public FPellRecordingController
{
public:
    UPellCustomizeShop() : FPellRecordingController(TEXT("CustomizeShop")) {}
    void Open(const FString& InText)
    {
        Text = InText;
        Record(TEXT("Open"));
    }
    void Close() { Record(TEXT("Close")); }
    bool IsBusy() const { return bBusy; }

    FString Text;
    bool bBusy = false;
    // Bit 0: the talk-confirm flag the shop talk window sets and clears.
    uint32 m_TalkFlags = 0;
    // The confirm-flash flag: a confirmation's first choice flashes before
    // it counts; the flash effect is recorded.
    bool IsConfirmFlash() const { return bConfirmFlash; }
    void StartConfirmFlash() { Record(TEXT("StartConfirmFlash")); }
    void StopConfirmFlash() { Record(TEXT("StopConfirmFlash")); }
    bool bConfirmFlash = false;
};
