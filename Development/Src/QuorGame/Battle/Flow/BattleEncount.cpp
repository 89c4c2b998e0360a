#include "Development/Src/QuorGame/Battle/Flow/BattleEncount.h"

#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleMenuList.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Platform/Core/Math.h"

#include <array>

namespace
{
using FPositionRow = FQuorPlanDataentry_extra_battle_positionSt;
using FMonsterUnionRow = FQuorPlanDataentry_monster_unionSt;
using FMoraleRow = FQuorPlanDataevent_moralsSt;

// Per event type: the global work flag that requests it and the built-in
// that raises the map's Kismet event.
struct FBattleEvent
{
    int32 Flag;
    EBuiltin Raise;
};
constexpr std::array<FBattleEvent, BATTLE_EVENT_COUNT> GEvents = {{
    {106073, EBuiltin::_Prog_ZevBGP_BattleStart},
    {106074, EBuiltin::_Prog_ZevBGP_TurnStart},
    {106075, EBuiltin::_Prog_ZevBGP_SequenceEnd},
    {106076, EBuiltin::_Prog_ZevBGP_TurnEnd},
    {106068, EBuiltin::_Prog_ZevBGP_AllEnemyDead},
}};

// Situations a Kismet sequence shows without storing them, by push type.
constexpr int32 GPushSituations[] = {7, 9, 0};

constexpr int32 MonsterUnionCountMax = 7;
constexpr int32 MonsterUnionSheet = 123;
constexpr int32 TeamBlockMax = 2;
constexpr int32 ConquerorFirst = 1482;
constexpr int32 ConquerorLast = 1489;
constexpr int32 ConquerorSeriousStatus = 39;

const FBattleEvent* _Event(int32 Type)
{
    const bool bValid = Type >= 0 && Type < BATTLE_EVENT_COUNT;
    Battle_Assert(bValid, "Invalid check type detected.(checkType = %d)\n", Type);
    return bValid ? &GEvents[size_t(Type)] : nullptr;
}
} // namespace

// ---- Encounter timelines ----

int32 BattleEncounter_PlayEncountVorl(int32 SpecialBattle, int32 bFlag)
{
    int32 Kind = -1;
    int32 Handle = -1;
    if (SpecialBattle < 0)
    {
        Kind = bFlag != 0 ? 1 : 0;
        Handle = Battle_Builtin(EBuiltin::_Prog_RunEncounterVorl, 2, Kind, 0);
    }
    FBattleMainWorkRow& Main = BattleMain_GetRow();
    Main.km_encount_vorl_kind = Kind;
    Main.km_encount_vorl = Handle;
    return Handle;
}
BATTLE_FUNCTION(BattleEncounter_PlayEncountVorl, 2)

int32 BattleEncounter_PlayEncounterFadeInVorl(int32 SpecialBattle)
{
    FBattleMainWorkRow& Main = BattleMain_GetRow();
    if (Main.km_encount_fadein_played)
        return -1;
    int32 Handle = -1;
    if (SpecialBattle >= 0)
        Handle = Battle_Builtin(EBuiltin::_Prog_RunEncounterVorl, 2, 2, 1);
    else if (Main.km_encount_vorl_kind >= 0)
    {
        if (Main.km_encount_vorl >= 0)
            Battle_Builtin(EBuiltin::_Prog_SetLoopEndVorl, 1, Main.km_encount_vorl);
        Handle = Battle_Builtin(EBuiltin::_Prog_RunEncounterVorl, 2, Main.km_encount_vorl_kind, 1);
    }
    else
        return -1;
    Main.km_encount_vorl_kind = -1;
    Main.km_encount_vorl = -1;
    Main.km_encount_fadein_played = 1;
    return Handle;
}
BATTLE_FUNCTION(BattleEncounter_PlayEncounterFadeInVorl, 1)

int32 BattleEncounter_PlayClosureVorl()
{
    const int32 Handle = Battle_Builtin(EBuiltin::_Prog_RunClosureVorl, 2, 0, 0);
    FBattleMainWorkRow& Main = BattleMain_GetRow();
    Main.km_encount_vorl_kind = -1;
    Main.km_encount_vorl = -1;
    return Handle;
}
BATTLE_FUNCTION(BattleEncounter_PlayClosureVorl, 0)

int32 BattleEncounter_ResetPlayEncounterFadeInVorlFlag()
{
    BattleMain_GetRow().km_encount_fadein_played = 0;
    return -1;
}
BATTLE_FUNCTION(BattleEncounter_ResetPlayEncounterFadeInVorlFlag, 0)

int32 BattleEncounter_SetPlayEncounterFadeInVorlFlag()
{
    BattleMain_GetRow().km_encount_fadein_played = 1;
    return -1;
}
BATTLE_FUNCTION(BattleEncounter_SetPlayEncounterFadeInVorlFlag, 0)

int32 BattleEncounter_GetPlayEncounterFadeInVorlFlag()
{
    return BattleMain_GetRow().km_encount_fadein_played;
}
BATTLE_FUNCTION(BattleEncounter_GetPlayEncounterFadeInVorlFlag, 0)

int32 BattleEncounter_PlayClosureFadeInVorl()
{
    return -1;
}
BATTLE_FUNCTION(BattleEncounter_PlayClosureFadeInVorl, 0)

int32 BattleEncounter_PlayDispLinkNum(int32 SpecialBattle, int32)
{
    Battle_Builtin(EBuiltin::_Prog_SetSoftResetEnable, 1, 0);
    Battle_Builtin(EBuiltin::_Prog_SetEncountInfo, 0);
    if (SpecialBattle < 0)
        Battle_Builtin(EBuiltin::_PellMenu_DispLinkNum, 0);
    return -1;
}
BATTLE_FUNCTION(BattleEncounter_PlayDispLinkNum, 2)

// ---- Chain ----

int32 BattleChain_Set(int32 Count)
{
    Battle_Assert(Count >= 0, "Invalid chain count detected.(min)\n");
    Battle_Assert(Count < BATTLE_CHAIN_MAX + 1, "Invalid chain count detected.(max)\n");
    BattleMain_GetRow().km_battle_chain = Count;
    return -1;
}
BATTLE_FUNCTION(BattleChain_Set, 1)

int32 BattleChain_GetChainCount()
{
    return BattleMain_GetRow().km_battle_chain;
}
BATTLE_FUNCTION(BattleChain_GetChainCount, 0)

int32 Script_BattleChain_GetChainCount()
{
    return BattleChain_GetChainCount();
}
BATTLE_FUNCTION(Script_BattleChain_GetChainCount, 0)

int32 BattleChain_AddOne()
{
    FBattleMainWorkRow& Main = BattleMain_GetRow();
    Main.km_battle_chain = Min(appWrapAdd(Main.km_battle_chain, 1), BATTLE_CHAIN_MAX);
    Battle_Builtin(EBuiltin::_Prog_Achievement_CountSet, 2, BATTLE_CHAIN_ACHIEVEMENT, Main.km_battle_chain);
    SystemWork_SetBattleChainCount_Now(Main.km_battle_chain);
    if (Main.km_battle_chain > SystemWork_GetBattleChainCount_Max())
        SystemWork_SetBattleChainCount_Max(Main.km_battle_chain);
    return -1;
}
BATTLE_FUNCTION(BattleChain_AddOne, 0)

int32 BattleChain_Reset()
{
    BattleMain_GetRow().km_battle_chain = 0;
    SystemWork_SetBattleChainCount_Now(0);
    return -1;
}
BATTLE_FUNCTION(BattleChain_Reset, 0)

int32 Script_BattleChain_Reset()
{
    return BattleChain_Reset();
}
BATTLE_FUNCTION(Script_BattleChain_Reset, 0)

// ---- Battle events ----

int32 BattleEventCtrl_Init()
{
    FBattleMainWorkRow& Main = BattleMain_GetRow();
    Main.km_event_running = 0;
    Main.km_reinforce_vorl = -1;
    Main.km_event_reinforce_entered = 0;
    Main.km_event_reinforce_union_bits = 0;
    return -1;
}
BATTLE_FUNCTION(BattleEventCtrl_Init, 0)

int32 BattleEventCtrl_CheckStartEvent(int32 Type)
{
    const FBattleEvent* E = _Event(Type);
    const int32 Result = E && Battle_Builtin(EBuiltin::_Prog_GetGlobalFlag, 1, E->Flag) != 0 ? 1 : 0;
    Battle_Trace(0, 0, "[BattleEvent] CheckType = %d, Result = %d\n", Type, Result);
    return Result;
}
BATTLE_FUNCTION(BattleEventCtrl_CheckStartEvent, 1)

int32 BattleEventCtrl_StartEvent(int32 Type)
{
    const FBattleEvent* E = _Event(Type);
    if (!E)
        return 0;
    BattleEventCtrl_Init();
    BattleMain_GetRow().km_event_running = 1;
    Battle_Builtin(E->Raise, 0);
    return 0;
}
BATTLE_FUNCTION(BattleEventCtrl_StartEvent, 1)

int32 BattleEventCtrl_CheckEndEvent(int32 Pending)
{
    if (Pending > 0)
        return 0;
    if (!BattleMain_GetRow().km_event_running)
        return 1;
    return Battle_Builtin(EBuiltin::_Prog_GetGlobalFlag, 1, BATTLE_EVENT_END_FLAG) != 0 ? 1 : 0;
}
BATTLE_FUNCTION(BattleEventCtrl_CheckEndEvent, 1)

int32 BattleEventCtrl_EndEvent()
{
    FBattleMainWorkRow& Main = BattleMain_GetRow();
    if (Main.km_event_reinforce_entered)
    {
        BattleMain_RefreshUnionMenuFlag();
        BattleEvent_CtrlEndEventThinkReinforce();
        BattleMain_UpdateMenu();
        Battle_Builtin(EBuiltin::_PellMenu_InitMenu, 0);
    }
    Main.km_event_running = 0;
    return 0;
}
BATTLE_FUNCTION(BattleEventCtrl_EndEvent, 0)

int32 BattleEvent_CtrlEndEventThinkReinforce()
{
    const uint32 Bits = uint32(BattleMain_GetRow().km_event_reinforce_union_bits);
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
    {
        if (!(Bits & (1u << Union)))
            continue;
        LogicCommon_Setup_Reinforced(Union, 1);
        Battle_Assert(BattleUnion_GetCommandDirect(Union) >= 0,
                      "Saishikou shitanoni command ga 0 miman;;(%d)\n", Union);
    }
    return -1;
}
BATTLE_FUNCTION(BattleEvent_CtrlEndEventThinkReinforce, 0)

// ---- Kismet operations ----

int32 Script_BattleEventCtrl_GetMonsterUnionCountMax()
{
    return MonsterUnionCountMax;
}
BATTLE_FUNCTION(Script_BattleEventCtrl_GetMonsterUnionCountMax, 0)

int32 Script_BattleEventCtrl_GetMonsterUnionCount()
{
    const int32 Free = BattleUnionMonster_GetEmptySlotCount();
    return Free >= 2 ? Free - 1 : 0;
}
BATTLE_FUNCTION(Script_BattleEventCtrl_GetMonsterUnionCount, 0)

int32 Script_BattleEventCtrl_AIMapLoadAsync(int32 Map)
{
    Battle_Builtin(EBuiltin::_Prog_LoadBattleAIMap, 1, Map);
    Battle_Trace(0, 0, "AIMap size = %d x %d\n", Battle_Builtin(EBuiltin::_Prog_GetAIMapSizeX, 0),
                 Battle_Builtin(EBuiltin::_Prog_GetAIMapSizeY, 0));
    return 0;
}
BATTLE_FUNCTION(Script_BattleEventCtrl_AIMapLoadAsync, 1)

int32 Script_BattleEventCtrl_AIMapIsLoadAsyncDone()
{
    return 1;
}
BATTLE_FUNCTION(Script_BattleEventCtrl_AIMapIsLoadAsyncDone, 0)

int32 Script_BattleEventCtrl_EntryReinForce()
{
    Battle_Assert(0, "As for this function, use is prohibited.\n");
    return 0;
}
BATTLE_FUNCTION(Script_BattleEventCtrl_EntryReinForce, 0)

int32 Script_BattleEventCtrl_EntryReinForceIndex(int32 PositionRow, int32 Side, int32 EntryId)
{
    // Team blocks follow each other from PositionRow, each as long as its
    // first row's row_count; team_count of the first row counts them.
    const auto Position = [](int32 Row)
    { return BattleRecord_FindRow<FPositionRow>(PLANDTID_entry_extra_battle_position, Row); };
    const FPositionRow* Head = Position(PositionRow);
    Battle_Assert(Head != nullptr, "Data overrun detected.(sENTRY_EXTRA_POSITION = %d)\n", PositionRow);
    if (!Head)
        return 0;
    std::array<int32, TeamBlockMax> Tops = {-1, -1};
    int32 Top = PositionRow;
    for (int32 Team = 0; Team < Head->km_team_count; ++Team)
    {
        const FPositionRow* Block = Position(Top);
        const bool bInside = Team < TeamBlockMax && Block != nullptr;
        Battle_Assert(bInside, "Data overrun detected.(sENTRY_EXTRA_POSITION = %d)\n", Top);
        if (!bInside)
            break;
        Tops[size_t(Team)] = Top;
        Top += Max<int32>(Block->km_row_count, 1);
    }
    Battle_Assert(Side >= 0 && Side < TeamBlockMax, "Invalid teamIdx detected.(teamIdx = %d)\n", Side);
    if (Side < 0 || Side >= TeamBlockMax)
        return 0;
    const int32 First = Tops[size_t(Side)];
    Battle_Assert(First >= 0, "Invalid teamTopIndex[%d] detected.\n", Side);
    if (First < 0)
        return 0;
    const FPositionRow* Found = nullptr;
    const int32 Rows = Max<int32>(Position(First)->km_row_count, 1);
    for (int32 Row = First; Row < First + Rows && !Found; ++Row)
        if (const FPositionRow* R = Position(Row); R && R->km_entry_id == EntryId)
            Found = R;
    Battle_Assert(Found != nullptr, "Reinforce target is not found.(%d, %d, %d)\n", PositionRow, Side,
                  EntryId);
    if (!Found)
        return 0;
    const int32 Sheet = Battle_Builtin(EBuiltin::_Prog_GetGlobalPlanDtID, 1, Found->km_entry_group_set);
    Battle_Assert(Sheet == MonsterUnionSheet,
                  "Invalid sheet data detected.(eebp.entry_group_set = %d, sid = %d)\n",
                  Found->km_entry_group_set, Sheet);
    if (Sheet != MonsterUnionSheet)
        return 0;
    const int32 UnionRow = Battle_Builtin(EBuiltin::_Prog_GetGlobalPlanDtN, 1, Found->km_entry_group_set);
    return Script_BattleEventCtrl_EntryReinForce_Raw(UnionRow, Found->km_pos_x, Found->km_pos_y,
                                                     s_short(Found->km_angle), Found->km_think);
}
BATTLE_FUNCTION(Script_BattleEventCtrl_EntryReinForceIndex, 3)

int32 Script_BattleEventCtrl_EntryReinForce_Raw(int32 UnionRow, int32 X, int32 Y, int32 Degrees, int32 bThink)
{
    Battle_Builtin(EBuiltin::_PellMenu_SetSituationNo, 1, 0);
    const FMonsterUnionRow* Group = BattleRecord_FindRowReported<FMonsterUnionRow>(
        PLANDTID_entry_monster_union, UnionRow, "Invalid entry_monster_union detected.(%d)\n");
    if (!Group)
        return 0;
    const int32 Count = Group->km_check_num;
    Battle_Assert(Count % UNION_SLOT_COUNT == 0, "Factor Error!(Count = %d)\n", Count);
    Battle_Assert(Count / UNION_SLOT_COUNT == 1, "Too many monster union!(%d != 1)",
                  Count / UNION_SLOT_COUNT);
    const int32 Angle = (Degrees % 360) * 65535 / 360;
    const int32 Union = EntryMonsterUnion_EntryUnion_for_Event(UnionRow, X, Y, Angle);
    Battle_Assert(Union >= 0, "Invalid entry battle union id detected.\n");
    if (Union < 0 || Union >= BATTLE_UNION_COUNT)
        return 0;
    FBattleMainWorkRow& Main = BattleMain_GetRow();
    Main.km_event_reinforce_entered = 1;
    if (bThink)
        Main.km_event_reinforce_union_bits =
            int32(uint32(Main.km_event_reinforce_union_bits) | (1u << Union));
    else
        BattleUnion_SetTurnEnd(Union);
    if (UnionRow == EVENT_REINFORCE_MARKED_ROW)
        _StatusControl_SetUnionStatus(Union, EVENT_REINFORCE_MARKED_STATUS, 1, -1);
    return 0;
}
BATTLE_FUNCTION(Script_BattleEventCtrl_EntryReinForce_Raw, 5)

int32 Script_BattleEventCtrl_PlayReinForceVorl(int32 bEnemy)
{
    BattleMain_GetRow().km_reinforce_vorl = Battle_Builtin(
        EBuiltin::_Prog_RunCommonVorl, 2, bEnemy ? REINFORCE_VORL_ENEMY : REINFORCE_VORL_PLAYER, -1);
    return -1;
}
BATTLE_FUNCTION(Script_BattleEventCtrl_PlayReinForceVorl, 1)

int32 Script_BattleEventCtrl_IsPlayingReinForceVorl()
{
    FBattleMainWorkRow& Main = BattleMain_GetRow();
    if (Main.km_reinforce_vorl < 0)
        return 0;
    if (!Battle_Builtin(EBuiltin::_Prog_IsRunningVorl, 1, Main.km_reinforce_vorl))
    {
        Main.km_reinforce_vorl = -1;
        return 0;
    }
    if (Battle_Builtin(EBuiltin::_Prog_IsLoopingVorl, 1, Main.km_reinforce_vorl))
        Battle_Builtin(EBuiltin::_Prog_SetLoopEndVorl, 1, Main.km_reinforce_vorl);
    return 1;
}
BATTLE_FUNCTION(Script_BattleEventCtrl_IsPlayingReinForceVorl, 0)

int32 Script_BattleEventCtrl_MatineeCameraStart()
{
    Battle_Builtin(EBuiltin::_Prog_BattleEventCtrl_MatineeCameraStart, 0);
    return 0;
}
BATTLE_FUNCTION(Script_BattleEventCtrl_MatineeCameraStart, 0)

int32 Script_BattleEventCtrl_MatineeCameraEnd()
{
    Battle_Builtin(EBuiltin::_Prog_BattleEventCtrl_MatineeCameraEnd, 0);
    return 0;
}
BATTLE_FUNCTION(Script_BattleEventCtrl_MatineeCameraEnd, 0)

int32 Script_BattleEventCtrl_ChangeMoral(int32 Row)
{
    const FMoraleRow* R = BattleRecord_FindRow<FMoraleRow>(PLANDTID_event_morals, Row);
    if (!R)
        return 1;
    BattleMenu_AddMainTensionGauge(R->km_moral);
    return 0;
}
BATTLE_FUNCTION(Script_BattleEventCtrl_ChangeMoral, 1)

int32 Script_BattleEventCtrl_BattleMenuPush(int32 Type)
{
    const bool bValid = Type >= 0 && Type < int32(std::size(GPushSituations));
    Battle_Assert(bValid, "Invalid PushType(val = %d)", Type);
    if (bValid)
        Battle_Builtin(EBuiltin::_PellMenu_SetSituationNo, 1, GPushSituations[Type]);
    return 0;
}
BATTLE_FUNCTION(Script_BattleEventCtrl_BattleMenuPush, 1)

int32 Script_BattleEventCtrl_BattleMenuPop()
{
    BattleMain_PopBattleSituation();
    return 0;
}
BATTLE_FUNCTION(Script_BattleEventCtrl_BattleMenuPop, 0)

int32 Script_BattleEventCtrl_GetPawnType(int32 Unit)
{
    if (Unit >= PLAYER_UNIT_COUNT)
        return 2;
    return BattleUnit_IsGuestUnit(Unit) ? 1 : 0;
}
BATTLE_FUNCTION(Script_BattleEventCtrl_GetPawnType, 1)

int32 Script_BattleEventCtrl_IsConquerorStatusSeriousness()
{
    for (int32 Unit = PLAYER_UNIT_COUNT; Unit < BATTLE_UNIT_COUNT; ++Unit)
    {
        const FUnitBattleRow* R = BattleUnit_FindRow(Unit);
        if (!R || !BattleUnit_IsEnable(Unit) || BattleUnit_IsBadStatus_Dead(Unit) == 1)
            continue;
        Battle_Assert(R->km_id_mons >= 0, "Invalid id_mons detected (unitIdx = %d, v = %d)", Unit,
                      int32(R->km_id_mons));
        if (R->km_id_mons >= ConquerorFirst && R->km_id_mons <= ConquerorLast &&
            BattleUnit_IsBadStatus(Unit, ConquerorSeriousStatus))
            return 1;
    }
    return 0;
}
BATTLE_FUNCTION(Script_BattleEventCtrl_IsConquerorStatusSeriousness, 0)
