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

class UQuorKeySetting : public UObject
{
    DECLARE_CLASS(UQuorKeySetting, UObject, CLASS_Config, QuorGame)

public:
    static const TCHAR* StaticConfigName() { return TEXT("KeySetting"); }
    static void StaticRegisterProperties(UClass*);

    // Empties the binding and preset lists (not the display lists).
    void EmptyBindings();
    // Copies the repeat numbers and the binding and preset lists of Other.
    void CopyBindings(const UQuorKeySetting& Other);

    // In 1/60 s.
    int32 RepeatDelay = 30;
    int32 RepeatInterval = 6;

    // The active lists.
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

    // Display entries of the settings screens.
    TArray<FString> DisplayList1;
    TArray<FString> DisplayList2;
    TArray<FString> DisplayList3;
};

// The key setting ini and the defaults it is made from.
FString QuorKeySetting_GetIniName();
FString QuorKeySetting_GetDefaultIniName();
