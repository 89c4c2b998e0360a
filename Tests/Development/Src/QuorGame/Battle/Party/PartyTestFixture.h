// A battle sheet set with the party's rows: t_system_work, t_party_common,
// eight party unions, party limits and kill-count rows.
#pragma once

#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

class FPartyTest : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Rows<FSystemWorkRow>(PLANDTID_t_system_work, 1);
        Sheets->Rows<FPartyCommonRow>(PLANDTID_t_party_common, 1);
        Sheets->Rows<FUnionParamRow>(PLANDTID_t_union_param, PARTY_UNION_COUNT);
        Sheets->Rows<FQuorPlanDatat_temp_workSt>(PLANDTID_t_temp_work, 8);
        for (int32 U = 0; U < PARTY_UNION_COUNT; ++U)
            for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
                *PartyData_Slot(Union(U), Slot) = -1;
        for (int32 C = 0; C < 8; ++C)
            Sheets->Param(C).km_union_id = -1;
    }
    FSystemWorkRow& Work() { return Sheets->Row<FSystemWorkRow>(PLANDTID_t_system_work, 0); }
    FPartyCommonRow& Common() { return Sheets->Row<FPartyCommonRow>(PLANDTID_t_party_common, 0); }
    FUnionParamRow& Union(int32 U) { return Sheets->Row<FUnionParamRow>(PLANDTID_t_union_param, U); }
    // Puts character C into slot Slot of union U by hand.
    void Seat(int32 U, int32 Slot, int32 C)
    {
        Union(U).km_enable = 1;
        *PartyData_Slot(Union(U), Slot) = s_short(C);
        Sheets->Param(C).km_union_id = s_char(U);
        Sheets->Param(C).km_is_party_member = 1;
    }
};
