// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "EngineHooks/Editor/Browser/QuorBrowserChanges.h"

#include "Development/Src/QuorEditor/Commandlets/GenericBrowserFileCommands.h"
#include "Development/Src/QuorGame/Anim/AnimExpression.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/BrowserType.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/EditorMenu.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Editor/Transactor.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Editor/Wx/WxGenericBrowser.h"
#include "Platform/Editor/Wx/WxPropertyWindow.h"
#include "Platform/Editor/Wx/WxDialogs.h"

namespace
{
// Whether Text begins with Prefix, letter case ignored.
bool BeginsWith(const FString& Text, const TCHAR* Prefix)
{
    // A Text shorter than the prefix fails, as Left then gives fewer characters than P has.
    const FString P(Prefix);
    return Text.Left(P.Len()).Equals(P, ESearchCase::IgnoreCase);
}

// The item after the engine's asset items of the skeletal mesh menus.
void AddAnimExpressionItem(UGenericBrowserType& Type)
{
    // The hook is called with browser types in general; those not for skeletal meshes stay
    // unchanged.
    if (!Type.IsA<UGenericBrowserType_SkeletalMesh>())
        return;
    for (FGenericSupportInfo& Info : Type.SupportInfo)
        if (Info.ContextMenu && Info.ContextMenu->FindPosition(IDM_GB_QUOR_CREATE_ANIM_EXPRESSION) < 0)
        {
            // Reached only when the menu lacks the item, so a second run over the same menu adds
            // neither another separator nor another entry.
            Info.ContextMenu->AppendSeparator();
            Info.ContextMenu->Append(IDM_GB_QUOR_CREATE_ANIM_EXPRESSION, TEXT("Create New AnimExpression Asset"));
        }
}

// Commands 13116-13126 on a skeletal mesh: the package, group and name
// dialog, then the new asset.
bool CreateAnimExpressionCommand(UGenericBrowserType&, int32 Command, UObject* Object)
{
    // False tells the caller that the command is not one of this handler's. From here on the
    // answer is true, even when the object is unsuitable or the dialog is cancelled.
    if (Command < IDM_GB_QUOR_CREATE_ANIM_EXPRESSION || Command > IDM_GB_QUOR_CREATE_ANIM_EXPRESSION_LAST)
        return false;
    if (!Object || !Object->IsA<USkeletalMesh>())
        return true;
    // Only fills the dialog's fields; the asset is made from what the user leaves in them.
    const FQuorAnimExpressionTarget Proposal = QuorProposeAnimExpressionTarget(Object);
    WxDlgPackageGroupName Dialog(WxGetEditorParent());
    if (Dialog.Show(Proposal.Package, Proposal.Group, Proposal.Name) != wxID_OK)
        return true;
    FString Error;
    if (!QuorCreateAnimExpressionAsset(Dialog.GetPackage(), Dialog.GetGroup(), Dialog.GetObjectName(), Error))
        appMessageBox(AMT_OK, FString(), Error);
    else
        GCallbackEvent().Send(CALLBACK_RefreshEditor);
    return true;
}

bool HandleBrowserCommand(WxGenericBrowser& Browser, int32 Command)
{
    if (Command == IDM_GB_PACKAGE_RENAME)
    {
        // The check passed in shows its own message before it answers false, so a name of the
        // wrong length is explained to the user.
        Browser.RenameSelectedPackage(QuorPackageRenameTitle,
                                      [](const FString& Name)
                                      {
                                          if (QuorIsPackageRenameName(Name))
                                              return true;
                                          appMessageBox(AMT_OK, FString(), QuorPackageRenameLengthMessage);
                                          return false;
                                      });
        return true;
    }
    // Commands other than the rename go to the battle-data handler, whose answer says whether it
    // took them.
    return QuorEditor_RunGenericBrowserFileCommand(Command);
}
} // namespace

bool QuorIsPackageRenameName(const FString& Name)
{
    return Name.Len() == 12;
}

bool QuorKeepsNewObjectClass(const FNewObjectMenuContext& Context, UClass* Class)
{
    // Filtering applies only to properties whose class name begins with Distribution. A missing
    // class, property or property class keeps the entry.
    if (!Class || !Context.Property || !Context.Property->PropertyClass ||
        !BeginsWith(Context.Property->PropertyClass->GetName(), TEXT("Distribution")))
        return true;
    // The struct around the property decides which family is offered. Custom controls count only
    // inside such a struct; without one bEffect stays false.
    const FProperty* Parent = Context.ParentProperty;
    bool bEffect = false;
    if (Parent && Parent->Type == EPropertyType::Struct && Parent->Struct)
    {
        const FString Struct = Parent->Struct->GetFName().ToString();
        bEffect = Struct.Equals(TEXT("VFXRawDistributionFloat")) || Struct.Equals(TEXT("VFXRawDistributionVector")) ||
                  Context.bSupportsCustomControls;
    }
    // The two families cannot overlap, because a name starting with VFXDistribution does not start
    // with Distribution. For an effect property VFXDistributionFloat would be kept and
    // DistributionFloat dropped; elsewhere it is the reverse.
    return BeginsWith(Class->GetName(), bEffect ? TEXT("VFXDistribution") : TEXT("Distribution"));
}

void QuorAddGenericBrowserFileItems(FEditorMenuBar& MenuBar)
{
    FEditorMenu* File = MenuBar.FindMenu(LocalizeUnrealEd(TEXT("&File")));
    // A missing File menu and a missing export item both give a negative position and leave the
    // menu bar unchanged.
    const int32 Export = File ? File->FindPosition(IDM_GB_EXPORT) : -1;
    if (Export < 0)
        return;
    // At is the next free position and moves on with each insert, which keeps the order. With the
    // export at 4 and a separator at 5, the first command goes to 6, a separator to 7 and the
    // remaining commands from 8 on.
    int32 At = Export + 1;
    if (At < File->Num() && File->GetItems()[size_t(At)].IsSeparator())
        ++At;
    const auto& Commands = QuorGenericBrowserFileCommands;
    File->Insert(At++, Commands[0].Id, LocalizeUnrealEd(Commands[0].LabelKey));
    File->InsertSeparator(At++);
    for (size_t I = 1; I < std::size(Commands); ++I)
        File->Insert(At++, Commands[I].Id, LocalizeUnrealEd(Commands[I].LabelKey));
    File->InsertSeparator(At);
}

FQuorAnimExpressionTarget QuorProposeAnimExpressionTarget(const UObject* Mesh)
{
    FQuorAnimExpressionTarget Target;
    if (!Mesh)
        return Target;
    Target.Package = Mesh->GetOutermost()->GetName();
    // Walks outwards and puts each name in front, stopping before the package, which has no outer.
    // For a mesh at Pkg.A.B.Mesh the group is first B, then A.B; for one directly in Pkg it stays
    // empty.
    for (const UObject* Outer = Mesh->GetOuter(); Outer && Outer->GetOuter(); Outer = Outer->GetOuter())
        Target.Group = Target.Group.IsEmpty() ? Outer->GetName() : Outer->GetName() + TEXT(".") + Target.Group;
    Target.Name = Mesh->GetName() + TEXT("_Expr");
    return Target;
}

UObject* QuorCreateAnimExpressionAsset(const FString& Package, const FString& Group, const FString& Name,
                                       FString& OutError)
{
    // When both are empty, the package is the one reported.
    if (Package.IsEmpty() || Name.IsEmpty())
    {
        OutError = LocalizeUnrealEd(Package.IsEmpty() ? TEXT("Error_PackageNameEmpty") : TEXT("Error_ObjectNameEmpty"));
        return nullptr;
    }
    UObject* Outer = WxGenericBrowser::FindNewObjectOuter(Package, Group);
    // Used just for the message about a taken name, to show where the existing object lives.
    const FString Path = Group.IsEmpty() ? Package : Package + TEXT(".") + Group;
    if (!Outer)
    {
        OutError = FString::Printf(TEXT("%s has no %s to hold the new object"), *Package, *Group);
        return nullptr;
    }
    // Must come before the construction, so that an existing object is not constructed over. The
    // null class makes the search match objects of any class, since the name has to be free in
    // Outer altogether.
    if (StaticFindObject(nullptr, Outer, Name))
    {
        OutError =
            LocalizeUnrealEd(TEXT("Error_ObjectNameAlreadyExists")) + TEXT(" ") + Path + TEXT(".") + Name;
        return nullptr;
    }
    // Public lets other packages refer to the asset, standalone keeps it alive while nothing
    // refers to it, and transactional lets undo record its edits.
    return ConstructObject<UAnimExpressionAsset>(UAnimExpressionAsset::StaticClass(), Outer, FName(Name),
                                                 RF_Public | RF_Standalone | RF_Transactional);
}

// Each hook is a single slot, so an assignment here replaces whatever function was set before.
void InstallQuorGenericBrowserHooks()
{
    FGenericBrowserHooks& Browser = GetGenericBrowserHooks();
    Browser.ExtendMenus = &QuorAddGenericBrowserFileItems;
    Browser.HandleCommand = &HandleBrowserCommand;
    FGenericBrowserTypeHooks& Types = GetGenericBrowserTypeHooks();
    Types.PostInit = &AddAnimExpressionItem;
    Types.InvokeCustomCommand = &CreateAnimExpressionCommand;
    GetPropertyWindowHooks().FilterNewObjectClass = &QuorKeepsNewObjectClass;
}
