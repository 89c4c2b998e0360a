/*
 * Registers the key setting and its element structs as config properties, and clears, copies and
 * queries the lists they hold. The default sets are plain nested structs, so registration flattens
 * each of their lists into a separately named property of UQuorKeySetting, found by its byte
 * offset. CopyBindings takes over a whole setting and ends in CopyDefaultSets, which can also be
 * called alone to refresh the default sets and tables while the active bindings stay. The lookups
 * read the tables as they stand and answer empty or false when nothing fits.
 */
#include "Development/Src/QuorGame/Field/Player/QuorKeySetting.h"

#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/EngineGlobals.h"

// FQuorKeyboardSet and FQuorPadSet are absent because they declare no reflection of their own;
// their lists are registered directly on UQuorKeySetting further down.
IMPLEMENT_STRUCT(FQuorKeyBind)
IMPLEMENT_STRUCT(FQuorKeyComboBind)
IMPLEMENT_STRUCT(FQuorAxisDirBind)
IMPLEMENT_STRUCT(FQuorKeyboardType)
IMPLEMENT_STRUCT(FQuorKeyName)
IMPLEMENT_CLASS(UQuorKeySetting)

void FQuorKeyBind::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FQuorKeyBind, KeyName, CPF_Config);
    VDK_PROPERTY(FQuorKeyBind, VKey, CPF_Config);
    VDK_PROPERTY(FQuorKeyBind, Threshold, CPF_Config);
    VDK_PROPERTY(FQuorKeyBind, Scale, CPF_Config);
}

void FQuorKeyComboBind::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FQuorKeyComboBind, KeyNames, CPF_Config);
    VDK_PROPERTY(FQuorKeyComboBind, VKey, CPF_Config);
}

void FQuorAxisDirBind::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FQuorAxisDirBind, Direction, CPF_Config);
    VDK_PROPERTY(FQuorAxisDirBind, AxisName, CPF_Config);
    VDK_PROPERTY(FQuorAxisDirBind, StartValue, CPF_Config);
    VDK_PROPERTY(FQuorAxisDirBind, FullValue, CPF_Config);
}

void FQuorKeyboardType::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FQuorKeyboardType, Names, CPF_Config);
}

void FQuorKeyName::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FQuorKeyName, KeyName, CPF_Config);
    VDK_PROPERTY(FQuorKeyName, KeyboardType, CPF_Config);
}

namespace
{
// A list inside one of the default sets, as a config property of its own.
template <class TList> void AddSetListProperty(const FString& Name, int32 Offset)
{
    // Offset counts from the start of UQuorKeySetting, not from the set that holds the list, and
    // TList must be the exact type stored there, since nothing here compares the two.
    AddDeclaredProperty<UQuorKeySetting, TList>(*Name, Offset, CPF_Config);
}
} // namespace

void UQuorKeySetting::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UQuorKeySetting, RepeatDelay, CPF_Config);
    VDK_PROPERTY(UQuorKeySetting, RepeatInterval, CPF_Config);
    VDK_PROPERTY(UQuorKeySetting, KeyList1, CPF_Config);
    VDK_PROPERTY(UQuorKeySetting, KeyList2, CPF_Config);
    VDK_PROPERTY(UQuorKeySetting, KeyList3, CPF_Config);
    VDK_PROPERTY(UQuorKeySetting, ComboList1, CPF_Config);
    VDK_PROPERTY(UQuorKeySetting, AxisDirList, CPF_Config);
    VDK_PROPERTY(UQuorKeySetting, KeyList4, CPF_Config);
    VDK_PROPERTY(UQuorKeySetting, ComboList2, CPF_Config);
    VDK_PROPERTY(UQuorKeySetting, KeyList5, CPF_Config);
    VDK_PROPERTY(UQuorKeySetting, PresetKeyList, CPF_Config);
    VDK_PROPERTY(UQuorKeySetting, PresetComboList, CPF_Config);
    VDK_PROPERTY(UQuorKeySetting, PresetAxisDirList, CPF_Config);
    const int32 Keyboard = VDK_OFFSETOF(UQuorKeySetting, DefaultKeyboardSets);
    for (int32 I = 0; I < QUOR_KEYBOARD_SET_COUNT; ++I)
    {
        const int32 Set = Keyboard + I * int32(sizeof(FQuorKeyboardSet));
        AddSetListProperty<TArray<FQuorKeyBind>>(FString::Printf(TEXT("KeyboardSet%dKeys"), I),
                                                 Set + int32(offsetof(FQuorKeyboardSet, Bindings)));
        AddSetListProperty<TArray<FQuorKeyComboBind>>(FString::Printf(TEXT("KeyboardSet%dCombos"), I),
                                                      Set + int32(offsetof(FQuorKeyboardSet, Combos)));
    }
    const int32 Pad = VDK_OFFSETOF(UQuorKeySetting, DefaultPadSets);
    for (int32 I = 0; I < QUOR_PAD_SET_COUNT; ++I)
    {
        const int32 Set = Pad + I * int32(sizeof(FQuorPadSet));
        // Pad names count from 1 while the array counts from 0: index 0 becomes PadSet1Keys and
        // index 4 PadSet5Keys. This matches GetDefaultPadSet, which reads element Preset - 1, so
        // both must change together.
        AddSetListProperty<TArray<FQuorKeyBind>>(FString::Printf(TEXT("PadSet%dKeys"), I + 1),
                                                 Set + int32(offsetof(FQuorPadSet, Bindings)));
        AddSetListProperty<TArray<FQuorKeyComboBind>>(FString::Printf(TEXT("PadSet%dCombos"), I + 1),
                                                      Set + int32(offsetof(FQuorPadSet, Combos)));
        AddSetListProperty<TArray<FQuorAxisDirBind>>(FString::Printf(TEXT("PadSet%dAnalogs"), I + 1),
                                                     Set + int32(offsetof(FQuorPadSet, Analogs)));
    }
    VDK_PROPERTY(UQuorKeySetting, DefaultMouseList, CPF_Config);
    VDK_PROPERTY(UQuorKeySetting, KeyboardTypeList, CPF_Config);
    VDK_PROPERTY(UQuorKeySetting, KeyNameList, CPF_Config);
    VDK_PROPERTY(UQuorKeySetting, DisplayList1, CPF_Config);
    VDK_PROPERTY(UQuorKeySetting, DisplayList2, CPF_Config);
    VDK_PROPERTY(UQuorKeySetting, DisplayList3, CPF_Config);
}

// RepeatDelay and RepeatInterval also keep their values. Afterwards GetDefaultKeyboardSet and
// GetDefaultPadSet answer null, and IsAssignableKey is false for every key. A new binding list
// needs a line here, in CopyBindings and in StaticRegisterProperties.
void UQuorKeySetting::EmptyBindings()
{
    KeyList1.clear();
    KeyList2.clear();
    KeyList3.clear();
    ComboList1.clear();
    AxisDirList.clear();
    KeyList4.clear();
    ComboList2.clear();
    KeyList5.clear();
    PresetKeyList.clear();
    PresetComboList.clear();
    PresetAxisDirList.clear();
    // Assigning a fresh set drops all of its lists at once, so a list added to the set struct is
    // cleared without a change here.
    for (FQuorKeyboardSet& Set : DefaultKeyboardSets)
        Set = FQuorKeyboardSet();
    for (FQuorPadSet& Set : DefaultPadSets)
        Set = FQuorPadSet();
    DefaultMouseList.clear();
    KeyboardTypeList.clear();
    KeyNameList.clear();
}

// Each list is replaced, not merged: one that is empty in Other ends up empty here. The display
// lists are not copied and stay as they were.
void UQuorKeySetting::CopyBindings(const UQuorKeySetting& Other)
{
    RepeatDelay = Other.RepeatDelay;
    RepeatInterval = Other.RepeatInterval;
    KeyList1 = Other.KeyList1;
    KeyList2 = Other.KeyList2;
    KeyList3 = Other.KeyList3;
    ComboList1 = Other.ComboList1;
    AxisDirList = Other.AxisDirList;
    KeyList4 = Other.KeyList4;
    ComboList2 = Other.ComboList2;
    KeyList5 = Other.KeyList5;
    PresetKeyList = Other.PresetKeyList;
    PresetComboList = Other.PresetComboList;
    PresetAxisDirList = Other.PresetAxisDirList;
    CopyDefaultSets(Other);
}

void UQuorKeySetting::CopyDefaultSets(const UQuorKeySetting& Other)
{
    for (int32 I = 0; I < QUOR_KEYBOARD_SET_COUNT; ++I)
        DefaultKeyboardSets[I] = Other.DefaultKeyboardSets[I];
    for (int32 I = 0; I < QUOR_PAD_SET_COUNT; ++I)
        DefaultPadSets[I] = Other.DefaultPadSets[I];
    DefaultMouseList = Other.DefaultMouseList;
    KeyboardTypeList = Other.KeyboardTypeList;
    KeyNameList = Other.KeyNameList;
}

FString UQuorKeySetting::GetKeyboardTypeName(int32 Type, int32 LanguageColumn) const
{
    if (Type < 0 || Type >= GetKeyboardTypeCount())
        return FString();
    // Taken only after the type check, as indexing with a bad type would read outside the list.
    const TArray<FString>& Names = KeyboardTypeList[Type].Names;
    // The limit is this row's own length, not QUOR_LANGUAGE_COLUMN_COUNT, because a row may be
    // shorter. With four names, column 3 gives the last one and column 5 an empty string.
    if (LanguageColumn < 0 || LanguageColumn >= int32(Names.size()))
        return FString();
    return Names[LanguageColumn];
}

bool UQuorKeySetting::IsAssignableKey(FName Key, int32 KeyboardType) const
{
    // Must come before the search: a table entry left at its defaults has no key name and type -1,
    // and would otherwise make None assignable.
    if (Key.IsNone())
        return false;
    for (const FQuorKeyName& Entry : KeyNameList)
        if (Entry.KeyName == Key && (Entry.KeyboardType == -1 || Entry.KeyboardType == KeyboardType))
            return true;
    return false;
}

FString QuorKeySetting_GetIniName()
{
    return UObject::GetConfigFilename(UQuorKeySetting::StaticConfigName());
}

FString QuorKeySetting_GetDefaultIniName()
{
    // Gives the relative path ..\QuorGame\Config\DefaultKeySetting.ini. The leading FString makes
    // the plus signs join strings; two bare TCHAR pointers could not be added.
    return FString(TEXT("..\\QuorGame\\Config\\Default")) + UQuorKeySetting::StaticConfigName() +
           TEXT(".ini");
}
