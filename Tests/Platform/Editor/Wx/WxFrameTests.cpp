// The engine's editor frame: its menus and tool bar, File > Open, the widget
// tools, the stored position, the level viewport and the idle tick.

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Core/Log.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/EditorModes.h"
#include "Platform/Editor/EditorViewportClient.h"
#include "Platform/Editor/WindowPosManager.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/World.h"

#include "Tests/Platform/Editor/Wx/Support/WxTestSupport.h"
#include "Tests/Platform/Editor/Wx/WxDialogTestKit.h"
#include "Platform/Editor/Wx/WxEditorFrame.h"
#include "Platform/Editor/Wx/WxViewport.h"
#include <wx/menu.h>
#include <wx/toolbar.h>

namespace
{
std::string Utf8(const wxString& S)
{
    return std::string(S.utf8_str());
}

// Joins the scratch game tree of FDialogTest with the frame helper, whose OpenFrame the tests call
// themselves. That leaves them room to store a window position or write a map before the frame
// exists.
class WxFrameTest : public FDialogTest, public TWxTestFrame<WxEditorFrame>
{
protected:
    // The scratch tree comes first, since the map is written into it. The classes are registered
    // and initialised before the editor engine is constructed, and the engine is rooted before
    // Init runs.
    void SetUp() override
    {
        FDialogTest::SetUp();
        std::filesystem::create_directories(Tree.Path / "QuorGame/Maps");
        WriteMap("FRAME_0000_MP0", "Begin Object Class=Pawn Name=One\nEnd Object\n");
        WxSetEditorBitmapFolder(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Editor/Bitmaps"));
        appRegisterEngineClasses();
        UEditorEngine::StaticClass();
        UObject::StaticInitClasses();
        UEditorEngine* Editor = ConstructObject<UEditorEngine>(GetTransientPackage());
        Editor->AddToRoot();
        Editor->Init();
    }
    // Takes things down in the reverse order of their use: the frame while the engine still
    // exists, then the engine, then the object system. The scratch tree's settings are put back
    // last.
    void TearDown() override
    {
        CloseFrame();
        // A test's handler holds references to its local variables, which are gone by now, so it
        // must not stay set.
        appSetFileDialogHandler(nullptr);
        appClearScriptedAnswers();
        if (GEditor)
            GEditor->PreExit();
        // Cleared before the objects go, so the global does not point at a destroyed world.
        GWorld = nullptr;
        UObject::StaticExit();
        WxSetEditorBitmapFolder(FString());
        FDialogTest::TearDown();
    }
    void WriteMap(const std::string& Name, const std::string& Text)
    {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete when a test goes on to open it.
        std::ofstream(Tree.Path / "QuorGame/Maps" / (Name + ".umap")) << Text;
    }
    // Names the world by its outermost package, which for a loaded map is the file name without
    // its extension. With no editor or no world the answer is empty, as in the first case of the
    // File > Open test.
    std::string EditorMap() const
    {
        UWorld* World = GEditor ? GEditor->GetEditorWorld() : nullptr;
        return World ? World->GetOutermost()->GetName().ToUtf8() : std::string();
    }
};

TEST_F(WxFrameTest, MenuBarHoldsTheEnginesMenusInOrder)
{
    OpenFrame();
    EXPECT_EQ(GetEditorFrame(), Frame);
    wxMenuBar* Bar = Frame->GetMenuBar();
    ASSERT_NE(Bar, nullptr);
    std::vector<std::string> Titles;
    for (size_t I = 0; I < Bar->GetMenuCount(); ++I)
        Titles.push_back(Utf8(Bar->GetMenuLabelText(I)));
    EXPECT_EQ(Titles, (std::vector<std::string>{"File", "Edit", "View", "Tools", "Help"}));
    // The places the game's items are put: Open before a separator, Duplicate,
    // Delete between separators, SelectNone after one, AddPickupLights last.
    struct FCase
    {
        int32 Id;
        const char* Label;
    } Items[] = {{6003, "Open..."},     {6059, "Duplicate"},          {6060, "Delete"},
                 {6066, "Select None"}, {13036, "Add Pickup Lights"}, {6101, "Realtime Preview"}};
    for (const FCase& C : Items)
    {
        SCOPED_TRACE(C.Id);
        ASSERT_NE(Bar->FindItem(C.Id), nullptr);
        EXPECT_EQ(Utf8(Bar->FindItem(C.Id)->GetItemLabelText()), C.Label);
    }
    wxMenu* File = Bar->GetMenu(0);
    const size_t Open = size_t(File->GetMenuItems().IndexOf(Bar->FindItem(6003)));
    // Positions count separators too, so the entry right after Open is the line below it.
    EXPECT_TRUE(File->FindItemByPosition(Open + 1)->IsSeparator());
    wxMenu* Tools = Bar->GetMenu(3);
    EXPECT_EQ(Tools->FindItemByPosition(Tools->GetMenuItemCount() - 1)->GetId(), 13036);
    EXPECT_TRUE(Bar->FindItem(6101)->IsCheckable());
}

TEST_F(WxFrameTest, WidgetToolsSetTheWidgetMode)
{
    OpenFrame();
    wxToolBar* Bar = Frame->GetMainToolBar();
    ASSERT_NE(Bar, nullptr);
    const struct
    {
        int32 Id;
        // Translate comes last, so it is reached from another mode and cannot pass just because it
        // was already set.
        int32 Mode;
    } Cases[] = {{13023, WM_Rotate}, {13024, WM_Scale}, {13025, WM_ScaleNonUniform}, {13022, WM_Translate}};
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Id);
        ASSERT_NE(Bar->FindById(C.Id), nullptr);
        EXPECT_EQ(Bar->FindById(C.Id)->GetKind(), wxITEM_RADIO);
        Menu(C.Id);
        EXPECT_EQ(GEditorModeTools().GetWidgetMode(), C.Mode);
    }
    // Each tool that is not a separator must name a bitmap that loads from the folder chosen in
    // SetUp.
    for (const FEditorToolItem& Tool : Frame->GetToolBarData())
        if (Tool.Kind != EEditorMenuItemKind::Separator)
        {
            EXPECT_TRUE(WxLoadEditorBitmap(Tool.BitmapName).IsOk()) << Tool.BitmapName.ToUtf8();
        }
}

TEST_F(WxFrameTest, BitmapLoaderRefusesNamesOutsideItsFolder)
{
    TLogCapture<std::string> Warnings(NAME_Warning, ELogEcho::Mute);
    // "../Bitmaps/axis" would lead back to a bitmap that does exist, as the last check shows, so
    // it is refused for its form and not for a missing file. The final name is well formed but has
    // no file.
    for (const char* Name : {"", "..", "../Bitmaps/axis", "sub/axis", "C:axis", "NoSuchBitmap"})
        EXPECT_FALSE(WxLoadEditorBitmap(FString::FromUtf8(Name)).IsOk()) << Name;
    // One warning for each of the six refused names.
    EXPECT_EQ(Warnings.Lines.size(), 6u);
    EXPECT_TRUE(WxLoadEditorBitmap(TEXT("axis")).IsOk());
}

TEST_F(WxFrameTest, FileOpenLoadsTheChosenMapOrLeavesTheWorld)
{
    OpenFrame();
    // The text names a class that does not exist, so the file is found but cannot be loaded.
    WriteMap("FRAME_BAD_MP0", "Begin Object Class=NoSuchClass Name=X\nEnd Object\n");
    const std::string Maps = (Tree.Path / "QuorGame/Maps/").string();
    std::string TitleAsked;
    // The cases build on each other, as the open map and the message list carry over. The
    // unreadable map adds a message (1), the missing one another (2), and the last cancel adds
    // none, so it still expects 2. After the first success each later case must leave
    // FRAME_0000_MP0 open.
    const struct
    {
        const char* What;
        std::string Answer; // empty: cancel
        bool bOpened;
        const char* MapAfter;
        size_t Messages;
    } Cases[] = {
        {"cancel with no map", "", false, "", 0},
        {"a map of the folder", Maps + "FRAME_0000_MP0.umap", true, "FRAME_0000_MP0", 0},
        {"a map that does not read", Maps + "FRAME_BAD_MP0.umap", false, "FRAME_0000_MP0", 1},
        {"a missing map", Maps + "FRAME_9999_MP0.umap", false, "FRAME_0000_MP0", 2},
        {"cancel keeps the map", "", false, "FRAME_0000_MP0", 2},
    };
    appSetFileDialogHandler(
        [&](bool bSave, const FString& Title, const FString& Wildcard, const FString&, FString&)
        {
            EXPECT_FALSE(bSave);
            EXPECT_NE(Wildcard.ToUtf8().find("*.umap"), std::string::npos);
            TitleAsked = Title.ToUtf8();
            return false;
        });
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // Queues the answer for the next file dialog, so the handler above is not needed in this
        // loop. It is asked by the menu command at the end, for which nothing is queued.
        appPushFileDialogAnswer(FString::FromUtf8(C.Answer));
        EXPECT_EQ(Frame->MenuFileOpenMap(), C.bOpened);
        EXPECT_EQ(EditorMap(), C.MapAfter);
        EXPECT_EQ(Messages.size(), C.Messages);
    }
    // Through the File menu item, with the dialog itself asked (titled "Open").
    Menu(6003);
    EXPECT_EQ(TitleAsked, "Open");
}

TEST_F(WxFrameTest, FrameTakesItsStoredPlaceAndStoresItOnClose)
{
    // Stored before the frame opens, because the frame takes its place while opening.
    FWindowPosManager::SavePosition(TEXT("EditorFrame"), 40, 30, 900, 640);
    OpenFrame();
    EXPECT_EQ(Frame->GetSize(), wxSize(900, 640));
    Frame->SetSize(50, 60, 800, 600);
    WxEditor_ProcessEvents(20);
    Frame->Close(true);
    // Close destroys the frame, so the pointer is dropped here; TearDown would otherwise close a
    // window that is gone.
    Frame = nullptr;
    WxEditor_ProcessEvents(0);
    EXPECT_EQ(GetEditorFrame(), nullptr);
    int32 X = -1, Y = -1, W = -1, H = -1;
    ASSERT_TRUE(FWindowPosManager::LoadPosition(TEXT("EditorFrame"), X, Y, W, H));
    // Only the size is compared, since a window manager may shift a top-level window from the
    // position it was given.
    EXPECT_EQ(W, 800);
    EXPECT_EQ(H, 600);
}

TEST_F(WxFrameTest, ViewportDrawsTheClientAtItsSizeAndTheTickRunsOnIdle)
{
    OpenFrame();
    WxLevelViewportWindow* Viewport = Frame->GetLevelViewport();
    ASSERT_NE(Viewport, nullptr);
    Viewport->GetClient()->BackgroundColor = FLinearColor(0.0f, 0.0f, 1.0f, 1.0f);
    GEditor->RedrawLevelEditingViewports();
    int32 SizeX = 0, SizeY = 0;
    const TArray<uint8>& Pixels = Viewport->GetLastFrame(SizeX, SizeY);
    ASSERT_FALSE(Pixels.empty()) << "the redraw broadcast draws the viewport";
    EXPECT_EQ(wxSize(SizeX, SizeY), Viewport->GetClientSize());
    // A corner pixel is the background.
    EXPECT_LT(Pixels[0], 32);
    EXPECT_GT(Pixels[2], 200);

    int32 Ticks = 0;
    const int32 Handle = GEditor->RegisterEditorTickable([&Ticks](float) { ++Ticks; });
    WxEditor_ProcessEvents(300);
    // The callback refers to the local Ticks, so it is taken off before the test returns.
    GEditor->UnregisterEditorTickable(Handle);
    EXPECT_GT(Ticks, 0);
    // The wait lasts 0.3 seconds, with two ticks of slack. At a rate of 60, for example, at most
    // 18 + 2 = 20 ticks would pass.
    EXPECT_LE(Ticks, int32(GEditorMaxFrameRate * 0.3f) + 2) << "no faster than the editor's frame rate";
}
} // namespace

namespace
{
TEST_F(WxFrameTest, ViewBrowserOpensOneBrowserTab)
{
    OpenFrame();
    EXPECT_EQ(Frame->GetBrowserWindow(), nullptr);
    Menu(6100);
    wxWindow* Browser = Frame->GetBrowserWindow();
    ASSERT_NE(Browser, nullptr);
    EXPECT_NE(dynamic_cast<wxMDIChildFrame*>(Browser), nullptr) << "a tab of the frame";
    Menu(6100);
    EXPECT_EQ(Frame->GetBrowserWindow(), Browser) << "the same browser again";
    Browser->Destroy();
    // Lets the delayed deletion finish. After this Browser no longer points at a window, so the
    // test asks the frame, which must have forgotten it.
    WxEditor_ProcessEvents(0);
    EXPECT_EQ(Frame->GetBrowserWindow(), nullptr);
}
} // namespace
