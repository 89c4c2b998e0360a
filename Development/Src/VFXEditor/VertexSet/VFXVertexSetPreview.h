// The vertex set editor's preview without windows: the set's static mesh in
// a scene of its own with every vertex of its first LOD drawn as a point
// that can be picked, by click, Ctrl-click, Shift-box or Ctrl+9.
#pragma once

#include "Platform/Editor/EditorViewportClient.h"
#include "Platform/Editor/Transactor.h"
#include "Platform/Engine/PrimitiveComponent.h"

#include <memory>

class FScene;
class UDirectionalLightComponent;
class UStaticMesh;
class UStaticMeshComponent;
class UVFXVertexSet;
class WxVFXVertexSetEditor;
class FVFXVertexSetEditorPreviewViewportClient;

// One vertex of the mesh's first LOD: whether it is picked, and the weight
// a list entry of it carries.
struct FVFXVertexPick
{
    int32 bSelected = 0;
    int32 VertexIndex = 0;
    int32 Weight = 1;
};

class HVFXVertexHit : public HHitProxy
{
public:
    explicit HVFXVertexHit(int32 InVertexIndex) : VertexIndex(InVertexIndex) {}
    const int32 VertexIndex;
};

// Where the preview tells the editor the picks changed.
class FVFXVertexSetListHost
{
public:
    virtual ~FVFXVertexSetListHost() = default;
    // The selection list made again from the vertex table's picks.
    virtual void RefreshSelectionList() = 0;
};

// Draws the vertex points of the preview's mesh.
class UVFXVertexSetPreviewComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(UVFXVertexSetPreviewComponent, UPrimitiveComponent, CLASS_None, VFXEditor)
public:
    // Each vertex of the mesh's first LOD at its place in the world, size 8,
    // orange when picked and white otherwise, each under its HVFXVertexHit.
    void DrawVertices(const FSceneView* View, FPrimitiveDrawInterface* PDI, FCanvas* Canvas) const;

    WxVFXVertexSetEditor* VertexSetEditor = nullptr;
    FVFXVertexSetEditorPreviewViewportClient* Client = nullptr;
};

class FVFXVertexSetEditorPreviewViewportClient : public FEditorLevelViewportClient
{
public:
    // Host hears of pick changes (may be null); Editor is kept for the
    // vertex component.
    FVFXVertexSetEditorPreviewViewportClient(UVFXVertexSet* InVertexSet, FVFXVertexSetListHost* InHost,
                                             WxVFXVertexSetEditor* InEditor = nullptr);
    ~FVFXVertexSetEditorPreviewViewportClient() override;
    FVFXVertexSetEditorPreviewViewportClient(const FVFXVertexSetEditorPreviewViewportClient&) = delete;
    FVFXVertexSetEditorPreviewViewportClient&
    operator=(const FVFXVertexSetEditorPreviewViewportClient&) = delete;

    void Draw(FViewport* InViewport, FCanvas* Canvas) override;
    bool InputKey(FViewport* InViewport, int32 ControllerId, FName Key, EInputEvent Event,
                  float AmountDepressed = 1.0f, bool bGamepad = false) override;
    bool InputAxis(FViewport* InViewport, int32 ControllerId, FName Key, float Delta, float DeltaTime,
                   bool bGamepad = false) override;
    void MouseMove(FViewport* /*InViewport*/, int32 /*X*/, int32 /*Y*/) override {}

    // The grid, then the vertex points.
    void DrawElements(const FSceneView* View, FPrimitiveDrawInterface* PDI, FCanvas* Canvas);

    // One record per vertex of the component's mesh's first LOD: {0, i, 1}.
    static TArray<FVFXVertexPick> BuildVertexTable(const UStaticMeshComponent* Component);
    void ClearVertexSelection();
    void SelectAllVertices();
    void RefreshSelectionList();

    // The set's mesh (the default preview mesh when it has none) shown
    // again with the set's scale, and the vertex table built anew.
    void MeshChanged();
    // The mesh placed again with the set's scale.
    void UpdateMeshTransform();
    // The place of vertex I in the world; false for no such vertex.
    bool GetVertexPosition(int32 I, FVector& Out) const;

    UVFXVertexSet* GetVertexSet() const { return VertexSet; }
    UStaticMeshComponent* GetMeshComponent() const { return MeshComponent; }
    UVFXVertexSetPreviewComponent* GetPreviewComponent() const { return PreviewComponent; }
    FScene* GetPreviewScene() const { return PreviewScene.get(); }
    TArray<FVFXVertexPick>& GetVertexTable() { return VertexTable; }
    const TArray<FVFXVertexPick>& GetVertexTable() const { return VertexTable; }
    FVFXVertexPick* GetVertexRecord(int32 I)
    {
        return I >= 0 && size_t(I) < VertexTable.size() ? &VertexTable[size_t(I)] : nullptr;
    }

    // Box selection, in viewport pixels.
    int32 bMouseDown = 0;
    int32 bBoxSelecting = 0;
    int32 BoxStartX = 0, BoxStartY = 0, BoxEndX = 0, BoxEndY = 0;

private:
    // Selects or (bToggle) toggles vertex I.
    void Pick(int32 I, bool bToggle);

    UVFXVertexSet* VertexSet = nullptr;
    FVFXVertexSetListHost* Host = nullptr;
    std::unique_ptr<FScene> PreviewScene;
    UDirectionalLightComponent* Light = nullptr;
    UStaticMeshComponent* MeshComponent = nullptr;
    UVFXVertexSetPreviewComponent* PreviewComponent = nullptr;
    FEditorObjectRef LightRef, MeshRef, PreviewRef;
    TArray<FVFXVertexPick> VertexTable;
    // Shift and Ctrl, each side (the viewport keeps no key state).
    bool bShiftHeld[2] = {false, false};
    bool bCtrlHeld[2] = {false, false};
};

// The mesh shown when the set has none.
inline constexpr const TCHAR* VFXVertexSetDefaultPreviewMesh = TEXT("EditorMeshes.Cascade.TexPropSphere");

// The editor's place in "WindowPosManager" / "VFXVertexSetEditor":
// "x,y,width,height,sash,0,0,0".
struct FVFXVertexSetEditorPlacement
{
    int32 X = 128, Y = 128, Width = 1024, Height = 720, SashPosition = 300;

    // The stored value read over the defaults; false (nothing changed) when
    // it has four values or fewer, or a width or height below 1.
    bool Parse(const FString& Value);
    FString Format() const;
    void Load();
    void Save() const;
};
