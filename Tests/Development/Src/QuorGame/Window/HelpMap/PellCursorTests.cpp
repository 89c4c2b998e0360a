/*
 * Puts the screen cursor and the map cursor through creation, moves, colours, holds and release,
 * inside the world that the base fixture makes and sets as GWorld. Cursors come from Make, which
 * roots them and notes them in Made until TearDown. The tests load a template from the game tree,
 * call Create, then look at the component on the cursor and at the actor that holds it. Position
 * checks count ticks: a tick covers the share Rate of the distance left, whatever its length in
 * seconds.
 */
#include "Development/Src/QuorGame/Window/HelpMap/PellCursor.h"

#include "Development/Src/QuorGame/Window/HelpMap/PellMapBaseInternal.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellCursorTestKit.h"

#include <gtest/gtest.h>

namespace
{
constexpr const TCHAR* SCREEN_PACKAGE = u"MENU_9000_00_INTER";
constexpr const TCHAR* MAP_PACKAGE = u"MENU_1010_00_INTER";

class PellCursorTest : public FPellCursorTest
{
protected:
    // The cursor is rooted because the tests keep bare pointers to it, which do not guard an
    // object from garbage collection. Made remembers it, so that TearDown can take the root away
    // again.
    template <class T> T* Make()
    {
        auto* Cursor = ConstructObject<T>(GetTransientPackage());
        Cursor->AddToRoot();
        Made.push_back(Cursor);
        return Cursor;
    }
    void TearDown() override
    {
        // A cursor left rooted would outlive its test, along with whatever it still refers to.
        for (UObject* Cursor : Made)
            Cursor->RemoveFromRoot();
        FPellCursorTest::TearDown();
    }
    // Looked up in World at each call instead of stored, so a test sees the actor as it stands
    // after the latest step.
    AActor* UIActor() const { return World->FindKeyedActor(PELL_UI_VFX_ACTOR_KEY); }

    std::vector<UObject*> Made;
};

// ---- Screen cursor ----

TEST_F(PellCursorTest, ScreenCursorKindsTakeTheirEffectsOnTheUIEffectActor)
{
    struct FCase
    {
        int32 Kind;
        const TCHAR* Effect;
    };
    const FCase Cases[] = {{0, u"ui_vfx_ico_002"}, {1, u"ui_vfx_ico_012"}};
    // The cursor of the first case is not released, so the second kind is created while the actor
    // already holds an effect.
    for (const FCase& C : Cases)
    {
        // Loaded before Create, so that the component's Template can be compared by pointer. The
        // cast in the assertion fails for a missing asset as well as for one of the wrong class.
        UParticleSystem* Template = Effect(SCREEN_PACKAGE, C.Effect);
        ASSERT_TRUE(Cast<UVFXParticleSystem>(Template)) << "in the game tree: " << FString(C.Effect).ToUtf8();
        auto* Cursor = Make<UPellCursor2D>();
        Cursor->Create(C.Kind);
        ASSERT_NE(Cursor->m_PSComp, nullptr) << C.Kind;
        EXPECT_EQ(Cursor->m_PSComp->Template, Template) << C.Kind;
        ASSERT_NE(UIActor(), nullptr);
        EXPECT_TRUE(UIActor()->IsA(APellUIVFXActor::StaticClass()));
        EXPECT_TRUE(UIActor()->HasAnyFlags(RF_Transient));
        EXPECT_EQ(Cursor->Owner, UIActor());
        EXPECT_TRUE(Cursor->m_PSComp->HasAnyFlags(RF_Transient));
        EXPECT_TRUE(Cursor->m_PSComp->VFXFlags & PellMapBase::PSCFLAG_UIEffect) << "drawn as a window effect";
        // A new cursor starts held; its first MoveTo lets it go.
        EXPECT_EQ(Cursor->Hold, 1);
    }
}

TEST_F(PellCursorTest, ScreenCursorCreatedTwiceMakesOneEffect)
{
    Effect(SCREEN_PACKAGE, u"ui_vfx_ico_002");
    auto* Cursor = Make<UPellCursor2D>();
    Cursor->Create(0);
    // Kept to tell the same component from a new one of equal content: the second Create must
    // leave this very pointer in place.
    UParticleSystemComponent* First = Cursor->m_PSComp;
    ASSERT_NE(First, nullptr);
    Cursor->Create(0);
    EXPECT_EQ(Cursor->m_PSComp, First);
    EXPECT_EQ(EffectCount(UIActor()), 1);
    // Released, it may be made again; the old effect is off the actor.
    Cursor->Release();
    EXPECT_EQ(Cursor->m_PSComp, nullptr);
    EXPECT_EQ(Cursor->Owner, nullptr);
    // Clearing the cursor's pointers is not enough. Had the old component stayed on the actor, the
    // count after the next Create would be 2.
    EXPECT_EQ(EffectCount(UIActor()), 0);
    Cursor->Create(0);
    EXPECT_NE(Cursor->m_PSComp, nullptr);
    EXPECT_EQ(EffectCount(UIActor()), 1);
}

TEST_F(PellCursorTest, ScreenCursorHoldsStillUntilItsFirstMoveThenGlidesByFrames)
{
    Effect(SCREEN_PACKAGE, u"ui_vfx_ico_002");
    auto* Fast = Make<UPellCursor2D>();
    auto* Slow = Make<UPellCursor2D>();
    for (UPellCursor2D* Cursor : {Fast, Slow})
    {
        Cursor->Create(0);
        Cursor->SetPosition(100.0f, 100.0f);
        Cursor->TargetX = 900.0f; // a target without a move request does not start it
        // Rate is set as well, so without the hold the next tick would carry X from 100 halfway to
        // 900, to 500.
        Cursor->Rate = 0.5f;
    }
    Fast->Tick(1.0f / 60.0f);
    EXPECT_NEAR(Fast->GetPosition().X, 100.0f, 0.01f) << "held after creation";
    for (UPellCursor2D* Cursor : {Fast, Slow})
        Cursor->MoveTo(500.0f, 300.0f, 0.5f);
    Fast->Tick(1.0f / 60.0f);
    Slow->Tick(1.0f / 10.0f);
    // One step at 0.5: X goes 100 + (500 - 100) * 0.5 = 300, and Y goes 100 + (300 - 100) * 0.5 =
    // 200.
    EXPECT_NEAR(Fast->GetPosition().X, 300.0f, 0.01f);
    EXPECT_NEAR(Fast->GetPosition().Y, 200.0f, 0.01f);
    for (int32 I = 0; I < 3; ++I)
    {
        Fast->Tick(1.0f / 60.0f);
        Slow->Tick(1.0f / 10.0f);
    }
    // Three more steps halve what is left each time: X goes 300, 400, 450, 475. Slow has had the
    // same four ticks at six times the length, so it must stand at the same place.
    EXPECT_NEAR(Fast->GetPosition().X, 475.0f, 0.01f);
    EXPECT_NEAR(Slow->GetPosition().X, Fast->GetPosition().X, 0.01f) << "frames, not seconds";
    EXPECT_NEAR(Slow->GetPosition().Y, Fast->GetPosition().Y, 0.01f);
}

TEST_F(PellCursorTest, ScreenCursorSwitchesColoursAndShowsOnlyWithAnEffect)
{
    Effect(SCREEN_PACKAGE, u"ui_vfx_ico_002");
    auto* Cursor = Make<UPellCursor2D>();
    // Before creation every call is harmless.
    Cursor->SetActive(true);
    Cursor->SetColor(1.0f, 0.0f, 0.0f, 1.0f);
    Cursor->SetPosition(10.0f, 10.0f);
    Cursor->MoveTo(20.0f, 20.0f, 0.5f);
    Cursor->Tick(0.016f);
    // The position set before creation is not kept for later: without an effect the cursor reports
    // the origin.
    EXPECT_EQ(Cursor->GetPosition(), FVector2D(0.0f, 0.0f));
    Cursor->Create(0);
    Cursor->SetColor(0.5f, 0.25f, 1.0f, 0.75f);
    EXPECT_EQ(Cursor->m_PSComp->ComponentColour, FLinearColor(0.5f, 0.25f, 1.0f, 0.75f));
    Cursor->SetActive(false);
    // SetActive has to switch both flags together, the component's activity and its display.
    EXPECT_FALSE(Cursor->m_PSComp->bIsActive);
    EXPECT_FALSE(Cursor->m_PSComp->bDisp);
    Cursor->SetActive(true);
    EXPECT_TRUE(Cursor->m_PSComp->bIsActive);
    EXPECT_TRUE(Cursor->m_PSComp->bDisp);
}

TEST_F(PellCursorTest, ScreenCursorWithoutAWorldMakesNothing)
{
    // World itself lives on in the fixture; the cursor just cannot reach it through GWorld.
    GWorld = nullptr;
    auto* Cursor = Make<UPellCursor2D>();
    Cursor->Create(0);
    EXPECT_EQ(Cursor->m_PSComp, nullptr);
    EXPECT_EQ(Cursor->Owner, nullptr);
    Cursor->Tick(0.016f);
    GWorld = World;
    // A later creation, once there is a world, works.
    Effect(SCREEN_PACKAGE, u"ui_vfx_ico_002");
    Cursor->Create(0);
    EXPECT_NE(Cursor->m_PSComp, nullptr);
}

// ---- Map cursor ----

TEST_F(PellCursorTest, MapCursorIsCreatedOnceOnTheWorldsEffectActor)
{
    struct FCase
    {
        int32 Kind;
        const TCHAR* Effect;
    };
    const FCase Cases[] = {{0, u"ui_vfx_ico_004"}, {1, u"ui_vfx_ico_005"}};
    // The map cursor's holder is the actor under key 1. It is spawned here first, so the test can
    // compare Owner with a known pointer.
    AActor* Holder = World->GetOrSpawnKeyedActor(1, AActor::StaticClass());
    ASSERT_NE(Holder, nullptr);
    // Grows by one a case, as the earlier cursor keeps its effect: 1 after the first, 2 after the
    // second. The repeated Create inside a case must not add to it.
    int32 Effects = 0;
    for (const FCase& C : Cases)
    {
        UParticleSystem* Template = Effect(MAP_PACKAGE, C.Effect);
        ASSERT_TRUE(Cast<UVFXParticleSystem>(Template)) << "in the game tree: " << FString(C.Effect).ToUtf8();
        auto* Cursor = Make<UPellCursor3D>();
        Cursor->Create(C.Kind);
        ASSERT_NE(Cursor->Effect, nullptr);
        EXPECT_EQ(Cursor->Effect->Template, Template);
        EXPECT_EQ(Cursor->Owner, Holder);
        EXPECT_TRUE(Cursor->CursorFlags & PCUR3D_Created);
        // A second creation changes nothing, not even the kind.
        UParticleSystemComponent* First = Cursor->Effect;
        // 1 - Kind is the other kind, so a Create that wrongly ran again would show in the
        // template.
        Cursor->Create(1 - C.Kind);
        EXPECT_EQ(Cursor->Effect, First);
        EXPECT_EQ(Cursor->Effect->Template, Template);
        EXPECT_EQ(EffectCount(Holder), ++Effects);
    }
}

TEST_F(PellCursorTest, MapCursorMovesTheFlaggedAxesByFramesUntilHeld)
{
    Effect(MAP_PACKAGE, u"ui_vfx_ico_004");
    World->GetOrSpawnKeyedActor(1, AActor::StaticClass());
    struct FCase
    {
        bool bX, bY, bZ;
        // For X, 0 + (100 - 0) * 0.25 = 25; an axis whose flag is false keeps its 0.
        FVector After; // one step from (0, 0, 0) towards (100, 200, 400) at 0.25
    };
    const FCase Cases[] = {
        {true, true, true, FVector(25.0f, 50.0f, 100.0f)},
        {true, true, false, FVector(25.0f, 50.0f, 0.0f)},
        {false, false, true, FVector(0.0f, 0.0f, 100.0f)},
    };
    for (const FCase& C : Cases)
    {
        auto* Cursor = Make<UPellCursor3D>();
        Cursor->Create(0);
        Cursor->SetPosition(0.0f, 0.0f, 0.0f);
        Cursor->MoveTo(100.0f, 200.0f, 400.0f, 0.25f, C.bX, C.bY, C.bZ);
        Cursor->Tick(1.0f / 60.0f);
        EXPECT_EQ(Cursor->GetPosition(), C.After);
        // Held, it stays; the next move request lets it go on.
        Cursor->Hold = 1;
        Cursor->Tick(1.0f);
        EXPECT_EQ(Cursor->GetPosition(), C.After);
        Cursor->MoveTo(100.0f, 200.0f, 400.0f, 0.25f, C.bX, C.bY, C.bZ);
        EXPECT_EQ(Cursor->Hold, 0);
        // Ends the case with no effect on the cursor, which the last Tick must bear.
        Cursor->Release();
        EXPECT_EQ(Cursor->Effect, nullptr);
        Cursor->Tick(1.0f); // nothing to move
    }
}
} // namespace
