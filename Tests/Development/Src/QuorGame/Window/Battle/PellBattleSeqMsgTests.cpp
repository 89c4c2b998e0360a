/*
 * Follows a battle sequence message from its row in the message sheet to the removal of its
 * window, both on the window itself and through the battle menu. ShowMessage starts the text,
 * keeps its handle and opens the window, which closes by itself once the text has run; the close
 * releases the text and sets the done bit. Through the menu, OpenSeqMsg starts a message,
 * CloseSeqMsg ends it early, and PollingSeqMsg answers 0 until the window is gone.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattleSeqMsg.h"

#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleHudTestKit.h"

#include <gtest/gtest.h>

namespace
{
class PellBattleSeqMsgTest : public FPellBattleHudTest
{
protected:
    void SetUp() override
    {
        FPellBattleHudTest::SetUp();
        // Four messages; each ends with the message end code.
        SheetRows(QuorPlanSheet::msg_battle_seqmes,
                  {{TEXT("seq_0"), FCodes().Text(u"ab").Code(PELLCODE_MessageEnd).C},
                   {TEXT("seq_1"), FCodes().Text(u"cd").Code(PELLCODE_MessageEnd).C},
                   {TEXT("seq_2"), FCodes().Text(u"efgh").Code(PELLCODE_MessageEnd).C},
                   {TEXT("seq_3"), FCodes().Text(u"ijklmnop").Code(PELLCODE_MessageEnd).C}});
        BattleMenu = ConstructObject<UPellBattleMenu>();
        // The fixture is not an object the garbage collector looks through, so the root set keeps
        // the menu alive until TearDown.
        BattleMenu->AddToRoot();
    }
    void TearDown() override
    {
        BattleMenu->RemoveFromRoot();
        FPellBattleHudTest::TearDown();
    }
    UPellBattleMenu* BattleMenu = nullptr;
};

TEST_F(PellBattleSeqMsgTest, InitTakesTheSkinTheSceneTheLayersAndTheLaterPass)
{
    auto* Message = Create<UPellBattleSeqMsg>();
    EXPECT_EQ(Message->GetSkin(), StaticFindObject(UTexture2D::StaticClass(),
                                                   CreatePackage(TEXT("MENU_9000_00_INTER")),
                                                   TEXT("me1v_window_plate01c")));
    EXPECT_EQ(Message->UIScene, Menu->GetUIScene(PELLSEQMSG_SCENE));
    EXPECT_TRUE(Message->AreLayersBound());
    EXPECT_TRUE(Message->HasFlag(PELLWINDOW_OVERLAY_PASS));
    EXPECT_TRUE(Message->HasFlag(PELLWINDOW_REMOVE_WHEN_CLOSED));
    EXPECT_EQ(Message->FrameStyle, 0);
    // -1 stands for no text: creating the window does not start one.
    EXPECT_EQ(Message->m_TextHandle, -1);
}

TEST_F(PellBattleSeqMsgTest, PollAnswersOneBeforeAnyMessageZeroWhileItRunsAndOneOnceItHasClosed)
{
    EXPECT_EQ(BattleMenu->PollingSeqMsg(), 1) << "no message yet";
    BattleMenu->OpenSeqMsg(3);
    UPellBattleSeqMsg* Message = BattleMenu->GetSeqMsg();
    ASSERT_NE(Message, nullptr);
    // The id is kept because the window is removed after its close, and the pointer must not be
    // used from then on.
    const int32 Id = Message->WindowId;
    EXPECT_EQ(Message->GetState(), PELLWINDOW_OPENING);
    EXPECT_NE(Message->m_TextHandle, -1);
    EXPECT_FALSE(Message->IsDone());

    // The text types out, the window closes by itself; the poll waits for the close's end.
    bool bSawClosing = false;
    int32 Frames = 0;
    // The limit of 300 frames turns a message that never ends into a failed check and not an
    // endless loop.
    for (; Frames < 300 && BattleMenu->PollingSeqMsg() == 0; ++Frames)
    {
        // Asked for anew in each frame, since the menu answers null once the window is gone.
        if (UPellBattleSeqMsg* Now = BattleMenu->GetSeqMsg())
            bSawClosing |= Now->GetState() == PELLWINDOW_CLOSING;
        Frame();
    }
    EXPECT_TRUE(bSawClosing);
    EXPECT_LT(Frames, 300);
    EXPECT_EQ(BattleMenu->PollingSeqMsg(), 1);
    EXPECT_EQ(Windows->FindWindow(Id), nullptr) << "removed once closed";
    EXPECT_EQ(BattleMenu->GetSeqMsg(), nullptr);
}

TEST_F(PellBattleSeqMsgTest, TheTextFollowsTheWindowAndDrawsWhileActive)
{
    auto* Message = Create<UPellBattleSeqMsg>();
    Message->ShowMessage(2);
    UUIObject* Box = Message->FindChildWidget(78);
    ASSERT_NE(Box, nullptr);
    Frame();
    Message->SetPosition(100.0f, 40.0f);
    // A tick of zero time lets the text take over the window's new position without moving time
    // on.
    Message->Tick(0.0f);
    Glyphs();
    Message->Draw(Canvas.get());
    const std::vector<FDrawnGlyph> Drawn = Glyphs();
    ASSERT_FALSE(Drawn.empty());
    // The first letter has to lie at the window's position plus that of text box 78, to within one
    // pixel.
    EXPECT_NEAR(Drawn[0].X, Message->X + Box->Position.X, 1.0f);
    EXPECT_NEAR(Drawn[0].Y, Message->Y + Box->Position.Y, 1.0f);
}

TEST_F(PellBattleSeqMsgTest, ForceEndRightAfterOpeningClosesAndSetsTheDoneBit)
{
    BattleMenu->OpenSeqMsg(3);
    UPellBattleSeqMsg* Message = BattleMenu->GetSeqMsg();
    ASSERT_NE(Message, nullptr);
    BattleMenu->CloseSeqMsg();
    EXPECT_EQ(Message->GetState(), PELLWINDOW_CLOSING);
    // A window that is still closing counts as running, so a caller that polls waits for the end
    // of the close as well.
    EXPECT_EQ(BattleMenu->PollingSeqMsg(), 0);
    // Seen just before the window manager removes it: the done bit, the text gone.
    const int32 Id = Message->WindowId;
    for (int32 I = 0; I < 100 && Message->GetState() != PELLWINDOW_CLOSED; ++I)
    {
        // Ticks the window manager alone and looks the window up by id before the loop reads its
        // state again, so a removed window is not touched.
        Windows->Tick(1.0f / 30.0f);
        if (!Windows->FindWindow(Id))
            break;
    }
    EXPECT_EQ(BattleMenu->PollingSeqMsg(), 1);
    EXPECT_EQ(Windows->FindWindow(Id), nullptr);
    BattleMenu->CloseSeqMsg(); // without a window: nothing
}

TEST_F(PellBattleSeqMsgTest, TheDoneBitIsSetAtTheCloseAndTheTextReleased)
{
    auto* Message = Create<UPellBattleSeqMsg>();
    Message->SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED, false); // kept to look at
    Message->ShowMessage(0);
    // Copied before the close, which sets the member back to -1, so that the text itself can still
    // be asked for afterwards.
    const int32 Handle = Message->m_TextHandle;
    ASSERT_TRUE(Messages().HasText(Handle));
    Message->Close();
    FramesUntil(Message, PELLWINDOW_CLOSED);
    EXPECT_TRUE(Message->IsDone());
    EXPECT_EQ(Message->m_TextHandle, -1);
    EXPECT_FALSE(Messages().HasText(Handle));
    EXPECT_EQ(Message->UIScene, nullptr);
}

TEST_F(PellBattleSeqMsgTest, ASecondMessageFollowsTheNewWindowAndTheFirstGoes)
{
    BattleMenu->OpenSeqMsg(3);
    UPellBattleSeqMsg* First = BattleMenu->GetSeqMsg();
    ASSERT_NE(First, nullptr);
    const int32 FirstId = First->WindowId;
    Frame();
    // The first message is still on show here, so the menu has to turn to a new window while the
    // old one is still there.
    BattleMenu->OpenSeqMsg(1);
    UPellBattleSeqMsg* Second = BattleMenu->GetSeqMsg();
    ASSERT_NE(Second, nullptr);
    EXPECT_NE(Second, First);
    // The poll now answers for the second window.
    EXPECT_EQ(BattleMenu->PollingSeqMsg(), 0);
    for (int32 I = 0; I < 300 && BattleMenu->PollingSeqMsg() == 0; ++I)
        Frame();
    EXPECT_EQ(BattleMenu->PollingSeqMsg(), 1);
    EXPECT_EQ(Windows->FindWindow(FirstId), nullptr) << "the first one is not left behind";
}

TEST_F(PellBattleSeqMsgTest, ASecondShowWhileATextIsOnShowIsIgnored)
{
    auto* Message = Create<UPellBattleSeqMsg>();
    Message->ShowMessage(0);
    const int32 Handle = Message->m_TextHandle;
    Message->ShowMessage(1);
    // An unchanged handle means that message 0 goes on and message 1 was not started.
    EXPECT_EQ(Message->m_TextHandle, Handle);
}

TEST_F(PellBattleSeqMsgTest, AMessageNumberWithoutARowIsDoneAtOnceAndShowsNothing)
{
    auto* Message = Create<UPellBattleSeqMsg>();
    Message->ShowMessage(9);
    EXPECT_EQ(Message->m_TextHandle, -1);
    // The window is never opened, so no close would come to set the done bit. It is set at once,
    // or a caller waiting for it would wait forever.
    EXPECT_TRUE(Message->IsDone());
    EXPECT_EQ(Message->GetState(), PELLWINDOW_UNOPENED);
}
} // namespace
