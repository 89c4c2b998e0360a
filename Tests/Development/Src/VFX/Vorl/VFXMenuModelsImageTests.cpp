/*
 * Draws menu models through the effects' canvas scene into a small off-screen target and compares
 * the pictures with stored images. The fixture sets up the effects manager, the sheet and the mesh
 * that creating a model needs, and a test then calls MakeDrawing before it makes models.
 * MakeFigureModel swaps the created model's mesh for the sample figure, and DrawFrame renders what
 * is shown at that moment. The hook, the screen scale and the shader directory are global, so
 * TearDown puts them back.
 */
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXMenuModels.h"
#include "Development/Src/VFX/Vorl/VFXVorlSupport.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Render/MaterialShader.h"
#include "Platform/Render/Scene.h"
#include "Platform/Render/SceneView.h"
#include "Tests/Development/Src/VFX/Vorl/VorlFigureTestKit.h"
#include "Tests/Platform/Engine/MaterialTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <memory>

namespace
{
// A 1280 x 720 layout drawn at a fifth of its size.
constexpr int32 GWidth = 256, GHeight = 144;

// The sample figure as a menu model, drawn by the effects' canvas scene over
// a frame, lit by one light of that scene.
class MenuModelImageTest : public FVorlFigureTest
{
protected:
    void SetUp() override
    {
        FVorlFigureTest::SetUp();
        OldShaders = GetShaderSourceDirectory();
        VFX = std::make_unique<CVFXManager>(false);
        SetVFXHook(VFX.get());
        VFX->CreateCanvasScene();
        Sheets = std::make_unique<FVorlSheetSet>();
        Sheets->Sheet("unit_characters", {"$model_name"});
        Sheets->Row("unit_characters", {"CA0100"});
        Keep(MakeNamed<USkeletalMesh>("CA0100_00_00.CA0100_SK_00"));
        // 256 / 1280 = 0.2, which also fits the height: 720 x 0.2 = 144.
        GScreenScaleX = GScreenScaleY = float(GWidth) / 1280.0f;
    }
    void TearDown() override
    {
        // The models go first, while the canvas scene they are attached to still exists. Slots
        // that are already empty are passed over by the call itself.
        if (AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor())
            for (int32 Slot = 0; Slot < int32(Global->MenuModels.size()); ++Slot)
                MenuModel_Destroy(Slot);
        Sheets.reset();
        FVorlFigureTest::TearDown();
        ResetScreenLayout();
        // The hook is a plain pointer to the manager, so it is cleared before the manager is
        // destroyed.
        SetVFXHook(nullptr);
        VFX.reset();
        Context.reset();
        SetShaderSourceDirectory(OldShaders);
    }
    // Answers false when no drawing context can be had, before any shader path or light is
    // touched.
    bool MakeDrawing()
    {
        Context = std::make_unique<FImageTestContext>(GWidth, GHeight);
        if (!Context->IsReady())
            return false;
        SetShaderSourceDirectory(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Shaders"));
        auto* Scene = static_cast<FScene*>(static_cast<FSceneInterface*>(VFX->GetCanvasScene()));
        Scene->AmbientColor = FLinearColor(0.2f, 0.2f, 0.2f);
        auto Light = std::make_unique<FLightSceneInfo>();
        Light->LightType = LightType_Directional;
        Light->Direction = FVector(0.5f, -0.6f, 1.0f).SafeNormal();
        Light->Color = FLinearColor(0.9f, 0.9f, 0.9f);
        // The address 1 merely serves as a key for the light. No component lies behind it, so it
        // must not be dereferenced. The scene takes over the light's data from release().
        Scene->AddLight(reinterpret_cast<ULightComponent*>(1), Light.release());
        return true;
    }
    // A menu model wearing the figure.
    int32 MakeFigureModel(UMaterialInterface* Material)
    {
        const int32 Index = MenuModel_Create(0, 0);
        if (Index < 0)
            return Index;
        USkeletalMeshComponent* Body = MenuModel_GetActor(Index)->SkeletalMeshComponent;
        Body->SetSkeletalMesh(Motion.SkeletalMesh);
        Body->AnimSets = {Motion.AnimSet, FaceA.AnimSet, FaceB.AnimSet};
        Body->SetAnimTreeTemplate(Tree);
        Body->SetMaterial(0, Material);
        // A step of zero time poses the figure without moving the animation on, so each run draws
        // the same pose.
        Body->TickAnimation(0.0f);
        return Index;
    }
    // A dark frame, then the canvas scene over it, read back.
    FImage DrawFrame()
    {
        FBackBufferTarget Target(GWidth, GHeight);
        FCanvas Canvas(&Target);
        DrawCanvasTile(&Canvas, 0, 0, float(GWidth), float(GHeight), 0, 0, 1, 1,
                       FLinearColor(0.1f, 0.1f, 0.25f, 1.0f));
        // The 64-bit show flags are passed as two halves, the low 32 bits first.
        VFX->DrawCanvasScene(nullptr, nullptr, &Canvas, nullptr, uint32(SHOW_DefaultGame),
                             uint32(SHOW_DefaultGame >> 32));
        // The canvas gathers its drawing, so it has to be flushed before the picture is read back.
        Canvas.Flush();
        return Context->ReadBack();
    }

    std::unique_ptr<CVFXManager> VFX;
    std::unique_ptr<FVorlSheetSet> Sheets;
    std::unique_ptr<FImageTestContext> Context;
    FString OldShaders;
};

// Two figures stand on the screen where they are placed, the right one
// turned by a yaw and twice as large; hidden, a model leaves the picture.
TEST_F(MenuModelImageTest, FiguresStandWhereTheLayoutPlacesThem)
{
    ASSERT_TRUE(MakeDrawing()) << "no headless drawing context";
    const int32 Left = MakeFigureModel(Keep(MakeLitSkinnedMaterial(0.3f, 0.5f, 0.9f)));
    const int32 Right = MakeFigureModel(Keep(MakeLitSkinnedMaterial(0.9f, 0.5f, 0.2f)));
    ASSERT_GE(Left, 0);
    ASSERT_GE(Right, 0);
    // Set before the model is placed, because the placement works the draw scale into the matrix.
    MenuModel_GetActor(Right)->DrawScale = 2.0f;
    // Points are in units of the 1280 x 720 layout: (400, 600) lands at pixel (80, 120) and (880,
    // 600) at (176, 120).
    MenuModel_Place(Left, 400.0f, 600.0f, 0.0f, 0, 0, 0);
    // 8192 of 65536 units is a yaw of 45 degrees.
    MenuModel_Place2(Right, 880.0f, 600.0f, 0.0f, 0, 8192, 0);
    MenuModel_Show(Left, true);
    MenuModel_Show(Right, true);
    EXPECT_TRUE(MatchesImageFixture(DrawFrame(), "MenuModelsTwoFigures.png"));

    MenuModel_Show(Right, false);
    EXPECT_TRUE(MatchesImageFixture(DrawFrame(), "MenuModelsLeftFigure.png"));
}
} // namespace
