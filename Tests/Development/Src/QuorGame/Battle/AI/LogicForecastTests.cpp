// The AI's AP books: bookings against the forecast and the reservation, the
// give-backs and the direct AP test.
#include "Development/Src/QuorGame/Battle/AI/LogicForecast.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <gtest/gtest.h>

namespace
{
constexpr int32 UNION = 2;
constexpr int32 LEADER = 10;
constexpr int32 MEMBER = 11;
constexpr int32 CHEAP = 1;  // cost 30
constexpr int32 FREE = 2;   // cost 0
constexpr int32 LEADS = 3;  // cost 30, sub-category 14
constexpr int32 COSTLY = 4; // cost 250, less a correction of 0

class LogicForecast : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Action(CHEAP).km_cost_ap = 30;
        Sheets->Action(FREE).km_cost_ap = 0;
        Sheets->Action(LEADS).km_cost_ap = 30;
        Sheets->Action(LEADS).km_category_sub = 14;
        Sheets->Action(COSTLY).km_cost_ap = 250;
    }
    FUnionBattleRow& Union() { return Sheets->Union(UNION); }
    void Books(int32 Now, int32 Reserved, int32 Forecast)
    {
        Union().km_ap_now = Now;
        Union().km_ap_reservation = Reserved;
        Union().km_ap_forecast = Forecast;
    }
    int32 Warnings() const { return Builtins->CountOf(EBuiltin::_Prog_Warning); }
};

TEST_F(LogicForecast, CostIsCappedAndZeroStaysFree)
{
    EXPECT_EQ(LogicAction_GetActionApCost(LEADER, CHEAP), 30);
    EXPECT_EQ(LogicAction_GetActionApCost(LEADER, FREE), 0);
    EXPECT_EQ(LogicAction_GetActionApCost(LEADER, COSTLY), 250);
    EXPECT_EQ(LogicAction_GetActionApCost(LEADER, -1), 0);
}

TEST_F(LogicForecast, SubtractBooksKeyActionsOnTheReservation)
{
    struct FCase
    {
        const char* Name;
        int32 Unit, Action, bKey;
        int32 Reserved, Forecast; // before
        int32 ReservedAfter, ForecastAfter;
        int32 Warned; // "Forecast Broken!" and the setter's "minus value!"
    };
    const FCase Cases[] = {
        {"key paid from the reservation, rest returns", LEADER, CHEAP, 1, 50, 10, 0, 30, 0},
        {"key exactly covered", LEADER, CHEAP, 1, 30, 10, 0, 10, 0},
        {"key not covered pays from the forecast", LEADER, CHEAP, 1, 20, 40, 20, 10, 0},
        {"a free key action stays on the forecast", LEADER, FREE, 1, 50, 10, 50, 10, 0},
        {"plain action from the forecast", LEADER, CHEAP, 0, 50, 40, 50, 10, 0},
        {"forecast broken stores 0", LEADER, CHEAP, 0, 0, 20, 0, 0, 2},
        {"leader-only category by a member costs nothing", MEMBER, LEADS, 0, 0, 20, 0, 20, 0},
        {"leader-only category by the leader", LEADER, LEADS, 0, 0, 40, 0, 10, 0},
        {"negative action", LEADER, -1, 0, 5, 5, 5, 5, 0},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        Books(100, C.Reserved, C.Forecast);
        EXPECT_EQ(LogicActionForecast_Subtract(UNION, C.Unit, C.Action, C.bKey), -1) << C.Name;
        EXPECT_EQ(Union().km_ap_reservation, C.ReservedAfter) << C.Name;
        EXPECT_EQ(Union().km_ap_forecast, C.ForecastAfter) << C.Name;
        EXPECT_EQ(Warnings(), C.Warned) << C.Name;
    }
}

TEST_F(LogicForecast, GiveBacksStayWithinTheirLimits)
{
    Books(50, 0, 40);
    LogicAction_APForecast_AddForecast(UNION, LEADER, CHEAP);
    EXPECT_EQ(Union().km_ap_forecast, 50) << "never above ap_now";
    Books(50, 0, 10);
    LogicAction_APForecast_AddForecast(UNION, MEMBER, LEADS);
    EXPECT_EQ(Union().km_ap_forecast, 10) << "a member's leader-only action cost nothing";
    LogicAction_APForecast_AddForecast(UNION, LEADER, -1);
    EXPECT_EQ(Union().km_ap_forecast, 10);

    LogicAction_APForecast_Damage(UNION, -25);
    EXPECT_EQ(Union().km_ap_forecast, 0);
    LogicAction_APForecast_Damage(UNION, 15);
    EXPECT_EQ(Union().km_ap_forecast, 15);

    Books(50, 20, 15);
    LogicAction_APForecast_ReturnReserve(UNION);
    EXPECT_EQ(Union().km_ap_forecast, 35);
    EXPECT_EQ(Union().km_ap_reservation, 0);
}

TEST_F(LogicForecast, ChecksCompareTheCost)
{
    struct FCase
    {
        const char* Name;
        int32 Now, Reserved, Forecast, Action;
        int32 Direct, Planned;
    };
    const FCase Cases[] = {
        {"all cover", 30, 30, 30, CHEAP, 1, 1},
        {"reservation alone covers", 29, 30, 0, CHEAP, 0, 1},
        {"forecast alone covers", 29, 0, 30, CHEAP, 0, 1},
        {"nothing covers", 29, 29, 29, CHEAP, 0, 0},
        {"a free action", 0, 0, 0, FREE, 1, 1},
        {"a free action on negative AP", -1, 0, 0, FREE, 0, 1},
    };
    for (const FCase& C : Cases)
    {
        Books(C.Now, C.Reserved, C.Forecast);
        EXPECT_EQ(LogicAction_CheckAP_Direct(UNION, LEADER, C.Action), C.Direct) << C.Name;
        EXPECT_EQ(LogicAction_CheckAPForecast(UNION, LEADER, C.Action), C.Planned) << C.Name;
    }
}
} // namespace
