/*
 * Covers UI scenes from their text form to what they draw: reading packages from a scratch game
 * tree or straight from text, opening them through the scene client, laying them out, searching
 * and rearranging the widget tree, rendering, hit testing and the run mode. Most tests open
 * platform_01 through the fixture kit and compare its widgets with positions worked out by hand.
 * The fixture registers the classes first and releases scenes and textures before the render base
 * class is torn down. State is global here (file manager base directory, screen layout, scene
 * client, preview flag), so what a test changes has to be put back.
 */
#include "Platform/Core/FileManager.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/UIScene.h"
#include "Tests/Platform/Engine/UISceneTestKit.h"
#include "Tests/Platform/Render/RecordingTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
// A widget that counts what the scene and the client ask of it.
class UUITestCountingWidget : public UUIObject
{
    // A reflected class, so ConstructObject can make it. It has to be registered before the
    // fixture initialises the classes, which SetUp does by calling its StaticClass.
    DECLARE_CLASS(UUITestCountingWidget, UUIObject, CLASS_None, Engine)
public:
    // Records its arguments and does not call the base version. A count above one would show that
    // an already open scene was initialised again.
    void Initialize(UUIScene* InScene, UUIObject* InParent) override
    {
        ++Initialized;
        SeenScene = InScene;
        SeenParent = InParent;
    }
    // Neither render hook draws, so a change in the counters comes from the client's render pass
    // and no batch reaches the canvas from here.
    void Render(FCanvas*) override { ++Rendered; }
    void PostRender(FCanvas*) override { ++PostRendered; }
    int32 Initialized = 0, Rendered = 0, PostRendered = 0;
    UUIScene* SeenScene = nullptr;
    UUIObject* SeenParent = nullptr;
};
IMPLEMENT_CLASS(UUITestCountingWidget)

class FLayoutTarget : public FRenderTarget
{
public:
    // The target answers a size and nothing more, because the tests read the canvas's pending
    // batches and not pixels.
    uint32 GetRenderTargetSizeX() const override { return 1280; }
    uint32 GetRenderTargetSizeY() const override { return 720; }
};

std::string Str(const FString& S)
{
    return S.ToUtf8();
}

// Shared set-up for the scene tests: the recording render base class plus the engine classes, the
// counting widget and a neutral screen layout.
class UISceneTest : public FRecordingRenderTest
{
protected:
    // The order matters. The base class runs first, then the engine classes and the counting
    // widget are registered, and StaticInitClasses comes last so that it finds them all.
    void SetUp() override
    {
        FRecordingRenderTest::SetUp();
        appRegisterEngineClasses();
        UUITestCountingWidget::StaticClass();
        UObject::StaticInitClasses();
        ResetScreenLayout();
        GIsUIScenePreview = false;
    }
    // Runs in the reverse order of SetUp: scenes, packages and the digit texture are released
    // while the render side of the base class still stands. The layout and the preview flag are
    // globals, and would otherwise leak into the next test.
    void TearDown() override
    {
        UIFixture_Release();
        ResetScreenLayout();
        GIsUIScenePreview = false;
        FRecordingRenderTest::TearDown();
    }
    // Uses EXPECT and not ASSERT because gtest's ASSERT macros need a function that returns void.
    // Callers therefore check the returned pointer themselves before they use it.
    UUIScene* OpenPlatformScene()
    {
        FString Error;
        UUIScene* Scene = UIFixture_OpenScene("UI_TEST_PLATFORM", "platform_01", Error);
        EXPECT_NE(Scene, nullptr) << Str(Error);
        return Scene;
    }
    // Accepts a null scene and answers null for it. The search goes through the whole tree, so
    // "icon" is found although it sits two levels below the scene.
    static UUIObject* Widget(UUIScene* Scene, const TCHAR* Name)
    {
        return Scene ? Scene->FindChildByName(FName(Name)) : nullptr;
    }
};

TEST_F(UISceneTest, LoadsTheScenePackageFileOnceAndKeepsTheTextOrderOfChildren)
{
    // The scratch tree copies the game's layout: Binaries beside QuorGame/UI. The loader builds
    // its path from the base directory as ..\QuorGame\UI\<package>.t3d, so both directories must
    // exist.
    FTestScratchDir Tree("UIScene");
    std::filesystem::create_directories(Tree.Path / "Binaries");
    std::filesystem::create_directories(Tree.Path / "QuorGame/UI");
    std::filesystem::copy_file(VDK_UI_FIXTURE_DIR "/UI_TEST_PLATFORM.t3d",
                               Tree.Path / "QuorGame/UI/UI_TEST_PLATFORM.t3d");
    GFileManager->SetBaseDir(FString::FromUtf8((Tree.Path / "Binaries").string()));
    // Imported before the scene is read, in the same order as the kit's own import, because the
    // scene's image draws with this texture.
    ASSERT_NE(UIFixture_DigitTexture(), nullptr);

    FString Error;
    UUIScene* Scene = UUIScene::LoadScene(TEXT("UI_TEST_PLATFORM"), TEXT("platform_01"), Error);
    ASSERT_NE(Scene, nullptr) << Str(Error);
    EXPECT_EQ(Scene->SceneFlags, 0x801u);
    // Children keep the order of the text: "frame" before "side", and "inner" before "hiddenIcon"
    // inside the frame. Drawing and searching follow this order, so a reordering would change
    // both.
    ASSERT_EQ(Scene->GetChildren().size(), 2u);
    EXPECT_EQ(Scene->GetChildren()[0]->GetName(), TEXT("frame"));
    EXPECT_EQ(Scene->GetChildren()[1]->GetName(), TEXT("side"));
    UUIObject* Frame = Scene->GetChildren()[0];
    ASSERT_EQ(Frame->GetChildren().size(), 2u);
    EXPECT_EQ(Frame->GetChildren()[0]->GetName(), TEXT("inner"));
    EXPECT_EQ(Frame->GetChildren()[1]->GetName(), TEXT("hiddenIcon"));
    // The links upwards are checked as well: a child of the scene has the scene as its parent, and
    // a deeper widget still answers the scene it belongs to.
    EXPECT_EQ(Frame->GetParent(), Scene);
    EXPECT_EQ(Frame->GetChildren()[0]->GetScene(), Scene);

    // The second scene comes from memory: the file is not read again.
    std::filesystem::remove(Tree.Path / "QuorGame/UI/UI_TEST_PLATFORM.t3d");
    // With the file gone this succeeds only if the first load had already made platform_02 along
    // with platform_01.
    EXPECT_NE(UUIScene::LoadScene(TEXT("UI_TEST_PLATFORM"), TEXT("platform_02"), Error), nullptr)
        << Str(Error);
    // The same pointer must come back; a second object would mean that the scene had been made
    // twice.
    EXPECT_EQ(UUIScene::LoadScene(TEXT("UI_TEST_PLATFORM"), TEXT("platform_01"), Error), Scene);
    // An unknown scene of a package in memory is reported as missing from the file, not as a file
    // that cannot be read, even though the file has been removed by now.
    EXPECT_EQ(UUIScene::LoadScene(TEXT("UI_TEST_PLATFORM"), TEXT("platform_03"), Error), nullptr);
    EXPECT_NE(Str(Error).find("UI_TEST_PLATFORM.t3d holds no scene of that name"), std::string::npos)
        << Str(Error);
    // The file manager outlives the test, so it must not keep pointing into the scratch tree.
    GFileManager->SetBaseDir(FString());
}

// A collection while one scene of a package is kept takes the others; they
// are read from the file again, each once, beside the kept one.
TEST_F(UISceneTest, AScenePackageKeepsLoadingScenesAfterACollectionTookThem)
{
    FTestScratchDir Tree("UISceneCollected");
    std::filesystem::create_directories(Tree.Path / "Binaries");
    std::filesystem::create_directories(Tree.Path / "QuorGame/UI");
    std::filesystem::copy_file(VDK_UI_FIXTURE_DIR "/UI_TEST_PLATFORM.t3d",
                               Tree.Path / "QuorGame/UI/UI_TEST_PLATFORM.t3d");
    GFileManager->SetBaseDir(FString::FromUtf8((Tree.Path / "Binaries").string()));
    ASSERT_NE(UIFixture_DigitTexture(), nullptr);

    FString Error;
    UUIScene* Kept = UUIScene::LoadScene(TEXT("UI_TEST_PLATFORM"), TEXT("platform_01"), Error);
    ASSERT_NE(Kept, nullptr) << Str(Error);
    // Rooting one scene keeps it, and the package it lies in, through the collection below.
    // Nothing holds platform_02, so that one goes.
    Kept->AddToRoot();
    UObject::CollectGarbage();
    ASSERT_EQ(StaticFindObject(nullptr, Kept->GetOuter(), TEXT("platform_02")), nullptr) << "collected";
    // The package still exists but lacks this scene, so an answer taken from memory alone would
    // fail. The file has to be read again without replacing the kept scene.
    UUIScene* Second = UUIScene::LoadScene(TEXT("UI_TEST_PLATFORM"), TEXT("platform_02"), Error);
    ASSERT_NE(Second, nullptr) << Str(Error);
    EXPECT_EQ(Second->GetName(), TEXT("platform_02"));
    EXPECT_EQ(Second->GetOuter(), Kept->GetOuter()) << "in the same package";
    EXPECT_EQ(UUIScene::LoadScene(TEXT("UI_TEST_PLATFORM"), TEXT("platform_02"), Error), Second);
    // The second read meets platform_01 in the text again. It must leave the object in memory
    // alone, or pointers held to it would refer to a scene that the loader no longer answers.
    EXPECT_EQ(UUIScene::LoadScene(TEXT("UI_TEST_PLATFORM"), TEXT("platform_01"), Error), Kept);
    EXPECT_EQ(UUIScene::LoadScene(TEXT("UI_TEST_PLATFORM"), TEXT("platform_03"), Error), nullptr);
    EXPECT_NE(Str(Error).find("holds no scene of that name"), std::string::npos) << Str(Error);
    // Unrooted again so that the collection in TearDown can take it.
    Kept->RemoveFromRoot();
    GFileManager->SetBaseDir(FString());
}

TEST_F(UISceneTest, LoadFaultsNameWhatIsWrongAndLeaveNothingOfThePackage)
{
    FTestScratchDir Tree("UISceneFaults");
    std::filesystem::create_directories(Tree.Path / "Binaries");
    std::filesystem::create_directories(Tree.Path / "QuorGame/UI");
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the loader opens the file. WidgetId stands on the third line, which is the line
        // number the last case expects.
        std::ofstream(Tree.Path / "QuorGame/UI/UI_TEST_SELECT.t3d")
            << "Begin Object Class=UIScene Name=select_01\n"
               "    Begin Object Class=UIPanel Name=rows\n"
               "        WidgetId=oops\n"
               "    End Object\n"
               "End Object\n";
    }
    GFileManager->SetBaseDir(FString::FromUtf8((Tree.Path / "Binaries").string()));
    struct FCase
    {
        const TCHAR* Package;
        const TCHAR* Scene;
        const char* Expected;
    } Cases[] = {
        {TEXT("UI_NOWHERE"), TEXT("x"), "cannot read ..\\QuorGame\\UI\\UI_NOWHERE.t3d"},
        {TEXT("..\\Config"), TEXT("x"), "not a package name"},
        {TEXT("UI_TEST_SELECT"), TEXT(""), "no scene name"},
        {TEXT("UI_TEST_SELECT"), TEXT("select_01"), "UI_TEST_SELECT.t3d: line 3: WidgetId"},
    };
    // The cases fail at different stages: no such file, a package name with a path in it, an empty
    // scene name, and a property value that does not parse. The third fails although its file
    // exists.
    for (const FCase& C : Cases)
    {
        FString Error;
        EXPECT_EQ(UUIScene::LoadScene(C.Package, C.Scene, Error), nullptr) << Str(C.Package);
        EXPECT_NE(Str(Error).find(C.Expected), std::string::npos) << Str(Error);
    }
    // A package left behind by the failed read would look loaded, and the mended file below might
    // not be read.
    EXPECT_EQ(StaticFindObject(UPackage::StaticClass(), nullptr, TEXT("UI_TEST_SELECT")), nullptr);

    // Mended, the same package reads, and a missing scene of it is named.
    {
        // Opening the stream truncates the old text, so the bad WidgetId line is gone and not
        // merely followed by more text.
        std::ofstream(Tree.Path / "QuorGame/UI/UI_TEST_SELECT.t3d")
            << "Begin Object Class=UIScene Name=select_01\nEnd Object\n";
    }
    FString Error;
    EXPECT_NE(UUIScene::LoadScene(TEXT("UI_TEST_SELECT"), TEXT("select_01"), Error), nullptr) << Str(Error);
    GFileManager->SetBaseDir(FString());
}

TEST_F(UISceneTest, BadSceneTextIsRefusedWithItsLineAndMakesNothing)
{
    struct FCase
    {
        const char* Text;
        const char* Expected;
    } Cases[] = {
        {"Begin Object Class=UIScene Name=s\n    Begin Object Class=NoSuchWidget Name=w\n    End Object\nEnd "
         "Object\n",
         "line 2: unknown class \"NoSuchWidget\""},
        {"Begin Object Class=UIScene Name=s\n    Begin Object Class=UIPanel Name=w\n    End Object\n",
         "line 1: Begin Object without End Object"},
        {"Begin Object Class=UIScene Name=s\n    Colour=3\nEnd Object\n",
         "line 2: UIScene has no property Colour"},
        {"Begin Object Class=UIScene Name=s\n    Position=(X=1,Q=2)\nEnd Object\n", "line 2:"},
        {"Begin Object Class=UIScene Name=s\nEnd Object\nBegin Object Class=UIPanel Name=stray_panel\nEnd "
         "Object\n",
         "stray_panel is a UIPanel, not a UI scene"},
        {"End Object\n", "line 1: End Object without Begin Object"},
    };
    for (const FCase& C : Cases)
    {
        const int32 Before = UObject::GetObjectCount();
        TArray<UUIScene*> Scenes;
        FString Error;
        EXPECT_FALSE(
            UUIScene::ImportScenesText(FString::FromUtf8(C.Text), TEXT("UI_TEST_BAD"), Scenes, Error));
        EXPECT_NE(Str(Error).find(C.Expected), std::string::npos) << Str(Error);
        EXPECT_TRUE(Scenes.empty());
        // The package is made for the import, so a refusal has to remove it as well as the scenes.
        EXPECT_EQ(StaticFindObject(UPackage::StaticClass(), nullptr, TEXT("UI_TEST_BAD")), nullptr);
        EXPECT_EQ(UObject::GetObjectCount(), Before) << C.Text;
    }
}

TEST_F(UISceneTest, GameWidgetClassesAreRequiredByTheirScenes)
{
    // This program has no game widget classes: the game's fixture scenes are
    // refused at their first game class rather than read as engine widgets.
    for (const char* Package : {"UI_TEST_WIDGETS", "UI_TEST_SELECT"})
    {
        TArray<UUIScene*> Scenes;
        FString Error;
        // The kit imports the digit texture before it reads the text, so the error checked below
        // comes from the scene reader and not from a missing texture.
        EXPECT_FALSE(UIFixture_ImportPackage(Package, Scenes, Error));
        EXPECT_NE(Str(Error).find("unknown class \"PellUIScene\""), std::string::npos) << Str(Error);
        EXPECT_EQ(StaticFindObject(UPackage::StaticClass(), nullptr, FString::FromUtf8(Package)), nullptr);
    }
}

TEST_F(UISceneTest, TheClientOpensWithoutAPlayerInitialisesParentsFirstAndCloses)
{
    // This scene is built in code, without any text, so that the widgets can be counting ones.
    // Inner goes into Outer, which gives a parent and a child to compare after opening.
    UUIScene* Scene = ConstructObject<UUIScene>(CreatePackage(TEXT("UI_TEST_PLATFORM")), FName(TEXT("made")));
    auto* Outer = ConstructObject<UUITestCountingWidget>(Scene);
    auto* Inner = ConstructObject<UUITestCountingWidget>(Scene);
    ASSERT_TRUE(Scene->InsertChild(Outer));
    ASSERT_TRUE(Outer->InsertChild(Inner));
    Outer->Position = FVector2D(10, 20);
    Outer->Size = FVector2D(30, 40);

    UUISceneClient* Client = GetUISceneClient();
    // Null is answered with null, without opening anything: the active list holds exactly one
    // scene further down.
    EXPECT_EQ(Client->OpenScene(nullptr), nullptr);
    ASSERT_EQ(Client->OpenScene(Scene), Scene);
    EXPECT_TRUE(Scene->IsOpen());
    EXPECT_EQ(Scene->GetPlayerOwner(), nullptr);
    EXPECT_EQ(Scene->GetSceneClient(), Client);
    // Opening initialises the widgets with the scene and their direct parent: the scene for Outer,
    // and Outer, not the scene, for Inner.
    EXPECT_EQ(Outer->Initialized, 1);
    EXPECT_EQ(Outer->SeenScene, Scene);
    EXPECT_EQ(Outer->SeenParent, Scene);
    EXPECT_EQ(Inner->SeenParent, Outer);
    // The right edge is position plus width: 10 + 30 = 40. No UpdateScene call was made, so
    // opening itself must run the layout.
    EXPECT_EQ(Outer->GetRight(), 40.0f); // laid out on opening
    // Opening again answers the open scene as it is.
    EXPECT_EQ(Client->OpenScene(Scene), Scene);
    // The second OpenScene adds no entry to the active list and does not initialise the widgets
    // again.
    EXPECT_EQ(Client->GetActiveScenes().size(), 1u);
    EXPECT_EQ(Outer->Initialized, 1);

    FLayoutTarget Target;
    FCanvas Canvas(&Target);
    Client->RenderScenes(&Canvas);
    EXPECT_EQ(Outer->Rendered, 1);
    EXPECT_EQ(Inner->PostRendered, 1);

    EXPECT_TRUE(Client->CloseScene(Scene));
    EXPECT_FALSE(Scene->IsOpen());
    // Closing answers whether there was an open scene to close, so a second call gives false and
    // leaves the state as it is.
    EXPECT_FALSE(Client->CloseScene(Scene));
    Client->RenderScenes(&Canvas);
    // Still one: a closed scene is no longer part of the client's render pass.
    EXPECT_EQ(Outer->Rendered, 1);
}

TEST_F(UISceneTest, UpdateSetsRenderBoundsFromEveryParent)
{
    UUIScene* Scene = OpenPlatformScene();
    ASSERT_NE(Scene, nullptr);
    // Expected edges on the screen, summed over the parents. The frame is at (100, 40), inner is
    // (20, 10) inside it and icon (5, 6) inside inner, so icon starts at (125, 56) and its 64 x 32
    // size ends at (189, 88). The hidden icon is laid out like the others.
    struct FCase
    {
        const TCHAR* Name;
        float Left, Top, Right, Bottom;
    } Cases[] = {
        {TEXT("frame"), 100, 40, 500, 340},       {TEXT("inner"), 120, 50, 320, 150},
        {TEXT("icon"), 125, 56, 189, 88},         {TEXT("deep"), 121, 52, 131, 62},
        {TEXT("hiddenIcon"), 100, 240, 132, 272}, {TEXT("side"), 900, 600, 1000, 650},
    };
    // Compares all edges with the table, shifted by a distance. "side" hangs directly on the scene
    // and must stay where it is when the frame moves; the other names lie in or under the frame. A
    // failed ASSERT leaves this lambda, not the test.
    auto Check = [&](float DX, float DY)
    {
        for (const FCase& C : Cases)
        {
            UUIObject* W = Widget(Scene, C.Name);
            ASSERT_NE(W, nullptr) << Str(C.Name);
            const bool bMoves = W->GetName() != TEXT("side");
            EXPECT_EQ(W->GetLeft(), C.Left + (bMoves ? DX : 0)) << Str(C.Name);
            EXPECT_EQ(W->GetTop(), C.Top + (bMoves ? DY : 0)) << Str(C.Name);
            EXPECT_EQ(W->GetRight(), C.Right + (bMoves ? DX : 0)) << Str(C.Name);
            EXPECT_EQ(W->GetBottom(), C.Bottom + (bMoves ? DY : 0)) << Str(C.Name);
        }
    };
    Check(0, 0);
    // The scene itself covers the 1280 x 720 area that its widgets are placed in.
    EXPECT_EQ(Scene->GetRight(), 1280.0f);
    EXPECT_EQ(Scene->GetBottom(), 720.0f);

    // A parent moved: nothing changes until the update, then its widgets follow.
    Widget(Scene, TEXT("frame"))->Position = FVector2D(130, 10);
    // Position is plain data: writing it leaves the computed bounds as they were until the next
    // update.
    Check(0, 0);
    Scene->UpdateScene(0.0f);
    // The frame went from (100, 40) to (130, 10), so it and the widgets below it shift by (30,
    // -30).
    Check(30, -30);

    UUIObject* Icon = Widget(Scene, TEXT("icon"));
    // Sums positions from the widget upwards and stops before the given parent: 5 + 20 = 25 and 6
    // + 10 = 16. The frame's own position is left out.
    const FVector2D ToFrame = Icon->GetPositionSumTo(Widget(Scene, TEXT("frame")));
    EXPECT_EQ(ToFrame.X, 25.0f);
    EXPECT_EQ(ToFrame.Y, 16.0f);
    // Null means up to the top, so the frame's new position is added: 25 + 130 = 155 and 16 + 10 =
    // 26.
    const FVector2D ToTop = Icon->GetPositionSumTo(nullptr);
    EXPECT_EQ(ToTop.X, 155.0f);
    EXPECT_EQ(ToTop.Y, 26.0f);
}

TEST_F(UISceneTest, SearchByIdAndByNameIsDepthFirstChildByChild)
{
    UUIScene* Scene = OpenPlatformScene();
    ASSERT_NE(Scene, nullptr);
    // Id 7 is used twice, by "deep" inside the frame and by "side" on the scene. The recursive
    // search finishes the frame's subtree before it looks at "side", while the flat search sees
    // the scene's direct children and so answers "side". The starting widget is not matched
    // itself, which is why inner does not find its own id 2.
    struct FCase
    {
        UUIObject* From;
        int32 Id;
        bool bRecurse;
        const TCHAR* Expected; // null: none
    } Cases[] = {
        {Scene, 4, true, TEXT("icon")},
        {Scene, 7, true, TEXT("deep")}, // inside "frame" before the later "side"
        {Scene, 7, false, TEXT("side")},
        {Scene, 5, true, TEXT("hiddenIcon")}, // hidden widgets are found
        {Scene, 99, true, nullptr},
        {Widget(Scene, TEXT("inner")), 2, true, nullptr}, // not among its children
        {Widget(Scene, TEXT("frame")), 7, true, TEXT("deep")},
    };
    for (const FCase& C : Cases)
    {
        UUIObject* Found = C.From->FindChildById(C.Id, C.bRecurse);
        if (!C.Expected)
            EXPECT_EQ(Found, nullptr) << C.Id;
        else
        {
            ASSERT_NE(Found, nullptr) << C.Id;
            EXPECT_EQ(Found->GetName(), C.Expected) << C.Id;
            EXPECT_EQ(Found->GetWidgetId(), C.Id);
        }
    }
    EXPECT_EQ(Scene->FindChildByName(FName(TEXT("deep")))->GetWidgetId(), 7);
    // Without recursion the name search stays among direct children, and "deep" is further down.
    EXPECT_EQ(Scene->FindChildByName(FName(TEXT("deep")), false), nullptr);
    EXPECT_EQ(Scene->FindChildByName(FName(TEXT("nobody"))), nullptr);
    // An empty name matches nothing, even in a tree with widgets that were not named on purpose.
    EXPECT_EQ(Scene->FindChildByName(FName()), nullptr);
}

TEST_F(UISceneTest, TheTreeStaysWholeWhenWidgetsMoveOrGo)
{
    UUIScene* Scene = OpenPlatformScene();
    ASSERT_NE(Scene, nullptr);
    UUIObject* Frame = Widget(Scene, TEXT("frame"));
    UUIObject* Inner = Widget(Scene, TEXT("inner"));
    UUIObject* Side = Widget(Scene, TEXT("side"));
    // Inner lies inside Frame, so this insert would close a loop that walks up or down the tree
    // could not leave. A widget inserted into itself is refused for the same reason, and null is
    // refused too.
    EXPECT_FALSE(Inner->InsertChild(Frame)); // a parent into its child
    EXPECT_FALSE(Frame->InsertChild(Frame));
    EXPECT_FALSE(Frame->InsertChild(nullptr));
    // One call moves the widget: it leaves its old parent's list and enters the new one at index
    // 0, ahead of icon and deep. It must not end up in both lists.
    ASSERT_TRUE(Inner->InsertChild(Side, 0)); // taken from the scene
    EXPECT_EQ(Side->GetParent(), Inner);
    EXPECT_EQ(Scene->GetChildren().size(), 1u);
    EXPECT_EQ(Inner->GetChildren()[0], Side);
    // Side is no longer the scene's direct child, so there is nothing to remove here and the
    // answer is false.
    EXPECT_FALSE(Scene->RemoveChild(Side));

    UUIObject* Deep = Widget(Scene, TEXT("deep"));
    // Destroyed without RemoveChild, so the tree has to drop the widget by itself. Id 7 then falls
    // to "side", found inside inner, where it was moved above.
    UObject::StaticDestroyObject(Deep);
    EXPECT_EQ(Scene->FindChildByName(FName(TEXT("deep"))), nullptr);
    EXPECT_EQ(Scene->FindChildById(7)->GetName(), TEXT("side"));
    UObject::CollectGarbage();
    // Inner held side, icon and deep; with deep gone two remain. The collection must not take
    // them, since the open scene still reaches them.
    EXPECT_EQ(Inner->GetChildren().size(), 2u); // side and icon, kept by the open scene
}

TEST_F(UISceneTest, RenderingSkipsHiddenWidgetsAndMultipliesOpacity)
{
    UUIScene* Scene = OpenPlatformScene();
    ASSERT_NE(Scene, nullptr);
    UIFixture_DigitTexture()->UpdateResource();
    FLayoutTarget Target;
    FCanvas Canvas(&Target);
    // An alpha other than one shows both that the canvas's value is multiplied in and that it is
    // restored after the scene has been drawn.
    Canvas.SetAlpha(0.8f);
    Scene->RenderScene(&Canvas);

    TArray<FString> Rendered;
    for (UUIObject* W : Scene->GetRenderedWidgets())
        Rendered.push_back(W->GetName());
    // The order of drawing is parent before children and siblings in list order. "hiddenIcon" is
    // missing because hidden widgets are left out of the list.
    const TArray<FString> Expected = {TEXT("frame"), TEXT("inner"), TEXT("icon"), TEXT("deep"), TEXT("side")};
    EXPECT_EQ(Rendered, Expected);
    EXPECT_EQ(Canvas.GetAlpha(), 0.8f);

    // The image is the only element: one blended tile of the digit texture.
    ASSERT_EQ(Canvas.GetPendingBatches().size(), 1u);
    const FCanvas::FBatch& Batch = Canvas.GetPendingBatches()[0];
    EXPECT_EQ(Batch.Texture, UIFixture_DigitTexture()->Resource);
    EXPECT_EQ(Batch.BlendMode, SE_BLEND_Translucent);
    ASSERT_EQ(Batch.Vertices.size(), 4u);
    // The minima start far above and the maxima far below any real value, so the first vertex
    // replaces them. The result is the tile's rectangle, whatever order its vertices come in.
    float MinX = 1e9f, MinY = 1e9f, MaxX = -1e9f, MaxY = -1e9f, MinU = 1e9f, MaxU = -1e9f, MaxV = -1e9f;
    for (const FSimpleElementVertex& V : Batch.Vertices)
    {
        MinX = Min(MinX, V.Position.X), MaxX = Max(MaxX, V.Position.X);
        MinY = Min(MinY, V.Position.Y), MaxY = Max(MaxY, V.Position.Y);
        MinU = Min(MinU, V.TextureCoordinate.X), MaxU = Max(MaxU, V.TextureCoordinate.X);
        MaxV = Max(MaxV, V.TextureCoordinate.Y);
        EXPECT_FLOAT_EQ(V.Color.R, 1.0f);
        EXPECT_FLOAT_EQ(V.Color.G, 0.5f);
        EXPECT_FLOAT_EQ(V.Color.B, 0.25f);
        // 0.8 from the canvas times 0.5 from the widget gives 0.4. Opacity goes into alpha alone,
        // and red, green and blue keep the image's own colour.
        EXPECT_FLOAT_EQ(V.Color.A, 0.8f * 0.5f); // canvas alpha x opacity
    }
    // The tile covers exactly the bounds of "icon": (125, 56) to (189, 88).
    EXPECT_FLOAT_EQ(MinX, 125.0f);
    EXPECT_FLOAT_EQ(MaxX, 189.0f);
    EXPECT_FLOAT_EQ(MinY, 56.0f);
    EXPECT_FLOAT_EQ(MaxY, 88.0f);
    // Texels become fractions of the 512-wide texture: 64 / 512 = 0.125 on the left and 128 / 512
    // = 0.25 on the right, one 64-texel cell.
    EXPECT_FLOAT_EQ(MinU, 64.0f / 512.0f);
    EXPECT_FLOAT_EQ(MaxU, 128.0f / 512.0f);
    EXPECT_FLOAT_EQ(MaxV, 128.0f / 512.0f);

    // A hidden parent hides what is inside it; a see-through parent dims it.
    FCanvas Second(&Target);
    // Hiding inner takes icon and deep with it, so frame and side are the two widgets left.
    // Neither of them draws an element, hence no batch.
    Widget(Scene, TEXT("inner"))->SetHidden(true);
    Widget(Scene, TEXT("frame"))->SetOpacity(0.5f);
    Scene->RenderScene(&Second);
    EXPECT_EQ(Scene->GetRenderedWidgets().size(), 2u);
    EXPECT_TRUE(Second.GetPendingBatches().empty());
    Widget(Scene, TEXT("inner"))->SetHidden(false);
    FCanvas Third(&Target);
    Scene->RenderScene(&Third);
    ASSERT_EQ(Third.GetPendingBatches().size(), 1u);
    // This canvas has its default alpha of one, so what remains is the frame's 0.5 times the
    // icon's 0.5. Opacity multiplies down the tree and does not replace the parent's value.
    EXPECT_FLOAT_EQ(Third.GetPendingBatches()[0].Vertices[0].Color.A, 0.25f);
}

TEST_F(UISceneTest, ImageTilesGoThroughTheScreenLayout)
{
    UUIScene* Scene = OpenPlatformScene();
    ASSERT_NE(Scene, nullptr);
    // These are globals that map scene units to screen pixels; TearDown resets them. The X offset
    // is not zero, so that scale and offset can be told apart.
    GScreenScaleX = 0.5f;
    GScreenScaleY = 0.5f;
    GScreenOffsetX = 10.0f;
    GScreenOffsetY = 0.0f;
    FLayoutTarget Target;
    FCanvas Canvas(&Target);
    Scene->RenderScene(&Canvas);
    ASSERT_EQ(Canvas.GetPendingBatches().size(), 1u);
    float MinX = 1e9f, MaxY = -1e9f;
    for (const FSimpleElementVertex& V : Canvas.GetPendingBatches()[0].Vertices)
        MinX = Min(MinX, V.Position.X), MaxY = Max(MaxY, V.Position.Y);
    // Scale first, then offset: 125 x 0.5 + 10 = 72.5. The other order would give 67.5. The bottom
    // edge has no offset and becomes 44.
    EXPECT_FLOAT_EQ(MinX, 125.0f * 0.5f + 10.0f);
    EXPECT_FLOAT_EQ(MaxY, 88.0f * 0.5f);
}

TEST_F(UISceneTest, StyleFlagsPickTheColourAndTheTexels)
{
    UTexture2D* Digits = UIFixture_DigitTexture();
    ASSERT_NE(Digits, nullptr);
    // The image is never put into a scene: the component answers its colour and coordinates
    // without a layout or a client.
    auto* Image = ConstructObject<UUIImage>(CreatePackage(TEXT("UI_TEST_PLATFORM")));
    Image->SetImage(Digits);
    UUIComp_DrawImage* Draw = Image->GetImageComponent();
    ASSERT_NE(Draw->GetTexture(), nullptr);
    // The texture object that the component holds was made in the image's own package, not in
    // UI_TEST_TEXTURES where the digits live.
    EXPECT_EQ(Draw->GetTexture()->GetOutermost(), Image->GetOutermost());
    Draw->ColorOverride = FLinearColor(0.1f, 0.2f, 0.3f, 0.4f);
    // Given in texels, and answered as fractions of the 512 x 512 texture: 256 becomes 0.5, 128
    // becomes 0.25, 64 becomes 0.125 and 32 becomes 0.0625. These are exact in floating point, so
    // the test can compare with EXPECT_EQ.
    Draw->Coordinates = FTextureCoordinates{256.0f, 128.0f, 64.0f, 32.0f};
    struct FCase
    {
        uint32 Flags;
        FLinearColor Color;
        float U, V, UL, VL;
    } Cases[] = {
        {0, FLinearColor(1, 1, 1, 1), 0, 0, 1, 1},
        {UIIMAGESTYLE_OverrideColor, FLinearColor(0.1f, 0.2f, 0.3f, 0.4f), 0, 0, 1, 1},
        {UIIMAGESTYLE_OverrideCoordinates, FLinearColor(1, 1, 1, 1), 0.5f, 0.25f, 0.125f, 0.0625f},
        {0x2, FLinearColor(1, 1, 1, 1), 0, 0, 1, 1}, // bit 1 means neither
    };
    // The override values stay set throughout; the flags alone decide whether they count. Without
    // its flag the colour is white and the coordinates span the whole texture, 0, 0, 1, 1.
    for (const FCase& C : Cases)
    {
        Draw->StyleFlags = C.Flags;
        const FLinearColor Color = Draw->GetDrawColor();
        EXPECT_EQ(Color.R, C.Color.R) << C.Flags;
        EXPECT_EQ(Color.A, C.Color.A) << C.Flags;
        float U, V, UL, VL;
        Draw->GetDrawCoordinates(U, V, UL, VL);
        EXPECT_EQ(U, C.U) << C.Flags;
        EXPECT_EQ(V, C.V) << C.Flags;
        EXPECT_EQ(UL, C.UL) << C.Flags;
        EXPECT_EQ(VL, C.VL) << C.Flags;
    }
    // The second argument switches the colour flag on or off. The last case left the flags without
    // it, so the true answer comes from this call.
    Draw->SetColorOverride(FLinearColor(0, 0, 0, 1), true);
    EXPECT_TRUE(Draw->IsColorOverridden());
    Draw->SetColorOverride(FLinearColor(0, 0, 0, 1), false);
    EXPECT_FALSE(Draw->IsColorOverridden());
}

TEST_F(UISceneTest, UITexturesTakeOnlySurfaces)
{
    UPackage* Package = CreatePackage(TEXT("UI_TEST_PLATFORM"));
    auto* Texture = ConstructObject<UUITexture>(Package);
    auto* Material = ConstructObject<UMaterialInstanceConstant>(Package);
    // A material counts as a surface and is kept, but it has no texture behind it: the resource is
    // null and the width zero.
    Texture->SetImageTexture(Material);
    EXPECT_EQ(Texture->GetSurface(), Material);
    EXPECT_EQ(Texture->GetTextureResource(), nullptr);
    EXPECT_EQ(Texture->GetSurfaceWidth(), 0.0f);
    Texture->SetImageTexture(UIFixture_DigitTexture());
    EXPECT_EQ(Texture->GetSurfaceWidth(), 512.0f);
    // A panel is no surface. The call clears what was there and does not keep the digit texture
    // from the line before.
    Texture->SetImageTexture(ConstructObject<UUIPanel>(Package));
    EXPECT_EQ(Texture->GetSurface(), nullptr);

    // An image without a surface draws nothing.
    auto* Image = ConstructObject<UUIImage>(Package);
    // Bounds are set by hand because no scene lays this image out. With a real area, the empty
    // canvas can be put down to the missing surface.
    Image->SetRenderBounds(0, 0, 10, 10);
    FLayoutTarget Target;
    FCanvas Canvas(&Target);
    Image->Render(&Canvas);
    // The image is given itself, which is an object but not a surface, so it stays without
    // anything to draw.
    Image->SetImage(Image);
    Image->Render(&Canvas);
    EXPECT_TRUE(Canvas.GetPendingBatches().empty());
}

TEST_F(UISceneTest, HitProxiesAnswerTheWidgetUnderThePixel)
{
    UUIScene* Scene = OpenPlatformScene();
    ASSERT_NE(Scene, nullptr);
    FLayoutTarget Target;
    FCanvas Plain(&Target);
    Scene->RenderScene(&Plain);
    // The point lies inside icon, so null here means that no proxies were recorded, not that the
    // pixel was empty.
    EXPECT_EQ(Plain.GetHitProxyAt(130, 60), nullptr); // no hit-proxy pass

    GetUISceneClient()->bRenderHitProxies = true;
    FCanvas Canvas(&Target);
    Canvas.BeginFrame();
    Scene->RenderScene(&Canvas);
    // The widget drawn last at a pixel answers. (150, 80) lies in frame, inner and icon and gives
    // icon; (300, 140) is past the icon and gives inner. (20, 700) lies outside all widgets, and
    // the scene does not answer for itself.
    struct FCase
    {
        float X, Y;
        const TCHAR* Expected;
    } Cases[] = {
        {150, 80, TEXT("icon")},   {122, 53, TEXT("deep")},
        {300, 140, TEXT("inner")}, {450, 300, TEXT("frame")},
        {950, 620, TEXT("side")},  {105, 250, TEXT("frame")}, // the hidden icon answers nothing
        {20, 700, nullptr},
    };
    for (const FCase& C : Cases)
    {
        // The canvas answers the general proxy type. The cast fits because nothing but the UI
        // scene was drawn on this canvas.
        auto* Proxy = static_cast<HUIHitProxy*>(Canvas.GetHitProxyAt(C.X, C.Y));
        if (!C.Expected)
            EXPECT_EQ(Proxy, nullptr);
        else
        {
            ASSERT_NE(Proxy, nullptr) << C.X << "," << C.Y;
            EXPECT_EQ(Proxy->Widget->GetName(), C.Expected) << C.X << "," << C.Y;
        }
    }
    // Repeated calls answer one and the same proxy for a widget; a new object per call would fail
    // this comparison.
    EXPECT_EQ(Widget(Scene, TEXT("icon"))->GetHitProxy(), Widget(Scene, TEXT("icon"))->GetHitProxy());

    // The canvas keeps the proxy of a widget that went; it answers no widget.
    UObject::StaticDestroyObject(Widget(Scene, TEXT("side")));
    auto* Gone = static_cast<HUIHitProxy*>(Canvas.GetHitProxyAt(950, 620));
    ASSERT_NE(Gone, nullptr);
    EXPECT_EQ(Gone->Widget, nullptr);
}

TEST_F(UISceneTest, RunModes)
{
    // Saved here because the fixture resets the preview flag alone, and later tests depend on
    // these three.
    const bool SavedEditor = GIsEditor, SavedGame = GIsGame, SavedPlay = GIsPlayInEditorWorld;
    // Preview wins over everything. After it, Editor needs the editor flag with neither the game
    // flag nor play-in-editor set. All other combinations count as Game.
    struct FCase
    {
        bool bPreview, bEditor, bGame, bPlayInEditor;
        EUIRunMode Expected;
    } Cases[] = {
        {true, true, false, false, EUIRunMode::ScenePreview},
        {true, false, true, false, EUIRunMode::ScenePreview},
        {false, true, false, false, EUIRunMode::Editor},
        {false, true, false, true, EUIRunMode::Game},
        {false, true, true, false, EUIRunMode::Game},
        {false, false, true, false, EUIRunMode::Game},
        {false, false, false, false, EUIRunMode::Game}, // a program that is not the editor
    };
    for (const FCase& C : Cases)
    {
        GIsUIScenePreview = C.bPreview;
        GIsEditor = C.bEditor;
        GIsGame = C.bGame;
        GIsPlayInEditorWorld = C.bPlayInEditor;
        // On failure the four flags print as digits, so 0101 names the case with editor and
        // play-in-editor set.
        EXPECT_EQ(GetUIRunMode(), C.Expected) << C.bPreview << C.bEditor << C.bGame << C.bPlayInEditor;
        EXPECT_EQ(IsUIEditorMode(), C.Expected == EUIRunMode::Editor);
    }
    GIsEditor = SavedEditor;
    GIsGame = SavedGame;
    GIsPlayInEditorWorld = SavedPlay;
}
} // namespace
