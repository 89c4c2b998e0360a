// The generic browser's type for menu-data tables.
#pragma once

#include "Platform/Editor/BrowserType.h"

// The border of a menu-data table's thumbnail.
inline constexpr FColor GPellMenuDataBorderColor(0, 255, 0, 255);

// The engine's common object items only.
class WxMBGenericBrowserContext_PellMenuData : public WxMBGenericBrowserContext
{
public:
    WxMBGenericBrowserContext_PellMenuData();
};

// Lists `UPellMenuData`; editing one opens nothing (no property window) and
// reports it handled.
class UQuorEditorGenericBrowserType_PellMenuData : public UGenericBrowserType
{
    DECLARE_CLASS(UQuorEditorGenericBrowserType_PellMenuData, UGenericBrowserType, CLASS_None, QuorEditor)

public:
    void Init() override;
    using UGenericBrowserType::ShowObjectEditor;
    bool ShowObjectEditor(UObject* Object) override;
};
