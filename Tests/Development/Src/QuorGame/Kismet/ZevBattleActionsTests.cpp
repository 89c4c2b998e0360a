/*
 * Runs battle-related sequence actions, conditions and touch events against scripted answers, and
 * checks which script functions they call, with which arguments, and which outputs they fire. A
 * test fills Answers and the sheet labels first, builds an op, places it in the sequence, impulses
 * it, then reads the call record and the outputs. Latent actions are stepped on with Frame while
 * the answers change under them. Fired gives one digit per output in output order, and reading it
 * clears the count, so a second read shows just what came later. The case tables share one world
 * and one field, so a case must set or undo the state it depends on.
 */
#include "Development/Src/QuorGame/Kismet/ZevBattleActions.h"

#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/QuorGame/Kismet/ZevEvents.h"
#include "Platform/Engine/AudioComponent.h"
#include "Tests/Development/Src/QuorGame/Kismet/ZevActionTestKit.h"

#include <functional>

namespace
{
using namespace QuorPlanSheet;

class ZevBattleActionTest : public FZevActionTest
{
protected:
    // Set runs on the finished object before the caller places or impulses it, so the op already
    // has its properties when it first executes. With no Set the op keeps its class defaults.
    template <class T> T* MakeWith(std::function<void(T&)> Set = nullptr)
    {
        T* Op = Make<T>();
        if (Set)
            Set(*Op);
        return Op;
    }
};

// ---- Forwarding actions ----

TEST_F(ZevBattleActionTest, BattleActionsForwardToTheirBattleFunction)
{
    // The order of the labels gives the row numbers: MORAL_B is row 1, which is why the morale
    // case expects ChangeMoral(1).
    Label(event_morals, {TEXT("MORAL_A"), TEXT("MORAL_B")});
    struct FCase
    {
        const char* What;
        // A factory instead of a ready object, so that each op is built inside the loop, just
        // before its own case runs.
        std::function<USequenceOp*()> Make;
        Strings Calls;
    };
    const FCase Cases[] = {
        {"chain reset",
         [this] { return MakeWith<UZevSeqAct_ResetBattleChain>(); },
         {"Script_BattleChain_Reset()"}},
        {"last battle label",
         [this] { return MakeWith<UZevSeqAct_LastBattleLabelCheck>(); },
         {"Script_LastBattleLabelCheck()"}},
        {"menu hide",
         [this] { return MakeWith<UZevSeqAct_BattleMenuHide>([](auto& A) { A.PushType = 3; }); },
         {"Script_BattleEventCtrl_BattleMenuPush(3)"}},
        {"menu unhide",
         [this] { return MakeWith<UZevSeqAct_BattleMenuUnHide>(); },
         {"Script_BattleEventCtrl_BattleMenuPop()"}},
        {"camera jack",
         [this] { return MakeWith<UZevSeqAct_BattleCameraJack>(); },
         {"Script_BattleEventCtrl_MatineeCameraStart()"}},
        {"camera return",
         [this] { return MakeWith<UZevSeqAct_BattleCameraReturn>(); },
         {"Script_BattleEventCtrl_MatineeCameraEnd()"}},
        {"morale",
         [this]
         { return MakeWith<UZevSeqAct_ChangeMorale>([](auto& A) { A.MoraleLabel = TEXT("MORAL_B"); }); },
         {"Script_BattleEventCtrl_ChangeMoral(1)"}},
        {"morale label that names no row",
         [this]
         { return MakeWith<UZevSeqAct_ChangeMorale>([](auto& A) { A.MoraleLabel = TEXT("MORAL_X"); }); },
         {}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        USequenceOp* Op = C.Make();
        Place(Op);
        Impulse(Op);
        // The comparison is exact, so a call left over from the previous case would fail this one.
        // Taking the calls also empties the record for the next case.
        EXPECT_EQ(TakeCalls(), C.Calls);
        // This holds for the unknown morale label too: no script call is made, yet the output
        // still fires and the sequence goes on.
        EXPECT_EQ(Fired(Op), "1") << "the engine's output";
    }
}

TEST_F(ZevBattleActionTest, TotalUnionIsPublishedToItsVariable)
{
    // Answers holds the value a script function returns, keyed by its name. The 6 set here has to
    // reach Result and then the variable linked to it.
    Answers["Script_BattleEventCtrl_GetMonsterUnionCount"] = 6;
    auto* Total = Make<UZevSeqAct_GetTotalUnion>();
    auto* Var = Make<USeqVar_Int>();
    Link(Total, TEXT("Result"), Var);
    Place(Total, Var);
    // The link and the placing must come first, because the impulse is what copies Result out to
    // the linked variable.
    Impulse(Total);
    EXPECT_EQ(Total->Result, 6);
    EXPECT_EQ(Var->IntValue, 6);
}

TEST_F(ZevBattleActionTest, ConquerorStatusFiresTrueOrFalse)
{
    // The answer picks one of two outputs: 1 fires the first ("10") and 0 fires the second ("01").
    for (const auto& [Answer, Expected] : {std::pair{1, "10"}, std::pair{0, "01"}})
    {
        SCOPED_TRACE(Answer);
        Answers["Script_BattleEventCtrl_IsConquerorStatusSeriousness"] = Answer;
        auto* Check = Make<UZevSeqAct_CheckConquerorStatus>();
        Place(Check);
        Impulse(Check);
        EXPECT_EQ(Fired(Check), Expected);
    }
}

TEST_F(ZevBattleActionTest, ReinforcementsFireOutputTwoOnEntryAndZeroAndOneOtherwise)
{
    Label(entry_extra_battle_position, {TEXT("POS_A"), TEXT("POS_B")});
    Label(entry_monster_union, {TEXT("EMU_A")});
    // Calls tells a refusal by the script from a label that fails before the script is asked,
    // which the outputs alone would show less clearly.
    struct FCase
    {
        const char* What;
        std::function<USequenceOp*()> Make;
        int32 Answer;
        Strings Calls;
        const char* Fired;
    };
    const auto Entry = [this](const TCHAR* Label)
    {
        // The inner lambda copies Label, so it stays usable after Entry has returned. The pointer
        // itself stays good because the callers pass string literals.
        return [this, Label]
        {
            return MakeWith<UZevSeqAct_EntryReinforce>(
                [Label](auto& A)
                {
                    A.PositionLabel = Label;
                    A.Value1 = 4;
                    A.Value2 = 9;
                });
        };
    };
    const auto Union = [this]
    {
        // The label and value set here do not show up in the expected call, which has no
        // arguments.
        return MakeWith<UZevSeqAct_Reinforce>(
            [](auto& A)
            {
                A.UnionLabel = TEXT("EMU_A");
                A.Value1 = 1;
            });
    };
    // POS_B is row 1, so with Value1 = 4 and Value2 = 9 the call reads (1,4,9). POS_X has no row,
    // so nothing is called and no output fires, even though the answer would have been 1.
    const FCase Cases[] = {
        {"entered", Entry(TEXT("POS_B")), 1, {"Script_BattleEventCtrl_EntryReinForceIndex(1,4,9)"}, "001"},
        {"not entered",
         Entry(TEXT("POS_B")),
         0,
         {"Script_BattleEventCtrl_EntryReinForceIndex(1,4,9)"},
         "110"},
        {"no position row", Entry(TEXT("POS_X")), 1, {}, "000"},
        {"the union entry always fails", Union, 0, {"Script_BattleEventCtrl_EntryReinForce()"}, "110"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // Both functions get the case's answer because the table mixes the two action classes, and
        // each class calls just one of them.
        Answers["Script_BattleEventCtrl_EntryReinForceIndex"] = C.Answer;
        Answers["Script_BattleEventCtrl_EntryReinForce"] = C.Answer;
        USequenceOp* Op = C.Make();
        Place(Op);
        Impulse(Op);
        EXPECT_EQ(TakeCalls(), C.Calls);
        // "001" is output two alone, the entry that worked. "110" is outputs zero and one
        // together, the entry that failed.
        EXPECT_EQ(Fired(Op), C.Fired);
    }
}

// ---- Latent battle actions ----

TEST_F(ZevBattleActionTest, ReinforceTimelineStartsAndFinishesWhenItStopsPlaying)
{
    // Set before the impulse, so that the action finds the timeline playing and stays active
    // instead of finishing straight away.
    Answers["Script_BattleEventCtrl_IsPlayingReinForceVorl"] = 1;
    auto* Vorl = MakeWith<UZevSeqAct_ReinforceVorl>([](auto& A) { A.ReinforceKind = 1; });
    Place(Vorl);
    Impulse(Vorl);
    EXPECT_EQ(Fired(Vorl), "10");
    // CallsOf picks one function's calls out of the record, so calls that ask whether the timeline
    // still plays do not disturb the comparison.
    EXPECT_EQ(CallsOf("Script_BattleEventCtrl_PlayReinForceVorl"),
              Strings{"Script_BattleEventCtrl_PlayReinForceVorl(1)"});
    // A frame with the timeline still playing changes nothing: the action stays active, and as the
    // first output was already read, the result is "00".
    Frame();
    EXPECT_TRUE(Vorl->bActive);
    EXPECT_EQ(Fired(Vorl), "00");
    // The end is noticed by polling, so the changed answer takes effect in the next Frame, which
    // fires the second output and ends the action.
    Answers["Script_BattleEventCtrl_IsPlayingReinForceVorl"] = 0;
    Frame();
    EXPECT_FALSE(Vorl->bActive);
    EXPECT_EQ(Fired(Vorl), "01");
}

TEST_F(ZevBattleActionTest, AIMapChangeWaitsOnlyForALoadItStarted)
{
    struct FCase
    {
        const char* What;
        // An answer of 0 means that the load was started and 1 that it was refused, the reverse of
        // a usual success flag.
        int32 LoadAnswer;
        int32 State;
        bool bWaits;
    } const Cases[] = {
        {"started: waits while not done", 0, 10, true},
        {"refused: done at once", 1, 0, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        Answers["Script_BattleEventCtrl_AIMapLoadAsync"] = C.LoadAnswer;
        // Reset for each case, since the case before leaves it at 1 and a started load would then
        // look finished at once.
        Answers["Script_BattleEventCtrl_AIMapIsLoadAsyncDone"] = 0;
        auto* Change = MakeWith<UZevSeqAct_BattleBMPChange>([](auto& A) { A.MapNumber = 12; });
        Place(Change);
        Impulse(Change);
        EXPECT_EQ(Change->State, C.State);
        EXPECT_EQ(Change->bActive, C.bWaits);
        // A started load fires just the first output on the impulse. A refused one fires both on
        // the same impulse, so a sequence waiting on the second output is not held up.
        EXPECT_EQ(Fired(Change), C.bWaits ? "10" : "11");
        // Reporting the load as done lets the waiting case finish in the next frame. The refused
        // case is already inactive and has to stay so.
        Answers["Script_BattleEventCtrl_AIMapIsLoadAsyncDone"] = 1;
        Frame();
        EXPECT_FALSE(Change->bActive);
        // One call per case shows that the frame after the impulse polls without asking for map 12
        // a second time.
        EXPECT_EQ(CallsOf("Script_BattleEventCtrl_AIMapLoadAsync"),
                  Strings{"Script_BattleEventCtrl_AIMapLoadAsync(12)"});
        // CallsOf leaves the record as it is, so it is emptied here. Otherwise the second case
        // would find two load calls.
        TakeCalls();
    }
}

TEST_F(ZevBattleActionTest, TestActionRaisesTheReportOfItsSelector)
{
    Label(entry_monster_union, {TEXT("EMU_A"), TEXT("EMU_B")});
    auto* Damaged = Make<UZevSeqEvent_GetDamagedUnion>();
    // The same label as TestLabel below, so the damaged report raised by selector 5 finds a
    // listener.
    Damaged->LabelList = {TEXT("EMU_B")};
    auto* Turn = Make<UZevSeqEvent_GetTurnCount>();
    auto* Gimmick = Make<UZevSeqEvent_BattleGimmickPlay>();
    // A limit of 0 means no limit. These three events live through the whole table and must be
    // able to fire in any case.
    for (USequenceEvent* E : std::initializer_list<USequenceEvent*>{Damaged, Turn, Gimmick})
        E->MaxTriggerCount = 0;
    // Selector 5 raises the damaged report, 6 the turn count, and 7 and 11 the first and last
    // gimmick stage (11 - 7 = 4, the fifth output). 12 and 0 lie outside that range and raise
    // nothing.
    struct FCase
    {
        int32 Selector;
        int32 Damaged, Turns;
        const char* Gimmick;
    } const Cases[] = {
        {5, 1, 0, "00000"},  {6, 0, 1, "00000"},  {7, 0, 0, "10000"},
        {11, 0, 0, "00001"}, {12, 0, 0, "00000"}, {0, 0, 0, "00000"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Selector);
        auto* Test = MakeWith<UZevSeqAct_Test4>(
            [&C](auto& A)
            {
                A.TestSelector = C.Selector;
                A.TestLabel = TEXT("EMU_B");
            });
        // The shared events are placed again along with each new action, because placing starts a
        // new list and the reports reach just the events in it.
        Place(Test, Damaged, Turn, Gimmick);
        // The counters keep growing from case to case, so the checks compare the difference made
        // by this impulse, not the total.
        const int32 DamagedBefore = Damaged->TriggerCount;
        const int32 TurnsBefore = Turn->TriggerCount;
        // Read and dropped, so that an impulse still pending on the gimmick's outputs is not
        // counted for this case.
        Fired(Gimmick);
        Impulse(Test);
        EXPECT_EQ(Damaged->TriggerCount - DamagedBefore, C.Damaged);
        EXPECT_EQ(Turn->TriggerCount - TurnsBefore, C.Turns);
        EXPECT_EQ(Fired(Gimmick), C.Gimmick);
    }
}

// ---- Conditions ----

TEST_F(ZevBattleActionTest, FieldWordConditionsReadTheirWord)
{
    struct FCase
    {
        const char* What;
        std::function<USequenceOp*()> Make;
        // A pointer to member lets one loop body set whichever field word the condition under test
        // reads.
        int32 UQuorField::*Word;
    };
    const FCase Cases[] = {
        {"loaded from save", [this] { return MakeWith<UZevSeqCond_LoadedFromSaveData>(); },
         &UQuorField::LoadedFromSave},
        {"in battle", [this] { return MakeWith<UZevSeqCond_BattleCheck>(); }, &UQuorField::EncounterActive},
    };
    // -3 is there to show that the test is for non-zero, not for greater than zero or equal to 1.
    for (const FCase& C : Cases)
        for (const auto& [Value, Expected] : {std::pair{0, "01"}, std::pair{1, "10"}, std::pair{-3, "10"}})
        {
            SCOPED_TRACE(std::string(C.What) + " " + std::to_string(Value));
            Field->*C.Word = Value;
            USequenceOp* Op = C.Make();
            Place(Op);
            Impulse(Op);
            EXPECT_EQ(Fired(Op), Expected);
            // The field outlives the case, so the word goes back to 0 and the next condition
            // starts from a field where neither word is set.
            Field->*C.Word = 0;
        }
}

TEST_F(ZevBattleActionTest, PartyAndWeaponConditionsAskThePartyLogic)
{
    Label(unit_battle_pc, {TEXT("PC_A"), TEXT("PC_B")});
    struct FCase
    {
        const char* What;
        std::function<USequenceOp*()> Make;
        const char* Function;
        int32 Answer;
        Strings Calls;
        const char* Fired;
    };
    const auto Party = [this](const TCHAR* Label)
    {
        // UnitLabel is turned into its row before the script is asked: PC_B becomes argument 1 and
        // PC_A becomes 0.
        return [this, Label]
        { return MakeWith<UZevSeqCond_PartyCheck>([Label](auto& A) { A.UnitLabel = Label; }); };
    };
    const FCase Cases[] = {
        {"a member",
         Party(TEXT("PC_B")),
         "Script_PartySet_IsContainPartyMember",
         1,
         {"Script_PartySet_IsContainPartyMember(1)"},
         "10"},
        {"not a member",
         Party(TEXT("PC_A")),
         "Script_PartySet_IsContainPartyMember",
         0,
         {"Script_PartySet_IsContainPartyMember(0)"},
         "01"},
        {"a label that names no row fires nothing",
         Party(TEXT("PC_X")),
         "Script_PartySet_IsContainPartyMember",
         1,
         {},
         "00"},
        {"spear",
         [this] { return MakeWith<UZevSeqCond_QuorWeaponSpear>(); },
         "Script_EquipWeaponCheck_EqPoleWeapon_Quor",
         1,
         {"Script_EquipWeaponCheck_EqPoleWeapon_Quor()"},
         "10"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // For PC_X the answer is 1, yet neither output fires and no call is recorded. An unknown
        // label therefore ends the check early and is not the same as "not a member".
        Answers[C.Function] = C.Answer;
        USequenceOp* Op = C.Make();
        Place(Op);
        Impulse(Op);
        EXPECT_EQ(TakeCalls(), C.Calls);
        EXPECT_EQ(Fired(Op), C.Fired);
    }
}

TEST_F(ZevBattleActionTest, ItemCheckCountsByKindAndComparesWithTheThreshold)
{
    Label(item_dougu, {TEXT("ITEM_A"), TEXT("ITEM_B")});
    Label(item_material, {TEXT("MAT_A")});
    Label(item_daiji, {TEXT("KEY_A")});
    Label(item_mons, {TEXT("MONS_A"), TEXT("MONS_B"), TEXT("MONS_C")});
    Label(equipment_data, {TEXT("EQ_A")});
    // The money and the item count are fixed for the whole table, and the cases vary just the
    // kind, label and threshold.
    Answers["Script_CheckMoney"] = 500;
    Answers["Script_ItemCheck_CountItemNum"] = 3;
    // The item argument joins a part chosen by the kind with the label's row in the low 16 bits:
    // ITEM_B is row 1, giving 0x890001, and MONS_C is row 2, giving 0x8B0002. The count holds when
    // it reaches the threshold, so 3 passes against 3 and fails against 4. Where no item is found
    // the count is 0, which still meets a threshold of 0.
    struct FCase
    {
        const char* What;
        uint8 Kind;
        const TCHAR* Label;
        int32 Threshold;
        Strings Calls;
        const char* Fired;
    } const Cases[] = {
        {"money enough", 0, TEXT(""), 500, {"Script_CheckMoney()"}, "10"},
        {"money short", 0, TEXT(""), 501, {"Script_CheckMoney()"}, "01"},
        {"tool", 1, TEXT("ITEM_B"), 3, {"Script_ItemCheck_CountItemNum(8978433)"}, "10"},         // 0x890001
        {"material", 2, TEXT("MAT_A"), 4, {"Script_ItemCheck_CountItemNum(9043968)"}, "01"},      // 0x8A0000
        {"key item", 3, TEXT("KEY_A"), 1, {"Script_ItemCheck_CountItemNum(8912896)"}, "10"},      // 0x880000
        {"monster item", 4, TEXT("MONS_C"), 1, {"Script_ItemCheck_CountItemNum(9109506)"}, "10"}, // 0x8B0002
        {"equipment", 5, TEXT("EQ_A"), 1, {"Script_ItemCheck_CountItemNum(8323072)"}, "10"},      // 0x7F0000
        {"an unknown label counts 0", 1, TEXT("ITEM_X"), 1, {}, "01"},
        {"another kind counts 0", 6, TEXT("ITEM_A"), 1, {}, "01"},
        {"a threshold of 0 always holds", 6, TEXT("ITEM_X"), 0, {}, "10"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        auto* Check = MakeWith<UZevSeqCond_ItemCheck>(
            [&C](auto& A)
            {
                A.ItemKind = C.Kind;
                A.ItemLabel = C.Label;
                A.Threshold = C.Threshold;
            });
        Place(Check);
        Impulse(Check);
        EXPECT_EQ(TakeCalls(), C.Calls);
        EXPECT_EQ(Fired(Check), C.Fired);
    }
}

TEST_F(ZevBattleActionTest, EnemyLivingCheckFiresByTheEnemysStateAndCanJoinBit)
{
    auto* Enemy = World->SpawnActor<AQuorPawnFieldEnemy>();
    auto* Other = World->SpawnActor<AQuorPawnFieldEnemy>();
    ASSERT_NE(Enemy, nullptr);
    ASSERT_NE(Other, nullptr);
    // PawnId is what EnemyKey is matched with, so the two enemies need different values.
    Enemy->PawnId = 7;
    Other->PawnId = 8;
    // The second enemy keeps its own state and bit through the table. No case asks for key 8, so
    // this state must not show in a result.
    Other->AIValue = 1;
    Other->Flags1 = FIELDPAWN_Participant;
    // The first output needs both a living state and the bit. States 10 and 11 give the second
    // output even with the bit set. The third takes the remaining states here and also a key that
    // finds no enemy, whatever state the real enemy is in.
    struct FCase
    {
        const char* What;
        int32 Key;
        int32 State;
        bool bCanJoin;
        const char* Fired;
    } const Cases[] = {
        {"living and able to join", 7, 2, true, "100"},
        {"state 4 without the bit", 7, 4, false, "010"},
        {"fresh", 7, 10, true, "010"},
        {"defeated", 7, 11, true, "010"},
        {"another state", 7, 5, true, "001"},
        {"state 0", 7, 0, true, "001"},
        {"no enemy of the key", 9, 2, true, "001"},
        {"no key", -1, 2, true, "001"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        Enemy->AIValue = C.State;
        // Written in both directions, as the same enemy serves every case and would otherwise keep
        // the bit from the one before.
        Enemy->Flags1 = C.bCanJoin ? FIELDPAWN_Participant : 0u;
        auto* Check = MakeWith<UZevSeqCond_EnemyLivingCheck>([&C](auto& A) { A.EnemyKey = C.Key; });
        Place(Check);
        Impulse(Check);
        EXPECT_EQ(Fired(Check), C.Fired);
    }
}

TEST_F(ZevBattleActionTest, PausedSoundConditionsAskTheFieldsMusicAndLocationSound)
{
    auto* Sound = ConstructObject<UAudioComponent>(GetTransientPackage());
    struct FCase
    {
        const char* What;
        std::function<USequenceOp*()> Make;
        // Names the field slot that the condition looks at, so music and location sound can share
        // the same three states.
        UAudioComponent* UQuorField::*Component;
    };
    const FCase Cases[] = {
        {"music", [this] { return MakeWith<UZevSeqCond_FieldBGMPausedCheck>(); },
         &UQuorField::MusicComponent},
        {"location sound", [this] { return MakeWith<UZevSeqCond_LocaSEPausedCheck>(); },
         &UQuorField::AmbientComponent},
    };
    for (const FCase& C : Cases)
    {
        // A missing component counts as not paused, so it gives the same "01" as one that is
        // playing.
        struct FState
        {
            bool bSound;
            bool bPaused;
            const char* Fired;
        } const States[] = {{false, false, "01"}, {true, false, "01"}, {true, true, "10"}};
        for (const FState& S : States)
        {
            SCOPED_TRACE(std::string(C.What) + (S.bSound ? " there" : " none") +
                         (S.bPaused ? " paused" : ""));
            // The field's own component is kept and put back after the check, so the field does
            // not go on holding the test's sound.
            UAudioComponent* const Before = Field->*C.Component;
            Sound->SetPaused(S.bPaused);
            Field->*C.Component = S.bSound ? Sound : nullptr;
            USequenceOp* Op = C.Make();
            Place(Op);
            Impulse(Op);
            EXPECT_EQ(Fired(Op), S.Fired);
            Field->*C.Component = Before;
        }
    }
}

// ---- Battle pawn touches ----

TEST_F(ZevBattleActionTest, BattlePawnTouchTakesOnlyThePawnKindsItsMaskSelects)
{
    AActor* Touched = World->SpawnActor<AZevFieldDummy>();
    AQuorPawnBase* Pawn = World->SpawnActor<AQuorPawnBase>();
    ASSERT_NE(Touched, nullptr);
    ASSERT_NE(Pawn, nullptr);
    Answers["Script_BattleEventCtrl_GetPawnType"] = 0;
    // Bit n of the mask selects kind n. Kind 2 needs 0x4, so a mask of 0x3 refuses it, and kind 0
    // is refused by 0x6. Unit -1 is refused under 0x7 although the scripted kind 0 would be
    // selected, so the missing unit alone decides.
    struct FCase
    {
        const char* What;
        uint8 Mask;
        int32 Unit;
        int32 Kind;
        bool bByController;
        bool bAccepted;
    } const Cases[] = {
        {"other unit selected", 0x1, 3, 0, false, true},
        {"other unit not selected", 0x6, 3, 0, false, false},
        {"guest selected", 0x2, 5, 1, false, true},
        {"monster selected", 0x4, 20, 2, false, true},
        {"monster not selected", 0x3, 20, 2, false, false},
        {"a pawn without a battle unit", 0x7, -1, 0, false, false},
        {"a controller stands for its pawn", 0x4, 20, 2, true, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        Pawn->UnitIndex = C.Unit;
        Answers["Script_BattleEventCtrl_GetPawnType"] = C.Kind;
        auto* Touch = Make<UZevSeqEvent_BattlePawnTouch>();
        Touch->Originator = Touched;
        Touch->MaxTriggerCount = 0;
        Touch->PawnKindMask = C.Mask;
        Place(Touch);
        AActor* Toucher = Pawn;
        if (C.bByController)
        {
            // The controller has to possess the pawn first, since the event reaches the battle
            // unit through the pawn the controller holds. The expected call still names unit 20.
            Controller->Possess(Pawn);
            Toucher = Controller;
        }
        // The last argument asks for a test only, so the result is the decision and nothing fires.
        EXPECT_EQ(Touch->CheckTouchActivate(Touched, Toucher, true), C.bAccepted);
        // The kind is asked for once, by unit number, which makes sense only for a pawn that has
        // one.
        if (C.Unit >= 0)
        {
            EXPECT_EQ(CallsOf("Script_BattleEventCtrl_GetPawnType"),
                      Strings{"Script_BattleEventCtrl_GetPawnType(" + std::to_string(C.Unit) + ")"});
        }
        TakeCalls();
    }
}

TEST_F(ZevBattleActionTest, BattlePawnTouchRefusesAPlainPawn)
{
    AActor* Touched = World->SpawnActor<AZevFieldDummy>();
    auto* Touch = Make<UZevSeqEvent_BattlePawnTouch>();
    Touch->Originator = Touched;
    // With all three kinds selected the mask cannot be the cause of the refusal.
    Touch->PawnKindMask = 0x7;
    Place(Touch);
    EXPECT_FALSE(Touch->CheckTouchActivate(Touched, PlayerPawn, true));
    // The plain pawn is turned away before the script is asked for a kind.
    EXPECT_TRUE(Calls.empty());
}
} // namespace
