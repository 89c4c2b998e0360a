/*
 * Keeps scene objects in step with the colliding actors and answers the world's traces and moves
 * from that scene. A query first brings the records up to date, then asks the scene with
 * AcceptRecord as filter; FillHit turns the answer back into an actor through the record stored as
 * user data. A move sweeps the actor's cylinder, stops short of the contact and syncs the record
 * at once, so the next query sees it. The physics tick syncs, runs fixed steps, then calls the
 * post-physics receivers.
 */
#include "Platform/Engine/WorldCollision.h"

#include "Platform/Core/Log.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <algorithm>
#include <unordered_map>

IMPLEMENT_CLASS(UPhysicalMaterialPropertyBase)
IMPLEMENT_CLASS(UPhysicalMaterial)

namespace
{
// The kinds a trace can select; ragdoll bodies and other scene objects use bits above these.
constexpr uint32 CollisionKinds = TRACE_AllColliding;
constexpr uint32 LevelKinds = TRACE_Level | TRACE_LevelGeometry | TRACE_Terrain;
constexpr uint32 MovingKinds = TRACE_Pawns | TRACE_Movers | TRACE_Others;
// How far a move stops short of what it hits, so the next one starts free.
constexpr float MoveBackOff = 0.1f;

// What AcceptRecord knows of the asking trace. The query keeps a pointer to it, so it must outlive
// the query.
struct FTraceContext
{
    const AActor* Source;
    bool bBlockingOnly;
    bool bSkipRiders = false; // actors standing on Source (it carries them)
};

bool AcceptRecord(const void* Context, int32, void* UserData);

// A query over the kinds of TraceFlags through AcceptRecord with Context.
FPhysicsQuery MakeQuery(uint32 Kinds, uint32 TraceFlags, const FTraceContext& Context)
{
    FPhysicsQuery Query;
    // Drops the bits that select no kind: TRACE_World | TRACE_Material is 0x2886 and leaves
    // 0x2086.
    Query.CategoryMask = Kinds & CollisionKinds;
    Query.Filter = &AcceptRecord;
    Query.FilterContext = &Context;
    Query.bStopAtAnyHit = (TraceFlags & TRACE_StopAtAnyHit) != 0;
    return Query;
}

// UserData is the FRecord that Update gave with the object; an object without one is turned away.
// A null Source excludes no actor.
bool AcceptRecord(const void* Context, int32, void* UserData)
{
    const auto* Ctx = static_cast<const FTraceContext*>(Context);
    const auto* Record = static_cast<const FWorldCollision::FRecord*>(UserData);
    if (!Record || !Record->Actor || Record->Actor == Ctx->Source || Record->Actor->bDeleteMe)
        return false;
    // Needs a Source: with null, each actor that has no Base would be skipped.
    if (Ctx->bSkipRiders && Record->Actor->Base == Ctx->Source)
        return false;
    return !Ctx->bBlockingOnly || Record->Actor->bBlockActors;
}
} // namespace

void UPhysicalMaterial::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UPhysicalMaterial, Friction, CPF_Edit);
    VDK_PROPERTY(UPhysicalMaterial, Restitution, CPF_Edit);
    VDK_PROPERTY(UPhysicalMaterial, Density, CPF_Edit);
    VDK_PROPERTY(UPhysicalMaterial, Parent, CPF_Edit);
    VDK_PROPERTY(UPhysicalMaterial, PhysicalMaterialProperty, CPF_Edit);
}

UPhysicalMaterialPropertyBase* UPhysicalMaterial::GetPhysicalMaterialProperty() const
{
    // A parent chain that loops back ends the walk.
    int32 Depth = 0;
    // Looks at this material and at most 63 parents.
    for (const UPhysicalMaterial* M = this; M && Depth < 64; M = M->Parent, ++Depth)
        if (M->PhysicalMaterialProperty)
            return M->PhysicalMaterialProperty;
    return nullptr;
}

void appRegisterPhysicsClasses()
{
    UPhysicalMaterial::StaticClass();
    UCylinderComponent::StaticClass();
    UStaticMeshCollisionComponent::StaticClass();
    UBrushComponent::StaticClass();
}

bool appFootPlacementLineCheck(const USkeletalMeshComponent* SkelComp, const FVector& Start,
                               const FVector& End, FVector& OutHitLocation)
{
    AActor* Owner = SkelComp ? SkelComp->GetOwner() : nullptr;
    UWorld* World = Owner ? Owner->GetWorld() : nullptr;
    FCheckResult Hit;
    // SingleLineCheck answers true for a clear path, so true here means no ground, and
    // OutHitLocation stays untouched.
    if (!World || World->SingleLineCheck(Hit, Owner, End, Start, TRACE_World))
        return false;
    OutHitLocation = Hit.Location;
    return true;
}

// The order of the tests decides where several apply: a pawn stays TRACE_Pawns even in
// PHYS_Interpolating, while world geometry in that mode becomes TRACE_Movers. A null actor gives
// 0, which no trace mask matches.
uint32 GetCollisionKind(AActor* Actor)
{
    if (!Actor)
        return 0;
    if (Actor->GetAPawn())
        return TRACE_Pawns;
    if (Actor->IsVolumeBrush())
        return TRACE_Volumes;
    if (Actor->Physics == PHYS_Interpolating)
        return TRACE_Movers;
    if (Actor->bWorldGeometry)
        return Cast<UBrushComponent>(Actor->CollisionComponent) ? TRACE_Level : TRACE_LevelGeometry;
    return TRACE_Others;
}

FWorldCollision::FRecord* FWorldCollision::FindRecord(AActor* Actor)
{
    for (auto& Record : Records)
        if (Record->Actor == Actor)
            return Record.get();
    return nullptr;
}

// Does the least that is needed: rebuilds the scene object when the component or kind changed,
// otherwise resizes or moves it when the values differ from those last given to the scene.
void FWorldCollision::Update(FRecord& Record)
{
    AActor* Actor = Record.Actor;
    // The kind depends on the class, the component and the physics mode only.
    // A component without a usable shape is tried once (one warning), not
    // again each frame, until the component or its kind changes.
    if (Record.Component != Actor->CollisionComponent || Record.Physics != Actor->Physics ||
        (Record.Object == INDEX_NONE && !Record.bNoShape))
    {
        // A new physics mode need not mean a new kind. A pawn keeps TRACE_Pawns, so its mode is
        // noted and its object stays; a TRACE_Others actor entering PHYS_Interpolating becomes
        // TRACE_Movers and is rebuilt.
        const uint32 Kind = GetCollisionKind(Actor);
        if (Record.Component == Actor->CollisionComponent && Record.Kind == Kind &&
            (Record.Object != INDEX_NONE || Record.bNoShape))
            Record.Physics = Actor->Physics;
        else
        {
            if (Record.Object != INDEX_NONE)
                Scene.RemoveObject(Record.Object);
            Record.Component = Actor->CollisionComponent;
            Record.Kind = Kind;
            Record.Physics = Actor->Physics;
            Record.Location = Actor->Location;
            Record.Rotation = Actor->Rotation;
            Record.bCylinder = GetCylinderSize(Record.Component, Record.Radius, Record.Height);
            // The record's address goes into the scene as user data. Records are held by
            // unique_ptr, so it survives growth and sorting of the array.
            Record.Object = CreateComponentCollision(Record.Component, Scene, Actor->Location,
                                                     Actor->Rotation, Kind, &Record);
            Record.bNoShape = Record.Object == INDEX_NONE;
            return;
        }
    }
    if (Record.Object == INDEX_NONE)
        return;
    if (Record.bCylinder)
    {
        const auto* Cyl = static_cast<const UCylinderComponent*>(Record.Component);
        if (Cyl->CollisionRadius != Record.Radius || Cyl->CollisionHeight != Record.Height)
        {
            Scene.SetCylinderSize(Record.Object, Cyl->CollisionRadius, Cyl->CollisionHeight);
            Record.Radius = Cyl->CollisionRadius;
            Record.Height = Cyl->CollisionHeight;
        }
    }
    if (Actor->Location != Record.Location || Actor->Rotation != Record.Rotation)
    {
        Scene.SetTransform(Record.Object, Actor->Location, FQuat(Actor->Rotation));
        Record.Location = Actor->Location;
        Record.Rotation = Actor->Rotation;
    }
}

// Stamps the record of each actor that should collide, then drops the records whose stamp is old.
void FWorldCollision::Sync()
{
    ++Stamp;
    const TArray<AActor*>& Actors = World.GetActors();
    // Records follow the actor list's order, so the walk usually finds each at once.
    size_t Next = 0;
    for (AActor* Actor : Actors)
    {
        if (!Actor || Actor->bDeleteMe || Actor->IsPendingKill() || !Actor->bCollideActors ||
            !Actor->CollisionComponent)
            continue;
        FRecord* Record = nullptr;
        // With records A, B, C and actors A, C, the walk finds B where C is wanted and searches
        // for C. Next ends at 2 against 3 records, which leads to the removal of B below.
        if (Next < Records.size() && Records[Next]->Actor == Actor)
            Record = Records[Next].get();
        else if (!(Record = FindRecord(Actor)))
        {
            Records.push_back(std::make_unique<FRecord>());
            Record = Records.back().get();
            Record->Actor = Actor;
        }
        ++Next;
        Update(*Record);
        Record->Stamp = Stamp;
    }
    SyncedActors = Actors;
    // These are bare pointers into Records, so they go before a record can be freed.
    MovingRecords.clear();
    if (Next == Records.size())
    {
        bool bAllSeen = true;
        for (auto& Record : Records)
            bAllSeen = bAllSeen && Record->Stamp == Stamp;
        if (bAllSeen)
        {
            for (auto& Record : Records)
                if (Record->Kind & MovingKinds)
                    MovingRecords.push_back(Record.get());
            return;
        }
    }
    TArray<std::unique_ptr<FRecord>> Kept;
    for (auto& Record : Records)
    {
        // The scene object must go before its record is freed, as its user data points there.
        if (Record->Stamp == Stamp)
            Kept.push_back(std::move(Record));
        else if (Record->Object != INDEX_NONE)
            Scene.RemoveObject(Record->Object);
    }
    Records = std::move(Kept);
    // Keep the actor list's order for the next walk.
    std::unordered_map<AActor*, size_t> Order;
    for (size_t I = 0; I < Actors.size(); ++I)
        Order.emplace(Actors[I], I);
    std::stable_sort(Records.begin(), Records.end(),
                     [&](const auto& A, const auto& B) { return Order[A->Actor] < Order[B->Actor]; });
    for (auto& Record : Records)
        if (Record->Kind & MovingKinds)
            MovingRecords.push_back(Record.get());
}

void FWorldCollision::SyncForQuery()
{
    const TArray<AActor*>& Actors = World.GetActors();
    // Compares the pointers, not just the count, so one actor swapped for another is noticed. It
    // must come before the loop, which reads actors through the records.
    if (Actors != SyncedActors)
        return Sync();
    for (FRecord* Record : MovingRecords)
    {
        AActor* Actor = Record->Actor;
        // Sync removes the object of an actor that left collision. It also rebuilds MovingRecords,
        // so the loop must end here.
        if (Actor->bDeleteMe || Actor->IsPendingKill() || !Actor->bCollideActors ||
            !Actor->CollisionComponent)
            return Sync();
        Update(*Record);
    }
}

// An actor without a record, or one that stopped colliding, is left as it is; adding and removing
// is the work of Sync.
void FWorldCollision::SyncActor(AActor* Actor)
{
    if (FRecord* Record = FindRecord(Actor))
    {
        if (Actor->bCollideActors && Actor->CollisionComponent && !Actor->bDeleteMe)
            Update(*Record);
    }
}

// Relies on AcceptRecord having turned away objects without a record, so UserData is read
// unchecked.
void FWorldCollision::FillHit(FCheckResult& Hit, const FPhysicsHit& From, uint32 TraceFlags) const
{
    const auto* Record = static_cast<const FRecord*>(From.UserData);
    Hit = FCheckResult();
    Hit.Actor = Record->Actor;
    Hit.Component = Record->Component;
    Hit.Location = From.Location;
    Hit.Normal = From.Normal;
    Hit.Time = From.Time;
    Hit.Item = From.TriangleIndex;
    if (TraceFlags & TRACE_Material)
        Hit.PhysMaterial = GetComponentPhysMaterial(Record->Component, From.TriangleIndex);
}

// A miss leaves Hit with no actor, Time 1 and Location at End. A zero Extent tests a ray, any
// other a box.
bool FWorldCollision::Trace(FCheckResult& Hit, AActor* Source, const FVector& End, const FVector& Start,
                            uint32 TraceFlags, const FVector& Extent)
{
    Hit = FCheckResult();
    Hit.Location = End;
    SyncForQuery();
    const FTraceContext Context{Source, (TraceFlags & TRACE_Blocking) != 0};
    const FPhysicsQuery Query = MakeQuery(TraceFlags, TraceFlags, Context);
    if (Query.CategoryMask == 0)
        return false;
    FPhysicsHit Found;
    const bool bHit = Extent.IsZero() ? Scene.RayTest(Start, End, Query, Found)
                                      : Scene.SweepTest(ESweepShape::Box, Extent, Start, End, Query, Found);
    if (bHit)
        FillHit(Hit, Found, TraceFlags);
    return bHit;
}

void FWorldCollision::TraceAll(TArray<FCheckResult>& Hits, AActor* Source, const FVector& End,
                               const FVector& Start, uint32 TraceFlags, const FVector& Extent)
{
    Hits.clear();
    SyncForQuery();
    const FTraceContext Context{Source, (TraceFlags & TRACE_Blocking) != 0};
    const FPhysicsQuery Query = MakeQuery(TraceFlags, TraceFlags & ~uint32(TRACE_StopAtAnyHit), Context);
    if (Query.CategoryMask == 0)
        return;
    TArray<FPhysicsHit> Found;
    if (Extent.IsZero())
        Scene.RayTestAll(Start, End, Query, Found);
    else
        Scene.SweepTestAll(ESweepShape::Box, Extent, Start, End, Query, Found);
    for (const FPhysicsHit& F : Found)
    {
        Hits.emplace_back();
        FillHit(Hits.back(), F, TraceFlags);
        // Pawn, mover, wall, pawn gives three hits. This depends on Found being ordered along the
        // path.
        if (static_cast<const FRecord*>(F.UserData)->Kind & LevelKinds)
            break; // the level ends the trace
    }
}

// Sweeps from the actor's present location, so it must run before the move is applied. An actor
// without a cylinder, a zero Delta or both collide flags off gives no hit, and MoveActor then
// applies the whole Delta.
bool FWorldCollision::SweepActor(FCheckResult& Hit, AActor* Actor, const FVector& Delta)
{
    Hit = FCheckResult();
    float Radius = 0, Height = 0;
    if (!Actor || Delta.IsZero() || !GetCylinderSize(Actor->CollisionComponent, Radius, Height))
        return false;
    uint32 Mask = 0;
    if (Actor->bCollideWorld)
        Mask |= LevelKinds | TRACE_Movers;
    if (Actor->bCollideActors)
        Mask |= TRACE_Pawns | TRACE_Movers | TRACE_Others;
    if (Mask == 0)
        return false;
    SyncForQuery();
    // Passes over what stands on the actor, which would otherwise block its own carrier; MoveActor
    // takes it along afterwards.
    const FTraceContext Context{Actor, true, true};
    const FPhysicsQuery Query = MakeQuery(Mask, 0, Context);
    FPhysicsHit Found;
    if (!Scene.SweepTest(ESweepShape::Cylinder, FVector(Radius, Radius, Height), Actor->Location,
                         Actor->Location + Delta, Query, Found))
        return false;
    FillHit(Hit, Found, TRACE_Material);
    return true;
}

void FWorldCollision::AddPostPhysics(FPostPhysicsReceiver* Receiver)
{
    if (Receiver && std::find(PostPhysics.begin(), PostPhysics.end(), Receiver) == PostPhysics.end())
        PostPhysics.push_back(Receiver);
}

void FWorldCollision::RemovePostPhysics(FPostPhysicsReceiver* Receiver)
{
    PostPhysics.erase(std::remove(PostPhysics.begin(), PostPhysics.end(), Receiver), PostPhysics.end());
}

void FWorldCollision::RunPostPhysics(float DeltaSeconds)
{
    // A receiver may leave (or add another) while the list runs.
    const TArray<FPostPhysicsReceiver*> Receivers = PostPhysics;
    // Looks each receiver up in the live list without following the pointer, so one removed by an
    // earlier receiver is not called. One added now waits for the next run.
    for (FPostPhysicsReceiver* R : Receivers)
        if (std::find(PostPhysics.begin(), PostPhysics.end(), R) != PostPhysics.end())
            R->PostPhysicsUpdate(DeltaSeconds);
}

// Made on first use, and held by a shared_ptr because FWorldCollision derives from
// enable_shared_from_this.
FWorldCollision& UWorld::GetCollision()
{
    if (!Collision)
        Collision = std::make_shared<FWorldCollision>(*this);
    return *Collision;
}

FPhysicsScene& UWorld::GetPhysicsScene()
{
    return GetCollision().GetScene();
}

// True means the path is clear, the reverse of Trace and of MultiLineCheck.
bool UWorld::SingleLineCheck(FCheckResult& Hit, AActor* SourceActor, const FVector& End, const FVector& Start,
                             uint32 TraceFlags, const FVector& Extent, void*)
{
    return !GetCollision().Trace(Hit, SourceActor, End, Start, TraceFlags, Extent);
}

bool UWorld::MultiLineCheck(TArray<FCheckResult>& OutHits, const FVector& End, const FVector& Start,
                            const FVector& Extent, uint32 TraceFlags, AActor* SourceActor, void*)
{
    GetCollision().TraceAll(OutHits, SourceActor, End, Start, TraceFlags, Extent);
    return !OutHits.empty();
}

// True means the move was handled, even if it was blocked at once; Hit.Actor tells whether
// something stopped it. The rotation is set without a sweep.
bool UWorld::MoveActor(AActor* Actor, const FVector& Delta, const FRotator& NewRotation, uint32,
                       FCheckResult& Hit)
{
    Hit = FCheckResult();
    if (!Actor || Actor->bDeleteMe || !appIsFinite(Delta.X) || !appIsFinite(Delta.Y) || !appIsFinite(Delta.Z))
        return false;
    FWorldCollision& C = GetCollision();
    FVector Applied = Delta;
    if (C.SweepActor(Hit, Actor, Delta))
    {
        // Stop MoveBackOff short; closer than twice that, stay: the sweep's
        // contact is a little loose, and repeated short moves would creep in.
        const float Length = Delta.Size();
        const float Free = Hit.Time * Length;
        // A move of 10 with contact at 0.5 has 5 free and becomes 0.49, so 4.9 is travelled;
        // contact at 0.015 leaves 0.15 free and the actor stays. SweepActor refuses a zero Delta,
        // so Length can be divided by.
        Hit.Time = Free > 2 * MoveBackOff ? (Free - MoveBackOff) / Length : 0.0f;
        Applied = Delta * Hit.Time;
        Hit.Location = Actor->Location + Applied;
    }
    Actor->Location = Actor->Location + Applied;
    Actor->Rotation = NewRotation;
    C.SyncActor(Actor);
    // What stands on the actor rides along.
    if (!Applied.IsZero())
        for (AActor* Other : Actors)
            if (Other && Other != Actor && Other->Base == Actor && Other->BaseBone == NAME_None &&
                !Other->bDeleteMe)
            {
                // Riders shift by the distance really travelled, without a sweep of their own, and
                // do not pass it on to their own riders.
                Other->Location = Other->Location + Applied;
                C.SyncActor(Other);
            }
    return true;
}

void UWorld::TickPhysics(float DeltaSeconds)
{
    // The negated comparison also refuses NaN.
    if (IsPaused() || !(DeltaSeconds > 0) || !appIsFinite(DeltaSeconds))
        return;
    FWorldCollision& C = GetCollision();
    C.Sync();
    C.PendingTime += DeltaSeconds;
    int32 Step = 0;
    // Time is spent in whole steps: with 2.5 pending and at least two allowed, two run and half a
    // step waits for the next frame. If the limit ends the loop with 3.25 left, a quarter is kept.
    for (; Step < FPhysicsScene::MaxSubSteps && C.PendingTime >= FPhysicsScene::FixedStep; ++Step)
    {
        C.PendingTime -= FPhysicsScene::FixedStep;
        const TArray<AActor*> Moving = Actors;
        for (AActor* Actor : Moving)
            if (Actor && !Actor->bDeleteMe && Actor->Physics != PHYS_None)
                Actor->performPhysics(FPhysicsScene::FixedStep);
        C.GetScene().Step(FPhysicsScene::FixedStep);
    }
    // Time past the most steps a frame makes is dropped.
    C.PendingTime = appFmod(C.PendingTime, FPhysicsScene::FixedStep);
    // Receivers get the simulated time, not the frame's, and are not called in a frame too short
    // for a step.
    if (Step > 0)
        C.RunPostPhysics(float(Step) * FPhysicsScene::FixedStep);
}
