/*
 * Converts between the packed configuration record and the numbered options of the menu. Each
 * option is either a slider, stored as a float, or a switch, stored as one bit of a flag word;
 * GetItem and SetItem hide that difference. Read, Apply and SetDefault go through them for one
 * item or for all, and reach the running game only through the functions stored in the shared
 * links, which may be empty.
 */
#include "Development/Src/QuorGame/Menu/Info/DaxConfigValues.h"

#include "Platform/Engine/EngineGlobals.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

// The record is stored in save files, so its layout is fixed. A field inserted before one of these
// would move it and stop the build here.
static_assert(offsetof(FDaxConfigValues, Sensitivity) == 28);
static_assert(offsetof(FDaxConfigValues, FollowFlags) == 40);
static_assert(offsetof(FDaxConfigValues, SystemFlags) == 44);

namespace
{
// Where a switch lives in the record.
struct FSwitchPlace
{
    // A pointer to member, so the same place serves for reading a const record and for writing
    // another.
    uint32 FDaxConfigValues::*Word;
    uint32 Bit;
};

bool _IsSlider(int32 Item)
{
    switch (EDaxConfigItem(Item))
    {
        case EDaxConfigItem::Brightness:
        case EDaxConfigItem::MainVolume:
        case EDaxConfigItem::MusicVolume:
        case EDaxConfigItem::EffectVolume:
        case EDaxConfigItem::VoiceVolume:
        case EDaxConfigItem::CameraSensitivity:
            return true;
        default:
            return false;
    }
}

// Call only for items that _IsSlider accepts; any other number falls through to the camera
// sensitivity.
float FDaxConfigValues::*_SliderField(int32 Item)
{
    switch (EDaxConfigItem(Item))
    {
        case EDaxConfigItem::Brightness:
            return &FDaxConfigValues::Brightness;
        case EDaxConfigItem::MainVolume:
            return &FDaxConfigValues::MainVolume;
        case EDaxConfigItem::MusicVolume:
            return &FDaxConfigValues::MusicVolume;
        case EDaxConfigItem::EffectVolume:
            return &FDaxConfigValues::EffectVolume;
        case EDaxConfigItem::VoiceVolume:
            return &FDaxConfigValues::VoiceVolume;
        default:
            return &FDaxConfigValues::Sensitivity;
    }
}

// Call only for switches. The default case subtracts 11, the number of vibration: item 14 gives
// bit 3, the automatic defence. A lower number would give a negative shift.
FSwitchPlace _SwitchPlace(int32 Item)
{
    switch (EDaxConfigItem(Item))
    {
        case EDaxConfigItem::Subtitles:
            return {&FDaxConfigValues::ViewFlags, 1u << 0};
        case EDaxConfigItem::NaviMode:
            return {&FDaxConfigValues::ViewFlags, 1u << 1};
        case EDaxConfigItem::CameraReverseX:
            return {&FDaxConfigValues::CameraFlags, 1u << 0};
        case EDaxConfigItem::CameraReverseY:
            return {&FDaxConfigValues::CameraFlags, 1u << 1};
        case EDaxConfigItem::CameraAutoFollow:
            return {&FDaxConfigValues::FollowFlags, 1u << 0};
        default:
            // Items 11..16: system bits 0..5.
            return {&FDaxConfigValues::SystemFlags, 1u << (Item - int32(EDaxConfigItem::Vibration))};
    }
}

// The defaults that need no look at the game.
constexpr float Defaults[DAX_CONFIG_ITEM_COUNT] = {
    0.5f, // brightness
    1,    // subtitles (off for an English text and voice)
    0,    // navigation mode
    1.0f, 1.0f, 1.0f, 1.0f,
    0, // horizontal reverse
    0, // vertical reverse (on when the controller asks for it)
    0.5f,
    1, // auto follow
    1, // vibration
    0, // auto save
    0, // critical trigger offence automatic
    0, // critical trigger defence automatic
    1, // lock-up warning
    1, // scatter warning
};

// Item must be in 0..16, since it indexes the table. For the subtitles and the vertical reverse
// the game is asked, and their table entries are not used here.
float _Default(int32 Item)
{
    switch (EDaxConfigItem(Item))
    {
        case EDaxConfigItem::Subtitles:
            // Both languages must be "US" to turn subtitles off; one alone leaves them on.
            return appGetLanguage().Equals(TEXT("US")) && appGetVoiceLanguage().Equals(TEXT("US")) ? 0.0f
                                                                                                   : 1.0f;
        case EDaxConfigItem::CameraReverseY:
        {
            const FDaxConfigValuesLinks& Links = DaxConfigValues_GetLinks();
            return Links.IsReverseYDefault && Links.IsReverseYDefault() ? 1.0f : 0.0f;
        }
        default:
            return Defaults[Item];
    }
}

bool _IsItem(int32 Item)
{
    return Item >= 0 && Item < DAX_CONFIG_ITEM_COUNT;
}

// Item alone, or every item in ascending order.
template <class F> void _ForItems(int32 Item, F&& Each)
{
    // Any number outside 0..16 selects everything, not only -1: a call with 17 touches all
    // options.
    if (_IsItem(Item))
    {
        Each(Item);
        return;
    }
    for (int32 I = 0; I < DAX_CONFIG_ITEM_COUNT; ++I)
        Each(I);
}
} // namespace

FDaxConfigValuesLinks& DaxConfigValues_GetLinks()
{
    // Built on the first call, so other code can fill the slots during start-up whatever the order
    // of initialisation.
    static FDaxConfigValuesLinks Links;
    return Links;
}

float FDaxConfigValues::GetItem(int32 Item) const
{
    if (!_IsItem(Item))
        return 0.0f;
    if (_IsSlider(Item))
        return this->*_SliderField(Item);
    const FSwitchPlace Place = _SwitchPlace(Item);
    return (this->*Place.Word & Place.Bit) != 0 ? 1.0f : 0.0f;
}

// Sliders are stored unchecked; Read and Apply clamp them. A number out of range changes nothing
// here, although Read, Apply and SetDefault take it as all items.
void FDaxConfigValues::SetItem(int32 Item, float Value)
{
    if (!_IsItem(Item))
        return;
    if (_IsSlider(Item))
    {
        this->*_SliderField(Item) = Value;
        return;
    }
    const FSwitchPlace Place = _SwitchPlace(Item);
    uint32& Word = this->*Place.Word;
    // Any value other than zero turns the switch on, and the word's other bits are kept: with
    // CameraFlags at 1, turning on item 8 gives 3.
    Word = Value != 0.0f ? (Word | Place.Bit) : (Word & ~Place.Bit);
}

float FDaxConfigValues::CheckSlider(int32 Item, float Value)
{
    // NaN has to be caught first, because its comparisons are all false and it would pass through
    // the clamp unchanged. Other values are cut to the range, so 1.3 becomes 1.
    if (std::isnan(Value))
        return _IsItem(Item) ? Defaults[Item] : 0.0f;
    return std::min(std::max(Value, 0.0f), 1.0f);
}

void FDaxConfigValues::Read(FDaxConfigValues& Record, int32 Item)
{
    const FDaxConfigValuesLinks& Links = DaxConfigValues_GetLinks();
    _ForItems(Item,
              [&](int32 I)
              {
                  // Without a reader the record gets the defaults, so it is filled either way.
                  float Value = Links.ReadItem ? Links.ReadItem(I) : _Default(I);
                  if (_IsSlider(I))
                      Value = CheckSlider(I, Value);
                  Record.SetItem(I, Value);
              });
}

void FDaxConfigValues::Apply(const FDaxConfigValues& Record, int32 Item)
{
    const FDaxConfigValuesLinks& Links = DaxConfigValues_GetLinks();
    if (!Links.ApplyItem)
        return;
    _ForItems(Item,
              [&](int32 I)
              {
                  const float Value = Record.GetItem(I);
                  // Only the value passed on is clamped; the record keeps what it held.
                  Links.ApplyItem(I, _IsSlider(I) ? CheckSlider(I, Value) : Value);
              });
}

void FDaxConfigValues::SetDefault(FDaxConfigValues& Record, int32 Item)
{
    _ForItems(Item, [&](int32 I) { Record.SetItem(I, _Default(I)); });
}

// The twelve four-byte fields fill the 48 bytes without padding, so only field values are
// compared, the reserved ones included. Being bytewise, it treats 0.0 and -0.0 as different and
// two identical NaNs as equal.
bool FDaxConfigValues::operator==(const FDaxConfigValues& Other) const
{
    return std::memcmp(this, &Other, sizeof(*this)) == 0;
}
