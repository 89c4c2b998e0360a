// The built-in table's H entries: each body hands the frame's values to the
// battle function of the same name (QuorBattlePawnBuiltins.cpp,
// QuorBattleCourseBuiltins.cpp).
#include "Development/Src/QuorGame/Field/Host/QuorBattleBuiltins.h"

namespace
{
// The frame's values as the battle function's int32 arguments; the function
// is found by name at the first call (registration runs in any order).
template <int32 Index, int32 ArgCount> int32 _HostThunk(BuiltinArgs* Args)
{
    static FBattleFunctionRef Function{GBuiltinTable[Index].Name, ArgCount};
    const FBattleFunctionInvoker Invoke = Function.Get();
    if (!Invoke)
    {
        Args->Index = Index;
        return Builtin_NotAvailableYet(Args);
    }
    int32 Values[BATTLE_FUNCTION_MAX_ARGS] = {};
    for (int32 I = 0; I < ArgCount; ++I)
        Values[I] = Args->Int(I + 1);
    return Invoke(Values);
}
} // namespace

void QuorBattle_InstallBuiltins()
{
    static const bool bInstalled = []
    {
#define VDK_BUILTIN_NOT_HERE(Name, ArgCount)
#define VDK_BUILTIN_INSTALL(Name, ArgCount)                                                                  \
    Builtin_Install(EBuiltin::Name, &_HostThunk<int32(EBuiltin::Name), ArgCount>);
        VDK_BUILTIN_LIST_ALL(VDK_BUILTIN_NOT_HERE, VDK_BUILTIN_NOT_HERE, VDK_BUILTIN_NOT_HERE,
                             VDK_BUILTIN_INSTALL)
#undef VDK_BUILTIN_NOT_HERE
#undef VDK_BUILTIN_INSTALL
        return true;
    }();
    (void)bInstalled;
}

namespace
{
[[maybe_unused]] const bool GHostBuiltinsInstalled = (QuorBattle_InstallBuiltins(), true);
} // namespace
