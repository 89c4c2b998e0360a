/*
 * Lets particles and emitters carry further effects. For each new particle, Spawn makes a child
 * emitter instance and a matrix, lists the child near its parent and keeps handles to both in the
 * particle's payload. Update copies the particle's position, size, rotation and colour into that
 * matrix, which heads the child's ParentMatrices, and cuts the link once the child has left the
 * component's list. KillParticle and ResetModule clear handles only. The second module instead
 * keeps one actor handle in per-instance data, moves that actor with the component and destroys it
 * in ReleaseActor.
 */
#include "Development/Src/VFX/Particle/VFXModuleBurst.h"

#include "Development/Src/VFX/Particle/VFXMatrix.h"
#include "Development/Src/VFX/Particle/VFXModuleSupport.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/World.h"

#include <algorithm>

IMPLEMENT_CLASS(UVFXParticleModuleBurstEmitter)
IMPLEMENT_CLASS(UVFXParticleModuleBurstEfx)

namespace
{
bool IsListed(const TArray<FParticleEmitterInstance*>& List, const FParticleEmitterInstance* Instance)
{
    // Compares addresses only and never reads through Instance.
    return std::find(List.begin(), List.end(), Instance) != List.end();
}

// The emitter of System named Name that is an effect sprite emitter.
UVFXParticleSpriteEmitter* FindChildEmitter(const UParticleSystem* System, FName Name)
{
    // The first match wins when names repeat, and an emitter of another class with the same name
    // is passed over. System must not be null.
    for (UParticleEmitter* Emitter : System->Emitters)
        if (auto* Sprite = Cast<UVFXParticleSpriteEmitter>(Emitter); Sprite && Sprite->EmitterName == Name)
            return Sprite;
    return nullptr;
}
} // namespace

void UVFXParticleModuleBurstEmitter::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleBurstEmitter, ChildEmitterName, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleBurstEmitter, BurstFlags, CPF_Edit);
}

FVFXParticleEmitterInstanceBase* UVFXParticleModuleBurstEmitter::GetChild(FBaseParticle& Particle,
                                                                          int32 Offset)
{
    return ResolveVFXRef<FVFXParticleEmitterInstanceBase>(VFXPayload<FPayload>(Particle, Offset).Child);
}

UVFXMatrix* UVFXParticleModuleBurstEmitter::GetChildMatrix(FBaseParticle& Particle, int32 Offset)
{
    return ResolveVFXRef<UVFXMatrix>(VFXPayload<FPayload>(Particle, Offset).Matrix);
}

// Scans from the back towards the parent. In the list P, A1, A2, B1 a new child of template A gets
// slot 2, behind A2. A child of an unlisted template C also gets 2, the end of the group nearest
// P. When P has no children the slot is P's own index, 0.
int32 UVFXParticleModuleBurstEmitter::FindChildSlot(TArray<FParticleEmitterInstance*>& List,
                                                    const FParticleEmitterInstance* Parent,
                                                    const UParticleEmitter* Child)
{
    // Compacting comes first so that the index returned fits the list the caller then inserts
    // into.
    List.erase(std::remove(List.begin(), List.end(), nullptr), List.end());
    int32 Pos = -1;
    const FParticleEmitterInstance* Group = nullptr;
    for (int32 I = int32(List.size()) - 1; I >= 0; --I)
    {
        FParticleEmitterInstance* Entry = List[size_t(I)];
        // The scan ends at the parent, so children listed in front of it are not considered.
        if (Entry == Parent)
            return Group ? Pos : I;
        const FVFXParticleEmitterInstanceBase* T = AsVFXInstance(Entry);
        // Other emitters and the children of children are skipped and do not break up a group.
        if (!T || T->ParentInstance != Parent)
            continue;
        if (T->SpriteTemplate == Child)
            return I;
        // Neighbouring children of one template form a group. Coming from behind, the first one
        // met is the group's last entry, and Pos stays there until the template changes.
        if (!Group || T->SpriteTemplate != Group->SpriteTemplate)
        {
            Pos = I;
            Group = T;
        }
    }
    // The parent was not in the list: the group found last serves, or -1 when it has no children
    // there.
    return Pos;
}

void UVFXParticleModuleBurstEmitter::Spawn(FParticleEmitterInstance* Owner, int32 Offset, float)
{
    FVFXParticleEmitterInstanceBase* Parent = VFXModuleInstance(Owner);
    if (!Parent || Offset <= 0 || ChildEmitterName.IsNone())
        return;
    UParticleSystemComponent* Component = Parent->Component;
    UVFXParticleSpriteEmitter* Child = FindChildEmitter(Component->Template, ChildEmitterName);
    if (!Child)
        return;
    // Only this one bit of the shared child template is replaced. It is cleared when the burst
    // flag is off, so an earlier setting does not linger.
    Child->EmitterFlags = (Child->EmitterFlags & ~uint32(VFXEMIT_SpawnDisabled)) |
                          ((BurstFlags & VFXBURST_DisableChildSpawn) ? uint32(VFXEMIT_SpawnDisabled) : 0u);

    // A child that could not be listed would belong to no one: none is made.
    const int32 Slot = FindChildSlot(Component->EmitterInstances, Parent, Child);
    if (Slot < 0)
        return;
    FParticleEmitterInstance* Made = Child->CreateInstance(Component);
    FVFXParticleEmitterInstanceBase* X = AsVFXInstance(Made);
    // Nothing has been listed or rooted yet, so deleting the instance is all the cleanup needed;
    // deleting null does nothing.
    if (!X)
    {
        delete Made;
        return;
    }
    X->VFXFlags = (X->VFXFlags & ~uint32(VFXIF_SpawnDisabled)) | VFXIF_ParentRelative;
    X->ParentInstance = Parent;

    // The child's matrix lives in the transient package, held until the child goes.
    auto* M = ConstructObject<UVFXMatrix>(GetTransientPackage());
    // The payload holds a plain number that the garbage collector does not see as a reference, so
    // the root set has to keep the matrix alive.
    M->AddToRoot();
    M->MatrixFlags |= VFXMATRIX_UseCached;
    M->Blend = Child->BlendFactor;
    // Without a template matrix the two weights keep the values the new matrix was constructed
    // with.
    if (Child->Matrix)
    {
        M->PositionScaleWeight = Child->Matrix->PositionScaleWeight;
        M->RotationScaleWeight = Child->Matrix->RotationScaleWeight;
    }

    if (BurstFlags & VFXBURST_DurationFromLifetime)
    {
        // The duration stays -1 when level 0 has no lifetime module. Otherwise the first one
        // decides, evaluated at the parent's emitter time, not at the child's.
        X->EmitterDuration = -1.0f;
        if (const UParticleLODLevel* Level0 = Child->GetLODLevel(0))
            for (UParticleModule* Module : Level0->Modules)
                if (auto* Lifetime = Cast<UParticleModuleLifetime>(Module))
                {
                    X->EmitterDuration = Lifetime->Lifetime.Evaluate(Parent->EmitterTime, Component);
                    break;
                }
    }

    // Slot 2 makes the child entry 3 and moves later entries up by one, so indices and iterators
    // held across this line no longer fit.
    Component->EmitterInstances.insert(Component->EmitterInstances.begin() + Slot + 1, X);
    FBaseParticle& P = *Parent->GetSpawningParticle();
    FPayload& Payload = VFXPayload<FPayload>(P, Offset);
    // Update passes over a particle whose Child handle is zero, so this is what ties the particle
    // to its child.
    SetVFXRef(Payload.Child, X);
    SetVFXRef(Payload.Matrix, M);
    X->InitParameters(Child, Component, true);

    UVFXParticleSpriteEmitter* ParentTemplate = Parent->GetVFXTemplate();
    // The chain runs from the nearest matrix outwards: this particle's, the parent template's
    // (null if it has none), then the parent's own chain. A parent with M1, T0 and template matrix
    // T1 gives its child M2, T1, M1, T0.
    X->ParentMatrices = {M, ParentTemplate ? ParentTemplate->Matrix : nullptr};
    X->ParentMatrices.insert(X->ParentMatrices.end(), Parent->ParentMatrices.begin(),
                             Parent->ParentMatrices.end());

    if (!(BurstFlags & VFXBURST_KeepParentTransform))
        P.Flags |= VFXPF_TransformSkipped;
    P.Flags |= VFXPF_TransformForced;
}

void UVFXParticleModuleBurstEmitter::Update(FParticleEmitterInstance* Owner, int32 Offset, float)
{
    FVFXParticleEmitterInstanceBase* Parent = VFXModuleInstance(Owner);
    if (!Parent || Offset <= 0)
        return;
    // Cleared first and raised again by each particle that still has a listed child, so the parent
    // is held open only as long as one remains.
    Parent->VFXFlags &= ~uint32(VFXIF_NeverComplete);
    const TArray<FParticleEmitterInstance*>& List = Parent->Component->EmitterInstances;
    const auto* Sprite = Cast<UParticleSpriteEmitter>(Parent->SpriteTemplate);
    // Square alignment uses the X size on all axes: a size of (2, 5, 1) becomes a scale of (2, 2,
    // 2).
    const bool bUniform = Sprite && Sprite->ScreenAlignment == PSA_Square;
    const int32 RotationOffset = Parent->GetRotationBlockOffset();
    ForEachMovingParticle(
        *Parent,
        [&](FBaseParticle& P)
        {
            FPayload& Payload = VFXPayload<FPayload>(P, Offset);
            if (!Payload.Child)
                return;
            FVFXParticleEmitterInstanceBase* X = GetChild(P, Offset);
            UVFXMatrix* M = GetChildMatrix(P, Offset);
            // A handle can still resolve after the component has dropped the child, hence the list
            // test too. Clearing both handles makes later updates skip the particle, which itself
            // lives on.
            if (!X || !M || !IsListed(List, X))
            {
                KillParticle(&P, Offset);
                return;
            }
            Parent->VFXFlags |= VFXIF_NeverComplete;
            FVector Position = P.Location;
            if (const FVFXMotionBlock* Motion = Parent->GetMotion(&P))
                Position += Motion->Offset;
            M->CachedTranslation = Position;
            M->CachedScale = bUniform ? FVector(P.Size.X, P.Size.X, P.Size.X) : P.Size;
            // Without a rotation block on the parent the cached rotation is left unchanged.
            if (RotationOffset > 0)
                M->CachedRotation = VFXPayload<FVFXRotationBlock>(P, RotationOffset).Rotation;
            M->ColourScale = P.Color;
            M->RotationOffset = P.Rotation;
            UVFXMatrix::SetDefaultTime(M, Parent->EmitterTime);
        },
        EVFXVisit::NotKilled);
}

void UVFXParticleModuleBurstEmitter::ResetModule(FParticleEmitterInstance* Owner, int32 Offset, float)
{
    if (!Owner || !Owner->ParticleData || Offset <= 0)
        return;
    ForEachMovingParticle(*Owner, [&](FBaseParticle& P) { KillParticle(&P, Offset); });
}

void UVFXParticleModuleBurstEmitter::KillParticle(FBaseParticle* Particle, int32 Offset)
{
    // Only the links are cut: child and matrix are not destroyed here. A second call finds the
    // handles already cleared and changes nothing.
    if (!Particle || Offset <= 0)
        return;
    FPayload& Payload = VFXPayload<FPayload>(*Particle, Offset);
    SetVFXRef(Payload.Child, nullptr);
    SetVFXRef(Payload.Matrix, nullptr);
}

// ---------------------------------------------------------------------------
// Burst effect actor

uint32* UVFXParticleModuleBurstEfx::GetAttachedSlot(FParticleEmitterInstance* Owner) const
{
    if (!Owner || !Owner->SpriteTemplate)
        return nullptr;
    // The index comes from level 0 whatever level is current, so the slot stays the same when the
    // LOD changes.
    const UParticleLODLevel* Level0 = Owner->SpriteTemplate->GetLODLevel(0);
    return Level0 ? reinterpret_cast<uint32*>(Owner->GetModuleInstanceData(Level0->GetModuleIndex(this)))
                  : nullptr;
}

AActor* UVFXParticleModuleBurstEfx::GetAttachedActor(FParticleEmitterInstance* Owner) const
{
    const uint32* Slot = GetAttachedSlot(Owner);
    return Slot ? ResolveVFXRef<AActor>(*Slot) : nullptr;
}

void UVFXParticleModuleBurstEfx::SetAttachedActor(FParticleEmitterInstance* Owner, AActor* Actor) const
{
    if (uint32* Slot = GetAttachedSlot(Owner))
        SetVFXRef(*Slot, Actor);
}

void UVFXParticleModuleBurstEfx::Update(FParticleEmitterInstance* Owner, int32, float)
{
    AActor* Actor = GetAttachedActor(Owner);
    // An actor is found only through a non-null Owner, so Owner can be read once Actor has passed.
    if (!Actor || !Owner->Component)
        return;
    const FMatrix& ToWorld = Owner->Component->LocalToWorld;
    // Only position and rotation follow the component; its scale is not passed on.
    Actor->SetLocation(ToWorld.GetOrigin());
    Actor->SetRotation(ToWorld.Rotator());
}

void UVFXParticleModuleBurstEfx::ReleaseActor(FParticleEmitterInstance* Owner)
{
    if (AActor* Actor = GetAttachedActor(Owner))
        if (UWorld* World = Actor->GetWorld())
            World->DestroyActor(Actor);
    // Cleared even when the actor had no world to destroy it, so the slot never keeps a released
    // actor.
    SetAttachedActor(Owner, nullptr);
}
