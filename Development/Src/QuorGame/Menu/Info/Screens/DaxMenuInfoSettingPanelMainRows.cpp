// The settings main panel's row drawers: slider, switch and pull-down rows
// and the one-, two- and four-box key rows. A row draws and reports where
// the cursor sits; it never changes a setting.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanelMain.h"

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingCtrl.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/UIScene.h"

namespace
{
// A selected row's (or box's) tint, after the window colour.
const FLinearColor SelectedTint(3.0f, 1.5f, 0.25f, 1.0f);
// Unselected box pieces and gauges get this tint, and so does a lamp in either state, so a switch
// row never shows its selection by tint.
const FLinearColor NoTint(1.0f, 1.0f, 1.0f, 1.0f);
// The knob's travel: fraction 0 at -240, 1 at +240 from its authored place.
constexpr float KnobTravel = 480.0f;

using FPanel = UDaxMenuInfoSettingPanelMain;

// True while a sub-window is open. The selected row still reports its cursor then. Pull-down and
// key rows also test this to hide their selection text and anchor image, while slider and switch
// rows do not.
bool IsBusy(const FPanel& Panel)
{
    return (Panel.m_PanelFlags & DAXSETTINGMAIN_FLAG_BUSY) != 0;
}

// The row frame's first step: selected only while active too; a selected
// row hands out its anchor, its scroll widget and its offset.
bool TakeRowSelection(FPanel& Panel, int32 Active, int32 Selected, int32 ScrollWidget, int32 Anchor,
                      int32& CursorId, int32& ScrollWidgetOut, FVector2D& CursorOffset, const FVector2D& PageOffset,
                      const FVector2D& ExtraOffset)
{
    // An unselected row must leave every output untouched. The rows of a page share the same
    // references, so what the selected row wrote has to survive the rows drawn after it. With no
    // row selected, the mouse and pad pages' scroll widget stays at its initial -1.
    if (!Active || !Selected)
        return false;
    // Reported even when the caller then hides the anchor image because a sub-window is open.
    CursorId = Anchor;
    ScrollWidgetOut = ScrollWidget;
    // The sum of the two offsets only. The anchor's own place is not in it, so a reader has to add
    // that from the widget.
    CursorOffset = FVector2D(PageOffset.X + ExtraOffset.X, PageOffset.Y + ExtraOffset.Y);
    // The test guards the array index. With a page out of range the row still reports its cursor,
    // but its offset is not remembered. Only the extra offset's Y is kept, without the page
    // offset.
    if (Panel.m_Page >= 0 && Panel.m_Page < DAXSETTINGMAIN_PAGES)
        Panel.m_SelectedRowOffset[Panel.m_Page] = ExtraOffset.Y;
    return true;
}

// The anchor image of a selected row through its copy; its slot is taken
// whether or not it draws.
void DrawAnchor(FPanel& Panel, FCanvas* Canvas, int32 Anchor, bool bShown, int32& SlotCounter,
                const FVector2D& PageOffset, const FVector2D& ExtraOffset)
{
    // Slot numbers are handed out in drawing order and pick the material copies. If a hidden
    // anchor took no slot, each later widget would move to another widget's copy whenever the
    // selection changed.
    if (bShown)
        Panel.DrawRowImage(Canvas, Anchor, &SlotCounter, PageOffset, ExtraOffset);
    else
        ++SlotCounter;
}

// A box piece (pull-down box, key box) through its copy: tinted while
// selected; the copy's "anim_switch" is 1 while selected with a sub-window
// open, else 0, set whether or not the piece is drawn.
void DrawBoxPiece(FPanel& Panel, FCanvas* Canvas, int32 Id, bool bSelected, int32& SlotCounter,
                  const FVector2D& PageOffset, const FVector2D& ExtraOffset)
{
    // Taken before anything can fail, so a piece whose widget cannot be prepared still uses up its
    // number and the pieces after it keep theirs.
    const int32 Slot = SlotCounter++;
    FPellMenuWidgetDraw Draw;
    if (!Panel.PrepareRowWidget(Id, DAXSETTINGMAIN_ROOT, Panel.GetRowPlace(PageOffset, ExtraOffset),
                                bSelected ? SelectedTint : NoTint, Draw))
        return;
    // A surface of another kind, or none, is passed on as it is. Its slot stays counted but no
    // copy is asked for.
    if (auto* Material = Cast<UMaterialInstanceConstant>(Draw.Surface))
    {
        // The parameter goes on this slot's copy because setting it on the widget's own material
        // would change everything else that draws with it.
        UMaterialInstanceConstant* Copy = Panel.GetMaterialCopy(Slot, Material);
        // The value stays on the copy from frame to frame, so 0 has to be written as well as 1, or
        // a piece would keep its open look after the sub-window closes.
        Copy->SetScalarParameterValue(FName(TEXT("anim_switch")), bSelected && IsBusy(Panel) ? 1.0f : 0.0f);
        Draw.Surface = Copy;
    }
    // Without a canvas only the drawing is skipped. The slot and the copy's parameter have been
    // dealt with by now, so such a pass leaves the same state behind as a drawn one.
    if (Canvas)
        PellMenuScreen_DrawPreparedWidget(Canvas, Draw);
}

// A switch lamp: one half of a two-cell image (U 0.5 the right half, 0 the
// left), the colour override as usual, through its copy.
void DrawLamp(FPanel& Panel, FCanvas* Canvas, int32 Id, float U, int32& SlotCounter, const FVector2D& PageOffset,
              const FVector2D& ExtraOffset)
{
    // As with the box pieces, the number is used up before the widget can fail to prepare.
    const int32 Slot = SlotCounter++;
    FPellMenuWidgetDraw Draw;
    if (!Panel.PrepareRowWidget(Id, DAXSETTINGMAIN_ROOT, Panel.GetRowPlace(PageOffset, ExtraOffset), NoTint, Draw))
        return;
    // Set after the widget is prepared, so that these values replace the texture window it may
    // have filled in. With U 0.5 and a width of 0.5 the lamp shows 0.5 to 1.0 of the image, with U
    // 0 it shows 0 to 0.5, at full height both times.
    Draw.U = U;
    Draw.V = 0.0f;
    Draw.UL = 0.5f;
    Draw.VL = 1.0f;
    if (auto* Material = Cast<UMaterialInstanceConstant>(Draw.Surface))
        Draw.Surface = Panel.GetMaterialCopy(Slot, Material);
    if (Canvas)
        PellMenuScreen_DrawPreparedWidget(Canvas, Draw);
}

// One key box: pieces 3, 2, 1, then its key text.
void DrawKeyBox(FPanel& Panel, FCanvas* Canvas, const FDaxSettingKeyBox& Box, bool bSelected, int32& SlotCounter,
                const FVector2D& PageOffset, const FVector2D& ExtraOffset)
{
    // The order decides both which piece lies on top and which slot each gets. Pad row 71, for
    // example, draws widgets 3841, 3842 and 3843. A box always takes three slots.
    for (int32 Piece : {Box.Piece3, Box.Piece2, Box.Piece1})
        DrawBoxPiece(Panel, Canvas, Piece, bSelected, SlotCounter, PageOffset, ExtraOffset);
    // Drawn last so that the text lies over the pieces. Texts take no slot.
    Panel.DrawRowText(Canvas, Box.KeyText, PageOffset, ExtraOffset);
}
} // namespace

// ---- Slider ----

void UDaxMenuInfoSettingPanelMain::DrawSliderRow(FCanvas* Canvas, int32 Active, int32 Selected, int32 ScrollWidget,
                                                 int32 Label, int32 Anchor, int32 SelectionText, int32 Knob,
                                                 int32 EffectSlotB, int32 EffectSlotA, int32 Gauge5, int32 Gauge4,
                                                 int32 Gauge3, int32 Gauge2, int32 Gauge1, int32 CaptionB,
                                                 int32 CaptionA, float Fraction, int32& SlotCounter, int32& CursorId,
                                                 int32& ScrollWidgetOut, FVector2D& CursorOffset,
                                                 const FVector2D& PageOffset, const FVector2D& ExtraOffset)
{
    const bool bSelected = TakeRowSelection(*this, Active, Selected, ScrollWidget, Anchor, CursorId, ScrollWidgetOut,
                                            CursorOffset, PageOffset, ExtraOffset);
    // The value drawer takes its ids in nearly the reverse order of this row's parameters,
    // captions and gauge 1 first and the knob last. All of them are int32, so a swapped pair would
    // still compile.
    DrawSliderValue(Canvas, CaptionA, CaptionB, Gauge1, Gauge2, Gauge3, Gauge4, Gauge5, EffectSlotA, EffectSlotB,
                    Knob, Fraction, bSelected ? 1 : 0, SlotCounter, PageOffset, ExtraOffset);
    // No test for an open sub-window here: a selected slider row keeps its text and its anchor
    // image throughout.
    if (bSelected)
        DrawRowText(Canvas, SelectionText, PageOffset, ExtraOffset);
    // The row's second and last slot; the knob took the first.
    DrawAnchor(*this, Canvas, Anchor, bSelected, SlotCounter, PageOffset, ExtraOffset);
    DrawRowText(Canvas, Label, PageOffset, ExtraOffset);
}

// Fraction is expected in 0 to 1 and is not clamped here; a value beyond that would carry the knob
// past the ends of its travel.
void UDaxMenuInfoSettingPanelMain::DrawSliderValue(FCanvas* Canvas, int32 CaptionA, int32 CaptionB, int32 Gauge1,
                                                   int32 Gauge2, int32 Gauge3, int32 Gauge4, int32 Gauge5,
                                                   int32 EffectSlotA, int32 EffectSlotB, int32 Knob, float Fraction,
                                                   int32 Selected, int32& SlotCounter, const FVector2D& PageOffset,
                                                   const FVector2D& ExtraOffset)
{
    DrawRowText(Canvas, CaptionA, PageOffset, ExtraOffset);
    DrawRowText(Canvas, CaptionB, PageOffset, ExtraOffset);
    // The gauge draws with its own instances: no copies, no slots.
    for (int32 Gauge : {Gauge1, Gauge2, Gauge3, Gauge4, Gauge5})
        DrawRowImage(Canvas, Gauge, nullptr, PageOffset, ExtraOffset, Selected ? SelectedTint : NoTint);

    // Both effects start each draw switched off. A row that has lost the selection, left the band
    // or reached an end therefore leaves none lit from the frame before.
    SetEffectOn(EffectSlotA, false);
    SetEffectOn(EffectSlotB, false);
    if (Selected)
        if (const UUIObject* Middle = PellUI_FindChildWidget(UIScene, Gauge3))
        {
            // Only a row wholly inside the band shows its end effects.
            const float Y = GetWidgetPlace(Middle, DAXSETTINGMAIN_ROOT).Y + PageOffset.Y + ExtraOffset.Y;
            // Y is the third gauge piece's place plus both offsets, so it follows the scrolling:
            // place 300, page 0 and extra -120 give 180. A row exactly on either limit counts as
            // outside.
            if (Y > m_FadeBand[1] && Y < m_FadeBand[2])
            {
                // Effect A goes out at the full end and effect B at the empty end; at 0.5 both
                // show. Each is switched on only once it could be placed.
                if (Fraction < 1.0f && PlaceEffect(EffectSlotA, PageOffset.X, PageOffset.Y))
                    SetEffectOn(EffectSlotA, true);
                if (Fraction > 0.0f && PlaceEffect(EffectSlotB, PageOffset.X, PageOffset.Y))
                    SetEffectOn(EffectSlotB, true);
            }
        }

    // Fraction 0.25 gives 120 - 240 = -120, 0.5 leaves the knob at its authored place and 0.75
    // gives +120. The extra offset is passed on separately below, so adding it here would count it
    // twice.
    const FVector2D KnobOffset(PageOffset.X + Fraction * KnobTravel - KnobTravel * 0.5f, PageOffset.Y);
    // Unlike the gauge pieces the knob draws through a copy and takes a slot, and it gets no
    // selected tint.
    DrawRowImage(Canvas, Knob, &SlotCounter, KnobOffset, ExtraOffset);
}

// ---- Switch ----

void UDaxMenuInfoSettingPanelMain::DrawSwitchRow(FCanvas* Canvas, int32 Active, int32 Selected, int32 ScrollWidget,
                                                 int32 Label, int32 Anchor, int32 SelectionText, int32 LampB,
                                                 int32 CaptionB, int32 LampA, int32 CaptionA, int32 Value,
                                                 int32& SlotCounter, int32& CursorId, int32& ScrollWidgetOut,
                                                 FVector2D& CursorOffset, const FVector2D& PageOffset,
                                                 const FVector2D& ExtraOffset)
{
    const bool bSelected = TakeRowSelection(*this, Active, Selected, ScrollWidget, Anchor, CursorId, ScrollWidgetOut,
                                            CursorOffset, PageOffset, ExtraOffset);
    // Here too the ids change order, from B first to A first. The lamps take two slots, lamp A's
    // before lamp B's, and the anchor below takes the third.
    DrawSwitchValue(Canvas, CaptionA, LampA, CaptionB, LampB, Value, SlotCounter, PageOffset, ExtraOffset);
    // As in the slider row, an open sub-window does not hide this text.
    if (bSelected)
        DrawRowText(Canvas, SelectionText, PageOffset, ExtraOffset);
    DrawAnchor(*this, Canvas, Anchor, bSelected, SlotCounter, PageOffset, ExtraOffset);
    DrawRowText(Canvas, Label, PageOffset, ExtraOffset);
}

// Takes no selected state: the lamps and captions look the same whether or not the row is
// selected.
void UDaxMenuInfoSettingPanelMain::DrawSwitchValue(FCanvas* Canvas, int32 CaptionA, int32 LampA, int32 CaptionB,
                                                   int32 LampB, int32 Value, int32& SlotCounter,
                                                   const FVector2D& PageOffset, const FVector2D& ExtraOffset)
{
    // Value 0: lamp A's right half and lamp B's left half; any other value
    // the reverse.
    DrawRowText(Canvas, CaptionA, PageOffset, ExtraOffset);
    // The two lamps test opposite conditions, so exactly one of them shows the right half. Value 1
    // gives lamp A U 0 and lamp B U 0.5.
    DrawLamp(*this, Canvas, LampA, Value == 0 ? 0.5f : 0.0f, SlotCounter, PageOffset, ExtraOffset);
    DrawRowText(Canvas, CaptionB, PageOffset, ExtraOffset);
    DrawLamp(*this, Canvas, LampB, Value != 0 ? 0.5f : 0.0f, SlotCounter, PageOffset, ExtraOffset);
}

// ---- Pull-down ----

void UDaxMenuInfoSettingPanelMain::DrawPulldownRow(FCanvas* Canvas, int32 Active, int32 Selected,
                                                   int32 ScrollWidget, int32 Label, int32 Anchor,
                                                   int32 SelectionText, int32 ValueText, int32 Box1, int32 Box2,
                                                   int32 Box3, int32& SlotCounter, int32& CursorId,
                                                   int32& ScrollWidgetOut, FVector2D& CursorOffset,
                                                   const FVector2D& PageOffset, const FVector2D& ExtraOffset)
{
    const bool bSelected = TakeRowSelection(*this, Active, Selected, ScrollWidget, Anchor, CursorId, ScrollWidgetOut,
                                            CursorOffset, PageOffset, ExtraOffset);
    // Done on every draw of the selected row, also while a sub-window is open, so the anchor
    // follows the row if the page scrolls. If the controller or the third box image is not found,
    // the previous anchor stays.
    if (bSelected)
        if (UDaxMenuInfoSettingCtrl* Ctrl = FindCtrl())
            if (const auto* Box = Cast<UUIImage>(FindChildWidget(Box3)))
            {
                // The list opens at the box's right edge and top.
                const FVector2D At = GetWidgetPlace(Box, DAXSETTINGMAIN_ROOT);
                // A box at X 600 that is 200 wide, with both offsets 0, puts the list at X 800.
                // The width counts for X only.
                Ctrl->PulldownAnchor = FVector2D(At.X + PageOffset.X + ExtraOffset.X + Box->Size.X,
                                                 At.Y + PageOffset.Y + ExtraOffset.Y);
            }
    // Gets the plain selected state, not the one that an open sub-window clears. The box stays
    // tinted while its list is open, and only so can its "anim_switch" reach 1.
    DrawPulldownValue(Canvas, ValueText, Box1, Box2, Box3, bSelected ? 1 : 0, SlotCounter, PageOffset, ExtraOffset);
    const bool bExtras = bSelected && !IsBusy(*this);
    // -1 stands for a row without a selection text, such as the mouse page's assignment rows 121
    // to 135.
    if (bExtras && SelectionText != -1)
        DrawRowText(Canvas, SelectionText, PageOffset, ExtraOffset);
    DrawAnchor(*this, Canvas, Anchor, bExtras, SlotCounter, PageOffset, ExtraOffset);
    DrawRowText(Canvas, Label, PageOffset, ExtraOffset);
}

// Takes three slots, which with the row's anchor makes four per pull-down row, selected or not.
void UDaxMenuInfoSettingPanelMain::DrawPulldownValue(FCanvas* Canvas, int32 ValueText, int32 Box1, int32 Box2,
                                                     int32 Box3, int32 Selected, int32& SlotCounter,
                                                     const FVector2D& PageOffset, const FVector2D& ExtraOffset)
{
    // The opposite order to a key box: here piece 1 goes first and piece 3 ends on top. Changing
    // it would also change which slot, and so which copy, each piece uses.
    for (int32 Piece : {Box1, Box2, Box3})
        DrawBoxPiece(*this, Canvas, Piece, Selected != 0, SlotCounter, PageOffset, ExtraOffset);
    DrawRowText(Canvas, ValueText, PageOffset, ExtraOffset);
}

// ---- Key rows ----

void UDaxMenuInfoSettingPanelMain::DrawAssignRowSingle(FCanvas* Canvas, int32 Active, int32 Selected,
                                                       int32 ScrollWidget, int32 Label, int32 Anchor, int32 NoteText,
                                                       const FDaxSettingKeyBox& Box, int32 SelectionText,
                                                       int32& SlotCounter, int32& CursorId, int32& ScrollWidgetOut,
                                                       FVector2D& CursorOffset, const FVector2D& PageOffset,
                                                       const FVector2D& ExtraOffset)
{
    const bool bSelected = TakeRowSelection(*this, Active, Selected, ScrollWidget, Anchor, CursorId, ScrollWidgetOut,
                                            CursorOffset, PageOffset, ExtraOffset);
    const bool bExtras = bSelected && !IsBusy(*this);
    // The box keeps its tint while a sub-window is open; only the selection text and the anchor
    // image go.
    DrawKeyBox(*this, Canvas, Box, bSelected, SlotCounter, PageOffset, ExtraOffset);
    if (bExtras && SelectionText != -1)
        DrawRowText(Canvas, SelectionText, PageOffset, ExtraOffset);
    DrawAnchor(*this, Canvas, Anchor, bExtras, SlotCounter, PageOffset, ExtraOffset);
    DrawRowText(Canvas, Label, PageOffset, ExtraOffset);
    // Depends on neither the selection nor a sub-window. The pad page passes either this note or a
    // selection text, never both: row 71 passes note 385 and -1, or with keyboard signals -1 and
    // selection text 387.
    if (NoteText != -1)
        DrawRowText(Canvas, NoteText, PageOffset, ExtraOffset);
}

// Column picks the box the cursor is on, 0 or 1. With any other value neither box is tinted, yet
// the row still counts as selected and shows its anchor. The row takes seven slots: three for each
// box and one for the anchor.
void UDaxMenuInfoSettingPanelMain::DrawAssignRowDouble(FCanvas* Canvas, int32 Active, int32 Selected,
                                                       int32 ScrollWidget, int32 Label, int32 Anchor, int32 NoteText,
                                                       const FDaxSettingKeyBox& Box0, const FDaxSettingKeyBox& Box1,
                                                       int32 SelectionText0, int32 SelectionText1, int32 Column,
                                                       int32& SlotCounter, int32& CursorId, int32& ScrollWidgetOut,
                                                       FVector2D& CursorOffset, const FVector2D& PageOffset,
                                                       const FVector2D& ExtraOffset)
{
    const bool bSelected = TakeRowSelection(*this, Active, Selected, ScrollWidget, Anchor, CursorId, ScrollWidgetOut,
                                            CursorOffset, PageOffset, ExtraOffset);
    const FDaxSettingKeyBox* Boxes[] = {&Box0, &Box1};
    // Kept in the same order as the boxes, since one index, compared with Column, picks from both
    // arrays.
    const int32 SelectionTexts[] = {SelectionText0, SelectionText1};
    for (int32 I = 0; I < 2; ++I)
    {
        const bool bBox = bSelected && Column == I;
        // Only the chosen box's text shows, and it is drawn before that box, so the box covers it
        // where they overlap.
        if (bBox && !IsBusy(*this) && SelectionTexts[I] != -1)
            DrawRowText(Canvas, SelectionTexts[I], PageOffset, ExtraOffset);
        DrawKeyBox(*this, Canvas, *Boxes[I], bBox, SlotCounter, PageOffset, ExtraOffset);
    }
    // Follows the row, not the column: moving between the two boxes leaves the anchor image as it
    // is.
    DrawAnchor(*this, Canvas, Anchor, bSelected && !IsBusy(*this), SlotCounter, PageOffset, ExtraOffset);
    DrawRowText(Canvas, Label, PageOffset, ExtraOffset);
    if (NoteText != -1)
        DrawRowText(Canvas, NoteText, PageOffset, ExtraOffset);
}

// Unlike the two-box row it has one selection text for the whole row, whichever box is chosen. It
// takes thirteen slots: twelve for the box pieces and one for the anchor.
void UDaxMenuInfoSettingPanelMain::DrawAssignRowQuad(FCanvas* Canvas, int32 Active, int32 Selected,
                                                     int32 ScrollWidget, int32 Label, int32 Anchor, int32 NoteText,
                                                     const FDaxSettingKeyBox& Box0, const FDaxSettingKeyBox& Box1,
                                                     const FDaxSettingKeyBox& Box2, const FDaxSettingKeyBox& Box3,
                                                     int32 SelectionText, int32 Column, int32& SlotCounter,
                                                     int32& CursorId, int32& ScrollWidgetOut, FVector2D& CursorOffset,
                                                     const FVector2D& PageOffset, const FVector2D& ExtraOffset)
{
    const bool bSelected = TakeRowSelection(*this, Active, Selected, ScrollWidget, Anchor, CursorId, ScrollWidgetOut,
                                            CursorOffset, PageOffset, ExtraOffset);
    const bool bExtras = bSelected && !IsBusy(*this);
    if (bExtras && SelectionText != -1)
        DrawRowText(Canvas, SelectionText, PageOffset, ExtraOffset);
    const FDaxSettingKeyBox* Boxes[] = {&Box0, &Box1, &Box2, &Box3};
    // At most one box is tinted. On the pad page's reset row, column 2 picks the box with key text
    // 577 and widgets 4384 to 4386. The others are drawn untinted and still take their slots.
    for (int32 I = 0; I < 4; ++I)
        DrawKeyBox(*this, Canvas, *Boxes[I], bSelected && Column == I, SlotCounter, PageOffset, ExtraOffset);
    DrawAnchor(*this, Canvas, Anchor, bExtras, SlotCounter, PageOffset, ExtraOffset);
    DrawRowText(Canvas, Label, PageOffset, ExtraOffset);
    if (NoteText != -1)
        DrawRowText(Canvas, NoteText, PageOffset, ExtraOffset);
}
