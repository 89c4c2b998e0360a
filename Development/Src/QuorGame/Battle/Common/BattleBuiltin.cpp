#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"

namespace
{
const BuiltinEntry* GTable = nullptr;
}

const BuiltinEntry* BattleBuiltin_GetTable()
{
    return GTable ? GTable : GBuiltinTable;
}

const BuiltinEntry* BattleBuiltin_SetTable(const BuiltinEntry* Table)
{
    const BuiltinEntry* Previous = BattleBuiltin_GetTable();
    GTable = Table;
    return Previous;
}
