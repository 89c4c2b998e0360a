// The system settings screen's record: every value the screen edits (window
// size, languages, sound output, graphics levels, input device, pad preset,
// mouse camera and all key, pad and mouse assignments), numbered 1..137, with
// how each is read from the running game, applied to it and written to the
// engine ini.
#pragma once

#include "Platform/Core/CoreTypes.h"
#include "Platform/Core/FName.h"
#include "Platform/Core/FString.h"

#include <functional>
#include <span>

class UQuorKeySetting;

inline constexpr int32 DAX_SETTING_FIRST_ITEM = 1;
inline constexpr int32 DAX_SETTING_LAST_ITEM = 137;
// Callers pass this (any number outside 1..137) for all items.
inline constexpr int32 DAX_SETTING_ALL_ITEMS = 138;

// Item groups.
inline constexpr int32 DAX_SETTING_KEY_FIRST = 22; // keyboard items carry action item + 6
inline constexpr int32 DAX_SETTING_KEY_LAST = 66;
inline constexpr int32 DAX_SETTING_KEY_SOFT_RESET = 67;
inline constexpr int32 DAX_SETTING_PAD_MENU_FIRST = 71; // actions 28..43
inline constexpr int32 DAX_SETTING_PAD_MENU_LAST = 86;
inline constexpr int32 DAX_SETTING_MOVE_STICK = 87;
inline constexpr int32 DAX_SETTING_CAMERA_STICK = 88;
inline constexpr int32 DAX_SETTING_PAD_FIRST = 89; // actions 44..72
inline constexpr int32 DAX_SETTING_PAD_LAST = 117;
inline constexpr int32 DAX_SETTING_PAD_SOFT_RESET = 118;
inline constexpr int32 DAX_SETTING_MOUSE_FIRST = 121;
inline constexpr int32 DAX_SETTING_MOUSE_LAST = 135;

// What Apply tells the open settings screen.
inline constexpr uint32 DAX_SETTING_CHANGED_ENGINE = 0x40;
inline constexpr uint32 DAX_SETTING_CHANGED_BINDINGS = 0x80;

// One stick: four slots, each a key and two factors.
struct FDaxStickSlots
{
    FName Keys[4];
    float SecondFactors[4] = {};
    float FirstFactors[4] = {};
};

// What the record reaches outside its library, filled by the game. Empty:
// no settings screen to tell.
struct FDaxSettingsLinks
{
    // Apply's note to the open settings screen: DAX_SETTING_CHANGED_* bits.
    std::function<void(uint32 Flags)> MarkSettingsScreen;
    // The key settings of the world's first player controller's input; null
    // (or empty) when there is none: the assignment items then read empty,
    // apply nothing and keep their values on SetDefault.
    std::function<UQuorKeySetting*()> FindKeySetting;
};
FDaxSettingsLinks& DaxSettings_GetLinks();

struct FDaxSettingValues
{
    uint32 DisplayFlags = 0; // bit 0 full screen
    int32 ResolutionX = 0;
    int32 ResolutionY = 0;
    uint32 PauseFlags = 0;      // bit 0 pause while the window is not active
    int32 TextLanguage = 0;     // 0 JA, 1 US, 2 FR, 3 DE, 4 IT, 5 ES
    uint32 SoundFlags = 0;      // bits 0..3 English voice, surround, software device, battle voices
    int32 CharTextureLevel = 0; // 0 high, 1 medium, 2 low
    int32 WorldTextureLevel = 0;
    int32 ShadowTextureLevel = 0; // the engine value itself, 0..6
    int32 OtherTextureLevel = 0;
    int32 FrameRateLimit = 0;    // 0 none, 1 60, 2 30
    int32 BattleShadowLevel = 0; // 0 high .. 3 none
    int32 BattleEffectLevel = 0;
    uint32 BattleFlags = 0; // bits 0..2 effect lighting, full character detail, post-processing
    int32 FieldCharDetailLevel = 0;
    int32 FieldCharClipLevel = 0;
    uint32 FieldFlags = 0; // bit 0 effect lighting on the field
    int32 KeyboardType = 0;
    FName Keys[45][2];          // items 22..66: primary, secondary
    FName KeySoftReset[4];      // item 67
    int32 InputDeviceType = 0;  // 0 Xbox 360 pad, 1 other pad, 2 keyboard only
    int32 PadPreset = 0;        // 0 none, 1..5
    FName PadMenu[16];          // items 71..86
    FDaxStickSlots MoveStick;   // item 87
    FDaxStickSlots CameraStick; // item 88
    FName Pad[29];              // items 89..117
    FName PadSoftReset[4];      // item 118
    int32 MouseCameraType = 0;  // 0..4
    int32 MouseSensitivity = 0; // tenths, 0..20
    int32 Mouse[15] = {};       // items 121..135: 1-based context action, 0 none

    // Sets an item (or all) to its default.
    void SetDefault(int32 Item);
    // Fills an item (or all) from the running game; nothing without an
    // engine object or an engine ini.
    void Read(int32 Item);
    // Pushes an item (or all) into the running game, writes its ini keys and
    // flushes the engine ini; nothing without an engine object or an ini.
    void Apply(int32 Item);

    // The primary or secondary key of keyboard item 22..66; null outside.
    FName* GetKeySlot(int32 Item, bool bSecondary);
    // The button of pad item 71..86 or 89..117; null for the sticks and outside.
    FName* GetPadSlot(int32 Item);
    // The value of mouse item 121..135; null outside.
    int32* GetMouseSlot(int32 Item);

    // Whether Key, captured for keyboard item 22..66 (Category 2, the slot
    // bSecondary) or pad item 71..117 (Category 3), is used elsewhere in the
    // item's group. 1 with the other item and its slot recorded (the last
    // use in item order); 0 with OutItem 22 or 71. Items 31, 33 and 34 (pad:
    // 80, 82, 83) may share. Another category, or an item outside its page:
    // 0 and OutItem 0.
    int32 FindAssignConflict(int32 Category, FName Key, int32 Item, bool bSecondary, int32& OutItem,
                             bool& bOutSecondary) const;

    bool operator==(const FDaxSettingValues& Other) const;
};

// The action an assignment item carries: keyboard 22..66 item + 6, pad
// 71..86 item - 43 and 89..117 item - 45, the soft-reset items 67 and 118
// action 73; 0 for any other item (the sticks and the mouse items included).
int32 DaxSettings_ActionOfItem(int32 Item);
// The mouse button of item 121..135 ("LeftMouseButton", "RightMouseButton",
// "MiddleMouseButton", "MouseScrollUp", "MouseScrollDown" in each context);
// the empty name outside.
FName DaxSettings_MouseButton(int32 Item);
// The actions a mouse item's value indexes (value v is entry v - 1): menus
// 121..125, field 126..130, battle 131..135; empty outside.
std::span<const uint8> DaxSettings_MouseContext(int32 Item);
// The analog kind of slot 0..3 (up, down, left, right) of stick item 87
// (1, 2, 4, 3) or 88 (5, 6, 8, 7); 0 outside.
int32 DaxSettings_StickKind(int32 Item, int32 Slot);

// The ini text of a language index ("US" outside 0..5), and the index of a
// code (case ignored; 1 for any other code).
const TCHAR* DaxSettings_LanguageCode(int32 Index);
int32 DaxSettings_LanguageIndex(const FString& Code);
// An engine texture bias as a pull-down index (below 3: 2, 3: 1, above: 0)
// and back (0: 6, 2: 0, otherwise 3).
int32 DaxSettings_TextureLevelFromBias(int32 Bias);
int32 DaxSettings_TextureBiasFromLevel(int32 Level);
// The engine's mouse sensitivity in tenths, clamped to 0..20.
int32 DaxSettings_SensitivityTenths(float Sensitivity);

struct FDaxResolutionEntry
{
    int32 Width = 0;
    int32 Height = 0;
    uint32 Flags = 0; // bit 0 full screen
};
// Appends Entry unless one of its width, height and full-screen bit is
// there; the index of the new or existing entry.
int32 AddResolutionUnique(TArray<FDaxResolutionEntry>& List, const FDaxResolutionEntry& Entry);
// The screen's choices: 1280x720 windowed, the display's modes of height
// 480 or more in full screen, then the fixed window sizes.
void DaxSettings_BuildResolutionList(TArray<FDaxResolutionEntry>& List);
