// The small unit-info screen as the party menu manager drives it: its panel
// shown only while the screen is shown with a unit, the menu background it
// took given back once at its close, its background panel over its scene;
// and the disc-swap panel's hold on streaming and on the pause lock.
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuInfoPanelDiskSwap.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSmallCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSmallPanelBg.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSmallPanelMain.h"
#include "Platform/Engine/UIScene.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The common windows' kit's controller, once in this test program.
IMPLEMENT_CLASS(APellTestPauseController)

class FDaxPartySmallTest : public FPellCommonWindowTest
{
protected:
    // A null class ends the set-up at its ASSERT, before the scene import, and Party then stays
    // null.
    void SetUp() override
    {
        for (UClass* C : {UDaxMenuPartyUnitInfoSmallCtrl::StaticClass(),
                          UDaxMenuPartyUnitInfoSmallPanelMain::StaticClass(),
                          UDaxMenuPartyUnitInfoSmallPanelBg::StaticClass(),
                          UDaxMenuInfoPanelDiskSwap::StaticClass(), AQuorPlayerController::StaticClass()})
            ASSERT_NE(C, nullptr);
        FPellCommonWindowTest::SetUp();
        // The ASSERTs inside a called function return only from that function, so the check after
        // the import is what stops the set-up when the scene could not be loaded.
        ImportContentScenes(TEXT("MENU_0040_00"), "MENU_0040_00_JA.t3d", true);
        ASSERT_FALSE(HasFatalFailure());
        Party = DaxMenuParty_Get();
        ASSERT_NE(Party, nullptr);
    }
    // The screen is closed before the kit's own tear-down, whether or not the test closed it.
    // Party is null when SetUp ended early.
    void TearDown() override
    {
        if (Party)
            Party->SetUnitInfoSmallOpen(0);
        FPellCommonWindowTest::TearDown();
    }

    // Opens through the party menu, as the game's own callers would, and hands back the controller
    // the menu now holds. It can be null, so each test asserts it before use.
    UDaxMenuPartyUnitInfoSmallCtrl* OpenSmall()
    {
        Party->SetUnitInfoSmallOpen(1);
        return Party->GetUnitInfoSmallCtrl();
    }
    // Frames enough for any of the panel's layers to end.
    void Settle()
    {
        // Twenty frames with a step of 0.5 advance the panel by 10 in all, against the plain
        // Frame() used where a single frame is enough.
        for (int32 I = 0; I < 20; ++I)
            Frame({}, 0.5f);
    }

    // Null until SetUp has fetched it; the fixture only borrows it.
    UDaxMenuParty* Party = nullptr;
};

TEST_F(FDaxPartySmallTest, ThePanelShowsOnlyWhileShownWithAUnit)
{
    UDaxMenuPartyUnitInfoSmallCtrl* Small = OpenSmall();
    ASSERT_NE(Small, nullptr);
    EXPECT_EQ(Small->GetUIScene(), Menu->GetUIScene(DAXPARTYSMALL_SCENE));
    UDaxMenuPartyUnitInfoSmallPanelMain* Main = Small->GetMainPanel();
    ASSERT_NE(Main, nullptr);
    // Made hidden: its first frame ends the hide.
    Frame();
    EXPECT_FALSE(Main->IsActive()) << Main->GetState();
    struct FCase
    {
        int32 Shown;
        int32 Unit;
        bool bVisible;
    };
    // One screen goes through all the rows, so each starts from the state the row before left.
    // Unit 0 counts as a unit and -1 as none: row two hides the panel by losing the unit alone,
    // and row three keeps it hidden although unit 2 is there, as the screen is not shown.
    const FCase Cases[] = {{1, 0, true}, {1, -1, false}, {0, 2, false}, {1, 2, true}, {0, -1, false}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "shown " << C.Shown << " unit " << C.Unit);
        // The two setters come in this order with no frame between, so in the fourth row the show
        // request finds unit 2 already set by the third.
        Party->SetUnitInfoSmallShown(C.Shown);
        Party->SetUnitInfoSmallUnit(C.Unit);
        Settle();
        EXPECT_EQ(Main->IsActive(), C.bVisible) << Main->GetState() << " " << int32(Small->CurrentState);
        // This answers for the request and not for the panel: with shown 1 and unit -1 it is true
        // while the main panel is inactive.
        EXPECT_EQ(Party->IsUnitInfoSmallShown(), C.Shown != 0);
    }
}

TEST_F(FDaxPartySmallTest, AShowRequestedWhileClosingShowsNothing)
{
    UDaxMenuPartyUnitInfoSmallCtrl* Small = OpenSmall();
    ASSERT_NE(Small, nullptr);
    UDaxMenuPartyUnitInfoSmallPanelMain* Main = Small->GetMainPanel();
    ASSERT_NE(Main, nullptr);
    // The id is kept for the loop below because the window may be removed during it; a lookup by
    // id then gives null where the Main pointer would dangle.
    const int32 MainId = Small->PanelHandles[0];

    // No frame runs between the two calls, so the show request arrives while the close is still
    // under way.
    Small->Close();
    Small->SetShown(true);
    // The state is looked at after each frame and not just at the end, since a panel that reopened
    // briefly and then closed would otherwise pass unnoticed.
    for (int32 I = 0; I < 20; ++I)
    {
        Frame({}, 0.5f);
        UPellWindow* Panel = Windows->FindWindow(MainId);
        if (!Panel)
            break; // closed and removed
        ASSERT_NE(Panel->GetState(), PELLWINDOW_SHOWING) << "frame " << I;
        ASSERT_NE(Panel->GetState(), PELLWINDOW_OPEN) << "frame " << I;
    }
}

TEST_F(FDaxPartySmallTest, ClosingGivesTheMenuBackgroundBackOnce)
{
    Menu->GetMenuInfo()->SetMenuBackPanelVisible(true); // the screen below holds it too
    UDaxMenuPartyUnitInfoSmallCtrl* Small = OpenSmall();
    ASSERT_NE(Small, nullptr);
    Party->SetUnitInfoSmallBackPanel(1);
    Party->SetUnitInfoSmallBackPanel(1); // held already: no second show
    // One hold from the call at the top and one from the small screen make 2; a second show by the
    // screen would have made it 3.
    ASSERT_EQ(Menu->GetMenuInfo()->m_MenuBackCount, 2);

    Party->SetUnitInfoSmallOpen(0);
    EXPECT_EQ(Menu->GetMenuInfo()->m_MenuBackCount, 1);
    EXPECT_FALSE(Small->HasBackPanel());
    // A further close must not release again: a count of 0 would take the background from the
    // screen below, which still holds it.
    Small->Close();
    EXPECT_EQ(Menu->GetMenuInfo()->m_MenuBackCount, 1);
}

TEST_F(FDaxPartySmallTest, PreviewsKeepTheirSwitchAndValueByKind)
{
    UDaxMenuPartyUnitInfoSmallCtrl* Small = OpenSmall();
    ASSERT_NE(Small, nullptr);
    Party->SetUnitInfoSmallPreview(0, 1, 0xE80003);
    Party->SetUnitInfoSmallPreview(3, 1, 0xE70001);
    Party->SetUnitInfoSmallPreview(3, 0, 0xE70002);
    Party->SetUnitInfoSmallPreview(4, 1, 7); // no such kind
    Party->SetUnitInfoSmallPreview(-1, 1, 7);

    // Kind 0 has the bit 0x2, not 0x1. Kind 3 was switched on and then off, so its bit is clear
    // again, and kinds 4 and -1 set no bit.
    EXPECT_EQ(Small->OptionBits, 0x2u);
    // The value is stored whether the switch is on or off, so kind 3 has 0xE70002 from its second
    // call. Kinds 1 and 2 were never set and read -1.
    const int32 Values[] = {0xE80003, -1, -1, 0xE70002};
    for (int32 Kind = 0; Kind < DAXPARTYSMALL_PREVIEW_KINDS; ++Kind)
        EXPECT_EQ(Small->GetPreviewValue(Kind), Values[Kind]) << Kind;
    EXPECT_TRUE(Small->IsPreviewOn(0));
    EXPECT_FALSE(Small->IsPreviewOn(3));
    EXPECT_FALSE(Small->IsPreviewOn(4));
}

TEST_F(FDaxPartySmallTest, TheBackgroundPanelTakesTheSmallScreensSceneOnLayerSeven)
{
    // Without the screen it has no scene and draws nothing.
    auto* Lone = Create<UDaxMenuPartyUnitInfoSmallPanelBg>();
    ASSERT_NE(Lone, nullptr);
    EXPECT_EQ(Lone->UIScene, nullptr);

    UDaxMenuPartyUnitInfoSmallCtrl* Small = OpenSmall();
    ASSERT_NE(Small, nullptr);
    auto* Bg = Create<UDaxMenuPartyUnitInfoSmallPanelBg>();
    ASSERT_NE(Bg, nullptr);
    // Bg was created after OpenSmall, unlike Lone, and has the scene already at creation, before
    // StartPanel.
    EXPECT_EQ(Bg->UIScene, Small->GetUIScene());
    EXPECT_EQ(Bg->GetLayer(), DAXPARTYSMALLBG_LAYER);
    EXPECT_FALSE(Bg->HasFlag(PELLWINDOW_REMOVE_ON_CLOSE_ALL));
    Bg->StartPanel();
    ASSERT_NE(Bg->FindAnimation(PELLWINDOW_LAYER_MAIN), nullptr);
    EXPECT_EQ(Bg->FindAnimation(PELLWINDOW_LAYER_MAIN)->GetWidgetId(), 431);
    // The alpha is checked only once the opening is over, as the widget may still be transparent
    // while it runs.
    UntilOpen(Bg);
    FPellMenuWidgetDraw Draw;
    ASSERT_TRUE(Bg->PrepareWidget(DAXPARTYSMALLBG_IMAGE, 431, FLinearColor(1, 1, 1, 1), Draw));
    // The image sits at the panel's own position, with no offset added.
    EXPECT_FLOAT_EQ(Draw.X, Bg->X);
    EXPECT_FLOAT_EQ(Draw.Y, Bg->Y);
    EXPECT_GT(Draw.Colour.A, 0.0f);
}

namespace
{
// The using-declaration makes FillNamed public, so a test of another fixture can call it without
// an object. TestBody is pure virtual in gtest and gets an empty body here.
struct FImageKit : FPellBattleImageTest
{
    using FPellBattleImageTest::FillNamed;
    void TestBody() override {}
};
} // namespace

// Drawn headless by the OpenGL backend at half the layout's size once its
// opening has run: the background's one image where the layout puts it.
TEST_F(FDaxPartySmallTest, TheBackgroundPanelDrawsItsImageOpen)
{
    FImageTestContext Context(640, 360);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    FImageKit::FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
    // The screen has to be open before the panel is created, or the panel would have no scene and
    // draw nothing.
    ASSERT_NE(OpenSmall(), nullptr);
    auto* Bg = Create<UDaxMenuPartyUnitInfoSmallPanelBg>();
    ASSERT_NE(Bg, nullptr);
    Bg->StartPanel();
    UntilOpen(Bg);
    PellBattle_ShootWindows(Context, 640, 360, FLinearColor(0.5f, 0.5f, 0.45f, 1.0f), {Bg},
                            "PartySmallBackground.png");
}

// The disc-swap panel: each row a sequence of starts (s), closes (c) and a
// removal (r), then the streaming disable count and the pause lock.
TEST_F(FDaxPartySmallTest, TheDiscSwapPanelHoldsStreamingOffOnceFromStartToClose)
{
    // The pause lock is read from an AQuorPlayerController's StateB, so one takes the place of the
    // kit's controller.
    World->DestroyActor(Controller);
    auto* Player = World->SpawnActor<AQuorPlayerController>();
    ASSERT_NE(Player, nullptr);
    struct FCase
    {
        const char* Steps;
        int32 DisableCount;
        bool bPauseLocked;
    };
    // The hold is a switch and not a tally: "ss" counts 1 and a single close in "ssc" brings it to
    // 0. A second close in "scc", or a close without a start in "c", must not go below 0, and a
    // removal without a close in "sr" gives the hold back too.
    const FCase Cases[] = {
        {"s", 1, true}, {"sc", 0, false}, {"ss", 1, true}, {"ssc", 0, false},
        {"scc", 0, false}, {"sr", 0, false}, {"c", 0, false},
    };
    // Counts are compared with the value found here, so the test does not depend on streaming
    // being enabled at its start.
    const int32 Base = DaxMenuInfo_GetStreamingDisableCount();
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Steps);
        // Cleared for each row, so a lock seen below was set by that row's own steps.
        Player->StateB = 0;
        auto* Swap = Create<UDaxMenuInfoPanelDiskSwap>();
        ASSERT_NE(Swap, nullptr);
        EXPECT_EQ(Swap->UIScene, nullptr);
        const int32 Id = Swap->WindowId;
        bool bRemoved = false;
        for (const char* Step = C.Steps; *Step; ++Step)
        {
            if (*Step == 's')
            {
                Swap->StartPanel(2);
                EXPECT_EQ(Swap->DiscNumber, 2);
                EXPECT_EQ(Swap->Step, 0);
            }
            else if (*Step == 'c')
                Swap->Close();
            else
            {
                int32 Gone = Id;
                Windows->DestroyWindow(Gone);
                bRemoved = true;
            }
        }
        EXPECT_EQ(DaxMenuInfo_GetStreamingDisableCount() - Base, C.DisableCount);
        EXPECT_EQ((Player->StateB & QPCB_PAUSE_LOCKED) != 0, C.bPauseLocked);
        // Rows without an "r" still have their window, which goes here so that the next row starts
        // with no panel and no hold. For "s" and "ss" this removal is what releases streaming.
        if (!bRemoved)
        {
            int32 Gone = Id;
            Windows->DestroyWindow(Gone);
        }
    }
    // Balanced over all rows, including those that ended while still holding.
    EXPECT_EQ(DaxMenuInfo_GetStreamingDisableCount(), Base);
}
