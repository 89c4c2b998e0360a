/*
 * Places field actors in front of a fixed view, runs the icon panel frame by frame and checks the
 * particle components it keeps for them. An actor in the player's in-range list gets an entry, the
 * entry holds effect indices, and an index leads to a component on the effect actor; the fixture's
 * helpers walk that path. The tests cover when a component is made, shown, ranked in depth,
 * blinked, replaced and released. Making and showing are separate: an icon can exist and be
 * switched off.
 */
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldIconTestKit.h"

#include <utility>

// The class's definitions must exist once in a program, so they stand in this one source file and
// not in a header.
IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
constexpr float OneFrame = 1.0f / 30.0f;

class FDaxFieldIconsTest : public FDaxFieldIconTest
{
protected:
    UDaxMenuFieldPanelFieldIcons* OpenIcons()
    {
        return OpenPanelForAFrame<UDaxMenuFieldPanelFieldIcons>(OneFrame);
    }
    // One actor of the talk icon 300 units ahead, the icons opened and a
    // frame run.
    std::pair<AQuorPawnFieldActor*, UDaxMenuFieldPanelFieldIcons*> OpenIconsOnATalker()
    {
        auto* Actor = SpawnFieldPawn<AQuorPawnFieldActor>(FVector(300.0f, 0.0f, 0.0f), DaxTestIconTalk);
        UDaxMenuFieldPanelFieldIcons* Icons = OpenIcons();
        // Icons is null if the panel could not be made; it is passed on as it is, and the callers
        // assert it before they use the pair.
        if (Icons)
            Run(OneFrame);
        return {Actor, Icons};
    }
    // Points into the panel's own list. A tick may drop entries, so the tests look the entry up
    // again after running frames and do not hold on to it.
    static const FieldIconEntry* EntryOf(const UDaxMenuFieldPanelFieldIcons& Icons, const AActor* Actor)
    {
        for (const FieldIconEntry& Entry : Icons.IconEntries)
            if (Entry.Actor == Actor)
                return &Entry;
        return nullptr;
    }
    // Null when the actor has no entry or the entry's index has no component. A component that is
    // switched off is still returned; IsShown tells the two apart.
    UParticleSystemComponent* IconOf(const UDaxMenuFieldPanelFieldIcons& Icons, const AActor* Actor) const
    {
        const FieldIconEntry* Entry = EntryOf(Icons, Actor);
        return Entry ? Icons.GetEffect(Entry->IconEffect) : nullptr;
    }
    UParticleSystemComponent* EnemyIconOf(const UDaxMenuFieldPanelFieldIcons& Icons,
                                          const AActor* Actor) const
    {
        const FieldIconEntry* Entry = EntryOf(Icons, Actor);
        // The flag is tested first, so EnemyEffect is read only for an entry that has an enemy
        // icon.
        return Entry && (Entry->EnemyFlags & DAXICON_ENEMY) ? Icons.GetEffect(Entry->EnemyEffect) : nullptr;
    }
};
} // namespace

TEST_F(FDaxFieldIconsTest, InitOpensOnLayerThreeWithNoEntries)
{
    UDaxMenuFieldPanelFieldIcons* Icons = OpenIcons();
    ASSERT_NE(Icons, nullptr);
    EXPECT_EQ(Icons->GetLayer(), DAXICON_LAYER);
    EXPECT_FALSE(Icons->HasFlag(PELLWINDOW_REMOVE_ON_CLOSE_ALL));
    EXPECT_EQ(Icons->GetState(), PELLWINDOW_OPEN);
    EXPECT_TRUE(Icons->IconEntries.empty());
    // No index has been handed out yet; one enemy with both its icons later brings this to 2.
    EXPECT_EQ(Icons->NextEffectIndex, 0);
}

// Farther icons draw behind: depth 0.1 per rank from the farthest, enemy
// icons 0.05 behind their actor's.
TEST_F(FDaxFieldIconsTest, IconsAreRankedFarthestFirstInDepth)
{
    // Spawned near, far, middle, so neither the order of spawning nor its reverse gives the
    // expected ranking. Middle is a plain actor and has no enemy icon.
    auto* Near = SpawnFieldPawn<AQuorPawnFieldEnemy>(FVector(100.0f, 0.0f, 0.0f), DaxTestIconTalk);
    auto* Far = SpawnFieldPawn<AQuorPawnFieldEnemy>(FVector(500.0f, 0.0f, 0.0f), DaxTestIconChest);
    auto* Middle = SpawnFieldPawn<AQuorPawnFieldActor>(FVector(300.0f, 0.0f, 0.0f), DaxTestIconTalk);
    Near->EnemyIconNumber = Far->EnemyIconNumber = DaxTestEnemyIcon;
    UDaxMenuFieldPanelFieldIcons* Icons = OpenIcons();
    ASSERT_NE(Icons, nullptr);
    Run(OneFrame);

    struct FCase
    {
        const AActor* Actor;
        float Depth;
        float EnemyDepth; // negative: no enemy icon
    };
    // Far has rank 0, Middle 1 and Near 2, giving 0.0, 0.1 and 0.2. The 0.05 added for an enemy
    // icon is half a rank, so Far's 0.05 stays between its own icon and Middle's.
    for (const FCase& Case : {FCase{Far, 0.0f, 0.05f}, FCase{Middle, 0.1f, -1.0f}, FCase{Near, 0.2f, 0.25f}})
    {
        SCOPED_TRACE(Case.Actor->GetName().ToUtf8());
        UParticleSystemComponent* Icon = IconOf(*Icons, Case.Actor);
        ASSERT_TRUE(IsShown(Icon));
        EXPECT_NEAR(ScreenOf(Icon).Z, Case.Depth, 1e-5f);
        // The three actors stand on the view's axis, so they project to the same centre point and
        // differ in depth alone.
        EXPECT_NEAR(ScreenOf(Icon).X, 640.0f, 0.01f);
        EXPECT_NEAR(ScreenOf(Icon).Y, 360.0f, 0.01f);
        if (Case.EnemyDepth >= 0.0f)
        {
            ASSERT_TRUE(IsShown(EnemyIconOf(*Icons, Case.Actor)));
            EXPECT_NEAR(ScreenOf(EnemyIconOf(*Icons, Case.Actor)).Z, Case.EnemyDepth, 1e-5f);
        }
        else
            EXPECT_EQ(EnemyIconOf(*Icons, Case.Actor), nullptr);
    }
    EXPECT_EQ(IconOf(*Icons, Far)->Template->GetName(), FString(TEXT("ui_fld_icon_002")));
    // Anchored to the icon point in the world.
    auto* Anchored = Cast<UVFXParticleSystemComponent>(IconOf(*Icons, Far));
    ASSERT_NE(Anchored, nullptr);
    EXPECT_TRUE(Anchored->bWorldAnchored);
    // With these actors the icon point is the actor's own location.
    EXPECT_NEAR((Anchored->WorldAnchor - Far->Location).Size(), 0.0f, 1e-3f);
}

// An icon point nearer than 30 units to the camera is left as it was.
TEST_F(FDaxFieldIconsTest, IconWithinThirtyUnitsIsSkipped)
{
    for (const auto& [Distance, bShown] :
         {std::pair{20.0f, false}, {29.9f, false}, {30.0f, true}, {60.0f, true}})
    {
        SCOPED_TRACE(Distance);
        // Actors of earlier rounds are not destroyed, so they are taken off the list to leave this
        // round's actor alone on it.
        Player->InRangeList.clear();
        auto* Actor = SpawnFieldPawn<AQuorPawnFieldActor>(FVector(Distance, 0.0f, 0.0f), DaxTestIconTalk);
        UDaxMenuFieldPanelFieldIcons* Icons = OpenIcons();
        ASSERT_NE(Icons, nullptr);
        Run(OneFrame);
        UParticleSystemComponent* Icon = IconOf(*Icons, Actor);
        ASSERT_NE(Icon, nullptr) << "made for its number in any case";
        // The limit itself counts as far enough: 29.9 is hidden and 30.0 is shown.
        EXPECT_EQ(IsShown(Icon), bShown);
        // Closed and run on before the next round, which opens a panel of its own.
        Icons->Close();
        Run(OneFrame, 2);
    }
}

// The locked target's icon blinks from 0.2 to 1.0 over 0.6 s while target
// mode is on; the others stay opaque.
TEST_F(FDaxFieldIconsTest, LockedTargetIconBlinks)
{
    auto* Target = SpawnFieldPawn<AQuorPawnFieldActor>(FVector(300.0f, 0.0f, 0.0f), DaxTestIconTalk);
    auto* Other = SpawnFieldPawn<AQuorPawnFieldActor>(FVector(400.0f, 0.0f, 0.0f), DaxTestIconTalk);
    UDaxMenuFieldPanelFieldIcons* Icons = OpenIcons();
    ASSERT_NE(Icons, nullptr);
    Player->StateA |= QPCA_TARGET_MODE;
    // The blink needs both the mode bit and a current target; Other has the mode but is not the
    // target, and stays at 1.0.
    Player->CurrentTarget = Target;
    struct FCase
    {
        float Timer; // before the tick
        float Alpha;
    };
    // The tick adds a frame; the timer wraps past 0.6.
    for (const FCase& Case :
         {FCase{0.15f - OneFrame, 1.0f}, FCase{0.45f - OneFrame, 0.2f}, FCase{0.6f - OneFrame, 0.6f},
          FCase{0.59f, 0.6f + 0.4f * std::sin((0.59f + OneFrame - 0.6f) * 1.6666666f * 2.0f * float(PI))}})
    {
        SCOPED_TRACE(Case.Timer);
        // Set one frame short, so the tick lands on the wanted time. The alpha is 0.6 + 0.4 *
        // sin(2 * pi * t / 0.6): the peak 1.0 at 0.15, the low 0.2 at 0.45, and 0.6 at the end of
        // the period. From 0.59 the tick reaches 0.6233, which wraps to 0.0233 and gives about
        // 0.70.
        Icons->BlinkTimer = Case.Timer;
        Run(OneFrame);
        EXPECT_LE(Icons->BlinkTimer, DAXICON_BLINK_PERIOD);
        EXPECT_NEAR(IconOf(*Icons, Target)->ComponentColour.A, Case.Alpha, 1e-3f);
        EXPECT_FLOAT_EQ(IconOf(*Icons, Other)->ComponentColour.A, 1.0f);
    }
    Player->StateA &= ~QPCA_TARGET_MODE;
    // The time at which a blinking icon would be at its lowest, 0.2, so an alpha of 1.0 shows that
    // the blink is off.
    Icons->BlinkTimer = 0.45f - OneFrame;
    Run(OneFrame);
    EXPECT_FLOAT_EQ(IconOf(*Icons, Target)->ComponentColour.A, 1.0f) << "no blink outside target mode";
}

// Only listed actors that ask for a listed icon and stand in front of the
// view show one.
TEST_F(FDaxFieldIconsTest, IconsShowOnlyForListedAskingActorsInFront)
{
    // Raised by 100 units, which puts its icon above the middle of the screen, at a Y below 360.
    auto* Shown = SpawnFieldPawn<AQuorPawnFieldActor>(FVector(300.0f, 0.0f, 100.0f), DaxTestIconTalk);
    auto* Behind = SpawnFieldPawn<AQuorPawnFieldActor>(FVector(-300.0f, 0.0f, 0.0f), DaxTestIconTalk);
    auto* NoAsk = SpawnFieldPawn<AQuorPawnFieldActor>(FVector(300.0f, 50.0f, 0.0f), -1);
    auto* Unlisted = SpawnFieldPawn<AQuorPawnFieldActor>(FVector(300.0f, 0.0f, 0.0f), DaxTestIconUnlisted);
    auto* OutOfRange =
        SpawnFieldPawn<AQuorPawnFieldActor>(FVector(300.0f, -50.0f, 0.0f), DaxTestIconTalk, false);
    UDaxMenuFieldPanelFieldIcons* Icons = OpenIcons();
    ASSERT_NE(Icons, nullptr);
    Run(OneFrame);
    EXPECT_TRUE(IsShown(IconOf(*Icons, Shown)));
    EXPECT_LT(ScreenOf(IconOf(*Icons, Shown)).Y, 360.0f) << "above the centre";
    EXPECT_FALSE(IsShown(IconOf(*Icons, Behind)));
    EXPECT_EQ(IconOf(*Icons, NoAsk), nullptr);
    EXPECT_EQ(IconOf(*Icons, Unlisted), nullptr) << "a number outside the list gives no icon";
    // Spawned with false and so not put on the in-range list; entries are made from that list, so
    // it has none at all.
    EXPECT_EQ(EntryOf(*Icons, OutOfRange), nullptr);

    // Out of the list: its entry stays and its icon goes off.
    Player->InRangeList.clear();
    Run(OneFrame);
    ASSERT_NE(EntryOf(*Icons, Shown), nullptr);
    EXPECT_FALSE(EntryOf(*Icons, Shown)->EntryFlags & DAXICON_LISTED);
    EXPECT_FALSE(IsShown(IconOf(*Icons, Shown)));

    // No view at all: every icon off.
    Player->InRangeList.push_back(Shown);
    // Shown is back on the list and still in front, so the missing view is what keeps its icon
    // off.
    Local->Actor = nullptr;
    Run(OneFrame);
    EXPECT_FALSE(IsShown(IconOf(*Icons, Shown)));
}

// An icon is rebuilt only when its number changes; the old one comes off
// the effect actor.
TEST_F(FDaxFieldIconsTest, IconIsRebuiltOnlyWhenItsNumberChanges)
{
    const auto [Actor, Icons] = OpenIconsOnATalker();
    ASSERT_NE(Icons, nullptr);
    UParticleSystemComponent* First = IconOf(*Icons, Actor);
    ASSERT_TRUE(IsOnEffectActor(First));
    Run(OneFrame, 3);
    // Three more frames with the same number must give back the very same component, not an equal
    // new one.
    EXPECT_EQ(IconOf(*Icons, Actor), First);

    // The icon number sits in the upper 16 bits of the actor's work value; a number of 2 would
    // give 0x00020004. The cast to unsigned is made before the shift, and the result goes back to
    // int32 for the call.
    Field->SetActorWork(Actor->WorkSlot, int32(0x4u | (uint32(DaxTestIconChest) << 16)));
    Run(OneFrame);
    UParticleSystemComponent* Second = IconOf(*Icons, Actor);
    EXPECT_NE(Second, First);
    EXPECT_EQ(EntryOf(*Icons, Actor)->IconId, DaxTestIconChest);
    EXPECT_TRUE(IsOnEffectActor(Second));
    EXPECT_FALSE(IsOnEffectActor(First));
}

TEST_F(FDaxFieldIconsTest, HiddenPanelSwitchesItsIconsOff)
{
    const auto [Actor, Icons] = OpenIconsOnATalker();
    ASSERT_NE(Icons, nullptr);
    ASSERT_TRUE(IsShown(IconOf(*Icons, Actor)));
    Icons->Hide();
    Run(OneFrame, 2);
    EXPECT_EQ(Icons->GetState(), PELLWINDOW_HIDDEN);
    EXPECT_FALSE(IsShown(IconOf(*Icons, Actor)));
    Icons->Show();
    Run(OneFrame, 2);
    // The actor is still listed and in view, so Show is enough to bring its icon back; the panel
    // need not be opened again.
    EXPECT_TRUE(IsShown(IconOf(*Icons, Actor)));
}

// An actor that is gone loses its entry and its components, and its effect
// indices serve the next actor, so long play does not grow them.
TEST_F(FDaxFieldIconsTest, GoneActorIsDroppedAndItsIconsReleased)
{
    auto* Enemy = SpawnFieldPawn<AQuorPawnFieldEnemy>(FVector(300.0f, 0.0f, 0.0f), DaxTestIconTalk);
    Enemy->EnemyIconNumber = DaxTestEnemyIcon;
    UDaxMenuFieldPanelFieldIcons* Icons = OpenIcons();
    ASSERT_NE(Icons, nullptr);
    Run(OneFrame);
    // Both components are fetched now because the entry that leads to them is gone after the actor
    // is destroyed.
    UParticleSystemComponent* Icon = IconOf(*Icons, Enemy);
    UParticleSystemComponent* EnemyIcon = EnemyIconOf(*Icons, Enemy);
    ASSERT_TRUE(IsOnEffectActor(Icon));
    ASSERT_TRUE(IsOnEffectActor(EnemyIcon));
    // One index for the actor's icon and one for its enemy icon.
    EXPECT_EQ(Icons->NextEffectIndex, 2);

    // Cleared before the actor is destroyed, so the list does not hold an actor that is gone when
    // the panel next reads it.
    Player->InRangeList.clear();
    World->DestroyActor(Enemy);
    Run(OneFrame);
    EXPECT_TRUE(Icons->IconEntries.empty());
    EXPECT_FALSE(IsOnEffectActor(Icon));
    EXPECT_FALSE(IsOnEffectActor(EnemyIcon));
    EXPECT_EQ(Icons->GetEffect(0), nullptr);

    // Each round needs at least one index. If freed ones were not taken again, five rounds would
    // carry the counter from 2 to 7 or more.
    for (int32 I = 0; I < 5; ++I)
    {
        auto* Next = SpawnFieldPawn<AQuorPawnFieldEnemy>(FVector(300.0f, 0.0f, 0.0f), DaxTestIconTalk);
        Run(OneFrame);
        Player->InRangeList.clear();
        World->DestroyActor(Next);
        Run(OneFrame);
    }
    EXPECT_EQ(Icons->NextEffectIndex, 2) << "indices are taken again";
    EXPECT_LE(Icons->OwnedEffects.size(), 2u);
}

// Closing hides the icons on the tick the panel reaches the closed state;
// its removal hands every component back.
TEST_F(FDaxFieldIconsTest, ClosedPanelHidesThenReleasesItsIcons)
{
    const auto [Actor, Icons] = OpenIconsOnATalker();
    ASSERT_NE(Icons, nullptr);
    UParticleSystemComponent* Icon = IconOf(*Icons, Actor);
    ASSERT_TRUE(IsShown(Icon));
    Icons->Close();
    EXPECT_EQ(Icons->GetState(), PELLWINDOW_CLOSING);
    // Ticked directly, not through Run, so the window manager gets no chance to remove the panel.
    // That leaves the moment between closed and removed open to checks: the icon is off but still
    // on the effect actor.
    Icons->Tick(OneFrame);
    EXPECT_EQ(Icons->GetState(), PELLWINDOW_CLOSED);
    EXPECT_FALSE(IsShown(Icon));
    EXPECT_TRUE(IsOnEffectActor(Icon));
    Windows->RemoveWindowAt(Windows->FindWindowIndex(PanelId));
    // Checked through the pointer fetched earlier, since the panel is not to be asked once it has
    // been removed.
    EXPECT_FALSE(IsOnEffectActor(Icon));
}
