/*
 * Checks how sequence events are raised: by using an actor, by touch, by equal variables, by keys
 * and stick, and by the battle script's reports. A test places its events in the sequence,
 * prepares the world, controller or sheets that the check depends on, calls the raising function
 * and reads TriggerCount or the outputs. MaxTriggerCount is set to 0, meaning no limit, wherever
 * the limit must not decide the result. The report tests add a rooted set of plan sheets in their
 * own fixture, because a report arrives as a row number while the events name labels or type bits.
 */
#include "Tests/Development/Src/QuorGame/Kismet/KismetTestKit.h"

#include "Development/Src/QuorGame/Kismet/QuorKismet.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanDataBase.h"
#include "Platform/Engine/PlayerInput.h"

// The battle script's report built-ins (the battle host's).
namespace QuorBattleBuiltins
{
// Declared by hand, so the parameter lists must agree with the definitions. A different list would
// name another function and fail at link time.
int32 _Prog_ZevGetDeadUnionCount(int32 Value);
int32 _Prog_ZevGetDeadUnionLabel(int32 Value);
int32 _Prog_ZevGetDeadUnitLabelPC(int32 Value);
int32 _Prog_ZevGetDeadUnitLabelMons(int32 Value);
int32 _Prog_ZevGetDamagedUnion(int32 Value);
int32 _Prog_ZevGetTurnCount();
int32 _Prog_ZevBGP_BattleStart();
int32 _Prog_ZevBGP_TurnStart();
int32 _Prog_ZevBGP_SequenceEnd();
int32 _Prog_ZevBGP_TurnEnd();
int32 _Prog_ZevBGP_AllEnemyDead();
} // namespace QuorBattleBuiltins

namespace
{
class ZevEventTest : public FKismetWorldTest
{
protected:
    // The event is only built here. The caller still has to place it, as dispatch searches the
    // sequence.
    UZevSeqEvent_ActionTrigger* ActionTrigger(AActor* Originator)
    {
        auto* Event = Make<UZevSeqEvent_ActionTrigger>();
        Event->Originator = Originator;
        Event->MaxTriggerCount = 0;
        return Event;
    }
};

// ---- Action triggers ----

TEST_F(ZevEventTest, DispatchRunsTheActorsTriggersUntilOneAccepts)
{
    APawn* Chest = World->SpawnActor<APawn>();
    APawn* Other = World->SpawnActor<APawn>();
    auto* Spent = ActionTrigger(Chest);
    // One firing out of one allowed, so this trigger refuses. Standing first in the list, it shows
    // that dispatch moves on past a refusal while the plain search does not.
    Spent->MaxTriggerCount = 1;
    Spent->TriggerCount = 1;
    auto* First = ActionTrigger(Chest);
    auto* Second = ActionTrigger(Chest);
    auto* Elsewhere = ActionTrigger(Other);
    Place(Spent, First, Second, Elsewhere);

    EXPECT_EQ(FindActionTrigger(Chest), Spent) << "the first in list order, whatever its state";
    // Spent refuses, First accepts and ends the walk, so Second is not reached. Elsewhere belongs
    // to another actor and is not considered.
    EXPECT_TRUE(DispatchActionTrigger(Chest, PlayerPawn));
    EXPECT_EQ(Spent->TriggerCount, 1);
    EXPECT_EQ(First->TriggerCount, 1);
    EXPECT_EQ(Second->TriggerCount, 0) << "dispatch stops at the first that accepts";
    EXPECT_EQ(Elsewhere->TriggerCount, 0);
    EXPECT_EQ(First->Instigator, PlayerPawn);
    EXPECT_EQ(Fired(First), "1");

    // The field's kick goes the same way.
    EXPECT_EQ(Kismet_ActivateUseEvent(Chest, PlayerPawn), 1);
    EXPECT_EQ(First->TriggerCount, 2);
    // This query looks at the trigger found first and stops there, so it answers false although
    // First would still accept, as the kick just above proved.
    EXPECT_TRUE(Kismet_HasUsableEvent(Chest, PlayerPawn) == false) << "the first trigger is spent";

    // With the switch off even the search returns null, so the kick finds nothing to run and First
    // stays at 2.
    ZevSetEventSwitch(false);
    EXPECT_FALSE(DispatchActionTrigger(Chest, PlayerPawn));
    EXPECT_EQ(FindActionTrigger(Chest), nullptr);
    EXPECT_EQ(First->TriggerCount, 2);
}

TEST_F(ZevEventTest, TheActionTriggersCheckRefusesOrAcceptsWithoutFiring)
{
    APawn* Chest = World->SpawnActor<APawn>();
    APawn* Stranger = World->SpawnActor<APawn>(); // no player controller
    struct FCase
    {
        const char* What;
        // A plain function pointer is enough because the lambdas capture nothing and get all they
        // change as arguments.
        void (*Arrange)(UZevSeqEvent_ActionTrigger&, USequence&, UWorld&);
        bool bStranger;
        bool bAccepted;
        // Kept apart from bAccepted, since a disabled trigger accepts the use and still fires
        // nothing.
        int32 Fires;
    } const Cases[] = {
        {"plain", [](UZevSeqEvent_ActionTrigger&, USequence&, UWorld&) {}, false, true, 1},
        {"disabled: accepted, not fired",
         [](UZevSeqEvent_ActionTrigger& E, USequence&, UWorld&) { E.bEnabled = false; }, false, true, 0},
        {"parent sequence off", [](UZevSeqEvent_ActionTrigger&, USequence& S, UWorld&) { S.bEnabled = false; },
         false, false, 0},
        {"not in play",
         [](UZevSeqEvent_ActionTrigger&, USequence&, UWorld& W) { W.GetWorldInfo()->bBegunPlay = false; }, false,
         false, 0},
        {"a stranger, player only", [](UZevSeqEvent_ActionTrigger&, USequence&, UWorld&) {}, true, false, 0},
        {"a stranger, anyone",
         [](UZevSeqEvent_ActionTrigger& E, USequence&, UWorld&) { E.bPlayerOnly = false; }, true, true, 1},
        {"at its limit",
         [](UZevSeqEvent_ActionTrigger& E, USequence&, UWorld&)
         {
             // The count has reached the limit, 2 of 2, so the next activation is refused.
             E.MaxTriggerCount = 2;
             E.TriggerCount = 2;
         },
         false, false, 0},
        {"inside the re-trigger delay",
         [](UZevSeqEvent_ActionTrigger& E, USequence&, UWorld& W)
         {
             // The last firing was at 10 and the delay is 5. At 15 the elapsed time equals the
             // delay and is still refused, so the comparison is strict.
             E.ReTriggerDelay = 5.0f;
             E.TriggerCount = 1;
             E.LastActivationWorldTime = 10.0f;
             W.GetWorldInfo()->TimeSeconds = 15.0f; // exactly the delay: still inside
         },
         false, false, 0},
        {"past the re-trigger delay",
         [](UZevSeqEvent_ActionTrigger& E, USequence&, UWorld& W)
         {
             // The same setup half a second later: 15.5 - 10 = 5.5 is more than 5, so the trigger
             // accepts again.
             E.ReTriggerDelay = 5.0f;
             E.TriggerCount = 1;
             E.LastActivationWorldTime = 10.0f;
             W.GetWorldInfo()->TimeSeconds = 15.5f;
         },
         false, true, 1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        auto* Event = ActionTrigger(Chest);
        Place(Event);
        // The sequence and the world are shared by the cases, and two of them switch one of these
        // flags off. Both are set back before Arrange, which may then clear them again.
        Sequence->bEnabled = true;
        World->GetWorldInfo()->bBegunPlay = true;
        C.Arrange(*Event, *Sequence, *World);
        // Read after Arrange, because some cases start with a count of 1 or 2.
        const int32 Before = Event->TriggerCount;
        AActor* By = C.bStranger ? Stranger : PlayerPawn;
        // The same question is asked twice, first as a test and then for real. The answers must
        // agree, and only the second call may raise the count.
        EXPECT_EQ(Event->CheckActivate(Chest, By, true), C.bAccepted);
        EXPECT_EQ(Event->TriggerCount, Before) << "a test fires nothing";
        EXPECT_EQ(Event->CheckActivate(Chest, By), C.bAccepted);
        EXPECT_EQ(Event->TriggerCount - Before, C.Fires);
        EXPECT_FALSE(Event->CheckActivate(nullptr, By, true)) << "no originator";
    }
}

// ---- Touches ----

TEST_F(ZevEventTest, ADirectionalTouchFromBehindIsRefused)
{
    auto* Volume = World->SpawnActor<AQuorDirectionalVolume>();
    Volume->Rotation = FRotator(0, 0, 0); // facing +X
    struct FCase
    {
        const char* What;
        bool bCheckDirection;
        // In rotation units, where 65536 is a full turn: 16384 is 90 degrees and 32768 is 180
        // degrees from the volume's facing.
        int32 ToucherYaw;
        bool bByController;
        bool bFires;
    } const Cases[] = {
        {"with the facing", true, 0, false, true},
        {"across it", true, 16384, false, true},
        {"from behind", true, 32768, false, false},
        {"from behind, its controller touching", true, 32768, true, false},
        {"from behind, no direction check", false, 32768, false, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        auto* Event = Make<UZevSeqEvent_Touch>();
        Event->Originator = Volume;
        Event->MaxTriggerCount = 0;
        Event->bCheckDirection = C.bCheckDirection;
        Place(Event);
        PlayerPawn->Rotation = FRotator(0, C.ToucherYaw, 0);
        // The cast gives both branches a common pointer type. For a controller the direction must
        // come from its pawn, since the pawn is what was turned above.
        AActor* Toucher = C.bByController ? static_cast<AActor*>(Controller) : PlayerPawn;
        EXPECT_EQ(Event->CheckTouchActivate(Volume, Toucher), C.bFires);
        // A touch that fires is remembered in the list, while a refused one must leave no entry
        // behind.
        EXPECT_EQ(Event->TouchedList.size(), C.bFires ? 1u : 0u);
        if (C.bFires)
        {
            // Reached only after a firing touch, because the list is empty otherwise and has no
            // first element.
            EXPECT_EQ(Event->TouchedList[0], PlayerPawn);
        }
    }
}

// ---- Variable triggers ----

TEST_F(ZevEventTest, AVariableTriggerFiresWhileItsTwoValuesAreEqual)
{
    auto* BoolA = Make<USeqVar_Bool>();
    auto* BoolB = Make<USeqVar_Bool>();
    auto* IntA = Make<USeqVar_Int>();
    auto* IntB = Make<USeqVar_Int>();
    auto* FloatA = Make<USeqVar_Float>();
    auto* FloatB = Make<USeqVar_Float>();
    auto* Bools = Make<UZevSeqEvent_BoolTrigger>();
    auto* Ints = Make<UZevSeqEvent_IntTrigger>();
    auto* Floats = Make<UZevSeqEvent_FloatTrigger>();
    auto* TargetOnly = Make<UZevSeqEvent_BoolTrigger>();
    auto* ThreeValues = Make<UZevSeqEvent_IntTrigger>();
    Link(Bools, TEXT("Target"), BoolA);
    Link(Bools, TEXT("Value"), BoolB);
    Link(Ints, TEXT("Target"), IntA);
    Link(Ints, TEXT("Value"), IntB);
    Link(Floats, TEXT("Target"), FloatA);
    Link(Floats, TEXT("Value"), FloatB);
    // Just one of the two values is linked, so there is nothing to compare it with.
    Link(TargetOnly, TEXT("Target"), BoolA);
    Link(ThreeValues, TEXT("Target"), IntA);
    // A second variable on Target brings the linked values to three, although both connectors are
    // filled.
    Link(ThreeValues, TEXT("Target"), IntB);
    Link(ThreeValues, TEXT("Value"), IntB);
    for (USequenceEvent* E : std::initializer_list<USequenceEvent*>{Bools, Ints, Floats, TargetOnly, ThreeValues})
        E->MaxTriggerCount = 0;
    Place(BoolA, BoolB, IntA, IntB, FloatA, FloatB, Bools, Ints, Floats, TargetOnly, ThreeValues);

    IntA->IntValue = 3;
    IntB->IntValue = 4;
    FloatA->FloatValue = 0.5f;
    // Floats near 0.5 lie about 6e-8 apart, so adding 1e-7 does give a different float. A
    // comparison with a tolerance would take the two as equal and fail the test.
    FloatB->FloatValue = 0.5f + 1e-7f; // exact test: unequal
    CheckVarTriggers();
    EXPECT_EQ(Bools->TriggerCount, 1) << "false equals false";
    EXPECT_EQ(Ints->TriggerCount, 0);
    EXPECT_EQ(Floats->TriggerCount, 0);
    EXPECT_EQ(TargetOnly->TriggerCount, 0) << "one value never fires";
    EXPECT_EQ(ThreeValues->TriggerCount, 0) << "three values never fire";
    EXPECT_EQ(Bools->Instigator, PlayerPawn);

    // The second round turns the results over: the numbers become equal and the bools differ, so
    // each trigger is seen both firing and holding back.
    IntB->IntValue = 3;
    FloatB->FloatValue = 0.5f;
    BoolA->bValue = true;
    // Goes through the field's own pass this time, to show that it runs the variable triggers as
    // well.
    Kismet_RunFieldTriggerPasses();
    EXPECT_EQ(Bools->TriggerCount, 1);
    EXPECT_EQ(Ints->TriggerCount, 1);
    EXPECT_EQ(Floats->TriggerCount, 1);
    // Its linked values are all 3 by now, so the number of links is what keeps it from firing, not
    // their values.
    EXPECT_EQ(ThreeValues->TriggerCount, 0);
}

TEST_F(ZevEventTest, TriggerPassesNeedAPlayerPawnAndAWorldInPlay)
{
    auto* Bools = Make<UZevSeqEvent_BoolTrigger>();
    // Two new bools are equal, so this trigger fires whenever a pass gets as far as comparing
    // them. A count of 0 below therefore means that the pass did not run.
    Link(Bools, TEXT("Target"), Make<USeqVar_Bool>());
    Link(Bools, TEXT("Value"), Make<USeqVar_Bool>());
    Bools->MaxTriggerCount = 0;
    Place(Bools);
    // Without a pawn there is no instigator to raise the event with, and the pass does nothing.
    Controller->UnPossess();
    CheckVarTriggers();
    EXPECT_EQ(Bools->TriggerCount, 0);
    // The pawn is given back before play is switched off, so that only one condition is missing at
    // a time.
    Controller->Possess(PlayerPawn);
    World->GetWorldInfo()->bBegunPlay = false;
    CheckVarTriggers();
    EXPECT_EQ(Bools->TriggerCount, 0);
    World->GetWorldInfo()->bBegunPlay = true;
    CheckVarTriggers();
    // With both conditions met the same trigger fires, which ties the two earlier zeros to the
    // missing pawn and to the world not in play.
    EXPECT_EQ(Bools->TriggerCount, 1);
}

// ---- Key triggers ----

TEST_F(ZevEventTest, KeyTriggersFireHeldAndNewlyPressedWithStickPseudoKeys)
{
    // Must come before PlayerInput is read, as the assertion below relies on the input object
    // being there.
    Controller->InitInputSystem();
    UPlayerInput* Input = Controller->PlayerInput;
    ASSERT_NE(Input, nullptr);
    auto* Trigger = Make<UZevSeqEvent_KeyInputTrigger>();
    Trigger->MaxTriggerCount = 0;
    Place(Trigger);
    // Sends a press or release through the normal input path, so held state builds up in the input
    // object and lasts from one frame to the next.
    const auto Key = [Input](const char* Name, bool bDown)
    {
        Input->HandleKeyEvent(0, FName(*FString::FromUtf8(Name)), bDown ? EInputEvent::Pressed : EInputEvent::Released,
                              1.0f, false);
    };
    // The frames depend on their order: A goes down in the second one and stays down until the
    // "stick left" frame releases it. Held needs every key of the list, Pressed needs just one
    // that is new. A new press counts in one pass only, so holding A and S gives "11" and then
    // "10".
    struct FFrame
    {
        const char* What;
        std::vector<uint8> Keys;
        std::vector<std::pair<const char*, bool>> KeyEvents;
        // A direction counts only beyond 0.5: 0.6 holds the pseudo-key and exactly 0.5 does not.
        // The stick holds a key without counting as a new press.
        float StickX, StickY;
        const char* Fired; // "Held" "Pressed" impulses
    } const Frames[] = {
        {"nothing held", {'A', 'S'}, {}, 0, 0, "00"},
        {"one of two goes down", {'A', 'S'}, {{"A", true}}, 0, 0, "01"},
        {"both held, the second new", {'A', 'S'}, {{"S", true}}, 0, 0, "11"},
        {"both still held", {'A', 'S'}, {}, 0, 0, "10"},
        {"one let go", {'A', 'S'}, {{"S", false}}, 0, 0, "00"},
        {"stick right stands for ','", {'A', ','}, {}, 0.6f, 0, "10"},
        {"stick at the threshold", {'A', ','}, {}, 0.5f, 0, "00"},
        {"stick left '-'", {'-'}, {{"A", false}}, -0.6f, 0, "10"},
        {"stick down '.'", {'.'}, {}, 0, -0.6f, "10"},
        {"stick up '/'", {'/'}, {}, 0, 0.6f, "10"},
        {"stick up is not down", {'.'}, {}, 0, 0.6f, "00"},
        {"a zero key is never held, pressing still counts", {'A', 0}, {{"A", true}}, 0, 0, "01"},
        {"space and digits by engine name", {' ', '1'}, {{"SpaceBar", true}, {"One", true}}, 0, 0, "11"},
        {"an empty list never fires", {}, {}, 0, 0, "00"},
    };
    for (const FFrame& F : Frames)
    {
        SCOPED_TRACE(F.What);
        Trigger->KeyList = F.Keys;
        // The events go in before the check, so that a key pressed in this frame is already held
        // when the pass looks at it.
        for (const auto& [Name, bDown] : F.KeyEvents)
            Key(Name, bDown);
        CheckKeyInputTriggers(Input, F.StickX, F.StickY);
        EXPECT_EQ(Fired(Trigger), F.Fired);
    }
    // The field's pass reads the player's input and the field's stick.
    Key("A", false);
    // SpaceBar and One are still down from the table. They are released so that just the stick is
    // left to hold something.
    Key("SpaceBar", false);
    Key("One", false);
    Trigger->KeyList = {'/'};
    // The first input value works as the upward stick axis here: 0.9 is beyond the threshold and
    // holds '/'.
    Field->PlayerInputValues[0] = 0.9f;
    Kismet_RunKeyInputTriggerPasses();
    EXPECT_EQ(Fired(Trigger), "10");
}

TEST_F(ZevEventTest, KeyBytesNameTheEnginesKeys)
{
    struct FCase
    {
        // Letters and digits use their character value, while the other keys use codes such as
        // 0x25 for Left. The comma gives "None" because it stands for a stick direction and has no
        // engine key.
        uint8 Key;
        const char* Name;
    } const Cases[] = {
        {'A', "A"}, {'Z', "Z"}, {'0', "Zero"}, {'9', "Nine"}, {0x20, "SpaceBar"}, {0x0D, "Enter"},
        {0x1B, "Escape"}, {0x25, "Left"}, {0x28, "Down"}, {0x70, "F1"}, {0x7B, "F12"}, {',', "None"},
        {0, "None"}, {0xFF, "None"},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(ZevKeyName(C.Key).ToString().ToUtf8(), C.Name) << int(C.Key);
}

// ---- Battle reports ----

class ZevBattleReportTest : public ZevEventTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, so the sheets are built in a world that is already set up.
        ZevEventTest::SetUp();
        Sheets = ConstructObject<UQuorPlanDataBase>(GetTransientPackage());
        // The fixture's plain pointer does not keep the object alive for the garbage collector, so
        // it is rooted until TearDown.
        Sheets->AddToRoot();
        // One entry for each sheet id, so that an id can be used directly as the index, as Label
        // does.
        Sheets->Sheets.resize(QUOR_PLAN_SHEET_COUNT);
        for (int32 I = 0; I < QUOR_PLAN_SHEET_COUNT; ++I)
            Sheets->Sheets[size_t(I)].Name = FName(GQuorPlanSheetNames[I]);
        // Published last, once each sheet has its name, so a lookup cannot meet a half-built set.
        PlanData_SetSheetSet(Sheets);
    }
    void TearDown() override
    {
        // The shared pointer is cleared before the root is removed, so that lookups do not keep a
        // set that may be collected.
        PlanData_SetSheetSet(nullptr);
        Sheets->RemoveFromRoot();
        ZevEventTest::TearDown();
    }
    // Rows labelled Labels (in order) in sheet Id.
    void Label(int32 Id, std::initializer_list<const char*> Labels)
    {
        FQuorPlanSheet& S = Sheets->Sheets[size_t(Id)];
        // The rows exist but hold zeros, 4 bytes each. The reports are matched by label, so the
        // contents do not matter here.
        S.RowSize = 4;
        S.RowCount = int32(Labels.size());
        S.Rows.assign(size_t(S.RowSize) * Labels.size(), 0);
        // Cleared first, so calling this again for the same sheet replaces its labels and does not
        // append to them.
        S.Labels.clear();
        for (const char* L : Labels)
            S.Labels.push_back(FName(*FString::FromUtf8(L)));
    }
    UQuorPlanDataBase* Sheets = nullptr;
};

TEST_F(ZevBattleReportTest, DeadUnionCountFiresOnceForAMatchingSelectedType)
{
    // Two labels on one row: a row that matches two selected types.
    Label(QuorPlanSheet::define_union_type,
          {"party", "guest", "summons", "normalenemy", "bossenemy", "tertiary", "rareenemy"});
    Sheets->Sheets[QuorPlanSheet::define_union_type].Labels[4] = FName(TEXT("normalenemy"));
    struct FCase
    {
        const char* What;
        // Bit n selects type n. Row 5 needs 1 << 5 = 0x20 and row 6 needs 0x40, so row 6 under
        // 0x20 fires nothing. 0x7F selects the seven types together, and rows 9 and -1 still match
        // none of them.
        uint8 Mask;
        int32 Row;
        int32 Fires;
    } const Cases[] = {
        {"party selected", 0x01, 0, 1},
        {"party not selected", 0x02, 0, 0},
        {"guest", 0x02, 1, 1},
        {"tertiary is bit 5", 0x20, 5, 1},
        {"rare enemy is bit 6", 0x40, 6, 1},
        {"rare enemy under bit 5", 0x20, 6, 0},
        {"two selected types on one row", 0x18, 3, 1},
        {"a row no type has", 0x7F, 9, 0},
        {"no row at all", 0x7F, -1, 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        auto* Event = Make<UZevSeqEvent_GetDeadUnionCount>();
        Event->MaxTriggerCount = 0;
        Event->UnionTypeMask = C.Mask;
        // Placing must leave only this case's event in the list. The first case's event, with mask
        // 0x01, would otherwise answer row 0 again in the second case, which expects 0.
        Place(Event);
        // The return value is the number of events that fired, so with one event placed it has to
        // agree with its TriggerCount.
        EXPECT_EQ(RaiseDeadUnionCount(C.Row), C.Fires);
        EXPECT_EQ(Event->TriggerCount, C.Fires);
    }
}

TEST_F(ZevBattleReportTest, LabelReportsLookTheirLabelsUpInTheirOwnSheets)
{
    Label(QuorPlanSheet::entry_monster_union, {"EMU_A", "EMU_B", "EMU_C"});
    Label(QuorPlanSheet::unit_battle_pc, {"PC_A", "PC_B"});
    Label(QuorPlanSheet::unit_battle_monster, {"MON_A", "MON_B"});
    auto* DeadUnion = Make<UZevSeqEvent_GetDeadUnionLabel>();
    auto* DeadPC = Make<UZevSeqEvent_GetDeadUnitLabelPC>();
    auto* DeadMons = Make<UZevSeqEvent_GetDeadUnitLabelMons>();
    auto* Damaged = Make<UZevSeqEvent_GetDamagedUnion>();
    // EMU_B is listed twice to show that an event fires once per report, and "missing" that a
    // label without a row does not stop the others from matching.
    DeadUnion->LabelList = {TEXT("EMU_B"), TEXT("missing"), TEXT("EMU_B")};
    DeadPC->LabelList = {TEXT("PC_B")};
    DeadMons->LabelList = {TEXT("MON_A")};
    Damaged->LabelList = {TEXT(""), TEXT("EMU_C")};
    for (USequenceEvent* E : std::initializer_list<USequenceEvent*>{DeadUnion, DeadPC, DeadMons, Damaged})
        E->MaxTriggerCount = 0;
    Place(DeadUnion, DeadPC, DeadMons, Damaged);

    // The argument is a row of the report's own sheet: row 1 of entry_monster_union is EMU_B.
    EXPECT_EQ(RaiseDeadUnionLabel(1), 1) << "once, though two labels match";
    EXPECT_EQ(RaiseDeadUnionLabel(0), 0);
    EXPECT_EQ(RaiseDeadUnitLabelPC(1), 1);
    EXPECT_EQ(RaiseDeadUnitLabelPC(0), 0);
    EXPECT_EQ(RaiseDeadUnitLabelMons(0), 1);
    EXPECT_EQ(RaiseDamagedUnion(2), 1);
    // Row 1 is EMU_B, which only the dead-union event lists. Both reports read the same sheet but
    // raise different event classes.
    EXPECT_EQ(RaiseDamagedUnion(1), 0) << "the damaged report has its own list";
    // Each event got one matching report, and the refused ones must not have added to the counts.
    EXPECT_EQ(DeadUnion->TriggerCount, 1);
    EXPECT_EQ(DeadPC->TriggerCount, 1);
    EXPECT_EQ(DeadMons->TriggerCount, 1);
    EXPECT_EQ(Damaged->TriggerCount, 1);
}

TEST_F(ZevBattleReportTest, TurnCountAndGimmickStagesFireEveryEventOfTheirClass)
{
    auto* TurnA = Make<UZevSeqEvent_GetTurnCount>();
    auto* TurnB = Make<UZevSeqEvent_GetTurnCount>();
    auto* Gimmick = Make<UZevSeqEvent_BattleGimmickPlay>();
    auto* Stage = Make<USeqVar_Int>();
    Link(Gimmick, TEXT("Stage"), Stage);
    for (USequenceEvent* E : std::initializer_list<USequenceEvent*>{TurnA, TurnB, Gimmick})
        E->MaxTriggerCount = 0;
    Place(TurnA, TurnB, Gimmick, Stage);
    // Two events of the class are placed and both fire, so the result is 2.
    EXPECT_EQ(RaiseTurnCount(), 2);
    struct FCase
    {
        int32 Stage;
        const char* Fired;
    } const Cases[] = {{0, "10000"}, {1, "01000"}, {2, "00100"}, {3, "00010"}, {4, "00001"}};
    // Stage n fires output n, for example stage 3 gives "00010". Reading the outputs in each round
    // clears them for the next stage.
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Stage);
        EXPECT_EQ(RaiseBattleGimmickPlay(C.Stage), 1);
        EXPECT_EQ(Fired(Gimmick), C.Fired);
        // The stage is also written to the linked variable, so a sequence can read the number as
        // well as follow the output.
        EXPECT_EQ(Stage->IntValue, C.Stage);
    }
}
TEST_F(ZevBattleReportTest, TheBattleScriptsReportBuiltinsRaiseTheirEvents)
{
    using namespace QuorBattleBuiltins;
    Label(QuorPlanSheet::define_union_type, {"party", "guest"});
    Label(QuorPlanSheet::entry_monster_union, {"EMU_A", "EMU_B"});
    Label(QuorPlanSheet::unit_battle_pc, {"PC_A"});
    Label(QuorPlanSheet::unit_battle_monster, {"MON_A", "MON_B"});
    auto* Count = Make<UZevSeqEvent_GetDeadUnionCount>();
    // Bit 1 selects the second type, guest, which is the row passed to the count built-in below.
    Count->UnionTypeMask = 0x02;
    auto* DeadUnion = Make<UZevSeqEvent_GetDeadUnionLabel>();
    DeadUnion->LabelList = {TEXT("EMU_B")};
    auto* DeadPC = Make<UZevSeqEvent_GetDeadUnitLabelPC>();
    DeadPC->LabelList = {TEXT("PC_A")};
    auto* DeadMons = Make<UZevSeqEvent_GetDeadUnitLabelMons>();
    DeadMons->LabelList = {TEXT("MON_B")};
    auto* Damaged = Make<UZevSeqEvent_GetDamagedUnion>();
    Damaged->LabelList = {TEXT("EMU_A")};
    auto* Turn = Make<UZevSeqEvent_GetTurnCount>();
    auto* Gimmick = Make<UZevSeqEvent_BattleGimmickPlay>();
    for (USequenceEvent* E :
         std::initializer_list<USequenceEvent*>{Count, DeadUnion, DeadPC, DeadMons, Damaged, Turn, Gimmick})
        E->MaxTriggerCount = 0;
    Place(Count, DeadUnion, DeadPC, DeadMons, Damaged, Turn, Gimmick);

    // Each argument is the row of the label its event listens for, for example 1 for EMU_B and 0
    // for PC_A.
    _Prog_ZevGetDeadUnionCount(1);
    _Prog_ZevGetDeadUnionLabel(1);
    _Prog_ZevGetDeadUnitLabelPC(0);
    _Prog_ZevGetDeadUnitLabelMons(1);
    _Prog_ZevGetDamagedUnion(0);
    _Prog_ZevGetTurnCount();
    // Exactly 1 for each shows that a built-in raises its own report and no other: a mix-up would
    // leave one count at 0 or push another to 2.
    for (USequenceEvent* E : std::initializer_list<USequenceEvent*>{Count, DeadUnion, DeadPC, DeadMons, Damaged, Turn})
        EXPECT_EQ(E->TriggerCount, 1) << E->GetClass()->GetName().ToUtf8();
    struct FCase
    {
        // These built-ins take no argument, as the stage is fixed by which one is called. The
        // table pairs each with its output, in stage order from 0 to 4.
        int32 (*Builtin)();
        const char* Fired;
    } const Stages[] = {{&_Prog_ZevBGP_BattleStart, "10000"},
                        {&_Prog_ZevBGP_TurnStart, "01000"},
                        {&_Prog_ZevBGP_SequenceEnd, "00100"},
                        {&_Prog_ZevBGP_TurnEnd, "00010"},
                        {&_Prog_ZevBGP_AllEnemyDead, "00001"}};
    for (const FCase& C : Stages)
    {
        C.Builtin();
        // One gimmick event serves the five stages, so it is read after each call. Otherwise the
        // digits of several stages would add up.
        EXPECT_EQ(Fired(Gimmick), C.Fired);
    }
}
} // namespace
