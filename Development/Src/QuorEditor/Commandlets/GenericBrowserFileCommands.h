// The game's commands of the generic browser's File menu.
#pragma once

#include "Platform/Core/CoreTypes.h"

enum EQuorGenericBrowserFileCommand : int32
{
    IDM_GB_QUOR_MAKE_BATTLE_HEAD = 16248,
    IDM_GB_QUOR_IMPORT_BATTLE_SCRIPT = 16249,
    IDM_GB_QUOR_TEST_BATTLE_SCRIPT = 16250,
};

// The battle header generation, inside the editor.
void GenericBrowser_MakeBattleHeadCommand();
// The battle-script import without saving, then the browser's refresh.
void GenericBrowser_ImportBattleScriptCommand();
// Does nothing.
void GenericBrowser_TestBattleScriptCommand();

struct FQuorGenericBrowserFileCommand
{
    int32 Id;
    const TCHAR* LabelKey; // its "UnrealEd" text is the item's label
    void (*Handler)();
};
// The three commands in menu order: the import, then the header generation
// and the test command.
inline constexpr FQuorGenericBrowserFileCommand QuorGenericBrowserFileCommands[] = {
    {IDM_GB_QUOR_IMPORT_BATTLE_SCRIPT, TEXT("ImportQuorPlanBattleScript"),
     &GenericBrowser_ImportBattleScriptCommand},
    {IDM_GB_QUOR_MAKE_BATTLE_HEAD, TEXT("ImportQuorPlanBattleHead"), &GenericBrowser_MakeBattleHeadCommand},
    {IDM_GB_QUOR_TEST_BATTLE_SCRIPT, TEXT("TestQuorPlanBattleScript"),
     &GenericBrowser_TestBattleScriptCommand},
};

// Runs the handler of command Id; false when Id is none of the three.
bool QuorEditor_RunGenericBrowserFileCommand(int32 Id);
