// The location-map screen as a person sees it: opened through the field
// menu on the map row of the kit with the field test map's texture, drawn
// on OpenGL with the content's map material, scroll arrows and exit lines;
// then panned to the right and zoomed in by a pad take, and cancelled.
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Material.h"
#include "Platform/Render/GlobalShader.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/RenderingThread.h"
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldImageTestKit.h"
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelLocationMapTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

namespace
{
constexpr int32 ShotX = 640, ShotY = 360;

class LocationMapImageTest : public FLocationMapPadTest
{
protected:
    void SetUp() override
    {
        FLocationMapPadTest::SetUp();
        // Canvas material tiles draw with their materials' shaders.
        appRegisterMaterialClasses();
    }
    void TearDown() override
    {
        GScreenScaleX = GScreenScaleY = 1.0f;
        FLocationMapPadTest::TearDown();
    }
    static std::string ReadSource(const std::string& Relative)
    {
        std::ifstream In(std::string(VDK_SOURCE_DIR) + "/" + Relative, std::ios::binary);
        std::stringstream S;
        S << In.rdbuf();
        return S.str();
    }
    // The content's map material given to the scene's (empty) map material.
    static void ImportMapMaterial()
    {
        ASSERT_NE(FieldHud_ContentTexture(TEXT("LMAP_MATERIAL"), TEXT("tx_lmap_none"),
                                          "Menu/MENU_1020_01_INTER/tx_lmap_none.png"),
                  nullptr);
        TArray<UObject*> Objects;
        FString Error;
        ASSERT_TRUE(ImportObjectsText(FString::FromUtf8(ReadSource("Content/Menu/MENU_1020_01_INTER.t3d")),
                                      CreatePackage(TEXT("LMAP_MATERIAL")), Objects, Error))
            << Error.ToUtf8();
        for (UObject* Object : Objects)
            Object->PostLoad();
        auto* Imported =
            FindObject<UMaterialInstanceConstant>(CreatePackage(TEXT("LMAP_MATERIAL")), TEXT("mi_lmap"));
        auto* Scenes =
            FindObject<UMaterialInstanceConstant>(CreatePackage(TEXT("MENU_1020_01_INTER")), TEXT("mi_lmap"));
        ASSERT_NE(Imported, nullptr);
        ASSERT_NE(Scenes, nullptr);
        auto* Parent = Cast<UMaterial>(Imported->Parent);
        ASSERT_NE(Parent, nullptr);
        ASSERT_TRUE(Parent->CacheResourceShaders());
        Scenes->SetParent(Imported->Parent);
        Scenes->VectorParameterValues = Imported->VectorParameterValues;
        Scenes->TextureParameterValues = Imported->TextureParameterValues;
        Scenes->PostLoad();
    }
    void Shoot(FImageTestContext& Context, UDaxMenuFieldPanelLocationMap& Screen, const char* Fixture)
    {
        FBackBufferTarget Shot(ShotX, ShotY);
        {
            FCanvas Canvas(&Shot);
            Canvas.Clear(FLinearColor(0.02f, 0.02f, 0.05f, 1.0f));
            Screen.Draw(&Canvas);
            Canvas.Flush();
        }
        // Kept in the test's working folder, not the take's scratch tree.
        FieldHud_ExpectPicture(Context, SavedDir, Fixture);
    }
};

TEST_F(LocationMapImageTest, TheOpenedMapThenPannedRightAndZoomedIn)
{
    FImageTestContext Context(ShotX, ShotY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    ResetGlobalShaderMap();
    ASSERT_NO_FATAL_FAILURE(ImportMapMaterial());
    Menu->LocationMapTexture = FieldHud_ContentTexture(TEXT("FLD_NAVI_TST"), TEXT("tx_navi_tst_0010"),
                                                       "Menu/FLD_NAVI_TST/tx_navi_tst_0010.png");
    ASSERT_NE(Menu->LocationMapTexture, nullptr);
    for (const char* Arrow : {"left", "right", "up", "down"})
    {
        const std::string Name = std::string("tx_scroll_arrow_") + Arrow;
        ASSERT_NE(FieldHud_ContentTexture(TEXT("MENU_9000_00_INTER"), *FString::FromUtf8(Name),
                                          ("Menu/MENU_9000_00_INTER/" + Name + ".png").c_str()),
                  nullptr);
    }
    // Both exit lines; the player at the crossing of the roads.
    Field->SetBoolWork(3, 10, true);
    Pawn->Location = FVector(1000.0f, -4000.0f, 100.0f);
    GScreenScaleX = GScreenScaleY = 0.5f;

    UDaxMenuFieldPanelLocationMap* Screen = OpenThroughFieldMenu();
    ASSERT_NE(Screen, nullptr);
    ASSERT_EQ(Screen->JumpStarts.size(), 2u);
    Shoot(Context, *Screen, "LocationMapOpened.png");

    // The take: right for 10 frames (5000 units), zoom in for a second,
    // then cancel.
    WriteTake(PanZoomCancelTake());
    Start_KeyInfoReplay(LmapTake);
    ASSERT_TRUE(KeyInfo_IsReplaying());
    for (int32 I = 0; I < 40; ++I)
        ReplayFrame();
    EXPECT_FLOAT_EQ(Screen->ViewY, 1000.0f);
    EXPECT_NEAR(Screen->Zoom, LmapZoomMin, 1e-3f);
    Shoot(Context, *Screen, "LocationMapPannedZoomedIn.png");
    ReplayFrame();
    ExpectClosedByTheFieldMenu(Screen, "cancelled");
}
} // namespace
