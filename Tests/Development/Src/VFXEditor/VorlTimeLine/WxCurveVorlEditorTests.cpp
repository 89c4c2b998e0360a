// The Vorl curve pane under Xvfb: the track's time offset between screen and
// curve, a key dragged in track time, and the frame-labelled grid.
// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Engine/Distribution.h"
#include "Platform/Engine/Engine.h"
#include "Tests/Platform/Editor/EditorFontTestKit.h"

#include "Development/Src/VFXEditor/VorlTimeLine/WxCurveVorlEditor.h"
#include "Tests/Platform/Editor/Wx/Support/WxTestSupport.h"
#include "Tests/Platform/Editor/Wx/WxDialogTestKit.h"
#include <wx/frame.h>

#include <cmath>

namespace
{
// The pane drawn by the tests alone: a redraw draws nothing of the window.
class FTestPane : public WxCurveVorlEditor
{
public:
    using WxCurveVorlEditor::WxCurveVorlEditor;
    void RedrawViewport() override { FCurveEditor::RedrawViewport(); }
};

// A 560 x 200 view over 0..3 s (360 pixels of curve area: 120 a second) and
// values -0.5..1.5 (100 pixels a unit).
class WxCurveVorlEditorTest : public FDialogTest
{
protected:
    void SetUp() override
    {
        FDialogTest::SetUp();
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        Setup = Make<UInterpCurveEdSetup>();
        Frame = new wxFrame(nullptr, wxID_ANY, wxT("Curves"), wxPoint(40, 40), wxSize(700, 300));
        Ed = new FTestPane(Frame, wxID_ANY, Setup, nullptr);
        ShowAndSettle(Frame);
        Ed->StartIn = 0.0f, Ed->EndIn = 3.0f, Ed->StartOut = -0.5f, Ed->EndOut = 1.5f;
        Ed->SetViewSize(Port.GetSizeX(), Port.GetSizeY());
    }
    void TearDown() override
    {
        Frame->Destroy();
        WxEditor_ProcessEvents(0);
        for (UObject* O : Owned)
            O->RemoveFromRoot();
        UObject::CollectGarbage();
        FDialogTest::TearDown();
    }
    template <class T> T* Make()
    {
        T* O = ConstructObject<T>(nullptr, NAME_None, RF_Transactional);
        O->AddToRoot();
        Owned.push_back(O);
        return O;
    }
    void Draw()
    {
        Canvas = std::make_unique<FCanvas>(&Port);
        Ed->ViewportClient->Draw(&Port, Canvas.get());
    }
    void Key(const TCHAR* Name, EInputEvent Event) { Ed->ViewportClient->InputKey(&Port, 0, FName(Name), Event); }

    FViewport Port{560, 200};
    std::unique_ptr<FCanvas> Canvas;
    wxFrame* Frame = nullptr;
    WxCurveVorlEditor* Ed = nullptr;
    UInterpCurveEdSetup* Setup = nullptr;
    std::vector<UObject*> Owned;
};

TEST_F(WxCurveVorlEditorTest, ScreenAndCurveMeetAtTheTrackOffset)
{
    Draw();
    EXPECT_EQ(Ed->bShowFrames, 1);
    EXPECT_EQ(Ed->LabelWidth, 160);
    struct FCase
    {
        float Offset;
        float Time;
        int32 X; // screen of (Time, 0) outside an entry's draw
    };
    // Times map from x 160 at 120 pixels a second; the visible end lies 40 pixels short.
    const FCase Cases[] = {{0.0f, 0.0f, 160}, {0.0f, 3.0f, 520}, {0.0f, 1.5f, 340}, {-2.0f, 1.0f, 280}};
    for (const FCase& C : Cases)
    {
        Ed->TimeOffset = C.Offset;
        int32 X, Y;
        Ed->CurveToScreen(C.Time, 0.0f, X, Y);
        EXPECT_EQ(X, C.X) << C.Time;
        EXPECT_EQ(Y, 150);
        float T, V;
        Ed->ScreenToCurve(X, Y, T, V);
        EXPECT_NEAR(T, C.Time + C.Offset, 1e-4) << "clicks read in track time";
        EXPECT_NEAR(V, 0.0f, 1e-4);
    }
}

TEST_F(WxCurveVorlEditorTest, KeysDrawAndDragInTrackTime)
{
    auto* Curve = Make<UDistributionFloatConstantCurve>();
    Curve->ConstantCurve.AddPoint(0.0f, 1.0f);
    Curve->ConstantCurve.AddPoint(1.0f, 0.0f);
    Setup->AddCurveToCurrentTab(Curve, TEXT("Size"), FColor(255, 0, 0), true);
    // A track starting at 2.0 s: its key at track time 0 sits at screen time 2.0.
    Ed->TimeOffset = -2.0f;
    Draw();
    std::pair<int32, int32> At{-1, -1};
    for (const auto& R : Canvas->GetHitRecords())
        if (auto* K = dynamic_cast<HCurveEdKey*>(R.Proxy.GetReference()); K && K->KeyIndex == 0 && At.first < 0)
            At = {int32(R.Bounds.MinX) + 3, int32(R.Bounds.MinY) + 3};
    EXPECT_EQ(At, std::make_pair(400, 50));
    // The curve line passes the key: sampled at its own screen time.
    bool bLineAtKey = false;
    for (const FCanvas::FBatch& B : Canvas->GetPendingBatches())
        if (B.Type == PT_LineList)
            for (const FSimpleElementVertex& V : B.Vertices)
                bLineAtKey |= V.Position.X == 400.0f && std::abs(V.Position.Y - 50.0f) <= 1.0f &&
                              V.Color.Quantize() == FColor(255, 0, 0);
    EXPECT_TRUE(bLineAtKey) << "the curve is drawn where its keys are";
    // Ctrl-dragged 60 pixels right (to screen time 2.5), the key stores track time 0.5.
    Port.SetMousePosition(At.first, At.second);
    Key(TEXT("LeftMouseButton"), EInputEvent::Pressed);
    Key(TEXT("LeftControl"), EInputEvent::Pressed);
    Ed->ViewportClient->MouseMove(&Port, At.first + 30, At.second);
    Ed->ViewportClient->MouseMove(&Port, At.first + 60, At.second);
    Key(TEXT("LeftControl"), EInputEvent::Released);
    Key(TEXT("LeftMouseButton"), EInputEvent::Released);
    EXPECT_NEAR(Curve->ConstantCurve.Points[0].InVal, 0.5f, 1e-3);
}

TEST_F(WxCurveVorlEditorTest, GridStepsInFramesWithItsLabels)
{
    UFont* Font = nullptr;
    ASSERT_TRUE(ImportEditorSmallFont(Font));
    UEngine* Saved = GEngine;
    auto* Engine = Make<UGameEngine>();
    Engine->SmallFont = Font;
    GEngine = Engine;
    Draw();
    GEngine = Saved;
    std::vector<float> Vertical;
    std::vector<std::pair<float, float>> Horizontal; // y, right end
    for (const FCanvas::FBatch& B : Canvas->GetPendingBatches())
        if (B.Type == PT_LineList)
            for (size_t I = 0; I + 1 < B.Vertices.size(); I += 2)
            {
                const FSimpleElementVertex& A = B.Vertices[I];
                const FSimpleElementVertex& C = B.Vertices[I + 1];
                if (A.Color.Quantize() != Ed->GridColor)
                    continue;
                if (A.Position.X == C.Position.X)
                    Vertical.push_back(A.Position.X);
                else if (A.Position.X == 160.0f)
                    Horizontal.emplace_back(A.Position.Y, C.Position.X);
            }
    // Ten frames (1/3 s, 40 pixels) a line; values every 0.5 (50 pixels), the
    // one at -0.5 on the bottom edge outside the target.
    EXPECT_EQ(Vertical, (std::vector<float>{160, 200, 240, 280, 320, 360, 400, 440, 480}));
    EXPECT_EQ(Horizontal, (std::vector<std::pair<float, float>>{{150, 520}, {100, 520}, {50, 520}}));
    if (!Font)
        GTEST_SKIP() << "no editor font on this machine";
    // Labels: glyphs of "30.00" from x 282 for 1 s; value labels from x 202.
    int32 Glyphs1s = 0;
    bool bValueLabel = false;
    for (const FCanvas::FBatch& B : Canvas->GetPendingBatches())
        if (B.Texture && B.Type == PT_TriangleList)
            for (size_t I = 0; I + 4 <= B.Vertices.size(); I += 4)
            {
                const FSimpleElementVertex& V = B.Vertices[I];
                if (V.Color.Quantize() != Ed->GridTextColor)
                    continue;
                if (V.Position.Y > 150.0f && V.Position.X >= 282.0f && V.Position.X < 318.0f)
                    ++Glyphs1s;
                bValueLabel |= V.Position.X >= 202.0f && V.Position.X < 206.0f && V.Position.Y < 150.0f;
            }
    EXPECT_EQ(Glyphs1s, 5) << "1 s reads 30.00";
    EXPECT_TRUE(bValueLabel);
}
} // namespace
