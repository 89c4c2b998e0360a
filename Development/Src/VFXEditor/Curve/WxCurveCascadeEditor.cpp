// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFX/Particle/VFXModules.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Particle/VFXTrailEmitter.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Platform/Editor/Cascade/CascadeEditor.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleModule.h"
#include "Platform/Engine/ParticleSystemComponent.h"

#include "Development/Src/VFXEditor/Curve/WxCurveCascadeEditor.h"

#include <cmath>

namespace
{
// A screen coordinate from a float, truncated toward zero; far-off points
// stay far off without overflowing.
int32 TruncToPixel(float V)
{
    // NaN and infinities are handled before the clamp, because converting a float outside the
    // int32 range is undefined. NaN compares false with 0 and so lands on the positive side.
    if (!std::isfinite(V))
        return V < 0.0f ? -1000000 : 1000000;
    return int32(Clamp(V, -1000000.0f, 1000000.0f));
}

bool IsCurveMode(uint8 Mode)
{
    return Mode == CIM_CurveAuto || Mode == CIM_CurveUser || Mode == CIM_CurveBreak;
}

bool IsAnyOf(const UObject* Object, std::initializer_list<UClass*> Classes)
{
    // IsA also matches derived classes, so naming a base class covers its subclasses. Object must
    // not be null.
    for (UClass* Class : Classes)
        if (Object->IsA(Class))
            return true;
    return false;
}
} // namespace

FColor GetColorCurveSegmentColor(const FCurveEdInterface& Curve, float In, bool bFloatingPointColor)
{
    // One colour channel at In. Floating-point curves are scaled first, so 0.5 gives 127.95 and is
    // cut to 127, and 1.0 gives 255; other curves are taken as being in byte range already. The
    // clamp comes before the cast to keep values outside 0 to 255 from wrapping, and a non-finite
    // value counts as 0.
    const auto Byte = [&](int32 Sub)
    {
        float V = Curve.EvalSub(Sub, In);
        if (bFloatingPointColor)
            V *= 255.9f;
        return uint8(Clamp(std::isfinite(V) ? V : 0.0f, 0.0f, 255.9f));
    };
    if (Curve.GetNumSubCurves() == 3)
        return FColor(Byte(0), Byte(1), Byte(2), 255);
    if (Curve.GetNumSubCurves() == 1)
    {
        const uint8 Grey = Byte(0);
        return FColor(Grey, Grey, Grey, 255);
    }
    return FColor(0, 0, 0, 255);
}

void AddObjectCurvesToCurveTab(UObject* Object, UInterpCurveEdSetup* Setup, bool bScaled)
{
    if (!Object || !Setup)
        return;
    // The count before the call marks where the new entries start, so curves already in the tab
    // keep their flags.
    const size_t Before = Setup->GetCurrentTab().Curves.size();
    FVFXUtility::AddObjectCurvesToEditor(Object, Setup, true);
    // These kinds overrule bScaled. FillParticleCurveTab, for one, passes true for a lifetime
    // module, and the flag is still cleared here.
    const bool bNeverScaled =
        IsAnyOf(Object, {UVFXOrvoParticleModuleSizeMultiplyTime::StaticClass(),
                         UVFXOrvoParticleModuleColorOverTime::StaticClass(), UParticleModuleLifetime::StaticClass()});
    TArray<FCurveEdEntry>& Curves = Setup->GetCurrentTab().Curves;
    for (size_t I = Before; I < Curves.size(); ++I)
        if (bScaled && !bNeverScaled)
            Curves[I].EntryFlags |= CURVEED_ScaledInput;
        else
            Curves[I].EntryFlags &= ~CURVEED_ScaledInput;
}

// Empties the current tab, then refills it for the selection, so repeated calls do not pile up
// entries. Without an effect sprite emitter the system's own curves are shown. With one, the order
// is its matrix, the emitter, the type-data module and then the modules, all taken from LOD level
// 0.
void FillParticleCurveTab(UInterpCurveEdSetup* Setup, UParticleSystem* System, UParticleEmitter* Emitter)
{
    if (!Setup)
        return;
    FVFXUtility::RemoveTabCurves(Setup);
    auto* Sprite = Cast<UVFXParticleSpriteEmitter>(Emitter);
    if (!Sprite)
    {
        AddObjectCurvesToCurveTab(System, Setup, false);
        if (auto* VFXSystem = Cast<UVFXParticleSystem>(System))
            AddObjectCurvesToCurveTab(VFXSystem->Matrix, Setup, false);
        return;
    }
    AddObjectCurvesToCurveTab(Sprite->Matrix, Setup, false);
    AddObjectCurvesToCurveTab(Sprite, Setup, false);
    UParticleLODLevel* Level = Sprite->GetLODLevel(0);
    if (!Level)
        return;
    if (UParticleModule* TypeData = Level->TypeDataModule)
        AddObjectCurvesToCurveTab(TypeData, Setup,
                                  IsAnyOf(TypeData, {UVFXParticleModuleTypeDataTrail::StaticClass(),
                                                     UVFXParticleModuleTypeDataMorph::StaticClass()}));
    for (UParticleModule* Module : Level->Modules)
    {
        if (!Module)
            continue;
        // A light module is represented by its LightData object; the module itself is not added.
        if (auto* Light = Cast<UVFXParticleModuleLight>(Module))
            AddObjectCurvesToCurveTab(Light->LightData, Setup, true);
        else
        {
            // Modules whose curves run over the emitter's time, not a particle's life.
            const bool bEmitterTime = IsAnyOf(
                Module, {UParticleModuleSize::StaticClass(), UParticleModuleColor::StaticClass(),
                         UParticleModuleVelocity::StaticClass(), UParticleModuleLocation::StaticClass(),
                         UParticleModuleRotation::StaticClass(), UParticleModuleRotationRate::StaticClass(),
                         UParticleModuleAcceleration::StaticClass(), UVFXParticleModuleVelocity::StaticClass(),
                         UVFXParticleModuleAcceleration::StaticClass(), UVFXParticleModuleAccelerationMul::StaticClass(),
                         UVFXParticleModuleLocationMeshVertex::StaticClass(),
                         UVFXParticleModuleVectorInit::StaticClass(), UVFXParticleModuleConstantInit::StaticClass(),
                         UVFXParticleModuleSpriteRateInit::StaticClass()});
            AddObjectCurvesToCurveTab(Module, Setup, !bEmitterTime);
        }
    }
}

// ---------------------------------------------------------------------------
// The viewport client

FCurveEdCascadeViewportClient::FCurveEdCascadeViewportClient(WxCurveCascadeEditor* InCurveEd)
    : FVFXCurveEdViewportClient(InCurveEd)
{
}

float FCurveEdCascadeViewportClient::GetKeyMoveScale() const
{
    return static_cast<WxCurveCascadeEditor*>(CurveEd)->TimeScale;
}

void FCurveEdCascadeViewportClient::MouseMove(FViewport* InViewport, int32 X, int32 Y)
{
    // The cast holds because the constructor accepts only a WxCurveCascadeEditor.
    auto& Ed = *static_cast<WxCurveCascadeEditor*>(CurveEd);
    // Only a tangent handle drag is treated here, since it must undo the time mapping of the entry
    // that owns the handle. Other moves go to the base client.
    if (bDraggingHandle && bMouseDown && !Ed.bZoomMode)
    {
        if (InViewport)
        {
            Viewport = InViewport;
            InViewport->SetMousePosition(X, Y);
        }
        MouseX = X;
        MouseY = Y;
        // Adds the horizontal and vertical steps since the last move: 3 pixels right and 4 up add
        // 7. The old position must be updated afterwards, or the same distance would count again
        // on the next move.
        DistanceDragged += Abs(X - OldMouseX) + Abs(Y - OldMouseY);
        OldMouseX = X;
        OldMouseY = Y;
        UParticleEmitter* Emitter = Ed.Outliner ? Ed.Outliner->GetTimeLineSelectedEmitter() : nullptr;
        UParticleLODLevel* Level = Emitter ? Emitter->GetLODLevel(0) : nullptr;
        const float Delay = Level && Level->RequiredModule ? Level->RequiredModule->EmitterDelay : 0.0f;
        // ScreenToCurve reads the editor's current mapping, so the entry's mapping has to be in
        // place before the call and is reset right after it. With an emitter selected it is the
        // mapping DrawEntry uses, which keeps the handle under the mouse.
        if (const FCurveEdEntry* Entry = Ed.GetEntry(Ed.HandleCurveIndex))
        {
            if (Emitter)
                Ed.SetEntryMapping(*Entry, Delay);
            else
                Ed.EntryTimeScale = IsScaledCurveEntry(*Entry) ? Ed.TimeScale : 1.0f;
        }
        float In, Out;
        Ed.ScreenToCurve(X, Y, In, Out);
        Ed.ResetEntryMapping();
        Ed.MoveTangentHandle(In, Out);
    }
    else
        FVFXCurveEdViewportClient::MouseMove(InViewport, X, Y);
    Ed.Redraw();
}

// ---------------------------------------------------------------------------
// The editor

WxCurveCascadeEditor::WxCurveCascadeEditor(wxWindow* Parent, wxWindowID Id, UInterpCurveEdSetup* InEdSetup,
                                           FCurveCascadeEditorOwner* InOutliner, FCurveEdNotifyInterface* InNotify)
    : WxVFXCurveEditor(Parent, Id, InEdSetup, InNotify), Outliner(InOutliner)
{
    bShowFramesOwn = true;
    // Puts in the client whose MouseMove and GetKeyMoveScale know the time scale of this editor.
    SetViewportClient(std::make_unique<FCurveEdCascadeViewportClient>(this));
    EntryTimeScale = 1.0f;
    EntryTimeOffset = 0.0f;
}

// Finds how far curves are shifted along the time axis. A selected emitter gives its required
// module's delay, or 0 without that module; otherwise the previewed system gives its delay time,
// but only while that is armed. False means there is no LOD level 0 or no system, and DrawEntry
// then draws nothing.
bool WxCurveCascadeEditor::GetEntryDelay(float& OutDelay) const
{
    OutDelay = 0.0f;
    if (UParticleEmitter* Emitter = Outliner ? Outliner->GetTimeLineSelectedEmitter() : nullptr)
    {
        UParticleLODLevel* Level = Emitter->GetLODLevel(0);
        if (!Level)
            return false;
        if (Level->RequiredModule)
            OutDelay = Level->RequiredModule->EmitterDelay;
        return true;
    }
    FCascadeEditor* Cascade = Outliner ? Outliner->GetCascade() : nullptr;
    if (!Cascade || !Cascade->PartSys)
        return false;
    if (Cascade->PartSysComp && Cascade->PartSysComp->bDelayTimeArmed)
        OutDelay = Cascade->PartSysComp->DelayTime;
    return true;
}

// The first lifetime module on LOD level 0 decides; later ones are not looked at. The answer is
// finite and above 0 in every case, which matters because ScreenToCurve divides by the scale made
// from it.
float WxCurveCascadeEditor::GetSelectedLifetime() const
{
    UParticleEmitter* Emitter = Outliner ? Outliner->GetTimeLineSelectedEmitter() : nullptr;
    UParticleLODLevel* Level = Emitter ? Emitter->GetLODLevel(0) : nullptr;
    if (!Level)
        return 1.0f;
    for (UParticleModule* Module : Level->Modules)
        if (Module && Module->IsA(UParticleModuleLifetimeBase::StaticClass()))
        {
            // A lifetime module that reports none, or none above 0, leaves the scale alone.
            auto* Lifetime = Cast<UParticleModuleLifetime>(Module);
            const float Max = Lifetime ? Lifetime->GetMaxLifetime() : 0.0f;
            return Max > 0.0f && std::isfinite(Max) ? Max : 1.0f;
        }
    return 1.0f;
}

void WxCurveCascadeEditor::SetEntryMapping(const FCurveEdEntry& Entry, float Delay)
{
    // The sign is negative because CurveToScreen subtracts the offset: a delay of 1 moves the
    // curve one second to the right.
    EntryTimeOffset = -Delay;
    EntryTimeScale = IsScaledCurveEntry(Entry) ? TimeScale : 1.0f;
}

void WxCurveCascadeEditor::ResetEntryMapping()
{
    EntryTimeScale = 1.0f;
    EntryTimeOffset = 0.0f;
}

// Scales the input, shifts it by the delay, then converts it to pixels right of the label column.
// With scale 2, delay 1, StartIn 0 and 100 pixels per unit, input 0.5 becomes (1 + 1) * 100 = 200
// pixels past LabelWidth. Y is counted from the bottom of the view, since screen Y grows downward.
void WxCurveCascadeEditor::CurveToScreen(float In, float Out, int32& OutX, int32& OutY) const
{
    OutX = TruncToPixel((EntryTimeScale * In - StartIn - EntryTimeOffset) * PixelsPerIn + float(LabelWidth));
    OutY = TruncToPixel(float(GetViewSizeY()) - (Out - StartOut) * PixelsPerOut);
}

// The exact inverse of CurveToScreen apart from pixel truncation, so the two must change together.
// With the same numbers, 200 pixels past LabelWidth gives (-100 + 200) / 200 = 0.5. EntryTimeScale
// and both pixel scales must not be 0.
void WxCurveCascadeEditor::ScreenToCurve(int32 X, int32 Y, float& OutIn, float& OutOut) const
{
    OutIn = ((EntryTimeOffset + StartIn) * PixelsPerIn + float(X - LabelWidth)) / (EntryTimeScale * PixelsPerIn);
    OutOut = float(GetViewSizeY() - Y) / PixelsPerOut + StartOut;
}

void WxCurveCascadeEditor::DrawCurveEditor(FViewport* Viewport, FCanvas* Canvas)
{
    EntryTimeScale = 1.0f;
    // The lifetime is read again on every draw and before the base class draws, because entry
    // mapping, handle drags and GetKeyMoveScale all use this stored value.
    TimeScale = GetSelectedLifetime();
    WxVFXCurveEditor::DrawCurveEditor(Viewport, Canvas);
}

void WxCurveCascadeEditor::DrawGrid(FViewport* /*Viewport*/, FCanvas* Canvas)
{
    DrawVFXCurveGrid(*this, Canvas, bShowFramesOwn);
}

// Sets KeyInOffset to the selected emitter's delay until EndAddKey clears it, so the two calls
// belong together. An effect emitter stores its delay in frames; for others the seconds go through
// whole frames and back, which puts the offset on a frame boundary. Without an emitter KeyInOffset
// is left as it is.
void WxCurveCascadeEditor::BeginAddKey()
{
    UParticleEmitter* Emitter = Outliner ? Outliner->GetTimeLineSelectedEmitter() : nullptr;
    if (!Emitter)
        return;
    int32 DelayFrames = 0;
    if (auto* Sprite = Cast<UVFXParticleSpriteEmitter>(Emitter))
        DelayFrames = Sprite->DelayFrames;
    else if (UParticleLODLevel* Level = Emitter->GetLODLevel(0); Level && Level->RequiredModule)
        DelayFrames = FVFXUtility::SecondsToFrames(Level->RequiredModule->EmitterDelay);
    KeyInOffset = FVFXUtility::FramesToSeconds(float(DelayFrames));
}

void WxCurveCascadeEditor::EndAddKey()
{
    KeyInOffset = 0.0f;
}

void WxCurveCascadeEditor::DrawEntry(FViewport* /*Viewport*/, FCanvas* Canvas, const FCurveEdEntry& Entry,
                                     int32 CurveIndex)
{
    FCurveEdInterface* Curve = dynamic_cast<FCurveEdInterface*>(Entry.CurveObject);
    float Delay = 0.0f;
    if (!Curve || !GetEntryDelay(Delay))
        return;
    // The early return is above this line, so a mapping once set is always taken back by the reset
    // at the end. Keep it that way when adding exits.
    SetEntryMapping(Entry, Delay);
    const bool bScaled = IsScaledCurveEntry(Entry);
    // Scaled entries store their key inputs in thousandths of the lifetime. A key at 500 becomes
    // 0.5, and with a TimeScale of 2 it is drawn 1 second after the delay.
    const float InScale = bScaled ? 0.001f : 1.0f;
    const int32 Right = GetViewSizeX();
    const int32 NumKeys = Curve->GetNumKeys();
    const FLinearColor CurveColour(Entry.CurveColor);
    const FLinearColor White(1.0f, 1.0f, 1.0f, 1.0f);
    const auto Line = [Canvas](int32 X0, int32 Y0, int32 X1, int32 Y1, const FLinearColor& C)
    { Canvas->DrawLine(FVector2D(float(X0), float(Y0)), FVector2D(float(X1), float(Y1)), C); };

    for (int32 S = 0; S < Curve->GetNumSubCurves(); ++S)
    {
        if (IsSubCurveHidden(CurveIndex, S))
            continue;
        const auto Screen = [&](float In, float Out)
        {
            std::pair<int32, int32> P;
            CurveToScreen(In, Out, P.first, P.second);
            return P;
        };
        // Everything drawn until the proxy is cleared, including the flat ends, is hit as this
        // sub-curve's line.
        Canvas->SetHitProxy(new HCurveEdLine(CurveIndex, S));
        for (int32 K = 0; K + 1 < NumKeys; ++K)
        {
            const float In0 = Curve->GetKeyIn(K) * InScale, In1 = Curve->GetKeyIn(K + 1) * InScale;
            const auto [X0, Y0] = Screen(In0, Curve->GetKeyOut(S, K));
            const auto [X1, Y1] = Screen(In1, Curve->GetKeyOut(S, K + 1));
            // Skips segments that lie wholly inside the label column or beyond the right edge.
            if (X1 < LabelWidth || X0 > Right)
                continue;
            const uint8 Mode = Curve->GetKeyInterpMode(K);
            // A constant segment holds the first key's output up to the next key, then steps
            // vertically.
            if (Mode == CIM_Constant)
            {
                Line(X0, Y0, X1, Y0, CurveColour);
                Line(X1, Y0, X1, Y1, CurveColour);
            }
            else if (Mode == CIM_Linear && !Entry.bColorCurve)
                Line(X0, Y0, X1, Y1, CurveColour);
            else
            {
                // Pieces are about 10 pixels wide: 95 pixels give 10 pieces. Linear colour curves
                // also come here, since each piece takes its own colour. At least one piece is
                // needed, or keys on the same pixel column would draw nothing.
                const int32 Pieces = Max(int32(std::ceil(float(X1 - X0) / 10.0f)), 1);
                int32 PX = X0, PY = Y0;
                for (int32 P = 1; P <= Pieces; ++P)
                {
                    const float In = In0 + (In1 - In0) * float(P) / float(Pieces);
                    // EvalSub expects the stored units, so the scaling by 0.001 is undone for
                    // evaluation while In stays in drawing units.
                    const float Eval = bScaled ? In * 1000.0f : In;
                    const auto [X, Y] = Screen(In, Curve->EvalSub(S, Eval));
                    Line(PX, PY, X, Y,
                         Entry.bColorCurve
                             ? FLinearColor(GetColorCurveSegmentColor(*Curve, Eval, Entry.bFloatingPointColorCurve))
                             : CurveColour);
                    PX = X, PY = Y;
                }
            }
        }
        // Flat beyond the keys (the curve area's width at output 0 without any).
        if (NumKeys == 0)
        {
            const auto [X, Y] = Screen(0.0f, 0.0f);
            Line(LabelWidth, Y, Right, Y, CurveColour);
        }
        else
        {
            const auto [FX, FY] = Screen(Curve->GetKeyIn(0) * InScale, Curve->GetKeyOut(S, 0));
            if (FX > LabelWidth)
                Line(LabelWidth, FY, FX, FY, CurveColour);
            const auto [LX, LY] =
                Screen(Curve->GetKeyIn(NumKeys - 1) * InScale, Curve->GetKeyOut(S, NumKeys - 1));
            if (LX < Right)
                Line(LX, LY, Right, LY, CurveColour);
        }
        Canvas->SetHitProxy(nullptr);

        // Keys come after all lines of the sub-curve so that their boxes lie on top. Each is a
        // 7-pixel box with a 5-pixel one inside, both centred on the key, which leaves a one-pixel
        // rim in the key's own colour.
        for (int32 K = 0; K < NumKeys; ++K)
        {
            const float In = Curve->GetKeyIn(K) * InScale;
            const float Out = Curve->GetKeyOut(S, K);
            const auto [X, Y] = Screen(In, Out);
            const bool bSelected = KeyIsInSelection(CurveIndex, S, K);
            Canvas->SetHitProxy(new HCurveEdKey(CurveIndex, S, K));
            Canvas->DrawTile(float(X - 3), float(Y - 3), 7.0f, 7.0f, 0, 0, 1, 1,
                             FLinearColor(Curve->GetKeyColor(S, K, Entry.CurveColor)));
            Canvas->DrawTile(float(X - 2), float(Y - 2), 5.0f, 5.0f, 0, 0, 1, 1,
                             bSelected ? FLinearColor(SelectedKeyColor) : CurveColour);
            Canvas->SetHitProxy(nullptr);

            if (bSelected)
            {
                float Arrive, Leave;
                Curve->GetTangents(S, K, Arrive, Leave);
                const auto Handle = [&](float Tangent, bool bArrive)
                {
                    float Slope = Tangent;
                    // The tangent is output per stored unit, but the screen axis runs in seconds,
                    // and one stored unit is TimeScale / 1000 seconds. A tangent of 0.002 with
                    // TimeScale 2 is thus a slope of 1 per second.
                    if (bScaled && Tangent != 0.0f && TimeScale != 0.0f)
                        Slope = Tangent / TimeScale * 1000.0f;
                    // The angle is taken in pixels, so the handle follows the curve as drawn at
                    // any zoom, at a fixed length of 30. A slope of 1 with equal pixel scales
                    // gives 45 degrees and 21 pixels each way. The arriving handle is mirrored to
                    // the left of the key.
                    const float Angle = std::atan2(PixelsPerOut / PixelsPerIn * Slope, 1.0f);
                    const int32 C = int32(std::lround(30.0f * std::cos(Angle)));
                    const int32 Sn = int32(std::lround(30.0f * std::sin(Angle)));
                    const int32 HX = bArrive ? X - C : X + C;
                    const int32 HY = bArrive ? Y + Sn : Y - Sn;
                    // The box alone is the handle: the line crosses the key.
                    Line(X, Y, HX, HY, White);
                    Canvas->SetHitProxy(new HCurveEdKeyHandle(CurveIndex, S, K, bArrive));
                    Canvas->DrawTile(float(HX - 2), float(HY - 2), 5.0f, 5.0f, 0, 0, 1, 1, White);
                    Canvas->SetHitProxy(nullptr);
                };
                // The interpolation mode belongs to the segment that starts at a key. The arriving
                // handle therefore depends on the previous key's mode and the leaving one on this
                // key's mode; the first key has no arriving handle and the last no leaving one.
                if (K > 0 && IsCurveMode(Curve->GetKeyInterpMode(K - 1)))
                    Handle(Arrive, true);
                if (K + 1 < NumKeys && IsCurveMode(Curve->GetKeyInterpMode(K)))
                    Handle(Leave, false);
            }
            const UFont* Font = GEngine ? GEngine->SmallFont : nullptr;
            // The label shows the input in drawing units, so a scaled key stored at 500 reads
            // 0.50.
            if (Font && HoverCurveIndex == CurveIndex && HoverSubIndex == S && HoverKeyIndex == K)
                DrawCanvasString(Canvas, float(X + 5), float(Y - 5), FString::Printf(TEXT("(%3.2f,%3.2f)"), In, Out),
                                 Font, FLinearColor(LabelColor));
        }
    }
    // Later coordinate conversions must not inherit this entry's scale and delay.
    ResetEntryMapping();
}
