// The least bodies of the party, equipment, growth and reward code.
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"

// Of the lists joined here only the skill list has entries, each with three parameters. The lines
// below repeat those names and counts, so a change to the list has to be carried over to them.
VDK_PARTY_STANDINS(VDK_BATTLE_STANDIN_DEFINE)
BATTLE_FUNCTION(PlayerUnit_GetReEmergenceExp_SkillEqStyle, 3)
BATTLE_FUNCTION(PlayerUnit_GetReEmergenceExp_SkillEqCategory, 3)
BATTLE_FUNCTION(PlayerUnit_GetReEmergenceExp_SkillMgcCategory, 3)
BATTLE_FUNCTION(PlayerUnit_GetReEmergenceExp_SkillItemCategory, 3)
BATTLE_FUNCTION(PlayerUnit_GetReEmergenceExp_SkillArts, 3)
BATTLE_FUNCTION(PlayerUnit_GetReEmergenceExp_SkillArtsDir, 3)
BATTLE_FUNCTION(PlayerUnit_GetReEmergenceExp_SkillMagic, 3)
BATTLE_FUNCTION(PlayerUnit_GetReEmergenceExp_SkillItem, 3)
