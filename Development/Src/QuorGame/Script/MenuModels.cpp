#include "Development/Src/QuorGame/Script/MenuModels.h"

TArray<FMenuModelRemoval>& MenuModel_GetRemovals()
{
    static TArray<FMenuModelRemoval> Removals;
    return Removals;
}

void MenuModel_Remove(int32 Handle)
{
    MenuModel_GetRemovals().push_back({Handle, 1});
}

void MenuModel_Remove2(int32 Handle)
{
    MenuModel_GetRemovals().push_back({Handle, 2});
}
