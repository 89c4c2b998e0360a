/*
 * Gathers statistics during a battle in a single work row and turns them into rank experience and
 * levels on victory. The feeds for entered monsters, damage and defeats all go through setters
 * that clamp, so the counters stay within their fields. BtlRankCalc then scales the raw experience
 * by six percentages, adds it to the stored experience and exchanges that for ranks. The work has
 * to be cleared before a battle and the victory step run once after the feeds: it leaves the
 * corrected experience in the work, so a second run would correct and add it again.
 */
#include "Development/Src/QuorGame/Battle/Calc/CalcRank.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

#include <algorithm>

namespace
{
using FRankWork = FQuorPlanDatat_battle_rank_calcSt;

// The battle rank's work row. Without it (a sheet set that lacks the row)
// the counters read and write an empty scratch row, reported, never memory
// outside the sheets.
FRankWork& Work()
{
    if (FRankWork* R = BattleRecord_FindRowReported<FRankWork>(PLANDTID_t_battle_rank_calc, 0,
                                                               "Invalid t_battle_rank_calc row (%d)\n"))
        return *R;
    static FRankWork Scratch;
    // Emptied on each call, so a value written here is gone at the next access and without the row
    // the counters keep reading 0.
    Scratch = FRankWork{};
    return Scratch;
}

int32 Percent(int32 Value, int32 Rate)
{
    // Integer division drops the fraction: 33 at 50 percent gives 16. The result is a true
    // percentage only while Value times Rate fits in 32 bits.
    return appWrapMul(Value, Rate) / 100;
}

// The system work row that keeps the battle rank; a sheet set without it is
// reported and nothing is read or written.
FQuorPlanDatat_system_workSt* _System()
{
    return BattleRecord_FindRowReported<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 0,
                                                                      "Invalid t_system_work row (%d)\n");
}

int32 BattleRank()
{
    const auto* System = _System();
    // Without the system row the rank reads as 0, one below the rank a new game starts with.
    return System ? System->km_battle_rank : 0;
}

// A correction table read from its last row to its first: the first row whose
// threshold is at most Value gives the percentage, else the first row does.
template <class Row> int32 LookUpHosei(int32 Sheet, int32 Value)
{
    const int32 Count = BattleRecord_SheetRowCount(Sheet);
    // An empty table is neutral: 100 percent leaves the experience as it was.
    if (Count <= 0)
        return 100;
    // Searching from the end finds the highest matching threshold only if the rows are sorted
    // upwards. With thresholds 0, 5 and 10, a value of 7 stops at the row for 5.
    for (int32 I = Count - 1; I >= 0; --I)
    {
        const Row* R = static_cast<const Row*>(PlanSheet_GetRow(Sheet, I));
        if (int32(R->km_threshold) <= Value)
            return int32(R->km_percentage);
    }
    // Reached when Value is below every threshold, for instance -3 against a table that starts at
    // 0.
    return int32(static_cast<const Row*>(PlanSheet_GetRow(Sheet, 0))->km_percentage);
}

// The experience row; a sheet without it is reported and reads as zeros.
const FQuorPlanDatadefine_battle_sys_brank_expSt& ExpRow()
{
    // Static, because the function returns a reference that must outlive the call.
    static const FQuorPlanDatadefine_battle_sys_brank_expSt None{};
    const auto* Row = BattleRecord_FindRowReported<const FQuorPlanDatadefine_battle_sys_brank_expSt>(
        PLANDTID_define_battle_sys_brank_exp, 0, "Invalid define_battle_sys_brank_exp row (%d)");
    return Row ? *Row : None;
}
} // namespace

// ---- Fields ----

// The rank work's counters: name, field and the most it holds. Each gets a
// getter and a setter that clamps to 0..Max.
#define RANK_COUNTERS(X)                                                                                     \
    X(BtlRankExp2nd, km_raw_exp, BTLRANK_VALUE_MAX)                                                          \
    X(DefeatUnionCount, km_defeated_union_count, 255)                                                        \
    X(DamageSuffered, km_damage_suffered, BTLRANK_VALUE_MAX)                                                 \
    X(DamageDeal, km_damage_dealt, BTLRANK_VALUE_MAX)                                                        \
    X(DefeatPcCount, km_defeated_player_count, 65535)                                                        \
    X(EntryMonsCount, km_entered_monster_count, 65535)                                                       \
    X(EntryMonsLvTotal, km_entered_monster_level_total, BTLRANK_VALUE_MAX)

// Max goes unused in the getter but has to be a parameter, since the same list also drives the
// setter. The setter clamps before it narrows to the field's type, so a count of 255 with a limit
// of 255 stays there instead of wrapping to 0.
#define RANK_COUNTER_GET(Name, Field, Max)                                                                   \
    int32 BtlRankCalc_Get##Name()                                                                            \
    {                                                                                                        \
        return Work().Field;                                                                                 \
    }                                                                                                        \
    BATTLE_FUNCTION(BtlRankCalc_Get##Name, 0)
RANK_COUNTERS(RANK_COUNTER_GET)
#undef RANK_COUNTER_GET

#define RANK_COUNTER_SET(Name, Field, Max)                                                                   \
    int32 BtlRankCalc_Set##Name(int32 Value)                                                                 \
    {                                                                                                        \
        Work().Field = static_cast<decltype(FRankWork::Field)>(Clamp(Value, 0, Max));                        \
        return -1;                                                                                           \
    }                                                                                                        \
    BATTLE_FUNCTION(BtlRankCalc_Set##Name, 1)
RANK_COUNTERS(RANK_COUNTER_SET)
#undef RANK_COUNTER_SET
#undef RANK_COUNTERS

// ---- Start and feeds ----

int32 BtlRankCalc_InitWork_BeforeBattle()
{
    // Assigning a fresh row clears all counters together, so a field added to the row is reset as
    // well.
    Work() = FRankWork{};
    return -1;
}
BATTLE_FUNCTION(BtlRankCalc_InitWork_BeforeBattle, 0)
int32 Script_BtlRankCalc_InitWork_BeforeBattle()
{
    return BtlRankCalc_InitWork_BeforeBattle();
}
BATTLE_FUNCTION(Script_BtlRankCalc_InitWork_BeforeBattle, 0)

int32 BtlRankCalc_InitWork_GameStart()
{
    // Only the rank write depends on the system row; the experience and the battle work are reset
    // either way.
    if (auto* System = _System())
        System->km_battle_rank = 1;
    SystemWork_SetBtlRankExp(0);
    return BtlRankCalc_InitWork_BeforeBattle();
}
BATTLE_FUNCTION(BtlRankCalc_InitWork_GameStart, 0)
int32 Script_BtlRankCalc_InitWork_GameStart()
{
    return BtlRankCalc_InitWork_GameStart();
}
BATTLE_FUNCTION(Script_BtlRankCalc_InitWork_GameStart, 0)

int32 BtlRankCalc_EntryMons_AddMonsCount()
{
    // The setter holds the count at 65535 once it is reached.
    return BtlRankCalc_SetEntryMonsCount(BtlRankCalc_GetEntryMonsCount() + 1);
}
BATTLE_FUNCTION(BtlRankCalc_EntryMons_AddMonsCount, 0)
int32 BtlRankCalc_EntryMons_AddMonsLv(int32 Unit)
{
    return BtlRankCalc_SetEntryMonsLvTotal(
        appWrapAdd(BtlRankCalc_GetEntryMonsLvTotal(), BattleRecord_UnitBattle(Unit)->km_btl_lv));
}
BATTLE_FUNCTION(BtlRankCalc_EntryMons_AddMonsLv, 1)
int32 BtlRankCalc_EntryMons(int32 Unit)
{
    // Count and level total have to grow together, because the average enemy level is one divided
    // by the other.
    BtlRankCalc_EntryMons_AddMonsCount();
    return BtlRankCalc_EntryMons_AddMonsLv(Unit);
}
BATTLE_FUNCTION(BtlRankCalc_EntryMons, 1)

int32 BtlRankCalc_UnionDamage_PcUnion(int32 Damage)
{
    // Zero or negative amounts are ignored, so healing passed in as negative damage cannot lower
    // the total.
    if (Damage > 0)
        BtlRankCalc_SetDamageSuffered(appWrapAdd(BtlRankCalc_GetDamageSuffered(), Damage));
    return -1;
}
BATTLE_FUNCTION(BtlRankCalc_UnionDamage_PcUnion, 1)
int32 BtlRankCalc_UnionDamage_MonsUnion(int32 Damage)
{
    if (Damage > 0)
        BtlRankCalc_SetDamageDeal(appWrapAdd(BtlRankCalc_GetDamageDeal(), Damage));
    return -1;
}
BATTLE_FUNCTION(BtlRankCalc_UnionDamage_MonsUnion, 1)
int32 BtlRankCalc_UnionDamage(int32 Union, int32 Damage)
{
    if (Damage > 0)
    {
        // Unions 0-7 are the player's, so damage to them was suffered; damage to the others was
        // dealt.
        if (Union >= 0 && Union < PARTY_UNION_COUNT)
            BtlRankCalc_UnionDamage_PcUnion(Damage);
        else
            BtlRankCalc_UnionDamage_MonsUnion(Damage);
    }
    return -1;
}
BATTLE_FUNCTION(BtlRankCalc_UnionDamage, 2)
int32 Script_BtlRankCalc_UnionDamage(int32 Union, int32 Damage)
{
    return BtlRankCalc_UnionDamage(Union, Damage);
}
BATTLE_FUNCTION(Script_BtlRankCalc_UnionDamage, 2)

int32 BtlRankCalc_DefeatUnion_AddExp2nd_GetBaseExp()
{
    return ExpRow().km_base_exp;
}
BATTLE_FUNCTION(BtlRankCalc_DefeatUnion_AddExp2nd_GetBaseExp, 0)
int32 BtlRankCalc_DefeatUnion_AddDefeatCount()
{
    return BtlRankCalc_SetDefeatUnionCount(BtlRankCalc_GetDefeatUnionCount() + 1);
}
BATTLE_FUNCTION(BtlRankCalc_DefeatUnion_AddDefeatCount, 0)
int32 BtlRankCalc_DefeatUnion_AddExp2nd()
{
    // Adds the uncorrected base experience; the percentages are applied to the whole sum at
    // victory.
    return BtlRankCalc_SetBtlRankExp2nd(
        appWrapAdd(BtlRankCalc_GetBtlRankExp2nd(), BtlRankCalc_DefeatUnion_AddExp2nd_GetBaseExp()));
}
BATTLE_FUNCTION(BtlRankCalc_DefeatUnion_AddExp2nd, 0)
int32 BtlRankCalc_DefeatUnion(int32 Union)
{
    // A defeated player union changes nothing here; lost player units are counted by
    // BtlRankCalc_DefeatUnit.
    if (Union >= PARTY_UNION_COUNT)
    {
        BtlRankCalc_DefeatUnion_AddDefeatCount();
        BtlRankCalc_DefeatUnion_AddExp2nd();
    }
    return -1;
}
BATTLE_FUNCTION(BtlRankCalc_DefeatUnion, 1)
int32 Script_BtlRankCalc_DefeatUnion(int32 Union)
{
    return BtlRankCalc_DefeatUnion(Union);
}
BATTLE_FUNCTION(Script_BtlRankCalc_DefeatUnion, 1)

int32 BtlRankCalc_DefeatUnit(int32 Unit)
{
    // Defeated monsters are not counted per unit, only per union.
    if (Unit < PLAYER_UNIT_COUNT)
        BtlRankCalc_SetDefeatPcCount(BtlRankCalc_GetDefeatPcCount() + 1);
    return -1;
}
BATTLE_FUNCTION(BtlRankCalc_DefeatUnit, 1)
int32 Script_BtlRankCalc_DefeatUnit(int32 Unit)
{
    return BtlRankCalc_DefeatUnit(Unit);
}
BATTLE_FUNCTION(Script_BtlRankCalc_DefeatUnit, 1)

// ---- Corrections ----

int32 BtlRankCalc_CalcHosei_GetDefeatUnionHosei()
{
    return LookUpHosei<FQuorPlanDatadefine_battle_sys_brank_offset1St>(
        PLANDTID_define_battle_sys_brank_offset1, BtlRankCalc_GetDefeatUnionCount());
}
BATTLE_FUNCTION(BtlRankCalc_CalcHosei_GetDefeatUnionHosei, 0)

int32 BtlRankCalc_CalcHosei_GetTurnHosei()
{
    const auto* Main =
        static_cast<const FQuorPlanDatat_battle_mainworkSt*>(PlanSheet_GetRow(PLANDTID_t_battle_mainwork, 0));
    // The value looked up is unions defeated minus turns taken: 5 unions in 3 turns give 2, and a
    // slow battle gives a negative number.
    return LookUpHosei<FQuorPlanDatadefine_battle_sys_brank_offset2St>(
        PLANDTID_define_battle_sys_brank_offset2,
        appWrapSub(BtlRankCalc_GetDefeatUnionCount(), Main->km_turn));
}
BATTLE_FUNCTION(BtlRankCalc_CalcHosei_GetTurnHosei, 0)

int32 BtlRankCalc_CalcHosei_GetChainHosei()
{
    const auto* Main =
        static_cast<const FQuorPlanDatat_battle_mainworkSt*>(PlanSheet_GetRow(PLANDTID_t_battle_mainwork, 0));
    return LookUpHosei<FQuorPlanDatadefine_battle_sys_brank_offset3St>(
        PLANDTID_define_battle_sys_brank_offset3, Main->km_battle_chain);
}
BATTLE_FUNCTION(BtlRankCalc_CalcHosei_GetChainHosei, 0)

int32 BtlRankCalc_CalcHosei_GetDamageHosei()
{
    const int32 Dealt = BtlRankCalc_GetDamageDeal();
    const int32 Suffered = BtlRankCalc_GetDamageSuffered();
    // Both counters stop at 999999999, so their sum of at most 1999999998 still fits in 32 bits.
    const int32 Total = appWrapAdd(Dealt, Suffered);
    // Without any damage there is nothing to compare, and the division below would be by zero.
    if (Total <= 0)
        return 100;
    // The balance as a percentage of all damage: 300 dealt and 100 suffered give 200 * 100 / 400 =
    // 50. It is negative when the party took more than it dealt.
    return LookUpHosei<FQuorPlanDatadefine_battle_sys_brank_offset4St>(
        PLANDTID_define_battle_sys_brank_offset4, appWrapMul(appWrapSub(Dealt, Suffered), 100) / Total);
}
BATTLE_FUNCTION(BtlRankCalc_CalcHosei_GetDamageHosei, 0)

int32 BtlRankCalc_CalcHosei_GetDefeatPcHosei()
{
    return LookUpHosei<FQuorPlanDatadefine_battle_sys_brank_offset5St>(
        PLANDTID_define_battle_sys_brank_offset5, BtlRankCalc_GetDefeatPcCount());
}
BATTLE_FUNCTION(BtlRankCalc_CalcHosei_GetDefeatPcHosei, 0)

int32 BtlRankCalc_GetEnemyLvAverage()
{
    const int32 Count = BtlRankCalc_GetEntryMonsCount();
    const int32 Total = BtlRankCalc_GetEntryMonsLvTotal();
    // No monsters or no levels give an average of 0, and the count test also guards the division.
    if (Count == 0 || Total <= 0)
        return 0;
    // Rounded down: a level total of 25 over 2 monsters gives 12.
    return Total / Count;
}
BATTLE_FUNCTION(BtlRankCalc_GetEnemyLvAverage, 0)

int32 BtlRankCalc_GetEnemyTeamLvDif()
{
    // Positive when the enemies are above the party's rank: average 12 against rank 10 gives 2.
    return BtlRankCalc_GetEnemyLvAverage() - BattleRank();
}
BATTLE_FUNCTION(BtlRankCalc_GetEnemyTeamLvDif, 0)

int32 BtlRankCalc_CalcHosei_GetLvDifHosei()
{
    // The same test as in the average, repeated because an average of 0 would otherwise be taken
    // for very weak enemies and select a row by minus the rank.
    if (BtlRankCalc_GetEntryMonsCount() == 0 || BtlRankCalc_GetEntryMonsLvTotal() <= 0)
        return 100;
    return LookUpHosei<FQuorPlanDatadefine_battle_sys_brank_offset6St>(
        PLANDTID_define_battle_sys_brank_offset6, BtlRankCalc_GetEnemyTeamLvDif());
}
BATTLE_FUNCTION(BtlRankCalc_CalcHosei_GetLvDifHosei, 0)

int32 BtlRankCalc_CalcHosei(int32 Exp)
{
    // Each step truncates, so the order of the six can change the result: 99 at 50 and then 150
    // percent gives 49 and 73, while the reverse order gives 148 and 74.
    Exp = Percent(Exp, BtlRankCalc_CalcHosei_GetDefeatUnionHosei());
    Exp = Percent(Exp, BtlRankCalc_CalcHosei_GetTurnHosei());
    Exp = Percent(Exp, BtlRankCalc_CalcHosei_GetChainHosei());
    Exp = Percent(Exp, BtlRankCalc_CalcHosei_GetDamageHosei());
    Exp = Percent(Exp, BtlRankCalc_CalcHosei_GetDefeatPcHosei());
    return Percent(Exp, BtlRankCalc_CalcHosei_GetLvDifHosei());
}
BATTLE_FUNCTION(BtlRankCalc_CalcHosei, 1)

// ---- Victory ----

int32 BtlRankCalc_GetNeedExp()
{
    return ExpRow().km_rank_exp;
}
BATTLE_FUNCTION(BtlRankCalc_GetNeedExp, 0)

int32 BtlRankCalc_CalcExp(int32 A, int32 B)
{
    return Percent(A, B);
}
BATTLE_FUNCTION(BtlRankCalc_CalcExp, 2)

int32 BtlRankCalc_CalcExp2ndHosei()
{
    // Overwrites the raw experience with the corrected value, which BtlRankCalc_AddExp then reads
    // from the same field.
    return BtlRankCalc_SetBtlRankExp2nd(BtlRankCalc_CalcHosei(BtlRankCalc_GetBtlRankExp2nd()));
}
BATTLE_FUNCTION(BtlRankCalc_CalcExp2ndHosei, 0)

int32 BtlRankCalc_AddExp()
{
    // Only the stored total grows; the battle's own experience stays in the work until it is next
    // cleared.
    SystemWork_SetBtlRankExp(appWrapAdd(SystemWork_GetBtlRankExp(), BtlRankCalc_GetBtlRankExp2nd()));
    return -1;
}
BATTLE_FUNCTION(BtlRankCalc_AddExp, 0)

int32 BtlRankCalc_LvUp()
{
    const int32 Need = BtlRankCalc_GetNeedExp();
    // Data with no positive need per level would never leave the loop.
    if (Need <= 0)
        return -1;
    auto* System = _System();
    if (!System)
        return -1;
    int32 Exp = SystemWork_GetBtlRankExp();
    int32 Rank = System->km_battle_rank;
    // Whole levels at once: the same as spending one level per step.
    if (Exp >= Need)
    {
        // With 250 experience and 100 needed, 2 levels are bought and 50 remains, so rank 3
        // becomes 5.
        const int32 Levels = Exp / Need;
        // All whole levels are paid for even if the rank is capped below, so less than one level's
        // worth is left at rank 255 too.
        Exp -= Levels * Need;
        // A large level count is caught before the addition, which keeps Rank + Levels from
        // overflowing.
        Rank = Levels >= BTLRANK_MAX ? BTLRANK_MAX : std::min(Rank + Levels, BTLRANK_MAX);
    }
    System->km_battle_rank = int16(Rank);
    SystemWork_SetBtlRankExp(Exp);
    return -1;
}
BATTLE_FUNCTION(BtlRankCalc_LvUp, 0)

int32 BtlRankCalc()
{
    // The order matters: the experience is corrected before it is added, and added before levels
    // are bought from the total.
    BtlRankCalc_CalcExp2ndHosei();
    BtlRankCalc_AddExp();
    BtlRankCalc_LvUp();
    return -1;
}
BATTLE_FUNCTION(BtlRankCalc, 0)
int32 Script_BtlRankCalc()
{
    return BtlRankCalc();
}
BATTLE_FUNCTION(Script_BtlRankCalc, 0)
