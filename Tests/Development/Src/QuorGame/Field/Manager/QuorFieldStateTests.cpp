#include "Development/Src/QuorGame/Field/Manager/QuorField.h"

#include "Platform/Core/ByteOrder.h"
#include "Tests/Development/Src/QuorGame/Field/FieldTestKit.h"

#include <algorithm>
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
        PutTableText(
            FIELD_DATA_PACKAGE,
            "Table DATA_MAP\nColumn text NAME\nRow \"TST_0030\"\nRow \"TST_0010\"\nRow \"TST_0020\"\nEnd\n");
        ASSERT_TRUE(Field->Tables.Maps.Load(FIELD_DATA_PACKAGE, TEXT("DATA_MAP")));
        Field->Tables.Maps.SortByText(1);
    }
    static FQuorMapMemoryRecord Record(int32 V) { return {{V, V + 1, V + 2, V + 3}}; }
};

TEST_F(FieldStateTest, ShortBuffersAreRefusedAndChangeNothing)
{
    Field->SetIntWork(0, 0, 11);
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
            EXPECT_EQ(Buffer[4], 11);
            // Bytes past the block are the caller's.
            EXPECT_TRUE(std::all_of(Buffer.begin() + FIELD_STATE_SIZE, Buffer.end(),
                                    [](uint8 B) { return B == 0xCD; }));
        }

        std::vector<uint8> In(Size, 0);
        Field->bRestorePlayerAfterLoad = false;
        EXPECT_EQ(Field->LoadFieldState(In), Result);
        EXPECT_EQ(Field->GetIntWork(0, 0), Result ? 0 : 11);
        EXPECT_EQ(Field->bRestorePlayerAfterLoad, Result == 1);
        Field->ResetFieldState();
        Field->SetIntWork(0, 0, 11);
    }
}

TEST_F(FieldStateTest, SaveThenLoadReproducesTheBlock)
{
    Field->CurrentMapName = TEXT("TST_0010");
    Field->SetIntWork(15, 255, -5);
    Field->SetBoolWork(0, 3, true);
    Field->SetActorWork(FIELD_ACTOR_WORK_COUNT - 1, 77);
    Field->GetEnemyRecordByIndex(255)->AIValues[9] = 31;
    Field->StoreMapMemoryRecord(7, Record(70));
    FQuorFieldState& S = Field->GetState();
    S.Gap0[3] = 0x5A;
    S.Gap1[7] = 0xA5;
    S.Enemies[4].Reserved0 = 1234;
    std::vector<uint8> Saved(FIELD_STATE_SIZE);
    ASSERT_EQ(Field->SaveFieldState(Saved), 1);

    // The block is little-endian at its fixed offsets.
    EXPECT_EQ(int32(appLoadLittle32(&Saved[0])), -1);
    EXPECT_EQ(int32(appLoadLittle32(&Saved[4 + 4 * (15 * 256 + 255)])), -5);
    EXPECT_EQ(appLoadLittle32(&Saved[16388]), 0x8u);
    EXPECT_EQ(appLoadLittle32(&Saved[20484 + 4 * 9370]), 77u);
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
    Other->CurrentMapName = TEXT("TST_0010");
    ASSERT_EQ(Other->SaveFieldState(Again), 1);
    EXPECT_EQ(Again, Saved);
}

TEST_F(FieldStateTest, TheMapNameIsWrittenAndReadWithinItsField)
{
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
    std::vector<uint8> Junk(FIELD_STATE_SIZE, 0x11);
    ASSERT_EQ(Field->LoadFieldState(Junk), 1);
    ASSERT_TRUE(Field->Tables.ActorModels.Load(FIELD_DATA_PACKAGE, TEXT("ACTOR_MODEL")));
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
    const FName Name = Kept->GetFName();
    Field->KeepObject(Kept);
    Field->KeepObject(Kept);
    EXPECT_EQ(Field->GetKeptObjects().size(), 1u);
    UObject::CollectGarbage();
    EXPECT_NE(FindObject<UQuorBinaryResource>(GetTransientPackage(), Name.ToString()), nullptr);
    // Without a request the list stays.
    Field->ReleaseKeptObjects();
    EXPECT_EQ(Field->GetKeptObjects().size(), 1u);
    Field->bReleaseRequested = true;
    Field->ReleaseKeptObjects();
    EXPECT_FALSE(Field->bReleaseRequested);
    UObject::CollectGarbage();
    EXPECT_EQ(FindObject<UQuorBinaryResource>(GetTransientPackage(), Name.ToString()), nullptr);
}
} // namespace
