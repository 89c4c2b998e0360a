/*
 * Copies and pastes animation-tree nodes by duplicating them twice: from the tree into the
 * transient package for the clipboard, then from there into the edited tree. Both passes build a
 * list parallel to their source list, and Relink uses matching positions to rebuild the child
 * links among the duplicates. Positions are stored relative to the mouse on copy and made absolute
 * again on paste. The menu extension at the end turns the two commands into these calls.
 */
#include "EngineHooks/Editor/AnimTree/AnimTreeClipboard.h"

#include "Platform/Editor/EditorEngine.h"
#include "Platform/Engine/AnimTree.h"

#include <algorithm>

namespace
{
// The flags a duplicate takes from its original: all but the object
// table's own bookkeeping.
constexpr EObjectFlags NonCarriedFlags = RF_RootSet | RF_ClassDefaultObject | RF_PendingKill | RF_Native |
                                         RF_NeedLoad | RF_NeedPostLoad | RF_BeginDestroyed |
                                         RF_FinishDestroyed | RF_Unreachable;

// Null when the duplication fails or gives something that is not an animation node; both callers
// test for it.
UAnimNode* DuplicateNode(UAnimNode* Source, UObject* Outer)
{
    UAnimNode* Copy = Cast<UAnimNode>(StaticDuplicateObject(Source, Outer));
    if (Copy)
        Copy->SetFlags(Source->GetFlags() & ~NonCarriedFlags);
    return Copy;
}

// Child k of To[j] points to To[m] wherever child k of From[j] points to From[m].
void Relink(const TArray<UAnimNode*>& From, const TArray<UAnimNode*>& To)
{
    // From and To must match index for index, since To is read at From's positions. Nodes without
    // children are skipped.
    for (size_t J = 0; J < From.size(); ++J)
    {
        UAnimNodeBlendBase* Src = Cast<UAnimNodeBlendBase>(From[J]);
        UAnimNodeBlendBase* Dst = Cast<UAnimNodeBlendBase>(To[J]);
        if (!Src || !Dst)
            continue;
        for (size_t K = 0; K < Src->Children.size() && K < Dst->Children.size(); ++K)
        {
            // If From is A, B, C and a child of A points to C, the search gives 2 and the same
            // child of A's duplicate gets To[2]. A link to a node outside From is left as the
            // duplicate has it.
            const auto It = std::find(From.begin(), From.end(), Src->Children[K].Anim);
            if (Src->Children[K].Anim && It != From.end())
                Dst->Children[K].Anim = To[size_t(It - From.begin())];
        }
    }
}

// Its address is handed to the editor at installation, so it needs static lifetime.
FQuorAnimTreeEditorExtension GExtension;
} // namespace

void QuorAnimTree_CopySelectedNodes(FAnimTreeEditor& TreeEd, UEditorEngine& Editor)
{
    TArray<UAnimNode*> Selected;
    for (UAnimNode* Node : TreeEd.GetSelectedNodes())
        if (Node && !Node->IsA<UAnimTree>())
            Selected.push_back(Node);
    if (Selected.empty())
        return;
    int32 MouseX, MouseY;
    TreeEd.GetMouseInGraph(MouseX, MouseY);

    TArray<UAnimNode*> Copies;
    for (UAnimNode* Node : Selected)
    {
        // The transient package as outer keeps the clipboard's nodes out of the tree they came
        // from.
        UAnimNode* Copy = DuplicateNode(Node, GetTransientPackage());
        if (!Copy)
        {
            // The clipboard stays as it was; the copies made so far go.
            for (UAnimNode* Made : Copies)
                Made->MarkPendingKill();
            return;
        }
        // Every child link is cleared first, so that Relink restores just those between selected
        // nodes. Otherwise a copy could keep pointing to a node that was not selected.
        if (UAnimNodeBlendBase* Blend = Cast<UAnimNodeBlendBase>(Copy);
            Blend && Node->IsA<UAnimNodeBlendBase>())
            for (FAnimBlendChild& Child : Blend->Children)
                Child.Anim = nullptr;
        // A node at X 300 copied with the mouse at 250 is stored as 50; pasted with the mouse at
        // 400 it lands at 450. Nodes copied together keep their spacing.
        Copy->NodePosX -= MouseX;
        Copy->NodePosY -= MouseY;
        Copies.push_back(Copy);
    }
    Relink(Selected, Copies);
    // Reached only when every node was duplicated, so the clipboard never receives a partial
    // selection.
    Editor.AnimNodeClipboard = std::move(Copies);
}

TArray<UAnimNode*> QuorAnimTree_PasteNodes(FAnimTreeEditor& TreeEd, UEditorEngine& Editor)
{
    UAnimTree* Tree = TreeEd.GetAnimTree();
    TArray<UAnimNode*> Pasted;
    if (!Tree)
        return Pasted;
    int32 MouseX, MouseY;
    TreeEd.GetMouseInGraph(MouseX, MouseY);

    // Null entries and nodes marked for destruction are left out before the pass, so that Sources
    // can serve as the From list of Relink.
    TArray<UAnimNode*> Sources;
    for (UAnimNode* Node : Editor.AnimNodeClipboard)
        if (Node && !Node->IsPendingKill())
            Sources.push_back(Node);
    // Opened before the first node is made, so the additions to the tree fall into one undo step.
    Editor.BeginTransaction(TEXT("Paste"));
    for (UAnimNode* Source : Sources)
    {
        UAnimNode* Node = DuplicateNode(Source, Tree);
        if (!Node)
            continue;
        // Undo and redo record the nodes' edits from here on.
        Node->SetFlags(RF_Transactional);
        Node->NodePosX += MouseX;
        Node->NodePosY += MouseY;
        Node->InitAnim(TreeEd.GetPreviewComponent(), Tree);
        TreeEd.AddTreeNode(Node);
        // A failed duplicate adds no entry here, which shifts the later ones against Sources. The
        // size comparison below therefore decides whether Relink may pair the lists by index.
        Pasted.push_back(Node);
    }
    // A duplicate that could not be made leaves its links empty.
    if (Pasted.size() == Sources.size())
        Relink(Sources, Pasted);
    else
        for (UAnimNode* Node : Pasted)
            if (UAnimNodeBlendBase* Blend = Cast<UAnimNodeBlendBase>(Node))
                for (FAnimBlendChild& Child : Blend->Children)
                    if (std::find(Pasted.begin(), Pasted.end(), Child.Anim) == Pasted.end())
                        Child.Anim = nullptr;
    Editor.EndTransaction();

    TreeEd.ReInitAnimTree();
    TreeEd.RedrawViewport();
    TreeEd.RefreshPropertyWindow();
    Editor.MarkPackageDirty(Tree);
    return Pasted;
}

void FQuorAnimTreeEditorExtension::ExtendNewNodeMenu(FAnimTreeEditor& /*TreeEd*/, FEditorMenu& Menu)
{
    Menu.Insert(0, IDM_QUOR_ANIMTREE_PASTE, FString(TEXT("Paste (Quor)")));
    Menu.InsertSeparator(1);
}

void FQuorAnimTreeEditorExtension::ExtendNodeOptionsMenu(FAnimTreeEditor& /*TreeEd*/, FEditorMenu& Menu)
{
    // With BreakAllLinks at 3 of 7 items, the copy item goes to 5. If it is the last of 4 items, 3
    // + 2 is cut to 4, the end of the menu.
    const int32 Break = Menu.FindPosition(IDM_ANIMTREE_BREAKALLLINKS);
    // After BreakAllLinks and its separator; first when the menu has none.
    const int32 At = Break < 0 ? 0 : Min(Break + 2, Menu.Num());
    Menu.Insert(At, IDM_QUOR_ANIMTREE_COPY, FString(TEXT("Copy (Quor)")));
    Menu.InsertSeparator(At + 1);
}

bool FQuorAnimTreeEditorExtension::OnMenuCommand(FAnimTreeEditor& TreeEd, int32 Command)
{
    if (Command != IDM_QUOR_ANIMTREE_COPY && Command != IDM_QUOR_ANIMTREE_PASTE)
        return false;
    // The command is still reported as handled without an editor engine, because its id belongs to
    // this extension.
    if (!GEditor)
        return true;
    if (Command == IDM_QUOR_ANIMTREE_COPY)
        QuorAnimTree_CopySelectedNodes(TreeEd, *GEditor);
    else
        QuorAnimTree_PasteNodes(TreeEd, *GEditor);
    return true;
}

void QuorEditor_InstallAnimTreeClipboard()
{
    SetAnimTreeEditorExtension(&GExtension);
}
