// The battle entry and the frame step.
#include "Development/Src/QuorGame/Battle/Flow/BattleEntry.h"

#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcRank.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugDataChecks.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugDisplays.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugForcing.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugRows.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugWork.h"
#include "Development/Src/QuorGame/Battle/Flow/BattlePeriphery.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleTurn.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"

namespace
{
// Index passed to _Prog_GetGlobalFlag in BattleMain_LoadAIMap; the flag's value, not this index,
// is what the map load receives.
constexpr int32 AI_MAP_GLOBAL_FLAG = 6187;
// Both tension fields begin with this value, so the menu copy agrees with the internal one before
// the first frame step copies it.
constexpr int32 TENSION_START = 500;
// Key items every new game starts with (item_daiji rows 210, 306, 322).
constexpr int32 BOOT_KEY_ITEMS[] = {0x8800D2, 0x880132, 0x880142};
// The debug weapon attach: the piece, its level offset and the store's key base.
constexpr int32 DEBUG_ATTACH_WEAPON = 0x7F0062;
constexpr int32 DEBUG_ATTACH_LEVEL = -9;
// The store row is OR-ed into the low bits to form an item key: row 5 gives 0xE80005.
constexpr int32 WEAPON_STORE_KEY = 0xE80000;

using FEncountInfoRow = FQuorPlanDatat_encount_infoSt;
using FEncountDataRow = FQuorPlanDatat_encount_dataSt;
using FWeaponStoreRow = FQuorPlanDatat_party_equipment_weaponSt;

// Returns the row by reference, so a write through W() changes the main work that the other battle
// functions see.
FBattleMainWorkRow& W()
{
    return BattleMain_GetRow();
}

// Row 0 of the system work, or null when it is absent; each user here tests the pointer or falls
// back to a default.
FQuorPlanDatat_system_workSt* _System()
{
    return BattleRecord_FindRow<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 0);
}

// Gives 0 when there is no sheet set or the sheet is not valid, so loops bounded by it simply do
// not run.
int32 _RowCount(int32 Sheet)
{
    UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    return Set && Set->IsValidSheet(Sheet) ? Set->Sheets[SIZE_T(Sheet)].RowCount : 0;
}

// Puts the main work into its start state before anything else of the entry runs. The entry may
// still overwrite two of these values afterwards: the main step for the debug menu and the turn
// for a forced first turn.
void _ResetMainWork()
{
    FBattleMainWorkRow& M = W();
    const auto* S = _System();
    M.km_main_step = BATTLE_MAINSTEP_BATTLE;
    M.km_battle_step = 0;
    M.km_turn = 0;
    // The chain is carried between battles in the system row. A stored count of 4 starts this
    // battle at 4; without the row it starts at 0.
    M.km_battle_chain = S ? S->km_battle_chain_count_now : 0;
    M.km_tension_internal = TENSION_START;
    M.km_tension_menu = TENSION_START;
    M.km_defeat_count = 0;
    M.km_battle_counter = 0;
    M.km_monster_entry_count = 0;
    M.km_marker_union_caster = -1;
    M.km_marker_union_target = -1;
    M.km_battle_situation = -1;
    M.km_turn_vorl = -1;
    M.km_terminate_vorl = -1;
    M.km_win_vorl = -1;
    M.km_return_to_title = 0;
    M.km_sequence_cut_camera = 0;
    M.km_logic_flag = 0;
    DebugScript_ResetToggleWindow();
}

// Enters the party and the monster unions of the encounter rows; a monster
// union without a free slot waits as a reinforcement.
void _EnterEncounter(const FEncountInfoRow& Info)
{
    // Without a system row the monsters are entered at level 1.
    const auto* S = _System();
    const int32 Level = S ? S->km_battle_rank : 1;
    SystemWork_AddEncountNum();
    GuildEmploy_AddEncountNum();
    // Has to run before the loop, which reads the rows by index and hands the same index on to
    // Battle_Reinforce_Add.
    Battle_Builtin(EBuiltin::_Prog_SortEncountData, 0);
    BattleMain_AddFirstEntryInfoPCUnionCount(EntryPlayerUnion_EntryAllUnion(0, 0, 0));
    for (int32 I = 0; I < Info.km_encount_count; ++I)
    {
        // A missing row is reported and ends the loop, even when km_encount_count promises more
        // rows.
        FEncountDataRow* E = BattleRecord_FindRowReported<FEncountDataRow>(PLANDTID_t_encount_data, I,
                                                                           "Invalid encount data.(%d)\n");
        if (!E)
            break;
        // The forced id is written into the encounter row itself, so a union that ends up as a
        // reinforcement carries it too. Only the low 16 bits are kept: 0x10005 becomes 5.
        if (DebugBattle_IsEntryMonsterUnionFix())
            E->km_entry_monster_union_id = u_short(DebugBattle_GetEntryMonsterUnionFix() & 0xFFFF);
        const int32 Entered = EntryMonsterUnion_EntryAllUnion(
            E->km_entry_monster_union_id, Level, E->km_pos_x, E->km_pos_y, E->km_angle, E->km_symbol_id);
        // A negative result means the union could not enter, and its row index is queued instead.
        // Any other result, zero included, is added to the first-entry count.
        if (Entered < 0)
            Battle_Reinforce_Add(I);
        else
            BattleMain_AddFirstEntryInfoMonsUnionCount(Entered);
    }
    // The reinforcement list is complete only after the loop, so its sort waits until here, and
    // the entry and layout calculations follow once the unions are in.
    Battle_Builtin(EBuiltin::_Prog_SortEncountReinforce, 0);
    Battle_Builtin(EBuiltin::_Prog_EntryCalc, 0);
    Battle_Builtin(EBuiltin::_Prog_LayoutCalc2Union, 0);
}
} // namespace

// Builds one battle in a fixed order: reset the main work, clear the sub-works, enter the unions,
// prepare the per-unit data, then apply the enemy advantage and start the preload. With the debug
// menu enabled it stops after the reset and leaves the frame step in the menu state. The result is
// -1 on both paths.
int32 Script_InitBattleMain()
{
    Battle_Trace(0, 0, "BattleInit Start.\n");
    // Must come before the debug menu branch, because it sets the main step to battle and would
    // undo the menu step set there.
    _ResetMainWork();
    // A local copy keeps the branches below independent of later changes to the row. The special
    // id starts at -1, so a missing row leads to the ordinary encounter path and not to a special
    // battle.
    FEncountInfoRow Info{};
    Info.km_special_battle_id = -1;
    if (const auto* R = BattleRecord_FindRow<FEncountInfoRow>(PLANDTID_t_encount_info, 0))
        Info = *R;
    if (tvarnik_debug_menu_is_enable())
    {
        tvarnik_debug_menu_init();
        BattleEncounter_PlayEncounterFadeInVorl(Info.km_special_battle_id);
        W().km_main_step = BATTLE_MAINSTEP_DEBUG_MENU;
        return -1;
    }
    // Only a positive number overrides the turn; otherwise the 0 from _ResetMainWork stays.
    if (DebugForcing_GetRow().km_first_turn_no > 0)
        W().km_turn = DebugForcing_GetRow().km_first_turn_no;
    Battle_Builtin(EBuiltin::_Prog_ResetPreloadStatus, 0);
    BattleMain_ClearAllOcc();
    BattleUnit_InitAll();
    BattleUnion_InitAll();
    BattleSound_Init();
    FBattleMainWorkRow& M = W();
    M.km_job_count = 0;
    M.km_job_now = 0;
    BattleEventCtrl_Init();
    BattleMessage_Init();
    M.km_win_counter = 0;
    M.km_action_order_replace = 0;
    M.km_sequence_renew_order = 0;
    // Cleared ahead of _EnterEncounter, which adds the player and monster union counts; clearing
    // afterwards would drop them.
    BattleMain_ClearFirstEntryInfoAll();
    M.km_ct_temp = 0;
    BattleReward_InitRewardWork();
    BattleMenu_ActionList_Clear();
    // The reinforcement work must be ready before the entry, since _EnterEncounter queues unions
    // that found no slot.
    Battle_Reinforce_Init();
    Battle_DestroySymbolInfo_Reset();
    BtlRankCalc_InitWork_BeforeBattle();
    LogicCommon_BattleStartInitialize();
    M.km_menu_update = 0;
    M.km_last_dead_pc_unit = BATTLE_NO_LAST_DEAD_PC;
    M.km_encount_fadein_played = 0;
    BattleMain_LoadAIMap();
    BattleLocation_AddCount();
    // A negative special id means an ordinary encounter. Special battles go through
    // SpecialBattle_Init instead and skip the encounter counting done in _EnterEncounter.
    if (Info.km_special_battle_id < 0)
        _EnterEncounter(Info);
    else
        SpecialBattle_Init(Info.km_special_battle_id);
    UnitGrowth_InitBeforeBattle_InitBattleGrowthLog();
    SkillGrowth_InitUnitSkill_BeforeBattle_InitBattleNewSkill();
    // Walks the whole unit sheet after the entry, so the units just entered are covered.
    for (int32 Unit = 0; Unit < _RowCount(PLANDTID_t_unit_battle); ++Unit)
        Script_SkillGrowth_InitUnitSkill_BeforeBattle_OneUnit(Unit);
    // Any nonzero advantage is reduced to 1 for this call.
    BattleMoralCtrl_Encount(Info.km_enemy_advantage != 0, 0);
    // Copied again after the encounter's moral call, so the menu opens with the internal value as
    // it stands now.
    M.km_tension_menu = M.km_tension_internal;
    BGMControl_PlayBGMAtBattleStart(100);
    // Target ids go back to -1 and destroyed flags to 0 before the special battle's target setup
    // below; in the other order the clearing would wipe what that setup writes.
    if (auto* Spend =
            BattleRecord_FindRow<FQuorPlanDatat_battle_spend_infoSt>(PLANDTID_t_battle_spend_info, 0))
    {
        for (s_int& Id : Spend->km_target_mons_id)
            Id = -1;
        for (u_char& Flag : Spend->km_target_destroyed)
            Flag = 0;
    }
    if (Info.km_special_battle_id >= 0)
        _BattleSPCondtionEnd_SetupTargetMonsIdWork(Info.km_special_battle_id);
    M.km_terminate_vorl = -1;
    IdleBattle_Initialize();
    VoiceControl_InitControl();
    // An enemy advantage breaks the chain in both places. If only the main work were cleared, the
    // old count in the system row would come back through _ResetMainWork in the next battle.
    if (Info.km_enemy_advantage)
    {
        M.km_battle_chain = 0;
        if (auto* S = _System())
            S->km_battle_chain_count_now = 0;
        M.km_occ_enemy_advantage = 1;
    }
    Battle_Builtin(EBuiltin::_Prog_RunCommonVorl, 2, 56, -1);
    Battle_Builtin(EBuiltin::_Prog_StartPreloadStatus, 0);
    return -1;
}
BATTLE_FUNCTION(Script_InitBattleMain, 0)

int32 Script_StepBattleMain()
{
    // Polled once per frame, so the battle step, the end-of-event check and the debug window work
    // with the same preload result.
    const int32 Pending = BattleUnit_PreloadStep();
    FBattleMainWorkRow& M = W();
    const int32 Special = BattleMain_GetSpecialBattleId();
    // One case runs per call. A step stored here takes effect on the next frame, because the
    // switch is not entered again.
    switch (M.km_main_step)
    {
        case BATTLE_MAINSTEP_BATTLE:
            // The battle step returns the main step for the next frame, which is how control
            // passes to an event or a message.
            M.km_main_step = BattleMain_BattleStep(Pending);
            break;
        case BATTLE_MAINSTEP_EVENT:
            BattleEncounter_PlayEncounterFadeInVorl(Special);
            // The event is closed before the step returns to battle; until the check succeeds the
            // event step repeats each frame.
            if (BattleEventCtrl_CheckEndEvent(Pending))
            {
                BattleEventCtrl_EndEvent();
                M.km_main_step = BATTLE_MAINSTEP_BATTLE;
            }
            break;
        case BATTLE_MAINSTEP_MESSAGE:
            BattleEncounter_PlayEncounterFadeInVorl(Special);
            if (BattleMessage_Step(M.km_turn))
                M.km_main_step = BATTLE_MAINSTEP_BATTLE;
            break;
        case BATTLE_MAINSTEP_DEBUG_MENU:
            tvarnik_debug_menu_main();
            break;
        default:
            // An unknown step is reported and left as it is, so the report repeats on later frames
            // unless something else changes the step.
            Battle_Assert(0, "Invalid StepBattleMain Step.(MainStep = %d)", M.km_main_step);
            break;
    }
    // From here on the work is common to the main steps, the debug menu included.
    BattleMain_HeartBeat();
    // Copied after the step has run, so the menu value includes changes made in this frame.
    M.km_tension_menu = M.km_tension_internal;
    _VoiceControl_ControlResponseCue();
    // The toggle comes before the drawing, so a press shows its effect in the same frame.
    if (Battle_Builtin(EBuiltin::_Prog_GetGamePadTrg, 2, 0, 14))
        DebugScript_ToggleWindow();
    DebugScript_BattleMain_DrawDebugWindow(Pending);
    return -1;
}
BATTLE_FUNCTION(Script_StepBattleMain, 0)

int32 Script_PreloadResetStartCallback(int32 Unit, int32 Preload)
{
    // An unknown unit is reported and nothing is stored; the result is -1 in either case.
    if (FUnitBattleRow* R = BattleRecord_FindRowReported<FUnitBattleRow>(PLANDTID_t_unit_battle, Unit,
                                                                         "Invalid unitIdx detected.(%d)\n"))
        R->km_preload_id = Preload;
    return -1;
}
BATTLE_FUNCTION(Script_PreloadResetStartCallback, 2)

int32 QuorGame_StartGame_LoadStart(int32 bFlag)
{
    Battle_Builtin(EBuiltin::_Prog_StartLoadQueue, 1, bFlag != 0 ? 1 : 0);
    return -1;
}
BATTLE_FUNCTION(QuorGame_StartGame_LoadStart, 1)

int32 QuorGame_StartNewGame_CheckLoading()
{
    // Unlike its neighbours this passes the builtin's answer through, because the caller polls it.
    return Battle_Builtin(EBuiltin::_Prog_LoadQueueIsFinish, 0);
}
BATTLE_FUNCTION(QuorGame_StartNewGame_CheckLoading, 0)

int32 BattleMain_LoadAIMap()
{
    // The inner call reads the flag first, and its value becomes the argument of the load.
    Battle_Builtin(EBuiltin::_Prog_LoadBattleAIMap, 1,
                   Battle_Builtin(EBuiltin::_Prog_GetGlobalFlag, 1, AI_MAP_GLOBAL_FLAG));
    return 0;
}
BATTLE_FUNCTION(BattleMain_LoadAIMap, 0)

int32 Script_NewGameCallback(int32 A, int32 B)
{
    Battle_Trace(0, 0, "Script_NewGameCallback(%d, %d)\n", A, B);
    return Script_BattleWork_BootInitialize();
}
BATTLE_FUNCTION(Script_NewGameCallback, 2)

int32 Script_LoadGameCallback(int32 A, int32 B)
{
    Battle_Trace(0, 0, "Script_LoadGameCallback(%d, %d)\n", A, B);
    // The boot work is deliberately absent here: it would set the battle rank back to 1 and clear
    // the chain that came with the loaded game.
    PlayerUnit_NewGameCallback_ClearLoadFlags();
    return -1;
}
BATTLE_FUNCTION(Script_LoadGameCallback, 2)

int32 Script_BattleWork_BootInitialize()
{
    Battle_Trace(0, 0, "BattleWork_BootInitialize() : start.\n");
    BattleWork_BootInitialize_PlayerUnit();
    BattleWork_BootInitialize_BattleStatus();
    MonsKillCount_InitWork();
    AimEquipment_SetInit();
    // Fills the action lists of the component help and empties its member lists;
    // ComponentHelp_SetUseUnit fills those later.
    ComponentHelp_SetUseAction();
    for (int32 Key : BOOT_KEY_ITEMS)
        ShopScript_AddItem(Key, 1, 1);
    auto* S = _System();
    if (S)
    {
        // Rank 1 and experience 0 are stored before BtlRankCalc_InitWork_BeforeBattle runs, so
        // that call meets the new game's values and not older ones.
        S->km_battle_rank = 1;
        S->km_battle_rank_exp = 0;
    }
    BtlRankCalc_InitWork_BeforeBattle();
    if (S)
    {
        S->km_play_time_add_mode = 1;
        S->km_encount_for_employ = 0;
        S->km_play_time = 0;
    }
    Battle_Trace(0, 0, "BattleWork_BootInitialize() : finished.\n");
    DebugBattleWork_BootInitialize();
    return -1;
}
BATTLE_FUNCTION(Script_BattleWork_BootInitialize, 0)

int32 BattleWork_BootInitialize_PlayerUnit()
{
    // The row count is taken once, and a row that cannot be found ends the loop.
    for (int32 Unit = 0, N = _RowCount(PLANDTID_t_unit_param); Unit < N; ++Unit)
    {
        const auto* C = BattleRecord_FindRow<const FUnitParamRow>(PLANDTID_t_unit_param, Unit);
        if (!C)
            break;
        const int32 Pc = C->km_btl_pc_id;
        PlayerUnitPresetParam_Raw(Unit);
        // Equipment goes on before EqStyle_EnableCheck, so the check sees the new equipment.
        PlayerUnit_Init_Equipment(Unit, Pc);
        EqStyle_EnableCheck(Unit);
        PlayerUnit_Init_Item(Unit, Pc);
    }
    return -1;
}
BATTLE_FUNCTION(BattleWork_BootInitialize_PlayerUnit, 0)

int32 BattleWork_BootInitialize_BattleStatus()
{
    // The chain lives in the main work and in the system row, and both copies must be cleared
    // together.
    W().km_battle_chain = 0;
    if (auto* S = _System())
        S->km_battle_chain_count_now = 0;
    return -1;
}
BATTLE_FUNCTION(BattleWork_BootInitialize_BattleStatus, 0)

int32 DebugBattleWork_BootInitialize()
{
    Battle_Trace(0, 0, "---- DebugBattleWork_BootInitialize() : start ----\n");
    Debug_Check_PartyItemLabel();
    DebugBattle_ResetAll();
    DebugDataCheck_EventReward(0);
    DebugDataCheck_EventPrice(0);
    Battle_Trace(0, 0, "---- DebugBattleWork_BootInitialize() : finished ----\n");
    return -1;
}
BATTLE_FUNCTION(DebugBattleWork_BootInitialize, 0)

int32 DebugBattleWork_QuorWeaponAttach()
{
    ShopScript_AddItem(DEBUG_ATTACH_WEAPON, 1, DEBUG_ATTACH_LEVEL);
    int32 Found = -1;
    // The added piece is found again by its global key, since the add call's result is not used
    // for its row. The loop does not stop at a match, so the last one wins: with matches in rows 3
    // and 8, row 8 is put on under the key 0xE80008.
    for (int32 Row = 0, N = _RowCount(PLANDTID_t_party_equipment_weapon); Row < N; ++Row)
        if (const auto* R =
                BattleRecord_FindRow<const FWeaponStoreRow>(PLANDTID_t_party_equipment_weapon, Row);
            R && R->km_globalkey == DEBUG_ATTACH_WEAPON)
            Found = Row;
    if (Found < 0)
    {
        // Without the piece in the store there is nothing to put on.
        Battle_Assert(0, "attachWeaponIdx is invalid.");
        return -1;
    }
    Script_PlayerUnit_SwapEquipment(0, 0, WEAPON_STORE_KEY | Found);
    return -1;
}
BATTLE_FUNCTION(DebugBattleWork_QuorWeaponAttach, 0)
