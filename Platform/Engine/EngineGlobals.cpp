/*
 * Holds process-wide engine state: plain global flags and timings, plus the command line and
 * languages kept in one FEngineText that the accessors reach through Text(). An orderly exit only
 * raises GIsRequestingExit; a forced one ends the process on the spot.
 */
#include "Platform/Engine/EngineGlobals.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/NoDestroy.h"

#include <cstdio>
#include <cstdlib>

bool GIsRequestingExit = false;
bool GIsEditor = false;
bool GIsGame = false;
bool GIsStarted = false;
bool GIsGuarded = false;
bool GIsUnattended = false;
bool GIsPlayInEditorWorld = false;
bool GRegenerateInis = false;
FString GGameName = TEXT("None");
double GCurrentTime = 0.0;
double GDeltaTime = 0.0;
bool GEditorFrameRateLimited = true;
float GEditorMaxFrameRate = 20.0f;
bool GFixedTimeStep = false;

namespace
{
struct FEngineText
{
    FString CmdLine;
    FString Language = TEXT("US");
    FString VoiceLanguage = TEXT("US");
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
FEngineText& Text()
{
    static TNoDestroy<FEngineText> T;
    return T.Get();
}

bool IsSpace(TCHAR C)
{
    return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n';
}
} // namespace

void appRequestExit(bool Force)
{
    GLog->Logf(NAME_Exit, TEXT("appRequestExit(%d)"), Force ? 1 : 0);
    if (Force)
    {
        // _Exit runs no destructors or exit handlers, so the log and the streams are settled by
        // hand first.
        GLog->CloseFile();
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(0);
    }
    GIsRequestingExit = true;
}

void appSetCommandLine(const TCHAR* CmdLine)
{
    // A null command line counts as empty. For "my game.exe" -log the closing quote is at 12, so
    // Pos moves to 13, then past the space to 14, and -log is stored; without a closing quote
    // nothing is left.
    const std::u16string_view Full(CmdLine ? CmdLine : u"");
    size_t Pos = 0;
    while (Pos < Full.size() && IsSpace(Full[Pos]))
        ++Pos;
    // The program's name, quoted or not.
    if (Pos < Full.size() && Full[Pos] == u'"')
    {
        const size_t Close = Full.find(u'"', Pos + 1);
        Pos = Close == std::u16string_view::npos ? Full.size() : Close + 1;
    }
    else
    {
        while (Pos < Full.size() && !IsSpace(Full[Pos]))
            ++Pos;
    }
    while (Pos < Full.size() && IsSpace(Full[Pos]))
        ++Pos;
    Text().CmdLine = FString(Full.substr(Pos));
}

const TCHAR* appCmdLine()
{
    return *Text().CmdLine;
}

void appSetLanguage(const FString& Language)
{
    Text().Language = Language;
}
const FString& appGetLanguage()
{
    return Text().Language;
}
void appSetVoiceLanguage(const FString& Language)
{
    Text().VoiceLanguage = Language;
}
const FString& appGetVoiceLanguage()
{
    return Text().VoiceLanguage;
}
