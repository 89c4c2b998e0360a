// The menu manager singleton, as far as start-up and the frame loop use it.
#pragma once

#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"

#include <memory>

class UPellMenuManager
{
public:
    // The one instance, or nullptr while none exists (the game's begin-play creates it).
    static UPellMenuManager* GetInstance();
    static UPellMenuManager* CreateInstance();
    static void DestroyInstance();

    // The info menu manager, constructed on first use.
    UDaxMenuInfo* GetMenuInfo();
    // The info menu manager if it was constructed, else nullptr.
    UDaxMenuInfo* FindMenuInfo() const { return MenuInfo.get(); }

private:
    std::unique_ptr<UDaxMenuInfo> MenuInfo;
};
