// Particle render data and drawing: each frame every emitter instance
// copies its live particles into a render data record that the rendering
// thread only reads; the scene proxy draws the records of its component.
#pragma once

#include "Platform/Engine/ParticleEmitterInstances.h"
#include "Platform/Engine/StaticMesh.h"
#include "Platform/Render/PrimitiveSceneProxy.h"
#include "Platform/Render/VertexFactory.h"

#include <memory>
#include <vector>

class FParticleSystemSceneProxy;
class FMaterialRenderProxy;

// --- Vertices and vertex factories -----------------------------------------

// One corner of a sprite: the shader spreads the four corners around the
// particle from their texture coordinates.
struct FParticleSpriteVertex
{
    FVector Position;
    FVector OldPosition;
    FVector Size;
    float Tex_U, Tex_V;
    float Rotation;
    FLinearColor Color;
};
static_assert(sizeof(FParticleSpriteVertex) == 64);

// A sub-UV corner: the sprite corner (its texture coordinates in the
// sheet) plus the blend between two sub-images, the corner's number (0-3),
// the sub-image size and the second sub-image's coordinates.
struct FParticleSpriteSubUVVertex
{
    FVector Position;
    FVector OldPosition;
    FVector Size;
    float Tex_U, Tex_V;
    float Rotation;
    FLinearColor Color;
    float Interp;
    float Corner;
    float SizeU, SizeV;
    float Tex_U2, Tex_V2;
};
static_assert(sizeof(FParticleSpriteSubUVVertex) == 88);

// What the sprite factories hand their shader each draw: the sprite's right
// and up axes (camera-facing or locked), the camera and the alignment.
struct FParticleSpriteShaderParameters
{
    FVector CameraRight{0, 1, 0};
    FVector CameraUp{0, 0, 1};
    FVector CameraPosition;
    float bVelocityAligned = 0.0f;
    int32 LockAxisMode = 1; // of the draw (1 when the data has none)
};

class FParticleVertexFactory : public FVertexFactory
{
    DECLARE_VERTEX_FACTORY_TYPE(FParticleVertexFactory)
public:
    static bool ShouldCache(EShaderPlatform, const FMaterial* Material, const FShaderType*);
    FParticleVertexFactory();
    void SetMeshShaderParameters(const FMeshShaderParameterSetter& Set) const override;
    FParticleSpriteShaderParameters Parameters;
};

class FParticleSubUVVertexFactory : public FParticleVertexFactory
{
    DECLARE_VERTEX_FACTORY_TYPE(FParticleSubUVVertexFactory)
public:
    static bool ShouldCache(EShaderPlatform, const FMaterial* Material, const FShaderType*);
    FParticleSubUVVertexFactory();
};

// Beam and trail vertices: the plain layout (64 bytes) or the extended one
// with a third texture coordinate pair (72 bytes). The declaration of each is
// made once, on first need; the layout slot chooses which a factory takes
// when it is initialised (engine: plain).
class FParticleBeamTrailVertexFactory : public FVertexFactory
{
    DECLARE_VERTEX_FACTORY_TYPE(FParticleBeamTrailVertexFactory)
public:
    static bool ShouldCache(EShaderPlatform, const FMaterial* Material, const FShaderType*);
    static const FVertexElementRow PlainElements[6];
    static const FVertexElementRow ExtendedElements[7];
    void InitRHI() override;
    bool UsesExtendedLayout() const { return bExtended; }

private:
    bool bExtended = false;
};

// The axis vectors of a lock mode (1-6: the sprite faces +X, +Y, +Z, -X, -Y,
// -Z), or the camera's for any other mode.
void GetParticleAxisLockValues(uint8 LockAxisFlag, const FVector& CameraRight, const FVector& CameraUp,
                               FVector& OutRight, FVector& OutUp);
// The camera's right and up axes in world space from a view matrix.
void GetViewSpriteAxes(const FMatrix& ViewMatrix, FVector& OutRight, FVector& OutUp);

// --- Render data -------------------------------------------------------------

enum EDynamicEmitterType : uint8
{
    DET_Unknown = 0,
    DET_Sprite,
    DET_SubUV,
    DET_Mesh,
    DET_BeamTrail,
};

// The copy of an instance's particles that the rendering thread reads.
struct FDynamicSpriteEmitterReplayDataBase
{
    const FMaterialRenderProxy* MaterialProxy = nullptr;
    int32 ActiveParticleCount = 0;
    int32 ParticleStride = 0;
    std::vector<uint8> ParticleData;
    std::vector<uint16> ParticleIndices;
    FVector Scale{1, 1, 1};
    FMatrix LocalToWorld; // of the component, for local-space particles
    uint8 ScreenAlignment = 0;
    bool bUseLocalSpace = false;
    bool bRequiresSorting = false;
    uint8 LockAxisFlag = 0;
    FVector VFXAxis; // an effect's lock axis (zero: none)
    int32 MaxDrawCount = -1;
    uint8 EmitterRenderMode = 0; // the template's EEmitterRenderMode
    int32 SubUVDataOffset = 0;
    int32 SubImages_Horizontal = 1;
    int32 SubImages_Vertical = 1;
    uint8 InterpolationMethod = 0;
    int32 OrbitModuleOffset = 0;

    const FBaseParticle& GetParticle(int32 Index) const
    {
        return *reinterpret_cast<const FBaseParticle*>(
            ParticleData.data() + size_t(ParticleIndices[size_t(Index)]) * ParticleStride);
    }
};

struct FDynamicEmitterDataBase
{
    explicit FDynamicEmitterDataBase(uint8 InType) : EmitterType(InType) {}
    virtual ~FDynamicEmitterDataBase() = default;
    // Draws the record in one view and depth group. Rendering thread.
    virtual void Render(FParticleSystemSceneProxy* Proxy, FPrimitiveDrawInterface* PDI,
                        const FSceneView* View, uint32 DPGIndex) = 0;
    // The mesh settings of a mesh kind's record (every base it is built on); null otherwise.
    virtual struct FMeshEmitterDrawSettings* GetMeshSettings() { return nullptr; }
    uint8 EmitterType;
    bool bSelected = false;
};

struct FDynamicSpriteEmitterDataBase : FDynamicEmitterDataBase
{
    using FDynamicEmitterDataBase::FDynamicEmitterDataBase;
    // Releases the record's vertex factory (rendering thread).
    ~FDynamicSpriteEmitterDataBase() override;
    // The order the particles are drawn in (index-array positions): back to
    // front from the view when sorting, else the index array's order, at
    // most MaxDrawCount of them.
    void GetDrawOrder(const FSceneView* View, TArray<int32>& OutOrder) const;
    // The sprite axes of this view (camera-facing or locked).
    void GetSpriteAxes(const FSceneView* View, FVector& OutRight, FVector& OutUp) const;
    // Where a particle is drawn (component space turned to world for local space).
    FVector GetParticleDrawLocation(const FBaseParticle& Particle) const;
    // The debug form of the draw: a point at each particle drawn, or a cross
    // of its size along the sprite axes, in the particle's colour.
    void RenderDebug(FPrimitiveDrawInterface* PDI, const FSceneView* View, uint32 DPGIndex,
                     bool bCrosses) const;

    FDynamicSpriteEmitterReplayDataBase Source;
    std::unique_ptr<FParticleVertexFactory> VertexFactory; // made on the rendering thread
    std::vector<uint8> VertexData;                         // this frame's vertices
    std::vector<uint16> IndexData;
};

// Sprites: four 64-byte corners and six indices a particle.
template <class TBase> struct TDynamicSpriteEmitterData : TBase
{
    TDynamicSpriteEmitterData() : TBase(DET_Sprite) {}
    void Render(FParticleSystemSceneProxy* Proxy, FPrimitiveDrawInterface* PDI, const FSceneView* View,
                uint32 DPGIndex) override;
    // Fills VertexData and IndexData for View; answers the particles filled.
    int32 FillVertices(const FSceneView* View);
};

// Sub-UV sprites: 88-byte corners with the particle's sub-images.
template <class TBase> struct TDynamicSubUVEmitterData : TBase
{
    TDynamicSubUVEmitterData() : TBase(DET_SubUV) {}
    void Render(FParticleSystemSceneProxy* Proxy, FPrimitiveDrawInterface* PDI, const FSceneView* View,
                uint32 DPGIndex) override;
    int32 FillVertices(const FSceneView* View);
    // The particles in drawing order (index-array positions) of the last fill.
    TArray<int32> DrawOrder;
};

// Mesh particles: the mesh's triangles once per particle, placed by the
// particle's location, rotation and size.
struct FParticleMeshRenderResources;
struct FMeshEmitterDrawSettings
{
    std::shared_ptr<FParticleMeshRenderResources> Mesh;
    int32 MeshRotationOffset = 0;
    uint8 MeshAlignment = 0;
    float EmitterTime = 0.0f;
    int32 MaxDrawCount = -1;
};
template <class TBase> struct TDynamicMeshEmitterData : TBase, FMeshEmitterDrawSettings
{
    TDynamicMeshEmitterData() : TBase(DET_Mesh) {}
    FMeshEmitterDrawSettings* GetMeshSettings() override { return this; }
    void Render(FParticleSystemSceneProxy* Proxy, FPrimitiveDrawInterface* PDI, const FSceneView* View,
                uint32 DPGIndex) override;
    // The placement of the particle at index-array position Index (in View,
    // where the game may turn it towards the camera).
    FMatrix GetParticleTransform(int32 Index, const FSceneView* View = nullptr) const;
    // Per particle (index-array position Index): the resources drawn, and a
    // step before each of its elements is drawn and one right after it (the
    // after step runs whenever the before step did).
    virtual FParticleMeshRenderResources* GetParticleMesh(int32 /*Index*/) { return Mesh.get(); }
    virtual void PrepareMeshElement(int32 /*Index*/, int32 /*SectionIndex*/, FMeshElement& /*Element*/) {}
    virtual void RestoreMeshElement(int32 /*Index*/) {}
};

using FDynamicSpriteEmitterData = TDynamicSpriteEmitterData<FDynamicSpriteEmitterDataBase>;
using FDynamicSubUVEmitterData = TDynamicSubUVEmitterData<FDynamicSpriteEmitterDataBase>;
using FDynamicMeshEmitterData = TDynamicMeshEmitterData<FDynamicSpriteEmitterDataBase>;

// A static mesh's LOD 0 as the mesh particles draw it: its vertices and
// indices in buffers behind the static mesh's vertex factory kind.
struct FParticleMeshRenderResources
{
    explicit FParticleMeshRenderResources(const UStaticMesh& Mesh);
    ~FParticleMeshRenderResources();
    struct FVertices : FVertexBuffer
    {
        TArray<FStaticMeshVertex> Vertices;
        void InitRHI() override;
    } VertexBuffer;
    struct FIndices : FIndexBuffer
    {
        TArray<uint32> Indices;
        void InitRHI() override;
    } IndexBuffer;
    FLocalVertexFactory VertexFactory;
    TArray<FStaticMeshSection> Sections;
    uint32 NumVertices = 0;
};
// Made on the game thread (its resources initialised by render command);
// the last owner lets it go on the rendering thread.
std::shared_ptr<FParticleMeshRenderResources> MakeParticleMeshRenderResources(const UStaticMesh& Mesh);

// Every emitter's record of one component for one frame.
struct FParticleDynamicData
{
    TArray<std::unique_ptr<FDynamicEmitterDataBase>> DynamicEmitterDataArray;
    FBox BoundingBox;
    bool bDrawn2D = false; // the component's 2D flag
};

class FParticleSystemSceneProxy : public FPrimitiveSceneProxy
{
public:
    explicit FParticleSystemSceneProxy(const UParticleSystemComponent* Component);
    ~FParticleSystemSceneProxy() override;
    void DrawDynamicElements(FPrimitiveDrawInterface* PDI, const FSceneView* View, uint32 DPGIndex) override;
    FPrimitiveViewRelevance GetViewRelevance(const FSceneView* View) const override;
    // Takes this frame's records (rendering thread).
    void UpdateData(FParticleDynamicData* NewDynamicData);
    const FParticleDynamicData* GetDynamicData() const { return DynamicData.get(); }
    // The component's rotation (world axes of its placement).
    FMatrix GetOrientation() const;

private:
    std::unique_ptr<FParticleDynamicData> DynamicData;
};
