// Skill experience: the formula and its corrections, the level tables, the
// level-up checks and the after-battle commit.
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Party/SkillGrowth.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Platform/Core/Math.h"

namespace
{
using FGrowthRow = FQuorPlanDatabattle_action_growthSt;
using FLevelTableRow = FQuorPlanDataunit_growth_skillSt;
using FLvDifRow = FQuorPlanDatadefine_battle_sys_lvdif_offsetSt;
using FChainRow = FQuorPlanDatadefine_battle_sys_idoddsSt;
using FHitLogRow = FQuorPlanDatat_battle_action_hit_logSt;
using FDirectionRow = FQuorPlanDatabattle_action_arts_directionSt;

// Passed together as the first two arguments to every Battle_Trace call below, so the whole growth
// calculation is switched and filtered as one channel.
constexpr int32 GrowthTrace = 10;
constexpr int32 GrowthTraceMask = 0x40000;

const FGrowthRow* _GrowthRow(int32 GrowthType)
{
    return BattleRecord_FindRow<const FGrowthRow>(PLANDTID_battle_action_growth, GrowthType);
}
// Level is 1-based and unchecked here, so callers must keep it within 1 to SKILL_LEVEL_MAX. The
// array takes its size from that constant but has five initialisers: a larger maximum would leave
// the added levels with a threshold of 0, and a smaller one would not compile.
int32 _Threshold(const FGrowthRow& R, int32 Level)
{
    const int32 T[SKILL_LEVEL_MAX] = {R.km_need_exp_lv1, R.km_need_exp_lv2, R.km_need_exp_lv3,
                                      R.km_need_exp_lv4, R.km_need_exp_lv5};
    return T[Level - 1];
}
// A unit without a battle row counts as level 0, and the level differences built on this are then
// measured against 0.
int32 _BattleLevel(int32 Unit)
{
    const FUnitBattleRow* U = BattleRecord_FindRow<const FUnitBattleRow>(PLANDTID_t_unit_battle, Unit);
    return U ? U->km_btl_lv : 0;
}
} // namespace

// An unknown action or growth kind yields 0, which CalcExp carries through as 0 whatever the
// corrections are.
int32 SkillGrowthCommon_GetReadyBaseExp(int32 Action, int32 Kind)
{
    const FSkillActionRow* A = SkillData_Action(Action);
    if (!A)
        return 0;
    switch (Kind)
    {
        case GROWTH_EQSTYLE:
            return A->km_base_exp_eqstyle;
        case GROWTH_EQCATEGORY:
            return A->km_base_exp_eqcategory;
        case GROWTH_MGCCATEGORY:
            return A->km_base_exp_mgccategory;
        case GROWTH_ITEMCATEGORY:
            return A->km_base_exp_itemcategory;
        // Arts, magic and items share one column because an action's skill experience does not
        // depend on which of the three it is.
        case GROWTH_ARTS:
        case GROWTH_MAGIC:
        case GROWTH_ITEM:
            return A->km_skill_exp;
        // Both directions read the same unsigned-looking amount; the sign of direction experience
        // comes later, from the equipment correction in _DirHosei.
        case GROWTH_ARTS_DIR_DOWN:
        case GROWTH_ARTS_DIR_UP:
            return A->km_arts_dir_exp;
        default:
            return 0;
    }
}
BATTLE_FUNCTION(SkillGrowthCommon_GetReadyBaseExp, 2)

int32 SkillGrowthCommon_CalcReadyBaseExp(int32 Base)
{
    // The base passes through unchanged; every correction is applied later by CalcExp.
    return Base;
}
BATTLE_FUNCTION(SkillGrowthCommon_CalcReadyBaseExp, 1)

int32 SkillGrowthCommon_CalcExp(int32 Base, int32 H1, int32 H2, int32 H3, int32 H4)
{
    // The four factors use different units: H1 and H2 are ten-thousandths, H3 is a plain
    // multiplier and H4 is a percentage. Base 50 with 10000, 12000, 2 and 100 runs 50, 60, 120,
    // 120. Passing a factor in the wrong unit scales the result by orders of magnitude.
    Battle_Trace(GrowthTrace, GrowthTraceMask, "base_exp = %d\n", Base);
    int32 E = appWrapMul(Base, H1) / 10000;
    Battle_Trace(GrowthTrace, GrowthTraceMask, "btl_rank_hosei :: hosei = %d, get_exp = %d\n", H1, E);
    // Each division drops its fraction before the next factor is applied, so the order matters.
    // Base 3 with H2 = 5000 becomes 1, and H3 = 2 then makes it 2, where multiplying first would
    // have given 3.
    E = appWrapMul(E, H2) / 10000;
    Battle_Trace(GrowthTrace, GrowthTraceMask, "lv_dif_hosei :: hosei = %d, get_exp = %d\n", H2, E);
    // There is no division here: H3 counts growth steps from the equipment. A step of 0 wipes out
    // the experience, and a negative one, possible for art directions, turns it negative.
    E = appWrapMul(E, H3);
    Battle_Trace(GrowthTrace, GrowthTraceMask, "eq_hosei :: hosei = %d, get_exp = %d\n", H3, E);
    E = appWrapMul(E, H4) / 100;
    Battle_Trace(GrowthTrace, GrowthTraceMask, "eq_style_hosei :: hosei = %d, get_exp = %d\n", H4, E);
    return E;
}
BATTLE_FUNCTION(SkillGrowthCommon_CalcExp, 5)

int32 SkillGrowthCommon_CalcSkillExp(int32 Base, int32 H2, int32 H3, int32 H4)
{
    // 10000 in the battle rank position is a factor of one, so individual skills ignore battle
    // rank.
    return SkillGrowthCommon_CalcExp(Base, 10000, H2, H3, H4);
}
BATTLE_FUNCTION(SkillGrowthCommon_CalcSkillExp, 4)

int32 SkillGrowth_ArtsSkill_CalcDirExp(int32 Base, int32 H2, int32 H3, int32 H4)
{
    return SkillGrowthCommon_CalcExp(Base, 10000, H2, H3, H4);
}
BATTLE_FUNCTION(SkillGrowth_ArtsSkill_CalcDirExp, 4)

#define VDK_SKILL_CALC_FORWARD(Name)                                                                         \
    int32 Name(int32 Base, int32 H1, int32 H2, int32 H3, int32 H4)                                           \
    {                                                                                                        \
        return SkillGrowthCommon_CalcExp(Base, H1, H2, H3, H4);                                              \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 5)
VDK_SKILL_CALC_FORWARD(SkillGrowth_EqStyle_CalcExp)
VDK_SKILL_CALC_FORWARD(SkillGrowth_EqCategory_CalcExp)
VDK_SKILL_CALC_FORWARD(skillGrowth_MgcCategory_CalcExp)
VDK_SKILL_CALC_FORWARD(SkillGrowth_ItemCategory_CalcExp)
#undef VDK_SKILL_CALC_FORWARD

// ---- Level difference, battle rank, chain and style corrections ----

namespace
{
// Folds Pick over the level difference of each row, with Start as the answer for an empty table.
// Rows are dereferenced unchecked, so the table must be keyed without gaps from 0 to its row count
// minus one.
template <class F> int32 _FoldLvDif(int32 Start, F Pick)
{
    int32 V = Start;
    const int32 Count = PartyData_RowCount(PLANDTID_define_battle_sys_lvdif_offset);
    for (int32 R = 0; R < Count; ++R)
        V = Pick(V, int32(BattleRecord_FindRow<const FLvDifRow>(PLANDTID_define_battle_sys_lvdif_offset, R)
                              ->km_lv_dif));
    return V;
}
const FLvDifRow* _LvDifRow(int32 Row)
{
    return BattleRecord_FindRow<const FLvDifRow>(PLANDTID_define_battle_sys_lvdif_offset, Row);
}
} // namespace

int32 SkillGetData_GetLevelDifMin()
{
    // 999 must lie above any real difference, or it would win the minimum itself. Rows of -10, 0
    // and 10 give -10.
    return _FoldLvDif(999, [](int32 A, int32 B) { return Min(A, B); });
}
BATTLE_FUNCTION(SkillGetData_GetLevelDifMin, 0)

int32 SkillGetData_GetLevelDifMax()
{
    return _FoldLvDif(-999, [](int32 A, int32 B) { return Max(A, B); });
}
BATTLE_FUNCTION(SkillGetData_GetLevelDifMax, 0)

int32 SkillGetData_GetLvDifHosei_Raw2nd(int32 Row)
{
    const FLvDifRow* R = _LvDifRow(Row);
    // 10000 is the neutral value for a missing row, since CalcExp divides this factor by 10000.
    return R ? R->km_lv_dif_hosei_skill : 10000;
}
BATTLE_FUNCTION(SkillGetData_GetLvDifHosei_Raw2nd, 1)

int32 SkillGetData_GetBtlRankHosei_Raw(int32 Row)
{
    const FLvDifRow* R = _LvDifRow(Row);
    return R ? R->km_btl_rank_hosei_skill : 10000;
}
BATTLE_FUNCTION(SkillGetData_GetBtlRankHosei_Raw, 1)

int32 SkillGetData_GetLvDifHosei_Raw(int32 Difference)
{
    // The difference is not a row number; it is first mapped to the row that covers it, and the
    // correction is read from there.
    return SkillGetData_GetLvDifHosei_Raw2nd(
        UnitGrowthCommon_GetSlabel_define_battle_sys_lvdif_offset(Difference));
}
BATTLE_FUNCTION(SkillGetData_GetLvDifHosei_Raw, 1)

int32 SkillGetData_GetLvDifHosei(int32 Unit, int32 Target)
{
    // Target minus unit, so a stronger target gives a positive difference: unit level 20 against
    // level 25 looks up 5.
    return SkillGetData_GetLvDifHosei_Raw(appWrapSub(_BattleLevel(Target), _BattleLevel(Unit)));
}
BATTLE_FUNCTION(SkillGetData_GetLvDifHosei, 2)

int32 SkillGrowthCommon_GetAllTargetLvdifHosei(int32 Unit)
{
    // Averages the level correction over the units in row 0 of the hit log. A unit logged twice
    // weighs twice. Corrections of 12000 and 9000 give 21000 / 2 = 10500.
    const FHitLogRow* Log = BattleRecord_FindRow<const FHitLogRow>(PLANDTID_t_battle_action_hit_log, 0);
    if (!Log || Log->km_hit_count == 0)
        return 10000;
    int32 Sum = 0;
    int32 Hits = 0;
    // The walk stops at the logged count, at 80 entries or at the first -1, whichever comes first.
    // The index tests must stay ahead of the array read.
    for (int32 I = 0; I < Log->km_hit_count && I < 80 && Log->km_hit_unit[I] != -1; ++I)
    {
        const int32 One = SkillGetData_GetLvDifHosei(Unit, Log->km_hit_unit[I]);
        Battle_Trace(GrowthTrace, GrowthTraceMask, "hit_unit = %d, one_unit_hosei = %d\n",
                     int32(Log->km_hit_unit[I]), One);
        Sum = appWrapAdd(Sum, One);
        ++Hits;
    }
    // Hits can still be 0 when the first entry is -1, so this test also guards the division. A sum
    // of 0 is treated as no correction and gives the neutral 10000, not a factor of zero.
    return Sum == 0 || Hits == 0 ? 10000 : Sum / Hits;
}
BATTLE_FUNCTION(SkillGrowthCommon_GetAllTargetLvdifHosei, 1)

int32 SkillGrowthCommon_GetLvDifHosei_BtlAlive(int32 Unit, int32 Level)
{
    // The operands are reversed compared with GetLvDifHosei: here the level of the unit passed in
    // comes first and Level is subtracted. Unit level 25 with Level 20 looks up 5, so Unit stands
    // where Target stands there.
    return SkillGetData_GetLvDifHosei_Raw(appWrapSub(_BattleLevel(Unit), Level));
}
BATTLE_FUNCTION(SkillGrowthCommon_GetLvDifHosei_BtlAlive, 2)

int32 SkillGetData_GetBtlRankHosei()
{
    // Battle rank is fixed at the neutral factor; passed as H1 to CalcExp it leaves the experience
    // unchanged.
    return 10000;
}
BATTLE_FUNCTION(SkillGetData_GetBtlRankHosei, 0)

int32 SkillGetSlabel_define_battle_sys_idodds_Raw(int32 Chain)
{
    // Finds the first row whose chain count is strictly greater than Chain, so rows must be in
    // ascending order to act as bands. With counts 5, 10 and 20, a chain of 4 picks row 0 and a
    // chain of 5 picks row 1.
    const int32 Count = PartyData_RowCount(PLANDTID_define_battle_sys_idodds);
    for (int32 R = 0; R < Count; ++R)
        if (BattleRecord_FindRow<const FChainRow>(PLANDTID_define_battle_sys_idodds, R)->km_chain_count >
            Chain)
            return R;
    // A chain at or beyond the last count stays on the last row: 30 in the example picks row 2. An
    // empty table gives -1.
    return Count - 1;
}
BATTLE_FUNCTION(SkillGetSlabel_define_battle_sys_idodds_Raw, 1)

int32 SkillGetSlabel_define_battle_sys_idodds()
{
    return SkillGetSlabel_define_battle_sys_idodds_Raw(BattleMain_GetBattleChain());
}
BATTLE_FUNCTION(SkillGetSlabel_define_battle_sys_idodds, 0)

int32 SkillGetData_GetGrowthHosei_ByChain()
{
    const FChainRow* R = BattleRecord_FindRow<const FChainRow>(PLANDTID_define_battle_sys_idodds,
                                                               SkillGetSlabel_define_battle_sys_idodds());
    // Without a chain row the correction is neutral, because CalcChainHoseiExp divides by 10000.
    return R ? R->km_chain_hosei : 10000;
}
BATTLE_FUNCTION(SkillGetData_GetGrowthHosei_ByChain, 0)

int32 SkillGrowthCommon_CalcChainHoseiExp(int32 Exp)
{
    // Scales in ten-thousandths and drops the fraction: 60 at 12500 becomes 75.
    return appWrapMul(Exp, SkillGetData_GetGrowthHosei_ByChain()) / 10000;
}
BATTLE_FUNCTION(SkillGrowthCommon_CalcChainHoseiExp, 1)

int32 SkillGetData_GetGrowthHosei_ByEqStyle(int32 Style)
{
    const auto* R =
        BattleRecord_FindRow<const FQuorPlanDataequipment_eqstyleSt>(PLANDTID_equipment_eqstyle, Style);
    if (!R)
    {
        // The -1 marks an unknown style and is not a percentage.
        Battle_Builtin(EBuiltin::_Prog_Warning, 3, 0, "Invalid EQ_STYLE! (%d)", Style);
        return -1;
    }
    return R->km_skill_growth_offset;
}
BATTLE_FUNCTION(SkillGetData_GetGrowthHosei_ByEqStyle, 1)

int32 SkillGrowthCommon_GetEqStyleHosei(int32 Unit)
{
    const int32 C = SkillData_CharacterOfUnit(Unit);
    // A unit that maps to no character gets 100 percent, the neutral value for H4 in CalcExp.
    return C < 0 ? 100 : SkillGetData_GetGrowthHosei_ByEqStyle(PartyData_Character(C)->km_eq_style);
}
BATTLE_FUNCTION(SkillGrowthCommon_GetEqStyleHosei, 1)

// ---- Equipment sums ----

namespace
{
// The four pieces that count: main, sub, accessory 1, accessory 2.
struct FPieces
{
    // The array index is the Slot passed to the correction functions, where 1 means the off hand.
    // Reordering the entries would move the off-hand reduction to another piece. A key of -1 marks
    // an empty place.
    int32 Key[4];
};
// Returns false and leaves Out untouched for a unit that maps to no character, so the result must
// be tested before the keys are read.
bool _Pieces(int32 Unit, FPieces& Out)
{
    const int32 C = SkillData_CharacterOfUnit(Unit);
    if (C < 0)
        return false;
    const FUnitParamRow* P = PartyData_Character(C);
    Out = {{SkillData_WeaponKey(C, 0), SkillData_WeaponKey(C, 1), P->km_eq_accessory1, P->km_eq_accessory2}};
    return true;
}

// A piece's correction of a growth kind; in the off hand a weapon grows one
// step less, a shield fully.
int32 _PieceHosei(int32 Key, int32 Kind, int32 Slot)
{
    int32 Hosei = Weapon_GetSkillGrowthHosei(Key, Kind);
    // Category 6 is the shield exemption. Accessories arrive as slots 2 and 3 and are never
    // reduced. The test for a positive value keeps the step from going below zero: 3 becomes 2, 1
    // becomes 0 and 0 stays 0.
    if (Slot == 1 && Hosei > 0 && Weapon_GetWeaponCategory(Key) != 6)
        --Hosei;
    return Hosei;
}
int32 _DirHosei(int32 Key, int32 Slot)
{
    // The net pull is up minus down, so the sign carries the direction: up 1 and down 3 give -2.
    int32 Hosei = Weapon_GetSkillGrowthHosei(Key, GROWTH_ARTS_DIR_UP) -
                  Weapon_GetSkillGrowthHosei(Key, GROWTH_ARTS_DIR_DOWN);
    // A positive net value alone loses a step in the off hand; -2 stays -2, while +2 becomes +1.
    if (Slot == 1 && Hosei > 0 && Weapon_GetWeaponCategory(Key) != 6)
        --Hosei;
    return Hosei;
}

// Shared core of the all-weapon functions: PieceExp supplies the experience of one piece, and this
// adds the pieces and applies the battle chain. A unit with no character earns 0.
template <class F> int32 _SumPieces(int32 Unit, F PieceExp)
{
    FPieces P;
    if (!_Pieces(Unit, P))
        return 0;
    int32 Sum = 0;
    // The main hand is counted even when its key is -1, so an empty main hand still goes through
    // the correction lookup. The other three places are skipped when empty.
    for (int32 Slot = 0; Slot < 4; ++Slot)
        if (Slot == 0 || P.Key[Slot] != -1)
            Sum = appWrapAdd(Sum, PieceExp(P.Key[Slot], Slot));
    // The chain factor is applied once to the sum, so the fraction is lost once and not per piece.
    // Two pieces of 5 at 11000 give 10, then 11; scaled separately, each would stay at 5 and the
    // total at 10.
    const int32 E = SkillGrowthCommon_CalcChainHoseiExp(Sum);
    Battle_Trace(GrowthTrace, GrowthTraceMask, "get_exp = %d\n", E);
    return E;
}

// The piece's correction goes in as H3, and the fixed 100 as H4 means the style correction takes
// no part in these sums.
int32 _AllWeapon(int32 Unit, int32 H1, int32 H2, int32 Base, int32 Kind)
{
    return _SumPieces(Unit, [&](int32 Key, int32 Slot)
                      { return SkillGrowthCommon_CalcExp(Base, H1, H2, _PieceHosei(Key, Kind, Slot), 100); });
}
} // namespace

int32 SkillGrowthCommon_GetSkillExp_AllWeapon(int32 Unit, int32 LevelHosei, int32 Base, int32 Kind)
{
    return _AllWeapon(Unit, 10000, LevelHosei, Base, Kind);
}
BATTLE_FUNCTION(SkillGrowthCommon_GetSkillExp_AllWeapon, 4)

int32 SkillGrowth_EqStyle_GetExp_AllWeapon(int32 Unit, int32 H1, int32 H2, int32 Base)
{
    return _AllWeapon(Unit, H1, H2, Base, GROWTH_EQSTYLE);
}
BATTLE_FUNCTION(SkillGrowth_EqStyle_GetExp_AllWeapon, 4)

int32 SkillGrowth_MgcCategory_GetExp_AllWeapon(int32 Unit, int32 H1, int32 H2, int32 Base)
{
    return _AllWeapon(Unit, H1, H2, Base, GROWTH_MGCCATEGORY);
}
BATTLE_FUNCTION(SkillGrowth_MgcCategory_GetExp_AllWeapon, 4)

int32 SkillGrowth_ItemCategory_GetExp_AllWeapon(int32 Unit, int32 H1, int32 H2, int32 Base)
{
    return _AllWeapon(Unit, H1, H2, Base, GROWTH_ITEMCATEGORY);
}
BATTLE_FUNCTION(SkillGrowth_ItemCategory_GetExp_AllWeapon, 4)

int32 SkillGrowth_ArtsSkill_GetDirExp_AllWeapon(int32 Unit, int32 LevelHosei, int32 Base)
{
    // Pieces that pull in opposite directions cancel out: with base 10 and neutral levels, +2 and
    // -1 give 20 - 10 = 10. The sum can be negative, and the chain factor scales it in the same
    // way.
    return _SumPieces(
        Unit, [&](int32 Key, int32 Slot)
        { return SkillGrowthCommon_CalcExp(Base, 10000, LevelHosei, _DirHosei(Key, Slot), 100); });
}
BATTLE_FUNCTION(SkillGrowth_ArtsSkill_GetDirExp_AllWeapon, 3)

int32 SkillGrowthCommon_GetSkillExp_OneWeapon(int32, int32 Piece, int32 LevelHosei, int32 Base, int32 Kind,
                                              int32 Slot)
{
    // The unit parameter is unused. No chain correction is applied here, unlike in
    // GetSkillExp_AllWeapon, so the results for the separate pieces do not simply add up to the
    // all-weapon figure.
    return SkillGrowthCommon_CalcExp(Base, 10000, LevelHosei, _PieceHosei(Piece, Kind, Slot), 100);
}
BATTLE_FUNCTION(SkillGrowthCommon_GetSkillExp_OneWeapon, 6)

#define VDK_SKILL_ONE_WEAPON(Name, Kind)                                                                     \
    int32 Name(int32, int32 Piece, int32 H1, int32 H2, int32 Base, int32 Slot)                               \
    {                                                                                                        \
        return SkillGrowthCommon_CalcExp(Base, H1, H2, _PieceHosei(Piece, Kind, Slot), 100);                 \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 6)
VDK_SKILL_ONE_WEAPON(SkillGrowth_EqStyle_GetExp_OneWeapon, GROWTH_EQSTYLE)
VDK_SKILL_ONE_WEAPON(SkillGrowth_MgcCategory_GetExp_OneWeapon, GROWTH_MGCCATEGORY)
VDK_SKILL_ONE_WEAPON(SkillGrowth_ItemCategory_GetExp_OneWeapon, GROWTH_ITEMCATEGORY)
#undef VDK_SKILL_ONE_WEAPON

int32 SkillGrowth_EqCategory_GetExp_OneWeapon(int32, int32 Piece, int32 H1, int32 H2, int32 Base, int32 Slot)
{
    // Of the one-weapon functions this is the one that includes the chain correction, so a caller
    // must not apply it again.
    return SkillGrowthCommon_CalcChainHoseiExp(
        SkillGrowthCommon_CalcExp(Base, H1, H2, _PieceHosei(Piece, GROWTH_EQCATEGORY, Slot), 100));
}
BATTLE_FUNCTION(SkillGrowth_EqCategory_GetExp_OneWeapon, 6)

int32 SkillGrowth_ArtsSkill_GetDirExp_OneWeapon(int32, int32 Piece, int32 LevelHosei, int32 Base, int32 Slot)
{
    return SkillGrowthCommon_CalcExp(Base, 10000, LevelHosei, _DirHosei(Piece, Slot), 100);
}
BATTLE_FUNCTION(SkillGrowth_ArtsSkill_GetDirExp_OneWeapon, 5)

int32 SkillGrowth_ArtsSkill_GetEqHosei(int32 Piece)
{
    // Slot 0 is passed whatever hand holds the piece, so the off-hand reduction does not apply.
    return _DirHosei(Piece, 0);
}
BATTLE_FUNCTION(SkillGrowth_ArtsSkill_GetEqHosei, 1)

int32 SkillGrowth_ArtsSkill_CalcDirExp_EqHosei(int32 Piece, int32 Exp)
{
    // A bare multiplication by the net direction step: Exp is taken as already corrected for level
    // and chain, and a downward piece makes the result negative.
    return appWrapMul(_DirHosei(Piece, 0), Exp);
}
BATTLE_FUNCTION(SkillGrowth_ArtsSkill_CalcDirExp_EqHosei, 2)

// ---- Skill levels ----

int32 SkillGrowthCommon_GetSkillLv(int32 Exp, int32 GrowthType)
{
    // Finds the highest level reached. With thresholds 0, 100, 300, 600 and 1000, an Exp of 350
    // starts at 1, climbs past 100 and 300 and stops before 600, giving 3. Reaching a threshold
    // exactly is enough: 100 gives level 2.
    const FGrowthRow* R = _GrowthRow(GrowthType);
    int32 K = 1;
    // The range test on K must come before _Threshold, which indexes its array unchecked.
    while (R && K <= SKILL_LEVEL_MAX && _Threshold(*R, K) > Exp)
        ++K;
    // Reached when the growth type has no row or when Exp lies below all the thresholds.
    if (!R || K > SKILL_LEVEL_MAX)
    {
        Battle_Assert(0, "Invalid exp! (%d)", Exp);
        return -1;
    }
    // Compares against the next level, so K has to stay below the maximum for K + 1 to be a valid
    // level.
    while (K < SKILL_LEVEL_MAX && _Threshold(*R, K + 1) <= Exp)
        ++K;
    return K;
}
BATTLE_FUNCTION(SkillGrowthCommon_GetSkillLv, 2)

int32 SkillGrowthCommon_GetSkillLv_from_Action(int32 Exp, int32 Action)
{
    const FSkillActionRow* A = SkillData_Action(Action);
    // A growth type of -1 marks an action that does not grow. It is turned away here without the
    // assertion GetSkillLv would raise.
    if (!A || A->km_action_growth_type == -1)
        return -1;
    return SkillGrowthCommon_GetSkillLv(Exp, A->km_action_growth_type);
}
BATTLE_FUNCTION(SkillGrowthCommon_GetSkillLv_from_Action, 2)

int32 SkillGrowthCommon_GetNeedSkillExp(int32 Level, int32 GrowthType)
{
    const FGrowthRow* R = _GrowthRow(GrowthType);
    // The range must be checked before _Threshold is called. Callers see -1 on failure, which
    // _SkillLvUp tests for arts.
    if (Level < 1 || Level > SKILL_LEVEL_MAX || !R)
    {
        Battle_Assert(0, "Invalid skill level! (%d)", Level);
        return -1;
    }
    return _Threshold(*R, Level);
}
BATTLE_FUNCTION(SkillGrowthCommon_GetNeedSkillExp, 2)

int32 SkillGrowthCommon_GetSkillExpMax()
{
    // Takes the largest level 5 threshold over all growth types, so one cap serves every skill:
    // 900 and 1500 give 1500 even for the type that tops out at 900. Row 0 seeds the maximum, and
    // an empty table gives 0.
    int32 Top = 0;
    const int32 Count = PartyData_RowCount(PLANDTID_battle_action_growth);
    for (int32 R = 0; R < Count; ++R)
        Top = R == 0 ? _GrowthRow(R)->km_need_exp_lv5 : Max(Top, int32(_GrowthRow(R)->km_need_exp_lv5));
    return Top;
}
BATTLE_FUNCTION(SkillGrowthCommon_GetSkillExpMax, 0)

// ---- Style and category levels ----

namespace
{
// Column of one level family in unit_growth_skill: its index range and the
// threshold of an index in a row.
struct FLevelColumn
{
    // First is the lowest valid index of the family. The table columns themselves start at 0, so
    // Threshold expects the index with First already subtracted.
    int32 First;
    int32 Count;
    // Format string for the assertion in _CheckIndex; it must contain exactly one integer
    // placeholder.
    const char* BadIndex;
    int32 (*Threshold)(const FLevelTableRow& R, int32 K);
};
const FLevelColumn StyleColumn = {0, SKILL_STYLE_COUNT, "Invalid eq_style! (%d)",
                                  [](const FLevelTableRow& R, int32 K)
                                  { return int32(R.km_need_exp_eqstyle[K]); }};
const FLevelColumn EqCategoryColumn = {0, SKILL_EQ_CATEGORY_COUNT, "Invalid eq_category! (%d)",
                                       [](const FLevelTableRow& R, int32 K)
                                       { return int32(R.km_need_exp_eqcategory[K]); }};
// Magic categories are numbered from SKILL_MGC_FIRST and both ends are valid, hence the plus one.
// SKILL_MGC_FIRST itself reads element 0 of the column. Items follow the same scheme with their
// own range.
const FLevelColumn MgcColumn = {
    SKILL_MGC_FIRST, SKILL_MGC_LAST - SKILL_MGC_FIRST + 1, "Invalid mgc_category! (%d)",
    [](const FLevelTableRow& R, int32 K) { return int32(R.km_need_exp_mgccategory[K]); }};
const FLevelColumn ItemColumn = {
    SKILL_ITEM_FIRST, SKILL_ITEM_LAST - SKILL_ITEM_FIRST + 1, "Invalid item_category! (%d)",
    [](const FLevelTableRow& R, int32 K) { return int32(R.km_need_exp_itemcategory[K]); }};

const FLevelTableRow* _LevelTableRow(int32 R)
{
    return BattleRecord_FindRow<const FLevelTableRow>(PLANDTID_unit_growth_skill, R);
}

// Must pass before Threshold is called, which indexes a fixed column array without a check of its
// own.
bool _CheckIndex(const FLevelColumn& C, int32 Index)
{
    if (Index >= C.First && Index < C.First + C.Count)
        return true;
    Battle_Assert(0, C.BadIndex, Index);
    return false;
}

// Walks from the last row down and takes the first threshold strictly below Exp, so thresholds
// must rise with the row. Unlike GetSkillLv, equality is not enough: with 0, 100 and 300 for
// levels 1 to 3, 100 gives level 1 and 101 gives level 2. An Exp of 0 passes no row and gives -1.
int32 _LevelOf(const FLevelColumn& C, int32 Index, int32 Exp)
{
    if (!_CheckIndex(C, Index))
        return -1;
    int32 Level = -1;
    for (int32 R = PartyData_RowCount(PLANDTID_unit_growth_skill) - 1; R >= 0 && Level <= 0; --R)
        if (C.Threshold(*_LevelTableRow(R), Index - C.First) < Exp)
            Level = _LevelTableRow(R)->km_level;
    return Level;
}

// The two failures differ: a bad index asserts and returns -1, while a level without a table row
// quietly needs 0.
int32 _NeedExpOf(const FLevelColumn& C, int32 Index, int32 Level)
{
    if (!_CheckIndex(C, Index))
        return -1;
    const int32 R = SkillGetSlabel_unit_growth_skill(Level);
    return R < 0 ? 0 : C.Threshold(*_LevelTableRow(R), Index - C.First);
}
} // namespace

// Generates the level and threshold lookups of a family. The level-up checks use them as a pair:
// GetLevel on the total experience, then GetNeedExp for the level found.
#define VDK_SKILL_LEVEL_TABLE(Family, Column)                                                                \
    int32 SkillGrowth_##Family##_GetLevel(int32 Index, int32 Exp)                                            \
    {                                                                                                        \
        return _LevelOf(Column, Index, Exp);                                                                 \
    }                                                                                                        \
    BATTLE_FUNCTION(SkillGrowth_##Family##_GetLevel, 2)                                                      \
    int32 SkillGrowth_##Family##_GetNeedExp(int32 Index, int32 Level)                                        \
    {                                                                                                        \
        return _NeedExpOf(Column, Index, Level);                                                             \
    }                                                                                                        \
    BATTLE_FUNCTION(SkillGrowth_##Family##_GetNeedExp, 2)
// The after-battle functions take the address of the generated GetNeedExp functions, so their
// two-integer signature has to stay the same for all families.
VDK_SKILL_LEVEL_TABLE(EqStyle, StyleColumn)
VDK_SKILL_LEVEL_TABLE(EqCategory, EqCategoryColumn)
VDK_SKILL_LEVEL_TABLE(MgcCategory, MgcColumn)
VDK_SKILL_LEVEL_TABLE(ItemCategory, ItemColumn)
#undef VDK_SKILL_LEVEL_TABLE

int32 SkillGrowthCommon_GetSkillCategoryLvMax()
{
    // The result also serves _CommitLevels, which caps category experience at the need of this
    // level. An empty table gives 0.
    int32 Top = 0;
    for (int32 R = 0; R < PartyData_RowCount(PLANDTID_unit_growth_skill); ++R)
        Top = Max(Top, int32(_LevelTableRow(R)->km_level));
    return Top;
}
BATTLE_FUNCTION(SkillGrowthCommon_GetSkillCategoryLvMax, 0)

// ---- Level checks ----

namespace
{
// Art and item skill: several levels may be passed at once.
int32 _SkillLvUp(int32 Sheet, int32 Row, int32 Number, int32 GrowthType, bool bArts)
{
    // Works on the sum of km_exp and km_exp_2nd and returns 1 for a level gained, 0 for none and,
    // for arts, -1 for a bad threshold.
    FSkillRecord* R = SkillData_Record<FSkillRecord>(Sheet, Row, Number);
    if (!R)
        return 0;
    const int32 Total = appWrapAdd(R->km_exp, R->km_exp_2nd);
    const int32 New = SkillGrowthCommon_GetSkillLv(Total, GrowthType);
    // A failed level lookup returns -1 and normally ends here too, since a stored level of 0 or
    // more is not below it.
    if (R->km_lv >= New)
        return 0;
    const int32 Need = SkillGrowthCommon_GetNeedSkillExp(New, GrowthType);
    // Arts stop before anything is written. For items a negative need goes on and is clamped to 0
    // below.
    if (bArts && Need < 0)
    {
        Battle_Assert(0, "Invalid need_exp! (%d)", Need);
        return -1;
    }
    const int32 Top = SkillGrowthCommon_GetSkillExpMax();
    // Moves the boundary between the two fields to the new threshold. With thresholds 0, 100 and
    // 300, km_exp 100 and km_exp_2nd 250 total 350: level 3, km_exp 300, km_exp_2nd 50. Within the
    // cap the total is unchanged, so a second call finds no further level.
    R->km_exp = Clamp(Need, 0, Top);
    R->km_exp_2nd = Clamp(appWrapSub(Total, Need), 0, Top);
    R->km_lv = s_char(New);
    return 1;
}
} // namespace

int32 SkillGrowth_ArtsSkill_LvUpCheck(int32 Row, int32 Number, int32 GrowthType)
{
    return _SkillLvUp(PLANDTID_t_unit_skill_arts, Row, Number, GrowthType, true);
}
BATTLE_FUNCTION(SkillGrowth_ArtsSkill_LvUpCheck, 3)

int32 SkillGrowth_ItemSkill_LvUpCheck(int32 Row, int32 Number, int32 GrowthType)
{
    return _SkillLvUp(PLANDTID_t_unit_skill_item, Row, Number, GrowthType, false);
}
BATTLE_FUNCTION(SkillGrowth_ItemSkill_LvUpCheck, 3)

int32 SkillGrowth_MagicSkill_LvUpCheck(int32 Row, int32 Number, int32 GrowthType)
{
    FSkillRecord* R = SkillData_Record<FSkillRecord>(PLANDTID_t_unit_skill_magic, Row, Number);
    // Magic checks one level ahead, so a record at the top level or without pending experience is
    // left alone.
    if (!R || R->km_exp_2nd <= 0 || R->km_lv + 1 > SKILL_LEVEL_MAX)
        return 0;
    const int32 Need = SkillGrowthCommon_GetNeedSkillExp(R->km_lv + 1, GrowthType);
    // km_exp sitting on the next threshold means the level-up was already reported, as the branch
    // below leaves it there without raising km_lv. Pending experience is discarded until km_lv
    // changes.
    if (R->km_exp == Need)
    {
        R->km_exp_2nd = 0;
        return 0;
    }
    // The gain stops at the next threshold and the surplus is dropped. At level 1 with thresholds
    // 0, 100 and 300, km_exp 40 and km_exp_2nd 350 total 390, yet km_exp becomes 100 and the other
    // 290 are lost. km_lv is not written here.
    if (R->km_lv < SkillGrowthCommon_GetSkillLv(appWrapAdd(R->km_exp, R->km_exp_2nd), GrowthType))
    {
        R->km_exp = Need;
        R->km_exp_2nd = 0;
        return 1;
    }
    return 0;
}
BATTLE_FUNCTION(SkillGrowth_MagicSkill_LvUpCheck, 3)

#define VDK_SKILL_LEVEL_UP(Family, CastSuffix)                                                               \
    int32 SkillGrowth_##Family##_LevelUpCheck(int32 Row, int32 Index)                                        \
    {                                                                                                        \
        const int32 LevelIndex = Index;                                                                      \
        const int32 Exp = SkillGrowth_##Family##_GetUnitExp##CastSuffix(Row, Index);                         \
        const int32 Exp2 = SkillGrowth_##Family##_GetUnitExp2nd##CastSuffix(Row, Index);                     \
        if (Exp == -1 && Exp2 == -1)                                                                         \
            return 0;                                                                                        \
        const int32 Total = appWrapAdd(Exp, Exp2);                                                           \
        const int32 New = SkillGrowth_##Family##_GetLevel(LevelIndex, Total);                                \
        if (SkillGrowth_##Family##_GetUnitLvBase##CastSuffix(Row, Index) >= New)                             \
            return 0;                                                                                        \
        const int32 Need = SkillGrowth_##Family##_GetNeedExp(LevelIndex, New);                               \
        SkillGrowth_##Family##_SetUnitExp##CastSuffix(Row, Index, Need);                                     \
        SkillGrowth_##Family##_SetUnitExp2nd##CastSuffix(Row, Index, appWrapSub(Total, Need));               \
        SkillGrowth_##Family##_SetUnitLvBase##CastSuffix(Row, Index, New);                                   \
        return 1;                                                                                            \
    }                                                                                                        \
    BATTLE_FUNCTION(SkillGrowth_##Family##_LevelUpCheck, 2)
VDK_SKILL_LEVEL_UP(EqStyle, _EqStyle)
VDK_SKILL_LEVEL_UP(EqCategory, _EqCate)
VDK_SKILL_LEVEL_UP(MgcCategory, _ActCate)
VDK_SKILL_LEVEL_UP(ItemCategory, _ActCate)
#undef VDK_SKILL_LEVEL_UP

// ---- After-battle commit ----

namespace
{
// exp := clamp(exp + exp_2nd) and exp_2nd := 0 for a positive exp_2nd.
template <class TRecord> void _CommitExp(TRecord* R, int32 Top)
{
    // A missing record is accepted, so callers can loop over numbers that have none. A negative
    // pending value is neither applied nor cleared.
    if (!R || R->km_exp_2nd <= 0)
        return;
    // The cap is applied last and wins over the floor of 0. With Top 1000, 950 plus 100 becomes
    // 1000 and the surplus 50 is lost. The stored level is not touched.
    R->km_exp = Min(Top, Max(0, appWrapAdd(R->km_exp, R->km_exp_2nd)));
    // Clearing the pending part makes a repeated commit a no-op.
    R->km_exp_2nd = 0;
}

// Two numberings run side by side: records are numbered from 0 within the row, while NeedExp and
// Counts take the category, First + K. A null Counts commits every index.
void _CommitLevels(int32 Sheet, int32 Row, int32 First, int32 Count, int32 (*NeedExp)(int32, int32),
                   bool (*Counts)(int32 Index))
{
    for (int32 K = 0; K < Count; ++K)
        if (!Counts || Counts(First + K))
            _CommitExp(SkillData_Record<FSkillLevelRecord>(Sheet, Row, K),
                       NeedExp(First + K, SkillGrowthCommon_GetSkillCategoryLvMax()));
}

// MaxNumber is the highest skill number, not a count, so the loop includes it. Numbers without a
// record are skipped by _CommitExp.
void _CommitSkills(int32 Sheet, int32 Row, int32 MaxNumber)
{
    for (int32 N = 0; N <= MaxNumber; ++N)
        _CommitExp(SkillData_Record<FSkillRecord>(Sheet, Row, N), SkillGrowthCommon_GetSkillExpMax());
}
} // namespace

int32 SkillGrowth_AfterBattle_EqStyle(int32 Character)
{
    _CommitLevels(PLANDTID_t_unit_skill_eqstyle, SkillGetSlabel_t_unit_skill_eq_style(Character), 0,
                  SKILL_STYLE_COUNT, &SkillGrowth_EqStyle_GetNeedExp, nullptr);
    // All the after-battle functions return -1 whether or not anything was committed, so it does
    // not signal failure.
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_AfterBattle_EqStyle, 1)

int32 SkillGrowth_AfterBattle_EqCategory(int32 Character)
{
    _CommitLevels(PLANDTID_t_unit_skill_eqcategory, SkillGetSlabel_t_unit_skill_eq_category(Character), 0,
                  SKILL_EQ_CATEGORY_COUNT, &SkillGrowth_EqCategory_GetNeedExp, nullptr);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_AfterBattle_EqCategory, 1)

int32 SkillGrowth_AfterBattle_MgcCategory(int32 Character)
{
    // Categories whose flag is not 1 are passed over and keep their pending experience. The filter
    // receives the category number, not the record number.
    _CommitLevels(PLANDTID_t_unit_skill_mgc_category, SkillGetSlabel_t_unit_skill_mgc_category(Character),
                  SKILL_MGC_FIRST, SKILL_MGC_LAST - SKILL_MGC_FIRST + 1, &SkillGrowth_MgcCategory_GetNeedExp,
                  [](int32 C) { return SkillGetData_GetIsMgcCateFlag_Raw(C) == 1; });
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_AfterBattle_MgcCategory, 1)

int32 SkillGrowth_AfterBattle_ItemCategory(int32 Character)
{
    _CommitLevels(PLANDTID_t_unit_skill_item_category, SkillGetSlabel_t_unit_skill_item_category(Character),
                  SKILL_ITEM_FIRST, SKILL_ITEM_LAST - SKILL_ITEM_FIRST + 1,
                  &SkillGrowth_ItemCategory_GetNeedExp,
                  [](int32 C) { return SkillGetData_GetIsItemCateFlag_Raw(C) == 1; });
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_AfterBattle_ItemCategory, 1)

int32 SkillGrowth_AfterBattle_ArtsSkill(int32 Character)
{
    // Arts carry two kinds of pending experience, ordinary and direction, and both are committed
    // for each equipment style. The needs of direction levels -2 and 2 bound the direction value.
    const int32 Top = SkillGetData_GetMaxSkillNumber_Arts();
    const int32 DirMin = SkillGrowth_ArtsSkill_GetNeedDirExp(-2);
    const int32 DirMax = SkillGrowth_ArtsSkill_GetNeedDirExp(2);
    for (int32 Style = 0; Style < SKILL_STYLE_COUNT; ++Style)
    {
        const int32 Row = SkillGetSlabelRaw_t_unit_skill_arts(Character, Style);
        if (Row == -1)
            continue;
        _CommitSkills(PLANDTID_t_unit_skill_arts, Row, Top);
        // The same records are read again as FArtsRecord to reach the direction fields. The test
        // is for non-zero, not positive, because direction experience can be negative: -80 plus
        // -50 with a lower bound of -100 ends at -100.
        for (int32 N = 0; N <= Top; ++N)
            if (FArtsRecord* R = SkillData_Record<FArtsRecord>(PLANDTID_t_unit_skill_arts, Row, N);
                R && R->km_dir_exp_2nd != 0)
            {
                R->km_dir_exp = Clamp(appWrapAdd(R->km_dir_exp, R->km_dir_exp_2nd), DirMin, DirMax);
                R->km_dir_exp_2nd = 0;
            }
    }
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_AfterBattle_ArtsSkill, 1)

int32 SkillGrowth_AfterBattle_MagicSkill(int32 Character)
{
    // Magic records are grouped in one row per category, both ends of the range included. A
    // category for which the character has no row is skipped.
    for (int32 C = SKILL_MGC_FIRST; C <= SKILL_MGC_LAST; ++C)
        if (const int32 Row = SkillGetSlabel_t_unit_skill_magic(Character, C); Row != -1)
            _CommitSkills(PLANDTID_t_unit_skill_magic, Row, SkillGetData_GetMaxSkillNumber_Mgc());
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_AfterBattle_MagicSkill, 1)

int32 SkillGrowth_AfterBattle_ItemSkill(int32 Character)
{
    // No category flag is consulted here, unlike in the item category commit; the existence of a
    // row decides.
    for (int32 C = SKILL_ITEM_FIRST; C <= SKILL_ITEM_LAST; ++C)
        if (const int32 Row = SkillGetSlabel_t_unit_skill_item(Character, C); Row != -1)
            _CommitSkills(PLANDTID_t_unit_skill_item, Row, SkillGetData_GetMaxSkillNumber_Item());
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_AfterBattle_ItemSkill, 1)

// ---- Art directions ----

int32 SkillGrowth_ArtsSkill_GetNeedDirExp(int32 Level)
{
    // All five direction thresholds sit in row 0, so every art shares them.
    const FDirectionRow* R =
        BattleRecord_FindRow<const FDirectionRow>(PLANDTID_battle_action_arts_direction, 0);
    // A bad level returns 0, not the -1 used by the other need lookups, so the result alone cannot
    // tell a failure from a threshold of 0.
    if (Level < -2 || Level > 2)
    {
        Battle_Assert(0, "Invalid skill dir level! (%d)", Level);
        return 0;
    }
    if (!R)
        return 0;
    const int32 Need[5] = {R->km_dir_need_m2, R->km_dir_need_m1, R->km_dir_need_0, R->km_dir_need_p1,
                           R->km_dir_need_p2};
    // Shifts levels -2 to 2 onto indices 0 to 4, so the initialiser order above must run from
    // lowest to highest.
    return Need[Level + 2];
}
BATTLE_FUNCTION(SkillGrowth_ArtsSkill_GetNeedDirExp, 1)

int32 SkillGrowth_ArtsSkill_GetDirLv(int32 Exp)
{
    // Tests run from the lowest level upwards and their order matters, as a value at the -2
    // threshold also passes the -1 test. With needs -100, -50, 0, 50 and 100, -100 gives -2, -50
    // gives -1, -49 gives 0, 50 gives 1 and 100 gives 2. Both sides count a threshold as reached
    // on equality, hence the mix of comparisons; the need of level 0 is not used.
    if (Exp <= SkillGrowth_ArtsSkill_GetNeedDirExp(-2))
        return -2;
    if (Exp <= SkillGrowth_ArtsSkill_GetNeedDirExp(-1))
        return -1;
    if (Exp < SkillGrowth_ArtsSkill_GetNeedDirExp(1))
        return 0;
    if (Exp < SkillGrowth_ArtsSkill_GetNeedDirExp(2))
        return 1;
    return 2;
}
BATTLE_FUNCTION(SkillGrowth_ArtsSkill_GetDirLv, 1)
