// The forecast's scratch in a t_unit_param row: the seven forecast values
// and the impression entries after them, which every forecast of the small
// unit-info card rewrites. Records compared across a walk leave them out.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"

#include <algorithm>
#include <cstddef>
#include <vector>

inline constexpr size_t PARTYKIT_FORECAST_FIRST = offsetof(FUnitParamRow, km_hp_eq_forecast);
inline constexpr size_t PARTYKIT_FORECAST_END =
    offsetof(FUnitParamRow, km_impress_eq_forecast) + sizeof(FUnitParamRow::km_impress_eq_forecast);
static_assert(PARTYKIT_FORECAST_FIRST == 212 && PARTYKIT_FORECAST_END == 244);

// Whether byte At of a t_unit_param sheet's rows is forecast scratch.
inline bool PartyKit_IsForecastByte(size_t At)
{
    const size_t InRow = At % sizeof(FUnitParamRow);
    return InRow >= PARTYKIT_FORECAST_FIRST && InRow < PARTYKIT_FORECAST_END;
}

// The rows of a t_unit_param sheet with every row's forecast scratch zeroed.
inline std::vector<uint8> PartyKit_WithoutForecast(std::vector<uint8> Rows)
{
    for (size_t Row = 0; (Row + 1) * sizeof(FUnitParamRow) <= Rows.size(); ++Row)
        std::fill(Rows.begin() + std::ptrdiff_t(Row * sizeof(FUnitParamRow) + PARTYKIT_FORECAST_FIRST),
                  Rows.begin() + std::ptrdiff_t(Row * sizeof(FUnitParamRow) + PARTYKIT_FORECAST_END), uint8(0));
    return Rows;
}
