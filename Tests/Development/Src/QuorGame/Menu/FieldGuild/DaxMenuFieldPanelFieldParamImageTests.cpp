// The dash gauge as it draws on OpenGL: the content's scene with its bar
// material M_DashGauge over the content's bar texture, half full while
// walking and while sprinting, pictured against its fixtures.
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelFieldParam.h"

#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldImageTestKit.h"
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelActStatusTestKit.h"

#include <fstream>
#include <sstream>

namespace
{
// The gauge's corner of the layout at half scale: x 1136..1264, y 344..600.
constexpr int32 ShotW = 64, ShotH = 128;
constexpr float ShotLeft = 1136.0f, ShotTop = 344.0f;

class DaxMenuFieldPanelFieldParamImageTest : public TFieldHudImageTest<FFieldHudPanelTest>
{
protected:
    // The scene's stand-ins given the content: a white tile for the frame
    // pieces, and the bar instance under the content's material M_DashGauge.
    void UseContentLook()
    {
        UPackage* Hud = CreatePackage(TEXT("MENU_1040_00_INTER"));
        ASSERT_NO_FATAL_FAILURE(FieldHud_UseContentWhiteTile());
        UTexture2D* Bar = FieldHud_ContentTexture(TEXT("MENU_1040_00_INTER"), TEXT("tx_dash_bar"),
                                                  "Menu/MENU_1040_00_INTER/tx_dash_bar.png");
        ASSERT_NE(Bar, nullptr);

        std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/Menu/MENU_1040_00_INTER.t3d",
                         std::ios::binary);
        ASSERT_TRUE(In);
        std::stringstream Read;
        Read << In.rdbuf();
        // The material alone: the instance and the effects stand in already.
        std::string Text = Read.str();
        Text = Text.substr(0, Text.find("// The bar of scene 49"));
        TArray<UObject*> Objects;
        FString Error;
        ASSERT_TRUE(ImportObjectsText(FString::FromUtf8(Text), Hud, Objects, Error)) << Error.ToUtf8();
        for (UObject* Object : Objects)
            Object->PostLoad();
        auto* Material = FindObject<UMaterial>(Hud, TEXT("M_DashGauge"));
        ASSERT_NE(Material, nullptr);
        ASSERT_TRUE(Material->CacheResourceShaders());
        auto* Instance = FindObject<UMaterialInstanceConstant>(Hud, TEXT("mi_dash_gauge"));
        ASSERT_NE(Instance, nullptr);
        ASSERT_TRUE(Instance->SetParent(Material));
        Instance->SetTextureParameterValue(FName(TEXT("Texture")), Bar);
    }
};

TEST_F(DaxMenuFieldPanelFieldParamImageTest, HalfFullWalkingAndSprinting)
{
    FImageTestContext Context(ShotW, ShotH);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    // The engine's classes, with the canvas's drawer of material tiles.
    appRegisterEngineClasses();
    ResetGlobalShaderMap();
    UseContentLook();
    ASSERT_FALSE(HasFatalFailure());
    auto* Gauge = OpenPanel<UDaxMenuFieldPanelFieldParam>();
    ASSERT_NE(Gauge, nullptr);
    for (const auto& [bSprinting, Fixture] :
         {std::pair{false, "DashGaugeHalfWalking.png"}, std::pair{true, "DashGaugeHalfSprinting.png"}})
    {
        Player->DashGauge = 0.5f;
        Player->StateA = bSprinting ? (Player->StateA | QPCA_DASH) : (Player->StateA & ~QPCA_DASH);
        Frame();
        Shoot(Context, ShotW, ShotH, ShotTop, Fixture, ShotLeft);
    }
}
} // namespace
