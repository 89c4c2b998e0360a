// The game's editor frame: its items at their places in the engine's menus,
// the viewport context block, the SRT tool, the commands its ids send, the
// open-with-packages handler and the field tools on TST_0010, and the
// program's start of the editor.

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/QuorEditor/Field/FieldTableImport.h"
#include "Development/Src/QuorEditor/Field/JumpLineExport.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Kismet/QuorKismet.h"
#include "EngineHooks/Editor/EditCommands/LevelEditCommands.h"
#include "Launch/Editor/EditorStartup.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/EditorViewportClient.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/World.h"

#include "Tests/Platform/Editor/Wx/Support/WxTestSupport.h"
#include "Tests/Platform/Editor/Wx/WxDialogTestKit.h"
#include "EngineHooks/Editor/EditorFrameAdditions.h"
#include "EngineHooks/Editor/PackagePairDialog.h"
#include "Platform/Editor/Wx/WxMenus.h"
#include "Platform/Editor/Wx/WxViewport.h"
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <cstdlib>

namespace
{
// wxString turns into a plain std::string through the current locale, so the bytes are taken as
// UTF-8 explicitly. The Japanese labels below are compared with UTF-8 literals and could be lost
// or altered otherwise.
std::string Utf8(const wxString& S)
{
    return std::string(S.utf8_str());
}

// A menu's items as "id label" lines; separators as "-".
std::vector<std::string> ItemsOf(wxMenu* Menu)
{
    std::vector<std::string> Out;
    // GetItemLabelText drops the mnemonic marks and the accelerator text, so a list shows the bare
    // label. The language test reads GetItemLabel instead, which keeps them.
    for (wxMenuItem* Item : Menu->GetMenuItems())
        Out.push_back(Item->IsSeparator()
                          ? std::string("-")
                          : std::to_string(Item->GetId()) + " " + Utf8(Item->GetItemLabelText()));
    return Out;
}
} // namespace

// Runs the game's frame against a scratch tree holding one copied map, with an editor engine built
// anew for each test. Tests that start the editor through VendrakeEd_OpenEditor put the frame it
// makes into the Frame member, so the same closing code serves both ways of opening.
class EditorFrameTest : public FDialogTest, public TWxTestFrame<WxQuorEditorFrame>
{
protected:
    void SetUp() override
    {
        // The base goes first because the lines below build on Tree.Path. The folders must exist
        // before copy_file, which does not create them.
        FDialogTest::SetUp();
        namespace fs = std::filesystem;
        fs::create_directories(Tree.Path / "QuorGame/Maps");
        fs::create_directories(Tree.Path / "QuorGame/CookedPC");
        fs::copy_file(fs::path(VDK_SOURCE_DIR) / "Content/Maps/TST_0010_MP0.umap",
                      Tree.Path / "QuorGame/Maps/TST_0010_MP0.umap");
        ResetPackageSearchPaths();
        WxSetEditorBitmapFolder(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Editor/Bitmaps"));
        VendrakeEd_RegisterClasses();
        UEditorEngine* Editor = ConstructObject<UEditorEngine>(GetTransientPackage());
        // Rooted so that a garbage collection during a test leaves the engine alive; the redirect
        // test collects with RF_NoFlags, which spares nothing for its flags.
        Editor->AddToRoot();
        Editor->Init();
    }
    void TearDown() override
    {
        // The frame is closed while the engine and its objects still exist; PreExit and StaticExit
        // take those away further down.
        CloseFrame();
        // Tests install handlers that capture their own local variables by reference. Those
        // variables are gone by now, so the file dialog handler and, below, the preview slots are
        // emptied before anything can call them.
        appSetFileDialogHandler(nullptr);
        appClearScriptedAnswers();
        GetDummyPreviewSlots() = FQuorDummyPreviewSlots();
        SetPackageNameRedirector(nullptr);
        // GEditor is already null after a test that ended with VendrakeEd_CloseEditor.
        if (GEditor)
            GEditor->PreExit();
        // Both globals point at objects that StaticExit ends, so they are cleared first and the
        // next test starts without a field manager or a world. The jump-line test relies on
        // finding no manager at its start.
        GQuorField = nullptr;
        GWorld = nullptr;
        UObject::StaticExit();
        WxSetEditorBitmapFolder(FString());
        FDialogTest::TearDown();
    }

    wxMenu* MenuAt(const char* Title)
    {
        wxMenuBar* Bar = Frame->GetMenuBar();
        // A missing title gives wxNOT_FOUND, which is -1 and would become a huge index once cast
        // to size_t. It is turned into null here, for the caller to assert on.
        const int Index = Bar->FindMenu(wxString::FromUTF8(Title));
        return Index == wxNOT_FOUND ? nullptr : Bar->GetMenu(size_t(Index));
    }
    // The field data with the location row of TST_0010, cooked into the scratch tree.
    void CookLocationTable()
    {
        namespace fs = std::filesystem;
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the compiler reads it.
        std::ofstream(Tree.Path / "P_FIELD_DATA.tbl")
            << "Table DATA_LOCA\nColumn int ID\nColumn text LABEL\nRow 1 \"TST_0010\"\nEnd\n";
        FString Error;
        // ASSERT_TRUE returns from the function it stands in, which is why this helper returns
        // void. It ends the helper alone: the calling test goes on after a failure here.
        ASSERT_TRUE(FieldTable_CompilePackage(FString::FromUtf8((Tree.Path / "P_FIELD_DATA.tbl").string()),
                                              TEXT("..\\QuorGame\\CookedPC\\P_FIELD_DATA.upk"), Error))
            << Error.ToUtf8();
    }
    std::string ReadTree(const char* Rel)
    {
        // A file that does not exist yields an empty string, the same as an empty file, and the
        // jump-line test uses this to see that nothing was written. Binary mode keeps the \r\n
        // line ends for the exact comparison.
        std::ifstream In(Tree.Path / Rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(In), {});
    }
};

TEST_F(EditorFrameTest, GameItemsStandAtTheirPlacesInTheEnginesMenus)
{
    OpenFrame();
    struct FCase
    {
        const char* Menu;
        std::vector<std::string> Items;
    } Cases[] = {
        {"File",
         {"6001 New", "6003 Open...", "6013 Open with Specified Packages...", "-", "6004 Save Current Level",
          "6005 Save All", "-", "6006 Import...", "-", "6007 Exit"}},
        {"Edit",
         {"6050 Undo", "6051 Redo", "-", "6054 Cut", "6055 Copy", "6056 Paste", "-", "6059 Duplicate",
          "6052 Copy Actor Name", "6053 Import Location/Rotation from Info Text", "-", "6060 Delete", "-",
          "6061 FlipX(quor)", "6062 FlipY(quor)", "6063 FlipXY(quor)", "-", "6066 Select None",
          "6067 Select All"}},
        {"Tools",
         {"13030 Rebuild All", "-", "13036 Add Pickup Lights", "-", "13037 Set FieldDummyMesh",
          "13038 Reset FieldDummyMesh", "13039 Make JumplineData"}},
    };
    // Whole lists are compared, so an engine item that moved, a missing separator or a game item
    // added twice fails just as a wrong label does.
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Menu);
        wxMenu* M = MenuAt(C.Menu);
        ASSERT_NE(M, nullptr);
        EXPECT_EQ(ItemsOf(M), C.Items);
    }
    // Help texts: none for the open and the literal items; the empty key's text for the copy items.
    wxMenuBar* Bar = Frame->GetMenuBar();
    for (const int Id : {6013, 6052, 6053, 6061, 6062, 6063, 13037, 13038, 13039})
    {
        SCOPED_TRACE(Id);
        ASSERT_NE(Bar->FindItem(Id), nullptr);
        EXPECT_EQ(Bar->FindItem(Id)->GetKind(), wxITEM_NORMAL);
        EXPECT_EQ(Utf8(Bar->GetHelpString(Id)), "");
    }
}

TEST_F(EditorFrameTest, LiteralItemsKeepTheirTextsInAnotherLanguage)
{
    // A Japanese text for every key the game's items use: only the keyed ones follow it.
    namespace fs = std::filesystem;
    fs::create_directories(Tree.Path / "QuorGame/Localization/JPN");
    // The first two lines use the keys of the open and copy items. The last two use the visible
    // texts of literal items as keys: if those items were looked up like the others, they would
    // turn Japanese and fail the checks below.
    std::ofstream(Tree.Path / "QuorGame/Localization/JPN/UnrealEd.jpn")
        << "[UnrealEd]\nOpenSpecPackageE=パッケージを指定して開く\nQuorCopyName=名前をコピー\n"
           "FlipX(quor)=反転X\nMake JumplineData=ジャンプライン\n";
    // The code JA reads the JPN folder and its .jpn file. It is set before the frame opens because
    // the labels are fixed when the menus are built.
    appSetLanguage(TEXT("JA"));
    OpenFrame();
    wxMenuBar* Bar = Frame->GetMenuBar();
    EXPECT_EQ(Utf8(Bar->FindItem(6013)->GetItemLabel()), "パッケージを指定して開く");
    EXPECT_EQ(Utf8(Bar->FindItem(6052)->GetItemLabel()), "名前をコピー");
    EXPECT_EQ(Utf8(Bar->FindItem(6061)->GetItemLabel()), "FlipX(quor)");
    EXPECT_EQ(Utf8(Bar->FindItem(13039)->GetItemLabel()), "Make JumplineData");
    // The language is global to the process, so it is put back for the tests that follow.
    appSetLanguage(TEXT("INT"));
}

TEST_F(EditorFrameTest, ViewportContextMenuGetsTheBlockAfterPasteHereEachTimeItIsBuilt)
{
    OpenFrame();
    // The ids are those of the Edit menu but the order is not: here the copy items and the flips
    // follow Paste Here as one block, while Duplicate and Delete come after the actor properties.
    const std::vector<std::string> Expected = {"6054 Cut",
                                               "6055 Copy",
                                               "6056 Paste",
                                               "6058 Paste Here",
                                               "6052 Copy Actor Name",
                                               "6053 Import Location/Rotation from Info Text",
                                               "-",
                                               "6061 FlipX(quor)",
                                               "6062 FlipY(quor)",
                                               "6063 FlipXY(quor)",
                                               "-",
                                               "16243 Actor Properties...",
                                               "-",
                                               "6059 Duplicate",
                                               "6060 Delete",
                                               "-",
                                               "6066 Select None"};
    // The second round shows that the block is added to each new menu once and does not pile up in
    // something kept between builds.
    for (int Round = 0; Round < 2; ++Round)
    {
        FEditorMenu Data;
        Frame->BuildViewportContextMenu(Data);
        // A popup that no menu bar or parent menu owns has to be deleted by its holder, hence the
        // unique_ptr.
        std::unique_ptr<wxMenu> Popup(WxMakeMenu(Data));
        EXPECT_EQ(ItemsOf(Popup.get()), Expected) << "round " << Round;
    }
}

TEST_F(EditorFrameTest, SrtToolFollowsTheWidgetToolsBetweenSeparators)
{
    OpenFrame();
    const FEditorToolBarData& Tools = Frame->GetToolBarData();
    // The size stands for "not found". With 20 tools and no match, Srt + 1 is 21, and the check
    // against the size below fails before an index is used.
    size_t Srt = Tools.size();
    for (size_t I = 0; I < Tools.size(); ++I)
        if (Tools[I].Id == IDM_QUOR_SET_SRT)
            Srt = I;
    // The indices are unsigned: with Srt at 0 or 1, Srt - 2 would wrap round to a huge number.
    ASSERT_GE(Srt, 2u);
    ASSERT_LT(Srt + 1, Tools.size());
    EXPECT_EQ(Tools[Srt - 2].Id, IDM_WIDGET_SCALE_NONUNIFORM);
    EXPECT_EQ(Tools[Srt - 1].Kind, EEditorMenuItemKind::Separator);
    EXPECT_EQ(Tools[Srt + 1].Kind, EEditorMenuItemKind::Separator);

    // The data checked above is the description; this looks at the tool wx made from it. Its label
    // is empty, so the short help carries the text the user sees.
    wxToolBarToolBase* Tool = Frame->GetMainToolBar()->FindById(IDM_QUOR_SET_SRT);
    ASSERT_NE(Tool, nullptr);
    EXPECT_EQ(Tool->GetKind(), wxITEM_NORMAL);
    EXPECT_EQ(Utf8(Tool->GetLabel()), "");
    EXPECT_EQ(Utf8(Tool->GetShortHelp()), "Set scale, rotation and translation of the selection");
    EXPECT_TRUE(Tool->GetNormalBitmap().IsOk());
    EXPECT_TRUE(WxLoadEditorBitmap(TEXT("axis")).IsOk());
}

TEST_F(EditorFrameTest, EveryBitmapTheToolBarNamesIsThere)
{
    OpenFrame();
    for (const FEditorToolItem& Tool : Frame->GetToolBarData())
        if (Tool.Kind != EEditorMenuItemKind::Separator)
        {
            EXPECT_TRUE(WxLoadEditorBitmap(Tool.BitmapName).IsOk()) << Tool.BitmapName.ToUtf8();
        }
}

TEST_F(EditorFrameTest, EachCommandIdSendsItsExactCommand)
{
    OpenFrame();
    const struct
    {
        int32 Id;
        const char* Command;
    } Cases[] = {
        {6052, "EDIT QUOR COPY NAME"}, {6053, "EDIT QUORINFOTEXT IMPORT LOCROT"},
        {6061, "EDIT FLIP AXIS=X"},    {6062, "EDIT FLIP AXIS=Y"},
        {6063, "EDIT FLIP AXIS=XY"},   {13026, "EDIT SetSRT"},
    };
    // A recorder stands in for the game's edit commands: each id sends its text.
    std::vector<std::string> Sent;
    // The handler is registered for the word EDIT and receives what follows it, so the recorder
    // puts the word back. For id 6061 it gets FLIP AXIS=X and stores EDIT FLIP AXIS=X. Returning
    // true reports the command as handled.
    UEditorEngine::RegisterExecCommand(TEXT("EDIT"),
                                       [&Sent](const TCHAR* Rest, FOutputDevice*)
                                       {
                                           Sent.push_back("EDIT " + FString(Rest).Trim().ToUtf8());
                                           return true;
                                       });
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Id);
        Sent.clear();
        Menu(C.Id);
        // Comparing with a list of one also catches a command sent twice or an additional one.
        EXPECT_EQ(Sent, std::vector<std::string>{C.Command});
    }
    // The recorder holds a reference to the local Sent, so it must be gone before the test
    // returns. The game's own commands are then installed again in its place.
    UEditorEngine::UnregisterExecCommand(TEXT("EDIT"));
    InstallLevelEditCommands();
}

TEST_F(EditorFrameTest, OpenWithPackagesFillsThePairsOnlyWhileTheOpenRuns)
{
    OpenFrame();
    // A row counts when both sides are filled, and the kept rows close up: rows 2 and 5 become
    // pairs 0 and 1 with a count of 2. Left in row 0 and Right in row 1 are each half a pair, so
    // that count is 0. Names are taken as typed, blanks included, as " A " shows.
    struct FCase
    {
        const char* What;
        std::vector<std::array<const char*, 2>> Rows; // left, right of rows 0..
        // The button that ends the dialog. Cancel neither drops the typed pairs nor stops the open
        // that follows.
        int EndWith;
        int32 CountDuringOpen;
        std::vector<std::string> Src, Dst;
    } Cases[] = {
        {"rows 2 and 5",
         {{"", ""}, {"", ""}, {"SE_SYSTEM_00", "SE_SYSTEM_01"}, {"", ""}, {"", ""}, {" A ", "b"}},
         wxID_OK,
         2,
         {"SE_SYSTEM_00", " A "},
         {"SE_SYSTEM_01", "b"}},
        {"a side empty", {{"Left", ""}, {"", "Right"}}, wxID_OK, 0, {}, {}},
        {"cancel still opens", {{"P", "Q"}}, wxID_CANCEL, 1, {"P"}, {"Q"}},
        {"nothing typed", {}, wxID_OK, 0, {}, {}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // Left-overs of an earlier use. The cases that expect empty lists prove that the old names
        // are dropped even when no new pair replaces them.
        GEngine->SpecPackageActive = 1;
        GEngine->SpecPackageSrcNames = {TEXT("Stale")};
        GEngine->SpecPackageDstNames = {TEXT("Stale")};
        bool bDialogSeen = false, bOpenAsked = false, bActiveDuringOpen = false;
        // No real count is -1, so a handler that was never called cannot pass for an open with no
        // pairs.
        int32 CountDuringOpen = -1;
        // Stands in for the file dialog and samples the engine's state there, since the pairs are
        // switched off again by the time Menu returns. Returning false acts as a cancelled dialog,
        // so no map is loaded.
        appSetFileDialogHandler(
            [&](bool bSave, const FString& Title, const FString&, const FString&, FString&)
            {
                bOpenAsked = !bSave && Title == TEXT("Open");
                bActiveDuringOpen = GEngine->SpecPackageActive;
                CountDuringOpen = GEngine->SpecPackageCount;
                return false;
            });
        // Menu blocks inside the modal dialog, so the code that fills it in has to be queued
        // beforehand. It runs from the dialog's own event loop, and its Click lets Menu go on to
        // the file dialog.
        Frame->CallAfter(
            [&]
            {
                WxDlgOpenSpecPackage* Dialog = nullptr;
                for (wxWindow* Top : wxTopLevelWindows)
                    if (auto* D = dynamic_cast<WxDlgOpenSpecPackage*>(Top))
                        Dialog = D;
                ASSERT_NE(Dialog, nullptr);
                ASSERT_TRUE(Dialog->IsModal());
                bDialogSeen = true;
                // Rows beyond the case's list keep the state in which the dialog opened; the last
                // case therefore just presses OK on an untouched dialog.
                for (size_t R = 0; R < C.Rows.size(); ++R)
                {
                    Dialog->LeftFields[R]->SetValue(wxString::FromUTF8(C.Rows[R][0]));
                    Dialog->RightFields[R]->SetValue(wxString::FromUTF8(C.Rows[R][1]));
                }
                Click(Dialog, C.EndWith);
            });
        Menu(IDM_QUOR_OPEN_SPEC_PACKAGE);
        EXPECT_TRUE(bDialogSeen);
        EXPECT_TRUE(bOpenAsked) << "File > Open runs after the dialog";
        EXPECT_EQ(CountDuringOpen, C.CountDuringOpen);
        // The switch follows the count: with no complete pair the open runs with redirection off.
        EXPECT_EQ(bActiveDuringOpen, C.CountDuringOpen > 0);
        EXPECT_FALSE(GEngine->SpecPackageActive);
        EXPECT_EQ(GEngine->SpecPackageCount, 0);
        std::vector<std::string> Src, Dst;
        for (const FString& S : GEngine->SpecPackageSrcNames)
            Src.push_back(S.ToUtf8());
        for (const FString& S : GEngine->SpecPackageDstNames)
            Dst.push_back(S.ToUtf8());
        EXPECT_EQ(Src, C.Src) << "the names stay until the next use";
        EXPECT_EQ(Dst, C.Dst);
    }
}

TEST_F(EditorFrameTest, PairsRedirectPackageLoadsDuringTheOpenOnly)
{
    // Two packages in the scratch tree, each with one object of its own name.
    for (const TCHAR* Name : {TEXT("SE_SYSTEM_00"), TEXT("SE_SYSTEM_01")})
    {
        UPackage* Package = CreatePackage(Name);
        ConstructObject<UObject>(Package, FName(Name));
        FString Error;
        ASSERT_TRUE(SavePackage(Package, FString(TEXT("..\\QuorGame\\CookedPC\\")) + Name + TEXT(".upk"),
                                SAVE_None, &Error))
            << Error.ToUtf8();
    }
    // The saved packages are still in memory and would be found there. Collecting them makes the
    // loads below go to the files, where the redirected name decides which one is read.
    UObject::CollectGarbage(RF_NoFlags);
    ASSERT_EQ(StaticFindObject(nullptr, nullptr, TEXT("SE_SYSTEM_00")), nullptr);

    OpenFrame();
    std::string LoadedDuringOpen;
    appSetFileDialogHandler(
        [&](bool, const FString&, const FString&, const FString&, FString&)
        {
            // The load happens inside the open, while the pairs hold. Lower case is used on
            // purpose: the typed left name is SE_SYSTEM_00, and the match has to ignore case.
            if (UPackage* Loaded = LoadPackage(TEXT("se_system_00")))
                LoadedDuringOpen = Loaded->GetName().ToUtf8();
            return false;
        });
    Frame->CallAfter(
        [&]
        {
            for (wxWindow* Top : wxTopLevelWindows)
                if (auto* Dialog = dynamic_cast<WxDlgOpenSpecPackage*>(Top))
                {
                    Dialog->LeftFields[0]->SetValue(wxT("SE_SYSTEM_00"));
                    Dialog->RightFields[0]->SetValue(wxT("SE_SYSTEM_01"));
                    Click(Dialog, wxID_OK);
                }
        });
    Menu(IDM_QUOR_OPEN_SPEC_PACKAGE);
    EXPECT_EQ(LoadedDuringOpen, "SE_SYSTEM_01") << "a left name (any case) loads the right one";
    // The same name now gives its own package, so the redirection neither outlived the open nor
    // left the other package standing under this name.
    UPackage* After = LoadPackage(TEXT("SE_SYSTEM_00"));
    ASSERT_NE(After, nullptr);
    EXPECT_EQ(After->GetName().ToUtf8(), "SE_SYSTEM_00");
}

TEST_F(EditorFrameTest, FieldToolsWorkOnTheEditorWorld)
{
    OpenFrame();
    FString Error;
    ASSERT_TRUE(GEditor->LoadMap(TEXT("TST_0010_MP0"), Error)) << Error.ToUtf8();
    std::vector<std::string> Models, Kinds;
    FQuorDummyPreviewSlots& Slots = GetDummyPreviewSlots();
    // The slots are replaced with recorders, so the test sees which actors each tool visits
    // without building real previews. IsDummy still picks by the game's dummy class.
    Slots.IsDummy = [](AActor* Actor) { return Cast<AQuorPawnFieldDummyBase>(Actor) != nullptr; };
    Slots.PreviewDummyModel = [&](AActor* Dummy) { Models.push_back(Dummy->GetName().ToUtf8()); };
    Slots.PreviewDummy = [&](AActor* Dummy) { Kinds.push_back(Dummy->GetName().ToUtf8()); };
    const std::vector<std::string> Dummies = {"TST_0010_Npc1", "TST_0010_Treasure1", "TST_0010_Enemy1",
                                              "TST_0010_Enemy2"};

    // The two tools use different slots: setting calls PreviewDummyModel, resetting calls
    // PreviewDummy. The empty Kinds here and the unchanged size of Models at the end show that
    // neither calls the other's. The lists are also compared in order.
    Menu(IDM_QUOR_SET_FIELD_DUMMY_MESH);
    EXPECT_EQ(Models, Dummies);
    EXPECT_TRUE(Kinds.empty());
    ASSERT_NE(GQuorField, nullptr) << "the model preview makes the field manager";
    Menu(IDM_QUOR_RESET_FIELD_DUMMY_MESH);
    EXPECT_EQ(Kinds, Dummies);
    EXPECT_EQ(Models.size(), Dummies.size());
}

TEST_F(EditorFrameTest, MakeJumplineDataWritesTheTableOfTheExport)
{
    // The location row has to be on disk before the field manager is made, as the manager's table
    // is where the row is looked up later.
    CookLocationTable();
    OpenFrame();
    FString Error;
    ASSERT_TRUE(GEditor->LoadMap(TEXT("TST_0010_MP0"), Error)) << Error.ToUtf8();
    UWorld* World = GEditor->GetEditorWorld();
    auto* Volume = Cast<AQuorDirectionalVolume>(World->SpawnActor(AQuorDirectionalVolume::StaticClass()));
    ASSERT_NE(Volume, nullptr);
    Volume->VolumeID = 4;
    Volume->JumpLabel = TEXT("TST_0020");
    FBrushPoly Face;
    Face.Vertices = {FVector(0, -100, 0), FVector(0, 100, 0), FVector(50, 0, 0)};
    Volume->BrushPolys = {Face};
    // The offset shows that the table holds world positions: (0, -100) and (0, 100) moved by (10,
    // 20) give 10,-80 and 10,120 in the expected row. The third vertex, at (60, 20) after the
    // move, does not appear in it.
    Volume->SetLocation(FVector(10, 20, 0));

    Menu(IDM_QUOR_MAKE_JUMPLINE_DATA);
    EXPECT_EQ(ReadTree("QuorGame/Jumpline/TST_0010.csv"), "") << "no field manager yet: nothing written";

    // The dummy preview makes the manager and sets the map; its table then holds the map's row.
    Menu(IDM_QUOR_SET_FIELD_DUMMY_MESH);
    ASSERT_NE(GQuorField, nullptr);
    ASSERT_TRUE(GQuorField->Tables.Locations.SelectLocation(u"TST_0010"));
    Menu(IDM_QUOR_MAKE_JUMPLINE_DATA);
    const std::string FromMenu = ReadTree("QuorGame/Jumpline/TST_0010.csv");
    EXPECT_EQ(FromMenu, ";MapLabel,VolumeID,JumpLabel,X1,Y1,X2,Y2\r\nTST_0010,4,TST_0020,10,-80,10,120\r\n");
    // Removed so that the next check reads what the direct export wrote and not the menu's file
    // again.
    std::filesystem::remove(Tree.Path / "QuorGame/Jumpline/TST_0010.csv");
    ASSERT_TRUE(Editor_ExportJumpLines(World));
    EXPECT_EQ(ReadTree("QuorGame/Jumpline/TST_0010.csv"), FromMenu);
}

TEST_F(EditorFrameTest, FrameOnTST_0010MatchesItsPicture)
{
    OpenFrame();
    // The picture is compared at this size, so the frame must not depend on a default or
    // remembered one.
    Frame->SetSize(0, 0, 960, 600);
    FString Error;
    ASSERT_TRUE(GEditor->LoadMap(TEXT("TST_0010_MP0"), Error)) << Error.ToUtf8();
    // Over the map's dummies, looking down at 45 degrees.
    FEditorLevelViewportClient* Client = Frame->GetLevelViewport()->GetClient();
    Client->ViewLocation = FVector(300.0f, 200.0f, 900.0f);
    // A full turn is 65536 rotator units, so a pitch of -8192 is an eighth of a turn downwards, or
    // -45 degrees.
    Client->ViewRotation = FRotator(-8192, 0, 0);
    GEditor->RedrawLevelEditingViewports();
    // Pending paint and layout events are handled before the frame is captured.
    WxEditor_ProcessEvents(100);
    EXPECT_TRUE(MatchesShot(Frame, "EditorFrameOnTST_0010.png"));
}

TEST_F(EditorFrameTest, CommandLineOpensTheEditorOnlyWithoutACommandletName)
{
    // What decides is whether the line starts with a bare word or with a switch. An unknown word
    // still counts as a commandlet name, so a mistyped name does not bring up the editor.
    const struct
    {
        const char* Line;
        bool bEditor;
    } Cases[] = {{"", true},
                 {"-map=TST_0010_MP0", true},
                 {"-map=TST_0010_MP0 -open=PKG.Obj", true},
                 {"ExportJumpLines TST_0010_MP0", false},
                 {"NoSuchCommandlet -map=X", false}};
    for (const auto& C : Cases)
        EXPECT_EQ(VendrakeEd_OpensEditor(FString::FromUtf8(C.Line)), C.bEditor) << C.Line;
}

TEST_F(EditorFrameTest, StartOpensTheFrameOnTheMapAndAScriptClosesIt)
{
    std::ofstream(Tree.Path / "close.txt") << "wait 3\nclose\n";
    const FString Line = FString::FromUtf8("-map=TST_0010_MP0 -script=" + (Tree.Path / "close.txt").string());
    ASSERT_TRUE(VendrakeEd_OpenEditor(Line));
    Frame = dynamic_cast<WxQuorEditorFrame*>(GetEditorFrame());
    ASSERT_NE(Frame, nullptr);
    ASSERT_NE(GEditor->GetEditorWorld(), nullptr);
    EXPECT_EQ(GEditor->GetEditorWorld()->GetOutermost()->GetName().ToUtf8(), "TST_0010_MP0");
    // The start returns with the script still waiting, and its steps run as events are processed.
    // The limit of 100 rounds turns a script that never closes the frame into a failed check
    // instead of an endless loop.
    for (int I = 0; I < 100 && GetEditorFrame(); ++I)
        WxEditor_ProcessEvents(20);
    EXPECT_EQ(GetEditorFrame(), nullptr) << "the script's close ends the frame";
    // The frame has been destroyed by the script, so the pointer is cleared before TearDown calls
    // CloseFrame.
    Frame = nullptr;
    EXPECT_EQ(VendrakeEd_CloseEditor(), 0);
    EXPECT_EQ(GEditor, nullptr);
}

TEST_F(EditorFrameTest, ProgramStillRunsACommandletNamedFirst)
{
    const std::string Program = std::string(VDK_GAME_DIR) + "/Binaries/VendrakeEd";
    if (!std::filesystem::exists(Program))
        GTEST_SKIP() << "VendrakeEd is not built";
    const std::string Log = "FrameTestCommandlet.log";
    // No such map: the commandlet runs and fails, no window is opened.
    const std::string Cmd = "cd " + std::string(VDK_GAME_DIR) +
                            "/Binaries && ./VendrakeEd ExportJumpLines "
                            "TST_9999_MP0 LOG=" +
                            Log + " >/dev/null 2>&1";
    // std::system returns a wait status, not the exit code, so WIFEXITED is checked before
    // WEXITSTATUS unpacks it. The log is read as well, because an exit code of 1 alone does not
    // tell that the commandlet was reached.
    const int Status = std::system(Cmd.c_str());
    ASSERT_TRUE(WIFEXITED(Status));
    EXPECT_EQ(WEXITSTATUS(Status), 1);
    std::ifstream In(std::string(VDK_GAME_DIR) + "/Logs/" + Log);
    const std::string Text((std::istreambuf_iterator<char>(In)), {});
    EXPECT_NE(Text.find("Running commandlet ExportJumpLines"), std::string::npos) << Text;
    EXPECT_NE(Text.find("Commandlet finished with 1"), std::string::npos) << Text;
}

TEST_F(EditorFrameTest, ProgramOpensTheEditorOnAMapAndAScriptClosesIt)
{
    const std::string Game = VDK_GAME_DIR;
    // The program runs as a separate process in the real game tree, so the map copied to the
    // scratch tree is no help to it. Without the program or that map the test is skipped, not
    // failed.
    if (!std::filesystem::exists(Game + "/Binaries/VendrakeEd") ||
        !std::filesystem::exists(Game + "/QuorGame/Maps/TST_0010_MP0.umap"))
        GTEST_SKIP() << "VendrakeEd or the game tree's maps are not built";
    std::ofstream(Tree.Path / "close.txt") << "wait 5\nclose\n";
    const std::string Log = "FrameTestEditor.log";
    // If the script does not end the editor, timeout kills it after 60 seconds and exits with 124,
    // which fails the check for 0 instead of holding up the test run.
    const std::string Cmd = "cd " + Game + "/Binaries && timeout 60 ./VendrakeEd -map=TST_0010_MP0 -script=" +
                            (Tree.Path / "close.txt").string() + " LOG=" + Log + " >/dev/null 2>&1";
    const int Status = std::system(Cmd.c_str());
    ASSERT_TRUE(WIFEXITED(Status));
    EXPECT_EQ(WEXITSTATUS(Status), 0);
    std::ifstream In(Game + "/Logs/" + Log);
    const std::string Text((std::istreambuf_iterator<char>(In)), {});
    EXPECT_EQ(Text.find("Running commandlet"), std::string::npos) << Text;
    EXPECT_NE(Text.find("Editor finished with 0"), std::string::npos) << Text;
}

TEST_F(EditorFrameTest, StartReportsAMapOrObjectThatFailsAndStaysOpen)
{
    // One case fails on the map and the other on the object to open. Neither leaves a world
    // loaded, which the last check in the loop confirms.
    const struct
    {
        const char* Line;
        const char* Named; // in the one message shown
    } Cases[] = {{"-map=TST_9999_MP0", "TST_9999_MP0"}, {"-open=NO_SUCH_PKG.Thing", "NO_SUCH_PKG"}};
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Line);
        // The count of one below is per case, so the first case's message must not be carried into
        // the second.
        Messages.clear();
        ASSERT_TRUE(VendrakeEd_OpenEditor(FString::FromUtf8(C.Line)));
        // The start made this frame, not OpenFrame. Storing it in the member lets CloseFrame end
        // it, so the next case opens on a clean state.
        Frame = dynamic_cast<WxQuorEditorFrame*>(GetEditorFrame());
        ASSERT_NE(Frame, nullptr) << "the editor stays open";
        // An assertion, since the next line indexes the first message and must not run on an empty
        // list.
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_NE(Messages[0].find(C.Named), std::string::npos) << Messages[0];
        EXPECT_EQ(GEditor->GetEditorWorld(), nullptr);
        CloseFrame();
    }
}
