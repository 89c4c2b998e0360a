// The static mesh editor's logic without windows: the preview of one LOD of
// a static mesh, drawn on the viewport's canvas.
#pragma once

#include "Platform/Editor/EditorViewportClient.h"
#include "Platform/Editor/Transactor.h"

class UStaticMesh;

// Draws one LOD of a static mesh with flat shading (the vertex colours lit
// from the eye's upper left, faces turned away left out, nearer faces over
// farther) and its edges, then the world axes. The camera looks down on the
// mesh from the front left at a distance that fits the LOD's bounds.
class FStaticMeshEditorViewportClient : public FEditorLevelViewportClient
{
public:
    FStaticMeshEditorViewportClient();

    void Draw(FViewport* InViewport, FCanvas* Canvas) override;
    // The editor's camera moves; a moved camera is no longer framed again
    // when the view changes size.
    bool InputKey(FViewport* InViewport, int32 ControllerId, FName Key, EInputEvent Event,
                  float AmountDepressed = 1.0f, bool bGamepad = false) override;
    bool InputAxis(FViewport* InViewport, int32 ControllerId, FName Key, float Delta, float DeltaTime,
                   bool bGamepad = false) override;

    // The mesh shown (null: nothing); shows LOD 0 and frames the camera on it.
    void SetMesh(UStaticMesh* Mesh);
    UStaticMesh* GetMesh() const;
    // The LOD shown, clamped to the mesh's LODs; frames the camera on it.
    void SetLODIndex(int32 LODIndex);
    int32 GetLODIndex() const { return LODIndex; }
    // Frames the camera on the LOD shown, at the next frame (it needs the
    // view's size).
    void FrameMesh();

    // How many faces the last frame drew (those turned away left out).
    int32 GetDrawnTriangles() const { return DrawnTriangles; }

    FLinearColor EdgeColor{0.1f, 0.1f, 0.1f, 1.0f};
    bool bDrawEdges = true;

private:
    void FrameMeshInView(int32 SizeX, int32 SizeY);

    FEditorObjectRef MeshRef;
    bool bFrameOnDraw = true;
    bool bAutoFramed = false;
    int32 FramedSizeX = 0;
    int32 FramedSizeY = 0;
    int32 LODIndex = 0;
    int32 DrawnTriangles = 0;
};
