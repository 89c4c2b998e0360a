/*
 * Keeps the battle's system work row, the party's money and the party size limits. Most accessors
 * are generated from the lists in the header and go through one pair of helpers, so without a work
 * row reads give a default and writes do nothing. Money changes update the purse, a lifetime total
 * in the work row and an achievement count. For the limits, story progress selects a row of
 * define_battle_party_max, whose values are copied kind by kind into the work row and, where the
 * row asks for it, into global flags.
 */
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

#include <cstdint>
#include <type_traits>

namespace
{
// Counter ids handed to _Prog_Achievement_CountAdd, one for money coming in and one for money
// going out.
constexpr int32 AchievementMoneyGained = 5;
constexpr int32 AchievementMoneySpent = 6;
// Number of the global flag whose value is the story progress.
constexpr int32 StoryProgressFlag = 0;

// The field is a template argument, so one body serves fields of different integer types and
// widens them to int32. Otherwise is returned when there is no work row.
template <auto Member> int32 _Read(int32 Otherwise = 0)
{
    const FSystemWorkRow* R = PartyData_SystemWork();
    return R ? int32(R->*Member) : Otherwise;
}
template <auto Member> void _Write(int32 Value)
{
    // The value is cast to the field's own type. One that does not fit is narrowed without notice,
    // so callers have to bring it into range first.
    if (FSystemWorkRow* R = PartyData_SystemWork())
        R->*Member = std::remove_reference_t<decltype(R->*Member)>(Value);
}

// A limit kind: its t_system_work byte, the global flags that mirror the
// limit and enable its message, and its limit and switch in a
// define_battle_party_max row.
struct FLimitKind
{
    // The member pointers name the fields to use, so the same functions can serve each kind
    // without a switch.
    u_char FSystemWorkRow::*Work;
    int32 MirrorFlag;
    int32 MessageFlag;
    u_char FPartyMaxRow::*Limit;
    u_char FPartyMaxRow::*MessageOn;
};
// The position in this table is the kind number that callers pass in, so entries must not be
// reordered. The mirror flags do not follow that order: kinds 1, 2 and 3 use flags 52, 53 and 51.
constexpr FLimitKind GLimitKinds[PARTY_LIMIT_KIND_COUNT] = {
    {&FSystemWorkRow::km_party_union_max, 50, 100011, &FPartyMaxRow::km_max_party_union,
     &FPartyMaxRow::km_mes_party_union},
    {&FSystemWorkRow::km_battle_unit_count, 52, 100025, &FPartyMaxRow::km_max_battle_unit,
     &FPartyMaxRow::km_mes_battle_unit},
    {&FSystemWorkRow::km_battle_leader_count, 53, 100026, &FPartyMaxRow::km_max_battle_leader,
     &FPartyMaxRow::km_mes_battle_leader},
    {&FSystemWorkRow::km_party_unit_max, 51, 100010, &FPartyMaxRow::km_max_party_leader,
     &FPartyMaxRow::km_mes_party_leader},
    {&FSystemWorkRow::km_trooper_count, 54, 100027, &FPartyMaxRow::km_max_trooper,
     &FPartyMaxRow::km_mes_trooper},
};

// Turns a kind outside the table into null, which the callers treat as "read 0" or "do nothing".
const FLimitKind* _Kind(int32 Kind)
{
    return Kind >= 0 && Kind < PARTY_LIMIT_KIND_COUNT ? &GLimitKinds[Kind] : nullptr;
}

// Field chooses which of the two define_battle_party_max columns is read: FLimitKind::Limit or
// FLimitKind::MessageOn.
int32 _ReadLimitRow(int32 Row, int32 Kind, u_char FPartyMaxRow::*FLimitKind::*Field)
{
    const FLimitKind* K = _Kind(Kind);
    // The row is looked up only for a valid kind, so a bad kind and a missing row both end in 0.
    const FPartyMaxRow* R =
        K ? BattleRecord_FindRow<FPartyMaxRow>(PLANDTID_define_battle_party_max, Row) : nullptr;
    // Two steps: K->*Field fetches the column stored for this kind, then R->* reads that column
    // from the row.
    return R ? R->*(K->*Field) : 0;
}

int32 _StoryProgress()
{
    return Battle_Builtin(EBuiltin::_Prog_GetGlobalFlag, 1, StoryProgressFlag);
}

// Total + Amount held at the money cap.
int32 _AddHeld(int32 Total, int32 Amount)
{
    // The sum is formed in 64 bits, so it cannot overflow before the cap is applied.
    return PartyData_HoldMoney(int64(Total) + Amount);
}
} // namespace

// Makes a getter and a setter for one field. The bounds and the setter's return value come from
// the list entry, since setters do not all have to return the same. Clamping comes before _Write
// narrows the value, so a number too large ends at Hi instead of wrapping.
#define VDK_SYSTEM_WORK_DEFINE_VALUE(Get, Set, Member, Lo, Hi, SetResult)                                    \
    int32 Get()                                                                                              \
    {                                                                                                        \
        return _Read<&FSystemWorkRow::Member>();                                                             \
    }                                                                                                        \
    BATTLE_FUNCTION(Get, 0)                                                                                  \
    int32 Set(int32 Value)                                                                                   \
    {                                                                                                        \
        _Write<&FSystemWorkRow::Member>(Clamp<int32>(Value, Lo, Hi));                                        \
        return SetResult;                                                                                    \
    }                                                                                                        \
    BATTLE_FUNCTION(Set, 1)
// Adding a field to the list in the header is enough to get both functions.
VDK_SYSTEM_WORK_VALUES(VDK_SYSTEM_WORK_DEFINE_VALUE)
#undef VDK_SYSTEM_WORK_DEFINE_VALUE

#define VDK_SYSTEM_WORK_DEFINE_COUNTER(Add, Get, Member)                                                     \
    int32 Add()                                                                                              \
    {                                                                                                        \
        _Write<&FSystemWorkRow::Member>(appWrapAdd(_Read<&FSystemWorkRow::Member>(), 1));                    \
        return -1;                                                                                           \
    }                                                                                                        \
    BATTLE_FUNCTION(Add, 0)                                                                                  \
    int32 Get()                                                                                              \
    {                                                                                                        \
        return _Read<&FSystemWorkRow::Member>();                                                             \
    }                                                                                                        \
    BATTLE_FUNCTION(Get, 0)
VDK_SYSTEM_WORK_COUNTERS(VDK_SYSTEM_WORK_DEFINE_COUNTER)
#undef VDK_SYSTEM_WORK_DEFINE_COUNTER

#define VDK_SYSTEM_WORK_DEFINE_FLAG(Get, Set, Member)                                                        \
    int32 Get()                                                                                              \
    {                                                                                                        \
        return _Read<&FSystemWorkRow::Member>();                                                             \
    }                                                                                                        \
    BATTLE_FUNCTION(Get, 0)                                                                                  \
    int32 Set()                                                                                              \
    {                                                                                                        \
        _Write<&FSystemWorkRow::Member>(1);                                                                  \
        return -1;                                                                                           \
    }                                                                                                        \
    BATTLE_FUNCTION(Set, 0)
VDK_SYSTEM_WORK_MESSAGE_FLAGS(VDK_SYSTEM_WORK_DEFINE_FLAG)
#undef VDK_SYSTEM_WORK_DEFINE_FLAG

int32 SystemWork_AddEncountNum()
{
    // Goes through the getter and setter instead of the field, so the setter's own handling of the
    // value applies, and its result is passed on.
    return SystemWork_SetBattleCount_Encount(appWrapAdd(SystemWork_GetBattleCount_Encount(), 1));
}
BATTLE_FUNCTION(SystemWork_AddEncountNum, 0)

int32 SystemWork_GetCriticalDefenceCount_All()
{
    // The total is not stored but summed from both counters at each call, so it cannot drift away
    // from them.
    return appWrapAdd(SystemWork_GetCriticalDefenceCount_Success(),
                      SystemWork_GetCriticalDefenceCount_Failed());
}
BATTLE_FUNCTION(SystemWork_GetCriticalDefenceCount_All, 0)

int32 SystemWork_GetCriticalOffenceCount_All()
{
    return appWrapAdd(SystemWork_GetCriticalOffenceCount_Success(),
                      SystemWork_GetCriticalOffenceCount_Failed());
}
BATTLE_FUNCTION(SystemWork_GetCriticalOffenceCount_All, 0)

int32 SystemWork_SetBattleResidentOff()
{
    // The field holds the "off" state: 1 switches resident off, and SystemWork_SetBattleResidentOn
    // writes 0.
    _Write<&FSystemWorkRow::km_battle_resident_off>(1);
    return -1;
}
BATTLE_FUNCTION(SystemWork_SetBattleResidentOff, 0)

int32 SystemWork_SetBattleResidentOn()
{
    _Write<&FSystemWorkRow::km_battle_resident_off>(0);
    return -1;
}
BATTLE_FUNCTION(SystemWork_SetBattleResidentOn, 0)

int32 SystemWOrk_IsBattleResidentOn()
{
    // Inverts the stored "off" value. Without a work row the read gives 0, so the answer is on.
    return _Read<&FSystemWorkRow::km_battle_resident_off>() == 0 ? 1 : 0;
}
BATTLE_FUNCTION(SystemWOrk_IsBattleResidentOn, 0)

int32 SystemWork_GetBattleSpeed()
{
    return _Read<&FSystemWorkRow::km_battle_speed>();
}
BATTLE_FUNCTION(SystemWork_GetBattleSpeed, 0)

int32 SystemWork_SetBattleSpeed(int32 Speed)
{
    // A speed out of range is refused, not clamped: the old speed stays and 1 is returned. 0 means
    // accepted.
    if (Speed < BATTLE_SPEED_MIN || Speed > BATTLE_SPEED_MAX)
        return 1;
    _Write<&FSystemWorkRow::km_battle_speed>(Speed);
    return 0;
}
BATTLE_FUNCTION(SystemWork_SetBattleSpeed, 1)

int32 AddMoney_to_PartyMoney(int32 Amount)
{
    // Returns 1 when the purse could not take the full amount, otherwise 0. Without a common row
    // there is no purse to overflow, and the result is 0.
    FPartyCommonRow* Common = PartyData_Common();
    int32 Held = 0;
    if (Common)
    {
        // Has to be worked out before the purse is changed on the next line. Reaching the cap
        // exactly still gives 0: at 10 below it, adding 10 returns 0 and adding 11 returns 1.
        Held = int64(Common->km_party_money) + Amount > PARTY_MONEY_MAX ? 1 : 0;
        Common->km_party_money = _AddHeld(Common->km_party_money, Amount);
    }
    // The earned total grows by the full amount, even if part of it did not fit in the purse. It
    // is held at the same cap.
    if (FSystemWorkRow* Work = PartyData_SystemWork())
        Work->km_money_earned_total = _AddHeld(Work->km_money_earned_total, Amount);
    // Also counts the full amount, and runs whether or not the rows above were found.
    Battle_Builtin(EBuiltin::_Prog_Achievement_CountAdd, 2, AchievementMoneyGained, Amount);
    return Held;
}
BATTLE_FUNCTION(AddMoney_to_PartyMoney, 1)

int32 DelMoney_from_PartyMoney(int32 Amount)
{
    FPartyCommonRow* Common = PartyData_Common();
    // Without a purse the payment fails, and 1 is the same answer as for too little money.
    if (!Common)
        return 1;
    const int32 Left = appWrapSub(Common->km_party_money, Amount);
    // The check comes before anything is written, so a refused payment changes neither the purse
    // nor the totals. With 100 held, paying 150 leaves -50 and is refused, while paying 100 leaves
    // 0 and goes through.
    if (Left < 0)
        return 1;
    Common->km_party_money = Left;
    // Reached only after the purse was charged, so refused payments do not count as spent.
    if (FSystemWorkRow* Work = PartyData_SystemWork())
        Work->km_money_spent_total = _AddHeld(Work->km_money_spent_total, Amount);
    Battle_Builtin(EBuiltin::_Prog_Achievement_CountAdd, 2, AchievementMoneySpent, Amount);
    return 0;
}
BATTLE_FUNCTION(DelMoney_from_PartyMoney, 1)

int32 Script_CheckMoney()
{
    const FPartyCommonRow* Common = PartyData_Common();
    return Common ? Common->km_party_money : 0;
}
BATTLE_FUNCTION(Script_CheckMoney, 0)

int32 SetPartyMax_GetMaxNum_SystemWork(int32 Kind)
{
    const FLimitKind* K = _Kind(Kind);
    // The kind is checked first. A bad kind and a missing work row both read as 0.
    const FSystemWorkRow* R = K ? PartyData_SystemWork() : nullptr;
    return R ? R->*(K->Work) : 0;
}
BATTLE_FUNCTION(SetPartyMax_GetMaxNum_SystemWork, 1)

int32 SetPartyMax_SetMaxNum_SystemWork(int32 Kind, int32 Value)
{
    const FLimitKind* K = _Kind(Kind);
    // The limit is stored in one byte without clamping, so the caller has to pass a value that
    // fits. A bad kind writes nothing.
    if (FSystemWorkRow* R = K ? PartyData_SystemWork() : nullptr)
        R->*(K->Work) = u_char(Value);
    return -1;
}
BATTLE_FUNCTION(SetPartyMax_SetMaxNum_SystemWork, 2)

int32 SetPartyMax_GetMaxNum(int32 Row, int32 Kind)
{
    return _ReadLimitRow(Row, Kind, &FLimitKind::Limit);
}
BATTLE_FUNCTION(SetPartyMax_GetMaxNum, 2)

int32 SetPartyMax_GetMesOk(int32 Row, int32 Kind)
{
    return _ReadLimitRow(Row, Kind, &FLimitKind::MessageOn);
}
BATTLE_FUNCTION(SetPartyMax_GetMesOk, 2)

int32 SetPartyMax_SetMaxNum_GlobalFlag(int32 Kind, int32 Value)
{
    // The mirror flag receives the limit itself, not just an on or off mark.
    if (const FLimitKind* K = _Kind(Kind))
        Battle_Builtin(EBuiltin::_Prog_SetGlobalFlag, 2, K->MirrorFlag, Value);
    return -1;
}
BATTLE_FUNCTION(SetPartyMax_SetMaxNum_GlobalFlag, 2)

int32 SetPartyMax_SetMesOk(int32 Kind)
{
    // Sets the flag that enables the message to 1. Nothing here sets it back to 0.
    if (const FLimitKind* K = _Kind(Kind))
        Battle_Builtin(EBuiltin::_Prog_SetGlobalFlag, 2, K->MessageFlag, 1);
    return -1;
}
BATTLE_FUNCTION(SetPartyMax_SetMesOk, 1)

int32 SetPartyMax_GetSlabel_define_battle_party_max_Raw(int32 Progress)
{
    const int32 Count = PartyData_RowCount(PLANDTID_define_battle_party_max);
    // Searches from the last row upward, so if two rows have the same progress the later one is
    // taken.
    for (int32 Row = Count - 1; Row >= 0; --Row)
    {
        const FPartyMaxRow* R = BattleRecord_FindRow<FPartyMaxRow>(PLANDTID_define_battle_party_max, Row);
        // A row that cannot be found ends the search with -1 instead of being skipped.
        if (!R)
            return -1;
        // Earlier rows need an exact match; only the last also covers all progress beyond its own.
        // For rows with progress 10, 20 and 30, progress 20 gives row 1, 25 gives -1 and 45 gives
        // row 2.
        if (R->km_progress == Progress || (Row == Count - 1 && Progress >= R->km_progress))
            return Row;
    }
    return -1;
}
BATTLE_FUNCTION(SetPartyMax_GetSlabel_define_battle_party_max_Raw, 1)

int32 SetPartyMax_GetSlabel_define_battle_party_max()
{
    return SetPartyMax_GetSlabel_define_battle_party_max_Raw(_StoryProgress());
}
BATTLE_FUNCTION(SetPartyMax_GetSlabel_define_battle_party_max, 0)

int32 SetPartyMax_OneType(int32 Row, int32 Kind)
{
    const int32 Limit = SetPartyMax_GetMaxNum(Row, Kind);
    // Written only when the value differs, so repeated calls at the same progress leave the work
    // row alone.
    if (SetPartyMax_GetMaxNum_SystemWork(Kind) != Limit)
        SetPartyMax_SetMaxNum_SystemWork(Kind, Limit);
    // The work row follows the limit in any case, but the global flags change only if the row asks
    // for a message. The mirror flag is set first, so it already holds the new limit when the
    // message is enabled.
    if (SetPartyMax_GetMesOk(Row, Kind) == 1)
    {
        SetPartyMax_SetMaxNum_GlobalFlag(Kind, Limit);
        SetPartyMax_SetMesOk(Kind);
    }
    return -1;
}
BATTLE_FUNCTION(SetPartyMax_OneType, 2)

int32 SetPartyMax_AllType(int32 Row)
{
    for (int32 Kind = 0; Kind < PARTY_LIMIT_KIND_COUNT; ++Kind)
        SetPartyMax_OneType(Row, Kind);
    return -1;
}
BATTLE_FUNCTION(SetPartyMax_AllType, 1)

int32 SetPartyMax()
{
    const int32 Row = SetPartyMax_GetSlabel_define_battle_party_max();
    // Progress between two table rows gives -1, and the limits set earlier then stay in force.
    if (Row >= 0)
        SetPartyMax_AllType(Row);
    return -1;
}
BATTLE_FUNCTION(SetPartyMax, 0)

int32 Script_SetPartyMax()
{
    return SetPartyMax();
}
BATTLE_FUNCTION(Script_SetPartyMax, 0)

#define VDK_MENU_SORT(Name, Builtin)                                                                         \
    int32 Name(int32 Kind)                                                                                   \
    {                                                                                                        \
        Battle_Builtin(EBuiltin::Builtin, 1, Kind);                                                          \
        return -1;                                                                                           \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 1)
VDK_MENU_SORT(Script_MenuSort_UnitParam, _Prog_UnitParamWriteSortIdx)
VDK_MENU_SORT(Script_MenuSort_PartyEquipment, _Prog_PartyEquipmentWriteSortIdx)
VDK_MENU_SORT(Script_MenuSort_PartyAccessory, _Prog_PartyAccessoryWriteSortIdx)
VDK_MENU_SORT(Script_MenuSort_PartyItem, _Prog_PartyItemWriteSortIdx)
#undef VDK_MENU_SORT
