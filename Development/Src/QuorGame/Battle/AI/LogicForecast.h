// The AI's AP books: while the AI plans a union's actions it books their AP
// cost against the union's ap_forecast, and key actions against the AP held in
// ap_reservation. Every function without a result returns -1.
#pragma once

#include "Platform/Core/CoreTypes.h"

// The action's AP cost for the unit: 0 when cost_ap is 0, else cost_ap minus
// the unit's AP-cost correction (impression 1800) within 1-999. 0 for a
// negative action.
int32 LogicAction_GetActionApCost(int32 Unit, int32 Action);

// Gives the action's cost back: ap_forecast := min(ap_now, ap_forecast + cost).
// Skipped for a negative action and for an action of sub-category 14 used by a
// unit that is not its union's leader.
int32 LogicAction_APForecast_AddForecast(int32 Union, int32 Unit, int32 Action);
// ap_forecast := max(0, ap_forecast + Change), for AP lost or gained outside the plan.
int32 LogicAction_APForecast_Damage(int32 Union, int32 Change);
// Unspent reserved AP goes back: ap_forecast += ap_reservation (0 and a
// warning when negative), ap_reservation := 0.
int32 LogicAction_APForecast_ReturnReserve(int32 Union);
// Books a chosen action: a key action (bKey 1) is paid from the reservation
// when it covers the cost, the rest of which returns to the forecast; anything
// else is paid from the forecast ("Forecast Broken!" when it runs out).
int32 LogicActionForecast_Subtract(int32 Union, int32 Unit, int32 Action, int32 bKey);

// 1 when ap_now covers the cost (a cost of 0 needs ap_now >= 0), else 0.
int32 LogicAction_CheckAP_Direct(int32 Union, int32 Unit, int32 Action);
// 1 unless the cost exceeds both ap_forecast and ap_reservation.
int32 LogicAction_CheckAPForecast(int32 Union, int32 Unit, int32 Action);
