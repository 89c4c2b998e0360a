// The sprite texture preview without its window: the selected sprite's
// texture at 1 to 3 times its size under an optional grid, the UV
// rectangles of the keys selected on the time line with corner handles for
// the first of them, handle selection by click and box, Ctrl-drags of the
// selected corners in snap steps, and the snapped rectangle that becomes a
// new key. FVFXSpriteTexturePreviewClient is the viewport client; the wx
// frame (WxVFXSpriteSetTexturePreview) and the tests derive from it and
// supply the sprite set editor's selection, the window fitting and the
// mouse capture.
#pragma once

#include "Platform/Editor/EditorViewportClient.h"
#include "Platform/Render/Canvas.h"

#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteSetTimeLine.h"

class UTexture;
class UVFXSpriteInfo;
class UVFXSpriteSet;

// A corner of a key's rectangle: 0 (U1, V1), 1 (U2, V1), 2 (U1, V2), 3 (U2, V2).
struct FUvEditVertexRef
{
    UVFXSpriteInfo* SpriteInfo = nullptr;
    int32 KeyIndex = 0;
    int32 Corner = 0;
    int32 Reserved = 0;
    bool operator==(const FUvEditVertexRef& O) const
    {
        return SpriteInfo == O.SpriteInfo && KeyIndex == O.KeyIndex && Corner == O.Corner;
    }
};

// One corner handle.
struct HVFXSpriteSetEdUvEditVertex : HHitProxy
{
    HVFXSpriteSetEdUvEditVertex(UVFXSpriteInfo* InSpriteInfo, int32 InKeyIndex, int32 InCorner)
        : SpriteInfo(InSpriteInfo), KeyIndex(InKeyIndex), Corner(InCorner)
    {
    }
    UVFXSpriteInfo* SpriteInfo;
    int32 KeyIndex;
    int32 Corner;
};

class FVFXSpriteTexturePreviewClient : public FEditorLevelViewportClient
{
public:
    FVFXSpriteTexturePreviewClient();
    ~FVFXSpriteTexturePreviewClient() override;

    // The sprite set editor's part.
    virtual UVFXSpriteSet* GetSpriteSet() const = 0;
    virtual UObject* GetSelectedObject() const = 0;
    virtual bool IsNewKeyRectMode() const = 0;
    // The time line's selected keys (null: none).
    virtual const TArray<FSelectedUvKey>* GetSelectedKeys() const = 0;
    // The window's part: its size for a drawn texture of W x H, its title.
    virtual void FitToTexture(int32 /*W*/, int32 /*H*/) {}
    virtual void SetPreviewTitle(const FString& /*Title*/) {}
    virtual void RefreshViewport() { Invalidate(); }
    virtual void CaptureMouse(bool /*bCapture*/) {}

    // Shows Texture (none: only the cleared view) and fits the window to it.
    void SetTexture(UTexture* InTexture);
    // The texture's size in texels times ImageScale; (-1, -1) without a
    // texture or one that has no size.
    void GetDrawnTextureSize(int32& OutW, int32& OutH) const;
    // (X, Y) rounded to the nearest multiple of SnapSize (halves to even).
    void SnapPoint(int32 X, int32 Y, int32& OutX, int32& OutY) const;
    void ClearVertexSelection() { SelectedVertices.clear(); }
    void AddSelectedVertex(UVFXSpriteInfo* Sprite, int32 KeyIndex, int32 Corner);
    // Forgets selected corners whose key no longer exists.
    void DropStaleVertices();
    // The selected corners of one key moved by (DX, DY) pixels in snap
    // steps, kept in [0, 1].
    void MoveSelectedVertices(int32 DX, int32 DY);

    void Draw(FViewport* InViewport, FCanvas* Canvas) override;
    bool InputKey(FViewport* InViewport, int32 ControllerId, FName Key, EInputEvent Event,
                  float AmountDepressed = 1.0f, bool bGamepad = false) override;
    void MouseMove(FViewport* InViewport, int32 X, int32 Y) override;
    void Tick(float /*DeltaSeconds*/) override {}

    // A grid or snap size typed in the tool bar: the number at the start of
    // Text (0 without one), raised to Minimum; OutReplaced says the control
    // must show Minimum.
    static int32 ParseSizeText(const FString& Text, int32 Minimum, bool& OutReplaced);

    UTexture* Texture = nullptr;
    TArray<FUvEditVertexRef> SelectedVertices;
    int32 OldMouseX = 0;
    int32 OldMouseY = 0;
    int32 DragDistance = 0;
    int32 InputSkipCount = 0;
    int32 bBoxSelecting = 0;
    int32 bMouseDown = 0;
    int32 BoxStartX = 0;
    int32 BoxStartY = 0;
    int32 BoxEndX = 0;
    int32 BoxEndY = 0;
    float DragRemainderU = 0.0f;
    float DragRemainderV = 0.0f;
    // The texel size of the texture last shown (1 / its width and height).
    float TexelSizeU = 0.0f;
    float TexelSizeV = 0.0f;

    // The tool bar's settings.
    FColor GridColor{32, 32, 32, 255};
    int32 bShowGrid = 1;
    int32 ImageScale = 1; // 1 to 3
    int32 GridSize = 16;  // at least 2
    int32 SnapSize = 16;  // at least 1

    FVFXHeldModifiers Modifiers;

    static constexpr int32 IgnoredInputEvents = 120;

private:
    UVFXSpriteInfo* GetSelectedSprite() const;
};
