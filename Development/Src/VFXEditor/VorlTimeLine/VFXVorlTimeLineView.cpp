/*
 * Draws the time line and turns mouse and key input into changes of the current time, the visible
 * range and the track bars. SyncWithCurveEditor has to run before the drawing methods of a frame,
 * because it fills the range and the two scales that TimeToX, MouseXToTime and the grid read.
 * Drawing leaves hit proxies on the canvas; InputKey looks one up on a left press and sets a drag
 * mode, MouseMove acts on that mode, and the release clears it. Bar edits go out through Callback,
 * while panning writes to the curve editor and returns with the next sync.
 */
#include "Development/Src/VFXEditor/VorlTimeLine/VFXVorlTimeLineView.h"

#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFXEditor/Module/VFXEditorDrawing.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/CurveEditor.h"
#include "Platform/Editor/EditorViewportClient.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Texture2D.h"

#include <algorithm>
#include <cmath>

using namespace VorlTimeLine;

namespace
{
constexpr TCHAR IconPackage[] = TEXT("VFXResources");
// A grid or ruler never draws more lines than this, however far it is zoomed out.
constexpr int32 MaxGridLines = 4096;
// The least visible range the view divides by.
constexpr float MinViewSpan = 1e-4f;

FLinearColor Linear(const FColor& C)
{
    return FLinearColor(C);
}
} // namespace

float VorlTimeLine::SnapToFrame(float T)
{
    // 0.04 s is 1.2 frames, so it becomes one frame, about 0.0333 s.
    return std::nearbyint(T / FrameStep) * FrameStep;
}

float VorlTimeLine::GetGridStep(float P, float M, bool bLimited)
{
    // The negated test also turns away NaN. Callers take a step of 0 as "draw nothing".
    if (!(P > 0.0f) || !std::isfinite(P))
        return 0.0f;
    // With M at 35 pixels, single frames are used from 1050 pixels a second upward.
    if (P / 30.0f >= M)
        return FrameStep;
    // Without the limit the loop ends at the first step that is wide enough or no longer finite,
    // so it relies on the steps growing with K.
    for (int32 K = 0; !bLimited || K < 1000; ++K)
    {
        const float Step = GetTimeGridStep(K, 1, 1.0f);
        if (!std::isfinite(Step))
            break;
        if (Step * P >= M)
            return Step;
    }
    return bLimited ? 1.0f / 3.0f : 0.0f;
}

FVFXTimeLineView::FVFXTimeLineView(FEditorLevelViewportClient* InOwner) : Owner(InOwner)
{
    OnTexture = LoadObject<UTexture2D>(IconPackage, TEXT("on"));
    OffTexture = LoadObject<UTexture2D>(IconPackage, TEXT("off"));
    // A missing atlas is not fatal: the pointer stays null and DrawAtlasTile passes a null
    // resource.
    if (!OnTexture || !OffTexture)
        GLog->Logf(NAME_Warning, TEXT("The time line's icons %s.on and %s.off did not load"), IconPackage,
                   IconPackage);
}

void FVFXTimeLineView::SyncWithCurveEditor(FViewport* Viewport, const FCurveEditor* CurveEditor)
{
    // Without a curve editor the range and scale of the last sync stay in force.
    if (CurveEditor)
    {
        ViewStart = CurveEditor->StartIn;
        ViewEnd = CurveEditor->EndIn;
        ViewOutStart = CurveEditor->StartOut;
        PixelsPerSecond = CurveEditor->PixelsPerIn;
    }
    EndTime = 1.0f;
    const int32 W = Viewport ? Viewport->GetSizeX() : 0;
    // A null viewport gives a width of -140 and so a negative scale, which MouseXToTime,
    // GetGridStep and the drags in MouseMove all test for.
    OwnWidth = float(W - MouseLabelWidth);
    // A viewport 940 pixels wide showing 0 to 2 s has 800 pixels for the range, so 400 pixels a
    // second. The floor on the span keeps an empty or reversed range from dividing by zero or
    // flipping the sign.
    OwnPixelsPerSecond = OwnWidth / Max(ViewEnd - ViewStart, MinViewSpan);
}

// Works with the curve editor's scale and the 160-pixel column: at 200 pixels a second and a view
// from 0.5 s, T = 1.0 lands on 100 + 160 = 260. The result may lie outside the viewport, so
// callers clip where it matters.
int32 FVFXTimeLineView::TimeToX(float T) const
{
    const float X = (T - ViewStart) * PixelsPerSecond + float(LabelWidth);
    // Converting a float beyond the int32 range is undefined, so far-off times are pinned first;
    // the bound also leaves room for the small offsets callers add.
    return int32(Clamp(X, -1e9f, 1e9f));
}

// Reads the view's own scale and the 140-pixel column, unlike TimeToX. At 400 pixels a second and
// a view from 0, x = 340 is 0.5 s. The result is neither snapped nor held above 0; callers do
// both.
float FVFXTimeLineView::MouseXToTime(int32 X) const
{
    if (!(OwnPixelsPerSecond > 0.0f) || !std::isfinite(OwnPixelsPerSecond))
        return ViewStart;
    return float(X - MouseLabelWidth) / OwnPixelsPerSecond + ViewStart;
}

void FVFXTimeLineView::Redraw()
{
    if (Owner)
        Owner->Invalidate();
}

// Answers 0 when there is no engine or small font, which shifts the text positions but draws
// nothing wrong, since DrawText then draws nothing either.
float FVFXTimeLineView::TextHeight() const
{
    const UFont* Font = GEngine ? GEngine->SmallFont : nullptr;
    float W = 0.0f, H = 0.0f;
    if (Font)
        MeasureCanvasString(TEXT("0123456789"), Font, 1.0f, 1.0f, W, H);
    return H;
}

void FVFXTimeLineView::DrawText(FCanvas* Canvas, float X, float Y, const FString& Text, const FColor& Colour) const
{
    if (const UFont* Font = GEngine ? GEngine->SmallFont : nullptr)
        DrawCanvasString(Canvas, X, Y, Text, Font, Linear(Colour));
}

namespace
{
// Alternating 18-pixel rows from Y0 down past the bottom, Width wide; the
// rows above the top are skipped with their colours kept in turn.
void DrawAlternatingRows(FCanvas* Canvas, int32 Y0, float Width, int32 Height)
{
    int32 Row = 0;
    // With Y0 = -40 this starts at row 2, y = -4. Counting rows from the real top keeps a row's
    // colour the same while it scrolls.
    if (Y0 + RowHeight <= 0)
        Row = (-Y0) / RowHeight;
    for (int32 Y = Y0 + Row * RowHeight; Y < Height + RowHeight; Y += RowHeight, ++Row)
        Canvas->DrawTile(0.0f, float(Y), Width, float(RowHeight), 0, 0, 1, 1,
                         Linear(Row % 2 == 0 ? RowColour0 : RowColour1));
}
} // namespace

void FVFXTimeLineView::DrawRows(FViewport* Viewport, FCanvas* Canvas, int32 Y0)
{
    if (!Viewport || !Canvas)
        return;
    PushCanvasTranslation(Canvas, 0.0f, 0.0f);
    DrawAlternatingRows(Canvas, Y0, float(Viewport->GetSizeX()), Viewport->GetSizeY());
    PopCanvasTransform(Canvas);
    // The grid goes over the rows, which are opaque and would hide it.
    DrawGrid(Viewport, Canvas);
}

void FVFXTimeLineView::DrawGrid(FViewport* Viewport, FCanvas* Canvas)
{
    if (!Viewport || !Canvas)
        return;
    // The limited search falls back to 1/3 s, so a positive, finite scale still gets a grid when
    // no candidate is wide enough.
    const float Step = GetGridStep(PixelsPerSecond, MinGridSpacing, true);
    if (!(Step > 0.0f))
        return;
    const float H = float(Viewport->GetSizeY());
    const float TextH = TextHeight();
    PushCanvasTranslation(Canvas, 0.0f, 0.0f);
    TArray<std::pair<float, int32>> Lines;
    // Starts at the last multiple of Step at or before the view: from 0.5 s with a step of 1/3 s,
    // K is 1 and the first line is at 0.333 s. The clamp keeps the conversion defined and leaves K
    // room to count up.
    for (int32 N = 0, K = int32(Clamp(std::floor(ViewStart / Step), -1e8f, 1e8f));
         N < MaxGridLines && float(K) * Step < ViewEnd; ++N, ++K)
        Lines.emplace_back(float(K) * Step, TimeToX(float(K) * Step));
    // All lines go down before any label, so no line is drawn across a label already in place.
    for (const auto& [T, X] : Lines)
        Canvas->DrawLine(FVector2D(float(X), 0.0f), FVector2D(float(X), H), Linear(LineColour));
    // Labels count frames, not seconds: 0.5 s is shown as 15.00.
    for (const auto& [T, X] : Lines)
        DrawText(Canvas, float(X + 2), H - TextH - 2.0f, FString::Printf(TEXT("%3.2f"), T * 30.0f), TextColour);
    PopCanvasTransform(Canvas);
}

void FVFXTimeLineView::DrawTrackListBackground(FViewport* Viewport, FCanvas* Canvas, int32 Y0)
{
    if (!Viewport || !Canvas)
        return;
    PushCanvasTranslation(Canvas, 0.0f, 0.0f);
    // Gives the empty part of the column a proxy, so a press there is reported as a click and does
    // not start a pan as it would over bare rows.
    Canvas->SetHitProxy(new HVFXTimeLineTrackBack);
    DrawAlternatingRows(Canvas, Y0, float(LabelWidth), Viewport->GetSizeY());
    // The proxy has to be cleared before the separator is drawn, or the separator would count as
    // part of the column.
    Canvas->SetHitProxy(nullptr);
    Canvas->DrawTile(float(LabelWidth), 0.0f, 1.0f, float(Viewport->GetSizeY()), 0, 0, 1, 1, Linear(LineColour));
    PopCanvasTransform(Canvas);
}

void FVFXTimeLineView::DrawHeader(FViewport* Viewport, FCanvas* Canvas)
{
    if (!Viewport || !Canvas)
        return;
    const float W = float(Viewport->GetSizeX());
    const float H = float(Viewport->GetSizeY());
    PushCanvasTranslation(Canvas, 0.0f, 0.0f);
    // A full tile with a second one inset by a pixel on every side leaves a one-pixel frame.
    Canvas->DrawTile(0.0f, 0.0f, W, float(HeaderHeight), 0, 0, 1, 1, Linear(LineColour));
    Canvas->DrawTile(1.0f, 1.0f, W - 2.0f, float(HeaderHeight - 2), 0, 0, 1, 1, Linear(HeaderColour));

    // This strip is what a press must hit to set the time; the markers and ruler go on top of it
    // afterwards.
    Canvas->SetHitProxy(new HVFXTimeLineTimeLabel);
    Canvas->DrawTile(161.0f, 17.0f, W - 162.0f, 18.0f, 0, 0, 1, 1, Linear(HeaderColour));
    Canvas->SetHitProxy(nullptr);

    DrawTimeMarkers(Viewport, Canvas);
    DrawRuler(Viewport, Canvas, true);
    Canvas->DrawTile(161.0f, 16.0f, W - 162.0f, 1.0f, 0, 0, 1, 1, Linear(LineColour));

    // The visible range as if the whole time line were one second long.
    const int32 XS = int32(Clamp(ViewStart * OwnWidth + float(LabelWidth), -1e9f, 1e9f));
    // With a view of 0.25 to 0.75 s and an OwnWidth of 800 the block runs from x 360 to 760.
    const int32 XE = int32(Clamp(ViewEnd * OwnWidth + float(LabelWidth), -1e9f, 1e9f));
    if (XE > XS)
        Canvas->DrawTile(float(XS), 0.0f, float(XE - XS), 16.0f, 0, 0, 1, 1, Linear(LineColour));
    // The fill is inset by one pixel on each side, so it needs more than two pixels of width to
    // exist.
    if (XE - XS > 2)
        Canvas->DrawTile(float(XS + 1), 1.0f, float(XE - XS - 2), 14.0f, 0, 0, 1, 1, Linear(TextColour));

    // Drawn after the ruler, the markers and the range block, because all three can reach left
    // into the label column and this covers what spills over.
    Canvas->DrawTile(0.0f, 0.0f, 161.0f, float(HeaderHeight), 0, 0, 1, 1, Linear(LineColour));
    Canvas->DrawTile(1.0f, 1.0f, 159.0f, float(HeaderHeight - 2), 0, 0, 1, 1, Linear(HeaderColour));

    const float TextH = TextHeight();
    DrawText(Canvas, 4.0f, -1.0f, FString::Printf(TEXT("%3.3f / %3.3f"), CurrentTime, 1.0f), TextColour);
    DrawText(Canvas, 4.0f, TextH - 1.0f,
             FString::Printf(TEXT("%3.1f / %3.1f(frame)"), CurrentTime * 30.0f, 30.0f), TextColour);

    // The line is left out when the current time is scrolled off to either side; otherwise it
    // would run down through the track labels.
    const int32 X = TimeToX(CurrentTime);
    if (X >= LabelWidth && float(X) <= W)
        Canvas->DrawLine(FVector2D(float(X), float(HeaderHeight)), FVector2D(float(X), H), Linear(TimeColour));
    PopCanvasTransform(Canvas);
}

void FVFXTimeLineView::DrawTimeMarkers(FViewport* Viewport, FCanvas* Canvas)
{
    if (!Viewport || !Canvas)
        return;
    const float W = float(Viewport->GetSizeX());
    PushCanvasTranslation(Canvas, 0.0f, 0.0f);
    const int32 X = TimeToX(CurrentTime);
    if (X >= LabelWidth && float(X) <= W)
    {
        // The marker carries the same proxy as the strip below it, so grabbing it also starts a
        // time drag.
        Canvas->SetHitProxy(new HVFXTimeLineTimeLabel);
        Canvas->DrawTile(float(X - 3), 17.0f, 5.0f, 20.0f, 0, 0, 1, 1, Linear(TimeColour));
        Canvas->SetHitProxy(nullptr);
    }
    const auto Triangle = [Canvas](float X0, float Y0, float X1, float Y1, float X2, float Y2, const FColor& C)
    {
        const FVector2D T(0.0f, 0.0f);
        Canvas->DrawTriangle(FVector2D(X0, Y0), T, FVector2D(X1, Y1), T, FVector2D(X2, Y2), T, Linear(C));
    };
    // Flags stand at time 0 and at EndTime, the first reaching to the left and the second to the
    // right, so the span between them stays uncovered.
    const float G = float(TimeToX(0.0f));
    const float E = float(TimeToX(EndTime));
    Triangle(G, 17.0f, G, 25.0f, G - 8.0f, 17.0f, TextColour);
    Triangle(E, 17.0f, E + 8.0f, 17.0f, E, 25.0f, TextColour);
    Triangle(152.0f, 17.0f, 160.0f, 17.0f, 160.0f, 25.0f, TimeColour);
    Triangle(E, 17.0f, E + 8.0f, 17.0f, E, 25.0f, TimeColour);
    PopCanvasTransform(Canvas);
}

void FVFXTimeLineView::DrawRuler(FViewport* Viewport, FCanvas* Canvas, bool bLabels)
{
    if (!Viewport || !Canvas)
        return;
    // The step is chosen from the view's own scale with no limit on the search, while the lines
    // are placed by TimeToX. A step of 0 means no ruler at all.
    const float Step = GetGridStep(OwnPixelsPerSecond, MinGridSpacing, false);
    if (!(Step > 0.0f))
        return;
    PushCanvasTranslation(Canvas, 0.0f, 0.0f);
    for (int32 N = 0, K = int32(Clamp(std::floor(ViewStart / Step), -1e8f, 1e8f));
         N < MaxGridLines && float(K) * Step < ViewEnd; ++N, ++K)
    {
        const float T = float(K) * Step;
        const float X = float(TimeToX(T));
        Canvas->DrawLine(FVector2D(X, float(HeaderHeight)), FVector2D(X, 16.0f), Linear(TextColour));
        if (bLabels)
            DrawText(Canvas, X + 2.0f, 16.0f, FString::Printf(TEXT("%3.1f"), T * 30.0f), TextColour);
    }
    PopCanvasTransform(Canvas);
}

namespace
{
void DrawAtlasTile(FCanvas* Canvas, const UTexture2D* Texture, int32 Icon, float X, float Y, float W, float H,
                   const FColor& Colour)
{
    // Column and row of the icon in an 8 x 8 atlas: icon 17 is column 1, row 2, so U = 0.125 and V
    // = 0.25.
    const float U = float(Icon % 8) / 8.0f;
    const float V = float(Icon / 8) / 8.0f;
    Canvas->DrawTile(X, Y, W, H, U, V, 1.0f / 8.0f, 1.0f / 8.0f, FLinearColor(Colour),
                     Texture ? Texture->Resource : nullptr, SE_BLEND_Translucent);
}
} // namespace

void FVFXTimeLineView::DrawIcon(FCanvas* Canvas, int32 Icon, float X, float Y, bool bOn, const FColor& Colour)
{
    if (!Canvas)
        return;
    // One pixel of inset centres the 16-pixel icon in an 18-pixel row.
    DrawAtlasTile(Canvas, bOn ? OnTexture : OffTexture, Icon, X + 1.0f, Y + 1.0f, 16.0f, 16.0f, Colour);
}

void FVFXTimeLineView::DrawBar(FCanvas* Canvas, float Start, float End, int32 Y, bool bOn, const FColor& Colour,
                               int32 FirstIcon)
{
    if (!Canvas)
        return;
    const int32 XS = TimeToX(Start);
    const int32 XE = TimeToX(End);
    const int32 W = XE - XS;
    // An empty or reversed span draws no body; in DrawBarRow the two handles remain, so a track of
    // no length can still be grabbed.
    if (W <= 0)
        return;
    const UTexture2D* Texture = bOn ? OnTexture : OffTexture;
    const float Top = float(Y + 1);
    // From 32 pixels up both caps keep their 16-pixel width and the middle stretches: a 100-pixel
    // bar gets a middle of 68.
    if (W >= 32)
    {
        DrawAtlasTile(Canvas, Texture, FirstIcon, float(XS), Top, 16.0f, 16.0f, Colour);
        DrawAtlasTile(Canvas, Texture, FirstIcon + 2, float(XE - 16), Top, 16.0f, 16.0f, Colour);
        DrawAtlasTile(Canvas, Texture, FirstIcon + 1, float(XS + 16), Top, float(W - 32), 16.0f, Colour);
        return;
    }
    // Too narrow for two full caps, so all three pieces are squeezed to a third each, 4 pixels
    // apiece for a 12-pixel bar.
    const float Third = float(W) * 0.33333334f;
    DrawAtlasTile(Canvas, Texture, FirstIcon, float(XS), Top, Third, 16.0f, Colour);
    DrawAtlasTile(Canvas, Texture, FirstIcon + 2, float(XE) - Third, Top, Third, 16.0f, Colour);
    DrawAtlasTile(Canvas, Texture, FirstIcon + 1, float(XS) + Third, Top, Third, 16.0f, Colour);
}

void FVFXTimeLineView::DrawBarRow(FCanvas* Canvas, float Start, float End, int32 Y, bool bSelected,
                                  UVFXVorl* OwnerVorl, UVFXTrack* Track, const FColor& Colour)
{
    if (!Canvas)
        return;
    // The row's y is in the translation, so everything below is drawn at y 0; adding Y again would
    // move it twice.
    PushCanvasTranslation(Canvas, 0.0f, float(Y));
    const int32 XS = TimeToX(Start);
    const int32 XE = TimeToX(End);
    // The part numbers 1, 3 and 2 travel through InputKey into DragPart and decide what
    // MoveTrackBar changes. Each proxy covers what is drawn until the next one is set.
    Canvas->SetHitProxy(new HVFXTimeBar(OwnerVorl, Track, 1));
    // The handle sits outside the bar, to the left of its start, which leaves the whole body free
    // for moving even when the bar is short.
    DrawIcon(Canvas, IconHandle, float(XS - 16), 0.0f, true, Colour);
    Canvas->SetHitProxy(new HVFXTimeBar(OwnerVorl, Track, 3));
    DrawIcon(Canvas, IconHandle, float(XE - 2), 0.0f, true, Colour);
    Canvas->SetHitProxy(new HVFXTimeBar(OwnerVorl, Track, 2));
    DrawBar(Canvas, Start, End, 0, bSelected, Colour, IconBarMain);
    Canvas->SetHitProxy(nullptr);
    PopCanvasTransform(Canvas);
}

void FVFXTimeLineView::DrawLabelRow(FCanvas* Canvas, int32 X, int32 Y, bool bSelected, UVFXVorl* OwnerVorl,
                                    UObject* Object, const FString& Name)
{
    if (!Canvas)
        return;
    const UFont* Font = GEngine ? GEngine->SmallFont : nullptr;
    float TextW = 0.0f, TextH = 0.0f;
    if (Font)
        MeasureCanvasString(Name, Font, 1.0f, 1.0f, TextW, TextH);
    // Names stay inside the label column: neither their text nor their
    // click area reaches the bars.
    const float NameX = float(X + 30);
    // At X = 32 the name starts at 62 and has 98 pixels left, so a name 150 pixels wide is
    // clickable over 98. Without a font the measured width is 0 and there is no name area.
    const float ShownW = Clamp(float(LabelWidth) - NameX, 0.0f, TextW);
    PushCanvasTranslation(Canvas, 0.0f, float(Y));
    if (bSelected)
        Canvas->DrawTile(float(X + 16), 2.0f, Min(TextW + 14.0f, float(LabelWidth - X - 16)), 14.0f, 0, 0, 1, 1,
                         Linear(TimeColour));
    Canvas->SetHitProxy(new HVFXTimeLineTrack(OwnerVorl, Object, 1));
    // The click area is a nearly transparent tile of full row height, so a click need not land on
    // the letters themselves.
    if (ShownW > 0.0f)
        Canvas->DrawTile(NameX, 0.0f, ShownW, float(RowHeight), 0, 0, 1, 1, Linear(InvisibleColour));
    Canvas->SetHitProxy(nullptr);
    if (Font)
        DrawCanvasTextClipped(Canvas, NameX, 2.0f, Name, Font, Linear(bSelected ? SelectedNameColour : NameColour),
                              1.0f, 1.0f, float(LabelWidth));
    // Timelines are shown by this method too but have no enabled flag, so the toggle in the 14
    // pixels before the name is for tracks alone.
    if (UVFXTrack* Track = Cast<UVFXTrack>(Object))
    {
        const bool bEnabled = Track->HasFlag(VORLTRACK_Enabled);
        Canvas->SetHitProxy(new HVFXTimeLineTrack(OwnerVorl, Object, 2));
        Canvas->DrawTile(float(X + 16), 0.0f, 14.0f, float(RowHeight), 0, 0, 1, 1, Linear(InvisibleColour));
        Canvas->SetHitProxy(nullptr);
        DrawText(Canvas, float(X + 16), 2.0f, bEnabled ? TEXT("O") : TEXT("X"),
                 bEnabled ? EnabledColour : DisabledColour);
    }
    PopCanvasTransform(Canvas);
}

// Keeps the snapped time for display but hands the callback the time before snapping, held at 0 or
// above: 0.04 s is stored as about 0.0333 and reported as 0.04.
void FVFXTimeLineView::SetCurrentTime(float Time, int32 Flag)
{
    Time = Max(Time, 0.0f);
    CurrentTime = SnapToFrame(Time);
    if (Callback)
        Callback->OnCurrentTimeChanged(Time, Flag);
}

bool FVFXTimeLineView::IsKeyDown(FName Key) const
{
    return std::find(HeldKeys.begin(), HeldKeys.end(), Key) != HeldKeys.end();
}

bool FVFXTimeLineView::IsCtrlDown() const
{
    return IsKeyDown(EditorInputKeys().LeftControl) || IsKeyDown(EditorInputKeys().RightControl);
}

bool FVFXTimeLineView::IsAltDown() const
{
    return IsKeyDown(EditorInputKeys().LeftAlt) || IsKeyDown(EditorInputKeys().RightAlt);
}

bool FVFXTimeLineView::InputKey(FViewport* Viewport, int32 /*ControllerId*/, FName Key, EInputEvent Event)
{
    // A key enters the list once however many presses arrive. The list is updated before the
    // modifiers are read, so a press of Ctrl or Alt already counts in its own event.
    if (Event == EInputEvent::Pressed && !IsKeyDown(Key))
        HeldKeys.push_back(Key);
    else if (Event == EInputEvent::Released)
        HeldKeys.erase(std::remove(HeldKeys.begin(), HeldKeys.end(), Key), HeldKeys.end());

    const bool bCtrl = IsCtrlDown();
    const bool bAlt = IsAltDown();
    const int32 MX = Viewport ? Viewport->GetMouseX() : 0;
    const int32 MY = Viewport ? Viewport->GetMouseY() : 0;

    if (Key == EditorInputKeys().LeftMouseButton)
    {
        if (Event == EInputEvent::Pressed)
        {
            // Held over the callbacks: a redraw replaces the frame's proxies.
            const FHitProxyRef Hit(Owner ? Owner->GetHitProxyAt(MX, MY) : nullptr);
            if (dynamic_cast<HVFXTimeLineTimeLabel*>(Hit.GetReference()))
            {
                SetCurrentTime(MouseXToTime(MX), 1);
                bDraggingTime = 1;
            }
            else if (auto* Bar = dynamic_cast<HVFXTimeBar*>(Hit.GetReference()))
            {
                // Part and target are copied out of the proxy because the drag outlives it: later
                // mouse moves work from these fields, not from a new hit test.
                DragPart = Bar->Part;
                DragTarget = Bar->Target;
                if (DragPart >= 1 && DragPart <= 3)
                    bDraggingBar = 1;
                if (Callback)
                    Callback->SelectObject(Bar->OwnerVorl, Bar->Target);
            }
            else if (Hit)
            {
                if (Callback)
                    Callback->OnHitProxyClicked(Hit.GetReference());
            }
            else if (bCtrl && bAlt)
            {
                // Over empty ground, Ctrl with Alt starts a box of zero size at the mouse; any
                // other press there pans.
                BoxStartX = BoxEndX = MX;
                BoxStartY = BoxEndY = MY;
                bBoxSelecting = 1;
            }
            else
                bPanning = 1;
            bMouseDown = 1;
            // The press position becomes the base for the first MouseMove, so a drag does not
            // begin with a jump.
            LastMouseX = MX;
            LastMouseY = MY;
            DragDistance = 0;
        }
        else if (Event == EInputEvent::Released)
        {
            bDraggingBar = 0;
            DragDistance = 0;
            // Drops the part of a frame still owed, which would otherwise be added to the next bar
            // drag.
            DragRemainder = 0.0f;
            bPanning = bMouseDown = bDraggingTime = bBoxSelecting = 0;
        }
    }
    else if (Event == EInputEvent::Pressed)
    {
        // Up and Down step ten frames, Right and Left one. From frame 4, Down would reach frame -6
        // and is stopped at 0. A step of 0 marks any other key.
        float Step = 0.0f;
        if (Key == FName(TEXT("Up")))
            Step = 1.0f / 3.0f;
        else if (Key == FName(TEXT("Down")))
            Step = -1.0f / 3.0f;
        else if (Key == FName(TEXT("Right")))
            Step = 1.0f / 30.0f;
        else if (Key == FName(TEXT("Left")))
            Step = -1.0f / 30.0f;
        if (Step != 0.0f)
        {
            const float T = Max(CurrentTime + Step, 0.0f);
            CurrentTime = SnapToFrame(T);
            if (Callback)
                Callback->OnCurrentTimeChanged(T, 1);
        }
    }
    Redraw();
    return true;
}

void FVFXTimeLineView::MouseMove(FViewport* /*Viewport*/, int32 X, int32 Y, FCurveEditor* CurveEditor)
{
    const int32 DX = X - LastMouseX;
    if (bMouseDown)
        DragDistance += std::abs(DX) + std::abs(Y - LastMouseY);
    LastMouseX = X;
    LastMouseY = Y;
    if (!bMouseDown)
        return;
    // InputKey sets at most one of these modes for a press, and DragTarget is read in the bar mode
    // alone.
    if (bDraggingTime)
    {
        const float T = Max(MouseXToTime(X), 0.0f);
        CurrentTime = SnapToFrame(T);
        if (Callback)
            Callback->OnCurrentTimeChanged(T, 1);
    }
    else if (bBoxSelecting)
    {
        BoxEndX = X;
        BoxEndY = Y;
    }
    else if (bPanning)
    {
        if (CurveEditor && OwnPixelsPerSecond > 0.0f && std::isfinite(OwnPixelsPerSecond))
        {
            const float D = float(DX) / OwnPixelsPerSecond;
            // Both ends move by the same time, so the zoom is unchanged. Dragging 40 pixels right
            // at 400 pixels a second shows a range 0.1 s earlier, and the content follows the
            // mouse.
            CurveEditor->StartIn -= D;
            CurveEditor->EndIn -= D;
        }
        if (Callback)
            Callback->OnViewRangeChanged();
    }
    else if (bDraggingBar && DragDistance > 4)
    {
        if (OwnPixelsPerSecond > 0.0f && std::isfinite(OwnPixelsPerSecond))
            DragRemainder += float(DX) / OwnPixelsPerSecond;
        // Bars move by whole frames and the rest is carried. At 300 pixels a second a frame is 10
        // pixels: a 6-pixel move gives one frame and leaves minus 0.4 of a frame, which the next 4
        // pixels use up.
        const float S = SnapToFrame(DragRemainder);
        if (S == 0.0f)
            return;
        DragRemainder -= S;
        if (Callback)
            Callback->MoveTrackBar(DragTarget, DragPart, S);
    }
    Redraw();
}

void FVFXTimeLineView::FollowCurveEditor(FViewport* /*Viewport*/, const FCurveEditor* CurveEditor, float DeltaSeconds)
{
    // Catches a range changed from the curve editor's side between draws. The new end and scale
    // are taken over by SyncWithCurveEditor.
    if (CurveEditor && (CurveEditor->StartIn != ViewStart || CurveEditor->StartOut != ViewOutStart))
    {
        ViewStart = CurveEditor->StartIn;
        ViewOutStart = CurveEditor->StartOut;
        Redraw();
    }
    if (Callback)
        Callback->OnTick(DeltaSeconds);
}
