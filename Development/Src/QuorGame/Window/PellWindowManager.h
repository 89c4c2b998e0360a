// The window manager singleton, as far as start-up uses it.
#pragma once

class UPellWindowManager
{
public:
    // The one instance, or nullptr while none exists (the game's begin-play creates it).
    static UPellWindowManager* GetInstance();
    static UPellWindowManager* CreateInstance();
    static void DestroyInstance();
};
