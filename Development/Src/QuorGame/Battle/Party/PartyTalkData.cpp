/*
 * Keeps the counters that decide when a party talk falls due, and gives access to the talk rows
 * and message tables. After a battle PartyTalk_Count_All walks the battle units, and each talk
 * type runs its own test before changing its byte in the member's work row.
 * PartyTalk_MakeList_CheckCount then compares that byte with the need count, and
 * PartyTalk_MakeList_Lot rolls against a percentage. Look-ups by member start at the t_unit_param
 * row, which names the work row directly and leads through unit_battle_pc to the count and message
 * rows. Counting has to come before the due test, which only reads.
 */
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/AimEquipment.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PartyTalk.h"
#include "Development/Src/QuorGame/Battle/Party/PartyTalkRows.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitParam.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Platform/Core/Math.h"

#include <cstddef>

namespace
{
using M = FTalkMesRow;
using FSettingsRow = FQuorPlanDatadefine_battle_sys_party_talkSt;
using FWeaponStoreRow = FQuorPlanDatat_party_equipment_weaponSt;
using FAccessoryStoreRow = FQuorPlanDatat_party_equipment_accessorySt;

// Pins fields at the start, middle and end of the row, so that a changed field order or size stops
// the build instead of silently moving the fields behind it.
static_assert(offsetof(FTalkMesRow, km_res_id_training_2) == 40 &&
                  offsetof(FTalkMesRow, km_exe_id_magic_3) == 60 &&
                  offsetof(FTalkMesRow, km_open_category_item) == 70 &&
                  offsetof(FTalkMesRow, km_advise_rank_eq02) == 113 &&
                  offsetof(FTalkMesRow, km_open_aim_type_eq02_3) == 134,
              "unit_growth_party_talkmes layout");
static_assert(offsetof(FTalkListRow, km_eq_work) == 8 && offsetof(FTalkListRow, km_embed_text) == 20 &&
                  offsetof(FTalkListRow, km_res_id_3) == 36,
              "t_party_talk_msg layout");

constexpr int32 GuestUnionType = 1;
// This talk type is the exception in the counting: its counter is signed, can be off, and treats
// the need count as an upper limit.
constexpr int32 TalkTypeTraining = 3;
constexpr int32 TalkTypeAdvise = 4;

// Indexed by talk type - 1. The entries are pointers to members, so one table serves each message
// row. A null third answer and the empty braces mean that the row has no such field; test a
// pointer before applying it to a row.
const FTalkMessages TalkMessages[3] = {
    {&M::km_mes_id_material,
     &M::km_default_pos_material,
     {&M::km_select_mes_id_material_1, &M::km_select_mes_id_material_2, nullptr},
     {&M::km_res_id_material_1, &M::km_res_id_material_2, nullptr},
     {},
     {}},
    {&M::km_mes_id_equip,
     &M::km_default_pos_equip,
     {&M::km_select_mes_id_equip_1, &M::km_select_mes_id_equip_2, nullptr},
     {&M::km_res_id_equip_1, &M::km_res_id_equip_2, nullptr},
     {&M::km_exe_id_equip_1, &M::km_exe_id_equip_2, nullptr},
     {}},
    {&M::km_mes_id_training,
     &M::km_default_pos_training,
     {&M::km_select_mes_id_training_1, &M::km_select_mes_id_training_2, nullptr},
     {&M::km_res_id_training_1, &M::km_res_id_training_2, nullptr},
     {},
     {}},
};
// Indexed by advice type - 1, so AdviseMessages[2] belongs to advice type 3. The last two groups
// exclude each other: types 1 and 2 have execution ids, types 3 and 4 have aim types to open.
const FTalkMessages AdviseMessages[4] = {
    {&M::km_mes_id_magic,
     &M::km_default_pos_magic,
     {&M::km_select_mes_id_magic_1, &M::km_select_mes_id_magic_2, &M::km_select_mes_id_magic_3},
     {&M::km_res_id_magic_1, &M::km_res_id_magic_2, &M::km_res_id_magic_3},
     {&M::km_exe_id_magic_1, &M::km_exe_id_magic_2, &M::km_exe_id_magic_3},
     {}},
    {&M::km_mes_id_item,
     &M::km_default_pos_item,
     {&M::km_select_mes_id_item_1, &M::km_select_mes_id_item_2, &M::km_select_mes_id_item_3},
     {&M::km_res_id_item_1, &M::km_res_id_item_2, &M::km_res_id_item_3},
     {&M::km_exe_id_item_1, &M::km_exe_id_item_2, &M::km_exe_id_item_3},
     {}},
    {&M::km_mes_id_eq01,
     &M::km_default_pos_eq01,
     {&M::km_select_mes_id_eq01_1, &M::km_select_mes_id_eq01_2, &M::km_select_mes_id_eq01_3},
     {&M::km_res_id_eq01_1, &M::km_res_id_eq01_2, &M::km_res_id_eq01_3},
     {},
     {&M::km_open_aim_type_eq01_1, &M::km_open_aim_type_eq01_2, &M::km_open_aim_type_eq01_3}},
    {&M::km_mes_id_eq02,
     &M::km_default_pos_eq02,
     {&M::km_select_mes_id_eq02_1, &M::km_select_mes_id_eq02_2, &M::km_select_mes_id_eq02_3},
     {&M::km_res_id_eq02_1, &M::km_res_id_eq02_2, &M::km_res_id_eq02_3},
     {},
     {&M::km_open_aim_type_eq02_1, &M::km_open_aim_type_eq02_2, &M::km_open_aim_type_eq02_3}},
};
// The order must stay that of the advice types 1-4, because PartyTalk_GetAdviseRank_Raw indexes it
// with Type - 1.
constexpr u_char M::*AdviseRanks[4] = {&M::km_advise_rank_magic, &M::km_advise_rank_item,
                                       &M::km_advise_rank_eq01, &M::km_advise_rank_eq02};
// This table and the next follow the talk types 1-4. Swapping two entries would still compile, but
// would give one talk the limits of another.
constexpr u_char FTalkCountRow::*NeedCounts[4] = {
    &FTalkCountRow::km_need_count_material, &FTalkCountRow::km_need_count_equip,
    &FTalkCountRow::km_need_count_training, &FTalkCountRow::km_need_count_advise};
constexpr u_char FTalkCountRow::*LotPercents[4] = {
    &FTalkCountRow::km_lot_percent_material, &FTalkCountRow::km_lot_percent_equip,
    &FTalkCountRow::km_lot_percent_training, &FTalkCountRow::km_lot_percent_advise};

bool _IsTalkType(int32 TalkType)
{
    return PartyTalk_IsType(TalkType, 4, "Invalid Jx! wrong talk_type(%d)");
}
bool _IsAdviseType(int32 Type)
{
    return PartyTalk_IsType(Type, 4, "Invalid Jx! wrong advise_type(%d)");
}
FTalkWorkRow* _Work(int32 WorkRow)
{
    return BattleRecord_FindRow<FTalkWorkRow>(PLANDTID_t_unit_party_talk, WorkRow);
}
const FTalkMesRow* _Mes(int32 MesRow)
{
    return PartyTalk_MesRowAt(MesRow);
}
// A row field of the character's unit_battle_pc row, -1 without one.
int32 _PcField(int32 PcRow, s_short FPartyPcRow::*Field)
{
    const FPartyPcRow* P = BattleRecord_FindRow<const FPartyPcRow>(PLANDTID_unit_battle_pc, PcRow);
    return P ? P->*Field : -1;
}
// The counter of a talk type in a work row (the caller checked the type).
u_char& _Counter(FTalkWorkRow& W, int32 TalkType)
{
    // The training counter is a signed byte. It is viewed as unsigned here so that one reference
    // type fits all four; writing 255 through it makes the field read as -1.
    u_char* Counters[4] = {&W.km_material_count, &W.km_equip_count,
                           reinterpret_cast<u_char*>(&W.km_training_count), &W.km_advise_count};
    return *Counters[TalkType - 1];
}
// Silently does nothing for a member without a work row. The -1 is the usual empty result and says
// nothing about success.
int32 _SetCounter(int32 Unit, int32 TalkType, int32 Value)
{
    if (FTalkWorkRow* W = PartyTalk_WorkRow(Unit))
        _Counter(*W, TalkType) = u_char(Value);
    return -1;
}
// First and Last are both included, and the search stops at the first slot with a shortage.
bool _AnyShort(int32 Unit, int32 First, int32 Last)
{
    for (int32 Slot = First; Slot <= Last; ++Slot)
        if (AimEquipment_GetShortNum_Raw(Unit, Slot) > 0)
            return true;
    return false;
}
} // namespace

// Types start at 1 and Last is still valid. A wrong type is reported and then refused with false,
// so callers need a result of their own for that case. Report must take exactly one integer.
bool PartyTalk_IsType(int32 Type, int32 Last, const char* Report)
{
    if (Type >= 1 && Type <= Last)
        return true;
    Battle_Assert(0, Report, Type);
    return false;
}
const FTalkMesRow* PartyTalk_MesRowAt(int32 MesRow)
{
    return BattleRecord_FindRow<const FTalkMesRow>(PLANDTID_unit_growth_party_talkmes, MesRow);
}
// Does no range check: TalkType must be 1-3. Advice, talk type 4, lies beyond this table and goes
// through PartyTalk_AdviseMessages with its advice type.
const FTalkMessages& PartyTalk_TalkMessages(int32 TalkType)
{
    return TalkMessages[TalkType - 1];
}
const FTalkMessages& PartyTalk_AdviseMessages(int32 Type)
{
    return AdviseMessages[Type - 1];
}
// The result is null when the member has no work row, and the callers here test for that before
// they use it.
FTalkWorkRow* PartyTalk_WorkRow(int32 Unit)
{
    return _Work(PartyTalk_GetSlabel_t_unit_party_talk(Unit));
}
const FTalkCountRow* PartyTalk_CountRow(int32 Unit)
{
    return BattleRecord_FindRow<const FTalkCountRow>(PLANDTID_unit_growth_party_talkcount,
                                                     PartyTalk_GetSlabel_unit_growth_party_talkcount(Unit));
}
const FTalkMesRow* PartyTalk_MesRow(int32 Unit)
{
    return _Mes(PartyTalk_GetSlabel_unit_growth_party_talkmes(Unit));
}
FTalkListRow* PartyTalk_ListRow(int32 Row)
{
    return BattleRecord_FindRow<FTalkListRow>(PLANDTID_t_party_talk_msg, Row);
}

// ---------------------------------------------------------------------------
// Who takes part.

int32 PartyTalk_CheckIsPartyMember(int32 Unit)
{
    const FUnitParamRow* C = PartyData_Character(Unit);
    if (!C || C->km_is_party_member != 1)
        return 0;
    const FUnionParamRow* U = PartyData_Union(C->km_union_id);
    // Only a known guest union rules a member out. If the union row is not found, the character
    // still counts as a party member.
    return U && U->km_union_type == GuestUnionType ? 0 : 1;
}
// In each BATTLE_FUNCTION line here the number equals the function's parameter count, so keep the
// two in step when a signature changes.
BATTLE_FUNCTION(PartyTalk_CheckIsPartyMember, 1)

int32 PartyTalk_CheckPartyTalkTarget(int32 Unit)
{
    const FUnitParamRow* C = PartyData_Character(Unit);
    // PartyTalk_FindSameUnit comes last, so the list is searched only for members who pass the
    // other tests.
    return C && PartyTalk_CheckIsPartyMember(Unit) && C->km_party_talk_work != -1 && Unit != 0 &&
                   PartyTalk_FindSameUnit(Unit) == -1
               ? 1
               : 0;
}
BATTLE_FUNCTION(PartyTalk_CheckPartyTalkTarget, 1)

// ---------------------------------------------------------------------------
// Counting after a battle.

int32 PartyTalk_Count_All()
{
    for (int32 B = 0; B < BATTLE_UNIT_COUNT; ++B)
    {
        const FUnitBattleRow* U = BattleRecord_UnitBattle(B);
        // A battle unit without a row becomes -1 and is dropped by the test below.
        const int32 Unit = U ? U->km_id_pc : -1;
        const FUnitParamRow* C = PartyData_Character(Unit);
        if (Unit == -1 || Unit == 0 || !C || C->km_party_talk_work == -1)
            continue;
        // This drops members in guest unions only. A character who fought but whose
        // km_is_party_member is not 1 passes and goes on counting.
        if (C->km_is_party_member == 1 && !PartyTalk_CheckIsPartyMember(Unit))
            continue;
        PartyTalk_CountMaterial(Unit);
        PartyTalk_CountEquip(Unit);
        PartyTalk_CountTraining(Unit);
        PartyTalk_CountAdvise(Unit);
    }
    // Stands outside the loop so that it runs once per battle, even when no unit was counted.
    AimEquipment_SellMode_SetBattleCount_All();
    return -1;
}
BATTLE_FUNCTION(PartyTalk_Count_All, 0)

int32 Script_PartyTalk_Count_All()
{
    return PartyTalk_Count_All();
}
BATTLE_FUNCTION(Script_PartyTalk_Count_All, 0)

int32 PartyTalk_Count(int32 BattleUnit)
{
    const FUnitBattleRow* U = BattleRecord_UnitBattle(BattleUnit);
    const int32 Unit = U ? U->km_id_pc : -1;
    // Guests are recognised by PlatyerUnit_IsGuestUnit here, not by the union type. A missing work
    // row needs no test, because the counter functions below do nothing without one.
    if (!PartyData_Character(Unit) || PlatyerUnit_IsGuestUnit(Unit))
        return -1;
    PartyTalk_CountMaterial(Unit);
    PartyTalk_CountEquip(Unit);
    PartyTalk_CountTraining(Unit);
    PartyTalk_CountAdvise(Unit);
    return -1;
}
BATTLE_FUNCTION(PartyTalk_Count, 1)

int32 PartyTalk_CountMaterial(int32 Unit)
{
    // Three battles with a shortage bring the counter from 0 to 3; a fourth without one sets it
    // back to 0.
    if (PartyTalk_CountMaterial_Check(Unit))
        PartyTalk_Count_AddCount(Unit, 1, 1);
    else
        PartyTalk_CountMaterial_ResetCount(Unit);
    return -1;
}
BATTLE_FUNCTION(PartyTalk_CountMaterial, 1)

int32 PartyTalk_CountMaterial_Check(int32 Unit)
{
    // Two sides of four slots each: 1-4 for side 0 and 5-8 for side 1. A shortage on either side
    // is enough.
    return _AnyShort(Unit, 1, 2 * 4) ? 1 : 0;
}
BATTLE_FUNCTION(PartyTalk_CountMaterial_Check, 1)

int32 PartyTalk_CountEquip(int32 Unit)
{
    // There is no reset branch, so the equipment counter is a total of suitable battles and not a
    // run of them.
    if (PartyTalk_CountEquip_Check(Unit))
        PartyTalk_Count_AddCount(Unit, 2, 1);
    return -1;
}
BATTLE_FUNCTION(PartyTalk_CountEquip, 1)

int32 PartyTalk_CountEquip_Check(int32 Unit)
{
    // The accessory store is searched only when no weapon matched.
    return PartyTalk_CountEquip_CheckWeapon(Unit) || PartyTalk_CountEquip_CheckAccessory(Unit) ? 1 : 0;
}
BATTLE_FUNCTION(PartyTalk_CountEquip_Check, 1)

int32 PartyTalk_CountTraining(int32 Unit)
{
    const FTalkWorkRow* W = PartyTalk_WorkRow(Unit);
    if (!W || W->km_training_count <= 0)
        return -1;
    // With a need count of 3, a counter at 1 goes to 2, 3 and 4 over three battles, and the fourth
    // switches it off. A need count of -1 is below each running counter, so the counter is
    // switched off at once.
    if (PartyTalk_MakeList_GetNeedCount(Unit, TalkTypeTraining) < W->km_training_count)
        PartyTalk_CountTraining_ResetCount(Unit);
    else
        PartyTalk_Count_AddCount(Unit, TalkTypeTraining, 1);
    return -1;
}
BATTLE_FUNCTION(PartyTalk_CountTraining, 1)

int32 PartyTalk_CountAdvise(int32 Unit)
{
    if (PartyTalk_CountAdvise_Check(Unit))
        PartyTalk_Count_AddCount(Unit, TalkTypeAdvise, 1);
    return -1;
}
BATTLE_FUNCTION(PartyTalk_CountAdvise, 1)

// ---------------------------------------------------------------------------
// Tests of the counts.

int32 PartyTalk_CountEquip_CheckWeapon(int32 Unit)
{
    const int32 Rows = PartyData_RowCount(PLANDTID_t_party_equipment_weapon);
    for (int32 Row = 0; Row < Rows; ++Row)
    {
        const FWeaponStoreRow& S =
            *BattleRecord_FindRow<const FWeaponStoreRow>(PLANDTID_t_party_equipment_weapon, Row);
        // A key of -1 marks an empty store row. Testing it first keeps such rows out of the aim
        // check, which also depends on the level of the piece.
        if (S.km_globalkey != -1 && AimEquipment_CheckIsAimWeapon2(Unit, S.km_globalkey, S.km_level) == 1)
            return 1;
    }
    return 0;
}
BATTLE_FUNCTION(PartyTalk_CountEquip_CheckWeapon, 1)

int32 PartyTalk_CountEquip_CheckAccessory(int32 Unit)
{
    const FUnitParamRow* C = PartyData_Character(Unit);
    if (!C)
        return 0;
    // The values for slot 2 go in as Rank1 and Type1, those for slot 3 as Rank2 and Type2. Keep
    // each pair together, since a rank is only compared when the type beside it matches.
    return PartyTalk_CountEquip_CheckAccessory_Raw(Unit, AimEquipment_GetUnitAcceRank(Unit, 2),
                                                   AimEquipment_GetAimAccessoryType(Unit, C->km_aim_type, 2),
                                                   AimEquipment_GetUnitAcceRank(Unit, 3),
                                                   AimEquipment_GetAimAccessoryType(Unit, C->km_aim_type, 3));
}
BATTLE_FUNCTION(PartyTalk_CountEquip_CheckAccessory, 1)

// An accessory without an aim type never matches a slot without one.
int32 PartyTalk_CountEquip_CheckAccessory_Raw(int32 Unit, int32 Rank1, int32 Type1, int32 Rank2, int32 Type2)
{
    const int32 Rows = PartyData_RowCount(PLANDTID_t_party_equipment_accessory);
    for (int32 Row = 0; Row < Rows; ++Row)
    {
        const int32 Key =
            BattleRecord_FindRow<const FAccessoryStoreRow>(PLANDTID_t_party_equipment_accessory, Row)
                ->km_globalkey;
        if (Key == -1)
            continue;
        // This comes before the flag, type and rank tests, so a member's own special accessory
        // counts whatever those would say.
        if (PartyTalk_SpecialAccessoryOwner(Key) == Unit)
            return 1;
        const int32 Piece = ItemKey_Row(Key);
        if (Weapon_GetNotAimFlag_Raw(Piece))
            continue;
        const int32 Type = Weapon_GetAcceAimType_Raw(Piece);
        const int32 Rank = Weapon_GetEqRank_Raw(Piece);
        // The rank must be strictly higher. With Type1 = 4 and Rank1 = 5, a store piece of type 4
        // counts at rank 6 but not at rank 5.
        if (Type != -1 && ((Type == Type1 && Rank > Rank1) || (Type == Type2 && Rank > Rank2)))
            return 1;
    }
    return 0;
}
BATTLE_FUNCTION(PartyTalk_CountEquip_CheckAccessory_Raw, 5)

int32 PartyTalk_CountEquip_CheckWeapon_Raw(int32 RowA, int32 RowB)
{
    const int32 Rows = PartyData_RowCount(PLANDTID_t_party_equipment_weapon);
    for (int32 Row = 0; Row < Rows; ++Row)
    {
        const int32 Key =
            BattleRecord_FindRow<const FWeaponStoreRow>(PLANDTID_t_party_equipment_weapon, Row)->km_globalkey;
        const int32 Piece = ItemKey_Row(Key);
        // The key test throws away the row worked out from an empty store entry, so such an entry
        // cannot match RowA or RowB.
        if (Key != -1 && !Weapon_GetNotAimFlag_Raw(Piece) && (Piece == RowA || Piece == RowB))
            return 1;
    }
    return 0;
}
BATTLE_FUNCTION(PartyTalk_CountEquip_CheckWeapon_Raw, 2)

int32 PartyTalk_CountEquip_CehckIsTargetWeapon(int32 Unit, int32 Key)
{
    // A cast of 0 is a valid hit, hence the comparison with >= 0 and not a plain truth test.
    return AimEquipment_CheckIsAimWeapon_GetAimCast(Unit, 0, Key) >= 0 ||
                   AimEquipment_CheckIsAimWeapon_GetAimCast(Unit, 1, Key) >= 0
               ? 1
               : 0;
}
BATTLE_FUNCTION(PartyTalk_CountEquip_CehckIsTargetWeapon, 2)

int32 PartyTalk_CountAdvise_Check(int32 Unit)
{
    const int32 Type = PartyTalk_GetAdviseType(Unit);
    // The type is tested first because PartyTalk_GetAdviseRank would report -1 as a wrong type.
    // Reaching the rank exactly is enough: advice rank 12 passes at battle rank 12.
    return Type != -1 && SystemWork_GetBattleRank() >= PartyTalk_GetAdviseRank(Unit, Type) ? 1 : 0;
}
BATTLE_FUNCTION(PartyTalk_CountAdvise_Check, 1)

int32 PartyTalk_GetAdviseType(int32 Unit)
{
    // Without this exit the ranks of a member with no message row would read as -1, and an advice
    // without any texts could be picked.
    if (!PartyTalk_MesRow(Unit))
        return -1;
    int32 Best = -1;
    int32 BestRank = 0;
    for (int32 Type = 1; Type <= 4; ++Type)
    {
        // A member without a work row reads 1 for each type, so the loop finds nothing and the
        // result stays -1.
        if (PartyTalk_GetAdviseEndFlag(Unit, Type) != 0)
            continue;
        const int32 Rank = PartyTalk_GetAdviseRank(Unit, Type);
        Battle_Trace(0, 0, "check_type = %d\n", Type);
        Battle_Trace(0, 0, "advise_rank = %d\n", Rank);
        // The Best test lets the first candidate in, as BestRank starts at 0. Ranks 20, 10, 10, 30
        // with nothing given yet yield type 2; once type 2 is given, type 3 follows.
        if (Best == -1 || Rank < BestRank)
        {
            Best = Type;
            BestRank = Rank;
        }
    }
    return Best;
}
BATTLE_FUNCTION(PartyTalk_GetAdviseType, 1)

int32 PartyTalk_CountMaterial_CheckShortMaterial(int32 Unit, int32 Side)
{
    const int32 First = Side == 1 ? 5 : 1;
    // The same slot must name a material and be short of it; a number without a material does not
    // count.
    for (int32 Slot = First; Slot < First + 4; ++Slot)
        if (AimEquipment_GetShortMaterial_Raw(Unit, Slot) != -1 &&
            AimEquipment_GetShortNum_Raw(Unit, Slot) > 0)
            return 1;
    return 0;
}
BATTLE_FUNCTION(PartyTalk_CountMaterial_CheckShortMaterial, 2)

int32 PartyTalk_CountMaterial_CheckSlot(int32 Unit, int32 Side)
{
    const int32 First = Side == 1 ? 5 : 1;
    // Looks at the numbers only, so a slot that names no material still counts as short here,
    // unlike in PartyTalk_CountMaterial_CheckShortMaterial.
    return _AnyShort(Unit, First, First + 3) ? 1 : 0;
}
BATTLE_FUNCTION(PartyTalk_CountMaterial_CheckSlot, 2)

int32 PartyTalk_CountMaterial_CheckBtlRank(int32 Unit, int32 Side)
{
    const int32 Rank = AimEquipment_GetChangeBtlRank(Unit, Side);
    if (Rank == -1)
        return 0;
    // The allowed difference opens the test early: with a change rank of 30 and a difference of 5
    // it passes from battle rank 25 on.
    return SystemWork_GetBattleRank() >= Rank - PartyTalk_CountMaterial_GetNeedBtlRankDif() ? 1 : 0;
}
BATTLE_FUNCTION(PartyTalk_CountMaterial_CheckBtlRank, 2)

int32 PartyTalk_CountMaterial_InitCount(int32 Unit, int32 Side)
{
    // 1 - Side is the opposite side: for side 0 the slots 5-8 are checked. A shortage there keeps
    // the shared counter, so the time already waited for that side is not lost.
    if ((Side == 0 || Side == 1) && !PartyTalk_CountMaterial_CheckSlot(Unit, 1 - Side))
        PartyTalk_CountMaterial_ResetCount(Unit);
    return -1;
}
BATTLE_FUNCTION(PartyTalk_CountMaterial_InitCount, 2)

int32 PartyTalk_CountMaterial_GetNeedBtlRankDif()
{
    // The settings are read from row 0. Without that row the difference is 0, and the change rank
    // itself must be reached.
    const FSettingsRow* S =
        BattleRecord_FindRow<const FSettingsRow>(PLANDTID_define_battle_sys_party_talk, 0);
    return S ? S->km_need_btl_rank_dif : 0;
}
BATTLE_FUNCTION(PartyTalk_CountMaterial_GetNeedBtlRankDif, 0)

// ---------------------------------------------------------------------------
// Counter access.

int32 PartyTalk_GetNowCount(int32 WorkRow, int32 TalkType)
{
    FTalkWorkRow* W = _Work(WorkRow);
    if (!_IsTalkType(TalkType) || !W)
        return 0;
    // Training must be read through its signed field; through _Counter an off counter would come
    // back as 255 and pass for a large count.
    return TalkType == TalkTypeTraining ? W->km_training_count : _Counter(*W, TalkType);
}
BATTLE_FUNCTION(PartyTalk_GetNowCount, 2)

int32 PartyTalk_SetCount(int32 WorkRow, int32 TalkType, int32 Value)
{
    FTalkWorkRow* W = _Work(WorkRow);
    // The cast keeps the low byte: -1 becomes 255, and 300 would become 44. Limiting the value is
    // left to the caller.
    if (_IsTalkType(TalkType) && W)
        _Counter(*W, TalkType) = u_char(Value);
    return -1;
}
BATTLE_FUNCTION(PartyTalk_SetCount, 3)

int32 PartyTalk_Count_AddCount(int32 Unit, int32 TalkType, int32 N)
{
    const int32 Row = PartyTalk_GetSlabel_t_unit_party_talk(Unit);
    if (!_Work(Row) || !_IsTalkType(TalkType))
        return -1;
    // The sum is made in 64 bits so that a large N cannot overflow before the cap is applied. A
    // count of 126 plus 3 gives 129 and is stored as 127.
    const int64 Sum = int64(PartyTalk_GetNowCount(Row, TalkType)) + N;
    return PartyTalk_SetCount(Row, TalkType, int32(Min<int64>(Sum, PARTY_TALK_COUNT_MAX)));
}
BATTLE_FUNCTION(PartyTalk_Count_AddCount, 3)

int32 PartyTalk_CountMaterial_ResetCount(int32 Unit)
{
    return _SetCounter(Unit, 1, 0);
}
BATTLE_FUNCTION(PartyTalk_CountMaterial_ResetCount, 1)

int32 PartyTalk_CountEquip_ResetCount(int32 Unit)
{
    return _SetCounter(Unit, 2, 0);
}
BATTLE_FUNCTION(PartyTalk_CountEquip_ResetCount, 1)

int32 PartyTalk_CountAdvise_ResetCount(int32 Unit)
{
    return _SetCounter(Unit, TalkTypeAdvise, 0);
}
BATTLE_FUNCTION(PartyTalk_CountAdvise_ResetCount, 1)

int32 PartyTalk_CountTraining_ResetCount(int32 Unit)
{
    // Off is needed here instead of 0, because PartyTalk_MakeList_CheckCount treats a training
    // count of 0 as due.
    return _SetCounter(Unit, TalkTypeTraining, PARTY_TALK_TRAINING_OFF);
}
BATTLE_FUNCTION(PartyTalk_CountTraining_ResetCount, 1)

int32 PartyTalk_CountTraining_InitCount(int32 Unit)
{
    const FTalkWorkRow* W = PartyTalk_WorkRow(Unit);
    // Only an off counter is set to 0. From then on the training talk is due if the member has a
    // need count.
    if (W && W->km_training_count == PARTY_TALK_TRAINING_OFF)
        _SetCounter(Unit, TalkTypeTraining, 0);
    return -1;
}
BATTLE_FUNCTION(PartyTalk_CountTraining_InitCount, 1)

int32 PartyTalk_GetAdviseEndFlag(int32 Unit, int32 Type)
{
    const int32 Row = PartyTalk_GetSlabel_t_unit_party_talk(Unit);
    // The fallback of 1 stands for an advice already given, so a member without a work row is
    // never offered one.
    return _Work(Row) ? PartyTalk_GetAdviseEndFlag_Raw(Row, Type) : 1;
}
BATTLE_FUNCTION(PartyTalk_GetAdviseEndFlag, 2)

int32 PartyTalk_SetAdviseEndFlag(int32 Unit, int32 Type, int32 Value)
{
    return PartyTalk_SetAdviseEndFlag_Raw(PartyTalk_GetSlabel_t_unit_party_talk(Unit), Type, Value);
}
BATTLE_FUNCTION(PartyTalk_SetAdviseEndFlag, 3)

int32 PartyTalk_GetAdviseEndFlag_Raw(int32 WorkRow, int32 Type)
{
    const FTalkWorkRow* W = _Work(WorkRow);
    // The type is tested before the row, so a wrong type is reported even when the row is missing
    // too. It also protects the array index below.
    if (!_IsAdviseType(Type) || !W)
        return 1;
    return W->km_advise_end_flag[Type - 1];
}
BATTLE_FUNCTION(PartyTalk_GetAdviseEndFlag_Raw, 2)

int32 PartyTalk_SetAdviseEndFlag_Raw(int32 WorkRow, int32 Type, int32 Value)
{
    FTalkWorkRow* W = _Work(WorkRow);
    if (_IsAdviseType(Type) && W)
        W->km_advise_end_flag[Type - 1] = u_char(Value);
    return -1;
}
BATTLE_FUNCTION(PartyTalk_SetAdviseEndFlag_Raw, 3)

int32 PartyTalk_GetAdviseRank(int32 Unit, int32 Type)
{
    const int32 Row = PartyTalk_GetSlabel_unit_growth_party_talkmes(Unit);
    return _Mes(Row) ? PartyTalk_GetAdviseRank_Raw(Row, Type) : -1;
}
BATTLE_FUNCTION(PartyTalk_GetAdviseRank, 2)

int32 PartyTalk_GetAdviseRank_Raw(int32 MesRow, int32 Type)
{
    const FTalkMesRow* R = _Mes(MesRow);
    if (!_IsAdviseType(Type) || !R)
        return -1;
    return R->*AdviseRanks[Type - 1];
}
BATTLE_FUNCTION(PartyTalk_GetAdviseRank_Raw, 2)

int32 PartyTalk_GetOpenCategory(int32 MesRow, int32 Type)
{
    const FTalkMesRow* R = _Mes(MesRow);
    // The shared type check is not used, since it would accept types 3 and 4, which have no
    // category to open.
    if (Type != 1 && Type != 2)
    {
        Battle_Assert(0, "Invalid Jx! wrong advise_type(%d)", Type);
        return -1;
    }
    if (!R)
        return -1;
    return Type == 1 ? R->km_open_category_magic : R->km_open_category_item;
}
BATTLE_FUNCTION(PartyTalk_GetOpenCategory, 2)

// ---------------------------------------------------------------------------
// Row look-ups.

int32 PartyTalk_GetSlabel_t_unit_party_talk(int32 Unit)
{
    const FUnitParamRow* C = PartyData_Character(Unit);
    return C ? C->km_party_talk_work : -1;
}
BATTLE_FUNCTION(PartyTalk_GetSlabel_t_unit_party_talk, 1)

int32 PartyTalk_GetSlabel_unit_growth_party_talkcount(int32 Unit)
{
    const FUnitParamRow* C = PartyData_Character(Unit);
    // The count row is reached in two steps: km_btl_pc_id names the unit_battle_pc row, and that
    // row's km_talk_count names the count row. The message row is found the same way through
    // km_talk_mes.
    return C ? PartyTalk_GetSlabel_unit_growth_party_talkcount_Raw(C->km_btl_pc_id) : -1;
}
BATTLE_FUNCTION(PartyTalk_GetSlabel_unit_growth_party_talkcount, 1)

int32 PartyTalk_GetSlabel_unit_growth_party_talkcount_Raw(int32 PcRow)
{
    return _PcField(PcRow, &FPartyPcRow::km_talk_count);
}
BATTLE_FUNCTION(PartyTalk_GetSlabel_unit_growth_party_talkcount_Raw, 1)

int32 PartyTalk_GetSlabel_unit_growth_party_talkmes(int32 Unit)
{
    const FUnitParamRow* C = PartyData_Character(Unit);
    return C ? PartyTalk_GetSlabel_unit_growth_party_talkmes_Raw(C->km_btl_pc_id) : -1;
}
BATTLE_FUNCTION(PartyTalk_GetSlabel_unit_growth_party_talkmes, 1)

int32 PartyTalk_GetSlabel_unit_growth_party_talkmes_Raw(int32 PcRow)
{
    return _PcField(PcRow, &FPartyPcRow::km_talk_mes);
}
BATTLE_FUNCTION(PartyTalk_GetSlabel_unit_growth_party_talkmes_Raw, 1)

// ---------------------------------------------------------------------------
// Due and chance.

int32 PartyTalk_MakeList_GetNeedCount(int32 Unit, int32 TalkType)
{
    if (!_IsTalkType(TalkType))
        return -1;
    const FTalkCountRow* R = PartyTalk_CountRow(Unit);
    const int32 Need = R ? R->*NeedCounts[TalkType - 1] : 0;
    // A need count of 0 in the data turns the talk type off. Passed on as 0, it would make types
    // 1, 2 and 4 due at once, since their counters are never below 0.
    return Need == 0 ? -1 : Need;
}
BATTLE_FUNCTION(PartyTalk_MakeList_GetNeedCount, 2)

int32 PartyTalk_MakeList_CheckCount(int32 Unit, int32 TalkType)
{
    const int32 Need = PartyTalk_MakeList_GetNeedCount(Unit, TalkType);
    const int32 Row = PartyTalk_GetSlabel_t_unit_party_talk(Unit);
    if (Need == -1 || !_Work(Row))
        return 0;
    const int32 Count = PartyTalk_GetNowCount(Row, TalkType);
    // Training is due inside a window, the other types from a threshold on. With a need count of
    // 3, training is due at counts 0 to 3 but not at -1 or 4; the others are due from 3 upwards.
    if (TalkType == TalkTypeTraining)
        return Count >= 0 && Count <= Need ? 1 : 0;
    return Count >= Need ? 1 : 0;
}
BATTLE_FUNCTION(PartyTalk_MakeList_CheckCount, 2)

int32 PartyTalk_MakeList_GetLotPercent(int32 Unit, int32 TalkType)
{
    const int32 Row = PartyTalk_GetSlabel_unit_growth_party_talkcount(Unit);
    // This test comes before the debug override, so a member without a count row keeps a chance of
    // 0 even in debug display mode 1.
    if (!BattleRecord_FindRow<const FTalkCountRow>(PLANDTID_unit_growth_party_talkcount, Row))
        return 0;
    return PartyTalk_MakeList_GetLotPercent_Raw(Row, TalkType);
}
BATTLE_FUNCTION(PartyTalk_MakeList_GetLotPercent, 2)

int32 PartyTalk_MakeList_GetLotPercent_Raw(int32 CountRow, int32 TalkType)
{
    if (!_IsTalkType(TalkType))
        return 0;
    const FQuorPlanDatat_debug_workSt* Debug =
        BattleRecord_FindRow<const FQuorPlanDatat_debug_workSt>(PLANDTID_t_debug_work, 1);
    // The override returns before CountRow is looked at, so a direct call gets 100 for a valid
    // talk type even if that row does not exist.
    if (Debug && Debug->km_debug_disp_mode == 1)
        return 100;
    const FTalkCountRow* R =
        BattleRecord_FindRow<const FTalkCountRow>(PLANDTID_unit_growth_party_talkcount, CountRow);
    return R ? R->*LotPercents[TalkType - 1] : 0;
}
BATTLE_FUNCTION(PartyTalk_MakeList_GetLotPercent_Raw, 2)

int32 PartyTalk_MakeList_Lot(int32 Unit, int32 TalkType)
{
    // Adding 1 turns a draw of 0 to 99 into a lot of 1 to 100. The draw is made before the chance
    // is known, so it uses up a random number even at 0 percent.
    const int32 Lot = Battle_Random(100) + 1;
    const int32 Percent = PartyTalk_MakeList_GetLotPercent(Unit, TalkType);
    Battle_Trace(0, 0, "lot = %d, need_percent = %d\n", Lot, Percent);
    // With lots of 1 to 100, a chance of 0 never wins and 100 always does; a chance of 30 wins on
    // the lots 1 to 30.
    return Percent >= Lot ? 1 : 0;
}
BATTLE_FUNCTION(PartyTalk_MakeList_Lot, 2)
