// Growth beyond experience: the extra lotteries after a won battle and the
// party-talk bonus. Both add to the base values on top of the level-based
// value, which later level-ups keep.
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/PartyCalls.h"
#include "Development/Src/QuorGame/Battle/Party/SkillData.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Battle/Party/UnitGrowth.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitParamAccess.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitParamGrowth.h"
#include "Platform/Core/WrapMath.h"

#include <array>
#include <string>

namespace
{
using FTalkRow = FQuorPlanDatadefine_battle_sys_nakama_talkSt;

// Both are passed to every Battle_Trace call of the lottery, so its log lines are switched
// together.
constexpr int32 LotteryTrace = 1;
constexpr int32 LotteryTraceMask = 32;
constexpr int32 LevelMax = 99;
// The talk sheet has a bonus column for parameter types 0 to 4, that is HP, AP, STR, MGC and SPD.
constexpr int32 TalkParamCount = 5;
// Type 5 is UNQ, the one type without a column in km_talk_bonus.
constexpr int32 NoBonusType = 5;

// The lotteries in the order they are drawn and applied.
struct FLottery
{
    // Step is what one win adds to the base value. Name and Lower only serve the trace lines.
    int32 Param;
    int32 Step;
    const char* Name;
    const char* Lower;
};
constexpr std::array<FLottery, 6> Lotteries{{
    {PARAM_STR, 100, "STR", "str"},
    {PARAM_MGC, 100, "MGC", "mgc"},
    {PARAM_SPD, 100, "SPD", "spd"},
    {PARAM_UNQ, 100, "UNQ", "unq"},
    {PARAM_HP, 2000, "HP", "hp"},
    {PARAM_AP, 200, "AP", "ap"},
}};

// Draws by script name with a number of tries and an odds value. Callers count only a result of
// exactly 1 as a win.
int32 _Draw(int32 Count, int32 Odds)
{
    return Party_CallByName("L_UnitGrowthParam_RottoCore", 0, Count, Odds);
}
bool _Used(const char* Test, int32 Unit)
{
    return Party_CallByName(Test, 0, Unit) == 1;
}

const FTalkRow* _TalkRow(int32 Row)
{
    return BattleRecord_FindRow<const FTalkRow>(PLANDTID_define_battle_sys_nakama_talk, Row);
}
} // namespace

int32 UnitGrowthparam_Extra_SetNewParam(int32 Character, int32 ParamType, int32 Add)
{
    // The new base is stored before the AP charge below is worked out, because that calculation
    // gets only the character and not the added amount.
    UnitParam_SetParam_Base(Character, ParamType,
                            appWrapAdd(UnitParam_GetParam_Base(Character, ParamType), Add));
    // AP carries a second base value, its charge, which has to follow each change of the AP base.
    // It is held to 0-99999.
    if (ParamType == PARAM_AP)
        UnitParam_SetApCharge_Base(Character,
                                   UnitParam_RoundMinMax(0, UnitParam_CalcApChargeBase(Character), 99999));
    return -1;
}
BATTLE_FUNCTION(UnitGrowthparam_Extra_SetNewParam, 3)

int32 UnitGrowthParam_Extra(int32 Unit, int32 MonsterLevel)
{
    // Runs in two passes: it first settles each lottery in Won, then applies the wins. Returns 1
    // if at least one value rose, and 0 without a character, against monsters that are too weak or
    // when nothing was won.
    const int32 C = SkillData_CharacterOfUnit(Unit);
    if (C < 0)
        return 0;
    const int32 Symbols = Party_CallByName("L_BattleMain_GetEncountSymbolCount", 0);
    if (Symbols == 0 && BattleMain_GetSpecialBattleId() < 0)
        Battle_Assert(0, "L_BattleMain_GetEncountSymbolCount < 0 and not event battle.");
    const int32 RankDiff = appWrapSub(MonsterLevel, SystemWork_GetBattleRank());
    Battle_Trace(LotteryTrace, LotteryTraceMask,
                 "UnitGrowthParam_Extra -> %d start. symbol = %d, rank_diff = %d\n", Unit, Symbols, RankDiff);
    // With battle rank 20, monster level 14 gives -6 and ends here, while 15 gives -5 and goes on.
    // Monster levels from 100 up are let through at any rank.
    if (RankDiff < -5 && MonsterLevel < 100)
    {
        Battle_Trace(LotteryTrace, LotteryTraceMask, "   defeated monster lv ave. hikusugi END.\n");
        return 0;
    }
    int32 Base = Symbols;
    // From a difference of 8 upwards each rank adds one to the count: 3 symbols and a difference
    // of 10 give 3 + (10 - 7) = 6.
    if (RankDiff >= 8)
    {
        Base = appWrapAdd(Symbols, RankDiff - 7);
        Battle_Trace(LotteryTrace, LotteryTraceMask,
                     "   EXTRA ROTTO COUNT GOT. RANK DIFF >= 8. base count -> %d\n", Base);
    }
    std::array<int32, 6> Counts{};
    for (size_t L = 0; L < Lotteries.size(); ++L)
    {
        Counts[L] = Base;
        // A parameter already at level 99 gets twice the count. The level is read per parameter,
        // so one character can have doubled and plain counts side by side.
        if (UnitParam_GetParam_Lv(C, Lotteries[L].Param) == LevelMax)
        {
            Counts[L] = appWrapMul(Base, 2);
            const std::string Line = std::string("   EXTRA ROTTO COUNT GOT. ") + Lotteries[L].Name +
                                     " LV MAX. " + Lotteries[L].Lower + " count -> %d\n";
            Battle_Trace(LotteryTrace, LotteryTraceMask, Line.c_str(), Counts[L]);
        }
    }
    // The odds come from the symbols alone. The rank bonus above raises the count but leaves the
    // odds as they are.
    int32 Width = Symbols - 1;
    if (Width > 10)
    {
        Width = 10;
        Battle_Trace(LotteryTrace, LotteryTraceMask, "   SETTEI > 10. rounded.\n");
    }
    // One symbol gives High 256 and Low 512, four give 211 and 422, and eleven or more give 106
    // and 212. The cap of 10 on Width is what keeps High from falling below 106.
    const int32 High = 256 - 15 * Width;
    const int32 Low = 2 * High;
    if (High <= 0 || Low <= 0)
    {
        Battle_Assert(0, "NEEYO!");
        return 0;
    }
    Battle_Trace(LotteryTrace, LotteryTraceMask, "   RATIO : LOW = %d, HIGH = %d.\n", Low, High);

    std::array<bool, 6> Won{};
    for (size_t L = 0; L < Lotteries.size(); ++L)
    {
        const int32 Param = Lotteries[L].Param;
        // A base value at its maximum is not drawn for, so its Won entry stays false and no result
        // is logged.
        if (UnitParam_IsMaxParamBase(C, Param) == 1)
            continue;
        const int32 N = Counts[L];
        if (Param == PARAM_STR && _Used("L_SkillGrowth_IsGetExp_EqCategory", Unit))
        {
            Battle_Trace(LotteryTrace, LotteryTraceMask, "   FIGHTING ARTS USED. ROTTO EXTRA STR BONUS.\n");
            // Matching skill use adds a draw at the High odds before the usual one. The second
            // draw is made only when the first fails, so a parameter rises by one step at most.
            Won[L] = _Draw(N, High) == 1 || _Draw(N, Low) == 1;
        }
        else if (Param == PARAM_MGC && _Used("L_SkillGrowth_IsGetExp_MgcCategory", Unit))
        {
            Battle_Trace(LotteryTrace, LotteryTraceMask, "   MYSTIC ARTS USED. ROTTO EXTRA MGC BONUS.\n");
            Won[L] = _Draw(N, High) == 1 || _Draw(N, Low) == 1;
        }
        else if (Param == PARAM_SPD && _Used("L_SkillGrowth_IsGetExp_ItemCategory", Unit))
        {
            Battle_Trace(LotteryTrace, LotteryTraceMask, "   ITEM ARTS USED. ROTTO EXTRA SPD BONUS.\n");
            // The SPD bonus is a second draw at the same Low odds, not one at High as for STR and
            // MGC.
            Won[L] = _Draw(N, Low) == 1 || _Draw(N, Low) == 1;
        }
        else
            Won[L] = _Draw(N, Low) == 1;
    }
    // Values change only after all draws are done, so a raised value cannot affect the maximum
    // check of a later lottery.
    bool bAny = false;
    for (size_t L = 0; L < Lotteries.size(); ++L)
    {
        if (!Won[L])
            continue;
        const std::string Line = std::string("   HIT!! ") + Lotteries[L].Name + " UP!!.\n";
        Battle_Trace(LotteryTrace, LotteryTraceMask, Line.c_str());
        UnitGrowthparam_Extra_SetNewParam(C, Lotteries[L].Param, Lotteries[L].Step);
        UnitGrowthParam_SetResultLog(C, Lotteries[L].Param);
        bAny = true;
    }
    Battle_Trace(LotteryTrace, LotteryTraceMask, "UnitGrowthParam_Extra end.\n\n");
    return bAny ? 1 : 0;
}
BATTLE_FUNCTION(UnitGrowthParam_Extra, 2)

// ---- Party-talk bonus ----

int32 UnitGrowthParam_NakamaTalkBonus_GetSlabel_define_battle_sys_nakama_talk_Raw(int32 PcId)
{
    // Returns the first row naming the character id, or -1 if none does. The result is a row
    // number, not the id.
    for (int32 Row = 0; Row < PartyData_RowCount(PLANDTID_define_battle_sys_nakama_talk); ++Row)
        if (_TalkRow(Row)->km_talk_pc_id == PcId)
            return Row;
    return -1;
}
BATTLE_FUNCTION(UnitGrowthParam_NakamaTalkBonus_GetSlabel_define_battle_sys_nakama_talk_Raw, 1)

int32 UnitGrowthParam_NakamaTalkBonus_GetSlabel_define_battle_sys_nakama_talk(int32 Character)
{
    const FUnitParamRow* P = PartyData_Character(Character);
    return P ? UnitGrowthParam_NakamaTalkBonus_GetSlabel_define_battle_sys_nakama_talk_Raw(P->km_btl_pc_id)
             : -1;
}
BATTLE_FUNCTION(UnitGrowthParam_NakamaTalkBonus_GetSlabel_define_battle_sys_nakama_talk, 1)

int32 UnitGrowthParam_NakamaTalkBonus_GetParamBonus_Raw(int32 Row, int32 ParamType)
{
    // UNQ (5) is reported as invalid here too, so callers have to sort it out first, as
    // CalcBonusParam does.
    if (ParamType < 0 || ParamType >= TalkParamCount)
    {
        Battle_Assert(0, "Invalid param_type (%d)", ParamType);
        return 0;
    }
    const FTalkRow* R = _TalkRow(Row);
    return R ? R->km_talk_bonus[ParamType] : 0;
}
BATTLE_FUNCTION(UnitGrowthParam_NakamaTalkBonus_GetParamBonus_Raw, 2)

int32 UnitGrowthParam_NakamaTalkBonus_GetParamBonus(int32 Character, int32 ParamType)
{
    const int32 Row = UnitGrowthParam_NakamaTalkBonus_GetSlabel_define_battle_sys_nakama_talk(Character);
    return Row == -1 ? 0 : UnitGrowthParam_NakamaTalkBonus_GetParamBonus_Raw(Row, ParamType);
}
BATTLE_FUNCTION(UnitGrowthParam_NakamaTalkBonus_GetParamBonus, 2)

int32 UnitGrowthParam_NakamaTalkBonus_CalcBonusParam_Raw(int32 Value, int32 Percent)
{
    // Multiplies before dividing so that the percentage is not lost to truncation: 1234 with 5
    // percent gives 1234 * 105 / 100 = 1295.
    return appWrapMul(Value, appWrapAdd(Percent, 100)) / 100;
}
BATTLE_FUNCTION(UnitGrowthParam_NakamaTalkBonus_CalcBonusParam_Raw, 2)

int32 UnitGrowthParam_NakamaTalkBonus_CalcBonusParam(int32 Character, int32 ParamType, int32 Value)
{
    // The value comes back unchanged until the flag is exactly 1. UNQ leaves here as well, before
    // the look-up that would assert on it.
    if (UnitGrowthParam_NakamaTalkBonus_GetOpenFlag(Character) != 1 || ParamType == NoBonusType)
        return Value;
    return UnitGrowthParam_NakamaTalkBonus_CalcBonusParam_Raw(
        Value, UnitGrowthParam_NakamaTalkBonus_GetParamBonus(Character, ParamType));
}
BATTLE_FUNCTION(UnitGrowthParam_NakamaTalkBonus_CalcBonusParam, 3)

int32 UnitGrowthParam_NakamaTalkBonus_GetOpenFlag(int32 Character)
{
    const FUnitParamRow* P = PartyData_Character(Character);
    return P ? P->km_nakama_talk_bonus : 0;
}
BATTLE_FUNCTION(UnitGrowthParam_NakamaTalkBonus_GetOpenFlag, 1)

int32 UnitGrowthParam_NakamaTalkBonus_SetOpenFlag(int32 Character, int32 Value)
{
    // The flag is kept in one byte, so only the low 8 bits of Value survive. An unknown character
    // is ignored.
    if (FUnitParamRow* P = PartyData_Character(Character))
        P->km_nakama_talk_bonus = u_char(Value);
    return -1;
}
BATTLE_FUNCTION(UnitGrowthParam_NakamaTalkBonus_SetOpenFlag, 2)

int32 UnitGrowthParam_NakamaTalkBonus_GetUnitId(int32 Row)
{
    const FTalkRow* R = _TalkRow(Row);
    return R ? R->km_talk_pc_id : -1;
}
BATTLE_FUNCTION(UnitGrowthParam_NakamaTalkBonus_GetUnitId, 1)

int32 UnitGrowthParam_NakamaTalkBonus(int32 Character)
{
    // The flag goes up before the refresh so that the recalculation already finds the bonus open.
    // Nothing is added here directly, and a repeated call just sets the same flag again.
    UnitGrowthParam_NakamaTalkBonus_SetOpenFlag(Character, 1);
    return UnitGrowthParam_RefreshUnitParam(Character);
}
BATTLE_FUNCTION(UnitGrowthParam_NakamaTalkBonus, 1)
