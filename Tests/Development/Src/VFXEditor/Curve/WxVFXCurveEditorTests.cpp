// The effect curve editors: sub-curve paste, scaled keys, the key dialogs
// and the colour picker through recording answers, the delay and lifetime
// mapping, the grid and labels as drawn, and the particle editor's pane on
// the sprite sample.
// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFX/Particle/VFXClasses.h"
#include "Development/Src/VFX/Particle/VFXParticleModuleMotion.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Platform/Editor/Cascade/CascadeEditor.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleModule.h"

#include "Development/Src/VFXEditor/Curve/WxCurveCascadeEditor.h"
#include "Tests/Platform/Editor/Wx/Support/WxTestSupport.h"
#include "Tests/Platform/Editor/Wx/WxDialogTestKit.h"
#include <wx/frame.h>

#include <cmath>

namespace
{
// The pane with recorded answers in place of its dialogs.
class FRecordingCurveEditor : public WxCurveCascadeEditor
{
public:
    using WxCurveCascadeEditor::WxCurveCascadeEditor;
    bool GetStringFromUser(const FString& Title, const FString& Caption, const FString& Default,
                           FString& OutText) override
    {
        Titles.push_back(Title.ToUtf8());
        Asked.push_back(Default.ToUtf8());
        if (Answer.empty())
            return false;
        OutText = FString::FromUtf8(Answer);
        return true;
    }
    bool PickColour(FColor& InOut) override
    {
        Shown = InOut;
        ++ColourAsked;
        if (!bColourOK)
            return false;
        InOut = Chosen;
        return true;
    }
    // A redraw draws nothing of the window: the tests draw the frame themselves.
    void RedrawViewport() override { FCurveEditor::RedrawViewport(); }
    std::string Labels(int32 I) { return GetCurveLabelText(*GetEntry(I)).ToUtf8(); }
    std::vector<std::string> Titles;
    std::vector<std::string> Asked;
    std::string Answer;
    FColor Shown, Chosen;
    bool bColourOK = true;
    int32 ColourAsked = 0;
};

struct FOwner : FCurveCascadeEditorOwner
{
    UParticleEmitter* GetTimeLineSelectedEmitter() const override { return Emitter; }
    FCascadeEditor* GetCascade() const override { return Cascade; }
    UParticleEmitter* Emitter = nullptr;
    FCascadeEditor* Cascade = nullptr;
};

// A 560 x 200 view (400 pixels of curves right of the labels) over times
// 0..4 and values -0.5..1.5: 100 pixels a second, 100 a unit. Emitter: one LOD
// level with a lifetime module of at most 2 s and a delay of 0.5 s.
class WxVFXCurveEditorTest : public FDialogTest
{
protected:
    void SetUp() override
    {
        FDialogTest::SetUp();
        appRegisterEngineClasses();
        appRegisterParticleClasses();
        RegisterVFXClasses();
        UObject::StaticInitClasses();
        CreateVFXUtility();
        Setup = Make<UInterpCurveEdSetup>(nullptr);
        Emitter = Make<UParticleSpriteEmitter>(nullptr);
        auto* Level = Make<UParticleLODLevel>(Emitter);
        Level->RequiredModule = Make<UParticleModuleRequired>(Level);
        Level->RequiredModule->EmitterDelay = 0.5f;
        auto* Life = Make<UParticleModuleLifetime>(Level);
        auto* Range = Make<UDistributionFloatUniform>(Life);
        Range->Min = 1.0f;
        Range->Max = 2.0f;
        Life->Lifetime.Distribution = Range;
        Level->Modules.push_back(Life);
        Emitter->LODLevels.push_back(Level);
        Owner.Emitter = Emitter;
        Frame = new wxFrame(nullptr, wxID_ANY, wxT("Curves"), wxPoint(40, 40), wxSize(700, 300));
        Ed = new FRecordingCurveEditor(Frame, wxID_ANY, Setup, &Owner);
        ShowAndSettle(Frame);
        View();
    }
    void TearDown() override
    {
        Frame->Destroy();
        WxEditor_ProcessEvents(0);
        for (UObject* O : Owned)
            O->RemoveFromRoot();
        DestroyVFXUtility();
        UObject::CollectGarbage();
        FDialogTest::TearDown();
    }
    template <class T> T* Make(UObject* Outer)
    {
        T* O = ConstructObject<T>(Outer, NAME_None, RF_Transactional);
        O->AddToRoot();
        Owned.push_back(O);
        return O;
    }
    UDistributionFloatConstantCurve* Curve(std::initializer_list<std::pair<float, float>> Keys,
                                           const TCHAR* Name = TEXT("Size"), bool bScaled = false,
                                           UObject* Outer = nullptr)
    {
        auto* C = Make<UDistributionFloatConstantCurve>(Outer);
        for (const auto& [In, Out] : Keys)
            C->ConstantCurve.AddPoint(In, Out, CIM_Linear);
        Setup->AddCurveToCurrentTab(C, FString(Name), FColor(255, 128, 0), true);
        if (bScaled)
            Setup->GetCurrentTab().Curves.back().EntryFlags |= CURVEED_ScaledInput;
        return C;
    }
    void View()
    {
        Ed->StartIn = 0.0f, Ed->EndIn = 4.0f, Ed->StartOut = -0.5f, Ed->EndOut = 1.5f;
        Ed->SetViewSize(Port.GetSizeX(), Port.GetSizeY());
    }
    // A frame drawn on the recording canvas; its hit proxies are the client's.
    void Draw()
    {
        Canvas = std::make_unique<FCanvas>(&Port);
        Ed->ViewportClient->Draw(&Port, Canvas.get());
    }
    FCurveEdViewportClient& Client() { return *Ed->ViewportClient; }
    void Key(const TCHAR* Name, EInputEvent Event) { Client().InputKey(&Port, 0, FName(Name), Event); }
    void Click(int32 X, int32 Y, std::initializer_list<const TCHAR*> Held = {})
    {
        Draw();
        for (const TCHAR* H : Held)
            Key(H, EInputEvent::Pressed);
        Port.SetMousePosition(X, Y);
        Key(TEXT("LeftMouseButton"), EInputEvent::Pressed);
        Key(TEXT("LeftMouseButton"), EInputEvent::Released);
        for (const TCHAR* H : Held)
            Key(H, EInputEvent::Released);
    }
    std::pair<int32, int32> KeyPixel(int32 CurveIndex, int32 KeyIndex, int32 Sub = 0)
    {
        // Where the key's box was drawn (its hit record).
        for (const auto& R : Canvas->GetHitRecords())
            if (auto* K = dynamic_cast<HCurveEdKey*>(R.Proxy.GetReference());
                K && K->CurveIndex == CurveIndex && K->KeyIndex == KeyIndex && K->SubIndex == Sub)
                return {int32(R.Bounds.MinX) + 3, int32(R.Bounds.MinY) + 3};
        ADD_FAILURE() << "no key box " << CurveIndex << "/" << KeyIndex;
        return {-1, -1};
    }
    // Solid tiles drawn this frame: (x, y, w, h, colour).
    struct FTile
    {
        int32 X, Y, W, H;
        FColor Colour;
    };
    std::vector<FTile> Tiles() const
    {
        std::vector<FTile> Out;
        for (const FCanvas::FBatch& B : Canvas->GetPendingBatches())
            if (B.Type == PT_TriangleList && !B.Texture && !B.Material && B.Vertices.size() % 4 == 0)
                for (size_t I = 0; I + 4 <= B.Vertices.size(); I += 4)
                {
                    float X0 = 1e9f, Y0 = 1e9f, X1 = -1e9f, Y1 = -1e9f;
                    for (size_t V = I; V < I + 4; ++V)
                    {
                        X0 = Min(X0, B.Vertices[V].Position.X), X1 = Max(X1, B.Vertices[V].Position.X);
                        Y0 = Min(Y0, B.Vertices[V].Position.Y), Y1 = Max(Y1, B.Vertices[V].Position.Y);
                    }
                    Out.push_back({int32(std::lround(X0)), int32(std::lround(Y0)), int32(std::lround(X1 - X0)),
                                   int32(std::lround(Y1 - Y0)), B.Vertices[I].Color.Quantize()});
                }
        return Out;
    }
    bool HasTile(int32 X, int32 Y, int32 W, int32 H, FColor C) const
    {
        for (const FTile& T : Tiles())
            if (T.X == X && T.Y == Y && T.W == W && T.H == H && T.Colour == C)
                return true;
        return false;
    }

    FViewport Port{560, 200};
    std::unique_ptr<FCanvas> Canvas;
    wxFrame* Frame = nullptr;
    FRecordingCurveEditor* Ed = nullptr;
    UInterpCurveEdSetup* Setup = nullptr;
    UParticleSpriteEmitter* Emitter = nullptr;
    FOwner Owner;
    std::vector<UObject*> Owned;
};
} // namespace

TEST_F(WxVFXCurveEditorTest, DelayAndLifetimePlaceKeysOnTheTimeLineAxis)
{
    // Plain: view = stored + delay; scaled: lifetime x stored / 1000 + delay.
    struct FCase
    {
        float Delay;
        bool bScaled;
        float Stored;
        int32 X;
    };
    const FCase Cases[] = {
        {0.5f, false, 0.0f, 160 + 50}, {0.0f, true, 500.0f, 160 + 100}, {0.5f, true, 500.0f, 160 + 150},
        {0.0f, false, 1.0f, 160 + 100}, {0.25f, true, 1000.0f, 160 + 225},
    };
    for (const FCase& C : Cases)
    {
        Setup->GetCurrentTab().Curves.clear();
        Emitter->LODLevels[0]->RequiredModule->EmitterDelay = C.Delay;
        Curve({{C.Stored, 1.0f}}, TEXT("Size"), C.bScaled);
        Draw();
        EXPECT_EQ(Ed->TimeScale, 2.0f);
        EXPECT_EQ(KeyPixel(0, 0), std::make_pair(C.X, 50)) << C.Delay << " " << C.bScaled << " " << C.Stored;
        // The mapping is back at rest after the draw.
        EXPECT_EQ(Ed->EntryTimeScale, 1.0f);
        EXPECT_EQ(Ed->EntryTimeOffset, 0.0f);
    }
}

TEST_F(WxVFXCurveEditorTest, ScaledKeysRoundTripThroughAddDialogAndMove)
{
    Emitter->LODLevels[0]->RequiredModule->EmitterDelay = 0.0f;
    UDistributionFloatConstantCurve* C = Curve({{0.0f, 0.5f}, {1000.0f, 0.5f}}, TEXT("Size"), true);
    // Ctrl+click at view time 1.0 on the curve makes a key stored at 500.
    Click(260, 100, {TEXT("LeftControl")});
    ASSERT_EQ(C->GetNumKeys(), 3);
    EXPECT_NEAR(C->GetKeyIn(1), 500.0f, 0.01f);
    EXPECT_EQ(C->GetKeyInterpMode(1), CIM_CurveAuto);
    EXPECT_EQ(Ed->KeyInOffset, 0.0f);

    // The time dialog shows view seconds and stores thousandths of the lifetime.
    Ed->ClearKeySelection();
    Ed->AddKeyToSelection(0, 0, 1);
    Ed->Answer = "1.5";
    Ed->DoKeyEntryDialog(IDM_CURVE_SETKEYIN);
    EXPECT_EQ(Ed->Titles.back(), "Set Time");
    EXPECT_EQ(Ed->Asked.back(), "1.000");
    EXPECT_NEAR(C->GetKeyIn(1), 750.0f, 0.01f);
    Ed->Answer = "15";
    Ed->DoKeyEntryDialog(IDM_CURVE_SETKEYFRAME);
    EXPECT_EQ(Ed->Titles.back(), "Set Frame");
    EXPECT_EQ(Ed->Asked.back(), "45.0");
    EXPECT_NEAR(C->GetKeyIn(1), 250.0f, 0.01f);
    // Not a number, or cancelled: nothing changes.
    for (const char* Bad : {"abc", ""})
    {
        Ed->Answer = Bad;
        Ed->DoKeyEntryDialog(IDM_CURVE_SETKEYIN);
        EXPECT_NEAR(C->GetKeyIn(1), 250.0f, 0.01f) << Bad;
    }
    Ed->Answer = "0.75";
    Ed->DoKeyEntryDialog(IDM_CURVE_SETKEYOUT);
    EXPECT_EQ(Ed->Asked.back(), "0.500");
    EXPECT_FLOAT_EQ(C->GetKeyOut(0, 1), 0.75f);

    // A drag of 50 pixels (0.5 s) with Ctrl moves the key by 0.5 / 2 x 1000.
    Draw();
    const auto [X, Y] = KeyPixel(0, 1);
    Port.SetMousePosition(X, Y);
    Key(TEXT("LeftMouseButton"), EInputEvent::Pressed);
    Key(TEXT("LeftControl"), EInputEvent::Pressed);
    Client().MouseMove(&Port, X + 25, Y);
    Client().MouseMove(&Port, X + 50, Y);
    Key(TEXT("LeftMouseButton"), EInputEvent::Released);
    Key(TEXT("LeftControl"), EInputEvent::Released);
    EXPECT_NEAR(C->GetKeyIn(1), 500.0f, 0.5f);
}

TEST_F(WxVFXCurveEditorTest, PasteCopiesTheSourceSubCurveAndRefusesAVanishedSource)
{
    auto* Source = Curve({{0.0f, 1.0f}, {0.0005f, 1.2f}, {1.5f, 0.2f}, {2.0f, 0.8f}});
    auto* Target = Curve({{0.0f, 0.0f}, {1.0f, 0.0f}, {3.0f, 0.0f}}, TEXT("Other"));
    Source->ConstantCurve.Points[2].InterpMode = CIM_Constant;
    Owner.Emitter->LODLevels[0]->RequiredModule->EmitterDelay = 0.0f;

    // Without a source: the message, nothing changes.
    Draw();
    const auto T0 = KeyPixel(1, 0);
    Click(T0.first, T0.second, {TEXT("LeftControl"), TEXT("V")});
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].rfind("コピー元のカーブがありません。\n", 0), 0u);
    EXPECT_EQ(Target->GetNumKeys(), 3);

    Draw();
    const auto S0 = KeyPixel(0, 0);
    Click(S0.first, S0.second, {TEXT("LeftControl"), TEXT("C")});
    auto* VC = Ed->GetVFXViewportClient();
    EXPECT_EQ(VC->CopySourceCurve, 0);
    EXPECT_EQ(VC->CopySourceSubCurve, 0);
    // Onto the copied sub-curve itself: nothing.
    Click(S0.first, S0.second, {TEXT("LeftControl"), TEXT("V")});
    EXPECT_EQ(Source->GetNumKeys(), 4);

    Draw();
    const auto T1 = KeyPixel(1, 0);
    Click(T1.first, T1.second, {TEXT("LeftControl"), TEXT("V")});
    // 0 matches 0, 0.0005 matches 0 too (within 0.001), 1.5 and 2 are new;
    // 1 and 3 keep their place and take the source's value there.
    ASSERT_EQ(Target->GetNumKeys(), 5);
    const float Ins[] = {0.0f, 1.0f, 1.5f, 2.0f, 3.0f};
    const float Outs[] = {1.0f, Source->EvalSub(0, 1.0f), 0.2f, 0.8f, 0.8f};
    for (int32 K = 0; K < 5; ++K)
    {
        EXPECT_FLOAT_EQ(Target->GetKeyIn(K), Ins[K]) << K;
        EXPECT_NEAR(Target->GetKeyOut(0, K), Outs[K], 1e-5f) << K;
    }
    EXPECT_EQ(Target->GetKeyInterpMode(2), CIM_Constant);

    // The source tab gone: refused with the message, never indexed.
    Messages.clear();
    Setup->Tabs.push_back(FCurveEdTab{FString(TEXT("Second")), {}});
    Setup->Tabs.erase(Setup->Tabs.begin());
    Setup->Tabs[0].Curves.push_back(FCurveEdEntry{Target, FString(TEXT("Other")), FColor(0, 0, 255)});
    Setup->ActiveTab = 0;
    VC->CopySourceTab = 3;
    VC->CopySourceCurve = 1;
    Draw();
    const auto T2 = KeyPixel(0, 1);
    Click(T2.first, T2.second, {TEXT("LeftControl"), TEXT("V")});
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_EQ(VC->CopySourceCurve, INDEX_NONE);
    EXPECT_EQ(Target->GetNumKeys(), 5);
    // Removing a curve forgets the source.
    VC->CopySourceCurve = 0;
    Ed->RemoveCurve(0);
    EXPECT_EQ(VC->CopySourceCurve, INDEX_NONE);
}

TEST_F(WxVFXCurveEditorTest, CClickOnAColourKeyPicksItWithGamma)
{
    auto* Colour = Make<UDistributionVectorConstantCurve>(nullptr);
    Colour->ConstantCurve.AddPoint(0.0f, FVector(1.0f, 0.5f, 0.0f), CIM_Linear);
    Setup->AddCurveToCurrentTab(Colour, FString(TEXT("Color")), FColor(255, 255, 255), true);
    auto* Single = Curve({{1.0f, 1.0f}});
    Ed->Chosen = FColor(0, 255, 128);
    Draw();
    const auto P = KeyPixel(0, 0, 1);
    Click(P.first, P.second, {TEXT("C")});
    ASSERT_EQ(Ed->ColourAsked, 1);
    EXPECT_EQ(Ed->Shown, FColor(255, uint8(std::pow(0.5f, 1.0f / 2.2f) * 255.0f), 0, 255));
    EXPECT_FLOAT_EQ(Colour->GetKeyOut(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(Colour->GetKeyOut(1, 0), 1.0f);
    EXPECT_NEAR(Colour->GetKeyOut(2, 0), std::pow(128.0f / 255.0f, 2.2f), 1e-6f);
    // A single-value curve: just selected.
    Draw();
    const auto Q = KeyPixel(1, 0);
    Click(Q.first, Q.second, {TEXT("C")});
    EXPECT_EQ(Ed->ColourAsked, 1);
    EXPECT_TRUE(Ed->KeyIsInSelection(1, 0, 0));
    EXPECT_FLOAT_EQ(Single->GetKeyOut(0, 0), 1.0f);
}

TEST_F(WxVFXCurveEditorTest, GridAndLabelsAreDrawnAtThePartsPixels)
{
    auto* Velocity = Make<UVFXParticleModuleVelocity>(nullptr);
    Curve({{0.0f, 1.0f}}, TEXT("StartVelocity"), false, Velocity);
    Curve({{0.0f, 1.0f}}, TEXT("StartVelocity"));
    Draw();
    // Label rows, colour strips, hide buttons (one for a single sub-curve).
    for (int32 Row : {0, 36})
    {
        EXPECT_TRUE(HasTile(0, Row, 160, 36, Ed->LabelColor)) << Row;
        EXPECT_TRUE(HasTile(0, Row, 6, 36, FColor(255, 128, 0))) << Row;
        EXPECT_TRUE(HasTile(148, Row + 24, 8, 8, FColor(0, 0, 0))) << Row;
        EXPECT_TRUE(HasTile(149, Row + 25, 6, 6, FColor(255, 200, 0))) << Row;
        EXPECT_TRUE(HasTile(8, Row + 24, 8, 8, FColor(0, 0, 0))) << Row;
        EXPECT_TRUE(HasTile(9, Row + 25, 6, 6, FColor(255, 0, 0))) << Row;
        EXPECT_TRUE(HasTile(0, Row + 35, 160, 1, FColor(0, 0, 0))) << Row;
    }
    EXPECT_EQ(Ed->Labels(0), "VelocityWorld");
    EXPECT_EQ(Ed->Labels(1), "StartVelocity");

    // 100 px a second: 0.5 s (50 px) is the first step of at least 35 px;
    // the frame series' first there is 50 frames (5/3 s).
    struct FStep
    {
        float PixelsPerUnit, Min;
        bool bFrames;
        float Step;
    };
    const FStep Steps[] = {{100.0f, 35.0f, false, 0.5f},     {100.0f, 25.0f, false, 0.5f},
                           {40000.0f, 35.0f, false, 0.001f}, {100.0f, 35.0f, true, 1.0f / 0.6f},
                           {1000.0f, 35.0f, false, 0.05f},   {1000.0f, 35.0f, true, 1.0f / 6.0f}};
    for (const FStep& S : Steps)
        EXPECT_NEAR(GetVFXCurveGridStep(S.PixelsPerUnit, S.Min, S.bFrames), S.Step, 1e-6f)
            << S.PixelsPerUnit << " " << S.bFrames;

    // A 160-pixel view draws nothing; 161 draws.
    for (const auto& [W, bDraws] : {std::pair{160, false}, std::pair{161, true}})
    {
        Port.SetSize(W, 200);
        Draw();
        EXPECT_EQ(HasTile(0, 0, 160, 200, Ed->LabelBackgroundColor), bDraws) << W;
    }
}
