// Attack, attack-power and defence value steps: each fixes BTL_AT, BTL_AP and
// BTL_DP (stored in that order) from one row of the table below.
#include "Development/Src/QuorGame/Battle/Calc/CalcReadout.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcStepShared.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcTempWork.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"

#include <iterator>

using namespace CalcStep;

namespace
{
// Names the formula that Compute uses for a step. Steps that differ just in numbers or in the
// level they read share a kind, so 120, 173, 178, 180 and 181 are all FromAction, while a Sub kind
// serves the one step it is numbered after.
enum class EValueKind : uint8
{
    WeaponCategory, // party weapon categories
    MonsterWeapon,
    Plain,     // plain physical (or magical with bMagic) attack
    StyleArts, // equipment style arts
    MagicSchool,
    Kyujo,
    Sub117,
    FromAction,  // AT = at_index, AP = at_power
    ActionPower, // AT from at_power and the stat, AP = P + 2 stat + R(stat / 5 + 2)
    Sub170,
    Sub171,
    Sub172,
    Sub190,
};

// A level read-out of the caster.
using FUnitLevel = int32 (*)(int32);

// One table row. The defaults let a row stop after the last column its kind reads; the style arts
// rows spell out 1, 1 for QMul and QDiv just to reach K and D. QDiv, K and D are divisors and must
// not be 0.
struct FValueStep
{
    int32 Step;
    EValueKind Kind;
    bool bMagic = false;
    FUnitLevel Level = nullptr; // weapon category, style or school level
    int32 QMul = 1, QDiv = 1;   // weapon categories: q = APB * QMul / QDiv + 1
    int32 K = 1, D = 1;         // style arts: R(APB / K + 1), DP = (tSTR + tDPB) / D
};

// Rows are picked by step number, so the gaps in the numbering do no harm. A new step needs a row
// here and a VDK_VALUE_STEP line at the end of the file: the row supplies the numbers, the line
// defines and registers the function.
constexpr FValueStep GValueSteps[] = {
    {90, EValueKind::WeaponCategory, false, &BattleCalc_Get_EQ_category_lv_sword, 1, 6},
    {91, EValueKind::WeaponCategory, false, &BattleCalc_Get_EQ_category_lv_katana, 1, 8},
    {92, EValueKind::WeaponCategory, false, &BattleCalc_Get_EQ_category_lv_axe, 1, 2},
    {93, EValueKind::WeaponCategory, false, &BattleCalc_Get_EQ_category_lv_hammer, 2, 1},
    {94, EValueKind::WeaponCategory, false, &BattleCalc_Get_EQ_category_lv_lance, 1, 3},
    {95, EValueKind::WeaponCategory, false, &BattleCalc_Get_EQ_category_lv_staff, 1, 1},
    {96, EValueKind::MonsterWeapon},
    {100, EValueKind::Plain, false},
    {101, EValueKind::StyleArts, false, &BattleCalc_Get_EQ_eqsukill_oh_oh_LV, 1, 1, 8, 4},
    {102, EValueKind::StyleArts, false, &BattleCalc_Get_EQ_eqsukill_oh_th_LV, 1, 1, 4, 4},
    {103, EValueKind::StyleArts, false, &BattleCalc_Get_EQ_eqsukill_oh_ww_LV, 1, 1, 8, 6},
    {104, EValueKind::StyleArts, false, &BattleCalc_Get_EQ_eqsukill_th_th_LV, 1, 1, 1, 4},
    {105, EValueKind::StyleArts, false, &BattleCalc_Get_EQ_eqsukill_s_fw_LV, 1, 1, 8, 6},
    {106, EValueKind::StyleArts, false, &BattleCalc_Get_EQ_eqsukill_s_oh_LV, 1, 1, 4, 4},
    {107, EValueKind::StyleArts, false, &BattleCalc_Get_EQ_eqsukill_s_th_LV, 1, 1, 1, 4},
    {110, EValueKind::Plain, true},
    {111, EValueKind::MagicSchool, true, &BattleCalc_Get_Magic_totsugeki_LV},
    {112, EValueKind::MagicSchool, true, &BattleCalc_Get_Magic_sogeki_LV},
    {113, EValueKind::MagicSchool, true, &BattleCalc_Get_Magic_kousaku_LV},
    {114, EValueKind::Kyujo, true, &BattleCalc_Get_Magic_kyujo_LV},
    {115, EValueKind::MagicSchool, true, &BattleCalc_Get_Magic_senjutsu_LV},
    {116, EValueKind::MagicSchool, true, &BattleCalc_Get_Magic_senryaku_LV},
    {117, EValueKind::Sub117, true},
    {120, EValueKind::FromAction},
    {150, EValueKind::ActionPower, false},
    {151, EValueKind::ActionPower, true},
    {170, EValueKind::Sub170},
    {171, EValueKind::Sub171},
    {172, EValueKind::Sub172},
    {173, EValueKind::FromAction},
    {178, EValueKind::FromAction},
    {180, EValueKind::FromAction},
    {181, EValueKind::FromAction},
    {190, EValueKind::Sub190},
};

// The values start at 0 and RunValueStep stores all three, so a kind that sets no DP, such as
// Plain or Kyujo, resets BTL_DP to 0 instead of leaving what an earlier step stored.
struct FValues
{
    int32 AT = 0, AP = 0, DP = 0;
};

// Monster attack value of the arts and magic paths.
int32 MonsterAT(int32 Stat)
{
    // Integer division drops the fraction at each stage, so the order of the operations counts:
    // Stat 100 gives 300 / 13 = 23, then 23 * 75 / 100 = 17, then 18. The last 1 keeps the result
    // above 0 for a Stat of 0.
    return (Stat * 3 / 13) * 75 / 100 + 1;
}

// Works out the values without storing them; RunValueStep does that. Inlined into each instance,
// the constant row lets the compiler drop the cases that do not apply.
[[gnu::always_inline]] inline FValues Compute(const FValueStep& S, int32 Caster, int32 Target, int32 Action)
{
    const FActionRow& A = CalcSheet_Action(Action);
    const int32 STR = BattleCalc_Get_battle_work_unit_str(Caster),
                MGC = BattleCalc_Get_battle_work_unit_mgc(Caster),
                APB = BattleCalc_Get_battle_work_eq_weapon_ap_butsu(Caster),
                APM = BattleCalc_Get_battle_work_eq_weapon_ap_mgc(Caster);
    const int32 P = A.km_at_power, X = A.km_at_index;
    const int32 Stat = S.bMagic ? MGC : STR;
    const int32 Power = S.bMagic ? APM : APB;
    // Rows without a read-out, such as the Plain ones, count as level 0.
    const int32 Level = S.Level ? S.Level(Caster) : 0;
    const bool bMonster = BattleCalc_Get_PROG_UNIT_IS_MONSTER(Caster);
    FValues V;
    switch (S.Kind)
    {
        case EValueKind::WeaponCategory:
            V.AT = (STR + Level) / 5 + 1;
            // The + 1 keeps the roll's argument at 1 when APB is 0. With APB 60 the argument is 11
            // for step 90 (60 / 6 + 1), 31 for step 92 and 121 for step 93.
            V.AP = APB + Battle_Random(APB * S.QMul / S.QDiv + 1);
            V.DP = (BattleCalc_Get_battle_work_unit_str(Target) +
                    BattleCalc_Get_battle_work_eq_weapon_dp_butsu(Target)) *
                   6 / 10;
            break;
        case EValueKind::MonsterWeapon:
            // The shape of MonsterAT with 90 percent in place of 75: STR 100 gives 23, then 20,
            // then 21.
            V.AT = (STR * 3 / 13) * 90 / 100 + 1;
            V.AP = STR + Battle_Random(STR / 2 + 12);
            V.DP = BattleCalc_Get_battle_work_eq_weapon_dp_butsu(Target);
            break;
        case EValueKind::Plain:
            // Rises with Stat up to 256 and falls again beyond it: 64 gives 4992 / 136 + 20 = 56,
            // 256 gives 19968 / 256 + 20 = 98, 512 gives 39936 / 640 + 20 = 82. The 128 keeps the
            // divisor away from 0.
            V.AT = Stat * 78 / (Stat * Stat / 512 + 128) + 20;
            V.AP = Stat + Battle_Random(P / 2) + Power * Power / 32;
            break;
        case EValueKind::StyleArts:
            if (bMonster)
            {
                // For a monster neither Level nor P enters AT; P counts in AP alone, and DP takes
                // the target's equipment value without its unit stat.
                V.AT = MonsterAT(STR);
                V.AP = STR + P + Battle_Random(STR / S.K + 1);
                V.DP = BattleCalc_Get_battle_work_eq_weapon_dp_butsu(Target);
            }
            else
            {
                // P counts twice, in the sum and as whole tens in P / 10. STR 100, Level 20 and P
                // 50 give 190 * 5 / 96 = 9, so AT is 13; a P from 0 to 9 makes the product 0 and
                // leaves AT at 4.
                V.AT = (STR + 2 * Level + P) * (P / 10) / 96 + 4;
                V.AP = APB + P + Battle_Random(APB / S.K + 1);
                V.DP = (BattleCalc_Get_battle_work_unit_str(Target) +
                        BattleCalc_Get_battle_work_eq_weapon_dp_butsu(Target)) /
                       S.D;
            }
            break;
        case EValueKind::MagicSchool:
            if (bMonster)
            {
                V.AT = MonsterAT(MGC);
                V.AP = P + MGC / 2 + Battle_Random(MGC / 4 + 8);
                V.DP = BattleCalc_Get_battle_work_eq_weapon_dp_mgc(Target);
            }
            else
            {
                // The smaller divisor makes this steeper than the style arts: MGC 100, Level 20
                // and P 50 give 950 / 64 = 14, so AT is 16.
                V.AT = (MGC + 2 * Level + P) * (P / 10) / 64 + 2;
                V.AP = APM + P + Battle_Random(APM / 4 + 8);
                V.DP = (BattleCalc_Get_battle_work_unit_mgc(Target) +
                        BattleCalc_Get_battle_work_eq_weapon_dp_mgc(Target)) *
                       5 / 10;
            }
            break;
        case EValueKind::Kyujo:
            V.AT = (MGC + Level) / 13 + 7;
            V.AP = APM + P + Battle_Random(APM / 4 + 8);
            break;
        case EValueKind::Sub117:
            if (bMonster)
            {
                V.AT = MonsterAT(MGC);
                V.AP = P + MGC / 5 + Battle_Random(MGC + 8);
                V.DP = BattleCalc_Get_battle_work_eq_weapon_dp_mgc(Target);
            }
            else
            {
                // Neither Level nor P enters here: MGC 100 gives 2000 / 12 + 12 = 178.
                V.AT = MGC * 20 / 12 + 12;
                V.AP = APM + P + Battle_Random(APM / 4 + 8);
                V.DP = (BattleCalc_Get_battle_work_unit_mgc(Target) +
                        BattleCalc_Get_battle_work_eq_weapon_dp_mgc(Target)) *
                       5 / 10;
            }
            break;
        case EValueKind::FromAction:
            V.AT = X;
            V.AP = P;
            break;
        case EValueKind::ActionPower:
            // Runs left to right and truncates at each division: Stat 100 and P 66 give (100 +
            // 132) / 23 = 10, then 750 / 100 = 7, then 8.
            V.AT = (Stat + P * P / 33) / 23 * 75 / 100 + 1;
            V.AP = P + 2 * Stat + Battle_Random(Stat / 5 + 2);
            V.DP = S.bMagic ? BattleCalc_Get_battle_work_eq_weapon_dp_mgc(Target)
                            : BattleCalc_Get_battle_work_eq_weapon_dp_butsu(Target);
            break;
        case EValueKind::Sub170:
            V.AT = MGC / 13 + 7;
            V.AP = MGC + P + Battle_Random(P / 4 + 1);
            break;
        case EValueKind::Sub171:
            // Grows with the square of MGC: 100 gives 20002 / 256 = 78, while 11 gives 244 / 256 =
            // 0, as nothing is added after the division.
            V.AT = (2 * MGC * MGC + 2) / 256;
            V.AP = MGC + P + Battle_Random(P / 4 + 1);
            break;
        case EValueKind::Sub172:
            V.AT = bMonster ? X / 10 : X;
            V.AP = P;
            break;
        case EValueKind::Sub190:
            // Both action values go into AT, and AP stays 0 along with DP.
            V.AT = P + Battle_Random(X + 1);
            break;
    }
    return V;
}

// One instance per step: its row is known where the values are computed.
template <std::size_t Index>
BATTLE_HOT int32 RunValueStep(int32 Caster, int32 Target, int32 Action, int32 Work)
{
    static_assert(Index < std::size(GValueSteps), "a value step has its row");
    const FValues V = Compute(GValueSteps[Index], Caster, Target, Action);
    // Each of these setters writes a trace line, so this is also the order of the lines in the
    // trace.
    BattleCalc_Set_BTL_AT(Work, V.AT);
    BattleCalc_Set_BTL_AP(Work, V.AP);
    BattleCalc_Set_BTL_DP(Work, V.DP);
    return 0;
}
} // namespace

// VDK_CALC_STEP supplies the function head and the registration, and the block after it becomes
// the body. The row index is a template argument, so the lookup by N happens at compile time.
#define VDK_VALUE_STEP(N)                                                                                    \
    VDK_CALC_STEP(N)                                                                                         \
    {                                                                                                        \
        return RunValueStep<CalcStep::FindStepRow(GValueSteps, N)>(Caster, Target, Action, Work);            \
    }
VDK_VALUE_STEP(90)
VDK_VALUE_STEP(91)
VDK_VALUE_STEP(92)
VDK_VALUE_STEP(93)
VDK_VALUE_STEP(94)
VDK_VALUE_STEP(95)
VDK_VALUE_STEP(96)
VDK_VALUE_STEP(100)
VDK_VALUE_STEP(101)
VDK_VALUE_STEP(102)
VDK_VALUE_STEP(103)
VDK_VALUE_STEP(104)
VDK_VALUE_STEP(105)
VDK_VALUE_STEP(106)
VDK_VALUE_STEP(107)
VDK_VALUE_STEP(110)
VDK_VALUE_STEP(111)
VDK_VALUE_STEP(112)
VDK_VALUE_STEP(113)
VDK_VALUE_STEP(114)
VDK_VALUE_STEP(115)
VDK_VALUE_STEP(116)
VDK_VALUE_STEP(117)
VDK_VALUE_STEP(120)
VDK_VALUE_STEP(150)
VDK_VALUE_STEP(151)
VDK_VALUE_STEP(170)
VDK_VALUE_STEP(171)
VDK_VALUE_STEP(172)
VDK_VALUE_STEP(173)
VDK_VALUE_STEP(178)
VDK_VALUE_STEP(180)
VDK_VALUE_STEP(181)
VDK_VALUE_STEP(190)
#undef VDK_VALUE_STEP
