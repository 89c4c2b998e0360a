// The sprite set time line without its window: rows, header and key markers
// as drawn on a recording canvas, the proxies, the frame-snapped bar and key
// drags with their refusals, key selection and deletion, zoom and pan.
#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteSetTimeLine.h"
#include "Platform/Editor/CurveEditor.h"
#include "Platform/Editor/EditorMessage.h"
#include "Tests/Development/Src/VFXEditor/SpriteSet/VFXSpriteSetViewsTestKit.h"

#include <memory>

namespace
{
// The sprite set editor as far as the time line goes: the selection, which
// clears the key selection when it changes.
class FTestTimeLine : public FVFXSpriteSetTimeLineEditor
{
public:
    using FVFXSpriteSetTimeLineEditor::FVFXSpriteSetTimeLineEditor;
    UVFXSpriteSet* GetSpriteSet() const override { return Set; }
    UObject* GetSelectedObject() const override { return Selected; }
    void SelectObject(UObject* Object) override
    {
        // Selecting the same object again keeps its keys, which shift-clicks on one sprite depend
        // on. Tests that write Selected directly bypass this and leave the key selection alone.
        if (Object != Selected)
            ViewportClient->ClearKeySelection();
        Selected = Object;
    }
    // There is no property window or preview here, so the two notifications are just counted for
    // the tests to compare.
    void RefreshPropertyWindow() override { ++PropertyRefreshes; }
    void UpdatePreviewLength() override { ++PreviewLengthUpdates; }

    UVFXSpriteSet* Set = nullptr;
    UObject* Selected = nullptr;
    int32 PropertyRefreshes = 0;
    int32 PreviewLengthUpdates = 0;
};

const FColor Black(0, 0, 0);
const FColor White(255, 255, 255);
const FColor Orange(255, 128, 0);

class SpriteSetTimeLineTest : public FSpriteSetViewsTest
{
protected:
    void SetUp() override
    {
        FSpriteSetViewsTest::SetUp();
        // The handler stands in for the message box: it keeps the text and returns Answer as it is
        // at the time of the call, so a test can change the reply between two questions.
        appSetMessageBoxHandler([this](EAppMsgType, const FString&, const FString& Text)
                                {
                                    Questions.push_back(Text);
                                    return int32(Answer);
                                });
    }
    void TearDown() override
    {
        // The time line was given a raw pointer to the curve editor, so it is destroyed first.
        TimeLine.reset();
        Curve.reset();
        Canvas.reset();
        // The handler captured this fixture, so it must be removed before the fixture is gone.
        appSetMessageBoxHandler(nullptr);
        FSpriteSetViewsTest::TearDown();
    }
    // The time line on a 560 x 300 view showing 0..2 s: 200 pixels a second,
    // time 0 at x 160.
    void Open()
    {
        Curve = std::make_unique<FCurveEditor>(nullptr);
        Curve->StartIn = 0.0f;
        Curve->EndIn = 2.0f;
        TimeLine = std::make_unique<FTestTimeLine>(Curve.get());
        TimeLine->Set = Set;
        // Selected is set directly, so a test begins with the set itself selected and no sprite.
        TimeLine->Selected = Set;
    }
    FVFXSpriteSetTimeLineEdViewportClient& Client() { return *TimeLine->ViewportClient; }
    std::vector<FDrawnElement> Draw()
    {
        // Every call draws on a new canvas, so the returned elements come from this draw alone.
        // The canvas stays in a member and outlives the call.
        Canvas = std::make_unique<FCanvas>(&Viewport);
        Client().Draw(&Viewport, Canvas.get());
        return DrawnElements(*Canvas);
    }
    void Key(const TCHAR* Name, EInputEvent Event, int32 X = 0, int32 Y = 0)
    {
        // The position is set before the event because a mouse button acts at the viewport's mouse
        // position. Keyboard keys use the defaults and so move the mouse to 0, 0.
        Viewport.SetMousePosition(X, Y);
        Client().InputKey(&Viewport, 0, FName(Name), Event);
    }
    void Click(int32 X, int32 Y)
    {
        // Drawing first brings the hit proxies up to date with what the test has just changed.
        Draw();
        Key(TEXT("LeftMouseButton"), EInputEvent::Pressed, X, Y);
        Key(TEXT("LeftMouseButton"), EInputEvent::Released, X, Y);
    }
    // A left drag from (X, Y) through the x positions.
    void DragX(int32 X, int32 Y, std::initializer_list<int32> Path)
    {
        Draw();
        Key(TEXT("LeftMouseButton"), EInputEvent::Pressed, X, Y);
        // Last follows the path inside the MouseMove call, so the button is released where the
        // final move ended. With an empty path it is released at the starting point.
        int32 Last = X;
        for (int32 P : Path)
            Client().MouseMove(&Viewport, Last = P, Y);
        Key(TEXT("LeftMouseButton"), EInputEvent::Released, Last, Y);
    }
    // Rows: the set at y 64, sprite I at 88 + 24 I; a key marker's middle is 10 below.
    static int32 RowY(int32 Sprite) { return 88 + 24 * Sprite; }
    // The conversion assumes the view set up by Open: frame 15 is 0.5 s, which is 100 pixels,
    // giving x 260. Fractions of a pixel are cut off, so frame 1 gives 166.
    static int32 KeyX(int32 Frame) { return int32(FVFXUtility::FramesToSeconds(float(Frame)) * 200.0f) + 160; }

    std::unique_ptr<FCurveEditor> Curve;
    std::unique_ptr<FTestTimeLine> TimeLine;
    FViewport Viewport{560, 300};
    std::unique_ptr<FCanvas> Canvas;
    TArray<FString> Questions;
    EAppMsgAnswer Answer = AMA_Yes;
};

// ---- Drawing ----

TEST_F(SpriteSetTimeLineTest, RowsHeaderAndKeysLieAtTheirPixelsInTheirColours)
{
    MakeSet(1.5f, {{0.5f, 1.0f}, {0.0f, 0.25f}});
    AddKey(Sprite(0), 15);
    AddKey(Sprite(0), 24);
    Open();
    // Writing Selected directly skips SelectObject. The selected key is then pushed by hand with
    // its owner and index, so no mouse input is involved in this test.
    TimeLine->Selected = Sprite(0);
    Client().SelectedKeys.push_back({Sprite(0), 1, 0.0f});
    Client().CurrentTime = 0.1f; // frame 3, x 180
    const std::vector<FDrawnElement> E = Draw();
    EXPECT_FLOAT_EQ(Client().PixelsPerSecond, 200.0f);
    // The navigator fits the set's whole length into the 400 pixels right of the labels, whatever
    // range the curve editor shows.
    EXPECT_FLOAT_EQ(Client().NavigatorScale, 400.0f / 1.5f);
    struct FCase
    {
        const char* Label;
        float X, Y, W, H;
        FColor Colour;
    };
    // Bars follow from time times 200 plus 160: 0.5 to 1 s gives x 260 to 360. The end handle is
    // the last 8 pixels inside the bar, so it starts at 352, and for the set, which ends at 460,
    // at 452. The current-time block is 5 wide around x 180 and starts at 177.
    const FCase Cases[] = {
        {"background", 0, 0, 560, 300, FColor(60, 60, 60)},
        {"set bar, not selected (0 .. 1.5 s)", 160, 64, 300, 23, FColor(220, 220, 220)},
        {"set start handle", 160, 64, 8, 23, FColor(64, 64, 255)},
        {"set end handle", 452, 64, 8, 23, FColor(64, 64, 255)},
        {"selected sprite's bar (0.5 .. 1 s)", 260, 88, 100, 23, FColor(128, 128, 255)},
        {"its end handle", 352, 88, 8, 23, FColor(64, 64, 255)},
        {"other sprite's bar", 160, 112, 50, 23, FColor(220, 220, 220)},
        {"label column", 0, 0, 160, 300, FColor(130, 130, 130)},
        {"column edge", 160, 0, 1, 300, Black},
        {"set label", 0, 64, 160, 24, FColor(255, 130, 30)},
        {"sprite 0 label", 0, 88, 160, 24, FColor(180, 180, 180)},
        {"row separator", 0, 87, 400, 1, Black},
        {"ruler band", 160, 24, 400, 40, FColor(100, 100, 100)},
        {"header line", 0, 64, 560, 1, Black},
        {"current-time block", 177, 25, 5, 40, FColor(10, 10, 10)},
        {"navigator band", 160, 0, 400, 24, FColor(140, 140, 140)},
        {"header corner", 0, 0, 160, 64, Black},
    };
    for (const FCase& C : Cases)
        EXPECT_TRUE(HasTile(E, C.X, C.Y, C.W, C.H, C.Colour)) << C.Label;
    // Key 0 (frame 15, x 260) unselected; key 1 (frame 24, x 320) selected with its outline.
    EXPECT_TRUE(HasTriangle(E, {252, 102}, {268, 102}, {260, 94}, Black));
    EXPECT_TRUE(HasTriangle(E, {320, 92}, {310, 103}, {330, 103}, Black)) << "outline of the selected key";
    EXPECT_TRUE(HasTriangle(E, {312, 102}, {328, 102}, {320, 94}, Orange));
    EXPECT_TRUE(HasTriangle(E, {10, 70}, {10, 82}, {16, 76}, Black)) << "set label triangle";
    // The markers lie outside the set's range: the start marker ends at x 160 and the end marker
    // begins at 460, which is 1.5 s.
    EXPECT_TRUE(HasTriangle(E, {152, 25}, {160, 25}, {160, 33}, FColor(255, 80, 80))) << "start marker at 0";
    EXPECT_TRUE(HasTriangle(E, {460, 25}, {468, 25}, {460, 33}, FColor(80, 255, 80))) << "end marker";
    EXPECT_TRUE(HasLine(E, 180, 64, 180, 300, White)) << "current-time line";
    EXPECT_TRUE(HasLine(E, 160, 0, 160, 300, White)) << "time 0 line";
    // The navigator's visible-range box: 0 .. 2 s at 400 / 1.5 pixels a second.
    const float XE = 2.0f * 400.0f / 1.5f + 160.0f;
    // The white tile is inset by one pixel on all sides, which leaves the black one showing as an
    // outline. The visible 2 s are longer than the set, so XE is about 693, beyond the view's
    // right edge.
    EXPECT_TRUE(HasTile(E, 160, 0, XE - 160, 24, Black));
    EXPECT_TRUE(HasTile(E, 161, 1, XE - 162, 22, White));
}

TEST_F(SpriteSetTimeLineTest, ScrollingShiftsRowsAndHiddenCursorIsNotDrawn)
{
    MakeSet(1.0f, {{0.0f, 1.0f}});
    Open();
    TimeLine->ScrollPos = 10;
    // The range is still 2 s, so the scale stays at 200 pixels a second and time 0 moves 100
    // pixels left, from 160 to 60.
    Curve->StartIn = 0.5f;
    Curve->EndIn = 2.5f;
    // This time falls at x 100, inside the label column, where the block and its line must not
    // appear.
    Client().CurrentTime = 0.2f; // left of the time area
    const std::vector<FDrawnElement> E = Draw();
    EXPECT_TRUE(HasTile(E, 60, 54, 200, 23, FColor(128, 128, 255))) << "selected set's row 10 pixels up, from x(0) = 60";
    EXPECT_TRUE(HasTile(E, 0, 78, 160, 24, FColor(180, 180, 180))) << "sprite label row moved too";
    for (const FDrawnElement& D : E)
        EXPECT_FALSE(D.Kind == FDrawnElement::Tile && ToColour(D.Color) == FColor(10, 10, 10)) << "block hidden";
}

TEST_F(SpriteSetTimeLineTest, ASetOfLengthZeroDrawsWithoutAScaleOfInfinity)
{
    MakeSet(0.0f, {});
    Open();
    const std::vector<FDrawnElement> E = Draw();
    // Dividing the 400 pixels by a length of 0 would give infinity and carry it into the drawn
    // positions, so the scale is 0 instead.
    EXPECT_EQ(Client().NavigatorScale, 0.0f);
    // A triangle has three points to check, the other kinds two.
    for (const FDrawnElement& D : E)
        for (int32 I = 0; I < (D.Kind == FDrawnElement::Triangle ? 3 : 2); ++I)
            EXPECT_TRUE(std::isfinite(D.P[I].X) && std::isfinite(D.P[I].Y));
}

TEST_F(SpriteSetTimeLineTest, ProxiesAnswerPerKind)
{
    MakeSet(1.5f, {{0.5f, 1.0f}});
    AddKey(Sprite(0), 18); // x 280
    Open();
    Draw();
    struct FCase
    {
        const char* Label;
        int32 X, Y;
        UObject* Object; // a bar's object, or the key's sprite
        int32 Mode;      // bar drag mode, or key index
        const std::type_info* Kind;
    };
    // Modes 1, 2 and 3 stand for the start edge, the whole bar and the end edge. The points lie
    // within the 8 pixel handles: the set's bar runs from 160 to 460, so 163 and 455 hit its ends,
    // and 300 lies between them.
    const FCase Cases[] = {
        {"set start handle", 163, 70, Set, 1, &typeid(HVFXTimeLineEd)},
        {"set bar", 300, 70, Set, 2, &typeid(HVFXTimeLineEd)},
        {"set end handle", 455, 70, Set, 3, &typeid(HVFXTimeLineEd)},
        {"sprite start handle", 262, 90, Sprite(0), 1, &typeid(HVFXTimeLineEd)},
        {"sprite end handle", 357, 90, Sprite(0), 3, &typeid(HVFXTimeLineEd)},
        {"key marker", 280, RowY(0) + 11, Sprite(0), 0, &typeid(HVFXSpriteSetEdUvKey)},
        {"ruler", 500, 50, nullptr, 0, &typeid(HVFXSpriteSetEdTimelineBkg)},
        {"navigator", 300, 10, nullptr, 0, &typeid(HVFXSpriteSetEdNavigator)},
    };
    for (const FCase& C : Cases)
    {
        HHitProxy* Hit = Client().GetHitProxyAt(C.X, C.Y);
        ASSERT_NE(Hit, nullptr) << C.Label;
        // typeid of the dereferenced proxy gives its exact class, so a proxy of a derived class
        // would not match. The null check above has to come first.
        EXPECT_EQ(typeid(*Hit), *C.Kind) << C.Label;
        // The casts choose which fields can be compared; for the ruler and the navigator the class
        // is the whole answer.
        if (auto* Bar = dynamic_cast<HVFXTimeLineEd*>(Hit))
        {
            EXPECT_EQ(Bar->Object, C.Object) << C.Label;
            EXPECT_EQ(Bar->DragMode, C.Mode) << C.Label;
        }
        if (auto* UvKey = dynamic_cast<HVFXSpriteSetEdUvKey*>(Hit))
        {
            EXPECT_EQ(UvKey->SpriteInfo, C.Object);
            EXPECT_EQ(UvKey->KeyIndex, C.Mode);
        }
    }
    EXPECT_EQ(Client().GetHitProxyAt(500, 200), nullptr) << "empty space";
}

// ---- Bar drags ----

TEST_F(SpriteSetTimeLineTest, BarDragsMoveInWholeFramesAndRefuseWhatWouldBreakTheRange)
{
    struct FCase
    {
        const char* Label;
        int32 Mode;
        float Drag;                      // seconds
        int32 StartFrame, EndFrame;      // expected
        int32 FirstKeyFrame;             // expected
    };
    // The sprite runs frames 6 .. 30 with a key at frame 9.
    const FCase Cases[] = {
        {"start edge later", 1, 0.1f, 9, 30, 12},
        {"start edge earlier", 1, -0.1f, 3, 30, 6},
        {"start edge below 0 refused", 1, -0.3f, 6, 30, 9},
        {"start edge onto the end refused", 1, 0.8f, 6, 30, 9},
        {"whole bar later", 2, 0.2f, 12, 36, 15},
        {"whole bar below 0 refused", 2, -0.25f, 6, 30, 9},
        {"end edge later", 3, 1.0f / 30.0f, 6, 31, 9},
        {"end edge onto the start refused", 3, -0.8f, 6, 30, 9},
        {"less than half a frame moves nothing", 2, 0.016f, 6, 30, 9},
    };
    for (const FCase& C : Cases)
    {
        MakeSet(2.0f, {{0.2f, 1.0f}});
        AddKey(Sprite(0), 9);
        Open();
        TimeLine->Selected = Sprite(0);
        // Setting the mode and calling DragBar directly leaves out the mouse and its pixel
        // threshold, so the drag is applied as the exact number of seconds in the table.
        Client().BarDragMode = C.Mode;
        Client().DragBar(C.Drag);
        EXPECT_EQ(Sprite(0)->StartFrame, C.StartFrame) << C.Label;
        EXPECT_EQ(Sprite(0)->EndFrame, C.EndFrame) << C.Label;
        // Frames and seconds are stored side by side and must describe the same moment after a
        // move and after a refusal.
        EXPECT_NEAR(Sprite(0)->StartTime, FVFXUtility::FramesToSeconds(float(C.StartFrame)), 1e-5f) << C.Label;
        EXPECT_NEAR(Sprite(0)->EndTime, FVFXUtility::FramesToSeconds(float(C.EndFrame)), 1e-5f) << C.Label;
        EXPECT_EQ(Sprite(0)->UVKeys[0].Frame, C.FirstKeyFrame) << C.Label;
        EXPECT_NEAR(Sprite(0)->UVKeys[0].Time, FVFXUtility::FramesToSeconds(float(C.FirstKeyFrame)), 1e-5f)
            << C.Label;
    }
}

TEST_F(SpriteSetTimeLineTest, StartEdgeShiftsTheSpriteCurvesWithIt)
{
    MakeSet(2.0f, {{0.2f, 1.0f}});
    // This local name hides the fixture's curve editor, while Open still fills the member.
    auto* Curve = ConstructObject<UDistributionFloatConstantCurve>(Sprite(0));
    FInterpCurvePoint<float> Point;
    Point.InVal = 0.5f;
    Point.OutVal = 1.0f;
    Curve->ConstantCurve.Points.push_back(Point);
    Sprite(0)->LayerAlpha.Distribution = Curve;
    Open();
    TimeLine->Selected = Sprite(0);
    Client().BarDragMode = 1;
    Client().DragBar(0.1f);
    // Curve points hold times, so a start edge moved 0.1 s later takes the point from 0.5 to 0.6
    // and keeps its distance from the sprite's start.
    EXPECT_NEAR(Curve->ConstantCurve.Points[0].InVal, 0.6f, 1e-5f);
}

TEST_F(SpriteSetTimeLineTest, SetEndHandleLengthensButNeverShortensTheSet)
{
    MakeSet(1.0f, {});
    Open();
    // Drag the set's end handle (x 360) right by 20 pixels, then left by 100.
    DragX(357, 70, {360, 380});
    // The step to 360 is within the threshold and does not count. The 20 pixels from there to 380
    // are 0.1 s, three frames on top of 30.
    EXPECT_EQ(Set->LengthFrames, 33);
    EXPECT_NEAR(Set->Length, 1.1f, 1e-5f);
    EXPECT_EQ(TimeLine->PreviewLengthUpdates, 1);
    EXPECT_EQ(TimeLine->Selected, Set);
    // The set now ends at x 380, so the handle is gripped at 377. The refused drag must not
    // announce a new length either, so the update count stays at 1.
    DragX(377, 70, {370, 277});
    EXPECT_EQ(Set->LengthFrames, 33);
    EXPECT_EQ(TimeLine->PreviewLengthUpdates, 1);
}

TEST_F(SpriteSetTimeLineTest, ABarDragWaitsForFivePixelsAndSelectsItsObject)
{
    MakeSet(2.0f, {{0.2f, 1.0f}});
    Open();
    DragX(250, RowY(0) + 5, {254}); // 4 pixels: no move
    EXPECT_EQ(TimeLine->Selected, Sprite(0));
    EXPECT_EQ(Sprite(0)->StartFrame, 6);
    // The pixels spent on reaching the threshold are dropped. From 254 to 270 is 2.4 frames and
    // gives two; counted from 250 it would be three.
    DragX(250, RowY(0) + 5, {254, 270}); // then 16 more pixels: 0.08 s, two frames
    EXPECT_EQ(Sprite(0)->StartFrame, 8);
    EXPECT_EQ(Sprite(0)->EndFrame, 32);
    EXPECT_FALSE(Client().bDraggingBar);
    // The 0.4 of a frame left over must not survive the release, or it would be added to the next
    // drag.
    EXPECT_EQ(Client().BarDragRemainder, 0.0f);
}

// ---- Keys ----

TEST_F(SpriteSetTimeLineTest, KeyMovesSnapToFramesAndStopBeforeTheirNeighbours)
{
    struct FCase
    {
        const char* Label;
        std::vector<int32> Selected;
        std::vector<float> Drags;
        std::vector<int32> Frames; // expected, in key order
    };
    // Keys at frames 3, 6, 12.
    const FCase Cases[] = {
        {"one frame right", {1}, {1.0f / 30.0f}, {3, 7, 12}},
        {"two drags of 0.6 frame add up", {1}, {0.02f, 0.02f}, {3, 7, 12}},
        {"half a frame from a neighbour refused", {1}, {0.2f}, {3, 6, 12}},
        {"below 0 refused", {0}, {-0.2f}, {3, 6, 12}},
        {"to 0", {0}, {-0.1f}, {0, 6, 12}},
        {"two keys right move highest first", {0, 1}, {0.1f}, {6, 9, 12}},
        {"two keys left move lowest first", {1, 2}, {-0.1f}, {3, 6, 9}},
        {"adjacent pair right, stopped by the third", {1, 2}, {0.2f}, {3, 12, 18}},
    };
    for (const FCase& C : Cases)
    {
        MakeSet(2.0f, {{0.0f, 1.0f}});
        for (int32 F : {3, 6, 12})
            AddKey(Sprite(0), F);
        Open();
        TimeLine->Selected = Sprite(0);
        for (int32 K : C.Selected)
            Client().AddSelectedKey(Sprite(0), K);
        for (float D : C.Drags)
            Client().MoveSelectedKeys(D);
        std::vector<int32> Frames;
        for (const FVFXUVKey& K : Sprite(0)->UVKeys)
        {
            Frames.push_back(K.Frame);
            EXPECT_NEAR(K.Time, FVFXUtility::FramesToSeconds(float(K.Frame)), 1e-5f) << C.Label;
        }
        EXPECT_EQ(Frames, C.Frames) << C.Label;
        // The flag is expected after refused moves too; releasing the mouse button is what clears
        // it.
        EXPECT_TRUE(Client().bKeysMoved);
    }
}

TEST_F(SpriteSetTimeLineTest, CtrlDragMovesTheSelectedKeyAndLeavesKeysSorted)
{
    MakeSet(2.0f, {{0.0f, 1.0f}});
    AddKey(Sprite(0), 3);
    AddKey(Sprite(0), 12);
    Open();
    // The click changes the selection from the set to the sprite, which clears the keys. The key
    // therefore has to be added after the sprite is selected, or none would be left.
    Click(KeyX(3), RowY(0) + 11);
    ASSERT_EQ(Client().SelectedKeys.size(), 1u);
    EXPECT_EQ(TimeLine->Selected, Sprite(0));
    // Control stays held across the whole drag; without it a drag on the marker is not a key move.
    Key(TEXT("LeftControl"), EInputEvent::Pressed);
    DragX(KeyX(3), RowY(0) + 11, {KeyX(3) + 20}); // 0.1 s, three frames
    Key(TEXT("LeftControl"), EInputEvent::Released);
    EXPECT_EQ(Sprite(0)->UVKeys[0].Frame, 6);
    EXPECT_EQ(Sprite(0)->UVKeys[1].Frame, 12);
    EXPECT_FALSE(Client().bKeysMoved) << "sorted at the release";
    EXPECT_GE(TimeLine->PropertyRefreshes, 1);
}

TEST_F(SpriteSetTimeLineTest, KeySelectionByClickShiftClickAndBox)
{
    MakeSet(2.0f, {{0.0f, 1.0f}, {0.0f, 1.0f}});
    for (int32 F : {3, 9, 15})
        AddKey(Sprite(0), F);
    AddKey(Sprite(1), 9);
    Open();
    // Just the indices are listed, without their owners, so the box selection below checks the
    // owner separately.
    const auto Selected = [this]
    {
        std::vector<int32> Out;
        for (const FSelectedUvKey& K : Client().SelectedKeys)
            Out.push_back(K.KeyIndex);
        return Out;
    };
    Click(KeyX(3), RowY(0) + 11);
    EXPECT_EQ(Selected(), std::vector<int32>({0}));
    Key(TEXT("LeftShift"), EInputEvent::Pressed);
    Click(KeyX(9), RowY(0) + 11);
    Click(KeyX(9), RowY(0) + 11);
    EXPECT_EQ(Selected(), std::vector<int32>({0, 1})) << "shift adds, once";
    Key(TEXT("LeftShift"), EInputEvent::Released);
    Click(KeyX(15), RowY(0) + 11);
    EXPECT_EQ(Selected(), std::vector<int32>({2})) << "a plain click selects alone";
    // The rows end at y 136, so this point is below both sprites.
    Click(500, 250);
    EXPECT_TRUE(Selected().empty()) << "a click on empty space clears";

    // A box over both sprites' keys at frame 9 takes only the selected sprite's.
    Key(TEXT("LeftControl"), EInputEvent::Pressed);
    Key(TEXT("LeftAlt"), EInputEvent::Pressed);
    Draw();
    // The box is pulled upwards from y 250 to 96, and on its way takes in the marker of sprite 1
    // around y 122 as well as that of sprite 0 around 98. At 6 pixels wide it reaches no other
    // frame's key.
    Key(TEXT("LeftMouseButton"), EInputEvent::Pressed, KeyX(9) - 3, 250);
    Client().MouseMove(&Viewport, KeyX(9) + 3, RowY(0) + 8);
    EXPECT_TRUE(Client().bBoxSelecting);
    Key(TEXT("LeftMouseButton"), EInputEvent::Released, KeyX(9) + 3, RowY(0) + 8);
    ASSERT_EQ(Client().SelectedKeys.size(), 1u);
    EXPECT_EQ(Client().SelectedKeys[0].Owner, Sprite(0));
    EXPECT_EQ(Client().SelectedKeys[0].KeyIndex, 1);
}

TEST_F(SpriteSetTimeLineTest, DeleteAsksAndRemovesTheSelectedKeysOnYes)
{
    MakeSet(2.0f, {{0.0f, 1.0f}});
    for (int32 F : {3, 6, 9, 12})
        AddKey(Sprite(0), F);
    Open();
    TimeLine->Selected = Sprite(0);
    Client().AddSelectedKey(Sprite(0), 1);
    Client().AddSelectedKey(Sprite(0), 3);
    Answer = AMA_No;
    Key(TEXT("Delete"), EInputEvent::Pressed);
    ASSERT_EQ(Questions.size(), 1u);
    // The text is compared in full, so a change to the question has to be made here too.
    EXPECT_EQ(Questions[0], FString(TEXT("選択しているUVキーフレームを本当に削除しますか？")));
    EXPECT_EQ(Sprite(0)->UVKeys.size(), 4u);
    EXPECT_EQ(Client().SelectedKeys.size(), 2u);
    Answer = AMA_Yes;
    Key(TEXT("Delete"), EInputEvent::Pressed);
    // Indices 1 and 3 go, leaving frames 3 and 9. Removing index 1 first would shift the later
    // keys down, and index 3 would then lie past the end of the three that remain.
    ASSERT_EQ(Sprite(0)->UVKeys.size(), 2u);
    EXPECT_EQ(Sprite(0)->UVKeys[0].Frame, 3);
    EXPECT_EQ(Sprite(0)->UVKeys[1].Frame, 9);
    EXPECT_TRUE(Client().SelectedKeys.empty());
    // With the set selected nothing is asked or removed.
    TimeLine->Selected = Set;
    Key(TEXT("Delete"), EInputEvent::Pressed);
    EXPECT_EQ(Questions.size(), 2u);
}

TEST_F(SpriteSetTimeLineTest, StaleKeySelectionIsNeverFollowed)
{
    MakeSet(2.0f, {{0.0f, 1.0f}});
    AddKey(Sprite(0), 3);
    Open();
    TimeLine->Selected = Sprite(0);
    Client().AddSelectedKey(Sprite(0), 0);
    // The sprite has one key, so index 5 points past its array. Moving and deleting must skip this
    // entry and still handle the valid one beside it.
    Client().AddSelectedKey(Sprite(0), 5); // a key that went away
    Client().MoveSelectedKeys(0.1f);
    EXPECT_EQ(Sprite(0)->UVKeys[0].Frame, 6);
    Key(TEXT("Delete"), EInputEvent::Pressed);
    EXPECT_TRUE(Sprite(0)->UVKeys.empty());
}

// ---- Time, zoom and pan ----

TEST_F(SpriteSetTimeLineTest, RulerClicksSetWholeFrames)
{
    MakeSet(2.0f, {});
    Open();
    // None of these positions lies on a whole frame: 203 is 0.215 s or 6.45 frames and snaps to 6,
    // and 517 is 53.55 frames and snaps to 54. The result may thus differ from the clicked time by
    // up to half a frame, 1/60 s.
    for (int32 X : {161, 203, 517})
    {
        Click(X, 50);
        const float Frames = Client().CurrentTime * 30.0f;
        EXPECT_NEAR(Frames, std::round(Frames), 1e-4f) << X;
        EXPECT_NEAR(Client().CurrentTime, float(X - 160) / 200.0f, 1.0f / 60.0f + 1e-5f) << X;
    }
}

TEST_F(SpriteSetTimeLineTest, ZoomScalesAboutTheCentreWithinItsLimits)
{
    struct FCase
    {
        float Start, End, Factor;
        float ExpectStart, ExpectEnd;
    };
    // The new range is 560 times the seconds per pixel, laid evenly around the old centre. The
    // first case grows from 2 to 2.4 s, giving -0.2 to 2.2. The others meet the limits: zooming in
    // on 0.1 s stops at 0.0003 s a pixel, or 0.168 s in all, and zooming out from 400 s is held at
    // 0.6666, about 373 s.
    const FCase Cases[] = {
        {0.0f, 2.0f, 1.2f, 1.0f - 560.0f * (2.0f / 560.0f * 1.2f) / 2.0f, 1.0f + 560.0f * (2.0f / 560.0f * 1.2f) / 2.0f},
        {0.0f, 0.1f, 0.8333333f, 0.05f - 560.0f * 0.0003f / 2.0f, 0.05f + 560.0f * 0.0003f / 2.0f},
        {0.0f, 400.0f, 1.2f, 200.0f - 560.0f * 0.6666f / 2.0f, 200.0f + 560.0f * 0.6666f / 2.0f},
    };
    for (const FCase& C : Cases)
    {
        MakeSet(2.0f, {});
        Open();
        Curve->StartIn = C.Start;
        Curve->EndIn = C.End;
        Draw();
        Key(TEXT("MouseScrollDown"), EInputEvent::Pressed);
        // The scroll down above has already changed the range, so the start values are put back
        // before zooming in.
        if (C.Factor < 1.0f)
        {
            Curve->StartIn = C.Start;
            Curve->EndIn = C.End;
            Key(TEXT("MouseScrollUp"), EInputEvent::Pressed);
        }
        EXPECT_NEAR(Curve->StartIn, C.ExpectStart, 1e-3f);
        EXPECT_NEAR(Curve->EndIn, C.ExpectEnd, 1e-3f);
    }
}

TEST_F(SpriteSetTimeLineTest, PanningAndTheNavigatorMoveTheCurveEditorRange)
{
    MakeSet(2.0f, {});
    Open();
    DragX(500, 250, {520}); // pan: 20 pixels right = 0.1 s earlier
    EXPECT_NEAR(Curve->StartIn, -0.1f, 1e-5f);
    EXPECT_NEAR(Curve->EndIn, 1.9f, 1e-5f);
    // The set is 2 s long, so the navigator also has 200 pixels a second. Its box moves with the
    // mouse, opposite to the pan, and the 0.1 s brings the range from -0.1 back to 0.
    DragX(300, 10, {320}); // navigator: 20 pixels at 200 per second = 0.1 s later
    EXPECT_NEAR(Curve->StartIn, 0.0f, 1e-5f);
    EXPECT_NEAR(Curve->EndIn, 2.0f, 1e-5f);
}
} // namespace
