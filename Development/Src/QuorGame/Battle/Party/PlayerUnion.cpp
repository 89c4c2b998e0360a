/*
 * Keeps the party union rows in step with the characters placed in them and derives each union's
 * name and values from those members. Slot changes write both the union's slot and the character's
 * union id, and filling slot 0 also names and enables the union. Values are built in stages:
 * formation data goes to the members, the members' rows are summed or averaged into base values,
 * and these are copied to the now values. A changed slot or formation reaches the union's values
 * only when those stages run again. State lives in the shared sheet rows, which are looked up
 * again by index in each call.
 */
#include "Development/Src/QuorGame/Battle/Party/PlayerUnion.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitParam.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleFormation.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitParamGrowth.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace
{
// Added to a name id to form km_name_type, so name id 5 is stored as 0x240005.
constexpr int32 NameTypeBase = 0x240000;
// Added to a guest's sort id before sorting, so guests fall behind normal unions as long as the
// normal ids stay below 128.
constexpr int32 GuestSortOffset = 128;
// The same kind number is passed to the equipment calculation and to the formation's position
// correction, so the two stay matched.
constexpr int32 EqPhysicalAttack = 100;
constexpr int32 EqMagicAttack = 101;

// May be null, so callers test the result before they touch the row.
FUnionParamRow* _Union(int32 PartyUnion)
{
    return PartyData_Union(PartyUnion);
}

// A missing row counts as disabled, which lets loops over union indices skip it without a test of
// their own.
bool _IsEnabled(const FUnionParamRow* U)
{
    return U && U->km_enable != 0;
}

// A member of a union as the value sums see it.
struct FMember
{
    // The id stored in the slot, kept beside the row because the equipment and hero point lookups
    // take an id.
    int32 Character;
    const FUnitParamRow* Row;
    // The real slot in the union, not the index in the packed member list; the position correction
    // depends on it.
    int32 Slot;
    int32 Formation; // -1 without a formation
};

// The members of a union: slots holding a character of t_unit_param.
int32 _Members(const FUnionParamRow& U, std::array<FMember, UNION_SLOT_COUNT>& Out)
{
    // The formation counts only if its id is not negative and has a row in battle_jin_data;
    // otherwise members get -1 and no position correction is applied.
    const bool bJin = U.km_jin_id >= 0 && BattleRecord_FindRow<FQuorPlanDatabattle_jin_dataSt>(
                                              PLANDTID_battle_jin_data, U.km_jin_id);
    // Members are packed to the front of Out. Slots {4, -1, 9, -1, -1} give N = 2, with
    // Out[0].Slot = 0 and Out[1].Slot = 2, provided both characters have rows. Entries from N on
    // are left uninitialized and must not be read.
    int32 N = 0;
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        // PartyData_Slot takes a mutable row, hence the cast; the slot is only read here.
        const int32 C = *PartyData_Slot(const_cast<FUnionParamRow&>(U), Slot);
        // An id without a character row is skipped, so N can be lower than
        // PlayerUnion_GetUnitCount, which looks at the ids alone.
        if (const FUnitParamRow* R = C >= 0 ? PartyData_Character(C) : nullptr)
            Out[size_t(N++)] = {C, R, Slot, bJin ? int32(U.km_jin_id) : -1};
    }
    return N;
}

// The equipment attack of a member, scaled by its place in the formation.
template <int32 Kind> int32 _EqAttack(const FMember& M)
{
    // The uncorrected value is the result when the member has no formation.
    const int32 Value = UnitParam_CalcEqParam_Base(M.Character, Kind);
    if (M.Formation < 0)
        return Value;
    // The correction is a percentage: 80 with a correction of 120 gives 9600 / 100 = 96. The
    // division comes last and drops the fraction, so 33 at 150 gives 49.
    return appWrapMul(Value, BattleJin_GetPositionHosei(M.Formation, M.Slot, Kind)) / 100;
}
// Taking the field as a template argument gives each field its own plain function, whose address
// can stand in the constexpr table below.
template <auto Field> int32 _MemberField(const FMember& M)
{
    return int32(M.Row->*Field);
}
template <auto Field> void _WriteUnion(FUnionParamRow& U, int32 Value)
{
    // decltype of a pointer-to-member expression is a reference, so the reference is removed
    // before the cast. The cast narrows to the field's own type; the value sums therefore clamp
    // before they write.
    U.*Field = std::remove_reference_t<decltype(U.*Field)>(Value);
}

// A union value from its members: the sum, or the mean over the members,
// clamped to 0..Max.
struct FUnionValue
{
    // Write stores the finished value in the union, and Read fetches one member's share of it.
    void (*Write)(FUnionParamRow&, int32);
    int32 (*Read)(const FMember&);
    // True divides the sum by the number of members found, not by the number of slots.
    bool bMean;
    // Applied after the division, so it limits the final value and not the running sum.
    int32 Max;
};
#define VDK_UNION_VALUE(Field, Read, bMean, Max)                                                             \
    {                                                                                                        \
        &_WriteUnion<&FUnionParamRow::Field>, Read, bMean, Max                                               \
    }
#define VDK_MEMBER(Field) &_MemberField<&FUnitParamRow::Field>
// Attack and defence values are means, the rest are sums. Two members with 6000 and 5000 HP sum to
// 11000 and are stored as 9999, while physical attacks of 100 and 51 average to 75. A new value
// needs an entry here and, if it has a now field, one in GNowCopies.
constexpr FUnionValue GUnionValues[] = {
    VDK_UNION_VALUE(km_hp_base, VDK_MEMBER(km_hp_jin), false, 9999),
    VDK_UNION_VALUE(km_ap_base, VDK_MEMBER(km_ap_jin), false, 999),
    VDK_UNION_VALUE(km_ap_charge_base, VDK_MEMBER(km_ap_charge_jin), false, 999),
    VDK_UNION_VALUE(km_str_base, VDK_MEMBER(km_str_jin), false, 255),
    VDK_UNION_VALUE(km_mgc_base, VDK_MEMBER(km_mgc_jin), false, 255),
    VDK_UNION_VALUE(km_spd_base, VDK_MEMBER(km_spd_jin), false, 255),
    VDK_UNION_VALUE(km_phy_atk_base, &_EqAttack<EqPhysicalAttack>, true, 255),
    VDK_UNION_VALUE(km_mgc_atk_base, &_EqAttack<EqMagicAttack>, true, 255),
    VDK_UNION_VALUE(km_phy_def_base, VDK_MEMBER(km_dp_butsu_jin), true, 255),
    VDK_UNION_VALUE(km_mgc_def_base, VDK_MEMBER(km_dp_mgc_jin), true, 100),
    VDK_UNION_VALUE(km_weight_base, VDK_MEMBER(km_weight_now), false, 255),
    VDK_UNION_VALUE(km_tension_base, VDK_MEMBER(km_tension_now), false, 255),
};
#undef VDK_MEMBER
#undef VDK_UNION_VALUE

// Listed in index order, so that K selects km_hero_point00 to km_hero_point12; reordering would
// mix up the points.
constexpr s_short FUnionParamRow::*GHeroPoints[] = {
    &FUnionParamRow::km_hero_point00, &FUnionParamRow::km_hero_point01, &FUnionParamRow::km_hero_point02,
    &FUnionParamRow::km_hero_point03, &FUnionParamRow::km_hero_point04, &FUnionParamRow::km_hero_point05,
    &FUnionParamRow::km_hero_point06, &FUnionParamRow::km_hero_point07, &FUnionParamRow::km_hero_point08,
    &FUnionParamRow::km_hero_point09, &FUnionParamRow::km_hero_point10, &FUnionParamRow::km_hero_point11,
    &FUnionParamRow::km_hero_point12};
// The array has to match HERO_POINT_COUNT exactly, because loops and range checks use that
// constant as its bound.
static_assert(std::size(GHeroPoints) == HERO_POINT_COUNT);

// Copies of each base value into its now value.
template <auto Base, auto Now> void _CopyNow(FUnionParamRow& U)
{
    // Base and now are assigned field to field, so any limit on the now value is the one already
    // applied to the base value.
    U.*Now = U.*Base;
}
#define VDK_NOW(P) &_CopyNow<&FUnionParamRow::km_##P##_base, &FUnionParamRow::km_##P##_now>
constexpr void (*GNowCopies[])(FUnionParamRow&) = {
    VDK_NOW(hp),  VDK_NOW(ap),  VDK_NOW(ap_charge), VDK_NOW(weight),  VDK_NOW(tension), VDK_NOW(str),
    VDK_NOW(mgc), VDK_NOW(spd), VDK_NOW(phy_atk),   VDK_NOW(mgc_atk), VDK_NOW(phy_def), VDK_NOW(mgc_def)};
#undef VDK_NOW

// The union values are the bytes from hp_base to the last hero point.
constexpr size_t ValuesBegin = offsetof(FUnionParamRow, km_hp_base);
// One past the last byte, so the range is half open: 82 - 24 = 58 bytes.
constexpr size_t ValuesEnd = offsetof(FUnionParamRow, km_hero_point12) + sizeof(s_short);
// PlayerUnion_ClearParam zeroes this range as raw bytes, so a layout change that moves either end
// must stop the build. Fields reordered inside the range are not noticed here.
static_assert(ValuesBegin == 24 && ValuesEnd == 82, "the union values");

// Counts over the enabled unions 0-7 that Test accepts.
template <class F> int32 _CountUnions(F Test)
{
    // The enabled test runs first, so Test is never called with a missing or disabled row.
    int32 N = 0;
    for (int32 U = 0; U < PARTY_UNION_COUNT; ++U)
        if (const FUnionParamRow* R = _Union(U); _IsEnabled(R) && Test(*R))
            ++N;
    return N;
}

// Members of an enabled normal union that are (not) leaders.
int32 _CountLeaders(int32 PartyUnion, bool bLeader)
{
    const FUnionParamRow* U = _Union(PartyUnion);
    // A guest union gives 0 for leaders and troopers alike, which keeps guests out of the party
    // totals built on this count.
    if (!_IsEnabled(U) || U->km_union_type == UNION_TYPE_GUEST)
        return 0;
    std::array<FMember, UNION_SLOT_COUNT> Members;
    const int32 N = _Members(*U, Members);
    int32 Count = 0;
    // Each member is either a leader or not, so the counts for true and false add up to N.
    for (int32 I = 0; I < N; ++I)
        if ((Members[size_t(I)].Row->km_is_party_leader != 0) == bLeader)
            ++Count;
    return Count;
}

bool _CheckSlot(int32 Slot, const char* Format)
{
    if (Slot >= 0 && Slot < UNION_SLOT_COUNT)
        return true;
    // Reports and then still returns false, so callers must leave by their own error path. Format
    // needs one %d for the slot.
    Battle_Assert(0, Format, Slot);
    return false;
}

// The union row cleared with its slots emptied.
void _ClearRow(int32 PartyUnion)
{
    // The 2 is the number of arguments that follow it.
    Battle_Builtin(EBuiltin::_Prog_ClearSheetIndex, 2, PLANDTID_t_union_param, PartyUnion);
    // Slots must be set to -1 after the clear, because 0 is a valid character id to the slot
    // tests. Characters keep their union ids, so any that still belong here must be discharged
    // beforehand.
    PlayerUnion_ClearResetBelongUnitId(PartyUnion);
}
} // namespace

int32 PlayerUnion_GetUnit(int32 PartyUnion, int32 Slot)
{
    if (!_CheckSlot(Slot, "PlayerUnion_GetUnit() : id error(%d)"))
    {
        Battle_Assert(0, "Not Reached.\n");
        return -1;
    }
    FUnionParamRow* U = _Union(PartyUnion);
    // -1 stands for an empty slot as well as for a missing union; callers cannot tell the two
    // apart.
    return U ? *PartyData_Slot(*U, Slot) : -1;
}
// The number after the name is the function's argument count and has to follow any change of the
// signature.
BATTLE_FUNCTION(PlayerUnion_GetUnit, 2)

int32 PlayerUnion_GetUnitCount(int32 PartyUnion)
{
    // Counts ids that are not negative without looking up the characters; a missing union gives 0
    // because the loop condition tests U.
    FUnionParamRow* U = _Union(PartyUnion);
    int32 N = 0;
    for (int32 Slot = 0; U && Slot < UNION_SLOT_COUNT; ++Slot)
        if (*PartyData_Slot(*U, Slot) >= 0)
            ++N;
    return N;
}
BATTLE_FUNCTION(PlayerUnion_GetUnitCount, 1)

int32 PlayerUnion_SearchUnit(int32 PartyUnion, int32 Character)
{
    // The slot is compared with the id as given, so searching for -1 returns the first empty slot.
    // With duplicates the lowest slot wins.
    FUnionParamRow* U = _Union(PartyUnion);
    for (int32 Slot = 0; U && Slot < UNION_SLOT_COUNT; ++Slot)
        if (*PartyData_Slot(*U, Slot) == Character)
            return Slot;
    return -1;
}
BATTLE_FUNCTION(PlayerUnion_SearchUnit, 2)

int32 PlayerUnion_SetUnit(int32 PartyUnion, int32 Slot, int32 Character)
{
    if (!_CheckSlot(Slot, "PlayerUnion_SetUnit() : id error(%d)"))
        return -1;
    FUnionParamRow* U = _Union(PartyUnion);
    if (!U)
        return -1;
    // Scripts can empty a slot by passing a negative id; the discharge also resets the union id of
    // the character leaving it.
    if (Character < 0)
        return PlayerUnion_DischargeUnit(PartyUnion, Slot);
    *PartyData_Slot(*U, Slot) = s_short(Character);
    // The slot is already written at this point, and that matters: both name functions read the
    // leader from the row.
    if (Slot == 0)
    {
        PlayerUnion_CalcSetNameType(PartyUnion);
        // A negative id means the leader's own form. The choice depends on the member count at
        // this moment, so filling slots 1 to 4 later does not refresh it until
        // PlayerUnion_CalcBaseParam runs.
        PlayerUnion_SetNameTypeID(PartyUnion, -1);
        if (!U->km_enable)
            U->km_enable = 1;
    }
    // The other half of the membership link; the slot and this id must change together.
    if (FUnitParamRow* C = PartyData_Character(Character))
        C->km_union_id = s_char(PartyUnion);
    // Refreshes the character only. The union's own sums stay as they were until
    // PlayerUnion_UpdateParam.
    PlayerUnit_UpdateParam_JinParam(Character);
    return -1;
}
BATTLE_FUNCTION(PlayerUnion_SetUnit, 3)

int32 Script_PlayerUnion_SetUnit(int32 PartyUnion, int32 Slot, int32 Character)
{
    return PlayerUnion_SetUnit(PartyUnion, Slot, Character);
}
BATTLE_FUNCTION(Script_PlayerUnion_SetUnit, 3)

int32 PlayerUnion_DischargeUnit(int32 PartyUnion, int32 Slot)
{
    if (Slot < 0 || Slot >= UNION_SLOT_COUNT)
    {
        Battle_Assert(0, "Not Reached.\n");
        return -1;
    }
    FUnionParamRow* U = _Union(PartyUnion);
    if (!U)
        return -1;
    // A reference into the row, so the assignment below empties the slot itself. The character has
    // to be looked up first, since the id is gone afterwards.
    s_short& Id = *PartyData_Slot(*U, Slot);
    if (FUnitParamRow* C = Id >= 0 ? PartyData_Character(Id) : nullptr)
        C->km_union_id = -1;
    // Emptying slot 0 neither disables nor renames the union; callers do that themselves where
    // they want it.
    Id = -1;
    return -1;
}
BATTLE_FUNCTION(PlayerUnion_DischargeUnit, 2)

int32 PlayerUnion_ClearMember(int32 PartyUnion)
{
    // The union stays enabled with its old values; only the membership is undone.
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
        if (PlayerUnion_GetUnit(PartyUnion, Slot) >= 0)
            PlayerUnion_DischargeUnit(PartyUnion, Slot);
    return -1;
}
BATTLE_FUNCTION(PlayerUnion_ClearMember, 1)

int32 PlayerUnion_ClearResetBelongUnitId(int32 PartyUnion)
{
    if (FUnionParamRow* U = _Union(PartyUnion))
        for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
            *PartyData_Slot(*U, Slot) = -1;
    return 0;
}
BATTLE_FUNCTION(PlayerUnion_ClearResetBelongUnitId, 1)

int32 Script_PlayerUnion_Discharge(int32 PartyUnion)
{
    // Members are discharged first, while the slots still lead to the characters whose union ids
    // need resetting. Disabling the row and clearing its values and identity follow.
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
        PlayerUnion_DischargeUnit(PartyUnion, Slot);
    PlayerUnion_SetEnable(PartyUnion, 0);
    PlayerUnion_ClearParam(PartyUnion);
    PlayerUnion_ClearInfo(PartyUnion);
    return -1;
}
BATTLE_FUNCTION(Script_PlayerUnion_Discharge, 1)

// Plain fields: X(getter, setter, member, answer without a row).
#define VDK_PLAYER_UNION_FIELDS(X)                                                                           \
    X(PlayerUnion_GetUnionType, PlayerUnion_SetUnionType, km_union_type, -1)                                 \
    X(PlayerUnion_GetNameType, PlayerUnion_SetNameType, km_name_type, 0)                                     \
    X(PlayerUnion_GetUnionJIN, PlayerUnion_SetUnionJIN, km_jin_id, -1)                                       \
    X(PlayerUnion_GetMenuSortId, Script_PlayerUnion_SetSortIdx, km_menu_sort_id, -1)                         \
    X(PlayerUnion_GetForceAddFlag, PlayerUnion_SetForceAddFlag, km_force_add_flag, 0)
#define VDK_PLAYER_UNION_DEFINE_FIELD(Get, Set, Member, Otherwise)                                           \
    int32 Get(int32 PartyUnion)                                                                              \
    {                                                                                                        \
        const FUnionParamRow* U = _Union(PartyUnion);                                                        \
        return U ? int32(U->Member) : Otherwise;                                                             \
    }                                                                                                        \
    BATTLE_FUNCTION(Get, 1)                                                                                  \
    int32 Set(int32 PartyUnion, int32 Value)                                                                 \
    {                                                                                                        \
        if (FUnionParamRow* U = _Union(PartyUnion))                                                          \
            _WriteUnion<&FUnionParamRow::Member>(*U, Value);                                                 \
        return -1;                                                                                           \
    }                                                                                                        \
    BATTLE_FUNCTION(Set, 2)
VDK_PLAYER_UNION_FIELDS(VDK_PLAYER_UNION_DEFINE_FIELD)
#undef VDK_PLAYER_UNION_DEFINE_FIELD
#undef VDK_PLAYER_UNION_FIELDS

int32 PlayerUnion_GetNameTypeID(int32 PartyUnion)
{
    const FUnionParamRow* U = _Union(PartyUnion);
    return U ? U->km_name_type_id : 0;
}
BATTLE_FUNCTION(PlayerUnion_GetNameTypeID, 1)

int32 PlayerUnion_SetEnable(int32 PartyUnion, int32 bOn)
{
    // Any nonzero argument is stored as 1.
    if (FUnionParamRow* U = _Union(PartyUnion))
        U->km_enable = bOn ? 1 : 0;
    return -1;
}
BATTLE_FUNCTION(PlayerUnion_SetEnable, 2)

int32 PlayerUnion_GetEnable(int32 PartyUnion)
{
    const FUnionParamRow* U = _Union(PartyUnion);
    return U ? U->km_enable : 0;
}
BATTLE_FUNCTION(PlayerUnion_GetEnable, 1)

int32 Script_PlayerUnion_SetUnionJIN(int32 PartyUnion, int32 Formation)
{
    return PlayerUnion_SetUnionJIN(PartyUnion, Formation);
}
BATTLE_FUNCTION(Script_PlayerUnion_SetUnionJIN, 2)

int32 PlayerUnion_GetJinId(int32 PartyUnion)
{
    return PlayerUnion_GetUnionJIN(PartyUnion);
}
BATTLE_FUNCTION(PlayerUnion_GetJinId, 1)

int32 PlayerUnion_GetHeroPoint(int32 PartyUnion, int32 K)
{
    const FUnionParamRow* U = _Union(PartyUnion);
    // K is checked before it indexes the member table; a bad K and a missing union both give 0.
    return U && K >= 0 && K < HERO_POINT_COUNT ? U->*GHeroPoints[K] : 0;
}
BATTLE_FUNCTION(PlayerUnion_GetHeroPoint, 2)

int32 PlayerUnion_CalcSetNameType(int32 PartyUnion)
{
    FUnionParamRow* U = _Union(PartyUnion);
    if (!U)
        return -1;
    const int32 Leader = U->km_charcter_id0;
    const FPartyCharaRow* Chara = Leader >= 0 ? PartyData_BaseCharaRow(Leader) : nullptr;
    // Without a leader row this reports and leaves km_name_type as it was.
    Battle_Assert(Chara != nullptr, "Invalid unit id detected.(%d)", Leader);
    if (Chara)
        U->km_name_type = NameTypeBase + Chara->km_name_id;
    return -1;
}
BATTLE_FUNCTION(PlayerUnion_CalcSetNameType, 1)

int32 PlayerUnion_SetNameTypeID(int32 PartyUnion, int32 Id)
{
    FUnionParamRow* U = _Union(PartyUnion);
    if (!U)
        return -1;
    // The leader's form is looked up only for a negative id; if the leader has no row, 0 is used.
    if (Id < 0)
    {
        const FPartyCharaRow* Chara =
            U->km_charcter_id0 >= 0 ? PartyData_BaseCharaRow(U->km_charcter_id0) : nullptr;
        Battle_Assert(Chara != nullptr, "Invalid leader detected.");
        Id = Chara ? Chara->km_name_type_id : 0;
    }
    // The member count overrides even an explicit id: passing 7 stores 1 for a lone member but 7
    // for a union of three.
    U->km_name_type_id = s_short(PlayerUnion_GetUnitCount(PartyUnion) <= 1 ? 1 : Id);
    return -1;
}
BATTLE_FUNCTION(PlayerUnion_SetNameTypeID, 2)

int32 PlayerUnion_ClearInfo(int32 PartyUnion)
{
    if (FUnionParamRow* U = _Union(PartyUnion))
    {
        U->km_union_type = 0;
        U->km_name_type = 0;
        U->km_name_type_id = 0;
    }
    return -1;
}
BATTLE_FUNCTION(PlayerUnion_ClearInfo, 1)

int32 PlayerUnion_ClearParam(int32 PartyUnion)
{
    if (FUnionParamRow* U = _Union(PartyUnion))
        std::memset(reinterpret_cast<uint8*>(U) + ValuesBegin, 0, ValuesEnd - ValuesBegin);
    return -1;
}
BATTLE_FUNCTION(PlayerUnion_ClearParam, 1)

int32 PlayerUnion_CalcNowParam(int32 PartyUnion)
{
    // Copies whatever the base values hold, so it belongs after PlayerUnion_CalcBaseParam.
    if (FUnionParamRow* U = _Union(PartyUnion))
        for (auto Copy : GNowCopies)
            Copy(*U);
    return -1;
}
BATTLE_FUNCTION(PlayerUnion_CalcNowParam, 1)

int32 PlayerUnion_CalcBaseParam(int32 PartyUnion)
{
    FUnionParamRow* U = _Union(PartyUnion);
    if (!U)
        return -1;
    // Zeroes the value range before anything is rebuilt. The name is refreshed as well, because
    // the member count may have changed since slot 0 was set.
    PlayerUnion_ClearParam(PartyUnion);
    PlayerUnion_CalcSetNameType(PartyUnion);
    PlayerUnion_SetNameTypeID(PartyUnion, -1);
    std::array<FMember, UNION_SLOT_COUNT> Members;
    const int32 N = _Members(*U, Members);
    for (const FUnionValue& V : GUnionValues)
    {
        int32 Sum = 0;
        for (int32 I = 0; I < N; ++I)
            Sum = appWrapAdd(Sum, V.Read(Members[size_t(I)]));
        // With no members the sum is already 0, and the N test avoids a division by zero.
        if (V.bMean && N > 0)
            Sum /= N;
        // Clamping after the mean keeps high members from being cut early: 300 and 100 average to
        // 200, below the limit of 255.
        V.Write(*U, Clamp(Sum, 0, V.Max));
    }
    // Hero points are always summed: 120, 100 and 60 make 280 and are stored as 255.
    for (int32 K = 0; K < HERO_POINT_COUNT; ++K)
    {
        int32 Sum = 0;
        for (int32 I = 0; I < N; ++I)
            Sum += PartyData_HeroPoint(Members[size_t(I)].Character, K);
        U->*GHeroPoints[K] = s_short(Clamp(Sum, 0, 255));
    }
    return -1;
}
BATTLE_FUNCTION(PlayerUnion_CalcBaseParam, 1)

int32 PlayerUnion_SetJinBtlImpress(int32 PartyUnion)
{
    const FUnionParamRow* U = _Union(PartyUnion);
    // Without a formation there is nothing to pass on, so the members are left alone.
    if (!U || U->km_jin_id < 0)
        return -1;
    // Walks the real slots because the slot number is passed along with the formation.
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
        if (const int32 C = *PartyData_Slot(const_cast<FUnionParamRow&>(*U), Slot); C >= 0)
            PlayerUnit_SetJinBtlImpress_Raw(C, U->km_jin_id, Slot);
    return -1;
}
BATTLE_FUNCTION(PlayerUnion_SetJinBtlImpress, 1)

int32 PlayerUnion_UpdateUnitJinParam(int32 PartyUnion)
{
    FUnionParamRow* U = _Union(PartyUnion);
    if (!U)
        return -1;
    std::array<FMember, UNION_SLOT_COUNT> Members;
    const int32 N = _Members(*U, Members);
    for (int32 I = 0; I < N; ++I)
        PlayerUnit_UpdateParam_JinParam(Members[size_t(I)].Character);
    return -1;
}
BATTLE_FUNCTION(PlayerUnion_UpdateUnitJinParam, 1)

int32 PlayerUnion_UpdateParam(int32 PartyUnion)
{
    // The order matters: the members are brought up to date before PlayerUnion_CalcBaseParam reads
    // their rows, and the now values are copied from the base values it has just written.
    PlayerUnion_SetJinBtlImpress(PartyUnion);
    PlayerUnion_UpdateUnitJinParam(PartyUnion);
    PlayerUnion_CalcBaseParam(PartyUnion);
    PlayerUnion_CalcNowParam(PartyUnion);
    return -1;
}
BATTLE_FUNCTION(PlayerUnion_UpdateParam, 1)

int32 PlayerUnion_UpdateParamAll()
{
    // Disabled unions are skipped and keep the values they had.
    for (int32 U = 0; U < PARTY_UNION_COUNT; ++U)
        if (_IsEnabled(_Union(U)))
            PlayerUnion_UpdateParam(U);
    return -1;
}
BATTLE_FUNCTION(PlayerUnion_UpdateParamAll, 0)

int32 PlayerUnion_UpdateParamSpecialJin(int32 PartyUnion)
{
    // -1 means no enhanced formation applies, and the union keeps its current one.
    const int32 Formation = BattleJinEnhance_GetEnhancedJinId(PartyUnion);
    if (Formation != -1)
        BattleJinEnhance_SetNewJin(PartyUnion, Formation);
    return Formation;
}
BATTLE_FUNCTION(PlayerUnion_UpdateParamSpecialJin, 1)

int32 PlayerUnion_GetEnableCount()
{
    return _CountUnions([](const FUnionParamRow&) { return true; });
}
BATTLE_FUNCTION(PlayerUnion_GetEnableCount, 0)

int32 PlayerUnion_GetEnableCount_without_Guest()
{
    // Accepts type 0 only, whereas _CountLeaders accepts any type other than guest.
    return _CountUnions([](const FUnionParamRow& U) { return U.km_union_type == 0; });
}
BATTLE_FUNCTION(PlayerUnion_GetEnableCount_without_Guest, 0)

int32 PlayerUnion_GetGuestUnionCount()
{
    return _CountUnions([](const FUnionParamRow& U) { return U.km_union_type == UNION_TYPE_GUEST; });
}
BATTLE_FUNCTION(PlayerUnion_GetGuestUnionCount, 0)

int32 PlayerUnion_GetEmptyCount()
{
    return PartyData_UnionCount() - PlayerUnion_GetEnableCount();
}
BATTLE_FUNCTION(PlayerUnion_GetEmptyCount, 0)

int32 PlayerUnion_GetEmptyUnion()
{
    // Searches upward, so the lowest free index is returned, and -1 when every row is enabled.
    const int32 Count = PartyData_UnionCount();
    for (int32 U = 0; U < Count; ++U)
        if (!_IsEnabled(_Union(U)))
            return U;
    return -1;
}
BATTLE_FUNCTION(PlayerUnion_GetEmptyUnion, 0)

int32 PlayerUnion_GetLeaderUnitCount(int32 PartyUnion)
{
    return _CountLeaders(PartyUnion, true);
}
BATTLE_FUNCTION(PlayerUnion_GetLeaderUnitCount, 1)

int32 PlayerUnion_GetTrooperUnitCount(int32 PartyUnion)
{
    return _CountLeaders(PartyUnion, false);
}
BATTLE_FUNCTION(PlayerUnion_GetTrooperUnitCount, 1)

int32 PlayerUnion_GetLeaderUnitCountAll()
{
    int32 N = 0;
    for (int32 U = 0; U < PARTY_UNION_COUNT; ++U)
        N += PlayerUnion_GetLeaderUnitCount(U);
    return N;
}
BATTLE_FUNCTION(PlayerUnion_GetLeaderUnitCountAll, 0)

int32 PlayerUnion_GetTrooperUnitCountAll()
{
    int32 N = 0;
    for (int32 U = 0; U < PARTY_UNION_COUNT; ++U)
        N += PlayerUnion_GetTrooperUnitCount(U);
    return N;
}
BATTLE_FUNCTION(PlayerUnion_GetTrooperUnitCountAll, 0)

int32 PlayerUnion_GetReserveLeaderUnitCount()
{
    // The reserve is what remains of all leaders after subtracting those placed in enabled unions
    // that are not guests.
    return PlayerUnit_GetLeaderUnitCount() - PlayerUnion_GetLeaderUnitCountAll();
}
BATTLE_FUNCTION(PlayerUnion_GetReserveLeaderUnitCount, 0)

int32 PlayerUnion_GetReserveTrooperUnitCount()
{
    return PlayerUnit_GetTrooperUnitCount() - PlayerUnion_GetTrooperUnitCountAll();
}
BATTLE_FUNCTION(PlayerUnion_GetReserveTrooperUnitCount, 0)

int32 PlayerUnion_IsContainGuestUnion()
{
    return PlayerUnion_GetGuestUnionCount() > 0 ? 1 : 0;
}
BATTLE_FUNCTION(PlayerUnion_IsContainGuestUnion, 0)

int32 PlayerUnion_ResetForceAddFlag(int32 PartyUnion)
{
    PlayerUnion_SetForceAddFlag(PartyUnion, 0);
    return 0;
}
BATTLE_FUNCTION(PlayerUnion_ResetForceAddFlag, 1)

int32 PlayerUnion_ResetForceAddFlagAll()
{
    for (int32 U = 0; U < PARTY_UNION_COUNT; ++U)
        PlayerUnion_ResetForceAddFlag(U);
    return -1;
}
BATTLE_FUNCTION(PlayerUnion_ResetForceAddFlagAll, 0)

int32 PlayerUnion_IsExistForceAddUnion()
{
    // A flag left on a disabled union does not count.
    return _CountUnions([](const FUnionParamRow& U) { return U.km_force_add_flag != 0; }) > 0 ? 1 : 0;
}
BATTLE_FUNCTION(PlayerUnion_IsExistForceAddUnion, 0)

int32 PlayerUnion_ReAssignSortId_by_UnitRemove()
{
    FPartySortEntry Entries[PARTY_UNION_COUNT];
    int32 N = 0;
    for (int32 U = 0; U < PARTY_UNION_COUNT; ++U)
        if (const FUnionParamRow* R = _Union(U); _IsEnabled(R))
        {
            const int32 Offset = R->km_union_type == UNION_TYPE_GUEST ? GuestSortOffset : 0;
            // The key is cut to 16 unsigned bits, so an unset sort id of -1 on a normal union
            // becomes 65535 and sorts to the very end, behind the guests.
            Entries[N++] = {uint32(uint16(R->km_menu_sort_id + Offset)), U};
        }
    PartyData_StableSort(Entries, N);
    // Ids become the position in the sorted list. Normal unions with ids 5 and 2 and a guest with
    // 0 have keys 5, 2 and 128, and end up with 1, 0 and 2.
    for (int32 I = 0; I < N; ++I)
        _Union(Entries[I].Index)->km_menu_sort_id = s_short(I);
    return -1;
}
BATTLE_FUNCTION(PlayerUnion_ReAssignSortId_by_UnitRemove, 0)

int32 Script_PlayerUnion_StuffUp()
{
    const int32 Count = PartyData_UnionCount();
    // Goes upward from 1, so lower rows are settled before a higher one looks for a gap. With 0
    // enabled, 1 and 2 disabled, 3 normal, 4 guest and 5 normal, union 3 moves to 1 while 5 stays,
    // because guest 4 blocks it.
    for (int32 T = 1; T < Count; ++T)
    {
        const FUnionParamRow* From = _Union(T);
        if (!_IsEnabled(From) || From->km_union_type != 0)
            continue;
        int32 Gap = 0;
        // Counts only the unbroken run of disabled rows directly below T.
        while (T - Gap - 1 >= 0 && !_IsEnabled(_Union(T - Gap - 1)))
            ++Gap;
        if (Gap == 0)
            continue;
        const int32 D = T - Gap;
        _ClearRow(D);
        for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
        {
            const int32 C = PlayerUnion_GetUnit(T, Slot);
            if (C < 0)
                PlayerUnion_DischargeUnit(D, Slot);
            else
            {
                // Discharge has to come before the new placement: it sets the character's union id
                // to -1, which PlayerUnion_SetUnit then replaces with D. The other way round the
                // character would end up without a union.
                PlayerUnion_DischargeUnit(T, Slot);
                PlayerUnion_SetUnit(D, Slot, C);
            }
        }
        FUnionParamRow* To = _Union(D);
        // Set explicitly because PlayerUnion_SetUnit enables the row only when slot 0 is filled.
        To->km_enable = 1;
        To->km_menu_sort_id = From->km_menu_sort_id;
        // Must be in place before the next calls, which read the formation from the row.
        To->km_jin_id = From->km_jin_id;
        PlayerUnion_SetJinBtlImpress(D);
        PlayerUnion_UpdateUnitJinParam(D);
        PlayerUnion_CalcBaseParam(D);
        PlayerUnion_CalcNowParam(D);
        // Cleared last, since From still points into this row; the emptied row then serves as a
        // gap for unions above it.
        _ClearRow(T);
    }
    return -1;
}
BATTLE_FUNCTION(Script_PlayerUnion_StuffUp, 0)

int32 DebugPlayerUnion_CopyTest(int32 To, int32 From)
{
    // Copies the row alone; the characters' union ids are not adjusted to the copy.
    Battle_Builtin(EBuiltin::_Prog_CopySheetIndex, 3, PLANDTID_t_union_param, To, From);
    return -1;
}
BATTLE_FUNCTION(DebugPlayerUnion_CopyTest, 2)

int32 DebugPlayerUnion_DumpUnionParam(int32 PartyUnion)
{
    Battle_Trace(0, 0, "union %d\n", PartyUnion);
    return -1;
}
BATTLE_FUNCTION(DebugPlayerUnion_DumpUnionParam, 1)
