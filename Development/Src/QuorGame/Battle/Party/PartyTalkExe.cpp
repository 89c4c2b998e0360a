/*
 * Carries out what an answer to a party talk leads to, given a row of the talk list and the number
 * of the answer. PartyTalk_Exe reads the unit and talk type from the row and sends equipment and
 * advice talks down separate paths; other types end without effect. The equipment path hands a
 * piece from the party store to the unit, then refreshes parameters and skill growth. The advice
 * path first settles whether the answer acts at all, then opens a skill category or a new aim
 * type, and the latter recomputes the aimed weapons and the money still needed.
 */
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/AimEquipment.h"
#include "Development/Src/QuorGame/Battle/Party/BattleReward.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Party/PartyTalk.h"
#include "Development/Src/QuorGame/Battle/Party/PartyTalkRows.h"
#include "Development/Src/QuorGame/Battle/Party/RewardItems.h"
#include "Development/Src/QuorGame/Battle/Party/SkillGrowth.h"
#include "Development/Src/QuorGame/Battle/Unit/EquipmentValue.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

namespace
{
using FWeaponStoreRow = FQuorPlanDatat_party_equipment_weaponSt;
using FAccessoryStoreRow = FQuorPlanDatat_party_equipment_accessorySt;

constexpr int32 TalkEquip = 2;
constexpr int32 TalkAdvise = 4;
constexpr int32 ExeCoinToss = 2;
constexpr int32 SideMain = 0;
constexpr int32 SideSub = 1;

const FTalkMesRow* _Mes(int32 MesRow)
{
    return PartyTalk_MesRowAt(MesRow);
}
int32 _MesRowOf(int32 Unit)
{
    return PartyTalk_GetSlabel_unit_growth_party_talkmes(Unit);
}
bool _IsAnswer(int32 Answer)
{
    return PartyTalk_IsType(Answer, 3, "Invalid res_id (%d)");
}
// An exe id as it is, a coin toss for 2.
int32 _Decide(int32 ExeId)
{
    if (ExeId != ExeCoinToss)
        return ExeId;
    // A draw of 49 gives 50 and acts, a draw of 50 gives 51 and does not. The toss is made anew on
    // each call, so a caller has to ask once and keep the result.
    return Battle_Random(100) + 1 <= 50 ? 1 : 0;
}
// A byte of the answer in an advice type's table (exe id or aim type).
int32 _AdviseByte(int32 MesRow, int32 Type, bool bOpenAimType, int32 Answer)
{
    const FTalkMesRow* R = _Mes(MesRow);
    // The answer must be checked before it serves as an index: answers count from 1 and the arrays
    // from 0, so answer 0 would become a huge size_t.
    if (!_IsAnswer(Answer) || !R)
        return 0;
    const FTalkMessages& M = PartyTalk_AdviseMessages(Type);
    u_char FTalkMesRow::*Field = (bOpenAimType ? M.OpenAimType : M.Exe)[size_t(Answer - 1)];
    // A null member pointer marks an answer without a column in this table. It reads as 0, which
    // callers take as no action.
    return Field ? R->*Field : 0;
}
// The accessory slot that a special accessory takes: accessory 1 when its
// worn piece ranks below accessory 2's, else accessory 2.
int32 _SpecialSlot(const FUnitParamRow& C)
{
    // Ranks 3 and 5 give slot 2, while ranks 4 and 4 give slot 3, since a tie is not below.
    return Weapon_GetEqRank(C.km_eq_accessory1) < Weapon_GetEqRank(C.km_eq_accessory2) ? 2 : 3;
}
// The aim type that the answer of an equipment advice (type 3 or 4) opens,
// when it is another than the member's.
int32 _OpenNewAimType(int32 Unit, int32 Type, int32 Answer)
{
    const FUnitParamRow* C = PartyData_Character(Unit);
    const int32 AimType = PartyTalk_ExeAdvise_GetOpenAimType(Unit, Type, Answer);
    // Aim type 0 means that the answer opens nothing. The member's present type is skipped too, so
    // its aimed weapons and needed money are left as they are.
    if (C && AimType != 0 && AimType != C->km_aim_type)
        PartyTalk_ExeAdvise_ExeOpenAimType(Unit, AimType);
    return -1;
}
} // namespace

int32 Script_PartyTalk_Exe(int32 Row, int32 Answer)
{
    return PartyTalk_Exe(Row, Answer);
}
BATTLE_FUNCTION(Script_PartyTalk_Exe, 2)

int32 PartyTalk_Exe(int32 Row, int32 Answer)
{
    // A unit of -1 stands for a free row as well as for a row outside the list, so neither gets as
    // far as the dispatch.
    if (PartyTalk_Exe_GetUnitId(Row) == -1)
        return -1;
    const int32 Type = PartyTalk_Exe_GetTalkType(Row);
    if (Type == TalkEquip)
        PartyTalk_ExeEquip(Row, Answer);
    else if (Type == TalkAdvise)
        PartyTalk_ExeAdvise(Row, Answer);
    return -1;
}
BATTLE_FUNCTION(PartyTalk_Exe, 2)

// The entry reads (-1, or 0 for the types, for a row outside the list).
#define VDK_PARTY_TALK_ENTRY_READS(X)                                                                        \
    X(PartyTalk_Exe_GetUnitId, km_unit_id, -1)                                                               \
    X(PartyTalk_Exe_GetTalkType, km_talk_type, 0)                                                            \
    X(PartyTalk_Exe_GetAdviseType, km_advise_type, 0)                                                        \
    X(PartyTalk_Exe_GetEqWork, km_eq_work, -1)                                                               \
    X(PartyTalk_Exe_GetAimEqSlotKind, km_aim_eq_slot_kind, -1)                                               \
    X(PartyTalk_Exe_GetAimEqCast, km_aim_eq_cast, -1)
#define VDK_PARTY_TALK_ENTRY_READ(Name, Field, Default)                                                      \
    int32 Name(int32 Row)                                                                                    \
    {                                                                                                        \
        const FTalkListRow* L = PartyTalk_ListRow(Row);                                                      \
        return L ? int32(L->Field) : Default;                                                                \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 1)
VDK_PARTY_TALK_ENTRY_READS(VDK_PARTY_TALK_ENTRY_READ)
#undef VDK_PARTY_TALK_ENTRY_READ

// ---------------------------------------------------------------------------
// Equipment talk.

int32 PartyTalk_ExeEquip(int32 Row, int32 Answer)
{
    const int32 Unit = PartyTalk_Exe_GetUnitId(Row);
    const int32 PartyKey = PartyTalk_Exe_GetEqWork(Row);
    const FUnitParamRow* C = PartyData_Character(Unit);
    // The exe id must be exactly 1. Equipment talks have no coin toss, so a 2 does nothing here.
    if (!C || !_Mes(_MesRowOf(Unit)) || PartyTalk_ExeEquip_GetExeId_Raw(_MesRowOf(Unit), Answer) != 1)
        return -1;
    // C points at the unit's live record, so the worn pieces are copied out before the hand-over
    // replaces them; SkillGrowth_ByChangeEquip is given this former state.
    const int32 OldMain = AimEquipment_GetNowEq(Unit, SideMain);
    const int32 OldSub = AimEquipment_GetNowEq(Unit, SideSub);
    const int32 OldAccessory1 = C->km_eq_accessory1;
    const int32 OldAccessory2 = C->km_eq_accessory2;
    int32 bHanded = 0;
    if (ItemKey_Sheet(PartyKey) == PLANDTID_t_party_equipment_weapon)
        bHanded = PartyTalk_ExeEquip_WeaponNew(Unit, Row);
    else if (ItemKey_Sheet(PartyKey) == PLANDTID_t_party_equipment_accessory)
        bHanded = PartyTalk_ExeEquip_Accessory(Unit, ItemKey_Row(PartyKey));
    if (bHanded)
    {
        // Runs after a successful hand-over: the parameters are refreshed first, then skill growth
        // gets the four former pieces.
        PlayerUnit_UpdateParam_WhenEquipChange(Unit);
        SkillGrowth_ByChangeEquip(Unit, OldMain, OldSub, OldAccessory1, OldAccessory2);
    }
    return -1;
}
BATTLE_FUNCTION(PartyTalk_ExeEquip, 2)

int32 PartyTalk_ExeEquip_GetExeId_Raw(int32 MesRow, int32 Answer)
{
    const FTalkMesRow* R = _Mes(MesRow);
    // An equipment talk has two answers, not three as advice has. This test precedes the row test,
    // so a wrong answer is reported even when the message row is missing.
    if (Answer != 1 && Answer != 2)
    {
        Battle_Assert(0, "Invalid res_id (%d)", Answer);
        return 0;
    }
    if (!R)
        return 0;
    return Answer == 1 ? R->km_exe_id_equip_1 : R->km_exe_id_equip_2;
}
BATTLE_FUNCTION(PartyTalk_ExeEquip_GetExeId_Raw, 2)

int32 PartyTalk_ExeEquip_GetExeId(int32 Unit, int32 Answer)
{
    const int32 MesRow = _MesRowOf(Unit);
    return _Mes(MesRow) ? PartyTalk_ExeEquip_GetExeId_Raw(MesRow, Answer) : 0;
}
BATTLE_FUNCTION(PartyTalk_ExeEquip_GetExeId, 2)

int32 PartyTalk_ExeEquip_WeaponNew(int32 Unit, int32 Row)
{
    // The slot kind and cast were settled when the list was built and this unit was chosen; they
    // are passed on here, not worked out again.
    return PartyTalk_ExeEquip_WeaponNew_Raw(Unit, ItemKey_Row(PartyTalk_Exe_GetEqWork(Row)),
                                            PartyTalk_Exe_GetAimEqSlotKind(Row),
                                            PartyTalk_Exe_GetAimEqCast(Row));
}
BATTLE_FUNCTION(PartyTalk_ExeEquip_WeaponNew, 2)

int32 PartyTalk_ExeEquip_WeaponNew_Raw(int32 Unit, int32 StoreRow, int32 SlotKind, int32 Cast)
{
    const FWeaponStoreRow* S =
        BattleRecord_FindRow<const FWeaponStoreRow>(PLANDTID_t_party_equipment_weapon, StoreRow);
    if (!S || S->km_globalkey == -1)
        return 0;
    // A result other than 0 means that the weapon was not taken over. The store row is then left
    // alone, so the piece stays with the party.
    if (BattleReward_SetReserve_GetPersonal_SetEq_WeaponNew_Raw(Unit, SlotKind, S->km_globalkey, S->km_level,
                                                                S->km_exp, Cast, 0) != 0)
        return 0;
    // Deletion comes last because S points into this row: key, level and experience have to be
    // read before it goes.
    ItemDel_PartyEquip_Weapon(StoreRow);
    return 1;
}
BATTLE_FUNCTION(PartyTalk_ExeEquip_WeaponNew_Raw, 4)

// The accessory that the handed piece replaces goes back to the store (into
// the row the piece leaves), so that nothing is lost.
int32 PartyTalk_ExeEquip_Accessory(int32 Unit, int32 StoreRow)
{
    FUnitParamRow* C = PartyData_Character(Unit);
    const FAccessoryStoreRow* S =
        BattleRecord_FindRow<const FAccessoryStoreRow>(PLANDTID_t_party_equipment_accessory, StoreRow);
    if (!C || !S || S->km_globalkey == -1)
        return 0;
    // Copied out because the row behind S is deleted below while the key belongs to the piece
    // being handed over.
    const int32 Key = S->km_globalkey;
    const int32 Old[2] = {C->km_eq_accessory1, C->km_eq_accessory2};
    // The owner of a special accessory gets it put straight into the slot from _SpecialSlot. Other
    // accessories, and a special one going to somebody else, pass through the reward code, which
    // can refuse them.
    if (PartyTalk_ExeEquip_CheckEquipSpAcce(Unit, Key))
        AimEquipment_ChangeEq_Accessory_SetUnitAcce(Unit, _SpecialSlot(*C), Key);
    else if (BattleReward_SetReserve_GetPersonal_Accessory(Unit, Key) != 0)
        return 0;
    // Must come before the replaced piece is added, or a full store would have no row for it.
    ItemDel_PartyEquip_Accessory(StoreRow);
    const int32 Now[2] = {C->km_eq_accessory1, C->km_eq_accessory2};
    // With keys 40 and 50 worn before and 40 and 60 after, the first slot is unchanged and 50 goes
    // back. A slot that was empty (-1) returns nothing.
    for (int32 I = 0; I < 2; ++I)
        if (Old[I] != -1 && Old[I] != Now[I])
            Reward_AddItem_EquipmentAccessory(Old[I]);
    return 1;
}
BATTLE_FUNCTION(PartyTalk_ExeEquip_Accessory, 2)

int32 PartyTalk_ExeEquip_CheckEquipSpAcce(int32 Unit, int32 Key)
{
    // Ordinary accessories have owner -1, which matches no real unit row, so they give 0.
    return Key != -1 && PartyTalk_SpecialAccessoryOwner(Key) == Unit ? 1 : 0;
}
BATTLE_FUNCTION(PartyTalk_ExeEquip_CheckEquipSpAcce, 2)

int32 PartyTalk_ExeEquip_ChangeWeapon()
{
    return 1;
}
BATTLE_FUNCTION(PartyTalk_ExeEquip_ChangeWeapon, 0)

// ---------------------------------------------------------------------------
// Advice talk.

int32 PartyTalk_ExeAdvise(int32 Row, int32 Answer)
{
    const int32 Unit = PartyTalk_Exe_GetUnitId(Row);
    const int32 Type = PartyTalk_Exe_GetAdviseType(Row);
    // Asked once on purpose of the coin toss: for magic and item advice a second call could give
    // the other result.
    if (!PartyTalk_ExeAdvise_GetExeId(Unit, Type, Answer))
        return -1;
    switch (Type)
    {
        case 1:
            return PartyTalk_ExeAdvise_Magic(Unit);
        case 2:
            return PartyTalk_ExeAdvise_Item(Unit);
        case 3:
            return PartyTalk_ExeAdvise_Eq01(Unit, Answer);
        case 4:
            return PartyTalk_ExeAdvise_Eq02(Unit, Answer);
        // GetExeId returns 0 for types outside 1 to 4, so they have already left the function
        // above.
        default:
            Battle_Assert(0, "Invalid advise type (%d)", Type);
            return -1;
    }
}
BATTLE_FUNCTION(PartyTalk_ExeAdvise, 2)

int32 PartyTalk_ExeAdvise_GetExeId(int32 Unit, int32 Type, int32 Answer)
{
    const int32 MesRow = _MesRowOf(Unit);
    if (!_Mes(MesRow))
        return 0;
    if (!_IsAnswer(Answer))
        return 0;
    switch (Type)
    {
        case 1:
            return _Decide(PartyTalk_ExeAdvise_GetExeId_Magic(MesRow, Answer));
        case 2:
            return _Decide(PartyTalk_ExeAdvise_GetExeId_Item(MesRow, Answer));
        case 3:
            return PartyTalk_ExeAdvise_GetExeId_Eq01(MesRow, Answer);
        case 4:
            return PartyTalk_ExeAdvise_GetExeId_Eq02(MesRow, Answer);
        default:
            Battle_Assert(0, "Invalid advise type (%d)", Type);
            return 0;
    }
}
BATTLE_FUNCTION(PartyTalk_ExeAdvise_GetExeId, 3)

int32 PartyTalk_ExeAdvise_GetExeId_Magic(int32 MesRow, int32 Answer)
{
    return _AdviseByte(MesRow, 1, false, Answer);
}
BATTLE_FUNCTION(PartyTalk_ExeAdvise_GetExeId_Magic, 2)

int32 PartyTalk_ExeAdvise_GetExeId_Item(int32 MesRow, int32 Answer)
{
    return _AdviseByte(MesRow, 2, false, Answer);
}
BATTLE_FUNCTION(PartyTalk_ExeAdvise_GetExeId_Item, 2)

int32 PartyTalk_ExeAdvise_GetOpenAimType_Eq01(int32 MesRow, int32 Answer)
{
    return _AdviseByte(MesRow, 3, true, Answer);
}
BATTLE_FUNCTION(PartyTalk_ExeAdvise_GetOpenAimType_Eq01, 2)

int32 PartyTalk_ExeAdvise_GetOpenAimType_Eq02(int32 MesRow, int32 Answer)
{
    return _AdviseByte(MesRow, 4, true, Answer);
}
BATTLE_FUNCTION(PartyTalk_ExeAdvise_GetOpenAimType_Eq02, 2)

int32 PartyTalk_ExeAdvise_GetExeId_Eq01(int32 MesRow, int32 Answer)
{
    // This advice has no exe id of its own: the answer acts when it has an aim type other than 0.
    // Aim type 2 therefore gives 1, and no toss follows.
    return PartyTalk_ExeAdvise_GetOpenAimType_Eq01(MesRow, Answer) != 0 ? 1 : 0;
}
BATTLE_FUNCTION(PartyTalk_ExeAdvise_GetExeId_Eq01, 2)

int32 PartyTalk_ExeAdvise_GetExeId_Eq02(int32 MesRow, int32 Answer)
{
    return PartyTalk_ExeAdvise_GetOpenAimType_Eq02(MesRow, Answer) != 0 ? 1 : 0;
}
BATTLE_FUNCTION(PartyTalk_ExeAdvise_GetExeId_Eq02, 2)

int32 PartyTalk_ExeAdvise_GetOpenAimType(int32 Unit, int32 Type, int32 Answer)
{
    // Advice types 1 and 2 open a category and have no aim type, so they are turned away like
    // unknown ones.
    if (Type != 3 && Type != 4)
    {
        Battle_Assert(0, "Invalid advise_type(%d)", Type);
        return 0;
    }
    return _AdviseByte(_MesRowOf(Unit), Type, true, Answer);
}
BATTLE_FUNCTION(PartyTalk_ExeAdvise_GetOpenAimType, 3)

int32 PartyTalk_ExeAdvise_Magic(int32 Unit)
{
    return PartyTalk_ExeAdvise_ExeOpenCategory(Unit, PartyTalk_ExeAdvise_GetOpenCategory(Unit, 1));
}
BATTLE_FUNCTION(PartyTalk_ExeAdvise_Magic, 1)

int32 PartyTalk_ExeAdvise_Item(int32 Unit)
{
    return PartyTalk_ExeAdvise_ExeOpenCategory(Unit, PartyTalk_ExeAdvise_GetOpenCategory(Unit, 2));
}
BATTLE_FUNCTION(PartyTalk_ExeAdvise_Item, 1)

int32 PartyTalk_ExeAdvise_ExeOpenCategory(int32 Unit, int32 Category)
{
    // A category of -1 comes from a unit without a message row or an advice without a category;
    // nothing is opened then.
    if (Category == -1)
        return -1;
    Battle_Trace(0, 0, "open category :: unit = %d, category = %d\n", Unit, Category);
    SkillGrowth_OpenCategory(Unit, Category);
    return -1;
}
BATTLE_FUNCTION(PartyTalk_ExeAdvise_ExeOpenCategory, 2)

int32 PartyTalk_ExeAdvise_GetOpenCategory(int32 Unit, int32 Type)
{
    const int32 MesRow = _MesRowOf(Unit);
    return _Mes(MesRow) ? PartyTalk_GetOpenCategory(MesRow, Type) : -1;
}
BATTLE_FUNCTION(PartyTalk_ExeAdvise_GetOpenCategory, 2)

int32 PartyTalk_ExeAdvise_Eq01(int32 Unit, int32 Answer)
{
    return _OpenNewAimType(Unit, 3, Answer);
}
BATTLE_FUNCTION(PartyTalk_ExeAdvise_Eq01, 2)

int32 PartyTalk_ExeAdvise_Eq02(int32 Unit, int32 Answer)
{
    return _OpenNewAimType(Unit, 4, Answer);
}
BATTLE_FUNCTION(PartyTalk_ExeAdvise_Eq02, 2)

int32 PartyTalk_ExeAdvise_ExeOpenAimType(int32 Unit, int32 AimType)
{
    FUnitParamRow* C = PartyData_Character(Unit);
    if (!C)
        return -1;
    // Opening sets the flag of the new type and leaves those of the others as they were. A type
    // outside 1 to 3 sets no flag but is still stored below.
    if (AimType == 1)
        C->km_heikin_open = 1;
    else if (AimType == 2)
        C->km_phy_open = 1;
    else if (AimType == 3)
        C->km_mgc_open = 1;
    // The type must be stored before the call below, which chooses new aim weapons for the changed
    // type.
    C->km_aim_type = u_char(AimType);
    return PartyTalk_ExeAdvise_SetAimEq(Unit);
}
BATTLE_FUNCTION(PartyTalk_ExeAdvise_ExeOpenAimType, 2)

// Sums of count x price are taken in 64 bits and held at the money cap.
int32 PartyTalk_ExeAdvise_SetAimEq(int32 Unit)
{
    // The order matters: the new aim weapons decide which materials are short, and those shortages
    // feed the sums further down.
    AimEquipment_SetAim_SetNewAimWeapon_ChangedAimType(Unit);
    AimEquipment_SetAim_SetNeedMaterialNum(Unit);
    FUnitParamRow* C = PartyData_Character(Unit);
    if (!C)
        return -1;

    // Cleared before the steps for base weapon, materials and fix run in that order. Mode 0 runs
    // none of them and leaves 0, mode 1 leaves out the materials.
    C->km_need_money_main = 0;
    const int32 MainMode = C->km_need_money_mode_main;
    const int32 MainBase = AimEquipment_GetNeedBaseEq(Unit, SideMain);
    if (MainMode != 0 && MainBase != -1 && MainBase != AimEquipment_GetNowEq(Unit, SideMain))
        AimEquipment_SellMode_SetShortMoney_BaseEq_Raw(Unit, SideMain, MainBase);
    if (MainMode > 1)
        AimEquipment_SellMode_SetShortMoney_Material(Unit, SideMain);
    if (MainMode != 0)
        AimEquipment_SellMode_SetShortMoney_Fix(Unit, SideMain);

    C->km_need_money_sub = 0;
    const int32 SubMode = C->km_need_money_mode_sub;
    int32 Need = 0;
    const int32 SubBase = AimEquipment_GetNeedBaseEq(Unit, SideSub);
    // A base weapon counts if one is needed and it is not the one worn. Mode 1 takes the full buy
    // price, higher modes a fifth but at least 1: 1234 gives 246, while 3 / 5 = 0 is raised to 1.
    if (SubMode != 0 && SubBase != -1 && SubBase != AimEquipment_GetNowEq(Unit, SideSub))
        Need = PartyData_HoldMoney(
            Need +
            Max(SubMode > 1 ? ItemCommon_GetBuyPrice(SubBase) / 5 : ItemCommon_GetBuyPrice(SubBase), 1));
    // Slots 5 to 8 hold the sub weapon's materials. Three short at price 12 add 3 * (12 / 5) = 6.
    // Materials without a price are left out, and the int64 cast keeps the product from
    // overflowing before the cap applies.
    if (SubMode > 1)
        for (int32 Slot = 5; Slot <= 8; ++Slot)
        {
            const int32 Material = AimEquipment_GetShortMaterial_Raw(Unit, Slot);
            const int32 Short = AimEquipment_GetShortNum_Raw(Unit, Slot);
            const int32 Price = ItemCommon_GetBuyPrice(Material);
            if (Material != -1 && Short > 0 && Price > 0)
                Need = PartyData_HoldMoney(Need + int64(Short) * Max(Price / 5, 1));
        }
    if (SubMode == 0)
        return -1;
    // Money in hand comes off first, down to 0 at the lowest: a need of 800 with 500 held leaves
    // 300.
    if (C->km_money > 0)
        Need = Max(appWrapSub(Need, C->km_money), 0);
    int32 Surplus = 0;
    // A negative shortage is a surplus, counted at its sell price. Four spare at 25 give 0 - (-4)
    // * 25 = 100, which lowers a need of 300 to 200; a larger surplus stops at 0.
    for (int32 Slot = 5; Slot <= 8; ++Slot)
    {
        const int32 Short = AimEquipment_GetShortNum_Raw(Unit, Slot);
        const int32 Price = ItemCommon_GetSellPrice(AimEquipment_GetShortMaterial_Raw(Unit, Slot));
        if (Short < 0 && Price > 0)
            Surplus = PartyData_HoldMoney(Surplus - int64(Short) * Price);
    }
    C->km_need_money_sub = Max(appWrapSub(Need, Surplus), 0);
    return -1;
}
BATTLE_FUNCTION(PartyTalk_ExeAdvise_SetAimEq, 1)
