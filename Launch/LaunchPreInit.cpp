#include "Launch/LaunchPreInit.h"

#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Core/QuorHardwareCompat.h"
#include "EngineHooks/Integration/GameRegistrants.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Parse.h"
#include "Platform/Engine/BenchmarkLog.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/Localization.h"
#include "Platform/Win32/MessageBox.h"
#include "Platform/Win32/System.h"

#include <array>
#include <cstdlib>

namespace
{
constexpr const TCHAR* EngineSection = TEXT("Engine.Engine");
constexpr const TCHAR* ClientSection = TEXT("WinDrv.WindowsClient");
constexpr const TCHAR* MessageCaption = TEXT("Vendrake");

bool IsMap(const FString& MapName, const TCHAR* Base)
{
    const FString Name(Base);
    return MapName == Name || MapName == Name + TEXT(".umap");
}

constexpr std::array<FLanguageDefaults, 5> LanguageTable = {{
    {0, TEXT("JA"), TEXT("JA"), 0},
    {2, TEXT("FR"), TEXT("US"), 2},
    {3, TEXT("IT"), TEXT("US"), 3},
    {4, TEXT("DE"), TEXT("US"), 4},
    {5, TEXT("ES"), TEXT("US"), 5},
}};
constexpr FLanguageDefaults EnglishDefaults = {1, TEXT("US"), TEXT("US"), 1};

void AppendGamePackages(TArray<FString>& Out, bool bEditorOnly, const TCHAR* PlanPackage)
{
    for (const TCHAR* Name : {TEXT("VFX"), TEXT("QuorGame"), TEXT("Zev"), TEXT("Orvo"), TEXT("PLANStartup")})
    {
        Out.emplace_back(Name);
    }
    Out.emplace_back(PlanPackage);
    if (bEditorOnly)
    {
        Out.emplace_back(TEXT("VFXEditor"));
        Out.emplace_back(TEXT("QuorEditor"));
        Out.emplace_back(TEXT("OrvoQuorEditor"));
    }
}
} // namespace

void Launch_SetStartMapFlags(const FString& MapName)
{
    const bool bBenchmarkMap = IsMap(MapName, TEXT("BEN_0000_MP0"));
    GetBenchmarkFrameLog().SetNote(FString());
    if (IsMap(MapName, TEXT("VDK_0000_MP0")))
    {
        Game_SetMainGameMap(true);
    }
    else if (bBenchmarkMap)
    {
        Game_SetBenchmarkMap(true);
    }
    else
    {
        NowLoading_End();
    }
}

bool Launch_IsDesktopLargeEnough(int32 Width, int32 Height)
{
    return Width >= MinDesktopWidth && Height >= MinDesktopHeight;
}

bool Launch_CheckDesktopSize(int32 Width, int32 Height)
{
    if (Launch_IsDesktopLargeEnough(Width, Height))
    {
        return true;
    }
    const FString Text = Localize(TEXT("Errors"), TEXT("Error_ResolutionTooLow"), TEXT("Launch"));
    MessageBox(*Text, MessageCaption, MB_OK);
    appRequestExit(false);
    return false;
}

FLanguageDefaults Launch_GetLanguageDefaults(int32 LanguageType)
{
    for (const FLanguageDefaults& Row : LanguageTable)
    {
        if (Row.LanguageType == LanguageType)
        {
            return Row;
        }
    }
    FLanguageDefaults Other = EnglishDefaults;
    Other.LanguageType = LanguageType;
    return Other;
}

int32 Launch_GetInstallLanguageType()
{
    return 0;
}

void Launch_ApplyFirstStartSettings()
{
    UBOOL bFirstStart = 0;
    GConfig->GetBool(EngineSection, TEXT("bExSettingFirstStartupAfterInstall"), bFirstStart, GEngineIni);
    if (!bFirstStart)
    {
        return;
    }
    const FLanguageDefaults Defaults = Launch_GetLanguageDefaults(Launch_GetInstallLanguageType());
    GConfig->SetInt(EngineSection, TEXT("nExSettingDefaultLangType"), Defaults.LanguageType, GEngineIni);
    GConfig->SetString(EngineSection, TEXT("Language"), Defaults.TextLanguage, GEngineIni);
    GConfig->SetString(EngineSection, TEXT("LanguageVoice"), Defaults.VoiceLanguage, GEngineIni);
    GConfig->SetInt(EngineSection, TEXT("nSettingInputKeyboardType"), Defaults.KeyboardType, GEngineIni);
    appSetLanguage(Defaults.TextLanguage);
    appSetVoiceLanguage(Defaults.VoiceLanguage);
    if (GEngine)
    {
        GEngine->nExSettingDefaultLangType = Defaults.LanguageType;
        GEngine->nSettingInputKeyboardType = Defaults.KeyboardType;
    }
    GConfig->SetBool(EngineSection, TEXT("bExSettingFirstStartupAfterInstall"), 0, GEngineIni);
    // Written at once so that a crash later in start-up does not run the first start again.
    GConfig->Flush(false, GEngineIni);
}

void Launch_ReadResolutionScale()
{
    int32 X = 1280;
    int32 Y = 720;
    GConfig->GetInt(ClientSection, TEXT("StartupResolutionX"), X, GEngineIni);
    GConfig->GetInt(ClientSection, TEXT("StartupResolutionY"), Y, GEngineIni);
    Game_SetResolutionScale(static_cast<float>(X) / 1280.0f, static_cast<float>(Y) / 720.0f);
}

void Launch_ApplyCompatibilityLevel()
{
    if (appIsRemoteSession())
    {
        return;
    }
    const int32 ProbedLevel = HardwareProbe_GetLevel();
    int32 StoredLevel = 0;
    const bool bHasStoredLevel =
        GConfig->GetInt(TEXT("AppCompat"), TEXT("CompatLevel"), StoredLevel, GEngineIni);

    int32 Level = 0;
    if (!Parse(appCmdLine(), TEXT("CompatScale="), Level))
    {
        return;
    }
    if (Level < 1)
    {
        Level = ProbedLevel;
    }
    if (Level < 1 && (!bHasStoredLevel || StoredLevel > 0) && !GIsUnattended)
    {
        const FString Text = Localize(TEXT("Errors"), TEXT("Error_NotMinSpec"), TEXT("Launch"));
        if (MessageBox(*Text, MessageCaption, MB_YESNO) == IDNO)
        {
            GLog->Logf(NAME_Exit, TEXT("Below the minimum hardware: exiting"));
            GLog->CloseFile();
            std::exit(1);
        }
    }
    if (CompatLevel_Apply(Level))
    {
        GConfig->SetInt(TEXT("AppCompat"), TEXT("CompatLevel"), Level, GEngineIni);
        GConfig->Flush(false, GEngineIni);
    }
}

void Launch_GetEditPackages(TArray<FString>& Out, bool bEditorOnly)
{
    AppendGamePackages(Out, bEditorOnly, TEXT("PLAN"));
}

void Launch_GetNativeScriptPackages(TArray<FString>& Out, bool bEditorOnly)
{
    AppendGamePackages(Out, bEditorOnly, TEXT("Plan"));
}

TArray<FEngineRegistrant> Launch_GetClassRegistrants()
{
    return GetGameClassRegistrants();
}

TArray<FEngineRegistrant> Launch_GetNameRegistrants()
{
    return GetGameNameRegistrants();
}
