/*
 * Turns battle events into tension changes and turns the shared team tension into union statuses.
 * Tension sits at three levels: a value on each unit, a value on each union with a pending change
 * beside it (km_tension_hendo), and one team value read from the allied side, so changes for the
 * other side enter it with the opposite sign. _CalcFunc_ApplyTension and the calc-work functions
 * write unit values or pending changes, then call _CalcFunc_AdjustUnionTension to fold them into
 * the union value. _CalcFunc_ApplyTensionStatus picks a status from the team value, and the
 * low-band statuses in turn enlarge later union gains in _CalcFunc_ApplyTension.
 */
#include "Development/Src/QuorGame/Battle/Calc/CalcTension.h"

#include "Development/Src/QuorGame/Battle/Calc/CalcHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStatus.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace
{
constexpr int32 TensionTrace = 0x200040;
// Keys for BattleUnit_MakeParam_GetImpressHosei: the first is used where tension rises, the second
// where it falls.
constexpr int32 ImpressTensionUp = 6000;
constexpr int32 ImpressTensionDown = 6001;

// Team tension bands from the top: at or above Floor the player's unions
// carry Status (-1: none).
struct FTensionBand
{
    int32 Floor;
    int32 Status;
};
// Rows must stay sorted from the highest Floor down, because BandStatus takes the first row that
// fits. A team value of 650 skips 700 and stops at 300, giving -1; 150 stops at 100, giving 26.
// The INT32_MIN row catches whatever is left, negative values included.
constexpr std::array<FTensionBand, 7> GTensionBands{{
    {900, 24},
    {800, 23},
    {700, 22},
    {300, -1},
    {200, 25},
    {100, 26},
    {INT32_MIN, 27},
}};
// This range has to cover each status named in GTensionBands, since the neutral band clears
// exactly these.
constexpr int32 FirstBandStatus = 22;
constexpr int32 LastBandStatus = 27;

int32 BandStatus(int32 Team)
{
    for (const FTensionBand& Band : GTensionBands)
        if (Team >= Band.Floor)
            return Band.Status;
    return -1;
}

// Union tension gains are scaled up in the low bands: {status, numerator, denominator}.
struct FGainScale
{
    int32 Status;
    int32 Mul;
    int32 Div;
};
// Integer arithmetic: a gain of 10 becomes 12, 13 or 30, and a gain of 1 under status 25 stays 1
// (12 / 10).
constexpr std::array<FGainScale, 3> GGainScales{{{25, 12, 10}, {26, 13, 10}, {27, 3, 1}}};

// The rate rows below have no layout in the sheet files yet: these mirror the
// rows' fixed layout (level rate: int8 at byte 1; morale rate: int32 at byte 4).
struct FTensionRankRow
{
    // Holds byte 0 so that LevelRate lands on byte 1; FindRow reads the sheet row through this
    // struct, so the field order matters.
    int8 Reserved;
    int8 LevelRate;
};
struct FTensionMoralRow
{
    int32 Reserved;
    int32 MoralRate;
};

bool IsAllyUnion(int32 Union)
{
    return _CalcFunc_IsAllyTeamByUnion(Union) != 0;
}

bool UnionHasStatus(int32 Union, int32 Status)
{
    // A negative answer means this test gives no verdict, and the general status call below
    // decides instead.
    if (const int32 Held = BattleRecord_OwnTestUnionHolds(Union, Status); Held >= 0)
        return Held != 0;
    return Status_IsUnionHeld(Union, Status) != 0;
}

bool IsUnit(int32 Unit)
{
    return Unit >= 0 && Unit < BATTLE_UNIT_COUNT;
}

int32 TensionBase(int32 Unit)
{
    // An id outside the unit range yields 0, so a missing opponent simply adds nothing to the sums
    // below.
    return IsUnit(Unit) ? int32(BattleRecord_UnitBattle(Unit)->km_tension_base) : 0;
}

// Rate of a define_battle_sys_tension_* sheet at row |Diff|, the last row for
// a larger difference; a rate below 1 (or no row) counts as 1.
template <class Row, class Field> int32 RateAt(int32 Sheet, int32 Diff, Field Row::*Member)
{
    const int32 Count = BattleRecord_SheetRowCount(Sheet);
    if (Count <= 0)
        return 1;
    // The sign of Diff is dropped here; callers use it to choose between multiplying and dividing.
    // With 5 rows, a Diff of -7 becomes 7 and then row 4. INT32_MIN stays negative after the
    // wrapping negation, which is why the next line sends a negative index to the last row.
    const int32 Index = std::min(Diff < 0 ? appWrapNeg(Diff) : Diff, Count - 1);
    const Row* R = BattleRecord_FindRow<Row>(Sheet, Index < 0 ? Count - 1 : Index);
    const int32 Rate = R ? int32(R->*Member) : 1;
    // Callers divide by this rate, so it must never be 0.
    return Rate < 1 ? 1 : Rate;
}

} // namespace

int32 _CalcFunc_AdjustUnitModifiedTension2(int32 Unit, int32 Other, int32 Value)
{
    // A gain grows by the unit's own base, a loss by the other unit's base. With a correction of 5
    // and a base of 10, a Value of 30 gives 45 and -30 gives -35.
    if (Value > 0)
        return appWrapAdd(
            appWrapAdd(TensionBase(Unit), BattleUnit_MakeParam_GetImpressHosei(Unit, ImpressTensionUp)),
            Value);
    if (Value < 0)
        return appWrapSub(appWrapAdd(BattleUnit_MakeParam_GetImpressHosei(Unit, ImpressTensionDown), Value),
                          TensionBase(Other));
    return 0;
}
BATTLE_FUNCTION(_CalcFunc_AdjustUnitModifiedTension2, 3)

int32 _CalcFunc_GetAdjustedTeamTensionByUnitTension(int32 Unit, int32 Other, int32 Value)
{
    // Small changes, from -19 to 19, never reach the team value.
    if ((Value >= -19 && Value <= 19) || !IsUnit(Unit))
        return 0;
    const FUnitBattleRow* U = BattleRecord_UnitBattle(Unit);
    const int32 Style = U->km_tension_style;
    // Style strengthens or weakens the change in its own direction, and the clamp to 0 keeps it
    // from switching sign. With Style 5, 50 becomes 55 and then 11 after the division, and -50
    // becomes -11; with Style -60, 50 ends at 0.
    int32 A = Value < 0 ? std::min(Value - Style, 0) : std::max(Value + Style, 0);
    A /= 5;
    Battle_Trace(0, TensionTrace, "\t_CalcFunc_GetAdjustedTeamTensionByUnitTension: Base/Added: %d/%d\n",
                 Value, A);

    const int32 OtherLevel =
        Other >= 0 && Other < BATTLE_UNIT_COUNT ? int32(BattleRecord_UnitBattle(Other)->km_btl_lv) : 0;
    const int32 LevelDiff = int32(U->km_btl_lv) - OtherLevel;
    const int32 LevelRate =
        RateAt(PLANDTID_define_battle_sys_tension_rank, LevelDiff, &FTensionRankRow::LevelRate);
    Battle_Trace(0, TensionTrace, "\t_CalcFunc_GetAdjustedTeamTensionByUnitTension: LevelDiff/Rate: %d/%d\n",
                 LevelDiff, LevelRate);

    // Measures how far the team value is from 500, in steps of 100 after doubling: 700 gives 4,
    // and 540 gives 0 because the division truncates. The sign is flipped for a non-allied unit,
    // so a positive result means that the unit's own side leads.
    int32 MoralDiff = (2 * BattleMain_GetTensionInternal() - 1000) / 100;
    if (!IsAllyUnion(BattleRecord_UnionOfUnit(Unit)))
        MoralDiff = -MoralDiff;
    const int32 MoralRate =
        RateAt(PLANDTID_define_battle_sys_tension_moral, MoralDiff, &FTensionMoralRow::MoralRate);
    Battle_Trace(0, TensionTrace, "\t_CalcFunc_GetAdjustedTeamTensionByUnitTension: MoralDiff/Rate: %d/%d\n",
                 MoralDiff, MoralRate);

    int32 Result;
    if (Value > 0)
    {
        A = appWrapAdd(A, BattleUnit_MakeParam_GetImpressHosei(Unit, ImpressTensionUp));
        Battle_Trace(0, TensionTrace,
                     "\t_CalcFunc_GetAdjustedTeamTensionByUnitTension: Base/UpAdjust: %d/%d\n", Value, A);
        // Rates are percentages. A unit of equal or higher level multiplies by the rate, a lower
        // one divides by it: with A at 20 and a rate of 80 the results are 16 and 25. The morale
        // rate then works the same way on that result.
        const int32 X = LevelDiff >= 0 ? appWrapMul(LevelRate, A) / 100 : appWrapMul(A, 100) / LevelRate;
        Result = MoralDiff >= 0 ? appWrapMul(MoralRate, X) / 100 : appWrapMul(X, 100) / MoralRate;
    }
    else
    {
        A = appWrapAdd(A, BattleUnit_MakeParam_GetImpressHosei(Unit, ImpressTensionDown));
        Battle_Trace(0, TensionTrace,
                     "\t_CalcFunc_GetAdjustedTeamTensionByUnitTension: Base/DownAdjust: %d/%d\n", Value, A);
        // Losses mirror the gain branch, with multiplication and division swapped. With A at -20
        // and a rate of 80, the higher-level unit loses 25 and the lower-level one 16, so rates
        // under 100 favour the weaker side both ways.
        const int32 X = LevelDiff >= 0 ? appWrapMul(A, 100) / LevelRate : appWrapMul(LevelRate, A) / 100;
        Result = MoralDiff >= 0 ? appWrapMul(X, 100) / MoralRate : appWrapMul(MoralRate, X) / 100;
    }
    Battle_Trace(0, TensionTrace, "\t_CalcFunc_GetAdjustedTeamTensionByUnitTension: Base/Ajusted: %d/%d\n",
                 Value, Result);
    return Result;
}
BATTLE_FUNCTION(_CalcFunc_GetAdjustedTeamTensionByUnitTension, 3)

int32 _CalcFunc_AdjustUnionTension(int32 Union)
{
    // The return value is -1 on each path and carries no result.
    if (Union < 0 || Union >= BATTLE_UNION_COUNT)
        return -1;
    FUnionBattleRow* Row = BattleRecord_UnionBattle(Union);
    // Summed as int32 so that the int16 fields cannot overflow before the clamp. A union at 50
    // with a pending -10 and units holding 5 and 8 ends at 53.
    int32 Total = int32(Row->km_tension) + int32(Row->km_tension_hendo);
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = BattleUnion_IsUnitEnableDirect(Union, Slot);
        // Units skipped here keep their own tension; it is neither counted nor cleared.
        if (Unit < 0 || BattleUnit_IsBadStatus_Dead(Unit) != 0)
            continue;
        FUnitBattleRow* U = BattleRecord_UnitBattle(Unit);
        Total += U->km_tension;
        // Cleared once counted, otherwise the next call would add it to the union again.
        U->km_tension = 0;
    }
    const int32 Old = Row->km_tension;
    // The clamp must precede the narrowing to int16. The trace below prints Total before clamping,
    // so it can differ from the stored value.
    Row->km_tension = int16(Clamp(Total, 0, TENSION_MAX));
    Row->km_tension_menu = Row->km_tension;
    // The pending change is used up here; left in place, it would be applied again on the next
    // call.
    Row->km_tension_hendo = 0;
    Battle_Trace(0, TensionTrace, "\t_CalcFunc_AdjustUnionTension: Union%d(Total): %d->%d\n", Union, Old,
                 Total);
    return -1;
}
BATTLE_FUNCTION(_CalcFunc_AdjustUnionTension, 1)

int32 _CalcFunc_ApplyTension(int32 Unit, int32 Other, int32 Act)
{
    Battle_Trace(0, TensionTrace, "\t_CalcFunc_ApplyTension: UnitId=%d, SubUnitId=%d, TensionActId=%d\n",
                 Unit, Other, Act);
    const auto* ActRow = BattleRecord_FindRow<FQuorPlanDatadefine_battle_sys_tension_actSt>(
        PLANDTID_define_battle_sys_tension_act, Act);
    // The union of the unit is a row index: no unit, no tension.
    if (!ActRow || !IsUnit(Unit))
        return 0;
    const int32 Union = BattleRecord_UnionOfUnit(Unit);
    const bool bAlly = IsAllyUnion(Union);

    // A nonzero unit value takes over the whole action: this branch returns, so the union and team
    // values of the same row are ignored.
    if (const int32 V = ActRow->km_unit_value; V != 0)
    {
        FUnitBattleRow* U = BattleRecord_UnitBattle(Unit);
        const int32 Old = U->km_tension;
        // Replaces the unit's value rather than adding to it. It stays there only until
        // _CalcFunc_AdjustUnionTension below moves it into the union, so that call has to come
        // afterwards.
        U->km_tension = int16(_CalcFunc_AdjustUnitModifiedTension2(Unit, Other, V));
        Battle_Trace(0, TensionTrace, "\t_CalcFunc_ApplyTension: Unit%d: %d->%d\n", Unit, Old,
                     int32(U->km_tension));
        Battle_Assert(Other != -1, "\t:_CalcFunc_ApplyTension: Need SubUnitId.\n");
        // Without the other unit there is no level to compare: no team change.
        if (Other >= 0 && Other < BATTLE_UNIT_COUNT)
        {
            const int32 D = _CalcFunc_GetAdjustedTeamTensionByUnitTension(Unit, Other, V);
            const int32 Team = BattleMain_GetTensionInternal();
            // The team value rises for allied gains and falls for gains of the other side: a D of
            // 11 moves 500 to 511 or to 489.
            const int32 New = appWrapAdd(Team, bAlly ? D : appWrapNeg(D));
            Battle_Trace(0, TensionTrace, "\t_CalcFunc_ApplyTension: Team: %d->%d\n", Team, New);
            BattleMain_SetTensionInternal(New);
        }
        _CalcFunc_AdjustUnionTension(Union);
        return 0;
    }

    int32 W = ActRow->km_union_value;
    if (W != 0)
    {
        // Only gains are scaled, and only by the first matching status; losses pass through
        // unchanged.
        if (W > 0)
            for (const FGainScale& Scale : GGainScales)
                if (UnionHasStatus(Union, Scale.Status))
                {
                    W = appWrapMul(W, Scale.Mul) / Scale.Div;
                    break;
                }
        FUnionBattleRow* Row = BattleRecord_UnionBattle(Union);
        const int32 Old = Row->km_tension_hendo;
        BattleUnion_SetTensionHendo(Union, appWrapAdd(Old, W));
        Battle_Trace(0, TensionTrace, "\t_CalcFunc_ApplyTension: Union%d(Hendo): %d->%d\n", Union, Old,
                     BattleUnion_GetTensionHendo(Union));
    }
    if (const int32 T = ActRow->km_team_value; T != 0)
    {
        const int32 Team = BattleMain_GetTensionInternal();
        const int32 New = appWrapAdd(Team, bAlly ? T : -T);
        Battle_Trace(0, TensionTrace, "\t_CalcFunc_ApplyTension: Team: %d->%d\n", Team, New);
        BattleMain_SetTensionInternal(New);
    }
    // A row with only a team value skips the fold, leaving the union and its units' tensions as
    // they were.
    if (W != 0)
        _CalcFunc_AdjustUnionTension(Union);
    return 0;
}
BATTLE_FUNCTION(_CalcFunc_ApplyTension, 3)

int32 CalcFunc_ApplyTension(int32 Unit, int32 Other, int32 Act)
{
    return _CalcFunc_ApplyTension(Unit, Other, Act);
}
BATTLE_FUNCTION(CalcFunc_ApplyTension, 3)

BATTLE_HOT
int32 _CalcFunc_ApplyTensionStatus()
{
    const int32 Band = BandStatus(BattleMain_GetTensionInternal());
    // The party unions' rows are read in place: the sheet is found once.
    const FQuorPlanSheet& Sheet = PlanData_GetSheetSet()->Sheets[SIZE_T(PLANDTID_t_union_battle)];
    // This pointer is kept across the whole loop, so the sheet's row storage must not be
    // reallocated by the status calls made inside it.
    const uint8* const Rows = Sheet.Rows.data();
    const SIZE_T RowSize = SIZE_T(Sheet.RowSize);
    // With the game's own status tests the living-unit check and the band
    // test only read rows: a union already carrying its band is passed over
    // before the check.
    // The band's bit in the row's status bits; none without those tests.
    const uint64 HeldBand = Band >= 0 && BattleRecord_IsOwnUnitStatusTest() && BattleRecord_IsOwnUnionStatusTest()
                                ? uint64(1) << Band
                                : 0;
    for (int32 Union = 0; Union < PARTY_UNION_COUNT; ++Union)
    {
        const auto& Row = *reinterpret_cast<const FUnionBattleRow*>(Rows + SIZE_T(Union) * RowSize);
        // When HeldBand is 0 the bit test never matches, and the UnionHasStatus checks further
        // down decide instead.
        if (Row.km_is_enable == 0 || (BattleRecord_StatusBits(Row) & HeldBand) != 0 ||
            BattleUnion_CheckUnitExist(Union) == 0)
            continue;
        // In the neutral band, for example at a team value of 500, each band status still held is
        // removed and tension is left alone.
        if (Band < 0)
        {
            for (int32 Status = FirstBandStatus; Status <= LastBandStatus; ++Status)
                if (UnionHasStatus(Union, Status))
                    _StatusControl_ResetUnionStatus(Union, Status, 1, -1);
            continue;
        }
        // A union that already carries the band, or on which setting it returns 0, goes no
        // further. The bonus or penalty below is therefore tied to a successful set and does not
        // repeat on each call while the band is held.
        if (UnionHasStatus(Union, Band) || _StatusControl_SetUnionStatus(Union, Band, 1, -1) == 0)
            continue;
        // The top band adds 50 to the pending change and the bottom band takes 50 away; the fold
        // below then applies it within the limits of the union value.
        if (Band == 24)
            BattleUnion_SetTensionHendo(Union, BattleUnion_GetTensionHendo(Union) + 50);
        else if (Band == 27)
            BattleUnion_SetTensionHendo(Union, BattleUnion_GetTensionHendo(Union) - 50);
        // Runs for the bands without a bonus too, so their units' tensions are also moved into the
        // union.
        _CalcFunc_AdjustUnionTension(Union);
    }
    return 0;
}
BATTLE_FUNCTION(_CalcFunc_ApplyTensionStatus, 0)

int32 CalcFunc_ApplyTensionStatus()
{
    return _CalcFunc_ApplyTensionStatus();
}
BATTLE_FUNCTION(CalcFunc_ApplyTensionStatus, 0)

BATTLE_HOT
int32 _CalcFunc_AdjustTensionOneByCalcWork(int32 CalcWork, int32 Kind)
{
    if (Kind != 0)
        return 0;
    // CalcWork must name an existing row, because the target is read from it straight away.
    const auto* Work = static_cast<const FQuorPlanDatat_battle_calc_damageSt*>(
        PlanSheet_GetRow(PLANDTID_t_battle_calc_damage, CalcWork));
    const int32 Target = Work->km_TG;
    // A result without a target unit has no union to change.
    if (Target < 0 || Target >= BATTLE_UNIT_COUNT)
        return 0;
    const int32 Union = BattleRecord_UnionOfUnit(Target);
    const bool bAlly = IsAllyUnion(Union);
    if (const int32 Moral = Work->km_TG_MORAL_UNION; Moral != 0)
    {
        const int32 Old = BattleUnion_GetTensionHendo(Union);
        // The stored amount counts as a loss for the target: 30 lowers its union by 30, and a
        // negative amount raises it.
        BattleUnion_SetTensionHendo(Union, appWrapSub(Old, Moral));
        Battle_Trace(0, TensionTrace, "\t_CalcFunc_AdjustTensionOneByCalcWork: Union%d(Hendo): %d->%d\n",
                     Union, Old, BattleUnion_GetTensionHendo(Union));
        _CalcFunc_AdjustUnionTension(Union);
    }
    if (const int32 Moral = Work->km_TG_MORAL_TEAM; Moral != 0)
    {
        const int32 Team = BattleMain_GetTensionInternal();
        // The team value moves against the target's side: with an amount of 20, 500 becomes 480
        // for an allied target and 520 otherwise.
        const int32 New = bAlly ? appWrapSub(Team, Moral) : appWrapAdd(Team, Moral);
        Battle_Trace(0, TensionTrace, "\t_CalcFunc_AdjustTensionOneByCalcWork: Team: %d->%d\n", Team, New);
        BattleMain_SetTensionInternal(New);
    }
    return 0;
}
BATTLE_FUNCTION(_CalcFunc_AdjustTensionOneByCalcWork, 2)

int32 _CalcFunc_AdjustTensionBothByCalcWork(int32 CalcWork)
{
    return _CalcFunc_AdjustTensionOneByCalcWork(CalcWork, 0);
}
BATTLE_FUNCTION(_CalcFunc_AdjustTensionBothByCalcWork, 1)

int32 CalcFunc_AdjustTensionByCalcWork(int32 CalcWork)
{
    return _CalcFunc_AdjustTensionOneByCalcWork(CalcWork, 0);
}
BATTLE_FUNCTION(CalcFunc_AdjustTensionByCalcWork, 1)

int32 _CalcFunc_AdjustUnitModifiedTension(int32 Unit, int32 Other, int32 Tension)
{
    // A loss is shared among the living units of the other unit's union, a gain among those of the
    // unit's own.
    const int32 From = Tension < 0 ? Other : Unit;
    const int32 Alive = From < 0 ? 0 : _VoiceControl_GetAliveUnitNumInUnion(BattleRecord_UnionOfUnit(From));
    // Covers both a missing unit and a union with nobody alive, and keeps the division below from
    // dividing by zero.
    if (Alive == 0)
        return Tension;
    // Truncates toward zero: 50 among 3 units gives 16 each and -50 gives -16, so the remainder is
    // dropped.
    const int32 Shared = Tension / Alive;
    Battle_Trace(0, TensionTrace, "\t_CalcFunc_AdjustUnitModifiedTension: UnitModifiedTension: %d->%d\n",
                 Tension, Shared);
    return Shared;
}
BATTLE_FUNCTION(_CalcFunc_AdjustUnitModifiedTension, 3)

int32 CalcFunc_GetFambleState(int32 Unit)
{
    // Without status 3 on the unit's union the answer is 0 and no random number is drawn.
    if (!IsUnit(Unit) || !UnionHasStatus(BattleRecord_UnionOfUnit(Unit), 3))
        return 0;
    // Uses the unit's own tension, not the union's: 200 gives 50, and -300 or lower gives 0. After
    // _CalcFunc_AdjustUnionTension has cleared the unit's value, the chance is the plain 30.
    const int32 Chance = std::clamp(BattleRecord_UnitBattle(Unit)->km_tension / 10 + 30, 0, 100);
    return Chance > Battle_Random(100) ? 1 : 0;
}
BATTLE_FUNCTION(CalcFunc_GetFambleState, 1)
