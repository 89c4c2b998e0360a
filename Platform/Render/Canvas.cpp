/*
 * Collects 2D drawing in batches on the calling thread and replays them on the rendering thread.
 * The draw methods funnel into AddElement, which transforms, clips and fades the vertices, then
 * merges them into the last batch or opens a new one; prebuilt element lists and render calls get
 * batches of their own. Flush moves the batches into a command that DrawBatches runs in order, so
 * later elements paint over earlier ones. Hit records are kept apart from the batches and survive
 * a flush until BeginFrame. The shaders and the material drawer are globals shared by all
 * canvases, the drawer behind a lock.
 */
#include "Platform/Render/Canvas.h"

#include "Platform/Core/Log.h"
#include "Platform/Render/RenderingThread.h"

#include <cmath>
#include <memory>
#include <mutex>

namespace
{
const char* const GSimpleElementVS = R"(#version 330
layout(location = 0) in vec4 Position;
layout(location = 7) in vec2 TexCoord;
layout(location = 4) in vec4 Color;
uniform mat4 Transform;
out vec2 VTexCoord;
out vec4 VColor;
void main()
{
    VTexCoord = TexCoord;
    VColor = Color;
    gl_Position = Transform * Position;
}
)";

// TextureMode 0: untextured; 1: colour times texture (one-channel font
// atlases read as white with their alpha).
constexpr const char* GSimpleElementPS = R"(#version 330
in vec2 VTexCoord;
in vec4 VColor;
uniform sampler2D Texture;
uniform int TextureMode;
uniform int RHIAlphaTestFunc;
uniform float RHIAlphaTestRef;
out vec4 OutColor;
void main()
{
    vec4 C = VColor;
    if (TextureMode == 1)
        C *= texture(Texture, VTexCoord);
    if (RHIAlphaTestFunc == 3 && C.a < RHIAlphaTestRef)
        discard;
    OutColor = C;
}
)";

// The shaders every canvas batch draws with.
class FSimpleElementShaders : public FRenderResource
{
public:
    // BoundState stays null when a build step fails, and DrawBatches tests it before drawing a
    // plain batch.
    FVertexDeclarationRHIRef Declaration;
    FVertexShaderRHIRef VertexShader;
    FPixelShaderRHIRef PixelShader;
    FBoundShaderStateRHIRef BoundState;
    int32 TransformLocation = -1;
    int32 TextureModeLocation = -1;
    int32 TextureLocation = -1;

    void InitRHI() override
    {
        // The offsets follow FSimpleElementVertex: four floats of position take bytes 0 to 15, two
        // of texture coordinate 16 to 23, and the colour starts at 24. A change to that struct
        // must be made here too, because DrawBatches passes its size as the stride.
        Declaration = RHICreateVertexDeclaration({
            {0, 0, VET_Float4, VEU_Position, 0},
            {0, 16, VET_Float2, VEU_TextureCoordinate, 0},
            {0, 24, VET_Float4, VEU_Color, 0},
        });
        FString Error;
        VertexShader = RHICreateVertexShader(TEXT("SimpleElementVertexShader"), GSimpleElementVS, Error);
        // Each stage is built only when the one before succeeded, so the single test of BoundState
        // below catches a failure of any shader, and Error still holds its message.
        if (VertexShader)
            PixelShader = RHICreatePixelShader(TEXT("SimpleElementPixelShader"), GSimpleElementPS, Error);
        if (PixelShader)
            BoundState = RHICreateBoundShaderState(Declaration, VertexShader, PixelShader, Error);
        if (!BoundState)
        {
            GLog->Logf(NAME_Error, TEXT("Canvas shaders did not build: %s"), *Error);
            return;
        }
        uint32 Bytes = 0;
        const FShaderParameterMap& Map = BoundState->ParameterMap;
        Map.FindParameterAllocation(TEXT("Transform"), TransformLocation, Bytes);
        Map.FindParameterAllocation(TEXT("TextureMode"), TextureModeLocation, Bytes);
        Map.FindParameterAllocation(TEXT("Texture"), TextureLocation, Bytes);
    }
    void ReleaseRHI() override
    {
        // Released in reverse order of creation: the bound state was made from the other three.
        BoundState.SafeRelease();
        PixelShader.SafeRelease();
        VertexShader.SafeRelease();
        Declaration.SafeRelease();
    }
    FString GetFriendlyName() const override { return TEXT("canvas shaders"); }
};
TGlobalResource<FSimpleElementShaders> GSimpleElementShaders;

// Guards GMaterialDrawer, which one thread may replace while the rendering thread copies it for a
// flush.
std::mutex GMaterialDrawerLock;
std::shared_ptr<const FCanvasMaterialDrawer> GMaterialDrawer;

} // namespace

// Translucent keeps a usable alpha in the target: source alpha 0.25 over 0.5 gives 0.25 + 0.5 *
// 0.75 = 0.625. Additive and Modulate leave the target's alpha as it was. Masked overwrites like
// an opaque element but adds the alpha test; modes not listed get the default state.
FBlendStateRHIParamRef GetSimpleElementBlendState(ESimpleElementBlendMode Mode)
{
    switch (Mode)
    {
        case SE_BLEND_Masked:
            return TStaticBlendState<BO_Add, BF_One, BF_Zero, BO_Add, BF_One, BF_Zero, CF_GreaterEqual,
                                     128>::GetRHI();
        case SE_BLEND_Translucent:
            return TStaticBlendState<BO_Add, BF_SourceAlpha, BF_InverseSourceAlpha, BO_Add, BF_One,
                                     BF_InverseSourceAlpha>::GetRHI();
        case SE_BLEND_Additive:
            return TStaticBlendState<BO_Add, BF_SourceAlpha, BF_One, BO_Add, BF_Zero, BF_One>::GetRHI();
        case SE_BLEND_Modulate:
            return TStaticBlendState<BO_Add, BF_DestColor, BF_Zero, BO_Add, BF_Zero, BF_One>::GetRHI();
        default:
            return TStaticBlendState<>::GetRHI();
    }
}

FVertexDeclarationRHIParamRef GetSimpleElementVertexDeclaration()
{
    // Initialised on demand, so the declaration can be had before any canvas has flushed.
    if (!GSimpleElementShaders.IsInitialized())
        GSimpleElementShaders.InitResource();
    return GSimpleElementShaders.Declaration;
}

namespace
{
// Draws the batches into the target; rendering thread.
// Where a flush draws: sizes taken on the game thread, the target itself
// asked for its surface on the rendering thread unless it is the back buffer.
struct FTargetRef
{
    // Not owned: the target must live until the queued command has run, because GetSurface calls
    // into it then.
    FRenderTarget* Target = nullptr; // null: the back buffer
    uint32 SizeX = 0, SizeY = 0;
    // InTarget must not be null; TakeDrawCommand and Clear test the canvas's target before they
    // build one.
    explicit FTargetRef(FRenderTarget* InTarget)
        : Target(InTarget->IsBackBuffer() ? nullptr : InTarget), SizeX(InTarget->GetRenderTargetSizeX()),
          SizeY(InTarget->GetRenderTargetSizeY())
    {
    }
    FSurfaceRHIRef GetSurface() const { return Target ? Target->GetRenderTargetSurface() : nullptr; }
};

// Replays the batches in order with the depth test off, so order alone decides what covers what.
// Custom drawers, render calls and materials bind their own state, so each of those branches
// resets CurrentState before going on.
void DrawBatches(const FTargetRef& Target, const TArray<FCanvas::FBatch>& Batches)
{
    if (!GDynamicRHI)
        return; // no device: nothing is shown
    if (!GSimpleElementShaders.IsInitialized())
        GSimpleElementShaders.InitResource();
    const FSimpleElementShaders& Shaders = GSimpleElementShaders;
    const uint32 SizeX = Target.SizeX, SizeY = Target.SizeY;
    FSurfaceRHIRef Surface = Target.GetSurface();
    RHISetRenderTarget(Surface, nullptr);
    RHISetViewport(0, 0, 0.0f, SizeX, SizeY, 1.0f);
    RHISetDepthState(TStaticDepthState<false, CF_Always>::GetRHI());
    RHISetRasterizerState(TStaticRasterizerState<>::GetRHI());
    const FMatrix PixelToClip = GetCanvasPixelToClip(SizeX, SizeY);
    std::shared_ptr<const FCanvasMaterialDrawer> MaterialDrawer;
    {
        // The lock is held only for the copy. The copied pointer keeps the drawer alive for the
        // whole flush, even if SetCanvasMaterialDrawer replaces it meanwhile.
        std::lock_guard<std::mutex> Guard(GMaterialDrawerLock);
        MaterialDrawer = GMaterialDrawer;
    }
    // Remembers that the scissor is on, so that it is switched off once, at the next unclipped
    // batch or at the end.
    bool bScissor = false;
    // The bound state this loop last set; null means that something else may be bound and the
    // shaders and Transform must be set again.
    FBoundShaderStateRHIParamRef CurrentState = nullptr;
    for (const FCanvas::FBatch& Batch : Batches)
    {
        if (Batch.bClipped)
        {
            const auto Pixel = [](float V, uint32 Limit) { return uint32(Clamp(V, 0.0f, float(Limit))); };
            // Minimum edges round down and maximum edges up, so partly covered pixels stay: a clip
            // from 10.4 to 20.2 becomes 10 to 21. The clamp keeps the cast to unsigned in range.
            RHISetScissorRect(
                true, Pixel(std::floor(Batch.Clip.MinX), SizeX), Pixel(std::floor(Batch.Clip.MinY), SizeY),
                Pixel(std::ceil(Batch.Clip.MaxX), SizeX), Pixel(std::ceil(Batch.Clip.MaxY), SizeY));
            bScissor = true;
        }
        else if (bScissor)
        {
            RHISetScissorRect(false, 0, 0, 0, 0);
            bScissor = false;
        }
        if (Batch.CustomDrawer)
        {
            // The routine binds its own shaders and states.
            Batch.CustomDrawer(*Batch.CustomElements, Batch.CustomTransform * PixelToClip, SizeX, SizeY,
                               false, Batch.CustomGamma);
            // The drawer may have changed these states, and the batches after it rely on them.
            RHISetDepthState(TStaticDepthState<false, CF_Always>::GetRHI());
            RHISetRasterizerState(TStaticRasterizerState<>::GetRHI());
            CurrentState = nullptr;
            continue;
        }
        if (Batch.RenderCall)
        {
            // The call draws with its own state; the canvas's comes back after.
            Batch.RenderCall();
            // A render call may have drawn to another target, so the surface and viewport are set
            // again here, which the custom drawer's branch does not do.
            RHISetRenderTarget(Target.GetSurface(), nullptr);
            RHISetViewport(0, 0, 0.0f, SizeX, SizeY, 1.0f);
            RHISetDepthState(TStaticDepthState<false, CF_Always>::GetRHI());
            RHISetRasterizerState(TStaticRasterizerState<>::GetRHI());
            CurrentState = nullptr;
            continue;
        }
        // A line takes two indices and a triangle three: a tile's 6 indices make 2 triangles, a
        // box's 8 make 4 lines.
        const uint32 NumPrims =
            Batch.Type == PT_LineList ? uint32(Batch.Indices.size() / 2) : uint32(Batch.Indices.size() / 3);
        // With no drawer set, a material batch falls through to the plain path. It has no texture
        // there, so a material tile shows as its white vertex colour.
        if (Batch.Material && MaterialDrawer)
        {
            (*MaterialDrawer)(Batch.Material, PixelToClip, Batch.Vertices.data(),
                              uint32(Batch.Vertices.size()), Batch.Indices.data(),
                              uint32(Batch.Indices.size()));
            CurrentState = nullptr; // the material bound its own
            continue;
        }
        if (!Shaders.BoundState)
            continue;
        RHISetBlendState(GetSimpleElementBlendState(Batch.BlendMode));
        // Transform is uploaded only on binding, since PixelToClip is the same for the whole
        // flush; AddElement has already applied the transform stack to the vertices.
        if (CurrentState != Shaders.BoundState)
        {
            CurrentState = Shaders.BoundState;
            RHISetBoundShaderState(CurrentState);
            RHISetShaderParameter(Shaders.TransformLocation, &PixelToClip, sizeof(FMatrix));
        }
        // A texture without an RHI resource counts as none, and the element is drawn in its vertex
        // colour alone.
        const FRHITexture* TextureRHI = Batch.Texture ? Batch.Texture->TextureRHI.GetReference() : nullptr;
        const int32 Mode = TextureRHI ? 1 : 0;
        RHISetShaderParameter(Shaders.TextureModeLocation, &Mode, sizeof(Mode));
        if (TextureRHI)
        {
            FSamplerStateRHIParamRef Sampler = Batch.Texture->SamplerStateRHI
                                                   ? Batch.Texture->SamplerStateRHI.GetReference()
                                                   : TStaticSamplerState<SF_Bilinear>::GetRHI();
            RHISetShaderTexture(Shaders.TextureLocation, const_cast<FRHITexture*>(TextureRHI), Sampler);
        }
        RHIDrawIndexedPrimitiveUP(Batch.Type, 0, uint32(Batch.Vertices.size()), NumPrims,
                                  Batch.Indices.data(), sizeof(uint32), Batch.Vertices.data(),
                                  sizeof(FSimpleElementVertex));
    }
    // Leaves the scissor off for whatever draws after the canvas.
    if (bScissor)
        RHISetScissorRect(false, 0, 0, 0, 0);
}

bool IsIdentity(const FMatrix& M)
{
    return M == FMatrix::Identity;
}
} // namespace

const char* GetSimpleElementVertexShaderSource()
{
    return GSimpleElementVS;
}

// An empty Drawer removes the current one. A flush already running keeps the copy it took.
void SetCanvasMaterialDrawer(FCanvasMaterialDrawer Drawer)
{
    std::lock_guard<std::mutex> Guard(GMaterialDrawerLock);
    GMaterialDrawer = Drawer ? std::make_shared<const FCanvasMaterialDrawer>(std::move(Drawer)) : nullptr;
}

// Maps pixels with y down to clip space with y up, for row vectors, hence the offsets in row 3. At
// 800 by 600, x = 400 gives 400 * 2 / 800 - 1 = 0, and y = 600 gives -1 + 1 - 1 = -1. A zero size
// gives a zero scale instead of a division by zero.
FMatrix GetCanvasPixelToClip(uint32 SizeX, uint32 SizeY)
{
    FMatrix M;
    M.M[0][0] = SizeX ? 2.0f / float(SizeX) : 0.0f;
    M.M[1][1] = SizeY ? -2.0f / float(SizeY) : 0.0f;
    M.M[3][0] = -1.0f;
    M.M[3][1] = 1.0f;
    return M;
}

FCanvas::FCanvas(FRenderTarget* InTarget) : Target(InTarget)
{
    // The identity at the bottom is never popped, so TransformStack.back() is valid everywhere.
    TransformStack.push_back(FMatrix::Identity);
}

// Queues what is still pending, so the target must outlive the canvas and that last command.
FCanvas::~FCanvas()
{
    Flush();
}

void FCanvas::SetRenderTarget(FRenderTarget* InTarget)
{
    if (InTarget == Target)
        return;
    // Pending batches belong to the old target; a batch does not record its target, so they must
    // leave before the switch.
    Flush();
    Target = InTarget;
}

void FCanvas::BeginFrame()
{
    // Flush leaves the records alone so that GetHitProxyAt can answer after drawing. Without this
    // call they would pile up from frame to frame.
    HitRecords.clear();
}

// Hands the pending batches over as a callable and leaves the canvas empty. An empty function
// means there is nothing to draw.
std::function<void()> FCanvas::TakeDrawCommand()
{
    if (Batches.empty() || !Target)
    {
        // Without a target the batches are dropped, not kept for a target set later.
        Batches.clear();
        return {};
    }
    // A std::function must be copyable; sharing the array lets copies of the command avoid copying
    // the vertices.
    auto Taken = std::make_shared<const TArray<FBatch>>(std::move(Batches));
    Batches = {};
    return [InTarget = FTargetRef(Target), Taken] { DrawBatches(InTarget, *Taken); };
}

void FCanvas::AddRenderCall(std::function<void()> Call)
{
    // The call keeps its place among the batches, and AddElement never merges into its batch.
    if (Call)
        Batches.emplace_back().RenderCall = std::move(Call);
}

void FCanvas::Flush()
{
    if (std::function<void()> Draw = TakeDrawCommand())
        ENQUEUE_UNIQUE_RENDER_COMMAND(CanvasFlushCommand, std::move(Draw));
}

void FCanvas::Clear(const FLinearColor& Color)
{
    // Elements added before the clear are queued before it, so they cannot appear on top of the
    // cleared target.
    Flush();
    if (!Target)
        return;
    ENQUEUE_UNIQUE_RENDER_COMMAND(CanvasClearCommand,
                                  [InTarget = FTargetRef(Target), Color]
                                  {
                                      if (!GDynamicRHI)
                                          return;
                                      FSurfaceRHIRef Surface = InTarget.GetSurface();
                                      RHISetRenderTarget(Surface, nullptr);
                                      RHISetViewport(0, 0, 0.0f, InTarget.SizeX, InTarget.SizeY, 1.0f);
                                      RHIClear(true, Color, false, 1.0f, false, 0);
                                  });
}

void FCanvas::PushRelativeTransform(const FMatrix& Transform)
{
    // The new transform applies first, then the ones below it: with a move by 100 on the stack,
    // pushing a scale of 2 takes x = 10 to 20 and then 120.
    TransformStack.push_back(Transform * TransformStack.back());
}

void FCanvas::PushAbsoluteTransform(const FMatrix& Transform)
{
    TransformStack.push_back(Transform);
}

void FCanvas::PopTransform()
{
    if (TransformStack.size() > 1)
        TransformStack.pop_back();
}

// The vertices stay as they are; the transform is stored and applied at draw time. Elements is
// shared with the rendering thread, so its contents must not change after this call.
void FCanvas::DrawBatchedElements(std::shared_ptr<const FCanvasBatchedElements> Elements,
                                  FCanvasElementsDrawer Drawer, float Gamma)
{
    if (!Target || !Drawer || !Elements || Elements->IndexLists.empty())
        return;
    const FMatrix& Transform = TransformStack.back();
    if (CurrentHitProxy && !Elements->Vertices.empty())
    {
        // The bounds serve only the hit record and start inverted, so that the first vertex sets
        // all four sides.
        FCanvasRect Bounds{1e30f, 1e30f, -1e30f, -1e30f};
        for (const FSimpleElementVertex& V : Elements->Vertices)
        {
            const FVector4 P = Transform.TransformFVector4(V.Position);
            Bounds.MinX = Min(Bounds.MinX, P.X);
            Bounds.MinY = Min(Bounds.MinY, P.Y);
            Bounds.MaxX = Max(Bounds.MaxX, P.X);
            Bounds.MaxY = Max(Bounds.MaxY, P.Y);
        }
        const FCanvasRect TargetRect = GetTargetRect();
        const FCanvasRect Visible = Bounds.Intersect(bHasClip ? Clip.Intersect(TargetRect) : TargetRect);
        if (!Visible.IsEmpty())
            HitRecords.push_back({Visible, CurrentHitProxy});
    }
    FBatch& Batch = Batches.emplace_back();
    Batch.CustomElements = std::move(Elements);
    Batch.CustomDrawer = std::move(Drawer);
    Batch.CustomTransform = Transform;
    Batch.CustomGamma = Gamma;
}

void FCanvas::SetClip(float MinX, float MinY, float MaxX, float MaxY)
{
    bHasClip = true;
    // The clip is in target pixels and is compared with transformed vertices, so the transform
    // stack does not move it. Elements already added keep theirs.
    Clip = {MinX, MinY, MaxX, MaxY};
}

HHitProxy* FCanvas::GetHitProxyAt(float X, float Y) const
{
    // Searched from the newest record back, so that the element drawn last, which lies on top,
    // wins. The answer is borrowed from the record.
    for (auto It = HitRecords.rbegin(); It != HitRecords.rend(); ++It)
        if (It->Bounds.Contains(X, Y))
            return It->Proxy.GetReference();
    return nullptr;
}

FCanvasRect FCanvas::GetTargetRect() const
{
    if (!Target)
        return {};
    return {0.0f, 0.0f, float(Target->GetRenderTargetSizeX()), float(Target->GetRenderTargetSizeY())};
}

// Adds one small element and answers whether any of its bounds is visible. NumVertices may be at
// most 4, the size of Moved; Indices count from the element's own first vertex.
bool FCanvas::AddElement(EPrimitiveType Type, const FTexture* Texture, const FMaterialRenderProxy* Material,
                         ESimpleElementBlendMode BlendMode, const FSimpleElementVertex* Vertices,
                         uint32 NumVertices, const uint32* Indices, uint32 NumIndices)
{
    if (!Target)
        return false;
    const FMatrix& Transform = TransformStack.back();
    const bool bIdentity = IsIdentity(Transform);
    FSimpleElementVertex Moved[4];
    FCanvasRect Bounds{1e30f, 1e30f, -1e30f, -1e30f};
    for (uint32 I = 0; I < NumVertices; ++I)
    {
        Moved[I] = Vertices[I];
        if (!bIdentity)
            Moved[I].Position = Transform.TransformFVector4(Vertices[I].Position);
        Moved[I].Color.A *= Alpha;
        const FVector4& P = Moved[I].Position;
        Bounds.MinX = Min(Bounds.MinX, P.X);
        Bounds.MinY = Min(Bounds.MinY, P.Y);
        Bounds.MaxX = Max(Bounds.MaxX, P.X);
        Bounds.MaxY = Max(Bounds.MaxY, P.Y);
    }
    // A line has no area: it covers the pixels it passes.
    if (Type == PT_LineList)
    {
        // Without this a level line would have empty bounds and be culled: from (10, 5) to (20, 5)
        // the bounds become 10, 5, 21, 6.
        Bounds.MaxX += 1.0f;
        Bounds.MaxY += 1.0f;
    }
    const FCanvasRect TargetRect = GetTargetRect();
    const FCanvasRect ClipRect = bHasClip ? Clip.Intersect(TargetRect) : TargetRect;
    const FCanvasRect Visible = Bounds.Intersect(ClipRect);
    if (Visible.IsEmpty())
        return false;
    // Scissor only when the element reaches past the clip.
    const bool bClipped = Visible != Bounds;
    // Only the visible part answers hits, so a clipped-off area cannot be picked.
    if (CurrentHitProxy)
        HitRecords.push_back({Visible, CurrentHitProxy});

    // Only the last batch is a candidate; merging into an earlier one would change the painting
    // order.
    FBatch* Batch = Batches.empty() ? nullptr : &Batches.back();
    // A clipped batch takes an element its scissor leaves as this clip would.
    const bool bSameClip = Batch && (Batch->bClipped ? Bounds.Intersect(Batch->Clip) == Visible : !bClipped);
    // Example: the last batch is clipped to x 0 to 100. An element from 90 to 110 under the same
    // clip shows 90 to 100 either way and joins; so does an unclipped one from 10 to 20. An
    // unclipped batch takes only unclipped elements.
    if (!Batch || Batch->RenderCall || Batch->CustomDrawer || Batch->Texture != Texture ||
        Batch->Material != Material || Batch->BlendMode != BlendMode || Batch->Type != Type || !bSameClip)
    {
        Batch = &Batches.emplace_back();
        Batch->Texture = Texture;
        Batch->Material = Material;
        Batch->BlendMode = BlendMode;
        Batch->Type = Type;
        Batch->bClipped = bClipped;
        Batch->Clip = ClipRect;
    }
    // Indices are moved past the vertices already there: a second tile has Base 4, so 0, 1, 2, 1,
    // 3, 2 become 4, 5, 6, 5, 7, 6.
    const uint32 Base = uint32(Batch->Vertices.size());
    Batch->Vertices.insert(Batch->Vertices.end(), Moved, Moved + NumVertices);
    for (uint32 I = 0; I < NumIndices; ++I)
        Batch->Indices.push_back(Base + Indices[I]);
    return true;
}

namespace
{
// The four corners of a tile, in the order its two triangles index them.
void MakeTileVertices(FSimpleElementVertex (&Out)[4], float X, float Y, float SizeX, float SizeY, float U,
                      float V, float SizeU, float SizeV, const FLinearColor& Color)
{
    Out[0] = {{X, Y, 0.0f, 1.0f}, {U, V}, Color};
    Out[1] = {{X + SizeX, Y, 0.0f, 1.0f}, {U + SizeU, V}, Color};
    Out[2] = {{X, Y + SizeY, 0.0f, 1.0f}, {U, V + SizeV}, Color};
    Out[3] = {{X + SizeX, Y + SizeY, 0.0f, 1.0f}, {U + SizeU, V + SizeV}, Color};
}
// Corners run top left, top right, bottom left, bottom right; both triangles wind the same way and
// share the edge 1 to 2.
constexpr uint32 GTileIndices[6] = {0, 1, 2, 1, 3, 2};
} // namespace

void FCanvas::DrawTile(float X, float Y, float SizeX, float SizeY, float U, float V, float SizeU, float SizeV,
                       const FLinearColor& Color, const FTexture* Texture, ESimpleElementBlendMode BlendMode)
{
    FSimpleElementVertex Vertices[4];
    MakeTileVertices(Vertices, X, Y, SizeX, SizeY, U, V, SizeU, SizeV, Color);
    AddElement(PT_TriangleList, Texture, nullptr, BlendMode, Vertices, 4, GTileIndices, 6);
}

void FCanvas::DrawMaterialTile(float X, float Y, float SizeX, float SizeY, float U, float V, float SizeU,
                               float SizeV, const FMaterialRenderProxy* Material)
{
    FSimpleElementVertex Vertices[4];
    MakeTileVertices(Vertices, X, Y, SizeX, SizeY, U, V, SizeU, SizeV, FLinearColor::White);
    // A null material gives an opaque white tile.
    AddElement(PT_TriangleList, nullptr, Material, Material ? SE_BLEND_Translucent : SE_BLEND_Opaque,
               Vertices, 4, GTileIndices, 6);
}

void FCanvas::DrawTriangle(const FVector2D& P0, const FVector2D& T0, const FVector2D& P1, const FVector2D& T1,
                           const FVector2D& P2, const FVector2D& T2, const FLinearColor& Color,
                           const FTexture* Texture, ESimpleElementBlendMode BlendMode)
{
    const FSimpleElementVertex Vertices[3] = {
        {{P0.X, P0.Y, 0.0f, 1.0f}, T0, Color},
        {{P1.X, P1.Y, 0.0f, 1.0f}, T1, Color},
        {{P2.X, P2.Y, 0.0f, 1.0f}, T2, Color},
    };
    static constexpr uint32 Indices[3] = {0, 1, 2};
    AddElement(PT_TriangleList, Texture, nullptr, BlendMode, Vertices, 3, Indices, 3);
}

void FCanvas::DrawLine(const FVector2D& Start, const FVector2D& End, const FLinearColor& Color)
{
    const FSimpleElementVertex Vertices[2] = {
        {{Start.X, Start.Y, 0.0f, 1.0f}, {0.0f, 0.0f}, Color},
        {{End.X, End.Y, 0.0f, 1.0f}, {1.0f, 1.0f}, Color},
    };
    static constexpr uint32 Indices[2] = {0, 1};
    // Translucent, so that the colour's alpha and the canvas's Alpha fade the line.
    AddElement(PT_LineList, nullptr, nullptr, SE_BLEND_Translucent, Vertices, 2, Indices, 2);
}

void FCanvas::DrawBox(const FVector2D& Position, const FVector2D& Size, const FLinearColor& Color)
{
    // The corners go round the outline: position (10, 10) and size (30, 20) give (10, 10), (40,
    // 10), (40, 30) and (10, 30).
    const FVector2D A = Position, B = Position + FVector2D(Size.X, 0.0f), C = Position + Size,
                    D = Position + FVector2D(0.0f, Size.Y);
    DrawLine(A, B, Color);
    DrawLine(B, C, Color);
    DrawLine(C, D, Color);
    DrawLine(D, A, Color);
}
