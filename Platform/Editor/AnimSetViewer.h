// The AnimSet viewer's logic without windows: the preview of the selected
// skeletal mesh in a scene of its own with its sockets drawn on it, and the
// viewer's settings in the editor ini section "AnimSetViewer".
#pragma once

#include "Platform/Editor/EditorViewportClient.h"
#include "Platform/Editor/Transactor.h"
#include "Platform/Engine/SkeletalMesh.h"

#include <memory>

class FScene;
class UDirectionalLightComponent;
class USkeletalMeshComponent;

// The viewer's config section in the editor ini.
inline constexpr const TCHAR* AnimSetViewerSection = TEXT("AnimSetViewer");

// Draws one skeletal mesh in the reference pose, lit from the front, with a
// small axis cross at each socket (the selected socket in yellow) over the
// floor grid. The camera looks at the mesh from the front (+X towards the
// eye) at a distance that fits its bounds.
class FAnimSetViewerPreviewClient : public FEditorLevelViewportClient
{
public:
    FAnimSetViewerPreviewClient();
    ~FAnimSetViewerPreviewClient() override;
    FAnimSetViewerPreviewClient(const FAnimSetViewerPreviewClient&) = delete;
    FAnimSetViewerPreviewClient& operator=(const FAnimSetViewerPreviewClient&) = delete;

    void Draw(FViewport* InViewport, FCanvas* Canvas) override;

    // The mesh shown (null: the grid alone); the camera is framed on it.
    void SetPreviewMesh(USkeletalMesh* Mesh);
    USkeletalMesh* GetPreviewMesh() const;
    USkeletalMeshComponent* GetPreviewComponent() const { return Component; }
    // After the mesh's sockets changed (the crosses are read each frame; the
    // selection is dropped when it no longer names a socket).
    void SocketsChanged();

    // The socket drawn highlighted: an index into the mesh's socket list,
    // INDEX_NONE for none.
    void SetSelectedSocket(int32 Index);
    int32 GetSelectedSocket() const { return SelectedSocket; }

    // The mesh-space places of the sockets, in list order (the bone's place
    // in the reference pose times the socket's own; the identity for a
    // socket whose bone is missing).
    TArray<FMatrix> GetSocketMatrices() const;

    // Half the length of a socket cross's arms.
    float SocketCrossSize = 6.0f;

private:
    void FrameMesh();

    std::unique_ptr<FScene> Scene;
    USkeletalMeshComponent* Component = nullptr;
    UDirectionalLightComponent* Light = nullptr;
    // Whether they are still there when the client goes.
    FEditorObjectRef ComponentRef;
    FEditorObjectRef LightRef;
    int32 SelectedSocket = INDEX_NONE;
};

// The viewer's window places and sizes in section "AnimSetViewer": the
// frame ("PosX", "PosY", "SizeX", "SizeY"), the split between the preview
// and the side panel ("SplitterPos"), and the socket manager's frame
// ("SocketMgrPosX" ...). Values that are missing or not usable leave the
// given defaults.
struct FAnimSetViewerSettings
{
    int32 PosX = 64, PosY = 64, SizeX = 800, SizeY = 600;
    int32 SplitterPos = 560;
    int32 SocketMgrPosX = 880, SocketMgrPosY = 64, SocketMgrSizeX = 360, SocketMgrSizeY = 480;

    void Load();
    void Save() const;
};
