// The battle tracks' calls reach the battle-function table.
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/VFX/Vorl/VFXBattleCalls.h"

namespace
{
[[maybe_unused]] const bool GBattleCallsInstalled = []
{
    VorlBattleCallLinks().Call = [](const char* Name, const int32* Args, int32 Count, int32& Result)
    { return BattleFunction_Call(Name, Args, Count, Result); };
    return true;
}();
} // namespace
