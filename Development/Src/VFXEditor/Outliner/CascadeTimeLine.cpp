/*
 * Draws a particle system's emitters and modules as rows of bars over time and turns mouse and key
 * input into edits. Draw takes the visible range from the curve editor, works out the pixel scales
 * and paints from back to front, tagging shapes with hit proxies. InputKey looks up the proxy
 * under the mouse, changes the selection and sets a drag flag; MouseMove then acts on that flag
 * until the release ends the drag. Input uses the scales of the last Draw, and pan and zoom write
 * to the curve editor's range, so both views move together.
 */
#include "Development/Src/VFXEditor/Outliner/CascadeTimeLine.h"

#include "Development/Src/VFX/Particle/VFXEditorSupport.h"
#include "Development/Src/VFX/Particle/VFXModuleLife.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Development/Src/VFXEditor/CascadeOps/ParticleEmitterOps.h"
#include "Development/Src/VFXEditor/Module/VFXEditorDrawing.h"
#include "Development/Src/VFXEditor/Outliner/VFXCascadeOutlinerCore.h"
#include "Platform/Editor/Cascade/CascadeEditor.h"
#include "Platform/Editor/CurveEditor.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/ParticleModule.h"

#include <algorithm>
#include <cmath>

using namespace CascadeTimeLine;

namespace
{
const FLinearColor ClearColour = EditorRgb(112, 112, 112);
const FLinearColor OutsideColour = EditorRgb(60, 60, 60);
// The one colour here that is not opaque: alpha 4 of 255, about 1.6 percent, for the wide tile
// Draw lays over the sequence's range.
const FLinearColor TintColour = EditorRgb(80, 255, 80, 4);
const FLinearColor GridColour = EditorRgb(125, 125, 125);
const FLinearColor LabelColour = EditorRgb(200, 200, 200);
const FLinearColor RulerColour = EditorRgb(100, 100, 100);
const FLinearColor NavigatorColour = EditorRgb(140, 140, 140);
const FLinearColor NavigatorTimeColour = EditorRgb(80, 80, 80);
const FLinearColor TimeBlockColour = EditorRgb(10, 10, 10);
const FLinearColor MarkerColour = EditorRgb(80, 255, 80);
const FLinearColor BarSelectedColour = EditorRgb(128, 128, 255);
const FLinearColor BarColour = EditorRgb(220, 220, 220);
const FLinearColor BarHandleColour = EditorRgb(64, 64, 255);
const FLinearColor LoopColour = EditorRgb(64, 255, 64);
const FLinearColor LoopStartColour = EditorRgb(32, 255, 32);
const FLinearColor LifetimeSelectedColour = EditorRgb(255, 255, 0);
const FLinearColor LifetimeColour = EditorRgb(255, 255, 192);
const FLinearColor LifetimeHandleColour = EditorRgb(255, 128, 0);
const FLinearColor LifeLoopSelectedColour = EditorRgb(0, 255, 0);
const FLinearColor LifeLoopColour = EditorRgb(96, 128, 96);
const FLinearColor LifeLoopHandleColour = EditorRgb(0, 92, 64);
const FLinearColor TitleColour = EditorRgb(56, 56, 56);
const FLinearColor NameSelectedColour = EditorRgb(171, 255, 171);
const FLinearColor NameColour = EditorRgb(171, 171, 171);
const FLinearColor EnableOnColour = EditorRgb(171, 171, 255);
const FLinearColor EnableOffColour = EditorRgb(255, 171, 171);
const FLinearColor Black = EditorRgb(0, 0, 0);
const FLinearColor White = EditorRgb(255, 255, 255);
const FLinearColor HeaderTextColour = EditorRgb(0, 255, 0);
const FLinearColor BoxColour = EditorRgb(255, 0, 0);

// Looked up by name on each draw of the title column; when the lookup finds nothing, the icon is
// left out and the rest of the row is drawn as usual.
const TCHAR* const ExpandIconMaterial = TEXT("EditorMaterials.MatineeGroups.MAT_Groups_View_On_Mat");

// Rows an emitter's level adds below its own when expanded.
int32 ExpandedRows(const UParticleLODLevel* Level)
{
    // A level with type data and four modules adds five rows. Null modules count too, because
    // drawing also gives them a row. This sum has to match the rows DrawTimeArea and
    // DrawTitleColumn step through, or ToggleExpansionAt would pick the wrong emitter.
    return Level ? (Level->TypeDataModule ? 1 : 0) + int32(Level->Modules.size()) : 0;
}
} // namespace

// ---- FCascadeTimeLineEditor ----

FCascadeTimeLineEditor::FCascadeTimeLineEditor(FCascadeEditor* InCascade, FVFXCascadeOutlinerCore* InOutliner,
                                               FCurveEditor* InCurveEditor)
    : Cascade(InCascade), Outliner(InOutliner), CurveEditor(InCurveEditor)
{
    // The client gets a bare pointer back to this editor, so it must not be used after the editor
    // is gone.
    ViewportClient = std::make_unique<FCascadeTimeLineEdViewportClient>(InCascade, this, InOutliner);
}

FCascadeTimeLineEditor::~FCascadeTimeLineEditor() = default;

float FCascadeTimeLineEditor::SnapToFrame(float T)
{
    // Rounds to the nearest whole frame, not down. With a FrameTime of 1/30, 0.04 s is 1.2 frames
    // and becomes 1 frame, 0.0333 s.
    return std::nearbyint(T / FrameTime) * FrameTime;
}

void FCascadeTimeLineEditor::SetCurrentTime(float T)
{
    // CurrentTime is static, so every time line client shares one cursor. The value is snapped but
    // not clamped, and scrubbing left of zero gives a negative time.
    FCascadeTimeLineEdViewportClient::CurrentTime = SnapToFrame(T);
}

void FCascadeTimeLineEditor::DragBar(float DeltaTime)
{
    // Mouse moves are often smaller than a frame, so they add up here until they round to at least
    // one. With 1/30 s frames, a first move of 0.01 s does nothing; a second makes 0.02 s, which
    // rounds to one frame and leaves a remainder of -0.0133 s.
    BarDragRemainder += DeltaTime;
    const float Step = SnapToFrame(BarDragRemainder);
    if (Step == 0.0f)
        return;
    // The step is taken off before the limits below are tested, so movement that a limit refuses
    // is not made up later.
    BarDragRemainder -= Step;
    UParticleModuleRequired* Required = SelectedLODLevel ? SelectedLODLevel->RequiredModule : nullptr;
    if (!Required || !SelectedEmitter)
        return;
    // Null for emitters of other classes; those get the new delay and duration but have no curve
    // keys or frame counts to update here.
    auto* Sprite = Cast<UVFXParticleSpriteEmitter>(SelectedEmitter);
    const float Start = Required->EmitterDelay;
    const float End = Start + Required->EmitterDuration;
    // The mode comes from the hit proxy that was pressed: 1 is the left handle, 2 the body and 3
    // the right handle.
    switch (BarDragMode)
    {
        case 1:
            // The left handle moves the start and keeps the end. Delay 1 and duration 2 with a
            // step of 0.5 become 1.5 and 1.5, still ending at 3. The start may neither go below
            // zero nor reach the end.
            if (Start + Step >= 0.0f && Start + Step < End)
            {
                Required->EmitterDelay = Start + Step;
                Required->EmitterDuration -= Step;
                if (Sprite)
                    Sprite->ShiftCurveKeys(Step);
            }
            break;
        case 2:
            // Moving the body changes the delay alone, so the duration stays and the end moves
            // along. Curve keys are shifted by the same step to keep their place relative to the
            // emitter's start.
            if (Start + Step >= 0.0f)
            {
                Required->EmitterDelay = Start + Step;
                if (Sprite)
                    Sprite->ShiftCurveKeys(Step);
            }
            break;
        case 3:
            // The right handle changes the duration alone; the test keeps it above zero.
            if (End + Step > Start)
                Required->EmitterDuration += Step;
            break;
        default: break;
    }
    if (Sprite)
    {
        // The sprite emitter also stores both times as frame counts, which must be refreshed
        // whenever the seconds change.
        Sprite->DelayFrames = FVFXUtility::SecondsToFrames(Required->EmitterDelay);
        Sprite->DurationFrames = FVFXUtility::SecondsToFrames(Required->EmitterDuration);
    }
}

void FCascadeTimeLineEditor::Zoom(float Factor)
{
    // TimeAreaWidth is set by Draw. The test also keeps the division below from a zero width.
    if (!CurveEditor || !ViewportClient || ViewportClient->TimeAreaWidth <= 0)
        return;
    const float Width = float(ViewportClient->TimeAreaWidth);
    const float Range = CurveEditor->EndIn - CurveEditor->StartIn;
    // A factor above 1 puts more seconds on each pixel and so zooms out. A range of 0 to 10 over
    // 500 pixels is 0.02 s per pixel; factor 1.2 makes it 0.024, and the range becomes -1 to 11
    // around the same centre.
    float PerPixel = Range / Width * Factor;
    // The limits stop the range from shrinking to nothing, which Draw divides by, or growing
    // without end. An area 500 pixels wide shows between 0.15 and 333.3 seconds.
    if (PerPixel < 0.0003f)
        PerPixel = 0.0003f;
    else if (PerPixel >= 0.6666f)
        PerPixel = 0.6666f;
    const float Centre = CurveEditor->StartIn + Range / 2.0f;
    CurveEditor->StartIn = Centre - Width * PerPixel / 2.0f;
    CurveEditor->EndIn = Centre + Width * PerPixel / 2.0f;
    CurveEditor->RedrawViewport();
    RefreshViewport();
}

int32 FCascadeTimeLineEditor::CountRows() const
{
    const UParticleSystem* System = Cascade ? Cascade->PartSys : nullptr;
    if (!System || !ViewportClient)
        return 0;
    int32 Rows = 0;
    for (size_t I = 0; I < System->Emitters.size(); ++I)
    {
        ++Rows;
        // The flags are only grown by Draw and ToggleExpansionAt, so an emitter added since then
        // may have none yet and counts as collapsed.
        if (I < ViewportClient->ExpandedEmitters.size() && ViewportClient->ExpandedEmitters[I])
            Rows += ExpandedRows(ViewportClient->GetPreviewedLevel(System->Emitters[I]));
    }
    return Rows;
}

void FCascadeTimeLineEditor::ShowTreeMenu()
{
    ++TreeMenuCount;
}

// ---- FCascadeTimeLineEdViewportClient ----

float FCascadeTimeLineEdViewportClient::CurrentTime = 0.0f;

FCascadeTimeLineEdViewportClient::FCascadeTimeLineEdViewportClient(FCascadeEditor* InCascade,
                                                                   FCascadeTimeLineEditor* InTimeLineEditor,
                                                                   FVFXCascadeOutlinerCore* InOutliner)
    : Cascade(InCascade), TimeLineEditor(InTimeLineEditor), Outliner(InOutliner)
{
}

FCascadeTimeLineEdViewportClient::~FCascadeTimeLineEdViewportClient() = default;

int32 FCascadeTimeLineEdViewportClient::TimeToX(float T) const
{
    // The cast cuts off the fraction. With a view starting at 2 s and 100 pixels per second, 3.5 s
    // lands 150 pixels right of the title column. The result may lie outside the window; callers
    // test or cover it.
    return int32((T - ViewStartTime) * PixelsPerSecond + float(LabelWidth));
}

UParticleLODLevel* FCascadeTimeLineEdViewportClient::GetPreviewedLevel(UParticleEmitter* Emitter) const
{
    // The level depends on the LOD the particle editor currently shows, so bars and edits follow
    // that choice. The result can be null, and callers have to allow for it.
    return Cascade ? FCascadeEditor::GetLODLevel(Emitter, Cascade->GetCurrentLODIndex()) : nullptr;
}

float FCascadeTimeLineEdViewportClient::GetEmitterStart(const UParticleLODLevel* Level)
{
    // Without a required module both start and end are 0, so such an emitter adds nothing to the
    // sequence length.
    return Level && Level->RequiredModule ? Level->RequiredModule->EmitterDelay : 0.0f;
}

float FCascadeTimeLineEdViewportClient::GetEmitterEnd(const UParticleLODLevel* Level)
{
    return Level && Level->RequiredModule
               ? Level->RequiredModule->EmitterDelay + Level->RequiredModule->EmitterDuration
               : 0.0f;
}

float FCascadeTimeLineEdViewportClient::FindTickStep(float MaxStep) const
{
    // An empty view range makes the scale infinite and a reversed one makes it negative. Both
    // return 0, for which GetTimeTicks gives no ticks.
    if (!(PixelsPerSecond > 0.0f) || !std::isfinite(PixelsPerSecond))
        return 0.0f;
    // One millisecond is the finest step. If it is too narrow, the smaller steps of levels 0 and 1
    // are as well, so the loop can only settle on a coarser one.
    if (0.001f * PixelsPerSecond >= MinTickSpacing)
        return 0.001f;
    for (int32 Level = 0;; ++Level)
    {
        // Tries ever coarser steps until ticks are far enough apart. For a MinTickSpacing of 50 at
        // 200 pixels per second, 1/30 s gives 6.7 pixels and 1/6 s gives 33, so 1/3 s with 67
        // pixels, ten frames, is returned.
        const float Step = GetTimeGridStep(Level, 1, 0.001f);
        // This ends the otherwise open loop when the view is zoomed out too far for a step up to
        // MaxStep.
        if (Step > MaxStep)
            return 0.0f;
        if (Step * PixelsPerSecond >= MinTickSpacing)
            return Step;
    }
}

void FCascadeTimeLineEdViewportClient::UpdateSequenceLength()
{
    float Longest = 0.0f;
    if (const UParticleSystem* System = Cascade ? Cascade->PartSys : nullptr)
        for (UParticleEmitter* Emitter : System->Emitters)
            if (const UParticleLODLevel* Level = GetPreviewedLevel(Emitter))
                Longest = std::max(Longest, GetEmitterEnd(Level));
    // The fallback of 2 seconds covers a system that is missing, empty or without duration, and
    // keeps Draw from dividing by zero for NavigatorScale. Emitters ending at 1.5 and 3 give a
    // length of 3.
    SequenceLength = Longest == 0.0f ? 2.0f : Longest;
}

void FCascadeTimeLineEdViewportClient::Draw(FViewport* InViewport, FCanvas* Canvas)
{
    if (!BeginDrawFrame(InViewport, Canvas))
        return;
    const int32 W = InViewport->GetSizeX();
    const int32 H = InViewport->GetSizeY();
    FCurveEditor* Curve = TimeLineEditor ? TimeLineEditor->CurveEditor : nullptr;
    if (Curve)
    {
        // The curve editor owns the visible range. Panning, zooming and the navigator change it
        // there, and this copy brings the change into the time line on the next draw.
        ViewStartTime = Curve->StartIn;
        ViewEndTime = Curve->EndIn;
    }
    PushCanvasTranslation(Canvas, 0.0f, 0.0f);
    Canvas->Clear(ClearColour);

    // These values come before any drawing because TimeToX and the navigator depend on them. They
    // stay in members, and InputKey and MouseMove use them between frames to turn pixels back into
    // time.
    UpdateSequenceLength();
    TimeAreaWidth = W - LabelWidth;
    PixelsPerSecond = float(TimeAreaWidth) / (ViewEndTime - ViewStartTime);
    NavigatorScale = float(TimeAreaWidth) / SequenceLength;

    const float X0 = float(TimeToX(0.0f));
    const float XEnd = float(TimeToX(SequenceLength));
    // Time before zero and after the sequence's end is painted darker, with a white line at the
    // border.
    if (ViewStartTime < 0.0f)
    {
        DrawFlatTile(Canvas, 0.0f, 0.0f, X0, float(H), OutsideColour);
        DrawFlatLine(Canvas, X0, 0.0f, X0, float(H), White);
    }
    if (ViewEndTime > SequenceLength)
    {
        DrawFlatTile(Canvas, XEnd, 0.0f, float(W) - XEnd, float(H), OutsideColour);
        DrawFlatLine(Canvas, XEnd, 0.0f, XEnd, float(H), White);
    }
    DrawFlatTile(Canvas, X0, 0.0f, XEnd - X0, float(H - HeaderHeight), TintColour);
    DrawGrid(InViewport, Canvas);

    // DrawTimeArea and DrawTitleColumn index these flags without a range check, so the array has
    // to be long enough before either runs. Flags go by emitter index, not by emitter.
    if (const UParticleSystem* System = Cascade ? Cascade->PartSys : nullptr)
        if (ExpandedEmitters.size() < System->Emitters.size())
            ExpandedEmitters.resize(System->Emitters.size(), 0);
    // The order matters from here on: the title background covers bars that reach left of the time
    // area, and the header then covers rows scrolled up beneath it.
    DrawTimeArea(Canvas, W);
    DrawFlatTile(Canvas, 0.0f, float(HeaderHeight), float(LabelWidth), float(H - HeaderHeight), TitleColour);
    const int32 Rows = DrawTitleColumn(Canvas, W);
    DrawHeader(InViewport, Canvas);
    DrawFlatTile(Canvas, float(LabelWidth), float(HeaderHeight - 1), 1.0f, float(H - HeaderHeight), Black);
    const int32 XNow = TimeToX(CurrentTime);
    // The range test keeps the cursor line off the title column when the current time is scrolled
    // out of view.
    if (XNow >= LabelWidth && XNow <= W)
        DrawFlatLine(Canvas, float(XNow), float(HeaderHeight), float(XNow), float(H), White);

    PopCanvasTransform(Canvas);
    if (bBoxSelecting)
    {
        // The drag can go in any direction, so the corners are sorted first. A box begun at x 200
        // and dragged to 150 is drawn at 150 with width 50.
        const float MinX = float(std::min(BoxStartX, BoxEndX)), MinY = float(std::min(BoxStartY, BoxEndY));
        const float MaxX = float(std::max(BoxStartX, BoxEndX)), MaxY = float(std::max(BoxStartY, BoxEndY));
        Canvas->DrawBox(FVector2D(MinX, MinY), FVector2D(MaxX - MinX, MaxY - MinY), BoxColour);
    }
    PopCanvasTransform(Canvas);
    // The content height uses the rows just drawn, so expanding an emitter changes the scroll bar
    // in the same frame.
    if (TimeLineEditor)
        TimeLineEditor->SetScrollbar(TimeLineEditor->ScrollPos, RowHeight, RowHeight * Rows, RowHeight);
    Canvas->SetHitProxy(nullptr);
    // Taken last, when every shape of the frame has been drawn; the hit tests in InputKey depend
    // on these records.
    TakeCanvasHitRecords(*Canvas);
}

void FCascadeTimeLineEdViewportClient::DrawGrid(FViewport* InViewport, FCanvas* Canvas)
{
    const float H = float(InViewport->GetSizeY());
    const TArray<float> Ticks = GetTimeTicks(ViewStartTime, ViewEndTime, FindTickStep(10000.0f));
    // Measured once on plain digits, so that all labels sit on the same line above the bottom
    // edge.
    const float TextH = TextHeight(TEXT("0123456789"));
    PushCanvasTranslation(Canvas, 0.0f, 0.0f);
    for (const float T : Ticks)
        DrawFlatLine(Canvas, float(TimeToX(T)), 0.0f, float(TimeToX(T)), H, GridColour);
    const float X0 = float(TimeToX(0.0f));
    DrawFlatLine(Canvas, X0, 0.0f, X0, H, White);
    // A second pass puts the labels above all grid lines. They show frames at 30 per second: a
    // tick at 0.333 s reads 10.
    for (const float T : Ticks)
        DrawText(Canvas, float(TimeToX(T)) + 2.0f, H - TextH - 2.0f, FString::Printf(TEXT("%3.0f"), T * 30.0f),
                 LabelColour);
    PopCanvasTransform(Canvas);
}

void FCascadeTimeLineEdViewportClient::DrawTimeArea(FCanvas* Canvas, int32 /*W*/)
{
    const UParticleSystem* System = Cascade ? Cascade->PartSys : nullptr;
    if (!System)
        return;
    const UParticleEmitter* Selected = TimeLineEditor ? TimeLineEditor->SelectedEmitter : nullptr;
    // A bar from Start to End with its handles and proxies, in the current row.
    const auto Bar = [Canvas](UParticleEmitter* Emitter, UParticleLODLevel* Level, int32 XS, int32 XE,
                              const FLinearColor& Body, const FLinearColor& Handle)
    {
        // A proxy must be set before the tile it belongs to. It names the emitter and level but
        // not the module, so lifetime and loop bars also act on the emitter's delay and duration.
        Canvas->SetHitProxy(new HCascadeTimeLineEdTimeline(Emitter, Level, 2));
        DrawFlatTile(Canvas, float(XS), 0.0f, float(XE - XS), float(BarHeight), Body);
        Canvas->SetHitProxy(new HCascadeTimeLineEdTimeline(Emitter, Level, 1));
        // The handles lie outside the bar's ends, so even a bar of no length can be grabbed.
        DrawFlatTile(Canvas, float(XS - HandleWidth), 0.0f, float(HandleWidth), float(BarHeight), Handle);
        Canvas->SetHitProxy(new HCascadeTimeLineEdTimeline(Emitter, Level, 3));
        DrawFlatTile(Canvas, float(XE), 0.0f, float(HandleWidth), float(BarHeight), Handle);
        Canvas->SetHitProxy(nullptr);
    };
    // Rows start below the header, moved up by the scroll position. DrawTitleColumn and
    // ToggleExpansionAt start from the same value and must keep doing so for titles, bars and
    // clicks to agree.
    int32 Y = HeaderHeight - (TimeLineEditor ? TimeLineEditor->ScrollPos : 0);
    for (size_t I = 0; I < System->Emitters.size(); ++I)
    {
        UParticleEmitter* Emitter = System->Emitters[I];
        UParticleLODLevel* Level = GetPreviewedLevel(Emitter);
        const bool bSelected = Emitter && Emitter == Selected;
        PushCanvasTranslation(Canvas, 0.0f, float(Y));
        const float Start = GetEmitterStart(Level);
        if (Level && Level->RequiredModule)
            Bar(Emitter, Level, TimeToX(Start), TimeToX(GetEmitterEnd(Level)),
                bSelected ? BarSelectedColour : BarColour, BarHandleColour);
        if (auto* Sprite = Cast<UVFXParticleSpriteEmitter>(Emitter))
            if (Sprite->EmitterFlags & VFXEMIT_LoopWindow)
            {
                // These loop frames count from time zero, while those of a life-loop module below
                // are added to the emitter's start. The tiles are drawn over the emitter's bar
                // with no proxy set.
                const int32 A = TimeToX(FVFXUtility::FramesToSeconds(float(Sprite->LoopStartFrame)));
                const int32 B = TimeToX(FVFXUtility::FramesToSeconds(float(Sprite->LoopEndFrame)));
                DrawFlatTile(Canvas, float(A), 0.0f, float(B - A), float(BarHeight), LoopColour);
                DrawFlatTile(Canvas, float(B), 0.0f, float(HandleWidth), float(BarHeight), LoopColour);
                DrawFlatTile(Canvas, float(A - HandleWidth), 0.0f, float(HandleWidth), float(BarHeight), LoopStartColour);
            }
        PopCanvasTransform(Canvas);
        Y += RowHeight;
        if (!Level || !ExpandedEmitters[I])
            continue;
        // Type data has a title but no bar, so its row is only stepped over. Modules of other
        // kinds also keep their empty row.
        if (Level->TypeDataModule)
            Y += RowHeight;
        for (UParticleModule* Module : Level->Modules)
        {
            PushCanvasTranslation(Canvas, 0.0f, float(Y));
            // Shows how long a particle born at the emitter's start can live: start 1 with a
            // maximum lifetime of 2.5 gives a bar from 1 to 3.5.
            if (auto* Lifetime = Cast<UParticleModuleLifetime>(Module))
                Bar(Emitter, Level, TimeToX(Start), TimeToX(Start + Lifetime->GetMaxLifetime()),
                    bSelected ? LifetimeSelectedColour : LifetimeColour, LifetimeHandleColour);
            else if (auto* LifeLoop = Cast<UVFXParticleModuleLifeLoop>(Module))
                Bar(Emitter, Level, TimeToX(Start + FVFXUtility::FramesToSeconds(float(LifeLoop->LoopStartFrame))),
                    TimeToX(Start + FVFXUtility::FramesToSeconds(float(LifeLoop->LoopEndFrame))),
                    bSelected ? LifeLoopSelectedColour : LifeLoopColour, LifeLoopHandleColour);
            PopCanvasTransform(Canvas);
            Y += RowHeight;
        }
    }
}

int32 FCascadeTimeLineEdViewportClient::DrawTitleColumn(FCanvas* Canvas, int32 W)
{
    const UParticleSystem* System = Cascade ? Cascade->PartSys : nullptr;
    if (!System)
        return 0;
    const UParticleEmitter* SelEmitter = TimeLineEditor ? TimeLineEditor->SelectedEmitter : nullptr;
    const UParticleModule* SelModule = TimeLineEditor ? TimeLineEditor->SelectedModule : nullptr;
    const UMaterialInterface* Icon = FindObject<UMaterialInterface>(nullptr, ExpandIconMaterial);
    int32 Rows = 0;
    int32 Y = HeaderHeight - (TimeLineEditor ? TimeLineEditor->ScrollPos : 0);
    const auto EnableButton = [this, Canvas](float X, float HalfH, bool bOn)
    {
        // The letter shows the state, O for on and X for off. The caller sets the proxy
        // beforehand, which is what makes the letter clickable.
        DrawText(Canvas, X, 10.0f - HalfH, bOn ? FString(TEXT("O")) : FString(TEXT("X")),
                 bOn ? EnableOnColour : EnableOffColour);
    };
    for (size_t I = 0; I < System->Emitters.size(); ++I)
    {
        UParticleEmitter* Emitter = System->Emitters[I];
        UParticleLODLevel* Level = GetPreviewedLevel(Emitter);
        const FString Name = Emitter ? Emitter->EmitterName.ToString() : FString();
        // Texts are centred on y 10 of their row: a height of 12 puts the top at 4. Module rows
        // reuse the value of their emitter's name.
        const float HalfH = TextHeight(Name) / 2.0f;
        PushCanvasTranslation(Canvas, 0.0f, float(Y));
        // A null module in the proxy marks the emitter's own row, so clicking it also clears the
        // module selection.
        Canvas->SetHitProxy(new HCascadeTimeLineEdTimelineTitle(Emitter, Level, nullptr, int32(I)));
        DrawText(Canvas, 20.0f, 10.0f - HalfH, Name,
                 Emitter && Emitter == SelEmitter && !SelModule ? NameSelectedColour : NameColour);
        Canvas->SetHitProxy(nullptr);
        if (Icon && Icon->GetRenderProxy())
            Canvas->DrawMaterialTile(134.0f, 2.0f, 16.0f, 16.0f, 0.0f, 0.0f, 1.0f, 1.0f, Icon->GetRenderProxy());
        const FColor Colour = Level && Level->RequiredModule ? Level->RequiredModule->ModuleEditorColor : FColor();
        DrawFlatTile(Canvas, 154.0f, 0.0f, 6.0f, 20.0f, FLinearColor(Colour));
        DrawFlatTile(Canvas, 0.0f, 19.0f, float(W), 1.0f, Black);
        Canvas->SetHitProxy(new HCascadeTimeLineEnableButtonProxy(Emitter, Level, nullptr));
        EnableButton(4.0f, HalfH, Level && Level->bEnabled);
        Canvas->SetHitProxy(nullptr);
        PopCanvasTransform(Canvas);
        Y += RowHeight;
        ++Rows;
        if (!Level || !ExpandedEmitters[I])
            continue;
        // Type data comes first, then the modules in their stored order, as in DrawTimeArea;
        // another order here would put titles beside the wrong bars.
        TArray<UParticleModule*> SubRows;
        if (Level->TypeDataModule)
            SubRows.push_back(Level->TypeDataModule);
        SubRows.insert(SubRows.end(), Level->Modules.begin(), Level->Modules.end());
        for (size_t R = 0; R < SubRows.size(); ++R)
        {
            UParticleModule* Module = SubRows[R];
            PushCanvasTranslation(Canvas, 0.0f, float(Y));
            Canvas->SetHitProxy(new HCascadeTimeLineEdTimelineTitle(Emitter, Level, Module, int32(I)));
            DrawText(Canvas, 28.0f, 10.0f - HalfH, Module ? Module->GetClass()->GetName() : FString(),
                     Module && Module == SelModule ? NameSelectedColour : NameColour);
            Canvas->SetHitProxy(nullptr);
            // The type data row gets no enable button, and neither does an empty module slot.
            if (Module && Module != Level->TypeDataModule)
            {
                Canvas->SetHitProxy(new HCascadeTimeLineEnableButtonProxy(Emitter, Level, Module));
                EnableButton(12.0f, HalfH, Module->bEnabled != 0);
                Canvas->SetHitProxy(nullptr);
            }
            // A thicker line closes the last row of an expanded emitter.
            if (R + 1 == SubRows.size())
                DrawFlatTile(Canvas, 0.0f, 19.0f, float(W), 2.0f, Black);
            PopCanvasTransform(Canvas);
            Y += RowHeight;
            ++Rows;
        }
    }
    return Rows;
}

void FCascadeTimeLineEdViewportClient::DrawRulerTicks(FViewport* /*InViewport*/, FCanvas* Canvas, bool bLabels)
{
    // Uses the same step search as the grid, so ruler ticks and grid lines coincide; only the
    // upper limit on the step is larger.
    for (const float T : GetTimeTicks(ViewStartTime, ViewEndTime, FindTickStep(1e11f)))
    {
        const float X = float(TimeToX(T));
        // The proxy makes a click on a tick or its label scrub just like one on the bare ruler.
        Canvas->SetHitProxy(new HCascadeTimeLineEdTimelineBkg());
        DrawFlatLine(Canvas, X, 24.0f, X, 64.0f, GridColour);
        if (bLabels)
        {
            // Seconds stand above frames: a tick at one third of a second reads 0.33 and 10.0.
            DrawText(Canvas, X + 2.0f, 24.0f, FString::Printf(TEXT("%3.2f"), T), LabelColour);
            DrawText(Canvas, X + 2.0f, 40.0f, FString::Printf(TEXT("%3.1f"), T * 30.0f), LabelColour);
        }
        Canvas->SetHitProxy(nullptr);
    }
}

void FCascadeTimeLineEdViewportClient::DrawCursorAndMarkers(FViewport* InViewport, FCanvas* Canvas)
{
    const int32 W = InViewport->GetSizeX();
    const int32 X = TimeToX(CurrentTime);
    // The block spans X - 3 to X + 2, so it is still drawn while its right edge reaches the time
    // area; DrawHeader later covers the part over the titles.
    if (X + 2 >= LabelWidth && X <= W)
    {
        Canvas->SetHitProxy(new HCascadeTimeLineEdTimelineBkg());
        DrawFlatTile(Canvas, float(X - 3), 25.0f, 5.0f, 40.0f, TimeBlockColour);
        Canvas->SetHitProxy(nullptr);
    }
    const FVector2D Zero(0.0f, 0.0f);
    const float XS = float(TimeToX(0.0f));
    Canvas->SetHitProxy(new HCascadeTimeLineEdMarker(2));
    // The upright edge of each marker stands at the exact time, zero here and the sequence's end
    // below, with the body pointing away from the sequence.
    Canvas->DrawTriangle(FVector2D(XS - 8.0f, 25.0f), Zero, FVector2D(XS, 33.0f), Zero, FVector2D(XS, 25.0f), Zero,
                         MarkerColour);
    const float XE = float(TimeToX(SequenceLength));
    Canvas->SetHitProxy(new HCascadeTimeLineEdMarker(3));
    Canvas->DrawTriangle(FVector2D(XE, 33.0f), Zero, FVector2D(XE + 8.0f, 25.0f), Zero, FVector2D(XE, 25.0f), Zero,
                         MarkerColour);
    Canvas->SetHitProxy(nullptr);
}

void FCascadeTimeLineEdViewportClient::DrawHeader(FViewport* InViewport, FCanvas* Canvas)
{
    const float W = float(InViewport->GetSizeX());
    PushCanvasTranslation(Canvas, 0.0f, 0.0f);
    Canvas->SetHitProxy(new HCascadeTimeLineEdTimelineBkg());
    DrawFlatTile(Canvas, float(LabelWidth), 24.0f, W - float(LabelWidth), 40.0f, RulerColour);
    Canvas->SetHitProxy(nullptr);
    DrawRulerTicks(InViewport, Canvas, true);
    DrawFlatTile(Canvas, 0.0f, 64.0f, W, 1.0f, Black);
    DrawCursorAndMarkers(InViewport, Canvas);

    Canvas->SetHitProxy(new HCascadeTimeLineEdNavigator());
    DrawFlatTile(Canvas, float(LabelWidth), 0.0f, W - float(LabelWidth), float(NavigatorHeight), NavigatorColour);
    DrawFlatTile(Canvas, 0.0f, 0.0f, W, 1.0f, Black);
    // The navigator shows the whole sequence, so it uses NavigatorScale in place of
    // PixelsPerSecond. For a 4 s sequence on 400 pixels, a view from 1 to 3 s spans pixels 100 to
    // 300 of the strip.
    const float XS = ViewStartTime * NavigatorScale + float(LabelWidth);
    const float XE = ViewEndTime * NavigatorScale + float(LabelWidth);
    DrawFlatTile(Canvas, XS, 0.0f, XE - XS, 24.0f, Black);
    // Inset by one pixel on each side, which leaves the black tile visible as a frame.
    DrawFlatTile(Canvas, XS + 1.0f, 1.0f, XE - XS - 2.0f, 22.0f, White);
    Canvas->SetHitProxy(nullptr);

    DrawFlatTile(Canvas, CurrentTime * NavigatorScale + float(LabelWidth), -4.0f, 2.0f, 8.0f, NavigatorTimeColour);
    // Covers whatever ran into the left column, such as the navigator window, tick labels and the
    // start marker, and so has to come before the texts.
    DrawFlatTile(Canvas, 0.0f, 0.0f, float(LabelWidth), float(HeaderHeight), Black);
    DrawText(Canvas, 4.0f, 4.0f, FString::Printf(TEXT("%3.3f / %3.3f"), CurrentTime, SequenceLength),
             HeaderTextColour);
    DrawText(Canvas, 4.0f, 20.0f,
             FString::Printf(TEXT("%3.1f / %3.1f(frame)"), CurrentTime * 30.0f, SequenceLength * 30.0f),
             HeaderTextColour);
    // Clicking this label clears the emitter selection, which stands for choosing the system
    // itself.
    Canvas->SetHitProxy(new HCascadeTimeLineEdTimelineParSys());
    DrawText(Canvas, 4.0f, 36.0f, TEXT("ParSys"), White);
    Canvas->SetHitProxy(nullptr);
    PopCanvasTransform(Canvas);
}

// ---- Input ----

bool FCascadeTimeLineEdViewportClient::IsKeyDown(FName Key) const
{
    // Reads the list InputKey keeps from press and release events, so it knows only keys whose
    // press reached this client.
    return std::find(HeldKeys.begin(), HeldKeys.end(), Key) != HeldKeys.end();
}

bool FCascadeTimeLineEdViewportClient::IsCtrlDown() const
{
    return IsKeyDown(FName(TEXT("LeftControl"))) || IsKeyDown(FName(TEXT("RightControl")));
}

bool FCascadeTimeLineEdViewportClient::IsAltDown() const
{
    return IsKeyDown(FName(TEXT("LeftAlt"))) || IsKeyDown(FName(TEXT("RightAlt")));
}

void FCascadeTimeLineEdViewportClient::BeginDrag(int32 X, int32 Y)
{
    if (TimeLineEditor)
        TimeLineEditor->CaptureMouse(true);
    // Records only that a button is down and where; the caller sets the flag that says what kind
    // of drag it is.
    bMouseDown = 1;
    OldMouseX = X;
    OldMouseY = Y;
    DragDistance = 0;
}

void FCascadeTimeLineEdViewportClient::EndDrag()
{
    if (TimeLineEditor)
    {
        TimeLineEditor->CaptureMouse(false);
        // A leftover part of a frame must not carry over into the next bar drag.
        TimeLineEditor->BarDragRemainder = 0.0f;
    }
    DragDistance = 0;
    // The bar, marker and title drag flags are not cleared here; InputKey clears them itself
    // before it calls this.
    bPanning = bMouseDown = bScrubbing = bDraggingNavigator = bBoxSelecting = 0;
}

void FCascadeTimeLineEdViewportClient::SelectInCascade(UParticleEmitter* Emitter, UParticleModule* Module)
{
    if (Cascade)
        Cascade->SetSelection(Emitter, Module);
}

void FCascadeTimeLineEdViewportClient::ToggleExpansionAt(int32 X, int32 Y)
{
    const UParticleSystem* System = Cascade ? Cascade->PartSys : nullptr;
    // Only the strip from x 124 to the end of the title column reacts, which takes in the icon
    // drawn at 134.
    if (!System || X < 124 || X > LabelWidth)
        return;
    int32 RowY = HeaderHeight - (TimeLineEditor ? TimeLineEditor->ScrollPos : 0);
    for (size_t I = 0; I < System->Emitters.size(); ++I)
    {
        if (I >= ExpandedEmitters.size())
            ExpandedEmitters.resize(I + 1, 0);
        // Both ends are included, so a click exactly on a shared border goes to the upper emitter,
        // which is tested first.
        if (Y >= RowY && Y <= RowY + RowHeight)
        {
            ExpandedEmitters[I] = !ExpandedEmitters[I];
            return;
        }
        RowY += RowHeight;
        // Skips the module rows of an expanded emitter, so a click beside one of them toggles
        // nothing.
        if (ExpandedEmitters[I])
            RowY += RowHeight * ExpandedRows(GetPreviewedLevel(System->Emitters[I]));
    }
}

bool FCascadeTimeLineEdViewportClient::InputKey(FViewport* InViewport, int32 /*ControllerId*/, FName Key,
                                                EInputEvent Event, float /*AmountDepressed*/, bool /*bGamepad*/)
{
    // Done before the early return, so that a key released while there is no viewport is not left
    // marked as held. The test keeps repeated presses from adding the key twice.
    if (Event == EInputEvent::Pressed && !IsKeyDown(Key))
        HeldKeys.push_back(Key);
    else if (Event == EInputEvent::Released)
        std::erase(HeldKeys, Key);
    if (!InViewport || !TimeLineEditor)
        return true;
    Viewport = InViewport;
    const int32 MX = InViewport->GetMouseX();
    const int32 MY = InViewport->GetMouseY();
    // Held for the whole input: an edit may redraw, which replaces the proxies.
    const FHitProxyRef HitRef(GetHitProxyAt(MX, MY));
    HHitProxy* Hit = HitRef.GetReference();
    FCascadeTimeLineEditor& Ed = *TimeLineEditor;
    const bool bPress = Event == EInputEvent::Pressed;
    const bool bRelease = Event == EInputEvent::Released;

    if (Key == FName(TEXT("MiddleMouseButton")))
    {
        if (bPress)
        {
            // Only notes that the press began on a title. What the release moves is the current
            // selection, dropped onto the title then under the mouse.
            bTitleMiddleDrag = dynamic_cast<HCascadeTimeLineEdTimelineTitle*>(Hit) ? 1 : 0;
            BeginDrag(MX, MY);
        }
        else if (bRelease)
        {
            if (bTitleMiddleDrag)
            {
                bTitleMiddleDrag = 0;
                auto* Title = dynamic_cast<HCascadeTimeLineEdTimelineTitle*>(Hit);
                if (Title && Title->Emitter && Outliner)
                    Outliner->MoveItem(Ed.SelectedEmitter, Ed.SelectedModule, Title->Emitter, Title->Module);
            }
            EndDrag();
            return true;
        }
        else
            return true;
    }
    else if (Key == FName(TEXT("LeftMouseButton")))
    {
        if (bRelease)
        {
            bDraggingMarker = 0;
            // The properties are refreshed and the package is marked once at the release, not on
            // each mouse move.
            if (bDraggingBar)
            {
                bDraggingBar = 0;
                if (Outliner)
                    Outliner->RefreshProperties();
                if (GEditor && Cascade && Cascade->PartSys)
                    GEditor->MarkPackageDirty(Cascade->PartSys);
            }
            EndDrag();
            return true;
        }
        if (!bPress)
            return true;
        // The kind of proxy under the mouse decides the action; parts drawn without one end up in
        // the last branch.
        if (dynamic_cast<HCascadeTimeLineEdTimelineParSys*>(Hit))
        {
            Ed.SelectedEmitter = nullptr;
            Ed.SelectedLODLevel = nullptr;
            SelectInCascade(nullptr, nullptr);
        }
        else if (auto* Bar = dynamic_cast<HCascadeTimeLineEdTimeline*>(Hit))
        {
            Ed.SelectedEmitter = Bar->Emitter;
            Ed.SelectedLODLevel = Bar->LODLevel;
            Ed.BarDragMode = Bar->DragMode;
            SelectInCascade(Bar->Emitter, nullptr);
            // Arms the drag only. MouseMove waits until the mouse has travelled more than 4 pixels
            // before it changes the bar.
            if (Bar->DragMode >= 1 && Bar->DragMode <= 3)
                bDraggingBar = 1;
        }
        else if (auto* Title = dynamic_cast<HCascadeTimeLineEdTimelineTitle*>(Hit))
        {
            Ed.SelectedEmitter = Title->Emitter;
            Ed.SelectedLODLevel = Title->LODLevel;
            Ed.SelectedModule = Title->Module;
            // The particle editor's selection shows the emitter's curves too.
            SelectInCascade(Title->Emitter, Title->Module);
        }
        else if (auto* Button = dynamic_cast<HCascadeTimeLineEnableButtonProxy*>(Hit))
        {
            // A button without a module belongs to the emitter's row and switches the whole level;
            // the required module's flag is then set to match the level's.
            if (Button->Module)
                Button->Module->bEnabled = Button->Module->bEnabled ? 0 : 1;
            else if (Button->LODLevel)
            {
                Button->LODLevel->bEnabled = !Button->LODLevel->bEnabled;
                if (Button->LODLevel->RequiredModule)
                    Button->LODLevel->RequiredModule->bEnabled = Button->LODLevel->bEnabled ? 1 : 0;
            }
        }
        else if (dynamic_cast<HCascadeTimeLineEdTimelineBkg*>(Hit))
        {
            // The reverse of TimeToX: with 100 pixels per second and a view starting at 2 s, a
            // click 150 pixels into the area gives 3.5 s, which is then snapped to a frame.
            Ed.SetCurrentTime(float(MX - LabelWidth) / PixelsPerSecond + ViewStartTime);
            bScrubbing = 1;
        }
        else if (dynamic_cast<HCascadeTimeLineEdNavigator*>(Hit))
            bDraggingNavigator = 1;
        else if (dynamic_cast<HCascadeTimeLineEdMarker*>(Hit))
            bDraggingMarker = 1;
        else if (!Hit)
        {
            // Empty space starts a box selection with Ctrl and Alt held. Otherwise it tries the
            // expansion strip and starts a pan, whether or not a row was toggled.
            if (IsCtrlDown() && IsAltDown())
            {
                BoxStartX = BoxEndX = MX;
                BoxStartY = BoxEndY = MY;
                bBoxSelecting = 1;
            }
            else
            {
                ToggleExpansionAt(MX, MY);
                bPanning = 1;
            }
        }
        BeginDrag(MX, MY);
    }
    else if (Key == FName(TEXT("RightMouseButton")))
    {
        if (!bPress)
            return true;
        if (auto* Title = dynamic_cast<HCascadeTimeLineEdTimelineTitle*>(Hit))
        {
            Ed.SelectedEmitter = Title->Emitter;
            Ed.SelectedLODLevel = Title->LODLevel;
            Ed.SelectedModule = Title->Module;
            SelectInCascade(Title->Emitter, Title->Module);
        }
        else if (!Hit)
        {
            Ed.SelectedEmitter = nullptr;
            Ed.SelectedLODLevel = nullptr;
            SelectInCascade(nullptr, nullptr);
        }
        else
            return true;
        // The mouse is let go before the menu is requested, so the capture does not stay with the
        // viewport.
        Ed.CaptureMouse(false);
        Ed.ShowTreeMenu();
    }
    else if (Key == FName(TEXT("MouseScrollUp")) || Key == FName(TEXT("MouseScrollDown")))
    {
        // The window's wheel reaches the client as these keys.
        if (bPress)
            Ed.Zoom(Key == FName(TEXT("MouseScrollUp")) ? 1.2f : 0.8333333f);
        // Zoom has already asked for the redraws. Its two factors are reciprocal, so one notch up,
        // which widens the range, and one down cancel out unless a limit was hit.
        return true;
    }
    else
    {
        if (!bPress)
            return true;
        FVFXEditorSupport* Support = GetVFXEditorSupport();
        const bool bCtrl = IsCtrlDown();
        if (bCtrl && Key == FName(TEXT("C")) && Cascade)
        {
            // Raised only around the copy and lowered right after it, so duplicates made in other
            // ways do not see the flag set.
            if (Support)
                Support->bHoldDuplicate = 1;
            // A selected module goes before its emitter, here and for Delete, so the emitter
            // itself is copied only when no module is selected.
            if (Ed.SelectedModule)
                VFXCascadeCopyModule(*Cascade, Ed.SelectedModule);
            else if (Ed.SelectedEmitter)
                Cascade->DuplicateEmitter(Ed.SelectedEmitter, Cascade->PartSys, false);
            if (Support)
                Support->bHoldDuplicate = 0;
        }
        else if (bCtrl && Key == FName(TEXT("V")) && Cascade && Support)
        {
            // The selection decides what is taken: with an emitter selected only a module is
            // pasted into it, and without one only an emitter is pasted into the system.
            if (Ed.SelectedEmitter)
            {
                if (UParticleModule* Module = Support->TakeClipboardModule())
                    VFXCascadePasteModule(*Cascade, Module, Ed.SelectedEmitter);
            }
            // The system gets a copy; the taken object is left to the collector.
            else if (UParticleEmitter* Emitter = Support->TakeClipboardEmitter())
                VFXCascadePasteEmitter(*Cascade, Emitter, Cascade->PartSys);
        }
        else if (!bCtrl && Key == FName(TEXT("Delete")) && Cascade)
        {
            if (Ed.SelectedModule)
            {
                Cascade->DeleteSelectedModule();
                // Cleared because the pointer would otherwise still name the deleted module at the
                // next draw or key. The emitter branch clears the level for the same reason.
                Ed.SelectedModule = nullptr;
            }
            else if (Ed.SelectedEmitter)
            {
                Cascade->DeleteSelectedEmitter();
                Ed.SelectedEmitter = nullptr;
                Ed.SelectedLODLevel = nullptr;
            }
        }
        else
            return true;
    }
    Invalidate();
    Ed.RefreshViewport();
    return true;
}

void FCascadeTimeLineEdViewportClient::MouseMove(FViewport* InViewport, int32 X, int32 Y)
{
    // Old minus new, so a move to the right gives a negative DX; the branches below negate it
    // wherever the edit should follow the mouse.
    const int32 DX = OldMouseX - X;
    const int32 DY = OldMouseY - Y;
    if (!bMouseDown || !TimeLineEditor)
        return;
    if (InViewport)
        Viewport = InViewport;
    // Adds up the path, not the distance from the start: 3 pixels right and 2 back make 5, enough
    // to pass the bar's limit of 4. This keeps a plain click from shifting a bar.
    DragDistance += std::abs(DX) + std::abs(DY);
    OldMouseX = X;
    OldMouseY = Y;
    FCascadeTimeLineEditor& Ed = *TimeLineEditor;
    FCurveEditor* Curve = Ed.CurveEditor;
    if (bScrubbing)
        Ed.SetCurrentTime(float(X - LabelWidth) / PixelsPerSecond + ViewStartTime);
    else if (bBoxSelecting)
    {
        BoxEndX = X;
        BoxEndY = Y;
    }
    else if (bDraggingNavigator)
    {
        if (Curve && NavigatorScale > 0.0f)
        {
            // Both ends move by the same amount, so the zoom stays as it is. The window follows
            // the mouse: 10 pixels right at a scale of 100 moves the view 0.1 s later.
            Curve->StartIn += -float(DX) / NavigatorScale;
            Curve->EndIn += -float(DX) / NavigatorScale;
            Curve->RedrawViewport();
        }
    }
    else if (bDraggingMarker)
    {
    }
    else if (bPanning)
    {
        if (Curve && PixelsPerSecond > 0.0f)
        {
            // The sign is opposite to the navigator's because here the content follows the mouse:
            // 50 pixels right at 100 pixels per second moves the view 0.5 s earlier.
            Curve->StartIn += float(DX) / PixelsPerSecond;
            Curve->EndIn += float(DX) / PixelsPerSecond;
            RefreshCurveEditor();
        }
    }
    else if (bDraggingBar && DragDistance > 4 && PixelsPerSecond > 0.0f)
        Ed.DragBar(-float(DX) / PixelsPerSecond);
    Invalidate();
    Ed.RefreshViewport();
}

void FCascadeTimeLineEdViewportClient::RefreshCurveEditor()
{
    if (TimeLineEditor && TimeLineEditor->CurveEditor)
        TimeLineEditor->CurveEditor->RedrawViewport();
}
