// The top screen's information panels drawn headless by the OpenGL backend
// at half the layout's size with the JA font of the built game tree, opened
// through the party menu over the content's scene 34: a party of three
// unions (two normal, one guest), the world map as the place, money, the
// battle rank and the union counts.
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanels.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelMainMenu.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"

#include <gtest/gtest.h>

namespace
{
// Renders five information panels of the top screen into one picture, filled from plan data
// written by the test itself. The words, system values, money, party and faces go into the sheets
// first, the field links are replaced so that the place can be named, and only then is the party
// menu opened and given time to settle. The field manager and the links are global, so the fixture
// saves both in SetUp and puts them back in TearDown.
constexpr int32 GShotWidth = 640;
constexpr int32 GShotHeight = 360;
// Where a "unit_characters" row keeps its face number.
constexpr int32 GFaceAt = 108;

class DaxPartyTopPanelImageTest : public FPellBattleImageTest
{
protected:
    // The scene start names the classes of the panels to be drawn along with the controller, the
    // command menu and the cursor.
    void SetUp() override
    {
        StartScene<UDaxMenuPartyTopCtrl, UDaxMenuPartyTopPanelMainMenu, UDaxMenuInfoPanelCursor,
                   UDaxMenuPartyTopPanelBattleRank, UDaxMenuPartyTopPanelMoney, UDaxMenuPartyTopPanelNow,
                   UDaxMenuPartyTopPanelUnion, UDaxMenuPartyTopPanelUnionUnitNum>();
        StartManagers();
        Field = ConstructObject<UQuorField>();
        Field->AddToRoot();
        SavedField = GQuorField;
        GQuorField = Field;
        // A copy of the whole set of links, as the test overwrites several of its functions.
        SavedFieldLinks = PellMenu_GetFieldLinks();
    }
    void TearDown() override
    {
        // The menu is closed first, while the test's field and links still stand, since its panels
        // may ask them until they are gone. The base class is torn down after both globals are
        // restored.
        if (UDaxMenuParty* Party = DaxMenuParty_Get())
            Party->CloseAll();
        PellMenu_GetFieldLinks() = SavedFieldLinks;
        GQuorField = SavedField;
        Field->RemoveFromRoot();
        FPellBattleImageTest::TearDown();
    }

    // Turns label and text pairs into the encoded rows of a word sheet, each text closed by an end
    // code. The texts are views and are encoded before the call returns, so literals can be
    // passed.
    void Labels(int32 Sheet, const std::vector<std::pair<const TCHAR*, std::u16string_view>>& List)
    {
        std::vector<std::pair<FString, FPellCodes>> Rows;
        for (const auto& [Label, Text] : List)
            Rows.push_back({Label, FCodes().Text(Text).End()});
        TopInfoKit::WordRows(Sheets, Sheet, Rows);
    }

    UQuorField* Field = nullptr;
    UQuorField* SavedField = nullptr;
    FPellMenuFieldLinks SavedFieldLinks;
};

TEST_F(DaxPartyTopPanelImageTest, ThreeUnionsWithTheirCountsPlaceMoneyAndRank)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UseGameTree();
    FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
    ImportMenuMaterials();
    // The helpers above and below assert inside themselves, which ends only the helper, so the
    // test looks for a fatal failure after each stage that loads content.
    ASSERT_FALSE(HasFatalFailure());
    FPellBattleSceneImport::ImportContentScenes(TEXT("MENU_0040_00"), "MENU_0040_00_JA.t3d", true);
    ASSERT_FALSE(HasFatalFailure());
    LoadBenchDigits();
    ASSERT_FALSE(HasFatalFailure());
    Menu->PrepareResident();
    // With no game font there is nothing to compare, and the test ends without a picture.
    if (!UseGameFont())
        return;

    // The content's words for the panels' captions.
    Labels(QuorPlanSheet::word_menu_caption, {{TEXT("ptop_caption_now"), u"現在地"},
                                              {TEXT("ptop_caption_btl_rank"), u"バトルランク"},
                                              {TEXT("ptop_count_union"), u"ユニオン"},
                                              {TEXT("ptop_count_leader"), u"リーダー"},
                                              {TEXT("ptop_count_unit"), u"ユニット"},
                                              {TEXT("ptop_count_slash"), u"／"},
                                              {TEXT("ptop_count_kumi"), u"組"},
                                              {TEXT("ptop_count_nin"), u"人"},
                                              {TEXT("ptop_union_ap"), u"AP"},
                                              {TEXT("ptop_union_ap_charge"), u"チャージ"},
                                              {TEXT("ptop_union_hp"), u"HP"}});
    Labels(QuorPlanSheet::word_menu_misc,
           {{TEXT("unknown"), u"？？？"}, {TEXT("guest"), u"援軍"}, {TEXT("etc_type_divider"), u"／"}});
    Labels(QuorPlanSheet::word_map, {{TEXT("GOTO_WORLD_001"), u"ワールドマップ"}});
    // The functions capture nothing, so they hold no reference into this test and can be called at
    // any time until the fixture puts the old links back.
    PellMenu_GetFieldLinks().HasField = [] { return true; };
    PellMenu_GetFieldLinks().GetMapName = [] { return FString(TEXT("WLD_0000_MP0")); };
    PellMenu_GetFieldLinks().GetAreaName = [] { return FString(TEXT("WLD_WRLD")); };

    // Two normal unions (the second with the "隊" pattern) and a guest.
    TopInfoKit::SystemWork(Sheets, 27, 3, 5);
    TopInfoKit::Money(Sheets, 1234567);
    TopInfoKit::MakeParty(
        Sheets, {u"アレン", u"ミラ", u"ゴード"},
        {{1, 0, 2, 0, -1, 1850, 12, 3}, {1, 0, 1, 1, 0, 1420, 10, 2}, {1, 1, 0, 2, -1, 2600, 15, 4}},
        {TopInfoKit::LeaderPattern(u"隊")});
    // The leaders' faces: "face_battle" rows 0-2 of the game tree's tables.
    for (int32 C = 0; C < 3; ++C)
    {
        // Row C gets face number C, and the picture loaded next is named by the same number: row 1
        // uses face 1 and "tx_face_pc01". The two have to agree for a leader to get the right
        // face.
        Sheets.Poke<uint16>(QuorPlanSheet::unit_characters, C, GFaceAt, uint16(C));
        LoadPicture(TEXT("MENU_9400_00_INTER"), *FString::Printf(TEXT("tx_face_pc%02d"), C));
    }
    ASSERT_FALSE(HasFatalFailure());
    // Run after the face numbers and pictures are in place; the check that follows stops the test
    // if face 0 did not get a texture.
    Menu->Init();
    ASSERT_NE(Menu->GetFaceTexture(0), nullptr);
    // All nine values are 1, so no command is missing or greyed. That includes the union board, on
    // which the unit-count panel depends.
    for (int32 Item = 0; Item < DAXPARTYTOP_TITLE_JUMP; ++Item)
        Field->SetIntWork(DAXPARTYTOP_WORK_KIND, DAXPARTYTOP_WORK_FIRST + Item, 1);

    UDaxMenuParty* Party = DaxMenuParty_Get();
    ASSERT_NE(Party, nullptr);
    Party->SetOpen(1, 0);
    UDaxMenuPartyTopCtrl* Top = Party->GetTopCtrl();
    ASSERT_NE(Top, nullptr);
    // Gives the panels time to finish opening, since the loop below accepts only fully open ones.
    Frames(60);
    TArray<UPellWindow*> Shown;
    // The order matters: the union slot comes first, so the union panel is Shown[0], which the
    // cast below relies on. A panel that is missing or not open ends the test with its slot
    // number.
    for (int32 Slot : {TopInfoKit::UNION_SLOT, TopInfoKit::NOW_SLOT, TopInfoKit::MONEY_SLOT,
                       TopInfoKit::COUNT_SLOT, TopInfoKit::RANK_SLOT})
    {
        UPellWindow* Panel = Top->FindPanelWindow(Slot);
        ASSERT_NE(Panel, nullptr) << Slot;
        ASSERT_EQ(Panel->GetState(), PELLWINDOW_OPEN) << Slot;
        Shown.push_back(Panel);
    }
    auto* Unions = Cast<UDaxMenuPartyTopPanelUnion>(Shown[0]);
    ASSERT_NE(Unions, nullptr);
    // All three unions must be there, the guest included, before the picture is taken.
    ASSERT_EQ(Unions->Unions.size(), size_t(3));
    PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, FLinearColor(0.10f, 0.12f, 0.16f, 1.0f), Shown,
                            "PartyTopInfoPanels.png");
}
} // namespace
