#include "Development/Src/QuorEditor/MenuData/MenuDataFactory.h"

#include "Development/Src/QuorEditor/MenuData/MenuDataText.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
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
    Formats = {FString(TEXT("tsv;Menu data table"))};
    Description = TEXT("Menu Data");
    bEditorImport = true;
    bText = true;
}

UObject* UPellMenuDataFactory::CreateFromText(UClass* Class, UObject* InParent, FName Name,
                                              EObjectFlags Flags, UObject*, const TCHAR*, const TCHAR* Buffer,
                                              const TCHAR* BufferEnd)
{
    TArray<TArray<FString>> Rows;
    FString Error;
    if (!MenuData_ReadTable(std::u16string_view(Buffer, size_t(BufferEnd - Buffer)), Rows, Error))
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
    if (!FindImportSources(Folder, {".tsv", ".txt"}, false, TEXT("MenuDataImport"), Files))
        return Fail(FString::Printf(TEXT("%s: the folder does not read"), *Folder));
    if (Files.empty())
        return Fail(FString::Printf(TEXT("%s holds no table (.tsv) or message data (.txt)"), *Folder));

    UPackage* Package = CreatePackage(PackageName);
    UPellMenuDataFactory* TableFactory = ConstructObject<UPellMenuDataFactory>(GetTransientPackage());
    UPellMsgDataFactory* MessageFactory = ConstructObject<UPellMsgDataFactory>(GetTransientPackage());
    FString Why;
    bool bOk = true;
    for (const std::filesystem::path& File : Files)
    {
        const FString Path = FString::FromUtf8(File.string());
        const bool bTable = File.extension() == ".tsv";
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
