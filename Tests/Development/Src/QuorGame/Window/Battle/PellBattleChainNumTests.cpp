/*
 * Drives the battle chain counter window one tick at a time and checks which effects, sounds,
 * window states and shown digits follow from a chain count held in a global. The fixture restarts
 * the menu manager with the long sound list and makes sure the effect templates exist. Most tests
 * then take a hidden window from OpenHidden and feed it counts through Step, which switches the
 * effects off, sets the count, ticks once and reports what came on. Sounds pile up until Played is
 * read, so tests read it once beforehand to drop earlier ones.
 */
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleOrderChainTestKit.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Platform/Engine/ParticleSystemComponent.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
constexpr float Dt = 1.0f / 30.0f;

// A reference, so writing GChain changes the kit's own count. The value outlives a test, which is
// why SetUp puts it back to 0.
int32& GChain = GTestChainCount;

class PellBattleChainNumTest : public FPellBattleOrderChainTest
{
protected:
    void SetUp() override
    {
        FPellBattleOrderChainTest::SetUp();
        GChain = 0;
        // The chain's sounds lie past the kit's hundred: the system sounds
        // run to 300 and the menu manager reads them anew.
        Menu = PellTest_RestartMenuWithSystemSounds();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use Menu
        // without checking it again.
        ASSERT_NE(Menu, nullptr) << "the system sound list";
        ASSERT_EQ(Menu->Resources.GetSystemSoundCount(), 300);
        // The effect templates of the scene's effect widgets.
        for (const char* Name :
             {"ui_btl_chain_close_001", "ui_btl_chain_close_002", "ui_btl_chain_close_003",
              "ui_btl_chain_close_004", "ui_btl_chain_appear_001", "ui_btl_chain_count_001",
              "ui_btl_chain_count_002", "ui_btl_chain_count_003", "ui_btl_chain_count_004"})
            ASSERT_NE(StaticFindObject(UParticleSystem::StaticClass(),
                                       CreatePackage(TEXT("MENU_1030_00_INTER")), FString::FromUtf8(Name)),
                      nullptr)
                << Name;
    }
    UPellBattleChainNum* OpenHidden()
    {
        auto* Chain = Create<UPellBattleChainNum>();
        Chain->OpenHidden();
        for (int32 I = 0; I < 100 && Chain->GetState() != PELLWINDOW_HIDDEN; ++I)
            Chain->Tick(Dt);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(Chain->GetState(), PELLWINDOW_HIDDEN);
        return Chain;
    }
    // One frame with the chain at Count: the effects started in it.
    std::vector<int32> Step(UPellBattleChainNum* Chain, int32 Count, float Seconds = Dt)
    {
        // Switching every effect off first makes bDisp after the tick mean "started in this tick".
        // Otherwise an effect still running from an earlier step would be reported again.
        for (UParticleSystemComponent* Effect : Chain->m_ChainEffects)
            if (Effect)
                Effect->SetDisp2(false, true);
        GChain = Count;
        Chain->Tick(Seconds);
        // The indexes come out in ascending slot order, and empty slots are passed over, so tests
        // can compare the whole vector.
        std::vector<int32> Started;
        for (int32 I = 0; I < int32(Chain->m_ChainEffects.size()); ++I)
            if (Chain->m_ChainEffects[size_t(I)] && Chain->m_ChainEffects[size_t(I)]->bDisp)
                Started.push_back(I);
        return Started;
    }
};

TEST_F(PellBattleChainNumTest, InitMakesNineEffectsOnTheUIEffectActorInactive)
{
    auto* Chain = Create<UPellBattleChainNum>();
    EXPECT_EQ(Chain->UIScene, Menu->GetUIScene(PELLCHAIN_SCENE));
    ASSERT_EQ(Chain->m_ChainEffects.size(), size_t(PELLCHAIN_EFFECTS));
    for (UParticleSystemComponent* Effect : Chain->m_ChainEffects)
    {
        ASSERT_NE(Effect, nullptr);
        EXPECT_FALSE(Effect->bDisp);
        EXPECT_EQ(Effect->GetOwner(), World->FindKeyedActor(PELL_UI_VFX_ACTOR_KEY));
    }
    EXPECT_TRUE(Chain->AreLayersBound());
    EXPECT_EQ(Chain->m_ChainCounter.GetValue(), 0);
}

TEST_F(PellBattleChainNumTest, ChainsZeroAndOneNeverShowTwoShowsWithTheAppearingEffectOnly)
{
    UPellBattleChainNum* Chain = OpenHidden();
    Played();
    EXPECT_TRUE(Step(Chain, 0).empty());
    EXPECT_TRUE(Step(Chain, 1).empty());
    // The count is still 1 from the Step before, so this Show is asked for below the threshold of
    // 2.
    Chain->Show();
    EXPECT_EQ(Chain->GetState(), PELLWINDOW_HIDDEN) << "Show does nothing below a chain of 2";
    EXPECT_EQ(Chain->m_ChainFlags & PELLCHAIN_SHOWN, 0u);
    EXPECT_EQ(Step(Chain, 2), (std::vector<int32>{PELLCHAIN_EFFECT_APPEAR}));
    EXPECT_NE(Chain->m_ChainFlags & PELLCHAIN_SHOWN, 0u);
    EXPECT_EQ(Chain->GetState(), PELLWINDOW_SHOWING);
    EXPECT_TRUE(Played().empty()) << "no count sound with the appearance";
    EXPECT_EQ(Chain->m_LastChain, 2);
}

TEST_F(PellBattleChainNumTest, ANewValueCountsUpWithTheEffectOfItsDigitsAndSound287)
{
    struct FCase
    {
        int32 Chain;
        int32 Effect;
    };
    // One slot for each number of digits: 5 has one digit and starts slot 5, 42 has two and starts
    // slot 6, up to 4200 with four and slot 8.
    const FCase Cases[] = {{5, 5}, {42, 6}, {420, 7}, {4200, 8}};
    for (const FCase& C : Cases)
    {
        UPellBattleChainNum* Chain = OpenHidden();
        // The window is brought up at 2 and its sounds dropped first, so the appearing effect is
        // not counted with the new value's.
        Step(Chain, 2);
        OpenNow(Chain);
        Played();
        EXPECT_EQ(Step(Chain, C.Chain), (std::vector<int32>{C.Effect})) << C.Chain;
        EXPECT_EQ(Played(), (std::vector<int32>{PELLCHAIN_SOUND_COUNT})) << C.Chain;
        EXPECT_TRUE(Step(Chain, C.Chain).empty()) << "the same value again starts nothing";
        EXPECT_TRUE(Played().empty());
    }
}

TEST_F(PellBattleChainNumTest, TheShownDigitsMoveTowardsTheChainOverHalfASecond)
{
    UPellBattleChainNum* Chain = OpenHidden();
    Step(Chain, 2);
    OpenNow(Chain);
    Step(Chain, 2, 0.5f);
    ASSERT_EQ(Chain->m_ChainCounter.GetValue(), 2);
    Step(Chain, 3, 0.1f);
    EXPECT_EQ(Chain->m_ChainCounter.GetValue(), 3) << "at least one a tick";
    // From 3 to 103 is 100 steps. A quarter of a second is half of the time allowed, so the digits
    // must be strictly between the two ends; the further 0.3 seconds pass the half second and must
    // land on 103.
    Step(Chain, 103, 0.25f);
    const int32 Half = Chain->m_ChainCounter.GetValue();
    EXPECT_GT(Half, 3);
    EXPECT_LT(Half, 103);
    Step(Chain, 103, 0.3f);
    EXPECT_EQ(Chain->m_ChainCounter.GetValue(), 103);
}

TEST_F(PellBattleChainNumTest, TheClosingEffectGoesByTheDigitsShownNotByTheLastChain)
{
    UPellBattleChainNum* Chain = OpenHidden();
    Step(Chain, 2);
    OpenNow(Chain);
    Step(Chain, 9, 0.5f);
    ASSERT_EQ(Chain->m_ChainCounter.GetValue(), 9);
    // The gap is 491, and a thirtieth of a second is a fifteenth of the half second, so the digits
    // move by about 33, to around 42. That leaves two digits shown while the last chain has three,
    // which is what tells the two rules apart.
    Step(Chain, 500, Dt); // the digits have hardly moved
    const int32 Shown = Chain->m_ChainCounter.GetValue();
    ASSERT_LT(Shown, 100);
    ASSERT_GE(Shown, 10);
    Played();
    EXPECT_EQ(Step(Chain, 0), (std::vector<int32>{1})) << "two digits shown: closing effect 1";
    EXPECT_EQ(Played(), (std::vector<int32>{PELLCHAIN_SOUND_CLOSE}));
    EXPECT_EQ(Chain->m_ChainFlags & PELLCHAIN_SHOWN, 0u);
    EXPECT_EQ(Chain->GetState(), PELLWINDOW_HIDING);
    EXPECT_TRUE(Step(Chain, 0).empty()) << "once";
}

TEST_F(PellBattleChainNumTest, FallingToOneLeavesTheNumberShown)
{
    UPellBattleChainNum* Chain = OpenHidden();
    Step(Chain, 2);
    OpenNow(Chain);
    // 0.6 seconds is longer than the count-up takes, so the digits stand at 5 before the chain
    // falls.
    Step(Chain, 5, 0.6f);
    EXPECT_TRUE(Step(Chain, 1).empty());
    EXPECT_EQ(Chain->m_ChainCounter.GetValue(), 5);
    EXPECT_NE(Chain->m_ChainFlags & PELLCHAIN_SHOWN, 0u);
    EXPECT_EQ(Chain->GetState(), PELLWINDOW_OPEN);
}

TEST_F(PellBattleChainNumTest, OffsetsFollowTheSituationAndTheNavigationMap)
{
    UPellBattleChainNum* Chain = OpenHidden();
    const std::pair<int32, float> Cases[] = {{8, 0.0f}, {10, -50.0f}, {5, -50.0f}, {0, -50.0f}};
    for (const auto& [Situation, Y] : Cases)
    {
        Chain->SetSituation(Situation);
        Chain->Tick(Dt);
        EXPECT_FLOAT_EQ(Chain->DrawOffsetY, Y) << Situation;
        EXPECT_FLOAT_EQ(Chain->DrawOffsetX, 170.0f) << "no navigation map";
    }
    // Opening again must put both offsets back to zero after the situations above moved them.
    Chain->OpenHidden();
    EXPECT_FLOAT_EQ(Chain->m_OffsetX, 0.0f);
    EXPECT_FLOAT_EQ(Chain->m_OffsetY, 0.0f);
    // The navigation map of the battle menu: shown puts the number back in place.
    UPellBattleMenu::StaticClass();
    Menu->CreateBtlMenu();
    UPellBattleNaviMap* Map = Menu->GetBtlMenu() ? Menu->GetBtlMenu()->GetNaviMap() : nullptr;
    ASSERT_NE(Map, nullptr);
    const std::pair<uint8, float> MapCases[] = {{PELLWINDOW_OPEN, 0.0f},     {PELLWINDOW_SHOWING, 0.0f},
                                                {PELLWINDOW_HIDING, 170.0f}, {PELLWINDOW_CLOSING, 170.0f},
                                                {PELLWINDOW_HIDDEN, 170.0f}, {PELLWINDOW_UNOPENED, 170.0f}};
    for (const auto& [MapState, X] : MapCases)
    {
        // The state is written straight into the map, and only the chain window is ticked, so the
        // map cannot move on to another state in between.
        Map->State = MapState;
        Chain->Tick(Dt);
        EXPECT_FLOAT_EQ(Chain->DrawOffsetX, X) << "map state " << int32(MapState);
    }
    Menu->ReleaseBtlMenu();
}

TEST_F(PellBattleChainNumTest, ClosingReleasesTheEffectsAndAMissingEffectIsSkipped)
{
    UPellBattleChainNum* Chain = OpenHidden();
    // One effect could not be made: that element is dropped.
    UParticleSystemComponent* Gone = Chain->m_ChainEffects[PELLCHAIN_EFFECT_APPEAR];
    // The component is released before its slot is cleared, since the array holds the pointer the
    // release needs.
    PellBattle_ReleaseScreenEffect(Gone);
    Chain->m_ChainEffects[PELLCHAIN_EFFECT_APPEAR] = nullptr;
    EXPECT_TRUE(Step(Chain, 2).empty());
    OpenNow(Chain);
    Chain->Draw(Canvas.get());
    // Taken before closing, because the array is empty afterwards and the component could no
    // longer be reached through it.
    UParticleSystemComponent* Kept = Chain->m_ChainEffects[0];
    Chain->Close();
    for (int32 I = 0; I < 100 && Chain->GetState() != PELLWINDOW_CLOSED; ++I)
        Chain->Tick(Dt);
    EXPECT_TRUE(Chain->m_ChainEffects.empty());
    EXPECT_EQ(Chain->UIScene, nullptr);
    EXPECT_TRUE(Kept->IsPendingKill());
    const TArray<UActorComponent*>& Left = World->FindKeyedActor(PELL_UI_VFX_ACTOR_KEY)->GetComponents();
    EXPECT_EQ(std::find(Left.begin(), Left.end(), Kept), Left.end()) << "off the UI effect actor";
}
} // namespace
