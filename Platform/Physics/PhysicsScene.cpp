/*
 * Wraps a Bullet dynamics world behind integer ids. The Add methods check their input, build a
 * shape and hand it to FImpl, which puts the object in the first free slot and stores that slot's
 * index in the Bullet object, so that hits and joints can be traced back to an id. Ray and sweep
 * queries fill an FGather through a Bullet callback, which filters candidates, settles normals and
 * keeps either the best hit or one per object. Bullet holds plain pointers to objects and joints,
 * so both leave the world before they are freed.
 */
#include "Platform/Physics/PhysicsScene.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <vector>

namespace
{
btVector3 ToBt(const FVector& V)
{
    return btVector3(V.X, V.Y, V.Z);
}

FVector FromBt(const btVector3& V)
{
    return FVector(float(V.x()), float(V.y()), float(V.z()));
}

btQuaternion ToBt(const FQuat& Q)
{
    return btQuaternion(Q.X, Q.Y, Q.Z, Q.W);
}

FQuat FromBt(const btQuaternion& Q)
{
    return FQuat(float(Q.x()), float(Q.y()), float(Q.z()), float(Q.w()));
}

// Our rotations are row-vector matrices; Bullet's quaternion rotates the same
// way once both use the same (X, Y, Z, W) convention, which FQuat does.
btTransform MakeTransform(const FVector& Location, const FQuat& Rotation)
{
    return btTransform(ToBt(Rotation), ToBt(Location));
}

bool AllFinite(const TArray<float>& Values)
{
    return std::all_of(Values.begin(), Values.end(), [](float F) { return appIsFinite(F); });
}

bool IsFiniteVector(const FVector& V)
{
    return appIsFinite(V.X) && appIsFinite(V.Y) && appIsFinite(V.Z);
}

// True when the points span a volume (not all on one plane).
bool SpansVolume(const TArray<float>& Points)
{
    // Takes point 0 as the origin, looks for two more points that make a plane with it, then for a
    // point off that plane. With (0,0,0), (1,0,0), (0,1,0) and (0,0,1) the normal is (0,0,1) and
    // the last point lies 1 away, so the answer is true; with (1,1,0) as the last point every
    // distance is 0. A flat set is searched in full, at a cost that grows with the cube of the
    // point count.
    const size_t N = Points.size() / 3;
    auto P = [&](size_t I) { return FVector(Points[I * 3], Points[I * 3 + 1], Points[I * 3 + 2]); };
    for (size_t B = 1; B < N; ++B)
        for (size_t C = B + 1; C < N; ++C)
        {
            const FVector Normal = (P(B) - P(0)) ^ (P(C) - P(0));
            // Points in a line, or nearly so, give no usable normal; another pair may.
            if (Normal.SizeSquared() < 1e-6f)
                continue;
            for (size_t D = 1; D < N; ++D)
                if (Abs((P(D) - P(0)) | Normal.SafeNormal()) > 1e-3f)
                    return true;
        }
    return false;
}
} // namespace

// One slot's worth of Bullet data. Members are destroyed in reverse order, so Object goes before
// the Shape it points to. The mesh arrays live here because Bullet reads them in place for as long
// as the mesh shape is used.
struct FPhysicsObject
{
    std::unique_ptr<btCollisionShape> Shape;
    std::unique_ptr<btCollisionObject> Object; // a btRigidBody for rigid bodies
    std::vector<btScalar> MeshVertices;
    std::vector<int> MeshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> MeshData;
    // Not owned; handed back as it is in hits and to the query filter.
    void* UserData = nullptr;
    uint32 Category = 0;
    bool bRigid = false;
};

// World is built from the addresses of the four members above it, so it must stay declared after
// them. Objects and Joints come after World and are therefore destroyed first, which is why the
// scene's destructor empties the world beforehand.
struct FPhysicsScene::FImpl
{
    btDefaultCollisionConfiguration Configuration;
    btCollisionDispatcher Dispatcher{&Configuration};
    btDbvtBroadphase Broadphase;
    btSequentialImpulseConstraintSolver Solver;
    btDiscreteDynamicsWorld World{&Dispatcher, &Broadphase, &Solver, &Configuration};
    std::vector<std::unique_ptr<FPhysicsObject>> Objects; // by id; null slots are free
    // The index is the joint's id. Removal leaves a null slot that is not filled again, unlike in
    // Objects.
    std::vector<std::unique_ptr<btTypedConstraint>> Joints;
    int32 LiveObjects = 0;

    // Null for a negative id, one past the end, or a freed slot; the public methods rely on this
    // to ignore bad ids.
    FPhysicsObject* Get(int32 Id) const
    {
        return Id >= 0 && size_t(Id) < Objects.size() ? Objects[size_t(Id)].get() : nullptr;
    }

    int32 Add(std::unique_ptr<FPhysicsObject> Obj, const btTransform& Transform, uint32 Category, uint32 Mask)
    {
        // The lowest free slot is taken: with ids 0, 1 and 2 in use and 1 removed, the next object
        // becomes 1. An id kept after removal can therefore come to name another object.
        size_t Id = 0;
        while (Id < Objects.size() && Objects[Id])
            ++Id;
        if (Id == Objects.size())
            Objects.emplace_back();
        Obj->Category = Category;
        Obj->Object->setWorldTransform(Transform);
        // Queries report this index as the hit's object, and RemoveObject finds joints by it, so
        // it must equal the slot.
        Obj->Object->setUserIndex(int(Id));
        Obj->Object->setUserPointer(Obj->UserData);
        // bRigid decides the cast here and everywhere else, so it must be true exactly when Object
        // is a btRigidBody.
        if (Obj->bRigid)
            World.addRigidBody(static_cast<btRigidBody*>(Obj->Object.get()), int(Category), int(Mask));
        else
            World.addCollisionObject(Obj->Object.get(), int(Category), int(Mask));
        // Ownership moves last, since Obj is still used above.
        Objects[Id] = std::move(Obj);
        ++LiveObjects;
        return int32(Id);
    }

    int32 AddCollision(std::unique_ptr<btCollisionShape> Shape, std::unique_ptr<FPhysicsObject> Obj,
                       const btTransform& Transform, uint32 Category, void* UserData)
    {
        Obj->Shape = std::move(Shape);
        Obj->Object = std::make_unique<btCollisionObject>();
        Obj->Object->setCollisionShape(Obj->Shape.get());
        Obj->Object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        Obj->UserData = UserData;
        // Bullet lets a pair collide when each one's mask holds the other's group. With all bits
        // set here, the rigid body's own mask makes the choice.
        return Add(std::move(Obj), Transform, Category, ~0u);
    }
};

FPhysicsScene::FPhysicsScene() : Impl(std::make_unique<FImpl>())
{
    Impl->World.setGravity(btVector3(0, 0, GravityZ));
}

FPhysicsScene::~FPhysicsScene()
{
    // Joints go first because each refers to two bodies that are about to leave the world.
    for (auto& Joint : Impl->Joints)
        if (Joint)
            Impl->World.removeConstraint(Joint.get());
    for (auto& Obj : Impl->Objects)
        if (Obj)
        {
            if (Obj->bRigid)
                Impl->World.removeRigidBody(static_cast<btRigidBody*>(Obj->Object.get()));
            else
                Impl->World.removeCollisionObject(Obj->Object.get());
        }
}

int32 FPhysicsScene::AddCylinder(float Radius, float HalfHeight, const FVector& Location, uint32 Category,
                                 void* UserData)
{
    // The comparisons are written as !(x > 0) so that NaN is refused as well as zero and
    // negatives.
    if (!(Radius > 0) || !(HalfHeight > 0) || !appIsFinite(Radius) || !appIsFinite(HalfHeight) ||
        !IsFiniteVector(Location))
        return INDEX_NONE;
    // Bullet takes half extents: radius 40 and half height 90 give a cylinder 80 wide and 180
    // tall, standing along Z.
    auto Shape = std::make_unique<btCylinderShapeZ>(btVector3(Radius, Radius, HalfHeight));
    Shape->setMargin(0);
    return Impl->AddCollision(std::move(Shape), std::make_unique<FPhysicsObject>(),
                              MakeTransform(Location, FQuat::Identity), Category, UserData);
}

int32 FPhysicsScene::AddBox(const FVector& HalfExtent, const FVector& Location, const FQuat& Rotation,
                            uint32 Category, void* UserData)
{
    if (!(HalfExtent.X > 0 && HalfExtent.Y > 0 && HalfExtent.Z > 0) || !IsFiniteVector(HalfExtent) ||
        !IsFiniteVector(Location))
        return INDEX_NONE;
    auto Shape = std::make_unique<btBoxShape>(ToBt(HalfExtent));
    Shape->setMargin(0);
    return Impl->AddCollision(std::move(Shape), std::make_unique<FPhysicsObject>(),
                              MakeTransform(Location, Rotation), Category, UserData);
}

int32 FPhysicsScene::AddTriangleMesh(const TArray<float>& Vertices, const TArray<int32>& Indices,
                                     const FVector& Location, const FQuat& Rotation, uint32 Category,
                                     void* UserData)
{
    const int32 VertexCount = int32(Vertices.size() / 3);
    if (Vertices.empty() || Vertices.size() % 3 != 0 || Indices.empty() || Indices.size() % 3 != 0 ||
        !AllFinite(Vertices) || !IsFiniteVector(Location))
        return INDEX_NONE;
    // Bullet follows indices without checking them, so one out of range would read outside the
    // vertex array. Twelve floats make 4 vertices, for which only 0 to 3 pass.
    for (int32 Index : Indices)
        if (Index < 0 || Index >= VertexCount)
            return INDEX_NONE;
    auto Obj = std::make_unique<FPhysicsObject>();
    // Copied because the mesh description below stores only addresses. Moving Obj leaves the
    // vectors' buffers where they are, but resizing them later would leave Bullet with stale
    // pointers.
    Obj->MeshVertices.assign(Vertices.begin(), Vertices.end());
    Obj->MeshIndices.assign(Indices.begin(), Indices.end());
    btIndexedMesh Mesh;
    Mesh.m_numTriangles = int(Indices.size() / 3);
    Mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(Obj->MeshIndices.data());
    Mesh.m_triangleIndexStride = 3 * sizeof(int);
    Mesh.m_numVertices = VertexCount;
    Mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(Obj->MeshVertices.data());
    Mesh.m_vertexStride = 3 * sizeof(btScalar);
    Mesh.m_indexType = PHY_INTEGER;
    Mesh.m_vertexType = PHY_FLOAT;
    Obj->MeshData = std::make_unique<btTriangleIndexVertexArray>();
    Obj->MeshData->addIndexedMesh(Mesh, PHY_INTEGER);
    // The tree of triangle bounds is built here from the copied data, so the arrays must be
    // complete by now. The flag asks for quantized bounds, which take less memory.
    auto Shape = std::make_unique<btBvhTriangleMeshShape>(Obj->MeshData.get(), true);
    Shape->setMargin(0);
    return Impl->AddCollision(std::move(Shape), std::move(Obj), MakeTransform(Location, Rotation), Category,
                              UserData);
}

int32 FPhysicsScene::AddConvexHull(const TArray<float>& Points, const FVector& Location,
                                   const FQuat& Rotation, uint32 Category, void* UserData)
{
    // Twelve floats are four points, the fewest that can enclose a volume. The size tests come
    // first, so SpansVolume can count on whole points.
    if (Points.size() < 12 || Points.size() % 3 != 0 || !AllFinite(Points) || !IsFiniteVector(Location) ||
        !SpansVolume(Points))
        return INDEX_NONE;
    auto Shape = std::make_unique<btConvexHullShape>();
    // The false puts off the bounds update for each point; the single recalculation after the loop
    // does it for all of them.
    for (size_t I = 0; I < Points.size(); I += 3)
        Shape->addPoint(btVector3(Points[I], Points[I + 1], Points[I + 2]), false);
    Shape->recalcLocalAabb();
    // A hull's margin is added outside its points, so any other value would make it larger than
    // given.
    Shape->setMargin(0);
    return Impl->AddCollision(std::move(Shape), std::make_unique<FPhysicsObject>(),
                              MakeTransform(Location, Rotation), Category, UserData);
}

void FPhysicsScene::RemoveObject(int32 Id)
{
    FPhysicsObject* Obj = Impl->Get(Id);
    if (!Obj)
        return;
    // A constraint refers to both its bodies, so every joint on this object must go before the
    // object does. The ids of those joints become invalid along with the object's.
    for (auto& Joint : Impl->Joints)
        if (Joint &&
            (Joint->getRigidBodyA().getUserIndex() == Id || Joint->getRigidBodyB().getUserIndex() == Id))
        {
            Impl->World.removeConstraint(Joint.get());
            Joint.reset();
        }
    if (Obj->bRigid)
        Impl->World.removeRigidBody(static_cast<btRigidBody*>(Obj->Object.get()));
    else
        Impl->World.removeCollisionObject(Obj->Object.get());
    // Frees the slot, whose id the next Add may hand out again.
    Impl->Objects[size_t(Id)].reset();
    --Impl->LiveObjects;
}

bool FPhysicsScene::IsValidObject(int32 Id) const
{
    return Impl->Get(Id) != nullptr;
}

int32 FPhysicsScene::GetObjectCount() const
{
    return Impl->LiveObjects;
}

void FPhysicsScene::SetTransform(int32 Id, const FVector& Location, const FQuat& Rotation)
{
    FPhysicsObject* Obj = Impl->Get(Id);
    if (!Obj || !IsFiniteVector(Location))
        return;
    Obj->Object->setWorldTransform(MakeTransform(Location, Rotation));
    // For a body this also sets the transform Bullet interpolates from and turns the inertia
    // tensor to the new rotation. Velocity is kept, and a sleeping body is not woken.
    if (Obj->bRigid)
        static_cast<btRigidBody*>(Obj->Object.get())
            ->setCenterOfMassTransform(MakeTransform(Location, Rotation));
    // Refreshes the broadphase bounds; without it, a query made before the next step would look
    // for the object at its old place.
    Impl->World.updateSingleAabb(Obj->Object.get());
}

void FPhysicsScene::GetTransform(int32 Id, FVector& OutLocation, FQuat& OutRotation) const
{
    const FPhysicsObject* Obj = Impl->Get(Id);
    // An invalid id leaves both outputs as the caller set them.
    if (!Obj)
        return;
    const btTransform& T = Obj->Object->getWorldTransform();
    OutLocation = FromBt(T.getOrigin());
    OutRotation = FromBt(T.getRotation());
}

void FPhysicsScene::SetCylinderSize(int32 Id, float Radius, float HalfHeight)
{
    FPhysicsObject* Obj = Impl->Get(Id);
    if (!Obj || Obj->Shape->getShapeType() != CYLINDER_SHAPE_PROXYTYPE || !(Radius > 0) || !(HalfHeight > 0))
        return;
    auto Shape = std::make_unique<btCylinderShapeZ>(btVector3(Radius, Radius, HalfHeight));
    Shape->setMargin(0);
    // The object is switched to the new shape before the next line frees the old one, so it never
    // points to a dead shape.
    Obj->Object->setCollisionShape(Shape.get());
    Obj->Shape = std::move(Shape);
    Impl->World.updateSingleAabb(Obj->Object.get());
}

namespace
{
// What the ray and sweep callbacks share: selection and the gathering of the
// nearest hit (or the nearest of each object).
struct FGather
{
    // References, so an FGather serves one query and must not outlive it.
    const FPhysicsScene::FImpl& Impl;
    const FPhysicsQuery& Query;
    // Delta is the whole path, not a unit direction, so Start + Delta * Time is the place of a
    // hit. With Delta (0,0,-200), a Time of 0.25 lies 50 below the start.
    FVector Start, Delta;
    bool bAll;
    FPhysicsHit Best;
    bool bHit = false;
    TArray<FPhysicsHit> Hits;

    // Asked for each object whose bounds the query meets, before the exact test, so the filter may
    // see objects that are never hit. The cheap category test spares it some calls, and a null
    // filter accepts whatever passes that test.
    bool Accepts(const btCollisionObject* Obj) const
    {
        if ((uint32(Obj->getBroadphaseHandle()->m_collisionFilterGroup) & Query.CategoryMask) == 0)
            return false;
        return !Query.Filter || Query.Filter(Query.FilterContext, Obj->getUserIndex(), Obj->getUserPointer());
    }

    // Answers the fraction that later hits must beat.
    btScalar Add(const btCollisionObject* Obj, float Time, const FVector& Location, FVector Normal,
                 int32 Triangle, btScalar Current)
    {
        FPhysicsHit Hit;
        Hit.Object = Obj->getUserIndex();
        Hit.UserData = Obj->getUserPointer();
        Hit.Time = Time;
        Hit.Location = Location;
        Hit.Normal = Normal;
        Hit.TriangleIndex = Triangle;
        if (bAll)
        {
            // One entry per object: a mesh reporting hits at 0.6 and then 0.4 ends up with 0.4,
            // and on a tie the first stays.
            auto It = std::find_if(Hits.begin(), Hits.end(),
                                   [&](const FPhysicsHit& H) { return H.Object == Hit.Object; });
            if (It == Hits.end())
                Hits.push_back(Hit);
            else if (Time < It->Time)
                *It = Hit;
            // Leaving the limit alone keeps Bullet from shortening the path, so objects behind
            // this one are still found.
            return Current;
        }
        if (!bHit || Time < Best.Time)
        {
            Best = Hit;
            bHit = true;
        }
        // Bullet skips whatever is not nearer than this fraction, so 0 ends the search. The hit
        // kept is then not necessarily the nearest.
        return Query.bStopAtAnyHit ? btScalar(0) : btScalar(Best.Time);
    }

    // Call it once, after the query: it sorts from near to far, keeps equal times in the order
    // found, and moves the list out.
    void Finish(TArray<FPhysicsHit>& Out)
    {
        std::stable_sort(Hits.begin(), Hits.end(),
                         [](const FPhysicsHit& A, const FPhysicsHit& B) { return A.Time < B.Time; });
        Out = std::move(Hits);
    }
};

// A hit's normal in world space, of unit length.
FVector WorldNormal(const btCollisionObject* Obj, const btVector3& Normal, bool bInWorld)
{
    // Only the rotation part of the transform is applied, because a normal is a direction and must
    // not be shifted by the object's position.
    return FromBt(bInWorld ? Normal : Obj->getWorldTransform().getBasis() * Normal).SafeNormal();
}

struct FRayCallback : btCollisionWorld::RayResultCallback
{
    FGather& G;
    explicit FRayCallback(FGather& InG) : G(InG) {}

    // Replaces Bullet's own group and mask test, so the callback's filter fields have no effect
    // here.
    bool needsCollision(btBroadphaseProxy* Proxy) const override
    {
        return G.Accepts(static_cast<const btCollisionObject*>(Proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& R, bool bNormalInWorld) override
    {
        FVector Normal = WorldNormal(R.m_collisionObject, R.m_hitNormalLocal, bNormalInWorld);
        if ((Normal | G.Delta) > 0) // a back face: the normal faces the ray's start
            Normal = -Normal;
        const float Time = float(R.m_hitFraction);
        const int32 Triangle = R.m_localShapeInfo ? R.m_localShapeInfo->m_triangleIndex : INDEX_NONE;
        // The triangle index is passed on only for meshes; other shapes report INDEX_NONE.
        const bool bMesh =
            R.m_collisionObject->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
        // Bullet compares later candidates with m_closestHitFraction, so storing the answer is
        // what narrows the search.
        m_closestHitFraction = G.Add(R.m_collisionObject, Time, G.Start + G.Delta * Time, Normal,
                                     bMesh ? Triangle : INDEX_NONE, m_closestHitFraction);
        m_collisionObject = R.m_collisionObject;
        return m_closestHitFraction;
    }
};

struct FSweepCallback : btCollisionWorld::ConvexResultCallback
{
    FGather& G;
    explicit FSweepCallback(FGather& InG) : G(InG) {}

    // A cast's normal against a triangle wobbles a little about the face's;
    // close to it, the face's own normal is the answer, so that slides stay flat.
    FVector SnapToFace(const btCollisionObject* Obj, int32 Triangle, const FVector& Normal) const
    {
        const FPhysicsObject* Object = G.Impl.Get(Obj->getUserIndex());
        // Objects without a mesh have no indices and leave here. Triangle 2 uses indices 6 to 8,
        // so it needs at least 9 of them.
        if (!Object || Triangle < 0 || size_t(Triangle) * 3 + 2 >= Object->MeshIndices.size())
            return Normal;
        auto Corner = [&](int32 K)
        {
            // Goes from corner to vertex to float offset: corner 0 of triangle 1 is index slot 3,
            // and if that holds vertex 4, its X is at float 12.
            const size_t V = size_t(Object->MeshIndices[size_t(Triangle) * 3 + size_t(K)]) * 3;
            return btVector3(Object->MeshVertices[V], Object->MeshVertices[V + 1],
                             Object->MeshVertices[V + 2]);
        };
        const btVector3 Local = (Corner(1) - Corner(0)).cross(Corner(2) - Corner(0));
        // A triangle without area has no direction to normalize.
        if (Local.length2() <= SIMD_EPSILON)
            return Normal;
        FVector Face = FromBt(Obj->getWorldTransform().getBasis() * Local.normalized());
        // The triangle's winding may point either way, so the face normal is turned to the side
        // the cast reported.
        if ((Face | Normal) < 0)
            Face = -Face;
        // 0.98 is the cosine of about 11.5 degrees. A cast normal 8 degrees off becomes the
        // face's; one 20 degrees off, as at an edge, is kept.
        return (Face | Normal) > 0.98f ? Face : Normal;
    }

    bool needsCollision(btBroadphaseProxy* Proxy) const override
    {
        return G.Accepts(static_cast<const btCollisionObject*>(Proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& R, bool bNormalInWorld) override
    {
        FVector Normal = WorldNormal(R.m_hitCollisionObject, R.m_hitNormalLocal, bNormalInWorld);
        const float Time = float(R.m_hitFraction);
        const bool bMesh =
            R.m_hitCollisionObject->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
        const int32 Triangle = bMesh && R.m_localShapeInfo ? R.m_localShapeInfo->m_triangleIndex : INDEX_NONE;
        // Must come before the direction test below. On a flat floor with Delta (100,0,0), a
        // wobbly normal of about (-0.05,0,0.999) gives -5 and would block the move; snapped to
        // (0,0,1) it gives 0 and is ignored.
        if (bMesh)
            Normal = SnapToFace(R.m_hitCollisionObject, Triangle, Normal);
        // The limit stays as it was, so a shape resting on a surface can slide or lift off and
        // still hit something farther along.
        if ((Normal | G.Delta) >= 0) // leaving the surface, or sliding along it
            return m_closestHitFraction;
        // The location is the shape's centre at the time of contact, not the point touched.
        m_closestHitFraction = G.Add(R.m_hitCollisionObject, Time, G.Start + G.Delta * Time, Normal, Triangle,
                                     m_closestHitFraction);
        return m_closestHitFraction;
    }
};

std::unique_ptr<btConvexShape> MakeSweepShape(ESweepShape Shape, const FVector& Size)
{
    std::unique_ptr<btConvexShape> Result;
    // A cylinder takes its radius from Size.X and its half height from Size.Z, and ignores Size.Y;
    // a box uses all three as half extents.
    if (Shape == ESweepShape::Cylinder)
        Result = std::make_unique<btCylinderShapeZ>(btVector3(Size.X, Size.X, Size.Z));
    else
        Result = std::make_unique<btBoxShape>(ToBt(Size));
    // The default margin lies inside the shape's size and keeps the cast
    // steady where the shape starts in contact.
    return Result;
}
} // namespace

namespace
{
bool IsQueryPath(const FVector& Start, const FVector& End)
{
    // Equal ends are refused because the path would have no direction to judge normals against.
    return IsFiniteVector(Start) && IsFiniteVector(End) && Start != End;
}

bool IsSweepSize(ESweepShape Shape, const FVector& Size)
{
    return IsFiniteVector(Size) && Size.X > 0 && Size.Z > 0 && (Shape == ESweepShape::Cylinder || Size.Y > 0);
}

// Runs a ray (no shape) or a sweep of Shape over the world into G.
void RunQuery(const btCollisionWorld& World, const ESweepShape* Shape, const FVector& Size, FGather& G)
{
    const FVector End = G.Start + G.Delta;
    if (!Shape)
    {
        FRayCallback Callback(G);
        World.rayTest(ToBt(G.Start), ToBt(End), Callback);
        return;
    }
    auto Swept = MakeSweepShape(*Shape, Size);
    FSweepCallback Callback(G);
    // Both ends share the identity rotation, so the swept shape stays aligned to the axes all the
    // way.
    const btQuaternion NoTurn = btQuaternion::getIdentity();
    World.convexSweepTest(Swept.get(), btTransform(NoTurn, ToBt(G.Start)), btTransform(NoTurn, ToBt(End)),
                          Callback);
}
} // namespace

bool FPhysicsScene::RayTest(const FVector& Start, const FVector& End, const FPhysicsQuery& Query,
                            FPhysicsHit& OutHit) const
{
    if (!IsQueryPath(Start, End))
        return false;
    // The values fill FGather's fields by position, here and in the three other queries, so
    // reordering those fields means changing all four.
    FGather G{*Impl, Query, Start, End - Start, false, {}, false, {}};
    RunQuery(Impl->World, nullptr, FVector(), G);
    // OutHit is written only on a hit; otherwise the caller's value stays.
    if (G.bHit)
        OutHit = G.Best;
    return G.bHit;
}

void FPhysicsScene::RayTestAll(const FVector& Start, const FVector& End, const FPhysicsQuery& Query,
                               TArray<FPhysicsHit>& OutHits) const
{
    // Cleared before the checks, so a refused path gives an empty list and not the last query's
    // hits.
    OutHits.clear();
    if (!IsQueryPath(Start, End))
        return;
    FGather G{*Impl, Query, Start, End - Start, true, {}, false, {}};
    RunQuery(Impl->World, nullptr, FVector(), G);
    G.Finish(OutHits);
}

bool FPhysicsScene::SweepTest(ESweepShape Shape, const FVector& Size, const FVector& Start,
                              const FVector& End, const FPhysicsQuery& Query, FPhysicsHit& OutHit) const
{
    if (!IsQueryPath(Start, End) || !IsSweepSize(Shape, Size))
        return false;
    FGather G{*Impl, Query, Start, End - Start, false, {}, false, {}};
    RunQuery(Impl->World, &Shape, Size, G);
    if (G.bHit)
        OutHit = G.Best;
    return G.bHit;
}

void FPhysicsScene::SweepTestAll(ESweepShape Shape, const FVector& Size, const FVector& Start,
                                 const FVector& End, const FPhysicsQuery& Query,
                                 TArray<FPhysicsHit>& OutHits) const
{
    OutHits.clear();
    if (!IsQueryPath(Start, End) || !IsSweepSize(Shape, Size))
        return;
    FGather G{*Impl, Query, Start, End - Start, true, {}, false, {}};
    RunQuery(Impl->World, &Shape, Size, G);
    G.Finish(OutHits);
}

int32 FPhysicsScene::AddRigidCapsule(float Radius, float HalfLength, float Mass, const FVector& Location,
                                     const FQuat& Rotation, uint32 Category, uint32 CollidesWith,
                                     void* UserData)
{
    // A HalfLength of 0 is allowed and gives a sphere. Mass must be above 0, since Bullet treats a
    // massless body as static.
    if (!(Radius > 0) || !(HalfLength >= 0) || !(Mass > 0) || !appIsFinite(Radius) ||
        !appIsFinite(HalfLength) || !appIsFinite(Mass) || !IsFiniteVector(Location))
        return INDEX_NONE;
    auto Obj = std::make_unique<FPhysicsObject>();
    // Bullet's height is the distance between the centres of the end caps: radius 5 and half
    // length 10 give 20 here and 30 overall, along X.
    Obj->Shape = std::make_unique<btCapsuleShapeX>(Radius, 2 * HalfLength);
    btVector3 Inertia(0, 0, 0);
    // Left at zero, the inertia would keep the body from ever turning.
    Obj->Shape->calculateLocalInertia(Mass, Inertia);
    btRigidBody::btRigidBodyConstructionInfo Info(Mass, nullptr, Obj->Shape.get(), Inertia);
    Info.m_startWorldTransform = MakeTransform(Location, Rotation);
    Info.m_friction = 0.8;
    Info.m_rollingFriction = 0.05;
    // Damping is the share of speed lost per second: 0.05 leaves 95% after one second, and the
    // angular 0.2 leaves 80%.
    Info.m_linearDamping = 0.05;
    Info.m_angularDamping = 0.2;
    // Bullet's sleeping speeds are for metres; ours are centimetre-sized units.
    Info.m_linearSleepingThreshold = 8.0;
    Info.m_angularSleepingThreshold = 1.0;
    Obj->Object = std::make_unique<btRigidBody>(Info);
    Obj->UserData = UserData;
    Obj->bRigid = true;
    return Impl->Add(std::move(Obj), Info.m_startWorldTransform, Category, CollidesWith);
}

int32 FPhysicsScene::AddConeTwistJoint(int32 BodyA, const FVector& PivotA, const FQuat& FrameA, int32 BodyB,
                                       const FVector& PivotB, const FQuat& FrameB, float Swing1, float Swing2,
                                       float Twist)
{
    FPhysicsObject* A = Impl->Get(BodyA);
    FPhysicsObject* B = Impl->Get(BodyB);
    // The casts to btRigidBody below depend on this check, and a body cannot be joined to itself.
    if (!A || !B || A == B || !A->bRigid || !B->bRigid)
        return INDEX_NONE;
    // Each pivot and frame is given in its own body's space. The twist turns about the frame's X
    // axis, which is also the capsule's long axis.
    auto Joint = std::make_unique<btConeTwistConstraint>(
        *static_cast<btRigidBody*>(A->Object.get()), *static_cast<btRigidBody*>(B->Object.get()),
        MakeTransform(PivotA, FrameA), MakeTransform(PivotB, FrameB));
    // The limits are in radians; negative ones count as 0, which locks that movement.
    Joint->setLimit(Max(Swing1, 0.0f), Max(Swing2, 0.0f), Max(Twist, 0.0f));
    Impl->World.addConstraint(Joint.get(), true); // joined bodies do not collide
    // The world keeps the raw pointer, which stays good when the vector grows because only the
    // unique_ptr moves.
    Impl->Joints.push_back(std::move(Joint));
    return int32(Impl->Joints.size() - 1);
}

void FPhysicsScene::RemoveJoint(int32 Joint)
{
    // A joint already removed, by hand or along with one of its bodies, is ignored.
    if (Joint < 0 || size_t(Joint) >= Impl->Joints.size() || !Impl->Joints[size_t(Joint)])
        return;
    Impl->World.removeConstraint(Impl->Joints[size_t(Joint)].get());
    Impl->Joints[size_t(Joint)].reset();
}

bool FPhysicsScene::IsRigidBody(int32 Id) const
{
    const FPhysicsObject* Obj = Impl->Get(Id);
    return Obj && Obj->bRigid;
}

float FPhysicsScene::GetMass(int32 Id) const
{
    const FPhysicsObject* Obj = Impl->Get(Id);
    if (!Obj || !Obj->bRigid)
        return 0;
    // Bullet stores the inverse, so a mass of 4 is held as 0.25 and turned back here. The test
    // keeps an inverse of 0 from being divided by.
    const btScalar Inv = static_cast<const btRigidBody*>(Obj->Object.get())->getInvMass();
    return Inv > 0 ? float(1 / Inv) : 0.0f;
}

FVector FPhysicsScene::GetLinearVelocity(int32 Id) const
{
    const FPhysicsObject* Obj = Impl->Get(Id);
    return Obj && Obj->bRigid
               ? FromBt(static_cast<const btRigidBody*>(Obj->Object.get())->getLinearVelocity())
               : FVector();
}

void FPhysicsScene::SetLinearVelocity(int32 Id, const FVector& Velocity)
{
    FPhysicsObject* Obj = Impl->Get(Id);
    // This does not wake a sleeping body; call Wake as well if it should start moving.
    if (Obj && Obj->bRigid && IsFiniteVector(Velocity))
        static_cast<btRigidBody*>(Obj->Object.get())->setLinearVelocity(ToBt(Velocity));
}

void FPhysicsScene::ApplyImpulse(int32 Id, const FVector& Impulse, const FVector& WorldPoint)
{
    FPhysicsObject* Obj = Impl->Get(Id);
    if (!Obj || !Obj->bRigid || !IsFiniteVector(Impulse) || !IsFiniteVector(WorldPoint))
        return;
    auto* Body = static_cast<btRigidBody*>(Obj->Object.get());
    // Bullet's applyImpulse does not wake a body, so a sleeping one would not move without this.
    Body->activate(true);
    // Bullet wants the point relative to the centre of mass. With the centre at (10,0,0) and the
    // point at (10,0,5) the arm is (0,0,5), so a push along X also spins the body; at the centre
    // it would only move it.
    Body->applyImpulse(ToBt(Impulse), ToBt(WorldPoint) - Body->getCenterOfMassPosition());
}

void FPhysicsScene::Wake(int32 Id)
{
    if (FPhysicsObject* Obj = Impl->Get(Id); Obj && Obj->bRigid)
        Obj->Object->activate(true);
}

bool FPhysicsScene::IsAwake(int32 Id) const
{
    const FPhysicsObject* Obj = Impl->Get(Id);
    // Also false for static objects and unknown ids, so false alone does not mean that a body
    // sleeps.
    return Obj && Obj->bRigid && Obj->Object->isActive();
}

void FPhysicsScene::SetGravityZ(float InGravityZ)
{
    if (!appIsFinite(InGravityZ))
        return;
    GravityZ = InGravityZ;
    Impl->World.setGravity(btVector3(0, 0, GravityZ));
}

int32 FPhysicsScene::Step(float DeltaSeconds)
{
    if (!(DeltaSeconds > 0) || !appIsFinite(DeltaSeconds))
        return 0;
    // Bullet saves up time and runs whole fixed steps, so a short frame may run none. Its result
    // counts the steps that were due, even those beyond the cap, whose time is dropped. If
    // FixedStep were 0.02 and MaxSubSteps 4, 0.11 seconds would make 5 due and 4 run, and Min
    // reports the 4.
    return Min(int32(Impl->World.stepSimulation(DeltaSeconds, MaxSubSteps, FixedStep)), MaxSubSteps);
}
