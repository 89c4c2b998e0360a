// The reward work, the drops of dead monsters, the victory bonus, the break
// lotteries of monster items and the money of a battle.
#include "Development/Src/QuorGame/Battle/Party/BattleReward.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Party/RewardItems.h"
#include "Development/Src/QuorGame/Battle/Party/RewardWork.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

namespace
{
using FMonsterRow = FQuorPlanDataunit_battle_monsterSt;
using FIdOddsRow = FQuorPlanDatadefine_battle_sys_idoddsSt;
using FDropMaxRow = FQuorPlanDatadefine_battle_sys_drop_maxSt;
using FItemMonsRow = FQuorPlanDataitem_monsSt;
using FMainWorkRow = FQuorPlanDatat_battle_mainworkSt;

// Passes that BattleReward_MonsLot_DoLot makes over the break lotteries of a row, so one call
// makes at most 10 x 4 = 40 draws.
constexpr int32 LotteryRounds = 10;
// Serves three sets of four at once: the drop draws of a monster row, the numbered break columns
// of item_mons and the positions of a break row. Changing it means changing the column lists built
// in this file and the arrays of the row types too.
constexpr int32 LotteryCount = 4;
constexpr int32 AchievementBreakMons = 14;
constexpr int32 NoRewardDebugRow = 1;
// Characters whose battle union has this type get no share in BattleReward_NpcGetMoney.
constexpr int32 UnionTypeNoShare = 2;

const FMonsterRow* _Monster(int32 Monster)
{
    return BattleRecord_FindRow<const FMonsterRow>(PLANDTID_unit_battle_monster, Monster);
}
const FIdOddsRow* _IdOdds(int32 Row)
{
    return BattleRecord_FindRow<const FIdOddsRow>(PLANDTID_define_battle_sys_idodds, Row);
}
const FItemMonsRow* _ItemMons(int32 Row)
{
    return BattleRecord_FindRow<const FItemMonsRow>(PLANDTID_item_mons, Row);
}
// The debug switches that force drops. Callers read each switch as 0 when the row is absent, so
// the normal odds then apply.
const FForcingSwitches* _Forcing()
{
    return BattleRecord_FindRow<const FForcingSwitches>(PLANDTID_t_debug_varnik, 0);
}

// One lottery of a monster row.
struct FLottery
{
    int32 Item;
    int32 Level;
    int32 Count;
};

int32 _DefeatCount()
{
    const FMainWorkRow* W = BattleRecord_FindRow<const FMainWorkRow>(PLANDTID_t_battle_mainwork, 0);
    return W ? W->km_defeat_count : 0;
}

// Takes 64 bits so that a sum or percentage past the int32 range is still whole when it is held
// between 0 and PARTY_MONEY_MAX.
int32 _ClampMoney(int64 Money)
{
    return int32(Clamp<int64>(Money, 0, PARTY_MONEY_MAX));
}

// The raw sum of the money drops. The percentage of the idodds row is worked out on reading and
// not stored back here, so asking for the corrected money twice gives the same answer.
int32 _BattleMoney()
{
    const FPartyCommonRow* C = PartyData_Common();
    return C ? C->km_battle_money : 0;
}

// money_hosei % of the battle's money, the product taken in 64 bits.
int64 _CorrectedMoney()
{
    const int32 Percent =
        BattleReward_MoneyBonus_GetDefeatHosei(BattleReward_GetSlabel_define_battle_sys_idodds());
    // Multiplies before dividing so that the fraction is cut only once: 125 % of 50 is 6250 / 100
    // = 62. A missing idodds row counts as 0 %, which leaves no money.
    return int64(Percent) * _BattleMoney() / 100;
}

// The break-lottery positions of a row, nullptr for a row outside the work.
FRewardBreakRow* _BreakRow(int32 Row)
{
    return BattleRecord_FindRow<FRewardBreakRow>(PLANDTID_t_battle_reward_break_mons, Row);
}
// Guards the arrays of a break row. Positions count from 0, while the lottery number K of
// _BreakLottery counts from 1.
bool _IsPosition(int32 Position)
{
    return Position >= 0 && Position < LotteryCount;
}

// Lottery K (1-4) of an item_mons row; "Invalid item_no!" for another K.
struct FBreakLottery
{
    int32 Item;
    int32 Max;
    int32 Odds;
};
bool _BreakLottery(int32 MonsRow, int32 K, FBreakLottery& Out)
{
    const FItemMonsRow* R = _ItemMons(MonsRow);
    // Tested before the row, so a wrong K is reported even when the row is missing, while a
    // missing row alone fails silently. Out stays unwritten in both cases, so callers must test
    // the answer before reading it.
    if (K < 1 || K > LotteryCount)
    {
        Battle_Builtin(EBuiltin::_Prog_Warning, 3, 0, "Invalid item_no! -> (%d)", K);
        return false;
    }
    if (!R)
        return false;
    const FBreakLottery All[] = {{int32(R->km_break_item_1), R->km_break_num_max_1, R->km_break_odds_1},
                                 {int32(R->km_break_item_2), R->km_break_num_max_2, R->km_break_odds_2},
                                 {int32(R->km_break_item_3), R->km_break_num_max_3, R->km_break_odds_3},
                                 {int32(R->km_break_item_4), R->km_break_num_max_4, R->km_break_odds_4}};
    // K = 3 takes All[2], which was filled from the _3 columns.
    Out = All[K - 1];
    return true;
}
} // namespace

// ---------------------------------------------------------------------------
// The work.

int32 BattleReward_GetSlotCount()
{
    return PartyData_RowCount(PLANDTID_t_battle_reward);
}

// The index of the first free slot serves as the count, so the used slots must lie packed at the
// front. BattleReward_FindWriteSlot fills the first free one, and a broken monster item keeps its
// slot even at 0 pieces. Freeing a slot in the middle would hide those behind it from every loop
// that runs up to this count.
int32 BattleReward_GetUsedSlotCount()
{
    const int32 Count = BattleReward_GetSlotCount();
    for (int32 S = 0; S < Count; ++S)
        if (RewardWork_Slot(S)->km_rew_item == -1)
            return S;
    return Count;
}

// Clears the reservation flags on the characters' side. BattleReward_InitRewardWork clears the
// km_rew_rsv fields of the slots and then calls this, so both sides start empty together.
int32 BattleReward_InitUnitIsReservedFlag()
{
    const int32 Count = PartyData_RowCount(PLANDTID_t_unit_param);
    for (int32 C = 0; C < Count; ++C)
    {
        FUnitParamRow* P = PartyData_Character(C);
        P->km_reserve_main = P->km_reserve_sub = P->km_reserve_acce_01 = P->km_reserve_acce_02 =
            P->km_reserve_mons = 0;
    }
    return -1;
}
BATTLE_FUNCTION(BattleReward_InitUnitIsReservedFlag, 0)

int32 BattleReward_InitRewardWork()
{
    if (FPartyCommonRow* C = PartyData_Common())
        C->km_battle_money = 0;
    const int32 Count = BattleReward_GetSlotCount();
    for (int32 S = 0; S < Count; ++S)
    {
        FRewardSlot& R = *RewardWork_Slot(S);
        // The -1 marks a slot as free for BattleReward_GetUsedSlotCount and
        // BattleReward_FindWriteSlot. The 0 pieces matter as well, since
        // BattleReward_WriteRewardWork adds to the number the slot already holds.
        R.km_rew_item = -1;
        R.km_rew_level = R.km_rew_num = 0;
        R.km_rew_bonus_num = 0;
        R.km_rew_hero_taken = R.km_rew_break = R.km_rew_no_merge = R.km_rew_sure_drop =
            R.km_rew_bonus_target = 0;
        R.km_rew_rsv_unit = R.km_rew_rsv_mes = R.km_rew_rsv_mes2 = -1;
        R.km_rew_rsv_name = R.km_rew_rsv_last = -1;
    }
    BattleReward_InitUnitIsReservedFlag();
    BattleReward_MonsLot_InitBreakMonsWork();
    return -1;
}
BATTLE_FUNCTION(BattleReward_InitRewardWork, 0)

int32 Script_BattleReward_InitRewardWork()
{
    return BattleReward_InitRewardWork();
}
BATTLE_FUNCTION(Script_BattleReward_InitRewardWork, 0)

// ---------------------------------------------------------------------------
// Drops.

int32 BattleReward_Lot(int32 Unit)
{
    const FQuorPlanDatat_debug_workSt* Debug =
        BattleRecord_FindRow<const FQuorPlanDatat_debug_workSt>(PLANDTID_t_debug_work, NoRewardDebugRow);
    // Stands before the money drop, so with this switch at 1 a dead monster yields neither items
    // nor money.
    if (Debug && Debug->km_btl_reward_zero == 1)
        return 0;
    const FUnitBattleRow* U = BattleRecord_UnitBattle(Unit);
    if (!U || !_Monster(U->km_id_mons))
        return 0;
    const int32 Monster = U->km_id_mons;
    BattleReward_MoneyDrop(Monster);
    // Joining with |= runs every step whatever the earlier ones answered. Result ends as 1 when
    // one of the written rewards is a monster item, the answer passed up from
    // BattleReward_WriteRewardWork; other drops leave it at 0.
    int32 Result = BattleReward_SurelyDropItem(Monster);
    Result |= BattleReward_LotNormal(Monster);
    Result |= BattleReward_LotSpecial(Monster);
    return Result;
}
BATTLE_FUNCTION(BattleReward_Lot, 1)

int32 Script_BattleReward_Lot(int32 Unit)
{
    return BattleReward_Lot(Unit);
}
BATTLE_FUNCTION(Script_BattleReward_Lot, 1)

int32 BattleReward_MoneyDrop_Raw(int32 Monster)
{
    const FMonsterRow* M = _Monster(Monster);
    return M ? M->km_money_drop : 0;
}
BATTLE_FUNCTION(BattleReward_MoneyDrop_Raw, 1)

int32 BattleReward_MoneyDrop(int32 Monster)
{
    // Added in 64 bits and then clamped, so a large drop stops at PARTY_MONEY_MAX and cannot wrap
    // below zero.
    if (FPartyCommonRow* C = PartyData_Common())
        C->km_battle_money = _ClampMoney(int64(C->km_battle_money) + BattleReward_MoneyDrop_Raw(Monster));
    return -1;
}
BATTLE_FUNCTION(BattleReward_MoneyDrop, 1)

int32 BattleReward_SurelyDropItem(int32 Monster)
{
    const FMonsterRow* M = _Monster(Monster);
    if (!M || int32(M->km_sure_drop_item) == -1)
        return 0;
    const int32 Item = int32(M->km_sure_drop_item);
    const int32 Slot = BattleReward_FindWriteSlot(Item, 0);
    if (Slot < 0)
        return 0;
    // The last four arguments mark a sure drop that is no bonus target. Written so, the slot does
    // not count toward the drop limit of the lotteries and gets no victory bonus.
    return BattleReward_WriteRewardWork(Slot, Item, M->km_sure_drop_lv, M->km_sure_drop_num, 0, 0, 1, 0);
}
BATTLE_FUNCTION(BattleReward_SurelyDropItem, 1)

int32 BattleReward_LotNormal(int32 Monster)
{
    const FMonsterRow* M = _Monster(Monster);
    if (!M)
        return 0;
    const FIdOddsRow* Odds = _IdOdds(BattleReward_GetSlabel_define_battle_sys_idodds());
    const FForcingSwitches* Force = _Forcing();
    const FLottery Lots[LotteryCount] = {
        {int32(M->km_drop_draw_item_0), M->km_drop_draw_lv_0, M->km_drop_draw_num_0},
        {int32(M->km_drop_draw_item_1), M->km_drop_draw_lv_1, M->km_drop_draw_num_1},
        {int32(M->km_drop_draw_item_2), M->km_drop_draw_lv_2, M->km_drop_draw_num_2},
        {int32(M->km_drop_draw_item_3), M->km_drop_draw_lv_3, M->km_drop_draw_num_3}};
    // Without an idodds row every percentage is 0, and only a forced lottery can win.
    const int32 Percents[LotteryCount] = {Odds ? Odds->km_lot_odds_1 : 0, Odds ? Odds->km_lot_odds_2 : 0,
                                          Odds ? Odds->km_lot_odds_3 : 0, Odds ? Odds->km_lot_odds_4 : 0};
    // Must keep the order of Lots and Percents: the two normal switches belong to draw items 0 and
    // 1, the two rare ones to 2 and 3.
    const int32 Forced[LotteryCount] = {
        Force ? Force->km_force_drop_normal1 : 0, Force ? Force->km_force_drop_normal2 : 0,
        Force ? Force->km_force_drop_rare1 : 0, Force ? Force->km_force_drop_rare2 : 0};
    int32 Result = 0;
    // Each lottery is drawn on its own, so one monster can drop several items. When the drop limit
    // is near, the lower numbers take the last places. A forced lottery gets 100 percent but must
    // still pass the limit and find a slot.
    for (int32 K = 0; K < LotteryCount; ++K)
        Result |= BattleReward_WriteLotItem(Lots[K].Item, Lots[K].Level, Lots[K].Count,
                                            Forced[K] == 1 ? 100 : Percents[K]);
    return Result;
}
BATTLE_FUNCTION(BattleReward_LotNormal, 1)

int32 BattleReward_LotSpecial(int32 Monster)
{
    const FMonsterRow* M = _Monster(Monster);
    if (!M)
        return 0;
    const FForcingSwitches* Force = _Forcing();
    struct FSpecial
    {
        FLottery Lot;
        int32 Percent;
        int32 KeyItemRow;
        int32 Forced;
    };
    const FSpecial Specials[] = {
        {{int32(M->km_special_drop_item_0), M->km_special_drop_lv_0, M->km_special_drop_num_0},
         M->km_special_drop_rate_0,
         M->km_special_drop_key_item_0,
         Force ? Force->km_force_drop_add1 : 0},
        {{int32(M->km_special_drop_item_1), M->km_special_drop_lv_1, M->km_special_drop_num_1},
         M->km_special_drop_rate_1,
         M->km_special_drop_key_item_1,
         Force ? Force->km_force_drop_add2 : 0}};
    int32 Result = 0;
    for (const FSpecial& S : Specials)
    {
        if (S.Lot.Item == -1)
            continue;
        // Builds the global item key, with the table id in the upper 16 bits and the row in the
        // lower ones. A table id of 5 and row 3 would give 5 * 65536 + 3 = 327683.
        const int32 KeyItem = (PLANDTID_item_daiji << 16) | S.KeyItemRow;
        // The party has to hold the key item for this lottery to be drawn at all. A switch at 1
        // lifts that demand as well as the odds.
        if (S.Forced != 1 && !ItemCheck_IsPossesion_PartyItem(KeyItem))
            continue;
        Result |=
            BattleReward_WriteLotItem(S.Lot.Item, S.Lot.Level, S.Lot.Count, S.Forced == 1 ? 100 : S.Percent);
    }
    return Result;
}
BATTLE_FUNCTION(BattleReward_LotSpecial, 1)

int32 BattleReward_CountLotItem()
{
    const int32 Used = BattleReward_GetUsedSlotCount();
    int32 Count = 0;
    for (int32 S = 0; S < Used; ++S)
    {
        const FRewardSlot& R = *RewardWork_Slot(S);
        // Counts slots, not pieces, so three merged pieces of one item count once. Sure drops and
        // items won by breaking stand outside the limit.
        if (!R.km_rew_break && !R.km_rew_sure_drop)
            ++Count;
    }
    return Count;
}
BATTLE_FUNCTION(BattleReward_CountLotItem, 0)

int32 BattleReward_WriteLotItem(int32 Item, int32 Level, int32 Count, int32 Percent)
{
    if (Item == -1)
        return 0;
    const FDropMaxRow* Max = BattleRecord_FindRow<const FDropMaxRow>(PLANDTID_define_battle_sys_drop_max, 0);
    // Tested before the draw, so at the limit no random number is used and even an item that could
    // merge into a used slot is refused. Without the row the limit is 0 and no lottery item drops.
    if (BattleReward_CountLotItem() >= (Max ? Max->km_drop_max : 0))
        return 0;
    // With draws from 0 to 99, 25 percent wins on 0 to 24, 0 percent cannot win and 100 percent
    // cannot lose.
    if (Battle_Random(100) >= Percent)
        return 0;
    const int32 Slot = BattleReward_FindWriteSlot(Item, 0);
    if (Slot < 0)
        return 0;
    return BattleReward_WriteRewardWork(Slot, Item, Level, Count, 0, 0, 0, 1);
}
BATTLE_FUNCTION(BattleReward_WriteLotItem, 4)

int32 BattleReward_FindWriteSlot(int32 Item, int32 bBreak)
{
    const bool bEquipment = ItemCheck_IsEquipment(Item) != 0;
    const int32 Count = BattleReward_GetSlotCount();
    // One pass serves both merging and finding room. With the work filled from the front, a slot
    // to merge into lies before the first free one, so reaching a free slot means there is nothing
    // to merge with. Equipment skips the merge test and takes a new slot for each piece.
    for (int32 S = 0; S < Count; ++S)
    {
        const FRewardSlot& R = *RewardWork_Slot(S);
        if (R.km_rew_item == -1)
            return S;
        // The break flag has to match too, which keeps items won by breaking apart from drops of
        // the same item.
        if (!bEquipment && R.km_rew_item == Item && R.km_rew_break == bBreak && !R.km_rew_no_merge)
            return S;
    }
    // The work is full; callers take a negative slot as a sign to give up this reward.
    return -1;
}
BATTLE_FUNCTION(BattleReward_FindWriteSlot, 2)

int32 BattleReward_WriteRewardWork(int32 Slot, int32 Item, int32 Level, int32 Count, int32 bBreak,
                                   int32 bNoMerge, int32 bSureDrop, int32 bBonusTarget)
{
    FRewardSlot* R = RewardWork_Slot(Slot);
    if (!R)
        return 0;
    // Equipment keeps this 1 whatever Count says. Other items add Count to the pieces already
    // there, so 3 onto 4 makes 7 if the cap allows it.
    int32 Pieces = 1;
    if (ItemCheck_IsEquipment(Item))
        bBonusTarget = 0;
    else
    {
        Pieces = Min(appWrapAdd(R->km_rew_num, Count), REWARD_PIECES_MAX);
        // Key items, monster items, break results and sure drops are shut out of the victory
        // bonus, and a slot at the cap has no room for another piece.
        if (ItemCheck_IsItemDaiji(Item) || ItemCheck_IsItemMons(Item) || bBreak || bSureDrop ||
            Pieces >= REWARD_PIECES_MAX)
            bBonusTarget = 0;
    }
    R->km_rew_item = Item;
    R->km_rew_level = s_char(Level);
    // The number is stored in a signed byte, so REWARD_PIECES_MAX must not go above 127.
    R->km_rew_num = s_char(Pieces);
    R->km_rew_break = u_char(bBreak);
    R->km_rew_no_merge = u_char(bNoMerge);
    R->km_rew_sure_drop = u_char(bSureDrop);
    R->km_rew_bonus_target = u_char(bBonusTarget);
    // Tells whether a monster item was written, not whether the write worked: another item answers
    // 0 just as a missing slot does.
    return ItemCheck_IsItemMons(Item) ? 1 : 0;
}
BATTLE_FUNCTION(BattleReward_WriteRewardWork, 8)

int32 BattleReward_IsItemMons(int32 Slot)
{
    const FRewardSlot* R = RewardWork_Slot(Slot);
    return R && ItemCheck_IsItemMons(R->km_rew_item) ? 1 : 0;
}
BATTLE_FUNCTION(BattleReward_IsItemMons, 1)

int32 BattleReward_GetRewardNum(int32 Slot)
{
    const FRewardSlot* R = RewardWork_Slot(Slot);
    return R ? R->km_rew_num : 0;
}
BATTLE_FUNCTION(BattleReward_GetRewardNum, 1)

int32 BattleReward_GetIsBreakFlag(int32 Slot)
{
    const FRewardSlot* R = RewardWork_Slot(Slot);
    return R ? R->km_rew_break : 0;
}
BATTLE_FUNCTION(BattleReward_GetIsBreakFlag, 1)

int32 BattleReward_GetSlabel_define_battle_sys_idodds_Raw(int32 N)
{
    const int32 Count = PartyData_RowCount(PLANDTID_define_battle_sys_idodds);
    // Relies on rows in rising order of km_defeat_count. With rows at 1, 3 and 5, N = 2 finds row
    // 1, while N = 9 finds none and falls to the last row, 2.
    for (int32 R = 0; R < Count; ++R)
        if (_IdOdds(R)->km_defeat_count >= N)
            return R;
    return Count > 0 ? Count - 1 : 0;
}
BATTLE_FUNCTION(BattleReward_GetSlabel_define_battle_sys_idodds_Raw, 1)

int32 BattleReward_GetSlabel_define_battle_sys_idodds()
{
    // The row is chosen for one more than the stored count: a count of 0 asks for 1, and a count
    // of 4 asks for the first row that reaches 5.
    return BattleReward_GetSlabel_define_battle_sys_idodds_Raw(appWrapAdd(_DefeatCount(), 1));
}
BATTLE_FUNCTION(BattleReward_GetSlabel_define_battle_sys_idodds, 0)

// ---------------------------------------------------------------------------
// The victory bonus.

int32 BattleReward_GetBonus_GetBonusCount(int32 Row)
{
    const FIdOddsRow* R = _IdOdds(Row);
    return R ? R->km_bonus_count : 0;
}
BATTLE_FUNCTION(BattleReward_GetBonus_GetBonusCount, 1)

int32 BattleReward_GetBonus_GetBonusCountMax(int32 Row)
{
    const FIdOddsRow* R = _IdOdds(Row);
    return R ? R->km_bonus_count_max : 0;
}
BATTLE_FUNCTION(BattleReward_GetBonus_GetBonusCountMax, 1)

int32 BattleReawrd_GetBonus_GetTargetSlotCount()
{
    const int32 Used = BattleReward_GetUsedSlotCount();
    int32 Count = 0;
    for (int32 S = 0; S < Used; ++S)
        Count += RewardWork_Slot(S)->km_rew_bonus_target == 1 ? 1 : 0;
    return Count;
}
BATTLE_FUNCTION(BattleReawrd_GetBonus_GetTargetSlotCount, 0)

int32 BattleReawrd_GetBonus_GetBonusTarget(int32 N)
{
    const int32 Used = BattleReward_GetUsedSlotCount();
    // N counts from 0 over the bonus targets alone, as Seen moves on only for those. With targets
    // in slots 1, 4 and 6, N = 1 answers slot 4.
    for (int32 S = 0, Seen = 0; S < Used; ++S)
        if (RewardWork_Slot(S)->km_rew_bonus_target == 1 && Seen++ == N)
            return S;
    Battle_Assert(0, "Invalid Reward Bonus Target! (%d)", N);
    return -1;
}
BATTLE_FUNCTION(BattleReawrd_GetBonus_GetBonusTarget, 1)

int32 BattleReward_GetBonus()
{
    const int32 Row = BattleReward_GetSlabel_define_battle_sys_idodds();
    const int32 Tries = BattleReward_GetBonus_GetBonusCount(Row);
    const int32 Max = BattleReward_GetBonus_GetBonusCountMax(Row);
    int32 Candidates = BattleReawrd_GetBonus_GetTargetSlotCount();
    // Each try gives one piece to a slot drawn among the candidates. With 3 tries, a Max of 2 and
    // a single candidate with room, that slot gains 2 pieces and leaves the draw, and the third
    // try lapses.
    for (int32 T = 0; T < Tries && Candidates > 0; ++T)
    {
        FRewardSlot* R = RewardWork_Slot(BattleReawrd_GetBonus_GetBonusTarget(Battle_Random(Candidates)));
        if (!R)
            break;
        // A slot that is already full uses up the try without gaining a piece.
        bool bLeave = R->km_rew_num >= REWARD_PIECES_MAX;
        if (!bLeave)
        {
            R->km_rew_num = s_char(R->km_rew_num + 1);
            R->km_rew_bonus_num = u_char(R->km_rew_bonus_num + 1);
            bLeave = R->km_rew_bonus_num >= Max || R->km_rew_num >= REWARD_PIECES_MAX;
        }
        if (bLeave)
        {
            // The flag and Candidates must change together. BattleReawrd_GetBonus_GetBonusTarget
            // counts the flags anew, so a Candidates left too high would let the draw point past
            // the last target and raise its assertion.
            R->km_rew_bonus_target = 0;
            --Candidates;
        }
    }
    return -1;
}
BATTLE_FUNCTION(BattleReward_GetBonus, 0)

int32 Script_BattleReward_GetBonus()
{
    return BattleReward_GetBonus();
}
BATTLE_FUNCTION(Script_BattleReward_GetBonus, 0)

// ---------------------------------------------------------------------------
// Money.

int32 BattleReward_MoneyBonus_GetDefeatHosei(int32 Row)
{
    const FIdOddsRow* R = _IdOdds(Row);
    return R ? R->km_money_hosei : 0;
}
BATTLE_FUNCTION(BattleReward_MoneyBonus_GetDefeatHosei, 1)

int32 BattleReward_GetMoney()
{
    // The percentage comes before the cap, so it is the corrected sum that is held at
    // PARTY_MONEY_MAX.
    return _ClampMoney(_CorrectedMoney());
}
BATTLE_FUNCTION(BattleReward_GetMoney, 0)

int32 Script_BattleReward_GetMoney()
{
    return BattleReward_GetMoney();
}
BATTLE_FUNCTION(Script_BattleReward_GetMoney, 0)

// The bonus is taken from the money as shown, so that counting it up ends on
// the money the window hands out, also when the cap holds it.
int32 BattleReward_MoneyBonus()
{
    // With 200 dropped and 150 % this gives 300 - 200 = 100. A percentage under 100 makes it
    // negative: 80 % gives 160 - 200 = -40.
    return BattleReward_GetMoney() - _BattleMoney();
}
BATTLE_FUNCTION(BattleReward_MoneyBonus, 0)

int32 Script_BattleReward_MoneyBonus()
{
    return BattleReward_MoneyBonus();
}
BATTLE_FUNCTION(Script_BattleReward_MoneyBonus, 0)

int32 Script_BattleReward_AddMoney(int32 Amount)
{
    return Script_FieldReward_AddMoney(Amount);
}
BATTLE_FUNCTION(Script_BattleReward_AddMoney, 1)

// ---------------------------------------------------------------------------
// Break lotteries.

int32 BattleReward_GetBreakMonsWorkLinkId(int32 Slot)
{
    // BattleReward_MonsLot sets the link, so the answer means something only for a monster item
    // slot that it has gone through.
    const FRewardSlot* R = RewardWork_Slot(Slot);
    return R ? R->km_rew_break_link : -1;
}
BATTLE_FUNCTION(BattleReward_GetBreakMonsWorkLinkId, 1)

int32 BattleReward_SetBreakMonsWorkLinkId(int32 Slot, int32 BreakRow)
{
    if (FRewardSlot* R = RewardWork_Slot(Slot))
        R->km_rew_break_link = s_short(BreakRow);
    return -1;
}
BATTLE_FUNCTION(BattleReward_SetBreakMonsWorkLinkId, 2)

int32 BattleReward_GetBreakMonsItem(int32 MonsRow, int32 K)
{
    FBreakLottery L{};
    return _BreakLottery(MonsRow, K, L) ? L.Item : -1;
}
BATTLE_FUNCTION(BattleReward_GetBreakMonsItem, 2)

int32 BattleReward_GetBreakMonsItemOdds(int32 MonsRow, int32 K)
{
    FBreakLottery L{};
    return _BreakLottery(MonsRow, K, L) ? L.Odds : 0;
}
BATTLE_FUNCTION(BattleReward_GetBreakMonsItemOdds, 2)

int32 BattleReward_GetBreakMonsItemNumMax(int32 MonsRow, int32 K)
{
    FBreakLottery L{};
    return _BreakLottery(MonsRow, K, L) ? L.Max : 0;
}
BATTLE_FUNCTION(BattleReward_GetBreakMonsItemNumMax, 2)

int32 BattleReward_MonsLot_GetItem(int32 BreakRow, int32 Position)
{
    const FRewardBreakRow* B = _BreakRow(BreakRow);
    // An empty position, a wrong position and a missing break row all answer -1, so a caller that
    // must tell them apart has to check the row itself.
    return B && _IsPosition(Position) ? B->km_brk_item[Position] : -1;
}
BATTLE_FUNCTION(BattleReward_MonsLot_GetItem, 2)

int32 BattleReward_MonsLot_SetItem(int32 BreakRow, int32 Position, int32 Item)
{
    if (FRewardBreakRow* B = _BreakRow(BreakRow); B && _IsPosition(Position))
        B->km_brk_item[Position] = Item;
    return -1;
}
BATTLE_FUNCTION(BattleReward_MonsLot_SetItem, 3)

int32 BattleReward_MonsLot_GetItemNum(int32 BreakRow, int32 Position)
{
    const FRewardBreakRow* B = _BreakRow(BreakRow);
    return B && _IsPosition(Position) ? B->km_brk_num[Position] : 0;
}
BATTLE_FUNCTION(BattleReward_MonsLot_GetItemNum, 2)

int32 BattleReward_MonsLot_SetItemNum(int32 BreakRow, int32 Position, int32 Count)
{
    if (FRewardBreakRow* B = _BreakRow(BreakRow); B && _IsPosition(Position))
        B->km_brk_num[Position] = s_char(Count);
    return -1;
}
BATTLE_FUNCTION(BattleReward_MonsLot_SetItemNum, 3)

int32 BattleReward_MonsLot_AddItemNum(int32 BreakRow, int32 Position, int32 Max, int32 Add)
{
    // Max is the most pieces the position may hold: 2 held with a Max of 3 becomes 3, and a
    // further win leaves it at 3.
    const int32 Count = appWrapAdd(BattleReward_MonsLot_GetItemNum(BreakRow, Position), Add);
    return BattleReward_MonsLot_SetItemNum(BreakRow, Position, Min(Count, Max));
}
BATTLE_FUNCTION(BattleReward_MonsLot_AddItemNum, 4)

int32 BattleReward_MonsLot_FindWriteDim(int32 BreakRow, int32 Item)
{
    for (int32 P = 0; P < LotteryCount; ++P)
    {
        const int32 Held = BattleReward_MonsLot_GetItem(BreakRow, P);
        // The row is tested here because a missing one also reads as -1 and would pass for a free
        // position. Positions fill from the front, so an item already held is met before the first
        // free position.
        if (_BreakRow(BreakRow) && (Held == -1 || Held == Item))
            return P;
    }
    return -1;
}
BATTLE_FUNCTION(BattleReward_MonsLot_FindWriteDim, 2)

int32 BattleReward_MonsLot_AddItem(int32 BreakRow, int32 Item, int32 Max)
{
    const int32 P = BattleReward_MonsLot_FindWriteDim(BreakRow, Item);
    if (P < 0)
        return -1;
    BattleReward_MonsLot_SetItem(BreakRow, P, Item);
    return BattleReward_MonsLot_AddItemNum(BreakRow, P, Max, 1);
}
BATTLE_FUNCTION(BattleReward_MonsLot_AddItem, 3)

int32 BattleReward_MonsLot_FindVoidWorkId()
{
    const int32 Count = PartyData_RowCount(PLANDTID_t_battle_reward_break_mons);
    // Position 0 is the first to be filled, so -1 there is enough to show that the row holds
    // nothing.
    for (int32 R = 0; R < Count; ++R)
        if (_BreakRow(R)->km_brk_item[0] == -1)
            return R;
    return -1;
}
BATTLE_FUNCTION(BattleReward_MonsLot_FindVoidWorkId, 0)

int32 BattleReward_MonsLot_IsNoItem(int32 BreakRow)
{
    for (int32 P = 0; P < LotteryCount; ++P)
        if (BattleReward_MonsLot_GetItem(BreakRow, P) != -1)
            return 0;
    return 1;
}
BATTLE_FUNCTION(BattleReward_MonsLot_IsNoItem, 1)

int32 BattleReward_MonsLot_InitBreakMonsWork_OneSlot(int32 BreakRow)
{
    if (FRewardBreakRow* B = _BreakRow(BreakRow))
        for (int32 P = 0; P < LotteryCount; ++P)
        {
            B->km_brk_item[P] = -1;
            B->km_brk_num[P] = 0;
        }
    return -1;
}
BATTLE_FUNCTION(BattleReward_MonsLot_InitBreakMonsWork_OneSlot, 1)

int32 BattleReward_MonsLot_InitBreakMonsWork()
{
    const int32 Count = PartyData_RowCount(PLANDTID_t_battle_reward_break_mons);
    for (int32 R = 0; R < Count; ++R)
        BattleReward_MonsLot_InitBreakMonsWork_OneSlot(R);
    return -1;
}
BATTLE_FUNCTION(BattleReward_MonsLot_InitBreakMonsWork, 0)

int32 BattleReward_MonsLot_DoLot(int32 MonsRow, int32 BreakRow)
{
    if (!_BreakRow(BreakRow))
        return -1;
    // Every round tries all the lotteries, and each win adds one piece of its item. Odds of 50
    // thus bring about 5 wins in the ten rounds, cut to the lottery's maximum.
    for (int32 Round = 0; Round < LotteryRounds; ++Round)
        for (int32 K = 1; K <= LotteryCount; ++K)
        {
            FBreakLottery L{};
            if (!_BreakLottery(MonsRow, K, L) || L.Item == -1)
                continue;
            if (Battle_Random(100) >= L.Odds)
                continue;
            const int32 P = BattleReward_MonsLot_FindWriteDim(BreakRow, L.Item);
            // A maximum of 0 must be passed over before the item is set. Otherwise the position
            // would hold an item with 0 pieces, and BattleReward_MonsLot_IsNoItem would no longer
            // see the row as empty.
            if (P < 0 || L.Max <= 0)
                continue;
            BattleReward_MonsLot_SetItem(BreakRow, P, L.Item);
            BattleReward_MonsLot_AddItemNum(BreakRow, P, L.Max, 1);
        }
    // When no draw has won, one piece of the first lottery's item is put in, so the break still
    // yields something unless that lottery has no item.
    if (BattleReward_MonsLot_IsNoItem(BreakRow))
    {
        const int32 First = BattleReward_GetBreakMonsItem(MonsRow, 1);
        if (First != -1)
            BattleReward_MonsLot_AddItem(BreakRow, First, REWARD_BREAK_FALLBACK_MAX);
    }
    return -1;
}
BATTLE_FUNCTION(BattleReward_MonsLot_DoLot, 2)

int32 BattleReward_MonsLot()
{
    // Rows are handed out by being empty, so results left from an earlier run would use them up.
    BattleReward_MonsLot_InitBreakMonsWork();
    const int32 Used = BattleReward_GetUsedSlotCount();
    for (int32 S = 0; S < Used; ++S)
    {
        if (!BattleReward_IsItemMons(S))
            continue;
        const int32 BreakRow = BattleReward_MonsLot_FindVoidWorkId();
        // Written even when no row was found, so that the slot gets -1 and does not keep an old
        // link to a row now used by another slot.
        BattleReward_SetBreakMonsWorkLinkId(S, BreakRow);
        if (BreakRow < 0)
        {
            Battle_Builtin(EBuiltin::_Prog_Warning, 3, 0, "No free break lottery for reward slot (%d)", S);
            continue;
        }
        // The result is drawn here, ahead of the break itself, and waits in the break row.
        // BattleReward_BreakMons later pays out exactly these positions.
        BattleReward_MonsLot_DoLot(ItemKey_Row(RewardWork_Slot(S)->km_rew_item), BreakRow);
    }
    return -1;
}
BATTLE_FUNCTION(BattleReward_MonsLot, 0)

int32 Script_BattleReward_MonsLot()
{
    return BattleReward_MonsLot();
}
BATTLE_FUNCTION(Script_BattleReward_MonsLot, 0)

int32 BattleReward_MonsLot_ReLot(int32 Slot)
{
    const FRewardSlot* R = RewardWork_Slot(Slot);
    if (!R || R->km_rew_num <= 0)
        return -1;
    // The positions have to be emptied first, or the new wins would pile up on the old ones.
    BattleReward_MonsLot_InitBreakMonsWork_OneSlot(R->km_rew_break_link);
    return BattleReward_MonsLot_DoLot(ItemKey_Row(R->km_rew_item), R->km_rew_break_link);
}
BATTLE_FUNCTION(BattleReward_MonsLot_ReLot, 1)

int32 BattleReward_BreakMons_DecItemNum(int32 Slot)
{
    // Stops at 0 and leaves the item in place, so the slot still counts as used and the slots
    // behind it stay within reach.
    if (FRewardSlot* R = RewardWork_Slot(Slot))
        R->km_rew_num = s_char(Max(R->km_rew_num - 1, 0));
    return -1;
}
BATTLE_FUNCTION(BattleReward_BreakMons_DecItemNum, 1)

int32 BattleReward_BreakMons_Raw(int32 Slot)
{
    const int32 BreakRow = BattleReward_GetBreakMonsWorkLinkId(Slot);
    for (int32 P = 0; P < LotteryCount; ++P)
    {
        const int32 Item = BattleReward_MonsLot_GetItem(BreakRow, P);
        if (Item == -1)
            continue;
        const int32 Target = BattleReward_FindWriteSlot(Item, 1);
        // With the work full this item is passed over, but the later positions are still tried,
        // since one of them may merge into a slot already there.
        if (Target >= 0)
            BattleReward_WriteRewardWork(Target, Item, 99, BattleReward_MonsLot_GetItemNum(BreakRow, P), 1, 0,
                                         0, 0);
    }
    return -1;
}
BATTLE_FUNCTION(BattleReward_BreakMons_Raw, 1)

int32 BattleReward_BreakMons(int32 Slot)
{
    const FRewardSlot* R = RewardWork_Slot(Slot);
    if (!R)
    {
        Battle_Assert(0, "Invalid reward work index! (%d)", Slot);
        return 1;
    }
    // A slot with no piece left has nothing to break: its last lottery would
    // otherwise be paid out again for free.
    if (R->km_rew_item == -1 || !BattleReward_IsItemMons(Slot) || R->km_rew_num <= 0)
        return 0;
    // The order matters. The waiting lottery is paid out before the new one replaces it, and the
    // number is lowered first so that a new lottery is drawn only if a piece remains. With 2
    // pieces one is used and the next result is made ready; with 1 nothing new is drawn.
    BattleReward_BreakMons_DecItemNum(Slot);
    BattleReward_BreakMons_Raw(Slot);
    BattleReward_MonsLot_ReLot(Slot);
    Battle_Builtin(EBuiltin::_Prog_Achievement_CountAdd, 2, AchievementBreakMons, 1);
    return 0;
}
BATTLE_FUNCTION(BattleReward_BreakMons, 1)

int32 Script_BattleReward_BreakMons(int32 Slot)
{
    return BattleReward_BreakMons(Slot);
}
BATTLE_FUNCTION(Script_BattleReward_BreakMons, 1)

int32 BattleReward_SetBreakMonsMaterialLog()
{
    const int32 Used = BattleReward_GetUsedSlotCount();
    for (int32 S = 0; S < Used; ++S)
    {
        const FRewardSlot& R = *RewardWork_Slot(S);
        if (!R.km_rew_break || R.km_rew_num <= 0 || !ItemCommon_GetBreakOnlyFlag(R.km_rew_item))
            continue;
        // The log is kept in the item's row of t_party_item, so the items must already be in the
        // party's stock when this runs. Without such a row there is only a warning.
        const int32 Row = ItemCheck_FindSameItem(R.km_rew_item);
        if (Row < 0)
            Battle_Builtin(EBuiltin::_Prog_Warning, 3, 0, "Can't Find same item in t_party_item (%d)",
                           R.km_rew_item);
        else
            ItemAdd_PartyItem_AddGetLogNum_Raw(Row, R.km_rew_num);
    }
    return -1;
}
BATTLE_FUNCTION(BattleReward_SetBreakMonsMaterialLog, 0)

// ---------------------------------------------------------------------------
// The other characters' money.

int32 BattleReward_NpcGetMoney_CheckSellItem(int32 Item)
{
    return (ItemCheck_IsItemMaterial(Item) || ItemCheck_IsItemDougu(Item)) ? 1 : 0;
}
BATTLE_FUNCTION(BattleReward_NpcGetMoney_CheckSellItem, 1)

int32 BattleReward_NpcGetMoney_CalcMoney()
{
    const int32 Used = BattleReward_GetUsedSlotCount();
    int64 Sum = 0;
    for (int32 S = 0; S < Used; ++S)
    {
        const FRewardSlot& R = *RewardWork_Slot(S);
        if (!BattleReward_NpcGetMoney_CheckSellItem(R.km_rew_item))
            continue;
        const int32 Price = ItemCommon_GetSellPrice(R.km_rew_item);
        // Only works out what the materials and tools would sell for; the slots stay as they are.
        // 4 pieces at a price of 30 add 120, while an item without a price or a slot without
        // pieces adds nothing.
        if (Price > 0 && R.km_rew_num > 0)
            Sum = PartyData_HoldMoney(Sum + int64(Price) * R.km_rew_num);
    }
    return int32(Sum);
}
BATTLE_FUNCTION(BattleReward_NpcGetMoney_CalcMoney, 0)

int32 BattleReward_NpcGetMoney_CheckUnit(int32 Unit)
{
    if (Unit < 0 || Unit >= PLAYER_UNIT_COUNT)
        return 0;
    const FUnitBattleRow* U = BattleRecord_UnitBattle(Unit);
    const FUnionBattleRow* N = BattleRecord_UnionBattle(BattleRecord_UnionOfUnit(Unit));
    // A unit with only a monster id gets past this test and is turned away by the character test
    // below.
    if (!U || !N || !U->km_is_entry || (U->km_id_pc < 0 && U->km_id_mons < 0) || !(U->km_is_entry_model & 1))
        return 0;
    // The character id must be above 0, so id 0 gets no share. An answer of 1 also assures
    // BattleReward_NpcGetMoney that the unit and character rows exist, as it reads both without a
    // test.
    return N->km_union_type != UnionTypeNoShare && U->km_id_pc > 0 && PartyData_Character(U->km_id_pc) ? 1
                                                                                                       : 0;
}
BATTLE_FUNCTION(BattleReward_NpcGetMoney_CheckUnit, 1)

int32 BattleReward_NpcGetMoney()
{
    // Worked out once and given in full to each character that qualifies, not split: with a sum of
    // 300, two characters get 300 each.
    const int32 Sum = BattleReward_NpcGetMoney_CalcMoney();
    for (int32 Unit = 0; Unit < PLAYER_UNIT_COUNT; ++Unit)
    {
        if (!BattleReward_NpcGetMoney_CheckUnit(Unit))
            continue;
        FUnitParamRow* C = PartyData_Character(BattleRecord_UnitBattle(Unit)->km_id_pc);
        const int32 Total = PartyData_HoldMoney(int64(C->km_money) + Sum);
        // A negative total is not stored, so the character then keeps the former money.
        if (Total >= 0)
            C->km_money = Total;
    }
    return -1;
}
BATTLE_FUNCTION(BattleReward_NpcGetMoney, 0)

int32 Script_BattleReward_Steal(int32)
{
    return 0;
}
BATTLE_FUNCTION(Script_BattleReward_Steal, 1)
