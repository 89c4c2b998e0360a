/*
 * Moves a timeline track through positions by hand and checks which timelines play, whether the
 * emitter's particles are on, and which particles were asked to fade. The fixture builds one group
 * holding one track; a test sets the keys, calls Start for a group instance, then calls
 * UpdateTrack or PreviewUpdateTrack. The instance keeps its last position and its running
 * timelines, so the result of an update depends on the updates before it. Fade requests arrive
 * through a hook set shared by the whole process, which the fixture swaps for the length of a
 * test.
 */
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackVorl.h"

#include "Platform/Engine/Emitter.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Tests/Development/Src/VFX/Vorl/VorlTestKit.h"
#include "Tests/Platform/Engine/ParticleTestKit.h"

#include <gtest/gtest.h>

namespace
{
// The particle kit's level maker, for a system made beside the timelines.
struct FMatineeParticleKit : FParticleTest
{
    using FParticleTest::MakeLevel;
};

// Timelines of one test track over one second, played by a track on an
// emitter group actor whose system spawns nothing and never ends by itself
// (or, with a duration, ends after it). The particles' fade requests are
// recorded.
class QuorInterpTrackVorlTest : public FVorlTest
{
protected:
    void SetUp() override
    {
        FVorlTest::SetUp();
        // The hooks are one shared object reached by reference, so the old set is copied out
        // first. The lambda below captures this fixture and must not stay installed after it.
        SavedHooks = GetParticleSystemHooks();
        GetParticleSystemHooks().FadeEmitters = [this](UParticleSystemComponent* C) { Faded.push_back(C); };
        Asset = MakeVorl(VorlText("VT_Matinee", 1.0f, {{"VorlTestTrack", "A", VORLTRACK_Enabled, 0.0f, 1.0f}}));
        Group = Keep(ConstructObject<UInterpGroup>());
        Track = ConstructObject<UInterpTrackQuorPlayVorl>(Group);
        Track->Vorl = Asset;
        Group->InterpTracks.push_back(Track);
        Emitter = Keep(ConstructObject<AEmitter>());
        // Needs Emitter to exist already: MakeParticles uses it as the component's outer and
        // writes to its ParticleSystemComponent.
        Particles = MakeParticles(0);
    }
    void TearDown() override
    {
        // Put back before the base tear-down, so that a fade request made during it cannot reach
        // Faded.
        GetParticleSystemHooks() = SavedHooks;
        FVorlTest::TearDown();
    }
    // Builds a system with one emitter and one LOD level and hangs a component for it on Emitter.
    // Loops 0 runs without end, 1 is over after 0.5 s. A second call replaces the emitter's
    // component, so the caller must also store the result in Particles, or the checks would watch
    // the old one.
    UParticleSystemComponent* MakeParticles(int32 Loops)
    {
        auto* System = Keep(ConstructObject<UParticleSystem>());
        auto* SpriteEmitter = ConstructObject<UParticleSpriteEmitter>(System);
        FEmitterSpec Spec;
        Spec.Loops = Loops;
        Spec.Duration = 0.5f;
        SpriteEmitter->LODLevels.push_back(FMatineeParticleKit::MakeLevel(SpriteEmitter, Spec));
        System->Emitters.push_back(SpriteEmitter);
        System->PostLoad();
        auto* Component = Keep(ConstructObject<UParticleSystemComponent>(Emitter));
        // Switched off before the template is set, so that particles seen running were turned on
        // by the track.
        Component->bAutoActivate = false;
        Component->SetTemplate(System);
        Emitter->ParticleSystemComponent = Component;
        return Component;
    }
    // Makes a new group instance on the actor, which may be null, and returns the instance of
    // track 0. GrInst is overwritten, so a test that wants the earlier instance ended must do that
    // before it calls this again.
    UInterpTrackInstQuorPlayVorl* Start(AActor* On)
    {
        GrInst = Keep(ConstructObject<UInterpGroupInst>());
        GrInst->InitGroupInst(Group, On);
        return Cast<UInterpTrackInstQuorPlayVorl>(GrInst->TrackInst[0]);
    }
    // The index is checked first, so asking before a timeline has started gives null instead of
    // reading past the array.
    static UVFXVorlComponent* Play(UInterpTrackInstQuorPlayVorl* Inst, size_t Index)
    {
        return Index < Inst->VorlComponents.size() ? Cast<UVFXVorlComponent>(Inst->VorlComponents[Index])
                                                   : nullptr;
    }
    // Stores the list as written, without sorting, so tests give their keys in time order.
    void Keys(std::initializer_list<FQuorVorlTrackKey> List) { Track->VorlKeys = List; }
    // Active but hidden particles count as off. A false answer does not tell which flag is clear;
    // ExpectParticles checks them one by one.
    bool ParticlesOn() const { return Particles->bIsActive && Particles->bDisp; }
    // On: active and shown; off: hidden and stopped. Either way the hidden
    // pause is clear.
    void ExpectParticles(bool bOn, float Position) const
    {
        EXPECT_EQ(Particles->bIsActive, bOn) << Position;
        EXPECT_EQ(Particles->bDisp, bOn) << Position;
        EXPECT_FALSE(Particles->bHiddenPause) << Position;
    }

    UVFXVorl* Asset = nullptr;
    UInterpGroup* Group = nullptr;
    UInterpTrackQuorPlayVorl* Track = nullptr;
    // Null until Start.
    UInterpGroupInst* GrInst = nullptr;
    AEmitter* Emitter = nullptr;
    UParticleSystemComponent* Particles = nullptr;
    FParticleSystemHooks SavedHooks;
    // One entry per request, so a repeated request for the same component shows as a larger size.
    TArray<UParticleSystemComponent*> Faded;
};

TEST_F(QuorInterpTrackVorlTest, NewKeysTakeTheInstancesActionInTimeOrder)
{
    UInterpTrackInstQuorPlayVorl* Inst = Start(Emitter);
    // -1 lies below a key at 0, so the first update to 0 or later passes that key.
    EXPECT_EQ(Inst->LastUpdatePosition, -1.0f);
    // The key takes the instance's current NewKeyAction, here still QVK_Start. The fade key added
    // next goes in front of it, so the start key ends up at index 1.
    EXPECT_EQ(Track->AddKeyframe(2.0f, Inst, 0), 0);
    Inst->NewKeyAction = QVK_Fade;
    EXPECT_EQ(Track->AddKeyframe(2.0f, Inst, 0), 0); // before the equal time
    EXPECT_EQ(Track->VorlKeys[0].Action, QVK_Fade);
    EXPECT_EQ(Track->VorlKeys[1].Action, QVK_Start);
    EXPECT_EQ(Track->AddKeyframe(1.0f, nullptr, 0), INDEX_NONE);
    EXPECT_EQ(Track->DuplicateKeyframe(5, 1.0f), INDEX_NONE);
    float Snapped = 0.0f;
    // The nearest key to 0 is at 2, which also shows that the two refused calls above left no key
    // at 1.
    EXPECT_TRUE(Track->GetClosestSnapPosition(0.0f, {}, Snapped));
    EXPECT_EQ(Snapped, 2.0f);
    EXPECT_TRUE(Track->AllowStaticActors());
}

TEST_F(QuorInterpTrackVorlTest, StartAndStopKeysRunTheTimelineAndTheParticles)
{
    Keys({{1.0f, QVK_Start}, {3.0f, QVK_Stop}});
    UInterpTrackInstQuorPlayVorl* Inst = Start(Emitter);
    Particles->bHiddenPause = true; // the start clears it
    const struct
    {
        float Position;
        size_t Plays;
        bool bParticles;
    } Steps[] = {{0.0f, 0, false}, {0.5f, 0, false}, {1.0f, 1, true}, {2.0f, 1, true}, {3.0f, 0, false},
                 {4.0f, 0, false}};
    UVFXVorlComponent* Started = nullptr;
    for (const auto& S : Steps)
    {
        Track->UpdateTrack(S.Position, Inst, false);
        EXPECT_EQ(Inst->VorlComponents.size(), S.Plays) << S.Position;
        // Before the start key the hidden pause set above may still be on, and ExpectParticles
        // would fail on it.
        if (S.Position >= 1.0f)
            ExpectParticles(S.bParticles, S.Position);
        else
            EXPECT_FALSE(ParticlesOn()) << S.Position;
        EXPECT_EQ(Inst->LastUpdatePosition, S.Position);
        // Remembers the component seen at 1.0, because from 3.0 on the list is empty and the last
        // check could not reach it.
        if (!Started)
            Started = Play(Inst, 0);
    }
    ASSERT_NE(Started, nullptr);
    EXPECT_TRUE(Started->IsStopped());
}

TEST_F(QuorInterpTrackVorlTest, ScrubbingBackEndsEverythingAndPlayingOnStartsAgain)
{
    Keys({{1.0f, QVK_Start}});
    UInterpTrackInstQuorPlayVorl* Inst = Start(Emitter);
    Track->PreviewUpdateTrack(2.0f, Inst); // no interp action: a jump
    UVFXVorlComponent* First = Play(Inst, 0);
    ASSERT_NE(First, nullptr);
    Track->PreviewUpdateTrack(0.5f, Inst);
    EXPECT_TRUE(First->IsStopped());
    EXPECT_TRUE(Inst->VorlComponents.empty());
    EXPECT_FALSE(ParticlesOn());
    // The jump left the last position at 0.5, so going to 1.5 passes the key at 1.0 again and
    // makes a new component.
    Track->UpdateTrack(1.5f, Inst, false);
    ASSERT_EQ(Inst->VorlComponents.size(), 1u);
    EXPECT_NE(Play(Inst, 0), First);
    EXPECT_TRUE(ParticlesOn());

    // A plain update backwards is not a jump: nothing ends.
    Track->UpdateTrack(0.5f, Inst, false);
    EXPECT_EQ(Inst->VorlComponents.size(), 1u);
}

TEST_F(QuorInterpTrackVorlTest, AKeyAtZeroFiresAgainAfterAJumpBack)
{
    Keys({{0.0f, QVK_Start}});
    UInterpTrackInstQuorPlayVorl* Inst = Start(Emitter);
    Track->UpdateTrack(0.0f, Inst, false);
    EXPECT_EQ(Inst->VorlComponents.size(), 1u);
    Track->UpdateTrack(1.0f, Inst, false);
    // A key fires when last < time <= new, so with a last position of 0 this key could not fire;
    // after a jump back the search has to begin below 0. The size stays 1, not 2, because the old
    // timeline is ended first.
    Track->UpdateTrack(0.0f, Inst, true);
    EXPECT_EQ(Inst->VorlComponents.size(), 1u); // ended, and the key at 0 fired again
    EXPECT_EQ(Inst->LastUpdatePosition, 0.0f);
}

TEST_F(QuorInterpTrackVorlTest, AFadeLetsGoOfItsTimelinesSoAStopLeavesThemRunning)
{
    // A timeline that loops until it is faded, then plays its track to the
    // end (1 s), well before its length.
    Track->Vorl = MakeVorl(VorlText("VT_MatineeLoop", 10.0f,
                                    {{"VorlTestTrack", "A", VORLTRACK_Enabled | VORLTRACK_Loop, 0.0f, 1.0f,
                                      "LoopStart=0.25\nLoopEnd=0.5\n"}}));
    ASSERT_NE(Track->Vorl, nullptr);
    Keys({{1.0f, QVK_Start}, {2.0f, QVK_Fade}, {3.0f, QVK_Stop}});
    UInterpTrackInstQuorPlayVorl* Inst = Start(Emitter);
    Track->UpdateTrack(1.0f, Inst, false);
    UVFXVorlComponent* Fading = Play(Inst, 0);
    ASSERT_NE(Fading, nullptr);
    // The looping flag belongs to the timeline's instance, so there must be one before index 0 is
    // read.
    ASSERT_EQ(Fading->GetInstances().size(), 1u);
    EXPECT_TRUE(Fading->GetInstances()[0]->IsLooping());
    EXPECT_TRUE(Faded.empty());

    Track->UpdateTrack(2.0f, Inst, false);
    EXPECT_TRUE(Inst->VorlComponents.empty());
    EXPECT_FALSE(Fading->GetInstances()[0]->IsLooping()); // faded out: it ends by itself
    ASSERT_EQ(Faded.size(), 1u);                          // the particles were asked to fade
    EXPECT_EQ(Faded[0], Particles);
    ExpectParticles(true, 2.0f); // and stay on while they fade

    // The fade took the timeline out of VorlComponents while it was still playing. The stop key
    // therefore finds nothing to stop, yet it still turns the particles off.
    Track->UpdateTrack(3.0f, Inst, false);
    EXPECT_FALSE(Fading->IsStopped());
    ExpectParticles(false, 3.0f);
    EXPECT_EQ(Faded.size(), 1u);
    int32 Frames = 0;
    // 40 frames of 0.125 s make 5 s, half the timeline's 10 s length, so stopping inside the loop
    // means it ended early because of the fade.
    for (; Frames < 40 && !Fading->IsStopped(); ++Frames)
        Frame(Fading, 0.125f);
    EXPECT_TRUE(Fading->IsStopped()); // ended by itself
    EXPECT_LT(Frames, 40);
}

TEST_F(QuorInterpTrackVorlTest, AFadeWithoutAnEmitterGroupActorAsksNoParticlesToFade)
{
    Keys({{0.0f, QVK_Start}, {1.0f, QVK_Fade}});
    UInterpTrackInstQuorPlayVorl* Inst = Start(Keep(ConstructObject<AActor>()));
    Track->UpdateTrack(0.0f, Inst, false);
    EXPECT_EQ(Inst->VorlComponents.size(), 1u);
    Track->UpdateTrack(1.0f, Inst, false);
    EXPECT_TRUE(Inst->VorlComponents.empty());
    EXPECT_TRUE(Faded.empty());
    EXPECT_FALSE(ParticlesOn()); // the emitter's particles were never the track's
}

TEST_F(QuorInterpTrackVorlTest, FinishedTimelinesAndCompletedParticlesAreSweptWithoutAKey)
{
    Particles = MakeParticles(1); // one loop of 0.5 s
    Keys({{1.0f, QVK_Start}});
    UInterpTrackInstQuorPlayVorl* Inst = Start(Emitter);
    Track->UpdateTrack(1.0f, Inst, false);
    UVFXVorlComponent* Started = Play(Inst, 0);
    ASSERT_NE(Started, nullptr);
    EXPECT_TRUE(ParticlesOn());
    // Both are run past their ends by hand: 2 s for the 1 s timeline, 1 s for the 0.5 s particles.
    Frame(Started, 2.0f);
    Particles->Tick(1.0f);
    ASSERT_TRUE(Started->IsFinished(nullptr));
    // No key lies between 1.0 and 1.5, so what is cleared here is cleared by the update itself.
    Track->UpdateTrack(1.5f, Inst, false);
    EXPECT_TRUE(Inst->VorlComponents.empty());
    EXPECT_TRUE(Started->IsStopped());
    EXPECT_FALSE(ParticlesOn());
}

TEST_F(QuorInterpTrackVorlTest, OnlyPawnsAndSkeletalMeshActorsKeepTheDefaultBone)
{
    Keys({{0.0f, QVK_Start}});
    const FName DefaultBone = FVorlPlayParam().BoneName;
    struct FCase
    {
        const char* What;
        AActor* Owner;
        FName Bone;
    };
    const FCase Cases[] = {
        {"no owner", nullptr, DefaultBone},
        {"pawn", Keep(ConstructObject<APawn>()), DefaultBone},
        {"skeletal mesh actor", Keep(ConstructObject<ASkeletalMeshActor>()), DefaultBone},
        {"other actor", Keep(ConstructObject<AActor>()), FName()},
    };
    for (const FCase& C : Cases)
    {
        // The group instance has no actor in these cases, so the caster has to come from
        // OwnerActor.
        Track->OwnerActor = C.Owner;
        UInterpTrackInstQuorPlayVorl* Inst = Start(nullptr);
        Track->UpdateTrack(0.0f, Inst, false);
        UVFXVorlComponent* Started = Play(Inst, 0);
        ASSERT_NE(Started, nullptr) << C.What;
        EXPECT_EQ(Started->GetPlayParam().Caster, C.Owner) << C.What;
        EXPECT_EQ(Started->GetPlayParam().BoneName, C.Bone) << C.What;
        // Ends this case's timeline before the next Start overwrites GrInst.
        GrInst->TermGroupInst(true);
        EXPECT_TRUE(Started->IsStopped()) << C.What;
    }
}

TEST_F(QuorInterpTrackVorlTest, WithoutATimelineAssetStartOnlySwitchesTheParticles)
{
    Track->Vorl = Keep(ConstructObject<UInterpGroup>()); // not a timeline
    Keys({{0.0f, QVK_Start}, {1.0f, 7}});
    UInterpTrackInstQuorPlayVorl* Inst = Start(Emitter);
    Track->UpdateTrack(0.0f, Inst, false);
    EXPECT_TRUE(Inst->VorlComponents.empty());
    EXPECT_TRUE(ParticlesOn());
    Track->UpdateTrack(1.0f, Inst, false); // an unknown action does nothing
    EXPECT_TRUE(ParticlesOn());
    EXPECT_TRUE(Faded.empty());
    // Ending the group turns the particles off although no timeline was started and no stop key
    // exists.
    GrInst->TermGroupInst(true);
    ExpectParticles(false, 1.0f);
}
} // namespace
