// A collision and rigid-body scene over Bullet. Collision objects (cylinders,
// boxes, triangle meshes, convex hulls) answer ray and sweep queries; rigid
// capsules joined by cone-twist joints simulate in fixed steps. Each object
// carries a category bit and a user pointer that the queries hand back.
#pragma once

#include "Platform/Core/Math.h"

#include <memory>

// One hit of a query. Time is the fraction of the path (0..1); Location the
// ray's point or, for a sweep, the swept shape's centre at Time.
struct FPhysicsHit
{
    int32 Object = INDEX_NONE;
    void* UserData = nullptr;
    float Time = 1.0f;
    FVector Location;
    FVector Normal;
    int32 TriangleIndex = INDEX_NONE; // the triangle of a triangle mesh, else INDEX_NONE
};

// Decides whether an object takes part in a query; true keeps it.
using FPhysicsQueryFilter = bool (*)(const void* Context, int32 Object, void* UserData);

struct FPhysicsQuery
{
    uint32 CategoryMask = ~0u;            // objects whose category is in the mask
    FPhysicsQueryFilter Filter = nullptr; // further selection, may be null
    const void* FilterContext = nullptr;
    bool bStopAtAnyHit = false; // the first hit found, not the nearest
};

// The shape swept by SweepTest.
enum class ESweepShape : uint8
{
    Box,      // half extents X, Y, Z
    Cylinder, // radius X, half height Z, upright
};

class FPhysicsScene
{
public:
    // The fixed step of the simulation and the most steps one Step makes.
    static constexpr float FixedStep = 1.0f / 60.0f;
    static constexpr int32 MaxSubSteps = 8;

    FPhysicsScene();
    ~FPhysicsScene();
    FPhysicsScene(const FPhysicsScene&) = delete;
    FPhysicsScene& operator=(const FPhysicsScene&) = delete;

    // Collision objects; each answers its id, or INDEX_NONE (with OutError
    // where given) when the shape cannot be made. Category is one bit.
    int32 AddCylinder(float Radius, float HalfHeight, const FVector& Location, uint32 Category,
                      void* UserData);
    int32 AddBox(const FVector& HalfExtent, const FVector& Location, const FQuat& Rotation, uint32 Category,
                 void* UserData);
    // Vertices as X, Y, Z triples, Indices three per triangle; a triangle
    // keeps its place in the list as its index in hits.
    int32 AddTriangleMesh(const TArray<float>& Vertices, const TArray<int32>& Indices,
                          const FVector& Location, const FQuat& Rotation, uint32 Category, void* UserData);
    // The convex hull of Points (X, Y, Z triples); at least four points not in one plane.
    int32 AddConvexHull(const TArray<float>& Points, const FVector& Location, const FQuat& Rotation,
                        uint32 Category, void* UserData);
    void RemoveObject(int32 Object);
    bool IsValidObject(int32 Object) const;

    void SetTransform(int32 Object, const FVector& Location, const FQuat& Rotation);
    void GetTransform(int32 Object, FVector& OutLocation, FQuat& OutRotation) const;
    // A cylinder's new size (the object keeps its id).
    void SetCylinderSize(int32 Object, float Radius, float HalfHeight);

    // The nearest hit along Start..End (or any, with bStopAtAnyHit).
    bool RayTest(const FVector& Start, const FVector& End, const FPhysicsQuery& Query,
                 FPhysicsHit& OutHit) const;
    // The nearest hit of every object along Start..End, nearest first.
    void RayTestAll(const FVector& Start, const FVector& End, const FPhysicsQuery& Query,
                    TArray<FPhysicsHit>& OutHits) const;
    // The shape swept from Start to End (no rotation). Objects whose surface
    // the shape leaves (hit normal along the move) are passed by.
    bool SweepTest(ESweepShape Shape, const FVector& Size, const FVector& Start, const FVector& End,
                   const FPhysicsQuery& Query, FPhysicsHit& OutHit) const;
    void SweepTestAll(ESweepShape Shape, const FVector& Size, const FVector& Start, const FVector& End,
                      const FPhysicsQuery& Query, TArray<FPhysicsHit>& OutHits) const;

    // Rigid bodies. A capsule lies along its local X axis; HalfLength is the
    // half length of its straight part. CollidesWith is the categories it hits.
    int32 AddRigidCapsule(float Radius, float HalfLength, float Mass, const FVector& Location,
                          const FQuat& Rotation, uint32 Category, uint32 CollidesWith, void* UserData);
    // A cone-twist joint between two bodies; the frames are in each body's
    // space, their X axes the twist axis. Limits in radians.
    int32 AddConeTwistJoint(int32 BodyA, const FVector& PivotA, const FQuat& FrameA, int32 BodyB,
                            const FVector& PivotB, const FQuat& FrameB, float Swing1, float Swing2,
                            float Twist);
    void RemoveJoint(int32 Joint);
    bool IsRigidBody(int32 Object) const;
    float GetMass(int32 Object) const;
    FVector GetLinearVelocity(int32 Object) const;
    void SetLinearVelocity(int32 Object, const FVector& Velocity);
    void ApplyImpulse(int32 Object, const FVector& Impulse, const FVector& WorldPoint);
    void Wake(int32 Object);
    bool IsAwake(int32 Object) const;

    void SetGravityZ(float GravityZ);
    float GetGravityZ() const { return GravityZ; }
    // Advances the simulation by DeltaSeconds in fixed steps; a remainder
    // shorter than a step waits for the next call, time past MaxSubSteps
    // steps is dropped. Bodies show their last step, never an in-between.
    // Answers the steps made.
    int32 Step(float DeltaSeconds);

    int32 GetObjectCount() const;

    struct FImpl;

private:
    std::unique_ptr<FImpl> Impl;
    float GravityZ = -520.0f;
};
