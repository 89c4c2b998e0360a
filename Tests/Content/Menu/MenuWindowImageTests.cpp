// General windows drawn by the OpenGL backend with the window skin and the
// scroll-bar materials of the game tree's menu package: the plain, mirrored
// and doubled frames and a vertical scroll bar beside a list of ten items of
// which four show.
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"
#include "Tests/Support/ImageTestSupport.h"

namespace
{
constexpr int32 GWidth = 320;
constexpr int32 GHeight = 200;

class MenuWindowImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Material tiles draw with their materials' shaders.
        appRegisterEngineClasses();
        // The menu package also holds the menu effects.
        UVFXParticleSystem::StaticClass();
        UObject::StaticInitClasses();
        GFileManager->SetBaseDir(FString::FromUtf8(std::string(VDK_GAME_DIR) + "/Binaries"));
        ResetPackageSearchPaths();
        ResetScreenLayout();
        Menu = UPellMenuManager::CreateInstance();
    }
    void TearDown() override
    {
        UPellMenuManager::DestroyInstance();
        UObject::StaticExit();
        GFileManager->SetBaseDir(FString());
    }
    // An open window of that frame style and colour over the menu skin.
    UPellGeneralWindow* MakeWindow(float X, float Y, float W, float H, uint8 Style, const FLinearColor& Color)
    {
        auto* Window = ConstructObject<UPellGeneralWindow>();
        Window->AddToRoot();
        Window->Init();
        Window->X = X;
        Window->Y = Y;
        Window->Width = W;
        Window->Height = H;
        Window->FrameStyle = Style;
        Window->Color = Color;
        Window->State = PELLWINDOW_OPEN;
        return Window;
    }

    UPellMenuManager* Menu = nullptr;
};

TEST_F(MenuWindowImageTest, FramesAndAScrollBarDrawFromTheMenuPackage)
{
    FImageTestContext Context(GWidth, GHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UPellGeneralWindow* Plain = MakeWindow(10, 10, 140, 100, 2, FLinearColor(0.6f, 0.8f, 1.0f, 1.0f));
    ASSERT_NE(Plain->GetSkin(), nullptr) << "window skin 0 of the game tree's menu package";
    ASSERT_EQ(Plain->GetSkin()->GetSurfaceHeight(), 64u);
    UPellGeneralWindow* Mirrored = MakeWindow(170, 10, 140, 100, 3, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
    UPellGeneralWindow* Doubled = MakeWindow(10, 130, 300, 60, 5, FLinearColor(1.0f, 1.0f, 1.0f, 0.7f));

    // A list of 100 x 16 cells at (20, 40) in the plain window's scene.
    auto* Scene = ConstructObject<UUIScene>();
    Scene->AddToRoot();
    auto* Panel = ConstructObject<UUIPanel>(Scene);
    Panel->WidgetId = 10;
    Scene->InsertChild(Panel);
    auto* List = ConstructObject<UPellUIList>(Scene);
    List->WidgetId = 11;
    List->Position = {20.0f, 40.0f};
    List->Size = {100.0f, 16.0f};
    List->m_RowCount = 4;
    Panel->InsertChild(List);
    Scene->UpdateScene(0.0f);
    Plain->UIScene = Scene;
    for (int32 N = 0; N < 5; ++N)
        ASSERT_NE(Menu->GetScrollBarMaterial(N), nullptr) << "scroll-bar material " << N;

    FBackBufferTarget Target(GWidth, GHeight);
    {
        FCanvas Canvas(&Target);
        Canvas.Clear(FLinearColor(0.02f, 0.04f, 0.12f, 1.0f));
        for (UPellGeneralWindow* Window : {Plain, Mirrored, Doubled})
            Window->Draw(&Canvas);
        // Scrolled by two rows of 16 from the top.
        Plain->DrawVerticalScrollBar(&Canvas, 10, 11, 10, 4, 2, -32.0f, 0.0f, 0.0f);
        Canvas.Flush();
    }
    const FImage Picture = Context.ReadBack();
    // For a person to look at, beside the test's output.
    const std::string Shown = (std::filesystem::current_path() / "MenuWindowFrames.png").string();
    FString Error;
    EXPECT_TRUE(appSavePng(FString::FromUtf8(Shown), Picture, Error)) << Error.ToUtf8();
    EXPECT_TRUE(MatchesImageFixture(Picture, "MenuWindowFrames.png"));
}
} // namespace
