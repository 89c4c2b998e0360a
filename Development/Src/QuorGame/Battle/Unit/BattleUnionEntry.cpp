/*
 * Brings unions into battle: monster groups from entry_monster_union, party unions from
 * t_union_param, and summoned creatures from a battle sequence entry. A monster group is a run of
 * rows cut into blocks of five, one block to a union. EntryMonsterUnion_EntryAllUnion places the
 * blocks, EntryMonsterUnion_EntryUnion enters the units of one, and BattleUnionMonster_SetupParam
 * then sums those units into the union's row, so the units have to come first. Party unions take
 * ready totals from their parameter row, and summons are built by
 * BattleUnitUnion_MakeParam_Summon. Each of the three paths sends _Prog_NotifyCreateUnion near its
 * end.
 */
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionEntry.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugForcing.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleFormation.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionLockup.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionParam.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitBuildMonster.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitEntry.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

#include <array>
#include <initializer_list>

namespace
{
using FEntryRow = FQuorPlanDataentry_monster_unionSt;
using FPositionRow = FQuorPlanDataentry_positionSt;
using FCharaRow = FQuorPlanDataunit_charactersSt;
using FMonsterRow = FQuorPlanDataunit_battle_monsterSt;
using FEquipmentRow = FQuorPlanDataequipment_dataSt;
using FSequenceRow = FQuorPlanDatat_battle_sequence_listSt;

constexpr int32 GroupBoardRows = 9;
// Inclusive, so the numbers 0 to 9 reach ten entry_position rows from one first row.
constexpr int32 GroupPositionMax = 9;
// Slot spacing of party unions. Monster unions bring their own in km_jin_interval.
constexpr int32 PartyInterval = 150;
constexpr int32 MonsterUnionRadius = 500;
// Cap for the stats copied from a party union's parameter row; the sums of monster units are
// passed on without it.
constexpr int32 StatMax = 255;
constexpr int32 UnionTensionMax = 1000;
// Bit 15 of km_name_id marks a union without a name of its own; otherwise the low 15 bits are the
// row of the name. 0x0012 names row 18, while 0x8000 falls back to the leader's character name.
constexpr int32 UnnamedBit = 0x8000;
constexpr int32 NameIdMask = 0x7FFF;
constexpr int32 UnionNameSheet = PLANDTID_word_battle_union;
constexpr int32 CharaNameSheet = PLANDTID_word_character;
constexpr int32 LoneUnionType = 3;
constexpr int32 SummonFirstSlot = 0;
constexpr int32 CreateAtStart = 0;
constexpr int32 CreateEvent = 2;
constexpr const char* BadLabelText = "label_id is invalid!(id = %d)\n";
constexpr const char* BadGroupText = "Invalid SLabel_sENTRY_MONS detected.(%d)";
constexpr const char* BadPositionText = "Invalid Position ID (%d)\n";
constexpr const char* ArgErrorText = "BattleUnitPlayer_GetDirectIndex() : ArgError(%d, %d)\n";

const FEntryRow* _Entry(int32 Row)
{
    return BattleRecord_FindRowReported<FEntryRow>(PLANDTID_entry_monster_union, Row,
                                                   "Invalid entry_monster_union index.(%d)\n");
}

const FEquipmentRow* _Equipment(int32 Row)
{
    // A negative row means that nothing is equipped, which is a normal case and not reported.
    if (Row < 0)
        return nullptr;
    return BattleRecord_FindRowReported<FEquipmentRow>(PLANDTID_equipment_data, Row,
                                                       "Invalid equipment_data index.(%d)\n");
}

// The variant of a unit row that enters: monster, level range and option.
struct FVariant
{
    // A negative monster marks an empty slot, so an FVariant made without arguments reads as one.
    int32 Monster = -1;
    int32 LevelMin = 0;
    int32 LevelMax = 0;
    int32 Option = 0;
};
FVariant _Variant(const FEntryRow& R, int32 Replace)
{
    switch (Replace)
    {
        case 1:
            return {R.km_replace1_mons_id, R.km_replace1_lv_min, R.km_replace1_lv_max, R.km_replace1_option};
        case 2:
            return {R.km_replace2_mons_id, R.km_replace2_lv_min, R.km_replace2_lv_max, R.km_replace2_option};
        default:
            // An unknown number is reported and then treated like 0, giving the row's base
            // monster.
            Battle_Assert(Replace == 0, "Invalid Monser Replace id detected.(%d)\n", Replace);
            return {R.km_mons_id, R.km_lv_min, R.km_lv_max, R.km_option};
    }
}

FVariant _ChosenVariant(int32 Row, int32 PartyLevel)
{
    const FEntryRow* R = _Entry(Row);
    // An unknown row becomes an empty variant, which EntryMonsterUnion_EntryUnit handles like a
    // slot without a monster.
    return R ? _Variant(*R, EntryMonsterUnion_GetMonsterReplaceID(Row, PartyLevel)) : FVariant{};
}

// The unit_characters row of the union leader, or -1.
int32 _LeaderChara(int32 UnionHead, int32 PartyLevel)
{
    // Follows two tables: the chosen leader is a row of the monster table, and its km_chara_id is
    // the row in unit_characters. The party level matters because it can replace the leader by
    // another monster.
    const FMonsterRow* M =
        BattleUnitEntry_MonsterRow(EntryMonsterUnion_GetUnionLeader(UnionHead, PartyLevel));
    return M ? int32(M->km_chara_id) : -1;
}

// Unpacks a packed board point.
struct FPoint
{
    int32 X = 0;
    int32 Y = 0;
};
FPoint _Unpack(int32 Packed)
{
    // The number after a builtin's name counts the arguments that follow it, here and in the other
    // Battle_Builtin calls; the two have to be changed together.
    return {Battle_Builtin(EBuiltin::_Prog_xy2x, 1, Packed), Battle_Builtin(EBuiltin::_Prog_xy2y, 1, Packed)};
}

// World (turned by Angle) and local (unturned) offsets of a formation slot.
struct FSlotPlace
{
    FPoint World;
    FPoint Local;
};
FSlotPlace _SlotPlace(int32 Jin, int32 Slot, int32 Interval, int32 Angle)
{
    // The same slot is asked for twice, once with the union's angle and once with 0. The first
    // offset is added to the union's position to place the unit, the second goes to the unit's
    // setup as its unturned place in the formation.
    return {_Unpack(Script_BattleBoard_GetPosition(Jin, Slot, Interval, Angle)),
            _Unpack(Script_BattleBoard_GetPosition(Jin, Slot, Interval, 0))};
}

// Sum of a unit field over the five unit rows of the union (rows that are not
// entered count as zero).
template <auto Field> int32 _SumOfUnits(int32 Union)
{
    int32 Sum = 0;
    const int32 First = BattleRecord_UnitOfSlot(Union, 0);
    // Relies on the units of a union having consecutive ids, so First and the four ids after it
    // are its slots.
    for (int32 Unit = First; Unit < First + UNION_SLOT_COUNT; ++Unit)
        if (const FUnitBattleRow* U = BattleUnit_FindRow(Unit); U && U->km_is_entry)
            Sum = appWrapAdd(Sum, int32(U->*Field));
    return Sum;
}

// The row holds the ids in five separate fields, and the array of pointers gives them an index. An
// absent slot is written as -1 and the others keep their places: with slots 0 and 2 present, the
// fields hold an id, -1, an id, -1, -1.
void _SetUnitIds(FUnionBattleRow& R, int32 Union, const std::array<bool, UNION_SLOT_COUNT>& Present)
{
    s_short* Ids[] = {&R.km_unit_id0, &R.km_unit_id1, &R.km_unit_id2, &R.km_unit_id3, &R.km_unit_id4};
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
        *Ids[Slot] = s_short(Present[size_t(Slot)] ? BattleRecord_UnitOfSlot(Union, Slot) : -1);
}

// The placement box and group of a union.
void _SetBox(FUnionBattleRow& R, int32 Group, int32 X, int32 Y, int32 Width, int32 Depth)
{
    // The casts take each field's own type, so the narrowing follows the row's declaration.
    R.km_fpp_gid = decltype(R.km_fpp_gid)(Group);
    R.km_fpp_cx = decltype(R.km_fpp_cx)(X);
    R.km_fpp_cy = decltype(R.km_fpp_cy)(Y);
    R.km_fpp_bw = decltype(R.km_fpp_bw)(Width);
    R.km_fpp_bh = decltype(R.km_fpp_bh)(Depth);
}

void _SetPlace(FUnionBattleRow& R, int32 X, int32 Y, int32 Z, int32 Angle)
{
    R.km_pos_x = decltype(R.km_pos_x)(X);
    R.km_pos_y = decltype(R.km_pos_y)(Y);
    R.km_pos_z = decltype(R.km_pos_z)(Z);
    R.km_angle = decltype(R.km_angle)(Angle);
}

// Called after BattleUnion_ClearParamDirect in both setup functions. In the opposite order the
// clear would run over the flags and names set here.
void _SetIdentity(FUnionBattleRow& R, int32 Type, int32 Name, int32 NameType)
{
    R.km_is_enable = R.km_is_enable_menu = 1;
    R.km_union_type = decltype(R.km_union_type)(Type);
    R.km_name_id = decltype(R.km_name_id)(Name);
    R.km_name_type_id = decltype(R.km_name_type_id)(NameType);
}

// The creature a summoning action calls: (party row, monster row).
struct FSummonCall
{
    // All actions of one entry call the same creature: 2146, 2599, 2600 and 2601 give character
    // 402 to a player caster and monster 1496 to an enemy one.
    std::initializer_list<int32> Actions;
    int32 Character;
    int32 Monster;
};
// An initializer_list only refers to its numbers. They live as long as this table because it is
// initialised in place with braces; an entry built inside a function and returned would not keep
// them.
const FSummonCall SummonCalls[] = {
    {{30, 2145}, 401, 1912},
    {{2146, 2599, 2600, 2601}, 402, 1496},
    {{2147, 2602, 2603, 2604}, 403, 1495},
};
// No action occurs twice in the table, so the order of the entries does not matter. An action that
// calls nothing gives nullptr, which the caller reports.
const FSummonCall* _SummonCall(int32 Action)
{
    for (const FSummonCall& Call : SummonCalls)
        for (int32 A : Call.Actions)
            if (A == Action)
                return &Call;
    return nullptr;
}
} // namespace

// Defines one reader for a field of entry_monster_union. None is that entry's own answer for an
// unknown row, so it can differ from field to field.
#define VDK_ENTRY_MONSTER_FIELD_DEFINE(Name, Member, None)                                                   \
    int32 Name(int32 Row)                                                                                    \
    {                                                                                                        \
        const FEntryRow* R = _Entry(Row);                                                                    \
        return R ? int32(R->Member) : None;                                                                  \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 1)
VDK_ENTRY_MONSTER_FIELDS(VDK_ENTRY_MONSTER_FIELD_DEFINE)
#undef VDK_ENTRY_MONSTER_FIELD_DEFINE

// ---- Group rows ----

int32 EntryMonsterUnion_GetMonsterReplaceID(int32 Row, int32 PartyLevel)
{
    const FEntryRow* R = _Entry(Row);
    if (!R)
        return 0;
    // The second threshold is tested before the first, so a level that passes both gets the second
    // monster. With thresholds 10 and 20 and both monsters set, level 5 gives 0, level 15 gives 1
    // and level 25 gives 2. A threshold of 0 switches its replacement off.
    const int32 Second = R->km_replace2_value;
    const int32 First = R->km_replace1_value;
    // When the second replacement has no monster, the first one is taken without looking at its
    // threshold, and the base monster if that is missing too.
    if (Second != 0 && PartyLevel >= Second)
        return R->km_replace2_mons_id != -1 ? 2 : R->km_replace1_mons_id != -1 ? 1 : 0;
    if (First != 0 && PartyLevel >= First)
        return R->km_replace1_mons_id != -1 ? 1 : 0;
    return 0;
}
BATTLE_FUNCTION(EntryMonsterUnion_GetMonsterReplaceID, 2)

int32 EntryMonsterUnion_GetUnionLeader(int32 UnionHead, int32 PartyLevel)
{
    // The leader is the first row of a union's block of five, so UnionHead has to be a multiple of
    // five.
    Battle_Assert(UnionHead % UNION_SLOT_COUNT == 0, BadGroupText, UnionHead);
    const int32 Leader = _ChosenVariant(UnionHead, PartyLevel).Monster;
    // An empty leader is reported and still returned, so callers have to expect a negative id.
    Battle_Assert(Leader >= 0, "Invalid MonsterUnionLeader found.(-1)\n");
    return Leader;
}
BATTLE_FUNCTION(EntryMonsterUnion_GetUnionLeader, 2)

int32 EntryMonsterUnion_GetMonsterUnionNameID(int32 UnionHead, int32 PartyLevel)
{
    const FEntryRow* R = _Entry(UnionHead);
    if (!R)
        return -1;
    // A union's own name wins over its leader's. The key is built from the sheet as well as the
    // row, because the two kinds of name come from different sheets.
    if ((R->km_name_id & UnnamedBit) == 0)
        return Common_MakeGlobalKey(UnionNameSheet, R->km_name_id & NameIdMask);
    const FCharaRow* C = BattleUnitEntry_CharaRow(_LeaderChara(UnionHead, PartyLevel));
    return C ? Common_MakeGlobalKey(CharaNameSheet, C->km_name_id) : -1;
}
BATTLE_FUNCTION(EntryMonsterUnion_GetMonsterUnionNameID, 2)

int32 EntryMonsterUnion_GetMonsterUnionNameTypeID(int32 UnionHead, int32 PartyLevel)
{
    // The type comes from the leader's character even when the union has a name of its own.
    const FCharaRow* C = BattleUnitEntry_CharaRow(_LeaderChara(UnionHead, PartyLevel));
    return C ? int32(C->km_name_type_id) : -1;
}
BATTLE_FUNCTION(EntryMonsterUnion_GetMonsterUnionNameTypeID, 2)

int32 EntryMonsterUnion_GetUnionCount(int32 Head)
{
    Battle_Assert(Head % UNION_SLOT_COUNT == 0, BadGroupText, Head);
    const FEntryRow* R = _Entry(Head);
    if (!R)
        return 0;
    // km_check_num counts rows, not unions: 15 rows make 3 unions. A number that is not a multiple
    // of five is reported, and the division then drops the rest, so 12 gives 2.
    const int32 Count = R->km_check_num;
    Battle_Assert(Count >= UNION_SLOT_COUNT, "Invalid check_num detected(%d)", Count);
    Battle_Assert(Count % UNION_SLOT_COUNT == 0, "Invalud check_num detecetd(%d)", Count);
    return Count / UNION_SLOT_COUNT;
}
BATTLE_FUNCTION(EntryMonsterUnion_GetUnionCount, 1)

int32 EntryMonsterUnion_GetFactorCount(int32 Row)
{
    const FEntryRow* R = _Entry(Row);
    // Gives the number of rows, which EntryMonsterUnion_GetMonsterUnionCount can turn into unions.
    // An unknown row counts as 0 and passes the check below.
    const int32 Count = R ? int32(R->km_check_num) : 0;
    Battle_Assert(Count % UNION_SLOT_COUNT == 0, "Factor Error!(Count = %d)\n", Count);
    return Count;
}
BATTLE_FUNCTION(EntryMonsterUnion_GetFactorCount, 1)

int32 EntryMonsterUnion_GetMonsterUnionCount(int32 Count)
{
    // Count is a number of rows, not the index of one, so no table is read.
    return Count / UNION_SLOT_COUNT;
}
BATTLE_FUNCTION(EntryMonsterUnion_GetMonsterUnionCount, 1)

int32 EntryMonsterUnion_IsUnionNamed(int32 UnionHead)
{
    Battle_Assert(UnionHead % UNION_SLOT_COUNT == 0, BadGroupText, UnionHead);
    const FEntryRow* R = _Entry(UnionHead);
    // An unknown row answers 0, the same as a union without a name.
    return R && (R->km_name_id & UnnamedBit) == 0 ? 1 : 0;
}
BATTLE_FUNCTION(EntryMonsterUnion_IsUnionNamed, 1)

int32 EntryMonsterUnion_AttachWeapon(int32 Unit, int32 MainModel, int32 SubModel)
{
    Battle_Builtin(EBuiltin::_Prog_UnitSetEquipModel, 7, Unit, MainModel, 1, 0, 0, 0, 0);
    Battle_Builtin(EBuiltin::_Prog_UnitSetEquipModel, 7, Unit, SubModel, 0, 0, 0, 0, 0);
    return -1;
}
BATTLE_FUNCTION(EntryMonsterUnion_AttachWeapon, 3)

int32 Script_BattleEntryPosition_GetPositionXY(int32 First, int32 Number, int32 Interval, int32 Angle)
{
    // A larger Number would reach rows behind the ten that start at First. On failure the result
    // is 0, which the caller unpacks like any other point, so only the report tells the two apart.
    if (Number < 0 || Number > GroupPositionMax)
    {
        Battle_Assert(0, BadPositionText, Number);
        return 0;
    }
    const FPositionRow* P = BattleRecord_FindRowReported<FPositionRow>(
        PLANDTID_entry_position, First + Number, "Invalid entry_position index.(%d)\n");
    if (!P)
        return 0;
    return Battle_Builtin(EBuiltin::_Prog_GetBoardPosition, 4, int32(P->km_position), GroupBoardRows, Angle,
                          Interval);
}
BATTLE_FUNCTION(Script_BattleEntryPosition_GetPositionXY, 4)

// ---- Monster groups ----

int32 EntryMonsterUnion_EntryAllUnion(int32 Head, int32 PartyLevel, int32 X, int32 Y, int32 Angle,
                                      int32 Symbol)
{
    const FEntryRow* R = Head >= 0 && Head % UNION_SLOT_COUNT == 0
                             ? BattleRecord_FindRow<FEntryRow>(PLANDTID_entry_monster_union, Head)
                             : nullptr;
    // A negative, misaligned, unknown or empty group is replaced by group 0 without a report,
    // which is why the lookup above is the one that does not report.
    if (!R || R->km_check_num / UNION_SLOT_COUNT == 0)
        Head = 0;
    Battle_Assert(Head % UNION_SLOT_COUNT == 0, BadLabelText, Head);
    // Looked up again because Head may have changed; the count and the positions below must come
    // from the group that really enters.
    R = _Entry(Head);
    if (!R)
        return -1;
    const int32 Count = R->km_check_num / UNION_SLOT_COUNT;
    // One monster slot is kept back: with 4 empty slots a group of 3 unions enters, while a group
    // of 4 is refused. The refusal comes before the first union is entered, so a group is not cut
    // short here.
    if (BattleUnionMonster_GetEmptySlotCount() - 1 < Count)
        return -1;
    Battle_Assert(Count != 0, "Invalid UnionCount Detected.(check_num = %d, LabelId = %d\n",
                  int32(R->km_check_num), Head);
    const int32 First = R->km_position_label_id;
    const int32 Interval = R->km_position_interval;
    for (int32 K = 0; K < Count; ++K)
    {
        // K picks both the position row, First + K, and the block of unit rows. With Head 20, the
        // union for K = 2 takes rows 30 to 34. The offset is already turned by Angle when it is
        // added to the group's centre.
        const FPoint P = _Unpack(Script_BattleEntryPosition_GetPositionXY(First, K, Interval, Angle));
        EntryMonsterUnion_EntryUnion(Head + K * UNION_SLOT_COUNT, PartyLevel, appWrapAdd(X, P.X),
                                     appWrapAdd(Y, P.Y), Angle, Symbol, Head, CreateAtStart);
    }
    return Count;
}
BATTLE_FUNCTION(EntryMonsterUnion_EntryAllUnion, 6)

int32 EntryMonsterUnion_EntryUnion(int32 UnionHead, int32 PartyLevel, int32 X, int32 Y, int32 Angle,
                                   int32 Symbol, int32 Head, int32 CreateType)
{
    Battle_Assert(UnionHead % UNION_SLOT_COUNT == 0, BadLabelText, UnionHead);
    const FEntryRow* R = _Entry(UnionHead);
    const int32 Slot = BattleUnionMonster_GetEmptySlot();
    Battle_Assert(Slot >= 0, "EnemyBattleUnion has no slot.");
    if (!R || Slot < 0)
        return -1;
    // Slot counts from 0 within the monster side, Union within the whole battle record.
    // EntryMonsterUnion_EntryUnit and BattleUnionMonster_SetupParam take the slot, the BattleUnion
    // functions take the union; mixing them up would address a player union.
    const int32 Union = Slot + PARTY_UNION_COUNT;
    const int32 Jin = R->km_jin_id;
    const int32 Interval = R->km_jin_interval;
    int32 Entered = 0;
    // All units have to be entered before BattleUnionMonster_SetupParam is called below, since it
    // reads their rows to find out who is present and to build the totals.
    for (int32 J = 0; J < UNION_SLOT_COUNT; ++J)
    {
        const FSlotPlace Place = _SlotPlace(Jin, J, Interval, Angle);
        // 0 means that the unit entered and 1 that the slot stayed empty, so Entered counts the
        // real members.
        if (EntryMonsterUnion_EntryUnit(UnionHead + J, PartyLevel, Slot, J, appWrapAdd(X, Place.World.X),
                                        appWrapAdd(Y, Place.World.Y), Angle, Jin, Place.Local.X,
                                        Place.Local.Y, CreateType) == 0)
            ++Entered;
    }
    BattleUnion_ClearParamDirect(Union);
    const int32 Name = EntryMonsterUnion_GetMonsterUnionNameID(UnionHead, PartyLevel);
    // A union of type 3 that ended up with one unit gets name type 1; with two or more it follows
    // the leader's character like the other types.
    const int32 NameType = R->km_union_type == LoneUnionType && Entered == 1
                               ? 1
                               : EntryMonsterUnion_GetMonsterUnionNameTypeID(UnionHead, PartyLevel);
    // The entry count is read before it is raised below, so unions sort in the order they entered.
    // The box group is Symbol + 1, which makes it 0 for a union entered with a Symbol of -1. Each
    // side of the box is five intervals long: an interval of 100 gives 500.
    BattleUnionMonster_SetupParam(Slot, R->km_union_type, Name, NameType, X, Y, 0, Angle, Symbol, Head,
                                  BattleMain_GetMonsterEntryCount(), appWrapAdd(Symbol, 1),
                                  UNION_SLOT_COUNT * R->km_jin_interval,
                                  UNION_SLOT_COUNT * R->km_jin_interval_y);
    // Has to follow BattleUnionMonster_SetupParam, which starts by clearing the union's
    // parameters.
    BattleUnion_SetEntryTurnNo(Union, BattleMain_GetTurn());
    BattleMain_AddMonsterEntryCount();
    return Union;
}
BATTLE_FUNCTION(EntryMonsterUnion_EntryUnion, 8)

int32 EntryMonsterUnion_EntryUnit(int32 Row, int32 PartyLevel, int32 Union, int32 Slot, int32 X, int32 Y,
                                  int32 Angle, int32 Jin, int32 LocalX, int32 LocalY, int32 CreateType)
{
    // Union is the monster slot that EntryMonsterUnion_EntryUnion passes, not an index into the
    // battle record.
    FVariant V = _ChosenVariant(Row, PartyLevel);
    if (V.Monster < 0)
    {
        // Slots 1 to 4 may be empty, but slot 0 holds the leader, so an empty one there is
        // reported. The slot's unit parameters are cleared in both cases.
        Battle_Assert(Slot != 0, "Invalid Leader Found!(LeaderUnit is not exist) (SLabel = %d)", Row);
        BattleUnitMons_ClearUnitParam(Union, Slot);
        return 1;
    }
    // Applied after the test for an empty slot, so the forced monster replaces units but does not
    // fill gaps. The level range and option still come from the chosen variant.
    if (const int32 Fix = DebugBattle_GetEntryMonsterUnitFix(); Fix >= 0)
        V.Monster = Fix;
    // The range belongs to the chosen variant, so a replacement monster brings its own levels. A
    // forced level of 0 or more then overrides the result without regard to that range.
    int32 Level = BattleUnit_MakeParam_GetMonsLevel(V.LevelMin, V.LevelMax, Row, PartyLevel);
    if (const int32 Fix = DebugBattle_GetEntryMonsterLevel(); Fix >= 0)
        Level = Fix;
    const FMonsterRow* M = BattleUnitEntry_MonsterRow(V.Monster);
    if (!M)
    {
        BattleUnitMons_ClearUnitParam(Union, Slot);
        return 1;
    }
    BattleUnitMons_SetupUnitParam(Union, Slot, V.Monster, Level, V.Option, X, Y, Angle, Jin, LocalX, LocalY,
                                  M->km_eq_style);
    // Model slots: the main weapon's two models, then the sub weapon's two.
    std::array<int32, 4> Models = {-1, -1, -1, -1};
    // A weapon that is not equipped leaves its two entries at -1, so the sub weapon's models keep
    // places 2 and 3 even when there is no main weapon.
    if (const FEquipmentRow* E = _Equipment(M->km_eq_main))
        Models[0] = E->km_model_row, Models[1] = E->km_model_row_2;
    if (const FEquipmentRow* E = _Equipment(M->km_eq_sub))
        Models[2] = E->km_model_row, Models[3] = E->km_model_row_2;
    // The unit's parameters are already set up at this point, so a slot out of range skips only
    // the preload and the answer is still 0.
    if (Union < 0 || Union >= PARTY_UNION_COUNT || Slot < 0 || Slot >= UNION_SLOT_COUNT)
    {
        Battle_Assert(0, ArgErrorText, Union, Slot);
        return 0;
    }
    // Union counts within the monster side, so the unit number found for it has to be moved up by
    // PLAYER_UNIT_COUNT to reach the monster units.
    BattleUnit_StartPreLoadDirect(PLAYER_UNIT_COUNT + BattleRecord_UnitOfSlot(Union, Slot), M->km_chara_id,
                                  Models[0], Models[1], Models[2], Models[3], CreateType, 0);
    return 0;
}
BATTLE_FUNCTION(EntryMonsterUnion_EntryUnit, 11)

int32 EntryMonsterUnion_EntryUnion_for_Event(int32 Head, int32 X, int32 Y, int32 Angle)
{
    const auto* System = BattleRecord_FindRow<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 0);
    const int32 PartyLevel = System ? int32(System->km_battle_rank) : 0;
    Battle_Assert(Head % UNION_SLOT_COUNT == 0, BadLabelText, Head);
    const FEntryRow* R = _Entry(Head);
    // An event enters a single union, so its group should be exactly one block of five rows. A
    // longer group is reported, and only its first union enters.
    Battle_Assert(R && R->km_check_num == UNION_SLOT_COUNT, "too many union entry detected.\n");
    // One empty slot is enough here, whereas EntryMonsterUnion_EntryAllUnion keeps one back.
    const bool bFree = BattleUnionMonster_GetEmptySlotCount() > 0;
    Battle_Assert(bFree, "too many union already entried.");
    if (!R || !bFree)
        return -1;
    return EntryMonsterUnion_EntryUnion(Head, PartyLevel, X, Y, Angle, -1, Head, CreateEvent);
}
BATTLE_FUNCTION(EntryMonsterUnion_EntryUnion_for_Event, 4)

// ---- Union rows ----

int32 BattleUnionMonster_SetupParam(int32 MonsterSlot, int32 Type, int32 Name, int32 NameType, int32 X,
                                    int32 Y, int32 Z, int32 Angle, int32 Symbol, int32 Head, int32 Sort,
                                    int32 Group, int32 BoxWidth, int32 BoxDepth)
{
    const int32 Union = MonsterSlot + PARTY_UNION_COUNT;
    FUnionBattleRow* R = BattleUnion_FindRowReported(Union);
    if (!R)
        return -1;
    // Everything below builds on the cleared row, so no field may be written before this line.
    BattleUnion_ClearParamDirect(Union);
    R->km_radius = MonsterUnionRadius;
    _SetIdentity(*R, Type, Name, NameType);
    std::array<bool, UNION_SLOT_COUNT> Present{};
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const FUnitBattleRow* U = BattleUnit_FindRow(BattleRecord_UnitOfSlot(Union, Slot));
        // Who is present is read from the unit rows, which is why the units have to be entered
        // before this function is called.
        Present[size_t(Slot)] = U && U->km_is_entry != 0;
    }
    _SetUnitIds(*R, Union, Present);
    // Both calls get nothing but the union index, so what they need must already stand in the
    // record; the party setup also writes the unit ids before them.
    BattleUnion_MakeParam_BaseParam(Union);
    BattleUnion_MakeParam_JinParam(Union);
    _SetPlace(*R, X, Y, Z, Angle);
    R->km_hp_max = _SumOfUnits<&FUnitBattleRow::km_hp_max>(Union);
    R->km_ap_max = _SumOfUnits<&FUnitBattleRow::km_ap_max>(Union);
    // Summed once and used twice: a monster union starts with its AP at the charge value, not at
    // the maximum.
    const int32 Charge = _SumOfUnits<&FUnitBattleRow::km_ap_charge>(Union);
    R->km_ap_charge = Charge;
    BattleUnion_SetSTR_Direct(Union, _SumOfUnits<&FUnitBattleRow::km_str>(Union));
    BattleUnion_SetMGC_Direct(Union, _SumOfUnits<&FUnitBattleRow::km_mgc>(Union));
    BattleUnion_SetSPD_Direct(Union, _SumOfUnits<&FUnitBattleRow::km_spd>(Union));
    BattleUnion_MakeParam_MoveSpd(Union);
    BattleUnion_SetPhyAtk_Direct(Union, _SumOfUnits<&FUnitBattleRow::km_ap_butsu>(Union));
    BattleUnion_SetMgcAtk_Direct(Union, _SumOfUnits<&FUnitBattleRow::km_ap_mgc>(Union));
    BattleUnion_SetPhyDef_Direct(Union, _SumOfUnits<&FUnitBattleRow::km_dp_buts>(Union));
    BattleUnion_SetMgcDef_Direct(Union, _SumOfUnits<&FUnitBattleRow::km_dp_mgc>(Union));
    BattleUnion_SetWeight_Direct(Union, _SumOfUnits<&FUnitBattleRow::km_weight>(Union));
    // Summed from the units' current HP and not copied from the maximum, so a unit that enters
    // with less than full HP lowers only this total.
    R->km_hp_now = _SumOfUnits<&FUnitBattleRow::km_hp_now>(Union);
    R->km_ap_now = Charge;
    // Tension moves from the units to the union. The sum is taken and limited to 0 to 1000 first,
    // and the units are set to 0 afterwards; the other order would lose it. Five units with 300
    // each add up to 1500 and leave the union with 1000.
    BattleUnion_SetTension_Direct(Union,
                                  Clamp(_SumOfUnits<&FUnitBattleRow::km_tension>(Union), 0, UnionTensionMax));
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
        if (FUnitBattleRow* U = BattleUnit_FindRow(BattleRecord_UnitOfSlot(Union, Slot)))
            U->km_tension = 0;
    R->km_map_symbol_id = decltype(R->km_map_symbol_id)(Symbol);
    R->km_entry_monster_union_id = decltype(R->km_entry_monster_union_id)(Head);
    R->km_sort_id = decltype(R->km_sort_id)(Sort);
    // The box is centred on the union's own position.
    _SetBox(*R, Group, X, Y, BoxWidth, BoxDepth);
    R->km_lockup_max = decltype(R->km_lockup_max)(BattleUnion_CalcLockupMax(Union));
    // Sent after this function has written its fields; an earlier notice would announce a
    // half-filled union.
    Battle_Builtin(EBuiltin::_Prog_NotifyCreateUnion, 1, Union);
    return -1;
}
BATTLE_FUNCTION(BattleUnionMonster_SetupParam, 14)

int32 BattleUnionPlayer_SetupParam(int32 Union, int32 PartyUnion, int32 Type, int32 Name, int32 NameType,
                                   int32 X, int32 Y, int32 Z, int32 Angle, int32 BoxWidth, int32 BoxDepth,
                                   int32 Group)
{
    if (Union < 0 || Union >= PARTY_UNION_COUNT)
    {
        Battle_Assert(0, "Invalid player union index.(%d)\n", Union);
        return -1;
    }
    FUnionBattleRow* R = BattleUnion_FindRowReported(Union);
    const FUnionParamRow* P = BattleRecord_FindRowReported<FUnionParamRow>(
        PLANDTID_t_union_param, PartyUnion, "Invalid t_union_param index.(%d)\n");
    // Union is the slot in battle and PartyUnion the row of the parameters. Both rows must exist
    // before anything is cleared, so a bad index leaves the slot as it was.
    if (!R || !P)
        return -1;
    BattleUnion_ClearParamDirect(Union);
    _SetIdentity(*R, Type, Name, NameType);
    const int32 Members[] = {P->km_charcter_id0, P->km_charcter_id1, P->km_charcter_id2, P->km_charcter_id3,
                             P->km_charcter_id4};
    std::array<bool, UNION_SLOT_COUNT> Present{};
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = BattleRecord_UnitOfSlot(Union, Slot);
        const int32 Member = Members[Slot];
        // Taken from the member list and not from km_is_entry as for monsters, because the party's
        // units are only being set up in this loop.
        Present[size_t(Slot)] = Member >= 0;
        // Done for every slot, also for those without a member, so a unit that used the slot
        // before does not remain in it.
        BattleUnit_ClearUnitParam_Direct(Unit);
        if (Member < 0)
            continue;
        const FSlotPlace Place = _SlotPlace(P->km_jin_id, Slot, PartyInterval, Angle);
        BattleUnitPlayer_SetupUnitParam_Direct(Unit, Member, appWrapAdd(X, Place.World.X),
                                               appWrapAdd(Y, Place.World.Y), Angle, Place.Local.X,
                                               Place.Local.Y);
    }
    _SetUnitIds(*R, Union, Present);
    _SetPlace(*R, X, Y, Z, Angle);
    BattleUnion_MakeParam_BaseParam(Union);
    BattleUnion_MakeParam_JinParam(Union);
    // The parameter row's current HP serves as both maximum and current value, so a stored 320
    // starts the union at 320 of 320.
    BattleUnion_SetHpMax_Direct(Union, P->km_hp_now);
    BattleUnion_SetHpNow_Direct(Union, P->km_hp_now);
    BattleUnion_SetApMax_Direct(Union, P->km_ap_now);
    // The union starts with the charge value as its AP, like a monster union, and not with the
    // maximum set above.
    BattleUnion_SetAPNow_Direct(Union, P->km_ap_charge_now);
    BattleUnion_SetApCharge_Direct(Union, P->km_ap_charge_now);
    R->km_weight = decltype(R->km_weight)(P->km_weight_now);
    R->km_tension = R->km_tension_menu = decltype(R->km_tension)(P->km_tension_now);
    // Each stat is cut off at 255 on its way in: a stored 300 becomes 255, a stored 120 stays. The
    // cap applies to the union's copy, and the parameter row keeps its own value.
    BattleUnion_SetSTR_Direct(Union, Min(int32(P->km_str_now), StatMax));
    BattleUnion_SetMGC_Direct(Union, Min(int32(P->km_mgc_now), StatMax));
    BattleUnion_SetSPD_Direct(Union, Min(int32(P->km_spd_now), StatMax));
    BattleUnion_MakeParam_MoveSpd(Union);
    BattleUnion_SetPhyAtk_Direct(Union, Min(int32(P->km_phy_atk_now), StatMax));
    BattleUnion_SetMgcAtk_Direct(Union, Min(int32(P->km_mgc_atk_now), StatMax));
    BattleUnion_SetPhyDef_Direct(Union, Min(int32(P->km_phy_def_now), StatMax));
    BattleUnion_SetMgcDef_Direct(Union, Min(int32(P->km_mgc_def_now), StatMax));
    _SetBox(*R, Group, X, Y, BoxWidth, BoxDepth);
    // Party unions sort by their slot, monster unions by the order in which they entered.
    R->km_sort_id = decltype(R->km_sort_id)(Union);
    R->km_lockup_max = decltype(R->km_lockup_max)(BattleUnion_CalcLockupMax(Union));
    Battle_Builtin(EBuiltin::_Prog_NotifyCreateUnion, 1, Union);
    return -1;
}
BATTLE_FUNCTION(BattleUnionPlayer_SetupParam, 12)

// ---- Summons ----

int32 Script_CreateBattleUnionSummon(int32 Line, int32 A, int32 B, int32 C, int32 D)
{
    // Only Line has an effect, as BattleUnionSummon_SetupParam leaves its other four parameters
    // unnamed.
    return BattleUnionSummon_SetupParam(Line, A, B, C, D);
}
BATTLE_FUNCTION(Script_CreateBattleUnionSummon, 5)

int32 BattleUnionSummon_SetupParam(int32 Line, int32, int32, int32, int32)
{
    // The entry supplies the caster and the action, and the rest follows from these two: the
    // caster's side decides where the union goes and which table it is built from, the action
    // decides which creature comes.
    const FSequenceRow* E = BattleRecord_FindRowReported<FSequenceRow>(PLANDTID_t_battle_sequence_list, Line,
                                                                       "Invalid sequence entry.(%d)\n");
    if (!E)
        return -1;
    Battle_Assert(E->km_command_type == 0, "Invalid CMDTYPE detected.(cmdTableIdx = %d)\n", Line);
    const int32 Caster = E->km_caster_unit;
    const int32 Action = E->km_action;
    const bool bPlayer = Caster < PLAYER_UNIT_COUNT;
    const int32 Free = bPlayer ? BattleUnionPlayer_GetEmptySlot() : BattleUnionMonster_GetEmptySlot();
    // A free slot counts within its side, so a monster slot is moved up by PARTY_UNION_COUNT. The
    // -1 for no free slot is kept apart first; with the offset added it would turn into the index
    // of the last player union.
    const int32 Union = Free < 0 ? -1 : bPlayer ? Free : Free + PARTY_UNION_COUNT;
    Battle_Assert(Union >= 0, bPlayer ? "No empty player union slot found.(summon pc)\n"
                                      : "No empty monster union slot found.(summon mons)\n");
    const FSummonCall* Call = _SummonCall(Action);
    Battle_Assert(Call != nullptr, "Invalid summon call action detected.(ActionIdx = %d)\n", Action);
    // Leaves before the entry count is raised or a row is cleared, so a failed summon changes
    // neither.
    if (Union < 0 || !Call)
        return -1;
    int32 Sort = 0;
    if (bPlayer)
        Sort = BattleUnionPlayer_GetSortIdMaxPlusOne();
    else
    {
        // Shares the count with EntryMonsterUnion_EntryUnion, so a summoned monster sorts behind
        // the unions entered before it and the next one behind the summon.
        Sort = BattleMain_GetMonsterEntryCount();
        BattleMain_AddMonsterEntryCount();
    }
    // The same creature comes from t_unit_param for a player and from unit_battle_monster for an
    // enemy. The key is built from the table too, so one build function can serve both.
    const int32 Key = bPlayer ? Common_MakeGlobalKey(PLANDTID_t_unit_param, Call->Character)
                              : Common_MakeGlobalKey(PLANDTID_unit_battle_monster, Call->Monster);
    const int32 Unit = BattleRecord_UnitOfSlot(Union, SummonFirstSlot);
    // Unit and union are both cleared before the build, and the fields written further down follow
    // it, so they are not overwritten by either step.
    BattleUnit_ClearUnitParam_Direct(Unit);
    BattleUnion_ClearParamDirect(Union);
    BattleUnitUnion_MakeParam_Summon(Union, Unit, Key, Caster);
    FUnionBattleRow* R = BattleUnion_FindRowReported(Union);
    FUnitBattleRow* U = BattleUnit_FindRow(Unit);
    if (!R || !U)
        return -1;
    R->km_union_type = bPlayer ? UNION_TYPE_SUMMON : UNION_TYPE_MONSTER_SUMMON;
    R->km_sort_id = decltype(R->km_sort_id)(Sort);
    // The character is looked up through the unit just built, so this cannot move ahead of
    // BattleUnitUnion_MakeParam_Summon.
    const FCharaRow* Chara = BattleUnitEntry_CharaRow(BattleUnit_Get_UnitCharactersLabel(Unit));
    R->km_name_id = Chara ? Common_MakeGlobalKey(CharaNameSheet, Chara->km_name_id) : -1;
    R->km_name_type_id = 1;
    // A player's summon has a fixed limit of 1. A monster takes the limit of its character, and a
    // missing character gives 0, which is reported below.
    const int32 LockupMax = bPlayer ? 1 : Chara ? int32(Chara->km_lockup_max) : 0;
    R->km_lockup_max = decltype(R->km_lockup_max)(LockupMax);
    Battle_Assert(LockupMax > 0, "Invalid summons union lockupmax detected(count = %d)\n", LockupMax);
    if (bPlayer)
        Battle_Assert(LockupMax == 1, "Invalid pc summon union lockupmax detected(count = %d)\n", LockupMax);
    U->km_is_entry = 1;
    // The union is switched on only after its type, name, sort id and lock-up limit are in the
    // row.
    R->km_is_enable = R->km_is_enable_menu = 1;
    if (bPlayer)
    {
        const FUnitParamRow* P = BattleRecord_FindRowReported<FUnitParamRow>(
            PLANDTID_t_unit_param, Call->Character, "Invalid t_unit_param index.(%d)\n");
        if (P)
            BattleUnitPlayer_StartPreLoad(Union, SummonFirstSlot, P->km_chara_pc_id, 1);
    }
    else
    {
        Battle_Assert(Unit >= PLAYER_UNIT_COUNT, "Invalid unitId detected.\n");
        const FMonsterRow* M = BattleUnitEntry_MonsterRow(Call->Monster);
        const FEquipmentRow* Main = M ? _Equipment(M->km_eq_main) : nullptr;
        Battle_Assert(Main != nullptr, "Invalid summons main weapon detected.(0 < val)\n");
        if (M && Main)
        {
            const FEquipmentRow* Sub = _Equipment(M->km_eq_sub);
            // Without a sub weapon, the main weapon's second model moves to the third place. Main
            // models 10 and 11 alone give 10, -1, 11, -1; with sub models 20 and 21 the result is
            // 10, -1, 20, 21. EntryMonsterUnion_EntryUnit orders them differently and keeps both
            // main models in the first two places.
            const int32 Third = Sub ? int32(Sub->km_model_row) : int32(Main->km_model_row_2);
            const int32 Fourth = Sub ? int32(Sub->km_model_row_2) : -1;
            // The remainder turns the union index back into a monster slot: PARTY_UNION_COUNT + 2
            // gives 2.
            BattleUnitMons_StartPreLoad(Union % PARTY_UNION_COUNT, SummonFirstSlot, M->km_chara_id,
                                        Main->km_model_row, -1, Third, Fourth, CreateAtStart, 1);
        }
    }
    Battle_Builtin(EBuiltin::_Prog_NotifyCreateUnion, 1, Union);
    Battle_Builtin(EBuiltin::_PellMenu_InitMenu, 0);
    // Packs two ids into one result, the unit in the low 16 bits and the union above them: unit 45
    // in union 9 gives 9 * 65536 + 45 = 589869. Failure is -1, so the caller has to test for that
    // before splitting the value.
    return Unit | (Union << 16);
}
BATTLE_FUNCTION(BattleUnionSummon_SetupParam, 5)
