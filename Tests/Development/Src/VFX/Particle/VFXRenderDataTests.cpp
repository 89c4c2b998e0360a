/*
 * Checks what effect particle render data draws, by recording the draws instead of showing them.
 * Data reaches a test in two ways: built from the emitter instance of a played component, which
 * proves what is copied out of the effect, or made by MakeData with particles at known places,
 * whose fields the test then sets by hand. BeginRender and EndRender, or Render as a whole, run on
 * that data against a test view, and they change the particles in place, so tests read both the
 * recorded vertices and the particles afterwards. The font tests at the end use the same path with
 * one particle that draws a row of glyphs.
 */
#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Development/Src/VFX/Particle/VFXFontEmitter.h"
#include "Development/Src/VFX/Particle/VFXSubUVRenderData.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Render/RHI.h"
#include "Platform/Render/RecordingRHI.h"
#include "Platform/Render/RenderResource.h"
#include "Platform/Render/SceneView.h"
#include "Tests/Development/Src/VFX/Particle/VFXTestKit.h"

#include <cstring>
#include <memory>

namespace
{
// Keeps what each draw was given.
class FRecordingPDI : public FPrimitiveDrawInterface
{
public:
    // One DrawMesh call. The vertices are copied because the mesh only points to them and the
    // tests look at them after Render has returned. The two overrides are kept as flags for the
    // same reason: they are gone from the interface by then.
    struct FDraw
    {
        const FMaterialRenderProxy* Material;
        uint32 Vertices;
        std::vector<FParticleSpriteSubUVVertex> Corners;
        bool bBlendOverride;
        bool bProjectionOverride;
    };
    FRecordingPDI() : FPrimitiveDrawInterface(nullptr) {}
    void DrawMesh(const FMeshElement& Mesh) override
    {
        // The cast holds only for meshes made of sub-UV sprite vertices. Data that draws with
        // another vertex type can't be recorded here, as its memory would be read with the wrong
        // layout.
        const auto* V = static_cast<const FParticleSpriteSubUVVertex*>(Mesh.DynamicVertexData);
        // The values follow the member order of FDraw. The overrides are asked for here, inside
        // the draw, because this is the only moment that shows whether they were in force for it.
        Draws.push_back({Mesh.MaterialRenderProxy, Mesh.NumDynamicVertices,
                         std::vector<FParticleSpriteSubUVVertex>(V, V + Mesh.NumDynamicVertices),
                         GetBlendStateOverride() != nullptr, GetProjectionOverride() != nullptr});
    }
    // Lines and points are dropped, so the size of Draws counts meshes alone.
    void DrawLine(const FVector&, const FVector&, const FLinearColor&, uint8) override {}
    void DrawPoint(const FVector&, const FLinearColor&, float, uint8) override {}
    std::vector<FDraw> Draws;
};

// One test particle is an FBaseParticle with its core block directly behind it. Stride is the full
// distance to the next particle, and so also the offset at which a test with a single particle can
// append a further payload.
constexpr int32 CoreOffset = int32(sizeof(FBaseParticle));
constexpr int32 Stride = CoreOffset + int32(sizeof(FVFXCoreBlock));

using FTestView = FVFXTestView;

// MakeData is a template so that the font fixture below can get its own data types over the same
// particles.
class VFXRenderDataTest : public FVFXTest
{
protected:
    // Effect sub-UV data over N particles along +X (100 units apart from
    // X = 100), each 10 units, with a core block placing it there.
    template <class TData = FDynamicVFXSubUVEmitterData> std::unique_ptr<TData> MakeData(int32 N)
    {
        return MakeTestRenderData<TData>(N, CoreOffset, Stride);
    }
};

TEST_F(VFXRenderDataTest, FillFromInstanceCopiesTemplateBitsOneByOne)
{
    // Each bit is set alone on a fresh effect. A bit that ends in the wrong flag, or in two flags,
    // then fails the equality below and names itself in the message.
    for (const FVFXTemplateFlagBit& Bit : VFXTemplateFlagBits)
    {
        FEffect E = MakeEffect(30.0f);
        E.Emitter->EmitterFlags = 1u << Bit.TemplateBit;
        UVFXParticleSystemComponent* C = Play(E);
        C->ActivateSystem();
        FDynamicVFXSubUVEmitterData Data(C->EmitterInstances[0], 0, 0, nullptr);
        // Visible and ParticleBlocks are masked out so that the comparison covers the template
        // bits alone; Visible is checked on its own two lines down.
        const uint32 TemplateFlags = Data.Flags & ~(VFXRF_Visible | VFXRF_ParticleBlocks);
        EXPECT_EQ(TemplateFlags, Bit.Flag) << "template bit " << Bit.TemplateBit;
        EXPECT_TRUE(Data.Flags & VFXRF_Visible);
    }
}

TEST_F(VFXRenderDataTest, FillFromInstanceCopiesSettingsAndStopsAtALight2Module)
{
    FEffect E = MakeEffect(30.0f);
    E.Emitter->Enabled = 0;
    E.Emitter->BlendMode = 5;
    E.Emitter->BlendVariant = 2;
    E.Emitter->DepthFade[0] = 100, E.Emitter->DepthFade[1] = 50;
    E.Emitter->DepthFade[2] = 900, E.Emitter->DepthFade[3] = 100;
    E.Emitter->TrackParameter = 3;
    UVFXParticleSystemComponent* C = Play(E);
    C->ActivateSystem();
    FVFXParticleEmitterInstanceBase* I = InstanceOf(C);
    // Written on the instance after activation, since the data reads both from there when it is
    // constructed. Mode 7 is the one that must give the ScreenProjected flag.
    I->ProjectionMode = 2;
    I->AttachMode = 7;
    FDynamicVFXSubUVEmitterData Data(I, 0, 0, nullptr);
    EXPECT_TRUE(Data.Flags & VFXRF_ViewPlaced);
    EXPECT_TRUE(Data.Flags & VFXRF_ScreenProjected);
    // Blend mode, blend variant and projection are small numbers packed into the same Flags word.
    // Masking and then shifting gets each one back, and a value that spilled into a neighbouring
    // field would change one of the three results.
    EXPECT_EQ((Data.Flags & VFXRF_BlendModeMask) >> VFXRF_BlendModeShift, 5u);
    EXPECT_EQ((Data.Flags & VFXRF_BlendVariantMask) >> VFXRF_BlendVariantShift, 2u);
    EXPECT_EQ((Data.Flags & VFXRF_ProjectionMask) >> VFXRF_ProjectionShift, 2u);
    EXPECT_EQ(Data.DepthFadeFarEnd, 900.0f);
    EXPECT_EQ(Data.TrackScale, 3.0f);
    EXPECT_EQ(Data.CoreBlockOffset, I->CoreBlockOffset);
    // The data is a snapshot taken by the constructor, so a change on the component needs a new
    // object to show. The same goes for the light flag below.
    C->bDisp = false;
    FDynamicVFXSubUVEmitterData Hidden(I, 0, 0, nullptr);
    EXPECT_FALSE(Hidden.Flags & VFXRF_Visible);
    I->VFXFlags |= VFXIF_Light2;
    FDynamicVFXSubUVEmitterData Light(I, 0, 0, nullptr);
    // Compared as a whole, not bit by bit: the emitter still has blend mode 5 and variant 2, which
    // the first object copied, so their absence here proves that filling stopped early. Visible
    // alone would prove nothing, as the component is still hidden.
    EXPECT_EQ(Light.Flags, uint32(VFXRF_Light2));
    EXPECT_EQ(Light.CoreBlockOffset, 0); // nothing else was copied
}

// The pause-while-hidden flag freezes a hidden effect; it never hides a
// shown one (window effects are shown with both flags set).
TEST_F(VFXRenderDataTest, VisibleFollowsTheDisplayFlagWhateverThePauseFlag)
{
    struct FCase
    {
        bool bDisplay, bPauseWhileHidden;
    };
    // All four combinations run, each on a new effect so that no state carries over. Shown with
    // the pause flag set is the telling one: it would fail if the pause flag had a say in
    // visibility.
    for (const FCase& Case : {FCase{true, false}, FCase{true, true}, FCase{false, false}, FCase{false, true}})
    {
        FEffect E = MakeEffect(30.0f);
        UVFXParticleSystemComponent* C = Play(E);
        C->ActivateSystem();
        C->SetDisp2(Case.bDisplay, Case.bPauseWhileHidden);
        FDynamicVFXSubUVEmitterData Data(C->EmitterInstances[0], 0, 0, nullptr);
        EXPECT_EQ((Data.Flags & VFXRF_Visible) != 0, Case.bDisplay)
            << "shown " << Case.bDisplay << ", pause while hidden " << Case.bPauseWhileHidden;
    }
}

TEST_F(VFXRenderDataTest, DepthFadeRampsInAndOut)
{
    FDynamicVFXSubUVEmitterData Data(nullptr, 0, 0, nullptr);
    // Fading in starts at 100 and takes 50 units, so depth 125 gives (125 - 100) / 50 = 0.5.
    // Fading out ends at 1000 and takes 200, so depth 900 gives (1000 - 900) / 200 = 0.5. Both
    // ends themselves give 0.
    Data.DepthFadeNearStart = 100, Data.DepthFadeNearLength = 50;
    Data.DepthFadeFarEnd = 1000, Data.DepthFadeFarLength = 200;
    const std::pair<float, float> Cases[] = {{50, 0},  {100, 0},    {125, 0.5f}, {150, 1},
                                             {500, 1}, {900, 0.5f}, {1000, 0},   {1200, 0}};
    for (const auto& [Depth, Alpha] : Cases)
        EXPECT_FLOAT_EQ(Data.DepthFade(Depth), Alpha) << Depth;
    // With no length the ramp becomes a step: nothing at the start depth itself, full alpha just
    // behind it. Dividing by the length would fail here, so zero is a case of its own.
    Data.DepthFadeNearLength = 0;
    EXPECT_EQ(Data.DepthFade(100.5f), 1.0f); // no fade-in range
    EXPECT_EQ(Data.DepthFade(100.0f), 0.0f);
}

TEST_F(VFXRenderDataTest, SortingFadesEachParticleByItsViewDepth)
{
    auto Data = MakeData(3);
    Data->Flags |= VFXRF_SortByDepth | VFXRF_DepthFade;
    Data->DepthFadeNearStart = 100, Data->DepthFadeNearLength = 50;
    // A far length of 0 makes a step at 10000, far behind the particles, so only the near ramp
    // acts in this test.
    Data->DepthFadeFarEnd = 10000, Data->DepthFadeFarLength = 0;
    FTestView View;
    FRecordingPDI PDI;
    // Only Location moves to 125, where the ramp would give 0.5; the core block still places the
    // particle at 100. The alpha of 0 expected below therefore shows that the depth comes from the
    // core block's placement.
    Data->GetMutableParticle(0).Location = FVector(125, 0, 0);
    ASSERT_TRUE(Data->BeginRender(nullptr, &PDI, View.Get(), 0));
    Data->EndRender(&PDI);
    // Particles at 100, 200, 300 of depth: the first is invisible, all sorted far first.
    EXPECT_FLOAT_EQ(Data->GetMutableParticle(0).Color.A, 0.0f);
    EXPECT_FLOAT_EQ(Data->GetMutableParticle(1).Color.A, 1.0f);
    ASSERT_EQ(Data->GetSortList()->size(), 3u);
    // The first member of an entry is the particle's index. The farthest particle, index 2 at
    // depth 300, comes first, so that nearer sprites blend over farther ones.
    EXPECT_EQ((*Data->GetSortList())[0].first, 2);
    EXPECT_EQ((*Data->GetSortList())[2].first, 0);
}

TEST_F(VFXRenderDataTest, MirrorUSwapsTextureCoordinatesNotCorners)
{
    auto Data = MakeData(1);
    FBaseParticle& P = Data->GetMutableParticle(0);
    FVFXSpriteCorners Plain, Mirrored;
    Data->SetupSpriteUVs(P, Plain);
    P.Flags |= VFXPF_MirrorU;
    Data->SetupSpriteUVs(P, Mirrored);
    for (int32 I = 0; I < 4; ++I)
    {
        // Only the texture coordinates may change. If the corners were swapped along with them,
        // the two mirrorings would cancel out and the image would look unmirrored.
        EXPECT_EQ(Mirrored.U[I], 1.0f - Plain.U[I]) << I;
        EXPECT_EQ(Mirrored.V[I], Plain.V[I]) << I;
        EXPECT_EQ(Mirrored.OffsetX[I], Plain.OffsetX[I]) << I;
        EXPECT_EQ(Mirrored.OffsetY[I], Plain.OffsetY[I]) << I;
    }
    // Assigned, not added with |=, so that MirrorU is cleared and the V flag is tested alone.
    P.Flags = VFXPF_MirrorV;
    Data->SetupSpriteUVs(P, Mirrored);
    for (int32 I = 0; I < 4; ++I)
        EXPECT_EQ(Mirrored.V[I], 1.0f - Plain.V[I]) << I;
}

TEST_F(VFXRenderDataTest, PivotBlockShiftsTheCornersAndNoCoreBlockKeepsCorners)
{
    auto Data = MakeData(1);
    FBaseParticle& P = Data->GetMutableParticle(0);
    FVFXSpriteCorners Out;
    Data->SetupSpriteUVs(P, Out);
    EXPECT_EQ(Out.OffsetX[2], 1.0f);
    // Eight more bytes hold the two pivot floats right behind the particle's core block, at offset
    // Stride.
    Data->Source.ParticleData.resize(size_t(Stride) + 8);
    Data->PivotBlockOffset = Stride;
    // The resize may move the particle memory, so P can no longer be used and the particle is
    // fetched again.
    FBaseParticle& Q = Data->GetMutableParticle(0);
    float* Pivot = reinterpret_cast<float*>(reinterpret_cast<uint8*>(&Q) + Stride);
    Pivot[0] = 0.25f, Pivot[1] = -0.5f;
    Data->SetupSpriteUVs(Q, Out);
    // The pivot is added to each corner's offset: corner 0 has X 0 and goes to 0 + 0.25, corner 1
    // has Y 1 and goes to 1 - 0.5 = 0.5.
    EXPECT_FLOAT_EQ(Out.OffsetX[0], 0.25f);
    EXPECT_FLOAT_EQ(Out.OffsetY[1], 0.5f);
}

TEST_F(VFXRenderDataTest, AttachMode1KeepsTheDistanceToAMovingCamera)
{
    for (const FVector& Camera : {FVector(0, 0, 0), FVector(500, -200, 30), FVector(-1000, 40, 0)})
    {
        auto Data = MakeData(1);
        Data->AttachMode = 1;
        FTestView View(Camera);
        FRecordingPDI PDI;
        ASSERT_TRUE(Data->BeginRender(nullptr, &PDI, View.Get(), 0));
        // The particle's own place is now an offset from the camera: with the camera at (500,
        // -200, 30) it lands on (600, -200, 30). The comparison is exact, so the camera must be
        // added once and nothing else.
        EXPECT_EQ(Data->GetMutableParticle(0).Location, Camera + FVector(100, 0, 0));
        Data->EndRender(&PDI);
    }
}

// The screen modes: the particle's offset (core translation, in 1280 x 720
// units, depth in Z) from its anchor lands on that screen point, and the
// sprite drawn alone sits there with its size in screen units.
TEST_F(VFXRenderDataTest, ScreenModesDrawParticlesAtTheirScreenPoint)
{
    FTestView View;
    // The three anchors lead to screen points in different ways. Screen units are added as they
    // are: (100, -50) + (20, 10) = (120, -40). A screen point counts from the top left corner of
    // 1280 x 720, so (740, 310) is first made relative to the centre: (740 - 640, 310 - 360) =
    // (100, -50). The projected anchor is a world point straight ahead, which falls on the centre
    // and leaves just the offset (20, 10).
    struct FCase
    {
        const char* Name;
        int32 AttachMode;
        int32 ScreenKey;
        FVector Anchor;
        FVector Screen; // the particle's expected centre-relative screen point
    } Cases[] = {
        {"screen units", 5, 0, FVector(100, -50, 0), FVector(120, -40, 300)},
        {"screen point", 6, VFXScreenKeyPoint, FVector(740, 310, 0), FVector(120, -40, 300)},
        {"projected", 7, 0, FVector(1000, 0, 0), FVector(20, 10, 300)}, // straight ahead: the centre
    };
    for (const FCase& C : Cases)
        for (const int32 Rotated : {0, 1}) // drawn with the camera's axes or its own
        {
            auto Data = MakeData(1);
            Data->bPerParticleRotation = Rotated;
            Data->AttachMode = C.AttachMode;
            Data->ScreenKey = C.ScreenKey;
            Data->ScreenAnchor = C.Anchor;
            // MakeData doesn't fill from an instance, which is where mode 7 gets this flag, so it
            // is set by hand.
            if (C.AttachMode == 7)
                Data->Flags |= VFXRF_ScreenProjected;
            FBaseParticle& P = Data->GetMutableParticle(0);
            auto* Core = reinterpret_cast<FVFXCoreBlock*>(reinterpret_cast<uint8*>(&P) + CoreOffset);
            const FMatrix T = FTranslationMatrix(FVector(20, 10, 300));
            // Replaces the placement at X = 100 that MakeData wrote with the offset this test
            // needs. The core block holds a plain array, hence the raw copy of the matrix
            // elements.
            std::memcpy(Core->Transform, T.M, sizeof(T.M));
            FRecordingPDI PDI;
            Data->Render(nullptr, &PDI, View.Get(), 0);
            // Render writes the screen point back into the particle, so P can be compared after
            // the draw.
            EXPECT_TRUE(P.Location.Equals(C.Screen, 0.05f)) << C.Name;
            ASSERT_EQ(PDI.Draws.size(), 1u) << C.Name;

            FMatrix M;
            // A round trip: the screen point is turned into a world matrix, and its origin
            // projected again must give the same screen point to within a twentieth of a unit.
            ScreenSpaceConvertA(M, *View.Get(), P.Location);
            const FVector At = M.GetOrigin();
            const FVector Seen = FVFXUtility::ProjectToScreenUnits(*View.Get(), At, false);
            EXPECT_NEAR(Seen.X, C.Screen.X, 0.05f) << C.Name;
            EXPECT_NEAR(Seen.Y, C.Screen.Y, 0.05f) << C.Name;
            // One row is one screen unit: right and down on the screen.
            const FVector Right =
                FVFXUtility::ProjectToScreenUnits(*View.Get(), At + M.GetAxis(1) * 10.0f, false);
            const FVector Up =
                FVFXUtility::ProjectToScreenUnits(*View.Get(), At + M.GetAxis(2) * 10.0f, false);
            EXPECT_NEAR(Right.X - Seen.X, 10.0f, 0.05f) << C.Name;
            // Screen Y grows downward, so ten units along the up axis lower it by ten.
            EXPECT_NEAR(Up.Y - Seen.Y, -10.0f, 0.05f) << C.Name;

            const FParticleSpriteSubUVVertex& V = PDI.Draws[0].Corners[0];
            EXPECT_TRUE(V.Position.Equals(At, 1e-2f)) << C.Name;
            // The test particle is 10 units in size. The length of the matrix axis is the world
            // length of one screen unit at that depth, so the vertex size is 10 of those.
            EXPECT_NEAR(V.Size.X, 10.0f * M.GetAxis(1).Size(), 1e-3f) << C.Name;
        }
}

TEST_F(VFXRenderDataTest, GetParticleTransformScalesByTheSizeAndRebasesScreenParticles)
{
    FTestView View;
    auto Data = MakeData(1);
    FBaseParticle& P = Data->GetMutableParticle(0);
    P.Size = FVector(2, 3, 4);
    FMatrix Out;
    // The last argument decides whether the particle's size is scaled in. The call with false
    // below must give the bare translation, though the size is still (2, 3, 4).
    Data->GetParticleTransform(Out, 0, P, true);
    EXPECT_TRUE(Out.Equals(FScaleMatrix(FVector(2, 3, 4)) * FTranslationMatrix(FVector(100, 0, 0))));
    Data->GetParticleTransform(Out, 0, P, false);
    EXPECT_TRUE(Out.Equals(FTranslationMatrix(FVector(100, 0, 0))));

    // On the screen: moved to the screen point; pass 0 keeps the camera's
    // axes, a later pass turns X along the view ray through the point.
    Data->AttachMode = 5;
    // The screen modes need a view to turn a screen point into a world place. No BeginRender runs
    // in this test, so the pointer is set by hand and cleared again at the end.
    Data->View = View.Get();
    // Well off the centre on purpose. At the centre the ray through the point is the camera's
    // forward axis, and the two passes couldn't be told apart.
    P.Location = FVector(300, 200, 0);
    FMatrix A, B;
    ScreenSpaceConvertA(A, *View.Get(), P.Location);
    ScreenSpaceConvertB(B, *View.Get(), P.Location);
    Data->GetParticleTransform(Out, 0, P, false);
    EXPECT_TRUE(Out.GetOrigin().Equals(A.GetOrigin(), 1e-2f));
    EXPECT_TRUE(Out.GetAxis(0).SafeNormal().Equals(FVector(1, 0, 0), 1e-4f)); // the camera's forward
    Data->GetParticleTransform(Out, 1, P, false);
    const FVector Ray = (B.GetOrigin() - View->ViewOrigin).SafeNormal();
    EXPECT_TRUE(Out.GetAxis(0).SafeNormal().Equals(Ray, 1e-3f));
    // Guards the check above: it only means something if the ray really differs from the forward
    // axis.
    EXPECT_FALSE(Ray.Equals(FVector(1, 0, 0), 1e-2f));
    Data->View = nullptr;
}

// The rotation override reads the node rotations at the instance's times:
// the emitter's and the system's nodes combined, the owner's when it is
// followed; the nodes keep their own state.
TEST_F(VFXRenderDataTest, RotationOverrideTakesTheChainAndOwnerRotations)
{
    // The yaws of the emitter's and the system's nodes add up, 90 + 30 = 120, as long as the owner
    // scale isn't 0. The owner's own rotation comes in through Follow alone, so the first three
    // cases expect it to be zero although the owner is turned in all of them.
    struct FCase
    {
        float EmitterYaw, SystemYaw, OwnerScale, Follow;
        FVector Chain, Owner;
    } Cases[] = {
        {90, 0, 1, 0, FVector(0, 0, 90), FVector()},
        {90, 30, 1, 0, FVector(0, 0, 120), FVector()},
        {90, 30, 0, 0, FVector(), FVector()},       // no owner scale: no chain
        {0, 0, 1, 1, FVector(), FVector(0, 0, 45)}, // followed owner turned 45 degrees
    };
    for (const FCase& C : Cases)
    {
        FEffect E = MakeEffect(30.0f);
        E.Emitter->Matrix = Make<UVFXMatrix>(E.Emitter);
        SetVector(E.Emitter->Matrix->Rotation, E.Emitter->Matrix, FVector(0, 0, C.EmitterYaw));
        E.System->Matrix = Make<UVFXMatrix>(E.System);
        SetVector(E.System->Matrix->Rotation, E.System->Matrix, FVector(0, 0, C.SystemYaw));
        E.Emitter->OwnerScaleFactor = C.OwnerScale;
        E.Emitter->FollowFactor = C.Follow;
        UVFXParticleSystemComponent* Component = Play(E);
        // Rotators count 65536 units to a full turn, so 8192 is 45 degrees of yaw.
        Component->SetTransform(FRotationMatrix(FRotator(0, 8192, 0)));
        Component->ActivateSystem();
        FVFXParticleEmitterInstanceBase* I = InstanceOf(Component);
        ASSERT_NE(I, nullptr);
        I->RotationOverride = FVector(1, 0, 0);
        // A marker that no case expects as a result. Reading the rotation at another time may
        // overwrite this cached value on the way, and the last check of the loop would then find
        // something else than 7.
        E.Emitter->Matrix->CachedRotation = FVector(7, 7, 7);
        FDynamicVFXSubUVEmitterData Data(I, 0, 0, nullptr);
        EXPECT_TRUE(Data.ChainRotation.Equals(C.Chain, 0.05f))
            << Data.ChainRotation.X << " " << Data.ChainRotation.Y << " " << Data.ChainRotation.Z;
        EXPECT_TRUE(Data.OwnerRotation.Equals(C.Owner, 0.05f))
            << Data.OwnerRotation.X << " " << Data.OwnerRotation.Y << " " << Data.OwnerRotation.Z;
        EXPECT_EQ(E.Emitter->Matrix->CachedRotation, FVector(7, 7, 7)); // its state put back
    }
}

TEST_F(VFXRenderDataTest, APreparedFrameIsNotPreparedAgainAndASkippedTransformDrawsNothing)
{
    auto Data = MakeData(1);
    Data->AttachMode = 1;
    FTestView View(FVector(10, 0, 0));
    FRecordingPDI PDI;
    ASSERT_TRUE(Data->BeginRender(nullptr, &PDI, View.Get(), 0));
    Data->EndRender(&PDI);
    ASSERT_TRUE(Data->BeginRender(nullptr, &PDI, View.Get(), 0));
    Data->EndRender(&PDI);
    // The camera stands at 10, so one preparation gives 100 + 10 = 110. A second one on the same
    // data would add the camera again and give 120.
    EXPECT_EQ(Data->GetMutableParticle(0).Location, FVector(110, 0, 0)); // once only
    auto Skipped = MakeData(2);
    // One skipped particle out of two is enough to keep the whole emitter from being drawn.
    Skipped->GetMutableParticle(1).Flags |= VFXPF_TransformSkipped;
    EXPECT_FALSE(Skipped->BeginRender(nullptr, &PDI, View.Get(), 0));
    auto Hidden = MakeData(1);
    // Clearing all flags also clears Visible. BeginRender returns false, and as in the case above
    // no EndRender follows.
    Hidden->Flags = 0;
    EXPECT_FALSE(Hidden->BeginRender(nullptr, &PDI, View.Get(), 0));
}

TEST_F(VFXRenderDataTest, BlendOverrideFollowsModeVariantAndTheManagersFlag)
{
    FDynamicVFXSubUVEmitterData Data(nullptr, 0, 0, nullptr);
    // Variant 0 leaves the choice to the manager's flag: mode 2 gives variant 1 for flag 0 and
    // variant 2 for flag 1. A variant that is set wins, as {2, 2, 0} shows. Mode 1 with variant 0
    // keeps the material's own blend, so no override is reported, while mode 0 does report one.
    struct FCase
    {
        uint32 Mode, Variant;
        int32 ManagerFlag;
        bool bOverride;
        FBlendStateInitializerRHI Expected;
    } Cases[] = {
        {1, 0, 0, false, {}},
        {1, 1, 0, true, MakeVFXBlendState(1, 1)},
        {2, 0, 0, true, MakeVFXBlendState(2, 1)},
        {2, 0, 1, true, MakeVFXBlendState(2, 2)},
        {2, 2, 0, true, MakeVFXBlendState(2, 2)},
        {9, 1, 0, false, {}}, // bit 21 set
        {0, 0, 0, true, MakeVFXBlendState(0, 1)},
    };
    for (const FCase& C : Cases)
    {
        Data.Flags = (C.Mode << VFXRF_BlendModeShift) | (C.Variant << VFXRF_BlendVariantShift);
        FBlendStateInitializerRHI Out;
        EXPECT_EQ(Data.GetBlendOverride(C.ManagerFlag, Out), C.bOverride) << C.Mode << "/" << C.Variant;
        if (C.bOverride)
        {
            EXPECT_TRUE(Out == C.Expected) << C.Mode << "/" << C.Variant;
        }
    }
    // The cases above tell variants and modes apart only if their blend states differ, which is
    // made sure of here.
    EXPECT_FALSE(MakeVFXBlendState(2, 1) == MakeVFXBlendState(2, 2));
    EXPECT_FALSE(MakeVFXBlendState(1, 1) == MakeVFXBlendState(2, 1));
}

// Over an opaque mesh (alpha 1) a sprite of any alpha leaves the
// scene's coverage at 1; a blend that keeps the target's alpha stays as it is.
TEST_F(VFXRenderDataTest, SpritesKeepTheCoverageUnderThem)
{
    // Works out a blend factor as a number, so that the alpha result can be calculated without a
    // GPU. A factor not listed gives -1, which shows up as a wrong coverage.
    const auto Factor = [](EBlendFactor F, float Src, float Dst)
    {
        switch (F)
        {
            case BF_Zero:
                return 0.0f;
            case BF_One:
                return 1.0f;
            case BF_SourceAlpha:
                return Src;
            case BF_InverseSourceAlpha:
                return 1.0f - Src;
            case BF_DestAlpha:
                return Dst;
            default:
                return -1.0f;
        }
    };
    for (int32 Mode = 0; Mode < 5; ++Mode)
        for (int32 Variant = 1; Variant <= 2; ++Variant)
        {
            const FBlendStateInitializerRHI Before = MakeVFXBlendState(Mode, Variant);
            FBlendStateInitializerRHI After = Before;
            KeepSceneCoverage(After);
            // The colour half of the blend must come through untouched, as it decides how the
            // sprite looks; only the alpha half may be changed.
            EXPECT_EQ(After.ColorSourceBlendFactor, Before.ColorSourceBlendFactor) << Mode << "/" << Variant;
            EXPECT_EQ(After.ColorDestBlendFactor, Before.ColorDestBlendFactor) << Mode << "/" << Variant;
            EXPECT_EQ(After.ColorBlendOperation, Before.ColorBlendOperation) << Mode << "/" << Variant;
            if (Variant == 2)
            {
                EXPECT_TRUE(After == Before) << Mode;
            }
            for (const float Alpha : {0.0f, 0.25f, 1.0f})
            {
                // The blend equation for alpha over a target of 1. With factors One and
                // InverseSourceAlpha, for example, a sprite of 0.25 gives 0.25 x 1 + 1 x 0.75 = 1,
                // so a faint sprite makes no hole in the mesh behind it.
                const float Coverage = Alpha * Factor(After.AlphaSourceBlendFactor, Alpha, 1.0f) +
                                       1.0f * Factor(After.AlphaDestBlendFactor, Alpha, 1.0f);
                EXPECT_FLOAT_EQ(Coverage, 1.0f) << Mode << "/" << Variant << " alpha " << Alpha;
            }
            // Over nothing the sprite's own alpha is its coverage, as on the canvas.
            if (Variant == 1)
            {
                EXPECT_FLOAT_EQ(0.25f * Factor(After.AlphaSourceBlendFactor, 0.25f, 0.0f) +
                                    0.0f * Factor(After.AlphaDestBlendFactor, 0.25f, 0.0f),
                                0.25f)
                    << Mode;
            }
        }
}

TEST_F(VFXRenderDataTest, ProjectionOverrideOfModes1And2)
{
    FDynamicVFXSubUVEmitterData Data(nullptr, 0, 0, nullptr);
    FTestView View;
    FMatrix P;
    // Default data has projection mode 0, which leaves the view's projection alone.
    EXPECT_FALSE(Data.GetProjectionOverride(*View.Get(), P));
    Data.Flags = 2u << VFXRF_ProjectionShift;
    Data.ProjectionValue = 7.5f;
    ASSERT_TRUE(Data.GetProjectionOverride(*View.Get(), P));
    // Comes to 7.5 x 1280 / 9600 = 1, so the first two diagonal elements are 1 / 320 and 1 / 180.
    // The values 640 and 360 are half of the 1280 x 720 screen.
    const float Scale = 7.5f * 1280.0f / (640.0f * 15.0f);
    EXPECT_FLOAT_EQ(P.M[0][0], 1.0f / (640.0f * Scale * 0.5f));
    EXPECT_FLOAT_EQ(P.M[1][1], 1.0f / (360.0f * Scale * 0.5f));
    EXPECT_FLOAT_EQ(P.M[2][2], 1.9073486e-6f);
    EXPECT_FLOAT_EQ(P.M[3][2], 0.5f);
    Data.Flags = 1u << VFXRF_ProjectionShift;
    // In mode 1 the value is a full angle in degrees, and the matrix takes half of it in radians:
    // 90 becomes PI / 4.
    Data.ProjectionValue = 90.0f;
    ASSERT_TRUE(Data.GetProjectionOverride(*View.Get(), P));
    EXPECT_TRUE(P.Equals(MakePerspectiveProjection(PI / 4.0f, GetVFXHookOrDefaults().AspectRatio, 10.0f)));
}

TEST_F(VFXRenderDataTest, OverridesLastForTheDrawAndTheHooksValueIsScaledTime)
{
    struct FFloatHook : CVFXAbstractClass
    {
        void SetOverrideFloat(float V) override { Values.push_back(V); }
        TArray<float> Values;
    } Hook;
    // The hook is reached through a global pointer, and Hook lives on this function's stack, so it
    // must be taken out again before the test returns.
    SetVFXHook(&Hook);
    RHIInit(std::make_unique<FRecordingRHI>(64, 32));
    auto Data = MakeData(2);
    Data->Flags |= (2u << VFXRF_ProjectionShift) | (2u << VFXRF_BlendModeShift);
    Data->ProjectionValue = 15.0f;
    Data->ScaledTime = 0.5f;
    FTestView View;
    FRecordingPDI PDI;
    Data->Render(nullptr, &PDI, View.Get(), 0);
    SetVFXHook(nullptr);
    // Taken down in reverse: the data first, then the render resources, and last the RHI they
    // depend on.
    Data.reset();
    ReleaseAllRenderResources();
    RHIExit();
    // The checks wait until everything is taken down. A failed ASSERT leaves the function at once
    // and would otherwise leave the hook and the RHI behind for the next test.
    ASSERT_EQ(PDI.Draws.size(), 1u);
    EXPECT_TRUE(PDI.Draws[0].bBlendOverride);
    EXPECT_TRUE(PDI.Draws[0].bProjectionOverride);
    // The draw saw both overrides, yet none is left on the interface, so whatever is drawn next
    // isn't affected.
    EXPECT_EQ(PDI.GetBlendStateOverride(), nullptr);
    EXPECT_EQ(PDI.GetProjectionOverride(), nullptr);
    // The hook gets the scaled time once before the draw and -1 once after it. Both particles go
    // out in one draw, so there is one pair of values.
    EXPECT_EQ(Hook.Values, (TArray<float>{0.5f, -1.0f}));
}

// ---- Sub-UV drawing ----

TEST_F(VFXRenderDataTest, SubUVDrawOrderOverMaterialPasses)
{
    // The two materials are never drawn with; their addresses just identify which pass a draw
    // belongs to.
    FPassMaterial M0, M1;
    // Three particles have 3 x 4 = 12 vertices, which go out together, one draw for each pass. The
    // pass-major flag or rotated particles split this into quads of 4. Rotation by itself keeps
    // the passes as the outer loop; the flag makes the particles the outer loop, rotated or not.
    struct FCase
    {
        const char* Name;
        uint32 Flags;
        int32 Orientation;
        std::vector<std::pair<const FMaterialRenderProxy*, uint32>> Draws; // material, vertices
    } Cases[] = {
        {"all particles, pass by pass", 0, 0, {{&M0, 12}, {&M1, 12}}},
        {"pass-major flag: each particle through both passes",
         VFXRF_PassMajor,
         0,
         {{&M0, 4}, {&M1, 4}, {&M0, 4}, {&M1, 4}, {&M0, 4}, {&M1, 4}}},
        {"rotated particles: every particle of the first pass first",
         0,
         1,
         {{&M0, 4}, {&M0, 4}, {&M0, 4}, {&M1, 4}, {&M1, 4}, {&M1, 4}}},
        {"rotated, pass-major: particle by particle",
         VFXRF_PassMajor,
         1,
         {{&M0, 4}, {&M1, 4}, {&M0, 4}, {&M1, 4}, {&M0, 4}, {&M1, 4}}},
    };
    for (const FCase& C : Cases)
    {
        auto Data = MakeData(3);
        Data->Flags |= C.Flags;
        Data->bPerParticleRotation = C.Orientation;
        Data->MaterialPasses = {&M0, &M1};
        FTestView View;
        FRecordingPDI PDI;
        Data->Render(nullptr, &PDI, View.Get(), 0);
        std::vector<std::pair<const FMaterialRenderProxy*, uint32>> Seen;
        for (const auto& D : PDI.Draws)
            Seen.emplace_back(D.Material, D.Vertices);
        EXPECT_EQ(Seen, C.Draws) << C.Name;
        // Drawing in parts must leave the source as it was, since the same data can be rendered
        // again.
        EXPECT_EQ(Data->Source.ActiveParticleCount, 3) << C.Name;
        EXPECT_EQ(Data->Source.MaterialProxy, nullptr) << C.Name; // restored after each pass
    }
}

TEST_F(VFXRenderDataTest, PerParticleDrawsWalkTheParticlesAndRestoreTheCounts)
{
    auto Data = MakeData(4);
    // This flag alone splits the draw, without extra passes or rotation.
    Data->Flags |= VFXRF_ParticleBlocks;
    FTestView View;
    FRecordingPDI PDI;
    Data->Render(nullptr, &PDI, View.Get(), 0);
    ASSERT_EQ(PDI.Draws.size(), 4u);
    for (size_t I = 0; I < 4; ++I)
    {
        EXPECT_EQ(PDI.Draws[I].Vertices, 4u);
        // Each draw is the next particle.
        EXPECT_NEAR(PDI.Draws[I].Corners[0].Position.X, 100.0f * float(I + 1), 10.0f) << I;
    }
    EXPECT_EQ(Data->Source.ActiveParticleCount, 4);
    // Back to the count for the whole emitter, 4 particles x 4 vertices, after each draw used just
    // one particle's share.
    EXPECT_EQ(Data->SubUVVertexCount, 16);
}

TEST_F(VFXRenderDataTest, MaxDrawCountLimitsTheDraw)
{
    auto Data = MakeData(10);
    Data->Source.MaxDrawCount = 3;
    FTestView View;
    FRecordingPDI PDI;
    Data->Render(nullptr, &PDI, View.Get(), 0);
    ASSERT_EQ(PDI.Draws.size(), 1u);
    // Three of the ten particles, with 4 vertices each.
    EXPECT_EQ(PDI.Draws[0].Vertices, 12u);
}

TEST_F(VFXRenderDataTest, SubUVCornersTakeTheirSubImageCell)
{
    auto Data = MakeData(1);
    Data->Source.SubImages_Horizontal = 2, Data->Source.SubImages_Vertical = 2;
    // Grown before the particle is fetched, as the resize may move its memory. The sub-image
    // payload sits right behind the core block.
    Data->Source.ParticleData.resize(size_t(Stride) + sizeof(FSubUVSpritePayload));
    Data->Source.SubUVDataOffset = Stride;
    FBaseParticle& P = Data->GetMutableParticle(0);
    auto* Payload = reinterpret_cast<FSubUVSpritePayload*>(reinterpret_cast<uint8*>(&P) + Stride);
    // Each cell of a 2 x 2 sheet is 0.5 wide and high. Cell (1, 0) covers U 0.5 to 1 and V 0 to
    // 0.5, and the second image, cell (0, 1), covers V 0.5 to 1.
    Payload->ImageH = 1, Payload->ImageV = 0, Payload->Image2H = 0, Payload->Image2V = 1;
    FTestView View;
    FRecordingPDI PDI;
    Data->Render(nullptr, &PDI, View.Get(), 0);
    ASSERT_EQ(PDI.Draws.size(), 1u);
    const auto& V = PDI.Draws[0].Corners;
    // Left top corner (engine corner 0) and right bottom (2).
    EXPECT_FLOAT_EQ(V[0].Tex_U, 0.5f);
    EXPECT_FLOAT_EQ(V[0].Tex_V, 0.0f);
    EXPECT_FLOAT_EQ(V[2].Tex_U, 1.0f);
    EXPECT_FLOAT_EQ(V[2].Tex_V, 0.5f);
    EXPECT_FLOAT_EQ(V[2].Tex_V2, 1.0f);
    // Vertex order and corner number aren't the same: the second vertex carries corner 3.
    EXPECT_EQ(V[1].Corner, 3.0f);
}

// The component's tint, times the asset's colour, multiplies every
// particle's colour, whether the particles are drawn at once or one by one.
TEST_F(VFXRenderDataTest, SpriteColoursTakeTheComponentTintAndTheAssetColour)
{
    // Want is the product of the three colours, channel by channel. In the fourth case alpha is
    // 0.5 x 0.5 x 1 = 0.25. In the third, the tint's alpha of 0 must reach only the alpha and
    // leave red, green and blue as they are.
    struct FCase
    {
        const char* Name;
        FLinearColor Tint, Asset, Particle, Want;
        uint32 Flags;
    } Cases[] = {
        {"untinted", {1, 1, 1, 1}, {1, 1, 1, 1}, {0.5f, 0.25f, 1, 0.5f}, {0.5f, 0.25f, 1, 0.5f}, 0},
        {"a type colour", {1, 0.5f, 0.25f, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 0.5f, 0.25f, 1}, 0},
        {"faded by the tint's alpha", {0.2f, 0.4f, 0.6f, 0}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0.2f, 0.4f, 0.6f, 0}, 0},
        {"tint times asset colour", {0.5f, 1, 1, 0.5f}, {1, 0.5f, 1, 0.5f}, {1, 1, 0.5f, 1},
         {0.5f, 0.5f, 0.5f, 0.25f}, 0},
        {"drawn one by one", {1, 0.5f, 0.25f, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 0.5f, 0.25f, 1},
         VFXRF_ParticleBlocks},
    };
    for (const FCase& C : Cases)
    {
        FEffect E = MakeEffect(30.0f);
        E.System->Colour = C.Asset;
        UVFXParticleSystemComponent* Component = Play(E);
        Component->SetVFXColor(C.Tint.R, C.Tint.G, C.Tint.B, C.Tint.A);
        Component->ActivateSystem();
        // The played component serves only to get the combined tint as the constructor works it
        // out. The drawing is done on made data, whose particle colours are known.
        const FDynamicVFXSubUVEmitterData Made(Component->EmitterInstances[0], 0, 0, nullptr);

        auto Data = MakeData(2);
        Data->ComponentTint = Made.ComponentTint;
        Data->Flags |= C.Flags;
        for (int32 I = 0; I < 2; ++I)
            Data->GetMutableParticle(I).Color = C.Particle;
        FTestView View;
        FRecordingPDI PDI;
        Data->Render(nullptr, &PDI, View.Get(), 0);
        // Without any draws the loops below would check nothing and the test would pass.
        ASSERT_FALSE(PDI.Draws.empty()) << C.Name;
        for (const auto& D : PDI.Draws)
            for (const FParticleSpriteSubUVVertex& V : D.Corners)
            {
                EXPECT_FLOAT_EQ(V.Color.R, C.Want.R) << C.Name;
                EXPECT_FLOAT_EQ(V.Color.G, C.Want.G) << C.Name;
                EXPECT_FLOAT_EQ(V.Color.B, C.Want.B) << C.Name;
                EXPECT_FLOAT_EQ(V.Color.A, C.Want.A) << C.Name;
            }
    }
}

// ---- Damage and popup fonts ----

class VFXFontTest : public VFXRenderDataTest
{
protected:
    std::unique_ptr<FDynamicVFXDamageFontEmitterData> MakeFont(int32 Value, int32 DelayFrames, float Time)
    {
        auto Data = MakeData<FDynamicVFXDamageFontEmitterData>(1);
        // Digit D draws sub-image 10 + D, so an expected glyph list can't be confused with the
        // digits themselves: the value 123 reads 11, 12, 13.
        for (int32 D = 0; D < 10; ++D)
            Data->Layout.GlyphIndex[D] = 10 + D;
        Data->Layout.Advance = 1.0f;
        Data->Layout.DigitDelayFrames = DelayFrames;
        Data->Value = Value;
        // The count must match the value. Zero still counts as one digit, so it is drawn as a
        // single 0.
        Data->DigitCount = CountDecimalDigits(Value);
        Data->EmitterTime = Time;
        return Data;
    }
    static std::vector<int32> Glyphs(const FDynamicVFXDamageFontEmitterData& Data)
    {
        std::vector<int32> Out;
        for (const FVFXGlyphDraw& D : Data.GetGlyphDraws())
            Out.push_back(D.SubImage);
        return Out;
    }
    static std::vector<float> Pens(const FDynamicVFXDamageFontEmitterData& Data)
    {
        std::vector<float> Out;
        for (const FVFXGlyphDraw& D : Data.GetGlyphDraws())
            Out.push_back(D.Pen);
        return Out;
    }
};

TEST_F(VFXFontTest, DigitsAppearOneDelayApart)
{
    // With a delay of 2 frames, digit N, counted from 0, is due at frame 2 x N. At exactly 6
    // frames the digits due at 0, 2, 4 and 6 are all shown, so the moment itself counts. The time
    // 0.19 lies between frames 4 and 6 and shows three. Without a delay all of them appear at
    // once.
    struct FCase
    {
        int32 Value, Delay;
        float Time;
        std::vector<int32> Glyphs;
    } Cases[] = {
        {0, 0, 0.0f, {10}},
        {1234567, 0, 0.0f, {11, 12, 13, 14, 15, 16, 17}},
        {1234567, 2, 0.0f, {11}},
        {1234567, 2, 0.19f, {11, 12, 13}},
        {1234567, 2, FVFXUtility::FramesToSeconds(6.0f), {11, 12, 13, 14}},
        {1234567, 2, 5.0f, {11, 12, 13, 14, 15, 16, 17}},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(Glyphs(*MakeFont(C.Value, C.Delay, C.Time)), C.Glyphs) << C.Value << " at " << C.Time;
}

TEST_F(VFXFontTest, PenCentresTheNumberAndTrimsEachDigit)
{
    auto Zero = MakeFont(0, 0, 0.0f);
    EXPECT_EQ(Pens(*Zero), (std::vector<float>{0.0f}));
    auto Data = MakeFont(123, 0, 0.0f);
    Data->Layout.Advance = 2.0f;
    // Trims are looked up by the digit's value, not by its place in the number: index 2 is the
    // digit 2. Its left trim pulls the digit itself closer, its right trim the one after it.
    Data->Layout.LeftTrim[2] = 0.2f;
    Data->Layout.RightTrim[2] = 0.4f;
    // Start: (0.5 - 1.5) x 2 + 0.5 x (0.2 + 0.4) = -1.7; then 1 at -1.7,
    // 2 at -1.7 + 2 - 0.2 = 0.1, 3 at 0.1 + 2 - 0.4 = 1.7.
    const std::vector<float> Expected{-1.7f, 0.1f, 1.7f};
    const std::vector<float> Got = Pens(*Data);
    ASSERT_EQ(Got.size(), 3u);
    for (size_t I = 0; I < 3; ++I)
        EXPECT_NEAR(Got[I], Expected[I], 1e-5f) << I;
}

TEST_F(VFXFontTest, LeadingAndTrailingGlyphs)
{
    auto Data = MakeFont(1234, 2, 0.0f);
    Data->Layout.PrefixGlyph = 5;
    Data->Layout.PrefixWidth = 2.0f;
    Data->Layout.SuffixGlyph = 6;
    Data->Layout.SuffixGlyphPlural = 7;
    Data->Layout.SuffixWidth = 3.0f;
    // The leading glyph never waits; the first digit is slot 1.
    EXPECT_EQ(Glyphs(*Data), (std::vector<int32>{5}));
    // Once there is a leading glyph the first digit is no longer free of the delay: it appears
    // after one delay of 2 frames.
    Data->EmitterTime = FVFXUtility::FramesToSeconds(2.0f);
    EXPECT_EQ(Glyphs(*Data), (std::vector<int32>{5, 11}));
    Data->EmitterTime = 10.0f;
    EXPECT_EQ(Glyphs(*Data), (std::vector<int32>{5, 11, 12, 13, 14, 7}));
    // (0.5 - 2) - 1 - 1.5 = -4; +2 after the leading glyph; the last digit advances by the suffix width.
    EXPECT_EQ(Pens(*Data), (std::vector<float>{-4.0f, -2.0f, -1.0f, 0.0f, 1.0f, 4.0f}));
    // Both 0 and 1 take the singular glyph; the plural starts at 2.
    for (const auto& [Value, Suffix] : {std::pair{0, 6}, {1, 6}, {2, 7}})
    {
        auto Small = MakeFont(Value, 0, 0.0f);
        Small->Layout.SuffixGlyph = 6, Small->Layout.SuffixGlyphPlural = 7;
        EXPECT_EQ(Glyphs(*Small).back(), Suffix) << Value;
    }
}

TEST_F(VFXFontTest, TheGlyphQuadsCarryPenAndStretch)
{
    auto Data = MakeFont(7, 0, 0.0f);
    Data->Layout.PrefixGlyph = 3;
    Data->Layout.PrefixWidth = 1.0f;
    Data->Layout.PrefixScaleX = 2.0f, Data->Layout.PrefixScaleY = 3.0f;
    FBaseParticle& P = Data->GetMutableParticle(0);
    // Pen and CurrentSlot tell FillParticleCorners which glyph it is working on. They are set by
    // hand here because no drawing loop runs.
    Data->Pen = 1.5f;
    Data->CurrentSlot = 0;
    FVFXSpriteCorners Prefix;
    Data->FillParticleCorners(P, Prefix);
    // The stretch of 2 by 3 leaves the right and bottom edges where a plain quad at this pen has
    // them, at 2.5 and 1, and grows to the left and upwards: X from 0.5, Y from -2.
    EXPECT_FLOAT_EQ(Prefix.OffsetX[0], 1.5f - 1.0f);
    EXPECT_FLOAT_EQ(Prefix.OffsetX[2], 2.5f);
    EXPECT_FLOAT_EQ(Prefix.OffsetY[0], -2.0f); // 0 x 3 - 2
    EXPECT_FLOAT_EQ(Prefix.OffsetY[1], 1.0f);  // 1 x 3 - 2
    // Slot 0 belongs to the leading glyph, so slot 1 is the first digit. It is moved by the pen
    // but not stretched.
    Data->CurrentSlot = 1;
    FVFXSpriteCorners Digit;
    Data->FillParticleCorners(P, Digit);
    EXPECT_FLOAT_EQ(Digit.OffsetX[0], 1.5f);
    EXPECT_FLOAT_EQ(Digit.OffsetY[0], 0.0f);
}

TEST_F(VFXFontTest, RenderDrawsEveryGlyphWithItsCell)
{
    auto Data = MakeFont(1234, 0, 0.0f);
    Data->Source.SubImages_Horizontal = 4, Data->Source.SubImages_Vertical = 4;
    Data->Layout.PrefixGlyph = 2;
    Data->Layout.PrefixWidth = 1.0f;
    FTestView View;
    FRecordingPDI PDI;
    Data->Render(nullptr, &PDI, View.Get(), 0);
    // A single particle gives five draws: the leading glyph and four digits.
    ASSERT_EQ(PDI.Draws.size(), 5u);
    const int32 Expected[5] = {2, 11, 12, 13, 14};
    for (size_t I = 0; I < 5; ++I)
    {
        const auto& V0 = PDI.Draws[I].Corners[0];
        // The sub-image number runs along the rows of the 4 x 4 sheet. Glyph 11 is in column 11 %
        // 4 = 3 and row 11 / 4 = 2, so its corner is at U 0.75 and V 0.5.
        EXPECT_FLOAT_EQ(V0.Tex_U, float(Expected[I] % 4) / 4.0f) << I;
        EXPECT_FLOAT_EQ(V0.Tex_V, float(Expected[I] / 4) / 4.0f) << I;
    }
    // Glyphs stand side by side.
    EXPECT_LT(PDI.Draws[1].Corners[0].Position.Y, PDI.Draws[2].Corners[0].Position.Y);
}

TEST_F(VFXFontTest, ValuesComeFromTheComponentAndBadOnesDrawNothingWrong)
{
    FEffect E = MakeEffect(30.0f);
    auto* Damage = Make<UVFXParticleModuleTypeDataDamageFont>(E.Emitter);
    Damage->PreviewValue = 12345678;
    Damage->PostEditChange(nullptr);
    EXPECT_EQ(Damage->PreviewValue, VFXDamageFontMaxValue);
    E.Level->TypeDataModule = Damage;
    UVFXParticleSystemComponent* C = Play(E);
    C->ActivateSystem();
    // Set after activation: the value is read from the component when the render data is made, so
    // a later change shows in the next data.
    C->DisplayValue = 5;
    ASSERT_TRUE(C->EmitterInstances[0]->IsA(&FVFXParticleDamageFontEmitterInstance::StaticType));
    EXPECT_EQ(InstanceOf(C)->GetStackSlot(), -1);
    EXPECT_TRUE(InstanceOf(C)->VFXFlags & VFXIF_NumericFont);
    FDynamicVFXDamageFontEmitterData Shown(C->EmitterInstances[0], 0, 0, nullptr);
    EXPECT_EQ(Shown.Value, 5);
    C->DisplayValue = -42;
    FDynamicVFXDamageFontEmitterData Negative(C->EmitterInstances[0], 0, 0, nullptr);
    // A negative value is drawn as a plain 0 with one digit, without a sign.
    EXPECT_EQ(Negative.Value, 0);
    EXPECT_EQ(Negative.DigitCount, 1);

    auto* Popup = Make<UVFXParticleModuleTypeDataPopupFont>(E.Emitter);
    Popup->PreviewIndex = 100;
    Popup->PostEditChange(nullptr);
    EXPECT_EQ(Popup->PreviewIndex, 99);
    // The valid range is 0 to 99 with both ends included; the neighbours on either side draw
    // nothing.
    for (const auto& [Index, Draws] : {std::pair{0, 1u}, {99, 1u}, {100, 0u}, {-1, 0u}})
    {
        auto Data = MakeData<FDynamicVFXPopupFontEmitterData>(1);
        // Written straight to the data, past the limit that PostEditChange puts on the preview, so
        // drawing has to turn bad indices away by itself.
        Data->Index = Index;
        FTestView View;
        FRecordingPDI PDI;
        Data->Render(nullptr, &PDI, View.Get(), 0);
        EXPECT_EQ(PDI.Draws.size(), Draws) << Index;
    }
}
} // namespace
