// The growth of the single skill an action used: arts with their directions,
// magic and item skills, unison magic and the opening of a whole category.
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Party/SkillGrowth.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

namespace
{
// GrowthTrace and GrowthTraceMask go together into every Battle_Trace call here, so changing
// either one affects the trace lines of arts, magic and items alike.
constexpr int32 GrowthTrace = 10;
constexpr int32 GrowthTraceMask = 0x40000;
const char* const InvalidUnit = "Invalid unit! (t_unit_param : index_id = %d)";

// Accepts rows from 0 up to the row count minus one; with 8 rows, 0 to 7 pass and 8 fails. Because
// negative rows are refused too, callers can pass a lookup result straight in without testing it
// for -1 first.
bool _RowInside(int32 Sheet, int32 Row)
{
    return Row >= 0 && Row < PartyData_RowCount(Sheet);
}

// The checks every skill adder makes before it touches a record.
bool _SkillChecks(int32 Character, int32 Action, int32 Amount, bool bCheckAmount)
{
    // A missing character is reported through the assert, while an unknown action below is refused
    // silently. In both cases false makes the adder leave before it writes anything.
    if (!PartyData_Character(Character))
    {
        Battle_Assert(0, InvalidUnit, Character);
        return false;
    }
    if (!SkillData_Action(Action))
        return false;
    // The sign test is optional because direction experience may move either way:
    // SkillGrowth_ArtsSkill_Dir passes false, and the three adders for level experience pass true.
    // Zero is accepted in both modes.
    if (bCheckAmount && Amount < 0)
    {
        Battle_Assert(0, "Invalid Add Exp (%d)", Amount);
        return false;
    }
    return true;
}

// The row of an art's table with its messages; -1 ends the operation.
int32 _ArtsRow(int32 Character, int32 Action)
{
    const int32 Row = SkillGetSlabel_t_unit_skill_arts_From_BtlAction(Character, Action);
    if (Row == -1)
    {
        Battle_Assert(0, "Invalid work link table!");
        return -1;
    }
    // The skill number is checked here as well as the row, so a caller that got a row other than
    // -1 can fetch the number again and use it as the record index without testing it.
    if (SkillGetData_GetSkillNumber(Action) == -1)
    {
        Battle_Assert(0, "Invalid skill data!");
        return -1;
    }
    return Row;
}

// The last (or first) growing action of the same unique id whose level (and
// direction) Matches.
template <class FMatch> int32 _FindLevelAction(int32 Action, bool bLast, FMatch Matches)
{
    const FSkillActionRow* Given = SkillData_Action(Action);
    if (!Given)
        return -1;
    int32 Found = -1;
    // The scan covers the whole action table, so its cost grows with the number of actions, and
    // table order decides between several matches. If actions 10 and 14 both match, bLast gives
    // 14, and without it the loop stops at 10. With no match the result stays -1.
    for (int32 A = 0; A < SkillData_ActionCount(); ++A)
    {
        const FSkillActionRow* R = SkillData_Action(A);
        if (R->km_no_growth == 0 && R->km_unique_id == Given->km_unique_id && Matches(*R))
        {
            Found = A;
            if (!bLast)
                break;
        }
    }
    return Found;
}

// Shared by the battle-wide and the Ready variants. They differ in where LevelHosei comes from, so
// the caller works that value out and passes it in.
int32 _SkillExp(int32 Unit, int32 Action, int32 Kind, int32 LevelHosei)
{
    const FSkillActionRow* A = SkillData_Action(Action);
    // A unit without a character, an unknown action, or a km_skill_exp of 0 earns nothing, and the
    // common calculation is not entered for them.
    if (SkillData_CharacterOfUnit(Unit) < 0 || !A || A->km_skill_exp == 0)
        return 0;
    return SkillGrowthCommon_GetSkillExp_AllWeapon(Unit, LevelHosei, A->km_skill_exp, Kind);
}

// Counterpart of _SkillExp for arts directions, based on km_arts_dir_exp. A result of 0 means no
// movement; _Arts tests for nonzero rather than for positive, since a negative amount is a valid
// step down.
int32 _DirExp(int32 Unit, int32 Action, int32 LevelHosei)
{
    const FSkillActionRow* A = SkillData_Action(Action);
    if (!A || A->km_arts_dir_exp == 0)
        return 0;
    return SkillGrowth_ArtsSkill_GetDirExp_AllWeapon(Unit, LevelHosei, A->km_arts_dir_exp);
}

// Direction growth runs before level growth, and the order matters. Both steps end in
// SkillGrowth_ArtsSkill_GetNextLvSkill, which reads the stored level and direction, so a level
// gained in the second step is looked up with the direction that the first step has just set.
// bReady changes nothing but the trace text.
void _Arts(int32 Unit, int32 Action, int32 LevelHosei, bool bReady)
{
    const int32 C = SkillData_CharacterOfUnit(Unit);
    if (C < 0 ||
        !_RowInside(PLANDTID_t_unit_skill_arts, SkillGetSlabel_t_unit_skill_arts_From_BtlAction(C, Action)))
        return;
    Battle_Trace(GrowthTrace, GrowthTraceMask,
                 bReady ? "\ngrowth ready >> arts_dir \n" : "\ngrowth_param = arts_dir \n");
    int32 Dir = _DirExp(Unit, Action, LevelHosei);
    if (Dir != 0)
    {
        // The direction rate applies when it is above 1 or below 0.
        const int32 Rate = SkillGrowth_GetDebugRate(6);
        // Rates 0 and 1 both leave Dir as it is, so a rate of 0 does not switch direction growth
        // off. With Dir 3, a rate of 2 gives 6 and a rate of -2 gives -6, which turns the movement
        // round. appWrapMul wraps on overflow.
        if (Rate > 1 || Rate < 0)
            Dir = appWrapMul(Dir, Rate);
        SkillGrowth_ArtsSkill_Dir(C, Action, Dir);
    }
    Battle_Trace(GrowthTrace, GrowthTraceMask, "\ngrowth_param = arts_skill \n");
    const int32 Amount = _SkillExp(Unit, Action, GROWTH_ARTS, LevelHosei);
    // The amount is tested before debug rate 5 is applied, whereas _Magic and _Item test it after
    // their rates. Should the rated value be negative, _SkillChecks inside the Raw adder reports
    // and refuses it.
    if (Amount > 0)
        SkillGrowth_ArtsSkill_Raw(C, Action, SkillGrowth_ApplyDebugRate(Amount, 5));
}

// Unlike _Arts, this traces before it checks the row, so the trace line appears even when the unit
// turns out to have no magic row and nothing grows.
void _Magic(int32 Unit, int32 Action, int32 LevelHosei, bool bReady)
{
    Battle_Trace(GrowthTrace, GrowthTraceMask,
                 bReady ? "\ngrowth ready >> magic_skill \n" : "\ngrowth_param = magic_skill \n");
    const int32 C = SkillData_CharacterOfUnit(Unit);
    if (C < 0 ||
        !_RowInside(PLANDTID_t_unit_skill_magic, SkillGetSlabel_t_unit_skill_magic_From_BtlAction(C, Action)))
        return;
    const int32 Amount = SkillGrowth_ApplyDebugRate(_SkillExp(Unit, Action, GROWTH_MAGIC, LevelHosei), 7);
    // A zero or negative amount stops here and never reaches the Raw adder, so a use that earns
    // nothing does not run the level check.
    if (Amount > 0)
        SkillGrowth_MagicSkill_Raw(C, Action, Amount);
}

void _Item(int32 Unit, int32 Action, int32 LevelHosei)
{
    Battle_Trace(GrowthTrace, GrowthTraceMask, "\ngrowth_param = item_skill \n");
    const int32 C = SkillData_CharacterOfUnit(Unit);
    if (C < 0 ||
        !_RowInside(PLANDTID_t_unit_skill_item, SkillGetSlabel_t_unit_skill_item_From_BtlAction(C, Action)))
        return;
    const int32 Amount = SkillGrowth_ApplyDebugRate(_SkillExp(Unit, Action, GROWTH_ITEM, LevelHosei), 8);
    if (Amount > 0)
        SkillGrowth_ItemSkill_Raw(C, Action, Amount);
}

// The 0 for an unknown action is a fallback. The Raw adders call this after _SkillChecks has
// already established that the action has a row.
int32 _GrowthType(int32 Action)
{
    const FSkillActionRow* A = SkillData_Action(Action);
    return A ? A->km_action_growth_type : 0;
}
} // namespace

// ---- Experience of one action ----

int32 SkillGrowthCommon_GetSkillExp(int32 Unit, int32 Action, int32 Kind)
{
    return _SkillExp(Unit, Action, Kind, SkillGrowthCommon_GetAllTargetLvdifHosei(Unit));
}
// The 3 equals the parameter count of the function above, as the number does on each
// BATTLE_FUNCTION line in this file. Change both together when a signature changes.
BATTLE_FUNCTION(SkillGrowthCommon_GetSkillExp, 3)

int32 SkillGrowthCommon_GetReadySkillExp(int32 Unit, int32 Target, int32 Action, int32 Kind)
{
    // The Ready variants take the level difference against one named target, where the plain ones
    // use the value for all targets. The rest of the calculation is the same.
    return _SkillExp(Unit, Action, Kind, SkillGetData_GetLvDifHosei(Unit, Target));
}
BATTLE_FUNCTION(SkillGrowthCommon_GetReadySkillExp, 4)

int32 SkillGrowth_ArtsSkill_GetDirExp(int32 Unit, int32 Action)
{
    return _DirExp(Unit, Action, SkillGrowthCommon_GetAllTargetLvdifHosei(Unit));
}
BATTLE_FUNCTION(SkillGrowth_ArtsSkill_GetDirExp, 2)

int32 SkillGrowth_ArtsSkill_Ready_GetDirExp(int32 Unit, int32 Target, int32 Action)
{
    return _DirExp(Unit, Action, SkillGetData_GetLvDifHosei(Unit, Target));
}
BATTLE_FUNCTION(SkillGrowth_ArtsSkill_Ready_GetDirExp, 3)

// ---- The individual step ----

int32 SkillGrowth_IndividualSkill(int32 Unit, int32 Action)
{
    const int32 C = SkillData_CharacterOfUnit(Unit);
    const FSkillActionRow* A = SkillData_Action(Action);
    if (C < 0 || !A)
        return -1;
    // km_only_chara is tested before km_only_eq, so a row with both set takes this branch. It is
    // also the one path whose result is passed on; the others return -1 whether or not something
    // grew.
    if (A->km_only_chara != -1)
        return SkillGrowth_SkillUsable_SetOnUsableFlag_CharaOnlySkill(Unit, Action);
    // Actions with km_only_eq set earn no experience through this step, and no use flag is written
    // for them either.
    if (A->km_only_eq != -1)
        return -1;
    switch (SkillGetData_GetSkillType(Action))
    {
        case 0:
            SkillGrowth_ArtsSkill(Unit, Action);
            break;
        case 1:
            // The chance check with 1 runs before the experience is added. If that experience then
            // raises the level, SkillGrowth_MagicSkill_Raw makes a second check with 2, so one use
            // can lead to both.
            SkillGrowth_MagicChance_GetFlagCheck(C, 1);
            SkillGrowth_MagicSkill(Unit, Action);
            SkillGrowth_WriteUseFlag(Unit, Action);
            break;
        case 2:
            SkillGrowth_ItemSkill(Unit, Action);
            // Magic and item uses also mark their category as used, even when no experience was
            // earned. Arts in case 0 do not write this flag.
            SkillGrowth_WriteUseFlag(Unit, Action);
            break;
        default:
            break;
    }
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_IndividualSkill, 2)

int32 SkillGrowth_WriteUseFlag(int32 Unit, int32 Action)
{
    const int32 C = SkillData_CharacterOfUnit(Unit);
    const int32 Category = SkillGetData_GetNeedActCategory(Action);
    if (C < 0 || Category == -1)
        return -1;
    // The magic flag is tested first, so a category flagged as both would be marked as magic
    // alone. A category with neither flag is left untouched.
    if (SkillGetData_GetIsMgcCateFlag_Raw(Category) == 1)
        SkillGrowth_MgcCategory_SetUseFlag(C, Category, 1);
    else if (SkillGetData_GetIsItemCateFlag_Raw(Category) == 1)
        SkillGrowth_ItemCategory_SetUseFlag(C, Category, 1);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_WriteUseFlag, 2)

// ---- Arts ----

int32 SkillGrowth_ArtsSkill(int32 Unit, int32 Action)
{
    _Arts(Unit, Action, SkillGrowthCommon_GetAllTargetLvdifHosei(Unit), false);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_ArtsSkill, 2)

int32 SkillGrowth_ArtsSkill_Ready(int32 Unit, int32 Target, int32 Action)
{
    _Arts(Unit, Action, SkillGetData_GetLvDifHosei(Unit, Target), true);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_ArtsSkill_Ready, 3)

int32 SkillGrowth_ArtsSkill_GetNextLvSkill(int32 Row, int32 Action)
{
    // The levels are read from the record, not from the given action, so this must run after the
    // level checks have stored their result. If the record now holds level 3 and direction -1, it
    // returns the last growing action of the same unique id with exactly that pair, or -1 if there
    // is none.
    const int32 N = SkillGetData_GetSkillNumber(Action);
    const int32 Lv = SkillGrowth_ArtsSkill_GetUnitLv(Row, N);
    const int32 Dir = SkillGrowth_ArtsSkill_GetUnitDirLv(Row, N);
    return _FindLevelAction(
        Action, true, [&](const FSkillActionRow& R) { return R.km_skill_lv == Lv && R.km_dir_level == Dir; });
}
BATTLE_FUNCTION(SkillGrowth_ArtsSkill_GetNextLvSkill, 2)

int32 SkillGrowth_ArtsSkill_Raw(int32 Character, int32 Action, int32 Amount)
{
    if (!_SkillChecks(Character, Action, Amount, true))
        return -1;
    const int32 Row = _ArtsRow(Character, Action);
    if (Row == -1)
        return -1;
    const int32 N = SkillGetData_GetSkillNumber(Action);
    // The amount goes in through AddExp2nd first and the level check follows, because the check
    // works on what has been stored. Swapped, a gain would not count until the next use.
    SkillGrowth_ArtsSkill_AddExp2nd(Row, N, Amount);
    if (SkillGrowth_ArtsSkill_LvUpCheck(Row, N, _GrowthType(Action)) == 1)
        if (const int32 Next = SkillGrowth_ArtsSkill_GetNextLvSkill(Row, Action); Next != -1)
            SkillGrowth_WriteNewSkillWork(Character, Next, 1, 0);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_ArtsSkill_Raw, 3)

int32 SkillGrowth_ArtsSkill_DirLvUpCheck(int32 Row, int32 Number)
{
    // The direction level can go up or down, and a single call can cross several levels. The
    // result is -1 for a fall, 1 for a rise and 0 for no change or no record.
    FArtsRecord* R = SkillData_Record<FArtsRecord>(PLANDTID_t_unit_skill_arts, Row, Number);
    if (!R)
        return 0;
    const int32 Low = SkillGrowth_ArtsSkill_GetNeedDirExp(-2);
    const int32 High = SkillGrowth_ArtsSkill_GetNeedDirExp(2);
    const int32 G = R->km_dir_lv;
    // The settled and the pending experience are judged as one total, held between the thresholds
    // of levels -2 and 2. Movement beyond either end is therefore dropped once a level change is
    // stored, instead of building up.
    const int32 Total = Clamp(appWrapAdd(R->km_dir_exp, R->km_dir_exp_2nd), Low, High);
    const int32 H = SkillGrowth_ArtsSkill_GetDirLv(Total);
    // With the level unchanged nothing is written back, so km_dir_exp_2nd keeps its pending amount
    // for the next call.
    if (H == G)
        return 0;
    int32 New;
    int32 Result;
    if (H < G)
    {
        // Falling from a positive level places the settled value one point under the threshold of
        // the level above the new one: from 2 to 1 it becomes the need of level 2 minus 1. Falling
        // from 0 or below, the new level's own threshold is used, so 0 to -1 gives the need of
        // level -1.
        New = G > 0 ? SkillGrowth_ArtsSkill_GetNeedDirExp(H + 1) - 1 : SkillGrowth_ArtsSkill_GetNeedDirExp(H);
        Result = -1;
    }
    else
    {
        // Mirror image of the fall. Rising from a negative level lands one point above the
        // threshold of the level below, so -2 to -1 gives the need of level -2 plus 1. From 0
        // upward it is the new level's own threshold.
        New = G < 0 ? SkillGrowth_ArtsSkill_GetNeedDirExp(H - 1) + 1 : SkillGrowth_ArtsSkill_GetNeedDirExp(H);
        Result = 1;
    }
    R->km_dir_exp = Clamp(New, Low, High);
    // The part of Total not covered by New stays pending, so the two fields still add up to Total
    // as long as neither clamp cuts in. With Total 130 and New 100, 30 stays pending.
    R->km_dir_exp_2nd = Clamp(appWrapSub(Total, New), Low, High);
    // The cast follows the field's declared type, so it stays correct if the width of km_dir_lv
    // changes.
    R->km_dir_lv = decltype(R->km_dir_lv)(H);
    return Result;
}
BATTLE_FUNCTION(SkillGrowth_ArtsSkill_DirLvUpCheck, 2)

int32 SkillGrowth_ArtsSkill_GetDirAcquireFlag(int32 Character, int32 Action)
{
    // A style outside the table counts as already acquired. SkillGrowth_ArtsSkill_Dir then
    // announces no first-time skill and tries to write no flag for it.
    const int32 Style = SkillGetData_GetEqStyle(Action);
    if (Style < 0 || Style >= SKILL_STYLE_COUNT)
        return 1;
    const int32 Dir = SkillGetData_GetDirLevel(Action);
    if (Dir < -2 || Dir > 2)
    {
        Battle_Assert(0, "Invalid arts_dir_level! (%d)", Dir);
        return 1;
    }
    const FArtsDirRecord* R = SkillData_Record<FArtsDirRecord>(
        PLANDTID_t_unit_skill_arts_dir, SkillGetSlabel_t_unit_skill_arts_dir(Character, Style),
        SkillGetData_GetSkillNumber(Action));
    // Direction levels -2 to 2 map to slots 0 to 4, so level -1 reads slot 1. The range check
    // above keeps the index inside those five slots. A missing record also answers 1, meaning
    // already acquired.
    return R ? R->km_dir_acquire[Dir + 2] : 1;
}
BATTLE_FUNCTION(SkillGrowth_ArtsSkill_GetDirAcquireFlag, 2)

int32 SkillGrowth_ArtsSkill_Dir(int32 Character, int32 Action, int32 Amount)
{
    if (!_SkillChecks(Character, Action, Amount, false))
        return -1;
    const int32 Row = _ArtsRow(Character, Action);
    if (Row == -1)
        return -1;
    const int32 N = SkillGetData_GetSkillNumber(Action);
    SkillGrowth_ArtsSkill_AddDirExp2nd(Row, N, Amount);
    // The check needs the amount just added, and the lookup below needs the direction level that
    // the check stores, so these three calls must keep their order.
    const int32 Change = SkillGrowth_ArtsSkill_DirLvUpCheck(Row, N);
    if (Change == 0)
        return -1;
    const int32 Next = SkillGrowth_ArtsSkill_GetNextLvSkill(Row, Action);
    if (Next == -1)
        return -1;
    // The entry written below carries 2 when the direction fell and 3 when it rose.
    const int32 Category = Change == -1 ? 2 : 3;
    // The flag is asked for Next, not for the action used, because it belongs to the direction
    // just reached. The first visit writes the entry with 1 and sets the flag; later visits to the
    // same direction write 0.
    if (SkillGrowth_ArtsSkill_GetDirAcquireFlag(Character, Next) == 0)
    {
        SkillGrowth_WriteNewSkillWork(Character, Next, 1, Category);
        SkillGrowth_ArtsSkill_WriteDirAquireFlag(Character, Next);
    }
    else
        SkillGrowth_WriteNewSkillWork(Character, Next, 0, Category);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_ArtsSkill_Dir, 3)

// ---- Magic ----

int32 SkillGrowth_MagicSkill(int32 Unit, int32 Action)
{
    _Magic(Unit, Action, SkillGrowthCommon_GetAllTargetLvdifHosei(Unit), false);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_MagicSkill, 2)

int32 SkillGrowth_MagicSkill_Ready(int32 Unit, int32 Target, int32 Action)
{
    _Magic(Unit, Action, SkillGetData_GetLvDifHosei(Unit, Target), true);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_MagicSkill_Ready, 3)

int32 SkillGrowth_MagicSkill_Raw(int32 Character, int32 Action, int32 Amount)
{
    if (!_SkillChecks(Character, Action, Amount, true))
        return -1;
    const int32 Row = SkillGetSlabel_t_unit_skill_magic_From_BtlAction(Character, Action);
    const int32 N = SkillGetData_GetSkillNumber(Action);
    // Unlike the arts adder, which asserts through _ArtsRow, a missing row or number ends this one
    // silently. The item adder does the same.
    if (Row == -1 || N == -1)
        return -1;
    SkillGrowth_MagicSkill_AddExp2(Row, N, Amount);
    // A level gained here writes no new-skill entry, as arts and items do; it leads to the chance
    // check with 2 instead.
    if (SkillGrowth_MagicSkill_LvUpCheck(Row, N, _GrowthType(Action)) == 1)
        SkillGrowth_MagicChance_GetFlagCheck(Character, 2);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_MagicSkill_Raw, 3)

int32 SkillGrowth_MagicSkill_GetNextLvSkill(int32 Row, int32 Action)
{
    const int32 Lv = SkillGrowth_MagicSkill_GetUnitLv(Row, SkillGetData_GetSkillNumber(Action));
    // Takes the first matching action in table order, while the arts and item lookups take the
    // last. The choice matters when several growing actions share a unique id and level.
    return _FindLevelAction(Action, false, [&](const FSkillActionRow& R) { return R.km_skill_lv == Lv; });
}
BATTLE_FUNCTION(SkillGrowth_MagicSkill_GetNextLvSkill, 2)

int32 SkillGrowth_MagicSkill_LevelUp(int32 Character, int32 Action)
{
    const FSkillActionRow* A = SkillData_Action(Action);
    FSkillRecord* R =
        A ? SkillData_MagicRecord(SkillGetSlabel_t_unit_skill_magic_From_BtlAction(Character, Action), Action)
          : nullptr;
    if (!R)
        return -1;
    // The level is set outright to that of the action, but experience is only ever raised. With a
    // need of 200, a stored 150 becomes 200 and a stored 250 stays, so progress already earned
    // beyond the threshold is kept.
    R->km_lv = A->km_skill_lv;
    const int32 Need = SkillGrowthCommon_GetNeedSkillExp(A->km_skill_lv, A->km_action_growth_type);
    if (R->km_exp < Need)
        R->km_exp = Need;
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_MagicSkill_LevelUp, 2)

// ---- Item skills ----

int32 SkillGrowth_ItemSkill(int32 Unit, int32 Action)
{
    _Item(Unit, Action, SkillGrowthCommon_GetAllTargetLvdifHosei(Unit));
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_ItemSkill, 2)

int32 SkillGrowth_ItemSkill_Ready(int32 Unit, int32 Target, int32 Action)
{
    _Item(Unit, Action, SkillGetData_GetLvDifHosei(Unit, Target));
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_ItemSkill_Ready, 3)

int32 SkillGrowth_ItemSkill_GetNextLevelSkill(int32 Row, int32 Action)
{
    // Reads the stored level, so it gives the right action only after the level check has run, as
    // SkillGrowth_ItemSkill_Raw does.
    const int32 Lv = SkillGrowth_ItemSkill_GetUnitLv(Row, SkillGetData_GetSkillNumber(Action));
    return _FindLevelAction(Action, true, [&](const FSkillActionRow& R) { return R.km_skill_lv == Lv; });
}
BATTLE_FUNCTION(SkillGrowth_ItemSkill_GetNextLevelSkill, 2)

int32 SkillGrowth_ItemSkill_Raw(int32 Character, int32 Action, int32 Amount)
{
    if (!_SkillChecks(Character, Action, Amount, true))
        return -1;
    const int32 Row = SkillGetSlabel_t_unit_skill_item_From_BtlAction(Character, Action);
    const int32 N = SkillGetData_GetSkillNumber(Action);
    if (Row == -1 || N == -1)
        return -1;
    SkillGrowth_ItemSkill_AddExp2nd(Row, N, Amount);
    if (SkillGrowth_ItemSkill_LvUpCheck(Row, N, _GrowthType(Action)) == 1)
        if (const int32 Next = SkillGrowth_ItemSkill_GetNextLevelSkill(Row, Action); Next != -1)
            SkillGrowth_WriteNewSkillWork(Character, Next, 1, 0);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_ItemSkill_Raw, 3)

// ---- Opening a category ----

int32 SkillGrowth_MgcCategory_CheckUsable_Raw(int32 Row, int32 Category)
{
    // A category counts as usable from base level 1 upward; level 0 gives 0.
    return SkillGrowth_MgcCategory_GetUnitLvBase_ActCate(Row, Category) > 0 ? 1 : 0;
}
BATTLE_FUNCTION(SkillGrowth_MgcCategory_CheckUsable_Raw, 2)

int32 SkillGrowth_MgcCategory_CheckUsable(int32 Character, int32 Category)
{
    return SkillGrowth_MgcCategory_CheckUsable_Raw(SkillGetSlabel_t_unit_skill_mgc_category(Character),
                                                   Category);
}
BATTLE_FUNCTION(SkillGrowth_MgcCategory_CheckUsable, 2)

int32 SkillGrowth_MgcCategory_OpenCategory_Raw(int32 Row, int32 Category, int32 Action)
{
    // The opening action sets the category's level: one that needs level 3 opens the category at
    // 3. The old level is overwritten without a comparison, so a caller that must not lower it has
    // to compare first.
    const int32 Lv = SkillData_Action(Action) ? SkillData_Action(Action)->km_need_act_category_lv : 0;
    SkillGrowth_MgcCategory_SetUnitLvBase_ActCate(Row, Category, Lv);
    if (FSkillLevelRecord* R = SkillData_Record<FSkillLevelRecord>(
            PLANDTID_t_unit_skill_mgc_category, Row,
            SkillGrowthCommon_ConvertActCategory_to_MgcCategoryCastNumber(Category)))
        R->km_exp = SkillGrowth_MgcCategory_GetNeedExp(Category, Lv);
    return 1;
}
BATTLE_FUNCTION(SkillGrowth_MgcCategory_OpenCategory_Raw, 3)

int32 SkillGrowth_ItemCategory_OpenCategory_Raw(int32 Row, int32 Category, int32 Action)
{
    const int32 Lv = SkillData_Action(Action) ? SkillData_Action(Action)->km_need_act_category_lv : 0;
    SkillGrowth_ItemCategory_SetUnitLvBase_ActCate(Row, Category, Lv);
    if (FSkillLevelRecord* R = SkillData_Record<FSkillLevelRecord>(
            PLANDTID_t_unit_skill_item_category, Row,
            SkillGrowthCommon_ConvertActCategory_to_ItemCategoryCastNumber(Category)))
        R->km_exp = SkillGrowth_ItemCategory_GetNeedExp(Category, Lv);
    return 1;
}
BATTLE_FUNCTION(SkillGrowth_ItemCategory_OpenCategory_Raw, 3)

int32 SkillGrowth_MgcCategory_OpenCategory(int32 Character, int32 Category, int32 Action)
{
    const int32 Row = SkillGetSlabel_t_unit_skill_mgc_category(Character);
    // A result of 0 means the character has no row and nothing was written; otherwise the Raw
    // version returns 1.
    return Row == -1 ? 0 : SkillGrowth_MgcCategory_OpenCategory_Raw(Row, Category, Action);
}
BATTLE_FUNCTION(SkillGrowth_MgcCategory_OpenCategory, 3)

int32 SkillGrowth_ItemCategory_OpenCategory(int32 Character, int32 Category, int32 Action)
{
    const int32 Row = SkillGetSlabel_t_unit_skill_item_category(Character);
    return Row == -1 ? 0 : SkillGrowth_ItemCategory_OpenCategory_Raw(Row, Category, Action);
}
BATTLE_FUNCTION(SkillGrowth_ItemCategory_OpenCategory, 3)

int32 SkillGrowth_OpenCategory_GetFirstSkill(int32 Category)
{
    int32 Best = -1;
    int32 BestLv = 0;
    for (int32 A = 0; A < SkillData_ActionCount(); ++A)
    {
        const FSkillActionRow* R = SkillData_Action(A);
        // Candidates are level 1 actions of the category that are not tied to a character or by
        // km_only_eq. Rows needing level 0 are skipped, since they would otherwise always win as
        // the lowest.
        if (R->km_skill_lv != 1 || R->km_need_act_category != Category || R->km_only_chara != -1 ||
            R->km_only_eq != -1 || R->km_need_act_category_lv == 0)
            continue;
        // The Best == -1 test lets the first candidate in, because no positive level is below the
        // starting BestLv of 0. The strict comparison keeps the earlier action on a tie: needs of
        // 5, 3 and 3 give the second one.
        if (Best == -1 || R->km_need_act_category_lv < BestLv)
        {
            Best = A;
            BestLv = R->km_need_act_category_lv;
        }
    }
    // A lowest need of exactly 100 is treated like having no first skill, and the caller gets -1.
    return Best == -1 || BestLv == 100 ? -1 : Best;
}
BATTLE_FUNCTION(SkillGrowth_OpenCategory_GetFirstSkill, 1)

namespace
{
int32 _Open(int32 Character, int32 Category, bool bMagic)
{
    const int32 First = SkillGrowth_OpenCategory_GetFirstSkill(Category);
    // The result is 1 here too, though nothing was opened, so callers cannot use it to tell
    // whether a skill was gained.
    if (First == -1)
        return 1;
    if (bMagic)
        SkillGrowth_MagicSkill_GetNewSkill(Character, First);
    else
        SkillGrowth_ItemSkill_GetNewSkill(Character, First);
    SkillGrowth_MakeUsable(Character, First, 1);
    // First is passed along because its required category level becomes the level at which the
    // category opens.
    if (bMagic)
        SkillGrowth_MgcCategory_OpenCategory(Character, Category, First);
    else
        SkillGrowth_ItemCategory_OpenCategory(Character, Category, First);
    return 1;
}
} // namespace

int32 SkillGrowth_OpenCategory_Magic(int32 Character, int32 Category)
{
    return _Open(Character, Category, true);
}
BATTLE_FUNCTION(SkillGrowth_OpenCategory_Magic, 2)

int32 SkillGrowth_OpenCategory_Item(int32 Character, int32 Category)
{
    return _Open(Character, Category, false);
}
BATTLE_FUNCTION(SkillGrowth_OpenCategory_Item, 2)

int32 SkillGrowth_OpenCategory(int32 Character, int32 Category)
{
    const FSkillCategoryRow* R = SkillData_Category(Category);
    if (!R || R->km_open_category_key == -1)
        return 0;
    const int32 Sub = Battle_Builtin(EBuiltin::_Prog_GetGlobalPlanDtN, 1, int32(R->km_open_category_key));
    // A match for the converted key means the character already has something of that category, so
    // it is not opened a second time and its level is not reset.
    if (SkillGrowthUsable_FindSameCategory(Character, Sub) >= 0)
        return 0;
    if (SkillGetData_GetIsMgcCateFlag_Raw(Category) == 1)
        return SkillGrowth_OpenCategory_Magic(Character, Category);
    if (SkillGetData_GetIsItemCateFlag_Raw(Category) == 1)
        return SkillGrowth_OpenCategory_Item(Character, Category);
    return 0;
}
BATTLE_FUNCTION(SkillGrowth_OpenCategory, 2)

// ---- Unison magic ----

int32 SkillGrowth_MgcCategory_UnisonMagic(int32 Character, int32 Action)
{
    const FSkillActionRow* A = SkillData_Action(Action);
    if (!A ||
        !_RowInside(PLANDTID_t_unit_skill_magic, SkillGetSlabel_t_unit_skill_magic(Character, SKILL_KINKI)))
        return -1;
    // The last argument is 1 here, where the unison skill is new to the character, and 0 in
    // SkillGrowth_MagicSkill_UnisonMagic, which raises one already held.
    SkillGrowth_WriteNewSkillWork_Raw(SkillGetSlabel_t_unit_battle_new_skill(Character), Action, 0, 1);
    SkillGrowth_MakeUsable(Character, Action, 1);
    // This comparison protects the category, since the opening call overwrites the level. A base
    // level of 2 with a need of 3 is raised to 3; a base level of 5 is left alone.
    if (SkillGrowth_MgcCategory_GetUnitLvBase(Character, SKILL_KINKI) < A->km_need_act_category_lv)
        SkillGrowth_MgcCategory_OpenCategory_Raw(SkillGetSlabel_t_unit_skill_mgc_category(Character),
                                                 SKILL_KINKI, Action);
    if (FSkillRecord* R =
            SkillData_MagicRecord(SkillGetSlabel_t_unit_skill_magic(Character, SKILL_KINKI), Action))
    {
        // Experience starts at the threshold for the action's level, capped at the overall
        // maximum.
        R->km_exp = Min(SkillGrowthCommon_GetNeedSkillExp(A->km_skill_lv, A->km_action_growth_type),
                        SkillGrowthCommon_GetSkillExpMax());
        R->km_lv = A->km_skill_lv;
    }
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_MgcCategory_UnisonMagic, 2)

int32 SkillGrowth_MagicSkill_UnisonMagic(int32 Character, int32 Action)
{
    const FSkillActionRow* A = SkillData_Action(Action);
    const int32 Row = SkillGetSlabel_t_unit_skill_magic_From_BtlAction(Character, Action);
    const int32 N = SkillGetData_GetSkillNumber(Action);
    // A skill already at the action's level or above is left alone, so repeating the same unison
    // magic changes nothing. At stored level 3, an action of level 3 returns here and one of level
    // 4 goes on.
    if (!A || SkillGrowth_MagicSkill_GetUnitLv(Row, N) >= A->km_skill_lv)
        return -1;
    SkillGrowth_MagicSkill_SetUnitExp(
        Row, N, SkillGrowthCommon_GetNeedSkillExp(A->km_skill_lv, A->km_action_growth_type));
    SkillGrowth_MagicSkill_SetUnitLv(Row, N, A->km_skill_lv);
    SkillGrowth_WriteNewSkillWork_Raw(SkillGetSlabel_t_unit_battle_new_skill(Character), Action, 0, 0);
    SkillGrowth_MakeUsable(Character, Action, 1);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_MagicSkill_UnisonMagic, 2)

int32 SkillGrowth_UnisonMagic_Raw(int32 Character, int32 Action)
{
    if (!_RowInside(PLANDTID_t_unit_skill_mgc_category,
                    SkillGetSlabel_t_unit_skill_mgc_category(Character)) ||
        SkillGetData_GetNeedActCategory(Action) != SKILL_KINKI)
        return -1;
    // A negative result means the character has no skill with the same id yet, so the category may
    // need opening too. Otherwise only the existing skill's level is raised.
    if (SkillGrowth_SkillUsable_FindSameIdSkill(Character, Action) < 0)
        return SkillGrowth_MgcCategory_UnisonMagic(Character, Action);
    return SkillGrowth_MagicSkill_UnisonMagic(Character, Action);
}
BATTLE_FUNCTION(SkillGrowth_UnisonMagic_Raw, 2)

int32 SkillGrowth_UnisonMagic(int32 Unit, int32 Action)
{
    // Units are grouped in blocks of five, and the growth goes to the first of the block: unit 13
    // gives 13 - 3 = 10. The character and the no-growth check below both refer to that unit, not
    // to the one passed in.
    const int32 Leader = Unit - Unit % 5;
    if (Leader < 0 || !_RowInside(PLANDTID_t_unit_battle, Leader))
        return -1;
    const int32 C = SkillData_CharacterOfUnit(Leader);
    if (C < 0 || UnitGrowthCommon_CheckNoGrowthBattleUnit(Leader) == 1)
        return -1;
    return SkillGrowth_UnisonMagic_Raw(C, Action);
}
BATTLE_FUNCTION(SkillGrowth_UnisonMagic, 2)
