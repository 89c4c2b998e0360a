// The vertex set preview without windows: the vertex table of the plate,
// picking by click, Ctrl-click, Shift-box and Ctrl+9 through the last
// frame's hit proxies, the box kept inside the view, and the editor's
// stored placement.
#include "Development/Src/VFXEditor/VertexSet/VFXVertexSetPreview.h"

#include "Platform/Core/Config.h"
#include "Platform/Render/Scene.h"
#include "Tests/Development/Src/VFX/Particle/VFXTestKit.h"
#include "Tests/Development/Src/VFXEditor/VertexSet/VertexSetTestKit.h"
#include "Tests/Platform/Render/RecordingTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// Feeds key and mouse events to the vertex set preview client over a recording render interface,
// then reads back the picks, the box corners and the host's refresh count. Picking looks up the
// hit proxies of the last drawn frame, so the fixture draws once at setup and the tests draw again
// between picks. The helpers put the mouse position into the viewport before they send an event to
// the client, because the client works from both. The placement test at the end needs no fixture
// and checks a text form in both directions.
constexpr int32 ViewX = 400;
constexpr int32 ViewY = 300;

// Counting the calls lets a test tell one refresh per action from none or several.
class FRecordingHost : public FVFXVertexSetListHost
{
public:
    void RefreshSelectionList() override { ++Refreshes; }
    int32 Refreshes = 0;
};

class VFXVertexSetPreviewTest : public FVFXTest
{
protected:
    void SetUp() override
    {
        FVFXTest::SetUp();
        auto Owned = std::make_unique<FRecordingRHI>(ViewX, ViewY);
        // The render interface is installed before the mesh, client and canvas that use it are
        // made, and teardown removes it after them.
        RHIInit(std::move(Owned));
        Plate = LoadVertexPlate();
        ASSERT_NE(Plate, nullptr);
        Set = MakeVertexSet(Plate);
        Client = std::make_unique<FVFXVertexSetEditorPreviewViewportClient>(Set, &Host);
        Canvas = std::make_unique<FCanvas>(&Viewport);
        Draw();
    }
    void TearDown() override
    {
        Canvas.reset();
        Client.reset();
        // Teardown also runs after a failed assertion in SetUp, when the set and the plate may
        // still be null.
        if (Set)
            Set->RemoveFromRoot();
        if (Plate)
            Plate->RemoveFromRoot();
        // The rendering thread stops first so that it cannot touch resources being released, and
        // the resources go before the interface they were created on.
        StopRenderingThread();
        ReleaseAllRenderResources();
        RHIExit();
        FVFXTest::TearDown();
    }
    void Draw() { Client->Draw(&Viewport, Canvas.get()); }
    // Where vertex I lands in the view.
    FVector2D PixelOf(int32 I) const
    {
        FSceneViewFamily Family;
        const FSceneView& View = Client->CalcSceneView(Family, ViewX, ViewY);
        FVector P;
        FVector2D Pixel(-1.0f, -1.0f);
        EXPECT_TRUE(Client->GetVertexPosition(I, P));
        EXPECT_TRUE(View.WorldToPixel(P, Pixel));
        return Pixel;
    }
    void Key(const TCHAR* Name, EInputEvent Event) { Client->InputKey(&Viewport, 0, FName(Name), Event); }
    void MoveTo(int32 X, int32 Y)
    {
        // The distance is taken before the position changes; afterwards it would come out as zero.
        const int32 DX = X - Viewport.GetMouseX();
        Viewport.SetMousePosition(X, Y);
        // One event, for X, is sent even when the mouse moves vertically. BoxEndY still follows,
        // so the client has to take both coordinates from the viewport.
        Client->InputAxis(&Viewport, 0, FName(TEXT("MouseX")), float(DX), 0.016f);
    }
    void MoveTo(FVector2D P) { MoveTo(int32(P.X), int32(P.Y)); }
    void Click(FVector2D P)
    {
        MoveTo(P);
        Key(TEXT("LeftMouseButton"), EInputEvent::Pressed);
        Key(TEXT("LeftMouseButton"), EInputEvent::Released);
    }
    std::vector<int32> Picked() const
    {
        std::vector<int32> Out;
        // The table is in vertex order, so the result comes out ascending whatever the order of
        // the clicks.
        for (const FVFXVertexPick& Pick : Client->GetVertexTable())
            if (Pick.bSelected)
                Out.push_back(Pick.VertexIndex);
        return Out;
    }

    FViewport Viewport{ViewX, ViewY};
    std::unique_ptr<FCanvas> Canvas;
    FRecordingHost Host;
    UStaticMesh* Plate = nullptr;
    UVFXVertexSet* Set = nullptr;
    std::unique_ptr<FVFXVertexSetEditorPreviewViewportClient> Client;
};

TEST_F(VFXVertexSetPreviewTest, TheTableHasOneUnpickedRecordPerVertexOfTheFirstLOD)
{
    const TArray<FVFXVertexPick>& Table = Client->GetVertexTable();
    // The plate has three rows of four vertices, which is why 0, 1, 4 and 5 form a block in the
    // box test.
    ASSERT_EQ(Table.size(), 12u);
    for (int32 I = 0; I < 12; ++I)
    {
        EXPECT_EQ(Table[size_t(I)].VertexIndex, I);
        EXPECT_EQ(Table[size_t(I)].bSelected, 0);
        EXPECT_EQ(Table[size_t(I)].Weight, 1);
    }
    EXPECT_TRUE(FVFXVertexSetEditorPreviewViewportClient::BuildVertexTable(nullptr).empty());
    // Every vertex is in the view, the plate's top-left vertex left of and
    // above its bottom-right one, and each answers its own proxy.
    EXPECT_LT(PixelOf(0).X, PixelOf(11).X);
    EXPECT_LT(PixelOf(0).Y, PixelOf(11).Y);
    for (int32 I = 0; I < 12; ++I)
    {
        const FVector2D P = PixelOf(I);
        ASSERT_GT(P.X, 0.0f);
        ASSERT_LT(P.X, float(ViewX));
        // The cast gives null where the pixel belongs to no vertex, and the index check shows that
        // no other vertex's mark covers this one.
        const auto* Hit = dynamic_cast<const HVFXVertexHit*>(Client->GetHitProxyAt(int32(P.X), int32(P.Y)));
        ASSERT_NE(Hit, nullptr) << I;
        EXPECT_EQ(Hit->VertexIndex, I);
    }
}

TEST_F(VFXVertexSetPreviewTest, ClicksPickToggleAndClear)
{
    struct FStep
    {
        const char* What;
        bool bShift, bCtrl;
        int32 Vertex; // -1: an empty spot
        std::vector<int32> Picked;
    };
    // The steps build on each other: each expected list starts from the picks the step before
    // left. Vertex 6, added by the shift-click, is the one a later ctrl-click takes away.
    const FStep Steps[] = {
        {"a plain click picks", false, false, 1, {1}},
        {"a plain click elsewhere picks that one alone", false, false, 5, {5}},
        {"shift-click keeps the earlier picks", true, false, 6, {5, 6}},
        {"ctrl-click adds", false, true, 9, {5, 6, 9}},
        {"ctrl-click on a picked vertex unpicks it", false, true, 6, {5, 9}},
        {"ctrl-click on nothing keeps all", false, true, -1, {5, 9}},
        {"a plain click on nothing clears", false, false, -1, {}},
    };
    for (const FStep& S : Steps)
    {
        if (S.bShift)
            Key(TEXT("LeftShift"), EInputEvent::Pressed);
        // The right Control key is used here and the left one in the box test, so both are
        // covered.
        if (S.bCtrl)
            Key(TEXT("RightControl"), EInputEvent::Pressed);
        const int32 Before = Host.Refreshes;
        Click(S.Vertex >= 0 ? PixelOf(S.Vertex) : FVector2D(5.0f, 5.0f));
        EXPECT_EQ(Picked(), S.Picked) << S.What;
        // A click refreshes the list once even if the picks stay the same, as with the ctrl-click
        // on nothing.
        EXPECT_EQ(Host.Refreshes, Before + 1) << S.What;
        EXPECT_EQ(Client->bBoxSelecting, 0);
        EXPECT_EQ(Client->bMouseDown, 0);
        if (S.bShift)
            Key(TEXT("LeftShift"), EInputEvent::Released);
        if (S.bCtrl)
            Key(TEXT("RightControl"), EInputEvent::Released);
        // The next step picks from the proxies of this frame.
        Draw();
    }
}

TEST_F(VFXVertexSetPreviewTest, AShiftBoxPicksWhatItCoversAndCtrlTogglesIt)
{
    // Around the left two columns of the far two rows: vertices 0, 1, 4, 5.
    const FVector2D A(std::min(PixelOf(0).X, PixelOf(4).X) - 6.0f,
                      std::min(PixelOf(0).Y, PixelOf(1).Y) - 6.0f);
    // The margin of six pixels takes in the four vertices clearly and still ends short of the next
    // column and row.
    const FVector2D Corner(std::max(PixelOf(1).X, PixelOf(5).X) + 6.0f,
                           std::max(PixelOf(4).Y, PixelOf(5).Y) + 6.0f);
    Key(TEXT("LeftShift"), EInputEvent::Pressed);
    MoveTo(A);
    Key(TEXT("LeftMouseButton"), EInputEvent::Pressed);
    EXPECT_EQ(Client->bBoxSelecting, 1);
    MoveTo(Corner);
    EXPECT_EQ(Client->BoxEndX, int32(Corner.X));
    EXPECT_EQ(Client->BoxEndY, int32(Corner.Y));
    // The box is drawn while it runs; the camera stayed.
    const FVector Eye = Client->ViewLocation;
    Draw();
    EXPECT_EQ(Client->ViewLocation, Eye);
    Key(TEXT("LeftMouseButton"), EInputEvent::Released);
    Key(TEXT("LeftShift"), EInputEvent::Released);
    EXPECT_EQ(Picked(), (std::vector<int32>{0, 1, 4, 5}));

    // Ctrl-clicks add 2 and drop 1; ctrl with shift, the same box from the
    // other corner toggles what it covers and keeps 2.
    Draw();
    Key(TEXT("LeftControl"), EInputEvent::Pressed);
    Click(PixelOf(2));
    Click(PixelOf(1));
    EXPECT_EQ(Picked(), (std::vector<int32>{0, 2, 4, 5}));
    Draw();
    Key(TEXT("LeftShift"), EInputEvent::Pressed);
    // This drag runs from bottom right to top left, so the box has to work with its end smaller
    // than its start.
    MoveTo(Corner);
    Key(TEXT("LeftMouseButton"), EInputEvent::Pressed);
    MoveTo(A);
    Key(TEXT("LeftMouseButton"), EInputEvent::Released);
    // The box covers 0, 1, 4 and 5. Of these 0, 4 and 5 were picked and drop out, 1 was not and
    // comes in, and 2 lies outside and stays.
    EXPECT_EQ(Picked(), (std::vector<int32>{1, 2}));
}

TEST_F(VFXVertexSetPreviewTest, TheBoxStopsThreePixelsInsideTheViewAndABoxOfNoSizePicksWhatIsUnderIt)
{
    Key(TEXT("LeftShift"), EInputEvent::Pressed);
    MoveTo(100, 100);
    Key(TEXT("LeftMouseButton"), EInputEvent::Pressed);
    struct FCase
    {
        int32 X, Y, EndX, EndY;
    };
    // In a view of 400 by 300 the far limits are 397 and 297 and the near limit is 3, so (-50, 2)
    // becomes (3, 3). A point inside, such as (150, 120), passes unchanged.
    for (const FCase& C :
         {FCase{1000, 1000, ViewX - 3, ViewY - 3}, FCase{-50, 2, 3, 3}, FCase{150, 120, 150, 120}})
    {
        MoveTo(C.X, C.Y);
        EXPECT_EQ(Client->BoxEndX, C.EndX) << C.X;
        EXPECT_EQ(Client->BoxEndY, C.EndY) << C.Y;
    }
    Key(TEXT("LeftMouseButton"), EInputEvent::Released);

    // Shift-click without moving: a box of no size over vertex 7 picks it.
    Draw();
    MoveTo(PixelOf(7));
    Key(TEXT("LeftMouseButton"), EInputEvent::Pressed);
    EXPECT_EQ(Client->bBoxSelecting, 1);
    Key(TEXT("LeftMouseButton"), EInputEvent::Released);
    // Shift is still held and keeps earlier picks, so finding 7 alone also shows that the first
    // box, which ended at (150, 120), covered no vertex.
    EXPECT_EQ(Picked(), (std::vector<int32>{7}));
}

TEST_F(VFXVertexSetPreviewTest, CtrlNinePicksEveryVertexAndListsThem)
{
    // Without Control the key does nothing, not even a refresh.
    Key(TEXT("Nine"), EInputEvent::Pressed);
    EXPECT_TRUE(Picked().empty());
    EXPECT_EQ(Host.Refreshes, 0);
    Key(TEXT("LeftControl"), EInputEvent::Pressed);
    Key(TEXT("Nine"), EInputEvent::Pressed);
    EXPECT_EQ(Picked().size(), 12u);
    EXPECT_EQ(Host.Refreshes, 1);
}

TEST_F(VFXVertexSetPreviewTest, TheSetsScaleMovesThePointsAndANewMeshRebuildsTheTable)
{
    FVector Before, After;
    ASSERT_TRUE(Client->GetVertexPosition(0, Before));
    Set->Scale = FVector(1.0f, 2.0f, 3.0f);
    // The new scale reaches the points through this call, so it has to follow a change to the set.
    Client->UpdateMeshTransform();
    ASSERT_TRUE(Client->GetVertexPosition(0, After));
    EXPECT_FLOAT_EQ(After.Y, Before.Y * 2.0f);
    EXPECT_FLOAT_EQ(After.Z, Before.Z * 3.0f);
    // Index 12 is one past the last vertex and is refused.
    EXPECT_FALSE(Client->GetVertexPosition(12, After));

    // Everything is picked first, so the empty picks at the end show that a rebuild forgets the
    // old selection.
    Client->SelectAllVertices();
    Set->Mesh = nullptr;
    Client->MeshChanged();
    // No set mesh and no default mesh in this tree: nothing to pick.
    EXPECT_TRUE(Client->GetVertexTable().empty());
    Set->Mesh = Plate;
    Client->MeshChanged();
    EXPECT_EQ(Client->GetVertexTable().size(), 12u);
    EXPECT_TRUE(Picked().empty());
}

TEST(VFXVertexSetEditorPlacementTest, TheStoredValueIsReadOnlyWhenItHoldsAUsableRectangle)
{
    struct FCase
    {
        const TCHAR* Value;
        bool bRead;
        int32 X, Y, W, H, Sash;
    };
    // Five numbers are enough: x, y, width, height and sash; the three after them may be missing.
    // A negative position is accepted, a width of 0 is not. A refused value is refused whole: with
    // 10,20,0,600,250 even the valid 10 and 20 are dropped and the defaults stand.
    const FCase Cases[] = {
        {TEXT("10,20,800,600,250,0,0,0"), true, 10, 20, 800, 600, 250},
        {TEXT("-5,7,640,480,90"), true, -5, 7, 640, 480, 90},
        {TEXT("10,20,800,600"), false, 128, 128, 1024, 720, 300},
        {TEXT("10,20,0,600,250,0,0,0"), false, 128, 128, 1024, 720, 300},
        {TEXT("a,b,c,d,e,f,g,h"), false, 128, 128, 1024, 720, 300},
        {TEXT(""), false, 128, 128, 1024, 720, 300},
    };
    for (const FCase& C : Cases)
    {
        FVFXVertexSetEditorPlacement P;
        EXPECT_EQ(P.Parse(C.Value), C.bRead) << FString(C.Value).ToUtf8();
        EXPECT_EQ(P.X, C.X);
        EXPECT_EQ(P.Y, C.Y);
        EXPECT_EQ(P.Width, C.W);
        EXPECT_EQ(P.Height, C.H);
        EXPECT_EQ(P.SashPosition, C.Sash);
    }
    FVFXVertexSetEditorPlacement Stored;
    Stored.X = 33;
    Stored.Y = -4;
    Stored.Width = 900;
    Stored.Height = 650;
    Stored.SashPosition = 310;
    // Format writes three zeros after the five fields, and Parse reads that longer form back.
    EXPECT_EQ(Stored.Format(), FString(TEXT("33,-4,900,650,310,0,0,0")));
    FVFXVertexSetEditorPlacement Read;
    ASSERT_TRUE(Read.Parse(Stored.Format()));
    EXPECT_EQ(Read.Format(), Stored.Format());
}
} // namespace
