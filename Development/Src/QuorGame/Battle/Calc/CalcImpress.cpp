/*
 * Picks the timeline to play when a unit switches equipment style, from its current style and the
 * requested one; -1 means nothing is played.
 */
#include "Development/Src/QuorGame/Battle/Calc/CalcImpress.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"

#include <array>

namespace
{
// Timeline of a change from style Current (0-2) to style New (0-2).
constexpr std::array<std::array<int32, 3>, 3> GStyleChangeVorl{{
    {-1, 58, 59},
    {58, -1, 59},
    {58, 59, -1},
}};
constexpr int32 StyleChangeFromFreeStyle = 58;
} // namespace

int32 _EquipmentCalc_StyleChangeVorlId_Raw(int32 Unit, int32 NewStyle)
{
    // The range test comes first because the record pointer is dereferenced at once below.
    if (Unit < 0 || Unit >= BATTLE_UNIT_COUNT)
        return -1;
    const int32 Current = BattleRecord_UnitBattle(Unit)->km_eq_style;
    if (NewStyle == Current)
        return -1;
    // Going from style 2 to 1 reads row 2, column 1 and gives 59; a new style outside 0-2 gives
    // -1.
    if (Current >= 0 && Current <= 2)
        return NewStyle >= 0 && NewStyle <= 2 ? GStyleChangeVorl[size_t(Current)][size_t(NewStyle)] : -1;
    // Styles 4 and 5 have no table row and give 58 for any other new style.
    if (Current == 4 || Current == 5)
        return StyleChangeFromFreeStyle;
    return -1;
}
BATTLE_FUNCTION(_EquipmentCalc_StyleChangeVorlId_Raw, 2)
