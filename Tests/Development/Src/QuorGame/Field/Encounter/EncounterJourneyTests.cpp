// Encounters end to end on the content's test world: the encounter machine
// drives real map jumps to the battle map and back, frame by frame, under the
// no-battle flag; the field enemies and the player's field AI are scripted.
#include "Tests/Development/Src/QuorGame/Field/Encounter/EncounterTestKit.h"
#include "Tests/Development/Src/QuorGame/Field/Manager/FieldJourneyTestKit.h"

#include <string>
#include <vector>

namespace
{
class EncounterJourney : public FFieldJourneyTest
{
protected:
    void SetUp() override
    {
        FFieldJourneyTest::SetUp();
        SetFieldPawnAccess(&Access);
        Start(TEXT("TSW_0000_MP0"));
        RunJump("MJ TST_0010 1");
        Access.FieldAI = GWorld->SpawnActor<AAIController>();
        GQuorField->Encounter.bNoBattle = 1;
    }
    void TearDown() override
    {
        SetFieldPawnAccess(nullptr);
        FFieldJourneyTest::TearDown();
    }

    FScriptedFieldAccess Access;
};

TEST_F(EncounterJourney, AnAreaEncounterGoesToTheBattleMapAndBackAndItsEnemiesAreDefeated)
{
    Access.Pawns.reserve(4);
    const FVector Home = Player()->Location;
    for (int32 I = 0; I < 3; ++I)
    {
        FScriptedPawn E;
        E.Pawn = GWorld->SpawnActor<APawn>();
        E.Pawn->SetLocation(Home + FVector(100.0f + 1000.0f * float(I == 2), 0, 0));
        E.Flags = ENEMY_FLAG_CAN_JOIN;
        E.Record = 10 + I;
        E.bEnemy = true;
        Access.Pawns.push_back(E);
    }
    ASSERT_EQ(GQuorField->StartAreaEncounter(500.0f, 200.0f, 0), 1);
    EXPECT_EQ(RunEncounter(), (std::vector<std::string>{"TST_0010", "TST_0000", "TST_0010"}));
    EXPECT_EQ(Access.Sent, (std::vector<std::string>{"TestFFT:-1", "KickPrepare:0"}));
    // The two in range joined and return defeated; the far one did not.
    for (const int32 Record : {10, 11})
        EXPECT_NE(GQuorField->GetEnemyRecordByIndex(Record)->StateFlags & ENEMY_FLAG_DEFEATED, 0u) << Record;
    EXPECT_EQ(GQuorField->GetEnemyRecordByIndex(12)->StateFlags, 0u);
    // The player stands where the encounter found it.
    EXPECT_NEAR(Player()->Location.X, Home.X, 1.0f);
    EXPECT_NEAR(Player()->Location.Y, Home.Y, 1.0f);
    EXPECT_EQ(Loadings, (std::vector<int32>{0, 4}));
    EXPECT_FALSE(Access.Pawns[0].Pawn->bHidden) << "the hiding is undone";
}

TEST_F(EncounterJourney, AnEventBattleReturnsToItsReturnMapEntryAndLoadingKind)
{
    ASSERT_EQ(GQuorField->RequestEventBattle(TEXT("TST_0000"), TEXT(""), 5, TEXT("TST_0020"), 2.0f, 0, 3), 1);
    EXPECT_EQ(RunEncounter(), (std::vector<std::string>{"TST_0010", "TST_0000", "TST_0020"}));
    EXPECT_EQ(Loadings, (std::vector<int32>{3, 3}));
    EXPECT_EQ(PlayerXY(), std::pair(2000.0f, 200.0f)); // TST_0020's start 2
    EXPECT_EQ(GQuorField->GetWorkById(EVENT_BATTLE_WORK_ID), 5);
    EXPECT_TRUE(Access.Sent.empty());
    for (int32 Lock = 0; Lock < LOCK_COUNT; ++Lock)
        EXPECT_EQ(GQuorField->PlayerLocks[Lock], 0) << "lock " << Lock;
}
} // namespace
