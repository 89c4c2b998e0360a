// The generic browser's types for the animation-expression assets and the
// FBX camera data: a yellow border and a right-click menu whose first item,
// "Import", fills the selected asset from an ".expr" or a ".cam" file.
#pragma once

#include "Platform/Editor/BrowserType.h"

class UAnimExpressionAsset;
class UQvFBXCameraData;

// The border of both kinds of asset.
inline constexpr FColor GAnimAssetBorderColor(255, 255, 0, 255);

// The menus' "Import" item. The browser's property command has the same
// id, so these menus hold "Import" in its place, then the other common items.
inline constexpr int32 IDM_ANIMASSET_IMPORT = 13109;

class WxMBGenericBrowserContext_AnimExpressionAsset : public WxMBGenericBrowserContext
{
public:
    WxMBGenericBrowserContext_AnimExpressionAsset();
};

class WxMBGenericBrowserContext_QvFBXCameraData : public WxMBGenericBrowserContext
{
public:
    WxMBGenericBrowserContext_QvFBXCameraData();
};

// Reads Path into Asset through the ".expr" reader / the ".cam" import. A
// refused file leaves the asset as it was; its fault is shown in a message
// box. True when the asset was filled.
bool ImportAnimExpressionAssetFile(UAnimExpressionAsset* Asset, const FString& Path);
bool ImportQvFBXCameraDataFile(UQvFBXCameraData* Data, const FString& Path);

// Editing an expression asset opens nothing (reported handled); a
// double-click does nothing.
class UGenericBrowserType_AnimExpressionAsset : public UGenericBrowserType
{
    DECLARE_CLASS(UGenericBrowserType_AnimExpressionAsset, UGenericBrowserType, CLASS_None, Editor)

public:
    static constexpr const TCHAR* FileFilter = TEXT("AnimExpressionAsset (*.expr)|*.expr|All Files|*.*");

    void Init() override;
    using UGenericBrowserType::ShowObjectEditor;
    bool ShowObjectEditor(UObject* Object) override;
    using UGenericBrowserType::DoubleClick;
    void DoubleClick(UObject* Object) override;
    // Command 13109 (the browser sends it here): the import.
    using UGenericBrowserType::ShowObjectProperties;
    bool ShowObjectProperties(UObject* Object) override;
    using UGenericBrowserType::InvokeCustomCommand;
    void InvokeCustomCommand(int32 Command, UObject* Object) override;
};

// Editing camera data opens its property window.
class UGenericBrowserType_QvFBXCameraData : public UGenericBrowserType
{
    DECLARE_CLASS(UGenericBrowserType_QvFBXCameraData, UGenericBrowserType, CLASS_None, Editor)

public:
    static constexpr const TCHAR* FileFilter = TEXT("Camera (*.cam)|*.cam|All Files|*.*");

    void Init() override;
    using UGenericBrowserType::ShowObjectEditor;
    bool ShowObjectEditor(UObject* Object) override;
    using UGenericBrowserType::ShowObjectProperties;
    bool ShowObjectProperties(UObject* Object) override;
    using UGenericBrowserType::InvokeCustomCommand;
    void InvokeCustomCommand(int32 Command, UObject* Object) override;
};
