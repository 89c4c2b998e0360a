// The title loop's menu manager: the window handles of its four screens
// (title, staff roll, benchmark title, benchmark result), opened and closed
// through the menu-screen frame. The menu manager owns it, ticks and draws
// it (it has no per-frame work); the Kismet menu actions and the screens
// themselves open and close the screens.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Object/Class.h"

class FCanvas;

enum class EDaxTitleloopScreen : uint8
{
    Title,
    Staffroll,
    Benchtitle,
    BenchResult,
    Count,
};

// The controller class name of each screen (registered names, without the
// prefix letter); a screen whose class is not built cannot open.
inline const TCHAR* DaxMenuTitleloop_ScreenClassName(EDaxTitleloopScreen Screen)
{
    switch (Screen)
    {
        case EDaxTitleloopScreen::Title:
            return TEXT("DaxMenuTitleloopTitleCtrl");
        case EDaxTitleloopScreen::Staffroll:
            return TEXT("DaxMenuTitleloopStaffrollCtrl");
        case EDaxTitleloopScreen::Benchtitle:
            return TEXT("DaxMenuTitleloopBenchtitleCtrl");
        case EDaxTitleloopScreen::BenchResult:
            return TEXT("DaxMenuTitleloopBenchResultCtrl");
        default:
            return TEXT("");
    }
}

// The benchmark settings the benchmark title screen chooses: process-wide,
// they outlive its controllers.
struct FDaxBenchtitleSettings
{
    int32 ScreenWidth = 1280;
    int32 ScreenHeight = 720;
    int32 Fullscreen = 0;
    int32 LoopFlag = 0;
    // Cleared the first time the menu is reached after program start.
    int32 FirstEntry = 1;
};
FDaxBenchtitleSettings& Benchtitle_GetSettings();
int32 Benchtitle_GetScreenWidth();
int32 Benchtitle_GetScreenHeight();
int32 Benchtitle_GetFullscreen();
int32 Benchtitle_GetLoopFlag();

// The screen's controller class once it is built (a menu-screen
// controller; a row still pending registers a bare class), else null.
inline UClass* DaxMenuTitleloop_FindScreenClass(EDaxTitleloopScreen Screen)
{
    UClass* Class = FindClass(DaxMenuTitleloop_ScreenClassName(Screen));
    return Class && Class->IsChildOf(UPellMenuScreenCtrl::StaticClass()) ? Class : nullptr;
}

class UDaxMenuTitleloop
{
public:
    // No per-frame work: the window manager ticks and draws the screens.
    void Tick(float) {}
    void Draw(FCanvas*) {}
    bool IsTickable() const { return false; }

    // Flag set: open the screen unless it is open (a handle whose window is
    // gone counts as closed); flag clear: close it. The staff roll and the
    // two benchmark screens put the field into menu mode 8 before opening
    // and take it out after closing (also when the screen was not open).
    void SetTitle(int32 bOpen);
    void SetStaffroll(int32 bOpen);
    void SetBenchtitle(int32 bOpen);
    void SetBenchResult(int32 bOpen);
    // 1 while the screen's handle is 0 or above; a handle whose window is
    // gone (or is another window now) is closed first.
    int32 IsTitleOpen() { return IsOpen(EDaxTitleloopScreen::Title, TitleHandle); }
    int32 IsStaffrollOpen() { return IsOpen(EDaxTitleloopScreen::Staffroll, StaffrollHandle); }
    int32 IsBenchtitleOpen() { return IsOpen(EDaxTitleloopScreen::Benchtitle, BenchtitleHandle); }
    int32 IsBenchResultOpen() { return IsOpen(EDaxTitleloopScreen::BenchResult, BenchResultHandle); }
    // The menu manager's close-all: the staff roll only.
    void CloseStaffroll()
    {
        DropStale(EDaxTitleloopScreen::Staffroll, StaffrollHandle);
        PellMenuScreen_CloseScreen(StaffrollHandle);
    }

    // The window of a screen's handle when it is there and of the screen's
    // class (while that class is not built, any window of the handle).
    UPellWindow* FindScreen(EDaxTitleloopScreen Screen) const
    {
        const int32 Handle = GetHandle(Screen);
        UPellWindowManager* Windows = UPellWindowManager::GetInstance();
        UPellWindow* Window = Handle > 0 && Windows ? Windows->FindWindow(Handle) : nullptr;
        UClass* Class = DaxMenuTitleloop_FindScreenClass(Screen);
        return Window && (!Class || Window->IsA(Class)) ? Window : nullptr;
    }
    int32 GetHandle(EDaxTitleloopScreen Screen) const
    {
        switch (Screen)
        {
            case EDaxTitleloopScreen::Title:
                return TitleHandle;
            case EDaxTitleloopScreen::Staffroll:
                return StaffrollHandle;
            case EDaxTitleloopScreen::Benchtitle:
                return BenchtitleHandle;
            case EDaxTitleloopScreen::BenchResult:
                return BenchResultHandle;
            default:
                return -1;
        }
    }

    // Fields, in their order: one window handle per screen, -1 when closed.
    int32 TitleHandle = -1;
    int32 StaffrollHandle = -1;
    int32 BenchtitleHandle = -1;
    int32 BenchResultHandle = -1;

    // A handle above 0 that no longer names a window of its screen's class
    // goes back to -1 (the window manager removed the screen, and its id may
    // since name another window).
    void DropStale(EDaxTitleloopScreen Screen, int32& Handle) const
    {
        if (Handle > 0 && !FindScreen(Screen))
            Handle = -1;
    }

private:
    int32 IsOpen(EDaxTitleloopScreen Screen, int32& Handle)
    {
        DropStale(Screen, Handle);
        return Handle >= 0 ? 1 : 0;
    }
    void SetScreen(EDaxTitleloopScreen Screen, int32& Handle, int32 bOpen, bool bMenuMode);
    // One warning per screen whose class is not registered.
    bool bWarnedMissing[size_t(EDaxTitleloopScreen::Count)] = {};
};
