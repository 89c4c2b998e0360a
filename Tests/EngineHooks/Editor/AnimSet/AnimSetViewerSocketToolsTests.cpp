// The AnimSet viewer on the sample figure as a designer uses it, played by
// event scripts: open the socket manager, export the figure's sockets with
// the game's tool, import them back (nothing changes), import a changed list
// (with a bone the figure lacks, replaced through the bone choice), and the
// warning of a file that cannot be opened. The windows are compared with
// PNG fixtures written for a person to look at.

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "EngineHooks/Editor/AnimSet/SocketListTools.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/AnimSetViewer.h"
#include "Platform/Editor/EditorMenu.h"
#include "Platform/Editor/MeshImport.h"
#include "Platform/Editor/Transactor.h"
#include "Platform/Render/ShaderCore.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include "Tests/Platform/Editor/Wx/WxDialogTestKit.h"
#include "EngineHooks/Editor/AnimSetViewerAdditions.h"
#include "Platform/Editor/Wx/WxAnimSetViewer.h"
#include "Platform/Editor/Wx/WxEditorFrame.h"
#include "Tests/Platform/Editor/Wx/WxEventScriptTestKit.h"
#include "Platform/Editor/Wx/WxPropertyWindow.h"
#include "Tests/Platform/Editor/Wx/Support/WxTestSupport.h"

#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

namespace
{
namespace fs = std::filesystem;

const fs::path GSample = fs::path(VDK_SOURCE_DIR) / "Content/Editor/Samples/SocketList_CC0010_SK_00.vkt";

std::string ReadAll(const fs::path& Path)
{
    std::ifstream In(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

// What a socket holds, for comparing lists (names as names: without regard to case).
struct FSocketValues
{
    FName Name, Bone;
    FVector Location, Scale;
    FRotator Rotation;
    bool operator==(const FSocketValues& B) const
    {
        return Name == B.Name && Bone == B.Bone && Location.Equals(B.Location, 1e-5f) &&
               Scale.Equals(B.Scale, 1e-5f) && Rotation == B.Rotation;
    }
};
std::ostream& operator<<(std::ostream& Out, const FSocketValues& V)
{
    return Out << V.Name.ToString().ToUtf8() << "@" << V.Bone.ToString().ToUtf8() << " (" << V.Location.X
               << "," << V.Location.Y << "," << V.Location.Z << ")";
}

std::vector<FSocketValues> ValuesOf(const USkeletalMesh& Mesh)
{
    std::vector<FSocketValues> Out;
    for (const USkeletalMeshSocket* S : Mesh.Sockets)
        Out.push_back(
            {S->SocketName, S->BoneName, S->RelativeLocation, S->RelativeScale, S->RelativeRotation});
    return Out;
}

// The warning boxes shown while Call runs: each one's title and texts
// recorded, then OK.
struct FShownCount
{
    std::string Title;
    std::vector<std::string> Texts;
};
bool RunModalWarnings(const std::function<bool()>& Call, FShownCount& Shown)
{
    wxTimer Poll;
    Poll.Bind(wxEVT_TIMER,
              [&](wxTimerEvent&)
              {
                  for (wxWindow* Window : wxTopLevelWindows)
                      if (auto* Dialog = dynamic_cast<wxDialog*>(Window); Dialog && Dialog->IsModal())
                      {
                          Shown.Title = std::string(Dialog->GetTitle().utf8_str());
                          for (wxWindow* Child : Dialog->GetChildren())
                              if (auto* Text = dynamic_cast<wxStaticText*>(Child))
                                  Shown.Texts.push_back(std::string(Text->GetLabelText().utf8_str()));
                          Dialog->EndModal(wxID_OK);
                          return;
                      }
              });
    Poll.Start(10);
    const bool bResult = Call();
    Poll.Stop();
    return bResult;
}

std::vector<std::string> ListRows(wxListBox* List)
{
    std::vector<std::string> Rows;
    for (unsigned I = 0; I < List->GetCount(); ++I)
        Rows.push_back(std::string(List->GetString(I).utf8_str()));
    return Rows;
}
} // namespace

class AnimSetViewerSocketToolsTest : public FDialogTest
{
protected:
    void SetUp() override
    {
        FDialogTest::SetUp();
        fs::create_directories(Tree.Path / "Shots");
        WxSetEditorBitmapFolder(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Editor/Bitmaps"));
        OldShaderDir = GetShaderSourceDirectory();
        SetShaderSourceDirectory(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Shaders"));
        appRegisterAnimationClasses();
        UObject::StaticInitClasses();
        FMeshImportResult Figure;
        FString Error;
        ASSERT_TRUE(ImportMeshFile(FString::FromUtf8(VDK_FIGURE_DIR "/CC0010_SK_00.gltf"),
                                   CreatePackage(TEXT("CC0010_00_00")), {TEXT("CC0010_SK_00"), TEXT("")},
                                   Figure, Error))
            << Error.ToUtf8();
        Mesh = Figure.SkeletalMesh;
        ASSERT_NE(Mesh, nullptr);
        ASSERT_FALSE(Mesh->Sockets.empty());
        Mesh->AddToRoot();
        QuorEditor_InstallAnimSetViewerHooks();
        Viewer = new WxAnimSetViewer(nullptr, wxID_ANY, Mesh);
        ShowAndSettle(Viewer);
    }
    void TearDown() override
    {
        if (Viewer)
        {
            Viewer->Destroy();
            WxEditor_ProcessEvents(0);
        }
        GAnimSetViewerHooks() = FAnimSetViewerHooks();
        appClearScriptedAnswers();
        if (Mesh)
            Mesh->RemoveFromRoot();
        UObject::StaticExit();
        WxSetEditorBitmapFolder(FString());
        SetShaderSourceDirectory(OldShaderDir);
        FDialogTest::TearDown();
    }

    std::string Scratch(const char* Name) const { return (Tree.Path / Name).string(); }

    // Plays Text to its end.
    ::testing::AssertionResult Play(const std::string& Text)
    {
        return PlayEventScript(Text, Tree.Path / "Shots", 20000);
    }
    ::testing::AssertionResult ShotMatches(const std::string& Name)
    {
        return ScriptShotMatches(Tree.Path / "Shots", Name);
    }
    // The script that opens the socket manager, runs its tool Tool (12791
    // export, 12792 import) on File, then plays Then.
    static std::string SocketToolScript(const char* Tool, const std::string& File, const char* Then = "")
    {
        return "menu 12761 AnimSetViewer\n"
               "wait 5\n"
               "file " +
               File + "\ntool " + Tool + "\nwait 5\n" + Then;
    }

    USkeletalMesh* Mesh = nullptr;
    WxAnimSetViewer* Viewer = nullptr;
    FString OldShaderDir;
};

TEST_F(AnimSetViewerSocketToolsTest, TheFiguresSocketsGoOutAndComeBackUnchanged)
{
    const std::vector<FSocketValues> Before = ValuesOf(*Mesh);
    const TArray<USkeletalMeshSocket*> BeforeObjects = Mesh->Sockets;
    const std::string Out = Scratch("SocketList_CC0010_SK_00.vkt");
    ASSERT_TRUE(Play(SocketToolScript("12791", Out)));
    WxSocketManager* Manager = Viewer->GetSocketManager();
    ASSERT_NE(Manager, nullptr);
    // The engine's tools, a separator, then the game's two.
    wxToolBar* Bar = Manager->GetToolBar();
    ASSERT_EQ(Bar->GetToolsCount(), 6u);
    EXPECT_TRUE(Bar->GetToolByPos(3)->IsSeparator());
    EXPECT_EQ(Bar->GetToolByPos(4)->GetId(), IDM_QUOR_EXPORT_SOCKET);
    EXPECT_EQ(Bar->GetToolByPos(5)->GetId(), IDM_QUOR_IMPORT_SOCKET);
    EXPECT_EQ(std::string(Bar->GetToolByPos(4)->GetShortHelp().utf8_str()), "Export Socket List");
    EXPECT_EQ(ReadAll(Out), ReadAll(GSample)) << "the figure's list is the sample list";
    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(MatchesShot(Viewer, "AnimSetViewerFigure.png"));
    EXPECT_TRUE(MatchesShot(Manager, "AnimSetViewerSocketManager.png"));

    // Chosen before the import; the import leaves nothing chosen.
    Viewer->SetSelectedSocket(1);
    ASSERT_EQ(Manager->GetSocketProperties()->GetObject(), BeforeObjects[1]);
    ASSERT_TRUE(Play("file " + Out +
                     "\n"
                     "tool 12792\n"
                     "wait 5\n"));
    EXPECT_EQ(ValuesOf(*Mesh), Before);
    EXPECT_NE(Mesh->Sockets[0], BeforeObjects[0]) << "the list was read anew";
    EXPECT_EQ(Manager->GetSocketList()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(Manager->GetSocketProperties()->GetObject(), nullptr);
    EXPECT_EQ(Viewer->GetSelectedSocket(), INDEX_NONE);
    EXPECT_EQ(int32(Manager->GetSocketList()->GetCount()), int32(Before.size()));
}

TEST_F(AnimSetViewerSocketToolsTest, AChangedListReplacesTheSocketsAfterTheBoneChoice)
{
    // Two records: one moved to the left hand, one on a bone the figure lacks.
    const std::string In = Scratch("Changed.vkt");
    std::ofstream(In, std::ios::binary) << "SocketNo[0]\r\n"
                                           "\tSocketName: Grip\r\n"
                                           "\tBoneName: LeftHand\r\n"
                                           "\tRelativeLocation: X(1.500000) Y(-2.000000) Z(3.000000)\r\n"
                                           "\tRelativeRotation: Pitch(16384) Yaw(0) Roll(0)\r\n"
                                           "\r\n"
                                           "SocketNo[1]\r\n"
                                           "\tSocketName: Hat\r\n"
                                           "\tBoneName: Hat_Bone\r\n"
                                           "\r\n";
    ASSERT_TRUE(Play(SocketToolScript("12792", In,
                                      "shot AnimSetViewerBoneMismatch\n"
                                      "button wxID_OK\n"
                                      "wait 5\n"
                                      "text IDEC_COMBOENTRY Head\n"
                                      "shot AnimSetViewerChooseBone\n"
                                      "button wxID_OK\n"
                                      "wait 5\n")));
    EXPECT_TRUE(ShotMatches("AnimSetViewerBoneMismatch"));
    EXPECT_TRUE(ShotMatches("AnimSetViewerChooseBone"));
    const std::vector<FSocketValues> Expected = {
        {FName(TEXT("Grip")), FName(TEXT("LeftHand")), FVector(1.5f, -2, 3), FVector(1, 1, 1),
         FRotator(16384, 0, 0)},
        {FName(TEXT("Hat")), FName(TEXT("Head")), FVector(0, 0, 0), FVector(1, 1, 1), FRotator(0, 0, 0)},
    };
    EXPECT_EQ(ValuesOf(*Mesh), Expected);
    EXPECT_EQ(ListRows(Viewer->GetSocketManager()->GetSocketList()),
              (std::vector<std::string>{"Grip", "Hat"}));
    EXPECT_TRUE(MatchesShot(Viewer, "AnimSetViewerChangedSockets.png"));
}

// Imports that end in a warning: the warning as its shot shows it, and the
// figure's sockets as they were.
TEST_F(AnimSetViewerSocketToolsTest, AnImportThatEndsInAWarningLeavesTheSockets)
{
    struct FCase
    {
        const char* File;
        const char* Text;    // the file's text; null: no file
        const char* Answers; // the script after the import tool, before the shot
        const char* Shot;
    };
    const FCase Cases[] = {
        {"Unknown.vkt", "SocketNo[0]\r\n\tSocketName: Hat\r\n\tBoneName: Hat_Bone\r\n",
         "button wxID_OK\n" // the mismatch notice
         "wait 5\n"
         "button wxID_CANCEL\n" // the bone choice
         "wait 5\n",
         "AnimSetViewerBoneCancelled"},
        {"NotThere.vkt", nullptr, "", "AnimSetViewerCannotOpen"},
    };
    const std::vector<FSocketValues> Before = ValuesOf(*Mesh);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Shot);
        const std::string In = Scratch(C.File);
        if (C.Text)
            std::ofstream(In, std::ios::binary) << C.Text;
        ASSERT_TRUE(Play(SocketToolScript("12792", In, C.Answers) + "shot " + C.Shot +
                         "\n"
                         "button wxID_OK\n"
                         "wait 5\n"));
        EXPECT_TRUE(ShotMatches(C.Shot));
        EXPECT_EQ(ValuesOf(*Mesh), Before);
    }
}

TEST_F(AnimSetViewerSocketToolsTest, TheToolsNeedTheSocketManagerAndAMesh)
{
    // The socket manager closed: the command asks for no file.
    Viewer->OpenSocketManager();
    Viewer->GetSocketManager()->Close(true);
    WxEditor_ProcessEvents(20);
    ASSERT_FALSE(Viewer->IsSocketManagerOpen());
    FShownCount Shown;
    EXPECT_FALSE(RunModalWarnings([&] { return QuorAnimSetViewer_ExportSockets(*Viewer); }, Shown));
    EXPECT_EQ(Shown.Texts, (std::vector<std::string>{FString(SocketListNoSocketManager).ToUtf8()}));
    EXPECT_EQ(Shown.Title, "Quor Warning!");

    Viewer->OpenSocketManager();
    Viewer->SetSelectedSkelMesh(nullptr);
    Shown = FShownCount();
    EXPECT_FALSE(RunModalWarnings([&] { return QuorAnimSetViewer_ImportSockets(*Viewer); }, Shown));
    EXPECT_EQ(Shown.Texts, (std::vector<std::string>{FString(SocketListNoMesh).ToUtf8()}));
    EXPECT_EQ(appNumFileDialogAnswers(), 0);
}

// Mesh > Import Mesh LOD: the figure's own file as its second LOD, through
// the file dialog and the LOD level choice; the preview still draws it.
TEST_F(AnimSetViewerSocketToolsTest, TheMeshMenuImportsAFurtherLODOfTheFigure)
{
    ASSERT_EQ(Mesh->LODModels.size(), 1u);
    FLogCapture Log(AnyLogCategory);
    ASSERT_TRUE(Play("file " VDK_FIGURE_DIR "/CC0010_SK_00.gltf\n"
                     "menu 12760 AnimSetViewer\n"
                     "wait 5\n"
                     "button wxID_OK\n" // LOD level 1, the first offered
                     "wait 5\n"));
    EXPECT_EQ(Mesh->LODModels.size(), 2u);
    // A script's boxes are logged, not shown.
    EXPECT_TRUE(Log.Contains(LocalizeUnrealEd(TEXT("LODImportSuccessful")).ToUtf8())) << Log.All();
    EXPECT_EQ(Viewer->GetPreviewClient()->GetPreviewComponent()->SkeletalMesh, Mesh);
}
