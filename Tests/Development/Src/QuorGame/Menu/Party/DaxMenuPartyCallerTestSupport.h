// What the tests of the party menu's callers (the shops, the reward lists,
// the guild, the maps, the sequence actions) read of the real party menu:
// its classes named so that the menu manager can make them, the sort
// submenu the callers opened with its rows and sounds, and the player's
// answer to it.
#pragma once

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEquipSlotCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEtcPanelSubMenuSort.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSmallCtrl.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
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

// A sheet of the current set given whole rows of Bytes and at least Rows
// rows; the bytes it held stay at the start of each row, new rows are zero.
inline void DaxPartyCallers_WidenSheet(int32 Sheet, int32 Bytes, int32 Rows)
{
    FQuorPlanSheet& S = PlanData_GetSheetSet()->Sheets[size_t(Sheet)];
    const int32 Size = std::max(S.RowSize, Bytes), Count = std::max(S.RowCount, Rows);
    std::vector<uint8> Out(size_t(Size) * size_t(Count), 0);
    for (int32 Row = 0; Row < S.RowCount; ++Row)
        std::memcpy(&Out[size_t(Row) * size_t(Size)], &S.Rows[size_t(Row) * size_t(S.RowSize)], size_t(S.RowSize));
    S.Rows.assign(Out.begin(), Out.end());
    S.Labels.resize(size_t(Count));
    S.RowSize = Size;
    S.RowCount = Count;
}

// Party weapon row PartyRow holds equipment row EquipRow as the goods
// screen's item lists read it: the equipment, size and party weapon sheets
// widened to whole rows, the rows added to the party weapons free.
inline void DaxPartyCallers_StockWeapon(int32 PartyRow, int32 EquipRow)
{
    using FWeapon = FQuorPlanDatat_party_equipment_weaponSt;
    using FEquipment = FQuorPlanDataequipment_dataSt;
    using FSize = FQuorPlanDataequipment_category_sizeSt;
    FQuorPlanSheet& Weapons = PlanData_GetSheetSet()->Sheets[size_t(QuorPlanSheet::t_party_equipment_weapon)];
    const int32 OldRows = Weapons.RowCount;
    DaxPartyCallers_WidenSheet(QuorPlanSheet::t_party_equipment_weapon, int32(sizeof(FWeapon)), PartyRow + 1);
    for (int32 Row = OldRows; Row < Weapons.RowCount; ++Row)
        static_cast<FWeapon*>(PlanSheet_GetRow(QuorPlanSheet::t_party_equipment_weapon, Row))->km_globalkey = -1;
    static_cast<FWeapon*>(PlanSheet_GetRow(QuorPlanSheet::t_party_equipment_weapon, PartyRow))->km_globalkey =
        (QuorPlanSheet::equipment_data << 16) | EquipRow;
    DaxPartyCallers_WidenSheet(QuorPlanSheet::equipment_data, int32(sizeof(FEquipment)), EquipRow + 1);
    const auto* Data = static_cast<const FEquipment*>(PlanSheet_GetRow(QuorPlanSheet::equipment_data, EquipRow));
    DaxPartyCallers_WidenSheet(QuorPlanSheet::equipment_category_size, int32(sizeof(FSize)),
                               std::max(0, int32(Data->km_category_size_row)) + 1);
}
