// What the tests of the party menu's callers (the shops, the reward lists,
// the guild, the maps, the sequence actions) read of the real party menu:
// its classes named so that the menu manager can make them, the sort
// submenu the callers opened with its rows and sounds, and the player's
// answer to it.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEquipSlotCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEtcPanelSubMenuSort.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSmallCtrl.h"

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <vector>

// The manager and the shared screens and submenu it makes by class name.
inline void DaxPartyCallers_NameClasses()
{
    for (UClass* C : {UDaxMenuParty::StaticClass(), UDaxMenuPartyUnitInfoBigCtrl::StaticClass(),
                      UDaxMenuPartyUnitInfoSmallCtrl::StaticClass(), UDaxMenuPartyEquipSlotCtrl::StaticClass(),
                      UDaxMenuPartyMemberCtrl::StaticClass(), UDaxMenuPartyEtcPanelSubMenuSort::StaticClass()})
        (void)C;
}

// The sort submenu as its opener set it up: the four sounds, the row count
// and the key of every row.
struct FDaxPartySortSetup
{
    std::vector<int32> Sounds;
    int32 Rows = 0;
    std::vector<int32> Keys;
    bool operator==(const FDaxPartySortSetup&) const = default;
};
inline std::ostream& operator<<(std::ostream& Out, const FDaxPartySortSetup& S)
{
    Out << "sounds";
    for (int32 N : S.Sounds)
        Out << ' ' << N;
    Out << ", " << S.Rows << " rows, keys";
    for (int32 K : S.Keys)
        Out << ' ' << K;
    return Out;
}

// The open sort submenu's setup; empty when none is open.
inline FDaxPartySortSetup DaxPartyCallers_SortSetup()
{
    FDaxPartySortSetup Out;
    const UDaxMenuParty* Party = DaxMenuParty_Get();
    const UDaxMenuPartyEtcPanelSubMenuSort* Sort = Party ? Party->GetSortMenu() : nullptr;
    if (!Sort)
        return Out;
    Out.Sounds.assign(std::begin(Sort->Sounds), std::end(Sort->Sounds));
    Out.Rows = Sort->RowCount;
    for (int32 Row = 0; Row < Sort->RowCount; ++Row)
        Out.Keys.push_back(Sort->GetRowKey(Row));
    return Out;
}

// The player's choice in the open sort submenu: a sort key, or -1 for a
// cancel. A failure when no submenu is open.
inline void DaxPartyCallers_AnswerSort(int32 Key)
{
    UDaxMenuParty* Party = DaxMenuParty_Get();
    UDaxMenuPartyEtcPanelSubMenuSort* Sort = Party ? Party->GetSortMenu() : nullptr;
    ASSERT_NE(Sort, nullptr) << "no sort submenu is open";
    Sort->Answer(Key);
}
