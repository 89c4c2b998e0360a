// The location navigation map of the field test map TST_0010 as it draws:
// built by the field's map start from the content's row and texture, shown
// by its Kismet action, drawn through the navigation-map shader on OpenGL.
#include "Development/Src/QuorGame/Window/HelpMap/PellLocationNaviMapActions.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/GameClient.h"
#include "Platform/Render/GlobalShader.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/RenderingThread.h"
#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellLocationNaviMapTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <cmath>

namespace
{
constexpr int32 Shot = 280;

class LocationNaviMapImageTest : public FLocationNaviMapTest
{
protected:
    void TearDown() override
    {
        ResetScreenLayout();
        FLocationNaviMapTest::TearDown();
    }
    // A PNG of the content as the texture Package.Name.
    static UTexture2D* ContentTexture(const TCHAR* Package, const TCHAR* Name, const char* Png)
    {
        FImage Image;
        FString Error;
        if (!appLoadPng(FString::FromUtf8(std::string(VDK_SOURCE_DIR) + "/Content/" + Png), Image, Error))
        {
            ADD_FAILURE() << Error.ToUtf8();
            return nullptr;
        }
        auto* Texture = ConstructObject<UTexture2D>(UTexture2D::StaticClass(), CreatePackage(Package), FName(Name));
        Texture->Init(uint32(Image.SizeX), uint32(Image.SizeY), Image.Pixels, false);
        Texture->UpdateResource();
        return Texture;
    }
};

TEST_F(LocationNaviMapImageTest, TheFieldTestMapsDiscWithItsExitLinesFixedAndTurning)
{
    FImageTestContext Context(Shot, Shot);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    ResetGlobalShaderMap();
    ASSERT_NE(ContentTexture(TEXT("FLD_NAVI_TST"), TEXT("tx_navi_tst_0010"), "Menu/FLD_NAVI_TST/tx_navi_tst_0010.png"),
              nullptr);
    ASSERT_NE(ContentTexture(TEXT("MENU_1020_00_INTER"), TEXT("me1v_navi_jumpline01a"),
                             "Menu/MENU_1020_00_INTER/me1v_navi_jumpline01a.png"),
              nullptr);
    Menu->SetMenuEnable(2, 1);
    Menu->SetMenuEnable(14, 1);
    // Both exit lines of TST_0010: the second once bool work (3, 10) is set.
    Field->SetBoolWork(3, 10, true);
    PellLocationNaviMap_InstallFieldLinks();
    Field->RebuildLocationNaviMap();
    APellLocationNaviMap* Map = Maps->LocationNaviMap;
    ASSERT_NE(Map, nullptr);
    auto* Show = ConstructObject<UPellSeqAct_LocationNaviMapVisibility>(GetTransientPackage());
    Show->InputLinks[0].bHasImpulse = true;
    Show->Activated();
    // The layout's x 1000 at the shot's left edge: the disc fills 40..240.
    GScreenOffsetX = -1000.0f;

    struct FCase
    {
        const char* Fixture;
        uint8 Mode;
        int32 Yaw;
    };
    // Facing north-east: fixed keeps north up, turning puts north-east up.
    const FCase Cases[] = {{"LocationNaviMapFixed.png", 0, 8192}, {"LocationNaviMapTurning.png", 1, 8192}};
    for (const FCase& C : Cases)
    {
        Look(C.Yaw);
        Map->SetRotateMode(C.Mode);
        for (int32 Frame = 0; Frame < 24; ++Frame) // slides in from x 1400
            Map->TickNavi(1.0f / 30);
        ASSERT_EQ(Map->JumpLines.size(), 2u);
        FBackBufferTarget Target(Shot, Shot);
        {
            FCanvas Canvas(&Target);
            Canvas.Clear(FLinearColor(0.05f, 0.05f, 0.1f, 1.0f));
            Map->DrawNavi(&Canvas);
            Canvas.Flush();
        }
        FlushRenderingCommands();
        const FImage Frame = Context.ReadBack();
        // The player stands on the crossing of the two roads: the centre is
        // road (the texture's colour at the display gamma).
        const uint8* Centre = Frame.GetPixel(140, 140);
        const int32 Road[3] = {210, 190, 140};
        for (int32 Channel = 0; Channel < 3; ++Channel)
            EXPECT_NEAR(Centre[Channel], 255.0f * std::pow(Road[Channel] / 255.0f, 1.0f / appGetDisplayGamma()), 3)
                << C.Fixture << " channel " << Channel;
        // Outside the disc, in the square's corner, only the clear colour.
        for (auto [X, Y] : {std::pair{44, 44}, std::pair{236, 236}, std::pair{20, 140}})
            EXPECT_LT(Frame.GetPixel(X, Y)[1], 30) << C.Fixture << " at " << X << "," << Y;
        EXPECT_TRUE(MatchesImageFixture(Frame, C.Fixture));
    }
}
} // namespace
