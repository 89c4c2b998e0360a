/*
 * Offers battle test routines to the script side, each registered by a BATTLE_FUNCTION line that
 * repeats its parameter count. They create and move units, run timelines, apply statuses, fill
 * reinforcement rows and drive the load queue, largely through Battle_Builtin. Values that must
 * survive between calls sit in t_debug_work, either as named fields or as numbered ints through
 * WorkInt, so an init routine has to run before its step routine. Some numbered ints are shared
 * between tests, which therefore cannot be interleaved.
 */
#include "Development/Src/QuorGame/Battle/Debug/DebugTestSets.h"

#include "Development/Src/QuorGame/Battle/Debug/DebugDataSupport.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugRows.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

namespace
{
using FCharacterRow = FQuorPlanDataunit_charactersSt;
using FReinforceRow = FQuorPlanDatat_encount_reinforceSt;

// The test sets' work values in t_debug_work.
constexpr FDebugWorkInt TestWorkA{0, &FDebugWorkRow::km_test_work_a};
constexpr FDebugWorkInt TestWorkB{0, &FDebugWorkRow::km_test_work_b};
// Read but not written in these routines; the move and formation tests follow whatever angle row 0
// holds.
constexpr FDebugWorkInt TestAngle{0, &FDebugWorkRow::km_test_angle};
// Row 6: int 3 and int 275.
constexpr FDebugWorkInt StepTestValue{6, &FDebugWorkRow::km_debug_disp_mode};
// The same field as TestAngle but in row 6, so counting steps does not turn the units of the other
// tests.
constexpr FDebugWorkInt StepTestCount{6, &FDebugWorkRow::km_test_angle};
constexpr int32 GerlundSteps = 60;
constexpr int32 GridUnits = 80;

int32 UnitId(int32 Side, int32 Union, int32 Slot)
{
    return Battle_Builtin(EBuiltin::_Prog_MakeUnitId, 3, Side, Union, Slot);
}

// Reads player 0 only.
int32 Trigger(int32 Button)
{
    return Battle_Builtin(EBuiltin::_Prog_GetGamePadTrg, 2, 0, Button);
}

// An int of t_debug_work row 0 by its index; a scratch int when the row lacks it.
int32& WorkInt(int32 N)
{
    static int32 Scratch = 0;
    int32* P = DebugConsole_RowInt(PLANDTID_t_debug_work, 0, N);
    // The scratch int is set to 0 each time it is handed out, so for a missing int reads give 0
    // and a written value does not last to the next call.
    return P ? *P : (Scratch = 0);
}

struct FSize
{
    int32 W = 0, H = 0;
};

// The collision size of a model's unit_characters row (when it uses a cylinder).
FSize Collision(int32 Model)
{
    const FCharacterRow* C = BattleRecord_FindRow<FCharacterRow>(PLANDTID_unit_characters, Model);
    // A size of 0 x 0 stands for no cylinder or no character row; the grid routines then have no
    // cell size to work with.
    if (!C || C->km_use_cylinder == 0)
        return {};
    Battle_DebugPrintf("Collision X = %d, Y = %d\n", int32(C->km_cylinder_radius),
                       int32(C->km_cylinder_height));
    // W is the radius field as stored, not doubled, and H is the height.
    return {C->km_cylinder_radius, C->km_cylinder_height};
}

void Create(int32 Unit, int32 Model, int32 X, int32 Y, int32 Rot, FSize Size = {})
{
    Battle_Builtin(EBuiltin::_Prog_CreateUnitModel, 8, Unit, Model, X, Y, Rot, Size.W, Size.H, 0);
}

void Motion(int32 Unit, int32 Type)
{
    Battle_Builtin(EBuiltin::_Prog_UnitSetMotionType, 2, Unit, Type);
}

// Equipment model Model in both hands of a unit.
void EquipBoth(int32 Unit, int32 Model)
{
    // The two calls differ only in the third argument, 1 and then 0, which selects the hand.
    Battle_Builtin(EBuiltin::_Prog_UnitSetEquipModel, 7, Unit, Model, 1, 0, 0, 0, 1);
    Battle_Builtin(EBuiltin::_Prog_UnitSetEquipModel, 7, Unit, Model, 0, 0, 0, 0, 1);
}

// A counter raised by one button and lowered (not below 0) by another; true when either was pressed.
bool StepCounter(s_int& Counter, int32 Up, int32 Down)
{
    // Up is tested first and wins when both are pressed. Lowering at 0 still returns true, so the
    // caller applies the value again.
    if (Trigger(Up) != 0)
        ++Counter;
    else if (Trigger(Down) != 0)
        Counter = Max(Counter - 1, 0);
    else
        return false;
    return true;
}

// Runs a define_effect_name row on a unit: as a common timeline when its
// byte 4 is negative, else as a pop-up with that byte. The timeline's handle.
int32 RunEffect(int32 Unit, int32 Effect)
{
    const int32 PopUp = DebugData_S8(PLANDTID_define_effect_name, Effect, 4, -1);
    return PopUp < 0 ? Battle_Builtin(EBuiltin::_Prog_RunCommonVorlBindCaster, 3, Unit, Effect, Unit)
                     : Battle_Builtin(EBuiltin::_Prog_RunPopUpVorlBindCaster, 4, Unit, Effect, 0, PopUp);
}

// Units 0 to Count - 1 (at most 80) of a model on a ten-column grid of cells W x H.
void Grid(int32 Count, int32 Model, int32 W, int32 H, FSize Size)
{
    // Rewrites units from 0 upward; a negative model becomes 0 and a count of 0 or less creates
    // nothing. With W 50 and H 200, unit 23 is column 3, row 2: x = -25 + 50 * -1 = -75 and y =
    // -100 + 200 * -2 = -500. Ten columns then span x from -225 to 225.
    for (int32 I = 0; I < Min(Count, GridUnits); ++I)
        Create(I, Max(Model, 0), -(W / 2) + W * (I % 10 - 4), -(H / 2) + H * (I / 10 - 4), 0, Size);
}

void StatusTest(bool bUnion)
{
    // The three builtins must come from the same family, since the id 0 passed below means union 0
    // in one and unit 0 in the other.
    const EBuiltin Apply =
        bUnion ? EBuiltin::_Prog_BattleUnion_ApplyBadStatus : EBuiltin::_Prog_BattleUnit_ApplyBadStatus;
    const EBuiltin Release =
        bUnion ? EBuiltin::_Prog_BattleUnion_ReleaseBadStatus : EBuiltin::_Prog_BattleUnit_ReleaseBadStatus;
    const EBuiltin Test =
        bUnion ? EBuiltin::_Prog_BattleUnion_IsBadStatus : EBuiltin::_Prog_BattleUnit_IsBadStatus;
    for (int32 S = 0; S < 64; ++S)
        Battle_Builtin(Apply, 2, 0, S);
    // Released from 63 down, the reverse of the order they were applied in.
    for (int32 S = 63; S >= 0; --S)
        Battle_Builtin(Release, 2, 0, S);
    // Leaves the even numbers applied and the odd ones not applied since their release, which is
    // the pattern to look for in the log.
    for (int32 S = 0; S < 64; S += 2)
        Battle_Builtin(Apply, 2, 0, S);
    for (int32 S = 0; S < 64; ++S)
        Battle_DebugPrintf(bUnion ? "UnionStatus %02d = %d\n" : "UnitStatus %02d = %d\n", S,
                           Battle_Builtin(Test, 2, 0, S));
}

FReinforceRow* Reinforce(int32 Row)
{
    return BattleRecord_FindRow<FReinforceRow>(PLANDTID_t_encount_reinforce, Row);
}
} // namespace

// ---- Unit models and motions ----

int32 TestBattleEntry(int32 Unit, int32 Model, int32 X, int32 Y, int32 Rot)
{
    // The model comes first, since motion and equipment are then set on that unit. No size is
    // given, so 0 x 0 is passed.
    Create(Unit, Model, X, Y, Rot);
    Motion(Unit, 1);
    Battle_Builtin(EBuiltin::_Prog_UnitSetEquipModel, 7, Unit,
                   DebugConsole_RowShort(PLANDTID_equipment_data, 0, 4), 1, 0, 0, 0, 1);
    return -1;
}
BATTLE_FUNCTION(TestBattleEntry, 5)

int32 TestBattleUnitControlInit()
{
    // Angles here run to about 65536 for a full turn, so 32768 is half a turn.
    TestBattleEntry(UnitId(0, 0, 0), 0, 0, 0, 32768);
    *TestWorkA = 0;
    *TestWorkB = 0;
    return -1;
}
BATTLE_FUNCTION(TestBattleUnitControlInit, 0)

int32 TestBattleUnitMotionControl()
{
    // The motion is sent only on a press. Init leaves the counter at 0 while the entry set type 1,
    // so the first raise selects type 1 again.
    if (StepCounter(*TestWorkA, 1, 0))
        Motion(UnitId(0, 0, 0), *TestWorkA);
    return -1;
}
BATTLE_FUNCTION(TestBattleUnitMotionControl, 0)

int32 TestBattleUnitWeaponChange()
{
    if (Trigger(2) != 0)
        ++*TestWorkB;
    else if (Trigger(3) != 0)
        --*TestWorkB;
    else
        return -1;
    // Reached only after a press, so the equipment is not sent again every frame.
    EquipBoth(UnitId(0, 0, 0), *TestWorkB);
    Battle_DebugPrintf("Now Equip Id = %d\n", *TestWorkB);
    return -1;
}
BATTLE_FUNCTION(TestBattleUnitWeaponChange, 0)

int32 TestBattleUnitControlMain()
{
    // Motion uses buttons 0 and 1 and weapons 2 and 3, so both can change in one call. The model
    // swap on button 4 is separate and has to be called by itself.
    TestBattleUnitMotionControl();
    TestBattleUnitWeaponChange();
    return -1;
}
BATTLE_FUNCTION(TestBattleUnitControlMain, 0)

int32 TestBattleUnitControlChange()
{
    if (Trigger(4) != 0)
    {
        // Creates under the same unit id with model 1, at the origin and with rotation 0 instead
        // of the half turn of the init.
        Create(UnitId(0, 0, 0), 1, 0, 0, 0);
        Battle_DebugPrintf("Try to change model data.\n");
    }
    return -1;
}
BATTLE_FUNCTION(TestBattleUnitControlChange, 0)

int32 TestBattleManyPeopleAddUnion(int32 Side, int32 Union, int32 Model, int32 X, int32 Y, int32 Angle,
                                   int32 Spread)
{
    // Slots in a cross: 0 and 1 in front, 2 in the middle, 3 and 4 behind.
    const int32 Dx[5] = {-Spread, Spread, 0, -Spread, Spread};
    const int32 Dy[5] = {-Spread, -Spread, 0, Spread, Spread};
    // Degrees to a 16-bit turn: 90 gives 5898150 / 360 = 16383. The product fits in 32 bits up to
    // an angle of 32768.
    const int32 Rot = appWrapMul(Angle, 65535) / 360;
    for (int32 Slot = 0; Slot < 5; ++Slot)
    {
        const int32 Unit = UnitId(Side, Union, Slot);
        // Centre and offset are both doubled: with X 100 and Spread 50, slot 0 stands at x 100 and
        // slot 1 at x 300.
        Create(Unit, Model, 2 * (X + Dx[Slot]), 2 * (Y + Dy[Slot]), Rot, Collision(Model));
        // Spreads three motion types over the slots as 0, 1, 2, 0, 1; the equipment models below
        // run from 6 to 10.
        Motion(Unit, Slot % 3);
        EquipBoth(Unit, 6 + Slot);
        Battle_DebugPrintf("--<<Unit Check>>---\n");
        Battle_DebugPrintf("Type     : %d\n", Model);
        Battle_DebugPrintf("UnionId  : %d\n", Battle_Builtin(EBuiltin::_Prog_GetUnionIdx, 1, Unit));
        Battle_DebugPrintf("UnitId   : %d\n", Unit);
        Battle_DebugPrintf("IsEnemy  : %d\n", Battle_Builtin(EBuiltin::_Prog_IsEnemy, 1, Unit));
        Battle_DebugPrintf("IsFriend : %d\n", Battle_Builtin(EBuiltin::_Prog_IsFriend, 1, Unit));
    }
    return -1;
}
BATTLE_FUNCTION(TestBattleManyPeopleAddUnion, 7)

int32 TestBattleManyPeopleAddZodiac(int32 Side, int32 Union, int32 Model, int32 X, int32 Y, int32 Angle)
{
    const int32 Unit = UnitId(Side, Union, 0);
    // A single unit in slot 0, with its position tripled where the five-unit version doubles it.
    Create(Unit, Model, 3 * X, 3 * Y, appWrapMul(Angle, 65535) / 360, Collision(Model));
    Motion(Unit, 1);
    return -1;
}
BATTLE_FUNCTION(TestBattleManyPeopleAddZodiac, 6)

int32 TestBattleManyPeopleLoadTestInit()
{
    *TestWorkA = 0;
    *TestWorkB = 0;
    return -1;
}
BATTLE_FUNCTION(TestBattleManyPeopleLoadTestInit, 0)

int32 TestBattleManyPeopleLoadTestMain()
{
    // Only the counter moves; no unit is created or changed here.
    StepCounter(*TestWorkA, 1, 0);
    return -1;
}
BATTLE_FUNCTION(TestBattleManyPeopleLoadTestMain, 0)

int32 testCreateUnion(int32, int32, int32, int32)
{
    Battle_DebugPrintf("---Create Finish---\n");
    return -1;
}
BATTLE_FUNCTION(testCreateUnion, 4)

int32 TestBattleChangePos(int32 Side, int32 Union, int32 Slot, int32 X, int32 Y, int32 Rot)
{
    Battle_Builtin(EBuiltin::_Prog_SetPosUnitModel, 4, UnitId(Side, Union, Slot), X, Y, Rot);
    return -1;
}
BATTLE_FUNCTION(TestBattleChangePos, 6)

VDK_DEBUG_EMPTY_TOOL(TestBattleMoveTestInit)

int32 TestBattleMoveTestStep()
{
    const int32 Angle = *TestAngle;
    // Distance along the path; it starts over at 0 every 512 steps of the angle.
    const int32 R = Angle % 512;
    for (int32 I = 0; I < 9; ++I)
    {
        const bool bOdd = I % 2 != 0;
        // At R 0 the nine units stand in a line from x -400 to 400. Odd ones then move along one
        // diagonal and even ones the opposite way: at R 100, unit 3 is at (0, 100) and unit 4 at
        // (-100, -100).
        const int32 X = 100 * I + (bOdd ? R - 400 : -R - 400);
        const int32 Y = bOdd ? R : -R;
        // The factor I + 4 makes the units turn at different speeds, from 4 to 12 times the angle.
        const int32 Rot = appWrapMul(appWrapMul(I + 4, Angle), 65536) / 360;
        // Only moves units, which must already exist: five in union 0 and four in union 1.
        Battle_Builtin(EBuiltin::_Prog_SetPosUnitModel, 4, UnitId(0, I / 5, I % 5), X, Y, Rot);
    }
    return -1;
}
BATTLE_FUNCTION(TestBattleMoveTestStep, 0)

int32 TestBattleCollisionTestInit()
{
    constexpr FSize Size{50, 200};
    Create(UnitId(1, 0, 0), 0, 0, 0, 0, Size);
    Create(UnitId(0, 0, 0), 0, 0, 200, 0xBFFF, Size);
    // Ints 3 to 5 mirror the x, y and rotation the side 0 unit was just created with. The step
    // routine moves that unit from these values, so they have to match its start.
    WorkInt(3) = 0;
    WorkInt(4) = 200;
    WorkInt(5) = 0xBFFF;
    return -1;
}
BATTLE_FUNCTION(TestBattleCollisionTestInit, 0)

int32 TestBattleCollisionTestStep()
{
    // One change per call, and the lowest button wins. A move is 4 units; button 12 adds a quarter
    // turn, so 0xBFFF becomes 0xFFFE.
    if (Trigger(8) != 0)
        WorkInt(4) -= 4;
    else if (Trigger(9) != 0)
        WorkInt(4) += 4;
    else if (Trigger(10) != 0)
        WorkInt(3) -= 4;
    else if (Trigger(11) != 0)
        WorkInt(3) += 4;
    else if (Trigger(12) != 0)
        WorkInt(5) = appWrapAdd(WorkInt(5), 0x3FFF);
    else
        return -1;
    // Sent only after a change, always with the full position, since the builtin takes x, y and
    // rotation together.
    Battle_Builtin(EBuiltin::_Prog_SetPosUnitModel, 4, UnitId(0, 0, 0), WorkInt(3), WorkInt(4), WorkInt(5));
    return -1;
}
BATTLE_FUNCTION(TestBattleCollisionTestStep, 0)

int32 TestBattleRotateJinCheck()
{
    // Works only while button 18 is held; otherwise the units stay where they are.
    if (Battle_Builtin(EBuiltin::_Prog_GetGamePadNow, 2, 0, 18) == 0)
        return -1;
    // The remainder keeps the product small: an angle of 450 becomes 90 and then 16383.
    const int32 Angle = int32(uint32(*TestAngle % 360) * 65535u / 360u);
    // The first of five consecutive formation rows, one per slot.
    const int32 Formation = DebugConsole_RowShort(PLANDTID_battle_jin_data, 0, 26);
    for (int32 Slot = 0; Slot < 5; ++Slot)
    {
        const int32 Point = DebugData_U8(PLANDTID_battle_jin_formation, Formation + Slot, 1);
        // Returns both coordinates packed in one int, which xy2x and xy2y take apart.
        const int32 Xy = Battle_Builtin(EBuiltin::_Prog_GetBoardPosition, 4, Point, 5, Angle, 150);
        Battle_Builtin(EBuiltin::_Prog_SetPosUnitModel, 4, UnitId(0, 0, Slot),
                       Battle_Builtin(EBuiltin::_Prog_xy2x, 1, Xy),
                       Battle_Builtin(EBuiltin::_Prog_xy2y, 1, Xy), Angle);
    }
    Battle_DebugPrintf("Rot : %d\n", Angle);
    return -1;
}
BATTLE_FUNCTION(TestBattleRotateJinCheck, 0)

int32 DebugBattle_CreateBattleUnit_FR(int32 Count, int32 Model)
{
    // Clamped the same way as in Grid, so the size belongs to the model that is created.
    const FSize Size = Collision(Max(Model, 0));
    // The cell is the collision size; x = W (column - 4) - W / 2 as -(W / 2) + W (column - 4).
    Grid(Count, Model, Size.W, Size.H, Size);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_CreateBattleUnit_FR, 2)

int32 DebugBattle_CreateBattleUnit_FR2(int32 Count, int32 Model, int32 Gap)
{
    const FSize Size = Collision(Max(Model, 0));
    // Without a collision size the gap is dropped too and the cell is 0 x 0, so the units all
    // stand at the origin. With radius 50 and gap 10 the columns are 60 apart.
    const bool bSized = Size.W != 0 || Size.H != 0;
    Grid(Count, Model, bSized ? Size.W + Gap : 0, bSized ? Size.H + Gap : 0, Size);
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
    // Tested before the loop, so a Kind outside 0 to 2 creates nothing and the default case below
    // means Kind 2.
    if (Kind < 0 || Kind > 2)
        return -1;
    for (int32 Unit = 0; Unit < 2; ++Unit)
    {
        const int32 X = Unit == 0 ? 200 : -200;
        switch (Kind)
        {
            case 0:
                Battle_Builtin(EBuiltin::_Prog_CreateUnitModel, 8, Unit, Model, X, 0, 0, 150, 150, 0);
                break;
            case 1:
                Battle_Builtin(EBuiltin::_Prog_CreateUnitModelReinForce, 12, Unit, Model, X, 0, 0, 150, 150,
                               0, 1, 0, 1, -1);
                break;
            default:
                Battle_Builtin(EBuiltin::_Prog_CreateUnitModelReinForceEvent, 8, Unit, Model, X, 0, 0, 150,
                               150, 0);
                break;
        }
    }
    // The units were requested at x 200 and -200, 400 apart, which is the figure to compare the
    // returned distance with for each way of creating them.
    return Battle_Builtin(EBuiltin::_Prog_CalcDistanceUnit2Unit, 2, 0, 1);
}
BATTLE_FUNCTION(DebugBattle_CreateModelAndGetPos, 2)

int32 DebugBattle_SpawnUnit(int32 Model)
{
    Battle_CallByName("tvarnik_debug_motion_weapon_init", -1);
    const int32 Values[4] = {1, Model, 0, 0};
    // The called script takes no argument: the model travels in int 100, between the 1 in int 99
    // and zeros in 101 and 102. These are written after the init call and before the model is
    // created.
    for (int32 I = 0; I < 4; ++I)
        WorkInt(99 + I) = Values[I];
    Battle_CallByName("tvarnik_debug_motion_createmodel", -1);
    Motion(0, DebugData_U8(PLANDTID_equipment_eqstyle, 0, 2));
    // The character row decides which of the two auto-equip scripts runs, and it runs last, once
    // model and motion are set.
    const bool bTharrans = DebugConsole_RowShort(PLANDTID_unit_characters, Model, 100) == 3;
    Battle_CallByName(bTharrans ? "tvarnik_debug_motion_setauto_equip_tharrans"
                                : "tvarnik_debug_motion_setauto_equip_orlens",
                      -1);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_SpawnUnit, 1)

VDK_DEBUG_BUILTIN_TOOL(DebugMonsSpAction_ChangeMotionType, _Prog_UnitSetMotionType, 2,
                       (int32 Unit, int32 Type), Unit, Type)

// ---- Timelines, sound and effects ----

int32 TestBattleRunCommonVorl(int32 Id)
{
    // Keeps the handle for the kill and check routines. The collision test stores its x in the
    // same int, so running it in between loses the handle.
    WorkInt(3) = Battle_Builtin(EBuiltin::_Prog_RunCommonVorl, 2, Id, 0);
    return -1;
}
BATTLE_FUNCTION(TestBattleRunCommonVorl, 1)

int32 TestBattleKillCommonVorl()
{
    Battle_Builtin(EBuiltin::_Prog_SetLoopEndVorl, 1, WorkInt(3));
    return -1;
}
BATTLE_FUNCTION(TestBattleKillCommonVorl, 0)

int32 TestBattleCheckVorlRunning()
{
    const int32 Handle = WorkInt(3);
    if (Battle_Builtin(EBuiltin::_Prog_IsRunningVorl, 1, Handle) == 0)
    {
        Battle_DebugPrintf("Not Running\n");
        return -1;
    }
    Battle_DebugPrintf(Battle_Builtin(EBuiltin::_Prog_IsLoopVorl, 1, Handle) != 0
                           ? "Running Vorl is Loop spec.\n"
                           : "Running Vorl is Not Loop spec.\n");
    // This check is not read-only: once the timeline has entered its loop, the call also asks for
    // the loop to end.
    if (Battle_Builtin(EBuiltin::_Prog_IsLoopingVorl, 1, Handle) != 0)
    {
        Battle_DebugPrintf("Loop Start!\n");
        Battle_Builtin(EBuiltin::_Prog_SetLoopEndVorl, 1, Handle);
    }
    Battle_DebugPrintf("Running.\n");
    return -1;
}
BATTLE_FUNCTION(TestBattleCheckVorlRunning, 0)

int32 DebugBattle_TestComplexVorl(int32, int32 Bits)
{
    for (int32 K = 0; K < 10; ++K)
    {
        const int32 Off = 1111 * K;
        // Bit K picks the kind of item K. With Bits 5, items 0 and 2 run the effect, while item 1
        // shows 1111 and item 3 shows 3333.
        if ((Bits >> K & 1) == 0)
        {
            Battle_Builtin(EBuiltin::_Prog_RunDamageNumberVorl, 5, 0, Off, 0, 0, 0);
            continue;
        }
        // The damage-color pop-up of character 0's battle unit.
        const FUnitParamRow* R = BattleRecord_UnitParam(0);
        const auto* Pc =
            R ? BattleRecord_FindRow<FQuorPlanDataunit_battle_pcSt>(PLANDTID_unit_battle_pc, R->km_btl_pc_id)
              : nullptr;
        // Follows unit parameters to battle character to character row; a missing parameter or
        // battle character row falls back to effect 104.
        const bool bColor = Pc && DebugData_U8(PLANDTID_unit_characters, Pc->km_chara_id, 123) != 0;
        RunEffect(0, bColor ? 232 : 104);
    }
    return -1;
}
BATTLE_FUNCTION(DebugBattle_TestComplexVorl, 2)

int32 DebugBattle_BadStatusReleaseTest(int32 Effect)
{
    // The loop end is requested in the same call that starts the effect, using the handle
    // RunEffect returns.
    Battle_Builtin(EBuiltin::_Prog_SetLoopEndVorl, 1, RunEffect(0, Effect));
    return -1;
}
BATTLE_FUNCTION(DebugBattle_BadStatusReleaseTest, 1)

int32 DebugBattle_PlayPopUpVorl(int32 Value)
{
    // Passes Value where RunEffect would pass byte 4 of the effect's row, so any pop-up value can
    // be tried on effect 104.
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

VDK_DEBUG_BUILTIN_TOOL(DebugBattle_PlayCachedVoice, _Prog_CasterVoicePlayOnCache, 3,
                       (int32 A, int32 B, int32 C), A, B, C)

VDK_DEBUG_BUILTIN_TOOL(DebugBattle_PlaySequenceMessage, _PellMenu_OpenSeqMsg, 1, (int32 Id), Id)

int32 DebugBattle_BlowPawn(int32 bOn)
{
    Battle_Builtin(EBuiltin::_Prog_BlowRagdoll, 8, 0, 0, 1, 1, 0, 0, bOn != 0 ? 1 : 0, -1);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_BlowPawn, 1)

int32 DebugBattle_PlayDemise(int32 Unit, int32 Demise, int32 bAuto)
{
    // Automatic mode discards the Demise argument. The result stays -1 unless the unit is 40 or
    // higher and its union has a row whose type is not 2. The union is Unit / 5, so unit 42
    // belongs to union 8.
    if (bAuto != 0)
    {
        Demise = -1;
        const FUnionBattleRow* U = Unit >= 40 ? BattleRecord_UnionBattle(Unit / 5) : nullptr;
        if (U && U->km_union_type != 2)
            Demise = Battle_CallByName("BattleUnit_GetDemise", -1, Unit);
    }
    Battle_Builtin(EBuiltin::_Prog_RunDemiseVorlBindCaster, 3, Unit, Demise, Unit);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_PlayDemise, 3)

VDK_DEBUG_BUILTIN_TOOL(DebugBattleTestCall_Prog_CreateUnitModelReinForceInit,
                       _Prog_CreateUnitModelReinForceInit, 0, ())

// ---- Statuses, critical triggers and calculation ----

int32 Debug_UnionStatusTest()
{
    StatusTest(true);
    return -1;
}
BATTLE_FUNCTION(Debug_UnionStatusTest, 0)

int32 Debug_UnitStatusTest()
{
    StatusTest(false);
    return -1;
}
BATTLE_FUNCTION(Debug_UnitStatusTest, 0)

VDK_DEBUG_BUILTIN_TOOL(Debug_UnionStatusApply, _Prog_BattleUnion_ApplyBadStatus, 2,
                       (int32 Union, int32 Status), Union, Status)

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
    // Units without a battle row are skipped.
    for (int32 U = 0; U < BATTLE_UNIT_COUNT; ++U)
        if (FUnitBattleRow* R = BattleRecord_UnitBattle(U))
            R->km_ct1_start = R->km_ct2_start = 100;
    return -1;
}
BATTLE_FUNCTION(Debug_SetCT100, 0)

int32 Debug_SetCTAuto(int32 Rate)
{
    // The rate is stored in a byte, so 300 would be kept as 44.
    for (int32 U = 0; U < BATTLE_UNIT_COUNT; ++U)
        if (FUnitBattleRow* R = BattleRecord_UnitBattle(U))
            R->km_ct1_auto = R->km_ct2_auto = u_char(Rate);
    return -1;
}
BATTLE_FUNCTION(Debug_SetCTAuto, 1)

int32 DebugUnitDamage_GetHitLevelDamageRate(int32 Level, int32 Hits)
{
    // Shares by the number of hits (1-4), one per hit level 0 to hits.
    static constexpr int32 Shares[4][5] = {{30, 70}, {20, 30, 50}, {10, 20, 30, 40}, {5, 15, 15, 25, 40}};
    // Hit counts without a row in the table give the full 100.
    if (Hits < 1 || Hits > 4)
        return 100;
    // A row for n hits has n + 1 shares that add up to 100, with unused places zero. Two hits at
    // level 1 read Shares[1][1] = 30; level 3 is past the hit count and gives 0.
    return Level >= 0 && Level <= Hits ? Shares[Hits - 1][Level] : 0;
}
BATTLE_FUNCTION(DebugUnitDamage_GetHitLevelDamageRate, 2)

// ---- Reinforcements ----

int32 DebugBattle_CreateFakeReinforce(int32 Angle)
{
    Battle_CallByName("Battle_Reinforce_Init", -1);
    Battle_CallByName("Battle_Reinforce_Add", -1, 0);
    // Set after the add, so this angle is the last value written to row 0 here.
    if (FReinforceRow* R = Reinforce(0))
        R->km_appear_angle = u_short(Angle);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_CreateFakeReinforce, 1)

int32 DebugBattle_CreateFakeReinforce2(int32 Count, int32 Angle)
{
    // Leaves the present list alone and keeps Count from being a zero divisor below.
    if (Count <= 0)
        return -1;
    Battle_CallByName("Battle_Reinforce_Init", -1);
    for (int32 I = 0; I < Count; ++I)
    {
        Battle_CallByName("Battle_Reinforce_Add", -1, I);
        // Spreads the entries evenly over a full turn: four from angle 0 get 0, 16384, 32768 and
        // 49152. The cast wraps past a full turn, so a start of 60000 gives 10848 for the second
        // of four.
        if (FReinforceRow* R = Reinforce(I))
            R->km_appear_angle = u_short(Angle + appWrapMul(65536, I) / Count);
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
    // Rows are scattered with gaps, and Angle doubles as a rank tag using 0 to 13 once each. It
    // follows friend calls first, then lower LeftTurn, then lower WaitNo: row 21 with 2 and 1 is
    // 7, row 24 with 2 and 2 is 8. Rows 0 and 2, and rows 7 and 10, tie on those keys. Keep the
    // tags in step when changing an entry.
    static constexpr FPattern Pattern[] = {
        {0, 0, 0, 0, 1},   {2, 1, 0, 0, 1},   {5, 4, 0, 1, 0},   {7, 3, 0, 0, 0},  {9, 5, 0, 3, 0},
        {10, 2, 0, 0, 0},  {13, 10, 2, 4, 0}, {14, 11, 3, 0, 0}, {16, 9, 2, 3, 0}, {18, 13, 3, 2, 0},
        {19, 12, 3, 1, 0}, {21, 7, 2, 1, 0},  {24, 8, 2, 2, 0},  {25, 6, 2, 0, 0}};
    Battle_CallByName("Battle_Reinforce_Init", -1);
    for (const FPattern& P : Pattern)
        if (FReinforceRow* R = Reinforce(P.Row))
        {
            R->km_stat = 0;
            R->km_appear_angle = u_short(P.Angle);
            R->km_turn = s_short(P.LeftTurn);
            R->km_sub_order = s_short(P.WaitNo);
            R->km_is_friend_call = u_char(P.FriendCall);
        }
    // Row 3 is not in the pattern; it gets only a different state, and its other fields stay as
    // the init call left them.
    if (FReinforceRow* R = Reinforce(3))
        R->km_stat = 1;
    return -1;
}
BATTLE_FUNCTION(DebugBattle_FillTestDataEncountReinforce, 0)

VDK_DEBUG_BUILTIN_TOOL(DebugBattle_Call_SortEncountReinforce, _Prog_SortEncountReinforce, 0, ())

// ---- Load and memory ----

VDK_DEBUG_BUILTIN_TOOL(DebugBattle_ClearLoadQueue, _Prog_ClearLoadQueue, 0, ())

VDK_DEBUG_BUILTIN_TOOL(DebugBattle_AddLoadQueue, _Prog_AddLoadQueue, 2, (int32 Kind, int32 Id), Kind, Id)

int32 DebugBattle_StartLoad(int32 bAsync)
{
    // Starts what was queued before, so the add calls come first. Any nonzero flag is passed as 1.
    Battle_Builtin(EBuiltin::_Prog_StartLoadQueue, 1, bAsync != 0 ? 1 : 0);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_StartLoad, 1)

VDK_DEBUG_BUILTIN_TOOL(DebugBattle_ReleaseResident, _Prog_ReleaseResidentData, 2, (int32 Kind, int32 Id),
                       Kind, Id)

VDK_DEBUG_BUILTIN_TOOL(DebugBattle_ForceGarbageCollection, _Prog_ForceExecGarbageCollection, 0, ())

// ---- Others ----

VDK_DEBUG_BUILTIN_TOOL(TestBattleCallDummyFunction, _Prog_SetEncountInfo, 0, ())

int32 TestBattleGamePadFunctionCheck(int32 Player)
{
    // Stops at the first hit, so when several buttons are pressed only the lowest number is
    // logged.
    for (int32 Button = 0; Button < 22; ++Button)
        if (Battle_Builtin(EBuiltin::_Prog_GetGamePadTrg, 2, Player, Button) != 0)
        {
            Battle_DebugPrintf("GamePadTrg : Player %d, Button %d Pushed.\n", Player, Button);
            break;
        }
    return -1;
}
BATTLE_FUNCTION(TestBattleGamePadFunctionCheck, 1)

int32 TestBattleWriteDataForEndianCheck()
{
    static constexpr uint32 Bytes[8] = {0, 0xFF, 0xFF00, 0xFFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    static constexpr uint32 Words[4] = {0x12345678, 0xDEADFACE, 0xBEEFBEEF, 0xDEADDEAD};
    for (int32 I = 0; I < 8; ++I)
    {
        // Fills ints 19 to 26. The sound and timeline pages keep their state in this range, so
        // their init must run again after this check.
        WorkInt(19 + I) = int32(Bytes[I]);
        Battle_DebugPrintf("arr0[%d] = 0x%x\n", I, Bytes[I]);
    }
    for (int32 I = 0; I < 8; ++I)
    {
        // The same eight patterns with the top byte set, in ints 35 to 42: 0xFF00 becomes
        // 0xFF00FF00. The sum cannot overflow, as the patterns use only the lower 24 bits.
        WorkInt(35 + I) = int32(Bytes[I] + 0xFF000000u);
        Battle_DebugPrintf("arr1[%d] = 0x%x\n", I, Bytes[I] + 0xFF000000u);
    }
    for (int32 I = 0; I < 4; ++I)
    {
        WorkInt(51 + I) = int32(Words[I]);
        Battle_DebugPrintf("arr2[%d] = 0x%x\n", I, Words[I]);
    }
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
    // Goes through the material row, whose first short is the word number; wvTest3 prints word 1
    // directly.
    DebugConsole_PrintWord(PLANDTID_word_item_material,
                           DebugConsole_RowShort(PLANDTID_item_material, Material, 0));
    return -1;
}
BATTLE_FUNCTION(wvTest2, 1)

int32 GerlundDebug_Init()
{
    *StepTestValue = 0;
    *StepTestCount = 0;
    return 0;
}
BATTLE_FUNCTION(GerlundDebug_Init, 0)

int32 GerlundDebug_Step()
{
    *StepTestValue = Battle_Random(256);
    // Tested before the count is raised, so values are logged at counts 0, 5 and so on up to 55,
    // twelve lines in a full run.
    if (*StepTestCount % 5 == 0)
        Battle_DebugPrintf("GERLUND_VAL = 0x%02x\n", *StepTestValue);
    ++*StepTestCount;
    // The 60th call after init is the first to return 1, and later calls keep returning 1 until
    // init clears the count.
    return *StepTestCount >= GerlundSteps ? 1 : 0;
}
BATTLE_FUNCTION(GerlundDebug_Step, 0)

int32 DebugBattle_TestFunc0(int32 X)
{
    Battle_DebugPrintf("DebugBattle_TestFunc0(%d)\n", X);
    return X;
}
BATTLE_FUNCTION(DebugBattle_TestFunc0, 1)

int32 DebugBattle_TestFunc1(int32 X)
{
    Battle_DebugPrintf("DebugBattle_TestFunc1(%d)\n", X);
    return X;
}
BATTLE_FUNCTION(DebugBattle_TestFunc1, 1)

int32 DebugBattle_TestFunc(int32 bFlag, int32)
{
    DebugBattle_TestFunc0(bFlag);
    DebugBattle_TestFunc1(bFlag);
    Battle_DebugPrintf(bFlag != 0 ? "True.\n" : "False.\n");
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
    static constexpr FName Names[5] = {
        {-1, "NODATA"}, {-2, "DONE"}, {0, "SINGLE"}, {100, "WAIT"}, {1000, "LOCKUP"}};
    const char* Text = "UNKOWN";
    // The listed values are distinct, so at most one matches: 100 gives "WAIT", while an unlisted
    // 5 keeps the default text.
    for (const FName& N : Names)
        if (N.Value == Result)
            Text = N.Text;
    Battle_DebugPrintf("Switching Result = ");
    // The text itself is the format string, so a name added to the table must not contain a
    // percent sign.
    Battle_DebugPrintf(Text);
    Battle_DebugPrintf("\n");
    Battle_DebugPrintf("%d %d %d %d %d\n", -2, -1, 0, 100, 1000);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_PreprocessTestCompile, 1)

int32 DebugBattle_CompilerCheck()
{
    // Ten passes, but only the first five print, with j from 0 to 4.
    for (int32 J = 0; J < 10; ++J)
        if (J < 5)
            Battle_DebugPrintf("j = %d, n = %d\n", J, 10);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_CompilerCheck, 0)

int32 DebugBattle_LoopTest()
{
    // The number of passes comes from table data; a 0 there prints nothing.
    const int32 N = DebugData_U8(PLANDTID_entry_extra_battle_position, 0, 2);
    for (int32 I = 0; I < N; ++I)
    {
        Battle_DebugPrintf("loop a : %d\n", I);
        Battle_DebugPrintf("loop b : %d\n", I);
    }
    return -1;
}
BATTLE_FUNCTION(DebugBattle_LoopTest, 0)

int32 DebugBattle_JXConditionDebug()
{
    Battle_DebugPrintf("FALSE\n");
    return -1;
}
BATTLE_FUNCTION(DebugBattle_JXConditionDebug, 0)

int32 ScriptDebug_StartUp()
{
    Battle_DebugPrintf("DebugScript_StartUp() : Start.\n");
    Battle_DebugPrintf("DebugScript_StartUp() : Finished.\n");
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
    const int32 Button = Battle_Builtin(EBuiltin::_Prog_GetGamePadMenuOK, 0);
    Battle_DebugPrintf("_Prog_GetGamePadMenuOK() = %d\n", Button);
    return Button;
}
BATTLE_FUNCTION(DebugBattle_GetMenuOKButton, 0)

int32 DebugScript_SetPartyTalk_Many()
{
    // The results are dropped, so the three random draws are all this call does.
    for (int32 I = 0; I < 3; ++I)
        Battle_Random(4);
    return -1;
}
BATTLE_FUNCTION(DebugScript_SetPartyTalk_Many, 0)

VDK_DEBUG_EMPTY_TOOL(DebugScript_SetPartyTalk)
VDK_DEBUG_EMPTY_TOOL(DebugScript_SetPartyTalk_Raw)
VDK_DEBUG_EMPTY_TOOL(DebugScript_ChangeUnitEq)
VDK_DEBUG_EMPTY_TOOL(DebugUnionMove_Init)
VDK_DEBUG_EMPTY_TOOL(DebugUnionMove_Exec)
