// The sprite texture preview without its window: snapping, corner handles
// selected by click and box, Ctrl-drags in snap steps, the new-key
// rectangle, the image scale and the draw list against its pixels.
#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteTexturePreview.h"
#include "Platform/Engine/Texture2D.h"
#include "Tests/Development/Src/VFXEditor/SpriteSet/VFXSpriteSetViewsTestKit.h"

#include <memory>

namespace
{
// The sprite set editor as far as the preview goes.
class FTestTexturePreview : public FVFXSpriteTexturePreviewClient
{
public:
    UVFXSpriteSet* GetSpriteSet() const override { return Set; }
    UObject* GetSelectedObject() const override { return Selected; }
    // Clearing Keys while a sprite is selected is how the tests switch the preview from corner
    // handles to the new-key rectangle.
    bool IsNewKeyRectMode() const override { return Keys.empty() && Cast<UVFXSpriteInfo>(Selected); }
    // Hands out the address of the test's own array, so a change to Keys shows in the next call
    // without passing it on.
    const TArray<FSelectedUvKey>* GetSelectedKeys() const override { return &Keys; }
    void FitToTexture(int32 W, int32 H) override
    {
        // Keeps the size asked for instead of resizing a window, so that a test can compare it
        // with the scaled texture.
        FitW = W;
        FitH = H;
    }
    void SetPreviewTitle(const FString& InTitle) override { Title = InTitle; }

    UVFXSpriteSet* Set = nullptr;
    UObject* Selected = nullptr;
    TArray<FSelectedUvKey> Keys;
    int32 FitW = 0, FitH = 0;
    FString Title;
};

// Open comes first in a test that needs a set, a texture or a preview. Draw then gives the
// elements to check, and Key, Click and MouseMove play the mouse against that last draw.
class SpriteTexturePreviewTest : public FSpriteSetViewsTest
{
protected:
    void TearDown() override
    {
        // The preview holds raw pointers to the set, the sprite and the texture, and the canvas
        // was built on Viewport. Both go before the base class tears down what it keeps.
        Preview.reset();
        Canvas.reset();
        FSpriteSetViewsTest::TearDown();
    }
    // A sprite with a key over (0.25, 0.25) - (0.5, 0.75) of a 256 x 128
    // texture, that key selected on the time line; input past the first 120.
    void Open()
    {
        MakeSet(1.0f, {{0.0f, 1.0f}});
        // On the 256 x 128 texture these fractions are the pixels (64, 32) - (128, 96), since 0.25
        // * 256 = 64 and 0.75 * 128 = 96. The pixel positions in the tests below come from this
        // key.
        AddKey(Sprite(0), 0, 0.25f, 0.25f, 0.5f, 0.75f);
        Texture = Make<UTexture2D>(Set);
        Texture->SizeX = 256;
        Texture->SizeY = 128;
        Preview = std::make_unique<FTestTexturePreview>();
        Preview->Set = Set;
        Preview->Selected = Sprite(0);
        // The second value is the key's index in the sprite's UVKeys, not its frame.
        Preview->Keys.push_back({Sprite(0), 0, 0.0f});
        Preview->InputSkipCount = FVFXSpriteTexturePreviewClient::IgnoredInputEvents;
        // The texture's sizes have to be set by now, because the drawn size and the texel size are
        // worked out from them.
        Preview->SetTexture(Texture);
    }
    // The reference can go stale once UVKeys grows or is cleared, so fetch it again after such a
    // change.
    FVFXUVKey& Key0() { return Sprite(0)->UVKeys[0]; }
    std::vector<FDrawnElement> Draw()
    {
        // A new canvas for each draw keeps elements of an earlier draw out of the result. It stays
        // in the fixture until the next draw or TearDown.
        Canvas = std::make_unique<FCanvas>(&Viewport);
        Preview->Draw(&Viewport, Canvas.get());
        return DrawnElements(*Canvas);
    }
    void Key(const TCHAR* Name, EInputEvent Event, int32 X = 0, int32 Y = 0)
    {
        // InputKey takes no coordinates, so the position goes to the viewport first. A call that
        // leaves X and Y out puts the mouse at (0, 0).
        Viewport.SetMousePosition(X, Y);
        Preview->InputKey(&Viewport, 0, FName(Name), Event);
    }
    void Click(int32 X, int32 Y)
    {
        // Drawn anew so that the handles on the canvas match the current key and selection before
        // the press.
        Draw();
        Key(TEXT("LeftMouseButton"), EInputEvent::Pressed, X, Y);
        Key(TEXT("LeftMouseButton"), EInputEvent::Released, X, Y);
    }
    // A left drag from (X, Y) through the points, with Ctrl held.
    void CtrlDrag(int32 X, int32 Y, std::initializer_list<std::pair<int32, int32>> Path)
    {
        Draw();
        Key(TEXT("LeftControl"), EInputEvent::Pressed, X, Y);
        Key(TEXT("LeftMouseButton"), EInputEvent::Pressed, X, Y);
        for (const auto& [PX, PY] : Path)
            Preview->MouseMove(&Viewport, PX, PY);
        Key(TEXT("LeftMouseButton"), EInputEvent::Released);
        Key(TEXT("LeftControl"), EInputEvent::Released);
    }
    std::vector<int32> SelectedCorners() const
    {
        // Corner numbers in the order they were selected, whichever sprite and key they belong to.
        // Corner 0 is (U0, V0) and corner 3 is (U1, V1).
        std::vector<int32> Out;
        for (const FUvEditVertexRef& R : Preview->SelectedVertices)
            Out.push_back(R.Corner);
        return Out;
    }

    UTexture2D* Texture = nullptr;
    std::unique_ptr<FTestTexturePreview> Preview;
    // Larger than the texture at scale 1, which leaves (300, 300) as empty space to click on.
    FViewport Viewport{400, 400};
    std::unique_ptr<FCanvas> Canvas;
};

TEST_F(SpriteTexturePreviewTest, SnapPointRoundsToTheNearestMultipleHalvesToEven)
{
    Open();
    struct FCase
    {
        int32 Snap, X, Y, ExpectX, ExpectY;
    };
    // The ties are the telling cases. With a snap of 16, 8 is 0.5 steps and goes to 0, 24 is 1.5
    // steps and goes to 32, and 40 is 2.5 steps and goes back to 32. Rounding halves up would give
    // 16 and 48 for the first and the last. A snap of 1 changes nothing.
    const FCase Cases[] = {
        {16, 7, 9, 0, 16}, {16, 8, 24, 0, 32}, {16, 40, 23, 32, 16}, {10, 15, 25, 20, 20}, {1, 13, 7, 13, 7},
    };
    for (const FCase& C : Cases)
    {
        Preview->SnapSize = C.Snap;
        int32 X = 0, Y = 0;
        Preview->SnapPoint(C.X, C.Y, X, Y);
        EXPECT_EQ(X, C.ExpectX) << C.Snap << " " << C.X;
        EXPECT_EQ(Y, C.ExpectY) << C.Snap << " " << C.Y;
    }
}

TEST_F(SpriteTexturePreviewTest, ImageScaleDrawsLargerAndKeepsTheTexelSize)
{
    Open();
    for (int32 Scale : {1, 3})
    {
        Preview->ImageScale = Scale;
        // Set again after the scale changed, so that the fit request is made with the new size.
        Preview->SetTexture(Texture);
        int32 W = 0, H = 0;
        Preview->GetDrawnTextureSize(W, H);
        EXPECT_EQ(W, 256 * Scale);
        EXPECT_EQ(H, 128 * Scale);
        EXPECT_EQ(Preview->FitW, 256 * Scale);
        // The texel size stays a fraction of the texture itself. At scale 3 the image is 768 wide,
        // yet one texel is still 1/256.
        EXPECT_FLOAT_EQ(Preview->TexelSizeU, 1.0f / 256.0f);
        EXPECT_FLOAT_EQ(Preview->TexelSizeV, 1.0f / 128.0f);
    }
    // rfind from position 0 tests for a prefix, so the rest of the title is left open.
    EXPECT_TRUE(Preview->Title.ToUtf8().rfind("テクスチャプレビュー: ", 0) == 0) << Preview->Title.ToUtf8();
    // Without a texture there is no drawn size.
    Preview->SetTexture(nullptr);
    // Both start at 0, so the -1 below must have been written by the call.
    int32 W = 0, H = 0;
    Preview->GetDrawnTextureSize(W, H);
    EXPECT_EQ(W, -1);
    EXPECT_EQ(H, -1);
}

TEST_F(SpriteTexturePreviewTest, DrawListShowsGridRectangleAndHandlesAtTheirPixels)
{
    Open();
    Preview->GridSize = 64;
    // Corner 3 is selected to have one handle in each colour in the same draw.
    Preview->AddSelectedVertex(Sprite(0), 0, 3);
    std::vector<FDrawnElement> E = Draw();
    const FColor Grid(32, 32, 32);
    for (int32 X : {0, 64, 128, 192})
        EXPECT_TRUE(HasLine(E, float(X), 0, float(X), 128, Grid)) << X;
    for (int32 Y : {0, 64})
        EXPECT_TRUE(HasLine(E, 0, float(Y), 256, float(Y), Grid)) << Y;
    EXPECT_FALSE(HasLine(E, 256, 0, 256, 128, Grid)) << "no line at the width";
    // The key's rectangle (64, 32) - (128, 96) and its two handles.
    EXPECT_TRUE(HasLine(E, 64, 32, 128, 32, FColor(255, 255, 255)));
    EXPECT_TRUE(HasLine(E, 128, 32, 128, 96, FColor(255, 255, 255)));
    // A handle is a 6 x 6 tile centred on its corner: 64 - 3 = 61 and 32 - 3 = 29.
    EXPECT_TRUE(HasTile(E, 61, 29, 6, 6, FColor(255, 255, 255))) << "corner 0, not selected";
    EXPECT_TRUE(HasTile(E, 125, 93, 6, 6, FColor(255, 128, 0))) << "corner 3, selected";
    // Grid off; the new-key rectangle in orange once no key is selected.
    Preview->bShowGrid = 0;
    Preview->Keys.clear();
    // The rectangle is dragged up and to the left, with its end above and left of its start. The
    // line expected below runs from (0, 16) to (16, 16), so the corners are put in order before
    // drawing.
    Preview->BoxStartX = 16;
    Preview->BoxStartY = 48;
    Preview->BoxEndX = 0;
    Preview->BoxEndY = 16;
    E = Draw();
    EXPECT_FALSE(HasLine(E, 64, 0, 64, 128, Grid));
    EXPECT_TRUE(HasLine(E, 0, 16, 16, 16, FColor(255, 128, 0)));
    EXPECT_FALSE(HasTile(E, 61, 29, 6, 6, FColor(255, 255, 255))) << "no handles without selected keys";
}

TEST_F(SpriteTexturePreviewTest, OnlyTheFirstSelectedKeyHasHandles)
{
    Open();
    AddKey(Sprite(0), 3, 0.0f, 0.0f, 0.125f, 0.25f);
    // Key 1 goes in front of key 0. The handles follow the order of the selection, not the order
    // of the keys in the sprite.
    Preview->Keys.insert(Preview->Keys.begin(), {Sprite(0), 1, 0.0f});
    const std::vector<FDrawnElement> E = Draw();
    // Key 1 starts at (0, 0), so its handle reaches 3 pixels past the texture's edge and is still
    // drawn whole.
    EXPECT_TRUE(HasTile(E, -3, -3, 6, 6, FColor(255, 255, 255))) << "key 1's corner 0";
    EXPECT_FALSE(HasTile(E, 61, 29, 6, 6, FColor(255, 255, 255))) << "key 0 shows its outline only";
    EXPECT_TRUE(HasLine(E, 64, 32, 128, 32, FColor(255, 255, 255)));
}

TEST_F(SpriteTexturePreviewTest, HandleClicksSelectAloneOrAddWithShift)
{
    Open();
    Click(128, 96);
    EXPECT_EQ(SelectedCorners(), std::vector<int32>({3}));
    Click(64, 32);
    EXPECT_EQ(SelectedCorners(), std::vector<int32>({0}));
    Key(TEXT("LeftShift"), EInputEvent::Pressed);
    Click(128, 96);
    EXPECT_EQ(SelectedCorners(), std::vector<int32>({0, 3}));
    Click(300, 300);
    EXPECT_EQ(SelectedCorners(), std::vector<int32>({0, 3})) << "shift keeps the selection on empty space";
    Key(TEXT("LeftShift"), EInputEvent::Released);
    Click(300, 300);
    EXPECT_TRUE(SelectedCorners().empty());
    // A box round both handles selects both.
    Draw();
    // The press lands left of and above corner 0's handle, which starts at (61, 29). On a handle
    // it would select that corner instead of starting a box.
    Key(TEXT("LeftMouseButton"), EInputEvent::Pressed, 50, 20);
    Preview->MouseMove(&Viewport, 140, 110);
    Key(TEXT("LeftMouseButton"), EInputEvent::Released, 140, 110);
    EXPECT_EQ(SelectedCorners(), std::vector<int32>({0, 3}));
}

TEST_F(SpriteTexturePreviewTest, CtrlDragsMoveInSnapStepsAndStayInside)
{
    struct FCase
    {
        const char* Label;
        std::vector<int32> Corners;
        std::vector<std::pair<int32, int32>> Path; // from (128, 96)
        float U1, V1, U2, V2;
    };
    // The snap size is left at its default, which moves in steps of 16 pixels here. Movement adds
    // up before it is snapped: 5 pixels round to 0, but 5 + 4 = 9 round to 16, and (128 + 16) /
    // 256 = 0.5625. If each move were rounded alone, both would be lost.
    const FCase Cases[] = {
        {"5 pixels move nothing", {3}, {{133, 96}}, 0.25f, 0.25f, 0.5f, 0.75f},
        {"then 4 more move one step", {3}, {{133, 96}, {137, 96}}, 0.25f, 0.25f, 0.5625f, 0.75f},
        {"corner 3 resizes down", {3}, {{128, 112}}, 0.25f, 0.25f, 0.5f, 0.875f},
        {"both corners move the whole key", {0, 3}, {{160, 112}}, 0.375f, 0.375f, 0.625f, 0.875f},
        {"kept inside the texture", {3}, {{400, 300}}, 0.25f, 0.25f, 1.0f, 1.0f},
    };
    for (const FCase& C : Cases)
    {
        // A fresh set and preview for each case, so that an earlier drag leaves no moved key or
        // remainder behind.
        Open();
        for (int32 Corner : C.Corners)
            Preview->AddSelectedVertex(Sprite(0), 0, Corner);
        Draw();
        Key(TEXT("LeftControl"), EInputEvent::Pressed);
        // Pressed on empty space with Ctrl held, which leaves the corners chosen above selected.
        // The drag's origin is then put at corner 3 by hand.
        Key(TEXT("LeftMouseButton"), EInputEvent::Pressed, 300, 300);
        Preview->OldMouseX = 128;
        Preview->OldMouseY = 96;
        for (const auto& [X, Y] : C.Path)
            Preview->MouseMove(&Viewport, X, Y);
        EXPECT_FLOAT_EQ(Key0().U0, C.U1) << C.Label;
        EXPECT_FLOAT_EQ(Key0().V0, C.V1) << C.Label;
        EXPECT_FLOAT_EQ(Key0().U1, C.U2) << C.Label;
        EXPECT_FLOAT_EQ(Key0().V1, C.V2) << C.Label;
    }
}

TEST_F(SpriteTexturePreviewTest, NewKeyRectangleSnapsAndStopsAtTheTexture)
{
    Open();
    Preview->Keys.clear();
    Preview->SnapSize = 16;
    Draw();
    // 21 is 1.3 steps of 16 and goes to 16, while 42 is 2.6 steps and goes to 48.
    Key(TEXT("LeftMouseButton"), EInputEvent::Pressed, 21, 42);
    EXPECT_EQ(Preview->BoxStartX, 16);
    EXPECT_EQ(Preview->BoxStartY, 48);
    Preview->MouseMove(&Viewport, 90, 70);
    EXPECT_EQ(Preview->BoxEndX, 96);
    EXPECT_EQ(Preview->BoxEndY, 64);
    // 390 would snap to 384, so the limit to the drawn size of 256 x 128 has to hold after
    // snapping as well.
    Preview->MouseMove(&Viewport, 390, 300);
    EXPECT_EQ(Preview->BoxEndX, 256) << "limited to the drawn width";
    EXPECT_EQ(Preview->BoxEndY, 128);
    Key(TEXT("LeftMouseButton"), EInputEvent::Released, 390, 300);
    EXPECT_EQ(Preview->BoxStartX, 16) << "the rectangle stays after the drag";
    EXPECT_EQ(Preview->BoxEndX, 256);
}

TEST_F(SpriteTexturePreviewTest, TheFirst120InputEventsAreIgnored)
{
    Open();
    Preview->InputSkipCount = 0;
    Draw();
    for (int32 I = 0; I < 120; ++I)
    {
        // The mouse rests on corner 3's handle, so a press that got through would show up in the
        // selection.
        Viewport.SetMousePosition(128, 96);
        EXPECT_FALSE(Preview->InputKey(&Viewport, 0, FName(TEXT("LeftMouseButton")),
                                       I % 2 ? EInputEvent::Released : EInputEvent::Pressed));
    }
    EXPECT_TRUE(SelectedCorners().empty());
    Click(128, 96);
    EXPECT_EQ(SelectedCorners(), std::vector<int32>({3}));
}

TEST_F(SpriteTexturePreviewTest, StaleCornerReferencesAreDroppedNotFollowed)
{
    Open();
    Preview->AddSelectedVertex(Sprite(0), 0, 3);
    Preview->AddSelectedVertex(Sprite(0), 4, 0); // a key that does not exist
    // One call both moves corner 3 by 16 pixels, to 144 / 256 = 0.5625, and removes the reference
    // to key 4.
    Preview->MoveSelectedVertices(16, 0);
    EXPECT_FLOAT_EQ(Key0().U1, 0.5625f);
    ASSERT_EQ(Preview->SelectedVertices.size(), 1u);
    Sprite(0)->UVKeys.clear(); // the time line deleted the key
    // The list of selected keys still names the deleted key 0 too, so this draw has to cope with
    // that as well as with the corner.
    Draw();
    EXPECT_TRUE(Preview->SelectedVertices.empty());
}

TEST_F(SpriteTexturePreviewTest, WithoutATextureNothingMovesOrDivides)
{
    Open();
    Preview->AddSelectedVertex(Sprite(0), 0, 3);
    Preview->SetTexture(nullptr);
    // With no texture there is no size to turn 50 pixels into a fraction, so the key must keep its
    // values.
    Preview->MoveSelectedVertices(50, 50);
    EXPECT_FLOAT_EQ(Key0().U1, 0.5f);
    EXPECT_FLOAT_EQ(Key0().V1, 0.75f);
}

TEST_F(SpriteTexturePreviewTest, SizeTextsReadTheLeadingNumberWithTheirMinimum)
{
    struct FCase
    {
        const TCHAR* Text;
        int32 Minimum, Expect;
        bool bReplaced;
    };
    // The flag tells whether the minimum took the place of the text's value. Text without a
    // leading number counts as replaced, but a number equal to the minimum does not, as the last
    // case shows.
    const FCase Cases[] = {
        {TEXT("16"), 2, 16, false}, {TEXT("32px"), 2, 32, false}, {TEXT("1"), 2, 2, true},
        {TEXT("abc"), 2, 2, true},  {TEXT(""), 1, 1, true},        {TEXT("-5"), 1, 1, true},
        {TEXT("1"), 1, 1, false},
    };
    for (const FCase& C : Cases)
    {
        // Set afresh for each case, so that a true from the case before cannot carry over.
        bool bReplaced = false;
        EXPECT_EQ(FVFXSpriteTexturePreviewClient::ParseSizeText(C.Text, C.Minimum, bReplaced), C.Expect)
            << FString(C.Text).ToUtf8();
        EXPECT_EQ(bReplaced, C.bReplaced) << FString(C.Text).ToUtf8();
    }
}
} // namespace
