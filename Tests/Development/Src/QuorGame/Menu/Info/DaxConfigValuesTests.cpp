/*
 * Checks how a settings record is read from, applied to and reset against live game state: the
 * display gamma, the text and voice languages and a bound system data block. The tests call the
 * static Read, Apply and SetDefault with a record and an item number, then compare the record with
 * the system data or the engine's values. Those values outlive a test, so the fixture saves them
 * first and restores them afterwards.
 */
#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Menu/Info/DaxConfigValues.h"
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/GameClient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// The game's links into a system data of the test's own, no audio device and
// no player controller; languages and gamma put back afterwards.
class DaxConfigValues : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Game_InstallFieldLinks();
        // Data is a fixture member, so TearDown must drop this global binding before the fixture,
        // and the data it points at, is destroyed.
        PellMenu_BindSystemData(&Data);
        Language = appGetLanguage();
        VoiceLanguage = appGetVoiceLanguage();
        Gamma = appGetDisplayGamma();
    }
    void TearDown() override
    {
        PellMenu_BindSystemData(nullptr);
        appSetLanguage(Language);
        appSetVoiceLanguage(VoiceLanguage);
        appSetDisplayGamma(Gamma);
    }

    FPellMenuSystemData Data;
    FString Language, VoiceLanguage;
    float Gamma = 2.2f;
};

TEST_F(DaxConfigValues, BrightnessFollowsTheDisplayGamma)
{
    struct FCase
    {
        float Gamma, Brightness;
    };
    // Gamma 1.0 to 3.4 maps onto brightness 0 to 1, so 1.6 gives (1.6 - 1.0) / 2.4 = 0.25. Gammas
    // outside that range are clamped: 5.0 reads as 1 and 0.4 as 0.
    for (const FCase& C : {FCase{2.2f, 0.5f}, FCase{3.4f, 1.0f}, FCase{5.0f, 1.0f}, FCase{1.0f, 0.0f},
                           FCase{0.4f, 0.0f}, FCase{1.6f, 0.25f}})
    {
        SCOPED_TRACE(C.Gamma);
        appSetDisplayGamma(C.Gamma);
        FDaxConfigValues Record;
        FDaxConfigValues::Read(Record, int32(EDaxConfigItem::Brightness));
        EXPECT_NEAR(Record.Brightness, C.Brightness, 1e-5f);
        // Only the one item was read.
        FDaxConfigValues Expected;
        Expected.Brightness = Record.Brightness;
        EXPECT_TRUE(Record == Expected);
    }
    // The inverse of the read: gamma = 1.0 + 2.4 * brightness, so 0.05 gives 1.12.
    for (const FCase& C : {FCase{1.12f, 0.05f}, FCase{2.2f, 0.5f}, FCase{1.0f, 0.0f}, FCase{3.4f, 1.0f}})
    {
        SCOPED_TRACE(C.Brightness);
        FDaxConfigValues Record;
        Record.Brightness = C.Brightness;
        FDaxConfigValues::Apply(Record, int32(EDaxConfigItem::Brightness));
        EXPECT_NEAR(appGetDisplayGamma(), C.Gamma, 1e-5f);
    }
}

TEST_F(DaxConfigValues, VolumesWithoutTheirSoundGroupReadFull)
{
    ASSERT_EQ(GetAudioDevice(), nullptr);
    // The stored 0.25 must not reach the record, because with no audio device the read reports 1.0
    // for the music volume too.
    Data.SetMusicVolume(0.25f);
    FDaxConfigValues Record;
    FDaxConfigValues::Read(Record, FDaxConfigValues::AllItems);
    for (float Volume : {Record.MainVolume, Record.MusicVolume, Record.EffectVolume, Record.VoiceVolume})
        EXPECT_EQ(Volume, 1.0f);
}

TEST_F(DaxConfigValues, SwitchesAndSlidersTravelBothWays)
{
    // Every switch away from its default, so a bit put in the wrong place shows.
    FDaxConfigValues Record;
    Record.ViewFlags = 0b10; // subtitles off, navigation on
    Record.CameraFlags = 0b11;
    Record.Sensitivity = 0.75f;
    Record.FollowFlags = 0;
    Record.SystemFlags = 0b111110; // vibration off, the rest on
    Record.Brightness = 0.5f;
    // The volumes must be 1.0 for the comparison at the end to hold, since without an audio device
    // they read back as 1.0. Brightness 0.5 makes its round trip through gamma 2.2.
    Record.MainVolume = Record.MusicVolume = Record.EffectVolume = Record.VoiceVolume = 1.0f;
    FDaxConfigValues::Apply(Record, FDaxConfigValues::AllItems);

    EXPECT_FALSE(Data.IsSubtitleOn());
    EXPECT_FALSE(Data.IsNaviMapHidden());
    EXPECT_FALSE(Data.GetCameraAutoFollow());
    EXPECT_FALSE(Data.GetVibration());
    EXPECT_TRUE(Data.IsAutoSave());
    EXPECT_TRUE(Data.IsCriticalTriggerOffenceAuto());
    EXPECT_TRUE(Data.IsCriticalTriggerDefenceAuto());
    EXPECT_TRUE(Data.IsLockupBrakeWarningEnabled());
    EXPECT_TRUE(Data.IsScatterWarningEnabled());
    EXPECT_EQ(Data.GetCameraSensitivity(), 0.75f);

    FDaxConfigValues Back;
    FDaxConfigValues::Read(Back, FDaxConfigValues::AllItems);
    EXPECT_TRUE(Back == Record);
}

TEST_F(DaxConfigValues, LoadedSlidersAreClampedAndNaNTakesTheDefault)
{
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    FDaxConfigValues Loaded;
    Loaded.Brightness = NaN;
    Loaded.MainVolume = 7.0f;
    Loaded.MusicVolume = -3.0f;
    Loaded.EffectVolume = NaN;
    Loaded.VoiceVolume = 0.3f;
    Loaded.Sensitivity = NaN;
    // 7.0 becomes 1, -3.0 becomes 0 and 0.3 passes unchanged. NaN compares false with both limits,
    // so it needs a rule of its own: it takes the field's default, 0.5 for brightness and
    // sensitivity, 1.0 for the effect volume.
    FDaxConfigValues::Apply(Loaded, FDaxConfigValues::AllItems);

    EXPECT_NEAR(appGetDisplayGamma(), 2.2f, 1e-5f);
    // The volumes are checked in the stored block because a Read here would give 1.0 and hide the
    // clamping.
    const FPellSystemDataBlock& Block = Data.GetBlock();
    EXPECT_EQ(Block.Brightness, 0.5f);
    EXPECT_EQ(Block.MainVolume, 1.0f);
    EXPECT_EQ(Block.MusicVolume, 0.0f);
    EXPECT_EQ(Block.EffectVolume, 1.0f);
    EXPECT_EQ(Block.VoiceVolume, 0.3f);
    EXPECT_EQ(Block.CameraSensitivity, 0.5f);
}

TEST_F(DaxConfigValues, SubtitlesDefaultOffOnlyForEnglishTextAndVoice)
{
    struct FCase
    {
        const TCHAR* Text;
        const TCHAR* Voice;
        bool bOn;
    };
    // The codes compare without regard to case, so "us" counts as US.
    for (const FCase& C : {FCase{TEXT("us"), TEXT("US"), false}, FCase{TEXT("JA"), TEXT("US"), true},
                           FCase{TEXT("US"), TEXT("JA"), true}, FCase{TEXT("FR"), TEXT("FR"), true}})
    {
        SCOPED_TRACE(FString(C.Text).ToUtf8() + "/" + FString(C.Voice).ToUtf8());
        appSetLanguage(C.Text);
        appSetVoiceLanguage(C.Voice);
        FDaxConfigValues Record;
        FDaxConfigValues::SetDefault(Record, int32(EDaxConfigItem::Subtitles));
        EXPECT_EQ(Record.ViewFlags, C.bOn ? 1u : 0u);
    }
}

TEST_F(DaxConfigValues, DefaultsAreTheSameBytesEveryTime)
{
    appSetLanguage(TEXT("JA"));
    FDaxConfigValues A, B;
    FDaxConfigValues::SetDefault(A, FDaxConfigValues::AllItems);
    // Passing 19 must fill the record just as AllItems does. The byte comparison also covers the
    // reserved fields and any padding, so those must be equal too.
    FDaxConfigValues::SetDefault(B, 19);
    EXPECT_EQ(std::memcmp(&A, &B, sizeof(A)), 0);

    EXPECT_EQ(A.Brightness, 0.5f);
    EXPECT_EQ(A.ViewFlags, 0b01u);
    EXPECT_EQ(A.MainVolume, 1.0f);
    EXPECT_EQ(A.VoiceVolume, 1.0f);
    EXPECT_EQ(A.CameraFlags, 0u);
    EXPECT_EQ(A.Sensitivity, 0.5f);
    EXPECT_EQ(A.Reserved32, 0u);
    EXPECT_EQ(A.Reserved36, 0u);
    EXPECT_EQ(A.FollowFlags, 1u);
    EXPECT_EQ(A.SystemFlags, 0b110001u);

    // The menu system data's own reset agrees item by item.
    for (int32 Item = 0; Item < DAX_CONFIG_ITEM_COUNT; ++Item)
        EXPECT_EQ(A.GetItem(Item), FPellMenuSystemData::GetConfigItemDefault(Item)) << Item;
}

TEST_F(DaxConfigValues, OneItemLeavesTheOthers)
{
    FDaxConfigValues Record;
    Record.SystemFlags = 0x80000000u; // a bit no item names
    // A default is merged into its own bit: vibration is bit 0 and the scatter warning bit 5
    // (0x20), giving 0x80000001 and then 0x80000021. Assigning the whole word would lose the top
    // bit.
    FDaxConfigValues::SetDefault(Record, int32(EDaxConfigItem::Vibration));
    EXPECT_EQ(Record.SystemFlags, 0x80000001u);
    FDaxConfigValues::SetDefault(Record, int32(EDaxConfigItem::ScatterWarning));
    EXPECT_EQ(Record.SystemFlags, 0x80000021u);
    // Still the fresh record's 0.0, not the default of 0.5 that a wider reset would have written.
    EXPECT_EQ(Record.Brightness, 0.0f);
}
} // namespace
