// The world map's labels and key help as the map base draws them, headless
// at half the layout's size with the JA font of the built game tree: the
// map opened on the content's first city over its own tables and scene, the
// camera straight above it. The neighbours fade towards the screen's edge,
// the dungeon is greyed and the battle site is not reached yet.
#include "Development/Src/QuorGame/Core/QuorGameInfo.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellCameraActor.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellCursor.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapBase.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapManager.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

class UPellImageWorldMap : public UPellMapBase
{
    DECLARE_CLASS(UPellImageWorldMap, UPellMapBase, CLASS_Transient, QuorGame)
public:
    bool IsWorldMap() const override { return true; }
};
IMPLEMENT_CLASS(UPellImageWorldMap)
namespace
{
using namespace QuorPlanSheet;

class PellMapBaseImageTest : public FPellBattleImageTest
{
protected:
    void SetUp() override
    {
        StartScene<UPellUIList, UPellMenuData, UPellImageWorldMap, APellCameraActor, UPellCursor3D, AQuorGameInfo>();
        StartManagers();
        World->SpawnActor<AQuorGameInfo>();
        Maps = UPellMapManager::CreateInstance();
    }
    void TearDown() override
    {
        if (Map)
        {
            Map->Close();
            Map->RemoveFromRoot();
        }
        UPellMapManager::DestroyInstance();
        FPellBattleImageTest::TearDown();
    }
    UPellMapManager* Maps = nullptr;
    UPellMapBase* Map = nullptr;
};

TEST_F(PellMapBaseImageTest, WorldMapLabelsFadeTowardsTheEdgeWithTheKeyHelp)
{
    FImageTestContext Context(640, 360);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UseGameTree();
    FPellBattleSceneImport::ImportContentScenes(TEXT("MENU_0010_00"), "MENU_0010_00_JA.t3d", true);
    ASSERT_FALSE(HasFatalFailure());
    Menu->PrepareResident();
    if (!UseGameFont())
        return;
    Words(word_location,
          std::vector<FPellCodes>{FCodes().Text(u"アルム").End(), FCodes().Text(u"ベルゲン").End(),
                                  FCodes().Text(u"ノルド").End(), FCodes().Text(u"グロット").End(),
                                  FCodes().Text(u"バトル").End()},
          {TEXT("loca_ALM"), TEXT("loca_BRG"), TEXT("loca_FL1"), TEXT("loca_DG1"), TEXT("loca_BT1")});
    Words(word_menu_command, std::vector<FPellCodes>{FCodes().Text(u"全体マップ").End()}, {TEXT("ks_wmap_zentai_on")});
    for (auto [Code, Visible] : {std::pair{u"ALM", 1}, {u"BRG", 1}, {u"FL1", 1}, {u"DG1", 2}, {u"BT1", 1}})
        Menu->SystemData.AddMapWork(FString(TEXT("wm_loca_label_")) + Code, Visible, 0, 3);
    Menu->m_TutorialFlags |= 1u << 4;

    Map = ConstructObject<UPellImageWorldMap>(UPellImageWorldMap::StaticClass(), GetTransientPackage());
    Map->AddToRoot();
    Map->Open(TEXT("wm_loca_label_ALM"));
    ASSERT_EQ(Map->m_LocationInfo.size(), 6u);
    ASSERT_NE(Map->Scene, nullptr);
    // The player's first frame of input: the key help shows from then on.
    Map->Mode = PMAPMODE_Normal;
    Map->Tick(1.0f / 30.0f);
    ASSERT_TRUE(Map->InputFlags & PMAP_InputStarted);

    GScreenScaleX = GScreenScaleY = 0.5f;
    FBackBufferTarget Target(640, 360);
    // The labels type in as they are ticked and drawn, frame by frame.
    for (int32 I = 0; I < 90; ++I)
    {
        Map->Tick(1.0f / 30.0f);
        FCanvas Canvas(&Target);
        Map->Draw(&Canvas);
        Canvas.Flush();
    }
    {
        FCanvas Canvas(&Target);
        Canvas.Clear(FLinearColor(0.08f, 0.12f, 0.16f, 1.0f));
        Map->Draw(&Canvas);
        Canvas.Flush();
    }
    EXPECT_FLOAT_EQ(Map->m_LocationInfo[0].A, 1.0f);
    EXPECT_LT(Map->m_LocationInfo[2].A, 1.0f);
    EXPECT_FLOAT_EQ(Map->m_LocationInfo[3].R, 0.5f);
    const FImage Picture = Context.ReadBack();
    const std::string Path = (std::filesystem::current_path() / "MapBaseWorldLabels.png").string();
    FString Error;
    EXPECT_TRUE(appSavePng(FString::FromUtf8(Path), Picture, Error)) << Error.ToUtf8();
    EXPECT_TRUE(MatchesImageFixture(Picture, "MapBaseWorldLabels.png"));
}
} // namespace
