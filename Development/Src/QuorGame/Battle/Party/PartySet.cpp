// Party set-up from the party sets.
#include "Development/Src/QuorGame/Battle/Party/PartySet.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Party/EquipCheck.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/PartyCalls.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnion.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitEquip.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitParam.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Battle/Party/UnitPreset.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleFormation.h"

namespace
{
using FPartySetRow = FQuorPlanDataentry_party_setSt;

// One union takes five consecutive rows, one per slot, so labels are multiples of 5. The first row
// holds the set's row count: label 10 with 15 rows has unions at rows 10, 15 and 20.
constexpr int32 SetStep = 5;
constexpr int32 UnionNormal = 0;
constexpr int32 UnionGuest = 1;
// The party set that the debug console adds.
constexpr int32 DebugAllSetLabel = 100;

const FPartySetRow* _SetRow(int32 Row)
{
    return BattleRecord_FindRow<const FPartySetRow>(PLANDTID_entry_party_set, Row);
}

// The character of a set row (the t_unit_param row its unit_battle_pc row
// names), -1 for an empty slot or a bad row.
int32 _CharacterOf(const FPartySetRow& R)
{
    const FPartyPcRow* P =
        R.km_btl_pc_id < 0 ? nullptr
                           : BattleRecord_FindRow<const FPartyPcRow>(PLANDTID_unit_battle_pc, R.km_btl_pc_id);
    return P && PartyData_Character(P->km_unit_param_id) ? P->km_unit_param_id : -1;
}

// Number of unions of a set (its row count / 5).
int32 _UnionsOf(int32 Label)
{
    const FPartySetRow* R = _SetRow(Label);
    // The division drops a remainder, and a missing row gives 0, so loops over the unions do
    // nothing.
    return R ? R->km_set_row_count / SetStep : 0;
}

int32 _UnionType(int32 Label)
{
    const FPartySetRow* R = _SetRow(Label);
    // -1 for a missing row matches neither union type and falls into the default case of the
    // callers.
    return R ? R->km_union_type : -1;
}

int32 _BattleRank()
{
    return SystemWork_GetBattleRank();
}

// A character leaves the party: out rank, sort id, membership.
void _LeaveParty(int32 Character)
{
    FUnitParamRow* C = PartyData_Character(Character);
    if (!C)
        return;
    // The rank is stored and the sort id reset while the character is still marked as a member,
    // the same order as in PartySet_DisableAllUnit and PartySet_Push_Raw. The union's slot is not
    // emptied here; the caller does that.
    C->km_out_btl_rank = u_char(_BattleRank());
    Party_CallByName("GuildPartyOut_ResetSortId", -1, Character);
    C->km_is_party_member = 0;
    C->km_union_id = -1;
}

void _JoinParty(int32 Character)
{
    FUnitParamRow* C = PartyData_Character(Character);
    if (!C)
        return;
    C->km_is_appear = 1;
    C->km_is_party_member = 1;
    // One above the highest sort id puts the newcomer last: with a highest id of 7 it gets 8.
    C->km_menu_sort_id =
        s_short(Party_CallByName("GuildEmploy_GetUnitSortIdMax_t_unit_param", -1, Character) + 1);
}

void _ComponentHelp()
{
    Party_CallByName("ComponentHelp_SetUseUnit", -1);
}

// The row of party union U, disabled when bEnable is false.
bool _IsEnabled(int32 U)
{
    const FUnionParamRow* R = PartyData_Union(U);
    return R && R->km_enable == 1;
}

void _DisableUnion(int32 U)
{
    PlayerUnion_ClearMember(U);
    PlayerUnion_ClearParam(U);
    PlayerUnion_SetEnable(U, 0);
}
} // namespace

// Adds one union's five rows: the characters join, the union is formed, then presets, key items
// and the sort id follow. The result is 1 when a union was formed and 0 otherwise, which
// PartySet_Reset_Raw uses to step to its next union row.
int32 PartySet_Add_Raw(int32 PartyUnion, int32 Label, int32 bNoPreset, int32 bForce)
{
    Battle_Assert(Label % SetStep == 0, "Invalid label detected.(%d != %d)", Label, SetStep);
    const FPartySetRow* First = _SetRow(Label);
    if (!First)
        return 0;
    // A set with a negative formation id, or a target without a union row, still makes its
    // characters party members but puts them in no union. The target is then left as it was.
    const bool bForm = First->km_jin_id >= 0 && PartyData_Union(PartyUnion);
    if (bForm)
    {
        PlayerUnion_ClearMember(PartyUnion);
        PlayerUnion_ClearParam(PartyUnion);
    }
    // -1 marks a slot without a character; the later loops skip it. The initialiser has to name
    // every slot, because a missing entry would be 0, a valid character row.
    int32 Members[UNION_SLOT_COUNT] = {-1, -1, -1, -1, -1};
    for (int32 S = 0; S < UNION_SLOT_COUNT; ++S)
    {
        const FPartySetRow* R = _SetRow(Label + S);
        if (!R || R->km_btl_pc_id == -1)
        {
            // Slot 0 is the leader and must be filled. Other slots may be empty and keep their
            // place: characters in rows 0 and 2 of the set go to slots 0 and 2.
            Battle_Assert(S != 0, "Invalid Leader found.");
            continue;
        }
        const int32 C = _CharacterOf(*R);
        if (C < 0)
            continue;
        Members[S] = C;
        // Joining does not depend on bForm; the slot assignment below does.
        _JoinParty(C);
        if (bForm)
            PlayerUnion_SetUnit(PartyUnion, S, C);
    }
    int32 Formed = 0;
    if (bForm)
    {
        PlayerUnion_CalcSetNameType(PartyUnion);
        PlayerUnion_SetNameTypeID(PartyUnion, -1);
        PlayerUnion_SetUnionType(PartyUnion, First->km_union_type);
        Battle_Assert(First->km_jin_id >= 0, "Invalid union_jin detected(jinId = %d)\n", First->km_jin_id);
        PlayerUnion_SetUnionJIN(PartyUnion, First->km_jin_id);
        // Runs once members and formation are both set, and before the union is enabled.
        PlayerUnion_UpdateParam(PartyUnion);
        PlayerUnion_SetEnable(PartyUnion, 1);
        Formed = 1;
    }
    // Waits until the union is complete, so the presets run on characters already in their slots.
    if (!bNoPreset)
        for (int32 C : Members)
            if (C >= 0)
                PlayerUnitPresetParam(C, 0);
    // Key items are put on in normal unions, not in guest ones, and after the presets.
    if (First->km_union_type == UnionNormal)
        for (int32 C : Members)
        {
            const int32 Key = C >= 0 ? PlayerUnit_FixedKeyItem(C) : -1;
            if (Key == -1)
                continue;
            const int32 Sheet = ItemKey_Sheet(Key);
            Battle_Assert(Sheet >= PLANDTID_item_daiji && Sheet <= PLANDTID_item_mons, "Invalid globalkey!");
            // The character's fixed key item is equipped just when the party possesses it;
            // otherwise the slot keeps what the preset gave.
            if (ItemCheck_IsPossesion_PartyItem_Raw(Key) == 1)
                EquipWeapon_EquipDaijiEq(C, Key);
        }
    if (Formed)
    {
        // Needs the union enabled already: for a guest set the other guests are ranked against it,
        // and for a normal one the guests are moved behind it.
        PartySet_Assigne_SortID_at_PartyAdd(PartyUnion, First->km_union_type == UnionGuest ? 1 : 0);
        if (bForce)
            PlayerUnion_SetForceAddFlag(PartyUnion, 1);
    }
    return Formed;
}
BATTLE_FUNCTION(PartySet_Add_Raw, 4)

int32 PartySet_Assigne_SortID_at_PartyAdd(int32 PartyUnion, int32 bGuest)
{
    FUnionParamRow* U = PartyData_Union(PartyUnion);
    if (!U)
        return -1;
    // The union is normally enabled by now, so its old id would count towards the maximum below;
    // -1 keeps it out.
    U->km_menu_sort_id = -1;
    int32 Normal = -1;
    int32 Guest = -1;
    const int32 Count = PartyData_UnionCount();
    for (int32 R = 0; R < Count; ++R)
    {
        const FUnionParamRow* O = PartyData_Union(R);
        if (!O || O->km_enable != 1)
            continue;
        // Separate maxima for the two types; -1 stays when no enabled union of a type has an id.
        int32& Max = O->km_union_type == UnionGuest ? Guest : Normal;
        if (O->km_menu_sort_id > Max)
            Max = O->km_menu_sort_id;
    }
    if (bGuest)
    {
        // A guest goes behind the last guest, or behind the last normal union when it is the first
        // guest. With no other enabled union the id is 0.
        U->km_menu_sort_id = s_short((Guest >= 0 ? Guest : Normal) + 1);
        return -1;
    }
    U->km_menu_sort_id = s_short(Normal + 1);
    // Guests are renumbered to stay behind the normal unions. With normal ids 0 to 2 and two
    // guests at 3 and 4, a new normal union gets 3 and the guests get 4 and 5. The walk goes from
    // the last row down because guest unions are filled in that order.
    int32 Next = Normal + 2;
    for (int32 R = Count - 1; R >= 0; --R)
    {
        FUnionParamRow* O = PartyData_Union(R);
        if (O && O->km_enable == 1 && O->km_union_type == UnionGuest && R != PartyUnion)
            O->km_menu_sort_id = s_short(Next++);
    }
    return -1;
}
BATTLE_FUNCTION(PartySet_Assigne_SortID_at_PartyAdd, 2)

int32 PartySet_DisableAllUnion()
{
    for (int32 U = 0, N = PartyData_UnionCount(); U < N; ++U)
        _DisableUnion(U);
    return -1;
}
BATTLE_FUNCTION(PartySet_DisableAllUnion, 0)

int32 PartySet_DisableAllUnit(int32 bClearPush)
{
    for (int32 P = 0, N = PartyData_RowCount(PLANDTID_t_unit_param); P < N; ++P)
    {
        FUnitParamRow* C = PartyData_Character(P);
        if (!C)
            continue;
        // Just current members get a new out rank; a character who left earlier keeps the rank
        // stored then.
        if (C->km_is_party_member == 1)
        {
            C->km_out_btl_rank = u_char(_BattleRank());
            Party_CallByName("GuildPartyOut_ResetSortId", -1, P);
        }
        C->km_is_party_member = 0;
        C->km_union_id = -1;
        // Push and pop pass 0 here, since the saved places must survive this clearing.
        if (bClearPush)
        {
            C->km_push_flag = 0;
            C->km_push_union_id = 0;
            C->km_push_unit_id = 0;
        }
    }
    return -1;
}
BATTLE_FUNCTION(PartySet_DisableAllUnit, 1)

int32 PartySet_Reset_Raw(int32 Label, int32 bClearPush, int32 bNoPreset)
{
    PartySet_DisableAllUnion();
    PartySet_DisableAllUnit(bClearPush);
    Battle_Assert(Label % SetStep == 0, "Invalid SLabel_sENTRY_PT(%d != %d)\n", Label, SetStep);
    // Normal unions fill rows from 0 upwards and guests from the last row downwards. In a table of
    // 10 rows, a set of two normal unions and one guest uses rows 0, 1 and 9.
    int32 NextNormal = 0;
    int32 NextGuest = PartyData_UnionCount() - 1;
    for (int32 K = 0, N = _UnionsOf(Label); K < N; ++K)
    {
        const int32 Row = Label + SetStep * K;
        // The type is read for each union of the set, so one set can mix normal and guest unions
        // here. A union that is not formed returns 0, and its row goes to the next one.
        switch (_UnionType(Row))
        {
            case UnionNormal:
                NextNormal += PartySet_Add_Raw(NextNormal, Row, bNoPreset, 0);
                break;
            case UnionGuest:
                Battle_Assert(!_IsEnabled(NextGuest), "Already party union max!!");
                NextGuest -= PartySet_Add_Raw(NextGuest, Row, bNoPreset, 0);
                break;
            default:
                break;
        }
    }
    return -1;
}
BATTLE_FUNCTION(PartySet_Reset_Raw, 3)

int32 Script_PartySet_Reset(int32 Label)
{
    PartySet_Reset_Raw(Label, 1, 0);
    // Replaces the ids given while adding by the row numbers, so it has to follow the reset.
    PartySet_ReAssign_SortId();
    _ComponentHelp();
    return 0;
}
BATTLE_FUNCTION(Script_PartySet_Reset, 1)

int32 Script_PartySet_Reset_EV0010(int32 Label)
{
    // The last argument skips the presets, so the characters keep their present parameters; the
    // rest is the same as Script_PartySet_Reset.
    PartySet_Reset_Raw(Label, 1, 1);
    PartySet_ReAssign_SortId();
    _ComponentHelp();
    return -1;
}
BATTLE_FUNCTION(Script_PartySet_Reset_EV0010, 1)

int32 PartySet_Add_Body(int32 Label, int32 bForce)
{
    Battle_Assert(Label % SetStep == 0, "Invalid SLabel_sENTRY_PT(%d != %d)\n", Label, SetStep);
    const FPartySetRow* First = _SetRow(Label);
    Battle_Assert(First && First->km_set_row_count % SetStep == 0,
                  "Invalid check_num1 detected.(SLabel_sENTRY_PT = %d)\n", Label);
    const int32 Unions = _UnionsOf(Label);
    // Checked before anything is changed, so a set is refused as a whole: with 10 rows, 8 enabled
    // and 3 to add, 2 < 3 returns 1. Otherwise the result is 0.
    if (PartyData_UnionCount() - PlayerUnion_GetEnableCount() < Unions)
    {
        Party_Warning("Too many union add.(union count is overflow)\n");
        return 1;
    }
    // The type of the first row decides for the whole set, unlike in PartySet_Reset_Raw.
    switch (_UnionType(Label))
    {
        case UnionNormal:
            for (int32 K = 0; K < Unions; ++K)
            {
                // Asked again on each pass, because the union just added has taken its row.
                const int32 Row = PlayerUnion_GetEmptyUnion();
                if (Row < 0)
                {
                    Battle_Assert(0, "Invalid union slot detected.\n");
                    break;
                }
                PartySet_Add_Raw(Row, Label + SetStep * K, 0, bForce);
            }
            break;
        case UnionGuest:
            // Has to come before the loop: guests go to the last rows by number (9, then 8, in a
            // table of 10), so those rows must be free by then.
            Script_PlayerUnion_StuffUp();
            for (int32 K = 0; K < Unions; ++K)
                PartySet_Add_Raw(PartyData_UnionCount() - 1 - K, Label + SetStep * K, 0, bForce);
            break;
        default:
            Battle_Assert(0, "Invalid UnionType detected(SLabel_sENTRY_PT = %d\n)", Label);
            break;
    }
    _ComponentHelp();
    return 0;
}
BATTLE_FUNCTION(PartySet_Add_Body, 2)

int32 Script_PartySet_Add(int32 Label)
{
    return PartySet_Add_Body(Label, 0);
}
BATTLE_FUNCTION(Script_PartySet_Add, 1)

int32 PartySet_ForceAdd_At_BattleStart(int32 Label)
{
    return PartySet_Add_Body(Label, 1);
}
BATTLE_FUNCTION(PartySet_ForceAdd_At_BattleStart, 1)

int32 DbgParty_Set_AllSet()
{
    return Script_PartySet_Add(DebugAllSetLabel);
}
BATTLE_FUNCTION(DbgParty_Set_AllSet, 0)

int32 PartySet_Push_Raw()
{
    for (int32 P = 0, N = PartyData_RowCount(PLANDTID_t_unit_param); P < N; ++P)
    {
        FUnitParamRow* C = PartyData_Character(P);
        if (!C || C->km_is_party_member != 1)
            continue;
        // One level of saving exists. A member already saved is reported and skipped, which keeps
        // the first saved place.
        if (C->km_push_flag)
        {
            Battle_Assert(0, "PartySet_Push_Raw() : Already Pushed Member found.(UnitIdx = %d)", P);
            continue;
        }
        C->km_push_flag = 1;
        C->km_push_union_id = C->km_union_id;
        if (C->km_union_id >= 0)
        {
            // The slot is looked up while the union still holds the character; the reset that
            // follows a push empties the unions.
            const int32 Slot = PlayerUnion_SearchUnit(C->km_union_id, P);
            Battle_Assert(Slot >= 0, "Search unit failed.\n");
            C->km_push_unit_id = decltype(C->km_push_unit_id)(Slot);
        }
        C->km_out_btl_rank = u_char(_BattleRank());
        Party_CallByName("GuildPartyOut_ResetSortId", -1, P);
        // km_union_id is left for PartySet_DisableAllUnit to clear. With membership already off,
        // that function does not store the rank or reset the sort id a second time.
        C->km_is_party_member = 0;
    }
    return -1;
}
BATTLE_FUNCTION(PartySet_Push_Raw, 0)

int32 _PartySet_Push_UnionJinId()
{
    // Saves the formation of disabled unions as well, and has to run before a reset gives the rows
    // new formations.
    for (int32 U = 0, N = PartyData_UnionCount(); U < N; ++U)
        if (FUnionParamRow* R = PartyData_Union(U))
            R->km_push_jin_id = R->km_jin_id;
    return -1;
}
BATTLE_FUNCTION(_PartySet_Push_UnionJinId, 0)

int32 _PartySet_Pop_UnionJinId()
{
    for (int32 U = 0, N = PartyData_UnionCount(); U < N; ++U)
        if (FUnionParamRow* R = PartyData_Union(U))
            R->km_jin_id = R->km_push_jin_id;
    return -1;
}
BATTLE_FUNCTION(_PartySet_Pop_UnionJinId, 0)

int32 _PartySet_Enhance_UnionJin_at_PushPop()
{
    for (int32 U = 0, N = PartyData_UnionCount(); U < N; ++U)
    {
        if (!_IsEnabled(U))
            continue;
        // -1 means no enhanced formation, and the union stays as it is. Otherwise the new
        // formation is set first and the union's parameters are updated last, after those of its
        // units.
        const int32 Jin = BattleJinEnhance_GetEnhancedJinId(U);
        if (Jin == -1)
            continue;
        PlayerUnion_SetUnionJIN(U, Jin);
        PlayerUnion_SetJinBtlImpress(U);
        BattleJinEnhance_UpdateUnitParam(U);
        PlayerUnion_UpdateParam(U);
    }
    return -1;
}
BATTLE_FUNCTION(_PartySet_Enhance_UnionJin_at_PushPop, 0)

int32 Script_PartySet_Push(int32 Label)
{
    Battle_Assert(Label % SetStep == 0, "Invalid label detected.(%d != %d)", Label, SetStep);
    // The order matters: formations and places are saved first, then the reset builds the new
    // party. Its 0 for bClearPush keeps the saved places for the pop.
    _PartySet_Push_UnionJinId();
    PartySet_Push_Raw();
    PartySet_Reset_Raw(Label, 0, 0);
    _PartySet_Enhance_UnionJin_at_PushPop();
    _ComponentHelp();
    return -1;
}
BATTLE_FUNCTION(Script_PartySet_Push, 1)

int32 Script_PartySet_Pop()
{
    _PartySet_Pop_UnionJinId();
    // The saved formations outlive the clearing of the unions.
    int32 Jins[PARTY_UNION_COUNT] = {};
    const int32 Unions = PartyData_UnionCount();
    for (int32 U = 0; U < Unions && U < PARTY_UNION_COUNT; ++U)
        Jins[U] = PlayerUnion_GetJinId(U);
    PartySet_DisableAllUnion();
    // Clears membership and union of the temporary party but keeps the push fields, which the loop
    // below reads.
    PartySet_DisableAllUnit(0);
    bool bAny = false;
    for (int32 P = 0, N = PartyData_RowCount(PLANDTID_t_unit_param); P < N; ++P)
    {
        FUnitParamRow* C = PartyData_Character(P);
        if (!C || !C->km_push_flag)
            continue;
        C->km_is_party_member = 1;
        PlayerUnitPresetParam(P, 0);
        C->km_menu_sort_id =
            s_short(Party_CallByName("GuildEmploy_GetUnitSortIdMax_t_unit_param", -1, P) + 1);
        const int32 U = C->km_push_union_id;
        // A saved union outside the table restores membership alone, without a slot.
        if (U >= 0 && U < Unions)
        {
            PlayerUnion_SetUnit(U, C->km_push_unit_id, P);
            // Repeated for each returning member of the union with the same values, so it does not
            // matter which member comes first.
            PlayerUnion_SetEnable(U, 1);
            if (U < PARTY_UNION_COUNT)
                PlayerUnion_SetUnionJIN(U, Jins[U]);
            bAny = true;
        }
        // Clearing the flag lets the character be pushed again, and
        // Script_PartySet_IsContainPartyMember counts it as present again.
        C->km_push_flag = 0;
        C->km_push_union_id = 0;
        C->km_push_unit_id = 0;
    }
    // Waits until the members are back, so the parameters are worked out once for the full union.
    for (int32 U = 0; U < Unions; ++U)
        if (_IsEnabled(U))
            PlayerUnion_UpdateParam(U);
    _ComponentHelp();
    // bAny is set just by characters put back into a union, so a pop that restored members without
    // unions is reported too.
    Battle_Assert(bAny, "Script_PartySet_Pop() : No unit poped!()\n");
    return -1;
}
BATTLE_FUNCTION(Script_PartySet_Pop, 0)

int32 Script_PartySet_Remove_Unit(int32 Pc)
{
    int32 Character = -1;
    // Pc is compared with the character's km_btl_pc_id, not with its row number; the first match
    // is taken, and an unknown Pc returns 0.
    for (int32 P = 0, N = PartyData_RowCount(PLANDTID_t_unit_param); P < N && Character < 0; ++P)
        if (const FUnitParamRow* C = PartyData_Character(P); C && C->km_btl_pc_id == Pc)
            Character = P;
    if (Character < 0)
        return 0;
    FUnitParamRow* C = PartyData_Character(Character);
    // Kept in a local because _LeaveParty sets the character's union id to -1, while the union is
    // still needed afterwards.
    const int32 U = C->km_union_id;
    int32 Result = 0;
    if (U >= 0)
    {
        Battle_Assert(U < PARTY_UNION_COUNT, "Invalid UnionIdx");
        const int32 Slot = PlayerUnion_SearchUnit(U, Character);
        // Losing the leader in slot 0 disables the whole union and returns 1. Removing another
        // member leaves the union in place, updates its parameters and returns 0.
        if (Slot == 0)
        {
            _DisableUnion(U);
            _LeaveParty(Character);
            PlayerUnion_ReAssignSortId_by_UnitRemove();
            Result = 1;
        }
        else
        {
            Battle_Assert(Slot > 0, "Unit not found!");
            if (Slot > 0)
                PlayerUnion_DischargeUnit(U, Slot);
            _LeaveParty(Character);
            PlayerUnion_UpdateParam(U);
        }
    }
    else
        _LeaveParty(Character);
    _ComponentHelp();
    return Result;
}
BATTLE_FUNCTION(Script_PartySet_Remove_Unit, 1)

int32 Script_PartySet_Remove_GuestUnion()
{
    for (int32 U = 0, N = PartyData_UnionCount(); U < N; ++U)
    {
        const FUnionParamRow* R = PartyData_Union(U);
        if (!R || R->km_enable != 1 || R->km_union_type != UnionGuest)
            continue;
        // The members are read from the slots, so they have to leave before _DisableUnion clears
        // those slots.
        for (int32 S = 0; S < UNION_SLOT_COUNT; ++S)
        {
            const int32 C = PlayerUnion_GetUnit(U, S);
            if (C >= 0)
                _LeaveParty(C);
        }
        _DisableUnion(U);
        PlayerUnion_ClearInfo(U);
    }
    _ComponentHelp();
    return -1;
}
BATTLE_FUNCTION(Script_PartySet_Remove_GuestUnion, 0)

int32 Script_PartySet_IsContainPartyMember(int32 Pc)
{
    for (int32 P = 0, N = PartyData_RowCount(PLANDTID_t_unit_param); P < N; ++P)
        if (const FUnitParamRow* C = PartyData_Character(P); C && C->km_btl_pc_id == Pc)
            return C->km_is_party_member == 1 && !C->km_push_flag ? 1 : 0;
    return 0;
}
BATTLE_FUNCTION(Script_PartySet_IsContainPartyMember, 1)

int32 Script_PartySet_IsLoadFinish()
{
    return 1;
}
BATTLE_FUNCTION(Script_PartySet_IsLoadFinish, 0)

int32 PartySet_ReAssign_SortId()
{
    // Row order becomes menu order. Guests fill the table from its end, so after a reset they come
    // behind the normal unions. Disabled rows get an id too.
    for (int32 U = 0, N = PartyData_UnionCount(); U < N; ++U)
        if (FUnionParamRow* R = PartyData_Union(U))
            R->km_menu_sort_id = s_short(U);
    return -1;
}
BATTLE_FUNCTION(PartySet_ReAssign_SortId, 0)
