/*
 * Checks that the engine loop's PreInit empties the native lookup list before it runs the class
 * registrants, and that the registrants then add to one shared list in order. Two passes are run,
 * so neither older lookups nor those of the first pass may remain in the second.
 */
#include "EngineTestTree.h"

#include "Platform/Core/Object/ObjectModel.h"

#include <cstring>
#include <vector>

namespace
{
// Both do nothing; only their different addresses matter when a lookup is checked.
void StaleNative(UObject*, void*) {}
void FreshNative(UObject*, void*) {}

FNativeThunk StaleLookup(const ANSICHAR* Text)
{
    return std::strcmp(Text, "intUStaleexecOld") == 0 ? &StaleNative : nullptr;
}
FNativeThunk FreshLookup(const ANSICHAR* Text)
{
    return std::strcmp(Text, "intUFreshexecNew") == 0 ? &FreshNative : nullptr;
}

using RegistrantPassTest = FEngineTreeTest;
} // namespace

TEST_F(RegistrantPassTest, ClassRegistrantsStartFromAnEmptyNativeLookupList)
{
    // What an earlier pass (or anyone before the engine) left behind.
    int32 Stale = int32(GetNativeLookups().size());
    AppendNativeLookup(&StaleLookup, Stale);
    AppendNativeLookup(&StaleLookup, Stale);

    // Each registrant notes the list's size on entry, so {0, 1} means an empty start and a second
    // registrant that sees the first one's entry.
    std::vector<size_t> SeenAtStart;
    GetEngineHooks().ClassRegistrants = {
        {TEXT("Core"),
         [&]
         {
             SeenAtStart.push_back(GetNativeLookups().size());
             int32 Count = int32(GetNativeLookups().size());
             AppendNativeLookup(&FreshLookup, Count);
         }},
        {TEXT("QuorGame"),
         [&]
         {
             SeenAtStart.push_back(GetNativeLookups().size());
             int32 Count = int32(GetNativeLookups().size());
             AppendNativeLookup(&FreshLookup, Count);
         }},
    };

    // The second round begins with the first round's two fresh entries; if they stayed, the sizes
    // would be {2, 3}.
    for (int32 Run = 0; Run < 2; ++Run)
    {
        SCOPED_TRACE(Run);
        SeenAtStart.clear();
        GEngineLoop.Reset();
        ASSERT_EQ(GEngineLoop.PreInit(TEXT("BEN_0000_MP0")), 0);
        // The second registrant follows the first; nothing of a former pass stays.
        EXPECT_EQ(SeenAtStart, (std::vector<size_t>{0, 1}));
        EXPECT_EQ(GetNativeLookups(), (TArray<FNativeLookup>{&FreshLookup, &FreshLookup}));
        EXPECT_EQ(FindNativeByLookupText("intUStaleexecOld"), nullptr);
        EXPECT_EQ(FindNativeByLookupText("intUFreshexecNew"), &FreshNative);
    }
}
