/*
 * Tests the scene renderer from its small parts up to whole frames: group names, visibility rules,
 * view projection and culling, vertex declarations, draw and light lists, render targets and the
 * rendering thread. The frame tests share one path: build a quad, add proxies to a scene under
 * made-up keys, add a view to a family, render, then read the recorded RHI lines or the last
 * frame's statistics. Recorded lines pile up until they are taken, so a test discards the earlier
 * ones before the frame it measures. Meshes are declared before the scene, because proxies hold
 * references to them.
 */
#include "Platform/Render/RecordingRHI.h"
#include "Tests/Platform/Render/RecordingTestKit.h"
#include "Platform/Render/RenderingThread.h"
#include "Platform/Render/SceneRenderTargets.h"
#include "Tests/Platform/Render/SceneTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <algorithm>

namespace
{
// Fixture for the tests that need the recorder, the source tree's shaders or a scene.
class SceneTest : public FRecordingRenderTest
{
protected:
    FSourceShaderDirectory Shaders;
    void TearDown() override
    {
        // The hook is global and would go on hiding primitives in later tests if one were left
        // set.
        SetPrimitiveShownHook(nullptr);
        FRecordingRenderTest::TearDown();
    }
    // Returns a family without views. The target size is filled in here because AddTestView
    // derives the aspect ratio and the view rectangle from it: 64 by 32 gives an aspect of 2.
    FSceneViewFamily MakeFamily(FSceneInterface& Scene) const
    {
        FSceneViewFamily Family;
        Family.Scene = &Scene;
        Family.TargetSizeX = 64;
        Family.TargetSizeY = 32;
        return Family;
    }
    // Turns a small number into a distinct pointer that serves purely as an identity for adding
    // and removing. It points at no object and must not be dereferenced.
    UPrimitiveComponent* Key(int32 N) const { return reinterpret_cast<UPrimitiveComponent*>(intptr_t(N)); }
};

// Pins the exact spelling, including the mix of plain names and names that keep their SDPG_
// prefix. Values past the last group, here 8 and 255, must give "Unknown" and not read beyond a
// table.
TEST(DepthPriorityGroupTest, GroupsKeepTheEngineAndGameNames)
{
    const std::pair<uint8, std::u16string> Rows[] = {
        {SDPG_UnrealEdBackground, u"UnrealEd Background"},
        {SDPG_World, u"World"},
        {SDPG_Foreground, u"Foreground"},
        {SDPG_UnrealEdForeground, u"UnrealEd Foreground"},
        {SDPG_VFXNonPostProcess, u"SDPG_VFXNonPostProcess"},
        {SDPG_VFX2D, u"SDPG_VFX2D"},
        {SDPG_VFX2DForeground, u"SDPG_VFX2DForeground"},
        {SDPG_PostProcess, u"PostProcess"},
        {8, u"Unknown"},
        {255, u"Unknown"},
    };
    for (const auto& [Group, Name] : Rows)
        EXPECT_EQ(std::u16string(GetDepthPriorityGroupName(Group)), Name) << int(Group);
}

TEST(PrimitiveSceneProxyTest, GroupSetterKeepsThreeBitsAndTheFlagBit)
{
    FPrimitiveSceneProxy Proxy;
    // 0xFD is 11111101 in binary, and its low three bits, 101, give group 5. The flag argument 3
    // is 11, whose low bit is set, so the flag reads true.
    Proxy.SetDepthPriorityGroup(0xFD, 3);
    EXPECT_EQ(Proxy.GetDepthPriorityGroup(), 5);
    EXPECT_TRUE(Proxy.GetDepthPriorityFlag());
    // The flag argument 2 is 10 in binary, so its low bit is clear. The call must also wipe the
    // flag left by the one before.
    Proxy.SetDepthPriorityGroup(SDPG_VFX2DForeground, 2);
    EXPECT_EQ(Proxy.GetDepthPriorityGroup(), SDPG_VFX2DForeground);
    EXPECT_FALSE(Proxy.GetDepthPriorityFlag());
}

// The hidden rules: hook first, then the hidden flag, then the owner rules.
TEST(PrimitiveSceneProxyTest, IsShownFollowsTheHiddenRules)
{
    // Stand for actors by address alone; their values are never read.
    int Owner = 0, Other = 0;
    FSceneViewFamily Family;
    Family.TargetSizeX = Family.TargetSizeY = 8;
    // The view keeps a pointer to the family, so the show flags set for each row below reach it
    // without building a new view.
    FSceneView View(&Family, 0, 0, 8, 8, FMatrix(), MakePerspectiveProjection(PI / 4, 1, 0.1f));
    struct FRow
    {
        const char* Name;
        void (*Setup)(FPrimitiveSceneProxy&);
        const void* ViewActor;
        EShowFlags Flags;
        bool bShown;
    };
    const FRow Rows[] = {
        {"plain", [](FPrimitiveSceneProxy&) {}, nullptr, SHOW_DefaultGame, true},
        {"VFX hidden flag",
         [](FPrimitiveSceneProxy& P) { P.SetProxyFlag(FPrimitiveSceneProxy::VFXHiddenFlag, true); }, nullptr,
         SHOW_DefaultGame, false},
        {"hidden in game", [](FPrimitiveSceneProxy& P) { P.bHiddenGame = true; }, nullptr, SHOW_DefaultGame,
         false},
        {"hidden in game, editor view", [](FPrimitiveSceneProxy& P) { P.bHiddenGame = true; }, nullptr,
         SHOW_DefaultGame | SHOW_Editor, true},
        {"only owner, other view", [](FPrimitiveSceneProxy& P) { P.bOnlyOwnerSee = true; }, &Other,
         SHOW_DefaultGame, false},
        {"only owner, owner view", [](FPrimitiveSceneProxy& P) { P.bOnlyOwnerSee = true; }, &Owner,
         SHOW_DefaultGame, true},
        {"owner no see, owner view", [](FPrimitiveSceneProxy& P) { P.bOwnerNoSee = true; }, &Owner,
         SHOW_DefaultGame, false},
    };
    for (const FRow& R : Rows)
    {
        // A new proxy for each row, so that a flag set by one row cannot hide the next.
        FPrimitiveSceneProxy Proxy(&Owner);
        R.Setup(Proxy);
        Family.ShowFlags = R.Flags;
        View.ViewActor = R.ViewActor;
        EXPECT_EQ(Proxy.IsShown(&View), R.bShown) << R.Name;
    }
    FPrimitiveSceneProxy Proxy(&Owner);
    // Returning false hides the primitive, whatever its flags say. Returning true lets the
    // remaining rules decide, and this proxy has no flag that hides it.
    SetPrimitiveShownHook([](const FPrimitiveSceneProxy& P, const FSceneView&)
                          { return P.GetUserWord() == 0; });
    Proxy.SetUserWord(1);
    EXPECT_FALSE(Proxy.IsShown(&View));
    Proxy.SetUserWord(0);
    EXPECT_TRUE(Proxy.IsShown(&View));
    // This test has no fixture whose teardown would clear the hook.
    SetPrimitiveShownHook(nullptr);
}

TEST(SceneViewTest, ProjectsToScreenAndPixels)
{
    FSceneViewFamily Family;
    Family.TargetSizeX = 200;
    Family.TargetSizeY = 100;
    const FMatrix ViewMatrix = MakeLookAtViewMatrix(FVector(-10, 0, 0), FVector(0, 0, 0), FVector(0, 0, 1));
    // The half angle is 45 degrees, so at distance d the view reaches d to each side and, with an
    // aspect of 2, d/2 up and down.
    FSceneView View(&Family, 0, 0, 200, 100, ViewMatrix, MakePerspectiveProjection(PI / 4, 2.0f, 1.0f));
    EXPECT_TRUE(FVector(View.ViewOrigin).Equals(FVector(-10, 0, 0), 1e-4f));
    // The origin is the screen's centre; +Y is right and +Z up.
    FVector2D Pixel;
    // The point looked at lands in the middle of the 200 by 100 target, at pixel (100, 50).
    ASSERT_TRUE(View.WorldToPixel(FVector(0, 0, 0), Pixel));
    EXPECT_NEAR(Pixel.X, 100.0f, 1e-3f);
    EXPECT_NEAR(Pixel.Y, 50.0f, 1e-3f);
    // The eye is 10 units away and the point 10 units to the right, so 10/10 = 1, the right edge
    // of the screen.
    const FVector4 Right = View.ProjectToScreen(FVector(0, 10, 0));
    EXPECT_NEAR(Right.X, 1.0f, 1e-4f);
    // At distance 10 the view reaches 5 units up, so this point lies exactly on the top edge.
    const FVector4 Up = View.ProjectToScreen(FVector(0, 0, 5));
    EXPECT_NEAR(Up.Y, 1.0f, 1e-4f);
    // Behind the eye: w not positive, no pixel.
    EXPECT_LE(View.ProjectToScreen(FVector(-20, 0, 0)).W, 0.0f);
    // The point is 10 units behind the eye at x = -10. Dividing by its w would give a mirrored but
    // plausible pixel, so the call has to report failure.
    EXPECT_FALSE(View.WorldToPixel(FVector(-20, 0, 0), Pixel));
    // The view fills its target, so a screen position p maps to the texture coordinate p * 0.5 +
    // 0.5: -1 becomes 0 and 1 becomes 1.
    EXPECT_EQ(View.ScreenPositionScaleBias, FVector4(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST(SceneViewTest, FrustumKeepsWhatTheViewSees)
{
    FSceneViewFamily Family;
    Family.TargetSizeX = Family.TargetSizeY = 64;
    const FMatrix ViewMatrix = MakeLookAtViewMatrix(FVector(0, 0, 0), FVector(1, 0, 0), FVector(0, 0, 1));
    FSceneView View(&Family, 0, 0, 64, 64, ViewMatrix, MakePerspectiveProjection(PI / 4, 1.0f, 1.0f));
    // The projection is given a near distance but no far one. Five planes take two groups of four,
    // hence the 8 permuted entries.
    ASSERT_EQ(View.ViewFrustum.Planes.size(), 5u);
    EXPECT_EQ(View.ViewFrustum.PermutedPlanes.size(), 8u);
    struct FRow
    {
        FVector Origin;
        float Radius;
        bool bInside;
    };
    // At x = 10 the side planes stand at y = 10 and y = -10. The centre at y = 10.5 is 0.5 /
    // sqrt(2) = 0.35 outside, less than its radius of 1, so it counts as seen; at y = 30 it is
    // 14.1 outside and is culled. The last row is as far out in z, but its radius of 25 reaches
    // back in. The sphere at 0.5 ends at 0.6, short of the near plane at 1.
    const FRow Rows[] = {{{10, 0, 0}, 1, true},     {{-10, 0, 0}, 1, false},     {{10, 30, 0}, 1, false},
                         {{10, 10.5f, 0}, 1, true}, {{0.5f, 0, 0}, 0.1f, false}, {{10, 0, -30}, 25, true}};
    for (const FRow& R : Rows)
    {
        EXPECT_EQ(View.ViewFrustum.IntersectSphere(R.Origin, R.Radius), R.bInside)
            << R.Origin.X << "," << R.Origin.Y << "," << R.Origin.Z;
        // The box test is conservative near edges; the small boxes are clear cases.
        if (R.Radius < 20)
        {
            EXPECT_EQ(View.ViewFrustum.IntersectBox(R.Origin, FVector(R.Radius, R.Radius, R.Radius) * 0.5f),
                      R.bInside)
                << "box " << R.Origin.X << "," << R.Origin.Y << "," << R.Origin.Z;
        }
    }
}

TEST(VertexFactoryTest, RegistryKnowsTheEngineFactories)
{
    for (const char16_t* Name :
         {u"FLocalVertexFactory", u"FGPUSkinVertexFactory", u"FSimpleElementVertexFactory"})
        EXPECT_NE(FVertexFactoryType::GetVFByName(FString(Name)), nullptr) << FString(Name).ToUtf8();
    // The lookup ignores case and returns the one static type object, so types can be compared by
    // address.
    EXPECT_EQ(FVertexFactoryType::GetVFByName(TEXT("flocalvertexfactory")), &FLocalVertexFactory::StaticType);
    EXPECT_EQ(FVertexFactoryType::GetVFByName(TEXT("FNoSuchFactory")), nullptr);
}

// Declarations stored as rows of engine codes: 64, 72 and 88-byte vertices.
TEST(VertexFactoryTest, ElementTablesBuildDeclarationsAndRejectBadRows)
{
    FSimpleElementVertexFactory Factory;
    // One table serves all three strides by taking its first rows. The offsets run without gaps:
    // the 12-byte position is followed by a texture coordinate at 12, and the last 4-byte row
    // starts at 84 and ends at 88.
    const FVertexElementRow Rows88[] = {
        {0, 0, VET_Float3, VEU_Position, 0},           {0, 12, VET_Float3, VEU_TextureCoordinate, 0},
        {0, 24, VET_Float3, VEU_TextureCoordinate, 1}, {0, 36, VET_Float4, VEU_TextureCoordinate, 2},
        {0, 52, VET_Float4, VEU_TextureCoordinate, 3}, {0, 68, VET_Float4, VEU_Color, 0},
        {0, 84, VET_Float1, VEU_BlendWeight, 0}};
    for (uint32 Stride : {64u, 72u, 88u})
    {
        // Four rows end at byte 52 and fit a stride of 64, five end at 68 and fit 72, and all
        // seven end at 88, exactly the full stride.
        const uint32 NumRows = Stride == 88 ? 7 : Stride == 72 ? 5 : 4;
        EXPECT_TRUE(Factory.InitFromElementTable(Rows88, NumRows, &Stride, 1)) << Stride;
        EXPECT_EQ(Factory.GetStride(), Stride);
        EXPECT_EQ(Factory.GetElements().size(), NumRows);
    }
    // Keeps the expected warnings out of the test output while counting them; each rejected table
    // must log one line.
    FLogCapture Log(NAME_Warning, ELogEcho::Mute);
    const uint32 Stride = 16;
    // Each entry is a table of one row with a single fault. The first needs bytes 8 to 20 of a
    // 16-byte vertex; the third names stream 1 although one stride, for stream 0, is passed.
    const FVertexElementRow Bad[][1] = {{{0, 8, VET_Float3, VEU_Position, 0}}, // past the stride
                                        {{0, 0, 99, VEU_Position, 0}},         // unknown type
                                        {{1, 0, VET_Float2, VEU_Position, 0}}, // no such stream
                                        {{0, 0, VET_Float2, VEU_MAX, 0}}};     // unknown usage
    for (const auto& Row : Bad)
        EXPECT_FALSE(Factory.InitFromElementTable(Row, 1, &Stride, 1));
    // A rejected table must leave the factory as the last good one made it, so rows have to be
    // checked before anything is stored.
    EXPECT_EQ(Factory.GetStride(), 88u); // unchanged
    EXPECT_EQ(Log.Lines.size(), 4u);
}

TEST_F(SceneTest, AddAndRemoveKeepCountsAndIgnoreRepeats)
{
    FTestMeshResources Quad;
    BuildQuad(Quad, FColor(255, 0, 0));
    Quad.Init();
    FScene Scene;
    Scene.AddPrimitive(Key(1), new FTestMeshProxy(Quad, nullptr, FMatrix(), SDPG_World, true));
    // The key is already taken, so this add must change neither the primitive count nor the draw
    // list.
    Scene.AddPrimitive(Key(1), new FTestMeshProxy(Quad, nullptr, FMatrix(), SDPG_World, true));
    Scene.AddPrimitive(Key(2), new FTestMeshProxy(Quad, nullptr, FMatrix(), SDPG_Foreground, true));
    EXPECT_EQ(Scene.GetNumPrimitives(), 2);
    EXPECT_EQ(Scene.GetPrimitives().size(), 2u);
    EXPECT_EQ(Scene.BasePassDrawList[SDPG_World].NumMeshes(), 1u);
    EXPECT_EQ(Scene.BasePassDrawList[SDPG_Foreground].NumMeshes(), 1u);
    Scene.RemovePrimitive(Key(1));
    // Removing a key twice, or one that was never added, such as 3, has no effect.
    Scene.RemovePrimitive(Key(1));
    Scene.RemovePrimitive(Key(3));
    EXPECT_EQ(Scene.GetNumPrimitives(), 1);
    EXPECT_EQ(Scene.BasePassDrawList[SDPG_World].NumMeshes(), 0u);
    // The link must go with its last mesh; otherwise the list would keep a policy that has nothing
    // to draw.
    EXPECT_EQ(Scene.BasePassDrawList[SDPG_World].NumLinks(), 0u);
}

// Lights list the static meshes they reach, per group and shadowing policy.
TEST_F(SceneTest, LightsListTheMeshesInTheirReachByChannel)
{
    FTestMeshResources Quad;
    BuildQuad(Quad, FColor(255, 0, 0));
    Quad.Init();
    FScene Scene;
    // The light stays at the origin with a radius of 10. This quad's bounds, of radius 1 around x
    // = 1, lie within reach, while those around x = 100 do not.
    auto* Near = new FTestMeshProxy(Quad, nullptr, FTranslationMatrix(FVector(1, 0, 0)), SDPG_World, true);
    auto* Far = new FTestMeshProxy(Quad, nullptr, FTranslationMatrix(FVector(100, 0, 0)), SDPG_World, true);
    auto* OtherChannel = new FTestMeshProxy(Quad, nullptr, FMatrix(), SDPG_Foreground, true);
    // This quad sits at the light's own position, so its channels alone can keep it off the
    // light's lists.
    OtherChannel->LightingChannels = 2;
    Scene.AddPrimitive(Key(1), Near);
    Scene.AddPrimitive(Key(2), Far);
    auto* Light = new FLightSceneInfo;
    Light->LightType = LightType_Point;
    Light->Radius = 10.0f;
    Scene.AddLight(reinterpret_cast<ULightComponent*>(1), Light);
    // Covers the other order of attaching: adding a light looks through the primitives present,
    // and adding a primitive looks through the lights.
    Scene.AddPrimitive(Key(3), OtherChannel); // added after the light
    ASSERT_EQ(Scene.GetLights().size(), 1u);
    EXPECT_EQ(Light->DPGInfos[SDPG_World].Meshes[SSP_NoStaticShadowing].size(), 1u);
    EXPECT_EQ(Light->DPGInfos[SDPG_Foreground].Meshes[SSP_NoStaticShadowing].size(), 0u);
    EXPECT_EQ(Light->ShadowDepthMeshes.size(), 1u);
    // Removing the primitive must also take its mesh off the light's lists, which would otherwise
    // refer to a mesh that has left the scene.
    Scene.RemovePrimitive(Key(1));
    EXPECT_EQ(Light->DPGInfos[SDPG_World].Meshes[SSP_NoStaticShadowing].size(), 0u);
    EXPECT_EQ(Light->ShadowDepthMeshes.size(), 0u);
    Scene.RemoveLight(reinterpret_cast<ULightComponent*>(1));
    EXPECT_EQ(Scene.GetNumLights(), 0);
}

TEST(LightSceneInfoTest, AttenuationFollowsRadiusAndCone)
{
    FLightSceneInfo Spot;
    Spot.LightType = LightType_Spot;
    Spot.Direction = FVector(1, 0, 0);
    Spot.Radius = 10.0f;
    Spot.FalloffExponent = 1.0f;
    Spot.InnerConeAngle = 0.2f;
    Spot.OuterConeAngle = 0.4f;
    struct FRow
    {
        FVector Point;
        float Expected;
    };
    // With an exponent of 1 the falloff is 1 - (distance / radius)^2, so 5 of 10 gives 1 - 0.25 =
    // 0.75. The point (5, 5, 0) is within the radius, but at 45 degrees, about 0.785 radians, it
    // is outside the outer cone of 0.4. The light's own position has no direction to measure an
    // angle from and must still give 1.
    const FRow Rows[] = {{{5, 0, 0}, 0.75f}, {{10, 0, 0}, 0.0f}, {{5, 5, 0}, 0.0f}, {{0, 0, 0}, 1.0f}};
    for (const FRow& R : Rows)
        EXPECT_NEAR(Spot.GetAttenuation(R.Point), R.Expected, 1e-4f) << R.Point.X << "," << R.Point.Y;
    // The radius is still 10, yet a directional light must ignore it even 1000 units away.
    Spot.LightType = LightType_Directional;
    EXPECT_EQ(Spot.GetAttenuation(FVector(1000, 0, 0)), 1.0f);
}

// Group 7 is drawn after the scene colour is copied to its texture.
TEST_F(SceneTest, GroupsDrawInOrderAndPostProcessAfterTheSceneColourCopy)
{
    FTestMeshResources Quad;
    BuildQuad(Quad, FColor(255, 0, 0));
    Quad.Init();
    FScene Scene;
    // Listed out of drawing order, so the expected order cannot come from the order of adding.
    const uint8 Groups[] = {SDPG_PostProcess, SDPG_VFX2D, SDPG_World, SDPG_Foreground, SDPG_VFX2DForeground};
    int32 N = 0;
    for (uint8 G : Groups)
    {
        ++N;
        // Odd numbers make static proxies and even ones dynamic, so the post-process, world and 2D
        // foreground groups draw from lists and the other two through DrawDynamicElements.
        Scene.AddPrimitive(Key(N),
                           new FTestMeshProxy(Quad, nullptr, FTranslationMatrix(FVector(5, 0, 0)), G, N % 2));
    }
    FSceneViewFamily Family = MakeFamily(Scene);
    AddTestView(Family, FVector(0, 0, 0) - FVector(1, 0, 0), FLinearColor::Black);
    Recorder->TakeLines();
    RenderViewFamily(Family);
    EXPECT_EQ(GetLastSceneRenderStats().GroupOrder, (TArray<uint8>{SDPG_World, SDPG_Foreground, SDPG_VFX2D,
                                                                   SDPG_VFX2DForeground, SDPG_PostProcess}));
    const auto Lines = Recorder->GetLines();
    // Finds the first line that begins with the call's name; rfind with position 0 tests just the
    // start of the string.
    const auto FirstCopy =
        std::find_if(Lines.begin(), Lines.end(),
                     [](const std::string& L) { return L.rfind("CopyToResolveTarget", 0) == 0; });
    ASSERT_NE(FirstCopy, Lines.end());
    // Two copies (before group 7, and before the final copy); draws on both sides of the first.
    EXPECT_EQ(CountLines("CopyToResolveTarget"), 2u);
    // The post-process quad is the indexed draw that must follow the first copy. The blank after
    // the name keeps out longer call names with the same beginning.
    EXPECT_TRUE(std::any_of(FirstCopy, Lines.end(),
                            [](const std::string& L) { return L.rfind("DrawIndexedPrimitive ", 0) == 0; }));
}

// With the post-process group empty (its one primitive hidden, or none) the
// only copy of the scene colour is the final one.
TEST_F(SceneTest, AnEmptyPostProcessGroupTakesNoCopyOfTheSceneColour)
{
    FTestMeshResources Quad;
    BuildQuad(Quad, FColor(255, 0, 0));
    Quad.Init();
    // A fresh scene for each pass, so the two counts differ through the position of the
    // post-process quad alone.
    for (const bool bWithPostProcess : {false, true})
    {
        FScene Scene;
        Scene.AddPrimitive(Key(1), new FTestMeshProxy(Quad, nullptr, FTranslationMatrix(FVector(5, 0, 0)),
                                                      SDPG_World, true));
        // Behind the view when unwanted: culled, so its group draws nothing.
        const float X = bWithPostProcess ? 5.0f : -50.0f;
        // Dynamic, and still in the scene when culled: the copy must depend on what is visible in
        // this frame, not on the group having members.
        Scene.AddPrimitive(Key(2), new FTestMeshProxy(Quad, nullptr, FTranslationMatrix(FVector(X, 0, 0)),
                                                      SDPG_PostProcess, false));
        FSceneViewFamily Family = MakeFamily(Scene);
        AddTestView(Family, FVector(-1, 0, 0), FLinearColor::Black);
        // Drops the lines of the setup and of the previous pass, so that the count covers a single
        // frame.
        Recorder->TakeLines();
        RenderViewFamily(Family);
        EXPECT_EQ(CountLines("CopyToResolveTarget"), bWithPostProcess ? 2u : 1u) << bWithPostProcess;
    }
}

TEST_F(SceneTest, HiddenAndCulledPrimitivesDrawNothing)
{
    FTestMeshResources Quad;
    BuildQuad(Quad, FColor(255, 0, 0));
    Quad.Init();
    FScene Scene;
    // Dynamic proxies count their draw calls, which lets the test see that the renderer never
    // asked them to draw. The eye is at x = -1 looking towards +X, so this one is 49 units behind
    // it.
    auto* Behind =
        new FTestMeshProxy(Quad, nullptr, FTranslationMatrix(FVector(-50, 0, 0)), SDPG_World, false);
    // In plain view at x = 5, so nothing but the flag set next can keep it from drawing.
    auto* Hidden = new FTestMeshProxy(Quad, nullptr, FTranslationMatrix(FVector(5, 0, 0)), SDPG_World, false);
    Hidden->SetProxyFlag(FPrimitiveSceneProxy::VFXHiddenFlag, true);
    Scene.AddPrimitive(Key(1), Behind);
    Scene.AddPrimitive(Key(2), Hidden);
    FSceneViewFamily Family = MakeFamily(Scene);
    AddTestView(Family, FVector(-1, 0, 0), FLinearColor::Black);
    RenderViewFamily(Family);
    EXPECT_EQ(Behind->DynamicDraws, 0);
    EXPECT_EQ(Hidden->DynamicDraws, 0);
    EXPECT_EQ(GetLastSceneRenderStats().MeshesDrawn[SDPG_World], 0u);
}

// Dynamic meshes from memory, a fixed blend state and reversed culling.
class FDynamicProxy : public FPrimitiveSceneProxy
{
public:
    // The bounds are centred on the quad and the box drawn below. Without this the proxy could be
    // culled by bounds that do not match what it draws.
    FDynamicProxy() : FPrimitiveSceneProxy(nullptr, SDPG_World) { BoundsOrigin = FVector(5, 0, 0); }
    void DrawDynamicElements(FPrimitiveDrawInterface* PDI, const FSceneView*, uint32) override
    {
        const FTestVertex Vertices[] = {{{5, -1, -1}, {-1, 0, 0}, FColor(255, 255, 255)},
                                        {{5, 1, -1}, {-1, 0, 0}, FColor(255, 255, 255)},
                                        {{5, -1, 1}, {-1, 0, 0}, FColor(255, 255, 255)},
                                        {{5, 1, 1}, {-1, 0, 0}, FColor(255, 255, 255)}};
        FMeshElement Mesh;
        Mesh.VertexFactory = Factory;
        Mesh.Type = PT_TriangleStrip;
        // Points at the array on this function's stack, so the draw interface must use the
        // vertices before DrawMesh returns and may not keep the pointer.
        Mesh.DynamicVertexData = Vertices;
        Mesh.NumDynamicVertices = 4;
        // A strip of n vertices makes n - 2 triangles, here 4 - 2 = 2.
        Mesh.NumPrimitives = 2;
        Mesh.bReverseCulling = true;
        // The override holds until it is cleared, so it is reset right after the mesh to keep it
        // off whatever is drawn next.
        PDI->SetBlendStateOverride(TStaticBlendState<BO_Add, BF_One, BF_One>::GetRHI());
        PDI->DrawMesh(Mesh);
        PDI->SetBlendStateOverride(nullptr);
        DrawWireBox(PDI, FVector(4, -1, -1), FVector(6, 1, 1), FLinearColor::White);
    }
    // Supplies the vertex layout alone, as the data comes from memory. It must be set before the
    // first frame and outlive the proxy's use.
    const FVertexFactory* Factory = nullptr;
};

TEST_F(SceneTest, DynamicMeshesDrawFromMemoryWithTheirStateAndLinesGoToTheForeground)
{
    FTestMeshResources Quad;
    BuildQuad(Quad, FColor(255, 0, 0));
    Quad.Init();
    FScene Scene;
    auto* Proxy = new FDynamicProxy;
    Proxy->Factory = &Quad.Factory;
    Scene.AddPrimitive(Key(1), Proxy);
    FSceneViewFamily Family = MakeFamily(Scene);
    AddTestView(Family, FVector(-1, 0, 0), FLinearColor::Black);
    Recorder->TakeLines();
    RenderViewFamily(Family);
    const std::string Text = Recorder->GetText();
    // The stride is that of FTestVertex: 12 bytes of position, 12 of normal and 4 of colour make
    // 28.
    EXPECT_NE(Text.find("DrawPrimitiveUP PT_TriangleStrip Prims=2 Stride=28"), std::string::npos) << Text;
    // The 12 edges of the box go out in one batched draw call.
    EXPECT_NE(Text.find("DrawPrimitiveUP PT_LineList Prims=12"), std::string::npos);
    EXPECT_EQ(GetLastSceneRenderStats().Lines, 12u);
    EXPECT_EQ(GetLastSceneRenderStats().MeshesDrawn[SDPG_World], 1u);
    // The proxy is in the world group, but its lines are counted in the foreground, one for each
    // line and not one for the batch.
    EXPECT_EQ(GetLastSceneRenderStats().MeshesDrawn[SDPG_Foreground], 12u);
    EXPECT_NE(Text.find("Cull=CCW"), std::string::npos);
}

TEST_F(SceneTest, StaticMeshesOfOneMaterialShareOneDrawListLink)
{
    FTestMeshResources Quad;
    BuildQuad(Quad, FColor(255, 0, 0));
    Quad.Init();
    FTestMaterial Red, Blue;
    Blue.DiffuseColor = FLinearColor(0, 0, 1);
    ASSERT_TRUE(Red.Cache() && Blue.Cache());
    FScene Scene;
    Scene.AddPrimitive(Key(1), new FTestMeshProxy(Quad, &Red, FMatrix(), SDPG_World, true));
    Scene.AddPrimitive(Key(2), new FTestMeshProxy(Quad, &Red, FMatrix(), SDPG_World, true));
    Scene.AddPrimitive(Key(3), new FTestMeshProxy(Quad, &Blue, FMatrix(), SDPG_World, true));
    // Three meshes make two links: the two red ones share a policy, and the blue one needs its own
    // because its material differs.
    EXPECT_EQ(Scene.BasePassDrawList[SDPG_World].NumLinks(), 2u);
    // Which link comes first does not matter, since both have the same policy type and differ in
    // their material.
    EXPECT_EQ(Scene.BasePassDrawList[SDPG_World].GetLinks()[0].Policy.GetTypeName(),
              "TBasePassDrawingPolicy<FNoLightMapPolicy,FNoDensityPolicy>");
}

// Each load makes its meshes' vertex factories anew; the shader state linked
// for a factory's declaration must go with the factory, or every load keeps
// one more program per mesh.
TEST_F(SceneTest, ReleasedVertexFactoriesTakeTheirPassShaderStatesWithThem)
{
    // Made once outside the loads, so the vertex factory is what changes from one load to the
    // next.
    FTestMaterial Red;
    ASSERT_TRUE(Red.Cache());
    const auto LoadDrawAndUnload = [&]
    {
        FTestMeshResources Quad;
        BuildQuad(Quad, FColor(255, 0, 0));
        Quad.Init();
        FScene Scene;
        Scene.AddPrimitive(Key(1), new FTestMeshProxy(Quad, &Red, FMatrix(), SDPG_World, true));
        FSceneViewFamily Family = MakeFamily(Scene);
        AddTestView(Family, FVector(-1, 0, 0), FLinearColor::Black);
        RenderViewFamily(Family);
        // A non-fatal check, because this lambda returns a value and a fatal one can only return
        // void.
        EXPECT_EQ(GetLastSceneRenderStats().MeshesDrawn[SDPG_World], 1u);
        FBoundShaderStateRHIRef State;
        // An empty list leaves State null, so the caller's assertion reports it instead of an
        // index out of range here.
        if (!Scene.BasePassDrawList[SDPG_World].GetLinks().empty())
            State = Scene.BasePassDrawList[SDPG_World].GetLinks()[0].Policy.GetBoundShaderState();
        // Drops the draw list's link, and with it the policy that holds the state. On return the
        // scene goes before the quad, whose destructor releases the factory.
        Scene.RemovePrimitive(Key(1));
        return State;
    };
    const size_t Before = GetPassShaderCache().Num();
    for (int32 Load = 0; Load < 3; ++Load)
    {
        const FBoundShaderStateRHIRef State = LoadDrawAndUnload();
        ASSERT_TRUE(State) << "load " << Load;
        // One reference means that the local State is the last holder, so the cache has let go of
        // its own.
        EXPECT_EQ(State->GetRefCount(), 1) << "load " << Load << ": still held after its factory went";
        EXPECT_EQ(GetPassShaderCache().Num(), Before) << "load " << Load;
    }
}

TEST(DrawingPolicyTest, PolicyNamesFollowTheirParts)
{
    FLightSceneInfo Spot;
    Spot.LightType = LightType_Spot;
    const FLightMapInteraction LightMap{LMP_DirectionalLightMapTexture, nullptr, FLinearColor::White};
    // Null factory and material are enough here, because a policy's name depends on its light-map,
    // density, shadowing and light choices.
    FBasePassDrawingPolicy Base(nullptr, nullptr, LightMap, FDP_ConeDensity);
    EXPECT_EQ(Base.GetTypeName(),
              "TBasePassDrawingPolicy<FDirectionalLightMapTexturePolicy,FConeDensityPolicy>");
    FMeshLightingDrawingPolicy Lighting(nullptr, nullptr, &Spot, {SSP_ShadowVertexBuffer, nullptr, false});
    EXPECT_EQ(Lighting.GetTypeName(),
              "TMeshLightingDrawingPolicy<FShadowVertexBufferPolicy,FSpotLightPolicy>");
    // A shadow texture policy without its texture falls back to none.
    FMeshLightingDrawingPolicy NoTexture(nullptr, nullptr, &Spot, {SSP_ShadowTexture, nullptr, false});
    EXPECT_EQ(NoTexture.GetStaticShadowingPolicy(), SSP_NoStaticShadowing);
    EXPECT_EQ(Base.GetVFXKind(), 0);
    // Codes outside the enumerations must fall back to the policies without light map and density,
    // not index past a table.
    FBasePassDrawingPolicy BadCodes(nullptr, nullptr, {ELightMapPolicy(9), nullptr, {}},
                                    EFogDensityPolicy(9));
    EXPECT_EQ(BadCodes.GetTypeName(), "TBasePassDrawingPolicy<FNoLightMapPolicy,FNoDensityPolicy>");
}

TEST_F(SceneTest, ForwardingSceneSendsToTheCanvasSceneOnlyWhenThereIsOne)
{
    FTestMeshResources Quad;
    BuildQuad(Quad, FColor(255, 0, 0));
    Quad.Init();
    FScene World;
    // Static, so that the lambda can read it without a capture. Changing it later shows that the
    // forwarding scene asks for the canvas scene at each call and does not remember the first
    // answer.
    static FScene* GCanvas = nullptr;
    FForwardingScene Forward(&World, [] { return static_cast<FSceneInterface*>(GCanvas); });
    // With no canvas scene the primitive is dropped; it must not land in the world scene instead.
    Forward.AddPrimitive(Key(1), new FTestMeshProxy(Quad, nullptr, FMatrix(), SDPG_World, true), true);
    EXPECT_EQ(World.GetNumPrimitives(), 0);
    FScene Canvas;
    GCanvas = &Canvas;
    Forward.AddPrimitive(Key(1), new FTestMeshProxy(Quad, nullptr, FMatrix(), SDPG_World, true), true);
    Forward.AddPrimitive(Key(2), new FTestMeshProxy(Quad, nullptr, FMatrix(), SDPG_World, true), false);
    EXPECT_EQ(Canvas.GetNumPrimitives(), 1);
    EXPECT_EQ(World.GetNumPrimitives(), 1);
    // Removal needs the same canvas flag as the add, as key 1 exists in the canvas scene alone.
    Forward.RemovePrimitive(Key(1), true);
    EXPECT_EQ(Canvas.GetNumPrimitives(), 0);
    // Canvas is destroyed before Forward, so the pointer is cleared first to leave nothing
    // dangling.
    GCanvas = nullptr;
}

TEST_F(SceneTest, RenderTargetsGrowUnlessExactSizeIsAsked)
{
    FSceneRenderTargets Targets;
    struct FRow
    {
        bool bExact;
        uint32 X, Y, ExpectX, ExpectY;
    };
    // The rows build on each other and must stay in this order. Each axis grows by itself: 64 by
    // 32 followed by a request for 32 by 48 gives 64 by 48, and 16 by 16 then changes nothing.
    // With exact size on, the same 16 by 16 shrinks the targets.
    const FRow Rows[] = {{false, 64, 32, 64, 32},
                         {false, 32, 48, 64, 48},
                         {false, 16, 16, 64, 48},
                         {true, 16, 16, 16, 16},
                         {true, 20, 10, 20, 10}};
    for (const FRow& R : Rows)
    {
        Targets.SetExactSize(R.bExact);
        Targets.Allocate(R.X, R.Y);
        EXPECT_EQ(Targets.GetBufferSizeX(), R.ExpectX);
        EXPECT_EQ(Targets.GetBufferSizeY(), R.ExpectY);
        ASSERT_TRUE(Targets.GetSceneColorTexture());
        EXPECT_EQ(Targets.GetSceneColorTexture()->SizeX, R.ExpectX);
    }
    Targets.ReleaseResource();
}

// The same frame through the rendering thread: the family is a copy.
TEST_F(SceneTest, ThreadedFrameRecordsWhatTheInlineOneDoes)
{
    FTestMeshResources Quad;
    BuildQuad(Quad, FColor(255, 0, 0));
    Quad.Init();
    FScene Scene;
    Scene.AddPrimitive(
        Key(1), new FTestMeshProxy(Quad, nullptr, FTranslationMatrix(FVector(5, 0, 0)), SDPG_World, true));
    auto Frame = [&]
    {
        FSceneViewFamily Family = MakeFamily(Scene);
        AddTestView(Family, FVector(-1, 0, 0), FLinearColor::Black);
        BeginRenderingViewFamily(Family);
        // Waits until the frame is fully recorded; without it the lines could be taken while the
        // rendering thread is still adding to them.
        FlushRenderingCommands();
    };
    // Scene colour and its previous frame swap each frame: compare frames 2 and 4.
    Frame();
    const auto Inline = Recorder->TakeLines();
    Frame();
    const auto InlineAgain = Recorder->TakeLines();
    // The third frame is thrown away to bring the swapped targets back in step, so that the fourth
    // uses them as the second did.
    Frame();
    Recorder->TakeLines();
    StartRenderingThread(nullptr);
    Frame();
    StopRenderingThread();
    const auto Threaded = Recorder->TakeLines();
    // Asserted first, so that the loop below cannot index past the end of the shorter recording.
    ASSERT_EQ(Threaded.size(), InlineAgain.size());
    for (size_t I = 0; I < Threaded.size(); ++I)
        ASSERT_EQ(Threaded[I], InlineAgain[I]) << I;
    // Guards against a hollow pass in which empty recordings match each other.
    EXPECT_GT(Inline.size(), 10u);
}
} // namespace
