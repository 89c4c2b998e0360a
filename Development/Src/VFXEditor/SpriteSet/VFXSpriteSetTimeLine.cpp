/*
 * Draws the sprite set's time line and turns mouse and key input into edits of the set, its
 * sprites and their UV keys. The curve editor's StartIn and EndIn hold the visible range: Draw
 * copies them and derives the scales, while zooming, panning and the navigator write to the curve
 * editor. Draw also leaves the hit proxies that InputKey uses to choose a drag; MouseMove carries
 * the drag on and EndDrag closes it. Drags gather seconds but apply whole frames, changing each
 * time together with its frame number. Selected keys are held as sprite and index, so code that
 * reorders or removes keys must also look after SelectedKeys.
 */
#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteSetTimeLine.h"

#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Development/Src/VFXEditor/Module/VFXEditorDrawing.h"
#include "Platform/Editor/CurveEditor.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"

#include <algorithm>
#include <cmath>

using namespace VFXSpriteSetTimeLine;

namespace
{
const FLinearColor BackgroundColour = EditorRgb(60, 60, 60);
const FLinearColor GridColour = EditorRgb(125, 125, 125);
const FLinearColor LabelColour = EditorRgb(200, 200, 200);
const FLinearColor RulerColour = EditorRgb(100, 100, 100);
const FLinearColor NavigatorColour = EditorRgb(140, 140, 140);
const FLinearColor NavigatorEdgeColour = EditorRgb(80, 80, 80);
const FLinearColor TimeBlockColour = EditorRgb(10, 10, 10);
const FLinearColor StartMarkerColour = EditorRgb(255, 80, 80);
const FLinearColor MarkerColour = EditorRgb(80, 255, 80);
const FLinearColor BarSelectedColour = EditorRgb(128, 128, 255);
const FLinearColor BarColour = EditorRgb(220, 220, 220);
const FLinearColor BarHandleColour = EditorRgb(64, 64, 255);
const FLinearColor KeySelectedColour = EditorRgb(255, 128, 0);
const FLinearColor Black = EditorRgb(0, 0, 0);
const FLinearColor LabelColumnColour = EditorRgb(130, 130, 130);
const FLinearColor SetLabelColour = EditorRgb(255, 130, 30);
const FLinearColor SpriteLabelColour = EditorRgb(180, 180, 180);
const FLinearColor White = EditorRgb(255, 255, 255);
const FLinearColor HeaderTextColour = EditorRgb(0, 255, 0);
const FLinearColor BoxColour = EditorRgb(128, 255, 255);

// Asks whether the selected UV key frames should really be deleted.
const TCHAR* const DeleteKeysQuestion = TEXT("選択しているUVキーフレームを本当に削除しますか？");

bool IsValidKey(const UVFXSpriteInfo* Sprite, int32 Index)
{
    // The selection stores plain indices, so a change to UVKeys made elsewhere can leave an entry
    // past the end. Check here before indexing with one.
    return Sprite && Index >= 0 && Index < int32(Sprite->UVKeys.size());
}
} // namespace

// ---- FVFXHeldModifiers ----

void FVFXHeldModifiers::Update(FName Key, EInputEvent Event)
{
    // A key is held at most once, so a single release clears it however many presses came in; a
    // repeat changes nothing.
    if (Event == EInputEvent::Pressed && !IsDown(Key))
        Held.push_back(Key);
    else if (Event == EInputEvent::Released)
        std::erase(Held, Key);
}

bool FVFXHeldModifiers::IsDown(FName Key) const
{
    return std::find(Held.begin(), Held.end(), Key) != Held.end();
}

bool FVFXHeldModifiers::IsCtrlDown() const
{
    // Left and right are tracked as separate keys, so letting go of one while the other is held
    // still counts as down. Shift and Alt work the same way.
    const FEditorInputKeys& K = EditorInputKeys();
    return IsDown(K.LeftControl) || IsDown(K.RightControl);
}

bool FVFXHeldModifiers::IsShiftDown() const
{
    const FEditorInputKeys& K = EditorInputKeys();
    return IsDown(K.LeftShift) || IsDown(K.RightShift);
}

bool FVFXHeldModifiers::IsAltDown() const
{
    const FEditorInputKeys& K = EditorInputKeys();
    return IsDown(K.LeftAlt) || IsDown(K.RightAlt);
}

// ---- FVFXSpriteSetTimeLineEditor ----

FVFXSpriteSetTimeLineEditor::FVFXSpriteSetTimeLineEditor(FCurveEditor* InCurveEditor) : CurveEditor(InCurveEditor)
{
    // The client keeps a plain pointer back to this object and is owned by it.
    ViewportClient = std::make_unique<FVFXSpriteSetTimeLineEdViewportClient>(this);
}

FVFXSpriteSetTimeLineEditor::~FVFXSpriteSetTimeLineEditor() = default;

// ---- FVFXSpriteSetTimeLineEdViewportClient ----

FVFXSpriteSetTimeLineEdViewportClient::FVFXSpriteSetTimeLineEdViewportClient(
    FVFXSpriteSetTimeLineEditor* InTimeLineEditor)
    : TimeLineEditor(InTimeLineEditor)
{
}

FVFXSpriteSetTimeLineEdViewportClient::~FVFXSpriteSetTimeLineEdViewportClient() = default;

float FVFXSpriteSetTimeLineEdViewportClient::SnapToFrame(float T)
{
    // Rounds to the nearest whole frame. With frames of 1/30 s, 0.04 s is 1.2 frames and becomes
    // one frame, about 0.0333 s, while a distance under half a frame becomes 0; the drags rely on
    // that to wait for a full step.
    return std::nearbyint(T / FrameTime) * FrameTime;
}

UObject* FVFXSpriteSetTimeLineEdViewportClient::GetSelectedObject() const
{
    return TimeLineEditor ? TimeLineEditor->GetSelectedObject() : nullptr;
}

bool FVFXSpriteSetTimeLineEdViewportClient::IsSelectedObject(const UObject* Object) const
{
    // The null test matters when nothing is selected: a null Object would otherwise equal the null
    // selection.
    return Object && Object == GetSelectedObject();
}

int32 FVFXSpriteSetTimeLineEdViewportClient::TimeToX(float T) const
{
    // X counts from the viewport's left edge, label column included. At 100 pixels a second with
    // the view starting at 1 s, time 1.5 lies 50 pixels right of the column.
    return int32((T - ViewStartTime) * PixelsPerSecond + float(LabelWidth));
}

float FVFXSpriteSetTimeLineEdViewportClient::XToTime(int32 X) const
{
    // The inverse of TimeToX. With no scale, as for an empty range, every X gives the start of the
    // view instead of dividing by 0.
    return PixelsPerSecond > 0.0f ? float(X - LabelWidth) / PixelsPerSecond + ViewStartTime : ViewStartTime;
}

float FVFXSpriteSetTimeLineEdViewportClient::FindTickStep() const
{
    // Written as a negated comparison so that NaN is turned away too.
    if (!(PixelsPerSecond > 0.0f) || !std::isfinite(PixelsPerSecond))
        return 0.0f;
    // The finest step is tried first and fits from 35000 pixels a second upwards. Below that the
    // levels are tried in turn and the first wide enough wins: at 100 pixels a second a step must
    // be at least 0.35 s.
    if (0.001f * PixelsPerSecond >= MinTickSpacing)
        return 0.001f;
    // Past a day a second no step can span 35 pixels of a real viewport.
    for (int32 Level = 0; Level < 24; ++Level)
    {
        const float Step = GetTimeGridStep(Level, bShowFrames, 0.001f);
        if (Step * PixelsPerSecond >= MinTickSpacing)
            return Step;
    }
    return 0.0f;
}

// ---- Drawing ----

void FVFXSpriteSetTimeLineEdViewportClient::Draw(FViewport* InViewport, FCanvas* Canvas)
{
    if (!BeginDrawFrame(InViewport, Canvas))
        return;
    const int32 W = InViewport->GetSizeX();
    const int32 H = InViewport->GetSizeY();
    // Kept for Zoom, which runs on input and gets no viewport.
    ViewWidth = W;
    if (FCurveEditor* Curve = TimeLineEditor ? TimeLineEditor->CurveEditor : nullptr)
    {
        ViewStartTime = Curve->StartIn;
        ViewEndTime = Curve->EndIn;
    }
    const float Range = ViewEndTime - ViewStartTime;
    // 600 pixels right of the label column over a range of 3 s give 200 pixels a second. An empty
    // or reversed range gives 0, which the drag code tests before dividing.
    PixelsPerSecond = Range > 0.0f ? float(W - LabelWidth) / Range : 0.0f;
    const UVFXSpriteSet* Set = TimeLineEditor ? TimeLineEditor->GetSpriteSet() : nullptr;
    SetLength = Set ? Set->Length : 0.0f;
    // A set of length 0 has no navigator scale.
    NavigatorScale = SetLength > 0.0f ? float(W - LabelWidth) / SetLength : 0.0f;

    Canvas->Clear(BackgroundColour);
    DrawFlatTile(Canvas, 0.0f, 0.0f, float(W), float(H), BackgroundColour);
    // The order is what clips the picture: the labels cover bars that reach left of the column,
    // and the header covers rows scrolled up beneath it.
    DrawGrid(Canvas, H);
    DrawRows(Canvas);
    DrawLabels(Canvas, W, H);
    DrawHeader(Canvas, W);
    const int32 X = TimeToX(SnapToFrame(CurrentTime));
    // Drawn after the labels, so it needs its own test to stay out of their column. It begins
    // below the header, which draws its own cursor block.
    if (X >= LabelWidth && X <= W)
        DrawFlatLine(Canvas, float(X), float(HeaderHeight), float(X), float(H), White);
    if (bBoxSelecting)
    {
        // The box may be dragged in any direction, so its corners are put in order before drawing.
        const float MinX = float(std::min(BoxStartX, BoxEndX)), MinY = float(std::min(BoxStartY, BoxEndY));
        const float MaxX = float(std::max(BoxStartX, BoxEndX)), MaxY = float(std::max(BoxStartY, BoxEndY));
        Canvas->DrawBox(FVector2D(MinX, MinY), FVector2D(MaxX - MinX, MaxY - MinY), BoxColour);
    }
    Canvas->SetHitProxy(nullptr);
    TakeCanvasHitRecords(*Canvas);
}

void FVFXSpriteSetTimeLineEdViewportClient::DrawGrid(FCanvas* Canvas, int32 H)
{
    const TArray<float> Ticks = GetTimeTicks(ViewStartTime, ViewEndTime, FindTickStep());
    for (const float T : Ticks)
        DrawFlatLine(Canvas, float(TimeToX(T)), 0.0f, float(TimeToX(T)), float(H), GridColour);
    // Time 0 comes after the ticks, so its white line covers the grey one there. The numbers
    // follow in a second pass so that no line runs through them.
    const float X0 = float(TimeToX(0.0f));
    DrawFlatLine(Canvas, X0, 0.0f, X0, float(H), White);
    const float TextH = TextHeight(TEXT("0123456789"));
    for (const float T : Ticks)
        DrawText(Canvas, float(TimeToX(T)) + 2.0f, float(H) - TextH - 2.0f, FString::Printf(TEXT("%3.2f"), T),
                 LabelColour);
}

void FVFXSpriteSetTimeLineEdViewportClient::DrawRows(FCanvas* Canvas)
{
    UVFXSpriteSet* Set = TimeLineEditor ? TimeLineEditor->GetSpriteSet() : nullptr;
    if (!Set)
        return;
    // A bar from XS to XE with its proxies and edge handles, in the current row.
    const auto Bar = [this, Canvas](UObject* Object, int32 XS, int32 XE)
    {
        // The body goes down first with mode 2, then the handles over it with 1 for the start and
        // 3 for the end, so a press near an edge takes the handle. DragBar switches on these
        // numbers. On a bar narrower than two handles the end handle lies on top.
        Canvas->SetHitProxy(new HVFXTimeLineEd(Object, 2));
        DrawFlatTile(Canvas, float(XS), 0.0f, float(XE - XS), float(BarHeight),
             IsSelectedObject(Object) ? BarSelectedColour : BarColour);
        Canvas->SetHitProxy(new HVFXTimeLineEd(Object, 1));
        DrawFlatTile(Canvas, float(XS), 0.0f, float(HandleWidth), float(BarHeight), BarHandleColour);
        Canvas->SetHitProxy(new HVFXTimeLineEd(Object, 3));
        DrawFlatTile(Canvas, float(XE - HandleWidth), 0.0f, float(HandleWidth), float(BarHeight), BarHandleColour);
        Canvas->SetHitProxy(nullptr);
    };
    const int32 Top = HeaderHeight - (TimeLineEditor ? TimeLineEditor->ScrollPos : 0);
    PushCanvasTranslation(Canvas, 0.0f, float(Top));
    Bar(Set, TimeToX(0.0f), TimeToX(Set->Length));
    PopCanvasTransform(Canvas);
    for (size_t I = 0; I < Set->Layers.size(); ++I)
    {
        // A null layer leaves its row empty rather than closing the gap, so the bars stay level
        // with the labels, which count every layer.
        UVFXSpriteInfo* Sprite = Set->Layers[I];
        if (!Sprite)
            continue;
        PushCanvasTranslation(Canvas, 0.0f, float(Top + RowHeight * int32(I + 1)));
        Bar(Sprite, TimeToX(Sprite->StartTime), TimeToX(Sprite->EndTime));
        for (int32 K = 0; K < int32(Sprite->UVKeys.size()); ++K)
        {
            const float X = float(TimeToX(Sprite->UVKeys[size_t(K)].Time));
            const bool bSelected = IsKeySelected(Sprite, K);
            // The larger black triangle behind a selected key is an outline. It is drawn without a
            // proxy of its own, so selecting a key does not enlarge the area that can be clicked.
            if (bSelected)
                DrawFlatTriangle(Canvas, FVector2D(X, 4.0f), FVector2D(X - 10.0f, 15.0f), FVector2D(X + 10.0f, 15.0f), Black);
            Canvas->SetHitProxy(new HVFXSpriteSetEdUvKey(Sprite, K));
            DrawFlatTriangle(Canvas, FVector2D(X - 8.0f, 14.0f), FVector2D(X + 8.0f, 14.0f), FVector2D(X, 6.0f),
                     bSelected ? KeySelectedColour : Black);
            Canvas->SetHitProxy(nullptr);
        }
        PopCanvasTransform(Canvas);
    }
}

void FVFXSpriteSetTimeLineEdViewportClient::DrawLabels(FCanvas* Canvas, int32 W, int32 H)
{
    DrawFlatTile(Canvas, 0.0f, 0.0f, float(LabelWidth), float(H), LabelColumnColour);
    DrawFlatTile(Canvas, float(LabelWidth), 0.0f, 1.0f, float(H), Black);
    const UVFXSpriteSet* Set = TimeLineEditor ? TimeLineEditor->GetSpriteSet() : nullptr;
    if (!Set)
        return;
    const auto Name = [this, Canvas](float X, float Y, const FString& Text)
    {
        // A black copy one pixel down and right gives the white text a shadow.
        DrawText(Canvas, X + 1.0f, Y + 1.0f, Text, Black);
        DrawText(Canvas, X, Y, Text, White);
    };
    const int32 Top = HeaderHeight - (TimeLineEditor ? TimeLineEditor->ScrollPos : 0);
    const int32 Rows = 1 + int32(Set->Layers.size());
    for (int32 Row = 0; Row < Rows; ++Row)
    {
        PushCanvasTranslation(Canvas, 0.0f, float(Top + RowHeight * Row));
        DrawFlatTile(Canvas, 0.0f, 0.0f, float(LabelWidth), float(RowHeight), Row == 0 ? SetLabelColour : SpriteLabelColour);
        if (Row == 0)
        {
            DrawFlatTriangle(Canvas, FVector2D(10.0f, 6.0f), FVector2D(10.0f, 18.0f), FVector2D(16.0f, 12.0f), Black);
            Name(15.0f, 4.0f, Set->GetName());
        }
        else
            Name(21.0f, 4.0f, FString::Printf(TEXT("Sprite: %d"), Row - 1));
        DrawFlatTile(Canvas, 0.0f, 23.0f, float(W - LabelWidth), 1.0f, Black);
        PopCanvasTransform(Canvas);
    }
}

void FVFXSpriteSetTimeLineEdViewportClient::DrawRulerTicks(FCanvas* Canvas)
{
    for (const float T : GetTimeTicks(ViewStartTime, ViewEndTime, FindTickStep()))
    {
        const float X = float(TimeToX(T));
        // The upper number is in seconds, the lower in frames at 30 a second: the tick at 0.5 s
        // reads 0.50 and 15.0. DrawHeader calls this with the time line proxy set, so a press on a
        // tick or number scrubs as well.
        DrawFlatLine(Canvas, X, 24.0f, X, 64.0f, GridColour);
        DrawText(Canvas, X + 2.0f, 24.0f, FString::Printf(TEXT("%3.2f"), T), LabelColour);
        DrawText(Canvas, X + 2.0f, 40.0f, FString::Printf(TEXT("%3.1f"), T * 30.0f), LabelColour);
    }
}

void FVFXSpriteSetTimeLineEdViewportClient::DrawCursorAndMarkers(FCanvas* Canvas, int32 W)
{
    const int32 X = TimeToX(SnapToFrame(CurrentTime));
    // The block covers X - 3 to X + 2, so it is still drawn while its right edge reaches past the
    // label column. It carries the ruler's proxy, so grabbing it scrubs.
    if (X + 2 >= LabelWidth && X <= W)
    {
        Canvas->SetHitProxy(new HVFXSpriteSetEdTimelineBkg());
        DrawFlatTile(Canvas, float(X - 3), 25.0f, 5.0f, 40.0f, TimeBlockColour);
        Canvas->SetHitProxy(nullptr);
    }
    const auto StartMarker = [Canvas](float MX, const FLinearColor& Colour)
    { DrawFlatTriangle(Canvas, FVector2D(MX - 8.0f, 25.0f), FVector2D(MX, 25.0f), FVector2D(MX, 33.0f), Colour); };
    StartMarker(float(TimeToX(0.0f)), StartMarkerColour);
    StartMarker(float(LabelWidth), MarkerColour);
    const float XE = float(TimeToX(SetLength));
    DrawFlatTriangle(Canvas, FVector2D(XE, 25.0f), FVector2D(XE + 8.0f, 25.0f), FVector2D(XE, 33.0f), MarkerColour);
}

void FVFXSpriteSetTimeLineEdViewportClient::DrawHeader(FCanvas* Canvas, int32 W)
{
    const float FW = float(W);
    Canvas->SetHitProxy(new HVFXSpriteSetEdTimelineBkg());
    DrawFlatTile(Canvas, float(LabelWidth), 24.0f, FW - float(LabelWidth), 40.0f, RulerColour);
    DrawRulerTicks(Canvas);
    Canvas->SetHitProxy(nullptr);
    DrawFlatTile(Canvas, 0.0f, 64.0f, FW, 1.0f, Black);
    DrawCursorAndMarkers(Canvas, W);

    Canvas->SetHitProxy(new HVFXSpriteSetEdNavigator());
    DrawFlatTile(Canvas, float(LabelWidth), 0.0f, FW - float(LabelWidth), float(NavigatorHeight), NavigatorColour);
    DrawFlatTile(Canvas, 0.0f, 0.0f, FW, 1.0f, Black);
    // The navigator's full width stands for the set's length. With 400 pixels for a set of 4 s, a
    // view from 1 s to 3 s is a box from 100 to 300 pixels right of the label column.
    const float XS = ViewStartTime * NavigatorScale + float(LabelWidth);
    const float XE = ViewEndTime * NavigatorScale + float(LabelWidth);
    DrawFlatTile(Canvas, XS, 0.0f, XE - XS, 24.0f, Black);
    DrawFlatTile(Canvas, XS + 1.0f, 1.0f, XE - XS - 2.0f, 22.0f, White);
    Canvas->SetHitProxy(nullptr);

    DrawFlatTile(Canvas, XS, -4.0f, 2.0f, 8.0f, NavigatorEdgeColour);
    // Painted after the ruler and the navigator so that it hides whatever they drew left of the
    // label column's edge; the text has to follow it.
    DrawFlatTile(Canvas, 0.0f, 0.0f, float(LabelWidth), float(HeaderHeight), Black);
    DrawText(Canvas, 4.0f, 4.0f, FString::Printf(TEXT("%3.3f / %3.3f"), CurrentTime, SetLength), HeaderTextColour);
    DrawText(Canvas, 4.0f, 20.0f,
             FString::Printf(TEXT("%3.1f / %3.1f(frame)"), CurrentTime * 30.0f, SetLength * 30.0f),
             HeaderTextColour);
}

// ---- Selection and edits ----

bool FVFXSpriteSetTimeLineEdViewportClient::IsKeySelected(const UVFXSpriteInfo* Sprite, int32 Index) const
{
    return std::any_of(SelectedKeys.begin(), SelectedKeys.end(),
                       [&](const FSelectedUvKey& S) { return S.Owner == Sprite && S.KeyIndex == Index; });
}

void FVFXSpriteSetTimeLineEdViewportClient::AddSelectedKey(UVFXSpriteInfo* Sprite, int32 Index)
{
    // Only keys of the selected sprite get in, so a caller must select the sprite first. A key
    // already selected is not added twice.
    if (!Sprite || !IsSelectedObject(Sprite) || IsKeySelected(Sprite, Index))
        return;
    SelectedKeys.push_back({Sprite, Index, 0.0f});
}

void FVFXSpriteSetTimeLineEdViewportClient::RefreshCurveEditor()
{
    if (TimeLineEditor && TimeLineEditor->CurveEditor)
        TimeLineEditor->CurveEditor->RedrawViewport();
}

void FVFXSpriteSetTimeLineEdViewportClient::SortUvKeys()
{
    auto* Sprite = Cast<UVFXSpriteInfo>(GetSelectedObject());
    if (!Sprite)
        return;
    // The sort is stable, so keys with equal times keep their order. SelectedKeys is not
    // renumbered; its indices stay right for keys that were in order, since MoveSelectedKeys lets
    // no key pass its neighbour.
    std::stable_sort(Sprite->UVKeys.begin(), Sprite->UVKeys.end(),
                     [](const FVFXUVKey& A, const FVFXUVKey& B) { return A.Time < B.Time; });
    if (TimeLineEditor)
        TimeLineEditor->RefreshPropertyWindow();
}

void FVFXSpriteSetTimeLineEdViewportClient::ShiftUvKeys(UVFXSpriteInfo* Sprite, float DeltaTime)
{
    if (!Sprite)
        return;
    // Time and Frame are stored side by side and must move together. DragBar passes whole frames,
    // so both shifts describe the same distance.
    const int32 Frames = FVFXUtility::SecondsToFrames(DeltaTime);
    for (FVFXUVKey& Key : Sprite->UVKeys)
    {
        Key.Time += DeltaTime;
        Key.Frame += Frames;
    }
}

void FVFXSpriteSetTimeLineEdViewportClient::ShiftSpriteCurves(UVFXSpriteInfo* Sprite, float DeltaTime)
{
    if (!Sprite)
        return;
    FVFXUtility::ShiftObjectCurveKeys(Sprite, DeltaTime);
    RefreshCurveEditor();
}

void FVFXSpriteSetTimeLineEdViewportClient::MoveSelectedKeys(float DeltaTime)
{
    // The key at the front of the movement goes first: the lowest index when moving left, the
    // highest when moving right. With frames 3 and 4 selected and a step of one to the right, 4
    // becomes 5 and then 3 has room for 4; the other way round 3 would be blocked.
    std::sort(SelectedKeys.begin(), SelectedKeys.end(),
              [](const FSelectedUvKey& A, const FSelectedUvKey& B) { return A.KeyIndex < B.KeyIndex; });
    const bool bLeft = DeltaTime < 0.0f;
    const int32 N = int32(SelectedKeys.size());
    for (int32 I = 0; I < N; ++I)
    {
        FSelectedUvKey& Entry = SelectedKeys[size_t(bLeft ? I : N - 1 - I)];
        // Each key gathers its own small mouse steps until they make a frame: 0.04 s moves it by
        // one frame of 1/30 s and keeps about 0.0067 s. The step is taken off before the checks,
        // so a refused one is dropped and the key does not jump later.
        Entry.Remainder += DeltaTime;
        const float Step = SnapToFrame(Entry.Remainder);
        Entry.Remainder -= Step;
        UVFXSpriteInfo* Sprite = Entry.Owner;
        if (!IsValidKey(Sprite, Entry.KeyIndex))
            continue; // the keys changed under the selection
        TArray<FVFXUVKey>& Keys = Sprite->UVKeys;
        const int32 K = Entry.KeyIndex;
        FVFXUVKey& Key = Keys[size_t(K)];
        const float T = Key.Time + Step;
        if (T < 0.0f)
            continue;
        // Half a frame at 30 a second is the margin to a neighbour, so rounding in the times
        // cannot decide the test. With a neighbour on frame 10, a key may move from 8 to 9 but not
        // from 9 to 10.
        const float HalfFrame = 1.0f / 60.0f;
        const bool bMoves = bLeft ? (K == 0 || T > Keys[size_t(K - 1)].Time + HalfFrame)
                                  : (K + 1 == int32(Keys.size()) || T < Keys[size_t(K + 1)].Time - HalfFrame);
        if (!bMoves)
            continue;
        Key.Time = T;
        Key.Frame += FVFXUtility::SecondsToFrames(Step);
    }
    // Tells EndDrag to sort the keys, which also refreshes the property window once instead of on
    // each mouse move.
    bKeysMoved = 1;
}

void FVFXSpriteSetTimeLineEdViewportClient::DragBar(float DeltaTime)
{
    BarDragRemainder += DeltaTime;
    const float Step = SnapToFrame(BarDragRemainder);
    // Less than half a frame so far: the distance stays in BarDragRemainder for the next mouse
    // move.
    if (Step == 0.0f)
        return;
    // Taken off before the limits below are tested, so a step they refuse is lost rather than
    // applied later.
    BarDragRemainder -= Step;
    UObject* Object = GetSelectedObject();
    if (!Object)
        return;
    const int32 Frames = FVFXUtility::SecondsToFrames(Step);
    if (auto* Sprite = Cast<UVFXSpriteInfo>(Object))
    {
        const float S = Sprite->StartTime, E = Sprite->EndTime;
        switch (BarDragMode)
        {
            case 1:
                // Moving the start must leave it at 0 or later and before the end. Curve keys and
                // UV keys move along with it while the end stays.
                if (S + Step >= 0.0f && E > S + Step)
                {
                    Sprite->StartTime += Step;
                    Sprite->StartFrame += Frames;
                    ShiftSpriteCurves(Sprite, Step);
                    ShiftUvKeys(Sprite, Step);
                }
                break;
            case 2:
                // The whole bar keeps its length, so the start's limit at 0 is the only one
                // needed.
                if (S + Step >= 0.0f)
                {
                    Sprite->StartTime += Step;
                    Sprite->EndTime += Step;
                    Sprite->StartFrame += Frames;
                    Sprite->EndFrame += Frames;
                    ShiftSpriteCurves(Sprite, Step);
                    ShiftUvKeys(Sprite, Step);
                }
                break;
            case 3:
                // Moving the end leaves the curves and the UV keys where they are; the end has to
                // stay after the start.
                if (E + Step > S)
                {
                    Sprite->EndTime += Step;
                    Sprite->EndFrame += Frames;
                }
                break;
            default: break;
        }
    }
    else if (auto* Set = Cast<UVFXSpriteSet>(Object))
    {
        // Dragging never shortens the set; the property window does.
        if (BarDragMode == 3 && Step > 0.0f)
        {
            Set->Length += Step;
            Set->LengthFrames += Frames;
            // The preview's emitter duration and particle lifetime are derived from Length, so
            // they are brought up to date with it.
            if (TimeLineEditor)
                TimeLineEditor->UpdatePreviewLength();
        }
    }
    if (TimeLineEditor)
        TimeLineEditor->RefreshPropertyWindow();
}

void FVFXSpriteSetTimeLineEdViewportClient::Zoom(float Factor)
{
    FCurveEditor* Curve = TimeLineEditor ? TimeLineEditor->CurveEditor : nullptr;
    if (!Curve || ViewWidth <= 0)
        return;
    const float W = float(ViewWidth);
    const float Range = ViewEndTime - ViewStartTime;
    // Works in seconds per pixel, held between 0.0003 and 0.6666. A view 1000 pixels wide from 0
    // to 10 s has 0.01; a factor of 1.2 makes it 0.012, so the range becomes 12 s around the same
    // centre, from -1 to 11.
    const float PerPixel = std::clamp(Range / W * Factor, 0.0003f, 0.6666f);
    const float Centre = ViewStartTime + Range / 2.0f;
    // Written to the curve editor; this view picks the range up at its next Draw.
    Curve->StartIn = Centre - W * PerPixel / 2.0f;
    Curve->EndIn = Centre + W * PerPixel / 2.0f;
    RefreshCurveEditor();
}

void FVFXSpriteSetTimeLineEdViewportClient::DeleteSelectedKeys()
{
    auto* Sprite = Cast<UVFXSpriteInfo>(GetSelectedObject());
    if (!Sprite || SelectedKeys.empty())
        return;
    if (appMsgf(AMT_YesNo, TEXT("%s"), DeleteKeysQuestion) != AMA_Yes)
        return;
    TArray<int32> Indices;
    // Entries of another sprite, or with an index no longer in range, are left out.
    for (const FSelectedUvKey& Entry : SelectedKeys)
        if (Entry.Owner == Sprite && IsValidKey(Sprite, Entry.KeyIndex))
            Indices.push_back(Entry.KeyIndex);
    // Erasing from the highest index down keeps the remaining indices right: with 2 and 5
    // selected, removing 2 first would turn 5 into 4. The order also puts duplicates side by side,
    // which std::unique needs.
    std::sort(Indices.begin(), Indices.end(), std::greater<int32>());
    Indices.erase(std::unique(Indices.begin(), Indices.end()), Indices.end());
    for (int32 I : Indices)
        Sprite->UVKeys.erase(Sprite->UVKeys.begin() + I);
    // The old indices would now point at other keys or past the end.
    ClearKeySelection();
    if (TimeLineEditor)
        TimeLineEditor->RefreshPropertyWindow();
}

// ---- Input ----

void FVFXSpriteSetTimeLineEdViewportClient::EndDrag()
{
    // Clears every drag mode whichever one was running, so the next press starts with none set.
    bDraggingBar = 0;
    if (bKeysMoved)
    {
        SortUvKeys();
        bKeysMoved = 0;
    }
    if (TimeLineEditor)
        TimeLineEditor->CaptureMouse(false);
    DragDistance = 0;
    BarDragRemainder = 0.0f;
    bMouseDown = bPanning = bScrubbing = bDraggingNavigator = bBoxSelecting = 0;
}

bool FVFXSpriteSetTimeLineEdViewportClient::InputKey(FViewport* InViewport, int32 /*ControllerId*/, FName Key,
                                                     EInputEvent Event, float /*AmountDepressed*/, bool /*bGamepad*/)
{
    // Comes before the early return so that no press or release is missed; a lost release would
    // leave a modifier held.
    Modifiers.Update(Key, Event);
    if (!InViewport || !TimeLineEditor)
        return true;
    Viewport = InViewport;
    const FEditorInputKeys& Keys = EditorInputKeys();
    const int32 MX = InViewport->GetMouseX();
    const int32 MY = InViewport->GetMouseY();
    // Held for the whole input: an edit may redraw, which replaces the proxies.
    const FHitProxyRef HitRef(GetHitProxyAt(MX, MY));
    HHitProxy* Hit = HitRef.GetReference();
    const bool bPress = Event == EInputEvent::Pressed;
    const bool bRelease = Event == EInputEvent::Released;
    const bool bShift = Modifiers.IsShiftDown();

    if (Key == Keys.LeftMouseButton)
    {
        if (bPress)
        {
            if (auto* Bar = dynamic_cast<HVFXTimeLineEd*>(Hit))
            {
                // The mode is stored and the object selected at the press, because DragBar later
                // acts on the selected object and not on the proxy.
                BarDragMode = Bar->DragMode;
                TimeLineEditor->SelectObject(Bar->Object);
                if (Bar->DragMode >= 1 && Bar->DragMode <= 3)
                    bDraggingBar = 1;
            }
            else if (auto* UvKey = dynamic_cast<HVFXSpriteSetEdUvKey*>(Hit))
            {
                // Shift adds to the selection only within the selected sprite. A plain press, or
                // one on another sprite's key, starts a new selection, and SelectObject must run
                // before AddSelectedKey, which ignores keys of other sprites.
                if (!(bShift && IsSelectedObject(UvKey->SpriteInfo)))
                {
                    ClearKeySelection();
                    TimeLineEditor->SelectObject(UvKey->SpriteInfo);
                }
                AddSelectedKey(UvKey->SpriteInfo, UvKey->KeyIndex);
            }
            else if (dynamic_cast<HVFXSpriteSetEdTimelineBkg*>(Hit))
            {
                SetCurrentTime(XToTime(MX));
                bScrubbing = 1;
            }
            else if (dynamic_cast<HVFXSpriteSetEdNavigator*>(Hit))
                bDraggingNavigator = 1;
            else if (!Hit)
            {
                // On empty ground Ctrl and Alt together start a box selection; any other press
                // there pans the view.
                if (Modifiers.IsCtrlDown() && Modifiers.IsAltDown())
                {
                    bBoxSelecting = 1;
                    BoxStartX = BoxEndX = MX;
                    BoxStartY = BoxEndY = MY;
                }
                else
                    bPanning = 1;
            }
            // Capturing the mouse lets the drag go on outside the viewport; EndDrag gives it back.
            TimeLineEditor->CaptureMouse(true);
            bMouseDown = 1;
            OldMouseX = MX;
            OldMouseY = MY;
            DragDistance = 0;
        }
        else if (bRelease)
        {
            if (bBoxSelecting)
            {
                TArray<HHitProxy*> InBox;
                // The far edges get 1 added so that the pixels under the last corner count, and a
                // box of no size still covers one pixel.
                GetHitProxiesInBox(std::min(BoxStartX, BoxEndX), std::min(BoxStartY, BoxEndY),
                                   std::max(BoxStartX, BoxEndX) + 1, std::max(BoxStartY, BoxEndY) + 1, InBox);
                // The keys are copied out of the proxies and each kept once before the selection
                // changes, since a key can turn up more than once in the box.
                TArray<std::pair<UVFXSpriteInfo*, int32>> Found;
                for (HHitProxy* Proxy : InBox)
                    if (auto* UvKey = dynamic_cast<HVFXSpriteSetEdUvKey*>(Proxy))
                        if (std::find(Found.begin(), Found.end(), std::pair(UvKey->SpriteInfo, UvKey->KeyIndex)) ==
                            Found.end())
                            Found.push_back({UvKey->SpriteInfo, UvKey->KeyIndex});
                if (!bShift)
                    ClearKeySelection();
                for (const auto& [Sprite, Index] : Found)
                    AddSelectedKey(Sprite, Index); // keys of other sprites are ignored
            }
            else if (DragDistance < 4 && !Hit)
                ClearKeySelection();
            EndDrag();
        }
        else
            return true;
    }
    else
    {
        // Other keys act on Pressed alone, so a held Delete does not ask its question again on
        // repeats.
        if (!bPress)
            return true;
        if (Key == Keys.Delete)
            DeleteSelectedKeys();
        else if (Key == Keys.MouseScrollDown)
            Zoom(1.2f);
        else if (Key == Keys.MouseScrollUp)
            Zoom(0.8333333f);
    }
    Invalidate();
    TimeLineEditor->RefreshViewport();
    return true;
}

void FVFXSpriteSetTimeLineEdViewportClient::MouseMove(FViewport* InViewport, int32 X, int32 Y)
{
    const int32 DX = X - OldMouseX;
    const int32 DY = Y - OldMouseY;
    // Adds up the path, not the distance from the start, so moving out and back still counts as a
    // drag. A bar moves only once this is above 4, so a click that selects a bar does not shift
    // it; below 4, a release on empty ground clears the key selection.
    if (bMouseDown)
        DragDistance += std::abs(DX) + std::abs(DY);
    OldMouseX = X;
    OldMouseY = Y;
    if (!bMouseDown || !TimeLineEditor)
        return;
    if (InViewport)
        Viewport = InViewport;
    FCurveEditor* Curve = TimeLineEditor->CurveEditor;
    // One branch runs per move, so the order decides. Scrubbing and the box come before the Ctrl
    // test, because a box is started with Ctrl held; moving keys with Ctrl in turn goes before the
    // navigator, panning and the bar.
    if (bScrubbing)
        SetCurrentTime(XToTime(X));
    else if (bBoxSelecting)
    {
        BoxEndX = X;
        BoxEndY = Y;
    }
    else if (Modifiers.IsCtrlDown() && !SelectedKeys.empty())
    {
        if (PixelsPerSecond > 0.0f)
            MoveSelectedKeys(float(DX) / PixelsPerSecond);
    }
    else if (bDraggingNavigator)
    {
        if (Curve && NavigatorScale > 0.0f)
        {
            // Both ends move by the same time, so the zoom is kept. The view follows the mouse
            // along the navigator: 50 pixels right at 100 pixels a second moves it 0.5 s later.
            Curve->StartIn += float(DX) / NavigatorScale;
            Curve->EndIn += float(DX) / NavigatorScale;
            RefreshCurveEditor();
        }
    }
    else if (bPanning)
    {
        if (Curve && PixelsPerSecond > 0.0f)
        {
            // The opposite sign to the navigator: here the content follows the mouse, so dragging
            // right shows earlier times.
            Curve->StartIn -= float(DX) / PixelsPerSecond;
            Curve->EndIn -= float(DX) / PixelsPerSecond;
            RefreshCurveEditor();
        }
    }
    else if (bDraggingBar && DragDistance > 4 && PixelsPerSecond > 0.0f)
        DragBar(float(DX) / PixelsPerSecond);
    Invalidate();
    TimeLineEditor->RefreshViewport();
}
