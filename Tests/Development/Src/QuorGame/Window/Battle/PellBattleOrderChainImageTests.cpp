// The action order list and the chain number over the game's own scenes,
// drawn headless by the OpenGL backend at half the layout's size. The
// scenes' textures are made in memory in flat colours, and their material
// surfaces become textures too, so that what the windows place shows.
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleOrderChainTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"

#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Render/Canvas.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
constexpr int32 GShotWidth = 640;
constexpr int32 GShotHeight = 360;

using FSceneImport = FPellBattleSceneImport;

class PellBattleOrderChainImageTest : public FPellBattleImageTest
{
protected:
    void SetUp() override
    {
        StartScene<UPellUIList, UPellMenuData, UPellBattleActionOrderList, UPellBattleChainNum>();
        StartManagers();
    }

    // Every texture of Package in one flat colour.
    static UTexture2D* Fill(const TCHAR* Package, const TCHAR* Name, FColor C, uint32 Size = 8)
    {
        // FindObject looks a texture up and makes none: when the package holds nothing of that
        // name, Fill returns null, and a caller that needs the texture has to check for it.
        auto* Texture = FindObject<UTexture2D>(CreatePackage(Package), Name);
        return Texture ? FillFlat(Texture, C, Size) : nullptr;
    }
    // Digits 0..9 in 16-texel cells, four to a row: digit k lights k + 1 rows of four texels.
    static void FillDigits()
    {
        auto* Texture = FindObject<UTexture2D>(CreatePackage(TEXT("MENU_BENCH_0")), TEXT("tx_bench_digits"));
        // A failed ASSERT leaves just this helper; the test that called it runs on.
        ASSERT_NE(Texture, nullptr);
        TArray<uint8> Pixels(64 * 64 * 4, 0);
        for (int32 Glyph = 0; Glyph < 10; ++Glyph)
            for (int32 Row = 0; Row < 16; ++Row)
                for (int32 Col = 2; Col < 14; ++Col)
                {
                    // The lit height is (k + 1) * 16 / 10 in whole numbers: digit 0 lights 1 row,
                    // digit 4 lights 8 and digit 9 all 16. Columns 2 and 3 are lit at full height,
                    // so even digit 0 has a visible left edge.
                    const bool bLit = Row < ((Glyph + 1) * 16) / 10 || Col < 4;
                    // Digit 6 has its cell at x 32, y 16, and its first written texel, at x 34,
                    // starts at byte (16 * 64 + 34) * 4 = 4232. The outer two columns on both
                    // sides of a cell keep alpha 0, which holds neighbouring digits apart.
                    uint8* P =
                        &Pixels[(size_t((Glyph / 4) * 16 + Row) * 64 + size_t((Glyph % 4) * 16 + Col)) * 4];
                    P[0] = 255;
                    P[1] = 230;
                    P[2] = 120;
                    P[3] = bLit ? 255 : 0;
                }
        Texture->Init(64, 64, Pixels, false);
        // Point sampling keeps the texels of one cell from blending into the next when a digit is
        // scaled.
        Texture->Filter = SF_Point;
        Texture->UpdateResource();
    }
    // The image of widget Id in Scene shows Surface.
    static void Surface(UUIScene* Scene, int32 Id, UObject* With)
    {
        auto* Image = Cast<UPellUIImage>(PellUI_FindChildWidget(Scene, Id));
        ASSERT_NE(Image, nullptr) << Id;
        Image->GetImageComponent()->SetImage(With);
    }
};

TEST_F(PellBattleOrderChainImageTest, FiveActionsInOrderAndAChainOfTwelve)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    // The fills below look textures up by name, so the import has to come before them.
    FSceneImport::ImportContentScenes(TEXT("MENU_0030_00"), "MENU_0030_00_JA.t3d", true);
    Fill(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
    Fill(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate01c"), FColor(40, 60, 110, 230));
    Fill(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c"), FColor(20, 30, 60, 200));
    FillDigits();
    UUIScene* Order = Menu->GetUIScene(PELLACTORD_SCENE);
    ASSERT_NE(Order, nullptr);
    // Frames and faces in flat colours (their materials are the game tree's).
    UTexture2D* OwnFrame =
        Fill(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
    ASSERT_NE(OwnFrame, nullptr);
    auto* Blue = ConstructObject<UTexture2D>(GetTransientPackage());
    auto* Red = ConstructObject<UTexture2D>(GetTransientPackage());
    auto* Face = ConstructObject<UTexture2D>(GetTransientPackage());
    for (auto [Texture, C] :
         {std::pair{Blue, FColor(80, 160, 255, 255)}, std::pair{Red, FColor(230, 70, 60, 255)},
          std::pair{Face, FColor(240, 200, 170, 255)}})
    {
        // 64 texels of four bytes give the 256 bytes of an 8 by 8 texture, in the order red,
        // green, blue, alpha.
        TArray<uint8> Pixels;
        for (int32 I = 0; I < 64; ++I)
            for (uint8 V : {C.R, C.G, C.B, C.A})
                Pixels.push_back(V);
        Texture->Init(8, 8, Pixels, false);
        Texture->UpdateResource();
    }
    Surface(Order, 44, Blue);
    Surface(Order, 7, Red);
    Surface(Order, 45, Face);

    // Own side (unions 0-7) and enemies (8-15) alternate in the order.
    Sheets.SetRows(QuorPlanSheet::t_union_battle, int32(sizeof(FQuorPlanDatat_union_battleSt)), 16);
    for (int32 U = 8; U < 16; ++U)
        Sheets.Poke<int16>(QuorPlanSheet::t_union_battle, U,
                           offsetof(FQuorPlanDatat_union_battleSt, km_union_type), 3);
    using FActionRow = FQuorPlanDatat_battle_menu_action_listSt;
    // A caster is a unit number and a union spans five units, so dividing by five gives unions 0,
    // 8, 1, 9 and 2: own side and enemy in turn.
    const int32 Casters[] = {0, 40, 5, 45, 10};
    Sheets.SetRows(QuorPlanSheet::t_battle_menu_action_list, int32(sizeof(FActionRow)), 5);
    for (int32 R = 0; R < 5; ++R)
    {
        const int32 Sheet = QuorPlanSheet::t_battle_menu_action_list;
        Sheets.Poke<int16>(Sheet, R, offsetof(FActionRow, km_caster), int16(Casters[R]));
        Sheets.Poke<int32>(Sheet, R, offsetof(FActionRow, km_action_id), -1);
        Sheets.Poke<int32>(Sheet, R, offsetof(FActionRow, km_turn), R + 1);
        // -1 marks a target slot as empty, where 0 would name union 0. The slots are 16 bits wide,
        // hence the step of 2 bytes.
        for (int32 T = 0; T < 16; ++T)
            Sheets.Poke<int16>(Sheet, R, int32(offsetof(FActionRow, km_influence_union)) + 2 * T, -1);
    }

    auto* List =
        Windows->FindWindow<UPellBattleActionOrderList>(Windows->CreateWindow<UPellBattleActionOrderList>());
    auto* Chain = Windows->FindWindow<UPellBattleChainNum>(Windows->CreateWindow<UPellBattleChainNum>());
    ASSERT_NE(List, nullptr);
    ASSERT_NE(Chain, nullptr);
    List->CreatePanels();
    // The chain count is one global for the whole test program, so a value left by another test is
    // cleared before the window opens.
    GTestChainCount = 0;
    Chain->OpenHidden();
    Chain->SetSituation(8);
    for (int32 I = 0; I < 60; ++I)
    {
        // The override reads the global at each call, so the count is 0 for the first five ticks
        // and 12 for the other 55, about 1.8 seconds in which to open and count up.
        GTestChainCount = I < 5 ? 0 : 12;
        List->Tick(1.0f / 30.0f);
        Chain->Tick(1.0f / 30.0f);
    }
    // Both windows must be open and the counter settled on 12 first, so that no picture is taken
    // of a half-finished animation.
    ASSERT_EQ(List->GetState(), PELLWINDOW_OPEN);
    ASSERT_EQ(Chain->GetState(), PELLWINDOW_OPEN);
    ASSERT_EQ(Chain->m_ChainCounter.GetValue(), 12);

    PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, FLinearColor(0.08f, 0.1f, 0.08f, 1.0f), {List, Chain},
                            "BattleActionOrderListAndChain.png");
}
} // namespace
