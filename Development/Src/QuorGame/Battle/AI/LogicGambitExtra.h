// Special checks of the gambit conditions: weapon arts, waiting for a
// special, the hell gate and combination arts.
#pragma once

#include "Platform/Core/CoreTypes.h"

int32 LogicGambit_GetWeaponArtsRatio(int32 Union);
int32 LogicGambit_CheckWeaponArts(int32 Union);
int32 LogicGambit_CheckSPWait(int32 Union);
int32 LogicGambit_CheckHellGate(int32 Union);
int32 LogicGambit_CheckGattaiArts(int32 Union, int32 Type);
