// The shop and the customise shop controllers, as far as the menu manager
// uses them. Least bodies until the shop windows are built: their calls are
// recorded in the controller journal.
#pragma once

#include "Development/Src/QuorGame/Window/PellControllerJournal.h"

class FCanvas;

class UPellShopMenu : public FPellRecordingController
{
public:
    UPellShopMenu() : FPellRecordingController(TEXT("ShopMenu")) {}
    void Open(int32 InList)
    {
        List = InList;
        Record(TEXT("Open"));
    }
    void Close() { Record(TEXT("Close")); }
    void Tick(float) { ++TickCount; }
    void Draw(FCanvas*) { ++DrawCount; }
    int32 GetState() const { return State; }

    int32 List = 0;
    int32 State = 0;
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
};
