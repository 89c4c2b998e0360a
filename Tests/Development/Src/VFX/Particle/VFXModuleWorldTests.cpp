// Module families that reach into the world: location from vertex sets and
// skeletal meshes, lights, child emitters, sounds and the pre-frame stop.
#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFX/Particle/VFXMatrix.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/LightComponent.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/SoundNode.h"
#include "Platform/Engine/StaticMesh.h"
#include "Platform/Engine/World.h"
#include "VFXTestKit.h"

namespace
{
using VFXLocationTest = FVFXModuleTest;

// ---------------------------------------------------------------------------
// Vertex sets

UVFXVertexSet* MakeVertexSet(UObject* Outer, bool bWithMesh)
{
    auto* Set = ConstructObject<UVFXVertexSet>(Outer);
    if (bWithMesh)
    {
        Set->Mesh = ConstructObject<UStaticMesh>(Set);
        Set->Mesh->LODModels.resize(1);
        for (int32 I = 0; I < 4; ++I)
        {
            FStaticMeshVertex V;
            V.Position = FVector(float(I + 1), 0, 0);
            Set->Mesh->LODModels[0].Vertices.push_back(V);
        }
    }
    for (int32 I = 0; I < 4; ++I)
        Set->Entries.push_back({I, 1});
    Set->TotalWeight = 4;
    return Set;
}
} // namespace

TEST_F(VFXLocationTest, VertexSetInSequenceWrapsAndTurnsWithTheComponent)
{
    FEffect E = MakeEffect();
    auto* Module = AddModule<UVFXParticleModuleLocationVertexSet>(E);
    Module->VertexSet = MakeVertexSet(Module, true);
    Start(E, 8);
    Instance->Component->LocalToWorld = FRotationTranslationMatrix(FRotator(0, 16384, 0), FVector(500, 0, 0));
    const float Expected[] = {1, 2, 3, 4, 1};
    for (float X : Expected)
    {
        FBaseParticle* P = SpawnWith(Module);
        EXPECT_TRUE((P->Location - Instance->Location).Equals(FVector(0, X, 0), 1e-3f))
            << "entry " << X << ": turned as a direction, not moved";
    }
}

TEST_F(VFXLocationTest, VertexSetWithoutMeshLeavesParticlesAtTheEmitterAndTheCursorStill)
{
    FEffect E = MakeEffect();
    auto* Module = AddModule<UVFXParticleModuleLocationVertexSet>(E);
    Module->VertexSet = MakeVertexSet(Module, false);
    Start(E);
    FBaseParticle* P = SpawnWith(Module);
    EXPECT_EQ(P->Location, Instance->Location);
    EXPECT_EQ(Module->GetCursor(Instance)->NextEntry, 0);
}

TEST_F(VFXLocationTest, VertexSetWithoutRepeatUsesEveryEntryOnceARound)
{
    FEffect E = MakeEffect();
    auto* Module = AddModule<UVFXParticleModuleLocationVertexSet>(E);
    Module->VertexSet = MakeVertexSet(Module, true);
    Module->SelectionMode = VFXVERTEX_NoRepeat;
    Start(E, 16);
    for (int32 Round = 0; Round < 3; ++Round)
    {
        TArray<float> Seen;
        for (int32 I = 0; I < 4; ++I)
            Seen.push_back((SpawnWith(Module)->Location - Instance->Location).X);
        std::sort(Seen.begin(), Seen.end());
        EXPECT_EQ(Seen, (TArray<float>{1, 2, 3, 4})) << "round " << Round;
        EXPECT_TRUE(Module->GetCursor(Instance)->UsedEntries.empty());
    }
}

// ---------------------------------------------------------------------------
// Skeletal mesh vertices in a sweeping slab

namespace
{
class VFXMeshVertexTest : public FVFXModuleTest
{
protected:
    // The turn the module gives a followed mesh's reference positions.
    static FMatrix Turn() { return FRotationMatrix(FRotator(0, 0, -16384)); }

    // A mesh whose positions after the turn are Points moved along Y by
    // Shift: X runs 5 to 45 (the first two points, which set the X
    // extremes), the next four set the Y and Z extremes, and vertices 6-8
    // lie on the axis.
    USkeletalMesh* MakeMesh(float Shift, std::initializer_list<FVector> Points = {
                                             {5, 0, 0}, {45, 0, 0}, {25, 3, 0}, {25, -3, 0}, {25, 0, 3},
                                             {25, 0, -3}, {15, 0, 0}, {35, 0, 0}, {25, 0, 0}})
    {
        auto* Mesh = Keep(Make<USkeletalMesh>());
        Mesh->LODModels.resize(1);
        const FMatrix Back = Turn().InverseSafe();
        for (const FVector& P : Points)
        {
            FSoftSkinVertex V;
            V.Position = Back.TransformNormal(P + FVector(0, Shift, 0));
            Mesh->LODModels[0].Vertices.push_back(V);
        }
        return Mesh;
    }
    // The effect's component follows a skeletal mesh component of Mesh
    // (its reference positions: the follow flag is set).
    void Follow(UParticleSystemComponent* Component, USkeletalMesh* Mesh)
    {
        auto* MeshComponent = Keep(Make<USkeletalMeshComponent>());
        MeshComponent->SkeletalMesh = Mesh;
        Component->FollowedMesh = MeshComponent;
        Component->VFXFlags |= PSCFLAG_FollowMesh;
    }
    UVFXParticleModuleLocationMeshVertex* AddSweep(FEffect& E, uint8 Axis, float Fraction)
    {
        auto* M = AddModule<UVFXParticleModuleLocationMeshVertex>(E);
        M->SweepAxis = Axis;
        M->SlabScale = FVector(0.25f, 0.5f, 0.5f);
        SetFloat(M->SweepFraction, M, Fraction);
        return M;
    }
    FVector Offset(const FBaseParticle* P, const FParticleEmitterInstance* I) const { return P->Location - I->Location; }
};
} // namespace

TEST_F(VFXMeshVertexTest, SlabSweepsAlongItsAxisFromEitherEnd)
{
    struct FCase
    {
        uint8 Axis;
        float Fraction;
        float ExpectedX; // 0: no vertex inside, the particle stays
        int32 Vertex;    // the vertex it follows, -1 none
    };
    const FCase Cases[] = {
        {VFXSWEEP_XUp, 0.0f, 15, 6},  {VFXSWEEP_XUp, 0.5f, 35, 7},    {VFXSWEEP_XUp, 1.0f, 0, -1},
        {VFXSWEEP_XDown, 0.0f, 0, -1}, {VFXSWEEP_XDown, 0.75f, 25, 8}, {VFXSWEEP_XDown, 0.5f, 35, 7},
    };
    for (const FCase& C : Cases)
    {
        FEffect E = MakeEffect();
        auto* M = AddSweep(E, C.Axis, C.Fraction);
        Start(E);
        Follow(Instance->Component, MakeMesh(0.0f));
        FBaseParticle* P = SpawnWith(M);
        EXPECT_NEAR(Offset(P, Instance).X, C.ExpectedX, 1e-3f) << int(C.Axis) << " at " << C.Fraction;
        EXPECT_EQ(PayloadOf<int32>(P, M), C.Vertex) << "the followed vertex";
    }
}

TEST_F(VFXMeshVertexTest, WithoutASkeletalMeshComponentParticlesSpawnAtTheEmitter)
{
    FEffect E = MakeEffect();
    auto* M = AddSweep(E, VFXSWEEP_XUp, 0.0f);
    M->PreviewMesh = MakeMesh(0.0f); // the editor's only
    Start(E);
    FBaseParticle* P = SpawnWith(M);
    EXPECT_EQ(Offset(P, Instance), FVector());
    EXPECT_EQ(PayloadOf<int32>(P, M), -1);
}

// Two components playing one template: each instance works on its own
// mesh's lists, and a restarted instance forgets the old mesh's extremes.
TEST_F(VFXMeshVertexTest, ListsAndExtremesBelongToEachInstance)
{
    FEffect E = MakeEffect();
    auto* M = AddSweep(E, VFXSWEEP_XUp, 0.5f);
    auto* First = InstanceOf(Play(E));
    auto* Second = InstanceOf(Play(E));
    ASSERT_TRUE(First->Resize(4) && Second->Resize(4));
    Follow(First->Component, MakeMesh(0.0f));
    Follow(Second->Component, MakeMesh(1.0f));
    for (FVFXParticleEmitterInstanceBase* Each : {First, Second, First})
    {
        Instance = Each;
        const FVector At = Offset(SpawnWith(M), Each);
        EXPECT_TRUE(At.Equals(FVector(35, Each == Second ? 1.0f : 0.0f, 0), 1e-3f)) << At.X << " " << At.Y;
    }

    // The second component's mesh becomes a shorter one (X 5 to 25) and it
    // plays again: the slab at half way must be measured on that mesh alone.
    Cast<USkeletalMeshComponent>(Second->Component->FollowedMesh)->SkeletalMesh =
        MakeMesh(0.0f, {{5, 0, 0}, {25, 0, 0}, {15, 3, 0}, {15, -3, 0}, {15, 0, 3}, {15, 0, -3}, {20, 0, 0}});
    Second->Init();
    ASSERT_TRUE(Second->Resize(4));
    Instance = Second;
    EXPECT_NEAR(Offset(SpawnWith(M), Second).X, 20.0f, 1e-2f) << "extremes start empty with the instance";
}

TEST_F(VFXMeshVertexTest, ParticlesRideTheirVertexOnlyWithFullFollow)
{
    for (const float Follow_ : {1.0f, 0.5f})
    {
        FEffect E = MakeEffect();
        auto* M = AddSweep(E, VFXSWEEP_XUp, 0.0f);
        Start(E);
        USkeletalMesh* Mesh = MakeMesh(0.0f);
        Follow(Instance->Component, Mesh);
        Instance->FollowFactor = Follow_;
        FBaseParticle* P = SpawnWith(M);
        EXPECT_EQ(PayloadOf<int32>(P, M), Follow_ == 1.0f ? 6 : -1);
        // The vertex moves 7 units up.
        Mesh->LODModels[0].Vertices[6].Position += Turn().InverseSafe().TransformNormal(FVector(0, 0, 7));
        // The spawn's lists serve the first update; the next one sees the move.
        UpdateWith(M, 0.1f);
        UpdateWith(M, 0.1f);
        EXPECT_NEAR(Offset(P, Instance).Z, Follow_ == 1.0f ? 7.0f : 0.0f, 1e-3f) << Follow_;
        EXPECT_NEAR(Offset(P, Instance).X, 15.0f, 1e-3f);
    }
}

TEST_F(VFXLocationTest, LocationOffsetMovesEveryParticleByTheEmitterTimeCurve)
{
    FEffect E = MakeEffect();
    auto* Module = AddModule<UVFXParticleModuleLocation>(E);
    SetVectorLine(Module->LocationOffset, Module, {{0.0f, FVector()}, {1.0f, FVector(0, 0, 30)}});
    Start(E);
    FBaseParticle* A = SpawnWith(Module);
    FBaseParticle* B = SpawnWith(Module);
    B->RelativeTime = 0.9f;
    EXPECT_EQ(Instance->GetMotion(A)->ExtraOffset, FVector()) << "nothing at spawn";
    Instance->EmitterTime = 0.5f;
    UpdateWith(Module, 0.1f);
    EXPECT_EQ(Instance->GetMotion(A)->ExtraOffset, FVector(0, 0, 15));
    EXPECT_EQ(Instance->GetMotion(B)->ExtraOffset, FVector(0, 0, 15));
}
