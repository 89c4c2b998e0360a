/*
 * Joins the time-line view to the open timeline, the curve editor, the property window and the
 * preview. Draw lays down the rows, bars, label column, track tree and header in that order;
 * DrawTrackBars and DrawTrackTree walk the same timeline separately, so both have to advance RowY
 * by the same rows. The expanded set decides which rows exist, and the path of timelines being
 * drawn stops cycles. Input goes to the view first, which reports back through the callback
 * methods here, and these change the selection, the tracks or the preview.
 */
#include "Development/Src/VFXEditor/VorlTimeLine/VFXVorlTimeLineViewportClient.h"

#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Development/Src/VFX/Vorl/VFXTrackAnim.h"
#include "Development/Src/VFX/Vorl/VFXTrackCamera.h"
#include "Development/Src/VFX/Vorl/VFXTrackCharaMove.h"
#include "Development/Src/VFX/Vorl/VFXTrackDirector.h"
#include "Development/Src/VFX/Vorl/VFXTrackEfx.h"
#include "Development/Src/VFX/Vorl/VFXTrackPoint.h"
#include "Development/Src/VFX/Vorl/VFXTrackSound.h"
#include "Development/Src/VFX/Vorl/VFXTrackVorl.h"
#include "Development/Src/VFX/Vorl/VFXTrackWindow.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Editor/CurveEditor.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Engine/Distribution.h"

// The window side comes after the engine headers: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFXEditor/Vorl/WxVFXVorlEditor.h"
#include "Development/Src/VFXEditor/VorlTimeLine/WxCurveVorlEditor.h"
#include "Development/Src/VFXEditor/VorlTimeLine/WxVFXVorlTimeLineEditor.h"

#include <algorithm>
#include <vector>

using namespace VorlTimeLine;

namespace
{
// Nested timelines deeper than this are not drawn (a timeline that holds
// itself would otherwise recurse without end).
constexpr int32 MaxNestingDepth = 32;

// Keeps a timeline on the path of those being drawn while it draws.
struct FDrawPathEntry
{
    // Scope-bound, so the early returns in DrawTrackBars and DrawTrackTree also take their entry
    // off again. A leftover entry would keep that timeline from being drawn as nested from then
    // on.
    FDrawPathEntry(std::vector<const UVFXVorl*>& InPath, const UVFXVorl* Vorl) : Path(InPath) { Path.push_back(Vorl); }
    ~FDrawPathEntry() { Path.pop_back(); }
    std::vector<const UVFXVorl*>& Path;
};
const FColor White(255, 255, 255, 255);

FString GetShownObjectName(const UObject* Object)
{
    // An object without an index is given a placeholder instead of being asked for its name.
    if (!Object || Object->GetIndex() == INDEX_NONE)
        return TEXT("<uninitialized>");
    return Object->GetName();
}
} // namespace

FColor GetVorlTrackColour(const UVFXTrack* Track)
{
    struct FKindColour
    {
        // Holds the function, not its result, so the class is looked up when a colour is asked
        // for.
        UClass* (*Class)();
        FColor Colour;
    };
    static const FKindColour Kinds[] = {
        {&UVFXTrackPoint::StaticClass, FColor(64, 96, 255, 255)},
        {&UVFXTrackAnim::StaticClass, FColor(85, 183, 230, 255)},
        {&UVFXTrackWindow::StaticClass, FColor(160, 64, 96, 255)},
        {&UVFXTrackSound::StaticClass, FColor(255, 255, 255, 255)},
        {&UVFXTrackCamera::StaticClass, FColor(128, 128, 192, 255)},
        {&UVFXTrackChara::StaticClass, FColor(119, 255, 119, 255)},
        {&UVFXTrackEfx::StaticClass, FColor(198, 140, 255, 255)},
        {&UVFXTrackVorl::StaticClass, FColor(128, 160, 255, 255)},
    };
    // The first matching row wins and IsA accepts derived classes, so a derived kind with its own
    // colour must stand before its base.
    if (Track)
        for (const FKindColour& Kind : Kinds)
            if (Track->IsA(Kind.Class()))
                return Kind.Colour;
    // A null track or a kind outside the table gets the same colour as a point track.
    return FColor(64, 96, 255, 255);
}

FVFXVorlTimeLineViewportClient::FVFXVorlTimeLineViewportClient(WxVFXVorlTimeLineEditor* InTimeLineEditor,
                                                               UVFXVorl* InVorl)
    : TimeLineEditor(InTimeLineEditor), OpenVorl(InVorl)
{
    bDrawAxes = false;
    ShowFlags = 0;
    // An explicitly given timeline takes precedence; otherwise the one held by the surrounding
    // editor is opened, and with neither OpenVorl stays null and Draw shows empty rows.
    if (!OpenVorl && TimeLineEditor && TimeLineEditor->VorlEditor)
        OpenVorl = TimeLineEditor->VorlEditor->Vorl;
    // The view gets this object twice, as the owner that answers hit tests and takes redraws, and
    // as the callback for its reports.
    View = std::make_unique<FVFXTimeLineView>(this);
    View->Callback = this;
    // The timeline starts out selected and as its own owner, so DeleteSelectedTrack finds no track
    // until one is picked.
    SelectedObject = OpenVorl;
    SelectedOwner = OpenVorl;
    // The editor opens its timeline expanded.
    if (OpenVorl)
        Expanded.insert(OpenVorl);
}

FVFXVorlTimeLineViewportClient::~FVFXVorlTimeLineViewportClient() = default;

// ---------------------------------------------------------------------------
// State of the tree

bool FVFXVorlTimeLineViewportClient::IsExpanded(const UObject* Object) const
{
    return Object && Expanded.count(Object) != 0;
}

void FVFXVorlTimeLineViewportClient::SetExpanded(const UObject* Object, bool bExpanded)
{
    if (!Object)
        return;
    if (bExpanded)
        Expanded.insert(Object);
    else
        Expanded.erase(Object);
}

// Answers a timeline when the track is of the nesting kind, is expanded and has sub-timelines.
// ResolvedVorl may still be null, which CanDrawNested turns away.
UVFXVorl* FVFXVorlTimeLineViewportClient::GetShownNestedVorl(const UVFXTrack* Track) const
{
    const auto* Nested = Cast<UVFXTrackVorl>(const_cast<UVFXTrack*>(Track));
    if (!Nested || !IsExpanded(Nested) || Nested->SubVorls.empty())
        return nullptr;
    return Nested->ResolvedVorl;
}

// Tests the current path, not everything drawn so far: two tracks side by side may show the same
// timeline, but if A holds B and B holds A, the inner A is refused.
bool FVFXVorlTimeLineViewportClient::CanDrawNested(const UVFXVorl* Vorl) const
{
    return Vorl && int32(DrawPath.size()) < MaxNestingDepth &&
           std::find(DrawPath.begin(), DrawPath.end(), Vorl) == DrawPath.end();
}

// Both tree walks ask this to decide on the extra row under an expanded track, so they must get
// the same answer within a frame.
float FVFXVorlTimeLineViewportClient::GetSecondaryLength(UVFXTrack* Track) const
{
    return Track ? Track->GetDuration(GetPreviewComponent()) : 0.0f;
}

// ---------------------------------------------------------------------------
// Drawing

void FVFXVorlTimeLineViewportClient::Draw(FViewport* InViewport, FCanvas* Canvas)
{
    if (!BeginDrawFrame(InViewport, Canvas))
        return;
    // The scroll offset is 0 or negative: at -40 the first row starts at y = -4, partly behind the
    // header.
    const int32 Y0 = GetScrollOffset() + HeaderHeight;
    // Has to come before any drawing, as every x below depends on the range and scale it sets.
    View->SyncWithCurveEditor(InViewport, GetCurveEditor());
    View->DrawRows(InViewport, Canvas, Y0);
    UVFXVorl* Vorl = GetVorl();
    if (Vorl)
    {
        int32 RowY = Y0;
        DrawTrackBars(Canvas, Vorl, 0.0f, RowY);
    }
    // Painted after the bars to cover those that start before the visible range and run into the
    // label column.
    View->DrawTrackListBackground(InViewport, Canvas, Y0);
    if (Vorl)
    {
        int32 X = 0;
        int32 RowY = Y0;
        DrawTrackTree(Canvas, Vorl, X, RowY);
    }
    // Drawn last so that it hides rows scrolled up beneath it.
    View->DrawHeader(InViewport, Canvas);
    Canvas->SetHitProxy(nullptr);
    // Collects the hit areas once everything is on the canvas; later presses are tested against
    // them.
    TakeCanvasHitRecords(*Canvas);
}

// Takes RowY by reference and leaves it at the first free row, so a nested call continues the
// count for its caller. TimeOffset turns a track's own times into times on the outer line.
void FVFXVorlTimeLineViewportClient::DrawTrackBars(FCanvas* Canvas, UVFXVorl* Vorl, float TimeOffset, int32& RowY)
{
    if (!Vorl)
        return;
    const FDrawPathEntry Path(DrawPath, Vorl);
    // The timeline's own row has a label but no bar, so it is passed over here, and a collapsed
    // timeline ends with this one row.
    RowY += RowHeight;
    if (!IsExpanded(Vorl))
        return;
    if (UVFXTrack* Director = Vorl->DirectorTrack)
    {
        // The director is put back to an empty span at time 0 on each draw, so a drag of its
        // handles does not last; the row shows handles without a body.
        Director->StartTime = 0.0f;
        Director->EndTime = 0.0f;
        View->DrawBarRow(Canvas, TimeOffset, TimeOffset, RowY, Director == SelectedObject, Vorl, Director,
                         GetVorlTrackColour(Director));
        RowY += RowHeight;
    }
    for (UVFXTrack* Track : Vorl->Tracks)
    {
        // Null entries take no row. DrawTrackTree skips them as well, which keeps labels and bars
        // level.
        if (!Track)
            continue;
        View->DrawBarRow(Canvas, TimeOffset + Track->StartTime, TimeOffset + Track->EndTime, RowY,
                         Track == SelectedObject, Vorl, Track, GetVorlTrackColour(Track));
        RowY += RowHeight;
        if (IsExpanded(Track))
        {
            const float Length = GetSecondaryLength(Track);
            if (Length > 0.0f)
            {
                const float Start = TimeOffset + Track->StartTime;
                // Shows the length from GetSecondaryLength beneath the track's bar. No proxy is
                // set here, so this bar cannot be grabbed.
                View->DrawBar(Canvas, Start, Start + Length, RowY, false, White, IconBarSecondary);
                RowY += RowHeight;
            }
        }
        UVFXVorl* Nested = GetShownNestedVorl(Track);
        // Nested times are relative to the track that holds them: inside a track starting at 2.0
        // s, one starting at 0.5 s is drawn at 2.5 s.
        if (CanDrawNested(Nested))
            DrawTrackBars(Canvas, Nested, TimeOffset + Track->StartTime, RowY);
    }
}

void FVFXVorlTimeLineViewportClient::DrawTreeRow(FCanvas* Canvas, UVFXVorl* Owner, UObject* Target, bool bOpen,
                                                 int32 X, int32 Y, const FString& Name)
{
    const bool bSelected = Target == SelectedObject;
    Canvas->SetHitProxy(new HVFXTimeLineTrack(Owner, Target, 0));
    // The full 16 x 18 cell takes the click for the expander, not just the visible part of the
    // icon.
    Canvas->DrawTile(float(X), float(Y), 16.0f, float(RowHeight), 0, 0, 1, 1, FLinearColor(InvisibleColour));
    Canvas->SetHitProxy(nullptr);
    View->DrawIcon(Canvas, bOpen ? IconExpanded : IconCollapsed, float(X), float(Y), bSelected, White);
    View->DrawLabelRow(Canvas, X, Y, bSelected, Owner, Target, Name);
}

// X and RowY are shared with the caller: RowY comes back advanced, X as it was. The open timeline
// sits at 0, its tracks at 16, a nested timeline at 32 and that one's tracks at 48.
void FVFXVorlTimeLineViewportClient::DrawTrackTree(FCanvas* Canvas, UVFXVorl* Vorl, int32& X, int32& RowY)
{
    if (!Vorl)
        return;
    const FDrawPathEntry Path(DrawPath, Vorl);
    const bool bOpen = IsExpanded(Vorl);
    DrawTreeRow(Canvas, Vorl, Vorl, bOpen, X, RowY, GetShownObjectName(Vorl));
    RowY += RowHeight;
    X += 16;
    if (bOpen)
    {
        const auto TrackRow = [&](UVFXTrack* Track)
        {
            DrawTreeRow(Canvas, Vorl, Track, IsExpanded(Track), X, RowY, Track->m_strName.ToString());
            RowY += RowHeight;
        };
        if (UVFXTrack* Director = Vorl->DirectorTrack)
            TrackRow(Director);
        for (UVFXTrack* Track : Vorl->Tracks)
        {
            if (!Track)
                continue;
            TrackRow(Track);
            // Leaves an unlabelled row for the secondary bar that DrawTrackBars puts there under
            // the same condition; without it every label below would sit one row too high.
            if (IsExpanded(Track) && GetSecondaryLength(Track) > 0.0f)
                RowY += RowHeight;
            UVFXVorl* Nested = GetShownNestedVorl(Track);
            if (CanDrawNested(Nested))
            {
                // The step in is undone right after the call, so the following tracks line up with
                // this one.
                X += 16;
                DrawTrackTree(Canvas, Nested, X, RowY);
                X -= 16;
            }
        }
    }
    X -= 16;
}

// ---------------------------------------------------------------------------
// What the view reports

void FVFXVorlTimeLineViewportClient::OnHitProxyClicked(HHitProxy* Proxy)
{
    // The track-list background arrives here too and is ignored, since it names no row.
    auto* Row = dynamic_cast<HVFXTimeLineTrack*>(Proxy);
    if (!Row)
        return;
    if (Row->Part == 0)
        SetExpanded(Row->Target, !IsExpanded(Row->Target));
    else if (Row->Part == 2)
    {
        // Flips one bit and leaves the other flags alone. A row whose target is a timeline casts
        // to null and nothing changes.
        if (auto* Track = Cast<UVFXTrack>(Row->Target))
            Track->TrackFlags ^= VORLTRACK_Enabled;
    }
    else if (Row->Part == 1)
        SelectObject(Row->OwnerVorl, Row->Target);
}

void FVFXVorlTimeLineViewportClient::SelectObject(UVFXVorl* Owner, UObject* Object)
{
    // Set before the early return, because DeleteSelectedTrack removes from this owner and the
    // same object can be reached under another one.
    SelectedOwner = Owner;
    if (Object == SelectedObject)
        return;
    // Must be in place before ShowObjectCurves, which ends in OnViewRangeChanged and there reads
    // the selection again.
    SelectedObject = Object;
    ShowInPropertyWindow(Object);
    ShowObjectCurves(Object);
}

void FVFXVorlTimeLineViewportClient::ShowObjectCurves(UObject* Object)
{
    FCurveEditor* Curves = GetCurveEditor();
    UInterpCurveEdSetup* Setup = Curves ? Curves->EdSetup : nullptr;
    if (Setup)
    {
        // Goes through all tabs, while the loop near the end touches the current one, which by
        // then holds the new curves.
        for (FCurveEdTab& Tab : Setup->Tabs)
            for (FCurveEdEntry& Entry : Tab.Curves)
                Entry.bHideCurve = false;
        // The selection names entries of the tab being emptied.
        Curves->ClearKeySelection();
        FVFXUtility::RemoveTabCurves(Setup);
    }
    // Clears the offset of the previous selection, which would otherwise stay when the new object
    // is not a track.
    SetCurveTimeOffset(0.0f);
    if (auto* Track = Cast<UVFXTrack>(Object))
    {
        // A track starting at 2.0 s gives an offset of -2.0.
        SetCurveTimeOffset(-Track->StartTime);
        if (Setup)
        {
            FVFXUtility::AddObjectCurvesToEditor(Track, Setup, false);
            // Kinds that keep curves in objects of their own list them too.
            TArray<UObject*> Extra;
            // The list may hold null entries, which the loop passes over.
            Track->AddCurvesToEditor(Extra);
            for (UObject* Curve : Extra)
                if (Curve)
                    Setup->AddCurveToCurrentTab(Curve, Curve->GetName(), FColor(128, 128, 255, 255), false);
        }
    }
    else if (Setup && Object)
        FVFXUtility::AddObjectCurvesToEditor(Object, Setup, false);
    if (Setup)
        for (FCurveEdEntry& Entry : Setup->GetCurrentTab().Curves)
            Entry.bHideCurve = false;
    OnViewRangeChanged();
}

// Sets the offset anew as well as redrawing, because MoveTrackBar may just have changed the start
// of the selected track.
void FVFXVorlTimeLineViewportClient::OnViewRangeChanged()
{
    if (auto* Track = Cast<UVFXTrack>(SelectedObject))
        SetCurveTimeOffset(-Track->StartTime);
    if (FCurveEditor* Curves = GetCurveEditor())
        Curves->RedrawViewport();
}

void FVFXVorlTimeLineViewportClient::MoveTrackBar(UObject* Object, int32 Part, float Delta)
{
    auto* Track = Cast<UVFXTrack>(Object);
    if (!Track)
        return;
    const float S = Track->StartTime + Delta;
    if (Part == 1)
    {
        // The start stops at 0 with its keys: they move by what it moved.
        const float NewStart = Max(S, 0.0f);
        const float Moved = NewStart - Track->StartTime;
        // The start may not reach or pass the end. Such a move is dropped whole, keys included,
        // not cut short.
        if (Track->EndTime > NewStart && Moved != 0.0f)
        {
            // From a start of 0.1 s a move of -0.2 stops at 0, so the keys shift by -0.1 and not
            // by -0.2.
            Track->StartTime = NewStart;
            Track->ShiftCurveKeys(Moved);
        }
    }
    else if (Part == 2)
    {
        // Delta is cut before anything uses it, so the bar stops at 0 with its length intact: 0.1
        // to 0.6 s moved by -0.2 becomes 0 to 0.5. Loop points and keys get the same cut value.
        if (S < 0.0f)
            Delta = -Track->StartTime;
        Track->EndTime += Delta;
        Track->LoopStart += Delta;
        Track->LoopEnd += Delta;
        Track->StartTime += Delta;
        Track->ShiftCurveKeys(Delta);
    }
    else if (Part == 3)
        Track->EndTime += Delta;
    // The start is settled first because the end is then held against it; an end dragged past the
    // start gives an empty bar, not a reversed one.
    Track->StartTime = Max(Track->StartTime, 0.0f);
    Track->EndTime = Max(Track->EndTime, Track->StartTime);
    OnViewRangeChanged();
}

void FVFXVorlTimeLineViewportClient::OnCurrentTimeChanged(float Time, int32 Flag)
{
    SeekPreview(Time, Flag);
}

// ---------------------------------------------------------------------------
// Input

bool FVFXVorlTimeLineViewportClient::InputKey(FViewport* InViewport, int32 ControllerId, FName Key,
                                              EInputEvent Event, float /*AmountDepressed*/, bool /*bGamepad*/)
{
    // The view sees every key first: it keeps the list of held keys, handles the arrows and runs
    // the left-button drags, and the commands below come on top.
    View->InputKey(InViewport, ControllerId, Key, Event);
    const FEditorInputKeys& Keys = EditorInputKeys();
    if (Key == Keys.LeftMouseButton)
    {
        if (Event != EInputEvent::Pressed)
            Invalidate();
        return true;
    }
    if (Key == Keys.RightMouseButton && Event == EInputEvent::Released && InViewport)
    {
        // Holds a reference to the proxy, since it is used after the lookup and a redraw can
        // replace the frame's proxies.
        const FHitProxyRef Hit(GetHitProxyAt(InViewport->GetMouseX(), InViewport->GetMouseY()));
        if (auto* Row = dynamic_cast<HVFXTimeLineTrack*>(Hit.GetReference()))
        {
            // For a timeline's row the cast gives null, so the menu opens with a timeline and no
            // track.
            ShowTrackMenu(Cast<UVFXTrack>(Row->Target), Row->OwnerVorl);
            Invalidate();
            return true;
        }
    }
    // Commands run on a press alone, so letting go of Delete does not ask a second time.
    if (Event != EInputEvent::Pressed)
    {
        Invalidate();
        return true;
    }
    if (Key == Keys.Delete)
        DeleteSelectedTrack();
    else if (Key == FName(TEXT("L")))
        EndPreviewLoop();
    else if (Key == FName(TEXT("D")))
        EndPreviewVorl();
    else if (Key == Keys.MouseScrollDown)
        SetScrollOffset(GetScrollOffset() - 20);
    else if (Key == Keys.MouseScrollUp)
        SetScrollOffset(GetScrollOffset() + 20);
    // Keeps the first row from moving below the header: scrolling up from -10 gives 10, which
    // becomes 0.
    SetScrollOffset(Min(GetScrollOffset(), 0));
    Invalidate();
    return true;
}

void FVFXVorlTimeLineViewportClient::DeleteSelectedTrack()
{
    auto* Track = Cast<UVFXTrack>(SelectedObject);
    if (!Track)
        return;
    if (appMessageBox(AMT_YesNo, FString(), TEXT("選択しているトラックを本当に削除しますか？")) == AMA_Yes &&
        SelectedOwner)
    {
        // The director lives in a slot of its own and not in Tracks, so it is cleared there, and
        // then only if the slot still names this track.
        if (Track->IsA(UVFXTrackDirector::StaticClass()))
        {
            if (SelectedOwner->DirectorTrack == Track)
                SelectedOwner->DirectorTrack = nullptr;
        }
        else
        {
            TArray<UVFXTrack*>& Tracks = SelectedOwner->Tracks;
            // Takes out every entry equal to Track. The object itself is not destroyed here; just
            // the timeline's pointers to it go.
            Tracks.erase(std::remove(Tracks.begin(), Tracks.end(), Track), Tracks.end());
        }
        RestartPreview();
    }
    // Moves the selection to the owning timeline, so the property window and curve editor no
    // longer show the track.
    SelectObject(SelectedOwner, SelectedOwner);
}

bool FVFXVorlTimeLineViewportClient::InputAxis(FViewport* InViewport, int32 /*ControllerId*/, FName Key,
                                               float /*Delta*/, float /*DeltaTime*/, bool /*bGamepad*/)
{
    const FEditorInputKeys& Keys = EditorInputKeys();
    if (Key != Keys.MouseX && Key != Keys.MouseY)
        return false;
    // The axis event serves as a signal that the mouse moved; the position comes from the viewport
    // and the view works out the difference itself.
    if (InViewport)
        MouseMove(InViewport, InViewport->GetMouseX(), InViewport->GetMouseY());
    return true;
}

void FVFXVorlTimeLineViewportClient::MouseMove(FViewport* InViewport, int32 X, int32 Y)
{
    View->MouseMove(InViewport, X, Y, GetCurveEditor());
}

void FVFXVorlTimeLineViewportClient::Tick(float DeltaSeconds)
{
    // The view is left alone once the editor is gone or no longer marked alive, and its OnTick
    // report stops with it.
    if (IsEditorAlive())
        View->FollowCurveEditor(Viewport, GetCurveEditor(), DeltaSeconds);
}

// ---------------------------------------------------------------------------
// The window parts

namespace
{
WxVFXVorlEditor* GetVorlEditorOf(WxVFXVorlTimeLineEditor* TimeLineEditor)
{
    return TimeLineEditor ? TimeLineEditor->VorlEditor : nullptr;
}
} // namespace

UVFXVorl* FVFXVorlTimeLineViewportClient::GetVorl() const
{
    return OpenVorl;
}

FCurveEditor* FVFXVorlTimeLineViewportClient::GetCurveEditor() const
{
    // May be null; the view and the methods here test for that and go on without curves.
    return TimeLineEditor ? TimeLineEditor->CurveEditor : nullptr;
}

void FVFXVorlTimeLineViewportClient::SetCurveTimeOffset(float Offset)
{
    if (TimeLineEditor && TimeLineEditor->CurveEditor)
        TimeLineEditor->CurveEditor->TimeOffset = Offset;
}

int32 FVFXVorlTimeLineViewportClient::GetScrollOffset() const
{
    // Without a window the rows count as unscrolled, which puts the first one directly under the
    // header.
    return TimeLineEditor && TimeLineEditor->TimeLineWindow ? TimeLineEditor->TimeLineWindow->ScrollOffset : 0;
}

void FVFXVorlTimeLineViewportClient::SetScrollOffset(int32 Offset)
{
    if (TimeLineEditor && TimeLineEditor->TimeLineWindow)
        TimeLineEditor->TimeLineWindow->ScrollOffset = Offset;
}

void FVFXVorlTimeLineViewportClient::ShowInPropertyWindow(UObject* Object)
{
    if (!TimeLineEditor)
        return;
    if (WxVFXVorlPropertyWindow* Properties = TimeLineEditor->GetPropertyWindow())
        Properties->ShowObject(Object);
}

void FVFXVorlTimeLineViewportClient::ShowTrackMenu(UVFXTrack* ContextTrack, UVFXVorl* ContextVorl)
{
    if (!TimeLineEditor)
        return;
    // The context has to be stored before the menu opens, because PopupMenu handles the chosen
    // command before it returns. That is also why the menu can live on the stack.
    TimeLineEditor->ContextTrack = ContextTrack;
    TimeLineEditor->ContextVorl = ContextVorl;
    WxVFXVorlTimeLineMenu Menu(TimeLineEditor->VorlEditor);
    TimeLineEditor->PopupMenu(&Menu);
}

UVFXVorlComponent* FVFXVorlTimeLineViewportClient::GetPreviewComponent() const
{
    WxVFXVorlEditor* Editor = GetVorlEditorOf(TimeLineEditor);
    return Editor ? Editor->PreviewComponent : nullptr;
}

void FVFXVorlTimeLineViewportClient::RestartPreview()
{
    if (WxVFXVorlEditor* Editor = GetVorlEditorOf(TimeLineEditor))
        Editor->RestartPreview();
}

void FVFXVorlTimeLineViewportClient::SeekPreview(float Time, int32 Flag)
{
    // The flag is reduced to yes or no here, so any value other than 0 counts as set.
    if (WxVFXVorlEditor* Editor = GetVorlEditorOf(TimeLineEditor))
        Editor->SeekPreview(Time, Flag != 0);
}

void FVFXVorlTimeLineViewportClient::EndPreviewLoop()
{
    if (WxVFXVorlEditor* Editor = GetVorlEditorOf(TimeLineEditor))
        Editor->EndPreviewLoop();
}

void FVFXVorlTimeLineViewportClient::EndPreviewVorl()
{
    // Ends the timeline through the manager, and does nothing when there is no preview component.
    if (UVFXVorlComponent* Component = GetPreviewComponent())
        FVFXVorlManager::EndVorl(Component);
}

bool FVFXVorlTimeLineViewportClient::IsEditorAlive() const
{
    WxVFXVorlEditor* Editor = GetVorlEditorOf(TimeLineEditor);
    return Editor && Editor->bAlive;
}
