// Gambit special checks.
#include "Development/Src/QuorGame/Battle/AI/LogicGambitExtra.h"

#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionLockup.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionParam.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Platform/Core/ByteOrder.h"

namespace
{
constexpr int32 UNION_STATUS_HELL_GATE_USED = 59;
constexpr size_t HELL_GATE_COUNTER_OFFSET = 136;
static_assert(sizeof(FUnionBattleRow) >= HELL_GATE_COUNTER_OFFSET + 4);

// Weapon-arts chance by tension rate: the first row whose floor the rate
// passes (100 needs exactly 100).
struct FRatioStep
{
    int32 Above;
    int32 Chance;
};
constexpr FRatioStep WeaponArtsSteps[] = {{90, 50}, {80, 25}, {70, 12}, {60, 6}, {50, 3}};

// The two characters (unit_battle_pc rows) a combination art needs.
struct FGattaiPair
{
    int32 Type;
    int32 First;
    int32 Second;
};
constexpr FGattaiPair GattaiPairs[] = {{334, 358, 360}, {338, 298, 293}};
constexpr int32 PC_SOURCE_SHEET = 260;
constexpr int32 MONSTER_SOURCE_SHEET = 259;

// The character key of a unit: its unit_battle_pc row for the player side,
// its unit_battle_monster row for the enemy side; -1 when not present.
int32 _CharacterKey(int32 Unit)
{
    const FUnitBattleRow* R = BattleRecord_UnitBattle(Unit);
    if (!R || BattleUnit_IsEnable(Unit) != 1)
        return -1;
    return Unit < PLAYER_UNIT_COUNT ? Common_MakeGlobalKey(PC_SOURCE_SHEET, R->km_id_pc)
                                    : Common_MakeGlobalKey(MONSTER_SOURCE_SHEET, R->km_id_mons);
}
} // namespace

int32 LogicGambit_GetWeaponArtsRatio(int32 Union)
{
    const int32 Rate = BattleUnion_GetTensionRate(Union);
    if (Rate == 100)
        return 100;
    for (const FRatioStep& S : WeaponArtsSteps)
        if (Rate > S.Above)
            return S.Chance;
    return 0;
}
BATTLE_FUNCTION(LogicGambit_GetWeaponArtsRatio, 1)

int32 LogicGambit_CheckWeaponArts(int32 Union)
{
    return Battle_Random(100) < LogicGambit_GetWeaponArtsRatio(Union) ? 1 : 0;
}
BATTLE_FUNCTION(LogicGambit_CheckWeaponArts, 1)

int32 LogicGambit_CheckSPWait(int32 Union)
{
    const FUnionBattleRow* U = BattleUnion_FindRow(Union);
    if (!U)
        return 0;
    for (s_char Partner : U->km_lockup)
        if (Partner >= 0)
            return 0;
    if (BattleUnion_IsSideAttack(Union) == 1 || BattleUnion_IsRearAssault(Union) == 1 ||
        BattleUnion_IsMassiveStrike(Union) == 1)
        return 0;
    const int32 Side = Union < PARTY_UNION_COUNT ? 0 : 1;
    const int32 Own = LogicCommon_GetSurvivedUnionNum(Union, Side);
    const int32 Other = LogicCommon_GetSurvivedUnionNum(Union, 1 - Side);
    return Own - Other > 2 ? 1 : 0;
}
BATTLE_FUNCTION(LogicGambit_CheckSPWait, 1)

int32 LogicGambit_CheckHellGate(int32 Union)
{
    const FUnionBattleRow* U = BattleUnion_FindRow(Union);
    if (!U || BattleUnion_IsBadStatus(Union, UNION_STATUS_HELL_GATE_USED) == 1)
        return 0;
    // The counter is the signed word at byte 136 of the union's row.
    const int32 Counter =
        int32(appLoadLittle32(reinterpret_cast<const uint8*>(U) + HELL_GATE_COUNTER_OFFSET));
    return Counter >= 1 ? 1 : 0;
}
BATTLE_FUNCTION(LogicGambit_CheckHellGate, 1)

int32 LogicGambit_CheckGattaiArts(int32 Union, int32 Type)
{
    const FGattaiPair* Pair = nullptr;
    for (const FGattaiPair& P : GattaiPairs)
        if (P.Type == Type)
            Pair = &P;
    if (!Pair)
        return 1;
    const FUnionBattleRow* U = BattleUnion_FindRow(Union);
    if (!U)
        return 0;
    const int32 A = Common_MakeGlobalKey(PC_SOURCE_SHEET, Pair->First);
    const int32 B = Common_MakeGlobalKey(PC_SOURCE_SHEET, Pair->Second);
    auto IsPair = [&](int32 Unit)
    {
        const int32 Key = _CharacterKey(Unit);
        return Key == A || Key == B;
    };
    if (U->km_unit_id0 >= 0 && BattleUnit_IsEnable(U->km_unit_id0) == 1 && !IsPair(U->km_unit_id0))
        return 0;
    int32 Count = 0;
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = BattleUnion_IsUnitEnableDirect(Union, Slot);
        if (Unit < 0 || !IsPair(Unit))
            continue;
        if (BattleUnit_IsBadStatus_NoThink(Unit) == 1 || BattleUnit_IsBadStatus_Dead(Unit) == 1)
            continue;
        ++Count;
    }
    return Count == 2 ? 1 : 0;
}
BATTLE_FUNCTION(LogicGambit_CheckGattaiArts, 2)
