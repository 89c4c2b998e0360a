// The editor's import of the windows' data assets: menu-data tables from
// tab-separated files (".tsv", MenuDataText.h, and the designers' ".mxl",
// MenuDataMxl.h), message data from text files, and the commandlet that
// builds their packages.
#pragma once

#include "Platform/Editor/Commandlet.h"
#include "Platform/Editor/Factory.h"

// "<table>.tsv" or "<table>.mxl" -> a `UPellMenuData` named after the file.
class UPellMenuDataFactory : public UFactory
{
    DECLARE_CLASS(UPellMenuDataFactory, UFactory, CLASS_None, QuorEditor)

public:
    UPellMenuDataFactory();
    // The table, refilled when InParent holds one of that name already; null
    // (with the fault logged as an error naming the table) when the text
    // does not read, and an existing table is then left as it was. Type
    // "mxl" (any case) reads the designers' form, public and with each cell
    // it sets logged; any other reads the ".tsv" form.
    UObject* CreateFromText(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags,
                            UObject* Context, const TCHAR* Type, const TCHAR* Buffer,
                            const TCHAR* BufferEnd) override;
};

// "<name>.txt" -> a `UPellMsgData` named after the file.
class UPellMsgDataFactory : public UFactory
{
    DECLARE_CLASS(UPellMsgDataFactory, UFactory, CLASS_None, QuorEditor)

public:
    UPellMsgDataFactory();
    // As UPellMenuDataFactory's, for message data.
    UObject* CreateFromText(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags,
                            UObject* Context, const TCHAR* Type, const TCHAR* Buffer,
                            const TCHAR* BufferEnd) override;
};

// Compiles the folder Folder ("Content/MenuData/BTL_MENU_DAT_JA") into the
// package named after it, its ".tsv" and ".mxl" tables and ".txt" message
// data each an object named after its file (a line logged for each), saved
// as the game path OutPath. An ".mxl" beside a ".tsv" of its name is that
// table's designers' twin: the ".tsv" is imported and the twin must read the
// same. False with OutError naming the file and the fault (for a twin, the
// first cell that differs); the file at OutPath is then untouched. The
// package leaves memory either way.
bool MenuData_CompilePackage(const FString& Folder, const FString& OutPath, FString& OutError);

// "MenuDataImport -source=<dir> [-out=<dir>]": every sub-folder <Package> of
// <source> into <out>\<Package>.upk (out: the game tree's CookedPC).
class UMenuDataImportCommandlet : public UCommandlet
{
    DECLARE_CLASS(UMenuDataImportCommandlet, UCommandlet, CLASS_None, QuorEditor)

public:
    int32 Main(const FString& Params) override;
};
