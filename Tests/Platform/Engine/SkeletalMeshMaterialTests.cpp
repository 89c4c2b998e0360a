/*
 * Checks which material a skeletal mesh component uses for a slot, its own override or else the
 * mesh's, and that a change reaches the proxy drawn by the scene. The object system is started and
 * shut down around each test, so no objects carry over.
 */
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Render/RenderingThread.h"
#include "Platform/Render/Scene.h"

#include <gtest/gtest.h>

namespace
{
class SkeletalMeshMaterialTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
    }
    void TearDown() override { UObject::StaticExit(); }
};

TEST_F(SkeletalMeshMaterialTest, ComponentOverridesWinOverTheMeshMaterials)
{
    auto* Mesh = ConstructObject<USkeletalMesh>();
    auto* A = ConstructObject<UMaterial>();
    auto* B = ConstructObject<UMaterial>();
    auto* C = ConstructObject<UMaterial>();
    Mesh->Materials = {A, B};
    auto* Component = ConstructObject<USkeletalMeshComponent>();
    // Without a mesh there are no slots, and asking for one gives null.
    EXPECT_EQ(Component->GetNumMaterials(), 0);
    EXPECT_EQ(Component->GetMaterial(0), nullptr);
    Component->SetSkeletalMesh(Mesh);
    EXPECT_EQ(Component->GetNumMaterials(), 2);
    EXPECT_EQ(Component->GetMaterial(1), B);

    Component->SetMaterial(1, C);
    EXPECT_EQ(Component->GetMaterial(1), C);
    EXPECT_EQ(Component->GetMaterial(0), A);
    Component->SetMaterial(1, nullptr); // the mesh's material back
    EXPECT_EQ(Component->GetMaterial(1), B);
    // A negative slot is ignored on writing and gives null on reading.
    Component->SetMaterial(-1, C);
    EXPECT_EQ(Component->GetMaterial(-1), nullptr);
    EXPECT_EQ(Component->GetMaterial(2), nullptr); // beyond the mesh's slots

    // The references keep the materials through a collection.
    Mesh->AddToRoot();
    Component->AddToRoot();
    Component->SetMaterial(0, C);
    // Only Mesh and Component are rooted: C survives through the component's override and B
    // through the mesh's list.
    UObject::CollectGarbage(RF_NoFlags);
    EXPECT_EQ(Component->GetMaterial(0), C);
    EXPECT_EQ(Mesh->Materials[1], B);
    Mesh->RemoveFromRoot();
    Component->RemoveFromRoot();
}
// A mesh in a scene draws with a material set after its proxy was made.
TEST_F(SkeletalMeshMaterialTest, SettingAMaterialRemakesTheProxyOfAMeshInAScene)
{
    auto* Mesh = ConstructObject<USkeletalMesh>();
    auto* A = ConstructObject<UMaterial>();
    auto* B = ConstructObject<UMaterial>();
    Mesh->Materials = {A};
    // One triangle in one section, bound to bone 0, gives the component something to draw.
    FStaticLODModel& LOD = Mesh->LODModels.emplace_back();
    LOD.Vertices.resize(3);
    LOD.Indices = {0, 1, 2};
    FSkelMeshSection& Section = LOD.Sections.emplace_back();
    Section.BoneMap = {0};
    Section.NumVertices = 3;
    Section.NumTriangles = 1;
    auto* Component = ConstructObject<USkeletalMeshComponent>();
    Component->SetSkeletalMesh(Mesh);
    FScene Scene(nullptr);
    Component->Attach(nullptr, &Scene, FMatrix::Identity);
    ASSERT_NE(Component->GetSceneProxy(), nullptr);
    EXPECT_EQ(Component->GetSceneProxy()->GetSectionMaterial(0), A->GetRenderProxy());

    Component->SetMaterial(0, B);
    // Still one primitive: the old proxy left the scene when its replacement was made.
    EXPECT_EQ(Scene.GetNumPrimitives(), 1);
    // The proxy is fetched again after each change, because a pointer kept from before would
    // belong to the replaced one.
    ASSERT_NE(Component->GetSceneProxy(), nullptr);
    EXPECT_EQ(Component->GetSceneProxy()->GetSectionMaterial(0), B->GetRenderProxy());
    Component->SetMaterial(0, nullptr); // the mesh's own again
    EXPECT_EQ(Component->GetSceneProxy()->GetSectionMaterial(0), A->GetRenderProxy());
    // The component leaves the scene while the scene still exists, since Scene is a local of this
    // test.
    Component->Detach();
    EXPECT_EQ(Scene.GetNumPrimitives(), 0);
    // Waits until the render thread has handled its queued commands, which may still refer to the
    // local scene.
    FlushRenderingCommands();
}
} // namespace
