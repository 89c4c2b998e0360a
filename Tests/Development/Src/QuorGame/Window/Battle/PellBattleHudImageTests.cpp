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

// Gives the two sheets that the test writes into their rows before the managers start. The sizes
// are bytes per row and must cover the offsets used below: the int32 at 44 ends at byte 48 of 64,
// and the single byte at 6 lies within 16.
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
};

TEST_F(PellBattleHudImageTest, GaugeAtSevenHundredWithTheLinkNumberAndThePopups)
{
    // Everything below ends in a drawn picture, so the image context is made and checked before
    // any content is imported.
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    FSourceShaderDirectory Shaders;
    ImportMenuMaterials();
    FSceneImport::ImportContentScenes(TEXT("MENU_0030_00"), "MENU_0030_00_JA.t3d", true);
    FSceneImport::ImportContentScenes(TEXT("MENU_0020_01"), "MENU_0020_01_JA.t3d", true);
    FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
    LoadBenchDigits();

    // The values are in the sheets before the windows exist, so the gauge and the link number find
    // them from the first tick.
    Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, 44, 700);
    Sheets.Poke<uint8>(QuorPlanSheet::t_encount_info, 0, 6, 3);
    // CreateWindow returns an id and FindWindow turns it into a pointer. The window manager keeps
    // the windows, so the test deletes none of them.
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
    // Twelve ticks are 0.4 seconds, enough for the gauge and the link number to finish opening.
    for (int32 I = 0; I < 12; ++I)
    {
        Gauge->Tick(1.0f / 30.0f);
        Link->Tick(1.0f / 30.0f);
    }
    // Three ticks are 0.1 seconds, which leaves the pop-ups in the middle of their opening. The
    // casts give the list one element type, which the loop needs to deduce it.
    for (UPellWindow* Popup : {static_cast<UPellWindow*>(Ap), static_cast<UPellWindow*>(Money),
                               static_cast<UPellWindow*>(Item)})
        for (int32 I = 0; I < 3; ++I)
            Popup->Tick(1.0f / 30.0f);
    // The states are checked before the shot, so a changed opening time fails here by name and
    // does not show only as a different picture.
    ASSERT_EQ(Gauge->GetState(), PELLWINDOW_OPEN);
    ASSERT_EQ(Link->GetState(), PELLWINDOW_OPEN);
    ASSERT_EQ(Ap->GetState(), PELLWINDOW_OPENING);

    // The manager's whole window list is drawn, so a window added above gets into the picture
    // without being named here.
    PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, FLinearColor(0.08f, 0.1f, 0.08f, 1.0f),
                            Windows->Windows, "BattleTensionGaugeAndPopups.png");
}
} // namespace
