// The field services on a bare world: table reads and their missing-table
// answers, showing and toggling pawns, the directional volume, registered
// actors, force feedback, collision sizes and flags.
#include "Tests/Development/Src/QuorGame/Field/Encounter/EncounterTestKit.h"

#include "Development/Src/QuorGame/Field/Encounter/QuorFieldServices.h"
#include "Development/Src/QuorGame/Kismet/QuorKismet.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/ForceFeedback.h"
#include "Tests/Development/Src/QuorGame/Field/FieldTestKit.h"

#include <string>
#include <vector>

namespace
{
using FieldServices = FEncounterTest;

// A failed read without the table leaves the caller's array as it was: the four 9s survive, so
// callers must not expect it to be cleared for them.
TEST_F(FieldServices, MapTableReadsKeepTheSelectedRowAndAnswerZeroWithoutTheTable)
{
    std::array<uint8, 4> Info{9, 9, 9, 9};
    EXPECT_FALSE(QuorFieldActor_GetBattleMapInfo(0, Info));
    EXPECT_EQ(Info, (std::array<uint8, 4>{9, 9, 9, 9}));
    EXPECT_EQ(Field->GetMapSwitch(), 0);
    EXPECT_EQ(Field->IsEncounterLocation(), 0);

    PutTableText(FIELD_DATA_PACKAGE, EncounterMapTable);
    ASSERT_TRUE(Field->Tables.Maps.Load(FIELD_DATA_PACKAGE, TEXT("DATA_MAP")));
    Field->Tables.Maps.SortByText(1);
    // Row 1 is selected up front so that a lookup which moved the shared row cursor and did not
    // put it back would show. The cases look for different numbers, one of them absent, and the
    // index has to read 1 after each.
    Field->Tables.Maps.SetRow(1);
    struct FCase
    {
        int32 Number;
        bool bFound;
        std::array<uint8, 4> Bytes;
    } Cases[] = {{0, true, {1, 2, 3, 4}}, {171, true, {5, 6, 7, 8}}, {3, false, {0, 0, 0, 0}}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Number);
        Info = {};
        EXPECT_EQ(QuorFieldActor_GetBattleMapInfo(C.Number, Info), C.bFound);
        EXPECT_EQ(Info, C.Bytes);
        EXPECT_EQ(Field->Tables.Maps.GetCurrentRowIndex(), 1) << "the selected row is kept";
    }
    EXPECT_EQ(Field->GetMapSwitch(), 1);
}

// The selected row carries over from case to case, so their order matters. SetRow(1) comes first
// and -1 keeps that row; 0 moves the selection to row 0, where it still stands after -5; 1 selects
// row 1, and 7, past the end, leaves -1.
TEST_F(FieldServices, EnemyParameterOfRowMinusOneIsFalseWithoutTouchingTheTable)
{
    PutTableText(FIELD_DATA_PACKAGE, R"(
Table ENEMY_PARAMETER
Column int ID
Column cond VARIATION
Row 0 { bool(3, 1) }
Row 1 { bool(3, 2) }
End
)");
    FQuorBinaryTable& Table = Field->Tables.EnemyParameters;
    ASSERT_TRUE(Table.Load(FIELD_DATA_PACKAGE, TEXT("ENEMY_PARAMETER")));
    // Only bool (3, 2) is set, and row 1 is the one whose condition reads it. Row 0 asks for bool
    // (3, 1), so it answers false through its condition and not because the row is missing.
    Field->SetBoolWork(3, 2, true);
    struct FCase
    {
        int32 Row;
        bool bResult;
        int32 RowAfter;
    } Cases[] = {{-1, false, 1}, {0, false, 0}, {-5, false, 0}, {1, true, 1}, {7, false, -1}};
    Table.SetRow(1);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Row);
        EXPECT_EQ(QuorFieldEnemy_EvalParameter(C.Row, 2), C.bResult);
        EXPECT_EQ(Table.GetCurrentRowIndex(), C.RowAfter);
        // A lookup past the last row leaves nothing selected. Row 1 is put back so that a case
        // added after it starts from a valid row.
        if (C.RowAfter < 0)
            Table.SetRow(1);
    }
}

// The answer 0 covers two situations, a table that is not loaded and a label that is not in it.
// The label is matched without regard to case: npc_b finds the row NPC_B.
TEST_F(FieldServices, ActorAttributeCopiesItsTwoNames)
{
    FString Name = TEXT("x"), Second = TEXT("y");
    EXPECT_EQ(Field->GetActorAttribute(TEXT("NPC_A"), Name, Second), 0);
    PutTableText(QUEST_DATA_PACKAGE, R"(
Table ACTOR_ATTRIBUTE
Column text LABEL
Column text NAME
Column text SECOND
Row "NPC_A" "Aname" "Asecond"
Row "NPC_B" "Bname" "Bsecond"
End
)");
    ASSERT_TRUE(Field->Tables.ActorAttributes.Load(QUEST_DATA_PACKAGE, TEXT("ACTOR_ATTRIBUTE")));
    EXPECT_EQ(Field->GetActorAttribute(TEXT("npc_b"), Name, Second), 1);
    EXPECT_EQ(U8(Name), "Bname");
    EXPECT_EQ(U8(Second), "Bsecond");
    EXPECT_EQ(Field->GetActorAttribute(TEXT("NPC_C"), Name, Second), 0);
}

// The result is an index into the registered list, or -1. Name and kind must both match: DOOR with
// kind 2 passes over entry 0, which has the name but kind 1, and gives 1. The null actor pointers
// do not keep an entry from being found.
TEST_F(FieldServices, RegisteredActorsAreFoundByKindAndNameInAnyCase)
{
    Access.Registered = {{TEXT("Door"), 1, nullptr}, {TEXT("Door"), 2, nullptr}, {TEXT("Gate"), 2, nullptr}};
    EXPECT_EQ(Field->FindRegisteredActor(TEXT("DOOR"), 2), 1);
    EXPECT_EQ(Field->FindRegisteredActor(TEXT("gate"), 2), 2);
    EXPECT_EQ(Field->FindRegisteredActor(TEXT("Gate"), 1), -1);
}

// Mode 0 shows, 1 hides and 2 flips the current state. Hiding a pawn also switches off its
// collision and stops its time with a dilation of 0; showing it brings back collision and a
// dilation of 1, so the three must change together.
TEST_F(FieldServices, ShowHideAndToggleOfFieldPawnsAndThePlayer)
{
    struct FCase
    {
        int32 Mode;
        bool bHiddenBefore;
        bool bHiddenAfter;
    } Cases[] = {{0, true, false}, {1, false, true}, {2, true, false}, {2, false, true}};
    FScriptedPawn& Enemy = AddEnemy(FVector(), 0);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Mode);
        // A braced list in a range-for needs a single element type, so Pawn is cast to the APawn
        // pointer type that Enemy.Pawn has.
        for (APawn* P : {static_cast<APawn*>(Pawn), Enemy.Pawn})
        {
            P->SetHidden(C.bHiddenBefore);
            Field->SetActorShown(C.Mode, 1 | 2, P);
            EXPECT_EQ(P->bHidden, C.bHiddenAfter);
            EXPECT_EQ(P->bCollideActors, !C.bHiddenAfter);
            EXPECT_EQ(P->CustomTimeDilation, C.bHiddenAfter ? 0.0f : 1.0f);
        }
    }
    // Neither the player nor a field pawn: left alone.
    APawn* Other = World->SpawnActor<APawn>();
    Field->SetActorShown(1, 1, Other);
    EXPECT_FALSE(Other->bHidden);
}

// The actor passed in is hidden whatever PawnKind is. Kind 5 also takes in 5, 6 and 9 but not 4,
// kind 6 takes in 6 alone, and kind 0 adds nobody.
TEST_F(FieldServices, ToggleActorsWithKindFiveReachesEveryEnemyKind)
{
    struct FCase
    {
        int32 PawnKind;
        std::vector<bool> Hidden; // the enemies of kinds 4, 5, 6, 9, and a 6 that may not join
    } Cases[] = {
        {5, {false, true, true, true, false}},
        {6, {false, false, true, false, false}},
        {0, {false, false, false, false, false}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.PawnKind);
        Access.Pawns.clear();
        // Self is used only until the other pawns are added. From then on the actor is reached as
        // Access.Pawns[0], which does not rely on a reference staying valid while the list grows.
        FScriptedPawn& Self = AddEnemy(FVector(), 0);
        Self.Kind = 5;
        for (const int32 Kind : {4, 5, 6, 9, 6})
            AddEnemy(FVector(), 1).Kind = Kind;
        // The last pawn has kind 6 like an earlier one, but with its flags cleared it may not
        // join. It must stay visible even where the other 6 is hidden.
        Access.Pawns.back().Flags = 0;
        Field->ToggleActors(1, 1, Access.Pawns[0].Pawn, C.PawnKind);
        EXPECT_TRUE(Access.Pawns[0].Pawn->bHidden) << "the actor itself";
        std::vector<bool> Hidden;
        // Counting starts at 1 to skip the actor itself, so the flags line up with the order in
        // which the kinds were added.
        for (size_t I = 1; I < Access.Pawns.size(); ++I)
            Hidden.push_back(Access.Pawns[I].Pawn->bHidden);
        EXPECT_EQ(Hidden, C.Hidden);
    }
}

TEST_F(FieldServices, DirectionalVolumeReportsReachAndNothingWhileAJumpIsPending)
{
    // GIsGame is global and the last statement sets it to false. A fatal assertion added in
    // between would return early and leave it true for later tests.
    GIsGame = true;
    AQuorDirectionalVolume* Volume = World->SpawnActor<AQuorDirectionalVolume>();
    Volume->BrushPolys = MakeBoxBrush(FVector(1000, 1000, 500));
    Volume->JumpLabel = TEXT("TST_0020");
    Pawn->SetLocation(FVector(0, 0, 0));
    struct FCase
    {
        const char* What;
        // Yaw runs to 65536 for a full turn, so 8192 is 45 degrees. That points at the corner of
        // the box, 1000 times the square root of 2 away.
        int32 Yaw;
        int32 MapJumpState;
        bool bEnabled;
        int32 Result;
        const char* Label;
        int32 GuideState; // the heads-up guide: 2 facing the side
    } Cases[] = {
        {"facing a side 1000 away", 0, 0, true, 1, "TST_0020", 2},
        {"facing the long way", 8192, 0, true, 1, "TST_0020", 2}, // the corner is 1414 away
        {"a jump is pending", 0, 8, true, 0, "None", 0},
        {"disabled", 0, 0, false, 0, "None", 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        Pawn->SetRotation(FRotator(0, C.Yaw, 0));
        Field->MapJumpState = C.MapJumpState;
        Volume->bEnabled = C.bEnabled;
        Field->UpdateDirectionalVolume();
        EXPECT_EQ(Field->DirectionalVolumeResult, C.Result);
        EXPECT_EQ(U8(Field->DirectionalVolumeLabel), C.Label);
        EXPECT_EQ(Field->MapJumpGuideState, C.GuideState);
        EXPECT_TRUE(Field->GetMapJumpGuideText().empty()) << "no name for the destination here";
    }
    // A volume larger than the reach: nothing is met.
    Volume->bEnabled = true;
    Field->MapJumpState = 0;
    Volume->BrushPolys = MakeBoxBrush(FVector(4000, 4000, 500));
    // The pawn still has yaw 0 from the last case, but the side is now 4000 away instead of 1000.
    // Together with the 1414 met above, this puts the reach between 1414 and 4000.
    Field->UpdateDirectionalVolume();
    EXPECT_EQ(Field->DirectionalVolumeResult, 2);
    EXPECT_EQ(Field->MapJumpGuideState, 1) << "inside, not facing a side";
    EXPECT_EQ(Field->IsPlayerInBlockingVolume(), 0);
    Volume->bBlocking = true;
    EXPECT_EQ(Field->IsPlayerInBlockingVolume(), 1);
    Pawn->SetLocation(FVector(9000, 0, 0));
    EXPECT_EQ(Field->IsPlayerInBlockingVolume(), 0);
    // The player controller's frame finds the volume again: none out here.
    Field->DirectionalVolumeResult = 2;
    // The 2 written just before is a stale value, and the pawn stands at x 9000, outside the box
    // that ends at 4000. Reading 0 afterwards shows that the controller's tick ran the update and
    // cleared guide and label too.
    Controller->Tick(1.0f / 30.0f);
    EXPECT_EQ(Field->DirectionalVolumeResult, 0);
    EXPECT_EQ(Field->MapJumpGuideState, 0);
    EXPECT_EQ(U8(Field->DirectionalVolumeLabel), "None");
    GIsGame = false;
}

TEST_F(FieldServices, ForceFeedbackReplacesTheSlotWithOneSample)
{
    UForceFeedbackWaveform* Waveform = ConstructObject<UForceFeedbackWaveform>();
    Waveform->Samples.resize(3);
    // Amplitudes 80 and 40 come out halved as 40 and 20. The packed functions split by byte: the
    // low byte of 0x0201 goes to the left motor, the high byte to the right.
    QuorFieldActor_PlayForceFeedback(Waveform, 0.5f, 80, 40, 0x0201, 0.5f);
    // This has to be a fatal check, since the next line indexes the first sample.
    ASSERT_EQ(Waveform->Samples.size(), 1u);
    const FForceFeedbackSample& S = Waveform->Samples[0];
    EXPECT_EQ(S.LeftAmplitude, 40);
    EXPECT_EQ(S.RightAmplitude, 20);
    EXPECT_EQ(S.LeftFunction, 1);
    EXPECT_EQ(S.RightFunction, 2);
    EXPECT_EQ(S.Duration, 0.5f);
    QuorFieldActor_PlayForceFeedback(Waveform, 1.0f, 300, -4, 0, 1.0f);
    EXPECT_EQ(Waveform->Samples[0].LeftAmplitude, 100) << "amplitudes stay within 0-100";
    EXPECT_EQ(Waveform->Samples[0].RightAmplitude, 0);
    QuorFieldActor_PlayForceFeedback(nullptr, 1.0f, 1, 1, 0, 1.0f); // no slot: nothing
}

TEST_F(FieldServices, WindowsAndMessagesGoThroughTheirLinks)
{
    std::vector<std::string> Calls;
    FQuorFieldLinks& Links = GetFieldLinks();
    EXPECT_EQ(QuorFieldActor_OpenRewardMenu(2), -1) << "no window manager link";
    // These lambdas hold Calls by reference, so they may be called only while this test body runs.
    Links.OpenNoNameTalk = [&](const FString& Set, const FString& Message)
    { Calls.push_back(U8(Set) + "/" + U8(Message)); };
    Links.SetPanelMessageLabel = [&](const FString& Label, bool bShown, int32 Argument)
    { Calls.push_back(U8(Label) + (bShown ? " shown " : " hidden ") + std::to_string(Argument)); };
    Links.OpenRewardMenu = [&](int32 Kind) { return Kind + 10; };
    QuorFieldActor_OpenNoNameTalk(TEXT("MSG_1"));
    int32 Hidden = -1;
    // Hidden starts at -1 so that the write of 1 is visible. The link receives the opposite sense,
    // bShown false, along with the 4.
    QuorFieldActor_OpenPanelMessage(Hidden, TEXT("LBL"), 1, 4);
    EXPECT_EQ(Hidden, 1);
    EXPECT_EQ(Calls, (std::vector<std::string>{"SysMes/MSG_1", "LBL hidden 4"}));
    EXPECT_EQ(QuorFieldActor_OpenRewardMenu(2), 12);
    EXPECT_FALSE(QuorFieldActor_IsWindowOpen(12)) << "no window manager";
    EXPECT_FALSE(QuorFieldActor_IsWindowOpen(-1));
}

TEST_F(FieldServices, LocationInfoNamesTheLocationAndTheMap)
{
    // No location table is loaded, yet both names are filled in; the encounter flag falls back to
    // 0.
    const FQuorLocationInfo Info = QuorFieldActor_GetLocationInfo();
    EXPECT_EQ(Info.Location.ToString().ToUtf8(), "TST_0010");
    EXPECT_EQ(Info.Map.ToString().ToUtf8(), "TST_0010");
    EXPECT_EQ(Info.EncounterFlag, 0) << "no location table";
}

TEST_F(FieldServices, CollisionSizeAndFlagsReachThePawn)
{
    UCylinderComponent* Cylinder = ConstructObject<UCylinderComponent>(Pawn);
    Pawn->CollisionComponent = Cylinder;
    // The size is kept twice, on the cylinder component and on the pawn, and one call must update
    // both or they would disagree.
    SetActorCollisionSize(Pawn, 80.0f, 30.0f);
    EXPECT_EQ(Cylinder->CollisionHeight, 80.0f);
    EXPECT_EQ(Cylinder->CollisionRadius, 30.0f);
    EXPECT_EQ(Pawn->CollisionHeight, 80.0f);
    EXPECT_EQ(Pawn->CollisionRadius, 30.0f);
    SetActorCollisionSize(nullptr, 1.0f, 1.0f);

    uint32 Stored = 0;
    QuorFieldPawn_ResFlag(Pawn, Stored, 0x2);
    EXPECT_EQ(Stored, 0x2u);
    EXPECT_TRUE(Pawn->bHidden);
    EXPECT_TRUE(Pawn->bCollideActors);
    // Bit 0x2 hides and bit 0x1 switches collision off. The new value replaces the old one:
    // passing 0x1 alone makes the pawn visible again.
    QuorFieldPawn_ResFlag(Pawn, Stored, 0x1);
    EXPECT_FALSE(Pawn->bHidden);
    EXPECT_FALSE(Pawn->bCollideActors);
}
} // namespace
