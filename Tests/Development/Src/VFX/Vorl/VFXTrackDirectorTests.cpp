// The director track over a scripted attack: a caster and a target whose
// meshes hold an attack clip (key times 0.5 and 1.0 s) and a guard clip (key
// time 0.3 s), a battle effect actor, and the battle logic's calls recorded
// with the director's clock at each call.
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleSeqMsg.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/VFX/Vorl/VFXAnimExtraData.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXBattleCamera.h"
#include "Development/Src/VFX/Vorl/VFXBattleVorlNames.h"
#include "Development/Src/VFX/Vorl/VFXResident.h"
#include "Development/Src/VFX/Vorl/VFXTrackDirector.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Tests/Development/Src/VFX/Vorl/VorlResourceTestKit.h"
#include "Tests/Development/Src/VFX/Vorl/VorlTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <array>
#include <optional>
#include <string>

// The battle menu of a menu manager (over a window manager) made for the
// test when none exists.
static UPellBattleMenu* TestBtlMenu()
{
    // The window manager and menu manager come before CreateBtlMenu, which is called on the menu
    // manager. The helpers below fetch the menu through here each time, so repeated calls have to
    // lead to the same menu: TestSeqMsgClosing reads the state of the message that ShowTestSeqMsg
    // opened.
    UPellBattleMenu::StaticClass();
    UObject::StaticInitClasses();
    UPellWindowManager::CreateInstance();
    UPellMenuManager* Menus = UPellMenuManager::CreateInstance();
    Menus->CreateBtlMenu();
    return Menus->GetBtlMenu();
}

// A sequence message of the battle menu on show.
static void ShowTestSeqMsg()
{
    UPellBattleMenu* Menu = TestBtlMenu();
    Menu->OpenSeqMsg(1);
    UPellBattleSeqMsg* Message = Menu->GetSeqMsg();
    // A fatal assertion leaves only this helper, not the test that called it, so a caller carries
    // on without an open message.
    ASSERT_NE(Message, nullptr);
    Message->SetState(PELLWINDOW_OPEN); // the test has no message rows
}

// Whether the battle menu closed its sequence message.
static bool TestSeqMsgClosing()
{
    const UPellBattleSeqMsg* Message = TestBtlMenu()->GetSeqMsg();
    // A menu without a sequence message counts as not closing, so a test that expects true also
    // proves that the message exists.
    return Message && Message->GetState() == PELLWINDOW_CLOSING;
}


namespace
{
// Windows open and close this long before their nominal times. The frame numbers expected below
// take it as 1/15 s, two frames at 30 per second.
constexpr float Lead = VorlDirectorWindowLead;
constexpr float K0 = 0.5f; // the attack clip's first key time
constexpr int32 SeqIdx = 3;
// Size of the battle actor's request list. The battle logic gets it as the second argument of its
// calls, and Record and the range damage link check it there.
constexpr int32 QueuedRequests = 4;

// Indexes into Row, the 32-word sequence command that Play hands to the director. Tests set these
// words to choose the attack's outcome.
constexpr int32 WordIf1 = 14;
constexpr int32 WordIf2 = 15;
constexpr int32 WordCTDefence = 17;
constexpr int32 WordMessage = 30;

// One recorded call into the battle logic.
struct FLogicCall
{
    std::string Name;
    // For a window start the first two are its opening and closing frame; for a window end the
    // first is the trigger result. Unused places stay 0, so whole arrays can be compared.
    std::array<int32, 3> Args{};
    // The director's clock during the call, or -1 when no director instance could be reached.
    float DirectorTime = 0.0f;
};

// Shared stage for the director tests. SetUp builds the clips, pawns, battle actor and recording
// links, Play starts a one-entry director as the current row, and Frame then drives it. A test
// edits the entry before Play and the play parameters, Row or battle state after it.
class FVFXDirectorTest : public FVorlTest
{
protected:
    void SetUp() override
    {
        FVorlTest::SetUp();
        SavedEditor = GIsEditor;
        SavedGame = GIsGame;
        // Tests run as the game unless they flip these globals themselves, as the editor previews
        // do after SetUp. TearDown puts the saved values back, so a flip does not reach the next
        // test.
        GIsEditor = false;
        GIsGame = true;
        Row.fill(0);
        // Zero would be a message number like any other, so the default row carries -1. Tests
        // about the message window write their own number.
        Row[WordMessage] = -1;

        Set = Keep(MakeNamed<UAnimSet>("DirectorTest.Clips"));
        AddClip("Attack", {K0, 1.0f});
        AddClip("Guard", {0.3f});
        AddClip("NoKeys", {});
        // AddClip attaches an extra data object even for an empty key list. Clearing it leaves a
        // clip that is found by name but has no extra data at all, which is a different failure
        // from a missing clip.
        Set->FindSequenceByName(FName(TEXT("NoKeys")))->ExtraData.clear();
        PawnA = Keep(MakeUnitPawn("", ""));
        PawnB = Keep(MakeUnitPawn("", ""));
        for (AQuorPawnBase* Pawn : {PawnA, PawnB})
            Pawn->GetBodyMesh()->AnimSets.push_back(Set);
        // The range damage link expects this index as its caster argument.
        PawnA->UnitIndex = 7;
        PawnB->UnitIndex = 12;

        Actor = FVFXVorlManager::PrepareBattleActor();
        // Row 0 is the current one and the rest are default requests without a command, so by
        // default no row follows the attack.
        Actor->PlayRequests.resize(QueuedRequests);
        Actor->CurrentIndex = 0;
        Actor->RowGapTimer = -1.0f;

        Reaction = MakeVorl(VorlText("VT_DirReaction", 2.0f, {{"VorlTestTrack", "R"}}));
        Counter = MakeVorl(VorlText("VT_DirCounter", 2.0f, {{"VorlTestTrack", "C"}}));

        FVorlDirectorLinks& L = UVFXTrackDirector::Links();
        // Start from empty links, so a link that a test does not set cannot be left over from
        // elsewhere. Tests that need more, such as CalcUnitRangeDamage, add it after this SetUp.
        L = {};
        L.CT1Start = [this](int32 S, int32 C, int32 O, int32 E) { Record("CT1Start", S, C, O, E); };
        L.CT2Start = [this](int32 S, int32 C, int32 O, int32 E) { Record("CT2Start", S, C, O, E); };
        L.CT1End = [this](int32 S, int32 C, int32 R) { Record("CT1End", S, C, R); };
        L.CT2End = [this](int32 S, int32 C, int32 R) { Record("CT2End", S, C, R); };
        ShowTestSeqMsg();
    }

    void TearDown() override
    {
        // The links capture this fixture, which is destroyed after the test, so they must be
        // emptied here and not left for the next SetUp.
        UVFXTrackDirector::Links() = {};
        GIsEditor = SavedEditor;
        GIsGame = SavedGame;
        // A test may stop while a window is open, as the guard timer test does with CT2 open, and
        // these counters are global. Without the reset the next test would start with a count of
        // 1.
        GCT1WindowOpen = GCT2WindowOpen = 0;
        FVorlTest::TearDown();
    }

    // Set must exist already, since the new sequence is created under it and added to it. The key
    // times are in seconds from the start of the clip.
    void AddClip(const char* Name, TArray<float> Keys)
    {
        auto* Seq = ConstructObject<UAnimSequence>(Set);
        Seq->SequenceName = FName(*FString::FromUtf8(Name));
        auto* Extra = ConstructObject<UVFXVorlAnimSequenceExtraData>(Seq);
        Extra->KeyTimes = std::move(Keys);
        Seq->ExtraData.push_back(Extra);
        Set->Sequences.push_back(Seq);
    }

    // B is left out for the window ends, which carry a single result, and is then stored as 0. A
    // wrong sequence index or request count is reported here under the call's name, so tests
    // compare only the remaining arguments.
    void Record(const char* Name, int32 S, int32 C, int32 A, std::optional<int32> B = {})
    {
        EXPECT_EQ(S, SeqIdx) << Name;
        EXPECT_EQ(C, QueuedRequests) << Name;
        Calls.push_back({Name, {A, B.value_or(0), 0}, Director() ? Director()->DirectorTime : -1.0f});
    }

    // The entry of the scripted attack: CT1 at 0.2-0.4, the reaction at 0.3,
    // CT2 at 0.5-0.7 after K0; a guard (when named) ends 0.3 + 0.5 s after
    // the reaction started, after CT2 closed.
    static FVFXDirectorEntry AttackEntry()
    {
        FVFXDirectorEntry E;
        E.m_strAnimSeqName = FName(TEXT("Attack"));
        E.KeyIndex = 0;
        // Counted from K0, not from the start of the play, and without the window lead: the
        // reaction is due at 0.5 + 0.3 = 0.8 s.
        E.SpawnDelay = 0.3f;
        // With K0 and the lead of 1/15 s, CT1 runs from 0.6333 to 0.8333 s on the director's clock
        // and CT2 from 0.9333 to 1.1333 s.
        E.CT1Open = 0.2f;
        E.CT1Close = 0.4f;
        E.CT2Open = 0.5f;
        E.CT2Close = 0.7f;
        for (FVFXDirectorReaction& R : E.Reactions)
        {
            // The waits count from the start of the reaction at 0.8 s: the step ends at 1.3 s when
            // the same caster acts next and at 1.8 s otherwise. GOffset is added to the guard
            // clip's key time, so a guard ends at 0.8 + 0.3 + 0.5 = 1.6 s.
            R.SelfWait = 0.5f;
            R.NextWait = 1.0f;
            R.GOffset = 0.5f;
        }
        return E;
    }

    UVFXVorl* MakeDirectorVorl(const FVFXDirectorEntry& Entry, float EndTime)
    {
        auto* Asset = Keep(ConstructObject<UVFXVorl>());
        // Much longer than any step here, so the asset's length does not end a play. The
        // director's own window is set apart from it by EndTime.
        Asset->Length = 100.0f;
        auto* Track = ConstructObject<UVFXTrackDirector>(Asset);
        Track->TrackFlags = VORLTRACK_Enabled;
        Track->EndTime = EndTime;
        Track->InitTrackTypeId();
        // One entry gives one state, which is why State can read index 0.
        Track->Entries = {Entry};
        Asset->DirectorTrack = Track;
        return Asset;
    }

    // The attack played as the battle effect actor's current row.
    UVFXVorlComponent* Play(const FVFXDirectorEntry& Entry, uint8 Reaction = 1, uint32 PlayFlags = 0,
                            float EndTime = 100.0f)
    {
        FVorlPlayParam Request;
        Request.Caster = PawnA;
        Request.Target = PawnB;
        Request.SeqIdx = SeqIdx;
        Request.ActionIdx = 21;
        // The request holds a pointer to the fixture's array, not a copy. Words changed after
        // Play, as in the editor preview tests, are therefore seen by the running director.
        Request.SequenceCommand = Row.data();
        Request.vfxReaction = Reaction;
        Request.PlayFlags = PlayFlags;
        // Equal to LastAttackIdx, so no hit is outstanding and the step does not wait for one.
        // Tests of missing hits lower it after Play.
        Request.HitSerial = 1;
        Request.LastAttackIdx = 1;
        Attack = PlayVorl(MakeDirectorVorl(Entry, EndTime), Request);
        // The attack is its own hit root. This can be set only now, because the component does not
        // exist while the request is being filled.
        Attack->GetPlayParam().HitRoot = Attack;
        Actor->Current = Attack;
        return Attack;
    }

    UVFXTrackInstanceDirector* Director() const { return Attack ? Attack->GetDirectorInstance() : nullptr; }
    // Needs a live director instance: unlike Director, it does not check for null. After a play
    // has ended on its own, test Director first.
    const FVFXDirectorState& State() const { return Director()->States[0]; }
    // The mark sits on the play component, not on the director, so it can still be read once the
    // director instance is gone.
    bool Held() const { return (Attack->ControlFlags & VORLCTRL_DirectorMark) != 0; }

    // Frames of Delta until the director finishes (at most Frames); false when it did not.
    bool RunUntilFinished(float Delta, int32 Frames)
    {
        for (int32 I = 0; I < Frames; ++I)
        {
            Frame(Attack, Delta);
            if (Director() && Director()->IsDirectorFinished())
                return true;
        }
        return false;
    }

    // Gives the first call of that name, or null. The pointer goes into Calls, so a further
    // recorded call or a clear may invalidate it.
    const FLogicCall* Find(const std::string& Name) const
    {
        for (const FLogicCall& Call : Calls)
            if (Call.Name == Name)
                return &Call;
        return nullptr;
    }

    bool SavedEditor = false;
    bool SavedGame = false;
    std::array<int32, 32> Row{};
    UAnimSet* Set = nullptr;
    AQuorPawnBase* PawnA = nullptr;
    AQuorPawnBase* PawnB = nullptr;
    AVFXBattleActor* Actor = nullptr;
    UVFXVorl* Reaction = nullptr;
    UVFXVorl* Counter = nullptr;
    UVFXVorlComponent* Attack = nullptr;
    TArray<FLogicCall> Calls;
};

TEST_F(FVFXDirectorTest, WindowsOpenTwoFramesBeforeTheirKeyTimeAndClampTheClockInALargeFrame)
{
    // A non-zero word makes the attack offer the defence window CT2. With 0 there would be just
    // the two CT1 calls.
    Row[WordCTDefence] = 1;
    struct FCase
    {
        const char* Name;
        float Delta;
    };
    for (const FCase& Case : {FCase{"frame by frame", 1.0f / 30.0f}, FCase{"quarter seconds", 0.25f},
                              FCase{"two-second frames", 2.0f}})
    {
        SCOPED_TRACE(Case.Name);
        Calls.clear();
        FVFXDirectorEntry E = AttackEntry();
        // Reaction kinds count from 1 and blocks from 0, so kind 3 uses block 2. Naming a guard
        // clip also keeps GuardDone clear at the start; without one it is set at once and the loop
        // below would not run.
        E.Reactions[2].m_strGAnimSeqName = FName(TEXT("Guard"));
        Play(E, 3);
        for (int32 I = 0; I < 200 && !State().Has(VORLDIRSTATE_GuardDone); ++I)
            Frame(Attack, Case.Delta);

        ASSERT_EQ(Calls.size(), 4u);
        // Each opening clamps the clock to its boundary; closings are seen
        // the frame they are reached. Frames: floor((x - 1/15) * 30 + 0.5).
        EXPECT_EQ(Calls[0].Name, "CT1Start");
        // Opening: (0.2 - 1/15) * 30 + 0.5 = 4.5, so frame 4. Closing: (0.4 - 1/15) * 30 + 0.5 =
        // 10.5, so frame 10. The frames count from the key time, so K0 does not appear in them.
        EXPECT_EQ(Calls[0].Args, (std::array<int32, 3>{4, 10, 0}));
        EXPECT_FLOAT_EQ(Calls[0].DirectorTime, K0 + 0.2f - Lead);
        EXPECT_EQ(Calls[1].Name, "CT1End");
        // Only a lower bound, since closings do not clamp the clock. With two-second frames CT1
        // closes in the frame that stops at CT2's opening, at 0.9333 s instead of 0.8333 s.
        EXPECT_GE(Calls[1].DirectorTime, K0 + 0.4f - Lead);
        EXPECT_EQ(Calls[2].Name, "CT2Start");
        EXPECT_EQ(Calls[2].Args, (std::array<int32, 3>{13, 19, 0}));
        EXPECT_FLOAT_EQ(Calls[2].DirectorTime, K0 + 0.5f - Lead);
        EXPECT_EQ(Calls[3].Name, "CT2End");
        EXPECT_GE(Calls[3].DirectorTime, K0 + 0.7f - Lead);
        EXPECT_EQ(Calls[1].Args[0], VTRIGGER_Miss) << "no trigger ran: the actor's result";
        EXPECT_EQ(GCT1WindowOpen, 0);
        EXPECT_EQ(GCT2WindowOpen, 0);
        FVFXVorlManager::EndVorl(Attack);
    }
}

TEST_F(FVFXDirectorTest, TheFrameThatOpensAWindowAddsNothingToTheGuardTimer)
{
    Row[WordCTDefence] = 1;
    FVFXDirectorEntry E = AttackEntry();
    E.Reactions[2].m_strGAnimSeqName = FName(TEXT("Guard"));
    Play(E, 3);
    // The clock stops at 0.6333 s, CT1's opening, and the rest of the two seconds is dropped.
    Frame(Attack, 2.0f); // CT1 opens
    // The clock stops again at 0.9333 s. That is past CT1's closing at 0.8333 s and the reaction
    // at 0.8 s, so three events fall into one frame.
    Frame(Attack, 2.0f); // CT1 closes, the reaction starts, CT2 opens
    ASSERT_TRUE(State().Has(VORLDIRSTATE_CT2Opened));
    EXPECT_FLOAT_EQ(Director()->DirectorTime, K0 + 0.5f - Lead);
    // The reaction started in this frame, but neither its two seconds nor the clamped part may
    // count for the guard. A guard timer that took them would run past its 0.8 s before CT2 had
    // closed.
    EXPECT_EQ(State().GuardTimer, 0.0f);
    EXPECT_EQ(GCT2WindowOpen, 1);
    // The clock reaches 1.0333 s, still short of CT2's closing at 1.1333 s.
    Frame(Attack, 0.1f); // CT2 stays open; the guard clock runs
    EXPECT_FLOAT_EQ(State().GuardTimer, 0.1f);
}

TEST_F(FVFXDirectorTest, TheReactionStartsAtItsDelayAndIsHandedToTheBattleActor)
{
    FVFXDirectorEntry E = AttackEntry();
    E.Reactions[0].ReactionVorl = Reaction;
    Play(E, 1);
    while (!State().Has(VORLDIRSTATE_ReactionStarted))
        Frame(Attack, 1.0f / 30.0f);
    EXPECT_GE(Director()->DirectorTime, K0 + E.SpawnDelay);
    // Unlike a window opening, the reaction does not clamp the clock, so it may start up to one
    // frame late.
    EXPECT_LT(Director()->DirectorTime, K0 + E.SpawnDelay + 1.0f / 30.0f);
    ASSERT_EQ(State().ReactionComponents.size(), 1u);
    UVFXVorlComponent* Started = State().ReactionComponents[0];
    EXPECT_EQ(Started->GetAsset(), Reaction);
    EXPECT_EQ(Started->Parent, Attack);
    EXPECT_EQ(Actor->Companion, Started);
    EXPECT_EQ(Actor->CurrentVorls, (TArray<UVFXVorlComponent*>{Started}));
}

TEST_F(FVFXDirectorTest, AnIdlePlayKeepsItsReactionInTheIdleSlotAndOpensNoWindow)
{
    FVFXDirectorEntry E = AttackEntry();
    E.Reactions[0].ReactionVorl = Reaction;
    Play(E, 1, VORLPLAY_NotSequenceStep);
    // Two seconds take the clock past CT1's opening at 0.6333 s and the reaction at 0.8 s, so the
    // empty call list below is not just a play that was too short.
    for (int32 I = 0; I < 60; ++I)
        Frame(Attack, 1.0f / 30.0f);
    EXPECT_TRUE(Calls.empty());
    ASSERT_EQ(State().ReactionComponents.size(), 1u);
    // The idle slots are indexed by the sequence index, so the list must hold at least SeqIdx + 1
    // = 4 places before it is read.
    ASSERT_GE(Actor->IdleSlots.size(), size_t(SeqIdx + 1));
    EXPECT_EQ(Actor->IdleSlots[SeqIdx].Second, State().ReactionComponents[0]);
    EXPECT_EQ(Actor->Companion, nullptr);
    EXPECT_EQ(PawnA->ActorFlags & ACTORBATTLE_Held, 0u) << "idle plays mark no pawn";
}

TEST_F(FVFXDirectorTest, ACounterStartsOnlyAfterTheDefenceWindowClosedWithItsSuccessBit)
{
    struct FCase
    {
        const char* Name;
        int32 CTDefence;
        int32 If2Result;
        uint32 ExpectedFlags;
        bool bCounter;
    };
    const uint32 Both = VORLPLAY_CounterSucceeded | VORLPLAY_CounterSucceededCopy;
    for (const FCase& Case :
         {FCase{"defence succeeded", 1, 1, Both, true}, FCase{"defence failed", 1, 2, 0, false},
          FCase{"no defence window", 0, 1, 0, false}})
    {
        SCOPED_TRACE(Case.Name);
        Calls.clear();
        Row[WordCTDefence] = Case.CTDefence;
        Row[WordIf2] = Case.If2Result;
        FVFXDirectorEntry E = AttackEntry();
        E.Reactions[2].m_strGAnimSeqName = FName(TEXT("Guard"));
        E.Reactions[2].CounterVorl = Counter;
        Play(E, 3);
        for (int32 I = 0; I < 120 && !State().Has(VORLDIRSTATE_GuardDone); ++I)
        {
            // Taken before the frame, so a counter must come at least one frame after the one that
            // closed CT2. Reading the flag after the frame would also accept both in the same
            // frame.
            const bool bCT2Closed = State().Has(VORLDIRSTATE_CT2Closed);
            Frame(Attack, 1.0f / 30.0f);
            EXPECT_TRUE(bCT2Closed || State().CounterComponents.empty()) << "a counter before CT2 closed";
        }
        ASSERT_TRUE(State().Has(VORLDIRSTATE_GuardDone));
        EXPECT_EQ(Attack->GetPlayParam().PlayFlags & Both, Case.ExpectedFlags);
        EXPECT_EQ(Find("CT2Start") != nullptr, Case.CTDefence != 0);
        ASSERT_EQ(State().CounterComponents.size(), Case.bCounter ? 1u : 0u);
        if (Case.bCounter)
        {
            EXPECT_EQ(State().CounterComponents[0]->GetAsset(), Counter);
            // The guard ends and the counter starts in the same frame, and the loop stops right
            // after it, so the clock has had no time to move on from 0.
            EXPECT_EQ(Director()->DirectorTime, 0.0f) << "the counter restarts the director's clock";
        }
        FVFXVorlManager::EndVorl(Attack);
    }
}

TEST_F(FVFXDirectorTest, AfterACounterTheStepEndsAtTheGuardOffsetPlusTheNextAttackOffset)
{
    Row[WordCTDefence] = 1;
    Row[WordIf2] = 1;
    FVFXDirectorEntry E = AttackEntry();
    FVFXDirectorReaction& R = E.Reactions[2];
    R.m_strGAnimSeqName = FName(TEXT("Guard"));
    R.CounterVorl = Counter;
    R.SelfAttackOffset = 0.2f;
    // The step is to end at 0.5 + 0.6 = 1.1 s on the clock that the counter restarted. Using
    // SelfAttackOffset by mistake would give 0.7 s, well outside the checked range.
    R.NextAttackOffset = 0.6f; // no row follows: the next caster's
    Play(E, 3);
    FLogCapture Reports(FName(TEXT("VorlDirector")), ELogEcho::Mute);
    float CounterAt = -1.0f;
    for (int32 I = 0; I < 200 && !Director()->IsDirectorFinished(); ++I)
    {
        Frame(Attack, 1.0f / 30.0f);
        // Noted just once, in the first frame that shows a counter. The -1 before it tells a
        // missing counter from one that started at 0.
        if (CounterAt < 0.0f && !State().CounterComponents.empty())
            CounterAt = Director()->DirectorTime;
    }
    ASSERT_TRUE(Director()->IsDirectorFinished());
    EXPECT_EQ(CounterAt, 0.0f);
    EXPECT_GE(Director()->DirectorTime, R.GOffset + R.NextAttackOffset);
    EXPECT_LT(Director()->DirectorTime, R.GOffset + R.NextAttackOffset + 1.0f / 30.0f);
    // With no next attack clip named there is no key time to add. The lookup is reported and the
    // step ends by the offsets alone.
    EXPECT_TRUE(Reports.Contains("m_NextAttackStrGAnimSeqName=None が見つからない")) << "the offset alone";
}

TEST_F(FVFXDirectorTest, TheDirectorIsDoneOnlyWhenTheTimelinesItStartedAre)
{
    FVFXDirectorEntry E = AttackEntry();
    // Runs 4 s from 0.8 s; the step ends at 1.8 s.
    E.Reactions[0].ReactionVorl =
        MakeVorl(VorlText("VT_DirLong", 5.0f, {{"VorlTestTrack", "L", VORLTRACK_Enabled, 0.0f, 4.0f}}));
    // The director's window of 1 s is over before the step ends at 1.8 s, so the reaction
    // timeline, running until 4.8 s, is all that keeps IsFinished false below.
    Play(E, 1, 0, 1.0f);
    ASSERT_TRUE(RunUntilFinished(1.0f / 30.0f, 200));
    ASSERT_EQ(State().ReactionComponents.size(), 1u);
    EXPECT_FALSE(Director()->IsFinished());
    State().ReactionComponents[0]->StopAll();
    EXPECT_TRUE(Director()->IsFinished());
}

TEST_F(FVFXDirectorTest, TheStepEndsAfterTheSelfOrTheNextWait)
{
    // The current row 0 and the rows after it: kind and caster.
    std::array<int32, 32> Next{}, Event{};
    // The first word of a command is its kind. This one makes it an event row, after which the
    // longer wait applies even though its caster is the same.
    Event[0] = 1000;
    struct FCase
    {
        const char* Name;
        int32* NextRow;
        bool bNextIsCaster;
        float Wait;
    };
    for (const FCase& Case : {FCase{"the same caster acts next", Next.data(), true, 0.5f},
                              FCase{"another caster acts next", Next.data(), false, 1.0f},
                              FCase{"an event row comes first", Event.data(), true, 1.0f}})
    {
        SCOPED_TRACE(Case.Name);
        // The cases share one battle actor, so the rows, flags and gap timer left by the previous
        // case are reset first. Otherwise the 0x4 bit and the timer checked below could stem from
        // that case.
        Actor->PlayRequests.assign(QueuedRequests, FVorlPlayParam());
        Actor->PlayRequests[1].SequenceCommand = Case.NextRow;
        Actor->PlayRequests[1].Caster = Case.bNextIsCaster ? PawnA : PawnB;
        Actor->BattleState.Flags = 0;
        Actor->RowGapTimer = -1.0f;
        Row[WordMessage] = 9;
        // The previous case closed its message, so a new one must be open before the check that
        // this step closes it.
        ShowTestSeqMsg();
        FVFXDirectorEntry E = AttackEntry();
        Play(E, 1);
        // A short first frame lets the director mark both pawns well before the step ends, so that
        // marking and release are seen separately.
        Frame(Attack, 0.01f);
        EXPECT_NE(PawnA->ActorFlags & ACTORBATTLE_Held, 0u);
        EXPECT_NE(PawnB->ActorFlags & ACTORBATTLE_Held, 0u);
        ASSERT_TRUE(RunUntilFinished(1.0f / 30.0f, 200));
        // 0.5 + 0.3 + 0.5 = 1.3 s when the same caster goes on, and 1.8 s in the other two cases.
        const float End = K0 + E.SpawnDelay + Case.Wait;
        EXPECT_GE(Director()->DirectorTime, End);
        EXPECT_LT(Director()->DirectorTime, End + 1.0f / 30.0f);
        EXPECT_TRUE(Held());
        EXPECT_NE(Actor->BattleState.Flags & 0x4, 0u);
        EXPECT_EQ(Actor->RowGapTimer, 0.0f);
        EXPECT_EQ(PawnA->ActorFlags & ACTORBATTLE_Held, 0u);
        EXPECT_EQ(PawnB->ActorFlags & ACTORBATTLE_Held, 0u);
        EXPECT_TRUE(TestSeqMsgClosing()) << "the message window closes with the attack";
        FVFXVorlManager::EndVorl(Attack);
    }
}

TEST_F(FVFXDirectorTest, ASequenceStepEndsItsUnitsIdlePlaysAndReleasesItsResidentDataOnceOver)
{
    // An idle play is the actor's own: it stops no idle play and lets go of nothing.
    struct FCase
    {
        const char* Name;
        uint32 PlayFlags;
        bool bSequenceStep;
    };
    const FCase Cases[] = {{"sequence step", 0, true}, {"idle play", VORLPLAY_NotSequenceStep, false}};
    const FString Resident = TEXT("DirPkg.Attack");
    UVFXVorl* Data = Keep(MakeNamed<UVFXVorl>(Resident.ToUtf8()));
    auto Requests = [&Resident]
    {
        int32 N = 0;
        for (const FResidentRequest& R : GetVFXResidentState().Requests)
            N += ResidentEntryMatches(R, Resident);
        return N;
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        ResetVFXResidentState();
        Actor->IdleStoppedUnits.clear();
        Actor->BattleState.Flags = 0;
        // The attack's data kept resident (completed and kept, as after its load).
        FResidentRequest Kept;
        Kept.Serial = -1;
        Kept.Name = MakeCanonicalFullName(Resident);
        Kept.Object = Data;
        GetVFXResidentState().Requests.push_back(Kept);
        ASSERT_EQ(Requests(), 1);
        Play(AttackEntry(), 1, Case.PlayFlags | VORLPLAY_ResidentRequested);
        // The asset is built in code, so its resident name has to be filled in by hand. It matches
        // the kept entry above, and without it the end of the step would have nothing to release.
        Attack->GetPlayParam().VorlName = Resident;
        Frame(Attack, 0.01f);
        // The first frame already stops the idle plays, caster before target; the comparison
        // depends on that order.
        EXPECT_EQ(Actor->IdleStoppedUnits,
                  Case.bSequenceStep ? (TArray<AActor*>{PawnA, PawnB}) : TArray<AActor*>{});
        EXPECT_EQ(Requests(), 1) << "held while the step runs";
        ASSERT_TRUE(RunUntilFinished(1.0f / 30.0f, 200));
        EXPECT_EQ(Requests(), Case.bSequenceStep ? 0 : 1);
        FVFXVorlManager::EndVorl(Attack);
    }
    // The resident state is global, so the entry that the idle case leaves behind must not reach
    // other tests.
    ResetVFXResidentState();
}

TEST_F(FVFXDirectorTest, AReactionKindWithoutABlockEndsItsStepWithTheDirectorsWindow)
{
    // The bashes and the counter (6-8) and an unknown kind have no block: no
    // wait of their own, so the step ends the frame after the director's 2 s.
    struct FCase
    {
        const char* Name;
        uint8 Reaction;
        const char* Clip;
        bool bWindows; // CT1 opens and closes on the clip's key time
    };
    const FCase Cases[] = {
        {"weapon bash", 6, "Attack", true},
        {"shield bash", 7, "Attack", true},
        {"counter", 8, "Attack", true},
        {"unknown kind", 0, "Attack", true},
        {"counter with its clip missing", 8, "NoSuchClip", false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Calls.clear();
        Actor->BattleState.Flags = 0;
        Actor->RowGapTimer = -1.0f;
        FLogCapture Reports(AnyLogCategory, ELogEcho::Mute);
        FVFXDirectorEntry E = AttackEntry();
        E.m_strAnimSeqName = FName(*FString::FromUtf8(Case.Clip));
        // Block 0 is given a reaction timeline so that a kind wrongly mapped to the first block
        // would show up as a companion.
        E.Reactions[0].ReactionVorl = Reaction;
        Actor->Companion = nullptr;
        Play(E, Case.Reaction, 0, 2.0f);
        // The play ends with its director: the last local time seen is its end.
        float EndedAt = -1.0f;
        for (int32 I = 0; I < 200 && Director() && !Director()->IsDirectorFinished(); ++I)
        {
            Frame(Attack, 0.1f);
            // Once the play has ended there is no local time to read, so the frame length is added
            // to the last one seen.
            EndedAt = Director() ? Director()->LocalTime : EndedAt + 0.1f;
        }
        ASSERT_TRUE(!Director() || Director()->IsDirectorFinished()) << "the row would hang";
        EXPECT_GT(EndedAt, 2.0f);
        // Two frames of 0.1 s past the 2 s window, plus some room for the rounding of the summed
        // frame times.
        EXPECT_LE(EndedAt, 2.25f);
        EXPECT_TRUE(Held());
        EXPECT_NE(Actor->BattleState.Flags & 0x4, 0u);
        EXPECT_EQ(Actor->Companion, nullptr) << "no block, no reaction timeline";
        EXPECT_EQ(Find("CT1Start") != nullptr, Case.bWindows);
        EXPECT_EQ(Find("CT1End") != nullptr, Case.bWindows);
        // Without a director the play has already ended by itself, and there is nothing left to
        // stop.
        if (Director())
            FVFXVorlManager::EndVorl(Attack);
    }
}

TEST_F(FVFXDirectorTest, AnEditorPreviewCallsNoBattleLogicAndEndsWithoutABattleActor)
{
    GIsEditor = true;
    GIsGame = false;
    Row[WordCTDefence] = 1;
    FVFXDirectorEntry E = AttackEntry();
    E.Reactions[2].m_strGAnimSeqName = FName(TEXT("Guard"));
    Play(E, 3);
    // This must follow Play, which writes to the actor. From here until PrepareBattleActor below,
    // the Actor member must not be used.
    FVFXVorlManager::DestroyBattleActor();
    Row[WordMessage] = 4;
    ASSERT_TRUE(RunUntilFinished(1.0f / 30.0f, 200));
    EXPECT_TRUE(Calls.empty());
    // The windows still pass through their states in a preview; it is just the calls to the battle
    // logic that are left out.
    EXPECT_TRUE(State().Has(VORLDIRSTATE_CT1Closed));
    EXPECT_TRUE(State().Has(VORLDIRSTATE_CT2Closed));
    EXPECT_TRUE(Held());
    EXPECT_FALSE(TestSeqMsgClosing()) << "the message is the game's";
    // In the editor, once its window is over, only the battle actor's hold
    // keeps the play.
    Director()->Track->EndTime = 1.0f;
    EXPECT_TRUE(Director()->IsFinished());
    Actor = FVFXVorlManager::PrepareBattleActor();
    Actor->BattleState.Flags |= 0x40;
    EXPECT_FALSE(Director()->IsFinished());
}

TEST_F(FVFXDirectorTest, ARunningTriggerOrAHeldRootKeepsTheStepOpen)
{
    FVFXDirectorEntry E = AttackEntry();
    Play(E, 1);
    // The reported bit lets CT1 close, so the running trigger is what holds the step open. 120
    // frames are 4 s, far beyond the usual end at 1.8 s.
    Actor->BattleState.Flags |= VBATTLE_TriggerRunning | VBATTLE_TriggerReported;
    EXPECT_FALSE(RunUntilFinished(1.0f / 30.0f, 120));
    Actor->BattleState.Flags &= ~VBATTLE_TriggerRunning;
    Attack->ControlFlags |= VORLCTRL_DirectorMark; // another director ended the attack
    const float Before = Director()->DirectorTime;
    EXPECT_FALSE(RunUntilFinished(1.0f / 30.0f, 10));
    // An exact comparison, since a director whose root is already marked must not advance its
    // clock at all.
    EXPECT_EQ(Director()->DirectorTime, Before);
}

TEST_F(FVFXDirectorTest, CT1StaysOpenWhileTheTriggerResultIsNotReported)
{
    FVFXDirectorEntry E = AttackEntry();
    Play(E, 1);
    Actor->BattleState.Flags |= VBATTLE_TriggerRunning;
    // One second takes the clock beyond CT1's closing time of 0.8333 s, so time alone does not
    // close the window while a trigger is running.
    for (int32 I = 0; I < 30; ++I)
        Frame(Attack, 1.0f / 30.0f);
    EXPECT_TRUE(State().Has(VORLDIRSTATE_CT1Opened));
    EXPECT_FALSE(State().Has(VORLDIRSTATE_CT1Closed));
    Actor->BattleState.Flags |= VBATTLE_TriggerReported;
    Actor->CriticalTrigger.Result = VTRIGGER_Success;
    Frame(Attack, 1.0f / 30.0f);
    EXPECT_TRUE(State().Has(VORLDIRSTATE_CT1Closed));
    ASSERT_NE(Find("CT1End"), nullptr);
    EXPECT_EQ(Find("CT1End")->Args[0], VTRIGGER_Success);
}

TEST_F(FVFXDirectorTest, HitsThatNeverComeFreezeTheClockAt20sAndGiveUpWithOneWarningAt30s)
{
    FVFXDirectorEntry E = AttackEntry();
    Play(E, 1);
    // Set after Play, which fills in 1 for both. Hit 2 is expected and none has arrived, so the
    // director starts to wait.
    Attack->GetPlayParam().HitSerial = 0;
    Attack->GetPlayParam().LastAttackIdx = 2;
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    float FrozenAt = -1.0f;
    for (int32 I = 0; I < 200 && !Director()->IsDirectorFinished(); ++I)
    {
        // Read before the frame because the frame in which the wait passes the freeze limit must
        // itself add nothing to the clock.
        const float LocalBefore = Director()->LocalTime;
        Frame(Attack, 0.5f);
        if (Actor->HitWaitTime > VorlDirectorHitFreeze && !Director()->IsDirectorFinished())
        {
            if (FrozenAt < 0.0f)
                FrozenAt = LocalBefore;
            EXPECT_EQ(Director()->LocalTime, FrozenAt) << "the clock stands still";
        }
        // The attack may not be marked while the director is still waiting; the mark comes with
        // giving up.
        EXPECT_FALSE(Held() && !Director()->IsDirectorFinished());
    }
    ASSERT_TRUE(Director()->IsDirectorFinished());
    EXPECT_GE(Actor->HitWaitTime, VorlDirectorHitGiveUp);
    // The wait may exceed the limit by less than one frame of 0.5 s.
    EXPECT_LT(Actor->HitWaitTime, VorlDirectorHitGiveUp + 0.5f);
    EXPECT_TRUE(Held());
    EXPECT_NE(Actor->BattleState.Flags & 0x4, 0u);
    ASSERT_EQ(Warnings.Lines.size(), 1u);
    EXPECT_NE(Warnings.Lines[0].find("SeqIdx=3 HitSerial=0 LastAttackIdx=2"), std::string::npos)
        << Warnings.Lines[0];
    EXPECT_NE(Warnings.Lines[0].find(Attack->GetAsset()->GetName().ToUtf8()), std::string::npos);
}

TEST_F(FVFXDirectorTest, AMissingClipOrKeyTimesAreReportedOnceAndLookedUpAgainEveryFrame)
{
    struct FCase
    {
        const char* Name;
        const char* Clip;
        const char* Expected;
    };
    for (const FCase& Case : {FCase{"no such clip", "Missing", "m_strAnimSeqName=Missing が見つからない"},
                              FCase{"no key times", "NoKeys", "m_strAnimSeqName=NoKeys で m_ExtraData"}})
    {
        SCOPED_TRACE(Case.Name);
        FLogCapture Reports(FName(TEXT("VorlDirector")), ELogEcho::Mute);
        FVFXDirectorEntry E = AttackEntry();
        E.m_strAnimSeqName = FName(*FString::FromUtf8(Case.Clip));
        Play(E, 1);
        Frame(Attack, 1.0f);
        Frame(Attack, 1.0f);
        // Two frames looked the clip up and failed, yet there is one line.
        ASSERT_EQ(Reports.Lines.size(), 1u);
        EXPECT_NE(Reports.Lines[0].find(Case.Expected), std::string::npos) << Reports.Lines[0];
        // Kind 1 has no guard clip here, so its guard counts as done from the start. Any other bit
        // would mean that a window or the reaction ran without key times.
        EXPECT_EQ(State().StateFlags, VORLDIRSTATE_GuardDone) << "only what the start set";
        EXPECT_TRUE(Calls.empty());
        FVFXVorlManager::EndVorl(Attack);
    }
    // Key times that arrive later are used from the next frame on.
    UAnimSequence* NoKeys = Set->FindSequenceByName(FName(TEXT("NoKeys")));
    FVFXDirectorEntry E = AttackEntry();
    E.m_strAnimSeqName = FName(TEXT("NoKeys"));
    Play(E, 1);
    Frame(Attack, 1.0f);
    auto* Extra = ConstructObject<UVFXVorlAnimSequenceExtraData>(NoKeys);
    Extra->KeyTimes = {K0};
    NoKeys->ExtraData.push_back(Extra);
    // The clock can now reach CT1's opening at 0.6333 s, so this one frame is enough to open the
    // window.
    Frame(Attack, 1.0f);
    EXPECT_TRUE(State().Has(VORLDIRSTATE_CT1Opened));
    NoKeys->ExtraData.clear();
}

// Range damage: the collision effects of the running attack touch units.
class FVFXDirectorRangeTest : public FVFXDirectorTest
{
protected:
    void SetUp() override
    {
        FVFXDirectorTest::SetUp();
        for (int32 I = 0; I < 3; ++I)
        {
            // The units get the indexes 40 to 42, which the damage link below uses to choose its
            // answer.
            Touched[I] = Keep(MakeUnitPawn("", ""));
            Touched[I]->UnitIndex = 40 + I;
        }
        UVFXTrackDirector::Links().CalcUnitRangeDamage =
            [this](int32 S, int32 C, int32 Caster, int32 Action, int32 Unit)
        {
            EXPECT_EQ(S, SeqIdx);
            EXPECT_EQ(C, QueuedRequests);
            EXPECT_EQ(Caster, 7);
            EXPECT_EQ(Action, 21);
            ++RangeCalls;
            // Unit 40: reaction 3 with work id 5; 41: reaction 2; 42: no valid target.
            return Unit == 40 ? 0x50003 : Unit == 41 ? 0x2 : 0x70000;
        };
        FVFXDirectorEntry E = AttackEntry();
        E.EntryFlags = VORLDIRENTRY_PerUnitDamage;
        // Every block gets a timeline, so when a unit starts none, the reason is its reaction and
        // not an empty block.
        for (FVFXDirectorReaction& R : E.Reactions)
            R.ReactionVorl = Reaction;
        // Kind 4 is passed on purpose: a range entry replaces it with 1, which the first test
        // checks.
        Play(E, 4);
        Frame(Attack, 0.01f);
    }

    AQuorPawnBase* Touched[3] = {};
    int32 RangeCalls = 0;
};

TEST_F(FVFXDirectorRangeTest, EveryTouchedUnitGetsOneDamageTimelineOfItsReaction)
{
    EXPECT_EQ(Attack->GetPlayParam().vfxReaction, 1) << "a range entry starts with reaction 1";
    // Two units are repeated, one at once and one after other touches, so remembering just the
    // last unit would not be enough.
    for (AQuorPawnBase* Unit : {Touched[0], Touched[0], Touched[1], Touched[2], Touched[1]})
        FVFXVorlManager::NotifyCollisionHit(Unit);

    EXPECT_EQ(RangeCalls, 3) << "each unit is asked once";
    // The list keeps the order of the first touches and includes the unit without a valid target,
    // so that unit is not asked about again either.
    EXPECT_EQ(Director()->TouchedUnits, (TArray<AQuorPawnBase*>{Touched[0], Touched[1], Touched[2]}));
    ASSERT_EQ(State().ReactionComponents.size(), 1u) << "reaction 2 and an invalid target start nothing";
    UVFXVorlComponent* Damage = State().ReactionComponents[0];
    const FVorlPlayParam& Request = Damage->GetPlayParam();
    EXPECT_EQ(Request.Target, Touched[0]);
    EXPECT_EQ(Request.Caster, PawnA);
    // The damage timeline is its own hit root and not a part of the attack's, so its hits are
    // counted apart.
    EXPECT_EQ(Request.HitRoot, Damage);
    EXPECT_EQ(Request.RangeDamageCode, 0x50003);
    EXPECT_NE(Request.PlayFlags & VORLPLAY_RangeDamage, 0u);
    EXPECT_EQ(Request.vfxReaction, 3);
    EXPECT_EQ(Actor->Companion, Damage);
    EXPECT_TRUE(State().Has(VORLDIRSTATE_ReactionStarted));
}

TEST_F(FVFXDirectorRangeTest, ARangeEntryStartsNoReactionOfItsOwnAndEndsWithoutWaitingForHits)
{
    Attack->GetPlayParam().PlayFlags |= VORLPLAY_RangeDamage;
    // Five hits are outstanding, which would make an ordinary attack wait; with the range damage
    // flag the step must end within the 200 frames, about 6.7 s.
    Attack->GetPlayParam().HitSerial = 0;
    Attack->GetPlayParam().LastAttackIdx = 5;
    ASSERT_TRUE(RunUntilFinished(1.0f / 30.0f, 200));
    EXPECT_TRUE(State().ReactionComponents.empty());
    FVFXVorlManager::NotifyCollisionHit(Touched[0]);
    EXPECT_EQ(RangeCalls, 0) << "a finished director takes no more hits";
    EXPECT_TRUE(FVFXVorlManager::CollisionLinks().IsDirectorFinished(Director()));
}

TEST_F(FVFXDirectorRangeTest, AnEditorPreviewTakesTheReactionFromTheRowAndSkipsTheCaster)
{
    GIsEditor = true;
    GIsGame = false;
    // 0x105 & 0xFF = 5. The set bit above the low byte shows that the rest of the word is ignored.
    Row[WordIf1] = 0x105; // low byte: reaction 5
    UVFXTrackDirector* Track = Cast<UVFXTrackDirector>(Director()->Track);
    Track->OnUnitTouched(Director(), PawnA);
    Track->OnUnitTouched(Director(), Touched[1]);
    EXPECT_EQ(RangeCalls, 0);
    EXPECT_EQ(Director()->TouchedUnits, (TArray<AQuorPawnBase*>{Touched[1]}));
    ASSERT_EQ(State().ReactionComponents.size(), 1u);
    // In the game this unit would get reaction 2 from the damage link and start nothing; the
    // preview takes 5 from the row instead.
    EXPECT_EQ(State().ReactionComponents[0]->GetPlayParam().vfxReaction, 5);
    EXPECT_EQ(State().ReactionComponents[0]->GetPlayParam().RangeDamageCode, 0);
}

// The battle host's deletions, recorded.
class FRecordingHostView : public FVorlBattleHostView
{
public:
    void DeleteUnitPawn(AActor* Pawn, bool /*bForce*/) override
    {
        // The pawn is only noted, not destroyed, so its fields can still be checked after the
        // stop.
        Deleted.push_back(Cast<AQuorPawnBase>(Pawn));
    }
    TArray<AQuorPawnBase*> Deleted;
};

TEST_F(FVFXDirectorTest, OwnedUnitsLeaveTheBattleAtTheStop)
{
    AQuorBattle* Host = FVFXVorlManager::SpawnQuorBattle();
    ASSERT_NE(Host, nullptr);
    FRecordingHostView HostView;
    // The view lives on this test's stack, so the camera's pointer has to be put back before the
    // test returns.
    FVorlBattleHostView* SavedView = FVFXVorlManager::GetBattleCamera()->BattleHost;
    FVFXVorlManager::GetBattleCamera()->BattleHost = &HostView;

    struct FCase
    {
        const char* Name;
        int32 Slot;
        uint32 Bits;
        bool bDeleted;
        int32 UnitIndex;
    };
    const FCase Cases[] = {
        {"a unit slot", 6, 0, true, 6},
        {"a temporary extra unit in the demise ring", 83, BATTLESTATE_ExtraUnit, true, 83},
        {"a demise-ring pawn that is no extra unit", 84, 0, false, -1},
    };
    Play(AttackEntry(), 1);
    Frame(Attack, 0.01f);
    TArray<AQuorPawnBase*> Expected;
    for (const FCase& Case : Cases)
    {
        AQuorPawnBase* Pawn = Keep(MakeUnitPawn("", ""));
        Pawn->BattleStateBits = Case.Bits;
        // The pawns outside the unit slots start at -1. The extra unit must be given its slot, 83,
        // before it is deleted, while the plain ring pawn keeps -1.
        Pawn->UnitIndex = Case.Slot == 6 ? 6 : -1;
        Host->UnitPawns[Case.Slot] = Pawn;
        Director()->OwnedUnits.push_back(Pawn);
        // Filled in the order of OwnedUnits, so the comparison below also fixes the order of the
        // deletions.
        if (Case.bDeleted)
            Expected.push_back(Pawn);
    }
    // Copied first because the stop empties the director's list. The instance is kept as well, so
    // that the emptied list can be read after EndVorl.
    const TArray<AQuorPawnBase*> Owned = Director()->OwnedUnits;
    UVFXTrackInstanceDirector* Inst = Director();
    FVFXVorlManager::EndVorl(Attack);

    EXPECT_EQ(HostView.Deleted, Expected);
    for (size_t I = 0; I < std::size(Cases); ++I)
        EXPECT_EQ(Owned[I]->UnitIndex, Cases[I].UnitIndex) << Cases[I].Name;
    EXPECT_TRUE(Inst->OwnedUnits.empty());
    // The host outlives the loop's pawns as far as this test is concerned, so its slots are
    // cleared and do not keep pointing at them.
    for (const FCase& Case : Cases)
        Host->UnitPawns[Case.Slot] = nullptr;
    FVFXVorlManager::GetBattleCamera()->BattleHost = SavedView;
}
} // namespace
