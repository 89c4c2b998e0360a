// The editor program: runs one commandlet, "VendrakeEd <Commandlet> [params]",
// and exits with its result. No window is opened.
#include "Development/Src/QuorEditor/Browser/QuorEditorClasses.h"
#include "EngineHooks/Render/VFXMaterialHooks.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Object.h"
#include "Platform/Editor/Commandlet.h"
#include "Platform/Editor/SoundImport.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Editor/FontImport.h"
#include "Platform/Editor/MeshImport.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/EngineLoop.h"

namespace
{
// The arguments as one command line; an argument with white space is quoted.
FString _CommandLine(int argc, char** argv)
{
    FString Line;
    for (int I = 1; I < argc; ++I)
    {
        const FString Arg = FString::FromUtf8(argv[I]);
        if (!Line.IsEmpty())
            Line += TEXT(" ");
        if (Arg.Str().find_first_of(u" \t") != std::u16string::npos)
        {
            // Quote the value part of a "-key=value" switch so the switch stays one word.
            const int32 Equals = Arg.InStr(TEXT("="));
            if (Equals >= 0)
                Line += Arg.Left(Equals + 1) + TEXT("\"") + Arg.Mid(Equals + 1) + TEXT("\"");
            else
                Line += TEXT("\"") + Arg + TEXT("\"");
        }
        else
            Line += Arg;
    }
    return Line;
}
} // namespace

int main(int argc, char** argv)
{
    GIsEditor = true;
    GIsGame = false;
    GIsUnattended = true;
    const FString CmdLine = _CommandLine(argc, argv);
    appSetCommandLine(*(FString(TEXT("VendrakeEd ")) + CmdLine));

    appInitIniFiles(false);
    GLog->OpenFile(TEXT("..\\Logs\\Editor.log"));

    QuorEditor_RegisterClasses();
    UFontImportCommandlet::StaticClass();
    UMeshImportCommandlet::StaticClass();
    USoundImportCommandlet::StaticClass();
    appRegisterSoundClasses();
    InstallVFXMaterialEditorHooks();
    UObject::StaticInitClasses();

    const int32 Result = RunCommandlet(CmdLine);
    GLog->Logf(NAME_Exit, TEXT("Commandlet finished with %d"), Result);

    UObject::StaticExit();
    GLog->CloseFile();
    return Result;
}
