/*
 * Builds the list of talks that party members offer, in a table where unit id -1 marks a free row.
 * PartyTalk_MakeList clears the table and runs its passes in order of precedence, filling rows
 * from the front until the member limit is reached. A member must be a valid target, have its
 * counter due and win a lottery; the counter is reset before the draw, so a loser waits again.
 * Special accessories go to their owners, other pieces to one member chosen by weight. Message and
 * name lookups give -1 when there is nothing to show.
 */
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/AimEquipment.h"
#include "Development/Src/QuorGame/Battle/Party/BattleReward.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentStyle.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PartyTalk.h"
#include "Development/Src/QuorGame/Battle/Party/PartyTalkRows.h"
#include "Development/Src/QuorGame/Battle/Party/RewardWork.h"

namespace
{
using FSettingsRow = FQuorPlanDatadefine_battle_sys_party_talkSt;
using FWeaponStoreRow = FQuorPlanDatat_party_equipment_weaponSt;
using FAccessoryStoreRow = FQuorPlanDatat_party_equipment_accessorySt;

// Types 1 to 3 find their messages through PartyTalk_TalkMessages. Type 4 has a table for each
// advice type instead, so it must not be passed to the talk reads.
constexpr int32 TalkMaterial = 1;
constexpr int32 TalkEquip = 2;
constexpr int32 TalkTraining = 3;
constexpr int32 TalkAdvise = 4;
constexpr int32 StoryFlag = 0;
constexpr int32 WordSheet = 28;
// The reserve slot of an accessory offer (stored as -1) and of none.
constexpr int32 AccessoryReserveSlot = 255;

// The special accessories: equipment_data row and owner (t_unit_param row).
struct FSpecialAccessory
{
    int32 Piece;
    int32 Owner;
};
// Each piece stands here once, but owners repeat: 298 has both 29 and 1513. Lookups therefore go
// by piece, and a search by owner could not stop at the first entry.
constexpr FSpecialAccessory SpecialAccessories[] = {{28, 227}, {29, 298}, {30, 164}, {31, 294},  {32, 70},
                                                    {33, 100}, {34, 3},   {35, 4},   {1513, 298}};

constexpr int32 _EquipKey(int32 Piece)
{
    // The sheet lies in the upper 16 bits and the row in the lower 16. The row has to be within 0
    // to 65535, since a negative one would set all the upper bits and wipe out the sheet.
    return (PLANDTID_equipment_data << 16) | Piece;
}
constexpr int32 _WeaponStoreKey(int32 Row)
{
    // Names a place in the store, not the kind of weapon lying there: two equal weapons in rows 3
    // and 7 have different keys.
    return (PLANDTID_t_party_equipment_weapon << 16) | Row;
}
constexpr int32 _AccessoryStoreKey(int32 Row)
{
    return (PLANDTID_t_party_equipment_accessory << 16) | Row;
}
const FWeaponStoreRow* _Weapon(int32 Row)
{
    // Loops that run up to the store's row count use the result without a test, while functions
    // that are handed a row test it for null.
    return BattleRecord_FindRow<const FWeaponStoreRow>(PLANDTID_t_party_equipment_weapon, Row);
}
const FAccessoryStoreRow* _Accessory(int32 Row)
{
    return BattleRecord_FindRow<const FAccessoryStoreRow>(PLANDTID_t_party_equipment_accessory, Row);
}
const FTalkMesRow* _Mes(int32 MesRow)
{
    return PartyTalk_MesRowAt(MesRow);
}
int32 _Weight(int32 Unit)
{
    const FPartyPcRow* P = PartyData_PcRow(Unit);
    // A member without a row gets 0, and the equipment passes leave out members with weight 0.
    return P ? P->km_reserve_eor : 0;
}
bool _Full()
{
    // Counts the list anew on each call, so a loop that tests it also sees the rows it has just
    // written.
    return PartyTalk_MakeList_UnitLimit() != 0;
}
int32 _UnitCount()
{
    return PartyData_RowCount(PLANDTID_t_unit_param);
}

// The message reads: a talk type 1-3 (or advice type 1-4) and an answer.
bool _IsTalkType(int32 Type)
{
    return PartyTalk_IsType(Type, 3, "Invalid Jx! wrong talk_type(%d)");
}
bool _IsAdviseType(int32 Type)
{
    return PartyTalk_IsType(Type, 4, "Invalid Jx! wrong advise_type(%d)");
}
bool _IsAnswer(int32 N, int32 Answers)
{
    return PartyTalk_IsType(N, Answers, "Invalid Jx! wrong mes_number(%d)");
}
const FTalkMessages* _TalkTable(int32 Type)
{
    // An unknown type gives a null table, for which _MesField returns its fallback values.
    return _IsTalkType(Type) ? &PartyTalk_TalkMessages(Type) : nullptr;
}
const FTalkMessages* _AdviseTable(int32 Type)
{
    return _IsAdviseType(Type) ? &PartyTalk_AdviseMessages(Type) : nullptr;
}
// The message id (-1 none) or the answer cursor (1 none) of a type's table.
int32 _MesField(int32 MesRow, const FTalkMessages* T, bool bPos)
{
    const FTalkMesRow* R = _Mes(MesRow);
    if (!T || !R)
        return bPos ? 1 : -1;
    return bPos ? R->*T->DefaultPos : R->*T->Mes;
}
int32 _Answer(const FTalkMesRow* R, const FTalkMessages& T, bool bSelect, int32 N)
{
    // N counts from 1 and must have been checked by the caller, because N - 1 is used as an index
    // without a test here.
    s_short FTalkMesRow::*Field = bSelect ? T.Select[size_t(N - 1)] : T.Res[size_t(N - 1)];
    // A null field stands for an answer that this type does not have and reads as -1, like a
    // missing message row.
    return R && Field ? R->*Field : -1;
}
int32 _TalkAnswer(int32 MesRow, int32 Type, bool bSelect, int32 N)
{
    // Talks have two answers and advice has three, so N = 3 is turned away here but accepted by
    // _AdviseAnswer.
    if (!_IsTalkType(Type) || !_IsAnswer(N, 2))
        return -1;
    return _Answer(_Mes(MesRow), PartyTalk_TalkMessages(Type), bSelect, N);
}
int32 _AdviseAnswer(int32 MesRow, int32 Type, bool bSelect, int32 N)
{
    if (!_IsAdviseType(Type) || !_IsAnswer(N, 3))
        return -1;
    return _Answer(_Mes(MesRow), PartyTalk_AdviseMessages(Type), bSelect, N);
}

// The talk of a member of talk type 1-3, written into the first free row
// with an embedded word and the equipment fields.
int32 _WriteTalk(int32 Unit, int32 Type, int32 EqWork, int32 Embed, int32 SlotKind = -1, int32 Cast = -1)
{
    // The row is looked up once and used for both writes. After the first write it no longer
    // counts as free, so a second search would land on the next row.
    const int32 Row = PartyTalk_MakeList_FindVoidSlot();
    if (Row == -1)
        return 0;
    // The advice type is 0 and the third answer pair -1, the same values that a cleared row has.
    PartyTalk_MakeList_WriteTalkMesWork_Raw(
        Row, Unit, PartyTalk_MakeList_GetCharacterId(Unit), Type, 0, EqWork,
        PartyTalk_MakeList_GetMesId(Unit, Type), Embed, PartyTalk_MakeList_GetDefaultPos(Unit, Type),
        PartyTalk_MakeList_GetSelectMesId(Unit, Type, 1), PartyTalk_MakeList_GetResId(Unit, Type, 1),
        PartyTalk_MakeList_GetSelectMesId(Unit, Type, 2), PartyTalk_MakeList_GetResId(Unit, Type, 2), -1, -1);
    PartyTalk_MakeListEquip_WeaponNew_WriteTalk_WriteAimEqInfo(Row, SlotKind, Cast);
    return 1;
}

// An equipment talk that is due: its counter is reset, then the lottery.
bool _DueEquipTalkWins(int32 Unit)
{
    // Callers put this test after their other conditions because it changes state: once the
    // counter is due, asking resets it, whether or not the draw is won.
    if (!PartyTalk_MakeList_CheckCount(Unit, TalkEquip))
        return false;
    PartyTalk_CountEquip_ResetCount(Unit);
    return PartyTalk_MakeList_Lot(Unit, TalkEquip) != 0;
}
// The candidate row of the reserve chosen among those written: the highest
// weight, then a draw among the reserves with it.
int32 _PickReserve()
{
    const int32 bMember = BattleReward_SetReserve_SelectUnit_CheckBtlMember();
    const int32 Eor = BattleReward_SetReserve_SelectUnit_GetHighestEOR(bMember);
    return BattleReward_SetReserve_SelectReserveUnitWorkSlot_Raw(
        bMember, Eor, BattleReward_SetReserve_SelectUnit_GetHighestEORCount(bMember, Eor));
}
int32 _CandidateRowOf(int32 Unit)
{
    const int32 Count = PartyData_RowCount(PLANDTID_t_battle_reward_reserve);
    // Finds the row that the reward code has filled for this unit; the first match is taken.
    for (int32 R = 0; R < Count; ++R)
        if (RewardWork_Candidate(R)->km_rsv_unit == Unit)
            return R;
    return -1;
}
int32 _StoryProgress()
{
    return Battle_Builtin(EBuiltin::_Prog_GetGlobalFlag, 1, StoryFlag);
}
// The worn weapon of a side: key and level (-1 and 0 without one).
void _Worn(const FUnitParamRow& C, int32 Side, int32& Key, int32& Level)
{
    const FWornWeaponRow* W = PartyData_WornWeapon(C, Side);
    Key = W ? W->km_eq_globalkey : -1;
    Level = W ? W->km_eq_lv : 0;
}
} // namespace

int32 PartyTalk_SpecialAccessoryOwner(int32 Key)
{
    // Compares whole equipment keys, sheet and row together. A key that is not in the table gives
    // -1, which callers read as an ordinary accessory.
    for (const FSpecialAccessory& S : SpecialAccessories)
        if (_EquipKey(S.Piece) == Key)
            return S.Owner;
    return -1;
}

// ---------------------------------------------------------------------------
// The list.

int32 Script_PartyTalk_MakeList()
{
    return PartyTalk_MakeList();
}
BATTLE_FUNCTION(Script_PartyTalk_MakeList, 0)

int32 PartyTalk_MakeList()
{
    // Clearing must come first, since the passes look for free rows. The order after it is a
    // precedence: special accessories, advice, equipment, material, training, where a later pass
    // gets whatever room is left under the limit.
    PartyTalk_MakeList_InitList();
    PartyTalk_MakeList_SpEq();
    PartyTalk_MakeListAdvise();
    PartyTalk_MakeListEquip();
    PartyTalk_MakeListMaterial();
    PartyTalk_MakeListTraining();
    return -1;
}
BATTLE_FUNCTION(PartyTalk_MakeList, 0)

int32 PartyTalk_MakeList_InitList()
{
    const int32 Rows = PartyData_RowCount(PLANDTID_t_party_talk_msg);
    // Unit -1 is what makes a row free. The other values are neutral ones: -1 for ids and keys, 0
    // for the types and the cursor.
    for (int32 Row = 0; Row < Rows; ++Row)
        PartyTalk_MakeList_WriteTalkMesWork_Raw(Row, -1, -1, 0, 0, -1, -1, -1, 0, -1, -1, -1, -1, -1, -1);
    // Slot kind and cast are not covered by the writer above and need a pass of their own. Advice
    // rows depend on it, because their writer does not touch these two fields either.
    for (int32 Row = 0; Row < Rows; ++Row)
        PartyTalk_MakeListEquip_WeaponNew_WriteTalk_WriteAimEqInfo(Row, -1, -1);
    return -1;
}
BATTLE_FUNCTION(PartyTalk_MakeList_InitList, 0)

int32 PartyTalk_MakeList_SpEq()
{
    const int32 Rows = PartyData_RowCount(PLANDTID_t_party_equipment_accessory);
    for (int32 Row = 0; Row < Rows; ++Row)
        for (const FSpecialAccessory& S : SpecialAccessories)
        {
            // Tested for each pair of store row and table entry, since the pair before may have
            // taken the last place.
            if (_Full())
                return -1;
            if (_Accessory(Row)->km_globalkey != _EquipKey(S.Piece) ||
                !PartyTalk_CheckPartyTalkTarget(S.Owner))
                continue;
            // The owner gets the offer without being weighed against other members. The talk keeps
            // the store row instead of the piece, because a later answer takes the accessory out
            // of that very row.
            if (_DueEquipTalkWins(S.Owner))
                PartyTalk_MakeListEquip_SetTalk(S.Owner, _AccessoryStoreKey(Row));
        }
    return -1;
}
BATTLE_FUNCTION(PartyTalk_MakeList_SpEq, 0)

int32 PartyTalk_MakeListAdvise()
{
    // Members come in row order, so those in lower rows are served first when room is short.
    for (int32 Unit = 0; Unit < _UnitCount() && !_Full(); ++Unit)
        if (PartyTalk_CheckPartyTalkTarget(Unit))
            PartyTalk_MakeListAdvise_Unit(Unit);
    return -1;
}
BATTLE_FUNCTION(PartyTalk_MakeListAdvise, 0)

int32 PartyTalk_MakeListAdvise_Unit(int32 Unit)
{
    if (!PartyTalk_MakeList_CheckCount(Unit, TalkAdvise))
        return -1;
    PartyTalk_CountAdvise_ResetCount(Unit);
    if (PartyTalk_MakeList_Lot(Unit, TalkAdvise))
        PartyTalk_MakeListAdvise_SetTalk(Unit);
    return -1;
}
BATTLE_FUNCTION(PartyTalk_MakeListAdvise_Unit, 1)

int32 PartyTalk_MakeListAdvise_SetTalk(int32 Unit)
{
    const int32 Type = PartyTalk_GetAdviseType(Unit);
    // Room is tested before anything is written. The writer below says nothing when the list is
    // full, and the end flag would then be set for an advice that is not in the list.
    if (Type == -1 || PartyTalk_MakeList_FindVoidSlot() == -1)
        return 0;
    auto Select = [&](int32 N) { return PartyTalk_MakeListAdvise_GetSelectMesId(Unit, Type, N); };
    auto Res = [&](int32 N) { return PartyTalk_MakeListAdvise_GetResId(Unit, Type, N); };
    PartyTalk_MakeList_WriteTalkMesWork(Unit, PartyTalk_MakeList_GetCharacterId(Unit), TalkAdvise, Type, -1,
                                        PartyTalk_MakeListAdvise_GetMesId(Unit, Type),
                                        PartyTalk_MakeListAdvise_GetEmbedText(Unit, Type),
                                        PartyTalk_MakeListAdvise_GetDefaultPos(Unit, Type), Select(1), Res(1),
                                        Select(2), Res(2), Select(3), Res(3));
    PartyTalk_SetAdviseEndFlag(Unit, Type, 1);
    return 1;
}
BATTLE_FUNCTION(PartyTalk_MakeListAdvise_SetTalk, 1)

// ---------------------------------------------------------------------------
// Equipment.

int32 PartyTalk_MakeListEquip()
{
    // Weapons go first, so accessories share the places that the weapons leave.
    PartyTalk_MakeListEquip_WeaponNew();
    PartyTalk_MakeListEquip_Accessory();
    return -1;
}
BATTLE_FUNCTION(PartyTalk_MakeListEquip, 0)

int32 PartyTalk_MakeListEquip_WeaponNew()
{
    Battle_Trace(0, 0, "make list equip\n");
    // Both work areas are cleared before the store is copied in; otherwise entries and flags of an
    // earlier run would take part in this one.
    AimEquipment_InitAimEqTempWork();
    BattleReward_InitUnitIsReservedFlag();
    PartyTalk_MakeListEquip_WeaponNew_SetUpAimEqTempWork();
    PartyTalk_MakeListEquip_WeaponNew_Raw();
    return -1;
}
BATTLE_FUNCTION(PartyTalk_MakeListEquip_WeaponNew, 0)

int32 PartyTalk_MakeListEquip_WeaponNew_SetUpAimEqTempWork()
{
    const int32 Rows = PartyData_RowCount(PLANDTID_t_party_equipment_weapon);
    for (int32 Row = 0; Row < Rows; ++Row)
    {
        const FWeaponStoreRow& S = *_Weapon(Row);
        // Passes over empty store rows and weapons flagged as not to be aimed for, so they take up
        // no place in the work table.
        if (S.km_globalkey == -1 || Weapon_GetNotAimFlag(S.km_globalkey))
            continue;
        // The work table can fill up before the store is through. The remaining store rows then
        // sit out this run, whatever their priority would be.
        if (AimEquipment_FindVoidAimEqTempWork() < 0)
            break;
        // Keeps two keys: the place in the store, which goes into the talk, and the equipment key,
        // by which members are matched.
        AimEquipment_AddAimEqTempWork(_WeaponStoreKey(Row), S.km_globalkey,
                                      Weapon_GetReservePriority(S.km_globalkey, S.km_level));
    }
    return -1;
}
BATTLE_FUNCTION(PartyTalk_MakeListEquip_WeaponNew_SetUpAimEqTempWork, 0)

int32 PartyTalk_MakeListEquip_WeaponNew_Raw()
{
    // The inner scan stops at the first row without a key, which relies on the entries lying
    // packed from row 0.
    const int32 Rows = PartyData_RowCount(PLANDTID_t_aim_eq_temp);
    // Works down the priorities: with 7, 9 and 7 in rows 0 to 2, row 1 is offered first, then rows
    // 0 and 2. Handled rows are set to -1, so the highest priority left falls with each round and
    // the loop ends at -1.
    for (int32 P = AimEquipment_GetAimEqTempWork_MaxPriority(); P != -1 && !_Full();
         P = AimEquipment_GetAimEqTempWork_MaxPriority())
        for (int32 Row = 0; Row < Rows && AimEquipment_GetAimEqTempWork_EqGlobalkey(Row) != -1; ++Row)
            if (AimEquipment_GetAimEqTempWork_Priority(Row) == P)
            {
                // A row that finds the list full is still marked as handled below, though it is
                // not offered.
                if (!_Full())
                    PartyTalk_MakeListEquip_WeaponNew_TalkSet(Row);
                AimEquipment_SetAimEqTempWork_Priority(Row, -1);
            }
    return -1;
}
BATTLE_FUNCTION(PartyTalk_MakeListEquip_WeaponNew_Raw, 0)

// The reserves are written with the member's weight and as no battle
// member, so that the choice goes by weight alone.
int32 PartyTalk_MakeListEquip_WeaponNew_TalkSet(int32 AimRow)
{
    // The reserves belong to one weapon. Those of the weapon before would otherwise compete for
    // this one.
    BattleReward_SetReserve_InitBtlRewardReserve();
    const int32 Key = AimEquipment_GetAimEqTempWork_EqGlobalkey(AimRow);
    const int32 Level = AimEquipment_GetAimEqTempWork_EqLevel(AimRow);
    bool bAny = false;
    for (int32 Unit = 0; Unit < _UnitCount(); ++Unit)
    {
        const int32 Weight = _Weight(Unit);
        // These tests come before the counter is reset. A member with no use for this weapon thus
        // keeps its due turn for a later piece.
        if (!PartyTalk_CheckPartyTalkTarget(Unit) || Weight == 0 ||
            !PartyTalk_MakeList_CheckCount(Unit, TalkEquip) ||
            AimEquipment_CheckIsAimWeapon2(Unit, Key, Level) != 1)
            continue;
        // A member who wins the draw but gets no reserve drops out for this weapon, and its
        // counter has been reset all the same.
        if (!_DueEquipTalkWins(Unit) ||
            !BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_Raw(Unit, AimRow, Weight, 0))
            continue;
        // The reserve's row is not returned by the call above, so it is looked up by unit. Its
        // slot is handed back unchanged, while member flag and weight are written anew.
        const int32 Row = _CandidateRowOf(Unit);
        BattleReward_SetReserve_WriteReserveWork(Unit, RewardWork_Candidate(Row)->km_rsv_slot, 0, Weight,
                                                 Row);
        bAny = true;
    }
    if (!bAny)
        return -1;
    // The work key is the store key noted during set-up. Slot kind and cast come from the winning
    // reserve and are kept in the talk, so that the answer can equip the weapon as planned here.
    if (const FRewardCandidate* C = RewardWork_Candidate(_PickReserve()))
        PartyTalk_MakeListEquip_WeaponNew_TalkSet_Raw(C->km_rsv_unit,
                                                      AimEquipment_GetAimEqTempWork_WorkGlobalkey(AimRow),
                                                      C->km_rsv_aim_slot, C->km_rsv_aim_cast);
    return -1;
}
BATTLE_FUNCTION(PartyTalk_MakeListEquip_WeaponNew_TalkSet, 1)

int32 PartyTalk_MakeListEquip_WeaponNew_TalkSet_Raw(int32 Unit, int32 PartyKey, int32 SlotKind, int32 Cast)
{
    return _WriteTalk(Unit, TalkEquip, PartyKey, PartyTalk_MakeListEquip_GetEmbedText(PartyKey), SlotKind,
                      Cast);
}
BATTLE_FUNCTION(PartyTalk_MakeListEquip_WeaponNew_TalkSet_Raw, 4)

int32 PartyTalk_MakeListEquip_Accessory()
{
    const int32 Rows = PartyData_RowCount(PLANDTID_t_party_equipment_accessory);
    // Goes through the ranks from the best down. Held ranks 5, 3 and 5 give the rounds 5 and 3,
    // then -2 ends the loop; pieces of equal rank are offered in store order.
    for (int32 Rank = PartyTalk_MakeListEquip_Accessory_GetSecondRank(-1); Rank != -2 && !_Full();
         Rank = PartyTalk_MakeListEquip_Accessory_GetSecondRank(Rank))
        for (int32 Row = 0; Row < Rows && !_Full(); ++Row)
        {
            const int32 Key = _Accessory(Row)->km_globalkey;
            // The rank search does not look at the not-aim flag, so a round may come up with
            // nothing to offer.
            if (Key != -1 && Weapon_GetEqRank(Key) == Rank && !Weapon_GetNotAimFlag(Key))
                PartyTalk_MakeListEquip_Accessory_Raw(Row);
        }
    return -1;
}
BATTLE_FUNCTION(PartyTalk_MakeListEquip_Accessory, 0)

// The highest rank of a held accessory below Rank (any with -1); -2 none.
int32 PartyTalk_MakeListEquip_Accessory_GetSecondRank(int32 Rank)
{
    int32 Best = -2;
    const int32 Rows = PartyData_RowCount(PLANDTID_t_party_equipment_accessory);
    for (int32 Row = 0; Row < Rows; ++Row)
    {
        const int32 Key = _Accessory(Row)->km_globalkey;
        if (Key == -1)
            continue;
        const int32 R = Weapon_GetEqRank(Key);
        // The comparison with Rank is strict, so the same rank is not returned twice in a row:
        // asked with 5 while 5, 3 and 1 are held, the result is 3.
        if ((Rank == -1 || R < Rank) && R > Best)
            Best = R;
    }
    return Best;
}
BATTLE_FUNCTION(PartyTalk_MakeListEquip_Accessory_GetSecondRank, 1)

int32 PartyTalk_MakeListEquip_Accessory_Raw(int32 StoreRow)
{
    BattleReward_SetReserve_InitBtlRewardReserve();
    bool bAny = false;
    for (int32 Unit = 0; Unit < _UnitCount(); ++Unit)
    {
        const int32 Weight = _Weight(Unit);
        // The fit is tested before the draw, so a member who cannot use the accessory keeps its
        // counter.
        if (!PartyTalk_CheckPartyTalkTarget(Unit) || Weight == 0 ||
            !PartyTalk_MakeListEquip_CheckTargetAcce(Unit, StoreRow) || !_DueEquipTalkWins(Unit))
            continue;
        // One stored reserve is enough: with |= a later member who finds no free reserve row does
        // not undo the earlier result.
        bAny |= PartyTalk_MakeListEquip_SetReserve(Unit, Weight, AccessoryReserveSlot, 0) != 0;
    }
    if (bAny)
        if (const FRewardCandidate* C = RewardWork_Candidate(_PickReserve()))
            PartyTalk_MakeListEquip_SetTalk(C->km_rsv_unit, _AccessoryStoreKey(StoreRow));
    return -1;
}
BATTLE_FUNCTION(PartyTalk_MakeListEquip_Accessory_Raw, 1)

// No accessory worn counts as rank 0; an accessory without an aim type fits
// no slot.
int32 PartyTalk_MakeListEquip_CheckTargetAcce(int32 Unit, int32 StoreRow)
{
    const FUnitParamRow* C = PartyData_Character(Unit);
    const FAccessoryStoreRow* S = _Accessory(StoreRow);
    if (!C || !S)
        return 0;
    const int32 Type = Weapon_GetAcceAimType(S->km_globalkey);
    const int32 Rank = Weapon_GetEqRank(S->km_globalkey);
    if (Type == -1)
        return 0;
    // A matching type settles the matter at slot 2: if both slots ask for the same type, the
    // comparison is with slot 2 and slot 3 is not looked at. The rank must be higher, so 4 against
    // a worn 3 gives 1 and 4 against 4 gives 0.
    if (Type == AimEquipment_GetAimAccessoryType(Unit, C->km_aim_type, 2))
        return Rank > AimEquipment_GetUnitAcceRank(Unit, 2) ? 1 : 0;
    if (Type == AimEquipment_GetAimAccessoryType(Unit, C->km_aim_type, 3))
        return Rank > AimEquipment_GetUnitAcceRank(Unit, 3) ? 1 : 0;
    return 0;
}
BATTLE_FUNCTION(PartyTalk_MakeListEquip_CheckTargetAcce, 2)

int32 PartyTalk_MakeListEquip_SetReserve(int32 Unit, int32 Weight, int32 Slot, int32 bMember)
{
    const int32 Row = BattleReward_SetReserve_FindVoidReserveUnitSlot();
    // Without a free reserve row the member is left out of the choice, and the caller learns it
    // from the 0.
    if (Row < 0)
        return 0;
    BattleReward_SetReserve_WriteReserveWork(Unit, Slot, bMember, Weight, Row);
    return 1;
}
BATTLE_FUNCTION(PartyTalk_MakeListEquip_SetReserve, 4)

int32 PartyTalk_MakeListEquip_SetTalk(int32 Unit, int32 PartyKey)
{
    // Slot kind and cast stay at -1, since this talk settles who gets the piece but not where it
    // goes. The result is 1 whether or not a free row was found, so callers test the limit
    // beforehand.
    _WriteTalk(Unit, TalkEquip, PartyKey, PartyTalk_MakeListEquip_GetEmbedText(PartyKey));
    return 1;
}
BATTLE_FUNCTION(PartyTalk_MakeListEquip_SetTalk, 2)

// The older weapon pass: store pieces from level 9 down, offered first to
// the members aiming for them (mode 0), then to those they beat (mode 1).
int32 PartyTalk_MakeListEquip_Weapon()
{
    const int32 Rows = PartyData_RowCount(PLANDTID_t_party_equipment_weapon);
    // Each level is one scan of the whole store, so pieces with a level outside -9 to 9 are not
    // offered. Within a level the order of the store counts.
    for (int32 Level = 9; Level >= -9; --Level)
        for (int32 Row = 0; Row < Rows && !_Full(); ++Row)
            if (_Weapon(Row)->km_globalkey != -1 && _Weapon(Row)->km_level == Level)
                for (int32 Mode : {0, 1})
                    PartyTalk_MakeListEquip_Weapon_Raw(Row, Mode);
    return -1;
}
BATTLE_FUNCTION(PartyTalk_MakeListEquip_Weapon, 0)

int32 PartyTalk_MakeListEquip_CheckTargetEq_AimEq(int32 Unit, int32 StoreRow)
{
    const FUnitParamRow* C = PartyData_Character(Unit);
    const FWeaponStoreRow* S = _Weapon(StoreRow);
    if (!C || !S || S->km_globalkey == -1)
        return 0;
    const int32 Piece = ItemKey_Row(S->km_globalkey);
    // The aim fields hold rows of equipment_data, so the store piece's key is reduced to its row
    // for the comparison.
    if (C->km_aim_main_weapon_id == Piece)
        return 1;
    int32 MainKey, MainLevel;
    _Worn(*C, 0, MainKey, MainLevel);
    // A two-handed main weapon leaves no hand for a sub weapon, so the sub aim does not count
    // while one is worn.
    return C->km_aim_sub_weapon_id == Piece && !Weapon_CheckTwoHanded(Unit, MainKey) ? 1 : 0;
}
BATTLE_FUNCTION(PartyTalk_MakeListEquip_CheckTargetEq_AimEq, 2)

int32 PartyTalk_MakeListEquip_CheckTargetEq_NowEq(int32 Unit, int32 StoreRow)
{
    const FUnitParamRow* C = PartyData_Character(Unit);
    const FWeaponStoreRow* S = _Weapon(StoreRow);
    if (!C || !S || S->km_globalkey == -1)
        return 0;
    int32 MainKey, MainLevel, SubKey, SubLevel;
    _Worn(*C, 0, MainKey, MainLevel);
    _Worn(*C, 1, SubKey, SubLevel);
    // Looks for the same weapon at a higher level: level 3 in the store beats a worn level 2 but
    // not a worn 3. An empty hand has key -1 and cannot match, because empty store rows were
    // turned away above.
    if (S->km_globalkey == MainKey && S->km_level > MainLevel)
        return 1;
    return !Weapon_CheckTwoHanded(Unit, MainKey) && S->km_globalkey == SubKey && S->km_level > SubLevel ? 1
                                                                                                        : 0;
}
BATTLE_FUNCTION(PartyTalk_MakeListEquip_CheckTargetEq_NowEq, 2)

int32 PartyTalk_MakeListEquip_CheckTargetEq(int32 Unit, int32 StoreRow, int32 Mode)
{
    // Mode 0 goes by what the member aims for; other values go by what it wears.
    return Mode == 0 ? PartyTalk_MakeListEquip_CheckTargetEq_AimEq(Unit, StoreRow)
                     : PartyTalk_MakeListEquip_CheckTargetEq_NowEq(Unit, StoreRow);
}
BATTLE_FUNCTION(PartyTalk_MakeListEquip_CheckTargetEq, 3)

int32 PartyTalk_MakeListEquip_Weapon_Raw(int32 StoreRow, int32 Mode)
{
    BattleReward_SetReserve_InitBtlRewardReserve();
    bool bAny = false;
    for (int32 Unit = 0; Unit < _UnitCount() && !_Full(); ++Unit)
    {
        const int32 Weight = _Weight(Unit);
        if (!PartyTalk_CheckPartyTalkTarget(Unit) || Weight == 0 ||
            !PartyTalk_MakeListEquip_CheckTargetEq(Unit, StoreRow, Mode) || !_DueEquipTalkWins(Unit))
            continue;
        // The fixed slot value serves for weapons here too, because this kind of talk does not
        // pass a slot on.
        bAny |= PartyTalk_MakeListEquip_SetReserve(Unit, Weight, AccessoryReserveSlot, 0) != 0;
    }
    if (bAny && !_Full())
        if (const FRewardCandidate* C = RewardWork_Candidate(_PickReserve()))
            PartyTalk_MakeListEquip_SetTalk(C->km_rsv_unit, _WeaponStoreKey(StoreRow));
    return -1;
}
BATTLE_FUNCTION(PartyTalk_MakeListEquip_Weapon_Raw, 2)

// ---------------------------------------------------------------------------
// Material and training.

int32 PartyTalk_MakeListMaterial()
{
    Battle_Trace(0, 0, "make list material\n");
    for (int32 Unit = 0; Unit < _UnitCount() && !_Full(); ++Unit)
        if (PartyTalk_CheckPartyTalkTarget(Unit))
            PartyTalk_MakeListMaterial_Unit(Unit);
    return -1;
}
BATTLE_FUNCTION(PartyTalk_MakeListMaterial, 0)

int32 PartyTalk_MakeListMaterial_Unit(int32 Unit)
{
    if (!PartyTalk_MakeList_CheckCount(Unit, TalkMaterial))
        return -1;
    PartyTalk_CountMaterial_ResetCount(Unit);
    if (!PartyTalk_MakeList_Lot(Unit, TalkMaterial))
        return -1;
    // The aimed weapons are checked after the reset and the draw, so a member whose weapons are
    // not yet released uses up its turn without a talk. One released side is enough.
    if (PartyTalk_MakeListMaterial_CheckMep(Unit, 0) || PartyTalk_MakeListMaterial_CheckMep(Unit, 1))
        PartyTalk_MakeListMaterial_SetTalk(Unit);
    return -1;
}
BATTLE_FUNCTION(PartyTalk_MakeListMaterial_Unit, 1)

int32 PartyTalk_MakeListMaterial_CheckMep(int32 Unit, int32 Side)
{
    const FUnitParamRow* C = PartyData_Character(Unit);
    if (!C)
        return 0;
    const int32 Aim = Side == 0 ? C->km_aim_main_weapon_id : C->km_aim_sub_weapon_id;
    const FQuorPlanDataequipment_dataSt* Piece =
        BattleRecord_FindRow<const FQuorPlanDataequipment_dataSt>(PLANDTID_equipment_data, Aim);
    // The weapon counts from the moment progress reaches its release value: a value of 5 passes at
    // progress 5 and 6 but not at 4. A negative aim means that there is no weapon on this side.
    return Aim >= 0 && Piece && Piece->km_release_progress <= _StoryProgress() ? 1 : 0;
}
BATTLE_FUNCTION(PartyTalk_MakeListMaterial_CheckMep, 2)

int32 PartyTalk_MakeListMaterial_SetTalk(int32 Unit)
{
    // The word is worked out first, since a talk about a material is not written when there is
    // none to name.
    const int32 Embed = PartyTalk_MakeListMaterial_GetEmbedText(Unit);
    return Embed == -1 ? 0 : _WriteTalk(Unit, TalkMaterial, -1, Embed);
}
BATTLE_FUNCTION(PartyTalk_MakeListMaterial_SetTalk, 1)

int32 PartyTalk_MakeListMaterial_GetEmbedText(int32 Unit)
{
    const FUnitParamRow* C = PartyData_Character(Unit);
    if (!C)
        return -1;
    // M and S hold the ranks of the aimed weapons whose side passes the slot check; -1 marks a
    // side that does not.
    const int32 M =
        PartyTalk_CountMaterial_CheckSlot(Unit, 0) ? Weapon_GetEqRank_Raw(C->km_aim_main_weapon_id) : -1;
    const int32 S = C->km_aim_sub_weapon_id >= 0 && PartyTalk_CountMaterial_CheckSlot(Unit, 1)
                        ? Weapon_GetEqRank_Raw(C->km_aim_sub_weapon_id)
                        : -1;
    if (M == -1 && S == -1)
    {
        Battle_Trace(0, 0, "There is not short materials what meet requirements");
        return -1;
    }
    const bool bMain = PartyTalk_MakeListMaterial_CheckMep(Unit, 0) != 0;
    const bool bSub = PartyTalk_MakeListMaterial_CheckMep(Unit, 1) != 0;
    if (!bMain && !bSub)
    {
        Battle_Trace(0, 0, "cant find material! ostra");
        return -1;
    }
    // With both sides released, the lower rank wins and a tie goes to the main weapon: ranks 3 and
    // 5 give side 0, ranks 5 and 3 give side 1. With one side released, that side is taken.
    const int32 Side = bMain && bSub ? (M <= S ? 0 : 1) : (bMain ? 0 : 1);
    const int32 Material = PartyTalk_MakeListMaterial_GetShortMaterial(Unit, Side);
    // If the chosen side lacks no material, the result is -1 and the caller writes no talk.
    return Material == -1 ? -1 : ItemCommon_GetItemName(Material);
}
BATTLE_FUNCTION(PartyTalk_MakeListMaterial_GetEmbedText, 1)

int32 PartyTalk_MakeListMaterial_GetShortMaterial(int32 Unit, int32 Side)
{
    // Slots 1 to 4 belong to the main weapon and 5 to 8 to the sub weapon. The first slot with a
    // positive shortage is named, not the largest; 0 or less means that enough is held.
    const int32 First = Side == 1 ? 5 : 1;
    for (int32 Slot = First; Slot < First + 4; ++Slot)
        if (AimEquipment_GetShortNum_Raw(Unit, Slot) > 0)
            return AimEquipment_GetShortMaterial_Raw(Unit, Slot);
    return -1;
}
BATTLE_FUNCTION(PartyTalk_MakeListMaterial_GetShortMaterial, 2)

int32 PartyTalk_MakeListTraining()
{
    Battle_Trace(0, 0, "make list training\n");
    for (int32 Unit = 0; Unit < _UnitCount() && !_Full(); ++Unit)
        if (PartyTalk_CheckPartyTalkTarget(Unit))
            PartyTalk_MakeListTraining_Unit(Unit);
    return -1;
}
BATTLE_FUNCTION(PartyTalk_MakeListTraining, 0)

int32 PartyTalk_MakeListTraining_Unit(int32 Unit)
{
    if (!PartyTalk_MakeList_CheckCount(Unit, TalkTraining))
        return -1;
    PartyTalk_CountTraining_ResetCount(Unit);
    if (PartyTalk_MakeList_Lot(Unit, TalkTraining))
        PartyTalk_MakeListTraining_SetTalk(Unit);
    return -1;
}
BATTLE_FUNCTION(PartyTalk_MakeListTraining_Unit, 1)

int32 PartyTalk_MakeListTraining_SetTalk(int32 Unit)
{
    // A training talk refers to no store piece and has no word to embed, hence the two -1.
    return _WriteTalk(Unit, TalkTraining, -1, -1);
}
BATTLE_FUNCTION(PartyTalk_MakeListTraining_SetTalk, 1)

// ---------------------------------------------------------------------------
// List operations.

int32 PartyTalk_MakeList_CountTalkMember()
{
    // Rows are filled from the front without gaps, so the index of the first free row is the
    // number of talks: rows 0 to 2 taken give 3. When no row is free, the whole table counts.
    const int32 Row = PartyTalk_MakeList_FindVoidSlot();
    return Row == -1 ? PartyData_RowCount(PLANDTID_t_party_talk_msg) : Row;
}
BATTLE_FUNCTION(PartyTalk_MakeList_CountTalkMember, 0)

int32 PartyTalk_MakeList_UnitLimit()
{
    return PartyTalk_MakeList_CountTalkMember() >= PartyTalk_MakeList_GetLimitMemberNum() ? 1 : 0;
}
BATTLE_FUNCTION(PartyTalk_MakeList_UnitLimit, 0)

int32 PartyTalk_MakeList_GetLimitMemberNum()
{
    const FSettingsRow* S =
        BattleRecord_FindRow<const FSettingsRow>(PLANDTID_define_battle_sys_party_talk, 0);
    // Without a settings row the limit is 0. The list then counts as full from the start, and the
    // passes write no talk at all.
    return S ? S->km_limit_member_num : 0;
}
BATTLE_FUNCTION(PartyTalk_MakeList_GetLimitMemberNum, 0)

int32 PartyTalk_MakeList_FindVoidSlot()
{
    const int32 Rows = PartyData_RowCount(PLANDTID_t_party_talk_msg);
    for (int32 Row = 0; Row < Rows; ++Row)
        if (PartyTalk_ListRow(Row)->km_unit_id == -1)
            return Row;
    return -1;
}
BATTLE_FUNCTION(PartyTalk_MakeList_FindVoidSlot, 0)

int32 PartyTalk_FindSameUnit(int32 Unit)
{
    // The loop runs to the end, so the last match is returned if a unit has several rows. Asked
    // for -1, it would give the last free row.
    int32 Found = -1;
    const int32 Rows = PartyData_RowCount(PLANDTID_t_party_talk_msg);
    for (int32 Row = 0; Row < Rows; ++Row)
        if (PartyTalk_ListRow(Row)->km_unit_id == Unit)
            Found = Row;
    return Found;
}
BATTLE_FUNCTION(PartyTalk_FindSameUnit, 1)

int32 PartyTalk_MakeList_WriteTalkMesWork_Raw(int32 Row, int32 Unit, int32 Character, int32 TalkType,
                                              int32 AdviseType, int32 EqWork, int32 Mes, int32 Embed,
                                              int32 Pos, int32 Select1, int32 Res1, int32 Select2, int32 Res2,
                                              int32 Select3, int32 Res3)
{
    FTalkListRow* L = PartyTalk_ListRow(Row);
    if (!L)
        return -1;
    // Ids are cut to 16 bits and types and cursor to 8, so the values have to fit; -1 survives in
    // the signed fields. km_eq_work and km_embed_text take the full int32, because their keys
    // carry a sheet in the upper half.
    L->km_unit_id = s_short(Unit);
    L->km_character_id = s_short(Character);
    L->km_talk_type = u_char(TalkType);
    L->km_advise_type = u_char(AdviseType);
    L->km_eq_work = EqWork;
    L->km_mes_id = s_short(Mes);
    L->km_embed_text = Embed;
    L->km_default_pos = u_char(Pos);
    L->km_select_mes_id_1 = s_short(Select1);
    L->km_res_id_1 = s_short(Res1);
    L->km_select_mes_id_2 = s_short(Select2);
    L->km_res_id_2 = s_short(Res2);
    L->km_select_mes_id_3 = s_short(Select3);
    L->km_res_id_3 = s_short(Res3);
    return -1;
}
BATTLE_FUNCTION(PartyTalk_MakeList_WriteTalkMesWork_Raw, 15)

int32 PartyTalk_MakeList_WriteTalkMesWork(int32 Unit, int32 Character, int32 TalkType, int32 AdviseType,
                                          int32 EqWork, int32 Mes, int32 Embed, int32 Pos, int32 Select1,
                                          int32 Res1, int32 Select2, int32 Res2, int32 Select3, int32 Res3)
{
    const int32 Row = PartyTalk_MakeList_FindVoidSlot();
    // The result is -1 with or without a free row, so a caller that needs to know must look for
    // one beforehand, as PartyTalk_MakeListAdvise_SetTalk does.
    if (Row != -1)
        PartyTalk_MakeList_WriteTalkMesWork_Raw(Row, Unit, Character, TalkType, AdviseType, EqWork, Mes,
                                                Embed, Pos, Select1, Res1, Select2, Res2, Select3, Res3);
    return -1;
}
BATTLE_FUNCTION(PartyTalk_MakeList_WriteTalkMesWork, 14)

int32 PartyTalk_MakeListEquip_WeaponNew_WriteTalk(int32 Unit, int32 Character, int32 TalkType,
                                                  int32 AdviseType, int32 EqWork, int32 Mes, int32 Embed,
                                                  int32 Pos, int32 Select1, int32 Res1, int32 Select2,
                                                  int32 Res2, int32 Select3, int32 Res3, int32 SlotKind,
                                                  int32 Cast)
{
    // Both writes must go to this one row, so it is searched for here and not through
    // PartyTalk_MakeList_WriteTalkMesWork, which does not return the row it used.
    const int32 Row = PartyTalk_MakeList_FindVoidSlot();
    if (Row == -1)
        return -1;
    PartyTalk_MakeList_WriteTalkMesWork_Raw(Row, Unit, Character, TalkType, AdviseType, EqWork, Mes, Embed,
                                            Pos, Select1, Res1, Select2, Res2, Select3, Res3);
    return PartyTalk_MakeListEquip_WeaponNew_WriteTalk_WriteAimEqInfo(Row, SlotKind, Cast);
}
BATTLE_FUNCTION(PartyTalk_MakeListEquip_WeaponNew_WriteTalk, 16)

int32 PartyTalk_MakeListEquip_WeaponNew_WriteTalk_WriteAimEqInfo(int32 Row, int32 SlotKind, int32 Cast)
{
    if (FTalkListRow* L = PartyTalk_ListRow(Row))
    {
        // Both fields are signed, so the -1 of a talk without a settled slot reads back as -1.
        L->km_aim_eq_slot_kind = s_short(SlotKind);
        L->km_aim_eq_cast = s_char(Cast);
    }
    return -1;
}
BATTLE_FUNCTION(PartyTalk_MakeListEquip_WeaponNew_WriteTalk_WriteAimEqInfo, 3)

int32 PartyTalk_MakeList_GetCharacterId(int32 Unit)
{
    const FUnitParamRow* C = PartyData_Character(Unit);
    return C ? C->km_chara_pc_id : -1;
}
BATTLE_FUNCTION(PartyTalk_MakeList_GetCharacterId, 1)

// ---------------------------------------------------------------------------
// Messages.

int32 PartyTalk_MakeList_GetMesId_Raw(int32 MesRow, int32 TalkType)
{
    // The lookup goes in steps: the type picks a table, the table holds a member pointer, and the
    // pointer picks the column of the message row. A wrong type or a missing row gives -1.
    return _MesField(MesRow, _TalkTable(TalkType), false);
}
BATTLE_FUNCTION(PartyTalk_MakeList_GetMesId_Raw, 2)

int32 PartyTalk_MakeList_GetDefaultPos_Raw(int32 MesRow, int32 TalkType)
{
    // The same path as for the message id, but a cursor falls back to 1 instead of -1.
    return _MesField(MesRow, _TalkTable(TalkType), true);
}
BATTLE_FUNCTION(PartyTalk_MakeList_GetDefaultPos_Raw, 2)

int32 PartyTalk_MakeList_GetMesId(int32 Unit, int32 TalkType)
{
    // The _Raw reads start from a message row. This one and its neighbours start from a unit and
    // find its message row first.
    return PartyTalk_MakeList_GetMesId_Raw(PartyTalk_GetSlabel_unit_growth_party_talkmes(Unit), TalkType);
}
BATTLE_FUNCTION(PartyTalk_MakeList_GetMesId, 2)

int32 PartyTalk_MakeList_GetDefaultPos(int32 Unit, int32 TalkType)
{
    return PartyTalk_MakeList_GetDefaultPos_Raw(PartyTalk_GetSlabel_unit_growth_party_talkmes(Unit),
                                                TalkType);
}
BATTLE_FUNCTION(PartyTalk_MakeList_GetDefaultPos, 2)

int32 PartyTalk_MakeList_GetSelectMesId(int32 Unit, int32 TalkType, int32 N)
{
    return _TalkAnswer(PartyTalk_GetSlabel_unit_growth_party_talkmes(Unit), TalkType, true, N);
}
BATTLE_FUNCTION(PartyTalk_MakeList_GetSelectMesId, 3)

int32 PartyTalk_MakeList_GetResId(int32 Unit, int32 TalkType, int32 N)
{
    return _TalkAnswer(PartyTalk_GetSlabel_unit_growth_party_talkmes(Unit), TalkType, false, N);
}
BATTLE_FUNCTION(PartyTalk_MakeList_GetResId, 3)

int32 PartyTalk_MakeListAdvise_GetMesId_Raw(int32 MesRow, int32 Type)
{
    // Advice types are numbered on their own, so type 1 here is a different table from talk type
    // 1.
    return _MesField(MesRow, _AdviseTable(Type), false);
}
BATTLE_FUNCTION(PartyTalk_MakeListAdvise_GetMesId_Raw, 2)

int32 PartyTalk_MakeListAdvise_GetDefaultPos_Raw(int32 MesRow, int32 Type)
{
    return _MesField(MesRow, _AdviseTable(Type), true);
}
BATTLE_FUNCTION(PartyTalk_MakeListAdvise_GetDefaultPos_Raw, 2)

int32 PartyTalk_MakeListAdvise_GetMesId(int32 Unit, int32 Type)
{
    return PartyTalk_MakeListAdvise_GetMesId_Raw(PartyTalk_GetSlabel_unit_growth_party_talkmes(Unit), Type);
}
BATTLE_FUNCTION(PartyTalk_MakeListAdvise_GetMesId, 2)

int32 PartyTalk_MakeListAdvise_GetDefaultPos(int32 Unit, int32 Type)
{
    return PartyTalk_MakeListAdvise_GetDefaultPos_Raw(PartyTalk_GetSlabel_unit_growth_party_talkmes(Unit),
                                                      Type);
}
BATTLE_FUNCTION(PartyTalk_MakeListAdvise_GetDefaultPos, 2)

int32 PartyTalk_MakeListAdvise_GetSelectMesId(int32 Unit, int32 Type, int32 N)
{
    return _AdviseAnswer(PartyTalk_GetSlabel_unit_growth_party_talkmes(Unit), Type, true, N);
}
BATTLE_FUNCTION(PartyTalk_MakeListAdvise_GetSelectMesId, 3)

int32 PartyTalk_MakeListAdvise_GetResId(int32 Unit, int32 Type, int32 N)
{
    return _AdviseAnswer(PartyTalk_GetSlabel_unit_growth_party_talkmes(Unit), Type, false, N);
}
BATTLE_FUNCTION(PartyTalk_MakeListAdvise_GetResId, 3)

// The per-type reads by message row: X(name suffix, talk or advice, type).
#define VDK_PARTY_TALK_ANSWER_READS(X)                                                                       \
    X(Material, _TalkAnswer, 1)                                                                              \
    X(Equip, _TalkAnswer, 2)                                                                                 \
    X(Training, _TalkAnswer, 3)
#define VDK_PARTY_TALK_ADVISE_READS(X)                                                                       \
    X(Magic, _AdviseAnswer, 1)                                                                               \
    X(Item, _AdviseAnswer, 2)                                                                                \
    X(Eq01, _AdviseAnswer, 3)                                                                                \
    X(Eq02, _AdviseAnswer, 4)
#define VDK_PARTY_TALK_READ_DEFINE(Prefix, Suffix, Read, Type)                                               \
    int32 Prefix##_GetSelectMesId_##Suffix(int32 MesRow, int32 N)                                            \
    {                                                                                                        \
        return Read(MesRow, Type, true, N);                                                                  \
    }                                                                                                        \
    BATTLE_FUNCTION(Prefix##_GetSelectMesId_##Suffix, 2)                                                     \
    int32 Prefix##_GetResId_##Suffix(int32 MesRow, int32 N)                                                  \
    {                                                                                                        \
        return Read(MesRow, Type, false, N);                                                                 \
    }                                                                                                        \
    BATTLE_FUNCTION(Prefix##_GetResId_##Suffix, 2)
#define VDK_PARTY_TALK_LIST_READ(Suffix, Read, Type)                                                         \
    VDK_PARTY_TALK_READ_DEFINE(PartyTalk_MakeList, Suffix, Read, Type)
#define VDK_PARTY_TALK_ADVISE_READ(Suffix, Read, Type)                                                       \
    VDK_PARTY_TALK_READ_DEFINE(PartyTalk_MakeListAdvise, Suffix, Read, Type)
VDK_PARTY_TALK_ANSWER_READS(VDK_PARTY_TALK_LIST_READ)
VDK_PARTY_TALK_ADVISE_READS(VDK_PARTY_TALK_ADVISE_READ)
#undef VDK_PARTY_TALK_LIST_READ
#undef VDK_PARTY_TALK_ADVISE_READ
#undef VDK_PARTY_TALK_READ_DEFINE

// ---------------------------------------------------------------------------
// Embedded names.

int32 PartyTalk_MakeListEquip_GetEquipment(int32 PartyKey)
{
    // Resolves a place in the store to the piece lying there at the time of the call. The sheet in
    // the key tells the two stores apart, and a key of another sheet gives -1.
    if (ItemKey_Sheet(PartyKey) == PLANDTID_t_party_equipment_weapon)
        return PartyTalk_MakeListEquip_GetEquipmentWeapon(ItemKey_Row(PartyKey));
    if (ItemKey_Sheet(PartyKey) == PLANDTID_t_party_equipment_accessory)
        return PartyTalk_MakeListEquip_GetEquipmentAccessory(ItemKey_Row(PartyKey));
    return -1;
}
BATTLE_FUNCTION(PartyTalk_MakeListEquip_GetEquipment, 1)

int32 PartyTalk_MakeListEquip_GetEquipmentWeapon(int32 StoreRow)
{
    const FWeaponStoreRow* S = _Weapon(StoreRow);
    // An empty store row gives -1 too, since that is the key it holds.
    return S ? S->km_globalkey : -1;
}
BATTLE_FUNCTION(PartyTalk_MakeListEquip_GetEquipmentWeapon, 1)

int32 PartyTalk_MakeListEquip_GetEquipmentAccessory(int32 StoreRow)
{
    const FAccessoryStoreRow* S = _Accessory(StoreRow);
    return S ? S->km_globalkey : -1;
}
BATTLE_FUNCTION(PartyTalk_MakeListEquip_GetEquipmentAccessory, 1)

int32 PartyTalk_MakeListEquip_GetEmbedText(int32 PartyKey)
{
    return ItemCommon_GetItemName(PartyTalk_MakeListEquip_GetEquipment(PartyKey));
}
BATTLE_FUNCTION(PartyTalk_MakeListEquip_GetEmbedText, 1)

int32 PartyTalk_MakeListAdvise_GetCategoryName_Raw(int32 CategoryKey)
{
    // A menu category lies in one of two sheets with a name column each, so the sheet of the key
    // decides where the name is read. The result is a bare word row, not yet a key.
    if (ItemKey_Sheet(CategoryKey) == PLANDTID_battle_act_category_sub)
        return PartyTalk_MakeListAdvise_GetCategoryName_SubCate(ItemKey_Row(CategoryKey));
    if (ItemKey_Sheet(CategoryKey) == PLANDTID_battle_act_category_eq)
        return PartyTalk_MakeListAdvise_GetCategoryName_Eq(ItemKey_Row(CategoryKey));
    return -1;
}
BATTLE_FUNCTION(PartyTalk_MakeListAdvise_GetCategoryName_Raw, 1)

int32 PartyTalk_MakeListAdvise_GetCategoryName(int32 SkillCategory)
{
    // Takes two steps: the skill category gives the key of the menu category it opens, and that
    // key leads to the name.
    return PartyTalk_MakeListAdvise_GetCategoryName_Raw(
        PartyTalk_MakeListAdvise_GetMenuCategoryGlobalkey(SkillCategory));
}
BATTLE_FUNCTION(PartyTalk_MakeListAdvise_GetCategoryName, 1)

int32 PartyTalk_MakeListAdvise_GetMenuCategoryGlobalkey(int32 SkillCategory)
{
    const FQuorPlanDatabattle_act_skill_categorySt* R =
        BattleRecord_FindRow<const FQuorPlanDatabattle_act_skill_categorySt>(
            PLANDTID_battle_act_skill_category, SkillCategory);
    return R ? R->km_open_category_key : -1;
}
BATTLE_FUNCTION(PartyTalk_MakeListAdvise_GetMenuCategoryGlobalkey, 1)

int32 PartyTalk_MakeListAdvise_GetCategoryName_SubCate(int32 Row)
{
    const FQuorPlanDatabattle_act_category_subSt* R =
        BattleRecord_FindRow<const FQuorPlanDatabattle_act_category_subSt>(PLANDTID_battle_act_category_sub,
                                                                           Row);
    return R ? R->km_name_word_row : -1;
}
BATTLE_FUNCTION(PartyTalk_MakeListAdvise_GetCategoryName_SubCate, 1)

int32 PartyTalk_MakeListAdvise_GetCategoryName_Eq(int32 Row)
{
    const FQuorPlanDatabattle_act_category_eqSt* R =
        BattleRecord_FindRow<const FQuorPlanDatabattle_act_category_eqSt>(PLANDTID_battle_act_category_eq,
                                                                          Row);
    return R ? R->km_name_word_row : -1;
}
BATTLE_FUNCTION(PartyTalk_MakeListAdvise_GetCategoryName_Eq, 1)

int32 PartyTalk_MakeListAdvise_GetEmbedText_OpenCategory(int32 MesRow, int32 Type)
{
    const int32 Category = PartyTalk_GetOpenCategory(MesRow, Type);
    // An advice without a category stops here with -1, and no category row is looked up for it.
    return Category == -1 ? -1 : PartyTalk_MakeListAdvise_GetCategoryName(Category);
}
BATTLE_FUNCTION(PartyTalk_MakeListAdvise_GetEmbedText_OpenCategory, 2)

int32 PartyTalk_MakeListAdvise_GetEmbedText_Raw(int32 Unit, int32 Type)
{
    // Magic and item advice name the category they would open. Equipment advice, types 3 and 4,
    // has no word to embed.
    if (Type != 1 && Type != 2)
        return -1;
    return PartyTalk_MakeListAdvise_GetEmbedText_OpenCategory(
        PartyTalk_GetSlabel_unit_growth_party_talkmes(Unit), Type);
}
BATTLE_FUNCTION(PartyTalk_MakeListAdvise_GetEmbedText_Raw, 2)

int32 PartyTalk_MakeListAdvise_GetEmbedText(int32 Unit, int32 Type)
{
    const int32 Name = PartyTalk_MakeListAdvise_GetEmbedText_Raw(Unit, Type);
    // Turns the word row into a key with sheet 28 in the upper half: row 12 becomes 28 * 65536 +
    // 12 = 1835020. A missing name stays -1.
    return Name == -1 ? -1 : (WordSheet << 16) | Name;
}
BATTLE_FUNCTION(PartyTalk_MakeListAdvise_GetEmbedText, 2)
