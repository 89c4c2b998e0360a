/*
 * Checks the geometry, colours and screen offsets that the two blur emitters send to the renderer.
 * A recorder stands in for the draw interface and keeps each mesh, so a test can project the
 * vertices with the same view and compare the pixels with the texture coordinates they carry. Most
 * drawing tests fill the settings of hand-made render data directly, while others start a
 * component and take the data its emitter instance makes. That second path also shows how module
 * values are limited on the way to the renderer.
 */
#include "Development/Src/VFX/Particle/VFXBlurEmitter.h"
#include "Development/Src/VFX/Particle/VFXSceneProxy.h"
#include "Platform/Render/SceneView.h"
#include "Tests/Development/Src/VFX/Particle/VFXTestKit.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace
{
// Keeps every blur mesh drawn, with a copy of its vertices.
class FMeshRecorder : public FPrimitiveDrawInterface
{
public:
    struct FDraw
    {
        FMeshElement Mesh;
        std::vector<FParticleSpriteVertex> Vertices;
    };
    FMeshRecorder() : FPrimitiveDrawInterface(nullptr) {}
    void DrawMesh(const FMeshElement& Mesh) override
    {
        // The vertices are copied during the call and the stored pointer is then cleared, so no
        // test can read the drawing code's memory after Render returns. The index pointer is kept
        // but is only good for a null check.
        const auto* V = static_cast<const FParticleSpriteVertex*>(Mesh.DynamicVertexData);
        Draws.push_back({Mesh, std::vector<FParticleSpriteVertex>(V, V + Mesh.NumDynamicVertices)});
        Draws.back().Mesh.DynamicVertexData = nullptr;
    }
    void DrawLine(const FVector&, const FVector&, const FLinearColor&, uint8) override {}
    void DrawPoint(const FVector&, const FLinearColor&, float, uint8) override {}
    std::vector<FDraw> Draws;
};

// The core block lies directly behind the base particle, and the stride covers exactly these two.
// The test data has to be built with the same layout.
constexpr int32 CoreOffset = int32(sizeof(FBaseParticle));
constexpr int32 Stride = CoreOffset + int32(sizeof(FVFXCoreBlock));

class VFXBlurEmitterTest : public FVFXTest
{
protected:
    // N particles drawn one at a time, at X = 100 × (index + 1), white.
    template <class TData> std::unique_ptr<TData> MakeData(int32 N)
    {
        auto Data = MakeTestRenderData<TData>(N, CoreOffset, Stride);
        Data->bPerParticleRotation = 1;
        // The data keeps the address of the fixture's material, so it must not outlive the
        // fixture.
        Data->Source.MaterialProxy = &Material;
        return Data;
    }
    // The pixel a drawn vertex lands on, by the view's own projection.
    FVector2D PixelOf(const FMeshRecorder::FDraw& Draw, int32 Vertex) const
    {
        FVector2D Pixel;
        // Vertex positions are local to the particle, so they go through the mesh's own matrix
        // before the projection.
        EXPECT_TRUE(View.Get()->WorldToPixel(
            Draw.Mesh.LocalToWorld.TransformFVector(Draw.Vertices[size_t(Vertex)].Position), Pixel));
        return Pixel;
    }
    // For these meshes the texture coordinates hold screen pixels, not a 0 to 1 range, and can be
    // compared with PixelOf directly.
    static FVector2D Tex(const FParticleSpriteVertex& V) { return FVector2D(V.Tex_U, V.Tex_V); }

    FPassMaterial Material;
    FVFXTestView View;
};
} // namespace

TEST_F(VFXBlurEmitterTest, BlurFanHasRingsOfSegmentsAroundTheCentre)
{
    struct FCase
    {
        // The count is one centre plus rings + 1 circles of segments + 1 points, as each circle
        // repeats its first point to close. For 8 segments and 2 rings that is 1 + 3 × 9 = 28.
        int32 Segments, Rings, Vertices;
    } Cases[] = {{3, 1, 9}, {8, 2, 28}, {16, 3, 69}};
    for (const FCase& C : Cases)
    {
        FVFXBlurSettings S;
        S.SegmentCount = C.Segments, S.RingCount = C.Rings, S.Radius = 2.0f;
        const TArray<FVector2D> Points = FDynamicVFXBlurEmitterData::BuildRingPoints(S);
        ASSERT_EQ(int32(Points.size()), C.Vertices) << C.Segments;
        const TArray<uint32> Indices = FDynamicVFXBlurEmitterData::BuildFanIndices(C.Vertices);
        // A fan over V vertices has V - 2 triangles of three indices each, so 9 vertices give 21
        // indices.
        ASSERT_EQ(int32(Indices.size()), 3 * C.Vertices - 6) << C.Segments;
        // Each triangle joins the centre, vertex 0, to two neighbouring vertices.
        for (size_t T = 0; T < Indices.size(); T += 3)
        {
            EXPECT_EQ(Indices[T], 0u);
            EXPECT_EQ(Indices[T + 2], Indices[T + 1] + 1);
        }
        // The first two rings share the first radius.
        const float First = 2.0f / float(C.Rings) * 50.0f;
        for (int32 I = 1; I <= 2 * (C.Segments + 1); ++I)
            EXPECT_NEAR(Points[size_t(I)].Size(), First, 1e-3f) << C.Segments << " vertex " << I;
    }
    FVFXBlurSettings S;
    S.SegmentCount = 3, S.RingCount = 1, S.Radius = 1.0f;
    const TArray<FVector2D> P = FDynamicVFXBlurEmitterData::BuildRingPoints(S);
    // Points start on the positive Y axis and turn by -120 degrees for each of three segments. The
    // fourth falls on the first again, which closes the circle. The radius setting is multiplied
    // by 50 to get units.
    const float Degrees[] = {0.0f, -120.0f, -240.0f, 0.0f};
    for (int32 I = 0; I < 4; ++I)
    {
        const float A = Degrees[I] * PI / 180.0f;
        EXPECT_NEAR(P[size_t(I + 1)].X, 50.0f * std::sin(A), 1e-3f) << I;
        EXPECT_NEAR(P[size_t(I + 1)].Y, 50.0f * std::cos(A), 1e-3f) << I;
    }
    EXPECT_EQ(P[0].X, 0.0f);
    EXPECT_EQ(P[0].Y, 0.0f);
}

TEST_F(VFXBlurEmitterTest, BlurDrawsOneListPerParticleWithPixelsPulledTowardTheCentre)
{
    auto Data = MakeData<FDynamicVFXBlurEmitterData>(1);
    Data->Settings.SegmentCount = 3, Data->Settings.RingCount = 1, Data->Settings.Radius = 0.5f;
    Data->Settings.ScreenOffset = 128.0f;
    Data->Settings.CenterColor = FLinearColor(1, 0, 0, 1);
    Data->Settings.EdgeColor = FLinearColor(0, 1, 0, 0.5f);
    FMeshRecorder PDI;
    Data->Render(nullptr, &PDI, View.Get(), 0);
    ASSERT_EQ(PDI.Draws.size(), 1u);
    const FMeshRecorder::FDraw& D = PDI.Draws[0];
    EXPECT_EQ(D.Mesh.Type, PT_TriangleList);
    EXPECT_EQ(D.Mesh.NumDynamicVertices, 9u);
    // The 21 indices of the fan make 7 triangles. Each index takes 4 bytes, and the highest one is
    // 8, the last of nine vertices.
    EXPECT_EQ(D.Mesh.NumPrimitives, 7u);
    EXPECT_EQ(D.Mesh.DynamicIndexStride, 4u);
    EXPECT_EQ(D.Mesh.MaxVertexIndex, 8u);
    EXPECT_EQ(Data->EmitterType, VFXDET_Blur);

    const FVector2D Centre = PixelOf(D, 0);
    // The centre vertex is not shifted: it samples the pixel it lands on and takes the centre
    // colour.
    EXPECT_NEAR(Tex(D.Vertices[0]).X, Centre.X, 1e-2f);
    EXPECT_NEAR(Tex(D.Vertices[0]).Y, Centre.Y, 1e-2f);
    EXPECT_EQ(D.Vertices[0].Color.R, 1.0f);
    for (int32 I = 1; I < 9; ++I)
    {
        // One pixel (128 / 128) closer to the centre than where it lands.
        const FVector2D Landed = PixelOf(D, I);
        const FVector2D Shift = Landed - Tex(D.Vertices[size_t(I)]);
        EXPECT_NEAR(Shift.Size(), 1.0f, 1e-3f) << I;
        // The length of the shift alone would not show its direction. The distance to the centre
        // drops by the full pixel only if the shift points straight at it.
        EXPECT_NEAR((Landed - Centre).Size() - (Tex(D.Vertices[size_t(I)]) - Centre).Size(), 1.0f, 1e-3f)
            << I;
        EXPECT_EQ(D.Vertices[size_t(I)].Color.G, 1.0f);
        EXPECT_EQ(D.Vertices[size_t(I)].Color.A, 0.5f);
        // The fan lies in the local YZ plane.
        EXPECT_EQ(D.Vertices[size_t(I)].Position.X, 0.0f);
        EXPECT_TRUE(D.Vertices[size_t(I)].Size.Equals(FVector(10, 10, 10)));
    }
}

TEST_F(VFXBlurEmitterTest, LaterCopiesDrawFainterAndLarger)
{
    auto Blur = MakeData<FDynamicVFXBlurEmitterData>(3);
    Blur->Settings.CopyScaleStep = 0.5f;
    auto Blur2 = MakeData<FDynamicVFXBlurEmitterData2>(3);
    Blur2->Settings.CopyScaleStep = 0.5f;
    struct FCase
    {
        const char* Name;
        FDynamicVFXBlurDataBase* Data;
        size_t DrawsPerParticle;
    } Cases[] = {{"Blur", Blur.get(), 1}, {"Blur2", Blur2.get(), 2}};
    for (const FCase& C : Cases)
    {
        FMeshRecorder PDI;
        C.Data->Render(nullptr, &PDI, View.Get(), 0);
        ASSERT_EQ(PDI.Draws.size(), 3 * C.DrawsPerParticle) << C.Name;
        // With three particles the first two keep full alpha and the third gets half. The scale
        // grows by the step of 0.5 per copy: 1, 1.5, 2.
        const float Alpha[] = {1.0f, 1.0f, 0.5f};
        const float Scale[] = {1.0f, 1.5f, 2.0f};
        for (size_t J = 0; J < 3; ++J)
        {
            // Picks the first mesh of each particle. Blur2 draws two per particle, so its copies
            // are at draws 0, 2 and 4.
            const FMeshRecorder::FDraw& D = PDI.Draws[J * C.DrawsPerParticle];
            EXPECT_FLOAT_EQ(D.Vertices[1].Color.A, Alpha[J]) << C.Name << " copy " << J;
            EXPECT_NEAR(D.Mesh.LocalToWorld.GetAxis(1).Size(), Scale[J], 1e-5f) << C.Name << " copy " << J;
            // The origin ties each draw to its particle and shows that particles are drawn in
            // index order.
            EXPECT_NEAR(D.Mesh.LocalToWorld.GetOrigin().X, 100.0f * float(J + 1), 1e-3f) << C.Name;
        }
    }
}

TEST_F(VFXBlurEmitterTest, OffsetShrinksForParticlesCloserThanTheFadeDistance)
{
    // The particle is 100 units from the camera.
    struct FCase
    {
        // The shift is scaled by distance over fade distance and capped at 1: 100 / 200 gives 0.5
        // and 100 / 400 gives 0.25, while 100 / 50 stays at 1. A fade distance of zero or a
        // cleared use flag leaves the full pixel.
        float FadeDistance;
        int32 bUse;
        float Shift;
    } Cases[] = {{0.0f, 1, 1.0f}, {200.0f, 1, 0.5f}, {200.0f, 0, 1.0f}, {50.0f, 1, 1.0f}, {400.0f, 1, 0.25f}};
    for (const FCase& C : Cases)
    {
        auto Type = Make<UVFXParticleModuleTypeDataBlur>();
        Type->ScreenOffset = 128.0f, Type->FadeDistance = C.FadeDistance, Type->bUseFadeDistance = C.bUse;
        FEffect E = MakeEffect(30.0f);
        E.Level->TypeDataModule = Type;
        UVFXParticleSystemComponent* Component = Play(E);
        Component->ActivateSystem();
        auto Data = MakeData<FDynamicVFXBlurEmitterData>(1);
        // Building render data from a live instance is what turns the module's values into
        // settings. Only those settings are carried over to the hand-made data, whose single
        // particle has a known position. The system must be activated before its first emitter
        // instance is read.
        FDynamicVFXBlurEmitterData FromType(Component->EmitterInstances[0], 0, 0, nullptr);
        Data->Settings = FromType.Settings;
        FMeshRecorder PDI;
        Data->Render(nullptr, &PDI, View.Get(), 0);
        ASSERT_EQ(PDI.Draws.size(), 1u);
        EXPECT_NEAR((PixelOf(PDI.Draws[0], 3) - Tex(PDI.Draws[0].Vertices[3])).Size(), C.Shift, 1e-3f)
            << C.FadeDistance << " use " << C.bUse;
    }
}

TEST_F(VFXBlurEmitterTest, Blur2DrawsTwoStripsOfOuterMiddleAndInnerRings)
{
    auto Data = MakeData<FDynamicVFXBlurEmitterData2>(1);
    Data->Settings.SegmentCount = 4;
    Data->Settings.InnerRadius = 0.2f, Data->Settings.MiddleRadius = 0.4f, Data->Settings.OuterRadius = 0.6f;
    Data->Settings.OuterColor = FLinearColor(1, 0, 0, 1);
    Data->Settings.MiddleColor = FLinearColor(0, 1, 0, 1);
    Data->Settings.InnerColor = FLinearColor(0, 0, 1, 1);
    Data->Settings.ScreenOffset = 128.0f;
    FMeshRecorder PDI;
    Data->Render(nullptr, &PDI, View.Get(), 0);
    ASSERT_EQ(PDI.Draws.size(), 2u);
    // The strips have no centre vertex, so the centre is projected from the origin of the mesh
    // matrix.
    const FVector2D Centre = [&]
    {
        FVector2D P;
        View.Get()->WorldToPixel(PDI.Draws[0].Mesh.LocalToWorld.GetOrigin(), P);
        return P;
    }();
    const float Radius[] = {0.6f, 0.4f, 0.2f};
    for (int32 Strip = 0; Strip < 2; ++Strip)
    {
        const FMeshRecorder::FDraw& D = PDI.Draws[size_t(Strip)];
        EXPECT_EQ(D.Mesh.Type, PT_TriangleStrip);
        // Five pairs cover four segments, the last pair repeating the first, and a strip of 10
        // vertices makes 8 triangles. Strips are drawn in vertex order, without indices.
        EXPECT_EQ(D.Mesh.NumDynamicVertices, 10u);
        EXPECT_EQ(D.Mesh.NumPrimitives, 8u);
        EXPECT_EQ(D.Mesh.DynamicIndexData, nullptr);
        for (int32 I = 0; I < 10; ++I)
        {
            const FParticleSpriteVertex& V = D.Vertices[size_t(I)];
            // Rings count from the outside in, and vertices alternate between two of them. Strip 0
            // uses rings 0 and 1, outer and middle, and strip 1 uses rings 1 and 2, middle and
            // inner, so the middle ring is shared. The radii come to 30, 20 and 10 units.
            const int32 Ring = Strip + (I % 2);
            EXPECT_NEAR(FVector2D(V.Position.Y, V.Position.Z).Size(), Radius[Ring] * 50.0f, 1e-3f);
            EXPECT_EQ(V.Color.R, Ring == 0 ? 1.0f : 0.0f) << Strip << " " << I;
            EXPECT_EQ(V.Color.B, Ring == 2 ? 1.0f : 0.0f) << Strip << " " << I;
            EXPECT_TRUE(V.Size.Equals(FVector(1, 1, 1)));
        }
        // The last pair closes the band where the first began.
        EXPECT_NEAR(D.Vertices[8].Position.Z, D.Vertices[0].Position.Z, 1e-3f);
        // Each pair moves one pixel together, away from the centre.
        for (int32 I = 1; I < 10; I += 2)
        {
            const FVector2D Odd = PixelOf(D, I), Even = PixelOf(D, I - 1);
            // The direction is taken from the odd vertex, the inner one of the pair, and has
            // length 1. Both vertices must shift by this same vector, with the sign opposite to
            // that of the fan.
            const FVector2D Away = (Odd - Centre) / (Odd - Centre).Size();
            const FVector2D ShiftOdd = Tex(D.Vertices[size_t(I)]) - Odd;
            const FVector2D ShiftEven = Tex(D.Vertices[size_t(I - 1)]) - Even;
            EXPECT_NEAR(ShiftOdd.X, Away.X, 1e-3f) << I;
            EXPECT_NEAR(ShiftOdd.Y, Away.Y, 1e-3f) << I;
            EXPECT_NEAR(ShiftEven.X, Away.X, 1e-3f) << I;
            EXPECT_NEAR(ShiftEven.Y, Away.Y, 1e-3f) << I;
        }
    }
}

TEST_F(VFXBlurEmitterTest, EditsAndLoadedContentKeepTheLimits)
{
    auto* Blur = Make<UVFXParticleModuleTypeDataBlur>();
    // An edit raises each value to its lower limit: one ring, three segments and a fade distance
    // of zero.
    Blur->RingCount = 0, Blur->SegmentCount = 2, Blur->FadeDistance = -5.0f;
    Blur->PostEditChange(nullptr);
    EXPECT_EQ(Blur->RingCount, 1);
    EXPECT_EQ(Blur->SegmentCount, 3);
    EXPECT_EQ(Blur->FadeDistance, 0.0f);

    auto* Blur2 = Make<UVFXParticleModuleTypeDataBlur2>();
    // Inner is held 0.001 below the middle radius as entered, 5 - 0.001, and middle 0.001 below
    // the outer radius, 4 - 0.001.
    Blur2->InnerRadius = 5.0f, Blur2->MiddleRadius = 5.0f, Blur2->OuterRadius = 4.0f;
    Blur2->SegmentCount = -1, Blur2->FadeDistance = -1.0f;
    Blur2->PostEditChange(nullptr);
    EXPECT_FLOAT_EQ(Blur2->InnerRadius, 4.999f);
    EXPECT_FLOAT_EQ(Blur2->MiddleRadius, 3.999f);
    EXPECT_EQ(Blur2->SegmentCount, 3);
    EXPECT_EQ(Blur2->FadeDistance, 0.0f);

    // Content saved with no rings or segments draws the smallest fan.
    auto* Loaded = Make<UVFXParticleModuleTypeDataBlur>();
    Loaded->RingCount = 0, Loaded->SegmentCount = 0;
    FEffect E = MakeEffect(30.0f);
    E.Level->TypeDataModule = Loaded;
    UVFXParticleSystemComponent* Component = Play(E);
    Component->ActivateSystem();
    FParticleEmitterInstance* Instance = Component->EmitterInstances[0];
    ASSERT_TRUE(Instance->IsA(&FVFXParticleBlurEmitterInstance::StaticType));
    // The caller owns the returned data, so it goes straight into a unique_ptr.
    std::unique_ptr<FDynamicEmitterDataBase> Made(MakeVFXSubUVRenderData(Instance, 0, 0, false, nullptr));
    auto* Data = dynamic_cast<FDynamicVFXBlurEmitterData*>(Made.get());
    ASSERT_NE(Data, nullptr);
    // No edit was made on this module, so the limits seen here were applied while the render data
    // was made.
    EXPECT_EQ(Data->Settings.RingCount, 1);
    EXPECT_EQ(Data->Settings.SegmentCount, 3);
    EXPECT_EQ(Loaded->RingCount, 0); // the asset itself is left as loaded
}

TEST_F(VFXBlurEmitterTest, InstancesDrawOneParticleAtATimeAndMakeTheirOwnData)
{
    // Both module classes go through the same checks, and only the type of the render data may
    // differ.
    for (UClass* Class :
         {UVFXParticleModuleTypeDataBlur::StaticClass(), UVFXParticleModuleTypeDataBlur2::StaticClass()})
    {
        FEffect E = MakeEffect(30.0f);
        E.Level->TypeDataModule = ConstructObject<UParticleModuleTypeDataBase>(Class);
        UVFXParticleSystemComponent* Component = Play(E);
        Component->ActivateSystem();
        auto* Instance = static_cast<FVFXParticleSpriteSubUVEmitterInstance*>(Component->EmitterInstances[0]);
        // The cast above is unchecked, so this assertion has to come before the flags and
        // orientation are read.
        ASSERT_TRUE(Instance->IsA(&FVFXParticleSpriteSubUVEmitterInstance::StaticType));
        EXPECT_TRUE(Instance->InstanceFlags & FVFXParticleSpriteSubUVEmitterInstance::PerParticleDraw);
        EXPECT_EQ(Instance->OrientationMode, 1);
        std::unique_ptr<FDynamicEmitterDataBase> Made(MakeVFXSubUVRenderData(Instance, 0, 0, false, nullptr));
        EXPECT_EQ(Made->EmitterType, VFXDET_Blur);
        // Both kinds report the same emitter type, so only the dynamic cast tells them apart. It
        // must succeed for the Blur2 module and fail for the other.
        EXPECT_EQ(dynamic_cast<FDynamicVFXBlurEmitterData2*>(Made.get()) != nullptr,
                  Class == UVFXParticleModuleTypeDataBlur2::StaticClass());
        EXPECT_EQ(static_cast<FDynamicVFXSubUVEmitterData*>(Made.get())->bPerParticleRotation, 1);
    }
}
