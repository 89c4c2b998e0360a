// The three map-work actions over the game info of the current world and
// the menu manager's map work table: which entry each writes, by which form
// of the location's name, and what a name that matches nothing does.
#include "Development/Src/QuorGame/Core/QuorGameInfo.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapWorkActions.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Platform/Engine/World.h"
#include "Tests/Support/TestSupport.h"

#include <array>
#include <vector>

namespace
{
// Three works of one entry: visible-control, map-select, access.
using FWorks = std::array<int32, 3>;

// One row of the starting table. The Works values are passed to AddMapWork in array order, so
// index 0 is visible-control, 1 is map-select and 2 is access.
struct FEntry
{
    const TCHAR* Name;
    FWorks Works;
};

// Ids carry a 14-character prefix before the name the first two actions use.
const std::vector<FEntry> Entries = {
    {TEXT("WCMAP_WLD_000_Harbor"), {1, 0, 3}},
    {TEXT("WCMAP_CTY_BRG_Gate"), {1, 2, 1}},
    {TEXT("Short"), {2, 2, 2}},                // shorter than the prefix
    {TEXT("WCMAP_WLD_000_harbor"), {0, 0, 0}}, // second match of "Harbor": never written
};

// Gives each test its own world, game info and menu manager, with the map work table filled from
// Entries in order, so a row index in Entries is also the index in the result of Works().
class PellMapWorkActionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UObject::StaticInitClasses();
        SavedWorld = GWorld;
        World = ConstructObject<UWorld>();
        ASSERT_NE(World, nullptr);
        // Rooted because a plain C++ pointer in the fixture does not keep the object from garbage
        // collection; TearDown removes it again.
        World->AddToRoot();
        GWorld = World;
        Game = World->SpawnActor<AQuorGameInfo>();
        ASSERT_NE(Game, nullptr);
        Menu = UPellMenuManager::CreateInstance();
        ASSERT_NE(Menu, nullptr);
        for (const FEntry& E : Entries)
            ASSERT_TRUE(Menu->SystemData.AddMapWork(E.Name, E.Works[0], E.Works[1], E.Works[2]));
    }
    // The object system is shut down last, since the steps before it still use live objects.
    // DestroyInstance may run here a second time, after a test that has already destroyed the menu
    // manager.
    void TearDown() override
    {
        UPellMenuManager::DestroyInstance();
        GWorld = SavedWorld;
        World->RemoveFromRoot();
        UObject::StaticExit();
    }

    // Copies the table into plain values, so a result taken earlier stays valid as a snapshot
    // after the table is cleared or written. It reads through Menu and must not be called once the
    // menu manager is destroyed.
    std::vector<FWorks> Works() const
    {
        std::vector<FWorks> Out;
        for (const FPellMapWorkRecord& R : Menu->SystemData.GetMapWorks())
            Out.push_back({R.VisibleWork, R.MapSelectWork, R.AccessWork});
        return Out;
    }

    // Runs the action by calling Activated() directly, with no sequence around it. The return type
    // must stay void, because ASSERT_NE leaves the function with a bare return.
    template <class TAction> void Activate(const TCHAR* Name, int32 Value)
    {
        TAction* Action = ConstructObject<TAction>(GetTransientPackage());
        ASSERT_NE(Action, nullptr);
        Action->TargetName = Name;
        Action->Value = Value;
        Action->Activated();
    }

    UWorld* SavedWorld = nullptr;
    UWorld* World = nullptr;
    AQuorGameInfo* Game = nullptr;
    UPellMenuManager* Menu = nullptr;
};

// The order must match FWorks: the enumerator's number is used as the column index.
enum class EAction
{
    Visible,
    MapSelect,
    Access,
};

struct FActionCase
{
    const char* Label;
    EAction Action;
    const TCHAR* Name;
    int32 Value;
    int32 Entry; // the entry written, -1 for none (a warning names the location)
};

TEST_F(PellMapWorkActionsTest, EachActionWritesItsWorkOfTheFirstEntryItsNameFormMatches)
{
    const std::vector<FActionCase> Cases = {
        {"visible by the name after the prefix, any case", EAction::Visible, TEXT("HARBOR"), 2, 0},
        {"visible by a full id matches nothing", EAction::Visible, TEXT("WCMAP_WLD_000_Harbor"), 2, -1},
        {"visible of an id shorter than the prefix", EAction::Visible, TEXT("Short"), 0, -1},
        {"visible of an empty name", EAction::Visible, TEXT(""), 0, -1},
        {"map select by the name after the prefix", EAction::MapSelect, TEXT("gate"), 7, 1},
        {"map select by a full id matches nothing", EAction::MapSelect, TEXT("WCMAP_CTY_BRG_Gate"), 7, -1},
        {"access 0 by the full id", EAction::Access, TEXT("wcmap_wld_000_harbor"), 0, 0},
        {"access of an id shorter than the prefix", EAction::Access, TEXT("Short"), 3, 2},
        {"access by the name after the prefix matches nothing", EAction::Access, TEXT("Gate"), 3, -1},
    };
    // Taken once from the fixture's fill, and valid for every case because each one reloads the
    // same rows.
    const std::vector<FWorks> Before = Works();
    for (const FActionCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        // Refilled so that one case's write cannot leak into the next.
        Menu->SystemData.ClearMapWorks();
        for (const FEntry& E : Entries)
            Menu->SystemData.AddMapWork(E.Name, E.Works[0], E.Works[1], E.Works[2]);
        // Created after the refill, so the lines counted below come from the action alone.
        FLogCapture Warnings;
        const size_t Column = size_t(C.Action);
        if (C.Action == EAction::Visible)
            Activate<UPellSeqAct_SetVisibleCtrlWork>(C.Name, C.Value);
        else if (C.Action == EAction::MapSelect)
            Activate<UPellSeqAct_SetMapSelectWork>(C.Name, C.Value);
        else
            Activate<UPellSeqAct_SetAccessWork>(C.Name, C.Value);

        // The whole table is compared, so a write to a wrong column or to the later duplicate
        // fails too. For "HARBOR" with 2, row 0 goes from {1, 0, 3} to {2, 0, 3} and row 3 stays
        // all zeros.
        std::vector<FWorks> Expected = Before;
        if (C.Entry >= 0)
            Expected[size_t(C.Entry)][Column] = C.Value;
        EXPECT_EQ(Works(), Expected);
        if (C.Entry >= 0)
            EXPECT_TRUE(Warnings.Lines.empty()) << Warnings.All();
        else
        {
            ASSERT_EQ(Warnings.Lines.size(), 1u) << Warnings.All();
            // The quotes are part of the search, so even the empty name has something to match: a
            // pair of quotes.
            EXPECT_NE(Warnings.Lines[0].find("\"" + FString(C.Name).ToUtf8() + "\""), std::string::npos)
                << Warnings.Lines[0];
        }
    }
}

TEST_F(PellMapWorkActionsTest, WithoutAGameInfoOrAMenuManagerNothingIsWritten)
{
    const std::vector<FWorks> Before = Works();
    // Only the world is taken away; the table stays readable. The value 1 differs from the stored
    // access work 3, so a write would show.
    GWorld = nullptr;
    Activate<UPellSeqAct_SetAccessWork>(TEXT("WCMAP_WLD_000_Harbor"), 1);
    EXPECT_EQ(Works(), Before);
    GWorld = World;

    // Menu dangles from here on, so this half checks the warning count instead of calling Works().
    UPellMenuManager::DestroyInstance();
    FLogCapture Warnings;
    Activate<UPellSeqAct_SetVisibleCtrlWork>(TEXT("Harbor"), 0);
    EXPECT_EQ(Warnings.Lines.size(), 1u) << "no table: nothing matches";
}

TEST_F(PellMapWorkActionsTest, TheActionsAreSequenceActionsWithTheirTwoEditableProperties)
{
    for (UClass* Class :
         {UPellSeqAct_SetVisibleCtrlWork::StaticClass(), UPellSeqAct_SetMapSelectWork::StaticClass(),
          UPellSeqAct_SetAccessWork::StaticClass()})
    {
        SCOPED_TRACE(Class->GetName().ToUtf8());
        // GetSuperClass gives the direct parent, so a shared base class put in between would fail
        // here.
        EXPECT_EQ(Class->GetSuperClass(), USequenceAction::StaticClass());
        for (const TCHAR* Property : {TEXT("TargetName"), TEXT("Value")})
            EXPECT_NE(Class->FindProperty(FName(Property)), nullptr) << FString(Property).ToUtf8();
    }
}
} // namespace
