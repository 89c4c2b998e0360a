#include "Development/Src/QuorGame/Window/PellUIList.h"

#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/Canvas.h"
#include "Tests/Platform/Engine/UISceneTestKit.h"
#include "Tests/Platform/Render/RecordingTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// A widget that remembers where it stood each time it rendered.
class UTestCellProbe : public UUIObject
{
    DECLARE_CLASS(UTestCellProbe, UUIObject, CLASS_Transient, QuorGame)
public:
    void Render(FCanvas* Canvas) override
    {
        Places.push_back(FVector2D(GetLeft(), GetTop()));
        Alphas.push_back(Canvas ? Canvas->GetAlpha() : -1.0f);
    }
    std::vector<FVector2D> Places;
    std::vector<float> Alphas;
};
IMPLEMENT_CLASS(UTestCellProbe)

class FListTarget : public FRenderTarget
{
public:
    uint32 GetRenderTargetSizeX() const override { return 1280; }
    uint32 GetRenderTargetSizeY() const override { return 720; }
};

template <class T> T* Add(UUIObject* Parent, const TCHAR* Name, int32 Id, float X, float Y, float W, float H)
{
    T* Widget = ConstructObject<T>(Parent->GetScene() ? static_cast<UObject*>(Parent->GetScene()) : Parent, Name);
    Widget->WidgetId = Id;
    Widget->Position = FVector2D(X, Y);
    Widget->Size = FVector2D(W, H);
    Parent->InsertChild(Widget);
    return Widget;
}
} // namespace

class PellUIListTest : public FRecordingRenderTest
{
protected:
    void SetUp() override
    {
        FRecordingRenderTest::SetUp();
        UObject::StaticInitClasses();
        ResetScreenLayout();
        // Scene > panel "frame" (id 2) at (200, 240) > list (id 50) at (40, 40),
        // 100 x 40, 3 rows, 2 columns, holding an item 10 right of its left edge.
        Scene = ConstructObject<UPellUIScene>(nullptr, TEXT("list_scene"));
        Scene->AddToRoot();
        Scene->Size = FVector2D(1280, 720);
        Frame = Add<UUIPanel>(Scene, TEXT("frame"), 2, 200, 240, 400, 300);
        List = Add<UPellUIList>(Frame, TEXT("items"), 50, 40, 40, 100, 40);
        List->m_RowCount = 3;
        List->m_ColumnCount = 2;
        Item = Add<UTestCellProbe>(List, TEXT("item"), 51, 10, 5, 30, 20);
        Scene->UpdateRenderBounds();
    }
    void TearDown() override
    {
        Canvas.reset();
        Scene->RemoveFromRoot();
        UIFixture_Release();
        FRecordingRenderTest::TearDown();
    }

    UPellUIScene* Scene = nullptr;
    UUIPanel* Frame = nullptr;
    UPellUIList* List = nullptr;
    UTestCellProbe* Item = nullptr;
    FListTarget Target;
    std::unique_ptr<FCanvas> Canvas = std::make_unique<FCanvas>(&Target);
};

TEST_F(PellUIListTest, CellPositionsFollowTheGridAndItsDirections)
{
    const float Lx = 240, Ly = 280;
    ASSERT_EQ(List->GetLeft(), Lx);
    ASSERT_EQ(List->GetTop(), Ly);
    struct FCase
    {
        const char* Name;
        uint32 Flags;
        int32 Id, Column, Row;
        FVector2D Expected;
    };
    const FCase Cases[] = {
        {"item in cell (1, 2)", 0, 51, 1, 2, {Lx + 110, Ly + 85}},
        {"rows upward", PELLUI_LIST_Upward, 51, 1, 2, {Lx + 110, Ly + 5 - 80}},
        {"columns leftward", PELLUI_LIST_Leftward, 51, 1, 2, {Lx + 10 - 100, Ly + 85}},
        {"both", PELLUI_LIST_Upward | PELLUI_LIST_Leftward, 51, 1, 2, {Lx - 90, Ly - 75}},
        {"first cell", 0, 51, 0, 0, {Lx + 10, Ly + 5}},
        {"an id the list lacks: the cell origin", 0, 99, 1, 2, {Lx + 100, Ly + 80}},
        {"the list's own id: no offset", 0, 50, 1, 1, {Lx + 100, Ly + 40}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        List->m_Flags = C.Flags;
        EXPECT_EQ(List->GetCellPosition(C.Id, C.Column, C.Row), C.Expected);
        EXPECT_EQ(List->GetCellOffset(C.Id, C.Column, C.Row), FVector2D(C.Expected.X - Lx, C.Expected.Y - Ly));
    }
}

TEST_F(PellUIListTest, ItemsAndContainersAreFoundByIdAndByName)
{
    EXPECT_EQ(List->FindItem(51), Item);
    EXPECT_EQ(List->FindItem(50), List);
    EXPECT_EQ(List->FindItemByName(FName(TEXT("item"))), Item);
    EXPECT_EQ(List->GetCellPositionByName(FName(TEXT("item")), 1, 2), FVector2D(350, 365));
    EXPECT_EQ(List->GetCellOffsetByName(FName(TEXT("item")), 1, 2), FVector2D(110, 85));
    EXPECT_EQ(List->GetCellPositionByName(FName(TEXT("nothing")), 1, 2), FVector2D(340, 360));

    // Inside a container: the offset plus the positions of the list and its
    // parents below the container.
    UUIObject* Found = nullptr;
    EXPECT_EQ(List->GetCellPositionIn(2, 51, 1, 2, &Found), FVector2D(40 + 110, 40 + 85));
    EXPECT_EQ(Found, Item);
    EXPECT_EQ(List->GetCellPositionInByName(FName(TEXT("frame")), FName(TEXT("item")), 0, 1, &Found),
              FVector2D(40 + 10, 40 + 45));
    EXPECT_EQ(Found, Item);
    // With no such container every parent counts.
    EXPECT_EQ(List->GetCellPositionIn(77, 51, 0, 0), FVector2D(240 + 10, 280 + 5));
    EXPECT_EQ(List->GetCellPositionIn(50, 51, 0, 0), FVector2D(10, 5));
    EXPECT_EQ(List->GetCellPositionIn(2, 99, 1, 0, &Found), FVector2D(40 + 100, 40));
    EXPECT_EQ(Found, nullptr);
}

TEST_F(PellUIListTest, RenderDrawsEachChildOncePerCellAndPutsThingsBack)
{
    Item->Opacity = 0.5f;
    UUIObject::RenderWidget(Canvas.get(), List);
    const std::vector<FVector2D> Expected = {{250, 285}, {350, 285}, {250, 325},
                                             {350, 325}, {250, 365}, {350, 365}};
    EXPECT_EQ(Item->Places, Expected);
    EXPECT_EQ(Item->Alphas, std::vector<float>(6, 0.5f));
    EXPECT_EQ(Item->GetLeft(), 250.0f);
    EXPECT_EQ(Item->GetTop(), 285.0f);
    EXPECT_EQ(Item->CellOffset, FVector2D(-1, -1));
    EXPECT_EQ(List->GetLeft(), 240.0f);
    EXPECT_EQ(Canvas->GetAlpha(), 1.0f);
    EXPECT_EQ(std::count(Scene->GetRenderedWidgets().begin(), Scene->GetRenderedWidgets().end(), Item), 6);

    // Upward rows and a hidden child.
    Item->Places.clear();
    List->m_Flags = PELLUI_LIST_Upward;
    List->m_ColumnCount = 1;
    UTestCellProbe* Hidden = Add<UTestCellProbe>(List, TEXT("hidden"), 52, 0, 0, 10, 10);
    Hidden->bHidden = true;
    Scene->UpdateRenderBounds();
    UUIObject::RenderWidget(Canvas.get(), List);
    EXPECT_EQ(Item->Places, (std::vector<FVector2D>{{250, 285}, {250, 245}, {250, 205}}));
    EXPECT_TRUE(Hidden->Places.empty());
}

TEST_F(PellUIListTest, ANestedListMultipliesTheGrid)
{
    // A list of 2 rows (id 60, 30 x 20 at (60, 0) of the cell) in each cell
    // of the 3 x 2 list, holding a probe 2 in from its corner.
    UPellUIList* Nested = Add<UPellUIList>(List, TEXT("marks"), 60, 60, 0, 30, 20);
    Nested->m_RowCount = 2;
    UTestCellProbe* Mark = Add<UTestCellProbe>(Nested, TEXT("mark"), 61, 2, 2, 16, 16);
    Scene->UpdateRenderBounds();
    UUIObject::RenderWidget(Canvas.get(), List);
    EXPECT_EQ(Item->Places.size(), 6u);
    ASSERT_EQ(Mark->Places.size(), 12u);
    // Cell (0, 0): the nested rows; cell (1, 0): shifted one cell width.
    EXPECT_EQ(Mark->Places[0], FVector2D(302, 282));
    EXPECT_EQ(Mark->Places[1], FVector2D(302, 302));
    EXPECT_EQ(Mark->Places[2], FVector2D(402, 282));
    EXPECT_EQ(Mark->Places[11], FVector2D(402, 282 + 80 + 20));
    EXPECT_EQ(Nested->GetLeft(), 300.0f);
    EXPECT_EQ(Nested->OffsetX, 0.0f);
    EXPECT_EQ(Mark->CellOffset, FVector2D(-1, -1));
    // Lookups go depth first into the nested list.
    EXPECT_EQ(List->FindItem(61), Mark);
    EXPECT_EQ(List->GetCellPosition(61, 1, 1), FVector2D(240 + 62 + 100, 280 + 2 + 40));
}

TEST_F(PellUIListTest, FixtureListInAListCellRendersTwelveMarks)
{
    FString Error;
    UUIScene* Widgets = UIFixture_OpenScene("UI_TEST_WIDGETS", "widgets_01", Error);
    ASSERT_NE(Widgets, nullptr) << Error.ToUtf8();
    auto* Items = Cast<UPellUIList>(Widgets->FindChildById(50));
    ASSERT_NE(Items, nullptr);
    EXPECT_EQ(Items->m_RowCount, 3);
    EXPECT_EQ(Items->m_ColumnCount, 2);
    // The text of a cell: 10 right and 4 down of the cell's corner.
    EXPECT_EQ(Items->GetCellPosition(52, 1, 2), FVector2D(240 + 110, 280 + 84));
    EXPECT_EQ(Items->GetCellPositionByName(FName(TEXT("item_mark")), 0, 1), FVector2D(240 + 72, 280 + 42));

    Widgets->RenderScene(Canvas.get());
    const TArray<UUIObject*>& Rendered = Widgets->GetRenderedWidgets();
    auto Count = [&](int32 Id)
    { return std::count_if(Rendered.begin(), Rendered.end(), [Id](UUIObject* W) { return W->GetWidgetId() == Id; }); };
    EXPECT_EQ(Count(51), 6);
    EXPECT_EQ(Count(52), 6);
    EXPECT_EQ(Count(54), 12);

    // The other widgets of the fixture read with the values the windows use.
    auto* Main = Cast<UPellUIAnimPanel>(Widgets->FindChildById(11));
    ASSERT_NE(Main, nullptr);
    EXPECT_EQ(Main->m_Curve, 1);
    EXPECT_EQ(Main->m_Duration, 9.0f);
    EXPECT_EQ(Main->m_Delay, 6.0f);
    EXPECT_EQ(Main->GetColor().A, 1.0f);
    auto* Score = Cast<UPellUIBitmapFont>(Widgets->FindChildById(40));
    ASSERT_NE(Score, nullptr);
    EXPECT_EQ(Score->m_DigitTexture, UIFixture_DigitTexture());
    EXPECT_EQ(Score->m_SignMode, PELLUI_SIGN_MinusOnly);
    auto* Note = Cast<UPellUITextBox>(Widgets->FindChildById(31));
    ASSERT_NE(Note, nullptr);
    EXPECT_EQ(Note->m_Text, FString(u"ab"));
}
