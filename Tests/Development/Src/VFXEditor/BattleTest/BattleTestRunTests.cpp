/*
 * Checks battle test runs and saved slots by what they leave behind: words in the sequence sheet,
 * play requests on the battle actor and keys in the settings file. Run cases build a record and a
 * pawn table, start the sequence, then read the sheet and the actor. Several fill the sheet with a
 * marker byte first, so that a word the run skipped can be told from one it wrote. Slot cases go
 * through the real file and unload the cached copy whenever the next read has to come from disk.
 * The last cases check the number conversions alone and need no run.
 */
#include "BattleTestRunTestKit.h"

#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Particle/VFXAbstractClass.h"

#include <cstddef>
#include <fstream>
#include <sstream>

namespace
{
// Records are initialised through the same call each time, so a test states just the fields that
// differ from the defaults.
FVorlBattleTestRecord NewRecord()
{
    FVorlBattleTestRecord R;
    InitBattleTestRecord(R);
    return R;
}

std::string ReadText(const std::filesystem::path& Path)
{
    std::ifstream In(Path);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
}
} // namespace

// ---------------------------------------------------------------------------
// Placement

TEST_F(FBattleTestRunTest, PlacingAPawnMovesItAndItsSavedPlaceWithoutDrift)
{
    AQuorPawnBase* Pawn = World->SpawnActor<AQuorPawnBase>();
    ASSERT_NE(Pawn, nullptr);
    Pawn->GroundOffset = 30.0f;
    Pawn->HeightOffset = 10.0f;
    // The second pass starts from an already placed pawn, so an offset added on top of the earlier
    // result would show as drift.
    for (int32 Pass = 0; Pass < 2; ++Pass)
    {
        PlaceBattleTestPawn(Pawn, FVector(120.0f, -40.0f, 999.0f), FRotator(0, 4096, 0));
        // The 999 passed in as height is not kept: the pawn ends at 20, which is the ground offset
        // of 30 less the height offset of 10.
        EXPECT_EQ(Pawn->Location, FVector(120.0f, -40.0f, 20.0f)) << Pass;
        EXPECT_EQ(Pawn->SavedLocation, Pawn->Location);
        EXPECT_EQ(Pawn->BaseLocation, Pawn->Location);
        EXPECT_EQ(Pawn->Rotation, FRotator(0, 4096, 0));
        EXPECT_EQ(Pawn->SavedRotation, FRotator(0, 4096, 0));
    }
    PlaceBattleTestPawn(nullptr, FVector(), FRotator()); // nothing to place
}

// ---------------------------------------------------------------------------
// The run

TEST_F(FBattleTestRunTest, EnabledRowsTakeAnActionAndAnEndRowAndOthersOneEndRow)
{
    // Each unwritten word now reads 0x11111111, which the checks below use to find words the run
    // left alone.
    FillSheet(Sequence, 0x11);
    FVorlBattleTestRecord R = NewRecord();
    R.HitLevel = 0x1203;
    R.Prims[2] = {.Enabled = 1, .Unit0 = 1, .Unit1 = 6, .bIsActor = 1, .Package = TEXT("EF_A"),
                  .Vorl = TEXT("1234_attack"), .HitInfo = 2, .CriticalTrigger = 1, .MultiHit = 2, .Delivery = 3};
    R.Prims[5] = {.Enabled = 1, .Unit0 = 1, .Unit1 = 6, .bIsActor = 0, .Package = TEXT("EF_B"),
                  .Vorl = TEXT("attack"), .HitInfo = 0, .CriticalTrigger = 0, .MultiHit = 3, .Delivery = 7};
    // Indexed by unit number: units 1 and 6 are the ones both enabled rows name, and the other
    // entries stay null.
    FVorlBattleTestPawns Pawns{};
    AQuorPawnBase* One = World->SpawnActor<AQuorPawnBase>();
    AQuorPawnBase* Six = World->SpawnActor<AQuorPawnBase>();
    Pawns[1] = One;
    Pawns[6] = Six;
    int32 Stops = 0;
    ASSERT_TRUE(RunBattleTestSequence(R, Pawns, [&] { ++Stops; }));
    EXPECT_EQ(Stops, 1);

    // Ten record rows become twelve sheet rows. Rows 0 and 1 give one end row each (-1), row 2
    // gives an action (0) and an end at 2 and 3, rows 3 and 4 fill 4 and 5, row 5 gives 6 and 7,
    // and rows 6 to 9 fill 8 to 11.
    const int32 Kinds[] = {-1, -1, 0, -1, -1, -1, 0, -1, -1, -1, -1, -1};
    for (int32 Row = 0; Row < 12; ++Row)
        EXPECT_EQ(Word(Sequence, Row, 0), Kinds[Row]) << Row;
    EXPECT_EQ(Word(Sequence, 12, 0), 0x11111111) << "rows after the list stay";

    struct FRowCase
    {
        int32 Row, Hit, Critical, Delivery;
    };
    // Hit is stored one higher than the record's HitInfo, so 2 gives 3 and 0 gives 1. Delivery 3
    // is stored as 11, while delivery 7 writes nothing and leaves the marker in place.
    for (const FRowCase& C : {FRowCase{2, 3, 1, 11}, FRowCase{6, 1, 0, 0x11111111}})
    {
        EXPECT_EQ(Word(Sequence, C.Row, 0x38), C.Hit) << C.Row;
        EXPECT_EQ(Word(Sequence, C.Row, 0x3C), C.Critical) << C.Row;
        EXPECT_EQ(Word(Sequence, C.Row, 0x44), C.Critical) << C.Row;
        EXPECT_EQ(Word(Sequence, C.Row, 0x50), C.Delivery) << C.Row;
        EXPECT_EQ(Word(Sequence, C.Row, 0x78), -1) << C.Row;
        EXPECT_EQ(Word(Sequence, C.Row, 0x40), 0x11111111) << "word 16 is not written";
    }

    AVFXBattleActor* Actor = FVFXVorlManager::GetBattleActor();
    ASSERT_NE(Actor, nullptr);
    ASSERT_EQ(Actor->PlayRequests.size(), 2u);
    const FVorlPlayParam& A = Actor->PlayRequests[0];
    EXPECT_EQ(A.VorlName, FString(TEXT("EF_A.1234_attack")));
    // The id is the number that leads the Vorl name, 1234 from "1234_attack". The plain "attack"
    // of the second request has none and gives -1.
    EXPECT_EQ(A.ArtsSkillId, 1234);
    EXPECT_EQ(A.Caster, One);
    EXPECT_EQ(A.Target, Six);
    // MultiHit 2 selects the even bits; the second request's MultiHit 3 selects the odd ones,
    // 0xAAAAAAAA.
    EXPECT_EQ(A.HitMask, 0x55555555u);
    EXPECT_EQ(A.vfxReaction, 3);
    // Just the low byte of the record's 0x1203 arrives.
    EXPECT_EQ(A.HitLevel, 0x03);
    EXPECT_EQ(A.SeqIdx, 0);
    EXPECT_EQ(A.ActionIdx, 0);
    // The mask looks at bits 2 and 3 alone: bit 2 must be set and bit 3 clear.
    EXPECT_EQ(A.PlayFlags & 0xCu, 0x4u);
    // Compares addresses: the request points at the sheet's own row rather than at a copy, so the
    // sheet's storage must not be resized while requests are in use.
    EXPECT_EQ(A.SequenceCommand, reinterpret_cast<int32*>(Set->Sheets[size_t(Sequence)].GetRow(2)));
    const FVorlPlayParam& B = Actor->PlayRequests[1];
    EXPECT_EQ(B.ArtsSkillId, -1);
    // bIsActor is 0 in this row, which swaps the two units, so unit 6 is the caster and unit 1 the
    // target.
    EXPECT_EQ(B.Caster, Six) << "row 5's second unit acts";
    EXPECT_EQ(B.Target, One);
    EXPECT_EQ(B.HitMask, 0xAAAAAAAAu);
    EXPECT_EQ(B.SequenceCommand, reinterpret_cast<int32*>(Set->Sheets[size_t(Sequence)].GetRow(6)));

    EXPECT_TRUE(Actor->IsCommandSeqRunning());
    EXPECT_EQ(Actor->CurrentIndex, 0);
    // SetUp left the hold at 1, so a started run is what released it.
    EXPECT_EQ(GVorlEditorHold, 0);
}

// The caster's sizes come from the named members of its equipment rows
// whatever the record's weapon number; the target's are left.
TEST_F(FBattleTestRunTest, TheCastersWeaponSizesLeftAtZeroComeFromItsEquipmentRows)
{
    const int32 Equipment = AddSheet(TEXT("equipment_model"), 24, 2);
    // A read from the wrong row or offset would return 0x7F7F7F7F and miss the expected sizes by
    // far.
    FillSheet(Equipment, 0x7F);
    // This reference stays valid because no sheet is added after it is taken.
    FQuorPlanSheet& Sheet = Set->Sheets[size_t(Equipment)];
    for (int32 M = 0; M < 2; ++M)
    {
        FQuorPlanMember Member;
        Member.Column = M + 1;
        // The two members sit at byte offsets 4 and 8, matching the two stores into row 1 below.
        Member.Offset = 4 + 4 * M;
        Member.Extent = 1;
        Member.Min = INT32_MIN;
        Member.Max = INT32_MAX;
        Member.Type = QPMT_SInt;
        Member.MemberName = M == 0 ? TEXT("km_size_a") : TEXT("km_size_b");
        Sheet.Members.push_back(Member);
    }
    Sheet.MemberCount = 2;
    // Sizes are stored in tenths: 125 becomes 12.5 and 40 becomes 4.0.
    appStoreLittle32(Sheet.GetRow(1) + 4, 125);
    appStoreLittle32(Sheet.GetRow(1) + 8, 40);

    FVorlBattleTestRecord R = NewRecord();
    R.ActorWeaponNo = 3;
    R.Prims[0] = {.Enabled = 1, .Unit0 = 0, .Unit1 = 5, .bIsActor = 1, .Package = TEXT("EF_A"), .Vorl = TEXT("a")};
    FVorlBattleTestPawns Pawns{};
    auto* Caster = World->SpawnActor<AQuorPawnBase>();
    auto* Target = World->SpawnActor<AQuorPawnBase>();
    // Slots 0 and 2 get a model row and slot 1 keeps its default, so a gap in the middle must not
    // stop the slots after it from being read.
    Caster->WeaponSlots.resize(3);
    Caster->WeaponSlots[0].ModelRow = 1;
    Caster->WeaponSlots[2].ModelRow = 1;
    Target->WeaponSlots.resize(1);
    Target->WeaponSlots[0].ModelRow = 1;
    Pawns[0] = Caster;
    Pawns[5] = Target;
    ASSERT_TRUE(RunBattleTestSequence(R, Pawns, nullptr));
    const FVorlPlayParam& Request = FVFXVorlManager::GetBattleActor()->PlayRequests.at(0);
    EXPECT_FLOAT_EQ(Request.EquipLengthA[0], 12.5f);
    EXPECT_FLOAT_EQ(Request.EquipLengthB[0], 4.0f);
    EXPECT_EQ(Request.EquipLengthA[1], 0.0f) << "slot 1 holds no item";
    EXPECT_FLOAT_EQ(Request.EquipLengthA[2], 12.5f);
    // The caster has three slots, so the fourth entry has nothing to read and stays zero.
    EXPECT_EQ(Request.EquipLengthA[3], 0.0f);
    EXPECT_EQ(Request.EquipLengthC[0], 0.0f);
}

// With no row enabled, each of the ten record rows writes a single end row, so sheet row 10 is the
// first one untouched.
TEST_F(FBattleTestRunTest, ARunWithNoRowEndsTenRowsAndStillStarts)
{
    FillSheet(Sequence, 0x22);
    ASSERT_TRUE(RunBattleTestSequence(NewRecord(), FVorlBattleTestPawns{}, nullptr));
    for (int32 Row = 0; Row < 10; ++Row)
        EXPECT_EQ(Word(Sequence, Row, 0), -1) << Row;
    EXPECT_EQ(Word(Sequence, 10, 0), 0x22222222);
    AVFXBattleActor* Actor = FVFXVorlManager::GetBattleActor();
    ASSERT_NE(Actor, nullptr);
    EXPECT_TRUE(Actor->PlayRequests.empty());
    EXPECT_TRUE(Actor->IsCommandSeqRunning());
}

TEST_F(FBattleTestRunTest, ASecondRunWhileTheBattleActorLivesDoesNothing)
{
    FVorlBattleTestRecord R = NewRecord();
    R.Prims[0].Enabled = 1;
    ASSERT_TRUE(RunBattleTestSequence(R, FVorlBattleTestPawns{}, nullptr));
    // The first run cleared the hold. Setting it again shows whether the refused run touches it.
    GVorlEditorHold = 1;
    R.Prims[1].Enabled = 1;
    int32 Stops = 0;
    // The refusal comes before any side effect: no stop callback, no change to the hold and no
    // request for the newly enabled second row.
    EXPECT_FALSE(RunBattleTestSequence(R, FVorlBattleTestPawns{}, [&] { ++Stops; }));
    EXPECT_EQ(Stops, 0);
    EXPECT_EQ(GVorlEditorHold, 1);
    EXPECT_EQ(FVFXVorlManager::GetBattleActor()->PlayRequests.size(), 1u);
    EXPECT_FALSE(CanStageBattleTestUnits());
}

TEST_F(FBattleTestRunTest, TenRowsPastTheSheetsEndAreWrittenUpToItsLastRow)
{
    FQuorPlanSheet& Short = Set->Sheets[size_t(Sequence)];
    // Row count, bytes and labels shrink together, because a row count larger than the storage
    // would let row access run past its end.
    Short.RowCount = 5;
    Short.Rows.resize(SequenceRowBytes * 5);
    Short.Labels.resize(5);
    FVorlBattleTestRecord R = NewRecord();
    for (FVorlBattleTestPrim& P : R.Prims)
        P.Enabled = 1;
    ASSERT_TRUE(RunBattleTestSequence(R, FVorlBattleTestPawns{}, nullptr));
    // Enabled rows take two sheet rows each, so even rows hold actions and odd rows hold ends. Row
    // 4 is record row 2's action, and its end row would already lie past the sheet.
    for (int32 Row = 0; Row < 5; ++Row)
        EXPECT_EQ(Word(Sequence, Row, 0), Row % 2 ? -1 : 0) << Row;
    // Every row still plays; those past the sheet carry no row.
    const AVFXBattleActor* Actor = FVFXVorlManager::GetBattleActor();
    ASSERT_EQ(Actor->PlayRequests.size(), 10u);
    EXPECT_NE(Actor->PlayRequests[2].SequenceCommand, nullptr);
    // Record row 3 would start at sheet row 6, beyond the last row 4, so its request carries null.
    EXPECT_EQ(Actor->PlayRequests[3].SequenceCommand, nullptr);
}

// ---------------------------------------------------------------------------
// Slots

TEST_F(FBattleTestRunTest, EverySlotSavesUnderItsOwnPrefixAndLoadsBack)
{
    // Each slot in a file of its own: a slot's keys carry its number, and
    // the load of that number gives every value back.
    for (int32 Slot = 0; Slot < 99; ++Slot)
    {
        // Both steps are needed: with the file gone but the cache kept, keys of earlier slots
        // would still be found and saved again.
        std::filesystem::remove(SettingsPath());
        GConfig->UnloadFile(VORLTEST_SettingsFile);
        FVorlBattleTestRecord R = NewRecord();
        R.Slot = Slot;
        R.X = float(Slot) + 0.5f;
        R.Rotation = Slot * 100;
        R.ActorWeaponRanges[3] = Slot;
        R.TargetWeaponNo = Slot % 4;
        R.GroundMaterial = Slot % VORLTEST_GroundMaterials;
        R.bFieldCharacter = Slot % 2 == 1;
        // The slot's last digit picks the unit and the row, so the 99 passes cover all ten of
        // each: slot 57 uses unit 7 and row 7.
        R.Units[Slot % 10].bUse = true;
        R.Units[Slot % 10].CharacterText = FString::Printf(TEXT("CH%02d"), Slot);
        R.Units[9].CollisionRadius = float(Slot);
        R.Prims[Slot % 10] = {.Enabled = 1, .Unit0 = 3, .Unit1 = 8, .bIsActor = 0, .Package = TEXT("P"),
                              .Vorl = FString::Printf(TEXT("V%d"), Slot), .HitInfo = 4, .CriticalTrigger = 1,
                              .MultiHit = 3, .Delivery = 2};
        R.Unions[1].AllY = float(-Slot);
        R.Residents[4] = {true, FString::Printf(TEXT("EF.Jou%d"), Slot)};
        R.MapColors[2] = Slot;
        ASSERT_TRUE(SaveBattleTestSlot(R));
        // Forces the load below to parse the file instead of returning the values the save left in
        // memory.
        GConfig->UnloadFile(VORLTEST_SettingsFile);

        const std::string Text = ReadText(SettingsPath());
        // Key prefixes are padded to two digits, "07_" for slot 7, while m_RegNo holds the plain
        // number.
        const std::string Prefix = (Slot < 10 ? "0" : "") + std::to_string(Slot) + "_";
        EXPECT_NE(Text.find("\n" + Prefix + "m_chara_x_3="), std::string::npos) << Slot;
        EXPECT_NE(Text.find("\n" + Prefix + "m_actor_wepr1_end="), std::string::npos) << Slot;
        EXPECT_NE(Text.find("\nm_RegNo=" + std::to_string(Slot)), std::string::npos) << Slot;
        EXPECT_EQ(ReadBattleTestRegNo(), Slot);

        // Starts from defaults, so a matching value can only have come from the load.
        FVorlBattleTestRecord Back = NewRecord();
        Back.Slot = Slot;
        LoadBattleTestSlot(Back);
        EXPECT_FLOAT_EQ(Back.X, float(Slot) + 0.5f) << Slot;
        EXPECT_EQ(Back.Rotation, Slot * 100);
        EXPECT_EQ(Back.ActorWeaponRanges[3], Slot);
        EXPECT_EQ(Back.TargetWeaponNo, Slot % 4);
        EXPECT_EQ(Back.GroundMaterial, Slot % VORLTEST_GroundMaterials);
        EXPECT_EQ(Back.bFieldCharacter, Slot % 2 == 1);
        // Checks the unused units too, so a flag saved under the wrong unit number would be
        // caught.
        for (int32 U = 0; U < 10; ++U)
            EXPECT_EQ(Back.Units[U].bUse, U == Slot % 10) << Slot;
        EXPECT_EQ(Back.Units[Slot % 10].CharacterText, FString::Printf(TEXT("CH%02d"), Slot));
        EXPECT_EQ(Back.Units[9].CollisionRadius, float(Slot));
        const FVorlBattleTestPrim& P = Back.Prims[Slot % 10];
        EXPECT_EQ(P.Enabled, 1);
        EXPECT_EQ(P.Unit1, 8);
        EXPECT_EQ(P.bIsActor, 0);
        EXPECT_EQ(P.Vorl, FString::Printf(TEXT("V%d"), Slot));
        EXPECT_EQ(P.Delivery, 2);
        EXPECT_FLOAT_EQ(Back.Unions[1].AllY, float(-Slot));
        EXPECT_EQ(Back.Residents[4].Name, FString::Printf(TEXT("EF.Jou%d"), Slot));
        EXPECT_EQ(Back.MapColors[2], Slot);
        // The slot's material must also have reached the manager as the preview ground material,
        // not just the record.
        EXPECT_EQ(FVFXVorlManager::GetPreviewGroundMaterial(),
                  GetVorlGroundMaterialName(Slot % VORLTEST_GroundMaterials));
    }
}

TEST_F(FBattleTestRunTest, SavingOneSlotLeavesTheOthersKeysAsTheyWere)
{
    {
        // The inner scope closes the stream, so the text is on disk before anything reads it.
        std::ofstream Out(SettingsPath());
        Out << "[WxVFXBattleTest]\nm_RegNo=3\n03_m_all_x=12.5\n08_m_all_x=80.0\n";
    }
    FVorlBattleTestRecord R = NewRecord();
    R.Slot = 7;
    R.X = 70.0f;
    ASSERT_TRUE(SaveBattleTestSlot(R));
    GConfig->UnloadFile(VORLTEST_SettingsFile);
    // Slots 3 and 8 were in the file before the save and slot 7 came from it, so the save has to
    // merge into the file rather than replace it.
    for (const auto& [Slot, X] : {std::pair{3, 12.5f}, std::pair{8, 80.0f}, std::pair{7, 70.0f}})
    {
        FVorlBattleTestRecord Back = NewRecord();
        Back.Slot = Slot;
        LoadBattleTestSlot(Back);
        EXPECT_FLOAT_EQ(Back.X, X) << Slot;
    }
    EXPECT_EQ(ReadBattleTestRegNo(), 7);
}

TEST_F(FBattleTestRunTest, LoadingASlotResetsWhatTheSlotNeedNotHoldAndKeepsTheRest)
{
    {
        std::ofstream Out(SettingsPath());
        // Only two keys exist for slot 5, so each other field shows what the load does when its
        // key is absent.
        Out << "[WxVFXBattleTest]\n05_m_all_y=3.0\n[WxVFXBattleTestBattleTestPrim]\n05_m_unit1_2=9\n";
    }
    FVorlBattleTestRecord R = NewRecord();
    R.Slot = 5;
    R.X = 44.0f;        // absent: kept
    R.HitLevel = 7;     // reset to 0
    R.Units[3].bUse = true;
    R.Units[3].CharacterText = TEXT("kept");
    R.Prims[2] = {.Enabled = 1, .Unit0 = 4, .Unit1 = 4, .bIsActor = 0, .Package = TEXT("p"), .Vorl = TEXT("v"),
                  .HitInfo = 3, .CriticalTrigger = 1, .MultiHit = 2, .Delivery = 4};
    // Makes row 0's second unit the caster, which the load must undo by resetting bIsActor to 1.
    R.Prims[0].bIsActor = 0;
    LoadBattleTestSlot(R);
    EXPECT_FLOAT_EQ(R.X, 44.0f);
    EXPECT_FLOAT_EQ(R.Y, 3.0f);
    EXPECT_EQ(R.HitLevel, 0);
    EXPECT_FALSE(R.Units[3].bUse);
    EXPECT_EQ(R.Units[3].CharacterText, FString(TEXT("kept")));
    const FVorlBattleTestPrim& P = R.Prims[2];
    EXPECT_EQ(P.Enabled, 0);
    EXPECT_EQ(P.Unit0, 0);
    // The one value of this row the file holds. The fields around it return to their defaults, not
    // to what the record held before.
    EXPECT_EQ(P.Unit1, 9);
    EXPECT_EQ(P.bIsActor, 1);
    EXPECT_TRUE(P.Package.IsEmpty());
    EXPECT_EQ(P.HitInfo + P.CriticalTrigger + P.MultiHit + P.Delivery, 0);
    EXPECT_EQ(R.CasterUnit, 0) << "row 0's first unit acts again";
    // Row 0 has no key for its second unit, so that unit returns to its default 5 and becomes the
    // target.
    EXPECT_EQ(R.TargetUnit, 5);
}

TEST_F(FBattleTestRunTest, WithoutAFileTheSlotNumberIsZeroAndAWriteFailureIsReported)
{
    EXPECT_EQ(ReadBattleTestRegNo(), 0);
    {
        std::ofstream Out(SettingsPath());
        Out << "[WxVFXBattleTest]\nm_RegNo=120\n";
    }
    // The read above may have cached the missing file, so it is dropped before the new one is
    // looked for.
    GConfig->UnloadFile(VORLTEST_SettingsFile);
    EXPECT_EQ(ReadBattleTestRegNo(4), 4) << "outside 00..98";

    std::filesystem::remove(SettingsPath());
    // Removing a folder this way works only when it is empty, so the file inside goes first.
    std::filesystem::remove(SettingsPath().parent_path());
    std::filesystem::create_directories(SettingsPath()); // a folder where the file would be
    GConfig->UnloadFile(VORLTEST_SettingsFile);
    // Must exist before the save, since it has to be listening when the message is logged.
    FLogCapture Log(AnyLogCategory);
    EXPECT_FALSE(SaveBattleTestSlot(NewRecord()));
    EXPECT_TRUE(Log.Contains("could not be written"));
}

// ---------------------------------------------------------------------------
// Numbers and the map colour

TEST_F(FBattleTestRunTest, AnglesConvertBetweenDegreesAndUnits)
{
    struct FCase
    {
        double Degrees;
        int32 Units;
    };
    // A full turn is 65536 units and fractions are cut: 45.5 degrees is 8283.02 and gives 8283,
    // 0.004 is 0.73 and gives 0. Turns are not wrapped, so 720 gives 131072, and a value too large
    // for the type gives INT32_MIN.
    for (const FCase& C : {FCase{90.0, 16384}, FCase{45.5, 8283}, FCase{-90.0, -16384}, FCase{0.004, 0},
                           FCase{720.0, 131072}, FCase{1e300, INT32_MIN}})
        EXPECT_EQ(BattleTestDegreesToUnits(C.Degrees), C.Units) << C.Degrees;
    EXPECT_EQ(BattleTestWholeDegreesToUnits(45), 8192);
    EXPECT_EQ(BattleTestWholeDegreesToUnits(-1), -182);
    // Cuts toward zero on both sides: 8283 units is 45.49 degrees and gives 45, while 100 and -100
    // units are about half a degree and both give 0.
    for (const auto& [Units, Degrees] : {std::pair{16384, 90}, std::pair{8283, 45}, std::pair{100, 0},
                                         std::pair{-16384, -90}, std::pair{-100, 0}})
        EXPECT_EQ(BattleTestUnitsToDegrees(Units), Degrees) << Units;
}

TEST_F(FBattleTestRunTest, MapColourFactorsScaleTheBaseColour)
{
    const FLinearColor Base(0.5f, 0.25f, 1.0f, 0.75f);
    struct FCase
    {
        int32 Factors[3];
        FLinearColor Want;
    };
    // A factor of 128 leaves a channel as it is and 256 doubles it, so 64 on a base of 1.0 gives
    // 0.5. Alpha has no factor and comes from the base.
    const FCase Cases[] = {{{128, 128, 128}, Base},
                           {{256, 0, 64}, FLinearColor(1.0f, 0.0f, 0.5f, 0.75f)},
                           {{0, 256, 1}, FLinearColor(0.0f, 0.5f, 1.0f / 128.0f, 0.75f)}};
    for (const FCase& C : Cases)
    {
        const FLinearColor Got = BattleTestMapColor(C.Factors, Base);
        EXPECT_FLOAT_EQ(Got.R, C.Want.R);
        EXPECT_FLOAT_EQ(Got.G, C.Want.G);
        EXPECT_FLOAT_EQ(Got.B, C.Want.B);
        EXPECT_FLOAT_EQ(Got.A, C.Want.A);
    }
}
