// The menu resources as the content build writes them into the game tree:
// what the resident loader and the caches find there, on the main map and
// on the benchmark map.
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellMenuVoices.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"
#include "Tests/Support/TestSupport.h"

#include <cstring>

namespace
{
// Each test gets a fresh object system, the Japanese sheet set installed for the process and the
// game tree as base directory. A test that needs the menu's resources fills Resources through
// LoadResidents; one that loads content by package and object name can leave it null. TearDown
// undoes SetUp step by step.
class MenuResourcesContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The class objects are asked for before StaticInitClasses runs, so they exist by the time
        // it goes over the classes.
        appRegisterEngineClasses();
        UPellMenuData::StaticClass();
        UPellUIScene::StaticClass();
        UVFXParticleSystem::StaticClass();
        UObject::StaticInitClasses();
        // Package lookup hangs on the base directory, so the search paths are reset only after it
        // has been set to the game tree's Binaries folder.
        GFileManager->SetBaseDir(FString::FromUtf8(std::string(VDK_GAME_DIR) + "/Binaries"));
        ResetPackageSearchPaths();
        // The old language is saved before the switch, because TearDown has to put it back for
        // whatever test runs next in the process.
        SavedLanguage = appGetLanguage();
        appSetLanguage(TEXT("ja"));
        FString Error;
        Sheets = PlanData_LoadSheetSet(TEXT("ja"), &Error);
        // A fatal failure here skips the test body, but TearDown still runs; that is why TearDown
        // tests Sheets for null.
        ASSERT_NE(Sheets, nullptr) << Error.ToUtf8();
        // The fixture's raw pointer does not keep the set alive, so the set is rooted before it is
        // installed. Installing it lets free functions such as PlanData_GetString find it without
        // being handed a pointer.
        Sheets->AddToRoot();
        PlanData_SetSheetSet(Sheets);
    }
    void TearDown() override
    {
        // The resources go first, while the objects they point to and the sheet set still exist.
        // StaticExit has to be last, since each step above it still works with live objects.
        Resources.reset();
        ShutdownUISceneClient();
        // The installed pointer is cleared before the set loses its root, so it never names a set
        // that may be collected.
        PlanData_SetSheetSet(nullptr);
        if (Sheets)
            Sheets->RemoveFromRoot();
        appSetLanguage(SavedLanguage);
        GFileManager->SetBaseDir(FString());
        UObject::StaticExit();
    }

    // The resident loader's warnings, but for the scenes of later screens.
    std::vector<std::string> LoadResidents(bool bBenchmark)
    {
        // A second call in one test replaces the earlier resources, so nothing cached for one map
        // is seen on the other. The benchmark flag is set before InitCaches and LoadResidents, so
        // both run with it in place.
        Resources = std::make_unique<FPellMenuResources>();
        Resources->SetBenchmarkStartMap(bBenchmark);
        Resources->InitCaches();
        // The capture starts after InitCaches: only what the two load calls below log can reach
        // the returned list.
        FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
        Resources->LoadResidents();
        Resources->LoadMenuEffectLists();
        std::vector<std::string> Own;
        for (const std::string& Line : Warnings.Lines)
            if (Line.find("MENU_0070_00_JA") == std::string::npos) // the information window's scene
                Own.push_back(Line);
        // An empty result means that no warning was logged apart from lines naming the one
        // excluded scene package.
        return Own;
    }

    // Gives "package.object" from the outermost object and the object itself, leaving out any
    // outer in between. Null gives "null", so a failed lookup shows up as a readable mismatch and
    // not as a crash.
    static std::string PathOf(const UObject* Object)
    {
        return Object ? Object->GetOutermost()->GetName().ToUtf8() + "." + Object->GetName().ToUtf8()
                      : "null";
    }

    // Held by the root set from SetUp to TearDown; stays null when the sheets fail to load.
    UQuorPlanDataBase* Sheets = nullptr;
    std::unique_ptr<FPellMenuResources> Resources;
    FString SavedLanguage;
};

TEST_F(MenuResourcesContentTest, TheMainMapsResidentsLoadWithoutWarnings)
{
    const std::vector<std::string> Warnings = LoadResidents(false);
    // The streamed part is evaluated only when the check fails, and then the list has at least one
    // line, so front() is never called on an empty vector.
    EXPECT_TRUE(Warnings.empty()) << Warnings.front();

    // Every system sound the windows play has its cue.
    for (int32 N : {1,  2,  3,  4,  5,  6,  7,  30, 31, 32, 33,  34,  35, 36,
                    37, 38, 39, 40, 41, 42, 43, 44, 57, 60, 76, 77, 100, 211, 212, 287, 288, 294})
        EXPECT_NE(Resources->GetSystemSound(N), nullptr) << N;
    // The count is the highest sound number and not the number of cues: the list above names 32
    // numbers, yet the count is 294. Numbers in a gap, such as 8, give null, so callers must
    // expect null below the count.
    EXPECT_EQ(Resources->GetSystemSoundCount(), 294);
    EXPECT_EQ(Resources->GetSystemSound(8), nullptr);

    const FPellMenuConstants& C = Resources->GetConstants();
    EXPECT_EQ(C.GetDefineMenuInt(6), 2);
    EXPECT_EQ(C.GetDefineMenuInt(7), 7); // the save-slot count
    EXPECT_FLOAT_EQ(C.GetDefineMenuFloat(20), 3.0f);

    EXPECT_EQ(Resources->KeyFrameSkins.size(), 27u);
    // Only the first variant of each kind and the Failure look are checked. Kind1 must bring a
    // material where Other must bring a texture.
    for (const FPellKeyFrameSkin& Skin : Resources->KeyFrameSkins)
    {
        EXPECT_NE(Skin.Kind1.Variants[0].Material, nullptr);
        EXPECT_NE(Skin.Other.Variants[0].Texture, nullptr);
        EXPECT_NE(Skin.CriticalTrigger[size_t(EPellCriticalTriggerLook::Failure)].Material, nullptr);
    }
    // The prompts' key captions reach the message manager: a keyboard key
    // of one keyboard type, one of any and a pad key of any.
    PellMessageManager& Messages = PellMessageManager::Get();
    EXPECT_EQ(Messages.KeyCaptions.size(), 171u);
    // The last argument is the keyboard type asked for. Up is asked for with type 0 and its record
    // carries type 0 itself.
    const FPellKeyCaptionRecord* Up = Messages.FindKeyCaption(TEXT("Up"), 0, 0);
    // Fatal, because the lines below read through the pointer; the same holds for the other
    // ASSERT_NE checks on looked-up records.
    ASSERT_NE(Up, nullptr);
    EXPECT_EQ(Up->Caption, FString::FromUtf8("↑"));
    EXPECT_EQ(Up->Kind1Width, 60);
    EXPECT_EQ(Up->KeyboardType, 0);
    // A key a player may assign has a caption on every keyboard type.
    const FPellKeyCaptionRecord* Escape = Messages.FindKeyCaption(TEXT("Escape"), 0, 4);
    ASSERT_NE(Escape, nullptr);
    EXPECT_EQ(Escape->Caption, FString::FromUtf8("Esc"));
    // Type 4 was asked for and the record says -1: that value marks a caption that serves any
    // keyboard type, so a lookup has to accept it beside an exact match.
    EXPECT_EQ(Escape->KeyboardType, -1);
    const FPellKeyCaptionRecord* A = Messages.FindKeyCaption(TEXT("XboxTypeS_A"), 1, 3);
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(A->KeyboardType, -1);
    // The size is asserted before the element is read, so a short list ends the test and is not
    // read past its end.
    ASSERT_EQ(Resources->IconTextures.size(), 4u);
    EXPECT_FLOAT_EQ(Resources->IconTextures[3].U, 48.0f);
    ASSERT_EQ(Resources->IconMaterials.size(), 1u);
    EXPECT_NE(Resources->IconMaterials[0], nullptr);
    ASSERT_EQ(Resources->IconParticleSystems.size(), 1u);
    EXPECT_NE(Resources->IconParticleSystems[0], nullptr);
    EXPECT_EQ(Resources->GetMonsterStatusMessages().size(), 3u);
    ASSERT_EQ(Resources->GetResidentObjects().size(), 1u);
    EXPECT_EQ(PathOf(Resources->GetResidentObjects()[0]), "MENU_9900_00_INTER.tx_menu_white");
    // The loop casts plain integers to the enum, so it covers the tables only as long as the
    // enumerators run from 0 to PELL_MENU_TABLE_COUNT - 1 without a gap.
    for (int32 T = 0; T < PELL_MENU_TABLE_COUNT; ++T)
        EXPECT_NE(Resources->GetMenuTable(EPellMenuTable(T)), nullptr) << T;
}

TEST_F(MenuResourcesContentTest, SkinsScrollBarsAndEffectsLoadOnBothMaps)
{
    for (bool bBenchmark : {false, true})
    {
        // The returned warnings are dropped here; the tests of the main map and of the benchmark
        // map judge them.
        LoadResidents(bBenchmark);
        for (int32 N = 0; N < PELL_WINDOW_SKIN_COUNT; ++N)
            EXPECT_NE(Resources->GetWindowSkin(N), nullptr) << N;
        for (int32 N = 0; N < PELL_SCROLL_BAR_COUNT; ++N)
            EXPECT_NE(Resources->GetScrollBarMaterial(N), nullptr) << N << " " << bBenchmark;
        for (int32 N = 0; N < PELL_MENU_VFX_COUNT; ++N)
            EXPECT_NE(Resources->GetMenuVfx(N), nullptr) << N;
        // With a start position of 0, rfind can match only at the beginning: it returns 0 when the
        // path starts with the package name and npos otherwise. Scroll bar 2 thus has to come from
        // MENU_BENCH_0 on the benchmark map and from MENU_9000_00_INTER on the main map.
        EXPECT_EQ(PathOf(Resources->GetScrollBarMaterial(2))
                      .rfind(bBenchmark ? "MENU_BENCH_0." : "MENU_9000_00_INTER.", 0),
                  0u);
        // Unlike number 2, this material comes from the same package on both maps.
        EXPECT_EQ(PathOf(Resources->GetScrollBarMaterial(7)), "MENU_9000_00_INTER.me1v_scroll_tri01_v103");
    }
}

TEST_F(MenuResourcesContentTest, BenchmarkResidentsAreTheSevenBenchCues)
{
    EXPECT_TRUE(LoadResidents(true).empty());
    ASSERT_EQ(Resources->GetSystemSoundCount(), PELL_SYSTEM_SOUND_BENCH_COUNT);
    // System sounds are numbered from 1, so the loop includes the count itself. The benchmark's
    // numbers have no gaps, unlike the main map's.
    for (int32 N = 1; N <= PELL_SYSTEM_SOUND_BENCH_COUNT; ++N)
        EXPECT_NE(Resources->GetSystemSound(N), nullptr) << N;
    EXPECT_EQ(PathOf(Resources->GetSystemSound(3)), "SE_BENCH_000.SE_SY_MD_004");
}

TEST_F(MenuResourcesContentTest, TheCommonWindowsScenesHoldTheirWidgets)
{
    LoadResidents(false);
    // A scene number and the widget ids that must be found somewhere in that scene.
    struct FCase
    {
        int32 Scene;
        std::vector<int32> Ids;
    };
    const FCase Cases[] = {
        {2, {1, 2}},
        {3, {0, 1, 2, 3, 4, 5, 7}},
        {4, {0, 1, 6, 7, 10, 16}},
        {5, {0, 1, 5, 6, 8, 11, 13, 14, 15, 16, 18, 19, 233, 309, 504, 505}},
        {6, {0, 1, 2, 104}},
        {69, {0, 1, 2, 3}},
    };
    for (const FCase& C : Cases)
    {
        UUIScene* Scene = Resources->GetUIScene(C.Scene);
        // Fatal, so the lookups after the loop, which fetch scenes 2, 5 and 69 again, cannot be
        // handed a null scene.
        ASSERT_NE(Scene, nullptr) << C.Scene;
        EXPECT_TRUE(Scene->IsOpen()) << C.Scene;
        EXPECT_EQ(Scene->SceneFlags & UISCENEFLAG_0800, 0u) << C.Scene;
        for (int32 Id : C.Ids)
            EXPECT_NE(PellUI_FindChildWidget(Scene, Id), nullptr) << C.Scene << " widget " << Id;
    }
    // Cast gives null for a missing widget and for one of another class alike, so these checks pin
    // down the widget's type as well as its id.
    EXPECT_NE(Cast<UPellUIText>(PellUI_FindChildWidget(Resources->GetUIScene(2), 1)), nullptr);
    EXPECT_NE(Cast<UPellUIAnimPanel>(PellUI_FindChildWidget(Resources->GetUIScene(2), 2)), nullptr);
    EXPECT_NE(Cast<UPellUIVFX>(PellUI_FindChildWidget(Resources->GetUIScene(69), 1)), nullptr);
    // The marker image comes before the answer list's own element 18.
    EXPECT_NE(Cast<UPellUIImage>(PellUI_FindChildWidget(Resources->GetUIScene(5), 18)), nullptr);

    // This scene's children are looked up by name and not by id, so renaming one in the content
    // breaks the lookup.
    UUIScene* Debug = Resources->GetUIScene(74);
    ASSERT_NE(Debug, nullptr);
    for (const TCHAR* Name :
         {TEXT("debug_Selection_start"), TEXT("debug_Selection"), TEXT("debug_Selection_end"),
          TEXT("lis_select_center_01"), TEXT("txb_select_center_01"), TEXT("icon_Panel"),
          TEXT("debug_talk_window_start"), TEXT("debug_talk_window"), TEXT("debug_talk_window_end"),
          TEXT("txb_talk_center_01")})
        EXPECT_NE(Debug->FindChildByName(FName(Name)), nullptr) << FString(Name).ToUtf8();
}

TEST_F(MenuResourcesContentTest, ThePartysImagesComeThroughTheSheets)
{
    LoadResidents(false);
    // The capture starts after the residents are loaded, so only warnings from fetching the images
    // count.
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    for (int32 Pc = 0; Pc < 3; ++Pc)
    {
        EXPECT_NE(Resources->GetFaceTexture(Pc), nullptr) << Pc;
        EXPECT_NE(Resources->GetCharaImageTexture(Pc), nullptr) << Pc;
    }
    // Catches a fetch that returns a texture and still logs a warning on the way.
    EXPECT_TRUE(Warnings.Lines.empty()) << Warnings.All();
}

// What the title loop's screens and the road's maps ask for by name: the
// title menu's four label textures (stretched over its 240 x 24 label
// widget), the result screen's music beside the benchmark title's, and the
// message package each map's level loads ("<map>_MSG").
TEST_F(MenuResourcesContentTest, TheTitleLoopsAndTheRoadsNamedContentLoads)
{
    // This test never calls LoadResidents: everything is loaded by package and object name, with
    // the search paths SetUp prepared.
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    for (const TCHAR* Name : {TEXT("me1v_title_newgame01a"), TEXT("me1v_title_loadgame01a"),
                              TEXT("me1v_title_system01a"), TEXT("me1v_title_quitgame01a")})
    {
        const UTexture2D* Label = LoadObject<UTexture2D>(TEXT("MENU_1080_00_JA"), Name);
        ASSERT_NE(Label, nullptr) << FString(Name).ToUtf8();
        // 240 x 24 is ten to one, so a texture of any size with that ratio stretches without
        // distortion: 480 x 48 passes, 512 x 48 does not.
        EXPECT_EQ(Label->GetSurfaceWidth(), 10 * Label->GetSurfaceHeight()) << FString(Name).ToUtf8();
    }

    for (const TCHAR* Cue : {TEXT("sys_003"), TEXT("btl_009")})
    {
        const USoundCue* Music = LoadObject<USoundCue>(TEXT("MUSIC_BNC_00"), Cue);
        ASSERT_NE(Music, nullptr) << FString(Cue).ToUtf8();
        EXPECT_EQ(Music->SoundClass, FName(TEXT("BGM"))) << FString(Cue).ToUtf8();
        // The cue's first node must be the looping node with the wave as its single child. A wave
        // placed directly under the cue would fail the cast.
        const auto* Loop = Cast<USoundNodeLooping>(Music->FirstNode);
        ASSERT_NE(Loop, nullptr) << FString(Cue).ToUtf8();
        ASSERT_EQ(Loop->ChildNodes.size(), 1u);
        const auto* Wave = Cast<USoundNodeWave>(Loop->ChildNodes[0]);
        ASSERT_NE(Wave, nullptr) << FString(Cue).ToUtf8();
        EXPECT_GT(Wave->Duration, 1.0f) << FString(Cue).ToUtf8();
    }

    struct FCase
    {
        const TCHAR* Map;
        const char* PlaceName;
    };
    const FCase Cases[] = {
        {TEXT("BEN_0000_MP0"), "ベンチマーク・タイトル"},
        {TEXT("BNC_0101_MP0"), "ベンチマーク・ラン"},
        {TEXT("TTL_0000_MP0"), "タイトル"},
        {TEXT("BM0_0101_MP0"), "ベンチマーク・タイトル"},
    };
    for (const FCase& C : Cases)
    {
        // The map name builds both names: BEN_0000_MP0 gives the resource BEN_0000_MP0_MSG, and
        // its message label is BEN_0000_MP0_MSG_0001.
        const FString Resource = FString(C.Map) + TEXT("_MSG");
        FPellMessageResources Messages(&PellMessageManager::ToPlainText);
        Messages.Load(Resource, TEXT("MP"));
        // Exactly one record is asserted before it is read; the record's Resource pointer is then
        // checked on its own.
        ASSERT_EQ(Messages.GetRecords().size(), 1u);
        EXPECT_NE(Messages.GetRecords()[0].Resource, nullptr) << Resource.ToUtf8();
        EXPECT_EQ(PellMessageManager::ToPlainText(Messages.GetMessageText(Resource + TEXT("_0001"))).ToUtf8(),
                  C.PlaceName);
    }
    EXPECT_TRUE(Warnings.Lines.empty()) << Warnings.All();
}

TEST_F(MenuResourcesContentTest, TheVoiceTablesNameCuesThatLoad)
{
    // A local object stands in for the fixture's Resources, which stays null in this test.
    FPellMenuResources Own;
    FPellMenuVoices Voices(Own);
    Voices.ReadVoiceTables();
    const FPellVoiceRecord* Record = Voices.FindRecord(0);
    ASSERT_NE(Record, nullptr);
    EXPECT_NE(LoadObject<USoundCue>(*Record->TalkPackage, *Record->TalkCue), nullptr);
    // The talk cue has its own pair of fields and is checked above; the arrays are read from kind
    // 1 on.
    for (int32 Kind = 1; Kind < PELL_VOICE_KIND_COUNT; ++Kind)
        EXPECT_NE(LoadObject<USoundCue>(*Record->Packages[size_t(Kind)], *Record->Cues[size_t(Kind)]),
                  nullptr)
            << Kind;
}

// The labelled texts the common windows and the info menu's screens look
// up; where a text is given, the row decodes to it.
TEST_F(MenuResourcesContentTest, TheMenuScreensPlanDataRowsHoldTexts)
{
    // Text may be null: the row must then exist and end properly, but its wording is left open.
    struct FCase
    {
        int32 Sheet;
        const TCHAR* Label;
        const char* Text;
    };
    const FCase Cases[] = {
        {QuorPlanSheet::word_menu_command, TEXT("confirm_yes"), "はい"},
        {QuorPlanSheet::word_menu_command, TEXT("confirm_no"), "いいえ"},
        {QuorPlanSheet::msg_system_dialog, TEXT("btl_lockup_conf"), nullptr},
        // The config screen: its rows' help lines and its three dialogs.
        {QuorPlanSheet::msg_active_help, TEXT("conf_view_brightness"), "画面の明るさを調整します。"},
        {QuorPlanSheet::msg_active_help, TEXT("conf_view_jimaku"), nullptr},
        {QuorPlanSheet::msg_active_help, TEXT("conf_view_navi_mode"), nullptr},
        {QuorPlanSheet::msg_active_help, TEXT("conf_sound_main_volume"), nullptr},
        {QuorPlanSheet::msg_active_help, TEXT("conf_sound_bgm_volume"), "音楽の音量を調整します。"},
        {QuorPlanSheet::msg_active_help, TEXT("conf_sound_se_volume"), nullptr},
        {QuorPlanSheet::msg_active_help, TEXT("conf_sound_voice_volume"), nullptr},
        {QuorPlanSheet::msg_active_help, TEXT("conf_camera_third_x_reverse"), nullptr},
        {QuorPlanSheet::msg_active_help, TEXT("conf_camera_third_y_reverse"), nullptr},
        {QuorPlanSheet::msg_active_help, TEXT("conf_camera_third_sensitivity"), nullptr},
        {QuorPlanSheet::msg_active_help, TEXT("conf_camera_auto_follow"), nullptr},
        {QuorPlanSheet::msg_active_help, TEXT("conf_sys_ctrl_vib"), nullptr},
        {QuorPlanSheet::msg_active_help, TEXT("conf_auto_save"), nullptr},
        {QuorPlanSheet::msg_active_help, TEXT("conf_sys_critical_trigger_offence"), nullptr},
        {QuorPlanSheet::msg_active_help, TEXT("conf_sys_critical_trigger_defence"), nullptr},
        {QuorPlanSheet::msg_active_help, TEXT("conf_sys_lockup_warning"), nullptr},
        {QuorPlanSheet::msg_active_help, TEXT("conf_sys_barasi_warning"), nullptr},
        {QuorPlanSheet::msg_active_help, TEXT("conf_default"), nullptr},
        {QuorPlanSheet::msg_active_help, TEXT("CONF_OK"), "設定を決定して戻ります。"}, // without regard to case
        {QuorPlanSheet::msg_system_dialog, TEXT("conf_back"), "変更した設定を破棄して戻りますか？"},
        {QuorPlanSheet::msg_system_dialog, TEXT("conf_default"), nullptr},
        {QuorPlanSheet::msg_system_dialog, TEXT("conf_auto_save_confirm"), nullptr},
        // The save and load screen.
        {QuorPlanSheet::msg_active_help, TEXT("data_list_save"), nullptr},
        {QuorPlanSheet::msg_system_dialog, TEXT("save_overwrite"), "データを上書きしますか？"},
        {QuorPlanSheet::msg_system_message, TEXT("prg_save_finish"), "セーブが完了しました"},
        // The settings screen's pages.
        {QuorPlanSheet::msg_active_help, TEXT("sys_setting_mouse_sensitive"), "マウスの感度を設定します"},
        {QuorPlanSheet::msg_system_dialog, TEXT("sys_setting_mou_as_reset"), nullptr},
        {QuorPlanSheet::word_menu_command, TEXT("sys_setting_assign_none"), "なし"},
        {QuorPlanSheet::word_menu_misc, TEXT("unknown"), "？？？"},
    };
    for (const FCase& C : Cases)
    {
        const std::string Label = FString(C.Label).ToUtf8();
        int32 Row = -1;
        // The lookup returns the row as raw bytes, or null when the sheet has no row with that
        // label.
        const uint8* R = static_cast<const uint8*>(
            PlanSheet_FindRowByLabel(Sheets->Sheets[size_t(C.Sheet)], FName(C.Label), 0, &Row));
        ASSERT_NE(R, nullptr) << Label;
        int32 Index;
        // The row begins with the index of its string. It is copied out with memcpy because a byte
        // pointer promises neither the alignment nor the type of an int32.
        std::memcpy(&Index, R, sizeof(Index));
        // This reads from the installed set while the row came from Sheets, so the index is right
        // only because SetUp installed that same set.
        const TArray<uint8> Text = PlanData_GetString(Index);
        // Four bytes for the two closing codes and at least two for text. The check also keeps the
        // subtractions below from running under zero.
        ASSERT_GE(Text.size(), 6u) << Label;
        // Codes are stored low byte first: 0xE001 is 01 E0 and 0xE00B is 0B E0, so the last four
        // bytes read 01 E0 0B E0.
        EXPECT_EQ(Text[Text.size() - 4], 0x01) << Label; // closed by 0xE001 0xE00B
        EXPECT_EQ(Text[Text.size() - 3], 0xE0) << Label;
        EXPECT_EQ(Text[Text.size() - 2], 0x0B) << Label;
        EXPECT_EQ(Text[Text.size() - 1], 0xE0) << Label;
        if (C.Text)
        {
            EXPECT_EQ(PellMessageManager::ToPlainText(Text).ToUtf8(), C.Text) << Label;
        }
    }
}
} // namespace
