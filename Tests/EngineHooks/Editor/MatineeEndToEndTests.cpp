// The Matinee work on the fixture cinematic from the editor's start to the
// saved level, each step played by an event script from
// Tests/Fixtures/EditorScripts: the editor opens the map EDT_MATINEE_MP0, the
// browser's open of the level's Matinee action opens the Matinee editor, the
// end time is set to 5 s, a camera key is dragged on the track view and the
// camera's movement keys, clicked there, are retimed at a typed speed, the
// figure's face key, clicked, is set to looping, the camera, clicked in the
// level viewport, gets the main frame's Set SRT values and the level is saved. The saved map is kept as
// Tests/Fixtures/Editor/EDT_MATINEE_MP0_EDITED.umap, which the game's run of
// the edited cinematic plays.

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackFaceFX.h"
#include "Launch/Editor/EditorStartup.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/BrowserType.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/InterpTrackHelper.h"
#include "Platform/Editor/Matinee/MatineeTrackView.h"
#include "Platform/Editor/Wx/Matinee/MatineeBrowserType.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/Font.h"
#include "Platform/Engine/InterpTracks.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/ShaderCore.h"
#include "Tests/Platform/Editor/EditorFontTestKit.h"

#include "Tests/EngineHooks/Editor/EditorEndToEndTestKit.h"
#include "Platform/Editor/Wx/Matinee/WxMatinee.h"
#include "Platform/Editor/Wx/WxEditorFrame.h"
#include "Platform/Editor/Wx/WxViewport.h"
#include "Tests/Platform/Editor/Wx/Support/WxTestSupport.h"

namespace
{
namespace fs = std::filesystem;

constexpr const char* MapName = "EDT_MATINEE_MP0";

class MatineeEndToEndTest : public FEditorEndToEndTest
{
protected:
    void SetUp() override
    {
        FEditorEndToEndTest::SetUp();
        for (const char* Dir : {"QuorGame/Maps", "QuorGame/CookedPC"})
            fs::create_directories(Tree.Path / Dir);
        fs::copy_file(fs::path(VDK_FIXTURE_DIR) / "Editor/EDT_MATINEE_MP0.umap",
                      Tree.Path / "QuorGame/Maps/EDT_MATINEE_MP0.umap");
        fs::copy_file(fs::path(VDK_FIXTURE_DIR) / "Editor/EDT_MATINEE_CINE.upk",
                      Tree.Path / "QuorGame/CookedPC/EDT_MATINEE_CINE.upk");
        // The figure's animations come from the game's packages.
        ResetPackageSearchPaths();
        AddPackageSearchPath(FString::FromUtf8((fs::path(VDK_GAME_DIR) / "QuorGame/CookedPC").string()));
        WxSetEditorBitmapFolder(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Editor/Bitmaps"));
        OldShaderDir = GetShaderSourceDirectory();
        SetShaderSourceDirectory(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Shaders"));
        VendrakeEd_RegisterClasses();
    }
    void TearDown() override
    {
        CloseEditor();
        if (SmallFont)
            SmallFont->RemoveFromRoot();
        GWorld = nullptr;
        UObject::StaticExit();
        ResetPackageSearchPaths();
        WxSetEditorBitmapFolder(FString());
        SetShaderSourceDirectory(OldShaderDir);
        FEditorEndToEndTest::TearDown();
    }

    FString OldShaderDir;
    UFont* SmallFont = nullptr;
};

TEST_F(MatineeEndToEndTest, ScriptedWalkFromTheFixtureMapToTheSavedEditedCinematic)
{
    // 1. The program's start on the map; the level's cinematic opened from the browser.
    ASSERT_TRUE(VendrakeEd_OpenEditor(FString::FromUtf8(std::string("-map=") + MapName)));
    WxEditorFrame* Frame = GetEditorFrame();
    ASSERT_NE(Frame, nullptr);
    Frame->SetName(wxT("EditorFrame"));
    Frame->SetSize(0, 0, 960, 600);
    ASSERT_TRUE(ImportEditorSmallFont(SmallFont));
    GEditor->SmallFont = SmallFont;
    UWorld* World = GEditor->GetEditorWorld();
    ASSERT_NE(World, nullptr);
    ASSERT_EQ(World->GetMapName().ToUtf8(), MapName);
    USeqAct_Interp* Interp = FindLevelMatineeAction(World->GetPersistentLevel());
    ASSERT_NE(Interp, nullptr);
    ASSERT_TRUE(appOpenObjectEditorForSelection(nullptr, {Interp}));
    WxMatinee* Matinee = WxMatinee::GetOpen();
    ASSERT_NE(Matinee, nullptr);
    Matinee->SetSize(40, 40, 900, 420);
    ShowAndSettle(Matinee);
    UInterpData* Data = Matinee->GetData();
    ASSERT_NE(Data, nullptr);
    UInterpGroup* CameraGroup = Data->FindGroupByName(FName(TEXT("Camera")));
    UInterpGroup* FigureGroup = Data->FindGroupByName(FName(TEXT("Figure")));
    ASSERT_TRUE(CameraGroup && FigureGroup);
    auto* Move = Cast<UInterpTrackMove>(CameraGroup->InterpTracks[0]);
    auto* Face = Cast<UInterpTrackQuorPlayFaceFx>(FigureGroup->InterpTracks[1]);
    ASSERT_TRUE(Move && Face && Face->FaceFxKeys.size() == 1u);
    ACameraActor* Camera = nullptr;
    for (AActor* Actor : World->GetPersistentLevel()->Actors)
        Camera = Camera ? Camera : Cast<ACameraActor>(Actor);
    ASSERT_NE(Camera, nullptr);

    // 2. The end time.
    ASSERT_TRUE(Play("MatineeEndToEndEndTime"));
    EXPECT_FLOAT_EQ(Data->InterpLength, 5.0f);

    // 3. The camera's middle key dragged to 1.5 s on the track view, then
    // its first and last keys clicked and retimed at 320 units a second:
    // each 400-unit stretch of the straight path then takes 1.25 s, wherever
    // the middle key was.
    ASSERT_TRUE(Play("MatineeEndToEndDragKey"));
    EXPECT_NEAR(Move->GetKeyframeTime(1), 1.5f, 1e-4f);
    ASSERT_EQ(Matinee->NumSelectedKeys(), 1);
    EXPECT_EQ(Matinee->GetSelectedKeys()[0].Group, CameraGroup);
    EXPECT_EQ(Matinee->GetSelectedKeys()[0].KeyIndex, 1);
    EXPECT_FALSE(Matinee->IsMovingKeys());
    ASSERT_TRUE(Play("MatineeEndToEndRetime"));
    ASSERT_EQ(Matinee->NumSelectedKeys(), 2);
    EXPECT_EQ(Matinee->GetActiveGroup(), CameraGroup);
    EXPECT_EQ(Matinee->GetActiveTrackIndex(), 0);
    ASSERT_EQ(Move->GetNumKeyframes(), 3);
    EXPECT_NEAR(Move->GetKeyframeTime(0), 0.0f, 1e-4f);
    EXPECT_NEAR(Move->GetKeyframeTime(1), 1.25f, 1e-3f);
    EXPECT_NEAR(Move->GetKeyframeTime(2), 2.5f, 1e-3f);

    // 4. The face key clicked and set to looping.

    ASSERT_TRUE(Play("MatineeEndToEndFaceLoop"));
    ASSERT_EQ(Matinee->NumSelectedKeys(), 1);
    EXPECT_EQ(Matinee->GetSelectedKeys()[0].Group, FigureGroup);
    EXPECT_EQ(Matinee->GetSelectedKeys()[0].TrackIndex, 1);
    EXPECT_EQ(Matinee->GetActiveTrackIndex(), 1);
    EXPECT_NE(Face->FaceFxKeys[0].Flags & QUORFACEFX_LOOP, 0);
    EXPECT_TRUE(ShotMatches("MatineeEndToEndKeys"));

    // 5. The camera clicked in the level viewport, looking down on it, and
    // placed through Set SRT.
    WxLevelViewportWindow* LevelView = Frame->GetLevelViewport();
    ASSERT_NE(LevelView, nullptr);
    LevelView->SetName(wxT("LevelViewport"));
    FEditorLevelViewportClient* LevelClient = LevelView->GetClient();
    LevelClient->ViewportType = LVT_OrthoXY;
    LevelClient->ViewLocation = FVector(Camera->Location.X, Camera->Location.Y, 0.0f);
    LevelClient->OrthoZoom = 2000.0f;
    LevelView->Draw();
    GEditor->GetSelectedActors()->DeselectAll();
    ASSERT_TRUE(Play("MatineeEndToEndSelectCamera"));
    ASSERT_EQ(GEditor->GetSelectedActors()->GetSelected(), TArray<UObject*>{Camera});
    ASSERT_TRUE(Play("MatineeEndToEndSRT"));
    EXPECT_EQ(Camera->Location, FVector(-380.0f, -620.0f, 160.0f));

    // 6. Saved: the map's file in the game tree; the game plays it from the kept copy.
    ASSERT_TRUE(Play("MatineeEndToEndSave"));
    EXPECT_TRUE(Messages.empty()) << Messages[0];
    const std::vector<uint8> Saved = ReadFileBytes(Tree.Path / "QuorGame/Maps/EDT_MATINEE_MP0.umap");
    const std::string Text(Saved.begin(), Saved.end());
    for (const char* Edited : {"InterpLength=5\n", "(InVal=1.25,OutVal=(X=0,Y=-600,Z=150)", "(InVal=2.5,OutVal=(X=400,",
                               "AnimName=Idle_01,StartOffset=0,EndOffset=0,PlayRate=1,Flags=1)",
                               "Location=(X=-380,Y=-620,Z=160)"})
        EXPECT_NE(Text.find(Edited), std::string::npos) << Edited;
    EXPECT_TRUE(MatchesEditorFixture(Saved, "EDT_MATINEE_MP0_EDITED.umap"));
}
} // namespace
