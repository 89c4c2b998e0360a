// The scenario battle of the tests and the benchmark, on the sample content:
// the party's union 0 of three characters against the two monster unions of
// the encounter, seeded. The monsters think through the battle logic over
// their rules; the party's menu choice is the scenario's.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "Development/Src/QuorGame/Battle/AI/LogicCommand.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleEntry.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleMenuList.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleSequenceKinds.h"
#include "Platform/Core/Random.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionLockup.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleContentFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/SequencePlayer.h"

inline constexpr int32 SCENARIO_PARTY_HP = 1500;

// The encounter: the monster groups at entry_monster_union rows 15 (two
// monsters whose union rule strikes the weakest enemy unit, in union 8) and
// 20 (one whose rule strikes the strongest, in union 9).
inline constexpr int32 SCENARIO_MONSTER_GROUPS[] = {15, 20};
inline constexpr int32 SCENARIO_WEAKEST_UNION = 8;
inline constexpr int32 SCENARIO_STRONGEST_UNION = 9;
// Their unit rules (logic_target_unit rows).
inline constexpr int32 SCENARIO_WEAKEST_RULE = 24;
inline constexpr int32 SCENARIO_STRONGEST_RULE = 25;
// The party's menu command, the strike: its units take unit rule
// SCENARIO_STRIKE_RULE, the action at the weakest unit of the target union.
inline constexpr int32 SCENARIO_MENU_COMMAND = 13;
inline constexpr int32 SCENARIO_STRIKE_RULE = 26;

inline void BattleScenario_Setup()
{
    auto& Info = *BattleRecord_FindRow<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 0);
    Info.km_special_battle_id = -1;
    Info.km_enemy_advantage = 0;
    Info.km_encount_count = 2;
    for (int32 I = 0; I < 2; ++I)
    {
        auto& E = *BattleRecord_FindRow<FQuorPlanDatat_encount_dataSt>(PLANDTID_t_encount_data, I);
        E.km_entry_monster_union_id = u_short(SCENARIO_MONSTER_GROUPS[I]);
        E.km_symbol_id = s_short(-1);
        E.km_pos_x = 1000 + 400 * I;
        E.km_pos_y = 0;
        E.km_angle = 0;
    }
    // The guest character joins the party's union as its third member.
    auto& Guest = *BattleRecord_FindRow<FQuorPlanDatat_unit_paramSt>(PLANDTID_t_unit_param, 2);
    Guest.km_is_appear = 1;
    Guest.km_is_party_member = 1;
    Guest.km_union_id = 0;
    auto& Party = *BattleRecord_FindRow<FQuorPlanDatat_union_paramSt>(PLANDTID_t_union_param, 0);
    Party.km_charcter_id2 = 2;
    Party.km_hp_base = Party.km_hp_now = 3 * SCENARIO_PARTY_HP;
    Party.km_ap_base = Party.km_ap_now = 60;
    Party.km_ap_charge_base = Party.km_ap_charge_now = 10;
    // The party's parameters as the party side keeps them.
    for (int32 Character = 0; Character < 3; ++Character)
    {
        auto& P = *BattleRecord_FindRow<FQuorPlanDatat_unit_paramSt>(PLANDTID_t_unit_param, Character);
        P.km_hp_level = P.km_ap_level = P.km_str_level = P.km_mgc_level = P.km_spd_level = 5;
        P.km_hp_base = SCENARIO_PARTY_HP;
        P.km_hp_now = SCENARIO_PARTY_HP;
        P.km_ap_base = 60;
        P.km_ap_now = 60;
        P.km_ap_charge_base = P.km_ap_charge_now = 10;
        P.km_str_base = 24;
        P.km_str_now = 24;
        P.km_mgc_base = 12;
        P.km_mgc_now = 12;
        P.km_spd_base = s_short(14 + 2 * Character);
        P.km_spd_now = u_char(14 + 2 * Character);
        // The values in the union's formation.
        P.km_hp_jin = SCENARIO_PARTY_HP;
        P.km_ap_jin = 60;
        P.km_ap_charge_jin = 10;
        P.km_str_jin = 24;
        P.km_mgc_jin = 12;
        P.km_spd_jin = u_char(14 + 2 * Character);
        P.km_ap_butsu_jin = 30;
        P.km_dp_butsu_jin = 10;
    }
}

// The scenario with the battle windows' spread of unions: three player
// unions of one character each (union 0: character 0, union 1: character 1,
// union 2: character 2 as a guest union, union type 1), in that menu order,
// against the same two monster unions. After the entry,
// BattleScenario_LockUpVariant locks the first monster union up with union 0.
inline constexpr int32 SCENARIO_VARIANT_UNIONS = 3;
inline constexpr int32 SCENARIO_VARIANT_GUEST_UNION = 2;
inline constexpr int32 SCENARIO_VARIANT_GUEST_TYPE = 1;
inline constexpr int32 SCENARIO_VARIANT_LOCKED_UNION = SCENARIO_WEAKEST_UNION;

inline void BattleScenario_SetupVariant()
{
    BattleScenario_Setup();
    const auto Party = *BattleRecord_FindRow<FQuorPlanDatat_union_paramSt>(PLANDTID_t_union_param, 0);
    for (int32 U = 0; U < SCENARIO_VARIANT_UNIONS; ++U)
    {
        auto& R = *BattleRecord_FindRow<FQuorPlanDatat_union_paramSt>(PLANDTID_t_union_param, U);
        R = Party;
        R.km_enable = 1;
        R.km_union_type = s_char(U == SCENARIO_VARIANT_GUEST_UNION ? SCENARIO_VARIANT_GUEST_TYPE : 0);
        R.km_menu_sort_id = s_short(U);
        R.km_charcter_id0 = s_short(U);
        R.km_charcter_id1 = R.km_charcter_id2 = R.km_charcter_id3 = R.km_charcter_id4 = -1;
        R.km_hp_base = R.km_hp_now = SCENARIO_PARTY_HP;
        auto& C = *BattleRecord_FindRow<FQuorPlanDatat_unit_paramSt>(PLANDTID_t_unit_param, U);
        C.km_is_appear = 1;
        C.km_is_party_member = 1;
        C.km_union_id = s_char(U);
    }
}

// The calculation's trigger type of a manual offence trigger (the player
// presses the prompted button).
inline constexpr int32 SCENARIO_TRIGGER_TYPE_OFFENCE = 1;
// The weapon of a trigger's caster: the sample's weapon record 0 (unused)
// made the weapon of equipment row 1, whose trigger category (1) prompts
// button 1 only.
inline constexpr int32 SCENARIO_TRIGGER_WEAPON = 0;
inline constexpr int32 SCENARIO_TRIGGER_EQUIPMENT = 1;
inline constexpr int32 SCENARIO_TRIGGER_BUTTON = 1;

// Action row Seq of the sequence list, a player unit's single action with
// its calculation made, given an offence critical trigger, and Start (the
// row's trigger start) run: the calculation carries the trigger type and the
// row the trigger switch the battle logic sets from it; while Start runs the
// caster's character holds the trigger weapon, whose category decides the
// prompted button (SCENARIO_TRIGGER_BUTTON), and then its own weapon again
// (the scenario's characters hold none: their battle stays the same). The
// scenario's own calculations give no trigger (a union of one unit never
// rolls an offence trigger). False, and nothing changed or run, for any
// other row.
inline bool BattleScenario_StartOffenceTrigger(int32 Seq, const std::function<void()>& Start)
{
    auto* E =
        BattleRecord_FindRow<FQuorPlanDatat_battle_sequence_listSt>(PLANDTID_t_battle_sequence_list, Seq);
    if (!E || E->km_command_type != BTLSEQ_CMDTYPE_SINGLE || E->km_caster_unit < 0 ||
        E->km_caster_unit >= PLAYER_UNIT_COUNT)
        return false;
    auto* Calc = E->km_calc_work_id < 0 ? nullptr
                                        : BattleRecord_FindRow<FQuorPlanDatat_battle_calc_damageSt>(
                                              PLANDTID_t_battle_calc_damage, E->km_calc_work_id);
    const FUnitBattleRow* Caster = BattleUnit_FindRow(E->km_caster_unit);
    auto* Character =
        Caster ? BattleRecord_FindRow<FQuorPlanDatat_unit_paramSt>(PLANDTID_t_unit_param, Caster->km_id_pc)
               : nullptr;
    auto* Weapon = BattleRecord_FindRow<FQuorPlanDatat_unit_equipment_weaponSt>(
        PLANDTID_t_unit_equipment_weapon, SCENARIO_TRIGGER_WEAPON);
    if (!Calc || !Character || !Weapon)
        return false;
    Calc->km_CT_TYPE = s_short(SCENARIO_TRIGGER_TYPE_OFFENCE);
    E->km_ct1_enable = 1;
    E->km_ct2_enable = 0;
    const auto SavedWeapon = *Weapon;
    const s_short SavedMain = Character->km_eq_id_main;
    Weapon->km_eq_globalkey = Common_MakeGlobalKey(PLANDTID_equipment_data, SCENARIO_TRIGGER_EQUIPMENT);
    Character->km_eq_id_main = s_short(SCENARIO_TRIGGER_WEAPON);
    if (Start)
        Start();
    *Weapon = SavedWeapon;
    Character->km_eq_id_main = SavedMain;
    return true;
}

// The first monster union locked up with player union 0 (after the entry).
inline void BattleScenario_LockUpVariant()
{
    BattleUnion_SetLockUp_Direct(SCENARIO_VARIANT_LOCKED_UNION, 0);
}

// The action every unit of the scenario takes, by its rules or the menu's
// strike: a plain attack that shows no message.
inline constexpr int32 SCENARIO_ACTION = 4;

inline bool BattleScenario_IsLivingUnit(int32 Unit)
{
    return BattleUnit_IsEnable(Unit) == 1 && !BattleUnit_IsBadStatus_Dead(Unit);
}

// The living units of a living union, in slot order.
inline std::vector<int32> BattleScenario_LivingUnits(int32 Union)
{
    std::vector<int32> Out;
    if (BattleUnion_IsEnable(Union) == 1 && !BattleUnion_IsBadStatus_Dead(Union))
        for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
            if (BattleScenario_IsLivingUnit(BattleRecord_UnitOfSlot(Union, Slot)))
                Out.push_back(BattleRecord_UnitOfSlot(Union, Slot));
    return Out;
}

// The menu's choice of the turn: every living party union takes the strike
// on the living union of the first record of its command list that offers
// it (the default target's record comes first). The battle logic then sets
// up its units' actions and targets from that record, and every other
// union's by its rules.
inline void BattleScenario_DecideMenu()
{
    for (int32 Union = 0; Union < PARTY_UNION_COUNT; ++Union)
    {
        if (BattleScenario_LivingUnits(Union).empty() || !LogicCommand_ListRow(Union))
            continue;
        int32 Target = -1;
        for (int32 Entry = 0; Entry < COMMAND_RECORD_COUNT && Target < 0; ++Entry)
        {
            const FCommandRecord* R = LogicCommand_ListRecord(Union, Entry);
            if (!R || R->km_target_union < 0 || BattleScenario_LivingUnits(R->km_target_union).empty())
                continue;
            for (int32 Option = 0; Option < COMMAND_OPTION_COUNT; ++Option)
                if (R->km_option_command[Option] == SCENARIO_MENU_COMMAND)
                    Target = R->km_target_union;
        }
        if (Target >= 0)
            Script_BattleMenu_SetTarget_and_Command(Union, Target, SCENARIO_MENU_COMMAND);
    }
}

// A command choice made without the battle logic: every living unit attacks
// a living unit, drawn at random, of the first living union of the other
// side, in place of the commands set up after the menu.
inline void BattleScenario_ChooseCommands()
{
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
    {
        const std::vector<int32> Own = BattleScenario_LivingUnits(Union);
        if (Own.empty())
            continue;
        int32 Target = -1;
        std::vector<int32> Targets;
        const bool bParty = Union < PARTY_UNION_COUNT;
        for (int32 Other = bParty ? PARTY_UNION_COUNT : 0;
             Other < (bParty ? BATTLE_UNION_COUNT : PARTY_UNION_COUNT); ++Other)
            if (!(Targets = BattleScenario_LivingUnits(Other)).empty())
            {
                Target = Other;
                break;
            }
        FUnionBattleRow& U = *BattleUnion_FindRow(Union);
        U.km_command = U.km_pre_command = U.km_post_command = -1;
        U.km_target_union_id = s_short(Target);
        U.km_sub_target_union_id = s_short(Target);
        for (int32 Unit : Own)
        {
            FUnitBattleRow& R = *BattleUnit_FindRow(Unit);
            R.km_command = SCENARIO_ACTION;
            R.km_pre_command = R.km_post_command = -1;
            R.km_logic_target_unit_id = -1;
            R.km_target_unit = Targets.empty() ? -1 : Targets[size_t(Battle_Random(int32(Targets.size())))];
        }
    }
}

// The sheets' rows as the scenario starts, put back before each battle.
class FBattleScenarioSnapshot
{
public:
    FBattleScenarioSnapshot()
    {
        UQuorPlanDataBase* Set = PlanData_GetSheetSet();
        for (int32 I = 0; Set && I < int32(Set->Sheets.size()); ++I)
            Rows.push_back(Set->Sheets[size_t(I)].Rows);
    }
    void Restore() const
    {
        UQuorPlanDataBase* Set = PlanData_GetSheetSet();
        for (size_t I = 0; Set && I < Rows.size() && I < Set->Sheets.size(); ++I)
            Set->Sheets[I].Rows = Rows[I];
    }

private:
    std::vector<TArray<uint8>> Rows;
};

// The plans of one turn as the battle logic set them up after the menu:
// (unit, action, target unit, unit rule) of every living unit of
// SCENARIO_UNITS, and the HP of each of them then (-1: not living).
struct FBattleScenarioPlans
{
    int32 Turn = 0;
    std::vector<std::array<int32, 4>> Units;
    std::vector<int32> Hp;

    bool operator==(const FBattleScenarioPlans&) const = default;
};

struct FBattleScenarioResult
{
    bool bFinished = false;
    int32 DeadTeam = 0; // bit 0 the party, bit 1 the enemies
    int32 Turn = 0;
    int32 Frames = 0;
    std::vector<std::array<int32, 4>> Played;
    std::vector<int32> Hp;                   // of the party's and the monsters' units
    std::vector<FBattleScenarioPlans> Plans; // of every turn

    bool operator==(const FBattleScenarioResult&) const = default;
};

inline constexpr int32 SCENARIO_MAX_FRAMES = 3000;
inline constexpr int32 SCENARIO_UNITS[] = {0, 1, 2, 40, 41, 45};

// The plans of the turn now, as the battle logic left them.
inline FBattleScenarioPlans BattleScenario_ReadPlans()
{
    FBattleScenarioPlans P;
    P.Turn = BattleMain_GetRow().km_turn;
    for (int32 Unit : SCENARIO_UNITS)
    {
        const bool bLiving = BattleScenario_IsLivingUnit(Unit);
        const FUnitBattleRow* R = bLiving ? BattleUnit_FindRow(Unit) : nullptr;
        P.Hp.push_back(R ? R->km_hp_now : -1);
        if (R)
            P.Units.push_back({Unit, R->km_command, R->km_target_unit, R->km_logic_target_unit_id});
    }
    return P;
}

// One whole battle of the scenario on the sheets as they are, with the
// built-ins already answered by Player: the entry, then frames to its end.
inline FBattleScenarioResult BattleScenario_Run(FSequencePlayer& Player, int32 Seed)
{
    appSRand(uint32(Seed));
    FBattleScenarioResult R;
    Player.OnMenu = BattleScenario_DecideMenu;
    Player.OnCommands = [&R] { R.Plans.push_back(BattleScenario_ReadPlans()); };
    Script_InitBattleMain();
    R.bFinished = Player.Run(SCENARIO_MAX_FRAMES);
    R.DeadTeam = BattleUnion_GetDeadTeam();
    R.Turn = BattleMain_GetRow().km_turn;
    R.Frames = Player.Frames;
    R.Played = Player.Played;
    for (int32 Unit : SCENARIO_UNITS)
        R.Hp.push_back(BattleUnit_FindRow(Unit) ? BattleUnit_FindRow(Unit)->km_hp_now : -1);
    return R;
}
