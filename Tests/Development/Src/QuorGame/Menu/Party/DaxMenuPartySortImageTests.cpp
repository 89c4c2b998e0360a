// The sort submenu as a weapon list opens it: nine rows over its
// background, the cursor on the third, with the game tree's sheets and JA
// font, drawn headless by the OpenGL backend at half the layout's size.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartySortTestKit.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanDataBase.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/GameTreeTestKit.h"

#include <gtest/gtest.h>

using namespace PartyKit;
using namespace SortKit;

namespace
{
constexpr int32 GShotWidth = 640;
constexpr int32 GShotHeight = 360;
const FLinearColor GBack(0.20f, 0.24f, 0.28f, 1.0f);

struct FImageKit : FPellBattleImageTest
{
    using FPellBattleImageTest::FillNamed;
    void TestBody() override {}
};

class FDaxPartySortImageTest : public FDaxPartySortTest
{
protected:
    void TearDown() override
    {
        GameTree.ReleaseFont();
        FDaxPartySortTest::TearDown();
        if (Loaded)
            Loaded->RemoveFromRoot();
        ShutdownUISceneClient();
        ResetScreenLayout();
        FlushRenderingCommands();
        GameTree.RestoreTree();
    }
    // The game tree's font and plan data, the white the frame is drawn with.
    bool UseContent()
    {
        if (!GameTree.UseTreeAndFont(TEXT("")))
            return false;
        FImageKit::FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
        FString Error;
        Loaded = PlanData_LoadSheetSet(TEXT("JA"), &Error);
        if (!Loaded)
        {
            ADD_FAILURE() << "the game tree's plan data (PlanDataContent): " << Error.ToUtf8();
            return false;
        }
        Loaded->AddToRoot();
        PlanData_SetSheetSet(Loaded);
        return true;
    }

    FGameTreeForTest GameTree;
    UQuorPlanDataBase* Loaded = nullptr;
};

TEST_F(FDaxPartySortImageTest, TheWeaponSortKeysWithTheCursorOnLevelSize)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    if (!UseContent())
        return;
    UDaxMenuPartyEtcPanelSubMenuSort* Sort = OpenSort(WEAPON_KEYS);
    ASSERT_NE(Sort, nullptr);
    UntilOpen(Sort);
    ASSERT_FALSE(HasFatalFailure());
    Press(DOWN);
    Press(DOWN);
    ASSERT_EQ(Party->GetSortIndex(), 2);
    Frames(20);
    const TArray<UPellWindow*> Shown = {Bg(), Sort};
    ASSERT_NE(Shown[0], nullptr);
    // One frame drawn and dropped, so the glyphs the texts need are made.
    {
        FBackBufferTarget Unseen(GShotWidth, GShotHeight);
        FCanvas Drop(&Unseen);
        for (UPellWindow* Window : Shown)
            Window->Draw(&Drop);
        Drop.Flush();
        FlushRenderingCommands();
    }
    PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, GBack, Shown, "PartySortSubmenu.png");
}
} // namespace
