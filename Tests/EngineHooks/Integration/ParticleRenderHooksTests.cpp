/*
 * Tests the particle render hooks by drawing hand-built emitter records and checking what reaches
 * the draw interface. The fixture sets up a recording RHI and a clean hook table, and a test or
 * case then installs the game's steps or leaves the engine's behaviour in place. Rendered records
 * go through Render into a capturing draw interface that notes the material stamp, transform and
 * proxy of a mesh draw. Other tests call the axis-lock, mesh-facing and reference-particle
 * functions directly. The hook table and the VFX hook are shared state, so cases that switch
 * between engine and game behaviour must reset the table.
 */
#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Development/Src/VFX/Particle/VFXModuleStatus.h"
#include "Development/Src/VFX/Particle/VFXModuleTexture.h"
#include "Development/Src/VFX/Particle/VFXSubUVRenderData.h"
#include "EngineHooks/Integration/ParticleGameSteps.h"
#include "EngineHooks/Render/VFXParameterProxy.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/ParticleModule.h"
#include "Platform/Engine/ParticleRender.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/StaticMesh.h"
#include "Platform/Render/RecordingRHI.h"
#include "Platform/Render/RenderResource.h"
#include "Platform/Render/RenderingThread.h"
#include "Platform/Render/SceneView.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
// The fixture registers one instance by pointer, so a test can change Mode between draws without
// installing the hook again.
class FScreenModeHook : public CVFXAbstractClass
{
public:
    int32 GetScreenMode() override { return Mode; }
    int32 Mode = 0;
};

// Keeps what each draw was made with.
class FCapturePDI : public FPrimitiveDrawInterface
{
public:
    FCapturePDI() : FPrimitiveDrawInterface(nullptr) {}
    void DrawMesh(const FMeshElement& Mesh) override
    {
        // The stamp has to be read inside the draw call, because it is back to 0 on the material
        // once the draw is over. A mesh without a proxy or material records -1, which can't be
        // mistaken for the unstamped value 0.
        const FMaterial* M = Mesh.MaterialRenderProxy ? Mesh.MaterialRenderProxy->GetMaterial() : nullptr;
        Stamps.push_back(M ? M->VFXScreenMode : -1);
        Transforms.push_back(Mesh.LocalToWorld);
        // Only the pointer is stored. A proxy made for a single draw is kept by the draw
        // interface, so look at it while this object is still in scope.
        Proxies.push_back(Mesh.MaterialRenderProxy);
    }
    void DrawLine(const FVector&, const FVector&, const FLinearColor&, uint8) override {}
    void DrawPoint(const FVector&, const FLinearColor&, float, uint8) override {}
    std::vector<int32> Stamps;
    std::vector<FMatrix> Transforms;
    std::vector<const FMaterialRenderProxy*> Proxies;
};

// Compares the three axes with a tolerance of 1e-5 and ignores the translation, so callers that
// care about the origin check it themselves. Taking the array by reference makes the compiler
// insist on exactly three rows.
void ExpectRows(const FMatrix& M, const FVector (&Rows)[3], const char* What)
{
    for (int32 R = 0; R < 3; ++R)
    {
        const FVector A = M.GetAxis(R);
        EXPECT_NEAR(A.X, Rows[R].X, 1e-5f) << What << " row " << R;
        EXPECT_NEAR(A.Y, Rows[R].Y, 1e-5f) << What << " row " << R;
        EXPECT_NEAR(A.Z, Rows[R].Z, 1e-5f) << What << " row " << R;
    }
}

class ParticleRenderHooksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RHIInit(std::make_unique<FRecordingRHI>(64, 32));
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        // The hook table outlives a single test, so it is reset here as well as in TearDown.
        GetParticleSystemHooks() = FParticleSystemHooks();
    }
    // The order matters. The VFX hook points at a member of this fixture and must be dropped
    // before the fixture goes away. The rendering thread stops before resources are released, and
    // the RHI goes last because those resources belong to it.
    void TearDown() override
    {
        SetVFXHook(nullptr);
        GetParticleSystemHooks() = FParticleSystemHooks();
        StopRenderingThread();
        ReleaseAllRenderResources();
        RHIExit();
    }
    // Calling this repeatedly is fine. Resetting the hook table later undoes only the second line:
    // the VFX hook stays registered until TearDown.
    void InstallGameSteps()
    {
        SetVFXHook(&Hook);
        Particle_InstallHooks(GetParticleSystemHooks());
    }
    // A record of the given particles (stride of the base particle).
    static void Fill(FDynamicSpriteEmitterReplayDataBase& Source, const std::vector<FBaseParticle>& Particles)
    {
        // The stride equals the base particle's size, so these records have no room for payload
        // blocks. FillWithBlocks builds the ones that do.
        Source.ParticleStride = int32(sizeof(FBaseParticle));
        Source.ActiveParticleCount = int32(Particles.size());
        Source.ParticleData.resize(Particles.size() * sizeof(FBaseParticle));
        // The data pointers of empty vectors may be null, which memcpy must not be given even for
        // zero bytes.
        if (!Particles.empty())
            std::memcpy(Source.ParticleData.data(), Particles.data(), Source.ParticleData.size());
        // Indices are appended, not replaced, so the record must be a new one. They are 16-bit,
        // which limits a record to 65536 distinct particles.
        for (size_t I = 0; I < Particles.size(); ++I)
            Source.ParticleIndices.push_back(uint16(I));
        Source.MaterialProxy = GetDefaultMaterialRenderProxy();
    }
    // The defaults describe a particle that gets drawn: opaque, unit size and halfway through its
    // life. A case then changes only the property it is about.
    static FBaseParticle Particle(float Alpha = 1.0f, const FVector& Size = FVector(1, 1, 1),
                                  float RelativeTime = 0.5f)
    {
        FBaseParticle P{};
        P.Color = FLinearColor(1, 1, 1, Alpha);
        P.Size = Size;
        P.RelativeTime = RelativeTime;
        return P;
    }
    // A rooted static mesh of one triangle.
    static UStaticMesh* MakeTriangleMesh()
    {
        auto* StaticMesh = ConstructObject<UStaticMesh>();
        // Rooting keeps the garbage collector away from the mesh while only a local pointer refers
        // to it. The caller must call RemoveFromRoot when finished.
        StaticMesh->AddToRoot();
        StaticMesh->LODModels.resize(1);
        FStaticMeshLODModel& LOD = StaticMesh->LODModels[0];
        LOD.Vertices.resize(3);
        LOD.Vertices[1].Position = FVector(1, 0, 0);
        LOD.Vertices[2].Position = FVector(0, 1, 0);
        LOD.Indices = {0, 1, 2};
        LOD.Sections.push_back({0, 1, 0});
        return StaticMesh;
    }
    FScreenModeHook Hook;
    // Must be declared before View, whose initialiser takes its address; members are built in
    // declaration order.
    FSceneViewFamily Family;
    FSceneView View{&Family, 0, 0, 64, 32, FMatrix(), FMatrix()};
};
} // namespace

TEST(ParticleAxisLockTest, AnEffectAxisAlongOneAxisPicksItsModeAndAnyOtherItsVectors)
{
    struct FCase
    {
        FVector Axis;
        uint8 Mode; // after, from mode 0
        bool bVectors;
    };
    // Only a positive single axis selects a lock mode, whatever its length: (0, 0, 0.5) gives 10.
    // A negative or slanted axis leaves the mode alone and returns vectors instead, and a zero
    // axis does neither.
    const FCase Cases[] = {
        {{0, 0, 0}, 0, false}, {{2, 0, 0}, 8, false}, {{0, 2, 0}, 9, false}, {{0, 0, 0.5f}, 10, false},
        {{-1, 0, 0}, 0, true}, {{1, 1, 0}, 0, true},  {{0, -3, 0}, 0, true},
    };
    FMatrix ViewMatrix; // identity: its second row is +Y
    for (const FCase& C : Cases)
    {
        // Starting from 0 means that a case expecting 0 shows the mode was left untouched.
        uint8 Mode = 0;
        FVector Right, Up;
        EXPECT_EQ(Particle_AdjustSubUVAxisLock(C.Axis, ViewMatrix, Mode, Right, Up), C.bVectors)
            << C.Axis.X << "," << C.Axis.Y << "," << C.Axis.Z;
        EXPECT_EQ(Mode, C.Mode);
        if (C.bVectors)
        {
            // Up comes back as the axis itself, not normalised: (0, -3, 0) keeps its length of 3.
            EXPECT_EQ(Up, C.Axis);
            // Right is the unit cross product of the view's second row and the axis. For (1, 1, 0)
            // that is (0, 1, 0) ^ (1, 1, 0) = (0, 0, -1). For (0, -3, 0) the two are parallel and
            // the product is zero, so the tolerance decides the result.
            const FVector Want = (FVector(0, 1, 0) ^ C.Axis).SafeNormal(1e-8f);
            EXPECT_NEAR((Right - Want).Size(), 0.0f, 1e-6f);
        }
    }
}

TEST_F(ParticleRenderHooksTest, SubUVDrawsLockByTheEffectAxisAndCarryTheScreenModeStamp)
{
    struct FCase
    {
        const char* What;
        bool bGameSteps;
        FVector Axis;
        int32 ScreenMode;
        int32 LockMode;
        FVector Up; // zero: the camera's
    };
    // The engine case comes first, while the table from SetUp is still clean. It has an axis and a
    // screen mode, yet expects lock mode 1 and stamp 0, so both must be ignored without the game's
    // steps.
    const FCase Cases[] = {
        {"engine", false, {0, 2, 0}, 2, 1, {}},
        {"along +Y", true, {0, 2, 0}, 0, 9, {}},
        {"own axis", true, {1, 1, 0}, 2, 1, {1, 1, 0}},
    };
    for (const FCase& C : Cases)
    {
        if (C.bGameSteps)
            InstallGameSteps();
        // Set for the engine case too, so that its stamp of 0 can't be explained by a hook that
        // returned 0.
        Hook.Mode = C.ScreenMode;
        FDynamicSubUVEmitterData Data;
        Fill(Data.Source, {Particle()});
        Data.Source.VFXAxis = C.Axis;
        FCapturePDI PDI;
        Data.Render(nullptr, &PDI, &View, SDPG_World);
        ASSERT_EQ(PDI.Stamps.size(), 1u) << C.What;
        EXPECT_EQ(PDI.Stamps[0], C.bGameSteps ? C.ScreenMode : 0) << C.What;
        // The stamp is cleared after the draw.
        EXPECT_EQ(GetDefaultMaterial()->VFXScreenMode, 0) << C.What;
        // The lock parameters are read after Render, since drawing is what fills them in for this
        // view.
        const auto& Parameters = static_cast<FParticleVertexFactory&>(*Data.VertexFactory).Parameters;
        EXPECT_EQ(Parameters.LockAxisMode, C.LockMode) << C.What;
        if (C.Up.SizeSquared() > 0.0f)
        {
            EXPECT_EQ(Parameters.CameraUp, C.Up) << C.What;
        }
        // Puts the engine's behaviour back before the next case. If the assertion above returns
        // early, TearDown does the same.
        GetParticleSystemHooks() = FParticleSystemHooks();
    }
}

TEST_F(ParticleRenderHooksTest, MeshParticlesDeadSeeThroughOrOfNoSizeAreNotDrawn)
{
    UStaticMesh* StaticMesh = MakeTriangleMesh();
    InstallGameSteps();
    Hook.Mode = 1;

    struct FCase
    {
        const char* What;
        FBaseParticle P;
        FVector Scale;
        bool bDrawn;
    };
    // One non-zero axis is enough to be drawn, so (0, 0, 2) passes while (0, 0, 0) does not, and a
    // zero emitter scale hides a particle that has a size. Relative time 999 is still drawn and
    // 1000 is not, which places the kill mark above 999 and no higher than 1000.
    const FCase Cases[] = {
        {"live", Particle(), {1, 1, 1}, true},
        {"see-through", Particle(0.0f), {1, 1, 1}, false},
        {"no size", Particle(1.0f, FVector(0, 0, 0)), {1, 1, 1}, false},
        {"scaled to nothing", Particle(), {0, 0, 0}, false},
        {"one axis of size", Particle(1.0f, FVector(0, 0, 2)), {1, 1, 1}, true},
        {"kill mark", Particle(1.0f, FVector(1, 1, 1), 1000.0f), {1, 1, 1}, false},
        {"just below the mark", Particle(1.0f, FVector(1, 1, 1), 999.0f), {1, 1, 1}, true},
    };
    for (const FCase& C : Cases)
    {
        FDynamicMeshEmitterData Data;
        Fill(Data.Source, {C.P});
        Data.Source.Scale = C.Scale;
        Data.Mesh = MakeParticleMeshRenderResources(*StaticMesh);
        // Waits for the rendering thread to finish the work queued so far, including any for the
        // mesh resources, before this thread draws with them.
        FlushRenderingCommands();
        FCapturePDI PDI;
        Data.Render(nullptr, &PDI, &View, SDPG_World);
        EXPECT_EQ(PDI.Stamps.size(), C.bDrawn ? 1u : 0u) << C.What;
        // The expectation above doesn't stop the test on failure, so the emptiness check keeps the
        // next line from indexing an empty vector.
        if (C.bDrawn && !PDI.Stamps.empty())
        {
            EXPECT_EQ(PDI.Stamps[0], 1) << C.What;
        }
    }
    StaticMesh->RemoveFromRoot();
}

TEST(ParticleMeshFacingTest, TheRotationFacesTheViewAboutTheChosenSecondVector)
{
    // A view whose up axis (second column) is +Z and whose forward axis
    // (third column) is +Y, so towards the camera is -Y.
    FMatrix ViewMatrix = FMatrix::Identity;
    ViewMatrix.M[0][1] = 0, ViewMatrix.M[1][1] = 0, ViewMatrix.M[2][1] = 1;
    ViewMatrix.M[0][2] = 0, ViewMatrix.M[1][2] = 1, ViewMatrix.M[2][2] = 0;
    const FVector Eye(10, 0, 0);
    struct FCase
    {
        const char* What;
        FVector Location;
        int32 FacingMode, AxisMode;
        FVector Axis;
        FVector Rows[3];
    };
    // Row 0 points from the eye to the particle: (0, 0, 0) - (10, 0, 0) normalises to (-1, 0, 0).
    // Row 1 is the chosen second vector crossed with row 0, so for up (0, 0, 1) it is (0, -1, 0).
    // Row 2 agrees with row 0 crossed with row 1, here (0, 0, 1). In the last case the axis is
    // parallel to row 0, so row 1 falls back to +X and row 2 collapses to zero.
    const FCase Cases[] = {
        {"facing mode 0: the view's up", {0, 0, 0}, 0, 0, {0, 1, 0}, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}},
        {"other facing modes as 0", {0, 0, 0}, 1, 0, {}, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}},
        {"facing mode 2: towards the camera", {0, 0, 0}, 2, 0, {}, {{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}}},
        {"axis mode 2: the effect axis", {0, 0, 0}, 0, 2, {0, 0, 3}, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}},
        {"at the eye: the way is +X", Eye, 2, 0, {}, {{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}}},
        {"an axis along the way: the side is +X",
         {0, 0, 0},
         0,
         2,
         {2, 0, 0},
         {{-1, 0, 0}, {1, 0, 0}, {0, 0, 0}}},
    };
    for (const FCase& C : Cases)
        ExpectRows(
            Particle_MakeMeshFacingRotation(C.Location, Eye, ViewMatrix, C.FacingMode, C.AxisMode, C.Axis),
            C.Rows, C.What);
}

TEST_F(ParticleRenderHooksTest, TypeSpecificMeshParticlesFaceTheCameraUnderTheGameSteps)
{
    UStaticMesh* StaticMesh = MakeTriangleMesh();
    View.ViewOrigin = FVector4(0, 0, 10, 1);
    View.ViewMatrix = FMatrix::Identity; // up (second column) is +Y
    struct FCase
    {
        const char* What;
        bool bGame;
        uint8 Alignment;
        bool bFacing;
    };
    // The rotation needs both the game's steps and type-specific alignment; the first two cases
    // each lack one of them and expect plain scaling.
    const FCase Cases[] = {
        {"engine, type-specific", false, PSA_TypeSpecific, false},
        {"game, square", true, PSA_Square, false},
        {"game, type-specific", true, PSA_TypeSpecific, true},
    };
    for (const FCase& C : Cases)
    {
        GetParticleSystemHooks() = FParticleSystemHooks();
        if (C.bGame)
            InstallGameSteps();
        FBaseParticle P = Particle(1.0f, FVector(2, 2, 2));
        P.Location = FVector(1, 2, 0);
        FDynamicMeshEmitterData Data;
        Fill(Data.Source, {P});
        Data.Source.ScreenAlignment = C.Alignment;
        Data.Mesh = MakeParticleMeshRenderResources(*StaticMesh);
        FlushRenderingCommands();
        FCapturePDI PDI;
        Data.Render(nullptr, &PDI, &View, SDPG_World);
        ASSERT_EQ(PDI.Transforms.size(), 1u) << C.What;
        const FMatrix& M = PDI.Transforms[0];
        // Checked separately because ExpectRows doesn't look at the translation.
        EXPECT_EQ(M.GetOrigin(), P.Location) << C.What;
        // With row vectors the left matrix applies first, so the mesh is scaled before it is
        // turned. The record's facing and axis modes are not set here, and the expected rotation
        // uses 0 for both.
        FMatrix Expected = FScaleMatrix(FVector(2, 2, 2));
        if (C.bFacing)
            Expected = Expected * Particle_MakeMeshFacingRotation(P.Location, FVector(0, 0, 10),
                                                                  View.ViewMatrix, 0, 0, FVector());
        const FVector Rows[3] = {Expected.GetAxis(0), Expected.GetAxis(1), Expected.GetAxis(2)};
        ExpectRows(M, Rows, C.What);
    }
    StaticMesh->RemoveFromRoot();
}

// Effect sub-UV records whose particles carry a status block, two named
// scalars (one slot unused between them), a tagged texture matrix and a
// named colour after the base particle.
class ParticleSubUVBlocksTest : public ParticleRenderHooksTest
{
protected:
    // Each block starts where the previous one ends, so a change in the size of any struct moves
    // everything after it. The order is base particle, status, 16 scalars, texture matrices, 16
    // vectors.
    static constexpr int32 StatusAt = int32(sizeof(FBaseParticle));
    static constexpr int32 ConstantsAt = StatusAt + int32(sizeof(FVFXStatusColourBlock));
    static constexpr int32 MatricesAt = ConstantsAt + 16 * int32(sizeof(FVFXConstantEntry));
    static constexpr int32 VectorsAt =
        MatricesAt + VFXTextureMatrixIDHead + 16 * int32(sizeof(FVFXTextureMatrixEntry));
    static constexpr int32 Stride = VectorsAt + 16 * int32(sizeof(FVFXVectorEntry));

    // Copies bytes instead of writing through a cast pointer, so the offset needn't suit the
    // alignment of T. There is no bounds check: At + sizeof(T) must fit in Bytes, and T must be
    // trivially copyable.
    template <class T> static void Put(std::vector<uint8>& Bytes, size_t At, const T& Value)
    {
        std::memcpy(Bytes.data() + At, &Value, sizeof(T));
    }
    // Data of the particles, each with the blocks.
    void FillWithBlocks(FDynamicVFXEmitterDataBase& Data, const std::vector<FBaseParticle>& Particles)
    {
        FDynamicSpriteEmitterReplayDataBase& Source = Data.Source;
        Source.ParticleStride = Stride;
        Source.ActiveParticleCount = int32(Particles.size());
        // Zero-fills the buffer first, so entries that are not written below read as zero rather
        // than leftovers.
        Source.ParticleData.assign(Particles.size() * Stride, 0);
        for (size_t I = 0; I < Particles.size(); ++I)
        {
            const size_t Base = I * Stride;
            Put(Source.ParticleData, Base, Particles[I]);
            Put(Source.ParticleData, Base + StatusAt,
                FVFXStatusColourBlock{
                    {0.1f, 0.2f, 0.3f, 1.0f}, {0.4f, 0.5f, 0.6f, 1.0f}, {2.0f, 0.25f, 0.75f}});
            Put(Source.ParticleData, Base + ConstantsAt, FVFXConstantEntry{0.5f, 0.0f, VFXNameKey(Glow), 1});
            // Goes into slot 2 and leaves slot 1 zeroed, so finding Spin requires the search to
            // carry on past an unused slot.
            Put(Source.ParticleData, Base + ConstantsAt + 2 * sizeof(FVFXConstantEntry),
                FVFXConstantEntry{7.0f, 0.0f, VFXNameKey(Spin), 1});
            // Slot 1 again leaves the first slot empty. The 3 is the key that a lookup must bring
            // in its alpha to reach this entry.
            Put(Source.ParticleData,
                Base + MatricesAt + VFXTextureMatrixIDHead + sizeof(FVFXTextureMatrixEntry),
                FVFXTextureMatrixEntry{0.25f, 0.5f, 0.125f, 0.0625f, 3, 1});
            Put(Source.ParticleData, Base + VectorsAt,
                FVFXVectorEntry{{1.0f, 0.0f, 0.5f, 1.0f}, {}, VFXNameKey(Tint), 1});
            Source.ParticleIndices.push_back(uint16(I));
        }
        Source.MaterialProxy = GetDefaultMaterialRenderProxy();
        // Offsets count from the start of a particle, not of the buffer, so one set serves every
        // particle in the record.
        Data.StatusColorBlockOffset = StatusAt;
        Data.ConstantBlockOffset = ConstantsAt;
        Data.TextureMatrixIDBlockOffset = MatricesAt;
        Data.VectorBlockOffset = VectorsAt;
        // 0.375 is exact in binary, as are the scalars read back in the tests, so they can be
        // compared with EXPECT_EQ.
        Data.DepthBias = 0.375f;
        Data.Flags = VFXRF_Visible;
    }
    const FName Glow{TEXT("Glow")}, Spin{TEXT("Spin")}, Tint{TEXT("Tint")};
};

TEST_F(ParticleSubUVBlocksTest, AOneParticleBatchDrawsThroughAProxyOfItsBlocks)
{
    InstallGameSteps();
    FDynamicVFXEngineSubUVEmitterData Data;
    FillWithBlocks(Data, {Particle()});
    FCapturePDI PDI;
    Data.Render(nullptr, &PDI, &View, SDPG_World);
    ASSERT_EQ(PDI.Proxies.size(), 1u);
    // The proxy is created during the draw and kept by the draw interface, so the reference taken
    // below is good only as long as PDI lives.
    EXPECT_EQ(PDI.NumKeptMaterialProxies(), 1u);
    // The cast holds only because a one-particle effect batch under the game's steps gets a proxy
    // of this type; a batch drawn through the default material would not.
    const auto& Proxy = *static_cast<const VFXParameterProxy*>(PDI.Proxies[0]);
    EXPECT_EQ(Proxy.Parent, GetDefaultMaterialRenderProxy());
    EXPECT_EQ(Proxy.DepthBiasScale, 0.375f);
    EXPECT_EQ(Data.Source.MaterialProxy, GetDefaultMaterialRenderProxy()); // the record keeps its own
    const FMaterialRenderContext Context;
    FLinearColor Colour;
    ASSERT_TRUE(Proxy.GetVectorValue(FName(TEXT("VFXStatusColorParam")), &Colour, Context));
    EXPECT_EQ(Colour, FLinearColor(0.1f, 0.2f, 0.3f, 1.0f));
    ASSERT_TRUE(Proxy.GetVectorValue(FName(TEXT("VFXStatusFresnelParam")), &Colour, Context));
    EXPECT_EQ(Colour, FLinearColor(0.4f, 0.5f, 0.6f, 1.0f));
    const struct
    {
        const TCHAR* Name;
        float Value;
    } Scalars[] = {{TEXT("VFXStatusFresnelExponent"), 2.0f},
                   {TEXT("VFXStatusClampMin"), 0.25f},
                   {TEXT("VFXStatusPercent"), 0.75f},
                   {TEXT("Glow"), 0.5f},
                   {TEXT("Spin"), 7.0f},
                   {TEXT("VFXDepthBiasScale"), 0.375f}};
    for (const auto& S : Scalars)
    {
        // No expected value is -1, so a lookup that reports success without writing its output
        // still fails the comparison.
        float Value = -1.0f;
        EXPECT_TRUE(Proxy.GetScalarValue(FName(S.Name), &Value, Context)) << FString(S.Name).ToUtf8();
        EXPECT_EQ(Value, S.Value) << FString(S.Name).ToUtf8();
    }
    ASSERT_TRUE(Proxy.GetVectorValue(Tint, &Colour, Context));
    EXPECT_EQ(Colour, FLinearColor(1.0f, 0.0f, 0.5f, 1.0f));
    // The tagged matrix answers by the key in the incoming alpha.
    Colour = FLinearColor(0, 0, 0, 3.0f);
    ASSERT_TRUE(Proxy.GetVectorValue(FName(TEXT("TextureOffsetParameter")), &Colour, Context));
    // Only the entry's first two numbers come back. The key in the alpha is overwritten with 0, so
    // the colour must be set again before another such lookup.
    EXPECT_EQ(Colour, FLinearColor(0.25f, 0.5f, 0.0f, 0.0f));
}

TEST_F(ParticleSubUVBlocksTest, BatchesDrawOrNotByTheirReferenceParticle)
{
    struct FCase
    {
        const char* What;
        bool bGame;
        std::vector<FBaseParticle> Particles;
        bool bDrawn, bOwnProxy, bStatus;
    };
    // The blocks and the visibility test apply to one-particle batches. The last case is drawn
    // although its second particle is see-through, and it gets a new proxy whose status is not
    // set.
    const FCase Cases[] = {
        {"engine: the emitter's material", false, {Particle()}, true, true, false},
        {"see-through: not drawn", true, {Particle(0.0f)}, false, false, false},
        {"no size: not drawn", true, {Particle(1.0f, FVector(0, 0, 0))}, false, false, false},
        {"one axis of size: drawn", true, {Particle(1.0f, FVector(0, 0, 1))}, true, false, true},
        {"two particles: no blocks", true, {Particle(), Particle(0.0f)}, true, false, false},
    };
    for (const FCase& C : Cases)
    {
        GetParticleSystemHooks() = FParticleSystemHooks();
        if (C.bGame)
            InstallGameSteps();
        FDynamicVFXEngineSubUVEmitterData Data;
        FillWithBlocks(Data, C.Particles);
        FCapturePDI PDI;
        Data.Render(nullptr, &PDI, &View, SDPG_World);
        ASSERT_EQ(PDI.Proxies.size(), C.bDrawn ? 1u : 0u) << C.What;
        // Without a draw there is no proxy to inspect, and the lines below would index an empty
        // vector.
        if (!C.bDrawn)
            continue;
        // Tells the record's own material from a proxy made for the draw, and so decides whether
        // the cast below is valid.
        EXPECT_EQ(PDI.Proxies[0] == GetDefaultMaterialRenderProxy(), C.bOwnProxy) << C.What;
        if (!C.bOwnProxy)
        {
            EXPECT_EQ(static_cast<const VFXParameterProxy*>(PDI.Proxies[0])->bStatusSet, C.bStatus) << C.What;
        }
    }
    // A record of the engine's own kind draws through its material under the game's steps too.
    InstallGameSteps();
    // The record is a plain sub-UV one without block offsets, so no proxy is made and the draw
    // interface keeps none.
    FDynamicSubUVEmitterData Engine;
    Fill(Engine.Source, {Particle()});
    FCapturePDI PDI;
    Engine.Render(nullptr, &PDI, &View, SDPG_World);
    ASSERT_EQ(PDI.Proxies.size(), 1u);
    EXPECT_EQ(PDI.Proxies[0], GetDefaultMaterialRenderProxy());
    EXPECT_EQ(PDI.NumKeptMaterialProxies(), 0u);
}

TEST_F(ParticleSubUVBlocksTest, TheEffectWalkReferencesTheParticleUnderItsCursor)
{
    FDynamicVFXSubUVEmitterData Data(nullptr, 3, Stride, GetDefaultMaterialRenderProxy());
    FillWithBlocks(Data, {Particle(), Particle(), Particle()});
    // The order differs from the index order on purpose: cursor 0 must give particle 2 and cursor
    // 1 particle 0, which a lookup that ignored the list would get wrong.
    Data.DrawList = {{2, 0.0f}, {0, 0.0f}, {1, 0.0f}};
    struct FCase
    {
        const char* What;
        int32 Active, Cursor, Expected; // Expected: index-array position, -1 none
    };
    const FCase Cases[] = {
        {"one-particle batch at the cursor", 1, 1, 0},
        {"the walk's first", 1, 0, 2},
        {"a batch of all", 3, 0, -1},
        {"cursor past the list", 1, 3, -1},
    };
    for (const FCase& C : Cases)
    {
        // Only the count changes; the three particles stay in the buffer. A count of 1 stands for
        // a single-particle batch, and a count of 3 must give no reference particle.
        Data.Source.ActiveParticleCount = C.Active;
        Data.DrawCursor = C.Cursor;
        // Addresses are compared because the three particles hold equal values, so comparing
        // contents could not tell them apart.
        const FBaseParticle* Expected = C.Expected < 0 ? nullptr : &Data.Source.GetParticle(C.Expected);
        EXPECT_EQ(Particle_GetReferenceParticle(Data), Expected) << C.What;
    }
}

TEST_F(ParticleRenderHooksTest, TheProxyFollowsTheComponents2DFlagFrameByFrame)
{
    auto* Component = ConstructObject<UParticleSystemComponent>();
    FParticleSystemSceneProxy Proxy(nullptr);
    // The same proxy is updated twice, first with the flag on and then off, so the second pass
    // shows that new data clears the flag as well as setting it.
    for (bool b2D : {true, false})
    {
        Component->bForceVFX2D = b2D;
        Proxy.UpdateData(Component->CreateDynamicData());
        EXPECT_EQ((Proxy.GetProxyFlags() & FPrimitiveSceneProxy::ProxyFlag_Drawn2D) != 0, b2D);
    }
}
