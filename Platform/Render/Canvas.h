// The canvas: 2D drawing in pixels of a render target (tiles, triangles,
// lines, boxes), gathered on the game thread into batches per texture,
// material, blend mode and clip, and drawn through the simple-element
// shaders on the rendering thread when the canvas is flushed (target
// change, frame end).
#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Render/RenderResource.h"
#include "Platform/Render/VertexFactory.h"

#include <atomic>
#include <functional>
#include <memory>

class FMaterialRenderProxy;

// What a canvas draws into.
class FRenderTarget
{
public:
    virtual ~FRenderTarget() = default;
    // The colour surface; null is the back buffer. Rendering thread; a
    // target that is not the back buffer lives until its draws have run.
    virtual FSurfaceRHIRef GetRenderTargetSurface() const { return nullptr; }
    // The back buffer: draws into it never reach back to this object, which
    // the game thread may drop at once.
    virtual bool IsBackBuffer() const { return false; }
    virtual uint32 GetRenderTargetSizeX() const = 0;
    virtual uint32 GetRenderTargetSizeY() const = 0;
};

enum ESimpleElementBlendMode : uint8
{
    SE_BLEND_Opaque,
    SE_BLEND_Masked, // opaque where alpha is at least one half, nothing elsewhere
    SE_BLEND_Translucent,
    SE_BLEND_Additive,
    SE_BLEND_Modulate,
    SE_BLEND_MAX
};

// The canvas draws FSimpleElementVertex: position in target pixels (after
// the canvas transform), texture coordinate, colour.
static_assert(sizeof(FSimpleElementVertex) == 40);

// Something the player can point at; the canvas remembers where elements
// drawn under it landed.
class HHitProxy
{
public:
    virtual ~HHitProxy() = default;
    void AddRef() { NumRefs.fetch_add(1, std::memory_order_relaxed); }
    void Release()
    {
        if (NumRefs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

private:
    std::atomic<int32> NumRefs{0};
};
using FHitProxyRef = TRefCountPtr<HHitProxy>;

// A rectangle in pixels, [Min, Max).
struct FCanvasRect
{
    float MinX = 0.0f, MinY = 0.0f, MaxX = 0.0f, MaxY = 0.0f;
    bool IsEmpty() const { return MaxX <= MinX || MaxY <= MinY; }
    bool Contains(float X, float Y) const { return X >= MinX && X < MaxX && Y >= MinY && Y < MaxY; }
    FCanvasRect Intersect(const FCanvasRect& O) const
    {
        return {Max(MinX, O.MinX), Max(MinY, O.MinY), Min(MaxX, O.MaxX), Min(MaxY, O.MaxY)};
    }
    bool operator==(const FCanvasRect&) const = default;
};

// Draws a batch of a material tile: set by the material system, which
// binds the material's shaders for the simple-element vertices and draws
// them (rendering thread). Without it material tiles draw as white
// untextured tiles.
using FCanvasMaterialDrawer = std::function<void(
    const FMaterialRenderProxy* Material, const FMatrix& PixelToClip, const FSimpleElementVertex* Vertices,
    uint32 NumVertices, const uint32* Indices, uint32 NumIndices)>;
void SetCanvasMaterialDrawer(FCanvasMaterialDrawer Drawer);

// Elements a caller draws with its own routine: one vertex list (element
// space) shared by index lists, each with its texture and blend mode.
struct FCanvasBatchedElements
{
    struct FIndexList
    {
        const FTexture* Texture = nullptr;
        ESimpleElementBlendMode BlendMode = SE_BLEND_Translucent;
        TArray<uint32> Indices;
    };
    virtual ~FCanvasBatchedElements() = default;
    TArray<FSimpleElementVertex> Vertices;
    TArray<FIndexList> IndexLists;
};
// The routine of such elements, run on the rendering thread with the
// target bound: Transform takes element positions to clip space (the
// canvas transform of the queueing, then target pixels to clip). Answers
// whether it drew.
using FCanvasElementsDrawer =
    std::function<bool(const FCanvasBatchedElements& Elements, const FMatrix& Transform, uint32 ViewportSizeX,
                       uint32 ViewportSizeY, bool bHitTesting, float Gamma)>;

class FCanvas
{
public:
    // One run of elements that draw with one call.
    struct FBatch
    {
        const FTexture* Texture = nullptr;
        const FMaterialRenderProxy* Material = nullptr;
        ESimpleElementBlendMode BlendMode = SE_BLEND_Opaque;
        EPrimitiveType Type = PT_TriangleList; // or PT_LineList
        bool bClipped = false;                 // scissor to Clip
        FCanvasRect Clip;
        TArray<FSimpleElementVertex> Vertices;
        TArray<uint32> Indices;
        // Set for a rendering-thread call placed between the elements.
        std::function<void()> RenderCall;
        // Set for elements drawn by their own routine (DrawBatchedElements).
        std::shared_ptr<const FCanvasBatchedElements> CustomElements;
        FCanvasElementsDrawer CustomDrawer;
        FMatrix CustomTransform = FMatrix::Identity; // the canvas transform when queued
        float CustomGamma = 1.0f;
    };

    explicit FCanvas(FRenderTarget* InTarget = nullptr);
    ~FCanvas();
    FCanvas(const FCanvas&) = delete;
    FCanvas& operator=(const FCanvas&) = delete;

    // Flushes what was drawn into the old target first.
    void SetRenderTarget(FRenderTarget* InTarget);
    FRenderTarget* GetRenderTarget() const { return Target; }

    // A frame begins: the hit proxies of the last one are forgotten.
    void BeginFrame();
    // Sends the batches to the rendering thread (they draw in order).
    void Flush();
    // Takes the batches as a rendering-thread call that draws them (empty
    // when there are none), for a caller that places it in its own command.
    std::function<void()> TakeDrawCommand();
    // Places a rendering-thread call (a scene render into this target) after
    // what was drawn so far; it runs in order with the elements.
    void AddRenderCall(std::function<void()> Call);
    // Flushes, then clears the whole target.
    void Clear(const FLinearColor& Color);

    // Transforms of element positions (row vectors, v * M); a relative push
    // goes before the current transform.
    void PushRelativeTransform(const FMatrix& Transform);
    void PushAbsoluteTransform(const FMatrix& Transform);
    // The bottom (identity) is never popped.
    void PopTransform();
    const FMatrix& GetTransform() const { return TransformStack.back(); }

    // Elements are clipped to the rectangle (target pixels) and to the
    // target; elements wholly outside are dropped.
    void SetClip(float MinX, float MinY, float MaxX, float MaxY);
    void ClearClip() { bHasClip = false; }

    // Multiplies the alpha of every element drawn from now on.
    void SetAlpha(float InAlpha) { Alpha = InAlpha; }
    float GetAlpha() const { return Alpha; }

    // Elements drawn from now on answer this proxy (null: none).
    void SetHitProxy(HHitProxy* Proxy) { CurrentHitProxy = Proxy; }
    // The proxy of the last element drawn this frame that covers the pixel
    // (its bounds, clipped), or null.
    HHitProxy* GetHitProxyAt(float X, float Y) const;
    // Where the elements drawn under a proxy this frame landed (clipped
    // bounds), in draw order.
    struct FHitRecord
    {
        FCanvasRect Bounds;
        FHitProxyRef Proxy;
    };
    const TArray<FHitRecord>& GetHitRecords() const { return HitRecords; }

    // A tile at (X, Y) of SizeX x SizeY, texture rectangle (U, V, SizeU,
    // SizeV) in 0..1; a null texture is untextured.
    void DrawTile(float X, float Y, float SizeX, float SizeY, float U, float V, float SizeU, float SizeV,
                  const FLinearColor& Color, const FTexture* Texture = nullptr,
                  ESimpleElementBlendMode BlendMode = SE_BLEND_Translucent);
    // A tile drawn by a material (its own blending).
    void DrawMaterialTile(float X, float Y, float SizeX, float SizeY, float U, float V, float SizeU,
                          float SizeV, const FMaterialRenderProxy* Material);
    void DrawTriangle(const FVector2D& P0, const FVector2D& T0, const FVector2D& P1, const FVector2D& T1,
                      const FVector2D& P2, const FVector2D& T2, const FLinearColor& Color,
                      const FTexture* Texture = nullptr,
                      ESimpleElementBlendMode BlendMode = SE_BLEND_Translucent);
    void DrawLine(const FVector2D& Start, const FVector2D& End, const FLinearColor& Color);
    // The outline of the rectangle, four lines.
    void DrawBox(const FVector2D& Position, const FVector2D& Size, const FLinearColor& Color);

    // Elements drawn by their own routine, in order with the others, under
    // the current transform; the canvas's state comes back after. Dropped
    // without a target, a routine or an index list; under a hit proxy the
    // vertices' bounds answer it.
    void DrawBatchedElements(std::shared_ptr<const FCanvasBatchedElements> Elements,
                             FCanvasElementsDrawer Drawer, float Gamma);

    // What waits for the next flush (tests, statistics).
    const TArray<FBatch>& GetPendingBatches() const { return Batches; }

private:
    // Vertices in element space; transformed, clipped, batched. False when dropped.
    bool AddElement(EPrimitiveType Type, const FTexture* Texture, const FMaterialRenderProxy* Material,
                    ESimpleElementBlendMode BlendMode, const FSimpleElementVertex* Vertices,
                    uint32 NumVertices, const uint32* Indices, uint32 NumIndices);
    FCanvasRect GetTargetRect() const;

    FRenderTarget* Target;
    TArray<FMatrix> TransformStack;
    bool bHasClip = false;
    FCanvasRect Clip;
    float Alpha = 1.0f;
    FHitProxyRef CurrentHitProxy;
    TArray<FHitRecord> HitRecords;
    TArray<FBatch> Batches;
};

// The GLSL 330 vertex shader of canvas batches (inputs: position at
// location 0, texture coordinate 7, colour 4; uniform mat4 Transform).
const char* GetSimpleElementVertexShaderSource();

// The blend state the canvas draws a blend mode with; rendering thread.
FBlendStateRHIParamRef GetSimpleElementBlendState(ESimpleElementBlendMode Mode);
// The declaration of FSimpleElementVertex (position, texture coordinate,
// colour) the canvas draws with; rendering thread, null without a device.
FVertexDeclarationRHIParamRef GetSimpleElementVertexDeclaration();

// The matrix from target pixels (origin top left) to clip space.
FMatrix GetCanvasPixelToClip(uint32 SizeX, uint32 SizeY);
