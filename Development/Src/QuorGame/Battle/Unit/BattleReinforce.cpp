// The reinforcement queue, the distance bands and the friend-call rolls.
#include "Development/Src/QuorGame/Battle/Unit/BattleReinforce.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleSort.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Platform/Core/ByteOrder.h"

#include <span>
#include <utility>
#include <vector>

namespace
{
using FEncountDataRow = FQuorPlanDatat_encount_dataSt;
using FIntervalRow = FQuorPlanDataentry_intervalSt;
using FGroupRow = FQuorPlanDataentry_monster_unionSt;
using FSequenceRow = FQuorPlanDatat_battle_sequence_listSt;

// Written to km_reserve both when a row is freed and when it is queued, so the field holds the
// same value in either state.
constexpr int32 ReinforceReserve = 3;
// Twice FriendCallHalfSpread, so that a roll minus the half spread is centred on the direction
// asked for: a roll of 0 becomes -10922 and one of 21843 becomes +10921, about 60 degrees to
// either side. Change the two constants together.
constexpr int32 FriendCallSpread = 21844; // 120 degrees of rotation units
constexpr int32 FriendCallHalfSpread = 10922;
constexpr int32 RollRange = 100;

// Silent lookup for callers that walk the sheet or got the index from a search. _RowReported below
// is for row numbers handed in by a caller, where a bad one should be seen.
FReinforceRow* _Row(int32 Row)
{
    return BattleRecord_FindRow<FReinforceRow>(PLANDTID_t_encount_reinforce, Row);
}
FReinforceRow* _RowReported(int32 Row)
{
    return BattleRecord_FindRowReported<FReinforceRow>(PLANDTID_t_encount_reinforce, Row,
                                                       "Invalid reinforce index detected.(%d)\n");
}
int32 _RowCount()
{
    // The queue's capacity is the row count of its sheet, not a constant here. The 1 is the number
    // of arguments that follow, as in the other Battle_Builtin calls.
    return Battle_Builtin(EBuiltin::_Prog_GetSheetDataCount, 1, int32(PLANDTID_t_encount_reinforce));
}

// Do(row index, row) for every row of the queue.
template <class FDo> void _ForEachRow(FDo Do)
{
    // The count is read once before the walk. A row that cannot be found is skipped and does not
    // end the walk, so the indexes given to Do may have gaps.
    const int32 Count = _RowCount();
    for (int32 I = 0; I < Count; ++I)
        if (FReinforceRow* R = _Row(I))
            Do(I, *R);
}

// The first row that Test admits, else -1.
template <class FTest> int32 _FirstRow(FTest Test)
{
    int32 Found = -1;
    _ForEachRow(
        [&](int32 I, const FReinforceRow& R)
        {
            // _ForEachRow has no early exit, so the remaining rows are still visited after a
            // match. The check on Found keeps the lowest index and spares further calls of Test.
            if (Found < 0 && Test(R))
                Found = I;
        });
    return Found;
}

void _Free(FReinforceRow& R)
{
    // This value is what makes the row free: the search for an empty row and the sort look at
    // km_stat, not at the ids reset below.
    R.km_stat = s_short(REINFORCE_STAT_FREE);
    R.km_encount_data_id = -1;
    R.km_entry_monster_union_id = -1;
    R.km_map_symbol_id = -1;
    R.km_reserve = s_short(ReinforceReserve);
    R.km_appear_angle = 0;
    R.km_turn = 0;
}

// A waiting row of the given group and angle; the caller sets the rest.
void _Queue(FReinforceRow& R, int32 Group, int32 Angle, int32 Turn, int32 SubOrder, int32 bFriendCall)
{
    // From here the row takes part in the countdown and in the search for ready rows.
    // km_encount_data_id is not written by this function: Battle_Reinforce_Add sets it afterwards,
    // while friend calls and scheduled groups leave what the row held, which is -1 after _Free.
    R.km_stat = s_short(REINFORCE_STAT_WAIT);
    R.km_entry_monster_union_id = Group;
    R.km_map_symbol_id = -1;
    // Angles are 16-bit rotation units with 65536 to a full turn, so the cast wraps a negative
    // angle to the same direction: -16384 is stored as 49152.
    R.km_appear_angle = u_short(Angle);
    R.km_reserve = s_short(ReinforceReserve);
    R.km_turn = s_short(Turn);
    R.km_sub_order = s_short(SubOrder);
    R.km_is_friend_call = u_char(bFriendCall);
}

// Order of the queue's stat values: waiting, free, then 1, then the rest.
int32 _StatRank(int32 Stat)
{
    // The raw values cannot be compared directly, because free is -1 and waiting is 0: a numeric
    // sort would put the free rows in front of the waiting ones.
    switch (Stat)
    {
        case REINFORCE_STAT_WAIT:
            return 0;
        case REINFORCE_STAT_FREE:
            return 1;
        case 1:
            return 2;
        default:
            return 3;
    }
}

// One selection-sort pass over the rows that Keep admits, by Before; the
// other rows stay where they are, equal rows keep their order.
template <class FKeep, class FBefore>
void _SortPass(std::span<FReinforceRow*> Rows, FKeep Keep, FBefore Before)
{
    // Before and the move work on positions in Kept, not on sheet rows. If rows 0, 2 and 5 are
    // admitted they are positions 0, 1 and 2, and sorting exchanges content among those three
    // places while rows 1, 3 and 4 are left alone.
    std::vector<FReinforceRow*> Kept;
    for (FReinforceRow* R : Rows)
        if (Keep(*R))
            Kept.push_back(R);
    Battle_StableSelectionSort(
        int32(Kept.size()), [&](int32 A, int32 B) { return Before(*Kept[size_t(A)], *Kept[size_t(B)]); },
        [&](int32 From, int32 To) { Battle_MoveRowUp(Kept.data(), From, To); });
}

int32 _GroupOfRow(int32 Row)
{
    // -1 stands for two cases that callers treat alike: a row outside the sheet, which is reported
    // here, and a row without a group, such as a freed one.
    const FReinforceRow* R = _RowReported(Row);
    return R ? R->km_entry_monster_union_id : -1;
}

int32 _PartyLevel()
{
    // Without the system row the level falls back to 1, so that a union can still be entered with
    // a usable level.
    const auto* System = BattleRecord_FindRow<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 0);
    return System ? System->km_battle_rank : 1;
}

// A roll of _Prog_GetRandom(100) against bands of (last value, group).
struct FRollBand
{
    // Inclusive upper end of the band. The lower end is the Last of the band before plus one, so a
    // table must be in ascending order and should end at RollRange - 1.
    int32 Last;
    int32 Group;
};
// The bands hold 10, 10, 10, 30 and 40 of the 100 values. A roll of 45 is above 9, 19 and 29 and
// is within 59, which gives group 4840.
constexpr FRollBand EtvRoll[] = {{9, 4850}, {19, 4820}, {29, 4830}, {59, 4840}, {99, 4845}};
// The bands hold 20, 40 and 40 of the 100 values. A roll of 19 still gives group 5565, a roll of
// 20 gives 5555.
constexpr FRollBand BndRoll[] = {{19, 5565}, {59, 5555}, {99, 5540}};

int32 _Roll(std::span<const FRollBand> Bands)
{
    // One random number is drawn per call and compared with the bands in table order, so the first
    // band whose Last is not below it wins.
    const int32 R = Battle_Random(RollRange);
    for (const FRollBand& B : Bands)
        if (R <= B.Last)
            return B.Group;
    // Reached when the roll lies above the last band, which then takes it. back() needs a table
    // with at least one band.
    return Bands.back().Group;
}
} // namespace

// ---- Rows ----

int32 Battle_Reinforce_Init()
{
    _ForEachRow([](int32, FReinforceRow& R) { _Free(R); });
    return -1;
}
BATTLE_FUNCTION(Battle_Reinforce_Init, 0)

int32 Battle_Reinforce_ClearOne(int32 Row)
{
    // The row is freed in place and the rows behind it do not move up. The gap stays until it is
    // reused or the queue is sorted.
    if (FReinforceRow* R = _RowReported(Row))
        _Free(*R);
    return -1;
}
BATTLE_FUNCTION(Battle_Reinforce_ClearOne, 1)

int32 Battle_Reinforce_Del(int32 Row)
{
    return Battle_Reinforce_ClearOne(Row);
}
BATTLE_FUNCTION(Battle_Reinforce_Del, 1)

int32 Battle_Reinforce_Search_EmptyWork()
{
    // A zero-filled row reads as waiting (0) and not as free (-1), so Battle_Reinforce_Init has to
    // run before the first search, or no row would be found.
    return _FirstRow([](const FReinforceRow& R) { return R.km_stat == REINFORCE_STAT_FREE; });
}
BATTLE_FUNCTION(Battle_Reinforce_Search_EmptyWork, 0)

#define VDK_REINFORCE_FIELDS(X)                                                                              \
    X(Battle_Reinforce_GetEncountDataId, km_encount_data_id)                                                 \
    X(Battle_Reinforce_GetEntryMonsterUnionId, km_entry_monster_union_id)                                    \
    X(Battle_Reinforce_GetMapSymbolId, km_map_symbol_id)                                                     \
    X(Battle_Reinforce_GetAppearAngle, km_appear_angle)
#define VDK_REINFORCE_DEFINE_FIELD(Name, Field)                                                              \
    int32 Name(int32 Row)                                                                                    \
    {                                                                                                        \
        const FReinforceRow* R = _RowReported(Row);                                                          \
        return R ? int32(R->Field) : -1;                                                                     \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 1)
VDK_REINFORCE_FIELDS(VDK_REINFORCE_DEFINE_FIELD)
#undef VDK_REINFORCE_DEFINE_FIELD

// ---- Queueing ----

int32 Battle_ReinForce_Distance2Turn(int32 Distance)
{
    // The bands must be in ascending order of km_distance, since the walk stops at the first one
    // that reaches Distance. With bands (10, 1 turn), (20, 2 turns) and (30, 3 turns), a distance
    // of 15 gives 2 and one of 99 gives 3. An empty sheet gives 0, an immediate entry.
    const int32 Count = Battle_Builtin(EBuiltin::_Prog_GetSheetDataCount, 1, int32(PLANDTID_entry_interval));
    int32 Turn = 0;
    for (int32 I = 0; I < Count; ++I)
    {
        const FIntervalRow* R = BattleRecord_FindRow<FIntervalRow>(PLANDTID_entry_interval, I);
        if (!R)
            break;
        // Taken before the distance test, so that the last band read remains the answer when
        // Distance lies beyond all of them.
        Turn = R->km_turn;
        if (int32(R->km_distance) >= Distance)
            break;
    }
    return Turn;
}
BATTLE_FUNCTION(Battle_ReinForce_Distance2Turn, 1)

int32 Battle_Reinforce_Add(int32 EncountData)
{
    const FEncountDataRow* Data = BattleRecord_FindRowReported<FEncountDataRow>(
        PLANDTID_t_encount_data, EncountData, "Invalid encount data detected.(%d)\n");
    if (!Data)
        return -1;
    const int32 W = Battle_Reinforce_Search_EmptyWork();
    // The assert reports a full queue, but the null check on R below is what returns without
    // queueing when W is -1.
    Battle_Assert(W >= 0, "Battle_Reinforce_Add() : Full");
    FReinforceRow* R = _Row(W);
    if (!R)
        return -1;
    const int32 Angle =
        Battle_Builtin(EBuiltin::_Prog_GetPosAngle, 2, int32(Data->km_pos_x), int32(Data->km_pos_y));
    // A direct entry ignores its distance and gets turn 0, so Battle_Reinforce_GetReady can pick
    // it without any countdown.
    const int32 Turn = Data->km_is_direct_entry != 0 ? 0 : Battle_ReinForce_Distance2Turn(Data->km_distance);
    const s_short SubOrder = R->km_sub_order;
    const u_char bFriendCall = R->km_is_friend_call;
    _Queue(*R, Data->km_entry_monster_union_id, Angle, Turn, SubOrder, bFriendCall);
    // Must follow _Queue, which resets the map symbol to -1.
    R->km_map_symbol_id = Data->km_symbol_id;
    // The row remembers where its group came from, so that the union count
    // can be read back from the encounter.
    R->km_encount_data_id = s_short(EncountData);
    return -1;
}
BATTLE_FUNCTION(Battle_Reinforce_Add, 1)

int32 Battle_Reinforce_Add_By_FriendCall(int32 Unit, int32 Special)
{
    if (Unit < PLAYER_UNIT_COUNT)
        return 1;
    // The free row is looked up before anything is rolled, so a full queue costs no random number.
    const int32 W = Battle_Reinforce_Search_EmptyWork();
    if (W < 0)
        return 1;
    const int32 Union = BattleRecord_UnionOfUnit(Unit);
    const int32 Toward = Battle_Builtin(EBuiltin::_Prog_GetPosAngle, 2, BattleUnion_GetCenterPosX(Union),
                                        BattleUnion_GetCenterPosY(Union));
    // The direction of the caller's union, turned by a random offset. The mask brings the sum back
    // into 0 to 65535: with Toward 1000 and a roll of 0, 1000 - 10922 = -9922 becomes 55614.
    int32 Angle =
        appWrapSub(appWrapAdd(Battle_Random(FriendCallSpread), Toward), FriendCallHalfSpread) & 0xFFFF;

    const int32 Monster = BattleUnit_Get_sBTL_MONS(Unit);
    Battle_Assert(Monster >= 0, "Invalid sBTL_MONS detected(unitIdx = %d)\n", Unit);
    // The caller's own group is the default, so a monster normally calls more of its kind of
    // group. A special call monster replaces it through BattleFriendCall_GetId, and as that branch
    // is tested first, Special is then not looked at.
    int32 Group = BattleUnion_GetEntryMonsterUnionId(Union);
    if (BattleFriendCall_IsSpecialCallMonster(Monster) != 0)
        Group = BattleFriendCall_GetId(Monster, -1);
    else if (Special >= 0)
    {
        // The special-battle entry replaces the group under this condition alone, but its angle
        // replaces the random one in either case.
        if (SpecialBattle_Get_EntryExtraPosition_By_FriendCall(Special) >= 0)
            Group = SpecialBattle_Get_EntryMonsterUnionIdx(Special);
        Angle = SpecialBattle_Get_EntryUnrealAngle(Special);
    }
    // No group to call: the row found above has not been written yet, so it simply stays free. The
    // result is 0 here too, so 0 does not prove that a group was queued.
    if (Group < 0)
    {
        Battle_Assert(0, "Invalid entryTarget detected.(unitIdx = %d)\n", Unit);
        return 0;
    }
    // Turn 0 makes the row ready at once, and the friend-call flag puts it ahead of the other
    // waiting rows in the sort below.
    if (FReinforceRow* R = _Row(W))
        _Queue(*R, Group, Angle, 0, 0, 1);
    // Sorting moves rows, so W may no longer be the index of the new row after this call.
    Battle_Builtin(EBuiltin::_Prog_SortEncountReinforce, 0);
    return 0;
}
BATTLE_FUNCTION(Battle_Reinforce_Add_By_FriendCall, 2)

int32 Battle_Reinforce_Add_By_SpecialBattleAuto(int32 Group, int32 Turn, int32 SubOrder, int32, int32,
                                                int32 Degrees)
{
    const int32 W = Battle_Reinforce_Search_EmptyWork();
    FReinforceRow* R = W >= 0 ? _Row(W) : nullptr;
    if (!R)
        return 1;
    // The row is not sorted in here: it stays at the index found until the next
    // _Prog_SortEncountReinforce, which is where SubOrder takes effect.
    _Queue(*R, Group, Common_Rad2Unreal(Degrees), Turn, SubOrder, 0);
    return -1;
}
BATTLE_FUNCTION(Battle_Reinforce_Add_By_SpecialBattleAuto, 6)

// The queue's order, which the end-of-turn entry relies on: waiting rows
// first (friend calls first, the others by turn, then sub order), then free
// rows, then rows of any other state.
int32 _Prog_SortEncountReinforce(BuiltinArgs*)
{
    std::vector<FReinforceRow*> Rows;
    _ForEachRow([&](int32, FReinforceRow& R) { Rows.push_back(&R); });
    const auto All = [](const FReinforceRow&) { return true; };
    const auto Waiting = [](const FReinforceRow& R) { return R.km_stat == REINFORCE_STAT_WAIT; };
    const auto WaitingGroup = [](const FReinforceRow& R)
    { return R.km_stat == REINFORCE_STAT_WAIT && R.km_is_friend_call == 0; };
    // Three passes from coarse to fine. The later ones exchange content only among the rows they
    // admit, so they cannot undo the earlier grouping. Waiting rows (turn 2), (turn 1) and (friend
    // call) become friend call, turn 1, turn 2, with free rows behind them.
    _SortPass(Rows, All,
              [](const FReinforceRow& A, const FReinforceRow& B)
              { return _StatRank(A.km_stat) < _StatRank(B.km_stat); });
    _SortPass(Rows, Waiting,
              [](const FReinforceRow& A, const FReinforceRow& B)
              { return A.km_is_friend_call > B.km_is_friend_call; });
    _SortPass(Rows, WaitingGroup,
              [](const FReinforceRow& A, const FReinforceRow& B)
              {
                  // The sub order decides only between groups of the same turn. Rows equal in both
                  // keep their order, because the sort is stable.
                  if (A.km_turn != B.km_turn)
                      return A.km_turn < B.km_turn;
                  return A.km_sub_order < B.km_sub_order;
              });
    return -1;
}

// ---- End of turn ----

int32 Battle_Reinforce_DeclimentTurn()
{
    _ForEachRow(
        [](int32, FReinforceRow& R)
        {
            // The count stops at 0 and does not go negative, so a ready group that found no room
            // is still matched by the turn == 0 test on later turns.
            if (R.km_stat == REINFORCE_STAT_WAIT && R.km_turn > 0)
                --R.km_turn;
        });
    return -1;
}
BATTLE_FUNCTION(Battle_Reinforce_DeclimentTurn, 0)

int32 Battle_Reinforce_GetReady()
{
    // Returns the lowest index, so the order left by the sort decides which of several ready
    // groups enters first.
    return _FirstRow([](const FReinforceRow& R)
                     { return R.km_stat == REINFORCE_STAT_WAIT && R.km_turn == 0; });
}
BATTLE_FUNCTION(Battle_Reinforce_GetReady, 0)

namespace
{
// 1 when the unions of ready row Row fit the free enemy rows, one kept free.
bool _Fits(int32 Row)
{
    // With 3 empty slots a group of 2 unions fits and one of 3 does not. The empty slots are
    // counted anew on each call, so unions entered a moment ago are taken into account.
    return BattleUnionMonster_GetEmptySlotCount() - 1 >= Battle_Reinforce_GetUnionCount(Row);
}
} // namespace

int32 Battle_Reinforce_Check()
{
    const int32 Ready = Battle_Reinforce_GetReady();
    // Row -1 must not reach _Fits, where it would be reported as an invalid index. Only the first
    // ready group is judged: a smaller one behind it does not count.
    return Ready >= 0 && _Fits(Ready) ? 1 : 0;
}
BATTLE_FUNCTION(Battle_Reinforce_Check, 0)

int32 Battle_Reinforce_CreateUnionAndSequence()
{
    Battle_Assert(Battle_Reinforce_GetReady() >= 0, "Reinforce union is not ready.\n");
    // The sequence list belongs to the battle flow, which builds on the units.
    int32 Ignored = -1;
    BattleFunction_Call("BattleSequence_Init", nullptr, 0, Ignored);
    // The search starts again after each group, and it advances because the group just entered was
    // freed at the end of the body.
    for (int32 Ready = Battle_Reinforce_GetReady(); Ready >= 0; Ready = Battle_Reinforce_GetReady())
    {
        // Stops at the first group that does not fit instead of trying the next one, which keeps
        // the order of the queue. That group remains waiting with turn 0.
        if (!_Fits(Ready))
            break;
        // R refers to the sheet row itself, so its symbol and angle must be used before
        // Battle_Reinforce_ClearOne resets them.
        const FReinforceRow& R = *_Row(Ready);
        const int32 Group = R.km_entry_monster_union_id;
        const int32 Count = Battle_Reinforce_GetUnionCount(Ready);
        for (int32 L = 0; L < Count; ++L)
        {
            // The unions of a group lie UNION_SLOT_COUNT entries apart. With 5 slots, the third
            // union of group 4850 (L = 2) starts at entry 4860, while Group itself is passed along
            // unchanged.
            const int32 Union =
                EntryMonsterUnion_EntryUnion(appWrapAdd(Group, L * UNION_SLOT_COUNT), _PartyLevel(), 0, 0, 0,
                                             R.km_map_symbol_id, Group, 1);
            // A group whose union could not enter gets no arrival for it.
            Battle_Assert(Union >= 0, "Reinforce union entry failed.(%d)\n", Group);
            // Skipping leaves km_sequence_count as it is, so the arrival entries stay consecutive.
            if (Union < 0)
                continue;
            Battle_Reinforce_ApplyBadStatus(Group, Union);
            FBattleMainWorkRow& Main = BattleMain_GetRow();
            // The sequence count doubles as the next free line. The last three values end up at
            // bytes 48, 16 and 52 of the entry, in that order.
            Battle_Reinforce_CreateSequenceOne(Main.km_sequence_count, R.km_appear_angle, Union, 84, 73, 74);
            Main.km_sequence_count = appWrapAdd(Main.km_sequence_count, 1);
        }
        // Done even when some unions failed to enter. Without it the same row would be found ready
        // again and the loop would not end.
        Battle_Reinforce_ClearOne(Ready);
    }
    return -1;
}
BATTLE_FUNCTION(Battle_Reinforce_CreateUnionAndSequence, 0)

int32 Battle_Reinforce_StartSequence()
{
    // Initialise before run: the command sequence is to be set up when it starts.
    Battle_Builtin(EBuiltin::_Prog_InitBtlCmdSeq, 0);
    Battle_Builtin(EBuiltin::_Prog_RunBtlCmdSeq, 0);
    return -1;
}
BATTLE_FUNCTION(Battle_Reinforce_StartSequence, 0)

int32 Battle_Reinforce_IsRunning()
{
    return Battle_Builtin(EBuiltin::_Prog_IsRunBtlCmdSeq, 0);
}
BATTLE_FUNCTION(Battle_Reinforce_IsRunning, 0)

int32 Battle_Reinforce_IsReady(int32 Union)
{
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const FUnitBattleRow* U = BattleUnit_FindRow(BattleUnion_GetUnitId(Union, Slot));
        // Slots that are not entered, or hold neither a character nor a monster, do not hold up
        // the arrival, so a union without units counts as ready. Bit 0 of km_is_entry_model is the
        // part that tells that the model is there.
        if (U && U->km_is_entry != 0 && (U->km_id_pc >= 0 || U->km_id_mons >= 0) &&
            (U->km_is_entry_model & 1) == 0)
            return 0;
    }
    return 1;
}
BATTLE_FUNCTION(Battle_Reinforce_IsReady, 1)

int32 Battle_Reinforce_CreateSequenceOne(int32 Line, int32 Angle, int32 Union, int32 Value48, int32 Value16,
                                         int32 Value52)
{
    FSequenceRow* Row = BattleRecord_FindRowReported<FSequenceRow>(PLANDTID_t_battle_sequence_list, Line,
                                                                   "Invalid sequence index detected.(%d)\n");
    if (!Row)
        return -1;
    // (byte, value) of the arrival entry; the bytes between are zero.
    const std::pair<int32, int32> Words[] = {
        {0, REINFORCE_SEQUENCE_KIND},
        {4, REINFORCE_SEQUENCE_KIND},
        {8, 0},
        {12, Union},
        {16, Value16},
        {20, 0},
        {24, 0},
        {28, 0},
        {32, 0},
        {36, Angle},
        {40, 0},
        {44, 0},
        {48, Value48},
        {52, Value52},
        {56, 30},
        {60, -1},
    };
    // The entry is filled as raw little-endian words rather than through named fields. The offsets
    // run from 0 to 60 without a gap, so all 64 bytes are overwritten and nothing of an earlier
    // entry is left in them. The row has to be at least that large.
    uint8* Bytes = reinterpret_cast<uint8*>(Row);
    for (const auto& [Offset, Value] : Words)
        appStoreLittle32(Bytes + Offset, uint32(Value));
    return -1;
}
BATTLE_FUNCTION(Battle_Reinforce_CreateSequenceOne, 6)

int32 Battle_Reinforce_ApplyBadStatus(int32 Group, int32 Union)
{
    // Group is the head of the group, not the entry of the single union, so each union that enters
    // from this group gets the status.
    if (Group == REINFORCE_BAD_STATUS_GROUP)
        _StatusControl_SetUnionStatus(Union, REINFORCE_BAD_STATUS, 1, -1);
    return -1;
}
BATTLE_FUNCTION(Battle_Reinforce_ApplyBadStatus, 2)

int32 Battle_Reinforce_GetUnionCount(int32 Row)
{
    const int32 Group = _GroupOfRow(Row);
    // A bad or freed row counts as 0 unions after a report, so a loop over the unions does
    // nothing.
    if (Group < 0)
    {
        Battle_Assert(0, "Invalid entry_monster_union_id detected.(%d)\n", Group);
        return 0;
    }
    return EntryMonsterUnion_GetUnionCount(Group);
}
BATTLE_FUNCTION(Battle_Reinforce_GetUnionCount, 1)

int32 Battle_Reinforce_CalcUnionCount(int32 Row)
{
    const FReinforceRow* R = _RowReported(Row);
    if (!R)
        return 0;
    // These two asserts state what the row should be, a waiting one that came from an encounter.
    // The calculation below does not read either field.
    Battle_Assert(R->km_stat == REINFORCE_STAT_WAIT, "invalid index(Stat != wait)");
    Battle_Assert(R->km_encount_data_id >= 0, "invalid encount date detected.");
    const int32 Group = R->km_entry_monster_union_id;
    if (Group < 0)
    {
        Battle_Assert(0, "Invalid entry_monster_union_id detected.(%d)\n", Group);
        return 0;
    }
    // The group id must be the first entry of a union. 4850 passes with 5 slots, 4852 would point
    // into the middle of one.
    Battle_Assert(Group % UNION_SLOT_COUNT == 0, "Invalid entry_monster_union_id data detected(%d)\n", Group);
    const FGroupRow* Head = BattleRecord_FindRowReported<FGroupRow>(
        PLANDTID_entry_monster_union, Group, "Invalid entry_monster_union_id detected.(%d)\n");
    // The division drops a remainder: with 5 slots, a check_num of 10 gives 2 unions and so does
    // 12.
    return Head ? Head->km_check_num / UNION_SLOT_COUNT : 0;
}
BATTLE_FUNCTION(Battle_Reinforce_CalcUnionCount, 1)

// ---- Friend calls ----

int32 BattleFriendCall_IsSpecialCallMonster(int32 Monster)
{
    return Monster == 519 || Monster == 520 ? 1 : 0;
}
BATTLE_FUNCTION(BattleFriendCall_IsSpecialCallMonster, 1)

int32 BattleFriendCall_GetId(int32 Monster, int32 Default)
{
    // The rolled cases draw a new random number on each call, so keep the result: asking twice for
    // the same monster can give two different groups.
    switch (Monster)
    {
        case 520:
            return _BattleFriendCall_Calc_ETV_99_E05();
        case 584:
            return _BattleFriendCall_Calc_BND_99_E04();
        default:
            return Default;
    }
}
BATTLE_FUNCTION(BattleFriendCall_GetId, 2)

int32 _BattleFriendCall_Calc_ETV_99_E05()
{
    return _Roll(EtvRoll);
}
BATTLE_FUNCTION(_BattleFriendCall_Calc_ETV_99_E05, 0)

int32 _BattleFriendCall_Calc_BND_99_E04()
{
    return _Roll(BndRoll);
}
BATTLE_FUNCTION(_BattleFriendCall_Calc_BND_99_E04, 0)
