// The sprite set preview drawn headless: the content's SpriteSetTwoLayers
// played by the preview's one-emitter system with a flip-book material.
#include "Development/Src/VFX/Particle/VFXEditorSupport.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteSetPreview.h"
#include "Platform/Engine/ParticleEmitterInstances.h"
#include "Tests/Development/Src/VFX/Particle/VFXImageTestKit.h"
#include "Tests/Development/Src/VFXEditor/SpriteSet/VFXSpriteSetViewsTestKit.h"

#include <memory>

namespace
{
// Plays the content's two-layer sprite set in the preview with no window and compares one rendered
// picture with a stored image. SetUp puts the editor support in place before the test builds a
// preview, and TearDown drops the preview before that support and the image test base go away. The
// picture is drawn from the preview's own particle component.
class SpriteSetPreviewImageTest : public FVFXImageTest
{
protected:
    void SetUp() override
    {
        FVFXImageTest::SetUp();
        CreateVFXEditorSupport();
    }
    void TearDown() override
    {
        Preview.reset();
        DestroyVFXEditorSupport();
        FVFXImageTest::TearDown();
    }
    std::unique_ptr<FTestSpriteSetPreview> Preview;
};

TEST_F(SpriteSetPreviewImageTest, TheTwoLayerSetPlaysAsOneParticle)
{
    FImageTestContext Context(48, 48);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UVFXSpriteSet* Set = nullptr;
    // The set is found by name among the objects in the file, and the ASSERT below stops the test
    // before a null set reaches the preview.
    for (UObject* Object : ImportAllText(ReadEffect("VFXAssets.t3d")))
        if (auto* Found = Cast<UVFXSpriteSet>(Keep(Object)); Found && Found->GetName() == FString(TEXT("SpriteSetTwoLayers")))
            Set = Found;
    ASSERT_NE(Set, nullptr);
    Preview = std::make_unique<FTestSpriteSetPreview>();
    Preview->Set = Set;
    Preview->BrowserMaterial = MakeTextureMaterial("SpriteFlipbook.png");
    Preview->InitPreview(nullptr);
    for (int32 F = 0; F < 10; ++F)
    {
        // A frame is two calls and the second adds no time, so ten rounds bring the preview to
        // about 0.33 s.
        Preview->Tick(1.0f / 30.0f);
        Preview->Tick(1.0f / 30.0f);
    }
    ASSERT_FALSE(Preview->PartSysComp->EmitterInstances.empty());
    EXPECT_EQ(Preview->PartSysComp->EmitterInstances[0]->ActiveParticles, 1);
    const FImage Frame = Draw(Context, Preview->PartSysComp, 48, 48, 1.25f);
    EXPECT_TRUE(MatchesImageFixture(Frame, "VFXSpriteSetPreviewTwoLayers.png"));
}
} // namespace
