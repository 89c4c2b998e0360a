// The gambit condition evaluator: builds a candidate set of one kind,
// removes forbidden candidates and keeps those that pass one condition
// subject. Answers the final set (0: no candidate); changes no battle state.
#pragma once

#include "Platform/Core/CoreTypes.h"

int32 LogicGambit_Core(int32 Mode, int32 Mask, int32 CasterUnion, int32 GivenUnion, int32 CasterUnit,
                       int32 Kind, int32 Subject, int32 V1, int32 V2, int32 MaxTargeted, int32 bKeepNoTarget,
                       int32 bNoDistanceFilter, int32 bNoReinforcedFilter, int32 bInvert, int32 Action,
                       int32 StatusContext);
