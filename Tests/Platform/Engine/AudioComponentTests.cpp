/*
 * Plays short and long test tones through sound cues and steps the audio device by hand, one
 * thirtieth of a second at a time, so that times, fades and gains can be worked out exactly. A
 * test builds a graph of sound nodes, wraps it in a cue, makes a component from it and calls
 * Frames; the device then advances the component, and the test reads its flags, gain, clock or
 * source. The fixture roots the nodes and cues its helpers make until TearDown, which shuts the
 * device down before it releases them.
 */
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/SoundAmbient.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Audio/WaveStreamer.h"
#include "Tests/Platform/Audio/AudioToneFixture.h"
#include "Tests/Platform/Engine/EngineTestTree.h"

namespace
{
// Tests count in these steps: 15 frames are 0.5 s, the length of the short tone. Checks around an
// end stay a frame clear of it, so rounding in the summed time can't decide the result.
constexpr float Frame = 1.0f / 30.0f;

class AudioTest : public FEngineTreeTest
{
protected:
    void SetUp() override
    {
        FEngineTreeTest::SetUp();
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        // MissingCueWarnsOncePerName needs names that have not been warned about yet, so the
        // record is cleared for each test.
        ResetMissingSoundWarnings();
        ASSERT_TRUE(Device.Init(false));
        World = ConstructObject<UWorld>();
        World->AddToRoot();
        Short = MakeWave("tone440_mono"); // 0.5 s
        Long = MakeWave("tone1000_long"); // 7 s
    }
    void TearDown() override
    {
        // The device lists components, so it goes down before the collection below can free them.
        Device.Teardown();
        World->RemoveFromRoot();
        for (UObject* Kept : Keep)
            Kept->RemoveFromRoot();
        UObject::CollectGarbage();
        FEngineTreeTest::TearDown();
    }
    USoundNodeWave* MakeWave(const char* Tone)
    {
        USoundNodeWave* Wave = Hold(ConstructObject<USoundNodeWave>());
        FString Error;
        EXPECT_TRUE(Wave->SetOggData(ReadTone(Tone), Error)) << Error.ToUtf8();
        return Wave;
    }
    // Roots the object so that a garbage collection can't free it during the test, and remembers
    // it so that TearDown can undo the rooting.
    template <class T> T* Hold(T* Obj)
    {
        Obj->AddToRoot();
        Keep.push_back(Obj);
        return Obj;
    }
    USoundCue* Cue(USoundNode* First, const TCHAR* SoundClass = TEXT("SE"))
    {
        USoundCue* C = Hold(ConstructObject<USoundCue>());
        C->FirstNode = First;
        C->SoundClass = FName(SoundClass);
        return C;
    }
    // Count is the number of repeats after the first pass: 2 plays the child three times, 1.5 s
    // for the short tone. A negative Count loops for ever, and LoopCount is then held at 0.
    USoundNodeLooping* Loop(USoundNode* Child, int32 Count = -1)
    {
        USoundNodeLooping* L = Hold(ConstructObject<USoundNodeLooping>());
        L->bLoopIndefinitely = Count < 0;
        L->LoopCount = Max(Count, 0);
        L->ChildNodes = {Child};
        return L;
    }
    void Frames(int32 N)
    {
        for (int32 I = 0; I < N; ++I)
            Device.Update(Frame);
    }
    bool InDevice(UAudioComponent* C) const
    {
        const auto& All = Device.GetComponents();
        return std::find(All.begin(), All.end(), C) != All.end();
    }
    // Reads the first wave instance only. A component without instances gives -1, which can't be
    // mistaken for a silent gain of 0.
    float Gain(UAudioComponent* C) const
    {
        return C->WaveInstances.empty() ? -1.0f : C->WaveInstances[0].Gain;
    }

    FAudioDevice Device;
    UWorld* World = nullptr;
    USoundNodeWave* Short = nullptr;
    USoundNodeWave* Long = nullptr;
    TArray<UObject*> Keep;
};
} // namespace

TEST_F(AudioTest, ComponentPlaysToItsEndAndSetsTheFinishedFlag)
{
    struct FCase
    {
        const char* Name;
        bool bAutoDestroy;
    };
    for (const FCase Case : {FCase{"kept", false}, FCase{"auto-destroy", true}})
    {
        // The third argument says whether to play at once and the fourth whether the sound stops
        // when its owner is destroyed. Here the component is made silent so that its flags can be
        // set before Play.
        UAudioComponent* C = CreateAudioComponent(Cue(Short), nullptr, false, false);
        ASSERT_NE(C, nullptr);
        if (Case.bAutoDestroy)
            C->AudioFlags |= AC_AutoDestroy;
        EXPECT_TRUE(C->IsFinished()) << Case.Name; // made, not yet played
        C->Play();
        EXPECT_TRUE(C->IsPlaying()) << Case.Name;
        EXPECT_FALSE(C->IsFinished()) << Case.Name;
        // 14 frames are 0.467 s, just short of the end; the two frames further down bring it to
        // 0.533 s.
        Frames(14);
        EXPECT_TRUE(C->IsPlaying()) << Case.Name;
        EXPECT_EQ(Device.GetPlayingSourceCount(), 1) << Case.Name;
        Frames(2); // past 0.5 s
        EXPECT_FALSE(C->IsPlaying()) << Case.Name;
        EXPECT_TRUE(C->AudioFlags & AC_Finished) << Case.Name;
        EXPECT_EQ(Device.GetPlayingSourceCount(), 0) << Case.Name;
        // A kept component stays listed after its end and can be played again. With auto-destroy
        // it leaves the list and is marked for killing in the same update.
        EXPECT_EQ(InDevice(C), !Case.bAutoDestroy) << Case.Name;
        EXPECT_EQ(C->IsPendingKill(), Case.bAutoDestroy) << Case.Name;
    }
}

TEST_F(AudioTest, CountedLoopPlaysEveryPassAndEndlessLoopGoesOn)
{
    // Two repeats make three passes, ending at 1.5 s. Frame 44 is at 1.467 s and frame 46 at 1.533
    // s, while the endless loop is still going after 346 frames, about 11.5 s.
    UAudioComponent* Counted = CreateAudioComponent(Cue(Loop(Short, 2)), nullptr, true, false);
    UAudioComponent* Endless = CreateAudioComponent(Cue(Loop(Short)), nullptr, true, false);
    Frames(44); // 1.47 s: the third pass
    EXPECT_TRUE(Counted->IsPlaying());
    Frames(2);
    EXPECT_FALSE(Counted->IsPlaying());
    Frames(300);
    EXPECT_TRUE(Endless->IsPlaying());
}

TEST_F(AudioTest, FadesFollowTheFramesAndFadingToSilenceStops)
{
    UAudioComponent* C = CreateAudioComponent(Cue(Loop(Short)), nullptr, false, false);
    C->PlayWithFadeIn(1.0f, 0.8f);
    EXPECT_FLOAT_EQ(C->GetFadeVolume(), 0.0f);
    Frames(15);
    // Half of the one-second fade has passed, so the volume is half of 0.8. The gain equals it
    // because no other factor differs from 1 here.
    EXPECT_NEAR(C->GetFadeVolume(), 0.4f, 1e-4f);
    EXPECT_NEAR(Gain(C), 0.4f, 1e-4f);
    // 45 frames are 1.5 s, past the end of the fade, and the volume holds at its target.
    Frames(30);
    EXPECT_FLOAT_EQ(C->GetFadeVolume(), 0.8f);

    // To a low level it keeps playing there.
    C->FadeOut(0.5f, 0.01f);
    Frames(30);
    EXPECT_TRUE(C->IsPlaying());
    EXPECT_FLOAT_EQ(C->GetFadeVolume(), 0.01f);

    // To silence it stops when the fade ends; with no time, at once.
    C->FadeOut(0.5f, 0.0f);
    Frames(7);
    EXPECT_TRUE(C->IsPlaying());
    // The fade is linear and starts from the current 0.01, not from full volume: 7 of its 15
    // frames leave 8/15, about 0.0053.
    EXPECT_NEAR(C->GetFadeVolume(), 0.01f * (1.0f - 7.0f / 15.0f), 1e-4f);
    Frames(9);
    EXPECT_FALSE(C->IsPlaying());
    EXPECT_TRUE(C->IsFinished());

    C->Play();
    // No frame is run after this call, so the stop has to happen inside FadeOut.
    C->FadeOut(0.0f, 0.0f);
    EXPECT_FALSE(C->IsPlaying());
}

TEST_F(AudioTest, GainMultipliesClassChainVolumesLevelsAndMultipliers)
{
    UAudioComponent* Music = CreateAudioComponent(Cue(Loop(Short), TEXT("BGM")), nullptr, true, false);
    UAudioComponent* Menu = CreateAudioComponent(Cue(Loop(Short), TEXT("MenuSE")), nullptr, true, false);
    Music->VolumeMultiplier = 0.5f;
    ASSERT_TRUE(Device.SetSoundClassVolume(FName(TEXT("ConfigMusic")), 0.5f));
    ASSERT_TRUE(Device.SetSoundClassVolume(FName(TEXT("ConfigMain")), 0.8f));
    Frames(1);
    // The component's own 0.5, ConfigMusic's 0.5 and ConfigMain's 0.8 multiply to 0.2. The menu
    // sound is reached by ConfigMain alone and keeps 0.8.
    EXPECT_NEAR(Gain(Music), 0.5f * 0.5f * 0.8f, 1e-5f);
    EXPECT_NEAR(Gain(Menu), 0.8f, 1e-5f);

    // The game's dip sets the levels of every class that is not fixed, but its own.
    for (FSoundClassEntry& Class : Device.GetSoundClasses())
        if (!Class.bFixed && Class.Name != FName(TEXT("MenuSE")))
            Class.Level = 0.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(Gain(Music), 0.0f);
    EXPECT_NEAR(Gain(Menu), 0.8f, 1e-5f);
    // Level and volume are separate factors: the dip silences the music through Level, while the
    // volume that was set reads back unchanged.
    EXPECT_FLOAT_EQ(Device.GetSoundClassVolume(FName(TEXT("ConfigMusic"))), 0.5f);

    // Unknown classes read as full volume and refuse changes.
    EXPECT_FLOAT_EQ(Device.GetSoundClassVolume(FName(TEXT("NoSuchClass"))), 1.0f);
    EXPECT_FALSE(Device.SetSoundClassVolume(FName(TEXT("NoSuchClass")), 0.2f));
    EXPECT_FALSE(Device.SetSoundClassLevel(FName(TEXT("NoSuchClass")), 0.2f));
}

// Game pause holds what is paused with the game; menu sounds and voices sound on.
TEST_F(AudioTest, PauseHoldsComponentsPausedWithTheGameOrByTheirOwner)
{
    AActor* Paused = World->SpawnActor<AActor>();
    struct FCase
    {
        const char* Name;
        bool bClearGamePause;
        AActor* Owner;
        bool bOwnPause;
        bool bDeviceInactive;
        bool bExpectHeld;
    };
    // Each row sets up at most one reason to hold the sound. The first two rows differ only in the
    // AC_PausedWithGame flag: with it cleared, the menu sound runs through its ten frames although
    // the device is inactive.
    const FCase Cases[] = {
        {"world sound, game paused", false, nullptr, false, true, true},
        {"menu sound, game paused", true, nullptr, false, true, false},
        {"world sound, game running", false, nullptr, false, false, false},
        {"owner's sound paused", true, Paused, false, false, true},
        {"component paused", true, nullptr, true, false, true},
    };
    for (const FCase& Case : Cases)
    {
        // Set in every case, but it reaches only the row whose component has this actor as its
        // owner.
        Paused->bAudioPaused = true;
        UAudioComponent* C = CreateAudioComponent(Cue(Loop(Short)), Case.Owner, true, false);
        // Components are made with this flag set, so a sound has to opt out of the game's pause.
        if (Case.bClearGamePause)
            C->AudioFlags &= ~AC_PausedWithGame;
        C->SetPaused(Case.bOwnPause);
        Device.SetActive(!Case.bDeviceInactive);
        Frames(10);
        // A held sound keeps its clock at 0 yet still counts as playing; one that is not held
        // reaches 10/30 s.
        EXPECT_FLOAT_EQ(C->GetPlaybackTime(), Case.bExpectHeld ? 0.0f : 10.0f * Frame) << Case.Name;
        EXPECT_TRUE(C->IsPlaying()) << Case.Name;
        // Lifts all three kinds of pause, after which a single frame must move the clock on.
        Device.SetActive(true);
        Paused->bAudioPaused = false;
        C->SetPaused(false);
        Frames(1);
        EXPECT_GT(C->GetPlaybackTime(), 0.0f) << Case.Name;
        C->Stop();
    }
}

TEST_F(AudioTest, FullBudgetDropsTheQuietestButNeverAnAlwaysPlaySound)
{
    const int32 Budget = Device.GetMaxChannels();
    USoundCue* Looping = Cue(Loop(Short));
    TArray<UAudioComponent*> All;
    // Volumes rise from 0.10 in steps of 0.01. With the voice there are three more sounds than
    // channels, so three must go without a source.
    for (int32 I = 0; I < Budget + 2; ++I)
    {
        UAudioComponent* C = CreateAudioComponent(Looping, nullptr, true, false);
        C->VolumeMultiplier = 0.1f + 0.01f * float(I); // 0 and 1 are the quietest
        All.push_back(C);
    }
    UAudioComponent* Voice = CreateAudioComponent(Looping, nullptr, false, false);
    // The voice is made without playing so that the flag is in place before Play. At 0.01 it is
    // the quietest of all and would be dropped first without it.
    Voice->AudioFlags |= AC_AlwaysPlay;
    Voice->Play();
    Voice->VolumeMultiplier = 0.01f;
    Frames(1);
    EXPECT_EQ(Device.GetPlayingSourceCount(), Budget);
    // Indexing the first instance relies on a dropped component keeping its wave instance; only
    // its Source is INDEX_NONE.
    const auto HasSource = [](UAudioComponent* C) { return C->WaveInstances[0].Source != INDEX_NONE; };
    EXPECT_TRUE(HasSource(Voice));
    EXPECT_FALSE(HasSource(All[0]));
    EXPECT_FALSE(HasSource(All[1]));
    // The voice takes one channel in spite of its volume, which pushes out the third quietest
    // sound as well.
    EXPECT_FALSE(HasSource(All[2]));
    EXPECT_TRUE(HasSource(All[3]));
    // A dropped sound keeps its clock and takes a source once one is free.
    EXPECT_FLOAT_EQ(All[1]->GetPlaybackTime(), Frame);
    // Stopping the loudest loop and the voice frees two channels. They go to 1 and 2, the louder
    // of the three waiting, and 0 still has none.
    All.back()->Stop();
    Voice->Stop();
    Frames(1);
    EXPECT_TRUE(HasSource(All[1]));
    EXPECT_TRUE(HasSource(All[2]));
    EXPECT_FALSE(HasSource(All[0]));
}

TEST_F(AudioTest, CueDurationFollowsItsGraph)
{
    USoundNodeRandom* Random = Hold(ConstructObject<USoundNodeRandom>());
    Random->ChildNodes = {Short, Long};
    USoundNodeMixer* Mixer = Hold(ConstructObject<USoundNodeMixer>());
    // The mixer lasts as long as its longest input: four passes of 0.5 s against a single one, so
    // 2 s.
    Mixer->ChildNodes = {Loop(Short, 3), Short};
    USoundNodeAttenuation* Atten = Hold(ConstructObject<USoundNodeAttenuation>());
    Atten->ChildNodes = {Short};
    struct FCase
    {
        const char* Name;
        USoundNode* First;
        float Duration;
        bool bLooping;
    };
    // A counted loop has a finite length, (3 + 1) * 0.5 = 2 s, and still reports itself as
    // looping. The random node reports its longest choice, whichever one would be played.
    const FCase Cases[] = {
        {"wave", Short, 0.5f, false},
        {"counted loop", Loop(Short, 3), 2.0f, true},
        {"endless loop", Loop(Short), GIndefinitelyLoopingDuration, true},
        {"random: the longest", Random, 7.0f, false},
        {"mixer: the longest; a looping input loops", Mixer, 2.0f, true},
        {"attenuated", Atten, 0.5f, false},
        {"no node", nullptr, 0.0f, false},
    };
    for (const FCase& Case : Cases)
    {
        USoundCue* C = Cue(Case.First);
        EXPECT_NEAR(C->GetCueDuration(), Case.Duration, 1e-4f) << Case.Name;
        EXPECT_EQ(C->IsLooping(), Case.bLooping) << Case.Name;
    }
    // A looping node below the first node's children is not looked for.
    EXPECT_FALSE(Cue(Atten)->IsLooping());
}

TEST_F(AudioTest, CueThatLoopsOntoItselfWarnsOnceAndPlaysNothing)
{
    USoundNodeMixer* Mixer = Hold(ConstructObject<USoundNodeMixer>());
    USoundNodeLooping* Looping = Loop(Mixer);
    // Closes the circle: the loop's child is the mixer, and the mixer's second child is the loop.
    // The wave beside it would be playable, but the whole cue is refused.
    Mixer->ChildNodes = {Short, Looping};
    USoundCue* Bad = Cue(Looping);
    FLogCapture Warnings;
    EXPECT_FLOAT_EQ(Bad->GetCueDuration(), 0.0f);
    UAudioComponent* C = CreateAudioComponent(Bad, nullptr, true, false);
    EXPECT_FALSE(C->IsPlaying());
    EXPECT_TRUE(C->IsFinished());
    EXPECT_EQ(Device.GetPlayingSourceCount(), 0);
    // Both the duration query and the attempt to play meet the circle, yet only one warning is
    // logged.
    ASSERT_EQ(Warnings.Lines.size(), 1u);
    EXPECT_NE(Warnings.Lines[0].find("loops onto itself"), std::string::npos);
}

TEST_F(AudioTest, AttenuationFadesWithDistanceFromTheListener)
{
    USoundNodeAttenuation* Atten = Hold(ConstructObject<USoundNodeAttenuation>());
    Atten->RadiusMin = 100.0f;
    Atten->RadiusMax = 300.0f;
    Atten->ChildNodes = {Loop(Short)};
    Device.SetListener(FVector(1000.0f, 0.0f, 0.0f), FRotator());
    struct FCase
    {
        float Distance;
        float Gain;
    };
    // Full gain up to RadiusMin, none beyond RadiusMax and a straight line between: at 200 it is
    // (300 - 200) / (300 - 100) = 0.5.
    for (const FCase Case : {FCase{50.0f, 1.0f}, FCase{200.0f, 0.5f}, FCase{400.0f, 0.0f}})
    {
        // Offset from the listener along Y only, so the distance is exactly Case.Distance.
        // Measured from the origin, every case would lie beyond RadiusMax and be silent.
        const FVector At(1000.0f, Case.Distance, 0.0f);
        UAudioComponent* C = CreateAudioComponent(Cue(Atten), nullptr, true, false, &At);
        Frames(1);
        EXPECT_NEAR(Gain(C), Case.Gain, 1e-4f) << Case.Distance;
        // Not spatialised, it is heard at the listener.
        C->AudioFlags &= ~AC_AllowSpatialization;
        Frames(1);
        // The distance now counts as zero, so even the case at 400 that was silent is heard in
        // full.
        EXPECT_FLOAT_EQ(Gain(C), 1.0f) << Case.Distance;
        C->Stop();
    }
}

TEST_F(AudioTest, OwnersLocationIsFollowedAndItsDestructionStopsOrLeavesTheSound)
{
    AActor* Stopper = World->SpawnActor<AActor>();
    AActor* Leaver = World->SpawnActor<AActor>();
    // Gives the device a location for each owner, so the two sounds can be told apart by where
    // they are.
    Device.SetOwnerLocationSource(
        [&](const AActor* A, FVector& Out)
        {
            Out = A == Stopper ? FVector(1.0f, 2.0f, 3.0f) : FVector(4.0f, 5.0f, 6.0f);
            return true;
        });
    USoundCue* Looping = Cue(Loop(Short));
    UAudioComponent* Stopped = CreateAudioComponent(Looping, Stopper, true, true);
    UAudioComponent* Left = CreateAudioComponent(Looping, Leaver, true, false);
    EXPECT_EQ(Stopped->GetSoundLocation(), FVector(1.0f, 2.0f, 3.0f));
    // The search matches both owner and cue. The next line asks for a newly made cue that no
    // component plays and gets an empty list.
    EXPECT_EQ(FindAudioComponents(Leaver, Looping), TArray<UAudioComponent*>{Left});
    EXPECT_TRUE(FindAudioComponents(Leaver, Cue(Short)).empty());

    World->DestroyActor(Stopper);
    World->DestroyActor(Leaver);
    // The components are checked after an update has followed the destruction of their owners.
    Frames(1);
    EXPECT_FALSE(Stopped->IsPlaying());
    EXPECT_TRUE(Left->IsPlaying());
    EXPECT_EQ(Left->Owner, nullptr);
    // With its owner gone the sound has nothing to follow and stays at the last location it was
    // given.
    EXPECT_EQ(Left->GetSoundLocation(), FVector(4.0f, 5.0f, 6.0f));
}

TEST_F(AudioTest, LongWavesStreamFromTheDecodeThread)
{
    UAudioComponent* Music = CreateAudioComponent(Cue(Loop(Long), TEXT("BGM")), nullptr, true, false);
    Frames(1);
    // Without an output there is no stream to look at, so the rest of the test is skipped instead
    // of failing.
    if (!Device.GetBackend())
        GTEST_SKIP() << "no output";
    ASSERT_EQ(Music->WaveInstances.size(), 1u);
    EXPECT_NE(Music->WaveInstances[0].Stream, nullptr);
    EXPECT_EQ(Device.GetStreamer()->GetStreamCount(), 1);
    Music->Stop();
    // Stop gives the stream back at once, with no update in between.
    EXPECT_EQ(Device.GetStreamer()->GetStreamCount(), 0);
}

TEST_F(AudioTest, AmbientSoundPlaysFromBeginPlayAndStopsWithItsActor)
{
    // Spawning alone makes no component. The cue is assigned afterwards, and BeginPlay then
    // creates the component and starts it.
    AAmbientSound* Ambient = Cast<AAmbientSound>(World->SpawnActor(AAmbientSound::StaticClass()));
    ASSERT_NE(Ambient, nullptr);
    EXPECT_EQ(Ambient->AudioComponent, nullptr); // no cue, nothing to play
    Ambient->SoundCue = Cue(Loop(Short), TEXT("Ambient"));
    Ambient->BeginPlay();
    ASSERT_NE(Ambient->AudioComponent, nullptr);
    EXPECT_TRUE(Ambient->AudioComponent->IsPlaying());
    EXPECT_TRUE(Ambient->bHasAudio);
    World->DestroyActor(Ambient);
    Frames(1);
    EXPECT_FALSE(Ambient->AudioComponent->IsPlaying());
}

TEST_F(AudioTest, MissingCueWarnsOncePerName)
{
    FLogCapture Warnings;
    EXPECT_EQ(LoadSoundCue(TEXT("SE_NOWHERE_00"), TEXT("SE_A")), nullptr);
    EXPECT_EQ(LoadSoundCue(TEXT("SE_NOWHERE_00"), TEXT("SE_A")), nullptr);
    // Differs from the first two only in the second name, so the warning is remembered for the
    // pair and not for the first name alone.
    EXPECT_EQ(LoadSoundCue(TEXT("SE_NOWHERE_00"), TEXT("SE_B")), nullptr);
    TArray<std::string> Mine;
    // Other warnings may be logged as well, so only lines about sound cues are kept. Each is cut
    // right after " not found", whose ten characters are the 10 added, so any text that follows
    // doesn't matter.
    for (const std::string& Line : Warnings.Lines)
        if (Line.rfind("Sound cue ", 0) == 0)
            Mine.push_back(Line.substr(0, Line.find(" not found") + 10));
    EXPECT_EQ(Mine, (TArray<std::string>{"Sound cue SE_NOWHERE_00.SE_A not found",
                                         "Sound cue SE_NOWHERE_00.SE_B not found"}));
}

TEST_F(AudioTest, NoSoundOpensNothingAndMakesNoComponents)
{
    // SetUp has already opened the device, so it is closed before being started again without
    // sound. The fixture's TearDown then calls Teardown on a device whose Init returned false.
    Device.Teardown();
    EXPECT_FALSE(Device.Init(true));
    EXPECT_EQ(GetAudioDevice(), nullptr);
    // Callers get null instead of a silent component, so they have to check the result before
    // using it.
    EXPECT_EQ(CreateAudioComponent(Cue(Short), nullptr, true, false), nullptr);
    EXPECT_TRUE(FindAudioComponents(nullptr).empty());
    Device.Update(Frame); // answers as silent
    EXPECT_EQ(Device.GetCapabilities(), 0u);
}
