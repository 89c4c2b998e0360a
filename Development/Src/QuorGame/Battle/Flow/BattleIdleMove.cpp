// The idle battle's steps: forward when the opponent is far, back when it is
// too close, sideways when others crowd the unit, and back toward its union
// when it strayed.
#include "Development/Src/QuorGame/Battle/AI/LogicCommon.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleIdle.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitSource.h"

#include <algorithm>

namespace
{
// Distance from the union at which a unit counts as strayed. IdleBattle_CalcMove_Force2 compares
// it with the present distance, IdleBattle_CalcMoveDirection with the distance plus the planned
// step.
constexpr int32 FarFromUnion = 1000;
constexpr int32 CrowdDistance = 30;

// Gives the row's km_command only while a move is active. Otherwise the result is
// IDLE_COMMAND_NONE, which equals no move command, so callers can compare it directly without a
// check of their own.
int32 _ActiveMove(int32 Unit)
{
    const FIdleRow* R = IdleBattle_Row(Unit);
    return IdleBattle_isMove_Active(Unit) && R ? int32(R->km_command) : IDLE_COMMAND_NONE;
}

// Every unit that stands in the way of Unit's steps: present, neither Unit
// nor its target, and not out of reach of targeting.
template <class F> void _ForObstacles(int32 Unit, int32 Target, F&& Visit)
{
    // Visit returns false to end the scan early, so a visitor that has its answer skips the
    // remaining units.
    for (int32 O = 0; O < BATTLE_UNIT_COUNT; ++O)
        if (O != Unit && O != Target && IdleBattle_IsPresent(O) &&
            !BattleUnit_IsBadStatus_LogicActNoTarget(O))
            if (!Visit(O))
                return;
}

int32 _Radius(int32 Unit)
{
    return BattleUnit_GetModelCollisionX(Unit);
}

bool _CheckPair(int32 Unit, int32 Target)
{
    // Both units are looked up before either is reported, so a call with two bad ids reports both.
    // The false result then makes the caller give up with 0.
    const bool bUnit = IdleBattle_IsPresent(Unit), bTarget = IdleBattle_IsPresent(Target);
    Battle_Assert(bUnit ? 1 : 0, "caster_unit_id disable");
    Battle_Assert(bTarget ? 1 : 0, "target_unit_id disable");
    return bUnit && bTarget;
}

// The first of 200, 100 and 50 for which the space in Direction is open.
int32 _FittingStep(int32 Unit, int32 Target, int32 Direction, int32 Tolerance)
{
    for (const int32 Step : {200, 100, 50})
        if (IdleBattle_IsOpenSpace(Unit, Target, Direction, Step, Tolerance))
            return Step;
    // 0 means that not even 50 fits, so callers must test for a step above 0 before setting a
    // move.
    return 0;
}
} // namespace

int32 IdleBattle_IsOpenSpace(int32 Unit, int32 Target, int32 Direction, int32 Distance, int32 Tolerance)
{
    // The space must pass the LogicCommon check first; only then are the other units looked at.
    if (!_CheckPair(Unit, Target) || !LogicCommon_CheckID_OpenSpace(Unit, Direction, Distance))
        return 0;
    bool bOpen = true;
    _ForObstacles(Unit, Target,
                  [&](int32 O)
                  {
                      // A unit blocks only when it is both nearer than Distance and within
                      // Tolerance degrees of Direction. With Distance 100 and Tolerance 45, a unit
                      // at 99 and 45 degrees off closes the way, while one at exactly 100 leaves
                      // it open.
                      bOpen = !(LogicCommon_GetDistance(Unit, O) < Distance &&
                                LogicCommon_GetUnitDiffAngle(Unit, O, Direction) <= Tolerance);
                      return bOpen;
                  });
    return bOpen ? 1 : 0;
}
BATTLE_FUNCTION(IdleBattle_IsOpenSpace, 5)

int32 IdleBattle_IsOpen2Target(int32 Unit, int32 Target)
{
    if (!_CheckPair(Unit, Target))
        return 0;
    // Only the length comes from Target. The lane tested is Direction 0, straight ahead of Unit,
    // 19 degrees to either side.
    const int32 Reach = LogicCommon_GetDistance(Unit, Target);
    return IdleBattle_IsOpenSpace(Unit, Target, 0, Reach, 19);
}
BATTLE_FUNCTION(IdleBattle_IsOpen2Target, 2)

int32 IdleBattle_CalcMoveDirection(int32 Unit, int32 Target, int32 Distance)
{
    const int32 Union = BattleRecord_UnionOfUnit(Unit);
    const int32 Own = _ActiveMove(Unit), Theirs = _ActiveMove(Target);
    // A unit already on a side step gets no second one: both sides start closed, which leaves only
    // a step back or -1.
    const bool bSideways = Own == IDLE_COMMAND_MOVE_SIDE_90 || Own == IDLE_COMMAND_MOVE_SIDE_270;
    bool b90 = !bSideways && LogicCommon_CheckID_OpenSpace(Unit, 90, Distance);
    bool b270 = !bSideways && LogicCommon_CheckID_OpenSpace(Unit, 270, Distance);
    bool bBack = LogicCommon_CheckID_OpenSpace(Unit, 180, Distance) != 0;
    // For two units facing each other, the 270 side of one is the 90 side of the other. Closing
    // the mirrored side keeps Unit from sliding the same way as its target.
    if (Theirs == IDLE_COMMAND_MOVE_SIDE_270)
        b90 = false;
    if (Theirs == IDLE_COMMAND_MOVE_SIDE_90)
        b270 = false;

    const int32 A180 = LogicCommon_GetUnit2UnionDiffAngle(Unit, Union, 180);
    int32 A270 = LogicCommon_GetUnit2UnionDiffAngle(Unit, Union, 270);
    // Above 89 degrees from 270 the union lies on the 90 side, and the angle is folded to measure
    // from 90 instead. A raw 120 becomes 60, so A270 ends up as the angle to whichever side is
    // nearer the union.
    const bool bCentreOn90 = A270 > 89;
    if (bCentreOn90)
        A270 = 180 - A270;
    // The step counts as if it led straight away from the union: at 850 a step of 200 gives 1050
    // and is far, a step of 100 is not. When far, the side leading away from the union is closed.
    const bool bFar = LogicCommon_GetDistanceUnit2Union(Unit, Union) + Distance >= FarFromUnion;
    if (bFar)
        (bCentreOn90 ? b270 : b90) = false;

    // Neighbours close by shut the ways they stand in; farther opponents are remembered by side.
    int32 Near90 = -1, Near270 = -1;
    _ForObstacles(Unit, Target,
                  [&](int32 O)
                  {
                      const int32 D = LogicCommon_GetDistance(Unit, O);
                      if (D < Distance)
                      {
                          // Sides are shut by neighbours within 75 degrees, the back only within
                          // 45, so one neighbour diagonally behind can close a side and leave the
                          // back open.
                          if (b90 && LogicCommon_GetUnitDiffAngle(Unit, O, 90) <= 75)
                              b90 = false;
                          if (b270 && LogicCommon_GetUnitDiffAngle(Unit, O, 270) <= 75)
                              b270 = false;
                          if (bBack && LogicCommon_GetUnitDiffAngle(Unit, O, 180) <= 45)
                              bBack = false;
                          // Once all three ways are shut, no later unit can change the result, so
                          // the scan stops.
                          return b90 || b270 || bBack;
                      }
                      // Opponents are told apart by which side of PLAYER_UNIT_COUNT their index
                      // falls on. The distances matter only when both sides stay open to the end,
                      // so recording may stop as soon as one closes.
                      if (D < 500 && b90 && b270 && (O < PLAYER_UNIT_COUNT) != (Unit < PLAYER_UNIT_COUNT))
                      {
                          int32& Near = LogicCommon_GetUnitDiffAngle(Unit, O, 270) <= 90 ? Near270 : Near90;
                          if (Near < 0 || D < Near)
                              Near = D;
                      }
                      return true;
                  });

    // A step back is a way home only if the union is behind the unit, the back is open and the
    // unit is far out.
    const bool bBackHome = A180 <= 89 && bBack && bFar;
    if (b90 && b270)
    {
        // The unit goes sideways if the union lies at least as near to a side as to the back, or
        // if the back is shut. With A180 at 30 and A270 at 60 and the back open, it steps back
        // instead.
        if (A270 <= A180 || !bBack)
        {
            if (Near90 >= 0 || Near270 >= 0)
            {
                // The unit moves away from the nearer opponent, and -1 means none on that side.
                // With 200 on the 90 side and 350 on the 270 side it goes to 270; a tie also goes
                // to 270.
                const bool b90Nearer = Near90 >= 0 && (Near270 < 0 || Near90 <= Near270);
                return b90Nearer ? IDLE_COMMAND_MOVE_SIDE_270 : IDLE_COMMAND_MOVE_SIDE_90;
            }
            if (bFar)
                return bCentreOn90 ? IDLE_COMMAND_MOVE_SIDE_90 : IDLE_COMMAND_MOVE_SIDE_270;
            return Battle_Random(2) == 0 ? IDLE_COMMAND_MOVE_SIDE_90 : IDLE_COMMAND_MOVE_SIDE_270;
        }
        return IDLE_COMMAND_MOVE_BACK;
    }
    if (b90 || b270)
        return bBackHome ? IDLE_COMMAND_MOVE_BACK
               : b90     ? IDLE_COMMAND_MOVE_SIDE_90
                         : IDLE_COMMAND_MOVE_SIDE_270;
    // With both sides shut, an open back is used only as a way home; otherwise the caller gets -1
    // and must choose something else.
    return bBackHome ? IDLE_COMMAND_MOVE_BACK : -1;
}
BATTLE_FUNCTION(IdleBattle_CalcMoveDirection, 3)

int32 IdleBattle_CalcMove_Force(int32 Unit, int32 Target)
{
    // Twice the model's collision size serves both as the space to test and as the length of the
    // step.
    const int32 R = 2 * _Radius(Unit);
    bool bFront = LogicCommon_CheckID_OpenSpace(Unit, 0, R);
    bool b270 = LogicCommon_CheckID_OpenSpace(Unit, 270, R);
    bool bBack = LogicCommon_CheckID_OpenSpace(Unit, 180, R);
    bool b90 = LogicCommon_CheckID_OpenSpace(Unit, 90, R);
    bool bCrowded = false, bWaited = false;
    _ForObstacles(Unit, Target,
                  [&](int32 O)
                  {
                      if (LogicCommon_GetDistance(Unit, O) > CrowdDistance)
                          return true;
                      bCrowded = true;
                      // A neighbour that is itself moving may clear the space, so the unit waits.
                      // This comes before the force move count is raised, so waiting here does not
                      // add to it.
                      if (IdleBattle_isMove_Active(O))
                      {
                          bWaited = true;
                          return false;
                      }
                      bFront = bFront && LogicCommon_GetUnitDiffAngle(Unit, O, 0) > 45;
                      b270 = b270 && LogicCommon_GetUnitDiffAngle(Unit, O, 270) > 45;
                      bBack = bBack && LogicCommon_GetUnitDiffAngle(Unit, O, 180) > 45;
                      b90 = b90 && LogicCommon_GetUnitDiffAngle(Unit, O, 90) > 45;
                      return true;
                  });
    if (bWaited)
    {
        IdleBattle_SetWait(Unit, Target);
        return 1;
    }
    // Nobody within 30 means there is nothing to resolve: 0 is returned with no command set.
    if (!bCrowded)
        return 0;
    IdleBattle_IncreaseForceMoveCount(Unit);
    const int32 Distance = LogicCommon_GetDistance(Unit, Target);
    // Forward is tried above 30 from the target and back first at 29 or less. At exactly 30
    // neither applies, so the sides come first and the back is left for later.
    if (bFront && Distance > CrowdDistance && IdleBattle_IsOpenSpace(Unit, Target, 0, R, 45))
        return IdleBattle_SetMove(Unit, Target, IDLE_COMMAND_MOVE_FORWARD, R);
    if (bBack && Distance <= CrowdDistance - 1 && IdleBattle_IsOpenSpace(Unit, Target, 180, R, 45))
        return IdleBattle_SetMove(Unit, Target, IDLE_COMMAND_MOVE_BACK, R);
    if (b90 || b270)
        if (const int32 Command = IdleBattle_CalcMoveDirection(Unit, Target, R); Command >= 0)
            return IdleBattle_SetMove(Unit, Target, Command, R);
    // Stepping back is tried again at any distance to the target, now that forward and the sides
    // have failed. If this fails too, the unit waits, so a crowded unit still gets a command.
    if (bBack && IdleBattle_IsOpenSpace(Unit, Target, 180, R, 45))
        return IdleBattle_SetMove(Unit, Target, IDLE_COMMAND_MOVE_BACK, R);
    IdleBattle_SetWait(Unit, Target);
    return 1;
}
BATTLE_FUNCTION(IdleBattle_CalcMove_Force, 2)

int32 IdleBattle_CalcMove_Force2(int32 Unit, int32 Target)
{
    const int32 Union = BattleRecord_UnionOfUnit(Unit);
    if (LogicCommon_GetDistanceUnit2Union(Unit, Union) < FarFromUnion)
        return 0;
    // When the union is behind, the longest open step back of 200, 100 or 50 is taken. Otherwise,
    // or if none fits, the side nearer the union is tried.
    if (LogicCommon_GetUnit2UnionDiffAngle(Unit, Union, 180) <= 90)
        if (const int32 Step = _FittingStep(Unit, Target, 180, 45); Step > 0)
            return IdleBattle_SetMove(Unit, Target, IDLE_COMMAND_MOVE_BACK, Step);
    const bool b270 = LogicCommon_GetUnit2UnionDiffAngle(Unit, Union, 270) <= 90;
    // The target is already sliding the same way, seen from the opposite facing, so no step is
    // set.
    if (_ActiveMove(Target) == (b270 ? IDLE_COMMAND_MOVE_SIDE_90 : IDLE_COMMAND_MOVE_SIDE_270))
        return 0;
    if (const int32 Step = _FittingStep(Unit, Target, b270 ? 270 : 90, 75); Step > 0)
        return IdleBattle_SetMove(Unit, Target, b270 ? IDLE_COMMAND_MOVE_SIDE_270 : IDLE_COMMAND_MOVE_SIDE_90,
                                  Step);
    return 0;
}
BATTLE_FUNCTION(IdleBattle_CalcMove_Force2, 2)

int32 IdleBattle_CalcMove_BadDistance(int32 Unit, int32 Target)
{
    const int32 Distance = LogicCommon_GetDistance(Unit, Target);
    if (Distance <= 300)
        return 0;
    IdleBattle_IncreaseForceMoveCount(Unit);
    // The step is meant to end 180 from the target: from 400 it is 220. If the target is coming
    // forward too, each covers half, so 110. The cap is applied after halving, so from 900 the 720
    // becomes 360 and then 300.
    int32 Step = Distance - 180;
    if (_ActiveMove(Target) == IDLE_COMMAND_MOVE_FORWARD)
        Step /= 2;
    Step = std::min(Step, 300);
    if (IdleBattle_IsOpenSpace(Unit, Target, 0, Step, 45))
        return IdleBattle_SetMove(Unit, Target, IDLE_COMMAND_MOVE_FORWARD, Step);
    // With the way ahead blocked, a sidestep of twice the collision size is tried, then one of
    // half that length, which may fit where the longer one does not.
    for (const int32 Side : {2 * _Radius(Unit), _Radius(Unit)})
        if (const int32 Command = IdleBattle_CalcMoveDirection(Unit, Target, Side); Command >= 0)
            return IdleBattle_SetMove(Unit, Target, Command, Side);
    IdleBattle_SetWait(Unit, Target);
    return 1;
}
BATTLE_FUNCTION(IdleBattle_CalcMove_BadDistance, 2)

int32 IdleBattle_CalcMove_Fuzzy(int32 Unit, int32 Target)
{
    const int32 Distance = LogicCommon_GetDistance(Unit, Target);
    if (Distance < 50)
    {
        // Backing off aims for the same 180: at 40 the step is 140, or 70 when the target is
        // backing away as well.
        int32 Step = 180 - Distance;
        if (_ActiveMove(Target) == IDLE_COMMAND_MOVE_BACK)
            Step /= 2;
        Step = std::min(Step, 300);
        if (IdleBattle_IsOpenSpace(Unit, Target, 180, Step, 45))
            return IdleBattle_SetMove(Unit, Target, IDLE_COMMAND_MOVE_BACK, Step);
        const int32 R = 2 * _Radius(Unit);
        if (const int32 Command = IdleBattle_CalcMoveDirection(Unit, Target, R); Command >= 0)
            return IdleBattle_SetMove(Unit, Target, Command, R);
        IdleBattle_SetWait(Unit, Target);
        return 1;
    }
    // At 50 or more the unit just shifts about by a random multiple of 50: a draw of 0 gives 50, a
    // draw of 3 gives 200. If no direction is open, 0 is returned and no wait is set, unlike the
    // close case above.
    const int32 Step = 50 * (1 + Battle_Random(4));
    const int32 Command = IdleBattle_CalcMoveDirection(Unit, Target, Step);
    return Command < 0 ? 0 : IdleBattle_SetMove(Unit, Target, Command, Step);
}
BATTLE_FUNCTION(IdleBattle_CalcMove_Fuzzy, 2)
