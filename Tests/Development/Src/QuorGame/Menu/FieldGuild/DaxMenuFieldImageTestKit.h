// The field HUD's image tests: content PNGs put into textures, and a
// drawing read back, written beside the test's output for a person to look
// at and matched against its fixture.
#pragma once

#include "Development/Src/QuorGame/Window/PellWindow.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Render/GlobalShader.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/RenderingThread.h"
#include "Tests/Platform/Render/SceneTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <filesystem>
#include <string>

// A PNG of the content put into the texture Package.Name (made when missing).
inline UTexture2D* FieldHud_ContentTexture(const TCHAR* Package, const TCHAR* Name, const char* Png)
{
    FImage Image;
    FString Error;
    if (!appLoadPng(FString::FromUtf8(std::string(VDK_SOURCE_DIR) + "/Content/" + Png), Image, Error))
    {
        ADD_FAILURE() << Png << ": " << Error.ToUtf8();
        return nullptr;
    }
    auto* Texture = FindObject<UTexture2D>(CreatePackage(Package), Name);
    if (!Texture)
        Texture = ConstructObject<UTexture2D>(UTexture2D::StaticClass(), CreatePackage(Package), FName(Name));
    Texture->Init(uint32(Image.SizeX), uint32(Image.SizeY), Image.Pixels, false);
    Texture->UpdateResource();
    return Texture;
}

// The scene's white tile given the content's picture.
inline void FieldHud_UseContentWhiteTile()
{
    ASSERT_NE(FindObject<UTexture2D>(CreatePackage(TEXT("MENU_9900_00_INTER")), TEXT("tx_menu_white")),
              nullptr);
    ASSERT_NE(FieldHud_ContentTexture(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"),
                                      "Menu/MENU_9900_00_INTER/tx_menu_white.png"),
              nullptr);
}

// What was drawn, read back, written into Dir and matched against Fixture.
inline void FieldHud_ExpectPicture(FImageTestContext& Context, const std::filesystem::path& Dir,
                                   const char* Fixture)
{
    FlushRenderingCommands();
    const FImage Picture = Context.ReadBack();
    FString Error;
    EXPECT_TRUE(appSavePng(FString::FromUtf8((Dir / Fixture).string()), Picture, Error)) << Error.ToUtf8();
    EXPECT_TRUE(MatchesImageFixture(Picture, Fixture));
}

// A HUD panel fixture drawn on OpenGL: the shaders from the source tree,
// and the screen layout and shader map put back afterwards.
template <class TBase> class TFieldHudImageTest : public TBase
{
protected:
    void TearDown() override
    {
        ResetScreenLayout();
        ResetGlobalShaderMap();
        TBase::TearDown();
    }
    // One drawing of every window at half scale over a grey-green ground,
    // the layout shifted up by Top and left by Left so that its part from
    // (Left, Top) on is shot.
    void Shoot(FImageTestContext& Context, uint32 W, uint32 H, float Top, const char* Fixture,
               float Left = 0.0f)
    {
        GScreenScaleX = GScreenScaleY = 0.5f;
        GScreenOffsetX = -Left * 0.5f;
        GScreenOffsetY = -Top * 0.5f;
        FBackBufferTarget Target(W, H);
        {
            FCanvas Shot(&Target);
            Shot.Clear(FLinearColor(0.3f, 0.35f, 0.3f, 1.0f));
            for (UPellWindow* Window : this->Windows->Windows)
                if (Window)
                    Window->Draw(&Shot);
            Shot.Flush();
        }
        FieldHud_ExpectPicture(Context, std::filesystem::current_path(), Fixture);
    }

    FSourceShaderDirectory Shaders;
};
