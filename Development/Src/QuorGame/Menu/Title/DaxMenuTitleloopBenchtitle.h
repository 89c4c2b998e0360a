// The benchmark title screen: a menu of start, quit, resolution and the loop
// switch over its background, a pull-down of resolutions and a pointer that
// follows the highlighted item. Starting fades to black, applies the chosen
// resolution, plays the loading movie, closes the screen and starts the
// frame measurement.
#pragma once

#include "Development/Src/QuorGame/Menu/Info/DaxSettingsValues.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloop.h"
#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

#include <functional>

inline constexpr int32 DAXBENCHTITLE_SCENE = 75;
inline constexpr const TCHAR* DAXBENCHTITLE_PACKAGE = TEXT("MENU_BENCH_0");
inline constexpr int32 DAXBENCHTITLE_ENTRIES = 4;
// Panel slots.
inline constexpr int32 DAXBENCHTITLE_PANEL_BG = 0;
inline constexpr int32 DAXBENCHTITLE_PANEL_PULLDOWN = 1;
inline constexpr int32 DAXBENCHTITLE_PANEL_CURSOR = 2;
// Menu entries.
inline constexpr int32 DAXBENCHTITLE_ENTRY_START = 0;
inline constexpr int32 DAXBENCHTITLE_ENTRY_QUIT = 1;
inline constexpr int32 DAXBENCHTITLE_ENTRY_RESOLUTION = 2;
inline constexpr int32 DAXBENCHTITLE_ENTRY_LOOP = 3;
// Controller states: fade in, menu, start, pull-down, and the closing state
// the start requests (it has no handler).
inline constexpr uint8 DAXBENCHTITLE_STATE_FADE_IN = 0;
inline constexpr uint8 DAXBENCHTITLE_STATE_MENU = 1;
inline constexpr uint8 DAXBENCHTITLE_STATE_START = 2;
inline constexpr uint8 DAXBENCHTITLE_STATE_PULLDOWN = 3;
inline constexpr uint8 DAXBENCHTITLE_STATE_CLOSING = 5;
// Bit of the controller's flags (the music's flag is the frame's): the
// background and the pull-down skip their opening transitions.
inline constexpr uint32 DAXBENCHTITLE_SKIP_OPENING = 0x2;
// The party menu's open flags the screen clears as it fades in (unit-info,
// union board, union board outside the menu).
inline constexpr uint32 DAXBENCHTITLE_PARTY_BITS = 0x4 | 0x8 | 0x20;
// The loading movie's play mode (loop from memory).
inline constexpr uint32 DAXBENCHTITLE_MOVIE_MODE = 129;

class UDaxMenuTitleloopBenchtitleCtrl;

// The OpenAutomate driver, which the game fills in: switched on as the menu
// is reached; while the harness asks for a run the menu starts it.
struct FDaxBenchtitleLinks
{
    std::function<void(bool bEnabled)> SetDriverEnabled;
    std::function<bool()> IsRunRequested;
};
FDaxBenchtitleLinks& DaxBenchtitle_GetLinks();

// The controller of the open benchmark title screen, null when none.
UDaxMenuTitleloopBenchtitleCtrl* DaxBenchtitle_FindCtrl();

class UDaxMenuTitleloopBenchtitlePanelBg : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuTitleloopBenchtitlePanelBg, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    uint8 GetPanelLayer() const override { return 4; }
    // All three layers: the scene's "mainmenu".
    UPellUIAnimPanel* FindAnimation(int32 Type) const override;
    void Tick(float DeltaSeconds) override;
    void DrawWidgets(FCanvas* Canvas) override;

private:
    // A highlight: drawn when its alpha is above 0; in the menu state it
    // hands its place (less 4, 2) and alpha to the controller's marker.
    void DrawHighlight(FCanvas* Canvas, UDaxMenuTitleloopBenchtitleCtrl* Ctrl, int32 Id, int32 Slot);
    // The resolution field's parts: their "anim_switch" look while the
    // pull-down is open.
    void DrawResolutionPart(FCanvas* Canvas, int32 Id, int32 Slot, bool bListOpen);
};

class UDaxMenuTitleloopBenchtitlePanelPulldown : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuTitleloopBenchtitlePanelPulldown, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    uint8 GetPanelLayer() const override { return 4; }
    // The scene copy, then the band from the height of the list area (61).
    void AttachScene(UUIScene* InScene) override;
    // All three layers: the scene's "pulldown".
    UPellUIAnimPanel* FindAnimation(int32 Type) const override;
    void Tick(float DeltaSeconds) override;
    void DrawWidgets(FCanvas* Canvas) override;

    // The first row shown for the list cursor over Count records with Rows
    // visible, from the current first row.
    static int32 FirstRowFor(int32 Cursor, int32 Count, int32 Rows, int32 First);
    // The alpha factor of an element of top Y and height E in the band
    // limits (measured from the window's y, WindowY).
    float BandFactor(float Y, float E) const;

    // Fields, in their order.
    int32 FirstRow = 0;
    float Scroll = 0.0f;
    float ScrollTarget = 0.0f;
    float Band[4] = {0.0f, 0.0f, 0.0f, 0.0f};

private:
    void DrawRowNumber(FCanvas* Canvas, int32 Id, float DY, int32 Value);
};

class UDaxMenuTitleloopBenchtitlePanelCursor : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuTitleloopBenchtitlePanelCursor, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    uint8 GetPanelLayer() const override { return 6; }
    UPellUIAnimPanel* FindAnimation(int32 Type) const override;
    void Tick(float DeltaSeconds) override;
    void DrawWidgets(FCanvas* Canvas) override;

    // The pointer's sideways sway at time T seconds: 3 pixels, 2 s a period.
    static float SwayAt(double T);

    float PointerX = 0.0f;
    float PointerY = 0.0f;
    float PointerAlpha = 0.0f;
};

class UDaxMenuTitleloopBenchtitleCtrl : public UPellMenuScreenCtrl
{
    DECLARE_CLASS(UDaxMenuTitleloopBenchtitleCtrl, UPellMenuScreenCtrl, CLASS_Transient, QuorGame)

public:
    UDaxMenuTitleloopBenchtitleCtrl();
    // Once: kept through close-all, black at once, the scene and music, the
    // resolution list.
    void Init() override;
    // The viewport back to a 1280 x 720 window, then the frame's opening.
    void CreatePanels() override;

    int32 GetSceneNumber() const override { return DAXBENCHTITLE_SCENE; }
    UClass* GetPanelClass(int32 Slot) const override;
    bool IsPanelShown(int32 Slot, uint8 S) const override;
    bool UpdateState(uint8 S, bool bEnter, bool bLeave, float DeltaSeconds) override;
    bool GetMusicName(FString& OutPackage, FString& OutObject) const override;

    bool IsSkippingOpening() const { return (Flags & DAXBENCHTITLE_SKIP_OPENING) != 0; }
    // Whether the background panel is there and open (input is read then only).
    bool IsBackgroundOpen() const;

    // The index of the record of the chosen size and mode, 0 when none.
    int32 FindChosenResolution() const;

    // Fields, in their order (after the frame's).
    uint32 Flags = DAXBENCHTITLE_SKIP_OPENING;
    int32 MenuCursor = 0;
    int32 ListCursor = 0;
    float MarkerX = 0.0f;
    float MarkerY = 0.0f;
    float MarkerAlpha = 0.0f;
    TArray<FDaxResolutionEntry> Resolutions;

private:
    bool UpdateFadeIn(bool bEnter);
    bool UpdateMenu(bool bEnter);
    bool UpdateStart(bool bEnter);
    bool UpdatePulldown(bool bEnter);
    void EnterFadeIn();
    // The harness's size from the startup keys, then the start.
    void StartRequestedRun();
};
