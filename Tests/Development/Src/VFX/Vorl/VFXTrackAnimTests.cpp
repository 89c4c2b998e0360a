/*
 * Plays small timelines on test pawns and checks what animation and hit tracks do to them. The
 * usual path is to write tracks as text, start them through Play or PlayVorl, step time with
 * Frame, whose second argument is the seconds to add, and then read the tree nodes, the pawn and
 * the track instance. A started animation stores its name in TimelineAnimName and moves AnimSerial
 * on; an older instance sees the changed serial and goes idle. Node B shows the current sequence
 * and node A the one being faded from. Two plain tests cover how the direction of a blow becomes
 * the reaction number that names a hit track's sequence.
 */
#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/VFX/Vorl/VFXTrackAnim.h"
#include "Development/Src/VFX/Vorl/VFXTrackHitAnim.h"
#include "Development/Src/VFX/Vorl/VFXTrackKeyFrames.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Tests/Development/Src/VFX/Vorl/VorlAnimTestKit.h"

namespace
{
std::string Lines(std::initializer_list<std::string> Items)
{
    // An empty list gives an empty string, so a track without extra properties needs no special
    // case.
    std::string Out;
    for (const std::string& Item : Items)
        Out += "        " + Item + "\n";
    return Out;
}

// An animation track of the caster playing Sequence.
FVorlTrackDesc AnimTrack(const char* Name, const char* Sequence, float Start, float End,
                         std::initializer_list<std::string> Extra = {})
{
    // Role 0 picks the caster, 1 the target and 2 no unit at all.
    std::string Text = Lines({"Role=0", std::string("m_strAnimSeqName=\"") + Sequence + "\""});
    return FVorlTrackDesc("VFXTrackAnim", Name, VORLTRACK_Enabled, Start, End, Text + Lines(Extra));
}

FVorlTrackDesc HitTrack(const char* Name, float Start, float End,
                        std::initializer_list<std::string> Extra = {})
{
    return FVorlTrackDesc("VFXTrackHitAnim", Name, VORLTRACK_Enabled, Start, End,
                          Lines({"Role=1"}) + Lines(Extra));
}

// A test track waiting for the event (Anim name, Value, Code).
FVorlTrackDesc Waiter(const char* Name, const char* Event, int32 Code, float Value)
{
    // The track gets an instance only once its event has fired, so the tests take a non-null
    // InstanceOf as the sign of firing. Code is the index of a key time in the sequence, and Value
    // is an offset in seconds added to that time.
    return FVorlTrackDesc(
        "VorlTestTrack", Name, VORLTRACK_Enabled, 0.0f, 10.0f,
        Lines({"bWaitsForEvent=True", std::string("TriggerEventName=\"") + Event + "\"",
               "TriggerCode=" + std::to_string(Code), "TriggerValue=" + std::to_string(Value)}));
}

class VFXTrackAnimTest : public FVorlAnimTest
{
protected:
    void SetUp() override
    {
        FVorlAnimTest::SetUp();
        Pawn = MakeTreePawn(Tree);
        Target = MakeTreePawn(TargetTree);
        // Attack is 1 s long with key times at 0.2 and 0.6, and Guard is 2 s long with none. The
        // expected times in the tests follow from these lengths.
        AddSequence(MotionSet(Pawn), "Attack", 1.0f, {0.2f, 0.6f});
        AddSequence(MotionSet(Pawn), "Guard", 2.0f);
        // Hit tracks find these by reaction number: F0101 for a blow from the front, F0102 from
        // behind and F0103 from the side.
        AddSequence(MotionSet(Target), "CA0000_F0101", 1.0f);
        AddSequence(MotionSet(Target), "CA0000_F0102", 1.0f);
        AddSequence(MotionSet(Target), "CA0000_F0103", 1.0f);
        Target->Location = FVector(0, 0, 0);
        Pawn->Location = FVector(100, 0, 0); // in front of the target, which faces +x
    }

    UVFXVorlComponent* Play(const char* Name, const TArray<FVorlTrackDesc>& Tracks)
    {
        return PlayVorl(MakeVorl(VorlText(Name, 10.0f, Tracks)), Units(Pawn, Target));
    }

    AQuorPawnBase* Pawn = nullptr;
    AQuorPawnBase* Target = nullptr;
    FVorlTestTree Tree;
    FVorlTestTree TargetTree;
};

TEST_F(VFXTrackAnimTest, StartFadesFromTheBaseMotionWithZeroTimesAsTheLeastBlend)
{
    struct FCase
    {
        std::string BlendIn, CrossFade;
        float TimeA, TimeB;
    };
    // BlendInTime ends up in TimeA and CrossFadeTime in TimeB. A zero is not passed on as it is
    // but raised to 0.0001.
    const FCase Cases[] = {
        {"BlendInTime=0.0", "CrossFadeTime=0.0", 0.0001f, 0.0001f},
        {"BlendInTime=0.25", "CrossFadeTime=0.5", 0.25f, 0.5f},
    };
    for (const FCase& C : Cases)
    {
        // An ended timeline can leave its name on the pawn, and the next start would then
        // cross-fade from that pose. Clearing the name gives each case a fresh start.
        Pawn->TimelineAnimName = NAME_None;
        UVFXVorlComponent* Component =
            Play("Blend", {AnimTrack("Anim", "Attack", 0.0f, 5.0f, {C.BlendIn, C.CrossFade})});
        Frame(Component, 0.0f);
        EXPECT_EQ(Tree.B->AnimSeqName, FName(TEXT("Attack")));
        EXPECT_EQ(Tree.A->AnimSeqName, FName(TEXT("Attack"))); // nothing posed before: both play it
        EXPECT_TRUE(Tree.B->bPlaying);
        EXPECT_FLOAT_EQ(Tree.Blend->TargetA, 1.0f);
        EXPECT_FLOAT_EQ(Tree.Blend->TimeA, C.TimeA) << C.BlendIn;
        EXPECT_FLOAT_EQ(Tree.Blend->TargetB, 1.0f);
        EXPECT_FLOAT_EQ(Tree.Blend->TimeB, C.TimeB) << C.CrossFade;
        EXPECT_EQ(Pawn->TimelineAnimName, FName(TEXT("Attack")));
        FVFXVorlManager::EndVorl(Component);
    }
}

TEST_F(VFXTrackAnimTest, ASecondAnimationCrossFadesFromThePosedOne)
{
    UVFXVorlComponent* First = Play("First", {AnimTrack("Anim", "Attack", 0.0f, 5.0f)});
    Frame(First, 0.0f);
    Frame(First, 0.4f);
    // When this starts, B shows Attack at 0.4. That sequence and its time move over to A, and B
    // takes Guard at its StartPosition.
    UVFXVorlComponent* Second =
        Play("Second", {AnimTrack("Anim", "Guard", 0.0f, 5.0f, {"StartPosition=0.5"})});
    Frame(Second, 0.0f);
    EXPECT_EQ(Tree.A->AnimSeqName, FName(TEXT("Attack")));
    EXPECT_NEAR(Tree.A->CurrentTime, 0.4f, 1e-5f); // where B showed the old one
    EXPECT_EQ(Tree.B->AnimSeqName, FName(TEXT("Guard")));
    EXPECT_FLOAT_EQ(Tree.B->CurrentTime, 0.5f);
    Frame(First, 0.1f);
    EXPECT_EQ(AnimInstanceOf(First, "Anim")->AnimTime, VORL_AnimIdleTime); // the newer one owns the pawn
}

// An instance owns its pawn while (PlaySerial - AnimSerial) mod 256 is at most 128. Equal serials
// give 0 and own; a single newer play gives 255, so the older instance loses the pawn at once.
TEST_F(VFXTrackAnimTest, TheSerialWindowOwnsUpTo128BehindAcrossTheWrap)
{
    struct FCase
    {
        uint8 PawnSerialBefore;
        int32 Behind; // how far the pawn's serial runs ahead of the instance's
        bool bOwns;
    };
    const FCase Cases[] = {{10, 0, true},    {10, 128, true},   {10, 129, false},
                           {250, 128, true}, {250, 129, false}, {127, 128, true}};
    for (const FCase& C : Cases)
    {
        Pawn->AnimSerial = C.PawnSerialBefore;
        Pawn->TimelineAnimName = NAME_None;
        UVFXVorlComponent* Component = Play("Window", {AnimTrack("Anim", "Attack", 0.0f, 5.0f)});
        Frame(Component, 0.0f);
        UVFXTrackInstanceAnim* Inst = AnimInstanceOf(Component, "Anim");
        ASSERT_EQ(Inst->PlaySerial, uint8(C.PawnSerialBefore + 1));
        // Puts the pawn's serial Behind steps below the instance's, wrapping in uint8. With 250
        // before the play the instance has 251: Behind 128 gives 123, which is still owned, and
        // Behind 129 gives 122, which is not.
        Pawn->AnimSerial = uint8(Inst->PlaySerial - C.Behind);
        Frame(Component, 0.25f);
        EXPECT_EQ(Inst->AnimTime != VORL_AnimIdleTime, C.bOwns) << int(C.PawnSerialBefore) << " " << C.Behind;
        FVFXVorlManager::EndVorl(Component);
    }
    EXPECT_TRUE(VorlAnimOwnsPawn(0, 128));
    EXPECT_FALSE(VorlAnimOwnsPawn(0, 127)); // (0 - 127) mod 256 = 129
}

TEST_F(VFXTrackAnimTest, LoopsWrapThePositionWhileTheTimeGrows)
{
    struct FCase
    {
        bool bLoop;
        float Position;
    };
    for (const FCase& C : {FCase{true, 0.5f}, FCase{false, 1.0f}})
    {
        Pawn->TimelineAnimName = NAME_None;
        UVFXVorlComponent* Component = Play(
            "Loop", {AnimTrack("Anim", "Attack", 0.0f, 8.0f, {C.bLoop ? "AnimFlags=1" : "AnimFlags=0"})});
        Frame(Component, 0.0f);
        // Five steps of 0.5 s make 2.5 s on a 1 s sequence. Looped, two full turns drop out and
        // the position is 0.5; unlooped, it stops at 1.0. AnimTime is 2.5 either way.
        for (int32 I = 0; I < 5; ++I)
            Frame(Component, 0.5f);
        EXPECT_NEAR(AnimInstanceOf(Component, "Anim")->AnimTime, 2.5f, 1e-4f);
        EXPECT_NEAR(Tree.B->CurrentTime, C.Position, 1e-4f) << C.bLoop; // unlooped: held at the end
        FVFXVorlManager::EndVorl(Component);
    }
}

TEST_F(VFXTrackAnimTest, SyncEntriesFireAtTheirKeyTimesDuringTheDelayAndNeverPastTheKeys)
{
    // Attack's key times: 0.2 and 0.6. The animation starts 1 s into the track.
    struct FCase
    {
        int32 Code;
        float Offset;
        float FiredBy; // track time; < 0: never
    };
    // An entry fires when its key time plus Offset is reached on the animation's clock, which is
    // track time minus the 1 s delay. Code 0 needs 0.2 - 1.0 = -0.8, and at track time 0.25 the
    // clock reads -0.75. Code 1 needs 0.6: the frame ending at 1.75 starts at 0.5 on that clock
    // and does not fire, while the next one starts at 0.75 and does.
    const FCase Cases[] = {
        {0, -1.0f, 0.25f}, // 0.2 <= (t - 1) + 1: fires in the delay
        {1, 0.0f, 2.0f},   // the frame whose start time (0.75 of the animation) passed 0.6
        {2, 0.0f, -1.0f},  // no third key time
    };
    for (const FCase& C : Cases)
    {
        UVFXVorlComponent* Component =
            Play("Sync", {AnimTrack("Anim", "Attack", 0.0f, 5.0f, {"AnimDelay=1.0"}),
                          Waiter("Waiter", "Anim", C.Code, C.Offset)});
        float Time = 0.0f;
        float Fired = -1.0f;
        Frame(Component, 0.0f);
        // Sixteen steps cover 4 s, well past the end of Attack at track time 2, so an entry that
        // has not fired by then counts as never firing.
        for (int32 I = 0; I < 16 && Fired < 0.0f; ++I)
        {
            Frame(Component, 0.25f);
            Time += 0.25f;
            if (InstanceOf(Component, "Waiter"))
                Fired = Time;
        }
        EXPECT_FLOAT_EQ(Fired, C.FiredBy) << C.Code;
        FVFXVorlManager::EndVorl(Component);
    }
}

TEST_F(VFXTrackAnimTest, BlendOutAtEndForgetsThePoseUnlessTheIdlePlayKeepsIt)
{
    struct FCase
    {
        uint32 Flags, PlayFlags;
        float TargetA;
        bool bForgotten;
    };
    // Fading out and forgetting are separate. TargetA at 0 means the pose fades; with
    // VORLPLAY_NotSequenceStep it fades too, but the pawn keeps the name.
    const FCase Cases[] = {
        {VORLANIM_BlendOutAtEnd, 0, 0.0f, true},
        {VORLANIM_BlendOutAtEnd, VORLPLAY_NotSequenceStep, 0.0f, false},
        {0, 0, 1.0f, false}, // the pose stays
    };
    for (const FCase& C : Cases)
    {
        Pawn->TimelineAnimName = NAME_None;
        FVorlPlayParam Request = Units(Pawn, Target);
        Request.PlayFlags = C.PlayFlags;
        UVFXVorlComponent* Component = PlayVorl(
            MakeVorl(VorlText("Out", 10.0f,
                              {AnimTrack("Anim", "Attack", 0.0f, 0.5f,
                                         {"AnimFlags=" + std::to_string(C.Flags), "BlendOutTime=0.3"})})),
            Request);
        Frame(Component, 0.0f);
        // A single step carries the track past its end at 0.5, which is what sets off the blend
        // out.
        Frame(Component, 0.6f);
        EXPECT_FLOAT_EQ(Tree.Blend->TargetA, C.TargetA) << C.Flags;
        EXPECT_EQ(Pawn->TimelineAnimName.IsNone(), C.bForgotten) << C.Flags << " " << C.PlayFlags;
        FVFXVorlManager::EndVorl(Component);
    }
}

// The track ends at 0.5, but the instance has to last for Guard's 2 s. It still runs at 1.0; the
// step to 2.1 is past the end, where a finished instance and one already removed are both
// accepted.
TEST_F(VFXTrackAnimTest, HoldToAnimEndRunsUntilTheSequenceHasPlayedOut)
{
    UVFXVorlComponent* Component =
        Play("Hold", {AnimTrack("Anim", "Guard", 0.0f, 0.5f, {"AnimFlags=2"})}); // Guard is 2 s long
    Frame(Component, 0.0f);
    Frame(Component, 1.0f);
    UVFXTrackInstanceAnim* Inst = AnimInstanceOf(Component, "Anim");
    ASSERT_NE(Inst, nullptr);
    EXPECT_FALSE(Inst->IsFinished());
    Frame(Component, 1.1f);
    EXPECT_EQ(AnimInstanceOf(Component, "Anim") == nullptr || AnimInstanceOf(Component, "Anim")->IsFinished(),
              true);
}

// Neither a name without a sequence nor a play without units may leave a pose behind. A name
// stored on the pawn here would make the next start cross-fade from an animation that was never
// shown.
TEST_F(VFXTrackAnimTest, MissingSequencesAndPawnsLeaveEverythingAlone)
{
    UVFXVorlComponent* Component = Play("Missing", {AnimTrack("Anim", "Nothing", 0.0f, 5.0f)});
    Frame(Component, 0.0f);
    Frame(Component, 0.5f);
    EXPECT_TRUE(Pawn->TimelineAnimName.IsNone());
    EXPECT_TRUE(Tree.B->AnimSeqName.IsNone());

    UVFXVorlComponent* NoPawn =
        PlayVorl(MakeVorl(VorlText("NoPawn", 10.0f, {AnimTrack("Anim", "Attack", 0.0f, 5.0f)})),
                 Units(nullptr, nullptr));
    Frame(NoPawn, 0.0f);
    ASSERT_NE(AnimInstanceOf(NoPawn, "Anim"), nullptr); // kept until its end time, idle
    EXPECT_EQ(AnimInstanceOf(NoPawn, "Anim")->AnimTime, VORL_AnimIdleTime);
}

// Outside the game the track drives the pawn through events instead of the tree. The recorded list
// pins their order: control begins, both blends are set, positions follow, and then control ends
// and the game blend returns to 1.
TEST_F(VFXTrackAnimTest, TheAnimControlRoadRaisesThePawnsEvents)
{
    FVorlTestTree RecTree;
    auto* Recorder = MakeTreePawn<AVorlRecordingPawn>(RecTree);
    AddSequence(MotionSet(Recorder), "Attack", 1.0f);
    FVFXVorlManager::SetInGame(false);
    UVFXVorlComponent* Component =
        PlayVorl(MakeVorl(VorlText("Editor", 10.0f,
                                   {AnimTrack("Anim", "Attack", 0.0f, 0.5f,
                                              {"AnimFlags=4", "BlendInTime=0.2", "CrossFadeTime=0.1"})})),
                 Units(Recorder, Target));
    Frame(Component, 0.0f);
    Frame(Component, 0.25f);
    // Brings the time to 0.75, past the track's end at 0.5, so it yields the closing events and no
    // third position.
    Frame(Component, 0.5f);
    const std::vector<std::string> Expected = {
        "BeginAnimControl 1",
        "AnimControlSetBlendGame 0 0.2",
        "AnimControlSetBlendMain 1 0.1",
        "SetAnimPosition Main 0 Attack 0",
        "SetAnimPosition Main 0 Attack 0.25",
        "FinishAnimControl",
        "AnimControlSetBlendGame 1 0",
    };
    EXPECT_EQ(Recorder->Events, Expected);
    EXPECT_TRUE(RecTree.B->AnimSeqName.IsNone()); // the tree is not touched
}

// AddKeyframe returns the index the key was put at. The second key at 1.0 lands at index 0, ahead
// of its equal, so the order becomes new 1.0, old 1.0, 2.0.
TEST_F(VFXTrackAnimTest, KeysGoBeforeEveryKeyAtTheSameTimeOrLater)
{
    UVFXVorl* Asset = MakeVorl(VorlText("Keys", 10.0f, {AnimTrack("Anim", "Attack", 0.0f, 5.0f)}));
    UVFXTrack* Track = Asset->Tracks[0];
    EXPECT_EQ(Track->AddKeyframe(1.0f), 0);
    EXPECT_EQ(Track->AddKeyframe(2.0f), 1);
    EXPECT_EQ(Track->AddKeyframe(1.0f), 0);
    EXPECT_EQ(Track->GetKeyCount(), 3);
    EXPECT_NE(Cast<UVFXTrackKeyFrameAnim>(Track->GetKey(0)), nullptr);
}

// ---- Hit animation ----

TEST(VFXHitReaction, TheBlowsSideByYawAndPitch)
{
    struct FCase
    {
        int32 Pitch, Yaw, Reaction;
    };
    // Angles are in Unreal rotator units, 65536 to a full turn, so 8192 is 45 degrees and 24576 is
    // 135. Yaw up to 45 degrees either way is the front (101), 135 or more is the back (102) and
    // the range between is the side (103). Both limits are inclusive. A pitch above 45 degrees
    // gives 103 even when the yaw is 0.
    const FCase Cases[] = {
        {0, 0, 101},     {0, 8192, 101},          {0, -8192, 101}, {0, 8193, 103}, {0, 24575, 103},
        {0, 24576, 102}, {0, -24576, 102},        {0, 32768, 102}, {8193, 0, 103}, {8192, 0, 101},
        {0, 65536, 101}, {0, 65536 + 24576, 102}, // yaw differences wrap at 16 bits
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(HitReactionFromAngles(C.Pitch, C.Yaw), C.Reaction) << C.Pitch << " " << C.Yaw;
}

TEST(VFXHitReaction, FromPositionsAgainstTheStoredFacing)
{
    struct FCase
    {
        FVector Attacker;
        int32 FacingYaw;
        bool bUseHeight;
        int32 Reaction;
    };
    // The yaw is measured from the unit's facing and not from the world axes: an attacker at x =
    // -100 is behind a unit with yaw 0 but in front of one turned by 32768, half a turn. With
    // height counted, 500 up over 100 across is about 79 degrees of pitch, above the 45 degree
    // limit.
    const FCase Cases[] = {
        {{100, 0, 0}, 0, false, 101},      {{-100, 0, 0}, 0, false, 102},  {{0, 100, 0}, 0, false, 103},
        {{-100, 0, 0}, 32768, false, 101}, {{100, 0, 500}, 0, false, 101}, // height ignored
        {{100, 0, 500}, 0, true, 103},                                     // from above
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(HitReactionFrom(FVector(0, 0, 0), FRotator(0, C.FacingYaw, 0), C.Attacker, C.bUseHeight),
                  C.Reaction)
            << C.Attacker.X << "," << C.Attacker.Y << "," << C.Attacker.Z;
}

// While the delay runs, the reaction is worked out anew from where the attacker stands, and the
// start fixes it. The start falls at 0.5, between the steps to 0.25 and 0.55, so the move behind
// the target counts and the later move to its side does not.
TEST_F(VFXTrackAnimTest, TheReactionIsComposedFromTheOtherUnitUntilItStarts)
{
    UVFXVorlComponent* Component = Play("Hit", {HitTrack("Hit", 0.0f, 5.0f, {"AnimDelay=0.5"})});
    Frame(Component, 0.0f);
    UVFXTrackInstanceAnim* Inst = AnimInstanceOf(Component, "Hit");
    ASSERT_NE(Inst, nullptr);
    EXPECT_EQ(Inst->AnimName, FName(TEXT("CA0000_F0101")));
    Pawn->Location = FVector(-100, 0, 0); // the attacker steps behind during the delay
    Frame(Component, 0.25f);
    EXPECT_EQ(Inst->AnimName, FName(TEXT("CA0000_F0102")));
    Frame(Component, 0.3f);
    EXPECT_EQ(TargetTree.B->AnimSeqName, FName(TEXT("CA0000_F0102")));
    Pawn->Location = FVector(0, 100, 0); // too late: the reaction has started
    Frame(Component, 0.1f);
    EXPECT_EQ(Inst->AnimName, FName(TEXT("CA0000_F0102")));
}

TEST_F(VFXTrackAnimTest, WithoutAnyAttackerTheBlowComesFromTheFront)
{
    // The target is turned half round to show that its facing plays no part when there is no
    // attacker to compare it with.
    Target->StoredRotation = FRotator(0, 32768, 0);
    UVFXVorlComponent* Component =
        PlayVorl(MakeVorl(VorlText("Alone", 10.0f, {HitTrack("Hit", 0.0f, 5.0f)})), Units(nullptr, Target));
    Frame(Component, 0.0f);
    EXPECT_EQ(TargetTree.B->AnimSeqName, FName(TEXT("CA0000_F0101")));
}

// Both track types claim the pawn through the same serial, so the one that starts last owns it.
// Both tracks carry the name Anim and role 1, which lets one set of checks serve either order.
TEST_F(VFXTrackAnimTest, AnimationAndHitAnimationTakeThePawnFromEachOther)
{
    struct FCase
    {
        bool bHitFirst;
    };
    for (const FCase& C : {FCase{false}, FCase{true}})
    {
        Target->TimelineAnimName = NAME_None;
        const TArray<FVorlTrackDesc> Anim = {
            FVorlTrackDesc("VFXTrackAnim", "Anim", VORLTRACK_Enabled, 0.0f, 5.0f,
                           Lines({"Role=1", "m_strAnimSeqName=\"CA0000_F0103\""}))};
        const TArray<FVorlTrackDesc> Hit = {HitTrack("Anim", 0.0f, 5.0f)};
        UVFXVorlComponent* Older = Play("Older", C.bHitFirst ? Hit : Anim);
        Frame(Older, 0.0f);
        Frame(Older, 0.1f);
        UVFXVorlComponent* Newer = Play("Newer", C.bHitFirst ? Anim : Hit);
        Frame(Newer, 0.0f);
        // Stepped after the newer play has started, because it is in its own update that the older
        // instance finds the serial changed and goes idle.
        Frame(Older, 0.1f);
        Frame(Newer, 0.1f);
        EXPECT_EQ(AnimInstanceOf(Older, "Anim")->AnimTime, VORL_AnimIdleTime) << C.bHitFirst;
        EXPECT_NEAR(AnimInstanceOf(Newer, "Anim")->AnimTime, 0.1f, 1e-5f);
        const FName Shown = C.bHitFirst ? FName(TEXT("CA0000_F0103")) : FName(TEXT("CA0000_F0101"));
        EXPECT_EQ(TargetTree.B->AnimSeqName, Shown);
        EXPECT_EQ(Target->TimelineAnimName, Shown);
        FVFXVorlManager::EndVorl(Older); // the older one's stop leaves the newer pose alone
        EXPECT_EQ(Target->TimelineAnimName, Shown);
        FVFXVorlManager::EndVorl(Newer);
    }
}

// Flag 8 sets BATTLESTATE_HitAnimHold on the unit, and a hit track starting while the bit is set
// takes no serial and stays idle. Since it never owned the pawn, its end must not touch the
// holder's name or blend. The holder's own end releases both the bit and the pose.
TEST_F(VFXTrackAnimTest, HoldPawnPinsTheUnitAgainstOtherHitReactions)
{
    UVFXVorlComponent* Holder = Play("Holder", {HitTrack("Hit", 0.0f, 5.0f, {"AnimFlags=8"})});
    Frame(Holder, 0.0f);
    EXPECT_TRUE(Target->BattleStateBits & BATTLESTATE_HitAnimHold);
    const uint8 Serial = Target->AnimSerial;
    UVFXVorlComponent* Other = Play("Other", {HitTrack("Hit", 0.0f, 0.2f, {"AnimFlags=4"})});
    Frame(Other, 0.0f);
    UVFXTrackInstanceAnim* OtherInst = AnimInstanceOf(Other, "Hit");
    ASSERT_NE(OtherInst, nullptr);
    EXPECT_EQ(Target->AnimSerial, Serial); // no serial taken
    EXPECT_EQ(OtherInst->AnimTime, VORL_AnimIdleTime);
    FVFXVorlManager::EndVorl(Other); // its stop does nothing
    EXPECT_EQ(Target->TimelineAnimName, FName(TEXT("CA0000_F0101")));
    EXPECT_FLOAT_EQ(TargetTree.Blend->TargetA, 1.0f);
    FVFXVorlManager::EndVorl(Holder);
    EXPECT_FALSE(Target->BattleStateBits & BATTLESTATE_HitAnimHold);
    EXPECT_TRUE(Target->TimelineAnimName.IsNone());
}

// The two track types treat role 2 differently: the hit track is finished right after the start,
// while the animation track is still running. Neither takes a serial, so both pawns stay at 0.
TEST_F(VFXTrackAnimTest, RoleNoneFinishesAtOnce)
{
    UVFXVorlComponent* Component = Play(
        "None", {FVorlTrackDesc("VFXTrackHitAnim", "Hit", VORLTRACK_Enabled, 0.0f, 5.0f, Lines({"Role=2"})),
                 FVorlTrackDesc("VFXTrackAnim", "Anim", VORLTRACK_Enabled, 0.0f, 5.0f,
                                Lines({"Role=2", "m_strAnimSeqName=\"Attack\""}))});
    UVFXTrackInstance* Hit = InstanceOf(Component, "Hit");
    ASSERT_NE(Hit, nullptr);
    EXPECT_TRUE(Hit->IsFinished()); // before its end time
    EXPECT_FALSE(InstanceOf(Component, "Anim")->IsFinished());
    Frame(Component, 0.1f);
    EXPECT_EQ(Target->AnimSerial, 0);
    EXPECT_EQ(Pawn->AnimSerial, 0);
}

TEST_F(VFXTrackAnimTest, HitSyncEntriesAreCollectedOnlyWhenTheReactionStarts)
{
    AddSequence(MotionSet(Target), "CA0000_F0101", 1.0f, {0.0f}); // found first: the last one added
    // Two sequences carry this name after the line above. Dropping the front entry lets the lookup
    // reach the one with a key time at 0, without which the waiter would have nothing to fire on.
    MotionSet(Target)->Sequences.erase(MotionSet(Target)->Sequences.begin());
    UVFXVorlComponent* Component =
        Play("HitSync", {HitTrack("Hit", 0.0f, 5.0f, {"AnimDelay=0.5"}), Waiter("Waiter", "Hit", 0, -1.0f)});
    Frame(Component, 0.0f);
    Frame(Component, 0.25f);
    // Key time 0 plus the offset of -1 is already behind the clock, which reads 0.25 - 0.5 =
    // -0.25, so an animation track would have fired by now. A hit track gathers its entries at the
    // start, because until then its sequence can still change; the event therefore comes with the
    // step to 0.75.
    EXPECT_EQ(InstanceOf(Component, "Waiter"), nullptr); // nothing fires in the delay
    Frame(Component, 0.5f);
    EXPECT_NE(InstanceOf(Component, "Waiter"), nullptr);
}
} // namespace
