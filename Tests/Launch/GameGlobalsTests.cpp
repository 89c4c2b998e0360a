/*
 * Checks the lifetime of the game's global objects, which an FGameGlobals builds as named rows
 * when it is created and destroys when it leaves scope. The tests pass it a callback that reports
 * each row's construction and destruction, collect those reports in a list and compare their order
 * once the scope has closed. The last test runs LaunchMain inside such a scope with the agreement
 * refused, and checks that the rows still go down in full while no engine is started.
 */
#include "Launch/GameGlobals.h"
#include "Launch/LaunchMain.h"
#include "Tests/Launch/LaunchTestTree.h"

#include "Development/Src/QuorGame/Core/ViewportDrawMode.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
struct FEvent
{
    std::string Row;
    bool bConstructed;
};

// Keeps the order in which the events arrived, which is what the tests compare.
std::vector<std::string> RowsOf(const std::vector<FEvent>& Events, bool bConstructed)
{
    std::vector<std::string> Rows;
    for (const FEvent& E : Events)
    {
        if (E.bConstructed == bConstructed)
        {
            Rows.push_back(E.Row);
        }
    }
    return Rows;
}

// Gives Rows.size() when the row is missing, so callers must check the result against the size
// before trusting a comparison.
size_t IndexOf(const std::vector<std::string>& Rows, const std::string& Row)
{
    return static_cast<size_t>(std::find(Rows.begin(), Rows.end(), Row) - Rows.begin());
}
} // namespace

TEST(GameGlobalsTest, DestroyedInExactlyTheReverseOrder)
{
    // Declared outside the inner scope because the destructor of Globals still calls back into it.
    std::vector<FEvent> Events;
    {
        FGameGlobals Globals(
            [&](const FString& Row, bool bConstructed) {
                Events.push_back({Row.ToUtf8(), bConstructed});
            });
        EXPECT_EQ(RowsOf(Events, false).size(), 0u);
    }
    std::vector<std::string> Built = RowsOf(Events, true);
    std::vector<std::string> Torn = RowsOf(Events, false);
    ASSERT_EQ(Built.size(), 15u);
    // Rows built as A, B, C must be torn down as C, B, A; reversing the second list makes the two
    // directly comparable.
    std::reverse(Torn.begin(), Torn.end());
    EXPECT_EQ(Built, Torn);

    std::vector<std::string> Names;
    for (const FString& N : FGameGlobals::GetRowNames())
    {
        Names.push_back(N.ToUtf8());
    }
    // The published name list must follow the construction order too, so a new row has to be added
    // at the same place in both.
    EXPECT_EQ(Built, Names);
    EXPECT_EQ(Built.front(), "FVFXVorlManager");
}

TEST(GameGlobalsTest, DrawModeTableOutlivesTheMessageManager)
{
    std::vector<FEvent> Events;
    {
        FGameGlobals Globals(
            [&](const FString& Row, bool bConstructed) {
                Events.push_back({Row.ToUtf8(), bConstructed});
            });
    }
    const std::vector<std::string> Torn = RowsOf(Events, false);
    const size_t MessageManager = IndexOf(Torn, "PellMessageManager");
    const size_t DrawModes = IndexOf(Torn, "ViewportDrawModeTable");
    ASSERT_LT(MessageManager, Torn.size());
    ASSERT_LT(DrawModes, Torn.size());
    EXPECT_LT(MessageManager, DrawModes);
    // Needs no check of its own for a missing row: IndexOf would then give the list's size, which
    // is not below DrawModes.
    EXPECT_LT(IndexOf(Torn, "PellFontManager"), DrawModes);
    // The first row built is the last to go, so every other row can still reach it during its own
    // teardown.
    EXPECT_EQ(Torn.back(), "FVFXVorlManager");
}

TEST(GameGlobalsTest, ObjectsLiveForTheWholeScope)
{
    EXPECT_EQ(FVFXVorlManager::Get(), nullptr);
    EXPECT_EQ(FViewportDrawModeTable::Get(), nullptr);
    {
        FGameGlobals Globals;
        EXPECT_NE(FVFXVorlManager::Get(), nullptr);
        ASSERT_NE(FViewportDrawModeTable::Get(), nullptr);
        EXPECT_EQ(FViewportDrawModeTable::Get()->Num(), 0);
        EXPECT_EQ(GetCurrentViewportDrawModeId(), -1);
    }
    EXPECT_EQ(FVFXVorlManager::Get(), nullptr);
    EXPECT_EQ(FViewportDrawModeTable::Get(), nullptr);
}

namespace
{
// The services hold lambdas that capture a test's locals by reference, so they are replaced with
// defaults before another test could call them.
class RefusedStartTest : public LaunchTreeTest
{
protected:
    void TearDown() override
    {
        GetLaunchServices() = FLaunchServices{};
        LaunchTreeTest::TearDown();
    }
};
} // namespace

TEST_F(RefusedStartTest, RefusedAgreementTearsDownWithoutTouchingTheEngine)
{
    setenv("VENDRAKE_EULA", "refuse", 1);
    bool bEngineStarted = false;
    // Answers as the first running instance would, so the start gets past the mutex and reaches
    // the agreement.
    GetLaunchServices().CreateMutex = [](const TCHAR*) { return EMutexResult::Created; };
    // Stands in for the engine's main and only notes that it was reached.
    GetLaunchServices().GuardedMain = [&](const TCHAR*)
    {
        bEngineStarted = true;
        return 0;
    };
    const int32 ObjectsBefore = UObject::GetObjectCount();
    std::vector<std::string> Torn;
    {
        FGameGlobals Globals(
            [&](const FString& Row, bool bConstructed)
            {
                if (!bConstructed)
                {
                    // Nothing of the engine exists while the rows go.
                    EXPECT_EQ(GEngine, nullptr) << Row.ToUtf8();
                    EXPECT_EQ(GWorld, nullptr) << Row.ToUtf8();
                    Torn.push_back(Row.ToUtf8());
                }
            });
        char Name[] = "Vendrake";
        char* Argv[] = {Name};
        // A refusal counts as a normal end, so the exit code is 0.
        EXPECT_EQ(LaunchMain(1, Argv), 0);
    }
    EXPECT_FALSE(bEngineStarted);
    EXPECT_EQ(Torn.size(), 15u);
    EXPECT_EQ(UObject::GetObjectCount(), ObjectsBefore);
    EXPECT_FALSE(GIsStarted);
    EXPECT_FALSE(GEngineHooks.PreInitStart); // hooks are installed only for an engine start
    // Even the log folder must not appear after a refused start.
    EXPECT_FALSE(std::filesystem::exists(Root / "Logs"));
}
