#include "Platform/Editor/RenderContent/TextureImportCommandlet.h"

#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Core/Parse.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/Texture2D.h"

#include <filesystem>

IMPLEMENT_CLASS(UImportTexturesCommandlet)

int32 UImportTexturesCommandlet::Main(const FString& Params)
{
    FString Source, PackageName;
    if (!Parse(*Params, TEXT("source="), Source) || !Parse(*Params, TEXT("package="), PackageName) ||
        PackageName.IsEmpty())
    {
        GLog->Logf(NAME_Error, TEXT("ImportTextures: usage -source=<dir> -package=<Name> [-defaultmaterial] "
                                    "[-text=<file>]..."));
        return 1;
    }
    TArray<std::filesystem::path> Files;
    if (!FindImportSources(Source, {".png"}, false, TEXT("ImportTextures"), Files))
    {
        GLog->Logf(NAME_Error, TEXT("ImportTextures: cannot read folder %s"), *Source);
        return 1;
    }
    if (Files.empty())
    {
        GLog->Logf(NAME_Error, TEXT("ImportTextures: %s holds no PNG file"), *Source);
        return 1;
    }

    // Every file is read before anything is written: one that does not read
    // leaves the old package as it was.
    UPackage* Package = CreatePackage(PackageName);
    int32 Failed = 0;
    for (const std::filesystem::path& File : Files)
    {
        FString Error;
        const FName Name(*FString::FromUtf8(File.stem().string()));
        const UTexture2D* Texture =
            ImportTexture2DFromPng(Package, Name, FString::FromUtf8(File.string()), Error);
        if (!Texture)
        {
            GLog->Logf(NAME_Error, TEXT("%s"), *Error);
            ++Failed;
            continue;
        }
        GLog->Logf(TEXT("Texture %s: %ux%u, %d mips"), *Texture->GetPathName(), Texture->GetSurfaceWidth(),
                   Texture->GetSurfaceHeight(), Texture->GetNumMips());
    }
    const FString Path = TEXT("..\\QuorGame\\CookedPC\\") + PackageName + TEXT(".upk");
    if (Failed > 0)
    {
        GLog->Logf(NAME_Error, TEXT("ImportTextures: %d of %d files did not read; %s is not written"), Failed,
                   int32(Files.size()), *Path);
        UObject::StaticDestroyObject(Package);
        return 1;
    }
    if (ParseParam(*Params, TEXT("defaultmaterial")))
    {
        const UMaterial* Material = UMaterial::MakeDefaultMaterial(Package, RF_Public | RF_Standalone);
        GLog->Logf(TEXT("Material %s"), *Material->GetPathName());
    }
    TArray<FString> Tokens, Switches;
    ParseCommandLine(*Params, Tokens, Switches);
    for (const FString& TextFile : SwitchValues(Switches, "text"))
    {
        FString Text, Error;
        TArray<UObject*> Objects;
        if (!GFileManager->LoadFileToString(Text, TextFile) ||
            !ImportObjectsText(Text, Package, Objects, Error))
        {
            GLog->Logf(NAME_Error, TEXT("ImportTextures: %s: %s; %s is not written"), *TextFile,
                       Error.IsEmpty() ? TEXT("does not read") : *Error, *Path);
            UObject::StaticDestroyObject(Package);
            return 1;
        }
        for (const UObject* Obj : Objects)
            GLog->Logf(TEXT("%s %s from %s"), *Obj->GetClass()->GetName(), *Obj->GetPathName(), *TextFile);
    }
    FString Error;
    if (!SavePackage(Package, Path, SAVE_None, &Error))
    {
        GLog->Logf(NAME_Error, TEXT("ImportTextures: %s"), *Error);
        return 1;
    }
    GLog->Logf(TEXT("ImportTextures: %d textures into %s"), int32(Files.size()), *Path);
    return 0;
}
