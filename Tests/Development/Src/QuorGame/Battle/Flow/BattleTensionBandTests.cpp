// The team tension's band statuses over the party unions, with the game's own
// status tests (rows read in place) and with the tests asked through a table.
#include "Development/Src/QuorGame/Battle/Calc/CalcTension.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStatus.h"
#include "Development/Src/QuorGame/Script/BuiltinTable.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <vector>

namespace
{
// A union already carrying its band is passed over before its living units
// are looked at; what the bands leave (statuses, tensions, bound effects) is
// what they leave when the status tests are asked.
TEST(BattleTensionBands, OwnStatusTestsLeaveWhatAskedTestsLeave)
{
    struct FCase
    {
        int32 Team;
        std::vector<int32> Held; // band statuses unions 0 and 3 carry
    };
    const FCase Cases[] = {{950, {24}}, {750, {22}}, {750, {23}}, {500, {23, 26}}, {50, {27}}, {150, {}}};
    for (const FCase& C : Cases)
    {
        const auto Run = [&C]
        {
            // Union 0: 0 and 1 living; 1: 5 living; 2: 10 dead; 3: 15 dead,
            // carrying the band; 4: not enabled.
            FBattleFixture Sheets;
            for (int32 U : {0, 1, 5, 10, 15})
                Sheets.EnterUnit(U, U);
            Sheets.Unit(10).km_bad_status1 = 1 << 1;
            Sheets.Unit(15).km_bad_status1 = 1 << 1;
            Sheets.Union(4).km_bad_status1 = 1 << 24;
            for (int32 S : C.Held)
                for (int32 Union : {0, 3})
                    Sheets.Union(Union).km_bad_status1 |= 1 << S;
            Sheets.Row<FStatusUnionRow>(PLANDTID_battle_status_union, 24).km_bind_priority = 3;
            Sheets.Row<FQuorPlanDatat_battle_mainworkSt>(PLANDTID_t_battle_mainwork, 0).km_tension_internal =
                C.Team;
            _CalcFunc_ApplyTensionStatus();
            std::vector<int32> Out;
            for (int32 Union = 0; Union < 5; ++Union)
            {
                const FUnionBattleRow& R = Sheets.Union(Union);
                Out.insert(Out.end(), {R.km_bad_status1, R.km_bat_status2, R.km_tension, R.km_tension_hendo});
            }
            for (int32 U : {0, 1, 5, 10, 15})
                Out.push_back(Sheets.Unit(U).km_BindUniqueStatusId);
            return Out;
        };
        const std::vector<int32> Own = Run();
        std::vector<BuiltinEntry> Table(GBuiltinTable, GBuiltinTable + BUILTIN_COUNT);
        for (EBuiltin Id : {EBuiltin::_Prog_BattleUnit_IsBadStatus, EBuiltin::_Prog_BattleUnion_IsBadStatus})
            Table[int32(Id)].Function = [](BuiltinArgs* Args) { return GBuiltinTable[Args->Index].Function(Args); };
        const BuiltinEntry* Previous = Builtin_SetActiveTable(Table.data());
        const std::vector<int32> Asked = Run();
        Builtin_SetActiveTable(Previous);
        EXPECT_EQ(Own, Asked) << "team " << C.Team;
        // Union 1 (living, without the band) takes it; unions 2-4 are left.
        const int32 Band = C.Team >= 900 ? 24 : C.Team >= 700 ? 22 : C.Team >= 300 ? -1 : C.Team >= 200 ? 25
                           : C.Team >= 100                    ? 26
                                                              : 27;
        EXPECT_EQ(Own[4] & (1 << 24 | 1 << 22 | 1 << 27 | 1 << 26), Band < 0 ? 0 : 1 << Band) << "team " << C.Team;
        EXPECT_EQ(Own[8], 0) << "team " << C.Team;
    }
}
} // namespace
