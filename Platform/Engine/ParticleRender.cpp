/*
 * Turns the particle data captured for a frame into what the renderer needs: vertex layouts for
 * sprites, sub-image sprites and trails, sprite axes, draw order, and GPU buffers for mesh
 * particles. The scene proxy owns the current frame's dynamic data and, when its depth group is
 * drawn, hands the drawing to each emitter data object in it. Those objects share the helpers
 * here, which read the particles through Source. The mesh resources are held by shared pointer and
 * are destroyed on the rendering thread, whichever thread drops the last reference.
 */
#include "Platform/Engine/ParticleRender.h"

#include "Platform/Engine/ParticleHooks.h"
#include "Platform/Engine/ParticleRenderKinds.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/RenderingThread.h"
#include "Platform/Render/SceneView.h"

#include <algorithm>

// Explicit instantiation compiles every member of these templates for this base here; use with
// another base class needs its own instantiation.
template struct TDynamicSpriteEmitterData<FDynamicSpriteEmitterDataBase>;
template struct TDynamicSubUVEmitterData<FDynamicSpriteEmitterDataBase>;
template struct TDynamicMeshEmitterData<FDynamicSpriteEmitterDataBase>;

// ---------------------------------------------------------------------------
// Vertex factories

IMPLEMENT_VERTEX_FACTORY_TYPE(FParticleVertexFactory, "ParticleSpriteVertexFactory", true, false)
IMPLEMENT_VERTEX_FACTORY_TYPE(FParticleSubUVVertexFactory, "ParticleSubUVVertexFactory", true, false)
IMPLEMENT_VERTEX_FACTORY_TYPE(FParticleBeamTrailVertexFactory, "ParticleBeamTrailVertexFactory", true, false)

bool FParticleVertexFactory::ShouldCache(EShaderPlatform, const FMaterial* Material, const FShaderType*)
{
    // A material without this usage flag gets no shaders for this vertex factory.
    return Material->IsUsedWithParticleSprites();
}

FParticleVertexFactory::FParticleVertexFactory()
{
    // The semantics are only carriers: the old position travels as the normal, the size as the
    // tangent and the rotation as the blend weight, so the shader has to read them under the same
    // names. Tex_U is bound as two floats, so the second texture coordinate must directly follow
    // it in the vertex struct.
    const FVertexElementRow Rows[] = {
        {0, offsetof(FParticleSpriteVertex, Position), VET_Float3, VEU_Position, 0},
        {0, offsetof(FParticleSpriteVertex, OldPosition), VET_Float3, VEU_Normal, 0},
        {0, offsetof(FParticleSpriteVertex, Size), VET_Float3, VEU_Tangent, 0},
        {0, offsetof(FParticleSpriteVertex, Tex_U), VET_Float2, VEU_TextureCoordinate, 0},
        {0, offsetof(FParticleSpriteVertex, Rotation), VET_Float1, VEU_BlendWeight, 0},
        {0, offsetof(FParticleSpriteVertex, Color), VET_Float4, VEU_Color, 0},
    };
    const uint32 Stride = sizeof(FParticleSpriteVertex);
    // The count is a literal, so a row added to the table also needs a higher number here.
    InitFromElementTable(Rows, 6, &Stride, 1);
}

void FParticleVertexFactory::SetMeshShaderParameters(const FMeshShaderParameterSetter& Set) const
{
    Set(TEXT("SpriteRight"), &Parameters.CameraRight, sizeof(FVector));
    Set(TEXT("SpriteUp"), &Parameters.CameraUp, sizeof(FVector));
    Set(TEXT("SpriteCameraPosition"), &Parameters.CameraPosition, sizeof(FVector));
    // Passed as the four bytes of a float, so the field has to stay float-sized although its name
    // reads like a bool.
    Set(TEXT("SpriteVelocityAligned"), &Parameters.bVelocityAligned, sizeof(float));
}

bool FParticleSubUVVertexFactory::ShouldCache(EShaderPlatform, const FMaterial* Material, const FShaderType*)
{
    return Material->IsUsedWithParticleSubUV();
}

FParticleSubUVVertexFactory::FParticleSubUVVertexFactory()
{
    // The first six rows use the same semantics as the plain sprite layout; the sub-image data
    // follows in texture coordinates 1 to 3. Interp, SizeU and Tex_U2 each start a pair of
    // adjacent floats.
    const FVertexElementRow Rows[] = {
        {0, offsetof(FParticleSpriteSubUVVertex, Position), VET_Float3, VEU_Position, 0},
        {0, offsetof(FParticleSpriteSubUVVertex, OldPosition), VET_Float3, VEU_Normal, 0},
        {0, offsetof(FParticleSpriteSubUVVertex, Size), VET_Float3, VEU_Tangent, 0},
        {0, offsetof(FParticleSpriteSubUVVertex, Tex_U), VET_Float2, VEU_TextureCoordinate, 0},
        {0, offsetof(FParticleSpriteSubUVVertex, Rotation), VET_Float1, VEU_BlendWeight, 0},
        {0, offsetof(FParticleSpriteSubUVVertex, Color), VET_Float4, VEU_Color, 0},
        {0, offsetof(FParticleSpriteSubUVVertex, Interp), VET_Float2, VEU_TextureCoordinate, 1},
        {0, offsetof(FParticleSpriteSubUVVertex, SizeU), VET_Float2, VEU_TextureCoordinate, 2},
        {0, offsetof(FParticleSpriteSubUVVertex, Tex_U2), VET_Float2, VEU_TextureCoordinate, 3},
    };
    const uint32 Stride = sizeof(FParticleSpriteSubUVVertex);
    InitFromElementTable(Rows, 9, &Stride, 1);
}

const FVertexElementRow FParticleBeamTrailVertexFactory::PlainElements[6] = {
    {0, 0, 3, 0, 0}, {0, 12, 3, 4, 0}, {0, 24, 3, 5, 0}, {0, 36, 2, 1, 0}, {0, 44, 1, 2, 0}, {0, 48, 4, 1, 1},
};
// The first six rows equal PlainElements; the seventh starts at byte 64, where the plain vertex
// ends. A change to a shared row belongs in both tables.
const FVertexElementRow FParticleBeamTrailVertexFactory::ExtendedElements[7] = {
    {0, 0, 3, 0, 0},  {0, 12, 3, 4, 0}, {0, 24, 3, 5, 0}, {0, 36, 2, 1, 0},
    {0, 44, 1, 2, 0}, {0, 48, 4, 1, 1}, {0, 64, 2, 1, 2},
};

bool FParticleBeamTrailVertexFactory::ShouldCache(EShaderPlatform, const FMaterial* Material,
                                                  const FShaderType*)
{
    return Material->IsUsedWithBeamTrails();
}

void FParticleBeamTrailVertexFactory::InitRHI()
{
    // The layout slot picks the declaration (engine: the plain one).
    const FParticleSystemHooks& Hooks = GetParticleSystemHooks();
    // An unset hook means the plain layout. The choice is made when the resource is initialised,
    // so a later change of the hook's answer has no effect until the next InitRHI.
    bExtended = Hooks.UsesExtendedTrailVertex && Hooks.UsesExtendedTrailVertex();
    // The stride has to agree with the table chosen below: the extra element at offset 64 takes 8
    // bytes, which gives 72.
    const uint32 Stride = bExtended ? 72 : 64;
    if (bExtended)
        InitFromElementTable(ExtendedElements, 7, &Stride, 1);
    else
        InitFromElementTable(PlainElements, 6, &Stride, 1);
    FVertexFactory::InitRHI();
}

// ---------------------------------------------------------------------------
// Axes

void GetViewSpriteAxes(const FMatrix& ViewMatrix, FVector& OutRight, FVector& OutUp)
{
    // The view matrix's columns are the camera axes in world space.
    OutRight = FVector(ViewMatrix.M[0][0], ViewMatrix.M[1][0], ViewMatrix.M[2][0]).SafeNormal();
    OutUp = FVector(ViewMatrix.M[0][1], ViewMatrix.M[1][1], ViewMatrix.M[2][1]).SafeNormal();
}

void GetParticleAxisLockValues(uint8 LockAxisFlag, const FVector& CameraRight, const FVector& CameraUp,
                               FVector& OutRight, FVector& OutUp)
{
    // Right x Up is the axis the sprite faces.
    static const FVector Locks[6][2] = {
        {{0, 1, 0}, {0, 0, 1}},  // +X
        {{-1, 0, 0}, {0, 0, 1}}, // +Y
        {{1, 0, 0}, {0, 1, 0}},  // +Z
        {{0, -1, 0}, {0, 0, 1}}, // -X
        {{1, 0, 0}, {0, 0, 1}},  // -Y
        {{-1, 0, 0}, {0, 1, 0}}, // -Z
    };
    // The range test keeps EPAL_NONE and the EPAL_ROTATE values out of the six-row table; they
    // fall through to the camera axes. As the locks start at 1, EPAL_NEGATIVE_Y (5) reads row 4.
    if (LockAxisFlag >= EPAL_X && LockAxisFlag <= EPAL_NEGATIVE_Z)
    {
        OutRight = Locks[LockAxisFlag - 1][0];
        OutUp = Locks[LockAxisFlag - 1][1];
        return;
    }
    OutRight = CameraRight;
    OutUp = CameraUp;
}

// ---------------------------------------------------------------------------
// Sprite render data base

FDynamicSpriteEmitterDataBase::~FDynamicSpriteEmitterDataBase()
{
    if (VertexFactory)
        VertexFactory->ReleaseResource();
}

// Fills OutOrder with positions to pass to Source.GetParticle, not with particles.
void FDynamicSpriteEmitterDataBase::GetDrawOrder(const FSceneView* View, TArray<int32>& OutOrder) const
{
    int32 Count = Source.ActiveParticleCount;
    // The limit is applied before sorting: with 100 active particles and a limit of 10, the first
    // 10 in active order are drawn, not the 10 nearest. A limit of 0 draws none.
    if (Source.MaxDrawCount >= 0)
        Count = Min(Count, Source.MaxDrawCount);
    OutOrder.resize(size_t(Count));
    for (int32 I = 0; I < Count; ++I)
        OutOrder[size_t(I)] = I;
    if (Source.bRequiresSorting && View)
    {
        const FVector Eye(View->ViewOrigin);
        // Farthest first, so that nearer translucent particles blend over those behind them. The
        // stable sort leaves particles at equal distance in active order, which keeps them from
        // swapping between frames. Squared distances give the same order without a square root.
        std::stable_sort(OutOrder.begin(), OutOrder.end(),
                         [&](int32 A, int32 B)
                         {
                             return (GetParticleDrawLocation(Source.GetParticle(A)) - Eye).SizeSquared() >
                                    (GetParticleDrawLocation(Source.GetParticle(B)) - Eye).SizeSquared();
                         });
    }
}

void FDynamicSpriteEmitterDataBase::GetSpriteAxes(const FSceneView* View, FVector& OutRight,
                                                  FVector& OutUp) const
{
    // Without a view the sprite faces +X, the same axes as the EPAL_X lock.
    FVector CameraRight(0, 1, 0), CameraUp(0, 0, 1);
    if (View)
        GetViewSpriteAxes(View->ViewMatrix, CameraRight, CameraUp);
    GetParticleAxisLockValues(Source.LockAxisFlag, CameraRight, CameraUp, OutRight, OutUp);
    // Axes locked in the component's space turn with it.
    if (Source.bUseLocalSpace && Source.LockAxisFlag >= EPAL_X && Source.LockAxisFlag <= EPAL_NEGATIVE_Z)
    {
        // Only locked axes are turned, because the camera axes are already in world space.
        // Normalising again removes the component's scale from the directions.
        OutRight = Source.LocalToWorld.TransformNormal(OutRight).SafeNormal();
        OutUp = Source.LocalToWorld.TransformNormal(OutUp).SafeNormal();
    }
}

FVector FDynamicSpriteEmitterDataBase::GetParticleDrawLocation(const FBaseParticle& Particle) const
{
    FVector Location = Particle.Location;
    // The offset counts bytes from the start of the particle record, so 0 cannot be a payload and
    // means there is no orbit. The orbit offset is added before the transform, so in local space
    // it turns and scales with the component.
    if (Source.OrbitModuleOffset > 0)
        Location += reinterpret_cast<const FOrbitChainModuleInstancePayload*>(
                        reinterpret_cast<const uint8*>(&Particle) + Source.OrbitModuleOffset)
                        ->Offset;
    return Source.bUseLocalSpace ? FVector(Source.LocalToWorld.TransformFVector(Location)) : Location;
}

// Draws each particle in draw order as a point or, with bCrosses, as two lines along the sprite
// axes. The particle's own rotation is not applied.
void FDynamicSpriteEmitterDataBase::RenderDebug(FPrimitiveDrawInterface* PDI, const FSceneView* View,
                                                uint32 DPGIndex, bool bCrosses) const
{
    if (!PDI)
        return;
    TArray<int32> Order;
    GetDrawOrder(View, Order);
    FVector Right, Up;
    GetSpriteAxes(View, Right, Up);
    const uint8 Group = uint8(DPGIndex);
    for (int32 Index : Order)
    {
        const FBaseParticle& Particle = Source.GetParticle(Index);
        const FVector At = GetParticleDrawLocation(Particle);
        if (!bCrosses)
        {
            PDI->DrawPoint(At, Particle.Color, 4.0f, Group);
            continue;
        }
        // Each line is centred on the particle: a scaled X size of 20 reaches 10 units to either
        // side.
        const FVector Size = Particle.Size * Source.Scale;
        PDI->DrawLine(At - Right * (0.5f * Size.X), At + Right * (0.5f * Size.X), Particle.Color, Group);
        PDI->DrawLine(At - Up * (0.5f * Size.Y), At + Up * (0.5f * Size.Y), Particle.Color, Group);
    }
}

// ---------------------------------------------------------------------------
// Mesh resources

void FParticleMeshRenderResources::FVertices::InitRHI()
{
    VertexBufferRHI =
        RHICreateVertexBuffer(uint32(Vertices.size() * sizeof(FStaticMeshVertex)), Vertices.data(), false);
}

void FParticleMeshRenderResources::FIndices::InitRHI()
{
    IndexBufferRHI =
        RHICreateIndexBuffer(sizeof(uint32), uint32(Indices.size() * sizeof(uint32)), Indices.data(), false);
}

FParticleMeshRenderResources::FParticleMeshRenderResources(const UStaticMesh& Mesh)
{
    // Only the first LOD is used, and the mesh must have at least one.
    const FStaticMeshLODModel& LOD = Mesh.LODModels[0];
    VertexBuffer.Vertices = LOD.Vertices;
    IndexBuffer.Indices = LOD.Indices;
    // A section is dropped whole, not shortened: one starting at index 30 with 2 triangles needs
    // 36 indices and goes if there are only 33.
    Sections = LOD.Sections;
    // Sections past the indices are not drawn.
    Sections.erase(
        std::remove_if(Sections.begin(), Sections.end(),
                       [&](const FStaticMeshSection& S)
                       { return size_t(S.FirstIndex) + size_t(S.NumTriangles) * 3 > LOD.Indices.size(); }),
        Sections.end());
    NumVertices = uint32(LOD.Vertices.size());
    FLocalVertexFactory::DataType Data;
    // Stride and offsets are held in uint8, so FStaticMeshVertex has to stay within 255 bytes.
    const uint8 Stride = sizeof(FStaticMeshVertex);
    Data.PositionComponent = {&VertexBuffer, uint8(offsetof(FStaticMeshVertex, Position)), Stride,
                              VET_Float3};
    Data.TangentBasisComponents[1] = {&VertexBuffer, uint8(offsetof(FStaticMeshVertex, TangentZ)), Stride,
                                      VET_Float3};
    Data.TextureCoordinates.push_back(
        {&VertexBuffer, uint8(offsetof(FStaticMeshVertex, U)), Stride, VET_Float2});
    VertexFactory.SetData(Data);
}

FParticleMeshRenderResources::~FParticleMeshRenderResources()
{
    // The factory's streams point at the vertex buffer, so it is released before the buffers.
    VertexFactory.ReleaseResource();
    IndexBuffer.ReleaseResource();
    VertexBuffer.ReleaseResource();
}

std::shared_ptr<FParticleMeshRenderResources> MakeParticleMeshRenderResources(const UStaticMesh& Mesh)
{
    auto* Resources = new FParticleMeshRenderResources(Mesh);
    // The buffers are queued ahead of the factory that refers to them.
    BeginInitResource(&Resources->VertexBuffer);
    BeginInitResource(&Resources->IndexBuffer);
    BeginInitResource(&Resources->VertexFactory);
    // The last owner may be on either thread; the resources go on the rendering thread.
    return std::shared_ptr<FParticleMeshRenderResources>(
        Resources,
        [](FParticleMeshRenderResources* R)
        {
            // Off the rendering thread the delete is queued, so it runs after the initialisation
            // and any other commands queued earlier.
            if (IsInRenderingThread())
                delete R;
            else
                ENQUEUE_UNIQUE_RENDER_COMMAND(ReleaseParticleMeshCommand, [R] { delete R; });
        });
}

// ---------------------------------------------------------------------------
// Scene proxy

FParticleSystemSceneProxy::FParticleSystemSceneProxy(const UParticleSystemComponent* Component)
    : FPrimitiveSceneProxy(Component, Component ? Component->DepthPriorityGroup : uint8(SDPG_World))
{
    // Without a component the proxy keeps the world depth group and gets no further setup.
    if (Component)
        Component->InitProxy(*this);
}

// Defined here, where FParticleDynamicData is a complete type, as destroying DynamicData requires.
FParticleSystemSceneProxy::~FParticleSystemSceneProxy() = default;

void FParticleSystemSceneProxy::UpdateData(FParticleDynamicData* NewDynamicData)
{
    // Takes ownership of the new data and deletes the previous frame's. Null is allowed: it clears
    // the 2D flag below and leaves nothing to draw.
    DynamicData.reset(NewDynamicData);
    SetProxyFlag(ProxyFlag_Drawn2D, DynamicData && DynamicData->bDrawn2D);
}

FPrimitiveViewRelevance FParticleSystemSceneProxy::GetViewRelevance(const FSceneView* View) const
{
    FPrimitiveViewRelevance Result = FPrimitiveSceneProxy::GetViewRelevance(View);
    // Whenever the proxy is drawn dynamically it also joins the translucent pass, replacing the
    // base class's answer.
    Result.bTranslucentRelevance = Result.bDynamicRelevance;
    return Result;
}

void FParticleSystemSceneProxy::DrawDynamicElements(FPrimitiveDrawInterface* PDI, const FSceneView* View,
                                                    uint32 DPGIndex)
{
    // The depth group test keeps the emitters from being drawn again when other groups are drawn.
    if (!DynamicData || DPGIndex != GetDepthPriorityGroup(View))
        return;
    for (const std::unique_ptr<FDynamicEmitterDataBase>& Data : DynamicData->DynamicEmitterDataArray)
        if (Data)
            Data->Render(this, PDI, View, DPGIndex);
}

// The local-to-world matrix with its translation replaced; rotation and any scale remain.
FMatrix FParticleSystemSceneProxy::GetOrientation() const
{
    FMatrix M = LocalToWorld;
    M.SetOrigin(FVector());
    return M;
}
