#include "Platform/Editor/RenderContent/TextureImportCommandlet.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Parse.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/Texture2D.h"

#include <algorithm>
#include <filesystem>

IMPLEMENT_CLASS(UImportTexturesCommandlet)

int32 UImportTexturesCommandlet::Main(const FString& Params)
{
    FString Source, PackageName;
    if (!Parse(*Params, TEXT("source="), Source) || !Parse(*Params, TEXT("package="), PackageName) ||
        PackageName.IsEmpty())
    {
        GLog->Logf(NAME_Error,
                   TEXT("ImportTextures: usage -source=<dir> -package=<Name> [-defaultmaterial]"));
        return 1;
    }
    std::error_code Ec;
    TArray<std::filesystem::path> Files;
    for (const auto& Entry : std::filesystem::directory_iterator(Source.ToUtf8(), Ec))
        if (Entry.is_regular_file() && Entry.path().extension() == ".png")
            Files.push_back(Entry.path());
    if (Ec)
    {
        GLog->Logf(NAME_Error, TEXT("ImportTextures: cannot read folder %s"), *Source);
        return 1;
    }
    std::sort(Files.begin(), Files.end());

    UPackage* Package = CreatePackage(PackageName);
    int32 Failed = 0;
    for (const std::filesystem::path& File : Files)
    {
        FString Error;
        const FName Name(*FString::FromUtf8(File.stem().string()));
        if (!ImportTexture2DFromPng(Package, Name, FString::FromUtf8(File.string()), Error))
        {
            GLog->Logf(NAME_Error, TEXT("%s"), *Error);
            ++Failed;
        }
    }
    if (ParseParam(*Params, TEXT("defaultmaterial")))
        UMaterial::MakeDefaultMaterial(Package, RF_Public | RF_Standalone);
    FString Error;
    const FString Path = TEXT("..\\QuorGame\\CookedPC\\") + PackageName + TEXT(".upk");
    if (!SavePackage(Package, Path, SAVE_None, &Error))
    {
        GLog->Logf(NAME_Error, TEXT("ImportTextures: %s"), *Error);
        return 1;
    }
    GLog->Logf(TEXT("ImportTextures: %d textures into %s, %d failed"), int32(Files.size()) - Failed, *Path,
               Failed);
    return Failed == 0 ? 0 : 1;
}
