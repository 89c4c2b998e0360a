// The field as the game wires it, on the content's test world: the field
// pawns spawned from TST_0010's dummies, the installed field-pawn access,
// the game's field links and its actor-destroyed step. Encounters find the
// real enemies, jump to the battle map and back, and reach the timeline
// manager's battle start.
#include "Tests/Development/Src/QuorGame/Field/Manager/FieldJourneyTestKit.h"

#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Field/AI/QuorFieldAIDroneLinks.h"
#include "Development/Src/QuorGame/Field/Encounter/QuorEncounter.h"
#include "Development/Src/QuorGame/Field/Footstep/QuorTrackFootstep.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawnLinks.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorPawnSpawn.h"
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Engine/AIController.h"
#include "Platform/Engine/ForceFeedback.h"

#include <map>
#include <string>
#include <vector>

namespace
{
template <class T> std::vector<T*> ActorsOf()
{
    std::vector<T*> Out;
    for (AActor* Actor : GWorld->GetActors())
        if (T* Found = Cast<T>(Actor); Found && !Found->bDeleteMe)
            Out.push_back(Found);
    return Out;
}

AQuorPawnFieldEnemy* EnemyOf(int32 Id)
{
    for (AQuorPawnFieldEnemy* Enemy : ActorsOf<AQuorPawnFieldEnemy>())
        if (Enemy->PawnId == Id)
            return Enemy;
    return nullptr;
}

class FieldGlue : public FFieldJourneyTest
{
protected:
    void SetUp() override
    {
        FFieldJourneyTest::SetUp();
        // The game's links over the journey kit's: the kit keeps its map
        // test and its message log.
        const FQuorFieldLinks Kit = GetFieldLinks();
        Game_InstallFieldLinks();
        GetFieldLinks().IsBenchmarkMap = Kit.IsBenchmarkMap;
        GetFieldLinks().LoadLevelMessages = Kit.LoadLevelMessages;
        GWorldHooks.ActorDestroyed = &Game_OnActorDestroyed;
        Start(TEXT("TSW_0000_MP0"));
        RunJump("MJ TST_0010 1");
    }
    void TearDown() override
    {
        SetFieldPawnAccess(nullptr);
        GetDroneLinks() = {};
        GetFootstepLinks() = {};
        FFieldJourneyTest::TearDown();
    }
    // The two enemies take part in the field, as their state code's first
    // natives would have them.
    void EnemiesTakePart()
    {
        for (AQuorPawnFieldEnemy* Enemy : ActorsOf<AQuorPawnFieldEnemy>())
            Enemy->SetFlag(FIELDPAWN_Participant, true);
    }
};

TEST_F(FieldGlue, SetUpReplacesTheDummiesByFieldPawnsTheAccessFinds)
{
    EXPECT_TRUE(ActorsOf<AQuorPawnFieldDummyBase>().empty());
    ASSERT_NE(EnemyOf(1), nullptr);
    ASSERT_NE(EnemyOf(2), nullptr);
    EXPECT_EQ(EnemyOf(1)->Location.X, 1500.0f) << "the pawn stands where its dummy stood";

    IQuorFieldPawnAccess& Access = GetFieldPawnAccess();
    TArray<APawn*> Pawns;
    Access.GetFieldPawns(Pawns);
    std::map<int32, int32> Kinds; // pawn kind -> count, the mascot apart
    int32 Mascots = 0;
    for (APawn* Pawn : Pawns)
    {
        if (Access.IsMascot(Pawn))
        {
            ++Mascots;
            EXPECT_FALSE(Access.IsFieldActor(Pawn)) << "the mascot is no field actor to kick";
            continue;
        }
        ++Kinds[Access.GetPawnKind(Pawn)];
        EXPECT_EQ(Access.IsFieldEnemy(Pawn), Access.GetEnemyRecord(Pawn) != nullptr);
        EXPECT_NE(Access.GetStateFlags(Pawn), nullptr);
    }
    EXPECT_EQ(Kinds, (std::map<int32, int32>{{0, 2}, {1, 1}, {2, 1}}));
    EXPECT_EQ(Mascots, 1) << "the mascot of the starting world";
    EXPECT_EQ(Access.GetEnemyRecord(EnemyOf(2)), GQuorField->GetEnemyRecordByIndex(2));
    // The player pawn is no field pawn.
    EXPECT_FALSE(Access.IsFieldEnemy(Player()));
    EXPECT_EQ(Access.GetStateFlags(Player()), nullptr);
    // The drone's slots answer over the same pawns.
    EXPECT_EQ(GetDroneLinks().GetEnemyRecordIndex(EnemyOf(1)), 1);
    EXPECT_EQ(GetDroneLinks().GetEnemyRecordIndex(Player()), -1);
    EXPECT_EQ(GetDroneLinks().GetFieldPawnKind(Player()), -1);
    // One field actor per world, with its two force-feedback slots.
    ASSERT_EQ(ActorsOf<AQuorField>().size(), 1u);
    EXPECT_EQ(GetDroneLinks().GetFieldActor(), ActorsOf<AQuorField>()[0]);
    for (UForceFeedbackWaveform* Waveform : ActorsOf<AQuorField>()[0]->ForceFeedback)
        EXPECT_NE(Waveform, nullptr);
}

TEST_F(FieldGlue, WithoutTakingPartTheEnemiesJoinNoEncounter)
{
    GQuorField->Encounter.bNoBattle = 1;
    EXPECT_EQ(GQuorField->StartAreaEncounter(2000.0f, 1000.0f, 0), 0);
    EXPECT_EQ(GQuorField->EncounterState, 0);
}

TEST_F(FieldGlue, AnAreaEncounterJumpsToTheBattleMapAndBackAndItsEnemiesReturnDefeated)
{
    GQuorField->Encounter.bNoBattle = 1;
    EnemiesTakePart();
    const FVector Home = Player()->Location;
    ASSERT_EQ(GQuorField->StartAreaEncounter(1000.0f, 500.0f, 0), 1);
    ASSERT_EQ(GQuorField->Encounter.Joined.size(), 2u);
    EXPECT_EQ(RunEncounter(), (std::vector<std::string>{"TST_0010", "TST_0000", "TST_0010"}));
    EXPECT_EQ(Loadings, (std::vector<int32>{0, 4}));
    EXPECT_NEAR(Player()->Location.X, Home.X, 1.0f);
    EXPECT_NEAR(Player()->Location.Y, Home.Y, 1.0f);
    // The enemies came back from their records: where they stood, defeated.
    for (const int32 Id : {1, 2})
    {
        AQuorPawnFieldEnemy* Enemy = EnemyOf(Id);
        ASSERT_NE(Enemy, nullptr) << Id;
        EXPECT_EQ(Enemy->AIValue, PAWN_AI_VALUE_DEFEATED) << Id;
        EXPECT_EQ(Enemy->Location.X, 1500.0f) << Id;
        EXPECT_EQ(Enemy->Location.Y, Id == 1 ? 0.0f : 400.0f) << Id;
        EXPECT_FALSE(Enemy->bHidden) << Id;
    }
    EXPECT_EQ(ActorsOf<AQuorPawnFieldEnemy>().size(), 2u) << "each enemy once";
}

TEST_F(FieldGlue, AnEnemyOutOfReachStaysOutOfTheEncounterAndFresh)
{
    GQuorField->Encounter.bNoBattle = 1;
    EnemiesTakePart();
    EnemyOf(2)->SetLocation(FVector(9000.0f, 9000.0f, 100.0f));
    ASSERT_EQ(GQuorField->StartAreaEncounter(1000.0f, 500.0f, 0), 1);
    EXPECT_EQ(GQuorField->Encounter.Joined.size(), 1u);
    RunEncounter();
    ASSERT_NE(EnemyOf(1), nullptr);
    ASSERT_NE(EnemyOf(2), nullptr);
    EXPECT_EQ(EnemyOf(1)->AIValue, PAWN_AI_VALUE_DEFEATED);
    EXPECT_NE(EnemyOf(2)->AIValue, PAWN_AI_VALUE_DEFEATED);
}

TEST_F(FieldGlue, AnEventBattleReturnsToItsReturnMapEntryAndLoadingKind)
{
    GQuorField->Encounter.bNoBattle = 1;
    ASSERT_EQ(GQuorField->RequestEventBattle(TEXT("TST_0000"), TEXT(""), 5, TEXT("TST_0020"), 2.9f, 0, 3), 1);
    EXPECT_EQ(RunEncounter(), (std::vector<std::string>{"TST_0010", "TST_0000", "TST_0020"}));
    EXPECT_EQ(Loadings, (std::vector<int32>{3, 3}));
    EXPECT_EQ(PlayerXY(), std::pair(2000.0f, 200.0f)) << "TST_0020's start 2 (2.9 toward zero)";
    EXPECT_EQ(GQuorField->GetWorkById(EVENT_BATTLE_WORK_ID), 5);
    EXPECT_TRUE(ActorsOf<AQuorPawnFieldEnemy>().empty()) << "TST_0010's enemies left with their level";
}

TEST_F(FieldGlue, ABattleStartReachesTheTimelineManagerAndItsEndReturnsToTheField)
{
    EnemiesTakePart();
    FVFXVorlManager Vorl;
    ASSERT_EQ(GQuorField->StartAreaEncounter(1000.0f, 500.0f, 0), 1);
    RunEncounter([&] { return Vorl.IsBattleRunning(); });
    ASSERT_TRUE(Vorl.IsBattleRunning()) << "the encounter never started the battle";
    EXPECT_EQ(U8(GQuorField->CurrentMapName), "TST_0000");
    ASSERT_NE(FVFXVorlManager::GetQuorBattle(), nullptr);
    EXPECT_TRUE(FVFXVorlManager::GetQuorBattle()->bBattleRunning);
    // The battle waits for the manager; ended without a finish request (a
    // win), the field returns.
    for (int32 I = 0; I < 10; ++I)
        Frame();
    EXPECT_EQ(U8(GQuorField->CurrentMapName), "TST_0000");
    Vorl.EndBattle();
    EXPECT_EQ(RunEncounter(), (std::vector<std::string>{"TST_0000", "TST_0010"}));
    EXPECT_EQ(GQuorField->Encounter.LastResult, 0);
    // Without the battle logic's sheets no enemy is named destroyed: both
    // come back from their records, not defeated.
    for (const int32 Id : {1, 2})
    {
        ASSERT_NE(EnemyOf(Id), nullptr) << Id;
        EXPECT_NE(EnemyOf(Id)->AIValue, PAWN_AI_VALUE_DEFEATED) << Id;
    }
    EXPECT_EQ(ActorsOf<AQuorPawnFieldEnemy>().size(), 2u);
}
TEST_F(FieldGlue, ALeavingEnemyKeepsItsStateWhileTheFieldKeepsPawnStates)
{
    struct FCase
    {
        const char* What;
        int32 JumpKind;
        int32 EventHold;
        bool bStored;
        bool bKept; // the pawn stays, without its controller
    } Cases[] = {
        {"an encounter's jump", JUMP_SAME_OR_OTHER, 0, true, false},
        {"held by an event", JUMP_SAME_OR_OTHER, 1, true, true},
        {"a jump through an R gate", JUMP_NEW_MAP_R, 0, false, false},
    };
    int32 Id = 0;
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // A fresh enemy of record 3 + the case each time.
        ++Id;
        auto* Enemy = GWorld->SpawnActor<AQuorPawnFieldEnemy>();
        Enemy->PawnId = 2 + Id;
        Enemy->SetLocation(FVector(1234.0f, 56.0f, 100.0f));
        Enemy->AIValue = 7;
        AController* Controller = GWorld->SpawnActor<AAIController>();
        Controller->Possess(Enemy);
        FQuorEnemyRecord& Record = *GQuorField->GetEnemyRecordByIndex(Enemy->PawnId);
        Record = {};
        GQuorField->EncounterActive = 1;
        GQuorField->JumpKind = C.JumpKind;
        GQuorField->EventHoldFlag = C.EventHold;

        Level_StoreFieldPawn(Enemy);
        EXPECT_EQ(Enemy->bDeleteMe, !C.bKept);
        EXPECT_EQ(Controller->bDeleteMe, C.bKept);
        EXPECT_EQ((Record.StateFlags & PAWNRECORD_StoredState) != 0, C.bStored);
        EXPECT_EQ(Record.PawnValue, C.bStored ? 7 : 0);
        EXPECT_EQ(Record.Location[0], C.bStored || !C.bKept ? 1234.0f : 0.0f)
            << "the actor-destroyed step stores the place during an encounter";
    }
    GQuorField->EncounterActive = 0;
    GQuorField->EventHoldFlag = 0;
}
} // namespace
