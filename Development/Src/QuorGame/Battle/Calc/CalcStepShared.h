// What the numbered calculation steps share: the records they read, the
// impress sums, status tests and rolls, and the step table they fill.
#pragma once

#include "Development/Src/QuorGame/Battle/Calc/CalcArith.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcFormula.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcSheets.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"

#include <span>

// One step body and its number.
struct FCalcStepBinding
{
    int32 Step;
    FCalcStepFunction Function;
};

// The steps of each group (one list per source file).
std::span<const FCalcStepBinding> CalcStepReaction_Bindings();
std::span<const FCalcStepBinding> CalcStepResult_Bindings();
std::span<const FCalcStepBinding> CalcStepValue_Bindings();
std::span<const FCalcStepBinding> CalcStepAttribute_Bindings();
std::span<const FCalcStepBinding> CalcStepBase_Bindings();
std::span<const FCalcStepBinding> CalcStepFinal_Bindings();
std::span<const FCalcStepBinding> CalcStepStatus_Bindings();

// A step function named after its number, registered in the battle-function
// table. The body is the block that follows.
#define VDK_CALC_STEP(N)                                                                                     \
    int32 Battle_CalcFuncSub_##N(int32 Caster, int32 Target, int32 Action, int32 Work);                      \
    BATTLE_FUNCTION(Battle_CalcFuncSub_##N, 4)                                                               \
    int32 Battle_CalcFuncSub_##N([[maybe_unused]] int32 Caster, [[maybe_unused]] int32 Target,               \
                                 [[maybe_unused]] int32 Action, [[maybe_unused]] int32 Work)

// An entry of a group's list of steps.
#define VDK_CALC_STEP_BIND(N) FCalcStepBinding{N, &Battle_CalcFuncSub_##N},

namespace CalcStep
{
inline constexpr int32 SIDE_TARGET = 0;
inline constexpr int32 SIDE_CASTER = 1;

// Bytes of a row, or nullptr when the sheet has no such row.
const uint8* RowBytes(int32 Sheet, int32 Row);
template <class T> inline T ReadByte(int32 Sheet, int32 Row, int32 Offset, T Otherwise = T(0))
{
    const uint8* Bytes = RowBytes(Sheet, Row);
    if (!Bytes)
        return Otherwise;
    T Value;
    std::memcpy(&Value, Bytes + Offset, sizeof(T));
    return Value;
}

FUnitBattleRow& Unit(int32 Unit);
// The union record of the unit's union.
FUnionBattleRow& UnionOf(int32 Unit);
FActionRow& Act(int32 Action);
// Status definition rows (nullptr outside the sheet).
const FQuorPlanDatabattle_status_unitSt* UnitStatusRow(int32 Status);
const FQuorPlanDatabattle_status_unionSt* UnionStatusRow(int32 Status);

inline bool IsMonster(int32 Unit)
{
    return Unit >= PLAYER_UNIT_COUNT;
}
inline bool Bit(uint32 Word, int32 N)
{
    return ((Word >> N) & 1u) != 0;
}

// Impress sums over all slots, and over the two command-action slots.
int32 Impress(int32 Unit, int32 Code);
int32 ActImpress(int32 Unit, int32 Code);
bool HasUnitStatus(int32 Unit, int32 Status);
// Union status of the unit's union.
bool HasUnionStatus(int32 Unit, int32 Status);

// Random(N) of the built-in, and a roll that succeeds below Rate.
int32 Random(int32 N);
bool Roll(int32 Rate);

bool IsPhysical(int32 Action);
bool IsMagical(int32 Action);

// Special battle id of the encounter (negative for an ordinary one).
int32 SpecialBattleId();
// The combo counter of the battle main work.
int32 ComboCounter();
// No critical trigger may arise in this battle for the acting unit.
bool IsTriggerFreeBattle(int32 Caster);
// The last blow of a combo of a union with at least three living units.
int32 FinalComboFlag(int32 Unit);
// The lock-up situation of the attacker's union against the target's.
int32 LockUpSituation(int32 Attacker, int32 Target);
// Stores a rate through Set, halving it under lock-up 14 or 18 and raising a
// negative result to 0.
void StoreGuardRate(int32 (*Set)(int32, int32), int32 Work, int32 Rate, int32 Caster, int32 Target);

// The caster's main weapon row of equipment_data, or nullptr.
const FEquipmentRow* Weapon(int32 Unit);
// Attribute 0-3 (zan, da, shou, kantu), 4 the best of them, or -1.
int32 ActAttribute(int32 Caster, int32 Action);
// Attack type 0-4 (fire, thunder, ice, acid, poison), or -1.
int32 ActAttackType(int32 Caster, int32 Action);
// Magic category 0-6 and item category 0-5 of the action, or -1.
int32 MagicCategory(int32 Action);
int32 ItemCategory(int32 Action);
// The success rate of the action's critical trigger act.
int32 CriticalTriggerAct(int32 Action);
// The status set and reset rows named by the action (or its weapon).
int32 SetStatusSetId(int32 Caster, int32 Action);
int32 ResetStatusSetId(int32 Caster, int32 Action);
// Marks the statuses of those rows on the target.
void MarkSetStatuses(int32 Caster, int32 Action);
void MarkResetStatuses(int32 Caster, int32 Action);
} // namespace CalcStep
