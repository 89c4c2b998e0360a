// The animation-tree editor's logic: the nodes it shows, the mouse in graph
// units, zoom and pan, selection by click and box, dragging nodes, the
// menus and the edits behind them, each undoable.
#include "Tests/Platform/Editor/AnimTreeEditorTestKit.h"

#include "Platform/Engine/SkeletalMeshComponent.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// Adds two readings to the shared fixture: the selection as plain names, which compare and print
// well, and the hit proxy under a pixel. Input and edits go through the fixture's own editor, Ed,
// on the tree built in SetUp.
class AnimTreeEditorLogicTest : public FAnimTreeEditorTest
{
protected:
    std::vector<std::string> SelectedNames() const
    {
        std::vector<std::string> Out;
        for (UAnimNode* N : Ed->GetSelectedNodes())
            Out.push_back(N->GetName().ToUtf8());
        return Out;
    }
    // Draws a frame before asking, because the tests set origin and zoom directly and the proxies
    // of an earlier frame would still lie at the old places. The result is null both when nothing
    // is under the pixel and when the proxy there is of another type than T.
    template <class T> T* HitAt(std::pair<int32, int32> P)
    {
        DrawFrame(*Ed);
        return dynamic_cast<T*>(Ed->ViewportClient->GetHitProxyAt(P.first, P.second));
    }
};
} // namespace

TEST_F(AnimTreeEditorLogicTest, ShowsTheTreeAndEveryNodeInsideItAndPlaysItInThePreview)
{
    std::set<std::string> Names;
    for (UAnimNode* N : Ed->GetTreeNodes())
        Names.insert(N->GetName().ToUtf8());
    EXPECT_EQ(Names, (std::set<std::string>{"Tree", "A", "B", "C", "D", "E"}));
    // The names above are compared as a set, so this is the one place in the order that is held
    // fixed: the tree comes first.
    EXPECT_EQ(Ed->GetTreeNodes()[0], Tree);
    EXPECT_EQ(Ed->GetPreviewComponent()->Animations, Tree);
    EXPECT_EQ(Tree->SkelComponent, Ed->GetPreviewComponent());
    // E is two levels below the tree, so the component has to be handed down through the blends
    // and not just set on the root.
    EXPECT_EQ(Node("E")->SkelComponent, Ed->GetPreviewComponent());
}

TEST_F(AnimTreeEditorLogicTest, MouseInGraphUnitsIsPixelsLessOriginOverZoomTruncated)
{
    struct FCase
    {
        int32 OriginX, OriginY;
        float Zoom;
        int32 MouseX, MouseY;
        int32 GraphX, GraphY;
    };
    // Each expected pair is (mouse - origin) / zoom: in the third row (120 - 100) / 0.5 = 40 and
    // (40 - 50) / 0.5 = -20. The row with a negative mouse tells truncation from rounding down,
    // which would give -134 and -14.
    const FCase Cases[] = {
        {0, 0, 1.0f, 120, 40, 120, 40},      {100, 50, 1.0f, 120, 40, 20, -10},
        {100, 50, 0.5f, 120, 40, 40, -20},   {0, 0, 0.75f, 100, 10, 133, 13}, // 133.33, 13.33
        {0, 0, 0.75f, -100, -10, -133, -13},                                  // toward zero
        {-30, 0, 2.0f, 5, 3, 17, 1},                                          // 17.5, 1.5
    };
    for (const FCase& C : Cases)
    {
        Ed->OriginX = float(C.OriginX);
        Ed->OriginY = float(C.OriginY);
        Ed->Zoom2D = C.Zoom;
        SetMouse(*Ed, C.MouseX, C.MouseY);
        int32 X = 0, Y = 0;
        Ed->GetMouseInGraph(X, Y);
        EXPECT_EQ(std::make_pair(X, Y), std::make_pair(C.GraphX, C.GraphY))
            << C.OriginX << "," << C.OriginY << " x" << C.Zoom << " at " << C.MouseX << "," << C.MouseY;
    }
}

TEST_F(AnimTreeEditorLogicTest, WheelZoomKeepsThePointUnderTheMouseAndStopsAtTheLimits)
{
    Ed->OriginX = 40;
    Ed->OriginY = 20;
    SetMouse(*Ed, 240, 120); // graph (200, 100)
    Press(TEXT("MouseScrollDown"), 240, 120);
    EXPECT_NEAR(Ed->Zoom2D, 1.0f / 1.1f, 1e-5f);
    int32 X, Y;
    Ed->GetMouseInGraph(X, Y);
    // One unit of slack is needed because the mouse position is truncated to whole graph units, so
    // 199.99 reads as 199.
    EXPECT_NEAR(X, 200, 1);
    EXPECT_NEAR(Y, 100, 1);
    // Far more steps than the range needs: sixty divisions by 1.1 would shrink the zoom about 300
    // times if nothing stopped it.
    for (int I = 0; I < 60; ++I)
        Press(TEXT("MouseScrollDown"), 240, 120);
    EXPECT_FLOAT_EQ(Ed->Zoom2D, FAnimTreeEditor::MinZoom);
    for (int I = 0; I < 80; ++I)
        Press(TEXT("MouseScrollUp"), 240, 120);
    EXPECT_FLOAT_EQ(Ed->Zoom2D, FAnimTreeEditor::MaxZoom);
    // The steps taken at a limit must leave the origin alone too. If it were still moved for a
    // zoom that no longer changes, the point under the mouse would drift away step by step.
    Ed->GetMouseInGraph(X, Y);
    EXPECT_NEAR(X, 200, 1);
    EXPECT_NEAR(Y, 100, 1);
}

TEST_F(AnimTreeEditorLogicTest, NodeBoxesAndConnectorsAreHitWhereTheViewDrawsThem)
{
    Ed->OriginX = 100;
    Ed->OriginY = 50;
    Ed->Zoom2D = 0.5f;
    // A at graph (200, 60): its title bar from pixel (200, 80).
    auto* OnA = HitAt<HAnimTreeEdNode>(Screen(210, 64));
    ASSERT_NE(OnA, nullptr);
    EXPECT_EQ(OnA->Node, Node("A"));
    // A's second child connector, just right of the box.
    int32 CX, CY;
    // The connector comes back in graph units, so it goes through Screen like a node position. At
    // half zoom the 2 units added to CX are a single pixel.
    Ed->GetChildConnector(Node("A"), 1, CX, CY);
    auto* Conn = HitAt<HAnimTreeEdConnector>(Screen(CX + 2, CY));
    ASSERT_NE(Conn, nullptr);
    EXPECT_EQ(Conn->Node, Node("A"));
    EXPECT_EQ(Conn->ChildIndex, 1);
    Ed->GetInputConnector(Node("C"), CX, CY);
    Conn = HitAt<HAnimTreeEdConnector>(Screen(CX - 2, CY));
    ASSERT_NE(Conn, nullptr);
    EXPECT_EQ(Conn->Node, Node("C"));
    // A node's input connector carries INDEX_NONE, which tells it from the child connectors that
    // count from 0.
    EXPECT_EQ(Conn->ChildIndex, INDEX_NONE);
    // Between the boxes nothing.
    EXPECT_EQ(HitAt<HHitProxy>(Screen(300, 300)), nullptr);
}

TEST_F(AnimTreeEditorLogicTest, ClicksSelectControlClicksToggleAndAClickOnNothingClears)
{
    // Click is a Drag along a path of one point: it draws a frame, then presses and releases at
    // the same pixel with no move between.
    Click(OnNode("A").first, OnNode("A").second);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"A"}));
    Click(OnNode("C").first, OnNode("C").second);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"C"}));
    // The key is held from here until its release below, so the three clicks between are control
    // clicks.
    Key(TEXT("LeftControl"), EInputEvent::Pressed);
    Click(OnNode("A").first, OnNode("A").second);
    Click(OnNode("D").first, OnNode("D").second);
    // The selection keeps the order in which nodes were added, with C still first from the plain
    // click before.
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"C", "A", "D"}));
    Click(OnNode("A").first, OnNode("A").second);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"C", "D"}));
    Key(TEXT("LeftControl"), EInputEvent::Released);
    // Control has been let go, so this is a plain click, well below the lowest node, C at y 140.
    Click(300, 380);
    EXPECT_TRUE(SelectedNames().empty());
}

TEST_F(AnimTreeEditorLogicTest, ABoxOnEmptySpaceSelectsTheNodesItMeetsInNodeOrder)
{
    Ed->Zoom2D = 0.5f;
    // Graph (380, 0)..(620, 150) meets B, C, D and E, not A or the tree.
    const auto From = Screen(380, 0), To = Screen(620, 150);
    // The drag has to start on empty space, just left of B, since a press on a node would move
    // that node instead. The point in the middle makes the box grow in two moves.
    Drag({From, {From.first + 30, From.second + 30}, To});
    const std::vector<std::string> Selected = SelectedNames();
    EXPECT_EQ(std::set<std::string>(Selected.begin(), Selected.end()),
              (std::set<std::string>{"B", "C", "D", "E"}));
    // Nothing moved.
    EXPECT_EQ(Node("B")->NodePosX, 400);
}

TEST_F(AnimTreeEditorLogicTest, DraggingMovesTheSelectedNodesInGraphUnitsAsOneUndoableStep)
{
    Ed->Zoom2D = 0.5f;
    // C is selected from code and A by a control click, so the drag below starts on one of two
    // selected nodes.
    Ed->AddToSelection(Node("C"));
    Key(TEXT("LeftControl"), EInputEvent::Pressed);
    Click(OnNode("A").first, OnNode("A").second);
    Key(TEXT("LeftControl"), EInputEvent::Released);
    ASSERT_EQ(SelectedNames(), (std::vector<std::string>{"C", "A"}));
    // 30 and 11 pixels at half zoom: 60 and 22 graph units.
    const auto P = OnNode("A");
    // Control is up, yet pressing on A must keep C selected, or C would stay behind. The moves are
    // 10 and 5, then 20 and 6 pixels, which add up to the 60 and 22 units expected below.
    Drag({P, {P.first + 10, P.second + 5}, {P.first + 30, P.second + 11}});
    EXPECT_EQ(std::make_pair(Node("A")->NodePosX, Node("A")->NodePosY), std::make_pair(260, 82));
    EXPECT_EQ(std::make_pair(Node("C")->NodePosX, Node("C")->NodePosY), std::make_pair(460, 162));
    EXPECT_EQ(std::make_pair(Node("B")->NodePosX, Node("B")->NodePosY), std::make_pair(400, 20));
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"C", "A"}));
    EXPECT_TRUE(Editor->IsPackageDirty(Tree->GetOutermost()));
    // Both mouse moves fall into one entry, and the selecting before them made none, so a single
    // Undo puts both nodes back.
    EXPECT_EQ(Editor->Trans->UndoCount(), 1);
    ASSERT_TRUE(Editor->Undo());
    EXPECT_EQ(std::make_pair(Node("A")->NodePosX, Node("A")->NodePosY), std::make_pair(200, 60));
    EXPECT_EQ(std::make_pair(Node("C")->NodePosX, Node("C")->NodePosY), std::make_pair(400, 140));
}

TEST_F(AnimTreeEditorLogicTest, RightDragsPanAndRightClicksOpenTheMenuOfWhatIsUnderTheMouse)
{
    // The moves of (20, 10) and (20, 20) pixels add up to the origin (40, 30). Pan is in pixels
    // and is not divided by the zoom.
    Drag({{300, 300}, {320, 310}, {340, 330}}, TEXT("RightMouseButton"));
    EXPECT_EQ(std::make_pair(Ed->OriginX, Ed->OriginY), std::make_pair(40.0f, 30.0f));
    // The button went up after a real drag, so it must not count as a click that opens a menu.
    EXPECT_EQ(Ed->LastMenu, nullptr);

    // OnNode takes in the panned origin, so the click still lands on B.
    Click(OnNode("B").first, OnNode("B").second, TEXT("RightMouseButton"));
    ASSERT_NE(Ed->LastMenu, nullptr);
    EXPECT_NE(Ed->LastMenu->FindItem(IDM_ANIMTREE_BREAKALLLINKS), nullptr);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"B"}));

    // With the origin at (40, 30) this pixel is graph (660, 360), below the whole tree, so the
    // menu offers new nodes and nothing that needs a node.
    Click(700, 390, TEXT("RightMouseButton"));
    ASSERT_NE(Ed->LastMenu, nullptr);
    EXPECT_EQ(Ed->LastMenu->FindItem(IDM_ANIMTREE_BREAKALLLINKS), nullptr);
    EXPECT_NE(Ed->LastMenu->FindItem(IDM_ANIMTREE_NEWNODE_START), nullptr);
}

TEST_F(AnimTreeEditorLogicTest, ANewNodeFromTheMenuLandsAtTheMouseAndIsSelected)
{
    Ed->OriginX = 100;
    Ed->Zoom2D = 0.5f;
    SetMouse(*Ed, 300, 200); // graph (400, 400)
    // Building the menu is what fixes the place of the new node, so the mouse has to be set before
    // this call.
    const std::shared_ptr<FEditorMenu> Menu = Ed->BuildNewNodeMenu();
    const TArray<UClass*> Classes = FAnimTreeEditor::GetNodeClasses();
    const auto It = std::find(Classes.begin(), Classes.end(), UAnimNodeSequence::StaticClass());
    ASSERT_NE(It, Classes.end());
    for (UClass* Class : Classes)
        EXPECT_FALSE(Class->IsChildOf(UAnimTree::StaticClass())) << Class->GetName().ToUtf8();
    // A command is the start id plus the class's position in GetNodeClasses, so the menu and the
    // command handler must use that list in the same order.
    const int32 Command = IDM_ANIMTREE_NEWNODE_START + int32(It - Classes.begin());
    EXPECT_EQ(Menu->FindItem(Command)->Label, FString(TEXT("AnimNodeSequence")));
    SetMouse(*Ed, 0, 0); // the place is where the menu opened
    // Had the command read the mouse again, the node would land at ((0 - 100) / 0.5, 0) = (-200,
    // 0).
    ASSERT_TRUE(Ed->OnMenuCommand(Command));
    UAnimNode* New = Ed->GetTreeNodes().back();
    EXPECT_EQ(New->GetClass(), UAnimNodeSequence::StaticClass());
    EXPECT_EQ(New->GetOuter(), Tree);
    EXPECT_EQ(std::make_pair(New->NodePosX, New->NodePosY), std::make_pair(400, 400));
    EXPECT_EQ(Ed->GetSelectedNodes(), TArray<UAnimNode*>{New});
    ASSERT_TRUE(Editor->Undo());
    // Undo has to take the node out of both the editor's list and the selection, or the selection
    // would name a node that is no longer shown.
    EXPECT_FALSE(Ed->HasTreeNode(New));
    EXPECT_TRUE(Ed->GetSelectedNodes().empty());
}

TEST_F(AnimTreeEditorLogicTest, BreakingAndDeletingClearTheLinksOfAndToTheSelectionAndUndo)
{
    // B is chosen because it has links on both sides: one from its parent A and two to its
    // children D and E.
    Ed->AddToSelection(Node("B"));
    ASSERT_TRUE(Ed->OnMenuCommand(IDM_ANIMTREE_BREAKALLLINKS));
    EXPECT_EQ(ChildOf(Node("A"), 0), nullptr); // A to B
    EXPECT_EQ(ChildOf(Node("B"), 0), nullptr); // B to D
    EXPECT_EQ(ChildOf(Node("B"), 1), nullptr);
    // Neither end of this link is selected, so it stays.
    EXPECT_EQ(ChildOf(Node("A"), 1), Node("C"));
    ASSERT_TRUE(Editor->Undo());
    EXPECT_EQ(ChildOf(Node("A"), 0), Node("B"));
    EXPECT_EQ(ChildOf(Node("B"), 1), Node("E"));

    // The tree itself stays however it is selected.
    Ed->ClearSelection();
    Ed->AddToSelection(Tree);
    Ed->AddToSelection(Node("C"));
    Press(TEXT("Delete"), 0, 0);
    EXPECT_TRUE(Ed->HasTreeNode(Tree));
    // Node still finds C by name: deleting takes it off the editor's list and out of its parent's
    // link, but the object stays inside the tree, which is what lets Undo bring it back.
    EXPECT_FALSE(Ed->HasTreeNode(Node("C")));
    EXPECT_EQ(ChildOf(Node("A"), 1), nullptr);
    EXPECT_TRUE(Ed->GetSelectedNodes().empty());
    // A deleted node is not saved with the tree, nor shown when it is opened again.
    EXPECT_TRUE(Node("C")->HasAnyFlags(RF_Transient));
    // A second editor gathers its nodes anew from the same tree, so the object still inside it
    // must be left out by its flag and not by the first editor's list.
    EXPECT_FALSE(OpenEditor(Tree)->HasTreeNode(Node("C")));
    ASSERT_TRUE(Editor->Undo());
    EXPECT_TRUE(Ed->HasTreeNode(Node("C")));
    EXPECT_EQ(ChildOf(Node("A"), 1), Node("C"));
    EXPECT_FALSE(Node("C")->HasAnyFlags(RF_Transient));
}
