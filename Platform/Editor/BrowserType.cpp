/*
 * Matches objects to browser types and sends edit, property and menu commands to the type that
 * supports them. The registry fills on demand: GetGenericBrowserTypes collects the instances, runs
 * Init and then the PostInit hook on them, and FindBrowserTypeFor walks that list. Support, colour
 * and menu lookups rest on FindSupportInfo, so a type's SupportInfo entries must be in place
 * before it can support anything. Commands called without an object run over the supported part of
 * the current selection and call the per-object version.
 */
#include "Platform/Editor/BrowserType.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Editor/Factory.h"
#include "Platform/Engine/SkeletalMesh.h"

IMPLEMENT_CLASS(UGenericBrowserType)
IMPLEMENT_CLASS(UGenericBrowserType_SkeletalMesh)

std::function<void(UObject*)> GOpenPropertyWindowFrame;

// OwnedMenus goes with the type, so the bare menu pointers handed out by GetContextMenu must not
// be kept past this point.
UGenericBrowserType::~UGenericBrowserType() = default;

const FGenericSupportInfo* UGenericBrowserType::FindSupportInfo(const UObject* Object) const
{
    if (!Object)
        return nullptr;
    // The first matching entry wins, so an entry for a subclass or with extra flags must stand
    // before a broader one, or its colour and menu are never reached.
    for (const FGenericSupportInfo& Info : SupportInfo)
        if (Info.Class && Object->IsA(Info.Class) && (Info.Flags == 0 || Object->HasAllFlags(Info.Flags)))
            return &Info;
    return nullptr;
}

bool UGenericBrowserType::Supports(const UObject* Object) const
{
    return FindSupportInfo(Object) != nullptr;
}

FColor UGenericBrowserType::GetBorderColor(const UObject* Object) const
{
    const FGenericSupportInfo* Info = FindSupportInfo(Object);
    return Info ? Info->BorderColor : FColor(255, 255, 255, 255);
}

WxMBGenericBrowserContext* UGenericBrowserType::GetContextMenu(const UObject* Object) const
{
    const FGenericSupportInfo* Info = FindSupportInfo(Object);
    return Info ? Info->ContextMenu : nullptr;
}

TArray<UObject*> UGenericBrowserType::GetSupportedSelection() const
{
    TArray<UObject*> Out;
    for (UObject* Object : appGetGenericBrowserSelection())
        if (Supports(Object))
            Out.push_back(Object);
    return Out;
}

bool UGenericBrowserType::ShowObjectEditor()
{
    bool bHandled = false;
    // The |= on bool still makes the call when bHandled is already true, so each supported object
    // gets its turn; a || would stop at the first success.
    for (UObject* Object : GetSupportedSelection())
        bHandled |= ShowObjectEditor(Object);
    return bHandled;
}

bool UGenericBrowserType::ShowObjectEditor(UObject*)
{
    return false;
}

bool UGenericBrowserType::ShowObjectProperties()
{
    bool bShown = false;
    for (UObject* Object : GetSupportedSelection())
        bShown |= ShowObjectProperties(Object);
    return bShown;
}

bool UGenericBrowserType::ShowObjectProperties(UObject* Object)
{
    if (!Object || !GOpenPropertyWindowFrame)
        return false;
    GOpenPropertyWindowFrame(Object);
    return true;
}

void UGenericBrowserType::InvokeCustomCommand(int32, UObject*) {}

FGenericBrowserTypeHooks& GetGenericBrowserTypeHooks()
{
    static FGenericBrowserTypeHooks Hooks;
    return Hooks;
}

void UGenericBrowserType_SkeletalMesh::Init()
{
    WxMBGenericBrowserContext* Menu = MakeContextMenu<WxMBGenericBrowserContext>();
    Menu->AppendCommonObjectItems();
    SupportInfo.push_back(FGenericSupportInfo(USkeletalMesh::StaticClass(), FColor(255, 0, 255, 255), Menu));
}

void UGenericBrowserType_SkeletalMesh::InvokeCustomCommand(int32 Command, UObject* Object)
{
    const FGenericBrowserTypeHooks& Hooks = GetGenericBrowserTypeHooks();
    // The hook goes first, and a true answer ends the command here; with no hook, or a false
    // answer, the base handler gets it.
    if (Hooks.InvokeCustomCommand && Hooks.InvokeCustomCommand(*this, Command, Object))
        return;
    UGenericBrowserType::InvokeCustomCommand(Command, Object);
}

void UGenericBrowserType::InvokeCustomCommand(int32 Command)
{
    for (UObject* Object : GetSupportedSelection())
        InvokeCustomCommand(Command, Object);
}

void UGenericBrowserType::DoubleClick(UObject* Object)
{
    if (Supports(Object))
        ShowObjectEditor(Object);
}

void UGenericBrowserType::DoubleClick()
{
    for (UObject* Object : GetSupportedSelection())
        DoubleClick(Object);
}

bool UGenericBrowserType::NotifyPreDeleteObject(UObject*)
{
    return true;
}

namespace
{
struct FBrowserTypeRegistry
{
    FClassInstanceList Instances;
    TArray<UGenericBrowserType*> Types;
};

FBrowserTypeRegistry& Registry()
{
    static FBrowserTypeRegistry R;
    return R;
}

std::function<TArray<UObject*>()>& SelectionSource()
{
    static std::function<TArray<UObject*>()> Source;
    return Source;
}
} // namespace

const TArray<UGenericBrowserType*>& GetGenericBrowserTypes()
{
    FBrowserTypeRegistry& R = Registry();
    if (R.Instances.Refresh(UGenericBrowserType::StaticClass()))
    {
        R.Types.clear();
        for (UObject* Object : R.Instances.GetObjects())
            R.Types.push_back(static_cast<UGenericBrowserType*>(Object));
        // Init waits for a second pass so that the list is complete before the first type is set
        // up. PostInit must follow its type's Init, since the hook works on the menus and entries
        // that Init makes.
        for (UGenericBrowserType* Type : R.Types)
        {
            Type->Init();
            if (GetGenericBrowserTypeHooks().PostInit)
                GetGenericBrowserTypeHooks().PostInit(*Type);
        }
    }
    return R.Types;
}

UGenericBrowserType* FindBrowserTypeFor(const UObject* Object)
{
    if (!Object)
        return nullptr;
    for (UGenericBrowserType* Type : GetGenericBrowserTypes())
        if (Type->Supports(Object))
            return Type;
    return nullptr;
}

void ResetGenericBrowserTypes()
{
    // Both lists go together: Types holds plain pointers to the objects in Instances, and stale
    // ones must not outlive them.
    FBrowserTypeRegistry& R = Registry();
    R.Instances.Reset();
    R.Types.clear();
}

void appSetGenericBrowserSelectionSource(std::function<TArray<UObject*>()> Source)
{
    SelectionSource() = std::move(Source);
}

TArray<UObject*> appGetGenericBrowserSelection()
{
    // An installed source decides alone: even when it returns an empty list, GEditor's selection
    // is not consulted.
    if (SelectionSource())
        return SelectionSource()();
    if (GEditor && GEditor->GetSelectedObjects())
        return GEditor->GetSelectedObjects()->GetSelected();
    return {};
}

bool appOpenObjectEditorForSelection(UGenericBrowserType* Type, const TArray<UObject*>& Selected)
{
    if (Selected.empty())
        return false;
    // Four objects open without asking; five bring up the question.
    if (Selected.size() > 4)
    {
        // The text may carry the count as "%d"; it is never used as a format.
        const FString Question = LocalizeUnrealEd(TEXT("OpenObjectEditorAreYouSure_F"))
                                     .Replace(TEXT("%d"), FString::FromInt(int64(Selected.size())));
        if (appMessageBox(AMT_YesNo, FString(), Question) != AMA_Yes)
            return false;
    }
    bool bHandled = false;
    for (UObject* Object : Selected)
    {
        // A given Type is not swapped for a better one: objects it does not support are skipped.
        UGenericBrowserType* Handler = Type ? Type : FindBrowserTypeFor(Object);
        if (Handler && Handler->Supports(Object))
            bHandled |= Handler->ShowObjectEditor(Object);
    }
    return bHandled;
}
