// The battle records' sheet set with the debug switch rows added.
#pragma once

#include "Development/Src/QuorGame/Battle/Debug/DebugRows.h"
#include "Tests/Development/Src/QuorGame/Battle/Common/BattleRecordsFixture.h"

// SetUp runs the base first, then adds one forcing row and seven debug work rows. Forcing and Work
// cast the raw row bytes, so a write through them changes the sheet that the tested code reads.
class FBattleDebugTest : public FBattleRecordsTest
{
protected:
    void SetUp() override
    {
        FBattleRecordsTest::SetUp();
        Rows(PLANDTID_t_debug_varnik, int32(sizeof(FForcingRow)), 1);
        Rows(PLANDTID_t_debug_work, int32(sizeof(FDebugWorkRow)), 7);
    }

    FForcingRow& Forcing()
    {
        return *reinterpret_cast<FForcingRow*>(Set->Sheets[PLANDTID_t_debug_varnik].GetRow(0));
    }
    FDebugWorkRow& Work(int32 Row)
    {
        return *reinterpret_cast<FDebugWorkRow*>(Set->Sheets[PLANDTID_t_debug_work].GetRow(Row));
    }
};
