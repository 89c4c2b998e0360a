// Flag sets, angles, distances and counts of the AI.
#include "Development/Src/QuorGame/Battle/AI/LogicCommon.h"

#include "Development/Src/QuorGame/Battle/AI/LogicAction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleFormation.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitSource.h"
#include "Platform/Core/WrapMath.h"

namespace
{
constexpr int32 FlagMembers = 31;
constexpr int32 TargetDistance = 6000;
constexpr int32 TurnUnits = 65535; // rotation units of a full turn in the degree conversions
constexpr int32 HalfTurn = 32767;

bool _IsMember(int32 Member)
{
    return Member >= 0 && Member < FlagMembers;
}

int32 _CheckedPart(int32 Member, const char* Format)
{
    if (!_IsMember(Member))
    {
        Battle_Assert(0, Format, Member);
        return 0;
    }
    return int32(1u << Member);
}

void _CheckUnit(int32 Unit, const char* Message)
{
    Battle_Assert(BattleUnit_IsEnable(Unit), Message);
}

void _CheckUnion(int32 Union, const char* Message)
{
    Battle_Assert(BattleUnion_IsEnable(Union) == 1 ? 1 : 0, Message);
}

// Offset degrees as rotation units, turning the other way.
int32 _OffsetUnits(int32 Offset)
{
    return -((appWrapRem(Offset, 360, 0) * TurnUnits) / 360);
}

// Folds a difference of rotation units into 0-179 degrees.
int32 _FoldDegrees(int32 D)
{
    if (D > HalfTurn)
        D = TurnUnits - D;
    else if (D < -HalfTurn)
        D += TurnUnits;
    if (D < 0)
        D = -D;
    const int32 Result = ((D & 0xFFFF) * 360) / TurnUnits;
    Battle_Assert(Result >= 0 ? 1 : 0, "ret going minus value!");
    return Result;
}

// The caster's facing, turned by Offset, against the direction to Target.
int32 _UnitDiffAngle(EBuiltin Raw, int32 Unit, int32 Target, int32 Offset)
{
    _CheckUnit(Unit, "caster_unit_id disable");
    const int32 V = Battle_Builtin(Raw, 2, Unit, Target);
    return _FoldDegrees(appWrapAdd(V, _OffsetUnits(Offset)));
}

int32 _CylinderRadius(int32 Unit)
{
    const FUnitCharactersRow* R = BattleUnitSource_CharacterRow(Unit);
    return R ? int32(R->km_cylinder_radius) : 0;
}

bool _SameSide(int32 A, int32 B)
{
    return (A < PARTY_UNION_COUNT) == (B < PARTY_UNION_COUNT);
}

bool _Survives(int32 Union)
{
    return BattleUnion_IsEnable(Union) == 1 && BattleUnion_IsBadStatus_Dead(Union) != 1;
}
} // namespace

int32 LogicCommon_BITFLG_PART(int32 Member)
{
    return _CheckedPart(Member, "LogicCommon_BITFLG_PART : INVALID INPUT NUM %d");
}
BATTLE_FUNCTION(LogicCommon_BITFLG_PART, 1)

int32 LogicCommon_BITFLG_ON(int32 Set, int32 Member)
{
    Battle_Assert(_IsMember(Member) ? 1 : 0, "LogicCommon_BITFLG_ON : INVALID INPUT NUM %d", Member);
    return int32(uint32(Set) | uint32(LogicCommon_BITFLG_PART(Member)));
}
BATTLE_FUNCTION(LogicCommon_BITFLG_ON, 2)

int32 LogicCommon_BITFLG_OFF(int32 Set, int32 Member)
{
    Battle_Assert(_IsMember(Member) ? 1 : 0, "LogicCommon_BITFLG_OFF : INVALID INPUT NUM %d", Member);
    return int32(uint32(Set) & ~uint32(LogicCommon_BITFLG_PART(Member)) & 0x7FFFFFFFu);
}
BATTLE_FUNCTION(LogicCommon_BITFLG_OFF, 2)

int32 LogicCommon_BITFLG_CHK(int32 Set, int32 Member)
{
    Battle_Assert(_IsMember(Member) ? 1 : 0, "LogicCommon_BITFLG_CHK : INVALID INPUT NUM %d", Member);
    return int32(uint32(Set) & uint32(LogicCommon_BITFLG_PART(Member)));
}
BATTLE_FUNCTION(LogicCommon_BITFLG_CHK, 2)

int32 LogicCommon_BITFLG_GET_RAND(int32 Set)
{
    if (Set <= 0)
        return -1;
    int32 Members[FlagMembers];
    int32 Count = 0;
    for (int32 M = 0; M < FlagMembers; ++M)
        if ((uint32(Set) >> M) & 1u)
            Members[Count++] = M;
    const int32 Draw = Battle_Random(Count);
    return Members[Draw >= 0 && Draw < Count ? Draw : 0];
}
BATTLE_FUNCTION(LogicCommon_BITFLG_GET_RAND, 1)

int32 LogicCommon_GetUnitDiffAngle(int32 UnitA, int32 UnitB, int32 Offset)
{
    _CheckUnit(UnitB, "target_unit_id disable");
    return _UnitDiffAngle(EBuiltin::_Prog_GetUnitDiffAngle, UnitA, UnitB, Offset);
}
BATTLE_FUNCTION(LogicCommon_GetUnitDiffAngle, 3)

int32 LogicCommon_GetUnit2UnionDiffAngle(int32 UnitA, int32 UnionB, int32 Offset)
{
    _CheckUnion(UnionB, "target_union_id disable");
    return _UnitDiffAngle(EBuiltin::_Prog_GetUnit2UnionDiffAngle, UnitA, UnionB, Offset);
}
BATTLE_FUNCTION(LogicCommon_GetUnit2UnionDiffAngle, 3)

int32 LogicCommon_GetUnionDiffAngle(int32 UnionA, int32 UnionB, int32 Offset)
{
    _CheckUnion(UnionA, "caster_union_id disable");
    _CheckUnion(UnionB, "target_union_id disable");
    const int32 V = Battle_Builtin(EBuiltin::_Prog_GetUnionDiffAngle, 2, UnionB, UnionA);
    return _FoldDegrees(appWrapAdd(appWrapSub(_OffsetUnits(Offset), V), HalfTurn));
}
BATTLE_FUNCTION(LogicCommon_GetUnionDiffAngle, 3)

int32 LogicCommon_GetDistance(int32 UnitA, int32 UnitB)
{
    _CheckUnit(UnitA, "caster_unit_id disable");
    _CheckUnit(UnitB, "target_unit_id disable");
    const int32 D = Battle_Builtin(EBuiltin::_Prog_CalcDistanceUnit2Unit, 2, UnitA, UnitB);
    return appWrapSub(appWrapSub(D, _CylinderRadius(UnitA)), _CylinderRadius(UnitB));
}
BATTLE_FUNCTION(LogicCommon_GetDistance, 2)

int32 LogicCommon_GetDistanceUnit2Union(int32 Unit, int32 Union)
{
    _CheckUnit(Unit, "caster_unit_id disable");
    _CheckUnion(Union, "target_union_id disable");
    return Battle_Builtin(EBuiltin::_Prog_CalcDistanceUnit2Union, 2, Unit, Union);
}
BATTLE_FUNCTION(LogicCommon_GetDistanceUnit2Union, 2)

int32 LogicCommon_IsEnableTargetDistance(int32 UnionA, int32 UnionB)
{
    _CheckUnion(UnionA, "caster_union_id disable");
    _CheckUnion(UnionB, "target_union_id disable");
    return Battle_Builtin(EBuiltin::_Prog_GetUnionDistance, 2, UnionA, UnionB) < TargetDistance ? 1 : 0;
}
BATTLE_FUNCTION(LogicCommon_IsEnableTargetDistance, 2)

int32 LogicCommon_CheckID_OpenSpace(int32 Unit, int32 Angle, int32 Distance)
{
    _CheckUnit(Unit, "caster_unit_id disable");
    const FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    const int32 Facing = R ? R->km_angle : 0;
    const int32 Reach = appWrapAdd(Distance, _CylinderRadius(Unit));
    for (const int32 Base : {360, 375, 345})
    {
        int32 Degrees = appWrapSub(Base, Angle);
        if (Degrees < 0)
            Degrees += 360;
        else if (Degrees >= 360)
            Degrees -= 360;
        const int32 Direction = appWrapAdd(appWrapMul(Degrees, TurnUnits) / 360, Facing);
        if (Battle_Builtin(EBuiltin::_Prog_CheckID_OpenSpace, 3, Unit, Direction, Reach) == 0)
            return 0;
    }
    return 1;
}
BATTLE_FUNCTION(LogicCommon_CheckID_OpenSpace, 3)

int32 LogicCommon_GetSurvivedUnionNum(int32 UnionA, int32 bSameSide)
{
    int32 Count = 0;
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
        if (_Survives(Union) && _SameSide(UnionA, Union) == (bSameSide != 0))
            ++Count;
    return Count;
}
BATTLE_FUNCTION(LogicCommon_GetSurvivedUnionNum, 2)

int32 LogicCommon_GetSurvivedUnitNum(int32 UnionA, int32 bSameSide)
{
    int32 Count = 0;
    for (int32 Unit = 0; Unit < BATTLE_UNIT_COUNT; ++Unit)
        if (BattleUnit_IsEnable(Unit) && BattleUnit_IsBadStatus_Dead(Unit) != 1 &&
            _SameSide(UnionA, Unit / UNION_SLOT_COUNT) == (bSameSide != 0))
            ++Count;
    return Count;
}
BATTLE_FUNCTION(LogicCommon_GetSurvivedUnitNum, 2)

int32 LogicCommon_GetSurvivedUnitNumInUnion(int32 Union)
{
    int32 Count = 0;
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = BattleUnion_IsUnitEnableDirect(Union, Slot);
        if (Unit >= 0 && BattleUnit_IsBadStatus_LogicActNoTarget(Unit) != 1)
            ++Count;
    }
    return Count;
}
BATTLE_FUNCTION(LogicCommon_GetSurvivedUnitNumInUnion, 1)

int32 LogicCommon_GetNotTurnEndUnionCount()
{
    int32 Count = 0;
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
        if (_Survives(Union) && BattleUnion_Get_IsTurnEnd(Union) == 0 &&
            BattleUnion_IsBattleCommandBackOrder(Union) == 0)
            ++Count;
    return Count;
}
BATTLE_FUNCTION(LogicCommon_GetNotTurnEndUnionCount, 0)

int32 LogicCommon_CheckCurrentAction(int32 Unit, int32 Key)
{
    const int32 Action = BattleUnit_GetCommand_Direct(Unit);
    if (Action < 0)
        return 0;
    return LogicAction_CheckActionAttr(Unit, LogicAction_KeySheet(Key), LogicAction_KeyRow(Key), Action, 0) ==
                   1
               ? 1
               : 0;
}
BATTLE_FUNCTION(LogicCommon_CheckCurrentAction, 2)

namespace
{
// The battle_command row of the union's command; nullptr without one.
const FQuorPlanDatabattle_commandSt* _CommandRow(int32 Union)
{
    const FUnionBattleRow* R = BattleUnion_FindRowReported(Union);
    if (!R || R->km_command < 0)
        return nullptr;
    return BattleRecord_FindRowReported<const FQuorPlanDatabattle_commandSt>(
        PLANDTID_battle_command, R->km_command, "Invalid command detected.(%d)\n");
}
} // namespace

int32 LogicCommon_GetSelectFrontRatio(int32 UnionA, int32 UnionB)
{
    int32 Ratio = appWrapAdd(BattleJin_GetBaseSelectedFrontRatio(BattleUnion_GetJin_Direct(UnionB)),
                             BattleJin_GetAddSelectFrontRatio(BattleUnion_GetJin_Direct(UnionA)));
    if (const auto* B = _CommandRow(UnionB))
        Ratio = appWrapAdd(Ratio, B->km_add_selected_front_ratio);
    if (const auto* A = _CommandRow(UnionA))
        Ratio = appWrapAdd(Ratio, A->km_add_select_front_ratio);
    return Ratio;
}
BATTLE_FUNCTION(LogicCommon_GetSelectFrontRatio, 2)
