/*
 * Tests the two ends of the screen path: CaptureWindowImage reading pixels back from a shown
 * window, and simulated input reaching wx handlers. Both tests build a real frame and let
 * ShowAndSettle bring it up before they touch it, then destroy it and run the event loop so that
 * wx can free it.
 */
#include "Platform/Editor/Wx/WxCapture.h"

#include "Tests/Platform/Editor/Wx/Support/WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace
{
// Two fixed colours: a blue panel with a red square at (10, 20).
TEST(WxHarnessScreen, CaptureOfAFixedColourPanelMatchesItsFixture)
{
    wxFrame* Frame = new wxFrame(nullptr, wxID_ANY, "Capture", wxPoint(50, 60), wxSize(120, 90));
    wxPanel* Panel = new wxPanel(Frame, wxID_ANY);
    Panel->SetBackgroundColour(wxColour(40, 120, 200));
    wxPanel* Square = new wxPanel(Panel, wxID_ANY, wxPoint(10, 20), wxSize(30, 30));
    Square->SetBackgroundColour(wxColour(220, 30, 30));
    ShowAndSettle(Frame);
    const FImage Shot = CaptureWindowImage(Panel);
    ASSERT_EQ(Shot.SizeX, Panel->GetClientSize().x);
    ASSERT_EQ(Shot.SizeY, Panel->GetClientSize().y);
    // The square covers x 10 to 39 and y 20 to 49, so (80, 10) lies on the bare panel and (25, 35)
    // is the middle of the square.
    const uint8* Blue = Shot.GetPixel(80, 10);
    EXPECT_EQ((std::array<int, 4>{Blue[0], Blue[1], Blue[2], Blue[3]}),
              (std::array<int, 4>{40, 120, 200, 255}));
    const uint8* Red = Shot.GetPixel(25, 35);
    EXPECT_EQ((std::array<int, 3>{Red[0], Red[1], Red[2]}), (std::array<int, 3>{220, 30, 30}));
    EXPECT_TRUE(MatchesImageFixture(Shot, "WxHarnessCapturePanel.png"));
    Frame->Destroy();
    WxEditor_ProcessEvents();
    // A null window gives an empty image, not a failure.
    EXPECT_TRUE(CaptureWindowImage(nullptr).IsEmpty());
}

// The real input path: XTest moves the pointer, clicks and types.
TEST(WxHarnessScreen, SimulatedClickAndTypingReachTheirHandlers)
{
    wxFrame* Frame = new wxFrame(nullptr, wxID_ANY, "Input", wxPoint(100, 100), wxSize(300, 160));
    wxPanel* Panel = new wxPanel(Frame);
    auto* Sizer = new wxBoxSizer(wxVERTICAL);
    wxButton* Button = new wxButton(Panel, wxID_ANY, "Press");
    wxTextCtrl* Text = new wxTextCtrl(Panel, wxID_ANY, "", wxDefaultPosition, wxSize(200, -1));
    Sizer->Add(Button, 0, wxALL, 8);
    Sizer->Add(Text, 0, wxALL, 8);
    Panel->SetSizer(Sizer);
    int Presses = 0;
    Button->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++Presses; });
    ShowAndSettle(Frame);

    wxUIActionSimulator Sim;
    // Aims at the middle of the window in screen coordinates. The events between the move and the
    // click let the pointer arrive before the button goes down.
    auto ClickAt = [&](wxWindow* W)
    {
        Sim.MouseMove(W->GetScreenRect().GetPosition() + W->GetSize() / 2);
        WxEditor_ProcessEvents(50);
        Sim.MouseClick();
        WxEditor_ProcessEvents(100);
    };
    ClickAt(Button);
    // Waits up to 20 rounds of 20 ms for a slow click, and stops as soon as one is counted.
    for (int I = 0; I < 20 && Presses == 0; ++I)
        WxEditor_ProcessEvents(20);
    EXPECT_EQ(Presses, 1);
    // The click gives the field the keyboard focus, without which the typed text would go
    // elsewhere.
    ClickAt(Text);
    Sim.Text("vdk7");
    for (int I = 0; I < 20 && Text->GetValue() != "vdk7"; ++I)
        WxEditor_ProcessEvents(20);
    EXPECT_EQ(Text->GetValue(), "vdk7");
    Frame->Destroy();
    WxEditor_ProcessEvents();
}
} // namespace
