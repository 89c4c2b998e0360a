/*
 * Draws what a mascot brings back from a gathering point or a treasure spot and puts it in the
 * field reward work rows. Both makers check the mascot's skills, clear the reward, history, info
 * and gain works, draw from percentage tables, write the result and then add experience. The odds
 * come from the skill row held in each mascot slot, while the amounts those odds select come from
 * row 0 of the skill sheet. Added experience can raise three parameters, and a raised parameter
 * can move skills up to higher rows, both noted in the gain row. Nearly all state lives in the
 * work rows, so clearing must come before any reward or gain is written.
 */
#include "Development/Src/QuorGame/Battle/Party/MascotCollect.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Party/RewardItems.h"
#include "Platform/Core/Math.h"

#include <array>
#include <cstddef>

namespace
{
using FMascotRow = FQuorPlanDatat_mascot_workSt;
using FSkillRow = FQuorPlanDatamascot_skillSt;
using FLevelRow = FQuorPlanDatamascot_levelSt;
using FCategoryRow = FQuorPlanDatamap_saisyu_categorySt;
using FPointRow = FQuorPlanDatamap_saisyuSt;
using FTreasureRow = FQuorPlanDatamap_zaihoSt;
using FListRow = FQuorPlanDatat_field_reward_list_workSt;
using FHistRow = FQuorPlanDatat_field_reward_hist_workSt;
using FInfoRow = FQuorPlanDatat_field_reward_info_workSt;
using FGainRow = FQuorPlanDatat_field_reward_mascot_workSt;
using FDebugSwitchRow = FQuorPlanDatat_debug_varnikSt;

// Stops the build when a field added, removed or resized ahead of these moves them, since that
// would shift the columns the member pointers below read. Two fields of equal size changing places
// would not be noticed.
static_assert(offsetof(FSkillRow, km_money_bonus_odds_4) == 36 &&
                  offsetof(FMascotRow, km_money_add_id) == 36 && offsetof(FLevelRow, km_see_exp) == 20 &&
                  offsetof(FPointRow, km_rare_bonus) == 40 && offsetof(FTreasureRow, km_level_4) == 48 &&
                  offsetof(FGainRow, km_new_skill_7) == 28,
              "mascot sheet layouts");

constexpr int32 AchievementMaterial = 12;
constexpr int32 AchievementKey = 9044270;
// Kept apart from -1 because the two differ in meaning by caller: the gathering draws use -1 for a
// failure and -2 for an empty result, while the treasure path uses -1 for a rank without an item
// and -2 for a failure.
constexpr int32 NothingFound = -2;
// Stands for a level outside the range -9 to 9, and is also what stackable rewards carry in their
// level field.
constexpr int32 NoLevel = -9;
// The history flags are separate bits, so one pass can carry several: a rare item with a raised
// count is stored as 1 | 2 = 3.
constexpr int32 HistRare = 1;
constexpr int32 HistCountUp = 2;
constexpr int32 HistMoneyUp = 4;

// Numbering starts at 1, and users of the tables index with slot - 1. The order has to match Slots
// and NewSkills, or a draw would use another skill's odds.
enum ESkillSlot : int32
{
    SlotLoop = 1,
    SlotNormalCount,
    SlotRareChance,
    SlotRareCount,
    SlotTreasureRank,
    SlotTreasureCount,
    SlotMoneyBonus
};

using FOdds = std::array<u_char FSkillRow::*, 4>;
// Builds the four member pointers of one odds group from its shared name, which lets a single draw
// routine serve all seven slots.
#define VDK_MASCOT_ODDS(Name)                                                                                \
    {                                                                                                        \
        &FSkillRow::km_##Name##_1, &FSkillRow::km_##Name##_2, &FSkillRow::km_##Name##_3,                     \
            &FSkillRow::km_##Name##_4                                                                        \
    }
// Per skill slot 1-7: its odds table, its skill field in the mascot row, its
// reference row and the report of a bad slot.
struct FSlot
{
    FOdds Odds;
    // Points at the mascot field holding a skill sheet row number, not a skill level.
    s_short FMascotRow::*Skill;
    // A row of the skill type this slot must hold. Only its type is compared, so any level of that
    // type is accepted.
    int32 ReferenceRow;
    const char* InvalidSlot;
    const char* InvalidOdds;
};
// Position is slot - 1. The reference rows step by four, from 1 for slot 1 to 25 for slot 7, so
// rearranging the skill sheet means updating them here.
const FSlot Slots[MASCOT_SKILL_SLOTS] = {
    {VDK_MASCOT_ODDS(loop_odds), &FMascotRow::km_saisyu_loop_id, 1,
     "Invalid t_mascot_work/saisyu_loop_id (%d)", "Invalid mascot data (saisyu_loop_id)"},
    {VDK_MASCOT_ODDS(normal_count_odds), &FMascotRow::km_normal_count_add_id, 5,
     "Invalid t_mascot_work/normal_count_add_id (%d)", "Invalid mascot_data (normal_num)!"},
    {VDK_MASCOT_ODDS(rare_chance_odds), &FMascotRow::km_rare_appear_add_id, 9,
     "Invalid t_mascot_work/rare_appear_add_id (%d)", "Invalid mascot data (rare_odds)!"},
    {VDK_MASCOT_ODDS(rare_count_odds), &FMascotRow::km_rare_count_add_id, 13,
     "Invalid t_mascot_work/rare_count_add_id (%d)", "Invalid mascot data (rare_num)!"},
    {VDK_MASCOT_ODDS(treasure_rank_odds), &FMascotRow::km_treasure_rank_add_id, 17,
     "Invalid t_mascot_work/treasure_rank_add_id (%d)", "Invalid Mascot mascot_data (zaiho rank)!"},
    {VDK_MASCOT_ODDS(treasure_count_odds), &FMascotRow::km_treasure_count_add_id, 21,
     "Invalid t_mascot_work/treasure_count_add_id (%d)", "Invalid mascot_data (zaiho up_num)!"},
    {VDK_MASCOT_ODDS(money_bonus_odds), &FMascotRow::km_money_add_id, 25,
     "Invalid t_mascot_work/money_add_id (%d)", "Invalid mascot_data (zaiho up_money)!"},
};
#undef VDK_MASCOT_ODDS

// Per parameter 0-2: the level and exp in the mascot row, the exp of a
// level row and of a category row, the level in the gain row.
struct FParam
{
    s_char FMascotRow::*Level;
    s_int FMascotRow::*Exp;
    s_int FLevelRow::*NeedExp;
    u_short FCategoryRow::*PointExp;
    // Holds the new level when the parameter rose during this reward, and 0 when it did not.
    u_char FGainRow::*Gain;
};
// Index 0 is str, 1 is art and 2 is see; the Get_Str, Get_Art and Get_See wrappers and the skill
// requirements rely on this order.
constexpr FParam Params[3] = {
    {&FMascotRow::km_str_level, &FMascotRow::km_str_exp, &FLevelRow::km_str_exp, &FCategoryRow::km_str_exp,
     &FGainRow::km_str_level},
    {&FMascotRow::km_art_level, &FMascotRow::km_art_exp, &FLevelRow::km_art_exp, &FCategoryRow::km_art_exp,
     &FGainRow::km_art_level},
    {&FMascotRow::km_see_level, &FMascotRow::km_see_exp, &FLevelRow::km_see_exp, &FCategoryRow::km_see_exp,
     &FGainRow::km_see_level},
};
// Same slot order as Slots, so slot - 1 selects the matching report field.
constexpr s_int FGainRow::*NewSkills[MASCOT_SKILL_SLOTS] = {
    &FGainRow::km_new_skill_1, &FGainRow::km_new_skill_2, &FGainRow::km_new_skill_3,
    &FGainRow::km_new_skill_4, &FGainRow::km_new_skill_5, &FGainRow::km_new_skill_6,
    &FGainRow::km_new_skill_7};

// Per treasure rank 1-4: money, item and level of a treasure row.
struct FTreasureRank
{
    s_int FTreasureRow::*Money;
    s_int FTreasureRow::*Item;
    s_char FTreasureRow::*Level;
};
constexpr FTreasureRank TreasureRanks[4] = {
    {&FTreasureRow::km_money_1, &FTreasureRow::km_item_1, &FTreasureRow::km_level_1},
    {&FTreasureRow::km_money_2, &FTreasureRow::km_item_2, &FTreasureRow::km_level_2},
    {&FTreasureRow::km_money_3, &FTreasureRow::km_item_3, &FTreasureRow::km_level_3},
    {&FTreasureRow::km_money_4, &FTreasureRow::km_item_4, &FTreasureRow::km_level_4},
};
// Runs parallel to PointOdds: the bucket drawn from the odds is used as the index here.
constexpr s_int FPointRow::*PointItems[4] = {&FPointRow::km_item_1, &FPointRow::km_item_2,
                                             &FPointRow::km_item_3, &FPointRow::km_item_4};
constexpr u_char FPointRow::*PointOdds[4] = {&FPointRow::km_odds_1, &FPointRow::km_odds_2,
                                             &FPointRow::km_odds_3, &FPointRow::km_odds_4};

// The setters change level, experience and skills through this pointer, and every user tests it
// for null first.
FMascotRow* _Mascot()
{
    return BattleRecord_FindRow<FMascotRow>(PLANDTID_t_mascot_work, 0);
}
const FSkillRow* _Skill(int32 Row)
{
    return BattleRecord_FindRow<const FSkillRow>(PLANDTID_mascot_skill, Row);
}
const FLevelRow* _Level(int32 Row)
{
    return BattleRecord_FindRow<const FLevelRow>(PLANDTID_mascot_level, Row);
}
const FCategoryRow* _Category(int32 Row)
{
    return BattleRecord_FindRow<const FCategoryRow>(PLANDTID_map_saisyu_category, Row);
}
const FPointRow* _Point(int32 Row)
{
    return BattleRecord_FindRow<const FPointRow>(PLANDTID_map_saisyu, Row);
}
const FTreasureRow* _Treasure(int32 Row)
{
    return BattleRecord_FindRow<const FTreasureRow>(PLANDTID_map_zaiho, Row);
}
FListRow* _List()
{
    return BattleRecord_FindRow<FListRow>(PLANDTID_t_field_reward_list_work, 0);
}
FInfoRow* _Info()
{
    return BattleRecord_FindRow<FInfoRow>(PLANDTID_t_field_reward_info_work, 0);
}
FGainRow* _Gain()
{
    return BattleRecord_FindRow<FGainRow>(PLANDTID_t_field_reward_mascot_work, 0);
}
const FDebugSwitchRow* _Debug()
{
    return BattleRecord_FindRow<const FDebugSwitchRow>(PLANDTID_t_debug_varnik, 0);
}
// Guards each use of Params, which has three entries. Callers fall back to a neutral value when it
// fails instead of indexing.
bool _IsParam(int32 Param)
{
    return Param >= 0 && Param <= 2;
}
// The history row count is also the upper limit on passes, because each pass records its flags in
// the row of its own number.
int32 _HistRows()
{
    return PartyData_RowCount(PLANDTID_t_field_reward_hist_work);
}
void _SetHist(int32 Pass, int32 Flags)
{
    if (FHistRow* H = BattleRecord_FindRow<FHistRow>(PLANDTID_t_field_reward_hist_work, Pass))
        H->km_flags = Flags;
}
void _SetInfo(int32 Success, int32 Passes)
{
    if (FInfoRow* I = _Info())
    {
        I->km_success = u_char(Success);
        I->km_pass_count = u_char(Passes);
    }
}
// The bucket 1-4 of a draw r: 1 when r < o1, 2 when r < o1 + o2, ...
int32 _Bucket(int32 Draw, const int32 (&Odds)[4])
{
    // The fourth share is never read: whatever is left after the first three falls to bucket 4.
    // With odds 50, 30, 15, 5 the running sums are 50, 80, 95, so a draw of 82 gives bucket 3.
    // Callers must therefore check the total themselves.
    int32 Sum = 0;
    for (int32 B = 0; B < 3; ++B)
        if (Draw < (Sum += Odds[B]))
            return B + 1;
    return 4;
}
// The draw of a slot's skill: the bucket's value in row 0, or the bucket
// itself; -1 (reported) for percentages that do not add up to 100.
int32 _DrawSlot(int32 Slot, bool bBucketItself)
{
    // Slot must be 1 to 7; it is not checked here.
    const FSlot& S = Slots[Slot - 1];
    const FSkillRow* Own = _Skill(MascotSaisyu_GetMascotSkill(Slot));
    // Row 0 is no skill of its own but the table of amounts: its odds fields hold what each bucket
    // is worth.
    const FSkillRow* Values = _Skill(0);
    int32 Odds[4] = {};
    for (int32 B = 0; B < 4 && Own; ++B)
        Odds[B] = Own->*S.Odds[size_t(B)];
    // A missing row leaves the odds at zero, and the null tests come first so that no missing row
    // is read. Callers must test for a negative result before using it as an amount.
    if (!Own || !Values || Odds[0] + Odds[1] + Odds[2] + Odds[3] != 100)
    {
        Battle_Assert(0, S.InvalidOdds);
        return -1;
    }
    const int32 Bucket = _Bucket(Battle_Random(100), Odds);
    // Example: if the mascot's row gives bucket 3 and the third field of row 0 is 2, the result is
    // 2, or 3 when the bucket itself is asked for.
    return bBucketItself ? Bucket : Values->*S.Odds[size_t(Bucket - 1)];
}
// The treasure fields of a rank, nullptr (reported) outside 1-4.
const FTreasureRank* _Rank(int32 Rank)
{
    if (Rank >= 1 && Rank <= 4)
        return &TreasureRanks[Rank - 1];
    Battle_Assert(0, "Invalid Zaiho Rank!!");
    return nullptr;
}
bool _WriteFailed(int32 Key, int32 Count)
{
    // WriteReward returns 0 on success, so the sense is turned round here to read naturally in the
    // makers' conditions.
    if (MascotSaisyu_WriteReward(Key, Count) == 0)
        return false;
    Battle_Assert(0, "Writing RewardWork Failed!");
    return true;
}
// Must run before anything is drawn into the works: the history flags, success flag and gain
// fields of the previous reward would otherwise show up in the next one.
void _ClearWorks()
{
    FieldReward_InitRewardWork();
    MascotSaisyu_InitSaisyuHistory();
    MascotSaisyu_InitSaisyuInfo();
    MascotSaisyu_InitMascotWork();
}
void _CountAchievement(int32 Key)
{
    // Only one item key counts towards this achievement, and each call adds one whatever the item
    // count.
    if (Key == AchievementKey)
        Battle_Builtin(EBuiltin::_Prog_Achievement_CountAdd, 2, AchievementMaterial, 1);
}
} // namespace

// ---------------------------------------------------------------------------
// Collecting and treasure.

int32 MascotSaisyu_MakeRewardWork(int32 Point)
{
    // The result is 1 for bad data and 0 otherwise, and 0 includes coming back with nothing. The
    // info row tells success from an empty result.
    const FPointRow* P = _Point(Point);
    if (!P)
    {
        Battle_Assert(0, "Invalid sMAP_Label!");
        return 1;
    }
    // Runs before the works are cleared, so a mascot with a wrong skill leaves the earlier
    // contents as they were.
    if (MascotSaisyu_IsInvalid_MascotSkill())
        return 1;
    _ClearWorks();
    int32 Passes = MascotSaisyu_GetLoopCount();
    if (Passes < 0)
        return 1;
    const FDebugSwitchRow* Debug = _Debug();
    // A debug count below 2 leaves the drawn number of passes in place.
    if (Debug && Debug->km_drill_saisyu_count >= 2)
        Passes = Debug->km_drill_saisyu_count;
    // The limit is applied after the debug override, which could ask for more passes than there
    // are history rows. It also turns the minimum of one pass into zero if there are no rows.
    Passes = Min(Passes, _HistRows());
    for (int32 Pass = 0; Pass < Passes; ++Pass)
    {
        // Stays 0 for a point without a rare item, and then no skill draw for the rare chance is
        // made either.
        int32 Chance = 0;
        if (P->km_rare_item != -1)
        {
            const int32 Up = MascotSaisyu_GetRareUpProb();
            if (Up < 0)
                return 1;
            // The skill amount and the point's own bonus are added, so 10 and 5 make draws below
            // 15 a hit. The debug switch forces 100, but the skill draw has already been made and
            // can still fail.
            Chance = Debug && Debug->km_drill_rare ? 100 : Up + P->km_rare_bonus;
        }
        if (Battle_Random(100) < Chance)
        {
            // The test for a negative key is needed besides the validity check, because that check
            // lets -2 through as acceptable.
            if (P->km_rare_item < 0 || MascotSaisyu_IsInvalid_ItemGlobalkey(P->km_rare_item))
            {
                Battle_Assert(0, "Invalid mascot data (item_globalkey)!");
                return 1;
            }
            const int32 Extra = MascotSaisyu_GetRareUpNum();
            // One item is the base and the skill only adds to it. Testing Extra first keeps a
            // failed draw of -1 from being written as a count of 0.
            if (Extra < 0 || _WriteFailed(P->km_rare_item, 1 + Extra))
                return 1;
            _SetHist(Pass, HistRare | (Extra > 0 ? HistCountUp : 0));
            // A pass yields either the rare item or a normal one, never both.
            continue;
        }
        // A point whose first item is -2 can come up empty, but only the first pass may draw that
        // entry. Later passes leave it out, so a further pass does not turn a find into an empty
        // result through it.
        const int32 Item = Pass >= 1 && P->km_item_1 == NothingFound
                               ? MascotSaisyu_GetNormalItem_OmitHazure(Point)
                               : MascotSaisyu_GetNormalItem(Point);
        if (Item == NothingFound)
        {
            // An empty result ends the whole run without experience, as the level-up below is not
            // reached.
            _SetInfo(0, 0);
            return 0;
        }
        if (Item == -1)
            return 1;
        const int32 Extra = MascotSaisyu_GetNormalUpNum();
        if (Extra < 0 || _WriteFailed(Item, 1 + Extra))
            return 1;
        _SetHist(Pass, Extra > 0 ? HistCountUp : 0);
    }
    // Success is set only after every pass has been written; a failure return before this leaves
    // the info row as it was cleared.
    _SetInfo(1, Passes);
    // The return value is not used: an unknown category is reported there, but the rewards stand.
    MascotSaisyu_LevelUp_Mascot(P->km_category);
    return 0;
}
BATTLE_FUNCTION(MascotSaisyu_MakeRewardWork, 1)

// Bonus money is money x (b + 100) / 100, taken in 64 bits and held at the money cap.
int32 MascotSaisyu_MakeRewardWork_MapZaiho(int32 Point)
{
    const FTreasureRow* T = _Treasure(Point);
    if (!T)
    {
        Battle_Assert(0, "Invalid sMAP_ZAIHO_Label!");
        return 1;
    }
    if (MascotSaisyu_IsInvalid_MascotSkill())
        return 1;
    _ClearWorks();
    const int32 Rank = MascotSaisyu_Get_ZaihoRank();
    int32 Money = Rank >= 1 ? MascotSaisyu_Get_ZaihoMoney(Point, Rank) : -1;
    // When no rank was drawn, each field takes its failure value, so the getters are not called
    // with a bad rank and one test below covers all cases.
    const int32 Item = Rank >= 1 ? MascotSaisyu_Get_ZaihoItem(Point, Rank) : NothingFound;
    const int32 Level = Rank >= 1 ? MascotSaisyu_Get_ZaihoItemLv(Point, Rank) : NoLevel;
    if (Rank < 1 || Money == -1 || Item == NothingFound)
    {
        Battle_Assert(0, "Invalid Zaiho Data");
        return 1;
    }
    int32 Bonus = 0;
    // The bonus is drawn only when there is money to raise. A rank without money uses up no random
    // draw and never gets the money flag.
    if (Money > 0)
    {
        Bonus = MascotSaisyu_Get_AddZaihoMoney();
        if (Bonus < 0)
            return 1;
        // With 500 money and a bonus of 20 this is 500 x 120 / 100 = 600. Multiplying before
        // dividing keeps the percentage, and any fraction is dropped.
        if (Bonus != 0)
            Money = PartyData_HoldMoney(int64(Money) * (int64(Bonus) + 100) / 100);
    }
    int32 Extra = 0;
    // Here -1 means the rank gives no item, which is valid; a failed lookup was already turned
    // away as NothingFound.
    if (Item != -1)
    {
        if (PartyItems_IsStackSheet(ItemKey_Sheet(Item)))
        {
            Extra = MascotSaisyu_Get_AddZaihoItemNum();
            // True exactly when the draw failed with a negative number. Equipment skips the draw
            // and keeps Extra at 0, which makes its count one.
            if (1 + Extra < 1)
            {
                Battle_Assert(0, "Invalid item num!");
                return 1;
            }
        }
        else if (!ItemCheck_IsEquipment(Item))
        {
            Battle_Assert(0, "Invalid Zaiho Data (Zaiho item_globalkey) !!");
            return 1;
        }
    }
    // The list is touched only after every check has passed, so a refused treasure leaves it in
    // its cleared state.
    FListRow* L = _List();
    if (!L)
        return 1;
    L->km_frw_money = Money;
    if (Item != -1)
    {
        L->km_frw_item_0 = Item;
        L->km_frw_level_0 = Level;
        // Limited before the cast, since the count field is a single byte.
        L->km_frw_num_0 = u_char(Min(1 + Extra, ITEM_STACK_MAX));
        _CountAchievement(Item);
    }
    _SetHist(0, (Bonus > 0 ? HistMoneyUp : 0) | (Extra > 0 ? HistCountUp : 0));
    MascotSaisyu_LevelUp_Mascot(T->km_category);
    return 0;
}
BATTLE_FUNCTION(MascotSaisyu_MakeRewardWork_MapZaiho, 1)

// ---------------------------------------------------------------------------
// Odds draws.

int32 MascotSaisyu_GetLoopCount()
{
    // The slot yields a percentage rather than a count; the raw function turns it into a number of
    // passes.
    const int32 Percent = _DrawSlot(SlotLoop, false);
    return Percent < 0 ? -1 : MascotSaisyu_GetLoopCount_Raw(Percent);
}
BATTLE_FUNCTION(MascotSaisyu_GetLoopCount, 0)

int32 MascotSaisyu_GetNormalUpNum()
{
    return _DrawSlot(SlotNormalCount, false);
}
BATTLE_FUNCTION(MascotSaisyu_GetNormalUpNum, 0)

int32 MascotSaisyu_GetRareUpProb()
{
    return _DrawSlot(SlotRareChance, false);
}
BATTLE_FUNCTION(MascotSaisyu_GetRareUpProb, 0)

int32 MascotSaisyu_GetRareUpNum()
{
    return _DrawSlot(SlotRareCount, false);
}
BATTLE_FUNCTION(MascotSaisyu_GetRareUpNum, 0)

int32 MascotSaisyu_Get_ZaihoRank()
{
    return _DrawSlot(SlotTreasureRank, true);
}
BATTLE_FUNCTION(MascotSaisyu_Get_ZaihoRank, 0)

int32 MascotSaisyu_Get_AddZaihoItemNum()
{
    return _DrawSlot(SlotTreasureCount, false);
}
BATTLE_FUNCTION(MascotSaisyu_Get_AddZaihoItemNum, 0)

int32 MascotSaisyu_Get_AddZaihoMoney()
{
    return _DrawSlot(SlotMoneyBonus, false);
}
BATTLE_FUNCTION(MascotSaisyu_Get_AddZaihoMoney, 0)

int32 MascotSaisyu_GetLoopCount_Raw(int32 Percent)
{
    const int32 Rows = _HistRows();
    // The first pass is certain and each further one needs another draw below Percent. With 30
    // percent and more than three rows, draws of 12, 25 and 60 give three passes. Once the row
    // limit is reached no more draws are made.
    int32 Count = 1;
    while (Count < Rows && Battle_Random(100) < Percent)
        ++Count;
    return Count;
}
BATTLE_FUNCTION(MascotSaisyu_GetLoopCount_Raw, 1)

// ---------------------------------------------------------------------------
// Items.

int32 MascotSaisyu_GetNormalItem(int32 Point)
{
    const FPointRow* P = _Point(Point);
    int32 Odds[4] = {};
    for (int32 B = 0; B < 4 && P; ++B)
        Odds[B] = P->*PointOdds[B];
    // The four odds must total exactly 100. Otherwise the last item would silently take up the
    // difference, as _Bucket gives it everything left over.
    if (!P || Odds[0] + Odds[1] + Odds[2] + Odds[3] != 100)
    {
        Battle_Assert(0, "Invalid map_saisyu data (odds)!");
        return -1;
    }
    const int32 Item = P->*PointItems[_Bucket(Battle_Random(100), Odds) - 1];
    // An item field of -2 counts as valid here and is passed on, which is how an empty result
    // reaches the maker.
    return MascotSaisyu_IsInvalid_ItemGlobalkey(Item) ? -1 : Item;
}
BATTLE_FUNCTION(MascotSaisyu_GetNormalItem, 1)

int32 MascotSaisyu_GetNormalItem_OmitHazure(int32 Point)
{
    const FPointRow* P = _Point(Point);
    int32 Odds[4] = {};
    // Moves entries 2 to 4 down by one so that the first entry has no share in the draw.
    for (int32 B = 1; B < 4 && P; ++B)
        Odds[B - 1] = P->*PointOdds[B];
    const int32 Rest = P ? 100 - P->km_odds_1 : 0;
    // If the first entry holds all 100 percent there is nothing left to draw from, which is
    // reported as bad data.
    if (!P || Rest <= 0 || Odds[0] + Odds[1] + Odds[2] != Rest)
    {
        Battle_Assert(0, "Invalid map_saisyu data (odds)!");
        return -1;
    }
    Odds[3] = 0;
    // The draw runs over the remaining share, keeping the other odds in proportion. With 40, 30,
    // 20, 10 the rest is 60 and the shares are 30, 20, 10: a draw of 45 falls in bucket 2, and
    // since the buckets are shifted by one that is the third item.
    const int32 Item = P->*PointItems[Min(_Bucket(Battle_Random(Rest), Odds), 3)];
    return MascotSaisyu_IsInvalid_ItemGlobalkey(Item) ? -1 : Item;
}
BATTLE_FUNCTION(MascotSaisyu_GetNormalItem_OmitHazure, 1)

int32 MascotSaisyu_IsInvalid_ItemGlobalkey(int32 Key)
{
    // Both special values mean "no item" rather than a broken key, so they must not be split into
    // sheet and row.
    if (Key == -1 || Key == NothingFound)
        return 0;
    return Common_IsInvalidExcelIndex(ItemKey_Sheet(Key), ItemKey_Row(Key)) ? 1 : 0;
}
BATTLE_FUNCTION(MascotSaisyu_IsInvalid_ItemGlobalkey, 1)

int32 MascotSaisyu_WriteReward(int32 Key, int32 Count)
{
    if (!PartyItems_IsStackSheet(ItemKey_Sheet(Key)) || MascotSaisyu_IsInvalid_ItemGlobalkey(Key))
    {
        Battle_Assert(0, "Invalid FieldReward_Saisyu_Globalkey! (%d)\n", Key);
        return 1;
    }
    FListRow* L = _List();
    if (!L)
        return 1;
    struct FEntry
    {
        s_int* Key;
        s_int* Level;
        u_char* Count;
    };
    // Pointers to the five numbered field groups let them be searched like an array, while writes
    // still land in the work row.
    const FEntry Entries[] = {{&L->km_frw_item_0, &L->km_frw_level_0, &L->km_frw_num_0},
                              {&L->km_frw_item_1, &L->km_frw_level_1, &L->km_frw_num_1},
                              {&L->km_frw_item_2, &L->km_frw_level_2, &L->km_frw_num_2},
                              {&L->km_frw_item_3, &L->km_frw_level_3, &L->km_frw_num_3},
                              {&L->km_frw_item_4, &L->km_frw_level_4, &L->km_frw_num_4}};
    const FEntry* Target = nullptr;
    // The whole list is searched for the key before a free entry is looked for, so repeated finds
    // share one entry instead of filling the five.
    for (const FEntry& E : Entries)
        if (*E.Key == Key)
        {
            Target = &E;
            break;
        }
    // A sum above the stack limit is cut off, and the surplus is lost without a failure. The
    // entry's level is left alone.
    if (Target)
        *Target->Count = u_char(Clamp(int32(*Target->Count) + Count, 0, ITEM_STACK_MAX));
    else
    {
        for (const FEntry& E : Entries)
            if (*E.Key == -1)
            {
                Target = &E;
                break;
            }
        if (!Target)
        {
            Battle_Assert(0, "RewardWork is full! this is the unthinkable!\n");
            return 1;
        }
        *Target->Key = Key;
        *Target->Level = NoLevel;
        *Target->Count = u_char(Clamp(Count, 0, ITEM_STACK_MAX));
    }
    // Reached only after a successful write, for both a new entry and a raised count.
    _CountAchievement(Key);
    return 0;
}
BATTLE_FUNCTION(MascotSaisyu_WriteReward, 2)

int32 MascotSaisyu_Get_ZaihoMoney(int32 Row, int32 Rank)
{
    const FTreasureRow* T = _Treasure(Row);
    const FTreasureRank* R = _Rank(Rank);
    return T && R ? T->*R->Money : -1;
}
BATTLE_FUNCTION(MascotSaisyu_Get_ZaihoMoney, 2)

int32 MascotSaisyu_Get_ZaihoItem(int32 Row, int32 Rank)
{
    const FTreasureRow* T = _Treasure(Row);
    const FTreasureRank* R = _Rank(Rank);
    // Failure has to be -2 here, because a key of -1 in the sheet means the rank holds no item.
    if (!T || !R)
        return NothingFound;
    const int32 Key = T->*R->Item;
    if (FieldReward_IsInvalid_ItemGlobalkey(Key))
    {
        Battle_Assert(0, "Invalid globalkey of Zaiho Data!(%d)", Key);
        return NothingFound;
    }
    return Key;
}
BATTLE_FUNCTION(MascotSaisyu_Get_ZaihoItem, 2)

int32 MascotSaisyu_Get_ZaihoItemLv(int32 Row, int32 Rank)
{
    const FTreasureRow* T = _Treasure(Row);
    const FTreasureRank* R = _Rank(Rank);
    const int32 Level = T && R ? T->*R->Level : NoLevel;
    return Level < -9 || Level > 9 ? NoLevel : Level;
}
BATTLE_FUNCTION(MascotSaisyu_Get_ZaihoItemLv, 2)

// ---------------------------------------------------------------------------
// Levels and skills.

int32 MascotSaisyu_LevelUp_Mascot(int32 Category)
{
    // The category is checked once up front: the experience lookup answers 0 for an unknown one,
    // which would hide the mistake.
    if (!_Category(Category))
    {
        Battle_Assert(0, "Invalid sSAISYU_CATEGORY_Label! (%d)", Category);
        return 1;
    }
    bool bUp = false;
    // All three parameters are raised before skills are looked at, since a skill may need levels
    // in several of them at once.
    for (int32 Param = 0; Param < 3; ++Param)
        bUp |= MascotSaisyu_MascotParam_AddExp(Category, Param) != 0;
    if (bUp)
        MascotSaisyu_GetNewSkill();
    return 0;
}
BATTLE_FUNCTION(MascotSaisyu_LevelUp_Mascot, 1)

int32 MascotSaisyu_MascotParam_AddExp(int32 Category, int32 Param)
{
    if (!_IsParam(Param))
        return 0;
    // Added in 64 bits so that a large stored value cannot overflow before it is limited.
    const int64 Sum =
        int64(MascotSaisyu_GetMascotParamExp(Param)) + MascotSaiyu_GetSaisyuPointExp(Category, Param);
    MascotSaisyu_SetMascotParamExp(Param,
                                   int32(Clamp<int64>(Sum, 0, MascotSaisyu_GetMascotParamExpMax(Param))));
    // The level is taken from the sum before the cap. That changes nothing at the top, where the
    // last level row is the highest answer: with needs of 0, 50 and 100, going from 90 by 25
    // stores 100 and gives the third row's level.
    const int32 Level =
        MascotSaisyu_GetMascotParamLv_from_Exp(Param, int32(Clamp<int64>(Sum, INT32_MIN, INT32_MAX)));
    // Levels only go up. An equal or lower result leaves the level and the gain row untouched.
    if (Level <= MascotSaisyu_GetMascotParamLv(Param))
        return 0;
    MascotSaisyu_SetMascotParamLv(Param, Level);
    MascotSaisyu_SetMascotLvUpInfo(Param, Level);
    return 1;
}
BATTLE_FUNCTION(MascotSaisyu_MascotParam_AddExp, 2)

int32 MascotSaiyu_GetSaisyuPointExp(int32 Category, int32 Param)
{
    const FCategoryRow* C = _Category(Category);
    return C && _IsParam(Param) ? C->*Params[Param].PointExp : 0;
}
BATTLE_FUNCTION(MascotSaiyu_GetSaisyuPointExp, 2)

int32 MascotSaisyu_GetNewSkill()
{
    for (int32 Slot = 1; Slot <= MASCOT_SKILL_SLOTS; ++Slot)
    {
        // Rows of 0 or below are no skills to advance, row 0 being the table of amounts.
        const int32 Row = MascotSaisyu_GetMascotSkill(Slot);
        if (Row <= 0)
            continue;
        const int32 Next = MascotSaisyu_Check_LvUp(Row);
        if (Next != -1)
        {
            // The mascot row and the gain row are updated together, so the report names the skill
            // now held.
            MascotSaisyu_SetMascotSkill(Slot, Next);
            MascotSaisyu_SetMascotNewSkillGetInfo(Slot, Next);
        }
    }
    return -1;
}
BATTLE_FUNCTION(MascotSaisyu_GetNewSkill, 0)

// The highest level of the skill's type above its own whose needed levels
// the mascot has; a level with no row is not reachable, so the answer is
// always a row of the sheet or -1.
int32 MascotSaisyu_Check_LvUp(int32 SkillRow)
{
    const FSkillRow* Own = _Skill(SkillRow);
    if (!Own)
        return -1;
    const int32 Rows = PartyData_RowCount(PLANDTID_mascot_skill);
    int32 Best = -1;
    int32 BestLevel = Own->km_skill_level;
    // Starts at 1 to leave out the table of amounts in row 0.
    for (int32 Row = 1; Row < Rows; ++Row)
    {
        const FSkillRow& S = *_Skill(Row);
        // BestLevel starts at the skill's own level and rises with each match, so the highest one
        // wins whatever the row order, and the first row wins a tie. From level 1, with levels 2
        // and 4 within reach but 3 not, the answer is the row of level 4.
        if (S.km_skill_type != Own->km_skill_type || S.km_skill_level <= BestLevel)
            continue;
        if (MascotSaisyu_GetMascotParamLv(0) >= S.km_need_str_level &&
            MascotSaisyu_GetMascotParamLv(1) >= S.km_need_art_level &&
            MascotSaisyu_GetMascotParamLv(2) >= S.km_need_see_level)
        {
            Best = Row;
            BestLevel = S.km_skill_level;
        }
    }
    return Best;
}
BATTLE_FUNCTION(MascotSaisyu_Check_LvUp, 1)

int32 MascotSaisyu_IsInvalid_MascotSkill()
{
    for (int32 Slot = 1; Slot <= MASCOT_SKILL_SLOTS; ++Slot)
    {
        const int32 Row = MascotSaisyu_GetMascotSkill(Slot);
        // Every slot has to hold a skill of its own type; an empty or unknown row also counts as
        // invalid and stops the reward.
        if (MascotSaisyu_IsInvalid_SkillType(Row, Slots[Slot - 1].ReferenceRow))
        {
            Battle_Assert(0, Slots[Slot - 1].InvalidSlot, Row);
            return 1;
        }
    }
    return 0;
}
BATTLE_FUNCTION(MascotSaisyu_IsInvalid_MascotSkill, 0)

int32 MascotSaisyu_IsInvalid_SkillType(int32 RowA, int32 RowB)
{
    const FSkillRow* A = _Skill(RowA);
    const FSkillRow* B = _Skill(RowB);
    return !A || !B || A->km_skill_type != B->km_skill_type ? 1 : 0;
}
BATTLE_FUNCTION(MascotSaisyu_IsInvalid_SkillType, 2)

// ---------------------------------------------------------------------------
// Work access.

int32 MascotSaisyu_GetMascotParamExp(int32 Param)
{
    const FMascotRow* M = _Mascot();
    return M && _IsParam(Param) ? M->*Params[Param].Exp : 0;
}
BATTLE_FUNCTION(MascotSaisyu_GetMascotParamExp, 1)

int32 MascotSaisyu_SetMascotParamExp(int32 Param, int32 Exp)
{
    if (FMascotRow* M = _Mascot(); M && _IsParam(Param))
        M->*Params[Param].Exp = Exp;
    // The setters return -1 whether or not they wrote anything, so the result says nothing about
    // success.
    return -1;
}
BATTLE_FUNCTION(MascotSaisyu_SetMascotParamExp, 2)

int32 MascotSaisyu_GetMascotParamExpMax(int32 Param)
{
    // The last row of the level sheet sets the cap, which requires its needed experience to be the
    // highest.
    const FLevelRow* Last = _Level(PartyData_RowCount(PLANDTID_mascot_level) - 1);
    return Last && _IsParam(Param) ? Last->*Params[Param].NeedExp : 0;
}
BATTLE_FUNCTION(MascotSaisyu_GetMascotParamExpMax, 1)

int32 MascotSaisyu_GetMascotParamLv(int32 Param)
{
    const FMascotRow* M = _Mascot();
    // Falls back to 1, the same level the experience lookup gives when no row fits.
    return M && _IsParam(Param) ? M->*Params[Param].Level : 1;
}
BATTLE_FUNCTION(MascotSaisyu_GetMascotParamLv, 1)

int32 MascotSaisyu_SetMascotParamLv(int32 Param, int32 Level)
{
    if (FMascotRow* M = _Mascot(); M && _IsParam(Param))
        M->*Params[Param].Level = s_char(Level);
    return -1;
}
BATTLE_FUNCTION(MascotSaisyu_SetMascotParamLv, 2)

int32 MascotSaisyu_GetMascotSkill(int32 Slot)
{
    const FMascotRow* M = _Mascot();
    return M && Slot >= 1 && Slot <= MASCOT_SKILL_SLOTS ? M->*Slots[Slot - 1].Skill : -1;
}
BATTLE_FUNCTION(MascotSaisyu_GetMascotSkill, 1)

int32 MascotSaisyu_SetMascotSkill(int32 Slot, int32 SkillRow)
{
    if (FMascotRow* M = _Mascot(); M && Slot >= 1 && Slot <= MASCOT_SKILL_SLOTS)
        M->*Slots[Slot - 1].Skill = s_short(SkillRow);
    return -1;
}
BATTLE_FUNCTION(MascotSaisyu_SetMascotSkill, 2)

int32 MascotSaisyu_MascotParam_GetNeedExp(int32 Param, int32 Level)
{
    const int32 Rows = PartyData_RowCount(PLANDTID_mascot_level);
    for (int32 Row = 0; Row < Rows && _IsParam(Param); ++Row)
        if (_Level(Row)->km_level == Level)
            return _Level(Row)->*Params[Param].NeedExp;
    return 0;
}
BATTLE_FUNCTION(MascotSaisyu_MascotParam_GetNeedExp, 2)

int32 MascotSaisyu_Get_StrExp(int32 Category)
{
    return MascotSaiyu_GetSaisyuPointExp(Category, 0);
}
BATTLE_FUNCTION(MascotSaisyu_Get_StrExp, 1)

int32 MascotSaisyu_Get_ArtExp(int32 Category)
{
    return MascotSaiyu_GetSaisyuPointExp(Category, 1);
}
BATTLE_FUNCTION(MascotSaisyu_Get_ArtExp, 1)

int32 MascotSaisyu_Get_SeeExp(int32 Category)
{
    return MascotSaiyu_GetSaisyuPointExp(Category, 2);
}
BATTLE_FUNCTION(MascotSaisyu_Get_SeeExp, 1)

int32 MascotSaisyu_Get_StrLv(int32 Exp)
{
    return MascotSaisyu_GetMascotParamLv_from_Exp(0, Exp);
}
BATTLE_FUNCTION(MascotSaisyu_Get_StrLv, 1)

int32 MascotSaisyu_Get_ArtLv(int32 Exp)
{
    return MascotSaisyu_GetMascotParamLv_from_Exp(1, Exp);
}
BATTLE_FUNCTION(MascotSaisyu_Get_ArtLv, 1)

int32 MascotSaisyu_Get_SeeLv(int32 Exp)
{
    return MascotSaisyu_GetMascotParamLv_from_Exp(2, Exp);
}
BATTLE_FUNCTION(MascotSaisyu_Get_SeeLv, 1)

int32 MascotSaisyu_GetMascotParamLv_from_Exp(int32 Param, int32 Exp)
{
    // Walks down from the last row and takes the first need that is met, so needs must rise with
    // the row number. With needs of 0, 50 and 120, an experience of 119 gives the second row's
    // level.
    for (int32 Row = PartyData_RowCount(PLANDTID_mascot_level) - 1; Row >= 0 && _IsParam(Param); --Row)
        if (_Level(Row)->*Params[Param].NeedExp <= Exp)
            return _Level(Row)->km_level;
    return 1;
}
BATTLE_FUNCTION(MascotSaisyu_GetMascotParamLv_from_Exp, 2)

int32 MascotSaisyu_InitSaisyuHistory()
{
    // Clears every row, not just those the next run will use, so passes that do not take place
    // read as 0.
    for (int32 Row = 0; Row < _HistRows(); ++Row)
        _SetHist(Row, 0);
    return -1;
}
BATTLE_FUNCTION(MascotSaisyu_InitSaisyuHistory, 0)

int32 MascotSaisyu_InitSaisyuInfo()
{
    _SetInfo(0, 0);
    return -1;
}
BATTLE_FUNCTION(MascotSaisyu_InitSaisyuInfo, 0)

int32 MascotSaisyu_InitMascotWork()
{
    if (FGainRow* G = _Gain())
    {
        // Empty values differ by field: 0 means a level did not rise, -1 means a slot got no new
        // skill.
        for (const FParam& P : Params)
            G->*P.Gain = 0;
        for (s_int FGainRow::*S : NewSkills)
            G->*S = -1;
    }
    return -1;
}
BATTLE_FUNCTION(MascotSaisyu_InitMascotWork, 0)

int32 MascotSaisyu_SetMascotLvUpInfo(int32 Param, int32 Level)
{
    if (FGainRow* G = _Gain(); G && _IsParam(Param))
        G->*Params[Param].Gain = u_char(Level);
    return -1;
}
BATTLE_FUNCTION(MascotSaisyu_SetMascotLvUpInfo, 2)

int32 MascotSaisyu_SetMascotNewSkillGetInfo(int32 Slot, int32 SkillRow)
{
    if (FGainRow* G = _Gain(); G && Slot >= 1 && Slot <= MASCOT_SKILL_SLOTS)
        G->*NewSkills[Slot - 1] = SkillRow;
    return -1;
}
BATTLE_FUNCTION(MascotSaisyu_SetMascotNewSkillGetInfo, 2)
