/*
 * Edits an animation tree as a graph of boxes and links. FAnimTreeEditor holds the node list,
 * selection, view offset and zoom, and carries out the edits; FAnimTreeEdViewportClient turns
 * mouse and keys into calls on it and finds nodes through the hit proxies that DrawGraph sets.
 * Links live in the blend nodes' Children, while membership of the graph lives in a separate
 * transactional list, so both must be changed inside one transaction. After an undo,
 * SyncWithNodeList brings flags and selection back in line with that list before the preview is
 * initialised again. Screen position is origin plus graph position times zoom throughout.
 */
#include "Platform/Editor/AnimTreeEditor.h"

#include "Platform/Editor/EditorEngine.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_CLASS(UAnimTreeEditorNodes)

namespace
{
// A press that travels less than this many pixels is a click.
constexpr int32 ClickTravel = 3;

// Not owned: whoever sets the extension must clear it before destroying it, since menus and
// commands call through this pointer.
FAnimTreeEditorExtension* GExtension = nullptr;

// Title-bar colours by kind of node.
FLinearColor TitleColor(const UAnimNode* Node)
{
    // The tree is tested before the blend base, so it keeps its own colour even if it is a blend
    // node as well.
    if (Node->IsA<UAnimTree>())
        return FLinearColor(FColor(70, 70, 140, 255));
    if (Node->IsA<UAnimNodeBlendBase>())
        return FLinearColor(FColor(150, 90, 40, 255));
    return FLinearColor(FColor(40, 120, 60, 255));
}

// The text of a node's title: its name, else its class.
FString NodeTitle(const UAnimNode* Node)
{
    if (Node->NodeName != NAME_None)
        return Node->NodeName.ToString();
    return Node->GetClass()->GetName();
}
} // namespace

void UAnimTreeEditorNodes::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UAnimTreeEditorNodes, TreeNodes, CPF_None);
}

void SetAnimTreeEditorExtension(FAnimTreeEditorExtension* Extension)
{
    GExtension = Extension;
}

FAnimTreeEditorExtension* GetAnimTreeEditorExtension()
{
    return GExtension;
}

// ---------------------------------------------------------------------------
// The editor

FAnimTreeEditor::FAnimTreeEditor(UAnimTree* InTree) : AnimTree(InTree)
{
    ViewportClient = std::make_unique<FAnimTreeEdViewportClient>(this);
    // The list is an object of its own so that transactions can record it. It is rooted because
    // only this editor refers to it.
    NodeList = ConstructObject<UAnimTreeEditorNodes>(GetTransientPackage(), NAME_None,
                                                     RF_Transactional | RF_Transient);
    NodeList->AddToRoot();
    PreviewSkelComp = ConstructObject<USkeletalMeshComponent>(GetTransientPackage(), NAME_None, RF_Transient);
    PreviewSkelComp->AddToRoot();
    // The callback captures this editor, so the destructor unregisters it before anything else
    // goes away.
    UndoHandle = GCallbackEvent().Register(CALLBACK_Undo, [this](UObject*) { OnUndo(); });
    // An editor without a tree is allowed: it has an empty list and an idle preview component.
    if (!AnimTree)
        return;
    // The editor edits the tree and its nodes in place: their edits undo.
    AnimTree->SetFlags(RF_Transactional);
    NodeList->TreeNodes.push_back(AnimTree);
    TArray<UObject*> Inner;
    GetObjectsWithOuter(AnimTree, Inner, true);
    // Transient nodes are left out because SyncWithNodeList uses that flag for nodes taken off the
    // graph. Those still have the tree as their outer and would otherwise reappear.
    for (UObject* Obj : Inner)
        if (UAnimNode* Node = Cast<UAnimNode>(Obj); Node && !Node->HasAnyFlags(RF_PendingKill | RF_Transient))
        {
            Node->SetFlags(RF_Transactional);
            NodeList->TreeNodes.push_back(Node);
        }
    PreviewSkelComp->Animations = AnimTree;
    ReInitAnimTree();
}

FAnimTreeEditor::~FAnimTreeEditor()
{
    // First of all, so that an undo cannot call into an editor that is half destroyed.
    GCallbackEvent().Unregister(UndoHandle);
    // The client draws through this editor: it goes first.
    ViewportClient.reset();
    if (PreviewSkelComp)
    {
        // The tree's nodes outlive the preview: they forget it.
        if (AnimTree)
        {
            TArray<UObject*> Inner;
            GetObjectsWithOuter(AnimTree, Inner, true);
            Inner.push_back(AnimTree);
            // Only nodes bound to this preview are reset; a node that is bound to another
            // component keeps its links to it.
            for (UObject* Obj : Inner)
                if (UAnimNode* Node = Cast<UAnimNode>(Obj); Node && Node->SkelComponent == PreviewSkelComp)
                {
                    Node->SkelComponent = nullptr;
                    Node->ParentNodes.clear();
                }
        }
        // The tree is the editor's, not the component's.
        PreviewSkelComp->Animations = nullptr;
        PreviewSkelComp->RemoveFromRoot();
        PreviewSkelComp->MarkPendingKill();
    }
    if (NodeList)
    {
        NodeList->RemoveFromRoot();
        NodeList->MarkPendingKill();
    }
}

void FAnimTreeEditor::SetPreviewMesh(USkeletalMesh* Mesh)
{
    // The tree is bound to the component, so a change of mesh is followed by a fresh
    // initialisation.
    PreviewSkelComp->SetSkeletalMesh(Mesh);
    ReInitAnimTree();
}

const TArray<UAnimNode*>& FAnimTreeEditor::GetTreeNodes() const
{
    return NodeList->TreeNodes;
}

void FAnimTreeEditor::AddTreeNode(UAnimNode* Node)
{
    if (!Node || HasTreeNode(Node))
        return;
    // Records the list before it changes. With an open transaction, undoing takes the node off the
    // graph again.
    NodeList->Modify();
    NodeList->TreeNodes.push_back(Node);
}

bool FAnimTreeEditor::HasTreeNode(const UAnimNode* Node) const
{
    return Node && std::find(NodeList->TreeNodes.begin(), NodeList->TreeNodes.end(), Node) !=
                       NodeList->TreeNodes.end();
}

// Makes everything derived from the node list agree with it after the list was edited or restored
// by undo or redo. Nodes back on the list lose their transient mark, nodes that left it gain one,
// and the selection drops those no longer listed.
void FAnimTreeEditor::SyncWithNodeList()
{
    std::erase(NodeList->TreeNodes, nullptr);
    // A reference goes when its node has returned to the graph or no longer exists. Nodes still
    // off the graph stay here, so that a later undo can clear their flag.
    std::erase_if(OffGraphNodes,
                  [this](const FEditorObjectRef& Ref)
                  {
                      UObject* Obj = Ref.Get();
                      if (Obj && HasTreeNode(static_cast<UAnimNode*>(Obj)))
                      {
                          Obj->ClearFlags(RF_Transient);
                          return true;
                      }
                      return !Obj;
                  });
    if (AnimTree)
    {
        TArray<UObject*> Inner;
        GetObjectsWithOuter(AnimTree, Inner, true);
        // Deleting only takes a node off the list; the object remains inside the tree for undo.
        // The transient mark keeps it out of the graph when an editor is opened on the tree later,
        // and already marked nodes are not added twice.
        for (UObject* Obj : Inner)
            if (UAnimNode* Node = Cast<UAnimNode>(Obj);
                Node && !HasTreeNode(Node) && !Node->HasAnyFlags(RF_Transient))
            {
                Node->SetFlags(RF_Transient);
                OffGraphNodes.push_back(FEditorObjectRef(Node));
            }
    }
    const size_t Before = SelectedNodes.size();
    std::erase_if(SelectedNodes, [this](UAnimNode* Node) { return !HasTreeNode(Node); });
    // Listeners hear of it only when something really left the selection.
    if (SelectedNodes.size() != Before)
        SelectionChanged();
}

void FAnimTreeEditor::AddToSelection(UAnimNode* Node)
{
    if (!Node || IsSelected(Node))
        return;
    SelectedNodes.push_back(Node);
    SelectionChanged();
}

void FAnimTreeEditor::RemoveFromSelection(UAnimNode* Node)
{
    if (std::erase(SelectedNodes, Node) > 0)
        SelectionChanged();
}

void FAnimTreeEditor::ClearSelection()
{
    if (SelectedNodes.empty())
        return;
    SelectedNodes.clear();
    SelectionChanged();
}

bool FAnimTreeEditor::IsSelected(const UAnimNode* Node) const
{
    return std::find(SelectedNodes.begin(), SelectedNodes.end(), Node) != SelectedNodes.end();
}

void FAnimTreeEditor::GetMouseInGraph(int32& OutX, int32& OutY) const
{
    const int32 MouseX = ViewportClient ? ViewportClient->GetMouseX() : 0;
    const int32 MouseY = ViewportClient ? ViewportClient->GetMouseY() : 0;
    // The inverse of the drawing transform: with an origin of 50 and zoom 0.5, mouse position 100
    // is graph position 100. The cast drops the fraction towards zero.
    OutX = int32((float(MouseX) - OriginX) / Zoom2D);
    OutY = int32((float(MouseY) - OriginY) / Zoom2D);
}

void FAnimTreeEditor::ZoomAround(float Factor, int32 X, int32 Y)
{
    const float NewZoom = Clamp(Zoom2D * Factor, MinZoom, MaxZoom);
    // The graph point under (X, Y) is worked out with the old zoom, and the origin is then moved
    // to keep it there. From origin 0 and zoom 1, a factor of 1.1 at X = 100 gives origin -10, if
    // the zoom limits allow it.
    const float GraphX = (float(X) - OriginX) / Zoom2D;
    const float GraphY = (float(Y) - OriginY) / Zoom2D;
    Zoom2D = NewZoom;
    OriginX = float(X) - GraphX * Zoom2D;
    OriginY = float(Y) - GraphY * Zoom2D;
    RedrawViewport();
}

void FAnimTreeEditor::PanView(int32 DX, int32 DY)
{
    OriginX += float(DX);
    OriginY += float(DY);
    RedrawViewport();
}

void FAnimTreeEditor::GetNodeBox(const UAnimNode* Node, int32& OutX, int32& OutY, int32& OutW,
                                 int32& OutH) const
{
    const UAnimNodeBlendBase* Blend = Cast<UAnimNodeBlendBase>(const_cast<UAnimNode*>(Node));
    // A leaf or a blend without children still gets one row, which leaves room for its input
    // connector.
    const int32 Rows = Max(Blend ? int32(Blend->Children.size()) : 0, 1);
    OutX = Node->NodePosX;
    OutY = Node->NodePosY;
    OutW = NodeWidth;
    OutH = TitleHeight + Rows * RowHeight + 4;
}

void FAnimTreeEditor::GetChildConnector(const UAnimNode* Node, int32 ChildIndex, int32& OutX,
                                        int32& OutY) const
{
    OutX = Node->NodePosX + NodeWidth;
    // The middle of the child's row. The 2 is half of the 4 units of padding that GetNodeBox adds
    // to the height.
    OutY = Node->NodePosY + TitleHeight + ChildIndex * RowHeight + RowHeight / 2 + 2;
}

void FAnimTreeEditor::GetInputConnector(const UAnimNode* Node, int32& OutX, int32& OutY) const
{
    OutX = Node->NodePosX;
    // The same height as the first child's row, whatever the number of children.
    OutY = Node->NodePosY + TitleHeight + RowHeight / 2 + 2;
}

// Opens no transaction of its own: a drag calls it many times, and MouseMove opens a single one
// around them all so that one undo reverts the whole move.
void FAnimTreeEditor::MoveSelectedNodes(int32 DX, int32 DY)
{
    for (UAnimNode* Node : SelectedNodes)
    {
        Node->Modify();
        Node->NodePosX += DX;
        Node->NodePosY += DY;
    }
    RedrawViewport();
}

void FAnimTreeEditor::BreakLinksOfSelected()
{
    if (SelectedNodes.empty())
        return;
    // Without an editor engine the edit still happens, only without undo.
    if (GEditor)
        GEditor->BeginTransaction(TEXT("BreakAllLinks"));
    for (UAnimNode* Node : GetTreeNodes())
        if (UAnimNodeBlendBase* Blend = Cast<UAnimNodeBlendBase>(Node))
            for (FAnimBlendChild& Child : Blend->Children)
                if (Child.Anim && (IsSelected(Node) || IsSelected(Child.Anim)))
                {
                    Blend->Modify();
                    Child.Anim = nullptr;
                }
    if (GEditor)
    {
        GEditor->EndTransaction();
        GEditor->MarkPackageDirty(AnimTree);
    }
    ReInitAnimTree();
    RedrawViewport();
    RefreshPropertyWindow();
}

void FAnimTreeEditor::DeleteSelectedNodes()
{
    TArray<UAnimNode*> Doomed;
    for (UAnimNode* Node : SelectedNodes)
        if (Node != AnimTree)
            Doomed.push_back(Node);
    if (Doomed.empty())
        return;
    const auto IsDoomed = [&Doomed](const UAnimNode* Node)
    { return std::find(Doomed.begin(), Doomed.end(), Node) != Doomed.end(); };
    if (GEditor)
        GEditor->BeginTransaction(TEXT("DeleteNodes"));
    // Links into doomed nodes are cleared first, so that no remaining node refers to one off the
    // graph. The doomed nodes keep their own child links, and undo restores both the list and the
    // parents.
    for (UAnimNode* Node : GetTreeNodes())
        if (UAnimNodeBlendBase* Blend = Cast<UAnimNodeBlendBase>(Node))
            for (FAnimBlendChild& Child : Blend->Children)
                if (Child.Anim && IsDoomed(Child.Anim))
                {
                    Blend->Modify();
                    Child.Anim = nullptr;
                }
    NodeList->Modify();
    std::erase_if(NodeList->TreeNodes, IsDoomed);
    if (GEditor)
    {
        GEditor->EndTransaction();
        GEditor->MarkPackageDirty(AnimTree);
    }
    // Cleared before the sync, which then finds no stale selection and does not send a notice of
    // its own; the single one follows below.
    SelectedNodes.clear();
    SyncWithNodeList();
    SelectionChanged();
    ReInitAnimTree();
    RedrawViewport();
    RefreshPropertyWindow();
}

UAnimNode* FAnimTreeEditor::CreateNewNode(UClass* Class, int32 GraphX, int32 GraphY)
{
    // A second tree inside the tree is refused, as is a class that is not an animation node.
    if (!AnimTree || !Class || !Class->IsChildOf(UAnimNode::StaticClass()) ||
        Class->IsChildOf(UAnimTree::StaticClass()))
        return nullptr;
    if (GEditor)
        GEditor->BeginTransaction(TEXT("NewNode"));
    // The tree is the node's outer, which is how the constructor and SyncWithNodeList find it
    // later.
    UAnimNode* Node = ConstructObject<UAnimNode>(Class, AnimTree, NAME_None, RF_Transactional);
    if (Node)
    {
        Node->NodePosX = GraphX;
        Node->NodePosY = GraphY;
        // The new node is initialised by hand because it is not linked to a parent yet.
        Node->InitAnim(PreviewSkelComp, AnimTree);
        // Inside the transaction: undoing the creation takes the node off the list, and the sync
        // then marks it as off the graph.
        AddTreeNode(Node);
    }
    if (GEditor)
    {
        GEditor->EndTransaction();
        if (Node)
            GEditor->MarkPackageDirty(AnimTree);
    }
    RedrawViewport();
    return Node;
}

TArray<UClass*> FAnimTreeEditor::GetNodeClasses()
{
    TArray<UClass*> Classes;
    // Leaves out the classes that cannot stand as a node in the graph: trees, abstract classes,
    // those without a constructor and the two general base classes.
    for (UClass* Class : GetRegisteredClasses())
        if (Class->IsChildOf(UAnimNode::StaticClass()) && !Class->IsChildOf(UAnimTree::StaticClass()) &&
            !Class->HasAnyClassFlags(CLASS_Abstract) && Class->ClassConstructor &&
            Class != UAnimNode::StaticClass() && Class != UAnimNodeBlendBase::StaticClass())
            Classes.push_back(Class);
    std::sort(Classes.begin(), Classes.end(),
              [](UClass* A, UClass* B) { return A->GetName().Compare(B->GetName()) < 0; });
    return Classes;
}

std::shared_ptr<FEditorMenu> FAnimTreeEditor::BuildNewNodeMenu()
{
    auto Menu = std::make_shared<FEditorMenu>();
    // The place is taken when the menu opens, because the mouse will have moved by the time an
    // entry is chosen.
    GetMouseInGraph(NewNodeGraphX, NewNodeGraphY);
    MenuNodeClasses = GetNodeClasses();
    // The command range includes both of its ends, hence the + 1. Classes beyond it get no entry,
    // and the stored list is cut to match, so a command's offset from the start is always its
    // index here.
    const int32 Count =
        Min(int32(MenuNodeClasses.size()), IDM_ANIMTREE_NEWNODE_END - IDM_ANIMTREE_NEWNODE_START + 1);
    MenuNodeClasses.resize(size_t(Count));
    for (int32 I = 0; I < Count; ++I)
        Menu->Append(IDM_ANIMTREE_NEWNODE_START + I, MenuNodeClasses[I]->GetName());
    if (GExtension)
        GExtension->ExtendNewNodeMenu(*this, *Menu);
    return Menu;
}

std::shared_ptr<FEditorMenu> FAnimTreeEditor::BuildNodeOptionsMenu()
{
    auto Menu = std::make_shared<FEditorMenu>();
    Menu->Append(IDM_ANIMTREE_BREAKALLLINKS, LocalizeUnrealEd(TEXT("BreakAllLinks")));
    Menu->AppendSeparator();
    Menu->Append(IDM_ANIMTREE_DELETENODES, LocalizeUnrealEd(TEXT("Delete")));
    if (GExtension)
        GExtension->ExtendNodeOptionsMenu(*this, *Menu);
    return Menu;
}

bool FAnimTreeEditor::OnMenuCommand(int32 Command)
{
    // The extension sees every command first and can take over even the built-in ones by returning
    // true.
    if (GExtension && GExtension->OnMenuCommand(*this, Command))
        return true;
    if (Command == IDM_ANIMTREE_BREAKALLLINKS)
    {
        BreakLinksOfSelected();
        return true;
    }
    if (Command == IDM_ANIMTREE_DELETENODES)
    {
        DeleteSelectedNodes();
        return true;
    }
    if (Command >= IDM_ANIMTREE_NEWNODE_START && Command <= IDM_ANIMTREE_NEWNODE_END)
    {
        const int32 Index = Command - IDM_ANIMTREE_NEWNODE_START;
        // A number inside the range but past the menu's entries is reported as not handled.
        if (Index >= int32(MenuNodeClasses.size()))
            return false;
        // The command counts as handled even if no node came out of it; only a successful creation
        // changes the selection.
        if (UAnimNode* Node = CreateNewNode(MenuNodeClasses[Index], NewNodeGraphX, NewNodeGraphY))
        {
            ClearSelection();
            AddToSelection(Node);
        }
        return true;
    }
    return false;
}

void FAnimTreeEditor::ReInitAnimTree()
{
    if (!PreviewSkelComp || !AnimTree)
        return;
    PreviewSkelComp->InitAnimTree();
    // If the first pass leaves the component without a tree, or the tree without its component,
    // the edited tree is put back and initialised once more.
    if (!PreviewSkelComp->Animations || !PreviewSkelComp->Animations->SkelComponent)
    {
        PreviewSkelComp->Animations = AnimTree;
        PreviewSkelComp->InitAnimTree();
    }
}

void FAnimTreeEditor::SelectNodesInBox(int32 X0, int32 Y0, int32 X1, int32 Y1, bool bAdd)
{
    // The corners come in viewport pixels and in any order, as the drag may run up or left. They
    // are sorted and converted to graph units before being compared with node boxes.
    const float MinX = (float(Min(X0, X1)) - OriginX) / Zoom2D,
                MaxX = (float(Max(X0, X1)) - OriginX) / Zoom2D;
    const float MinY = (float(Min(Y0, Y1)) - OriginY) / Zoom2D,
                MaxY = (float(Max(Y0, Y1)) - OriginY) / Zoom2D;
    TArray<UAnimNode*> InBox;
    for (UAnimNode* Node : GetTreeNodes())
    {
        int32 BX, BY, BW, BH;
        GetNodeBox(Node, BX, BY, BW, BH);
        // Touching is enough: a node need not lie wholly inside the box.
        if (float(BX) <= MaxX && float(BX + BW) >= MinX && float(BY) <= MaxY && float(BY + BH) >= MinY)
            InBox.push_back(Node);
    }
    // The list is changed directly instead of through AddToSelection, so that listeners get one
    // notice for the whole box.
    if (!bAdd)
        SelectedNodes.clear();
    for (UAnimNode* Node : InBox)
        if (!IsSelected(Node))
            SelectedNodes.push_back(Node);
    SelectionChanged();
    RedrawViewport();
}

void FAnimTreeEditor::OnUndo()
{
    // Must come first: the steps after it should see only nodes that are still on the graph.
    SyncWithNodeList();
    ReInitAnimTree();
    RedrawViewport();
    RefreshPropertyWindow();
}

// Paints back to front: background, grid, links, nodes and finally the selection box. Nodes later
// in the list cover earlier ones. Each part sets the hit proxy that mouse input will find under
// it.
void FAnimTreeEditor::DrawGraph(FViewport* Viewport, FCanvas* Canvas)
{
    const float W = float(Viewport->GetSizeX());
    const float H = float(Viewport->GetSizeY());
    Canvas->DrawTile(0.0f, 0.0f, W, H, 0.0f, 0.0f, 1.0f, 1.0f, FLinearColor(BackgroundColor), nullptr,
                     SE_BLEND_Opaque);
    const auto SX = [this](float GX) { return OriginX + GX * Zoom2D; };
    const auto SY = [this](float GY) { return OriginY + GY * Zoom2D; };

    // A grid line every 64 graph units (every 128 when zoomed far out).
    const float Step = (Zoom2D < 0.3f ? 128.0f : 64.0f) * Zoom2D;
    const FLinearColor Grid(GridColor);
    // fmod keeps the sign of the origin, so a negative one is moved up by a step to start inside
    // the view: with a step of 64, origin 100 starts at 36 and origin -10 at 54. The half pixel
    // centres the line on a pixel column.
    for (float X = std::fmod(OriginX, Step) + (OriginX < 0 ? Step : 0.0f); X < W; X += Step)
        Canvas->DrawLine(FVector2D(std::floor(X) + 0.5f, 0.0f), FVector2D(std::floor(X) + 0.5f, H), Grid);
    for (float Y = std::fmod(OriginY, Step) + (OriginY < 0 ? Step : 0.0f); Y < H; Y += Step)
        Canvas->DrawLine(FVector2D(0.0f, std::floor(Y) + 0.5f), FVector2D(W, std::floor(Y) + 0.5f), Grid);

    // Links: a curve from the parent's child connector to the child's own.
    const FLinearColor Link(LinkColor);
    for (UAnimNode* Node : GetTreeNodes())
    {
        const UAnimNodeBlendBase* Blend = Cast<UAnimNodeBlendBase>(Node);
        if (!Blend)
            continue;
        for (int32 I = 0; I < int32(Blend->Children.size()); ++I)
        {
            const UAnimNode* Child = Blend->Children[I].Anim;
            // A child that is off the graph is not drawn as a node, so a link to it would end in
            // empty space.
            if (!Child || !HasTreeNode(Child))
                continue;
            int32 X0, Y0, X1, Y1;
            GetChildConnector(Node, I, X0, Y0);
            GetInputConnector(Child, X1, Y1);
            // How far the curve's control points stand out sideways, at least 30 units so that
            // close or stacked nodes still get a visible bend. From X0 = 0 to X1 = 200 the bend is
            // 100.
            const float Bend = Max(std::fabs(float(X1 - X0)) * 0.5f, 30.0f);
            FVector2D Last(SX(float(X0)), SY(float(Y0)));
            constexpr int32 Steps = 16;
            for (int32 S = 1; S <= Steps; ++S)
            {
                const float T = float(S) / Steps, U = 1.0f - T;
                // A cubic Bezier curve in 16 straight pieces. Its control points share the height
                // of their end points, so the link leaves and arrives horizontally.
                const float GX = U * U * U * X0 + 3 * U * U * T * (X0 + Bend) + 3 * U * T * T * (X1 - Bend) +
                                 T * T * T * X1;
                const float GY = U * U * U * Y0 + 3 * U * U * T * Y0 + 3 * U * T * T * Y1 + T * T * T * Y1;
                const FVector2D Next(SX(GX), SY(GY));
                Canvas->DrawLine(Last, Next, Link);
                Last = Next;
            }
        }
    }

    const UFont* Font = GEngine ? GEngine->SmallFont : nullptr;
    const FLinearColor Black(0.0f, 0.0f, 0.0f, 1.0f);
    const FLinearColor Body(FColor(150, 150, 150, 255));
    const FLinearColor Text(1.0f, 1.0f, 1.0f, 1.0f);
    const FLinearColor DarkText(FColor(20, 20, 20, 255));
    const float C = float(ConnectorSize) * Zoom2D;
    for (UAnimNode* Node : GetTreeNodes())
    {
        int32 BX, BY, BW, BH;
        GetNodeBox(Node, BX, BY, BW, BH);
        const float X = SX(float(BX)), Y = SY(float(BY));
        const float NW = float(BW) * Zoom2D, NH = float(BH) * Zoom2D;
        Canvas->SetHitProxy(new HAnimTreeEdNode(Node));
        // The frame is a larger tile beneath the node, with 2 pixels left showing around it; the
        // black outline next covers the inner one of them.
        if (IsSelected(Node))
            Canvas->DrawTile(X - 2.0f, Y - 2.0f, NW + 4.0f, NH + 4.0f, 0, 0, 1, 1,
                             FLinearColor(SelectedColor), nullptr, SE_BLEND_Opaque);
        Canvas->DrawTile(X - 1.0f, Y - 1.0f, NW + 2.0f, NH + 2.0f, 0, 0, 1, 1, Black, nullptr,
                         SE_BLEND_Opaque);
        Canvas->DrawTile(X, Y, NW, float(TitleHeight) * Zoom2D, 0, 0, 1, 1, TitleColor(Node), nullptr,
                         SE_BLEND_Opaque);
        Canvas->DrawTile(X, Y + float(TitleHeight) * Zoom2D, NW, NH - float(TitleHeight) * Zoom2D, 0, 0, 1, 1,
                         Body, nullptr, SE_BLEND_Opaque);
        if (Font && Zoom2D >= 0.5f)
        {
            float TW, TH;
            // Height is measured on a fixed letter, so titles sit on the same line whatever
            // characters they contain. Below half zoom text is left out altogether.
            MeasureCanvasString(TEXT("A"), Font, Zoom2D, Zoom2D, TW, TH);
            DrawCanvasTextClipped(Canvas, X + 4.0f * Zoom2D, Y + (float(TitleHeight) * Zoom2D - TH) * 0.5f,
                                  NodeTitle(Node), Font, Text, Zoom2D, Zoom2D, X + NW - 2.0f);
        }
        // The node's own connector (not on the tree: nothing feeds it).
        if (!Node->IsA<UAnimTree>())
        {
            int32 CX, CY;
            GetInputConnector(Node, CX, CY);
            Canvas->SetHitProxy(new HAnimTreeEdConnector(Node, INDEX_NONE));
            // Lies wholly to the left of the node's box, while child connectors lie to the right,
            // so the body does not cover either.
            Canvas->DrawTile(SX(float(CX)) - C, SY(float(CY)) - C * 0.5f, C, C, 0, 0, 1, 1, Black, nullptr,
                             SE_BLEND_Opaque);
        }
        if (const UAnimNodeBlendBase* Blend = Cast<UAnimNodeBlendBase>(Node))
            for (int32 I = 0; I < int32(Blend->Children.size()); ++I)
            {
                int32 CX, CY;
                GetChildConnector(Node, I, CX, CY);
                Canvas->SetHitProxy(new HAnimTreeEdConnector(Node, I));
                Canvas->DrawTile(SX(float(CX)), SY(float(CY)) - C * 0.5f, C, C, 0, 0, 1, 1, Black, nullptr,
                                 SE_BLEND_Opaque);
                // Back to the node's proxy: a click on the child's name should pick the node, not
                // the connector.
                Canvas->SetHitProxy(new HAnimTreeEdNode(Node));
                if (Font && Zoom2D >= 0.5f)
                {
                    const FString Name = Blend->Children[I].Name.ToString();
                    float TW, TH;
                    MeasureCanvasString(Name, Font, Zoom2D, Zoom2D, TW, TH);
                    DrawCanvasString(Canvas, SX(float(CX)) - TW - 4.0f * Zoom2D, SY(float(CY)) - TH * 0.5f,
                                     Name, Font, DarkText, Zoom2D, Zoom2D);
                }
            }
        Canvas->SetHitProxy(nullptr);
    }

    // The box is kept in viewport pixels and therefore drawn without origin or zoom.
    if (ViewportClient && ViewportClient->bBoxSelecting && ViewportClient->DistanceDragged > 0)
    {
        const FAnimTreeEdViewportClient& VC = *ViewportClient;
        const float X0 = float(Min(VC.BoxStartX, VC.BoxEndX)), Y0 = float(Min(VC.BoxStartY, VC.BoxEndY));
        const float X1 = float(Max(VC.BoxStartX, VC.BoxEndX)), Y1 = float(Max(VC.BoxStartY, VC.BoxEndY));
        Canvas->DrawBox(FVector2D(X0, Y0), FVector2D(X1 - X0, Y1 - Y0), FLinearColor(SelectedColor));
    }
}

// ---------------------------------------------------------------------------
// The viewport client

FAnimTreeEdViewportClient::FAnimTreeEdViewportClient(FAnimTreeEditor* InEditor) : Editor(InEditor)
{
    bDrawAxes = false;
    ShowFlags = 0;
}

void FAnimTreeEdViewportClient::Draw(FViewport* InViewport, FCanvas* Canvas)
{
    if (!BeginDrawFrame(InViewport, Canvas))
        return;
    if (Editor)
        Editor->DrawGraph(InViewport, Canvas);
    // DrawGraph's hit targets are handed over only once the frame is complete, as NodeAt relies on
    // them for later mouse input.
    Canvas->SetHitProxy(nullptr);
    TakeCanvasHitRecords(*Canvas);
}

void FAnimTreeEdViewportClient::SetMousePosition(int32 X, int32 Y)
{
    MouseX = X;
    MouseY = Y;
    // The viewport must be told as well, because InputKey reads the position back from it.
    if (Viewport)
        Viewport->SetMousePosition(X, Y);
}

UAnimNode* FAnimTreeEdViewportClient::NodeAt(int32 X, int32 Y) const
{
    // The reference keeps the proxy alive during the casts. A connector counts as its node, so
    // pressing on one selects or drags that node.
    const FHitProxyRef HitRef(GetHitProxyAt(X, Y));
    HHitProxy* Hit = HitRef.GetReference();
    if (auto* NodeHit = dynamic_cast<HAnimTreeEdNode*>(Hit))
        return NodeHit->Node;
    if (auto* Conn = dynamic_cast<HAnimTreeEdConnector*>(Hit))
        return Conn->Node;
    return nullptr;
}

bool FAnimTreeEdViewportClient::InputKey(FViewport* InViewport, int32 /*ControllerId*/, FName Key,
                                         EInputEvent Event, float /*AmountDepressed*/, bool /*bGamepad*/)
{
    if (InViewport)
    {
        Viewport = InViewport;
        MouseX = InViewport->GetMouseX();
        MouseY = InViewport->GetMouseY();
    }
    const FEditorInputKeys& K = EditorInputKeys();
    if (Key == K.LeftControl || Key == K.RightControl)
    {
        // Followed even without an editor. Any event but a release, repeats included, means the
        // key is down.
        bCtrlDown = Event != EInputEvent::Released;
        return true;
    }
    if (!Editor)
        return false;
    FAnimTreeEditor& Ed = *Editor;

    if (Key == K.LeftMouseButton && Event == EInputEvent::Pressed)
    {
        UAnimNode* Node = NodeAt(MouseX, MouseY);
        bDraggingNodes = false;
        if (Node)
        {
            if (bCtrlDown)
            {
                if (Ed.IsSelected(Node))
                    Ed.RemoveFromSelection(Node);
                else
                    Ed.AddToSelection(Node);
            }
            else if (!Ed.IsSelected(Node))
            {
                Ed.ClearSelection();
                Ed.AddToSelection(Node);
            }
            // A control press that has just deselected the node starts no drag.
            bDraggingNodes = Ed.IsSelected(Node);
        }
        bBoxSelecting = !Node;
        BoxStartX = BoxEndX = MouseX;
        BoxStartY = BoxEndY = MouseY;
        bMouseDown = true;
        bMoved = false;
        // Each press starts the count anew; both buttons share it to tell a click from a drag.
        DistanceDragged = 0;
        OldMouseX = MouseX;
        OldMouseY = MouseY;
        Ed.RedrawViewport();
        return true;
    }
    if (Key == K.LeftMouseButton && Event == EInputEvent::Released)
    {
        // bMoved is set only where MouseMove opens the transaction, so this ends it exactly once.
        // A press without movement has none to end.
        if (bMoved && GEditor)
            GEditor->EndTransaction();
        if (bMoved)
        {
            if (GEditor)
                GEditor->MarkPackageDirty(Ed.GetAnimTree());
            Ed.RefreshPropertyWindow();
        }
        if (bBoxSelecting)
        {
            // A click on empty space lets go of the selection.
            if (DistanceDragged >= ClickTravel)
                Ed.SelectNodesInBox(BoxStartX, BoxStartY, BoxEndX, BoxEndY, bCtrlDown);
            else if (!bCtrlDown)
                Ed.ClearSelection();
        }
        bMouseDown = bDraggingNodes = bBoxSelecting = bMoved = false;
        Ed.RedrawViewport();
        return true;
    }
    if (Key == K.RightMouseButton && Event == EInputEvent::Pressed)
    {
        bRightDown = true;
        DistanceDragged = 0;
        OldMouseX = MouseX;
        OldMouseY = MouseY;
        return true;
    }
    if (Key == K.RightMouseButton && Event == EInputEvent::Released)
    {
        bRightDown = false;
        // The right button both pans and opens menus, so a menu appears only if the mouse hardly
        // moved.
        if (DistanceDragged >= ClickTravel)
            return true; // the view was moved
        UAnimNode* Node = NodeAt(MouseX, MouseY);
        if (Node)
        {
            // The menu's commands act on the selection, so an unselected node under the mouse
            // becomes the whole selection first.
            if (!Ed.IsSelected(Node))
            {
                Ed.ClearSelection();
                Ed.AddToSelection(Node);
                Ed.RedrawViewport();
            }
            Ed.ShowMenu(Ed.BuildNodeOptionsMenu());
        }
        else
            Ed.ShowMenu(Ed.BuildNewNodeMenu());
        return true;
    }
    if ((Key == K.MouseScrollUp || Key == K.MouseScrollDown) && Event == EInputEvent::Pressed)
    {
        // The two factors are inverses: one notch up and one down return to the same zoom, unless
        // a limit was reached.
        Ed.ZoomAround(Key == K.MouseScrollUp ? 1.1f : 1.0f / 1.1f, MouseX, MouseY);
        return true;
    }
    if (Key == K.Delete && Event == EInputEvent::Pressed)
    {
        Ed.DeleteSelectedNodes();
        return true;
    }
    // Refused while the left button is down, because a drag may have a transaction open.
    if (bCtrlDown && (Key == K.Z || Key == K.Y) && Event == EInputEvent::Pressed && !bMouseDown)
    {
        if (GEditor)
            Key == K.Z ? GEditor->Undo() : GEditor->Redo();
        return true;
    }
    return false;
}

void FAnimTreeEdViewportClient::MouseMove(FViewport* InViewport, int32 X, int32 Y)
{
    if (InViewport)
    {
        Viewport = InViewport;
        InViewport->SetMousePosition(X, Y);
    }
    MouseX = X;
    MouseY = Y;
    // The position is remembered in any case, since zooming and the menus use it without a button
    // held.
    if (!Editor || (!bMouseDown && !bRightDown))
        return;
    FAnimTreeEditor& Ed = *Editor;
    const int32 DX = X - OldMouseX;
    const int32 DY = Y - OldMouseY;
    // Adds up the path travelled rather than the distance from the start, so going out and back
    // still counts as a drag.
    DistanceDragged += Abs(DX) + Abs(DY);
    if (bMouseDown && bBoxSelecting)
    {
        BoxEndX = X;
        BoxEndY = Y;
        OldMouseX = X;
        OldMouseY = Y;
        Ed.RedrawViewport();
        return;
    }
    if (bMouseDown && bDraggingNodes)
    {
        // Whole graph units only: the rest waits for the next move.
        const int32 GX = int32(float(DX) / Ed.Zoom2D);
        const int32 GY = int32(float(DY) / Ed.Zoom2D);
        // OldMouseX and OldMouseY stay as they are, so small movements add up until they make a
        // whole graph unit.
        if (GX == 0 && GY == 0)
            return;
        // Opened at the first real movement, so a plain click leaves no empty entry in the undo
        // history.
        if (!bMoved)
        {
            if (GEditor)
                GEditor->BeginTransaction(TEXT("MoveNodes"));
            bMoved = true;
        }
        Ed.MoveSelectedNodes(GX, GY);
        // Advances only by the pixels that were used. At zoom 2 a move of 3 pixels shifts the node
        // by 1 unit, uses 2 pixels and leaves 1 for the next move.
        OldMouseX += int32(std::lround(float(GX) * Ed.Zoom2D));
        OldMouseY += int32(std::lround(float(GY) * Ed.Zoom2D));
        return;
    }
    // Also reached when the left button is down without a drag or box; then only the position is
    // brought up to date.
    OldMouseX = X;
    OldMouseY = Y;
    if (bRightDown)
        Ed.PanView(DX, DY);
}
