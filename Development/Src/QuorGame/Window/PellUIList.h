// The list widget: its children describe one cell and the list repeats that
// cell over a grid of rows and columns. Its own width and height are the
// size of one cell. Windows ask it where an item of a cell lies and draw
// there; in scene preview and in the game it renders its children per cell.
#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Engine/UIScene.h"

class FCanvas;

// Bits of the list's flag word.
inline constexpr uint32 PELLUI_LIST_Outline = 0x1; // outline preview in the editor
inline constexpr uint32 PELLUI_LIST_Upward = 0x2;  // each row one cell height above the previous
inline constexpr uint32 PELLUI_LIST_Leftward = 0x4; // each column one cell width left of the previous

// A cell rectangle (left, top, right, bottom) in layout units.
struct FPellUICellRect
{
    float Left = 0.0f, Top = 0.0f, Right = 0.0f, Bottom = 0.0f;
};

class UPellUIList : public UUIObject
{
    DECLARE_CLASS(UPellUIList, UUIObject, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);

    // Scene preview and game: the cells; editor: the outline when bit 0 is set.
    void Render(FCanvas* Canvas) override;
    // The list renders its children itself, per cell.
    void RenderChildren(FCanvas* Canvas) override;

    // Renders the cells with the list's bounds shifted by (DX, DY). Answers 0.
    int32 RenderWithOffset(FCanvas* Canvas, float DX, float DY);
    // One child in a cell, its bounds shifted by (DX, DY); nothing for a
    // missing or hidden child.
    void RenderChildAt(FCanvas* Canvas, const FPellUICellRect& Cell, UUIObject* Child, float DX, float DY);
    // One child (and its own children) moved into a cell.
    void RenderChild(FCanvas* Canvas, const FPellUICellRect& Cell, UUIObject* Child);

    // The absolute position of item ItemId in cell (Column, Row); an id the
    // list does not hold gives the cell's origin.
    FVector2D GetCellPosition(int32 ItemId, int32 Column, int32 Row);
    FVector2D GetCellPositionByName(FName ItemName, int32 Column, int32 Row);
    // The item's offset in the cell from the list's origin plus the position
    // values of the list and its parents below the widget ContainerId (none
    // when the list is that widget, all of them when no parent is). OutItem
    // gets the item (null when none).
    FVector2D GetCellPositionIn(int32 ContainerId, int32 ItemId, int32 Column, int32 Row,
                                UUIObject** OutItem = nullptr);
    FVector2D GetCellPositionInByName(FName ContainerName, FName ItemName, int32 Column, int32 Row,
                                      UUIObject** OutItem = nullptr);
    // The item's offset from the list's origin in that cell; a missing item
    // counts as one at the list's origin.
    FVector2D GetCellOffset(int32 ItemId, int32 Column, int32 Row);
    FVector2D GetCellOffsetByName(FName ItemName, int32 Column, int32 Row);

    // The list itself for its own id, else the first widget with the id among
    // its children, depth first through nested lists; null when none.
    UUIObject* FindItem(int32 ItemId);
    UUIObject* FindItemByName(FName ItemName);

    // The shift of cell (Column, Row) from the list's top-left.
    FVector2D GetCellShift(int32 Column, int32 Row) const;

    uint32 m_Flags = 0;
    int32 m_RowCount = 1;
    int32 m_ColumnCount = 1;
    // Extra shift while a nested list renders; 0 otherwise.
    float OffsetX = 0.0f;
    float OffsetY = 0.0f;

private:
    void RenderCells(FCanvas* Canvas);
    FVector2D ItemOffset(UUIObject* Item, int32 Column, int32 Row) const;
};
