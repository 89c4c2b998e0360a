/*
 * Checks the game's scene hooks, first by calling them directly and then by rendering small scenes
 * and reading the recorded commands. A scripted hook object supplies the screen values: a test
 * writes its fields, calls HandOffCommittedScreenSet() and only then looks at the result. The
 * fixtures build on each other, from bare hooks to a scene of two quads to a log of the base pass
 * policies. The renderer hooks, the current VFX hook and the base pass hooks are global, so each
 * TearDown puts back what its fixture changed before the base class cleans up.
 */
#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "EngineHooks/Render/SceneHooks.h"
#include "EngineHooks/Render/VFXParameterProxy.h"
#include "EngineHooks/Render/VFXScreenCopy.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Render/BasePassPixelShader.h"
#include "Platform/Render/RendererHooks.h"
#include "Platform/Render/SceneRenderTargets.h"
#include "Tests/Platform/Render/RecordingTestKit.h"
#include "Tests/Platform/Render/SceneTestKit.h"

#include <algorithm>

namespace
{
// A hook of fixed screen parameters, noting the state flag A and the first-pass flag it sees.
class FScreenHook : public CVFXAbstractClass
{
public:
    int32 GetScreenMode() override { return Mode; }
    int32 IsScreenEffectFull() override { return bFull; }
    FLinearColor GetScreenColor0() override { return BGColor; }
    float GetScreenPercent() override { return BGPercent; }
    FLinearColor GetStagedScreenColor3() override { return StagedTint; }
    float GetStagedScreenPercent() override { return StagedPercent; }
    int32 IsFrameAdvanceAllowed() override { return bAdvance; }
    void SetStateFlagA(int32 Value) override { StateFlagA.push_back(Value); }
    // The void pointer is made from an FSceneInterface pointer, so a caller has to cast it back to
    // that same type.
    void* GetCanvasScene() override { return CanvasScene; }
    // Returning 1 tells the caller that the component now lives in the canvas scene; 0 leaves it
    // to the scene it was added to. The add below passes through the installed renderer hooks
    // again and must not be offered here a second time.
    int32 AttachToCanvasScene(UParticleSystemComponent* Component) override
    {
        ++Asked;
        if (!CanvasScene)
            return 0;
        CanvasScene->AddPrimitive(Component, new FPrimitiveSceneProxy);
        return 1;
    }
    int32 DetachFromCanvasScene(UParticleSystemComponent* Component) override
    {
        ++Asked;
        if (!CanvasScene)
            return 0;
        CanvasScene->RemovePrimitive(Component);
        return 1;
    }

    int32 Mode = 0;
    int32 bFull = 0;
    FLinearColor BGColor{1, 1, 1, 1};
    float BGPercent = 0.0f;
    FLinearColor StagedTint{1, 1, 1, 1};
    float StagedPercent = 0.0f;
    // On by default, so frames keep their final pass unless a test clears it.
    int32 bAdvance = 1;
    // Grows over the hook's whole life, so an exact comparison holds only after the first frame.
    TArray<int32> StateFlagA;
    FSceneInterface* CanvasScene = nullptr;
    // Counts attach and detach offers alike, including those refused for want of a canvas scene.
    int32 Asked = 0;
};

// A material of a given VFX kind.
class FKindMaterial final : public FSelfProxyMaterial
{
public:
    int32 Kind = -1;
    int32 CompileProperty(EMaterialProperty Property, FMaterialCompiler* C) const override
    {
        return CompilePropertyDefault(Property, C);
    }
    FString GetFriendlyName() const override { return TEXT("KindMaterial"); }
    EBlendMode GetBlendMode() const override { return BLEND_Opaque; }
    EMaterialLightingModel GetLightingModel() const override { return MLM_Phong; }
    int32 GetOwnerVFXKind() const override { return Kind; }
};

class SceneHooksTest : public FRecordingRenderTest
{
protected:
    // Hook is a member of this fixture, so the global pointer to it is cleared here, while the
    // object still exists.
    void TearDown() override
    {
        GetRendererHooks() = {};
        SetVFXHook(nullptr);
        ResetRenderScreenSet();
        FRecordingRenderTest::TearDown();
    }
    // Called by the tests and not by SetUp, so that a test can also render with the engine's own
    // behaviour or with another hook.
    void Install()
    {
        SetVFXHook(&Hook);
        InstallSceneHooks();
    }
    FScreenHook Hook;
};

TEST_F(SceneHooksTest, LightsBlendTowardsTheStagedTintOnlyWhileTheModeIsOn)
{
    Install();
    Hook.StagedTint = FLinearColor(0, 0, 1, 1);
    Hook.StagedPercent = 0.5f;
    const struct
    {
        // Halfway from red (1, 0, 0) to the blue tint (0, 0, 1) is (0.5, 0, 0.5). Modes 1 and 3
        // give the same result, so the mode acts only as a switch; at 0 the light stays red
        // although the percentage is still 0.5.
        int32 Mode;
        FLinearColor Expected;
    } Cases[] = {{1, FLinearColor(0.5f, 0, 0.5f, 1)},
                 {3, FLinearColor(0.5f, 0, 0.5f, 1)},
                 {0, FLinearColor(1, 0, 0, 1)}};
    for (const auto& C : Cases)
    {
        Hook.Mode = C.Mode;
        HandOffCommittedScreenSet();
        EXPECT_EQ(SceneHooks_TintLightColor(FLinearColor(1, 0, 0, 1)), C.Expected) << C.Mode;
    }
}

TEST_F(SceneHooksTest, ShadowDepthListsFillOnlyBelowAFullBackgroundColour)
{
    Install();
    // The limit is exactly 1: 0.999 still allows the shadow depth meshes, while 1.0 and anything
    // above it stop them.
    for (const auto& [Percent, bAllowed] :
         {std::pair{0.0f, true}, {0.999f, true}, {1.0f, false}, {1.5f, false}})
    {
        Hook.BGPercent = Percent;
        HandOffCommittedScreenSet();
        EXPECT_EQ(SceneHooks_AllowShadowDepthMeshes(), bAllowed) << Percent;
    }
}

TEST_F(SceneHooksTest, DrawListsHideBackgroundColourDrawsOnlyWhileTheEffectIsFull)
{
    Install();
    struct FCase
    {
        const char* What;
        int32 bFull;
        uint8 Kind;
        bool bBefore, bAfter;
    };
    // While the effect is full the flag is written both ways: kind 2 sets it and the other kinds
    // clear it. That is why the last two cases start with the flag set. While it is not full,
    // whatever the proxy had is kept.
    const FCase Cases[] = {
        {"not full: a set flag stays", 0, 2, true, true},
        {"not full: a clear flag stays", 0, 0, false, false},
        {"full, background colour: hidden", 1, 2, false, true},
        {"full, other kind: shown", 1, 1, true, false},
        {"full, engine shader: shown", 1, 0, true, false},
    };
    for (const FCase& C : Cases)
    {
        FPrimitiveSceneProxy Proxy;
        Proxy.SetProxyFlag(FPrimitiveSceneProxy::VFXHiddenFlag, C.bBefore);
        Hook.bFull = C.bFull;
        HandOffCommittedScreenSet();
        SceneHooks_MarkElement(Proxy, C.Kind);
        EXPECT_EQ((Proxy.GetProxyFlags() & FPrimitiveSceneProxy::VFXHiddenFlag) != 0, C.bAfter) << C.What;
    }
}

TEST_F(SceneHooksTest, DepthDrawsTakeTheKindTheirMaterialIsDrawnWith)
{
    Install();
    struct FCase
    {
        int32 Stamp;
        float Desaturation;
        int32 OwnerKind;
        uint8 Expected;
    };
    // Kind 2 needs a non-zero stamp, and kind 1 needs some desaturation whatever the stamp is. An
    // owner kind of 0 or -1 gives 0, so the negative value never reaches the unsigned result.
    const FCase Cases[] = {
        {1, 0.0f, 2, 2}, {0, 0.0f, 2, 0}, {1, 0.5f, 1, 1},  {0, 0.5f, 1, 1},
        {0, 0.0f, 1, 0}, {1, 0.5f, 0, 0}, {1, 0.5f, -1, 0},
    };
    for (const FCase& C : Cases)
    {
        FKindMaterial Material;
        Material.Kind = C.OwnerKind;
        Material.VFXScreenMode = C.Stamp;
        Material.DesaturationPercent = C.Desaturation;
        EXPECT_EQ(SceneHooks_GetDepthDrawKind(Material), C.Expected)
            << C.Stamp << " " << C.Desaturation << " " << C.OwnerKind;
    }
    // The stamp is the committed mode.
    Hook.Mode = 4;
    HandOffCommittedScreenSet();
    FKindMaterial Material;
    SceneHooks_StampMaterial(Material);
    EXPECT_EQ(Material.VFXScreenMode, 4);
}

TEST_F(SceneHooksTest, TheCanvasSceneTakesItsParticlesAndItsOwnAddReachesTheEngine)
{
    // The class setup must come before the components are constructed, and StaticExit() at the end
    // takes them down again.
    UObject::StaticInitClasses();
    Install();
    FScene Scene, Canvas;
    Hook.CanvasScene = &Canvas;
    auto* Particles = ConstructObject<UParticleSystemComponent>();
    auto* Other = ConstructObject<UCylinderComponent>();
    ASSERT_NE(Other, nullptr);
    // This add is offered to the hook, which adds the component to Canvas instead. That inner add
    // has to go straight to the engine, or it would be offered again without end; one count in
    // Asked shows that it does.
    Scene.AddPrimitive(Particles, new FPrimitiveSceneProxy);
    Scene.AddPrimitive(Other, new FPrimitiveSceneProxy);
    EXPECT_EQ(Scene.GetNumPrimitives(), 1);  // the other component only
    EXPECT_EQ(Canvas.GetNumPrimitives(), 1); // the canvas scene's own add went through
    EXPECT_EQ(Hook.Asked, 1);                // only particle components are offered
    // The removal names the scene the component was first added to, and still has to find it in
    // the canvas scene.
    Scene.RemovePrimitive(Particles);
    EXPECT_EQ(Canvas.GetNumPrimitives(), 0);

    // Without a canvas scene the component stays in its scene, and the
    // forwarding scene's to-canvas add goes nowhere.
    Hook.CanvasScene = nullptr;
    // The hook now answers 0, so the component joins the cylinder in Scene and the count goes from
    // 1 to 2.
    Scene.AddPrimitive(Particles, new FPrimitiveSceneProxy);
    EXPECT_EQ(Scene.GetNumPrimitives(), 2);
    FScene Target;
    FForwardingScene Forward(&Target, &SceneHooks_GetCanvasScene);
    Forward.AddPrimitive(Other, new FPrimitiveSceneProxy, true);
    EXPECT_EQ(Target.GetNumPrimitives(), 0);
    Forward.AddPrimitive(Other, new FPrimitiveSceneProxy, false);
    EXPECT_EQ(Target.GetNumPrimitives(), 1);
    // Finishes queued render work before StaticExit() destroys the components that the scenes were
    // given.
    FlushRenderingCommands();
    UObject::StaticExit();
}

// A scene of one static and one dynamic quad, rendered once.
class SceneHooksRenderTest : public SceneHooksTest
{
protected:
    void SetUp() override
    {
        SceneHooksTest::SetUp();
        BuildQuad(Quad, FColor(255, 0, 0));
        Quad.Init();
    }
    // Renders one frame and returns only the commands of that frame. A null StaticMaterial leaves
    // the static quad without a material of its own; a given Dynamic replaces the dynamic quad at
    // x = 6, and callers pass a newly allocated proxy each time.
    std::vector<std::string> Render(const FMaterialRenderProxy* StaticMaterial = nullptr,
                                    FTestMeshProxy* Dynamic = nullptr)
    {
        FScene Scene;
        // Small integers pose as component pointers to tell the two primitives apart; they must
        // never be dereferenced.
        auto Key = [](intptr_t N) { return reinterpret_cast<UPrimitiveComponent*>(N); };
        // Added before the hooks: the keys are no components.
        const FRendererHooks Installed = GetRendererHooks();
        // Installed is a copy, so emptying the hooks leaves it intact. It goes back before the
        // frame is drawn, so the hooks miss only these two adds.
        GetRendererHooks() = {};
        Scene.AddPrimitive(
            Key(1),
            new FTestMeshProxy(Quad, StaticMaterial, FTranslationMatrix(FVector(5, 0, 0)), SDPG_World, true));
        Scene.AddPrimitive(Key(2),
                           Dynamic ? Dynamic
                                   : new FTestMeshProxy(Quad, nullptr, FTranslationMatrix(FVector(6, 0, 0)),
                                                        SDPG_World, false));
        GetRendererHooks() = Installed;
        FSceneViewFamily Family;
        Family.Scene = &Scene;
        Family.TargetSizeX = 64;
        Family.TargetSizeY = 32;
        AddTestView(Family, FVector(-1, 0, 0), FLinearColor(0.25f, 0.25f, 0.25f, 1));
        // Drops what was recorded before this point, such as the setup of the scene.
        Recorder->TakeLines();
        RenderViewFamily(Family);
        auto Lines = Recorder->TakeLines();
        return std::vector<std::string>(Lines.begin(), Lines.end());
    }
    static size_t Count(const std::vector<std::string>& Lines, const std::string& Prefix)
    {
        // rfind() from position 0 can match only at the start, which makes this a prefix test.
        // "Clear Color=0.25" matches "Clear Color=0.25,0.25,0.25,1" but not "Clear
        // Color=0,0.5,1,1".
        return size_t(std::count_if(Lines.begin(), Lines.end(),
                                    [&](const std::string& L) { return L.rfind(Prefix, 0) == 0; }));
    }
    FSourceShaderDirectory Shaders;
    FTestMeshResources Quad;
};

TEST_F(SceneHooksRenderTest, WithTheEngineDefaultHookTheFrameIsTheEngines)
{
    Render(); // the shaders and states are made
    const auto Plain = Render();
    // With two targets swapping, frames 2 and 4 use them the same way round. Without this third
    // frame the two lists could differ for that reason alone.
    Render(); // the scene colour and its previous copy swap each frame
    CVFXAbstractClass Default;
    SetVFXHook(&Default);
    InstallSceneHooks();
    const auto Hooked = Render();
    // Must stop the test on a mismatch, since the loop indexes both lists by the size of Plain.
    ASSERT_EQ(Hooked.size(), Plain.size());
    for (size_t I = 0; I < Plain.size(); ++I)
        EXPECT_EQ(Hooked[I], Plain[I]) << I;
}

TEST_F(SceneHooksRenderTest, AFullEffectClearsWithTheBackgroundColourAndAStopDropsTheFinalPass)
{
    Install();
    const auto Plain = Render();
    EXPECT_EQ(Count(Plain, "Clear Color=0.25,0.25,0.25,1"), 1u);
    EXPECT_EQ(Hook.StateFlagA, (TArray<int32>{1, 0})); // around the dynamic primitives

    Hook.bFull = 1;
    Hook.BGColor = FLinearColor(0, 0.5f, 1, 1);
    HandOffCommittedScreenSet();
    const auto Full = Render();
    EXPECT_EQ(Count(Full, "Clear Color=0,0.5,1,1"), 1u);
    EXPECT_EQ(Count(Full, "Clear Color=0.25"), 0u);

    // The full effect is turned off again, so the stopped frame differs from Plain only in
    // bAdvance, and the one missing draw is the final pass.
    Hook.bFull = 0;
    Hook.bAdvance = 0;
    HandOffCommittedScreenSet();
    const auto Stopped = Render();
    EXPECT_EQ(Count(Stopped, "DrawPrimitiveUP"), Count(Plain, "DrawPrimitiveUP") - 1);
    EXPECT_EQ(Hook.FirstPassFlag, 0);
}

TEST_F(SceneHooksRenderTest, TheFirstPassFlagIsUpWhileTheGroupsDraw)
{
    Install();
    // The draw lists' per-element step sees the flag the particles would read.
    static TArray<int32> Seen;
    Seen.clear();
    // Replaces the step that Install() set, so no element is marked in this test. The lambda
    // captures nothing, which is why Seen is static and has to be cleared first.
    GetRendererHooks().MarkElement = [](FPrimitiveSceneProxy&, uint8)
    { Seen.push_back(GetVFXHook()->FirstPassFlag); };
    Render();
    // Needed beside the next check, because all_of() is true for an empty list.
    EXPECT_FALSE(Seen.empty());
    EXPECT_TRUE(std::all_of(Seen.begin(), Seen.end(), [](int32 F) { return F == 1; }));
    EXPECT_EQ(Hook.FirstPassFlag, 0);
}

TEST_F(SceneHooksRenderTest, ExactSizeTargetsFollowTheHooksFlag)
{
    Install();
    GetSceneRenderTargets().Allocate(128, 64);
    Render();
    EXPECT_EQ(GetSceneRenderTargets().GetBufferSizeX(), 128u); // grows only
    // Read from the hook without a hand-off. With the flag up, the 128 wide targets shrink to the
    // 64 of the view family; without it, the first frame left them at 128.
    Hook.bExactRenderTargetResize = 1;
    Render();
    EXPECT_EQ(GetSceneRenderTargets().GetBufferSizeX(), 64u);
    Hook.bExactRenderTargetResize = 0;
    Render();
    EXPECT_FALSE(GetSceneRenderTargets().IsExactSize());
}

// What the base pass saw of each policy it built: the proxy it draws
// through and the material's stamp at that moment.
struct FBasePassSeen
{
    const FMaterialRenderProxy* Proxy;
    // Copied when the policy is built, because the material's own stamp is back at 0 by the time a
    // test looks.
    int32 Stamp;
    // The hook's translucency flag at that moment, or -1 when no VFX hook is set.
    int32 TranslucencyPass;
};
TArray<FBasePassSeen> GSeen;

class SceneHooksTranslucencyTest : public SceneHooksRenderTest
{
protected:
    void SetUp() override
    {
        SceneHooksRenderTest::SetUp();
        SavedBasePass = GetBasePassVFXHooks();
        // Logs each policy and answers kind 0 for all of them. The earlier hooks are saved just
        // above and restored in TearDown.
        GetBasePassVFXHooks().ChooseKind = [](const FBasePassDrawingPolicy& Policy) -> uint8
        {
            GSeen.push_back({Policy.GetMaterialRenderProxy(), Policy.GetMaterial()->VFXScreenMode,
                             GetVFXHook() ? GetVFXHook()->TranslucencyPassActive : -1});
            return 0;
        };
        GSeen.clear();
        // Set before Cache(), so that the material is cached as translucent and unlit.
        Translucent.BlendMode = BLEND_Translucent;
        Translucent.bUnlit = true;
        ASSERT_TRUE(Translucent.Cache());
    }
    void TearDown() override
    {
        GetBasePassVFXHooks() = SavedBasePass;
        SceneHooksRenderTest::TearDown();
    }
    // The policies built with Material drawn through any proxy over it.
    TArray<FBasePassSeen> SeenOf(const FMaterial& Material) const
    {
        TArray<FBasePassSeen> Out;
        // Matches on the material and not on the proxy, since a wrapper is a different proxy that
        // leads to the same material. Policies of the default quads drop out here.
        for (const FBasePassSeen& S : GSeen)
            if (S.Proxy && S.Proxy->GetMaterial() == &Material)
                Out.push_back(S);
        return Out;
    }
    FBasePassVFXHooks SavedBasePass;
    FTestMaterial Translucent;
};

TEST_F(SceneHooksTranslucencyTest, TranslucentStaticMeshesDrawThroughTheProxyStampedOneWhileTheModeIsOn)
{
    Install();
    struct FCase
    {
        int32 Mode;
        bool bWrapped;
        int32 Stamp;
    };
    // Mode 2 is among the cases to show that the wrapper's stamp is 1 for any mode that is on, not
    // the mode's own number.
    for (const FCase& C : {FCase{0, false, 0}, FCase{2, true, 1}, FCase{1, true, 1}})
    {
        Hook.Mode = C.Mode;
        HandOffCommittedScreenSet();
        GSeen.clear();
        Render(Translucent.AsProxy());
        const auto Seen = SeenOf(Translucent);
        ASSERT_EQ(Seen.size(), 1u) << C.Mode;
        EXPECT_EQ(Seen[0].Proxy != Translucent.AsProxy(), C.bWrapped) << C.Mode;
        EXPECT_EQ(Seen[0].Stamp, C.Stamp) << C.Mode;
        EXPECT_EQ(Seen[0].TranslucencyPass, 1) << C.Mode;
        // The mesh keeps its own proxy, and its material the stamp it had.
        EXPECT_EQ(Translucent.VFXScreenMode, 0) << C.Mode;
        if (C.bWrapped)
        {
            // The cast is valid only for the wrapped cases; in mode 0 the proxy is the material's
            // own.
            const auto* Wrapper = static_cast<const VFXParameterProxy*>(Seen[0].Proxy);
            EXPECT_EQ(Wrapper->Parent, Translucent.AsProxy());
            // The wrapper answers the screen colour parameters over the mesh's own.
            float Flag = 0.0f;
            EXPECT_TRUE(Wrapper->GetScalarValue(FName(TEXT("VFXBGColorFlag")), &Flag, {}));
            EXPECT_EQ(Flag, 1.0f);
        }
    }
    EXPECT_EQ(Hook.TranslucencyPassActive, 0);
}

// A dynamic mesh whose proxy stamps its material while it hands the mesh
// over, as the particle draws do, and takes the stamp back after.
class FStampingProxy : public FTestMeshProxy
{
public:
    FStampingProxy(const FTestMeshResources& InMesh, FTestMaterial& InMaterial, int32 InStamp)
        : FTestMeshProxy(InMesh, InMaterial.AsProxy(), FTranslationMatrix(FVector(6, 0, 0)), SDPG_World,
                         false),
          Material(InMaterial), Stamp(InStamp)
    {
    }
    void DrawDynamicElements(FPrimitiveDrawInterface* PDI, const FSceneView* View, uint32 Group) override
    {
        // The stamp is up only during the base call, so a policy built later would see 0.
        Material.VFXScreenMode = Stamp;
        FTestMeshProxy::DrawDynamicElements(PDI, View, Group);
        Material.VFXScreenMode = 0;
    }

private:
    // A reference, so the material has to outlive the proxy.
    FTestMaterial& Material;
    int32 Stamp;
};

TEST_F(SceneHooksTranslucencyTest, ADynamicMeshDrawsWithTheStampItsProxyGaveIt)
{
    Install();
    Hook.Mode = 3;
    HandOffCommittedScreenSet();
    FTestMaterial Opaque;
    Opaque.bUnlit = true;
    ASSERT_TRUE(Opaque.Cache());
    // The stamp of 3 must arrive unchanged for both materials; the wrapper of a static mesh would
    // have shown 1. Only the translucency flag differs between the two.
    for (FTestMaterial* Material : {&Translucent, &Opaque})
    {
        GSeen.clear();
        Render(nullptr, new FStampingProxy(Quad, *Material, 3));
        const auto Seen = SeenOf(*Material);
        ASSERT_EQ(Seen.size(), 1u);
        EXPECT_EQ(Seen[0].Proxy, Material->AsProxy()); // dynamic meshes are not wrapped
        EXPECT_EQ(Seen[0].Stamp, 3);
        EXPECT_EQ(Seen[0].TranslucencyPass, Material == &Translucent ? 1 : 0);
        EXPECT_EQ(Material->VFXScreenMode, 0);
    }
}

TEST_F(SceneHooksTranslucencyTest, TheTranslucencyFlagRisesOnlyAroundTranslucentDraws)
{
    Install();
    static TArray<bool> Calls;
    Calls.clear();
    GetRendererHooks().SetTranslucencyPass = [](bool bActive)
    {
        Calls.push_back(bActive);
        // Passes the call on, so the hook's flag still changes as it would without the log.
        SceneHooks_SetTranslucencyPass(bActive);
    };
    Render(); // opaque quads only
    EXPECT_TRUE(Calls.empty());
    Render(Translucent.AsProxy());
    EXPECT_EQ(Calls, (TArray<bool>{true, false}));
    EXPECT_EQ(Hook.TranslucencyPassActive, 0);
}

TEST_F(SceneHooksTranslucencyTest, APrimitiveDrawnIn2DKeepsOnlyItsTranslucencyOutsideTheFrustum)
{
    FTestMaterial Opaque;
    Opaque.bUnlit = true;
    ASSERT_TRUE(Opaque.Cache());
    struct FCase
    {
        const char* What;
        bool bGame, b2D;
        FTestMaterial* Material;
        bool bDrawn;
    };
    // Each of the last three cases changes one thing from the first: the material, the 2D flag or
    // the hooks. The primitive survives only when all three are right.
    const FCase Cases[] = {
        {"2D translucency", true, true, &Translucent, true},
        {"2D opaque", true, true, &Opaque, false},
        {"translucency not in 2D", true, false, &Translucent, false},
        {"engine: 2D translucency culled", false, true, &Translucent, false},
    };
    for (const FCase& C : Cases)
    {
        // Each case starts from the engine's empty hooks, so the last one does not inherit what
        // the earlier ones installed.
        GetRendererHooks() = {};
        if (C.bGame)
            Install();
        GSeen.clear();
        // Behind the eye, which looks from (-1, 0, 0) towards the origin.
        auto* Behind = new FTestMeshProxy(Quad, C.Material->AsProxy(), FTranslationMatrix(FVector(-20, 0, 0)),
                                          SDPG_World, false);
        Behind->SetProxyFlag(FPrimitiveSceneProxy::ProxyFlag_Drawn2D, C.b2D);
        Render(nullptr, Behind);
        EXPECT_EQ(SeenOf(*C.Material).size(), C.bDrawn ? 1u : 0u) << C.What;
    }
}

} // namespace
