// Encounters on a bare world: joining, contact and area encounters, the
// battle map's name, the state machine with a scripted field AI, the event
// battle's mapping, the information record, defeated enemies, kicks and the
// location's encounter reset.
#include "Tests/Development/Src/QuorGame/Field/Encounter/EncounterTestKit.h"

#include "Development/Src/QuorGame/Field/Encounter/QuorEncounter.h"
#include "Development/Src/QuorGame/Kismet/QuorKismet.h"
#include "Development/Src/QuorGame/Kismet/ZevEvents.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanDataBase.h"
#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/Sequence.h"
#include "Tests/Development/Src/QuorGame/Field/FieldTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

namespace
{
using Encounter = FEncounterTest;

// The bit AddEnemy sets; spelled out here so the last test compares against a literal bit.
constexpr uint32 CAN_JOIN = 1u << 28;

// Sheet ids by name, from the catalogue.
#define VDK_SHEET_ID(Id, Name) constexpr int32 Sheet_##Name = Id;
// The list takes two macros, and both are given the same one, so an entry becomes a Sheet_
// constant whichever of the two it uses.
QUOR_PLAN_SHEET_LIST(VDK_SHEET_ID, VDK_SHEET_ID)
#undef VDK_SHEET_ID

// A DATA_LOCA whose one row names a script function (or "-" for none) and
// carries the encounter flag.
std::string LocationTable(const char* Function, int32 EncounterFlag)
{
    std::string Text = "Table DATA_LOCA\nColumn int ID\nColumn text LABEL\nColumn none\nColumn byte FLAG\n";
    // ID, LABEL, an empty column and FLAG are columns 1 to 4. The loop adds 19 empty ones, 5 to
    // 23, which puts SCRIPT_FUNCTION in column 24. The row below gives values for the named
    // columns only.
    for (int32 Column = 5; Column < 24; ++Column)
        Text += "Column none\n";
    // Function goes in as it stands, so a caller passes its own quotes around a name, or a bare -
    // for none.
    return Text + "Column text SCRIPT_FUNCTION\nRow 1 \"TST_0010\" " + std::to_string(EncounterFlag) + " " +
           Function + "\nEnd\n";
}

// Loads the table afresh and selects its one row, so a test can call it again for each case. A
// failing ASSERT leaves this helper but not the test that called it.
void LoadLocation(UQuorField* Field, const char* Function, int32 EncounterFlag = 1)
{
    PutTableText(FIELD_DATA_PACKAGE, LocationTable(Function, EncounterFlag));
    ASSERT_TRUE(Field->Tables.Locations.Load(FIELD_DATA_PACKAGE, TEXT("DATA_LOCA")));
    ASSERT_TRUE(Field->Tables.Locations.SelectLocation(u"TST_0010"));
}

// ---- Joining ----

TEST_F(Encounter, JoiningSetsTheFlagWordsAndTakesThePawnsPlace)
{
    // Bits 20 and 26 come with each successful join, bit 21 with sight, bits 24 and 25 with the
    // two link bytes, and Extra is or-ed in. bSkip lets a blind enemy join, but without bit 21.
    struct FCase
    {
        const char* What;
        bool bSees;
        int32 bSkip;
        std::array<uint8, 2> Links;
        uint32 Extra;
        uint32 Before;
        int32 Joined;
        uint32 After; // pawn and record word alike
    } Cases[] = {
        {"sees", true, 0, {0, 0}, 0, 0, 1, (1u << 20) | (1u << 21) | (1u << 26)},
        {"blind", false, 0, {0, 0}, 0, 0, 0, 0},
        {"blind, check skipped", false, 1, {0, 0}, 0, 0, 1, (1u << 20) | (1u << 26)},
        {"links and range",
         true,
         0,
         {1, 2},
         1u << 23,
         0,
         1,
         (1u << 20) | (1u << 21) | (1u << 23) | (1u << 24) | (1u << 25) | (1u << 26)},
        // Bits 21, 24 and 25 are cleared first; others stay.
        {"old bits",
         false,
         1,
         {0, 0},
         0,
         (1u << 21) | (1u << 24) | (1u << 25) | 1u,
         1,
         1u | (1u << 20) | (1u << 26)},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // Joined holds pointers to records, so it is emptied before the same record is used again;
        // its size is then 0 or 1 for the case.
        Field->Encounter.Joined.clear();
        Access.Pawns.clear();
        FScriptedPawn& E = AddEnemy(FVector(10, 20, 30), 3);
        E.Pawn->SetRotation(FRotator(1, 2, 3));
        E.bSees = C.bSees;
        E.Links = C.Links;
        // This also drops the may-join bit AddEnemy set, and the cases still join: JoinEncounter
        // does not ask for it. The contact encounter does, as its own test shows with enemy 5.
        E.Flags = C.Before;
        Record(3) = FQuorEnemyRecord{};
        Record(3).StateFlags = C.Before;
        EXPECT_EQ(Field->JoinEncounter(E.Pawn, C.Extra, C.bSkip), C.Joined);
        // A refusal must leave both flag words exactly as they were, so the expected value falls
        // back to Before.
        EXPECT_EQ(Access.Pawns[0].Flags, C.Joined ? C.After : C.Before);
        EXPECT_EQ(Record(3).StateFlags, C.Joined ? C.After : C.Before);
        EXPECT_EQ(Field->Encounter.Joined.size(), size_t(C.Joined));
        if (C.Joined)
        {
            EXPECT_EQ(Record(3).Location[0], 10.0f);
            EXPECT_EQ(Record(3).Location[2], 30.0f);
            EXPECT_EQ(Record(3).Rotation[1], 2);
        }
    }
}

// The sight check is skipped, so the missing record is the one thing left that can refuse the
// join.
TEST_F(Encounter, AnEnemyWithoutARecordNeverJoins)
{
    FScriptedPawn& E = AddEnemy(FVector(), -1);
    EXPECT_EQ(Field->JoinEncounter(E.Pawn, 0, 1), 0);
    EXPECT_TRUE(Field->Encounter.Joined.empty());
}

// ---- Contact and area encounters ----

TEST_F(Encounter, ContactEncounterJoinsTheLinkedAndTheAssistingEnemies)
{
    Pawn->SetLocation(FVector(0, 0, 0));
    // Assistance is measured from the toucher and not from the player: the enemy at 350 is 250
    // away from it. Its own radius of 300 and height of 50 set the limits, and a distance equal to
    // the radius is already outside.
    FScriptedPawn& Toucher = AddEnemy(FVector(100, 0, 0), 0);
    Toucher.AssistRadius = 300.0f;
    Toucher.AssistHeight = 50.0f;
    AddEnemy(FVector(350, 0, 0), 1);                        // 250 away: assists
    AddEnemy(FVector(400, 0, 0), 2);                        // 300 away: not below the radius
    AddEnemy(FVector(2000, 0, 0), 3).Links = {0, 1};        // far but linked
    AddEnemy(FVector(150, 0, 60), 4);                       // 60 up: too high
    AddEnemy(FVector(150, 0, 0), 5).Flags = 0;              // may not join
    AddEnemy(FVector(2000, 0, 0), 6).Links = {1, 0};        // only the first link byte
    FScriptedPawn& Blind = AddEnemy(FVector(120, 0, 0), 7); // near but does not see
    // It stands 20 from the toucher, so sight alone keeps it out.
    Blind.bSees = false;

    EXPECT_EQ(Field->StartContactEncounter(Access.Pawns[0].Pawn), 1);
    std::vector<int32> Joined;
    // Joined points into the state's enemy array, so subtracting the array's start gives back the
    // record index.
    for (FQuorEnemyRecord* R : Field->Encounter.Joined)
        Joined.push_back(int32(R - Field->GetState().Enemies));
    // The toucher comes first and the others follow in the order the pawns are listed. That order
    // matters, because the battle map's fallback and the destroy sheets go by position in this
    // list.
    EXPECT_EQ(Joined, (std::vector<int32>{0, 1, 3}));
    EXPECT_EQ(Field->EncounterState, 1);
    EXPECT_EQ(Field->EncounterActive, 1);
    EXPECT_EQ(Field->Encounter.Kind, ENCOUNT_CONTACT);
    EXPECT_EQ(Access.Holds, 1);
    // A second start while one runs is refused and changes nothing.
    EXPECT_EQ(Field->StartContactEncounter(Access.Pawns[1].Pawn), 0);
    EXPECT_EQ(Field->Encounter.Joined.size(), 3u);
}

// The toucher's assist radius stays 0, so nobody could assist; it is enough by itself to start the
// encounter.
TEST_F(Encounter, AContactEncounterWithNoOtherEnemyNearStartsWithOne)
{
    AddEnemy(FVector(100, 0, 0), 0);
    EXPECT_EQ(Field->StartContactEncounter(Access.Pawns[0].Pawn), 1);
    EXPECT_EQ(Field->Encounter.Joined.size(), 1u);
}

TEST_F(Encounter, ContactEncounterRefusals)
{
    // Each case changes one condition of an otherwise valid contact, so a refusal can be traced to
    // that condition.
    struct FCase
    {
        const char* What;
        bool bEditor;
        bool bBlockingVolume;
        bool bSees;
    } Cases[] = {
        {"in the editor", true, false, true},
        {"in a blocking volume", false, true, true},
        {"the toucher does not see the player", false, false, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        Access.Pawns.clear();
        FScriptedPawn& E = AddEnemy(FVector(100, 0, 0), 0);
        E.bSees = C.bSees;
        GIsEditor = C.bEditor;
        AQuorDirectionalVolume* Volume = nullptr;
        if (C.bBlockingVolume)
        {
            Volume = World->SpawnActor<AQuorDirectionalVolume>();
            Volume->BrushPolys = MakeBoxBrush(FVector(500, 500, 500));
            Volume->bBlocking = true;
        }
        EXPECT_EQ(Field->StartContactEncounter(E.Pawn), 0);
        EXPECT_EQ(Field->EncounterState, 0);
        // Undone inside the loop, so that neither the editor flag nor the volume makes the next
        // case pass for the wrong reason.
        GIsEditor = false;
        if (Volume)
            World->DestroyActor(Volume);
    }
}

TEST_F(Encounter, AreaEncounterJoinsByRangeOrLink)
{
    // The three enemies stand at 300, 900 and 900, and the third is linked. With radius 500 the
    // first joins by range and the third by link, without bit 23. With linked only, the first is
    // left out and the third joins with bit 23 set and bit 21 clear.
    struct FCase
    {
        const char* What;
        float Radius;
        int32 bLinkedOnly;
        int32 Started;
        std::vector<int32> Joined;
        std::vector<uint32> InRange; // bit 23 of each joined record
        std::vector<uint32> Seen;    // bit 21
    } Cases[] = {
        {"radius 0 is refused", 0.0f, 0, 0, {}, {}, {}},
        {"in range, or linked outside", 500.0f, 0, 1, {0, 2}, {1, 0}, {1, 1}},
        {"linked only", 500.0f, 1, 1, {2}, {1}, {0}},
        {"nothing near", 10.0f, 1, 0, {}, {}, {}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // A started encounter stays active, and a second start would be refused, so both fields go
        // back to 0 before each case.
        Field->EncounterState = Field->EncounterActive = 0;
        Field->Encounter.Joined.clear();
        Access.Pawns.clear();
        for (int32 I = 0; I < 3; ++I)
            Record(I) = FQuorEnemyRecord{};
        AddEnemy(FVector(300, 0, 0), 0);
        AddEnemy(FVector(900, 0, 0), 1);
        AddEnemy(FVector(900, 0, 0), 2).Links = {0, 1};
        // Without its link the third enemy no longer qualifies either, which leaves nobody to join
        // and makes the start fail.
        if (C.Radius == 10.0f)
            Access.Pawns[2].Links = {0, 0};
        EXPECT_EQ(Field->StartAreaEncounter(C.Radius, 100.0f, C.bLinkedOnly), C.Started);
        std::vector<int32> Joined;
        std::vector<uint32> InRange, Seen;
        for (FQuorEnemyRecord* R : Field->Encounter.Joined)
        {
            Joined.push_back(int32(R - Field->GetState().Enemies));
            InRange.push_back((R->StateFlags >> 23) & 1u);
            Seen.push_back((R->StateFlags >> 21) & 1u);
        }
        EXPECT_EQ(Joined, C.Joined);
        EXPECT_EQ(InRange, C.InRange);
        EXPECT_EQ(Seen, C.Seen);
        EXPECT_EQ(Field->EncounterState, C.Started ? 1 : 0);
    }
}

TEST_F(Encounter, StartIsRefusedWhileBusyOrRunningOrWithoutAController)
{
    Access.bBusy = true;
    EXPECT_EQ(Field->StartEncounter(ENCOUNT_AREA), 0);
    Access.bBusy = false;
    // Any state other than 0 stands for a running encounter; the refused start must leave it at 5.
    Field->EncounterState = 5;
    EXPECT_EQ(Field->StartEncounter(ENCOUNT_AREA), 0);
    EXPECT_EQ(Field->EncounterState, 5);
    Field->EncounterState = 0;
    // Last on purpose: with the controller gone no later start in this test could succeed.
    World->DestroyActor(Controller);
    EXPECT_EQ(Field->StartEncounter(ENCOUNT_AREA), 0);
}

// ---- The battle map ----

TEST_F(Encounter, BattleMapNameUsesTheLocationFunctionOrTestFFT)
{
    // The value sent tells the kinds apart: -1 for an area, -99 for an event, and the first joined
    // record's Reserved0 for a contact. An answer of 171 is ab in hex, so the map is TST_00ab. A
    // location function that answers 0 leads to a second message, TestFFT, whose answer is used
    // even when it is 0.
    struct FCase
    {
        const char* What;
        const char* Function;
        int32 Kind;
        int32 FunctionAnswer;
        int32 FallbackAnswer;
        std::vector<std::string> Sent;
        const char* Map;
    } Cases[] = {
        {"the function's answer, lower-case hex",
         "\"BattleMapOf\"",
         ENCOUNT_AREA,
         171,
         5,
         {"BattleMapOf:-1"},
         "TST_00ab"},
        {"answer 0 falls back",
         "\"BattleMapOf\"",
         ENCOUNT_AREA,
         0,
         7,
         {"BattleMapOf:-1", "TestFFT:-1"},
         "TST_0007"},
        {"no function", "-", ENCOUNT_EVENT, 9, 0, {"TestFFT:-99"}, "TST_0000"},
        {"contact: the first record's word", "-", ENCOUNT_CONTACT, 0, 0x1234, {"TestFFT:42"}, "TST_1234"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        LoadLocation(Field, C.Function);
        Access.Sent.clear();
        // Both names get an answer in each case, so the log and the map name together show which
        // of them was used.
        Access.Answers = {{"BattleMapOf", C.FunctionAnswer}, {"TestFFT", C.FallbackAnswer}};
        Field->Encounter.Joined = {&Record(0)};
        // Set for all kinds, so the cases that send -1 or -99 also prove that the word is ignored
        // there.
        Record(0).Reserved0 = 42;
        EXPECT_EQ(Field->PrepareEncounterBattleMap(C.Kind), 1);
        EXPECT_EQ(Access.Sent, C.Sent);
        EXPECT_EQ(U8(Field->Encounter.BattleMap), C.Map);
        EXPECT_EQ(U8(Field->Encounter.ReturnMap), "TST_0010");
        EXPECT_EQ(Field->Encounter.ReturnEntry, -1);
    }
    // The number becomes four lower-case hex digits after the prefix.
    EXPECT_EQ(U8(MakeBattleMapLabel(TEXT("TST"), 171)), "TST_00ab");
}

// ---- The state machine ----

TEST_F(Encounter, TheFieldAIMustReachActionEncountBeforeTheJump)
{
    AddEnemy(FVector(100, 0, 0), 0);
    ASSERT_EQ(Field->StartContactEncounter(Access.Pawns[0].Pawn), 1);
    // Any name but Action_Encount keeps the machine in state 2.
    Access.State = FName(TEXT("Idle"));
    for (int32 I = 0; I < 5; ++I)
        Field->UpdateEncount();
    EXPECT_EQ(Field->EncounterState, 2) << "a controller that never gets there holds the machine";
    // Five updates send each name once, so waiting in state 2 does not repeat the kick. TestFFT
    // carries 0, the untouched Reserved0 of record 0, and KickPrepare carries 1 for a contact,
    // where an area encounter sends 0.
    EXPECT_EQ(Access.Sent, (std::vector<std::string>{"TestFFT:0", "KickPrepare:1"}));
    EXPECT_EQ(Access.SentTo.back(), "AI");
    Access.State = FName(TEXT("Action_Encount"));
    Field->UpdateEncount();
    EXPECT_EQ(Field->EncounterState, 3);
}

TEST_F(Encounter, StatesOneToNineForEachEnding)
{
    // Without a battle state 6 is skipped. A won battle passes through 6 and 8; a lost one skips 8
    // and jumps to TTL_0000 instead of the return map. Of the three, only the no-battle case ends
    // with the enemy marked defeated.
    struct FCase
    {
        const char* What;
        int32 bNoBattle;
        int32 BattleResult;
        std::vector<int32> States;
        int32 FadeOut; // of the jump to the battle map
        const char* Back;
        int32 BackEntry;
        int32 BackLoading;
        int32 BackFadeIn;
        int32 Battles;
    } Cases[] = {
        {"no battle", 1, 0, {1, 2, 3, 4, 5, 7, 8, 9, 0}, 1, "TST_0010", -1, 4, 1, 0},
        {"won", 0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}, 3, "TST_0010", -1, 4, 1, 1},
        {"lost", 0, 1, {1, 2, 3, 4, 5, 6, 7, 9, 0}, 3, "TTL_0000", -1, 2, 0, 1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // A fresh block drops the joined list and return data of the previous case; bNoBattle has
        // to be set after it and before the start.
        Field->Encounter = FQuorEncounterBlock();
        Field->Encounter.bNoBattle = C.bNoBattle;
        Access.Pawns.clear();
        AddEnemy(FVector(100, 0, 0), 0);
        Record(0) = FQuorEnemyRecord{};
        int32 Battles = 0;
        bool bBattleOver = false;
        // These capture locals of this loop pass by reference. The next pass replaces them, and
        // TearDown drops the last ones.
        GetFieldLinks().StartBattle = [&] { ++Battles; };
        GetFieldLinks().IsBattleOver = [&] { return bBattleOver; };
        GetFieldLinks().GetBattleResult = [&] { return C.BattleResult; };
        ASSERT_EQ(Field->StartAreaEncounter(500.0f, 100.0f, 0), 1);

        std::vector<int32> States{Field->EncounterState};
        int32 FadeOut = -1;
        // The limit of 40 turns a machine that gets stuck into a failed comparison of States
        // instead of an endless loop.
        for (int32 I = 0; I < 40 && Field->EncounterState != 0; ++I)
        {
            // The state before the update picks the frame in which the machine leaves 3 or 7,
            // where the jump's settings have just been written and can be read.
            const int32 Before = Field->EncounterState;
            Field->UpdateEncount();
            if (Before == 3)
            {
                FadeOut = Field->FadeOutKind;
                EXPECT_EQ(U8(Field->TargetMapName), "TST_0000");
                EXPECT_EQ(Field->EntryNumber, -1);
                EXPECT_EQ(Field->LoadingKind, 0);
                EXPECT_EQ(Field->FadeInKind, 0);
            }
            if (Before == 7)
            {
                EXPECT_EQ(U8(Field->TargetMapName), C.Back);
                EXPECT_EQ(Field->EntryNumber, C.BackEntry);
                EXPECT_EQ(Field->LoadingKind, C.BackLoading);
                EXPECT_EQ(Field->FadeInKind, C.BackFadeIn);
                EXPECT_EQ(Field->FadeOutKind, 0);
            }
            // The battle ends two frames after it started.
            bBattleOver = Field->EncounterState == 6 && I % 2 == 1;
            // No map jump is carried out in this test, so the request is cleared by hand; the
            // machine takes that as a finished jump and moves on.
            Field->MapJumpState = 0;
            // Frames spent waiting in one state are folded into one entry, so the list shows the
            // path and not the timing.
            if (States.back() != Field->EncounterState)
                States.push_back(Field->EncounterState);
        }
        EXPECT_EQ(States, C.States);
        EXPECT_EQ(FadeOut, C.FadeOut);
        EXPECT_EQ(Battles, C.Battles);
        EXPECT_EQ(Access.Restores, 1);
        // The access object outlives the case, so its counter is set back for the next one.
        Access.Restores = 0;
        EXPECT_EQ(Field->EncounterActive, 0);
        // A defeat never marks the enemies.
        EXPECT_EQ((Record(0).StateFlags & ENEMY_FLAG_DEFEATED) != 0, C.bNoBattle == 1);
    }
}

TEST_F(Encounter, StateFiveWaitsThreeFramesThenHidesAndSavesThePlayer)
{
    AddEnemy(FVector(100, 0, 0), 0);
    FScriptedPawn Mascot;
    Mascot.Pawn = World->SpawnActor<APawn>();
    // A listed pawn that is no enemy; it shows that hiding goes over all field pawns and makes an
    // exception for the mascot.
    Mascot.bMascot = true;
    Access.Pawns.push_back(Mascot);
    Pawn->SetLocation(FVector(5, 6, 7));
    Field->Encounter.bNoBattle = 1;
    ASSERT_EQ(Field->StartAreaEncounter(500.0f, 100.0f, 0), 1);
    // Clearing MapJumpState after each update lets the two jump states pass; without it the loop
    // would not reach 5.
    while (Field->EncounterState != 5)
    {
        Field->UpdateEncount();
        Field->MapJumpState = 0;
    }
    // Two updates leave the state and the pawns alone. The third does all of the work at once: it
    // hides the pawns, stops their time, saves the player's transform and goes on to 7, as no
    // battle is wanted.
    Field->UpdateEncount();
    Field->UpdateEncount();
    EXPECT_EQ(Field->EncounterState, 5);
    EXPECT_FALSE(Access.Pawns[0].Pawn->bHidden);
    Field->UpdateEncount();
    EXPECT_EQ(Field->EncounterState, 7);
    EXPECT_TRUE(Access.Pawns[0].Pawn->bHidden);
    EXPECT_EQ(Access.Pawns[0].Pawn->CustomTimeDilation, 0.0f);
    EXPECT_FALSE(Access.Pawns[1].Pawn->bHidden) << "the mascot stays";
    // The position goes into the saved state, and the flag below asks for it to be put back after
    // the return map has loaded.
    EXPECT_EQ(Field->GetState().PlayerLocation[0], 5.0f);
    EXPECT_TRUE(Field->bRestorePlayerAfterLoad);
    Field->UpdateEncount(); // state 7 undoes the hiding
    EXPECT_FALSE(Access.Pawns[0].Pawn->bHidden);
    EXPECT_EQ(Access.Pawns[0].Pawn->CustomTimeDilation, 1.0f);
}

TEST_F(Encounter, TheJumpRequestWaitsForAPendingJump)
{
    AddEnemy(FVector(100, 0, 0), 0);
    ASSERT_EQ(Field->StartAreaEncounter(500.0f, 100.0f, 0), 1);
    Field->UpdateEncount();
    Field->UpdateEncount();
    ASSERT_EQ(Field->EncounterState, 3);
    // Any value but 0 counts as a jump in progress. The update must then neither change state nor
    // overwrite the other jump's target.
    Field->MapJumpState = 9; // another jump runs
    Field->UpdateEncount();
    EXPECT_EQ(Field->EncounterState, 3);
    Field->MapJumpState = 0;
    Field->UpdateEncount();
    EXPECT_EQ(Field->EncounterState, 4);
    EXPECT_EQ(U8(Field->TargetMapName), "TST_0000");
}

// ---- Event battles ----

TEST_F(Encounter, RequestEventBattleMapsItsArgumentsOntoTheEventBattle)
{
    // The entry comes in as a float and is cut toward zero: 2.9 gives 2 and -1.7 gives -1, where
    // rounding down would give -2. An empty return label stands for the current map, TST_0010, and
    // leaves bReturnMapDiffers at 0.
    struct FCase
    {
        const char* What;
        const char* ReturnLabel;
        float Entry;
        const char* ReturnMap;
        int32 ReturnEntry;
        int32 bDiffers;
    } Cases[] = {
        {"another map", "TST_0020", 2.9f, "TST_0020", 2, 1},
        {"toward zero", "TST_0020", -1.7f, "TST_0020", -1, 1},
        {"empty: the current map", "", 3.0f, "TST_0010", 3, 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // The previous case left an event battle running, which would refuse this request; the
        // locks are cleared so that the 1 read back below was set by this case.
        Field->EncounterActive = Field->EncounterState = 0;
        Field->PlayerLocks.fill(0);
        EXPECT_EQ(Field->RequestEventBattle(TEXT("BNC_0101"), TEXT("EV_DATA"), 77,
                                            FString::FromUtf8(C.ReturnLabel), C.Entry, 1, 3),
                  1);
        const FQuorEncounterBlock& E = Field->Encounter;
        EXPECT_EQ(U8(E.BattleMap), "BNC_0101");
        EXPECT_EQ(U8(E.BattleDataName), "EV_DATA");
        EXPECT_EQ(Field->GetWorkById(EVENT_BATTLE_WORK_ID), 77);
        EXPECT_EQ(U8(E.ReturnMap), C.ReturnMap);
        EXPECT_EQ(E.ReturnEntry, C.ReturnEntry);
        EXPECT_EQ(E.bReturnKeepLevelSet, 1);
        EXPECT_EQ(E.ReturnLoadingKind, 3);
        EXPECT_EQ(E.bReturnMapDiffers, C.bDiffers);
        EXPECT_EQ(E.Kind, ENCOUNT_EVENT);
        // An event battle starts at 3: the states that prepare the kick, 1 and 2, are not used.
        EXPECT_EQ(Field->EncounterState, 3);
        EXPECT_EQ(Field->EventBattle, 1);
        EXPECT_EQ(Field->PlayerLocks[LOCK_ALL], 1);
        EXPECT_EQ(Field->PlayerLocks[LOCK_TRANSIENT], 0);
        EXPECT_EQ(Field->FieldActorsFrozen, 1);
        EXPECT_EQ(Field->MenuLockType, 7);
    }
    // While one runs another is refused.
    EXPECT_EQ(Field->RequestEventBattle(TEXT("X"), TEXT(""), 1, TEXT(""), 0.0f, 0, 0), 0);
    // The refused request must not have touched the stored battle either.
    EXPECT_EQ(U8(Field->Encounter.BattleMap), "BNC_0101");
}

TEST_F(Encounter, AnEventBattleReturnsToItsMapEntryAndLoadingKind)
{
    Field->Encounter.bNoBattle = 1;
    ASSERT_EQ(Field->StartEventBattle(TEXT("BNC_0101"), TEXT(""), 0, TEXT("TST_0020"), 2, 1, 3), 1);
    std::vector<int32> States{Field->EncounterState};
    // The checks for the outward jump sit inside an if, so this flag proves that the frame was
    // reached and they did run.
    bool bCheckedOut = false;
    for (int32 I = 0; I < 20 && Field->EncounterState != 0; ++I)
    {
        const int32 Before = Field->EncounterState;
        Field->UpdateEncount();
        if (Before == 3)
        {
            EXPECT_EQ(Field->FadeOutKind, 1);
            // The loading kind and the kept level set apply to both jumps, out and back. An
            // ordinary encounter uses kind 0 on the way out and 4 on the way back.
            EXPECT_EQ(Field->LoadingKind, 3);
            EXPECT_TRUE(Field->bKeepLevelSet);
            bCheckedOut = true;
        }
        if (Before == 7)
        {
            EXPECT_EQ(U8(Field->TargetMapName), "TST_0020");
            EXPECT_EQ(Field->EntryNumber, 2);
            EXPECT_EQ(Field->LoadingKind, 3);
            EXPECT_TRUE(Field->bKeepLevelSet);
        }
        Field->MapJumpState = 0;
        if (States.back() != Field->EncounterState)
            States.push_back(Field->EncounterState);
    }
    EXPECT_TRUE(bCheckedOut);
    EXPECT_EQ(States, (std::vector<int32>{3, 4, 5, 7, 8, 9, 0}));
    // The return entry places the player here, where an ordinary encounter puts back the saved
    // transform.
    EXPECT_FALSE(Field->bRestorePlayerAfterLoad) << "an event battle keeps no player transform";
    EXPECT_TRUE(Access.Sent.empty()) << "no kick before an event battle";
}

TEST_F(Encounter, AWonBattlePreloadsTheReturnMapOnlyOutsideEventBattles)
{
    struct FCase
    {
        const char* What;
        int32 bEvent;
        int32 bPreload;
        const char* Target;
    } Cases[] = {
        {"preload asked", 0, 1, "TST_0020"},
        {"not asked", 0, 0, "UNCHANGED"},
        {"event battle", 1, 1, "UNCHANGED"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // A marker no map has, so an untouched target can be told from one that was written.
        Field->TargetMapName = TEXT("UNCHANGED");
        Field->EventBattle = C.bEvent;
        Field->Encounter.bReturnPreload = C.bPreload;
        Field->Encounter.ReturnMap = TEXT("TST_0020");
        // The target is written when preloading was asked for and no event battle is on; either
        // condition failing leaves it alone.
        Field->PreloadReturnMap();
        EXPECT_EQ(U8(Field->TargetMapName), C.Target);
    }
    EXPECT_EQ(Field->JumpKind, JUMP_SAME_OR_OTHER);
}

// ---- The information record ----

TEST_F(Encounter, InfoRecordAndEntriesDescribeTheJoinedEnemies)
{
    PutTableText(FIELD_DATA_PACKAGE, EncounterMapTable);
    ASSERT_TRUE(Field->Tables.Maps.Load(FIELD_DATA_PACKAGE, TEXT("DATA_MAP")));
    // The lookup by name needs the table sorted on the name column. The current map TST_0010 has 9
    // as its first setting, which is the value expected in byte 9 of the info.
    Field->Tables.Maps.SortByText(1);
    Pawn->SetLocation(FVector(100, 100, 0));
    // A full turn is 65536 units, so 16384 is a quarter turn and local X points along world +Y.
    // The yaw of each entry is taken relative to this.
    Pawn->SetRotation(FRotator(0, 16384, 0));             // facing +Y
    FScriptedPawn& A = AddEnemy(FVector(100, 300, 0), 4); // 200 ahead
    // 16384 + 100 less the player's 16384 leaves the 100 expected below.
    A.Pawn->SetRotation(FRotator(0, 16384 + 100, 0));
    A.Links = {1, 0};
    // Facing +Y, an offset along world +X comes out as negative local Y: 50.7 becomes -50, as the
    // fraction is cut and not rounded.
    FScriptedPawn& B = AddEnemy(FVector(150.7f, 100, 0), 9); // 50.7 to the right
    B.Pawn->SetRotation(FRotator(0, 0, 0));
    // Wider than the 16-bit field it is copied to, so only the low half, 0x2345, arrives in the
    // entry.
    Record(4).Reserved8 = 0x12345;
    Record(9).Reserved8 = 7;
    // The first enemy joins with sight checked and the in-range bit passed in, the second with the
    // check skipped and no extra bits. That is where the 1 and 0 in InRange and Seen come from.
    Field->JoinEncounter(Access.Pawns[0].Pawn, ENEMY_FLAG_IN_RANGE, 0);
    Field->JoinEncounter(Access.Pawns[1].Pawn, 0, 1);
    Field->Encounter.Kind = ENCOUNT_AREA;

    TArray<FQuorEncountEntry> Entries;
    FQuorEncountInfo Info;
    EXPECT_EQ(Field->GetEncountInfo(Entries, Info), 2);
    // The first word is the battle data row. It is -1 here because this is no event battle.
    EXPECT_EQ(int32(appLoadLittle32(Info.Bytes.data())), -1);
    EXPECT_EQ(Info.Bytes[4], ENCOUNT_AREA);
    EXPECT_EQ(Info.Bytes[5], 1);
    EXPECT_EQ(Info.Bytes[6], 2);
    EXPECT_EQ(Info.Bytes[9], 9);
    ASSERT_EQ(Entries.size(), 2u);

    struct FExpect
    {
        uint16 Word;
        uint16 Position;
        uint8 InRange;
        int16 LocalY;
        int16 LocalX;
        // The second enemy faces yaw 0, and 0 - 16384 kept to 16 bits is 49152. The upper half of
        // the 32-bit field stays zero, so the value is not sign-extended.
        uint32 Yaw;
        uint8 Seen;
        uint8 LinkA;
    } Expect[] = {
        {0x2345, 0, 1, 0, 200, 100, 1, 1},
        {7, 1, 0, int16(-50), 0, uint32(-16384) & 0xFFFFu, 0, 0},
    };
    for (size_t I = 0; I < 2; ++I)
    {
        SCOPED_TRACE(I);
        const uint8* P = Entries[I].Bytes.data();
        EXPECT_EQ(appLoadLittle16(P + 0), Expect[I].Word);
        EXPECT_EQ(appLoadLittle16(P + 2), Expect[I].Position);
        EXPECT_EQ(P[4], Expect[I].InRange);
        EXPECT_EQ(int16(appLoadLittle16(P + 12)), Expect[I].LocalY);
        EXPECT_EQ(int16(appLoadLittle16(P + 14)), Expect[I].LocalX);
        EXPECT_EQ(appLoadLittle32(P + 16), Expect[I].Yaw);
        EXPECT_EQ(P[20], Expect[I].Seen);
        EXPECT_EQ(P[21], Expect[I].LinkA);
        // Spot checks that the bytes between and after the filled fields are cleared and hold no
        // leftovers.
        for (const int32 Zero : {5, 6, 7, 8, 9, 10, 11, 22, 31})
            EXPECT_EQ(P[Zero], 0) << "byte " << Zero;
    }
}

// ---- Defeated enemies ----

class EncounterSheets : public FEncounterTest
{
protected:
    // The sheet object is rooted against garbage collection and then made the global set. The list
    // ends at the destroy-info id, so a test may use that sheet and those with lower ids.
    void SetUp() override
    {
        FEncounterTest::SetUp();
        Sheets = ConstructObject<UQuorPlanDataBase>();
        Sheets->AddToRoot();
        Sheets->Sheets.resize(Sheet_t_encount_destroy_info + 1);
        PlanData_SetSheetSet(Sheets);
    }
    // The global pointer goes first, so nothing can read the sheets once they are no longer
    // rooted.
    void TearDown() override
    {
        PlanData_SetSheetSet(nullptr);
        Sheets->RemoveFromRoot();
        FEncounterTest::TearDown();
    }
    // Builds rows of 4 bytes with the given value in the first and zeros in the rest: {2, 0}
    // becomes 2 0 0 0 0 0 0 0. An empty list makes a sheet without rows. Old content is replaced,
    // so the cases do not mix.
    void SetRows(int32 Sheet, const std::vector<uint8>& FirstBytes)
    {
        FQuorPlanSheet& S = Sheets->Sheets[size_t(Sheet)];
        S.RowSize = 4;
        S.RowCount = int32(FirstBytes.size());
        S.Rows.assign(FirstBytes.size() * 4, 0);
        for (size_t I = 0; I < FirstBytes.size(); ++I)
            S.Rows[I * 4] = FirstBytes[I];
    }
    UQuorPlanDataBase* Sheets = nullptr;
};

TEST_F(EncounterSheets, DefeatedEnemiesFollowTheDestroySheets)
{
    // The first info byte is a count and the data rows hold positions in the joined list. A count
    // of 2 with positions 2 and 0 marks the first and third enemy. Position 7 is past the three
    // joined and is skipped, yet the next row still counts. A count of 3 with one row stops after
    // that row. Without a battle the sheets are ignored.
    struct FCase
    {
        const char* What;
        int32 bNoBattle;
        std::vector<uint8> Info;
        std::vector<uint8> Data;
        std::vector<int32> Defeated; // per joined enemy
    } Cases[] = {
        {"no battle: all", 1, {0}, {}, {1, 1, 1}},
        {"two named", 0, {2}, {2, 0}, {1, 0, 1}},
        {"a position past the list", 0, {2}, {7, 1}, {0, 1, 0}},
        {"a count past the rows", 0, {3}, {1}, {0, 1, 0}},
        {"no destroy rows", 0, {}, {}, {0, 0, 0}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        SetRows(Sheet_t_encount_destroy_info, C.Info);
        SetRows(Sheet_t_encount_destroy_data, C.Data);
        Field->Encounter.bNoBattle = C.bNoBattle;
        Field->Encounter.Joined.clear();
        for (int32 I = 0; I < 3; ++I)
        {
            // A mark from the previous case would otherwise still be set and pass for a result of
            // this one.
            Record(I) = FQuorEnemyRecord{};
            Field->Encounter.Joined.push_back(&Record(I));
        }
        Field->MarkDefeatedEnemies();
        std::vector<int32> Defeated;
        for (int32 I = 0; I < 3; ++I)
            Defeated.push_back((Record(I).StateFlags & ENEMY_FLAG_DEFEATED) ? 1 : 0);
        EXPECT_EQ(Defeated, C.Defeated);
    }
}

TEST_F(EncounterSheets, AnEventBattleInfoNamesItsExtraBattleDataRow)
{
    FQuorPlanSheet& Extra = Sheets->Sheets[Sheet_entry_extra_battle_data];
    Extra.RowSize = 4;
    Extra.RowCount = 2;
    Extra.Rows.assign(8, 0);
    Extra.Labels = {FName(TEXT("EV_FIRST")), FName(TEXT("EV_SECOND"))};
    Field->Encounter.Kind = ENCOUNT_EVENT;
    // Lower case on purpose: names compare without regard to case, so this finds EV_SECOND, the
    // row with index 1.
    Field->Encounter.BattleDataName = TEXT("ev_second");
    TArray<FQuorEncountEntry> Entries;
    FQuorEncountInfo Info;
    // Nobody has joined, so there are no entries, but the info record is filled in all the same.
    EXPECT_EQ(Field->GetEncountInfo(Entries, Info), 0);
    EXPECT_EQ(int32(appLoadLittle32(Info.Bytes.data())), 1);
    EXPECT_EQ(Info.Bytes[4], ENCOUNT_EVENT);
    EXPECT_EQ(Info.Bytes[9], 0) << "no map table";
}

// ---- Kicks ----

TEST_F(Encounter, KickSendsTheKindsMessageOrTheUseEvent)
{
    // An action trigger of the actor in the Kismet of a loaded (empty) map.
    FTestScratchDir Dir("EncounterKick");
    // The base directory points at the scratch tree just for the load and is put back before the
    // result is checked, so a failed load does not leave it changed.
    std::filesystem::create_directories(Dir.Path / "Binaries");
    std::filesystem::create_directories(Dir.Path / "QuorGame/Maps");
    std::ofstream(Dir.Path / "QuorGame/Maps/KCK_0000.umap") << "// no actors\n";
    GFileManager->SetBaseDir(FString::FromUtf8((Dir.Path / "Binaries").string()));
    FString Error;
    UWorld* MapWorld = UWorld::LoadMap(TEXT("KCK_0000"), Error);
    GFileManager->SetBaseDir(FString());
    ASSERT_NE(MapWorld, nullptr) << Error.ToUtf8();
    // Nothing else keeps the loaded world alive while GWorld and the sequence refer to it; the
    // root is taken back at the end of the test.
    MapWorld->AddToRoot();
    USequence* Sequence = ConstructObject<USequence>(MapWorld->GetPersistentLevel());
    MapWorld->GetPersistentLevel()->GameSequence = Sequence;
    MapWorld->GetWorldInfo()->bBegunPlay = true;
    GWorld = MapWorld;
    // Bit 5 of the actor's work chooses the message, but just for the treasure and gather kinds;
    // an NPC with the bit set still gets the use event. The row flag adds bit 1, turning 0x20 into
    // 0x22, on either path. A pawn that is no field actor is refused before its work is touched.
    struct FCase
    {
        const char* What;
        bool bFieldActor;
        int32 Kind;
        int32 WorkBefore;
        bool bRowFlag;
        int32 Result;
        const char* Sent; // "" none
        int32 UseEvents;
        int32 WorkAfter;
    } Cases[] = {
        {"treasure with bit 5", true, FIELD_PAWN_TREASURE, 0x20, false, 1, "KickTreasure:0", 0, 0x20},
        {"gather with bit 5", true, FIELD_PAWN_GATHER, 0x20, true, 1, "KickGather:0", 0, 0x22},
        {"treasure without bit 5", true, FIELD_PAWN_TREASURE, 0, false, 1, "", 1, 0},
        {"an NPC", true, 1, 0x20, true, 1, "", 1, 0x22},
        {"not a field actor", false, FIELD_PAWN_TREASURE, 0x20, true, 0, "", 0, 0x20},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        Access.Pawns.clear();
        Access.Sent.clear();
        // The flag allows one kick per frame. No frame passes between the cases, so it has to be
        // cleared by hand.
        Field->Encounter.bKickSent = 0;
        FScriptedPawn P;
        P.Pawn = World->SpawnActor<APawn>();
        P.bFieldActor = C.bFieldActor;
        P.Kind = C.Kind;
        P.ActorWork = 12;
        P.bKickRowFlag = C.bRowFlag;
        Access.Pawns.push_back(P);
        Field->SetActorWork(12, C.WorkBefore);
        auto* Used = ConstructObject<UZevSeqEvent_ActionTrigger>(Sequence);
        Used->Originator = P.Pawn;
        Used->MaxTriggerCount = 0;
        Used->bPlayerOnly = false; // the test world has no player pawn
        // The list is replaced and not extended, so the event of the previous case cannot be
        // triggered, and the sequence is initialised again to take in the new one.
        Sequence->SequenceObjects = {Used};
        Sequence->InitializeSequence();

        EXPECT_EQ(Field->KickActor(P.Pawn), C.Result);
        EXPECT_EQ(Access.Sent.empty() ? std::string() : Access.Sent[0], C.Sent);
        // Message and event exclude each other: a case that sends a name must leave the count at
        // 0.
        EXPECT_EQ(Used->TriggerCount, C.UseEvents);
        EXPECT_EQ(Field->GetActorWork(12), C.WorkAfter);
        EXPECT_EQ(Field->Encounter.bKickSent, C.Result);
        // One kick a frame.
        EXPECT_EQ(Field->KickActor(P.Pawn), 0);
    }
    MapWorld->RemoveFromRoot();
}

TEST_F(Encounter, FieldKickCheckReadsTheActionAndEncounterKeys)
{
    // The encounter key depends on this flag of the selected location, so the row has to be loaded
    // before the keys are tried.
    LoadLocation(Field, "-", 1);
    Bind("SpaceBar", VKEY_FIELD_ACTION);
    Bind("E", VKEY_FIELD_ENCOUNT);
    // A key's frame: pressed in this update, let go before the next one.
    const auto Check = [this](const char* KeyName)
    {
        // The check has to run between the update that sees the press and the release. The second
        // update lets the key go, so the next call counts as a new press.
        Key(KeyName, EInputEvent::Pressed);
        Update(0.1f);
        const int32 Result = Field->CheckFieldKick(Controller);
        Key(KeyName, EInputEvent::Released);
        Update(0.1f);
        return Result;
    };
    FScriptedPawn Target;
    Target.Pawn = World->SpawnActor<APawn>();
    Target.bFieldActor = true;
    Target.Kind = FIELD_PAWN_TREASURE;
    Target.ActorWork = 3;
    // Bit 5 makes the kick send KickTreasure, which can be read from the log, where the use event
    // would need a Kismet sequence.
    Field->SetActorWork(3, 0x20);
    Access.Pawns.push_back(Target);

    // The action key kicks the actor in front and stops the pawn.
    Access.ActionTarget = Target.Pawn;
    // Given a speed so that the kick can be seen to bring the pawn to a halt.
    Pawn->Velocity = FVector(10, 0, 0);
    EXPECT_EQ(Check("SpaceBar"), 1);
    EXPECT_EQ(Access.Sent, (std::vector<std::string>{"KickTreasure:0"}));
    EXPECT_EQ(Pawn->Velocity, FVector());

    // Nothing in front: the sound when nothing is to examine.
    Access.ActionTarget = nullptr;
    Access.bNothingToExamine = true;
    // The sound alone does not count as an action, so the result stays 0.
    EXPECT_EQ(Check("SpaceBar"), 0);
    EXPECT_EQ(Sounds, (std::vector<int32>{NOTHING_TO_EXAMINE_SOUND}));

    // The encounter key needs the location's flag and bool work 7/197.
    Access.Sent.clear();
    // The location's flag is set but the bool work is not, so the key is refused until the next
    // line sets it.
    EXPECT_EQ(Check("E"), 0);
    Field->SetBoolWork(7, 197, true);
    Access.bBlockingEffect = true;
    EXPECT_EQ(Check("E"), 0) << "a timed effect 3 or 4 blocks it";
    Access.bBlockingEffect = false;
    EXPECT_EQ(Check("E"), 1);
    EXPECT_EQ(Access.Sent, (std::vector<std::string>{"KickEncount:0"}));
    EXPECT_EQ(Access.SentTo.back(), "AI");
    // The successful encounter kick froze the actors, and this stays in force for the checks that
    // follow.
    EXPECT_EQ(Field->FieldActorsFrozen, 1);
    // Frozen: keys do nothing, the check still reports it took the frame.
    Access.Sent.clear();
    EXPECT_EQ(Check("E"), 1);
    EXPECT_TRUE(Access.Sent.empty());
    // The controller's native runs the check.
    EXPECT_EQ(Controller->CheckFieldAction(0.1f), 1);
    // An encounter or the button lock: nothing.
    Field->EncounterActive = 1;
    // The actors are still frozen, which would give 1, so the 0 shows that a running encounter is
    // tested first.
    EXPECT_EQ(Field->CheckFieldKick(Controller), 0);
}

// ---- Location reset and leaving enemies ----

TEST_F(Encounter, LocationEncounterResetDrawsTheWorksAndClearsTheMemory)
{
    // A fixed seed makes the draws repeatable. The test still asks just for the range 0 to 99, so
    // it does not depend on the generator's sequence.
    SeedRandomFraction(7);
    // Both halves of the memory get a value other than 0, at different slots and words, so that
    // clearing a part of it would be noticed.
    Field->GetState().MapMemory[0][5].Words[0] = 9;
    Field->GetState().MapMemory[1][200].Words[3] = 9;
    Field->SetActorWork(0, 1);
    Field->SetActorWork(9113, 0);
    Field->SetActorWork(9114, 0);
    Field->SetLocationEncountInfo();
    for (int32 I = 136; I < 140; ++I)
    {
        EXPECT_GE(Field->GetIntWork(6, I), 0);
        EXPECT_LE(Field->GetIntWork(6, I), 99);
    }
    // Bit 6 is added and the rest kept: 1 becomes 0x41 and 0 becomes 0x40. Index 9113 is the last
    // one reached.
    EXPECT_EQ(Field->GetActorWork(0), 0x41);
    EXPECT_EQ(Field->GetActorWork(9113), 0x40);
    EXPECT_EQ(Field->GetActorWork(9114), 0) << "only the first 9,114";
    EXPECT_EQ(Field->GetState().MapMemory[0][5].Words[0], 0);
    EXPECT_EQ(Field->GetState().MapMemory[1][200].Words[3], 0);
    EXPECT_EQ(Access.EncounterResets, 1);
}

TEST_F(Encounter, ALeavingEnemyIsStoredInItsRecordOrItsMapMemory)
{
    FScriptedPawn& E = AddEnemy(FVector(1, 2, 3), 6);
    // The extra low bits show that the whole flag word is copied into the record, with
    // ENEMY_RECORD_WRITTEN added to it.
    E.Flags = CAN_JOIN | 5u;
    reinterpret_cast<int32*>(&Record(6))[26] = 0x11; // byte 104: the first map-memory word
    // EncounterActive decides where the enemy goes. During an encounter its place and flags are
    // put in the record and the map memory stays 0; outside one, the record's word 0x11 is copied
    // to the memory slot with the record's index, 6.
    Field->EncounterActive = 1;
    Field->StoreLeavingEnemy(E.Pawn);
    EXPECT_EQ(Record(6).Location[1], 2.0f);
    EXPECT_EQ(Record(6).StateFlags, CAN_JOIN | 5u | ENEMY_RECORD_WRITTEN);
    EXPECT_EQ(Field->GetState().MapMemory[1][6].Words[0], 0);
    Field->EncounterActive = 0;
    Field->StoreLeavingEnemy(E.Pawn);
    EXPECT_EQ(Field->GetState().MapMemory[1][6].Words[0], 0x11);
}
} // namespace
