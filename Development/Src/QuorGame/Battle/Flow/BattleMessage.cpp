/*
 * Chooses the scripted messages that fit the current battle and plays them one after another.
 * BattleMessage_CreateMessagePool scans the control table and stores matching row numbers;
 * BattleMessage_StartMessage then arms the stepper, and repeated BattleMessage_Step calls open
 * each page, wait for its window to end and move on. One work row carries the shared state: pool,
 * step, page, skip flag and camera handle. Conditions are tested while the pool is built but
 * marked as shown after a message's last page, so the pool must be built before the start.
 */
#include "Development/Src/QuorGame/Battle/Flow/BattleMessage.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"

#include <algorithm>
#include <iterator>

namespace
{
using FWorkRow = FQuorPlanDatat_battle_message_workSt;
using FCtrlRow = FQuorPlanDatabattle_message_ctrlSt;
using FPageRow = FQuorPlanDatabattle_message_tableSt;
using FTalkRow = FQuorPlanDatabattle_talk_tableSt;

constexpr int32 TypeSystem = 0;
constexpr int32 TypeTalk = 1;
constexpr int32 SituationMessage = 7;

// Row 0 of the work; a scratch row when the loaded set lacks it.
FWorkRow& _Work()
{
    // The scratch row is reset on every miss, so nothing written to it survives the next call. A
    // step or handle stored there is back at its default the next time it is read.
    static FWorkRow Scratch;
    FWorkRow* R = BattleRecord_FindRow<FWorkRow>(PLANDTID_t_battle_message_work, 0);
    if (R)
        return *R;
    Scratch = FWorkRow{};
    return Scratch;
}
const FCtrlRow* _Ctrl(int32 Message)
{
    return BattleRecord_FindRowReported<FCtrlRow>(PLANDTID_battle_message_ctrl, Message,
                                                  "Invalid battle_message_ctrl detected.(%d)\n");
}
const FPageRow* _Page(int32 Row)
{
    return BattleRecord_FindRowReported<FPageRow>(PLANDTID_battle_message_table, Row,
                                                  "Invalid battle_message_table detected.(%d)\n");
}
const FTalkRow* _Talk(int32 Row)
{
    return BattleRecord_FindRowReported<FTalkRow>(PLANDTID_battle_talk_table, Row,
                                                  "Invalid battle_talk_table detected.(%d)\n");
}

// The one-time conditions: whether each holds, and how it is marked shown.
struct FCondition
{
    int32 (*Holds)();
    int32 (*Shown)();
    int32 (*Mark)();
};

int32 _CriticalTriggerOccurred()
{
    return SystemWork_GetCriticalDefenceCount_All() != 0 || SystemWork_GetCriticalOffenceCount_All() != 0 ? 1
                                                                                                          : 0;
}
int32 _MarkCriticalTrigger()
{
    // Besides the shown flag this condition switches two menu displays, so it needs its own Mark
    // function where the other entries use the plain setter.
    SystemWork_SetBtlMsg_CriticalTriggerFlag();
    Battle_Builtin(EBuiltin::_DaxMenu_CriticalTriggerOffenceSetDisp, 1, 1);
    Battle_Builtin(EBuiltin::_DaxMenu_CriticalTriggerDefenceSetDisp, 1, 1);
    return -1;
}

// The position in this table is the number stored in km_special_cond and used by the one-time
// condition functions below, so entries must keep their order and a new one goes at the end.
// Number 4, for example, is the fumble entry.
constexpr FCondition GConditions[] = {
    {&_CriticalTriggerOccurred, &SystemWork_GetBtlMsg_CriticalTriggerFlag, &_MarkCriticalTrigger},
    {&BattleUnion_IsPCGuestUnionContain, &SystemWork_GetBtlMsg_GuestUnionFlag,
     &SystemWork_SetBtlMsg_GuestUnionFlag},
    {&BattleMain_occGetEnemyAdvantage, &SystemWork_GetBtlMsg_EnemyAdvantage,
     &SystemWork_SetBtlMsg_EnemyAdvantage},
    {&BattleMain_occGetUnionDead, &SystemWork_GetBtlMsg_Dead, &SystemWork_SetBtlMsg_Dead},
    {&BattleMain_occGetFumble, &SystemWork_GetBtlMsg_Fumble, &SystemWork_SetBtlMsg_Fumble},
    {&BattleMain_occGetSideAttack, &SystemWork_GetBtlMsg_SideAttack, &SystemWork_SetBtlMsg_SideAttack},
    {&BattleMain_occGetRearAssault, &SystemWork_GetBtlMsg_RearAssault, &SystemWork_SetBtlMsg_RearAssault},
    {&BattleMain_occGetMassiveStrike, &SystemWork_GetBtlMsg_MassiveStrike,
     &SystemWork_SetBtlMsg_MassiveStrike},
    {&BattleMain_occGetIntercept, &SystemWork_GetBtlMsg_Intercept, &SystemWork_SetBtlMsg_Intercept},
    {&BattleMain_occGetCharge, &SystemWork_GetBtlMsg_Charge, &SystemWork_SetBtlMsg_Charge},
};
constexpr int32 ConditionCount = int32(std::size(GConditions));

int32 _Condition(int32 Index)
{
    if (Index < 0 || Index >= ConditionCount)
        return 0;
    const FCondition& C = GConditions[Index];
    // Shown is asked first, so an event whose message has played is not tested again. Shown 0 and
    // Holds 3 give 1; Shown 1 gives 0 whatever Holds would say.
    return C.Shown() == 0 && C.Holds() != 0 ? 1 : 0;
}

// Binds the camera timeline to Unit after ending the previous one.
void _BindCamera(int32 Unit)
{
    // The work row holds one handle, so the old timeline must be ended before the new handle
    // overwrites it; afterwards nothing would be left to end it with.
    BattleMessage_ReleaseCamera();
    _Work().km_camera_vorl =
        Battle_Builtin(EBuiltin::_Prog_RunCommonVorlBindCaster, 3, Unit, BATTLE_MESSAGE_CAMERA_VORL, -1);
}
// The speaker's unit, warned about when none has that character.
int32 _SpeakerUnit(int32 Character)
{
    const int32 Unit = BattleMessage_SearchUnit(Character);
    if (Unit < 0)
        Battle_Builtin(EBuiltin::_Prog_Warning, 3, 0,
                       "BattleMessage_SearchUnit() : bind actor not found.(SLabel_sBTL_PC = %d)", Character);
    return Unit;
}
} // namespace

int32 BattleMessage_Init()
{
    FWorkRow& W = _Work();
    W = FWorkRow{};
    W.km_label_id = W.km_send_max = W.km_page = -1;
    // BattleMessage_ReleaseCamera takes 0 as a live handle because it tests for >= 0, so the
    // cleared row needs -1 here to mean that no timeline runs.
    W.km_camera_vorl = -1;
    std::fill(std::begin(W.km_pool), std::end(W.km_pool), s_short(-1));
    return -1;
}
BATTLE_FUNCTION(BattleMessage_Init, 0)

int32 BattleMessage_CreateMessagePoolInit()
{
    FWorkRow& W = _Work();
    std::fill(std::begin(W.km_pool), std::end(W.km_pool), s_short(-1));
    W.km_pool_count = 0;
    W.km_pool_index = 0;
    return -1;
}
BATTLE_FUNCTION(BattleMessage_CreateMessagePoolInit, 0)

int32 BattleMessage_CreateMessagePool(int32 SpecialBattle, int32 TurnKey, int32 bTurnKey)
{
    // Emptying first makes the returned number equal to the pool count. The _Raw form called
    // directly appends to what is already there, with no test for duplicates.
    BattleMessage_CreateMessagePoolInit();
    return BattleMessage_CreateMessagePool_Raw(SpecialBattle, TurnKey, bTurnKey);
}
BATTLE_FUNCTION(BattleMessage_CreateMessagePool, 3)

int32 BattleMessage_CreateMessagePool_Raw(int32 SpecialBattle, int32 TurnKey, int32 bTurnKey)
{
    // Location keeps its own value for the row test below; only the counter lookup falls back.
    // With a location of -1 no row that names a location can match, since those ids are 0 or more.
    const int32 Location = Battle_Builtin(EBuiltin::_Prog_GetBattleLocationIndex, 0);
    const int32 CountRow =
        BattleLocationCount_IsInValidIndex(Location) ? BATTLE_MESSAGE_LOCATION_FALLBACK : Location;
    const int32 LocationCount = BattleLocationCount_GetCount_Raw(CountRow);
    FWorkRow& W = _Work();
    int32 Added = 0;
    // Rows are read from 0 up to the first missing number, so a gap in the table would hide the
    // rows behind it. A row joins the pool only when all four tests pass; a negative field means
    // that its test does not apply.
    for (int32 Row = 0; const FCtrlRow* C = BattleRecord_FindRow<FCtrlRow>(PLANDTID_battle_message_ctrl, Row);
         ++Row)
    {
        if (C->km_special_battle_id >= 0 && C->km_special_battle_id != SpecialBattle)
            continue;
        // A row with a turn key needs both bTurnKey set and the same key. Key 3 passes for TurnKey
        // 3 with bTurnKey 1 but not with bTurnKey 0; key -1 passes either way.
        if (C->km_turn_key >= 0 && !(bTurnKey && C->km_turn_key == TurnKey))
            continue;
        if (C->km_location_id >= 0 &&
            !(C->km_location_id == Location && C->km_location_count == LocationCount))
            continue;
        // The condition is read once, here. Two rows with the same condition can both enter the
        // pool and both play, because marking comes only after playback.
        if (C->km_special_cond >= 0 && !BattleMessage_SpecialCondCheck(C->km_special_cond, SpecialBattle))
            continue;
        // The ninth match and later ones are dropped with a warning each. The scan goes on, and
        // Added leaves them out.
        if (W.km_pool_count >= BATTLE_MESSAGE_POOL_MAX)
        {
            Battle_Builtin(EBuiltin::_Prog_Warning, 2, 0, "Battlemessage pool max.\n");
            continue;
        }
        W.km_pool[W.km_pool_count++] = s_short(Row);
        ++Added;
    }
    return Added;
}
BATTLE_FUNCTION(BattleMessage_CreateMessagePool_Raw, 3)

int32 BattleMessage_GetMessagePoolCount()
{
    return _Work().km_pool_count;
}
BATTLE_FUNCTION(BattleMessage_GetMessagePoolCount, 0)

int32 BattleMessage_StartMessage()
{
    FWorkRow& W = _Work();
    // The pool must hold at least one message, because the stepper reads an entry before it
    // compares the index with the count.
    Battle_Assert(W.km_pool_count > 0, "No message to play found!\n");
    W.km_step = s_short(EBattleMessageStep::Start);
    return -1;
}
BATTLE_FUNCTION(BattleMessage_StartMessage, 0)

int32 BattleMessage_Step(int32 Turn)
{
    // Each call handles one step and returns. A single message of two pages whose windows end at
    // once takes Start, Next, Open, Wait, Open, Wait and Finish: seven calls giving 0, then 1 from
    // Idle.
    FWorkRow& W = _Work();
    switch (EBattleMessageStep(W.km_step))
    {
        case EBattleMessageStep::Idle:
            return 1;
        case EBattleMessageStep::Start:
            // Turn must be on the same side of 1 here and in Finish, since the situation set here
            // is taken off there under the same test.
            if (Turn >= 1)
                BattleMain_SetBattleSituation(SituationMessage, 1);
            IdleBattle_Pause();
            W.km_pool_index = 0;
            W.km_step = s_short(EBattleMessageStep::Next);
            break;
        case EBattleMessageStep::Next:
            W.km_label_id = W.km_pool[size_t(Clamp<int32>(W.km_pool_index, 0, BATTLE_MESSAGE_POOL_MAX - 1))];
            W.km_page = 0;
            W.km_send_max = s_short(BattleMessage_GetSendMax(W.km_label_id));
            // Coming from Wait, the old timeline has already been ended; this line only forgets
            // the handle and ends nothing itself.
            W.km_camera_vorl = -1;
            W.km_step = s_short(EBattleMessageStep::Open);
            break;
        case EBattleMessageStep::Open:
            BattleMessage_OpenWindow(W.km_label_id, W.km_page);
            W.km_step = s_short(EBattleMessageStep::Wait);
            break;
        case EBattleMessageStep::Wait:
            if (!BattleMessage_IsMessageWaitFinish(W.km_label_id))
                break;
            // The page is advanced before the test. With a send max of 2, page 0 becomes 1 and is
            // opened, then 1 becomes 2 and the message is over.
            ++W.km_page;
            if (!BattleMessage_IsSendMessageEnd(W.km_page, W.km_send_max))
            {
                W.km_step = s_short(EBattleMessageStep::Open);
                break;
            }
            // km_label_id still names the finished message here; Next replaces it. Marking this
            // late means that a message whose playback stops earlier can be chosen again.
            BattleMessage_SpecialCondEndCallback(W.km_label_id);
            ++W.km_pool_index;
            if (W.km_pool_index < W.km_pool_count)
            {
                // The camera must be let go before Next, which sets the handle to -1 without
                // ending the timeline.
                BattleMessage_ReleaseCamera();
                W.km_step = s_short(EBattleMessageStep::Next);
            }
            else
                W.km_step = s_short(EBattleMessageStep::Finish);
            break;
        case EBattleMessageStep::Finish:
            BattleMessage_ReleaseCamera();
            if (Turn >= 1)
                BattleMain_PopBattleSituation();
            IdleBattle_Restart();
            W.km_step = s_short(EBattleMessageStep::Idle);
            break;
        default:
            Battle_Assert(0, "Invalid BattleMessage step.");
            break;
    }
    return 0;
}
BATTLE_FUNCTION(BattleMessage_Step, 1)

int32 BattleMessage_OpenWindow(int32 Message, int32 Page)
{
    FWorkRow& W = _Work();
    // A skip left from the page before would end the new wait at once, so it is cleared before
    // anything is opened.
    W.km_skip = 0;
    const FCtrlRow* C = _Ctrl(Message);
    const int32 Type = C ? int32(C->km_message_type) : -1;
    if (Type == TypeTalk)
        BattleMessage_OpenTalkMessageWindow(C->km_talk_row, Page);
    else if (Type == TypeSystem)
    {
        // No window was opened, so the wait must not ask the menu whether one has ended; km_skip
        // makes BattleMessage_IsMessageWaitFinish answer 1 instead.
        if (BattleMessage_OpenSystemMessageWindow(C->km_message_row, Page) == 1)
            W.km_skip = 1;
    }
    else
    {
        // BattleMessage_IsMessageWaitFinish gives 1 for such a message too, so the stepper moves
        // on instead of waiting for a window.
        Battle_Assert(0, "Invalid battle_message_type detected.(type = %d)", Type);
        return 1;
    }
    Battle_Assert(W.km_page < W.km_send_max, "Already read complete!");
    return -1;
}
BATTLE_FUNCTION(BattleMessage_OpenWindow, 2)

int32 BattleMessage_OpenSystemMessageWindow(int32 FirstRow, int32 Page)
{
    // Pages are consecutive table rows: first row 10 and page 2 read row 12.
    const FPageRow* P = _Page(FirstRow + Page);
    if (!P)
        return 1;
    if (P->km_guest_only)
    {
        if (!BattleUnion_IsPCGuestUnionContain())
            return 1;
        const int32 Guest = SpecialBattle_GetForceGuestInCharacters();
        // No guest character, or one without a unit, costs only the camera move and the voice; the
        // text below is shown all the same.
        if (Guest >= 0)
        {
            const int32 Unit = _SpeakerUnit(Guest);
            if (Unit >= 0)
            {
                _BindCamera(Unit);
                BattleMessage_PlaySpecialVoice(Unit);
            }
        }
    }
    else
        BattleMessage_ReleaseCamera();
    Battle_Builtin(EBuiltin::_PellMenu_SystemMessage, 4, P->km_msg_arg0, P->km_msg_arg1, P->km_msg_arg2, 0);
    return 0;
}
BATTLE_FUNCTION(BattleMessage_OpenSystemMessageWindow, 2)

int32 BattleMessage_OpenTalkMessageWindow(int32 FirstRow, int32 Page)
{
    const int32 Row = FirstRow + Page;
    // The window gets the row number and is opened whether or not the row is found here; the row
    // is needed only for the speaker and the camera mode.
    Battle_Builtin(EBuiltin::_PellMenu_TalkWindow, 1, Row);
    if (const FTalkRow* T = _Talk(Row))
        BattleMessage_PointCameraAt(T->km_speaker_pc, T->km_camera_mode);
    return -1;
}
BATTLE_FUNCTION(BattleMessage_OpenTalkMessageWindow, 2)

int32 BattleMessage_IsMessageWaitFinish(int32 Message)
{
    if (_Work().km_skip)
        return 1;
    const FCtrlRow* C = _Ctrl(Message);
    const int32 Type = C ? int32(C->km_message_type) : -1;
    if (Type == TypeSystem)
        return Battle_Builtin(EBuiltin::_PellMenu_IsEndSystemMessage, 0) != 0 ? 1 : 0;
    if (Type == TypeTalk)
        return Battle_Builtin(EBuiltin::_PellMenu_IsEndTalkWindow, 0) != 0 ? 1 : 0;
    Battle_Assert(0, "Invalid ctrl.");
    return 1;
}
BATTLE_FUNCTION(BattleMessage_IsMessageWaitFinish, 1)

int32 BattleMessage_GetSendMax(int32 Message)
{
    const FCtrlRow* C = _Ctrl(Message);
    int32 SendMax = 0;
    if (C && C->km_message_type == TypeSystem)
    {
        // The page count is taken from the first row alone; km_send_max of the following rows is
        // not read.
        const FPageRow* P = _Page(C->km_message_row);
        SendMax = P ? P->km_send_max : 0;
    }
    else if (C && C->km_message_type == TypeTalk)
    {
        const FTalkRow* T = _Talk(C->km_talk_row);
        SendMax = T ? T->km_send_max : 0;
    }
    else
    {
        Battle_Assert(0, "Invalid data detected.");
        return 0;
    }
    // A count of 0 is reported. The stepper opens page 0 before it compares, so with 0 a message
    // is over after that one page.
    Battle_Assert(SendMax != 0, "Invalid sendMax detected.(LabelId = %d)", Message);
    return SendMax;
}
BATTLE_FUNCTION(BattleMessage_GetSendMax, 1)

int32 BattleMessage_IsSendMessageEnd(int32 Page, int32 PageCount)
{
    return Page >= PageCount ? 1 : 0;
}
BATTLE_FUNCTION(BattleMessage_IsSendMessageEnd, 2)

// ---- One-time conditions ----

int32 BattleMessage_SpecialCondCheck(int32 Condition, int32 SpecialBattle)
{
    if (BattleMessage_checkSpecialBattleId_for_SpCondCheck(SpecialBattle))
        return 0;
    return _Condition(Condition);
}
BATTLE_FUNCTION(BattleMessage_SpecialCondCheck, 2)

#define VDK_MESSAGE_CONDITIONS(X)                                                                            \
    X(BattleMessage_SpceialCond_FirstCT, 0)                                                                  \
    X(BattleMessage_SpceialCond_GuestUnion, 1)                                                               \
    X(BattleMessage_SpecialCond_EnemyAdvantage, 2)                                                           \
    X(BattleMessage_SpecialCond_Dead, 3)                                                                     \
    X(BattleMessage_SpecialCond_Fumble, 4)                                                                   \
    X(BattleMessage_SpecialCond_SideAttack, 5)                                                               \
    X(BattleMessage_SpecialCond_RearAssault, 6)                                                              \
    X(BattleMessage_SpecialCond_MassiveStrike, 7)                                                            \
    X(BattleMessage_SpecialCond_Intercept, 8)                                                                \
    X(BattleMessage_SpecialCond_Charge, 9)
#define VDK_MESSAGE_CONDITION_DEFINE(Name, Index)                                                            \
    int32 Name()                                                                                             \
    {                                                                                                        \
        return _Condition(Index);                                                                            \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 0)
VDK_MESSAGE_CONDITIONS(VDK_MESSAGE_CONDITION_DEFINE)
#undef VDK_MESSAGE_CONDITION_DEFINE

int32 BattleMessage_SpecialCondEndCallback(int32 Message)
{
    const FCtrlRow* C = _Ctrl(Message);
    // The range is tested here because Mark is called straight from the table, without _Condition.
    // A message with a negative km_special_cond has nothing to mark.
    if (C && C->km_special_cond >= 0 && C->km_special_cond < ConditionCount)
        GConditions[C->km_special_cond].Mark();
    return -1;
}
BATTLE_FUNCTION(BattleMessage_SpecialCondEndCallback, 1)

// ---- Camera and voice ----

int32 BattleMessage_PointCameraAt(int32 Character, int32 Mode)
{
    // -1 lets the camera go, 0 leaves it as the page before had it, and every other mode binds it
    // to the speaker in the same way.
    if (Mode == -1)
        return BattleMessage_ReleaseCamera();
    if (Mode == 0)
        return -1;
    const int32 Unit = _SpeakerUnit(Character);
    // Nothing has been released at this point, so an unknown speaker leaves the previous camera
    // timeline running.
    if (Unit < 0)
        return 0;
    _BindCamera(Unit);
    return -1;
}
BATTLE_FUNCTION(BattleMessage_PointCameraAt, 2)

int32 BattleMessage_SearchUnit(int32 Character)
{
    for (int32 Unit = 0; Unit < PLAYER_UNIT_COUNT; ++Unit)
        if (BattleUnit_IsEnable(Unit) && BattleUnit_Get_sBTL_PC(Unit) == Character)
            return Unit;
    return -1;
}
BATTLE_FUNCTION(BattleMessage_SearchUnit, 1)

int32 BattleMessage_ReleaseCamera()
{
    FWorkRow& W = _Work();
    // A second call finds -1 and sends nothing, so callers may release without knowing whether a
    // timeline runs.
    if (W.km_camera_vorl >= 0)
        Battle_Builtin(EBuiltin::_Prog_SetEndVorl, 1, W.km_camera_vorl);
    W.km_camera_vorl = -1;
    return -1;
}
BATTLE_FUNCTION(BattleMessage_ReleaseCamera, 0)

int32 BattleMessage_PlaySpecialVoice(int32 Unit)
{
    return BattleSound_PlayVoice(Unit, BATTLE_MESSAGE_SPECIAL_VOICE);
}
BATTLE_FUNCTION(BattleMessage_PlaySpecialVoice, 1)

int32 BattleMessage_SetSkipFlag(int32 Value)
{
    // Setting 1 during a page ends its wait at the next check, whatever the window does. The flag
    // lasts until BattleMessage_OpenWindow clears it.
    _Work().km_skip = s_char(Value);
    return -1;
}
BATTLE_FUNCTION(BattleMessage_SetSkipFlag, 1)

int32 BattleMessage_GetSkipFlag()
{
    return _Work().km_skip;
}
BATTLE_FUNCTION(BattleMessage_GetSkipFlag, 0)

int32 BattleMessage_ResetSkipFlag()
{
    return BattleMessage_SetSkipFlag(0);
}
BATTLE_FUNCTION(BattleMessage_ResetSkipFlag, 0)

// ---- Retired read-outs ----

int32 BattleMessage_checkSpecialBattleId_for_SpCondCheck(int32 Value)
{
    return Value == 0 ? 1 : 0;
}
BATTLE_FUNCTION(BattleMessage_checkSpecialBattleId_for_SpCondCheck, 1)

#define VDK_MESSAGE_FIXED(X)                                                                                 \
    X(BattleMessage_GetIsFirsrCriticalTrigger, 0)                                                            \
    X(BattleMessage_GetIsFirstGuestUnionBattle, 0)                                                           \
    X(BattleMessage_GetLocationCount, 0)                                                                     \
    X(BattleMessage_GetSpecialBattleMessage, -1)                                                             \
    X(BattleMessage_GetLocationId, -1)
#define VDK_MESSAGE_FIXED_DEFINE(Name, Value)                                                                \
    int32 Name()                                                                                             \
    {                                                                                                        \
        return Value;                                                                                        \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 0)
VDK_MESSAGE_FIXED(VDK_MESSAGE_FIXED_DEFINE)
#undef VDK_MESSAGE_FIXED_DEFINE

// ---- Debug ----

int32 DbgBattleMessage_TestSysMsg(int32 Arg0, int32 Arg1, int32 Arg2, int32 Value)
{
    // Opens the window past the stepper: pool, step and skip flag stay as they are. Messages pass
    // 0 as the fourth value, while here it can be chosen.
    return Battle_Builtin(EBuiltin::_PellMenu_SystemMessage, 4, Arg0, Arg1, Arg2, Value);
}
BATTLE_FUNCTION(DbgBattleMessage_TestSysMsg, 4)

int32 DbgBattleMessage_TestBtlTalk(int32 Row)
{
    return Battle_Builtin(EBuiltin::_PellMenu_TalkWindow, 1, Row);
}
BATTLE_FUNCTION(DbgBattleMessage_TestBtlTalk, 1)

int32 DbgBattleMessage_DumpBattleTalkData()
{
    // Leaves early when tracing is off, since walking the table has no result other than the trace
    // lines.
    if (!Battle_TraceIsOn())
        return -1;
    for (int32 Row = 0; const FTalkRow* T = BattleRecord_FindRow<FTalkRow>(PLANDTID_battle_talk_table, Row);
         ++Row)
        Battle_TraceLine(0, 0, "battle_talk_table[%d] : send_max = %d, speaker = %d, camera = %d\n", Row,
                         int32(T->km_send_max), int32(T->km_speaker_pc), int32(T->km_camera_mode));
    return -1;
}
BATTLE_FUNCTION(DbgBattleMessage_DumpBattleTalkData, 0)
