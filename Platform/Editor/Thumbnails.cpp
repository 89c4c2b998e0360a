/*
 * Maps an object's class to the renderers for its thumbnail picture and label lines. Initialize
 * builds a default entry, then turns each usable ini line into an entry whose renderers are rooted
 * objects also recorded in Made. The lookup methods first check that table with IsStale and
 * rebuild everything when a recorded renderer is no longer the same live object, so callers need
 * not call Initialize themselves. Pointers and references handed out point into the manager's own
 * storage and last only until the next Initialize or Reset.
 */
#include "Platform/Editor/Thumbnails.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Parse.h"
#include "Platform/Editor/Factory.h"

#include <algorithm>

IMPLEMENT_CLASS(UThumbnailLabelRenderer)
IMPLEMENT_CLASS(UThumbnailRenderer)
IMPLEMENT_CLASS(UIconThumbnailRenderer)

void UThumbnailLabelRenderer::BuildLabelList(UObject* Object, TArray<FString>& OutLabels) const
{
    // Label lines are appended, never cleared first, so an override can call this and add its own.
    // A null object gives one line instead of two.
    if (!Object)
    {
        OutLabels.push_back(TEXT("None"));
        return;
    }
    OutLabels.push_back(Object->GetName());
    OutLabels.push_back(Object->GetClass()->GetName());
}

// Measures what the virtual BuildLabelList produces, so a subclass that only changes the lines
// gets a matching size. An object "Rock" of class "StaticMesh" with CharWidth 8 and LineHeight 12
// gives 10 * 8 = 80 wide and 2 * 12 = 24 high.
void UThumbnailLabelRenderer::GetLabelSize(UObject* Object, int32 CharWidth, int32 LineHeight,
                                           int32& OutWidth, int32& OutHeight) const
{
    TArray<FString> Labels;
    BuildLabelList(Object, Labels);
    int32 Longest = 0;
    for (const FString& Label : Labels)
        Longest = std::max(Longest, Label.Len());
    OutWidth = Longest * CharWidth;
    OutHeight = int32(Labels.size()) * LineHeight;
}

void UThumbnailRenderer::GetThumbnailSize(UObject*, float Zoom, int32& OutWidth, int32& OutHeight) const
{
    // A negative zoom counts as 0 and gives a 0 by 0 picture. Adding 0.5 before the cut rounds to
    // the nearest pixel: zoom 0.12 gives 7.68, then 8.18, so 8.
    const float Scaled = 64.0f * std::max(Zoom, 0.0f);
    OutWidth = OutHeight = int32(Scaled + 0.5f);
}

FString UIconThumbnailRenderer::GetIconName(UObject*) const
{
    return IconName;
}

namespace
{
constexpr const TCHAR* ThumbnailSection = TEXT("ThumbnailManager");

// "(Key="Value",...)" without its brackets.
FString StripBrackets(const FString& Line)
{
    // Each bracket is removed on its own, so a line without brackets passes through with just its
    // outer blanks trimmed.
    FString Text = Line.Trim();
    if (Text.StartsWith(TEXT("(")))
        Text = Text.Mid(1);
    if (Text.EndsWith(TEXT(")")))
        Text = Text.Left(Text.Len() - 1);
    return Text;
}
} // namespace

// Makes a new renderer on every call, unlike MakeLabelRenderer, because an icon renderer carries
// the IconName of its own entry.
UThumbnailRenderer* FThumbnailManager::MakeRenderer(UClass* Class, const FString& IconName)
{
    UThumbnailRenderer* Renderer =
        ConstructObject<UThumbnailRenderer>(Class, GetTransientPackage(), NAME_None, RF_Transient);
    if (!Renderer)
        return nullptr;
    // The manager is no UObject, so the collector does not see its pointers; the root set keeps
    // the renderer alive until Reset releases it.
    Renderer->AddToRoot();
    if (UIconThumbnailRenderer* Icon = Cast<UIconThumbnailRenderer>(Renderer))
        Icon->IconName = IconName;
    // Index and class are stored beside the pointer so that IsStale can test the object later
    // without trusting the pointer alone.
    Made.push_back({Renderer, Renderer->GetIndex(), Class});
    return Renderer;
}

// Reuse needs the exact class, not a parent: a subclass may build other lines and gets its own
// instance.
UThumbnailLabelRenderer* FThumbnailManager::MakeLabelRenderer(UClass* Class)
{
    // Label renderers hold nothing of their own: one per class.
    for (const FMadeObject& M : Made)
        if (M.Class == Class)
            if (UThumbnailLabelRenderer* Existing = Cast<UThumbnailLabelRenderer>(M.Object))
                return Existing;
    UThumbnailLabelRenderer* Renderer =
        ConstructObject<UThumbnailLabelRenderer>(Class, GetTransientPackage(), NAME_None, RF_Transient);
    if (!Renderer)
        return nullptr;
    Renderer->AddToRoot();
    Made.push_back({Renderer, Renderer->GetIndex(), Class});
    return Renderer;
}

// One lost renderer is enough to make the whole table stale, since entries share renderers.
bool FThumbnailManager::IsStale() const
{
    for (const FMadeObject& M : Made)
        if (!appIsSameLiveObject(M.Object, M.Index, M.Class))
            return true;
    return false;
}

void FThumbnailManager::Reset()
{
    // RemoveFromRoot touches the objects, so it runs only when every recorded pointer is still
    // live; otherwise the pointers are just dropped.
    if (!IsStale())
        for (const FMadeObject& M : Made)
            M.Object->RemoveFromRoot();
    Made.clear();
    Entries.clear();
    DefaultInfo = FThumbnailRenderingInfo();
    bInitialized = false;
}

void FThumbnailManager::Initialize()
{
    // Reset also clears bInitialized, so the flag has to be set after it.
    Reset();
    bInitialized = true;
    UObject::StaticInitClasses();

    FString DefaultIcon;
    GConfig->GetString(ThumbnailSection, TEXT("DefaultIconName"), DefaultIcon, GEditorIni);
    DefaultInfo.IconName = DefaultIcon;
    // The default entry comes before the ini lines because lines without a RendererClassName
    // borrow its renderer below.
    DefaultInfo.Renderer = MakeRenderer(UIconThumbnailRenderer::StaticClass(), DefaultIcon);
    DefaultInfo.LabelRenderer = MakeLabelRenderer(UThumbnailLabelRenderer::StaticClass());

    TArray<FString> Lines;
    GConfig->GetArray(ThumbnailSection, TEXT("RenderableThumbnailTypes"), Lines, GEditorIni);
    for (const FString& Line : Lines)
    {
        const FString Text = StripBrackets(Line);
        FThumbnailRenderingInfo Info;
        FString RendererName, LabelRendererName;
        Parse(*Text, TEXT("ClassNeedingThumbnailName="), Info.ClassNeedingThumbnailName);
        Parse(*Text, TEXT("RendererClassName="), RendererName);
        Parse(*Text, TEXT("LabelRendererClassName="), LabelRendererName);
        Parse(*Text, TEXT("IconName="), Info.IconName);

        Info.ClassNeedingThumbnail = FindClass(Info.ClassNeedingThumbnailName);
        if (!Info.ClassNeedingThumbnail)
        {
            GLog->Logf(NAME_Warning, TEXT("Thumbnails: no class \"%s\" in %s"),
                       *Info.ClassNeedingThumbnailName, *Line);
            continue;
        }
        // An empty renderer name is allowed and falls back to the default renderer. A name that is
        // given but unknown, of the wrong kind or abstract drops the whole line, so its class then
        // resolves through a super class or the default.
        UClass* RendererClass = RendererName.IsEmpty() ? nullptr : FindClass(RendererName);
        if (!RendererName.IsEmpty() &&
            (!RendererClass || !RendererClass->IsChildOf(UThumbnailRenderer::StaticClass()) ||
             RendererClass->HasAnyClassFlags(CLASS_Abstract)))
        {
            GLog->Logf(NAME_Warning, TEXT("Thumbnails: \"%s\" is no thumbnail renderer in %s"), *RendererName,
                       *Line);
            continue;
        }
        UClass* LabelClass = LabelRendererName.IsEmpty() ? UThumbnailLabelRenderer::StaticClass()
                                                         : FindClass(LabelRendererName);
        if (!LabelClass || !LabelClass->IsChildOf(UThumbnailLabelRenderer::StaticClass()) ||
            LabelClass->HasAnyClassFlags(CLASS_Abstract))
        {
            GLog->Logf(NAME_Warning, TEXT("Thumbnails: \"%s\" is no label renderer in %s"),
                       *LabelRendererName, *Line);
            continue;
        }
        Info.Renderer = RendererClass ? MakeRenderer(RendererClass, Info.IconName) : DefaultInfo.Renderer;
        Info.LabelRenderer = MakeLabelRenderer(LabelClass);
        Entries.push_back(Info);
    }
}

// Walks from the object's own class up to the root, so a line for a subclass beats one for its
// parent whatever their order in the ini. Of two lines for the same class, the first one wins.
const FThumbnailRenderingInfo* FThumbnailManager::FindRenderingInfo(const UObject* Object)
{
    if (!bInitialized || IsStale())
        Initialize();
    if (!Object)
        return &DefaultInfo;
    // The nearest listed class wins.
    for (const UClass* Class = Object->GetClass(); Class; Class = Class->GetSuperClass())
        for (const FThumbnailRenderingInfo& Info : Entries)
            if (Info.ClassNeedingThumbnail == Class)
                return &Info;
    return &DefaultInfo;
}

const FThumbnailRenderingInfo& FThumbnailManager::GetDefaultInfo()
{
    if (!bInitialized || IsStale())
        Initialize();
    return DefaultInfo;
}

const TArray<FThumbnailRenderingInfo>& FThumbnailManager::GetEntries()
{
    if (!bInitialized || IsStale())
        Initialize();
    return Entries;
}

FThumbnailManager& GetThumbnailManager()
{
    // Built on the first call and shared by all callers; the ini is not read until a lookup or
    // Initialize needs it.
    static FThumbnailManager Manager;
    return Manager;
}
