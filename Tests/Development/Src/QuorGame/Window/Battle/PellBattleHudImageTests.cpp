// The tension gauge and the number pop-ups over the game's own scenes,
// drawn headless by the OpenGL backend at half the layout's size. The
// scenes' textures are made in memory in flat colours; the menu materials
// are the game tree's own, over those textures.
#include "Development/Src/QuorGame/Window/Battle/PellBattleHudNumbers.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleTotalTensionGauge.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/ImageFile.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleHudTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"
#include "Tests/Platform/Render/SceneTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
constexpr int32 GShotWidth = 640;
constexpr int32 GShotHeight = 360;

using FSceneImport = FPellBattleSceneImport;

class PellBattleHudImageTest : public FPellBattleImageTest
{
protected:
    void SetUp() override
    {
        StartScene();
        Sheets.SetRows(QuorPlanSheet::t_battle_mainwork, 64, 1);
        Sheets.SetRows(QuorPlanSheet::t_encount_info, 16, 1);
        StartManagers();
    }

    // A texture of Package in one flat colour, made when missing.
    static UTexture2D* Fill(const TCHAR* Package, const TCHAR* Name, FColor C, uint32 Size = 8)
    {
        UPackage* Outer = CreatePackage(Package);
        auto* Texture = FindObject<UTexture2D>(Outer, Name);
        if (!Texture)
            Texture = ConstructObject<UTexture2D>(UTexture2D::StaticClass(), Outer, FName(Name));
        return FillFlat(Texture, C, Size);
    }
    // The digit strip of the content tree.
    static void FillDigits()
    {
        auto* Texture = FindObject<UTexture2D>(CreatePackage(TEXT("MENU_BENCH_0")), TEXT("tx_bench_digits"));
        ASSERT_NE(Texture, nullptr);
        FImage Strip;
        FString Error;
        ASSERT_TRUE(appLoadPng(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Menu/MENU_BENCH_0/tx_bench_digits.png"),
                               Strip, Error))
            << Error.ToUtf8();
        Texture->Init(Strip.SizeX, Strip.SizeY, Strip.Pixels, false);
        Texture->Filter = SF_Point;
        Texture->UpdateResource();
    }
    // The menu materials of the game tree, over flat textures.
    static void ImportMenuMaterials()
    {
        Fill(TEXT("MENU_9500_00_INTER"), TEXT("tx_icon_set"), FColor(255, 255, 255, 255));
        Fill(TEXT("MENU_9500_00_INTER"), TEXT("tx_key_frame"), FColor(255, 255, 255, 255));
        Fill(TEXT("MENU_9500_00_INTER"), TEXT("tx_key_plate"), FColor(255, 255, 255, 255));
        Fill(TEXT("MENU_9500_00_INTER"), TEXT("tx_window_back"), FColor(40, 40, 60, 220));
        std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/Menu/MENU_9500_00_INTER.t3d", std::ios::binary);
        ASSERT_TRUE(In);
        std::stringstream Read;
        Read << In.rdbuf();
        TArray<UObject*> Objects;
        FString Error;
        ASSERT_TRUE(ImportObjectsText(FString::FromUtf8(Read.str()), CreatePackage(TEXT("MENU_9500_00_INTER")),
                                      Objects, Error))
            << Error.ToUtf8();
        for (UObject* Object : Objects)
            Object->PostLoad();
    }
};

TEST_F(PellBattleHudImageTest, GaugeAtSevenHundredWithTheLinkNumberAndThePopups)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    FSourceShaderDirectory Shaders;
    ImportMenuMaterials();
    FSceneImport::ImportContentScenes(TEXT("MENU_0030_00"), "MENU_0030_00_JA.t3d", true);
    FSceneImport::ImportContentScenes(TEXT("MENU_0020_01"), "MENU_0020_01_JA.t3d", true);
    Fill(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
    FillDigits();

    Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, 44, 700);
    Sheets.Poke<uint8>(QuorPlanSheet::t_encount_info, 0, 6, 3);
    auto* Gauge = Windows->FindWindow<UPellBattleTotalTensionGauge>(
        Windows->CreateWindow<UPellBattleTotalTensionGauge>());
    auto* Link = Windows->FindWindow<UPellBattleLinkNum>(Windows->CreateWindow<UPellBattleLinkNum>());
    auto* Ap = Windows->FindWindow<UPellBattleApRecoverNum>(Windows->CreateWindow<UPellBattleApRecoverNum>());
    auto* Money = Windows->FindWindow<UPellBattleChainBonusMoney>(Windows->CreateWindow<UPellBattleChainBonusMoney>());
    auto* Item = Windows->FindWindow<UPellBattleChainBonusNum>(Windows->CreateWindow<UPellBattleChainBonusNum>());
    ASSERT_TRUE(Gauge && Link && Ap && Money && Item);
    Gauge->Open();
    Gauge->SetSituation(8);
    Link->Display();
    // The pop-ups half way in.
    Ap->SetNumber(35);
    Money->SetNumber(1200);
    Item->SetNumber(4);
    for (int32 I = 0; I < 12; ++I)
    {
        Gauge->Tick(1.0f / 30.0f);
        Link->Tick(1.0f / 30.0f);
    }
    for (UPellWindow* Popup : {static_cast<UPellWindow*>(Ap), static_cast<UPellWindow*>(Money),
                               static_cast<UPellWindow*>(Item)})
        for (int32 I = 0; I < 3; ++I)
            Popup->Tick(1.0f / 30.0f);
    ASSERT_EQ(Gauge->GetState(), PELLWINDOW_OPEN);
    ASSERT_EQ(Link->GetState(), PELLWINDOW_OPEN);
    ASSERT_EQ(Ap->GetState(), PELLWINDOW_OPENING);

    GScreenScaleX = GScreenScaleY = 0.5f;
    FBackBufferTarget Target(GShotWidth, GShotHeight);
    {
        FCanvas Canvas(&Target);
        Canvas.Clear(FLinearColor(0.08f, 0.1f, 0.08f, 1.0f));
        for (UPellWindow* Window : Windows->Windows)
            if (Window)
                Window->Draw(&Canvas);
        Canvas.Flush();
    }
    const FImage Picture = Context.ReadBack();
    const std::string Shown = (std::filesystem::current_path() / "BattleTensionGaugeAndPopups.png").string();
    FString Error;
    EXPECT_TRUE(appSavePng(FString::FromUtf8(Shown), Picture, Error)) << Error.ToUtf8();
    EXPECT_TRUE(MatchesImageFixture(Picture, "BattleTensionGaugeAndPopups.png"));
}
} // namespace
