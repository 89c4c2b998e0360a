// AI AP books.
#include "Development/Src/QuorGame/Battle/AI/LogicForecast.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleActionData.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionParam.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitImpress.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

namespace
{
constexpr int32 ApCostImpress = 1800;
constexpr int32 LeaderOnlyCategory = 14;

// Actions of this sub-category cost the union nothing unless its leader uses them.
bool _FreeForUnit(int32 Unit, int32 Action)
{
    return Unit % UNION_SLOT_COUNT != 0 && BattleActionData_GetSubCategory(Action) == LeaderOnlyCategory;
}
} // namespace

int32 LogicAction_GetActionApCost(int32 Unit, int32 Action)
{
    if (Action < 0)
        return 0;
    const int32 Cost = BattleActionData_GetAPCost(Action);
    if (Cost == 0)
        return 0;
    return Clamp(appWrapSub(Cost, BattleUnit_MakeParam_GetImpressHosei(Unit, ApCostImpress)), 1, 999);
}

int32 LogicAction_APForecast_AddForecast(int32 Union, int32 Unit, int32 Action)
{
    if (Action < 0 || _FreeForUnit(Unit, Action))
        return -1;
    const int32 Sum =
        appWrapAdd(BattleUnion_GetApForecastDirect(Union), LogicAction_GetActionApCost(Unit, Action));
    BattleUnion_SetApForecastDirect(Union, Min(BattleUnion_GetAPNow_Direct(Union), Sum));
    return -1;
}
BATTLE_FUNCTION(LogicAction_APForecast_AddForecast, 3)

int32 LogicAction_APForecast_Damage(int32 Union, int32 Change)
{
    BattleUnion_SetApForecastDirect(Union,
                                    Max(0, appWrapAdd(BattleUnion_GetApForecastDirect(Union), Change)));
    return -1;
}
BATTLE_FUNCTION(LogicAction_APForecast_Damage, 2)

int32 LogicAction_APForecast_ReturnReserve(int32 Union)
{
    // The setter warns and stores 0 for a negative sum.
    BattleUnion_SetApForecastDirect(
        Union, appWrapAdd(BattleUnion_GetApForecastDirect(Union), BattleUnion_GetApReservationDirect(Union)));
    BattleUnion_SetApReservationDirect(Union, 0);
    return -1;
}
BATTLE_FUNCTION(LogicAction_APForecast_ReturnReserve, 1)

int32 LogicActionForecast_Subtract(int32 Union, int32 Unit, int32 Action, int32 bKey)
{
    if (Action < 0)
        return -1;
    const int32 Reserved = BattleUnion_GetApReservationDirect(Union);
    const int32 Forecast = BattleUnion_GetApForecastDirect(Union);
    const int32 Cost = LogicAction_GetActionApCost(Unit, Action);
    if (_FreeForUnit(Unit, Action))
        return -1;
    if (bKey == 1 && Reserved >= Cost && Cost > 0)
    {
        const int32 Rest = Reserved - Cost;
        BattleUnion_SetApReservationDirect(Union, Rest);
        if (Rest > 0)
        {
            BattleUnion_SetApForecastDirect(Union, appWrapAdd(Forecast, Rest));
            BattleUnion_SetApReservationDirect(Union, 0);
        }
        return -1;
    }
    const int32 Left = appWrapSub(Forecast, Cost);
    if (Left < 0)
        Battle_Builtin(
            EBuiltin::_Prog_Warning, 9, 0,
            "Forecast Broken! ct_union %d, ct_unit %d, act %d, act_ap %d, is_key %d, reserve_ap %d, "
            "forecast_ap %d",
            Union, Unit, Action, Cost, bKey, Reserved, Left);
    BattleUnion_SetApForecastDirect(Union, Left);
    return -1;
}
BATTLE_FUNCTION(LogicActionForecast_Subtract, 4)

int32 LogicAction_CheckAP_Direct(int32 Union, int32 Unit, int32 Action)
{
    return BattleUnion_GetAPNow_Direct(Union) >= LogicAction_GetActionApCost(Unit, Action) ? 1 : 0;
}
BATTLE_FUNCTION(LogicAction_CheckAP_Direct, 3)

int32 LogicAction_CheckAPForecast(int32 Union, int32 Unit, int32 Action)
{
    const int32 Cost = LogicAction_GetActionApCost(Unit, Action);
    const bool bFits =
        Cost <= BattleUnion_GetApForecastDirect(Union) || Cost <= BattleUnion_GetApReservationDirect(Union);
    return bFits ? 1 : 0;
}
BATTLE_FUNCTION(LogicAction_CheckAPForecast, 3)
