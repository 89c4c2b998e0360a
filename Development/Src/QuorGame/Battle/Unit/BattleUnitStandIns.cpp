// The least bodies of the battle units and flow: record tests, fields kept in
// the records, and stand-ins answering their default.
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"

VDK_UNIT_STANDINS(VDK_BATTLE_STANDIN_DEFINE)
