/*
 * Checks the signal shown for a union pair, made of a big effect and a direction effect. A
 * replaced script function turns the pair into a situation, whose battle_lockup row gives the two
 * kinds, and these select templates from the battle menu's lists. SetUnionSignal looks up a given
 * pair and returns the big kind for its caller to store, while UpdateSignal does this for the
 * marked pair outside command input. The running effects belong to the battle menu, and one that
 * exists keeps its template until it is released.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattleSituationSignal.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleHudTestKit.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace
{
// The lock-up situation of each union pair the test sets; -1 for the rest.
std::map<std::pair<int32, int32>, int32>& Situations()
{
    // Created on first use, so the map is ready whenever the answer function is called, whatever
    // the order in which globals are set up.
    static std::map<std::pair<int32, int32>, int32> Map;
    return Map;
}

// The pair is looked up in the order given, so (4, 5) and (5, 4) are different entries. A pair
// that was not set answers -1.
int32 AnswerSituation(const int32* Args)
{
    const auto Found = Situations().find({Args[0], Args[1]});
    return Found == Situations().end() ? -1 : Found->second;
}

// The comma expression installs the answer while globals are set up, before any test runs, and
// then yields true. It stays installed for the whole program.
const bool GAnswerInstalled =
    (BattleFunction_Override(2, "Script2Menu_Lockup_GetMainSituation", &AnswerSituation), true);

// Lock-up rows: situation -> (direction kind, big kind).
struct FLockupRow
{
    int32 Situation;
    int8 Direction;
    int8 Big;
};
// Big kinds count from 0 with -1 for none, while direction kinds count from 1 with 0 for none.
// Situation 3 with direction 3 and big 2 therefore uses entry 2 of both lists, and situation 2
// with direction 0 has no direction effect.
constexpr FLockupRow GLockupRows[] = {{0, 1, 0}, {1, 2, -1}, {2, 0, 1}, {3, 3, 2}};

class PellBattleSituationSignalTest : public FPellBattleHudTest
{
protected:
    void SetUp() override
    {
        FPellBattleHudTest::SetUp();
        ASSERT_TRUE(GAnswerInstalled);
        // The map is shared by all tests of the program, so each one starts and ends with it
        // empty.
        Situations().clear();
        Sheets.SetRows(QuorPlanSheet::battle_lockup, 8, 4);
        for (const FLockupRow& Row : GLockupRows)
        {
            // The rows are 8 bytes long, with the direction kind at byte 2 and the big kind at
            // byte 3, both signed so that -1 can be stored.
            Sheets.Poke<int8>(QuorPlanSheet::battle_lockup, Row.Situation, 2, Row.Direction);
            Sheets.Poke<int8>(QuorPlanSheet::battle_lockup, Row.Situation, 3, Row.Big);
        }
        BattleMenu = ConstructObject<UPellBattleMenu>();
        BattleMenu->AddToRoot();
        for (const TCHAR* Name : {TEXT("big_0"), TEXT("big_1"), TEXT("big_2")})
            BattleMenu->m_BigSitSigList.push_back(System(TEXT("MENU_1030_01_JA"), Name));
        for (const TCHAR* Name : {TEXT("ui_btl_direction_001"), TEXT("ui_btl_direction_011"),
                                  TEXT("ui_btl_direction_021")})
            BattleMenu->m_DirSitSigList.push_back(System(TEXT("MENU_1030_00_INTER"), Name));
        // With this flag set, UpdateSignal may show a window that has not been shown yet. The test
        // of that rule clears it first.
        BattleMenu->StateFlags = PELLBTLMENU_ACTIVE_UNION_SHOWN;
        SetMarkedPair(-1, -1);
        Signal = Create<UPellBattleSituationSignal>();
        Signal->Menu = BattleMenu;
    }
    void TearDown() override
    {
        // The effects are held by the battle menu, so they are released before it leaves the root
        // set.
        TearDownEffects();
        BattleMenu->RemoveFromRoot();
        Situations().clear();
        FPellBattleHudTest::TearDown();
    }

    void TearDownEffects()
    {
        // Releasing also clears the menu's pointer, so the template helpers answer null
        // afterwards. An effect that was never started may be passed too.
        PellBattle_ReleaseScreenEffect(BattleMenu->m_BigSitSig);
        PellBattle_ReleaseScreenEffect(BattleMenu->m_DirSitSig);
    }
    UParticleSystem* BigTemplate() const
    {
        return BattleMenu->m_BigSitSig ? BattleMenu->m_BigSitSig->Template : nullptr;
    }
    UParticleSystem* DirTemplate() const
    {
        return BattleMenu->m_DirSitSig ? BattleMenu->m_DirSitSig->Template : nullptr;
    }
    // Sets or clears this one bit and leaves the others, such as the one for the shown active
    // union, as they are.
    void CommandInput(bool bOn)
    {
        BattleMenu->StateFlags = bOn ? (BattleMenu->StateFlags | PELLBTLMENU_COMMAND_INPUT)
                                     : (BattleMenu->StateFlags & ~PELLBTLMENU_COMMAND_INPUT);
    }

    UPellBattleMenu* BattleMenu = nullptr;
    UPellBattleSituationSignal* Signal = nullptr;
};

TEST_F(PellBattleSituationSignalTest, SetUnionSignalStartsTheEffectsOfTheSituationUnlessAQuery)
{
    struct FCase
    {
        int32 Situation;
        bool bQuery;
        int32 Result;
        int32 BigTemplate; // index into the big list, -1 for no effect
        int32 DirTemplate; // index into the direction list, -1 for no effect
    };
    // The result is the big kind alone: situation 1 returns -1 although its direction effect
    // starts. A query returns the same result and stores the same kinds but starts no effect, so
    // situation 3 gives 2 with both templates absent.
    const FCase Cases[] = {
        {0, false, 0, 0, 0},   {1, false, -1, -1, 1}, {2, false, 1, 1, -1},
        {3, false, 2, 2, 2},   {3, true, 2, -1, -1},  {1, true, -1, -1, -1},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << "situation " << Case.Situation << (Case.bQuery ? " query" : ""));
        Situations()[{4, 5}] = Case.Situation;
        EXPECT_EQ(Signal->SetUnionSignal(4, 5, Case.bQuery), Case.Result);
        const FLockupRow& Row = GLockupRows[Case.Situation];
        EXPECT_EQ(Signal->m_BigKind, Row.Big);
        EXPECT_EQ(Signal->m_DirKind, Row.Direction);
        EXPECT_EQ(Signal->GetSignalKind(), -1) << "the command window stores the result";
        EXPECT_EQ(BigTemplate(), Case.BigTemplate < 0 ? nullptr : BattleMenu->m_BigSitSigList[Case.BigTemplate]);
        EXPECT_EQ(DirTemplate(), Case.DirTemplate < 0 ? nullptr : BattleMenu->m_DirSitSigList[Case.DirTemplate]);
        EXPECT_TRUE(!BattleMenu->m_BigSitSig || IsOnEffectActor(BattleMenu->m_BigSitSig));
        // An effect that exists keeps its template, so one left over from this case would distort
        // the next.
        TearDownEffects();
    }
}

TEST_F(PellBattleSituationSignalTest, APairWithoutASituationChangesNothing)
{
    Situations()[{4, 5}] = 0;
    // Leaves big kind 0, direction kind 1 and running effects behind, which the failed lookups
    // below must not touch.
    Signal->SetUnionSignal(4, 5, false);
    UParticleSystemComponent* Big = BattleMenu->m_BigSitSig;
    EXPECT_EQ(Signal->SetUnionSignal(4, 6, false), -1);
    EXPECT_EQ(Signal->m_BigKind, 0);
    EXPECT_EQ(Signal->m_DirKind, 1);
    EXPECT_EQ(BattleMenu->m_BigSitSig, Big) << "existing effects stay";
    // A situation number past the lock-up rows is no situation either.
    Situations()[{4, 7}] = 40;
    EXPECT_EQ(Signal->SetUnionSignal(4, 7, false), -1);
    EXPECT_EQ(Signal->m_BigKind, 0);
}

TEST_F(PellBattleSituationSignalTest, OutsideCommandInputTheSignalFollowsTheMarkedPairAndShowsItself)
{
    Signal->Open();
    UntilOpen(Signal);
    Signal->Hide();
    FramesUntil(Signal, PELLWINDOW_HIDDEN);

    // No marked pair: nothing to show.
    Signal->UpdateSignal();
    EXPECT_EQ(Signal->GetSignalKind(), -1);
    EXPECT_EQ(Signal->GetState(), PELLWINDOW_HIDDEN);

    // A hidden window does not look the pair up.
    Situations()[{1, 8}] = 2;
    SetMarkedPair(1, 8);
    Signal->UpdateSignal();
    EXPECT_EQ(Signal->GetSignalKind(), -1);

    // Shown (by the battle menu's situation), the pair's signal follows every update.
    Signal->Show();
    // Show looks the marked pair up by itself, without a call to UpdateSignal: situation 2 gives
    // big kind 1 and no direction effect.
    EXPECT_EQ(Signal->GetSignalKind(), 1);
    EXPECT_EQ(BigTemplate(), BattleMenu->m_BigSitSigList[1]);
    EXPECT_EQ(DirTemplate(), nullptr);
    Frame();
    Situations()[{1, 8}] = 1;
    Signal->UpdateSignal();
    EXPECT_EQ(Signal->GetSignalKind(), -1) << "big kind -1 of situation 1";
    // Situation 2 had started no direction effect, so this one is new and takes the template of
    // direction kind 2, which is entry 1.
    EXPECT_EQ(DirTemplate(), BattleMenu->m_DirSitSigList[1]);
    EXPECT_EQ(BigTemplate(), BattleMenu->m_BigSitSigList[1]) << "an effect that exists keeps its template";
}

TEST_F(PellBattleSituationSignalTest, AnUnshownWindowIsShownOnlyWhenTheActiveUnionIsAndThePairHasASignal)
{
    Situations()[{2, 9}] = 3;
    SetMarkedPair(2, 9);
    BattleMenu->StateFlags = 0;
    Signal->UpdateSignal();
    // The kind is stored even though the window may not appear while the active union is not
    // shown.
    EXPECT_EQ(Signal->GetSignalKind(), 2);
    EXPECT_EQ(Signal->GetState(), PELLWINDOW_UNOPENED);

    BattleMenu->StateFlags = PELLBTLMENU_ACTIVE_UNION_SHOWN;
    Signal->UpdateSignal();
    // The same pair now shows the window, which goes straight to showing without an Open before
    // it.
    EXPECT_EQ(Signal->GetState(), PELLWINDOW_SHOWING);
}

TEST_F(PellBattleSituationSignalTest, ShowAfterHideDropsTheOldEffectsBeforeTheNewLookup)
{
    Situations()[{1, 8}] = 0;
    SetMarkedPair(1, 8);
    Signal->Open();
    UntilOpen(Signal);
    Signal->UpdateSignal();
    ASSERT_EQ(BigTemplate(), BattleMenu->m_BigSitSigList[0]);
    Signal->Hide();
    // One frame leaves the window in the middle of hiding, so Show meets effects that are still
    // there.
    Frame();
    ASSERT_EQ(Signal->GetState(), PELLWINDOW_HIDING);
    Situations()[{1, 8}] = 3;
    Signal->Show();
    // Were the old effects kept, template 0 would remain in place. Entry 2 proves that they were
    // dropped before the lookup of situation 3.
    EXPECT_EQ(BigTemplate(), BattleMenu->m_BigSitSigList[2]);
    EXPECT_EQ(DirTemplate(), BattleMenu->m_DirSitSigList[2]);
}

TEST_F(PellBattleSituationSignalTest, DuringCommandInputAHiddenSignalDropsItsEffectsAndIsRestoredWithTheNewKinds)
{
    CommandInput(true);
    Signal->Open();
    UntilOpen(Signal);
    Situations()[{0, 6}] = 0;
    // SetUnionSignal does not store its result, so the test passes it on to SetSignalKind in the
    // place of the command window.
    Signal->SetSignalKind(Signal->SetUnionSignal(0, 6, false));
    ASSERT_NE(BattleMenu->m_BigSitSig, nullptr);
    ASSERT_NE(BattleMenu->m_DirSitSig, nullptr);
    // No pair is marked here, so an update that did look would turn the kind into -1.
    Signal->UpdateSignal();
    EXPECT_EQ(Signal->GetSignalKind(), 0) << "UpdateSignal leaves the command input alone";

    UParticleSystemComponent* OldBig = BattleMenu->m_BigSitSig;

    // The target changes: the list hides the window and the command window
    // asks for the new pair; the effects on show keep their old templates.
    Signal->Hide();
    Situations()[{0, 7}] = 3;
    Signal->SetSignalKind(Signal->SetUnionSignal(0, 7, false));
    EXPECT_EQ(BattleMenu->m_BigSitSig, OldBig);
    // The kinds change at once, even while the old effects are still on show, and the restored
    // window later takes its templates from them.
    EXPECT_EQ(Signal->m_BigKind, 2);

    // Once hidden, the tick drops the effects and restores the window with
    // the new situation's effects.
    for (int32 I = 0; I < 60 && Signal->GetState() != PELLWINDOW_SHOWING; ++I)
        Frame();
    EXPECT_EQ(Signal->GetState(), PELLWINDOW_SHOWING);
    // A different component shows that the effect was released and started again, not just given
    // another template.
    EXPECT_NE(BattleMenu->m_BigSitSig, OldBig);
    EXPECT_EQ(BigTemplate(), BattleMenu->m_BigSitSigList[2]);
    EXPECT_EQ(DirTemplate(), BattleMenu->m_DirSitSigList[2]);
}

TEST_F(PellBattleSituationSignalTest, DrawPlacesBothEffectsAtTheAnchorCentreTheBigOneInFront)
{
    Situations()[{1, 8}] = 3;
    SetMarkedPair(1, 8);
    Signal->Open();
    UntilOpen(Signal);
    Signal->UpdateSignal();
    // An alpha of 0.25 differs from full opacity, so finding it on the effects below shows that
    // Draw passes the window's colour on.
    Signal->SetColor(1.0f, 1.0f, 1.0f, 0.25f);
    Signal->Draw(Canvas.get());
    auto* Anchor = Cast<UPellUIVFX>(Signal->FindChildWidget(254));
    ASSERT_NE(Anchor, nullptr);
    // The centre is the window's position plus the anchor's position plus half its size: a window
    // at 10 with an anchor at 20 and a width of 100 gives 80.
    const float CX = Signal->X + Anchor->Position.X + Anchor->Size.X * 0.5f;
    const float CY = Signal->Y + Anchor->Position.Y + Anchor->Size.Y * 0.5f;
    struct FCase
    {
        UParticleSystemComponent* Effect;
        float Depth;
    };
    // Both effects share the same point on the screen and differ in depth: the direction effect
    // lies at 0 and the big one at PELLSIGNAL_BIG_DEPTH.
    for (const FCase& Case : {FCase{BattleMenu->m_BigSitSig, PELLSIGNAL_BIG_DEPTH}, FCase{BattleMenu->m_DirSitSig, 0.0f}})
    {
        ASSERT_NE(Case.Effect, nullptr);
        const FVector At = GetComponentScreenPosition(*Case.Effect);
        EXPECT_NEAR(At.X, CX, 0.5f);
        EXPECT_NEAR(At.Y, CY, 0.5f);
        EXPECT_FLOAT_EQ(At.Z, Case.Depth);
        EXPECT_FLOAT_EQ(Case.Effect->ComponentColour.A, 0.25f);
    }
}

TEST_F(PellBattleSituationSignalTest, MissingTemplatesAndAMissingBattleMenuDropTheSignalQuietly)
{
    BattleMenu->m_BigSitSigList.clear();
    Situations()[{4, 5}] = 3;
    // The result comes from the lock-up row and not from the effect, so big kind 2 is returned
    // although the empty list has no template for it. The direction effect starts independently.
    EXPECT_EQ(Signal->SetUnionSignal(4, 5, false), 2);
    EXPECT_EQ(BattleMenu->m_BigSitSig, nullptr) << "no template for big kind 2";
    EXPECT_NE(BattleMenu->m_DirSitSig, nullptr);

    Signal->Menu = nullptr; // and no menu manager battle menu either
    // The lookup needs no battle menu, so the result is the same. Opening, updating, drawing and
    // closing then have to run to the end without one.
    EXPECT_EQ(Signal->SetUnionSignal(4, 5, false), 2);
    Signal->Open();
    UntilOpen(Signal);
    Signal->UpdateSignal();
    Signal->Draw(Canvas.get());
    Signal->Close();
    FramesUntil(Signal, PELLWINDOW_CLOSED);
    EXPECT_EQ(Signal->UIScene, nullptr);
}
} // namespace
