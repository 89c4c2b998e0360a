/*
 * Gathers the .t3d files lying directly in the source folder into a sorted set, then compiles them
 * one by one, each into a .upk of the same base name. The first text that fails to compile ends
 * the run with exit code 1; packages finished before it stay written.
 */
#include "Development/Src/VFX/Vorl/Editor/VorlImportCommandlet.h"

#include "Development/Src/VFX/Vorl/VFXVorlContent.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"

#include <filesystem>
#include <set>

IMPLEMENT_CLASS(UVorlImportCommandlet)

int32 UVorlImportCommandlet::Main(const FString& Params)
{
    TArray<FString> Tokens, Switches;
    ParseCommandLine(*Params, Tokens, Switches);
    const FString SourceDir = SwitchValue(Switches, "source");
    const FString OutDir = SwitchValue(Switches, "out", TEXT("..\\QuorGame\\CookedPC"));
    if (SourceDir.IsEmpty())
    {
        GLog->Logf(NAME_Error, TEXT("VorlImport: -source=<dir> is needed"));
        return 1;
    }
    // Sorted, so that every machine compiles in the same order.
    std::set<std::filesystem::path> Sources;
    std::error_code Ec;
    // Errors come back in Ec instead of as exceptions. One raised midway also ends the loop, and
    // the check below then stops before anything is compiled. Extensions match by case, so "A.T3D"
    // is passed over.
    for (auto It = std::filesystem::directory_iterator(SourceDir.ToUtf8(), Ec);
         !Ec && It != std::filesystem::directory_iterator(); It.increment(Ec))
        if (It->is_regular_file() && It->path().extension() == ".t3d")
            Sources.insert(It->path());
    if (Ec)
    {
        GLog->Logf(NAME_Error, TEXT("VorlImport: %s does not read"), *SourceDir);
        return 1;
    }
    for (const std::filesystem::path& Source : Sources)
    {
        const FString Out = OutDir + TEXT("\\") + FString::FromUtf8(Source.stem().string()) + TEXT(".upk");
        FString Error;
        if (!CompileVorlPackage(FString::FromUtf8(Source.string()), Out, Error))
        {
            GLog->Logf(NAME_Error, TEXT("VorlImport: %s"), *Error);
            return 1;
        }
        GLog->Logf(TEXT("Timelines of %s: %s"), *FString::FromUtf8(Source.string()), *Out);
    }
    return 0;
}
