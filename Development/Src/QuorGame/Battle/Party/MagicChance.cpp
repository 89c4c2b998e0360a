// The magic chance: the rolls of a battle, the candidate list after a won
// battle, the rank rules, the level bonus, the draw and what the chosen magic
// does to the character's tables.
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Party/SkillGrowth.h"
#include "Platform/Core/Math.h"

namespace
{
// Entries used per row of t_temp_work. The rows are treated as one long array, so filling,
// counting and drawing must agree on this width.
constexpr int32 TempWidth = 16;
// A row of define_battle_sys_mcodds, not a percentage; _Odds turns it into one.
constexpr int32 LevelBonusOdds = 4;

const FQuorPlanDatabattle_action_rankSt* _Rank(int32 Rank)
{
    // Also serves as the test for whether a rank exists: callers compare the result with null.
    return BattleRecord_FindRow<const FQuorPlanDatabattle_action_rankSt>(PLANDTID_battle_action_rank, Rank);
}

int32 _Odds(int32 Row)
{
    const auto* O = BattleRecord_FindRow<const FQuorPlanDatadefine_battle_sys_mcoddsSt>(
        PLANDTID_define_battle_sys_mcodds, Row);
    // A missing row counts as odds of 0, so the level bonus is not granted.
    return O ? O->km_mc_odds : 0;
}

bool _IsUsable(int32 Character, int32 Action)
{
    return SkillGrowth_SkillUsable_FindSameSkill(Character, Action) >= 0;
}

// Every action of a magic category, in row order.
template <class FVisit> void _EachCategoryAction(int32 Category, FVisit Visit)
{
    // Relies on every index below SkillData_ActionCount having an action row, as the result is
    // used without a null test.
    for (int32 A = 0; A < SkillData_ActionCount(); ++A)
        if (SkillData_Action(A)->km_need_act_category == Category)
            Visit(A);
}

// Every magic category but the forbidden one that the character can use.
template <class FVisit> void _EachUsableCategory(int32 Character, FVisit Visit)
{
    // The row of the category table depends on the character alone, so it is looked up once before
    // the loop.
    const int32 Row = SkillGetSlabel_t_unit_skill_mgc_category(Character);
    for (int32 C = 0; C < SkillData_CategoryCount(); ++C)
        if (C != SKILL_KINKI && SkillGetData_GetIsMgcCateFlag_Raw(C) == 1 &&
            SkillGrowth_MgcCategory_CheckUsable_Raw(Row, C) == 1)
            Visit(C);
}
} // namespace

// ---- t_temp_work ----

int32 SkillGrowth_TempWork_Add(int32 Value)
{
    // -1 marks a free entry and therefore cannot be stored as a value. The first free entry is
    // taken, which keeps the filled ones together at the front. With no room left the value is
    // dropped and -1 returned.
    for (int32 R = 0; R < PartyData_RowCount(PLANDTID_t_temp_work); ++R)
        for (int32 I = 0; I < TempWidth; ++I)
            if (Common_GetTempArray(R, I) == -1)
                return Common_SetTempArray(R, I, Value);
    return -1;
}

int32 SkillGrowth_TempWork_CountFilled()
{
    // The draw uses this count as its upper limit, so it is right only while the filled entries
    // have no gaps between them.
    int32 Filled = 0;
    for (int32 R = 0; R < PartyData_RowCount(PLANDTID_t_temp_work); ++R)
        for (int32 I = 0; I < TempWidth; ++I)
            Filled += Common_GetTempArray(R, I) != -1 ? 1 : 0;
    return Filled;
}

int32 SkillGrowthCommon_InitTempWork()
{
    // Must run before each new set of candidates is gathered, since the adding functions append to
    // whatever is there.
    for (int32 R = 0; R < PartyData_RowCount(PLANDTID_t_temp_work); ++R)
        Common_ClearTempArray(R, -1);
    return -1;
}
BATTLE_FUNCTION(SkillGrowthCommon_InitTempWork, 0)

// ---- Rolls ----

int32 SkillGrowth_MagicChance_GetFlagCheck(int32 Character, int32 OddsRow)
{
    // The outcome is left in the flag row and the return value is -1 in every case. A failed roll
    // does not clear the flags, so one success survives the later rolls.
    FMagicChanceFlagRow* F = SkillData_MagicChanceFlag(Character);
    const auto* Odds = BattleRecord_FindRow<const FQuorPlanDatadefine_battle_sys_mcoddsSt>(
        PLANDTID_define_battle_sys_mcodds, OddsRow);
    if (!F || !Odds)
        return -1;
    // The comparison is strict: with odds of 30, rolls 0 to 29 succeed and 30 does not, and odds
    // of 0 cannot succeed.
    if (Battle_Random(100) < Odds->km_mc_odds)
    {
        F->km_chance_on = 1;
        F->km_chance_me_effect = 1;
    }
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_GetFlagCheck, 2)

// ---- The candidate list ----

int32 SkillGrowth_MagicChance_GetUnitMagicRank(int32 Character, int32 Category)
{
    // Takes the highest rank among the character's usable actions of the category. -1 means there
    // are none; GetNewSkillCheck treats that as rank 0.
    const FSkillUsableRow* U = SkillData_Usable(Character);
    int32 Rank = -1;
    if (U)
        for (int32 E = 0; E < SKILL_USABLE_COUNT; ++E)
            if (const FSkillActionRow* A = SkillData_Action(U->km_action[E]);
                A && A->km_need_act_category == Category)
                Rank = Max(Rank, int32(A->km_skill_rank));
    return Rank;
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_GetUnitMagicRank, 2)

int32 SkillGrowth_MagicChance_AddAction_FindVoidSlot(int32 Row)
{
    // -1 covers both a full list and a missing row, so the caller cannot tell them apart.
    const auto* L =
        BattleRecord_FindRow<const FMagicChanceListRow>(PLANDTID_t_unit_magic_chance_get_skill, Row);
    if (L)
        for (int32 I = 0; I < MAGIC_CHANCE_COUNT; ++I)
            if (L->km_get_skill[I] == -1)
                return I;
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_AddAction_FindVoidSlot, 1)

int32 SkillGrowth_MagicChance_AddAction_Raw(int32 Row, int32 Action, int32 Index)
{
    // A missing row or an index outside the list is ignored, and the result is -1 either way. It
    // says nothing about whether the action was stored.
    auto* L = BattleRecord_FindRow<FMagicChanceListRow>(PLANDTID_t_unit_magic_chance_get_skill, Row);
    if (L && Index >= 0 && Index < MAGIC_CHANCE_COUNT)
        L->km_get_skill[Index] = s_short(Action);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_AddAction_Raw, 3)

int32 SkillGrowth_MagicChance_AddAction(int32 Character, int32 Action)
{
    // Duplicates are not looked for; an action added twice takes two slots and is drawn twice as
    // often. A successful add also returns -1, so the result must not be used as a success test.
    const int32 Row = SkillGetSlabel_t_unit_magic_chance_get_skill(Character);
    const int32 Index = SkillGrowth_MagicChance_AddAction_FindVoidSlot(Row);
    if (Index == -1)
    {
        Battle_Assert(
            0, "Invalid t_unit_magic_chance_get_skill! \n please add index to t_unit_magic_chance_get_skill");
        return -1;
    }
    return SkillGrowth_MagicChance_AddAction_Raw(Row, Action, Index);
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_AddAction, 2)

int32 SkillGrowth_MagicChance_IsExistGetSkill(int32 Character)
{
    if (const FMagicChanceListRow* L = SkillData_MagicChanceList(Character))
        for (const s_short A : L->km_get_skill)
            if (A != -1)
                return 1;
    return 0;
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_IsExistGetSkill, 1)

int32 SkillGrowth_MagicChance_GetNewSkillCheck_Magic(int32, int32 Action)
{
    // Depends on the action alone, which is why the character parameter is unnamed. Actions above
    // level 1 are left to LevelUpCheck.
    const FSkillActionRow* A = SkillData_Action(Action);
    return A && A->km_no_growth == 0 && SkillGrowthCommon_CheckIsMagic(Action) == 1 &&
                   SkillGetData_GetIsMgcCateFlag_Raw(A->km_need_act_category) == 1 && A->km_skill_lv <= 1
               ? 1
               : 0;
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_GetNewSkillCheck_Magic, 2)

int32 SkillGrowth_MagicChance_GetNewSkillCheck_CharaOnly(int32 Character, int32 Action)
{
    const FSkillActionRow* A = SkillData_Action(Action);
    // An action bound to no character passes at once. A bound one must belong to this character
    // and not be usable yet, otherwise it would be offered again after each battle.
    return A && (A->km_only_chara == -1 ||
                 (SkillGrowthCommon_CheckCharaOnly(Character, Action) == 1 && !_IsUsable(Character, Action)))
               ? 1
               : 0;
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_GetNewSkillCheck_CharaOnly, 2)

int32 SkillGrowth_MagicChance_GetNewSkillCheck_EqOnly(int32 Character, int32 Action)
{
    const FSkillActionRow* A = SkillData_Action(Action);
    if (!A)
        return 0;
    // An equipment restriction is judged first, so an action bound to both equipment and a
    // character is handled here. It must suit the character's equipment and not be usable yet.
    if (A->km_only_eq != -1)
        return SkillGrowthCommon_CheckEqOnly(Character, Action) == 1 && !_IsUsable(Character, Action) ? 1 : 0;
    // An action bound to nothing is new while the character's level in it is 0. The learned level
    // is used here, not the list of usable actions.
    if (A->km_only_chara == -1)
        return SkillGrowth_MagicSkill_GetUnitLv(
                   SkillGetSlabel_t_unit_skill_magic_From_BtlAction(Character, Action), A->km_skill_number) ==
                       0
                   ? 1
                   : 0;
    // Bound to a character only: GetNewSkillCheck_CharaOnly makes that decision, so this check
    // lets it through.
    return 1;
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_GetNewSkillCheck_EqOnly, 2)

int32 SkillGrowth_MagicChance_GetNewSkillCheck_Raw(int32 Character, int32 Action)
{
    return SkillGrowth_MgcCategory_CheckNeedCategoryLv(Character, Action);
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_GetNewSkillCheck_Raw, 2)

int32 SkillGrowth_MagicChance_GetNewSkillCheck(int32 Character, int32 Action, int32 Rank)
{
    if (!PartyData_Character(Character))
    {
        Battle_Assert(0, "Invalid character! (t_unit_param : index = %d)", Character);
        return 0;
    }
    const FSkillActionRow* A = SkillData_Action(Action);
    if (!A)
    {
        Battle_Assert(0, "Invalid battle action! (battle_action_data : index = %d)", Action);
        return 0;
    }
    // A character with no magic in the category arrives with -1 and is offered rank 0, which is
    // how a first spell can be found.
    if (Rank == -1)
        Rank = 0;
    if (!_Rank(Rank))
    {
        Battle_Assert(0, "Invalid unit magic rank! (%d)", Rank);
        return 0;
    }
    // The rank must match exactly, so lower ranks that were skipped are not offered either.
    // Passing all the checks is what puts the action on the list.
    if (SkillGrowth_MagicChance_GetNewSkillCheck_Magic(Character, Action) != 1 || A->km_skill_rank != Rank ||
        SkillGrowth_MagicChance_GetNewSkillCheck_CharaOnly(Character, Action) != 1 ||
        SkillGrowth_MagicChance_GetNewSkillCheck_EqOnly(Character, Action) != 1 ||
        SkillGrowth_MagicChance_GetNewSkillCheck_Raw(Character, Action) != 1)
        return 0;
    // Despite being a check, this writes to the character's list. Calling it twice for the same
    // action adds it twice.
    SkillGrowth_MagicChance_AddAction(Character, Action);
    return 1;
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_GetNewSkillCheck, 3)

int32 SkillGrowth_MagicChance_LevelUpCheck(int32 Character, int32 Action)
{
    const FSkillActionRow* A = SkillData_Action(Action);
    if (!A || A->km_no_growth != 0 || SkillGrowthCommon_CheckIsMagic(Action) != 1 || A->km_skill_number == -1)
        return -1;
    const FSkillRecord* R =
        SkillData_MagicRecord(SkillGetSlabel_t_unit_skill_magic_From_BtlAction(Character, Action), Action);
    // The action stands for the level to be reached. The magic must be learned, still below that
    // level, and its experience must equal the need for that level exactly. With a need of 200,
    // neither 199 nor 201 puts the action on the list.
    if (R && R->km_lv >= 1 && R->km_lv < A->km_skill_lv &&
        R->km_exp == SkillGrowthCommon_GetNeedSkillExp(A->km_skill_lv, A->km_action_growth_type))
        SkillGrowth_MagicChance_AddAction(Character, Action);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_LevelUpCheck, 2)

int32 SkillGrowth_MagicChance_RankUpCheck_GetNextRank(int32 Category, int32 Rank)
{
    int32 Next = -1;
    _EachCategoryAction(Category,
                        [&](int32 Action)
                        {
                            // Looks for the nearest rank above the given one, not simply Rank + 1.
                            // If a category has ranks 0, 2 and 3, rank 0 leads to 2.
                            const FSkillActionRow* A = SkillData_Action(Action);
                            if (A->km_no_growth == 0 && A->km_skill_rank > Rank &&
                                (Next == -1 || A->km_skill_rank < Next))
                                Next = A->km_skill_rank;
                        });
    // A rank without a row in battle_action_rank has no rules to be tested against, so it counts
    // as no next rank. RankUpCheck depends on this when it reads the row.
    return Next != -1 && _Rank(Next) ? Next : -1;
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_RankUpCheck_GetNextRank, 2)

int32 SkillGrowth_MagicChance_RankUpCheck(int32 Character, int32 Category, int32 Rank)
{
    const int32 Next = SkillGrowth_MagicChance_RankUpCheck_GetNextRank(Category, Rank);
    if (Next == -1)
        return -1;
    // Keeps the byte offsets below inside the requirement pairs. A category without a higher rank
    // has already left above, without a warning.
    if (Category < SKILL_MGC_FIRST || Category > SKILL_MGC_LAST)
    {
        Battle_Builtin(EBuiltin::_Prog_Warning, 3, 0,
                       "Invalid magic category! (battle_act_skill_category: index = %d)", Category);
        return -1;
    }
    // The requirements are read by byte position: from byte 5 on, each category has a pair of
    // needed level and needed count. The category two after SKILL_MGC_FIRST uses bytes 9 and 10.
    // Any change to the layout of this row moves these offsets.
    const uint8* Bytes = reinterpret_cast<const uint8*>(_Rank(Next));
    const int32 NeedLv = Bytes[5 + 2 * (Category - SKILL_MGC_FIRST)];
    const int32 NeedCount = Bytes[6 + 2 * (Category - SKILL_MGC_FIRST)];
    const FSkillUsableRow* U = SkillData_Usable(Character);
    int32 Count = 0;
    if (U)
        for (int32 E = 0; E < SKILL_USABLE_COUNT; ++E)
        {
            const int32 Action = U->km_action[E];
            const FSkillActionRow* A = SkillData_Action(Action);
            // Only actions of the current rank count towards the next one; magic of other ranks
            // does not help, however high its level.
            if (!A || A->km_need_act_category != Category || A->km_skill_rank != Rank ||
                A->km_skill_number == -1)
                continue;
            const FSkillRecord* R = SkillData_MagicRecord(
                SkillGetSlabel_t_unit_skill_magic_From_BtlAction(Character, Action), Action);
            if (R && R->km_lv >= NeedLv)
                ++Count;
        }
    // With a needed level of 3 and a needed count of 2, magics at levels 3, 4 and 1 give a count
    // of 2 and open the next rank. A needed count of 0 opens it without any.
    return Count >= NeedCount ? Next : -1;
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_RankUpCheck, 3)

int32 SkillGrowth_MagicChance_MakeList_Raw(int32 Character, int32 Category)
{
    // Builds the candidates of one category. The rank is read once up front and then used for the
    // new skills and for the step to the next rank.
    const int32 Rank = SkillGrowth_MagicChance_GetUnitMagicRank(Character, Category);
    int32 Added = 0;
    _EachCategoryAction(Category,
                        [&](int32 Action)
                        {
                            Added += SkillGrowth_MagicChance_GetNewSkillCheck(Character, Action, Rank);
                            SkillGrowth_MagicChance_LevelUpCheck(Character, Action);
                        });
    // Only new skills are counted. The next rank is tried when the current one has nothing new
    // left, even if level-ups were listed.
    if (Added > 0)
        return -1;
    const int32 Next = SkillGrowth_MagicChance_RankUpCheck(Character, Category, Rank);
    if (Next != -1 && _Rank(Next))
        _EachCategoryAction(Category, [&](int32 Action)
                            { SkillGrowth_MagicChance_GetNewSkillCheck(Character, Action, Next); });
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_MakeList_Raw, 2)

int32 SkillGrowth_MagicChance_MakeList(int32 Character)
{
    // Entries are added to the free slots of the character's list, which is not emptied here. It
    // should be empty on entry, as older entries would take part in the draw.
    _EachUsableCategory(Character, [&](int32 C) { SkillGrowth_MagicChance_MakeList_Raw(Character, C); });
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_MakeList, 1)

// ---- The level bonus ----

int32 SkillGrowth_MagicChance_LevelBonus_AddTempWork_Raw(int32 Action)
{
    // Only row 0 is used, unlike SkillGrowth_TempWork_Add, so a category can supply at most 16
    // candidates; further ones are dropped.
    for (int32 I = 0; I < TempWidth; ++I)
        if (Common_GetTempArray(0, I) == -1)
            return Common_SetTempArray(0, I, Action);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_LevelBonus_AddTempWork_Raw, 1)

int32 SkillGrowth_MagicChance_LevelBonus_AddTempWork(int32 Character, int32 Category)
{
    const FSkillUsableRow* U = SkillData_Usable(Character);
    if (U)
        for (int32 E = 0; E < SKILL_USABLE_COUNT; ++E)
            if (const FSkillActionRow* A = SkillData_Action(U->km_action[E]);
                A && A->km_need_act_category == Category && A->km_only_chara == -1 && A->km_only_eq == -1)
                SkillGrowth_MagicChance_LevelBonus_AddTempWork_Raw(U->km_action[E]);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_LevelBonus_AddTempWork, 2)

int32 SkillGrowth_MagicChance_LevelBonus_GetNextLvSkill(int32 Action)
{
    // The next level is a separate action with the same km_unique_id and a level exactly one
    // higher. At the top level no such action exists and the result is -1.
    const FSkillActionRow* Given = SkillData_Action(Action);
    if (!Given)
        return -1;
    for (int32 A = 0; A < SkillData_ActionCount(); ++A)
    {
        const FSkillActionRow* R = SkillData_Action(A);
        if (R->km_no_growth == 0 && R->km_unique_id == Given->km_unique_id &&
            R->km_skill_lv == Given->km_skill_lv + 1)
            return A;
    }
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_LevelBonus_GetNextLvSkill, 1)

int32 SkillGrowth_MagicChance_LevelBonus_WriteGrowth(int32 Character, int32 Action)
{
    const int32 Next = SkillGrowth_MagicChance_LevelBonus_GetNextLvSkill(Action);
    if (Next == -1)
        return 0;
    SkillGrowth_MagicChance_AddAction(Character, Next);
    return 1;
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_LevelBonus_WriteGrowth, 2)

int32 SkillGrowth_MagicChance_LevelBonus_Raw(int32 Character, int32 Category)
{
    // Each category has its own roll.
    if (Battle_Random(100) >= _Odds(LevelBonusOdds))
        return 0;
    // The order matters: clear, gather, then draw. Without the clearing, candidates of the
    // previous category could be drawn for this one.
    SkillGrowthCommon_InitTempWork();
    SkillGrowth_MagicChance_LevelBonus_AddTempWork(Character, Category);
    const int32 Drawn = SkillGrowth_MagicChance_SelectGrowth_Raw();
    // There is one draw only. If the drawn magic has no next level, WriteGrowth answers 0 and the
    // category gets no bonus, even if other candidates could have risen.
    return Drawn == -1 ? 0 : SkillGrowth_MagicChance_LevelBonus_WriteGrowth(Character, Drawn);
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_LevelBonus_Raw, 2)

int32 SkillGrowth_MagicChance_LevelBonus(int32 Character)
{
    // The loop goes on after a success, so several categories can each add a level-up to the list.
    int32 Any = 0;
    _EachUsableCategory(Character,
                        [&](int32 C)
                        {
                            if (SkillGrowth_MagicChance_LevelBonus_Raw(Character, C) == 1)
                                Any = 1;
                        });
    return Any;
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_LevelBonus, 1)

// ---- Selection ----

int32 SkillGrowth_MagicChance_SelectGrowth_InitTempWork()
{
    return SkillGrowthCommon_InitTempWork();
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_SelectGrowth_InitTempWork, 0)

int32 SkillGrowth_MagicChance_SelectGrowth_AddAction_to_TempWork(int32 Action)
{
    SkillGrowth_TempWork_Add(Action);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_SelectGrowth_AddAction_to_TempWork, 1)

int32 SkillGrowth_MagicChance_SelectGrowth_Raw()
{
    const int32 Filled = SkillGrowth_TempWork_CountFilled();
    // Leaves before the roll, which needs at least one entry to choose from.
    if (Filled == 0)
        return -1;
    const int32 Pick = Battle_Random(Filled);
    // Turns the flat position back into row and entry: a pick of 18 is row 1, entry 2. Every
    // filled entry has the same chance.
    return Common_GetTempArray(Pick / TempWidth, Pick % TempWidth);
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_SelectGrowth_Raw, 0)

namespace
{
// The candidate groups in order of priority.
enum class ECandidate : int32
{
    CharaOnly,
    EqOnly,
    Plain,
    LevelUp,
    Count
};
ECandidate _GroupOf(const FSkillActionRow& A)
{
    // The level is tested before the restrictions, so a bound magic above level 1 competes as a
    // level-up. One bound to both a character and equipment falls under CharaOnly.
    if (A.km_skill_lv > 1)
        return ECandidate::LevelUp;
    if (A.km_only_chara != -1)
        return ECandidate::CharaOnly;
    return A.km_only_eq != -1 ? ECandidate::EqOnly : ECandidate::Plain;
}
// Puts the candidates of a group (Any: every new skill) and rank into t_temp_work.
void _AddCandidates(int32 Character, int32 Rank, bool (*Takes)(const FSkillActionRow&))
{
    // List entries without an action row are skipped. Only the exact rank is taken, so the caller
    // has to work out the highest one first.
    if (const FMagicChanceListRow* L = SkillData_MagicChanceList(Character))
        for (const s_short Action : L->km_get_skill)
            if (const FSkillActionRow* A = SkillData_Action(Action);
                A && A->km_skill_rank == Rank && Takes(*A))
                SkillGrowth_MagicChance_SelectGrowth_AddAction_to_TempWork(Action);
}
} // namespace

int32 SkillGrowth_MagicChance_SelectGrowth_NewSkill(int32 Character, int32 Rank, int32 Type)
{
    // Type 0 takes character-bound, 1 equipment-bound and 2 all new skills. These filters overlap:
    // type 1 also accepts an action bound to a character as well. SelectGrowth therefore brings
    // its own narrower filters for its second and third groups.
    static bool (*const Takes[3])(const FSkillActionRow&) = {
        [](const FSkillActionRow& A) { return A.km_skill_lv <= 1 && A.km_only_chara != -1; },
        [](const FSkillActionRow& A) { return A.km_skill_lv <= 1 && A.km_only_eq != -1; },
        [](const FSkillActionRow& A) { return A.km_skill_lv <= 1; },
    };
    // Another Type adds nothing and is not reported.
    if (Type >= 0 && Type < 3)
        _AddCandidates(Character, Rank, Takes[Type]);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_SelectGrowth_NewSkill, 3)

int32 SkillGrowth_MagicChance_SelectGrowth_LvUpSkill(int32 Character, int32 Rank)
{
    _AddCandidates(Character, Rank, [](const FSkillActionRow& A) { return A.km_skill_lv > 1; });
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_SelectGrowth_LvUpSkill, 2)

int32 SkillGrowth_MagicChance_WriteGrowthResult(int32 Character, int32 Action)
{
    const FSkillActionRow* A = SkillData_Action(Action);
    if (!A)
        return -1;
    // A level-up enters the new-skill work itself before raising the level, while a new skill goes
    // through SkillGrowth_GetNewSkill. Both are then made usable.
    if (A->km_skill_lv > 1)
    {
        SkillGrowth_WriteNewSkillWork_Raw(SkillGetSlabel_t_unit_battle_new_skill(Character), Action, 0, 0);
        SkillGrowth_MagicSkill_LevelUp(Character, Action);
    }
    else
        SkillGrowth_GetNewSkill(Character, Action);
    SkillGrowth_MakeUsable(Character, Action, 1);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_WriteGrowthResult, 2)

int32 SkillGrowth_MagicChance_SelectGrowth(int32 Character)
{
    // Finds the highest rank present in each group in one pass. bAny records whether a group has a
    // member, so the rank itself need not be read as a sign of that.
    int32 Top[int32(ECandidate::Count)] = {-1, -1, -1, -1};
    bool bAny[int32(ECandidate::Count)] = {};
    if (const FMagicChanceListRow* L = SkillData_MagicChanceList(Character))
        for (const s_short Action : L->km_get_skill)
            if (const FSkillActionRow* A = SkillData_Action(Action))
            {
                const int32 G = int32(_GroupOf(*A));
                Top[G] = bAny[G] ? Max(Top[G], int32(A->km_skill_rank)) : A->km_skill_rank;
                bAny[G] = true;
            }
    // t_temp_work may still hold the candidates of the last level bonus, so it is cleared before
    // the real candidates go in.
    SkillGrowth_MagicChance_SelectGrowth_InitTempWork();
    // The first group with a member wins outright, whatever the ranks of the others. With plain
    // magics of ranks 1 and 2 and a level-up of rank 3 on the list, only the plain ones of rank 2
    // are drawn from.
    if (bAny[int32(ECandidate::CharaOnly)])
        SkillGrowth_MagicChance_SelectGrowth_NewSkill(Character, Top[int32(ECandidate::CharaOnly)], 0);
    else if (bAny[int32(ECandidate::EqOnly)])
        _AddCandidates(Character, Top[int32(ECandidate::EqOnly)],
                       [](const FSkillActionRow& A)
                       { return A.km_skill_lv <= 1 && A.km_only_chara == -1 && A.km_only_eq != -1; });
    else if (bAny[int32(ECandidate::Plain)])
        _AddCandidates(Character, Top[int32(ECandidate::Plain)],
                       [](const FSkillActionRow& A)
                       { return A.km_skill_lv <= 1 && A.km_only_chara == -1 && A.km_only_eq == -1; });
    else if (bAny[int32(ECandidate::LevelUp)])
        SkillGrowth_MagicChance_SelectGrowth_LvUpSkill(Character, Top[int32(ECandidate::LevelUp)]);
    else
    {
        // Reached when the list has no entry with an action row; callers are expected to have
        // filled it first.
        Battle_Assert(0, "You cannot call this function if there is no get magic!");
        return -1;
    }
    const int32 Drawn = SkillGrowth_MagicChance_SelectGrowth_Raw();
    if (Drawn != -1)
        SkillGrowth_MagicChance_WriteGrowthResult(Character, Drawn);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_SelectGrowth, 1)

int32 SkillGrowth_MagicChance(int32 Character)
{
    FMagicChanceFlagRow* F = SkillData_MagicChanceFlag(Character);
    // Runs only for a character whose chance was switched on by an earlier roll.
    if (!F || F->km_chance_on != 1)
        return -1;
    SkillGrowth_MagicChance_MakeList(Character);
    // The level bonus is a fallback: it is rolled only if the list is still empty. When that
    // yields nothing either, the chance is switched off again.
    if (SkillGrowth_MagicChance_IsExistGetSkill(Character) == 0 &&
        SkillGrowth_MagicChance_LevelBonus(Character) == 0)
    {
        F->km_chance_on = 0;
        return -1;
    }
    // Character 0 gets the list but no draw, and its flag stays on.
    // Script_SkillGrowth_MagicChance_GetSkill is the call that gives that character a chosen
    // action.
    if (Character != 0)
        SkillGrowth_MagicChance_SelectGrowth(Character);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_MagicChance, 1)

int32 Script_SkillGrowth_MagicChance_GetSkill(int32 Action)
{
    const FSkillActionRow* A = SkillData_Action(Action);
    if (!A)
        return -1;
    // Applies the action to character 0, with three outcomes. A level-up raises the level, makes
    // the action usable and logs it. A character-bound action is only made usable, with no log
    // entry from here. Any other is added to the usable actions and logged.
    if (A->km_skill_lv > 1)
    {
        SkillGrowth_MagicSkill_LevelUp(0, Action);
        SkillGrowth_MakeUsable(0, Action, 1);
        SkillGrowth_SetResultLog_MagicChance(Action);
    }
    else if (A->km_only_chara != -1)
        SkillGrowth_MakeUsable(0, Action, 0);
    else
    {
        // An equipment-bound magic becomes usable without being recorded as learned.
        if (A->km_only_eq == -1)
            SkillGrowth_MagicSkill_GetNewSkill(0, Action);
        SkillGrowth_SkillUsable_AddSkill(0, Action, 1);
        SkillGrowth_SetResultLog_MagicChance(Action);
    }
    return -1;
}
BATTLE_FUNCTION(Script_SkillGrowth_MagicChance_GetSkill, 1)

// ---- The chance effect flag ----

int32 SkillGrowth_MagicChance_GetChanceMeEffectFlag_Raw2nd(int32 Row)
{
    // Raw2nd takes a row of the flag table, Raw a character, and the version without a suffix a
    // battle unit; each converts its argument and calls the next. A missing row reads as 0.
    const auto* F = BattleRecord_FindRow<const FMagicChanceFlagRow>(PLANDTID_t_unit_magic_chance_flag, Row);
    return F ? F->km_chance_me_effect : 0;
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_GetChanceMeEffectFlag_Raw2nd, 1)

int32 SkillGrowth_MagicChance_SetChanceMeEffectFlag_Raw2nd(int32 Row, int32 Value)
{
    if (auto* F = BattleRecord_FindRow<FMagicChanceFlagRow>(PLANDTID_t_unit_magic_chance_flag, Row))
        F->km_chance_me_effect = u_char(Value);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_SetChanceMeEffectFlag_Raw2nd, 2)

int32 SkillGrowth_MagicChance_GetChanceMeEffectFlag_Raw(int32 Character)
{
    return SkillGrowth_MagicChance_GetChanceMeEffectFlag_Raw2nd(
        SkillGetSlabel_t_unit_magic_chance_flag(Character));
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_GetChanceMeEffectFlag_Raw, 1)

int32 SkillGrowth_MagicChance_SetChanceMeEffectFlag_Raw(int32 Character, int32 Value)
{
    return SkillGrowth_MagicChance_SetChanceMeEffectFlag_Raw2nd(
        SkillGetSlabel_t_unit_magic_chance_flag(Character), Value);
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_SetChanceMeEffectFlag_Raw, 2)

int32 SkillGrowth_MagicChance_GetChanceMeEffectFlag(int32 Unit)
{
    // A unit that stands for no character has no flag row to read and is reported as off.
    const int32 C = SkillData_CharacterOfUnit(Unit);
    return C < 0 ? 0 : SkillGrowth_MagicChance_GetChanceMeEffectFlag_Raw(C);
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_GetChanceMeEffectFlag, 1)

int32 SkillGrowth_MagicChance_CheckIsChanceMeEffectOn(int32 Unit)
{
    return SkillGrowth_MagicChance_GetChanceMeEffectFlag(Unit);
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_CheckIsChanceMeEffectOn, 1)

int32 SkillGrowth_MagicChance_SetChanceMeEffectFlag(int32 Unit, int32 Value)
{
    const int32 C = SkillData_CharacterOfUnit(Unit);
    // The result is -1 whether or not a flag was written, so it cannot be used to tell if the unit
    // had a character.
    return C < 0 ? -1 : SkillGrowth_MagicChance_SetChanceMeEffectFlag_Raw(C, Value);
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_SetChanceMeEffectFlag, 2)

int32 SkillGrowth_MagicChance_SetOffChanceMeEffect(int32 Unit)
{
    // Clears the effect flag only; km_chance_on, which decides whether the chance is carried out,
    // is not affected.
    return SkillGrowth_MagicChance_SetChanceMeEffectFlag(Unit, 0);
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_SetOffChanceMeEffect, 1)
