// The dash gauge: the bar cut by the player's sprint value, its material
// parameters, the sprint effect at its top and the refill burst.
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelFieldParam.h"

#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelHelpers.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/MaterialInstance.h"

IMPLEMENT_CLASS(UDaxMenuFieldPanelFieldParam)

namespace
{
// The anchor of the panel's widgets: its main animation panel "dash_Panel".
constexpr int32 AnchorWidget = 11;
// The frame pieces under the bar and over it, in drawing order.
constexpr int32 FramesUnder[] = {1, 6, 7};
constexpr int32 FramesOver[] = {2, 3, 5};
// The bar's colour factor, and while sprinting.
const FLinearColor BarColour(1.5f, 2.0f, 2.5f, 1.0f);
const FLinearColor SprintColour(0.75f, 3.0f, 0.0f, 1.0f);

// The effect template of a UPellUIVFX widget; null for any other widget.
UParticleSystem* EffectTemplate(UUIObject* Widget)
{
    const auto* Vfx = Cast<UPellUIVFX>(Widget);
    return Vfx ? Vfx->m_Template : nullptr;
}

// A window effect of the template on the UI effect actor, hidden and
// inactive until asked. Null without an actor.
UParticleSystemComponent* MakeWindowEffect(UParticleSystem* Template, bool bActive)
{
    // bActive decides both whether the effect is shown and whether it starts: Init passes false
    // for the sprint effect, which DrawWidgets switches later, and PlayRefillEffect passes true
    // for a burst that runs at once.
    AActor* Actor = PellUI_GetEffectActor();
    if (!Actor)
        return nullptr;
    auto* Effect = ConstructObject<UVFXParticleSystemComponent>(UVFXParticleSystemComponent::StaticClass(),
                                                                GetTransientPackage(), NAME_None, RF_Transient);
    if (!Effect)
        return nullptr;
    // With auto-activation off, attaching the component below does not start it. The pause-hidden
    // state is handed back unchanged, so only the normal display switch is set here.
    Effect->bAutoActivate = false;
    Effect->SetTemplate(Template);
    Effect->VFXFlags |= PSCFLAG_TreatAsCanvasEffect;
    Effect->SetDisp2(bActive, Effect->bHiddenPause);
    Actor->AttachComponent(Effect);
    if (bActive)
        Effect->ActivateSystem();
    return Effect;
}

// Off its actor and out of the scene, then dropped.
void ReleaseWindowEffect(UParticleSystemComponent*& Effect)
{
    // The pointer is taken by reference and cleared at the end, so a second release of the same
    // entry does nothing. OnRemove and FinishDestroy rely on this.
    if (!Effect)
        return;
    if (AActor* Holder = Effect->GetOwner())
        Holder->DetachComponent(Effect);
    Effect->ReleaseVFX();
    Effect = nullptr;
}

// The centre of a widget on the screen: its place (below the anchor, with
// the window's position) plus half its size.
FVector2D WidgetCentre(const UPellGeneralWindow& Window, const UUIObject* Widget)
{
    // A null widget gives the place as it comes, without the half size. A 40 by 20 widget at (100,
    // 50) gives (120, 60).
    const FVector2D At = PellMenuScreen_WidgetPlace(Window, Widget, AnchorWidget);
    return Widget ? FVector2D(At.X + Widget->Size.X * 0.5f, At.Y + Widget->Size.Y * 0.5f) : At;
}
} // namespace

void UDaxMenuFieldPanelFieldParam::AddReferencedObjects(TArray<UObject*>& Out)
{
    // The components and the material copy are made in the transient package, so reporting them
    // here is what keeps the garbage collector from taking them while the panel holds bare
    // pointers.
    UPellMenuScreenPanel::AddReferencedObjects(Out);
    for (const FDaxFieldParticleEntry& Entry : ParticleEntries)
        if (Entry.Component)
            Out.push_back(Entry.Component);
    for (UMaterialInstanceConstant* Material : GaugeMaterials)
        if (Material)
            Out.push_back(Material);
}

void UDaxMenuFieldPanelFieldParam::OnRemove()
{
    for (FDaxFieldParticleEntry& Entry : ParticleEntries)
        ReleaseWindowEffect(Entry.Component);
    UPellMenuScreenPanel::OnRemove();
}

void UDaxMenuFieldPanelFieldParam::FinishDestroy()
{
    // Covers a panel destroyed without passing through OnRemove; after OnRemove the entries are
    // null and this loop has no effect.
    for (FDaxFieldParticleEntry& Entry : ParticleEntries)
        ReleaseWindowEffect(Entry.Component);
    UPellMenuScreenPanel::FinishDestroy();
}

void UDaxMenuFieldPanelFieldParam::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    AttachScene(DaxMenuField_MenuScene(DAXFIELDPARAM_SCENE));
    // Entry 0 must exist even when no effect can be made, because the lines below write to it. Its
    // component then stays null, which GetSprintEffect returns and DrawWidgets tolerates.
    if (ParticleEntries.empty())
        ParticleEntries.resize(1);
    ReleaseWindowEffect(ParticleEntries[0].Component);
    UUIObject* Anchor = FindChildWidget(DAXFIELDPARAM_SPRINT_EFFECT_WIDGET);
    UParticleSystemComponent* Effect = MakeWindowEffect(EffectTemplate(Anchor), false);
    if (!Effect)
        return;
    // The flag makes DrawWidgets follow the widget each frame instead of using the window's own
    // position.
    ParticleEntries[0] = {Effect, DAXFIELDPARAM_EFFECT_AT_WIDGET, DAXFIELDPARAM_SPRINT_EFFECT_WIDGET};
    const FVector2D At = PellMenuScreen_WidgetPlace(*this, Anchor, AnchorWidget);
    SetComponentScreenPosition(*Effect, At.X, At.Y, 0.0f);
}

void UDaxMenuFieldPanelFieldParam::ResetGauge()
{
    // DrawWidgets raises the refill request on a step from below 1 up to 1, so storing 1 here
    // stops the next frame from seeing that step. Clearing the flag drops a request already
    // waiting.
    GaugeValue = 1.0f;
    GaugeFlags &= ~DAXFIELDPARAM_REFILL_REQUEST;
}

UParticleSystemComponent* UDaxMenuFieldPanelFieldParam::GetSprintEffect() const
{
    return ParticleEntries.empty() ? nullptr : ParticleEntries[0].Component;
}

UMaterialInstanceConstant* UDaxMenuFieldPanelFieldParam::GetGaugeMaterial() const
{
    return GaugeMaterials.empty() ? nullptr : GaugeMaterials[0];
}

void UDaxMenuFieldPanelFieldParam::Tick(float DeltaSeconds)
{
    UPellMenuScreenPanel::Tick(DeltaSeconds);
    if (GetState() == PELLWINDOW_CLOSED)
        return;
    // DrawWidgets raises the request and this is where it is spent. While the panel is still
    // opening it stays pending. It is cleared before the burst, so one refill plays once.
    if (IsRefillRequested() && GetState() == PELLWINDOW_OPEN)
    {
        GaugeFlags &= ~DAXFIELDPARAM_REFILL_REQUEST;
        PlayRefillEffect();
    }
}

void UDaxMenuFieldPanelFieldParam::PlayRefillEffect()
{
    UUIObject* Anchor = FindChildWidget(DAXFIELDPARAM_REFILL_EFFECT_WIDGET);
    // The burst is not kept in ParticleEntries: it is handed to the window manager, and OnRemove
    // does not touch it. The sound below plays even when no effect could be made.
    if (UParticleSystemComponent* Burst = MakeWindowEffect(EffectTemplate(Anchor), true))
    {
        const FVector2D At = WidgetCentre(*this, Anchor);
        SetComponentScreenPosition(*Burst, At.X, At.Y, 0.0f);
        if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
            Windows->AddUIParticle(Burst, At.X, At.Y);
    }
    PellWindow_PlaySound(DAXFIELDPARAM_REFILL_SOUND);
}

void UDaxMenuFieldPanelFieldParam::DrawWidgets(FCanvas* Canvas)
{
    UParticleSystemComponent* Sprint = GetSprintEffect();
    // Hidden at the start of each draw and shown again at the end only while sprinting, so the
    // effect disappears on the first frame after the sprint stops.
    if (Sprint)
        Sprint->SetDisp2(false, Sprint->bHiddenPause);

    const AQuorPlayerController* Player = GetQuorPlayerController();
    const float V = Player ? Player->DashGauge : 1.0f;
    const bool bSprinting = Player && (Player->StateA & QPCA_DASH) != 0;
    // Compares the last frame's value with this one, so it must run before GaugeValue is
    // overwritten. Going from 0.97 to 1.0 raises the request; staying at 1.0 does not. Without a
    // player the gauge counts as full.
    if (GaugeValue < 1.0f && V >= 1.0f)
        GaugeFlags |= DAXFIELDPARAM_REFILL_REQUEST;
    GaugeValue = V;
    // A value outside 0..1 draws as empty or full, never past the frame.
    const float Shown = Clamp(V, 0.0f, 1.0f);

    const UUIObject* Bar = FindChildWidget(DAXFIELDPARAM_BAR_WIDGET);
    // The part missing from the top. For a bar 200 high and a value of 0.25 the cut is 150: the
    // bar starts 150 lower and is 50 high, so its bottom edge stays in place.
    const float Cut = (Bar ? Bar->Size.Y : 0.0f) * (1.0f - Shown);

    for (int32 Id : FramesUnder)
        DrawWidget(Canvas, Id, AnchorWidget);

    FPellMenuWidgetDraw Draw;
    if (PrepareWidget(DAXFIELDPARAM_BAR_WIDGET, AnchorWidget, bSprinting ? SprintColour : BarColour, Draw))
    {
        Draw.Y += Cut;
        Draw.Height *= Shown;
        if (auto* Material = Cast<UMaterialInstanceConstant>(Draw.Surface))
        {
            if (GaugeMaterials.empty())
                GaugeMaterials.push_back(nullptr);
            if (!GaugeMaterials[0])
            {
                // Made once, as a child of the widget's material, and reused on later frames. The
                // parameters below are set on this copy, so other users of the widget's material
                // do not see them. If it cannot be made, the bar is drawn with the original
                // surface.
                GaugeMaterials[0] = ConstructObject<UMaterialInstanceConstant>(GetTransientPackage());
                if (GaugeMaterials[0])
                    GaugeMaterials[0]->SetParent(Material);
            }
            if (UMaterialInstanceConstant* Own = GaugeMaterials[0])
            {
                Own->SetScalarParameterValue(FName(TEXT("anim_switch")), bSprinting ? 1.0f : 0.0f);
                Own->SetVectorParameterValue(FName(TEXT("Scale")), FLinearColor(1.0f, Shown, 1.0f, 1.0f));
                Own->SetVectorParameterValue(FName(TEXT("Color")), Draw.Colour);
                Draw.Surface = Own;
            }
        }
        PellMenuScreen_DrawPreparedWidget(Canvas, Draw);
    }

    for (int32 Id : FramesOver)
        DrawWidget(Canvas, Id, AnchorWidget);

    if (bSprinting && Sprint)
    {
        const FDaxFieldParticleEntry& Entry = ParticleEntries[0];
        // The window's position is the fallback for an entry without the widget flag.
        FVector2D At(X, Y);
        if (Entry.Flags & DAXFIELDPARAM_EFFECT_AT_WIDGET)
            At = WidgetCentre(*this, FindChildWidget(Entry.WidgetIndex));
        const float Depth = GetComponentScreenPosition(*Sprint).Z;
        // The same cut as the bar's moves the effect down, so it follows the falling edge. The
        // depth is read back first because the call sets all three coordinates.
        SetComponentScreenPosition(*Sprint, At.X, At.Y + Cut, Depth);
        Sprint->SetActive(true);
        Sprint->SetDisp2(true, Sprint->bHiddenPause);
    }
}
