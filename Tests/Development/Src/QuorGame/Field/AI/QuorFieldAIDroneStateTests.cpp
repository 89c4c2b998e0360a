// What the drone reads and writes for its script: the enemy record, the
// actor work word, the work store, the modes of the field manager, script
// functions by name and animation requests.
#include "DroneTestKit.h"

#include "Development/Src/QuorGame/Anim/QuorMeshOverlays.h"
#include "Development/Src/QuorGame/Field/Data/QuorFieldUtility.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldState.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Platform/Engine/AnimNodeBlendBySpeed.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
// The record index and the work slot differ, so a mix-up of the two lookups would reach the wrong
// storage and fail.
constexpr int32 EnemyIndex = 5;
constexpr int32 WorkSlot = 42;

// Gives the drone's pawn an enemy record and an actor work word by answering the two lookups the
// drone makes through its links. Any other actor gets -1, which stands for none.
class DroneStateTest : public FDroneWorldTest
{
protected:
    void SetUp() override
    {
        // The base must run first: it empties the links and spawns DronePawn, so links set before
        // it would be lost.
        FDroneWorldTest::SetUp();
        // The lambda holds this fixture's pointer, so it must not outlive the test. The base
        // TearDown empties the links before the fixture goes.
        GetDroneLinks().GetEnemyRecordIndex = [this](const AActor* A)
        { return A == DronePawn ? EnemyIndex : -1; };
        GetDroneLinks().GetActorWorkSlot = [this](const AActor* A) { return A == DronePawn ? WorkSlot : -1; };
    }
    // Looks the record up on each call and dereferences it unchecked, so EnemyIndex has to stay an
    // index the field has a record for.
    FQuorEnemyRecord& Record() { return *Field->GetEnemyRecordByIndex(EnemyIndex); }
};

// ---- The enemy record ----

TEST_F(DroneStateTest, EnemyIntSlotsOutsideZeroToNineReadZeroAndWriteNothing)
{
    // Each slot gets its own value, so a read from the wrong slot shows: index 9 must give 109,
    // not merely something non-zero.
    for (int32 I = 0; I < ENEMY_INT_SLOTS; ++I)
        Record().AIValues[I] = 100 + I;
    const struct
    {
        int32 Index;
        bool bInside;
    } Cases[] = {{-1, false}, {0, true}, {9, true}, {10, false}, {INT32_MIN, false}, {INT32_MAX, false}};
    for (const auto& C : Cases)
    {
        // The snapshot covers the whole record. An inside slot is put back after its check, so the
        // byte compare at the end proves for both kinds of row that no neighbouring field was
        // touched.
        const FQuorEnemyRecord Before = Record();
        EXPECT_EQ(Drone->GetEnemyInt(C.Index), C.bInside ? 100 + C.Index : 0) << C.Index;
        Drone->SetEnemyInt(C.Index, -7);
        if (C.bInside)
        {
            EXPECT_EQ(Record().AIValues[C.Index], -7) << C.Index;
            Record().AIValues[C.Index] = 100 + C.Index;
        }
        EXPECT_EQ(std::memcmp(&Before, &Record(), sizeof(FQuorEnemyRecord)), 0) << C.Index;
    }
}

TEST_F(DroneStateTest, EnemyRecordFieldsRoundTrip)
{
    // Points come back in whole units. Cutting the fraction off toward zero would turn -20.6 into
    // -20, where -21 is expected.
    Drone->SetEnemyPoint(FVector(10.4f, -20.6f, 30.0f));
    EXPECT_EQ(Drone->GetEnemyPoint(), FVector(10, -21, 30));
    Drone->SetEnemyDeathPoint(FVector(1, 2, 3));
    EXPECT_EQ(Drone->GetEnemyDeathPoint(), FVector(1, 2, 3));
    Drone->SetEnemyTarget(4);
    Drone->SetEnemyDeath(5);
    Drone->SetEnemyLatentFloat(2.5f);
    EXPECT_EQ(Drone->GetEnemyTarget(), 4);
    EXPECT_EQ(Drone->GetEnemyDeath(), 5);
    EXPECT_FLOAT_EQ(Drone->GetEnemyLatentFloat(), 2.5f);
    EXPECT_EQ(Record().AIValue96, 4);
    EXPECT_EQ(Record().AIValue104, 5);
    // The rows build on each other, and Flags is the whole word after each one: bit 0 gives 0x1,
    // bit 31 adds 0x80000000, then 32 and -1 change nothing. Those two need a range check, since
    // shifting a 32-bit value by them is undefined in C++.
    const struct
    {
        int32 Bit;
        uint32 Flags;
    } Bits[] = {{0, 0x1u}, {31, 0x80000001u}, {32, 0x80000001u}, {-1, 0x80000001u}};
    for (const auto& B : Bits)
    {
        Drone->SetEnemyBool(B.Bit, true);
        EXPECT_EQ(Record().AIFlags, B.Flags) << B.Bit;
    }
    EXPECT_TRUE(Drone->GetEnemyBool(31));
    EXPECT_FALSE(Drone->GetEnemyBool(32));
    // Clearing bit 0 must leave bit 31 alone, so 0x80000001 becomes 0x80000000.
    Drone->SetEnemyBool(0, false);
    EXPECT_EQ(Record().AIFlags, 0x80000000u);
}

TEST_F(DroneStateTest, WithoutARecordGettersAnswerNothingAndSettersDoNothing)
{
    // Replaces the fixture's link, so that even DronePawn has no record now.
    GetDroneLinks().GetEnemyRecordIndex = [](const AActor*) { return -1; };
    // The compare runs over the complete field state, so a setter that took -1 as an index and
    // wrote elsewhere in the state would also be caught.
    const FQuorFieldState Before = Field->GetState();
    Drone->SetEnemyInt(0, 1);
    Drone->SetEnemyBool(0, true);
    Drone->SetEnemyPoint(FVector(1, 1, 1));
    Drone->SetEnemyDeathPoint(FVector(1, 1, 1));
    Drone->SetEnemyTarget(1);
    Drone->SetEnemyDeath(1);
    Drone->SetEnemyLatentFloat(1.0f);
    EXPECT_EQ(std::memcmp(&Before, &Field->GetState(), sizeof(FQuorFieldState)), 0);
    EXPECT_EQ(Drone->GetEnemyInt(0), 0);
    EXPECT_FALSE(Drone->GetEnemyBool(0));
    EXPECT_EQ(Drone->GetEnemyPoint(), FVector());
    EXPECT_EQ(Drone->GetEnemyDeathPoint(), FVector());
    EXPECT_EQ(Drone->GetEnemyTarget(), 0);
    EXPECT_EQ(Drone->GetEnemyDeath(), 0);
    EXPECT_EQ(Drone->GetEnemyLatentFloat(), 0.0f);
}

// ---- Works ----

TEST_F(DroneStateTest, ActorWorkWordKeepsFlagsLowAndTwoBytesHigh)
{
    // Flags 0 and 15 give 0x8001 in the low half. Byte 0 sits at bits 16 to 23 and byte 1 at bits
    // 24 to 31, so 0xAB and 0x12 complete the word to 0x12AB8001.
    Drone->SetActorBool(0, true);
    Drone->SetActorBool(15, true);
    Drone->SetActorBool(16, true); // outside the flag half
    Drone->SetActorInt(0, 0x1AB);  // a byte: 0xAB
    Drone->SetActorInt(1, 0x12);
    Drone->SetActorInt(2, 0x77); // no third byte
    EXPECT_EQ(uint32(Field->GetActorWork(WorkSlot)), 0x12AB8001u);
    EXPECT_TRUE(Drone->GetActorBool(15));
    // Bit 16 of the word is in fact set, as the lowest bit of 0xAB. The answer is still false
    // because flag numbers end at 15.
    EXPECT_FALSE(Drone->GetActorBool(16));
    EXPECT_EQ(Drone->GetActorInt(0), 0xAB);
    EXPECT_EQ(Drone->GetActorInt(1), 0x12);
    EXPECT_EQ(Drone->GetActorInt(2), 0);
    // Clearing one flag and one byte leaves the others: flag 15 and byte 1 remain, which is
    // 0x12008000.
    Drone->SetActorBool(0, false);
    Drone->SetActorInt(0, 0);
    EXPECT_EQ(uint32(Field->GetActorWork(WorkSlot)), 0x12008000u);
    // A pawn without a work word.
    GetDroneLinks().GetActorWorkSlot = nullptr;
    // With the link empty the setter must not reach the word, where flag 1 would have made it
    // 0x12008002. The getter answers false although flag 15 is still stored there.
    Drone->SetActorBool(1, true);
    EXPECT_FALSE(Drone->GetActorBool(15));
    EXPECT_EQ(uint32(Field->GetActorWork(WorkSlot)), 0x12008000u);
}

TEST_F(DroneStateTest, GlobalWorksAndThePartyAnswer)
{
    // Written through the drone and read back both through it and from the field, which shows that
    // the two share one store.
    Drone->SetGlobalInt(3, 7, 99);
    EXPECT_EQ(Drone->GetGlobalInt(3, 7), 99);
    EXPECT_EQ(Field->GetIntWork(3, 7), 99);
    Drone->SetGlobalBool(4, 2, true);
    EXPECT_TRUE(Drone->GetGlobalBool(4, 2));
    EXPECT_EQ(Field->GetBoolWork(4, 2), 1);
    // The party kind answers -1 for a label without a battle unit: not set.
    SetPartyMemberQuery([](const FString&) { return -1; });
    // The field passes the -1 on unchanged, but the drone has to answer false, so a plain non-zero
    // test would be wrong here.
    EXPECT_EQ(Field->GetBoolWork(PARTY_WORK_KIND, 0), -1);
    EXPECT_FALSE(Drone->GetGlobalBool(PARTY_WORK_KIND, 0));
    SetPartyMemberQuery([](const FString&) { return 1; });
    EXPECT_TRUE(Drone->GetGlobalBool(PARTY_WORK_KIND, 0));
    // The query is not part of the links that TearDown resets, so it is cleared here to keep it
    // out of later tests.
    SetPartyMemberQuery(nullptr);
}

TEST_F(DroneStateTest, EnemyKindsAreFiveToNine)
{
    int32 Kind = 0;
    // Kind is captured by reference, so each row changes the link's answer just by assigning it.
    GetDroneLinks().GetFieldPawnKind = [&](const AActor*) { return Kind; };
    const struct
    {
        int32 Kind;
        bool bEnemy;
    } Cases[] = {{-1, false}, {0, false}, {4, false}, {5, true}, {9, true}, {10, false}};
    for (const auto& C : Cases)
    {
        Kind = C.Kind;
        EXPECT_EQ(Drone->IsEnemy(), C.bEnemy) << C.Kind;
    }
}

// ---- Modes ----

TEST_F(DroneStateTest, CinematicModeOrsTheMenuTalkAndEventWords)
{
    // The last row tells a bitwise OR from other ways to combine the words: 1, 2 and 1 give 3,
    // where a sum would give 4 and the largest would be 2.
    const struct
    {
        int32 Menu, Talk, Event, Expected;
    } Cases[] = {{0, 0, 0, 0}, {1, 0, 0, 1}, {0, 3, 0, 3}, {0, 0, 1, 1}, {1, 2, 1, 3}};
    for (const auto& C : Cases)
    {
        Field->MenuModeOn = C.Menu;
        Field->TalkFacingState = C.Talk;
        Field->EventHold = C.Event;
        EXPECT_EQ(Drone->GetCinematicModeMT(), C.Expected);
    }
}

TEST_F(DroneStateTest, CinematicModeSetsThePlayerLocksItNames)
{
    // The last four arguments show up in locks 3 to 6 in their order: true, false, true, false
    // becomes 1, 0, 1, 0.
    Drone->SetCinematicMode(true, false, true, true, false, true, false);
    EXPECT_TRUE(PlayerController->bCinematicMode);
    const std::array<int32, LOCK_COUNT> Expected{1, 0, 0, 1, 0, 1, 0};
    EXPECT_EQ(Field->PlayerLocks, Expected);
    // Neither movement nor turning: the controller's bit stays.
    Drone->SetCinematicMode(false, false, true, false, false, true, true);
    EXPECT_TRUE(PlayerController->bCinematicMode);
    // The call before left the bit set even though its first argument was false, so it is this
    // reset that clears it.
    Drone->ResCLimitationMode();
    EXPECT_FALSE(PlayerController->bCinematicMode);
}

TEST_F(DroneStateTest, PendingActionStopsThePlayerOnlyWhenAsked)
{
    // The velocity starts non-zero so that both outcomes are visible: kept with the flag false,
    // zeroed with it true. The action number is stored either way.
    Player->Velocity = FVector(10, 0, 0);
    Drone->SetPendingAction(3, false);
    EXPECT_EQ(Field->PendingAction, 3);
    EXPECT_EQ(Player->Velocity, FVector(10, 0, 0));
    Drone->SetPendingAction(4, true);
    EXPECT_EQ(Field->PendingAction, 4);
    EXPECT_EQ(Player->Velocity, FVector());
}

TEST_F(DroneStateTest, LimitationModesGoToTheMenuModeAndTheFieldActorsMode)
{
    // One call reaches three places: the controller's cinematic bit, the field's menu mode, and
    // the type that both getters report.
    Drone->SetCLimitationMode(true, 3);
    EXPECT_TRUE(PlayerController->bCinematicMode);
    EXPECT_EQ(Field->MenuModeOn, 1);
    EXPECT_EQ(Drone->GetLimitationType(), 3);
    EXPECT_EQ(Drone->GetLimitationMenuType(), 3);
    Drone->SetCLimitationMode(false, 0);
    EXPECT_EQ(Field->MenuModeOn, 0);
    // This mode has a field word of its own. Switching it off takes effect although the type
    // passed is still 2.
    Drone->SetFLimitationMode(true, 2);
    EXPECT_EQ(Field->FieldActorsFrozen, 1);
    Drone->SetFLimitationMode(false, 2);
    EXPECT_EQ(Field->FieldActorsFrozen, 0);
}

TEST_F(DroneStateTest, PlayerMoveConditionIsTheDashOrTheSpeedBlendsChild)
{
    // The kit spawns a plain APlayerController, but the dash bit lives in AQuorPlayerController.
    // The old controller is destroyed before the new one possesses the same pawn, and
    // PlayerController is not used again in this test.
    PlayerController->Destroy();
    auto* Quor = World->SpawnActor<AQuorPlayerController>();
    Quor->Possess(Player);
    EXPECT_EQ(Drone->GetPlayerMoveCondition(), 0); // no mesh, no tree
    auto* Mesh = ConstructObject<USkeletalMeshComponent>(Player);
    Player->Mesh = Mesh;
    auto* Tree = ConstructObject<UAnimTree>(Mesh);
    auto* Speed = ConstructObject<UAnimNodeBlendBySpeed>(Tree);
    // Four children make the indices 0 to 3 of the table real ones. They can be null because the
    // world is not ticked here and ActiveChildIndex is set by hand.
    for (int32 I = 0; I < 4; ++I)
        Speed->AddChild(FName(TEXT("Child")), nullptr);
    Tree->AddChild(FName(TEXT("Speed")), Speed);
    Mesh->Animations = Tree;
    // Children 1 and 2 give their own index, while 0 and 3 both give 0. The last row has child 1
    // active and the dash bit set: the dash wins with 3.
    const struct
    {
        int32 Child;
        bool bDash;
        int32 Condition;
    } Cases[] = {{0, false, 0}, {1, false, 1}, {2, false, 2}, {3, false, 0}, {1, true, 3}};
    for (const auto& C : Cases)
    {
        Speed->ActiveChildIndex = C.Child;
        SetBits(Quor->StateA, QPCA_DASH, C.bDash);
        EXPECT_EQ(Drone->GetPlayerMoveCondition(), C.Condition) << C.Child << " " << C.bDash;
    }
}

TEST_F(DroneStateTest, AngleToAPointIsSignedFromThePawnsFacing)
{
    // At zero rotation the pawn faces along +X, so +Y lies at 90 degrees and -Y at -90.
    DronePawn->SetRotation(FRotator(0, 0, 0));
    const FVector At = DronePawn->Location;
    // The offset of 50 in height must not change the 90 degrees. The last point is almost straight
    // behind: 180 minus about 0.57 gives 179.43, and its small positive Y keeps the sign clear of
    // the jump between 180 and -180.
    const struct
    {
        FVector Offset;
        float Degrees;
    } Cases[] = {{{100, 0, 0}, 0.0f}, {{0, 100, 50}, 90.0f}, {{0, -100, 0}, -90.0f}, {{-100, 1, 0}, 179.43f}};
    for (const auto& C : Cases)
        EXPECT_NEAR(Drone->CalcAngleYaw(At + C.Offset), C.Degrees, 0.01f) << C.Degrees;
}

TEST_F(DroneStateTest, LoadingASoundRegistersItOnceAndAMissingOneNotAtAll)
{
    // The package and its cue are made in memory under the names that LoadSE is given, so the
    // lookup can find them without content on disk.
    UPackage* Package = CreatePackage(TEXT("SE_DRONE"));
    ConstructObject<USoundCue>(Package, FName(TEXT("SE_Growl")));
    const int32 Slot = Drone->LoadSE(FName(TEXT("SE_DRONE")), FName(TEXT("SE_Growl")));
    EXPECT_GE(Slot, 0);
    EXPECT_EQ(Drone->LoadSE(FName(TEXT("SE_DRONE")), FName(TEXT("SE_Growl"))), Slot);
    // Counted after the successful loads, so the compare below shows that the failed one leaves no
    // entry behind.
    const size_t Entries = Field->Sounds.Entries.size();
    EXPECT_EQ(Drone->LoadSE(FName(TEXT("SE_DRONE")), FName(TEXT("SE_Missing"))), -1);
    EXPECT_EQ(Field->Sounds.Entries.size(), Entries);
    EXPECT_NE(Drone->QuorLoadObject(FName(TEXT("SE_DRONE")), FName(TEXT("SE_Growl")), 0), nullptr);
    EXPECT_EQ(Drone->QuorLoadObject(FName(TEXT("SE_DRONE")), FName(TEXT("SE_Missing")), 0), nullptr);
}

// ---- Script functions by name ----

std::vector<std::string> GCalls;
// Reads 64 bytes of the block, though this function has no parameters. CallFunc therefore has to
// pass at least that much memory, all zero; leftover data would be recorded as dirty.
void Drone_execLookAround(UObject*, void* Params)
{
    const auto* Bytes = static_cast<const uint8*>(Params);
    bool bZero = true;
    for (int32 I = 0; I < 64; ++I)
        bZero = bZero && Bytes[I] == 0;
    GCalls.push_back(bZero ? "LookAround(zeroed)" : "LookAround(dirty)");
}
// The first word is the argument and the second the result, which is where CallFuncP1R has to pick
// it up: 21 goes in and 42 comes out.
void Drone_execDouble(UObject*, void* Params)
{
    auto* Block = static_cast<int32*>(Params);
    Block[1] = Block[0] * 2;
    GCalls.push_back("Double");
}

TEST_F(DroneStateTest, ScriptFunctionsAreCalledByNameWhenTheyExist)
{
    GCalls.clear();
    UClass* Class = AQuorFieldAI_Drone::StaticClass();
    // Functions added to the class stay there after the test, so a repeated run in the same
    // process must not add them twice. Both are added together, so looking for one is enough.
    if (!Class->FindFunction(FName(TEXT("LookAround"))))
    {
        Class->AddNativeFunction(FName(TEXT("LookAround")), &Drone_execLookAround);
        Class->AddNativeFunction(FName(TEXT("Double")), &Drone_execDouble);
    }
    Drone->CallFunc(FName(TEXT("LookAround")));
    Drone->CallFunc(FName(TEXT("Missing")));
    EXPECT_EQ(Drone->CallFuncP1R(FName(TEXT("Double")), 21), 42);
    // A missing name answers 0 and calls nothing, which is why the list below holds just the two
    // calls that were found.
    EXPECT_EQ(Drone->CallFuncP1R(FName(TEXT("Missing")), 21), 0);
    EXPECT_EQ(GCalls, (std::vector<std::string>{"LookAround(zeroed)", "Double"}));
}

// ---- Animation ----

class DroneAnimTest : public DroneStateTest
{
protected:
    // Builds on the record fixture and adds a mesh, three animation sets and recording natives on
    // the pawn's class. The base runs first because the mesh and the sets are created inside
    // DronePawn.
    void SetUp() override
    {
        DroneStateTest::SetUp();
        Mesh = ConstructObject<USkeletalMeshComponent>(DronePawn);
        DronePawn->Mesh = Mesh;
        DroneSet = MakeSet(TEXT("DroneSet"), {{"Walk_Fwd", 2.0f}, {"Bow", 1.0f}});
        MeshSet = MakeSet(TEXT("MeshSet"), {{"Wave", 3.0f}});
        FaceSet = MakeSet(DRONE_FACE_GROUP, {{"Smile", 1.5f}});
        // The sets are split on purpose: DroneSet is known only to the drone, the other two only
        // to the mesh. A test can thus tell where a sequence was found and whether a set was
        // handed over.
        Drone->AnimSets = {DroneSet};
        Mesh->AnimSets = {MeshSet, FaceSet};
        UClass* PawnClass = AQuorPawnBase::StaticClass();
        for (const char* Event :
             {"AnimControlSetBlendGame", "AnimControlSetBlendMain", "SetAnimPosition", "QuorFaceFxBegin",
              "QuorFaceFxSetBlendGame", "QuorFaceFxSetBlendMain", "QuorFaceFxSetAnimTime"})
        {
            // Only this event's block has the FQuorFaceFxAnimTimeParams layout, so only it may go
            // to the recorder that casts to that type.
            const bool bFaceTime = std::strcmp(Event, "QuorFaceFxSetAnimTime") == 0;
            if (!PawnClass->FindFunction(FName(FString::FromUtf8(Event))))
                PawnClass->AddNativeFunction(FName(FString::FromUtf8(Event)),
                                             bFaceTime ? &RecordFaceTime : &RecordEvent);
        }
        // Both lists are static, because the natives are plain functions without access to the
        // fixture. They keep their contents between tests unless emptied here.
        Events.clear();
        FaceTimes.clear();
    }
    // Creates each sequence inside its set and the set inside DronePawn, keeping the sequences in
    // the order given.
    UAnimSet* MakeSet(const TCHAR* Name, std::initializer_list<std::pair<const char*, float>> Sequences)
    {
        UAnimSet* Set = ConstructObject<UAnimSet>(DronePawn, FName(Name));
        for (const auto& [SeqName, Length] : Sequences)
        {
            UAnimSequence* Seq = ConstructObject<UAnimSequence>(Set);
            Seq->SequenceName = FName(FString::FromUtf8(SeqName));
            Seq->SequenceLength = Length;
            Set->Sequences.push_back(Seq);
        }
        return Set;
    }
    // Events reach the pawn's class as natives; the first parameter block
    // word (or the sequence name) tells them apart.
    static void RecordEvent(UObject*, void* Params) { Events.push_back(Params); }
    static void RecordFaceTime(UObject* Self, void* Params)
    {
        // Copied out during the call, since the block may be gone once the event returns.
        FaceTimes.push_back(*static_cast<const FQuorFaceFxAnimTimeParams*>(Params));
        RecordEvent(Self, Params);
    }
    // Holds bare addresses of parameter blocks that may no longer exist. The tests only count
    // them, and nothing should dereference them later.
    static inline std::vector<void*> Events;
    static inline std::vector<FQuorFaceFxAnimTimeParams> FaceTimes;

    USkeletalMeshComponent* Mesh = nullptr;
    UAnimSet* DroneSet = nullptr;
    UAnimSet* MeshSet = nullptr;
    UAnimSet* FaceSet = nullptr;
};

TEST_F(DroneAnimTest, FindAnimSequenceTriesExactThenPartNamesInTheDroneSetsThenTheMesh)
{
    // Walk is only part of a name and still finds Walk_Fwd, while Wave is in none of the drone's
    // sets and comes from the mesh. Jump stands last so that it follows a hit.
    const struct
    {
        const char* Name;
        const char* Found; // null: none
        UAnimSet* Set;
    } Cases[] = {
        {"Bow", "Bow", DroneSet},
        {"Walk", "Walk_Fwd", DroneSet},
        {"Wave", "Wave", MeshSet},
        {"Jump", nullptr, nullptr},
    };
    for (const auto& C : Cases)
    {
        const bool bFound = Drone->FindAnimSequence(FName(FString::FromUtf8(C.Name)));
        EXPECT_EQ(bFound, C.Found != nullptr) << C.Name;
        if (!C.Found)
        {
            // The row before left Wave in FoundSequence, so null here shows that a miss clears the
            // earlier result.
            EXPECT_EQ(Drone->FoundSequence, nullptr) << C.Name;
            continue;
        }
        ASSERT_NE(Drone->FoundSequence, nullptr) << C.Name;
        EXPECT_EQ(Drone->FoundSequence->SequenceName.ToString().ToUtf8(), C.Found);
        EXPECT_EQ(Drone->FoundSet, C.Set) << C.Name;
    }
}

TEST_F(DroneAnimTest, PlayAnimClampsTheStartAndHandsTheSetsToTheMesh)
{
    // Bow is 1 second long, so a start at 5 is pulled back to 0.999, just before its end.
    Drone->PlayAnim(FName(TEXT("Bow")), 1, 1.0f, 5.0f, 0.2f, 0.3f);
    EXPECT_FLOAT_EQ(Drone->AnimStartTime, 1.0f - 0.001f);
    EXPECT_EQ(Drone->DroneFlags & (QDRONE_BODY_ANIM | QDRONE_BODY_ANIM_REQUEST), QDRONE_BODY_ANIM);
    EXPECT_EQ(Drone->AnimName, NAME_None);
    // The mesh began without DroneSet, so finding it there shows that PlayAnim passed the drone's
    // sets on.
    EXPECT_NE(std::find(Mesh->AnimSets.begin(), Mesh->AnimSets.end(), DroneSet), Mesh->AnimSets.end());
    ASSERT_EQ(Events.size(), 3u);
    // Not found: nothing is sent or changed.
    Drone->DroneFlags = QDRONE_BODY_ANIM_REQUEST;
    // The request flag was set just before and must survive the miss, and the event count stays at
    // the 3 from the first call.
    Drone->PlayAnim(FName(TEXT("Jump")), 1, 1.0f, 0.0f, 0.2f, 0.3f);
    EXPECT_EQ(Drone->DroneFlags, QDRONE_BODY_ANIM_REQUEST);
    EXPECT_EQ(Events.size(), 3u);
}

TEST_F(DroneAnimTest, PlayFXMeasuresInTheFaceGroupAndMarksItPlaying)
{
    // Starts with only the request flag, so the exact compare below shows it replaced by the
    // playing flag, with no other flag set.
    Drone->DroneFlags = QDRONE_FACE_ANIM_REQUEST;
    Drone->PlayFX(FName(TEXT("Smile")), 1, 0, 0.25f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(Drone->FaceAnimLength, 1.5f);
    EXPECT_EQ(Drone->DroneFlags, QDRONE_FACE_ANIM);
    // Four events arrive in all, and one of them is the time event that is also copied to
    // FaceTimes.
    EXPECT_EQ(Events.size(), 4u);
    // The main animation, named before its group, at the start time.
    ASSERT_EQ(FaceTimes.size(), 1u);
    EXPECT_EQ(FaceTimes[0].bMain, 1u);
    EXPECT_EQ(FaceTimes[0].AnimName, FName(TEXT("Smile")));
    EXPECT_EQ(FaceTimes[0].GroupName, FName(DRONE_FACE_GROUP));
    EXPECT_FLOAT_EQ(FaceTimes[0].Time, 0.25f);
    // Wave does exist in MeshSet with a length of 3, so 0 shows that only the face group is
    // measured and that the 1.5 from Smile is not kept.
    Drone->PlayFX(FName(TEXT("Wave")), 1, 0, 0.0f, 1.0f, 1.0f); // not of the face group
    EXPECT_FLOAT_EQ(Drone->FaceAnimLength, 0.0f);
}
} // namespace
