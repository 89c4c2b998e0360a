// Trail strips: each live trail particle's copied point history drawn as
// a ribbon of two vertices per point from the head to the tail, coloured
// from head to tail and split into columns across its width. The blur kind
// adds per-vertex coordinates of the scene behind each vertex, pushed
// against the vertex's screen motion, or one blur vector for the material.
#pragma once

#include "Development/Src/VFX/Particle/VFXSubUVRenderData.h"
#include "Development/Src/VFX/Particle/VFXTrailEmitter.h"

class FSceneView;

// The 64-byte strip vertex (Trail and Trail2).
struct FVFXStripVertex
{
    FVector Position;
    FVector OldPosition;
    FVector Size;
    float U, V;
    float Rotation;
    FLinearColor Colour;
};
static_assert(sizeof(FVFXStripVertex) == 64);

// The 72-byte TrailBlur vertex: the blur pair where the texture pair was.
struct FVFXBlurStripVertex
{
    FVector Position;
    FVector OldPosition;
    FVector Size;
    float BlurU, BlurV;
    float Rotation;
    FLinearColor Colour;
    float U, V;
};
static_assert(sizeof(FVFXBlurStripVertex) == 72);

// One ribbon to build: a particle's copied history and its values.
struct FVFXStripInput
{
    const FVector* Points = nullptr;
    const FVector* OldPoints = nullptr;
    const FVector* EdgesA = nullptr; // null without recorded edges
    const FVector* EdgesB = nullptr;
    int32 Count = 0; // C, the valid points
    FVector Size;
    float U0 = 0.0f, V0 = 0.0f, U1 = 1.0f, V1 = 1.0f;
    FLinearColor Head, Tail; // already times the particle's colour
    FVector EdgeA, EdgeB;    // edge offsets at the particle's time
};

// How the ribbon faces: the render data's settings and the view's.
struct FVFXStripShape
{
    int32 SpaceMode = 0;
    int32 ProjectionMode = 0;
    bool bVelocityAligned = false;
    bool bDirectionBlock = false; // the sub-image kind's per-particle direction block is there
    float MaxFacingAngle = 0.0f;  // radians; 0: off
    float HeadWidth = 1.0f, TailWidth = 1.0f;
    int32 Columns = 1;
    FVector ViewOrigin;
    FVector ViewUp;
};

// The ribbon of one particle: 2C vertices of column 0 and, per point, the
// positive side p and the column step k.
struct FVFXStrip
{
    TArray<FVFXStripVertex> Vertices;
    TArray<FVector> Sides;
    TArray<FVector> ColumnSteps;
    float UStep = 0.0f;
    // Triangles drawn per column (2C - 2).
    int32 Primitives() const { return Max(int32(Vertices.size()) - 2, 0); }
};

void BuildTrailStrip(const FVFXStripInput& In, const FVFXStripShape& Shape, FVFXStrip& Out);
// Rewrites the vertices for column Column (0 writes column 0 again).
void WriteStripColumn(const FVFXStripInput& In, int32 Column, FVFXStrip& Strip);
// The blur pair of a vertex: the point's screen coordinates (through the
// drawing matrix, the projection and the view's scale and bias) pushed by
// the blur length against its screen motion, turned by the blur angle.
FVector2D ComputeTrailBlurPair(const FVector& Position, const FVector& OldPosition, const FMatrix& Drawing,
                               const FSceneView& View, float BlurLength, float BlurAngle);
// The material's trail-blur vector from the side offsets of all points.
FVector4 ComputeTrailBlurVector(const TArray<FVector>& Sides, float BlurLength, float BlurAngle);

inline constexpr int32 VFXTrailBlurMode_Vertex = 1;

struct FDynamicVFXTrailEmitterData : FDynamicVFXSubUVEmitterData
{
    FDynamicVFXTrailEmitterData(FParticleEmitterInstance* Instance, int32 ActiveCount, int32 Stride,
                                const FMaterialRenderProxy* Material);

    void Render(FParticleSystemSceneProxy* Proxy, FPrimitiveDrawInterface* PDI, const FSceneView* View,
                uint32 DPGIndex) override;
    void PrepareParticle(FBaseParticle&, int32) override {}
    // The blur kind's per-vertex and per-particle steps (none here).
    virtual void ComputeBlurCoordinates(FVFXStrip&, const FMatrix&, const FSceneView&) {}
    virtual void ApplyBlurVector(const FVFXStrip&) {}
    // The vertex size of a strip (64, 72 for the blur kind).
    virtual int32 GetStripVertexSize() const { return int32(sizeof(FVFXStripVertex)); }
    // The vertices of the strip as the vertex factory reads them.
    virtual const void* PackStrip(const FVFXStrip& Strip);
    // The ribbon input of the particle at index-array position Index; false
    // when it draws nothing.
    bool GetStripInput(int32 Index, FVFXStripInput& Out);
    FVFXStripShape GetStripShape(const FSceneView& View) const;
    // The matrix a ribbon is drawn with.
    FMatrix GetDrawingTransform(const FParticleSystemSceneProxy* Proxy, const FBaseParticle& Particle,
                                bool bHasEdges);

    int32 TrailVertexCount = 0;
    int32 Columns = 1;
    int32 TrailPayloadOffset = 0;
    float HeadWidth = 1.0f, TailWidth = 1.0f;
    float MaxFacingAngle = 0.0f; // radians
    bool bUseParticleTransform = false;
    // The copies CopyTrailsForRender makes: points then old points, edges A
    // then B, and the curve values of every live particle by index position.
    TArray<FVector> TrailPoints;
    TArray<FVector> TrailEdges;
    TArray<FVFXTrailParticleValues> ParticleValues;
    // The strip being drawn and what was handed to the draws.
    FVFXStrip Strip;
    TArray<uint8> PackedVertices;
    int32 StripDraws = 0;
};

struct FDynamicVFXTrail2EmitterData : FDynamicVFXTrailEmitterData
{
    FDynamicVFXTrail2EmitterData(FParticleEmitterInstance* Instance, int32 ActiveCount, int32 Stride,
                                 const FMaterialRenderProxy* Material);
};

struct FDynamicVFXTrailBlurEmitterData : FDynamicVFXTrailEmitterData
{
    FDynamicVFXTrailBlurEmitterData(FParticleEmitterInstance* Instance, int32 ActiveCount, int32 Stride,
                                    const FMaterialRenderProxy* Material);
    void ComputeBlurCoordinates(FVFXStrip& InStrip, const FMatrix& Drawing, const FSceneView& View) override;
    void ApplyBlurVector(const FVFXStrip& InStrip) override;
    int32 GetStripVertexSize() const override { return int32(sizeof(FVFXBlurStripVertex)); }
    const void* PackStrip(const FVFXStrip& InStrip) override;

    float BlurLength = 1.0f;
    float BlurAngle = 0.0f;
    int32 BlurMode = 0;
    TArray<FVector2D> BlurPairs; // per vertex of column 0
    FVector4 BlurVector;         // the material's trail-blur vector
    bool bBlurVectorSet = false;
};
