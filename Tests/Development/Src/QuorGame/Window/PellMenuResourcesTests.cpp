/*
 * Checks how FPellMenuResources turns numbers and sheet rows into scenes, textures, materials,
 * effects and sounds, and how it caches, forgets and retries them. A test first makes the objects
 * it needs in memory, sets the benchmark flag if it matters, and runs LoadResidents when it needs
 * the menu tables; then it asks a getter and compares the answer with the object it made. Failures
 * are observed through captured warnings, often by their exact number. The scene opener and the
 * list it records are global, so tests that count openings clear the list first, and TearDown puts
 * the opener back.
 */
#include "Development/Src/QuorGame/Window/PellMenuResources.h"

#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Tests/Development/Src/QuorGame/Window/PellMenuResourcesTestKit.h"

#include <algorithm>
#include <set>

namespace
{
// Adds an initialised resources object to the engine fixture. It sits in a unique_ptr so that one
// test can destroy it early, while loads are still queued.
class PellMenuResourcesTest : public FPellMenuResourcesTest
{
protected:
    void SetUp() override
    {
        FPellMenuResourcesTest::SetUp();
        Resources = std::make_unique<FPellMenuResources>();
        Resources->InitCaches();
    }
    void TearDown() override
    {
        // The resources go before the base TearDown ends the object system they point into. The
        // opener is static and would otherwise stay installed for the next test.
        Resources.reset();
        FPellMenuResources::SetSceneOpener(nullptr);
        FPellMenuResourcesTest::TearDown();
    }

    // unit_battle_pc row Pc -> unit_characters row Chara (face number, unit_emblem row).
    // The sheets have 3 battle characters and 5 characters.
    void Character(int32 Pc, int32 Chara, uint16 Face, int16 Emblem)
    {
        using namespace QuorPlanSheet;
        // Sized on the first call only, so several calls in one test fill the same sheets. The two
        // fields poked below, at 108 and 110, are the last four bytes of a 112-byte character row.
        if (Sheets.Set->Sheets[unit_battle_pc].RowCount == 0)
        {
            Sheets.SetRows(unit_battle_pc, 8, 3);
            Sheets.SetRows(unit_characters, 112, 5);
        }
        Sheets.Poke<int16>(unit_battle_pc, Pc, 0, int16(Chara));
        Sheets.Poke<uint16>(unit_characters, Chara, 108, Face);
        Sheets.Poke<int16>(unit_characters, Chara, 110, Emblem);
    }

    // The resident tables the character images read, loaded by the loader.
    void ImageTables()
    {
        // The blank rows bring each entry to the row that matches its number: emblem 4 in row 4,
        // portrait 7 in row 7, battle face 5 in row 5, and monster face 1005 in row 5, which is
        // 1005 less 1000.
        Table(TEXT("RES_FUNC_DAT_US"), TEXT("icon_emblem"), {{}, {}, {}, {}, {"4", "", "", "tx_emblem_04"}});
        Table(TEXT("RES_FUNC_DAT_US"), TEXT("face_menu"),
              {{}, {}, {}, {}, {}, {}, {}, {"7", "", "", "tx_portrait_07"}});
        Table(TEXT("RES_FUNC_DAT_US"), TEXT("face_battle"),
              {{}, {}, {}, {}, {}, {"5", "", "", "tx_face_05", "CHR_A"}});
        Table(TEXT("RES_FUNC_DAT_US"), TEXT("face_battle_mons"),
              {{}, {}, {}, {}, {}, {"1005", "", "", "tx_mons_05", "CHR_M"}});
        // The loader also looks for resources these tests don't make, so its log is muted.
        FLogCapture Quiet(AnyLogCategory, ELogEcho::Mute);
        Resources->LoadResidents();
    }

    std::unique_ptr<FPellMenuResources> Resources;
};

// A scene opener that records what it opened.
TArray<UUIScene*> GOpened;
// Passes the scene on to the real client after recording it, so the scene truly opens and the
// length of GOpened tells how often the resources asked for an opening.
UUIScene* RecordingOpener(UUIScene* Loaded)
{
    GOpened.push_back(Loaded);
    return GetUISceneClient()->OpenScene(Loaded, nullptr);
}

TEST_F(PellMenuResourcesTest, SceneTableNamesEachNumberWithTheLanguageSuffixExceptTheDebugAndBenchScenes)
{
    struct FCase
    {
        int32 Number;
        const char* Package;
        const char* Scene;
    };
    // A sample across the packages. Numbers 74 and 75 are the two whose package names carry no
    // language suffix.
    const FCase Cases[] = {
        {0, "MENU_0080_00_US", "ui_loading_01"},   {1, "MENU_0070_00_US", "ui_info_02"},
        {2, "MENU_0060_00_US", "ui_subt_01"},      {3, "MENU_0080_00_US", "ui_pause_01"},
        {5, "MENU_0060_00_US", "ui_conf_03"},      {10, "MENU_0060_00_US", "ui_equipover_conf_01"},
        {11, "MENU_0050_00_US", "ui_shop_01"},     {22, "MENU_0050_00_US", "ui_adv_01"},
        {23, "MENU_0070_00_US", "ui_help_11"},     {24, "MENU_0070_00_US", "ui_help_13"},
        {25, "MENU_0070_00_US", "ui_help_12"},     {26, "MENU_0070_00_US", "ui_help_14"},
        {31, "MENU_0070_00_US", "ui_help_05"},     {42, "MENU_0040_00_US", "ui_party_equip_01"},
        {45, "MENU_0080_00_US", "ui_system_01"},   {55, "MENU_0020_01_US", "ui_encounter_01"},
        {66, "MENU_0030_00_US", "ui_battle_11"},   {67, "MENU_0030_00_US", "ui_critical_trigger_01"},
        {69, "MENU_0030_00_US", "ui_gameover_01"}, {72, "MENU_0030_00_US", "ui_battle_talk_01"},
        {73, "MENU_0080_00_US", "ui_title_01"},    {74, "MENU_0060_99_INTER", "ui_debug_01"},
        {75, "MENU_BENCH_0", "bench_01"},
    };
    for (const FCase& C : Cases)
    {
        FPellAssetName Name;
        ASSERT_TRUE(PellMenu_GetUISceneName(C.Number, Name)) << C.Number;
        EXPECT_EQ(Name.Package.ToUtf8(), C.Package) << C.Number;
        EXPECT_EQ(Name.Object.ToUtf8(), C.Scene) << C.Number;
    }
    // Collects the object names in a set: if two numbers named the same scene, the set would end
    // up smaller than the table.
    std::set<std::string> Distinct;
    for (int32 N = 0; N < PELL_UI_SCENE_COUNT; ++N)
    {
        FPellAssetName Name;
        ASSERT_TRUE(PellMenu_GetUISceneName(N, Name)) << N;
        Distinct.insert(Name.Object.ToUtf8());
    }
    EXPECT_EQ(Distinct.size(), size_t(PELL_UI_SCENE_COUNT));
    FPellAssetName Name;
    EXPECT_FALSE(PellMenu_GetUISceneName(-1, Name));
    // The bench scene, 75, is the last valid number, so 76 is the first to be refused.
    EXPECT_FALSE(PellMenu_GetUISceneName(76, Name));

    // The suffix follows the language at the time of the call: number 0 moves from _US to _JA
    // without any reset, while the bench package keeps its name.
    appSetLanguage(TEXT("ja"));
    ASSERT_TRUE(PellMenu_GetUISceneName(0, Name));
    EXPECT_EQ(Name.Package.ToUtf8(), "MENU_0080_00_JA");
    ASSERT_TRUE(PellMenu_GetUISceneName(75, Name));
    EXPECT_EQ(Name.Package.ToUtf8(), "MENU_BENCH_0");
}

TEST_F(PellMenuResourcesTest, GetUISceneOpensTheSceneOnceWithFlag0x800ClearedAndCachesIt)
{
    // The list outlives a test, so it may still hold scenes from an earlier one.
    GOpened.clear();
    FPellMenuResources::SetSceneOpener(&RecordingOpener);
    // The names are given in the order the scenes are returned, so index 0 is ui_subt_01, which is
    // scene number 2.
    UUIScene* Loaded = Scenes(TEXT("MENU_0060_00_US"), {"ui_subt_01", "ui_syst_01"})[0];

    UUIScene* Scene = Resources->GetUIScene(2);
    ASSERT_EQ(Scene, Loaded);
    EXPECT_TRUE(Scene->IsOpen());
    // The scene was imported with 0x801; taking away 0x800 leaves 0x1, so the other flag must
    // survive.
    EXPECT_EQ(Scene->SceneFlags, 0x1u);
    EXPECT_EQ(Resources->GetUIScene(2), Scene);
    // The second request was answered from the cache, without going through the opener again.
    EXPECT_EQ(GOpened.size(), 1u);
    // The cache has the full table's size though a single scene was loaded.
    EXPECT_EQ(Resources->GetUISceneCacheSize(), PELL_UI_SCENE_COUNT);
    EXPECT_EQ(Resources->GetUIScene(76), nullptr);
    EXPECT_EQ(Resources->GetUIScene(-1), nullptr);
}

TEST_F(PellMenuResourcesTest, BenchSceneComesFromTheBenchPackageWithoutSuffix)
{
    // A decoy under the suffixed name. If the language suffix were added for scene 75, the request
    // would find this scene and the pointer comparison would fail.
    Scenes(TEXT("MENU_BENCH_0_US"), {"bench_01"});
    UUIScene* Bench = Scenes(TEXT("MENU_BENCH_0"), {"bench_01"})[0];
    EXPECT_EQ(Resources->GetUIScene(75), Bench);
}

TEST_F(PellMenuResourcesTest, MissingScenePackageWarnsAnswersNullAndIsTriedAgain)
{
    {
        // The capture ends with this block, before the retry. The last warning must name the
        // package and object that were sought, so a maintainer can see what to supply.
        FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
        EXPECT_EQ(Resources->GetUIScene(4), nullptr);
        ASSERT_FALSE(Warnings.Lines.empty());
        EXPECT_NE(Warnings.Lines.back().find("MENU_0060_00_US.ui_syst_01"), std::string::npos)
            << Warnings.Lines.back();
    }
    // The package appears only after the failed request. Getting the scene now proves that a null
    // answer is not remembered as final.
    UUIScene* Later = Scenes(TEXT("MENU_0060_00_US"), {"ui_syst_01"})[0];
    EXPECT_EQ(Resources->GetUIScene(4), Later);
}

TEST_F(PellMenuResourcesTest, ForgetNullsEntriesWithoutClosingAndKeepsTheSize)
{
    TArray<UUIScene*> Loaded = Scenes(TEXT("MENU_0060_00_US"), {"ui_subt_01", "ui_syst_01"});
    ASSERT_NE(Resources->GetUIScene(2), nullptr);
    ASSERT_NE(Resources->GetUIScene(4), nullptr);
    GOpened.clear();
    // Installed only after both scenes have been opened, so from here the list counts reopenings
    // alone.
    FPellMenuResources::SetSceneOpener(&RecordingOpener);

    Resources->ForgetUIScene(2);
    // Scene 4 is still cached after scene 2 was forgotten, which the empty list on the next line
    // confirms.
    EXPECT_EQ(Resources->GetUIScene(4), Loaded[1]);
    EXPECT_TRUE(GOpened.empty());
    // A number of -1 is not an out-of-range request here: it drops the entry for scene 4 too, as
    // the last request of this test shows.
    Resources->ForgetUIScene(-1);
    EXPECT_EQ(Resources->GetUISceneCacheSize(), PELL_UI_SCENE_COUNT);
    // Forgetting only drops the cached pointer. Both scenes stay open, so a caller who wants one
    // closed has to do that separately.
    EXPECT_TRUE(Loaded[0]->IsOpen());
    EXPECT_TRUE(Loaded[1]->IsOpen());
    EXPECT_EQ(Resources->GetUIScene(4), Loaded[1]);
    EXPECT_EQ(GOpened.size(), 1u); // asked again
}

TEST_F(PellMenuResourcesTest, WindowSkinsThreeAndZeroAreTheSameTextureCachedApart)
{
    UTexture2D* Plate = Texture(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate01c"));
    UTexture2D* Plate2 = Texture(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c"));
    UTexture2D* Line = Texture(TEXT("MENU_1020_00_INTER"), TEXT("me1v_navi_jumpline01a"));
    EXPECT_EQ(Resources->GetWindowSkin(0), Plate);
    EXPECT_EQ(Resources->GetWindowSkin(1), Plate2);
    EXPECT_EQ(Resources->GetWindowSkin(2), Line);
    // Number 3 answers the very object that number 0 does, so the texture alone doesn't tell which
    // skin was asked for.
    EXPECT_EQ(Resources->GetWindowSkin(3), Plate);
    EXPECT_EQ(Resources->GetWindowSkin(4), nullptr);
    EXPECT_EQ(Resources->GetWindowSkin(-1), nullptr);
}

TEST_F(PellMenuResourcesTest, ScrollBarPackagesFollowTheBenchmarkRuleForZeroToFourOnly)
{
    struct FCase
    {
        int32 Number;
        bool bBench;
        const char* Path;
    };
    // Number 4 is listed with the flag on and off and changes package. Numbers 5, 7 and 10 are
    // listed with the flag on and stay where they are, which fixes the upper end of the rule at 4.
    const FCase Cases[] = {
        {0, false, "MENU_9000_00_INTER.me1v_scroll_bar01_v101"},
        {0, true, "MENU_BENCH_0.me1v_scroll_bar01_v101"},
        {2, true, "MENU_BENCH_0.me1v_scroll_tri01_v101"},
        {3, true, "MENU_BENCH_0.me1v_scroll_tri01_v102"},
        {4, true, "MENU_BENCH_0.me1v_scroll_end01_v101"},
        {4, false, "MENU_9000_00_INTER.me1v_scroll_end01_v101"},
        {5, true, "MENU_9000_00_INTER.me1v_scroll_bar01_v102"},
        {7, true, "MENU_9000_00_INTER.me1v_scroll_tri01_v103"},
        {9, false, "MENU_9000_00_INTER.me1v_scroll_end01_v102"},
        {10, true, "MENU_1020_00_INTER.me1v_navi_jumpline01a_v101"},
    };
    for (const FCase& C : Cases)
    {
        FPellAssetName Name;
        ASSERT_TRUE(PellMenu_GetScrollBarName(C.Number, C.bBench, Name));
        EXPECT_EQ((Name.Package + TEXT(".") + Name.Object).ToUtf8(), C.Path) << C.Number << " " << C.bBench;
    }
    FPellAssetName Name;
    EXPECT_FALSE(PellMenu_GetScrollBarName(11, false, Name));

    // Loaded through the cache on the benchmark map.
    Material(TEXT("MENU_9000_00_INTER"), TEXT("me1v_scroll_tri01_v101"));
    // The same object name exists in both packages, so only the package part of the path tells
    // which one the cache chose.
    Material(TEXT("MENU_BENCH_0"), TEXT("me1v_scroll_tri01_v101"));
    Material(TEXT("MENU_9000_00_INTER"), TEXT("me1v_scroll_tri01_v103"));
    // Set before either material is first requested, so no answer cached under the other setting
    // can stand in the way.
    Resources->SetBenchmarkStartMap(true);
    EXPECT_EQ(PathOf(Resources->GetScrollBarMaterial(2)), "MENU_BENCH_0.me1v_scroll_tri01_v101");
    EXPECT_EQ(PathOf(Resources->GetScrollBarMaterial(7)), "MENU_9000_00_INTER.me1v_scroll_tri01_v103");
}

TEST_F(PellMenuResourcesTest, MenuVfxGivesOnlyVfxParticleSystems)
{
    UVFXParticleSystem* Icon = ConstructObject<UVFXParticleSystem>(UVFXParticleSystem::StaticClass(),
                                                                   CreatePackage(TEXT("MENU_9000_00_INTER")),
                                                                   FName(TEXT("ui_vfx_ico_002")));
    // This object exists under the right name but is a plain particle system, so the request for
    // it has to fail on its class and not on its absence.
    Make<UParticleSystem>(TEXT("MENU_9000_00_INTER"), TEXT("ui_arrow_up_001"));
    EXPECT_EQ(Resources->GetMenuVfx(0), Icon);
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    EXPECT_EQ(Resources->GetMenuVfx(1), nullptr);
    EXPECT_EQ(Resources->GetMenuVfx(2), nullptr); // missing
    EXPECT_EQ(Resources->GetMenuVfx(3), nullptr);
    // Three requests answered null but only two lines were logged, so one kind of null is silent.
    EXPECT_EQ(Warnings.Lines.size(), 2u);
}

TEST_F(PellMenuResourcesTest, CharacterImagesFollowTheSheetsToTheirTables)
{
    // Battle character 0 leads to character row 2, which holds face 7 and emblem row 1. Byte 2 of
    // that emblem row is poked to 4 below, and row 4 of icon_emblem names tx_emblem_04.
    Character(0, 2, 7, 1);     // portrait 7, emblem row 1
    Character(1, 3, 1005, -1); // monster face 5
    Character(2, 4, 5, 0);     // battle face 5
    Sheets.SetRows(QuorPlanSheet::unit_emblem, 4, 2);
    Sheets.Poke<uint8>(QuorPlanSheet::unit_emblem, 1, 2, 4);
    Sheets.SetRows(QuorPlanSheet::unit_battle_monster, 4, 2);
    // Monster 1 links to character row 3, the one with face 1005, so the monster getter and the
    // face getter for battle character 1 must reach the same texture.
    Sheets.Poke<int16>(QuorPlanSheet::unit_battle_monster, 1, 0, 3);
    Texture(TEXT("MENU_9300_00_INTER"), TEXT("tx_emblem_04"));
    Texture(TEXT("MENU_9200_00_INTER"), TEXT("tx_portrait_07"));
    // The table cell says CHR_A; the package that is loaded has _INTER added to it.
    Texture(TEXT("CHR_A_INTER"), TEXT("tx_face_05"));
    Texture(TEXT("CHR_M_INTER"), TEXT("tx_mons_05"));
    ImageTables();

    EXPECT_EQ(PathOf(Resources->GetEmblemTexture(0)), "MENU_9300_00_INTER.tx_emblem_04");
    EXPECT_EQ(PathOf(Resources->GetCharaImageTexture(0)), "MENU_9200_00_INTER.tx_portrait_07");
    // One getter serves both tables and picks by the face number: 5 is found in face_battle, 1005
    // in face_battle_mons.
    EXPECT_EQ(PathOf(Resources->GetFaceTexture(2)), "CHR_A_INTER.tx_face_05");
    EXPECT_EQ(PathOf(Resources->GetFaceTexture(1)), "CHR_M_INTER.tx_mons_05");
    EXPECT_EQ(PathOf(Resources->GetMonsterFaceTexture(1)), "CHR_M_INTER.tx_mons_05");

    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    EXPECT_EQ(Resources->GetEmblemTexture(1), nullptr);      // emblem link -1
    EXPECT_EQ(Resources->GetMonsterFaceTexture(0), nullptr); // character 0: no face row
    EXPECT_EQ(Resources->GetFaceTexture(3), nullptr);        // past the sheet
    EXPECT_EQ(Resources->GetMonsterFaceTexture(2), nullptr); // past the sheet
    // Each of the four failures logs one line, whether a link is missing or the number lies past
    // the sheet.
    EXPECT_EQ(Warnings.Lines.size(), 4u);
    const int32 Size = Resources->GetFaceCacheSize();
    // A negative number must be turned away before it can touch the cache, so the size stays as it
    // was.
    EXPECT_EQ(Resources->GetFaceTexture(-1), nullptr);
    EXPECT_EQ(Resources->GetFaceCacheSize(), Size);
}

TEST_F(PellMenuResourcesTest, AFailedImageIsStoredAsNullAndLoadedOnALaterRequest)
{
    Character(0, 0, 5, -1);
    // The tables name CHR_A, but no such texture package exists yet, so the lookup succeeds and
    // the load of the image fails.
    ImageTables();
    {
        FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
        EXPECT_EQ(Resources->GetFaceTexture(0), nullptr);
        ASSERT_FALSE(Warnings.Lines.empty());
        EXPECT_NE(Warnings.Lines.back().find("CHR_A_INTER"), std::string::npos) << Warnings.Lines.back();
    }
    UTexture2D* Face = Texture(TEXT("CHR_A_INTER"), TEXT("tx_face_05"));
    // The stored null counts as not loaded, so this request tries again and finds the texture made
    // in between.
    EXPECT_EQ(Resources->GetFaceTexture(0), Face);
    Resources->ForgetFaceTexture(-1);
    // Only number 0 was ever requested, so the cache has one entry. Forgetting with -1 clears that
    // entry but does not shrink the cache.
    EXPECT_EQ(Resources->GetFaceCacheSize(), 1);
}

// LoadResidents is never called here and the benchmark flag is off, so the getter reports the
// absent table and does not try to load it. The single warning proves that no load was attempted
// and reported.
TEST_F(PellMenuResourcesTest, WithoutTheFaceTablesAFaceIsNullWithAWarning)
{
    Character(0, 0, 5, -1);
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    EXPECT_EQ(Resources->GetFaceTexture(0), nullptr);
    ASSERT_EQ(Warnings.Lines.size(), 1u);
    EXPECT_NE(Warnings.Lines[0].find("face_battle is not loaded"), std::string::npos) << Warnings.Lines[0];
}

// The benchmark's resident load skips the face tables; the battle that map
// plays finds them at its first face, and a table the package lacks is
// tried once, not at every face.
TEST_F(PellMenuResourcesTest, OnTheBenchmarkMapTheFaceTablesLoadAtTheFirstFace)
{
    Character(0, 0, 5, -1);
    Character(1, 1, 1005, -1);
    // Only this table is made. Its counterpart face_battle_mons is left out, so that face 1005
    // meets a table that can't be loaded.
    Table(TEXT("RES_FUNC_DAT_US"), TEXT("face_battle"), {{}, {}, {}, {}, {}, {"5", "", "", "tx_face_05", "CHR_A"}});
    UTexture2D* Face = Texture(TEXT("CHR_A_INTER"), TEXT("tx_face_05"));
    Resources->SetBenchmarkStartMap(true);
    Resources->LoadResidents();

    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    EXPECT_EQ(Resources->GetFaceTexture(0), Face);
    // Face 5 needs face_battle alone, so the missing monster table has not been reported yet.
    EXPECT_TRUE(Warnings.Lines.empty()) << Warnings.Lines[0];
    // The loads of the missing table, and the faces it left without.
    const auto Count = [&Warnings](const char* Part)
    {
        return std::count_if(Warnings.Lines.begin(), Warnings.Lines.end(),
                             [Part](const std::string& Line) { return Line.find(Part) != std::string::npos; });
    };
    for (int32 Ask = 0; Ask < 2; ++Ask)
    {
        // Cleared before each request so that both go all the way to the table.
        Resources->ForgetFaceTexture(-1);
        EXPECT_EQ(Resources->GetFaceTexture(1), nullptr);
    }
    // A failed load may log more than one line, so the number is not fixed here but kept in Tries
    // and compared later. The package prefix in the search text sets load failures apart from the
    // plain "is not loaded" lines.
    EXPECT_GE(Count("RES_FUNC_DAT_US.face_battle_mons"), 1);
    // This line is logged for each face that goes without its table, so two requests give two
    // lines even though the load is not repeated.
    EXPECT_EQ(Count("face_battle_mons is not loaded"), 2);
    const auto Tries = Count("RES_FUNC_DAT_US.face_battle_mons");
    Resources->ForgetFaceTexture(-1);
    EXPECT_EQ(Resources->GetFaceTexture(1), nullptr);
    EXPECT_EQ(Count("RES_FUNC_DAT_US.face_battle_mons"), Tries) << "tried once";

    // A new resident load tries it again.
    Resources->LoadResidents();
    Resources->ForgetFaceTexture(-1);
    EXPECT_EQ(Resources->GetFaceTexture(1), nullptr);
    // The second LoadResidents allows one more attempt, which logs as many lines as the first: the
    // total doubles.
    EXPECT_EQ(Count("RES_FUNC_DAT_US.face_battle_mons"), 2 * Tries);
}

// ---- Resident resources ----

TEST_F(PellMenuResourcesTest, BenchmarkResidentsAreTheSevenBenchCuesAndNothingElse)
{
    // The numbers in the names have gaps, and a sound is asked for by its place in this list,
    // counted from 1. Sound 3 is therefore SE_SY_MD_004, not SE_SY_MD_003.
    const char* Names[] = {"SE_SY_MD_001", "SE_SY_MD_003", "SE_SY_MD_004", "SE_SY_MD_008",
                           "SE_SY_MD_019", "SE_SY_MD_021", "SE_SY_MD_022"};
    for (const char* Name : Names)
        Cue(TEXT("SE_BENCH_000"), FString::FromUtf8(Name));
    // This table, the scene and the texture are all present, so if the benchmark load leaves them
    // alone it is by choice and not because they could not be found.
    Table(TEXT("RES_FUNC_DAT_US"), TEXT("se_list"), {{"1", "cursor", "SE_SYS_CURSOR"}});
    UUIScene* Subtitles = Scenes(TEXT("MENU_0060_00_US"), {"ui_subt_01"})[0];
    Texture(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate01c"));

    Resources->SetBenchmarkStartMap(true);
    Resources->LoadResidents();

    ASSERT_EQ(Resources->GetSystemSoundCount(), 7);
    for (int32 N = 1; N <= 7; ++N)
        EXPECT_EQ(PathOf(Resources->GetSystemSound(N)), std::string("SE_BENCH_000.") + Names[N - 1]);
    EXPECT_EQ(Resources->GetSystemSound(3)->GetName().ToUtf8(), "SE_SY_MD_004");
    // Numbers 0 and 8 lie just outside the range 1 to 7.
    EXPECT_EQ(Resources->GetSystemSound(0), nullptr);
    EXPECT_EQ(Resources->GetSystemSound(8), nullptr);
    EXPECT_FALSE(Subtitles->IsOpen()); // no preloads
    EXPECT_EQ(Resources->GetMenuTable(EPellMenuTable::FaceBattle), nullptr);
    EXPECT_TRUE(Resources->GetResidentObjects().empty());
}

TEST_F(PellMenuResourcesTest, DefineMenuValuesAreTypedScaledAndClamped)
{
    // Rows that Put doesn't touch have no cells at all, which makes them stand for constants left
    // blank.
    std::vector<std::vector<const char*>> Rows(PELL_DEFINE_MENU_COUNT);
    // The value goes in column 1; column 0 stays empty.
    auto Put = [&Rows](int32 K, const char* V) { Rows[size_t(K)] = {"", V}; };
    Put(0, "3.7");
    Put(6, "4");
    Put(7, "1");
    Put(8, "2.5");
    Put(10, "60");
    Put(13, "45");
    Put(20, "15");
    UPellMenuData* Data = Make<UPellMenuData>(TEXT("DEFINE_MENU_US"), TEXT("define_menu"));
    for (size_t K = 0; K < Rows.size(); ++K)
        for (size_t C = 0; C < Rows[K].size(); ++C)
            Data->SetCell(int32(K), int32(C), FString::FromUtf8(Rows[K][C]));
    FLogCapture Quiet(AnyLogCategory, ELogEcho::Mute);
    Resources->LoadResidents();

    const FPellMenuConstants& C = Resources->GetConstants();
    // Row 0 is a whole number: 3.7 loses its fraction when it is stored, so reading it as a float
    // gives 3.0 as well.
    EXPECT_EQ(C.GetDefineMenuInt(0), 3);
    EXPECT_FLOAT_EQ(C.GetDefineMenuFloat(0), 3.0f);
    EXPECT_EQ(C.GetDefineMenuInt(6), 2);
    // The cell says 1 but the value comes out as 5, the same value the constant has when no table
    // could be loaded.
    EXPECT_EQ(C.GetDefineMenuInt(7), 5);
    EXPECT_FLOAT_EQ(C.GetDefineMenuFloat(8), 2.5f);
    // Rows 10 and 20 are divided by 30: 60 becomes 2.0 and 15 becomes 0.5. Row 13 is not scaled
    // and keeps its 45.
    EXPECT_FLOAT_EQ(C.GetDefineMenuFloat(10), 2.0f);
    EXPECT_FLOAT_EQ(C.GetDefineMenuFloat(13), 45.0f);
    EXPECT_FLOAT_EQ(C.GetDefineMenuFloat(20), 0.5f);
    EXPECT_EQ(C.GetDefineMenuInt(24), 0);
}

TEST_F(PellMenuResourcesTest, MainResidentsFillTheSoundIconKeyFrameAndMessageTables)
{
    const FString Res = TEXT("RES_FUNC_DAT_US");
    USoundCue* Cursor = Cue(TEXT("SE_SYSTEM_00"), TEXT("SE_SYS_CURSOR"));
    USoundCue* Decide = Cue(TEXT("SE_SYSTEM_00"), TEXT("SE_SYS_DECIDE"));
    // Row 2 names no cue. It still takes up a number, so sound 3 stays at 3 and the count is 3.
    Table(Res, TEXT("se_list"),
          {{"1", "cursor", "SE_SYS_CURSOR"}, {"2", "none"}, {"3", "decide", "SE_SYS_DECIDE"}});
    // The values start at column 3. Row 0 fills entries 0 and 1, row 1 starts at entry 13 and row
    // 7 at entry 26; the blank rows are there to bring the last one to row 7.
    Table(
        TEXT("BTL_MENU_DAT_US"), TEXT("union_type"),
        {{"player", "0", "", "10", "11"}, {"guest", "1", "", "20"}, {}, {}, {}, {}, {}, {"x", "", "", "70"}});
    UMaterialInstanceConstant* IconMat = Material(TEXT("MENU_ICONS"), TEXT("mi_icon_03"));
    UTexture2D* IconTex = Texture(TEXT("MENU_ICONS"), TEXT("tx_icon_01"));
    IconTex->Init(32, 16, TArray<uint8>(32 * 16 * 4, 255), false);
    // The icon's index is in column 1. The row with -1 is skipped, and the array ends up with 4
    // entries because the highest index is 3.
    Table(Res, TEXT("embed_image_list"),
          {{"a", "3", "MENU_ICONS", "mi_icon_03"}, {"b", "-1", "MENU_ICONS", "x"}});
    // Row a gives a position but no size, so it takes the texture's 32 by 16. Row b gives 8 by 8
    // and keeps it.
    Table(Res, TEXT("embed_image_list_tex"),
          {{"a", "1", "MENU_ICONS", "tx_icon_01", "4", "2"},
           {"b", "2", "MENU_ICONS", "tx_icon_01", "0", "0", "8", "8"}});
    UMaterialInstanceConstant* Frame = Material(TEXT("MENU_KEYS"), TEXT("mi_key_frame"));
    UTexture2D* Plate = Texture(TEXT("MENU_KEYS"), TEXT("tx_key_plate"));
    UMaterialInstanceConstant* Success = Material(TEXT("MENU_KEYS"), TEXT("mi_ct_success"));
    // Kind 1 variant 0: colour (0.5, 0.25, 1, 1), scale 0.75; the other
    // kinds' offset x 3 (column 29 + 16); the success look's scale 1.5.
    std::vector<const char*> Keys(80, "");
    const std::vector<const char*> Head = {"pad_a",        "0", "MENU_KEYS", "mi_key_frame", "",
                                           "tx_key_plate", "",  "",          "mi_ct_success"};
    // Fills cells 0 to 8; the other cells up to 79 stay empty strings and must give defaults.
    std::copy(Head.begin(), Head.end(), Keys.begin());
    Keys[10] = "0.5";
    Keys[11] = "0.25";
    Keys[14] = "0.75";
    Keys[29 + 16] = "3";
    // This is cell 68: the blocks start at column 48 and are eight wide, so the third starts at
    // 64, and the scale is its fifth cell, after the four colour values.
    Keys[48 + 2 * 8 + 4] = "1.5";
    UPellMenuData* Assign = Make<UPellMenuData>(Res, TEXT("win_assign_image"));
    for (size_t C = 0; C < Keys.size(); ++C)
        Assign->SetCell(0, int32(C), FString::FromUtf8(Keys[C]));
    Table(TEXT("FLD_MSG_DATA_US"), TEXT("fld_mons_status_msg"),
          {{"sleep", "4", "Asleep"}, {"poison", "1", "Poisoned"}});
    // Row h0 has the large index 12 but no effect name, while h1 has index 2 and a name. The
    // checks at the end of the test depend on this difference.
    Table(Res, TEXT("icon_field_head"), {{"h0", "12", "", ""}, {"h1", "2", "", "ui_head_02"}});
    Table(Res, TEXT("face_battle"), {{"f0", "", "", "tx_face"}});
    Texture(TEXT("MENU_9900_00_INTER"), TEXT("tx_resident"));
    // The package cell is deliberately wrong: the texture is found in MENU_9900_00_INTER
    // regardless of it.
    Table(Res, TEXT("resident_texture_list"), {{"r", "", "IGNORED", "tx_resident"}});
    UUIScene* Subtitles = Scenes(TEXT("MENU_0060_00_US"), {"ui_subt_01", "ui_syst_01", "ui_conf_03"})[0];
    UTexture2D* Skin = Texture(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate01c"));
    UVFXParticleSystem* Head2 = ConstructObject<UVFXParticleSystem>(UVFXParticleSystem::StaticClass(),
                                                                    CreatePackage(TEXT("MENU_9100_10_INTER")),
                                                                    FName(TEXT("ui_head_02")));

    {
        FLogCapture Quiet(AnyLogCategory, ELogEcho::Mute);
        Resources->LoadResidents();
    }

    ASSERT_EQ(Resources->GetSystemSoundCount(), 3);
    EXPECT_EQ(Resources->GetSystemSound(1), Cursor);
    EXPECT_EQ(Resources->GetSystemSound(2), nullptr);
    EXPECT_EQ(Resources->GetSystemSound(3), Decide);

    const FPellMenuConstants& C = Resources->GetConstants();
    EXPECT_FLOAT_EQ(C.UnionType[0], 10.0f);
    EXPECT_FLOAT_EQ(C.UnionType[1], 11.0f);
    EXPECT_FLOAT_EQ(C.UnionType[13], 20.0f);
    EXPECT_FLOAT_EQ(C.UnionType[26], 70.0f);

    ASSERT_EQ(Resources->IconMaterials.size(), 4u);
    EXPECT_EQ(Resources->IconMaterials[3], IconMat);
    // Indexes no row mentions are null, so a reader of the array has to check for that.
    EXPECT_EQ(Resources->IconMaterials[0], nullptr);
    ASSERT_EQ(Resources->IconTextures.size(), 3u);
    EXPECT_EQ(Resources->IconTextures[1].Texture, IconTex);
    EXPECT_FLOAT_EQ(Resources->IconTextures[1].U, 4.0f);
    EXPECT_FLOAT_EQ(Resources->IconTextures[1].V, 2.0f);
    EXPECT_FLOAT_EQ(Resources->IconTextures[1].UL, 32.0f); // the whole texture
    EXPECT_FLOAT_EQ(Resources->IconTextures[1].VL, 16.0f);
    EXPECT_FLOAT_EQ(Resources->IconTextures[2].UL, 8.0f);

    ASSERT_EQ(Resources->KeyFrameSkins.size(), 1u);
    const FPellKeyFrameSkin& Skin0 = Resources->KeyFrameSkins[0];
    EXPECT_EQ(Skin0.Kind1.Variants[0].Material, Frame);
    EXPECT_EQ(Skin0.Kind1.Variants[1].Material, nullptr);
    EXPECT_EQ(Skin0.Other.Variants[0].Texture, Plate);
    // Only one plate cell is filled, yet both variants of the other kinds receive it. The first
    // kind's second variant, whose material cell is blank, stays null instead.
    EXPECT_EQ(Skin0.Other.Variants[1].Texture, Plate);
    EXPECT_EQ(Skin0.CriticalTrigger[size_t(EPellCriticalTriggerLook::Success)].Material, Success);
    EXPECT_FLOAT_EQ(Skin0.Kind1.Variants[0].Colour.R, 0.5f);
    EXPECT_FLOAT_EQ(Skin0.Kind1.Variants[0].Colour.G, 0.25f);
    EXPECT_FLOAT_EQ(Skin0.Kind1.Variants[0].Colour.B, 1.0f); // empty: the default
    EXPECT_FLOAT_EQ(Skin0.Kind1.Variants[0].CaptionScale, 0.75f);
    EXPECT_FLOAT_EQ(Skin0.Other.OffsetX, 3.0f);
    EXPECT_FLOAT_EQ(Skin0.CriticalTrigger[size_t(EPellCriticalTriggerLook::Success)].CaptionScale, 1.5f);

    EXPECT_EQ(Resources->GetMonsterStatusMessage(4).ToUtf8(), "Asleep");
    EXPECT_EQ(Resources->GetMonsterStatusMessage(1).ToUtf8(), "Poisoned");
    // Number 0 is a gap in the table and 9 lies past its end; both read as empty text.
    EXPECT_EQ(Resources->GetMonsterStatusMessage(0).ToUtf8(), "");
    EXPECT_EQ(Resources->GetMonsterStatusMessage(9).ToUtf8(), "");

    ASSERT_NE(Resources->GetMenuTable(EPellMenuTable::FaceBattle), nullptr);
    EXPECT_EQ(Resources->GetMenuTable(EPellMenuTable::IconSkill), nullptr);
    EXPECT_EQ(Resources->GetFieldIconEffectCount(0), 2); // sized to the rows
    ASSERT_EQ(Resources->GetResidentObjects().size(), 1u);
    EXPECT_EQ(PathOf(Resources->GetResidentObjects()[0]), "MENU_9900_00_INTER.tx_resident");

    // The preloads.
    EXPECT_TRUE(Subtitles->IsOpen());
    EXPECT_EQ(Resources->GetWindowSkin(0), Skin);

    // The effect lists: a row with no effect leaves its entry unset.
    Resources->LoadMenuEffectLists();
    EXPECT_EQ(Resources->GetFieldIconEffectCount(0), 3); // grown to entry 2
    EXPECT_EQ(Resources->GetFieldIconEffect(0, 2), Head2);
    // Had row h0 grown the list, it would have 13 entries; it has 3, so 12 lies past the end and
    // answers null.
    EXPECT_EQ(Resources->GetFieldIconEffect(0, 12), nullptr);
    EXPECT_EQ(Resources->GetFieldIconEffect(3, 0), nullptr);
}

TEST_F(PellMenuResourcesTest, AnIndexTooLargeForAnArrayIsSkippedWithAWarning)
{
    Material(TEXT("MENU_ICONS"), TEXT("mi_icon"));
    // The first row must be dropped before an array is sized from its index, and the row after it
    // must still be read: index 1 gives a size of 2.
    Table(TEXT("RES_FUNC_DAT_US"), TEXT("embed_image_list"),
          {{"huge", "2000000000", "MENU_ICONS", "mi_icon"}, {"ok", "1", "MENU_ICONS", "mi_icon"}});
    // 65536 is the smallest index refused, since an index has to be below it.
    Table(TEXT("FLD_MSG_DATA_US"), TEXT("fld_mons_status_msg"), {{"huge", "65536", "Far"}});
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    Resources->LoadResidents();
    EXPECT_EQ(Resources->IconMaterials.size(), 2u);
    // The table's one row is refused, yet the list has one entry.
    EXPECT_EQ(Resources->GetMonsterStatusMessages().size(), 1u);
    EXPECT_TRUE(Warnings.Contains("embed_image_list row 0: index 2000000000 is not below 65536"));
    EXPECT_TRUE(Warnings.Contains("fld_mons_status_msg row 0: index 65536"));
}

TEST_F(PellMenuResourcesTest, QueuedEffectLoadsCountTowardTheAllLoadedFlag)
{
    const FString Res = TEXT("RES_FUNC_DAT_US");
    // Row h1 names no effect, so of the three rows in the two tables only two are queued.
    Table(Res, TEXT("icon_field_head"), {{"h0", "0", "", "ui_head_00"}, {"h1", "1", "", ""}});
    Table(Res, TEXT("icon_field_navi"), {{"n0", "0", "", "ui_navi_00"}});
    Make<UParticleSystem>(TEXT("MENU_9100_10_INTER"), TEXT("ui_head_00"));
    {
        FLogCapture Quiet(AnyLogCategory, ELogEcho::Mute);
        Resources->LoadResidents();
        Resources->QueueMenuEffectLoads();
        EXPECT_EQ(Resources->GetResidentExpectedCount(), 2);
        // The expected number is known as soon as the loads are queued, but none has completed
        // until appProcessAsyncLoading runs.
        EXPECT_FALSE(Resources->IsResidentAllLoaded());
        appProcessAsyncLoading();
    }
    // The count is of finished loads, not of successful ones. If a missing effect were left out,
    // the flag could never become true.
    EXPECT_EQ(Resources->GetResidentLoadedCount(), 2); // the missing navi effect counts too
    EXPECT_TRUE(Resources->IsResidentAllLoaded());
    ASSERT_EQ(Resources->GetResidentObjects().size(), 2u);
    // One effect was found but two objects are kept: its package first, then the effect itself.
    EXPECT_EQ(Resources->GetResidentObjects()[0]->GetName().ToUtf8(), "MENU_9100_10_INTER");
    EXPECT_EQ(Resources->GetResidentObjects()[1]->GetName().ToUtf8(), "ui_head_00");
}

TEST_F(PellMenuResourcesTest, ACompletionAfterTheResourcesHaveGoneDoesNothing)
{
    Table(TEXT("RES_FUNC_DAT_US"), TEXT("icon_field_head"), {{"h0", "0", "", "ui_head_00"}});
    {
        FLogCapture Quiet(AnyLogCategory, ELogEcho::Mute);
        Resources->LoadResidents();
        Resources->QueueMenuEffectLoads();
        // Destroyed between queuing and completion, so the completion runs when its requester no
        // longer exists.
        Resources.reset();
        appProcessAsyncLoading();
    }
    // There is no state left to inspect; the test passes by getting this far.
    SUCCEED();
}

TEST_F(PellMenuResourcesTest, WithNoPackagesTheLoaderWarnsAndLeavesEverythingEmpty)
{
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    Resources->LoadResidents();
    Resources->LoadMenuEffectLists();
    EXPECT_EQ(Resources->GetSystemSoundCount(), 0);
    // With no define_menu table, constant 7 still has a usable value, 5, rather than 0.
    EXPECT_EQ(Resources->GetConstants().GetDefineMenuInt(7), 5);
    EXPECT_TRUE(Resources->KeyFrameSkins.empty());
    EXPECT_TRUE(Resources->GetMonsterStatusMessages().empty());
    // Each warning gives the package and the object, here one for a resident table, one for the
    // constants and one for a preloaded scene.
    EXPECT_TRUE(Warnings.Contains("RES_FUNC_DAT_US.se_list"));
    EXPECT_TRUE(Warnings.Contains("DEFINE_MENU_US.define_menu"));
    EXPECT_TRUE(Warnings.Contains("MENU_0060_00_US.ui_subt_01"));
}
} // namespace
