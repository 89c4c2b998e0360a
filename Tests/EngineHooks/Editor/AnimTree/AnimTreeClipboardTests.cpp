// The node clipboard of the animation-tree editor: copy, relink, paste at
// the mouse in graph units, paste into another tree, undo, and the two menu
// items.
#include "EngineHooks/Editor/AnimTree/AnimTreeClipboard.h"

#include "Tests/Platform/Editor/AnimTreeEditorTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Adds the clipboard extension and helpers to the editor test kit. The helpers take the steps in
// the order the commands need: selection, then mouse, then command. The clipboard belongs to
// Editor and not to the open tree editor Ed, which is what lets a test close Ed and paste
// elsewhere.
class AnimTreeClipboardTest : public FAnimTreeEditorTest
{
protected:
    void SetUp() override
    {
        FAnimTreeEditorTest::SetUp();
        SetAnimTreeEditorExtension(&Extension);
    }
    void TearDown() override
    {
        // The registration holds a pointer to a member of this fixture, so it must be cleared
        // before the fixture is destroyed.
        SetAnimTreeEditorExtension(nullptr);
        FAnimTreeEditorTest::TearDown();
    }
    // Replaces the selection. The order of Names matters, because the clipboard, and with it the
    // list of pasted nodes, follows the order of selection.
    void Select(FAnimTreeEditor& InEd, UAnimTree* InTree, const std::vector<std::string>& Names)
    {
        InEd.ClearSelection();
        for (const std::string& Name : Names)
            InEd.AddToSelection(Node(InTree, Name.c_str()));
    }
    void Copy(const std::vector<std::string>& Names, int32 MouseX = 0, int32 MouseY = 0)
    {
        Select(*Ed, Tree, Names);
        // The mouse is placed before the copy because the copied positions are stored relative to
        // it.
        SetMouse(*Ed, MouseX, MouseY);
        QuorAnimTree_CopySelectedNodes(*Ed, *Editor);
    }
    // Returns the new nodes in clipboard order, which the tests rely on when they match them by
    // index. The editor is a parameter so that a paste can go into a tree other than the one
    // copied from.
    TArray<UAnimNode*> Paste(FAnimTreeEditor& InEd, int32 MouseX = 0, int32 MouseY = 0)
    {
        SetMouse(InEd, MouseX, MouseY);
        return QuorAnimTree_PasteNodes(InEd, *Editor);
    }

    FQuorAnimTreeEditorExtension Extension;
};

// A link target among the pasted nodes as its index there; -1 empty, -2 a
// node that was not pasted.
int32 TargetIndex(const TArray<UAnimNode*>& Pasted, UAnimNode* Target)
{
    if (!Target)
        return -1;
    const auto It = std::find(Pasted.begin(), Pasted.end(), Target);
    // -2 marks a link that leads out of the pasted set, for instance back to an original node; no
    // expected result contains it, so such a link fails the test.
    return It == Pasted.end() ? -2 : int32(It - Pasted.begin());
}
} // namespace

TEST_F(AnimTreeClipboardTest, PastedChildLinksPointAtTheCopiesAndLinksOutOfTheCopyAreEmpty)
{
    struct FCase
    {
        const char* What;
        std::vector<std::string> Selection;
        // Per pasted node (selection order), its child links as indices
        // into the pasted nodes; a node without children has none.
        std::vector<std::vector<int32>> Links;
    };
    // The links in the tree are A to B and C, and B to D and E. Copying B and D gives B the links
    // {1, -1}: D is the pasted node at index 1, and E was not copied. With C selected before A,
    // A's second link is 0, so a child is found even when it comes earlier in the list than its
    // parent.
    const FCase Cases[] = {
        {"a blend with both children", {"A", "B", "C"}, {{1, 2}, {-1, -1}, {}}},
        {"a blend without its children", {"A"}, {{-1, -1}}},
        {"a blend with one of its children", {"B", "D"}, {{1, -1}, {}}},
        {"the child selected before its parent", {"C", "A"}, {{}, {-1, 0}}},
        {"leaves only", {"D", "E"}, {{}, {}}},
        {"the whole chain", {"A", "B", "C", "D", "E"}, {{1, 2}, {3, 4}, {}, {}, {}}},
        {"the tree's root is never copied", {"Tree", "A", "C"}, {{-1, 1}, {}}},
    };
    // Nodes pasted by earlier cases stay in the tree, so the checks look at the nodes each paste
    // returns and do not count the tree.
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        Copy(C.Selection);
        // The expected links double as the expected count, so the case with the tree selected
        // shows that two of its three nodes were copied.
        ASSERT_EQ(Editor->AnimNodeClipboard.size(), C.Links.size());
        const TArray<UAnimNode*> Pasted = Paste(*Ed);
        ASSERT_EQ(Pasted.size(), C.Links.size());
        // The selection can be longer than the paste by the tree's root. With {Tree, A, C} and two
        // pasted nodes the offset is 1, so index 0 maps to A. This holds as long as the root is
        // listed first.
        for (size_t I = 0; I < Pasted.size(); ++I)
        {
            // The copy of the I-th copied node, of its class, in the tree.
            const std::string Source = C.Selection[C.Selection.size() - Pasted.size() + I];
            EXPECT_EQ(Pasted[I]->GetClass(), Node(Source.c_str())->GetClass()) << Source;
            EXPECT_EQ(Pasted[I]->GetOuter(), Tree);
            EXPECT_NE(Pasted[I], Node(Source.c_str()));
            EXPECT_TRUE(Ed->HasTreeNode(Pasted[I]));
            std::vector<int32> Links;
            // A node that is not a blend leaves Links empty, which differs from a blend with empty
            // children, such as {-1, -1}.
            if (auto* Blend = Cast<UAnimNodeBlendBase>(Pasted[I]))
                for (const FAnimBlendChild& Child : Blend->Children)
                    Links.push_back(TargetIndex(Pasted, Child.Anim));
            EXPECT_EQ(Links, C.Links[I]) << Source;
        }
        // The originals keep their links.
        EXPECT_EQ(ChildOf(Node("A"), 0), Node("B"));
        EXPECT_EQ(ChildOf(Node("A"), 1), Node("C"));
        EXPECT_EQ(ChildOf(Node("B"), 0), Node("D"));
    }
}

TEST_F(AnimTreeClipboardTest, ClipboardEntriesAreTransientCopiesWithEmptyOutsideLinks)
{
    Copy({"A", "C"});
    ASSERT_EQ(Editor->AnimNodeClipboard.size(), 2u);
    UAnimNode* CopyA = Editor->AnimNodeClipboard[0];
    EXPECT_EQ(CopyA->GetOuter(), GetTransientPackage());
    EXPECT_EQ(CopyA->NodeName, FName(TEXT("A")));
    // B was not selected, so its slot is empty already in the clipboard and not just after a
    // paste.
    EXPECT_EQ(ChildOf(CopyA, 0), nullptr);
    // The link to C leads to the clipboard's own copy of C, so the copies do not depend on the
    // original tree.
    EXPECT_EQ(ChildOf(CopyA, 1), Editor->AnimNodeClipboard[1]);
    // The editor keeps the clipboard alive.
    UObject::CollectGarbage();
    EXPECT_FALSE(CopyA->IsPendingKill());
    EXPECT_EQ(Editor->AnimNodeClipboard[0], CopyA);
}

TEST_F(AnimTreeClipboardTest, PositionsAreKeptRelativeToTheMouseInGraphUnits)
{
    // The mouse positions are in pixels, while the expected node positions are in graph units. The
    // view settings apply to both the copy and the paste of a case.
    struct FCase
    {
        const char* What;
        int32 OriginX, OriginY;
        float Zoom;
        std::pair<int32, int32> CopyMouse, PasteMouse;
        // Pasted A and C, in graph units.
        std::pair<int32, int32> A, C;
    };
    // A sits at (200, 60), C at (400, 140).
    const FCase Cases[] = {
        // Mouse at graph (0, 0) both times: the nodes land where they were.
        {"no zoom, no offset", 0, 0, 1.0f, {0, 0}, {0, 0}, {200, 60}, {400, 140}},
        // Copy at graph (100, 20), paste at graph (300, 220): moved by (200, 200).
        {"no zoom", 0, 0, 1.0f, {100, 20}, {300, 220}, {400, 260}, {600, 340}},
        // Graph = (pixel - origin) / zoom: copy at (100, 100), paste at (-40, 20).
        {"half zoom with an origin", 50, 10, 0.5f, {100, 60}, {30, 20}, {60, -20}, {260, 60}},
        // (200 - 0) / 0.75 = 266.67 and (101 - 0) / 0.75 = 134.67 truncate to 266 and 134.
        {"three-quarter zoom truncates", 0, 0, 0.75f, {0, 0}, {200, 101}, {466, 194}, {666, 274}},
    };
    // The half-zoom case in numbers: A at (200, 60) less the copy point (100, 100) is (100, -40),
    // and adding the paste point (-40, 20) gives (60, -20). With three-quarter zoom, 200 + 266 is
    // 466 and 60 + 134 is 194; rounding the mouse position would give 467 and 195.
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // Origin and zoom must be set before the copy, since the mouse is converted to graph units
        // there and again at the paste.
        Ed->OriginX = float(C.OriginX);
        Ed->OriginY = float(C.OriginY);
        Ed->Zoom2D = C.Zoom;
        Copy({"A", "C"}, C.CopyMouse.first, C.CopyMouse.second);
        const TArray<UAnimNode*> Pasted = Paste(*Ed, C.PasteMouse.first, C.PasteMouse.second);
        ASSERT_EQ(Pasted.size(), 2u);
        EXPECT_EQ(std::make_pair(Pasted[0]->NodePosX, Pasted[0]->NodePosY), C.A);
        EXPECT_EQ(std::make_pair(Pasted[1]->NodePosX, Pasted[1]->NodePosY), C.C);
    }
}

TEST_F(AnimTreeClipboardTest, PastingTwiceGivesTwoIndependentCopiesEachAtItsMouse)
{
    Copy({"A", "C"}, 200, 60); // relative: A (0, 0), C (200, 80)
    const TArray<UAnimNode*> First = Paste(*Ed, 0, 300);
    // Pastes from the same clipboard again. A lands on the mouse at (500, 300), and C keeps its
    // offset of (200, 80), which gives (700, 380).
    const TArray<UAnimNode*> Second = Paste(*Ed, 500, 300);
    ASSERT_EQ(First.size(), 2u);
    ASSERT_EQ(Second.size(), 2u);
    EXPECT_EQ(std::make_pair(First[0]->NodePosX, First[0]->NodePosY), std::make_pair(0, 300));
    EXPECT_EQ(std::make_pair(First[1]->NodePosX, First[1]->NodePosY), std::make_pair(200, 380));
    EXPECT_EQ(std::make_pair(Second[0]->NodePosX, Second[0]->NodePosY), std::make_pair(500, 300));
    EXPECT_EQ(std::make_pair(Second[1]->NodePosX, Second[1]->NodePosY), std::make_pair(700, 380));
    EXPECT_EQ(ChildOf(First[0], 1), First[1]);
    // The second A must link to the second C; a link into the first paste would join the two
    // copies.
    EXPECT_EQ(ChildOf(Second[0], 1), Second[1]);
    EXPECT_NE(First[0], Second[0]);
    // The clipboard is not used up.
    EXPECT_EQ(Editor->AnimNodeClipboard.size(), 2u);
    // Six nodes before, plus two pastes of two nodes each.
    EXPECT_EQ(Ed->GetTreeNodes().size(), 6u + 4u);
}

TEST_F(AnimTreeClipboardTest, TheClipboardCarriesNodesIntoAnotherTreeAfterTheEditorCloses)
{
    Copy({"A", "B", "D"}, 0, 0);
    // Ed is empty from here on, so the Copy helper, which uses it, can no longer be called in this
    // test.
    Ed.reset();
    // The closed editor's preview is gone: the tree's nodes no longer point at it.
    EXPECT_EQ(Tree->SkelComponent, nullptr);
    EXPECT_EQ(Node("D")->SkelComponent, nullptr);
    UAnimTree* Other = MakeTree(TEXT("AnimTreeOther"));
    auto OtherEd = OpenEditor(Other);
    const TArray<UAnimNode*> Pasted = Paste(*OtherEd, 0, 0);
    ASSERT_EQ(Pasted.size(), 3u);
    for (UAnimNode* N : Pasted)
    {
        EXPECT_EQ(N->GetOuter(), Other);
        EXPECT_TRUE(OtherEd->HasTreeNode(N));
        // Ready for the other editor's preview.
        EXPECT_EQ(N->SkelComponent, OtherEd->GetPreviewComponent());
    }
    // The links among the copied nodes survive the move, from A to B and from B to D; the slots of
    // C and E, which were not copied, are empty.
    EXPECT_EQ(ChildOf(Pasted[0], 0), Pasted[1]);
    EXPECT_EQ(ChildOf(Pasted[0], 1), nullptr); // C stayed behind
    EXPECT_EQ(ChildOf(Pasted[1], 0), Pasted[2]);
    EXPECT_EQ(ChildOf(Pasted[1], 1), nullptr);
    // A paste marks the package of the tree it adds to, and the copy leaves the source's package
    // unmarked.
    EXPECT_TRUE(Editor->IsPackageDirty(Other->GetOutermost()));
    EXPECT_FALSE(Editor->IsPackageDirty(Tree->GetOutermost()));
    // The other tree still plays its own nodes: the pasted ones are unlinked.
    EXPECT_EQ(ChildOf(Other, 0), Node(Other, "A"));
}

TEST_F(AnimTreeClipboardTest, CopyWithNothingSelectedKeepsTheClipboard)
{
    Copy({"A"});
    // Compared by pointer below, so a clipboard that was rebuilt with an equal copy would count as
    // a change.
    UAnimNode* Kept = Editor->AnimNodeClipboard[0];
    Copy({});
    ASSERT_EQ(Editor->AnimNodeClipboard.size(), 1u);
    EXPECT_EQ(Editor->AnimNodeClipboard[0], Kept);
    // Only the tree selected counts as nothing.
    Copy({"Tree"});
    ASSERT_EQ(Editor->AnimNodeClipboard.size(), 1u);
    EXPECT_EQ(Editor->AnimNodeClipboard[0], Kept);
    // A new copy replaces the whole list.
    Copy({"C", "D"});
    ASSERT_EQ(Editor->AnimNodeClipboard.size(), 2u);
    EXPECT_EQ(Editor->AnimNodeClipboard[0]->NodeName, FName(TEXT("C")));
}

TEST_F(AnimTreeClipboardTest, PasteOfAnEmptyClipboardAddsNothingButRefreshesAndDirties)
{
    // Counts are taken first and compared with greater-than, so the test asks for at least one
    // refresh and does not fix how many.
    const int32 Redraws = Ed->RedrawCount;
    const int32 Refreshes = Ed->PropertyRefreshCount;
    const TArray<UAnimNode*> Pasted = Paste(*Ed, 10, 10);
    EXPECT_TRUE(Pasted.empty());
    EXPECT_EQ(Ed->GetTreeNodes().size(), 6u);
    EXPECT_GT(Ed->RedrawCount, Redraws);
    EXPECT_GT(Ed->PropertyRefreshCount, Refreshes);
    // The package is marked even though no node was added.
    EXPECT_TRUE(Editor->IsPackageDirty(Tree->GetOutermost()));
    // Nothing to undo.
    EXPECT_FALSE(Editor->Trans->CanUndo());
}

TEST_F(AnimTreeClipboardTest, UndoTakesThePastedNodesOffTheGraphAndRedoBringsThemBack)
{
    Copy({"A", "C"}, 0, 0);
    const TArray<UAnimNode*> Pasted = Paste(*Ed, 100, 100);
    ASSERT_EQ(Pasted.size(), 2u);
    Ed->ClearSelection();
    // Selects a pasted node so that the undo has a selection to drop; the empty selection checked
    // further down would prove nothing otherwise.
    Ed->AddToSelection(Pasted[0]);
    FString Title;
    // CanUndo also fills in the title of the step that would be undone.
    ASSERT_TRUE(Editor->Trans->CanUndo(&Title));
    EXPECT_EQ(Title, FString(TEXT("Paste")));

    ASSERT_TRUE(Editor->Undo());
    EXPECT_EQ(Ed->GetTreeNodes().size(), 6u);
    EXPECT_FALSE(Ed->HasTreeNode(Pasted[0]));
    EXPECT_FALSE(Ed->HasTreeNode(Pasted[1]));
    EXPECT_TRUE(Ed->GetSelectedNodes().empty());
    // Off the graph, so not saved with the tree.
    EXPECT_TRUE(Pasted[0]->HasAnyFlags(RF_Transient));
    EXPECT_TRUE(Pasted[1]->HasAnyFlags(RF_Transient));
    // The originals are as they were.
    EXPECT_EQ(ChildOf(Node("A"), 1), Node("C"));
    EXPECT_EQ(Node("A")->NodePosX, 200);

    ASSERT_TRUE(Editor->Redo());
    // Redo brings back the same objects, so the pointers taken from the paste are valid for
    // comparison again.
    EXPECT_TRUE(Ed->HasTreeNode(Pasted[0]));
    EXPECT_TRUE(Ed->HasTreeNode(Pasted[1]));
    EXPECT_EQ(ChildOf(Pasted[0], 1), Pasted[1]);
    // A was copied with the mouse at 0 and pasted with it at 100, so its 200 becomes 300.
    EXPECT_EQ(Pasted[0]->NodePosX, 300);
    // The flag set by the undo has to be cleared again, or the restored node would be left out
    // when the tree is saved.
    EXPECT_FALSE(Pasted[0]->HasAnyFlags(RF_Transient));
}

TEST_F(AnimTreeClipboardTest, MenusCarryCopyAndPasteAtTheirPlacesAndRunThem)
{
    // Reduces a menu to its item ids, separators included, so that order and grouping are compared
    // in one step.
    const auto Ids = [](const FEditorMenu& Menu)
    {
        std::vector<int32> Out;
        for (const FEditorMenuItem& Item : Menu.GetItems())
            Out.push_back(Item.Id);
        return Out;
    };
    const int32 Sep = FEditorMenu::SeparatorId;
    const std::shared_ptr<FEditorMenu> NodeMenu = Ed->BuildNodeOptionsMenu();
    // Copy stands in a group of its own between breaking links and deleting, with a separator on
    // each side.
    EXPECT_EQ(Ids(*NodeMenu), (std::vector<int32>{IDM_ANIMTREE_BREAKALLLINKS, Sep, IDM_QUOR_ANIMTREE_COPY,
                                                  Sep, IDM_ANIMTREE_DELETENODES}));
    EXPECT_EQ(NodeMenu->FindItem(IDM_QUOR_ANIMTREE_COPY)->Label, FString(TEXT("Copy (Quor)")));

    const std::shared_ptr<FEditorMenu> NewMenu = Ed->BuildNewNodeMenu();
    // Stops the test before the fixed indices 0 to 2 below could run past a short menu.
    ASSERT_GT(NewMenu->Num(), 3);
    EXPECT_EQ(NewMenu->GetItems()[0].Id, IDM_QUOR_ANIMTREE_PASTE);
    EXPECT_EQ(NewMenu->GetItems()[0].Label, FString(TEXT("Paste (Quor)")));
    EXPECT_TRUE(NewMenu->GetItems()[1].IsSeparator());
    // The new-node entries follow the paste item and its separator, so they start at index 2.
    EXPECT_EQ(NewMenu->GetItems()[2].Id, IDM_ANIMTREE_NEWNODE_START);

    // The commands go through the editor engine's clipboard.
    Select(*Ed, Tree, {"C"});
    // The mouse is put exactly on C at (400, 140), so its stored offset is (0, 0) and the paste
    // must land on the mouse itself at (10, 20).
    SetMouse(*Ed, 400, 140);
    EXPECT_TRUE(Ed->OnMenuCommand(IDM_QUOR_ANIMTREE_COPY));
    ASSERT_EQ(Editor->AnimNodeClipboard.size(), 1u);
    SetMouse(*Ed, 10, 20);
    EXPECT_TRUE(Ed->OnMenuCommand(IDM_QUOR_ANIMTREE_PASTE));
    ASSERT_EQ(Ed->GetTreeNodes().size(), 7u);
    // The pasted node is expected at the end of the tree's node list, after the six that were
    // there.
    const UAnimNode* New = Ed->GetTreeNodes().back();
    EXPECT_EQ(std::make_pair(New->NodePosX, New->NodePosY), std::make_pair(10, 20));
}
