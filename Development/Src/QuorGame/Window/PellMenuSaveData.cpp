/*
 * Keeps the menu's system data (config items, play time, map-work records, achievement counters)
 * in one fixed-layout block and copies that block to and from a save as raw bytes. Getters for
 * values that live in the display, sound or controller read the live value first and refresh the
 * block; their setters write the block, then the live side. The controller and the map are reached
 * through hooks that may be unset. A load goes through PellMenu_CheckBlock, which clamps a copy
 * before it replaces the block. The free functions at the end work on the bound object, or on a
 * static fallback while none is bound.
 */
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"

#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/GameClient.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

// The block is written with memcpy, so its memory layout is the save format. These checks stop the
// build if a changed field, type or padding would move data that existing saves hold at fixed
// offsets.
static_assert(std::endian::native == std::endian::little, "the system data block is stored little-endian");
static_assert(std::is_trivially_copyable_v<FPellSystemDataBlock>);
static_assert(offsetof(FPellSystemDataBlock, SystemBits) == 40);
static_assert(offsetof(FPellSystemDataBlock, MapMarker) == 56);
static_assert(offsetof(FPellSystemDataBlock, MapWorkCount) == 60);
static_assert(offsetof(FPellSystemDataBlock, MapWorks) == 64);
static_assert(offsetof(FPellSystemDataBlock, MapValueA) == 19520);
static_assert(offsetof(FPellSystemDataBlock, AchievementCounters) == 19528);
static_assert(offsetof(FPellSystemDataBlock, Reserved) == 20040);
static_assert(offsetof(FPellSystemDataBlock, SaveMenuValue) == 20072);
static_assert(offsetof(FPellSystemDataBlock, PlayTime) == 20076);
static_assert(offsetof(FPellSystemDataBlock, FlagBits) == 20080);
static_assert(offsetof(FPellSystemDataBlock, ControllerValueA) == 20088);
static_assert(offsetof(FPellSystemDataBlock, ControllerValueC) == 20096);

// Indexed by config item, in the same order as ItemDefaults below; an item added to one array
// needs its entry at the same index in the other.
const std::array<const TCHAR*, PELL_CONFIG_ITEM_COUNT> PELL_CONFIG_ITEM_LABELS = {
    TEXT("conf_view_brightness"),
    TEXT("conf_view_jimaku"),
    TEXT("conf_view_navi_mode"),
    TEXT("conf_sound_main_volume"),
    TEXT("conf_sound_bgm_volume"),
    TEXT("conf_sound_se_volume"),
    TEXT("conf_sound_voice_volume"),
    TEXT("conf_camera_third_x_reverse"),
    TEXT("conf_camera_third_y_reverse"),
    TEXT("conf_camera_third_sensitivity"),
    TEXT("conf_camera_auto_follow"),
    TEXT("conf_sys_ctrl_vib"),
    TEXT("conf_auto_save"),
    TEXT("conf_sys_critical_trigger_offence"),
    TEXT("conf_sys_critical_trigger_defence"),
    TEXT("conf_sys_lockup_warning"),
    TEXT("conf_sys_barasi_warning"),
};

namespace
{
constexpr float BrightnessDefault = 0.5f;
constexpr float VolumeDefault = 1.0f;
constexpr float SensitivityDefault = 0.5f;
// UpdatePlayTime stops once the play time is greater than this, which for whole seconds means once
// it has reached PELL_PLAY_TIME_CAP.
constexpr int32 PlayTimeStopsAfter = PELL_PLAY_TIME_CAP - 1;

// Indexed by the Class argument of ReadVolume and WriteVolume, so it must stay within 0 to 3.
constexpr const TCHAR* VolumeClasses[4] = {TEXT("ConfigMain"), TEXT("ConfigMusic"), TEXT("ConfigSE"),
                                           TEXT("ConfigDialog")};
// Read in this order into one shared record array, so world map rows take their places before city
// map rows.
constexpr const TCHAR* MapWorkTables[2] = {TEXT("worldmap_work"), TEXT("citymap_work")};

// Item defaults, in item order (switches 0 or 1; item 2 is off: the map hidden).
constexpr std::array<float, PELL_CONFIG_ITEM_COUNT> ItemDefaults = {
    BrightnessDefault,
    1, // subtitles on
    0, // navigation map hidden
    VolumeDefault,
    VolumeDefault,
    VolumeDefault,
    VolumeDefault,
    0, // camera reverse x
    0, // camera reverse y
    SensitivityDefault,
    1, // auto follow
    1, // vibration
    0, // auto save
    0, // critical trigger offence automatic
    0, // critical trigger defence automatic
    1, // lock-up warning
    1, // scatter warning
};

// An unset hook counts as not being on the benchmark map, so the tables are then read as usual.
bool _IsBenchmarkMap()
{
    const FPellSystemDataLinks& Links = PellMenu_GetSystemDataLinks();
    return Links.IsBenchmarkMap && Links.IsBenchmarkMap();
}

// Gives false when the hook is unset or itself reports failure; callers then ignore Out and fall
// back on the block.
bool _ReadController(FPellControllerSettings& Out)
{
    const FPellSystemDataLinks& Links = PellMenu_GetSystemDataLinks();
    return Links.ReadController && Links.ReadController(Out);
}

void _WriteController(const FPellControllerSettings& In)
{
    const FPellSystemDataLinks& Links = PellMenu_GetSystemDataLinks();
    if (Links.WriteController)
        Links.WriteController(In);
}

// Changes one setting of the controller, when there is one.
template <class F> void _EditController(F&& Edit)
{
    FPellControllerSettings Settings;
    // The whole settings struct is read, edited and written back, so the fields that Edit leaves
    // alone keep their live values. Without a controller nothing is written, and the setting
    // survives only in the block.
    if (!_ReadController(Settings))
        return;
    Edit(Settings);
    _WriteController(Settings);
}

// NaN passes through unchanged, because both comparisons with it are false; _CheckUnit therefore
// tests for NaN before it calls this.
float _Clamp01(float X)
{
    return std::min(std::max(X, 0.0f), 1.0f);
}

// A 0..1 setting of a stored block: NaN gives the default.
bool _CheckUnit(float& X, float Default)
{
    // Returns true only if the value had to change: 1.7 becomes 1.0 and reports true, while 0.3
    // stays and reports false. The result lets PellMenu_CheckBlock name the fields it corrected.
    const float Checked = std::isnan(X) ? Default : _Clamp01(X);
    if (std::memcmp(&Checked, &X, sizeof(float)) == 0)
        return false;
    X = Checked;
    return true;
}

bool _CheckRange(int32& X, int32 Low, int32 High)
{
    // Low is applied last and so wins if High is below it. With a range of 0 to 100, 150 becomes
    // 100 and -4 becomes 0.
    const int32 Checked = std::max(Low, std::min(X, High));
    if (Checked == X)
        return false;
    X = Checked;
    return true;
}

// Save values that live outside the system data block: they are shared by the whole process, do
// not change when another data object is bound, and are not part of what SaveSystemData writes.
struct FSaveModuleValues
{
    int32 SaveSlotCount = 5;
    uint8 HeaderByte = 0;
};

FSaveModuleValues& _SaveModuleValues()
{
    static FSaveModuleValues Values;
    return Values;
}

// Returns a reference to the pointer itself, so that PellMenu_BindSystemData can assign through
// it.
FPellMenuSystemData*& _Bound()
{
    static FPellMenuSystemData* Bound = nullptr;
    return Bound;
}
} // namespace

FString FPellMapWorkRecord::GetName() const
{
    // The search is bounded by the array, so a name that fills it with no terminating zero, as
    // loaded bytes may, still ends at the last unit.
    const TCHAR* End = std::find(std::begin(Name), std::end(Name), TCHAR(0));
    return FString(Name, int32(End - std::begin(Name)));
}

void FPellMapWorkRecord::SetName(const FString& Text)
{
    // One unit is held back for the terminating zero.
    int32 Len = std::min(Text.Len(), PELL_MAP_WORK_NAME_UNITS - 1);
    // If the cut falls between the two halves of a surrogate pair, the leading half is dropped
    // too, since alone it is not a valid character. A text that fits is never shortened here.
    if (Len < Text.Len() && Len > 0 && Text[Len - 1] >= 0xD800 && Text[Len - 1] <= 0xDBFF)
        --Len;
    // Clearing the whole array first supplies the terminator and keeps the tail of a longer
    // earlier name out of the saved bytes.
    std::fill(std::begin(Name), std::end(Name), TCHAR(0));
    std::copy_n(Text.Str().data(), Len, Name);
}

// One table of hooks for the process, created on first use. Each hook is tested before it is
// called, so a system that is absent can leave its hook unset.
FPellSystemDataLinks& PellMenu_GetSystemDataLinks()
{
    static FPellSystemDataLinks Links;
    return Links;
}

FPellMenuMapLinks& PellMenu_GetMapLinks()
{
    static FPellMenuMapLinks Links;
    return Links;
}

FPellMenuSystemData::FPellMenuSystemData()
{
    // The block needs defined contents before the resets below, because those replace only some
    // bits of SystemBits, SwitchGroup and FlagBits and keep the rest.
    Block = FPellSystemDataBlock{};
    AchievementGroups.fill(PELL_ACHIEVEMENT_NO_GROUP);
    AchievementLimits.fill(PELL_ACHIEVEMENT_NO_LIMIT);
    // The defaults alone: the manager's reset applies them and reads the tables.
    ResetConfigBlock();
    ResetBlockData();
    // Play time counts from here until the stamp is next moved.
    PlayTimeStamp = appSeconds();
}

// ---- Config items ----

float FPellMenuSystemData::GetBrightness()
{
    // Maps display gamma 1.0 to 3.4 onto 0 to 1, the inverse of SetBrightness: gamma 2.2 gives
    // (2.2 - 1.0) / 2.4 = 0.5. A gamma outside that span is clamped, and the block's copy is
    // refreshed.
    Block.Brightness = _Clamp01((appGetDisplayGamma() - 1.0f) / 2.4f);
    return Block.Brightness;
}

void FPellMenuSystemData::SetBrightness(float X)
{
    Block.Brightness = X;
    appSetDisplayGamma(X * 2.4f + 1.0f);
}

void FPellMenuSystemData::SetNaviMapHidden(bool bHidden)
{
    // The block stores the hidden state while the hook takes the visible state, hence the
    // inversion in the call.
    SetBit(Block.ViewBits, PSDV_NAVI_MAP_HIDDEN, bHidden);
    if (const auto& SetVisible = PellMenu_GetMapLinks().SetNaviMapVisible)
        SetVisible(!bHidden);
}

// The audio device holds the live volume; Stored is the block's copy and is overwritten on each
// read. With no device or no such sound class the result is 1.0, whatever Stored held before.
float FPellMenuSystemData::ReadVolume(float& Stored, int32 Class)
{
    FAudioDevice* Device = GetAudioDevice();
    const FSoundClassEntry* Entry = Device ? Device->FindSoundClass(FName(VolumeClasses[Class])) : nullptr;
    Stored = Entry ? _Clamp01(Entry->Volume) : 1.0f;
    return Stored;
}

void FPellMenuSystemData::WriteVolume(float& Stored, int32 Class, float X)
{
    // Stored first, so the block keeps the volume even when there is no audio device to take it.
    Stored = X;
    if (FAudioDevice* Device = GetAudioDevice())
        Device->SetSoundClassVolume(FName(VolumeClasses[Class]), X);
}

// The controller's own setting wins when it can be read and is copied into the block; otherwise
// the block's last value is the answer. The other camera and vibration getters follow the same
// pattern.
bool FPellMenuSystemData::IsCameraReverseX()
{
    FPellControllerSettings Settings;
    if (_ReadController(Settings))
        SetBit(Block.CameraBits, PSDC_REVERSE_X, Settings.bReverseX);
    return (Block.CameraBits & PSDC_REVERSE_X) != 0;
}

bool FPellMenuSystemData::IsCameraReverseY()
{
    FPellControllerSettings Settings;
    if (_ReadController(Settings))
        SetBit(Block.CameraBits, PSDC_REVERSE_Y, Settings.bReverseY);
    return (Block.CameraBits & PSDC_REVERSE_Y) != 0;
}

void FPellMenuSystemData::SetCameraReverseX(bool bOn)
{
    // The block is updated whether or not a controller exists, which is what the getter falls back
    // on when none can be read.
    SetBit(Block.CameraBits, PSDC_REVERSE_X, bOn);
    _EditController([bOn](FPellControllerSettings& S) { S.bReverseX = bOn; });
}

void FPellMenuSystemData::SetCameraReverseY(bool bOn)
{
    SetBit(Block.CameraBits, PSDC_REVERSE_Y, bOn);
    _EditController([bOn](FPellControllerSettings& S) { S.bReverseY = bOn; });
}

float FPellMenuSystemData::GetCameraSensitivity()
{
    FPellControllerSettings Settings;
    if (_ReadController(Settings))
        Block.CameraSensitivity = _Clamp01(Settings.CameraSpeed);
    return Block.CameraSensitivity;
}

void FPellMenuSystemData::SetCameraSensitivity(float X)
{
    Block.CameraSensitivity = X;
    _EditController([X](FPellControllerSettings& S) { S.CameraSpeed = X; });
}

bool FPellMenuSystemData::GetCameraAutoFollow()
{
    FPellControllerSettings Settings;
    if (_ReadController(Settings))
        Set(PSDS_AUTO_FOLLOW, Settings.bAutoFollow);
    return Is(PSDS_AUTO_FOLLOW);
}

void FPellMenuSystemData::SetCameraAutoFollow(bool bOn)
{
    Set(PSDS_AUTO_FOLLOW, bOn);
    _EditController([bOn](FPellControllerSettings& S) { S.bAutoFollow = bOn; });
}

bool FPellMenuSystemData::GetVibration()
{
    FPellControllerSettings Settings;
    // The controller stores vibration as an off switch and the block as an on switch, so the value
    // is inverted here and again in SetVibration.
    if (_ReadController(Settings))
        Set(PSDS_VIBRATION, !Settings.bVibrationOff);
    return Is(PSDS_VIBRATION);
}

void FPellMenuSystemData::SetVibration(bool bOn)
{
    Set(PSDS_VIBRATION, bOn);
    _EditController([bOn](FPellControllerSettings& S) { S.bVibrationOff = !bOn; });
}

// Gives each item as a float so that a menu can treat them alike: switches come back as 0 or 1,
// the rest as their 0 to 1 level. NaviMode is the opposite of the stored hidden bit, so 1 means
// the map is shown. An unknown item gives 0.
float FPellMenuSystemData::GetConfigItem(int32 Item)
{
    switch (EPellConfigItem(Item))
    {
        case EPellConfigItem::Brightness:
            return GetBrightness();
        case EPellConfigItem::Subtitles:
            return IsSubtitleOn();
        case EPellConfigItem::NaviMode:
            return !IsNaviMapHidden();
        case EPellConfigItem::MainVolume:
            return GetMainVolume();
        case EPellConfigItem::MusicVolume:
            return GetMusicVolume();
        case EPellConfigItem::EffectVolume:
            return GetEffectVolume();
        case EPellConfigItem::VoiceVolume:
            return GetVoiceVolume();
        case EPellConfigItem::CameraReverseX:
            return IsCameraReverseX();
        case EPellConfigItem::CameraReverseY:
            return IsCameraReverseY();
        case EPellConfigItem::CameraSensitivity:
            return GetCameraSensitivity();
        case EPellConfigItem::CameraAutoFollow:
            return GetCameraAutoFollow();
        case EPellConfigItem::Vibration:
            return GetVibration();
        case EPellConfigItem::AutoSave:
            return IsAutoSave();
        case EPellConfigItem::CriticalTriggerOffenceAuto:
            return IsCriticalTriggerOffenceAuto();
        case EPellConfigItem::CriticalTriggerDefenceAuto:
            return IsCriticalTriggerDefenceAuto();
        case EPellConfigItem::LockupWarning:
            return IsLockupBrakeWarningEnabled();
        case EPellConfigItem::ScatterWarning:
            return IsScatterWarningEnabled();
    }
    return 0.0f;
}

void FPellMenuSystemData::SetConfigItem(int32 Item, float Value)
{
    // Any nonzero value turns a switch on, 0.5 as much as 1. Level items use Value itself, and an
    // unknown item changes nothing.
    const bool bOn = Value != 0.0f;
    switch (EPellConfigItem(Item))
    {
        case EPellConfigItem::Brightness:
            SetBrightness(Value);
            break;
        case EPellConfigItem::Subtitles:
            SetSubtitleOn(bOn);
            break;
        case EPellConfigItem::NaviMode:
            SetNaviMapHidden(!bOn);
            break;
        case EPellConfigItem::MainVolume:
            SetMainVolume(Value);
            break;
        case EPellConfigItem::MusicVolume:
            SetMusicVolume(Value);
            break;
        case EPellConfigItem::EffectVolume:
            SetEffectVolume(Value);
            break;
        case EPellConfigItem::VoiceVolume:
            SetVoiceVolume(Value);
            break;
        case EPellConfigItem::CameraReverseX:
            SetCameraReverseX(bOn);
            break;
        case EPellConfigItem::CameraReverseY:
            SetCameraReverseY(bOn);
            break;
        case EPellConfigItem::CameraSensitivity:
            SetCameraSensitivity(Value);
            break;
        case EPellConfigItem::CameraAutoFollow:
            SetCameraAutoFollow(bOn);
            break;
        case EPellConfigItem::Vibration:
            SetVibration(bOn);
            break;
        case EPellConfigItem::AutoSave:
            SetAutoSave(bOn);
            break;
        case EPellConfigItem::CriticalTriggerOffenceAuto:
            SetCriticalTriggerOffenceAuto(bOn);
            break;
        case EPellConfigItem::CriticalTriggerDefenceAuto:
            SetCriticalTriggerDefenceAuto(bOn);
            break;
        case EPellConfigItem::LockupWarning:
            SetLockupBrakeWarningEnabled(bOn);
            break;
        case EPellConfigItem::ScatterWarning:
            SetScatterWarningEnabled(bOn);
            break;
    }
}

float FPellMenuSystemData::GetConfigItemDefault(int32 Item)
{
    return Item >= 0 && Item < PELL_CONFIG_ITEM_COUNT ? ItemDefaults[size_t(Item)] : 0.0f;
}

// ---- Play time ----

void FPellMenuSystemData::UpdatePlayTime()
{
    // At the cap the count stays put, and the stamp is no longer moved either.
    if (Block.PlayTime > PlayTimeStopsAfter)
        return;
    const double Now = appSeconds();
    if (Now <= 0.0)
        return;
    // Subtracting whole seconds loses no fractions over many calls: from stamp 10.9 to now 11.1
    // counts 11 - 10 = 1, and a following call at 11.8 counts 0. The total matches the
    // whole-second boundaries passed since the first stamp.
    const int64 Elapsed = int64(std::floor(Now)) - int64(std::floor(PlayTimeStamp));
    // Within the same second, or if the clock reads earlier than the stamp, both the count and the
    // stamp stay as they are.
    if (Elapsed <= 0)
        return;
    // Added in 64 bits, so a long gap cannot overflow before the cap is applied.
    Block.PlayTime = int32(std::min<int64>(int64(Block.PlayTime) + Elapsed, PELL_PLAY_TIME_CAP));
    PlayTimeStamp = Now;
}

int32 FPellMenuSystemData::GetPlayTime()
{
    // Brings the count up to the present first, so reading the play time also changes the block.
    UpdatePlayTime();
    return Block.PlayTime;
}

void FPellMenuSystemData::ResetPlayTimeStamp()
{
    // Drops the time since the last update instead of counting it. Loading or resetting the block
    // replaces the play time but leaves the stamp alone, so without this call the next update adds
    // the time since the old stamp to the new count.
    PlayTimeStamp = appSeconds();
}

// ---- Resets ----

void FPellMenuSystemData::ResetConfigBlock()
{
    // Touches the block only; display, sound and controller keep their state until
    // ResetConfigDefaults sends the defaults through the setters. The values here must agree with
    // ItemDefaults.
    Block.Brightness = BrightnessDefault;
    Block.ViewBits = PSDV_SUBTITLES | PSDV_NAVI_MAP_HIDDEN;
    Block.MainVolume = Block.MusicVolume = Block.EffectVolume = Block.VoiceVolume = VolumeDefault;
    Block.CameraBits = 0;
    Block.CameraSensitivity = SensitivityDefault;
    Block.SecondCameraBits = 0;
    Block.SecondCameraSensitivity = SensitivityDefault;
    // Only the bits in PSDS_RESET_MASK are cleared before the defaults go in; other system bits
    // survive a config reset.
    Block.SystemBits = (Block.SystemBits & ~PSDS_RESET_MASK) | PSDS_DEFAULTS;
}

void FPellMenuSystemData::ResetConfigDefaults()
{
    ResetConfigBlock();
    FPellControllerSettings Settings;
    // Without a readable controller the reset ends with the block, and the defaults are not sent
    // to the display or sound either.
    if (!_ReadController(Settings))
        return;
    // Going through SetConfigItem applies each default to its live side as well, such as gamma 2.2
    // for brightness 0.5.
    for (int32 Item = 0; Item < PELL_CONFIG_ITEM_COUNT; ++Item)
        SetConfigItem(Item, ItemDefaults[size_t(Item)]);
}

void FPellMenuSystemData::ResetSystemData(bool bWithConfig)
{
    if (bWithConfig)
        ResetConfigDefaults();
    // Must come before the tables are read: it sets the record count to zero, and
    // LoadMapWorkTables only appends. On the benchmark map the records stay empty.
    ResetBlockData();
    if (!_IsBenchmarkMap())
        LoadMapWorkTables();
}

void FPellMenuSystemData::ResetBlockData()
{
    // Clears only the masked switches, so the other bits of SwitchGroup carry over a reset, as do
    // all but the lowest bit of FlagBits below.
    Block.SwitchGroup &= ~PSD_SWITCH_GROUP_MASK;
    Block.MapMarker = -1;
    Block.MapWorkCount = 0;
    // The records themselves are cleared, not just the count, because the save copies the whole
    // array including unused entries.
    std::fill(std::begin(Block.MapWorks), std::end(Block.MapWorks), FPellMapWorkRecord{});
    // The same value SaveSystemData writes when no map indices are available.
    Block.MapValueA = Block.MapValueB = -1;
    std::fill(std::begin(Block.AchievementCounters), std::end(Block.AchievementCounters), 0);
    std::memset(Block.Reserved, 0, sizeof(Block.Reserved));
    Block.SaveMenuValue = 1;
    Block.PlayTime = 0;
    Block.FlagBits &= ~1u;
    Block.Zero20084 = 0;
    Block.ControllerValueA = 1.0f;
    Block.ControllerValueB = Block.ControllerValueC = 0;
}

void FPellMenuSystemData::LoadMapWorkTables()
{
    // The package is chosen by the current language, so the record names come from that language's
    // tables.
    const FString Package = FString(TEXT("WM_CM_WORK_0")) + Pell_CurrentLanguageSuffix();
    for (const TCHAR* Name : MapWorkTables)
    {
        const UPellMenuData* Table = UPellMenuData::Load(Package, Name);
        // A table that fails to load is skipped, and the other one is still read.
        if (!Table)
            continue;
        // Column 1 is the name, and columns 2 to 4 are the visible, map select and access values.
        // AddMapWork fails only when the array is full, so the return leaves both loops and drops
        // the remaining rows.
        for (int32 Row = 0; Row < Table->GetRowCount(); ++Row)
            if (!AddMapWork(Table->GetCell(Row, 1), Table->GetCell(Row, 2).ToInt(),
                            Table->GetCell(Row, 3).ToInt(), Table->GetCell(Row, 4).ToInt()))
                return;
    }
}

void FPellMenuSystemData::LoadAchievementTable()
{
    // Back to no groups and no limits first, so that on the benchmark map, or when the table is
    // missing, no earlier rules remain. The rules should be in place before LoadSystemData, whose
    // check clamps the counters to these limits.
    AchievementGroups.fill(PELL_ACHIEVEMENT_NO_GROUP);
    AchievementLimits.fill(PELL_ACHIEVEMENT_NO_LIMIT);
    if (_IsBenchmarkMap())
        return;
    const UPellMenuData* Table = UPellMenuData::Load(TEXT("ACHIEVEMENT__INTER"), TEXT("achievement"));
    if (!Table)
        return;
    // Row r describes counter r + 1; counter 0 keeps no group.
    for (int32 Row = 0; Row < Table->GetRowCount() && Row + 1 < PELL_ACHIEVEMENT_COUNT; ++Row)
    {
        AchievementGroups[size_t(Row + 1)] = Table->GetCell(Row, 2).ToInt();
        AchievementLimits[size_t(Row + 1)] = Table->GetCell(Row, 3).ToInt();
    }
}

// ---- The block of a save ----

bool PellMenu_CheckBlock(std::span<const uint8> In, std::span<const int32, PELL_ACHIEVEMENT_COUNT> Limits,
                         FPellSystemDataBlock& Out, FString* OutClamped)
{
    // Too short is the only reason to refuse, and Out is then untouched. Extra bytes after the
    // block are ignored.
    if (In.size() < PELL_MENU_SYSTEM_DATA_SIZE)
        return false;
    // Checking is done on the copy, so the input stays unchanged and needs no particular
    // alignment.
    std::memcpy(&Out, In.data(), PELL_MENU_SYSTEM_DATA_SIZE);
    FString Clamped;
    // Gathers the names of corrected fields into one comma-separated text, such as "play time,
    // brightness", which LoadSystemData logs.
    auto Note = [&Clamped](bool bChanged, const TCHAR* What)
    {
        if (bChanged)
            Clamped += (Clamped.IsEmpty() ? FString() : FString(TEXT(", "))) + What;
    };
    // The count is used as an index when AddMapWork appends, so a value outside the array must not
    // get through.
    Note(_CheckRange(Out.MapWorkCount, 0, PELL_MAP_WORK_MAX), TEXT("map-work count"));
    Note(_CheckRange(Out.PlayTime, 0, PELL_PLAY_TIME_CAP), TEXT("play time"));
    Note(_CheckUnit(Out.Brightness, BrightnessDefault), TEXT("brightness"));
    Note(_CheckUnit(Out.MainVolume, VolumeDefault), TEXT("main volume"));
    Note(_CheckUnit(Out.MusicVolume, VolumeDefault), TEXT("music volume"));
    Note(_CheckUnit(Out.EffectVolume, VolumeDefault), TEXT("effect volume"));
    Note(_CheckUnit(Out.VoiceVolume, VolumeDefault), TEXT("voice volume"));
    Note(_CheckUnit(Out.CameraSensitivity, SensitivityDefault), TEXT("camera sensitivity"));
    Note(_CheckUnit(Out.SecondCameraSensitivity, SensitivityDefault), TEXT("second camera sensitivity"));
    int32 Counters = 0;
    for (int32 I = 0; I < PELL_ACHIEVEMENT_COUNT; ++I)
        Counters += _CheckRange(Out.AchievementCounters[I], 0, std::max(0, Limits[size_t(I)]));
    // Corrected counters are reported as one total instead of one by one, for example "3
    // achievement counters".
    Note(Counters > 0, *FString::Printf(TEXT("%d achievement counters"), Counters));
    if (OutClamped)
        *OutClamped = Clamped;
    return true;
}

// Refreshes the controller values and map indices in the block, then copies it out. Returns 1 on
// success, or 0 with Out and the block unchanged when the buffer is too small; bytes of Out past
// the block are not written.
int32 FPellMenuSystemData::SaveSystemData(std::span<uint8> Out)
{
    if (Out.size() < PELL_MENU_SYSTEM_DATA_SIZE)
        return 0;
    FPellControllerSettings Settings;
    // A failed read may have filled part of the struct, so it is put back to its defaults before
    // its values are saved.
    if (!_ReadController(Settings))
        Settings = FPellControllerSettings{};
    Block.ControllerValueA = Settings.SavedValueA;
    Block.ControllerValueB = Settings.SavedValueB;
    Block.ControllerValueC = Settings.SavedValueC;
    int32 A = -1, B = -1;
    if (const auto& GetIndices = PellMenu_GetMapLinks().GetOpenMapIndices)
        if (!GetIndices(A, B))
            A = B = -1;
    Block.MapValueA = A;
    Block.MapValueB = B;
    std::memcpy(Out.data(), &Block, PELL_MENU_SYSTEM_DATA_SIZE);
    return 1;
}

// Checks into a local copy first, so input that is too short returns 0 and leaves the current
// block as it was. Out of range values do not fail the load; they are clamped and logged.
int32 FPellMenuSystemData::LoadSystemData(std::span<const uint8> In)
{
    FPellSystemDataBlock Checked;
    FString Clamped;
    if (!PellMenu_CheckBlock(In, AchievementLimits, Checked, &Clamped))
    {
        warnf(TEXT("Menu system data: %d bytes, a block needs %u; nothing loaded"), int32(In.size()),
              PELL_MENU_SYSTEM_DATA_SIZE);
        return 0;
    }
    if (!Clamped.IsEmpty())
        warnf(TEXT("Menu system data: out of range, clamped: %s"), *Clamped);
    Block = Checked;
    // Only these three saved values are handed to the controller. The loaded config items are not
    // sent to the display or sound by this call.
    _EditController(
        [this](FPellControllerSettings& S)
        {
            S.SavedValueA = Block.ControllerValueA;
            S.SavedValueB = Block.ControllerValueB;
            S.SavedValueC = Block.ControllerValueC;
        });
    if (const auto& SetIndices = PellMenu_GetMapLinks().SetSavedMapIndices)
        SetIndices(Block.MapValueA, Block.MapValueB);
    return 1;
}

// ---- Map-work records ----

bool FPellMenuSystemData::AddMapWork(const FString& Name, int32 VisibleWork, int32 MapSelectWork,
                                     int32 AccessWork)
{
    // A full array refuses the record and leaves the block unchanged; the false result is what
    // ends LoadMapWorkTables.
    if (Block.MapWorkCount >= PELL_MAP_WORK_MAX)
        return false;
    // The old count is the index of the new record, so records fill the array without gaps.
    FPellMapWorkRecord& Record = Block.MapWorks[Block.MapWorkCount++];
    Record.SetName(Name);
    Record.VisibleWork = VisibleWork;
    Record.MapSelectWork = MapSelectWork;
    Record.AccessWork = AccessWork;
    return true;
}

// ---- Achievements ----

int32 FPellMenuSystemData::SetAchievementCounter(int32 I, int32 Value)
{
    // A bad index gives 0, the same result as a group that is not yet complete.
    if (I < 0 || I >= PELL_ACHIEVEMENT_COUNT)
        return 0;
    // The limit is applied before the floor of 0, so a negative limit gives 0. With a limit of 10,
    // setting 15 stores 10.
    Block.AchievementCounters[I] = std::max(0, std::min(Value, AchievementLimits[size_t(I)]));
    // The counter is stored even if it has no group; it just cannot complete one.
    const int32 Group = AchievementGroups[size_t(I)];
    if (Group == PELL_ACHIEVEMENT_NO_GROUP)
        return 0;
    // Returns 1 only when each counter of the group, this one included, has reached its limit.
    // With limits 10 and 1, counts 10 and 0 give 0, and raising the second to 1 gives 1. Setting a
    // counter in a group that is already complete gives 1 again.
    for (int32 J = 0; J < PELL_ACHIEVEMENT_COUNT; ++J)
        if (AchievementGroups[size_t(J)] == Group &&
            Block.AchievementCounters[J] < AchievementLimits[size_t(J)])
            return 0;
    return 1;
}

int32 FPellMenuSystemData::AddAchievementCounter(int32 I, int32 Delta)
{
    if (I < 0 || I >= PELL_ACHIEVEMENT_COUNT)
        return 0;
    // Summed in 64 bits and then clamped, so adding to a large counter saturates instead of
    // wrapping to a negative value. Delta may be negative; SetAchievementCounter stops the result
    // at 0.
    const int64 Sum = int64(Block.AchievementCounters[I]) + Delta;
    return SetAchievementCounter(I, int32(std::clamp<int64>(Sum, INT32_MIN, INT32_MAX)));
}

int32 FPellMenuSystemData::GetAchievementCounter(int32 I) const
{
    return I >= 0 && I < PELL_ACHIEVEMENT_COUNT ? Block.AchievementCounters[I] : 0;
}

int32 FPellMenuSystemData::GetAchievementGroup(int32 I) const
{
    return I >= 0 && I < PELL_ACHIEVEMENT_COUNT ? AchievementGroups[size_t(I)] : PELL_ACHIEVEMENT_NO_GROUP;
}

int32 FPellMenuSystemData::GetAchievementLimit(int32 I) const
{
    return I >= 0 && I < PELL_ACHIEVEMENT_COUNT ? AchievementLimits[size_t(I)] : PELL_ACHIEVEMENT_NO_LIMIT;
}

// Replaces the rule only: a stored counter above the new limit keeps its value until it is next
// set or a block is loaded.
void FPellMenuSystemData::SetAchievementRule(int32 I, int32 Group, int32 Limit)
{
    if (I < 0 || I >= PELL_ACHIEVEMENT_COUNT)
        return;
    AchievementGroups[size_t(I)] = Group;
    AchievementLimits[size_t(I)] = Limit;
}

// ---- The save slots' calls ----

FPellMenuSystemData& PellMenu_GetSystemData()
{
    // Lets callers use the result without a null test before anything is bound. What is stored in
    // the fallback is not carried over to an object bound later.
    static FPellMenuSystemData Unbound;
    return _Bound() ? *_Bound() : Unbound;
}

// Keeps the bare pointer without taking ownership, so the object must be unbound before it is
// destroyed. Binding null returns callers to the fallback.
void PellMenu_BindSystemData(FPellMenuSystemData* Data)
{
    _Bound() = Data;
}

int32 PellMenu_SaveSystemData(std::span<uint8> Out)
{
    return PellMenu_GetSystemData().SaveSystemData(Out);
}

// Tells whether LoadSystemData would accept these bytes, without changing the current data or
// logging. Since the check corrects bad values instead of refusing them, the answer depends only
// on the size.
bool PellMenu_CheckSystemData(std::span<const uint8> In)
{
    FPellSystemDataBlock Checked;
    std::array<int32, PELL_ACHIEVEMENT_COUNT> Limits;
    const FPellMenuSystemData& Data = PellMenu_GetSystemData();
    for (int32 I = 0; I < PELL_ACHIEVEMENT_COUNT; ++I)
        Limits[size_t(I)] = Data.GetAchievementLimit(I);
    return PellMenu_CheckBlock(In, Limits, Checked);
}

int32 PellMenu_LoadSystemData(std::span<const uint8> In)
{
    return PellMenu_GetSystemData().LoadSystemData(In);
}

// Joins values from two places: the slot count and header byte belong to the module, the menu
// value and flag to the current data object.
FPellMenuSaveValues PellMenu_GetSaveValues()
{
    const FPellMenuSystemData& Data = PellMenu_GetSystemData();
    FPellMenuSaveValues Values;
    Values.SaveSlotCount = _SaveModuleValues().SaveSlotCount;
    Values.MenuValue = Data.GetSaveMenuValue();
    Values.FlagByte = Data.GetSaveFlag() ? 1 : 0;
    Values.HeaderByte = _SaveModuleValues().HeaderByte;
    return Values;
}

void PellMenu_SetSaveValues(const FPellMenuSaveValues& Values)
{
    _SaveModuleValues().SaveSlotCount = Values.SaveSlotCount;
    _SaveModuleValues().HeaderByte = Values.HeaderByte;
    FPellMenuSystemData& Data = PellMenu_GetSystemData();
    Data.SetSaveMenuValue(Values.MenuValue);
    // Only the lowest bit of the flag byte counts: 3 sets the flag and 2 clears it.
    // PellMenu_GetSaveValues gives back just 0 or 1.
    Data.SetSaveFlag((Values.FlagByte & 1) != 0);
}
