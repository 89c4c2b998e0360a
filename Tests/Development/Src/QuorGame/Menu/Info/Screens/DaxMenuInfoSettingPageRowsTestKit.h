// The settings pages' tests: the settings screen opened through the info
// menu over the content's scene 45, its main panel on the page and the
// scene's widgets measured as the pages measure them, the scroll-bar
// materials; for the system and graphics pages one page draw with the
// cursor copy on a row read back as tiles (with the material each drew
// through).
#pragma once

#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanelMainTestKit.h"

#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>
#include <vector>

// A tile of the canvas: its material (null for a texture or a glyph) and rectangle.
struct FPageTile
{
    const FMaterialRenderProxy* Material = nullptr;
    float X = 0, Y = 0, W = 0, H = 0;
};

// What one page draw leaves.
struct FPageDraw
{
    std::vector<FPageTile> Tiles;
    int32 CursorWidget = -1;
    FVector2D CursorOffset{0.0f, 0.0f};
    int32 SlotCounter = 0;
};

// A row of a page: its row number, scroll widget, label, anchor and selection text.
struct FPageRowCase
{
    int32 Row, Scroll, Label, Anchor, Selection;
};

inline constexpr int32 PAGE_VISIBLE_AREA = 626;
inline constexpr const TCHAR* PageScrollBarNames[] = {
    TEXT("me1v_scroll_bar01_v101"), TEXT("me1v_scroll_bar02_v101"), TEXT("me1v_scroll_tri01_v101"),
    TEXT("me1v_scroll_tri01_v102"), TEXT("me1v_scroll_end01_v101")};

// The scroll-bar materials by the names the menu resources load, made where missing.
inline void SettingPageTest_MakeScrollBarMaterials()
{
    for (const TCHAR* Name : PageScrollBarNames)
        if (!StaticFindObject(UMaterialInstanceConstant::StaticClass(), CreatePackage(TEXT("MENU_9000_00_INTER")),
                              Name))
            ConstructObject<UMaterialInstanceConstant>(UMaterialInstanceConstant::StaticClass(),
                                                       CreatePackage(TEXT("MENU_9000_00_INTER")), FName(Name));
}

// A page's fixture: the main panel and the scene's widgets measured as the
// page measures them.
class FSettingPageMeasureTest : public FSettingPanelMainTest
{
protected:
    const UUIObject* Widget(int32 Id) const { return Panel->FindChildWidget(Id); }
    float TopOf(int32 Id) const { return Widget(Id) ? Widget(Id)->Position.Y : 0.0f; }
    float BottomOf(int32 Id) const { return Widget(Id) ? Widget(Id)->Position.Y + Widget(Id)->Size.Y : 0.0f; }
    // The page offset that puts widget Id's top at y 300, inside the band.
    FVector2D Into(int32 Id) const { return {0.0f, 300.0f - TopOf(Id)}; }

    UDaxMenuInfoSettingPanelMain* Panel = nullptr;
};

class FSettingPageTest : public FSettingPageMeasureTest
{
protected:
    // Page 0 or 1, its category and cursor copy.
    void OpenPage(int32 Page, uint8 Category, int32 UDaxMenuInfoSettingPanelMain::*Row)
    {
        PageIndex = Page;
        RowCopy = Row;
        SettingPageTest_MakeScrollBarMaterials();
        Ctrl = OpenScreen();
        ASSERT_NE(Ctrl, nullptr);
        Ctrl->Category = Category;
        Frame();
        Panel = Ctrl->GetMainPanel();
        ASSERT_NE(Panel, nullptr);
        ASSERT_EQ(Panel->m_Page, Page);
        Panel->m_PanelFlags = 0;
    }

    // The page drawn once with the cursor copy on Row, its rows moved by
    // PageOffset (also the page's scroll, which the bar shows); every text
    // unplaced before.
    FPageDraw Draw(int32 Active, int32 Row, FVector2D PageOffset = {0.0f, 0.0f},
                   FVector2D ExtraOffset = {0.0f, 0.0f})
    {
        for (int32 N = 0; N < DAXSETTINGMAIN_TEXTS; ++N)
            Messages().SetTextPosition(Panel->GetTextHandle(N), 0.0f, PELLMENUSCREEN_TEXT_START_Y);
        Panel->*RowCopy = Row;
        Panel->m_PageScroll[PageIndex] = PageOffset.Y;
        Canvas = std::make_unique<FCanvas>(&Target);
        FPageDraw Out;
        Out.SlotCounter = (PageIndex + 1) * 1000;
        if (PageIndex == 0)
            Panel->DrawSystemPage(Canvas.get(), Active, Out.SlotCounter, PageOffset, ExtraOffset, Out.CursorOffset,
                                  Out.CursorWidget);
        else
            Panel->DrawGraphicsPage(Canvas.get(), Active, Out.SlotCounter, PageOffset, ExtraOffset,
                                    Out.CursorOffset, Out.CursorWidget);
        Out.Tiles = Tiles();
        return Out;
    }
    // Each of Rows under the cursor copy shows its anchor, selection, label
    // and cursor and no other row's; each of Foreign (rows of no row of this
    // page) selects nothing and keeps the outputs and a target of Scroll.
    // Every draw leaves the slot counter at Slots.
    void ExpectOnlyTheCursorRowSelects(std::span<const FPageRowCase> Rows, std::initializer_list<int32> Foreign,
                                       float Scroll, int32 Slots)
    {
        for (const FPageRowCase& R : Rows)
        {
            SCOPED_TRACE(R.Row);
            const FVector2D Offset = Into(R.Anchor);
            Panel->m_PageScrollTarget[PageIndex] = Offset.Y;
            const FPageDraw Out = Draw(1, R.Row, Offset);
            EXPECT_EQ(Out.CursorWidget, R.Anchor);
            EXPECT_FLOAT_EQ(Out.CursorOffset.Y, Offset.Y);
            EXPECT_TRUE(Drew(Out, R.Anchor, Offset));
            EXPECT_TRUE(WasPlaced(Panel, R.Selection));
            EXPECT_TRUE(WasPlaced(Panel, R.Label));
            for (const FPageRowCase& Other : Rows)
                if (Other.Row != R.Row)
                {
                    EXPECT_FALSE(Drew(Out, Other.Anchor, Offset)) << Other.Row;
                    EXPECT_FALSE(WasPlaced(Panel, Other.Selection)) << Other.Row;
                }
            EXPECT_EQ(Out.SlotCounter, Slots);
        }
        for (int32 Row : Foreign)
        {
            SCOPED_TRACE(Row);
            Panel->m_PageScrollTarget[PageIndex] = Scroll;
            const FPageDraw Out = Draw(1, Row, {0.0f, Scroll});
            EXPECT_EQ(Out.CursorWidget, -1);
            EXPECT_FLOAT_EQ(Out.CursorOffset.X, 0.0f);
            EXPECT_FLOAT_EQ(Out.CursorOffset.Y, 0.0f);
            EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[PageIndex], Scroll);
            for (const FPageRowCase& R : Rows)
            {
                EXPECT_FALSE(WasPlaced(Panel, R.Selection)) << R.Row;
                EXPECT_FALSE(Drew(Out, R.Anchor, {0.0f, Scroll})) << R.Row;
            }
            EXPECT_EQ(Out.SlotCounter, Slots);
        }
    }

    // The tiles drawn since the canvas was made.
    std::vector<FPageTile> Tiles() const
    {
        std::vector<FPageTile> Out;
        for (const FCanvas::FBatch& Batch : Canvas->GetPendingBatches())
            for (size_t I = 0; I + 3 < Batch.Vertices.size(); I += 4)
            {
                float MinX = 1e9f, MinY = 1e9f, MaxX = -1e9f, MaxY = -1e9f;
                for (size_t J = I; J < I + 4; ++J)
                {
                    MinX = std::min(MinX, Batch.Vertices[J].Position.X);
                    MinY = std::min(MinY, Batch.Vertices[J].Position.Y);
                    MaxX = std::max(MaxX, Batch.Vertices[J].Position.X);
                    MaxY = std::max(MaxY, Batch.Vertices[J].Position.Y);
                }
                Out.push_back({Batch.Material, MinX, MinY, MaxX - MinX, MaxY - MinY});
            }
        return Out;
    }

    float VisibleHeight() const { return std::fabs(BottomOf(PAGE_VISIBLE_AREA) - TopOf(PAGE_VISIBLE_AREA)); }

    // The tiles of image Id at its place moved by Offset (X moved by DX).
    std::vector<FPageTile> ImageTiles(const FPageDraw& R, int32 Id, FVector2D Offset, float DX = 0.0f) const
    {
        std::vector<FPageTile> Out;
        const UUIObject* W = Widget(Id);
        if (!W)
            return Out;
        const FVector2D At = Panel->GetWidgetPlace(W, DAXSETTINGMAIN_ROOT);
        for (const FPageTile& T : R.Tiles)
            if (std::fabs(T.X - (At.X + Offset.X + DX)) < 0.01f && std::fabs(T.Y - (At.Y + Offset.Y)) < 0.01f &&
                std::fabs(T.W - W->Size.X) < 0.01f && std::fabs(T.H - W->Size.Y) < 0.01f)
                Out.push_back(T);
        return Out;
    }
    bool Drew(const FPageDraw& R, int32 Id, FVector2D Offset) const { return ImageTiles(R, Id, Offset).size() == 1; }

    // The texture U of the tile drawn at image Id's place moved by Offset in
    // the last draw; -1 when none was.
    float TileUAt(int32 Id, FVector2D Offset = {0.0f, 0.0f}) const
    {
        const UUIObject* W = Widget(Id);
        if (!W)
            return -1.0f;
        const FVector2D At = Panel->GetWidgetPlace(W, DAXSETTINGMAIN_ROOT);
        float U = -1.0f;
        for (const FCanvas::FBatch& Batch : Canvas->GetPendingBatches())
            for (size_t V = 0; V + 3 < Batch.Vertices.size(); V += 4)
            {
                float MinX = 1e9f, MinY = 1e9f, MinU = 1e9f;
                for (size_t J = V; J < V + 4; ++J)
                {
                    MinX = std::min(MinX, Batch.Vertices[J].Position.X);
                    MinY = std::min(MinY, Batch.Vertices[J].Position.Y);
                    MinU = std::min(MinU, Batch.Vertices[J].TextureCoordinate.X);
                }
                if (std::fabs(MinX - At.X - Offset.X) < 0.01f && std::fabs(MinY - At.Y - Offset.Y) < 0.01f)
                    U = MinU;
            }
        return U;
    }

    // The scroll-bar material N, and the tiles drawn through it.
    UMaterialInstanceConstant* BarMaterial(int32 N) const { return Menu->GetScrollBarMaterial(N); }
    std::vector<FPageTile> BarTiles(const FPageDraw& R, int32 N) const
    {
        std::vector<FPageTile> Out;
        const UMaterialInstanceConstant* M = BarMaterial(N);
        for (const FPageTile& T : R.Tiles)
            if (M && T.Material == M->GetRenderProxy())
                Out.push_back(T);
        return Out;
    }
    // The material (0..4) of the bar tile at (X, Y), -1 when none.
    int32 BarMaterialAt(const FPageDraw& R, float X, float Y) const
    {
        for (int32 N = 0; N < 5; ++N)
            for (const FPageTile& T : BarTiles(R, N))
                if (std::fabs(T.X - X) < 0.01f && std::fabs(T.Y - Y) < 0.01f)
                    return N;
        return -1;
    }
    // Where the bar stands: the area's left and top on the screen, its right edge.
    FVector2D AreaOrigin() const { return Panel->GetWidgetPlace(Widget(PAGE_VISIBLE_AREA), DAXSETTINGMAIN_ROOT); }
    float AreaRight() const { return AreaOrigin().X + Widget(PAGE_VISIBLE_AREA)->Size.X; }

    int32 PageIndex = 0;
    int32 UDaxMenuInfoSettingPanelMain::*RowCopy = &UDaxMenuInfoSettingPanelMain::m_SystemRow;
};
