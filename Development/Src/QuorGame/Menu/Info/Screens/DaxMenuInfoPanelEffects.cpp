/*
 * Makes, shows and hides particle effects that belong to a window and are addressed by an entry
 * index. An effect is first made from a widget's template and attached to the shared effect actor
 * while switched off; showing it later only moves it and switches it on. The entries live in the
 * window's OwnedEffects, so making an index again replaces what it held.
 */
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanelEffects.h"

#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuScreen.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/ParticleSystemComponent.h"

namespace
{
void Release(UParticleSystemComponent*& Component)
{
    if (!Component)
        return;
    // Detached first, so the actor is not left holding a released component. The parameter refers
    // to the entry's own pointer, so clearing it makes a second call do nothing.
    if (AActor* Holder = Component->GetOwner())
        Holder->DetachComponent(Component);
    Component->ReleaseVFX();
    Component = nullptr;
}

void Switch(UParticleSystemComponent* Component, bool bOn)
{
    if (Component)
        Component->SetDisp2(bOn, false);
}
} // namespace

bool DaxMenuInfo_MakeWidgetEffect(UPellGeneralWindow& Window, int32 Index, int32 Id)
{
    if (Index < 0)
        return false;
    // Must grow before the reference below is taken, because a resize can move the entries.
    // Indexes may be filled in any order.
    if (Window.OwnedEffects.size() <= size_t(Index))
        Window.OwnedEffects.resize(size_t(Index) + 1);
    UPellGeneralWindow::FOwnedEffect& Entry = Window.OwnedEffects[size_t(Index)];
    Release(Entry.Component);
    Entry = {};
    const auto* Widget = Cast<UPellUIVFX>(Window.FindChildWidget(Id));
    AActor* Actor = Widget ? PellUI_GetEffectActor() : nullptr;
    if (!Actor)
        return false;
    auto* Component = ConstructObject<UVFXParticleSystemComponent>(GetTransientPackage());
    if (!Component)
        return false;
    Component->bAutoActivate = false;
    Component->SetTemplate(Widget->m_Template);
    Component->VFXFlags |= PSCFLAG_TreatAsCanvasEffect;
    // Switched off before it is attached, so it does not show until asked for.
    Switch(Component, false);
    Actor->AttachComponent(Component);
    const FVector2D At = PellWindow_ScenePosition(Widget);
    SetComponentScreenPosition(*Component, At.X, At.Y, 0.0f);
    // Stored last, so each failure above leaves the entry empty.
    Entry.Component = Component;
    return true;
}

UParticleSystemComponent* DaxMenuInfo_GetWidgetEffect(const UPellGeneralWindow& Window, int32 Index)
{
    return Index >= 0 && size_t(Index) < Window.OwnedEffects.size() ? Window.OwnedEffects[size_t(Index)].Component
                                                                    : nullptr;
}

bool DaxMenuInfo_ShowWidgetEffect(UPellGeneralWindow& Window, int32 Index, int32 Id, int32 AnchorId,
                                  float OffsetX, float OffsetY)
{
    UParticleSystemComponent* Component = DaxMenuInfo_GetWidgetEffect(Window, Index);
    if (!Component)
        return false;
    FVector2D At(Window.X + OffsetX, Window.Y + OffsetY);
    if (const UUIObject* Widget = Window.FindChildWidget(Id))
    {
        const FVector2D Place = PellMenuScreen_WidgetPlace(Window, Widget, AnchorId);
        // Place already contains the window's position, so that is taken off once. Window 100,
        // place 300 and width 40 give 100 + 300 - 100 + 20 = 320.
        At.X += Place.X - Window.X + Widget->Size.X * 0.5f;
        At.Y += Place.Y - Window.Y + Widget->Size.Y * 0.5f;
    }
    const FVector Held = GetComponentScreenPosition(*Component);
    SetComponentScreenPosition(*Component, At.X, At.Y, Held.Z);
    Switch(Component, true);
    return true;
}

void DaxMenuInfo_HideWidgetEffects(UPellGeneralWindow& Window)
{
    // Switch passes over entries without a component. The others stay attached and can be shown
    // again without being rebuilt.
    for (UPellGeneralWindow::FOwnedEffect& Entry : Window.OwnedEffects)
        Switch(Entry.Component, false);
}

bool DaxMenuInfo_IsWidgetEffectShown(const UPellGeneralWindow& Window, int32 Index)
{
    const UParticleSystemComponent* Component = DaxMenuInfo_GetWidgetEffect(Window, Index);
    return Component && Component->IsDisp();
}
