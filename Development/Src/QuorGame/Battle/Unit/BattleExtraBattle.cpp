/*
 * Sets up special battles from sheet rows and judges when they end. An entry row points to a block
 * of position rows for the party, and in a battle of two blocks the monster block follows
 * directly. SpecialBattle_Init enters the party, then the monsters, and only then lays the unions
 * out and applies the starting statuses. The win condition hangs on the same entry row through an
 * end row; its targets are copied into a shared spend-info row, where deaths are ticked off and
 * BattleSPConditionEnd_CheckStatus reads them. Forced guests are followed through
 * km_force_add_flag in the union rows.
 */
#include "Development/Src/QuorGame/Battle/Unit/BattleExtraBattle.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugForcing.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStatusControl.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitSource.h"
#include "Platform/Core/Math.h"

namespace
{
using FExtraRow = FQuorPlanDataentry_extra_battle_dataSt;
using FPositionRow = FQuorPlanDataentry_extra_battle_positionSt;
using FEndRow = FQuorPlanDataentry_battle_end_dataSt;
using FWinRow = FQuorPlanDataentry_battle_win_conditionSt;
using FSpendRow = FQuorPlanDatat_battle_spend_infoSt;

// Length of the target lists in both the win-condition row and the spend-info row. Setup copies
// them slot by slot, so the two must stay equally long.
constexpr int32 TargetCount = 8;
// The party block and the monster block. It is both the team count from which a monster block is
// entered and the cap on blocks searched for friend calls.
constexpr int32 MaxBlocks = 2;
// Angles here divide a full turn into 65536 units, so this is 180 degrees and AngleMask wraps a
// value into 0-65535.
constexpr int32 HalfTurn = 32768;
constexpr int32 AngleMask = 0xFFFF;
// entry_group_set of a player row: -(PlayerSlotBase + union slot).
constexpr int32 PlayerSlotBase = 10;
// The packed party order: count in bits 24-27, union of position j in bits 3j..3j+2.
constexpr int32 OrderCountShift = 24;
// Four bits can say up to 15, which is why SpecialBattle_InitPlayer cuts the count to
// PARTY_UNION_COUNT.
constexpr int32 OrderCountMask = 0xF;
// Eight positions of three bits fill bits 0-23, right below the count, and limit the unions in the
// order to 0-7.
constexpr int32 OrderUnionBits = 3;
constexpr int32 OrderUnionMask = 0x7;
constexpr int32 MonsterUnionSheet = PLANDTID_entry_monster_union;
// Lies just above the union numbers 0-7 that the packed party order can express.
constexpr int32 MonsterUnionBase = 8;
constexpr int32 BgmVolume = 100;

// Starting union statuses: X(battle id, character whose union gets it (-1: the union below), union, status).
struct FStartStatus
{
    // An entry applies when this equals the battle id. Character then takes precedence: Union is
    // read only when Character is negative.
    int32 Battle;
    int32 Character;
    int32 Union;
    int32 Status;
};
// In battle 0 the union of character 6 gets status 21, and in battle 1 the union of character 0
// does.
constexpr FStartStatus InvisibleFlags[] = {{0, 6, -1, 21}, {1, 0, -1, 21}};
constexpr FStartStatus BadStatuses[] = {{1, -1, MonsterUnionBase, 21}, {10, -1, MonsterUnionBase, 59}};

// Arts learnt by winning particular special battles.
struct FFinishArt
{
    // Compared with the current special battle id when the battle finishes.
    int32 Battle;
    int32 (*Learn)();
};
constexpr FFinishArt FinishArts[] = {{1, &SkillGrowth_QuorGetMultiCast},
                                     {7, &SkillGrowth_QuorGetCyclops},
                                     {10, &SkillGrowth_QuorGetTalismanGuard},
                                     {85, &SkillGrowth_LisseGetSennadrift}};

// Gives nullptr for an id without a row, which callers must test before reading.
const FExtraRow* _Extra(int32 Id)
{
    return BattleRecord_FindRowReported<FExtraRow>(PLANDTID_entry_extra_battle_data, Id,
                                                   "Invalid special battle id detected.(%d)\n");
}

const FPositionRow* _Position(int32 Row)
{
    return BattleRecord_FindRowReported<FPositionRow>(PLANDTID_entry_extra_battle_position, Row,
                                                      "Invalid special battle position detected.(%d)\n");
}

// Rows [First, End) of the block whose first row is First; empty for a bad row.
struct FBlock
{
    // First is included and End is not, so First == End is an empty block.
    int32 First;
    int32 End;
};
// The length stands in the block's first row. If row 40 has km_row_count 5, the block is rows
// 40-44 and End is 45, which is also where a following block starts.
FBlock _Block(int32 First)
{
    const FPositionRow* Head = _Position(First);
    return {First, Head ? First + Head->km_row_count : First};
}

// Row 0 is the one work row that all the condition functions share. It is returned writable
// because the targets and their destroyed marks are kept in it.
FSpendRow* _Spend()
{
    return BattleRecord_FindRowReported<FSpendRow>(PLANDTID_t_battle_spend_info, 0,
                                                   "Invalid spend info detected.(%d)\n");
}

// The win-condition row of battle Id; nullptr when it has none.
const FWinRow* _WinCondition(int32 Id)
{
    // The check has already found and reported on this row, so the second lookup needs no message.
    const int32 Row = _BattleSPCondtionEnd_CheckIsNeedCheck(Id);
    return Row < 0 ? nullptr : BattleRecord_FindRow<FWinRow>(PLANDTID_entry_battle_win_condition, Row);
}

const FWinRow* _CurrentCondition()
{
    // A negative battle id, meaning no special battle, ends in nullptr through the check in
    // _BattleSPCondtionEnd_CheckIsNeedCheck.
    return _WinCondition(BattleMain_GetSpecialBattleId());
}

// The monster union row a position row names, or the debug fix; -1 when the
// row names another sheet (SheetId then holds it).
int32 _MonsterUnionRow(const FPositionRow& R, int32& SheetId)
{
    // km_entry_group_set packs a sheet and a row into one id. SheetId is written before any
    // return, so the caller can report it on failure.
    SheetId = Battle_Builtin(EBuiltin::_Prog_GetGlobalPlanDtID, 1, R.km_entry_group_set);
    if (SheetId != MonsterUnionSheet)
        return -1;
    // The debug fix replaces only the row. It is asked after the sheet test, so it does not turn a
    // row of another sheet into a monster entry.
    const int32 Fix = DebugBattle_GetEntryMonsterUnionFix();
    return Fix >= 0 ? Fix : Battle_Builtin(EBuiltin::_Prog_GetGlobalPlanDtN, 1, R.km_entry_group_set);
}

// The friend-call position rows (negative entry_turn) of battle Id, at most
// SPECIAL_FRIEND_CALL_MAX; their number.
int32 _FriendCallRows(int32 Id, int32 (&Rows)[SPECIAL_FRIEND_CALL_MAX], bool bReport)
{
    const FExtraRow* E = BattleRecord_FindRow<FExtraRow>(PLANDTID_entry_extra_battle_data, Id);
    if (!E)
    {
        Battle_Assert(0, "Invalid special battle id detected.(%d)\n", Id);
        return 0;
    }
    const FPositionRow* First = _Position(E->km_position_row);
    if (!First)
        return 0;
    int32 Count = 0;
    int32 BlockRow = E->km_position_row;
    // Stops at the battle's own blocks; reading on would pick up position rows of the next battle.
    const int32 Blocks = Min<int32>(First->km_team_count, MaxBlocks);
    for (int32 B = 0; B < Blocks; ++B)
    {
        const FBlock Block = _Block(BlockRow);
        for (int32 Row = Block.First; Row < Block.End; ++Row)
        {
            const FPositionRow* R = _Position(Row);
            // The Count test keeps writes inside Rows: further friend-call rows are passed over
            // once the array is full.
            if (!R || R->km_entry_turn >= 0 || Count >= SPECIAL_FRIEND_CALL_MAX)
                continue;
            Rows[Count++] = Row;
            if (bReport && Count == SPECIAL_FRIEND_CALL_MAX)
                Battle_Assert(0, "array overflow!");
        }
        // Blocks lie back to back, so the end of one is the head of the next.
        BlockRow = Block.End;
    }
    return Count;
}

int32 _ApplyStartStatuses(int32 Id, const FStartStatus* Begin, const FStartStatus* End)
{
    for (const FStartStatus* S = Begin; S != End; ++S)
    {
        // The table may hold several entries for one battle; each match is applied.
        if (S->Battle != Id)
            continue;
        const int32 Union =
            S->Character >= 0 ? SpecialBattle_BattleUnion_SearchBTLPC(S->Character) : S->Union;
        // A negative union, for instance from the character search, leaves the entry without
        // effect.
        if (Union >= 0)
            _StatusControl_SetUnionStatus(Union, S->Status, 1, -1);
    }
    return -1;
}
} // namespace

// ---- Entry ----

int32 SpecialBattle_Init(int32 Id)
{
    const FExtraRow* E = _Extra(Id);
    if (!E)
        return -1;
    // The entry row points at the party block; the monster block is found from its length.
    const int32 PlayerBlock = E->km_position_row;
    const FPositionRow* Head = _Position(PlayerBlock);
    if (!Head)
        return -1;
    // The first-entry counts hold only unions that were really entered, as returned by the two
    // init functions.
    BattleMain_AddFirstEntryInfoPCUnionCount(SpecialBattle_InitPlayer(PlayerBlock));
    // A battle of one block has no monster block: the rows after it belong to
    // the next battle.
    if (Head->km_team_count >= MaxBlocks)
        BattleMain_AddFirstEntryInfoMonsUnionCount(
            SpecialBattle_InitMonster(SpecialBattle_GetMonsterIndexHead(PlayerBlock)));
    // Angle and layout are worked out after both sides have entered, so that they cover the
    // monsters too.
    Battle_Builtin(EBuiltin::_Prog_SetUnionUnitAngle, 0);
    Battle_Builtin(EBuiltin::_Prog_LayoutCalc2Union, 0);
    // Starting statuses address unions by character or by number, so they must wait until those
    // unions are in the battle.
    SpecialBattle_ApplyInvisibleFlag(Id);
    SpecialBattle_ApplyBadStatus(Id);
    return -1;
}
BATTLE_FUNCTION(SpecialBattle_Init, 1)

int32 SpecialBattle_InitPlayer(int32 Block)
{
    // For example 0x0200000B holds count 2, union 3 at position 0 (0xB & 7) and union 1 at
    // position 1 ((0xB >> 3) & 7).
    const int32 Order = EntryPlayerUnion_GetEntryNo_from_SortId();
    const int32 Count = Min((Order >> OrderCountShift) & OrderCountMask, PARTY_UNION_COUNT);
    int32 Entered = 0;
    for (int32 J = 0; J < Count; ++J)
    {
        const int32 Union = (Order >> (OrderUnionBits * J)) & OrderUnionMask;
        const FUnionParamRow* P = BattleRecord_FindRow<FUnionParamRow>(PLANDTID_t_union_param, Union);
        Battle_Assert(P && P->km_enable != 0, "Invalid union enable status detected(%d)", Union);
        // A guest or special union keeps its own slot; party unions take their order.
        const int32 Slot = P && u_char(P->km_union_type) != 0 ? Union : J;
        // A slot without a position row keeps its union out of the battle, and it is not counted.
        const int32 Row = SpecialBattle_GetPCEntryIndex(Block, Slot);
        if (Row < 0)
            continue;
        const FPositionRow* R = _Position(Row);
        // Turns the stored angle by half a turn. An angle of 16384 becomes -16384, which the mask
        // wraps to 49152.
        const int32 Angle = (Common_Rad2Unreal(R->km_angle) - HalfTurn) & AngleMask;
        // Entered, not J, is the entry number, so the numbers stay without gaps when a union was
        // skipped.
        EntryPlayerUnion_EntryUnion(Union, Entered, R->km_pos_x, R->km_pos_y, Angle);
        ++Entered;
    }
    return Entered;
}
BATTLE_FUNCTION(SpecialBattle_InitPlayer, 1)

int32 SpecialBattle_InitMonster(int32 Block)
{
    // The battle rank is read once and used as the level of every union entered at once.
    const int32 Level = SystemWork_GetBattleRank();
    const FBlock Rows = _Block(Block);
    int32 Entered = 0;
    for (int32 Row = Rows.First; Row < Rows.End; ++Row)
    {
        const FPositionRow* R = _Position(Row);
        if (!R)
            break;
        int32 SheetId = -1;
        // Count 0 and turn 0 means the union stands there from the start. A positive count with
        // turn 0 or later is a reinforcement. Friend-call rows have a negative turn, match neither
        // case and are left for SpecialBattle_Get_EntryExtraPosition_By_FriendCall.
        if (R->km_entry_count == 0 && R->km_entry_turn == 0)
        {
            const int32 Union = _MonsterUnionRow(*R, SheetId);
            if (Union < 0)
            {
                // Only an immediate entry reports a wrong sheet; a reinforcement row with one is
                // passed over silently.
                Battle_Assert(0, "Invalid sheet id detected.(type = now, sheetid = %d)\n", SheetId);
                continue;
            }
            EntryMonsterUnion_EntryAllUnion(Union, Level, R->km_pos_x, R->km_pos_y,
                                            Common_Rad2Unreal(R->km_angle) + HalfTurn, -1);
            // Reinforcements are not counted, since the result feeds the first-entry count.
            ++Entered;
        }
        else if (R->km_entry_count > 0 && R->km_entry_turn >= 0)
        {
            // The reinforcement receives km_angle as stored in the row, without the conversion and
            // half turn applied to immediate entries.
            const int32 Union = _MonsterUnionRow(*R, SheetId);
            if (Union >= 0)
                Battle_Reinforce_Add_By_SpecialBattleAuto(Union, R->km_entry_count, R->km_entry_turn,
                                                          R->km_pos_x, R->km_pos_y, R->km_angle);
        }
    }
    return Entered;
}
BATTLE_FUNCTION(SpecialBattle_InitMonster, 1)

int32 SpecialBattle_GetPCEntryIndex(int32 Block, int32 Slot)
{
    const FBlock Rows = _Block(Block);
    // Slot 3 is searched as -13. The negative range keeps player rows apart from the sheet ids
    // that monster rows carry in the same column.
    const int32 Wanted = -(PlayerSlotBase + Slot);
    for (int32 Row = Rows.First; Row < Rows.End; ++Row)
    {
        const FPositionRow* R = _Position(Row);
        if (!R)
            break;
        // If two rows name the same slot, the first one wins.
        if (R->km_entry_group_set == Wanted)
            return Row;
    }
    return -1;
}
BATTLE_FUNCTION(SpecialBattle_GetPCEntryIndex, 2)

int32 SpecialBattle_GetMonsterIndexHead(int32 Block)
{
    // The value is a monster block only if the battle has two blocks, which the caller must check
    // first. For a bad row it is Block itself.
    return _Block(Block).End;
}
BATTLE_FUNCTION(SpecialBattle_GetMonsterIndexHead, 1)

int32 SpecialBattle_Get_EntryMonsterUnionIdx(int32 Row)
{
    const FPositionRow* R = _Position(Row);
    // Returns the column as stored: for a monster row the packed sheet and row id, for a player
    // row the negative slot code.
    return R ? R->km_entry_group_set : -1;
}
BATTLE_FUNCTION(SpecialBattle_Get_EntryMonsterUnionIdx, 1)

int32 SpecialBattle_Get_EntryUnrealAngle(int32 Row)
{
    const FPositionRow* R = _Position(Row);
    // 0 stands for a bad row as well as for a real angle of 0, so it cannot serve as an error
    // test.
    return R ? Common_Rad2Unreal(R->km_angle) : 0;
}
BATTLE_FUNCTION(SpecialBattle_Get_EntryUnrealAngle, 1)

int32 SpecialBattle_Get_EntryExtraPosition_By_FriendCall(int32 Id)
{
    int32 Rows[SPECIAL_FRIEND_CALL_MAX];
    const int32 Count = _FriendCallRows(Id, Rows, true);
    // Only the first Count entries of Rows are filled. The clamp keeps the index among them
    // whatever the draw returns, and -1 says the battle has no friend-call row.
    return Count > 0 ? Rows[Clamp(Battle_Random(Count), 0, Count - 1)] : -1;
}
BATTLE_FUNCTION(SpecialBattle_Get_EntryExtraPosition_By_FriendCall, 1)

int32 DebugSpecialBattle_CheckSpecialFriendCallExist()
{
    Battle_Trace(0, 0, "DebugSpecialBattle_CheckSpecialFriendCallExist() : Start\n");
    const int32 Battles =
        Battle_Builtin(EBuiltin::_Prog_GetSheetDataCount, 1, PLANDTID_entry_extra_battle_data);
    for (int32 Id = 0; Id < Battles; ++Id)
    {
        int32 Rows[SPECIAL_FRIEND_CALL_MAX];
        // Passes false so that a full array does not raise the overflow message during this
        // listing of all battles.
        if (_FriendCallRows(Id, Rows, false) > 0)
            Battle_Trace(0, 0, "    : [%04d] Yes\n", Id);
        else
            Battle_Trace(0, 0, "        : [%04d] No\n", Id);
    }
    return -1;
}
BATTLE_FUNCTION(DebugSpecialBattle_CheckSpecialFriendCallExist, 0)

int32 SpecialBattle_BattleUnion_SearchBTLPC(int32 Character)
{
    return BattleUnion_SearchBTLPC(Character);
}
BATTLE_FUNCTION(SpecialBattle_BattleUnion_SearchBTLPC, 1)

int32 SpecialBattle_ApplyInvisibleFlag(int32 Id)
{
    return _ApplyStartStatuses(Id, std::begin(InvisibleFlags), std::end(InvisibleFlags));
}
BATTLE_FUNCTION(SpecialBattle_ApplyInvisibleFlag, 1)

int32 SpecialBattle_ApplyBadStatus(int32 Id)
{
    return _ApplyStartStatuses(Id, std::begin(BadStatuses), std::end(BadStatuses));
}
BATTLE_FUNCTION(SpecialBattle_ApplyBadStatus, 1)

int32 SpecialBattle_InitBGM(int32 Id)
{
    const FExtraRow* E = _Extra(Id);
    // A nonzero km_bgm_nonstop means that no battle music is started here, so what is playing is
    // left alone.
    if (E && E->km_bgm_nonstop == 0)
        BattleSound_PlayDirect(E->km_bgm_id, BgmVolume);
    return -1;
}
BATTLE_FUNCTION(SpecialBattle_InitBGM, 1)

// ---- Forced guest ----

int32 SpecialBattle_GetForceGuestInCharacters()
{
    const int32 Id = BattleMain_GetSpecialBattleId();
    // -1 covers both no special battle and a missing row, and a negative km_guest_pc is passed on
    // as it is.
    if (Id < 0)
        return -1;
    const FExtraRow* E = _Extra(Id);
    return E ? E->km_guest_pc : -1;
}
BATTLE_FUNCTION(SpecialBattle_GetForceGuestInCharacters, 0)

int32 SpecialBattle_ForceGuestInCharacters()
{
    // Returns 1 when the guest was added, 0 when the battle asks for none, and -1 when there is no
    // special battle or the guest could not be added.
    const int32 Id = BattleMain_GetSpecialBattleId();
    if (Id < 0)
        return -1;
    // Marks left by an earlier battle are wiped even if this one has no guest; otherwise
    // SpecialBattle_ForceGuestOutCharacters would discharge the wrong union.
    for (int32 Union = 0; Union < PARTY_UNION_COUNT; ++Union)
        if (FUnionParamRow* P = BattleRecord_FindRow<FUnionParamRow>(PLANDTID_t_union_param, Union))
            P->km_force_add_flag = 0;
    const FExtraRow* E = _Extra(Id);
    if (!E || E->km_guest_pc < 0)
        return 0;
    // Leads from the character to its parameter row, whose km_union_id tells whether it already
    // belongs to a union.
    const FUnitPcRow* Pc = BattleRecord_FindRow<FUnitPcRow>(PLANDTID_unit_battle_pc, E->km_guest_pc);
    Battle_Assert(Pc != nullptr, "Invalid character detected.\n");
    const FUnitParamRow* Param =
        Pc ? BattleRecord_FindRow<FUnitParamRow>(PLANDTID_t_unit_param, Pc->km_unit_param_id) : nullptr;
    Battle_Assert(Param != nullptr, "Invalid param detected.\n");
    // A character already in a union is not added a second time.
    if (!Param || Param->km_union_id >= 0)
        return -1;
    // Only one guest union may be in the party, so an existing one blocks the forced guest.
    if (PlayerUnion_IsContainGuestUnion() != 0)
    {
        Battle_Assert(0, "SpecialBattle_ForceGuestInCharacters() :\nsudeni guest union ga imasu!!");
        return -1;
    }
    PartySet_Add_Body(E->km_guest_union_set, 1);
    return 1;
}
BATTLE_FUNCTION(SpecialBattle_ForceGuestInCharacters, 0)

int32 SpecialBattle_ForceGuestOutCharacters()
{
    // Only unions with the force mark are sent away; a guest who joined by other means stays.
    for (int32 Union = 0; Union < PARTY_UNION_COUNT; ++Union)
    {
        const FUnionParamRow* P = BattleRecord_FindRow<FUnionParamRow>(PLANDTID_t_union_param, Union);
        if (P && P->km_force_add_flag != 0)
            Script_PlayerUnion_Discharge(Union);
    }
    // The marks are cleared in a second pass because the first one decides by them whom to
    // discharge.
    for (int32 Union = 0; Union < PARTY_UNION_COUNT; ++Union)
        if (FUnionParamRow* P = BattleRecord_FindRow<FUnionParamRow>(PLANDTID_t_union_param, Union))
            P->km_force_add_flag = 0;
    return -1;
}
BATTLE_FUNCTION(SpecialBattle_ForceGuestOutCharacters, 0)

int32 SpecialBattle_FinishCall()
{
    const int32 Id = BattleMain_GetSpecialBattleId();
    // Goes through the whole table, so one battle may teach several arts. Without a special battle
    // the negative id matches no entry.
    for (const FFinishArt& Art : FinishArts)
        if (Art.Battle == Id)
            Art.Learn();
    return 0;
}
BATTLE_FUNCTION(SpecialBattle_FinishCall, 0)

// ---- Win and lose conditions ----

int32 BattleSPConditionEnd_Init(int32 Id)
{
    // Clearing comes first and runs for every id, so a battle without a condition does not inherit
    // the previous targets.
    _BattleSPConditionEnd_ClearTargetMonsIdWork();
    if (Id >= 0)
        _BattleSPCondtionEnd_SetupTargetMonsIdWork(Id);
    return -1;
}
BATTLE_FUNCTION(BattleSPConditionEnd_Init, 1)

int32 _BattleSPConditionEnd_ClearTargetMonsIdWork()
{
    // -1 marks an empty slot, which the later checks skip.
    if (FSpendRow* S = _Spend())
        for (int32 I = 0; I < TargetCount; ++I)
        {
            S->km_target_mons_id[I] = -1;
            S->km_target_destroyed[I] = 0;
        }
    return -1;
}
BATTLE_FUNCTION(_BattleSPConditionEnd_ClearTargetMonsIdWork, 0)

int32 _BattleSPCondtionEnd_SetupTargetMonsIdWork(int32 Id)
{
    const FWinRow* W = _WinCondition(Id);
    FSpendRow* S = W ? _Spend() : nullptr;
    // Copies the ids only. The destroyed marks are not touched, so
    // _BattleSPConditionEnd_ClearTargetMonsIdWork must have reset them before.
    if (S)
        for (int32 I = 0; I < TargetCount; ++I)
            S->km_target_mons_id[I] = W->km_target_mons_id[I];
    return -1;
}
BATTLE_FUNCTION(_BattleSPCondtionEnd_SetupTargetMonsIdWork, 1)

int32 _BattleSPCondtionEnd_CheckIsNeedCheck(int32 Id)
{
    // Follows entry row, end row and condition row. A negative link anywhere simply means no
    // condition, while a non-negative one without a row is reported. The row number is returned so
    // that callers can pass it on.
    if (Id < 0)
        return -1;
    const FExtraRow* E = _Extra(Id);
    if (!E || E->km_end_data_row < 0)
        return -1;
    const FEndRow* End = BattleRecord_FindRowReported<FEndRow>(
        PLANDTID_entry_battle_end_data, E->km_end_data_row, "Invalid end data detected.(%d)\n");
    if (!End || End->km_win_condition_row < 0)
        return -1;
    const FWinRow* W =
        BattleRecord_FindRowReported<FWinRow>(PLANDTID_entry_battle_win_condition, End->km_win_condition_row,
                                              "Invalid win condition detected.(%d)\n");
    return W ? End->km_win_condition_row : -1;
}
BATTLE_FUNCTION(_BattleSPCondtionEnd_CheckIsNeedCheck, 1)

int32 _BattleSPConditionEnd_CheckTurn(int32 Row, int32 Turn)
{
    Battle_Assert(Row >= 0, "check.");
    const FWinRow* W =
        Row >= 0 ? BattleRecord_FindRow<FWinRow>(PLANDTID_entry_battle_win_condition, Row) : nullptr;
    // The limit turn itself is still allowed: with limit 10, turn 10 gives 0 and turn 11 gives 1.
    // A negative limit means there is none.
    return W && W->km_turn_limit >= 0 && W->km_turn_limit < Turn ? 1 : 0;
}
BATTLE_FUNCTION(_BattleSPConditionEnd_CheckTurn, 2)

int32 _BattleSPConditionEnd_CheckTargetAllDestroy()
{
    const FSpendRow* S = _Spend();
    if (!S)
        return 0;
    // A single target still standing decides for 0. When every slot is -1 nothing is outstanding
    // and the result is 1.
    for (int32 I = 0; I < TargetCount; ++I)
        if (S->km_target_mons_id[I] != -1 && S->km_target_destroyed[I] == 0)
            return 0;
    return 1;
}
BATTLE_FUNCTION(_BattleSPConditionEnd_CheckTargetAllDestroy, 0)

int32 BattleSPConditonEnd_SendDeadMonsId(int32 Monster)
{
    // Returns 0 when the battle has no condition to track and -1 otherwise, whether or not the
    // monster was a target.
    if (!_CurrentCondition())
        return 0;
    // Marks each slot with this id, so a target listed twice is settled by one death.
    if (FSpendRow* S = _Spend())
        for (int32 I = 0; I < TargetCount; ++I)
            if (S->km_target_mons_id[I] != -1 && S->km_target_mons_id[I] == Monster)
                S->km_target_destroyed[I] = 1;
    return -1;
}
BATTLE_FUNCTION(BattleSPConditonEnd_SendDeadMonsId, 1)

int32 BattleSPConditionEnd_CheckTargetMonster(int32 Monster)
{
    // Reads the sheet row and not the work row, so a monster still counts as a target after it was
    // destroyed.
    const FWinRow* W = _CurrentCondition();
    // -1 is refused because it would match the empty slots.
    if (!W || Monster == -1)
        return 0;
    for (int32 I = 0; I < TargetCount; ++I)
        if (W->km_target_mons_id[I] == Monster)
            return 1;
    return 0;
}
BATTLE_FUNCTION(BattleSPConditionEnd_CheckTargetMonster, 1)

int32 BattleSPConditionEnd_CheckStatus()
{
    const int32 Row = _BattleSPCondtionEnd_CheckIsNeedCheck(BattleMain_GetSpecialBattleId());
    if (Row < 0)
        return 0;
    // The turn limit is tested first, so if the last target falls after the limit has passed the
    // answer is 2, not 1. 0 means the battle goes on.
    if (_BattleSPConditionEnd_CheckTurn(Row, BattleMain_GetTurn()) != 0)
        return 2;
    return _BattleSPConditionEnd_CheckTargetAllDestroy() != 0 ? 1 : 0;
}
BATTLE_FUNCTION(BattleSPConditionEnd_CheckStatus, 0)

int32 BattleSPConditionEnd_IsWinResultSkip()
{
    const FWinRow* W = _CurrentCondition();
    return W ? W->km_win_result_skip : 0;
}
BATTLE_FUNCTION(BattleSPConditionEnd_IsWinResultSkip, 0)

int32 BattleSPConditionEnd_IsLoseGameOver()
{
    const FWinRow* W = _CurrentCondition();
    // Losing is game over by default; only a condition row with km_lose_continue set lets the game
    // go on.
    return W && W->km_lose_continue != 0 ? 0 : 1;
}
BATTLE_FUNCTION(BattleSPConditionEnd_IsLoseGameOver, 0)

int32 BattleSPConditionEnd_CreateLoseMessage()
{
    // Expects a battle with a win condition that names a lose message; otherwise it reports and
    // shows nothing. The result is 0 either way, so it does not tell whether a message opened.
    const int32 Row = _BattleSPCondtionEnd_CheckIsNeedCheck(BattleMain_GetSpecialBattleId());
    const FWinRow* W =
        Row >= 0 ? BattleRecord_FindRow<FWinRow>(PLANDTID_entry_battle_win_condition, Row) : nullptr;
    if (!W)
    {
        Battle_Assert(0, "invalid chkNo detcted.\n");
        return 0;
    }
    if (W->km_mes_lose < 0)
    {
        Battle_Assert(0, "Invalid ebwc.me_lose detected(chkNo = %d, mes_lose = %d)\n", Row,
                      int32(W->km_mes_lose));
        return 0;
    }
    Battle_Builtin(EBuiltin::_PellMenu_SystemMessage, 4, int32(W->km_mes_lose), 1, 1, 0);
    return 0;
}
BATTLE_FUNCTION(BattleSPConditionEnd_CreateLoseMessage, 0)

int32 BattleSPConditionEnd_IsLoseMessageEnd()
{
    // Meant to be polled after BattleSPConditionEnd_CreateLoseMessage, as it asks the same system
    // message menu and gives 1 once it has ended.
    return Battle_Builtin(EBuiltin::_PellMenu_IsEndSystemMessage, 0) != 0 ? 1 : 0;
}
BATTLE_FUNCTION(BattleSPConditionEnd_IsLoseMessageEnd, 0)
