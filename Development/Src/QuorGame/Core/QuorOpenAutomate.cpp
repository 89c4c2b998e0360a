/*
 * Connects the game to an OpenAutomate harness that reads and changes options and asks for
 * benchmark runs. The command line supplies the option text, and once enabled, the tick connects a
 * single time and then serves at most one command per call. A run command just raises a request
 * that other code reads; commands then wait until the benchmark has been begun and ended.
 * Everything is kept in one shared state record, and all harness calls go through one replaceable
 * SDK object.
 */
#include "Development/Src/QuorGame/Core/QuorOpenAutomate.h"

#include "Development/Src/QuorGame/Core/GameState.h"
#include "Platform/Core/CodePage.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/GameClient.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/OpenAutomate/OpenAutomate.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace
{
constexpr const TCHAR* WindowSection = TEXT("WinDrv.WindowsClient");
constexpr const TCHAR* EngineSection = TEXT("Engine.Engine");
constexpr const char* ScreenSizeName = "ScreenSize";
constexpr const char* BenchmarkName = "bnc";
constexpr const char* ScoreName = "Score";
// A harness that never says "no more options" cannot hold the frame forever.
constexpr int32 MaxOptionsPerSet = 256;

// "W" windowed, "F" full screen, then width "x" height; in the order offered.
constexpr std::array<const char*, 25> ScreenSizes = {
    "W1280x720",  "W640x360",   "W640x480",   "W800x480",   "W800x600",   "W960x720",   "W1024x768",
    "W1152x720",  "W1280x1024", "W1600x1200", "W1680x1050", "W1920x1080", "W1920x1200", "F640x480",
    "F800x480",   "F800x600",   "F960x720",   "F1024x768",  "F1152x720",  "F1280x720",  "F1280x1024",
    "F1600x1200", "F1680x1050", "F1920x1080", "F1920x1200",
};

// Ties an option's harness name to its ini key and to the engine field that holds the live value.
// The valid range is 0 to Max.
struct FIntegerOption
{
    const char* Name;
    const TCHAR* Key; // in [Engine.Engine], and the engine object's field of that name
    int32 UEngine::*Field;
    int32 Max;
    int32 Steps;
};

// Listing, reporting and applying all loop over this table, so a new row is enough to add an
// option to the three of them.
constexpr std::array<FIntegerOption, 6> IntegerOptions = {{
    {"TextureLODBiasChar", TEXT("nSettingTexLodBiasChar"), &UEngine::nSettingTexLodBiasChar, 6, 6},
    {"TextureLODBiasWorld", TEXT("nSettingTexLodBiasWorld"), &UEngine::nSettingTexLodBiasWorld, 6, 6},
    {"TextureLODBiasEtc", TEXT("nSettingTexLodBiasEtc"), &UEngine::nSettingTexLodBiasEtc, 6, 6},
    {"TextureLODBiasShadow", TEXT("nSettingTexLodBiasShadow"), &UEngine::nSettingTexLodBiasShadow, 6, 6},
    {"CharModelLOD", TEXT("nSettingFieldCharModelLodLevel"), &UEngine::nSettingFieldCharModelLodLevel, 9, 9},
    {"FieldCharClip", TEXT("nSettingFieldCharModelClipLevel"), &UEngine::nSettingFieldCharModelClipLevel, 9,
     9},
}};

struct FDriverState
{
    FString OptionText;
    bool bEnabled = false;
    // Set before the connection is tried, so a failed attempt is not repeated at every tick.
    bool bInitTried = false;
    bool bActive = false;
    // Raised by the run command and cleared when the benchmark ends; no command is fetched in
    // between.
    bool bRunRequested = false;
    bool bInBenchmark = false;
    int32 FrameCounter = 0;
    TArray<FOAOptionRecord> Options;
    double Score = 0.0;
    // Not owned. While it is null, the default client is used.
    FOpenAutomateSDK* SDK = nullptr;
};

FDriverState& State()
{
    static FDriverState S;
    return S;
}

FOpenAutomateSDK& SDK()
{
    FDriverState& S = State();
    return S.SDK ? *S.SDK : GetOpenAutomateClient();
}

// Folds only the letters A to Z, independent of the locale, which is enough for the listed sizes.
bool EqualsIgnoreCase(std::string_view A, std::string_view B)
{
    if (A.size() != B.size())
        return false;
    for (size_t I = 0; I < A.size(); ++I)
    {
        const auto Lower = [](char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; };
        if (Lower(A[I]) != Lower(B[I]))
            return false;
    }
    return true;
}

// The listed screen size equal to Text without case, or nullptr.
const char* FindScreenSize(std::string_view Text)
{
    for (const char* Size : ScreenSizes)
        if (EqualsIgnoreCase(Size, Text))
            return Size;
    return nullptr;
}

// The harness gets an enumeration as several records of the same name with one value each: 25
// screen sizes, then one ranged record for each of the 6 integer options.
TArray<FOAOptionRecord> BuildOptionRecords()
{
    TArray<FOAOptionRecord> Records;
    for (const char* Size : ScreenSizes)
    {
        FOAOptionRecord R;
        R.Type = EOAType::Enum;
        R.Name = ScreenSizeName;
        R.Value = FOAValue::MakeEnum(Size);
        Records.push_back(R);
    }
    for (const FIntegerOption& O : IntegerOptions)
    {
        FOAOptionRecord R;
        R.Type = EOAType::Int;
        R.Name = O.Name;
        R.Min = FOAValue::MakeInt(0);
        R.Max = FOAValue::MakeInt(O.Max);
        R.NumSteps = O.Steps;
        Records.push_back(R);
    }
    return Records;
}

void SendCurrentOptions()
{
    int32 Width = 0;
    int32 Height = 0;
    UBOOL bFullscreen = 0;
    // All three values must be present; otherwise no screen size is reported, rather than one
    // built from defaults.
    if (GConfig->GetInt(WindowSection, TEXT("StartupResolutionX"), Width, GEngineIni) &&
        GConfig->GetInt(WindowSection, TEXT("StartupResolutionY"), Height, GEngineIni) &&
        GConfig->GetBool(WindowSection, TEXT("StartupFullscreen"), bFullscreen, GEngineIni))
    {
        // Builds the listed form, such as W1280x720 for a window of 1280 by 720. A configured size
        // that is not in the list is left out of the answer.
        const std::string Text =
            std::string(bFullscreen ? "F" : "W") + std::to_string(Width) + "x" + std::to_string(Height);
        if (const char* Size = FindScreenSize(Text))
            SDK().AddOptionValue(ScreenSizeName, FOAValue::MakeEnum(Size));
    }
    if (!GEngine)
        return;
    // These values come from the live engine object, not from the ini file, so they need an
    // engine.
    for (const FIntegerOption& O : IntegerOptions)
        SDK().AddOptionValue(O.Name, FOAValue::MakeInt(GEngine->*O.Field));
}

void ApplyScreenSize(const FOAValue& Value)
{
    if (Value.Type != EOAType::Enum)
        return;
    // From here on the table's own spelling is used, so the parsing below can rely on a capital
    // first letter and a small x even when the harness wrote it differently.
    const char* Size = FindScreenSize(Value.Enum);
    if (!Size)
        return;
    // A listed text: a letter, the width, "x", the height.
    const std::string_view Text(Size);
    // In W1280x720 the x is at index 5, so the width is the 4 characters from index 1 and the
    // height starts at index 6.
    const size_t X = Text.find('x');
    const bool bFullscreen = Text[0] == 'F';
    const int32 Width = std::atoi(std::string(Text.substr(1, X - 1)).c_str());
    const int32 Height = std::atoi(std::string(Text.substr(X + 1)).c_str());
    // The configuration is written before the window is looked for, so the choice is kept even
    // when there is no window to resize.
    GConfig->SetInt(WindowSection, TEXT("StartupResolutionX"), Width, GEngineIni);
    GConfig->SetInt(WindowSection, TEXT("StartupResolutionY"), Height, GEngineIni);
    GConfig->SetBool(WindowSection, TEXT("StartupFullscreen"), bFullscreen, GEngineIni);
    // A running game window takes the new size at once.
    UGameEngine* GameEngine = Cast<UGameEngine>(GEngine);
    if (!GameEngine || !GameEngine->GameViewport || !GameEngine->GetClient())
        return;
    FGameClient* Client = GameEngine->GetClient();
    Client->ResizeWindow(Width, Height, bFullscreen);
    // The viewport takes the size the client reports after the resize, which need not be the
    // requested one.
    if (FViewport* Viewport = GameEngine->GetViewport())
        Viewport->SetSize(Client->GetSizeX(), Client->GetSizeY());
}

// An unknown name, a wrong type or a value out of range changes nothing and is not reported.
void ApplyOption(const FOANamedValue& Option)
{
    if (Option.Name == ScreenSizeName)
    {
        ApplyScreenSize(Option.Value);
        return;
    }
    for (const FIntegerOption& O : IntegerOptions)
    {
        if (Option.Name != O.Name)
            continue;
        // A negative value counts as too large.
        if (Option.Value.Type != EOAType::Int ||
            static_cast<uint32>(Option.Value.Int) > static_cast<uint32>(O.Max))
            return;
        // The ini value and the live field are set together, so that a later report of the current
        // options matches what was stored.
        GConfig->SetInt(EngineSection, O.Key, Option.Value.Int, GEngineIni);
        if (GEngine)
            GEngine->*O.Field = Option.Value.Int;
        return;
    }
}

void SetOptions()
{
    FOANamedValue Option;
    int32 Count = 0;
    while (SDK().GetNextOption(Option))
    {
        ApplyOption(Option);
        // The option that reaches the limit has already been applied when the loop stops.
        if (++Count == MaxOptionsPerSet)
        {
            GLog->Logf(NAME_Warning,
                       TEXT("OpenAutomate: more than %d options in one set; the rest are ignored"),
                       MaxOptionsPerSet);
            break;
        }
    }
    // Called once after the whole set instead of per option, and also when the set was empty.
    Game_ApplyEngineSettings();
}

void ServeNextCommand(FDriverState& S)
{
    FOACommand Command;
    if (!SDK().GetNextCommand(Command))
        return;
    switch (static_cast<EOACommandCode>(Command.Code))
    {
        case EOACommandCode::Exit:
            appRequestExit(false);
            break;
        case EOACommandCode::GetAllOptions:
            // Sends the records built when the harness connected.
            for (const FOAOptionRecord& R : S.Options)
                SDK().AddOption(R);
            break;
        case EOACommandCode::GetCurrentOptions:
            SendCurrentOptions();
            break;
        case EOACommandCode::SetOptions:
            SetOptions();
            break;
        case EOACommandCode::GetBenchmarks:
            SDK().AddBenchmark(BenchmarkName);
            break;
        case EOACommandCode::RunBenchmark:
            // A request for any other benchmark name is ignored, and the next tick fetches a new
            // command.
            if (Command.BenchmarkName == BenchmarkName)
                S.bRunRequested = true;
            break;
        default:
            break;
    }
}
} // namespace

// Takes the token after the first match and stops there. A switch that comes last leaves the text
// as it was, and finding the switch does not enable the driver by itself.
void OpenAutomate_ScanCommandLine(const TArray<FString>& Tokens)
{
    for (size_t I = 0; I < Tokens.size(); ++I)
    {
        if (Tokens[I].Equals(FString(TEXT("-openautomate"))))
        {
            if (I + 1 < Tokens.size())
                State().OptionText = Tokens[I + 1];
            return;
        }
    }
}

const FString& OpenAutomate_GetOptionText()
{
    return State().OptionText;
}

// Matters only until the harness is connected; the tick then goes by the active flag.
void OpenAutomate_SetEnabled(bool bEnabled)
{
    State().bEnabled = bEnabled;
}

bool OpenAutomate_IsRunRequested()
{
    return State().bRunRequested;
}

// The option text must be set before the first enabled tick. With an empty text that tick uses up
// the single attempt, and a text given later has no effect until a reset.
void OpenAutomate_Tick()
{
    FDriverState& S = State();
    if (S.bEnabled && !S.bInitTried)
    {
        S.bInitTried = true;
        FOAVersion Version;
        if (!S.OptionText.IsEmpty() && SDK().Init(appToCP932(S.OptionText), Version))
        {
            S.Options = BuildOptionRecords();
            S.bActive = true;
            GLog->Logf(NAME_Init, TEXT("OpenAutomate: harness connected (version %u.%u.%u.%u)"),
                       Version.Major, Version.Minor, Version.Custom, Version.Build);
        }
    }
    if (!S.bActive)
        return;
    // Fetching stops as soon as a run is requested, even before the benchmark begins, so the
    // harness cannot change options in between.
    if (!S.bRunRequested && !S.bInBenchmark)
        ServeNextCommand(S);
    if (S.bInBenchmark)
    {
        // Frames are numbered from 0 in each benchmark and stand in for a time value.
        SDK().DisplayFrame(static_cast<double>(S.FrameCounter));
        ++S.FrameCounter;
    }
}

// A second call during a benchmark is ignored, so it can neither restart the frame count nor
// announce another start.
void OpenAutomate_BeginBenchmark()
{
    FDriverState& S = State();
    if (S.bInBenchmark)
        return;
    S.bInBenchmark = true;
    S.FrameCounter = 0;
    SDK().StartBenchmark();
}

// Clearing the request along with the benchmark flag lets the next tick fetch commands again.
void OpenAutomate_EndBenchmark()
{
    FDriverState& S = State();
    if (!S.bInBenchmark)
        return;
    SDK().EndBenchmark();
    S.bInBenchmark = false;
    S.bRunRequested = false;
}

// Sends the score at once without checking for a connection or a running benchmark, so the right
// moment is up to the caller.
void OpenAutomate_SetScore(float FramesPerSecond)
{
    FDriverState& S = State();
    S.Score = static_cast<double>(FramesPerSecond);
    SDK().AddResultValue(ScoreName, FOAValue::MakeFloat(S.Score));
}

// The object must outlive its use here; nullptr goes back to the default client.
void OpenAutomate_SetSDK(FOpenAutomateSDK* InSDK)
{
    State().SDK = InSDK;
}

void OpenAutomate_Reset()
{
    // Saved first because the assignment below wipes the whole state. Afterwards the driver is
    // disabled and has no option text, so both must be set again before it can reconnect.
    FOpenAutomateSDK* Installed = State().SDK;
    State() = FDriverState();
    State().SDK = Installed;
}
