/*
 * Draws trail and blur emitters in each render mode and checks which debug primitives come out.
 * PlayKind builds and ticks an emitter of the wanted kind, Draw turns its instance into render
 * data and renders it once, and FDebugRecorder stores the points and lines and counts the meshes.
 * The test then matches the primitives to the particles in the render data by index, so both must
 * be in the same order.
 */
#include "Development/Src/VFX/Particle/VFXBlurEmitter.h"
#include "Development/Src/VFX/Particle/VFXTrailEmitter.h"
#include "Development/Src/VFX/Particle/VFXTrailRenderData.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleHooks.h"
#include "Tests/Development/Src/VFX/Particle/VFXTestKit.h"

#include <memory>
#include <vector>

namespace
{
// Keeps the debug primitives drawn and counts the meshes.
class FDebugRecorder : public FPrimitiveDrawInterface
{
public:
    struct FLine
    {
        FVector Start, End;
        FLinearColor Color;
        uint8 Group;
    };
    struct FPoint
    {
        FVector At;
        FLinearColor Color;
        float Size;
        uint8 Group;
    };
    // The recorder has no view of its own; Draw passes the view to Render separately.
    FDebugRecorder() : FPrimitiveDrawInterface(nullptr) {}
    void DrawMesh(const FMeshElement&) override { ++Meshes; }
    void DrawLine(const FVector& S, const FVector& E, const FLinearColor& C, uint8 G) override
    {
        Lines.push_back({S, E, C, G});
    }
    void DrawPoint(const FVector& P, const FLinearColor& C, float Size, uint8 G) override
    {
        Points.push_back({P, C, Size, G});
    }
    int32 Meshes = 0;
    std::vector<FLine> Lines;
    std::vector<FPoint> Points;
};

class VFXDebugDrawTest : public FVFXTest
{
protected:
    // A playing emitter of the type data's kind, ticked until it has a few
    // particles.
    FParticleEmitterInstance* PlayKind(UClass* TypeDataClass, uint8 RenderMode)
    {
        FEffect E = MakeEffect(30.0f, 10.0f);
        auto* TypeData = ConstructObject<UParticleModuleTypeDataBase>(TypeDataClass, E.Emitter);
        // The cast is null for the blur classes, which have no polygon count or edge offset to set
        // up.
        if (auto* Trail = Cast<UVFXParticleModuleTypeDataTrail>(TypeData))
        {
            Trail->m_iNumPolygon = 4;
            SetVector(Trail->m_distEdgeOffsetB, Trail, FVector(0, 1, 0));
        }
        // The type data decides which kind of instance is made, so it has to be in place before
        // Play.
        E.Level->TypeDataModule = TypeData;
        auto* Size = AddModule<UParticleModuleSize>(E);
        // Width 8 and height 4 differ, so a cross with its two arms swapped fails.
        SetVector(Size->StartSize, Size, FVector(8, 4, 8));
        auto* Velocity = AddModule<UParticleModuleVelocity>(E);
        // 30 units a second is one unit a frame, which sets particles of different ages apart
        // along Y.
        SetVector(Velocity->StartVelocity, Velocity, FVector(0, 30, 0));
        E.Emitter->EmitterRenderMode = RenderMode;
        UVFXParticleSystemComponent* Component = Play(E);
        Component->ActivateSystem();
        FParticleEmitterInstance* Instance = Component->EmitterInstances.at(0);
        for (int32 F = 0; F < 6; ++F)
            Instance->Tick(1.0f / 30.0f, false);
        EXPECT_GE(Instance->ActiveParticles, 2);
        return Instance;
    }
    // The instance's render data through the effect table, drawn once.
    std::unique_ptr<FDynamicEmitterDataBase> Draw(FParticleEmitterInstance* Instance, FDebugRecorder& PDI)
    {
        // The hook table is shared by the whole program, so the hook is replaced for the one
        // GetDynamicData call and put back before any check can leave the function. The
        // static_cast below relies on the data having come from this hook.
        FParticleSystemHooks& Hooks = GetParticleSystemHooks();
        const auto Saved = Hooks.CreateSubUVEmitterDynamicData;
        Hooks.CreateSubUVEmitterDynamicData = &MakeVFXSubUVRenderData;
        std::unique_ptr<FDynamicEmitterDataBase> Made(Instance->GetDynamicData(false));
        Hooks.CreateSubUVEmitterDynamicData = Saved;
        EXPECT_NE(Made, nullptr);
        // EXPECT_NE doesn't stop the function, so null returns here and the caller's ASSERT ends
        // the test.
        if (!Made)
            return Made;
        auto* Data = static_cast<FDynamicVFXSubUVEmitterData*>(Made.get());
        Data->Source.MaterialProxy = &Material;
        Data->MaterialPasses.clear();
        Data->Flags |= VFXRF_Visible;
        Data->Render(nullptr, &PDI, View.Get(), SDPG_World);
        return Made;
    }
    // The returned render data keeps a pointer to this material, so it is a member and outlives
    // the data in the test body.
    FPassMaterial Material;
    // Placed on the -X side of the origin, which makes world Y the across direction and Z the up
    // direction for the crosses.
    FVFXTestView View{FVector(-200, 0, 0)};
};
} // namespace

TEST_F(VFXDebugDrawTest, TrailsAndBlursDrawPointsOrCrossesInTheirDebugModes)
{
    struct FKind
    {
        const char* Name;
        UClass* Class;
    } Kinds[] = {
        {"trail", UVFXParticleModuleTypeDataTrail::StaticClass()},
        {"blur", UVFXParticleModuleTypeDataBlur::StaticClass()},
        {"blur 2", UVFXParticleModuleTypeDataBlur2::StaticClass()},
    };
    struct FMode
    {
        uint8 Mode;
        bool bMeshes;
        int32 PointsEach, LinesEach;
    } Modes[] = {
        {ERM_Normal, true, 0, 0},
        {ERM_Point, false, 1, 0},
        {ERM_Cross, false, 0, 2},
        {ERM_None, false, 0, 0},
    };
    for (const FKind& K : Kinds)
        for (const FMode& M : Modes)
        {
            SCOPED_TRACE(testing::Message() << K.Name << ", mode " << int32(M.Mode));
            FParticleEmitterInstance* Instance = PlayKind(K.Class, M.Mode);
            FDebugRecorder PDI;
            std::unique_ptr<FDynamicEmitterDataBase> Made = Draw(Instance, PDI);
            ASSERT_NE(Made, nullptr);
            const auto* Data = static_cast<FDynamicVFXSubUVEmitterData*>(Made.get());
            const int32 N = Data->Source.ActiveParticleCount;
            // Checks whether meshes were drawn at all, not how many.
            EXPECT_EQ(PDI.Meshes > 0, M.bMeshes);
            // These are asserts because the loop below indexes both lists by particle.
            ASSERT_EQ(int32(PDI.Points.size()), N * M.PointsEach);
            ASSERT_EQ(int32(PDI.Lines.size()), N * M.LinesEach);
            for (int32 I = 0; I < N; ++I)
            {
                const FBaseParticle& P = Data->Source.GetParticle(I);
                if (M.PointsEach)
                {
                    EXPECT_TRUE(PDI.Points[size_t(I)].At.Equals(P.Location, 1e-3f)) << I;
                    EXPECT_EQ(PDI.Points[size_t(I)].Group, SDPG_World);
                    EXPECT_EQ(PDI.Points[size_t(I)].Color, P.Color);
                }
                if (M.LinesEach)
                {
                    // Across the view (world Y) by the width, up it (Z) by the height,
                    // both through the particle.
                    const FDebugRecorder::FLine& Across = PDI.Lines[size_t(2 * I)];
                    // Lines come in pairs, so particle 2 owns entries 4 and 5, across first and
                    // then up.
                    const FDebugRecorder::FLine& Up = PDI.Lines[size_t(2 * I + 1)];
                    // Without a width above zero, a line of no length would pass the next check.
                    EXPECT_GT(P.Size.X, 0.0f);
                    EXPECT_TRUE((Across.End - Across.Start).Equals(FVector(0, P.Size.X, 0), 1e-3f)) << I;
                    EXPECT_TRUE((Up.End - Up.Start).Equals(FVector(0, 0, P.Size.Y), 1e-3f)) << I;
                    EXPECT_TRUE(((Across.Start + Across.End) * 0.5f).Equals(P.Location, 1e-3f)) << I;
                    EXPECT_TRUE(((Up.Start + Up.End) * 0.5f).Equals(P.Location, 1e-3f)) << I;
                }
            }
            // Every round plays a new instance within the same test, so this one is emptied before
            // the next begins.
            Instance->KillParticlesForced();
        }
}
