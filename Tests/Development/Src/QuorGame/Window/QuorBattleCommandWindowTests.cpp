/*
 * Runs the battle command window and the battle menu that owns it on top of the shared text window
 * fixture, with windows created by its window manager. The first tests check how rows and columns
 * turn into pixels and where CreatePanels puts the window. The menu test walks the order that
 * sliding needs: Open, then the in-place mark, then SlideOut, then SlideIn, with the flags
 * compared as a whole after each step. The last test calls the script entry points with their
 * parameter structs and reads the same fields to see that each call arrived.
 */
#include "Development/Src/QuorGame/Window/QuorBattleCommandWindow.h"

#include "Development/Src/QuorGame/Core/QuorGameNativeBlocks.h"
#include "Development/Src/QuorGame/Core/QuorGameNatives.h"
#include "Tests/Development/Src/QuorGame/Window/PellTextWindowsTestKit.h"

#include <gtest/gtest.h>

namespace
{
class QuorBattleCommandWindowTest : public FPellTextWindowsTest
{
protected:
    UQuorBattleCommandWindow* Make()
    {
        // The manager hands out an id, and the window is then looked up by that id and its class.
        const int32 Id = Windows->CreateWindow<UQuorBattleCommandWindow>();
        auto* Window = Windows->FindWindow<UQuorBattleCommandWindow>(Id);
        Window->Skin = nullptr; // sizes from the glyphs alone
        return Window;
    }
};

TEST_F(QuorBattleCommandWindowTest, RowsAddTenPixelsBetweenRowsAndColumnsAGlyphEach)
{
    UQuorBattleCommandWindow* Window = Make();
    // U+3042 is missing from the fake font: the box of "@", 10 x 20.
    const struct
    {
        // Six rows are 6 x 20 = 120 for the glyphs plus five gaps of 10, which makes 170. A single
        // row has no gap, and no rows give 0.
        int32 Rows;
        float Height;
    } Cases[] = {{0, 0.0f}, {1, 20.0f}, {6, 6 * 20.0f + 50.0f}};
    for (const auto& C : Cases)
    {
        Window->SetRows(C.Rows);
        EXPECT_EQ(Window->Height, C.Height) << C.Rows << " rows";
    }
    // The 6 is left from the last case of the loop above, so the refused call must keep both the
    // old count and its size.
    Window->SetRows(-3);
    EXPECT_EQ(Window->Rows, 6) << "a negative count is ignored";
    Window->SetColumns(16);
    EXPECT_EQ(Window->Width, 160.0f);
    EXPECT_EQ(Window->GlyphHeight, 20.0f);
}

TEST_F(QuorBattleCommandWindowTest, CreatePanelsOpensSixteenBySixLeftOfTheScreen)
{
    UQuorBattleCommandWindow* Window = Make();
    // The cursor and the decision are set first, so that the checks below prove that CreatePanels
    // resets them.
    Window->Cursor = 3;
    Window->SetDecided();
    Window->CreatePanels();
    EXPECT_EQ(Window->Columns, 16);
    EXPECT_EQ(Window->Rows, 6);
    // Sixteen columns of 10 make a width of 160, so the window starts at -160, just beyond the
    // left edge, while its base position is 0.
    EXPECT_EQ(Window->X, -Window->Width);
    EXPECT_EQ(Window->Y, 200.0f);
    EXPECT_EQ(Window->BaseX, 0.0f);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_OPENING);
    EXPECT_EQ(Window->Cursor, 0);
    EXPECT_FALSE(Window->IsDecided());
}

TEST_F(QuorBattleCommandWindowTest, TheMenuSlidesOnlyFromTheMarksItHas)
{
    auto* Menu = ConstructObject<UQuorBattleMenu>(GetTransientPackage());
    EXPECT_TRUE(Menu->IsTickable());
    ASSERT_EQ(Menu->Open(), 1);
    EXPECT_EQ(Menu->Open(), 0) << "already open";
    UQuorBattleCommandWindow* Window = Menu->GetCommandWindow();
    ASSERT_NE(Window, nullptr);
    Menu->SlideOut();
    EXPECT_EQ(Window->GetState(), PELLWINDOW_OPENING) << "not in place yet";
    EXPECT_EQ(Menu->Flags, QUORBATTLEMENU_OPEN);

    // Set by hand, since no frame runs in this test that could bring the window into place.
    Menu->Flags |= QUORBATTLEMENU_IN_PLACE;
    Menu->SlideOut();
    EXPECT_EQ(Window->GetState(), PELLWINDOW_SLIDE_LEFT);
    // Sliding out swaps the in-place mark for the slid-out mark and sliding in swaps them back;
    // the two are not set together at either point.
    EXPECT_EQ(Menu->Flags, QUORBATTLEMENU_OPEN | QUORBATTLEMENU_SLID_OUT);
    Menu->SlideIn();
    EXPECT_EQ(Window->GetState(), PELLWINDOW_RETURNING);
    EXPECT_EQ(Menu->Flags, QUORBATTLEMENU_OPEN | QUORBATTLEMENU_IN_PLACE);

    Menu->Close();
    EXPECT_EQ(Window->GetState(), PELLWINDOW_CLOSING);
    // The menu lets go of the window at once, although the window itself is still closing.
    EXPECT_EQ(Menu->GetCommandWindow(), nullptr);
    EXPECT_EQ(Menu->CommandWindowId, -1);
}

TEST_F(QuorBattleCommandWindowTest, TheScriptNativesReachTheirOperations)
{
    UQuorBattleCommandWindow* Window = Make();
    FQuorNativeIntParams Items{1};
    UQuorBattleCommandWindow_execSetMaxItemNum(Window, &Items);
    EXPECT_EQ(Window->Rows, 1);
    FQuorNativeIntParams Letters{4};
    UQuorBattleCommandWindow_execSetMaxLetterNum(Window, &Letters);
    EXPECT_EQ(Window->Columns, 4);
    UQuorBattleCommandWindow_execRemoveAllItem(Window, nullptr);
    // Opening sets the size again: the 4 columns given above become 16.
    UQuorBattleCommandWindow_execOpen(Window, nullptr);
    EXPECT_EQ(Window->Columns, 16);
    UQuorBattleCommandWindow_execFadeOut(Window, nullptr);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_SLIDE_LEFT);

    auto* Menu = ConstructObject<UQuorBattleMenu>(GetTransientPackage());
    // Starts at 0, so that the 1 checked below can only have come from the call.
    FQuorNativeBoolResultParams Opened{0};
    UQuorBattleMenu_execOpen(Menu, &Opened);
    EXPECT_EQ(Opened.ReturnValue, 1u);
    FQuorNativeObjectResultParams Found;
    UQuorBattleMenu_execGetQuorBattleCommandWindow(Menu, &Found);
    EXPECT_EQ(Found.ReturnValue, Menu->GetCommandWindow());
    FQuorNativeBoolResultParams Tickable{0};
    UQuorBattleMenu_execIsTickable(Menu, &Tickable);
    EXPECT_EQ(Tickable.ReturnValue, 1u);
}
} // namespace
