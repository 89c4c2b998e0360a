// Thumbnails of the generic browser: the text lines under an asset's picture
// (label renderers), the picture itself (thumbnail renderers) and the manager
// that picks both per class from the editor ini.
//
// Editor ini, section "ThumbnailManager":
//   RenderableThumbnailTypes=(ClassNeedingThumbnailName="VFXVertexSet",RendererClassName="IconThumbnailRenderer",
//                             LabelRendererClassName="VFXVertexSetLabelRenderer",IconName="VFXVertexSet")
//   DefaultIconName=Default
// One line per class; a class without a line takes the entry of its nearest
// listed super class, else the default (the plain label renderer and an icon
// renderer with DefaultIconName).
#pragma once

#include "Platform/Core/Object/Class.h"

class UThumbnailLabelRenderer : public UObject
{
    DECLARE_CLASS(UThumbnailLabelRenderer, UObject, CLASS_None, Editor)

public:
    // Appends the label lines of Object: its name ("None" for no object),
    // then its class name.
    virtual void BuildLabelList(UObject* Object, TArray<FString>& OutLabels) const;
    // The size of the label block: the longest line times CharWidth, the
    // lines times LineHeight.
    virtual void GetLabelSize(UObject* Object, int32 CharWidth, int32 LineHeight, int32& OutWidth,
                              int32& OutHeight) const;
};

// What draws an asset's picture.
class UThumbnailRenderer : public UObject
{
    DECLARE_CLASS(UThumbnailRenderer, UObject, CLASS_Abstract, Editor)

public:
    // The picture's size at Zoom (1: 64 by 64).
    virtual void GetThumbnailSize(UObject* Object, float Zoom, int32& OutWidth, int32& OutHeight) const;
};

// A fixed picture per class: the named editor bitmap IconName.
class UIconThumbnailRenderer : public UThumbnailRenderer
{
    DECLARE_CLASS(UIconThumbnailRenderer, UThumbnailRenderer, CLASS_None, Editor)

public:
    FString IconName;

    // IconName, for any object.
    virtual FString GetIconName(UObject* Object) const;
};

struct FThumbnailRenderingInfo
{
    FString ClassNeedingThumbnailName;
    UClass* ClassNeedingThumbnail = nullptr;
    UThumbnailRenderer* Renderer = nullptr;
    UThumbnailLabelRenderer* LabelRenderer = nullptr;
    FString IconName;
};

class FThumbnailManager
{
public:
    // Reads the editor ini's entries (again); lines that name no class, or
    // renderer classes of the wrong kind, are skipped with a warning.
    void Initialize();
    bool IsInitialized() const { return bInitialized; }

    // The entry of Object's class (or its nearest listed super), else the
    // default; initialises on first use. Never null.
    const FThumbnailRenderingInfo* FindRenderingInfo(const UObject* Object);
    const FThumbnailRenderingInfo& GetDefaultInfo();
    const TArray<FThumbnailRenderingInfo>& GetEntries();

    // Forgets everything (the renderers are left to the collector).
    void Reset();

private:
    UThumbnailRenderer* MakeRenderer(UClass* Class, const FString& IconName);
    UThumbnailLabelRenderer* MakeLabelRenderer(UClass* Class);
    bool IsStale() const;

    TArray<FThumbnailRenderingInfo> Entries;
    FThumbnailRenderingInfo DefaultInfo;
    struct FMadeObject
    {
        UObject* Object = nullptr;
        int32 Index = INDEX_NONE;
        UClass* Class = nullptr;
    };
    TArray<FMadeObject> Made; // every renderer made, to notice an emptied object table
    bool bInitialized = false;
};

FThumbnailManager& GetThumbnailManager();
