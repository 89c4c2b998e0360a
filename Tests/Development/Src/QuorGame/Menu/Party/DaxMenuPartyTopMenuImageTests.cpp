// The top screen's command menu drawn headless by the OpenGL backend at half
// the layout's size with the JA font of the built game tree, opened through
// the party menu over the content's scene 34: every command listed, the
// skills greyed, the cursor on the members, the four groups apart.
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanels.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelMainMenu.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"

#include <gtest/gtest.h>

namespace
{
// Renders the command menu into a picture after checking the state it is drawn from. The fixture
// starts the window scene and the managers and puts its own field manager in the global; the test
// then loads scene, font and captions, writes the work values, opens the party menu and waits for
// the panel to settle. That order matters: content has to be loaded and the values written before
// the opening that uses them.
constexpr int32 GShotWidth = 640;
constexpr int32 GShotHeight = 360;

class DaxPartyTopMenuImageTest : public FPellBattleImageTest
{
protected:
    void SetUp() override
    {
        StartScene<UDaxMenuPartyTopCtrl, UDaxMenuPartyTopPanelMainMenu, UDaxMenuInfoPanelCursor>();
        StartManagers();
        Field = ConstructObject<UQuorField>();
        // Rooted so that garbage collection cannot take the field while only the fixture and a
        // global point to it.
        Field->AddToRoot();
        SavedField = GQuorField;
        GQuorField = Field;
    }
    void TearDown() override
    {
        // The menu closes while the test's field is still the global one; only then is the old
        // field put back and this one released. The base class goes last, as it ends what it
        // started in SetUp.
        if (UDaxMenuParty* Party = DaxMenuParty_Get())
            Party->CloseAll();
        GQuorField = SavedField;
        Field->RemoveFromRoot();
        FPellBattleImageTest::TearDown();
    }

    UQuorField* Field = nullptr;
    UQuorField* SavedField = nullptr;
};

TEST_F(DaxPartyTopMenuImageTest, EveryCommandWithTheSkillsGreyedAndTheCursorOnTheMembers)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UseGameTree();
    FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
    FPellBattleSceneImport::ImportContentScenes(TEXT("MENU_0040_00"), "MENU_0040_00_JA.t3d", true);
    // A fatal failure inside the import returns from the import only, so the test has to stop
    // itself here.
    ASSERT_FALSE(HasFatalFailure());
    Menu->PrepareResident();
    // Without the game's font the test ends early and no picture is drawn.
    if (!UseGameFont())
        return;
    // The captions as the content has them.
    Words(QuorPlanSheet::word_menu_command,
          std::vector<FPellCodes>{FCodes().Text(u"装備").End(), FCodes().Text(u"スキル").End(),
                                  FCodes().Text(u"ユニオン編成").End(), FCodes().Text(u"メンバー").End(),
                                  FCodes().Text(u"所持品").End(), FCodes().Text(u"クエスト").End(),
                                  FCodes().Text(u"マスコット").End(), FCodes().Text(u"コンフィグ").End(),
                                  FCodes().Text(u"セーブ").End(), FCodes().Text(u"タイトルへ戻る").End()},
          {DaxPartyTop_CaptionLabel(0), DaxPartyTop_CaptionLabel(1), DaxPartyTop_CaptionLabel(2),
           DaxPartyTop_CaptionLabel(3), DaxPartyTop_CaptionLabel(4), DaxPartyTop_CaptionLabel(5),
           DaxPartyTop_CaptionLabel(6), DaxPartyTop_CaptionLabel(7), DaxPartyTop_CaptionLabel(8),
           DaxPartyTop_CaptionLabel(9)});
    // Entry N is the value of command N: 1 lists it and the 2 at index 1 greys the skills. The
    // title jump has no entry.
    const int32 Work[DAXPARTYTOP_TITLE_JUMP] = {1, 2, 1, 1, 1, 1, 1, 1, 1};
    for (int32 Item = 0; Item < DAXPARTYTOP_TITLE_JUMP; ++Item)
        Field->SetIntWork(DAXPARTYTOP_WORK_KIND, DAXPARTYTOP_WORK_FIRST + Item, Work[Item]);

    UDaxMenuParty* Party = DaxMenuParty_Get();
    ASSERT_NE(Party, nullptr);
    Party->SetOpen(1, 0);
    UDaxMenuPartyTopCtrl* Top = Party->GetTopCtrl();
    ASSERT_NE(Top, nullptr);
    // With all ten commands listed, index and command number agree, so 3 is the members.
    Top->Cursor = 3;
    Frames(60);
    auto* MainMenu = Cast<UDaxMenuPartyTopPanelMainMenu>(Top->FindPanelWindow(0));
    ASSERT_NE(MainMenu, nullptr);
    ASSERT_EQ(MainMenu->GetState(), PELLWINDOW_OPEN);
    // Ten commands and the three separators between the four groups give 13 rows.
    ASSERT_EQ(MainMenu->Rows.size(), size_t(13));
    PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, FLinearColor(0.10f, 0.12f, 0.16f, 1.0f),
                            {MainMenu}, "PartyTopMainMenu.png");
}
} // namespace
