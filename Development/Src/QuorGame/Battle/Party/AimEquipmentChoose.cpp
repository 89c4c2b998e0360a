// Choosing a character's aims: the aim type from its attacks, the wanted
// weapon of each slot from its aim tables, the customise way that makes it,
// the materials still short and the material help type; and the queries of
// rewards and party talk about what a character aims for.
#include "Development/Src/QuorGame/Battle/Party/AimEquipment.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/AimEquipmentRecords.h"
#include "Development/Src/QuorGame/Battle/Party/Customise.h"
#include "Development/Src/QuorGame/Battle/Party/EquipCheck.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentStyle.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/PartyCalls.h"
#include "Development/Src/QuorGame/Battle/Party/PartyTalk.h"
#include "Development/Src/QuorGame/Battle/Party/PartyLogicUtil.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitParam.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

namespace
{
using FAimWeaponRow = FQuorPlanDataunit_growth_aim_weaponSt;
using FAimCast = FQuorPlanDatat_cast_unit_growth_aim_weaponSt;
using FAimAccessoryRow = FQuorPlanDataunit_growth_aim_accessorySt;
using FAimEqRow = FQuorPlanDatadefine_battle_sys_aim_eqSt;
using FCreateRow = FQuorPlanDataoutlet_customise_createSt;
using FImproveRow = FQuorPlanDataoutlet_customise_improvingSt;

// The values are consecutive from 1: AimEquipment_SetInitUnit_AimType loops from AimBalanced to
// AimMagic and uses Type - 1 as the index into km_aim_type. Reordering them would open the wrong
// types.
constexpr int32 AimBalanced = 1;
constexpr int32 AimPhysical = 2;
constexpr int32 AimMagic = 3;
// Bits of km_action_attr. They are tested separately, so an action may carry either, both or
// neither.
constexpr int32 AttackPhysical = 0x100;
constexpr int32 AttackMagic = 0x200;
constexpr int32 StoryProgressFlag = 0;
// Below every level a created piece may have.
constexpr int32 NoCreatedLevel = -10;
// Casts searched for the worn piece (the last cast is left out).
constexpr int32 CurrentCastLast = 14;

FUnitParamRow* _Unit(int32 Unit)
{
    return PartyData_Character(Unit);
}
const FAimEqRow* _Tuning()
{
    return BattleRecord_FindRow<const FAimEqRow>(PLANDTID_define_battle_sys_aim_eq, 0);
}
// Makes an equipment key from an equipment_data row, keeping the row in the low 16 bits. A
// negative row, meaning no weapon, becomes the key -1, so a failed table lookup can be passed
// straight in.
int32 _PieceKey(int32 Row)
{
    return Row < 0 ? -1 : EQUIPMENT_KEY_PIECE | (Row & 0xFFFF);
}

// Cast record Cast of an aim row, nullptr outside the sheet or casts 0-15.
const FAimCast* _Cast(int32 Row, int32 Cast)
{
    if (!BattleRecord_FindRow<const FAimWeaponRow>(PLANDTID_unit_growth_aim_weapon, Row) || Cast < 0 ||
        Cast >= AIM_CAST_COUNT)
        return nullptr;
    return static_cast<const FAimCast*>(PlanSheet_GetCastRecord(PLANDTID_unit_growth_aim_weapon, Row, Cast));
}

// Whether the piece's direction flags leave it out of an aim type, and
// whether they match it.
bool _DirectionExcludes(const FEquipmentDataRow& E, int32 Type)
{
    // The flags only rule a piece out. A physical aim refuses a magic-directed piece but does not
    // ask for a physical flag, so a piece with neither flag suits each type. A balanced aim
    // refuses a piece with either flag set.
    switch (Type)
    {
        case AimPhysical:
            return E.km_direction_mgc == 1;
        case AimMagic:
            return E.km_direction_butsu == 1;
        case AimBalanced:
            return E.km_direction_mgc == 1 || E.km_direction_butsu == 1;
        default:
            return false;
    }
}

int32 _CheckCanEquipKey(int32 Unit, int32 Slot, int32 Key)
{
    // Breed and character limits hold for each slot, so they are tested before the slot's own
    // rule. The EquipWeaponCheck calls answer nonzero for a refusal, while this function returns 1
    // when the piece may be worn. Slots outside 0-3 give 0.
    if (EquipWeaponCheck_CanNotEquip_BreedOnly(PlayerUnit_GetBreed(Unit), Key) ||
        EquipWeaponCheck_CanNotEquip_CharaOnly(Unit, Key))
        return 0;
    switch (Slot)
    {
        case 0:
            return EquipWeaponCheck_CanNotEquip_Main(Key) == 0 ? 1 : 0;
        case 1:
            // The sub slot has an extra condition: a piece that counts as two-handed for this
            // character cannot go there.
            return EquipWeaponCheck_CanNotEquip_Sub(Unit, Key) == 0 && Weapon_CheckTwoHanded(Unit, Key) == 0
                       ? 1
                       : 0;
        case 2:
        case 3:
            return EquipWeaponCheck_CanNotEquip_Accessory(Key) == 0 ? 1 : 0;
        default:
            return 0;
    }
}
} // namespace

// ---------------------------------------------------------------------------
// Aim type.

int32 AimEquipment_SetAim_CountAttack_Raw(int32 Unit, int32 Action)
{
    const auto* A =
        BattleRecord_FindRow<const FQuorPlanDatabattle_action_dataSt>(PLANDTID_battle_action_data, Action);
    if (!A)
        return -1;
    // The physical bit is tested first, so an action with both bits adds one physical attack and
    // no magic one. An action with neither bit is not counted.
    if (A->km_action_attr & AttackPhysical)
        AimEquipment_SetAim_CountAttack_AddCount(Unit, 0);
    else if (A->km_action_attr & AttackMagic)
        AimEquipment_SetAim_CountAttack_AddCount(Unit, 1);
    return -1;
}
BATTLE_FUNCTION(AimEquipment_SetAim_CountAttack_Raw, 2)

int32 AimEquipment_SetAim_CountAttack(int32 BattleUnit, int32 Action)
{
    const FUnitBattleRow* U = BattleRecord_FindRow<const FUnitBattleRow>(PLANDTID_t_unit_battle, BattleUnit);
    // Only battle units tied to a party character are counted. km_id_pc is the t_unit_param row
    // that holds the counters.
    if (U && U->km_id_pc != -1)
        AimEquipment_SetAim_CountAttack_Raw(U->km_id_pc, Action);
    return -1;
}
BATTLE_FUNCTION(AimEquipment_SetAim_CountAttack, 2)

int32 Script_AimEquipment_SetAim_CountAttack(int32 BattleUnit, int32 Action)
{
    return AimEquipment_SetAim_CountAttack(BattleUnit, Action);
}
BATTLE_FUNCTION(Script_AimEquipment_SetAim_CountAttack, 2)

int32 AimEquipment_SetAim_ChangeAimType(int32 Unit)
{
    FUnitParamRow* C = _Unit(Unit);
    const FAimEqRow* T = _Tuning();
    if (!C || !T)
        return 0;
    const int32 Battles = SystemWork_GetBattleCount_Encount();
    // Wait until km_aim_type_battles encounters have passed since the last change of type. With a
    // setting of 10 and a last change at battle 25, nothing happens before battle 35.
    if (Battles < appWrapAdd(T->km_aim_type_battles, C->km_previous_btl_count))
        return 0;
    // Without a counted attack there is no share to judge, and the divisions below need a total
    // above zero.
    const int32 Total = appWrapAdd(C->km_phy_atk_count, C->km_mgc_atk_count);
    if (Total <= 0)
        return 0;
    // Shares are whole percentages rounded down: 2 physical attacks out of 3 give 66, which meets
    // a km_phy_share of 60 but not one of 67. The physical share is tested first and wins if both
    // thresholds are met; if neither is met the type becomes balanced.
    const int32 New = appWrapMul(C->km_phy_atk_count, 100) / Total >= T->km_phy_share   ? AimPhysical
                      : appWrapMul(C->km_mgc_atk_count, 100) / Total >= T->km_mgc_share ? AimMagic
                                                                                        : AimBalanced;
    // A type not yet opened for this character is refused and the old one stays.
    // km_previous_btl_count is not moved, so the next call may try again at once.
    if (!AimEquipment_SetAim_IsOpenedAimType(Unit, New))
        return 0;
    const int32 Old = C->km_aim_type;
    C->km_aim_type = u_char(New);
    if (New == Old)
        return 0;
    // The waiting period restarts only on a real change. Confirming the old type leaves the count
    // alone, so later calls keep judging the attack shares.
    C->km_previous_btl_count = Battles;
    return 1;
}
BATTLE_FUNCTION(AimEquipment_SetAim_ChangeAimType, 1)

int32 AimEquipment_SetInitUnit_AimType(int32 Unit)
{
    FUnitParamRow* C = _Unit(Unit);
    const FPartyPcRow* P = PartyData_PcRow(Unit);
    if (!C)
        return -1;
    // Opens the types whose flag in the character's party row is 1. Without such a row no type is
    // opened here, yet the loop's end still leads to the balanced start below.
    for (int32 Type = AimBalanced; P && Type <= AimMagic; ++Type)
        if (P->km_aim_type[Type - 1] == 1)
            AimEquipment_SetAim_OpenAimType(Unit, Type);
    // Written directly, without asking whether balanced was opened, so the character has a valid
    // type for the aim table lookups that follow.
    C->km_aim_type = AimBalanced;
    return -1;
}
BATTLE_FUNCTION(AimEquipment_SetInitUnit_AimType, 1)

// ---------------------------------------------------------------------------
// Wanted weapons.

int32 AimEquipment_GetAimWeapon_Raw(int32 Unit, int32 Cast, int32 Type, int32 Slot)
{
    // The aim type selects the row of the aim table and the cast selects the step within it. The
    // result is an equipment_data row, not a key; callers turn it into a key with _PieceKey.
    const FAimCast* R = _Cast(AimEquipment_GetSlabel_unit_growth_aim_weapon_AddAimType(Unit, Type), Cast);
    if (!R)
        return -1;
    if (Slot == 0)
        return R->km_main_weapon;
    // A two-handed main weapon leaves no hand for a sub weapon, so the cast's sub entry is
    // ignored. The -1 returned then looks like an empty entry;
    // AimEquipment_SetAim_GetNewCastNumber checks the main weapon again to tell the two apart.
    if (Slot == 1)
        return R->km_main_weapon >= 0 && Weapon_CheckTwoHanded_Raw(Unit, R->km_main_weapon)
                   ? -1
                   : R->km_sub_weapon;
    return -1;
}
BATTLE_FUNCTION(AimEquipment_GetAimWeapon_Raw, 4)

int32 AimEquipment_GetAimWeapon(int32 Unit, int32 Slot)
{
    const FUnitParamRow* C = _Unit(Unit);
    FAimWeaponSide S;
    // A cast of -1 means the slot has no step of the aim table. That is also the state _FreshAim
    // leaves when it takes a weapon from the extra search, so the wanted weapon id can be set
    // while this returns -1.
    if (!C || !AimEq_Side(_Unit(Unit), Slot, S) || *S.Cast == -1)
        return -1;
    return AimEquipment_GetAimWeapon_Raw(Unit, *S.Cast, C->km_aim_type, Slot);
}
BATTLE_FUNCTION(AimEquipment_GetAimWeapon, 2)

int32 AimEquipment_GetChangeBtlRank(int32 Unit, int32 Slot)
{
    FAimWeaponSide S;
    if (!AimEq_Side(_Unit(Unit), Slot, S) || *S.Cast == -1)
        return -1;
    const FAimCast* R = _Cast(AimEquipment_GetSlabel_unit_growth_aim_weapon(Unit), *S.Cast);
    return R ? R->km_change_btl_rank : -1;
}
BATTLE_FUNCTION(AimEquipment_GetChangeBtlRank, 2)

int32 AimEquipment_SetAim_CheckCanEquip(int32 Unit, int32 Slot, int32 Row)
{
    return Equipment_FindRow(Row) ? _CheckCanEquipKey(Unit, Slot, _PieceKey(Row)) : 0;
}
BATTLE_FUNCTION(AimEquipment_SetAim_CheckCanEquip, 3)

int32 AimEquipment_SetAim_GetNewCastNumber(int32 Unit, int32 Start, int32 Type, int32 Slot)
{
    // Walks the casts upward from Start and returns the first whose weapon is allowed and ranks
    // above the slot's current rank. With rank 3 and casts of ranks 2, 3 and 5, the answer is the
    // third, cast 2. It returns -1 when the casts run out, and stores nothing itself.
    const int32 Rank = AimEquipment_GetUnitEqRank(Unit, Slot);
    const int32 AimRow = AimEquipment_GetSlabel_unit_growth_aim_weapon_AddAimType(Unit, Type);
    for (int32 Cast = Max(Start, 0); Cast < AIM_CAST_COUNT; ++Cast)
    {
        const int32 W = AimEquipment_GetAimWeapon_Raw(Unit, Cast, Type, Slot);
        // An empty entry is normally skipped. For the sub slot, a cast with a two-handed main
        // weapon is a valid stop even though it wants no sub weapon, so the cast number is
        // returned and the caller's weapon lookup then yields -1.
        if (W == -1)
        {
            const FAimCast* R = _Cast(AimRow, Cast);
            if (Slot == 1 && R && R->km_main_weapon >= 0 &&
                Weapon_CheckTwoHanded_Raw(Unit, R->km_main_weapon))
                return Cast;
            continue;
        }
        // Weapons flagged as not to be aimed for are passed over before the equip check, so they
        // do not trigger the data report below.
        if (Weapon_GetNotAimFlag_Raw(W) != 0)
            continue;
        // A table entry the character cannot wear is reported as bad data. The else keeps such a
        // cast from being returned; the search goes on with the next one.
        if (!AimEquipment_SetAim_CheckCanEquip(Unit, Slot, W))
            Battle_Assert(
                0,
                "Invalid Data in unit_growth_aim_weapon, Slabel_sUNIT_PARAM_WORK = %d, aim_type = %d, "
                "cast = %d, aim_slot = %d",
                Unit, Type, Cast, Slot);
        else if (Rank < Weapon_GetEqRank_Raw(W))
            return Cast;
    }
    return -1;
}
BATTLE_FUNCTION(AimEquipment_SetAim_GetNewCastNumber, 4)

int32 AimEquipment_SetAim_SetNewCast(int32 Unit, int32 Slot)
{
    const FUnitParamRow* C = _Unit(Unit);
    const int32 Cast = AimEquipment_GetCastNumber(Unit, Slot);
    // A slot without a cast cannot advance. AimEquipment_SetAim_SetNewAimWeapon therefore raises
    // -1 to 0 before it calls this.
    if (!C || Cast < 0)
        return -1;
    // The search starts one past the current cast, so the same step is not chosen twice. When no
    // later cast qualifies, -1 is stored as the slot's cast and returned.
    const int32 Next = AimEquipment_SetAim_GetNewCastNumber(Unit, Cast + 1, C->km_aim_type, Slot);
    AimEquipment_SetCastNumber(Unit, Slot, Next);
    return Next;
}
BATTLE_FUNCTION(AimEquipment_SetAim_SetNewCast, 2)

int32 AimEquipment_SetInit_GetCurrentEqCastNumber(int32 Unit, int32 Slot)
{
    // Looks for the worn piece in three consecutive rows of the character's aim table, whatever
    // the current aim type. _FreshAim uses only whether the answer is -1, that is, whether the
    // worn piece lies outside the tables.
    const int32 Worn = Equipment_RowOfKey(AimEquipment_GetNowEq(Unit, Slot));
    const int32 First = AimEquipment_GetSlabel_unit_growth_aim_weapon(Unit);
    if (Worn < 0 || First < 0 || (Slot != 0 && Slot != 1))
        return -1;
    int32 Found = -1;
    for (int32 Row = First; Row < First + 3; ++Row)
        for (int32 Cast = 0; Cast <= CurrentCastLast; ++Cast)
            if (const FAimCast* R = _Cast(Row, Cast))
                if ((Slot == 0 ? R->km_main_weapon : R->km_sub_weapon) == Worn)
                    Found = Max(Found, Cast);
    return Found;
}
BATTLE_FUNCTION(AimEquipment_SetInit_GetCurrentEqCastNumber, 2)

int32 AimEquipment_SetInitUnit_AimEq_GetCastNumber(int32 Unit, int32 Slot)
{
    return AimEquipment_SetAim_GetNewCastNumber(Unit, 0, AimEquipment_GetAimType(Unit), Slot);
}
BATTLE_FUNCTION(AimEquipment_SetInitUnit_AimEq_GetCastNumber, 2)

// ---------------------------------------------------------------------------
// Customise way.

namespace
{
// Scans a whole recipe sheet and appends the key of each accepted recipe to the candidate list.
// Returns 1 if at least one was added. The base bits in the key let ItemKey_Sheet later tell
// creation recipes from improvement ones.
template <class T, class F> int32 _Collect(int32 Sheet, int32 KeyBase, F Accept)
{
    int32 bAdded = 0;
    const int32 Count = PartyData_RowCount(Sheet);
    for (int32 Row = 0; Row < Count; ++Row)
    {
        const T& R = *BattleRecord_FindRow<const T>(Sheet, Row);
        const int32 Key = KeyBase | Row;
        // The append has a side effect, so it must stay last in the condition: only recipes that
        // match and need no unbuyable material may reach it. Once the list is full the append
        // gives 0 and further matches are dropped, while bAdded keeps its value.
        if (Accept(R) && !AimEquipment_SetAim_SelectCustomiseWay_Impro_CheckNoBuy(Key) &&
            AimEquipment_SetAim_SelectCustomiseWay_SetTempWork(Key))
            bAdded = 1;
    }
    return bAdded;
}
const s_int* _Candidates()
{
    auto* R = BattleRecord_FindRow<const FQuorPlanDatat_temp_workSt>(PLANDTID_t_temp_work, 0);
    return R ? R->km_value : nullptr;
}
// The list is filled from the front without gaps, so the index of the first empty entry is the
// count: entry 3 empty means candidates 0 to 2. No empty entry means all sixteen are used. A
// missing work row counts as zero, which keeps the loops below from reading a null list.
int32 _CandidateCount()
{
    const int32 Void = AimEquipment_SetAim_SelectCustomiseWay_GetTempVoidSlot();
    return !_Candidates() ? 0 : Void < 0 ? AIM_WAY_CANDIDATES : Void;
}
} // namespace

int32 AimEquipment_SetAim_SelectCustomiseWay_ImproFirst(int32 WornKey, int32 AimKey)
{
    // Accepts only recipes that turn the worn piece itself into the wanted one, so no other base
    // piece has to be found.
    return _Collect<FImproveRow>(PLANDTID_outlet_customise_improving, EQUIPMENT_KEY_IMPROVE_RECIPE,
                                 [=](const FImproveRow& R)
                                 { return R.km_create_item == AimKey && R.km_base_eq == WornKey; });
}
BATTLE_FUNCTION(AimEquipment_SetAim_SelectCustomiseWay_ImproFirst, 2)

int32 AimEquipment_SetAim_SelectCustomiseWay_CreateOnly(int32 AimKey)
{
    // These recipes also satisfy AimEquipment_SetAim_SelectCustomiseWay_Create. Running this pass
    // earlier is what gives the km_auto_only ones precedence over ordinary creations.
    return _Collect<FCreateRow>(PLANDTID_outlet_customise_create, EQUIPMENT_KEY_CREATE_RECIPE,
                                [=](const FCreateRow& R)
                                { return R.km_create_item == AimKey && R.km_auto_only == 1; });
}
BATTLE_FUNCTION(AimEquipment_SetAim_SelectCustomiseWay_CreateOnly, 1)

int32 AimEquipment_SetAim_SelectCustomiseWay_Create(int32 AimKey)
{
    return _Collect<FCreateRow>(PLANDTID_outlet_customise_create, EQUIPMENT_KEY_CREATE_RECIPE,
                                [=](const FCreateRow& R) { return R.km_create_item == AimKey; });
}
BATTLE_FUNCTION(AimEquipment_SetAim_SelectCustomiseWay_Create, 1)

int32 AimEquipment_SetAim_SelectCustomiseWay_Impro(int32 AimKey)
{
    // Accepts any base piece. A way found here can require a piece the character does not wear,
    // which AimEquipment_GetNeedBaseEq then names.
    return _Collect<FImproveRow>(PLANDTID_outlet_customise_improving, EQUIPMENT_KEY_IMPROVE_RECIPE,
                                 [=](const FImproveRow& R) { return R.km_create_item == AimKey; });
}
BATTLE_FUNCTION(AimEquipment_SetAim_SelectCustomiseWay_Impro, 1)

int32 AimEquipment_SetAim_SelectCustomiseWay_GetTempWork_Create_GetLvMax()
{
    // An empty list leaves NoCreatedLevel as the answer, which
    // AimEquipment_SetAim_SelectCustomiseWay_GetTempWork_Create reads as no candidate.
    int32 Best = NoCreatedLevel;
    for (int32 I = 0, N = _CandidateCount(); I < N; ++I)
        Best = Max(Best, CustomiseCreate_GetCreateItemLv(ItemKey_Row(_Candidates()[I])));
    return Best;
}
BATTLE_FUNCTION(AimEquipment_SetAim_SelectCustomiseWay_GetTempWork_Create_GetLvMax, 0)

int32 AimEquipment_SetAim_SelectCustomiseWay_GetTempWork_Create_GetLvMaxCount(int32 Level)
{
    int32 Count = 0;
    for (int32 I = 0, N = _CandidateCount(); I < N; ++I)
        Count += CustomiseCreate_GetCreateItemLv(ItemKey_Row(_Candidates()[I])) == Level ? 1 : 0;
    return Count;
}
BATTLE_FUNCTION(AimEquipment_SetAim_SelectCustomiseWay_GetTempWork_Create_GetLvMaxCount, 1)

int32 AimEquipment_SetAim_SelsectCustomiseWay_GetTempWork_Create_Raw(int32 Level, int32 N)
{
    // N counts from zero among the candidates of this level only. The && keeps N from dropping on
    // other levels: with levels 3, 5, 5, Level 5 and N 1, the third key is returned.
    for (int32 I = 0, Count = _CandidateCount(); I < Count; ++I)
        if (CustomiseCreate_GetCreateItemLv(ItemKey_Row(_Candidates()[I])) == Level && N-- == 0)
            return _Candidates()[I];
    return -1;
}
BATTLE_FUNCTION(AimEquipment_SetAim_SelsectCustomiseWay_GetTempWork_Create_Raw, 2)

int32 AimEquipment_SetAim_SelectCustomiseWay_GetTempWork_Create()
{
    // Finds the highest created level, counts the candidates that reach it, then draws one of them
    // at random. With levels 2, 4 and 4 the draw is between the last two. The candidate list must
    // not change between these calls, or the drawn number may no longer match an entry.
    const int32 Level = AimEquipment_SetAim_SelectCustomiseWay_GetTempWork_Create_GetLvMax();
    if (Level <= NoCreatedLevel)
        return -1;
    const int32 Count = AimEquipment_SetAim_SelectCustomiseWay_GetTempWork_Create_GetLvMaxCount(Level);
    return AimEquipment_SetAim_SelsectCustomiseWay_GetTempWork_Create_Raw(Level, Battle_Random(Count));
}
BATTLE_FUNCTION(AimEquipment_SetAim_SelectCustomiseWay_GetTempWork_Create, 0)

int32 AimEquipment_SetAim_SelectCustomiseWay_GetTempWork_Impro()
{
    // Improvements are drawn from the whole list without comparing levels. The empty list is
    // answered first so that no draw is made from zero entries.
    const int32 Count = _CandidateCount();
    return Count == 0 ? -1 : _Candidates()[Battle_Random(Count)];
}
BATTLE_FUNCTION(AimEquipment_SetAim_SelectCustomiseWay_GetTempWork_Impro, 0)

int32 AimEquipment_SetAim_SelectCustomiseWay_GetTempWork()
{
    if (_CandidateCount() == 0)
        return -1;
    // The first key can speak for the whole list because AimEquipment_SetAim_SelectCustomiseWay
    // stops at the first pass that adds something, and each pass reads one recipe sheet. Mixing
    // sheets in the list would break this choice.
    switch (ItemKey_Sheet(_Candidates()[0]))
    {
        case PLANDTID_outlet_customise_create:
            return AimEquipment_SetAim_SelectCustomiseWay_GetTempWork_Create();
        case PLANDTID_outlet_customise_improving:
            return AimEquipment_SetAim_SelectCustomiseWay_GetTempWork_Impro();
        default:
            return -1;
    }
}
BATTLE_FUNCTION(AimEquipment_SetAim_SelectCustomiseWay_GetTempWork, 0)

int32 AimEquipment_SetAim_SelectCustomiseWay(int32 WornKey, int32 AimKey)
{
    // The passes append to a shared list, so leftovers from an earlier choice must be cleared
    // first.
    AimEquipment_SetAim_SelectCustomiseWay_InitTempWork();
    // The order is the preference: improve the worn piece, create by an auto-only recipe, create
    // by any recipe, improve any base piece. The && chain runs a pass only when the earlier ones
    // added nothing. A recipe that needs an unbuyable material does not count, so the search falls
    // through to the next pass.
    if (!AimEquipment_SetAim_SelectCustomiseWay_ImproFirst(WornKey, AimKey) &&
        !AimEquipment_SetAim_SelectCustomiseWay_CreateOnly(AimKey) &&
        !AimEquipment_SetAim_SelectCustomiseWay_Create(AimKey) &&
        !AimEquipment_SetAim_SelectCustomiseWay_Impro(AimKey))
        return -1;
    return AimEquipment_SetAim_SelectCustomiseWay_GetTempWork();
}
BATTLE_FUNCTION(AimEquipment_SetAim_SelectCustomiseWay, 2)

int32 AimEquipment_SetAim_SetCustomise(int32 Unit, int32 Slot)
{
    // Works out the way from the wanted weapon id and the worn piece, so the weapon id must be
    // stored before this is called. The way becomes -1 when nothing is wanted or no recipe fits.
    FAimWeaponSide S;
    if (!AimEq_Side(_Unit(Unit), Slot, S))
        return -1;
    *S.Way = *S.Weapon == -1
                 ? -1
                 : AimEquipment_SetAim_SelectCustomiseWay(AimEquipment_GetNowEq(Unit, Slot), *S.Weapon);
    return *S.Way;
}
BATTLE_FUNCTION(AimEquipment_SetAim_SetCustomise, 2)

int32 AimEquipment_SetAim_CheckMaterialIsNoBuy(int32 Key)
{
    // Only keys of the material sheet can carry the flag. Any other key, and a material without a
    // row, counts as buyable.
    if (ItemKey_Sheet(Key) != PLANDTID_item_material)
        return 0;
    const auto* M =
        BattleRecord_FindRow<const FQuorPlanDataitem_materialSt>(PLANDTID_item_material, ItemKey_Row(Key));
    return M ? M->km_no_buy_flag : 0;
}
BATTLE_FUNCTION(AimEquipment_SetAim_CheckMaterialIsNoBuy, 1)

int32 AimEquipment_SetAim_SelectCustomiseWay_Impro_CheckNoBuy(int32 RecipeKey)
{
    // Despite its name it serves both recipe kinds: _Collect calls it with creation keys as well
    // as improvement keys. One flagged material is enough to refuse the recipe.
    for (int32 I = 1; I <= CUSTOMISE_MATERIALS; ++I)
        if (AimEquipment_SetAim_CheckMaterialIsNoBuy(
                CustomiseCommon_GetNeedMaterial_from_CustomiseWayGlobalkey(RecipeKey, I)) == 1)
            return 1;
    return 0;
}
BATTLE_FUNCTION(AimEquipment_SetAim_SelectCustomiseWay_Impro_CheckNoBuy, 1)

int32 AimEquipment_GetNeedCustomiseMaterial(int32 Way, int32 I)
{
    return CustomiseCommon_GetNeedMaterial_from_CustomiseWayGlobalkey(Way, I);
}
BATTLE_FUNCTION(AimEquipment_GetNeedCustomiseMaterial, 2)

int32 AimEquipment_GetNeedCustomiseMaterialNum(int32 Way, int32 I)
{
    return CustomiseCommon_GetNeedNum_from_CustomiseWayGlobalkey(Way, I);
}
BATTLE_FUNCTION(AimEquipment_GetNeedCustomiseMaterialNum, 2)

int32 AimEquipment_GetNeedBaseEq_Raw(int32 RecipeRow)
{
    return CustomiseImpro_GetBaseEq(RecipeRow);
}
BATTLE_FUNCTION(AimEquipment_GetNeedBaseEq_Raw, 1)

int32 AimEquipment_GetNeedBaseEq(int32 Unit, int32 Slot)
{
    FAimWeaponSide S;
    if (!AimEq_Side(_Unit(Unit), Slot, S) || ItemKey_Sheet(*S.Way) != PLANDTID_outlet_customise_improving)
        return -1;
    return AimEquipment_GetNeedBaseEq_Raw(ItemKey_Row(*S.Way));
}
BATTLE_FUNCTION(AimEquipment_GetNeedBaseEq, 2)

// ---------------------------------------------------------------------------
// Needed materials.

int32 AimEquipment_SetAim_SetInitShortMaterial(int32 Unit, int32 Slot)
{
    FUnitParamRow* C = _Unit(Unit);
    if (Slot != 0 && Slot != 1)
        return -1;
    for (int32 I = 0; I < REWARD_NEED_COUNT; ++I)
        if (const FAimMaterialSlot S = AimEq_ShortSlot(C, AimEq_FirstShortSlot(Slot) + I))
        {
            *S.Item = -1;
            *S.Count = 0;
        }
    return -1;
}
BATTLE_FUNCTION(AimEquipment_SetAim_SetInitShortMaterial, 2)

int32 AimEquipment_SetAim_SetNeedMaterial(int32 Unit, int32 Slot)
{
    FAimWeaponSide Side;
    FUnitParamRow* C = _Unit(Unit);
    if (!AimEq_Side(C, Slot, Side))
        return -1;
    // Without a way nothing is needed, so the keys and counts of this side are emptied instead of
    // keeping those of an earlier aim.
    if (*Side.Way == -1)
        return AimEquipment_SetAim_SetInitShortMaterial(Unit, Slot);
    // Only the material keys are written; the counts keep their old values until
    // AimEquipment_SetAim_SetNeedMaterialNum runs. Recipe materials are numbered from 1, hence I +
    // 1.
    for (int32 I = 0; I < REWARD_NEED_COUNT; ++I)
        *AimEq_ShortSlot(C, AimEq_FirstShortSlot(Slot) + I).Item =
            CustomiseCommon_GetNeedMaterial_from_CustomiseWayGlobalkey(*Side.Way, I + 1);
    return -1;
}
BATTLE_FUNCTION(AimEquipment_SetAim_SetNeedMaterial, 2)

namespace
{
// What the slot's way needs of a material (0 none), and what is carried.
int32 _Need(int32 Unit, int32 Key, int32 Slot)
{
    // Uses the first material of the way that matches the key. A material the way does not use
    // gives 0, which lets _Prefer treat it as no demand.
    const int32 Way = AimEquipment_GetCustomiseWay(Unit, Slot);
    for (int32 I = 1; I <= CUSTOMISE_MATERIALS; ++I)
        if (CustomiseCommon_GetNeedMaterial_from_CustomiseWayGlobalkey(Way, I) == Key)
            return CustomiseCommon_GetNeedNum_from_CustomiseWayGlobalkey(Way, I);
    return 0;
}
int32 _Carried(int32 Unit, int32 Key)
{
    // The lookup answers -1 for a material that is not carried. Used as it is, that would add one
    // to the short count, so it is raised to 0.
    return Max(AimEquipment_GetHaveNum_from_ItemGlobalkey(Unit, Key), 0);
}
void _SetShort(int32 Unit, int32 Slot, int32 Key, int32 Count)
{
    // When this side does not name the material there is no short slot to write, and the count is
    // dropped.
    const int32 Short = AimEquipment_GetShortMaterialSlot(Unit, Slot, Key);
    if (Short > 0)
        AimEquipment_SetShortNum_Raw(Unit, Short, Count);
}
// Short counts when the carried materials go to First before Second.
int32 _Prefer(int32 Unit, int32 Key, int32 First, int32 Second)
{
    // Example: First needs 5 and Second needs 4. With 7 carried, First is short 0 and the 2 left
    // over reduce Second to 2. With 3 carried, First is short 2 and Second the full 4.
    const int32 NeedFirst = _Need(Unit, Key, First);
    const int32 NeedSecond = _Need(Unit, Key, Second);
    const int32 Have = _Carried(Unit, Key);
    if (Have > NeedFirst)
    {
        _SetShort(Unit, First, Key, 0);
        _SetShort(Unit, Second, Key, NeedSecond - (Have - NeedFirst));
    }
    else
    {
        _SetShort(Unit, First, Key, NeedFirst - Have);
        _SetShort(Unit, Second, Key, NeedSecond);
    }
    return -1;
}
} // namespace

int32 AimEquipment_SetAim_SetNeedMaterialNum_Raw(int32 Unit, int32 Key, int32 Slot)
{
    // For a material only one slot needs: the whole carried amount counts towards it. Carrying
    // more than needed passes on a negative count, for example need 3 and have 5 gives -2.
    _SetShort(Unit, Slot, Key, _Need(Unit, Key, Slot) - _Carried(Unit, Key));
    return -1;
}
BATTLE_FUNCTION(AimEquipment_SetAim_SetNeedMaterialNum_Raw, 3)

int32 AimEquipment_SetAim_SetNeedMaterialNum_PreferMain(int32 Unit, int32 Key)
{
    return _Prefer(Unit, Key, 0, 1);
}
BATTLE_FUNCTION(AimEquipment_SetAim_SetNeedMaterialNum_PreferMain, 2)

int32 AimEquipment_SetAim_SetNeedMaterialNum_PreferSub(int32 Unit, int32 Key)
{
    return _Prefer(Unit, Key, 1, 0);
}
BATTLE_FUNCTION(AimEquipment_SetAim_SetNeedMaterialNum_PreferSub, 2)

int32 AimEquipment_SetAim_SetNeedMaterialNum_MainAndSub(int32 Unit, int32 Key)
{
    // The sub aim is served first only when it is in help mode 2 or 3 and the main aim is not. In
    // the other cases, including both in those modes, the main aim gets the carried materials
    // first.
    if (AimEquipment_GetNowHelpMode(Unit, 0) < 2 && AimEquipment_GetNowHelpMode(Unit, 1) > 1)
        return AimEquipment_SetAim_SetNeedMaterialNum_PreferSub(Unit, Key);
    return AimEquipment_SetAim_SetNeedMaterialNum_PreferMain(Unit, Key);
}
BATTLE_FUNCTION(AimEquipment_SetAim_SetNeedMaterialNum_MainAndSub, 2)

int32 AimEquipment_SetAim_SetNeedMaterialNum(int32 Unit)
{
    FUnitParamRow* C = _Unit(Unit);
    // Visits the short slots of both sides, so the material keys and customise ways must be set
    // beforehand. A material wanted by both sides is met twice, but the counts are recomputed from
    // the same inputs and come out the same.
    for (int32 Slot = 1; C && Slot <= 2 * REWARD_NEED_COUNT; ++Slot)
    {
        const int32 Key = *AimEq_ShortSlot(C, Slot).Item;
        if (Key == -1)
            continue;
        const bool bMain = AimEquipment_GetShortMaterialSlot(Unit, 0, Key) > 0;
        const bool bSub = AimEquipment_GetShortMaterialSlot(Unit, 1, Key) > 0;
        // A shared material needs the joint calculation. Counting each side alone would use the
        // same carried pieces twice and make both shortages too small.
        if (bMain && bSub)
            AimEquipment_SetAim_SetNeedMaterialNum_MainAndSub(Unit, Key);
        else
            AimEquipment_SetAim_SetNeedMaterialNum_Raw(Unit, Key, bMain ? 0 : 1);
        // Reserves a carried slot with count 0 for a needed material the character does not have
        // yet, so that later pieces have a place. The inner if skips this when there is no slot to
        // give.
        if (AimEquipment_GetHaveSlot(Unit, Key) < 0)
            if (const FAimMaterialSlot Have = AimEq_HaveSlot(C, AimEquipment_FindVoidUnitItemSlot(Unit)))
            {
                *Have.Item = Key;
                *Have.Count = 0;
            }
    }
    return -1;
}
BATTLE_FUNCTION(AimEquipment_SetAim_SetNeedMaterialNum, 1)

int32 AimEquipment_GetMaterialHelpType(int32 Unit, int32 Slot)
{
    const FEquipmentDataRow* W =
        Equipment_FindRow(Equipment_RowOfKey(AimEquipment_GetAimWeaponId(Unit, Slot)));
    if (!W)
        return 0;
    const int32 Progress = Battle_Builtin(EBuiltin::_Prog_GetGlobalFlag, 1, StoryProgressFlag);
    const int32 Help = Battle_Builtin(EBuiltin::_Prog_GetGlobalFlag, 1, AIM_HELP_FLAG);
    const int32 BattleRank = SystemWork_GetBattleRank();
    // The cast may set its own rank for changing the weapon. -1 means it sets none, and the
    // weapon's equipment rank is used instead.
    int32 ChangeRank = AimEquipment_GetChangeBtlRank(Unit, Slot);
    if (ChangeRank == -1)
        ChangeRank = W->km_eq_rank;
    // The forced branch applies once the battle rank has reached the forced rank, unless the
    // weapon is exempt. It still waits for the weapon's story release, and gives 3 only while the
    // help flag is 0; with another value the decision falls through to the test below.
    if (BattleRank >= AimEquipment_GetForcedBtlRank(ChangeRank) && W->km_ignore_force_replace != 1)
    {
        if (Progress < W->km_release_progress)
            return 0;
        if (Help == 0)
            return 3;
    }
    // Once the weapon is released, help flag 0 allows help for any rank, while 1 allows it only up
    // to the battle rank: with battle rank 6, a weapon of rank 4 gives 2 and one of rank 8 gives
    // 0. Other flag values give 0.
    if (Progress >= W->km_release_progress && (Help == 0 || (Help == 1 && W->km_eq_rank <= BattleRank)))
        return 2;
    return 0;
}
BATTLE_FUNCTION(AimEquipment_GetMaterialHelpType, 2)

// ---------------------------------------------------------------------------
// New aims.

namespace
{
// The sub slot follows a two-handed main aim: same cast, nothing wanted.
void _SubFollowsMain(int32 Unit)
{
    // The main cast must already be final, because it is copied here. The shared cast makes the
    // next sub search continue from the main aim's step. The way and short materials are cleared
    // too, so no needs of an earlier sub aim remain.
    FUnitParamRow* C = _Unit(Unit);
    C->km_aim_sub = C->km_aim_main;
    C->km_aim_sub_weapon_id = -1;
    C->km_aim_sub_customise = -1;
    AimEquipment_SetAim_SetInitShortMaterial(Unit, 1);
}
bool _IsTwoHandedAim(int32 Unit, int32 Key)
{
    // The key test comes first so that the two-handed check is only asked about equipment keys,
    // not about a wanted weapon of -1.
    return ItemCheck_IsEquipment(Key) && Weapon_CheckTwoHanded(Unit, Key) == 1;
}
} // namespace

int32 AimEquipment_SetAim_SetNewAimWeapon(int32 Unit, int32 Slot)
{
    FAimWeaponSide S;
    if (!AimEq_Side(_Unit(Unit), Slot, S))
        return -1;
    // Clears the old needs before a new aim is chosen. The new material keys are filled in further
    // down, but their counts stay 0 here; AimEquipment_SetAim_SetNeedMaterialNum has to be run to
    // get the real shortages.
    AimEquipment_SetAim_SetInitShortMaterial(Unit, Slot);
    *S.NeedMoney = 0;
    int32 Wanted = -1;
    bool bFound = false;
    // A slot that is not on a step of the aim table first tries the extra search. If it finds a
    // weapon, that weapon is taken and the table step below is skipped.
    if (*S.Cast == -1)
    {
        Wanted = L_AimEquipment_SetAim_SearchExAim(Unit, Slot);
        bFound = Wanted != -1;
    }
    if (!bFound)
    {
        // AimEquipment_SetAim_SetNewCast refuses a negative cast. After this the search begins at
        // cast 1.
        if (*S.Cast == -1)
            *S.Cast = 0;
        const int32 Cast = AimEquipment_SetAim_SetNewCast(Unit, Slot);
        Wanted = Cast < 0 ? -1 : _PieceKey(AimEquipment_GetAimWeapon(Unit, Slot));
    }
    *S.Weapon = Wanted;
    // Reads the wanted weapon just stored, and must run before the needed materials, which are
    // taken from the way it chooses.
    AimEquipment_SetAim_SetCustomise(Unit, Slot);
    if (_IsTwoHandedAim(Unit, Wanted))
        _SubFollowsMain(Unit);
    AimEquipment_SetAim_SetNeedMaterial(Unit, Slot);
    *S.HelpMode = u_char(AimEquipment_GetMaterialHelpType(Unit, Slot));
    // Comes last because the reset asks whether materials are short, which depends on the new aim.
    AimEquipment_SetAim_PartyTalkCountReset(Unit);
    return -1;
}
BATTLE_FUNCTION(AimEquipment_SetAim_SetNewAimWeapon, 2)

int32 AimEquipment_SetAim_SetNewAimWeapon_NextCast(int32 Unit, int32 Slot)
{
    return AimEquipment_SetAim_SetNewAimWeapon(Unit, Slot);
}
BATTLE_FUNCTION(AimEquipment_SetAim_SetNewAimWeapon_NextCast, 2)

int32 AimEquipment_SetAim_SetNewAimWeapon_ChangedAimType(int32 Unit)
{
    // The new aim type must already be stored, since the fresh aims are picked from its table row.
    // Those fresh aims do not set the help modes, so they are worked out afterwards, from the new
    // weapons and casts.
    AimEquipment_SetInitUnit_AimEq(Unit);
    for (int32 Slot = 0; Slot < 2; ++Slot)
        AimEquipment_SetHelpMode(Unit, Slot, AimEquipment_GetMaterialHelpType(Unit, Slot));
    AimEquipment_SetAim_PartyTalkCountReset(Unit);
    return -1;
}
BATTLE_FUNCTION(AimEquipment_SetAim_SetNewAimWeapon_ChangedAimType, 1)

namespace
{
// Step 2 of fresh aims for one slot: the wanted weapon and its cast.
void _FreshAim(int32 Unit, int32 Slot)
{
    FAimWeaponSide S;
    // The result is not tested here; AimEquipment_SetInitUnit_AimEq_Raw has already turned away a
    // bad character or slot.
    AimEq_Side(_Unit(Unit), Slot, S);
    // The extra search is made only when the worn piece is in none of the character's three aim
    // rows. If it finds a weapon, only the weapon id is written and the cast stays as it was, -1
    // when called from AimEquipment_SetInitUnit_AimEq. Otherwise the table is searched from cast
    // 0.
    const int32 Extra = AimEquipment_SetInit_GetCurrentEqCastNumber(Unit, Slot) == -1
                            ? L_AimEquipment_SetAim_SearchExAim(Unit, Slot)
                            : -1;
    if (Extra != -1)
        *S.Weapon = Extra;
    else
    {
        *S.Cast = s_char(AimEquipment_SetInitUnit_AimEq_GetCastNumber(Unit, Slot));
        *S.Weapon = *S.Cast < 0 ? -1 : _PieceKey(AimEquipment_GetAimWeapon(Unit, Slot));
    }
}
} // namespace

int32 AimEquipment_SetInitUnit_AimEq_Raw(int32 Unit, int32 Slot)
{
    FAimWeaponSide S;
    if (!AimEq_Side(_Unit(Unit), Slot, S))
        return -1;
    _FreshAim(Unit, Slot);
    AimEquipment_SetAim_SetCustomise(Unit, Slot);
    return -1;
}
BATTLE_FUNCTION(AimEquipment_SetInitUnit_AimEq_Raw, 2)

int32 AimEquipment_SetInitUnit_AimEq(int32 Unit)
{
    FUnitParamRow* C = _Unit(Unit);
    if (!C)
        return -1;
    // Both slots are cleared before either is chosen. A two-handed main aim ends the second loop
    // early, and the sub slot's needed money would otherwise keep its old value.
    for (int32 Slot = 0; Slot < 2; ++Slot)
    {
        FAimWeaponSide S;
        AimEq_Side(C, Slot, S);
        *S.Cast = -1;
        *S.Weapon = *S.Way = -1;
        *S.NeedMoney = 0;
        AimEquipment_SetAim_SetInitShortMaterial(Unit, Slot);
    }
    for (int32 Slot = 0; Slot < 2; ++Slot)
    {
        AimEquipment_SetInitUnit_AimEq_Raw(Unit, Slot);
        // The needed materials come from the way the call above has just chosen, so the two cannot
        // be swapped.
        AimEquipment_SetAim_SetNeedMaterial(Unit, Slot);
        if (Slot == 0 && _IsTwoHandedAim(Unit, C->km_aim_main_weapon_id))
        {
            _SubFollowsMain(Unit);
            // Going on to the sub slot would search for a weapon of its own and overwrite what
            // _SubFollowsMain has set.
            break;
        }
    }
    return -1;
}
BATTLE_FUNCTION(AimEquipment_SetInitUnit_AimEq, 1)

int32 AimEquipment_SetInitUnit(int32 Unit)
{
    // The order matters: the type selects the aim table row, the aims name the needed materials,
    // and only then can the shortages be counted for both slots together.
    AimEquipment_SetInitUnit_AimType(Unit);
    AimEquipment_SetInitUnit_AimEq(Unit);
    AimEquipment_SetAim_SetNeedMaterialNum(Unit);
    return -1;
}
BATTLE_FUNCTION(AimEquipment_SetInitUnit, 1)

int32 AimEquipment_SetInit()
{
    const int32 Count = PartyData_RowCount(PLANDTID_t_unit_param);
    // Row 0 of t_unit_param is left out; AimEquipment_SetAim_PartyTalkCountReset likewise ignores
    // unit 0.
    for (int32 Unit = 1; Unit < Count; ++Unit)
        AimEquipment_SetInitUnit(Unit);
    return -1;
}
BATTLE_FUNCTION(AimEquipment_SetInit, 0)

int32 Script_AimEquipment_SetInit()
{
    return AimEquipment_SetInit();
}
BATTLE_FUNCTION(Script_AimEquipment_SetInit, 0)

int32 AimEquipment_SetAim_PartyTalkCountReset(int32 Unit)
{
    const FUnitParamRow* C = _Unit(Unit);
    if (!C || Unit == 0 || C->km_party_talk_work == -1 || !PartyTalk_CheckIsPartyMember(Unit))
        return -1;
    PartyTalk_CountEquip_ResetCount(Unit);
    // The equipment talk count is reset in any case, the material count only if one of the two
    // kinds reports no short material. If both do, the reset simply runs twice.
    for (const int32 Kind : {1, 0})
        if (PartyTalk_CountMaterial_CheckShortMaterial(Unit, Kind) == 0)
            PartyTalk_CountMaterial_ResetCount(Unit);
    return -1;
}
BATTLE_FUNCTION(AimEquipment_SetAim_PartyTalkCountReset, 1)

// ---------------------------------------------------------------------------
// Queries for rewards and talk.

int32 AimEquipment_CheckIsAimWeapon_GetAimCast_Raw(int32 Unit, int32 Slot, int32 Row)
{
    const FUnitParamRow* C = _Unit(Unit);
    const int32 Cast = (Slot == 0 || Slot == 1) ? AimEquipment_GetCastNumber(Unit, Slot) : -1;
    if (!C || Cast == -1 ||
        AimEquipment_GetSlabel_unit_growth_aim_weapon_AddAimType(Unit, C->km_aim_type) == -1)
        return -1;
    // Searches from the last cast down to the current one, so the highest matching step is
    // returned and steps already passed do not count. With the current cast at 4, a weapon at
    // casts 2 and 7 gives 7, and one only at cast 2 gives -1.
    for (int32 K = AIM_CAST_COUNT - 1; K >= Cast; --K)
        if (AimEquipment_GetAimWeapon_Raw(Unit, K, C->km_aim_type, Slot) == Row)
            return K;
    return -1;
}
BATTLE_FUNCTION(AimEquipment_CheckIsAimWeapon_GetAimCast_Raw, 3)

int32 AimEquipment_CheckIsAimWeapon_GetAimCast(int32 Unit, int32 Slot, int32 Key)
{
    const int32 Row = Equipment_RowOfKey(Key);
    // A key that is not a piece must stop here. Passed on as -1, it would match empty table
    // entries and look like a wanted weapon.
    return Row < 0 ? -1 : AimEquipment_CheckIsAimWeapon_GetAimCast_Raw(Unit, Slot, Row);
}
BATTLE_FUNCTION(AimEquipment_CheckIsAimWeapon_GetAimCast, 3)

int32 AimEquipment_CheckIsAimWeapon(int32 Unit, int32 Key, int32 Level)
{
    // A piece counts if it is at the current or a later step of either slot's table, or if it is
    // the worn weapon at a higher level: wearing it at level 2 makes an offered level 4 wanted.
    for (int32 Slot = 0; Slot < 2; ++Slot)
        if (AimEquipment_CheckIsAimWeapon_GetAimCast(Unit, Slot, Key) != -1 ||
            AimEquipment_CheckIsNowEqHighLevel(Unit, Slot, Key, Level))
            return 1;
    return 0;
}
BATTLE_FUNCTION(AimEquipment_CheckIsAimWeapon, 3)

int32 AimEquipment_CheckIsAimWeapon2(int32 Unit, int32 Key, int32 Level)
{
    // Widens AimEquipment_CheckIsAimWeapon with pieces outside the aim table that would still
    // improve the main or sub slot. Level matters only to the first test.
    return AimEquipment_CheckIsAimWeapon(Unit, Key, Level) ||
                   AimEquipment_CheckIsAimWeaponEX_Main(Unit, Key) ||
                   AimEquipment_CheckIsAimWeaponEX_Sub(Unit, Key)
               ? 1
               : 0;
}
BATTLE_FUNCTION(AimEquipment_CheckIsAimWeapon2, 3)

namespace
{
int32 _ExtraAim(int32 Unit, int32 Slot, int32 Key)
{
    // Accepts a piece of the same category size row as the worn one, with a strictly higher rank
    // and a direction the aim type does not exclude. Worn rank 3 accepts rank 4 but not another
    // rank 3. An empty slot gives 0, as there is nothing to compare with.
    const FEquipmentDataRow* New = Equipment_FindRow(Equipment_RowOfKey(Key));
    const FEquipmentDataRow* Worn = Equipment_FindRow(Equipment_RowOfKey(AimEquipment_GetNowEq(Unit, Slot)));
    if (!New || !Worn || New->km_eq_rank == 0 || Worn->km_eq_rank >= New->km_eq_rank ||
        Worn->km_category_size_row != New->km_category_size_row)
        return 0;
    return _DirectionExcludes(*New, AimEquipment_GetAimType(Unit)) ? 0 : 1;
}
} // namespace

int32 AimEquipment_CheckIsAimWeaponEX_Main(int32 Unit, int32 Key)
{
    return _ExtraAim(Unit, 0, Key);
}
BATTLE_FUNCTION(AimEquipment_CheckIsAimWeaponEX_Main, 2)

int32 AimEquipment_CheckIsAimWeaponEX_Sub(int32 Unit, int32 Key)
{
    return _ExtraAim(Unit, 1, Key);
}
BATTLE_FUNCTION(AimEquipment_CheckIsAimWeaponEX_Sub, 2)

int32 AimEquipment_GetAimAccessoryType_Raw(int32 Row)
{
    const FAimAccessoryRow* R =
        BattleRecord_FindRow<const FAimAccessoryRow>(PLANDTID_unit_growth_aim_accessory, Row);
    return R ? Equipment_AcceAimTypeOfFlags(R->km_param_flag) : -1;
}
BATTLE_FUNCTION(AimEquipment_GetAimAccessoryType_Raw, 1)

int32 AimEquipment_GetAimAccessoryType(int32 Unit, int32 Type, int32 Slot)
{
    const int32 First = AimEquipment_GetSlabel_unit_growth_aim_accessory(Unit, Slot);
    // The accessory table has two candidate rows per slot here. With First at 10, rows 10 and 11
    // are compared with the aim type.
    for (int32 Row = First; First >= 0 && Row < First + 2; ++Row)
    {
        const FAimAccessoryRow* R =
            BattleRecord_FindRow<const FAimAccessoryRow>(PLANDTID_unit_growth_aim_accessory, Row);
        if (R && R->km_aim_type == Type)
            return AimEquipment_GetAimAccessoryType_Raw(Row);
    }
    // When neither row is meant for this aim type, the first row serves as the default.
    return AimEquipment_GetAimAccessoryType_Raw(First);
}
BATTLE_FUNCTION(AimEquipment_GetAimAccessoryType, 3)

int32 AimEquipment_ChangeEq_Accessory_CheckAimType(int32 Unit, int32 Slot, int32 Row)
{
    // Two kinds of type meet here: the character's aim type picks the aim table row, whose flags
    // give an accessory type, and that is compared with the accessory type of equipment row Row.
    return AimEquipment_GetAimAccessoryType(Unit, AimEquipment_GetAimType(Unit), Slot) ==
                   Weapon_GetAcceAimType_Raw(Row)
               ? 1
               : 0;
}
BATTLE_FUNCTION(AimEquipment_ChangeEq_Accessory_CheckAimType, 3)
