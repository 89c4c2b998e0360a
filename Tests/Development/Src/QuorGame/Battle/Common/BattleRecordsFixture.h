// A small sheet set for the battle records: the catalogue sheets empty, the
// record sheets sized by the generated row structs, and the debug output
// captured.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Script/BuiltinTable.h"
#include "Tests/Development/Src/QuorGame/Script/ScriptTestFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>

class FBattleRecordsTest : public FScriptSheetTest
{
protected:
    void SetUp() override
    {
        FScriptSheetTest::SetUp();
        Rows(PLANDTID_t_unit_param, int32(sizeof(FUnitParamRow)), 6);
        Rows(PLANDTID_t_unit_battle, int32(sizeof(FUnitBattleRow)), BATTLE_UNIT_COUNT);
        Rows(PLANDTID_t_union_param, int32(sizeof(FUnionParamRow)), PARTY_UNION_COUNT);
        Rows(PLANDTID_t_union_battle, int32(sizeof(FUnionBattleRow)), BATTLE_UNION_COUNT);
        Rows(PLANDTID_t_battle_mainwork, int32(sizeof(FQuorPlanDatat_battle_mainworkSt)), 1);
        Rows(PLANDTID_unit_battle_monster, int32(sizeof(FQuorPlanDataunit_battle_monsterSt)), 4, false);
        Rows(PLANDTID_define_union_type, int32(sizeof(FQuorPlanDatadefine_union_typeSt)), 2, false);
    }

    // Every byte of a row set to Byte.
    void FillRow(int32 Sheet, int32 Row, uint8 Byte)
    {
        FQuorPlanSheet& S = Set->Sheets[size_t(Sheet)];
        std::fill_n(S.GetRow(Row), S.RowSize, Byte);
    }
    // How many bytes of a row equal Byte.
    int32 CountBytes(int32 Sheet, int32 Row, uint8 Byte) const
    {
        const FQuorPlanSheet& S = Set->Sheets[size_t(Sheet)];
        return int32(std::count(S.GetRow(Row), S.GetRow(Row) + S.RowSize, Byte));
    }
    // How often the debug output holds Text.
    int32 Said(const std::string& Text) const
    {
        int32 N = 0;
        for (const std::string& T : Output.Texts)
            N += T.find(Text) != std::string::npos ? 1 : 0;
        return N;
    }

    FDebugCapture Output;
};
