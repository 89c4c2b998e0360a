/*
 * Runs the field's Kismet actions frame by frame and checks which outputs fire and what they
 * change on the field, the controller, the windows and the sounds. Impulse queues one input and
 * runs one update, Frame runs a further update, and both give the fired outputs as a string with
 * one digit per output, so "01" means the second fired alone. The tests play the field's part by
 * hand: they write words such as MapJumpState or ControlLimitState between updates and watch the
 * action react. Field and Controller live through a whole test, so looping tests put them back
 * before each case. The timeline tests run the same action first over recording functions and then
 * over the functions the game installs.
 */
#include "Development/Src/QuorGame/Kismet/ZevFieldActions.h"

#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Field/AI/QuorFieldAIDroneLinks.h"
#include "Development/Src/QuorGame/Field/Encounter/QuorFieldPawnAccess.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Tests/Content/Menu/MenuEndToEndTestKit.h"
#include "Development/Src/QuorGame/Field/AI/QuorFieldAIDrone.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/Kismet/QuorSeqActions.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/SoundAmbient.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/SoundNode.h"
#include "Tests/Development/Src/QuorGame/Kismet/KismetTestKit.h"
#include "Tests/Development/Src/QuorGame/Kismet/ZevActionTestKit.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// A drone that records the script interrupts it is sent.
class AZevTestInterruptDrone : public AQuorFieldAI_Drone
{
    DECLARE_CLASS(AZevTestInterruptDrone, AQuorFieldAI_Drone, CLASS_None, QuorGame)

public:
    // Registers KismetInterrupt by name with a handler that reads Params as one int32. The static
    // cast needs Self to be this class, which holds because the function is added to this class
    // alone.
    static void StaticRegisterProperties(UClass* Class)
    {
        Class->AddNativeFunction(FName(TEXT("KismetInterrupt")), [](UObject* Self, void* Params)
                                 { static_cast<AZevTestInterruptDrone*>(Self)->Received.push_back(*static_cast<int32*>(Params)); });
    }
    // Values in the order they arrive. The interrupt test clears the list before each case, so an
    // empty list means that this case sent nothing.
    std::vector<int32> Received;
};
IMPLEMENT_CLASS(AZevTestInterruptDrone)

namespace
{
// Fixture shared by the field action tests. It owns the window manager, the loading functions and
// an audio device that stays unopened until a test asks for sound.
class ZevFieldActionTest : public FKismetWorldTest
{
protected:
    void SetUp() override
    {
        // The class objects themselves are thrown away; the calls matter for their side effect,
        // and they come before the base SetUp.
        for (UClass* C : {UPellWindowManager::StaticClass(), AQuorPlayerController::StaticClass(),
                          UQuorPlayerInput::StaticClass(), AQuorPawnFieldActor::StaticClass(),
                          AZevTestInterruptDrone::StaticClass(), UZevSeqAct_MapJump::StaticClass()})
            (void)C;
        FKismetWorldTest::SetUp();
        Windows = UPellWindowManager::CreateInstance();
        // The link table is global and the functions put into it capture this fixture, so TearDown
        // has to empty it before the fixture is gone.
        FQuorSeqActionLinks& Links = QuorSeqAction_GetLinks();
        Links.NowLoadingEnd = [this] { ++LoadingEnds; };
        // Read through the fixture at each call, so a test changes the loading progress between
        // two frames by assigning Rate.
        Links.NowLoadingGetRate = [this] { return Rate; };
    }
    void TearDown() override
    {
        // GIsEditor is global. A test that leaves early after setting it would otherwise pass
        // editor mode on to the next test.
        GIsEditor = false;
        QuorSeqAction_GetLinks() = {};
        UPellWindowManager::DestroyInstance();
        // Runs after silent tests too, so Teardown also has to cope with a device that was never
        // initialised.
        Device.Teardown();
        FKismetWorldTest::TearDown();
    }

    // An impulse on input In of Op, then one frame; the outputs fired.
    std::string Impulse(USequenceOp* Op, int32 In = 0)
    {
        // The queued input is handled in the update below, which also counts as time: a timed
        // action has already used 0.1 s when Impulse returns.
        EXPECT_TRUE(Sequence->QueueImpulse(Op, In));
        Sequence->UpdateOp(0.1f);
        return Fired(Op);
    }
    // Advances the sequence without a new input. Outputs are reported for this update alone, so
    // one that fired a frame earlier reads 0 again.
    std::string Frame(USequenceOp* Op, float Dt = 0.1f)
    {
        Sequence->UpdateOp(Dt);
        return Fired(Op);
    }
    // The player's controller becomes a game controller with the game's input.
    AQuorPlayerController* UseQuorController()
    {
        // The old controller goes first so that the new one becomes player 0, which the check
        // further down confirms.
        World->DestroyActor(Controller);
        auto* Quor = World->SpawnActor<AQuorPlayerController>();
        Quor->Possess(PlayerPawn);
        Quor->PlayerInput = ConstructObject<UQuorPlayerInput>(Quor);
        // The fixture's pointer has to follow, since the controller it named was just destroyed.
        Controller = Quor;
        EXPECT_EQ(World->GetPlayerController(0), Quor);
        return Quor;
    }
    // Sound output (its null form) for the tests that play the field's sounds.
    void StartAudio()
    {
        // Makes repeated calls harmless; PlayFieldMusic comes through here each time, also inside
        // loops.
        if (Device.IsInitialized())
            return;
        // OpenAL Soft reads this variable to choose its output, so it has to be set before Init.
        // The last argument replaces a value already in the environment.
        setenv("ALSOFT_DRIVERS", "null", 1);
        // A failed ASSERT returns from this helper and not from the test that called it.
        ASSERT_TRUE(Device.Init(false));
    }
    // The field's music: a cue with one (silent) wave, playing.
    UAudioComponent* PlayFieldMusic()
    {
        // The device has to be open before the cue is played, or the check for a playing component
        // below could not hold.
        StartAudio();
        auto* Cue = ConstructObject<USoundCue>(Field);
        Cue->FirstNode = ConstructObject<USoundNodeWave>(Cue);
        Field->MusicCue = Cue;
        // Leaves the music at a fade target of 1, which later tests use as the sign that no
        // fade-out has begun.
        Field->PlayMusic(0.0f, 1.0f);
        EXPECT_TRUE(Field->MusicComponent && Field->MusicComponent->IsPlaying());
        return Field->MusicComponent;
    }

    FAudioDevice Device;
    UPellWindowManager* Windows = nullptr;
    // Above 0 the loading screen still loads; at 0 FinishLoading may end.
    float Rate = 0.0f;
    // Counts the calls to end the loading screen, so a test can tell one call from none or from
    // several.
    int32 LoadingEnds = 0;
};

// ---- Loading covers ----

TEST_F(ZevFieldActionTest, LoadingKindsFollowTheFadeTableAndOthersHaveNone)
{
    // Indexed by loading kind 0 to 12. Kind 2 gives fade kind 0 and kind 12 gives 4; one step
    // outside the table on either side gives -1.
    const int32 Expected[] = {2, 1, 0, 1, 2, 1, 3, 0, 0, 1, 2, 3, 4};
    for (int32 Kind = 0; Kind < 13; ++Kind)
        EXPECT_EQ(ZevLoadingFadeKind(Kind), Expected[Kind]) << Kind;
    EXPECT_EQ(ZevLoadingFadeKind(-1), -1);
    EXPECT_EQ(ZevLoadingFadeKind(13), -1);
}

// The output fires in the same update as the input: the action starts the fade and does not wait
// for it.
TEST_F(ZevFieldActionTest, SetLoadingFadesOutAtOnceWithTheTablesKind)
{
    auto* Set = Make<UZevSeqAct_SetLoading>();
    Place(Set);
    // Fade kinds 0 and 1 cover layer 1 white or black; the others are kept for their screens.
    for (const auto& [Kind, FadeKind, Alpha] :
         {std::tuple{2, 0, 1.0f}, std::tuple{1, 1, 1.0f}, std::tuple{12, 4, 0.0f}})
    {
        // Clears the cover left by the previous kind. Without it the alpha of 0 expected for kind
        // 12 would be hidden by the full cover that kind 1 leaves.
        Windows->StopFade(1);
        Set->LoadingKind = Kind;
        EXPECT_EQ(Impulse(Set), "1") << Kind;
        EXPECT_EQ(Windows->GetFadeOutKind(), FadeKind) << Kind;
        EXPECT_FLOAT_EQ(Windows->GetFadeAlpha(1), Alpha) << Kind;
    }

    Windows->StopFade(1);
    // The first kind past the table. The action warns and draws nothing but still fires its
    // output, so a sequence does not hang on a wrong kind.
    Set->LoadingKind = 13;
    FLogCapture Warnings;
    EXPECT_EQ(Impulse(Set), "1");
    EXPECT_FLOAT_EQ(Windows->GetFadeAlpha(1), 0.0f) << "no fade for a kind outside the table";
    EXPECT_TRUE(Warnings.Contains("loading kind 13")) << Warnings.All();
}

TEST_F(ZevFieldActionTest, FinishLoadingEndsTheScreenForKindsAboveZeroAndWaitsForTheRate)
{
    auto* Finish = Make<UZevSeqAct_FinishLoading>();
    Place(Finish);
    for (const int32 Kind : {0, 1})
    {
        // Starts with layer 1 fully covered, so that the alpha of 0 checked below shows that the
        // action itself removed the cover.
        Windows->FadeOut(PELLFADE_BLACK, 0.0f);
        LoadingEnds = 0;
        Rate = 0.5f;
        Finish->LoadingKind = Kind;
        EXPECT_EQ(Impulse(Finish), "0") << "the screen still loads";
        // Kind 0 skips the call that ends the loading screen, yet it clears the fade and waits for
        // the rate just as kind 1 does.
        EXPECT_EQ(LoadingEnds, Kind > 0 ? 1 : 0) << Kind;
        EXPECT_FALSE(Windows->IsFading(1));
        EXPECT_FLOAT_EQ(Windows->GetFadeAlpha(1), 0.0f) << "fade layer 1 stopped";
        // The rate reaching 0 is what releases the action; the next update fires its output and
        // makes it inactive.
        Rate = 0.0f;
        EXPECT_EQ(Frame(Finish), "1") << Kind;
        EXPECT_FALSE(Finish->bActive);
    }
}

// ---- Map jump, event connection and event battle ----

TEST_F(ZevFieldActionTest, MapJumpHandsItsSettingsToTheFieldAndWaitsForTheJump)
{
    struct FCase
    {
        // Bits 0 and 1 ask for a fade in and a fade out of kind 1, and bits 2 and 3 raise them to
        // kind 2. So 0x05 (bits 0 and 2) gives 2 and 0, while 0x0A (bits 1 and 3) gives 0 and 2.
        // Bits 4 and 5 together set both keep flags.
        uint32 Options;
        int32 FadeIn, FadeOut;
        bool bKeepLocked, bKeepLevelSet, bTarget;
        // The state the field is left in by the request: 3 when there is an actor to walk to, 8
        // when there is none.
        int32 JumpState;
    };
    const FCase Cases[] = {
        {0x00, 0, 0, false, false, false, 8},
        {0x03, 1, 1, false, false, true, 3},
        {0x0F, 2, 2, false, false, false, 8},
        {0x05, 2, 0, false, false, false, 8},
        {0x0A, 0, 2, false, false, false, 8},
        {0x30, 0, 0, true, true, true, 3},
    };
    AActor* Marker = World->SpawnActor<AActor>();
    Marker->SetLocation(FVector(100.0f, -50.0f, 8.0f));
    auto* Jump = Make<UZevSeqAct_MapJump>();
    Place(Jump);
    for (const FCase& C : Cases)
    {
        // A jump still pending from the last case would make the action keep the old target
        // instead of handing over the new one.
        Field->MapJumpState = 0;
        Jump->MapName = TEXT("BNC_0101");
        Jump->JumpSetting = 4;
        Jump->LoadingByte = 3;
        Jump->WalkByte = 2;
        Jump->Options = C.Options;
        Jump->TargetActor = C.bTarget ? Marker : nullptr;
        // Cinematic mode makes the action refuse the jump, so it is cleared whatever the last case
        // left behind.
        Controller->bCinematicMode = false;
        EXPECT_EQ(Impulse(Jump), "0") << C.Options;
        EXPECT_EQ(U8(Field->TargetMapName), "BNC_0101");
        EXPECT_EQ(Field->EntryNumber, 4);
        EXPECT_EQ(Field->FadeInKind, C.FadeIn) << C.Options;
        EXPECT_EQ(Field->FadeOutKind, C.FadeOut) << C.Options;
        EXPECT_EQ(Field->LoadingKind, 3);
        EXPECT_EQ(Field->WalkMode, 2);
        EXPECT_FALSE(Field->bStay);
        EXPECT_EQ(Field->bKeepLocked, C.bKeepLocked) << C.Options;
        EXPECT_EQ(Field->bKeepLevelSet, C.bKeepLevelSet) << C.Options;
        EXPECT_EQ(Field->MapJumpState, C.JumpState) << C.Options;
        // The case after a targeted one expects 0 and not the earlier 100, so a jump without an
        // actor has to reset the walk target.
        EXPECT_EQ(Field->WalkTarget.X, C.bTarget ? 100.0f : 0.0f);
        EXPECT_EQ(Frame(Jump), "0") << "a pending jump keeps the action";
        // The action finishes when it sees the pending state at 0; here the test ends the jump in
        // the field's place.
        Field->MapJumpState = 0;
        EXPECT_EQ(Frame(Jump), "1") << C.Options;
    }
}

// The output fires at once on each refusal, so the sequence goes on although no jump was
// requested.
TEST_F(ZevFieldActionTest, MapJumpDoesNothingWithoutANameInsideTheEditorOrInAScene)
{
    auto* Jump = Make<UZevSeqAct_MapJump>();
    Place(Jump);
    EXPECT_EQ(Impulse(Jump), "1") << "no name and no jump pending: done at once";
    EXPECT_EQ(Field->MapJumpState, 0);

    // From here the name is valid, so editor mode and then cinematic mode are each the single
    // reason for the refusal.
    Jump->MapName = TEXT("BNC_0101");
    GIsEditor = true;
    EXPECT_EQ(Impulse(Jump), "1");
    GIsEditor = false;
    Controller->bCinematicMode = true;
    EXPECT_EQ(Impulse(Jump), "1");
    Controller->bCinematicMode = false;
    EXPECT_TRUE(Field->TargetMapName.IsEmpty());
    EXPECT_EQ(Field->MapJumpState, 0);

    // A jump already pending keeps its target; the action waits it out.
    Field->MapJumpState = 8;
    // Differs from the action's own BNC_0101, so an overwritten request would show up in the check
    // below.
    Field->TargetMapName = TEXT("TSW_0000");
    EXPECT_EQ(Impulse(Jump), "0");
    EXPECT_EQ(U8(Field->TargetMapName), "TSW_0000");
    Field->MapJumpState = 0;
    EXPECT_EQ(Frame(Jump), "1");
}

TEST_F(ZevFieldActionTest, MapJumpEndFreesThePlayerOnceNoJumpIsPending)
{
    auto* End = Make<UZevSeqAct_MapJumpEnd>();
    Place(End);
    Field->MapJumpState = 8;
    // Sets all the locks so that the loop below proves each one is released, not just the movement
    // lock.
    Field->PlayerLocks.fill(1);
    Field->MenuLockOn = 1;
    EXPECT_EQ(Impulse(End), "0");
    EXPECT_EQ(Field->PlayerLocks[LOCK_MOVE], 1) << "still jumping";
    // Release and output come in the same update, the first one that finds no jump pending.
    Field->MapJumpState = 0;
    EXPECT_EQ(Frame(End), "1");
    for (int32 Lock = 0; Lock < LOCK_COUNT; ++Lock)
        EXPECT_EQ(Field->PlayerLocks[size_t(Lock)], 0) << Lock;
    EXPECT_EQ(Field->MenuLockOn, 0);
}

TEST_F(ZevFieldActionTest, EventConnectionJumpsInPlaceAndFiresStartedThenFinished)
{
    AActor* Marker = World->SpawnActor<AActor>();
    Marker->SetLocation(FVector(0.0f, 30.0f, 0.0f));
    auto* Connect = Make<UZevSeqAct_EventConnection>();
    Connect->TargetActor = Marker;
    Connect->WalkByte = 1;
    // The map jump turns 0x3 into fades 1 and 1, while this action gives 2 and 0, so the two read
    // the same bits differently.
    Connect->Options = 0x3;
    Place(Connect);
    EXPECT_EQ(Impulse(Connect), "10");
    // A jump in place has no destination: the name is None, the entry is -1 and bStay is set. The
    // walk to the target is still requested, hence jump state 3 below.
    EXPECT_EQ(U8(Field->TargetMapName), "None");
    EXPECT_EQ(Field->EntryNumber, -1);
    EXPECT_EQ(Field->FadeInKind, 2);
    EXPECT_EQ(Field->FadeOutKind, 0);
    EXPECT_TRUE(Field->bStay);
    EXPECT_EQ(Field->WalkMode, 1);
    EXPECT_EQ(Field->MapJumpState, 3);
    // The started output fires for one update only; a jump that is still pending gives neither
    // output.
    EXPECT_EQ(Frame(Connect), "00");
    Field->MapJumpState = 0;
    EXPECT_EQ(Frame(Connect), "01");
}

TEST_F(ZevFieldActionTest, EventBattleRequestsTheBattleInTheActionsOrderAndWaitsForIt)
{
    auto* Battle = Make<UZevSeqAct_EventBattle>();
    Battle->BattleLabel = TEXT("BTL_0001");
    Battle->DataLabel = TEXT("EV_DATA");
    Battle->ReturnLabel = TEXT("TSW_0000");
    // A float on the action that reaches the field as the whole number 2.
    Battle->ReturnEntry = 2.0f;
    Battle->BattleId = 7;
    Place(Battle);
    // Options 0 leaves the level set flag off and gives return loading kind 2; options 5 (bits 0
    // and 2) turns the flag on and gives kind 3.
    for (const auto& [Options, KeepLevelSet, LoadingKind] : {std::tuple{0u, 0, 2}, std::tuple{5u, 1, 3}})
    {
        // Puts the field back to no encounter, so that the second round is a new request and not a
        // wait on the first.
        Field->EncounterActive = 0;
        Field->EncounterState = 0;
        Battle->Options = Options;
        EXPECT_EQ(Impulse(Battle), "0") << Options;
        EXPECT_EQ(Field->EncounterState, 3);
        EXPECT_EQ(U8(Field->Encounter.BattleMap), "BTL_0001");
        EXPECT_EQ(U8(Field->Encounter.BattleDataName), "EV_DATA");
        EXPECT_EQ(U8(Field->Encounter.ReturnMap), "TSW_0000");
        EXPECT_EQ(Field->Encounter.ReturnEntry, 2);
        EXPECT_EQ(Field->Encounter.bReturnKeepLevelSet, KeepLevelSet) << Options;
        EXPECT_EQ(Field->Encounter.ReturnLoadingKind, LoadingKind) << Options;
        Field->EncounterState = 0;
        // Left on, this would have the second round refused, just as a battle is refused during a
        // scene.
        Controller->bCinematicMode = false; // the request's lock
        EXPECT_EQ(Frame(Battle), "1");
    }
}

TEST_F(ZevFieldActionTest, EventBattleIsRefusedWithoutALabelUnderAnEventLockOrInAScene)
{
    auto* Battle = Make<UZevSeqAct_EventBattle>();
    Place(Battle);
    struct FCase
    {
        const TCHAR* Label;
        int32 EventHold;
        bool bCinematic;
    };
    // Each case has a single obstacle: an empty label, an event hold of 1, or cinematic mode. The
    // other two values are fine, so each check is proved to refuse on its own.
    for (const FCase& C : {FCase{TEXT(""), 0, false}, FCase{TEXT("BTL_0001"), 1, false},
                           FCase{TEXT("BTL_0001"), 0, true}})
    {
        Battle->BattleLabel = C.Label;
        Field->EventHold = C.EventHold;
        Controller->bCinematicMode = C.bCinematic;
        EXPECT_EQ(Impulse(Battle), "1") << "finished at once";
        EXPECT_EQ(Field->EncounterState, 0);
        EXPECT_EQ(Field->EncounterActive, 0);
    }
}

// ---- Control limits and the end of a field action ----

TEST_F(ZevFieldActionTest, ControlLimitationStartsTheLimitAndEndsWhenItIsReached)
{
    AActor* Target = World->SpawnActor<AActor>();
    auto* Limit = Make<UZevSeqAct_ControlLimitation>();
    Limit->Options = 0x2D; // bits 0, 2, 3, 5
    Limit->LimitValue = 40;
    Limit->LimitKind = 2;
    Limit->TargetActor = Target;
    Place(Limit);
    EXPECT_EQ(Impulse(Limit), "00");
    EXPECT_EQ(Field->ControlLimitState, 1);
    // 0x2D is 1 + 4 + 8 + 32. Bits 0 and 2 stay, bit 3 moves to 4 and bit 5 to 6, giving 1 + 4 +
    // 16 + 64 = 0x55.
    EXPECT_EQ(Field->ControlLimitOptions, 0x55u) << "bits 3-5 one place up";
    EXPECT_EQ(Field->ControlLimitValue, 40);
    EXPECT_EQ(Field->ControlLimitTarget, Target);
    EXPECT_EQ(Field->ActionLimitOn, 1);
    EXPECT_EQ(Field->MenuModeOn, 1);
    EXPECT_EQ(Field->ActionActor, Target);
    EXPECT_EQ(Frame(Limit), "00");

    // The success word has to be set before the action sees state 4. The next test reaches state 4
    // without it, and the action ends with no output.
    Field->LimitSuccessOn = 1;
    Field->ControlLimitState = 4;
    EXPECT_EQ(Frame(Limit), "10") << "the success output on the end";

    // A second limit while one runs is refused and leaves the field alone.
    auto* Other = Make<UZevSeqAct_ControlLimitation>();
    Other->LimitValue = 9;
    Place(Limit, Other);
    // Cleared while the limit state still says running, so a refused action that set the word
    // anyway would be caught.
    Field->ActionLimitOn = 0;
    Field->ControlLimitState = 1;
    EXPECT_EQ(Impulse(Other), "00");
    EXPECT_EQ(Field->ControlLimitValue, 40);
    EXPECT_EQ(Field->ActionLimitOn, 0);
}

TEST_F(ZevFieldActionTest, ControlLimitationTimeUpFiresOnceAndATimeLimitOfZeroNever)
{
    auto* Limit = Make<UZevSeqAct_ControlLimitation>();
    Place(Limit);
    // Lies between two frame steps: 0.2 s is still below it and 0.3 s is past it, so small
    // rounding in the sum of the steps cannot move the result.
    Limit->TimeLimit = 0.25f;
    EXPECT_EQ(Impulse(Limit), "00") << "0.1 s";
    EXPECT_EQ(Frame(Limit), "00") << "0.2 s";
    EXPECT_EQ(Frame(Limit), "01") << "0.3 s: time up";
    EXPECT_EQ(Frame(Limit), "00") << "once";
    // Time running out fires an output but does not end the action; it stays active until the
    // field reports state 4.
    Field->ControlLimitState = 4;
    EXPECT_EQ(Frame(Limit), "00") << "ended; no success";
    EXPECT_FALSE(Limit->bActive);

    // A limit counts as running unless this is 0, and the second start would be refused.
    Field->ControlLimitState = 0;
    Limit->TimeLimit = 0.0f;
    EXPECT_EQ(Impulse(Limit), "00");
    // With the first update this makes 0.6 s, well past the earlier limit of 0.25 s, so a limit of
    // 0 means no time limit and not an immediate end.
    for (int32 I = 0; I < 5; ++I)
        EXPECT_EQ(Frame(Limit), "00") << I;
    Field->ControlLimitState = 4;
    EXPECT_EQ(Frame(Limit), "00");
    EXPECT_FALSE(Limit->bActive);
}

// The action and the limit shake hands. In state 10 the action waits for limit state 4, answers
// with 5 and goes to state 20; there it waits for 0, then releases the player and fires.
TEST_F(ZevFieldActionTest, ActionEndAcknowledgesTheLimitAndReleasesThePlayerOrKeepsHimForAJump)
{
    for (const bool bJumpFollows : {false, true})
    {
        AActor* Target = World->SpawnActor<AActor>();
        auto* Limit = Make<UZevSeqAct_ControlLimitation>();
        Limit->LimitKind = 1;
        Limit->TargetActor = Target;
        auto* End = Make<UZevSeqAct_ActionEnd>();
        auto* Jump = Make<UZevSeqAct_MapJump>();
        // The link alone makes the difference: the jump is never run here, but the action finds a
        // map jump behind its output and keeps the menu locked.
        if (bJumpFollows)
            End->OutputLinks[0].Links.push_back(FSeqOpOutputInputLink{Jump, 0});
        Place(Limit, End, Jump);
        Field->ControlLimitState = 0;
        EXPECT_EQ(Impulse(Limit), "00");
        ASSERT_EQ(Field->ActionLimitOn, 1);

        // Set beforehand so that the waiting step has something to clear.
        Field->LimitActiveOn = 1;
        EXPECT_EQ(Impulse(End), "0");
        EXPECT_EQ(End->State, 10);
        EXPECT_EQ(Field->LimitActiveOn, 0) << "waiting for the limit clears the check";
        Field->ControlLimitState = 4;
        EXPECT_EQ(Frame(End), "0");
        EXPECT_EQ(Field->ControlLimitState, 5) << "acknowledged";
        EXPECT_EQ(End->State, 20);
        EXPECT_EQ(Frame(End), "0") << "the limit is not over yet";

        Field->ControlLimitState = 0;
        // Locks everything just before the last step, so an unlocked movement afterwards can only
        // come from that step.
        Field->PlayerLocks.fill(1);
        EXPECT_EQ(Frame(End), "1") << bJumpFollows;
        EXPECT_EQ(End->State, 0);
        EXPECT_EQ(Field->ActionLimitOn, 0);
        EXPECT_EQ(Field->MenuModeOn, 0);
        EXPECT_EQ(Field->ActionActor, nullptr);
        // A following jump keeps the menu locked with type 6, so the player cannot open it between
        // the two actions. Movement is freed in both cases.
        EXPECT_EQ(Field->MenuLockOn, bJumpFollows ? 1 : 0);
        if (bJumpFollows)
        {
            EXPECT_EQ(Field->MenuLockType, 6);
        }
        EXPECT_EQ(Field->PlayerLocks[LOCK_MOVE], 0);
    }
}

// No limit is running, so the action skips both waiting states and leaves the menu mode as it was.
TEST_F(ZevFieldActionTest, ActionEndWithoutALimitEndsAtOnce)
{
    auto* End = Make<UZevSeqAct_ActionEnd>();
    Place(End);
    Field->MenuModeOn = 1;
    EXPECT_EQ(Impulse(End), "1");
    EXPECT_EQ(Field->MenuModeOn, 1) << "nothing released";
}

// ---- Field music and sound ----

TEST_F(ZevFieldActionTest, ChangeFieldBgmPlaysTheNewMusicAfterFadingTheOldOne)
{
    UAudioComponent* Old = PlayFieldMusic();
    auto* Cue = ConstructObject<USoundCue>(Field);
    Cue->FirstNode = ConstructObject<USoundNodeWave>(Cue);
    auto* Bgm = Make<UZevSeqAct_ChangeFieldBGM>();
    Bgm->Music = Cue;
    // Longer than one 0.1 s step and shorter than two, so each fade is seen once under way and
    // once finished.
    Bgm->FadeInTime = 0.15f;
    Place(Bgm);
    EXPECT_EQ(Impulse(Bgm, 0), "10");
    EXPECT_EQ(Bgm->State, 4) << "fading the old music out";
    // What the action goes on to when the fade-out is over: starting the new music.
    EXPECT_EQ(Bgm->NextState, 2);
    EXPECT_FLOAT_EQ(Old->GetFadeTargetLevel(), 0.0f);
    // The field keeps naming the old cue until the fade-out is done; the swap comes an update
    // later.
    EXPECT_EQ(Field->MusicCue, Old->SoundCue);
    EXPECT_EQ(Frame(Bgm), "00") << "0.2 s: the fade is over, the new music starts";
    EXPECT_EQ(Field->MusicCue, Cue);
    // The new music plays on a component of its own. This is an ASSERT because the checks that
    // follow mean nothing on the old one.
    ASSERT_NE(Field->MusicComponent, Old);
    EXPECT_TRUE(Field->MusicComponent->IsPlaying());
    EXPECT_EQ(Frame(Bgm), "00") << "its fade-in";
    EXPECT_EQ(Frame(Bgm), "01");
}

TEST_F(ZevFieldActionTest, ChangeFieldBgmFadeOutPausesAtAMinimumOfZeroAndKeepsPlayingAbove)
{
    // A minimum of 0 fades to 0.01 and then pauses the music; a minimum of 0.3 fades to that level
    // and lets it go on.
    for (const auto& [MinimumFade, bPaused, Level] : {std::tuple{0.0f, true, 0.01f}, std::tuple{0.3f, false, 0.3f}})
    {
        UAudioComponent* Music = PlayFieldMusic();
        auto* Bgm = Make<UZevSeqAct_ChangeFieldBGM>();
        Bgm->FadeOutTime = 0.15f;
        Bgm->MinimumFade = MinimumFade;
        Place(Bgm);
        EXPECT_EQ(Impulse(Bgm, 1), "10");
        EXPECT_FLOAT_EQ(Music->GetFadeTargetLevel(), Level);
        EXPECT_FALSE(Music->IsPaused());
        EXPECT_EQ(Frame(Bgm), "01") << MinimumFade;
        EXPECT_EQ(Music->IsPaused(), bPaused) << MinimumFade;
        // Holds in both rounds: paused music still counts as playing, so it can be resumed and is
        // not a stopped component.
        EXPECT_TRUE(Music->IsPlaying());
    }
}

TEST_F(ZevFieldActionTest, ChangeFieldBgmFadeOutWaitsForAJumpAndEndsAtOnceWithoutMusic)
{
    auto* Bgm = Make<UZevSeqAct_ChangeFieldBGM>();
    Bgm->FadeOutTime = 0.15f;
    Place(Bgm);
    // Both outputs fire in one update, so whatever is linked to the finish still runs when there
    // is no music.
    EXPECT_EQ(Impulse(Bgm, 2), "11") << "stop without music: nothing to do";

    UAudioComponent* Music = PlayFieldMusic();
    Field->MapJumpState = 3;
    EXPECT_EQ(Impulse(Bgm, 2), "10");
    EXPECT_EQ(Bgm->State, 7) << "waiting for the jump";
    // The fade has not begun during the wait; the music keeps the full level it was started with.
    EXPECT_FLOAT_EQ(Music->GetFadeTargetLevel(), 1.0f);
    // The wait is over at 5 already, before the jump is done; the fade starts in this update.
    Field->MapJumpState = 5;
    EXPECT_EQ(Frame(Bgm), "00");
    // Input 2 goes to exactly 0, whereas input 1 stops at a floor of 0.01 and pauses.
    EXPECT_FLOAT_EQ(Music->GetFadeTargetLevel(), 0.0f) << "stopping fades to silence";
    EXPECT_EQ(Frame(Bgm), "01");
}

TEST_F(ZevFieldActionTest, SetFieldBgmAndTheResidentRequestsSetTheFieldsWords)
{
    auto* Set = Make<UZevSeqAct_SetFieldBGM>();
    Set->MusicName = TEXT("BGM_FIELD_02");
    auto* Unload = Make<UZevSeqAct_UnLoadResidentReserve>();
    auto* Reload = Make<UZevSeqAct_ReLoadResidentReserve>();
    Place(Set, Unload, Reload);
    Impulse(Set);
    EXPECT_EQ(U8(Field->MusicName), "BGM_FIELD_02");
    Impulse(Unload);
    EXPECT_EQ(Field->UnloadResidentRequest, 1);
    // Checked between the two impulses, to show that an unload request does not raise the reload
    // word as well.
    EXPECT_EQ(Field->ReloadResidentRequest, 0);
    Impulse(Reload);
    EXPECT_EQ(Field->ReloadResidentRequest, 1);
}

TEST_F(ZevFieldActionTest, ChangeFieldSeFadesTheLocationSoundAndTheListedAmbientSounds)
{
    StartAudio();
    auto* Cue = ConstructObject<USoundCue>(Field);
    Cue->FirstNode = ConstructObject<USoundNodeWave>(Cue);
    Field->AmbientCue = Cue;
    Field->PlayAmbient(0.0f, 1.0f);
    UAudioComponent* Location = Field->AmbientComponent;
    ASSERT_TRUE(Location && Location->IsPlaying());
    AAmbientSound* Ambient[2] = {};
    for (AAmbientSound*& A : Ambient)
    {
        A = Cast<AAmbientSound>(World->SpawnActor(AAmbientSound::StaticClass()));
        // The cue has to be in place before BeginPlay, which is when the actor's sound starts, as
        // the next check shows.
        A->SoundCue = Cue;
        A->BeginPlay();
        ASSERT_TRUE(A->AudioComponent && A->AudioComponent->IsPlaying());
    }
    UAudioComponent* Listed = Ambient[0]->AudioComponent;
    UAudioComponent* Other = Ambient[1]->AudioComponent;
    auto* Se = Make<UZevSeqAct_ChangeFieldSE>();
    Se->bLocationSound = true;
    Se->SecondTime = 0.15f;
    // Entries find an ambient sound by its object name. Only the first of the two is listed; the
    // second shows that others are left alone.
    Se->Sounds = {FZevFieldSoundEntry{FName(Ambient[0]->GetName()), 0.0f}};
    Place(Se);

    // Down to the floor: everything listed fades, then pauses or stops.
    EXPECT_EQ(Impulse(Se, 0), "10");
    EXPECT_FLOAT_EQ(Location->GetFadeTargetLevel(), 0.01f);
    EXPECT_FLOAT_EQ(Listed->GetFadeTargetLevel(), 0.01f);
    EXPECT_FLOAT_EQ(Other->GetFadeTargetLevel(), 1.0f) << "not listed";
    EXPECT_EQ(Frame(Se), "01");
    // The two kinds end differently at the floor: the location sound is paused so that input 1 can
    // resume it, while the listed ambient sound stops.
    EXPECT_TRUE(Location->IsPaused());
    EXPECT_FALSE(Listed->IsPlaying()) << "a listed ambient sound stops";
    EXPECT_TRUE(Other->IsPlaying());

    // Fading back in has to lift the pause at once, or the rise to full level would not be heard.
    EXPECT_EQ(Impulse(Se, 1), "10");
    EXPECT_FALSE(Location->IsPaused());
    EXPECT_FLOAT_EQ(Location->GetFadeTargetLevel(), 1.0f);
    EXPECT_EQ(Frame(Se), "01");

    // Above the floor the sounds only fade and go on.
    Se->FadeTime = 0.5f;
    EXPECT_EQ(Impulse(Se, 0), "10");
    EXPECT_FLOAT_EQ(Location->GetFadeTargetLevel(), 0.5f);
    EXPECT_EQ(Frame(Se), "01");
    EXPECT_FALSE(Location->IsPaused());
}

// ---- Toggles, status and interrupts ----

TEST_F(ZevFieldActionTest, ToggleKeyInputMasksTheListedKeysByInput)
{
    AQuorPlayerController* Quor = UseQuorController();
    auto* Input = Cast<UQuorPlayerInput>(Quor->PlayerInput);
    auto* Toggle = Make<UZevSeqAct_ToggleKeyInput>();
    // Key 20 is left out on purpose as the control: the tests for the listed keys must not move
    // it.
    Toggle->Keys = {3, 10};
    Place(Toggle);
    // One digit for each of the keys 3, 10 and 20, with 1 for a masked key, which is one whose
    // input is disabled.
    auto Masks = [&]
    {
        std::string Out;
        for (const uint8 Key : {3, 10, 20})
            Out += Input->GetVKeyMask(Key) ? '1' : '0';
        return Out;
    };
    Impulse(Toggle, 1);
    EXPECT_EQ(Masks(), "110") << "disabled";
    // Brings the masks to 1, 0, 1. Flipping the listed keys 3 and 10 then gives 0, 1, 1, with key
    // 20 unchanged.
    Input->SetVKeyMask(20, true);
    Input->SetVKeyMask(10, false);
    Impulse(Toggle, 3);
    EXPECT_EQ(Masks(), "011") << "flipped";
    Impulse(Toggle, 0);
    EXPECT_EQ(Masks(), "001") << "enabled";
    // A slot that is neither listed nor part of the string, to show that input 2 ignores the key
    // list and clears the others too.
    Input->SetVKeyMask(75, true);
    Impulse(Toggle, 2);
    EXPECT_EQ(Masks(), "000") << "every slot enabled";
    EXPECT_FALSE(Input->GetVKeyMask(75));
}

TEST_F(ZevFieldActionTest, PlayerStatusIsSetClearedAndReadOnTheController)
{
    auto* Get = Make<UZevSeqAct_GetPlayerStatus>();
    auto* Set = Make<UZevSeqAct_SetPlayerStatus>();
    Place(Get, Set);
    // Both start at 5, so the zeros below prove that the action wrote them and did not just return
    // early.
    Get->StatusId = Get->StatusValue = 5;
    Impulse(Get);
    EXPECT_EQ(Get->StatusId, 0) << "no game controller";
    EXPECT_EQ(Get->StatusValue, 0);

    AQuorPlayerController* Quor = UseQuorController();
    Set->StatusId = 1;
    Set->StatusValue = 0x3F800000;
    Impulse(Set, 0);
    Set->StatusId = 0;
    Set->StatusValue = 12;
    Impulse(Set, 0);
    Impulse(Get);
    // The getter puts slot 0 into StatusId and slot 1 into StatusValue. Slot 0 was written second
    // with 12, so the order of writing does not matter.
    EXPECT_EQ(Get->StatusId, 12);
    EXPECT_EQ(Get->StatusValue, 0x3F800000);

    // The slots are 0 and 1. An id of 2 gives a warning and leaves the stored 12 alone.
    Set->StatusId = 2;
    FLogCapture Warnings;
    Impulse(Set, 0);
    EXPECT_TRUE(Warnings.Contains("status id 2")) << Warnings.All();
    EXPECT_EQ(Quor->KismetStatusValues[0], 12);
    // StatusId is still the invalid 2 here, so clearing does not depend on it: both slots go to 0.
    Impulse(Set, 1);
    EXPECT_EQ(Quor->KismetStatusValues[0], 0);
    EXPECT_EQ(Quor->KismetStatusValues[1], 0);
}

TEST_F(ZevFieldActionTest, ScriptInterruptReachesTheFirstPawnOfTheKeyAndKind)
{
    struct FCase
    {
        int32 Kind, Key;
        const char* Expected; // interrupts of the NPC, the enemy
    };
    // Both pawns have id 4, so the kind alone decides. Kinds 5 and 9 both reach the enemy, whose
    // own PawnKind is 7, so the kind is matched by group and not by equal numbers. Key -1 finds
    // nobody.
    const FCase Cases[] = {
        {1, 4, "10"}, {5, 4, "01"}, {9, 4, "01"}, {2, 4, "00"}, {1, 5, "00"}, {1, -1, "00"},
    };
    auto* Npc = World->SpawnActor<AQuorPawnFieldActor>();
    Npc->PawnKind = 1;
    Npc->PawnId = 4;
    auto* Enemy = World->SpawnActor<AQuorPawnFieldActor>();
    Enemy->PawnKind = 7;
    Enemy->PawnId = 4;
    auto* NpcDrone = World->SpawnActor<AZevTestInterruptDrone>();
    auto* EnemyDrone = World->SpawnActor<AZevTestInterruptDrone>();
    // The interrupt is delivered to the pawn's controller, which is why the recording drones are
    // set there directly.
    Npc->Controller = NpcDrone;
    Enemy->Controller = EnemyDrone;
    auto* Interrupt = Make<UZevSeqAct_ScriptInterrupt>();
    Interrupt->InterruptValue = 33;
    Place(Interrupt);
    for (const FCase& C : Cases)
    {
        NpcDrone->Received.clear();
        EnemyDrone->Received.clear();
        Interrupt->ActorKind = C.Kind;
        Interrupt->ActorKey = C.Key;
        Impulse(Interrupt);
        const std::string Got = std::string(NpcDrone->Received.empty() ? "0" : "1") +
                                (EnemyDrone->Received.empty() ? "0" : "1");
        EXPECT_EQ(Got, C.Expected) << C.Kind << " " << C.Key;
        // A received interrupt also has to carry the action's value, not just arrive.
        for (const auto* D : {NpcDrone, EnemyDrone})
            for (const int32 V : D->Received)
                EXPECT_EQ(V, 33);
    }
}

TEST_F(ZevFieldActionTest, ActionZoneIsSetOnFieldActorsOnly)
{
    auto* Npc = World->SpawnActor<AQuorPawnFieldActor>();
    AActor* Zone = World->SpawnActor<AActor>();
    auto* Change = Make<UZevSeqAct_ChangeActionZone>();
    Change->FieldActor = Npc;
    Change->ZoneActor = Zone;
    Place(Change);
    Impulse(Change);
    EXPECT_EQ(Npc->ActionZone, Zone);
    // Aims the action at the player's pawn with no zone. The NPC has to keep the zone from the
    // first impulse.
    Change->FieldActor = PlayerPawn;
    Change->ZoneActor = nullptr;
    Impulse(Change);
    EXPECT_EQ(Npc->ActionZone, Zone);
}

TEST_F(ZevFieldActionTest, ChangeCollisionSizePublishesItsValuesOnInputZeroOnly)
{
    AActor* Box = World->SpawnActor<AActor>();
    auto* Cylinder = ConstructObject<UCylinderComponent>(Box);
    Cylinder->SetCylinderSize(30.0f, 44.0f);
    Box->CollisionComponent = Cylinder;
    auto* Change = Make<UZevSeqAct_ChangeCollisionSize>();
    Change->Actor = Box;
    auto* Radius = Make<USeqVar_Int>();
    auto* Height = Make<USeqVar_Int>();
    Link(Change, TEXT("Radius"), Radius);
    Link(Change, TEXT("Height"), Height);
    Place(Change, Radius, Height);
    Impulse(Change, 1);
    EXPECT_EQ(Radius->IntValue, 0) << "input 1 sets without publishing";
    // The action has taken the cylinder's radius into its own field, while the linked variable
    // still holds 0.
    EXPECT_EQ(Change->Radius, 30);
    Impulse(Change, 0);
    EXPECT_EQ(Radius->IntValue, 30);
    EXPECT_EQ(Height->IntValue, 44);
    // The linked variables held 0 during the first impulse, yet the cylinder is still 30 by 44, so
    // those zeros were not applied as a size.
    EXPECT_FLOAT_EQ(Cylinder->CollisionRadius, 30.0f);
    EXPECT_FLOAT_EQ(Cylinder->CollisionHeight, 44.0f);
}
TEST_F(ZevFieldActionTest, ToggleActorShowsHidesAndTurnsOverAPawnByInput)
{
    // A game pawn the player drives (the field shows any player-driven pawn).
    auto* Npc = World->SpawnActor<AQuorPawnFieldActor>();
    // Possession comes first because it is what lets the field show this pawn, so that a change of
    // bHidden comes from the action.
    Controller->Possess(Npc);
    auto* Toggle = Make<UZevSeqAct_ToggleActor>();
    Toggle->Actor = Npc;
    Toggle->Options = 0x5; // bit 0 (shown state) handed on; bit 2 is not the field's
    Place(Toggle);
    // Input 1 hides, 2 flips and 0 shows. The flip is tried from both states, and the last step
    // starts from a hidden pawn so that showing it is a real change.
    const std::pair<int32, bool> Steps[] = {{1, true}, {2, false}, {2, true}, {0, false}};
    for (const auto& [In, bHidden] : Steps)
    {
        Impulse(Toggle, In);
        EXPECT_EQ(Npc->bHidden, bHidden) << "input " << In;
    }
}

// ---- Timelines on field actors ----

// The timeline action over a recording slot: plays are logged ("play",
// "spawn", "stop 7", "stop component") and answered from the flags.
class ZevPlayVorlTest : public ZevFieldActionTest
{
protected:
    void SetUp() override
    {
        ZevFieldActionTest::SetUp();
        // Sound cues serve as plain objects here. The recording functions compare pointers and do
        // not look at the type, so the action has to pass the asset on untouched.
        Timeline = ConstructObject<USoundCue>(Field);
        Piece = ConstructObject<USoundCue>(Field);
        FZevTimelineLinks& L = ZevAction_GetTimelineLinks();
        L.PlayOnActor = [this](AActor* Actor, UObject* Asset)
        {
            Log.push_back("play");
            PlayedOn = Actor;
            EXPECT_EQ(Asset, Timeline);
            return NextHandle;
        };
        L.SpawnComponent = [this](AActor* Actor, UObject*) -> UObject*
        {
            Log.push_back("spawn");
            PlayedOn = Actor;
            return Piece;
        };
        L.IsComponentFinished = [this](UObject* C)
        {
            EXPECT_EQ(C, Piece);
            return bFinished;
        };
        L.StopComponent = [this](UObject*) { Log.push_back("stop component"); };
        // Answers true only for the handle it gave out, so an action asking about another handle
        // would see its play as over.
        L.IsPlaying = [this](int32 H) { return H == NextHandle && bPlaying; };
        L.HasReachedLoop = [this](int32) { return bLooping; };
        L.Stop = [this](int32 H) { Log.push_back("stop " + std::to_string(H)); };
    }
    void TearDown() override
    {
        // These functions capture the fixture as well, so the table is emptied before the base
        // class takes its objects down.
        ZevAction_GetTimelineLinks() = {};
        ZevFieldActionTest::TearDown();
    }
    // Sets the target and timeline and places the action, but fires nothing. Tests can still
    // change options or clear the timeline before the first impulse.
    UZevSeqAct_PlayVorl* MakePlay(AActor* Target)
    {
        auto* Play = Make<UZevSeqAct_PlayVorl>();
        Play->TargetActor = Target;
        Play->Timeline = Timeline;
        Place(Play);
        return Play;
    }
    // Swapping empties the log, so each check sees just the calls made since the previous one.
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> Out;
        Out.swap(Log);
        return Out;
    }

    UObject* Timeline = nullptr;
    UObject* Piece = nullptr; // the component the slot hands out
    AActor* PlayedOn = nullptr;
    // Handed out as the handle of the next play. The value -1 stands for a refusal, and it is also
    // what the action stores when it has no play.
    int32 NextHandle = 7;
    bool bPlaying = true;
    bool bLooping = false;
    bool bFinished = false;
    std::vector<std::string> Log;
};

TEST_F(ZevPlayVorlTest, AFieldPawnPlaysAmongTheRunningTimelinesUntilThePlayIsOver)
{
    auto* Npc = World->SpawnActor<AQuorPawnFieldActor>();
    auto* Play = MakePlay(Npc);
    EXPECT_EQ(Impulse(Play), "10");
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"play"});
    EXPECT_EQ(PlayedOn, Npc);
    EXPECT_EQ(Play->Handle, 7);
    // The index is used on the field's list right below, so a negative one has to stop the test
    // here.
    ASSERT_GE(Play->FieldActorIndex, 0);
    EXPECT_EQ(Field->RegisteredActors[size_t(Play->FieldActorIndex)], Npc) << "added to the field's list";
    EXPECT_EQ(Frame(Play), "00");
    EXPECT_EQ(Impulse(Play), "00") << "a second play while one runs starts nothing";
    EXPECT_TRUE(TakeLog().empty());
    // The slot now reports the play as over. The action notices it in its next update and forgets
    // the handle.
    bPlaying = false;
    EXPECT_EQ(Frame(Play), "01");
    EXPECT_EQ(Play->Handle, -1);
    EXPECT_TRUE(TakeLog().empty()) << "a play that ended by itself is not stopped";
    EXPECT_FALSE(Play->bActive);
}

TEST_F(ZevPlayVorlTest, EndAtLoopStopsTheFieldPawnsPlayOnceItReachesItsLoop)
{
    auto* Play = MakePlay(World->SpawnActor<AQuorPawnFieldActor>());
    Play->Options = UZevSeqAct_PlayVorl::Option_EndAtLoop;
    EXPECT_EQ(Impulse(Play), "10");
    EXPECT_EQ(Frame(Play), "00");
    bLooping = true;
    EXPECT_EQ(Frame(Play), "01");
    // Unlike a play that ended by itself, one cut off at its loop is still running and has to be
    // stopped through its handle.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"play", "stop 7"}));
    EXPECT_EQ(Play->Handle, -1);
}

TEST_F(ZevPlayVorlTest, AnotherActorPlaysThroughAComponentOfItsOwn)
{
    AActor* Prop = World->SpawnActor<AActor>();
    auto* Play = MakePlay(Prop);
    EXPECT_EQ(Impulse(Play), "10");
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"spawn"});
    EXPECT_EQ(PlayedOn, Prop);
    EXPECT_EQ(Play->Component, Piece);
    // A plain actor's play has no handle. The action follows it through Component, and exactly one
    // of the two is in use at a time.
    EXPECT_EQ(Play->Handle, -1);
    EXPECT_EQ(Frame(Play), "00");
    bFinished = true;
    EXPECT_EQ(Frame(Play), "01");
    EXPECT_EQ(Play->Component, nullptr);
}

TEST_F(ZevPlayVorlTest, StopWhilePlayingEndsThePlayAndTheAction)
{
    for (const bool bPawn : {true, false})
    {
        AActor* Target = bPawn ? World->SpawnActor<AQuorPawnFieldActor>() : World->SpawnActor<AActor>();
        auto* Play = MakePlay(Target);
        EXPECT_EQ(Impulse(Play), "10");
        // Input 1 ends everything in the same update: the second output fires, the first does not
        // fire again, and the action goes idle.
        EXPECT_EQ(Impulse(Play, 1), "01") << bPawn;
        const std::vector<std::string> Expected = bPawn ? std::vector<std::string>{"play", "stop 7"}
                                                        : std::vector<std::string>{"spawn", "stop component"};
        EXPECT_EQ(TakeLog(), Expected);
        EXPECT_TRUE(Play->IsIdle());
        EXPECT_FALSE(Play->bActive);
    }
}

TEST_F(ZevPlayVorlTest, WithoutALinkedActorTheFieldPawnOfKindAndKeyPlays)
{
    auto* Other = World->SpawnActor<AQuorPawnFieldActor>();
    // Same kind but another id, and spawned earlier, so a search that ignored the key would pick
    // this pawn.
    Other->PawnKind = 1;
    Other->PawnId = 2;
    auto* Npc = World->SpawnActor<AQuorPawnFieldActor>();
    Npc->PawnKind = 1;
    Npc->PawnId = 3;
    auto* Play = MakePlay(nullptr);
    Play->ActorKind = 1;
    Play->ActorKey = 3;
    EXPECT_EQ(Impulse(Play), "10");
    EXPECT_EQ(PlayedOn, Npc);
    const int32 Index = Play->FieldActorIndex;
    ASSERT_GE(Index, 0);
    bPlaying = false;
    EXPECT_EQ(Frame(Play), "01");
    // Otherwise the slot would report the second play as over from the start.
    bPlaying = true;
    const size_t Listed = Field->RegisteredActors.size();
    EXPECT_EQ(Impulse(Play), "10");
    EXPECT_EQ(Play->FieldActorIndex, Index) << "found in the list again";
    // Playing again on a pawn already in the list reuses its entry, so repeated plays do not make
    // the list grow.
    EXPECT_EQ(Field->RegisteredActors.size(), Listed);
}

// Nothing to play on, nothing to play or no runtime: output 0, then the end
// on the same frame's update, and nothing is played.
TEST_F(ZevPlayVorlTest, WhatCannotPlayStartsNothingAndEnds)
{
    struct FCase
    {
        const char* Name;
        bool bActor, bTimeline, bKindKey, bSlots;
        int32 Handle; // what the slot answers
        std::vector<std::string> Log;
    };
    const FCase Cases[] = {
        {"no actor", false, true, false, true, 7, {}},
        {"no pawn of that kind and key", false, true, true, true, 7, {}},
        {"no timeline", true, false, false, true, 7, {}},
        {"the runtime refuses", true, true, false, true, -1, {"play"}},
        {"no runtime installed", true, true, false, false, 7, {}},
    };
    for (const FCase& C : Cases)
    {
        // Nothing fills the table again inside the loop, so the case without slots has to stay
        // last.
        if (!C.bSlots)
            ZevAction_GetTimelineLinks() = {};
        NextHandle = C.Handle;
        auto* Play = MakePlay(C.bActor ? World->SpawnActor<AQuorPawnFieldActor>() : nullptr);
        Play->ActorKind = 1;
        // Key 9 belongs to no pawn, so the search runs and fails; -1 leaves the action without a
        // key to search for.
        Play->ActorKey = C.bKindKey ? 9 : -1;
        if (!C.bTimeline)
            Play->Timeline = nullptr;
        EXPECT_EQ(Impulse(Play), "11") << C.Name;
        EXPECT_TRUE(Play->IsIdle()) << C.Name;
        // The refusal is the one case that logs a play: the action asked and got -1. In the others
        // it gave up before calling the slot.
        EXPECT_EQ(TakeLog(), C.Log) << C.Name;
    }
}

// The timeline action over the slot the game installs: real timelines on
// the global effect actor, ended by its frame (a timeline without tracks is
// over in its first frame).
class ZevPlayVorlRuntimeTest : public ZevFieldActionTest
{
protected:
    void SetUp() override
    {
        ZevFieldActionTest::SetUp();
        // The fixture creates a manager only when there is none, and the reset in TearDown
        // therefore ends just the one it made.
        if (!FVFXVorlManager::Get())
            Manager = std::make_unique<FVFXVorlManager>();
        // Installs more than the timeline functions, which is why TearDown also puts back the
        // drone links, the pawn access and the menu links.
        Game_InstallFieldLinks();
        Timeline = ConstructObject<UVFXVorl>(Field);
    }
    void TearDown() override
    {
        ZevAction_GetTimelineLinks() = {};
        GetDroneLinks() = SavedDrone;
        SetFieldPawnAccess(nullptr);
        Links.Restore();
        // Goes after the links are cleared, so that no installed function is left that could reach
        // a destroyed manager.
        Manager.reset();
        ZevFieldActionTest::TearDown();
    }
    // Runs the effect actor's frame by itself. The sequence update does not do this, so a test
    // decides which of the two comes first.
    static void EffectFrame() { FVFXVorlManager::GetVFXGlobalActor()->TickVorl(0.1f); }

    FSavedMenuLinks Links;
    // Copied when the fixture is built, before SetUp installs the game's links, so it holds the
    // table as it was.
    FQuorDroneLinks SavedDrone = GetDroneLinks();
    std::unique_ptr<FVFXVorlManager> Manager;
    UVFXVorl* Timeline = nullptr;
};

TEST_F(ZevPlayVorlRuntimeTest, AFieldPawnsPlayRunsUnderItsHandleUntilTheEffectFrameEndsIt)
{
    auto* Npc = World->SpawnActor<AQuorPawnFieldActor>();
    auto* Play = Make<UZevSeqAct_PlayVorl>();
    Play->TargetActor = Npc;
    Play->Timeline = Timeline;
    Place(Play);
    EXPECT_EQ(Impulse(Play), "10");
    ASSERT_GT(Play->Handle, 0);
    const UVFXVorlComponent* Running = FVFXVorlManager::FindRunningVorl(Play->Handle);
    ASSERT_NE(Running, nullptr);
    EXPECT_EQ(Running->GetAsset(), Timeline);
    EXPECT_EQ(Running->GetPlayParam().Caster, Npc);
    // The action polls the runtime and does not end the play itself: without an effect frame it
    // goes on waiting.
    EXPECT_EQ(Frame(Play), "00") << "no effect frame yet";
    EffectFrame();
    // The effect frame removes the play from the running list, but the action still holds the
    // handle until its own next update.
    EXPECT_EQ(FVFXVorlManager::FindRunningVorl(Play->Handle), nullptr);
    EXPECT_EQ(Frame(Play), "01");
    EXPECT_EQ(Play->Handle, -1);
}

TEST_F(ZevPlayVorlRuntimeTest, StopEndsTheRunningPlayOfTheHandle)
{
    auto* Play = Make<UZevSeqAct_PlayVorl>();
    Play->TargetActor = World->SpawnActor<AQuorPawnFieldActor>();
    Play->Timeline = Timeline;
    Place(Play);
    EXPECT_EQ(Impulse(Play), "10");
    // Copied because the action drops its handle once the play ends, and the search below needs
    // the old number.
    const int32 Handle = Play->Handle;
    ASSERT_NE(FVFXVorlManager::FindRunningVorl(Handle), nullptr);
    EXPECT_EQ(Impulse(Play, 1), "01");
    EXPECT_EQ(FVFXVorlManager::FindRunningVorl(Handle), nullptr);
}

TEST_F(ZevPlayVorlRuntimeTest, AnotherActorGetsAComponentAtItsPlace)
{
    AActor* Prop = World->SpawnActor<AActor>();
    Prop->Location = FVector(100.0f, 20.0f, 5.0f);
    auto* Play = Make<UZevSeqAct_PlayVorl>();
    Play->TargetActor = Prop;
    Play->Timeline = Timeline;
    Place(Play);
    // The play without tracks has nothing to wait for: it ends on its first update.
    EXPECT_EQ(Impulse(Play), "11");
    EXPECT_TRUE(Play->IsIdle());
    // The component stays on the global effect actor until its frame sweeps it.
    std::vector<UVFXVorlComponent*> Plays;
    // Looks through the effect actor's components because this play cannot be found by its number,
    // as the last check shows.
    for (UActorComponent* C : FVFXVorlManager::GetVFXGlobalActor()->GetComponents())
        if (auto* Found = Cast<UVFXVorlComponent>(C))
            Plays.push_back(Found);
    ASSERT_EQ(Plays.size(), 1u);
    EXPECT_EQ(Plays[0]->GetAsset(), Timeline);
    EXPECT_EQ(Plays[0]->GetPlayParam().Caster, Prop);
    // Placed where the actor stands, with the actor itself as caster, although the component
    // belongs to the effect actor.
    EXPECT_EQ(Plays[0]->LocalToWorld.GetOrigin(), Prop->Location);
    EXPECT_EQ(FVFXVorlManager::FindRunningVorl(Plays[0]->Serial), nullptr) << "not among the running plays";
}

// The character model action over the sheets and the recorded battle functions.
class ZevFieldCharacterTest : public FZevActionTest
{
};

TEST_F(ZevFieldCharacterTest, ChangeCharacterModelDressesTheUnitOnlyWhenBothRowsExist)
{
    // A label's row is its position in the list: UNIT_B is row 1 and CHR_Z row 2, hence the
    // expected call with (1,2).
    Label(QuorPlanSheet::t_unit_param, {TEXT("UNIT_A"), TEXT("UNIT_B")});
    Label(QuorPlanSheet::unit_characters, {TEXT("CHR_X"), TEXT("CHR_Y"), TEXT("CHR_Z")});
    auto* Change = Make<UZevSeqAct_ChangeCharacterModel>();
    Place(Change);
    struct FCase
    {
        const TCHAR* Unit;
        const TCHAR* Model;
        std::vector<std::string> Calls;
    };
    // UNIT_A with CHR_X gives (0,0), so row 0 is a valid find and not a sign of failure. A label
    // that is unknown or empty on either side means no call at all.
    const FCase Cases[] = {
        {TEXT("UNIT_B"), TEXT("CHR_Z"), {"ChangeCharacterClothes(1,2)"}},
        {TEXT("UNIT_A"), TEXT("CHR_X"), {"ChangeCharacterClothes(0,0)"}},
        {TEXT("UNIT_C"), TEXT("CHR_Z"), {}},
        {TEXT("UNIT_B"), TEXT("CHR_W"), {}},
        {TEXT(""), TEXT("CHR_Z"), {}},
        {TEXT("UNIT_B"), TEXT(""), {}},
    };
    for (const FCase& C : Cases)
    {
        Change->UnitLabel = C.Unit;
        Change->UnitModelLabel = C.Model;
        Impulse(Change);
        // TakeCalls is compared after each impulse, so an empty list shows that this case called
        // none of the recorded battle functions.
        EXPECT_EQ(TakeCalls(), C.Calls) << U8(Change->UnitLabel) << " " << U8(Change->UnitModelLabel);
    }
}
} // namespace
