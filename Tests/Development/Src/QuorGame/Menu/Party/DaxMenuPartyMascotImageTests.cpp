// The mascot screen as a person sees it: opened through the party menu over
// the game's layout of scene 37, with the content's mesh of the mascot
// standing in the effects' canvas scene lit by the menu lights, drawn
// headless by the OpenGL backend at half the layout's size with the JA font
// of the built game tree. The layout's textures are flat colours.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyMascotTestKit.h"

#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Render/MaterialShader.h"
#include "Platform/Render/SceneView.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace MascotKit;

namespace
{
constexpr int32 GShotWidth = 640;
constexpr int32 GShotHeight = 360;
const FLinearColor GBack(0.06f, 0.08f, 0.1f, 1.0f);

TArray<UFont*>& MascotFontSlotList()
{
    static TArray<UFont*> Slots;
    return Slots;
}
const TArray<UFont*>* MascotFontSlots()
{
    return &MascotFontSlotList();
}

class DaxMenuPartyMascotImageTest : public FDaxPartyMascotTest
{
protected:
    void TearDown() override
    {
        PellFontManager::SetFontSlotSource(nullptr);
        MascotFontSlotList().clear();
        FDaxPartyMascotTest::TearDown();
        SetVFXHook(nullptr);
        VFX.reset();
        ShutdownUISceneClient();
        ResetScreenLayout();
        FlushRenderingCommands();
        if (bGameTree)
        {
            SetShaderSourceDirectory(SavedShaders);
            GFileManager->SetBaseDir(FString());
            ResetPackageSearchPaths();
            appSetLanguage(SavedLanguage);
        }
    }
    // The built game tree in Japanese with its JA font in every slot, the
    // party scenes, the effects' canvas scene as the menu lights' scene, and
    // the screen's words; false (with a failure) without the font or mesh.
    bool UseGameTree()
    {
        SavedLanguage = appGetLanguage();
        SavedShaders = GetShaderSourceDirectory();
        bGameTree = true;
        appSetLanguage(TEXT("ja"));
        GFileManager->SetBaseDir(FString::FromUtf8(std::string(VDK_GAME_DIR) + "/Binaries"));
        ResetPackageSearchPaths();
        SetShaderSourceDirectory(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Shaders"));
        UFont* Font = UFont::Load(TEXT("QUOR_FONT_00_JA"), TEXT("sy_fo_tukudb_18_04"));
        if (!Font)
        {
            ADD_FAILURE() << "the game tree's JA font (FontContent)";
            return false;
        }
        Font->InitTextures();
        MascotFontSlotList() = {Font, Font, Font, Font, Font};
        PellFontManager::SetFontSlotSource(&MascotFontSlots);
        ImportContentScenes(TEXT("MENU_0040_00_JA"), "MENU_0040_00_JA.t3d", false);
        FMascotFlatTextures::FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));

        VFX = std::make_unique<CVFXManager>(false);
        SetVFXHook(VFX.get());
        VFX->CreateCanvasScene();
        PellMenuManager_GetLinks().GetCanvasScene = [this]
        { return static_cast<FSceneInterface*>(VFX->GetCanvasScene()); };
        if (!LoadObject<USkeletalMesh>(TEXT("MO2010_00_00"), TEXT("MO2010_SK_00")))
        {
            ADD_FAILURE() << "the mascot's mesh MO2010 (CastContent)";
            return false;
        }
        MascotCharacter();

        // The screen's words, as the content has them.
        const std::u16string Levels[5] = {u"ひよっこ", u"みならい", u"かけだし", u"いちにんまえ", u"うできき"};
        const std::u16string Skills[5] = {u"連続採集 Lv1", u"採集数アップ Lv2", u"レア発見 Lv3",
                                          u"財宝ランクアップ Lv1", u"ゴールドボーナス Lv2"};
        const std::u16string Helps[5] = {u"採集ポイントで続けて採集できることがある。",
                                         u"採集ポイントで手に入るアイテムの数が増える。",
                                         u"採集ポイントでレアアイテムが見つかりやすくなる。",
                                         u"レアアイテムの手に入る数が増える。", u"財宝の中身のランクが上がりやすくなる。"};
        std::vector<std::pair<int32, std::u16string>> Words, HelpRows;
        for (int32 N = 1; N <= 5; ++N)
        {
            Words.push_back({N, Levels[N - 1]});
            Words.push_back({10 + N, Skills[N - 1]});
            HelpRows.push_back({N, Helps[N - 1]});
        }
        TextRows(QuorPlanSheet::word_mascot_skill, 16, Words);
        TextRows(QuorPlanSheet::msg_mascot_skill, 6, HelpRows);
        SheetRows(QuorPlanSheet::word_menu_caption, {{TEXT("mascot_param_str"), FCodes().Text(u"パワー").Close()},
                                                     {TEXT("mascot_param_art"), FCodes().Text(u"テクニック").Close()},
                                                     {TEXT("mascot_param_see"), FCodes().Text(u"サーチ").Close()}});
        SheetRows(QuorPlanSheet::word_menu_command, {{TEXT("mascot"), FCodes().Text(u"マスコット").Close()}});
        SheetRows(QuorPlanSheet::word_menu_misc, {{TEXT("unknown"), FCodes().Text(u"？？？").Close()},
                                                  {TEXT("mascot_skill_none"), FCodes().Text(u"なし").Close()}});
        return !HasFailure();
    }

    std::unique_ptr<CVFXManager> VFX;
    FString SavedLanguage;
    FString SavedShaders;
    bool bGameTree = false;
};

TEST_F(DaxMenuPartyMascotImageTest, TheMascotStandsLitBesideItsParametersAndSkills)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    if (!UseGameTree())
        return;
    // Str within level 2, See at the level whose span is 0, Art at the last.
    SetTracks(2, 150, 3, 600, 5, 1800);
    SetSkills({1, 2, 3, 4, 5, 0, 0});
    GScreenScaleX = GScreenScaleY = float(GShotWidth) / 1280.0f;
    UDaxMenuPartyMascotCtrl* Ctrl = OpenMascot();
    ASSERT_NE(Ctrl, nullptr);
    Hold(DOWN);
    for (int32 I = 0; I < 30; ++I)
        Frame();
    ASSERT_EQ(Ctrl->SkillCursor, 1);
    ASSERT_GE(Model()->GetModel(), 0);
    ASSERT_NE(Model()->TreeTemplate, nullptr) << "the mascot's tree of MO2010_MOT_0";
    // The tree's idle plays a clip of the mascot's own motions.
    AQuorMenuSkeletalMeshActor* Actor = MenuModel_GetActor(Model()->GetModel());
    ASSERT_TRUE(Actor && Actor->SkeletalMeshComponent);
    const auto* Idle = Cast<UAnimNodeSequence>(Actor->SkeletalMeshComponent->FindAnimNode(FName(TEXT("MascotIdle"))));
    ASSERT_NE(Idle, nullptr);
    EXPECT_NE(Idle->AnimSeq, nullptr) << "the clip \"idle\" of MO2010_AS_01";

    TArray<UPellWindow*> Panels;
    for (int32 Slot = 0; Slot < DAXMASCOT_SLOT_COUNT; ++Slot)
        if (UPellWindow* Window = Ctrl->FindPanelWindow(Slot))
            Panels.push_back(Window);
    auto Shoot = [&]
    {
        FBackBufferTarget Target(GShotWidth, GShotHeight);
        FCanvas Canvas(&Target);
        Canvas.Clear(GBack);
        VFX->DrawCanvasScene(nullptr, nullptr, &Canvas, nullptr, uint32(SHOW_DefaultGame),
                             uint32(SHOW_DefaultGame >> 32));
        for (UPellWindow* Window : Panels)
            Window->Draw(&Canvas);
        Canvas.Flush();
        return Context.ReadBack();
    };
    Shoot(); // the glyphs the texts need are made
    FlushRenderingCommands();
    const FImage Picture = Shoot();
    FString Error;
    EXPECT_TRUE(appSavePng(FString::FromUtf8((std::filesystem::current_path() / "PartyMascot.png").string()),
                           Picture, Error))
        << Error.ToUtf8();
    EXPECT_TRUE(MatchesImageFixture(Picture, "PartyMascot.png"));
}
} // namespace
