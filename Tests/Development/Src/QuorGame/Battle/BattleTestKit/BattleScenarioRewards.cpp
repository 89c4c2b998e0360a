// The rewards scenario's rows.
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleScenarioRewards.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Party/BattleReward.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleScenario.h"

#include <utility>

namespace
{
// Finds a row and remembers only the first failure: Missing is written while it is still null, so
// a later failure leaves the earlier name in place. The returned pointer can be null, and a caller
// that writes through it has to test it first.
template <class T> T* _Row(int32 Sheet, int32 Row, const char* Name, const char*& Missing)
{
    T* R = BattleRecord_FindRow<T>(Sheet, Row);
    if (!R && !Missing)
        Missing = Name;
    return R;
}
} // namespace

bool BattleScenario_SetupRewards(const char** Error)
{
    // The variant goes first because the writes below land on the same sheet set; where both set a
    // field, the reward value is the one that stays.
    BattleScenario_SetupVariant();
    const char* Missing = nullptr;

    // Every monster row (the scenario's monsters among them): its money, the
    // material it surely leaves and the four lotteries of the first kill.
    const int32 MonsterRows = PartyData_RowCount(PLANDTID_unit_battle_monster);
    // An empty sheet would make the loop below do nothing without a word, so a count of zero is
    // recorded as row 0 missing.
    if (MonsterRows == 0 && !Missing)
        Missing = "unit_battle_monster 0";
    for (int32 Row = 0; Row < MonsterRows; ++Row)
    {
        auto* M = BattleRecord_FindRow<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, Row);
        M->km_money_drop = u_short(SCENARIO_REWARD_MONSTER_MONEY);
        M->km_sure_drop_item = u_int(SCENARIO_REWARD_MATERIAL);
        M->km_sure_drop_lv = 0;
        M->km_sure_drop_num = u_char(SCENARIO_REWARD_MATERIAL_PIECES);
        M->km_drop_draw_item_0 = u_int(SCENARIO_REWARD_WEAPON);
        M->km_drop_draw_lv_0 = s_char(SCENARIO_REWARD_WEAPON_LEVEL);
        M->km_drop_draw_num_0 = 1;
        M->km_drop_draw_item_1 = u_int(SCENARIO_REWARD_TOOL);
        M->km_drop_draw_lv_1 = 0;
        M->km_drop_draw_num_1 = 1;
        M->km_drop_draw_item_2 = u_int(SCENARIO_REWARD_MONSTER);
        M->km_drop_draw_lv_2 = 0;
        M->km_drop_draw_num_2 = 1;
        M->km_drop_draw_item_3 = u_int(SCENARIO_REWARD_KEY_ITEM);
        M->km_drop_draw_lv_3 = 0;
        M->km_drop_draw_num_3 = 1;
        // The cast turns -1 into an all-ones unsigned value. Both special drops are overwritten so
        // that those in the content cannot add to the expected rewards.
        M->km_special_drop_item_0 = M->km_special_drop_item_1 = u_int(-1);
    }
    if (auto* Max = _Row<FQuorPlanDatadefine_battle_sys_drop_maxSt>(PLANDTID_define_battle_sys_drop_max, 0,
                                                                    "define_battle_sys_drop_max 0", Missing))
        Max->km_drop_max = u_char(SCENARIO_REWARD_DROP_MAX);
    // Every defeat count: sure lotteries, one bonus piece at most, the money
    // correction.
    const int32 OddsRows = PartyData_RowCount(PLANDTID_define_battle_sys_idodds);
    if (OddsRows == 0 && !Missing)
        Missing = "define_battle_sys_idodds 0";
    for (int32 Row = 0; Row < OddsRows; ++Row)
    {
        auto& O = *BattleRecord_FindRow<FQuorPlanDatadefine_battle_sys_idoddsSt>(
            PLANDTID_define_battle_sys_idodds, Row);
        // The same odds go into every row, so the outcome does not depend on which defeat count
        // selects the row.
        O.km_lot_odds_1 = O.km_lot_odds_2 = O.km_lot_odds_3 = O.km_lot_odds_4 = 100;
        O.km_bonus_count = 1;
        O.km_bonus_count_max = 1;
        O.km_money_hosei = u_short(SCENARIO_REWARD_MONEY_PERCENT);
    }
    // The captured monster's parts.
    if (auto* Mons = _Row<FQuorPlanDataitem_monsSt>(PLANDTID_item_mons, SCENARIO_REWARD_MONSTER & 0xFFFF,
                                                    "item_mons 1", Missing))
    {
        Mons->km_break_item_1 = SCENARIO_REWARD_PARTS[0].Item;
        Mons->km_break_num_max_1 = u_char(SCENARIO_REWARD_PARTS[0].Pieces);
        Mons->km_break_odds_1 = 100;
        Mons->km_break_item_2 = SCENARIO_REWARD_PARTS[1].Item;
        Mons->km_break_num_max_2 = u_char(SCENARIO_REWARD_PARTS[1].Pieces);
        Mons->km_break_odds_2 = 100;
        Mons->km_break_item_3 = SCENARIO_REWARD_PARTS[2].Item;
        Mons->km_break_num_max_3 = u_char(SCENARIO_REWARD_PARTS[2].Pieces);
        Mons->km_break_odds_3 = 100;
        // SCENARIO_REWARD_PARTS has three entries, so the fourth break slot is emptied; otherwise
        // a part from the content could join the expected ones.
        Mons->km_break_item_4 = -1;
        Mons->km_break_num_max_4 = 0;
        Mons->km_break_odds_4 = 0;
    }
    // Rows the rewards refer to by key but which are not written here. The names are typed by hand
    // and have to follow the row numbers in the constants.
    const std::pair<int32, const char*> Items[] = {{SCENARIO_REWARD_TOOL, "item_dougu 0"},
                                                   {SCENARIO_REWARD_KEY_ITEM, "item_daiji 0"},
                                                   {SCENARIO_REWARD_WEAPON, "equipment_data 1"},
                                                   {SCENARIO_REWARD_PARTS[1].Item, "item_material 1"},
                                                   {SCENARIO_REWARD_PARTS[2].Item, "item_material 2"}};
    // A global key holds the sheet in its upper 16 bits and the row in the lower 16:
    // SCENARIO_REWARD_PARTS[2].Item splits into PLANDTID_item_material and row 2. The row is read
    // as plain bytes because only its presence matters.
    for (const auto& [Key, Name] : Items)
        _Row<const uint8>(Key >> 16, Key & 0xFFFF, Name, Missing);

    // The claimant: eager (the others not), its main aim short of the
    // material and of another piece, its item slots free.
    for (int32 Character = 0; Character < SCENARIO_VARIANT_UNIONS; ++Character)
    {
        auto* P =
            _Row<FQuorPlanDatat_unit_paramSt>(PLANDTID_t_unit_param, Character, "t_unit_param", Missing);
        // The battle row's number comes from the character's own row, so this lookup is tried only
        // when that row was found.
        auto* Pc = P ? _Row<FQuorPlanDataunit_battle_pcSt>(PLANDTID_unit_battle_pc, P->km_btl_pc_id,
                                                           "unit_battle_pc", Missing)
                     : nullptr;
        // Going on instead of returning lets the other characters be set up; the name already in
        // Missing still makes the function return false.
        if (!Pc)
            continue;
        const bool bClaimant = Character == SCENARIO_REWARD_CLAIMANT;
        // The others get an explicit 0, which clears any eagerness the content gave them. A later
        // character sharing the claimant's unit_battle_pc row would reset the 5.
        Pc->km_reserve_eor = u_char(bClaimant ? 5 : 0);
        if (!bClaimant)
            continue;
        Pc->km_lootmes = s_short(SCENARIO_REWARD_LOOT_ROW);
        // The slots are separate members, not an array, so their addresses are collected to clear
        // item and count in one loop.
        s_int* Items[] = {&P->km_item1, &P->km_item2, &P->km_item3, &P->km_item4,
                          &P->km_item5, &P->km_item6, &P->km_item7, &P->km_item8};
        s_char* Nums[] = {&P->km_num1, &P->km_num2, &P->km_num3, &P->km_num4,
                          &P->km_num5, &P->km_num6, &P->km_num7, &P->km_num8};
        for (int32 K = 0; K < 8; ++K)
        {
            *Items[K] = -1;
            *Nums[K] = 0;
        }
        // With no money needed, the main aim rests on its items alone.
        P->km_need_money_main = P->km_need_money_sub = 0;
        P->km_need_item_main_01 = SCENARIO_REWARD_MATERIAL;
        P->km_need_num_main_01 = s_char(SCENARIO_REWARD_CLAIM_NEED);
        P->km_need_item_main_02 = SCENARIO_REWARD_PARTS[2].Item;
        // Nine is more than the 3 pieces SCENARIO_REWARD_PARTS[2] gives, so meeting the first need
        // does not complete the main aim.
        P->km_need_num_main_02 = 9;
        P->km_need_item_main_03 = P->km_need_item_main_04 = -1;
        P->km_need_num_main_03 = P->km_need_num_main_04 = 0;
        // The sub aim is emptied too, leaving the main aim as the only one that asks for items.
        P->km_need_item_sub_01 = P->km_need_item_sub_02 = P->km_need_item_sub_03 = P->km_need_item_sub_04 =
            -1;
        P->km_need_num_sub_01 = P->km_need_num_sub_02 = P->km_need_num_sub_03 = P->km_need_num_sub_04 = 0;
    }
    if (auto* Loot = _Row<FQuorPlanDataunit_growth_lootmegSt>(
            PLANDTID_unit_growth_lootmeg, SCENARIO_REWARD_LOOT_ROW, "unit_growth_lootmeg 0", Missing))
    {
        Loot->km_loot_mes_1 = s_short(SCENARIO_REWARD_CLAIM_MESSAGE);
        Loot->km_loot_mes_3 = s_short(SCENARIO_REWARD_CLAIM_MESSAGE2);
    }

    // The full weapon store.
    const int32 StoreRows = PartyData_RowCount(PLANDTID_t_party_equipment_weapon);
    if (StoreRows == 0 && !Missing)
        Missing = "t_party_equipment_weapon 0";
    // Every row is taken, so no free one is left for the dropped weapon. The filler is
    // equipment_data row 0 and the drop is row 1, which keeps the two apart.
    for (int32 Row = 0; Row < StoreRows; ++Row)
    {
        auto& W = *BattleRecord_FindRow<FQuorPlanDatat_party_equipment_weaponSt>(
            PLANDTID_t_party_equipment_weapon, Row);
        W.km_globalkey = SCENARIO_REWARD_STORE_WEAPON;
        W.km_level = 0;
        W.km_exp = 0;
    }
    // Written on success as well, as null. Rows changed before a failure was found keep their new
    // values.
    if (Error)
        *Error = Missing;
    return Missing == nullptr;
}

// BattleScenario_SetupRewards does not call this itself, so a test that wants the claim calls
// both.
void BattleScenario_SetRewardReserve()
{
    Battle_Builtin(EBuiltin::_Prog_SetGlobalFlag, 2, REWARD_RESERVE_FLAG, 1);
}

bool BattleScenario_GiveMagicChance()
{
    // The free log row is looked up before anything is written, so a full log returns false with
    // the hero unchanged. The row is used again in the last call.
    const int32 Row = Battle_CallByName("UntiGrowthCommon_FindVoidSlot_BattleGrowthLogWork", -1);
    if (Row < 0)
        return false;
    // The candidates are these alone, in the hero's row of the list (PC_000);
    // a hero without a skill table gets the first, empty, to learn into.
    auto* Hero = BattleRecord_FindRow<FQuorPlanDatat_unit_paramSt>(PLANDTID_t_unit_param, 0);
    if (!Hero)
        return false;
    if (Hero->km_magic_chance_get_skill < 0)
        Hero->km_magic_chance_get_skill = 0;
    // Only a negative value starts a new skill table; a hero who already has one keeps it as it
    // is.
    if (Hero->km_skill_usable < 0)
    {
        Hero->km_skill_usable = 0;
        Battle_CallByName("SkillGrowthCommon_InitSkillUsable", -1, 0);
    }
    // Asked for after the hero's list number has been made non-negative above.
    const int32 List = Battle_CallByName("SkillGetSlabel_t_unit_magic_chance_get_skill", -1, 0);
    auto* Candidates = BattleRecord_FindRow<FQuorPlanDatat_unit_magic_chance_get_skillSt>(
        PLANDTID_t_unit_magic_chance_get_skill, List);
    // Returning here can leave the hero's two negative fields already set to 0.
    if (!Candidates)
        return false;
    // Clearing has to come before the additions below: it removes candidates left from earlier,
    // and done later it would erase the new ones.
    for (s_short& Slot : Candidates->km_get_skill)
        Slot = -1;
    for (int32 Action : SCENARIO_MAGIC_CHANCE_ACTIONS)
        Battle_CallByName("SkillGrowth_MagicChance_AddAction", -1, 0, Action);
    Battle_CallByName("SkillGrowth_SetResultLog_MakeResultLog_Raw", -1, 0, -1, -1, 1, Row);
    return true;
}
