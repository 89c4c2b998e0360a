/*
 * Drives the curve editor through its viewport client, as a window would, and checks the pixels,
 * key data, selection, menus and undo steps that result. The fixture puts a float and a vector
 * curve into one setup and wraps it in an editor whose redraws draw at once. Hit tests answer from
 * the last frame drawn, so a frame has to be drawn before a click or a hit query means anything.
 * Many expected numbers rest on the fixture's view of 100 pixels a unit with value 0 at the
 * bottom, and change with it.
 */
#include "Platform/Editor/CurveEditor.h"

#include "Platform/Editor/Transactor.h"
#include "Tests/Platform/Render/RecordingTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace
{
// An editor whose string dialog answers what the test says, and remembers
// what it was shown; a redraw draws at once, as the window does.
class FTestCurveEditor : public FCurveEditor
{
public:
    using FCurveEditor::FCurveEditor;
    void RedrawViewport() override
    {
        FCurveEditor::RedrawViewport();
        if (OnRedraw)
            OnRedraw();
    }
    std::function<void()> OnRedraw;
    // What was shown and the count are recorded before the answer is looked at, so a cancelled
    // dialog is counted too. On cancel OutText stays as the caller passed it.
    bool GetStringFromUser(const FString& Title, const FString&, const FString& Default,
                           FString& OutText) override
    {
        ShownTitle = Title;
        ShownDefault = Default;
        ++DialogCount;
        if (!bAnswer)
            return false;
        OutText = Answer;
        return true;
    }
    bool bAnswer = true;
    FString Answer;
    FString ShownTitle;
    FString ShownDefault;
    int32 DialogCount = 0;
};

struct FPoint
{
    float In, Out;
};

// A 360 x 200 view (a 200 pixel curve area after the 160 pixel labels)
// showing times 0..2 and values 0..2: 100 pixels a second and a unit.
// Curve 0: a float curve with keys (0.5, 0.5), (1.5, 1.5); curve 1: a
// three-component vector curve with keys at 1 and 3.
class CurveEditorTest : public FRecordingRenderTest
{
protected:
    // Classes must be initialised before the first ConstructObject. The order of the two
    // AddCurveToCurrentTab calls fixes the indices the tests use: 0 for the float curve, 1 for the
    // vector.
    void SetUp() override
    {
        FRecordingRenderTest::SetUp();
        UObject::StaticInitClasses();
        Trans = ConstructObject<UTransactor>();
        // The fixture's plain pointer would not keep the transactor through a garbage collection,
        // so it is rooted, as are the setup and the curves.
        Trans->AddToRoot();
        Notify = std::make_unique<FCurveEdTransactionNotify>(Trans);
        Setup = ConstructObject<UInterpCurveEdSetup>(nullptr, NAME_None, RF_Transactional);
        Setup->AddToRoot();
        Float = MakeFloatCurve({{0.5f, 0.5f}, {1.5f, 1.5f}});
        Vector = ConstructObject<UDistributionVectorConstantCurve>(nullptr, NAME_None, RF_Transactional);
        Vector->AddToRoot();
        Vector->ConstantCurve.AddPoint(1.0f, FVector(0.2f, 0.4f, 0.6f), CIM_Linear);
        Vector->ConstantCurve.AddPoint(3.0f, FVector(1.0f, 1.2f, 1.4f), CIM_Linear);
        Setup->AddCurveToCurrentTab(Float, FString(TEXT("Float")), FColor(255, 128, 0), true);
        Setup->AddCurveToCurrentTab(Vector, FString(TEXT("Vector")), FColor(0, 128, 255), true);
        Ed = std::make_unique<FTestCurveEditor>(Setup, Notify.get());
        Ed->StartIn = 0.0f;
        Ed->EndIn = 2.0f;
        Ed->StartOut = 0.0f;
        Ed->EndOut = 2.0f;
        // Tests map points to pixels before any frame is drawn, so the scales have to be right
        // from here on: (360 - 160) / 2 = 100 pixels a second and 200 / 2 = 100 pixels a unit. The
        // ranges are therefore set before the size.
        Ed->SetViewSize(Viewport.GetSizeX(), Viewport.GetSizeY());
        Canvas = std::make_unique<FCanvas>(&Viewport);
        // Hooked up last: DrawFrame needs both the editor and the canvas, so a redraw asked for
        // during the setup above must not reach it.
        Ed->OnRedraw = [this] { DrawFrame(); };
    }
    void TearDown() override
    {
        Canvas.reset();
        Ed.reset();
        for (UObject* O : Owned)
            UObject::StaticDestroyObject(O);
        // The casts give the braced list one common pointer type. Float is left out because
        // MakeFloatCurve has put it in Owned, and listing it here would destroy it twice.
        for (UObject* O :
             {static_cast<UObject*>(Vector), static_cast<UObject*>(Setup), static_cast<UObject*>(Trans)})
            UObject::StaticDestroyObject(O);
        FRecordingRenderTest::TearDown();
    }
    UDistributionFloatConstantCurve* MakeFloatCurve(std::initializer_list<FPoint> Points)
    {
        auto* Curve = ConstructObject<UDistributionFloatConstantCurve>(nullptr, NAME_None, RF_Transactional);
        Curve->AddToRoot();
        for (const FPoint& P : Points)
            Curve->ConstantCurve.AddPoint(P.In, P.Out, CIM_Linear);
        Owned.push_back(Curve);
        return Curve;
    }
    void DrawFrame() { Ed->ViewportClient->Draw(&Viewport, Canvas.get()); }
    FCurveEdViewportClient& Client() { return *Ed->ViewportClient; }
    void Key(const TCHAR* Name, EInputEvent Event) { Client().InputKey(&Viewport, 0, FName(Name), Event); }
    void Press(const TCHAR* Name, int32 X, int32 Y)
    {
        Viewport.SetMousePosition(X, Y);
        Key(Name, EInputEvent::Pressed);
    }
    void Release(const TCHAR* Name, int32 X, int32 Y)
    {
        Viewport.SetMousePosition(X, Y);
        Key(Name, EInputEvent::Released);
    }
    // A left-button drag through the points, frame drawn before the press.
    void Drag(std::initializer_list<std::pair<int32, int32>> Path)
    {
        DrawFrame();
        // The first point is the press, the later ones are moves, and the release repeats the
        // last. With a single point the loop does not run, which is how Click gets a press and a
        // release with no move between. The path must not be empty, since its first point is read
        // at once.
        auto It = Path.begin();
        Press(TEXT("LeftMouseButton"), It->first, It->second);
        for (++It; It != Path.end(); ++It)
            Client().MouseMove(&Viewport, It->first, It->second);
        const auto& Last = *(Path.end() - 1);
        Release(TEXT("LeftMouseButton"), Last.first, Last.second);
    }
    void Click(int32 X, int32 Y) { Drag({{X, Y}}); }
    std::pair<int32, int32> Screen(float In, float Out) const
    {
        int32 X, Y;
        Ed->CurveToScreen(In, Out, X, Y);
        return {X, Y};
    }
    // Gives null both when nothing lies at the pixel and when the proxy there is of another kind,
    // so a null HCurveEdKey does not rule out a curve line at the same place.
    template <class T> T* HitAt(std::pair<int32, int32> P)
    {
        return dynamic_cast<T*>(Client().GetHitProxyAt(P.first, P.second));
    }

    FViewport Viewport{360, 200};
    std::unique_ptr<FCanvas> Canvas;
    UTransactor* Trans = nullptr;
    std::unique_ptr<FCurveEdTransactionNotify> Notify;
    UInterpCurveEdSetup* Setup = nullptr;
    UDistributionFloatConstantCurve* Float = nullptr;
    UDistributionVectorConstantCurve* Vector = nullptr;
    TArray<UObject*> Owned;
    std::unique_ptr<FTestCurveEditor> Ed;
};
} // namespace

// The mapping is X = 160 + In * 100 and Y = 200 - Out * 100, so Y falls as the value rises. For
// 0.005 that gives 160.5 and 199.5, which become 160 and 199. Points outside the view are mapped
// as well, not clamped to its edge.
TEST_F(CurveEditorTest, CurvePointsMapToPixelsRightOfTheLabelColumnAndBack)
{
    struct FCase
    {
        float In, Out;
        int32 X, Y;
    };
    const FCase Cases[] = {
        {0.0f, 0.0f, 160, 200},     // the curve area's bottom left corner
        {1.0f, 1.0f, 260, 100},     //
        {2.0f, 2.0f, 360, 0},       // its top right corner
        {0.005f, 0.005f, 160, 199}, // truncated, not rounded
        {-0.5f, 3.0f, 110, -100},   // outside the view: under the labels, above the top
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.In << ", " << C.Out);
        const auto [X, Y] = Screen(C.In, C.Out);
        EXPECT_EQ(X, C.X);
        EXPECT_EQ(Y, C.Y);
    }
    float In, Out;
    Ed->ScreenToCurve(210, 150, In, Out);
    EXPECT_FLOAT_EQ(In, 0.5f);
    EXPECT_FLOAT_EQ(Out, 0.5f);

    // The scales follow the view: 20 s across the same 200 pixels.
    Ed->EndIn = 20.0f;
    // Writing EndIn leaves the stored scale as it was, so it is worked out again here. At 200 / 20
    // = 10 pixels a second, time 10 lands at 160 + 100 = 260.
    Ed->UpdateScales();
    EXPECT_EQ(Screen(10.0f, 0.0f).first, 260);
}

TEST_F(CurveEditorTest, SnappingRoundsTimesToTheNearestThirtiethOfASecond)
{
    struct FCase
    {
        float In;
        float Frames; // the snapped time in frames
    };
    const FCase Cases[] = {
        {0.0f, 0.0f}, {0.016f, 0.0f}, {0.017f, 1.0f}, {0.05f, 2.0f}, {1.0f, 30.0f}, {-0.02f, -1.0f},
    };
    EXPECT_FLOAT_EQ(Ed->SnapIn(0.017f), 0.017f) << "off: unchanged";
    Ed->bSnapEnabled = true;
    for (const FCase& C : Cases)
        EXPECT_NEAR(Ed->SnapIn(C.In) * 30.0f, C.Frames, 1e-4f) << C.In;

    // A key added at a pixel takes the snapped time: x 204 is 0.44 s, 13.2 frames.
    const int32 Key = Ed->AddNewKeypoint(0, 0, 204, 100);
    // The snapped time 13 / 30 = 0.433 lies before the old first key at 0.5, so the new key takes
    // index 0.
    ASSERT_EQ(Key, 0);
    EXPECT_NEAR(Float->GetKeyIn(0) * 30.0f, 13.0f, 1e-4f);
    EXPECT_EQ(Float->GetNumKeys(), 3);
}

TEST_F(CurveEditorTest, WheelZoomsAroundTheMouseAndToolBarZoomAroundTheCentre)
{
    float InBefore, OutBefore;
    Ed->ScreenToCurve(300, 60, InBefore, OutBefore);
    // Pixel (300, 60) is 1.4 on both axes. One wheel step keeps nine tenths of the span, so the
    // time range becomes 1.4 - 1.26 = 0.14 to 1.4 + 0.54 = 1.94, and 1.4 stays under the mouse.
    Press(TEXT("MouseScrollUp"), 300, 60);
    float InAfter, OutAfter;
    Ed->ScreenToCurve(300, 60, InAfter, OutAfter);
    EXPECT_NEAR(InAfter, InBefore, 1e-4f);
    EXPECT_NEAR(OutAfter, OutBefore, 1e-4f);
    EXPECT_NEAR(Ed->EndIn - Ed->StartIn, 1.8f, 1e-4f);
    EXPECT_NEAR(Ed->EndOut - Ed->StartOut, 1.8f, 1e-4f);
    EXPECT_NEAR(Ed->PixelsPerIn, 200.0f / 1.8f, 1e-2f);

    // A step down has to undo a step up exactly. Factors such as 0.9 and 1.1 would not do, as
    // their product is 0.99.
    Press(TEXT("MouseScrollDown"), 300, 60);
    EXPECT_NEAR(Ed->StartIn, 0.0f, 1e-4f);
    EXPECT_NEAR(Ed->EndIn, 2.0f, 1e-4f);

    EXPECT_TRUE(Ed->OnMenuCommand(IDM_CURVE_ZOOMIN));
    EXPECT_NEAR(Ed->StartIn, 0.2f, 1e-4f);
    EXPECT_NEAR(Ed->EndIn, 1.8f, 1e-4f);
}

TEST_F(CurveEditorTest, FitTakesTheVisibleCurvesWithATenthMarginEachSide)
{
    // The margin is a tenth of the fitted span on each axis: 2.5 seconds give 0.25 and 1.3 units
    // give 0.13. The lowest value comes from the vector curve and the highest from the float
    // curve, so both have to be measured.
    Ed->FitView();
    // Times 0.5..3 of both curves, values 0.2..1.5 of their keys.
    EXPECT_NEAR(Ed->StartIn, 0.25f, 1e-5f);
    EXPECT_NEAR(Ed->EndIn, 3.25f, 1e-5f);
    EXPECT_NEAR(Ed->StartOut, 0.2f - 0.13f, 1e-5f);
    EXPECT_NEAR(Ed->EndOut, 1.5f + 0.13f, 1e-5f);

    // Hidden curves and hidden sub-curves do not count.
    Ed->ToggleCurveHidden(0);
    Ed->ToggleSubCurveHidden(1, 0);
    Ed->FitView();
    EXPECT_NEAR(Ed->StartIn, 0.8f, 1e-5f);
    EXPECT_NEAR(Ed->EndIn, 3.2f, 1e-5f);
    EXPECT_NEAR(Ed->StartOut, 0.4f - 0.1f, 1e-5f);
    EXPECT_NEAR(Ed->EndOut, 1.4f + 0.1f, 1e-5f);

    // Nothing shown: the view stays.
    Ed->ToggleCurveHidden(1);
    Ed->FitView();
    EXPECT_NEAR(Ed->StartIn, 0.8f, 1e-5f);
}

TEST_F(CurveEditorTest, KeysLabelsAndHideButtonsAnswerAtTheirPixels)
{
    DrawFrame();
    const auto* FloatKey = HitAt<HCurveEdKey>(Screen(1.5f, 1.5f));
    ASSERT_NE(FloatKey, nullptr);
    EXPECT_EQ(FloatKey->CurveIndex, 0);
    EXPECT_EQ(FloatKey->SubIndex, 0);
    EXPECT_EQ(FloatKey->KeyIndex, 1);
    // The vector's second component at time 1 (value 0.4), three pixels off centre.
    const auto [VX, VY] = Screen(1.0f, 0.4f);
    // A key still answers three pixels off centre on both axes but no longer at four, which pins
    // the edge of its hit box.
    const auto* VectorKey = HitAt<HCurveEdKey>({VX + 3, VY - 3});
    ASSERT_NE(VectorKey, nullptr);
    EXPECT_EQ(VectorKey->CurveIndex, 1);
    EXPECT_EQ(VectorKey->SubIndex, 1);
    EXPECT_EQ(VectorKey->KeyIndex, 0);
    EXPECT_EQ(HitAt<HCurveEdKey>({VX + 4, VY}), nullptr);

    // Label rows are 36 pixels: the second row, its hide button, its sub-curve buttons.
    const auto* Label = HitAt<HCurveEdLabel>({80, 36 + 10});
    ASSERT_NE(Label, nullptr);
    EXPECT_EQ(Label->CurveIndex, 1);
    // Buttons sit at offsets inside the row. Sub-curve buttons start at x 8 and are 12 pixels
    // apart, so 8 + 12 * 2 + 3 = 35 is three pixels into the third one, sub-curve 2.
    const auto* Hide = HitAt<HCurveEdHideCurve>({150, 36 + 26});
    ASSERT_NE(Hide, nullptr);
    EXPECT_EQ(Hide->CurveIndex, 1);
    const auto* HideSub = HitAt<HCurveEdHideSubCurve>({8 + 12 * 2 + 3, 36 + 27});
    ASSERT_NE(HideSub, nullptr);
    EXPECT_EQ(HideSub->SubIndex, 2);
    // The float curve has no sub-curve buttons; below the rows is the background.
    EXPECT_NE(HitAt<HCurveEdLabel>({11, 27}), nullptr);
    EXPECT_NE(HitAt<HCurveEdLabelBkg>({80, 150}), nullptr);
    // The curve line between the keys.
    const auto* Line = HitAt<HCurveEdLine>(Screen(1.0f, 1.0f));
    ASSERT_NE(Line, nullptr);
    EXPECT_EQ(Line->CurveIndex, 0);
}

TEST_F(CurveEditorTest, HiddenCurvesAndSubCurvesAreNeitherDrawnNorHit)
{
    const auto FloatKey = Screen(1.5f, 1.5f);
    const auto VectorKey = Screen(1.0f, 0.6f); // sub-curve 2
    const auto Sub1Key = Screen(1.0f, 0.4f);
    // The hide buttons work by a click.
    DrawFrame();
    Click(150, 26);
    Click(8 + 12 * 2 + 3, 36 + 27);
    EXPECT_TRUE(Ed->IsCurveHidden(0));
    EXPECT_TRUE(Ed->IsSubCurveHidden(1, 2));
    EXPECT_FALSE(Ed->IsSubCurveHidden(1, 1));
    DrawFrame();
    EXPECT_EQ(HitAt<HCurveEdKey>(FloatKey), nullptr);
    EXPECT_EQ(HitAt<HCurveEdLine>(FloatKey), nullptr);
    EXPECT_EQ(HitAt<HCurveEdKey>(VectorKey), nullptr);
    EXPECT_NE(HitAt<HCurveEdKey>(Sub1Key), nullptr);

    // Shown again, both answer.
    Click(150, 26);
    Click(8 + 12 * 2 + 3, 36 + 27);
    DrawFrame();
    EXPECT_NE(HitAt<HCurveEdKey>(FloatKey), nullptr);
    EXPECT_NE(HitAt<HCurveEdKey>(VectorKey), nullptr);
}

// One key goes because its sub-curve is hidden, another because its whole curve is. Component 1 of
// the vector stays visible, so its key must survive the hiding of component 2.
TEST_F(CurveEditorTest, HidingACurveDropsItsKeysFromTheSelection)
{
    Ed->AddKeyToSelection(0, 0, 1);
    Ed->AddKeyToSelection(1, 2, 0);
    Ed->AddKeyToSelection(1, 1, 0);
    Ed->ToggleSubCurveHidden(1, 2);
    Ed->ToggleCurveHidden(0);
    ASSERT_EQ(Ed->GetSelectedKeys().size(), 1u);
    EXPECT_EQ(Ed->GetSelectedKeys()[0].SubIndex, 1);
}

TEST_F(CurveEditorTest, CtrlDragMovesTheSelectedKeyWithAndWithoutSnapping)
{
    struct FCase
    {
        bool bSnap;
        int32 DX, DY;
        float In, Out;
    };
    const FCase Cases[] = {
        {false, 17, -20, 1.5f + 0.17f, 1.5f + 0.2f},
        {true, 17, -20, 50.0f / 30.0f, 1.5f + 0.2f}, // 1.67 s is 50.1 frames
        {true, -10, 0, 42.0f / 30.0f, 1.5f},         // 1.4 s is 42 frames
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "snap " << C.bSnap << " dx " << C.DX);
        // The points are written directly so that each case starts from the same key, which the
        // case before has moved.
        Float->ConstantCurve.Points[1].InVal = 1.5f;
        Float->ConstantCurve.Points[1].OutVal = 1.5f;
        Ed->bSnapEnabled = C.bSnap;
        const auto [X, Y] = Screen(1.5f, 1.5f);
        Click(X, Y); // selects only this key
        ASSERT_TRUE(Ed->KeyIsInSelection(0, 0, 1));
        Key(TEXT("LeftControl"), EInputEvent::Pressed);
        // The first pixels are the click's slack; the rest moves the key.
        const int32 Slack = C.DX < 0 ? -3 : 3;
        // The first 3 pixels leave the key where it is, so DX alone counts: 17 pixels are 0.17 s
        // and give 1.67, or frame 50 once snapped. Screen Y grows downwards, so a DY of -20 raises
        // the value by 0.2.
        Drag({{X, Y}, {X + Slack, Y}, {X + Slack + C.DX, Y + C.DY}});
        Key(TEXT("LeftControl"), EInputEvent::Released);
        EXPECT_NEAR(Float->GetKeyIn(1), C.In, 1e-4f);
        EXPECT_NEAR(Float->GetKeyOut(0, 1), C.Out, 1e-4f);
        EXPECT_NEAR(Float->GetKeyIn(0), 0.5f, 1e-6f) << "the other key stays";
    }
}

TEST_F(CurveEditorTest, AKeyMovedPastItsNeighbourKeepsItsSelectionAndMovesOnce)
{
    // Both sub-curves 0 and 1 of the vector's first key selected: the time
    // moves once, not twice; the key becomes the second and stays selected.
    Ed->AddKeyToSelection(1, 0, 0);
    Ed->AddKeyToSelection(1, 1, 0);
    Ed->BeginEdit({Vector});
    // Time 1 plus 2.5 is 3.5, beyond the neighbour at 3, so the two keys change places. Both
    // selection entries name one key, because the three components share its time; adding the
    // offset for each entry would end at 6. Values are separate, so 0.1 goes to components 0 and 1
    // alone.
    Ed->MoveSelectedKeys(2.5f, 0.1f);
    Ed->EndEdit();
    EXPECT_NEAR(Vector->GetKeyIn(1), 3.5f, 1e-5f);
    EXPECT_NEAR(Vector->GetKeyIn(0), 3.0f, 1e-5f);
    for (const FCurveEdSelKey& Sel : Ed->GetSelectedKeys())
        EXPECT_EQ(Sel.KeyIndex, 1);
    EXPECT_NEAR(Vector->GetKeyOut(0, 1), 0.3f, 1e-5f);
    EXPECT_NEAR(Vector->GetKeyOut(1, 1), 0.5f, 1e-5f);
    EXPECT_NEAR(Vector->GetKeyOut(2, 1), 0.6f, 1e-5f) << "not selected";
}

TEST_F(CurveEditorTest, MovedValuesStayWithinClampAndByteColourLimits)
{
    FCurveEdTab& Tab = Setup->GetCurrentTab();
    Tab.Curves[0].bClamp = true;
    Tab.Curves[0].ClampLow = 0.0f;
    Tab.Curves[0].ClampHigh = 1.6f;
    Ed->AddKeyToSelection(0, 0, 1);
    // The key would reach 2.5 and is held at 1.6. The next move takes the unclamped 2.5 to 2.0,
    // still over the limit, and the third takes it to 1.5. Had the second move started from the
    // clamped 1.6, it would have given 1.1 at once.
    Ed->MoveSelectedKeys(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(Float->GetKeyOut(0, 1), 1.6f);
    // Back down by less than it went over: the unclamped value is kept while dragging.
    Ed->MoveSelectedKeys(0.0f, -0.5f);
    EXPECT_FLOAT_EQ(Float->GetKeyOut(0, 1), 1.6f);
    Ed->MoveSelectedKeys(0.0f, -0.5f);
    EXPECT_FLOAT_EQ(Float->GetKeyOut(0, 1), 1.5f);

    Tab.Curves[0].bClamp = false;
    Tab.Curves[0].bColorCurve = true;
    Ed->MoveSelectedKeys(0.0f, 300.0f);
    EXPECT_FLOAT_EQ(Float->GetKeyOut(0, 1), 255.9f);
}

TEST_F(CurveEditorTest, AMoveIsOneUndoStepAndRedoAppliesItAgain)
{
    const auto [X, Y] = Screen(0.5f, 0.5f);
    Click(X, Y);
    Key(TEXT("LeftControl"), EInputEvent::Pressed);
    Drag({{X, Y}, {X + 10, Y}, {X + 30, Y - 10}, {X + 40, Y - 20}});
    const float MovedIn = Float->GetKeyIn(0);
    EXPECT_GT(MovedIn, 0.6f);
    // The three moves of the drag share one transaction, and the plain click before them has added
    // none.
    EXPECT_EQ(Trans->UndoCount(), 1);
    EXPECT_FALSE(Trans->IsActive());

    // Control is still held; without it Z would switch on zoom mode instead. Undo also empties the
    // selection, whose key indices could name other keys in the restored curve.
    Press(TEXT("Z"), X, Y); // Ctrl+Z
    EXPECT_FLOAT_EQ(Float->GetKeyIn(0), 0.5f);
    EXPECT_FLOAT_EQ(Float->GetKeyOut(0, 0), 0.5f);
    EXPECT_TRUE(Ed->GetSelectedKeys().empty());
    Release(TEXT("Z"), X, Y);
    Press(TEXT("Y"), X, Y);
    EXPECT_FLOAT_EQ(Float->GetKeyIn(0), MovedIn);
    Key(TEXT("LeftControl"), EInputEvent::Released);
}

TEST_F(CurveEditorTest, CtrlClickOnACurveAddsASelectedKeyThere)
{
    Ed->AddKeyToSelection(0, 0, 1);
    const auto [X, Y] = Screen(1.0f, 1.0f);
    Key(TEXT("RightControl"), EInputEvent::Pressed);
    // Time 1.0 lies between the keys at 0.5 and 1.5, so the new key gets index 1 and the key
    // selected before moves up to 2. The selection is replaced, not extended. One pixel is worth
    // 0.01, hence the tolerance.
    Click(X, Y);
    Key(TEXT("RightControl"), EInputEvent::Released);
    ASSERT_EQ(Float->GetNumKeys(), 3);
    EXPECT_NEAR(Float->GetKeyIn(1), 1.0f, 0.01f);
    EXPECT_NEAR(Float->GetKeyOut(0, 1), 1.0f, 0.01f) << "on the curve";
    ASSERT_EQ(Ed->GetSelectedKeys().size(), 1u);
    EXPECT_EQ(Ed->GetSelectedKeys()[0].KeyIndex, 1);
    EXPECT_EQ(Trans->UndoCount(), 1);

    // A plain click on the curve adds nothing.
    Click(X + 40, Screen(1.4f, 1.4f).second);
    EXPECT_EQ(Float->GetNumKeys(), 3);

    // An entry without a curve gets no key.
    Setup->GetCurrentTab().Curves.push_back(FCurveEdEntry{Setup, FString(TEXT("None")), FColor(1, 2, 3)});
    // The entry's object is the setup itself, which is no curve. INDEX_NONE is needed as the
    // answer because 0 is a valid key index.
    EXPECT_EQ(Ed->AddNewKeypoint(2, 0, X, Y), INDEX_NONE);
}

TEST_F(CurveEditorTest, DeleteRemovesEachSelectedKeyOnce)
{
    Float->ConstantCurve.AddPoint(1.0f, 1.0f, CIM_Linear);
    // Key 0 of the vector on two sub-curves, keys 0 and 2 of the float.
    Ed->AddKeyToSelection(1, 0, 0);
    Ed->AddKeyToSelection(1, 2, 0);
    Ed->AddKeyToSelection(0, 0, 0);
    Ed->AddKeyToSelection(0, 0, 2);
    // Removing key 0 of the float curve moves its key 2 down to 1, so the indices cannot simply be
    // used in rising order. Key 0 of the vector is selected twice but must go once: a second
    // removal would take the key at time 3.
    Press(TEXT("Delete"), 0, 0);
    ASSERT_EQ(Float->GetNumKeys(), 1);
    EXPECT_FLOAT_EQ(Float->GetKeyIn(0), 1.0f);
    ASSERT_EQ(Vector->GetNumKeys(), 1);
    EXPECT_FLOAT_EQ(Vector->GetKeyIn(0), 3.0f);
    EXPECT_TRUE(Ed->GetSelectedKeys().empty());
    Trans->Undo();
    EXPECT_EQ(Float->GetNumKeys(), 3);
    EXPECT_EQ(Vector->GetNumKeys(), 2);
}

TEST_F(CurveEditorTest, KeyMenuEntriesSetTimeFrameOrValueFromTheTypedNumber)
{
    struct FCase
    {
        int32 Command;
        const TCHAR* Typed;
        const TCHAR* Default;
        float In, Out;
    };
    // The default shows where the key is now, with three decimals for time and value and one for
    // frames: 1.5 * 30 = 45.0. A typed frame is divided by 30, so 15 gives 0.5. Blanks around the
    // number are accepted, but 1.2x is refused as a whole, not read as 1.2.
    const FCase Cases[] = {
        {IDM_CURVE_SETKEYIN, TEXT("0.75"), TEXT("1.500"), 0.75f, 1.5f},
        {IDM_CURVE_SETKEYFRAME, TEXT(" 15 "), TEXT("45.0"), 0.5f, 1.5f},
        {IDM_CURVE_SETKEYOUT, TEXT("-2.5"), TEXT("1.500"), 1.5f, -1.0f}, // clamped to the entry's low bound
        {IDM_CURVE_SETKEYOUT, TEXT("abc"), TEXT("1.500"), 1.5f, 1.5f},   // not a number: nothing
        {IDM_CURVE_SETKEYIN, TEXT("1.2x"), TEXT("1.500"), 1.5f, 1.5f},
        {IDM_CURVE_SETKEYIN, TEXT(""), TEXT("1.500"), 1.5f, 1.5f},
    };
    FCurveEdTab& Tab = Setup->GetCurrentTab();
    Tab.Curves[0].bClamp = true;
    Tab.Curves[0].ClampLow = -1.0f;
    Tab.Curves[0].ClampHigh = 5.0f;
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.Command << " " << FString(C.Typed).ToUtf8());
        Float->ConstantCurve.Points = {};
        Float->ConstantCurve.AddPoint(0.25f, 0.0f, CIM_Linear);
        Float->ConstantCurve.AddPoint(1.5f, 1.5f, CIM_Linear);
        Ed->ClearKeySelection();
        Ed->AddKeyToSelection(0, 0, 1);
        Ed->Answer = C.Typed;
        EXPECT_TRUE(Ed->OnMenuCommand(C.Command));
        EXPECT_EQ(Ed->ShownDefault, FString(C.Default));
        // The key's new place: a time before 0.25 would make it the first.
        const int32 Moved = Float->GetKeyIn(0) == 0.25f ? 1 : 0;
        EXPECT_NEAR(Float->GetKeyIn(Moved), C.In, 1e-5f);
        EXPECT_NEAR(Float->GetKeyOut(0, Moved), C.Out, 1e-5f);
        ASSERT_EQ(Ed->GetSelectedKeys().size(), 1u);
        EXPECT_EQ(Ed->GetSelectedKeys()[0].KeyIndex, Moved) << "the selection follows the key";
    }
    // A time before the other key makes it the first key; the selection follows.
    Ed->Answer = TEXT("0.1");
    Ed->OnMenuCommand(IDM_CURVE_SETKEYIN);
    EXPECT_FLOAT_EQ(Float->GetKeyIn(0), 0.1f);
    EXPECT_EQ(Ed->GetSelectedKeys()[0].KeyIndex, 0);

    // Cancelled, or more than one key selected: nothing.
    Ed->bAnswer = false;
    Ed->OnMenuCommand(IDM_CURVE_SETKEYIN);
    EXPECT_FLOAT_EQ(Float->GetKeyIn(0), 0.1f);
    Ed->bAnswer = true;
    Ed->AddKeyToSelection(0, 0, 1);
    // Two keys are selected by now, so the command has to give up before it asks; the unchanged
    // count shows that no dialog opened.
    const int32 Dialogs = Ed->DialogCount;
    Ed->OnMenuCommand(IDM_CURVE_SETKEYIN);
    EXPECT_EQ(Ed->DialogCount, Dialogs);
}

TEST_F(CurveEditorTest, RightClicksShowTheKeyCurveAndTabMenus)
{
    DrawFrame();
    const auto [X, Y] = Screen(0.5f, 0.5f);
    Press(TEXT("RightMouseButton"), X, Y);
    Release(TEXT("RightMouseButton"), X, Y);
    ASSERT_NE(Ed->LastMenu, nullptr);
    EXPECT_NE(Ed->LastMenu->FindItem(IDM_CURVE_SETKEYIN), nullptr);
    EXPECT_NE(Ed->LastMenu->FindItem(IDM_CURVE_SETKEYFRAME), nullptr);
    EXPECT_NE(Ed->LastMenu->FindItem(IDM_CURVE_MODE_CONSTANT), nullptr);
    EXPECT_TRUE(Ed->KeyIsInSelection(0, 0, 0)) << "the key right-clicked is selected";

    // Cleared so that the next check cannot pass on the previous menu. From here on the release
    // alone is sent, since the menu opens when the button comes up.
    Ed->LastMenu.reset();
    Release(TEXT("RightMouseButton"), 80, 36 + 10);
    ASSERT_NE(Ed->LastMenu, nullptr);
    EXPECT_NE(Ed->LastMenu->FindItem(IDM_CURVE_REMOVECURVE), nullptr);
    EXPECT_EQ(Ed->RightClickCurveIndex, 1);

    Ed->LastMenu.reset();
    Release(TEXT("RightMouseButton"), 80, 150);
    ASSERT_NE(Ed->LastMenu, nullptr);
    const FEditorMenuItem* Tab = Ed->LastMenu->FindItem(IDM_CURVE_TAB_FIRST);
    ASSERT_NE(Tab, nullptr);
    EXPECT_TRUE(Tab->bChecked);
    EXPECT_FALSE(Ed->LastMenu->FindItem(IDM_CURVE_TAB_DELETE)->bEnabled) << "the only tab stays";
}

TEST_F(CurveEditorTest, RemovingACurveKeepsTheSelectionOnTheOtherCurves)
{
    Ed->AddKeyToSelection(0, 0, 0);
    Ed->AddKeyToSelection(1, 1, 1);
    // Removing entry 0 moves the vector curve from index 1 to 0, so the selected key's CurveIndex
    // has to go down with it, while the key of the removed curve drops out.
    Ed->RightClickCurveIndex = 0;
    EXPECT_TRUE(Ed->OnMenuCommand(IDM_CURVE_REMOVECURVE));
    ASSERT_EQ(Ed->NumCurves(), 1);
    EXPECT_EQ(Ed->GetEntry(0)->CurveObject, Vector);
    ASSERT_EQ(Ed->GetSelectedKeys().size(), 1u);
    EXPECT_EQ(Ed->GetSelectedKeys()[0].CurveIndex, 0);
    // The stale right-click index removes nothing more.
    EXPECT_TRUE(Ed->OnMenuCommand(IDM_CURVE_REMOVECURVE));
    EXPECT_EQ(Ed->NumCurves(), 1);
}

TEST_F(CurveEditorTest, TabsAreMadeChosenAndDeletedButTheLastStays)
{
    Ed->AddKeyToSelection(0, 0, 0);
    Ed->Answer = TEXT("  Second ");
    // The typed name is trimmed and the new tab becomes active at once. It has no curves, so the
    // key selected on the first tab has to go.
    Ed->OnMenuCommand(IDM_CURVE_TAB_CREATE);
    ASSERT_EQ(Setup->Tabs.size(), 2u);
    EXPECT_EQ(Setup->Tabs[1].TabName, FString(TEXT("Second")));
    EXPECT_EQ(Setup->ActiveTab, 1);
    EXPECT_EQ(Ed->NumCurves(), 0);
    EXPECT_TRUE(Ed->GetSelectedKeys().empty());

    Ed->OnMenuCommand(IDM_CURVE_TAB_FIRST);
    EXPECT_EQ(Ed->NumCurves(), 2);
    Ed->OnMenuCommand(IDM_CURVE_TAB_FIRST + 7); // no such tab
    EXPECT_EQ(Setup->ActiveTab, 0);

    EXPECT_TRUE(Ed->DeleteTab(0));
    EXPECT_EQ(Setup->ActiveTab, 0);
    EXPECT_EQ(Setup->Tabs[0].TabName, FString(TEXT("Second")));
    EXPECT_FALSE(Ed->DeleteTab(0));
    EXPECT_EQ(Setup->Tabs.size(), 1u);
}

TEST_F(CurveEditorTest, CtrlAltDragSelectsTheKeysInTheBox)
{
    // A box around time 1 from value 0.3 to 0.7: the vector's sub-curves 1 and 2.
    const auto [X0, Y0] = Screen(0.9f, 0.7f);
    const auto [X1, Y1] = Screen(1.1f, 0.3f);
    Ed->AddKeyToSelection(0, 0, 1);
    Key(TEXT("LeftControl"), EInputEvent::Pressed);
    Key(TEXT("LeftAlt"), EInputEvent::Pressed);
    Viewport.SetMousePosition(X0, Y0);
    DrawFrame();
    ASSERT_EQ(Client().GetHitProxyAt(X0, Y0), nullptr) << "the box starts on nothing";
    // The box covers about x 250 to 270 and y 130 to 170. The vector's keys at time 1 stand at x
    // 260 with y 180, 160 and 140, so component 0 falls below it. The float key selected earlier
    // is outside and gets dropped.
    Drag({{X0, Y0}, {X1, Y1}});
    Key(TEXT("LeftAlt"), EInputEvent::Released);
    Key(TEXT("LeftControl"), EInputEvent::Released);
    ASSERT_EQ(Ed->GetSelectedKeys().size(), 2u);
    EXPECT_TRUE(Ed->KeyIsInSelection(1, 1, 0));
    EXPECT_TRUE(Ed->KeyIsInSelection(1, 2, 0));
}

TEST_F(CurveEditorTest, DraggingTheBackgroundPansAndAClickClearsTheSelection)
{
    Ed->AddKeyToSelection(0, 0, 0);
    // The content follows the mouse: 20 pixels to the right bring in times 0.2 earlier, and 10
    // pixels up bring in values 0.1 lower.
    Drag({{300, 150}, {320, 140}});
    EXPECT_NEAR(Ed->StartIn, -0.2f, 1e-5f);
    EXPECT_NEAR(Ed->StartOut, -0.1f, 1e-5f);
    EXPECT_EQ(Ed->GetSelectedKeys().size(), 1u) << "a drag keeps the selection";
    Click(300, 150);
    EXPECT_TRUE(Ed->GetSelectedKeys().empty());
}

TEST_F(CurveEditorTest, DraggingATangentHandleSetsUserTangents)
{
    Float->ConstantCurve.Points[1].InterpMode = CIM_CurveAuto;
    Ed->AddKeyToSelection(0, 0, 1);
    DrawFrame();
    // The leave handle of the key at (1.5, 1.5) lies 30 pixels along its tangent.
    float Arrive, Leave;
    Float->GetTangents(0, 1, Arrive, Leave);
    const auto [KX, KY] = Screen(1.5f, 1.5f);
    // Both axes have 100 pixels a unit here, so the tangent is also the slope on screen. The
    // direction (1, Leave) is scaled to 30 pixels, with Y subtracted because it grows downwards.
    const float Len = std::sqrt(1.0f + Leave * Leave);
    const int32 HX = KX + int32(30.0f / Len), HY = KY - int32(30.0f * Leave / Len);
    ASSERT_NE(HitAt<HCurveEdKeyHandle>({HX, HY}), nullptr);
    // The drop point is 20 pixels right of the key and 40 above it, a slope of 2. The arrive
    // tangent follows although the leave handle is dragged.
    Drag({{HX, HY}, {KX + 20, KY - 40}});
    Float->GetTangents(0, 1, Arrive, Leave);
    EXPECT_NEAR(Leave, 2.0f, 0.05f);
    EXPECT_NEAR(Arrive, 2.0f, 0.05f);
    EXPECT_EQ(Float->GetKeyInterpMode(1), CIM_CurveUser);
    EXPECT_EQ(Trans->UndoCount(), 1);
}

TEST_F(CurveEditorTest, ZoomModeDragsNarrowTheRanges)
{
    Press(TEXT("Z"), 250, 100);
    EXPECT_TRUE(Ed->bZoomMode);
    Press(TEXT("LeftMouseButton"), 250, 100);
    Client().MouseMove(&Viewport, 250, 90); // up 10: clamped to 5 steps of 1.5 %
    Release(TEXT("LeftMouseButton"), 250, 90);
    // Five steps of 1.5 % are 7.5 %, and 7.5 % of the span of 2 is 0.15, taken off each end of the
    // value range. The drag is vertical, so the times stay.
    EXPECT_NEAR(Ed->StartOut, 0.15f, 1e-5f);
    EXPECT_NEAR(Ed->EndOut, 1.85f, 1e-5f);
    EXPECT_NEAR(Ed->StartIn, 0.0f, 1e-6f);
    Release(TEXT("Z"), 250, 90);
    EXPECT_FALSE(Ed->bZoomMode);
}

TEST_F(CurveEditorTest, GridStepsReachTheMinimumSpacing)
{
    struct FCase
    {
        float PixelsPerUnit, MinPixels, Step;
    };
    // A step has to cover at least the minimum: at 100 pixels a unit 0.5 covers 50, while 0.1
    // would cover 10. At 3.5 pixels a unit a step of 10 covers exactly 35, which is enough.
    const FCase Cases[] = {
        {100.0f, 35.0f, 0.5f}, {100.0f, 25.0f, 0.5f}, {1000.0f, 35.0f, 0.05f},
        {10.0f, 35.0f, 5.0f},  {3.5f, 35.0f, 10.0f},
    };
    for (const FCase& C : Cases)
        EXPECT_FLOAT_EQ(GetCurveEdGridStep(C.PixelsPerUnit, C.MinPixels), C.Step) << C.PixelsPerUnit;
    EXPECT_FLOAT_EQ(GetCurveEdGridStep(0.0f, 35.0f), 1.0f);
}

TEST_F(CurveEditorTest, ANarrowOrPushedViewDrawsWithoutFault)
{
    // No wider than the labels: only the background.
    FViewport Narrow(160, 200);
    Ed->ViewportClient->Draw(&Narrow, Canvas.get());
    EXPECT_EQ(Client().GetHitProxyAt(10, 10), nullptr);
    // A view far off in time and tiny in span still draws a bounded grid.
    Ed->StartIn = 1e7f;
    // Near 1e7 neighbouring floats are 1 apart, so this span is a single float step. A grid loop
    // that added a smaller step to its position would stay in place and not end.
    Ed->EndIn = 1e7f + 1.0f;
    DrawFrame();
    Ed->StartIn = 0.0f;
    Ed->EndIn = 1.0f;
    Ed->ZoomView(1e-9f);
    // A span of 1e-9 around 0.5 is finer than a float can hold, so both ends would become equal.
    // The zoom has to stop while the span is still above zero.
    EXPECT_GT(Ed->EndIn - Ed->StartIn, 0.0f);
    DrawFrame();
}
