// Stack items in the party's bag for tests: the item's sheet is given rows
// up to the item's row, and t_party_item (eight rows, free rows keyed -1 when
// the sheet is new) the item with its count.
#pragma once

#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

// Makes sure Sheet has at least Count rows (the rows already there are
// remade empty when the sheet is too short).
inline void EnsureItemRows(FBattleSheetSet& Sheets, int32 Sheet, int32 Count)
{
    if (Sheets.Set->Sheets[size_t(Sheet)].RowCount >= Count)
        return;
    switch (Sheet)
    {
        case PLANDTID_item_daiji:
            Sheets.Rows<FQuorPlanDataitem_daijiSt>(Sheet, Count);
            break;
        case PLANDTID_item_dougu:
            Sheets.Rows<FQuorPlanDataitem_douguSt>(Sheet, Count);
            break;
        case PLANDTID_item_material:
            Sheets.Rows<FQuorPlanDataitem_materialSt>(Sheet, Count);
            break;
        default:
            Sheets.Rows<FQuorPlanDataitem_monsSt>(Sheet, Count);
            break;
    }
}

// Puts Count of the stack item Key into the bag (its own row, or the first
// free one); answers the t_party_item row.
inline int32 PutInBag(FBattleSheetSet& Sheets, int32 Key, int32 Count)
{
    using FPartyItemRow = FQuorPlanDatat_party_itemSt;
    EnsureItemRows(Sheets, Key >> 16, (Key & 0xFFFF) + 1);
    if (Sheets.Set->Sheets[size_t(PLANDTID_t_party_item)].RowCount == 0)
    {
        Sheets.Rows<FPartyItemRow>(PLANDTID_t_party_item, 8);
        for (int32 R = 0; R < 8; ++R)
        {
            Sheets.Row<FPartyItemRow>(PLANDTID_t_party_item, R).km_globalkey = -1;
            Sheets.Row<FPartyItemRow>(PLANDTID_t_party_item, R).km_menu_sort_id = -1;
        }
    }
    const int32 Rows = Sheets.Set->Sheets[size_t(PLANDTID_t_party_item)].RowCount;
    for (int32 R = 0; R < Rows; ++R)
    {
        FPartyItemRow& P = Sheets.Row<FPartyItemRow>(PLANDTID_t_party_item, R);
        if (P.km_globalkey != Key && P.km_globalkey != -1)
            continue;
        P.km_globalkey = Key;
        P.km_num = u_char(Count);
        return R;
    }
    return -1;
}
