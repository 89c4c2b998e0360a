/*
 * Paints the Matinee time line on a canvas and turns mouse and key input on it into calls on the
 * FMatineeEditor. Draw tags what it paints with hit proxies and at its end keeps them as the
 * view's hit records; Press looks the clicked proxy up there, so clicks are judged by the last
 * frame drawn. Press, Drag and Release share bPressed, bDragging, bScrubbing and PressX: Press
 * sets them up, Drag acts only after a left press, and Release closes a key move that Drag opened.
 * Selection, active track and position live in the editor, not here.
 */
#include "Platform/Editor/Matinee/MatineeTrackView.h"

#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"

#include <cmath>

namespace
{
const FLinearColor ViewBackground(0.23f, 0.23f, 0.23f, 1.0f);
const FLinearColor LabelBackground(0.32f, 0.32f, 0.32f, 1.0f);
const FLinearColor GroupBackground(0.42f, 0.4f, 0.32f, 1.0f);
const FLinearColor ActiveBackground(0.65f, 0.5f, 0.25f, 1.0f);
const FLinearColor StripBackground(0.3f, 0.3f, 0.3f, 1.0f);
const FLinearColor RulerBackground(0.5f, 0.5f, 0.5f, 1.0f);
const FLinearColor RulerText(0.0f, 0.0f, 0.0f, 1.0f);
const FLinearColor LabelText(0.92f, 0.92f, 0.92f, 1.0f);
const FLinearColor EndColour(1.0f, 0.2f, 0.2f, 1.0f);
const FLinearColor PositionColour(0.2f, 1.0f, 0.2f, 1.0f);
const FLinearColor SectionColour(0.4f, 0.4f, 0.7f, 0.35f);

// The track's draw list put on the canvas with its strip's origin.
void PutDrawList(FCanvas* Canvas, const FInterpTrackDrawList& List, float OX, float OY, const UFont* Font)
{
    // Elements hold strip coordinates and are drawn in list order, later ones over earlier ones.
    // With OX 160 and OY 44 (the first track under the first group) a box at X 50, Y 3 lands at
    // 210, 47.
    for (const FInterpDrawElement& E : List.Elements)
    {
        // Set for each element even when it has no proxy, so that such an element does not answer
        // clicks as the key drawn before it.
        Canvas->SetHitProxy(E.HitProxy.GetReference());
        const FLinearColor Colour = E.bLinearColor ? E.LinearColor : FLinearColor(E.Color);
        switch (E.Kind)
        {
        case FInterpDrawElement::EKind::Triangle:
            Canvas->DrawTriangle({OX + E.P0.X, OY + E.P0.Y}, {0, 0}, {OX + E.P1.X, OY + E.P1.Y}, {0, 0},
                                 {OX + E.P2.X, OY + E.P2.Y}, {0, 0}, Colour);
            break;
        case FInterpDrawElement::EKind::Box:
            Canvas->DrawTile(OX + float(E.X), OY + float(E.Y), float(E.W), float(E.H), 0, 0, 1, 1, Colour);
            break;
        case FInterpDrawElement::EKind::Outline:
            Canvas->DrawBox({OX + float(E.X), OY + float(E.Y)}, {float(E.W), float(E.H)}, Colour);
            break;
        case FInterpDrawElement::EKind::Label:
            if (Font)
            {
                // The shadow is the same text in black, one pixel right and down; it goes first so
                // that the coloured text lies over it.
                if (E.bShadow)
                    DrawCanvasString(Canvas, OX + float(E.X) + 1, OY + float(E.Y) + 1, E.Text, Font,
                                     FLinearColor(0, 0, 0, 1));
                DrawCanvasString(Canvas, OX + float(E.X), OY + float(E.Y), E.Text, Font, Colour);
            }
            break;
        }
    }
    Canvas->SetHitProxy(nullptr);
}

// The track's own title, or its class name without the 11 letters of "InterpTrack":
// InterpTrackMove shows as Move.
FString TrackLabel(const UInterpTrack* Track)
{
    if (!Track->TrackTitle.IsEmpty())
        return Track->TrackTitle;
    FString Name = Track->GetClass()->GetName();
    return Name.StartsWith(TEXT("InterpTrack")) ? Name.Mid(11) : Name;
}
} // namespace

FMatineeTrackViewClient::FMatineeTrackViewClient(FMatineeEditor* InEditor) : Editor(InEditor)
{
    // This is a flat 2D view on a level viewport client, so the level view's widgets, grid and
    // axes are turned off.
    ShowFlags &= ~(SHOW_ModeWidgets | SHOW_Grid);
    bDrawAxes = false;
    ViewportType = LVT_OrthoXY;
    BackgroundColor = ViewBackground;
}

// Paints back to front: backgrounds, loop section, rows, ruler, then the end and position markers
// over everything. Without data only the empty area, the label column and the ruler appear;
// without a font the texts are left out.
void FMatineeTrackViewClient::Draw(FViewport* InViewport, FCanvas* Canvas)
{
    if (!BeginDrawFrame(InViewport, Canvas))
        return;
    Canvas->Clear(BackgroundColor);
    const UFont* Font = GEngine ? GEngine->SmallFont : nullptr;
    const float ViewW = float(InViewport ? InViewport->GetSizeX() : 0);
    const float ViewH = float(InViewport ? InViewport->GetSizeY() : 0);
    UInterpData* Data = Editor ? Editor->GetData() : nullptr;

    // The empty area answers the empty-area menu.
    FHitProxyRef Bkg(new HInterpEdTrackBkg);
    Canvas->SetHitProxy(Bkg.GetReference());
    Canvas->DrawTile(float(LabelWidth), float(RulerHeight), ViewW - float(LabelWidth), ViewH, 0, 0, 1, 1,
                     ViewBackground);
    Canvas->SetHitProxy(nullptr);
    Canvas->DrawTile(0, 0, float(LabelWidth), ViewH, 0, 0, 1, 1, LabelBackground);

    if (Data)
    {
        // The loop section behind the strips.
        const int32 S0 = TimeToPixel(Data->EdSectionStart);
        const int32 S1 = TimeToPixel(Data->EdSectionEnd);
        // Equal or reversed section ends draw nothing. At 100 pixels a second from time 0, a
        // section from 1 s to 2.5 s covers pixels 260 to 410.
        if (S1 > S0)
            Canvas->DrawTile(float(S0), float(RulerHeight), float(S1 - S0), ViewH, 0, 0, 1, 1, SectionColour);
    }

    // Y is the top of the next row. Null groups and tracks take no row, but T stays the index in
    // InterpTracks, which the proxies and the editor use.
    int32 Y = RulerHeight;
    if (Data)
        for (UInterpGroup* Group : Data->InterpGroups)
        {
            if (!Group)
                continue;
            FHitProxyRef GroupProxy(new HInterpEdGroupTitle(Group));
            Canvas->SetHitProxy(GroupProxy.GetReference());
            // The group's row is lit only while none of its tracks is active; otherwise the
            // track's row is lit instead.
            const bool bActiveGroup = Editor->GetActiveGroup() == Group && Editor->GetActiveTrackIndex() == INDEX_NONE;
            Canvas->DrawTile(0, float(Y), float(LabelWidth), float(GroupHeight), 0, 0, 1, 1,
                             bActiveGroup ? ActiveBackground : GroupBackground);
            if (Font)
                DrawCanvasTextClipped(Canvas, 4.0f, float(Y) + 5.0f, Group->GroupName.ToString(), Font, LabelText,
                                      1.0f, 1.0f, float(LabelWidth) - 2.0f);
            Canvas->SetHitProxy(nullptr);
            Canvas->DrawLine({0, float(Y + GroupHeight)}, {ViewW, float(Y + GroupHeight)}, FLinearColor(0, 0, 0, 1));
            Y += GroupHeight;
            for (int32 T = 0; T < int32(Group->InterpTracks.size()); ++T)
            {
                const UInterpTrack* Track = Group->InterpTracks[size_t(T)];
                if (!Track)
                    continue;
                FHitProxyRef TrackProxy(new HInterpEdTrackTitle(Group, T));
                Canvas->SetHitProxy(TrackProxy.GetReference());
                const bool bActive = Editor->GetActiveGroup() == Group && Editor->GetActiveTrackIndex() == T;
                Canvas->DrawTile(0, float(Y), float(LabelWidth), float(TrackHeight), 0, 0, 1, 1,
                                 bActive ? ActiveBackground : LabelBackground);
                if (Font)
                    DrawCanvasTextClipped(Canvas, 16.0f, float(Y) + 5.0f, TrackLabel(Track), Font, LabelText, 1.0f,
                                          1.0f, float(LabelWidth) - 2.0f);
                // The strip answers as empty area; keys are drawn over it afterwards with their
                // own proxies. It is one pixel lower than its row, which leaves a gap to the next.
                Canvas->SetHitProxy(Bkg.GetReference());
                Canvas->DrawTile(float(LabelWidth), float(Y), ViewW - float(LabelWidth), float(TrackHeight - 1), 0,
                                 0, 1, 1, StripBackground);
                Canvas->SetHitProxy(nullptr);

                FInterpTrackDrawParams Params;
                Params.Group = Group;
                Params.TrackIndex = T;
                Params.TrackHeight = TrackHeight;
                Params.StartTime = ViewStartTime;
                Params.PixelsPerSec = PixelsPerSec;
                Params.SelectedKeys = Editor->GetSelectedKeys();
                Params.InterpLength = Data->InterpLength;
                FInterpTrackDrawList List;
                DrawInterpTrack(*Track, Params, List);
                PutDrawList(Canvas, List, float(LabelWidth), float(Y), Font);
                Y += TrackHeight;
            }
        }

    // The ruler with a mark each second (labelled) and each tenth.
    FHitProxyRef Ruler(new HInterpEdTimelineBkg);
    Canvas->SetHitProxy(Ruler.GetReference());
    Canvas->DrawTile(float(LabelWidth), 0, ViewW - float(LabelWidth), float(RulerHeight), 0, 0, 1, 1,
                     RulerBackground);
    Canvas->SetHitProxy(nullptr);
    // Starts at or just before the left edge: a view from 1.25 s begins with tenth 12, whose mark
    // falls left of the ruler and is skipped below. Marks before time 0 are not drawn.
    const int32 FirstTenth = int32(std::floor(ViewStartTime * 10.0f));
    // Only the break ends this loop, so PixelsPerSec must be above 0 for X to pass the view's
    // right edge.
    for (int32 Tenth = Max(FirstTenth, 0);; ++Tenth)
    {
        const int32 X = TimeToPixel(float(Tenth) / 10.0f);
        if (float(X) > ViewW)
            break;
        if (X < LabelWidth)
            continue;
        const bool bSecond = Tenth % 10 == 0;
        Canvas->DrawLine({float(X), float(bSecond ? 0 : RulerHeight - 5)}, {float(X), float(RulerHeight)},
                         RulerText);
        if (bSecond && Font)
            DrawCanvasString(Canvas, float(X) + 2.0f, 2.0f, FString::Printf(TEXT("%d"), Tenth / 10), Font, RulerText);
    }

    if (Data)
    {
        const float EndX = float(TimeToPixel(Data->InterpLength));
        Canvas->DrawTile(EndX - 1.0f, 0, 2.0f, ViewH, 0, 0, 1, 1, EndColour);
        const float PosX = float(TimeToPixel(Editor->GetInterpPosition()));
        Canvas->DrawLine({PosX, 0}, {PosX, ViewH}, PositionColour);
    }
    // Must follow the last drawing call: these records are what GetHitProxyAt searches at the next
    // click.
    TakeCanvasHitRecords(*Canvas);
}

void FMatineeTrackViewClient::Press(int32 X, int32 Y, bool bRightButton, bool bCtrl)
{
    if (!Editor)
        return;
    // Held: the editor's changes below draw the view again, which replaces the proxies.
    const FHitProxyRef Held(GetHitProxyAt(X, Y));
    HHitProxy* Proxy = Held.GetReference();
    // Only a left press arms Drag; a right press leaves it off, so moving the mouse after opening
    // a menu moves nothing.
    bPressed = !bRightButton;
    bDragging = false;
    bScrubbing = false;
    PressX = X;
    if (auto* Key = dynamic_cast<HInterpTrackKeypointProxy*>(Proxy))
    {
        // A plain press on a selected key keeps the whole selection, so that several keys can be
        // dragged together; on an unselected key it replaces the selection. Ctrl with the left
        // button toggles the key, while a right press never takes one out, so the menu has keys to
        // act on.
        const bool bSelected = Editor->KeyIsInSelection(Key->Group, Key->TrackIndex, Key->KeyIndex);
        if (bCtrl && bSelected && !bRightButton)
            Editor->RemoveKeyFromSelection(Key->Group, Key->TrackIndex, Key->KeyIndex);
        else
        {
            if (!bCtrl && !bSelected)
                Editor->ClearKeySelection();
            Editor->AddKeyToSelection(Key->Group, Key->TrackIndex, Key->KeyIndex);
        }
        Editor->SetActiveTrack(Key->Group, Key->TrackIndex);
        if (bRightButton && ShowMenu)
            ShowMenu(EMatineeViewMenu::Keys);
    }
    else if (auto* Track = dynamic_cast<HInterpEdTrackTitle*>(Proxy))
    {
        Editor->SetActiveTrack(Track->Group, Track->TrackIndex);
        if (bRightButton && ShowMenu)
            ShowMenu(EMatineeViewMenu::EmptyArea);
    }
    else if (auto* Group = dynamic_cast<HInterpEdGroupTitle*>(Proxy))
    {
        // The group itself, none of its tracks.
        Editor->SetActiveTrack(Group->Group, INDEX_NONE);
        if (bRightButton && ShowMenu)
            ShowMenu(EMatineeViewMenu::EmptyArea);
    }
    else if (dynamic_cast<HInterpEdTimelineBkg*>(Proxy))
    {
        // A right press sets the position once; only a left press goes on scrubbing. Pixel 410 at
        // 100 pixels a second from time 0 gives 2.5 s before snapping.
        bScrubbing = !bRightButton;
        Editor->SetInterpPosition(Editor->SnapTime(PixelToTime(X)));
    }
    else
    {
        // Reached for the empty area and also where no proxy was hit. Ctrl keeps the selection, so
        // a near miss while adding keys does not lose it.
        if (!bCtrl)
            Editor->ClearKeySelection();
        if (bRightButton && ShowMenu)
            ShowMenu(EMatineeViewMenu::EmptyArea);
    }
    Invalidate();
}

void FMatineeTrackViewClient::Drag(int32 X, int32 /*Y*/)
{
    if (!bPressed || !Editor)
        return;
    if (bScrubbing)
    {
        Editor->SetInterpPosition(Editor->SnapTime(PixelToTime(X)));
        Invalidate();
        return;
    }
    if (!bDragging)
    {
        // Under 3 pixels of sideways movement it is still a click, so selecting a key opens no
        // "MoveKeys" undo step.
        if (std::abs(X - PressX) < 3 || Editor->NumSelectedKeys() == 0)
            return;
        bDragging = true;
        Editor->BeginMoveSelectedKeys();
    }
    // The distance is taken from the press, not from the last call, because the editor shifts keys
    // from their times at Begin. Pressed at 300 and now at 350 means 0.5 s at 100 pixels a second,
    // however many moves came between.
    Editor->MoveSelectedKeys(float(X - PressX) / PixelsPerSec);
    Invalidate();
}

void FMatineeTrackViewClient::Release()
{
    // Called only when Drag began a move, so that Begin and End stay paired.
    if (bDragging && Editor)
        Editor->EndMoveSelectedKeys();
    bPressed = bDragging = bScrubbing = false;
}

void FMatineeTrackViewClient::MouseMove(FViewport* InViewport, int32 X, int32 Y)
{
    if (InViewport)
        Viewport = InViewport;
    Drag(X, Y);
}

bool FMatineeTrackViewClient::InputKey(FViewport* InViewport, int32 /*ControllerId*/, FName Key, EInputEvent Event,
                                       float /*AmountDepressed*/, bool /*bGamepad*/)
{
    if (InViewport)
        Viewport = InViewport;
    if (Key == FName(TEXT("LeftControl")) || Key == FName(TEXT("RightControl")))
    {
        // Events other than a release, such as a repeat, count as held. Press is given this flag
        // for its bCtrl.
        bCtrlDown = Event != EInputEvent::Released;
        return true;
    }
    const bool bLeft = Key == FName(TEXT("LeftMouseButton"));
    const bool bRight = Key == FName(TEXT("RightMouseButton"));
    if ((bLeft || bRight) && Viewport)
    {
        if (Event == EInputEvent::Pressed)
            Press(Viewport->GetMouseX(), Viewport->GetMouseY(), bRight, bCtrlDown);
        else if (Event == EInputEvent::Released && bLeft)
            Release();
        // A right release is taken too, although nothing is done for it.
        return true;
    }
    if (Event != EInputEvent::Pressed || !Editor)
        return false;
    if (Key == FName(TEXT("Delete")))
    {
        Editor->DeleteSelectedKeys(true);
        Invalidate();
        return true;
    }
    if (Key == FName(TEXT("Enter")))
    {
        Editor->AddKey();
        Invalidate();
        return true;
    }
    return false;
}
