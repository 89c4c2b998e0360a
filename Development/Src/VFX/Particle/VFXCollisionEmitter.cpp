/*
 * Turns mesh particles into hit areas for battle units and, outside a running game, draws those
 * areas as lines. Type data creates an instance of its kind; Init places a shape record behind the
 * mesh kind's particle bytes, and OnParticleBounds refills that record before it tests the units.
 * Hits go to the timeline manager one notification at a time. The render data takes the record's
 * offset from the instance and reads the same records from its own particle source, so both sides
 * must agree on the record type and its place. The serial taken at construction is given back at
 * destruction.
 */
#include "Development/Src/VFX/Particle/VFXCollisionEmitter.h"

#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Particle/VFXEditorSupport.h"
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/WrapMath.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/ParticleEmitterInstanceKinds.h"
#include "Platform/Engine/ParticleRenderKinds.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Render/PrimitiveSceneProxy.h"

#include <cmath>

IMPLEMENT_CLASS(UVFXParticleModuleTypeDataCollision)
IMPLEMENT_CLASS(UVFXParticleModuleTypeDataCollisionRect)
IMPLEMENT_CLASS(UVFXParticleModuleTypeDataCollisionCylinder)
IMPLEMENT_CLASS(UVFXParticleModuleTypeDataSound)

namespace
{
// The last serial given; the first instance of the process gets 1.
int32 GLastCollisionSerial = 0;

// Samples of one cylinder at most: a tiny radius over a long sweep would
// otherwise take millions of samples a frame.
constexpr int32 MaxCylinderSamples = 1024;

// Height is left out on purpose: a unit far above or below an area still counts as inside it when
// x and y match.
float Distance2D(const FVector& A, const FVector& B)
{
    return (A - B).Size2D();
}

// Game mode: the editor flag clear or the game flag set.
bool IsGameRunning()
{
    return !GIsEditor || GIsGame;
}
} // namespace

// The instance class chosen here settles both the record's size, through RequiredBytes, and the
// test, through OnParticleBounds. The two belong together, so each kind of type data must create
// its own instance class.
FParticleEmitterInstance* UVFXParticleModuleTypeDataCollision::CreateInstance(UParticleEmitter* Emitter,
                                                                              UParticleSystemComponent*)
{
    return MakeVFXMeshInstance<FVFXParticleCollisionEmitterInstance>(Emitter);
}

FParticleEmitterInstance* UVFXParticleModuleTypeDataCollisionRect::CreateInstance(UParticleEmitter* Emitter,
                                                                                  UParticleSystemComponent*)
{
    return MakeVFXMeshInstance<FVFXParticleCollisionRectEmitterInstance>(Emitter);
}

FParticleEmitterInstance*
UVFXParticleModuleTypeDataCollisionCylinder::CreateInstance(UParticleEmitter* Emitter,
                                                            UParticleSystemComponent*)
{
    return MakeVFXMeshInstance<FVFXParticleCollisionCylinderEmitterInstance>(Emitter);
}

// The three kinds derive side by side from the mesh type data, so each needs its own check. Plain
// mesh type data and the sound kind answer false, as does null.
bool IsVFXCollisionTypeData(const UObject* Module)
{
    return Module && (Module->IsA<UVFXParticleModuleTypeDataCollision>() ||
                      Module->IsA<UVFXParticleModuleTypeDataCollisionRect>() ||
                      Module->IsA<UVFXParticleModuleTypeDataCollisionCylinder>());
}

// ---- Shapes ----

FVFXCollisionRect MakeCollisionRect(const FVector& Centre, const FVector& Size)
{
    // Size counts in units of 100, so half of it is 50 per unit. Size (2, 1) about (0, 0) gives
    // half extents 100 and 50, and corners from (-100, -50) to (100, 50).
    const float HX = 50.0f * Size.X, HY = 50.0f * Size.Y;
    // The corners run around the outline. The unit test relies on 0 and 2 being opposite, and the
    // drawing on neighbours in the array sharing an edge.
    return {{FVector(Centre.X - HX, Centre.Y - HY, Centre.Z), FVector(Centre.X + HX, Centre.Y - HY, Centre.Z),
             FVector(Centre.X + HX, Centre.Y + HY, Centre.Z),
             FVector(Centre.X - HX, Centre.Y + HY, Centre.Z)}};
}

// Start itself is no sample, and the last one may lie past End. With a step of 40 and a distance
// of 100 the count is ceil(2.5) = 3, giving samples 40, 80 and 120 from Start.
TArray<FVector> GetCylinderSamples(const FVFXCollisionCylinder& Cylinder)
{
    TArray<FVector> Samples;
    const float Step = Cylinder.Radius.X;
    // A step of 0 or less takes no samples (it would divide by it).
    if (!(Step > 0.0f))
        return Samples;
    const float D = Distance2D(Cylinder.End, Cylinder.Start);
    const float Count = std::ceil(D / Step);
    // Written as a negated comparison so that a NaN count leaves here too, along with the 0 of a
    // start on the end.
    if (!(Count >= 1.0f))
        return Samples;
    // With z at 0 the samples all keep the height of Start, whatever the height of End.
    FVector Direction(Cylinder.End.X - Cylinder.Start.X, Cylinder.End.Y - Cylinder.Start.Y, 0.0f);
    const float Square = Direction.SizeSquared2D();
    Direction = Square > 1e-8f ? Direction * (1.0f / std::sqrt(Square)) : FVector();
    // The limit is compared as a float, before the conversion, because a count beyond the int32
    // range can't be converted. At the limit the samples keep their spacing and stop short of End:
    // a step of 1 over 5000 covers the first 1024.
    const int32 N = Count < float(MaxCylinderSamples) ? int32(Count) : MaxCylinderSamples;
    for (int32 J = 1; J <= N; ++J)
        Samples.push_back(Cylinder.Start + Direction * (float(J) * Step));
    return Samples;
}

// ---- Instances ----

FVFXParticleCollisionEmitterInstanceBase::FVFXParticleCollisionEmitterInstanceBase()
{
    // The addition wraps instead of overflowing, so serials are distinct only until the counter
    // has gone all the way round.
    GLastCollisionSerial = appWrapAdd(GLastCollisionSerial, 1);
    CollisionSerial = GLastCollisionSerial;
    FVFXVorlManager::GetCollisionOwner(CollisionOwner);
    // The slot is noted while the owner is known to be there; later the pointer alone could not
    // show whether its object still exists.
    CollisionOwnerIndex = CollisionOwner ? CollisionOwner->GetIndex() : INDEX_NONE;
}

FVFXParticleCollisionEmitterInstanceBase::~FVFXParticleCollisionEmitterInstanceBase()
{
    FVFXVorlManager::ReleaseCollision(CollisionSerial);
}

UObject* FVFXParticleCollisionEmitterInstanceBase::GetCollisionOwner() const
{
    if (!CollisionOwner)
        return nullptr;
    // The owner may have been collected since: only the same live object counts.
    UObject* Live = UObject::GetIndexedObject(CollisionOwnerIndex);
    // The stored pointer is only compared, not followed, until the slot proves that it still holds
    // that object. As the stored pointer is not null here, a match also means that Live is not
    // null.
    return Live == CollisionOwner && !Live->IsPendingKill() ? Live : nullptr;
}

bool FVFXParticleCollisionEmitterInstanceBase::CanTestUnits() const
{
    const UObject* Owner = GetCollisionOwner();
    if (!Owner)
        return false;
    // The finished check is an optional hook: while it is not set, a live owner counts as not
    // finished.
    const auto& Links = FVFXVorlManager::CollisionLinks();
    if (Links.IsDirectorFinished && Links.IsDirectorFinished(Owner))
        return false;
    return FVFXVorlManager::GetQuorBattle() && !IsEditorPreviewComponent(Component);
}

template <class TTest> void FVFXParticleCollisionEmitterInstanceBase::ForEachUnitHit(TTest&& Test) const
{
    const AQuorBattle* Battle = FVFXVorlManager::GetQuorBattle();
    if (!Battle)
        return;
    for (int32 Slot = 0; Slot < QUOR_UNIT_PAWN_SLOTS; ++Slot)
    {
        AQuorPawnBase* Unit = Battle->GetUnitPawn(Slot);
        const UPrimitiveComponent* Shape = Unit ? Unit->CollisionComponent : nullptr;
        if (!Shape)
            continue;
        const int32 Hits = Test(*Unit, *Shape, Shape->LocalToWorld.GetOrigin());
        // The manager gets one call per hit, so a test that answers 3 reports the same unit three
        // times.
        for (int32 I = 0; I < Hits; ++I)
            FVFXVorlManager::NotifyCollisionHit(Unit);
    }
}

void FVFXParticleCollisionEmitterInstanceBase::Init()
{
    FVFXParticleMeshEmitterInstance::Init();
    // The mesh kind's RequiredBytes is named outright because the virtual call would add the
    // shape's own size and put the record behind the space asked for. With a payload at 100 and 64
    // mesh bytes, the circle belongs at 164, not 168.
    ShapeOffset = PayloadOffset + int32(FVFXParticleMeshEmitterInstance::RequiredBytes());
}

void FVFXParticleCollisionEmitterInstance::OnParticleBounds(FBaseParticle* Particle, FBox&,
                                                            const FVector& Extent)
{
    auto* Circle = GetShape<FVFXCollisionCircle>(Particle);
    if (!Circle)
        return;
    // The two scales: the mesh's radius and the particle's extent.
    Circle->Radius = 0.45f * BoundsMeshRadius * Extent.X;
    // The record is filled before this check, so the shapes can be drawn even where no units are
    // tested, as in an editor preview.
    if (!CanTestUnits())
        return;
    const float Radius = Circle->Radius;
    const FVector At = Particle->Location;
    // The comparison is strict, so circles that merely touch do not count: a unit of radius 30 and
    // an area of radius 90 meet below a distance of 120.
    ForEachUnitHit([&](const AQuorPawnBase& Unit, const UPrimitiveComponent&, const FVector& Place)
                   { return Unit.CollisionRadius + Radius > Distance2D(Place, At) ? 1 : 0; });
}

void FVFXParticleCollisionRectEmitterInstance::OnParticleBounds(FBaseParticle* Particle, FBox&,
                                                                const FVector&)
{
    auto* Rect = GetShape<FVFXCollisionRect>(Particle);
    if (!Rect)
        return;
    *Rect = MakeCollisionRect(Particle->Location, Particle->Size);
    if (!CanTestUnits())
        return;
    const FVector& A = Rect->Corners[0];
    const FVector& C = Rect->Corners[2];
    // A negative size swaps the corners, so the limits are sorted rather than taken from fixed
    // corners.
    const float MinX = Min(A.X, C.X), MaxX = Max(A.X, C.X);
    const float MinY = Min(A.Y, C.Y), MaxY = Max(A.Y, C.Y);
    ForEachUnitHit(
        [&](const AQuorPawnBase&, const UPrimitiveComponent& Shape, const FVector& Place)
        {
            // The shape's 2D box: its cylinder, else its bounds.
            float R = Shape.BoundsRadius, H = 0.0f;
            GetCylinderSize(&Shape, R, H);
            // The boxes are apart only if a gap shows on some axis. Unlike in the circle test,
            // edges that just touch count as a hit.
            const bool bApart =
                MaxX < Place.X - R || MinX > Place.X + R || MaxY < Place.Y - R || MinY > Place.Y + R;
            return bApart ? 0 : 1;
        });
}

void FVFXParticleCollisionCylinderEmitterInstance::OnParticleBounds(FBaseParticle* Particle, FBox&,
                                                                    const FVector&)
{
    auto* Cylinder = GetShape<FVFXCollisionCylinder>(Particle);
    if (!Cylinder || !Component)
        return;
    Cylinder->Start = Component->LocalToWorld.GetOrigin();
    Cylinder->End = Particle->Location;
    // The same number serves as radius and as step: size x of 2 gives circles of radius 99, placed
    // 99 apart, so neighbours overlap and leave no gap along the sweep.
    Cylinder->Radius = Particle->Size * 49.5f;
    if (!CanTestUnits())
        return;
    const TArray<FVector> Samples = GetCylinderSamples(*Cylinder);
    const float Radius = Cylinder->Radius.X;
    ForEachUnitHit(
        [&](const AQuorPawnBase& Unit, const UPrimitiveComponent&, const FVector& Place)
        {
            int32 Hits = 0;
            for (const FVector& Sample : Samples)
                Hits += Unit.CollisionRadius + Radius > Distance2D(Place, Sample) ? 1 : 0;
            return Hits;
        });
}

// ---- Render data ----

FDynamicVFXCollisionEmitterDataBase::FDynamicVFXCollisionEmitterDataBase(
    FParticleEmitterInstance* Instance, int32 ActiveCount, int32 Stride, const FMaterialRenderProxy* Material,
    uint8 Tag, const FParticleEmitterInstanceType* Kind)
    : FDynamicVFXMeshEmitterData(Instance, ActiveCount, Stride, Material)
{
    EmitterType = Tag;
    // The kind check guards the cast. For another kind of instance, or none, the offset stays 0
    // and Render draws no shapes.
    if (Instance && Instance->IsA(Kind))
        ShapeOffset = static_cast<FVFXParticleCollisionEmitterInstanceBase*>(Instance)->ShapeOffset;
}

void FDynamicVFXCollisionEmitterDataBase::Render(FParticleSystemSceneProxy* Proxy,
                                                 FPrimitiveDrawInterface* PDI, const FSceneView* InView,
                                                 uint32 DPGIndex)
{
    // The shapes are for the effect editor: nothing while the game runs, nor
    // while the effect editors' collision switch is off.
    if (IsGameRunning() || !PDI)
        return;
    if (HasVFXEditorSupport() && !GetVFXEditorSupport()->bShowCollision)
        return;
    if (!BeginRender(Proxy, PDI, InView, DPGIndex))
        return;
    if (Mesh && ShapeOffset > 0)
    {
        int32 Count = Source.ActiveParticleCount;
        // A negative limit means no limit. With 10 active particles and a limit of 4, indices 3
        // down to 0 are visited.
        if (MaxDrawCount >= 0 && MaxDrawCount < Count)
            Count = MaxDrawCount;
        for (int32 I = Count - 1; I >= 0; --I)
        {
            const FBaseParticle& Particle = Source.GetParticle(I);
            if (Particle.RelativeTime >= VFXKillMark)
                continue;
            // A mesh without sections draws no shape.
            for (size_t Section = 0; Section < Mesh->Sections.size(); ++Section)
                DrawShape(PDI, GetParticleTransform(I, InView), Particle, uint8(DPGIndex));
        }
    }
    // Pairs with the BeginRender that succeeded above; an early return added between the two would
    // skip it.
    EndRender(PDI);
}

FDynamicVFXCollisionEmitterData::FDynamicVFXCollisionEmitterData(FParticleEmitterInstance* Instance,
                                                                 int32 ActiveCount, int32 Stride,
                                                                 const FMaterialRenderProxy* Material)
    : FDynamicVFXCollisionEmitterDataBase(Instance, ActiveCount, Stride, Material, VFXDET_Collision,
                                          &FVFXParticleCollisionEmitterInstance::StaticType)
{
}

void FDynamicVFXCollisionEmitterData::DrawShape(FPrimitiveDrawInterface* PDI, const FMatrix& Transform,
                                                const FBaseParticle& Particle, uint8 DPG) const
{
    // The centre comes from the particle's mesh transform, but the radius is the one
    // OnParticleBounds stored.
    DrawCircle(PDI, Transform.GetOrigin(), FVector(1, 0, 0), FVector(0, 1, 0),
               FColor(VFXCOLLISION_ShapeColour), ShapeOf<FVFXCollisionCircle>(Particle).Radius,
               VFXCOLLISION_CircleSides, DPG);
}

FDynamicVFXCollisionRectEmitterData::FDynamicVFXCollisionRectEmitterData(FParticleEmitterInstance* Instance,
                                                                         int32 ActiveCount, int32 Stride,
                                                                         const FMaterialRenderProxy* Material)
    : FDynamicVFXCollisionEmitterDataBase(Instance, ActiveCount, Stride, Material, VFXDET_CollisionRect,
                                          &FVFXParticleCollisionRectEmitterInstance::StaticType)
{
}

void FDynamicVFXCollisionRectEmitterData::DrawShape(FPrimitiveDrawInterface* PDI, const FMatrix&,
                                                    const FBaseParticle& Particle, uint8 DPG) const
{
    const FVFXCollisionRect& Rect = ShapeOf<FVFXCollisionRect>(Particle);
    // The remainder closes the outline by joining corner 3 to corner 0.
    for (int32 I = 0; I < 4; ++I)
        PDI->DrawLine(Rect.Corners[I], Rect.Corners[(I + 1) % 4], FColor(VFXCOLLISION_ShapeColour), DPG);
}

FDynamicVFXCollisionCylinderEmitterData::FDynamicVFXCollisionCylinderEmitterData(
    FParticleEmitterInstance* Instance, int32 ActiveCount, int32 Stride, const FMaterialRenderProxy* Material)
    : FDynamicVFXCollisionEmitterDataBase(Instance, ActiveCount, Stride, Material, VFXDET_CollisionCylinder,
                                          &FVFXParticleCollisionCylinderEmitterInstance::StaticType)
{
}

void FDynamicVFXCollisionCylinderEmitterData::DrawShape(FPrimitiveDrawInterface* PDI, const FMatrix&,
                                                        const FBaseParticle& Particle, uint8 DPG) const
{
    const FVFXCollisionCylinder& Cylinder = ShapeOf<FVFXCollisionCylinder>(Particle);
    // The samples are worked out again from the stored record by the function the unit test uses,
    // so the circles drawn follow the same spacing and limit as those tested.
    for (const FVector& Sample : GetCylinderSamples(Cylinder))
        DrawCircle(PDI, Sample, FVector(1, 0, 0), FVector(0, 1, 0), FColor(VFXCOLLISION_ShapeColour),
                   Cylinder.Radius.X, VFXCOLLISION_CircleSides, DPG);
}
