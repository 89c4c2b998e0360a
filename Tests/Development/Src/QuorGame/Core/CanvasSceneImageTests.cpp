#include "Development/Src/QuorGame/Core/CanvasSceneObjects.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/LightComponent.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/Scene.h"
#include "Tests/Development/Src/VFX/Particle/VFXImageTestKit.h"

namespace
{
constexpr int32 GWidth = 64, GHeight = 48;

// A skinned box of ours: half size 8, its lower half on the root bone and
// its upper half on a child bone 8 above, one section of one material.
USkeletalMesh* MakeSkinnedBox(UObject* Outer, UMaterialInterface* Material)
{
    auto* Mesh = ConstructObject<USkeletalMesh>(Outer);
    FMeshBone Root, Top;
    Root.Name = FName(TEXT("root"));
    Top.Name = FName(TEXT("top"));
    Top.ParentIndex = 0;
    Top.Position = FVector(0, 8, 0);
    Mesh->RefSkeleton = {Root, Top};
    Mesh->CalculateInvRefMatrices();
    FStaticLODModel& Model = Mesh->LODModels.emplace_back();
    for (int32 Axis = 0; Axis < 3; ++Axis)
        for (float Sign : {-1.0f, 1.0f})
        {
            FVector N(0, 0, 0);
            (&N.X)[Axis] = Sign;
            const int32 A = (Axis + 1) % 3, B = (Axis + 2) % 3;
            const uint32 First = uint32(Model.Vertices.size());
            for (const auto& [SA, SB] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}})
            {
                FSoftSkinVertex& V = Model.Vertices.emplace_back();
                (&V.Position.X)[Axis] = 8.0f * Sign;
                (&V.Position.X)[A] = 8.0f * SA;
                (&V.Position.X)[B] = 8.0f * SB;
                V.TangentZ = N;
                V.InfluenceBones[0] = V.Position.Y > 0.0f ? 1 : 0;
            }
            Model.Indices.insert(Model.Indices.end(),
                                 {First, First + 1, First + 2, First, First + 2, First + 3});
        }
    FSkelMeshSection& Section = Model.Sections.emplace_back();
    Section.BoneMap = {0, 1};
    Section.NumVertices = uint32(Model.Vertices.size());
    Section.NumTriangles = uint32(Model.Indices.size() / 3);
    Mesh->Materials = {Material};
    Mesh->LODInfo.emplace_back();
    FString Error;
    EXPECT_TRUE(Mesh->Validate(Error)) << Error.ToUtf8();
    return Mesh;
}

// The effects' canvas scene drawn over a frame: a world bound to it, the
// manager's scene, the game's show flags.
class CanvasSceneImageTest : public FVFXImageTest
{
protected:
    void SetUp() override
    {
        FVFXImageTest::SetUp();
        SavedWorld = GWorld;
        GWorld = Keep(ConstructObject<UWorld>());
        Manager->CreateCanvasScene();
    }
    void TearDown() override
    {
        Manager->DestroyCanvasScene();
        GWorld = SavedWorld;
        FVFXImageTest::TearDown();
    }
    // The screen point (X, Y) of the target at the depth where the canvas
    // view shows one unit a pixel.
    static FVector CanvasPoint(float X, float Y) { return FVector(X + 0.5f, 0.5f - Y, float(GWidth)); }

    // A dark frame, then the canvas scene over it, read back.
    FImage DrawFrameAndCanvasScene(FImageTestContext& Context)
    {
        FBackBufferTarget Target(GWidth, GHeight);
        FCanvas Canvas(&Target);
        DrawCanvasTile(&Canvas, 0, 0, float(GWidth), float(GHeight), 0, 0, 1, 1,
                       FLinearColor(0.1f, 0.1f, 0.25f, 1.0f));
        Manager->DrawCanvasScene(nullptr, nullptr, &Canvas, nullptr, uint32(SHOW_DefaultGame),
                                 uint32(SHOW_DefaultGame >> 32));
        Canvas.Flush();
        return Context.ReadBack();
    }

    UWorld* SavedWorld = nullptr;
};

TEST_F(CanvasSceneImageTest, ALitSkinnedMeshAndA2DEffectDrawOverTheFrame)
{
    FImageTestContext Context(GWidth, GHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);

    // The mesh, turned to show three faces, left of the centre.
    auto* Figure = Keep(ConstructObject<USkeletalMeshObject>());
    Figure->SetMesh(MakeSkinnedBox(Figure, Keep(MakeLitSkinnedMaterial(0.9f, 0.6f, 0.3f))));
    Figure->Attach(FRotationMatrix(FRotator(-4096, 6144, 0)) * FTranslationMatrix(CanvasPoint(24, 24)));
    // Light travelling into the screen from the upper left, placed by the
    // object's transform.
    auto* Light = Keep(ConstructObject<UDirectionalLightObject>());
    Light->Attach(FRotationMatrix(FVector(0.5f, -0.6f, 1.0f).Rotation()));

    // The 2D effect (an opaque sprite of the flipbook's first frame), in the
    // 2D group over the frame.
    UVFXParticleSystem* System = LoadSystem("VFX_Canvas2D.t3d");
    ASSERT_NE(System, nullptr);
    System->Emitters[0]->LODLevels[0]->RequiredModule->Material = MakeTextureMaterial("Flipbook2x2.png");
    auto* Effect = Keep(Make<UVFXParticleSystemComponent>());
    Effect->SetTemplate(System);
    Effect->SetTransform(FTranslationMatrix(CanvasPoint(38, 24)));
    ASSERT_EQ(Manager->AttachToCanvasScene(Effect), 1);
    for (int32 Frame = 0; Frame < 3; ++Frame)
    {
        Effect->Tick(1.0f / 30.0f);
        Figure->Tick(1.0f / 30.0f);
    }
    ASSERT_GE(Effect->EmitterInstances[0]->ActiveParticles, 1);
    const FImage Frame = DrawFrameAndCanvasScene(Context);
    // The light reached the mesh through the object's transform.
    EXPECT_EQ(GetLastSceneRenderStats().LightPasses, 1u);
    EXPECT_TRUE(MatchesImageFixture(Frame, "CanvasSceneMeshAndEffect.png"));
    Manager->DetachFromCanvasScene(Effect);
    Figure->Detach();
    Light->Detach();
}
} // namespace
