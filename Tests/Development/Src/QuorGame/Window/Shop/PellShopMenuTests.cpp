// The shop menu controller, its keeper's talk windows and the shop's Kismet
// action over the common windows' kit: a shop row of 72 bytes with its line
// table, lines of "msg_shop_talk_help" and the keeper's name.
#include "Development/Src/QuorGame/Window/Shop/PellShopMenuController.h"

#include "Development/Src/QuorGame/Kismet/PellMenuActions.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuild.h"
#include "Development/Src/QuorGame/Window/PellPauseMenu.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopCategoryTabWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopCounters.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopListWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopTalkWindows.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopTopWindow.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <gtest/gtest.h>

// Runs the shop with its real windows, frame by frame, and checks what the controller, the
// keeper's talk windows and the shop's Kismet action leave behind. The fixture fills the message,
// character and shop sheets; a test then opens a shop through the menu, feeds keys to Frame and
// reads the windows, the message texts and the sounds played. The controller reaches its windows
// by id, so much of the checking follows those ids: -1 stands for no window, and an id is dropped
// while its window is still closing. Many steps therefore need extra frames: a window must finish
// opening or closing, or a line finish typing, before the next effect shows.
IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
// Long enough to hold the line table as well as the keeper. A later test cuts the row to 20 bytes
// to show what happens when the table is not there.
constexpr int32 ShopRowBytes = 72;
// Rows of "msg_shop_talk_help".
constexpr int32 LineHello = 0;
// The line constants are row numbers and must follow the order in which SetUp lists the texts: row
// 1 is "thanks", row 2 "no money".
constexpr int32 LineThanks = 1;
constexpr int32 LineNoMoney = 2;

class PellShopMenuTest : public FPellCommonWindowTest
{
protected:
    // The class objects are made to exist before the base set-up runs, and the sheets are filled
    // only after it. Keep the three parts in this order.
    void SetUp() override
    {
        UPellShopMenu::StaticClass();
        UDaxMenuGuild::StaticClass();
        UPellShopTalkWindow::StaticClass();
        UPellShopTalkCharaNameWindow::StaticClass();
        UPellSubMenuMask::StaticClass();
        UPellSeqAct_Shop::StaticClass();
        FPellCommonWindowTest::SetUp();
        SheetRows(
            QuorPlanSheet::msg_shop_talk_help,
            {{TEXT("l0"), Line(u"welcome")}, {TEXT("l1"), Line(u"thanks")}, {TEXT("l2"), Line(u"no money")}});
        SheetRows(QuorPlanSheet::word_character,
                  {{TEXT("c0"), Line(u"Nobody")}, {TEXT("c1"), Line(u"Gorm")}});
        // Two shops: the second's keeper is row 1, its buy prompt line 0.
        const int32 Shop = QuorPlanSheet::outlet_shop_ctrl_general;
        // The shop under test sits in row 1, not row 0, so a lookup that ignored the name and took
        // the first row would be noticed.
        Sheets.SetRows(Shop, ShopRowBytes, 2);
        Set->Sheets[size_t(Shop)].Labels[0] = FName(TEXT("SHOP_OTHER"));
        Set->Sheets[size_t(Shop)].Labels[1] = FName(TEXT("SHOP_TST_01"));
        // Each value is a row number in another sheet: the keeper's points into the character
        // names, the others into the talk lines. Poke takes the sheet, the row, the byte offset in
        // the row and the value.
        Sheets.Poke<int16>(Shop, 1, PELLSHOP_LINE_KEEPER, 1);
        Sheets.Poke<int16>(Shop, 1, PELLSHOP_LINE_TOP_BUY, LineHello);
        Sheets.Poke<int16>(Shop, 1, PELLSHOP_LINE_NO_MONEY, LineNoMoney);
        Sheets.Poke<int16>(Shop, 1, PELLSHOP_LINE_EMPTY, LineThanks);
        Sheets.Poke<int16>(Shop, 1, PELLSHOP_LINE_BUY, LineNoMoney);
    }
    // The shop goes before the base fixture is torn down. Some tests have released it already, so
    // a second release must do no harm.
    void TearDown() override
    {
        if (Menu)
            Menu->ReleaseShopMenu();
        FPellCommonWindowTest::TearDown();
    }

    // The end code is part of the result, so tests that compare a window's codes with Line check
    // the terminator too.
    static FPellCodes Line(std::u16string_view Text)
    {
        return FCodes().Text(Text).Code(PELLCODE_MessageEnd).C;
    }

    // The controller is fetched through PellShop_GetMenu, the same way the Kismet tests find it,
    // so opening a shop also checks that it can be found from outside the menu.
    UPellShopMenu* OpenShop(const TCHAR* Name = TEXT("SHOP_TST_01"))
    {
        Menu->CreateShopMenu(Name);
        return PellShop_GetMenu();
    }
    // Frames until the talk window's line has been typed out.
    void UntilLineEnds(UPellShopTalkWindow* Talk)
    {
        // The bound of 200 frames turns a line that never ends into a failure instead of a hang.
        // The assertion after the loop leaves only this helper, so the calling test still runs on
        // after a failure.
        for (int32 I = 0; I < 200 && Messages().GetTextMode(Talk->TextHandle) != PTM_Ended; ++I)
            Frame();
        ASSERT_EQ(Messages().GetTextMode(Talk->TextHandle), PTM_Ended);
    }
};

TEST_F(PellShopMenuTest, OpenMakesTheKeeperWindowsAndTheMaskAndCloseAllClosesThem)
{
    UPellShopMenu* Shop = OpenShop();
    ASSERT_NE(Shop, nullptr);
    EXPECT_EQ(Shop->m_EndState, 0);
    // The top window opened on buy with the buy list and the tab behind it.
    ASSERT_NE(Shop->GetTopWindow(), nullptr);
    EXPECT_EQ(Shop->m_Mode, PELLSHOP_MODE_BUY);
    ASSERT_NE(Shop->GetListWindow(), nullptr);
    // The preview flag marks a list that is only shown behind the top window. It is gone once the
    // player decides and the list becomes active.
    EXPECT_TRUE(Shop->GetListWindow()->HasListFlag(PELLSHOPLIST_PREVIEW));
    EXPECT_NE(Shop->GetCategoryTabWindow(), nullptr);
    EXPECT_NE(Shop->GetHaveMoneyWindow(), nullptr);
    EXPECT_FALSE(Shop->IsTickable());
    ASSERT_NE(Shop->GetTalkWindow(), nullptr);
    ASSERT_NE(Shop->GetTalkNameWindow(), nullptr);
    ASSERT_NE(Shop->GetMaskWindow(), nullptr);
    EXPECT_EQ(Shop->GetMaskWindow()->GetState(), PELLWINDOW_UNOPENED) << "the mask is made, not opened";
    EXPECT_NE(Menu->GetHelpMenu(), nullptr);
    EXPECT_EQ(Shop->GetShopRowIndex(), 1);

    UPellShopTalkWindow* Talk = Shop->GetTalkWindow();
    // The ids are copied first because CloseAll sets the controller's own fields to -1, after
    // which the windows could no longer be looked up.
    const std::vector<int32> Ids = {Shop->m_TopWindowId,         Shop->m_TalkWindowId,
                                    Shop->m_TalkNameWindowId,    Shop->m_ListWindowId,
                                    Shop->m_CategoryTabWindowId, Shop->m_HaveMoneyWindowId,
                                    Shop->m_MaskWindowId};
    // Closing has two stages: the controller forgets the ids at once, while the talk window, held
    // here by pointer, is still in its closing state.
    Shop->CloseAll();
    EXPECT_EQ(Shop->m_TopWindowId, -1);
    EXPECT_EQ(Shop->m_TalkWindowId, -1);
    EXPECT_EQ(Shop->m_TalkNameWindowId, -1);
    EXPECT_EQ(Shop->m_ListWindowId, -1);
    EXPECT_EQ(Shop->m_HaveMoneyWindowId, -1);
    EXPECT_EQ(Shop->m_MaskWindowId, -1);
    EXPECT_EQ(Talk->GetState(), PELLWINDOW_CLOSING);
    EXPECT_EQ(Menu->GetHelpMenu(), nullptr);
    // The controller goes with its close; its closed windows then go too.
    Menu->ReleaseShopMenu();
    // Gives the closing windows time to finish and be removed. The mask, which was never opened,
    // must disappear as well.
    for (int32 I = 0; I < 100; ++I)
        Frame();
    for (int32 Id : Ids)
        EXPECT_EQ(Windows->FindWindow(Id), nullptr) << Id;
}

TEST_F(PellShopMenuTest, RequestsForGoneWindowsChangeNothing)
{
    UPellShopMenu* Shop = OpenShop();
    ASSERT_NE(Shop, nullptr);
    Shop->m_ListWindowId = 777; // no such window
    Shop->CloseListWindow();
    EXPECT_EQ(Shop->m_ListWindowId, 777) << "an id that does not resolve stays";
    Shop->SetListFocus(1);
    // Focus set by id shows as the window's input being enabled or disabled, here tried both ways
    // on a window that does exist.
    Shop->SetFocus(Shop->m_TalkWindowId, 1);
    EXPECT_TRUE(Shop->GetTalkWindow()->IsInputEnabled());
    Shop->SetFocus(Shop->m_TalkWindowId, 0);
    EXPECT_FALSE(Shop->GetTalkWindow()->IsInputEnabled());
    // Without a talk window a line goes nowhere and sets no wait.
    Shop->CloseTalkWindow();
    // The second argument asks for a wait. Were the flag set with no window to confirm the line,
    // the shop would stay busy for good.
    Shop->SayTalkLine(LineThanks, 1);
    EXPECT_FALSE(Shop->HasTalkFlag(PELLSHOP_TALK_WAIT));
    EXPECT_FALSE(Shop->IsTalkBusy());
}

TEST_F(PellShopMenuTest, LinesComeFromTheShopRowAndAMissingRowGivesMinusOne)
{
    struct FCase
    {
        const TCHAR* Shop;
        int32 Byte;
        int32 Expected;
    };
    // The second shop's lines were never written, so its row reads 0, which is a valid line
    // number. Only a missing row gives -1, and callers have to tell the two apart.
    const FCase Cases[] = {
        {TEXT("SHOP_TST_01"), PELLSHOP_LINE_KEEPER, 1},
        {TEXT("shop_tst_01"), PELLSHOP_LINE_NO_MONEY, LineNoMoney}, // labels without regard to case
        {TEXT("SHOP_OTHER"), PELLSHOP_LINE_TOP_BUY, 0},
        {TEXT("NO_SUCH_SHOP"), PELLSHOP_LINE_TOP_BUY, -1},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(PellShop_GetLine(C.Shop, C.Byte), C.Expected) << FString(C.Shop).ToUtf8() << " " << C.Byte;
}

TEST_F(PellShopMenuTest, AShopRowWithoutTheLineTableHasNoLines)
{
    // Rows of the goods-only layout (20 bytes): no line is read past them.
    const int32 Shop = QuorPlanSheet::outlet_shop_ctrl_general;
    // Replaces the two rows made by SetUp, so the label goes on row 0 here.
    Sheets.SetRows(Shop, 20, 1);
    Set->Sheets[size_t(Shop)].Labels[0] = FName(TEXT("SHORT"));
    Sheets.Poke<int16>(Shop, 0, PELLSHOP_LINE_KEEPER, 1);
    // The keeper's two bytes lie within the 20 and are still read. The offsets checked next lie
    // beyond the end and give -1, the same answer as for a missing shop.
    EXPECT_EQ(PellShop_GetLine(TEXT("SHORT"), PELLSHOP_LINE_KEEPER), 1);
    EXPECT_EQ(PellShop_GetLine(TEXT("SHORT"), PELLSHOP_LINE_TOP_BUY), -1);
    EXPECT_EQ(PellShop_GetLine(TEXT("SHORT"), PELLSHOP_LINE_SELL_MARKED), -1);
}

TEST_F(PellShopMenuTest, TheSameLineAgainKeepsItsTextAndTyping)
{
    UPellShopMenu* Shop = OpenShop();
    UPellShopTalkWindow* Talk = Shop->GetTalkWindow();
    UntilOpen(Talk);
    Shop->SayTalkLine(LineThanks, 0);
    const int32 Handle = Talk->TextHandle;
    // Two frames type some of the line, which gives the repeated call below progress that it could
    // lose.
    Frame();
    Frame();
    const int32 Typed = Messages().FindText(Handle)->VisibleCount;
    EXPECT_GT(Typed, 0);
    // The same row is asked for again, this time with a wait. The window keeps its handle, its
    // typed characters and its old wait setting, while the controller's flag does change, so the
    // two can differ after a repeat.
    Shop->SayTalkLine(LineThanks, 1);
    EXPECT_EQ(Talk->TextHandle, Handle);
    EXPECT_EQ(Messages().FindText(Handle)->VisibleCount, Typed);
    EXPECT_FALSE(Talk->IsWaiting()) << "a repeated row keeps its wait too";
    EXPECT_TRUE(Shop->HasTalkFlag(PELLSHOP_TALK_WAIT)) << "the controller's flag follows the request";
    Shop->SayTalkLine(LineHello, 0);
    EXPECT_EQ(Talk->MessageRow, LineHello);
    // The handle is read from the window again, because a new line need not keep the handle saved
    // above.
    ASSERT_NE(Messages().FindText(Talk->TextHandle), nullptr);
    EXPECT_EQ(Messages().FindText(Talk->TextHandle)->VisibleCount, 0) << "a new line types from its start";
    EXPECT_EQ(Messages().FindText(Talk->TextHandle)->Codes, Line(u"welcome"));
    EXPECT_FALSE(Shop->HasTalkFlag(PELLSHOP_TALK_WAIT));
}

TEST_F(PellShopMenuTest, AWaitingLineSwallowsOnePressThenIsConfirmed)
{
    UPellShopMenu* Shop = OpenShop();
    Windows->DestroyWindow(Shop->m_TopWindowId); // only the talk window takes the keys
    UPellShopTalkWindow* Talk = Shop->GetTalkWindow();
    UntilOpen(Talk);
    // This call names a byte of the shop's row rather than a line: the row holds 2 at
    // PELLSHOP_LINE_NO_MONEY, so the talk window must show row 2.
    Shop->SayShopLine(PELLSHOP_LINE_NO_MONEY, 1);
    EXPECT_EQ(Talk->MessageRow, LineNoMoney);
    EXPECT_TRUE(Talk->IsWaiting());
    EXPECT_TRUE(Shop->IsTalkBusy());
    UntilLineEnds(Talk);
    // The icon is checked one frame after the typing has ended, so that the window has had a tick
    // in which to see the end.
    Frame();
    EXPECT_TRUE(Talk->ShopTalkFlags & PELLSHOPTALK_END_ICON);
    // Reading the sounds also empties the record, so the later checks see only what the following
    // presses play.
    Played();

    // A press that belonged to another window is swallowed once.
    Shop->m_InputFlags |= PELLSHOP_INPUT_SWALLOW;
    // This press uses up the swallow flag and nothing else: the line still waits and no sound is
    // played. Without that, one key press could act on two windows in turn.
    Frame({PELLKEY_DECIDE});
    EXPECT_FALSE(Shop->HasInputFlag(PELLSHOP_INPUT_SWALLOW));
    EXPECT_TRUE(Talk->IsWaiting());
    EXPECT_TRUE(Played().empty());

    // The next confirms: sound 20, icon off, the controller's windows ignore it.
    Frame({PELLKEY_CANCEL});
    EXPECT_FALSE(Talk->IsWaiting());
    EXPECT_FALSE(Shop->IsTalkBusy());
    EXPECT_FALSE(Talk->ShopTalkFlags & PELLSHOPTALK_END_ICON);
    EXPECT_TRUE(Shop->HasInputFlag(PELLSHOP_INPUT_SWALLOW));
    EXPECT_EQ(Played(), std::vector<int32>{20});
}

TEST_F(PellShopMenuTest, AWaitingLineWithNoShopControllerIsConfirmedByItsOwnPress)
{
    // The guild counter's keeper: no shop controller is open.
    auto* Talk = Create<UPellShopTalkWindow>();
    ASSERT_NE(Talk, nullptr);
    Talk->Open();
    UntilOpen(Talk);
    // The message is set on the window directly, so there is no controller to hold a wait flag or
    // a swallow flag. The window has to do without both.
    Talk->SetMessage(LineThanks, 1);
    UntilLineEnds(Talk);
    Frame();
    ASSERT_TRUE(Talk->IsWaiting());
    Frame();
    EXPECT_TRUE(Talk->IsWaiting()) << "no press, no confirmation";
    Played();
    Frame({PELLKEY_DECIDE});
    EXPECT_FALSE(Talk->IsWaiting());
    EXPECT_EQ(Played(), std::vector<int32>{20});
}

TEST_F(PellShopMenuTest, TheNameWindowShowsTheKeeperOfItsKind)
{
    UPellShopMenu* Shop = OpenShop();
    UPellShopTalkCharaNameWindow* Name = Shop->GetTalkNameWindow();
    EXPECT_EQ(Name->Name, Line(u"Gorm")) << "kind 0: the shop row's keeper";
    // Clerk 0 picks character row 0, whose name differs from that of the shop's keeper in row 1,
    // so the change of source is visible.
    Menu->GetMenuGuild()->m_Clerk = 0;
    Name->OpenForKeeper(PELLSHOP_KEEPER_GUILD);
    EXPECT_EQ(Name->Name, Line(u"Nobody"));
    // The name kept is the one from the call before, "Nobody", not the shop keeper's "Gorm".
    Name->OpenForKeeper(3);
    EXPECT_EQ(Name->Name, Line(u"Nobody")) << "an unknown kind keeps the name";
    Name->Close();
    UntilState(Name, PELLWINDOW_CLOSED);
    EXPECT_TRUE(Name->Name.empty());
}

TEST_F(PellShopMenuTest, TheShopActionOpensWaitsAndClosesTheShop)
{
    auto* Action = ConstructObject<UPellSeqAct_Shop>(GetTransientPackage());
    Action->ShopName = TEXT("SHOP_TST_01");
    Action->Activated();
    UPellShopMenu* Shop = PellShop_GetMenu();
    ASSERT_NE(Shop, nullptr);
    EXPECT_EQ(Shop->m_ShopName, TEXT("SHOP_TST_01"));
    // The action stays latent while the shop's end state is 0. Two updates show that waiting a
    // frame does not finish it.
    EXPECT_FALSE(Action->UpdateLatent(1.0f / 30));
    EXPECT_FALSE(Action->UpdateLatent(1.0f / 30));
    // Set by hand in place of the player leaving. The next update must finish the action and
    // release the shop, after which the menu reports -2, its state with no shop.
    Shop->m_EndState = 1;
    EXPECT_TRUE(Action->UpdateLatent(1.0f / 30));
    EXPECT_EQ(Menu->GetShopMenuState(), -2);
    EXPECT_TRUE(World->IsGarbageCollectionRequested());
}

TEST_F(PellShopMenuTest, TheShopActionWithAnUnknownNameOpensNothingAndEndsAtOnce)
{
    auto* Action = ConstructObject<UPellSeqAct_Shop>(GetTransientPackage());
    Action->ShopName = TEXT("NO_SUCH_SHOP");
    // The only trace of a wrong name is the log, so the error output is captured and must contain
    // the name that was asked for.
    testing::internal::CaptureStderr();
    Action->Activated();
    const std::string Log = testing::internal::GetCapturedStderr();
    EXPECT_NE(Log.find("NO_SUCH_SHOP"), std::string::npos) << Log;
    EXPECT_EQ(Menu->GetShopMenuState(), -2);
    // Finishing on the first update matters: no shop exists that could ever set an end state, so
    // the sequence would otherwise wait for ever.
    EXPECT_TRUE(Action->UpdateLatent(1.0f / 30));
}
} // namespace

namespace
{
TEST_F(PellShopMenuTest, TheTopWindowHandsThePlayerToTheListAndBackAndCancelLeaves)
{
    UPellShopMenu* Shop = OpenShop();
    UPellShopTopWindow* Top = Shop->GetTopWindow();
    ASSERT_NE(Top, nullptr);
    UntilOpen(Top);
    EXPECT_EQ(Shop->GetTalkWindow()->MessageRow, LineHello) << "the buy prompt";

    // A fresh up on buy wraps to sell; the preview closes at once and opens
    // again the next frame, in sell mode.
    Frame({PELLKEY_UP}, 1.0f / 30, {PELLKEY_UP});
    // Cursor 0 is buy and 1 is sell. The wrap needs the key in Frame's first list, the fresh
    // presses; with the key only in the last list, as held, the cursor stops at buy.
    EXPECT_EQ(Top->Cursor, 1);
    EXPECT_EQ(Shop->m_ListWindowId, -1);
    Frame();
    EXPECT_EQ(Shop->m_Mode, PELLSHOP_MODE_SELL);
    EXPECT_NE(Shop->GetListWindow(), nullptr);
    // A held up on sell steps back to buy; a held up on buy stays.
    Frame({}, 1.0f / 30, {PELLKEY_UP});
    EXPECT_EQ(Top->Cursor, 0);
    // Each cursor move gets a spare frame, in which the preview closed by the move can open again
    // in the new mode.
    Frame();
    Frame({}, 1.0f / 30, {PELLKEY_UP});
    EXPECT_EQ(Top->Cursor, 0);
    Frame();

    // Decide on buy: the list becomes active with the hierarchy.
    Frame({PELLKEY_DECIDE});
    EXPECT_TRUE(Top->IsDecided());
    EXPECT_EQ(Top->GetState(), PELLWINDOW_CLOSING);
    UntilState(Top, PELLWINDOW_CLOSED);
    EXPECT_EQ(Shop->m_Mode, PELLSHOP_MODE_BUY);
    EXPECT_NE(Shop->GetHierarchyWindow(), nullptr);
    UPellShopListWindow* List = Shop->GetListWindow();
    ASSERT_NE(List, nullptr);
    EXPECT_FALSE(List->HasListFlag(PELLSHOPLIST_PREVIEW));

    // The shop sells nothing: the list says so with wait, and once that is
    // confirmed the list, tab and hierarchy close and the top window returns.
    EXPECT_EQ(Shop->GetTalkWindow()->MessageRow, LineThanks);
    // LineThanks is the line SetUp stored at PELLSHOP_LINE_EMPTY, so the "thanks" text here stands
    // for an empty shop.
    EXPECT_TRUE(Shop->IsTalkBusy());
    UntilLineEnds(Shop->GetTalkWindow());
    Frame();
    Frame({PELLKEY_DECIDE});
    EXPECT_FALSE(Shop->IsTalkBusy());
    UntilState(List, PELLWINDOW_CLOSED);
    Frame();
    ASSERT_NE(Shop->GetTopWindow(), nullptr);
    // Only the pointer values are compared; the old top window is not read once it has closed.
    EXPECT_NE(Shop->GetTopWindow(), Top) << "a new top window";
    EXPECT_EQ(Shop->GetTopWindow()->Cursor, 0);
    EXPECT_EQ(Shop->m_HierarchyWindowId, -1);
    EXPECT_EQ(Shop->m_EndState, 0);
}

TEST_F(PellShopMenuTest, CancelOnTheTopWindowEndsTheShopOnceItHasClosed)
{
    UPellShopMenu* Shop = OpenShop();
    UPellShopTopWindow* Top = Shop->GetTopWindow();
    UntilOpen(Top);
    Played();
    Frame({PELLKEY_CANCEL});
    EXPECT_EQ(Played(), std::vector<int32>{4});
    EXPECT_EQ(Shop->m_EndState, 0) << "not before the window has closed";
    UntilState(Top, PELLWINDOW_CLOSED);
    // The controller ends the shop on a frame after the window has closed, so one more frame is
    // run before the end state is read.
    Frame();
    EXPECT_EQ(Shop->m_EndState, 1);
    // While a shop is open the menu passes on its end state, here 1. After the release below it
    // gives -2 instead.
    EXPECT_EQ(Menu->GetShopMenuState(), 1);
    EXPECT_NE(Shop->GetTalkWindow(), nullptr) << "the keeper stays until the shop is closed";
    EXPECT_EQ(Shop->m_ListWindowId, -1);
    Menu->ReleaseShopMenu();
    EXPECT_EQ(Menu->GetShopMenuState(), -2);
}
} // namespace
