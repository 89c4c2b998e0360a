/*
 * Checks the field manager's state block, a fixed-size little-endian image that SaveFieldState
 * writes and LoadFieldState takes back, together with its reset, the map memory and the list of
 * kept objects. A plain fixture serves the tests on the block itself; a second one adds a world
 * and a player controller, since a save also gathers enemies and timed effects from there. The
 * layout tests set values on the manager, save into a byte vector and read words at literal
 * offsets, so a moved member fails even where save and load still agree with each other.
 */
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"

#include "Platform/Core/ByteOrder.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/World.h"
#include "Tests/Development/Src/QuorGame/Field/FieldTestKit.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace
{
class FieldStateTest : public FFieldTest
{
protected:
    // DATA_MAP with the maps A, B and C (sorted: rows 0, 1, 2).
    void LoadMaps()
    {
        // The rows go in unsorted. After the sort TST_0010 is row 0, TST_0020 row 1 and TST_0030
        // row 2, the numbers that the map memory checks expect.
        PutTableText(
            FIELD_DATA_PACKAGE,
            "Table DATA_MAP\nColumn text NAME\nRow \"TST_0030\"\nRow \"TST_0010\"\nRow \"TST_0020\"\nEnd\n");
        ASSERT_TRUE(Field->Tables.Maps.Load(FIELD_DATA_PACKAGE, TEXT("DATA_MAP")));
        Field->Tables.Maps.SortByText(1);
    }
    // Four consecutive words from one value: Record(70) holds 70 to 73, so a word read from the
    // wrong place shows a different number.
    static FQuorMapMemoryRecord Record(int32 V) { return {{V, V + 1, V + 2, V + 3}}; }
};

TEST_F(FieldStateTest, ShortBuffersAreRefusedAndChangeNothing)
{
    Field->SetIntWork(0, 0, 11);
    // A buffer one byte too short is refused as a whole, with no partial write; the fill value
    // 0xCD makes a single stray byte visible.
    const std::pair<size_t, int32> Cases[] = {
        {0, 0}, {FIELD_STATE_SIZE - 1, 0}, {FIELD_STATE_SIZE, 1}, {FIELD_STATE_SIZE + 40, 1}};
    for (const auto& [Size, Result] : Cases)
    {
        SCOPED_TRACE(Size);
        std::vector<uint8> Buffer(Size, 0xCD);
        EXPECT_EQ(Field->SaveFieldState(Buffer), Result);
        if (Result == 0)
        {
            EXPECT_TRUE(std::all_of(Buffer.begin(), Buffer.end(), [](uint8 B) { return B == 0xCD; }));
        }
        else
        {
            EXPECT_EQ(Buffer[0], 0xFF); // the head word, -1
            // The first integer work value follows the 4-byte head word; 11 fits in its lowest
            // byte, which comes first.
            EXPECT_EQ(Buffer[4], 11);
            // Bytes past the block are the caller's.
            EXPECT_TRUE(std::all_of(Buffer.begin() + FIELD_STATE_SIZE, Buffer.end(),
                                    [](uint8 B) { return B == 0xCD; }));
        }

        std::vector<uint8> In(Size, 0);
        Field->bRestorePlayerAfterLoad = false;
        EXPECT_EQ(Field->LoadFieldState(In), Result);
        // The input is zeros, so a load that went through turns the 11 into 0, and a refused one
        // leaves it.
        EXPECT_EQ(Field->GetIntWork(0, 0), Result ? 0 : 11);
        EXPECT_EQ(Field->bRestorePlayerAfterLoad, Result == 1);
        Field->ResetFieldState();
        Field->SetIntWork(0, 0, 11);
    }
}

TEST_F(FieldStateTest, SaveThenLoadReproducesTheBlock)
{
    Field->CurrentMapName = TEXT("TST_0010");
    // Several values sit at the far end of their arrays, such as work 15/255 and enemy record 255,
    // so a wrong array size shows up in the offsets read below.
    Field->SetIntWork(15, 255, -5);
    Field->SetBoolWork(0, 3, true);
    Field->SetActorWork(FIELD_ACTOR_WORK_COUNT - 1, 77);
    Field->GetEnemyRecordByIndex(255)->AIValues[9] = 31;
    Field->StoreMapMemoryRecord(7, Record(70));
    FQuorFieldState& S = Field->GetState();
    // Gap and reserved bytes have to pass through a save and a load unchanged, so they are given
    // values too.
    S.Gap0[3] = 0x5A;
    S.Gap1[7] = 0xA5;
    S.Enemies[4].Reserved0 = 1234;
    std::vector<uint8> Saved(FIELD_STATE_SIZE);
    ASSERT_EQ(Field->SaveFieldState(Saved), 1);

    // The block is little-endian at its fixed offsets.
    EXPECT_EQ(int32(appLoadLittle32(&Saved[0])), -1);
    // 15 * 256 + 255 is 4095, so this word ends at 16388, where the bool work begins. Bool 3 is
    // bit 3 of its first word, read as 0x8.
    EXPECT_EQ(int32(appLoadLittle32(&Saved[4 + 4 * (15 * 256 + 255)])), -5);
    EXPECT_EQ(appLoadLittle32(&Saved[16388]), 0x8u);
    EXPECT_EQ(appLoadLittle32(&Saved[20484 + 4 * 9370]), 77u);
    // Enemy records are 120 bytes long with AIValues at 44, so value 9 of record 255 is at 57968 +
    // 30600 + 80 = 88648. The next check reads word 3 of map memory record 7 in block 1: 92784 +
    // 112 + 12 = 92908.
    EXPECT_EQ(appLoadLittle32(&Saved[57968 + 120 * 255 + 44 + 36]), 31u);
    EXPECT_EQ(appLoadLittle32(&Saved[92784 + 16 * 7 + 12]), 73u);
    EXPECT_EQ(int32(appLoadLittle32(&Saved[96880])), -1);
    EXPECT_EQ(int32(appLoadLittle32(&Saved[96952])), -1);
    EXPECT_EQ(appLoadLittle16(&Saved[96956]), u'T');
    EXPECT_EQ(appLoadLittle16(&Saved[96956 + 2 * 8]), 0);
    EXPECT_EQ(Saved[97044 + 3], 0x5A);

    UQuorField* Other = ConstructObject<UQuorField>();
    Other->bMusicMuted = Other->bAmbientMuted = true;
    ASSERT_EQ(Other->LoadFieldState(Saved), 1);
    EXPECT_EQ(std::memcmp(&Other->GetState(), &Field->GetState(), FIELD_STATE_SIZE), 0);
    EXPECT_TRUE(Other->bApplyPlayerModelChange && Other->bSavedPlayerTransformValid &&
                Other->bRestorePlayerAfterLoad);
    EXPECT_FALSE(Other->bMusicMuted || Other->bAmbientMuted);
    EXPECT_EQ(Other->GetStateMapName(), FString(TEXT("TST_0010")));
    std::vector<uint8> Again(FIELD_STATE_SIZE);
    // A save writes the map name from CurrentMapName, so the second manager needs the same map for
    // the two images to match.
    Other->CurrentMapName = TEXT("TST_0010");
    ASSERT_EQ(Other->SaveFieldState(Again), 1);
    EXPECT_EQ(Again, Saved);
}

// A world with the game's player controller, for what a save takes from
// the world: the field enemies and the controller's timed effects.
class FieldStateWorldTest : public FieldStateTest
{
protected:
    void SetUp() override
    {
        appRegisterEngineClasses();
        AQuorPawnFieldEnemy::StaticClass();
        AQuorPawnFieldActor::StaticClass();
        AQuorPlayerController::StaticClass();
        FieldStateTest::SetUp();
        World = ConstructObject<UWorld>();
        // The root keeps the world from garbage collection while a test runs. TearDown clears
        // GWorld first and then takes the root away, so the global does not point at a world that
        // may be collected.
        World->AddToRoot();
        GWorld = World;
        Controller = World->SpawnActor<AQuorPlayerController>();
        ASSERT_NE(Controller, nullptr);
    }
    void TearDown() override
    {
        GWorld = nullptr;
        World->RemoveFromRoot();
        FieldStateTest::TearDown();
    }
    template <class TPawn> TPawn* FieldPawn(uint8 Kind, int32 Id, uint32 Flags)
    {
        TPawn* Pawn = World->SpawnActor<TPawn>();
        Pawn->PawnKind = Kind;
        Pawn->PawnId = Id;
        Pawn->Flags1 = Flags;
        // Values derive from the id so that each pawn's record differs: id 37 gets X 370, a second
        // rotation of 1037 and the value 111. These floats are exact in binary, which lets the
        // checks compare bits.
        Pawn->Location = FVector(10.0f * float(Id), -20.0f, 30.5f);
        Pawn->Rotation = FRotator(-16, 1000 + Id, 3);
        Pawn->AIValue = 3 * Id;
        return Pawn;
    }
    static uint32 Word(const std::vector<uint8>& Block, size_t At) { return appLoadLittle32(&Block[At]); }
    static size_t RecordAt(int32 Id) { return 57968 + 120 * size_t(Id); }

    UWorld* World = nullptr;
    AQuorPlayerController* Controller = nullptr;
};

TEST_F(FieldStateWorldTest, ASaveWritesEveryRoamingEnemyAndALoadGivesItBack)
{
    struct FCase
    {
        const char* What;
        uint8 Kind;
        int32 Id;
        uint32 Flags;
        bool bWritten;
    };
    // Kinds 5, 6 and 9 are written, 2 and 4 are not. Record 256 would start at 88688, just past
    // the last of the 256 records, so such an id has to be skipped.
    const FCase Cases[] = {
        {"a roaming kind-6 enemy", 6, 37, 0x10340000u, true},
        {"kind 5", 5, 40, 0x10000001u, true},
        {"kind 9 in the last record", 9, 255, 0x50000000u, true}, // already marked: stays marked
        {"kind 2 (treasure)", 2, 41, 0x10000000u, false},
        {"kind 4 (gimmick)", 4, 42, 0x10000000u, false},
        {"an id past the records", 6, 256, 0x10000000u, false},
    };
    for (const FCase& C : Cases)
        FieldPawn<AQuorPawnFieldEnemy>(C.Kind, C.Id, C.Flags);
    // Kind and flags match a roaming enemy here, so the pawn's class alone keeps it out; the
    // destroyed enemy below is passed over as well.
    FieldPawn<AQuorPawnFieldActor>(6, 43, 0x10000000u); // an NPC-class pawn: no enemy record
    FieldPawn<AQuorPawnFieldEnemy>(6, 44, 0x10000000u)->Destroy();
    // What the save leaves alone: the first word and the field AI's float.
    Field->GetEnemyRecordByIndex(37)->Reserved0 = 1234;
    Field->GetEnemyRecordByIndex(37)->AIFloat = 2.5f;

    std::vector<uint8> Saved(FIELD_STATE_SIZE);
    ASSERT_EQ(Field->SaveFieldState(Saved), 1);
    // 62412 is 57968 + 120 * 37 + 4, the flags word of record 37. The save adds 0x40000000 to the
    // pawn's 0x10340000.
    EXPECT_EQ(Word(Saved, 62412), 0x50340000u) << "enemy 37's flags, marked written";
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        if (C.Id >= FIELD_ENEMY_RECORD_COUNT)
            continue;
        const size_t At = RecordAt(C.Id);
        if (!C.bWritten)
        {
            EXPECT_TRUE(std::all_of(&Saved[At], &Saved[At + 120], [](uint8 B) { return B == 0; }));
            continue;
        }
        EXPECT_EQ(Word(Saved, At + 4), C.Flags | ENEMY_RECORD_WRITTEN);
        EXPECT_EQ(Word(Saved, At + 12), std::bit_cast<uint32>(10.0f * float(C.Id)));
        EXPECT_EQ(Word(Saved, At + 16), std::bit_cast<uint32>(-20.0f));
        EXPECT_EQ(Word(Saved, At + 20), std::bit_cast<uint32>(30.5f));
        EXPECT_EQ(int32(Word(Saved, At + 24)), -16);
        EXPECT_EQ(int32(Word(Saved, At + 28)), 1000 + C.Id);
        EXPECT_EQ(int32(Word(Saved, At + 32)), 3);
        EXPECT_EQ(int32(Word(Saved, At + 36)), 3 * C.Id) << "the pawn value";
    }
    for (const int32 Id : {43, 44})
        EXPECT_EQ(Word(Saved, RecordAt(Id) + 4), 0u) << Id;
    EXPECT_EQ(Word(Saved, RecordAt(37)), 1234u);
    EXPECT_EQ(Word(Saved, RecordAt(37) + 100), std::bit_cast<uint32>(2.5f));

    // A new game, then the load: the records come back with the block.
    Field->ResetFieldState();
    // The reset has to empty the record first; otherwise the checks after the load could pass on
    // values that never left memory.
    ASSERT_EQ(Field->GetEnemyRecordByIndex(37)->StateFlags, 0u);
    ASSERT_EQ(Field->LoadFieldState(Saved), 1);
    const FQuorEnemyRecord& Loaded = *Field->GetEnemyRecordByIndex(37);
    EXPECT_EQ(Loaded.StateFlags, 0x50340000u);
    EXPECT_FLOAT_EQ(Loaded.Location[0], 370.0f);
    EXPECT_EQ(Loaded.Rotation[1], 1037);
    EXPECT_EQ(Loaded.PawnValue, 111);
    EXPECT_EQ(Loaded.Reserved0, 1234);
    EXPECT_FLOAT_EQ(Loaded.AIFloat, 2.5f);
}

TEST_F(FieldStateWorldTest, TheControllersTimedEffectsTravelWithTheBlock)
{
    Controller->AddBadCond(3, 12.5f);
    Controller->AddBadCond(10, 4.0f); // the second slot: not kept by the block
    // Bits 3 and 10 make 0x8 + 0x400 = 0x408. The block keeps the first slot's condition and time
    // and the whole mask, so after a load bit 10 is still set although its slot is empty.
    ASSERT_EQ(Controller->BadConditions.Mask, 0x408u);
    std::vector<uint8> Saved(FIELD_STATE_SIZE);
    ASSERT_EQ(Field->SaveFieldState(Saved), 1);
    EXPECT_EQ(Word(Saved, 97052), 3u);
    EXPECT_EQ(Word(Saved, 97056), std::bit_cast<uint32>(12.5f));
    EXPECT_EQ(Word(Saved, 97068), 0x408u);
    EXPECT_EQ(Word(Saved, 97060), 0u) << "the gap is not the field's to write";

    // What the controller runs when the load comes is replaced.
    Controller->ClearBadCond();
    Controller->AddBadCond(1, 1.0f);
    ASSERT_EQ(Field->LoadFieldState(Saved), 1);
    const FQuorBadConditions& Effects = Controller->BadConditions;
    EXPECT_EQ(Effects.Slots[0].Condition, 3);
    EXPECT_FLOAT_EQ(Effects.Slots[0].Time, 12.5f);
    EXPECT_EQ(Effects.Slots[1].Condition, 0);
    EXPECT_EQ(Effects.Mask, 0x408u);
    // The argument is a mask, not a condition number: 0x8 asks for condition 3.
    EXPECT_TRUE(Controller->IsBadCond(0x8));

    // Without a controller the save keeps what the block held.
    Controller->Destroy();
    std::vector<uint8> Again(FIELD_STATE_SIZE);
    ASSERT_EQ(Field->SaveFieldState(Again), 1);
    EXPECT_EQ(Word(Again, 97052), 3u);
}

TEST_F(FieldStateTest, TheMapNameIsWrittenAndReadWithinItsField)
{
    // The field has 32 units, and a save keeps the last one for the terminator, so a name of 40
    // units is cut to 31.
    struct FCase
    {
        std::u16string Name;
        std::u16string Stored;
    } const Cases[] = {
        {u"TST_0010", u"TST_0010"},
        {u"", u""},
        {std::u16string(31, u'M'), std::u16string(31, u'M')},
        {std::u16string(40, u'L'), std::u16string(31, u'L')},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Name).ToUtf8());
        std::fill(std::begin(Field->GetState().MapName), std::end(Field->GetState().MapName), u'#');
        Field->CurrentMapName = FString(C.Name);
        std::vector<uint8> Saved(FIELD_STATE_SIZE);
        ASSERT_EQ(Field->SaveFieldState(Saved), 1);
        EXPECT_EQ(Field->GetStateMapName(), FString(C.Stored));
        // The units after the terminator are left as they were.
        if (C.Stored.size() + 1 < FIELD_MAP_NAME_UNITS)
        {
            EXPECT_EQ(Field->GetState().MapName[C.Stored.size() + 1], u'#');
        }
        // The next field is untouched.
        EXPECT_FLOAT_EQ(Field->GetState().PlayerLocation[0], 0.0f);
    }
    // A loaded name without terminator reads as its 32 units, no further.
    std::vector<uint8> Block(FIELD_STATE_SIZE, 0);
    for (int32 I = 0; I < FIELD_MAP_NAME_UNITS; ++I)
        appStoreLittle16(&Block[96956 + 2 * I], u'Z');
    // A non-zero word right behind the name: a read that ran on past unit 32 would append it to
    // the string.
    appStoreLittle32(&Block[97020], 0x41414141);
    ASSERT_EQ(Field->LoadFieldState(Block), 1);
    EXPECT_EQ(Field->GetStateMapName(), FString(std::u16string(32, u'Z')));
}

TEST_F(FieldStateTest, ResetClearsTheStoreAndRebuildsTheModelRemap)
{
    PutTableText(FIELD_DATA_PACKAGE, R"(
Table ACTOR_MODEL
Column int ID
Column text LABEL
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
Column none
Column none
Column byte SLOT
Row 0 "ZED" 0
Row 1 "PLAYER" 3
Row 2 "PLAYER_B" 0
Row 3 "OTHER" 15
End
Table CHANGE_MODEL
Column int ID
Column text FROM
Column text TO
Row 0 "PLAYER" "PLAYER_B"
Row 1 "OTHER" "ZED"
Row 2 "MISSING" "ZED"
Row 3 "ZED" "PLAYER"
End
)");
    // The block is filled with 0x11 so that what the reset clears can be told from what it leaves,
    // such as the map name and the first gap.
    std::vector<uint8> Junk(FIELD_STATE_SIZE, 0x11);
    ASSERT_EQ(Field->LoadFieldState(Junk), 1);
    ASSERT_TRUE(Field->Tables.ActorModels.Load(FIELD_DATA_PACKAGE, TEXT("ACTOR_MODEL")));
    // The sort has to come before the reset, because the remap stores row numbers of ACTOR_MODEL.
    // ZED is row 0 as loaded and row 3 once sorted, and 3 is the number slot 15 must get.
    Field->Tables.ActorModels.SortByText(2);
    ASSERT_TRUE(Field->Tables.ModelChanges.Load(FIELD_DATA_PACKAGE, TEXT("CHANGE_MODEL")));
    Field->ResetFieldState();

    const FQuorFieldState& S = Field->GetState();
    EXPECT_FALSE(Field->bSavedPlayerTransformValid || Field->bRestorePlayerAfterLoad);
    EXPECT_EQ(S.Head, -1);
    EXPECT_EQ(Field->GetStateTail(), -1);
    EXPECT_EQ(S.EntryNumber, -1);
    EXPECT_EQ(S.MapMemoryRow[0], -1);
    EXPECT_EQ(S.MapMemoryRow[1], -1);
    auto AllZero = [](const void* P, size_t N)
    { return std::all_of((const uint8*)P, (const uint8*)P + N, [](uint8 B) { return B == 0; }); };
    EXPECT_TRUE(AllZero(S.IntWork, sizeof(S.IntWork)));
    EXPECT_TRUE(AllZero(S.BoolWork, sizeof(S.BoolWork)));
    EXPECT_TRUE(AllZero(S.ActorWork, sizeof(S.ActorWork)));
    EXPECT_TRUE(AllZero(S.Enemies, sizeof(S.Enemies)));
    EXPECT_TRUE(AllZero(S.MapMemory, sizeof(S.MapMemory)));
    EXPECT_TRUE(AllZero(&S.Camera, sizeof(S.Camera)));
    EXPECT_TRUE(AllZero(S.PlayerLocation, sizeof(S.PlayerLocation)));
    EXPECT_TRUE(AllZero(S.PlayerRotation, sizeof(S.PlayerRotation)));
    // Sorted ACTOR_MODEL: OTHER 0, PLAYER 1, PLAYER_B 2, ZED 3. Slot 3 (PLAYER)
    // takes PLAYER_B's row, slot 15 (OTHER) ZED's; slot 0 rows change nothing.
    int32 Expected[FIELD_MODEL_REMAP_COUNT] = {};
    Expected[3] = 2;
    Expected[15] = 3;
    EXPECT_EQ(std::memcmp(S.ModelRemap, Expected, sizeof(Expected)), 0);
    // What reset does not name stays as loaded.
    EXPECT_EQ(S.MapName[0], char16_t(0x1111));
    EXPECT_EQ(S.Gap0[0], 0x11);
}

TEST_F(FieldStateTest, MapMemoryFollowsTheCurrentMapThroughRotations)
{
    LoadMaps();
    Field->CurrentMapName = TEXT("TST_0010");
    EXPECT_EQ(Field->GetMapMemoryRecord(7), nullptr); // both rows -1
    // A rotation moves block 1 and its row number into block 0, then clears block 1 for the named
    // map. Memory thus lasts for the newest map and the one before it.
    Field->RotateMapMemory(TEXT("TST_0010"));
    EXPECT_EQ(Field->GetState().MapMemoryRow[1], 0);
    Field->StoreMapMemoryRecord(7, Record(70));
    ASSERT_NE(Field->GetMapMemoryRecord(7), nullptr);
    EXPECT_EQ(Field->GetMapMemoryRecord(7)->Words[3], 73);

    // One rotation: TST_0010's memory moves to block 0 and is still found there.
    Field->RotateMapMemory(TEXT("TST_0020"));
    EXPECT_EQ(Field->GetState().MapMemoryRow[0], 0);
    EXPECT_EQ(Field->GetState().MapMemoryRow[1], 1);
    EXPECT_EQ(Field->GetState().MapMemory[1][7].Words[0], 0);
    // The lookup goes by CurrentMapName, still TST_0010 here, and not by the newest block. It
    // returns a pointer into the state block, not a copy.
    const FQuorMapMemoryRecord* Found = Field->GetMapMemoryRecord(7);
    ASSERT_NE(Found, nullptr);
    EXPECT_EQ(Found, &Field->GetState().MapMemory[0][7]);
    EXPECT_EQ(Found->Words[0], 70);

    // Two rotations: gone.
    Field->RotateMapMemory(TEXT("TST_0030"));
    EXPECT_EQ(Field->GetMapMemoryRecord(7), nullptr);
    // A target without a DATA_MAP row gets -1.
    Field->RotateMapMemory(TEXT("TST_9999"));
    EXPECT_EQ(Field->GetState().MapMemoryRow[1], -1);

    // The indexes just below and just past the range: a store there is dropped, and a read gives
    // null.
    const int32 Outside[] = {-1, FIELD_MAP_MEMORY_RECORDS};
    for (const int32 I : Outside)
    {
        Field->StoreMapMemoryRecord(I, Record(1));
        EXPECT_EQ(Field->GetMapMemoryRecord(I), nullptr);
        EXPECT_EQ(Field->GetEnemyRecordByIndex(I), nullptr);
    }
    EXPECT_EQ(Field->GetEnemyRecord(nullptr), nullptr);
}

TEST_F(FieldStateTest, KeptObjectsSurviveGarbageCollectionUntilReleased)
{
    UObject* Kept = ConstructObject<UQuorBinaryResource>();
    // The name is taken while the object lives. After a collection the pointer may be dead, so the
    // object is looked up by name.
    const FName Name = Kept->GetFName();
    Field->KeepObject(Kept);
    Field->KeepObject(Kept);
    EXPECT_EQ(Field->GetKeptObjects().size(), 1u);
    UObject::CollectGarbage();
    EXPECT_NE(FindObject<UQuorBinaryResource>(GetTransientPackage(), Name.ToString()), nullptr);
    // Without a request the list stays.
    Field->ReleaseKeptObjects();
    EXPECT_EQ(Field->GetKeptObjects().size(), 1u);
    // The flag is the request, and the release uses it up. Releasing drops the manager's hold; the
    // object itself goes with the next collection.
    Field->bReleaseRequested = true;
    Field->ReleaseKeptObjects();
    EXPECT_FALSE(Field->bReleaseRequested);
    UObject::CollectGarbage();
    EXPECT_EQ(FindObject<UQuorBinaryResource>(GetTransientPackage(), Name.ToString()), nullptr);
}
} // namespace
