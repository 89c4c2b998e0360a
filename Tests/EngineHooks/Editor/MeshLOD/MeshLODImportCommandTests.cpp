// The import mesh LOD commands as a designer runs them, with the game's
// options dialog: the static mesh editor imports the sample crate as LOD 1,
// the skeletal command the figure as its LOD 1, and every cancel leaves the
// mesh as it was without reading the file.

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/EditorEngine.h"
#include "Tests/Platform/Editor/EditorEngineTestKit.h"
#include "Platform/Editor/MeshImport.h"
#include "Platform/Editor/MeshLODImport.h"
#include "Platform/Editor/StaticMeshEditor.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/StaticMesh.h"
#include "Tests/Platform/Editor/MeshLODTestKit.h"

#include "Tests/Platform/Editor/Wx/WxDialogTestKit.h"
#include "EngineHooks/Editor/MeshLOD/QuorMeshLODImport.h"
#include "Tests/Platform/Editor/Wx/WxEventScriptTestKit.h"
#include "Platform/Editor/Wx/WxMeshLODImport.h"
#include "Platform/Editor/Wx/WxPropertyWindow.h"
#include "Platform/Editor/Wx/WxStaticMeshEditor.h"
#include "Platform/Editor/Wx/WxViewport.h"
#include "Tests/Platform/Editor/Wx/Support/WxTestSupport.h"

#include <wx/menu.h>

// Runs the import commands through their modal dialogs by playing event scripts, then checks the
// mesh, the log and the package's dirty flag. The fixture starts an editor engine, installs the
// game's hooks in a global table and makes a rooted package that holds the test's mesh. Two tests
// replace the options hook with one that counts its calls and then shows the same game dialog. The
// static command asks for file, options, then level; the skeletal one asks for the level before
// the options.
class MeshLODImportCommandTest : public FDialogTest
{
protected:
    void SetUp() override
    {
        FDialogTest::SetUp();
        appRegisterAnimationClasses();
        UObject::StaticInitClasses();
        Editor = EditorEngine.Start();
        InstallQuorMeshLODImportHooks();
        Package = CreatePackage(TEXT("LODImportPkg"));
        // The root reference keeps the package from garbage collection for the whole test;
        // TearDown has to give it back before the engine stops.
        Package->AddToRoot();
    }
    void TearDown() override
    {
        // Answers a script or test queued but no dialog took would otherwise wait for the next
        // test's dialogs.
        appClearScriptedAnswers();
        // The hook table is global and may still hold a test's lambda, which captures that test's
        // locals by reference, so it is emptied here.
        GetMeshLODImportHooks() = FMeshLODImportHooks();
        Package->RemoveFromRoot();
        EditorEngine.Stop();
        UObject::StaticExit();
        FDialogTest::TearDown();
    }

    // The crate as its own LOD 0, white (its colours discarded), so that the
    // coloured LOD 1 shows.
    UStaticMesh* MakeCrate()
    {
        // The mesh starts without LODs and gets its LOD 0 by direct import, with no dialog. The
        // tests rely on this leaving the package not dirty and the undo list empty.
        UStaticMesh* Mesh = ConstructObject<UStaticMesh>(UStaticMesh::StaticClass(), Package,
                                                         FName(TEXT("Crate")), RF_Public | RF_Transactional);
        FMeshLODImportOptions White;
        White.bDiscardVertexColor = true;
        FString Error;
        EXPECT_TRUE(ImportStaticMeshLOD(Mesh, FString::FromUtf8(GSampleCrateFile), 0, White, Error))
            << Error.ToUtf8();
        return Mesh;
    }

    // Plays Script to its end; false with the script's error.
    ::testing::AssertionResult Play(const std::string& Script)
    {
        // Shots the script takes are written under Tree.Path, where a test can load them
        // afterwards.
        return PlayEventScript(Script, Tree.Path, 10000);
    }

    UEditorEngine* Editor = nullptr;
    FTestEditorEngine EditorEngine;
    UPackage* Package = nullptr;
};

TEST_F(MeshLODImportCommandTest, StaticMeshEditorImportsTheCrateAsLOD1)
{
    UStaticMesh* Mesh = MakeCrate();
    ASSERT_EQ(Mesh->LODModels.size(), 1u);
    WxStaticMeshEditor* Frame = WxOpenStaticMeshEditor(Mesh);
    ASSERT_NE(Frame, nullptr);
    Frame->SetSize(40, 40, 640, 400);
    ShowAndSettle(Frame);
    // Opening a mesh that already has an editor gives back the same frame, not a second one.
    EXPECT_EQ(WxOpenStaticMeshEditor(Mesh), Frame);
    EXPECT_EQ(Frame->GetProperties()->GetObject(), Mesh);
    Frame->GetPreviewWindow()->Draw();
    EXPECT_TRUE(MatchesShot(Frame, "StaticMeshEditorCrateLOD0.png"));
    // The mesh has only LOD 0 so far, so the menu item for LOD 1 is greyed.
    EXPECT_FALSE(Frame->GetMenuBar()->IsEnabled(IDM_SME_SHOWLOD_FIRST + 1));

    FLogCapture Log(FAnyLogCategory{});
    // The file answer is queued before the menu command, because the command asks for the file
    // first.
    ASSERT_TRUE(Play("file " + GSampleCrateFile +
                     "\n"
                     "menu 13498 StaticMeshEditor\n"
                     "button wxID_OK          # the import-LOD-model options as they are\n"
                     "text IDEC_COMBOENTRY 1  # the LOD level\n"
                     "shot ChooseLODLevel\n"
                     "button wxID_OK\n"));
    {
        // The level dialog is closed by the time Play returns, so its picture is compared from the
        // shot the script saved.
        FImage Shot;
        FString Error;
        ASSERT_TRUE(appLoadPng(FString::FromUtf8((Tree.Path / "ChooseLODLevel.png").string()), Shot, Error))
            << Error.ToUtf8();
        EXPECT_TRUE(MatchesImageFixture(Shot, "StaticMeshEditorChooseLODLevel.png", GWindowOutlierFraction));
    }
    // An assert, not an expect: the lines below index LODModels[1].
    ASSERT_EQ(Mesh->LODModels.size(), 2u);
    EXPECT_TRUE(AllWhite(Mesh->LODModels[0]));
    EXPECT_FALSE(AllWhite(Mesh->LODModels[1]));
    // Both LODs come from the same crate file, so their index counts agree and only the colours
    // differ.
    EXPECT_EQ(Mesh->LODModels[1].Indices.size(), Mesh->LODModels[0].Indices.size());
    EXPECT_TRUE(Log.Contains("The mesh LOD was imported."));
    EXPECT_TRUE(Editor->IsPackageDirty(Package));
    // The editor shows the new LOD, and its item is there now.
    EXPECT_EQ(Frame->GetPreviewClient()->GetLODIndex(), 1);
    EXPECT_TRUE(Frame->GetMenuBar()->IsEnabled(IDM_SME_SHOWLOD_FIRST + 1));
    EXPECT_GT(Frame->GetPreviewClient()->GetDrawnTriangles(), 0);
    EXPECT_TRUE(MatchesShot(Frame, "StaticMeshEditorCrateLOD1.png"));
    // One undo step takes the LOD away again.
    EXPECT_TRUE(Editor->Undo());
    EXPECT_EQ(Mesh->LODModels.size(), 1u);
    Frame->Destroy();
    // Destroy on a top-level window is deferred in wx; processing events lets the frame go before
    // TearDown stops the engine.
    WxEditor_ProcessEvents(0);
}

TEST_F(MeshLODImportCommandTest, CancelAtAnyStepChangesNothingAndReadsNoFile)
{
    struct FCase
    {
        const char* What;
        const char* Script;
        // How often the options dialog is reached: 0 when the file dialog is cancelled, 1 when the
        // cancel comes at the options or at the level after them.
        int32 OptionsAsked;
    };
    // A file that is not there: reading it would fail with a message.
    const FCase Cases[] = {
        {"file dialog", "file cancel\nmenu 13498 StaticMeshEditor\n", 0},
        {"options dialog", "file /no/such/Crate.ase\nmenu 13498 StaticMeshEditor\nbutton wxID_CANCEL\n", 1},
        {"level choice",
         "file /no/such/Crate.ase\nmenu 13498 StaticMeshEditor\nbutton wxID_OK\nbutton wxID_CANCEL\n", 1},
    };
    int32 Asked = 0;
    GetMeshLODImportHooks().ChooseOptions = [&Asked](bool bStaticMesh, FMeshLODImportOptions& Options)
    {
        ++Asked;
        EXPECT_TRUE(bStaticMesh);
        return QuorEditor_ChooseLODImportOptions(bStaticMesh, Options);
    };
    UStaticMesh* Mesh = MakeCrate();
    WxStaticMeshEditor* Frame = WxOpenStaticMeshEditor(Mesh);
    ShowAndSettle(Frame);
    for (const FCase& C : Cases)
    {
        // A fresh capture for each case, so one case's messages can't count against the next. The
        // mesh and frame are shared by all three.
        FLogCapture Log(FAnyLogCategory{});
        Asked = 0;
        EXPECT_TRUE(Play(C.Script)) << C.What;
        EXPECT_EQ(Asked, C.OptionsAsked) << C.What;
        EXPECT_EQ(Mesh->LODModels.size(), 1u) << C.What;
        EXPECT_FALSE(Log.Contains("LOD import")) << C.What;
        EXPECT_FALSE(Editor->IsPackageDirty(Package)) << C.What;
        EXPECT_FALSE(Editor->Trans->CanUndo()) << C.What;
    }
    Frame->Destroy();
    WxEditor_ProcessEvents(0);
}

TEST_F(MeshLODImportCommandTest, StaticLODPastTheMeshsLODsIsRefusedWithItsMessage)
{
    UStaticMesh* Mesh = MakeCrate();
    WxStaticMeshEditor* Frame = WxOpenStaticMeshEditor(Mesh);
    ShowAndSettle(Frame);
    FLogCapture Log(FAnyLogCategory{});
    // Level 3 is typed while the mesh has only LOD 0. Unlike a cancel, this refusal logs a "LOD
    // import" message, the text the cancel cases check is absent.
    ASSERT_TRUE(Play("file " + GSampleCrateFile +
                     "\nmenu 13498 StaticMeshEditor\nbutton wxID_OK\n"
                     "text IDEC_COMBOENTRY 3\nbutton wxID_OK\n"));
    EXPECT_EQ(Mesh->LODModels.size(), 1u);
    EXPECT_TRUE(Log.Contains("LOD import"));
    EXPECT_FALSE(Log.Contains("The mesh LOD was imported."));
    EXPECT_FALSE(Editor->IsPackageDirty(Package));
    Frame->Destroy();
    WxEditor_ProcessEvents(0);
}

TEST_F(MeshLODImportCommandTest, SkeletalCommandAsksTheLevelThenTheOptionsWithTheUVOptionsDisabled)
{
    FMeshImportResult Result;
    FString Error;
    ASSERT_TRUE(ImportMeshFile(FString::FromUtf8(GSampleFigureFile), Package,
                               {TEXT("CC0010_SK_00"), FString()}, Result, Error))
        << Error.ToUtf8();
    USkeletalMesh* Mesh = Result.SkeletalMesh;
    ASSERT_NE(Mesh, nullptr);
    wxFrame* Owner = new wxFrame(nullptr, wxID_ANY, wxT("Owner"));
    Owner->Show();

    // Whether the options dialog let the designer change the UV options.
    int32 Asked = 0;
    bool bUVEnabled = true;
    GetMeshLODImportHooks().ChooseOptions = [&](bool bStaticMesh, FMeshLODImportOptions& Options)
    {
        ++Asked;
        EXPECT_FALSE(bStaticMesh);
        // The hook blocks in the modal dialog, so the check is queued first and runs inside the
        // dialog's own event loop, once the controls exist.
        Owner->CallAfter(
            [&]
            {
                // One disabled control turns the flag false for good; a name that isn't found
                // leaves it as it was.
                for (const char* Name : {"bDiscardUVChannel", "CalculationMethod", "ReferenceUVChannel"})
                    if (wxWindow* Control = wxWindow::FindWindowByName(Name))
                        bUVEnabled = bUVEnabled && Control->IsEnabled();
            });
        return QuorEditor_ChooseLODImportOptions(bStaticMesh, Options);
    };
    auto RunCommand = [&](const std::string& File, const std::string& Script)
    {
        appPushFileDialogAnswer(FString::FromUtf8(File));
        // The command is queued, not called, since it would block in its first dialog before Play
        // could start the script that answers it.
        Owner->CallAfter([&] { WxImportSkeletalMeshLOD(Mesh, Owner); });
        return Play(Script);
    };
    // Cancelled at the options, after the level: nothing read, nothing changed.
    FLogCapture Log(FAnyLogCategory{});
    ASSERT_TRUE(RunCommand("/no/such/figure.gltf", "text IDEC_COMBOENTRY 1\nbutton wxID_OK\nwait 2\n"
                                                   "button wxID_CANCEL\n"));
    EXPECT_EQ(Asked, 1);
    EXPECT_FALSE(Log.Contains("LOD import"));
    EXPECT_EQ(Mesh->LODModels.size(), 1u);
    EXPECT_FALSE(Editor->IsPackageDirty(Package));

    ASSERT_TRUE(
        RunCommand(GSampleFigureFile, "text IDEC_COMBOENTRY 1\nbutton wxID_OK\nwait 2\nbutton wxID_OK\n"));
    // The count isn't reset between the runs: one from the cancelled run and one from this.
    EXPECT_EQ(Asked, 2);
    EXPECT_FALSE(bUVEnabled);
    ASSERT_EQ(Mesh->LODModels.size(), 2u);
    EXPECT_TRUE(Editor->IsPackageDirty(Package));
    EXPECT_TRUE(Log.Contains("The mesh LOD was imported."));
    Owner->Destroy();
    WxEditor_ProcessEvents(0);
}
