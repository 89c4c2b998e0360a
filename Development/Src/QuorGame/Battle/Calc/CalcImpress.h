// The timeline played for an equipment style change; the impression
// parameters come from the units.
#pragma once

#include "Development/Src/QuorGame/Battle/Unit/BattleImpressParam.h"
#include "Platform/Core/CoreTypes.h"

// Timeline played when Unit changes from its eq_style to NewStyle; -1 for none.
int32 _EquipmentCalc_StyleChangeVorlId_Raw(int32 Unit, int32 NewStyle);
