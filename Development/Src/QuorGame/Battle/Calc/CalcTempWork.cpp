/*
 * Keeps the working state of the battle formula in one scratch row that its steps share, and
 * registers the row's accessors as battle functions. A run starts from CalcTemp_Clear; steps then
 * store rates, damage, flags and status bits, and later steps read them back. Rates can pass
 * through CalcTemp_ForcedRate, where debug settings override them on reading while the stored
 * number stays as it was. The multi-hit roll depends on earlier steps: the action result, the base
 * damage, the hit count and the damage of each entry must be in the row before it runs.
 */
#include "Development/Src/QuorGame/Battle/Calc/CalcTempWork.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugRows.h"
#include "Platform/Core/WrapMath.h"

#include <cstddef>

namespace
{
// The status sets live in the 80 bytes after resist_mgc_work, 16 bytes each.
constexpr int32 STATUS_SET_BYTES = 16;

} // namespace

// Starts as null, so an access before the first pin takes the slow path through LookUpRow. It is
// one plain global and not one per thread, so formulas have to run one at a time.
FCalcTempRow* CalcTempDetail::GPinnedRow = nullptr;

FCalcTempRow& CalcTempDetail::LookUpRow()
{
    return CalcSheet_Row<FCalcTempRow>(PLANDTID_t_battle_calc_temp, 0);
}

// Maps a stored rate to the rate the caller should roll against. A forced result is 100 or 0;
// without forcing the rate comes back unchanged.
int32 CalcTemp_ForcedRate(ECalcForcing Forcing, int32 Rate)
{
    switch (Forcing)
    {
        case ECalcForcing::None:
            return Rate;
        case ECalcForcing::StatusHit:
        {
            // A flag of -1 exempts the current hit from the forcing, so this test has to come
            // before the setting is read.
            if (CalcTemp_Row().km_status_hit_flag == -1)
                return Rate;
            const int32 Force = *DebugWorkInts::ForceStatusHit;
            return Force < 0 ? 0 : (Force > 0 ? 100 : Rate);
        }
        default:
            break;
    }
    // Sits after the status-hit case on purpose: a forced status hit can lift a rate of 0 to 100,
    // but the trigger and reaction forcings below leave an impossible outcome impossible.
    if (Rate == 0)
        return 0;
    if (Forcing == ECalcForcing::Offence || Forcing == ECalcForcing::Defence)
    {
        // Both triggers share one setting, two bits each. A setting of 4 gives (4 >> 2) & 3 = 1
        // for Offence, so 100, and 0 for Defence, so the plain rate; 8 gives 2 for Offence, so 0.
        // A field of 3 changes nothing.
        const int32 Shift = Forcing == ECalcForcing::Offence ? 2 : 4;
        const int32 Force = (*DebugWorkInts::ForceCT >> Shift) & 3;
        return Force == 1 ? 100 : (Force == 2 ? 0 : Rate);
    }
    // The numbers equal the result codes the ACT_result setters store. Forcing one reaction also
    // shuts out the others: with a setting of 3, Avoid returns 100 and Even, WeaponGuard and
    // ShieldGuard return 0.
    const int32 Kind = Forcing == ECalcForcing::Even          ? 2
                       : Forcing == ECalcForcing::Avoid       ? 3
                       : Forcing == ECalcForcing::WeaponGuard ? 4
                                                              : 5;
    const int32 Force = *DebugWorkInts::ForceReaction;
    return Force == 0 ? Rate : (Force == Kind ? 100 : 0);
}

namespace
{
// Packs four stored words, of which just the low 16 bits count, into one 64-bit value. Status 21
// is bit 5 of word 1 and lands at 16 + 5 = bit 21.
uint64 _StatusSetOfRow(const FCalcTempRow& Row, int32 Set)
{
    uint64 Bits = 0;
    for (int32 Word = 0; Word < CALC_STATUS_COUNT / 16; ++Word)
    {
        const uint32 Value = CalcSheet_ReadAt<uint32>(Row.km_pad_160, Set * STATUS_SET_BYTES + Word * 4);
        Bits |= uint64(Value & 0xFFFFu) << (Word * 16);
    }
    return Bits;
}
} // namespace

BATTLE_HOT
uint64 CalcTemp_GetStatusSet(ECalcStatusSet Set)
{
    return _StatusSetOfRow(CalcTemp_Row(), int32(Set));
}

BATTLE_HOT
void CalcTemp_GetStatusSets(uint64 (&Out)[5])
{
    const FCalcTempRow& Row = CalcTemp_Row();
    for (int32 Set = 0; Set < 5; ++Set)
        Out[Set] = _StatusSetOfRow(Row, Set);
}

BATTLE_HOT
bool CalcTemp_HasAnyStatus()
{
    // ORs all 20 words together first; masking the sum once then gives the same answer as masking
    // each word, and upper halves still do not count.
    const FCalcTempRow& Row = CalcTemp_Row();
    uint32 Any = 0;
    for (int32 Word = 0; Word < 5 * STATUS_SET_BYTES / 4; ++Word)
        Any |= CalcSheet_ReadAt<uint32>(Row.km_pad_160, Word * 4);
    return (Any & 0xFFFFu) != 0;
}

bool CalcTemp_HasStatus(ECalcStatusSet Set, int32 Status)
{
    // The range test also protects the shift below, which is undefined for a count of 64 or more.
    if (Status < 0 || Status >= CALC_STATUS_COUNT)
        return false;
    return (CalcTemp_GetStatusSet(Set) >> Status) & 1u;
}

void CalcTemp_AddStatus(ECalcStatusSet Set, int32 Status)
{
    if (Status < 0 || Status >= CALC_STATUS_COUNT)
        return;
    // Status 21 of TargetUnitSet goes to byte 1 * 16 + 1 * 4 = 20, bit 5. The word is read,
    // extended and written back, so statuses already there survive.
    const int32 Offset = int32(Set) * STATUS_SET_BYTES + (Status / 16) * 4;
    FCalcTempRow& Row = CalcTemp_Row();
    const uint32 Word = CalcSheet_ReadAt<uint32>(Row.km_pad_160, Offset) | (1u << (Status % 16));
    CalcSheet_WriteAt(Row.km_pad_160, Offset, Word);
}

void CalcTemp_Clear()
{
    FCalcTempRow& Row = CalcTemp_Row();
    static_assert(sizeof(FCalcTempRow) >= CALC_TEMP_CLEAR_BYTES, "the temp work row is 1024 bytes or more");
    // The order matters: the resist works lie inside the cleared range, so their -1 has to be
    // written after the zeroing.
    CalcSheet_ZeroInLine<CALC_TEMP_CLEAR_BYTES>(&Row);
    Row.km_resist_butsu_work = -1;
    Row.km_resist_mgc_work = -1;
}

// Registration of the accessors defined in the header.
#define VDK_CALC_FLAG_SETTER_COUNT_0 2
#define VDK_CALC_FLAG_SETTER_COUNT_1 1
// The registered argument counts must match the signatures made in the header; the OneArg column
// selects the count there and here alike.
#define VDK_CALC_REGISTER_FLAG(Stem, Bit, OneArg)                                                            \
    BATTLE_FUNCTION(BattleCalc_Get_##Stem, 1)                                                                \
    BATTLE_FUNCTION(BattleCalc_Set_##Stem, VDK_CALC_FLAG_SETTER_COUNT_##OneArg)
VDK_CALC_TEMP_FLAGS(VDK_CALC_REGISTER_FLAG)
#undef VDK_CALC_REGISTER_FLAG

#define VDK_CALC_REGISTER_VALUE(Stem, Logs, Forcing)                                                         \
    BATTLE_FUNCTION(BattleCalc_Get_##Stem, 1)                                                                \
    BATTLE_FUNCTION(BattleCalc_Set_##Stem, 2)
VDK_CALC_TEMP_VALUES(VDK_CALC_REGISTER_VALUE)
#undef VDK_CALC_REGISTER_VALUE

#define VDK_CALC_REGISTER_SIDE(Stem, Logs)                                                                   \
    BATTLE_FUNCTION(BattleCalc_Get_##Stem, 1)                                                                \
    BATTLE_FUNCTION(BattleCalc_Set_##Stem, 2)
VDK_CALC_TEMP_SIDE_VALUES(VDK_CALC_REGISTER_SIDE)
#undef VDK_CALC_REGISTER_SIDE

#define VDK_CALC_REGISTER_MORALE(Stem) BATTLE_FUNCTION(BattleCalc_Set_##Stem, 2)
VDK_CALC_TEMP_MORALE(VDK_CALC_REGISTER_MORALE)
#undef VDK_CALC_REGISTER_MORALE

#define VDK_CALC_REGISTER_INDEXED(Stem, Count)                                                               \
    BATTLE_FUNCTION(BattleCalc_Get_##Stem, 2)                                                                \
    BATTLE_FUNCTION(BattleCalc_Set_##Stem, 3)
VDK_CALC_TEMP_INDEXED(VDK_CALC_REGISTER_INDEXED)
#undef VDK_CALC_REGISTER_INDEXED

namespace
{
// A zero flag leaves an earlier result in place, so among several calls the last one with a
// non-zero flag decides.
int32 SetResult(int32 Code, int32 Flag)
{
    if (Flag)
        CalcTemp_SetActResult(Code);
    return 0;
}
} // namespace

int32 BattleCalc_Set_ACT_result_even(int32, int32 Flag)
{
    return SetResult(2, Flag);
}
BATTLE_FUNCTION(BattleCalc_Set_ACT_result_even, 2)

int32 BattleCalc_Set_ACT_result_dodge(int32, int32 Flag)
{
    return SetResult(3, Flag);
}
BATTLE_FUNCTION(BattleCalc_Set_ACT_result_dodge, 2)

int32 BattleCalc_Set_ACT_result_weapon_guard(int32, int32 Flag)
{
    return SetResult(4, Flag);
}
BATTLE_FUNCTION(BattleCalc_Set_ACT_result_weapon_guard, 2)

int32 BattleCalc_Set_ACT_result_shield_guard(int32, int32 Flag)
{
    return SetResult(5, Flag);
}
BATTLE_FUNCTION(BattleCalc_Set_ACT_result_shield_guard, 2)

int32 BattleCalc_Get_Calc_temp_work(int32)
{
    return CalcTemp_Row().km_Calc_temp_work;
}
BATTLE_FUNCTION(BattleCalc_Get_Calc_temp_work, 1)

int32 BattleCalc_Set_Calc_temp_work(int32 Value)
{
    CalcTemp_Row().km_Calc_temp_work = Value;
    return Value;
}
BATTLE_FUNCTION(BattleCalc_Set_Calc_temp_work, 1)

int32 BattleCalc_Get_tuigeki_num(int32)
{
    return CalcTemp_Row().km_tuigeki_num;
}
BATTLE_FUNCTION(BattleCalc_Get_tuigeki_num, 1)

int32 BattleCalc_Set_tuigeki_num(int32, int32 Value)
{
    // A setting of 1 stores 0 and 4 stores 3; 0 or less means no forcing.
    const int32 Force = *DebugWorkInts::ForceAddDamageNum;
    CalcTemp_Row().km_tuigeki_num = Force > 0 ? Force - 1 : Value;
    return 0;
}
BATTLE_FUNCTION(BattleCalc_Set_tuigeki_num, 2)

int32 BattleCalc_Get_PROG_TUIGEKI_NUM(int32)
{
    // Makes its four rolls whatever they yield, so each call takes the same number of draws and
    // returns 0 to 4.
    const int32 Rate = CalcTemp_Row().km_tuigeki_rate;
    int32 Count = 0;
    for (int32 I = 0; I < 4; ++I)
        if (Battle_Random(100) < Rate)
            ++Count;
    return Count;
}
BATTLE_FUNCTION(BattleCalc_Get_PROG_TUIGEKI_NUM, 1)

BATTLE_HOT
int32 BattleCalc_Get_PROG_CALC_TADAN_HIT(int32, int32 Unit, int32 Action)
{
    // Codes 2 to 5, the even, dodge and guard results, end here before any roll, leaving mask and
    // damage alone.
    const int32 Result = CalcTemp_GetActResult();
    if (Result != 0 && Result != 1)
        return 0;
    FCalcTempRow& Row = CalcTemp_Row();
    const FActionRow& Act = CalcSheet_Action(Action);
    // The miss rate: byte 158 of the action row, inside the padding after the hit rates.
    const int32 MissRate =
        CalcSheet_ReadAt<uint8>(Act.km_pad_146, 158 - int32(offsetof(FActionRow, km_pad_146)));
    const bool bAlwaysLands = (Act.km_act_seigyo & (1u << 1)) != 0;
    int32 Damage = Row.km_HP_DAMAGE_BASE;
    int32 Mask = CalcTemp_GetHitMask();
    for (int32 I = 0; I < Row.km_tadan_num - 1 && I < 32; ++I)
    {
        // The roll is drawn before the other conditions are looked at, so an entry that lands
        // anyway still uses up one random number.
        const int32 R = Battle_Random(100);
        if (R >= MissRate || Battle_CallBuiltin(EBuiltin::_Prog_BattleUnit_IsBadStatus, 2, Unit, 5) > 0 ||
            bAlwaysLands)
            Mask = int32(uint32(Mask) | (1u << I));
        else
        {
            // A miss takes its share out of the total and clears the entry, so the two stay in
            // step: base 300 with a missed entry of 40 becomes 260.
            Damage = appWrapSub(Damage, Row.km_TADAN_DAMAGE[I]);
            Row.km_TADAN_DAMAGE[I] = 0;
        }
    }
    // Landed entries are added to the bits already in the mask; a miss does not clear a bit set
    // before.
    CalcTemp_SetHitMask(Mask);
    Row.km_HP_DAMAGE_BASE = Damage;
    Battle_Trace(1, 0x4040, "\t:BattleCalc_Set_HP_DAMAGE_BASE_TG -> %d.\n", Damage);
    return 0;
}
BATTLE_FUNCTION(BattleCalc_Get_PROG_CALC_TADAN_HIT, 3)
