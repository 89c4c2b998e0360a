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

} // namespace

TEST_F(VFXLocationTest, VertexSetInSequenceWrapsAndTurnsWithTheComponent)
{
    FEffect E = MakeEffect();
    auto* Module = AddModule<UVFXParticleModuleLocationVertexSet>(E);
    Module->VertexSet = MakeTestVertexSet(Module, true);
    Start(E, 8);
    Instance->Component->LocalToWorld = FRotationTranslationMatrix(FRotator(0, 16384, 0), FVector(500, 0, 0));
    // The set has four entries, so the fifth spawn wraps to the first. The quarter turn of yaw
    // carries an entry (X, 0, 0) to (0, X, 0), and the component's 500 along X must not show up.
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
    Module->VertexSet = MakeTestVertexSet(Module, false);
    Start(E);
    FBaseParticle* P = SpawnWith(Module);
    EXPECT_EQ(P->Location, Instance->Location);
    // A spawn that finds no mesh does not use up an entry, so the sequence still stands at its
    // start.
    EXPECT_EQ(Module->GetCursor(Instance)->NextEntry, 0);
}

TEST_F(VFXLocationTest, VertexSetWithoutRepeatUsesEveryEntryOnceARound)
{
    FEffect E = MakeEffect();
    auto* Module = AddModule<UVFXParticleModuleLocationVertexSet>(E);
    Module->VertexSet = MakeTestVertexSet(Module, true);
    Module->SelectionMode = VFXVERTEX_NoRepeat;
    Start(E, 16);
    for (int32 Round = 0; Round < 3; ++Round)
    {
        TArray<float> Seen;
        for (int32 I = 0; I < 4; ++I)
            Seen.push_back((SpawnWith(Module)->Location - Instance->Location).X);
        // The order within a round is not fixed, so the values are sorted and only the set of four
        // is compared.
        std::sort(Seen.begin(), Seen.end());
        EXPECT_EQ(Seen, (TArray<float>{1, 2, 3, 4})) << "round " << Round;
        // The list of used entries is emptied by the spawn that completes the round, not by the
        // first spawn of the next one.
        EXPECT_TRUE(Module->GetCursor(Instance)->UsedEntries.empty());
    }
}

// ---------------------------------------------------------------------------
// Skeletal mesh vertices in a sweeping slab

namespace
{
// Builds small skeletal meshes and the modules that pick vertices from them. A particle's pick
// shows twice: in its offset from the emitter and in the int32 payload, which holds the followed
// vertex or -1.
class VFXMeshVertexTest : public FVFXModuleTest
{
protected:
    // The turn the module gives a followed mesh's reference positions.
    static FMatrix Turn() { return FRotationMatrix(FRotator(0, 0, -16384)); }

    // A mesh whose positions after the turn are Points moved along Y by
    // Shift: X runs 5 to 45 (the first two points, which set the X
    // extremes), the next four set the Y and Z extremes, and vertices 6-8
    // lie on the axis.
    USkeletalMesh* MakeMesh(float Shift, std::initializer_list<FVector> Points = {{5, 0, 0},
                                                                                  {45, 0, 0},
                                                                                  {25, 3, 0},
                                                                                  {25, -3, 0},
                                                                                  {25, 0, 3},
                                                                                  {25, 0, -3},
                                                                                  {15, 0, 0},
                                                                                  {35, 0, 0},
                                                                                  {25, 0, 0}})
    {
        auto* Mesh = Keep(Make<USkeletalMesh>());
        Mesh->LODModels.resize(1);
        // The vertices are stored turned back, so that the module's own turn brings them to the
        // listed points. The tests can then give their expected positions in emitter axes.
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
    // The slab is a quarter of the mesh's X span and half its Y and Z spans. Fraction says how far
    // along the axis the sweep has come, from 0 to 1.
    UVFXParticleModuleLocationMeshVertex* AddSweep(FEffect& E, uint8 Axis, float Fraction)
    {
        auto* M = AddModule<UVFXParticleModuleLocationMeshVertex>(E);
        M->SweepAxis = Axis;
        M->SlabScale = FVector(0.25f, 0.5f, 0.5f);
        SetFloat(M->SweepFraction, M, Fraction);
        return M;
    }
    // Tests compare offsets instead of positions, so the emitter's own location does not matter.
    FVector Offset(const FBaseParticle* P, const FParticleEmitterInstance* I) const
    {
        return P->Location - I->Location;
    }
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
    // X spans 40, so the slab is 10 long. The values fit a slab that begins at 5 + 40 * fraction
    // going up and at 45 - 40 * fraction going down, with its lower face left out. Up at 0.5
    // covers 25 to 35 and takes 35 but not 25. Down at 0.75 covers 15 to 25 and takes vertex 8,
    // while the other points at X 25 lie 3 off the axis, outside the half-size cross-section. Up
    // at 1 and down at 0 both begin at 45 and find nothing.
    const FCase Cases[] = {
        {VFXSWEEP_XUp, 0.0f, 15, 6},   {VFXSWEEP_XUp, 0.5f, 35, 7},    {VFXSWEEP_XUp, 1.0f, 0, -1},
        {VFXSWEEP_XDown, 0.0f, 0, -1}, {VFXSWEEP_XDown, 0.75f, 25, 8}, {VFXSWEEP_XDown, 0.5f, 35, 7},
    };
    for (const FCase& C : Cases)
    {
        // Built anew for each case, so no vertex list or extreme from an earlier sweep can carry
        // over.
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
    // With no followed mesh the preview mesh must not stand in: at fraction 0 it would have put
    // the particle at X 15.
    EXPECT_EQ(Offset(P, Instance), FVector());
    EXPECT_EQ(PayloadOf<int32>(P, M), -1);
}

// Two components playing one template: each instance works on its own
// mesh's lists, and a restarted instance forgets the old mesh's extremes.
TEST_F(VFXMeshVertexTest, ListsAndExtremesBelongToEachInstance)
{
    FEffect E = MakeEffect();
    auto* M = AddSweep(E, VFXSWEEP_XUp, 0.5f);
    // Both instances run the same module object, so anything the module kept in itself instead of
    // per instance would be shared between the two components.
    auto* First = InstanceOf(Play(E));
    auto* Second = InstanceOf(Play(E));
    // Both instances need room for the particles spawned by hand below.
    ASSERT_TRUE(First->Resize(4) && Second->Resize(4));
    Follow(First->Component, MakeMesh(0.0f));
    Follow(Second->Component, MakeMesh(1.0f));
    // First comes round again after Second, so lists left over from the second mesh would show up
    // as an offset of 1 in Y.
    for (FVFXParticleEmitterInstanceBase* Each : {First, Second, First})
    {
        // SpawnWith works on the fixture's Instance, so it is pointed at the one under test.
        Instance = Each;
        const FVector At = Offset(SpawnWith(M), Each);
        EXPECT_TRUE(At.Equals(FVector(35, Each == Second ? 1.0f : 0.0f, 0), 1e-3f)) << At.X << " " << At.Y;
    }

    // The second component's mesh becomes a shorter one (X 5 to 25) and it
    // plays again: the slab at half way must be measured on that mesh alone.
    Cast<USkeletalMeshComponent>(Second->Component->FollowedMesh)->SkeletalMesh =
        MakeMesh(0.0f, {{5, 0, 0}, {25, 0, 0}, {15, 3, 0}, {15, -3, 0}, {15, 0, 3}, {15, 0, -3}, {20, 0, 0}});
    // Init starts the instance over, and Resize then has to make room for particles again before
    // the next spawn. The new X span is 20, so the slab is 5 long and at half way covers 15 to 20,
    // where vertex 6 lies. With the old upper extreme of 45 it would cover 25 to 35 and miss it.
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
        // Has to be set before the spawn, because the spawn decides whether the particle remembers
        // its vertex. At 0.5 it takes the same start position, but the payload stays -1.
        Instance->FollowFactor = Follow_;
        FBaseParticle* P = SpawnWith(M);
        EXPECT_EQ(PayloadOf<int32>(P, M), Follow_ == 1.0f ? 6 : -1);
        // The vertex moves 7 units up.
        Mesh->LODModels[0].Vertices[6].Position += Turn().InverseSafe().TransformNormal(FVector(0, 0, 7));
        // The spawn's lists serve the first update; the next one sees the move.
        UpdateWith(M, 0.1f);
        UpdateWith(M, 0.1f);
        // Only the particle with a stored vertex goes up by 7. X is 15 in both cases, since both
        // started at vertex 6.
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
    // With a particle time of 0.9 the curve would give 27. Getting the same 15 as the other
    // particle shows that the curve is read at the emitter's time, 0.5 * 30.
    B->RelativeTime = 0.9f;
    EXPECT_EQ(Instance->GetMotion(A)->ExtraOffset, FVector()) << "nothing at spawn";
    Instance->EmitterTime = 0.5f;
    UpdateWith(Module, 0.1f);
    EXPECT_EQ(Instance->GetMotion(A)->ExtraOffset, FVector(0, 0, 15));
    EXPECT_EQ(Instance->GetMotion(B)->ExtraOffset, FVector(0, 0, 15));
}

// ---------------------------------------------------------------------------
// Lights

namespace
{
// Gives the light modules a world to spawn actors in and a hook that carries the switch for
// particle lights. Both are reached through globals, which SetUp sets and TearDown clears again.
class VFXLightTest : public FVFXModuleTest
{
protected:
    void SetUp() override
    {
        FVFXModuleTest::SetUp();
        World = Keep(Make<UWorld>());
        // Spawning a light needs the global world, so it is in place before a test body runs.
        GWorld = World;
        World->SpawnActor<AWorldInfo>();
        SetVFXHook(&Hook);
    }
    void TearDown() override
    {
        // The hook is a member of this fixture and the world is kept by it, so both globals are
        // cleared before either goes away.
        SetVFXHook(nullptr);
        GWorld = nullptr;
        FVFXModuleTest::TearDown();
    }
    // Works for both light classes. The values are chosen so that a result shows its source:
    // radius 100, cones 10 and 20, brightness 3 and a colour with three different channels.
    template <class T> T* AddLight(FEffect& E, int32 Kind)
    {
        T* Light = AddModule<T>(E);
        Light->LightData = Make<UVFXLightData>(Light);
        UVFXLightData* D = Light->LightData;
        D->LightKind = Kind;
        SetVector(D->LightColour, D, FVector(1.0f, 0.5f, 0.0f));
        SetFloat(D->Brightness, D, 3.0f);
        SetFloat(D->Radius, D, 100.0f);
        SetFloat(D->InnerConeAngle, D, 10.0f);
        SetFloat(D->OuterConeAngle, D, 20.0f);
        D->LightFlags = 0x1C | 0x60; // data bits 2-4 and 5-6
        D->LightValueA = 1;
        D->LightValueB = 6;
        return Light;
    }
    ALight* LightOf(FBaseParticle* P) const
    {
        return UVFXParticleModuleLight::LightOf(*P, Instance->LightBlockOffset);
    }
    // The object iterator can still return actors that were destroyed but not yet collected, so
    // those are left out. Lights made elsewhere may be counted too, so tests compare with an
    // earlier count and do not expect a fixed number.
    int32 LiveLights() const
    {
        int32 N = 0;
        for (TObjectIterator<ALight> It; It; ++It)
            N += (It->bDeleteMe || It->IsPendingKill()) ? 0 : 1;
        return N;
    }
    class FHook : public CVFXAbstractClass
    {
    } Hook;
    UWorld* World = nullptr;
};
} // namespace

TEST_F(VFXLightTest, EachParticleGetsALightDrivenByTheLightData)
{
    struct FCase
    {
        bool bLight2;
        int32 Kind;
        float Radius, Inner;
    };
    // The component is scaled 2: the first class scales radii and cones.
    const FCase Cases[] = {
        {false, VFXLIGHT_Point, 200.0f, 0.0f},
        {false, VFXLIGHT_Spot, 200.0f, 20.0f},
        {true, VFXLIGHT_Spot, 100.0f, 10.0f},
    };
    for (const FCase& C : Cases)
    {
        FEffect E = MakeEffect();
        UVFXParticleModuleLight* Light = C.bLight2 ? AddLight<UVFXParticleModuleLight2>(E, C.Kind)
                                                   : AddLight<UVFXParticleModuleLight>(E, C.Kind);
        Start(E);
        Instance->Component->LocalToWorld = FTranslationMatrix(FVector(10, 20, 30));
        Instance->Component->Scale = 2.0f;
        FBaseParticle* P = SpawnWith(Light);
        ALight* Actor = LightOf(P);
        ASSERT_NE(Actor, nullptr);
        // The spot kind must give the spot actor class and the point kind must not.
        EXPECT_EQ(Actor->IsA(AVFXSpotLight::StaticClass()), C.Kind == VFXLIGHT_Spot);
        EXPECT_EQ(Actor->Location, FVector(10, 20, 30));
        EXPECT_TRUE(Actor->ActorFlags & 0x80);
        auto* Component = Cast<UPointLightComponent>(Actor->LightComponent);
        ASSERT_NE(Component, nullptr);
        // The light data holds 0x1C and 0x60. The expected value has the first group one bit
        // lower, 0x0E, and the second one bit higher, 0xC0, which together make 0xCE.
        EXPECT_EQ(Component->LightFlags, 0xCEu);
        EXPECT_TRUE(Component->bEnabled);
        EXPECT_EQ(Component->LightingChannels, 6u);

        // Colour, brightness, radius and cones are checked after an update, which reads them from
        // the light data's curves. The colour's 0.5 becomes 127.5 and is rounded to 128.
        UpdateWith(Light, 0.1f);
        EXPECT_EQ(Component->LightColor, FColor(255, 128, 0, 255));
        EXPECT_FLOAT_EQ(Component->Brightness, 3.0f);
        EXPECT_FLOAT_EQ(Component->Radius, C.Radius);
        // A point light has no cones, so the inner angle in its case is a filler and is not looked
        // at.
        if (auto* Spot = Cast<USpotLightComponent>(Component))
        {
            EXPECT_FLOAT_EQ(Spot->InnerConeAngle, C.Inner);
        }
        EXPECT_EQ(P->Size, C.bLight2 ? FVector() : FVector(1, 1, 1))
            << "a zero size becomes one (first class)";
    }
}

TEST_F(VFXLightTest, LightsFollowTheirParticleAndTheSecondKindScalesWithItsSize)
{
    struct FCase
    {
        bool bLight2;
        FVector BaseSize;
        float Radius, Outer; // after the transform
        FVector DrawnSize;
    };
    // Component scale 2 and 3D scale X 1.5; a particle of size X 4.
    const FCase Cases[] = {
        {false, FVector(4, 4, 4), 200.0f, 40.0f, FVector(4, 4, 4)},
        {false, FVector(), 200.0f, 40.0f, FVector()}, // lit, not drawn
        {true, FVector(4, 4, 4), 100.0f * 1.5f * 2.0f * 4.0f, 20.0f * 12.0f, FVector(4, 4, 4)},
    };
    for (const FCase& C : Cases)
    {
        FEffect E = MakeEffect();
        UVFXParticleModuleLight* Light = C.bLight2 ? AddLight<UVFXParticleModuleLight2>(E, VFXLIGHT_Spot)
                                                   : AddLight<UVFXParticleModuleLight>(E, VFXLIGHT_Spot);
        Start(E);
        Instance->Component->Scale = 2.0f;
        Instance->Component->Scale3D = FVector(1.5f, 1, 1);
        FBaseParticle* P = SpawnWith(Light);
        // Both sizes are set because the light module may change Size, and the transform step then
        // works from BaseSize.
        P->BaseSize = P->Size = C.BaseSize;
        P->Location = FVector(40, 50, 60);
        UpdateWith(Light, 0.1f);
        // The update raises the zero size to one for the light's sake. The transform step below
        // must bring it back to zero, or a particle meant to be invisible would be drawn.
        if (C.BaseSize.IsZero())
        {
            EXPECT_EQ(P->Size, FVector(1, 1, 1));
        }
        // The light's position and the second class's size factor are checked after this step; the
        // update alone leaves the second class at its plain radius and cones.
        Instance->UpdateParticleTransform(P, 0.1f);
        ALight* Actor = LightOf(P);
        ASSERT_NE(Actor, nullptr);
        EXPECT_TRUE(Actor->Location.Equals(FVector(40, 50, 60))) << "the light goes with its particle";
        auto* Spot = Cast<USpotLightComponent>(Actor->LightComponent);
        ASSERT_NE(Spot, nullptr);
        EXPECT_FLOAT_EQ(Spot->Radius, C.Radius);
        EXPECT_FLOAT_EQ(Spot->OuterConeAngle, C.Outer);
        EXPECT_TRUE(P->Size.Equals(C.DrawnSize)) << "light2 " << C.bLight2;
        EXPECT_EQ(Instance->GetCore(P)->Transform[0][0], C.DrawnSize.X);
    }
}

TEST_F(VFXLightTest, SwitchedOffLightsSpawnNothing)
{
    FEffect E = MakeEffect();
    auto* Light = AddLight<UVFXParticleModuleLight>(E, VFXLIGHT_Point);
    Start(E);
    // The hook's switch is off for the spawn and the update, so neither may make a light.
    Hook.bParticleLightsInGame = 0;
    FBaseParticle* P = SpawnWith(Light);
    UpdateWith(Light, 0.1f);
    EXPECT_EQ(LightOf(P), nullptr);
    Hook.bParticleLightsInGame = 1;
    // The track value counts only while this flag is set, so both are needed to keep the light
    // off.
    Instance->Component->VFXFlags |= PSCFLAG_TrackValue;
    Instance->Component->TrackValue = 0;
    EXPECT_EQ(LightOf(SpawnWith(Light)), nullptr) << "a track value of 0 keeps the light off";
}

TEST_F(VFXLightTest, LightsGoWhenSwitchedOffByTrackValueOrWithTheirParticle)
{
    FEffect E = MakeEffect();
    auto* Light = AddLight<UVFXParticleModuleLight>(E, VFXLIGHT_Point);
    Start(E);
    FBaseParticle* A = SpawnWith(Light);
    FBaseParticle* B = SpawnWith(Light);
    ASSERT_TRUE(LightOf(A) && LightOf(B));
    // Taken with both lights alive, so later counts can be given as a difference.
    const int32 Before = LiveLights();

    Instance->Component->VFXFlags |= PSCFLAG_TrackValue;
    Instance->Component->TrackValue = 0;
    UpdateWith(Light, 0.1f);
    EXPECT_EQ(LightOf(A), nullptr);
    EXPECT_EQ(LightOf(B), nullptr);
    EXPECT_EQ(LiveLights(), Before - 2);
    // The update can end a light but does not make one, so a particle that lost its light stays
    // dark.
    UpdateWith(Light, 0.1f);
    EXPECT_EQ(LightOf(A), nullptr) << "no new light after spawn";

    // TrackValue is still 0. Clearing the flag is enough to stop it counting, so the next spawn
    // gets a light again.
    Instance->Component->VFXFlags &= ~PSCFLAG_TrackValue;
    FBaseParticle* C = SpawnWith(Light);
    ASSERT_NE(LightOf(C), nullptr);
    Instance->KillAllParticles();
    EXPECT_EQ(LiveLights(), Before - 2) << "the released particle's light is destroyed";

    FBaseParticle* D = SpawnWith(Light);
    FBaseParticle* Frozen = SpawnWith(Light);
    // Frozen after its spawn, so it already owns a light when the reset comes; the reset passes
    // frozen particles by.
    Frozen->Flags |= VFXPF_Frozen;
    Instance->ResetModules();
    EXPECT_EQ(LightOf(D), nullptr) << "the module reset ends the lights";
    EXPECT_NE(LightOf(Frozen), nullptr) << "but not a frozen particle's";
}

// ---------------------------------------------------------------------------
// Child emitters

namespace
{
// Builds systems in which a particle of one emitter carries an instance of another, found by name.
// The child instances sit in the component's own list, so the tests watch that list as well as the
// particle's payload.
class VFXBurstTest : public FVFXModuleTest
{
protected:
    // A second effect emitter of E's system, named Name; it never spawns by itself.
    UVFXParticleSpriteEmitter* AddChild(FEffect& E, const TCHAR* Name)
    {
        auto* Child = Make<UVFXParticleSpriteEmitter>(E.System);
        Child->EmitterName = FName(Name);
        // The child template is listed in the system and so gets an instance of its own at Start.
        // This flag and the zero spawn rate keep that one idle.
        Child->EmitterFlags |= VFXEMIT_SpawnDisabled;
        auto* Level = Make<UParticleLODLevel>(Child);
        auto* Required = Make<UVFXParticleModuleRequired>(Child);
        SetFloat(Required->SpawnRate, Required, 0.0f);
        Level->RequiredModule = Required;
        auto* Lifetime = Make<UParticleModuleLifetime>(Child);
        SetFloat(Lifetime->Lifetime, Lifetime, 0.75f);
        Level->Modules.push_back(Lifetime);
        Level->UpdateModuleLists();
        Child->LODLevels.push_back(Level);
        Child->Matrix = Make<UVFXMatrix>(Child);
        // Three weights with different values, so a test can tell that each one reached the right
        // field of the matrix made for the particle.
        Child->Matrix->PositionScaleWeight = 0.25f;
        Child->Matrix->RotationScaleWeight = 0.5f;
        Child->BlendFactor = 0.75f;
        E.System->Emitters.push_back(Child);
        return Child;
    }
    UVFXParticleModuleBurstEmitter* AddBurst(FEffect& E, const TCHAR* Child, int32 Flags = 0)
    {
        auto* Burst = AddModule<UVFXParticleModuleBurstEmitter>(E);
        Burst->ChildEmitterName = FName(Child);
        Burst->BurstFlags = Flags;
        return Burst;
    }
    // Returned by reference, so tests can take instances out of the component's real list and put
    // them back.
    TArray<FParticleEmitterInstance*>& List() { return Instance->Component->EmitterInstances; }
    // Counts the templates' matrices as well, so it is of use only as a comparison of before and
    // after.
    static int32 MatrixCount()
    {
        int32 N = 0;
        for (TObjectIterator<UVFXMatrix> It; It; ++It)
            ++N;
        return N;
    }
};
} // namespace

TEST_F(VFXBurstTest, AParticleCarriesAListedChildWithItsOwnMatrix)
{
    FEffect E = MakeEffect();
    UVFXParticleSpriteEmitter* Child = AddChild(E, TEXT("Spark"));
    // With this flag the child's duration comes from its lifetime module, hence the 0.75 expected
    // below.
    auto* Burst = AddBurst(E, TEXT("Spark"), VFXBURST_DurationFromLifetime);
    E.Emitter->Matrix = Make<UVFXMatrix>(E.Emitter);
    Start(E);
    ASSERT_EQ(List().size(), 2u); // the parent and the child template's own instance
    FBaseParticle* P = SpawnWith(Burst);
    ASSERT_EQ(List().size(), 3u);
    auto* X = UVFXParticleModuleBurstEmitter::GetChild(*P, OffsetOf(Burst));
    ASSERT_NE(X, nullptr);
    // The order is now the parent, the carried child, and then the template's own instance.
    EXPECT_EQ(List()[1], X) << "right behind its parent";
    EXPECT_EQ(X->SpriteTemplate, Child);
    EXPECT_EQ(X->ParentInstance, Instance);
    EXPECT_TRUE(X->VFXFlags & VFXIF_ParentRelative);
    // The template was switched off for spawning, but the instance carried by the particle must be
    // able to spawn.
    EXPECT_FALSE(X->VFXFlags & VFXIF_SpawnDisabled);
    EXPECT_FLOAT_EQ(X->EmitterDuration, 0.75f);
    EXPECT_FALSE(Child->EmitterFlags & VFXEMIT_SpawnDisabled)
        << "burst flag 0x1 clear clears the template bit";

    UVFXMatrix* M = UVFXParticleModuleBurstEmitter::GetChildMatrix(*P, OffsetOf(Burst));
    ASSERT_NE(M, nullptr);
    // The matrix belongs to this particle and not to the template, whose values are copied into
    // it, so moving one child does not move another.
    EXPECT_EQ(M->GetOuter(), GetTransientPackage());
    EXPECT_TRUE(M->MatrixFlags & VFXMATRIX_UseCached);
    EXPECT_FLOAT_EQ(M->Blend, 0.75f);
    EXPECT_FLOAT_EQ(M->PositionScaleWeight, 0.25f);
    EXPECT_FLOAT_EQ(M->RotationScaleWeight, 0.5f);
    // The particle's own matrix comes first and the parent emitter's second.
    ASSERT_EQ(X->ParentMatrices.size(), 2u);
    EXPECT_EQ(X->ParentMatrices[0], M);
    EXPECT_EQ(X->ParentMatrices[1], E.Emitter->Matrix);
    // Without the keep-parent-transform burst flag both bits are set, the one for skipping the
    // particle's transform and the one for forcing it.
    EXPECT_EQ(P->Flags & (VFXPF_TransformSkipped | VFXPF_TransformForced),
              VFXPF_TransformSkipped | VFXPF_TransformForced);
}

TEST_F(VFXBurstTest, ChildSlotsKeepChildrenBehindTheirParentGroupedByTemplate)
{
    FEffect E = MakeEffect();
    UVFXParticleSpriteEmitter* A = AddChild(E, TEXT("A"));
    UVFXParticleSpriteEmitter* B = AddChild(E, TEXT("B"));
    UVFXParticleSpriteEmitter* C = AddChild(E, TEXT("C"));
    // Bare instances that are never initialised: for the slot search the test sets no more than
    // their parent and template pointers.
    FVFXParticleEmitterInstanceBase Parent, Other, Kids[4];
    const UParticleEmitter* Templates[4] = {A, A, A, B};
    for (int32 I = 0; I < 4; ++I)
    {
        Kids[I].ParentInstance = &Parent;
        Kids[I].SpriteTemplate = const_cast<UParticleEmitter*>(Templates[I]);
    }
    // Shares template A but is not given a parent, so it must not be taken for a sibling.
    Other.SpriteTemplate = A;
    using L = TArray<FParticleEmitterInstance*>;
    struct FCase
    {
        const char* Label;
        L List;
        const UParticleEmitter* Child;
        int32 Expected;
    };
    // The result is the index of the entry the new child goes behind: the parent's for a first
    // child, or the last sibling's of the same template, 3 for A and 4 for B. It is -1 when
    // neither the parent nor one of its children is listed. In the last case the nulls are dropped
    // first, which leaves the parent at 0 and the sibling at 1.
    const FCase Cases[] = {
        {"first child", {&Other, &Parent}, A, 1},
        {"another A", {&Parent, &Kids[0], &Kids[1], &Kids[2], &Kids[3]}, A, 3},
        {"a further B", {&Parent, &Kids[0], &Kids[1], &Kids[2], &Kids[3]}, B, 4},
        {"a new template", {&Parent, &Kids[0], &Kids[1], &Kids[2], &Kids[3], &Other}, C, 3},
        {"a sibling listed without the parent", {&Other, &Kids[0]}, A, 1},
        {"nothing at all", {&Other}, A, -1},
        {"null entries go", {nullptr, &Parent, nullptr, &Kids[0]}, A, 1},
    };
    for (const FCase& Case : Cases)
    {
        // The search removes null entries from the list it is given, so it gets a copy and the
        // case table stays as written.
        L List = Case.List;
        EXPECT_EQ(UVFXParticleModuleBurstEmitter::FindChildSlot(List, &Parent, Case.Child), Case.Expected)
            << Case.Label;
        EXPECT_EQ(std::count(List.begin(), List.end(), nullptr), 0) << Case.Label;
    }
}

// A parent that is not in its component's list would have children nobody
// lists or frees: none is made, and no matrix object either.
TEST_F(VFXBurstTest, AnUnlistedParentMakesNoChildAndNoMatrix)
{
    FEffect E = MakeEffect();
    AddChild(E, TEXT("Spark"));
    auto* Burst = AddBurst(E, TEXT("Spark"));
    Start(E);
    TArray<FParticleEmitterInstance*> Saved = List();
    List().erase(List().begin()); // the parent leaves the list
    // Counted after the child template and its matrix exist, so an increase could come only from
    // the spawn.
    const int32 Matrices = MatrixCount();
    FBaseParticle* P = SpawnWith(Burst);
    EXPECT_EQ(UVFXParticleModuleBurstEmitter::GetChild(*P, OffsetOf(Burst)), nullptr);
    EXPECT_EQ(MatrixCount(), Matrices);
    EXPECT_EQ(List().size(), 1u);
    EXPECT_FALSE(P->Flags & VFXPF_TransformForced);
    // The component frees the instances in its list, so the parent has to be back in it before the
    // fixture is torn down.
    List() = Saved;
}

TEST_F(VFXBurstTest, NoChildForAMissingOrEngineEmitter)
{
    struct FCase
    {
        const TCHAR* Name;
    };
    // No name at all, a name that no emitter has, and the name of an emitter that exists but is a
    // plain engine one and not an effect emitter.
    const FCase Cases[] = {{TEXT("None")}, {TEXT("Nobody")}, {TEXT("Plain")}};
    for (const FCase& C : Cases)
    {
        FEffect E = MakeEffect();
        auto* Plain = Make<UParticleSpriteEmitter>(E.System);
        Plain->EmitterName = FName(TEXT("Plain"));
        E.System->Emitters.push_back(Plain);
        auto* Burst = AddBurst(E, C.Name);
        // The unset name is assigned directly, so this case does not depend on how FName treats
        // the text.
        if (FString(C.Name) == TEXT("None"))
            Burst->ChildEmitterName = NAME_None;
        Start(E);
        // Counted after Start, because the plain emitter may have an instance of its own in the
        // list.
        const size_t Listed = List().size();
        FBaseParticle* P = SpawnWith(Burst);
        EXPECT_EQ(List().size(), Listed);
        EXPECT_EQ(P->Flags & VFXPF_TransformForced, 0u);
    }
}

TEST_F(VFXBurstTest, UpdateDrivesTheMatrixUntilTheChildLeavesTheList)
{
    FEffect E = MakeEffect();
    AddChild(E, TEXT("Spark"));
    auto* Burst = AddBurst(E, TEXT("Spark"), VFXBURST_KeepParentTransform);
    Start(E);
    FBaseParticle* P = SpawnWith(Burst);
    // The keep-parent-transform flag leaves the particle's own transform on.
    EXPECT_FALSE(P->Flags & VFXPF_TransformSkipped);
    UVFXMatrix* M = UVFXParticleModuleBurstEmitter::GetChildMatrix(*P, OffsetOf(Burst));
    P->Location = FVector(1, 2, 3);
    Instance->GetMotion(P)->Offset = FVector(10, 0, 0);
    P->Size = FVector(4, 5, 6);
    P->Color = FLinearColor(0.5f, 0.25f, 1, 1);
    P->Rotation = 0.5f;
    Instance->EmitterTime = 1.5f;
    UpdateWith(Burst, 0.1f);
    EXPECT_TRUE(Instance->VFXFlags & VFXIF_NeverComplete) << "a child is alive";
    // The matrix gets the location plus the motion block's offset: (1, 2, 3) + (10, 0, 0).
    EXPECT_EQ(M->CachedTranslation, FVector(11, 2, 3));
    EXPECT_EQ(M->CachedScale, FVector(4, 4, 4)) << "square sprites scale uniformly";
    EXPECT_EQ(M->ColourScale, P->Color);
    EXPECT_FLOAT_EQ(M->RotationOffset, 0.5f);
    EXPECT_FLOAT_EQ(M->DefaultTime, 1.5f);

    // Such a time marks the particle for release. The update must then leave the matrix alone,
    // although the location changes as well.
    P->RelativeTime = 1001.0f;
    P->Location = FVector(9, 9, 9);
    UpdateWith(Burst, 0.1f);
    EXPECT_EQ(M->CachedTranslation, FVector(11, 2, 3)) << "not driven while marked for release";
    // Back to a normal age, so that the next update handles the particle again and can notice the
    // missing child.
    P->RelativeTime = 0.5f;

    auto* X = UVFXParticleModuleBurstEmitter::GetChild(*P, OffsetOf(Burst));
    // The child leaves the list without the particle being told. The update must find that its
    // stored pointer is no longer listed, forget it, and stop keeping the parent from completing.
    List().erase(std::find(List().begin(), List().end(), X));
    UpdateWith(Burst, 0.1f);
    EXPECT_EQ(UVFXParticleModuleBurstEmitter::GetChild(*P, OffsetOf(Burst)), nullptr);
    EXPECT_FALSE(Instance->VFXFlags & VFXIF_NeverComplete);
    List().push_back(X); // the component frees it
}

TEST_F(VFXBurstTest, BurstEfxKeepsItsActorOnTheComponent)
{
    FEffect E = MakeEffect();
    auto* Efx = AddModule<UVFXParticleModuleBurstEfx>(E);
    Start(E);
    UWorld* World = Keep(Make<UWorld>());
    AActor* Actor = World->SpawnActor<AActor>();
    Efx->SetAttachedActor(Instance, Actor);
    // The update has to give the actor both parts of the component's transform, the translation
    // and the quarter turn of yaw.
    Instance->Component->LocalToWorld = FRotationTranslationMatrix(FRotator(0, 16384, 0), FVector(7, 8, 9));
    UpdateWith(Efx, 0.1f);
    EXPECT_EQ(Actor->Location, FVector(7, 8, 9));
    EXPECT_EQ(Actor->Rotation.Yaw, 16384);
    // Releasing does two things: the component forgets the actor, and the actor is destroyed.
    Efx->ReleaseActor(Instance);
    EXPECT_EQ(Efx->GetAttachedActor(Instance), nullptr);
    EXPECT_TRUE(Actor->bDeleteMe);
}

// ---------------------------------------------------------------------------
// Sound and the pre-frame stop

namespace
{
// Runs the sound module against an audio device owned by the fixture. Whether a sound still plays
// is judged by whether its component is in the device's list.
class VFXSoundTest : public FVFXModuleTest
{
protected:
    void SetUp() override
    {
        FVFXModuleTest::SetUp();
        // Later tests rely on the device, so a failed start ends SetUp at once.
        ASSERT_TRUE(Device.Init(false));
    }
    void TearDown() override
    {
        // The device is torn down while the objects kept by the base fixture, its cues and waves,
        // still exist.
        Device.Teardown();
        FVFXModuleTest::TearDown();
    }
    // The cue has a single wave as its first node, so the wave's duration is also the length of
    // the cue.
    USoundCue* CueOf(float Seconds)
    {
        auto* Wave = Keep(Make<USoundNodeWave>());
        Wave->Duration = Seconds;
        auto* Cue = Keep(Make<USoundCue>());
        Cue->FirstNode = Wave;
        return Cue;
    }
    // Compares pointers without following them, so it can be asked about a component that has
    // already been stopped and released.
    bool InDevice(UAudioComponent* C) const
    {
        const auto& All = Device.GetComponents();
        return std::find(All.begin(), All.end(), C) != All.end();
    }
    FAudioDevice Device;
};
} // namespace

TEST_F(VFXSoundTest, SoundFollowsItsParticleUntilTheCueOrTheParticleEnds)
{
    struct FCase
    {
        float CueSeconds;
        bool bGoneAtUpdate; // the cue is over when the particle is 1 s old
    };
    const FCase Cases[] = {{0.5f, true}, {3.0f, false}};
    for (const FCase& C : Cases)
    {
        FEffect E = MakeEffect();
        auto* Sound = AddModule<UVFXParticleModuleSound>(E);
        Sound->SoundCue = CueOf(C.CueSeconds);
        Start(E);
        FBaseParticle* P = Instance->GetSpawningParticle();
        Instance->PreSpawn(P);
        // Set between PreSpawn and Spawn, because the sound starts where the particle is at that
        // moment.
        P->Location = FVector(100, 0, 0);
        Sound->Spawn(Instance, OffsetOf(Sound), 0.0f);
        // The module was called directly, so the count is raised by hand; until then the particle
        // is not among the active ones that the update visits.
        ++Instance->ActiveParticles;
        UAudioComponent* Audio = UVFXParticleModuleSound::GetSound(*P, OffsetOf(Sound));
        ASSERT_NE(Audio, nullptr);
        EXPECT_TRUE(P->Flags & VFXPF_SoundPlaying);
        EXPECT_TRUE(Audio->GetSoundLocation().Equals(FVector(100, 0, 0), 1e-3f));

        // An inverse lifetime of 0.5 means 2 seconds, and half of that is an age of 1 second. The
        // cue of 0.5 seconds is over by then and the one of 3 seconds is not.
        P->OneOverMaxLifetime = 0.5f;
        P->RelativeTime = 0.5f;
        P->Location = FVector(200, 0, 0);
        UpdateWith(Sound, 0.1f);
        EXPECT_EQ(InDevice(Audio), !C.bGoneAtUpdate) << C.CueSeconds;
        EXPECT_EQ((P->Flags & VFXPF_SoundPlaying) != 0, !C.bGoneAtUpdate);
        if (!C.bGoneAtUpdate)
        {
            EXPECT_TRUE(Audio->GetSoundLocation().Equals(FVector(200, 0, 0), 1e-3f));
            EXPECT_EQ(P->Location, FVector(200, 0, 0)) << "the particle is left as it was";
            // The cue still has 2 seconds to run here, so it is the end of the particle that stops
            // it.
            Instance->KillAllParticles();
            EXPECT_FALSE(InDevice(Audio)) << "stopped with its particle";
        }
    }
}

namespace
{
// Records the values passed to SetPreFrameStop in order, so a test can check both the number of
// calls and their sequence.
class FStopHook : public CVFXAbstractClass
{
public:
    void SetPreFrameStop(int32 Value) override { Calls.push_back(Value); }
    TArray<int32> Calls;
};
} // namespace

TEST_F(VFXLocationTest, PreFrameStopRaisesTheStopEveryUpdateAndLowersItOnReset)
{
    FStopHook Hook;
    SetVFXHook(&Hook);
    FEffect E = MakeEffect();
    auto* Stop = AddModule<UVFXParticleModulePreFrameStop>(E);
    Start(E);
    UpdateWith(Stop, 0.1f);
    UpdateWith(Stop, 0.1f);
    Instance->ResetModules();
    // The hook is a local object, so the global is cleared before it goes out of scope.
    SetVFXHook(nullptr);
    // Both updates raise the stop, not just the first, and the reset lowers it once.
    EXPECT_EQ(Hook.Calls, (TArray<int32>{1, 1, 0}));
}
