/*
 * Drives particle emitter instances of the mesh and morph kinds by hand and checks spawning,
 * killing, bounds, integration, render data and vertex blending. The fixtures build on one
 * another: a mesh fixture makes effects and tagged meshes, a morph fixture adds a mesh list and a
 * drawing step, and a content fixture plays effects read from asset files. A test puts type data
 * on an effect's level, starts it, spawns or ticks particles through the shared Instance pointer,
 * then reads the blocks behind the particle. Drawing goes through a recording interface that
 * copies vertices at the moment of the draw, because the blended buffers are put back afterwards.
 * Sources must be filled before rendering, or a draw can't be traced to its mesh.
 */
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Development/Src/VFX/Particle/VFXMorphEmitter.h"
#include "Development/Src/VFX/Particle/VFXParticleModule.h"
#include "Tests/Development/Src/VFX/Particle/VFXTestKit.h"

#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Render/PrimitiveSceneProxy.h"
#include "Platform/Render/RenderingThread.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{
// Keeps, for each mesh draw, the vertices its vertex factory's mesh held then.
class FMeshDrawPDI : public FPrimitiveDrawInterface
{
public:
    FMeshDrawPDI() : FPrimitiveDrawInterface(nullptr) {}
    void DrawMesh(const FMeshElement& Element) override
    {
        // Stays null when the element's vertex factory belongs to none of Sources; the draw is
        // then still recorded, with an empty vertex array.
        const FParticleMeshRenderResources* Drawn = nullptr;
        // The lookup goes by the address of the vertex factory, so Sources has to hold the very
        // resource objects that are being rendered, not equal copies. Null entries are skipped.
        for (const auto& Resources : Sources)
            if (Resources && &Resources->VertexFactory == Element.VertexFactory)
                Drawn = Resources.get();
        // The vertices are copied here because the buffer is blended for a draw and restored
        // later. A reference read after the frame would show the mesh's own vertices instead of
        // what was drawn.
        Draws.push_back({Drawn, Drawn ? Drawn->VertexBuffer.Vertices : TArray<FStaticMeshVertex>()});
    }
    void DrawLine(const FVector&, const FVector&, const FLinearColor&, uint8) override {}
    void DrawPoint(const FVector&, const FLinearColor&, float, uint8) override {}
    struct FDraw
    {
        // Doesn't own the mesh: it points into an entry of Sources and stays valid as long as that
        // entry is held.
        const FParticleMeshRenderResources* Mesh;
        TArray<FStaticMeshVertex> Vertices;
    };
    // Shared ownership keeps the buffers alive after the render data that supplied them is
    // destroyed, which lets tests inspect the restored vertices afterwards.
    TArray<std::shared_ptr<FParticleMeshRenderResources>> Sources;
    std::vector<FDraw> Draws;
};

// Base fixture for mesh particles. Mesh(), GetBlockOf() and SpawnMesh() work on the current
// Instance, so they need a successful StartKind() or another start of a mesh kind first.
class VFXMeshTest : public FVFXModuleTest
{
protected:
    void TearDown() override
    {
        // Render commands still in the queue finish before the base fixture tears down, so none of
        // them can run after it against objects released there.
        FlushRenderingCommands();
        FVFXModuleTest::TearDown();
    }
    // A one-triangle-per-vertex-count mesh whose vertices sit at X = Base + i.
    UStaticMesh* MakeMesh(int32 Vertices, float Base)
    {
        auto* Mesh = Keep(Make<UStaticMesh>());
        FStaticMeshLODModel LOD;
        for (int32 I = 0; I < Vertices; ++I)
        {
            FStaticMeshVertex V;
            // The position identifies both mesh and vertex: MakeMesh(3, 10) gives X = 10, 11 and
            // 12, so a drawn or restored X can be checked by plain arithmetic.
            V.Position = FVector(Base + float(I), 0, 0);
            V.TangentZ = FVector(0, 0, 1);
            // U repeats the base for the whole mesh, which gives the blend tests a second channel
            // to compare besides the position.
            V.U = Base;
            V.V = 0.5f;
            LOD.Vertices.push_back(V);
        }
        // The one triangle is degenerate and uses vertices 0 and 1, so Vertices must be at least 2
        // for the indices to stay in range.
        LOD.Indices = {0, 1, 1};
        LOD.Sections.push_back({0, 1, 0});
        Mesh->LODModels.push_back(LOD);
        // The bounds test relies on this radius: a particle of size 3 reaches 3 x 2 = 6 units
        // before scaling.
        Mesh->BoundsRadius = 2.0f;
        return Mesh;
    }
    // An effect whose level 0 has TypeData, playing, with room for Room particles.
    template <class TTypeData> TTypeData* StartKind(FEffect& E, int32 Room = 8)
    {
        auto* TypeData = Make<TTypeData>(E.Emitter);
        TypeData->Mesh = MakeMesh(3, 0.0f);
        // Has to be in place before Start(), since the kind of instance follows from the level's
        // type data. Set later, it would leave a sprite instance behind and the casts below would
        // be wrong.
        E.Level->TypeDataModule = TypeData;
        Start(E, Room);
        return TypeData;
    }
    FVFXParticleMeshEmitterInstance* Mesh() const
    {
        // An unchecked cast, valid only while Instance is a mesh kind; the morph kind qualifies
        // too.
        return static_cast<FVFXParticleMeshEmitterInstance*>(Instance);
    }
    FVFXRotationBlock* GetBlockOf(FBaseParticle* P) const
    {
        // The rotation block isn't a member of the particle struct. It sits at a byte offset from
        // the particle's start, and the running instance holds that offset.
        return reinterpret_cast<FVFXRotationBlock*>(reinterpret_cast<uint8*>(P) +
                                                    Mesh()->MeshRotationBlockOffset);
    }
    // A particle spawned by hand, then the kind's own spawn step.
    FBaseParticle* SpawnMesh(const FVector& Velocity = FVector())
    {
        // No module takes part in the spawn. The velocity is set before PostSpawn() because that
        // step derives the aligned orientation from it; set afterwards, the mesh would face the
        // zero direction.
        FBaseParticle* P = SpawnWithAll({});
        P->Velocity = Velocity;
        Instance->PostSpawn(P, 0.0f, 0.0f);
        return P;
    }
};
} // namespace

TEST_F(VFXMeshTest, TheTypeDataMakesTheMeshKindWithoutEmptyModules)
{
    FEffect E = MakeEffect();
    // Null entries stand before and after the one real module, two of them side by side, so
    // removal has to cope with neighbours and both ends: four entries become one.
    E.Level->Modules = {nullptr, nullptr, Make<UParticleModuleSize>(E.Emitter), nullptr};
    StartKind<UVFXParticleModuleTypeDataMesh>(E);
    ASSERT_TRUE(Instance->IsA(&FVFXParticleMeshEmitterInstance::StaticType));
    EXPECT_EQ(E.Level->Modules.size(), 1u);
    EXPECT_TRUE(Mesh()->UsesMeshRotation());
    EXPECT_EQ(E.Required->InterpolationMethod, PSUVIM_Linear);
    // The mesh rotation block lies inside the particle.
    EXPECT_GT(Mesh()->MeshRotationBlockOffset, 0);
    // Offset plus block size may equal the particle size but not exceed it; otherwise writing the
    // rotation would spill into whatever follows the particle.
    EXPECT_LE(Mesh()->MeshRotationBlockOffset + int32(sizeof(FVFXRotationBlock)), Instance->ParticleSize);
}

TEST_F(VFXMeshTest, SpawnMirrorsOnlyTheAxesTheTemplateAllows)
{
    struct FCase
    {
        uint32 Options;
        uint32 Allowed;
    };
    const FCase Cases[] = {
        {0, 0},
        {VFXEMIT_MeshMirrorX, VFXPF_MirrorU},
        {VFXEMIT_MeshMirrorY | VFXEMIT_MeshMirrorZ, VFXPF_MirrorV | VFXPF_MirrorZ},
        {VFXEMIT_MeshMirrorX | VFXEMIT_MeshMirrorY | VFXEMIT_MeshMirrorZ,
         VFXPF_MirrorU | VFXPF_MirrorV | VFXPF_MirrorZ},
    };
    // Covers the three mirror bits and no others, so the checks ignore the remaining particle
    // flags.
    const uint32 All = VFXPF_MirrorU | VFXPF_MirrorV | VFXPF_MirrorZ;
    for (const FCase& Case : Cases)
    {
        FEffect E = MakeEffect();
        E.Emitter->EmitterFlags = Case.Options;
        StartKind<UVFXParticleModuleTypeDataMesh>(E, 64);
        uint32 Seen = 0, Clear = 0;
        for (int32 I = 0; I < 64; ++I)
        {
            // Spawned by hand instead of through SpawnMesh() so that stale mirror bits can be
            // planted between PreSpawn() and PostSpawn(). PostSpawn() must clear them as well as
            // set them.
            FBaseParticle* P = Instance->GetSpawningParticle();
            Instance->PreSpawn(P);
            P->Flags |= All; // left over from an earlier particle
            ++Instance->ActiveParticles;
            Instance->PostSpawn(P, 0.0f, 0.0f);
            // Seen collects axes that were mirrored at least once, Clear those that were left
            // alone at least once. An allowed axis has to end up in both, a forbidden one in Clear
            // alone.
            Seen |= P->Flags & All;
            Clear |= ~P->Flags & All;
        }
        // Allowed axes come out both ways, the others never.
        EXPECT_EQ(Seen, Case.Allowed) << Case.Options;
        // Holds for allowed axes too, as they must also come out unmirrored. With an even choice,
        // 64 spawns would miss one side of an axis with a chance of 1 in 2^64.
        EXPECT_EQ(Clear, All) << Case.Options;
    }
}

TEST_F(VFXMeshTest, AVelocityAlignedMeshStartsFacingItsVelocity)
{
    FEffect E = MakeEffect();
    E.Required->ScreenAlignment = PSA_Velocity;
    StartKind<UVFXParticleModuleTypeDataMesh>(E);
    // Reads Instance when called, not when defined, so the same lambda serves the second effect
    // after StartKind() has switched instances.
    const auto Facing = [&](const FVector& Velocity)
    {
        FBaseParticle* P = SpawnMesh(Velocity);
        return reinterpret_cast<FVFXRotationBlock*>(reinterpret_cast<uint8*>(P) +
                                                    Mesh()->MeshRotationBlockOffset)
            ->VelocityAligned;
    };
    const FVector AlongX = Facing(FVector(10, 0, 0));
    const FVector AlongY = Facing(FVector(0, 5, 0));
    // Angles are in degrees. Only the quarter turn between the two directions is checked, so the
    // test depends neither on the sense of rotation nor on the angle that X itself maps to.
    EXPECT_NEAR(std::fabs(AlongY.Z - AlongX.Z), 90.0f, 0.05f);
    // The length of the velocity does not matter.
    EXPECT_NEAR(Facing(FVector(0, 500, 0)).Z, AlongY.Z, 1e-3f);
    // No velocity: the zero direction's basis, a finite orientation.
    const FVector Still = Facing(FVector());
    EXPECT_TRUE(std::isfinite(Still.X) && std::isfinite(Still.Y) && std::isfinite(Still.Z));

    // Other alignments leave the orientation alone.
    FEffect Plain = MakeEffect();
    // MakeEffect() leaves the alignment alone here, so the block keeps the zero it was spawned
    // with, in spite of a nonzero velocity.
    StartKind<UVFXParticleModuleTypeDataMesh>(Plain);
    EXPECT_TRUE(Facing(FVector(0, 5, 0)).IsZero());
}

TEST_F(VFXMeshTest, TheKillMarkAndTheEndOfLifeRemoveParticles)
{
    FEffect E = MakeEffect();
    StartKind<UVFXParticleModuleTypeDataMesh>(E);
    // Life ends strictly above 1: 1.0 survives and 1.5 goes. 1000.5 and 2000 stand for particles
    // marked to be killed, whose time is far beyond the normal range.
    const float Times[] = {0.5f, 1000.5f, 1.5f, 1.0f, 2000.0f};
    for (float T : Times)
        SpawnMesh()->RelativeTime = T;
    Instance->KillParticles();
    std::vector<float> Left;
    for (int32 I = 0; I < Instance->ActiveParticles; ++I)
        Left.push_back(Instance->GetParticle(I)->RelativeTime);
    // Removing particles may change the order of those that remain, so the times are sorted and
    // only the surviving set is compared.
    std::sort(Left.begin(), Left.end());
    EXPECT_EQ(Left, (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(VFXMeshTest, BoundsWidenByTheLargestParticle)
{
    FEffect E = MakeEffect();
    StartKind<UVFXParticleModuleTypeDataMesh>(E);
    // No particle: a valid box of 0.707107 around nothing.
    Mesh()->IntegrateAndBound(0.0f);
    FBox Box = Instance->GetBoundingBox();
    ASSERT_TRUE(Box.IsValid);
    EXPECT_NEAR(Box.Max.X, 0.707107f, 1e-5f);
    EXPECT_NEAR(Box.Min.Z, -0.707107f, 1e-5f);

    // The two sizes differ so that the test can tell the largest extent, which sets the margin,
    // from each particle's own reach.
    FBaseParticle* Small = SpawnMesh();
    Small->Size = FVector(1, 1, 1);
    FBaseParticle* Large = SpawnMesh();
    Large->Size = FVector(3, 3, 3);
    Mesh()->IntegrateAndBound(0.0f);
    // Read after a step of zero seconds, which moves nothing, so these are the locations the box
    // was built from.
    const FVector A = Small->Location, B = Large->Location;
    Box = Instance->GetBoundingBox();
    // Each particle reaches its extent times the mesh radius (2), and every
    // side then grows by 0.707107 x the largest extent.
    const float Unit = FVFXUtility::ScreenEffectScale(Instance->AttachMode, Instance->ProjectionMode != 0,
                                                      nullptr, false, false)
                           .X;
    // The margin comes from the largest particle and applies to the whole box: 0.707107 x 3 =
    // 2.121 for a unit scale.
    const float Grow = 0.707107f * 3.0f * Unit;
    // With both particles at 0 and a unit scale this is max(2, 6) + 2.121 = 8.121. Max() is still
    // needed because a small particle further out could set the side.
    EXPECT_NEAR(Box.Max.X, Max(A.X + 2.0f * Unit, B.X + 6.0f * Unit) + Grow, 1e-3f);
    EXPECT_NEAR(Box.Min.X, Min(A.X - 2.0f * Unit, B.X - 6.0f * Unit) - Grow, 1e-3f);
}

TEST_F(VFXMeshTest, AFrozenParticleStaysButItsRotationWraps)
{
    FEffect E = MakeEffect();
    StartKind<UVFXParticleModuleTypeDataMesh>(E);
    FBaseParticle* P = SpawnMesh(FVector(100, 0, 0));
    auto* Block =
        reinterpret_cast<FVFXRotationBlock*>(reinterpret_cast<uint8*>(P) + Mesh()->MeshRotationBlockOffset);
    Block->Rate = FVector(1, 0, 0);
    FBaseParticle* Moving = SpawnMesh(FVector(100, 0, 0));
    // This particle carries the no-rotate flag and P the frozen one, which shows that the first
    // doesn't stop movement while the second does.
    Moving->Flags |= VFXPF_NoRotate;
    P->Flags |= VFXPF_Frozen;
    // Chosen above one full turn: 7 wraps to 0.717. If the frozen flag failed to stop the spin,
    // rate 1 over 0.5 s would give 7.5, which wraps to 1.217.
    P->Rotation = 7.0f;
    P->RotationRate = 1.0f;
    const FVector Before = P->Location, MovingBefore = Moving->Location;
    Mesh()->IntegrateAndBound(0.5f);
    EXPECT_EQ(P->Location, Before);
    EXPECT_NEAR(P->Rotation, 7.0f - 6.2831855f, 1e-5f);
    // The mesh rotation block still turns (only flag 0x8 stops it).
    EXPECT_NEAR(Block->Rotation.X, 0.5f, 1e-6f);
    // A no-rotate particle moves.
    EXPECT_NEAR((Moving->Location - MovingBefore).X, 50.0f, 1e-3f);
}

TEST_F(VFXMeshTest, TheManagerMakesEachMeshKindItsRenderData)
{
    CreateVFXManager(false);
    struct FCase
    {
        bool bMorph;
        uint8 Tag;
    };
    // Both kinds go through the same call with the same arguments, so the tag can differ only
    // because of the instance passed in.
    for (const FCase Case : {FCase{false, VFXDET_Mesh}, FCase{true, VFXDET_Morph}})
    {
        FEffect E = MakeEffect();
        if (Case.bMorph)
            StartKind<UVFXParticleModuleTypeDataMorph>(E);
        else
            StartKind<UVFXParticleModuleTypeDataMesh>(E);
        // The fourth argument asks for sorting, and the IsSorting() check below confirms that it
        // reaches the data. No particle is needed: the active count passed is 0.
        std::unique_ptr<FDynamicEmitterDataBase> Data(GetVFXManager()->CreateMeshEmitterDynamicData(
            Instance, 0, Instance->ParticleStride, true, nullptr, 0, 0.0f, nullptr, nullptr, -1));
        ASSERT_NE(Data, nullptr);
        EXPECT_EQ(Data->EmitterType, Case.Tag);
        EXPECT_TRUE(static_cast<FDynamicVFXMeshEmitterData*>(Data.get())->IsSorting());
    }
    DestroyVFXManager();
}

TEST_F(VFXMeshTest, AnAxisTurnsTheFrameToAxisFacingAndTheSpaceModeSetsTheAlignment)
{
    struct FCase
    {
        FVector Axis;
        int32 OrientationMode;
        int32 FacingMode;
        uint8 Alignment;
    };
    // A zero axis keeps facing mode 0, and any of the other two switches it to 2, including one of
    // length 0.5. The alignment follows the orientation mode alone: 0 gives PSA_TypeSpecific, 1
    // gives PSA_Rectangle.
    const FCase Cases[] = {
        {FVector(), 0, 0, PSA_TypeSpecific},
        {FVector(0, 0, 1), 0, 2, PSA_TypeSpecific},
        {FVector(0, 0.5f, 0), 1, 2, PSA_Rectangle},
    };
    for (const FCase& Case : Cases)
    {
        FEffect E = MakeEffect();
        StartKind<UVFXParticleModuleTypeDataMesh>(E);
        FDynamicVFXMeshEmitterData Data(Instance, 0, Instance->ParticleStride, nullptr);
        // Render() is called directly here, outside a normal frame, so the visible flag is set by
        // hand.
        Data.Flags |= VFXRF_Visible;
        Data.OrientationMode = Case.OrientationMode;
        Data.SetAxis(Case.Axis);
        FMeshDrawPDI Pdi;
        Data.Render(nullptr, &Pdi, nullptr, 0);
        // Checked after both SetAxis() and Render(), as the test covers the result of the two
        // together.
        EXPECT_EQ(Data.MeshFacingMode, Case.FacingMode);
        EXPECT_EQ(Data.Source.ScreenAlignment, Case.Alignment);
    }
}

// ---- Morph ----

TEST(VFXMorphPairTest, AListPositionNamesTwoMeshesAndAWeight)
{
    struct FCase
    {
        float Value;
        int32 Count;
        FVFXMorphPayload Want;
    };
    // NaN compares false with everything, so a plain range clamp would let it through. The pair
    // still has to name a valid entry.
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    // 1.25 truncates to entry 1, its neighbour is 2 and the rest, 0.25, is the weight. For 5.0
    // both entries clamp to 2. For -0.5 the weight stays negative, which is harmless because both
    // entries are 0 and there is nothing to blend between.
    const FCase Cases[] = {
        {1.25f, 3, {1, 2, 0.25f}}, {5.0f, 3, {2, 2, 0.0f}}, // clamped to the last entry
        {-0.5f, 3, {0, 0, -0.5f}},                          // truncated towards zero: no blend
        {-3.0f, 3, {0, 0, 0.0f}},  {2.0f, 3, {2, 2, 0.0f}},
        {0.75f, 0, {0, 0, 0.0f}}, // an empty list is one entry
        {NaN, 3, {0, 0, 0.0f}},    {-1e30f, 3, {0, 0, 0.0f}},
    };
    for (const FCase& Case : Cases)
    {
        const FVFXMorphPayload Got = ChooseMorphPair(Case.Value, Case.Count);
        EXPECT_EQ(Got.MeshA, Case.Want.MeshA) << Case.Value;
        EXPECT_EQ(Got.MeshB, Case.Want.MeshB) << Case.Value;
        EXPECT_FLOAT_EQ(Got.Weight, Case.Want.Weight) << Case.Value;
    }
}

namespace
{
class VFXMorphTest : public VFXMeshTest
{
protected:
    UVFXParticleModuleTypeDataMorph* StartMorph(FEffect& E, std::initializer_list<UStaticMesh*> Meshes,
                                                float Index)
    {
        auto* TypeData = StartKind<UVFXParticleModuleTypeDataMorph>(E);
        // Assigned after the instance has started, so the list is picked up when updating and
        // drawing and not at the start.
        TypeData->MorphMeshes = Meshes;
        SetFloat(TypeData->MorphIndex, TypeData, Index);
        return TypeData;
    }
    FVFXParticleMorphEmitterInstance* Morph() const
    {
        return static_cast<FVFXParticleMorphEmitterInstance*>(Instance);
    }
    // The frame's render data of the morph instance, drawn into Pdi.
    void Draw(FMeshDrawPDI& Pdi)
    {
        // The engine's mesh step hands over through the effect mesh table.
        FParticleSystemHooks& Hooks = GetParticleSystemHooks();
        // The hook table is global, so the previous entry is kept and put back after the one call
        // that needs the replacement.
        auto Saved = Hooks.CreateMeshEmitterDynamicData;
        Hooks.CreateMeshEmitterDynamicData = [](FParticleEmitterInstance* I, int32 Active, int32 Stride,
                                                bool bSort, const FMaterialRenderProxy* M, uint8, float,
                                                UStaticMesh*, UStaticMeshComponent*, int32)
        { return MakeVFXMeshRow<FDynamicVFXMorphEmitterData>(I, Active, Stride, bSort, M); };
        std::unique_ptr<FDynamicEmitterDataBase> Made(Instance->GetDynamicData(false));
        // Restored before the assertions below, because a failing ASSERT returns from this helper
        // at once and would leave the replacement installed for later tests.
        Hooks.CreateMeshEmitterDynamicData = Saved;
        ASSERT_NE(Made, nullptr);
        ASSERT_EQ(Made->EmitterType, VFXDET_Morph);
        auto* Data = static_cast<FDynamicVFXMorphEmitterData*>(Made.get());
        Data->Flags |= VFXRF_Visible;
        // Must come before Render(): the recorder matches draws against these resources. They also
        // outlive the render data, which is destroyed when this helper returns.
        Pdi.Sources = Data->MorphResources;
        Data->Render(nullptr, &Pdi, nullptr, 0);
    }
};
} // namespace

TEST_F(VFXMorphTest, TheUpdateWritesEachParticlesPairAndSkipsFrozenOnes)
{
    FEffect E = MakeEffect();
    UVFXParticleModuleTypeDataMorph* TypeData =
        StartMorph(E, {MakeMesh(3, 0), MakeMesh(3, 10), MakeMesh(3, 20)}, 1.25f);
    ASSERT_TRUE(Instance->IsA(&FVFXParticleMorphEmitterInstance::StaticType));
    FBaseParticle* Live = SpawnMesh();
    FBaseParticle* Frozen = SpawnMesh();
    Frozen->Flags |= VFXPF_Frozen;
    // Spawning starts from a zero payload.
    EXPECT_EQ(Morph()->GetMorphPayload(Live)->Weight, 0.0f);
    // The index 1.25 over three meshes gives the pair 1 and 2 with weight 0.25 for the live
    // particle, while the frozen one keeps its zero payload.
    TypeData->Update(Instance, 0, 0.0f);
    const FVFXMorphPayload* P = Morph()->GetMorphPayload(Live);
    EXPECT_EQ(P->MeshA, 1);
    EXPECT_EQ(P->MeshB, 2);
    EXPECT_FLOAT_EQ(P->Weight, 0.25f);
    EXPECT_EQ(Morph()->GetMorphPayload(Frozen)->MeshB, 0);
    // A released particle's payload goes back to zero.
    Instance->ReleaseParticle(Live);
    // Reading through the old pointer is intended: the storage is still there after the release,
    // and a reused slot must not start with the former pair.
    EXPECT_EQ(Morph()->GetMorphPayload(Live)->MeshB, 0);
}

TEST_F(VFXMorphTest, AnEmptyListReadsAsTheMeshAndIsNeverGrown)
{
    FEffect E = MakeEffect();
    UVFXParticleModuleTypeDataMorph* TypeData = StartMorph(E, {}, 0.5f);
    SpawnMesh()->Size = FVector(1, 1, 1);
    // Run twice, as an update that appended the fallback mesh to the list might show its effect
    // only on the second pass.
    TypeData->Update(Instance, 0, 0.0f);
    TypeData->Update(Instance, 0, 0.0f);
    // The asset is shared by every instance: its list stays as loaded.
    EXPECT_TRUE(TypeData->MorphMeshes.empty());
    EXPECT_EQ(TypeData->GetMorphMesh(0), TypeData->Mesh);
    FMeshDrawPDI Pdi;
    Draw(Pdi);
    ASSERT_EQ(Pdi.Draws.size(), 1u);
    // StartKind() made the type data's mesh with base 0, so its vertex 1 lies at X = 1. An empty
    // list therefore draws that mesh unblended.
    EXPECT_EQ(Pdi.Draws[0].Vertices[1].Position.X, 1.0f); // the mesh's own vertices
}

TEST_F(VFXMorphTest, AnEditMakesTheFirstEntryTheMesh)
{
    FEffect E = MakeEffect();
    UStaticMesh* First = MakeMesh(3, 5);
    UVFXParticleModuleTypeDataMorph* TypeData = StartMorph(E, {First}, 0.0f);
    TypeData->PostEditChange(nullptr);
    EXPECT_EQ(TypeData->Mesh, First);
    UStaticMesh* Kept = TypeData->Mesh;
    // A null first entry must not wipe the mesh chosen by the earlier edit.
    TypeData->MorphMeshes = {nullptr};
    TypeData->PostEditChange(nullptr);
    EXPECT_EQ(TypeData->Mesh, Kept);
}

TEST_F(VFXMorphTest, BlendsAreDrawnAndEveryBufferIsRestoredAfterTheFrame)
{
    struct FCase
    {
        const char* What;
        float Index;
        int32 DrawnMesh;    // list position drawn
        float FirstVertexX; // vertex 0 as drawn
        float LastVertexX;  // vertex 2 as drawn
    };
    // Meshes at X 0, 10, 30 and 20; the one at 30 has two vertices, the others three.
    const float Bases[] = {0.0f, 10.0f, 30.0f, 20.0f};
    // At 1.25, vertex 0 goes a quarter of the way from 10 to 30, which is 15. Entry 2 has no
    // vertex 2, so entry 1 keeps its own X of 12 there. At 5.0 the last entry is drawn as it is:
    // 20 and 22.
    const FCase Cases[] = {
        {"a quarter of the way from entry 1 to 2", 1.25f, 1, 15.0f, 12.0f},
        {"towards fewer vertices: the rest untouched", 1.5f, 1, 20.0f, 12.0f},
        {"past the end", 5.0f, 3, 20.0f, 22.0f},
        {"below the start", -0.5f, 0, 0.0f, 2.0f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        FEffect E = MakeEffect();
        StartMorph(
            E, {MakeMesh(3, Bases[0]), MakeMesh(3, Bases[1]), MakeMesh(2, Bases[2]), MakeMesh(3, Bases[3])},
            Case.Index);
        // Two particles share one pair on purpose. If the second draw blended from the first one's
        // result, vertex 0 would move from 15 to 15 + 0.25 x 15 = 18.75 instead of staying at 15.
        SpawnMesh()->Size = FVector(1, 1, 1);
        SpawnMesh()->Size = FVector(1, 1, 1);
        static_cast<UVFXParticleModuleTypeDataMorph*>(E.Level->TypeDataModule)->Update(Instance, 0, 0.0f);
        FMeshDrawPDI Pdi;
        Draw(Pdi);
        ASSERT_EQ(Pdi.Draws.size(), 2u);
        for (const FMeshDrawPDI::FDraw& D : Pdi.Draws)
        {
            // Resources stand in the same order as the mesh list, so a list position indexes
            // Sources directly.
            ASSERT_EQ(D.Mesh, Pdi.Sources[size_t(Case.DrawnMesh)].get());
            EXPECT_NEAR(D.Vertices[0].Position.X, Case.FirstVertexX, 1e-4f);
            EXPECT_NEAR(D.Vertices[2].Position.X, Case.LastVertexX, 1e-4f);
            EXPECT_NEAR(D.Vertices[0].TangentZ.Size(), 1.0f, 1e-4f);
        }
        // After the frame every mesh holds its own vertices again.
        for (size_t M = 0; M < Pdi.Sources.size(); ++M)
        {
            const TArray<FStaticMeshVertex>& V = Pdi.Sources[M]->VertexBuffer.Vertices;
            for (size_t I = 0; I < V.size(); ++I)
            {
                // Compared exactly, not within a tolerance: the original vertices must come back
                // unchanged, not be worked out again from the blend.
                EXPECT_EQ(V[I].Position.X, Bases[M] + float(I)) << M << ' ' << I;
                EXPECT_EQ(V[I].U, Bases[M]);
            }
        }
    }
}

TEST_F(VFXMorphTest, TheBlendReachesTheTextureCoordinatesAndNormals)
{
    FEffect E = MakeEffect();
    UStaticMesh* Tilted = MakeMesh(3, 10);
    // Turns the normals of the second mesh from Z to X, so that a blend is visible in them. It
    // happens before Draw() has the render data made.
    for (FStaticMeshVertex& V : Tilted->LODModels[0].Vertices)
        V.TangentZ = FVector(1, 0, 0);
    StartMorph(E, {MakeMesh(3, 0), Tilted}, 0.5f);
    SpawnMesh()->Size = FVector(1, 1, 1);
    static_cast<UVFXParticleModuleTypeDataMorph*>(E.Level->TypeDataModule)->Update(Instance, 0, 0.0f);
    FMeshDrawPDI Pdi;
    Draw(Pdi);
    ASSERT_EQ(Pdi.Draws.size(), 1u);
    const FStaticMeshVertex& V = Pdi.Draws[0].Vertices[1];
    // Halfway between U = 0 and U = 10. V is 0.5 in both meshes and so stays put.
    EXPECT_NEAR(V.U, 5.0f, 1e-5f);
    EXPECT_NEAR(V.V, 0.5f, 1e-5f);
    // The halfway normal (0.5, 0, 0.5) has length 0.7071; scaled back to unit length, its X and Z
    // become 0.7071 each.
    EXPECT_NEAR(V.TangentZ.X, 0.70710677f, 1e-4f);
    EXPECT_NEAR(V.TangentZ.Z, 0.70710677f, 1e-4f);
}

// ---- Content ----

namespace
{
// Runs imported effects instead of hand-made ones. The assets' meshes are replaced by MakeMesh()
// ones before Run(), so vertex positions are known.
class VFXMeshContentTest : public VFXMorphTest
{
protected:
    UVFXParticleSystem* Load(const char* File)
    {
        auto* System = Cast<UVFXParticleSystem>(ImportEffect(ReadEffect(File)));
        // A failed import or another class yields null, which TypeDataOf() passes on; the tests
        // then stop at their type data assertion.
        return System ? Keep(System) : nullptr;
    }
    // The first emitter's type data as T (null without a system or of another kind).
    template <class T> static T* TypeDataOf(UVFXParticleSystem* System)
    {
        return System && !System->Emitters.empty()
                   ? Cast<T>(System->Emitters[0]->GetLODLevel(0)->TypeDataModule)
                   : nullptr;
    }
    // The system playing for Frames frames of 1/30 s; its first instance.
    FVFXParticleEmitterInstanceBase* Run(UVFXParticleSystem* System, int32 Frames)
    {
        auto* Component = Keep(Make<UVFXParticleSystemComponent>());
        Component->SetTemplate(System);
        Instance = InstanceOf(Component);
        // Without an instance nothing is ticked and null is returned, so callers have to assert
        // the result before using Instance.
        if (Instance)
            for (int32 Frame = 0; Frame < Frames; ++Frame)
                Instance->Tick(1.0f / 30.0f, false);
        return Instance;
    }
};
} // namespace

TEST_F(VFXMeshContentTest, TheShardsFaceTheirVelocityAndMirrorAtRandom)
{
    UVFXParticleSystem* System = Load("VFX_Mesh.t3d");
    auto* TypeData = TypeDataOf<UVFXParticleModuleTypeDataMesh>(System);
    ASSERT_NE(TypeData, nullptr);
    TypeData->Mesh = MakeMesh(4, 0.0f);
    ASSERT_NE(Run(System, 20), nullptr);
    ASSERT_TRUE(Instance->IsA(&FVFXParticleMeshEmitterInstance::StaticType));
    // The mirror check needs a fair number of shards: with only two or three, a random choice
    // could easily leave an axis the same on all of them.
    ASSERT_GE(Instance->ActiveParticles, 8);
    uint32 Seen = 0, Clear = 0;
    const uint32 All = VFXPF_MirrorU | VFXPF_MirrorV | VFXPF_MirrorZ;
    for (int32 I = 0; I < Instance->ActiveParticles; ++I)
    {
        FBaseParticle* P = Instance->GetParticle(I);
        Seen |= P->Flags & All;
        Clear |= ~P->Flags & All;
        const FVector Facing = GetBlockOf(P)->VelocityAligned;
        EXPECT_FALSE(Facing.IsZero());
    }
    EXPECT_EQ(Seen, All);
    EXPECT_EQ(Clear, All);
    EXPECT_TRUE(Instance->GetBoundingBox().IsValid);
    // A second after the last spawn every shard is gone.
    for (int32 Frame = 0; Frame < 60; ++Frame)
        Instance->Tick(1.0f / 30.0f, false);
    EXPECT_EQ(Instance->ActiveParticles, 0);
}

TEST_F(VFXMeshContentTest, TheMorphRunsThroughItsMeshesAndLeavesThemAsTheyWere)
{
    UVFXParticleSystem* System = Load("VFX_Morph.t3d");
    auto* TypeData = TypeDataOf<UVFXParticleModuleTypeDataMorph>(System);
    ASSERT_NE(TypeData, nullptr);
    // Square, diamond and kite of four vertices, the triangle of three.
    const float Bases[] = {0.0f, 10.0f, 20.0f, 30.0f};
    TypeData->MorphMeshes = {MakeMesh(4, Bases[0]), MakeMesh(4, Bases[1]), MakeMesh(4, Bases[2]),
                             MakeMesh(3, Bases[3])};
    // Moves the first list entry into the type data's mesh, so the edit has to come after the list
    // is filled and before the system runs.
    TypeData->PostEditChange(nullptr);
    EXPECT_EQ(TypeData->Mesh, TypeData->MorphMeshes[0]);
    ASSERT_NE(Run(System, 40), nullptr);
    ASSERT_TRUE(Instance->IsA(&FVFXParticleMorphEmitterInstance::StaticType));
    ASSERT_GE(Instance->ActiveParticles, 3);
    bool bBlending = false;
    for (int32 I = 0; I < Instance->ActiveParticles; ++I)
    {
        const FVFXMorphPayload* P = Morph()->GetMorphPayload(Instance->GetParticle(I));
        EXPECT_GE(P->MeshA, 0);
        EXPECT_LE(P->MeshB, 3);
        // A weight strictly between 0 and 1 proves that at least one particle is between two
        // meshes. Without one, the restore check below could pass with nothing ever blended.
        bBlending |= P->Weight > 0.0f && P->Weight < 1.0f;
    }
    EXPECT_TRUE(bBlending);
    // Forty frames of updates must leave the shared list at its four entries.
    EXPECT_EQ(TypeData->MorphMeshes.size(), 4u);
    FMeshDrawPDI Pdi;
    Draw(Pdi);
    EXPECT_FALSE(Pdi.Draws.empty());
    for (size_t M = 0; M < Pdi.Sources.size(); ++M)
        for (size_t I = 0; I < Pdi.Sources[M]->VertexBuffer.Vertices.size(); ++I)
            EXPECT_EQ(Pdi.Sources[M]->VertexBuffer.Vertices[I].Position.X, Bases[M] + float(I));
}
