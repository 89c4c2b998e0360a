#include "Development/Src/QuorGame/Script/MenuModels.h"

FMenuModelLinks& MenuModel_GetLinks()
{
    static FMenuModelLinks Links;
    return Links;
}

int32 MenuModel_Remove(int32 Slot)
{
    if (const auto& Destroy = MenuModel_GetLinks().Destroy)
        Destroy(Slot);
    return 0;
}

int32 MenuModel_Remove2(int32 Slot)
{
    if (const auto& Destroy = MenuModel_GetLinks().Destroy)
        Destroy(Slot);
    return 0;
}
