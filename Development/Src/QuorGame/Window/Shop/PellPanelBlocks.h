// The widget blocks a shop or talk panel draws its content with: one child
// widget of the panel's UI layout, placed from the panel's position plus the
// widget's position summed up to the panel's layout root, tinted by the
// panel's colour. Images and numbers are the menu screens' draw steps
// (PellMenuScreen.h); this adds the material tile, the label and panel
// texts and the cells of a list widget.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"
#include "Development/Src/QuorGame/Window/PellTextCodes.h"

class FCanvas;
class UTexture2D;
class UUIObject;
class UPellGeneralWindow;

// Image block: image widget Id, its custom colour (style bit 0, else white)
// times Tint; Texture, when given, first replaces the image's texture (an
// icon, a portrait). False when nothing was drawn.
bool PellPanel_DrawImage(UPellGeneralWindow& Window, FCanvas* Canvas, int32 Id, int32 Root,
                         UTexture2D* Texture = nullptr);
bool PellPanel_DrawImageAt(FCanvas* Canvas, UUIObject* Widget, const FVector2D& At, const FLinearColor& Tint,
                           UTexture2D* Texture = nullptr);

// Material tile block: the image widget's material gets "Color" = Colour
// (the panel's colour or a row's), the custom colour is not consulted.
bool PellPanel_DrawMaterialTile(UPellGeneralWindow& Window, FCanvas* Canvas, int32 Id, int32 Root,
                                const FLinearColor& Colour);
bool PellPanel_DrawMaterialTileAt(FCanvas* Canvas, UUIObject* Widget, const FVector2D& At,
                                  const FLinearColor& Colour);

// Number block: bitmap-font widget Id shows Value in its colour times Tint,
// its own alignment, capped at its digits' nines, no zero fill.
bool PellPanel_DrawNumber(UPellGeneralWindow& Window, FCanvas* Canvas, int32 Id, int32 Root, int32 Value);
bool PellPanel_DrawNumberAt(FCanvas* Canvas, UUIObject* Widget, const FVector2D& At, int32 Value,
                            const FLinearColor& Tint);

// Label text block: text widget Id's label, looked up in the word sheet of
// its kind while the widget holds no text (a found text stays cached; a
// label no row carries draws nothing and is looked up again next time).
bool PellPanel_DrawLabel(UPellGeneralWindow& Window, FCanvas* Canvas, int32 Id, int32 Root);
// Panel text block: text box Id shows the panel's Text with its font,
// scale, spacings, alignments and box.
bool PellPanel_DrawText(UPellGeneralWindow& Window, FCanvas* Canvas, int32 Id, int32 Root, const FPellCodes& Text);
// Either text at a place: a label widget shows its label, a text box Text
// (nothing when Text is null).
bool PellPanel_DrawTextAt(FCanvas* Canvas, UUIObject* Widget, const FVector2D& At, const FLinearColor& Tint,
                          const FPellCodes* Text);

// List cell block: element ElementId of cell (Column, Row) of list widget
// ListId, placed at the list's position summed up to Root, plus the cell's
// shift (leftward or upward when the list says so), plus the window's
// position. Element is null when the list or the element is missing.
struct FPellPanelCell
{
    UUIObject* Element = nullptr;
    FVector2D At{0.0f, 0.0f};
};
FPellPanelCell PellPanel_GetCell(UPellGeneralWindow& Window, int32 ListId, int32 Root, int32 ElementId, int32 Column,
                                 int32 Row);

// The place a block draws widget Id at: the window's position plus the
// widget's position summed up to Root.
FVector2D PellPanel_GetPlace(UPellGeneralWindow& Window, int32 Id, int32 Root);
