/*
 * Checks the engine object and the platform services around it without running the engine loop.
 * The engine tests construct a UGameEngine on top of the scratch tree, whose ini files feed its
 * settings, and then look at its fields, at the saved ini text or at GIsRequestingExit after a
 * console command. The remaining tests set an environment variable or a language and compare what
 * the desktop size and localisation functions return. Much of this state is global to the process,
 * so the fixtures restore it after each test, and tests that rewrite an ini file must reset
 * GConfig before they construct the next engine.
 */
#include "EngineTestTree.h"

#include "Platform/Engine/GameClient.h"
#include "Platform/Engine/Localization.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace
{
// Adds the class system and the ini files to the scratch tree, which is what
// ConstructObject<UGameEngine> needs in these tests.
class EngineObjectTest : public FEngineTreeTest
{
protected:
    void SetUp() override
    {
        // The base goes first because it points the file manager and GConfig at the scratch tree;
        // initialising the ini files earlier would work on whatever directory was set before.
        // Classes are registered before StaticInitClasses runs.
        FEngineTreeTest::SetUp();
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        ASSERT_TRUE(appInitIniFiles(false));
    }
    void TearDown() override
    {
        // With GEngine null the base TearDown skips GEngineLoop.Exit, as these tests never started
        // the loop. Clearing it before the collection also means that the global no longer points
        // at an engine the collector may free. The base comes last, since it takes the tree away.
        GEngine = nullptr;
        UObject::CollectGarbage();
        FEngineTreeTest::TearDown();
    }
};

TEST_F(EngineObjectTest, SettingsAreReadFromTheEngineIni)
{
    Write("QuorGame/Config/QuorEngine.ini", "[Engine.Engine]\n"
                                            "nSettingFrameRateLimit=2\n"
                                            "nSettingTexLodBiasShadow=5\n"
                                            "nSettingInputKeyboardType=4\n"
                                            "bSettingNonActivePause=True\n"
                                            "bSettingBattleVoiceEnable=False\n"
                                            "bSettingFieldUseEffectLight=True\n"
                                            "[Engine.GameEngine]\n"
                                            "MaxTickRate=45.5\n");
    // SetUp has already initialised the ini files, so the config is reset to make the next engine
    // read the text just written instead of values held in memory.
    GConfig->Reset();
    UGameEngine* Engine = ConstructObject<UGameEngine>();
    ASSERT_NE(Engine, nullptr);
    EXPECT_EQ(Engine->nSettingFrameRateLimit, 2);
    EXPECT_EQ(Engine->nSettingTexLodBiasShadow, 5);
    EXPECT_EQ(Engine->nSettingInputKeyboardType, 4);
    EXPECT_EQ(Engine->nSettingBattleEffectLevel, 0); // absent
    EXPECT_TRUE(Engine->bSettingNonActivePause);
    EXPECT_FALSE(Engine->bSettingBattleVoiceEnable);
    EXPECT_TRUE(Engine->bSettingFieldUseEffectLight);
    EXPECT_FALSE(Engine->bSettingBattleCharLodForceLow);
    // The rate stands under [Engine.GameEngine] and the settings under [Engine.Engine], so one
    // UGameEngine has to gather values from both sections. The literal 45.5 is exact in binary, so
    // no rounding enters the comparison.
    EXPECT_FLOAT_EQ(Engine->GetMaxTickRate(0.01f), 45.5f);
}

TEST_F(EngineObjectTest, SettingsRoundTripThroughSaveConfig)
{
    UGameEngine* Engine = ConstructObject<UGameEngine>();
    ASSERT_NE(Engine, nullptr);
    // The values are picked to differ from one another or from the defaults. All six flags are the
    // opposite of what DefaultIniGivesEveryBitOfTheOptionWord expects, and the shadow bias goes
    // from 4 to 0, so a flag that was not saved would come back with its default and fail below.
    Engine->nExSettingDefaultLangType = 3;
    Engine->nSettingInputKeyboardType = 5;
    Engine->nSettingFrameRateLimit = 1;
    Engine->nSettingTexLodBiasChar = 6;
    Engine->nSettingTexLodBiasWorld = 1;
    Engine->nSettingTexLodBiasEtc = 2;
    Engine->nSettingTexLodBiasShadow = 0;
    Engine->nSettingBattleShadowResoLevel = 3;
    Engine->nSettingBattleEffectLevel = 2;
    Engine->nSettingFieldCharModelLodLevel = 9;
    Engine->nSettingFieldCharModelClipLevel = 7;
    Engine->nSettingInputDeviceType = 2;
    Engine->bSettingNonActivePause = 0;
    Engine->bSettingBattleVoiceEnable = 0;
    Engine->bSettingBattleUseEffectLight = 0;
    Engine->bSettingBattleCharLodForceLow = 1;
    Engine->bSettingBattlePostProcessEnable = 0;
    Engine->bSettingFieldUseEffectLight = 0;
    Engine->SaveConfig();

    // Looks at the file on disk, not at GConfig, to prove that SaveConfig wrote it. The LocalMap
    // check guards against a save that replaces the whole file with the engine's own keys.
    const std::string Ini = Read("QuorGame/Config/QuorEngine.ini");
    EXPECT_NE(Ini.find("nSettingTexLodBiasChar=6"), std::string::npos) << Ini;
    EXPECT_NE(Ini.find("LocalMap=BEN_0000_MP0.umap"), std::string::npos); // other keys kept

    // Without this reset the second engine could be served from memory, and the test would pass
    // even if the file could not be read back.
    GConfig->Reset();
    UGameEngine* Again = ConstructObject<UGameEngine>();
    ASSERT_NE(Again, nullptr);
    EXPECT_EQ(Again->nExSettingDefaultLangType, 3);
    EXPECT_EQ(Again->nSettingInputKeyboardType, 5);
    EXPECT_EQ(Again->nSettingFrameRateLimit, 1);
    EXPECT_EQ(Again->nSettingTexLodBiasChar, 6);
    EXPECT_EQ(Again->nSettingTexLodBiasWorld, 1);
    EXPECT_EQ(Again->nSettingTexLodBiasEtc, 2);
    EXPECT_EQ(Again->nSettingTexLodBiasShadow, 0);
    EXPECT_EQ(Again->nSettingBattleShadowResoLevel, 3);
    EXPECT_EQ(Again->nSettingBattleEffectLevel, 2);
    EXPECT_EQ(Again->nSettingFieldCharModelLodLevel, 9);
    EXPECT_EQ(Again->nSettingFieldCharModelClipLevel, 7);
    EXPECT_EQ(Again->nSettingInputDeviceType, 2);
    EXPECT_FALSE(Again->bSettingNonActivePause);
    EXPECT_FALSE(Again->bSettingBattleVoiceEnable);
    EXPECT_FALSE(Again->bSettingBattleUseEffectLight);
    EXPECT_TRUE(Again->bSettingBattleCharLodForceLow);
    EXPECT_FALSE(Again->bSettingBattlePostProcessEnable);
    EXPECT_FALSE(Again->bSettingFieldUseEffectLight);
}

// Pins the shipped defaults: no ini is written here, so the values come from the Default files
// copied into the tree. A deliberate change to those files has to be repeated here.
TEST_F(EngineObjectTest, DefaultIniGivesEveryBitOfTheOptionWord)
{
    UGameEngine* Engine = ConstructObject<UGameEngine>();
    ASSERT_NE(Engine, nullptr);
    EXPECT_TRUE(Engine->bSettingNonActivePause);
    EXPECT_TRUE(Engine->bSettingBattleVoiceEnable);
    EXPECT_TRUE(Engine->bSettingBattleUseEffectLight);
    EXPECT_FALSE(Engine->bSettingBattleCharLodForceLow);
    EXPECT_TRUE(Engine->bSettingBattlePostProcessEnable);
    EXPECT_TRUE(Engine->bSettingFieldUseEffectLight);
    EXPECT_EQ(Engine->nSettingTexLodBiasShadow, 4);
    EXPECT_FLOAT_EQ(Engine->GetMaxTickRate(0.01f), 0.0f);
}

TEST_F(EngineObjectTest, TextureGroupsCoverEveryKind)
{
    UGameEngine* Engine = ConstructObject<UGameEngine>();
    ASSERT_NE(Engine, nullptr);
    // Indexed by the enum's value, so a new ETextureGroupKind with a value above 2 needs a larger
    // array.
    int Kinds[3] = {0, 0, 0};
    for (const FTextureLODGroup& G : Engine->GetTextureLODGroups())
        ++Kinds[int(G.Kind)];
    EXPECT_GT(Kinds[int(ETextureGroupKind::Character)], 0);
    EXPECT_GT(Kinds[int(ETextureGroupKind::World)], 0);
    EXPECT_GT(Kinds[int(ETextureGroupKind::Other)], 0);
    FTextureLODGroup* World = Engine->FindTextureLODGroup(FName(TEXT("TEXTUREGROUP_World")));
    ASSERT_NE(World, nullptr);
    EXPECT_EQ(World->Kind, ETextureGroupKind::World);
    // An unknown name yields null and not some fallback group, so callers have to check the
    // result.
    EXPECT_EQ(Engine->FindTextureLODGroup(FName(TEXT("NoSuchGroup"))), nullptr);
}

struct FExecCase
{
    const char* Name;
    const TCHAR* Cmd;
    bool bHandled;
    bool bExit;
    const char* Logged; // nullptr: no line expected
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the raw bytes of the struct. It must stay in the same namespace as FExecCase.
void PrintTo(const FExecCase& Case, std::ostream* Os)
{
    *Os << Case.Name;
}

// The fixture already derives from ::testing::Test, so only the parameter interface is mixed in;
// TestWithParam would bring in a second Test base.
class ConsoleCommandTest : public EngineObjectTest, public ::testing::WithParamInterface<FExecCase>
{
};

TEST_P(ConsoleCommandTest, QuitAndExitEndTheLoop)
{
    const FExecCase& Case = GetParam();
    UGameEngine* Engine = ConstructObject<UGameEngine>();
    ASSERT_NE(Engine, nullptr);
    // Has to exist before Exec runs, since it collects lines only while it lives.
    FCategoryLogCapture Capture;
    EXPECT_EQ(Engine->Exec(Case.Cmd), Case.bHandled);
    // SetUp cleared the flag, so a true value here can only come from this command.
    EXPECT_EQ(GIsRequestingExit, Case.bExit);
    if (Case.Logged)
    {
        EXPECT_TRUE(Capture.Has(Case.Logged));
    }
}

// The cases show that matching ignores case, skips a leading blank and compares a whole word: "
// exit now" quits although more text follows, while "QUITTER" is refused. A refused command is
// logged with its text unchanged. The lambda's results become part of the test names, so each Name
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Commands, ConsoleCommandTest,
                         ::testing::Values(FExecCase{"Quit", TEXT("QUIT"), true, true, nullptr},
                                           FExecCase{"QuitLowerCase", TEXT("quit"), true, true, nullptr},
                                           FExecCase{"Exit", TEXT(" exit now"), true, true, nullptr},
                                           FExecCase{"Unknown", TEXT("FLY fast"), false, false,
                                                     "Log: Command not recognized: FLY fast"},
                                           FExecCase{"QuitPrefixIsNotQuit", TEXT("QUITTER"), false, false,
                                                     "Log: Command not recognized: QUITTER"},
                                           FExecCase{"Empty", TEXT(""), false, false,
                                                     "Log: Command not recognized: "}),
                         [](const ::testing::TestParamInfo<FExecCase>& Info)
                         { return std::string(Info.param.Name); });

TEST_F(EngineObjectTest, GameCommandsAreAskedFirst)
{
    UGameEngine* Engine = ConstructObject<UGameEngine>();
    ASSERT_NE(Engine, nullptr);
    std::string Seen;
    // Records every command offered to the game but claims just "CHGMODE 1". Seen is captured by
    // reference, which works because the hook is replaced in TearDown.
    GetEngineHooks().Exec = [&](const TCHAR* Cmd)
    {
        Seen = FString(Cmd).ToUtf8();
        return Seen == "CHGMODE 1";
    };
    EXPECT_TRUE(Engine->Exec(TEXT("CHGMODE 1")));
    // The hook sees QUIT first and declines it, so the engine's own handling runs: Seen holds
    // "QUIT" and the exit flag is set as well.
    EXPECT_TRUE(Engine->Exec(TEXT("QUIT")));
    EXPECT_EQ(Seen, "QUIT");
    EXPECT_TRUE(GIsRequestingExit);
}

// The desktop size: VENDRAKE_DESKTOP_SIZE, else 1280x720 headless.
class DesktopSizeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The text is copied, because the pointer from getenv may become invalid once setenv
        // changes the variable. The optional keeps "was not set" apart from "was set to
        // something", so TearDown can restore either.
        if (const char* Old = std::getenv("VENDRAKE_DESKTOP_SIZE"))
            OldValue = Old;
        appForceHeadless(true);
        GLog->Suppress(NAME_Warning);
    }
    void TearDown() override
    {
        GLog->Suppress(NAME_Warning, false);
        appForceHeadless(false);
        if (OldValue)
            setenv("VENDRAKE_DESKTOP_SIZE", OldValue->c_str(), 1);
        else
            unsetenv("VENDRAKE_DESKTOP_SIZE");
    }
    std::optional<std::string> OldValue;
};

TEST_F(DesktopSizeTest, ComesFromTheVariableOrTheHeadlessDefault)
{
    struct FCase
    {
        const char* Value; // nullptr: unset
        int32 Width, Height;
    };
    // A value counts only if the whole text is two positive numbers around one "x". Thus "800x",
    // "0x600" and "800x600x2" give 1280x720, the last one not being cut down to 800x600. A small
    // size such as 639x480 is returned as it is, without a minimum.
    const FCase Cases[] = {
        {nullptr, 1280, 720},      {"640x480", 640, 480}, {"639x480", 639, 480},
        {"1920x1080", 1920, 1080}, {"", 1280, 720},       {"wide", 1280, 720},
        {"800x", 1280, 720},       {"0x600", 1280, 720},  {"800x600x2", 1280, 720},
    };
    for (const FCase& C : Cases)
    {
        if (C.Value)
            setenv("VENDRAKE_DESKTOP_SIZE", C.Value, 1);
        else
            unsetenv("VENDRAKE_DESKTOP_SIZE");
        // Starting from zero makes a call that leaves its outputs untouched fail instead of
        // passing with the previous case's size.
        int32 W = 0, H = 0;
        appGetDesktopSize(W, H);
        EXPECT_EQ(W, C.Width) << (C.Value ? C.Value : "(unset)");
        EXPECT_EQ(H, C.Height) << (C.Value ? C.Value : "(unset)");
    }
}

// Localised texts.
class LocalizeTest : public FEngineTreeTest
{
protected:
    void SetUp() override
    {
        FEngineTreeTest::SetUp();
        // The INT file holds every key and the JPN file just one, so Error_NotMinSpec can show the
        // fallback. The last three keys probe quote removal: Two is stored as ""x"" and Lone as a
        // single quote.
        Write("QuorGame/Localization/INT/Launch.int",
              "[Errors]\nError_ResolutionTooLow=\"Screen too small\"\n"
              "Error_NotMinSpec=Below minimum\n"
              "Two=\"\"x\"\"\nInner=a \"b\" c\nLone=\"\n");
        Write("QuorGame/Localization/JPN/Launch.jpn",
              "[Errors]\nError_ResolutionTooLow="
              "\xE7\x94\xBB\xE9\x9D\xA2\xE3\x81\x8C\xE5\xB0\x8F\xE3\x81\x95\xE3\x81\x84\n");
    }
};

TEST_F(LocalizeTest, CurrentLanguageThenIntThenAPlaceholder)
{
    struct FCase
    {
        const TCHAR* Language;
        const TCHAR* Key;
        std::u16string Expected;
    };
    // Lookup goes from the current language to INT and then to a "<?File.Section.Key?>" text. Two
    // loses its outer pair and reads "x" with quotes; Inner does not begin with a quote and stays
    // whole; Lone keeps its quote, since one character is no pair.
    const FCase Cases[] = {
        {TEXT("JA"), TEXT("Error_ResolutionTooLow"), u"\u753B\u9762\u304C\u5C0F\u3055\u3044"},
        {TEXT("JPN"), TEXT("Error_ResolutionTooLow"), u"\u753B\u9762\u304C\u5C0F\u3055\u3044"},
        {TEXT("JA"), TEXT("Error_NotMinSpec"), u"Below minimum"}, // missing in JPN
        {TEXT("US"), TEXT("Error_ResolutionTooLow"), u"Screen too small"},
        {TEXT("DE"), TEXT("Error_ResolutionTooLow"), u"Screen too small"}, // no DEU file
        {TEXT("XX"), TEXT("Error_ResolutionTooLow"), u"Screen too small"},
        {TEXT("JA"), TEXT("NoSuchKey"), u"<?Launch.Errors.NoSuchKey?>"},
        // One pair of surrounding quotes is removed, no more.
        {TEXT("US"), TEXT("Two"), u"\"x\""},
        {TEXT("US"), TEXT("Inner"), u"a \"b\" c"},
        {TEXT("US"), TEXT("Lone"), u"\""},
    };
    for (const FCase& C : Cases)
    {
        // The language changes between lookups in the same process, so a text found for one
        // language must not be returned for the next. The base TearDown sets it back to US.
        appSetLanguage(C.Language);
        EXPECT_EQ(Localize(TEXT("Errors"), C.Key, TEXT("Launch")).Str(), C.Expected)
            << FString(C.Language).ToUtf8() << " " << FString(C.Key).ToUtf8();
    }
}

// Needs no scratch tree, as the function's returned path is compared as text and no file is opened
// here. The folder and the extension share one three-letter code, which is not always the obvious
// one: US gives INT and ES gives ESN. Lower-case "ja" works like "JA".
TEST(LocalizationFiles, LanguageFoldersAndExtensions)
{
    struct FCase
    {
        const TCHAR* Language;
        const char* File;
    };
    const FCase Cases[] = {
        {TEXT("US"), "..\\QuorGame\\Localization\\INT\\Launch.int"},
        {TEXT("JA"), "..\\QuorGame\\Localization\\JPN\\Launch.jpn"},
        {TEXT("FR"), "..\\QuorGame\\Localization\\FRA\\Launch.fra"},
        {TEXT("IT"), "..\\QuorGame\\Localization\\ITA\\Launch.ita"},
        {TEXT("DE"), "..\\QuorGame\\Localization\\DEU\\Launch.deu"},
        {TEXT("ES"), "..\\QuorGame\\Localization\\ESN\\Launch.esn"},
        {TEXT("ja"), "..\\QuorGame\\Localization\\JPN\\Launch.jpn"},
        {TEXT(""), "..\\QuorGame\\Localization\\INT\\Launch.int"},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(appLocalizationFile(TEXT("Launch"), C.Language).ToUtf8(), C.File);
}
} // namespace
