/*
 * Carries out the game's File menu commands: QuorEditor_RunGenericBrowserFileCommand looks an Id
 * up in the header's table and calls the handler stored there, so a new table row needs no change
 * to the lookup.
 */
#include "Development/Src/QuorEditor/Commandlets/GenericBrowserFileCommands.h"

#include "Development/Src/QuorEditor/Commandlets/PlanScriptImport.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataBattleHead.h"
#include "Platform/Editor/EditorEngine.h"

void GenericBrowser_MakeBattleHeadCommand()
{
    PlanData_MakeBattleHead();
}

void GenericBrowser_ImportBattleScriptCommand()
{
    // The result is not looked at: the refresh below follows a failed import too.
    PlanScript_Import(false);
    // The browser lists the new or refilled asset (its refresh command's work).
    GCallbackEvent().Send(CALLBACK_RefreshEditor);
}

void GenericBrowser_TestBattleScriptCommand() {}

bool QuorEditor_RunGenericBrowserFileCommand(int32 Id)
{
    for (const FQuorGenericBrowserFileCommand& Command : QuorGenericBrowserFileCommands)
        if (Command.Id == Id)
        {
            Command.Handler();
            return true;
        }
    return false;
}
