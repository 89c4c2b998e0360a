// The curve editor panel: its picture with two curves, the tool bar, the
// view's mouse input and the key entry dialog.

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Editor/CurveEditor.h"
#include "Platform/Engine/Distribution.h"

#include "Tests/Platform/Editor/Wx/Support/WxTestSupport.h"
#include "Tests/Platform/Editor/Wx/WxDialogTestKit.h"
#include "Platform/Editor/Wx/WxCurveEditor.h"
#include "Platform/Editor/Wx/WxDialogs.h"
#include "Platform/Editor/Wx/WxViewport.h"
#include <wx/frame.h>
#include <wx/scrolbar.h>
#include <wx/toolbar.h>

namespace
{
// An 800 x 400 frame holding the editor over a set-up with a float curve
// (a rise and a fall) and a three-component vector curve, shown over
// times 0..2 and values -0.2..1.6.
class WxCurveEditorTest : public FDialogTest
{
protected:
    // The objects are built without an outer, so each one is added to the root set to keep it
    // alive until TearDown. Float is added to the tab first, which makes it curve 0 and Vector
    // curve 1. The tests name a key as curve, sub-curve, key: (0, 0, 1) is the float curve's
    // middle key at time 0.9.
    void SetUp() override
    {
        FDialogTest::SetUp();
        UObject::StaticInitClasses();
        Setup = ConstructObject<UInterpCurveEdSetup>(nullptr, NAME_None, RF_Transactional);
        Setup->AddToRoot();
        Float = ConstructObject<UDistributionFloatConstantCurve>(nullptr, NAME_None, RF_Transactional);
        Float->AddToRoot();
        Float->ConstantCurve.AddPoint(0.2f, 0.0f, CIM_CurveAuto);
        Float->ConstantCurve.AddPoint(0.9f, 1.2f, CIM_CurveAuto);
        Float->ConstantCurve.AddPoint(1.6f, 0.3f, CIM_CurveAuto);
        // Runs after the last AddPoint, so the auto tangents are worked out with the three keys in
        // place.
        Float->ConstantCurve.AutoSetTangents();
        Vector = ConstructObject<UDistributionVectorConstantCurve>(nullptr, NAME_None, RF_Transactional);
        Vector->AddToRoot();
        Vector->ConstantCurve.AddPoint(0.0f, FVector(0.1f, 0.5f, 1.0f), CIM_Linear);
        Vector->ConstantCurve.AddPoint(1.8f, FVector(0.9f, 0.6f, 0.2f), CIM_Linear);
        Setup->AddCurveToCurrentTab(Float, FString(TEXT("Size")), FColor(255, 160, 0), true);
        Setup->AddCurveToCurrentTab(Vector, FString(TEXT("Color")), FColor(80, 160, 255), true);

        Frame = new wxFrame(nullptr, wxID_ANY, wxT("Curves"), wxPoint(40, 40), wxSize(800, 400));
        Ed = new WxCurveEditor(Frame, wxID_ANY, Setup);
        Ed->StartIn = 0.0f;
        Ed->EndIn = 2.0f;
        Ed->StartOut = -0.2f;
        Ed->EndOut = 1.6f;
        ShowAndSettle(Frame);
        Ed->Redraw();
        WxEditor_ProcessEvents(20);
    }
    void TearDown() override
    {
        // wx puts off deleting a top-level window, so the event turn after this lets the frame and
        // its child Ed go first. The editor was built over Setup and must not outlive the objects
        // destroyed below.
        Frame->Destroy();
        WxEditor_ProcessEvents(0);
        for (UObject* O :
             {static_cast<UObject*>(Float), static_cast<UObject*>(Vector), static_cast<UObject*>(Setup)})
            UObject::StaticDestroyObject(O);
        FDialogTest::TearDown();
    }
    // A mouse event at a pixel of the curve view, as wx would deliver it.
    void Mouse(wxEventType Type, int32 X, int32 Y, int Rotation = 0, bool bCtrl = false)
    {
        wxMouseEvent Event(Type);
        Event.SetControlDown(bCtrl);
        Event.SetEventObject(Ed->GetCurveViewport());
        Event.m_x = X;
        Event.m_y = Y;
        // A release or a plain move reports the left button as up; just the press sets it.
        Event.m_leftDown = Type == wxEVT_LEFT_DOWN;
        Event.m_wheelRotation = Rotation;
        // With a delta of 120, a Rotation of 120 is one notch of the wheel.
        Event.m_wheelDelta = 120;
        // The event is handled before this call returns, so a test can check the editor's state on
        // its next line.
        Ed->GetCurveViewport()->ProcessWindowEvent(Event);
    }
    // Sends the command without pressing the tool on the bar. Any pressed or enabled state read
    // afterwards was therefore put there by the code that handled the command.
    void Tool(int32 Id)
    {
        wxCommandEvent Event(wxEVT_TOOL, Id);
        Event.SetEventObject(Ed->GetToolBar());
        Ed->GetToolBar()->ProcessWindowEvent(Event);
    }

    wxFrame* Frame = nullptr;
    WxCurveEditor* Ed = nullptr;
    UInterpCurveEdSetup* Setup = nullptr;
    UDistributionFloatConstantCurve* Float = nullptr;
    UDistributionVectorConstantCurve* Vector = nullptr;
};
} // namespace

TEST_F(WxCurveEditorTest, TwoCurvesMatchTheFixture)
{
    Ed->AddKeyToSelection(0, 0, 1);
    Ed->Redraw();
    WxEditor_ProcessEvents(20);
    EXPECT_TRUE(MatchesWindowFixture(Ed, "CurveEditorTwoCurves.png"));
}

TEST_F(WxCurveEditorTest, TheViewSitsUnderTheToolBarRightOfTheScrollBarAndDrawsAtItsSize)
{
    WxLevelViewportWindow* View = Ed->GetCurveViewport();
    const wxRect Rect = View->GetRect();
    EXPECT_EQ(Rect.y, WxCurveEditor::ToolBarHeight);
    EXPECT_EQ(Rect.x, Ed->GetScrollBar()->GetSize().x);
    // wxRect::GetRight is the last pixel inside the rectangle, x + width - 1, hence the + 1 to
    // reach the client width. GetBottom below works the same way.
    EXPECT_EQ(Rect.GetRight() + 1, Ed->GetClientSize().x);
    EXPECT_EQ(Rect.GetBottom() + 1, Ed->GetClientSize().y);
    int32 SizeX = 0, SizeY = 0;
    Ed->GetCurveViewport()->GetLastFrame(SizeX, SizeY);
    EXPECT_EQ(wxSize(SizeX, SizeY), View->GetClientSize());
    EXPECT_EQ(Ed->GetViewSizeX(), SizeX);
}

TEST_F(WxCurveEditorTest, ToolBarCommandsChangeTheViewAndShowTheirState)
{
    Tool(IDM_CURVE_ZOOMMODE);
    EXPECT_TRUE(Ed->bZoomMode);
    EXPECT_TRUE(Ed->GetToolBar()->GetToolState(IDM_CURVE_ZOOMMODE));
    EXPECT_FALSE(Ed->GetToolBar()->GetToolState(IDM_CURVE_PANMODE));
    Tool(IDM_CURVE_PANMODE);
    EXPECT_FALSE(Ed->bZoomMode);

    Tool(IDM_CURVE_SNAP);
    EXPECT_TRUE(Ed->bSnapEnabled);
    EXPECT_TRUE(Ed->GetToolBar()->GetToolState(IDM_CURVE_SNAP));

    Tool(IDM_CURVE_FITHORZ);
    // The keys of both curves span times 0 to 1.8. A tenth of that, 0.18, is left free on each
    // side, which gives -0.18 to 1.98.
    EXPECT_NEAR(Ed->StartIn, -0.18f, 1e-5f);
    EXPECT_NEAR(Ed->EndIn, 1.98f, 1e-5f);

    // Deleting a tab is offered while there is more than one.
    EXPECT_FALSE(Ed->GetToolBar()->GetToolEnabled(IDM_CURVE_TAB_DELETE));
    Ed->CreateTab(FString(TEXT("Second")));
    // CreateTab is called directly here and not through a tool, so the bar is brought up to date
    // by hand before its state is read.
    Ed->UpdateToolBar();
    EXPECT_TRUE(Ed->GetToolBar()->GetToolEnabled(IDM_CURVE_TAB_DELETE));
    Tool(IDM_CURVE_TAB_DELETE);
    EXPECT_EQ(Setup->Tabs.size(), 1u);
    EXPECT_FALSE(Ed->GetToolBar()->GetToolEnabled(IDM_CURVE_TAB_DELETE));
}

TEST_F(WxCurveEditorTest, ViewMouseEventsSelectKeysAndZoom)
{
    int32 X, Y;
    // Turns the middle float key into its pixel, so the click lands on it whatever size the view
    // has.
    Ed->CurveToScreen(0.9f, 1.2f, X, Y);
    Mouse(wxEVT_LEFT_DOWN, X, Y);
    Mouse(wxEVT_LEFT_UP, X, Y);
    EXPECT_TRUE(Ed->KeyIsInSelection(0, 0, 1));
    EXPECT_FALSE(Ed->GetCurveViewport()->HasCapture());

    float In, Out;
    // The curve position under the pointer is taken before the wheel turns; the zoom has to keep
    // it under the same pixel.
    Ed->ScreenToCurve(X, Y, In, Out);
    Mouse(wxEVT_MOUSEWHEEL, X, Y, 120);
    float InAfter, OutAfter;
    Ed->ScreenToCurve(X, Y, InAfter, OutAfter);
    // One notch shrinks the time range to nine tenths: 2.0 becomes 1.8.
    EXPECT_NEAR(Ed->EndIn - Ed->StartIn, 1.8f, 1e-4f);
    EXPECT_NEAR(InAfter, In, 0.01f);
    EXPECT_NEAR(OutAfter, Out, 0.01f);
}

TEST_F(WxCurveEditorTest, SetTimeAsksWithTheStringDialog)
{
    Ed->AddKeyToSelection(0, 0, 1);
    bool bSeen = false;
    wxTimer Watchdog;
    Watchdog.Bind(wxEVT_TIMER,
                  [](wxTimerEvent&)
                  {
                      ADD_FAILURE() << "no string dialog";
                      for (wxWindow* W : wxTopLevelWindows)
                          if (auto* D = dynamic_cast<wxDialog*>(W); D && D->IsModal())
                              D->EndModal(wxID_CANCEL);
                  });
    Watchdog.StartOnce(5000);
    // Runs inside the dialog's own modal loop, as OnMenuCommand does not return while the dialog
    // is open. It is queued beforehand with CallAfter; if it finds no modal dialog, the watchdog
    // cancels the run after five seconds.
    const auto Answer = [&bSeen]
    {
        for (wxWindow* W : wxTopLevelWindows)
            if (auto* D = dynamic_cast<WxDlgGenericStringEntry*>(W); D && D->IsModal())
            {
                bSeen = true;
                EXPECT_EQ(std::string(D->GetStringEntry()->GetValue().utf8_str()), "0.900");
                D->GetStringEntry()->SetValue(wxT("1.25"));
                wxCommandEvent Ok(wxEVT_BUTTON, wxID_OK);
                D->ProcessWindowEvent(Ok);
            }
    };
    Ed->CallAfter(Answer);
    Ed->OnMenuCommand(IDM_CURVE_SETKEYIN);
    Watchdog.Stop();
    EXPECT_TRUE(bSeen);
    // The key moves from 0.9 to 1.25 and stays between its neighbours at 0.2 and 1.6, so its index
    // is still 1.
    EXPECT_FLOAT_EQ(Float->GetKeyIn(1), 1.25f);
}

TEST_F(WxCurveEditorTest, KeyEventsAndTheModifiersOfMouseEventsReachTheView)
{
    // Ctrl held on the click adds a key on the curve.
    const float In = 0.55f;
    int32 X, Y;
    Ed->CurveToScreen(In, Float->EvalSub(0, In), X, Y);
    Mouse(wxEVT_LEFT_DOWN, X, Y, 0, true);
    Mouse(wxEVT_LEFT_UP, X, Y, 0, true);
    ASSERT_EQ(Float->GetNumKeys(), 4);
    // Time 0.55 falls between the keys at 0.2 and 0.9, so the new key takes index 1. The tolerance
    // covers the rounding to a pixel: two time units over a view less than 800 pixels wide make
    // each pixel worth more than 0.0025.
    EXPECT_NEAR(Float->GetKeyIn(1), In, 0.01f);
    EXPECT_TRUE(Ed->KeyIsInSelection(0, 0, 1));

    // Ctrl let go (the next mouse event has it up), then Delete takes the key.
    Mouse(wxEVT_MOTION, X, Y);
    EXPECT_FALSE(Ed->ViewportClient->IsCtrlDown());
    wxKeyEvent Delete(wxEVT_KEY_DOWN);
    Delete.m_keyCode = WXK_DELETE;
    // Handed straight to the view, so the test does not depend on which window has the keyboard
    // focus.
    Ed->GetCurveViewport()->ProcessWindowEvent(Delete);
    EXPECT_EQ(Float->GetNumKeys(), 3);
    // The deleted key must leave the selection too, or its index would now name the key that moved
    // into its place.
    EXPECT_TRUE(Ed->GetSelectedKeys().empty());
}
