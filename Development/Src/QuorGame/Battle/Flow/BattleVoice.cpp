// Battle voices: cue decisions, variant choice with chance and lock counters,
// and the answers that fire a few frames after a line.
#include "Development/Src/QuorGame/Battle/Flow/BattleVoice.h"

#include "Development/Src/QuorGame/Battle/Calc/CalcHelpers.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcSheets.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugWork.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleMusic.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitSource.h"
#include "Platform/Core/WrapMath.h"

#include <algorithm>
#include <array>
#include <vector>

namespace
{
using FVoiceRow = FQuorPlanDatadefine_battle_voice_ctrlSt;
using FVoiceLockRow = FQuorPlanDatadefine_battle_voice_lock_countSt;
using FVoiceDataRow = FQuorPlanDatadefine_battle_voice_dataSt;
using FVoiceCtrlRow = FQuorPlanDatat_battle_voice_ctrlSt;
using FVoiceResponseRow = FQuorPlanDatat_battle_voice_response_ctrlSt;

// A lock row with this maximum pins its counter at 1 after the first play, so the lines sharing
// the lock stay refused until _VoiceControl_ResetAllLockNum clears it.
constexpr int32 LOCK_ONCE_PER_BATTLE = 255;
// Bits of the unit walk's filter. 0 accepts living and dead units alike, while setting both bits
// would reject every unit.
constexpr int32 FILTER_ALIVE = 1 << 1;
constexpr int32 FILTER_DEAD = 1 << 2;
// Bits of the union walk's filter. They have the same values as the unit bits but ask whether a
// union still has units, so the two pairs belong to different walks.
constexpr int32 FILTER_WITH_UNITS = 1 << 1;
constexpr int32 FILTER_WITHOUT_UNITS = 1 << 2;
constexpr int32 SIDE_PLAYER = 1;
constexpr int32 SIDE_ENEMY = 0;
constexpr int32 ESCAPE_ACTION = 9;
// A voice row, not a cue: timing G hands it straight to the sound call without going through
// variants, odds or locks.
constexpr int32 POISON_FIRST_VOICE = 20;

// Action-start flags of the sequence callback.
constexpr int32 FLAG_MAIN_TARGET_KILLED = 1;
// Outranks the main-target flag in _VoiceControl_GetVoiceAtSequenceTimingA: with both set, the
// line is 8 or 9 and not 6 or 7.
constexpr int32 FLAG_UNION_KILLED = 2;
constexpr int32 FLAG_RESULT_MARK = 4;
constexpr int32 FLAG_COMMAND_INFO = 8;
constexpr int32 FLAG_SEQUENCE_SPECIAL = 16;

// Reactions.
constexpr int32 REACTION_HIT = 1;
constexpr int32 REACTION_SIGNAL = 2;
constexpr int32 REACTION_AVOID = 3;
constexpr int32 REACTION_WEAPON_GUARD = 4;
constexpr int32 REACTION_SHIELD = 5;
constexpr int32 REACTION_WEAPON_BASH = 6;
constexpr int32 REACTION_SHIELD_BASH = 7;
constexpr int32 REACTION_COUNTER = 8;

// Answer cue of a spoken cue; cues not listed get no answer.
struct FResponsePair
{
    int32 Cue;
    int32 Answer;
};
// Every answer here needs a case in _VoiceControl_GetResponseVoiceData, which finds the speaker;
// without one, the answer waits out its delay and is then dropped in silence. Answer 39 is absent
// because that function puts it in place of 40.
constexpr FResponsePair ResponseCues[] = {
    {4, 34},  {5, 35},  {6, 36},  {7, 36},  {8, 37},  {9, 37},  {10, 38}, {11, 38}, {12, 40}, {13, 41},
    {14, 41}, {15, 41}, {16, 41}, {22, 44}, {23, 45}, {24, 46}, {25, 47}, {26, 48}, {27, 49},
};

// Character rows whose enemy units die without a line.
constexpr int32 NoDeadVoiceCharacters[] = {515, 516, 517, 518,  519,  520,  521,  522,  523,  524, 525,
                                           526, 527, 528, 1083, 1138, 1193, 1248, 1249, 1305, 1360};

// Row 0 holds both the one decision slot (cue and speaker) and the lock counters, so all the
// decisions below share it.
FVoiceCtrlRow* _Ctrl()
{
    return BattleRecord_FindRow<FVoiceCtrlRow>(PLANDTID_t_battle_voice_ctrl, 0);
}

// The variant searches walk upwards until this gives nullptr, so a null result is their normal end
// of table.
const FVoiceRow* _Voice(int32 Voice)
{
    return BattleRecord_FindRow<FVoiceRow>(PLANDTID_define_battle_voice_ctrl, Voice);
}

FVoiceResponseRow* _Response(int32 Row)
{
    return BattleRecord_FindRow<FVoiceResponseRow>(PLANDTID_t_battle_voice_response_ctrl, Row);
}

// Taking the smaller of the table size and the constant lets the loops over answer rows
// dereference each row without a null test.
int32 _ResponseRows()
{
    return std::min(PartyData_RowCount(PLANDTID_t_battle_voice_response_ctrl), VOICE_RESPONSE_ROWS);
}

// The decision's result: cue and speaker.
int32 _Decide(int32 Cue, int32 Unit)
{
    // There is one slot for the result, so a new decision overwrites the last; callers must play
    // or copy it before deciding again. The return value is 1 even if the control row is missing,
    // and the readers below then give -1.
    if (FVoiceCtrlRow* C = _Ctrl())
    {
        C->km_cue_id = Cue;
        C->km_unit_id = Unit;
    }
    return 1;
}

int32 _DecidedCue()
{
    const FVoiceCtrlRow* C = _Ctrl();
    return C ? C->km_cue_id : -1;
}

int32 _DecidedUnit()
{
    const FVoiceCtrlRow* C = _Ctrl();
    return C ? C->km_unit_id : -1;
}

// A speaker that exists: 1 with the decision written, else 0.
int32 _DecideIfSpeaker(int32 Cue, int32 Unit)
{
    return Unit >= 0 ? _Decide(Cue, Unit) : 0;
}

// A leader that is alive: 1 with the decision written, else 0.
int32 _DecideIfAlive(int32 Cue, int32 Unit)
{
    // A dead leader is not replaced by another member: the moment simply stays silent and the old
    // decision is left in place.
    return Unit >= 0 && _CalcFunc_IsUnitAlive(Unit) != 0 ? _Decide(Cue, Unit) : 0;
}

FUnionBattleRow* _Union(int32 Union)
{
    return BattleRecord_FindRow<FUnionBattleRow>(PLANDTID_t_union_battle, Union);
}

FUnitBattleRow* _Unit(int32 Unit)
{
    return BattleRecord_FindRow<FUnitBattleRow>(PLANDTID_t_unit_battle, Unit);
}

int32 _Leader(int32 Union)
{
    const FUnionBattleRow* N = _Union(Union);
    // Slot 0 is the leader whatever its state, which is why the callers pass the result through
    // _DecideIfAlive.
    return N ? N->km_unit_id0 : -1;
}

bool _UnionInBattle(int32 Union)
{
    const FUnionBattleRow* N = _Union(Union);
    return N && N->km_is_enable != 0;
}

int32 _FirstUnionOf(int32 Side)
{
    // The player's unions fill the first PARTY_UNION_COUNT rows and the enemy's follow. Any value
    // other than SIDE_PLAYER selects the enemy half.
    return Side == SIDE_PLAYER ? 0 : PARTY_UNION_COUNT;
}

// Percent of a tension value against its full scale.
int32 _Percent(int32 Value, int32 Full)
{
    // Multiplying before dividing keeps the percentage, and the fraction is dropped: on a scale of
    // 255, 178 gives 69 and 179 gives 70. The last argument is the result for a full scale of 0.
    return appWrapDiv(appWrapMul(Value, 100), Full, 0);
}

// The voice-data row of a unit's character, nullptr for none.
const FVoiceDataRow* _VoiceData(int32 Unit)
{
    const int32 Row = BattleUnit_GetBtlVoiceChara(Unit);
    return Row < 0 ? nullptr : BattleRecord_FindRow<FVoiceDataRow>(PLANDTID_define_battle_voice_data, Row);
}

const FVoiceLockRow* _LockRow(int32 Lock)
{
    return BattleRecord_FindRow<FVoiceLockRow>(PLANDTID_define_battle_voice_lock_count, Lock);
}

bool _IsLockIndex(int32 Lock)
{
    // Guards the index into km_lock_now. The -1 that stands for a missing voice row fails here
    // too.
    return Lock >= 0 && Lock < VOICE_LOCK_COUNT;
}

bool _IsAction(int32 Action)
{
    // Screens out -1, which the command-input moment passes for no action, before the number is
    // used as a row of the action table.
    return Action >= 0 && Action < PartyData_RowCount(PLANDTID_battle_action_data);
}

int32 _SideOfUnit(int32 Unit)
{
    return _CalcFunc_IsAllyTeamByUnit(Unit) != 0 ? SIDE_PLAYER : SIDE_ENEMY;
}

// Registers the answer and plays the decided line (the order of the moments
// that can be answered).
void _RegistAndPlay(int32 Caster, int32 Target, int32 Action)
{
    // The speaker comes from the decision, while Caster and Target describe the moment, so the two
    // can differ. The answer is registered before the line meets its odds and lock checks; an
    // answer may therefore follow a line that those checks held back.
    const int32 Cue = _DecidedCue();
    const int32 Unit = _DecidedUnit();
    _VoiceControl_RegistToResponseWork(Caster, Target, Action, Cue);
    _VoiceControl_PlayVoice(Unit, Cue);
}

void _PlayDecided()
{
    // Plays without registering an answer; used for battle start and finish, lock-up and
    // reinforcement, whose cues have no entry in ResponseCues.
    _VoiceControl_PlayVoice(_DecidedUnit(), _DecidedCue());
}
} // namespace

// ---- Variants, chance and lock ----

int32 _VoiceControl_GetFirstVoiceIdFromCueId(int32 Cue)
{
    // The scan needs the voice rows sorted by rising cue, since it gives up at the first larger
    // one. With rows of cues 4, 4, 6, a search for 5 stops at the third row and returns -1.
    for (int32 Voice = 0;; ++Voice)
    {
        const FVoiceRow* R = _Voice(Voice);
        if (!R || int32(R->km_cue_id) > Cue)
            return -1;
        if (int32(R->km_cue_id) == Cue)
            return Voice;
    }
}
// In each registration of this file the number equals the function's parameter count, so a changed
// signature needs a changed number.
BATTLE_FUNCTION(_VoiceControl_GetFirstVoiceIdFromCueId, 1)

int32 _VoiceControl_GetCueNumFromFirstVoice(int32 Voice)
{
    const FVoiceRow* First = _Voice(Voice);
    if (!First)
        return 0;
    int32 Count = 0;
    // Counts the unbroken run of rows with the same cue. It begins at Voice itself, so an existing
    // row gives at least 1; starting in the middle of a run would count only the rest of it.
    while (const FVoiceRow* R = _Voice(Voice + Count))
    {
        if (R->km_cue_id != First->km_cue_id)
            break;
        ++Count;
    }
    return Count;
}
BATTLE_FUNCTION(_VoiceControl_GetCueNumFromFirstVoice, 1)

int32 _VoiceControl_GetVoiceIdFromCueId(int32 Cue)
{
    const int32 First = _VoiceControl_GetFirstVoiceIdFromCueId(Cue);
    if (First < 0)
        return -1;
    // Each variant is equally likely: with a first row of 12 and three variants, the result is 12,
    // 13 or 14.
    return First + Battle_Random(_VoiceControl_GetCueNumFromFirstVoice(First));
}
BATTLE_FUNCTION(_VoiceControl_GetVoiceIdFromCueId, 1)

int32 _VoiceControl_CheckOdds(int32 Voice)
{
    const FVoiceRow* R = _Voice(Voice);
    if (!R)
        return 0;
    // The draw runs from 0 to 99, so odds of 0 never pass and odds of 100 always do.
    return Battle_Random(100) < int32(R->km_odds) ? 1 : 0;
}
BATTLE_FUNCTION(_VoiceControl_CheckOdds, 1)

int32 _VoiceControl_GetLockIdFromVoiceId(int32 Voice)
{
    const FVoiceRow* R = _Voice(Voice);
    return R ? int32(R->km_lock_id) : -1;
}
BATTLE_FUNCTION(_VoiceControl_GetLockIdFromVoiceId, 1)

int32 _VoiceControl_GetLockNumMaxFromLockId(int32 Lock)
{
    const FVoiceLockRow* R = _LockRow(Lock);
    return R ? int32(R->km_lock_max) : 0;
}
BATTLE_FUNCTION(_VoiceControl_GetLockNumMaxFromLockId, 1)

int32 _VoiceControl_GetLockNumMaxFromVoiceId(int32 Voice)
{
    return _VoiceControl_GetLockNumMaxFromLockId(_VoiceControl_GetLockIdFromVoiceId(Voice));
}
BATTLE_FUNCTION(_VoiceControl_GetLockNumMaxFromVoiceId, 1)

int32 _VoiceControl_GetLockNumNowFromLockId(int32 Lock)
{
    const FVoiceCtrlRow* C = _Ctrl();
    // A lock outside the array reads as 0, the same value as a free counter.
    return C && _IsLockIndex(Lock) ? int32(C->km_lock_now[Lock]) : 0;
}
BATTLE_FUNCTION(_VoiceControl_GetLockNumNowFromLockId, 1)

int32 _VoiceControl_GetLockNumNowFromVoiceId(int32 Voice)
{
    return _VoiceControl_GetLockNumNowFromLockId(_VoiceControl_GetLockIdFromVoiceId(Voice));
}
BATTLE_FUNCTION(_VoiceControl_GetLockNumNowFromVoiceId, 1)

int32 _VoiceControl_SetLockNumFromLockId(int32 Lock, int32 Value)
{
    FVoiceCtrlRow* C = _Ctrl();
    if (C && _IsLockIndex(Lock))
        C->km_lock_now[Lock] = u_char(Value);
    return 1;
}
BATTLE_FUNCTION(_VoiceControl_SetLockNumFromLockId, 2)

int32 _VoiceControl_SetLockNumFromVoiceId(int32 Voice, int32 Value)
{
    return _VoiceControl_SetLockNumFromLockId(_VoiceControl_GetLockIdFromVoiceId(Voice), Value);
}
BATTLE_FUNCTION(_VoiceControl_SetLockNumFromVoiceId, 2)

int32 _VoiceControl_ResetAllLockNum()
{
    // Frees every line again, including those limited to once per battle.
    for (int32 Lock = 0; Lock < VOICE_LOCK_COUNT; ++Lock)
        _VoiceControl_SetLockNumFromLockId(Lock, 0);
    return 1;
}
BATTLE_FUNCTION(_VoiceControl_ResetAllLockNum, 0)

int32 _VoiceControl_CheckAndAddCount(int32 Voice)
{
    // The counter belongs to the lock, not to the voice, so variants or cues that name the same
    // lock hold each other back.
    const int32 Lock = _VoiceControl_GetLockIdFromVoiceId(Voice);
    if (!_IsLockIndex(Lock) || !_LockRow(Lock))
    {
        // A voice row naming no lock has no counter to keep: it is never refused.
        Battle_Assert(0, "Invalid voice lock id detected.(voice = %d, lock = %d)\n", Voice, Lock);
        return 1;
    }
    const int32 Now = _VoiceControl_GetLockNumNowFromLockId(Lock);
    const int32 Max = _VoiceControl_GetLockNumMaxFromLockId(Lock);
    // The counter climbs to Max and then returns to 0. With Max 2 it goes 0, 1, 2, 0, so one
    // request plays and the next two are refused. With Max 0 it stays at 0 and nothing is refused.
    // The once-per-battle value keeps it at 1 instead.
    const int32 Next = Max == LOCK_ONCE_PER_BATTLE ? 1 : (Max < Now + 1 ? 0 : Now + 1);
    _VoiceControl_SetLockNumFromLockId(Lock, Next);
    // Judged by the value before this call: the request that wraps the counter to 0 is itself
    // still refused, and the one after it plays.
    return Now == 0 ? 1 : 0;
}
BATTLE_FUNCTION(_VoiceControl_CheckAndAddCount, 1)

int32 _VoiceControl_PlayVoice(int32 Unit, int32 Cue)
{
    // One variant is drawn first and only that one is tested. If its odds or its lock refuse it,
    // no other variant of the cue is tried and the result is -1.
    const int32 Voice = _VoiceControl_GetVoiceIdFromCueId(Cue);
    if (Voice < 0)
        return -1;
    const bool bIgnore = _VoiceDebug_IsIgnoreCount() != 0;
    // Odds come before the lock, so a line that loses the draw leaves its lock counter untouched.
    if (!_VoiceControl_CheckOdds(Voice) && !bIgnore)
        return -1;
    // The count call stands first in the condition, so the counters keep moving even when the
    // debug switch overrides the refusal.
    if (!_VoiceControl_CheckAndAddCount(Voice) && !bIgnore)
        return -1;
    BattleSound_PlayVoice(Unit, Voice);
    return Voice;
}
BATTLE_FUNCTION(_VoiceControl_PlayVoice, 2)

// ---- Answers ----

int32 _VoiceControl_GetResponseCue(int32 Cue)
{
    for (const FResponsePair& P : ResponseCues)
        if (P.Cue == Cue)
            return P.Answer;
    // 0 means no answer, so cue 0 can't be used as an answer in the table.
    return 0;
}
BATTLE_FUNCTION(_VoiceControl_GetResponseCue, 1)

int32 _VoiceControl_InitResponseWork(int32 Row)
{
    if (FVoiceResponseRow* R = _Response(Row))
        R->km_timer = -1;
    return 1;
}
BATTLE_FUNCTION(_VoiceControl_InitResponseWork, 1)

int32 _VoiceControl_InitResponseWorkAll()
{
    // Runs over the constant and not the real row count, which works because the single-row reset
    // skips a row that doesn't exist.
    for (int32 Row = 0; Row < VOICE_RESPONSE_ROWS; ++Row)
        _VoiceControl_InitResponseWork(Row);
    return 1;
}
BATTLE_FUNCTION(_VoiceControl_InitResponseWorkAll, 0)

int32 _VoiceControl_IsVacantResponseWork(int32 Row)
{
    const FVoiceResponseRow* R = _Response(Row);
    // A missing row counts as occupied, so a row handed out as vacant can be dereferenced by the
    // caller.
    return R && R->km_timer < 0 ? 1 : 0;
}
BATTLE_FUNCTION(_VoiceControl_IsVacantResponseWork, 1)

int32 _VoiceControl_GetVacantResponseWorkId()
{
    for (int32 Row = 0; Row < _ResponseRows(); ++Row)
        if (_VoiceControl_IsVacantResponseWork(Row))
            return Row;
    return -1;
}
BATTLE_FUNCTION(_VoiceControl_GetVacantResponseWorkId, 0)

int32 _VoiceControl_RegistToResponseWork(int32 Caster, int32 Target, int32 Action, int32 Cue)
{
    // Cues without an answer leave here before a row is looked for, so they take no space among
    // the waiting answers.
    const int32 Answer = _VoiceControl_GetResponseCue(Cue);
    if (Answer == 0)
        return 0;
    const int32 Row = _VoiceControl_GetVacantResponseWorkId();
    // When all rows are waiting, the new answer is dropped and the older ones stay.
    if (Row < 0)
    {
        Battle_Trace(0, 0, "\t:_VoiceControl_RegistToResponseWork: No Vacant Work.\n");
        return 0;
    }
    FVoiceResponseRow& R = *_Response(Row);
    const int32 CasterUnion = Caster < 0 ? -1 : BattleRecord_UnionOfUnit(Caster);
    // Units and unions are kept as signed bytes, with -1 for none, so their numbers must stay
    // below 128.
    R.km_caster_unit = s_char(Caster);
    R.km_target_unit = s_char(Target);
    R.km_caster_union = s_char(CasterUnion);
    R.km_target_union = s_char(Target < 0 ? -1 : BattleRecord_UnionOfUnit(Target));
    R.km_action = s_short(Action);
    R.km_source_cue = s_short(Cue);
    R.km_response_cue = s_short(Answer);
    // A negative caster or union skips its own test. A caster that is dead, or whose union has no
    // units, gets no answer.
    const bool bCasterAlive = Caster < 0 || _CalcFunc_IsUnitAlive(Caster) != 0;
    const bool bUnionStands = CasterUnion < 0 || BattleUnion_CheckUnitExist(CasterUnion) != 0;
    // Leaving here keeps the timer negative, so the row still counts as vacant although its fields
    // are already filled.
    if (!bCasterAlive || !bUnionStands)
        return 0;
    // Arms the row, and so comes last: from now on _VoiceControl_ControlResponseCue counts it.
    R.km_timer = 0;
    return 1;
}
BATTLE_FUNCTION(_VoiceControl_RegistToResponseWork, 4)

int32 _VoiceControl_GetResponseVoiceData(int32 Row)
{
    // Finds who speaks the answer when its delay is over, with the units alive at that time and
    // not those alive at registration. It may also rewrite the row's answer cue, so the caller
    // must read the cue after this call.
    FVoiceResponseRow* R = _Response(Row);
    if (!R)
        return -1;
    switch (R->km_response_cue)
    {
        case 34:
        case 35:
        case 36:
        case 37:
        case 44:
        case 45:
        case 46:
        case 47:
        case 48:
        case 49:
            // A living comrade of the caster answers. The caster is excluded, so one who is alone
            // in the union gets no reply.
            return _VoiceControl_GetRandomAliveUnitInUnion(R->km_caster_union, R->km_caster_unit);
        case 38:
        case 41:
            // These answers come from the target's side: a living member of its union other than
            // the target.
            return _VoiceControl_GetRandomAliveUnitInUnion(R->km_target_union, R->km_target_unit);
        case 40:
        {
            // A death is answered in three steps: a special line from the dead unit's union, then
            // cue 39 from any survivor there, and finally cue 40 from another union of the same
            // side.
            const int32 Dead = R->km_target_unit;
            const int32 Union = R->km_target_union;
            if (_VoiceControl_GetSpecialVoiceAtDeadResponse(Dead, Union))
            {
                // The special search leaves its result in the shared decision slot, so cue and
                // speaker are copied out at once.
                R->km_response_cue = s_short(_DecidedCue());
                return _DecidedUnit();
            }
            if (Union >= 0 && _VoiceControl_GetAliveUnitNumInUnion(Union) > 0)
            {
                const int32 Unit = _VoiceControl_GetRandomAliveUnitInUnion(Union, Dead);
                if (Unit >= 0)
                {
                    // Cue 39 replaces 40 when the speaker is from the dead unit's own union.
                    R->km_response_cue = 39;
                    return Unit;
                }
            }
            // Without a union there is nobody to exclude and the answer is dropped.
            if (Union < 0)
                return -1;
            // The dead unit's own union is excluded and the cue stays 40. The side is taken from
            // the dead unit, not from the caster.
            const int32 Other =
                _VoiceControl_GetRandomUnionInTeam(_SideOfUnit(Dead), Union, FILTER_WITH_UNITS);
            return Other < 0 ? -1 : _VoiceControl_GetRandomAliveUnitInUnion(Other, -1);
        }
        default:
            return -1;
    }
}
BATTLE_FUNCTION(_VoiceControl_GetResponseVoiceData, 1)

int32 _VoiceControl_ControlResponseCue()
{
    for (int32 Row = 0; Row < _ResponseRows(); ++Row)
    {
        FVoiceResponseRow& R = *_Response(Row);
        if (R.km_timer < 0)
            continue;
        ++R.km_timer;
        // The timer starts at 0 and rises by one per call, so the answer fires on call
        // VOICE_RESPONSE_DELAY + 1 after registration.
        if (R.km_timer <= VOICE_RESPONSE_DELAY)
            continue;
        const int32 Speaker = _VoiceControl_GetResponseVoiceData(Row);
        // Played directly, without registration, so an answer never sets off another answer.
        if (Speaker >= 0)
            _VoiceControl_PlayVoice(Speaker, R.km_response_cue);
        // The row is freed even if no speaker was found or the line was refused; an answer gets
        // one attempt.
        _VoiceControl_InitResponseWork(Row);
    }
    return 1;
}
BATTLE_FUNCTION(_VoiceControl_ControlResponseCue, 0)

// ---- Units, unions and rates ----

int32 _VoiceControl_GetUnitNumOrRandomUnitInUnion(int32 bCount, int32 Union, int32 Excluded, int32 Filter)
{
    // One walk serves both uses, so the count and the random pick always follow the same filter.
    // Found has a place for every slot and can't overflow.
    std::array<int32, UNION_SLOT_COUNT> Found{};
    int32 Count = 0;
    // A union out of range yields a count of 0 or a unit of -1. Callers rely on this when an
    // earlier union search has returned -1.
    if (Union >= 0 && Union < BATTLE_UNION_COUNT)
        for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
        {
            const int32 Unit = BattleRecord_UnitOfSlot(Union, Slot);
            if (Unit == Excluded || BattleUnit_IsEnable(Unit) == 0)
                continue;
            const bool bAlive = _CalcFunc_IsUnitAlive(Unit) != 0;
            // Each filter bit rejects its opposite: the alive bit drops dead units and the dead
            // bit drops living ones.
            if (((Filter & FILTER_ALIVE) && !bAlive) || ((Filter & FILTER_DEAD) && bAlive))
                continue;
            Found[size_t(Count++)] = Unit;
        }
    if (bCount)
        return Count;
    return Count == 0 ? -1 : Found[size_t(Battle_Random(Count))];
}
BATTLE_FUNCTION(_VoiceControl_GetUnitNumOrRandomUnitInUnion, 4)

int32 _VoiceControl_GetUnitNumInUnion(int32 Union, int32 Filter)
{
    return _VoiceControl_GetUnitNumOrRandomUnitInUnion(1, Union, -1, Filter);
}
BATTLE_FUNCTION(_VoiceControl_GetUnitNumInUnion, 2)

int32 _VoiceControl_GetRandomUnitInUnion(int32 Union, int32 Excluded, int32 Filter)
{
    return _VoiceControl_GetUnitNumOrRandomUnitInUnion(0, Union, Excluded, Filter);
}
BATTLE_FUNCTION(_VoiceControl_GetRandomUnitInUnion, 3)

int32 _VoiceControl_GetRandomAliveUnitInUnion(int32 Union, int32 Excluded)
{
    return _VoiceControl_GetRandomUnitInUnion(Union, Excluded, FILTER_ALIVE);
}
BATTLE_FUNCTION(_VoiceControl_GetRandomAliveUnitInUnion, 2)

int32 _VoiceControl_GetAliveUnitNumInUnion(int32 Union)
{
    return BattleUnion_CountLivingSlots(Union);
}
BATTLE_FUNCTION(_VoiceControl_GetAliveUnitNumInUnion, 1)

int32 _VoiceControl_GetUnionNumOrRandomUnionInTeam(int32 bCount, int32 Side, int32 Excluded, int32 Filter)
{
    std::array<int32, PARTY_UNION_COUNT> Found{};
    int32 Count = 0;
    const int32 First = _FirstUnionOf(Side);
    for (int32 Union = First; Union < First + PARTY_UNION_COUNT; ++Union)
    {
        // Unions that aren't in the battle are skipped before the filter, so FILTER_WITHOUT_UNITS
        // finds only those that take part but have no units left.
        if (Union == Excluded || !_UnionInBattle(Union))
            continue;
        const bool bUnits = BattleUnion_CheckUnitExist(Union) != 0;
        if (((Filter & FILTER_WITH_UNITS) && !bUnits) || ((Filter & FILTER_WITHOUT_UNITS) && bUnits))
            continue;
        Found[size_t(Count++)] = Union;
    }
    if (bCount)
        return Count;
    // The empty case is split off so that no draw is made from zero entries.
    return Count == 0 ? -1 : Found[size_t(Battle_Random(Count))];
}
BATTLE_FUNCTION(_VoiceControl_GetUnionNumOrRandomUnionInTeam, 4)

int32 _VoiceControl_GetUnionNumInTeam(int32 Side, int32 Filter)
{
    return _VoiceControl_GetUnionNumOrRandomUnionInTeam(1, Side, -1, Filter);
}
BATTLE_FUNCTION(_VoiceControl_GetUnionNumInTeam, 2)

int32 _VoiceControl_GetAliveUnionNumInTeam(int32 Side)
{
    return _VoiceControl_GetUnionNumInTeam(Side, FILTER_WITH_UNITS);
}
BATTLE_FUNCTION(_VoiceControl_GetAliveUnionNumInTeam, 1)

int32 _VoiceControl_GetRandomUnionInTeam(int32 Side, int32 Excluded, int32 Filter)
{
    return _VoiceControl_GetUnionNumOrRandomUnionInTeam(0, Side, Excluded, Filter);
}
BATTLE_FUNCTION(_VoiceControl_GetRandomUnionInTeam, 3)

int32 _VoiceControl_GetRandomAliveUnionInTeam(int32 Side, int32 Excluded)
{
    return _VoiceControl_GetRandomUnionInTeam(Side, Excluded, FILTER_WITH_UNITS);
}
BATTLE_FUNCTION(_VoiceControl_GetRandomAliveUnionInTeam, 2)

int32 _VoiceControl_GetDamageRate(int32 Unit, int32 Damage)
{
    const FUnitBattleRow* R = _Unit(Unit);
    // A missing unit or a maximum below 1 gives a rate of 0, which the caller can't tell apart
    // from a hit without damage.
    if (!R || R->km_hp_max < 1)
    {
        Battle_Trace(0, 0, "\t:_VoiceControl_GetDamageRate: HP MAX is 0.\n");
        return 0;
    }
    // Measured against maximum HP, not what was left: 60 damage on a unit with 240 gives 25. An
    // overkill can exceed 100.
    return appWrapDiv(appWrapMul(Damage, 100), R->km_hp_max, 0);
}
BATTLE_FUNCTION(_VoiceControl_GetDamageRate, 2)

int32 _VoiceControl_GetAllDamageRateOfTeam(int32 Side)
{
    int32 Now = 0;
    int32 Max = 0;
    const int32 First = _FirstUnionOf(Side);
    for (int32 Union = First; Union < First + PARTY_UNION_COUNT; ++Union)
        if (_UnionInBattle(Union))
        {
            // Works on the union rows' HP totals, so the rate is weighted by HP and isn't an
            // average of the unions' own rates.
            Now = appWrapAdd(Now, _Union(Union)->km_hp_now);
            Max = appWrapAdd(Max, _Union(Union)->km_hp_max);
        }
    // A side without unions in the battle, or without HP, reads as undamaged.
    if (Max == 0)
        return 0;
    // The result is the share lost. As the remaining share is rounded down, the loss is rounded
    // up: 299 of 400 leaves 74 and gives 26.
    return 100 - appWrapDiv(appWrapMul(Now, 100), Max, 0);
}
BATTLE_FUNCTION(_VoiceControl_GetAllDamageRateOfTeam, 1)

int32 _VoiceControl_GetLevelDiffRate(int32 bPlayerSide)
{
    int32 Sum = 0;
    int32 Count = 0;
    // Enemy units follow the player's in the table. Enabled ones are counted with no test for
    // being alive.
    for (int32 Unit = PLAYER_UNIT_COUNT; Unit < BATTLE_UNIT_COUNT; ++Unit)
        if (BattleUnit_IsEnable(Unit))
        {
            Sum = appWrapAdd(Sum, _Unit(Unit)->km_btl_lv);
            ++Count;
        }
    if (Count == 0)
        return 0;
    // The battle rank stands for the player's side and the average for the enemy. Each side gets
    // the opponent's strength in percent of its own: with an average of 24 and a rank of 20, the
    // player's side reads 120 and the enemy's 83.
    const int32 Average = Sum / Count;
    const int32 Party = SystemWork_GetBattleRank();
    // A party level or an average of 0 gives no rate rather than a division by zero.
    return bPlayerSide ? appWrapDiv(appWrapMul(Average, 100), Party, 0)
                       : appWrapDiv(appWrapMul(Party, 100), Average, 0);
}
BATTLE_FUNCTION(_VoiceControl_GetLevelDiffRate, 1)

// ---- Unit tests and walks ----

int32 _VoiceControl_IsSameMonsUnique(int32 Unit, int32 Monster)
{
    const FUnitBattleRow* R = _Unit(Unit);
    return R && R->km_id_mons == Monster ? 1 : 0;
}
BATTLE_FUNCTION(_VoiceControl_IsSameMonsUnique, 2)

int32 _VoiceControl_IsSameMonsBreed(int32 Unit, int32 Breed)
{
    const FUnitCharactersRow* C = BattleUnitSource_CharacterRow(Unit);
    return C && C->km_breed == Breed ? 1 : 0;
}
BATTLE_FUNCTION(_VoiceControl_IsSameMonsBreed, 2)

int32 _VoiceControl_IsBoss(int32 Unit)
{
    return BattleUnit_IsBossUnit(Unit);
}
BATTLE_FUNCTION(_VoiceControl_IsBoss, 1)

int32 _VoiceControl_IsNoDeadVoiceUnit(int32 Unit)
{
    if (!_Unit(Unit))
        return 0;
    // Compares the character row and not the monster id, so the list above must hold rows of the
    // character table.
    const int32 Row = BattleUnit_Get_UnitCharactersLabel(Unit);
    return std::find(std::begin(NoDeadVoiceCharacters), std::end(NoDeadVoiceCharacters), Row) !=
                   std::end(NoDeadVoiceCharacters)
               ? 1
               : 0;
}
BATTLE_FUNCTION(_VoiceControl_IsNoDeadVoiceUnit, 1)

int32 _VoiceControl_IsRunAwayAction(int32 Action)
{
    return Action == ESCAPE_ACTION ? 1 : 0;
}
BATTLE_FUNCTION(_VoiceControl_IsRunAwayAction, 1)

int32 _VoiceControl_ForEachOperationForUnit(int32 Unit, int32 Op, int32 Value)
{
    // Operation codes for the walks below: 1 and 2 compare Value with the monster or its breed, 3
    // ignores Value, and 4 and 5 also write the decision when they succeed. An unknown code
    // matches nothing.
    switch (Op)
    {
        case 1:
            return _VoiceControl_IsSameMonsUnique(Unit, Value);
        case 2:
            return _VoiceControl_IsSameMonsBreed(Unit, Value);
        case 3:
            return _VoiceControl_IsBoss(Unit);
        case 4:
            return _VoiceControl_SpecialVoiceOperationAtCommandInputEach(Unit);
        case 5:
            return _VoiceControl_SpecialVoiceOperationAtDeadResponse(Unit, Value);
        default:
            return 0;
    }
}
BATTLE_FUNCTION(_VoiceControl_ForEachOperationForUnit, 3)

int32 _VoiceControl_ForEachOperationForUnion(int32 Union, int32 Op, int32 Value)
{
    if (Union < 0 || Union >= BATTLE_UNION_COUNT)
        return 0;
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = BattleRecord_UnitOfSlot(Union, Slot);
        // Only living units are asked and the first success ends the walk. For operations 4 and 5
        // this makes the lowest matching slot the speaker and keeps later units from overwriting
        // its decision.
        if (BattleUnit_IsEnable(Unit) && _CalcFunc_IsUnitAlive(Unit) &&
            _VoiceControl_ForEachOperationForUnit(Unit, Op, Value))
            return 1;
    }
    return 0;
}
BATTLE_FUNCTION(_VoiceControl_ForEachOperationForUnion, 3)

int32 _VoiceControl_ForEachOperationForTeam(int32 Side, int32 Op, int32 Value)
{
    const int32 First = _FirstUnionOf(Side);
    // The union test repeats the same early stop, so one matching unit anywhere on the side is
    // enough.
    for (int32 Union = First; Union < First + PARTY_UNION_COUNT; ++Union)
        if (_UnionInBattle(Union) && BattleUnion_CheckUnitExist(Union) &&
            _VoiceControl_ForEachOperationForUnion(Union, Op, Value))
            return 1;
    return 0;
}
BATTLE_FUNCTION(_VoiceControl_ForEachOperationForTeam, 3)

int32 _VoiceControl_IsExistBossInEnemyTeam()
{
    return _VoiceControl_ForEachOperationForTeam(SIDE_ENEMY, 3, 0);
}
BATTLE_FUNCTION(_VoiceControl_IsExistBossInEnemyTeam, 0)

int32 _VoiceControl_GetSpecialVoiceAtSequenceTimingA(int32 Unit, int32 Action)
{
    const FVoiceDataRow* D = _VoiceData(Unit);
    if (!D || !_IsAction(Action))
        return 0;
    const int32 Type = CalcSheet_Action(Action).km_btl_act_type_id;
    for (s_short Listed : D->km_special_act_type)
        if (Listed >= 0 && Listed == Type)
            return _Decide(84, Unit);
    return 0;
}
BATTLE_FUNCTION(_VoiceControl_GetSpecialVoiceAtSequenceTimingA, 2)

int32 _VoiceControl_SpecialVoiceOperationAtCommandInputEach(int32 Unit)
{
    const FVoiceDataRow* D = _VoiceData(Unit);
    if (!D)
        return 0;
    // Rivals are looked for on the side opposing the unit, so the same data works for speakers of
    // either side.
    const int32 Opponents = _SideOfUnit(Unit) == SIDE_PLAYER ? SIDE_ENEMY : SIDE_PLAYER;
    // Specific monsters are tried before breeds. Only living opponents count, because the team
    // walk skips the dead, and both lists lead to the same cue.
    for (s_short Monster : D->km_rival_mons_id)
        if (Monster >= 0 && _VoiceControl_ForEachOperationForTeam(Opponents, 1, Monster))
            return _Decide(71, Unit);
    for (s_short Breed : D->km_rival_breed)
        if (Breed >= 0 && _VoiceControl_ForEachOperationForTeam(Opponents, 2, Breed))
            return _Decide(71, Unit);
    return 0;
}
BATTLE_FUNCTION(_VoiceControl_SpecialVoiceOperationAtCommandInputEach, 1)

int32 _VoiceControl_SpecialVoiceOperationAtDeadResponse(int32 Unit, int32 Dead)
{
    // Only the death of a player-side unit can be answered by name. Rejecting a negative km_id_pc
    // below also keeps it from matching a negative list entry.
    if (Dead < 0 || Dead >= PLAYER_UNIT_COUNT)
        return 0;
    const FVoiceDataRow* D = _VoiceData(Unit);
    const FUnitBattleRow* R = _Unit(Dead);
    if (!D || !R || R->km_id_pc < 0)
        return 0;
    // The position in the list picks the cue: a match at K = 2 gives 74. Seven entries cover 72 to
    // 78, and an eighth would run into 79, which the last-death line uses.
    for (int32 K = 0; K < 7; ++K)
        if (D->km_dead_response_pc[K] == R->km_id_pc)
            return _Decide(72 + K, Unit);
    return 0;
}
BATTLE_FUNCTION(_VoiceControl_SpecialVoiceOperationAtDeadResponse, 2)

int32 _VoiceControl_GetSpecialVoiceAtCommandInputEach(int32 Union)
{
    return _VoiceControl_ForEachOperationForUnion(Union, 4, 0);
}
BATTLE_FUNCTION(_VoiceControl_GetSpecialVoiceAtCommandInputEach, 1)

int32 _VoiceControl_GetSpecialVoiceAtDeadResponse(int32 Dead, int32 Union)
{
    // The arguments change places here: the dead unit becomes the Value of the walk, and the
    // members of its union are the possible speakers.
    return _VoiceControl_ForEachOperationForUnion(Union, 5, Dead);
}
BATTLE_FUNCTION(_VoiceControl_GetSpecialVoiceAtDeadResponse, 2)

// ---- Decisions ----

int32 _VoiceControl_GetVoiceAtSequenceTimingA(int32 Caster, int32 Target, int32 Action, int32 Flags)
{
    (void)Target;
    // The tests run from the most special to the most general and the first match wins, so their
    // order is the priority of the lines. An action marked as voiceless silences even the special
    // line.
    if (!_IsAction(Action) || _CalcFunc_IsNoVoiceAction(Action))
        return 0;
    if (_VoiceControl_GetSpecialVoiceAtSequenceTimingA(Caster, Action))
        return 1;
    if (Flags & FLAG_SEQUENCE_SPECIAL)
        return _Decide(Battle_Random(2) ? 31 : 33, Caster);
    if (_CalcFunc_IsUniqueSkill(Action))
        return _Decide(30, Caster);
    // Arts and items that heal are let through, so they reach the revive and recovery lines
    // further down instead of cue 29.
    if ((_CalcFunc_IsArtsSkill(Action) || _CalcFunc_IsItemSkill(Action)) &&
        !_CalcFunc_IsRecoverAction(Action))
        return _Decide(29, Caster);
    if (Flags & FLAG_COMMAND_INFO)
        return _Decide(22, Caster);
    // Stands before the recovery test so that an action which passes both gets the revive lines.
    if (_CalcFunc_IsReviveAction(Action))
        return _Decide(Battle_Random(2) ? 19 : 20, Caster);
    if (_CalcFunc_IsRecoverAction(Action))
        return _Decide(Battle_Random(2) ? 17 : 18, Caster);
    // True as soon as one union of the caster's side that takes part has no units left; the rest
    // of the side may still stand. It raises the kill cues by one, from 8 to 9 and from 6 to 7.
    const bool bSideWiped = _VoiceControl_GetUnionNumInTeam(_SideOfUnit(Caster), FILTER_WITHOUT_UNITS) > 0;
    if (Flags & FLAG_UNION_KILLED)
        return _Decide(bSideWiped ? 9 : 8, Caster);
    if (Flags & FLAG_MAIN_TARGET_KILLED)
        return _Decide(bSideWiped ? 7 : 6, Caster);
    if (Flags & FLAG_RESULT_MARK)
        return _Decide(3, Caster);
    // The plain physical and magical lines come after all result flags, so they are heard only
    // when nothing more notable happened.
    if (_CalcFunc_IsPhygicsAction(Action))
        return _Decide(1, Caster);
    if (_CalcFunc_IsMagicalAction(Action))
        return _Decide(2, Caster);
    if (_VoiceControl_IsRunAwayAction(Action))
        return _Decide(23, Caster);
    return 0;
}
BATTLE_FUNCTION(_VoiceControl_GetVoiceAtSequenceTimingA, 4)

int32 _VoiceControl_GetVoiceCasterAtSequenceTimingB(int32 Caster, int32 Target, int32 Action, int32 Reaction,
                                                    int32 Damage)
{
    if (Reaction != REACTION_HIT || !_IsAction(Action) || !_CalcFunc_IsAttackAction(Action))
        return 0;
    const int32 Rate = _VoiceControl_GetDamageRate(Target, Damage);
    // Only the extremes get a comment from the attacker: on a target with 240 HP, 12 damage is 5
    // percent and gives cue 4, 60 is 25 percent and gives cue 5, and anything from 6 to 24 percent
    // is silent.
    if (Rate >= 0 && Rate <= 5)
        return _Decide(4, Caster);
    if (Rate >= 25)
        return _Decide(5, Caster);
    return 0;
}
BATTLE_FUNCTION(_VoiceControl_GetVoiceCasterAtSequenceTimingB, 5)

int32 _VoiceControl_GetVoiceTargetAtSequenceTimingB(int32 Caster, int32 Target, int32 Action, int32 Reaction,
                                                    int32 Damage)
{
    const bool bAction = _IsAction(Action);
    // The target speaks on every attack that hits, unlike the caster: below half of its maximum HP
    // cue 10, from half upwards cue 11.
    if (Reaction == REACTION_HIT && bAction && _CalcFunc_IsAttackAction(Action))
        return _Decide(_VoiceControl_GetDamageRate(Target, Damage) < 50 ? 10 : 11, Target);
    // These reactions, like the avoid below, don't look at the action, so they get a line even
    // without a valid one.
    if (Reaction == REACTION_SIGNAL || Reaction == REACTION_WEAPON_GUARD || Reaction == REACTION_SHIELD)
        return _Decide(13, Target);
    if (Reaction == REACTION_AVOID)
        return _Decide(15, Target);
    // A unit that heals itself doesn't thank itself.
    if (Reaction == REACTION_HIT && bAction && Caster != Target && _CalcFunc_IsRecoverAction(Action))
        return _Decide(42, Target);
    if (Reaction == REACTION_HIT && bAction && _CalcFunc_IsReviveAction(Action))
        return _Decide(43, Target);
    return 0;
}
BATTLE_FUNCTION(_VoiceControl_GetVoiceTargetAtSequenceTimingB, 5)

int32 _VoiceControl_GetVoiceDeadAtSequenceTimingB(int32 Caster, int32 Dead)
{
    (void)Caster;
    if (!_Unit(Dead))
        return 0;
    if (_SideOfUnit(Dead) == SIDE_PLAYER)
    {
        // Both limits pass at 0 or 1, so this is the line for a death in the player's last
        // standing union with at most one living unit counted there. Cue 79 has no answer, while
        // 12 is answered through 40.
        if (_VoiceControl_GetAliveUnitNumInUnion(BattleRecord_UnionOfUnit(Dead)) < 2 &&
            _VoiceControl_GetAliveUnionNumInTeam(SIDE_PLAYER) < 2)
            return _Decide(79, Dead);
        return _Decide(12, Dead);
    }
    // The list of silent characters is consulted for enemies only; a player-side death has already
    // returned above.
    if (_VoiceControl_IsNoDeadVoiceUnit(Dead))
        return 0;
    return _Decide(12, Dead);
}
BATTLE_FUNCTION(_VoiceControl_GetVoiceDeadAtSequenceTimingB, 2)

int32 _VoiceControl_GetVoiceAtSequenceTimingF(int32 Caster, int32 Reaction)
{
    if (Reaction == REACTION_WEAPON_BASH || Reaction == REACTION_SHIELD_BASH)
        return _Decide(14, Caster);
    if (Reaction == REACTION_COUNTER)
        return _Decide(16, Caster);
    return 0;
}
BATTLE_FUNCTION(_VoiceControl_GetVoiceAtSequenceTimingF, 2)

int32 _VoiceControl_GetVoiceAtLockUp(int32 CasterUnion, int32 TargetUnion, int32 Kind)
{
    // Lock-up kinds: 0 lock-up or charge, 1 rear assault, 2 side attack, 3 massive strike.
    static constexpr int32 Offsets[] = {0, 2, 4, 0};
    // The range test on Kind also guards the index into Offsets, where kinds 0 and 3 share the
    // same lines.
    if (Kind < 0 || Kind > 3 || !_Union(CasterUnion) || !_Union(TargetUnion))
        return 0;
    if (_CalcFunc_IsAllyTeamByUnion(CasterUnion))
    {
        // The attacker's cues run from 50 to 55, in pairs by kind with the higher one for a
        // tension of 70 percent or more: a rear assault at 80 percent gives 50 + 2 + 1 = 53.
        const int32 High = _Percent(_Union(CasterUnion)->km_tension, BATTLE_TENSION_MAX) > 69 ? 1 : 0;
        return _DecideIfAlive(50 + Offsets[Kind] + High, _Leader(CasterUnion));
    }
    // When an enemy union starts the lock-up, the player-side target comments instead, but not
    // before turn 1. Lock-ups with no player-side union are silent.
    if (!_CalcFunc_IsAllyTeamByUnion(TargetUnion) || BattleMain_GetRow().km_turn < 1)
        return 0;
    // Here the second cue of a pair means low tension, 30 percent or less: a side attack on a
    // union at 20 percent gives 58 + 4 + 1 = 63.
    const int32 Low = _Percent(_Union(TargetUnion)->km_tension, BATTLE_TENSION_MAX) < 31 ? 1 : 0;
    return _DecideIfAlive(58 + Offsets[Kind] + Low, _Leader(TargetUnion));
}
BATTLE_FUNCTION(_VoiceControl_GetVoiceAtLockUp, 3)

int32 _VoiceControl_GetVoiceAtReinforce(int32 bAllied)
{
    const int32 Side = _Percent(BattleMain_GetRow().km_tension_menu, BATTLE_TENSION_MAX);
    // A player-side leader speaks in both cases. Allied help is judged by high tension (57 above
    // 69 percent, otherwise 56), enemy help by low tension (65 below 31 percent, otherwise 64).
    const int32 Cue = bAllied ? (Side > 69 ? 57 : 56) : (Side < 31 ? 65 : 64);
    const int32 Union = _VoiceControl_GetRandomUnionInTeam(SIDE_PLAYER, -1, FILTER_WITH_UNITS);
    return Union < 0 ? 0 : _DecideIfAlive(Cue, _Leader(Union));
}
BATTLE_FUNCTION(_VoiceControl_GetVoiceAtReinforce, 1)

int32 _VoiceControl_GetVoiceAtBattleStart(int32 bNoAdvantage)
{
    // Special battles, which have an id of 0 or more, start without this line.
    if (BattleMain_GetSpecialBattleId() >= 0)
        return 0;
    const int32 Union = _VoiceControl_GetRandomUnionInTeam(SIDE_PLAYER, -1, FILTER_WITH_UNITS);
    // If no union was found, the pick from union -1 gives unit -1 and the decision is declined, so
    // no separate test is needed.
    return _DecideIfSpeaker(bNoAdvantage ? 66 : 67, _VoiceControl_GetRandomAliveUnitInUnion(Union, -1));
}
BATTLE_FUNCTION(_VoiceControl_GetVoiceAtBattleStart, 1)

int32 _VoiceControl_GetVoiceAtBattleFinish(int32 LastUnit)
{
    const int32 Rate = _VoiceControl_GetAllDamageRateOfTeam(SIDE_PLAYER);
    // The rate is HP lost: up to 30 percent gives 80, from 70 percent 81, and anything between
    // leaves 0, meaning no line.
    const int32 Cue = Rate < 31 ? 80 : (Rate >= 70 ? 81 : 0);
    if (Cue == 0 || LastUnit < 0)
        return 0;
    return _DecideIfSpeaker(Cue,
                            _VoiceControl_GetRandomAliveUnitInUnion(BattleRecord_UnionOfUnit(LastUnit), -1));
}
BATTLE_FUNCTION(_VoiceControl_GetVoiceAtBattleFinish, 1)

int32 _VoiceControl_GetVoiceAtCommandInputEach(int32 Union)
{
    FBattleMainWorkRow& W = BattleMain_GetRow();
    // Before turn 1, or for a union without units, it leaves before the old tension values are
    // touched.
    if (!BattleUnion_CheckUnitExist(Union) || W.km_turn < 1)
        return 0;
    FUnionBattleRow& N = *_Union(Union);
    // All four percentages must be taken before the old values are overwritten below; a crossing
    // shows only as a difference between old and new.
    const int32 SideNow = _Percent(W.km_tension_menu, BATTLE_TENSION_MAX);
    const int32 SideOld = _Percent(W.km_tension_menu_old, BATTLE_TENSION_MAX);
    const int32 UnionNow = _Percent(N.km_tension, BATTLE_TENSION_MAX);
    const int32 UnionOld = _Percent(N.km_tension_old, BATTLE_TENSION_MAX);
    // Saved before any of the returns below, here and for each unit in the loop. A crossing is
    // therefore seen at one input only, even when a line of higher priority takes its place.
    N.km_tension_old = N.km_tension;
    std::vector<int32> Risen;
    std::vector<int32> Fallen;
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = BattleRecord_UnitOfSlot(Union, Slot);
        if (!BattleUnit_IsEnable(Unit))
            continue;
        FUnitBattleRow& R = *_Unit(Unit);
        // Unit tension is scaled to 255 and not to BATTLE_TENSION_MAX. A raw value going from 178
        // to 179 moves from 69 to 70 percent and counts as risen; one going from 80 to 79 moves
        // from 31 to 30 and counts as fallen.
        const int32 Now = _Percent(R.km_tension, 255);
        const int32 Old = _Percent(R.km_tension_old, 255);
        if (Old < 70 && Now >= 70)
            Risen.push_back(Unit);
        else if (Old > 30 && Now < 31)
            Fallen.push_back(Unit);
        R.km_tension_old = R.km_tension;
    }
    // From here the first matching condition ends the search, even if its speaker turns out to be
    // dead or missing and nothing is said.
    if (SideOld < 100 && SideNow >= 100)
        return _DecideIfAlive(28, _Leader(Union));
    // The walk has already written cue and speaker, so there is nothing left to decide.
    if (_VoiceControl_GetSpecialVoiceAtCommandInputEach(Union))
        return 1;
    const int32 Anyone = _VoiceControl_GetRandomAliveUnitInUnion(Union, -1);
    // As long as a boss lives on the enemy side, this return hides all the level, tension and turn
    // lines below.
    if (_VoiceControl_IsExistBossInEnemyTeam())
        return _DecideIfSpeaker(70, Anyone);
    // The rate compares the opponents with this union's side. Only values from 81 to 119 go on to
    // the tension lines; a rate of 0 from missing data counts as weak opponents.
    const int32 Level = _VoiceControl_GetLevelDiffRate(_CalcFunc_IsAllyTeamByUnion(Union));
    if (Level >= 120)
        return _DecideIfSpeaker(69, Anyone);
    if (Level <= 80)
        return _DecideIfSpeaker(68, Anyone);
    // Falling is tested before rising, and the whole union before single units.
    if (UnionOld > 30 && UnionNow <= 30)
        return _DecideIfAlive(27, _Leader(Union));
    if (UnionOld < 70 && UnionNow >= 70)
        return _DecideIfAlive(26, _Leader(Union));
    if (!Fallen.empty())
        return _Decide(25, Fallen[size_t(Battle_Random(int32(Fallen.size())))]);
    if (!Risen.empty())
        return _Decide(24, Risen[size_t(Battle_Random(int32(Risen.size())))]);
    if (W.km_defeat_count >= 10)
        return _DecideIfSpeaker(82, Anyone);
    if (W.km_turn >= 10 && BattleMain_GetSpecialBattleId() < 0)
        return _DecideIfSpeaker(83, Anyone);
    return 0;
}
BATTLE_FUNCTION(_VoiceControl_GetVoiceAtCommandInputEach, 1)

int32 _VoiceControl_GetVoiceAtCommandInputAllEnd()
{
    FBattleMainWorkRow& W = BattleMain_GetRow();
    // Must run after the command input of all unions: until then each of them compares the side's
    // tension with the same old value. No line is decided here.
    W.km_tension_menu_old = W.km_tension_menu;
    return 0;
}
BATTLE_FUNCTION(_VoiceControl_GetVoiceAtCommandInputAllEnd, 0)

// ---- Entry points ----

int32 VoiceControl_InitControl()
{
    _VoiceControl_ResetAllLockNum();
    // A timer of 0 means a waiting answer, so the rows have to be set to -1 before
    // _VoiceControl_ControlResponseCue first runs.
    _VoiceControl_InitResponseWorkAll();
    return 0;
}
BATTLE_FUNCTION(VoiceControl_InitControl, 0)

int32 VoiceControl_PlayVoiceAtBattleStart(int32 bNoAdvantage)
{
    if (_VoiceControl_GetVoiceAtBattleStart(bNoAdvantage))
        _PlayDecided();
    return 0;
}
BATTLE_FUNCTION(VoiceControl_PlayVoiceAtBattleStart, 1)

int32 VoiceControl_PlayVoiceAtBattleFinish(int32 LastUnit)
{
    if (_VoiceControl_GetVoiceAtBattleFinish(LastUnit))
        _PlayDecided();
    return 0;
}
BATTLE_FUNCTION(VoiceControl_PlayVoiceAtBattleFinish, 1)

int32 VoiceControl_PlayVoiceAtSequenceTimingA(int32 Caster, int32 Target, int32 Action, int32 Reaction,
                                              int32 Damage, int32 Flags)
{
    (void)Reaction;
    (void)Damage;
    if (_VoiceControl_GetVoiceAtSequenceTimingA(Caster, Target, Action, Flags))
        _RegistAndPlay(Caster, Target, Action);
    return 0;
}
BATTLE_FUNCTION(VoiceControl_PlayVoiceAtSequenceTimingA, 6)

int32 VoiceControl_PlayVoiceAtSequenceTimingB(int32 Caster, int32 Target, int32 Action, int32 Reaction,
                                              int32 Damage, int32 Flags)
{
    (void)Flags;
    // The caster's decision must be played before the target's is made, since the second would
    // overwrite it in the shared slot. One hit can so produce two lines and two waiting answers.
    if (_VoiceControl_GetVoiceCasterAtSequenceTimingB(Caster, Target, Action, Reaction, Damage))
        _RegistAndPlay(Caster, Target, Action);
    if (_VoiceControl_GetVoiceTargetAtSequenceTimingB(Caster, Target, Action, Reaction, Damage))
        _RegistAndPlay(Caster, Target, Action);
    return 0;
}
BATTLE_FUNCTION(VoiceControl_PlayVoiceAtSequenceTimingB, 6)

int32 VoiceControl_PlayVoiceDeadAtSequenceTimingB(int32 Caster, int32 Dead, int32 Action, int32 Reaction,
                                                  int32 Damage, int32 Flags)
{
    (void)Reaction;
    (void)Damage;
    (void)Flags;
    if (_VoiceControl_GetVoiceDeadAtSequenceTimingB(Caster, Dead))
        _RegistAndPlay(Caster, Dead, Action);
    return 0;
}
BATTLE_FUNCTION(VoiceControl_PlayVoiceDeadAtSequenceTimingB, 6)

int32 VoiceControl_PlayVoiceAtSequenceTimingF(int32 Caster, int32 Target, int32 Action, int32 Reaction,
                                              int32 Damage, int32 Flags)
{
    (void)Damage;
    (void)Flags;
    if (_VoiceControl_GetVoiceAtSequenceTimingF(Caster, Reaction))
        _RegistAndPlay(Caster, Target, Action);
    return 0;
}
BATTLE_FUNCTION(VoiceControl_PlayVoiceAtSequenceTimingF, 6)

int32 VoiceControl_PlayVoiceAtSequenceTimingG(int32 Unit)
{
    // Four equal parts of the draw: 0 to 24 plays voice 20, 25 to 49 voice 21, 50 to 74 voice 22,
    // and from 75 the unit stays silent.
    const int32 Pick = Battle_Random(100) / 25;
    if (Pick < 3)
        BattleSound_PlayVoice(Unit, POISON_FIRST_VOICE + Pick);
    return 0;
}
BATTLE_FUNCTION(VoiceControl_PlayVoiceAtSequenceTimingG, 1)

int32 VoiceControl_PlayVoiceAtLockUp(int32 CasterUnion, int32 TargetUnion, int32 Kind)
{
    if (_VoiceControl_GetVoiceAtLockUp(CasterUnion, TargetUnion, Kind))
        _PlayDecided();
    return 0;
}
BATTLE_FUNCTION(VoiceControl_PlayVoiceAtLockUp, 3)

int32 VoiceControl_PlayVoiceAtReinforce(int32 bAllied)
{
    if (_VoiceControl_GetVoiceAtReinforce(bAllied))
        _PlayDecided();
    return 0;
}
BATTLE_FUNCTION(VoiceControl_PlayVoiceAtReinforce, 1)

int32 VoiceControl_PlayVoiceAtCommandInputEach(int32 Union)
{
    if (_VoiceControl_GetVoiceAtCommandInputEach(Union))
        _RegistAndPlay(_DecidedUnit(), -1, -1);
    return 0;
}
BATTLE_FUNCTION(VoiceControl_PlayVoiceAtCommandInputEach, 1)

int32 VoiceControl_PlayVoiceAtCommandInputAllEnd()
{
    return _VoiceControl_GetVoiceAtCommandInputAllEnd();
}
BATTLE_FUNCTION(VoiceControl_PlayVoiceAtCommandInputAllEnd, 0)

int32 VoiceControl_PlayVoiceAtActionEnd()
{
    return 0;
}
BATTLE_FUNCTION(VoiceControl_PlayVoiceAtActionEnd, 0)

int32 VoiceControl_ControlResponseCue()
{
    // Counts every waiting answer by one, so the answer delay is measured in calls of this
    // function.
    _VoiceControl_ControlResponseCue();
    return 0;
}
BATTLE_FUNCTION(VoiceControl_ControlResponseCue, 0)
