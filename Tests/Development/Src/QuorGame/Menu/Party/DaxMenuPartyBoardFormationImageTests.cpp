// The union board's formation choice as the player sees it: the formation
// board with the formation list and help over the content's scene 39 in the
// formation state, drawn headless by the OpenGL backend at half the
// layout's size with the JA font of the built game tree.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelFormBoard.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelJinHelp.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelJinSelect.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyBoardPanelTestKit.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyImageTestKit.h"

#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Engine/MaterialInstance.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace
{
// Where a "unit_characters" row keeps its face number.
constexpr int32 GFaceAt = 108;

struct FMaterialKit : FPellBattleImageTest
{
    using FPellBattleImageTest::FillNamed;
    using FPellBattleImageTest::LoadPicture;
    void TestBody() override {}
};

// The content's materials of Content/Menu/MENU_9500_00_INTER.t3d (over flat
// textures) imported into a package of the test's, and the scene's empty
// instances of the board's plate, face and frame given their parents and
// values.
void ImportBoardMaterials()
{
    const TCHAR* const Own = TEXT("BOARD_MATERIAL");
    FMaterialKit::FillNamed(Own, TEXT("tx_icon_set"), FColor(255, 255, 255, 255));
    FMaterialKit::FillNamed(Own, TEXT("tx_key_frame"), FColor(255, 255, 255, 255));
    FMaterialKit::FillNamed(Own, TEXT("tx_key_plate"), FColor(255, 255, 255, 255));
    FMaterialKit::FillNamed(Own, TEXT("tx_window_back"), FColor(200, 200, 210, 255));
    std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/Menu/MENU_9500_00_INTER.t3d", std::ios::binary);
    ASSERT_TRUE(In);
    std::stringstream Read;
    Read << In.rdbuf();
    TArray<UObject*> Objects;
    FString Error;
    ASSERT_TRUE(ImportObjectsText(FString::FromUtf8(Read.str()), CreatePackage(Own), Objects, Error))
        << Error.ToUtf8();
    for (UObject* Object : Objects)
        Object->PostLoad();
    for (const TCHAR* Name : {TEXT("mi_window_back"), TEXT("mi_key_frame"), TEXT("mi_btl_reward_face")})
    {
        auto* Imported = FindObject<UMaterialInstanceConstant>(CreatePackage(Own), Name);
        auto* Layout = FindObject<UMaterialInstanceConstant>(CreatePackage(TEXT("MENU_9500_00_INTER")), Name);
        auto* Parent = Imported ? Cast<UMaterial>(Imported->Parent) : nullptr;
        ASSERT_TRUE(Layout && Parent && Parent->CacheResourceShaders()) << FString(Name).ToUtf8();
        Layout->SetParent(Parent);
        Layout->VectorParameterValues = Imported->VectorParameterValues;
        Layout->TextureParameterValues = Imported->TextureParameterValues;
        Layout->ScalarParameterValues = Imported->ScalarParameterValues;
        Layout->PostLoad();
    }
}

class FDaxBoardFormationImageTest : public PartyShots::TPartyImageTest<FDaxBoardPanelTest>
{
protected:
    // The tree's font and frames, the board's materials, the faces of
    // characters 0-2 and the formations' words as the content has them.
    bool UseContent()
    {
        if (!UseTree())
            return false;
        ImportBoardMaterials();
        FMaterialKit::LoadPicture(TEXT("MENU_BENCH_0"), TEXT("tx_bench_digits"));
        for (int32 C = 0; C < 3; ++C)
        {
            Sheets.Poke<uint16>(QuorPlanSheet::unit_characters, C, GFaceAt, uint16(C));
            FMaterialKit::LoadPicture(TEXT("MENU_9400_00_INTER"),
                                      *FString::Printf(TEXT("tx_face_pc%02d"), C));
        }
        std::vector<std::pair<FString, FPellCodes>> Names, Helps;
        const char16_t* const Name[] = {u"基本陣形", u"鋒矢の陣", u"鋒矢の陣・弐", u"鋒矢の陣・参"};
        const char16_t* const Help[] = {u"前衛と後衛の釣り合いが取れた基本の陣形です。",
                                        u"前衛を厚くし、突撃の力を高める陣形です。",
                                        u"鋒矢の陣を鍛えた陣形です。前衛の攻撃力がさらに高まります。",
                                        u"鋒矢の陣を極めた陣形です。前衛と後衛の力が大きく高まります。"};
        for (int32 F = 0; F < BoardKit::FORMATIONS; ++F)
        {
            Names.push_back({FString::Printf(TEXT("jin_name_%d"), F), FCodes().Text(Name[F]).Close()});
            Helps.push_back({FString::Printf(TEXT("jin_help_%d"), F), FCodes().Text(Help[F]).Close()});
        }
        TopInfoKit::WordRows(Sheets, QuorPlanSheet::word_battle_jin, Names);
        TopInfoKit::WordRows(Sheets, QuorPlanSheet::msg_battle_jin, Helps);
        return !HasFailure();
    }
};

TEST_F(FDaxBoardFormationImageTest, TheWedgeChosenForTheFirstUnion)
{
    FImageTestContext Context(PartyShots::GShotWidth, PartyShots::GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    if (!UseContent())
        return;
    // Union 0 (characters 0-2), the cursor on the wedge (formation 1).
    Ctrl->CurrentState = DAXPARTYBOARD_STATE_FORMATION;
    Ctrl->m_FormationCursor = 1;
    auto* Board = Make<UDaxMenuPartyUnionBoardPanelFormBoard>(DAXPARTYBOARD_PANEL_FORM_BOARD);
    auto* Select = Make<UDaxMenuPartyUnionBoardPanelJinSelect>(DAXPARTYBOARD_PANEL_JIN_SELECT);
    auto* Help = Make<UDaxMenuPartyUnionBoardPanelJinHelp>(DAXPARTYBOARD_PANEL_JIN_HELP);
    ASSERT_NE(Board, nullptr);
    ASSERT_NE(Select, nullptr);
    ASSERT_NE(Help, nullptr);
    Board->SetUnion(0, 1);
    Board->SetFormation(1, 1);
    Help->SetFormation(1, 1);
    // The help's texts shown, the board raised.
    Frames(8);
    ASSERT_FLOAT_EQ(Board->m_Slide, 1.0f);
    Shoot(Context, {Board, Select, Help}, "PartyBoardFormation.png");
}
} // namespace
