// The particle editor's curve pane: the effect curve editor on the particle
// time line's axis. Every curve is shifted by the delay of the emitter
// selected in the time line, and scaled entries are stretched by that
// emitter's longest particle lifetime.
#pragma once

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFXEditor/Curve/WxVFXCurveEditor.h"

class FCascadeEditor;
class UParticleEmitter;
class UParticleSystem;
class WxCurveCascadeEditor;

// What the pane reads of the window that holds it (the particle outliner):
// the emitter selected in its particle time line and the particle editor.
class FCurveCascadeEditorOwner
{
public:
    virtual ~FCurveCascadeEditorOwner() = default;
    // Null while no emitter is selected in the time line.
    virtual UParticleEmitter* GetTimeLineSelectedEmitter() const = 0;
    virtual FCascadeEditor* GetCascade() const = 0;
};

// The colour of a colour curve at In: red, green and blue of sub-curves
// 0-2 (grey of sub-curve 0 for one sub-curve), x 255.9 for a floating-point
// colour curve, within 0..255; opaque black for other sub-curve counts.
FColor GetColorCurveSegmentColor(const FCurveEdInterface& Curve, float In, bool bFloatingPointColor);

// Adds Object's curves to the set-up's current tab; the entries it adds
// are scaled when bScaled, except for the modules whose curves never are
// (size-multiply-time, colour-over-time, the engine's lifetime module).
void AddObjectCurvesToCurveTab(UObject* Object, UInterpCurveEdSetup* Setup, bool bScaled);
// The current tab of an emitter's curves, as the particle editor shows them
// (null or a plain engine emitter: the system's own curves).
void FillParticleCurveTab(UInterpCurveEdSetup* Setup, UParticleSystem* System, UParticleEmitter* Emitter);

class FCurveEdCascadeViewportClient : public FVFXCurveEdViewportClient
{
public:
    explicit FCurveEdCascadeViewportClient(WxCurveCascadeEditor* InCurveEd);
    void MouseMove(FViewport* InViewport, int32 X, int32 Y) override;

protected:
    float GetKeyMoveScale() const override;
};

class WxCurveCascadeEditor : public WxVFXCurveEditor
{
public:
    WxCurveCascadeEditor(wxWindow* Parent, wxWindowID Id, UInterpCurveEdSetup* InEdSetup,
                         FCurveCascadeEditorOwner* InOutliner, FCurveEdNotifyInterface* InNotify = nullptr);

    // The delay (seconds) curves are shifted by; false when there is nothing
    // to draw (an emitter without LOD levels, no particle system).
    bool GetEntryDelay(float& OutDelay) const;
    // The longest particle lifetime of the time line's emitter (1 without one).
    float GetSelectedLifetime() const;
    // The mapping fields for an entry (its delay and scale), and back to rest.
    void SetEntryMapping(const FCurveEdEntry& Entry, float Delay);
    void ResetEntryMapping();

    // FCurveEditor
    void CurveToScreen(float In, float Out, int32& OutX, int32& OutY) const override;
    void ScreenToCurve(int32 X, int32 Y, float& OutIn, float& OutOut) const override;
    void DrawCurveEditor(FViewport* Viewport, FCanvas* Canvas) override;
    void DrawEntry(FViewport* Viewport, FCanvas* Canvas, const FCurveEdEntry& Entry, int32 CurveIndex) override;
    void DrawGrid(FViewport* Viewport, FCanvas* Canvas) override;
    void BeginAddKey() override;
    void EndAddKey() override;

    FCurveCascadeEditorOwner* Outliner = nullptr;
    // The input axis is always labelled in frames.
    bool bShowFramesOwn = true;
    float EntryTimeScale = 1.0f;
    float EntryTimeOffset = 0.0f;
};
