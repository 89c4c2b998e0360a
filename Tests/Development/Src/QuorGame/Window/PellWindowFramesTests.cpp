// The general window's frame styles and scroll bars as the tiles they put on
// a canvas (over the recording backend, with the skin and scroll-bar
// materials of the game tree's menu package), its cache of scene widgets,
// and what its destruction releases.
#include "Development/Src/QuorGame/Script/MenuModels.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleHooks.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/Canvas.h"
#include "Tests/Platform/Render/RecordingTestKit.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A tile as drawn: rectangle, texture rectangle (U, V, UL, VL) and what it drew with.
struct FTile
{
    // The texture extents UL and VL are signed. A mirrored tile starts at U = 1 with UL = -1, so
    // the sign has to survive into the comparison.
    float X = 0, Y = 0, W = 0, H = 0;
    float U = 0, V = 0, UL = 0, VL = 0;
    // Both pointers are borrowed from the batch and serve for identity checks only; a tile is
    // expected to carry the one its drawing used.
    const FTexture* Texture = nullptr;
    const FMaterialRenderProxy* Material = nullptr;
    FLinearColor Color;
};

// Builds the text for a failed comparison. snprintf cuts the text at the size of the buffer, so an
// odd value can shorten the message but not overrun it.
std::string Describe(const FTile& T)
{
    char Text[160];
    std::snprintf(Text, sizeof(Text), "(%g, %g, %g x %g) uv (%g, %g, %g, %g)", T.X, T.Y, T.W, T.H, T.U, T.V,
                  T.UL, T.VL);
    return Text;
}

// Compares geometry only, so callers check texture, material and colour themselves. The check is
// non-fatal: one wrong tile is reported and the tiles after it are still compared.
void ExpectTile(const FTile& T, float X, float Y, float W, float H, float U, float V, float UL, float VL)
{
    // One absolute tolerance serves pixels and texture coordinates alike. It absorbs float
    // rounding in sums such as 137 + 0.6 * 96 and is still far below the smallest texture step
    // expected here, 4 / 64.
    const float E = 1e-3f;
    const bool bSame = std::abs(T.X - X) < E && std::abs(T.Y - Y) < E && std::abs(T.W - W) < E &&
                       std::abs(T.H - H) < E && std::abs(T.U - U) < E && std::abs(T.V - V) < E &&
                       std::abs(T.UL - UL) < E && std::abs(T.VL - VL) < E;
    EXPECT_TRUE(bSame) << "drawn " << Describe(T) << ", expected "
                       << Describe({X, Y, W, H, U, V, UL, VL, nullptr, nullptr, {}});
}

// Supplies nothing but a size, which is what the canvas needs to be constructed; the tests read
// the pending batches and not any pixels.
class FFramesTarget : public FRenderTarget
{
public:
    uint32 GetRenderTargetSizeX() const override { return 1280; }
    uint32 GetRenderTargetSizeY() const override { return 720; }
};

const TCHAR* const MenuPackage = TEXT("MENU_9000_00_INTER");

class PellWindowFramesTest : public FRecordingRenderTest
{
protected:
    // Order matters: the classes are initialised before any object is constructed, and the base
    // directory is set before the package search paths are reset. The window is rooted so that a
    // garbage collection cannot take it, and it is put in the open state because an unopened
    // window draws no frame.
    void SetUp() override
    {
        FRecordingRenderTest::SetUp();
        UObject::StaticInitClasses();
        ResetScreenLayout();
        GFileManager->SetBaseDir(FString::FromUtf8(std::string(VDK_GAME_DIR) + "/Binaries"));
        ResetPackageSearchPaths();
        Menu = UPellMenuManager::CreateInstance();
        Window = ConstructObject<UPellGeneralWindow>();
        Window->AddToRoot();
        Window->State = PELLWINDOW_OPEN;
        // Four different components, so that a swapped or dropped channel shows up when a tile's
        // colour is compared.
        Window->Color = FLinearColor(0.5f, 0.6f, 0.7f, 0.8f);
    }
    void TearDown() override
    {
        // The canvas goes first because its pending batches hold raw pointers to textures and
        // material proxies of the objects destroyed below.
        Canvas.reset();
        // Null when a test has already destroyed the window itself; without the check it would be
        // destroyed twice.
        if (Window)
        {
            Window->RemoveFromRoot();
            UObject::StaticDestroyObject(Window);
        }
        if (Scene)
        {
            Scene->RemoveFromRoot();
            UObject::StaticDestroyObject(Scene);
        }
        UPellMenuManager::DestroyInstance();
        if (UPackage* Package = FindObject<UPackage>(nullptr, MenuPackage))
            UObject::StaticDestroyObject(Package);
        // Collects what the tests left unrooted, such as skins made in memory and loose widgets.
        // The flush that follows lets queued rendering work finish before the base fixture is torn
        // down.
        UObject::CollectGarbage();
        FlushRenderingCommands();
        GFileManager->SetBaseDir(FString());
        FRecordingRenderTest::TearDown();
    }

    // The tiles drawn since the last call, in order.
    std::vector<FTile> Tiles()
    {
        std::vector<FTile> Out;
        // Each tile is four consecutive vertices. Writing the bound as I + 3 < size keeps an empty
        // batch out of the loop, where size - 3 would wrap around in unsigned arithmetic.
        for (const FCanvas::FBatch& Batch : Canvas->GetPendingBatches())
            for (size_t I = 0; I + 3 < Batch.Vertices.size(); I += 4)
            {
                // The first and fourth vertices are opposite corners, so their difference gives
                // the size of the tile and the signed extent of its texture rectangle. The colour
                // is read from the first corner alone.
                const FSimpleElementVertex& A = Batch.Vertices[I];
                const FSimpleElementVertex& B = Batch.Vertices[I + 3];
                Out.push_back({A.Position.X, A.Position.Y, B.Position.X - A.Position.X,
                               B.Position.Y - A.Position.Y, A.TextureCoordinate.X, A.TextureCoordinate.Y,
                               B.TextureCoordinate.X - A.TextureCoordinate.X,
                               B.TextureCoordinate.Y - A.TextureCoordinate.Y, Batch.Texture, Batch.Material,
                               A.Color});
            }
        // A fresh canvas makes the next call see only what is drawn from here on. Without it the
        // loops over cases would count the tiles of earlier cases again.
        Canvas = std::make_unique<FCanvas>(&Target);
        return Out;
    }

    // Can return null: a fatal assertion is not possible in a function that returns a value, so
    // callers repeat the check with ASSERT_NE before they use the skin.
    UTexture2D* LoadSkin()
    {
        auto* Skin = LoadObject<UTexture2D>(MenuPackage, TEXT("me1v_window_plate01c"));
        EXPECT_NE(Skin, nullptr) << "the menu package of the game tree holds the window skin";
        return Skin;
    }
    // A skin in memory of that height (4 texels wide).
    static UTexture2D* MakeSkin(int32 Height)
    {
        auto* Skin = ConstructObject<UTexture2D>();
        // Four bytes for each of 4 * Height texels, so a height of 48 needs 768 bytes. The content
        // is uniform because the tests using this skin look at the tile rectangles and not at the
        // picture.
        Skin->Init(4, uint32(Height), TArray<uint8>(size_t(4 * Height * 4), 255), false);
        Skin->UpdateResource();
        return Skin;
    }
    // Turns a material index into the pointer that a drawn tile carries. Indices 0 to 4 are
    // expected on the vertical bar and 5 to 9 on the horizontal one. A missing material is
    // reported and yields null instead of being dereferenced.
    const FMaterialRenderProxy* ScrollProxy(int32 N)
    {
        UMaterialInstanceConstant* Material = Menu->Resources.GetScrollBarMaterial(N);
        EXPECT_NE(Material, nullptr) << "scroll-bar material " << N;
        return Material ? Material->GetRenderProxy() : nullptr;
    }

    // A scene with a panel (id 10) at (100, 50) holding a vertical list
    // (id 11) at (20, 30) of 200 x 24 cells and a horizontal list (id 12)
    // at (10, 200) of 40 x 20 cells; the window at (300, 100) looks in it.
    void MakeListScene()
    {
        Scene = ConstructObject<UUIScene>();
        Scene->AddToRoot();
        auto* Panel = ConstructObject<UUIPanel>(Scene);
        Panel->WidgetId = 10;
        // The panel's own position does not enter the expected tiles: the vertical cells start at
        // 300 + 20 + 5 = 325, from window, list and shift, without these 100. The offset is here
        // so that adding it by mistake would show.
        Panel->Position = {100.0f, 50.0f};
        Panel->Size = {600.0f, 400.0f};
        Scene->InsertChild(Panel);
        auto* Vertical = ConstructObject<UPellUIList>(Scene);
        Vertical->WidgetId = 11;
        Vertical->Position = {20.0f, 30.0f};
        Vertical->Size = {200.0f, 24.0f};
        Vertical->m_RowCount = 4;
        Panel->InsertChild(Vertical);
        auto* Horizontal = ConstructObject<UPellUIList>(Scene);
        Horizontal->WidgetId = 12;
        Horizontal->Position = {10.0f, 200.0f};
        Horizontal->Size = {40.0f, 20.0f};
        Horizontal->m_ColumnCount = 4;
        Panel->InsertChild(Horizontal);
        // Runs once the whole tree is built and sized, and before any scroll bar looks into it.
        Scene->UpdateScene(0.0f);
        Window->UIScene = Scene;
        Window->X = 300.0f;
        Window->Y = 100.0f;
    }
    // The new widget is constructed inside Scene whatever its parent is, so Scene has to be set
    // before the first call.
    UUIPanel* AddWidget(UUIObject* Parent, int32 Id)
    {
        auto* Widget = ConstructObject<UUIPanel>(Scene);
        Widget->WidgetId = Id;
        Parent->InsertChild(Widget);
        return Widget;
    }

    UPellMenuManager* Menu = nullptr;
    UPellGeneralWindow* Window = nullptr;
    UUIScene* Scene = nullptr;
    FFramesTarget Target;
    // Declared after Target because it is built with Target's address: members are initialised in
    // declaration order and destroyed in reverse.
    std::unique_ptr<FCanvas> Canvas = std::make_unique<FCanvas>(&Target);
};

// ---- Frames ----

TEST_F(PellWindowFramesTest, TheMenuSkinIsThreeBandsSixtyFourHigh)
{
    UTexture2D* Skin = LoadSkin();
    ASSERT_NE(Skin, nullptr);
    EXPECT_EQ(Skin->GetSurfaceHeight(), 64u);
    ASSERT_FALSE(Skin->Mips.empty());
    // Rows 0-15 red, 16-31 green, 32-63 blue (column 8, past the pale stripe).
    const TArray<uint8>& Pixels = Skin->Mips[0].Data;
    // Row times width plus 8 is the texel index, and four bytes per texel turn it into a byte
    // offset.
    const auto Pixel = [&](uint32 Row) { return &Pixels[size_t(Row * Skin->GetSurfaceWidth() + 8) * 4]; };
    // The sampled rows 8, 20 and 40 lie inside their bands, away from the edges. Channels are
    // compared with each other and not with fixed values, so the exact shade may change.
    EXPECT_GT(Pixel(8)[0], Pixel(8)[1]);
    EXPECT_GT(Pixel(20)[1], Pixel(20)[0]);
    EXPECT_GT(Pixel(40)[2], Pixel(40)[1]);
}

// Window (100, 50) 300 x 100 over the 64-high skin: a top band of 16, three
// middle tiles of 16 (the middle band, its top 0.05 left out), a rest of 4
// and the bottom band of 32.
TEST_F(PellWindowFramesTest, FrameStylesDrawTheirTiles)
{
    Window->Skin = LoadSkin();
    ASSERT_NE(Window->Skin, nullptr);
    Window->X = 100.0f;
    Window->Y = 50.0f;
    Window->Width = 300.0f;
    Window->Height = 100.0f;
    struct FCase
    {
        uint8 Style;
        float U, UL;
        bool bTop;
    };
    // Style 2 shows the skin once across the window, 3 mirrors it, 4 mirrors it and leaves out the
    // top band, and 5 repeats it twice across the width.
    const FCase Cases[] = {
        {2, 0.0f, 1.0f, true},
        {3, 1.0f, -1.0f, true},
        {4, 1.0f, -1.0f, false},
        {5, 0.0f, 2.0f, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "style " << int32(C.Style));
        Window->FrameStyle = C.Style;
        Window->Draw(Canvas.get());
        const std::vector<FTile> Drawn = Tiles();
        // Top band, three middle tiles, the rest and the bottom band make six; style 4 has five.
        ASSERT_EQ(Drawn.size(), C.bTop ? 6u : 5u);
        size_t I = 0;
        if (C.bTop)
            ExpectTile(Drawn[I++], 100, 50, 300, 16, C.U, 0.0f, C.UL, 0.25f);
        // The middle space is 100 - 16 - 32 = 52, which is three tiles of 16 and a rest of 4. It
        // starts at 50 + 16 = 66 even for the style without a top band. In the skin it starts at
        // 16 / 64 + 0.05 = 0.3 and spans 0.25 - 0.05 = 0.2.
        for (float MiddleY : {66.0f, 82.0f, 98.0f})
            ExpectTile(Drawn[I++], 100, MiddleY, 300, 16, C.U, 0.3f, C.UL, 0.2f);
        // The rest takes its texture height from its own height in pixels, 4 / 64, so it is cut
        // off and not squeezed.
        ExpectTile(Drawn[I++], 100, 114, 300, 4, C.U, 0.3f, C.UL, 4.0f / 64.0f);
        // The bottom band is anchored to the lower edge of the window: 50 + 100 - 32 = 118.
        ExpectTile(Drawn[I++], 100, 118, 300, 32, C.U, 0.5f, C.UL, 0.5f);
        for (const FTile& T : Drawn)
        {
            EXPECT_EQ(T.Texture, Window->Skin->Resource);
            EXPECT_EQ(T.Color, Window->Color);
        }
    }
}

TEST_F(PellWindowFramesTest, StyleOneIsOneTileAndOtherStylesDrawNothing)
{
    Window->Skin = LoadSkin();
    ASSERT_NE(Window->Skin, nullptr);
    Window->X = 10.0f;
    Window->Y = 20.0f;
    Window->Width = 200.0f;
    Window->Height = 90.0f;
    Window->FrameStyle = 1;
    Window->Draw(Canvas.get());
    const std::vector<FTile> Drawn = Tiles();
    ASSERT_EQ(Drawn.size(), 1u);
    ExpectTile(Drawn[0], 10, 20, 200, 90, 0, 0, 1, 1);
    // The value below the first style, the one just past the last, and the largest that fits in
    // the byte. The cast in the message prints a number where a uint8 would print as a character.
    for (uint8 Style : {0, 6, 255})
    {
        Window->FrameStyle = Style;
        Window->Draw(Canvas.get());
        EXPECT_TRUE(Tiles().empty()) << "style " << int32(Style);
    }
}

// A window taller than one middle band exactly: the last whole band is the rest.
TEST_F(PellWindowFramesTest, MiddleTilesRepeatDownATallWindow)
{
    Window->Skin = LoadSkin();
    ASSERT_NE(Window->Skin, nullptr);
    Window->Width = 50.0f;
    // The middle space is 80 - 48 = 32. A whole tile is drawn only while more than one band
    // remains, so the first 16 are a whole tile and the last 16 fall to the rest.
    Window->Height = 48.0f + 32.0f; // two middle bands
    Window->FrameStyle = 2;
    Window->Draw(Canvas.get());
    const std::vector<FTile> Drawn = Tiles();
    ASSERT_EQ(Drawn.size(), 4u);
    ExpectTile(Drawn[1], 0, 16, 50, 16, 0, 0.3f, 1, 0.2f);
    // The texture height tells the rest from a whole tile: it is 16 / 64 = 0.25 here, against 0.2
    // for the tile above.
    ExpectTile(Drawn[2], 0, 32, 50, 16, 0, 0.3f, 1, 0.25f);
    ExpectTile(Drawn[3], 0, 48, 50, 32, 0, 0.5f, 1, 0.5f);
}

// A skin of 48 texels or less has no middle band, a window of 48 or less
// no middle: only the two bands are drawn (no endless repeat, no tile of
// negative height).
TEST_F(PellWindowFramesTest, NoMiddleBandDrawsTheTwoBandsOnly)
{
    struct FCase
    {
        int32 SkinHeight;
        float WindowHeight;
    };
    // The skins leave a middle band of 48 - 48 = 0 and 40 - 48 = -8 texels; the windows leave a
    // middle space of 0 and -18 pixels. A repeat that steps by the band height would not advance
    // on the first.
    for (const FCase C : {FCase{48, 100.0f}, FCase{40, 100.0f}, FCase{64, 48.0f}, FCase{64, 30.0f}})
    {
        SCOPED_TRACE(testing::Message() << "skin " << C.SkinHeight << ", window " << C.WindowHeight);
        Window->Skin = MakeSkin(C.SkinHeight);
        Window->Width = 80.0f;
        Window->Height = C.WindowHeight;
        Window->FrameStyle = 2;
        Window->Draw(Canvas.get());
        const std::vector<FTile> Drawn = Tiles();
        ASSERT_EQ(Drawn.size(), 2u);
        const float H = float(C.SkinHeight);
        ExpectTile(Drawn[0], 0, 0, 80, 16, 0, 0, 1, 16.0f / H);
        // The bottom band keeps its 32 pixels even where the two bands overlap. In a window of 30
        // it starts at -2, and in a skin of 40 it starts at V = 8 / 40 = 0.2 and spans 0.8.
        ExpectTile(Drawn[1], 0, C.WindowHeight - 32.0f, 80, 32, 0, (H - 32.0f) / H, 1, 32.0f / H);
    }
}

TEST_F(PellWindowFramesTest, OnlyAnActiveVisibleWindowWithASkinDrawsItsFrame)
{
    Window->Skin = MakeSkin(64);
    Window->Width = 100.0f;
    Window->Height = 100.0f;
    // Style 1 draws a single tile, so the tile count alone says whether the frame was drawn.
    Window->FrameStyle = 1;
    struct FCase
    {
        uint8 State;
        bool bVisible;
        bool bDraws;
    };
    // The states in transition (opening, closing, hiding) draw like the open one, and so does the
    // slid-out state. The visible case with the open state is paired with a hidden one to show
    // that the status bit is needed as well.
    const FCase Cases[] = {
        {PELLWINDOW_UNOPENED, true, false}, {PELLWINDOW_OPENING, true, true},
        {PELLWINDOW_OPEN, true, true},      {PELLWINDOW_OPEN, false, false},
        {PELLWINDOW_CLOSING, true, true},   {PELLWINDOW_CLOSED, true, false},
        {PELLWINDOW_HIDING, true, true},    {PELLWINDOW_HIDDEN, true, false},
        {PELLWINDOW_SLID_OUT, true, true},
    };
    for (const FCase& C : Cases)
    {
        Window->State = C.State;
        Window->StatusBits = C.bVisible ? PELLWINDOW_STATUS_VISIBLE : 0u;
        Window->Draw(Canvas.get());
        EXPECT_EQ(Tiles().size(), C.bDraws ? 1u : 0u)
            << "state " << int32(C.State) << (C.bVisible ? ", visible" : ", not visible");
    }
    // Back to a state and status that do draw, so that the missing skin is the only reason left
    // for an empty canvas.
    Window->State = PELLWINDOW_OPEN;
    Window->StatusBits = PELLWINDOW_STATUS_VISIBLE;
    Window->Skin = nullptr;
    Window->Draw(Canvas.get());
    EXPECT_TRUE(Tiles().empty());
}

// ---- Scroll bars ----

// Ten items, four visible, from the first and from the last position. The
// list's cells start at (20, 30) in the panel, the window is at (300, 100)
// and the bar is shifted by (5, 7): the cells start at (325, 137) and the
// track runs 4 x 24 = 96 down from there.
TEST_F(PellWindowFramesTest, VerticalScrollBarOfTenItemsFourVisible)
{
    MakeListScene();
    struct FCase
    {
        const char* Name;
        int32 First;
        float Offset;
        float ThumbTop;
        int32 UpMaterial, DownMaterial;
    };
    // Material 4 belongs to the arrow that has nothing further in its direction: up at the start,
    // down at the end. The arrow that can still scroll uses 2 for up and 3 for down. At the end
    // the thumb starts at 137 + 6 / 10 * 96 = 194.6, and 194.6 + 38.4 = 233 is where the track
    // ends.
    const FCase Cases[] = {
        {"first", 0, 0.0f, 137.0f, 4, 3},
        // Scrolled to the end: 6 rows of 24 up; the thumb ends with the track.
        {"last", 6, -144.0f, 194.6f, 2, 4},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Window->DrawVerticalScrollBar(Canvas.get(), 10, 11, 10, 4, C.First, C.Offset, 5.0f, 7.0f);
        const std::vector<FTile> Drawn = Tiles();
        ASSERT_EQ(Drawn.size(), 6u);
        // The track lies 9 past the right edge of the cells: 325 + 200 + 9 = 534. Track, thumb and
        // arrows have different widths but share the centre line x = 535.
        ExpectTile(Drawn[0], 534, 137, 2, 96, 0, 0, 1, 1);
        // The thumb is 0.4 of the track: 38.4.
        ExpectTile(Drawn[1], 533, C.ThumbTop, 4, 3, 0, 0, 1, 0.375f);
        // The two end caps keep 3 pixels each and the middle piece takes up the remaining 38.4 - 6
        // = 32.4, so only the middle quarter of the texture is stretched with the length of the
        // thumb.
        ExpectTile(Drawn[2], 533, C.ThumbTop + 3, 4, 32.4f, 0, 0.375f, 1, 0.25f);
        ExpectTile(Drawn[3], 533, C.ThumbTop + 35.4f, 4, 3, 0, 0.625f, 1, 0.375f);
        // The arrows stand 2 clear of the track at either end: 137 - 2 - 16 = 119 above and 137 +
        // 96 + 2 = 235 below.
        ExpectTile(Drawn[4], 527, 119, 16, 16, 0, 0, 1, 1);
        ExpectTile(Drawn[5], 527, 235, 16, 16, 0, 0, 1, 1);
        const std::vector<const FMaterialRenderProxy*> Expected = {ScrollProxy(0),
                                                                   ScrollProxy(1),
                                                                   ScrollProxy(1),
                                                                   ScrollProxy(1),
                                                                   ScrollProxy(C.UpMaterial),
                                                                   ScrollProxy(C.DownMaterial)};
        for (size_t I = 0; I < Drawn.size(); ++I)
            EXPECT_EQ(Drawn[I].Material, Expected[I]) << "tile " << I;
    }
    // Checked after both cases because one case alone uses only one of the two active arrow
    // materials, 2 or 3. The window's colour reaches the bar as a material parameter, not only
    // through the vertices.
    for (int32 N : {0, 1, 2, 3, 4})
    {
        FLinearColor Color;
        ASSERT_TRUE(
            Menu->Resources.GetScrollBarMaterial(N)->GetVectorParameterValue(FName(TEXT("Color")), Color));
        EXPECT_EQ(Color, Window->Color) << "material " << N;
    }
}

// The same turned by a quarter: cells of 40 from (315, 307), a track of 160
// below them, the thumb 0.4 of it.
TEST_F(PellWindowFramesTest, HorizontalScrollBarOfTenItemsFourVisible)
{
    MakeListScene();
    struct FCase
    {
        const char* Name;
        int32 First;
        float Offset;
        float ThumbLeft;
        int32 LeftMaterial, RightMaterial;
    };
    // The materials follow the vertical bar with 5 added: 9 for the arrow at its limit, 7 for left
    // and 8 for right. The last thumb starts at 315 + 0.6 * 160 = 411 and, being 64 long, ends
    // with the track at 475.
    const FCase Cases[] = {
        {"first", 0, 0.0f, 315.0f, 9, 8},
        {"last", 6, -240.0f, 411.0f, 7, 9},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Window->DrawHorizontalScrollBar(Canvas.get(), 10, 12, 10, 4, C.First, C.Offset, 5.0f, 7.0f);
        const std::vector<FTile> Drawn = Tiles();
        ASSERT_EQ(Drawn.size(), 6u);
        // The track lies 9 below the cells: 307 + 20 + 9 = 336. The thumb of 64 is split into 3 +
        // 58 + 3, and the arrows stand 2 clear of the track at 297 and 477.
        ExpectTile(Drawn[0], 315, 336, 160, 2, 0, 0, 1, 1);
        ExpectTile(Drawn[1], C.ThumbLeft, 335, 3, 4, 0, 0, 0.375f, 1);
        ExpectTile(Drawn[2], C.ThumbLeft + 3, 335, 58, 4, 0.375f, 0, 0.25f, 1);
        ExpectTile(Drawn[3], C.ThumbLeft + 61, 335, 3, 4, 0.625f, 0, 0.375f, 1);
        ExpectTile(Drawn[4], 297, 329, 16, 16, 0, 0, 1, 1);
        ExpectTile(Drawn[5], 477, 329, 16, 16, 0, 0, 1, 1);
        const std::vector<const FMaterialRenderProxy*> Expected = {ScrollProxy(5),
                                                                   ScrollProxy(6),
                                                                   ScrollProxy(6),
                                                                   ScrollProxy(6),
                                                                   ScrollProxy(C.LeftMaterial),
                                                                   ScrollProxy(C.RightMaterial)};
        for (size_t I = 0; I < Drawn.size(); ++I)
            EXPECT_EQ(Drawn[I].Material, Expected[I]) << "tile " << I;
    }
}

TEST_F(PellWindowFramesTest, AListThatFitsShowsTheTrackOnly)
{
    MakeListScene();
    // Four items in four visible cells is the boundary that still needs no thumb. Zero items must
    // take the same path, since the thumb's share, visible over total, would otherwise divide by
    // zero.
    for (int32 Total : {0, 3, 4})
    {
        Window->DrawVerticalScrollBar(Canvas.get(), 10, 11, Total, 4, 0, 0.0f, 0.0f, 0.0f);
        const std::vector<FTile> Drawn = Tiles();
        ASSERT_EQ(Drawn.size(), 1u) << Total << " items";
        // The track keeps its 96 with fewer items than cells, since its length follows the visible
        // count and not the total. With no shift it stands at 300 + 20 + 200 + 9 = 529.
        ExpectTile(Drawn[0], 529, 130, 2, 96, 0, 0, 1, 1);
        EXPECT_EQ(Drawn[0].Material, ScrollProxy(0));
        Window->DrawHorizontalScrollBar(Canvas.get(), 10, 12, Total, 4, 0, 0.0f, 0.0f, 0.0f);
        ASSERT_EQ(Tiles().size(), 1u) << Total << " items";
    }
}

TEST_F(PellWindowFramesTest, AScrollBarWithoutItsListDrawsNothing)
{
    MakeListScene();
    // 99 is in no scene; 10 is the panel, not a list.
    for (int32 ListId : {99, 10})
    {
        Window->DrawVerticalScrollBar(Canvas.get(), 10, ListId, 10, 4, 0, 0.0f, 0.0f, 0.0f);
        Window->DrawHorizontalScrollBar(Canvas.get(), 10, ListId, 10, 4, 0, 0.0f, 0.0f, 0.0f);
        // One check covers both bars, as the canvas still holds whatever either of them drew.
        EXPECT_TRUE(Tiles().empty()) << "list id " << ListId;
    }
}

// ---- Child widgets ----

std::vector<int32> CachedIds(const UPellGeneralWindow* Window)
{
    // Ids are copied in table order with repeats kept and nothing sorted, so that comparisons test
    // the order the window itself maintains.
    std::vector<int32> Ids;
    for (const UPellGeneralWindow::FChildWidget& Entry : Window->ChildWidgets)
        Ids.push_back(Entry.Id);
    return Ids;
}

TEST_F(PellWindowFramesTest, LookupsFillTheTableInIdOrderAndAnswerFromIt)
{
    Scene = ConstructObject<UUIScene>();
    Scene->AddToRoot();
    // The widgets are nested, 5 inside 7 inside 1, so a lookup has to search below the top level
    // of the scene.
    UUIPanel* Outer = AddWidget(Scene, 1);
    UUIPanel* Seven = AddWidget(Outer, 7);
    UUIPanel* Three = AddWidget(Scene, 3);
    UUIPanel* Five = AddWidget(Seven, 5);
    Window->UIScene = Scene;

    EXPECT_EQ(Window->FindChildWidget(7), Seven);
    EXPECT_EQ(Window->FindChildWidget(3), Three);
    EXPECT_EQ(Window->FindChildWidget(5), Five);
    // The lookups came as 7, 3, 5, so the order is the table's own. Widget 1 was passed on the way
    // down but never asked for, and it has no entry.
    EXPECT_EQ(CachedIds(Window), (std::vector<int32>{3, 5, 7}));

    // Taken out of the scene, the widgets are still answered: from the table.
    Seven->RemoveChild(Five);
    Scene->RemoveChild(Three);
    EXPECT_EQ(Window->FindChildWidget(5), Five);
    EXPECT_EQ(Window->FindChildWidget(3), Three);
    EXPECT_EQ(Window->ChildWidgets.size(), 3u);
}

TEST_F(PellWindowFramesTest, AMissIsCachedAsNull)
{
    Scene = ConstructObject<UUIScene>();
    Scene->AddToRoot();
    Window->UIScene = Scene;
    EXPECT_EQ(Window->FindChildWidget(42), nullptr);
    // The widget arrives later: the cached miss still answers.
    AddWidget(Scene, 42);
    // Whoever adds widgets after a lookup has to expect this: a cached null is an answer and does
    // not start a new search of the scene.
    EXPECT_EQ(Window->FindChildWidget(42), nullptr);
    ASSERT_EQ(Window->ChildWidgets.size(), 1u);
    EXPECT_EQ(Window->ChildWidgets[0].Id, 42);
    EXPECT_EQ(Window->ChildWidgets[0].Widget, nullptr);

    // Without a scene every id is a miss.
    Window->UIScene = nullptr;
    // The miss is cached here too and goes in front of 42, while the older entry stays although
    // the scene is gone.
    EXPECT_EQ(Window->FindChildWidget(1), nullptr);
    EXPECT_EQ(CachedIds(Window), (std::vector<int32>{1, 42}));
}

TEST_F(PellWindowFramesTest, TheSearchFindsEveryCachedIdAndMissesTheOthers)
{
    // Even ids 0..98 in a scrambled order; every odd id is absent.
    std::vector<UUIObject*> Widgets(100, nullptr);
    for (int32 K = 0; K < 50; ++K)
    {
        // 37 and 50 share no factor, so K * 37 % 50 takes each value from 0 to 49 once. The ids
        // begin 0, 74, 48, which makes the inserts land in the middle of the table as well as at
        // its ends.
        const int32 Id = (K * 37) % 50 * 2;
        Widgets[size_t(Id)] = ConstructObject<UUIPanel>();
        Window->AddChildWidget(Id, Widgets[size_t(Id)]);
    }
    const std::vector<int32> Ids = CachedIds(Window);
    ASSERT_EQ(Ids.size(), 50u);
    EXPECT_TRUE(std::is_sorted(Ids.begin(), Ids.end()));
    for (int32 Id = 0; Id < 100; Id += 2)
        EXPECT_EQ(Window->FindChildWidget(Id), Widgets[size_t(Id)]) << "id " << Id;
    EXPECT_EQ(Window->ChildWidgets.size(), 50u) << "hits add nothing";
    // Ids below the range, between two entries and above the range, so the search has to end
    // correctly at both ends and in a gap.
    for (int32 Id : {-5, 1, 49, 99, 1000})
        EXPECT_EQ(Window->FindChildWidget(Id), nullptr) << "id " << Id;
    // Each of the five misses adds its own null entry: 50 + 5.
    EXPECT_EQ(Window->ChildWidgets.size(), 55u);
}

TEST_F(PellWindowFramesTest, AnEqualIdGoesAfterTheOnesThere)
{
    UUIObject* A = ConstructObject<UUIPanel>();
    UUIObject* B = ConstructObject<UUIPanel>();
    UUIObject* C = ConstructObject<UUIPanel>();
    Window->AddChildWidget(5, A);
    Window->AddChildWidget(9, C);
    // Added after 9 on purpose: a plain append would give 5, 9, 5, and inserting before the equal
    // id would put B ahead of A.
    Window->AddChildWidget(5, B);
    Window->CacheChildWidget(1, nullptr);
    ASSERT_EQ(CachedIds(Window), (std::vector<int32>{1, 5, 5, 9}));
    EXPECT_EQ(Window->ChildWidgets[1].Widget, A);
    EXPECT_EQ(Window->ChildWidgets[2].Widget, B);
    EXPECT_EQ(Window->FindChildWidget(9), C);
}

// ---- Owned resources ----

class PellWindowDestroyTest : public PellWindowFramesTest
{
protected:
    void SetUp() override
    {
        PellWindowFramesTest::SetUp();
        Messages().Init();
        // Copies of the global links and hooks are taken before they are changed. The replacements
        // capture this fixture, so they must not stay installed after it is gone.
        SavedModelLinks = MenuModel_GetLinks();
        MenuModel_GetLinks().Destroy = [this](int32 Slot) { RemovedModels.push_back(Slot); };
        SavedHooks = GetParticleSystemHooks();
        GetParticleSystemHooks().ReleaseComponentVFX = [this](UParticleSystemComponent* C)
        { Released.push_back(C); };
        World = ConstructObject<UWorld>();
        World->AddToRoot();
        SavedWorld = GWorld;
        GWorld = World;
    }
    void TearDown() override
    {
        // The globals are restored before the base fixture destroys a window that is still alive,
        // so that destruction no longer reports to the recorders here. The world is only taken off
        // the root and is left to the collection in the base fixture.
        GWorld = SavedWorld;
        World->RemoveFromRoot();
        GetParticleSystemHooks() = SavedHooks;
        MenuModel_GetLinks() = SavedModelLinks;
        Messages().Init();
        PellWindowFramesTest::TearDown();
    }
    static PellMessageManager& Messages() { return PellMessageManager::Get(); }
    // The characters have to be written and closed before the text is created. The result is the
    // id by which the message manager knows the text, and the tests expect it to be above zero.
    static int32 MakeText(const char16_t* Text)
    {
        FPellCodes Codes;
        PellMessage_WriteChars(Codes, Text);
        PellMessage_Close(Codes);
        return Messages().CreateText(Codes, 0, 0, nullptr, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0);
    }
    // A null owner leaves the component unattached, which is how the test without an effect actor
    // uses it.
    UParticleSystemComponent* MakeEffect(AActor* Owner)
    {
        auto* Component = ConstructObject<UParticleSystemComponent>();
        if (Owner)
            Owner->AttachComponent(Component);
        return Component;
    }
    // The destroy steps, the window kept in memory to look at.
    void FinishDestroy()
    {
        // Begin has to come before finish. The object's memory stays valid afterwards, so its
        // emptied lists can still be read.
        Window->ConditionalBeginDestroy();
        Window->ConditionalFinishDestroy();
    }

    FParticleSystemHooks SavedHooks;
    FMenuModelLinks SavedModelLinks;
    TArray<int32> RemovedModels; // the slots whose models were destroyed
    TArray<UParticleSystemComponent*> Released;
    UWorld* World = nullptr;
    UWorld* SavedWorld = nullptr;
};

TEST_F(PellWindowDestroyTest, DestructionReleasesTextsEffectsAndModelsOnce)
{
    AActor* EffectActor = World->GetOrSpawnKeyedActor(PELL_UI_VFX_ACTOR_KEY, APellUIVFXActor::StaticClass());
    ASSERT_NE(EffectActor, nullptr);
    UParticleSystemComponent* First = MakeEffect(EffectActor);
    UParticleSystemComponent* Second = MakeEffect(EffectActor);
    // Attached to the same actor but not listed in the window, so it shows that only the window's
    // own effects are detached and not everything the actor holds.
    UParticleSystemComponent* Kept = MakeEffect(EffectActor);
    const int32 TextA = MakeText(u"A");
    const int32 TextB = MakeText(u"B");
    const int32 NotOwned = MakeText(u"C");
    ASSERT_GT(TextA, 0);
    ASSERT_GT(TextB, 0);

    // Entries that hold nothing stand between real ones, here and in the effects below, so that
    // stopping at the first empty entry would leave the later ones unreleased.
    Window->OwnedTexts = {{TextA, 1, 2}, {0, 0, 0}, {-1, 0, 0}, {TextB, 0, 0}};
    Window->OwnedEffects = {{First, 10.0f, 20.0f}, {nullptr, 0.0f, 0.0f}, {Second, 0.0f, 0.0f}};
    // Slot 0 is a real model and has to be destroyed, so the test for an empty entry must be for a
    // negative slot and not for zero.
    Window->OwnedModels = {{3, 0u}, {5, 1u}, {-1, 1u}, {0, 2u}};
    // Each list gets an entry so that finding it empty later proves it was cleared; the null in
    // the widget list must be tolerated.
    Window->ObjectList = {ConstructObject<UUIPanel>()};
    Window->WidgetList = {ConstructObject<UUIPanel>(), nullptr};
    Window->SecondList = {ConstructObject<UUIPanel>()};
    Window->AddChildWidget(1, ConstructObject<UUIPanel>());

    FinishDestroy();
    EXPECT_FALSE(Messages().HasText(TextA));
    EXPECT_FALSE(Messages().HasText(TextB));
    EXPECT_TRUE(Messages().HasText(NotOwned));
    // Compares the order as well as the content: effects are released in list order and the null
    // entry is skipped.
    EXPECT_EQ(Released, (TArray<UParticleSystemComponent*>{First, Second}));
    EXPECT_FALSE(First->IsAttached());
    EXPECT_FALSE(Second->IsAttached());
    EXPECT_TRUE(Kept->IsAttached());
    EXPECT_EQ(Kept->GetOwner(), EffectActor);
    // Both removal forms destroy the model; a handle of -1 holds none.
    EXPECT_EQ(RemovedModels, (TArray<int32>{3, 5, 0}));
    EXPECT_TRUE(Window->OwnedTexts.empty());
    EXPECT_TRUE(Window->OwnedEffects.empty());
    EXPECT_TRUE(Window->OwnedModels.empty());
    EXPECT_TRUE(Window->ObjectList.empty());
    EXPECT_TRUE(Window->WidgetList.empty());
    EXPECT_TRUE(Window->SecondList.empty());
    EXPECT_TRUE(Window->ChildWidgets.empty());

    // The engine's own destruction afterwards releases nothing again.
    Window->RemoveFromRoot();
    UObject::StaticDestroyObject(Window);
    // Keeps TearDown from destroying the window a second time.
    Window = nullptr;
    // Still the counts from the first pass, which relies on the lists having been emptied when
    // their contents were released.
    EXPECT_EQ(Released.size(), 2u);
    EXPECT_EQ(RemovedModels.size(), 3u);
    EXPECT_TRUE(Messages().HasText(NotOwned));
}

// Without a UI effect actor none is made: the effects are released as they are.
TEST_F(PellWindowDestroyTest, EffectsAreReleasedWithoutAnEffectActor)
{
    UParticleSystemComponent* Effect = MakeEffect(nullptr);
    Window->OwnedEffects = {{Effect, 0.0f, 0.0f}};
    FinishDestroy();
    EXPECT_EQ(Released, (TArray<UParticleSystemComponent*>{Effect}));
    // Looks the actor up without spawning it; the get-or-spawn call would create the very actor
    // whose absence is being checked.
    EXPECT_EQ(World->FindKeyedActor(PELL_UI_VFX_ACTOR_KEY), nullptr);
}
} // namespace
