/*
 * Tests CVFXManager, the game's effect hook, and the scene proxy that draws its effects. A typical
 * test builds an effect, edits its template, plays it to get a component, and then passes that
 * component or its emitter instance to the manager and checks what changed. The base fixture holds
 * a manager without installing it as the global hook; a derived fixture adds a world and a canvas
 * scene. Where a test touches globals such as GWorld, GIsEditor or the installed hook, it restores
 * them itself, because later tests share the process.
 */
#include "Development/Src/VFX/Particle/VFXCollisionEmitter.h"
#include "Development/Src/VFX/Particle/VFXFontEmitter.h"
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Platform/Render/Canvas.h"
#include "Development/Src/VFX/Particle/VFXSceneProxy.h"
#include "Development/Src/VFX/Particle/VFXSubUVRenderData.h"
#include "Development/Src/VFX/Vorl/VorlPlayParam.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/Scene.h"
#include "Tests/Development/Src/VFX/Particle/VFXTestKit.h"

#include <memory>

namespace
{
// Gives each test its own manager, made after the base fixture is set up and destroyed before that
// is torn down.
class VFXManagerTest : public FVFXTest
{
protected:
    void SetUp() override
    {
        FVFXTest::SetUp();
        Manager = std::make_unique<CVFXManager>(false);
    }
    void TearDown() override
    {
        Manager.reset();
        FVFXTest::TearDown();
    }
    // Makes a component and queues it in the group; its order stays unassigned until the test asks
    // for one.
    UParticleSystemComponent* Member(int32 Group)
    {
        auto* C = Keep(Make<UVFXParticleSystemComponent>());
        JoinComponentGroup(*Manager, C, Group);
        return C;
    }
    std::unique_ptr<CVFXManager> Manager;
};

TEST_F(VFXManagerTest, RegistryOrderIsTheLowestFreeNumberOfTheGroup)
{
    UParticleSystemComponent* A = Member(5);
    UParticleSystemComponent* B = Member(5);
    UParticleSystemComponent* Other = Member(6);
    // Trace for group 5: A takes 0, B takes 1, and C later gets 2 because both are in use. Once A
    // is gone, C asks again and moves from 2 to 0.
    EXPECT_EQ(Manager->AssignRegistryOrder(A, 5), 0);
    EXPECT_EQ(Manager->AssignRegistryOrder(B, 5), 1);
    EXPECT_EQ(Manager->AssignRegistryOrder(A, 5), 0); // its own old order does not count
    // Numbers are counted per group, so the first member of group 6 gets 0 as well.
    EXPECT_EQ(Manager->AssignRegistryOrder(Other, 6), 0);
    UParticleSystemComponent* C = Member(5);
    EXPECT_EQ(Manager->AssignRegistryOrder(C, 5), 2);
    // Detaching A removes its entries: 0 is free again.
    Manager->DetachFromCanvasScene(A);
    EXPECT_EQ(Manager->AssignRegistryOrder(C, 5), 0);
    // A no longer has an entry in the group, so there is nothing to number and the answer is -1.
    // This test never creates a canvas scene, yet the detach has cleaned the registry.
    EXPECT_EQ(Manager->AssignRegistryOrder(A, 5), -1);
    EXPECT_EQ(Manager->AssignRegistryOrder(B, 7), -1); // not in that group
}

TEST_F(VFXManagerTest, ScreenParametersAccumulateWithinAFrameAndCommit)
{
    // First writer sets outright, then starts accumulating.
    Manager->SetStagedScreenMode(1);
    // Accumulation is still off, so these values replace the staged ones without blending.
    Manager->SetStagedScreenColor0(0.2f, 0.2f, 0.2f, 1.0f);
    Manager->SetStagedScreenColor3(1.0f, 0.0f, 0.0f, 1.0f);
    Manager->SetStagedScreenValueA(2.0f);
    Manager->SetStagedScreenValueB(2.0f);
    Manager->SetStagedScreenPercent(0.5f);
    Manager->BeginScreenParamAccumulate();
    // A second writer blends.
    Manager->SetStagedScreenColor0(0.9f, 0.9f, 0.9f, 1.0f);
    Manager->SetStagedScreenColor3(0.0f, 0.0f, 1.0f, 1.0f);
    // The first writer left colour 4 alone, so this one is averaged with its starting value (0.3,
    // 0.59, 0.11, 0).
    Manager->SetStagedScreenColor4(0.0f, 0.0f, 0.0f, 1.0f);
    Manager->SetStagedScreenValueA(4.0f);
    Manager->SetStagedScreenValueB(3.0f);
    Manager->SetStagedScreenPercent(1.0f);
    Manager->SetStagedScreenColor1(0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(Manager->GetScreenMode(), 0); // the renderer sees nothing before the commit
    // Copies the staged set to the one the renderer reads; until then the mode written above stays
    // invisible to it.
    Manager->CommitScreenParams();
    Manager->EndScreenParamAccumulate();
    EXPECT_EQ(Manager->GetScreenMode(), 1);
    // Colour 0 stays at the first writer's 0.2; the later 0.9 does not brighten it.
    EXPECT_EQ(Manager->GetScreenColor0(), FLinearColor(0.2f, 0.2f, 0.2f, 1.0f));
    // Colour 3 is averaged: red and blue give (0.5, 0, 0.5).
    EXPECT_EQ(Manager->GetScreenColor3(), FLinearColor(0.5f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(Manager->GetScreenColor4(), FLinearColor(0.15f, 0.295f, 0.055f, 0.5f));
    EXPECT_EQ(Manager->GetScreenColor1(), FLinearColor(0.5f, 0.5f, 0.5f, 0.5f));
    // The two values follow different rules: A is averaged, (2 + 4) / 2 = 3, while B is summed, 2
    // + 3 = 5.
    EXPECT_FLOAT_EQ(Manager->GetScreenValueA(), 3.0f);
    EXPECT_FLOAT_EQ(Manager->GetScreenValueB(), 5.0f);
    EXPECT_FLOAT_EQ(Manager->GetScreenPercent(), 0.5f);
    // Off again: the next frame's first write sets outright.
    Manager->SetStagedScreenColor3(0.0f, 1.0f, 0.0f, 1.0f);
    // If accumulation were still on, averaging with the earlier (0.5, 0, 0.5) would give (0.25,
    // 0.5, 0.25) here.
    EXPECT_EQ(Manager->GetStagedScreenColor3(), FLinearColor(0.0f, 1.0f, 0.0f, 1.0f));
}

TEST_F(VFXManagerTest, BothSetsStartEqualWithTheLuminanceWeights)
{
    EXPECT_EQ(Manager->GetScreenColor4(), FLinearColor(0.3f, 0.59f, 0.11f, 0.0f));
    // As both sets start with the same weights, a commit before the first write leaves colour 4 as
    // it was.
    EXPECT_EQ(Manager->GetStagedScreenColor4(), Manager->GetScreenColor4());
    EXPECT_EQ(Manager->GetScreenColor0(), FLinearColor(1, 1, 1, 1));
    EXPECT_EQ(Manager->GetViewportWidth(), 1280);
    EXPECT_EQ(Manager->GetViewportHeight(), 720);
}

TEST_F(VFXManagerTest, ScreenEffectIsFullOnlyAtFullPercentWithAnExtremeChannel)
{
    // Full needs a non-zero mode, a percent of 1 and a red, green or blue channel at 0 or 1. Grey
    // 0.5 fails although its alpha is 1, so alpha does not count; green at 0 or blue at 1 is
    // enough, and 0.99 percent is not.
    struct FCase
    {
        int32 Mode;
        float Percent;
        FLinearColor Colour;
        int32 Full;
    } Cases[] = {
        {1, 1.0f, {0.5f, 0.5f, 0.5f, 1}, 0},  {1, 1.0f, {0.5f, 0.0f, 0.5f, 1}, 1},
        {1, 0.99f, {0.5f, 0.0f, 0.5f, 1}, 0}, {0, 1.0f, {1, 1, 1, 1}, 0},
        {2, 1.0f, {0.5f, 0.5f, 1.0f, 1}, 1},
    };
    for (const FCase& C : Cases)
    {
        Manager->SetStagedScreenMode(C.Mode);
        Manager->SetStagedScreenPercent(C.Percent);
        Manager->SetStagedScreenColor0(C.Colour.R, C.Colour.G, C.Colour.B, C.Colour.A);
        // The staged answer is checked before the commit and the live one after it, so both have
        // to apply the same rule.
        EXPECT_EQ(Manager->IsStagedScreenEffectFull(), C.Full) << C.Percent << " " << C.Colour.G;
        Manager->CommitScreenParams();
        EXPECT_EQ(Manager->IsScreenEffectFull(), C.Full);
    }
}

TEST_F(VFXManagerTest, WarmUpIsInFramesWithTheSystemsRandomRange)
{
    FEffect E = MakeEffect();
    // A plain engine system has no random range but still gets the conversion: 30 frames become 1.
    auto* Plain = Keep(Make<UParticleSystem>());
    EXPECT_FLOAT_EQ(Manager->AdjustWarmupTime(Plain, 30.0f), 1.0f);
    EXPECT_FLOAT_EQ(Manager->AdjustWarmupTime(E.System, 30.0f), 1.0f);
    E.System->RandomWarmupRange = 15.0f;
    for (int32 I = 0; I < 20; ++I)
    {
        // The range of 15 frames is added before the conversion, so results lie from 30 / 30 = 1
        // up to, but not including, 45 / 30 = 1.5. The value is random, so the test draws twenty
        // times and checks the bounds.
        const float T = Manager->AdjustWarmupTime(E.System, 30.0f);
        EXPECT_GE(T, 1.0f);
        EXPECT_LT(T, 1.5f);
    }
}

TEST_F(VFXManagerTest, SpawnCountIsClampedToTheTemplatesLimit)
{
    FEffect E = MakeEffect(10.0f);
    UVFXParticleSystemComponent* C = Play(E);
    // Activation creates the emitter instances, so it has to come before the first one is read.
    C->ActivateSystem();
    FParticleEmitterInstance* Instance = C->EmitterInstances[0];
    // With the limit on, the request is cut to Max - Active: 10 - 8 leaves 2 of the 5, 8 - 8
    // leaves none, and 20 - 8 leaves room for all 5. Without the flag the request passes even
    // though it exceeds the room.
    struct FCase
    {
        bool bLimit;
        int32 Max, Active, Request, Expected;
    } Cases[] = {{true, 10, 8, 5, 2}, {true, 8, 8, 5, 0}, {true, 20, 8, 5, 5}, {false, 10, 8, 5, 5}};
    for (const FCase& Case : Cases)
    {
        // The template is edited after the instance was made, so the limit has to be read at the
        // time of the call.
        E.Emitter->EmitterFlags = Case.bLimit ? uint32(VFXEMIT_LimitCount) : 0u;
        E.Emitter->MaxParticles = Case.Max;
        int32 Count = Case.Request;
        // The active count is passed in, so the instance need not really hold eight particles.
        Manager->ClampSpawnCount(Instance, &Count, Case.Active);
        EXPECT_EQ(Count, Case.Expected) << Case.Max << " " << Case.Active;
    }
}

TEST_F(VFXManagerTest, InstanceSlotsAnswerDefaultsForANonEffectInstance)
{
    // The engine's own instance is not of the effect base: defaults, no change.
    FParticleSpriteEmitterInstance Engine;
    float Rate = 1.0f;
    int32 Burst = 0;
    EXPECT_EQ(Manager->GetExtraSpawnCount(&Engine, &Rate, &Burst), 0.0f);
    EXPECT_EQ(Manager->GetEmitterInstanceMark(&Engine), 0);
    Manager->SetEmitterInstanceMark(&Engine, 1);
    EXPECT_EQ(Manager->GetEmitterInstanceMark(nullptr), 0);
    EXPECT_EQ(Manager->GetExtraSpawnCount(nullptr, &Rate, &Burst), 0.0f);
    // An effect instance keeps its mark in bit 12.
    FEffect E = MakeEffect(10.0f);
    UVFXParticleSystemComponent* C = Play(E);
    C->ActivateSystem();
    // Only the lowest bit of the value counts: 3 sets the mark and 2 clears it.
    Manager->SetEmitterInstanceMark(C->EmitterInstances[0], 3);
    EXPECT_EQ(Manager->GetEmitterInstanceMark(C->EmitterInstances[0]), 1);
    EXPECT_TRUE(InstanceOf(C)->VFXFlags & VFXIF_FirstOfBatch);
    Manager->SetEmitterInstanceMark(C->EmitterInstances[0], 2);
    EXPECT_EQ(Manager->GetEmitterInstanceMark(C->EmitterInstances[0]), 0);
}

TEST_F(VFXManagerTest, SubUVRenderDataIsPickedByTheInstanceTypeChain)
{
    // These instances are never attached to a component; their C++ type alone decides which record
    // is made.
    FVFXParticleDamageFontEmitterInstance Damage;
    FVFXParticlePopupFontEmitterInstance Popup;
    FVFXParticleSpriteSubUVEmitterInstance Sprite;
    // Wraps the raw pointer at once, so each record is freed when the test ends.
    const auto Made = [&](FParticleEmitterInstance* I)
    {
        return std::unique_ptr<FDynamicEmitterDataBase>(
            Manager->CreateSubUVEmitterDynamicData(I, 0, 0, false, nullptr));
    };
    auto D = Made(&Damage), P = Made(&Popup), S = Made(&Sprite), N = Made(nullptr);
    EXPECT_NE(dynamic_cast<FDynamicVFXDamageFontEmitterData*>(D.get()), nullptr);
    EXPECT_NE(dynamic_cast<FDynamicVFXPopupFontEmitterData*>(P.get()), nullptr);
    // A sprite instance is neither kind of font, so it must fall through to the ordinary sub-UV
    // record, which a null instance gets as well.
    EXPECT_EQ(dynamic_cast<FDynamicVFXDamageFontEmitterData*>(S.get()), nullptr);
    EXPECT_EQ(dynamic_cast<FDynamicVFXPopupFontEmitterData*>(S.get()), nullptr);
    ASSERT_NE(S, nullptr);
    ASSERT_NE(N, nullptr);
    EXPECT_EQ(S->EmitterType, VFXDET_SubUV);
    EXPECT_EQ(N->EmitterType, VFXDET_SubUV);
    // Plain sprites hand nothing over.
    EXPECT_EQ(Manager->CreateSpriteEmitterDynamicData(&Sprite, 0, 0, false, nullptr), nullptr);
}

TEST_F(VFXManagerTest, ComponentParametersComeFromTheTemplatesMatrixAndReset)
{
    FEffect E = MakeEffect();
    E.System->Matrix = Make<UVFXMatrix>(E.System);
    FVFXMatrixPlayState State;
    // Values 1 to 12 show the layout of VFXParams: translation in 0 to 2, rotation in 3 to 5,
    // scale in 6 to 8 and offset in 9 to 11.
    State.CachedTranslation = FVector(1, 2, 3);
    State.CachedRotation = FVector(4, 5, 6);
    State.CachedScale = FVector(7, 8, 9);
    State.AccumulatedOffset = FVector(10, 11, 12);
    E.System->Matrix->SetPlayState(State);
    UVFXParticleSystemComponent* C = Play(E);
    Manager->InitComponentVFXParams(C);
    const float Expected[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (int32 I = 0; I < 12; ++I)
        EXPECT_EQ(C->VFXParams[I], Expected[I]) << I;
    EXPECT_TRUE(C->VFXFlags & PSCFLAG_VFXParamsSet);
    Manager->ResetComponentVFXParams(C);
    // The neutral state is zero everywhere except for the scale, which is one.
    const float Reset[12] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0};
    for (int32 I = 0; I < 12; ++I)
        EXPECT_EQ(C->VFXParams[I], Reset[I]) << I;
    // Resetting the component also resets the play state kept in the template's matrix, not just
    // the component's own copy.
    EXPECT_EQ(E.System->Matrix->CachedScale, FVector(1, 1, 1));
    EXPECT_EQ(E.System->Matrix->CachedTranslation, FVector());
}

TEST_F(VFXManagerTest, SetupEffectComponentPicksTheEffectLayer)
{
    // The two named packages give layer 4 whatever the flags. Otherwise bit 7 gives layer 2 and
    // wins over bit 9, which gives layer 0. With neither, or with VFXSYS_NoEffectSetup, even for a
    // named package, the result is 0 and the layer is left alone.
    struct FCase
    {
        const TCHAR* Package;
        uint32 Options;
        uint32 PlayFlags;
        int32 Result, Layer;
    } Cases[] = {
        {TEXT("EF_QJ_BTL_02"), 0, 0, 1, 4},
        {TEXT("EF_QJ_BTL_21"), 0, 1u << 9, 1, 4},
        {TEXT("EF_OTHER"), 0, 1u << 7, 1, 2},
        {TEXT("EF_OTHER"), 0, (1u << 7) | (1u << 9), 1, 2},
        {TEXT("EF_OTHER"), 0, 1u << 9, 1, 0},
        {TEXT("EF_OTHER"), 0, 0, 0, -1},
        {TEXT("EF_QJ_BTL_02"), VFXSYS_NoEffectSetup, 1u << 7, 0, -1},
    };
    for (const FCase& Case : Cases)
    {
        UPackage* Package = CreatePackage(Case.Package);
        // The package is the system's outer, which is how its name gets into the decision.
        auto* System = ConstructObject<UVFXParticleSystem>(Package);
        System->VFXOptions = Case.Options;
        auto* C = Keep(Make<UVFXParticleSystemComponent>());
        C->Template = System;
        // Preset to -1 so that an untouched layer can be told from layer 0.
        C->EffectLayer = -1;
        FVorlPlayParam Request;
        Request.PlayFlags = Case.PlayFlags;
        EXPECT_EQ(Manager->SetupEffectComponent(C, &Request), Case.Result) << FString(Case.Package).ToUtf8();
        EXPECT_EQ(C->EffectLayer, Case.Layer);
        EXPECT_EQ((C->VFXFlags & PSCFLAG_EffectLayerSet) != 0, Case.Result == 1);
    }
    // Not an effect system: nothing.
    auto* Plain = Keep(Make<UParticleSystemComponent>());
    Plain->Template = Keep(Make<UParticleSystem>());
    FVorlPlayParam Request;
    Request.PlayFlags = 1u << 7;
    EXPECT_EQ(Manager->SetupEffectComponent(Plain, &Request), 0);
}

TEST_F(VFXManagerTest, SetupEffectComponentMarksCollisionEmitters)
{
    FEffect E = MakeEffect();
    // Replaces the type data on the template before Play, so the component is made from a
    // collision emitter.
    E.Level->TypeDataModule = Make<UVFXParticleModuleTypeDataCollision>(E.Emitter);
    UVFXParticleSystemComponent* C = Play(E);
    FVorlPlayParam Request;
    Request.PlayFlags = 1u << 7;
    // Bit 7 chose a layer in the table above, but here a collision emitter yields 0 and no layer;
    // what remains is bit 0 of RenderOptions.
    EXPECT_EQ(Manager->SetupEffectComponent(C, &Request), 0);
    EXPECT_TRUE(C->RenderOptions & 1);
    EXPECT_FALSE(C->VFXFlags & PSCFLAG_EffectLayerSet);
}

TEST_F(VFXManagerTest, AccumulatedStatusParametersAddUpAfterTheFirst)
{
    auto* Mesh = Keep(Make<USkeletalMeshComponent>());
    const float First[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const float Values[3] = {0.5f, 0.25f, 0};
    Manager->AccumulateComponentScreenParams(Mesh, 3, First, Values, 0.5f, 1);
    // The second call passes 9 as its switch, yet 3 from the first call is kept; the count and the
    // numeric parameters go on adding.
    Manager->AccumulateComponentScreenParams(Mesh, 9, First, Values, 0.5f, 0);
    const FVFXStatusAccumulator& A = Mesh->VFXStatus;
    EXPECT_EQ(A.ContributionCount, 2);
    EXPECT_EQ(A.StatusSwitch, 3);
    EXPECT_FLOAT_EQ(A.LuminanceFactors[0], 2.0f);
    // The last of the nine values ends up in the third Fresnel component: 9 + 9 = 18.
    EXPECT_FLOAT_EQ(A.FresnelColour[2], 18.0f);
    EXPECT_FLOAT_EQ(A.StatusColour[3], 1.0f);
    EXPECT_FLOAT_EQ(A.FresnelExponent, 1.0f);
}

// Adds a world of its own and a canvas scene to the manager fixture.
class VFXCanvasSceneTest : public VFXManagerTest
{
protected:
    void SetUp() override
    {
        VFXManagerTest::SetUp();
        SavedWorld = GWorld;
        // The canvas scene is tied to the world in GWorld when it is created, so the test world
        // has to be in place first.
        GWorld = Keep(Make<UWorld>());
        Manager->CreateCanvasScene();
    }
    void TearDown() override
    {
        // The scene goes while its world is still current; GWorld is restored next, and the base
        // fixture drops the manager last.
        Manager->DestroyCanvasScene();
        GWorld = SavedWorld;
        VFXManagerTest::TearDown();
    }
    // Plays an effect of the given kind. The kind is set on the template before Play, and the
    // flags are added afterwards with OR, so those already on the component survive.
    UVFXParticleSystemComponent* Effect(uint8 Kind, uint32 ComponentFlags = 0)
    {
        FEffect E = MakeEffect(10.0f);
        E.System->EffectKind = Kind;
        UVFXParticleSystemComponent* C = Play(E);
        C->VFXFlags |= ComponentFlags;
        return C;
    }
    UWorld* SavedWorld = nullptr;
};

TEST_F(VFXCanvasSceneTest, CanvasEffectsAttachAndDetachOthersStayInTheWorld)
{
    ASSERT_NE(Manager->GetCanvasScene(), nullptr);
    EXPECT_EQ(static_cast<FSceneInterface*>(Manager->GetCanvasScene())->GetWorld(), GWorld);
    EXPECT_EQ(Manager->CheckCanvasSceneCount(), 0);
    UVFXParticleSystemComponent* World = Effect(0);
    UVFXParticleSystemComponent* Canvas = Effect(VFXKIND_Canvas);
    // Its kind is 0, like that of the world effect; the component flag alone makes it count as a
    // canvas effect.
    UVFXParticleSystemComponent* Treated = Effect(0, PSCFLAG_TreatAsCanvasEffect);
    EXPECT_EQ(Manager->AttachToCanvasScene(World), 0);
    EXPECT_EQ(Manager->AttachToCanvasScene(Canvas), 1);
    EXPECT_EQ(Manager->AttachToCanvasScene(Treated), 1);
    // Two effects are attached but the answer is 1: it tells whether the scene holds something,
    // not how many. The primitive count below gives the 2.
    EXPECT_EQ(Manager->CheckCanvasSceneCount(), 1);
    EXPECT_TRUE(Canvas->VFXFlags & PSCFLAG_InCanvasScene);
    EXPECT_EQ(static_cast<FSceneInterface*>(Manager->GetCanvasScene())->GetNumPrimitives(), 2);
    EXPECT_EQ(Manager->DetachFromCanvasScene(World), 0);
    EXPECT_EQ(Manager->DetachFromCanvasScene(Canvas), 1);
    EXPECT_EQ(Manager->DetachFromCanvasScene(Treated), 1);
    EXPECT_EQ(Manager->CheckCanvasSceneCount(), 0);
    EXPECT_EQ(Manager->DetachFromCanvasScene(Canvas), 0); // the scene holds nothing
    EXPECT_EQ(Manager->DetachFromCanvasScene(nullptr), 0);
}

TEST_F(VFXCanvasSceneTest, NothingAttachesInTheEditorOrWithoutAWorld)
{
    UVFXParticleSystemComponent* Canvas = Effect(VFXKIND_Canvas);
    // Uses the same canvas template, so the refusal must come from the component's class.
    auto* Preview = Keep(Make<UCascadeParticleSystemComponent>());
    Preview->Template = Canvas->Template;
    EXPECT_EQ(Manager->AttachToCanvasScene(Preview), 0);
    GIsEditor = true;
    EXPECT_EQ(Manager->AttachToCanvasScene(Canvas), 0);
    // Restored at once because the flag is global; the EXPECT above does not leave the test when
    // it fails, so this line is reached.
    GIsEditor = false;
    UWorld* World = GWorld;
    GWorld = nullptr;
    EXPECT_EQ(Manager->AttachToCanvasScene(Canvas), 0);
    GWorld = World;
    // Without a canvas scene the component is still claimed.
    Manager->DestroyCanvasScene();
    // TearDown destroys the canvas scene again after this test, so that call has to accept a scene
    // that is already gone.
    EXPECT_EQ(Manager->AttachToCanvasScene(Canvas), 1);
    EXPECT_EQ(Manager->CheckCanvasSceneCount(), 0);
}

// Drawing hands the canvas effects' pending frames to their proxies first,
// unless the show flags' bit 28 says the refresh is skipped; it binds the
// canvas scene's world; without a canvas or a target nothing happens.
TEST_F(VFXCanvasSceneTest, DrawingFlushesTheCanvasEffectsFramesUnlessSkipped)
{
    // Reports a size and nothing more, which is all the target has to supply here.
    class FTarget : public FRenderTarget
    {
    public:
        uint32 GetRenderTargetSizeX() const override { return 32; }
        uint32 GetRenderTargetSizeY() const override { return 16; }
    } Target;
    UVFXParticleSystemComponent* Canvas = Effect(VFXKIND_Canvas);
    ASSERT_EQ(Manager->AttachToCanvasScene(Canvas), 1);
    UWorld* CanvasWorld = GWorld;
    struct FCase
    {
        const char* Name;
        bool bCanvas;
        uint32 ShowFlags;
        bool bFlushed;
    } Cases[] = {
        {"refresh", true, uint32(SHOW_DefaultGame), true},
        {"refresh skipped", true, uint32(SHOW_DefaultGame | SHOW_SkipCanvasSceneRefresh), false},
        {"no canvas", false, uint32(SHOW_DefaultGame), false},
    };
    for (const FCase& C : Cases)
    {
        // Each tick queues one frame in the canvas list, the one the drawing may or may not flush.
        Canvas->Tick(1.0f / 30.0f);
        ASSERT_EQ(GetNumPendingParticleUpdates(PPL_CanvasScene), 1) << C.Name;
        // Cleared so that a world found here after drawing must have been set by DrawCanvasScene.
        GWorld = nullptr;
        {
            FCanvas Draw(&Target);
            Manager->DrawCanvasScene(nullptr, nullptr, C.bCanvas ? &Draw : nullptr, nullptr, C.ShowFlags, 0);
        }
        EXPECT_EQ(GetNumPendingParticleUpdates(PPL_CanvasScene), C.bFlushed ? 0 : 1) << C.Name;
        // The binding stays after the call, even when the refresh was skipped; without a canvas
        // GWorld is not touched.
        EXPECT_EQ(GWorld, C.bCanvas ? CanvasWorld : nullptr) << C.Name;
        GWorld = CanvasWorld;
        // Empties the queue after a case that did not flush, so the next one again starts with
        // exactly one pending frame.
        FlushPendingParticleUpdates(PPL_CanvasScene);
    }
    Manager->DetachFromCanvasScene(Canvas);
}

TEST(VFXCanvasSceneMatrices, ViewAndProjectionAreTheGivenOnes)
{
    const float W = 640.0f, H = 360.0f;
    // Half of a 45 degree field of view, about 0.4142.
    const float Tan = std::tan(22.5f * PI / 180.0f);
    const FMatrix View = GetCanvasSceneViewMatrix(W, H);
    // For 640 x 360 the translation is (-320.5, 179.5, about 132.5): half the size, shifted by
    // half a pixel in X and Y, with the depth taken from the width.
    EXPECT_FLOAT_EQ(View.M[3][0], -W / 2 - 0.5f);
    EXPECT_FLOAT_EQ(View.M[3][1], H / 2 - 0.5f);
    EXPECT_FLOAT_EQ(View.M[3][2], W * Tan * 0.5f);
    const FMatrix P = GetCanvasSceneProjectionMatrix(W, H);
    EXPECT_FLOAT_EQ(P.M[0][0], 1.0f / Tan);
    EXPECT_FLOAT_EQ(P.M[1][1], (1.0f / Tan) * W / H);
    // Together with the two entries below, depth comes out as 0.999 * (1 - near / z): 0 at the
    // near plane and approaching 0.999 far away.
    EXPECT_FLOAT_EQ(P.M[2][2], 0.999f);
    EXPECT_FLOAT_EQ(P.M[2][3], 1.0f);
    EXPECT_FLOAT_EQ(P.M[3][2], -0.999f * VFXNearClippingPlane);
    EXPECT_FLOAT_EQ(P.M[3][3], 0.0f);
}

// ---- The scene proxy ----

TEST_F(VFXManagerTest, ProxyGroupFollowsKindAndLayer)
{
    // Layer 0 gives the world group, 1 the foreground, 2 group 4 and 3 group 6. Kind 6 on layer 1
    // gives group 5 instead, but falls back to the foreground in a preview. Among these kinds, 4,
    // 5, 6 and 9 also set bit 0 of the options, while 0 and 3 do not.
    struct FCase
    {
        uint8 Kind, Layer;
        bool bPreview;
        uint8 Group;
        bool bRenderOption;
    } Cases[] = {
        {0, 3, false, 6, false}, {0, 0, false, SDPG_World, false}, {0, 1, false, SDPG_Foreground, false},
        {3, 2, false, 4, false}, {6, 1, false, 5, true},           {6, 1, true, SDPG_Foreground, true},
        {4, 2, false, 4, true},  {9, 0, false, SDPG_World, true},  {5, 3, false, 6, true},
    };
    for (const FCase& C : Cases)
    {
        uint32 Options = 0;
        EXPECT_EQ(GetVFXDepthGroup(C.Kind, C.Layer, 0, C.bPreview, SDPG_World, Options), C.Group)
            << int(C.Kind) << "/" << int(C.Layer);
        EXPECT_EQ((Options & 1) != 0, C.bRenderOption) << int(C.Kind) << "/" << int(C.Layer);
    }
    uint32 Options = 0;
    // The system option alone is enough to set the bit, even for kind 0; comparing the whole value
    // shows that no other bit is added.
    GetVFXDepthGroup(0, 0, VFXSYS_ShowUnhidden, false, SDPG_World, Options);
    EXPECT_EQ(Options, 1u);
}

TEST_F(VFXManagerTest, ProxyOfACanvasEffectDrawsIn2DAndMarksFontEmitters)
{
    FEffect E = MakeEffect(10.0f);
    E.System->EffectKind = VFXKIND_Canvas;
    E.System->DrawLayer = 1;
    E.Level->TypeDataModule = Make<UVFXParticleModuleTypeDataDamageFont>(E.Emitter);
    UVFXParticleSystemComponent* C = Play(E);
    FVFXParticleSystemSceneProxy Proxy(C);
    // A canvas effect on layer 1 draws in group 5 rather than in the foreground.
    EXPECT_EQ(Proxy.GetDepthPriorityGroup(), 5);
    EXPECT_FALSE(Proxy.GetDepthPriorityFlag());
    EXPECT_TRUE(C->RenderOptions & 1);
    EXPECT_TRUE(Proxy.GetProxyFlags() & FPrimitiveSceneProxy::ProxyFlag_TranslucencyA);
    // Shown regardless of the screen-effect hiding.
    Proxy.SetProxyFlag(FPrimitiveSceneProxy::VFXHiddenFlag, true);
    // The view is null, so the answer must not depend on one.
    EXPECT_TRUE(Proxy.IsShown(nullptr));
}

TEST_F(VFXManagerTest, ProxyMakesOneFactoryPerRecordAndTheTrailSwitchEndsOff)
{
    // Records each value of the trail vertex format switch, so the test can check the order of the
    // calls.
    struct FSwitchHook : CVFXAbstractClass
    {
        void SetVFXTrailVertexFormat(int32 V) override { Values.push_back(V); }
        TArray<int32> Values;
    } Hook;
    SetVFXHook(&Hook);
    FEffect E = MakeEffect();
    UVFXParticleSystemComponent* C = Play(E);
    FVFXParticleSystemSceneProxy Proxy(C);
    Proxy.bVFXVertexFormat = true;
    // Supplies an empty Render so that a record of a chosen type can be created without emitter
    // data.
    struct FRecord : FDynamicVFXEmitterDataBase
    {
        using FDynamicVFXEmitterDataBase::FDynamicVFXEmitterDataBase;
        void Render(FParticleSystemSceneProxy*, FPrimitiveDrawInterface*, const FSceneView*, uint32) override
        {
        }
    };
    FRecord A(VFXDET_Trail), B(VFXDET_Trail), Blur(VFXDET_Blur);
    FDynamicVFXSubUVEmitterData SubUV(nullptr, 0, 0, nullptr);
    for (FDynamicEmitterDataBase* D : std::initializer_list<FDynamicEmitterDataBase*>{&A, &B, &Blur, &SubUV})
        Proxy.CreateRenderResources(D);
    // The recorded values below show that this repeated call adds no further switch.
    Proxy.CreateRenderResources(&A); // already has one
    // Hook is a local object, so the global pointer to it is cleared before it goes out of scope.
    SetVFXHook(nullptr);
    // Trail records keep their factory in slot 1 and blur records in slot 0. Each record gets its
    // own, even when two share a type.
    EXPECT_NE(A.FactorySlots[1], nullptr);
    EXPECT_NE(B.FactorySlots[1], nullptr);
    EXPECT_NE(A.FactorySlots[1], B.FactorySlots[1]);
    EXPECT_EQ(A.FactorySlots[0], nullptr);
    EXPECT_NE(Blur.FactorySlots[0], nullptr);
    EXPECT_NE(SubUV.VertexFactory, nullptr);
    // Both trail records switch the format on and then off again; the blur and sub-UV records
    // leave the switch alone.
    EXPECT_EQ(Hook.Values, (TArray<int32>{1, 0, 1, 0}));
    // Releasing clears the pointers, so a record does not keep the address of a factory that is
    // gone.
    for (FDynamicEmitterDataBase* D : std::initializer_list<FDynamicEmitterDataBase*>{&A, &B, &Blur, &SubUV})
        Proxy.ReleaseRenderResources(D);
    EXPECT_EQ(A.FactorySlots[1], nullptr);
    EXPECT_EQ(Blur.FactorySlots[0], nullptr);
    EXPECT_EQ(SubUV.VertexFactory, nullptr);
}
} // namespace
