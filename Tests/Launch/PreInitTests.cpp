/*
 * Checks the launch helpers one by one: start map flags, desktop size, languages, resolution
 * scale, compatibility level, and the package and registrant lists. Tests that need an ini write
 * it into the scratch tree of LaunchTreeTest, call a launch function and read the outcome back
 * through the config, the globals or the file itself. The start map cases need no files, but they
 * change global game state, so their own fixture resets it before and after each case.
 */
#include "Launch/LaunchPreInit.h"
#include "Tests/Launch/LaunchTestTree.h"

#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Engine/BenchmarkLog.h"
#include "Platform/Engine/Engine.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct FStartMapCase
{
    const char* Name;
    const TCHAR* Map;
    bool bMainGame;
    bool bBenchmark;
    bool bLoadingEnded;
};

// Each case starts with both flags false and loading started as kind 1, so a flag that is set or a
// loading that has ended can only come from the call under test.
class StartMapTest : public ::testing::TestWithParam<FStartMapCase>
{
protected:
    void SetUp() override
    {
        Game_SetMainGameMap(false);
        Game_SetBenchmarkMap(false);
        NowLoading_Start(1);
    }
    void TearDown() override
    {
        Game_SetMainGameMap(false);
        Game_SetBenchmarkMap(false);
        NowLoading_End();
        GetBenchmarkFrameLog().Reset();
    }
};
} // namespace

TEST_P(StartMapTest, ConfiguredMapSetsTheFlags)
{
    const FStartMapCase& C = GetParam();
    // A note left by an earlier start is replaced or dropped.
    GetBenchmarkFrameLog().SetNote(TEXT("earlier note"));
    Launch_SetStartMapFlags(C.Map);
    EXPECT_EQ(Game_IsMainGameMap(), C.bMainGame);
    EXPECT_EQ(Game_IsBenchmarkMap(), C.bBenchmark);
    // Kind 0 means that no loading is running. The table expects this just where neither flag is
    // set: the main and benchmark maps keep the loading going.
    EXPECT_EQ(NowLoading_GetKind() == 0, C.bLoadingEnded);
    EXPECT_TRUE(GetBenchmarkFrameLog().GetNote().IsEmpty());
}

// Names match in any letter case, with or without .umap. BEN_0000_MP0X and BEN_0000_MP0.upk must
// match nothing, which rules out comparing by prefix or dropping whatever extension is there.
INSTANTIATE_TEST_SUITE_P(
    Maps, StartMapTest,
    ::testing::Values(FStartMapCase{"MainGame", TEXT("VDK_0000_MP0"), true, false, false},
                      FStartMapCase{"MainGameLowerCaseWithExtension", TEXT("vdk_0000_mp0.umap"), true, false,
                                    false},
                      FStartMapCase{"MainGameMixedExtension", TEXT("Vdk_0000_Mp0.UMAP"), true, false, false},
                      FStartMapCase{"Benchmark", TEXT("BEN_0000_MP0"), false, true, false},
                      FStartMapCase{"BenchmarkWithExtension", TEXT("BEN_0000_MP0.umap"), false, true, false},
                      FStartMapCase{"BenchmarkLowerCase", TEXT("ben_0000_mp0"), false, true, false},
                      FStartMapCase{"OtherMap", TEXT("VDK_0001_MP0"), false, false, true},
                      FStartMapCase{"OtherExtension", TEXT("BEN_0000_MP0.upk"), false, false, true},
                      FStartMapCase{"Prefix", TEXT("BEN_0000_MP0X"), false, false, true},
                      FStartMapCase{"Empty", TEXT(""), false, false, true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct FDesktopCase
{
    const char* Name;
    int32 Width;
    int32 Height;
    bool bLargeEnough;
};

// LaunchTreeTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class DesktopSizeTest : public LaunchTreeTest, public ::testing::WithParamInterface<FDesktopCase>
{
};

TEST_P(DesktopSizeTest, BelowTheFloorShowsTheMessageAndExits)
{
    const FDesktopCase& C = GetParam();
    FLogCapture Log{AnyLogCategory};
    EXPECT_EQ(Launch_CheckDesktopSize(C.Width, C.Height), C.bLargeEnough);
    // SetUp cleared this flag, so it is true here only if the size check asked for the exit.
    EXPECT_EQ(GIsRequestingExit, !C.bLargeEnough);
    EXPECT_EQ(Log.Contains("at least 640 x 480 pixels"), !C.bLargeEnough);
}

// The limits are inclusive and each side counts on its own: 640 x 480 passes, while 639 x 480 and
// 640 x 479 both fail.
INSTANTIATE_TEST_SUITE_P(Sizes, DesktopSizeTest,
                         ::testing::Values(FDesktopCase{"Exactly640x480", 640, 480, true},
                                           FDesktopCase{"Narrower", 639, 480, false},
                                           FDesktopCase{"Lower", 640, 479, false},
                                           FDesktopCase{"Large", 1920, 1080, true},
                                           FDesktopCase{"Zero", 0, 0, false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(LaunchTreeTest, ResolutionMessageIsJapaneseInJapanese)
{
    appSetLanguage(TEXT("JA"));
    FLogCapture Log{AnyLogCategory};
    EXPECT_FALSE(Launch_CheckDesktopSize(320, 240));
    EXPECT_TRUE(Log.Contains("640 x 480 ピクセル以上"));
    EXPECT_FALSE(Log.Contains("<?"));
}

TEST(LanguageDefaultsTest, InstallLanguageTypesMapToLanguagesAndKeyboards)
{
    struct FCase
    {
        int32 Type;
        const char* Text;
        const char* Voice;
        int32 Keyboard;
    };
    // Types outside 0 to 5, here 6 and -1, fall back to US with keyboard 1, yet LanguageType still
    // reports the value passed in. Voices exist only as JA and US in this table, so type 2 gives
    // FR text with a US voice.
    for (const FCase& C : {FCase{0, "JA", "JA", 0}, FCase{1, "US", "US", 1}, FCase{2, "FR", "US", 2},
                           FCase{3, "IT", "US", 3}, FCase{4, "DE", "US", 4}, FCase{5, "ES", "US", 5},
                           FCase{6, "US", "US", 1}, FCase{-1, "US", "US", 1}})
    {
        const FLanguageDefaults D = Launch_GetLanguageDefaults(C.Type);
        EXPECT_EQ(D.LanguageType, C.Type);
        EXPECT_EQ(FString(D.TextLanguage).ToUtf8(), C.Text) << "type " << C.Type;
        EXPECT_EQ(FString(D.VoiceLanguage).ToUtf8(), C.Voice) << "type " << C.Type;
        EXPECT_EQ(D.KeyboardType, C.Keyboard) << "type " << C.Type;
    }
    // Type 0 is the JA row above, which is why the first-start tests below expect JA and keyboard
    // 0.
    EXPECT_EQ(Launch_GetInstallLanguageType(), 0);
}

namespace
{
class FirstStartTest : public LaunchTreeTest
{
protected:
    FString Get(const TCHAR* Key)
    {
        // Stays in V when the key is missing, so a test can tell an absent key from an empty one.
        FString V = TEXT("<absent>");
        GConfig->GetString(TEXT("Engine.Engine"), Key, V, GEngineIni);
        return V;
    }
};
} // namespace

TEST_F(FirstStartTest, FirstStartWritesTheInstallLanguageAndClearsTheKey)
{
    WriteEngineIni("[Engine.Engine]\nbExSettingFirstStartupAfterInstall=True\nLanguage=US\n");
    Launch_ApplyFirstStartSettings();

    EXPECT_EQ(Get(TEXT("nExSettingDefaultLangType")).ToUtf8(), "0");
    EXPECT_EQ(Get(TEXT("Language")).ToUtf8(), "JA");
    EXPECT_EQ(Get(TEXT("LanguageVoice")).ToUtf8(), "JA");
    EXPECT_EQ(Get(TEXT("nSettingInputKeyboardType")).ToUtf8(), "0");
    // Starts as true, so the 0 expected below must have been read from the config.
    UBOOL bFirst = 1;
    ASSERT_TRUE(GConfig->GetBool(TEXT("Engine.Engine"), TEXT("bExSettingFirstStartupAfterInstall"), bFirst,
                                 GEngineIni));
    EXPECT_EQ(bFirst, 0u);
    EXPECT_EQ(appGetLanguage().ToUtf8(), "JA");
    EXPECT_EQ(appGetVoiceLanguage().ToUtf8(), "JA");

    // The keys are on disk, not only in the cache.
    const std::string OnDisk = Read("QuorGame/Config/QuorEngine.ini");
    // The file was written with Language=US, so finding JA shows that the change was saved.
    EXPECT_NE(OnDisk.find("Language=JA"), std::string::npos);
}

TEST_F(FirstStartTest, SecondStartLeavesTheKeys)
{
    WriteEngineIni("[Engine.Engine]\nbExSettingFirstStartupAfterInstall=True\n");
    Launch_ApplyFirstStartSettings();
    // Changes the language between the two starts. If the first start had left its key set, the
    // second would write JA over FR.
    GConfig->SetString(TEXT("Engine.Engine"), TEXT("Language"), TEXT("FR"), GEngineIni);
    appSetLanguage(TEXT("FR"));

    Launch_ApplyFirstStartSettings();
    EXPECT_EQ(Get(TEXT("Language")).ToUtf8(), "FR");
    EXPECT_EQ(appGetLanguage().ToUtf8(), "FR");
}

TEST_F(FirstStartTest, MissingKeyWritesNothing)
{
    // Without the first-start key the call must act as if it were already cleared, so US stays and
    // no language type is added.
    WriteEngineIni("[Engine.Engine]\nLanguage=US\n");
    Launch_ApplyFirstStartSettings();
    EXPECT_EQ(Get(TEXT("Language")).ToUtf8(), "US");
    EXPECT_EQ(Get(TEXT("nExSettingDefaultLangType")).ToUtf8(), "<absent>");
    EXPECT_EQ(appGetLanguage().ToUtf8(), "US");
}

TEST_F(FirstStartTest, ExistingEngineObjectReceivesTheTypes)
{
    WriteEngineIni("[Engine.Engine]\nbExSettingFirstStartupAfterInstall=True\n");
    GEngine = ConstructObject<UGameEngine>();
    // 7 differs from the expected 0, so the checks below cannot pass on values that were there
    // before.
    GEngine->nExSettingDefaultLangType = 7;
    GEngine->nSettingInputKeyboardType = 7;
    Launch_ApplyFirstStartSettings();
    EXPECT_EQ(GEngine->nExSettingDefaultLangType, 0);
    EXPECT_EQ(GEngine->nSettingInputKeyboardType, 0);
    // The global is cleared before the object system shuts down, so it does not keep pointing at
    // the engine object.
    GEngine = nullptr;
    UObject::StaticExit();
}

TEST_F(LaunchTreeTest, ResolutionScaleIsAgainst1280x720)
{
    struct FCase
    {
        const char* Ini;
        float X;
        float Y;
    };
    // Each axis is scaled on its own: 1920/1280 and 1080/720 both give 1.5, while 640 x 480 gives
    // 0.5 and about 0.667. Missing keys give 1.
    for (const FCase& C : {FCase{"StartupResolutionX=1920\nStartupResolutionY=1080\n", 1.5f, 1.5f},
                           FCase{"StartupResolutionX=640\nStartupResolutionY=480\n", 0.5f, 480.0f / 720.0f},
                           FCase{"", 1.0f, 1.0f}})
    {
        // Drops what the previous case cached, so that the file written next is the one read.
        GConfig->Reset();
        WriteEngineIni(std::string("[WinDrv.WindowsClient]\n") + C.Ini);
        Launch_ReadResolutionScale();
        EXPECT_FLOAT_EQ(Game_GetResolutionScaleX(), C.X) << C.Ini;
        EXPECT_FLOAT_EQ(Game_GetResolutionScaleY(), C.Y) << C.Ini;
    }
    // The scale is global and the fixture's TearDown does not restore it.
    Game_SetResolutionScale(1.0f, 1.0f);
}

TEST_F(LaunchTreeTest, CompatibilityLevelIsNotStoredWithoutCompatScale)
{
    WriteEngineIni("[AppCompat]\n");
    appSetCommandLine(TEXT(""));
    Launch_ApplyCompatibilityLevel();
    // The key must be absent, so the result of GetInt is what counts, not this number.
    int32 Level = -5;
    EXPECT_FALSE(GConfig->GetInt(TEXT("AppCompat"), TEXT("CompatLevel"), Level, GEngineIni));
    EXPECT_TRUE(Err.empty());
}

TEST(GamePackagesTest, ListsInLoadOrder)
{
    auto Join = [](const TArray<FString>& L)
    {
        std::string S;
        for (const FString& P : L)
        {
            S += (S.empty() ? "" : " ") + P.ToUtf8();
        }
        return S;
    };
    TArray<FString> Native;
    Launch_GetNativeScriptPackages(Native, false);
    EXPECT_EQ(Join(Native), "VFX QuorGame Zev Orvo PLANStartup Plan");
    // Seeded with one entry to show that the call appends to the list and keeps what is already
    // there.
    TArray<FString> Edit = {TEXT("Engine")};
    Launch_GetEditPackages(Edit, true);
    EXPECT_EQ(Join(Edit), "Engine VFX QuorGame Zev Orvo PLANStartup PLAN VFXEditor QuorEditor OrvoQuorEditor");
}

// Checks the order and names of both lists and that each entry holds a callable; the registrants
// themselves are not run.
TEST(RegistrantsTest, GameRegistrantsRunAfterTheEnginesInOrder)
{
    auto Names = [](const TArray<FEngineRegistrant>& L)
    {
        std::string S;
        for (const FEngineRegistrant& R : L)
        {
            S += (S.empty() ? "" : " ") + R.Name.ToUtf8();
            EXPECT_TRUE(static_cast<bool>(R.Register));
        }
        return S;
    };
    EXPECT_EQ(Names(Launch_GetClassRegistrants()), "Engine QuorGame QuorEditor OnlineSubsystemPC");
    EXPECT_EQ(Names(Launch_GetNameRegistrants()), "Engine QuorGame QuorEditor OnlineSubsystemPC");
}
