// The built-in table's R entries of the host (QuorBattlePawnBuiltins.cpp,
// QuorBattleCourseBuiltins.cpp), installed at start-up.
#include "Development/Src/QuorGame/Field/Host/QuorBattleBuiltins.h"

void QuorBattle_InstallBuiltins()
{
    BattleFunction_InstallBuiltins();
}

namespace
{
[[maybe_unused]] const bool GHostBuiltinsInstalled = (QuorBattle_InstallBuiltins(), true);
} // namespace
