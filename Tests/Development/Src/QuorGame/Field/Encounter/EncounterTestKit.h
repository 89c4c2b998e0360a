// A field manager in a world with the player controller and pawn, and a
// scripted field-pawn access: field pawns with their flags, records, links
// and kinds, and a player field AI that logs the names it is sent and
// answers from a table.
#pragma once

#include "Tests/Development/Src/QuorGame/Field/Player/PlayerControllerTestKit.h"

#include "Development/Src/QuorGame/Field/Encounter/QuorFieldPawnAccess.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Platform/Engine/AIController.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/EngineGlobals.h"

#include <map>
#include <string>
#include <vector>

// A DATA_MAP with the one-byte columns 5, 6 and 18-20 (the map settings,
// the map switch, the battle-map settings).
inline constexpr const char* EncounterMapTable = R"(
Table DATA_MAP
Column text MAP_NAME
Column none
Column none
Column none
Column byte SETTING_0
Column byte MAP_FLAG
Column none
Column none
Column none
Column none
Column none
Column none
Column none
Column none
Column none
Column none
Column none
Column byte SETTING_1
Column byte SETTING_2
Column byte SETTING_3
Row "TST_0000" 1 0 2 3 4
Row "TST_00ab" 5 0 6 7 8
Row "TST_0010" 9 1 0 0 0
End
)";

// The entry is copied by value into FScriptedFieldAccess::Pawns, and the copy there is the live
// one: GetStateFlags hands out the address of its Flags, so joining an encounter changes the
// vector's entry and not the local object a test built. Pawn is the lookup key and is not owned.
struct FScriptedPawn
{
    APawn* Pawn = nullptr;
    uint32 Flags = 0;
    int32 Record = -1; // enemy record index, -1 none
    std::array<uint8, 2> Links{};
    float AssistRadius = 0.0f;
    float AssistHeight = 0.0f;
    // True by default, so a test has to switch sight off to get a refusal for it; a pawn that is
    // not listed counts as not seeing.
    bool bSees = true;
    bool bEnemy = false;
    bool bFieldActor = false;
    bool bMascot = false;
    int32 Kind = 0;
    int32 ActorWork = -1;
    bool bKickRowFlag = false;
};

// Tests script it by writing the public members and read the logs and counters back afterwards.
// Nothing here resets itself, so a test that loops over cases has to clear Pawns, Sent or Restores
// between them.
class FScriptedFieldAccess : public IQuorFieldPawnAccess
{
public:
    std::vector<FScriptedPawn> Pawns;
    AController* FieldAI = nullptr;
    FName State = NAME_None;
    // A name without an entry answers 0, which for TestFFT gives the battle map TST_0000.
    std::map<std::string, int32> Answers; // by name
    std::vector<std::string> Sent;        // "Name:Value" in order
    std::vector<std::string> SentTo;      // the controller of each, "AI" or "other"
    bool bBusy = false;
    int32 Holds = 0;
    int32 Restores = 0;
    int32 EncounterResets = 0;
    APawn* ActionTarget = nullptr;
    bool bBlockingEffect = false;
    bool bNothingToExamine = false;
    TArray<FQuorRegisteredActor> Registered;

    // The pointer goes into the vector's storage: it holds until Pawns is cleared or grows past
    // its reserved size. With duplicates the first entry wins.
    FScriptedPawn* Find(const APawn* Pawn)
    {
        for (FScriptedPawn& P : Pawns)
            if (P.Pawn == Pawn)
                return &P;
        return nullptr;
    }

    void GetFieldPawns(TArray<APawn*>& Out) override
    {
        for (const FScriptedPawn& P : Pawns)
            Out.push_back(P.Pawn);
    }
    bool IsFieldEnemy(const APawn* Pawn) override { return Find(Pawn) && Find(Pawn)->bEnemy; }
    bool IsFieldActor(const APawn* Pawn) override { return Find(Pawn) && Find(Pawn)->bFieldActor; }
    bool IsMascot(const APawn* Pawn) override { return Find(Pawn) && Find(Pawn)->bMascot; }
    int32 GetPawnKind(const APawn* Pawn) override { return Find(Pawn) ? Find(Pawn)->Kind : 0; }
    uint32* GetStateFlags(APawn* Pawn) override { return Find(Pawn) ? &Find(Pawn)->Flags : nullptr; }
    // The record belongs to the real field manager, so what the encounter code writes lands in the
    // game state and not in the script. The index is passed on as it is, -1 included; an unlisted
    // pawn or a missing manager gives null.
    FQuorEnemyRecord* GetEnemyRecord(APawn* Pawn) override
    {
        const FScriptedPawn* P = Find(Pawn);
        return P && GQuorField ? GQuorField->GetEnemyRecordByIndex(P->Record) : nullptr;
    }
    std::array<uint8, 2> GetLinkBytes(const APawn* Pawn) override
    {
        return Find(Pawn) ? Find(Pawn)->Links : std::array<uint8, 2>{};
    }
    float GetAssistRadius(const APawn* Pawn) override { return Find(Pawn) ? Find(Pawn)->AssistRadius : 0.0f; }
    float GetAssistHeight(const APawn* Pawn) override { return Find(Pawn) ? Find(Pawn)->AssistHeight : 0.0f; }
    int32 GetActorWorkSlot(const APawn* Pawn) override { return Find(Pawn) ? Find(Pawn)->ActorWork : -1; }
    bool IsKickRowFlagSet(const APawn* Pawn) override { return Find(Pawn) && Find(Pawn)->bKickRowFlag; }
    bool SeesPawn(APawn* Enemy, APawn*) override { return Find(Enemy) && Find(Enemy)->bSees; }
    AController* GetPlayerFieldAI() override { return FieldAI; }
    // The call is logged before the answer is looked up, so unanswered names show up too. Sent and
    // SentTo grow together and share their indices. A null controller counts as "other" even when
    // FieldAI is null as well.
    int32 SendName(AController* Controller, FName Name, int32 Value) override
    {
        const std::string Text = Name.ToString().ToUtf8();
        Sent.push_back(Text + ":" + std::to_string(Value));
        SentTo.push_back(Controller && Controller == FieldAI ? "AI" : "other");
        const auto It = Answers.find(Text);
        return It == Answers.end() ? 0 : It->second;
    }
    FName GetStateName(AController*) override { return State; }
    bool IsPlayerBusy() override { return bBusy; }
    void HoldPlayerMovement() override { ++Holds; }
    void RestorePlayerAI() override { ++Restores; }
    APawn* FindActionTarget(APawn*) override { return ActionTarget; }
    bool IsBlockingEffectRunning() override { return bBlockingEffect; }
    bool IsNothingToExamine() override { return bNothingToExamine; }
    void ResetPlayerEncounterValue() override { ++EncounterResets; }
    const TArray<FQuorRegisteredActor>& GetRegisteredActors() override { return Registered; }
};

class FEncounterTest : public FPlayerControllerTest
{
protected:
    // The base set-up has to run first, because World and Field are used right after it. GIsEditor
    // is forced off since a contact encounter is refused in the editor.
    void SetUp() override
    {
        FPlayerControllerTest::SetUp();
        GWorld = World;
        GIsEditor = false;
        GetFieldLinks() = FQuorFieldLinks();
        FieldAI = World->SpawnActor<AAIController>();
        Access.FieldAI = FieldAI;
        Access.Pawns.reserve(32); // AddEnemy hands out references into it
        SetFieldPawnAccess(&Access);
        Field->CurrentMapName = TEXT("TST_0010");
        Field->CurrentLocation = TEXT("TST_0010");
    }
    // Access is a member of the fixture, so the global pointer to it is taken back before the
    // fixture goes away. The links are reset because tests store lambdas there that capture their
    // own locals.
    void TearDown() override
    {
        SetFieldPawnAccess(nullptr);
        GetFieldLinks() = FQuorFieldLinks();
        GWorld = nullptr;
        FPlayerControllerTest::TearDown();
    }

    // A field enemy at Location that may join (flag bit 28), with record Record.
    FScriptedPawn& AddEnemy(const FVector& Location, int32 Record)
    {
        // The parameter Record hides the method of the same name in this body.
        FScriptedPawn P;
        P.Pawn = World->SpawnActor<APawn>();
        P.Pawn->SetLocation(Location);
        P.Flags = 1u << 28;
        P.Record = Record;
        P.bEnemy = true;
        P.Kind = FIELD_PAWN_ENEMY_FIRST;
        // The entry is copied, so later changes must go through the returned reference. A 33rd
        // entry would outgrow the reserve and leave the references handed out earlier dangling.
        Access.Pawns.push_back(P);
        return Access.Pawns.back();
    }
    // Dereferences without a check, so Index must name an existing record; -1 is not allowed here.
    FQuorEnemyRecord& Record(int32 Index) { return *Field->GetEnemyRecordByIndex(Index); }

    FScriptedFieldAccess Access;
    AAIController* FieldAI = nullptr;
};
