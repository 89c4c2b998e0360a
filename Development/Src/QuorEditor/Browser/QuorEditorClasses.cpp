/*
 * Registers the classes of "QuorEditor" and "OrvoQuorEditor" and passes control on to the
 * "VFXEditor" package. The two class lists become static row tables, gathered in ClassLists, which
 * serves both the query function and the registrants. QuorEditor_RegisterClasses runs the first
 * list, the commandlets and the VFXEditor registrant in that order, then requests some classes
 * that have no row. The name and native steps only forward to VFXEditor.
 */
#include "Development/Src/QuorEditor/Browser/QuorEditorClasses.h"

#include "Development/Src/QuorEditor/Browser/QuorEditorClassList.h"

// The built classes of the lists.
#include "Development/Src/QuorEditor/AImap/AImapFactory.h"
#include "Development/Src/QuorEditor/AImap/PlanAImapImport.h"
#include "Development/Src/QuorEditor/Browser/QuorBattleScriptFactory.h"
#include "Development/Src/QuorEditor/Browser/QuorEditorBrowserTypes.h"
#include "Development/Src/QuorEditor/Browser/QuorPlanDataFactory.h"
#include "Development/Src/QuorEditor/Browser/QuorResourceFactories.h"
#include "Development/Src/QuorEditor/Commandlets/BattleOnlyPackage.h"
#include "Development/Src/QuorEditor/Commandlets/PlanScriptImport.h"
#include "Development/Src/QuorEditor/Commandlets/VorlList.h"
#include "Development/Src/QuorEditor/Commandlets/VorlResave.h"
#include "Development/Src/QuorEditor/ContentTools/TextureGroup.h"
#include "Development/Src/QuorEditor/MenuData/MenuDataBrowserType.h"
#include "Development/Src/QuorEditor/MenuData/MenuDataFactory.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataBattleHead.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataImport.h"
#include "Development/Src/VFXEditor/Vorl/VorlEditorClasses.h"

// The editor module's other classes.
#include "Development/Src/QuorEditor/AImap/AImapImport.h"
#include "Development/Src/QuorEditor/FBXCamera/FBXCameraImport.h"
#include "Development/Src/QuorEditor/Field/FieldTableImport.h"
#include "Development/Src/QuorEditor/Field/JumpLineExport.h"
#include "Development/Src/QuorEditor/Message/MessageImport.h"
#include "Development/Src/VFXEditor/Module/VFXEditorModule.h"

#include "Platform/Core/Object/Class.h"

// The class adds nothing to its base, so this is all the implementation it needs.
IMPLEMENT_CLASS(UUIContainerThumbnailRenderer)

namespace
{

constexpr FClassListRow QuorEditorClasses[] = {
    VDK_QUOREDITOR_CLASS_LIST(VDK_CLASS_ROW_BUILT, VDK_CLASS_ROW_PENDING)};
constexpr FClassListRow OrvoQuorEditorClasses[] = {
    VDK_ORVOQUOREDITOR_CLASS_LIST(VDK_CLASS_ROW_BUILT, VDK_CLASS_ROW_PENDING)};

// The registrants below pick their list by position, 0 for "QuorEditor" and 1 for
// "OrvoQuorEditor", so a new list belongs at the end or those indices must change with it.
const FClassList ClassLists[] = {
    {TEXT("QuorEditor"), QuorEditorClasses},
    {TEXT("OrvoQuorEditor"), OrvoQuorEditorClasses},
};

} // namespace

std::span<const FClassList> QuorEditor_GetClassLists()
{
    // The span views the static array, so it stays valid after the return.
    return ClassLists;
}

void OrvoQuorEditor_RegisterCommandlets()
{
    RequestListedClasses(ClassLists[1]);
}

void QuorEditor_RegisterClasses(int32& LookupCount)
{
    RequestListedClasses(ClassLists[0]);
    OrvoQuorEditor_RegisterCommandlets();
    // The lists append no native lookup; the count goes on as it is.
    RegisterVFXEditorClasses(LookupCount);

    // The returned classes are dropped: the calls are made for their effect of setting each class
    // up. These classes aren't rows of either list, so QuorEditor_GetClassLists doesn't report
    // them.
    UAImapImportCommandlet::StaticClass();
    UFBXCameraImportCommandlet::StaticClass();
    UFieldTableImportCommandlet::StaticClass();
    UExportJumpLinesCommandlet::StaticClass();
    UMessageImportCommandlet::StaticClass();
    UPellMsgDataFactory::StaticClass();
    UMenuDataImportCommandlet::StaticClass();
}

void QuorEditor_RegisterClasses()
{
    // Starts the running count at the present length of the lookup list.
    int32 Count = int32(GetNativeLookups().size());
    QuorEditor_RegisterClasses(Count);
}

void QuorEditor_RegisterNames()
{
    RegisterVFXEditorNames();
}

void QuorEditor_RegisterNatives(int32& LookupCount)
{
    RegisterVFXEditorNatives(LookupCount);
}
