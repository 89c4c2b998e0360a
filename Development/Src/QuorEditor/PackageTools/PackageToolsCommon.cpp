#include "Development/Src/QuorEditor/PackageTools/PackageToolsCommon.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/Object/ObjectRedirector.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Engine/EngineGlobals.h"

void PackageTools_DebugMessage(const FString& Text)
{
    if (!GIsUnattended)
        appMessageBox(AMT_OK, TEXT("appDebugMessagef"), Text);
}

void GetPackageExtensions(FString& OutMapExtension, FString& OutScriptExtension, FString& OutPackageExtension)
{
    OutMapExtension = FString();
    GConfig->GetString(TEXT("URL"), TEXT("MapExt"), OutMapExtension, GEngineIni);
    if (OutMapExtension.IsEmpty())
        OutMapExtension = TEXT("umap");
    OutScriptExtension = TEXT("u");
    OutPackageExtension = FString();
    TArray<FString> Extensions;
    GConfig->GetArray(TEXT("Core.System"), TEXT("Extensions"), Extensions, GEngineIni);
    for (const FString& E : Extensions)
        if (!E.IsEmpty() && !E.Equals(OutMapExtension) && !E.Equals(OutScriptExtension))
        {
            OutPackageExtension = E;
            break;
        }
    if (OutPackageExtension.IsEmpty())
        OutPackageExtension = TEXT("upk");
}

FString PackageTools_OutputFile(const FString& Dir, const FString& Name, const FString& Extension)
{
    return FString::Printf(TEXT("%s%s%s.%s"), *Dir, TEXT("\\"), *Name, *Extension);
}

bool PackageTools_IsPlainFileName(const FString& Name)
{
    return !Name.IsEmpty() && Name.InStr(TEXT("\\")) < 0 && Name.InStr(TEXT("/")) < 0 &&
           Name.InStr(TEXT("..")) < 0 && Name.InStr(TEXT(":")) < 0;
}

namespace
{
int32 _FileNameStart(const FString& Path)
{
    int32 Start = 0;
    for (int32 I = 0; I < Path.Len(); ++I)
        if (Path[I] == u'\\' || Path[I] == u'/')
            Start = I + 1;
    return Start;
}
} // namespace

FString PackageTools_BaseName(const FString& Path)
{
    const FString File = Path.Mid(_FileNameStart(Path));
    const int32 Dot = File.InStr(TEXT("."), true);
    return Dot >= 0 ? File.Left(Dot) : File;
}

FString PackageTools_Extension(const FString& Path)
{
    const FString File = Path.Mid(_FileNameStart(Path));
    const int32 Dot = File.InStr(TEXT("."), true);
    return Dot >= 0 ? File.Mid(Dot + 1) : FString();
}

FString PackageTools_Directory(const FString& Path)
{
    const int32 Start = _FileNameStart(Path);
    return Start > 0 ? Path.Left(Start - 1) : FString();
}

bool PackageTools_IsNameFree(UObject* Obj, FName Name, UObject* Outer)
{
    UObject* Existing = StaticFindObject(nullptr, Outer, Name.ToString(), false);
    return !Existing || Existing == Obj;
}

bool PackageTools_RenameLeavingRedirector(UObject* Obj, FName NewName, UObject* NewOuter)
{
    UObject* OldOuter = Obj->GetOuter();
    const FName OldName = Obj->GetFName();
    if (!Obj->Rename(NewName, NewOuter))
        return false;
    if (Obj->HasAnyFlags(RF_Public) && (OldOuter != Obj->GetOuter() || OldName != Obj->GetFName()))
        if (auto* Redirector = ConstructObject<UObjectRedirector>(OldOuter, OldName, RF_Public | RF_Standalone))
            Redirector->DestinationObject = Obj;
    return true;
}
