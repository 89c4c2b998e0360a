// The settings system and graphics pages drawn headless by the OpenGL
// backend at half the layout's size with the JA font and plan data of the
// built game tree, opened through the info menu over the content's scene 45
// and scroll-bar materials:
// each page with the cursor on its first row at its top, then on its last
// row with the list scrolled to its end.
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/SettingPageImageTestKit.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanDataBase.h"
#include "Tests/Platform/Render/SceneTestKit.h"

namespace
{
class DaxMenuInfoSettingPageImageTest : public FSettingPageImageTest
{
protected:
    void TearDown() override
    {
        if (Loaded)
            Loaded->RemoveFromRoot();
        FSettingPageImageTest::TearDown();
    }

    // The screen opened over the game tree's pictures, scene, font and plan
    // data; null (with a failure) when a piece is missing.
    UDaxMenuInfoSettingCtrl* OpenScreen()
    {
        if (!LoadSettingPictures())
            return nullptr;
        if (HasFatalFailure() || !ImportSettingScene())
            return nullptr;
        FString Error;
        Loaded = PlanData_LoadSheetSet(TEXT("JA"), &Error);
        if (!Loaded)
        {
            ADD_FAILURE() << "the game tree's plan data (PlanDataContent): " << Error.ToUtf8();
            return nullptr;
        }
        Loaded->AddToRoot();
        PlanData_SetSheetSet(Loaded);
        return FinishSettingScene() ? OpenSettingCtrl() : nullptr;
    }

    FSourceShaderDirectory Shaders;
    UQuorPlanDataBase* Loaded = nullptr;
};

TEST_F(DaxMenuInfoSettingPageImageTest, TheSystemPageAtItsTopThenScrolledToItsEnd)
{
    FImageTestContext Context(ShotWidth, ShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UDaxMenuInfoSettingCtrl* Ctrl = OpenScreen();
    if (!Ctrl)
        return;
    // 1280 x 720 in a window, pause on, French texts, English voices and
    // battle voices on.
    Ctrl->Working.ResolutionX = 1280;
    Ctrl->Working.ResolutionY = 720;
    Ctrl->Working.DisplayFlags = 0;
    Ctrl->Working.PauseFlags = 1;
    Ctrl->Working.TextLanguage = 2;
    Ctrl->Working.SoundFlags = 0x9;
    ShootPage(Context, Ctrl, DAXSETTING_CATEGORY_SYSTEM, DAXSETTING_STATE_SYSTEM, Ctrl->SystemCursor, 1, 7, -100.0f,
              "SettingSystemPageTop.png", "SettingSystemPageEnd.png");
}

TEST_F(DaxMenuInfoSettingPageImageTest, TheGraphicsPageAtItsTopThenScrolledToItsEnd)
{
    FImageTestContext Context(ShotWidth, ShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UDaxMenuInfoSettingCtrl* Ctrl = OpenScreen();
    if (!Ctrl)
        return;
    Ctrl->Working.CharTextureLevel = 0;
    Ctrl->Working.WorldTextureLevel = 1;
    Ctrl->Working.ShadowTextureLevel = 3;
    Ctrl->Working.OtherTextureLevel = 2;
    Ctrl->Working.FrameRateLimit = 1;
    Ctrl->Working.BattleShadowLevel = 1;
    Ctrl->Working.BattleEffectLevel = 0;
    Ctrl->Working.BattleFlags = 0x5;
    Ctrl->Working.FieldCharDetailLevel = 9;
    Ctrl->Working.FieldCharClipLevel = 0;
    Ctrl->Working.FieldFlags = 1;
    ShootPage(Context, Ctrl, DAXSETTING_CATEGORY_GRAPHICS, DAXSETTING_STATE_GRAPHICS, Ctrl->GraphicsCursor, 8, 20,
              -100.0f, "SettingGraphicsPageTop.png", "SettingGraphicsPageEnd.png");
}
} // namespace
