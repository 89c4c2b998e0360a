#include "Development/Src/QuorGame/Field/Player/QuorKeySetting.h"

#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/EngineGlobals.h"

IMPLEMENT_STRUCT(FQuorKeyBind)
IMPLEMENT_STRUCT(FQuorKeyComboBind)
IMPLEMENT_STRUCT(FQuorAxisDirBind)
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
    VDK_PROPERTY(UQuorKeySetting, DisplayList1, CPF_Config);
    VDK_PROPERTY(UQuorKeySetting, DisplayList2, CPF_Config);
    VDK_PROPERTY(UQuorKeySetting, DisplayList3, CPF_Config);
}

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
}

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
}

FString QuorKeySetting_GetIniName()
{
    return UObject::GetConfigFilename(UQuorKeySetting::StaticConfigName());
}

FString QuorKeySetting_GetDefaultIniName()
{
    return FString(TEXT("..\\QuorGame\\Config\\Default")) + UQuorKeySetting::StaticConfigName() +
           TEXT(".ini");
}
