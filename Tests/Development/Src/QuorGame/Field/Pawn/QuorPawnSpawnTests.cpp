/*
 * Checks how dummies placed in a field level turn into pawns, using small tables written as text.
 * The fixture loads the global model tables, then the sets of one map, then an empty level. The
 * tests place dummies whose kind and id select a set row, call a spawn function and compare the
 * pawn with that row. Tables, remap, actor flags, enemy records and registered actors live in
 * Field, so a spawn sees what earlier ones in the same test left there.
 */
#include "FieldTableBuilder.h"
#include "PawnTestKit.h"

#include "Development/Src/QuorGame/Field/Pawn/QuorFieldColumns.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorPawnSpawn.h"

namespace
{
// Sorted ACTOR_MODEL: ALIASED 0, NOMESH 1, NPC_A 2, NPC_B 3, THIN 4.
class PawnSpawnTest : public FPawnWorldTest
{
protected:
    void SetUp() override
    {
        FPawnWorldTest::SetUp();
        // The odd rows steer the cases: THIN reaches PROP_THIN with radius 0, NOMESH has "0" as
        // its third cell, and ALIASED carries 9s that must not show up in a pawn.
        PutTableText(
            FIELD_DATA_PACKAGE,
            ModelTables({R"(0 "NPC_A" - "PROP_A" 0 1 2 3 4)", R"(1 "NPC_B" - "PROP_B" 0 5 6 7 8)",
                         R"(2 "ALIASED" - "PROP_A" 2 9 9 9 9)", R"(3 "THIN" - "PROP_THIN" 0 0 0 0 0)",
                         R"(4 "NOMESH" "0" "PROP_A" 0 0 0 0 0)"},
                        {R"(0 "PROP_A" 30 80 11 "0" -1)", R"(1 "PROP_B" 40 90 22 "1" 12)",
                         R"(2 "PROP_THIN" 0 50 33 "0" -1)"}));
        Field->Tables.LoadGlobalTables();
        Field->ResetFieldState();
        // Written after the reset, so the reset cannot undo it. The value is a position in the
        // sorted table, not a row's first cell: 3 means NPC_B here, although the row that starts
        // with 3 is THIN.
        Field->GetState().ModelRemap[2] = 3; // ALIASED's slot shows NPC_B
        // The set names start with the prefix that LoadMapSets takes, while a row's first cell is
        // the full level name. NPC ids 1 and 5 share work slot 100 on purpose.
        PutTableText(
            TEXT("TST_0010_DATA_000"),
            MakeTableText("TST_0010_NPC_SET", 21, NpcColumns(),
                          {R"("TST_0010_MP0" - 1 1 "NPC_A" 1 100 1 0 1 7 8 0 0 - - 55 66)",
                           R"("TST_0010_MP0" - 1 2 "ALIASED" 0 101 0 0 0 0 0 0 0 - - 0 0)",
                           R"("TST_0010_MP0" - 1 3 "THIN" 0 102 0 0 0 0 0 0 0 - - 0 0)",
                           R"("TST_0010_MP0" - 1 4 "NOMESH" 0 103 0 0 0 0 0 0 0 - - 0 0)",
                           R"("TST_0010_MP0" - 1 5 "NPC_B" 0 100 0 1 0 9 9 0 0 - - 0 0)"}) +
                MakeTableText(
                    "TST_0010_OBJ_SET", 21, NpcColumns(),
                    {R"("TST_0010_MP0" - 2 1 "NPC_A" 0 200 0 1 1 0 0 1 1 "Phase_Closed" "Opened" 0 0)"}) +
                MakeTableText("TST_0010_ENE_SET", 30,
                              {{1, "text"},
                               {2, "cond"},
                               {3, "int"},
                               {4, "text"},
                               {5, "text"},
                               {6, "text"},
                               {7, "text"},
                               {10, "int"},
                               {27, "u16"},
                               {28, "u16"},
                               {29, "text"},
                               {30, "byte"}},
                              {R"("TST_0010_MP0" - 3 "NPC_A" "ATK" - "SKIPPED" 77 20 60 - 1)",
                               R"("TST_0010_MP0" - 4 "NPC_B" - - - 0 0 60 - 0)",
                               R"("TST_0010_MP0" - 5 "NPC_B" - - - 0 20 60 "AREA" 0)"}));
        Field->Tables.LoadMapSets(TEXT("TST_0010"));
        Level = ConstructObject<ULevel>(World, FName(TEXT("TST_0010_MP0")));
        Level->LevelName = FName(TEXT("TST_0010_MP0"));
    }
    static std::vector<FTableColumn> NpcColumns()
    {
        // Cells of a row fill these columns in order, and the numbers skip 8, 10 and 11. So the
        // eighth cell is column 9, and the 7 and 8 of the first NPC row are columns 14 and 15.
        return {{1, "text"},  {2, "cond"},  {3, "int"},   {4, "int"},   {5, "text"},  {6, "byte"},
                {7, "int"},   {9, "byte"},  {12, "byte"}, {13, "byte"}, {14, "byte"}, {15, "byte"},
                {16, "byte"}, {17, "byte"}, {18, "text"}, {19, "text"}, {20, "int"},  {21, "int"}};
    }
    // Adds the dummy to Level as well as to the world, because the level pass is handed Level.
    // Kind 0 serves for enemies and goes with Spawn_FieldObject, the OBJKIND values with
    // Spawn_FieldCharacter.
    AQuorPawnFieldDummyBase* PlaceDummy(uint8 Kind, int32 Id, FVector Where = FVector(100, 200, 44))
    {
        auto* Dummy = World->SpawnActor<AQuorPawnFieldDummyBase>();
        Dummy->DummyKind = Kind;
        Dummy->DummyId = Id;
        Dummy->Location = Where;
        Dummy->Rotation = FRotator(0, 1000, 0);
        Level->Actors.push_back(Dummy);
        return Dummy;
    }
    ULevel* Level = nullptr;
};

TEST_F(PawnSpawnTest, LevelSetUpReplacesEveryDummyAndDestroysIt)
{
    AQuorPawnFieldDummyBase* Npc = PlaceDummy(OBJKIND_Npc, 1);
    AQuorPawnFieldDummyBase* Missing = PlaceDummy(OBJKIND_Treasure, 9);
    AQuorPawnFieldDummyBase* Enemy = PlaceDummy(0, 3, FVector(-50, 0, 44));
    auto* Volume = World->SpawnActor<AQuorFieldVolumeRndPos>();
    Level->Actors.push_back(Volume);
    Spawn_ReplaceLevelDummies(Level, TEXT("TST_0010_MP0"));
    for (AQuorPawnFieldDummyBase* D : {Npc, Missing, Enemy})
        EXPECT_TRUE(D->bDeleteMe) << "every dummy goes, with or without a pawn";
    EXPECT_EQ(Field->RandomVolumes.size(), 1u);
    // Two pawns from three dummies, since no object row has id 9. They are registered in the order
    // of the level's actors, so index 0 is the NPC and index 1 the enemy.
    ASSERT_EQ(Field->RegisteredActors.size(), 2u);
    auto* NpcPawn = Cast<AQuorPawnFieldActor>(Field->RegisteredActors[0]);
    auto* EnemyPawn = Cast<AQuorPawnFieldEnemy>(Field->RegisteredActors[1]);
    ASSERT_NE(NpcPawn, nullptr);
    ASSERT_NE(EnemyPawn, nullptr);
    EXPECT_EQ(NpcPawn->Location, FVector(100, 200, 44));
    EXPECT_EQ(NpcPawn->Rotation.Yaw, 1000);
    EXPECT_EQ(NpcPawn->PawnKind, OBJKIND_Npc);
    EXPECT_EQ(NpcPawn->PawnId, 1);
    EXPECT_EQ(NpcPawn->WorkSlot, 100);
    EXPECT_EQ(NpcPawn->ModeValue, 2);
    EXPECT_EQ(NpcPawn->StateName, FName(TEXT("InitAI")));
    EXPECT_FLOAT_EQ(NpcPawn->CollisionRadius, 30.0f);
    EXPECT_FLOAT_EQ(NpcPawn->CollisionHeight, 80.0f);
    EXPECT_EQ(EnemyPawn->Location, FVector(-50, 0, 44));
    EXPECT_EQ(EnemyPawn->PawnId, 3);
}

TEST_F(PawnSpawnTest, ModelRowsFollowTheAliasAndGiveTheParameters)
{
    struct FCase
    {
        const char* What;
        int32 Id;
        // Position in the sorted model table after the remap: ALIASED sorts to 0, but its pawn
        // must report 3.
        int32 ModelRow;
        int32 FirstModelParam; // model column 17
        int32 PropertyParam6;
        uint32 Flags;
        // A pawn without a mesh is still returned to the caller, but it is left out of
        // RegisteredActors.
        bool bRegistered;
    } Cases[] = {
        {"Plain", 1, 2, 1, 11, 0, true},
        {"Aliased", 2, 3, 5, 22, 0, true}, // NPC_B's row and its property PROP_B
        {"ZeroRadius", 3, 4, 0, 33, FIELDPAWN_ThinCollision, true},
        {"NoMesh", 4, 1, 0, 11, FIELDPAWN_NoMesh, false},
    };
    for (const FCase& C : Cases)
    {
        Field->RegisteredActors.clear();
        AQuorPawnFieldBase* Pawn = Spawn_FieldCharacter(TEXT("TST_0010_MP0"), PlaceDummy(OBJKIND_Npc, C.Id));
        ASSERT_NE(Pawn, nullptr) << C.What;
        EXPECT_EQ(Pawn->ModelRow, C.ModelRow) << C.What;
        ASSERT_EQ(Pawn->Params.size(), 26u + 4u + 2u) << C.What; // properties 4-29, model 17-20, two values
        // Params opens with property column 4, so index 2 is column 6. The property values fill 0
        // to 25, the model columns 26 to 29, and the set's two values end up at 30 and 31.
        EXPECT_EQ(Pawn->Params[2], C.PropertyParam6) << C.What;
        EXPECT_EQ(Pawn->Params[26], C.FirstModelParam) << C.What;
        EXPECT_EQ(Pawn->Flags1 & (FIELDPAWN_ThinCollision | FIELDPAWN_NoMesh), C.Flags) << C.What;
        EXPECT_EQ(Field->RegisteredActors.size(), C.bRegistered ? 1u : 0u) << C.What;
    }
    // The NPC set's two values reach the pawn; PROP_B's "1" set-up takes the battle unit.
    AQuorPawnFieldBase* Plain = Spawn_FieldCharacter(TEXT("TST_0010_MP0"), PlaceDummy(OBJKIND_Npc, 1));
    EXPECT_EQ(Plain->Params[30], 55);
    EXPECT_EQ(Plain->Params[31], 66);
    EXPECT_EQ(Plain->AIValue, 0) << "PROP_A: placed by its property row";
    // Id 2 is ALIASED, whose own row names PROP_A. Getting 12 shows that the property is looked up
    // from the remapped row, since PROP_B holds that number.
    EXPECT_EQ(Spawn_FieldCharacter(TEXT("TST_0010_MP0"), PlaceDummy(OBJKIND_Npc, 2))->AIValue, 12);
    EXPECT_EQ(Spawn_FieldCharacter(TEXT("TST_0010_MP0"), PlaceDummy(OBJKIND_Npc, 42)), nullptr);
    EXPECT_EQ(Spawn_FieldCharacter(TEXT("TST_0099_MP0"), PlaceDummy(OBJKIND_Npc, 1)), nullptr);
}

TEST_F(PawnSpawnTest, ActorFlagEntryIsFilledOnTheFirstUseOfItsSlot)
{
    Spawn_FieldCharacter(TEXT("TST_0010_MP0"), PlaceDummy(OBJKIND_Npc, 1));
    ASSERT_GT(Field->ActorFlagEntries.size(), 100u);
    // Columns 14 and 15 go in at bits 8 and 16: 7 << 8 is 0x700 and 8 << 16 is 0x80000, so with
    // the low bits 0xB the entry is 0x8070B.
    EXPECT_EQ(Field->ActorFlagEntries[100], 0x1u | 0x2u | 0x8u | (7u << 8) | (8u << 16));
    Spawn_FieldCharacter(TEXT("TST_0010_MP0"), PlaceDummy(OBJKIND_Npc, 5)); // the same slot, other columns
    // Id 5 has 9 in both columns, so a second fill would show 0x900 and 0x90000. The first spawn's
    // value has to stay.
    EXPECT_EQ(Field->ActorFlagEntries[100], 0x1u | 0x2u | 0x8u | (7u << 8) | (8u << 16));
    AQuorPawnFieldBase* Chest = Spawn_FieldCharacter(TEXT("TST_0010_MP0"), PlaceDummy(OBJKIND_Treasure, 1));
    ASSERT_NE(Chest, nullptr);
    EXPECT_EQ(Field->ActorFlagEntries[200], 0x1u | 0x4u | 0x8u | 0x10u | 0x20u);
    EXPECT_EQ(Chest->StateName, FName(TEXT("InitAI"))) << "sent to its first AI state last";
    EXPECT_EQ(Chest->SecondName, FName(TEXT("Opened")));
}

TEST_F(PawnSpawnTest, EnemiesStartFreshOrComeBackFromTheirRecords)
{
    struct FCase
    {
        const char* What;
        bool bKeepStates;
        // Flags put in the record before the spawn. StoredState must be gone afterwards, even when
        // the state is restored, and the defeated case adds Bit20 and 0x10000000, which have to be
        // dropped as well.
        uint32 RecordFlags;
        int32 RecordValue;
        int32 AIValue;
        uint32 FlagsAfter;
        uint32 Flags2;
    } Cases[] = {
        {"Fresh", false, 0, 0, PAWN_AI_VALUE_FRESH, 0, 0},
        {"StoredButNotKept", false, PAWNRECORD_StoredState, 3, PAWN_AI_VALUE_FRESH, 0, 0},
        {"StoredDefeated", true,
         PAWNRECORD_StoredState | PAWNRECORD_Defeated | PAWNRECORD_Bit20 | 0x10000000u, 3,
         PAWN_AI_VALUE_DEFEATED, PAWNRECORD_Defeated & PAWNRECORD_KeepMask, 0},
        {"StoredAlive", true, PAWNRECORD_StoredState | PAWNRECORD_FlagB, 3, 3, PAWNRECORD_FlagB, 0x2},
    };
    for (const FCase& C : Cases)
    {
        // Keeping states takes both this flag and a jump of JUMP_NEW_MAP_I. The jump is the same
        // in all cases, so the flag is what turns keeping off for StoredButNotKept.
        Field->EncounterActive = C.bKeepStates ? 1 : 0;
        Field->JumpKind = JUMP_NEW_MAP_I;
        FQuorEnemyRecord* Record = Field->GetEnemyRecordByIndex(4);
        *Record = FQuorEnemyRecord{};
        Record->StateFlags = C.RecordFlags;
        Record->PawnValue = C.RecordValue;
        Record->Location[0] = 500.0f;
        AQuorPawnFieldBase* Pawn = Spawn_FieldObject(TEXT("TST_0010_MP0"), PlaceDummy(0, 4));
        ASSERT_NE(Pawn, nullptr) << C.What;
        EXPECT_EQ(Pawn->AIValue, C.AIValue) << C.What;
        EXPECT_EQ(Pawn->Flags2, C.Flags2) << C.What;
        // Row 4 has 0 in column 27 while its model's PROP_B has radius 40, so the flag has to come
        // from the set's value.
        EXPECT_EQ(Pawn->Flags1 & FIELDPAWN_ThinCollision, FIELDPAWN_ThinCollision) << C.What << ": radius 0";
        if (C.AIValue == PAWN_AI_VALUE_FRESH)
        {
            EXPECT_EQ(Record->Reserved0, 4) << C.What;
            EXPECT_EQ(Record->PawnValue, PAWN_AI_VALUE_FRESH) << C.What;
            EXPECT_EQ(Record->StateFlags, 0u) << C.What;
        }
        else
        {
            EXPECT_EQ(Record->StateFlags, C.FlagsAfter) << C.What;
            EXPECT_FLOAT_EQ(Pawn->Location.X, 500.0f) << C.What << ": restored from the record";
            EXPECT_EQ(Pawn->RecordFlags, C.FlagsAfter) << C.What;
        }
    }
}

TEST_F(PawnSpawnTest, EnemyNamesAndVolumesComeFromTheSet)
{
    AQuorPawnFieldBase* Pawn = Spawn_FieldObject(TEXT("TST_0010_MP0"), PlaceDummy(0, 3));
    ASSERT_NE(Pawn, nullptr);
    ASSERT_EQ(Pawn->AssetNames.size(), 4u);
    // Made from the model label, "_A_" and the cell ATK. The next cell is absent, which ends the
    // reading, so the row's SKIPPED must not appear at index 2.
    EXPECT_EQ(Pawn->AssetNames[0], FName(TEXT("NPC_A_A_ATK")));
    EXPECT_EQ(Pawn->AssetNames[1], FName(TEXT("None")));
    EXPECT_EQ(Pawn->AssetNames[2], FName(TEXT("None"))) << "not read after an absent name";
    EXPECT_EQ(Pawn->Params[0], 77);

    // A set row naming a registered volume puts the enemy in it.
    auto* Volume = World->SpawnActor<AQuorFieldVolumeRndPos>(FName(TEXT("AREA")));
    Volume->BrushPolys = MakeBoxBrush(FVector(10, 10, 10));
    Volume->Location = FVector(3000, 0, 0);
    Field->RegisterFieldVolume(TEXT("TST_0010_MP0"), Volume);
    AQuorPawnFieldBase* Placed = Spawn_FieldObject(TEXT("TST_0010_MP0"), PlaceDummy(0, 5));
    ASSERT_NE(Placed, nullptr);
    // The box reaches 10 to either side of its location, so X may lie anywhere from 2990 to 3010.
    // Z is not random: it must be the box's top, 0 + 10.
    EXPECT_NEAR(Placed->Location.X, 3000.0f, 10.0f + 1e-3f);
    EXPECT_FLOAT_EQ(Placed->Location.Z, 10.0f);
    EXPECT_TRUE(Placed->Flags1 & FIELDPAWN_RandomPlaced);
    EXPECT_EQ(Spawn_FieldObject(TEXT("TST_0010_MP0"), PlaceDummy(0, 99)), nullptr);
}

TEST_F(PawnSpawnTest, KeptEnemyIsReusedDuringAnEventHold)
{
    Field->EncounterActive = 1;
    Field->JumpKind = JUMP_NEW_MAP_I;
    AQuorPawnFieldBase* First = Spawn_FieldObject(TEXT("TST_0010_MP0"), PlaceDummy(0, 4));
    Field->EventHoldFlag = 1;
    // While states are kept and an event hold is on, the spawn hands back the pawn made earlier
    // instead of a second one.
    EXPECT_EQ(Spawn_FieldObject(TEXT("TST_0010_MP0"), PlaceDummy(0, 4)), First);
    Field->JumpKind = JUMP_NEW_MAP_R; // a new map: states are not kept
    EXPECT_NE(Spawn_FieldObject(TEXT("TST_0010_MP0"), PlaceDummy(0, 4)), First);
}

TEST_F(PawnSpawnTest, KismetReferencesMoveFromTheDummyToThePawn)
{
    auto* Sequence = ConstructObject<USequence>();
    auto* Var = ConstructObject<USeqVar_Object>(Sequence);
    auto* Action = ConstructObject<USequenceAction>(Sequence);
    auto* EnemyVar = ConstructObject<USeqVar_Object>(Sequence);
    AQuorPawnFieldDummyBase* Dummy = PlaceDummy(OBJKIND_Npc, 1);
    AQuorPawnFieldDummyBase* Quiet = PlaceDummy(0, 4); // its row does not redirect
    Var->ObjValue = Dummy;
    Action->Targets = {Dummy, Quiet};
    EnemyVar->ObjValue = Quiet;
    AQuorPawnFieldBase* Pawn = Spawn_FieldCharacter(TEXT("TST_0010_MP0"), Dummy);
    AQuorPawnFieldBase* Enemy = Spawn_FieldObject(TEXT("TST_0010_MP0"), Quiet);
    ASSERT_NE(Enemy, nullptr);
    EXPECT_EQ(Var->ObjValue, Pawn);
    EXPECT_EQ(Action->Targets[0], Pawn);
    EXPECT_EQ(Action->Targets[1], Quiet);
    EXPECT_EQ(EnemyVar->ObjValue, Quiet);
    // Column 30 of the enemy row decides: id 3 has 1 and is redirected, id 4 has 0 and is not. The
    // variable must point at the dummy before the spawn, which is when references are swapped.
    AQuorPawnFieldDummyBase* Loud = PlaceDummy(0, 3);
    EnemyVar->ObjValue = Loud;
    AQuorPawnFieldBase* Redirected = Spawn_FieldObject(TEXT("TST_0010_MP0"), Loud);
    EXPECT_EQ(EnemyVar->ObjValue, Redirected);
}

TEST_F(PawnSpawnTest, ColumnReadersAnswerZeroForAbsentColumnsAndRows)
{
    Field->Tables.EnemySet.SetRow(0);
    EXPECT_EQ(FieldColumn_EnemyId(), 3);
    EXPECT_STREQ(FieldColumn_EnemyModelLabel(), "NPC_A");
    EXPECT_EQ(FieldColumn_EnemyPlaceValue(), 0) << "column 9 is absent";
    EXPECT_EQ(FieldColumn_EnemyVolume(), nullptr) << "no text";
    Field->Tables.EnemySet.SetRow(100); // no row
    EXPECT_EQ(FieldColumn_EnemyId(), 0);
    EXPECT_EQ(FieldColumn_EnemyModelLabel(), nullptr);
    EXPECT_EQ(FieldColumn_EnemyDetailBattleUnit(), 0) << "a table never loaded";
    // The readers reach the tables through this global and must answer 0 without it. The check in
    // between is an EXPECT, because a failed ASSERT would return before the pointer is put back.
    GQuorField = nullptr;
    EXPECT_EQ(FieldColumn_NpcWorkSlot(), 0);
    GQuorField = Field;
    EXPECT_GE(FIELD_COLUMN_READER_COUNT, 100);
}
} // namespace
