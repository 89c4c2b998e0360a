// The menu model removals in the battle-function table (the windows call
// them directly; the table lets the console and the registry see them).
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Script/MenuModels.h"

BATTLE_FUNCTION(MenuModel_Remove, 1)
BATTLE_FUNCTION(MenuModel_Remove2, 1)
