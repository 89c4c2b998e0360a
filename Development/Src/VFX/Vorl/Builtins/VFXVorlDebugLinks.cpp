// The timeline console's calls into the battle logic: "JX" lines through
// the battle console, the reinforcement sort and the sheet dump.
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Debug/BattleConsole.h"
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
}

[[maybe_unused]] const bool GVorlDebugLinksInstalled = (InstallVorlDebugLinks(), true);
} // namespace
