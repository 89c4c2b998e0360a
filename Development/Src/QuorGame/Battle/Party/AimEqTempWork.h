// The aim work list t_aim_eq_temp: rows of (work key, equipment key,
// priority), -1 empty, that the reward reservation and the party talk fill
// with offered pieces and walk by priority.
#pragma once

#include "Platform/Core/CoreTypes.h"

int32 AimEquipment_InitAimEqTempWork();
// The first row whose work key is -1, else -1.
int32 AimEquipment_FindVoidAimEqTempWork();
// Fills the first free row (nothing when full).
int32 AimEquipment_AddAimEqTempWork(int32 WorkKey, int32 EqKey, int32 Priority);
// The largest priority of the list, -1 when all are -1.
int32 AimEquipment_GetAimEqTempWork_MaxPriority();
int32 AimEquipment_GetAimEqTempWork_WorkGlobalkey(int32 Row);
int32 AimEquipment_SetAimEqTempWork_WorkGlobalkey(int32 Row, int32 Key);
int32 AimEquipment_GetAimEqTempWork_EqGlobalkey(int32 Row);
int32 AimEquipment_SetAimEqTempWork_EqGlobalkey(int32 Row, int32 Key);
int32 AimEquipment_GetAimEqTempWork_Priority(int32 Row);
int32 AimEquipment_SetAimEqTempWork_Priority(int32 Row, int32 Priority);
// The level of the piece the work key names: a reward slot's or a
// weapon-store row's; -9 for any other key.
int32 AimEquipment_GetAimEqTempWork_EqLevel(int32 Row);
