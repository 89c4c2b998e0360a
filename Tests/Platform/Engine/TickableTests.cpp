/*
 * Checks the static list behind FTickableObject: its order, removal, skipping, pausing and changes
 * during a pass. Each FNamed adds its letter to GTrace when ticked, and Pass clears the trace,
 * ticks the list once and returns the letters in tick order.
 */
#include "Platform/Engine/Tickable.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{
std::string GTrace;

struct FNamed : FTickableObject
{
    explicit FNamed(char InName, bool bRegister = true) : FTickableObject(bRegister), Name(InName) {}
    void Tick(float) override
    {
        // Recorded before OnTick, so the letter is in the trace before the callback changes the
        // list.
        GTrace += Name;
        if (OnTick)
            OnTick();
    }
    bool IsTickable() const override { return bTickable; }
    bool IsTickableWhenPaused() const override { return bWhenPaused; }
    char Name;
    bool bTickable = true;
    bool bWhenPaused = false;
    std::function<void()> OnTick;
};

class TickableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GTrace.clear();
        // The pause flag is static and outlives a test, so it is reset here and again in TearDown.
        FTickableObject::SetPaused(false);
    }
    void TearDown() override { FTickableObject::SetPaused(false); }
    std::string Pass()
    {
        GTrace.clear();
        FTickableObject::TickObjects(0.1f);
        return GTrace;
    }
};

TEST_F(TickableTest, TickInRegistrationOrderAndPositionZeroFirst)
{
    FNamed A('a'), B('b');
    // Built unregistered, so the first pass does not see it.
    FNamed C('c', false);
    EXPECT_EQ(Pass(), "ab");
    C.Register(0);
    EXPECT_EQ(Pass(), "cab");
    C.Register(); // registering again moves it to the end
    EXPECT_EQ(Pass(), "abc");
    B.Unregister();
    EXPECT_EQ(Pass(), "ac");
    EXPECT_FALSE(B.IsRegistered());
}

TEST_F(TickableTest, DestroyedObjectsLeaveTheList)
{
    FNamed A('a');
    {
        FNamed B('b');
        EXPECT_EQ(Pass(), "ab");
    }
    EXPECT_EQ(Pass(), "a");
}

TEST_F(TickableTest, NotTickableIsSkipped)
{
    FNamed A('a'), B('b');
    B.bTickable = false;
    EXPECT_EQ(Pass(), "a");
}

TEST_F(TickableTest, PauseSkipsAllButThoseTickedWhenPaused)
{
    FNamed A('a'), B('b'), C('c');
    B.bWhenPaused = true;
    FTickableObject::SetPaused(true);
    EXPECT_TRUE(FTickableObject::IsPaused());
    EXPECT_EQ(Pass(), "b");
    FTickableObject::SetPaused(false);
    EXPECT_EQ(Pass(), "abc");
}

TEST_F(TickableTest, ChangesDuringAPassAreSafe)
{
    FNamed A('a');
    auto B = std::make_unique<FNamed>('b');
    auto C = std::make_unique<FNamed>('c');
    std::unique_ptr<FNamed> Late;
    // a destroys b (not ticked yet) and registers a new object.
    A.OnTick = [&]
    {
        B.reset();
        if (!Late)
            Late = std::make_unique<FNamed>('d');
    };
    // b is gone before its turn, and d, registered during the pass, waits for the next one. In
    // that second pass the reset does nothing and Late is already set, so d simply ticks last.
    EXPECT_EQ(Pass(), "ac");
    EXPECT_EQ(Pass(), "acd");
}
} // namespace
