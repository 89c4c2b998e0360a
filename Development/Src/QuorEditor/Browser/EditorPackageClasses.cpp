/*
 * Builds the row table of package "Editor" from VDK_EDITOR_CLASS_LIST and runs the package's class
 * registration. One table feeds both Editor_GetClassList and the registrant, so the list that is
 * reported and the classes that are asked for can't differ. The registrant requests the table's
 * classes first, then hands over to OrvoQuorEditor_RegisterCommandlets.
 */
#include "Development/Src/QuorEditor/Browser/EditorPackageClasses.h"

#include "Development/Src/QuorEditor/Browser/EditorClassList.h"
#include "Development/Src/QuorEditor/Browser/QuorEditorClasses.h"

// The built classes of the list.
#include "Development/Src/QuorEditor/BinToPackage/QuorBin2Upk.h"
#include "Development/Src/QuorEditor/Browser/AnimAssetBrowserTypes.h"
#include "Development/Src/QuorEditor/ContentTools/AnimInfo.h"
#include "Development/Src/QuorEditor/ContentTools/MakeHash.h"
#include "Development/Src/QuorEditor/FBXCamera/FBXCameraDataFactoryNew.h"
#include "Development/Src/QuorEditor/FBXCamera/InterpTrackQvFBXCameraHelper.h"
#include "Development/Src/QuorEditor/PackageTools/DependPackage.h"
#include "Development/Src/QuorEditor/PackageTools/LangReplace.h"
#include "Development/Src/QuorEditor/PackageTools/MoveScript.h"
#include "Development/Src/QuorEditor/PackageTools/PackageMerge.h"
#include "Platform/Editor/BrowserType.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/FontImport.h"
#include "Platform/Editor/InterpTrackHelper.h"
#include "Platform/Editor/MeshImport.h"
#include "Platform/Editor/SoundImport.h"
#include "Platform/Editor/Thumbnails.h"
#include "Platform/Editor/Transactor.h"

namespace
{
// C rows expand through VDK_CLASS_ROW_BUILT and P rows through VDK_CLASS_ROW_PENDING; the array
// keeps the list's order.
constexpr FClassListRow EditorClasses[] = {VDK_EDITOR_CLASS_LIST(VDK_CLASS_ROW_BUILT, VDK_CLASS_ROW_PENDING)};
} // namespace

FClassList Editor_GetClassList()
{
    return {TEXT("Editor"), EditorClasses};
}

void Editor_RegisterClasses(int32& LookupCount)
{
    RequestListedClasses(Editor_GetClassList());
    // The registrants of the game's packages with an editor side follow; all
    // but the editor commandlets' are empty, and none appends a lookup.
    (void)LookupCount;
    OrvoQuorEditor_RegisterCommandlets();
}

void Editor_RegisterClasses()
{
    // The other overload takes the count by reference, so it needs a variable; nothing is written
    // back to the lookup list.
    int32 Count = int32(GetNativeLookups().size());
    Editor_RegisterClasses(Count);
}
