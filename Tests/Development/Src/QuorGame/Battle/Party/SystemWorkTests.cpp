/*
 * Checks the battle system work's accessors by writing through a setter, or straight into the work
 * row, and reading back through a getter or the field. Tables of cases run in one loop and stand
 * alone, except the speed table, where a refused value must leave the last accepted one in place.
 * The base fixture supplies the shared state: the Work() and Common() rows, Sheets for plan data,
 * and Builtins, which fakes built-in results and records the calls. That record is cleared where
 * calls of an earlier step would be counted too.
 */
#include "Tests/Development/Src/QuorGame/Battle/Party/PartyTestFixture.h"

namespace
{
class SystemWork : public FPartyTest
{
};

TEST_F(SystemWork, SettersClampOrStoreTheLowBytes)
{
    struct FCase
    {
        const char* Name;
        int32 (*Set)(int32);
        int32 (*Get)();
        // SetResult is the setter's own return value, 0 for the battle unit count and -1 for the
        // others. Three rows show the stored width instead of a clamp: 300 in one byte leaves 300
        // - 256 = 44, 70000 in 16 bits leaves 4464, and -1 reads back unsigned as 65535.
        int32 Value, Expected, SetResult;
    } Cases[] = {
        {"battles below 0", SystemWork_SetBattleCount_Encount, SystemWork_GetBattleCount_Encount, -5, 0, -1},
        {"battles above 9999", SystemWork_SetBattleCount_Encount, SystemWork_GetBattleCount_Encount, 12000,
         9999, -1},
        {"play time cap", SystemWork_SetPlayTime, SystemWork_GetPlayTime, 3600000, 3599999, -1},
        {"play time mode", SystemWork_SetPlayTimeAddMode, SystemWork_GetPlayTimeAddMode, 7, 1, -1},
        {"employ battles", SystemWork_SetEncountForEmploy, SystemWork_GetEncountForEmploy, 10000, 9999, -1},
        {"rank unchecked", SystemWork_SetBattleRank, SystemWork_GetBattleRank, 70000, 70000 - 65536, -1},
        {"battle units", SystemWork_SetBattleUnitCount, SystemWork_GetBattleUnitCount, 300, 44, 0},
        {"treasures unsigned", SystemWork_SetTreasureCount, SystemWork_GetTreasureCount, -1, 65535, -1},
    };
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(C.Set(C.Value), C.SetResult) << C.Name;
        EXPECT_EQ(C.Get(), C.Expected) << C.Name;
    }
}

TEST_F(SystemWork, CountersMessageFlagsAndSpeed)
{
    // The first add reaches 9999 and the second must leave it there, so one call tests the step
    // and the other the cap.
    SystemWork_SetBattleCount_Encount(9998);
    SystemWork_AddEncountNum();
    SystemWork_AddEncountNum();
    EXPECT_EQ(SystemWork_GetBattleCount_Encount(), 9999) << "a count of 9999 stays after another battle";

    // 32767 is the top of a signed 16-bit field, so one more success wraps to -32768. Unlike the
    // battle count, this one has no cap. The total then adds the single failure: -32768 + 1 =
    // -32767.
    Work().km_critical_defence_success = 32767;
    SystemWork_AddCriticalDefenceCount_Success();
    SystemWork_AddCriticalDefenceCount_Failed();
    EXPECT_EQ(SystemWork_GetCriticalDefenceCount_Success(), -32768) << "16-bit wrap";
    EXPECT_EQ(SystemWork_GetCriticalDefenceCount_All(), -32767);

    EXPECT_EQ(SystemWork_GetBtlMsg_Charge(), 0);
    SystemWork_SetBtlMsg_Charge();
    SystemWork_SetBtlMsg_GuestUnionFlag();
    EXPECT_EQ(SystemWork_GetBtlMsg_Charge(), 1);
    EXPECT_EQ(Work().km_btl_msg_guest_union, 1);
    EXPECT_EQ(SystemWork_GetBtlMsg_Intercept(), 0) << "each flag its own byte";

    SystemWork_SetBattleResidentOff();
    EXPECT_EQ(SystemWOrk_IsBattleResidentOn(), 0);
    SystemWork_SetBattleResidentOn();
    EXPECT_EQ(SystemWOrk_IsBattleResidentOn(), 1);

    struct FSpeed
    {
        // The row order matters: 99 and 1601 lie just outside 100 to 1600, return 1 and must still
        // read back the 200 of the first row. Both ends of the range are accepted.
        int32 Speed, Result, Stored;
    } Speeds[] = {{200, 0, 200}, {99, 1, 200}, {1601, 1, 200}, {100, 0, 100}, {1600, 0, 1600}};
    for (const FSpeed& S : Speeds)
    {
        EXPECT_EQ(SystemWork_SetBattleSpeed(S.Speed), S.Result) << S.Speed;
        EXPECT_EQ(SystemWork_GetBattleSpeed(), S.Stored) << S.Speed;
    }
}

TEST_F(SystemWork, MoneyHoldsAtItsCapAndRefusesAShortfall)
{
    struct FCase
    {
        const char* Name;
        bool bAdd;
        int32 Money, Earned, Spent, Amount;
        // Result 1 means different things by direction. An add that passes the cap still fills the
        // money to 99999999 and adds the whole Amount to the earned total (5 + 1 = 6), while a
        // spend of more than is held changes nothing.
        int32 Result, MoneyAfter, EarnedAfter, SpentAfter;
    } Cases[] = {
        {"exactly the cap", true, 99999000, 0, 0, 999, 0, 99999999, 999, 0},
        {"one past the cap", true, 99999999, 5, 0, 1, 1, 99999999, 6, 0},
        {"earned total held", true, 0, 99999990, 0, 50, 0, 50, 99999999, 0},
        // Both sums pass 32 bits: they are taken whole, so both hold at the cap.
        {"a sum past 32 bits", true, 99999999, 99999990, 0, 2147483647, 1, 99999999, 99999999, 0},
        {"all the money", false, 500, 0, 10, 500, 0, 0, 0, 510},
        {"one more than held", false, 500, 0, 10, 501, 1, 500, 0, 10},
        {"spent total held", false, 1000, 0, 99999999, 1000, 0, 0, 0, 99999999},
    };
    for (const FCase& C : Cases)
    {
        Common().km_party_money = C.Money;
        Work().km_money_earned_total = C.Earned;
        Work().km_money_spent_total = C.Spent;
        // Drops the calls of the previous case, so the count of exactly one below belongs to this
        // case alone.
        Builtins->Clear();
        const int32 Result = C.bAdd ? AddMoney_to_PartyMoney(C.Amount) : DelMoney_from_PartyMoney(C.Amount);
        EXPECT_EQ(Result, C.Result) << C.Name;
        EXPECT_EQ(Script_CheckMoney(), C.MoneyAfter) << C.Name;
        EXPECT_EQ(Work().km_money_earned_total, C.EarnedAfter) << C.Name;
        EXPECT_EQ(Work().km_money_spent_total, C.SpentAfter) << C.Name;
        const auto Counted = Builtins->CallsOf(EBuiltin::_Prog_Achievement_CountAdd);
        // An add is counted even when the cap cut it, with the full Amount; a refused spend is not
        // counted. Counter 5 takes money earned and counter 6 money spent.
        if (C.Result == 0 || C.bAdd)
        {
            ASSERT_EQ(Counted.size(), 1u) << C.Name;
            EXPECT_EQ(Counted[0].Args, (std::vector<int32>{C.bAdd ? 5 : 6, C.Amount})) << C.Name;
        }
        else
            EXPECT_TRUE(Counted.empty()) << C.Name;
    }
}

TEST_F(SystemWork, PartyLimitsFollowTheStoryStage)
{
    Sheets->Rows<FPartyMaxRow>(PLANDTID_define_battle_party_max, 3);
    const int32 Keys[] = {0, 10, 20};
    for (int32 R = 0; R < 3; ++R)
    {
        FPartyMaxRow& Row = Sheets->Row<FPartyMaxRow>(PLANDTID_define_battle_party_max, R);
        Row.km_progress = Keys[R];
        // Each limit has its own tens digit and grows by the row, so a value read from the wrong
        // column or row shows at once: kind 3 of row 1 is 30 + 1 = 31.
        Row.km_max_party_union = u_char(2 + R);
        Row.km_max_battle_unit = u_char(10 + R);
        Row.km_max_battle_leader = u_char(20 + R);
        Row.km_max_party_leader = u_char(30 + R);
        Row.km_max_trooper = u_char(40 + R);
        Row.km_mes_party_leader = 1;
    }
    struct FCase
    {
        // A progress must equal a key, so 15 finds no row, but anything past the last key stays on
        // the last row: 25 gives row 2.
        int32 Progress, Row;
    } Rows[] = {{0, 0}, {10, 1}, {15, -1}, {20, 2}, {25, 2}, {-1, -1}};
    for (const FCase& C : Rows)
        EXPECT_EQ(SetPartyMax_GetSlabel_define_battle_party_max_Raw(C.Progress), C.Row) << C.Progress;

    // Kinds map onto their own bytes; another kind reads 0 and writes nothing.
    EXPECT_EQ(SetPartyMax_GetMaxNum(1, 3), 31);
    EXPECT_EQ(SetPartyMax_GetMaxNum(1, 5), 0);
    EXPECT_EQ(SetPartyMax_GetMesOk(1, 3), 1);
    EXPECT_EQ(SetPartyMax_GetMesOk(1, 0), 0);
    // Kind 5 is one past the last kind, so the write of 9 must be dropped and the read gives 0.
    SetPartyMax_SetMaxNum_SystemWork(5, 9);
    EXPECT_EQ(SetPartyMax_GetMaxNum_SystemWork(5), 0);

    // The faked global flag serves as the story progress. 25 picks row 2, hence the limits 2 + 2,
    // 10 + 2 and so on below.
    Builtins->Fixed(EBuiltin::_Prog_GetGlobalFlag, 25);
    Script_SetPartyMax();
    const int32 Expected[] = {4, 12, 22, 32, 42};
    for (int32 Kind = 0; Kind < 5; ++Kind)
        EXPECT_EQ(SetPartyMax_GetMaxNum_SystemWork(Kind), Expected[Kind]) << Kind;
    EXPECT_EQ(Work().km_party_union_max, 4);
    EXPECT_EQ(Work().km_party_unit_max, 32);
    EXPECT_EQ(Work().km_trooper_count, 42);
    // Only the party-leader kind has its message on: its mirror flag 51 and its message flag.
    EXPECT_EQ(Builtins->StatusCallsOf(EBuiltin::_Prog_SetGlobalFlag),
              (std::vector<std::pair<int32, int32>>{{51, 32}, {100010, 1}}));

    // A progress between keys leaves the limits as they are.
    Builtins->Clear();
    // 15 has no row, so the 4 from the run above must survive and no flag may be set.
    Builtins->Fixed(EBuiltin::_Prog_GetGlobalFlag, 15);
    SetPartyMax();
    EXPECT_EQ(SetPartyMax_GetMaxNum_SystemWork(0), 4);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_SetGlobalFlag), 0);
}
} // namespace
