/*
 * Ties the game's data assets to the generic browser. Each Init adds a SupportInfo entry that
 * joins an asset class to the shared border colour and a right-click menu, except the battle AI
 * map's, which adds none. The menus fill themselves in their constructors, so they are complete
 * once MakeContextMenu has built them. Of the edit handlers only plan data's opens a window; the
 * others just report the object as handled.
 */
#include "Development/Src/QuorEditor/Browser/QuorEditorBrowserTypes.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanDataBase.h"
#include "Development/Src/QuorGame/Script/QuorBattleScript.h"
#include "Development/Src/QuorGame/Script/QuorBinaryResource.h"
#include "Development/Src/QuorGame/Script/QuorMessageResource.h"

IMPLEMENT_CLASS(UQuorEditorGenericBrowserType_QuorPlanData)
IMPLEMENT_CLASS(UQuorEditorGenericBrowserType_QuorBattleScript)
IMPLEMENT_CLASS(UQuorEditorGenericBrowserType_QuorBattleAImap)
IMPLEMENT_CLASS(UQuorEditorGenericBrowserType_QuorMessageResource)
IMPLEMENT_CLASS(UQuorEditorGenericBrowserType_QuorBinaryResource)

WxMBGenericBrowserContext_QuorPlanDataBase::WxMBGenericBrowserContext_QuorPlanDataBase()
{
    AppendCommonObjectItems();
}

WxMBGenericBrowserContext_QuorBattleScriptBase::WxMBGenericBrowserContext_QuorBattleScriptBase()
{
    // Plain text, not a localisation key.
    Append(IDM_QUOR_TEST_RUN_SCRIPT, TEXT("test run script"));
    // Appended second, so that the test run item stays at the top of the menu.
    AppendCommonObjectItems();
}

WxMBGenericBrowserContext_QuorMessageResource::WxMBGenericBrowserContext_QuorMessageResource()
{
    AppendCommonObjectItems();
}

WxMBGenericBrowserContext_QuorBinaryResource::WxMBGenericBrowserContext_QuorBinaryResource()
{
    AppendCommonObjectItems();
}

// ---- Plan data ----

void UQuorEditorGenericBrowserType_QuorPlanData::Init()
{
    // The entry names the base class UQuorPlanDataBase, the type that the plan-data factory
    // creates by default.
    SupportInfo.emplace_back(UQuorPlanDataBase::StaticClass(), GQuorEditorBorderColor,
                             MakeContextMenu<WxMBGenericBrowserContext_QuorPlanDataBase>());
}

// The window opener is a replaceable hook that may be unset, so it is tested before the call; a
// null Object is refused in the same way.
bool UQuorEditorGenericBrowserType_QuorPlanData::ShowObjectEditor(UObject* Object)
{
    // Each edit opens a new top-level frame on the object.
    if (!Object || !GOpenPropertyWindowFrame)
        return false;
    GOpenPropertyWindowFrame(Object);
    return true;
}

void UQuorEditorGenericBrowserType_QuorPlanData::InvokeCustomCommand(int32, UObject*) {}

// ---- Battle script ----

void UQuorEditorGenericBrowserType_QuorBattleScript::Init()
{
    SupportInfo.emplace_back(UQuorBattleScript::StaticClass(), GQuorEditorBorderColor,
                             MakeContextMenu<WxMBGenericBrowserContext_QuorBattleScriptBase>());
}

// The "test run script" item shares its id with the open-editor command, so choosing it ends here
// too, with no effect on the script.
bool UQuorEditorGenericBrowserType_QuorBattleScript::ShowObjectEditor(UObject*)
{
    return true;
}

void UQuorEditorGenericBrowserType_QuorBattleScript::InvokeCustomCommand(int32, UObject*) {}

// ---- Battle AI map ----

void UQuorEditorGenericBrowserType_QuorBattleAImap::Init() {}

// Answers true for whatever it is given, null included, and doesn't look at the object.
bool UQuorEditorGenericBrowserType_QuorBattleAImap::ShowObjectEditor(UObject*)
{
    return true;
}

void UQuorEditorGenericBrowserType_QuorBattleAImap::InvokeCustomCommand(int32, UObject*) {}

// ---- Message resource ----

void UQuorEditorGenericBrowserType_QuorMessageResource::Init()
{
    SupportInfo.emplace_back(UQuorMessageResource::StaticClass(), GQuorEditorBorderColor,
                             MakeContextMenu<WxMBGenericBrowserContext_QuorMessageResource>());
}

// Message resources have no editor window: true only marks the request as dealt with.
bool UQuorEditorGenericBrowserType_QuorMessageResource::ShowObjectEditor(UObject*)
{
    return true;
}

void UQuorEditorGenericBrowserType_QuorMessageResource::InvokeCustomCommand(int32, UObject*) {}

// ---- Binary resource ----

void UQuorEditorGenericBrowserType_QuorBinaryResource::Init()
{
    SupportInfo.emplace_back(UQuorBinaryResource::StaticClass(), GQuorEditorBorderColor,
                             MakeContextMenu<WxMBGenericBrowserContext_QuorBinaryResource>());
}

bool UQuorEditorGenericBrowserType_QuorBinaryResource::ShowObjectEditor(UObject*)
{
    return true;
}

// Custom commands are ignored; the menu built above holds only the common items.
void UQuorEditorGenericBrowserType_QuorBinaryResource::InvokeCustomCommand(int32, UObject*) {}
