#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "EngineHooks/Integration/ParticleGameSteps.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/ParticleModule.h"
#include "Platform/Engine/ParticleRender.h"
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
        const FMaterial* M = Mesh.MaterialRenderProxy ? Mesh.MaterialRenderProxy->GetMaterial() : nullptr;
        Stamps.push_back(M ? M->VFXScreenMode : -1);
        Transforms.push_back(Mesh.LocalToWorld);
    }
    void DrawLine(const FVector&, const FVector&, const FLinearColor&, uint8) override {}
    void DrawPoint(const FVector&, const FLinearColor&, float, uint8) override {}
    std::vector<int32> Stamps;
    std::vector<FMatrix> Transforms;
};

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
        GetParticleSystemHooks() = FParticleSystemHooks();
    }
    void TearDown() override
    {
        SetVFXHook(nullptr);
        GetParticleSystemHooks() = FParticleSystemHooks();
        StopRenderingThread();
        ReleaseAllRenderResources();
        RHIExit();
    }
    void InstallGameSteps()
    {
        SetVFXHook(&Hook);
        Particle_InstallHooks(GetParticleSystemHooks());
    }
    // A record of the given particles (stride of the base particle).
    static void Fill(FDynamicSpriteEmitterReplayDataBase& Source, const std::vector<FBaseParticle>& Particles)
    {
        Source.ParticleStride = int32(sizeof(FBaseParticle));
        Source.ActiveParticleCount = int32(Particles.size());
        Source.ParticleData.resize(Particles.size() * sizeof(FBaseParticle));
        if (!Particles.empty())
            std::memcpy(Source.ParticleData.data(), Particles.data(), Source.ParticleData.size());
        for (size_t I = 0; I < Particles.size(); ++I)
            Source.ParticleIndices.push_back(uint16(I));
        Source.MaterialProxy = GetDefaultMaterialRenderProxy();
    }
    static FBaseParticle Particle(float Alpha = 1.0f, const FVector& Size = FVector(1, 1, 1),
                                  float RelativeTime = 0.5f)
    {
        FBaseParticle P{};
        P.Color = FLinearColor(1, 1, 1, Alpha);
        P.Size = Size;
        P.RelativeTime = RelativeTime;
        return P;
    }
    FScreenModeHook Hook;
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
    const FCase Cases[] = {
        {{0, 0, 0}, 0, false}, {{2, 0, 0}, 8, false}, {{0, 2, 0}, 9, false}, {{0, 0, 0.5f}, 10, false},
        {{-1, 0, 0}, 0, true}, {{1, 1, 0}, 0, true},  {{0, -3, 0}, 0, true},
    };
    FMatrix ViewMatrix; // identity: its second row is +Y
    for (const FCase& C : Cases)
    {
        uint8 Mode = 0;
        FVector Right, Up;
        EXPECT_EQ(Particle_AdjustSubUVAxisLock(C.Axis, ViewMatrix, Mode, Right, Up), C.bVectors)
            << C.Axis.X << "," << C.Axis.Y << "," << C.Axis.Z;
        EXPECT_EQ(Mode, C.Mode);
        if (C.bVectors)
        {
            EXPECT_EQ(Up, C.Axis);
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
    const FCase Cases[] = {
        {"engine", false, {0, 2, 0}, 2, 1, {}},
        {"along +Y", true, {0, 2, 0}, 0, 9, {}},
        {"own axis", true, {1, 1, 0}, 2, 1, {1, 1, 0}},
    };
    for (const FCase& C : Cases)
    {
        if (C.bGameSteps)
            InstallGameSteps();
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
        const auto& Parameters = static_cast<FParticleVertexFactory&>(*Data.VertexFactory).Parameters;
        EXPECT_EQ(Parameters.LockAxisMode, C.LockMode) << C.What;
        if (C.Up.SizeSquared() > 0.0f)
            EXPECT_EQ(Parameters.CameraUp, C.Up) << C.What;
        GetParticleSystemHooks() = FParticleSystemHooks();
    }
}

TEST_F(ParticleRenderHooksTest, MeshParticlesDeadSeeThroughOrOfNoSizeAreNotDrawn)
{
    auto* StaticMesh = ConstructObject<UStaticMesh>();
    StaticMesh->AddToRoot();
    StaticMesh->LODModels.resize(1);
    FStaticMeshLODModel& LOD = StaticMesh->LODModels[0];
    LOD.Vertices.resize(3);
    LOD.Vertices[1].Position = FVector(1, 0, 0);
    LOD.Vertices[2].Position = FVector(0, 1, 0);
    LOD.Indices = {0, 1, 2};
    LOD.Sections.push_back({0, 1, 0});
    InstallGameSteps();
    Hook.Mode = 1;

    struct FCase
    {
        const char* What;
        FBaseParticle P;
        FVector Scale;
        bool bDrawn;
    };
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
        FlushRenderingCommands();
        FCapturePDI PDI;
        Data.Render(nullptr, &PDI, &View, SDPG_World);
        EXPECT_EQ(PDI.Stamps.size(), C.bDrawn ? 1u : 0u) << C.What;
        if (C.bDrawn && !PDI.Stamps.empty())
            EXPECT_EQ(PDI.Stamps[0], 1) << C.What;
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
    auto* StaticMesh = ConstructObject<UStaticMesh>();
    StaticMesh->AddToRoot();
    StaticMesh->LODModels.resize(1);
    FStaticMeshLODModel& LOD = StaticMesh->LODModels[0];
    LOD.Vertices.resize(3);
    LOD.Indices = {0, 1, 2};
    LOD.Sections.push_back({0, 1, 0});
    View.ViewOrigin = FVector4(0, 0, 10, 1);
    View.ViewMatrix = FMatrix::Identity; // up (second column) is +Y
    struct FCase
    {
        const char* What;
        bool bGame;
        uint8 Alignment;
        bool bFacing;
    };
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
        EXPECT_EQ(M.GetOrigin(), P.Location) << C.What;
        FMatrix Expected = FScaleMatrix(FVector(2, 2, 2));
        if (C.bFacing)
            Expected = Expected * Particle_MakeMeshFacingRotation(P.Location, FVector(0, 0, 10),
                                                                  View.ViewMatrix, 0, 0, FVector());
        const FVector Rows[3] = {Expected.GetAxis(0), Expected.GetAxis(1), Expected.GetAxis(2)};
        ExpectRows(M, Rows, C.What);
    }
    StaticMesh->RemoveFromRoot();
}
