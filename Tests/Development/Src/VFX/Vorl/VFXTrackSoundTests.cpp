// The sound, weapon sound and voice flag tracks over the audio device on
// OpenAL Soft's null output.
#include "Development/Src/VFX/Vorl/VFXTrackSound.h"
#include "Development/Src/VFX/Vorl/VFXUnitWeapon.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/SoundCue.h"
#include "Tests/Development/Src/VFX/Vorl/BattleTrackTestKit.h"
#include "Tests/Development/Src/VFX/Vorl/VorlResourceTestKit.h"

#include <algorithm>
#include <set>

namespace
{
// Plays a two-track timeline, a point track "A" and the sound track "S" under test, and follows
// the audio component that S makes in a real device. Cues are built in memory from waves that have
// a length. A test calls Play, sets the cue or the loaded names, then runs the first frame, since
// the sound is made on that update. After the stop, tests read the component itself and the
// device's list to see whether the sound was cut, is fading or plays on. The derived weapon
// fixture adds sheet rows and pawn weapon slots, from which the cue's name is built.
class VFXTrackSoundTest : public FVorlBattleTrackTest
{
protected:
    void SetUp() override
    {
        // Timelines name their track classes as text, so each class is requested once here to
        // exist before any text refers to it.
        for (UClass* Class :
             {UVFXTrackSound::StaticClass(), UVFXTrackInstanceSound::StaticClass(),
              UVFXTrackSoundWeapon::StaticClass(), UVFXTrackInstanceSoundWeapon::StaticClass(),
              UVFXTrackVoiceFlag::StaticClass(), UVFXTrackInstanceVoiceFlag::StaticClass()})
            (void)Class;
        FVorlBattleTrackTest::SetUp();
        // A failure here is fatal to the test: its body is skipped, but TearDown still runs.
        ASSERT_TRUE(Device.Init(false));
        // The mute switch is global, so it is cleared at both ends of each test and a muting test
        // cannot affect its neighbours.
        VorlSound_SetMuted(false);
    }
    void TearDown() override
    {
        VorlSound_SetMuted(false);
        Device.Teardown();
        FVorlBattleTrackTest::TearDown();
    }

    // Gives the wave a length and nothing else; the length decides when a cue ends and how long a
    // waiting track holds.
    USoundNodeWave* Wave(float Seconds)
    {
        auto* W = Keep(ConstructObject<USoundNodeWave>());
        W->Duration = Seconds;
        return W;
    }
    // Wraps one child in a node of type T. Nested calls build a chain from the inside out, which
    // lets a test put a loop at a chosen depth.
    template <class T> T* Node(USoundNode* Child)
    {
        auto* N = Keep(ConstructObject<T>());
        N->ChildNodes = {Child};
        return N;
    }
    USoundCue* Cue(USoundNode* First)
    {
        auto* C = Keep(ConstructObject<USoundCue>());
        C->FirstNode = First;
        return C;
    }
    USoundCue* OneShot(float Seconds = 1.0f) { return Cue(Wave(Seconds)); }
    // The loop is the cue's first node, the plainest form that the tracks treat as looping.
    USoundCue* Looping() { return Cue(Node<USoundNodeLooping>(Wave(1.0f))); }

    // A play of track "S" of Kind over [0, End] in a 2 s timeline, following
    // point track "A" (unless bNoPoint), with the property lines Props.
    UVFXVorlComponent* Play(const char* Kind, const std::string& Props, float End = 0.5f,
                            bool bNoPoint = false)
    {
        // Props must hold whole property lines, each with its newline, because they are appended
        // straight after the point's line.
        const std::string Lines = (bNoPoint ? std::string() : "        LocationPoint=A\n") + Props;
        // The order of the two tracks matters: "A" becomes Tracks[0] and "S" Tracks[1], the index
        // SoundTrack and the voice flag test use.
        Asset = MakeVorl(VorlText("VT_Sound", 2.0f,
                                  {{"VorlTestTrack", "A", VORLTRACK_Enabled, 0.0f, 2.0f},
                                   {Kind, "S", VORLTRACK_Enabled, 0.0f, End, Lines}}));
        return Asset ? PlayVorl(Asset, Request()) : nullptr;
    }
    // Null when S is of another kind, as the cast then fails; the mute test uses this to set a cue
    // only where there is one.
    UVFXTrackSound* SoundTrack() const { return Cast<UVFXTrackSound>(Asset->Tracks[1]); }
    // Tries both instance classes in turn, as each keeps its own AudioComponent. Null can mean
    // either no sound or another kind of track.
    static UAudioComponent* AudioOf(UVFXVorlComponent* P)
    {
        if (auto* S = Cast<UVFXTrackInstanceSound>(InstanceOf(P, "S")))
            return S->AudioComponent;
        if (auto* S = Cast<UVFXTrackInstanceSoundWeapon>(InstanceOf(P, "S")))
            return S->AudioComponent;
        return nullptr;
    }
    static void Place(UVFXVorlComponent* P, const FVector& Where) { InstanceOf(P, "A")->Location = Where; }
    // Compares pointers only, so the component is not read to find out whether the device still
    // lists it.
    bool InDevice(UAudioComponent* C) const
    {
        const auto& All = Device.GetComponents();
        return std::find(All.begin(), All.end(), C) != All.end();
    }
    static void Frames(UVFXVorlComponent* P, int32 N, float Delta = 0.1f)
    {
        for (int32 I = 0; I < N; ++I)
            Frame(P, Delta);
    }

    FAudioDevice Device;
    UVFXVorl* Asset = nullptr;
};

// ---------------------------------------------------------------------------
// The sound track

TEST_F(VFXTrackSoundTest, TheSoundStartsOnTheFirstUpdateAndFollowsThePoint)
{
    UVFXVorlComponent* P = Play("VFXTrackSound", "");
    ASSERT_NE(P, nullptr);
    // In time although the play already exists: the component is made on the first update, not
    // when the play starts.
    SoundTrack()->SoundCue = OneShot();
    Place(P, FVector(1, 2, 3));
    Frame(P, 0.1f);
    UAudioComponent* Audio = AudioOf(P);
    ASSERT_NE(Audio, nullptr);
    EXPECT_EQ(Audio->SoundCue, SoundTrack()->SoundCue);
    EXPECT_TRUE(Audio->IsPlaying());
    EXPECT_EQ(Audio->GetSoundLocation(), FVector(1, 2, 3));
    // Moving the point affects the sound on the next frame, since the track copies the location
    // when it updates.
    Place(P, FVector(4, 5, 6));
    Frame(P, 0.1f);
    EXPECT_EQ(Audio->GetSoundLocation(), FVector(4, 5, 6));
    EXPECT_EQ(InstanceOf(P, "S")->Location, FVector(4, 5, 6));
    EXPECT_EQ(AudioOf(P), Audio) << "made once";
}

// A sound is ended at the stop if its cue loops or StopAtEnd is set, and a fade-out time turns the
// cut into a fade. A one-shot without the flag is left alone.
TEST_F(VFXTrackSoundTest, TheEndStopsLoopingOrAskedForCuesAndLeavesOneShotsPlaying)
{
    struct FCase
    {
        const char* Name;
        bool bLooping;
        uint32 Flags;
        float FadeOut;
        bool bStoppedAtOnce;
        bool bFading;
    };
    const FCase Cases[] = {
        {"one-shot plays on", false, 0, 0.0f, false, false},
        {"one-shot with StopAtEnd", false, VORLSOUND_StopAtEnd, 0.0f, true, false},
        {"looping stops at once without a fade", true, 0, 0.0f, true, false},
        {"looping fades out", true, 0, 0.5f, false, true},
        {"one-shot with StopAtEnd fades out", false, VORLSOUND_StopAtEnd, 0.5f, false, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        UVFXVorlComponent* P =
            Play("VFXTrackSound", "        SoundFlags=" + std::to_string(C.Flags) +
                                      "\n        FadeOutTime=" + std::to_string(C.FadeOut) + "\n");
        ASSERT_NE(P, nullptr);
        // The one-shot lasts 5 s, so after a frame of 0.1 s it is still playing and whatever ends
        // it is the stop.
        SoundTrack()->SoundCue = C.bLooping ? Looping() : OneShot(5.0f);
        Frame(P, 0.1f);
        UAudioComponent* Audio = AudioOf(P);
        ASSERT_NE(Audio, nullptr);
        // Once the instance lets go of the component, this root reference keeps it alive for the
        // checks below. It is removed again at the end of each case.
        Audio->AddToRoot();
        InstanceOf(P, "S")->Terminate();
        EXPECT_EQ(AudioOf(P), nullptr) << "forgotten in every case";
        EXPECT_EQ(Audio->IsFinished(), C.bStoppedAtOnce);
        // A sound cut at once leaves the device's list, while one that plays on or fades must stay
        // in it to be carried to its end.
        EXPECT_EQ(InDevice(Audio), !C.bStoppedAtOnce);
        // A target level of 0 marks a fade-out. A sound that was cut at once has no such target.
        EXPECT_EQ(Audio->GetFadeTargetLevel() == 0.0f, C.bFading);
        if (!C.bStoppedAtOnce)
        {
            // No longer follows the point; the device drops it once it ends.
            const FVector Where = Audio->GetSoundLocation();
            Place(P, Where + FVector(100, 0, 0));
            Frame(P, 0.1f);
            EXPECT_EQ(Audio->GetSoundLocation(), Where);
            // With the instance no longer holding it, this flag leaves the clean-up of the
            // component to the device.
            EXPECT_TRUE(Audio->AudioFlags & AC_AutoDestroy);
        }
        Audio->RemoveFromRoot();
        FVFXVorlManager::EndVorl(P);
    }
}

TEST_F(VFXTrackSoundTest, ASoundThatHasEndedLeavesTheDeviceAtTheStop)
{
    // The fade time of 0.5 is the telling case: an ended sound has nothing to fade, so it must
    // leave the device here too.
    for (const float FadeOut : {0.0f, 0.5f})
    {
        SCOPED_TRACE(FadeOut);
        UVFXVorlComponent* P = Play(
            "VFXTrackSound", "        SoundFlags=8\n        FadeOutTime=" + std::to_string(FadeOut) + "\n");
        ASSERT_NE(P, nullptr);
        SoundTrack()->SoundCue = OneShot(0.2f);
        Frame(P, 0.1f);
        UAudioComponent* Audio = AudioOf(P);
        ASSERT_NE(Audio, nullptr);
        Audio->AddToRoot();
        // Moves the component past its 0.2 s wave directly, so it has ended while the track
        // instance still holds it.
        Audio->Advance(0.5f, false);
        ASSERT_TRUE(Audio->IsFinished());
        InstanceOf(P, "S")->Terminate();
        EXPECT_FALSE(InDevice(Audio));
        Audio->RemoveFromRoot();
        FVFXVorlManager::EndVorl(P);
    }
}

TEST_F(VFXTrackSoundTest, OnlyALoopAtTheFirstTwoLevelsCountsAsLooping)
{
    struct FCase
    {
        const char* Name;
        // A function rather than a ready cue, so that each cue is built only when its case runs.
        std::function<USoundCue*()> Make;
        bool bStopped;
    };
    // The check looks at the cue's first node and that node's children, no deeper. Attenuation
    // over a loop is still found; attenuation over a mixer over a loop is not, so that cue is
    // treated as a one-shot and plays on.
    const FCase Cases[] = {
        {"loop first", [&] { return Looping(); }, true},
        {"loop under the first node",
         [&] { return Cue(Node<USoundNodeAttenuation>(Node<USoundNodeLooping>(Wave(1.0f)))); }, true},
        {"loop two levels down",
         [&] {
             return Cue(
                 Node<USoundNodeAttenuation>(Node<USoundNodeMixer>(Node<USoundNodeLooping>(Wave(1.0f)))));
         },
         false},
        {"no loop", [&] { return Cue(Node<USoundNodeAttenuation>(Wave(5.0f))); }, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        UVFXVorlComponent* P = Play("VFXTrackSound", "");
        ASSERT_NE(P, nullptr);
        SoundTrack()->SoundCue = C.Make();
        Frame(P, 0.1f);
        UAudioComponent* Audio = AudioOf(P);
        ASSERT_NE(Audio, nullptr);
        Audio->AddToRoot();
        // The stop falls at 0.1 s, before any of these waves could end, so IsFinished tells
        // whether the track cut the sound.
        InstanceOf(P, "S")->Terminate();
        EXPECT_EQ(Audio->IsFinished(), C.bStopped);
        Audio->RemoveFromRoot();
        FVFXVorlManager::EndVorl(P);
    }
}

TEST_F(VFXTrackSoundTest, WithoutAPointTheSoundPlaysAtTheOrigin)
{
    // The last argument leaves out the LocationPoint line. Track A still exists but S does not
    // refer to it.
    UVFXVorlComponent* P = Play("VFXTrackSound", "", 0.5f, true);
    ASSERT_NE(P, nullptr);
    SoundTrack()->SoundCue = OneShot();
    Frame(P, 0.1f);
    ASSERT_NE(AudioOf(P), nullptr);
    // A default FVector is (0,0,0).
    EXPECT_EQ(AudioOf(P)->GetSoundLocation(), FVector());
}

TEST_F(VFXTrackSoundTest, AFadeInRisesFromSilence)
{
    UVFXVorlComponent* P = Play("VFXTrackSound", "        FadeInTime=1.0\n");
    ASSERT_NE(P, nullptr);
    SoundTrack()->SoundCue = OneShot(5.0f);
    Frame(P, 0.1f);
    ASSERT_NE(AudioOf(P), nullptr);
    // The fade-in starts in the same frame that makes the sound, so the volume is still exactly 0
    // and the target is already 1.
    EXPECT_EQ(AudioOf(P)->GetFadeVolume(), 0.0f);
    EXPECT_EQ(AudioOf(P)->GetFadeTargetLevel(), 1.0f);
    EXPECT_FALSE(AudioOf(P)->IsFadeDone());
}

TEST_F(VFXTrackSoundTest, WaitForCueHoldsTheInstanceWhileTheCuePlays)
{
    struct FCase
    {
        uint32 Flags;
        bool bUnfinishedAtOne;
    };
    for (const FCase& C : {FCase{VORLSOUND_WaitForCue, true}, FCase{0, false}})
    {
        SCOPED_TRACE(C.Flags);
        UVFXVorlComponent* P = Play("VFXTrackSound", "        SoundFlags=" + std::to_string(C.Flags) + "\n");
        ASSERT_NE(P, nullptr);
        SoundTrack()->SoundCue = OneShot(1.5f);
        // The duration is the cue's 1.5 s in both cases, not the 0.5 s window; the flag decides
        // only whether the instance waits for it.
        EXPECT_FLOAT_EQ(SoundTrack()->GetDuration(P), 1.5f);
        // Ten frames reach 1.0 s, past the window's end at 0.5 but short of the cue's 1.5. Six
        // more reach 1.6, where the waiting instance is done as well.
        Frames(P, 10);
        UVFXTrackInstance* S = InstanceOf(P, "S");
        EXPECT_EQ(S->IsFinished(), !C.bUnfinishedAtOne);
        Frames(P, 6);
        EXPECT_TRUE(S->IsFinished());
        FVFXVorlManager::EndVorl(P);
    }
}

TEST_F(VFXTrackSoundTest, AnUnresolvedCueLeavesTheTrackSilent)
{
    // No cue set, and the resource template names nothing loaded.
    UVFXVorlComponent* P = Play("VFXTrackSound", "        SoundNameA=\"SE_NONE_00.Nothing\"\n");
    ASSERT_NE(P, nullptr);
    Frames(P, 3);
    EXPECT_EQ(AudioOf(P), nullptr);
    EXPECT_TRUE(Device.GetComponents().empty());
    // Eight frames in all make 0.8 s, so the 0.5 s window has passed and the track finishes
    // although it never had a sound.
    Frames(P, 5);
    EXPECT_TRUE(InstanceOf(P, "S")->IsFinished());
}

TEST_F(VFXTrackSoundTest, TheMuteSwitchSilencesBothKindsAndFinishesThem)
{
    // Set before the play starts, so the first update already finds the sound muted.
    VorlSound_SetMuted(true);
    for (const char* Kind : {"VFXTrackSound", "VFXTrackSoundWeapon"})
    {
        SCOPED_TRACE(Kind);
        UVFXVorlComponent* P = Play(Kind, "        SoundFlags=3\n");
        ASSERT_NE(P, nullptr);
        if (UVFXTrackSound* Track = SoundTrack())
            Track->SoundCue = OneShot();
        // Only 0.1 s of the 0.5 s window has passed, so the instance is finished by the mute and
        // not by time.
        Frame(P, 0.1f);
        EXPECT_EQ(AudioOf(P), nullptr);
        EXPECT_TRUE(InstanceOf(P, "S")->IsFinished()) << "even inside its window";
        FVFXVorlManager::EndVorl(P);
    }
    EXPECT_TRUE(Device.GetComponents().empty());
}

// ---------------------------------------------------------------------------
// The weapon sound track

class VFXTrackSoundWeaponTest : public VFXTrackSoundTest
{
protected:
    // ModelRow picks one of the three model rows: 0 is a full name, 1 the text -1, 2 a name too
    // short to take a letter. CharacterId picks the unit row, so the caster (0) has variant 1 and
    // the target (1) has variant 0.
    void SetUp() override
    {
        VFXTrackSoundTest::SetUp();
        Sheets.Sheet("equipment_model", {"$sound_name"});
        Sheets.Row("equipment_model", {"SE_WLA_D"});
        Sheets.Row("equipment_model", {"-1"});
        Sheets.Row("equipment_model", {"SE_W"});
        Sheets.Sheet("unit_characters", {"weapon_se_variant"});
        Sheets.Row("unit_characters", {"1"});
        Sheets.Row("unit_characters", {"0"});
        InitPawnWeaponSlots(Caster);
        InitPawnWeaponSlots(Target);
        Caster->CharacterId = 0;
        Target->CharacterId = 1;
        // The random variant test reseeds the global generator; the seed is kept so that TearDown
        // can put it back.
        SavedSeed = appGetRandSeed();
    }
    void TearDown() override
    {
        appSRand(SavedSeed);
        VFXTrackSoundTest::TearDown();
    }
    // Slot counts from 0 here, but the track property and BuildWeaponSoundName count from 1:
    // Arm(Target, 1, ...) fills what they call slot 2.
    void Arm(AQuorPawnBase* Pawn, int32 Slot, int32 ModelRow, int32 WeaponId)
    {
        Pawn->WeaponSlots[size_t(Slot)].ModelRow = ModelRow;
        Pawn->WeaponSlots[size_t(Slot)].WeaponId = WeaponId;
    }
    // The calls pass bare numbers in the order unit, slot (from 1), letter, variant source,
    // variant, flags.
    static std::string Props(int32 Unit, int32 Slot, int32 Letter, int32 Source, int32 Variant,
                             uint32 Flags = 0)
    {
        return "        Unit=" + std::to_string(Unit) + "\n        WeaponSlot=" + std::to_string(Slot) +
               "\n        SoundLetter=" + std::to_string(Letter) +
               "\n        VariantSource=" + std::to_string(Source) +
               "\n        Variant=" + std::to_string(Variant) +
               "\n        SoundFlags=" + std::to_string(Flags) + "\n";
    }

    FVorlSheetSet Sheets;
    uint32 SavedSeed = 0;
};

TEST_F(VFXTrackSoundWeaponTest, TheCueNameComesFromTheSlotsModelLetterAndVariant)
{
    struct FCase
    {
        const char* Name;
        int32 Slot;
        int32 ModelRow;
        int32 WeaponId;
        int32 Letter;
        int32 Variant;
        const char* Expected; // "<kept>" when the name is left as it was
    };
    // With SE_WLA_D, the seventh character is replaced by K or D and the variant follows as two
    // digits: weapon id 4 and variant 3 give SE_WLAKD_03. Letter 0 takes K or D from the weapon
    // id; letters 1 and 2 force them, so letter 2 gives D even for id 4. SE_W has no seventh
    // character and gains just the variant. The text -1 empties the name, whereas a bad slot or a
    // missing model leaves it as it was.
    const FCase Cases[] = {
        {"weapon id 4 gives K", 1, 0, 4, 0, 3, "SE_WEAPON_00.SE_WLAKD_03"},
        {"weapon id 1 gives K", 1, 0, 1, 0, 0, "SE_WEAPON_00.SE_WLAKD_00"},
        {"other ids give D", 1, 0, 2, 0, 7, "SE_WEAPON_00.SE_WLADD_07"},
        {"letter 1 is K", 1, 0, 2, 1, 1, "SE_WEAPON_00.SE_WLAKD_01"},
        {"letter 2 is D", 1, 0, 4, 2, 1, "SE_WEAPON_00.SE_WLADD_01"},
        {"letter 3 keeps the text", 1, 0, 4, 3, 12, "SE_WEAPON_00.SE_WLA_D_12"},
        {"a short text keeps its letters", 1, 2, 4, 0, 2, "SE_WEAPON_00.SE_W_02"},
        {"sound text -1", 1, 1, 4, 0, 3, ""},
        {"slot 0", 0, 0, 4, 0, 3, "<kept>"},
        {"slot 6", 6, 0, 4, 0, 3, "<kept>"},
        {"a slot the pawn lacks", 5, 0, 4, 0, 3, "<kept>"},
        {"no model", 2, -1, 4, 0, 3, "<kept>"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Sets the slots up again so that a weapon from the case before cannot answer for this
        // one.
        InitPawnWeaponSlots(Caster);
        // Slots 0, 5 and 6 are passed on to the function but not armed, as the pawn has no such
        // entry to write to.
        if (C.Slot >= 1 && C.Slot <= int32(Caster->WeaponSlots.size()))
            Arm(Caster, C.Slot - 1, C.ModelRow, C.WeaponId);
        FString Name = TEXT("<kept>");
        // With no variant pawn, the given variant is used as it stands.
        BuildWeaponSoundName(Name, Caster, C.Slot, C.Letter, nullptr, C.Variant);
        EXPECT_EQ(Name.ToUtf8(), C.Expected);
    }
    FString Name = TEXT("<kept>");
    BuildWeaponSoundName(Name, nullptr, 1, 0, nullptr, 0);
    EXPECT_EQ(Name.ToUtf8(), "<kept>") << "no pawn";
}

TEST_F(VFXTrackSoundWeaponTest, ARandomVariantTakesItsPairFromTheCharacterRow)
{
    Arm(Caster, 0, 0, 2);
    struct FCase
    {
        AQuorPawnBase* VariantPawn;
        std::set<std::string> Allowed;
    };
    // The caster's row sets the variant byte (0 or 1), the target's does not (2 or 3).
    const FCase Cases[] = {
        {Caster, {"SE_WEAPON_00.SE_WLADD_00", "SE_WEAPON_00.SE_WLADD_01"}},
        {Target, {"SE_WEAPON_00.SE_WLADD_02", "SE_WEAPON_00.SE_WLADD_03"}},
    };
    // A fixed seed makes the draws the same on every run, so the test cannot fail by chance now
    // and then.
    appSRand(1);
    for (const FCase& C : Cases)
    {
        std::set<std::string> Seen;
        for (int32 I = 0; I < 40; ++I)
        {
            FString Name;
            // Variant 9 is passed but must not turn up, since a variant pawn takes its place.
            BuildWeaponSoundName(Name, Caster, 1, 0, C.VariantPawn, 9);
            Seen.insert(Name.ToUtf8());
        }
        // Comparing whole sets asks for two things: both names of the pair appear within the 40
        // draws, and no other name does.
        EXPECT_EQ(Seen, C.Allowed);
    }
}

TEST_F(VFXTrackSoundWeaponTest, ALoadedCuePlaysAtThePointAndLoopingOnesStopAtTheEnd)
{
    // These weapons lead to the two cue names below: the caster's id 4 gives K and the target's id
    // 2 gives D. The cues exist under those names before the play, because the track uses a cue
    // only if it is already loaded.
    Arm(Caster, 0, 0, 4);
    Arm(Target, 1, 0, 2);
    USoundCue* Knock = MakeNamed<USoundCue>("SE_WEAPON_00.SE_WLAKD_03");
    Knock->FirstNode = Wave(5.0f);
    USoundCue* Loop = MakeNamed<USoundCue>("SE_WEAPON_00.SE_WLADD_01");
    Loop->FirstNode = Node<USoundNodeLooping>(Wave(1.0f));
    struct FCase
    {
        const char* Name;
        std::string Props;
        USoundCue* Cue;
        bool bStopped;
    };
    // The target's weapon lies at index 1, hence slot 2 in its properties.
    const FCase Cases[] = {
        {"caster's one-shot plays on", Props(0, 1, 0, 0, 3), Knock, false},
        {"target's looping cue stops", Props(1, 2, 0, 0, 1), Loop, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        UVFXVorlComponent* P = Play("VFXTrackSoundWeapon", C.Props);
        ASSERT_NE(P, nullptr);
        auto* S = Cast<UVFXTrackInstanceSoundWeapon>(InstanceOf(P, "S"));
        Place(P, FVector(7, 8, 9));
        Frame(P, 0.1f);
        ASSERT_NE(S->AudioComponent, nullptr);
        EXPECT_EQ(S->Cue, C.Cue);
        UAudioComponent* Audio = S->AudioComponent;
        Audio->AddToRoot();
        EXPECT_EQ(Audio->SoundCue, C.Cue);
        EXPECT_EQ(Audio->GetSoundLocation(), FVector(7, 8, 9));
        Place(P, FVector(1, 1, 1));
        Frame(P, 0.1f);
        EXPECT_EQ(Audio->GetSoundLocation(), FVector(1, 1, 1));
        // Here the whole play is ended, not just the instance, and the same rule holds: the
        // one-shot goes on in the device and the looping cue is cut.
        FVFXVorlManager::EndVorl(P);
        EXPECT_EQ(S->AudioComponent, nullptr);
        EXPECT_EQ(Audio->IsFinished(), C.bStopped);
        EXPECT_EQ(InDevice(Audio), !C.bStopped);
        Audio->RemoveFromRoot();
    }
}

TEST_F(VFXTrackSoundWeaponTest, ACueThatIsNotLoadedIsNeitherLoadedNorPlayed)
{
    // The weapon is valid and the name gets built, but no cue of that name has been made, so the
    // lookup is the step that comes up empty.
    Arm(Caster, 0, 0, 4);
    UVFXVorlComponent* P = Play("VFXTrackSoundWeapon", Props(0, 1, 0, 0, 3));
    ASSERT_NE(P, nullptr);
    Frames(P, 2);
    auto* S = Cast<UVFXTrackInstanceSoundWeapon>(InstanceOf(P, "S"));
    EXPECT_EQ(S->CueName.ToUtf8(), "SE_WEAPON_00.SE_WLAKD_03");
    EXPECT_EQ(S->Cue, nullptr);
    EXPECT_EQ(S->AudioComponent, nullptr);
    EXPECT_TRUE(Device.GetComponents().empty());
}

TEST_F(VFXTrackSoundWeaponTest, FlagOneHoldsTheInstanceForTheCuesLength)
{
    Arm(Caster, 0, 0, 4);
    USoundCue* Knock = MakeNamed<USoundCue>("SE_WEAPON_00.SE_WLAKD_03");
    Knock->FirstNode = Wave(2.5f);
    struct FCase
    {
        uint32 Flags;
        int32 Frames;
        bool bFinished;
    };
    // The cue lasts 2.5 s and the window 0.5 s. With the flag the instance is still held at 2.4 s
    // and done at 2.6; without it, it is done by 1.0 s.
    const FCase Cases[] = {
        {VORLSOUNDW_WaitForCue, 10, false}, // 1.0 s
        {VORLSOUNDW_WaitForCue, 24, false}, // 2.4 s
        {VORLSOUNDW_WaitForCue, 26, true},  // 2.6 s
        {0, 10, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Frames);
        // Builds its own timeline because Play's lasts 2 s, which would be over before the 2.6 s
        // this test has to reach.
        Asset = MakeVorl(VorlText(
            "VT_Sound", 4.0f,
            {{"VorlTestTrack", "A", VORLTRACK_Enabled, 0.0f, 4.0f},
             {"VFXTrackSoundWeapon", "S", VORLTRACK_Enabled, 0.0f, 0.5f, Props(0, 1, 0, 0, 3, C.Flags)}}));
        UVFXVorlComponent* P = PlayVorl(Asset, Request());
        Frames(P, C.Frames);
        EXPECT_EQ(InstanceOf(P, "S")->IsFinished(), C.bFinished);
        FVFXVorlManager::EndVorl(P);
    }
}

// ---------------------------------------------------------------------------
// The voice flag track

TEST_F(VFXTrackSoundTest, AVoiceFlagOnlyOccupiesItsWindow)
{
    UVFXVorlComponent* P = Play("VFXTrackVoiceFlag", "        VoiceFlag=77\n", 0.5f);
    ASSERT_NE(P, nullptr);
    auto* Flag = Cast<UVFXTrackVoiceFlag>(Asset->Tracks[1]);
    ASSERT_NE(Flag, nullptr);
    // The type id and value are read from the asset's track, which shows that the property text
    // reached it.
    EXPECT_EQ(Flag->TypeId, VORLTYPE_VoiceFlag);
    EXPECT_EQ(Flag->VoiceFlag, 77u);
    UVFXTrackInstance* I = InstanceOf(P, "S");
    ASSERT_TRUE(I && I->IsA(UVFXTrackInstanceVoiceFlag::StaticClass()));
    // 0.2 s lies inside the 0.5 s window. The four frames that follow bring the time to 0.6, just
    // past it.
    Frame(P, 0.2f);
    EXPECT_FALSE(I->IsFinished());
    Frames(P, 4, 0.1f);
    EXPECT_TRUE(I->IsFinished());
    // The track has no effect beyond its timing: no sound reaches the device and the caster stays
    // where it was.
    EXPECT_TRUE(Device.GetComponents().empty());
    EXPECT_EQ(Caster->Location, FVector());
}
} // namespace
