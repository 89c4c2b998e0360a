/*
 * Checks the cast side of the field manager, from model and object tables to talk facing,
 * examination, interrupts, voices and the mascot, together with the status rules and the script
 * natives. Most tests load small tables or spawn figures in the pawn world, call the manager or a
 * native, and read the resulting state. Natives take an object and a parameter block, and their
 * answers come back in that block or in the actor's fields. Calls that leave the field go through
 * the global links, which tests replace with recording functions. Several tests depend on order:
 * tables before state, and states stepped by explicit time deltas.
 */
#include "FieldTableBuilder.h"
#include "PawnTestKit.h"

#include "Development/Src/QuorGame/Core/QuorGameNatives.h"
#include "Development/Src/QuorGame/Field/AI/QuorFieldAIDroneNatives.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldStatus.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorPawnNatives.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Platform/Core/Random.h"

namespace
{
// Adds table loaders to the pawn world. A test calls the ones it needs, so the others run without
// these tables.
class FieldCastTest : public FPawnWorldTest
{
protected:
    // Sorted ACTOR_MODEL: FLD_PLAYER 0, FLD_PLAYER_B 1, mascot_0 2, NPC_A 3, NPC_B 4.
    void LoadModels()
    {
        // Rows are written out of order on purpose for the lookup by sorted row. mascot_0 ends up
        // between FLD_PLAYER_B and NPC_A, so the order ignores case.
        PutTableText(FIELD_DATA_PACKAGE,
                     ModelTables({R"(0 "NPC_B" "PKG" "PROP_B" 0 5 6 7 8)",
                                  R"(1 "FLD_PLAYER" "PKG" "PROP_A" 3 0 0 0 0)",
                                  R"(2 "NPC_A" "PKG" "PROP_A" 0 1 2 3 4)",
                                  R"(3 "FLD_PLAYER_B" "PKG" "PROP_B" 0 0 0 0 0)",
                                  R"(4 "mascot_0" "0" "PROP_A" 0 0 0 0 0)"},
                                 {R"(0 "PROP_A" 30 80 9 "0" -1)", R"(1 "PROP_B" 0 50 9 "1" 12)"}) +
                         MakeTableText("CHANGE_MODEL", 3, {{1, "int"}, {2, "text"}, {3, "text"}},
                                       {R"(0 "NPC_A" "NPC_B")", R"(1 "FLD_PLAYER" "FLD_PLAYER_B")"}));
        Field->Tables.LoadGlobalTables();
        // Reset after the tables are in, because the default remap is part of the field state and
        // takes its pairs from CHANGE_MODEL.
        Field->ResetFieldState();
    }
    void LoadSets()
    {
        // Column 1 is the map part of a label, 3 the kind, 4 the number, 5 the model and 7 the
        // actor work slot. NPCs have a table of their own; treasure, gather and gimmick objects
        // share the second one as kinds 2, 3 and 4.
        const std::vector<FTableColumn> SetColumns = {{1, "text"}, {2, "cond"}, {3, "int"},
                                                      {4, "int"},  {5, "text"}, {7, "int"}};
        PutTableText(
            TEXT("TST_0010_DATA_000"),
            MakeTableText("TST_0010_NPC_SET", 7, SetColumns,
                          {R"("TST_0010_MP0" - 1 1 "NPC_A" 100)", R"("TST_0010_MP0" - 1 2 "NPC_B" 101)"}) +
                MakeTableText("TST_0010_OBJ_SET", 7, SetColumns,
                              {R"("TST_0010_MP0" - 2 1 "NPC_A" 200)", R"("TST_0010_MP0" - 3 1 "NPC_A" 201)",
                               R"("TST_0010_MP0" - 4 12 "NPC_A" 202)"}));
        Field->Tables.LoadMapSets(TEXT("TST_0010"));
    }
};

TEST_F(FieldCastTest, ModelRemapFollowsTheChangeSlotOfTheSource)
{
    LoadModels();
    // Row is the index in the sorted model table. FLD_PLAYER is row 0 itself, but its change slot
    // 3 sends the lookup to row 1; a label without a row gives -1.
    struct FCase
    {
        const char* Label;
        int32 Row;
    } Cases[] = {
        {"NPC_A", 3},      // its change slot is 0: never remapped, though CHANGE_MODEL names it
        {"FLD_PLAYER", 1}, // slot 3 holds FLD_PLAYER_B's row
        {"NPC_B", 4},
        {"nobody", -1},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(Field->GetChangeModel(FString::FromUtf8(C.Label)), C.Row) << C.Label;
    EXPECT_EQ(Field->GetState().ModelRemap[0], 0) << "no lookup reads entry 0";

    // Lowered first, so that finding it raised afterwards proves that SetChangeModel did it.
    Field->bApplyPlayerModelChange = false;
    Field->SetChangeModel(TEXT("FLD_PLAYER"), TEXT("NPC_B"));
    EXPECT_EQ(Field->GetChangeModel(TEXT("FLD_PLAYER")), 4);
    EXPECT_TRUE(Field->bApplyPlayerModelChange);
    Field->SetChangeModel(TEXT("FLD_PLAYER"), TEXT("missing"));
    EXPECT_EQ(Field->GetChangeModel(TEXT("FLD_PLAYER")), 4) << "an unknown target changes nothing";
}

TEST_F(FieldCastTest, ObjectLabelsParseIntoMapKindAndNumber)
{
    LoadModels();
    LoadSets();
    // A label is the map, three letters for the kind and a number whose leading zeros do not
    // matter. Row counts within the table of that kind, so GAT_1 is row 1 of the object table
    // because the treasure stands before it.
    struct FCase
    {
        const char* Label;
        int32 Row;
        int32 Kind;
        int32 Number;
        int32 Work; // the actor work slot, -1 none
    } Cases[] = {
        {"TST_0010_MP0_NPC_002", 1, OBJKIND_Npc, 2, 101},
        {"tst_0010_mp0_npc_1", 0, OBJKIND_Npc, 1, 100}, // compared after upper-casing
        {"TST_0010_MP0_TRE_001", 0, OBJKIND_Treasure, 1, 200},
        {"TST_0010_MP0_GAT_1", 1, OBJKIND_Gather, 1, 201},
        {"TST_0010_MP0_GIM_012", 2, OBJKIND_Gimmick, 12, 202},
        {"TST_0010_MP0_NPC_009", -1, OBJKIND_Npc, 9, -1}, // no such row
        {"TST_0010_MP0_XYZ_001", -1, OBJKIND_None, 0, -1},
        {"TST_0010_MP0_NONE_1", -1, OBJKIND_None, 0, -1}, // "NON" is no kind
        {"TST_0010", -1, OBJKIND_None, 0, -1},
    };
    for (const FCase& C : Cases)
    {
        // Fresh for each label, so nothing parsed from the previous one can be mistaken for a
        // result.
        FQuorObjectLabel Parts;
        EXPECT_EQ(Field->ParseObjectLabel(FString::FromUtf8(C.Label), Parts), C.Row) << C.Label;
        // The kind is filled in even when no row matches: NPC_009 gives -1 and still reports an
        // NPC.
        EXPECT_EQ(Parts.Kind, C.Kind) << C.Label;
        if (C.Row >= 0)
        {
            EXPECT_EQ(Parts.Number, C.Number) << C.Label;
            EXPECT_EQ(Parts.Map.ToUtf8(), "TST_0010_MP0");
        }
        int32* Work = Field->GetActorWorkSlot(FString::FromUtf8(C.Label));
        // The slot comes back as a pointer into ActorWork, so the difference from its start is the
        // slot number; null means that the label has no slot.
        EXPECT_EQ(Work ? int32(Work - Field->GetState().ActorWork) : -1, C.Work) << C.Label;
    }
}

TEST_F(FieldCastTest, TalkFacingRunsItsStatesAndRefusesASecondRequest)
{
    APawn* PlayerPawn = SpawnFigure<AQuorPawnFieldActor>();
    Player->Possess(PlayerPawn);
    auto* Npc = SpawnFigure<AQuorPawnFieldActor>();
    Npc->PawnKind = OBJKIND_Npc;
    Npc->Location = FVector(200, 0, 44);
    Npc->Rotation = FRotator(0, 16384, 0); // facing +Y: the player is 90 degrees to its right

    // Both pawns start 90 degrees off, and the threshold decides whether looking is enough: above
    // 45 the body turns as well, below 120 or 100 only the head looks. For a treasure the look
    // flags are exchanged for turn flags.
    struct FCase
    {
        const char* What;
        int32 Flags;
        float Threshold;
        uint8 Kind;
        int32 FlagsAfterState1;
        bool bTurnsBack;
    } Cases[] = {
        {"FarTargetTurnsToLook", TALKFACE_TargetLooks | TALKFACE_TargetTurnsBack, 45.0f, OBJKIND_Npc,
         TALKFACE_TargetLooks | TALKFACE_TargetTurnsBack | TALKFACE_TargetTurns, true},
        {"NearTargetOnlyLooks", TALKFACE_TargetLooks | TALKFACE_TargetTurnsBack, 120.0f, OBJKIND_Npc,
         TALKFACE_TargetLooks | TALKFACE_TargetTurnsBack, false},
        {"TreasureNeverLooks", TALKFACE_TargetLooks | TALKFACE_PlayerLooks, 45.0f, OBJKIND_Treasure,
         TALKFACE_TargetTurns | TALKFACE_PlayerTurns, false},
        {"PlayerTurnsToo", TALKFACE_PlayerLooks, 45.0f, OBJKIND_Npc,
         TALKFACE_PlayerLooks | TALKFACE_PlayerTurns, false},
        {"PlayerWithinLimitOnlyLooks", TALKFACE_PlayerLooks, 100.0f, OBJKIND_Npc, TALKFACE_PlayerLooks,
         false},
    };
    for (const FCase& C : Cases)
    {
        // Put back for each case, since a case in which the player turns leaves the pawn facing
        // the target.
        PlayerPawn->Rotation = FRotator(0, -16384, 0); // facing -Y: the NPC 90 degrees to its left
        Npc->PawnKind = C.Kind;
        // A request is accepted only in state 0, and the previous case stopped in state 2.
        Field->TalkFacingState = 0;
        ASSERT_EQ(Field->RequestTalkFacing(C.Flags, C.Threshold, Npc), 1) << C.What;
        EXPECT_EQ(Field->RequestTalkFacing(C.Flags, C.Threshold, Npc), 0) << "refused while it runs";
        EXPECT_EQ(Field->TalkFacingState, 1);
        // One update runs state 1, which settles the flags and the actor to turn back, then moves
        // on to state 2.
        Field->UpdateTalkFacing(0.1f);
        EXPECT_EQ(Field->TalkFacing.Flags, C.FlagsAfterState1) << C.What;
        EXPECT_EQ(Field->TalkFacing.TurnBackActor == Npc, C.bTurnsBack) << C.What;
        EXPECT_EQ(Field->TalkFacingState, 2);
        if (C.FlagsAfterState1 & TALKFACE_PlayerTurns)
        {
            // The target lies along +X, which is yaw 0. The mask drops full turns, as 65536 is the
            // same direction as 0.
            EXPECT_EQ(PlayerPawn->Rotation.Yaw & 0xFFFF, 0) << "the player faces the target";
        }
    }

    // The states from 2: the blend to 1, a hold of 0.5 s, the talk, the way back.
    Field->TalkFacingState = 0;
    Field->RequestTalkFacing(TALKFACE_TargetLooks | TALKFACE_TargetTurnsBack, 45.0f, Npc);
    Npc->PawnKind = OBJKIND_Npc;
    // The first update only leaves state 1. Then 0.5 falls short of a full blend and 0.6 more
    // completes it; in state 3, 0.3 is too short for the hold and the second 0.3 makes 0.6. State
    // 4 lasts however much time passes.
    struct FStep
    {
        float Delta;
        int32 State;
    } Steps[] = {{0.1f, 2}, {0.5f, 2}, {0.6f, 3}, {0.3f, 3}, {0.3f, 4}, {5.0f, 4}};
    for (const FStep& S : Steps)
    {
        Field->UpdateTalkFacing(S.Delta);
        EXPECT_EQ(Field->TalkFacingState, S.State) << S.Delta;
    }
    // No update leaves state 4 by itself, so the test sets the state that follows the talk. The
    // way back needs a full blend again: 0.5 is not enough, 0.5 + 0.6 is.
    Field->TalkFacingState = 5; // the talk ended
    Field->UpdateTalkFacing(0.1f);
    EXPECT_EQ(Field->TalkFacingState, 6);
    Field->UpdateTalkFacing(0.5f);
    EXPECT_EQ(Field->TalkFacingState, 6);
    Field->UpdateTalkFacing(0.6f);
    EXPECT_EQ(Field->TalkFacingState, 7);
    Field->UpdateTalkFacing(0.1f);
    EXPECT_EQ(Field->TalkFacingState, 0);
    // Returning to state 0 also lets go of the target, so no pointer to the pawn stays behind.
    EXPECT_EQ(Field->TalkFacing.Target, nullptr);

    // Without flags the talk starts at once; without a target state 1 goes to 4.
    EXPECT_EQ(Field->RequestTalkFacing(0, 45.0f, Npc), 1);
    EXPECT_EQ(Field->TalkFacingState, 4);
    Field->TalkFacingState = 0;
    Field->RequestTalkFacing(TALKFACE_TargetTurns, 45.0f, nullptr);
    Field->UpdateTalkFacing(0.1f);
    EXPECT_EQ(Field->TalkFacingState, 4);
}

// Conditions 1 to 4 form one group, 10 and 11 a second, and 5 belongs to another. Adding 2 for 5
// seconds and then 3 for 6 leaves a single 4 with 6 seconds and mask 1 << 4. Order matters between
// groups: 5 is refused while 10 is active, but 2 may join an active 5 in the second slot.
TEST(FieldStatusTest, BadConditionsCombineByGroupAndRank)
{
    struct FAdd
    {
        int32 Condition;
        float Time;
    };
    struct FCase
    {
        const char* What;
        std::vector<FAdd> Adds;
        int32 Slot0, Slot1;
        uint32 Mask;
        float Time0;
    } Cases[] = {
        {"One", {{2, 5}}, 2, 0, 1u << 2, 5},
        {"TwoAndThreeMakeFour", {{2, 5}, {3, 6}}, 4, 0, 1u << 4, 6},
        {"ThreeWhileOneMakesFour", {{1, 5}, {3, 6}}, 4, 0, 1u << 4, 6},
        {"OneWhileThreeMakesFour", {{3, 5}, {1, 6}}, 4, 0, 1u << 4, 6},
        {"HigherRankReplaces", {{1, 5}, {2, 6}}, 2, 0, 1u << 2, 6},
        {"LowerRankIsDropped", {{4, 5}, {1, 6}}, 4, 0, 1u << 4, 5},
        {"SameConditionResetsItsTime", {{2, 5}, {2, 9}}, 2, 0, 1u << 2, 9},
        {"SecondGroupTwoReplacesTheFirst", {{10, 5}, {11, 6}}, 11, 0, 1u << 11, 6},
        {"GroupsShareTheSlots", {{1, 5}, {10, 6}}, 1, 10, (1u << 1) | (1u << 10), 5},
        {"OtherGroupBlockedWhileOneIsActive", {{10, 5}, {5, 6}}, 10, 0, 1u << 10, 5},
        {"GroupOneAfterOther", {{5, 5}, {2, 6}}, 5, 2, (1u << 5) | (1u << 2), 5},
    };
    for (const FCase& C : Cases)
    {
        FQuorBadConditions B;
        for (const FAdd& A : C.Adds)
            B.Add(A.Condition, A.Time);
        EXPECT_EQ(B.Slots[0].Condition, C.Slot0) << C.What;
        EXPECT_EQ(B.Slots[1].Condition, C.Slot1) << C.What;
        // The whole mask is compared, so a condition that was merged, replaced or refused must
        // leave no bit behind.
        EXPECT_EQ(B.Mask, C.Mask) << C.What;
        EXPECT_FLOAT_EQ(B.Slots[0].Time, C.Time0) << C.What;
    }

    FQuorBadConditions B;
    B.Add(1, 1.0f);
    B.Add(10, 3.0f);
    // Condition 1 runs from 1.0 to exactly 0 and ends, while 10 keeps 2.0 seconds in the second
    // slot and does not move down into the free one.
    B.Exec(1.0f); // at 0 the slot empties
    EXPECT_EQ(B.Slots[0].Condition, 0);
    EXPECT_TRUE(B.Is(1u << 10));
    EXPECT_FALSE(B.Is(1u << 1));
    // 2.5 is more than the 2.0 left, so the last condition ends and its bit goes with it.
    B.Exec(2.5f);
    EXPECT_EQ(B.Mask, 0u);
}

TEST(FieldStatusTest, GatherCountsStayInTheirBounds)
{
    // The maximum is held between 0 and 999: 10 + 5000 stops at 999, 10 - 50 stops at 0, and 990 +
    // 9 reaches the limit exactly.
    struct FCase
    {
        int32 Max, Delta, Expected;
    } MaxCases[] = {{10, 5000, 999}, {10, -50, 0}, {990, 9, 999}, {5, 3, 8}};
    for (const FCase& C : MaxCases)
        EXPECT_EQ(AddGatherCountMax(C.Max, C.Delta), C.Expected) << C.Max << "+" << C.Delta;
    // The arguments are count, maximum and change. 3 + 4 stops at the maximum 5, and 3 - 4 stops
    // at 0.
    EXPECT_EQ(AddGatherCount(3, 5, 4), 5);
    EXPECT_EQ(AddGatherCount(3, 5, -4), 0);
    EXPECT_EQ(AddGatherCount(3, 5, 1), 4);
}

TEST_F(FieldCastTest, BadConditionClocksRunOnlyInFreeFieldPlay)
{
    auto* Controller = World->SpawnActor<AQuorPlayerController>();
    // One second against steps of five: had the clock run even once, the condition would be gone,
    // so finding it active proves that the step was skipped.
    Controller->AddBadCond(2, 1.0f);
    Field->MapJumpState = 3;
    Controller->ExecBadCond(5.0f);
    EXPECT_TRUE(Controller->IsBadCond(1 << 2)) << "a jump runs";
    Field->MapJumpState = 0;
    Field->EventHoldFlag = 1;
    Controller->ExecBadCond(5.0f);
    EXPECT_TRUE(Controller->IsBadCond(1 << 2)) << "an event holds";
    Field->EventHoldFlag = 0;
    // With neither a jump nor an event hold, the same step now counts and ends the condition.
    Controller->ExecBadCond(5.0f);
    EXPECT_FALSE(Controller->IsBadCond(1 << 2));
    Controller->AddGatherCountMax(5000);
    EXPECT_EQ(Controller->GetGatherCountMax(), 999);
}

TEST_F(FieldCastTest, RandomVolumePointsLieBetweenTwoCornersAtTheTop)
{
    auto* One = World->SpawnActor<AQuorFieldVolumeRndPos>();
    // A brush with a single vertex leaves no choice of corners, so its random point must be that
    // vertex exactly.
    One->BrushPolys = {FBrushPoly()};
    One->BrushPolys[0].Vertices = {FVector(10, 20, 5)};
    One->Kind = 3;
    auto* Box = World->SpawnActor<AQuorFieldVolumeRndPos>();
    // The box reaches 100, 50 and 30 either way from (1000, 0, 100), which gives X from 900 to
    // 1100, Y from -50 to 50 and Z from 70 to 130.
    Box->BrushPolys = MakeBoxBrush(FVector(100, 50, 30));
    Box->Location = FVector(1000, 0, 100);
    Field->RegisterFieldVolume(TEXT("TST_0010_MP0"), One);
    Field->RegisterFieldVolume(TEXT("TST_0010_MP0"), Box);
    Field->RegisterFieldVolume(TEXT("TST_0010_MP0"), Ground); // not a random-position volume
    ASSERT_EQ(Field->RandomVolumes.size(), 2u);
    EXPECT_EQ(Field->RandomVolumes[0].Kind, 3);
    EXPECT_FLOAT_EQ(Field->RandomVolumes[1].TopZ, 130.0f);
    EXPECT_FLOAT_EQ(Field->RandomVolumes[1].BottomZ, 70.0f);

    // A fixed seed makes the twenty draws the same in every run.
    appSRand(7);
    for (int32 I = 0; I < 20; ++I)
    {
        const FVector P = Field->GetRandomVolumePoint(0);
        EXPECT_FLOAT_EQ(P.X, 10.0f);
        EXPECT_FLOAT_EQ(P.Y, 20.0f);
        EXPECT_FLOAT_EQ(P.Z, 5.0f);
        const FVector Q = Field->GetRandomVolumePoint(1);
        EXPECT_FLOAT_EQ(Q.Z, 130.0f);
        // The small margin allows for rounding when a point falls on the edge.
        EXPECT_GE(Q.X, 900.0f - 1e-3f);
        EXPECT_LE(Q.X, 1100.0f + 1e-3f);
        EXPECT_LE(std::fabs(Q.Y), 50.0f + 1e-3f);
    }
    // The two registered volumes are 0 and 1; an index on either side of them gives the zero
    // vector.
    EXPECT_TRUE(Field->GetRandomVolumePoint(2).IsZero());
    EXPECT_TRUE(Field->GetRandomVolumePoint(-1).IsZero());
}

TEST_F(FieldCastTest, FieldPawnNativesSetTheirFlagsAndTheActorState)
{
    auto* Pawn = SpawnFigure<AQuorPawnFieldActor>();
    // Set before the natives run because IsActivePawn needs this flag as well as visibility;
    // clearing it further down makes a visible pawn inactive.
    Pawn->Flags1 = FIELDPAWN_Participant;
    struct FCase
    {
        FNativeThunk Thunk;
        uint32 Flag;
    } Cases[] = {
        {&AQuorPawnFieldBase_execSetVisible, FIELDPAWN_Visible},
        {&AQuorPawnFieldBase_execSetBlockActors, FIELDPAWN_BlocksActors},
        {&AQuorPawnFieldBase_execSetFreezeTick, FIELDPAWN_TickFrozen},
        {&AQuorPawnFieldBase_execSetIK, FIELDPAWN_FootIk},
        {&AQuorPawnFieldBase_execSetMotion, FIELDPAWN_Motion},
    };
    // Each flag is switched on and off again, so the loop ends with the pawn hidden and its motion
    // stopped.
    for (const FCase& C : Cases)
    {
        FQuorNativeBoolParams On{1}, Off{0};
        C.Thunk(Pawn, &On);
        EXPECT_EQ(Pawn->Flags1 & C.Flag, C.Flag);
        C.Thunk(Pawn, &Off);
        EXPECT_EQ(Pawn->Flags1 & C.Flag, 0u);
    }
    FQuorNativeBoolParams Off{0};
    AQuorPawnFieldBase_execSetVisible(Pawn, &Off);
    // The native changes the actor too: without the visible flag the pawn is hidden and no longer
    // counts as active.
    EXPECT_TRUE(Pawn->bHidden);
    EXPECT_FALSE(Pawn->IsActivePawn());
    FQuorNativeBoolParams On{1};
    AQuorPawnFieldBase_execSetVisible(Pawn, &On);
    EXPECT_TRUE(Pawn->IsActivePawn());
    AQuorPawnFieldBase_execSetMotion(Pawn, &Off);
    EXPECT_TRUE(Pawn->GetBodyMesh()->bPauseAnims);

    FQuorFieldPawnNativeSetParams Set{0x300, 1};
    AQuorPawnFieldBase_execSetFlag2(Pawn, &Set);
    // The check returns the shared bits themselves and not 0 or 1: 0x300 and 0x1100 have only
    // 0x100 in common.
    FQuorFieldPawnNativeCheckParams Check{0x1100, 0};
    AQuorPawnFieldBase_execChkFlag2(Pawn, &Check);
    EXPECT_EQ(Check.ReturnValue, 0x100);
    FQuorFieldPawnNativeSetParams Res{FIELDPAWN_Participant};
    AQuorPawnFieldBase_execResFlag(Pawn, &Res);
    EXPECT_FALSE(Pawn->IsActivePawn());
    FQuorPawnNativeFloatParams Cull{800.0f};
    AQuorPawnFieldBase_execSetCullDistance(Pawn, &Cull);
    EXPECT_FLOAT_EQ(Pawn->Mesh->CullDistance, 800.0f);
}

TEST_F(FieldCastTest, ExaminationNeedsWorkBitsAndKindRules)
{
    auto* Pawn = SpawnFigure<AQuorPawnFieldActor>();
    Pawn->Flags1 = FIELDPAWN_Participant;
    // Ties the pawn to actor work 5, the slot that the loop fills with the bits of each case.
    Pawn->WorkSlot = 5;
    // The examinable bit is needed in each case that succeeds. NPCs, gimmicks and gather points
    // here also have a use event, while a treasure with the kick bit succeeds without one.
    struct FCase
    {
        uint8 Kind;
        int32 Work;
        bool bUseEvent;
        int32 Expected;
    } Cases[] = {
        {OBJKIND_Npc, ACTORWORK_Examinable, true, 1},
        {OBJKIND_Npc, ACTORWORK_Examinable, false, 0},
        {OBJKIND_Gimmick, ACTORWORK_Examinable, true, 1},
        {OBJKIND_Treasure, ACTORWORK_Examinable | ACTORWORK_KickTarget, false, 1},
        {OBJKIND_Gather, ACTORWORK_Examinable, false, 0},
        {OBJKIND_Gather, ACTORWORK_Examinable, true, 1},
        {OBJKIND_Npc, 0, true, 0},
    };
    for (const FCase& C : Cases)
    {
        Pawn->PawnKind = C.Kind;
        Pawn->bHasUseEvent = C.bUseEvent;
        Field->SetActorWork(5, C.Work);
        EXPECT_EQ(Pawn->IsExaminable(), C.Expected) << int(C.Kind) << " " << C.Work;
    }
}
} // namespace

namespace
{
TEST_F(FieldCastTest, FieldActorCopiesBattleMapSettingsAndRewardRows)
{
    PutTableText(FIELD_DATA_PACKAGE,
                 MakeTableText("DATA_MAP", 20,
                               {{1, "text"}, {5, "byte"}, {18, "byte"}, {19, "byte"}, {20, "byte"}},
                               {R"("TST_0010" 9 9 9 9)", R"("TST_000a" 1 2 3 4)"}));
    ASSERT_TRUE(Field->Tables.Maps.Load(FIELD_DATA_PACKAGE, TEXT("DATA_MAP")));
    Field->Tables.Maps.SortByText(1);
    Field->Tables.Maps.SetRow(0);
    // The lookup builds a map name from the location's prefix and the number in four hex digits:
    // 10 becomes TST_000a, and 11 becomes TST_000b, which has no row.
    Field->CurrentLocation = TEXT("TST_0010");
    auto* Actor = World->SpawnActor<AQuorField>();
    EXPECT_TRUE(Actor->GetBattleMapInfo(10));
    EXPECT_EQ(std::vector<int>(Actor->BattleMapInfo, Actor->BattleMapInfo + 4),
              (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Field->Tables.Maps.GetCurrentRowIndex(), 0) << "the cursor stays";
    EXPECT_FALSE(Actor->GetBattleMapInfo(11));

    UQuorPlanDataBase* Set = ConstructObject<UQuorPlanDataBase>();
    // Room for the full number of sheets, though only two are filled; the others stay empty, which
    // the reward list check relies on.
    Set->Sheets.resize(QUOR_PLAN_SHEET_COUNT);
    FQuorPlanSheet& Mascot = Set->Sheets[QuorPlanSheet::t_field_reward_mascot_work];
    Mascot.RowSize = 32;
    Mascot.RowCount = 2;
    Mascot.Rows.assign(64, 0);
    // Rows lie one after another as bytes, so with 32 bytes to a row, byte 32 is the first of row
    // 1.
    Mascot.Rows[32] = 7;
    FQuorPlanSheet& Info = Set->Sheets[QuorPlanSheet::t_field_reward_info_work];
    Info.RowSize = 4;
    Info.RowCount = 1;
    // Four bytes with the low one first, read back as the number 5.
    Info.Rows = {5, 0, 0, 0};
    PlanData_SetSheetSet(Set);
    EXPECT_TRUE(Actor->GetRewardMascot(1));
    EXPECT_EQ(Actor->RewardMascot[0], 7);
    EXPECT_FALSE(Actor->GetRewardMascot(2)) << "a row past the sheet copies nothing";
    // A failed read leaves the last good copy in place, so the return value has to be checked
    // before the data is used.
    EXPECT_EQ(Actor->RewardMascot[0], 7);
    EXPECT_TRUE(Actor->GetRewardInfo(0));
    EXPECT_EQ(Actor->RewardInfo, 5);
    EXPECT_FALSE(Actor->GetRewardList(0)) << "an empty sheet";
    // The sheet set is global, so this takes it away for later tests and also gives the case of no
    // set at all.
    PlanData_SetSheetSet(nullptr);
    EXPECT_FALSE(Actor->GetRewardInfo(0));
}
} // namespace

namespace
{
TEST_F(FieldCastTest, MascotIsSpawnedOnceFromItsModelRows)
{
    LoadModels();
    // A leftover value, so that the 0 read below shows that spawning clears the slot.
    Field->SetActorWork(MASCOT_ACTOR_WORK_SLOT, 77);
    Field->SpawnMascot();
    ASSERT_NE(Field->MascotController, nullptr);
    auto* Mascot = Cast<AQuorPawnFieldActor>(Field->MascotController->Pawn);
    ASSERT_NE(Mascot, nullptr);
    EXPECT_EQ(Mascot->PawnKind, OBJKIND_Npc);
    // Compared as a whole, so no other flag may be set.
    EXPECT_EQ(Mascot->Flags1, FIELDPAWN_Mascot | FIELDPAWN_NoMesh) << "mascot_0's mesh package is \"0\"";
    EXPECT_EQ(Mascot->WorkSlot, MASCOT_ACTOR_WORK_SLOT);
    EXPECT_EQ(Field->GetActorWork(MASCOT_ACTOR_WORK_SLOT), 0);
    EXPECT_EQ(Mascot->Physics, PHYS_Rotating);
    EXPECT_FLOAT_EQ(Mascot->CollisionRadius, 30.0f); // PROP_A
    EXPECT_FLOAT_EQ(Mascot->CollisionHeight, 80.0f);
    ASSERT_EQ(Mascot->Params.size(), 15u + 3u + 4u);
    EXPECT_EQ(Mascot->Params[2], 9) << "property column 6";
    // A second call must leave the first controller in charge instead of spawning another.
    AController* Kept = Field->MascotController;
    Field->SpawnMascot();
    EXPECT_EQ(Field->MascotController, Kept);
}

TEST_F(FieldCastTest, LatentHoldsFollowTheTargetsOfRunningActions)
{
    AQuorPawnFieldActor* A = SpawnFigure<AQuorPawnFieldActor>();
    AQuorPawnFieldActor* B = SpawnFigure<AQuorPawnFieldActor>();
    auto* Sequence = ConstructObject<USequence>();
    // An action reaches its actor through a variable link described as Target whose object
    // variable holds the actor; the hold is decided by that link and by bActive.
    auto MakeAction = [&](AActor* Target, bool bActive)
    {
        auto* Action = ConstructObject<USeqAct_Latent>(Sequence);
        auto* Var = ConstructObject<USeqVar_Object>(Sequence);
        Var->ObjValue = Target;
        FSeqVarLink Link;
        Link.LinkDesc = TEXT("Target");
        Link.LinkedVariables = {Var};
        Action->VariableLinks = {Link};
        Action->bActive = bActive;
        return Action;
    };
    USeqAct_Latent* OnA = MakeAction(A, true);
    USeqAct_Latent* OnB = MakeAction(B, true);
    USeqAct_Latent* Idle = MakeAction(A, false);
    USeqAct_Latent* Excluded = MakeAction(A, true);
    // Of the three actions on A, only OnA is held: Idle is not running and Excluded is passed as
    // the exception.
    Field->SetLatentHold(true, A, Excluded, nullptr);
    EXPECT_EQ(OnA->HoldValue, 1);
    EXPECT_EQ(OnB->HoldValue, 0);
    EXPECT_EQ(Idle->HoldValue, 0);
    EXPECT_EQ(Excluded->HoldValue, 0);
    Field->SetLatentHoldForActors(true, {B});
    // A hold by list is stored as 2 and a single hold as 1, so releasing one sort can leave the
    // other alone.
    EXPECT_EQ(OnB->HoldValue, 2);
    Field->SetLatentHoldForActors(false, {});
    EXPECT_EQ(OnB->HoldValue, 0) << "a list hold is released";
    EXPECT_EQ(OnA->HoldValue, 1) << "a single hold stays";
}

TEST_F(FieldCastTest, InterruptsListTheirPawnsUntilPopped)
{
    AQuorPawnFieldActor* A = SpawnFigure<AQuorPawnFieldActor>();
    AQuorPawnFieldActor* B = SpawnFigure<AQuorPawnFieldActor>();
    AActor* NotAPawn = World->SpawnActor<AActor>();
    Field->PushInterrupt(A);
    // A repeated push adds no second entry, so the single pop below is enough to remove the pawn.
    Field->PushInterrupt(A);
    Field->PushInterrupt(B);
    // An actor that is not a pawn is left out of the list.
    Field->PushInterrupt(NotAPawn);
    EXPECT_EQ(Field->InterruptedPawns, (TArray<AActor*>{A, B}));
    Field->PopInterrupt(A);
    EXPECT_EQ(Field->InterruptedPawns, (TArray<AActor*>{B}));
    Field->PopInterrupts();
    EXPECT_TRUE(Field->InterruptedPawns.empty());
    Field->BeginActorAction(A);
    Field->BeginActorAction(B); // one actor at a time
    EXPECT_EQ(Field->ActionActor, A);
    // Frees the place for the next actor; the request of B was dropped and not queued, so nothing
    // takes over.
    Field->EndActorAction();
    EXPECT_EQ(Field->ActionActor, nullptr);
}

TEST_F(FieldCastTest, EnemyVoicesLoadTenCuesKeepingMissingOnesEmpty)
{
    // Column 51 names the voice package and 52 the start of the cue names. A package of "0" means
    // that the enemy has no voices.
    PutTableText(FIELD_DATA_PACKAGE,
                 MakeTableText("ENEMY_DETAIL", 52, {{1, "int"}, {2, "text"}, {51, "text"}, {52, "text"}},
                               {R"(0 "WOLF" "VO_WOLF" "V_WOLF_")", R"(1 "MUTE" "0" "V_")"}));
    Field->Tables.LoadGlobalTables();
    // Made in memory with three of the ten cues, so the gaps in the list can be checked.
    UPackage* Voices = CreatePackage(TEXT("VO_WOLF"));
    for (const TCHAR* Name : {TEXT("V_WOLF_001"), TEXT("V_WOLF_003"), TEXT("V_WOLF_010")})
        ConstructObject<USoundCue>(Voices, FName(Name));
    auto* Wolf = SpawnFigure<AQuorPawnFieldEnemy>();
    Wolf->ModelLabel = FName(TEXT("WOLF"));
    Field->LoadEnemyVoices(Wolf);
    ASSERT_EQ(Wolf->Voices.size(), 10u);
    std::vector<bool> Present;
    for (USoundCue* Cue : Wolf->Voices)
        Present.push_back(Cue != nullptr);
    // A cue keeps the place of its number, one lower: 001 is entry 0, 003 is entry 2 and 010 is
    // entry 9. Missing cues stay as null entries, so the numbers do not shift.
    EXPECT_EQ(Present,
              (std::vector<bool>{true, false, true, false, false, false, false, false, false, true}));
    auto* Mute = SpawnFigure<AQuorPawnFieldEnemy>();
    Mute->ModelLabel = FName(TEXT("MUTE"));
    Field->LoadEnemyVoices(Mute);
    // Without a package the list is empty, not ten null entries.
    EXPECT_TRUE(Mute->Voices.empty());
}

TEST_F(FieldCastTest, PawnQualityReachesTheMeshAndWhatIsAttached)
{
    AQuorPawnBase* Pawn = SpawnFigure();
    USkeletalMeshComponent* Body = Pawn->GetBodyMesh();
    auto* Weapon = ConstructObject<USkeletalMeshComponent>(Pawn);
    Weapon->SetSkeletalMesh(MakeTestMesh(Weapon));
    // Attached to the body mesh and not to the pawn, so the settings must be passed on from the
    // body to reach it.
    Body->AttachComponent(Weapon, FName(TEXT("spine")));
    SetPawnForcedLod(Pawn, 2);
    EXPECT_EQ(Body->ForcedLodModel, 2);
    EXPECT_EQ(Weapon->ForcedLodModel, 2);
    Body->UpdateLODStatus(1.0f);
    // The forced value is one above the level it selects, so 2 gives level 1.
    EXPECT_EQ(Body->GetLODLevel(), 1) << "the forced LOD wins";
    SetPawnForcedLod(Pawn, 9);
    EXPECT_EQ(Body->ForcedLodModel, 3) << "clamped to the mesh's three LODs";
    SetPawnShadowMode(Pawn, 2);
    EXPECT_EQ(Body->ShadowMode, 2);
    EXPECT_EQ(Weapon->ShadowMode, 2);
    SetPawnShadowMode(nullptr, 1); // nothing to change
}
} // namespace

namespace
{
TEST_F(FieldCastTest, ExamineDistanceNeedsRangeHeightAndFacing)
{
    auto* Npc = SpawnFigure<AQuorPawnFieldActor>(); // at (0, 0, 44) facing +X
    Npc->PawnKind = OBJKIND_Npc;
    Npc->Flags1 = FIELDPAWN_Participant;
    Npc->bHasUseEvent = true;
    Npc->WorkSlot = 3;
    // With the NPC at the origin facing +X, the talk point lies at X 50. Distances are measured
    // from there: a player at X 120 is 70 away, within the radius of 100, and one at 200 is 150
    // away.
    Npc->TalkOffset = FVector(50, 0, 0);
    Npc->TalkRadius = 100.0f;
    Npc->TalkHeight = 50.0f;
    Npc->TalkAngle = 90.0f;
    Field->SetActorWork(3, ACTORWORK_Examinable);
    APawn* Me = SpawnFigure<AQuorPawnFieldActor>();
    Player->Possess(Me);
    // Yaw 32768 is half a turn, so the player faces back to the NPC, and 16384 looks off to the
    // side. TooHigh stands 76 above the NPC, more than 50. BesideThePawn is 80 from the talk point
    // and so in range; it is refused for its facing. A view angle of 0 skips the facing test.
    struct FCase
    {
        const char* What;
        FVector At;
        int32 Yaw;
        float ViewAngle;
        float Expected;
    } Cases[] = {
        {"FacingEachOther", {120, 0, 44}, 32768, 60.0f, 70.0f},
        {"TooFar", {200, 0, 44}, 32768, 60.0f, 0.0f},
        {"TooHigh", {120, 0, 120}, 32768, 60.0f, 0.0f},
        {"LookingAway", {120, 0, 44}, 16384, 60.0f, 0.0f},
        {"NoViewAngleNoFacingTest", {120, 0, 44}, 16384, 0.0f, 70.0f},
        {"BesideThePawn", {50, 80, 44}, -16384, 60.0f, 0.0f},
    };
    for (const FCase& C : Cases)
    {
        Me->Location = C.At;
        Me->Rotation = FRotator(0, C.Yaw, 0);
        EXPECT_NEAR(Npc->GetExamineDistance(Player, C.ViewAngle), C.Expected, 1e-3f) << C.What;
    }
    // Back to the spot that gave 70, so the zeros below come from the missing work bit and the
    // missing controller.
    Me->Location = FVector(120, 0, 44);
    Me->Rotation = FRotator(0, 32768, 0);
    Field->SetActorWork(3, 0);
    EXPECT_FLOAT_EQ(Npc->GetExamineDistance(Player, 60.0f), 0.0f) << "not examinable";
    EXPECT_FLOAT_EQ(Npc->GetExamineDistance(nullptr, 60.0f), 0.0f);
}
} // namespace

namespace
{
TEST_F(FieldCastTest, RewardNativesReachTheBattleLogicsRewardWork)
{
    std::vector<std::string> Calls;
    FQuorFieldLinks& Links = GetFieldLinks();
    // These functions hold a reference to the local Calls; TearDown empties the links before
    // another test could call them.
    Links.MakeGatherRewardWork = [&](int32 N)
    {
        Calls.push_back("gather " + std::to_string(N));
        return 1;
    };
    Links.MakeTreasureSpotRewardWork = [&](int32 N)
    {
        Calls.push_back("spot " + std::to_string(N));
        return 2;
    };
    Links.MakeMapTreasureRewardWork = [&](int32 N)
    {
        Calls.push_back("treasure " + std::to_string(N));
        return 3;
    };
    auto* Actor = World->SpawnActor<AQuorField>();
    FQuorNativeIntParams Three{3};
    AQuorField_execCallBattleFuncMapGather(Actor, &Three);
    AQuorField_execCallBattleFuncMapZaiho(Actor, &Three);
    AQuorField_execCallBattleFuncMapTreasure(Actor, &Three);
    AQuorField_execCallBattleFuncMapTreasure(Field, &Three); // not the field actor
    // Three entries for four calls: the last one was given the manager, which is not a field
    // actor, and reached no link.
    EXPECT_EQ(Calls, (std::vector<std::string>{"gather 3", "spot 3", "treasure 3"}));
    Links.MakeGatherRewardWork = nullptr;
    EXPECT_EQ(AQuorField::CallBattleFuncMapGather(1), 0) << "no battle logic";
}
} // namespace

namespace
{
// The field actor's window natives go to the window links and keep what
// their tests read; a missing block runs with the script's defaults.
TEST_F(FieldCastTest, FieldActorWindowNativesReachTheWindowLinks)
{
    std::vector<std::string> Log;
    FQuorFieldLinks& Links = GetFieldLinks();
    // Kept so that the links can be put back at the end, as the new functions refer to the local
    // Log.
    const FQuorFieldLinks Saved = Links;
    Links.OpenRewardMenu = [](int32 Kind) { return 100 + Kind; };
    Links.OpenSystemMessage = [&](const FString& Message, int32 Value, int32 Options)
    {
        Log.push_back("system " + Message.ToUtf8() + " " + std::to_string(Value) + " " +
                      std::to_string(Options));
        return 7;
    };
    Links.OpenNoNameTalk = [&](const FString& Set, const FString& Message)
    { Log.push_back("talk " + Set.ToUtf8() + " " + Message.ToUtf8()); };
    Links.SetPanelMessageLabel = [&](const FString& Label, bool bShown, int32 Argument) {
        Log.push_back("panel " + Label.ToUtf8() + " " + std::to_string(bShown) + " " +
                      std::to_string(Argument));
    };
    auto* Actor = World->SpawnActor<AQuorField>();

    FQuorNativeIntParams Kind{3};
    AQuorField_execOpenRewardMenu(Actor, &Kind);
    // The actor keeps the id that the link returned, 100 + 3.
    EXPECT_EQ(Actor->MenuWindowId, 103);
    // Starts at 1, so reading 0 afterwards proves that the native wrote its answer.
    FQuorNativeBoolResultParams Open{1};
    AQuorField_execIsOpenMenu(Actor, &Open);
    EXPECT_EQ(Open.ReturnValue, 0u) << "no window manager: the window is not there";

    FQuorFieldNativeSystemMessageParams System{TEXT("MSG_SAVE"), 0, nullptr};
    AQuorField_execOpenSystemMessage(Actor, &System);
    AQuorField_execOpenSystemMessage(Actor, nullptr); // the message empty, waiting
    EXPECT_EQ(Actor->SystemWindowId, 7);
    FQuorNativeStringParams Talk{TEXT("MSG_NOTE")};
    AQuorField_execOpenNoNameTalk(Actor, &Talk);
    // The block says hidden and the link takes shown, so the 1 is turned round and the log reads
    // "panel MSG_PANEL 0 4".
    FQuorFieldNativePanelMessageParams Panel{TEXT("MSG_PANEL"), 4, 1};
    AQuorField_execOpenPanelMessage(Actor, &Panel);
    EXPECT_EQ(Actor->CurrentPanel, 4);
    EXPECT_EQ(Actor->PanelHidden, 1);
    // Without a block the panel is 0 and shown, with an empty label.
    AQuorField_execOpenPanelMessage(Actor, nullptr);
    EXPECT_EQ(Actor->CurrentPanel, 0);
    // Two spaces in a row mark an empty message or label between its separators. SysMes comes from
    // the native, as the talk block carries only the message.
    EXPECT_EQ(Log, (std::vector<std::string>{"system MSG_SAVE 0 0", "system  1 0", "talk SysMes MSG_NOTE",
                                             "panel MSG_PANEL 0 4", "panel  1 0"}));

    Field->CurrentLocation = TEXT("TST_0010");
    Field->CurrentMapName = TEXT("TST_0010");
    // The results are kept on the actor, so the call needs no parameter block.
    AQuorField_execGetLocationInfo(Actor, nullptr);
    EXPECT_EQ(Actor->LocationName, FName(TEXT("TST_0010")));
    EXPECT_EQ(Actor->MapName, FName(TEXT("TST_0010")));
    FQuorNativeBoolResultParams Busy{1};
    AQuorField_execIsOpenTalk(Actor, &Busy);
    EXPECT_EQ(Busy.ReturnValue, 0u) << "no talk window";
    Links = Saved;
}
} // namespace
