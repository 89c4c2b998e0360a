// The menu system data: the 20100-byte block that every save carries (the
// config screen's settings, play time, the world- and city-map work records,
// the achievement counters and values kept for the player controller and the
// map manager), with the achievement groups and limits of the menu constants.
//
// The menu manager owns one FPellMenuSystemData as a member and binds it
// (PellMenu_BindSystemData (&Member) when made, (nullptr) before it goes);
// the save slots reach the bound one through the PellMenu_* functions below,
// and a process-wide one while none is bound. The manager's Init calls
// ResetSystemData (true) and LoadAchievementTable (); its tick calls
// UpdatePlayTime (). The block's map-work records are the world and city map
// entries: the game info reads and writes them through GetMapWorks ().
#pragma once

#include "Development/Src/QuorGame/Menu/Info/DaxConfigValues.h"
#include "Platform/Core/CoreTypes.h"
#include "Platform/Core/FString.h"

#include <array>
#include <functional>
#include <span>

inline constexpr uint32 PELL_MENU_SYSTEM_DATA_SIZE = 20100;
inline constexpr int32 PELL_MAP_WORK_MAX = 256;
inline constexpr int32 PELL_MAP_WORK_NAME_UNITS = 32; // the last one always 0
inline constexpr int32 PELL_ACHIEVEMENT_COUNT = 128;
inline constexpr int32 PELL_ACHIEVEMENT_NO_GROUP = -1;
inline constexpr int32 PELL_ACHIEVEMENT_NO_LIMIT = 99999;
// Play time stops at this many seconds (999:00:59).
inline constexpr int32 PELL_PLAY_TIME_CAP = 3596459;

// One world- or city-map work record: the map's name and three work values.
struct FPellMapWorkRecord
{
    TCHAR Name[PELL_MAP_WORK_NAME_UNITS] = {};
    int32 VisibleWork = 0;
    int32 MapSelectWork = 0;
    int32 AccessWork = 0;

    // The name up to its first 0.
    FString GetName() const;
    // At most 31 units, never half of a surrogate pair; the rest zeros.
    void SetName(const FString& Text);
};
static_assert(sizeof(FPellMapWorkRecord) == 76);

// View word (offset 4).
inline constexpr uint32 PSDV_SUBTITLES = 1u << 0;
inline constexpr uint32 PSDV_NAVI_MAP_HIDDEN = 1u << 1;
inline constexpr uint32 PSDV_SPARE = 1u << 2;
// Camera word (offset 24).
inline constexpr uint32 PSDC_REVERSE_X = 1u << 0;
inline constexpr uint32 PSDC_REVERSE_Y = 1u << 1;
// System word (offset 40).
inline constexpr uint32 PSDS_AUTO_FOLLOW = 1u << 0;
inline constexpr uint32 PSDS_VIBRATION = 1u << 1;
inline constexpr uint32 PSDS_AUTO_SAVE = 1u << 2;
inline constexpr uint32 PSDS_CRITICAL_OFFENCE_AUTO = 1u << 3;
inline constexpr uint32 PSDS_CRITICAL_DEFENCE_AUTO = 1u << 4;
inline constexpr uint32 PSDS_LOCKUP_WARNING = 1u << 5;
inline constexpr uint32 PSDS_SCATTER_WARNING = 1u << 6;
inline constexpr uint32 PSDS_CRITICAL_OFFENCE_DISP = 1u << 7;
inline constexpr uint32 PSDS_CRITICAL_DEFENCE_DISP = 1u << 8;
inline constexpr uint32 PSDS_LOCKUP_WARNING_DISP = 1u << 9;
inline constexpr uint32 PSDS_SPARE = 1u << 10;
// The bits a reset sets or clears; the others stay.
inline constexpr uint32 PSDS_RESET_MASK = (1u << 11) - 1;
inline constexpr uint32 PSDS_DEFAULTS =
    PSDS_AUTO_FOLLOW | PSDS_VIBRATION | PSDS_LOCKUP_WARNING | PSDS_SCATTER_WARNING;
// The ten switches of offset 48, set or cleared together.
inline constexpr uint32 PSD_SWITCH_GROUP_MASK = (1u << 10) - 1;

// The block as it lies in a save file (little-endian, the host's order).
struct FPellSystemDataBlock
{
    float Brightness;                                  // 0
    uint32 ViewBits;                                   // 4
    float MainVolume;                                  // 8
    float MusicVolume;                                 // 12
    float EffectVolume;                                // 16
    float VoiceVolume;                                 // 20
    uint32 CameraBits;                                 // 24
    float CameraSensitivity;                           // 28
    uint32 SecondCameraBits;                           // 32: mirrors of controller bits 4, 9, 10
    float SecondCameraSensitivity;                     // 36
    uint32 SystemBits;                                 // 40
    uint32 Unnamed44;                                  // 44: kept as it comes
    uint32 SwitchGroup;                                // 48: low 10 bits
    uint32 Unnamed52;                                  // 52: kept as it comes
    int32 MapMarker;                                   // 56: -1 after a map change
    int32 MapWorkCount;                                // 60
    FPellMapWorkRecord MapWorks[PELL_MAP_WORK_MAX];    // 64
    int32 MapValueA;                                   // 19520
    int32 MapValueB;                                   // 19524
    int32 AchievementCounters[PELL_ACHIEVEMENT_COUNT]; // 19528
    uint8 Reserved[32];                                // 20040
    int32 SaveMenuValue;                               // 20072: read by the save slots
    int32 PlayTime;                                    // 20076: whole seconds
    uint32 FlagBits;                                   // 20080: bit 0 read by the save slots
    int32 Zero20084;                                   // 20084
    float ControllerValueA;                            // 20088
    int32 ControllerValueB;                            // 20092
    int32 ControllerValueC;                            // 20096
};
static_assert(sizeof(FPellSystemDataBlock) == PELL_MENU_SYSTEM_DATA_SIZE);

// The seventeen config items, in the config screen's order.
using EPellConfigItem = EDaxConfigItem;
inline constexpr int32 PELL_CONFIG_ITEM_COUNT = DAX_CONFIG_ITEM_COUNT;
// The config screen's label of each item.
extern const std::array<const TCHAR*, PELL_CONFIG_ITEM_COUNT> PELL_CONFIG_ITEM_LABELS;

// The player controller's part of the settings and of a save.
struct FPellControllerSettings
{
    bool bReverseX = false;
    bool bReverseY = false;
    float CameraSpeed = 0.5f; // the normal view's look speed, 0..1
    bool bAutoFollow = true;
    bool bVibrationOff = false;
    // Kept in a save for the controller (offsets 20088..20096).
    float SavedValueA = 1.0f;
    int32 SavedValueB = 0;
    int32 SavedValueC = 0;
};

// What the system data reaches outside the window library. Each slot is
// filled by the code that owns it; an empty slot answers "none" / false.
struct FPellSystemDataLinks
{
    std::function<bool()> IsBenchmarkMap;
    // The game's player controller: false when there is none.
    std::function<bool(FPellControllerSettings& Out)> ReadController;
    std::function<void(const FPellControllerSettings& In)> WriteController;
};
FPellSystemDataLinks& PellMenu_GetSystemDataLinks();

// The system data's reach into the map manager, filled when the map manager
// is made: the open map's current and home location indices (false and
// -1, -1 with no map open), the indices a load gives back for the next map,
// and the navigation map's visible flag and rotate mode. Empty slots: no map.
struct FPellMenuMapLinks
{
    std::function<bool(int32& OutCurrent, int32& OutHome)> GetOpenMapIndices;
    std::function<void(int32 Current, int32 Home)> SetSavedMapIndices;
    std::function<void(bool bVisible)> SetNaviMapVisible;
    std::function<void(uint8 Mode)> SetNaviMapRotateMode;
};
FPellMenuMapLinks& PellMenu_GetMapLinks();

class FPellMenuSystemData
{
public:
    // A full reset with config, no tables read, groups -1 and limits 99999.
    FPellMenuSystemData();

    const FPellSystemDataBlock& GetBlock() const { return Block; }

    // ---- The seventeen config items (each setter stores and applies) ----
    // From the display gamma g: clamp((g - 1) / 2.4, 0, 1), stored.
    float GetBrightness();
    // Display gamma := x * 2.4 + 1.
    void SetBrightness(float X);
    bool IsSubtitleOn() const { return (Block.ViewBits & PSDV_SUBTITLES) != 0; }
    void SetSubtitleOn(bool bOn) { SetBit(Block.ViewBits, PSDV_SUBTITLES, bOn); }
    bool IsNaviMapHidden() const { return (Block.ViewBits & PSDV_NAVI_MAP_HIDDEN) != 0; }
    // Also shows the map manager's navigation map when not hidden.
    void SetNaviMapHidden(bool bHidden);
    // The audio device's sound class "ConfigMain" / "ConfigMusic" / "ConfigSE"
    // / "ConfigDialog", clamped to 0..1 (1 without device or class), stored.
    float GetMainVolume() { return ReadVolume(Block.MainVolume, 0); }
    float GetMusicVolume() { return ReadVolume(Block.MusicVolume, 1); }
    float GetEffectVolume() { return ReadVolume(Block.EffectVolume, 2); }
    float GetVoiceVolume() { return ReadVolume(Block.VoiceVolume, 3); }
    // Stores x and sets that class's volume (only stores without a device).
    void SetMainVolume(float X) { WriteVolume(Block.MainVolume, 0, X); }
    void SetMusicVolume(float X) { WriteVolume(Block.MusicVolume, 1, X); }
    void SetEffectVolume(float X) { WriteVolume(Block.EffectVolume, 2, X); }
    void SetVoiceVolume(float X) { WriteVolume(Block.VoiceVolume, 3, X); }
    // The controller's bits, copied into the block first.
    bool IsCameraReverseX();
    bool IsCameraReverseY();
    void SetCameraReverseX(bool bOn);
    void SetCameraReverseY(bool bOn);
    // The controller's camera speed, clamped to 0..1, stored.
    float GetCameraSensitivity();
    void SetCameraSensitivity(float X);
    bool GetCameraAutoFollow();
    void SetCameraAutoFollow(bool bOn);
    // The inverse of the controller's vibration-off switch.
    bool GetVibration();
    void SetVibration(bool bOn);
    bool IsAutoSave() const { return Is(PSDS_AUTO_SAVE); }
    void SetAutoSave(bool bOn) { Set(PSDS_AUTO_SAVE, bOn); }
    bool IsCriticalTriggerOffenceAuto() const { return Is(PSDS_CRITICAL_OFFENCE_AUTO); }
    void SetCriticalTriggerOffenceAuto(bool bOn) { Set(PSDS_CRITICAL_OFFENCE_AUTO, bOn); }
    bool IsCriticalTriggerDefenceAuto() const { return Is(PSDS_CRITICAL_DEFENCE_AUTO); }
    void SetCriticalTriggerDefenceAuto(bool bOn) { Set(PSDS_CRITICAL_DEFENCE_AUTO, bOn); }
    bool IsLockupBrakeWarningEnabled() const { return Is(PSDS_LOCKUP_WARNING); }
    void SetLockupBrakeWarningEnabled(bool bOn) { Set(PSDS_LOCKUP_WARNING, bOn); }
    bool IsScatterWarningEnabled() const { return Is(PSDS_SCATTER_WARNING); }
    void SetScatterWarningEnabled(bool bOn) { Set(PSDS_SCATTER_WARNING, bOn); }
    // Item by number, as the config screen's record holds it: sliders as
    // their value, switches as 0 or 1 (item 2 on while the map is shown).
    // A number outside 0..16 reads 0 and sets nothing.
    float GetConfigItem(int32 Item);
    void SetConfigItem(int32 Item, float Value);
    // An item's value after a reset.
    static float GetConfigItemDefault(int32 Item);

    // ---- Switches outside the config screen ----
    bool IsCriticalTriggerOffenceDisp() const { return Is(PSDS_CRITICAL_OFFENCE_DISP); }
    void SetCriticalTriggerOffenceDisp(bool bOn) { Set(PSDS_CRITICAL_OFFENCE_DISP, bOn); }
    bool IsCriticalTriggerDefenceDisp() const { return Is(PSDS_CRITICAL_DEFENCE_DISP); }
    void SetCriticalTriggerDefenceDisp(bool bOn) { Set(PSDS_CRITICAL_DEFENCE_DISP, bOn); }
    bool IsLockupBrakeWarningDisp() const { return Is(PSDS_LOCKUP_WARNING_DISP); }
    void SetLockupBrakeWarningDisp(bool bOn) { Set(PSDS_LOCKUP_WARNING_DISP, bOn); }
    bool IsSpareSwitch() const { return Is(PSDS_SPARE); }
    void SetSpareSwitch(bool bOn) { Set(PSDS_SPARE, bOn); }
    int32 GetMapMarker() const { return Block.MapMarker; }
    void SetMapMarker(int32 Marker) { Block.MapMarker = Marker; }

    // ---- Play time ----
    // Adds the whole seconds of the performance counter since the stamp.
    void UpdatePlayTime();
    int32 GetPlayTime();
    void ResetPlayTimeStamp();

    // ---- Resets ----
    // Offsets 0..40 to their defaults; with a player controller, every item
    // applied at its default.
    void ResetConfigDefaults();
    // The block to its defaults (offsets 0..40 only with config), then the
    // map-work records from the tables (none on the benchmark map).
    void ResetSystemData(bool bWithConfig);
    // Groups and limits from "ACHIEVEMENT__INTER" "achievement" (none read
    // on the benchmark map).
    void LoadAchievementTable();

    // ---- The block of a save ----
    // 1 after copying the block into the first 20100 bytes of Out (the
    // controller's and the map manager's values taken first); 0 when Out is
    // shorter, nothing written.
    int32 SaveSystemData(std::span<uint8> Out);
    // 1 after taking a block from In, checked: the map-work count clamped to
    // 0..256, play time to its cap, the 0..1 settings clamped (NaN: the
    // default), counters to 0..limit; other bytes as they come. 0 when In
    // is shorter, nothing changed.
    int32 LoadSystemData(std::span<const uint8> In);

    // ---- Map-work records ----
    int32 GetMapWorkCount() const { return Block.MapWorkCount; }
    std::span<FPellMapWorkRecord> GetMapWorks() { return {Block.MapWorks, size_t(Block.MapWorkCount)}; }
    std::span<const FPellMapWorkRecord> GetMapWorks() const
    {
        return {Block.MapWorks, size_t(Block.MapWorkCount)};
    }
    // False when all 256 are taken.
    bool AddMapWork(const FString& Name, int32 VisibleWork, int32 MapSelectWork, int32 AccessWork);
    void ClearMapWorks() { Block.MapWorkCount = 0; }

    // ---- Achievements ----
    // 1 when counter I's group is complete after setting it (clamped to
    // 0..limit); 0 for I outside 0..127 or a counter without a group.
    int32 SetAchievementCounter(int32 I, int32 Value);
    int32 AddAchievementCounter(int32 I, int32 Delta);
    // 0 for I outside 0..127.
    int32 GetAchievementCounter(int32 I) const;
    int32 GetAchievementGroup(int32 I) const;
    int32 GetAchievementLimit(int32 I) const;
    void SetAchievementRule(int32 I, int32 Group, int32 Limit);

    // ---- What the save slots read ----
    int32 GetSaveMenuValue() const { return Block.SaveMenuValue; }
    void SetSaveMenuValue(int32 Value) { Block.SaveMenuValue = Value; }
    bool GetSaveFlag() const { return (Block.FlagBits & 1u) != 0; }
    void SetSaveFlag(bool bOn) { SetBit(Block.FlagBits, 1u, bOn); }

private:
    static void SetBit(uint32& Word, uint32 Bit, bool bOn) { Word = bOn ? (Word | Bit) : (Word & ~Bit); }
    bool Is(uint32 Bit) const { return (Block.SystemBits & Bit) != 0; }
    void Set(uint32 Bit, bool bOn) { SetBit(Block.SystemBits, Bit, bOn); }
    float ReadVolume(float& Stored, int32 Class);
    void WriteVolume(float& Stored, int32 Class, float X);
    // Offsets 0..40 / the offsets after them, to their defaults.
    void ResetConfigBlock();
    void ResetBlockData();
    void LoadMapWorkTables();

    FPellSystemDataBlock Block;
    std::array<int32, PELL_ACHIEVEMENT_COUNT> AchievementGroups;
    std::array<int32, PELL_ACHIEVEMENT_COUNT> AchievementLimits;
    double PlayTimeStamp = 0.0;
};

// Checks a stored block the way LoadSystemData does and makes In's clamped
// copy in Out; false (Out untouched) when In is shorter than the block.
// Limits: the achievement limits to clamp the counters to; OutClamped names
// the values that were out of range (empty when none).
bool PellMenu_CheckBlock(std::span<const uint8> In, std::span<const int32, PELL_ACHIEVEMENT_COUNT> Limits,
                         FPellSystemDataBlock& Out, FString* OutClamped = nullptr);

// The system data the save slots use: the bound one, else a process-wide one.
FPellMenuSystemData& PellMenu_GetSystemData();
void PellMenu_BindSystemData(FPellMenuSystemData* Data);

// The save slots' calls: the PellMenu_GetSystemData () block.
int32 PellMenu_SaveSystemData(std::span<uint8> Out);
// Whether a stored block loads: the same test as the load (only a short
// block is refused: the load clamps the rest); nothing is changed.
bool PellMenu_CheckSystemData(std::span<const uint8> In);
int32 PellMenu_LoadSystemData(std::span<const uint8> In);

// What the save slots take from the menu manager.
struct FPellMenuSaveValues
{
    int32 SaveSlotCount = 5;
    int32 MenuValue = 1; // offset 20072, kept in a slot header as value - 1
    uint8 FlagByte = 0;  // bit 0 of offset 20080, kept in a slot header
    uint8 HeaderByte = 0;
};
// MenuValue and FlagByte from the system data; the slot count and header
// byte as last set (the menu constants set them).
FPellMenuSaveValues PellMenu_GetSaveValues();
void PellMenu_SetSaveValues(const FPellMenuSaveValues& Values);
