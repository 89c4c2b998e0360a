#include "Development/Src/QuorGame/Battle/Debug/DebugTestSets.h"

#include "Development/Src/QuorGame/Battle/Debug/ConsoleSupport.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugMenuPage.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

#include <cstddef>
#include <iterator>

namespace
{
using FCharacterRow = FQuorPlanDataunit_charactersSt;
using FEffectNameRow = FQuorPlanDatadefine_effect_nameSt;
using FReinforceRow = FQuorPlanDatat_encount_reinforceSt;

// Test unit model work of row 0 of t_debug_work.
constexpr int32 VORL_HANDLE = 3; // the kept timeline handle
constexpr int32 COLLISION_X = 3, COLLISION_Y = 4, COLLISION_ROT = 5;
constexpr int32 SPAWN_WORK = 99; // ints 99-102 of the motion page's auto creation
// The byte-order pattern's three groups.
constexpr int32 ENDIAN_GROUP_0 = 19, ENDIAN_GROUP_1 = 35, ENDIAN_GROUP_2 = 51;

// The tests read these fields as 16-bit words 2, 50 and 13 of their rows.
static_assert(offsetof(FQuorPlanDataequipment_dataSt, km_model_row) == 2 * 2);
static_assert(offsetof(FCharacterRow, km_breed) == 2 * 50);
static_assert(offsetof(FQuorPlanDatabattle_jin_dataSt, km_formation_label_id) == 2 * 13);

constexpr int32 MAX_TEST_UNITS = BATTLE_UNIT_COUNT;
constexpr int32 GRID_COLUMNS = 10;
constexpr int32 GERLUND_STEPS = 60;

FDebugWorkRow& Work0()
{
    return DebugWork_GetRow(0);
}

int32 _Trg(int32 Player, int32 Button)
{
    return Battle_Builtin(EBuiltin::_Prog_GetGamePadTrg, 2, Player, Button);
}

int32 _UnitId(int32 Side, int32 Union, int32 Slot)
{
    return Battle_Builtin(EBuiltin::_Prog_MakeUnitId, 3, Side, Union, Slot);
}

int32 _TestUnit()
{
    return _UnitId(0, 0, 0);
}

template <class... A> void _Print(const char* Format, A... Values)
{
    DebugConsole_Print(0, 8, Format, Values...);
}

void _CreateModel(int32 Unit, int32 Model, int32 X, int32 Y, int32 Rot, int32 Radius, int32 Height)
{
    Battle_Builtin(EBuiltin::_Prog_CreateUnitModel, 8, Unit, Model, X, Y, Rot, Radius, Height, 0);
}

void _SetMotion(int32 Unit, int32 Type)
{
    Battle_Builtin(EBuiltin::_Prog_UnitSetMotionType, 2, Unit, Type);
}

// Equipment model Model in both hands (hand 1, then hand 0).
void _EquipBothHands(int32 Unit, int32 Model)
{
    for (int32 Hand : {1, 0})
        Battle_Builtin(EBuiltin::_Prog_UnitSetEquipModel, 7, Unit, Model, Hand, 0, 0, 0, 1);
}

// The collision cylinder of a character model: false (0 x 0) when its row
// is missing or has none.
bool _CollisionSize(int32 Model, int32& Width, int32& Height)
{
    const FCharacterRow* R = BattleRecord_FindRow<FCharacterRow>(PLANDTID_unit_characters, Model);
    const bool bHas = R && R->km_use_cylinder != 0;
    Width = bHas ? R->km_cylinder_radius : 0;
    Height = bHas ? R->km_cylinder_height : 0;
    return bHas;
}

// Degrees to the engine's turn of 65536 units, as the tests write it.
int32 _DegreesToAngle(int32 Degrees)
{
    return appWrapMul(Degrees, 65535) / 360;
}

// Runs effect Effect of define_effect_name on Unit: a common timeline when
// the row's pop-up byte is negative, else a pop-up with that byte. The
// handle, -1 without the row.
int32 _RunEffectOnUnit(int32 Unit, int32 Effect)
{
    const FEffectNameRow* R = BattleRecord_FindRowReported<FEffectNameRow>(
        PLANDTID_define_effect_name, Effect, "Invalid effect id.(%d)\n");
    if (!R)
        return -1;
    if (R->km_popup_type < 0)
        return Battle_Builtin(EBuiltin::_Prog_RunCommonVorlBindCaster, 3, Unit, Effect, Unit);
    return Battle_Builtin(EBuiltin::_Prog_RunPopUpVorlBindCaster, 4, Unit, Effect, Unit,
                          int32(R->km_popup_type));
}

// The battle unit of character 0 (the first one whose source row it is), 0
// when none is.
int32 _LeadUnit()
{
    for (int32 U = 0; U < BATTLE_UNIT_COUNT; ++U)
        if (const FUnitBattleRow* R = BattleRecord_FindRow<FUnitBattleRow>(PLANDTID_t_unit_battle, U);
            R && R->km_is_entry != 0 && R->km_id_pc == 0)
            return U;
    return 0;
}

// The unit_characters row of character Character, -1 without one.
int32 _CharacterModel(int32 Character)
{
    const FUnitParamRow* R = BattleRecord_FindRow<FUnitParamRow>(PLANDTID_t_unit_param, Character);
    const auto* Pc =
        R ? BattleRecord_FindRow<FQuorPlanDataunit_battle_pcSt>(PLANDTID_unit_battle_pc, R->km_btl_pc_id)
          : nullptr;
    return Pc ? int32(Pc->km_chara_id) : -1;
}

FReinforceRow* _Reinforce(int32 Row)
{
    return BattleRecord_FindRowReported<FReinforceRow>(PLANDTID_t_encount_reinforce, Row,
                                                       "Invalid t_encount_reinforce row.(%d)\n");
}

// Raises (Up pressed) or lowers (Down pressed, not below Floor when it is
// set) Value; true when either was pressed.
bool _StepByPad(s_int& Value, int32 Up, int32 Down, bool bFloor)
{
    if (_Trg(0, Up))
        ++Value;
    else if (_Trg(0, Down))
        Value = bFloor ? Max(Value - 1, 0) : Value - 1;
    else
        return false;
    return true;
}
} // namespace

// ---- Unit models and motions ----

int32 TestBattleEntry(int32 Unit, int32 Model, int32 X, int32 Y, int32 Rot)
{
    _CreateModel(Unit, Model, X, Y, Rot, 0, 0);
    _SetMotion(Unit, 1);
    const auto* Weapon = BattleRecord_FindRow<FQuorPlanDataequipment_dataSt>(PLANDTID_equipment_data, 0);
    Battle_Builtin(EBuiltin::_Prog_UnitSetEquipModel, 7, Unit, Weapon ? int32(Weapon->km_model_row) : -1, 1,
                   0, 0, 0, 1);
    return -1;
}
BATTLE_FUNCTION(TestBattleEntry, 5)

int32 TestBattleUnitControlInit()
{
    TestBattleEntry(_TestUnit(), 0, 0, 0, 32768);
    Work0().km_test_work_a = 0;
    Work0().km_test_work_b = 0;
    return -1;
}
BATTLE_FUNCTION(TestBattleUnitControlInit, 0)

int32 TestBattleUnitControlMain()
{
    TestBattleUnitMotionControl();
    TestBattleUnitWeaponChange();
    return -1;
}
BATTLE_FUNCTION(TestBattleUnitControlMain, 0)

int32 TestBattleUnitMotionControl()
{
    if (_StepByPad(Work0().km_test_work_a, 1, 0, true))
        _SetMotion(_TestUnit(), Work0().km_test_work_a);
    return -1;
}
BATTLE_FUNCTION(TestBattleUnitMotionControl, 0)

int32 TestBattleUnitWeaponChange()
{
    if (_StepByPad(Work0().km_test_work_b, 2, 3, false))
    {
        _EquipBothHands(_TestUnit(), Work0().km_test_work_b);
        _Print("Now Equip Id = %d\n", Work0().km_test_work_b);
    }
    return -1;
}
BATTLE_FUNCTION(TestBattleUnitWeaponChange, 0)

int32 TestBattleUnitControlChange()
{
    if (_Trg(0, 4))
    {
        _CreateModel(_TestUnit(), 1, 0, 0, 0, 0, 0);
        _Print("Try to change model data.\n");
    }
    return -1;
}
BATTLE_FUNCTION(TestBattleUnitControlChange, 0)

int32 TestBattleManyPeopleAddUnion(int32 Side, int32 Union, int32 Model, int32 X, int32 Y, int32 Angle,
                                   int32 Spread)
{
    // The cross of five: the leader's four corners and the middle.
    const int32 Dx[UNION_SLOT_COUNT] = {-Spread, Spread, 0, -Spread, Spread};
    const int32 Dy[UNION_SLOT_COUNT] = {-Spread, -Spread, 0, Spread, Spread};
    int32 Width = 0, Height = 0;
    if (_CollisionSize(Model, Width, Height))
        _Print("Collision X = %d, Y = %d\n", Width, Height);
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = _UnitId(Side, Union, Slot);
        _CreateModel(Unit, Model, appWrapMul(appWrapAdd(X, Dx[Slot]), 2),
                     appWrapMul(appWrapAdd(Y, Dy[Slot]), 2), _DegreesToAngle(Angle), Width, Height);
        _SetMotion(Unit, Slot % 3);
        _EquipBothHands(Unit, 6 + Slot);
        _Print("--<<Unit Check>>---\n");
        _Print("Type     : %d\n", Model);
        _Print("UnionId  : %d\n", Union);
        _Print("UnitId   : %d\n", Unit);
        _Print("IsEnemy  : %d\n", Battle_Builtin(EBuiltin::_Prog_IsEnemy, 1, Unit));
        _Print("IsFriend : %d\n", Battle_Builtin(EBuiltin::_Prog_IsFriend, 1, Unit));
    }
    return -1;
}
BATTLE_FUNCTION(TestBattleManyPeopleAddUnion, 7)

int32 TestBattleManyPeopleAddZodiac(int32 Side, int32 Union, int32 Model, int32 X, int32 Y, int32 Angle)
{
    int32 Width = 0, Height = 0;
    _CollisionSize(Model, Width, Height);
    const int32 Unit = _UnitId(Side, Union, 0);
    _CreateModel(Unit, Model, appWrapMul(X, 3), appWrapMul(Y, 3), _DegreesToAngle(Angle), Width, Height);
    _SetMotion(Unit, 1);
    return -1;
}
BATTLE_FUNCTION(TestBattleManyPeopleAddZodiac, 6)

int32 TestBattleManyPeopleLoadTestInit()
{
    Work0().km_test_work_a = 0;
    Work0().km_test_work_b = 0;
    return -1;
}
BATTLE_FUNCTION(TestBattleManyPeopleLoadTestInit, 0)

int32 TestBattleManyPeopleLoadTestMain()
{
    _StepByPad(Work0().km_test_work_a, 1, 0, true);
    return -1;
}
BATTLE_FUNCTION(TestBattleManyPeopleLoadTestMain, 0)

int32 testCreateUnion(int32, int32, int32, int32)
{
    _Print("---Create Finish---\n");
    return -1;
}
BATTLE_FUNCTION(testCreateUnion, 4)

int32 TestBattleChangePos(int32 Side, int32 Union, int32 Slot, int32 X, int32 Y, int32 Rot)
{
    Battle_Builtin(EBuiltin::_Prog_SetPosUnitModel, 4, _UnitId(Side, Union, Slot), X, Y, Rot);
    return -1;
}
BATTLE_FUNCTION(TestBattleChangePos, 6)

int32 TestBattleMoveTestInit()
{
    return -1;
}
BATTLE_FUNCTION(TestBattleMoveTestInit, 0)

int32 TestBattleMoveTestStep()
{
    const int32 Angle = Work0().km_test_angle;
    const int32 R = Angle % 512;
    for (int32 I = 0; I < 9; ++I)
    {
        const bool bOdd = I % 2 != 0;
        const int32 X = 100 * I + (bOdd ? R - 400 : -R - 400);
        const int32 Rot = appWrapMul(appWrapMul(I + 4, Angle), 65536) / 360;
        Battle_Builtin(EBuiltin::_Prog_SetPosUnitModel, 4,
                       _UnitId(0, I / UNION_SLOT_COUNT, I % UNION_SLOT_COUNT), X, bOdd ? R : -R, Rot);
    }
    return -1;
}
BATTLE_FUNCTION(TestBattleMoveTestStep, 0)

int32 TestBattleCollisionTestInit()
{
    constexpr int32 Radius = 50, Height = 200, Rot = 0xBFFF;
    _CreateModel(_UnitId(1, 0, 0), 0, 0, 0, 0, Radius, Height);
    _CreateModel(_TestUnit(), 0, 0, 200, Rot, Radius, Height);
    DebugMenu_Int(COLLISION_X) = 0;
    DebugMenu_Int(COLLISION_Y) = 200;
    DebugMenu_Int(COLLISION_ROT) = Rot;
    return -1;
}
BATTLE_FUNCTION(TestBattleCollisionTestInit, 0)

int32 TestBattleCollisionTestStep()
{
    struct FMove
    {
        int32 Button, Int, Step;
    };
    static constexpr FMove Moves[] = {{8, COLLISION_Y, -4},
                                      {9, COLLISION_Y, 4},
                                      {10, COLLISION_X, -4},
                                      {11, COLLISION_X, 4},
                                      {12, COLLISION_ROT, 0x3FFF}};
    for (const FMove& M : Moves)
        if (_Trg(0, M.Button))
        {
            DebugMenu_Int(M.Int) = appWrapAdd(DebugMenu_Int(M.Int), M.Step);
            Battle_Builtin(EBuiltin::_Prog_SetPosUnitModel, 4, _TestUnit(), DebugMenu_Int(COLLISION_X),
                           DebugMenu_Int(COLLISION_Y), DebugMenu_Int(COLLISION_ROT));
            break;
        }
    return -1;
}
BATTLE_FUNCTION(TestBattleCollisionTestStep, 0)

int32 TestBattleRotateJinCheck()
{
    if (Battle_Builtin(EBuiltin::_Prog_GetGamePadNow, 2, 0, 18) == 0)
        return -1;
    const int32 Angle = int32(uint32(Work0().km_test_angle % 360) * 65535u / 360u);
    const auto* Jin = BattleRecord_FindRowReported<FQuorPlanDatabattle_jin_dataSt>(
        PLANDTID_battle_jin_data, 0, "Invalid battle_jin_data row.(%d)\n");
    if (!Jin)
        return -1;
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const auto* Point = BattleRecord_FindRowReported<FQuorPlanDatabattle_jin_formationSt>(
            PLANDTID_battle_jin_formation, Jin->km_formation_label_id + Slot,
            "Invalid battle_jin_formation row.(%d)\n");
        if (!Point)
            continue;
        const int32 XY =
            Battle_Builtin(EBuiltin::_Prog_GetBoardPosition, 4, int32(Point->km_position), 5, Angle, 150);
        Battle_Builtin(EBuiltin::_Prog_SetPosUnitModel, 4, _UnitId(0, 0, Slot),
                       Battle_Builtin(EBuiltin::_Prog_xy2x, 1, XY),
                       Battle_Builtin(EBuiltin::_Prog_xy2y, 1, XY), Angle);
    }
    _Print("Rot : %d\n", Angle);
    return -1;
}
BATTLE_FUNCTION(TestBattleRotateJinCheck, 0)

namespace
{
// Count units of Model on the ten-column grid, cells CellW x CellH, each
// with the model's own cylinder.
void _CreateGrid(int32 Count, int32 Model, int32 CellW, int32 CellH, bool bCentreFirst)
{
    int32 Width = 0, Height = 0;
    _CollisionSize(Model, Width, Height);
    for (int32 I = 0; I < Min(Count, MAX_TEST_UNITS); ++I)
    {
        const int32 Col = I % GRID_COLUMNS - 4, Row = I / GRID_COLUMNS - 4;
        const int32 X = bCentreFirst ? -(CellW / 2) + CellW * Col : CellW * Col - CellW / 2;
        const int32 Y = bCentreFirst ? -(CellH / 2) + CellH * Row : CellH * Row - CellH / 2;
        _CreateModel(I, Model, X, Y, 0, Width, Height);
    }
}
} // namespace

int32 DebugBattle_CreateBattleUnit_FR(int32 Count, int32 Model)
{
    Model = Max(Model, 0);
    int32 Width = 0, Height = 0;
    _CollisionSize(Model, Width, Height);
    _CreateGrid(Count, Model, Width, Height, false);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_CreateBattleUnit_FR, 2)

int32 DebugBattle_CreateBattleUnit_FR2(int32 Count, int32 Model, int32 Gap)
{
    Model = Max(Model, 0);
    int32 Width = 0, Height = 0;
    if (_CollisionSize(Model, Width, Height))
    {
        Width = appWrapAdd(Width, Gap);
        Height = appWrapAdd(Height, Gap);
    }
    _CreateGrid(Count, Model, Width, Height, true);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_CreateBattleUnit_FR2, 3)

int32 DebugBattle_PlayRagdoll_FR(int32 Count, int32 A, int32 B)
{
    for (int32 I = 0; I < Count; ++I)
        Battle_Builtin(EBuiltin::_Prog_BlowRagdoll, 8, I, 0, 0, 0, 0, 0, A, B);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_PlayRagdoll_FR, 3)

int32 DebugBattle_CreateModelAndGetPos(int32 Kind, int32 Model)
{
    if (Kind < 0 || Kind > 2)
        return -1;
    constexpr int32 Size = 150;
    for (int32 Unit : {0, 1})
    {
        const int32 X = Unit == 0 ? 200 : -200;
        if (Kind == 0)
            _CreateModel(Unit, Model, X, 0, 0, Size, Size);
        else if (Kind == 1)
            Battle_Builtin(EBuiltin::_Prog_CreateUnitModelReinForce, 12, Unit, Model, X, 0, 0, Size, Size, 0,
                           1, 0, 1, -1);
        else
            Battle_Builtin(EBuiltin::_Prog_CreateUnitModelReinForceEvent, 8, Unit, Model, X, 0, 0, Size, Size,
                           0);
    }
    return Battle_Builtin(EBuiltin::_Prog_CalcDistanceUnit2Unit, 2, 0, 1);
}
BATTLE_FUNCTION(DebugBattle_CreateModelAndGetPos, 2)

int32 DebugBattle_SpawnUnit(int32 Model)
{
    Battle_CallByName("tvarnik_debug_motion_weapon_init", -1);
    DebugMenu_Int(SPAWN_WORK) = 1;
    DebugMenu_Int(SPAWN_WORK + 1) = Model;
    DebugMenu_Int(SPAWN_WORK + 2) = 0;
    DebugMenu_Int(SPAWN_WORK + 3) = 0;
    const int32 Unit = Battle_CallByName("tvarnik_debug_motion_createmodel", -1);
    if (const auto* Style =
            BattleRecord_FindRow<FQuorPlanDataequipment_eqstyleSt>(PLANDTID_equipment_eqstyle, 0))
        _SetMotion(Unit, Style->km_motion_type);
    const FCharacterRow* R = BattleRecord_FindRow<FCharacterRow>(PLANDTID_unit_characters, Model);
    // The four-armed breed holds its weapons by arm pair.
    const char* Equip = R && R->km_breed == 3 ? "tvarnik_debug_motion_setauto_equip_tharrans"
                                              : "tvarnik_debug_motion_setauto_equip_orlens";
    Battle_CallByName(Equip, -1, Unit, DebugMenu_Int(SPAWN_WORK + 2), DebugMenu_Int(SPAWN_WORK + 3), 0);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_SpawnUnit, 1)

int32 DebugMonsSpAction_ChangeMotionType(int32 Unit, int32 Type)
{
    _SetMotion(Unit, Type);
    return -1;
}
BATTLE_FUNCTION(DebugMonsSpAction_ChangeMotionType, 2)

// ---- Timelines, sound and effects ----

int32 TestBattleRunCommonVorl(int32 Id)
{
    DebugMenu_Int(VORL_HANDLE) = Battle_Builtin(EBuiltin::_Prog_RunCommonVorl, 2, Id, 0);
    return -1;
}
BATTLE_FUNCTION(TestBattleRunCommonVorl, 1)

int32 TestBattleKillCommonVorl()
{
    Battle_Builtin(EBuiltin::_Prog_SetLoopEndVorl, 1, DebugMenu_Int(VORL_HANDLE));
    return -1;
}
BATTLE_FUNCTION(TestBattleKillCommonVorl, 0)

int32 TestBattleCheckVorlRunning()
{
    const int32 Handle = DebugMenu_Int(VORL_HANDLE);
    if (Battle_Builtin(EBuiltin::_Prog_IsRunningVorl, 1, Handle) == 0)
    {
        _Print("Not Running\n");
        return -1;
    }
    _Print(Battle_Builtin(EBuiltin::_Prog_IsLoopVorl, 1, Handle) != 0 ? "Running Vorl is Loop spec.\n"
                                                                      : "Running Vorl is Not Loop spec.\n");
    if (Battle_Builtin(EBuiltin::_Prog_IsLoopingVorl, 1, Handle) != 0)
    {
        _Print("Loop Start!\n");
        Battle_Builtin(EBuiltin::_Prog_SetLoopEndVorl, 1, Handle);
    }
    _Print("Running.\n");
    return -1;
}
BATTLE_FUNCTION(TestBattleCheckVorlRunning, 0)

int32 DebugBattle_TestComplexVorl(int32, int32 Bits)
{
    for (int32 K = 0; K < 10; ++K)
    {
        if ((uint32(Bits) >> K & 1u) == 0)
        {
            Battle_Builtin(EBuiltin::_Prog_RunDamageNumberVorl, 5, 0, 1111 * K, 0, 0, 0);
            continue;
        }
        const FCharacterRow* Chara =
            BattleRecord_FindRow<FCharacterRow>(PLANDTID_unit_characters, _CharacterModel(0));
        _RunEffectOnUnit(_LeadUnit(), Chara && Chara->km_popup_ground != 0 ? 232 : 104);
    }
    return -1;
}
BATTLE_FUNCTION(DebugBattle_TestComplexVorl, 2)

int32 DebugBattle_BadStatusReleaseTest(int32 Effect)
{
    const int32 Handle = _RunEffectOnUnit(0, Effect);
    if (Handle >= 0)
        Battle_Builtin(EBuiltin::_Prog_SetLoopEndVorl, 1, Handle);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_BadStatusReleaseTest, 1)

int32 DebugBattle_PlayPopUpVorl(int32 Value)
{
    Battle_Builtin(EBuiltin::_Prog_RunPopUpVorlBindCaster, 4, 0, 104, 0, Value);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_PlayPopUpVorl, 1)

int32 DebugBattle_BindEscapeVorl(int32 Unit)
{
    Battle_Builtin(EBuiltin::_Prog_RunCommonVorlBindCaster, 3, Unit, 21, Unit);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_BindEscapeVorl, 1)

int32 DebugBattle_PlayCachedVoice(int32 A, int32 B, int32 C)
{
    Battle_Builtin(EBuiltin::_Prog_CasterVoicePlayOnCache, 3, A, B, C);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_PlayCachedVoice, 3)

int32 DebugBattle_PlaySequenceMessage(int32 Id)
{
    Battle_Builtin(EBuiltin::_PellMenu_OpenSeqMsg, 1, Id);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_PlaySequenceMessage, 1)

int32 DebugBattle_BlowPawn(int32 bOn)
{
    Battle_Builtin(EBuiltin::_Prog_BlowRagdoll, 8, 0, 0, 1, 1, 0, 0, bOn != 0 ? 1 : 0, -1);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_BlowPawn, 1)

int32 DebugBattle_PlayDemise(int32 Unit, int32 Demise, int32 bAuto)
{
    if (bAuto != 0)
    {
        Demise = -1;
        const FUnionBattleRow* U =
            BattleRecord_FindRow<FUnionBattleRow>(PLANDTID_t_union_battle, BattleRecord_UnionOfUnit(Unit));
        if (Unit >= PLAYER_UNIT_COUNT && U && U->km_union_type != 2)
            Demise = Battle_CallByName("BattleUnit_GetDemise", -1, Unit);
    }
    Battle_Builtin(EBuiltin::_Prog_RunDemiseVorlBindCaster, 3, Unit, Demise, Unit);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_PlayDemise, 3)

int32 DebugBattleTestCall_Prog_CreateUnitModelReinForceInit()
{
    Battle_Builtin(EBuiltin::_Prog_CreateUnitModelReinForceInit, 0);
    return -1;
}
BATTLE_FUNCTION(DebugBattleTestCall_Prog_CreateUnitModelReinForceInit, 0)

// ---- Statuses, critical triggers and calculation ----

namespace
{
// Applies every status to target 0, releases them from the top, applies the
// even ones and prints each one's test.
void _StatusRound(EBuiltin Apply, EBuiltin Release, EBuiltin Test, const char* Format)
{
    constexpr int32 STATUS_COUNT = 64;
    for (int32 S = 0; S < STATUS_COUNT; ++S)
        Battle_Builtin(Apply, 2, 0, S);
    for (int32 S = STATUS_COUNT - 1; S >= 0; --S)
        Battle_Builtin(Release, 2, 0, S);
    for (int32 S = 0; S < STATUS_COUNT; S += 2)
        Battle_Builtin(Apply, 2, 0, S);
    for (int32 S = 0; S < STATUS_COUNT; ++S)
        _Print(Format, S, Battle_Builtin(Test, 2, 0, S));
}

// Every battle unit row.
template <class F> void _ForEachUnitRow(F&& Visit)
{
    for (int32 U = 0; U < BATTLE_UNIT_COUNT; ++U)
        if (FUnitBattleRow* R = BattleRecord_FindRow<FUnitBattleRow>(PLANDTID_t_unit_battle, U))
            Visit(*R);
}
} // namespace

int32 Debug_UnionStatusTest()
{
    _StatusRound(EBuiltin::_Prog_BattleUnion_ApplyBadStatus, EBuiltin::_Prog_BattleUnion_ReleaseBadStatus,
                 EBuiltin::_Prog_BattleUnion_IsBadStatus, "UnionStatus %02d = %d\n");
    return -1;
}
BATTLE_FUNCTION(Debug_UnionStatusTest, 0)

int32 Debug_UnitStatusTest()
{
    _StatusRound(EBuiltin::_Prog_BattleUnit_ApplyBadStatus, EBuiltin::_Prog_BattleUnit_ReleaseBadStatus,
                 EBuiltin::_Prog_BattleUnit_IsBadStatus, "UnitStatus %02d = %d\n");
    return -1;
}
BATTLE_FUNCTION(Debug_UnitStatusTest, 0)

int32 Debug_UnionStatusApply(int32 Union, int32 Status)
{
    Battle_Builtin(EBuiltin::_Prog_BattleUnion_ApplyBadStatus, 2, Union, Status);
    return -1;
}
BATTLE_FUNCTION(Debug_UnionStatusApply, 2)

int32 DebugBattle_ApplyUnionBadStatus(int32 Union, int32 Status)
{
    return Debug_UnionStatusApply(Union, Status);
}
BATTLE_FUNCTION(DebugBattle_ApplyUnionBadStatus, 2)

int32 DebugBattle_CheckUnionIsBadStatus(int32 Union, int32 Status)
{
    return Battle_Builtin(EBuiltin::_Prog_BattleUnion_IsBadStatus, 2, Union, Status);
}
BATTLE_FUNCTION(DebugBattle_CheckUnionIsBadStatus, 2)

int32 Debug_SetCT100()
{
    _ForEachUnitRow(
        [](FUnitBattleRow& R)
        {
            R.km_ct1_start = 100;
            R.km_ct2_start = 100;
        });
    return -1;
}
BATTLE_FUNCTION(Debug_SetCT100, 0)

int32 Debug_SetCTAuto(int32 Rate)
{
    _ForEachUnitRow(
        [Rate](FUnitBattleRow& R)
        {
            R.km_ct1_auto = u_char(Rate);
            R.km_ct2_auto = u_char(Rate);
        });
    return -1;
}
BATTLE_FUNCTION(Debug_SetCTAuto, 1)

int32 DebugUnitDamage_GetHitLevelDamageRate(int32 Level, int32 Hits)
{
    // Row Hits - 1: the share of each hit level, 0 past the row's end.
    static constexpr int32 Shares[4][5] = {
        {30, 70, 0, 0, 0}, {20, 30, 50, 0, 0}, {10, 20, 30, 40, 0}, {5, 15, 15, 25, 40}};
    if (Hits < 1 || Hits > 4)
        return 100;
    if (Level < 0 || Level > Hits)
        return 0;
    return Shares[Hits - 1][Level];
}
BATTLE_FUNCTION(DebugUnitDamage_GetHitLevelDamageRate, 2)

// ---- Reinforcements ----

int32 DebugBattle_CreateFakeReinforce(int32 Angle)
{
    return DebugBattle_CreateFakeReinforce2(1, Angle);
}
BATTLE_FUNCTION(DebugBattle_CreateFakeReinforce, 1)

int32 DebugBattle_CreateFakeReinforce2(int32 Count, int32 Angle)
{
    if (Count <= 0)
        return -1;
    Battle_CallByName("Battle_Reinforce_Init", -1);
    for (int32 I = 0; I < Count; ++I)
    {
        Battle_CallByName("Battle_Reinforce_Add", -1, 0);
        if (FReinforceRow* R = _Reinforce(I))
            R->km_appear_angle = u_short(appWrapAdd(Angle, int32(int64(65536) * I / Count)));
    }
    return -1;
}
BATTLE_FUNCTION(DebugBattle_CreateFakeReinforce2, 2)

int32 DebugBattle_FillTestDataEncountReinforce()
{
    struct FPattern
    {
        int32 Row, Angle, LeftTurn, WaitNo, FriendCall;
    };
    static constexpr FPattern Pattern[] = {
        {0, 0, 0, 0, 1},   {2, 1, 0, 0, 1},   {5, 4, 0, 1, 0},   {7, 3, 0, 0, 0},  {9, 5, 0, 3, 0},
        {10, 2, 0, 0, 0},  {13, 10, 2, 4, 0}, {14, 11, 3, 0, 0}, {16, 9, 2, 3, 0}, {18, 13, 3, 2, 0},
        {19, 12, 3, 1, 0}, {21, 7, 2, 1, 0},  {24, 8, 2, 2, 0},  {25, 6, 2, 0, 0}};
    Battle_CallByName("Battle_Reinforce_Init", -1);
    for (const FPattern& P : Pattern)
        if (FReinforceRow* R = _Reinforce(P.Row))
        {
            R->km_stat = 0;
            R->km_appear_angle = u_short(P.Angle);
            R->km_turn = s_short(P.LeftTurn);
            R->km_sub_order = s_short(P.WaitNo);
            R->km_is_friend_call = u_char(P.FriendCall);
        }
    if (FReinforceRow* R = _Reinforce(3))
        R->km_stat = 1;
    return -1;
}
BATTLE_FUNCTION(DebugBattle_FillTestDataEncountReinforce, 0)

int32 DebugBattle_Call_SortEncountReinforce()
{
    Battle_Builtin(EBuiltin::_Prog_SortEncountReinforce, 0);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_Call_SortEncountReinforce, 0)

// ---- Loading and memory ----

int32 DebugBattle_ClearLoadQueue()
{
    Battle_Builtin(EBuiltin::_Prog_ClearLoadQueue, 0);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_ClearLoadQueue, 0)

int32 DebugBattle_AddLoadQueue(int32 Kind, int32 Id)
{
    Battle_Builtin(EBuiltin::_Prog_AddLoadQueue, 2, Kind, Id);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_AddLoadQueue, 2)

int32 DebugBattle_StartLoad(int32 bAsync)
{
    Battle_Builtin(EBuiltin::_Prog_StartLoadQueue, 1, bAsync != 0 ? 1 : 0);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_StartLoad, 1)

int32 DebugBattle_ReleaseResident(int32 Kind, int32 Id)
{
    Battle_Builtin(EBuiltin::_Prog_ReleaseResidentData, 2, Kind, Id);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_ReleaseResident, 2)

int32 DebugBattle_ForceGarbageCollection()
{
    Battle_Builtin(EBuiltin::_Prog_ForceExecGarbageCollection, 0);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_ForceGarbageCollection, 0)

// ---- Other tests ----

int32 TestBattleCallDummyFunction()
{
    Battle_Builtin(EBuiltin::_Prog_SetEncountInfo, 0);
    return -1;
}
BATTLE_FUNCTION(TestBattleCallDummyFunction, 0)

int32 TestBattleGamePadFunctionCheck(int32 Player)
{
    constexpr int32 BUTTON_COUNT = 22;
    for (int32 B = 0; B < BUTTON_COUNT; ++B)
        if (_Trg(Player, B))
        {
            _Print("GamePadTrg : Player %d, Button %d Pushed.\n", Player, B);
            break;
        }
    return -1;
}
BATTLE_FUNCTION(TestBattleGamePadFunctionCheck, 1)

int32 TestBattleWriteDataForEndianCheck()
{
    static constexpr uint32 Bytes[] = {0, 0xFF, 0xFF00, 0xFFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    static constexpr uint32 Words[] = {0x12345678, 0xDEADFACE, 0xBEEFBEEF, 0xDEADDEAD};
    for (int32 I = 0; I < int32(std::size(Bytes)); ++I)
    {
        DebugMenu_Int(ENDIAN_GROUP_0 + I) = int32(Bytes[I]);
        DebugMenu_Int(ENDIAN_GROUP_1 + I) = int32(Bytes[I] + 0xFF000000u);
    }
    for (int32 I = 0; I < int32(std::size(Words)); ++I)
        DebugMenu_Int(ENDIAN_GROUP_2 + I) = int32(Words[I]);
    for (int32 I = 0; I < int32(std::size(Bytes)); ++I)
        _Print("arr0[%d] = 0x%x\n", I, DebugMenu_Int(ENDIAN_GROUP_0 + I));
    for (int32 I = 0; I < int32(std::size(Bytes)); ++I)
        _Print("arr1[%d] = 0x%x\n", I, DebugMenu_Int(ENDIAN_GROUP_1 + I));
    for (int32 I = 0; I < int32(std::size(Words)); ++I)
        _Print("arr2[%d] = 0x%x\n", I, DebugMenu_Int(ENDIAN_GROUP_2 + I));
    return -1;
}
BATTLE_FUNCTION(TestBattleWriteDataForEndianCheck, 0)

int32 wvTest3()
{
    Battle_Builtin(EBuiltin::_Prog_SetLogMask, 1, 0);
    DebugConsole_PrintWord(PLANDTID_word_item_material, 1);
    return -1;
}
BATTLE_FUNCTION(wvTest3, 0)

int32 wvTest2(int32 Material)
{
    Battle_Builtin(EBuiltin::_Prog_SetLogMask, 1, 0);
    if (const auto* R = BattleRecord_FindRowReported<FQuorPlanDataitem_materialSt>(
            PLANDTID_item_material, Material, "Invalid item_material row.(%d)\n"))
        DebugConsole_PrintWord(PLANDTID_word_item_material, R->km_name_word_row);
    return -1;
}
BATTLE_FUNCTION(wvTest2, 1)

int32 GerlundDebug_Init()
{
    DebugWork_GetRow(6).km_debug_disp_mode = 0; // step_test_value
    DebugWork_GetRow(6).km_test_angle = 0;      // step_test_count
    return 0;
}
BATTLE_FUNCTION(GerlundDebug_Init, 0)

int32 GerlundDebug_Step()
{
    s_int& Value = DebugWork_GetRow(6).km_debug_disp_mode;
    s_int& Count = DebugWork_GetRow(6).km_test_angle;
    Value = Battle_Random(256);
    if (Count % 5 == 0)
        _Print("GERLUND_VAL = 0x%02x\n", Value);
    Count = appWrapAdd(Count, 1);
    return Count >= GERLUND_STEPS ? 1 : 0;
}
BATTLE_FUNCTION(GerlundDebug_Step, 0)

int32 DebugBattle_TestFunc0(int32 X)
{
    _Print("DebugBattle_TestFunc0(%d)\n", X);
    return X;
}
BATTLE_FUNCTION(DebugBattle_TestFunc0, 1)

int32 DebugBattle_TestFunc1(int32 X)
{
    _Print("DebugBattle_TestFunc1(%d)\n", X);
    return X;
}
BATTLE_FUNCTION(DebugBattle_TestFunc1, 1)

int32 DebugBattle_TestFunc(int32 Flag, int32)
{
    DebugBattle_TestFunc0(Flag);
    DebugBattle_TestFunc1(Flag);
    _Print(Flag != 0 ? "True.\n" : "False.\n");
    return -1;
}
BATTLE_FUNCTION(DebugBattle_TestFunc, 2)

int32 DebugBattle_PreprocessTestCompile(int32 Result)
{
    struct FName
    {
        int32 Value;
        const char* Text;
    };
    static constexpr FName Names[] = {
        {-1, "NODATA"}, {-2, "DONE"}, {0, "SINGLE"}, {100, "WAIT"}, {1000, "LOCKUP"}};
    const char* Text = "UNKOWN";
    for (const FName& N : Names)
        if (N.Value == Result)
            Text = N.Text;
    _Print("Switching Result = ");
    _Print(Text);
    _Print("\n");
    _Print("%d %d %d %d %d\n", -2, -1, 0, 100, 1000);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_PreprocessTestCompile, 1)

int32 DebugBattle_CompilerCheck()
{
    // A ten-pass loop that prints its first five passes.
    for (int32 J = 0, N = 0; J < 10; ++J)
        if (J < 5)
            _Print("j = %d, n = %d\n", J, N++);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_CompilerCheck, 0)

int32 DebugBattle_LoopTest()
{
    const auto* R = BattleRecord_FindRow<FQuorPlanDataentry_extra_battle_positionSt>(
        PLANDTID_entry_extra_battle_position, 0);
    const int32 N = R ? R->km_row_count : 0;
    for (int32 I = 0; I < N; ++I)
    {
        _Print("loop a : %d\n", I);
        _Print("loop b : %d\n", I);
    }
    return -1;
}
BATTLE_FUNCTION(DebugBattle_LoopTest, 0)

int32 DebugBattle_JXConditionDebug()
{
    _Print("FALSE\n");
    return -1;
}
BATTLE_FUNCTION(DebugBattle_JXConditionDebug, 0)

int32 ScriptDebug_StartUp()
{
    _Print("DebugScript_StartUp() : Start.\n");
    _Print("DebugScript_StartUp() : Finished.\n");
    return -1;
}
BATTLE_FUNCTION(ScriptDebug_StartUp, 0)

int32 Debug_ReturnArgument(int32 X)
{
    return X;
}
BATTLE_FUNCTION(Debug_ReturnArgument, 1)

int32 DebugBattle_GetMenuOKButton()
{
    const int32 Ok = Battle_Builtin(EBuiltin::_Prog_GetGamePadMenuOK, 0);
    _Print("_Prog_GetGamePadMenuOK() = %d\n", Ok);
    return Ok;
}
BATTLE_FUNCTION(DebugBattle_GetMenuOKButton, 0)

int32 DebugScript_SetPartyTalk_Many()
{
    for (int32 I = 0; I < 3; ++I)
        Battle_Random(4);
    return -1;
}
BATTLE_FUNCTION(DebugScript_SetPartyTalk_Many, 0)

#define VDK_EMPTY_TEST(Name)                                                                                 \
    int32 Name()                                                                                             \
    {                                                                                                        \
        return -1;                                                                                           \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 0)
VDK_EMPTY_TEST(DebugScript_SetPartyTalk)
VDK_EMPTY_TEST(DebugScript_SetPartyTalk_Raw)
VDK_EMPTY_TEST(DebugScript_ChangeUnitEq)
VDK_EMPTY_TEST(DebugUnionMove_Init)
VDK_EMPTY_TEST(DebugUnionMove_Exec)
#undef VDK_EMPTY_TEST
