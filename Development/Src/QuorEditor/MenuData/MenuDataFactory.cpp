#include "Development/Src/QuorEditor/MenuData/MenuDataFactory.h"

#include "Development/Src/QuorEditor/MenuData/MenuDataMxl.h"
#include "Development/Src/QuorEditor/MenuData/MenuDataText.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"

#include <algorithm>
#include <filesystem>

IMPLEMENT_CLASS(UPellMenuDataFactory)
IMPLEMENT_CLASS(UPellMsgDataFactory)
IMPLEMENT_CLASS(UMenuDataImportCommandlet)

UPellMenuDataFactory::UPellMenuDataFactory()
{
    SupportedClass = UPellMenuData::StaticClass();
    Formats = {FString(TEXT("tsv;Menu data table")), FString(TEXT("mxl;Menu Data"))};
    Description = TEXT("Menu Data");
    bEditorImport = true;
    bText = true;
}

namespace
{
UPellMenuData* _ImportMxl(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags,
                          std::u16string_view Text)
{
    TArray<FMenuDataMxlCell> Cells;
    FString Error;
    if (!MenuData_ReadMxl(Text, Cells, Error))
    {
        GLog->Logf(NAME_Error, TEXT("Menu data %s: %s"), *Name.ToString(), *Error);
        return nullptr;
    }
    UPellMenuData* Data = FindOrMakeFactoryAsset<UPellMenuData>(Class, InParent, Name, Flags | RF_Public);
    if (!Data)
        return nullptr;
    // A re-import replaces the whole table.
    Data->Clear();
    for (const FMenuDataMxlCell& Cell : Cells)
    {
        Data->SetCell(Cell.Row, Cell.Column, Cell.Text);
        GLog->Logf(TEXT("%s"), *Cell.Text);
    }
    return Data;
}
} // namespace

UObject* UPellMenuDataFactory::CreateFromText(UClass* Class, UObject* InParent, FName Name,
                                              EObjectFlags Flags, UObject*, const TCHAR* Type,
                                              const TCHAR* Buffer, const TCHAR* BufferEnd)
{
    const std::u16string_view Text(Buffer, size_t(BufferEnd - Buffer));
    if (Type && appStricmp(Type, u"mxl") == 0)
        return _ImportMxl(Class, InParent, Name, Flags, Text);
    TArray<TArray<FString>> Rows;
    FString Error;
    if (!MenuData_ReadTable(Text, Rows, Error))
    {
        GLog->Logf(NAME_Error, TEXT("Menu data %s: %s"), *Name.ToString(), *Error);
        return nullptr;
    }
    UPellMenuData* Data = FindOrMakeFactoryAsset<UPellMenuData>(Class, InParent, Name, Flags);
    if (!Data)
        return nullptr;
    Data->Clear();
    Data->Rows.reserve(Rows.size());
    for (TArray<FString>& Cells : Rows)
        Data->Rows.push_back(FPellMenuDataRow{std::move(Cells)});
    return Data;
}

UPellMsgDataFactory::UPellMsgDataFactory()
{
    SupportedClass = UPellMsgData::StaticClass();
    Formats = {FString(TEXT("txt;Menu message data"))};
    Description = TEXT("Menu Message Data");
    bEditorImport = true;
    bText = true;
}

UObject* UPellMsgDataFactory::CreateFromText(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags,
                                             UObject*, const TCHAR*, const TCHAR* Buffer,
                                             const TCHAR* BufferEnd)
{
    TArray<TArray<FString>> Messages;
    FString Error;
    if (!MenuData_ReadMessages(std::u16string_view(Buffer, size_t(BufferEnd - Buffer)), Messages, Error))
    {
        GLog->Logf(NAME_Error, TEXT("Message data %s: %s"), *Name.ToString(), *Error);
        return nullptr;
    }
    UPellMsgData* Data = FindOrMakeFactoryAsset<UPellMsgData>(Class, InParent, Name, Flags);
    if (!Data)
        return nullptr;
    Data->Clear();
    for (const TArray<FString>& Strings : Messages)
        Data->AddMessage(Strings);
    return Data;
}

namespace
{
// Whether the ".mxl" Twin reads as the table Table imported from its ".tsv";
// false with OutWhy naming both files and the first cell that differs.
bool _CheckTwin(const UPellMenuData& Table, const std::filesystem::path& Twin, FString& OutWhy)
{
    const FString Path = FString::FromUtf8(Twin.string());
    const FString TablePath =
        FString::FromUtf8(std::filesystem::path(Twin).replace_extension(".tsv").string());
    FString Text, Error;
    TArray<FMenuDataMxlCell> Cells;
    if (!GFileManager->LoadFileToString(Text, Path))
        Error = TEXT("the file does not read");
    else
        MenuData_ReadMxl(Text.Str(), Cells, Error);
    if (!Error.IsEmpty())
    {
        OutWhy = Path + TEXT(": ") + Error;
        return false;
    }
    UPellMenuData* Read = ConstructObject<UPellMenuData>(GetTransientPackage());
    for (const FMenuDataMxlCell& Cell : Cells)
        Read->SetCell(Cell.Row, Cell.Column, Cell.Text);
    const TArray<FString> NoCells;
    const int32 Rows = std::max(Read->GetRowCount(), Table.GetRowCount());
    for (int32 Row = 0; Row < Rows; ++Row)
    {
        const TArray<FString>& Mine = Row < Read->GetRowCount() ? Read->Rows[Row].Cells : NoCells;
        const TArray<FString>& Theirs = Row < Table.GetRowCount() ? Table.Rows[Row].Cells : NoCells;
        if (Row < Read->GetRowCount() && Row < Table.GetRowCount() && Mine == Theirs)
            continue;
        const size_t Column = size_t(
            std::mismatch(Mine.begin(), Mine.end(), Theirs.begin(), Theirs.end()).first - Mine.begin());
        OutWhy = FString::Printf(TEXT("%s does not match %s: row %d, column %d reads \"%s\" against \"%s\""),
                                 *Path, *TablePath, Row + 1, int32(Column) + 1,
                                 *Read->GetCell(Row, int32(Column)), *Table.GetCell(Row, int32(Column)));
        break;
    }
    UObject::StaticDestroyObject(Read);
    if (OutWhy.IsEmpty())
        GLog->Logf(TEXT("MenuDataImport: %s matches %s"), *Path, *TablePath);
    return OutWhy.IsEmpty();
}
} // namespace

bool MenuData_CompilePackage(const FString& Folder, const FString& OutPath, FString& OutError)
{
    const std::filesystem::path Dir(Folder.ToUtf8());
    const FString PackageName = FString::FromUtf8(Dir.filename().string());
    auto Fail = [&](const FString& Why)
    {
        OutError = Why;
        return false;
    };
    if (FindObject<UPackage>(nullptr, PackageName))
        return Fail(FString::Printf(TEXT("%s: the package %s is in memory already"), *Folder, *PackageName));
    TArray<std::filesystem::path> Files;
    if (!FindImportSources(Folder, {".tsv", ".mxl", ".txt"}, false, TEXT("MenuDataImport"), Files))
        return Fail(FString::Printf(TEXT("%s: the folder does not read"), *Folder));
    // An ".mxl" beside the ".tsv" of its name is that table's designers' form:
    // the ".tsv" is imported, and the twin is checked against it afterwards.
    TArray<std::filesystem::path> Twins;
    const TArray<std::filesystem::path> Listed = Files;
    std::erase_if(Files,
                  [&](const std::filesystem::path& File)
                  {
                      const bool bTwin =
                          File.extension() == ".mxl" &&
                          std::find(Listed.begin(), Listed.end(),
                                    std::filesystem::path(File).replace_extension(".tsv")) != Listed.end();
                      if (bTwin)
                          Twins.push_back(File);
                      return bTwin;
                  });
    if (Files.empty())
        return Fail(FString::Printf(TEXT("%s holds no table (.tsv, .mxl) or message data (.txt)"), *Folder));

    UPackage* Package = CreatePackage(PackageName);
    UPellMenuDataFactory* TableFactory = ConstructObject<UPellMenuDataFactory>(GetTransientPackage());
    UPellMsgDataFactory* MessageFactory = ConstructObject<UPellMsgDataFactory>(GetTransientPackage());
    FString Why;
    bool bOk = true;
    for (const std::filesystem::path& File : Files)
    {
        const FString Path = FString::FromUtf8(File.string());
        const bool bTable = File.extension() != ".txt";
        UFactory* Factory = bTable ? static_cast<UFactory*>(TableFactory) : MessageFactory;
        UObject* Made = UFactory::StaticImportObject(Factory->SupportedClass, Package,
                                                     FName(FString::FromUtf8(File.stem().string())),
                                                     RF_Public | RF_Standalone, Path, nullptr, Factory);
        if (!Made)
        {
            Why = Path + TEXT(": does not import (see the error above)");
            bOk = false;
            break;
        }
        if (bTable)
            GLog->Logf(TEXT("Menu data %s: %d rows from %s"), *Made->GetPathName(),
                       static_cast<UPellMenuData*>(Made)->GetRowCount(), *Path);
        else
            GLog->Logf(TEXT("Message data %s: %d messages from %s"), *Made->GetPathName(),
                       static_cast<UPellMsgData*>(Made)->GetMessageCount(), *Path);
    }
    for (size_t I = 0; bOk && I < Twins.size(); ++I)
    {
        const UPellMenuData* Table =
            FindObject<UPellMenuData>(Package, FString::FromUtf8(Twins[I].stem().string()));
        if (!Table)
            Why = FString::FromUtf8(Twins[I].string()) + TEXT(": its table is not in the package");
        bOk = Table && _CheckTwin(*Table, Twins[I], Why);
    }
    if (bOk)
        bOk = SavePackage(Package, OutPath, SAVE_None, &Why);
    UObject::StaticDestroyObject(Package);
    UObject::StaticDestroyObject(TableFactory);
    UObject::StaticDestroyObject(MessageFactory);
    return bOk ? true : Fail(Why);
}

int32 UMenuDataImportCommandlet::Main(const FString& Params)
{
    TArray<FString> Tokens, Switches;
    ParseCommandLine(*Params, Tokens, Switches);
    const FString SourceDir = SwitchValue(Switches, "source");
    const FString OutDir = SwitchValue(Switches, "out", TEXT("..\\QuorGame\\CookedPC"));
    if (SourceDir.IsEmpty())
    {
        GLog->Logf(NAME_Error, TEXT("MenuDataImport: -source=<dir> is needed"));
        return 1;
    }
    std::error_code Ec;
    TArray<std::filesystem::path> Folders; // sorted, so every machine writes in the same order
    for (auto It = std::filesystem::directory_iterator(SourceDir.ToUtf8(), Ec);
         !Ec && It != std::filesystem::directory_iterator(); It.increment(Ec))
        if (It->is_directory())
            Folders.push_back(It->path());
    if (Ec || Folders.empty())
    {
        GLog->Logf(NAME_Error, TEXT("MenuDataImport: %s holds no package folder"), *SourceDir);
        return 1;
    }
    std::sort(Folders.begin(), Folders.end());
    for (const std::filesystem::path& Folder : Folders)
    {
        const FString Name = FString::FromUtf8(Folder.filename().string());
        FString Error;
        if (!MenuData_CompilePackage(FString::FromUtf8(Folder.string()),
                                     OutDir + TEXT("\\") + Name + TEXT(".upk"), Error))
        {
            GLog->Logf(NAME_Error, TEXT("MenuDataImport: %s"), *Error);
            return 1;
        }
    }
    return 0;
}
