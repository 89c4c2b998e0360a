// The location-map screen driven by a pad take: the field menu opens it, the
// pad replay plays a recorded take into the game's player input (right held,
// then zoom in held, then cancel) and the screen reads the keys as the game
// does; the view, the zoom, the sounds and the field's menu mode are checked
// afterwards, and the screen is gone with its icons.
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelLocationMapTestKit.h"

namespace
{
using LocationMapPadTest = FLocationMapPadTest;

TEST_F(LocationMapPadTest, ATakePansRightZoomsInAndCancelsTheMap)
{
    Pawn->Location = FVector(1000.0f, -4000.0f, 100.0f);
    UDaxMenuFieldPanelLocationMap* Screen = OpenThroughFieldMenu();
    ASSERT_NE(Screen, nullptr);
    ASSERT_NE(Field->MenuModeOn, 0);
    TArray<UParticleSystemComponent*> Icons;
    for (const auto& Effect : Screen->OwnedEffects)
        Icons.push_back(Effect.Component);

    WriteTake(PanZoomCancelTake());

    Played();
    Start_KeyInfoReplay(LmapTake);
    ASSERT_TRUE(KeyInfo_IsReplaying());
    for (int32 I = 0; I < 10; ++I)
        ReplayFrame();
    EXPECT_FLOAT_EQ(Screen->ViewY, -4000.0f + 10 * 500.0f);
    EXPECT_FLOAT_EQ(Screen->Zoom, 1.0f);
    for (int32 I = 0; I < 30; ++I)
        ReplayFrame();
    EXPECT_FLOAT_EQ(Screen->ViewY, 1000.0f);
    EXPECT_NEAR(Screen->Zoom, LmapZoomMin, 1e-3f);
    const std::vector<int32> Zooming = Played();
    EXPECT_NE(std::find(Zooming.begin(), Zooming.end(), 13), Zooming.end());
    ReplayFrame(); // cancel
    EXPECT_EQ(Played(), std::vector<int32>{267});
    ExpectClosedByTheFieldMenu(Screen, "cancelled");
    for (int32 I = 0; I < 30 && KeyInfo_IsReplaying(); ++I)
        ReplayFrame();
    // Closed and removed: no icon is left on the effect actor, the field is
    // out of menu mode and the guidance line is gone.
    EXPECT_EQ(Find(), nullptr);
    AActor* Holder = PellUI_GetEffectActor();
    for (UParticleSystemComponent* Icon : Icons)
        EXPECT_EQ(std::count(Holder->GetComponents().begin(), Holder->GetComponents().end(), Icon), 0);
    EXPECT_EQ(Field->MenuModeOn, 0);
    EXPECT_FALSE(Menu->GetMenuInfo()->InfoMessages[1].bShown);
    EXPECT_EQ(Menu->GetMenuInfo()->m_MenuBackCount, 0);
}
} // namespace
