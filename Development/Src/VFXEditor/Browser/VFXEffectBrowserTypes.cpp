/*
 * Registers the effect asset classes with the browser and routes a request to edit a set through a
 * shared table of callbacks. The table starts empty, so this code needs no window header, and
 * opening a set answers false until the window layer has filled it in. Label renderers append
 * lines to the caller's list, and factories only set fields in their constructors.
 */
#include "Development/Src/VFXEditor/Browser/VFXEffectBrowserTypes.h"

#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFXEditor/Module/VFXEditorMenus.h"

IMPLEMENT_CLASS(UVFXGenericBrowserType_VFXVertexSet)
IMPLEMENT_CLASS(UVFXGenericBrowserType_VFXSpriteSet)
IMPLEMENT_CLASS(UVFXGenericBrowserType_VFXExcelData)
IMPLEMENT_CLASS(UVFXGenericBrowserType_VFXMoca)
IMPLEMENT_CLASS(UVFXVertexSetLabelRenderer)
IMPLEMENT_CLASS(UVFXSpriteSetLabelRenderer)
IMPLEMENT_CLASS(UVFXMocaLabelRenderer)
IMPLEMENT_CLASS(UVFXVertexSetFactoryNew)
IMPLEMENT_CLASS(UVFXSpriteSetFactoryNew)

FVFXEffectEditorWindowHooks& GetVFXEffectEditorWindowHooks()
{
    // One table per process, built on the first call. Returned by reference so that whoever fills
    // it and the browser types that read it share the same callbacks.
    static FVFXEffectEditorWindowHooks Hooks;
    return Hooks;
}

// ---- Browser types ----

namespace
{
// A new editor on Object through Open; false for another class or without a window layer.
template <class TSet> bool _OpenEditor(UObject* Object, const std::function<void(TSet*)>& Open)
{
    auto* Set = Cast<TSet>(Object);
    // The callback is tested before use because calling an empty std::function throws. A null
    // object or one of another class fails the cast and ends here too.
    if (!Set || !Open)
        return false;
    Open(Set);
    return true;
}
} // namespace

void UVFXGenericBrowserType_VFXVertexSet::Init()
{
    SupportInfo.emplace_back(UVFXVertexSet::StaticClass(), GQuorEditorBorderColor,
                             MakeContextMenu<WxMBGenericBrowserContext_VFXVertexSet>());
}

bool UVFXGenericBrowserType_VFXVertexSet::ShowObjectEditor(UObject* Object)
{
    // The set class is not spelled out: it is deduced from the callback's parameter type, so the
    // callback chosen here also decides which class the cast accepts.
    return _OpenEditor(Object, GetVFXEffectEditorWindowHooks().OpenVertexSetEditor);
}

void UVFXGenericBrowserType_VFXSpriteSet::Init()
{
    SupportInfo.emplace_back(UVFXSpriteSet::StaticClass(), GQuorEditorBorderColor,
                             MakeContextMenu<WxMBGenericBrowserContext_VFXSpriteSet>());
}

bool UVFXGenericBrowserType_VFXSpriteSet::ShowObjectEditor(UObject* Object)
{
    return _OpenEditor(Object, GetVFXEffectEditorWindowHooks().OpenSpriteSetEditor);
}

// ---- Labels ----

namespace
{
void _AddNameAndType(UObject* Object, const TCHAR* Type, TArray<FString>& OutLabels)
{
    // Lines are appended, never cleared, and a null object still gets two of them, "None" and the
    // type.
    OutLabels.push_back(Object ? Object->GetName() : FString(TEXT("None")));
    OutLabels.push_back(Type);
}
} // namespace

void UVFXVertexSetLabelRenderer::BuildLabelList(UObject* Object, TArray<FString>& OutLabels) const
{
    _AddNameAndType(Object, TEXT("VFXVertexSet"), OutLabels);
    // The count needs the real class, so null or another class stops at two lines. A set with 12
    // entries adds "12 data" as the third.
    if (auto* Set = Cast<UVFXVertexSet>(Object))
        OutLabels.push_back(FString::Printf(TEXT("%d data"), Set->GetEntryCount()));
}

void UVFXSpriteSetLabelRenderer::BuildLabelList(UObject* Object, TArray<FString>& OutLabels) const
{
    _AddNameAndType(Object, TEXT("VFXSpriteSet"), OutLabels);
}

void UVFXMocaLabelRenderer::BuildLabelList(UObject* Object, TArray<FString>& OutLabels) const
{
    _AddNameAndType(Object, TEXT("VFXMoca"), OutLabels);
}

// ---- Factories ----

UVFXVertexSetFactoryNew::UVFXVertexSetFactoryNew()
{
    SupportedClass = UVFXVertexSet::StaticClass();
    Description = TEXT("VFXVertexSet");
    bCreateNew = true;
    bEditAfterNew = true;
}

UVFXSpriteSetFactoryNew::UVFXSpriteSetFactoryNew()
{
    SupportedClass = UVFXSpriteSet::StaticClass();
    Description = TEXT("VFXSpriteSet");
    bCreateNew = true;
    bEditAfterNew = true;
}
