// The editor program: "VendrakeEd <Commandlet> [params] [LOG=<file>]" runs one
// commandlet without a window and exits with its result; with no commandlet
// ("VendrakeEd [-map=<name>] [-open=<Package.Object>] [-script=<file>]") it
// opens the editor's windows. The log goes to Logs/<file> (default
// Editor.log), so commandlets run side by side by the build each keep their own.
#include "Launch/Editor/EditorStartup.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Object.h"
#include "Platform/Editor/Commandlet.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/EngineLoop.h"
#include "Platform/Editor/Wx/WxEditorApp.h"

#include <strings.h>

// The libraries under the windows keep caches for the life of the process
// (sanitizer builds only; the list lives with the editor's app).
#ifdef __SANITIZE_ADDRESS__
extern "C" const char* __lsan_default_suppressions()
{
    return WxEditor_LeakSuppressions();
}
#endif

namespace
{
// "LOG=<file>" of the arguments: a plain file name, or empty.
FString _LogName(int argc, char** argv, int& OutIndex)
{
    OutIndex = 0;
    for (int I = 1; I < argc; ++I)
        if (strncasecmp(argv[I], "LOG=", 4) == 0)
        {
            OutIndex = I;
            return FString::FromUtf8(argv[I] + 4);
        }
    return FString();
}

bool _IsPlainFileName(const FString& Name)
{
    const std::u16string& S = Name.Str();
    return !S.empty() && S != u"." && S != u".." && S.find_first_of(u"/\\") == std::u16string::npos;
}

// The arguments as one command line, without Skip; an argument with white
// space is quoted.
FString _CommandLine(int argc, char** argv, int Skip)
{
    FString Line;
    for (int I = 1; I < argc; ++I)
    {
        if (I == Skip)
            continue;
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
    int LogArg = 0;
    FString LogName = _LogName(argc, argv, LogArg);
    const FString CmdLine = _CommandLine(argc, argv, LogArg);
    const bool bEditor = VendrakeEd_OpensEditor(CmdLine);
    GIsUnattended = !bEditor;
    appSetCommandLine(*(FString(TEXT("VendrakeEd ")) + CmdLine));

    appInitIniFiles(false);
    if (LogArg && !_IsPlainFileName(LogName))
    {
        GLog->Logf(NAME_Warning, TEXT("LOG=%s is not a file name; the log goes to Editor.log"), *LogName);
        LogName = FString();
    }
    GLog->OpenFile(FString(TEXT("..\\Logs\\")) + (LogName.IsEmpty() ? FString(TEXT("Editor.log")) : LogName));

    VendrakeEd_RegisterClasses();

    int32 Result = 0;
    if (bEditor)
    {
        Result = WxEditor_Run(argc, argv, [&CmdLine]() { return VendrakeEd_OpenEditor(CmdLine); });
        const int32 Closed = VendrakeEd_CloseEditor();
        if (Result == 0)
            Result = Closed;
        GLog->Logf(NAME_Exit, TEXT("Editor finished with %d"), Result);
    }
    else
    {
        Result = RunCommandlet(CmdLine);
        GLog->Logf(NAME_Exit, TEXT("Commandlet finished with %d"), Result);
    }

    UObject::StaticExit();
    GLog->CloseFile();
    return Result;
}
