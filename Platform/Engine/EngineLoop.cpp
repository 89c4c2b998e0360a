/*
 * Runs the program from its command line to shutdown: GuardedMain calls PreInit, then Init, then
 * one Tick per pass until GIsRequestingExit is set, and ends with Exit. PreInit fills the run
 * flags, languages and DefaultMapName, which Init hands to the game engine object it constructs.
 * LastTime carries the clock from one frame to the next. The hook table is asked between these
 * steps, and an empty slot is skipped. Exit, appPreExit and appExit are guarded by flags, because
 * the normal end and the crash path can both reach them.
 */
#include "Platform/Engine/EngineLoop.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Parse.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/BenchmarkLog.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/EngineHooks.h"
#include "Platform/Engine/World.h"
#include "Platform/Win32/Display.h"

#include <array>

FEngineLoop GEngineLoop;

namespace
{
// Pairs the kind within an ini file's name with the global that receives the file's path.
struct FIniKind
{
    const TCHAR* Kind;
    FString* Global;
};

// Seconds the first frame is taken to have lasted, as there is no earlier frame to measure from.
constexpr double FirstFrameTime = 0.0001;
// A wait longer than this sleeps all of it but the last YieldTail, which it yields away.
constexpr double SleepThreshold = 0.005;
// Must stay below SleepThreshold, so that the sleep is of positive length: a wait just over 5 ms
// sleeps about 2 ms.
constexpr double YieldTail = 0.003;

// Set by appPreExit and appExit, so that the flush and the closing happen once; Reset clears both.
bool GIniFlushed = false;
bool GLogClosed = false;

// Parses through its own copy of the pointer, so the caller's command line stays whole.
FString FirstToken(const TCHAR* CmdLine)
{
    const TCHAR* Stream = CmdLine;
    FString Token;
    ParseToken(Stream, Token);
    return Token;
}

// The map of the default player URL: the first command-line token, or the
// configured default local map when there is none or it is a switch.
FString FindDefaultMap(const FString& Token)
{
    // A token "Arena?Mode=1" gives "Arena", while "-log" or no token goes to the ini value. That
    // value passes through the same cut at the question mark, so options never reach
    // DefaultMapName.
    FString Url = Token;
    if (Url.IsEmpty() || Url[0] == u'-')
    {
        Url.Empty();
        GConfig->GetString(TEXT("URL"), TEXT("LocalMap"), Url, GEngineIni);
    }
    const int32 Options = Url.InStr(TEXT("?"));
    return Options == INDEX_NONE ? Url : Url.Left(Options);
}

void LoadStartupPackages()
{
    TArray<FString> Packages;
    GConfig->GetArray(TEXT("Engine.StartupPackages"), TEXT("Package"), Packages, GEngineIni);
    for (const FString& Name : Packages)
    {
        // A package that fails costs a warning only; the remaining ones are still loaded.
        FString Error;
        if (!LoadPackage(Name, &Error))
            GLog->Logf(NAME_Warning, TEXT("Start-up package %s: %s"), *Name, *Error);
    }
    // Roots whatever objects exist by now, not just those of the packages above, so that later
    // garbage collections keep them.
    for (TObjectIterator<UObject> It; It; ++It)
        It->AddToRoot();
}

UClass* FindEngineClass()
{
    FString ClassName = TEXT("Engine.GameEngine");
    GConfig->GetString(TEXT("Engine.Engine"), TEXT("GameEngine"), ClassName, GEngineIni);
    UClass* Class = FindClass(ClassName);
    // The result is constructed and cast to UEngine, so an unknown, unrelated or abstract class is
    // replaced here instead of failing in Init.
    if (!Class || !Class->IsChildOf(UEngine::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
    {
        GLog->Logf(NAME_Warning, TEXT("Engine class '%s' is not an engine class; Engine.GameEngine instead"),
                   *ClassName);
        Class = UGameEngine::StaticClass();
    }
    return Class;
}
} // namespace

bool appInitIniFiles(bool Regenerate)
{
    const std::array<FIniKind, 6> Kinds = {{
        {TEXT("Engine"), &GEngineIni},
        {TEXT("Game"), &GGameIni},
        {TEXT("Input"), &GInputIni},
        {TEXT("UI"), &GUIIni},
        {TEXT("Editor"), &GEditorIni},
        {TEXT("SystemSettings"), &GSystemSettingsIni},
    }};
    // One failure does not end the loop: the other kinds are still handled, and each global has
    // its path even when its file could not be made.
    bool bAll = true;
    for (const FIniKind& K : Kinds)
    {
        const FString Dir = TEXT("..\\QuorGame\\Config\\");
        *K.Global = Dir + TEXT("Quor") + K.Kind + TEXT(".ini");
        const FString Default = Dir + TEXT("Default") + K.Kind + TEXT(".ini");
        if (!GConfig->EnsureFromDefault(*K.Global, Default, Regenerate))
            bAll = false;
        else if (Regenerate)
            GLog->Logf(NAME_Init, TEXT("Rebuilt %s from %s"), **K.Global, *Default);
    }
    return bAll;
}

void appStartupStep(const TCHAR* Label)
{
    // Logged before the hook runs, so the log already names the step if the hook throws.
    GLog->Logf(NAME_Init, TEXT("%s"), Label);
    const FEngineHooks& Hooks = GEngineHooks;
    if (Hooks.StartupStep)
        Hooks.StartupStep(Label);
}

// The order matters: the command line decides between editor and game, the log opens before the
// ini files so their failures are recorded, and the ini files must be ready before the languages
// and default map are read. Both returns give 0; an exit requested by a hook is noticed by
// GuardedMain through GIsRequestingExit.
int32 FEngineLoop::PreInit(const TCHAR* CmdLine)
{
    const FEngineHooks& Hooks = GEngineHooks;
    if (Hooks.PreInitStart)
        Hooks.PreInitStart();

    appSetCommandLine(CmdLine);
    const FString Token = FirstToken(appCmdLine());
    GIsEditor = Token == TEXT("EDITOR");
    GIsGame = !GIsEditor;

    if (!GLog->OpenFile(GLaunchLogPath))
        GLog->Logf(NAME_Warning, TEXT("Cannot open the log file %s"), GLaunchLogPath);
    GLog->Logf(NAME_Init, TEXT("Game: %s"), *GGameName);
    GLog->Logf(NAME_Init, TEXT("Command line: %s"), appCmdLine());

    const bool bRegenerate = GRegenerateInis || ParseParam(appCmdLine(), TEXT("REGENERATEINIS"));
    if (!appInitIniFiles(bRegenerate))
        GLog->Logf(NAME_Warning, TEXT("Some ini files could not be made from their defaults"));

    FString Language = TEXT("US");
    GConfig->GetString(TEXT("Engine.Engine"), TEXT("Language"), Language, GEngineIni);
    appSetLanguage(Language);
    // Starts as the text language, which is the fallback when LanguageVoice gives nothing else.
    FString VoiceLanguage = Language;
    GConfig->GetString(TEXT("Engine.Engine"), TEXT("LanguageVoice"), VoiceLanguage, GEngineIni);
    appSetVoiceLanguage(VoiceLanguage);
    GLog->Logf(NAME_Init, TEXT("Language: %s, voice language: %s"), *appGetLanguage(),
               *appGetVoiceLanguage());

    // Needs the ini files, since FindDefaultMap may read the URL section.
    DefaultMapName = FindDefaultMap(Token);
    GLog->Logf(NAME_Init, TEXT("Default map: %s"), *DefaultMapName);
    if (Hooks.PreInitAfterBasics)
        Hooks.PreInitAfterBasics(DefaultMapName);
    // Leaves before any class is registered; GuardedMain then skips Init and the main loop but
    // still runs Exit.
    if (GIsRequestingExit)
        return 0;

    if (Hooks.PreInitCreateVFX)
        Hooks.PreInitCreateVFX(Token == TEXT("editor"));
    GLog->Logf(NAME_Init, TEXT("System settings initialized"));
    if (Hooks.PreInitAfterSystemSettings)
        Hooks.PreInitAfterSystemSettings();
    if (Hooks.PreInitGameSettings)
        Hooks.PreInitGameSettings();

    TArray<FString> Packages;
    if (Hooks.GetGamePackages)
        Hooks.GetGamePackages(Packages, false);
    FString PackageList;
    for (const FString& P : Packages)
        PackageList += (PackageList.IsEmpty() ? FString() : FString(TEXT(" "))) + P;
    GLog->Logf(NAME_Init, TEXT("Native script packages: %s"), *PackageList);

    appRegisterStartupClasses(Hooks);
    return 0;
}

void appRegisterStartupClasses(const FEngineHooks& Hooks)
{
    // Each registrant pass stores its native lookups afresh.
    ClearNativeLookups();
    appRegisterEngineClasses();
    for (const FEngineRegistrant& R : Hooks.ClassRegistrants)
    {
        GLog->Logf(NAME_Init, TEXT("Registering classes: %s"), *R.Name);
        if (R.Register)
            R.Register();
    }
    // Placed between the two lists: class registrants must have added their classes before this
    // call, and name registrants run after it.
    UObject::StaticInitClasses();
    for (const FEngineRegistrant& R : Hooks.NameRegistrants)
    {
        GLog->Logf(NAME_Init, TEXT("Registering names: %s"), *R.Name);
        if (R.Register)
            R.Register();
    }
    GLog->Logf(NAME_Init, TEXT("%d classes registered"), int32(GetRegisteredClasses().size()));
}

int32 FEngineLoop::Init()
{
    const FEngineHooks& Hooks = GEngineHooks;
    appStartupStep(TEXT("FEngineLoop::Init() Start"));
    appStartupStep(TEXT("FEngineLoop::Init() Start LoadStartupPackage"));
    LoadStartupPackages();
    appStartupStep(TEXT("FEngineLoop::Init() Finish LoadStartupPackage"));
    if (Hooks.InitAfterStartupPackages)
        Hooks.InitAfterStartupPackages();

    // Made only after the start-up packages are loaded and rooted, so this object is not covered
    // by that rooting and gets its own below.
    UEngine* Engine = Cast<UEngine>(StaticConstructObject(FindEngineClass(), GetTransientPackage()));
    if (!Engine)
    {
        GLog->Logf(NAME_Error, TEXT("Cannot make the engine object"));
        appRequestExit(false);
        return 1;
    }
    // Keeps the engine object through garbage collections until Exit takes it off the root again.
    Engine->AddToRoot();
    GEngine = Engine;
    // Set before GEngine->Init(), which brings up the start map; other engine classes have no
    // StartMap to fill.
    if (UGameEngine* Game = Cast<UGameEngine>(Engine))
        Game->StartMap = DefaultMapName;
    appStartupStep(TEXT("FEngineLoop::Init() Start GEngine.Init()"));
    GEngine->Init();
    appStartupStep(TEXT("FEngineLoop::Init() Finish GEngine.Init()"));
    // A game whose start map did not load has nothing to run (the engine said why).
    if (Cast<UGameEngine>(Engine) && !GWorld)
        return 1;
    if (Hooks.InitAfterEngineObject)
        Hooks.InitAfterEngineObject();
    appStartupStep(TEXT("FEngineLoop::Init() CheckNativeClassSizes()"));

    GCurrentTime = appSeconds();
    // A negative value makes the next UpdateFrameTime start afresh, so the time spent starting up
    // is not counted as a frame.
    LastTime = -1.0;
    if (Hooks.InitMovieSteps)
        Hooks.InitMovieSteps();
    if (Hooks.InitBeforeCanvasScene)
        Hooks.InitBeforeCanvasScene();
    if (Hooks.InitCreateCanvasScene)
        Hooks.InitCreateCanvasScene();
    if (Hooks.InitAfterCanvasScene)
        Hooks.InitAfterCanvasScene();
    appStartupStep(TEXT("FEngineLoop::Init() Finish"));
    GLog->Logf(NAME_Init, TEXT("Engine initialized"));
    return 0;
}

// Measures the time since LastTime, waits out the rest of the frame if a rate is set, then
// measures again, so the answer includes the wait and any oversleep. With 4 ms elapsed and a rate
// of 60, the wait is 16.67 - 4 = 12.67 ms: about 9.67 ms asleep and the last 3 ms yielding.
double FEngineLoop::UpdateFrameTime()
{
    const FEngineHooks& Hooks = GEngineHooks;
    double Now = appSeconds();
    if (LastTime < 0.0)
        LastTime = Now - FirstFrameTime;
    double Elapsed = Now - LastTime;
    if (Hooks.CapElapsedTime)
    {
        const double Capped = Hooks.CapElapsedTime(Elapsed);
        if (Capped != Elapsed)
        {
            Elapsed = Capped;
            // Moves the start of the frame as well, since Delta is measured from LastTime. If 2 s
            // are capped to 0.1 s, the frame counts as 0.1 s plus the wait, and the other 1.9 s
            // are dropped.
            LastTime = Now - Capped;
        }
    }
    float Rate = GEngine ? GEngine->GetMaxTickRate(float(Elapsed)) : 0.0f;
    if (Hooks.LimitTickRate)
        Rate = Hooks.LimitTickRate(Rate);
    // A rate of 0 or less skips the wait; testing it first also keeps the division below from
    // seeing zero.
    if (Rate > 0.0f)
    {
        const double Wait = 1.0 / Rate - Elapsed;
        if (Wait > 0.0)
        {
            const double WaitEnd = Now + Wait;
            if (Wait > SleepThreshold)
                appSleep(float(Wait - YieldTail));
            // Sleeping may end late, so the last stretch polls the clock and gives up the time
            // slice on each pass.
            while (appSeconds() < WaitEnd)
                appSleep(0.0f);
        }
    }
    Now = appSeconds();
    const double Delta = Now - LastTime;
    LastTime = Now;
    return Delta;
}

void FEngineLoop::Tick()
{
    const FEngineHooks& Hooks = GEngineHooks;
    if (Hooks.TickStart)
        Hooks.TickStart();

    double DeltaSeconds = UpdateFrameTime();
    // Changes only this frame's delta. LastTime is already stored, so scaling does not affect how
    // the next frame is measured.
    if (Hooks.ScaleFrameTime)
        Hooks.ScaleFrameTime(DeltaSeconds);
    GDeltaTime = DeltaSeconds;
    // Read from the clock again after the wait; it is real time, not a sum of the scaled deltas.
    GCurrentTime = appSeconds();

    // Asynchronous loads are delivered on the game thread, before the world ticks.
    appProcessAsyncLoading();
    if (GEngine)
        GEngine->Tick(float(DeltaSeconds));
}

void FEngineLoop::Exit()
{
    if (bExited)
        return;
    // Set before the work starts, so a second call does nothing even if the first was cut off by
    // an exception.
    bExited = true;
    const FEngineHooks& Hooks = GEngineHooks;
    GLog->Logf(NAME_Exit, TEXT("Preparing to exit."));

    const FBenchmarkFrameLog& Frames = GetBenchmarkFrameLog();
    // A run no longer than the skipped frames has nothing to report, so no file is written.
    if (Frames.Num() > FBenchmarkFrameLog::SkippedFrames)
    {
        if (Frames.Write(GBenchmarkLogPath))
            GLog->Logf(NAME_Exit, TEXT("Benchmark log written to %s (%d frames)"), GBenchmarkLogPath,
                       Frames.Num());
    }

    // Loads still queued are not delivered to a game that is going away.
    appCancelAsyncLoading();
    if (GEngine)
        GEngine->PreExit();
    if (Hooks.ExitAfterPreExit)
        Hooks.ExitAfterPreExit();
    // Comes after the engine's pre-exit and its hook, so that ini values they change are still
    // flushed.
    appPreExit();

    if (GEngine)
    {
        // The root entry and both globals are cleared before the collection, so they do not keep
        // the engine and world alive through it.
        GEngine->RemoveFromRoot();
        GEngine = nullptr;
    }
    GWorld = nullptr;
    UObject::CollectGarbage();
    if (Hooks.ExitLast)
        Hooks.ExitLast();
    GLog->Logf(NAME_Exit, TEXT("Exiting."));
}

// Clears the loop's members and this file's flags only; GEngine, GWorld and GIsRequestingExit keep
// their values.
void FEngineLoop::Reset()
{
    DefaultMapName.Empty();
    LastTime = -1.0;
    bExited = false;
    appCancelAsyncLoading();
    GIniFlushed = false;
    GLogClosed = false;
}

int32 GuardedMain(const TCHAR* CmdLine)
{
    int32 ErrorLevel = GEngineLoop.PreInit(CmdLine);
    if (ErrorLevel == 0 && !GIsRequestingExit)
    {
        ErrorLevel = GEngineLoop.Init();
        const FEngineHooks& Hooks = GEngineHooks;
        // Tested between passes only, so a frame in which exit is requested still runs to its end.
        while (!GIsRequestingExit)
        {
            if (Hooks.FrameStart)
                Hooks.FrameStart();
            GEngineLoop.Tick();
        }
    }
    GEngineLoop.Exit();
    return ErrorLevel;
}

void appPreExit()
{
    if (GIniFlushed)
        return;
    // Set before the flush, so a later call from the crash path does not write the ini files
    // again.
    GIniFlushed = true;
    GConfig->Flush(false);
}

void appExit()
{
    // Must precede closing the log, which Exit still writes to. After a normal run it returns at
    // once, leaving only the log and display to close.
    GEngineLoop.Exit();
    if (GLogClosed)
        return;
    GLogClosed = true;
    GLog->CloseFile();
    appShutdownDisplay();
}
