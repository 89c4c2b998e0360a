#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"

#include <algorithm>

namespace
{
FPellMenuSaveValues& _SaveValues()
{
    static FPellMenuSaveValues Values;
    return Values;
}
} // namespace

int32 PellMenu_SaveSystemData(std::span<uint8> Out)
{
    if (Out.size() < PELL_MENU_SYSTEM_DATA_SIZE)
        return 0;
    std::fill_n(Out.begin(), PELL_MENU_SYSTEM_DATA_SIZE, uint8(0));
    return 1;
}

bool PellMenu_CheckSystemData(std::span<const uint8> In)
{
    return In.size() >= PELL_MENU_SYSTEM_DATA_SIZE;
}

int32 PellMenu_LoadSystemData(std::span<const uint8> In)
{
    return In.size() >= PELL_MENU_SYSTEM_DATA_SIZE ? 1 : 0;
}

FPellMenuSaveValues PellMenu_GetSaveValues()
{
    return _SaveValues();
}

void PellMenu_SetSaveValues(const FPellMenuSaveValues& Values)
{
    _SaveValues() = Values;
}
