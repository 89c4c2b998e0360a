// The AnimSet viewer on a small mesh made here (two bones, three sockets):
// the socket manager's list and property window, the socket crosses in the
// preview, the tool bar and its hooks, the mesh choice, and the window
// places kept in the section "AnimSetViewer".

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Core/Config.h"
#include "Platform/Editor/AnimSetViewer.h"
#include "Platform/Editor/Transactor.h"
#include "Platform/Render/ShaderCore.h"
#include "Platform/Engine/SkeletalMesh.h"

#include "Tests/Platform/Editor/Wx/Support/WxTestSupport.h"
#include "Tests/Platform/Editor/Wx/WxDialogTestKit.h"
#include "Platform/Editor/Wx/WxAnimSetViewer.h"
#include "Platform/Editor/Wx/WxEditorFrame.h"
#include "Platform/Editor/Wx/WxPropertyWindow.h"
#include "Platform/Editor/Wx/WxViewport.h"

#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/toolbar.h>

namespace
{
// The fixture builds a rooted test mesh before each test, and a test opens the viewer on it with
// Open. Tests then drive the viewer through its setters or through wx events made by hand, and
// read the result back from the socket list, the property window and the preview client. The
// hooks, the bitmap folder and the shader folder are global, so TearDown puts them back for the
// next test. A test that closes the viewer or releases a mesh itself must also clear Viewer or
// take the mesh out of Meshes, because TearDown works from those two.
class WxAnimSetViewerTest : public FDialogTest
{
protected:
    void SetUp() override
    {
        FDialogTest::SetUp();
        WxSetEditorBitmapFolder(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Editor/Bitmaps"));
        // Read before the folder is replaced, so that TearDown can restore it.
        OldShaderDir = GetShaderSourceDirectory();
        SetShaderSourceDirectory(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Shaders"));
        UObject::StaticInitClasses();
        Mesh = MakeMesh(TEXT("SK_Pole"));
    }
    void TearDown() override
    {
        // Null when the test opened no viewer or has closed it itself; the frame is then not
        // destroyed twice.
        if (Viewer)
        {
            // wx deletes a destroyed frame later, from the event loop. The events are run here so
            // that the viewer is gone before its meshes lose their root.
            Viewer->Destroy();
            WxEditor_ProcessEvents(0);
        }
        GAnimSetViewerHooks() = FAnimSetViewerHooks();
        for (USkeletalMesh* M : Meshes)
            M->RemoveFromRoot();
        // Comes after the meshes leave the root, so that this collection can free them.
        UObject::CollectGarbage();
        WxSetEditorBitmapFolder(FString());
        SetShaderSourceDirectory(OldShaderDir);
        FDialogTest::TearDown();
    }

    // A pole: the root at the origin and its tip 40 up; sockets on the tip
    // (moved 10 along X), on the root, and one on a bone it lacks.
    USkeletalMesh* MakeMesh(const TCHAR* Name)
    {
        auto* M = ConstructObject<USkeletalMesh>(nullptr, FName(Name));
        // Nothing else refers to the new mesh yet, so the root keeps it through a collection until
        // TearDown or the test lets it go.
        M->AddToRoot();
        Meshes.push_back(M);
        FMeshBone Root;
        Root.Name = FName(TEXT("Root"));
        FMeshBone Tip;
        Tip.Name = FName(TEXT("Tip"));
        Tip.Position = FVector(0, 0, 40);
        M->RefSkeleton = {Root, Tip};
        // Follows the skeleton, since the matrices are worked out from its bones.
        M->CalculateInvRefMatrices();
        const struct
        {
            const TCHAR* Name;
            const TCHAR* Bone;
            FVector Location;
        } Sockets[] = {
            {TEXT("Top"), TEXT("Tip"), FVector(10, 0, 0)},
            {TEXT("Base"), TEXT("Root"), FVector(0, 0, 0)},
            {TEXT("Lost"), TEXT("NoBone"), FVector(0, 5, 0)},
        };
        // The table's order becomes the socket index: 0 is Top, 1 is Base and 2 is Lost. The tests
        // choose sockets by these numbers.
        for (const auto& S : Sockets)
        {
            auto* Socket = ConstructObject<USkeletalMeshSocket>(M);
            Socket->SocketName = FName(S.Name);
            Socket->BoneName = FName(S.Bone);
            Socket->RelativeLocation = S.Location;
            M->Sockets.push_back(Socket);
        }
        return M;
    }
    void Open(USkeletalMesh* On)
    {
        Viewer = new WxAnimSetViewer(nullptr, wxID_ANY, On);
        ShowAndSettle(Viewer);
    }
    static std::vector<std::string> Rows(wxControlWithItems* List)
    {
        std::vector<std::string> Out;
        for (unsigned I = 0; I < List->GetCount(); ++I)
            Out.push_back(std::string(List->GetString(I).utf8_str()));
        return Out;
    }

    TArray<USkeletalMesh*> Meshes;
    USkeletalMesh* Mesh = nullptr;
    // The frame belongs to wx, which deletes it after Destroy or Close; this is a plain pointer to
    // it.
    WxAnimSetViewer* Viewer = nullptr;
    FString OldShaderDir;
};

TEST_F(WxAnimSetViewerTest, ChoosingASocketShowsItInThePropertyWindowAndMarksItInThePreview)
{
    Open(Mesh);
    WxSocketManager* Manager = Viewer->OpenSocketManager();
    ShowAndSettle(Manager);
    EXPECT_EQ(Rows(Manager->GetSocketList()), (std::vector<std::string>{"Top", "Base", "Lost"}));
    EXPECT_EQ(Manager->GetSocketProperties()->GetObject(), nullptr);

    // The crosses stand where the sockets are: on the tip 10 along X, on
    // the root, and at the origin for the socket without its bone.
    const TArray<FMatrix> Places = Viewer->GetPreviewClient()->GetSocketMatrices();
    // Stops the test here on a wrong count, before the elements are indexed.
    ASSERT_EQ(Places.size(), 3u);
    // The tip bone at (0, 0, 40) plus the socket's own (10, 0, 0) gives (10, 0, 40). The Lost
    // socket's offset of (0, 5, 0) does not count, as it has no bone to be added to.
    EXPECT_TRUE(Places[0].GetOrigin().Equals(FVector(10, 0, 40), 1e-4f));
    EXPECT_TRUE(Places[1].GetOrigin().Equals(FVector(0, 0, 0), 1e-4f));
    EXPECT_TRUE(Places[2].GetOrigin().Equals(FVector(0, 0, 0), 1e-4f));

    // One call on the viewer must reach the manager's list, its property window and the preview,
    // which are checked in turn.
    Viewer->SetSelectedSocket(0);
    EXPECT_EQ(Manager->GetSocketList()->GetSelection(), 0);
    EXPECT_EQ(Manager->GetSocketProperties()->GetObject(), Mesh->Sockets[0]);
    EXPECT_EQ(Viewer->GetPreviewClient()->GetSelectedSocket(), 0);
    EXPECT_TRUE(MatchesShot(Viewer->GetPreviewWindow(), "AnimSetViewerPoleTopChosen.png"));

    // An index past the list chooses nothing.
    Viewer->SetSelectedSocket(3);
    // With three sockets the last valid index is 2, so 3 is the first one past the end.
    EXPECT_EQ(Viewer->GetSelectedSocket(), INDEX_NONE);
    EXPECT_EQ(Manager->GetSocketList()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(Manager->GetSocketProperties()->GetObject(), nullptr);
}

TEST_F(WxAnimSetViewerTest, TheToolBarHasTheEngineToolsThenTheHooksAndSendsOthersToTheGameRows)
{
    TArray<int32> Sent;
    // The hook and the event row are set before the window opens, so the manager's tools are built
    // with the hook in place.
    GAnimSetViewerHooks().AddSocketManagerTools = [](FEditorToolBarData& Tools)
    {
        FEditorToolItem Tool;
        Tool.Id = 12999;
        Tool.BitmapName = TEXT("Save");
        Tools.push_back(Tool);
    };
    WxAnimSetViewer::GameEventRows().Add(wxEVT_TOOL, 12999,
                                         [&Sent](wxWindow&, wxEvent& Event) { Sent.push_back(Event.GetId()); });
    Open(Mesh);
    WxSocketManager* Manager = Viewer->OpenSocketManager();
    const FEditorToolBarData& Tools = Manager->GetToolBarData();
    ASSERT_EQ(Tools.size(), 4u);
    EXPECT_EQ(Tools[0].Id, IDM_SOCKETMANAGER_TRANSLATE);
    EXPECT_EQ(Tools[1].Id, IDM_SOCKETMANAGER_ROTATE);
    EXPECT_EQ(Tools[2].Id, IDM_SOCKETMANAGER_CLEARPREVIEWS);
    EXPECT_EQ(Tools[3].Id, 12999);

    // Sends the event to the tool bar, as a real click does. A command event that the tool bar
    // leaves unhandled climbs to its parent windows, which is how it gets to the manager.
    const auto Click = [Manager](int Id)
    {
        wxCommandEvent Event(wxEVT_TOOL, Id);
        Event.SetEventObject(Manager->GetToolBar());
        Manager->GetToolBar()->ProcessWindowEvent(Event);
    };
    EXPECT_EQ(Viewer->GetSocketMoveMode(), ESocketManagerMoveMode::Translate);
    Click(IDM_SOCKETMANAGER_ROTATE);
    EXPECT_EQ(Viewer->GetSocketMoveMode(), ESocketManagerMoveMode::Rotate);
    Click(IDM_SOCKETMANAGER_TRANSLATE);
    EXPECT_EQ(Viewer->GetSocketMoveMode(), ESocketManagerMoveMode::Translate);
    Click(IDM_SOCKETMANAGER_CLEARPREVIEWS);
    Click(12999);
    Click(13000);
    // The engine's own tools must not reach the game rows, and 13000 has no row, so one of the
    // five clicks is recorded.
    EXPECT_EQ(Sent, TArray<int32>{12999});
    // The rows are reached through the class and TearDown leaves them alone. The handler refers to
    // the local Sent, so it must go before Sent does.
    WxAnimSetViewer::GameEventRows().Clear();
}

TEST_F(WxAnimSetViewerTest, ChoosingAnotherMeshShowsItsSocketsAndNoneChosen)
{
    USkeletalMesh* Other = MakeMesh(TEXT("SK_Other"));
    // Cuts the three sockets to the first, Top, so the two meshes give different lists.
    Other->Sockets.resize(1);
    Open(Mesh);
    WxSocketManager* Manager = Viewer->OpenSocketManager();
    Viewer->SetSelectedSocket(1);
    const std::vector<std::string> Choices = Rows(Viewer->GetSkelMeshCombo());
    // SK_Other was made second but comes first, which shows that the order is by name and not by
    // creation. The opened mesh, SK_Pole, is therefore row 1.
    ASSERT_EQ(Choices, (std::vector<std::string>{"SK_Other", "SK_Pole"})) << "by name";
    EXPECT_EQ(Viewer->GetSkelMeshCombo()->GetSelection(), 1);

    // As the designer picks it in the drop-down.
    Viewer->GetSkelMeshCombo()->SetSelection(0);
    // SetSelection changes the combo box without sending an event, so the event is sent by hand.
    wxCommandEvent Event(wxEVT_COMBOBOX, IDM_ANIMSET_SKELMESHCOMBO);
    Event.SetInt(0);
    Event.SetEventObject(Viewer->GetSkelMeshCombo());
    Viewer->GetSkelMeshCombo()->ProcessWindowEvent(Event);
    EXPECT_EQ(Viewer->GetSelectedSkelMesh(), Other);
    EXPECT_EQ(Viewer->GetPreviewClient()->GetPreviewMesh(), Other);
    EXPECT_EQ(Rows(Manager->GetSocketList()), (std::vector<std::string>{"Top"}));
    // Socket 1 was chosen on the old mesh, and that index does not exist on a mesh with one
    // socket.
    EXPECT_EQ(Viewer->GetSelectedSocket(), INDEX_NONE);
    EXPECT_EQ(Manager->GetSocketProperties()->GetObject(), nullptr);

    // A mesh that goes while it is shown leaves the viewer with none.
    Viewer->SetSelectedSkelMesh(Mesh);
    Viewer->SetSelectedSkelMesh(Other);
    Other->RemoveFromRoot();
    // Other was added last, so this removes it from the list. TearDown would otherwise call
    // RemoveFromRoot on a collected object.
    Meshes.pop_back();
    // The viewer lets go of Other before the collection runs.
    Viewer->SetSelectedSkelMesh(nullptr);
    UObject::CollectGarbage();
    EXPECT_EQ(Viewer->GetSelectedSkelMesh(), nullptr);
    EXPECT_EQ(Manager->GetSocketList()->GetCount(), 0u);
}

TEST_F(WxAnimSetViewerTest, TheWindowPlacesAreKeptInTheViewersSection)
{
    Open(Mesh);
    Viewer->SetSize(100, 120, 700, 500);
    Viewer->OpenSocketManager()->SetSize(900, 100, 300, 400);
    WxEditor_ProcessEvents(50);
    // Close sends the close event, which Destroy alone does not. The sizes are looked up in the
    // settings after it.
    Viewer->Close(true);
    WxEditor_ProcessEvents(0);
    // The closed frame is gone, so TearDown must not touch it if the second Open is not reached.
    Viewer = nullptr;
    // Start at 0, so a missing key cannot pass for a saved size.
    int32 SizeX = 0, MgrSizeY = 0;
    EXPECT_TRUE(GConfig->GetInt(AnimSetViewerSection, TEXT("SizeX"), SizeX, GEditorIni));
    EXPECT_TRUE(GConfig->GetInt(AnimSetViewerSection, TEXT("SocketMgrSizeY"), MgrSizeY, GEditorIni));
    EXPECT_EQ(SizeX, 700);
    EXPECT_EQ(MgrSizeY, 400);

    Open(Mesh);
    EXPECT_EQ(Viewer->GetSize(), wxSize(700, 500));
    EXPECT_EQ(Viewer->OpenSocketManager()->GetSize(), wxSize(300, 400));
}

TEST_F(WxAnimSetViewerTest, SettingsThatCannotBeUsedKeepTheDefaults)
{
    // Zero, a negative size and a word in place of a number each stand for one kind of unusable
    // value. A position, unlike a size, may be negative.
    GConfig->SetInt(AnimSetViewerSection, TEXT("SizeX"), 0, GEditorIni);
    GConfig->SetInt(AnimSetViewerSection, TEXT("SizeY"), -20, GEditorIni);
    GConfig->SetString(AnimSetViewerSection, TEXT("SplitterPos"), TEXT("wide"), GEditorIni);
    GConfig->SetInt(AnimSetViewerSection, TEXT("PosX"), -30, GEditorIni);
    FAnimSetViewerSettings Settings;
    Settings.Load();
    const FAnimSetViewerSettings Defaults;
    EXPECT_EQ(Settings.SizeX, Defaults.SizeX);
    EXPECT_EQ(Settings.SizeY, Defaults.SizeY);
    EXPECT_EQ(Settings.SplitterPos, Defaults.SplitterPos);
    EXPECT_EQ(Settings.PosX, -30) << "a place left of the screen is a place";
}

TEST_F(WxAnimSetViewerTest, ACancelledLODImportLeavesTheMeshAsItWas)
{
    // One LOD to begin with, so an import that went through would show in the count.
    Mesh->LODModels.resize(1);
    Mesh->LODInfo.resize(1);
    Open(Mesh);
    // An empty answer stands for a cancelled dialog. It is queued first because the command asks
    // for the file while the event is being handled.
    appPushFileDialogAnswer(FString());
    wxCommandEvent Event(wxEVT_MENU, IDM_ANIMSET_IMPORTMESHLOD);
    Event.SetEventObject(Viewer);
    Viewer->ProcessWindowEvent(Event);
    EXPECT_EQ(appNumFileDialogAnswers(), 0) << "the command asked for the file";
    EXPECT_EQ(Mesh->LODModels.size(), 1u);
    EXPECT_TRUE(Messages.empty());
}
} // namespace
