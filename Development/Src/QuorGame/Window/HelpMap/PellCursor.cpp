/*
 * Shows a map cursor as a particle effect, in one form placed by the component's translation and
 * in the other by screen coordinates. Creating a cursor hangs the effect on an actor; a move call
 * then stores a target and a rate, and the cursor's own tick covers that share of the remaining
 * distance while Hold is 0. The step ignores the frame time, so the glide's speed depends on the
 * tick rate. The effects are rooted, so they live until Release, which destruction also calls.
 */
#include "Development/Src/QuorGame/Window/HelpMap/PellCursor.h"

#include "Development/Src/QuorGame/Window/HelpMap/PellMapBaseInternal.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/World.h"

IMPLEMENT_CLASS(UPellCursor3D)
IMPLEMENT_CLASS(UPellCursor2D)

namespace
{
constexpr const TCHAR* CURSOR3D_PACKAGE = u"MENU_1010_00_INTER";
constexpr const TCHAR* CURSOR3D_EFFECTS[] = {u"ui_vfx_ico_004", u"ui_vfx_ico_005"};
constexpr const TCHAR* CURSOR2D_PACKAGE = u"MENU_9000_00_INTER";
constexpr const TCHAR* CURSOR2D_EFFECTS[] = {u"ui_vfx_ico_002", u"ui_vfx_ico_012"};

// The effect of a kind (0 or 1; any other kind takes the first).
const TCHAR* _EffectOf(const TCHAR* const (&Names)[2], int32 Kind)
{
    return Names[Kind == 1 ? 1 : 0];
}

// A rooted transient effect component of Template attached to Owner; the
// VFX flags are set before the attach, which picks the scene it draws in.
UParticleSystemComponent* _MakeEffect(UParticleSystem* Template, AActor* Owner, uint32 VFXFlags = 0)
{
    // Owner must not be null; both Create methods return early when they find no actor.
    auto* Component = ConstructObject<UVFXParticleSystemComponent>(GetTransientPackage());
    if (!Component)
        return nullptr;
    Component->SetFlags(RF_Transient);
    // Keeps the collector away from the component until _DropEffect takes it off the root again.
    Component->AddToRoot();
    Component->SetTemplate(Template);
    Component->VFXFlags |= VFXFlags;
    Owner->AttachComponent(Component);
    return Component;
}

// Detached, stopped and let go; the pointer is cleared.
void _DropEffect(UParticleSystemComponent*& Component)
{
    // Null is accepted, so Release may run twice or on a cursor that was never created.
    if (!Component)
        return;
    Component->ReleaseVFX();
    Component->RemoveFromRoot();
    Component->MarkPendingKill();
    Component = nullptr;
}
} // namespace

// ---- 3-D cursor ----

UPellCursor3D::UPellCursor3D() : FTickableObject(false)
{
    // Registration is left to this test so that the class's template object is not ticked; only
    // real instances are.
    if (!IsTemplate())
        Register();
}

void UPellCursor3D::AddReferencedObjects(TArray<UObject*>& Out)
{
    UObject::AddReferencedObjects(Out);
    if (Owner)
        Out.push_back(Owner);
    if (Effect)
        Out.push_back(Effect);
}

void UPellCursor3D::FinishDestroy()
{
    // Must come before the base call, while the object can still let its rooted effect go.
    Release();
    UObject::FinishDestroy();
}

void UPellCursor3D::UpdateMove()
{
    if (!Effect)
        return;
    // A reference, so the steps below write straight into the component. With Rate 0.25, X 0 and
    // TargetX 100, the first tick gives 25 and the second 43.75; the steps shrink as the target
    // gets near.
    FVector& Where = Effect->Translation;
    if (AxisFlags & PCUR_AxisX)
        Where.X += Rate * (TargetX - Where.X);
    if (AxisFlags & PCUR_AxisY)
        Where.Y += Rate * (TargetY - Where.Y);
    if (AxisFlags & PCUR_AxisZ)
        Where.Z += Rate * (TargetZ - Where.Z);
    // Writing the translation alone does not move the effect; this call rebuilds its transform
    // under the unchanged parent.
    Effect->SetTransformAndUpdate(Effect->GetParentToWorld());
}

FVector UPellCursor3D::GetPosition() const
{
    // Without an effect the answer is the zero vector, which a caller cannot tell from a cursor at
    // the origin.
    return Effect ? Effect->Translation : FVector();
}

void UPellCursor3D::SetPosition(float X, float Y, float Z)
{
    if (!Owner || !Effect)
        return;
    // The target is left alone: unless the cursor is held, the next tick glides on from here
    // towards the last target.
    Effect->Translation = FVector(X, Y, Z);
    Effect->SetTransformAndUpdate(Effect->GetParentToWorld());
}

void UPellCursor3D::MoveTo(float X, float Y, float Z, float InRate, bool bMoveX, bool bMoveY, bool bMoveZ)
{
    TargetX = X;
    TargetY = Y;
    TargetZ = Z;
    Rate = InRate;
    Hold = 0;
    // The flags are replaced as a whole, so an axis not asked for stops and keeps its coordinate,
    // even in the middle of an earlier glide.
    AxisFlags = (bMoveX ? PCUR_AxisX : 0u) | (bMoveY ? PCUR_AxisY : 0u) | (bMoveZ ? PCUR_AxisZ : 0u);
}

void UPellCursor3D::Create(int32 Kind)
{
    if (CursorFlags & PCUR3D_Created)
        return;
    CursorFlags |= PCUR3D_Created;
    auto* Template = LoadObject<UParticleSystem>(CURSOR3D_PACKAGE, _EffectOf(CURSOR3D_EFFECTS, Kind));
    // The world's keyed actor is preferred; the manager's global actor is the fallback.
    Owner = GWorld ? GWorld->FindKeyedActor(VORLKEY_Global) : nullptr;
    if (!Owner)
        Owner = FVFXVorlManager::GetVFXGlobalActor();
    if (!Owner)
        return;
    Effect = _MakeEffect(Template, Owner);
}

void UPellCursor3D::Release()
{
    _DropEffect(Effect);
}

void UPellCursor3D::Tick(float)
{
    if (Effect && Hold == 0)
        UpdateMove();
}

// ---- 2-D cursor ----

UPellCursor2D::UPellCursor2D() : FTickableObject(false)
{
    if (!IsTemplate())
        Register();
}

void UPellCursor2D::AddReferencedObjects(TArray<UObject*>& Out)
{
    UObject::AddReferencedObjects(Out);
    if (Owner)
        Out.push_back(Owner);
    if (m_PSComp)
        Out.push_back(m_PSComp);
}

void UPellCursor2D::FinishDestroy()
{
    Release();
    UObject::FinishDestroy();
}

void UPellCursor2D::UpdateMove()
{
    if (!m_PSComp)
        return;
    // The place is read back from the component on each step and its Z is handed on unchanged.
    // Unlike the 3-D cursor, both axes move at all times.
    const FVector Where = GetComponentScreenPosition(*m_PSComp);
    SetComponentScreenPosition(*m_PSComp, Where.X + Rate * (TargetX - Where.X),
                               Where.Y + Rate * (TargetY - Where.Y), Where.Z);
}

FVector2D UPellCursor2D::GetPosition() const
{
    if (!m_PSComp)
        return FVector2D(0.0f, 0.0f);
    const FVector Where = GetComponentScreenPosition(*m_PSComp);
    return FVector2D(Where.X, Where.Y);
}

void UPellCursor2D::SetPosition(float X, float Y)
{
    // X and Y jump at once, while the depth the effect already has is kept.
    if (Owner && m_PSComp)
        SetComponentScreenPosition(*m_PSComp, X, Y, GetComponentScreenPosition(*m_PSComp).Z);
}

void UPellCursor2D::SetActive(bool bOn)
{
    if (!m_PSComp)
        return;
    m_PSComp->SetActive(bOn);
    // Off hides the particles still alive too.
    m_PSComp->SetDisp2(bOn, false);
}

void UPellCursor2D::SetColor(float R, float G, float B, float A)
{
    if (m_PSComp)
        m_PSComp->SetVFXColor(R, G, B, A);
}

void UPellCursor2D::MoveTo(float X, float Y, float InRate)
{
    TargetX = X;
    TargetY = Y;
    Rate = InRate;
    Hold = 0;
}

void UPellCursor2D::Create(int32 Kind)
{
    if (CursorFlags & PCUR2D_Created)
        return;
    AActor* Actor = PellUI_GetEffectActor();
    // The Created bit is not set yet, so a call made before the effect actor exists can simply be
    // repeated later.
    if (!Actor)
        return;
    Actor->SetFlags(RF_Transient);
    auto* Template = LoadObject<UParticleSystem>(CURSOR2D_PACKAGE, _EffectOf(CURSOR2D_EFFECTS, Kind));
    Owner = Actor;
    m_PSComp = _MakeEffect(Template, Owner, PellMapBase::PSCFLAG_UIEffect);
    CursorFlags |= PCUR2D_Created;
    // Held until the first MoveTo; otherwise the next tick would pull the cursor towards a target
    // nobody has given yet.
    Hold = 1;
}

void UPellCursor2D::Release()
{
    _DropEffect(m_PSComp);
    Owner = nullptr;
    // Released, the cursor may be created again.
    CursorFlags &= ~PCUR2D_Created;
}

void UPellCursor2D::Tick(float)
{
    if (Owner && Hold == 0)
        UpdateMove();
}
