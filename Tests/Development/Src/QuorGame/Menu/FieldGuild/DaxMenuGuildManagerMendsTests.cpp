// The saved cursor lists: one entry or a whole list forgotten, and the
// guild's close forgetting the second and third lists.
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildManagerTestKit.h"

namespace
{
using SavedList = std::array<int32, UPellMenuManager::SavedIndexEntries>;

// Fills the list with 1, 2, 3 and so on. No entry is 0, the value of a forgotten one, and no two
// are alike, so both a wrong clear and a shifted value show up.
SavedList Counting()
{
    SavedList L;
    for (size_t I = 0; I < L.size(); ++I)
        L[I] = int32(I) + 1;
    return L;
}
} // namespace

TEST_F(FDaxMenuGuildTest, ClearingASavedListForgetsOneEntryOrTheWholeList)
{
    struct FCase
    {
        const char* What;
        int32 Entry;
        int32 Forgotten; // the one entry forgotten, -1 every entry
    };
    // An index inside the list clears that entry. An index on either side of it, -1 or one past
    // the end, clears the whole list.
    const FCase Cases[] = {
        {"the first entry", 0, 0},
        {"an inner entry", 22, 22},
        {"the last entry", UPellMenuManager::SavedIndexEntries - 1, UPellMenuManager::SavedIndexEntries - 1},
        {"-1", -1, -1},
        {"past the list", UPellMenuManager::SavedIndexEntries, -1},
    };
    for (int32 List : {1, 2, 3})
        for (const FCase& C : Cases)
        {
            std::array<SavedList*, 3> Lists = {&Menu->SavedIndexList1, &Menu->SavedIndexList2,
                                               &Menu->SavedIndexList3};
            // All three lists are refilled for each case, so that a clear from the case before
            // cannot hide a missing one.
            for (SavedList* L : Lists)
                *L = Counting();
            if (List == 1)
                Menu->ClearSavedIndexList1(C.Entry);
            else if (List == 2)
                Menu->ClearSavedIndexList2(C.Entry);
            else
                Menu->ClearSavedIndexList3(C.Entry);
            SavedList Expected = Counting();
            if (C.Forgotten >= 0)
                Expected[size_t(C.Forgotten)] = 0;
            else
                Expected.fill(0);
            // Also checks the two lists that were not asked for, which must keep their values.
            // Other counts from 1 as the list names do, hence the - 1 for the array.
            for (int32 Other = 1; Other <= 3; ++Other)
                EXPECT_EQ(*Lists[size_t(Other - 1)], Other == List ? Expected : Counting())
                    << "list " << List << ", " << C.What << ": list " << Other;
        }
}

TEST_F(FDaxMenuGuildTest, ClosingForgetsTheSecondAndThirdSavedListsWhole)
{
    Guild->SetGuild(TEXT("GUILD_FULL"));
    Guild->SetOpen(1, 1);
    // Filled after the guild has opened, so that the changes found below come from the close
    // alone.
    Menu->SavedIndexList1 = Menu->SavedIndexList2 = Menu->SavedIndexList3 = Counting();
    Guild->SetOpen(0, 1);
    SavedList First = Counting();
    // Closing treats the lists differently: the first loses two entries and keeps the rest, while
    // the other two come back all zero.
    First[40] = First[41] = 0;
    EXPECT_EQ(Menu->SavedIndexList1, First) << "entries 40 and 41 only";
    EXPECT_EQ(Menu->SavedIndexList2, SavedList{});
    EXPECT_EQ(Menu->SavedIndexList3, SavedList{});
}
