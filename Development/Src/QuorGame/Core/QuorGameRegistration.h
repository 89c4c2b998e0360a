// The game module's registration with the engine: its class lists, the
// native lookup tables of its script classes and its script names, and the
// registrants that the engine's pre-initialisation runs.
#pragma once

#include "Development/Src/QuorGame/Core/QuorGameNameList.h"
#include "Platform/Core/FName.h"
#include "Platform/Core/Object/Class.h"

#include <span>
#include <string_view>

// ---- Class lists ----

enum class EClassListStep : uint8
{
    Class,   // obtain the class object
    Natives, // append the class's native lookup function
};

struct FClassListRow
{
    EClassListStep Step;
    const TCHAR* ClassName;     // with its prefix letter: "AQuorGameInfo"
    const TCHAR* ConfigName;    // Class rows: "Engine", "Game", "Pawn" ...
    UClass* (*StaticClassFn)(); // Class rows of built classes; null while a class is not here yet
    FNativeLookup Lookup;       // Natives rows
};

// The class list of one script header.
struct FClassList
{
    const TCHAR* Package; // empty for the module's empty registrant
    std::span<const FClassListRow> Rows;
};

// Asks the accessor of every built class of the list, in order, and appends
// a native lookup function at LookupCount wherever the list has one.
void RunClassList(const FClassList& List, int32& LookupCount);

// The rows of the class lists' X-macros: a built class and one not here yet.
#define VDK_CLASS_ROW_BUILT(TClass, Config)                                                                  \
    FClassListRow{EClassListStep::Class, TEXT(#TClass), TEXT(#Config), &TClass::StaticClass, nullptr},
#define VDK_CLASS_ROW_PENDING(TClass, Config)                                                                \
    FClassListRow{EClassListStep::Class, TEXT(#TClass), TEXT(#Config), nullptr, nullptr},

// RunClassList for a list of class rows only (the editor's packages, which
// do not link the game module's registration): asks every built class.
inline void RequestListedClasses(const FClassList& List)
{
    for (const FClassListRow& Row : List.Rows)
        if (Row.Step == EClassListStep::Class && Row.StaticClassFn)
            Row.StaticClassFn();
}

// In the order the class registrant runs them: "QuorGame" (first header),
// "Zev", "Orvo", the empty one, "QuorGame" (second header), "VFX".
std::span<const FClassList> QuorGame_GetClassLists();

// The class registrant: runs the class lists in order with one running count
// (18 native lookup functions in all).
void QuorGame_RegisterClasses(int32& LookupCount);
// The same for the engine's registrant list, whose entries take no count: the
// running count is the length of the native lookup list.
void QuorGame_ClassRegistrant();

// ---- Native lookup tables ----

struct FNativeTableRow
{
    const ANSICHAR* Text; // "int" Class "exec" Function; null ends a table
    FNativeThunk Handler;
};

// The row of Table (ended by a row without text) whose text equals Text
// exactly (letter case counts); null when none.
const FNativeTableRow* FindNativeTableRow(const FNativeTableRow* Table, const ANSICHAR* Text);

// A class's table without its end row; empty for a class without natives.
std::span<const FNativeTableRow> QuorGame_GetNativeTable(std::string_view ClassName);
// A class's native lookup function: the handler of the first row whose text
// equals Text exactly (letter case counts), else null. Null for a class
// without natives.
FNativeLookup QuorGame_GetNativeLookup(std::string_view ClassName);
// The classes with natives, in the order their lookup functions are appended.
std::span<const std::string_view> QuorGame_GetNativeClasses();
// Stores the handlers of the tables of UPellMapManager, UQuorBattleMenu,
// UPellGeneralWindow and UQuorBattleCommandWindow, which are empty until
// then; part of the module's static initialisation, before the class
// registrant runs. The other tables are constant.
void QuorGame_InitWindowNativeHandlers();

// ---- Script names ----

#define VDK_DECLARE_QUORGAME_NAME(Name) extern FName QUORGAME_##Name;
VDK_QUORGAME_NAME_LIST(VDK_DECLARE_QUORGAME_NAME)
#undef VDK_DECLARE_QUORGAME_NAME

struct FScriptNameRow
{
    const TCHAR* Text;
    FName* Value;
};

// The name list of one script header.
struct FNameList
{
    const TCHAR* Package;
    std::span<const FScriptNameRow> Rows;
};

// Enters every text of the list in the name table (adding those missing)
// and keeps each name value.
void RunNameList(const FNameList& List);

// In the order the name registrant runs them; only the first has names.
std::span<const FNameList> QuorGame_GetNameLists();

// The name registrant: the 31 script names, then the other headers' lists.
void QuorGame_RegisterNames();

// The game editor module's name registrant: it enters no names.
void QuorGame_RegisterEditorModuleNames();
