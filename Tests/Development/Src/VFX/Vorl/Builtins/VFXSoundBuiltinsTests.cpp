// The music, voice and ambient built-ins through the built-in table, over
// the global effect actor's sound list and the audio device on OpenAL
// Soft's null output.
#include "Development/Src/QuorGame/Field/Host/QuorBattleHost.h"
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Script/BuiltinTable.h"
#include "Development/Src/QuorGame/Script/ScriptDebugOutput.h"
#include "Development/Src/VFX/Vorl/Builtins/VFXVorlBuiltins.h"
#include "Development/Src/VFX/Vorl/VFXBattleServices.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/SoundCue.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "Tests/Development/Src/VFX/Vorl/VorlResourceTestKit.h"

#include <cstddef>
#include <string>
#include <vector>

namespace
{
using E = EBuiltin;

// Fixture that gives each test its own audio device, small name sheets, the global effect actor
// and a battle host with pawns for units 0 and 1. Tests call built-ins by id, then look at the
// actor's queued sounds, the components' fade volumes and the captured debug text. Services, debug
// sink and engine pointer are global state, so TearDown has to put them back.
class VFXSoundBuiltinsTest : public FVorlResourceTest
{
protected:
    void SetUp() override
    {
        FVorlResourceTest::SetUp();
        VFXVorl_InstallBuiltins();
        ASSERT_TRUE(Device.Init(false));
        SavedServices = VorlBattle_GetServices();
        // Only one entry of a copy is replaced; the saved set stays untouched for TearDown.
        FVorlBattleServices Services = SavedServices;
        // The label equals the unit number, so unit 0 reads the first row of unit_characters and
        // unit 1 the second.
        Services.GetUnitCharactersLabel = [](int32 Unit) { return Unit; };
        VFXVorl_InstallBattleServices(Services);
        Sheets.Sheet("define_sound_name", {"$cue_name"});
        // Music numbers count these rows from 0. Numbers 0 and 1 get a cue below, while number 2
        // has a name but no cue, which gives the missing package case.
        Sheets.Row("define_sound_name", {"MUSIC_T_00.BGM_A"});
        Sheets.Row("define_sound_name", {"MUSIC_T_00.BGM_B"});
        Sheets.Row("define_sound_name", {"MUSIC_NONE_00.BGM_C"});
        Sheets.Sheet("unit_characters", {"$voice_prefix", "$voice_actor", "voice_ja"});
        Sheets.Row("unit_characters", {"CHR_A", "010", "0"});
        Sheets.Row("unit_characters", {"-1", "020", "0"});
        // Sixty seconds is far longer than any test advances the clock, so music ends only when it
        // is stopped.
        for (const char* Name : {"MUSIC_T_00.BGM_A", "MUSIC_T_00.BGM_B"})
            MakeNamed<USoundCue>(Name)->FirstNode = Wave(60.0f);
        Global = FVFXVorlManager::GetVFXGlobalActor();
        ASSERT_NE(Global, nullptr);
        Host = FVFXVorlManager::SpawnQuorBattle();
        // Other units stay without a pawn; the voice tests use unit 5 for that case.
        for (int32 Unit : {0, 1})
            Host->UnitPawns[size_t(Unit)] = Keep(World->SpawnActor<AQuorPawnBase>());
        // The sink captures this fixture, so it must not stay installed after the test.
        SavedSink = ScriptDebug_SetSink([this](const FString& Text) { Debug.push_back(Text.ToUtf8()); });
    }
    void TearDown() override
    {
        ScriptDebug_SetSink(SavedSink);
        // The ambient test installs a lambda that refers to its own local vector. Clearing the
        // link here drops it even when that test ends early.
        GetBattleHostLinks().ResumeAmbient = nullptr;
        // TearDown also runs after a fatal failure in SetUp, when Global may still be null. The
        // sounds are released while the device that owns their components is still up.
        if (Global)
            Global->ReleaseQueuedSounds();
        if (Engine)
        {
            // The global pointer is cleared before the root reference goes, so it does not point
            // at an object open to garbage collection.
            GEngine = nullptr;
            Engine->RemoveFromRoot();
        }
        VFXVorl_InstallBattleServices(SavedServices);
        Device.Teardown();
        FVorlResourceTest::TearDown();
    }

    USoundNodeWave* Wave(float Seconds)
    {
        auto* W = Keep(ConstructObject<USoundNodeWave>());
        W->Duration = Seconds;
        return W;
    }
    void VoicesOn(bool bOn)
    {
        // The engine is made on first use and kept in the root set, since a plain pointer does not
        // hold it. Later calls only change the setting, and tests without voices leave GEngine
        // alone.
        if (!Engine)
        {
            Engine = ConstructObject<UGameEngine>();
            Engine->AddToRoot();
            GEngine = Engine;
        }
        GEngine->bSettingBattleVoiceEnable = bOn ? 1 : 0;
    }
    UAudioComponent* AudioOf(int32 Id) const
    {
        // Null means either that the id is unknown or that the entry has no component yet, as with
        // a waiting voice.
        const FVorlQueuedSound* Sound = Global->FindQueuedSound(Id);
        return Sound ? Sound->Audio : nullptr;
    }
    bool Said(const std::string& Text) const
    {
        // Matches part of a line, among the lines gathered since Debug was last cleared.
        for (const std::string& Line : Debug)
            if (Line.find(Text) != std::string::npos)
                return true;
        return false;
    }
    // Advances the clock of every playing component (the waves hold no
    // data, so the device's output step is left out).
    void Seconds(float S)
    {
        // Walks a copy of the component list, so a component that leaves the device while
        // advancing does not disturb the loop.
        for (UAudioComponent* C : TArray<UAudioComponent*>(Device.GetComponents()))
            C->Advance(S, false);
    }

    FAudioDevice Device;
    FVorlSheetSet Sheets;
    AVFXGlobalActor* Global = nullptr;
    AQuorBattle* Host = nullptr;
    UGameEngine* Engine = nullptr;
    FVorlBattleServices SavedServices;
    FScriptDebugSink SavedSink;
    std::vector<std::string> Debug;
};

// ---- Music ----

// The start reads the cue's name at the row's first int.
TEST(VFXSoundSheetLayout, TheMusicCueNameIsTheRowsFirstInt)
{
    EXPECT_EQ(offsetof(FQuorPlanDatadefine_sound_nameSt, km_StrNo_cue_name), size_t(0));
}

TEST_F(VFXSoundBuiltinsTest, MusicStartsAsAnEntryWithItsOwnVolume)
{
    struct FCase
    {
        int32 Percent;
        float Level;
    };
    // Only 0 to 100 is taken as given. Anything outside plays at full volume, so -5 gives 1.0 and
    // not silence.
    const FCase Cases[] = {{80, 0.8f}, {0, 0.0f}, {100, 1.0f}, {150, 1.0f}, {-5, 1.0f}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Percent);
        const int32 Id = Battle_CallBuiltin(E::_Prog_BGMPlay, 2, 1, C.Percent);
        ASSERT_GT(Id, 0);
        const FVorlQueuedSound* Sound = Global->FindQueuedSound(Id);
        ASSERT_NE(Sound, nullptr);
        EXPECT_EQ(Sound->State, EVorlSoundState::Music);
        EXPECT_EQ(Sound->Number, 1);
        // No load is pending: a voice waiting for its cue has a serial above 0 here and returns to
        // -1 once it plays.
        EXPECT_EQ(Sound->RequestSerial, -1);
        EXPECT_EQ(Sound->CueName, FName(TEXT("MUSIC_T_00.BGM_B")));
        ASSERT_NE(Sound->Audio, nullptr);
        EXPECT_TRUE(Sound->Audio->IsPlaying());
        EXPECT_TRUE(Sound->Audio->AudioFlags & AC_Music);
        EXPECT_FALSE(Sound->Audio->AudioFlags & AC_AllowSpatialization);
        EXPECT_FLOAT_EQ(Sound->Audio->GetFadeVolume(), C.Level) << "set at once";
        EXPECT_EQ(Battle_CallBuiltin(E::_Prog_BGMStop, 1, Id), 1);
        // Empties the list so the next case starts number 1 with no earlier entry around.
        Global->ReleaseQueuedSounds();
    }
}

TEST_F(VFXSoundBuiltinsTest, MusicFadesInOverItsFrames)
{
    // Row 0, up to 60 percent, over 30 frames, which count as one second.
    const int32 Id = Battle_CallBuiltin(E::_Prog_BGMPlayWithFadeIn, 3, 0, 60, 30);
    ASSERT_GT(Id, 0);
    UAudioComponent* Audio = AudioOf(Id);
    ASSERT_NE(Audio, nullptr);
    EXPECT_FLOAT_EQ(Audio->GetFadeVolume(), 0.0f);
    EXPECT_EQ(Battle_CallBuiltin(E::_Prog_BGMGetStatus, 1, Id), 0) << "fading in";
    // Half of the one second fade has passed, so the volume is half of 0.6.
    Seconds(0.5f);
    EXPECT_NEAR(Audio->GetFadeVolume(), 0.3f, 1e-4f);
    // The clock is now at 1.1 seconds, past the end of the fade; the volume holds at 0.6 and the
    // status moves from 0 to 3.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Audio->GetFadeVolume(), 0.6f);
    EXPECT_EQ(Battle_CallBuiltin(E::_Prog_BGMGetStatus, 1, Id), 3);
}

TEST_F(VFXSoundBuiltinsTest, MusicThatCannotStartAnswersMinusOneAndSaysWhy)
{
    struct FCase
    {
        int32 Number;
        const char* Said;
    };
    // Rows run from 0 to 2, so -1 and 3 lie just outside on either side. Number 2 passes that
    // check and fails later, at the package, with a different message.
    const FCase Cases[] = {
        {-1, "bgmNo -1 がおかしい"},
        {3, "bgmNo 3 がおかしい"},
        {2, "bgmNo=2 pkgName=MUSIC_NONE_00 が見つかりません"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Number);
        Debug.clear();
        EXPECT_EQ(Battle_CallBuiltin(E::_Prog_BGMPlay, 2, C.Number, 100), -1);
        EXPECT_TRUE(Said(C.Said));
    }
    // A failed start must leave neither an entry nor a component behind.
    EXPECT_TRUE(Global->QueuedSounds.empty());
    EXPECT_TRUE(Device.GetComponents().empty());
}

TEST_F(VFXSoundBuiltinsTest, TheSameMusicTwiceFailsUntilItIsStopped)
{
    const int32 Id = Battle_CallBuiltin(E::_Prog_BGMPlay, 2, 0, 100);
    ASSERT_GT(Id, 0);
    // The clash is per music number, not per channel: number 0 is refused while it plays, yet
    // number 1 starts beside it.
    EXPECT_EQ(Battle_CallBuiltin(E::_Prog_BGMPlay, 2, 0, 100), -1);
    EXPECT_TRUE(Said("bgmNo 0 は再生中です"));
    EXPECT_GT(Battle_CallBuiltin(E::_Prog_BGMPlay, 2, 1, 100), Id) << "another number plays along";

    EXPECT_EQ(Battle_CallBuiltin(E::_Prog_BGMStop, 1, Id), 1);
    // Stopping keeps the entry until the next tick but sets its number to -1, which is what frees
    // number 0 for a new start.
    EXPECT_EQ(Global->FindQueuedSound(Id)->Number, -1);
    EXPECT_TRUE(AudioOf(Id)->IsFinished());
    EXPECT_EQ(Battle_CallBuiltin(E::_Prog_BGMGetStatus, 1, Id), -1) << "stopped";
    EXPECT_GT(Battle_CallBuiltin(E::_Prog_BGMPlay, 2, 0, 100), 0);

    // The frame's sweep lets the stopped entry and its component go.
    UAudioComponent* Stopped = AudioOf(Id);
    Global->TickVorl(0.1f);
    EXPECT_EQ(Global->FindQueuedSound(Id), nullptr);
    const auto& All = Device.GetComponents();
    EXPECT_EQ(std::find(All.begin(), All.end(), Stopped), All.end());
}

TEST_F(VFXSoundBuiltinsTest, TheStatusFollowsTheFadesFromZeroToThree)
{
    const int32 Id = Battle_CallBuiltin(E::_Prog_BGMPlay, 2, 0, 100);
    ASSERT_GT(Id, 0);
    EXPECT_EQ(Battle_CallBuiltin(E::_Prog_BGMGetStatus, 1, Id), 3) << "audible";
    // A fade in is accepted only from silence, so the test has to fade out first.
    EXPECT_EQ(Battle_CallBuiltin(E::_Prog_BGMVolumeFadeIn, 3, Id, 50, 30), -1) << "already above 0";

    EXPECT_EQ(Battle_CallBuiltin(E::_Prog_BGMVolumeFadeOut, 2, Id, 30), 0);
    EXPECT_EQ(Battle_CallBuiltin(E::_Prog_BGMGetStatus, 1, Id), 1) << "fading out";
    EXPECT_EQ(Battle_CallBuiltin(E::_Prog_BGMVolumeFadeOut, 2, Id, 30), -1) << "already fading out";
    // Thirty frames are one second, so 1.1 seconds finishes the fade. Reaching zero does not stop
    // the music, which lets it be faded in again.
    Seconds(1.1f);
    EXPECT_EQ(Battle_CallBuiltin(E::_Prog_BGMGetStatus, 1, Id), 2) << "silent, and still playing";
    EXPECT_FALSE(AudioOf(Id)->IsFinished());

    // Sixty frames are two seconds, hence the 2.1 seconds before the level of 0.5 is checked.
    EXPECT_EQ(Battle_CallBuiltin(E::_Prog_BGMVolumeFadeIn, 3, Id, 50, 60), 0);
    EXPECT_EQ(Battle_CallBuiltin(E::_Prog_BGMGetStatus, 1, Id), 0) << "fading in";
    Seconds(2.1f);
    EXPECT_FLOAT_EQ(AudioOf(Id)->GetFadeVolume(), 0.5f);
    EXPECT_EQ(Battle_CallBuiltin(E::_Prog_BGMGetStatus, 1, Id), 3);

    // A length of 0 frames sets the volume at once, with no time advanced.
    EXPECT_EQ(Battle_CallBuiltin(E::_Prog_BGMVolumeSet, 3, Id, 150, 0), 0);
    EXPECT_FLOAT_EQ(AudioOf(Id)->GetFadeVolume(), 1.0f) << "150 percent is 100";
    Battle_CallBuiltin(E::_Prog_BGMVolumeSet, 3, Id, 20, 30);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(AudioOf(Id)->GetFadeVolume(), 0.2f);
}

TEST_F(VFXSoundBuiltinsTest, UnknownControlIdsAreToldAndChangeNothing)
{
    struct FCase
    {
        E Id;
        std::vector<int32> Args;
        int32 Answer;
        const char* Said;
    };
    // The volume calls answer 0 here, just as they do on success, so only the debug line tells the
    // two apart. The status call needs -1, because its 0 already means fading in.
    const FCase Cases[] = {
        {E::_Prog_BGMStop, {77}, 0, "_Prog_BGMStop ctrlID=77 のBGMは無い\n"},
        {E::_Prog_BGMVolumeFadeOut, {77, 30}, 0, "_Prog_BGMVolumeFadeOut ctrlID=77 のBGMは無い\n"},
        {E::_Prog_BGMVolumeFadeIn, {77, 50, 30}, 0, "_Prog_BGMVolumeFadeIn ctrlID=77 のBGMは無い\n"},
        {E::_Prog_BGMVolumeSet, {77, 50, 30}, 0, "_Prog_BGMVolumeSet ctrlID=77 のBGMは無い\n"},
        {E::_Prog_BGMGetStatus, {77}, -1, "sound ctrlID 77 が見つからない"},
    };
    // This music is the witness: its volume of 0.4 and its number must come through every failed
    // call unchanged.
    const int32 Playing = Battle_CallBuiltin(E::_Prog_BGMPlay, 2, 0, 40);
    ASSERT_GT(Playing, 0);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Said);
        Debug.clear();
        // The argument block is filled by hand because the number of arguments differs from case
        // to case.
        BuiltinArgs Args;
        Args.count = int32(C.Args.size());
        for (size_t I = 0; I < C.Args.size(); ++I)
            Args.values[I] = C.Args[I];
        Args.Index = int32(C.Id);
        EXPECT_EQ(GBuiltinTable[int32(C.Id)].Function(&Args), C.Answer);
        // Compares the whole log, so exactly one line with this exact text is allowed.
        EXPECT_EQ(Debug, std::vector<std::string>{C.Said});
    }
    EXPECT_FLOAT_EQ(AudioOf(Playing)->GetFadeVolume(), 0.4f);
    EXPECT_EQ(Global->FindQueuedSound(Playing)->Number, 0);
}

TEST_F(VFXSoundBuiltinsTest, ControlIdsWrapToOneAfterTheLastSerial)
{
    // The next id is the maximum itself and the one after it is 1, so 0 is skipped and every
    // started sound has an id above 0.
    Global->SoundSerial = VORL_SoundSerialMax - 1;
    EXPECT_EQ(Battle_CallBuiltin(E::_Prog_BGMPlay, 2, 0, 100), VORL_SoundSerialMax);
    EXPECT_EQ(Battle_CallBuiltin(E::_Prog_BGMPlay, 2, 1, 100), 1);
    // A start that fails after the number checks still uses its id.
    EXPECT_EQ(Battle_CallBuiltin(E::_Prog_BGMPlay, 2, 2, 100), -1);
    // The failed start of number 2 took serial 2, although its caller got -1.
    EXPECT_EQ(Global->SoundSerial, 2);
}

// ---- Voices ----

TEST_F(VFXSoundBuiltinsTest, VoicesFailWhileOffWithoutAPawnOrName)
{
    // Loaded beforehand so that a missing cue cannot be the reason for a failure. The name holds
    // 010 from unit 0's row, then 003 and 2 from the call's last two arguments.
    MakeNamed<USoundCue>("CHR_ABU_INTER.BV_BU010003_2_usCue");
    struct FCase
    {
        const char* Name;
        bool bVoices;
        int32 Unit;
    };
    // Unit 0 has a pawn and a name, so only the setting stops it. Unit 1 has a pawn, but its row
    // has -1 as the prefix.
    const FCase Cases[] = {
        {"voices off", false, 0},
        {"no pawn", true, 5},
        {"unit -1", true, -1},
        {"no voice name", true, 1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        VoicesOn(C.bVoices);
        for (E Id : {E::_Prog_CasterVoicePlay, E::_Prog_CasterVoicePlayOnCache})
            EXPECT_EQ(Battle_CallBuiltin(Id, 3, C.Unit, 3, 2), -1);
    }
    EXPECT_TRUE(Global->QueuedSounds.empty());
    // Voices are refused before a serial is taken, unlike music whose package is missing.
    EXPECT_EQ(Global->SoundSerial, 0) << "no id was used";
}

TEST_F(VFXSoundBuiltinsTest, AVoiceOnCachePlaysALoadedCueAtOnceAndNothingElse)
{
    VoicesOn(true);
    // This built-in does not ask for a load, so a cue absent from memory is an immediate failure.
    EXPECT_EQ(Battle_CallBuiltin(E::_Prog_CasterVoicePlayOnCache, 3, 0, 3, 2), -1) << "not loaded";
    USoundCue* Cue = MakeNamed<USoundCue>("CHR_ABU_INTER.BV_BU010003_2_usCue");
    Cue->FirstNode = Wave(2.0f);
    // Moved before the start, so the sound location checked below can only come from the pawn.
    Host->UnitPawns[0]->Location = FVector(5, 6, 7);

    const int32 Id = Battle_CallBuiltin(E::_Prog_CasterVoicePlayOnCache, 3, 0, 3, 2);
    ASSERT_GT(Id, 0);
    const FVorlQueuedSound* Sound = Global->FindQueuedSound(Id);
    ASSERT_NE(Sound, nullptr);
    EXPECT_EQ(Sound->State, EVorlSoundState::Voice);
    // Voices carry no music number, so they do not count as a playing track when music starts.
    EXPECT_EQ(Sound->Number, -1);
    EXPECT_EQ(Sound->Actor, Host->UnitPawns[0]);
    EXPECT_EQ(Sound->Cue, Cue);
    ASSERT_NE(Sound->Audio, nullptr);
    EXPECT_TRUE(Sound->Audio->IsPlaying());
    EXPECT_FLOAT_EQ(Sound->Audio->GetFadeVolume(), 1.0f);
    EXPECT_EQ(Sound->Audio->GetSoundLocation(), FVector(5, 6, 7));
}

TEST_F(VFXSoundBuiltinsTest, AWaitingVoicePlaysOnceItsCueHasLoaded)
{
    VoicesOn(true);
    // The cue lives in a package file that is not loaded yet.
    USoundCue* Cue = MakeNamed<USoundCue>("CHR_ABU_INTER.BV_BU010004_1_usCue");
    (void)Cue;
    // Saving and then unloading leaves the cue only in its package file, so the built-in has to
    // request a load. The Cue pointer is not used after this.
    SavePackages({"CHR_ABU_INTER"});
    Unload("CHR_ABU_INTER");

    const int32 Id = Battle_CallBuiltin(E::_Prog_CasterVoicePlay, 3, 0, 4, 1);
    ASSERT_GT(Id, 0);
    FVorlQueuedSound* Sound = Global->FindQueuedSound(Id);
    ASSERT_NE(Sound, nullptr);
    EXPECT_EQ(Sound->State, EVorlSoundState::Waiting);
    EXPECT_GT(Sound->RequestSerial, 0);
    EXPECT_EQ(Sound->Actor, Host->UnitPawns[0]);
    EXPECT_EQ(Sound->CueName, FName(TEXT("CHR_ABU_INTER.BV_BU010004_1_usCue")));

    Global->TickVorl(0.1f);
    // The entry is looked up again after each tick, since a tick can remove entries from the list.
    Sound = Global->FindQueuedSound(Id);
    ASSERT_NE(Sound, nullptr);
    EXPECT_EQ(Sound->State, EVorlSoundState::Waiting) << "the load has not run";
    EXPECT_EQ(Sound->Audio, nullptr);

    // The load must run before the tick: the tick finds the finished request, fills in the cue and
    // starts the component.
    appProcessAsyncLoading();
    Global->TickVorl(0.1f);
    Sound = Global->FindQueuedSound(Id);
    ASSERT_NE(Sound, nullptr);
    EXPECT_EQ(Sound->State, EVorlSoundState::Playing);
    EXPECT_EQ(Sound->RequestSerial, -1);
    ASSERT_NE(Sound->Cue, nullptr);
    EXPECT_EQ(Sound->Cue->GetPathName(), FString(TEXT("CHR_ABU_INTER.BV_BU010004_1_usCue")));
    ASSERT_NE(Sound->Audio, nullptr);
    EXPECT_EQ(Sound->Audio->SoundCue, Sound->Cue);
}

TEST_F(VFXSoundBuiltinsTest, AVoiceWhosePackageIsUnknownIsNotQueued)
{
    VoicesOn(true);
    // No package of that name was saved, so the request fails at once and leaves no entry waiting
    // for a load that cannot finish.
    EXPECT_EQ(Battle_CallBuiltin(E::_Prog_CasterVoicePlay, 3, 0, 4, 1), -1);
    EXPECT_TRUE(Global->QueuedSounds.empty());
}

// ---- Ambient sound ----

TEST_F(VFXSoundBuiltinsTest, AmbientPausesFadeTheFieldAndMarkTheHost)
{
    struct FCase
    {
        E Pause;
        E Continue;
        bool bSpot;
        uint32 Bit;
        // A pointer to member lets the same checks read whichever timer belongs to the case.
        float AQuorBattle::*Timer;
    };
    const FCase Cases[] = {
        {E::_Prog_AllAmbPause, E::_Prog_AllAmbContinue, false, QBATTLE_AmbientPaused,
         &AQuorBattle::AmbientPauseTimer},
        {E::_Prog_SpotAmbPause, E::_Prog_SpotAmbContinue, true, QBATTLE_SpotAmbientPaused,
         &AQuorBattle::SpotAmbientPauseTimer},
    };
    std::vector<std::string> Fades;
    GetBattleHostLinks().ResumeAmbient = [&](bool bSpot, float Time, float Volume)
    { Fades.push_back(std::to_string(bSpot) + " " + std::to_string(Time) + " " + std::to_string(Volume)); };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.bSpot);
        Fades.clear();
        // Cleared so that the flags can be compared with the case's single bit.
        Host->BattleFlags = 0;
        EXPECT_EQ(Battle_CallBuiltin(C.Pause, 1, 45), 0);
        // The 45 frames become 1.5 seconds at 30 frames a second, and the field fades to a volume
        // of 0.01, not to 0.
        EXPECT_EQ(Fades, std::vector<std::string>{std::to_string(C.bSpot) + " 1.500000 0.010000"});
        EXPECT_EQ(Host->BattleFlags, C.Bit);
        EXPECT_FLOAT_EQ(Host->*C.Timer, 1.5f);
        // Continuing clears the bit and the timer at once, whatever length is passed, and makes no
        // further call through the link.
        EXPECT_EQ(Battle_CallBuiltin(C.Continue, 1, 45), 0);
        EXPECT_EQ(Host->BattleFlags, 0u);
        EXPECT_EQ(Host->*C.Timer, 0.0f);
        EXPECT_EQ(Fades.size(), 1u) << "continuing only clears the mark";
    }
}
} // namespace
