// The benchmark title's panels: the background (the menu and its choices),
// the resolution pull-down (rows scrolled and faded at the band's edges)
// and the swaying pointer that follows the highlighted item.
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchtitle.h"

#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>
#include <cmath>

// Draws the title screen from the shared settings and the state and cursors of the controller. In
// the menu state the background's highlight writes the controller's marker, and in the pull-down
// state the highlighted row does; the pointer panel copies the marker in its Tick and draws itself
// there with a sway. The pull-down's drawing sets the scroll target that its Tick then moves
// towards, so scrolling needs both to run. While the controller skips openings, the background and
// pull-down have their transition timers pushed to the end after each frame tick.
IMPLEMENT_CLASS(UDaxMenuTitleloopBenchtitlePanelBg)
IMPLEMENT_CLASS(UDaxMenuTitleloopBenchtitlePanelPulldown)
IMPLEMENT_CLASS(UDaxMenuTitleloopBenchtitlePanelCursor)

namespace
{
constexpr int32 BgAnchor = 72;
constexpr int32 ListAnchor = 61;
constexpr int32 ListWidget = 57;
constexpr float SkipTimer = 10000.0f;

// Null without a scene, or when the named child is missing or is no animation panel.
UPellUIAnimPanel* FindSceneAnimation(const UUIScene* Scene, const TCHAR* Name)
{
    return Scene ? Cast<UPellUIAnimPanel>(Scene->FindChildByName(FName(Name))) : nullptr;
}

// A panel whose controller skips openings is at the end of any transition.
void SkipTransition(UPellGeneralWindow& Panel)
{
    // Has to run after the frame's Tick, and again on each tick, because it overwrites the timers
    // that the frame works with.
    if (UDaxMenuTitleloopBenchtitleCtrl* Ctrl = DaxBenchtitle_FindCtrl(); Ctrl && Ctrl->IsSkippingOpening())
    {
        Panel.StateTimer = SkipTimer;
        Panel.DelayTimer = SkipTimer;
    }
}

// The background's draw steps, in order.
enum class EBgStep : uint8
{
    Art,            // always
    Highlight,      // at its menu cursor (Cursor), a marker, copy slot
    Loop,           // 16 while the loop is on, else 39
    ResolutionPart, // "anim_switch" while the pull-down is open, copy slot
    Mode,           // 77 full screen, else 76
    Height,         // number: the chosen height
    Width,          // number: the chosen width
    EntryImage,     // 10 + the menu cursor
};
struct FBgStep
{
    EBgStep Kind;
    int32 Id;
    // The seven slots used in the table, 0 to 6, are all different, so no two widgets share a
    // material copy; -1 asks for none.
    int32 Slot = -1;
    // -1 matches no menu entry; only highlights set it.
    int32 Cursor = -1;
    bool bMenuStateOnly = false;
};
// The order is the drawing order, later widgets over earlier ones, which is why each highlight
// stands before the art that follows it. The Loop and Mode steps choose their widget from the
// settings in DrawWidgets, so their Id here is not read.
constexpr FBgStep BgSteps[] = {
    {EBgStep::Art, 4},
    {EBgStep::Art, 3},
    {EBgStep::Art, 9},
    {EBgStep::Art, 7},
    {EBgStep::Art, 5},
    {EBgStep::Art, 23},
    {EBgStep::Highlight, 33, 0, DAXBENCHTITLE_ENTRY_LOOP},
    {EBgStep::Art, 22},
    {EBgStep::Loop, 16},
    {EBgStep::Highlight, 34, 1, DAXBENCHTITLE_ENTRY_RESOLUTION, true},
    {EBgStep::ResolutionPart, 42, 2},
    {EBgStep::ResolutionPart, 41, 3},
    {EBgStep::ResolutionPart, 40, 4},
    {EBgStep::Mode, 77},
    {EBgStep::Height, 75},
    {EBgStep::Art, 74},
    {EBgStep::Width, 73},
    {EBgStep::Art, 21},
    {EBgStep::Highlight, 32, 5, DAXBENCHTITLE_ENTRY_QUIT},
    {EBgStep::Art, 20},
    {EBgStep::Highlight, 31, 6, DAXBENCHTITLE_ENTRY_START},
    {EBgStep::Art, 19},
    {EBgStep::EntryImage, 10},
};

// The numbers of the resolution field: green and blue dimmed.
const FLinearColor NumberFactor(1.0f, 0.3f, 0.3f, 1.0f);
} // namespace

// ---- Background ----

UPellUIAnimPanel* UDaxMenuTitleloopBenchtitlePanelBg::FindAnimation(int32 Type) const
{
    (void)Type;
    return FindSceneAnimation(UIScene, TEXT("mainmenu"));
}

void UDaxMenuTitleloopBenchtitlePanelBg::Tick(float DeltaSeconds)
{
    UPellMenuScreenPanel::Tick(DeltaSeconds);
    if (GetState() != PELLWINDOW_CLOSED)
        SkipTransition(*this);
}

void UDaxMenuTitleloopBenchtitlePanelBg::DrawHighlight(FCanvas* Canvas, UDaxMenuTitleloopBenchtitleCtrl* Ctrl,
                                                       int32 Id, int32 Slot)
{
    FPellMenuWidgetDraw Draw;
    if (!PrepareWidget(Id, BgAnchor, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), Draw))
        return;
    // The marker has one writer in each state. In the pull-down state the list's row sets it, and
    // in the start state it stays where the menu left it, even though the highlight is still
    // drawn.
    if (Ctrl->CurrentState == DAXBENCHTITLE_STATE_MENU)
    {
        Ctrl->MarkerX = Draw.X - 4.0f;
        Ctrl->MarkerY = Draw.Y - 2.0f;
        Ctrl->MarkerAlpha = Draw.Colour.A;
    }
    DrawPreparedWidget(Canvas, Draw, Slot);
}

void UDaxMenuTitleloopBenchtitlePanelBg::DrawResolutionPart(FCanvas* Canvas, int32 Id, int32 Slot,
                                                            bool bListOpen)
{
    FPellMenuWidgetDraw Draw;
    if (!PrepareWidget(Id, BgAnchor, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), Draw))
        return;
    if (bListOpen)
    {
        // Only green and blue are doubled, so 0.3 becomes 0.6 while red and alpha stay.
        Draw.Colour.G *= 2.0f;
        Draw.Colour.B *= 2.0f;
    }
    // The parameter is set on the slot's own copy, not on the scene's material. It is written as 0
    // too, because the copy would otherwise keep its 1 after the list closes.
    if (auto* Material = Cast<UMaterialInstanceConstant>(Draw.Surface))
        GetMaterialCopy(Slot, Material)
            ->SetScalarParameterValue(FName(TEXT("anim_switch")), bListOpen ? 1.0f : 0.0f);
    DrawPreparedWidget(Canvas, Draw, Slot);
}

void UDaxMenuTitleloopBenchtitlePanelBg::DrawWidgets(FCanvas* Canvas)
{
    // Without a controller the highlights and the entry image are left out; everything else needs
    // only the settings.
    UDaxMenuTitleloopBenchtitleCtrl* Ctrl = DaxBenchtitle_FindCtrl();
    const FDaxBenchtitleSettings& Chosen = Benchtitle_GetSettings();
    const bool bListOpen = Ctrl && Ctrl->CurrentState == DAXBENCHTITLE_STATE_PULLDOWN;
    for (const FBgStep& Step : BgSteps)
        switch (Step.Kind)
        {
            case EBgStep::Art:
                DrawWidget(Canvas, Step.Id, BgAnchor);
                break;
            case EBgStep::Highlight:
                if (Ctrl && Ctrl->MenuCursor == Step.Cursor &&
                    (!Step.bMenuStateOnly || Ctrl->CurrentState == DAXBENCHTITLE_STATE_MENU))
                    DrawHighlight(Canvas, Ctrl, Step.Id, Step.Slot);
                break;
            case EBgStep::Loop:
                DrawWidget(Canvas, Chosen.LoopFlag ? 16 : 39, BgAnchor);
                break;
            case EBgStep::ResolutionPart:
                DrawResolutionPart(Canvas, Step.Id, Step.Slot, bListOpen);
                break;
            case EBgStep::Mode:
                DrawWidget(Canvas, Chosen.Fullscreen ? 77 : 76, BgAnchor);
                break;
            case EBgStep::Height:
                DrawWidgetNumber(Canvas, Step.Id, BgAnchor, Chosen.ScreenHeight, NumberFactor);
                break;
            case EBgStep::Width:
                DrawWidgetNumber(Canvas, Step.Id, BgAnchor, Chosen.ScreenWidth, NumberFactor);
                break;
            case EBgStep::EntryImage:
                // The range test keeps the sum within widgets 10 to 13: the resolution entry, 2,
                // draws widget 12.
                if (Ctrl && Ctrl->MenuCursor >= 0 && Ctrl->MenuCursor < DAXBENCHTITLE_ENTRIES)
                    DrawWidget(Canvas, Step.Id + Ctrl->MenuCursor, BgAnchor);
                break;
        }
}

// ---- Pull-down ----

UPellUIAnimPanel* UDaxMenuTitleloopBenchtitlePanelPulldown::FindAnimation(int32 Type) const
{
    (void)Type;
    return FindSceneAnimation(UIScene, TEXT("pulldown"));
}

void UDaxMenuTitleloopBenchtitlePanelPulldown::AttachScene(UUIScene* InScene)
{
    // The scene has to be attached first, as the list area is looked up in it.
    UPellMenuScreenPanel::AttachScene(InScene);
    const UUIObject* Area = FindChildWidget(ListAnchor);
    // The absolute value allows for a negative size. A height of 200 gives the limits -4, 4, 196
    // and 204; with no area the height counts as 0.
    const float H = Area ? std::fabs(Area->Size.Y) : 0.0f;
    Band[0] = -4.0f;
    Band[1] = 4.0f;
    Band[2] = H - 4.0f;
    Band[3] = H + 4.0f;
}

void UDaxMenuTitleloopBenchtitlePanelPulldown::Tick(float DeltaSeconds)
{
    UPellMenuScreenPanel::Tick(DeltaSeconds);
    if (GetState() == PELLWINDOW_CLOSED)
        return;
    SkipTransition(*this);
    // The exact comparison works because the last step assigns the target itself rather than
    // adding up to it.
    if (Scroll == ScrollTarget)
        return;
    // 15 times the remaining distance a second, at least 150 pixels.
    const float D = ScrollTarget - Scroll;
    // At 1/60 s a distance of 40 moves 10 pixels, and a distance of 4 moves 2.5 because of the
    // minimum. A step that would reach or pass the target lands on it, so the list cannot swing
    // about it.
    const float Step = std::max(std::fabs(D), 10.0f) * DeltaSeconds * 15.0f;
    if (std::fabs(D) <= Step)
        Scroll = ScrollTarget;
    else
        Scroll += D > 0.0f ? Step : -Step;
}

int32 UDaxMenuTitleloopBenchtitlePanelPulldown::FirstRowFor(int32 Cursor, int32 Count, int32 Rows,
                                                            int32 First)
{
    // The first row of the last full page: 20 records with 8 rows give 12. A list shorter than the
    // page gives 0, not a negative row.
    const int32 LastPage = std::max(Count - Rows, 0);
    // The two ends snap to the first and the last page. The third case pulls back a first row that
    // would leave empty rows below the last record.
    if (Cursor == 0)
        First = 0;
    else if (Cursor == Count - 1)
        First = LastPage;
    else if (Count - 1 < First + Rows - 1)
        First = LastPage;
    // Scrolls by no more than is needed to show the cursor. With 8 rows and a first row of 0,
    // cursor 9 gives 2; with a first row of 7, cursor 5 gives 5.
    if (Cursor < First)
        First = Cursor < 1 ? 0 : Cursor;
    else if (First + Rows - 1 < Cursor)
        First = Cursor - Rows + 1;
    return First;
}

float UDaxMenuTitleloopBenchtitlePanelPulldown::BandFactor(float ElementY, float E) const
{
    const float Top = Y + Band[0], FullFrom = Y + Band[1], FullTo = Y + Band[2], Bottom = Y + Band[3];
    // An element that crosses an outer limit at all is hidden whole, since nothing here clips it.
    // With every limit still 0, before a scene is attached, whatever passes this test also skips
    // both divisions below.
    if (ElementY < Top || ElementY + E > Bottom)
        return 0.0f;
    // Rises from 0 to 1 across the 8 pixels at the top: with the window at y 0, an element at 0
    // gets 4 / 8 = 0.5.
    if (ElementY < FullFrom)
        return (ElementY - Top) / (Band[1] - Band[0]);
    // The same fade at the bottom, measured at the element's lower edge: for a height of 200, an
    // edge at 200 gets 1 - 4 / 8 = 0.5. An element in both zones takes the top's value.
    if (ElementY + E > FullTo)
        return 1.0f - (ElementY + E - FullTo) / (Band[3] - Band[2]);
    return 1.0f;
}

void UDaxMenuTitleloopBenchtitlePanelPulldown::DrawRowNumber(FCanvas* Canvas, int32 Id, float DY, int32 Value)
{
    const auto* Number = Cast<UPellUIBitmapFont>(FindChildWidget(Id));
    if (!Number)
        return;
    // The scene holds one number widget for each column; the row's offset DY is added to its place
    // both for the fade and for the drawing.
    const FVector2D At = GetWidgetPlace(Number, ListAnchor);
    FLinearColor Colour = Number->GetColor() * Color;
    Colour.A *= BandFactor(At.Y + DY, Number->Size.Y);
    if (Colour.A <= 0.0f)
        return;
    Number->DrawNumber(Canvas, At.X, At.Y + DY, Value, Number->m_Align, Colour.R, Colour.G, Colour.B,
                       Colour.A, -1, false, true);
}

void UDaxMenuTitleloopBenchtitlePanelPulldown::DrawWidgets(FCanvas* Canvas)
{
    UDaxMenuTitleloopBenchtitleCtrl* Ctrl = DaxBenchtitle_FindCtrl();
    if (!Ctrl || !Canvas)
        return;
    // The fixed art comes before the test for an empty list, so the frame shows even with no
    // records.
    for (int32 Id : {54, 53, 52, 51, 50, 49, 45, 44, 43})
        DrawWidget(Canvas, Id, ListAnchor);

    auto* List = Cast<UPellUIList>(FindChildWidget(ListWidget));
    const int32 Rows = List ? std::max(List->m_RowCount, 1) : 1;
    // The pitch is the distance between two neighbouring cells. Without a list widget it is 0 and
    // one row counts as visible.
    const float Pitch = List ? List->GetCellShift(0, 1).Y - List->GetCellShift(0, 0).Y : 0.0f;
    const int32 Count = int32(Ctrl->Resolutions.size());
    if (Count < 1)
        return;
    // Written back to the controller, so later use of the cursor sees a valid row. std::clamp
    // needs an upper limit not below the lower one, which the return above ensures.
    Ctrl->ListCursor = std::clamp(Ctrl->ListCursor, 0, Count - 1);
    FirstRow = FirstRowFor(Ctrl->ListCursor, Count, Rows, FirstRow);
    // Negative because the rows move up as the first row grows: first row 3 at a pitch of 24 gives
    // -72. Only the target is set here; Tick moves Scroll.
    ScrollTarget = -(float(FirstRow) * Pitch);

    const bool bListOpen = Ctrl->CurrentState == DAXBENCHTITLE_STATE_PULLDOWN;
    for (int32 Row = 0; Row < Count; ++Row)
    {
        const FDaxResolutionEntry& Entry = Ctrl->Resolutions[size_t(Row)];
        // With Scroll at -72 and a pitch of 24, row 5 lies at 120 - 72 = 48, the third visible
        // place. Every record is gone through, and the band factor hides those outside.
        const float DY = float(Row) * Pitch + Scroll;
        auto DrawElement = [&](int32 Id, int32 Slot, bool bMarker)
        {
            FPellMenuWidgetDraw Draw;
            if (!PrepareWidget(Id, ListAnchor, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), Draw))
                return;
            // Shifted before the fade is taken, since the factor depends on the row's final place.
            Draw.Y += DY;
            Draw.Colour.A *= BandFactor(Draw.Y, Draw.Height);
            if (bMarker)
            {
                Ctrl->MarkerX = Draw.X - 16.0f;
                Ctrl->MarkerY = Draw.Y - 2.0f;
                // The alpha already holds the band's fade, so the pointer dims together with a row
                // at the edge.
                Ctrl->MarkerAlpha = Draw.Colour.A;
            }
            DrawPreparedWidget(Canvas, Draw, Slot);
        };
        // Drawn first, so the row's mode and numbers lie over the highlight. The row index serves
        // as copy slot, which gives each row its own.
        if (bListOpen && Row == Ctrl->ListCursor)
            DrawElement(56, Row, true);
        DrawElement((Entry.Flags & 1u) ? 63 : 64, -1, false);
        DrawRowNumber(Canvas, 59, DY, Entry.Height);
        DrawElement(60, -1, false);
        DrawRowNumber(Canvas, 58, DY, Entry.Width);
    }
    // The total is at least the visible rows, so a short list is not reported as smaller than its
    // page.
    DrawVerticalScrollBar(Canvas, ListAnchor, ListWidget, std::max(Count, Rows), Rows, FirstRow, Scroll, 0.0f,
                          0.0f);
}

// ---- Cursor ----

UPellUIAnimPanel* UDaxMenuTitleloopBenchtitlePanelCursor::FindAnimation(int32 Type) const
{
    (void)Type;
    return FindSceneAnimation(UIScene, TEXT("mainmenu"));
}

void UDaxMenuTitleloopBenchtitlePanelCursor::Tick(float DeltaSeconds)
{
    UPellMenuScreenPanel::Tick(DeltaSeconds);
    if (GetState() == PELLWINDOW_CLOSED)
        return;
    // The marker holds what a highlight last wrote while drawing. Its alpha starts at 0, so the
    // pointer stays hidden until a highlight has been drawn.
    const UDaxMenuTitleloopBenchtitleCtrl* Ctrl = DaxBenchtitle_FindCtrl();
    if (!Ctrl)
        return;
    // The pointer follows by max(dt, 1) of the way, kept at most the whole
    // way: a long frame puts it on the marker rather than past it.
    const float Factor = std::min(std::max(DeltaSeconds, 1.0f), 1.0f);
    PointerX += (Ctrl->MarkerX - PointerX) * Factor;
    PointerY += (Ctrl->MarkerY - PointerY) * Factor;
    PointerAlpha += (Ctrl->MarkerAlpha - PointerAlpha) * Factor;
}

// At 0.5 s the offset is 3, at 1 s it is 0 and at 1.5 s it is -3.
float UDaxMenuTitleloopBenchtitlePanelCursor::SwayAt(double T)
{
    // sin(pi t + pi 2^24): the added whole turns change nothing, so only
    // the time within the 2 s period counts (kept exact for large t).
    return 3.0f * float(std::sin(PI * std::fmod(T, 2.0)));
}

void UDaxMenuTitleloopBenchtitlePanelCursor::DrawWidgets(FCanvas* Canvas)
{
    if (PointerAlpha <= 0.0f)
        return;
    FPellMenuWidgetDraw Draw;
    if (!PrepareWidget(80, 0, FLinearColor(1.0f, 1.0f, 1.0f, PointerAlpha), Draw))
        return;
    // The prepared place is replaced, so the scene supplies only the pointer's look. The sway is
    // added at drawing and never stored in PointerX, so it cannot build up, and it follows the
    // clock rather than the frame rate.
    Draw.X = PointerX + SwayAt(appSeconds());
    Draw.Y = PointerY;
    DrawPreparedWidget(Canvas, Draw, 2);
}
