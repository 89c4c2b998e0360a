// Impression parameters: the amount one impression row adds for a numbered
// parameter kind.
#pragma once

#include "Platform/Core/CoreTypes.h"

// The value of Kind in row Impress of battle_specials_impress; -1 for a
// negative id, an id not below the row count, or a kind that is not listed.
int32 BtlImpress_GetParam(int32 Impress, int32 Kind);
