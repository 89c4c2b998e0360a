/*
 * Runs the OpenAutomate driver tick by tick against a scripted SDK and checks what it answers,
 * stores and applies. A test queues commands and options in the fake, then Start scans the command
 * line, enables the driver and runs the first tick, which both initialises the SDK and serves one
 * command. Results are read back from the fake's call log, the ini in a scratch directory, the
 * engine object and, in the window tests, the client and viewport. The driver, the config and the
 * engine pointer are global, so the fixture sets them up and clears them again around each test. A
 * benchmark has its own order: request, begin, one frame per tick, score, end.
 */
#include "Development/Src/QuorGame/Core/QuorOpenAutomate.h"

#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchtitle.h"

#include "Platform/Core/CodePage.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/GameClient.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/OpenAutomate/OpenAutomate.h"
#include "Platform/Win32/Display.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Records every call and answers from scripted queues.
class FFakeSDK : public FOpenAutomateSDK
{
public:
    // Fills the version even when told to fail, so the return value alone marks the failure.
    bool Init(const std::string& OptionText, FOAVersion& OutVersion) override
    {
        Calls.push_back("Init");
        InitText = OptionText;
        OutVersion = {1, 0, 0, 0};
        return bInitSucceeds;
    }
    // The call is logged before the queue is checked, so the count is of polls, including those
    // that find no command.
    bool GetNextCommand(FOACommand& Out) override
    {
        Calls.push_back("GetNextCommand");
        if (Commands.empty())
            return false;
        Out = Commands.front();
        Commands.pop_front();
        return true;
    }
    bool AddOption(const FOAOptionRecord& Option) override
    {
        Calls.push_back("AddOption");
        Options.push_back(Option);
        return true;
    }
    bool AddOptionValue(const std::string& Name, const FOAValue& Value) override
    {
        Calls.push_back("AddOptionValue");
        Values.push_back({Name, Value});
        return true;
    }
    bool GetNextOption(FOANamedValue& Out) override
    {
        Calls.push_back("GetNextOption");
        // Checked ahead of the queue, so with this set ToSet is ignored and the list never ends.
        if (bEndlessOptions)
        {
            Out = {"Gamma", FOAValue::MakeInt(1)};
            return true;
        }
        // False marks the end of the list, and that last poll is logged too: one queued option
        // gives two GetNextOption calls.
        if (ToSet.empty())
            return false;
        Out = ToSet.front();
        ToSet.pop_front();
        return true;
    }
    bool AddBenchmark(const std::string& Name) override
    {
        Calls.push_back("AddBenchmark");
        Benchmarks.push_back(Name);
        return true;
    }
    bool StartBenchmark() override
    {
        Calls.push_back("StartBenchmark");
        return true;
    }
    bool DisplayFrame(double Time) override
    {
        Calls.push_back("DisplayFrame");
        Frames.push_back(Time);
        return true;
    }
    bool AddResultValue(const std::string& Name, const FOAValue& Value) override
    {
        Calls.push_back("AddResultValue");
        Results.push_back({Name, Value});
        return true;
    }
    bool EndBenchmark() override
    {
        Calls.push_back("EndBenchmark");
        return true;
    }

    // Matches the whole name, so counting "AddOption" does not take in "AddOptionValue".
    int32 Count(const std::string& Name) const
    {
        return static_cast<int32>(std::count(Calls.begin(), Calls.end(), Name));
    }
    void Command(EOACommandCode Code, std::string Name = {})
    {
        // The code is stored as a plain number, which lets a test queue one that the driver does
        // not know, such as 9.
        Commands.push_back({static_cast<uint32>(Code), std::move(Name)});
    }

    bool bInitSucceeds = true;
    bool bEndlessOptions = false;
    std::string InitText;
    std::deque<FOACommand> Commands;
    // Handed out in order by GetNextOption while the driver serves a SetOptions command.
    std::deque<FOANamedValue> ToSet;
    // One log for every method, so comparing it whole checks the order of calls and also that no
    // other call was made.
    std::vector<std::string> Calls;
    std::vector<FOAOptionRecord> Options;
    // Current values sent through AddOptionValue; benchmark results are kept apart in Results.
    std::vector<FOANamedValue> Values;
    std::vector<std::string> Benchmarks;
    std::vector<double> Frames;
    std::vector<FOANamedValue> Results;
};

// The state that refused options must leave behind: 1280x720 windowed and a character bias of 3.
// The other integer settings have no key here, so a key that appears later was written by the
// driver.
constexpr const char* DefaultIni = "[WinDrv.WindowsClient]\n"
                                   "StartupResolutionX=1280\n"
                                   "StartupResolutionY=720\n"
                                   "StartupFullscreen=False\n"
                                   "[Engine.Engine]\n"
                                   "nSettingTexLodBiasChar=3\n";

// Gives each test a scratch directory with its own ini, a new engine object and a driver that has
// been reset. Tests that need another ini call WriteIni before Start.
class OpenAutomateDriverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Scratch.emplace();
        Root = Scratch->Path;
        fs::create_directories(Root / "Binaries");
        WriteIni(DefaultIni);
        // The base is Binaries because the ini path below climbs one level: "..\QuorGame\Config"
        // then lands in the scratch root, where WriteIni puts the file.
        GFileManager->SetBaseDir(FString::FromUtf8((Root / "Binaries").string()));
        GConfig->Reset();
        GEngineIni = TEXT("..\\QuorGame\\Config\\QuorEngine.ini");
        GIsGame = true;
        GIsRequestingExit = false;
        MakeEngine();
        // The driver gets the address of a fixture member, so TearDown has to take it back before
        // the fixture is destroyed.
        OpenAutomate_SetSDK(&SDK);
        OpenAutomate_Reset();
    }
    void TearDown() override
    {
        // Resets the driver while the fake is still registered, and only then removes the fake.
        OpenAutomate_Reset();
        OpenAutomate_SetSDK(nullptr);
        appSetTimeHooks({});
        // Cleared before StaticExit, so the global does not go on pointing at an engine object
        // that has been torn down.
        GEngine = nullptr;
        UObject::StaticExit();
        GIsGame = false;
        GIsRequestingExit = false;
        GConfig->Reset();
        GEngineIni = FString();
        GFileManager->SetBaseDir(FString());
        // Last, because the config and the file manager refer to this directory until the lines
        // above reset them.
        Scratch.reset();
    }

    void MakeEngine()
    {
        GEngine = ConstructObject<UGameEngine>();
        GEngine->AddToRoot();
        // Set by hand to agree with DefaultIni, so that the object and the ini start from the same
        // value.
        GEngine->nSettingTexLodBiasChar = 3;
    }
    void WriteIni(const std::string& Text)
    {
        fs::create_directories(Root / "QuorGame" / "Config");
        std::ofstream(Root / "QuorGame" / "Config" / "QuorEngine.ini", std::ios::binary) << Text;
        // Drops what the config holds, so the next lookup sees the new text and not values from
        // the file it replaced.
        GConfig->Reset();
    }
    // The option text, enabled, and the first tick (which initialises).
    void Start(const char* Option = "/tmp/oa.sock")
    {
        // The scan only records the option text; without the enable that follows, the tick would
        // make no SDK call.
        OpenAutomate_ScanCommandLine({TEXT("Vendrake"), TEXT("-openautomate"), FString::FromUtf8(Option)});
        OpenAutomate_SetEnabled(true);
        OpenAutomate_Tick();
    }
    // Keeps a missing key apart from a stored 0, which is a valid setting.
    std::optional<int32> IniInt(const TCHAR* Section, const TCHAR* Key)
    {
        int32 V = 0;
        return GConfig->GetInt(Section, Key, V, GEngineIni) ? std::optional<int32>(V) : std::nullopt;
    }
    std::optional<bool> IniBool(const TCHAR* Section, const TCHAR* Key)
    {
        UBOOL V = 0;
        return GConfig->GetBool(Section, Key, V, GEngineIni) ? std::optional<bool>(V != 0) : std::nullopt;
    }

    // Optional so that TearDown can choose when the directory goes, instead of leaving it to the
    // order in which members are destroyed.
    std::optional<FTestScratchDir> Scratch;
    fs::path Root;
    FFakeSDK SDK;
};
} // namespace

namespace
{
struct FScanCase
{
    // Becomes the last part of the test's name, so it must be unique within the suite and valid in
    // a test name, without spaces.
    const char* Name;
    std::vector<const char*> Tokens;
    const char* Expected;
};

// GoogleTest finds this through the type's namespace and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const FScanCase& C, std::ostream* Os)
{
    *Os << C.Name;
}

class OpenAutomateScanTest : public OpenAutomateDriverTest, public ::testing::WithParamInterface<FScanCase>
{
};
} // namespace

TEST_P(OpenAutomateScanTest, TakesTheTokenAfterTheSwitch)
{
    TArray<FString> Tokens;
    for (const char* T : GetParam().Tokens)
        Tokens.push_back(FString::FromUtf8(T));
    OpenAutomate_ScanCommandLine(Tokens);
    EXPECT_EQ(OpenAutomate_GetOptionText().ToUtf8(), GetParam().Expected);
}

// The switch matches in any case but needs its dash, and the token straight after it is taken
// whatever it looks like. Later tokens such as "BENCHMARK" are left alone, and a second switch
// does not replace the first one's text.
INSTANTIATE_TEST_SUITE_P(
    Tokens, OpenAutomateScanTest,
    ::testing::Values(
        FScanCase{"AfterTheSwitch", {"Vendrake", "-openautomate", "/tmp/s", "BENCHMARK"}, "/tmp/s"},
        FScanCase{"SwitchInAnyCase", {"Vendrake", "-OpenAutomate", "h:1"}, "h:1"},
        FScanCase{"SwitchLastLeavesItEmpty", {"Vendrake", "-openautomate"}, ""},
        FScanCase{"NoSwitch", {"Vendrake", "openautomate", "x"}, ""},
        FScanCase{"FirstSwitchWins", {"-openautomate", "a", "-openautomate", "b"}, "a"}),
    [](const ::testing::TestParamInfo<FScanCase>& Info) { return std::string(Info.param.Name); });

TEST_F(OpenAutomateDriverTest, NothingHappensUntilEnabledAndInitIsTriedOnce)
{
    OpenAutomate_ScanCommandLine({TEXT("-openautomate"), TEXT("/tmp/oa.sock")});
    OpenAutomate_Tick();
    EXPECT_TRUE(SDK.Calls.empty());

    SDK.bInitSucceeds = false;
    // Queued so that a driver that carried on after the failure would show up as a GetNextCommand
    // in the log.
    SDK.Command(EOACommandCode::GetBenchmarks);
    OpenAutomate_SetEnabled(true);
    // Three ticks but one Init: the attempt is not repeated on later ticks.
    for (int32 I = 0; I < 3; ++I)
        OpenAutomate_Tick();
    // A failed initialisation leaves the driver inactive for good.
    EXPECT_EQ(SDK.Calls, (std::vector<std::string>{"Init"}));
    EXPECT_EQ(SDK.InitText, "/tmp/oa.sock");
}

TEST_F(OpenAutomateDriverTest, EmptyOptionTextNeverInitialises)
{
    OpenAutomate_ScanCommandLine({TEXT("Vendrake"), TEXT("-openautomate")});
    OpenAutomate_SetEnabled(true);
    OpenAutomate_Tick();
    OpenAutomate_Tick();
    EXPECT_TRUE(SDK.Calls.empty());
}

TEST_F(OpenAutomateDriverTest, OptionTextReachesTheSdkInTheNarrowCodePage)
{
    // The kana matter: plain ASCII has the same bytes in UTF-8 and in code page 932, so an ASCII
    // path could not show which encoding was sent.
    const FString Text = FString::FromUtf8("/tmp/ベンチ.sock");
    OpenAutomate_ScanCommandLine({TEXT("-openautomate"), Text});
    OpenAutomate_SetEnabled(true);
    OpenAutomate_Tick();
    EXPECT_EQ(SDK.InitText, appToCP932(Text));
}

TEST_F(OpenAutomateDriverTest, AllOptionsAreTheScreenSizesThenTheSixIntegers)
{
    SDK.Command(EOACommandCode::GetAllOptions);
    Start();
    // 13 windowed and 12 full screen sizes make 25 records, and the six integers bring it to 31.
    // 640x360 is offered only as a window.
    ASSERT_EQ(SDK.Options.size(), 31u);
    const std::vector<std::string> Sizes = {
        "W1280x720",  "W640x360",   "W640x480",   "W800x480",   "W800x600",   "W960x720",   "W1024x768",
        "W1152x720",  "W1280x1024", "W1600x1200", "W1680x1050", "W1920x1080", "W1920x1200", "F640x480",
        "F800x480",   "F800x600",   "F960x720",   "F1024x768",  "F1152x720",  "F1280x720",  "F1280x1024",
        "F1600x1200", "F1680x1050", "F1920x1080", "F1920x1200"};
    for (size_t I = 0; I < Sizes.size(); ++I)
    {
        EXPECT_EQ(SDK.Options[I].Type, EOAType::Enum);
        EXPECT_EQ(SDK.Options[I].Name, "ScreenSize");
        EXPECT_EQ(SDK.Options[I].Value, FOAValue::MakeEnum(Sizes[I]));
    }
    struct FInt
    {
        const char* Name;
        int32 Max;
    };
    const std::vector<FInt> Ints = {{"TextureLODBiasChar", 6}, {"TextureLODBiasWorld", 6},
                                    {"TextureLODBiasEtc", 6},  {"TextureLODBiasShadow", 6},
                                    {"CharModelLOD", 9},       {"FieldCharClip", 9}};
    for (size_t I = 0; I < Ints.size(); ++I)
    {
        // The integer records follow straight after the sizes, so the first one is at index 25.
        const FOAOptionRecord& R = SDK.Options[Sizes.size() + I];
        EXPECT_EQ(R.Type, EOAType::Int);
        EXPECT_EQ(R.Name, Ints[I].Name);
        EXPECT_EQ(R.Min, FOAValue::MakeInt(0));
        EXPECT_EQ(R.Max, FOAValue::MakeInt(Ints[I].Max));
        // Steps count the gaps between values: 0 to 6 is seven values but six steps.
        EXPECT_EQ(R.NumSteps, Ints[I].Max);
    }
}

namespace
{
struct FCurrentCase
{
    const char* Name;
    // Replaces the whole default ini. None of the cases has an [Engine.Engine] section, so the
    // integers that are sent must come from the engine object.
    const char* Ini;
    bool bEngine;
    // Empty when no ScreenSize value may be sent.
    std::optional<std::string> ScreenSize;
};

void PrintTo(const FCurrentCase& C, std::ostream* Os)
{
    *Os << C.Name;
}

class OpenAutomateCurrentTest : public OpenAutomateDriverTest,
                                public ::testing::WithParamInterface<FCurrentCase>
{
};
} // namespace

// The size is built from the start-up keys and the integers are read from the engine object, so
// either half can be absent without stopping the other.
TEST_P(OpenAutomateCurrentTest, SendsTheValuesThatExist)
{
    const FCurrentCase& C = GetParam();
    WriteIni(C.Ini);
    if (!C.bEngine)
        GEngine = nullptr;
    else
        GEngine->nSettingFieldCharModelClipLevel = 7;
    SDK.Command(EOACommandCode::GetCurrentOptions);
    Start();

    std::vector<FOANamedValue> Expected;
    if (C.ScreenSize)
        Expected.push_back({"ScreenSize", FOAValue::MakeEnum(*C.ScreenSize)});
    if (C.bEngine)
    {
        for (const char* Name : {"TextureLODBiasChar", "TextureLODBiasWorld", "TextureLODBiasEtc",
                                 "TextureLODBiasShadow", "CharModelLOD"})
            Expected.push_back({Name, FOAValue::MakeInt(std::string(Name) == "TextureLODBiasChar" ? 3 : 0)});
        Expected.push_back({"FieldCharClip", FOAValue::MakeInt(7)});
    }
    EXPECT_EQ(SDK.Values, Expected);
}

// 800x600 with full screen true becomes "F800x600". 1000x700 is not a listed size, so it is left
// out and not rounded to a neighbour. With the full screen key missing the size is left out as
// well; the driver does not assume a window.
INSTANTIATE_TEST_SUITE_P(
    Settings, OpenAutomateCurrentTest,
    ::testing::Values(FCurrentCase{"Windowed",
                                   "[WinDrv.WindowsClient]\nStartupResolutionX=1920\nStartupResolutionY="
                                   "1080\nStartupFullscreen=False\n",
                                   true, "W1920x1080"},
                      FCurrentCase{"FullScreen",
                                   "[WinDrv.WindowsClient]\nStartupResolutionX=800\nStartupResolutionY="
                                   "600\nStartupFullscreen=True\n",
                                   true, "F800x600"},
                      FCurrentCase{"UnlistedSize",
                                   "[WinDrv.WindowsClient]\nStartupResolutionX=1000\nStartupResolutionY="
                                   "700\nStartupFullscreen=False\n",
                                   true, std::nullopt},
                      FCurrentCase{
                          "KeyMissing",
                          "[WinDrv.WindowsClient]\nStartupResolutionX=1280\nStartupResolutionY=720\n", true,
                          std::nullopt},
                      FCurrentCase{"NoEngineObjectYet",
                                   "[WinDrv.WindowsClient]\nStartupResolutionX=1280\nStartupResolutionY="
                                   "720\nStartupFullscreen=False\n",
                                   false, "W1280x720"}),
    [](const ::testing::TestParamInfo<FCurrentCase>& Info) { return std::string(Info.param.Name); });

namespace
{
struct FSetCase
{
    const char* Name;
    // The one option queued for the driver; the fields below describe the ini after it was
    // accepted or refused.
    FOANamedValue Option;
    // The ini afterwards: [WinDrv.WindowsClient] X, Y, full screen; [Engine.Engine] the key below.
    int32 X;
    int32 Y;
    bool bFullscreen;
    // The size cases name the character bias here, to show that a change of size leaves it at 3.
    const TCHAR* Key;
    int32 KeyValue;
};

void PrintTo(const FSetCase& C, std::ostream* Os)
{
    *Os << C.Name;
}

class OpenAutomateSetTest : public OpenAutomateDriverTest, public ::testing::WithParamInterface<FSetCase>
{
};

FOANamedValue Int(const char* Name, int32 V)
{
    return {Name, FOAValue::MakeInt(V)};
}
FOANamedValue Enum(const char* Name, const char* V)
{
    return {Name, FOAValue::MakeEnum(V)};
}
} // namespace

// A refused option is skipped without a trace: the ini keeps its defaults and the driver still
// goes on to ask for the next option.
TEST_P(OpenAutomateSetTest, AcceptsOnlyListedValuesOfTheRightType)
{
    const FSetCase& C = GetParam();
    SDK.Command(EOACommandCode::SetOptions);
    SDK.ToSet.push_back(C.Option);
    Start();
    // One call returns the option and the second gets false, which ends the list.
    EXPECT_EQ(SDK.Count("GetNextOption"), 2);
    EXPECT_EQ(IniInt(TEXT("WinDrv.WindowsClient"), TEXT("StartupResolutionX")), C.X);
    EXPECT_EQ(IniInt(TEXT("WinDrv.WindowsClient"), TEXT("StartupResolutionY")), C.Y);
    EXPECT_EQ(IniBool(TEXT("WinDrv.WindowsClient"), TEXT("StartupFullscreen")), C.bFullscreen);
    // A missing key is shown as -100, which lies outside every option's range and so cannot be
    // mistaken for a stored value.
    EXPECT_EQ(IniInt(TEXT("Engine.Engine"), C.Key).value_or(-100), C.KeyValue);
}

// The limits are inclusive: for the character bias 0 and 6 are stored, while -1 and 7 leave the 3
// in place. Case counts for option names but not for size values: "f1024x768" is accepted and
// "screensize" refused. The type must match as well, so the enum "5" does not set an integer
// option. Refused options whose key was not in the ini do not create it, hence the -100.
INSTANTIATE_TEST_SUITE_P(Options, OpenAutomateSetTest,
                         ::testing::Values(FSetCase{"WindowedSize", Enum("ScreenSize", "W1920x1080"), 1920,
                                                    1080, false, TEXT("nSettingTexLodBiasChar"), 3},
                                           FSetCase{"FullScreenSize", Enum("ScreenSize", "F800x600"), 800,
                                                    600, true, TEXT("nSettingTexLodBiasChar"), 3},
                                           FSetCase{"SizeInOtherCase", Enum("ScreenSize", "f1024x768"), 1024,
                                                    768, true, TEXT("nSettingTexLodBiasChar"), 3},
                                           FSetCase{"UnlistedSize", Enum("ScreenSize", "W1000x700"), 1280,
                                                    720, false, TEXT("nSettingTexLodBiasChar"), 3},
                                           FSetCase{"SizeOfWrongType", Int("ScreenSize", 1920), 1280, 720,
                                                    false, TEXT("nSettingTexLodBiasChar"), 3},
                                           FSetCase{"NameInOtherCase", Enum("screensize", "W800x600"), 1280,
                                                    720, false, TEXT("nSettingTexLodBiasChar"), 3},
                                           FSetCase{"IntegerAtItsMaximum", Int("TextureLODBiasChar", 6), 1280,
                                                    720, false, TEXT("nSettingTexLodBiasChar"), 6},
                                           FSetCase{"IntegerZero", Int("TextureLODBiasChar", 0), 1280, 720,
                                                    false, TEXT("nSettingTexLodBiasChar"), 0},
                                           FSetCase{"IntegerAboveItsMaximum", Int("TextureLODBiasChar", 7),
                                                    1280, 720, false, TEXT("nSettingTexLodBiasChar"), 3},
                                           FSetCase{"NegativeInteger", Int("TextureLODBiasChar", -1), 1280,
                                                    720, false, TEXT("nSettingTexLodBiasChar"), 3},
                                           FSetCase{"IntegerOfWrongType", Enum("TextureLODBiasChar", "5"),
                                                    1280, 720, false, TEXT("nSettingTexLodBiasChar"), 3},
                                           FSetCase{"ShadowBias", Int("TextureLODBiasShadow", 2), 1280, 720,
                                                    false, TEXT("nSettingTexLodBiasShadow"), 2},
                                           FSetCase{"ModelLevelUpToNine", Int("CharModelLOD", 9), 1280, 720,
                                                    false, TEXT("nSettingFieldCharModelLodLevel"), 9},
                                           FSetCase{"ClipLevelAboveNine", Int("FieldCharClip", 10), 1280, 720,
                                                    false, TEXT("nSettingFieldCharModelClipLevel"), -100},
                                           FSetCase{"UnknownOption", Int("Gamma", 2), 1280, 720, false,
                                                    TEXT("Gamma"), -100}),
                         [](const ::testing::TestParamInfo<FSetCase>& Info)
                         { return std::string(Info.param.Name); });

TEST_F(OpenAutomateDriverTest, SetIntegersReachTheEngineAndTakeEffect)
{
    SDK.Command(EOACommandCode::SetOptions);
    // The third option is above its maximum of 6. It is refused alone: the two before it still
    // take effect and the world bias stays 0.
    SDK.ToSet = {Int("TextureLODBiasChar", 5), Int("FieldCharClip", 4), Int("TextureLODBiasWorld", 9)};
    Start();
    EXPECT_EQ(GEngine->nSettingTexLodBiasChar, 5);
    EXPECT_EQ(GEngine->nSettingFieldCharModelClipLevel, 4);
    EXPECT_EQ(GEngine->nSettingTexLodBiasWorld, 0);
    // The engine settings were applied afterwards: character textures follow the new bias.
    const FTextureLODGroup* Group = GEngine->FindTextureLODGroup(FName(TEXT("TEXTUREGROUP_Character")));
    ASSERT_NE(Group, nullptr);
    // With the setting at 5 the group's bias must be 3 - 5 = -2, so storing the number in the
    // engine object is not enough to pass.
    EXPECT_EQ(Group->LODBias, 3 - 5);
}

// An integer option does not need the engine: with none present the value still reaches the ini.
TEST_F(OpenAutomateDriverTest, SetWithoutEngineObjectWritesTheIni)
{
    GEngine = nullptr;
    SDK.Command(EOACommandCode::SetOptions);
    SDK.ToSet = {Int("CharModelLOD", 2)};
    Start();
    EXPECT_EQ(IniInt(TEXT("Engine.Engine"), TEXT("nSettingFieldCharModelLodLevel")), 2);
}

TEST_F(OpenAutomateDriverTest, EndlessOptionListIsCutOff)
{
    SDK.bEndlessOptions = true;
    SDK.Command(EOACommandCode::SetOptions);
    Start();
    // The driver stops asking after 256 options, so a list without an end cannot hold up the tick.
    // The name "Gamma" is unknown, so refused options count towards the limit too.
    EXPECT_EQ(SDK.Count("GetNextOption"), 256);
}

// Each tick takes one command, so the ticks can be matched to the queue: Start serves
// GetBenchmarks, the next three take RunApp, code 9 and "BNC", and the fifth takes "bnc" and
// requests the run. Exit stays queued until the benchmark has ended.
TEST_F(OpenAutomateDriverTest, CommandSequenceRunsTheBenchmarkAndExits)
{
    SDK.Command(EOACommandCode::GetBenchmarks);
    SDK.Command(EOACommandCode::RunApp);
    SDK.Command(static_cast<EOACommandCode>(9));
    SDK.Command(EOACommandCode::RunBenchmark, "BNC");
    SDK.Command(EOACommandCode::RunBenchmark, "bnc");
    SDK.Command(EOACommandCode::Exit);
    Start();
    EXPECT_EQ(SDK.Benchmarks, (std::vector<std::string>{"bnc"}));
    for (int32 I = 0; I < 3; ++I)
        OpenAutomate_Tick();
    // Unknown codes and another name than "bnc" do nothing.
    EXPECT_FALSE(OpenAutomate_IsRunRequested());
    OpenAutomate_Tick();
    EXPECT_TRUE(OpenAutomate_IsRunRequested());

    // No command is fetched while a run is requested or running.
    const int32 Fetched = SDK.Count("GetNextCommand");
    // The run is requested but not begun, so this tick fetches no command and reports no frame;
    // the first frame time is still 0.0 below.
    OpenAutomate_Tick();
    OpenAutomate_BeginBenchmark();
    // A second begin is ignored, as is the second end further down, so the SDK sees one start and
    // one end.
    OpenAutomate_BeginBenchmark();
    for (int32 I = 0; I < 3; ++I)
        OpenAutomate_Tick();
    EXPECT_EQ(SDK.Count("GetNextCommand"), Fetched);
    EXPECT_EQ(SDK.Count("StartBenchmark"), 1);
    // The time goes up by 1.0 with each tick of the running benchmark, starting from 0.0.
    EXPECT_EQ(SDK.Frames, (std::vector<double>{0.0, 1.0, 2.0}));

    OpenAutomate_SetScore(59.5f);
    OpenAutomate_EndBenchmark();
    OpenAutomate_EndBenchmark();
    EXPECT_EQ(SDK.Count("EndBenchmark"), 1);
    // 59.5 is exact in both float and double, so the score can be compared for equality after the
    // conversion.
    EXPECT_EQ(SDK.Results, (std::vector<FOANamedValue>{{"Score", FOAValue::MakeFloat(59.5)}}));
    // Ending the benchmark clears the request, which lets the driver fetch commands again.
    EXPECT_FALSE(OpenAutomate_IsRunRequested());
    EXPECT_FALSE(GIsRequestingExit);

    // Fetches the Exit that has waited in the queue since before the run. The frame count stays at
    // three, so this tick no longer reports a frame.
    OpenAutomate_Tick();
    EXPECT_TRUE(GIsRequestingExit);
    EXPECT_EQ(SDK.Frames.size(), 3u);
}

// Start is not called, so there is no Init. Begin, score and end are passed on regardless, but the
// tick between them adds no DisplayFrame. The full log also fixes the order: the score arrives
// before the end.
TEST_F(OpenAutomateDriverTest, BenchmarkOutsideASessionStillTellsTheSdkButNotifiesNoFrames)
{
    OpenAutomate_BeginBenchmark();
    OpenAutomate_Tick();
    OpenAutomate_SetScore(30.0f);
    OpenAutomate_EndBenchmark();
    EXPECT_EQ(SDK.Calls, (std::vector<std::string>{"StartBenchmark", "AddResultValue", "EndBenchmark"}));
}

// The game's links: the benchmark title switches the driver on and starts a
// requested run; the measurement begins it, sends the score and ends it.
TEST_F(OpenAutomateDriverTest, TheTitleAndTheMeasurementDriveARequestedRun)
{
    Game_InstallFieldLinks();
    const FDaxBenchtitleLinks& Title = DaxBenchtitle_GetLinks();
    const FDaxMenuInfoLinks& Info = DaxMenuInfo_GetLinks();
    // Asserted and not just expected, because the links are called below and the test cannot go on
    // with an unset one.
    ASSERT_TRUE(Title.SetDriverEnabled && Title.IsRunRequested);
    ASSERT_TRUE(Info.StartHarnessBenchmark && Info.AddHarnessScore && Info.EndHarnessBenchmark);
    SDK.Command(EOACommandCode::RunBenchmark, "bnc");
    SDK.Command(EOACommandCode::Exit);
    OpenAutomate_ScanCommandLine({TEXT("-openautomate"), TEXT("/tmp/oa.sock")});

    // Before the title is reached nothing is served.
    for (int32 I = 0; I < 3; ++I)
        OpenAutomate_Tick();
    EXPECT_EQ(SDK.Count("Init"), 0);
    EXPECT_FALSE(Title.IsRunRequested());

    Title.SetDriverEnabled(true);
    // One tick is enough to initialise and to take the run command; the Exit behind it waits until
    // the run is over.
    OpenAutomate_Tick();
    EXPECT_TRUE(Title.IsRunRequested());
    Info.StartHarnessBenchmark();
    for (int32 I = 0; I < 4; ++I)
        OpenAutomate_Tick();
    // The score goes in before the end, the same order in which the measurement uses these links.
    Info.AddHarnessScore(40.0f);
    Info.EndHarnessBenchmark();
    EXPECT_EQ(SDK.Frames.size(), 4u);
    ASSERT_EQ(SDK.Results.size(), 1u);
    EXPECT_DOUBLE_EQ(SDK.Results[0].Value.Float, 40.0);
    EXPECT_FALSE(Title.IsRunRequested());
    OpenAutomate_Tick();
    EXPECT_TRUE(GIsRequestingExit);
}

namespace
{
// The engine initialised headless: a game client and a game viewport on an
// empty start map.
class OpenAutomateWindowTest : public OpenAutomateDriverTest
{
protected:
    void SetUp() override
    {
        // The base comes first: the engine's Init below needs the engine object, the ini and the
        // base directory that it sets up.
        OpenAutomateDriverTest::SetUp();
        // Has to precede Init, which creates the client, so that no real window is opened.
        appForceHeadless(true);
        fs::create_directories(Root / "QuorGame" / "Maps");
        // The temporary stream creates the file and closes it at once, leaving an empty map for
        // StartMap to name.
        std::ofstream(Root / "QuorGame" / "Maps" / "Start.umap", std::ios::binary);
        Game()->StartMap = TEXT("Start");
        Game()->Init();
        // Later code uses the client and the viewport without checking them, so a failed start
        // stops the test here.
        ASSERT_NE(Game()->GetClient(), nullptr);
        ASSERT_NE(Game()->GameViewport, nullptr);
        ASSERT_FALSE(GIsRequestingExit);
    }
    void TearDown() override
    {
        // PreExit needs the engine, so it runs before the base TearDown clears GEngine. TearDown
        // also runs after a failed assertion in SetUp, hence the check.
        if (GEngine)
            Game()->PreExit();
        appForceHeadless(false);
        OpenAutomateDriverTest::TearDown();
    }

    static UGameEngine* Game() { return Cast<UGameEngine>(GEngine); }
    // Sets the options and runs the tick that serves the command.
    void SetOptions(std::vector<FOANamedValue> Options)
    {
        SDK.Command(EOACommandCode::SetOptions);
        // Replaces whatever was queued, so the single command serves exactly this list.
        SDK.ToSet.assign(Options.begin(), Options.end());
        Start();
    }
};

struct FWindowCase
{
    const char* Name;
    FOANamedValue Option;
    // Size and mode expected afterwards, for the client, the viewport and the ini alike. Where the
    // option is refused these are the 1280x720 windowed defaults.
    int32 X;
    int32 Y;
    bool bFullscreen;
    bool bResized; // a resize line is logged
};

void PrintTo(const FWindowCase& C, std::ostream* Os)
{
    *Os << C.Name;
}

class OpenAutomateWindowSizeTest : public OpenAutomateWindowTest,
                                   public ::testing::WithParamInterface<FWindowCase>
{
};
} // namespace

TEST_P(OpenAutomateWindowSizeTest, ScreenSizeResizesTheRunningWindowAtOnce)
{
    const FWindowCase& C = GetParam();
    // Capture starts after SetUp, so a line logged while the engine started is not counted.
    FLogCapture Log(NAME_Log);
    SetOptions({C.Option});
    const FGameClient* Client = Game()->GetClient();
    EXPECT_EQ(Client->GetSizeX(), C.X);
    EXPECT_EQ(Client->GetSizeY(), C.Y);
    EXPECT_EQ(Client->IsFullscreen(), C.bFullscreen);
    // The game's view follows the window.
    EXPECT_EQ(Game()->GetViewport()->GetSizeX(), C.X);
    EXPECT_EQ(Game()->GetViewport()->GetSizeY(), C.Y);
    // For F800x600 the line is "Window resized to 800x600 full screen (headless)". Where nothing
    // may change the text is built from 1280x720, so even a resize to the size the window already
    // has would fail the case.
    EXPECT_EQ(Log.Count(std::string("Window resized to ") + std::to_string(C.X) + "x" + std::to_string(C.Y) +
                        (C.bFullscreen ? " full screen" : " windowed") + " (headless)"),
              C.bResized ? 1 : 0)
        << Log.All();
    // The start-up keys are written as before.
    EXPECT_EQ(IniInt(TEXT("WinDrv.WindowsClient"), TEXT("StartupResolutionX")), C.X);
    EXPECT_EQ(IniBool(TEXT("WinDrv.WindowsClient"), TEXT("StartupFullscreen")), C.bFullscreen);
}

// The refused cases differ in cause: a size that is not listed, a size sent as an integer, and a
// valid option that has nothing to do with the window.
INSTANTIATE_TEST_SUITE_P(
    Sizes, OpenAutomateWindowSizeTest,
    ::testing::Values(
        FWindowCase{"Windowed", Enum("ScreenSize", "W1920x1080"), 1920, 1080, false, true},
        FWindowCase{"FullScreen", Enum("ScreenSize", "F800x600"), 800, 600, true, true},
        FWindowCase{"UnlistedSizeLeavesTheWindow", Enum("ScreenSize", "W1000x700"), 1280, 720, false, false},
        FWindowCase{"WrongTypeLeavesTheWindow", Int("ScreenSize", 1920), 1280, 720, false, false},
        FWindowCase{"IntegerOptionLeavesTheWindow", Int("TextureLODBiasChar", 2), 1280, 720, false, false}),
    [](const ::testing::TestParamInfo<FWindowCase>& Info) { return std::string(Info.param.Name); });

// Both sizes arrive in one command and are applied in order, so the last one stands. Going from
// full screen to a window also shows that the mode is changed back and not only the size.
TEST_F(OpenAutomateWindowTest, SuccessiveSizesEachTakeEffect)
{
    SetOptions({Enum("ScreenSize", "F1024x768"), Enum("ScreenSize", "W640x360")});
    EXPECT_EQ(Game()->GetClient()->GetSizeX(), 640);
    EXPECT_EQ(Game()->GetClient()->GetSizeY(), 360);
    EXPECT_FALSE(Game()->GetClient()->IsFullscreen());
}

TEST_F(OpenAutomateWindowTest, WithoutAGameViewportOnlyTheIniChanges)
{
    // Only the engine's pointer is cleared; the client and its viewport still exist and are read
    // below to show that they keep 1280.
    Game()->GameViewport = nullptr;
    SetOptions({Enum("ScreenSize", "W1920x1080")});
    EXPECT_EQ(Game()->GetClient()->GetSizeX(), 1280);
    EXPECT_EQ(Game()->GetViewport()->GetSizeX(), 1280);
    // The ini is written even though no resize took place.
    EXPECT_EQ(IniInt(TEXT("WinDrv.WindowsClient"), TEXT("StartupResolutionX")), 1920);
}
