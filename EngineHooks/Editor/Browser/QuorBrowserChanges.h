// The game's changes to the generic browser and the property window: a new
// animation-expression asset for a skeletal mesh, the battle-data commands
// of the File menu, the package rename's 12-character rule and the classes
// the new-object menu offers for distributions.
#pragma once

#include "Platform/Core/FString.h"

class FEditorMenuBar;
class UClass;
class UObject;
struct FNewObjectMenuContext;

// The skeletal mesh menu's item and the commands its handler takes.
inline constexpr int32 IDM_GB_QUOR_CREATE_ANIM_EXPRESSION = 13116;
inline constexpr int32 IDM_GB_QUOR_CREATE_ANIM_EXPRESSION_LAST = 13126;

// The package rename's answers.
inline constexpr const TCHAR* QuorPackageRenameTitle = TEXT("Input New Package Name");
inline constexpr const TCHAR* QuorPackageRenameLengthMessage = TEXT("パッケージネームが12文字じゃない");

// A new package name must be exactly 12 characters long.
bool QuorIsPackageRenameName(const FString& Name);

// Whether a new-object menu keeps Class: for a property of a class named
// "Distribution..." only the classes named "VFXDistribution..." inside the
// effect layer's raw distributions (or with custom controls), else only
// those named "Distribution..."; every class for other properties.
bool QuorKeepsNewObjectClass(const FNewObjectMenuContext& Context, UClass* Class);

// The File menu's battle-data items, after "ExportE" and its separator:
// the script import, a separator, the header generation and the test
// command, a separator. Nothing when the menu has no "ExportE".
void QuorAddGenericBrowserFileItems(FEditorMenuBar& MenuBar);

// What the package, group and name dialog proposes for Mesh: its package,
// its group path inside it (empty directly in the package) and
// "<mesh>_Expr".
struct FQuorAnimExpressionTarget
{
    FString Package;
    FString Group;
    FString Name;
};
FQuorAnimExpressionTarget QuorProposeAnimExpressionTarget(const UObject* Mesh);

// A new animation-expression asset with its class defaults in Package (made
// when missing) or its group Group, public, standalone and transactional. A
// name already taken there is refused (nothing made, OutError says so), as
// are an empty package or name and a group that is not in the package.
UObject* QuorCreateAnimExpressionAsset(const FString& Package, const FString& Group, const FString& Name,
                                       FString& OutError);

// The browser, browser type and property window hooks of all of the above.
void InstallQuorGenericBrowserHooks();
