// The title loop's screens opened and closed by their handles, and the
// benchmark settings.
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloop.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Platform/Core/Log.h"

// Opens and closes the four screens through one routine working on the handle it is given, and
// keeps one process-wide settings record. SetScreen clears a stale handle first, then opens the
// screen's class or closes the handle, switching the field's menu mode where asked. The getters
// read the record that Benchtitle_GetSettings hands out by reference, so a write through it shows
// in the next read.
FDaxBenchtitleSettings& Benchtitle_GetSettings()
{
    static FDaxBenchtitleSettings Settings;
    return Settings;
}

int32 Benchtitle_GetScreenWidth()
{
    return Benchtitle_GetSettings().ScreenWidth;
}

int32 Benchtitle_GetScreenHeight()
{
    return Benchtitle_GetSettings().ScreenHeight;
}

int32 Benchtitle_GetFullscreen()
{
    return Benchtitle_GetSettings().Fullscreen;
}

int32 Benchtitle_GetLoopFlag()
{
    return Benchtitle_GetSettings().LoopFlag;
}

void UDaxMenuTitleloop::SetScreen(EDaxTitleloopScreen Screen, int32& Handle, int32 bOpen, bool bMenuMode)
{
    // Must come first: a handle whose window is gone would otherwise count as open, and a close
    // could hit another window that took over the id. With no window 7 left, a handle of 7 becomes
    // -1 here.
    DropStale(Screen, Handle);
    if (bOpen)
    {
        UClass* Class = DaxMenuTitleloop_FindScreenClass(Screen);
        if (!Class)
        {
            // A screen not built: nothing opens (the field stays out of menu
            // mode) and the handle stays as it is.
            bool& bWarned = bWarnedMissing[size_t(Screen)];
            if (!bWarned)
                warnf(TEXT("Title loop: the screen %s is not built; it does not open"),
                      DaxMenuTitleloop_ScreenClassName(Screen));
            bWarned = true;
            return;
        }
        if (bMenuMode && GQuorField)
            GQuorField->SetMenuMode(true, 8, nullptr);
        PellMenuScreen_OpenScreen(Handle, Class);
        return;
    }
    PellMenuScreen_CloseScreen(Handle);
    if (bMenuMode && GQuorField)
        GQuorField->SetMenuMode(false, 0, nullptr);
}

void UDaxMenuTitleloop::SetTitle(int32 bOpen)
{
    // The only one of the four that leaves the field's menu mode alone.
    SetScreen(EDaxTitleloopScreen::Title, TitleHandle, bOpen, false);
}

void UDaxMenuTitleloop::SetStaffroll(int32 bOpen)
{
    SetScreen(EDaxTitleloopScreen::Staffroll, StaffrollHandle, bOpen, true);
}

void UDaxMenuTitleloop::SetBenchtitle(int32 bOpen)
{
    SetScreen(EDaxTitleloopScreen::Benchtitle, BenchtitleHandle, bOpen, true);
}

void UDaxMenuTitleloop::SetBenchResult(int32 bOpen)
{
    SetScreen(EDaxTitleloopScreen::BenchResult, BenchResultHandle, bOpen, true);
}
