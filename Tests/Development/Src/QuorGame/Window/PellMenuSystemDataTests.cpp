/*
 * Checks the 20100-byte menu system block: its layout, defaults, getters and setters, resets,
 * clamping on load, and its passage through a whole save image. Most checks follow one path:
 * change an FPellMenuSystemData or a byte buffer, save or load it, then read fixed offsets back
 * from the saved bytes. Some settings also live outside the block, in the display gamma, the audio
 * sound classes and a player controller reached through link callbacks, so tests change either
 * side and look at the other. These outside states and the clock are process-wide, and the fixture
 * puts the gamma, the links, the bound block and the clock hooks back around the tests. A system
 * data must be bound before the save image functions or the save slot values can reach its block.
 */
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"

#include "Development/Src/QuorGame/Core/QuorSaveData.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapManager.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/GameClient.h"
#include "Tests/Support/TestSupport.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace
{
using FBytes = std::vector<uint8>;

// The time in seconds that the code under test sees once SetUp has installed FakeSeconds. Tests
// move it by assignment, so elapsed time is exact and nothing sleeps.
double GClock = 0.0;
double FakeSeconds()
{
    return GClock;
}

// Offsets are byte positions in the block and are not range checked: B must hold at least Offset +
// 4 bytes. The same goes for the other accessors here.
uint32 U32(const FBytes& B, uint32 Offset)
{
    return appLoadLittle32(B.data() + Offset);
}
int32 I32(const FBytes& B, uint32 Offset)
{
    return int32(U32(B, Offset));
}
// Copies the bytes in host order, unlike the integer helpers, which fix little-endian order. The
// two agree on a little-endian host. memcpy also avoids an unaligned or aliased float read.
float F32(const FBytes& B, uint32 Offset)
{
    float F;
    std::memcpy(&F, B.data() + Offset, 4);
    return F;
}
void PutU32(FBytes& B, uint32 Offset, uint32 V)
{
    appStoreLittle32(B.data() + Offset, V);
}
void PutF32(FBytes& B, uint32 Offset, float V)
{
    std::memcpy(B.data() + Offset, &V, 4);
}

// The block of a system data, as a save writes it.
FBytes Saved(FPellMenuSystemData& Data)
{
    // The 0xEE fill makes a byte that the save skips stand out: the checks for zeroed records and
    // reserved bytes would then fail instead of passing by luck.
    FBytes Out(PELL_MENU_SYSTEM_DATA_SIZE, 0xEE);
    EXPECT_EQ(Data.SaveSystemData(Out), 1);
    return Out;
}

// Gives the tests a known start for state that outlives a single system data: links, gamma, clock
// and time hooks. State set elsewhere, such as the map links, has to be cleared by the test that
// sets it.
class PellMenuSystemDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UObject::StaticInitClasses();
        PellMenu_GetSystemDataLinks() = {};
        // Gamma 2.2 matches the default brightness of 0.5, so a new block and the display agree
        // from the start.
        appSetDisplayGamma(2.2f);
        GClock = 100.0;
        appSetTimeHooks({&FakeSeconds, nullptr});
    }
    void TearDown() override
    {
        appSetTimeHooks({});
        PellMenu_GetSystemDataLinks() = {};
        // Tests bind system data that are local variables. By now those are destroyed, so the
        // binding has to go before other code follows the pointer.
        PellMenu_BindSystemData(nullptr);
        appSetDisplayGamma(2.2f);
        UPellMapManager::DestroyInstance();
    }

    // A player controller behind the links.
    void UseController()
    {
        // Starts with default settings, which must match the config defaults: the item test reads
        // items 7 to 11 through this controller before setting anything.
        Controller.emplace();
        FPellSystemDataLinks& Links = PellMenu_GetSystemDataLinks();
        // Both callbacks capture the fixture and work on its Controller, so a test can change the
        // controller directly and see it through the getters. They must not outlive the fixture,
        // which is why TearDown clears the links.
        Links.ReadController = [this](FPellControllerSettings& Out)
        {
            // Answering false means there is no controller to read, and the system data then
            // answers from its own block.
            if (!Controller)
                return false;
            Out = *Controller;
            return true;
        };
        Links.WriteController = [this](const FPellControllerSettings& In)
        {
            if (Controller)
                *Controller = In;
        };
    }
    // On the benchmark map neither the map-work tables nor the achievement table are read, so a
    // reset leaves the record list empty whatever packages exist.
    void UseBenchmarkMap()
    {
        PellMenu_GetSystemDataLinks().IsBenchmarkMap = [] { return true; };
    }

    std::optional<FPellControllerSettings> Controller;
};

// Tells how the four bytes at an offset are to be read and compared.
enum class EKind
{
    F32,
    U32,
    I32,
};

// Expected is a double because a double holds any int32, uint32 or float value exactly, so one
// column serves all three kinds.
struct FOffsetCase
{
    uint32 Offset;
    EKind Kind;
    double Expected;
    const char* Meaning;
};

TEST_F(PellMenuSystemDataTest, ANewBlockHoldsItsDefaultsAtEveryOffset)
{
    // The offsets fit together as 64 + 256 records * 76 bytes = 19520 for the map values, and
    // 19528 + 128 counters * 4 bytes = 20040 for the reserved bytes. The last value starts at
    // 20096 and ends the block at 20100. System bits 0x63 are 1 + 2 + 32 + 64.
    const std::vector<FOffsetCase> Cases = {
        {0, EKind::F32, 0.5, "brightness"},
        {4, EKind::U32, 3, "view bits: subtitles, navigation map hidden"},
        {8, EKind::F32, 1.0, "main volume"},
        {12, EKind::F32, 1.0, "music volume"},
        {16, EKind::F32, 1.0, "effect volume"},
        {20, EKind::F32, 1.0, "voice volume"},
        {24, EKind::U32, 0, "camera bits"},
        {28, EKind::F32, 0.5, "camera sensitivity"},
        {32, EKind::U32, 0, "second camera bits"},
        {36, EKind::F32, 0.5, "second camera sensitivity"},
        {40, EKind::U32, 0x63, "system bits 0, 1, 5, 6"},
        {44, EKind::U32, 0, "unnamed"},
        {48, EKind::U32, 0, "switch group"},
        {52, EKind::U32, 0, "unnamed"},
        {56, EKind::I32, -1, "map marker"},
        {60, EKind::I32, 0, "map-work count"},
        {19520, EKind::I32, -1, "map value A"},
        {19524, EKind::I32, -1, "map value B"},
        {20072, EKind::I32, 1, "menu value of the save slots"},
        {20076, EKind::I32, 0, "play time"},
        {20080, EKind::U32, 0, "flag bits"},
        {20084, EKind::I32, 0, "zero"},
        {20088, EKind::F32, 1.0, "controller value A"},
        {20092, EKind::I32, 0, "controller value B"},
        {20096, EKind::I32, 0, "controller value C"},
    };
    FPellMenuSystemData Data;
    const FBytes B = Saved(Data);
    for (const FOffsetCase& C : Cases)
    {
        SCOPED_TRACE(C.Meaning);
        switch (C.Kind)
        {
            case EKind::F32:
                EXPECT_FLOAT_EQ(F32(B, C.Offset), float(C.Expected)) << C.Offset;
                break;
            case EKind::U32:
                EXPECT_EQ(U32(B, C.Offset), uint32(C.Expected)) << C.Offset;
                break;
            case EKind::I32:
                EXPECT_EQ(I32(B, C.Offset), int32(C.Expected)) << C.Offset;
                break;
        }
    }
    // Records, counters and the reserved bytes are zero.
    for (uint32 Offset : {64u, 19519u, 19528u, 20039u, 20040u, 20071u})
        EXPECT_EQ(B[Offset], 0) << Offset;
    // Covers all 256 record slots, not just the used ones; the count at offset 60 is 0 here. The
    // next check spans the 128 counters and the 32 reserved bytes after them.
    EXPECT_TRUE(std::all_of(B.begin() + 64, B.begin() + 19520, [](uint8 V) { return V == 0; }));
    EXPECT_TRUE(std::all_of(B.begin() + 19528, B.begin() + 20072, [](uint8 V) { return V == 0; }));
}

TEST_F(PellMenuSystemDataTest, ResetsKeepWhatTheyDoNotOwn)
{
    // A loaded block with every setting and the unnamed words changed.
    UseBenchmarkMap();
    FPellMenuSystemData Data;
    FBytes B = Saved(Data);
    PutF32(B, 0, 0.9f);
    PutU32(B, 4, 0);
    PutF32(B, 12, 0.25f);
    PutU32(B, 24, 3);
    // Sets bit 2 and bits 12 to 31, with the default bits 0, 1, 5 and 6 off. A reset without
    // config must keep this word; one with config must turn bits 0 to 10 into 0x63 and leave the
    // rest.
    PutU32(B, 40, 0xFFFFF000u | 0x004);
    PutU32(B, 44, 0x44444444);
    // The low ten bits are the switches a reset clears. The 0xF000 above them must survive, which
    // shows that the reset masks the word and does not zero it.
    PutU32(B, 48, 0xF000 | 0x3FF);
    PutU32(B, 52, 0x52525252);
    PutU32(B, 56, 7);
    PutU32(B, 20076, 1234);
    PutU32(B, 20080, 0x81);
    ASSERT_EQ(Data.LoadSystemData(B), 1);

    // Without config, progress such as the map marker, play time, switch group and flag bit 0 is
    // reset, while the player's settings stay.
    Data.ResetSystemData(false);
    FBytes Kept = Saved(Data);
    EXPECT_FLOAT_EQ(F32(Kept, 0), 0.9f) << "brightness kept without config";
    EXPECT_EQ(U32(Kept, 4), 0u);
    EXPECT_FLOAT_EQ(F32(Kept, 12), 0.25f);
    EXPECT_EQ(U32(Kept, 24), 3u);
    EXPECT_EQ(U32(Kept, 40), 0xFFFFF004u);
    EXPECT_EQ(U32(Kept, 44), 0x44444444u);
    EXPECT_EQ(U32(Kept, 48), 0xF000u) << "only the ten switches are cleared";
    EXPECT_EQ(U32(Kept, 52), 0x52525252u);
    EXPECT_EQ(I32(Kept, 56), -1);
    EXPECT_EQ(I32(Kept, 20076), 0);
    EXPECT_EQ(U32(Kept, 20080), 0x80u) << "only bit 0 is cleared";

    // Runs on the state left by the first reset, so the settings still hold their changed values
    // and a return to the defaults is visible.
    Data.ResetSystemData(true);
    const FBytes Reset = Saved(Data);
    EXPECT_FLOAT_EQ(F32(Reset, 0), 0.5f);
    EXPECT_EQ(U32(Reset, 4), 3u);
    EXPECT_FLOAT_EQ(F32(Reset, 12), 1.0f);
    EXPECT_EQ(U32(Reset, 24), 0u);
    EXPECT_EQ(U32(Reset, 40), 0xFFFFF000u | 0x63u) << "bits from 11 up unchanged";
    EXPECT_EQ(U32(Reset, 44), 0x44444444u);
}

struct FItemCase
{
    int32 Item;
    const TCHAR* Label;
    float Set;      // the value applied
    float Expected; // what the item reads back
};

// Every item through its number: the label, the default, a change read back.
TEST_F(PellMenuSystemDataTest, TheSeventeenItemsReadBackWhatIsApplied)
{
    // The applied value differs from the item's default in all 17 rows, so a setter that did
    // nothing, or a reset that restored nothing, would fail.
    const std::vector<FItemCase> Cases = {
        {0, TEXT("conf_view_brightness"), 0.25f, 0.25f},
        {1, TEXT("conf_view_jimaku"), 0, 0},
        {2, TEXT("conf_view_navi_mode"), 1, 1},
        {3, TEXT("conf_sound_main_volume"), 0.5f, 0.5f},
        {4, TEXT("conf_sound_bgm_volume"), 0.4f, 0.4f},
        {5, TEXT("conf_sound_se_volume"), 0.3f, 0.3f},
        {6, TEXT("conf_sound_voice_volume"), 0.2f, 0.2f},
        {7, TEXT("conf_camera_third_x_reverse"), 1, 1},
        {8, TEXT("conf_camera_third_y_reverse"), 1, 1},
        {9, TEXT("conf_camera_third_sensitivity"), 0.75f, 0.75f},
        {10, TEXT("conf_camera_auto_follow"), 0, 0},
        {11, TEXT("conf_sys_ctrl_vib"), 0, 0},
        {12, TEXT("conf_auto_save"), 1, 1},
        {13, TEXT("conf_sys_critical_trigger_offence"), 1, 1},
        {14, TEXT("conf_sys_critical_trigger_defence"), 1, 1},
        {15, TEXT("conf_sys_lockup_warning"), 0, 0},
        {16, TEXT("conf_sys_barasi_warning"), 0, 0},
    };
    ASSERT_EQ(int32(Cases.size()), PELL_CONFIG_ITEM_COUNT);
    const std::vector<float> Defaults = {0.5f, 1, 0, 1, 1, 1, 1, 0, 0, 0.5f, 1, 1, 0, 0, 0, 1, 1};
    // Selects OpenAL Soft's null output, so the device opens on a machine without sound hardware.
    // The last argument 0 keeps a value already set in the environment. It has to come before
    // Init, which opens the driver.
    setenv("ALSOFT_DRIVERS", "null", 0);
    FAudioDevice Device;
    // Items 3 to 6 need a device: without one the volume getters answer 1.0 whatever was set.
    ASSERT_TRUE(Device.Init(false));
    UseController();
    for (const FItemCase& C : Cases)
    {
        SCOPED_TRACE(C.Item);
        // The block is new for each item, but the gamma, device and controller carry over from the
        // previous one. ResetConfigDefaults at the end of the pass therefore has to restore those
        // too, not only the block.
        FPellMenuSystemData Data;
        EXPECT_EQ(FString(PELL_CONFIG_ITEM_LABELS[size_t(C.Item)]), FString(C.Label));
        EXPECT_FLOAT_EQ(FPellMenuSystemData::GetConfigItemDefault(C.Item), Defaults[size_t(C.Item)]);
        EXPECT_FLOAT_EQ(Data.GetConfigItem(C.Item), Defaults[size_t(C.Item)]) << "default as read";
        Data.SetConfigItem(C.Item, C.Set);
        EXPECT_FLOAT_EQ(Data.GetConfigItem(C.Item), C.Expected);
        Data.ResetConfigDefaults();
        EXPECT_FLOAT_EQ(Data.GetConfigItem(C.Item), Defaults[size_t(C.Item)]) << "after the reset";
    }
    FPellMenuSystemData Data;
    // Valid items are 0 to 16. A number on either side of the range reads as 0.0.
    EXPECT_FLOAT_EQ(Data.GetConfigItem(17), 0.0f);
    EXPECT_FLOAT_EQ(Data.GetConfigItem(-1), 0.0f);
    const FBytes Before = Saved(Data);
    Data.SetConfigItem(17, 1.0f);
    EXPECT_EQ(Saved(Data), Before) << "an unknown item sets nothing";
}

// The two scales are linked by gamma = 1.0 + 2.4 * brightness: 0.5 gives 2.2 and 0.05 gives 1.12.
// Reading goes the other way, and the result is held within 0 and 1.
TEST_F(PellMenuSystemDataTest, BrightnessIsTheDisplayGamma)
{
    FPellMenuSystemData Data;
    Data.SetBrightness(0.5f);
    EXPECT_FLOAT_EQ(appGetDisplayGamma(), 2.2f);
    Data.SetBrightness(0.05f);
    EXPECT_FLOAT_EQ(appGetDisplayGamma(), 1.12f);
    struct FCase
    {
        float Gamma;
        float Brightness;
    };
    // Gamma 3.4 is exactly brightness 1.0 and gamma 1.0 exactly 0.0. Beyond these ends 9.0 would
    // give 3.33 and 0.2 would give -0.33, so both are clamped.
    for (const FCase C :
         {FCase{2.2f, 0.5f}, FCase{3.4f, 1.0f}, FCase{9.0f, 1.0f}, FCase{1.0f, 0.0f}, FCase{0.2f, 0.0f}})
    {
        // The gamma is changed behind the system data's back. GetBrightness has to derive its
        // answer from the display and store it, which the saved block shows next.
        appSetDisplayGamma(C.Gamma);
        EXPECT_FLOAT_EQ(Data.GetBrightness(), C.Brightness) << C.Gamma;
        EXPECT_FLOAT_EQ(F32(Saved(Data), 0), C.Brightness) << "stored";
    }
}

TEST_F(PellMenuSystemDataTest, VolumesAreTheConfigSoundClasses)
{
    // Ties a sound class to its getter, setter and block offset through member pointers, so the
    // four volumes run through the same checks.
    struct FVolume
    {
        const TCHAR* Class;
        float (FPellMenuSystemData::*Get)();
        void (FPellMenuSystemData::*Set)(float);
        uint32 Offset;
    };
    const std::vector<FVolume> Volumes = {
        {TEXT("ConfigMain"), &FPellMenuSystemData::GetMainVolume, &FPellMenuSystemData::SetMainVolume, 8},
        {TEXT("ConfigMusic"), &FPellMenuSystemData::GetMusicVolume, &FPellMenuSystemData::SetMusicVolume, 12},
        {TEXT("ConfigSE"), &FPellMenuSystemData::GetEffectVolume, &FPellMenuSystemData::SetEffectVolume, 16},
        {TEXT("ConfigDialog"), &FPellMenuSystemData::GetVoiceVolume, &FPellMenuSystemData::SetVoiceVolume,
         20},
    };
    // Without a device: 1.0 is read, a value set is only stored.
    for (const FVolume& V : Volumes)
    {
        // The saved bytes are checked before the getter is called, because a getter can store what
        // it reads, as the loop with a device shows.
        FPellMenuSystemData Data;
        (Data.*V.Set)(0.3f);
        EXPECT_FLOAT_EQ(F32(Saved(Data), V.Offset), 0.3f);
        EXPECT_FLOAT_EQ((Data.*V.Get)(), 1.0f);
    }
    setenv("ALSOFT_DRIVERS", "null", 0);
    FAudioDevice Device;
    ASSERT_TRUE(Device.Init(false));
    for (const FVolume& V : Volumes)
    {
        SCOPED_TRACE(FString(V.Class).ToUtf8());
        FPellMenuSystemData Data;
        (Data.*V.Set)(0.3f);
        EXPECT_FLOAT_EQ(Device.GetSoundClassVolume(FName(V.Class)), 0.3f);
        for (const float Stored : {1.7f, -0.5f, 0.6f})
        {
            // Sets the class directly, past the setter, so the getter meets values outside its
            // range: 1.7 must read as 1.0 and -0.5 as 0.0. The clamped value is also what lands in
            // the block.
            Device.SetSoundClassVolume(FName(V.Class), Stored);
            const float Expected = std::min(std::max(Stored, 0.0f), 1.0f);
            EXPECT_FLOAT_EQ((Data.*V.Get)(), Expected) << Stored;
            EXPECT_FLOAT_EQ(F32(Saved(Data), V.Offset), Expected) << "stored";
        }
        // Puts the class back to full volume, so the last value of 0.6 does not carry over into
        // the gain check below.
        Device.SetSoundClassVolume(FName(V.Class), 1.0f);
    }
    // The main class scales the others below it.
    FPellMenuSystemData Data;
    Data.SetMainVolume(0.5f);
    Data.SetMusicVolume(0.5f);
    // The gain is the product along the class chain, not the class's own volume: 0.5 of ConfigMain
    // times 0.5 of ConfigMusic gives 0.25 for BGM.
    EXPECT_FLOAT_EQ(Device.GetSoundClassGain(FName(TEXT("BGM"))), 0.25f);
}

TEST_F(PellMenuSystemDataTest, CameraAndVibrationItemsAreTheControllers)
{
    FPellMenuSystemData Data;
    // Without a controller the block's values are the answers.
    Data.SetCameraReverseX(true);
    Data.SetCameraSensitivity(0.8f);
    Data.SetVibration(false);
    EXPECT_TRUE(Data.IsCameraReverseX());
    EXPECT_FLOAT_EQ(Data.GetCameraSensitivity(), 0.8f);
    EXPECT_FALSE(Data.GetVibration());

    // From here the controller overrides the block. The values set on it below contradict the ones
    // just stored, so an answer still taken from the block would show.
    UseController();
    // Getters copy the controller's state into the block.
    Controller->bReverseX = false;
    Controller->bReverseY = true;
    Controller->CameraSpeed = 3.0f;
    Controller->bAutoFollow = false;
    // The controller holds the opposite sense of the block: its flag says vibration is off, while
    // GetVibration answers whether it is on.
    Controller->bVibrationOff = true;
    EXPECT_FALSE(Data.IsCameraReverseX());
    EXPECT_TRUE(Data.IsCameraReverseY());
    EXPECT_FLOAT_EQ(Data.GetCameraSensitivity(), 1.0f) << "clamped";
    EXPECT_FALSE(Data.GetCameraAutoFollow());
    EXPECT_FALSE(Data.GetVibration());
    // The save comes after the getters so that it holds what they copied. Camera bits of 2 mean Y
    // reversed and X not; the two low system bits are vibration and auto follow, both off now.
    FBytes B = Saved(Data);
    EXPECT_EQ(U32(B, 24), 2u);
    EXPECT_FLOAT_EQ(F32(B, 28), 1.0f);
    EXPECT_EQ(U32(B, 40) & 3u, 0u);

    // Setters store and set the controller.
    Data.SetCameraReverseX(true);
    Data.SetCameraReverseY(false);
    Data.SetCameraSensitivity(0.25f);
    Data.SetCameraAutoFollow(true);
    Data.SetVibration(true);
    EXPECT_TRUE(Controller->bReverseX);
    EXPECT_FALSE(Controller->bReverseY);
    EXPECT_FLOAT_EQ(Controller->CameraSpeed, 0.25f);
    EXPECT_TRUE(Controller->bAutoFollow);
    EXPECT_FALSE(Controller->bVibrationOff);
    B = Saved(Data);
    // Bit 0 alone is X reversed. The old Y bit must have been cleared, not just the new one added.
    EXPECT_EQ(U32(B, 24), 1u);
    EXPECT_EQ(U32(B, 40) & 3u, 3u);
}

// Checks that a switch setter touches its own bit of the system word and no other, then that
// hiding the navigation map also reaches the map itself.
TEST_F(PellMenuSystemDataTest, SwitchBitsAndTheNavigationMap)
{
    struct FSwitch
    {
        bool (FPellMenuSystemData::*Is)() const;
        void (FPellMenuSystemData::*Set)(bool);
        uint32 Bit;
    };
    const std::vector<FSwitch> Switches = {
        {&FPellMenuSystemData::IsAutoSave, &FPellMenuSystemData::SetAutoSave, 2},
        {&FPellMenuSystemData::IsCriticalTriggerOffenceAuto,
         &FPellMenuSystemData::SetCriticalTriggerOffenceAuto, 3},
        {&FPellMenuSystemData::IsCriticalTriggerDefenceAuto,
         &FPellMenuSystemData::SetCriticalTriggerDefenceAuto, 4},
        {&FPellMenuSystemData::IsLockupBrakeWarningEnabled,
         &FPellMenuSystemData::SetLockupBrakeWarningEnabled, 5},
        {&FPellMenuSystemData::IsScatterWarningEnabled, &FPellMenuSystemData::SetScatterWarningEnabled, 6},
        {&FPellMenuSystemData::IsCriticalTriggerOffenceDisp,
         &FPellMenuSystemData::SetCriticalTriggerOffenceDisp, 7},
        {&FPellMenuSystemData::IsCriticalTriggerDefenceDisp,
         &FPellMenuSystemData::SetCriticalTriggerDefenceDisp, 8},
        {&FPellMenuSystemData::IsLockupBrakeWarningDisp, &FPellMenuSystemData::SetLockupBrakeWarningDisp, 9},
        {&FPellMenuSystemData::IsSpareSwitch, &FPellMenuSystemData::SetSpareSwitch, 10},
    };
    for (const FSwitch& S : Switches)
    {
        FPellMenuSystemData Data;
        const uint32 Before = U32(Saved(Data), 40);
        const bool bWas = (Data.*S.Is)();
        (Data.*S.Set)(!bWas);
        EXPECT_EQ((Data.*S.Is)(), !bWas) << S.Bit;
        // The exclusive or expects exactly one changed bit in either direction: from 0x63,
        // switching on bit 2 gives 0x67 and switching off bit 5 gives 0x43.
        EXPECT_EQ(U32(Saved(Data), 40), Before ^ (1u << S.Bit)) << S.Bit;
    }

    std::vector<bool> Shown;
    // Records what the map is told. The sense is inverted on the way: hidden false must arrive as
    // visible true, and hidden true as visible false.
    PellMenu_GetMapLinks().SetNaviMapVisible = [&Shown](bool bVisible) { Shown.push_back(bVisible); };
    FPellMenuSystemData Data;
    Data.SetNaviMapHidden(false);
    EXPECT_FALSE(Data.IsNaviMapHidden());
    Data.SetNaviMapHidden(true);
    EXPECT_EQ(Shown, (std::vector<bool>{true, false}));
    // The callback refers to the local Shown, and TearDown clears only the system data links, so
    // it has to be removed here before Shown goes away.
    PellMenu_GetMapLinks() = {};
    // 3 is the default subtitle bit together with the hidden bit just set.
    EXPECT_EQ(U32(Saved(Data), 4), 3u);
}

// Both clock readings are cut to whole seconds before they are subtracted. From a stamp at 100.0,
// 100.9 adds 100 - 100 = 0, 101.2 adds 101 - 100 = 1, and 111.1 adds 111 - 101 = 10 for a total of
// 11.
TEST_F(PellMenuSystemDataTest, PlayTimeCountsWholeSecondsAndStopsAtItsCap)
{
    FPellMenuSystemData Data;
    Data.ResetPlayTimeStamp(); // at 100.0
    GClock = 100.9;
    EXPECT_EQ(Data.GetPlayTime(), 0);
    GClock = 101.2;
    EXPECT_EQ(Data.GetPlayTime(), 1) << "whole seconds of counter and stamp";
    GClock = 111.1;
    EXPECT_EQ(Data.GetPlayTime(), 11);
    GClock = 50.0;
    EXPECT_EQ(Data.GetPlayTime(), 11) << "a counter going back adds nothing";
    GClock = 0.0;
    EXPECT_EQ(Data.GetPlayTime(), 11);

    // Near the cap.
    FBytes B = Saved(Data);
    PutU32(B, 20076, uint32(PELL_PLAY_TIME_CAP - 5));
    ASSERT_EQ(Data.LoadSystemData(B), 1);
    // Takes a fresh stamp at the current clock, so only the seconds added from here on count: 5
    // below the cap plus 3 seconds leaves 2.
    Data.ResetPlayTimeStamp();
    GClock += 3.0;
    EXPECT_EQ(Data.GetPlayTime(), PELL_PLAY_TIME_CAP - 2);
    // Adds far more than the 2 seconds left, so the total has to stop at the cap and not pass it.
    GClock += 1000.0;
    EXPECT_EQ(Data.GetPlayTime(), PELL_PLAY_TIME_CAP);
    GClock += 1000.0;
    EXPECT_EQ(Data.GetPlayTime(), PELL_PLAY_TIME_CAP) << "no longer changes";
    EXPECT_EQ(I32(Saved(Data), 20076), PELL_PLAY_TIME_CAP);
}

// A counter is held between 0 and its limit. The call answers 1 only when all counters of its
// group stand at their limits, and 0 otherwise.
TEST_F(PellMenuSystemDataTest, AchievementCountersClampAndCompleteTheirGroup)
{
    FPellMenuSystemData Data;
    // The arguments are counter, group and limit. Counters 1 and 2 share group 7, with limits 10
    // and 3; counter 3 has a limit but no group.
    Data.SetAchievementRule(1, 7, 10);
    Data.SetAchievementRule(2, 7, 3);
    Data.SetAchievementRule(3, -1, 5);
    struct FCase
    {
        const char* What;
        bool bAdd;
        int32 Counter;
        int32 Value;
        int32 Result;
        int32 Stored; // counter's value afterwards
    };
    // The rows build on one another and must stay in order. Counter 1 reaches 10 in the second
    // row, so counter 2 going from 2 to 3 completes the group. Counter 4 stands at 99999 before
    // -300000 takes it down to 0, and at 0 before INT32_MAX takes it back to 99999.
    const std::vector<FCase> Cases = {
        {"below 0 stores 0", false, 1, -5, 0, 0},
        {"beyond the limit stores the limit", false, 1, 50, 0, 10},
        {"the group's other counter short", false, 2, 2, 0, 2},
        {"the last one completes the group", true, 2, 1, 1, 3},
        {"still complete", false, 1, 10, 1, 10},
        {"no group answers 0 at the limit", false, 3, 9, 0, 5},
        {"no table row: limit 99999", false, 4, 200000, 0, 99999},
        {"add goes through the clamp", true, 4, -300000, 0, 0},
        {"add saturates", true, 4, INT32_MAX, 0, 99999},
        {"counter 128 is outside", false, 128, 1, 0, 0},
        {"counter -1 is outside", true, -1, 1, 0, 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        const int32 Result = C.bAdd ? Data.AddAchievementCounter(C.Counter, C.Value)
                                    : Data.SetAchievementCounter(C.Counter, C.Value);
        EXPECT_EQ(Result, C.Result);
        // Counters run from 0 to 127. Outside that range nothing is stored and reading gives 0,
        // which is why the last two rows expect a stored 0.
        EXPECT_EQ(Data.GetAchievementCounter(C.Counter), C.Stored);
    }
    EXPECT_EQ(I32(Saved(Data), 19528 + 4 * 1), 10);
    EXPECT_EQ(I32(Saved(Data), 19528 + 4 * 2), 3);
}

// Tables of an in-memory package.
UPellMenuData* MakeTable(UPackage* Package, const TCHAR* Name)
{
    // RF_Standalone keeps the table alive without a reference to it. The tests get rid of it by
    // destroying its package when they are done.
    return ConstructObject<UPellMenuData>(Package, FName(Name), RF_Public | RF_Standalone);
}

// Row N gives the rule of counter N + 1, with the group in column 2 and the limit in column 3. Row
// 0 thus serves counter 1 (group 0, limit 10) and row 126 serves counter 127 (group 2, limit 136).
TEST_F(PellMenuSystemDataTest, AchievementTableGivesCountersFromOneTheirRules)
{
    UPackage* Package = CreatePackage(TEXT("ACHIEVEMENT__INTER"));
    UPellMenuData* Table = MakeTable(Package, TEXT("achievement"));
    // 140 rows are more than the 127 counters a table can fill, so the rows from 127 on must be
    // ignored and not written past the end.
    for (int32 Row = 0; Row < 140; ++Row)
    {
        Table->SetCell(Row, 0, FString::FromInt(Row));
        Table->SetCell(Row, 2, FString::FromInt(Row % 4));
        Table->SetCell(Row, 3, FString::FromInt(Row + 10));
    }
    FPellMenuSystemData Data;
    // The benchmark case has to run first, while no rule has been loaded. Afterwards the rules
    // would be there already and prove nothing.
    UseBenchmarkMap();
    Data.LoadAchievementTable();
    EXPECT_EQ(Data.GetAchievementGroup(1), PELL_ACHIEVEMENT_NO_GROUP) << "none read on the benchmark map";
    PellMenu_GetSystemDataLinks().IsBenchmarkMap = {};
    Data.LoadAchievementTable();
    EXPECT_EQ(Data.GetAchievementGroup(0), PELL_ACHIEVEMENT_NO_GROUP) << "counter 0 never from the table";
    EXPECT_EQ(Data.GetAchievementLimit(0), PELL_ACHIEVEMENT_NO_LIMIT);
    EXPECT_EQ(Data.GetAchievementGroup(1), 0);
    EXPECT_EQ(Data.GetAchievementLimit(1), 10);
    EXPECT_EQ(Data.GetAchievementGroup(127), 126 % 4);
    EXPECT_EQ(Data.GetAchievementLimit(127), 136);
    UObject::StaticDestroyObject(Package);
}

TEST_F(PellMenuSystemDataTest, MapWorkRecordsComeFromBothTablesUpTo256)
{
    // The package name ends in the current language's suffix, so the lookup finds these tables
    // whichever language the test runs in.
    UPackage* Package = CreatePackage(*(FString(TEXT("WM_CM_WORK_0")) + Pell_CurrentLanguageSuffix()));
    UPellMenuData* World = MakeTable(Package, TEXT("worldmap_work"));
    UPellMenuData* City = MakeTable(Package, TEXT("citymap_work"));
    // 200 world rows and 100 city rows make 300, more than the 256 records of a block. The world
    // rows come first, so the city rows fill records 200 to 255 and the last 44 are dropped.
    for (int32 Row = 0; Row < 200; ++Row)
    {
        World->SetCell(Row, 1, FString::Printf(TEXT("WCMAP_WORLD_%03d"), Row));
        World->SetCell(Row, 2, FString::FromInt(Row));
        World->SetCell(Row, 3, FString::FromInt(-Row));
        World->SetCell(Row, 4, FString::FromInt(Row * 2));
    }
    for (int32 Row = 0; Row < 100; ++Row)
        City->SetCell(Row, 1, FString::Printf(TEXT("WCMAP_CITY_00_%03d_with_a_name_past_31_units"), Row));

    FPellMenuSystemData Data;
    UseBenchmarkMap();
    Data.ResetSystemData(false);
    EXPECT_EQ(Data.GetMapWorkCount(), 0) << "none on the benchmark map";
    PellMenu_GetSystemDataLinks().IsBenchmarkMap = {};
    Data.ResetSystemData(false);
    ASSERT_EQ(Data.GetMapWorkCount(), PELL_MAP_WORK_MAX);
    const auto Records = Data.GetMapWorks();
    EXPECT_EQ(Records[7].GetName(), FString(TEXT("WCMAP_WORLD_007")));
    EXPECT_EQ(Records[7].VisibleWork, 7);
    EXPECT_EQ(Records[7].MapSelectWork, -7);
    EXPECT_EQ(Records[7].AccessWork, 14);
    // A name field holds 32 UTF-16 units including the terminator, so a longer name is cut after
    // 31.
    EXPECT_EQ(Records[200].GetName(), FString(TEXT("WCMAP_CITY_00_000_with_a_name_p")));
    EXPECT_EQ(Records[255].GetName().Len(), 31);
    const FBytes B = Saved(Data);
    EXPECT_EQ(I32(B, 60), 256);
    // Record 7 starts at 64 + 76 * 7 = 596. Its name takes two bytes a unit, so unit 14 is the
    // last digit of WCMAP_WORLD_007 and unit 15 the terminator. The numbers follow the 64-byte
    // name, at 64 and 68 within the record.
    EXPECT_EQ(B[64 + 76 * 7], 'W');
    EXPECT_EQ(B[64 + 76 * 7 + 2 * 14], '7');
    EXPECT_EQ(B[64 + 76 * 7 + 2 * 15], 0);
    EXPECT_EQ(I32(B, 64 + 76 * 7 + 64), 7);
    EXPECT_EQ(I32(B, 64 + 76 * 7 + 68), -7);
    UObject::StaticDestroyObject(Package);
}

TEST_F(PellMenuSystemDataTest, ShortBuffersAnswerZeroAndChangeNothing)
{
    FPellMenuSystemData Data;
    // A value other than the default makes the later comparison tell an untouched block from one
    // that was quietly reset.
    Data.SetBrightness(0.7f);
    const FBytes Before = Saved(Data);
    // One byte short is the tightest failing size. The 0x5A fill shows that the save checks the
    // size before it writes, rather than filling what fits.
    FBytes Short(PELL_MENU_SYSTEM_DATA_SIZE - 1, 0x5A);
    EXPECT_EQ(Data.SaveSystemData(Short), 0);
    EXPECT_TRUE(std::all_of(Short.begin(), Short.end(), [](uint8 V) { return V == 0x5A; }))
        << "nothing written";
    FLogCapture Warnings;
    EXPECT_EQ(Data.LoadSystemData(Short), 0);
    EXPECT_EQ(Data.LoadSystemData({}), 0);
    EXPECT_TRUE(Warnings.Contains("20099 bytes, a block needs 20100"));
    EXPECT_EQ(Saved(Data), Before);
    EXPECT_FALSE(PellMenu_CheckSystemData(Short));
    EXPECT_TRUE(PellMenu_CheckSystemData(Before));
    EXPECT_EQ(PellMenu_SaveSystemData(Short), 0);
    EXPECT_EQ(PellMenu_LoadSystemData(Short), 0);
}

struct FCraftCase
{
    const char* What;
    uint32 Offset;
    EKind Kind;
    double Stored;
    double Expected;
};

TEST_F(PellMenuSystemDataTest, CraftedBlocksLoadClamped)
{
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double Inf = std::numeric_limits<double>::infinity();
    // A finite or infinite value out of range goes to the nearer bound, while NaN, which has none,
    // falls back to the default: 0.5 for brightness and sensitivity, 1 for volumes. Words without
    // a range of their own, such as the system bits or the map marker, come through as stored.
    const std::vector<FCraftCase> Cases = {
        {"record count above 256", 60, EKind::I32, 9999, 256},
        {"record count below 0", 60, EKind::I32, -3, 0},
        {"record count 256 kept", 60, EKind::I32, 256, 256},
        {"play time below 0", 20076, EKind::I32, -1, 0},
        {"play time past its cap", 20076, EKind::I32, INT32_MAX, PELL_PLAY_TIME_CAP},
        {"brightness NaN", 0, EKind::F32, NaN, 0.5},
        {"brightness above 1", 0, EKind::F32, 7, 1},
        {"main volume below 0", 8, EKind::F32, -2, 0},
        {"music volume NaN", 12, EKind::F32, NaN, 1},
        {"effect volume infinite", 16, EKind::F32, Inf, 1},
        {"voice volume in range", 20, EKind::F32, 0.25, 0.25},
        {"sensitivity NaN", 28, EKind::F32, NaN, 0.5},
        {"second sensitivity below 0", 36, EKind::F32, -Inf, 0},
        {"counter below 0", 19528 + 4 * 5, EKind::I32, -5, 0},
        {"counter past its limit", 19528 + 4 * 5, EKind::I32, 200000, 99999},
        {"counter past a table limit", 19528 + 4 * 6, EKind::I32, 11, 10},
        {"unnamed word kept", 44, EKind::U32, 0xDEADBEEF, 0xDEADBEEF},
        {"system bits kept", 40, EKind::U32, 0xFFFFFFFF, 0xFFFFFFFF},
        {"menu value kept", 20072, EKind::I32, -7, -7},
        {"map marker kept", 56, EKind::I32, 123456, 123456},
    };
    FPellMenuSystemData Data;
    // The rules are not part of the block, so loading clamps against those the system data holds
    // at that moment. Counter 6 must have its limit of 10 before the loop; counter 5 has no rule
    // and stops at 99999.
    Data.SetAchievementRule(6, 1, 10);
    const FBytes Defaults = Saved(Data);
    for (const FCraftCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        FBytes B = Defaults;
        // Negative integers pass through int32 on their way to uint32, because converting a
        // negative double straight to an unsigned type is undefined.
        if (C.Kind == EKind::F32)
            PutF32(B, C.Offset, float(C.Stored));
        else
            PutU32(B, C.Offset, C.Kind == EKind::U32 ? uint32(C.Stored) : uint32(int32(C.Stored)));
        // The check passes out-of-range values: correcting them is left to the load, so one bad
        // field does not cost the player the whole save.
        EXPECT_TRUE(PellMenu_CheckSystemData(B)) << "the save slots' check takes it";
        ASSERT_EQ(Data.LoadSystemData(B), 1);
        const FBytes Got = Saved(Data);
        if (C.Kind == EKind::F32)
            EXPECT_FLOAT_EQ(F32(Got, C.Offset), float(C.Expected));
        else if (C.Kind == EKind::U32)
            EXPECT_EQ(U32(Got, C.Offset), uint32(C.Expected));
        else
            EXPECT_EQ(I32(Got, C.Offset), int32(C.Expected));
        // Nothing else moved.
        FBytes Expected = Defaults;
        // Takes over the four bytes already checked above, so the comparison covers the other
        // 20096 and shows that clamping one field leaves its neighbours alone.
        std::memcpy(Expected.data() + C.Offset, Got.data() + C.Offset, 4);
        EXPECT_EQ(Got, Expected);
    }
    // A clamped load names what it clamped.
    FBytes B = Defaults;
    PutU32(B, 60, 9999);
    PutF32(B, 12, NaN);
    // Offsets 19528 and 19532 are counters 0 and 1. Clamped counters are reported as a number in
    // the warning, while the other fields are listed by name.
    PutU32(B, 19528, uint32(-1));
    PutU32(B, 19532, uint32(-1));
    FLogCapture Warnings;
    ASSERT_EQ(Data.LoadSystemData(B), 1);
    EXPECT_TRUE(Warnings.Has("Menu system data: out of range, clamped: map-work count, music volume, "
                             "2 achievement counters"))
        << Warnings.All();
    EXPECT_EQ(Data.GetMapWorks().size(), 256u);
}

TEST_F(PellMenuSystemDataTest, SaveAndLoadCarryTheControllerAndMapValues)
{
    FPellMenuSystemData Data;
    FBytes B = Saved(Data);
    EXPECT_FLOAT_EQ(F32(B, 20088), 1.0f) << "no controller: 1.0, 0, 0";
    EXPECT_EQ(I32(B, 20092), 0);
    EXPECT_EQ(I32(B, 20096), 0);
    EXPECT_EQ(I32(B, 19520), -1) << "no map base open";
    EXPECT_EQ(I32(B, 19524), -1);

    UseController();
    Controller->SavedValueA = 0.25f;
    Controller->SavedValueB = 9;
    Controller->SavedValueC = -4;
    // The values are fetched from the controller while saving; nothing was set on the system data
    // in between.
    B = Saved(Data);
    EXPECT_FLOAT_EQ(F32(B, 20088), 0.25f);
    EXPECT_EQ(I32(B, 20092), 9);
    EXPECT_EQ(I32(B, 20096), -4);

    // These values differ from the ones just saved, and the controller is reset before the load,
    // so what it holds afterwards can only come from the block.
    PutF32(B, 20088, 0.75f);
    PutU32(B, 20092, 1);
    PutU32(B, 20096, 2);
    PutU32(B, 20072, 3);
    PutU32(B, 20080, 1);
    *Controller = FPellControllerSettings{};
    ASSERT_EQ(Data.LoadSystemData(B), 1);
    EXPECT_FLOAT_EQ(Controller->SavedValueA, 0.75f);
    EXPECT_EQ(Controller->SavedValueB, 1);
    EXPECT_EQ(Controller->SavedValueC, 2);

    // The save slots read offset 20072 and bit 0 of 20080 of the bound block.
    PellMenu_BindSystemData(&Data);
    // The slot count 7 and header byte 9 are not in the block and must outlive the load. The menu
    // value and flag byte start at 0 and must become 3 and 1, taken from the block.
    PellMenu_SetSaveValues(FPellMenuSaveValues{7, 0, 0, 9});
    ASSERT_EQ(PellMenu_LoadSystemData(B), 1);
    const FPellMenuSaveValues Values = PellMenu_GetSaveValues();
    EXPECT_EQ(Values.MenuValue, 3);
    EXPECT_EQ(Values.FlagByte, 1);
    EXPECT_EQ(Values.SaveSlotCount, 7);
    EXPECT_EQ(Values.HeaderByte, 9);
}

// The block through a whole save image: save, load, save give the same bytes.
TEST_F(PellMenuSystemDataTest, ASaveImageCarriesTheBlockWhole)
{
    // The field object is created for the save image code and rooted so that garbage collection
    // cannot take it during the test. It is unrooted and the global cleared at the end.
    GQuorField = ConstructObject<UQuorField>();
    GQuorField->AddToRoot();
    FPellMenuSystemData First;
    PellMenu_BindSystemData(&First);
    FBytes Crafted = Saved(First);
    // Offsets the menu code gives no meaning, and a record past the count.
    PutU32(Crafted, 44, 0x01020304);
    PutU32(Crafted, 48, 0xABCDE);
    PutU32(Crafted, 52, 0x0A0B0C0D);
    PutU32(Crafted, 32, 5);
    PutU32(Crafted, 40, 0xF0000063);
    PutU32(Crafted, 60, 2);
    // The count is set to 2, yet record 9 gets a byte of its name, and the next line marks a
    // reserved byte. Both have to survive, so load and save must carry the whole block and not
    // just the parts in use.
    Crafted[64 + 76 * 9] = 'Z';
    Crafted[20041] = 0x77;
    PutU32(Crafted, 20084, 0x12345678);
    PutU32(Crafted, 20076, 4321);
    // Counter 127 is the last one, at 19528 + 508 = 20036, right before the reserved bytes.
    PutU32(Crafted, 19528 + 4 * 127, 55);
    ASSERT_EQ(First.LoadSystemData(Crafted), 1);

    FQuorSaveHeader Header;
    SaveSlot_InitHeader(Header, 2, TEXT("Round trip"), 0);
    FBytes Image(SaveFile_GetSize(), 0);
    ASSERT_EQ(SaveFile_WriteToBuffer(Header, Image), 1);
    // Cuts the menu block out of a save image so that it can be compared on its own, apart from
    // the header and the other data around it.
    const auto Block = [](const FBytes& I)
    {
        return FBytes(I.begin() + SAVE_FILE_MENU_OFFSET,
                      I.begin() + SAVE_FILE_MENU_OFFSET + PELL_MENU_SYSTEM_DATA_SIZE);
    };
    EXPECT_EQ(Block(Image), Crafted) << "unknown offsets kept";

    FPellMenuSystemData Second;
    // Moves the binding to an empty system data, so the image is read into Second and the second
    // image is written from it. If First stayed bound, its old contents would hide a load that did
    // nothing.
    PellMenu_BindSystemData(&Second);
    FQuorSaveHeader Read;
    Read.Slot = 2;
    ASSERT_EQ(SaveFile_ReadFromBuffer(Read, Image), 1);
    FBytes Again(SaveFile_GetSize(), 0);
    ASSERT_EQ(SaveFile_WriteToBuffer(Read, Again), 1);
    EXPECT_EQ(Block(Again), Block(Image));
    // The fake clock stands still during this test, so the loaded play time reads back with
    // nothing added.
    EXPECT_EQ(Second.GetPlayTime(), 4321);
    ASSERT_EQ(Second.GetMapWorkCount(), 2);

    GQuorField->RemoveFromRoot();
    GQuorField = nullptr;
}
} // namespace
