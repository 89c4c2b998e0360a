// The timeline console's and the battle test's calls into the battle logic
// and the battle host: "JX" lines through the battle console, the
// reinforcement sort, the sheet dump and the staged pawns' models.
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Debug/BattleConsole.h"
#include "Development/Src/QuorGame/Field/Host/QuorBattleHost.h"
#include "Development/Src/VFX/Vorl/VFXBattleTest.h"
#include "Development/Src/VFX/Vorl/VFXVorlDebug.h"

namespace
{
void InstallVorlDebugLinks()
{
    FVorlDebugLinks& Links = GetVorlDebugLinks();
    Links.ExecBattleFunctionLine = [](const FString& Line) { BattleConsole_ExecLine(Line); };
    // The house's sort has one order; the three console words all run it.
    Links.SortEncounterReinforcements = [](int32)
    { Battle_Builtin(EBuiltin::_Prog_SortEncountReinforce, 0); };
    Links.DumpSheet = [](int32 Sheet) { Battle_Builtin(EBuiltin::_Prog_DumpBattleWork, 1, Sheet); };
    GetVorlBattleTestLinks().SetupPawnModel = [](AQuorPawnBase* Pawn, const FString& Character)
    { SetupUnitPawnModel(Pawn, Character); };
}

[[maybe_unused]] const bool GVorlDebugLinksInstalled = (InstallVorlDebugLinks(), true);
} // namespace
