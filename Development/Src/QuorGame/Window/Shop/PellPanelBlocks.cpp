/*
 * Draws single widgets of a panel's layout: images, material tiles, numbers, texts and list cells.
 * The functions taking a window and an id find the widget, work out its place from the window and
 * the root, and mostly hand over to an "At" variant, which takes a ready place and colour. List
 * rows can use the "At" variants directly with the element and place from PellPanel_GetCell. A
 * missing or wrong widget gives a false result or an empty cell, so a caller may ignore it and go
 * on drawing.
 */
#include "Development/Src/QuorGame/Window/Shop/PellPanelBlocks.h"

#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

namespace
{
// The image widget's draw up to its colour: placed at At, its texture
// rectangle; false without an image component.
bool _PrepareImage(UUIObject* Widget, const FVector2D& At, FPellMenuWidgetDraw& Out)
{
    // Fills everything but the colour, since the two callers differ there: one multiplies the
    // image's own colour by a tint, the other takes the colour as given.
    auto* Image = Cast<UUIImage>(Widget);
    if (!Image || !Image->ImageComponent)
        return false;
    Out = FPellMenuWidgetDraw();
    Out.Widget = Image;
    Out.Surface = Image->ImageComponent->GetSurface();
    Out.X = At.X;
    Out.Y = At.Y;
    Out.Width = Image->Size.X;
    Out.Height = Image->Size.Y;
    PellMenuScreen_ImageCoordinates(*Image->ImageComponent, Out.U, Out.V, Out.UL, Out.VL);
    return true;
}
} // namespace

FVector2D PellPanel_GetPlace(UPellGeneralWindow& Window, int32 Id, int32 Root)
{
    return PellMenuScreen_WidgetPlace(Window, Window.FindChildWidget(Id), Root);
}

bool PellPanel_DrawImageAt(FCanvas* Canvas, UUIObject* Widget, const FVector2D& At, const FLinearColor& Tint,
                           UTexture2D* Texture)
{
    // The texture has to be replaced before _PrepareImage, which reads the surface and texture
    // rectangle from the image. The change is made on the widget itself, so a later draw without a
    // Texture shows the replaced image.
    if (Texture)
        if (auto* Image = Cast<UUIImage>(Widget))
            Image->SetImage(Texture);
    FPellMenuWidgetDraw Draw;
    if (!Canvas || !_PrepareImage(Widget, At, Draw))
        return false;
    // The cast needs no test of its own: _PrepareImage returned true only for a UUIImage that has
    // an image component.
    Draw.Colour = static_cast<UUIImage*>(Widget)->ImageComponent->GetDrawColor() * Tint;
    return PellMenuScreen_DrawPreparedWidget(Canvas, Draw);
}

bool PellPanel_DrawImage(UPellGeneralWindow& Window, FCanvas* Canvas, int32 Id, int32 Root, UTexture2D* Texture)
{
    UUIObject* Widget = Window.FindChildWidget(Id);
    return PellPanel_DrawImageAt(Canvas, Widget, PellMenuScreen_WidgetPlace(Window, Widget, Root), Window.Color,
                                 Texture);
}

bool PellPanel_DrawMaterialTileAt(FCanvas* Canvas, UUIObject* Widget, const FVector2D& At,
                                  const FLinearColor& Colour)
{
    FPellMenuWidgetDraw Draw;
    if (!Canvas || !_PrepareImage(Widget, At, Draw))
        return false;
    // The widget's own colour plays no part, so a tile fades with its panel only when the caller
    // passes the panel's colour.
    Draw.Colour = Colour;
    return PellMenuScreen_DrawPreparedWidget(Canvas, Draw);
}

bool PellPanel_DrawMaterialTile(UPellGeneralWindow& Window, FCanvas* Canvas, int32 Id, int32 Root,
                                const FLinearColor& Colour)
{
    UUIObject* Widget = Window.FindChildWidget(Id);
    return PellPanel_DrawMaterialTileAt(Canvas, Widget, PellMenuScreen_WidgetPlace(Window, Widget, Root), Colour);
}

bool PellPanel_DrawNumberAt(FCanvas* Canvas, UUIObject* Widget, const FVector2D& At, int32 Value,
                            const FLinearColor& Tint)
{
    const auto* Number = Cast<UPellUIBitmapFont>(Widget);
    if (!Canvas || !Number)
        return false;
    const FLinearColor Colour = Number->GetColor() * Tint;
    // A fully transparent number is skipped and reported as not drawn: a widget alpha of 1 times a
    // tint alpha of 0 gives 0.
    if (Colour.A <= 0.0f)
        return false;
    Number->DrawNumber(Canvas, At.X, At.Y, Value, Number->m_Align, Colour.R, Colour.G, Colour.B, Colour.A, -1,
                       false, true);
    return true;
}

bool PellPanel_DrawNumber(UPellGeneralWindow& Window, FCanvas* Canvas, int32 Id, int32 Root, int32 Value)
{
    return PellMenuScreen_DrawWidgetNumber(Window, Canvas, Id, Root, Value);
}

bool PellPanel_DrawTextAt(FCanvas* Canvas, UUIObject* Widget, const FVector2D& At, const FLinearColor& Tint,
                          const FPellCodes* Text)
{
    if (!Canvas)
        return false;
    PellMessageManager& Messages = PellMessageManager::Get();
    if (auto* Label = Cast<UPellUIText>(Widget))
    {
        // The lookup runs only while no text is held. The second test is still needed, because a
        // label that finds no row stays empty.
        if (Label->ResolvedText.empty() && !Label->m_MsgLabel.IsEmpty())
            Label->ResolveLabel();
        if (Label->ResolvedText.empty())
            return false;
        const FLinearColor C = Label->GetColor() * Tint;
        // The widget's spacing is the text's character spacing.
        Messages.DrawTextImmediate(Canvas, At.X, At.Y, Label->ResolvedText, PellFontManager::GetFont(Label->m_FontNo),
                                   C.R, C.G, C.B, C.A, Label->m_FontScale[0], Label->m_FontScale[1],
                                   float(Label->m_Spacing), 0.0f, Label->Size.X, Label->Size.Y, Label->m_HAlign,
                                   Label->m_VAlign);
        return true;
    }
    // Only a text box uses the Text argument; a label has returned by now with its own words.
    auto* Box = Cast<UPellUITextBox>(Widget);
    if (!Box || !Text || Text->empty())
        return false;
    const FLinearColor C = Box->GetColor() * Tint;
    // Unlike a label, which passes 0 for it, a text box also has a line spacing.
    Messages.DrawTextImmediate(Canvas, At.X, At.Y, *Text, PellFontManager::GetFont(Box->m_FontNo), C.R, C.G, C.B, C.A,
                               Box->m_FontScale[0], Box->m_FontScale[1], float(Box->m_CharSpacing),
                               float(Box->m_LineSpacing), Box->Size.X, Box->Size.Y, 0, 0);
    return true;
}

bool PellPanel_DrawLabel(UPellGeneralWindow& Window, FCanvas* Canvas, int32 Id, int32 Root)
{
    UUIObject* Widget = Window.FindChildWidget(Id);
    // A text box is refused here: without a Text it would have nothing to show.
    if (!Cast<UPellUIText>(Widget))
        return false;
    return PellPanel_DrawTextAt(Canvas, Widget, PellMenuScreen_WidgetPlace(Window, Widget, Root), Window.Color,
                                nullptr);
}

bool PellPanel_DrawText(UPellGeneralWindow& Window, FCanvas* Canvas, int32 Id, int32 Root, const FPellCodes& Text)
{
    UUIObject* Widget = Window.FindChildWidget(Id);
    // If Id names a label widget rather than a text box, the label's own words are drawn and Text
    // is ignored.
    return PellPanel_DrawTextAt(Canvas, Widget, PellMenuScreen_WidgetPlace(Window, Widget, Root), Window.Color,
                                &Text);
}

FPellPanelCell PellPanel_GetCell(UPellGeneralWindow& Window, int32 ListId, int32 Root, int32 ElementId, int32 Column,
                                 int32 Row)
{
    FPellPanelCell Cell;
    auto* List = Cast<UPellUIList>(Window.FindChildWidget(ListId));
    // Both early returns leave Element null and At at (0, 0), so a caller must test Element before
    // using the place.
    if (!List)
        return Cell;
    UUIObject* Element = nullptr;
    const FVector2D At = List->GetCellPositionIn(Root, ElementId, Column, Row, &Element);
    if (!Element)
        return Cell;
    Cell.Element = Element;
    // The list gives a place relative to the window. With the window at (100, 40) and a cell at
    // (12, 60), the element is drawn at (112, 100).
    Cell.At = FVector2D(Window.X + At.X, Window.Y + At.Y);
    return Cell;
}
