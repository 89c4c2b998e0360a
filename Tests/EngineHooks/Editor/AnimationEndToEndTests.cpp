// The editor's animation work from its start to saved packages, each step
// played by an event script from Tests/Fixtures/EditorScripts: the browser
// makes a camera asset and imports the sample camera file and the sample
// expression file into it and an expression asset; the AnimSet viewer
// exports the sample figure's sockets and imports them back; the static mesh
// editor imports the sample crate as LOD 1; the AnimTree editor copies two
// nodes and pastes them; the browser saves the packages, which are then read
// back from their files. The package of the two assets is kept as
// Tests/Fixtures/Editor/EDT_E2E_ANIM.upk, which the game's run of the
// imported cinematic loads.

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/QuorEditor/AnimExpression/ExprFileReader.h"
#include "Development/Src/QuorEditor/CameraFile/CameraFileImport.h"
#include "Development/Src/QuorGame/Anim/AnimExpression.h"
#include "Development/Src/QuorGame/Anim/QvFBXCameraData.h"
#include "Launch/Editor/EditorStartup.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Editor/AnimSetViewer.h"
#include "Platform/Editor/AnimTreeEditor.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/EditorViewportClient.h"
#include "Platform/Editor/MeshImport.h"
#include "Platform/Editor/MeshLODImport.h"
#include "Platform/Editor/StaticMeshEditor.h"
#include "Platform/Editor/Transactor.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/Font.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/StaticMesh.h"
#include "Platform/Render/ShaderCore.h"
#include "Tests/Platform/Editor/EditorFontTestKit.h"

#include "Tests/EngineHooks/Editor/EditorEndToEndTestKit.h"
#include "Platform/Editor/Wx/WxAnimSetViewer.h"
#include "Platform/Editor/Wx/WxAnimTreeEditor.h"
#include "Platform/Editor/Wx/WxEditorFrame.h"
#include "Platform/Editor/Wx/WxGenericBrowser.h"
#include "Platform/Editor/Wx/WxStaticMeshEditor.h"
#include "Platform/Editor/Wx/WxViewport.h"
#include "Tests/Platform/Editor/Wx/Support/WxTestSupport.h"

#include <wx/splitter.h>

#include <algorithm>
#include <tuple>

namespace
{
namespace fs = std::filesystem;

const fs::path GSamples = fs::path(VDK_SOURCE_DIR) / "Content/Editor/Samples";

// What a socket holds (names compared as names).
using FSocketValues = std::tuple<FName, FName, FVector, FRotator, FVector>;
std::vector<FSocketValues> SocketsOf(const USkeletalMesh& Mesh)
{
    std::vector<FSocketValues> Out;
    for (const USkeletalMeshSocket* S : Mesh.Sockets)
        Out.emplace_back(S->SocketName, S->BoneName, S->RelativeLocation, S->RelativeRotation,
                         S->RelativeScale);
    return Out;
}
std::string SocketsText(const std::vector<FSocketValues>& Sockets)
{
    std::string Out;
    for (const auto& [Name, Bone, At, Turn, Scale] : Sockets)
        Out += Name.ToString().ToUtf8() + "@" + Bone.ToString().ToUtf8() + " (" + std::to_string(At.X) + "," +
               std::to_string(At.Y) + "," + std::to_string(At.Z) + ") (" + std::to_string(Turn.Pitch) + "," +
               std::to_string(Turn.Yaw) + "," + std::to_string(Turn.Roll) + ") (" + std::to_string(Scale.X) +
               "," + std::to_string(Scale.Y) + "," + std::to_string(Scale.Z) + ")\n";
    return Out;
}

// A LOD's corners and triangles, for comparing two builds.
using FCorner = std::tuple<float, float, float, float, float, float, float, float, uint32>;
std::vector<FCorner> CornersOf(const FStaticMeshLODModel& LOD)
{
    std::vector<FCorner> Out;
    for (const FStaticMeshVertex& V : LOD.Vertices)
        Out.emplace_back(V.Position.X, V.Position.Y, V.Position.Z, V.TangentZ.X, V.TangentZ.Y, V.TangentZ.Z,
                         V.U, V.V, V.Color.DWord());
    return Out;
}

// The graph's nodes of a tree, each as "name (x, y) -> children".
std::vector<std::string> NodesOf(UAnimTree* Tree)
{
    TArray<UObject*> Inside;
    GetObjectsWithOuter(Tree, Inside, false);
    std::vector<std::string> Out;
    for (UObject* Object : Inside)
        if (auto* Node = Cast<UAnimNode>(Object))
        {
            std::string Line = Node->NodeName.ToString().ToUtf8() + " (" + std::to_string(Node->NodePosX) +
                               ", " + std::to_string(Node->NodePosY) + ") ->";
            if (auto* Blend = Cast<UAnimNodeBlendBase>(Node))
                for (const FAnimBlendChild& Child : Blend->Children)
                    Line +=
                        " " + (Child.Anim ? Child.Anim->NodeName.ToString().ToUtf8() : std::string("none"));
            Out.push_back(Line);
        }
    std::sort(Out.begin(), Out.end());
    return Out;
}
} // namespace

class AnimationEndToEndTest : public FEditorEndToEndTest
{
protected:
    void SetUp() override
    {
        FEditorEndToEndTest::SetUp();
        for (const char* Dir : {"QuorGame/CookedPC", "Import", "Sockets"})
            fs::create_directories(Tree.Path / Dir);
        for (const char* Name : {"CAM_SAMPLE_00.cam", "JawFollowsHead.expr", "Crate.ase"})
            fs::copy_file(GSamples / Name, Tree.Path / "Import" / Name);
        ResetPackageSearchPaths();
        WxSetEditorBitmapFolder(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Editor/Bitmaps"));
        OldShaderDir = GetShaderSourceDirectory();
        SetShaderSourceDirectory(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Shaders"));
        appRegisterAnimationClasses();
        VendrakeEd_RegisterClasses();
    }
    void TearDown() override
    {
        CloseEditor();
        if (SmallFont)
            SmallFont->RemoveFromRoot();
        UObject::StaticExit();
        WxSetEditorBitmapFolder(FString());
        SetShaderSourceDirectory(OldShaderDir);
        FEditorEndToEndTest::TearDown();
    }

    // The node titles' font, as the AnimTree editor's own tests give it.
    void GiveEditorASmallFont()
    {
        ASSERT_TRUE(ImportEditorSmallFont(SmallFont));
        if (SmallFont)
            GEditor->SmallFont = SmallFont;
    }

    FString OldShaderDir;
    UFont* SmallFont = nullptr;
};

TEST_F(AnimationEndToEndTest, ScriptedWalkThroughTheAnimationImportsToSavedPackages)
{
    const EObjectFlags AssetFlags = RF_Public | RF_Standalone | RF_Transactional;
    FString Error;

    // What the landed imports make of the sample files, for comparing the walk's assets.
    std::string ExpectedCamera, ExpectedExpression;
    {
        UPackage* Reference = CreatePackage(TEXT("EDT_E2E_REFERENCE"));
        auto* Camera = ConstructObject<UQvFBXCameraData>(Reference, FName(TEXT("CAM_SAMPLE_00")));
        ASSERT_TRUE(ImportQvFBXCameraFile(FString::FromUtf8((GSamples / "CAM_SAMPLE_00.cam").string()),
                                          Camera, Error))
            << Error.ToUtf8();
        auto* Expression = ConstructObject<UAnimExpressionAsset>(Reference, FName(TEXT("JawFollowsHead")));
        FExprFileReader Reader;
        ASSERT_TRUE(Reader.Import(FString::FromUtf8((GSamples / "JawFollowsHead.expr").string()), Expression))
            << Reader.GetError().ToUtf8();
        ExpectedCamera = ExportObjectText(Camera).ToUtf8();
        ExpectedExpression = ExportObjectText(Expression).ToUtf8();
        UObject::StaticDestroyObject(Reference);
    }

    // 1. The editor's start, with no map.
    ASSERT_TRUE(VendrakeEd_OpenEditor(TEXT("")));
    wxWindow* Frame = GetEditorFrame();
    ASSERT_NE(Frame, nullptr);
    Frame->SetSize(0, 0, 960, 600);
    ASSERT_NE(Browser(), nullptr) << "the start opens the browser";
    WxEditor_ProcessEvents(50);

    // 2. The camera asset made through the browser's New button. No command
    // of this editor makes an expression asset yet (the skeletal mesh menu's
    // "Create New AnimExpression Asset" is not built): it is made as that
    // command makes it, public, standalone and transactional, in the same
    // package.
    ASSERT_TRUE(Play("AnimEndToEndNewCamera"));
    EXPECT_TRUE(ShotMatches("AnimEndToEndNewCameraNames"));
    UPackage* Assets = InMemory(TEXT("EDT_E2E_ANIM"));
    ASSERT_NE(Assets, nullptr);
    auto* Camera = FindObject<UQvFBXCameraData>(Assets, TEXT("CAM_SAMPLE_00"));
    ASSERT_NE(Camera, nullptr);
    EXPECT_TRUE(Camera->HasAllFlags(AssetFlags));
    EXPECT_TRUE(Camera->Clips.empty()) << "a new asset holds nothing yet";
    auto* Expression = ConstructObject<UAnimExpressionAsset>(UAnimExpressionAsset::StaticClass(), Assets,
                                                             FName(TEXT("JawFollowsHead")), AssetFlags);
    Browser()->RefreshBrowser();
    WxEditor_ProcessEvents(20);
    ASSERT_EQ(Browser()->GetListedObjects(), (TArray<UObject*>{Camera, Expression}));

    // 3. Both sample files imported through the assets' "Import".
    ASSERT_TRUE(Play("AnimEndToEndImport"));
    EXPECT_TRUE(Messages.empty()) << Messages[0];
    EXPECT_EQ(ExportObjectText(Camera).ToUtf8(), ExpectedCamera);
    EXPECT_EQ(ExportObjectText(Expression).ToUtf8(), ExpectedExpression);
    EXPECT_EQ(Camera->Clips.size(), 2u);
    EXPECT_EQ(Expression->Expressions.size(), 1u);
    EXPECT_EQ(Browser()->GetSelection(), TArray<UObject*>{Expression}) << "the last asset clicked";
    EXPECT_TRUE(MatchesShot(Frame, "AnimEndToEndImported.png"));

    // 4. The sample figure's sockets out through the AnimSet viewer and back.
    FMeshImportResult Figure;
    ASSERT_TRUE(ImportMeshFile(FString::FromUtf8(VDK_FIGURE_DIR "/CC0010_SK_00.gltf"),
                               CreatePackage(TEXT("CC0010_00_00")), {TEXT("CC0010_SK_00"), TEXT("")}, Figure,
                               Error))
        << Error.ToUtf8();
    USkeletalMesh* FigureMesh = Figure.SkeletalMesh;
    ASSERT_NE(FigureMesh, nullptr);
    FigureMesh->SetFlags(AssetFlags);
    const std::vector<FSocketValues> SocketsBefore = SocketsOf(*FigureMesh);
    const TArray<USkeletalMeshSocket*> SocketObjectsBefore = FigureMesh->Sockets;
    ASSERT_FALSE(SocketsBefore.empty());
    auto* Viewer = new WxAnimSetViewer(Frame, wxID_ANY, FigureMesh);
    ShowAndSettle(Viewer);
    ASSERT_TRUE(Play("AnimEndToEndSockets"));
    EXPECT_TRUE(ShotMatches("AnimEndToEndSocketManager"));
    EXPECT_TRUE(ShotMatches("AnimEndToEndFigure"));
    EXPECT_EQ(WxAnimSetViewer::GetOpen(), nullptr) << "the script closed the viewer";
    EXPECT_EQ(ReadFileBytes(Tree.Path / "Sockets/SocketList_CC0010_SK_00.vkt"),
              ReadFileBytes(GSamples / "SocketList_CC0010_SK_00.vkt"))
        << "the figure's list is the sample list";
    EXPECT_EQ(SocketsText(SocketsOf(*FigureMesh)), SocketsText(SocketsBefore));
    ASSERT_EQ(FigureMesh->Sockets.size(), SocketObjectsBefore.size());
    EXPECT_NE(FigureMesh->Sockets[0], SocketObjectsBefore[0]) << "the list was read back from the file";
    EXPECT_TRUE(Messages.empty()) << Messages[0];

    // 5. The crate's LOD 1 from the sample ASE file in the static mesh editor.
    // Its LOD 0 is the same file without colours, so that the LODs differ.
    UPackage* Meshes = CreatePackage(TEXT("EDT_E2E_MESH"));
    auto* Crate =
        ConstructObject<UStaticMesh>(UStaticMesh::StaticClass(), Meshes, FName(TEXT("Crate")), AssetFlags);
    FMeshLODImportOptions White;
    White.bDiscardVertexColor = true;
    const FString CrateFile = FString::FromUtf8((GSamples / "Crate.ase").string());
    ASSERT_TRUE(ImportStaticMeshLOD(Crate, CrateFile, 0, White, Error)) << Error.ToUtf8();
    auto* ExpectedCrate = ConstructObject<UStaticMesh>(GetTransientPackage());
    ASSERT_TRUE(ImportStaticMeshLOD(ExpectedCrate, CrateFile, 0, White, Error)) << Error.ToUtf8();
    ASSERT_TRUE(ImportStaticMeshLOD(ExpectedCrate, CrateFile, 1, FMeshLODImportOptions(), Error))
        << Error.ToUtf8();
    WxStaticMeshEditor* MeshEditor = WxOpenStaticMeshEditor(Crate);
    ASSERT_NE(MeshEditor, nullptr);
    MeshEditor->SetSize(40, 40, 640, 400);
    ShowAndSettle(MeshEditor);
    ASSERT_TRUE(Play("AnimEndToEndCrateLOD"));
    EXPECT_TRUE(ShotMatches("AnimEndToEndCrateLOD1"));
    EXPECT_EQ(WxStaticMeshEditor::FindOpen(Crate), nullptr) << "the script closed the editor";
    ASSERT_EQ(Crate->LODModels.size(), 2u);
    EXPECT_EQ(CornersOf(Crate->LODModels[1]), CornersOf(ExpectedCrate->LODModels[1]));
    EXPECT_EQ(Crate->LODModels[1].Indices, ExpectedCrate->LODModels[1].Indices);
    EXPECT_NE(CornersOf(Crate->LODModels[1]), CornersOf(Crate->LODModels[0])) << "LOD 1 keeps its colours";
    EXPECT_TRUE(GEditor->IsPackageDirty(Meshes));

    // 6. Two nodes of the sample tree copied and pasted in the AnimTree editor.
    UPackage* Trees = CreatePackage(TEXT("AnimTreeSample"));
    TArray<UObject*> Made;
    {
        FString Text;
        ASSERT_TRUE(GFileManager->LoadFileToString(
            Text, FString::FromUtf8(VDK_FIXTURE_DIR "/Editor/AnimTreeSample.t3d")));
        ASSERT_TRUE(ImportObjectsText(Text, Trees, Made, Error)) << Error.ToUtf8();
    }
    ASSERT_EQ(Made.size(), 1u);
    auto* AnimTree = Cast<UAnimTree>(Made[0]);
    ASSERT_NE(AnimTree, nullptr);
    AnimTree->SetFlags(AssetFlags);
    ASSERT_NO_FATAL_FAILURE(GiveEditorASmallFont());
    WxAnimTreeEditor* TreeEditor = WxOpenAnimTreeEditor(AnimTree);
    ASSERT_NE(TreeEditor, nullptr);
    // The window at the place, size and zoom the script's mouse positions are for.
    TreeEditor->SetSize(40, 40, 900, 560);
    TreeEditor->GetSplitter()->SetSashPosition(620);
    TreeEditor->OriginX = 10.0f;
    TreeEditor->OriginY = 10.0f;
    TreeEditor->Zoom2D = 0.75f;
    ShowAndSettle(TreeEditor);
    TreeEditor->RedrawViewport();
    if (SmallFont)
        SmallFont->InitTextures(); // the glyph pages need the drawing context the first frame made
    TreeEditor->RedrawViewport();
    WxEditor_ProcessEvents(20);
    const std::vector<std::string> NodesBefore = NodesOf(AnimTree);
    ASSERT_EQ(NodesBefore.size(), 5u);
    ASSERT_TRUE(Play("AnimEndToEndTreeCopy"));
    EXPECT_TRUE(ShotMatches("AnimEndToEndTreePasted"));
    // The copies at the mouse, Moves linked to the copy of WalkBlend and to
    // nothing outside the copy.
    std::vector<std::string> NodesAfter = NodesBefore;
    NodesAfter.push_back("Moves (44, 380) -> none WalkBlend");
    NodesAfter.push_back("WalkBlend (232, 440) -> none none");
    std::sort(NodesAfter.begin(), NodesAfter.end());
    EXPECT_EQ(NodesOf(AnimTree), NodesAfter);
    EXPECT_EQ(GEditor->AnimNodeClipboard.size(), 2u);
    EXPECT_TRUE(GEditor->IsPackageDirty(Trees));

    // 7. Each package chosen in the browser and saved into the game tree.
    UPackage* FigurePackage = InMemory(TEXT("CC0010_00_00"));
    for (UPackage* Package : {Assets, FigurePackage, Meshes, Trees})
    {
        SCOPED_TRACE(Package->GetName().ToUtf8());
        ASSERT_TRUE(Browser()->SelectNode(Package));
        ASSERT_TRUE(Play("EndToEndSave"));
        EXPECT_TRUE(fs::exists(Tree.Path / "QuorGame/CookedPC" / (Package->GetName().ToUtf8() + ".upk")));
    }
    EXPECT_TRUE(Messages.empty()) << Messages[0];
    // The game's run of the imported cinematic starts from this file.
    EXPECT_TRUE(MatchesEditorFixture(ReadFileBytes(Tree.Path / "QuorGame/CookedPC/EDT_E2E_ANIM.upk"),
                                     "EDT_E2E_ANIM.upk"));

    // Read back from the files alone: the packages leave memory with the editor.
    GetEditorFrame()->Destroy();
    WxEditor_ProcessEvents(0);
    ASSERT_EQ(VendrakeEd_CloseEditor(), 0);
    const std::string SocketsSaved = SocketsText(SocketsOf(*FigureMesh));
    const std::vector<FCorner> CrateLOD1 = CornersOf(Crate->LODModels[1]);
    const std::vector<std::string> NodesSaved = NodesOf(AnimTree);
    for (UPackage* Package : {Assets, FigurePackage, Meshes, Trees})
        UObject::StaticDestroyObject(Package);
    for (const TCHAR* Name :
         {TEXT("EDT_E2E_ANIM"), TEXT("CC0010_00_00"), TEXT("EDT_E2E_MESH"), TEXT("AnimTreeSample")})
    {
        ASSERT_EQ(InMemory(Name), nullptr);
        ASSERT_NE(LoadPackage(Name, &Error), nullptr) << Error.ToUtf8();
    }
    Camera = LoadObject<UQvFBXCameraData>(TEXT("EDT_E2E_ANIM"), TEXT("CAM_SAMPLE_00"), &Error);
    Expression = LoadObject<UAnimExpressionAsset>(TEXT("EDT_E2E_ANIM"), TEXT("JawFollowsHead"), &Error);
    ASSERT_TRUE(Camera && Expression) << Error.ToUtf8();
    EXPECT_EQ(ExportObjectText(Camera).ToUtf8(), ExpectedCamera);
    EXPECT_EQ(ExportObjectText(Expression).ToUtf8(), ExpectedExpression);
    FigureMesh = LoadObject<USkeletalMesh>(TEXT("CC0010_00_00"), TEXT("CC0010_SK_00"), &Error);
    ASSERT_NE(FigureMesh, nullptr) << Error.ToUtf8();
    EXPECT_EQ(SocketsText(SocketsOf(*FigureMesh)), SocketsSaved);
    Crate = LoadObject<UStaticMesh>(TEXT("EDT_E2E_MESH"), TEXT("Crate"), &Error);
    ASSERT_NE(Crate, nullptr) << Error.ToUtf8();
    ASSERT_EQ(Crate->LODModels.size(), 2u);
    EXPECT_EQ(CornersOf(Crate->LODModels[1]), CrateLOD1);
    AnimTree = LoadObject<UAnimTree>(TEXT("AnimTreeSample"), TEXT("AT_Sample"), &Error);
    ASSERT_NE(AnimTree, nullptr) << Error.ToUtf8();
    EXPECT_EQ(NodesOf(AnimTree), NodesSaved);
    EXPECT_EQ(NodesSaved.size(), 7u);
}
