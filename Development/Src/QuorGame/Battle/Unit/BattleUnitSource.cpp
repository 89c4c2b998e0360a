/*
 * Finds the design-sheet rows behind a battle unit and answers questions about the unit from them.
 * Each lookup starts at the unit's battle record, takes an id from it and fetches the row of that
 * id, giving nullptr if a step fails; the tests and getters turn that nullptr into 0 or -1. Many
 * of them are generated from the macro lists, which pair a function name with a source row and a
 * field. Class, breed and level are kept in the battle record itself and can be set here. The
 * formation tests go on from the unit to its union's record.
 */
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitSource.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"

namespace
{
constexpr int32 FirstConqueror = 1482;
constexpr int32 LastConqueror = 1489;
// These are compared with the result of _FormationPlace, whose -1 for a missing record matches
// neither.
constexpr int32 FormationFront = 0;
constexpr int32 FormationRear = 1;

// Gives nullptr when the index names no record, so callers test the result before reading a field.
FUnitBattleRow* _Row(int32 Unit)
{
    return BattleRecord_FindRow<FUnitBattleRow>(PLANDTID_t_unit_battle, Unit);
}

// Row Id of the design sheet, reporting an id that is not negative yet names no row.
template <class T> const T* _DesignRow(int32 Sheet, int32 Id, int32 Unit, const char* Sheet_Name)
{
    // A negative id means there is nothing to look up and passes without a report: -1 gives
    // nullptr quietly, while an id past the end of the sheet is reported and then gives nullptr.
    // Unit and Sheet_Name serve only that message.
    if (Id < 0)
        return nullptr;
    const T* Row = BattleRecord_FindRow<T>(Sheet, Id);
    if (!Row)
        Battle_Assert(0, "Invalid %s row detected.(unitIdx = %d, row = %d)\n", Sheet_Name, Unit, Id);
    return Row;
}

bool _IsConquerorMonster(int32 Monster)
{
    // Both ends belong to the range: 1482 and 1489 pass, 1481 and 1490 do not.
    return Monster >= FirstConqueror && Monster <= LastConqueror;
}
} // namespace

const FUnitCharactersRow* BattleUnitSource_CharacterRow(int32 Unit)
{
    // The record found here is handed on to the label lookup, so the label is worked out from the
    // same row that was just tested.
    const FUnitBattleRow* R = _Row(Unit);
    if (!R)
        return nullptr;
    return _DesignRow<FUnitCharactersRow>(PLANDTID_unit_characters, BattleUnit_CharactersLabelOfRow(Unit, *R),
                                          Unit, "unit_characters");
}

const FUnitMonsterRow* BattleUnitSource_MonsterRow(int32 Unit)
{
    // The record is tested first because the id is then read by unit index through a getter that
    // is not given the row.
    if (!_Row(Unit))
        return nullptr;
    return _DesignRow<FUnitMonsterRow>(PLANDTID_unit_battle_monster, BattleUnit_Get_sBTL_MONS(Unit), Unit,
                                       "unit_battle_monster");
}

const FUnitPcRow* BattleUnitSource_PcRow(int32 Unit)
{
    // This test has to stay ahead of BattleUnit_Get_sBTL_PC, which reads the record without
    // testing it.
    if (!_Row(Unit))
        return nullptr;
    const int32 Pc = BattleUnit_Get_sBTL_PC(Unit);
    // _DesignRow stays silent on a negative id, so the report is made here. The call below still
    // runs and turns that id into nullptr.
    if (Pc < 0)
        Battle_Assert(0, "Invalid sBTL_PC detected.(unitIdx = %d, id = %d)\n", Unit, Pc);
    return _DesignRow<FUnitPcRow>(PLANDTID_unit_battle_pc, Pc, Unit, "unit_battle_pc");
}

const FUnitClassRow* BattleUnitSource_ClassRow(int32 Unit)
{
    const FUnitBattleRow* R = _Row(Unit);
    return R ? _DesignRow<FUnitClassRow>(PLANDTID_unit_class, R->km_unit_class, Unit, "unit_class") : nullptr;
}

// Tests and values of the character and class rows: a test is 1 when the
// field equals the argument, a value is the field; both 0 without the row.
// X(name, row, member).
#define VDK_UNIT_SOURCE_TESTS(X)                                                                             \
    X(BattleUnit_IsRaceXX, Character, km_breed)                                                              \
    X(BattleUnit_IsEmblemXX, Character, km_emblem)                                                           \
    X(BattleUnit_IsClassTypeXX, Class, km_class_type)                                                        \
    X(BattleUnit_IsClassCategoryXX, Class, km_class_ancestry)
#define VDK_UNIT_SOURCE_VALUES(X)                                                                            \
    X(BattleUnit_GetTurnSpeed, Character, km_turn_speed)                                                     \
    X(BattleUnit_GetModelCollisionX, Character, km_cylinder_radius)                                          \
    X(BattleUnit_GetClassLevel, Class, km_class_level)                                                       \
    X(BattleUnit_GetClassRank, Class, km_class_rank)
// Kind is pasted into the name of the lookup, so it must be one for which a
// BattleUnitSource_...Row function exists. The entry (BattleUnit_IsRaceXX, Character, km_breed)
// becomes a function that calls BattleUnitSource_CharacterRow and compares km_breed with Value.
#define VDK_UNIT_SOURCE_TEST_DEFINE(Name, Kind, Field)                                                       \
    int32 Name(int32 Unit, int32 Value)                                                                      \
    {                                                                                                        \
        const auto* Source = BattleUnitSource_##Kind##Row(Unit);                                             \
        return Source && Source->Field == Value ? 1 : 0;                                                     \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 2)
// The 0 given without a row looks the same as a stored 0; a caller that must tell them apart has
// to ask for the row itself.
#define VDK_UNIT_SOURCE_VALUE_DEFINE(Name, Kind, Field)                                                      \
    int32 Name(int32 Unit)                                                                                   \
    {                                                                                                        \
        const auto* Source = BattleUnitSource_##Kind##Row(Unit);                                             \
        return Source ? int32(Source->Field) : 0;                                                            \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 1)
// The functions come into being here. A new one needs an entry in its list above and a declaration
// in the header for its callers.
VDK_UNIT_SOURCE_TESTS(VDK_UNIT_SOURCE_TEST_DEFINE)
VDK_UNIT_SOURCE_VALUES(VDK_UNIT_SOURCE_VALUE_DEFINE)

int32 BattleUnit_GetBtlVoiceChara(int32 Unit)
{
    const FUnitCharactersRow* C = BattleUnitSource_CharacterRow(Unit);
    if (!C)
    {
        // Covers the cases that the row lookup passes over in silence, a missing record or a
        // negative label. The result is -1 rather than 0, so it cannot be taken for voice 0.
        Battle_Assert(0, "Invalid charaIdx detected.(workId = %d)\n", Unit);
        return -1;
    }
    return C->km_btl_voice_chara;
}
BATTLE_FUNCTION(BattleUnit_GetBtlVoiceChara, 1)

int32 BattleUnit_IsDamagePopupPositionGround(int32 Unit)
{
    const FUnitCharactersRow* C = BattleUnitSource_CharacterRow(Unit);
    if (!C)
    {
        // The label is read again for the message only if the record exists; otherwise -1 is
        // printed in its place.
        Battle_Assert(0, "Invalid unit_characters idx detected.(unitIdx = %d, id = %d)\n", Unit,
                      _Row(Unit) ? BattleUnit_Get_UnitCharactersLabel(Unit) : -1);
        return 0;
    }
    return C->km_popup_ground != 0 ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnit_IsDamagePopupPositionGround, 1)

int32 BattleUnit_IsBossUnit(int32 Unit)
{
    // Player units are answered before any monster lookup, so their monster id is neither read nor
    // reported.
    if (Unit < PLAYER_UNIT_COUNT)
        return 0;
    const FUnitMonsterRow* M = BattleUnitSource_MonsterRow(Unit);
    return M && M->km_is_boss != 0 ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnit_IsBossUnit, 1)

int32 BattleUnit_IsConquerorUnit(int32 Unit)
{
    const FUnitBattleRow* R = _Row(Unit);
    // The id in the record is enough for this test, so it works without fetching the monster's
    // design row.
    return R && _IsConquerorMonster(R->km_id_mons) ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnit_IsConquerorUnit, 1)

int32 BattleUnit_SearchConquerorUnitId()
{
    // Player units are skipped, and the lowest matching index wins if several units qualify.
    for (int32 Unit = PLAYER_UNIT_COUNT; Unit < BATTLE_UNIT_COUNT; ++Unit)
        if (BattleUnit_IsConquerorUnit(Unit))
            return Unit;
    return -1;
}
BATTLE_FUNCTION(BattleUnit_SearchConquerorUnitId, 0)

int32 BattleUnit_GetClass(int32 Unit)
{
    const FUnitBattleRow* R = _Row(Unit);
    // A missing record gives -1 here, while the class level and rank getters give 0.
    return R ? int32(R->km_unit_class) : -1;
}
BATTLE_FUNCTION(BattleUnit_GetClass, 1)

int32 BattleUnit_SetClass_Direct(int32 Unit, int32 Class)
{
    // A missing record is skipped without a report, and the result is -1 either way, so a caller
    // cannot learn from it whether the class was stored.
    if (FUnitBattleRow* R = _Row(Unit))
        R->km_unit_class = s_short(Class);
    return -1;
}
BATTLE_FUNCTION(BattleUnit_SetClass_Direct, 2)

int32 BattleUnit_IsClassXX(int32 Unit, int32 Class)
{
    const FUnitBattleRow* R = _Row(Unit);
    // Not the same as comparing BattleUnit_GetClass with Class: for a missing record and a Class
    // of -1 that comparison would hold, while this gives 0.
    return R && R->km_unit_class == Class ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnit_IsClassXX, 2)

// Breed, breed category and level: X(getter, setter, member, stored type).
#define VDK_UNIT_BREED_FIELDS(X)                                                                             \
    X(BattleUnit_GetUnitBreed_Direct, BattleUnit_SetUnitBreed_Direct, km_unit_breed, u_char)                 \
    X(BattleUnit_GetBreedCategory_Direct, BattleUnit_SetBreedCategory_Direct, km_breed_category, u_char)     \
    X(BattleUnit_GetBtlLv, BattleUnit_SetBtlLv, km_btl_lv, s_short)
#define VDK_UNIT_BREED_DEFINE(Getter, Setter, Field, Stored)                                                 \
    int32 Getter(int32 Unit)                                                                                 \
    {                                                                                                        \
        const FUnitBattleRow* R = _Row(Unit);                                                                \
        return R ? int32(R->Field) : -1;                                                                     \
    }                                                                                                        \
    BATTLE_FUNCTION(Getter, 1)                                                                               \
    int32 Setter(int32 Unit, int32 Value)                                                                    \
    {                                                                                                        \
        if (FUnitBattleRow* R = _Row(Unit))                                                                  \
            R->Field = Stored(Value);                                                                        \
        return -1;                                                                                           \
    }                                                                                                        \
    BATTLE_FUNCTION(Setter, 2)
VDK_UNIT_BREED_FIELDS(VDK_UNIT_BREED_DEFINE)

namespace
{
// Front (0) or rear (1) of the unit in its union's formation; -1 outside the record.
int32 _FormationPlace(int32 Unit)
{
    // The unit's record is tested before its union is worked out, and the union's record before
    // its formation type is read.
    if (!_Row(Unit))
        return -1;
    const int32 Union = BattleRecord_UnionOfUnit(Unit);
    const FUnionBattleRow* U = BattleRecord_FindRow<FUnionBattleRow>(PLANDTID_t_union_battle, Union);
    if (!U)
        return -1;
    // The place depends on two things: the formation type of the union and the unit's number
    // within that union, not its battle-wide index.
    return Script_BattleBoard_GetFrontRear(U->km_jin_type, BattleUnion_GetUnionLocalUnitID(Union, Unit));
}
} // namespace

int32 BattleUnit_IsJinPositionEqFront(int32 Unit)
{
    // A 0 does not mean the unit is at the rear, since a unit without a record gets 0 from both
    // formation tests.
    return _FormationPlace(Unit) == FormationFront ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnit_IsJinPositionEqFront, 1)

int32 BattleUnit_IsJinPositionEqRear(int32 Unit)
{
    return _FormationPlace(Unit) == FormationRear ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnit_IsJinPositionEqRear, 1)
