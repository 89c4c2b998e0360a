// The collection chain and the collection count over the game's own scenes,
// drawn headless by the OpenGL backend at half the layout's size, their
// digits the content's, the other textures made in memory.
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldIconTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"

namespace
{
// The battle image kit's digit strip of the content tree.
struct FContentDigits : FPellBattleImageTest
{
    using FPellBattleImageTest::LoadBenchDigits;
    void TestBody() override {}
};
} // namespace

TEST_F(FDaxFieldIconTest, ChainOfTwelveAndCountOfSevenOnScreen)
{
    FImageTestContext Context(640, 360);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    FContentDigits::LoadBenchDigits();

    auto* Chain = OpenPanel<UDaxMenuFieldPanelCollectionChain>();
    auto* Count = OpenPanel<UDaxMenuFieldPanelCollectionCount>();
    ASSERT_NE(Chain, nullptr);
    ASSERT_NE(Count, nullptr);
    Chain->SetChainCount(12);
    Player->GatherCount = 7;
    Run(1.0f / 30.0f, 10);
    ASSERT_EQ(Chain->GetState(), PELLWINDOW_OPEN);
    ASSERT_EQ(Count->GetState(), PELLWINDOW_OPEN);
    PellBattle_ShootWindows(Context, 640, 360, FLinearColor(0.1f, 0.12f, 0.1f, 1.0f), {Chain, Count},
                            "FieldChainTwelveCountSeven.png");
}
