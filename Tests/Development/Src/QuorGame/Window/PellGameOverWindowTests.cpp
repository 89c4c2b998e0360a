/*
 * Drives the game over screen from opening through one accepted press, a fade to black and its
 * answer, and then through closing. Start hooks the battle music fade to a counter before it
 * creates and starts the screen, and Frame feeds in keys and time. Played hands out the sounds
 * since it was last asked, so a bare call to it discards earlier sounds before a check.
 */
#include "Development/Src/QuorGame/Window/PellGameOverWindow.h"

#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class PellGameOverWindowTest : public FPellCommonWindowTest
{
protected:
    UPellGameOverMenu* Start()
    {
        PellCommonWindow_GetLinks().FadeOutBattleMusic = [this] { ++MusicFades; };
        auto* Screen = Create<UPellGameOverMenu>();
        Screen->Start();
        return Screen;
    }
    int32 MusicFades = 0;
};

TEST_F(PellGameOverWindowTest, InitMakesTheEffectOnTheUIEffectActorAndStartRunsIt)
{
    // Built by hand here and not through Start(), so that the effect can be seen inactive before
    // the screen's own Start runs it.
    auto* Screen = Create<UPellGameOverMenu>();
    ASSERT_NE(Screen, nullptr);
    EXPECT_EQ(Screen->UIScene, Menu->GetUIScene(PELLGAMEOVER_SCENE));
    ASSERT_NE(Screen->Effect, nullptr);
    EXPECT_FALSE(Screen->Effect->bIsActive);
    EXPECT_EQ(Screen->Effect->GetOwner(), World->FindKeyedActor(PELL_UI_VFX_ACTOR_KEY));
    Screen->Start();
    EXPECT_TRUE(Screen->Effect->bIsActive);
    EXPECT_EQ(Played(), (std::vector<int32>{PELLGAMEOVER_SOUND_START}));
    EXPECT_EQ(Screen->GetState(), PELLWINDOW_OPENING);
    EXPECT_TRUE(Screen->AreLayersBound());
    EXPECT_EQ(Screen->GetResult(), -1);
}

TEST_F(PellGameOverWindowTest, OnePressFadesToBlackOverASecondWithTheMusicAndThenAnswersZero)
{
    UPellGameOverMenu* Screen = Start();
    Played();
    Frame({PELLKEY_DECIDE});
    ASSERT_EQ(Screen->GetState(), PELLWINDOW_OPENING);
    EXPECT_FALSE(Screen->HasPressed()) << "a press while opening is ignored";
    UntilOpen(Screen);
    Played();
    Frame({PELLKEY_PAUSE});
    EXPECT_TRUE(Screen->HasPressed());
    EXPECT_EQ(Played(), (std::vector<int32>{PELLGAMEOVER_SOUND_PRESS}));
    EXPECT_EQ(MusicFades, 1);
    EXPECT_TRUE(Windows->IsFading(1));
    EXPECT_EQ(Windows->GetFadeOutKind(), PELLFADE_BLACK);
    for (uint8 Key : {PELLKEY_DECIDE, PELLKEY_CANCEL, PELLKEY_PAUSE})
        Frame({Key}, 0.1f);
    EXPECT_TRUE(Played().empty()) << "later presses do nothing";
    EXPECT_EQ(MusicFades, 1);
    EXPECT_EQ(Screen->GetResult(), -1) << "still fading";
    for (int32 I = 0; I < 6; ++I)
        Frame({}, 0.1f);
    EXPECT_EQ(Screen->GetResult(), -1);
    // The frames after the press add up to 3 x 0.1 + 6 x 0.1 = 0.9 s, too short for the answer.
    // This one takes them to 1.1 s, past the second the fade lasts.
    Frame({}, 0.2f);
    EXPECT_FALSE(Windows->IsFading(1));
    EXPECT_FLOAT_EQ(Windows->GetFadeAlpha(1), 1.0f);
    Frame(); // the screen sees the ended fade in its next tick
    EXPECT_EQ(Screen->GetResult(), 0);
}

TEST_F(PellGameOverWindowTest, ClosingRemovesTheEffectAndClosesTheScene)
{
    UPellGameOverMenu* Screen = Start();
    // Closing ends with Screen->Effect null, so the pointer is kept here to check that the
    // component itself is pending kill and gone from the actor's list.
    UParticleSystemComponent* Effect = Screen->Effect;
    AActor* Holder = World->FindKeyedActor(PELL_UI_VFX_ACTOR_KEY);
    UntilOpen(Screen);
    Screen->Close();
    EXPECT_EQ(Screen->GetState(), PELLWINDOW_CLOSING);
    UntilState(Screen, PELLWINDOW_CLOSED);
    EXPECT_EQ(Screen->Effect, nullptr);
    EXPECT_TRUE(Effect->IsPendingKill());
    const TArray<UActorComponent*>& Left = Holder->GetComponents();
    EXPECT_EQ(std::find(Left.begin(), Left.end(), Effect), Left.end()) << "off the UI effect actor";
    EXPECT_EQ(Screen->UIScene, nullptr);
}
} // namespace
