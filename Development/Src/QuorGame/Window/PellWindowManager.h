// The window manager, as far as start-up and the game info use it.
#pragma once

#include "Development/Src/QuorGame/Window/PellManagerTick.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Object/ObjectModel.h"

#include <array>

class FCanvas;

// A window as its callers see it: its state, its flag word (bit 0 active)
// and, for message windows, the busy flags (bits 0 and 1). Least body until
// the window classes land.
class UPellWindow : public UObject
{
    DECLARE_CLASS(UPellWindow, UObject, CLASS_Transient, QuorGame)

public:
    int32 State = 0;
    uint32 WindowFlags = 0;
    uint32 BusyFlags = 0;
    bool IsActive() const { return (WindowFlags & 1u) != 0; }
};

class UPellWindowManager : public UObject
{
    DECLARE_CLASS(UPellWindowManager, UObject, CLASS_Transient, QuorGame)

public:
    UPellWindowManager();
    ~UPellWindowManager() override;
    void BeginDestroy() override;

    // The one instance, or nullptr while none exists.
    static UPellWindowManager* GetInstance();
    // Makes the instance in the transient package and roots it (once).
    static UPellWindowManager* CreateInstance();
    // Unroots the instance and forgets it; the collector frees it later.
    static void ReleaseInstance();
    // Destroys the instance at once (tests and exit).
    static void DestroyInstance();

    void Initialize() { bInitialized = true; }
    // Starts the manager: its tick is registered with the engine.
    void Start(int32 Mode);
    void Tick(float) { ++TickCount; }
    FTickableObject& GetTickPart() { return TickPart; }

    // The window passes of the viewport draw and the movie player. Least
    // bodies until the windows land: each only counts that it ran.
    void DrawSecondPassWindows(FCanvas*) { ++PassCounts[0]; }
    void DrawFades(FCanvas*, float X, float Y, float Width, float Height)
    {
        ++PassCounts[1];
        LastFadesRect = {X, Y, Width, Height};
    }
    void DrawLatePassWindows(FCanvas*) { ++PassCounts[2]; }
    void DrawTopLayerWindows(FCanvas*) { ++PassCounts[3]; }
    void DrawMovieWindows(FCanvas*) { ++PassCounts[4]; }

    // The window list: a slot per window id, null when empty. The shared
    // talk window, null when none.
    TArray<UPellWindow*> Windows;
    UPellWindow* TalkWindow = nullptr;
    UPellWindow* FindWindow(int32 Id) const
    {
        return Id >= 0 && Id < int32(Windows.size()) ? Windows[size_t(Id)] : nullptr;
    }
    UPellWindow* GetTalkWindow() const { return TalkWindow; }

    // Full-screen colour fades of layer 0 or 1 (2 and more: both layers).
    // Least bodies until the fade layers land: each call is recorded, the
    // alpha clamped to 0..1 and, for a stop, alpha 0 with bStop.
    struct FFadeCall
    {
        int32 Layer = 0;
        float R = 0.0f, G = 0.0f, B = 0.0f, Alpha = 0.0f;
        float Time = 0.0f;
        bool bStop = false;
    };
    void SetFade(int32 Layer, float R, float G, float B, float Alpha, float Time)
    {
        FadeCalls.push_back({Layer, R, G, B, Clamp(Alpha, 0.0f, 1.0f), Time, false});
    }
    void StopFade(int32 Layer) { FadeCalls.push_back({Layer, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, true}); }
    TArray<FFadeCall> FadeCalls;

    // Stand-in state, until the window manager does its own work.
    // Second pass, fades, late pass, top layer, movie windows.
    std::array<int32, 5> PassCounts{};
    std::array<float, 4> LastFadesRect{};
    bool bInitialized = false;
    int32 StartMode = 0;
    int32 TickCount = 0;

private:
    TPellManagerTick<UPellWindowManager> TickPart;
};
