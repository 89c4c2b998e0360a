// The AI's AP and item books: bookings against the forecast and the
// reservation, the give-backs, the planning cycle of the item books and the
// direct tests.
#include "Development/Src/QuorGame/Battle/AI/LogicForecast.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/PartyItemRows.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// Calls the AP and item booking functions on prepared sheet rows and reads the changed fields
// back. AP lives on the union row as a current amount, a reservation and a forecast; item counts
// live in two book rows, row 0 global and row 1 local. A planning round fills the global book from
// the party's stock, copies it to the local one, reserves for key actions, books actions there and
// carries the result back to the global row. The case tables reuse the same rows, so a loop has to
// rewrite the fields its functions read before it calls them.
constexpr int32 UNION = 2;
constexpr int32 LEADER = 10;
constexpr int32 MEMBER = 11;
constexpr int32 CHEAP = 1;  // cost 30
constexpr int32 FREE = 2;   // cost 0
constexpr int32 LEADS = 3;  // cost 30, sub-category 14
constexpr int32 COSTLY = 4; // cost 250, less a correction of 0
constexpr int32 POTION = 5; // cost 0, two of item 3
constexpr int32 ETHER = 6;  // cost 30, one of item 3 and one of item 4
constexpr int32 MONSTER = 40;
constexpr int32 ITEM = 3;
constexpr int32 ITEM2 = 4;
// Marks an item slot as empty. 0 would not do, because 0 is an index into the books just as 3 and
// 4 are.
constexpr uint16 NO_ITEM = 0xFFFF;

class LogicForecast : public FBattleTest
{
protected:
    // The base set-up has to run first, because everything after it writes through Sheets.
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Action(CHEAP).km_cost_ap = 30;
        Sheets->Action(FREE).km_cost_ap = 0;
        Sheets->Action(LEADS).km_cost_ap = 30;
        Sheets->Action(LEADS).km_category_sub = 14;
        Sheets->Action(COSTLY).km_cost_ap = 250;
        // Must stay ahead of the POTION and ETHER lines: it empties both item slots of actions 0
        // to 7, those two included, and would wipe their items if it ran later.
        for (int32 A = 0; A < 8; ++A)
            Sheets->Action(A).km_use_item1 = Sheets->Action(A).km_use_item2 = NO_ITEM;
        Sheets->Action(POTION).km_use_item1 = ITEM;
        Sheets->Action(POTION).km_use_item1_num = 2;
        Sheets->Action(ETHER).km_cost_ap = 30;
        Sheets->Action(ETHER).km_use_item1 = ITEM;
        Sheets->Action(ETHER).km_use_item1_num = 1;
        Sheets->Action(ETHER).km_use_item2 = ITEM2;
        Sheets->Action(ETHER).km_use_item2_num = 1;
        // Rows 0 to 7 are enough for items 3 and 4. The last test raises the number to 130 to go
        // past the end of the books.
        Sheets->Rows<FQuorPlanDataitem_douguSt>(PLANDTID_item_dougu, 8);
        Sheets->Rows<FBooksRow>(PLANDTID_t_battle_party_dougu_forecast, 2);
        // Puts union 8 on the monster side, so bookings for it leave the item books alone. Union 2
        // keeps its default type and counts as a party union.
        Sheets->Union(8).km_union_type = 1;
    }
    using FBooksRow = FQuorPlanDatat_battle_party_dougu_forecastSt;
    FBooksRow& Global() { return Sheets->Row<FBooksRow>(PLANDTID_t_battle_party_dougu_forecast, 0); }
    FBooksRow& Local() { return Sheets->Row<FBooksRow>(PLANDTID_t_battle_party_dougu_forecast, 1); }
    // The books keep one byte per item, so the casts would cut a value outside 0 to 255 down to
    // its low byte.
    void LocalItem(int32 Item, int32 Forecast, int32 Reserved)
    {
        Local().km_forecast[Item] = u_char(Forecast);
        Local().km_reserved[Item] = u_char(Reserved);
    }
    // The party holds Count of tool Item.
    void Hold(int32 Item, int32 Count) { PutInBag(*Sheets, (PLANDTID_item_dougu << 16) | Item, Count); }
    FUnionBattleRow& Union() { return Sheets->Union(UNION); }
    void Books(int32 Now, int32 Reserved, int32 Forecast)
    {
        Union().km_ap_now = Now;
        Union().km_ap_reservation = Reserved;
        Union().km_ap_forecast = Forecast;
    }
    // Counts from the last Builtins->Clear(), so a loop that wants the figure for a single case
    // has to clear first.
    int32 Warnings() const { return Builtins->CountOf(EBuiltin::_Prog_Warning); }
};

// Action -1 gets the same answer as the free action, so a cost of 0 alone does not tell a caller
// that there is an action.
TEST_F(LogicForecast, CostIsCappedAndZeroStaysFree)
{
    EXPECT_EQ(LogicAction_GetActionApCost(LEADER, CHEAP), 30);
    EXPECT_EQ(LogicAction_GetActionApCost(LEADER, FREE), 0);
    EXPECT_EQ(LogicAction_GetActionApCost(LEADER, COSTLY), 250);
    EXPECT_EQ(LogicAction_GetActionApCost(LEADER, -1), 0);
}

// A key action with a cost is paid from the reservation if that covers it in full, and what is
// left moves to the forecast: 50 reserved less 30 leaves 20, and 10 + 20 gives a forecast of 30
// with the reservation at 0. The two amounts are never joined for one payment: with 20 reserved
// and 40 forecast the whole 30 comes off the forecast and the 20 stays reserved.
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
        // The current AP of 100 is above every forecast in the table, so the limit that ap_now
        // sets on the forecast plays no part in these results.
        Books(100, C.Reserved, C.Forecast);
        // The return value is -1 in each row, also where the forecast breaks or the action is
        // negative, so it says nothing about whether the booking was covered.
        EXPECT_EQ(LogicActionForecast_Subtract(UNION, C.Unit, C.Action, C.bKey), -1) << C.Name;
        EXPECT_EQ(Union().km_ap_reservation, C.ReservedAfter) << C.Name;
        EXPECT_EQ(Union().km_ap_forecast, C.ForecastAfter) << C.Name;
        EXPECT_EQ(Warnings(), C.Warned) << C.Name;
    }
}

TEST_F(LogicForecast, GiveBacksStayWithinTheirLimits)
{
    // 40 + 30 would be 70, so the current AP of 50 is what limits the result.
    Books(50, 0, 40);
    LogicAction_APForecast_AddForecast(UNION, LEADER, CHEAP);
    EXPECT_EQ(Union().km_ap_forecast, 50) << "never above ap_now";
    Books(50, 0, 10);
    LogicAction_APForecast_AddForecast(UNION, MEMBER, LEADS);
    EXPECT_EQ(Union().km_ap_forecast, 10) << "a member's leader-only action cost nothing";
    LogicAction_APForecast_AddForecast(UNION, LEADER, -1);
    EXPECT_EQ(Union().km_ap_forecast, 10);

    // A negative amount lowers the forecast and stops at 0 (10 - 25), and a positive one raises
    // it. The second call starts from the stored 0, not from -15, which is why it ends at 15.
    LogicAction_APForecast_Damage(UNION, -25);
    EXPECT_EQ(Union().km_ap_forecast, 0);
    LogicAction_APForecast_Damage(UNION, 15);
    EXPECT_EQ(Union().km_ap_forecast, 15);

    Books(50, 20, 15);
    // The whole reservation moves over in one step: 15 + 20 = 35, still under the current AP of
    // 50.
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
        // Direct looks at the current AP alone. Planned looks at the reservation and the forecast
        // and ignores the current AP.
        int32 Direct, Planned;
    };
    // Each book has to cover the cost by itself: 29 reserved and 29 forecast make 58 together, yet
    // a cost of 30 is refused. The last row shows that a cost of 0 is still compared, since -1 is
    // less than 0 and the direct check fails.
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

// The steps build on one another, so their order matters: each expected number below comes from
// the state the calls before it left behind.
TEST_F(LogicForecast, ItemBooksFollowThePlanningCycle)
{
    Hold(ITEM, 5);
    Hold(ITEM2, 255);
    // A leftover reservation, put there to show that the reset clears it as well as filling the
    // forecast.
    Global().km_reserved[ITEM] = 9;
    LogicAction_PartyDouguForecast_ResetGlobal();
    EXPECT_EQ(Global().km_forecast[ITEM], 5);
    EXPECT_EQ(Global().km_forecast[ITEM2], 255) << "a full byte of stock is booked as 255";
    EXPECT_EQ(Global().km_forecast[2], 0) << "an item not held as 0";
    EXPECT_EQ(Global().km_reserved[ITEM], 0);

    // The copy replaces the local reservation too, so this 7 must not survive into the new plan.
    Local().km_reserved[ITEM] = 7;
    LogicAction_PartyDouguForecast_CopyGlobal2Local();
    EXPECT_EQ(Local().km_forecast[ITEM], 5);
    EXPECT_EQ(Local().km_reserved[ITEM], 0);

    // A key action reserves its two items, which leave the local forecast.
    LogicAction_PartyDouguForecast_SetMaxReserved(POTION, LEADER);
    // Reservations for several candidate key actions take the maximum per item, not the sum,
    // because only one of them will be carried out. Item 3 is wanted twice by POTION and once by
    // ETHER, which gives 2 and not 3; item 4 gets 1 from ETHER.
    LogicAction_PartyDouguForecast_SetMaxReserved(ETHER, LEADER);
    EXPECT_EQ(Local().km_reserved[ITEM], 2) << "the larger use is kept";
    // Takes the reserved amounts out of the local forecast, so plain actions cannot spend them:
    // item 3 goes from 5 to 3 and item 4 from 255 to 254.
    LogicAction_PartyDouguForecast_CutReserveFromForecast();
    EXPECT_EQ(Local().km_forecast[ITEM], 3);
    EXPECT_EQ(LogicAction_PartyDouguForecast_CanUseAction_Reserved(POTION, LEADER), 1);

    // Booked as the key action: paid from the reservation, the rest folds back.
    Books(100, 0, 100);
    // POTION costs no AP, but its items still come from the reservation. Its 2 of item 3 use up
    // that reservation, so the forecast stays at 3, while the 1 of item 4 held for ETHER goes back
    // and makes 254 into 255.
    LogicActionForecast_Subtract(UNION, LEADER, POTION, 1);
    EXPECT_EQ(Local().km_reserved[ITEM], 0);
    EXPECT_EQ(Local().km_forecast[ITEM], 3);
    EXPECT_EQ(Local().km_reserved[ITEM2], 0);
    EXPECT_EQ(Local().km_forecast[ITEM2], 255) << "ETHER's reservation of item 4 folded back";

    // A plain action pays from the forecast.
    LogicActionForecast_Subtract(UNION, LEADER, ETHER, 0);
    EXPECT_EQ(Local().km_forecast[ITEM], 2);
    EXPECT_EQ(Local().km_forecast[ITEM2], 254);

    // The global reservation becomes 3, the amount of item 3 the local plan has used: 2 for POTION
    // and 1 for ETHER. The next call takes it off the global forecast, 5 - 3 = 2, and clears it,
    // so that it is not charged twice.
    LogicAction_PartyDouguForecast_SetMaxLocalValue2GlobalReserved();
    EXPECT_EQ(Global().km_reserved[ITEM], 3);
    LogicAction_PartyDouguForecast_CutGlobalForecast();
    EXPECT_EQ(Global().km_forecast[ITEM], 2);
    EXPECT_EQ(Global().km_reserved[ITEM], 0);
    EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{});
}

TEST_F(LogicForecast, ItemTestsCompareTheLocalBooks)
{
    struct FCase
    {
        const char* Name;
        int32 Unit, Action;
        int32 Forecast, Reserved; // of item 3
        // 1 means the book covers every item the action uses, 0 that it falls short, and -1 that
        // there is no item to ask about. A caller that treats the answer as true or false would
        // take -1 for covered.
        int32 ByReserve, ByForecast;
    };
    const FCase Cases[] = {
        {"both cover", LEADER, POTION, 2, 2, 1, 1},
        {"only the forecast covers", LEADER, POTION, 2, 1, 0, 1},
        {"only the reservation covers", LEADER, POTION, 1, 2, 1, 0},
        {"one of two items short", LEADER, ETHER, 1, 1, 0, 0},
        {"no item used", LEADER, CHEAP, 0, 0, -1, -1},
        {"a negative action", LEADER, -1, 0, 0, -1, -1},
        {"a monster uses no item", MONSTER, POTION, 0, 0, -1, -1},
    };
    // Item 4 stays at 0 for the whole table, so the ETHER row fails on its second item although
    // one of item 3 is there.
    LocalItem(ITEM2, 0, 0);
    for (const FCase& C : Cases)
    {
        LocalItem(ITEM, C.Forecast, C.Reserved);
        // The item tests take the action first and the unit second, the reverse of the AP
        // functions. Both are plain integers here, so swapped arguments would still compile.
        EXPECT_EQ(LogicAction_PartyDouguForecast_CanUseAction_Reserved(C.Action, C.Unit), C.ByReserve)
            << C.Name;
        EXPECT_EQ(LogicAction_PartyDouguForecast_CanUseAction_Forecast(C.Action, C.Unit), C.ByForecast)
            << C.Name;
    }
}

TEST_F(LogicForecast, ApAndItemChecksRefuseWhatNeitherBookCovers)
{
    struct FCase
    {
        const char* Name;
        int32 Union, Unit, Action;
        int32 Reserved, Forecast;     // AP
        int32 ItemForecast, ItemHeld; // local books of item 3
        int32 Stock;                  // the party's real stock of item 3
        // Checked accepts cover from either book, for AP and for items. Mode0 is narrower: it
        // refuses items that are only in the forecast and CHEAP when its AP is only reserved.
        // Direct ignores both books and AP and asks the real stock.
        int32 Checked, Mode0, Direct;
    };
    const FCase Cases[] = {
        {"all covered", UNION, LEADER, POTION, 0, 0, 2, 2, 2, 1, 1, 1},
        {"items only in the reservation", UNION, LEADER, POTION, 0, 0, 0, 2, 2, 1, 1, 1},
        {"items only in the forecast", UNION, LEADER, POTION, 0, 0, 2, 0, 2, 1, 0, 1},
        {"items in neither book", UNION, LEADER, POTION, 0, 0, 1, 1, 1, 0, 0, 0},
        {"AP in neither book", UNION, LEADER, ETHER, 20, 20, 9, 9, 9, 0, 0, 1},
        {"AP only reserved", UNION, LEADER, CHEAP, 30, 0, 0, 0, 0, 1, 0, 1},
        {"a monster union passes every item test", 8, MONSTER, POTION, 0, 0, 0, 0, 0, 1, 1, 1},
    };
    // Plenty of item 4 in the books and in the bag, so the ETHER row can be refused for its AP
    // alone: 20 in each book against a cost of 30.
    LocalItem(ITEM2, 9, 9);
    Hold(ITEM2, 9);
    for (const FCase& C : Cases)
    {
        FUnionBattleRow& U = Sheets->Union(C.Union);
        U.km_ap_now = 100;
        U.km_ap_reservation = C.Reserved;
        U.km_ap_forecast = C.Forecast;
        LocalItem(ITEM, C.ItemForecast, C.ItemHeld);
        // The count has to replace the earlier one, not add to it: the fourth row expects a
        // refusal with 1 in stock after three rows that held 2.
        Hold(ITEM, C.Stock);
        EXPECT_EQ(LogicAction_CheckAPDougu(C.Union, C.Unit, C.Action), C.Checked) << C.Name;
        EXPECT_EQ(LogicAction_CheckAPDougu2(C.Union, C.Unit, C.Action, 1), C.Checked) << C.Name;
        EXPECT_EQ(LogicAction_CheckAPDougu2(C.Union, C.Unit, C.Action, 0), C.Mode0) << C.Name;
        // A mode other than 0 and 1 answers 1 in each row, even where neither book covers the
        // action.
        EXPECT_EQ(LogicAction_CheckAPDougu2(C.Union, C.Unit, C.Action, 7), 1) << C.Name;
        EXPECT_EQ(LogicAction_CheckDougu_Direct(C.Union, C.Unit, C.Action), C.Direct) << C.Name;
    }
}

TEST_F(LogicForecast, ItemBookingsStayWithinTheirLimits)
{
    Hold(ITEM, 3);
    // The give-back never raises a forecast above the party's real stock.
    LocalItem(ITEM, 2, 0);
    // 2 + 2 would be 4, so the stock of 3 is the limit.
    LogicAction_PartyDouguForecast_AddForecast(UNION, LEADER, POTION);
    EXPECT_EQ(Local().km_forecast[ITEM], 3);
    LogicAction_PartyDouguForecast_AddForecast(8, LEADER, POTION);
    EXPECT_EQ(Local().km_forecast[ITEM], 3) << "only a party union gives items back";

    // Taking the reservation out never goes below 0.
    LocalItem(ITEM, 1, 2);
    // Cutting 2 from 1 stops at 0 without a report, unlike the two Minus calls below, which reach
    // the same 0 but raise an assert each.
    LogicAction_PartyDouguForecast_CutReserveFromForecast();
    EXPECT_EQ(Local().km_forecast[ITEM], 0);
    EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{});

    // Bookings past 0 are reported and stored as 0, never wrapped round to 255.
    LocalItem(ITEM, 1, 1);
    LogicAction_PartyDouguForecast_MinusForecast(POTION, LEADER);
    EXPECT_EQ(Local().km_forecast[ITEM], 0);
    LogicAction_PartyDouguForecast_MinusReserved(POTION, LEADER);
    EXPECT_EQ(Local().km_reserved[ITEM], 0);
    EXPECT_EQ(Builtins->FailedAsserts(), (std::vector<std::string>{"forecast_pitem_num go under zero!!",
                                                                   "reserved item num go under zero!!"}));

    // A monster union's booking leaves the item books alone.
    LocalItem(ITEM, 2, 2);
    Sheets->Union(8).km_ap_forecast = 50;
    // The AP side is still booked for a monster union: 50 - 30 = 20.
    LogicActionForecast_Subtract(8, MONSTER, ETHER, 0);
    EXPECT_EQ(Sheets->Union(8).km_ap_forecast, 20);
    EXPECT_EQ(Local().km_forecast[ITEM], 2);
    EXPECT_EQ(Local().km_reserved[ITEM], 2);
}

TEST_F(LogicForecast, BadItemDataIsReportedAndBooksNothing)
{
    struct FCase
    {
        const char* Name;
        uint16 Item;
        int32 Count;
        const char* Reported;
    };
    const FCase Cases[] = {
        {"a named item with no count", ITEM, 0,
         "data error! battle action UseItem1 is enable but num is and under 0"},
        {"an item past the books", 200, 1,
         "t_battle_party_dougu_forecast array ga t a r i n a i ! call morvatte"},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        // Changes only the first slot of POTION; the second stays empty, so each call meets
        // exactly one bad item.
        Sheets->Action(POTION).km_use_item1 = C.Item;
        Sheets->Action(POTION).km_use_item1_num = u_char(C.Count);
        LocalItem(ITEM, 4, 4);
        // Bad data gives the same -1 as an action without items. This call and the booking after
        // it each report once, which is why the message is expected twice.
        EXPECT_EQ(LogicAction_PartyDouguForecast_CanUseAction_Forecast(POTION, LEADER), -1) << C.Name;
        LogicAction_PartyDouguForecast_MinusForecast(POTION, LEADER);
        EXPECT_EQ(Local().km_forecast[ITEM], 4) << C.Name;
        EXPECT_EQ(Builtins->FailedAsserts(), (std::vector<std::string>{C.Reported, C.Reported})) << C.Name;
    }
    // More item_dougu rows than the books hold: reported, the books stay 128 long.
    Builtins->Clear();
    // Rows 0 to 129 exist now, while 127 is the last index the books have. Items 127 and 129 are
    // held to test both sides of that edge. One report is expected for the whole reset, although
    // rows 128 and 129 both lie outside.
    Sheets->Rows<FQuorPlanDataitem_douguSt>(PLANDTID_item_dougu, 130);
    Hold(127, 4);
    Hold(129, 4);
    LogicAction_PartyDouguForecast_ResetGlobal();
    EXPECT_EQ(Global().km_forecast[127], 4);
    EXPECT_EQ(Local().km_forecast[1], 0) << "nothing written past the global row";
    EXPECT_EQ(
        Builtins->FailedAsserts(),
        std::vector<std::string>{"t_battle_party_dougu_forecast array ga t a r i n a i ! call morvatte"});
    // 128 is the first index past the end. -1 cannot be mistaken for a count, since a stored byte
    // runs from 0 to 255.
    EXPECT_EQ(LogicAction_PartyDouguForecast_GetForecastDirect(128), -1);
    LogicAction_PartyDouguForecast_SetReservedDirect(ITEM, 6);
    EXPECT_EQ(LogicAction_PartyDouguForecast_GetReservedDirect(ITEM), 6);
}
} // namespace
