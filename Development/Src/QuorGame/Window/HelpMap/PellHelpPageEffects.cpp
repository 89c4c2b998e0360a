/*
 * Makes, places, shows and releases the particle components of the help pages, and draws their
 * bitmap-font numbers. A component comes into being rooted, hidden and attached to the UI effect
 * actor; the page then places it at a widget and switches its shown bit. Because it is rooted, it
 * lives until the release function detaches and unroots it, so each component made here needs that
 * call.
 */
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageEffects.h"

#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Engine/ParticleSystemComponent.h"

UParticleSystemComponent* PellHelp_MakeEffect(UParticleSystem* Template, uint32 VFXFlag)
{
    auto* Effect = ConstructObject<UParticleSystemComponent>(UVFXParticleSystemComponent::StaticClass(),
                                                             GetTransientPackage(), NAME_None, RF_Transient);
    if (!Effect)
        return nullptr;
    // The root reference keeps the collector off the component whoever else refers to it;
    // PellHelp_ReleasePageEffect takes it back.
    Effect->AddToRoot();
    Effect->SetTemplate(Template);
    Effect->VFXFlags |= VFXFlag;
    if (AActor* Holder = PellUI_GetEffectActor())
        Holder->AttachComponent(Effect);
    // Handing back the component's own pause flag leaves that flag as it was; just the shown bit
    // changes.
    Effect->SetDisp2(false, Effect->bHiddenPause);
    return Effect;
}

UParticleSystemComponent* PellHelp_CreatePageEffect(UParticleSystem* Template)
{
    // Stricter than PellHelp_MakeEffect, which still returns an unattached component when there is
    // no effect actor.
    if (!Template || !PellUI_GetEffectActor())
        return nullptr;
    return PellHelp_MakeEffect(Template, PELLHELP_EFFECT_FLAG);
}

void PellHelp_ReleasePageEffect(UParticleSystemComponent*& Effect)
{
    if (!Effect)
        return;
    // Detached while the component is still whole, so the actor is not left holding one marked for
    // kill.
    if (AActor* Holder = Effect->GetOwner())
        Holder->DetachComponent(Effect);
    Effect->ReleaseVFX();
    Effect->RemoveFromRoot();
    Effect->MarkPendingKill();
    Effect = nullptr;
}

void PellHelp_ReleasePageEffects(TArray<UParticleSystemComponent*>& Effects)
{
    // Taken by reference, so the null written by the release lands in the list itself.
    for (UParticleSystemComponent*& Effect : Effects)
        PellHelp_ReleasePageEffect(Effect);
    Effects.clear();
}

void PellHelp_SetEffectShown(UParticleSystemComponent* Effect, bool bShown)
{
    if (Effect)
        Effect->SetDisp2(bShown, Effect->bHiddenPause);
}

bool PellHelp_IsEffectShown(const UParticleSystemComponent* Effect)
{
    return Effect && Effect->IsDisp();
}

void PellHelp_RestartEffect(UParticleSystemComponent* Effect)
{
    if (!Effect)
        return;
    Effect->ResetParticles();
    Effect->ActivateSystem();
}

bool PellHelp_PlaceEffectAtAnchor(UParticleSystemComponent* Effect, const UUIObject* Anchor, float X, float Y,
                                  const FLinearColor& Colour)
{
    // The cast of a null anchor is null too, so this one test covers both a missing and a wrong
    // widget.
    return Cast<UPellUIVFX>(Anchor) && PellHelp_PlaceEffectAtWidget(Effect, Anchor, X, Y, Colour);
}

bool PellHelp_PlaceEffectAtWidget(UParticleSystemComponent* Effect, const UUIObject* Widget, float X, float Y,
                                  const FLinearColor& Colour)
{
    if (!Effect || !Widget)
        return false;
    const FVector2D At = PellWindow_ScenePosition(Widget);
    // For a page at X 100, a widget at scene X 20 and a width of 64, the effect lands at 100 + 20
    // + 32 = 152.
    SetComponentScreenPosition(*Effect, X + At.X + Widget->Size.X * 0.5f, Y + At.Y + Widget->Size.Y * 0.5f,
                               0.0f);
    Effect->SetVFXColor(Colour.R, Colour.G, Colour.B, Colour.A);
    // For any other widget the component keeps the scale it already had.
    if (const auto* Vfx = Cast<UPellUIVFX>(Widget))
        Effect->Scale = Vfx->m_Scale;
    return true;
}

void PellHelp_DrawNumberWidget(FCanvas* Canvas, UUIObject* Widget, float X, float Y, int32 Value,
                               const FLinearColor& Colour)
{
    auto* Number = Cast<UPellUIBitmapFont>(Widget);
    if (!Canvas || !Number)
        return;
    const FVector2D At = PellWindow_ScenePosition(Number);
    const FLinearColor C = Number->GetColor() * Colour;
    Number->DrawNumber(Canvas, X + At.X, Y + At.Y, Value, Number->m_Align, C.R, C.G, C.B, C.A, -1, false,
                       true);
}
