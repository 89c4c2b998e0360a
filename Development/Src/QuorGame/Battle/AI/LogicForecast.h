// The AI's AP and item books: while the AI plans a union's actions it books
// their AP cost against the union's ap_forecast, and key actions against the
// AP held in ap_reservation; party items are booked the same way against a
// forecast and a reservation per item_dougu row, in a global copy (the party
// for the turn) and a local one (the union being planned). Every function
// without a result returns -1.
#pragma once

#include "Platform/Core/CoreTypes.h"

struct FQuorPlanDatat_union_battleSt;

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
// The same on the union's row at hand.
void LogicAction_APForecast_DamageOfRow(FQuorPlanDatat_union_battleSt& UnionRow, int32 Change);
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
// 1 unless the cost exceeds both AP books, or (party unions) the items fit
// neither the local reservation nor the local forecast.
int32 LogicAction_CheckAPDougu(int32 Union, int32 Unit, int32 Action);
// Mode 0: the forecast covers the cost and the reservation does not refuse the
// items; mode 1: as CheckAPDougu; any other mode: 1.
int32 LogicAction_CheckAPDougu2(int32 Union, int32 Unit, int32 Action, int32 Mode);
// 1 when the party's real stock covers the action's items (always for a
// union that is not a party union), else 0.
int32 LogicAction_CheckDougu_Direct(int32 Union, int32 Unit, int32 Action);

// The item books (sheet t_battle_party_dougu_forecast: row 0 global, row 1
// local). Counts are bytes: a party stock above 255 is booked as 255, and a
// count taken below 0 is reported and stored as 0.
int32 LogicAction_PartyDouguForecast_ResetGlobal();
int32 LogicAction_PartyDouguForecast_CopyGlobal2Local();
int32 LogicAction_PartyDouguForecast_SetMaxLocalValue2GlobalReserved();
int32 LogicAction_PartyDouguForecast_CutGlobalForecast();
int32 LogicAction_PartyDouguForecast_CutReserveFromForecast();
int32 LogicAction_PartyDouguForecast_AddReserve2Forecast();
// The local forecast and reservation of one item; -1 (reported) outside the books.
int32 LogicAction_PartyDouguForecast_GetForecastDirect(int32 Item);
int32 LogicAction_PartyDouguForecast_SetForecastDirect(int32 Item, int32 Value);
int32 LogicAction_PartyDouguForecast_GetReservedDirect(int32 Item);
int32 LogicAction_PartyDouguForecast_SetReservedDirect(int32 Item, int32 Value);
// Bookings of the action's items for the unit (local books).
int32 LogicAction_PartyDouguForecast_SetMaxReserved(int32 Action, int32 Unit);
int32 LogicAction_PartyDouguForecast_MinusReserved(int32 Action, int32 Unit);
int32 LogicAction_PartyDouguForecast_MinusForecast(int32 Action, int32 Unit);
int32 LogicAction_PartyDouguForecast_AddForecast(int32 Union, int32 Unit, int32 Action);
// -1 when the action uses no item for the unit; else 1 when the local
// reservation (forecast) covers every use, 0 when not.
int32 LogicAction_PartyDouguForecast_CanUseAction_Reserved(int32 Action, int32 Unit);
int32 LogicAction_PartyDouguForecast_CanUseAction_Forecast(int32 Action, int32 Unit);
