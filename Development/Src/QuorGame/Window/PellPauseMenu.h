// The pause screen and the shaded mask that menus lay behind a sub-menu.
// The menu manager owns both: it opens the pause menu when none is open and
// makes the mask on first request and keeps it.
#pragma once

#include "Development/Src/QuorGame/Window/PellWindow.h"

// UI scenes and widgets of the two windows.
inline constexpr int32 PELLPAUSE_SCENE = 3;
inline constexpr int32 PELLMASK_SCENE = 6;
inline constexpr int32 PELLPAUSE_SKIP_SOUND = 100;

// Pause modes.
inline constexpr uint8 PELLPAUSE_MODE_PAUSE = 0;
inline constexpr uint8 PELLPAUSE_MODE_SKIP = 1; // pause with the skip choice

class UPellPauseMenu : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellPauseMenu, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    // Removed by the manager once closed; ticks while the game is paused.
    UPellPauseMenu();
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // Once: late draw, top pass, no frame, UI scene 3.
    void Init() override;
    // Entering the closing state sends "ClearPause" to the input's controller.
    void OnStateChanged() override;
    // Restores the purge interval, answers the skip action (and blacks the
    // screen for it), stops a playing movie after a skip, then closes.
    void Close() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // Opens in Mode (0 pause, 1 pause with the skip choice) for the action
    // that asked (null outside an event), pauses the controller's game and
    // makes a garbage purge run about half a second into the pause.
    virtual void OpenPause(int32 InMode, UObject* InSkipAction);

    // Whether the current level's sequences hold an active event-skip action.
    static bool IsEventSkipActive();

    int32 GetResult() const { return Result; }
    UObject* GetInput() const { return SubclassRef; }

    // Fields, in their order.
    UObject* SkipAction = nullptr;
    uint8 Mode = PELLPAUSE_MODE_PAUSE;
    int32 Result = -1; // -1 while open; 0 resume; 1 skip
    float PulseTimer = 0.0f;
    uint32 SavedFlags = 0; // bit 0: the purge interval was saved
    float SavedPurgeInterval = 0.0f;

private:
    // Through the manager when it holds this window, else directly.
    void CloseThroughManager();
};

class UPellSubMenuMask : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellSubMenuMask, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    // Once: no frame, UI scene 6, its three layers bound.
    void Init() override;
    void Show() override { UPellWindow::Show(); }
    void Hide() override { UPellWindow::Hide(); }
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    // Closes the scene (once initialised).
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // Opens 30 above its authored place, or shows an open mask again.
    virtual void Appear();
    // Opens at its authored place, or shows an open mask again.
    virtual void AppearInPlace();
    virtual void SetOffset(float X, float Y);
    virtual void ClearOffset() { SetOffset(0.0f, 0.0f); }

    float OffsetX = 0.0f;
    float OffsetY = 0.0f;

private:
    void AppearWithOffset(float Y);
};
