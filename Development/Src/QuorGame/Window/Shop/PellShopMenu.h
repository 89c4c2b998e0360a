// The shop and the customise shop controllers, as far as the menu manager
// uses them.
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

class UPellCustomizeShop;

// What the menu manager asks of the customise shop controller, which lives
// in the shop screens' library above this one and is made by its class name.
class IPellCustomizeShop
{
public:
    virtual ~IPellCustomizeShop() = default;
    virtual void Open(const FString& ShopName) = 0;
    // Ends the visit: every window of the shop closed or removed; a second
    // call does nothing.
    virtual void Close() = 0;
    // The visit runs (bit 0 of its flags).
    virtual bool IsBusy() const = 0;
    virtual UPellCustomizeShop* AsCustomizeShop() = 0;
};
