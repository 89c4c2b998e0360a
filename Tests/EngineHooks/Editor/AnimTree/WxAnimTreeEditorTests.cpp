// The animation-tree editor window on the sample tree, driven by an event
// script as a designer would: a box around two nodes, copy from the node
// menu, paste from the menu over empty space, undo with Ctrl+Z. Pictures of
// each step are compared with PNG fixtures.

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "EngineHooks/Editor/AnimTree/AnimTreeClipboard.h"
#include "Platform/Editor/EditorEngine.h"
#include "Tests/Platform/Editor/EditorEngineTestKit.h"
#include "Platform/Engine/AnimTree.h"
#include "Tests/Platform/Editor/EditorFontTestKit.h"
#include "Platform/Render/ImageFile.h"

#include "Tests/Platform/Editor/Wx/Support/WxTestSupport.h"
#include "Tests/Platform/Editor/Wx/WxDialogTestKit.h"
#include "Platform/Editor/Wx/WxAnimTreeEditor.h"
#include "Tests/Platform/Editor/Wx/WxEventScriptTestKit.h"
#include "Platform/Editor/Wx/WxViewport.h"
#include <wx/splitter.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
// The editor engine with a small font for the node titles, the sample tree
// (Tests/Fixtures/Editor/AnimTreeSample.t3d) in package "AnimTreeSample",
// and the game's clipboard installed.
class WxAnimTreeEditorTest : public FDialogTest
{
protected:
    void SetUp() override
    {
        FDialogTest::SetUp();
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        Editor = EditorEngine.Start();
        UFont* Font = nullptr;
        ASSERT_TRUE(ImportEditorSmallFont(Font));
        if (Font)
            Editor->SmallFont = Font;
        QuorEditor_InstallAnimTreeClipboard();

        std::ifstream In(std::string(VDK_FIXTURE_DIR) + "/Editor/AnimTreeSample.t3d", std::ios::binary);
        std::stringstream Text;
        Text << In.rdbuf();
        Package = CreatePackage(TEXT("AnimTreeSample"));
        TArray<UObject*> Made;
        FString Error;
        ASSERT_TRUE(ImportObjectsText(FString::FromUtf8(Text.str()), Package, Made, Error)) << Error.ToUtf8();
        ASSERT_EQ(Made.size(), 1u);
        Tree = Cast<UAnimTree>(Made[0]);
        ASSERT_NE(Tree, nullptr);
    }
    void TearDown() override
    {
        if (Frame)
            Frame->Destroy();
        WxEditor_ProcessEvents(0);
        SetAnimTreeEditorExtension(nullptr);
        if (Editor->SmallFont)
            Editor->SmallFont->RemoveFromRoot();
        EditorEngine.Stop();
        UObject::StaticDestroyObject(Package);
        UObject::CollectGarbage();
        FDialogTest::TearDown();
    }

    // The window at a fixed place and size, the graph at 0.75 zoom.
    void Open()
    {
        Frame = new WxAnimTreeEditor(nullptr, wxID_ANY, Tree);
        Frame->SetSize(40, 40, 900, 560);
        Frame->GetSplitter()->SetSashPosition(620);
        Frame->OriginX = 10.0f;
        Frame->OriginY = 10.0f;
        Frame->Zoom2D = 0.75f;
        ShowAndSettle(Frame);
        // The glyph pages need the drawing context the first frame made.
        Frame->RedrawViewport();
        if (Editor->SmallFont)
            Editor->SmallFont->InitTextures();
        Frame->RedrawViewport();
        WxEditor_ProcessEvents(20);
    }
    ::testing::AssertionResult Play(const char* Text) { return PlayEventScript(Text, Shots.Path, 10000); }
    // The graph as last drawn.
    FImage GraphFrame() const
    {
        int32 SizeX = 0, SizeY = 0;
        const TArray<uint8>& RGB = Frame->GetGraphViewport()->GetLastFrame(SizeX, SizeY);
        FImage Image(SizeX, SizeY);
        for (size_t I = 0, N = size_t(SizeX) * SizeY; I < N; ++I)
        {
            for (int C = 0; C < 3; ++C)
                Image.Pixels[I * 4 + C] = RGB[I * 3 + C];
            Image.Pixels[I * 4 + 3] = 255;
        }
        return Image;
    }
    ::testing::AssertionResult ShotMatches(const char* Shot, const std::string& Fixture) const
    {
        FImage Image;
        FString Error;
        if (!appLoadPng(FString::FromUtf8((Shots.Path / Shot).string()), Image, Error))
            return ::testing::AssertionFailure() << Error.ToUtf8();
        return MatchesImageFixture(Image, Fixture, GWindowOutlierFraction);
    }
    UAnimNode* Named(const char* Name) const { return FindObject<UAnimNode>(Tree, FString::FromUtf8(Name)); }

    UEditorEngine* Editor = nullptr;
    FTestEditorEngine EditorEngine;
    UPackage* Package = nullptr;
    UAnimTree* Tree = nullptr;
    WxAnimTreeEditor* Frame = nullptr;
    FTestScratchDir Shots;
};
} // namespace

TEST_F(WxAnimTreeEditorTest, CopyTwoNodesAndPasteThemAtTheMouseThenUndo)
{
    Open();
    // Moves and WalkBlend lie inside the box, Idle above it, the tree left
    // of it, WalkSlow and WalkFast right of it.
    ASSERT_TRUE(Play("drag AnimTreeGraph 150 92 420 190\n"
                     "wait 3\n"
                     "shot Selected\n"
                     "click AnimTreeGraph 180 105 right   # the node menu over Moves\n"
                     "menu 11593 AnimTreeEditor           # Copy (Quor): mouse at graph (226, 126)\n"
                     "click AnimTreeGraph 60 300 right    # the menu over empty space\n"
                     "menu 11594 AnimTreeEditor           # Paste (Quor): mouse at graph (66, 386)\n"
                     "wait 3\n"
                     "shot Pasted\n"));
    ASSERT_EQ(Frame->GetSelectedNodes().size(), 2u);
    ASSERT_EQ(Editor->AnimNodeClipboard.size(), 2u);
    ASSERT_EQ(Frame->GetTreeNodes().size(), 6u + 2u);
    UAnimNode* Moves = Frame->GetTreeNodes()[6];
    UAnimNode* Walk = Frame->GetTreeNodes()[7];
    EXPECT_EQ(Moves->NodeName, FName(TEXT("Moves")));
    EXPECT_EQ(Walk->NodeName, FName(TEXT("WalkBlend")));
    // (204, 120) - (226, 126) + (66, 386) and (392, 180) likewise.
    EXPECT_EQ(std::make_pair(Moves->NodePosX, Moves->NodePosY), std::make_pair(44, 380));
    EXPECT_EQ(std::make_pair(Walk->NodePosX, Walk->NodePosY), std::make_pair(232, 440));
    auto* MovesBlend = Cast<UAnimNodeBlendBase>(Moves);
    ASSERT_EQ(MovesBlend->Children.size(), 2u);
    EXPECT_EQ(MovesBlend->Children[0].Anim, nullptr);
    EXPECT_EQ(MovesBlend->Children[1].Anim, Walk);
    for (const FAnimBlendChild& Child : Cast<UAnimNodeBlendBase>(Walk)->Children)
        EXPECT_EQ(Child.Anim, nullptr);
    EXPECT_TRUE(Editor->IsPackageDirty(Package));
    EXPECT_TRUE(ShotMatches("Selected.png", "AnimTreeEditorSelected.png"));
    EXPECT_TRUE(ShotMatches("Pasted.png", "AnimTreeEditorPasted.png"));
    EXPECT_TRUE(MatchesImageFixture(GraphFrame(), "AnimTreeEditorPastedGraph.png"));

    ASSERT_TRUE(Play("key AnimTreeGraph Ctrl+Z\nwait 3\n"));
    EXPECT_EQ(Frame->GetTreeNodes().size(), 6u);
    EXPECT_EQ(Named("Moves")->NodePosX, 204);
    EXPECT_EQ(Cast<UAnimNodeBlendBase>(Named("Moves"))->Children[1].Anim, Named("WalkBlend"));
    EXPECT_TRUE(MatchesImageFixture(GraphFrame(), "AnimTreeEditorUndone.png"));
}

TEST_F(WxAnimTreeEditorTest, TheWindowKeepsItsPlaceAndSplitterInItsConfigSection)
{
    Open();
    Frame->SetSize(60, 70, 820, 500);
    Frame->GetSplitter()->SetSashPosition(500);
    WxEditor_ProcessEvents(20);
    Frame->Close(true);
    WxEditor_ProcessEvents(0);
    Frame = nullptr;
    int32 SizeX = 0, Sash = 0;
    ASSERT_TRUE(GConfig->GetInt(TEXT("AnimTreeEditor"), TEXT("SizeX"), SizeX, GEditorIni));
    ASSERT_TRUE(GConfig->GetInt(TEXT("AnimTreeEditor"), TEXT("SplitterPos"), Sash, GEditorIni));
    EXPECT_EQ(SizeX, 820);
    EXPECT_EQ(Sash, 500);

    Frame = new WxAnimTreeEditor(nullptr, wxID_ANY, Tree);
    ShowAndSettle(Frame);
    EXPECT_EQ(Frame->GetSize(), wxSize(820, 500));
    EXPECT_EQ(Frame->GetSplitter()->GetSashPosition(), 500);
}
