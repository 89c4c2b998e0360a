// Viewport draw modes: named modes of which exactly one is current. Only
// registration and switching by name exist so far.
#pragma once

#include "Platform/Core/FString.h"

struct FViewportDrawMode
{
    FString Name; // compared without case
    int32 ModeId = 0;
};

// The process-wide table of modes; a row of the game's global objects.
class FViewportDrawModeTable
{
public:
    static void Create();
    static void Destroy();
    // The table, or nullptr outside its lifetime.
    static FViewportDrawModeTable* Get();

    // Appends the mode, replacing one of the same name (a replaced current
    // mode stays current); answers its index.
    int32 Register(const FViewportDrawMode& Mode);
    // Makes the named mode current; unknown names are ignored.
    void SetCurrent(const FString& Name);
    FViewportDrawMode* GetCurrent();
    int32 Num() const { return static_cast<int32>(Modes.size()); }

private:
    TArray<FViewportDrawMode> Modes;
    int32 CurrentIndex = INDEX_NONE;
};

// Registers a mode in the table; -1 (with a warning) when there is no table.
int32 RegisterViewportDrawMode(const FViewportDrawMode& Mode);
void SetViewportDrawMode(const FString& Name);
// The current mode, or nullptr.
FViewportDrawMode* GetCurrentViewportDrawMode();
// The current mode's id, or -1.
int32 GetCurrentViewportDrawModeId();
