// The record of the configuration screen's seventeen options: a 48-byte block
// of little-endian fields, kept in every save file. Two records are compared
// byte for byte, so every field and bit no option names stays zero.
#pragma once

#include "Platform/Core/CoreTypes.h"
#include "Platform/Core/FString.h"

#include <functional>

// Option numbers, in the configuration screen's order.
enum class EDaxConfigItem : int32
{
    Brightness,
    Subtitles,
    NaviMode,
    MainVolume,
    MusicVolume,
    EffectVolume,
    VoiceVolume,
    CameraReverseX,
    CameraReverseY,
    CameraSensitivity,
    CameraAutoFollow,
    Vibration,
    AutoSave,
    CriticalTriggerOffenceAuto,
    CriticalTriggerDefenceAuto,
    LockupWarning,
    ScatterWarning,
};
inline constexpr int32 DAX_CONFIG_ITEM_COUNT = 17;

// The menu settings the record reads and applies, filled by the game (the
// menu manager's system data lives in a library that links this one).
// Items are the option numbers; switches travel as 0 or 1, item 2 on while
// the navigation map is shown. Empty slots: reads give the item's default,
// applies change nothing.
struct FDaxConfigValuesLinks
{
    std::function<float(int32 Item)> ReadItem;
    std::function<void(int32 Item, float Value)> ApplyItem;
    // Whether the first player controller asks for vertical camera reverse
    // by default; empty or no controller: no.
    std::function<bool()> IsReverseYDefault;
};
FDaxConfigValuesLinks& DaxConfigValues_GetLinks();

struct FDaxConfigValues
{
    // Item numbers 0..16 name one option; any other number means all of them.
    static constexpr int32 AllItems = -1;

    float Brightness = 0.0f;   // 0
    uint32 ViewFlags = 0;      // 4: bit 0 subtitles, bit 1 navigation mode
    float MainVolume = 0.0f;   // 8
    float MusicVolume = 0.0f;  // 12
    float EffectVolume = 0.0f; // 16
    float VoiceVolume = 0.0f;  // 20
    uint32 CameraFlags = 0;    // 24: bit 0 horizontal reverse, bit 1 vertical
    float Sensitivity = 0.0f;  // 28
    uint32 Reserved32 = 0;     // 32
    uint32 Reserved36 = 0;     // 36
    uint32 FollowFlags = 0;    // 40: bit 0 camera auto follow
    uint32 SystemFlags = 0;    // 44: bits 0..5 vibration, auto save, offence
                               //     automatic, defence automatic, lock-up and
                               //     scatter warnings

    // Copies an item (or all) of the running game's settings into the record.
    static void Read(FDaxConfigValues& Record, int32 Item);
    // Puts an item (or all) of the record into the running game's settings.
    // A slider outside 0..1 is clamped and NaN gives the item's default: the
    // record may come from a save file.
    static void Apply(const FDaxConfigValues& Record, int32 Item);
    // Writes an item's (or every item's) default into the record; touches
    // neither the menu settings nor the game. The subtitle default reads the
    // text and voice languages (off when both are "US").
    static void SetDefault(FDaxConfigValues& Record, int32 Item);

    // An item as the links carry it (switches 0 or 1); 0 outside 0..16.
    float GetItem(int32 Item) const;
    void SetItem(int32 Item, float Value);
    // A slider's value made safe to apply: clamped to 0..1, NaN the default.
    static float CheckSlider(int32 Item, float Value);

    bool operator==(const FDaxConfigValues& Other) const;
};
static_assert(sizeof(FDaxConfigValues) == 48);
