// The effect assets in the generic browser: the browser types of sprite
// sets and vertex sets (and the two empty ones of the ExcelData and Moca
// kinds), the label lines under their thumbnails and the factories of new,
// empty sets.
#pragma once

#include "Development/Src/VFXEditor/Module/VFXEditorDrawing.h"
#include "Platform/Editor/BrowserType.h"
#include "Platform/Editor/Factory.h"
#include "Platform/Editor/Thumbnails.h"

#include <functional>

class UVFXSpriteSet;
class UVFXVertexSet;

// What the window layer does for the browser types (empty: nothing opens).
struct FVFXEffectEditorWindowHooks
{
    // A new editor window on the set, shown; every call makes a new one.
    std::function<void(UVFXSpriteSet*)> OpenSpriteSetEditor;
    std::function<void(UVFXVertexSet*)> OpenVertexSetEditor;
};
FVFXEffectEditorWindowHooks& GetVFXEffectEditorWindowHooks();

class UVFXGenericBrowserType_VFXVertexSet : public UGenericBrowserType
{
    DECLARE_CLASS(UVFXGenericBrowserType_VFXVertexSet, UGenericBrowserType, CLASS_None, VFXEditor)
public:
    void Init() override;
    using UGenericBrowserType::ShowObjectEditor;
    // A new vertex set editor; false for another object or without a window layer.
    bool ShowObjectEditor(UObject* Object) override;
};

class UVFXGenericBrowserType_VFXSpriteSet : public UGenericBrowserType
{
    DECLARE_CLASS(UVFXGenericBrowserType_VFXSpriteSet, UGenericBrowserType, CLASS_None, VFXEditor)
public:
    void Init() override;
    using UGenericBrowserType::ShowObjectEditor;
    bool ShowObjectEditor(UObject* Object) override;
};

// No support entry: the browser offers these types no object; opening an
// editor through them does nothing and answers true.
class UVFXGenericBrowserType_VFXExcelData : public UGenericBrowserType
{
    DECLARE_CLASS(UVFXGenericBrowserType_VFXExcelData, UGenericBrowserType, CLASS_None, VFXEditor)
public:
    using UGenericBrowserType::InvokeCustomCommand;
    using UGenericBrowserType::ShowObjectEditor;
    bool ShowObjectEditor(UObject*) override { return true; }
    void InvokeCustomCommand(int32, UObject*) override {}
};

class UVFXGenericBrowserType_VFXMoca : public UGenericBrowserType
{
    DECLARE_CLASS(UVFXGenericBrowserType_VFXMoca, UGenericBrowserType, CLASS_None, VFXEditor)
public:
    using UGenericBrowserType::ShowObjectEditor;
    bool ShowObjectEditor(UObject*) override { return true; }
};

// The object's name, "VFXVertexSet", and for a vertex set "%d data" with
// its entry count.
class UVFXVertexSetLabelRenderer : public UThumbnailLabelRenderer
{
    DECLARE_CLASS(UVFXVertexSetLabelRenderer, UThumbnailLabelRenderer, CLASS_None, VFXEditor)
public:
    void BuildLabelList(UObject* Object, TArray<FString>& OutLabels) const override;
};

// The object's name and "VFXSpriteSet".
class UVFXSpriteSetLabelRenderer : public UThumbnailLabelRenderer
{
    DECLARE_CLASS(UVFXSpriteSetLabelRenderer, UThumbnailLabelRenderer, CLASS_None, VFXEditor)
public:
    void BuildLabelList(UObject* Object, TArray<FString>& OutLabels) const override;
};

// The object's name and "VFXMoca".
class UVFXMocaLabelRenderer : public UThumbnailLabelRenderer
{
    DECLARE_CLASS(UVFXMocaLabelRenderer, UThumbnailLabelRenderer, CLASS_None, VFXEditor)
public:
    void BuildLabelList(UObject* Object, TArray<FString>& OutLabels) const override;
};

// New, empty sets from the new-asset dialog, opened in their editor at once
// (the base's create-new makes the object with its class defaults).
class UVFXVertexSetFactoryNew : public UFactory
{
    DECLARE_CLASS(UVFXVertexSetFactoryNew, UFactory, CLASS_None, VFXEditor)
public:
    UVFXVertexSetFactoryNew();
};

class UVFXSpriteSetFactoryNew : public UFactory
{
    DECLARE_CLASS(UVFXSpriteSetFactoryNew, UFactory, CLASS_None, VFXEditor)
public:
    UVFXSpriteSetFactoryNew();
};
