// Window tests: pictures of windows compared with PNG fixtures as the image
// tests compare theirs, and small waits for the event loop.
#pragma once

#include "Platform/Editor/Wx/WxCapture.h"
#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Tests/Support/ImageTestSupport.h"

#include <wx/event.h>
#include <wx/window.h>

// Text edges may differ in a few pixels from one font build to another.
inline constexpr double GWindowOutlierFraction = 0.01;

inline ::testing::AssertionResult MatchesWindowFixture(wxWindow* Window, const std::string& FixtureName)
{
    const FImage Shot = CaptureWindowImage(Window);
    if (Shot.IsEmpty())
        return ::testing::AssertionFailure() << "the window is not on the screen";
    return MatchesImageFixture(Shot, FixtureName, GWindowOutlierFraction);
}

// Shows the window and lets it map and paint.
inline void ShowAndSettle(wxWindow* Window)
{
    Window->Show();
    for (int I = 0; I < 50 && !Window->IsShownOnScreen(); ++I)
        WxEditor_ProcessEvents(10);
    WxEditor_ProcessEvents(50);
}

// One editor frame of class TFrame opened, driven by menu ids and closed by a
// test fixture that holds it.
template <class TFrame> struct TWxTestFrame
{
    TFrame* Frame = nullptr;

    TFrame* OpenFrame()
    {
        Frame = new TFrame();
        EXPECT_TRUE(Frame->Create());
        Frame->Show();
        WxEditor_ProcessEvents(20);
        return Frame;
    }
    void CloseFrame()
    {
        if (!Frame)
            return;
        Frame->Destroy();
        Frame = nullptr;
        WxEditor_ProcessEvents(0);
    }
    // The frame's handler of a menu or tool id, as a click sends it.
    void Menu(int Id)
    {
        wxCommandEvent Event(wxEVT_MENU, Id);
        Event.SetEventObject(Frame);
        Frame->ProcessWindowEvent(Event);
    }
};
