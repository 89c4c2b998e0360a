/*
 * Repeats one cell's widgets over a grid and answers where an item of the cell lies in a given row
 * and column. Both sides start from GetCellShift, so drawing and position queries agree. Rendering
 * walks rows, columns and children, moves each child's bounds into the cell while it draws and
 * puts them back afterwards. A child's offset in its cell is measured once per pass, kept in
 * CellOffset and forgotten when the pass ends.
 */
#include "Development/Src/QuorGame/Window/PellUIList.h"

#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Render/Canvas.h"

IMPLEMENT_CLASS(UPellUIList)

namespace
{
const FVector2D NotTaken(-1.0f, -1.0f);

void ForgetCellOffsets(UUIObject& Widget)
{
    for (UUIObject* Child : Widget.GetChildren())
        if (Child)
        {
            Child->CellOffset = NotTaken;
            ForgetCellOffsets(*Child);
        }
}

// Keeps a widget's render bounds and writes them back when the scope ends, early returns included.
// It holds a reference, so the widget has to outlive it.
struct FSavedBounds
{
    explicit FSavedBounds(UUIObject& InWidget) : Widget(InWidget)
    {
        for (int32 Face = 0; Face < UIFACE_MAX; ++Face)
            Bounds[Face] = Widget.RenderBounds[Face];
    }
    ~FSavedBounds()
    {
        Widget.SetRenderBounds(Bounds[UIFACE_Left], Bounds[UIFACE_Top], Bounds[UIFACE_Right],
                               Bounds[UIFACE_Bottom]);
    }
    UUIObject& Widget;
    float Bounds[UIFACE_MAX];
};
} // namespace

void UPellUIList::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UPellUIList, m_Flags, CPF_Edit);
    VDK_PROPERTY(UPellUIList, m_RowCount, CPF_Edit);
    VDK_PROPERTY(UPellUIList, m_ColumnCount, CPF_Edit);
}

// ---- Positions ----

FVector2D UPellUIList::GetCellShift(int32 Column, int32 Row) const
{
    // With cells of 50 by 20, column 2 and row 3 give (100, 60), or (100, -60) when the upward bit
    // is set.
    const float DX = float(Column) * GetWidth();
    const float DY = float(Row) * GetHeight();
    return FVector2D((m_Flags & PELLUI_LIST_Leftward) ? -DX : DX, (m_Flags & PELLUI_LIST_Upward) ? -DY : DY);
}

UUIObject* UPellUIList::FindItem(int32 ItemId)
{
    return ItemId == GetWidgetId() ? this : FindChildById(ItemId);
}

UUIObject* UPellUIList::FindItemByName(FName ItemName)
{
    return FindChildByName(ItemName);
}

FVector2D UPellUIList::ItemOffset(UUIObject* Item, int32 Column, int32 Row) const
{
    FVector2D Offset = GetCellShift(Column, Row);
    if (Item)
    {
        // Subtracting the list's own corner makes the offset independent of where the list stands:
        // a list at 100 with an item at 110 gives 10 plus the shift.
        Offset.X += Item->GetLeft() - GetLeft();
        Offset.Y += Item->GetTop() - GetTop();
    }
    return Offset;
}

FVector2D UPellUIList::GetCellPosition(int32 ItemId, int32 Column, int32 Row)
{
    const FVector2D Offset = ItemOffset(FindItem(ItemId), Column, Row);
    return FVector2D(GetLeft() + Offset.X, GetTop() + Offset.Y);
}

FVector2D UPellUIList::GetCellPositionByName(FName ItemName, int32 Column, int32 Row)
{
    const FVector2D Offset = ItemOffset(FindItemByName(ItemName), Column, Row);
    return FVector2D(GetLeft() + Offset.X, GetTop() + Offset.Y);
}

FVector2D UPellUIList::GetCellOffset(int32 ItemId, int32 Column, int32 Row)
{
    return ItemOffset(FindItem(ItemId), Column, Row);
}

FVector2D UPellUIList::GetCellOffsetByName(FName ItemName, int32 Column, int32 Row)
{
    return ItemOffset(FindItemByName(ItemName), Column, Row);
}

namespace
{
// The list's position values and its parents' up to the container (the
// container's own left out); none when the list is the container.
template <class FIsContainer> FVector2D PositionSumTo(const UUIObject& List, FIsContainer IsContainer)
{
    if (IsContainer(List))
        return FVector2D(0.0f, 0.0f);
    const UUIObject* Container = List.GetParent();
    while (Container && !IsContainer(*Container))
        Container = Container->GetParent();
    return List.GetPositionSumTo(Container);
}
} // namespace

FVector2D UPellUIList::GetCellPositionIn(int32 ContainerId, int32 ItemId, int32 Column, int32 Row,
                                         UUIObject** OutItem)
{
    UUIObject* Item = FindItem(ItemId);
    if (OutItem)
        *OutItem = Item;
    const FVector2D Offset = ItemOffset(Item, Column, Row);
    const FVector2D Sum =
        PositionSumTo(*this, [ContainerId](const UUIObject& W) { return W.GetWidgetId() == ContainerId; });
    // Both parts are relative, so they add up: an item 10 into its cell, in a list whose positions
    // sum to 230, lies at 240 in the container.
    return FVector2D(Offset.X + Sum.X, Offset.Y + Sum.Y);
}

FVector2D UPellUIList::GetCellPositionInByName(FName ContainerName, FName ItemName, int32 Column, int32 Row,
                                               UUIObject** OutItem)
{
    UUIObject* Item = FindItemByName(ItemName);
    if (OutItem)
        *OutItem = Item;
    const FVector2D Offset = ItemOffset(Item, Column, Row);
    const FVector2D Sum =
        PositionSumTo(*this, [ContainerName](const UUIObject& W) { return W.GetWidgetName() == ContainerName; });
    return FVector2D(Offset.X + Sum.X, Offset.Y + Sum.Y);
}

// ---- Rendering ----

void UPellUIList::Render(FCanvas* Canvas)
{
    if (IsUIScenePreview() || IsUIGameRunning())
        RenderCells(Canvas);
    else if (m_Flags & PELLUI_LIST_Outline)
        PellUI_DrawOutline(Canvas, *this, FLinearColor(1.0f, 1.0f, 0.0f, 1.0f));
}

void UPellUIList::RenderChildren(FCanvas*)
{
    // The cells render the children (Render).
}

void UPellUIList::RenderCells(FCanvas* Canvas)
{
    // A copy, so that a child changing the list's children while it renders does not upset the
    // loop.
    const TArray<UUIObject*> Items = GetChildren();
    for (int32 Row = 0; Row < m_RowCount; ++Row)
        for (int32 Column = 0; Column < m_ColumnCount; ++Column)
            for (UUIObject* Child : Items)
            {
                const FVector2D Shift = GetCellShift(Column, Row);
                const FPellUICellRect Cell{GetLeft() + Shift.X, GetTop() + Shift.Y, GetRight() + Shift.X,
                                           GetBottom() + Shift.Y};
                // A nested list draws a grid of its own, so it gets the whole shift gathered so
                // far instead of going through RenderChild.
                if (auto* Nested = Cast<UPellUIList>(Child))
                {
                    if (!Nested->IsHidden())
                        Nested->RenderWithOffset(Canvas, OffsetX + Shift.X, OffsetY + Shift.Y);
                }
                else
                    RenderChildAt(Canvas, Cell, Child, OffsetX, OffsetY);
            }
    // The next pass measures afresh and so picks up widgets that have moved in between.
    ForgetCellOffsets(*this);
}

int32 UPellUIList::RenderWithOffset(FCanvas* Canvas, float DX, float DY)
{
    {
        FSavedBounds Saved(*this);
        // RenderCells needs the shift twice: the moved bounds place the cells, and OffsetX and
        // OffsetY move the children by the same amount, so their offsets within the cell stay the
        // same.
        MoveRenderBounds(DX, DY);
        OffsetX = DX;
        OffsetY = DY;
        RenderCells(Canvas);
        OffsetX = 0.0f;
        OffsetY = 0.0f;
    }
    return 0;
}

void UPellUIList::RenderChildAt(FCanvas* Canvas, const FPellUICellRect& Cell, UUIObject* Child, float DX,
                                float DY)
{
    if (!Child || Child->IsHidden())
        return;
    FSavedBounds Saved(*Child);
    Child->MoveRenderBounds(DX, DY);
    RenderChild(Canvas, Cell, Child);
}

void UPellUIList::RenderChild(FCanvas* Canvas, const FPellUICellRect& Cell, UUIObject* Child)
{
    if (!Child || Child->IsHidden())
        return;
    const float SavedAlpha = Canvas ? Canvas->GetAlpha() : 1.0f;
    FSavedBounds Saved(*Child);
    // Measured in the first cell drawn and reused in the others. With the list at 100 and a child
    // at 110 the offset is 10, so a cell at 200 puts the child at 210.
    if (Child->CellOffset == NotTaken)
        Child->CellOffset = FVector2D(Child->GetLeft() - Cell.Left, Child->GetTop() - Cell.Top);
    const float Width = Child->GetWidth(), Height = Child->GetHeight();
    const float Left = Cell.Left + Child->CellOffset.X, Top = Cell.Top + Child->CellOffset.Y;
    Child->SetRenderBounds(Left, Top, Left + Width, Top + Height);

    if (UUIScene* Scene = Child->GetScene())
        Scene->AddRenderedWidget(Child);
    if (Canvas)
        Child->PushRenderTransform(Canvas);
    const bool bHitProxies = Canvas && UUIObject::IsCollectingHitProxies(Canvas);
    // The tile fills the child's whole bounds, so a hit counts where the child itself draws
    // nothing as well.
    if (bHitProxies)
    {
        Canvas->SetHitProxy(Child->GetHitProxy());
        DrawCanvasTileScaled(Canvas, Left, Top, Width, Height, 0.0f, 0.0f, 1.0f, 1.0f,
                             FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), nullptr, false);
    }
    // Opacity multiplies down the tree: 0.5 under a canvas alpha of 0.8 gives 0.4, which the
    // grandchildren read as their starting alpha.
    if (Canvas)
        Canvas->SetAlpha(Child->GetOpacity() * SavedAlpha);
    Child->Render(Canvas);
    if (bHitProxies)
        Canvas->SetHitProxy(nullptr);
    for (UUIObject* GrandChild : TArray<UUIObject*>(Child->GetChildren()))
        RenderChild(Canvas, Cell, GrandChild);
    Child->PostRender(Canvas);
    if (Canvas)
    {
        // The transform and alpha are undone after the grandchildren and PostRender, which run
        // under both.
        Child->PopRenderTransform(Canvas);
        Canvas->SetAlpha(SavedAlpha);
    }
}
