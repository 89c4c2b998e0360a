// The key setting: repeat timing and the binding lists of the player input,
// kept in [QuorGame.QuorKeySetting] of QuorKeySetting.ini (made from
// DefaultKeySetting.ini).
#pragma once

#include "Platform/Core/Object/ObjectModel.h"

// Key list element: a key (or axis) name driving one VKey (0 = unbound).
// In key list 2 the threshold and scale also turn an axis into a press.
struct FQuorKeyBind
{
    DECLARE_STRUCT(FQuorKeyBind)
    static void StaticRegisterProperties(UScriptStruct*);

    FName KeyName;
    uint8 VKey = 0;
    float Threshold = 0.0f;
    float Scale = 1.0f;
};

// Combination element: the VKey is held while every named key is.
struct FQuorKeyComboBind
{
    DECLARE_STRUCT(FQuorKeyComboBind)
    static void StaticRegisterProperties(UScriptStruct*);

    TArray<FName> KeyNames;
    uint8 VKey = 0;
};

// Axis-direction element: an axis read as one of the four movement and look
// values (direction 1 MV+, 2 MV-, 3 MH+, 4 MH-, 5 LV+, 6 LV-, 7 LH+, 8 LH-),
// 0 at the start value and 1 from the full value on.
struct FQuorAxisDirBind
{
    DECLARE_STRUCT(FQuorAxisDirBind)
    static void StaticRegisterProperties(UScriptStruct*);

    uint8 Direction = 0;
    FName AxisName;
    float StartValue = 0.0f;
    float FullValue = 1.0f;
};

// One default keyboard set: what the key settings screen resets the
// keyboard bindings and combinations to.
struct FQuorKeyboardSet
{
    TArray<FQuorKeyBind> Bindings;
    TArray<FQuorKeyComboBind> Combos;
};

// One default pad set (a pad preset): bindings, combinations and the stick
// directions.
struct FQuorPadSet
{
    TArray<FQuorKeyBind> Bindings;
    TArray<FQuorKeyComboBind> Combos;
    TArray<FQuorAxisDirBind> Analogs;
};

// A keyboard type's display name per language column (JA, US, FR, IT, DE, ES).
struct FQuorKeyboardType
{
    DECLARE_STRUCT(FQuorKeyboardType)
    static void StaticRegisterProperties(UScriptStruct*);

    TArray<FString> Names;
};

// An assignable key: for one keyboard type, or for every type (-1).
struct FQuorKeyName
{
    DECLARE_STRUCT(FQuorKeyName)
    static void StaticRegisterProperties(UScriptStruct*);

    FName KeyName;
    int32 KeyboardType = -1;
};

inline constexpr int32 QUOR_KEYBOARD_SET_COUNT = 6; // keyboard types 0..5
inline constexpr int32 QUOR_PAD_SET_COUNT = 5;      // pad presets 1..5
inline constexpr int32 QUOR_LANGUAGE_COLUMN_COUNT = 6;

class UQuorKeySetting : public UObject
{
    DECLARE_CLASS(UQuorKeySetting, UObject, CLASS_Config, QuorGame)

public:
    static const TCHAR* StaticConfigName() { return TEXT("KeySetting"); }
    static void StaticRegisterProperties(UClass*);

    // Empties the binding and preset lists, the default sets and the key
    // tables (not the display lists).
    void EmptyBindings();
    // Copies the repeat numbers, the binding and preset lists, the default
    // sets and the key tables of Other.
    void CopyBindings(const UQuorKeySetting& Other);
    // Copies only the default sets and the two tables (game data, not the
    // player's choices).
    void CopyDefaultSets(const UQuorKeySetting& Other);

    // The default set of a keyboard type: types 0, 2, 3, 4 and 5 their own,
    // any other value set 1. Null when the set holds nothing. (In the header:
    // the settings record's library reads the sets without linking this one.)
    const FQuorKeyboardSet* GetDefaultKeyboardSet(int32 KeyboardType) const
    {
        const bool bOwnSet =
            KeyboardType == 0 || (KeyboardType >= 2 && KeyboardType < QUOR_KEYBOARD_SET_COUNT);
        const FQuorKeyboardSet& Set = DefaultKeyboardSets[bOwnSet ? KeyboardType : 1];
        return Set.Bindings.empty() && Set.Combos.empty() ? nullptr : &Set;
    }
    // The default pad set of a preset 1..5; null for other presets or an
    // empty set.
    const FQuorPadSet* GetDefaultPadSet(int32 Preset) const
    {
        if (Preset < 1 || Preset > QUOR_PAD_SET_COUNT)
            return nullptr;
        const FQuorPadSet& Set = DefaultPadSets[Preset - 1];
        return Set.Bindings.empty() && Set.Combos.empty() && Set.Analogs.empty() ? nullptr : &Set;
    }
    const TArray<FQuorKeyBind>& GetDefaultMouseList() const { return DefaultMouseList; }

    int32 GetKeyboardTypeCount() const { return int32(KeyboardTypeList.size()); }
    // The display name of a keyboard type in a language column (0 JA, 1 US,
    // 2 FR, 3 IT, 4 DE, 5 ES); empty when either is out of range.
    FString GetKeyboardTypeName(int32 Type, int32 LanguageColumn) const;
    // Whether the key-name table lists Key for the keyboard type or for -1.
    bool IsAssignableKey(FName Key, int32 KeyboardType) const;

    // In 1/60 s.
    int32 RepeatDelay = 30;
    int32 RepeatInterval = 6;

    // The active lists, as the settings screens name them:
    //   keyboard bindings  KeyList1      keyboard combinations  ComboList2
    //   pad bindings       KeyList4      pad combinations       ComboList1
    //   mouse bindings     KeyList3      analog bindings        AxisDirList
    // KeyList2 scales the pad triggers into presses; KeyList5 is free for
    // further bindings. The screens leave both alone.
    TArray<FQuorKeyBind> KeyList1;
    TArray<FQuorKeyBind> KeyList2; // also the axis scaling list
    TArray<FQuorKeyBind> KeyList3;
    TArray<FQuorKeyComboBind> ComboList1;
    TArray<FQuorAxisDirBind> AxisDirList;
    TArray<FQuorKeyBind> KeyList4;
    TArray<FQuorKeyComboBind> ComboList2;
    TArray<FQuorKeyBind> KeyList5;

    // Assignment presets of the settings screens.
    TArray<FQuorKeyBind> PresetKeyList;
    TArray<FQuorKeyComboBind> PresetComboList;
    TArray<FQuorAxisDirBind> PresetAxisDirList;

    // Default sets of the settings screens. In the ini each list is a key of
    // its own: KeyboardSet<type>Keys/Combos, PadSet<preset>Keys/Combos/Analogs.
    FQuorKeyboardSet DefaultKeyboardSets[QUOR_KEYBOARD_SET_COUNT];
    FQuorPadSet DefaultPadSets[QUOR_PAD_SET_COUNT]; // presets 1..5
    TArray<FQuorKeyBind> DefaultMouseList;

    // One entry per keyboard type, and the assignable keys.
    TArray<FQuorKeyboardType> KeyboardTypeList;
    TArray<FQuorKeyName> KeyNameList;

    // Display entries of the settings screens.
    TArray<FString> DisplayList1;
    TArray<FString> DisplayList2;
    TArray<FString> DisplayList3;
};

// The key setting ini and the defaults it is made from.
FString QuorKeySetting_GetIniName();
FString QuorKeySetting_GetDefaultIniName();
