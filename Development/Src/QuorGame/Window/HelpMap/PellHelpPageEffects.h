// The screen effects and numbers the help pages draw: effect components on
// the UI effect actor placed at a page's effect anchors, and bitmap-font
// numbers at their widgets.
#pragma once

#include "Platform/Engine/ParticleSystemComponent.h"

#include "Platform/Core/Math.h"

class FCanvas;
class UParticleSystem;
class UParticleSystemComponent;
class UUIObject;

// The alpha factor of a dimmed line: a zero value, a "none" word, a picture
// of an item that does not fit.
inline constexpr float PELLHELP_DIMMED_ALPHA = 0.25f;

// Colour with its alpha times PELLHELP_DIMMED_ALPHA when bDim.
inline FLinearColor PellHelp_Dimmed(FLinearColor Colour, bool bDim = true)
{
    if (bDim)
        Colour.A *= PELLHELP_DIMMED_ALPHA;
    return Colour;
}

// The window-effect mark of a particle component's VFX flag word: drawn in
// the canvas scene with the windows, as every window effect.
inline constexpr uint32 PELLHELP_EFFECT_FLAG = PSCFLAG_TreatAsCanvasEffect;

// A new effect component of the template: transient, rooted, VFXFlag set
// in its flag word, attached to the UI effect actor when there is one and
// hidden. Null when it cannot be made.
UParticleSystemComponent* PellHelp_MakeEffect(UParticleSystem* Template, uint32 VFXFlag);
// A new effect component of the template: transient, marked as a window
// effect, rooted, attached to the UI effect actor and hidden. Null without a
// template or an effect actor.
UParticleSystemComponent* PellHelp_CreatePageEffect(UParticleSystem* Template);
// Detached, released, unrooted and forgotten; nothing for null.
void PellHelp_ReleasePageEffect(UParticleSystemComponent*& Effect);
// Each of the list released, then the list emptied.
void PellHelp_ReleasePageEffects(TArray<UParticleSystemComponent*>& Effects);
// Entry I of a page's effect list; null out of range.
inline UParticleSystemComponent* PellHelp_EffectAt(const TArray<UParticleSystemComponent*>& Effects, int32 I)
{
    return I >= 0 && size_t(I) < Effects.size() ? Effects[size_t(I)] : nullptr;
}
// The shown bit; nothing for null.
void PellHelp_SetEffectShown(UParticleSystemComponent* Effect, bool bShown);
bool PellHelp_IsEffectShown(const UParticleSystemComponent* Effect);
// Particles started again from the beginning at the next tick.
void PellHelp_RestartEffect(UParticleSystemComponent* Effect);
// At the centre of an effect anchor (UPellUIVFX) of a page at (X, Y): its
// scene point plus half its size, z 0; tinted with Colour and scaled with the
// anchor's scale. False (nothing placed) when Anchor is not an effect anchor.
bool PellHelp_PlaceEffectAtAnchor(UParticleSystemComponent* Effect, const UUIObject* Anchor, float X, float Y,
                                  const FLinearColor& Colour);
// The same at the centre of any widget; the scale only when it is an effect
// anchor. False (nothing placed) without an effect or a widget.
bool PellHelp_PlaceEffectAtWidget(UParticleSystemComponent* Effect, const UUIObject* Anchor, float X, float Y,
                                  const FLinearColor& Colour);
// A bitmap-font number widget of a page at (X, Y): Value in the widget's
// alignment and sign mode, its colour times Colour, as many nines at most as
// it has digits, no zero fill. Nothing when Widget is not a number widget.
void PellHelp_DrawNumberWidget(FCanvas* Canvas, UUIObject* Widget, float X, float Y, int32 Value,
                               const FLinearColor& Colour);
