// The animation-tree editor's logic: the nodes of a UAnimTree drawn as
// boxes on a graph (title bar, the node's own connector on the left, one
// connector per child on the right) with their child links, a selection,
// the graph's origin and zoom, dragging nodes and the view, and the two
// right-click menus as data. No window here: WxAnimTreeEditor derives from
// FAnimTreeEditor and supplies the menus, the redraw and the property window.
#pragma once

#include "Platform/Editor/EditorMenu.h"
#include "Platform/Editor/EditorViewportClient.h"
#include "Platform/Editor/Transactor.h"

#include <memory>

class UAnimNode;
class UAnimTree;
class USkeletalMesh;
class USkeletalMeshComponent;
class FAnimTreeEditor;

// The engine's command ids of the graph's menus.
enum EAnimTreeEditorCommand : int32
{
    IDM_ANIMTREE_BREAKALLLINKS = 11580, // node menu: clear the selected nodes' links
    IDM_ANIMTREE_DELETENODES = 11581,   // node menu: delete the selected nodes
    IDM_ANIMTREE_NEWNODE_START = 11600, // 11600 + n: a node of the n-th class of GetNodeClasses
    IDM_ANIMTREE_NEWNODE_END = 11699,
};

// The nodes the editor shows, as an object so that the undo buffer can put
// the list back (a paste undone takes its nodes out again).
class UAnimTreeEditorNodes : public UObject
{
    DECLARE_CLASS(UAnimTreeEditorNodes, UObject, CLASS_None, Editor)
public:
    static void StaticRegisterProperties(UClass*);
    TArray<UAnimNode*> TreeNodes;
};

// Hit proxies of the graph: a node's box, and one of its connectors
// (ChildIndex INDEX_NONE: the node's own connector on the left).
struct HAnimTreeEdNode : HHitProxy
{
    explicit HAnimTreeEdNode(UAnimNode* InNode) : Node(InNode) {}
    UAnimNode* Node;
};
struct HAnimTreeEdConnector : HHitProxy
{
    HAnimTreeEdConnector(UAnimNode* InNode, int32 InChild) : Node(InNode), ChildIndex(InChild) {}
    UAnimNode* Node;
    int32 ChildIndex;
};

// What the game adds to the editor: items of the two menus and their
// commands. One extension is installed at a time.
class FAnimTreeEditorExtension
{
public:
    virtual ~FAnimTreeEditorExtension() = default;
    virtual void ExtendNewNodeMenu(FAnimTreeEditor& /*Editor*/, FEditorMenu& /*Menu*/) {}
    virtual void ExtendNodeOptionsMenu(FAnimTreeEditor& /*Editor*/, FEditorMenu& /*Menu*/) {}
    // True when it ran the command.
    virtual bool OnMenuCommand(FAnimTreeEditor& /*Editor*/, int32 /*Command*/) { return false; }
};
// Installs the extension (null removes it); the caller keeps it alive.
void SetAnimTreeEditorExtension(FAnimTreeEditorExtension* Extension);
FAnimTreeEditorExtension* GetAnimTreeEditorExtension();

// The graph view's viewport client: draws through its editor and turns the
// mouse and keys into its edits.
class FAnimTreeEdViewportClient : public FEditorLevelViewportClient
{
public:
    explicit FAnimTreeEdViewportClient(FAnimTreeEditor* InEditor);

    void Draw(FViewport* InViewport, FCanvas* Canvas) override;
    bool InputKey(FViewport* InViewport, int32 ControllerId, FName Key, EInputEvent Event,
                  float AmountDepressed = 1.0f, bool bGamepad = false) override;
    void MouseMove(FViewport* InViewport, int32 X, int32 Y) override;
    void Tick(float /*DeltaSeconds*/) override {}

    bool IsCtrlDown() const { return bCtrlDown; }
    // The last recorded mouse position in the view (pixels).
    int32 GetMouseX() const { return MouseX; }
    int32 GetMouseY() const { return MouseY; }
    void SetMousePosition(int32 X, int32 Y);

    FAnimTreeEditor* Editor;
    // A left press on a node drags the selected nodes; on empty space it
    // draws a selection box. A right drag moves the view; a right click
    // opens the menu of what lies under the mouse.
    bool bMouseDown = false;
    bool bRightDown = false;
    bool bDraggingNodes = false;
    bool bBoxSelecting = false;
    bool bMoved = false; // the drag moved nodes (transaction open)
    int32 DistanceDragged = 0;
    int32 BoxStartX = 0, BoxStartY = 0, BoxEndX = 0, BoxEndY = 0;

private:
    // The node under the pixel: its box or one of its connectors; null for none.
    UAnimNode* NodeAt(int32 X, int32 Y) const;

    int32 MouseX = 0;
    int32 MouseY = 0;
    int32 OldMouseX = 0;
    int32 OldMouseY = 0;
    bool bCtrlDown = false;
};

class FAnimTreeEditor
{
public:
    // Node boxes, in graph units.
    static constexpr int32 NodeWidth = 140;
    static constexpr int32 TitleHeight = 18;
    static constexpr int32 RowHeight = 16;
    static constexpr int32 ConnectorSize = 8;
    static constexpr float MinZoom = 0.1f;
    static constexpr float MaxZoom = 2.0f;

    // Shows Tree's nodes: the tree and every node inside it that is saved
    // with it, in object order. The preview component plays the tree itself.
    explicit FAnimTreeEditor(UAnimTree* InTree);
    virtual ~FAnimTreeEditor();
    FAnimTreeEditor(const FAnimTreeEditor&) = delete;
    FAnimTreeEditor& operator=(const FAnimTreeEditor&) = delete;

    UAnimTree* GetAnimTree() const { return AnimTree; }
    USkeletalMeshComponent* GetPreviewComponent() const { return PreviewSkelComp; }
    void SetPreviewMesh(USkeletalMesh* Mesh);

    // The nodes shown (the tree first); AddTreeNode appends one (recorded
    // for undo when a transaction is open).
    const TArray<UAnimNode*>& GetTreeNodes() const;
    void AddTreeNode(UAnimNode* Node);
    bool HasTreeNode(const UAnimNode* Node) const;
    UAnimTreeEditorNodes* GetNodeList() const { return NodeList; }
    // After the node list changed (a delete, an undo): nodes no longer shown
    // leave the selection and are not saved with the tree (they are marked
    // transient until they are shown again), so a deleted node does not come
    // back when the tree is opened next.
    void SyncWithNodeList();

    // The selection, in selection order.
    const TArray<UAnimNode*>& GetSelectedNodes() const { return SelectedNodes; }
    void AddToSelection(UAnimNode* Node);
    void RemoveFromSelection(UAnimNode* Node);
    void ClearSelection();
    bool IsSelected(const UAnimNode* Node) const;
    // The selection changed (the property window shows the first node).
    virtual void SelectionChanged() {}

    // The view: screen = origin + graph * zoom (the origin in pixels; not
    // whole after a zoom, so that zooming in and out does not drift).
    float OriginX = 0.0f;
    float OriginY = 0.0f;
    float Zoom2D = 1.0f;
    // The viewport's last mouse position in graph units (truncated).
    void GetMouseInGraph(int32& OutX, int32& OutY) const;
    // Zooms by Factor (clamped to MinZoom..MaxZoom) keeping the graph point
    // under the screen point (X, Y) in place.
    void ZoomAround(float Factor, int32 X, int32 Y);
    void PanView(int32 DX, int32 DY);

    // Node boxes in graph units; a child connector's and the node's own
    // connector's centre.
    void GetNodeBox(const UAnimNode* Node, int32& OutX, int32& OutY, int32& OutW, int32& OutH) const;
    void GetChildConnector(const UAnimNode* Node, int32 ChildIndex, int32& OutX, int32& OutY) const;
    void GetInputConnector(const UAnimNode* Node, int32& OutX, int32& OutY) const;

    // Edits, each one transaction.
    void MoveSelectedNodes(int32 DX, int32 DY);
    // The selected nodes' child links, and the links of other nodes to them.
    void BreakLinksOfSelected();
    // Takes the selected nodes (never the tree) off the graph and clears
    // every link to them.
    void DeleteSelectedNodes();
    // A new node of Class (a node class of GetNodeClasses) at the graph point.
    UAnimNode* CreateNewNode(UClass* Class, int32 GraphX, int32 GraphY);

    // The node classes the new-node menu offers: every class below
    // UAnimNode that can be made, except the tree itself, by name.
    static TArray<UClass*> GetNodeClasses();

    // The menus: over empty space, and over the selected nodes.
    std::shared_ptr<FEditorMenu> BuildNewNodeMenu();
    std::shared_ptr<FEditorMenu> BuildNodeOptionsMenu();
    // Runs a menu command (the extension's first); false when none is that.
    virtual bool OnMenuCommand(int32 Command);

    // Binds the tree to the preview component again after its nodes changed;
    // when the component lost the tree it gets the edited tree back.
    void ReInitAnimTree();

    // What a window supplies: a redraw, the property window read again, a
    // menu shown at the mouse.
    virtual void RedrawViewport() { ++RedrawCount; }
    virtual void RefreshPropertyWindow() { ++PropertyRefreshCount; }
    virtual void ShowMenu(std::shared_ptr<FEditorMenu> Menu) { LastMenu = std::move(Menu); }

    // After an undo or redo: nodes taken off the graph leave the selection,
    // the tree is bound again and the window refreshed.
    void OnUndo();

    // Selects the nodes whose boxes meet the screen rectangle (in node order),
    // after letting go of the others unless bAdd.
    void SelectNodesInBox(int32 X0, int32 Y0, int32 X1, int32 Y1, bool bAdd);

    // The graph: background, links, then the nodes (selected ones outlined).
    virtual void DrawGraph(FViewport* Viewport, FCanvas* Canvas);

    std::unique_ptr<FAnimTreeEdViewportClient> ViewportClient;

    FColor BackgroundColor{64, 64, 64, 255};
    FColor GridColor{72, 72, 72, 255};
    FColor LinkColor{220, 220, 220, 255};
    FColor SelectedColor{255, 255, 0, 255};

    // Headless record of what the window would do.
    int32 RedrawCount = 0;
    int32 PropertyRefreshCount = 0;
    std::shared_ptr<FEditorMenu> LastMenu;

protected:
    UAnimTree* AnimTree = nullptr;
    USkeletalMeshComponent* PreviewSkelComp = nullptr;
    UAnimTreeEditorNodes* NodeList = nullptr;
    TArray<UAnimNode*> SelectedNodes;
    TArray<UClass*> MenuNodeClasses; // of the last new-node menu
    int32 NewNodeGraphX = 0;         // where the last new-node menu opened
    int32 NewNodeGraphY = 0;
    int32 UndoHandle = 0;
    // The nodes this editor marked transient because they left the graph.
    TArray<FEditorObjectRef> OffGraphNodes;
};
