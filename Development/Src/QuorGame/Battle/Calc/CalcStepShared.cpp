/*
 * Looks up status rows by status number and makes the percentage rolls for the calculation steps;
 * each roll draws anew, so a result must be kept, not asked for twice.
 */
#include "Development/Src/QuorGame/Battle/Calc/CalcStepShared.h"

#include "Development/Src/QuorGame/Battle/Calc/CalcReadout.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"

namespace CalcStep
{
BATTLE_HOT
const FQuorPlanDatabattle_status_unitSt* UnitStatusRow(int32 Status)
{
    return BattleRecord_FindRow<FQuorPlanDatabattle_status_unitSt>(PLANDTID_battle_status_unit, Status);
}

BATTLE_HOT
const FQuorPlanDatabattle_status_unionSt* UnionStatusRow(int32 Status)
{
    return BattleRecord_FindRow<FQuorPlanDatabattle_status_unionSt>(PLANDTID_battle_status_union, Status);
}

BATTLE_HOT
bool Roll(int32 Rate)
{
    // The comparison is strict: with a rate of 30, a draw of 29 succeeds and 30 fails.
    return Battle_Random(100) < Rate;
}
} // namespace CalcStep
