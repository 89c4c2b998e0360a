// The bodies of the render data kinds (sprite, sub-UV, mesh). Include this
// where a kind is instantiated over another base.
#pragma once

#include "Platform/Engine/ParticleModule.h"
#include "Platform/Engine/ParticleRender.h"
#include "Platform/Engine/ParticleHooks.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/RenderingThread.h"
#include "Platform/Render/SceneView.h"

#include <cmath>
#include <limits>

// The sprite kinds draw their vertices from memory through a factory of
// their own kind, made on the rendering thread on first use.
template <class TFactory> TFactory& GetEmitterVertexFactory(FDynamicSpriteEmitterDataBase& Data)
{
    // The factory is made once per record and kept, so drawing the same record again, for instance
    // in a second view, reuses it and only its parameters change.
    if (!Data.VertexFactory)
    {
        Data.VertexFactory = std::make_unique<TFactory>();
        Data.VertexFactory->InitResource();
    }
    // The cast is unchecked, so a record must ask for the same TFactory on each call: sprites use
    // FParticleVertexFactory, sub-UV sprites FParticleSubUVVertexFactory.
    return static_cast<TFactory&>(*Data.VertexFactory);
}

// One dynamic mesh of the record's vertices (four a particle) and indices (six).
// Stamps the screen colour mode on the material of Proxy for one draw
// (rendering thread); the stamp goes back to 0 when the scope ends.
class FScreenModeStamp
{
public:
    explicit FScreenModeStamp(const FMaterialRenderProxy* Proxy)
    {
        const FParticleSystemHooks& Hooks = GetParticleSystemHooks();
        // With a null proxy or no GetScreenMode hook, Material stays null and both constructor and
        // destructor leave the material alone.
        const FMaterial* M = Proxy && Hooks.GetScreenMode ? Proxy->GetMaterial() : nullptr;
        // The render-side material is the renderer's to write per draw.
        Material = const_cast<FMaterial*>(M);
        if (Material)
            Material->VFXScreenMode = Hooks.GetScreenMode();
    }
    // Writes 0 rather than the value found at construction, so two stamps on one material must not
    // overlap: the inner one would clear the outer one's mode.
    ~FScreenModeStamp()
    {
        if (Material)
            Material->VFXScreenMode = 0;
    }
    // A copy would clear the mode when it is destroyed, while the first stamp is still in use.
    FScreenModeStamp(const FScreenModeStamp&) = delete;
    FScreenModeStamp& operator=(const FScreenModeStamp&) = delete;

private:
    FMaterial* Material = nullptr;
};

// Needs NumParticles above 0, which the Render methods ensure by returning early; at 0 the highest
// vertex index would wrap round. VertexData is raw bytes, so Factory must be the kind whose layout
// matches the vertices last filled in. For 3 particles the element has 12 vertices, 6 triangles
// and a highest index of 11.
inline void DrawEmitterQuads(FDynamicSpriteEmitterDataBase& Data, FPrimitiveDrawInterface* PDI,
                             const FVertexFactory& Factory, int32 NumParticles, uint32 DPGIndex)
{
    FMeshElement Mesh;
    Mesh.VertexFactory = &Factory;
    Mesh.MaterialRenderProxy = Data.Source.MaterialProxy;
    // Points into the record's own vector, which the next FillVertices call overwrites or
    // reallocates.
    Mesh.DynamicVertexData = Data.VertexData.data();
    Mesh.NumDynamicVertices = uint32(NumParticles) * 4;
    Mesh.DynamicIndexData = Data.IndexData.data();
    Mesh.DynamicIndexStride = sizeof(uint16);
    Mesh.NumPrimitives = uint32(NumParticles) * 2;
    Mesh.MaxVertexIndex = Mesh.NumDynamicVertices - 1;
    Mesh.Type = PT_TriangleList;
    Mesh.DepthPriorityGroup = uint8(DPGIndex);
    Mesh.bCastShadow = false;
    PDI->DrawMesh(Mesh);
}

// Draws a sub-UV batch of NumParticles quads through the material the game
// gives it (the emitter's by default; the game may draw nothing), stamped
// with the screen colour mode.
inline void DrawSubUVBatch(FDynamicSpriteEmitterDataBase& Data, FPrimitiveDrawInterface* PDI,
                           const FVertexFactory& Factory, int32 NumParticles, uint32 DPGIndex)
{
    const FMaterialRenderProxy* const Emitter = Data.Source.MaterialProxy;
    const FParticleSystemHooks& Hooks = GetParticleSystemHooks();
    const FMaterialRenderProxy* Proxy = Emitter;
    // A refusal returns before the record's material is touched, so there is nothing to put back.
    if (Hooks.PrepareSubUVBatch && !Hooks.PrepareSubUVBatch(Data, *PDI, Proxy))
        return;
    // DrawEmitterQuads takes its material from the record, not from an argument, so the chosen
    // proxy is swapped in for this one draw.
    Data.Source.MaterialProxy = Proxy;
    {
        FScreenModeStamp Stamp(Proxy);
        DrawEmitterQuads(Data, PDI, Factory, NumParticles, DPGIndex);
    }
    // Put back so that the next draw of this record starts from the emitter's own material again.
    Data.Source.MaterialProxy = Emitter;
}

// Indices of NumParticles quads (0 2 1, 0 3 2 each: counter-clockwise as
// the camera sees the corners, so the front faces it); 16-bit indices hold
// 16384 quads, so at most that many are drawn.
inline int32 FillQuadIndices(std::vector<uint16>& Indices, int32 NumParticles)
{
    // 16384 quads use 65536 corners, the last being 65535, the highest uint16; one more quad would
    // wrap to corner 0. Callers must size and fill their vertices by the returned count, not by
    // the one they passed in.
    NumParticles = Min(NumParticles, 16384);
    Indices.resize(size_t(NumParticles) * 6);
    for (int32 I = 0; I < NumParticles; ++I)
    {
        // Quad 2 starts at corner 8 and gets the indices 8 10 9 and 8 11 10.
        const uint16 B = uint16(I * 4);
        uint16* Out = Indices.data() + size_t(I) * 6;
        Out[0] = B, Out[1] = uint16(B + 2), Out[2] = uint16(B + 1);
        Out[3] = B, Out[4] = uint16(B + 3), Out[5] = uint16(B + 2);
    }
    return NumParticles;
}

// The four corners' texture coordinates in drawing order.
inline constexpr float SpriteCornerU[4] = {0.0f, 1.0f, 1.0f, 0.0f};
// Read together with SpriteCornerU, the corners run (0,0), (1,0), (1,1), (0,1), round the quad's
// edge; the index pattern in FillQuadIndices relies on this order.
inline constexpr float SpriteCornerV[4] = {0.0f, 0.0f, 1.0f, 1.0f};

// A template because both vertex structs share these field names. All four corners get the same
// position, size and rotation and differ only in their texture coordinates.
template <class TVertex>
void FillSpriteCorner(TVertex& V, const FDynamicSpriteEmitterDataBase& Data, const FBaseParticle& Particle,
                      int32 Corner)
{
    V.Position = Data.GetParticleDrawLocation(Particle);
    // The old location goes through the same local-to-world step as the current one, so that both
    // positions are in world space.
    V.OldPosition = Data.Source.bUseLocalSpace
                        ? FVector(Data.Source.LocalToWorld.TransformFVector(Particle.OldLocation))
                        : Particle.OldLocation;
    V.Size = FVector(Particle.Size.X * Data.Source.Scale.X, Particle.Size.Y * Data.Source.Scale.Y,
                     Particle.Size.Z * Data.Source.Scale.Z);
    V.Tex_U = SpriteCornerU[Corner];
    V.Tex_V = SpriteCornerV[Corner];
    V.Rotation = Particle.Rotation;
    V.Color = Particle.Color;
}

// Must run for each draw, since the axes and camera position depend on the view. Without a view
// the camera position is a default vector. LockAxisMode is not set here: plain sprites keep its
// default of 1 and the sub-UV Render sets its own.
inline void SetSpriteFactoryParameters(FParticleVertexFactory& Factory,
                                       const FDynamicSpriteEmitterDataBase& Data, const FSceneView* View)
{
    Data.GetSpriteAxes(View, Factory.Parameters.CameraRight, Factory.Parameters.CameraUp);
    Factory.Parameters.CameraPosition = View ? FVector(View->ViewOrigin) : FVector();
    Factory.Parameters.bVelocityAligned = Data.Source.ScreenAlignment == PSA_Velocity ? 1.0f : 0.0f;
}

template <class TBase> int32 TDynamicSpriteEmitterData<TBase>::FillVertices(const FSceneView* View)
{
    TArray<int32> Order;
    this->GetDrawOrder(View, Order);
    // Count can be lower than the size of Order; the particles left out are then the last in
    // drawing order.
    const int32 Count = FillQuadIndices(this->IndexData, int32(Order.size()));
    this->VertexData.resize(size_t(Count) * 4 * sizeof(FParticleSpriteVertex));
    auto* Vertices = reinterpret_cast<FParticleSpriteVertex*>(this->VertexData.data());
    for (int32 I = 0; I < Count; ++I)
    {
        // Order holds positions in the index array, which GetParticle turns into particle slots;
        // they are not slots themselves.
        const FBaseParticle& Particle = this->Source.GetParticle(Order[size_t(I)]);
        for (int32 Corner = 0; Corner < 4; ++Corner)
            FillSpriteCorner(Vertices[I * 4 + Corner], *this, Particle, Corner);
    }
    return Count;
}

template <class TBase>
void TDynamicSpriteEmitterData<TBase>::Render(FParticleSystemSceneProxy*, FPrimitiveDrawInterface* PDI,
                                              const FSceneView* View, uint32 DPGIndex)
{
    // The vertices are rebuilt for each view, because sorting depends on it. An empty record
    // returns before a factory is made.
    const int32 Count = FillVertices(View);
    if (Count <= 0)
        return;
    auto& Factory = GetEmitterVertexFactory<FParticleVertexFactory>(*this);
    SetSpriteFactoryParameters(Factory, *this, View);
    DrawEmitterQuads(*this, PDI, Factory, Count, DPGIndex);
}

template <class TBase> int32 TDynamicSubUVEmitterData<TBase>::FillVertices(const FSceneView* View)
{
    this->GetDrawOrder(View, DrawOrder);
    const int32 Count = FillQuadIndices(this->IndexData, int32(DrawOrder.size()));
    this->VertexData.resize(size_t(Count) * 4 * sizeof(FParticleSpriteSubUVVertex));
    auto* Vertices = reinterpret_cast<FParticleSpriteSubUVVertex*>(this->VertexData.data());
    // Max keeps a sheet with 0 columns or rows from dividing by zero; it counts as one.
    const float SizeU = 1.0f / float(Max(this->Source.SubImages_Horizontal, 1));
    const float SizeV = 1.0f / float(Max(this->Source.SubImages_Vertical, 1));
    for (int32 I = 0; I < Count; ++I)
    {
        const FBaseParticle& Particle = this->Source.GetParticle(DrawOrder[size_t(I)]);
        // An offset of 0 means the particles carry no sub-image payload. The zeroed one then shows
        // the first sub-image with no blend.
        FSubUVSpritePayload Payload{};
        if (this->Source.SubUVDataOffset > 0)
            Payload = *reinterpret_cast<const FSubUVSpritePayload*>(
                reinterpret_cast<const uint8*>(&Particle) + this->Source.SubUVDataOffset);
        for (int32 Corner = 0; Corner < 4; ++Corner)
        {
            FParticleSpriteSubUVVertex& V = Vertices[I * 4 + Corner];
            FillSpriteCorner(V, *this, Particle, Corner);
            V.Interp = Payload.Interpolation;
            V.Corner = float(Corner);
            V.SizeU = SizeU;
            V.SizeV = SizeV;
            // Replaces the plain 0 to 1 coordinates, so it must come after FillSpriteCorner. With
            // 4 columns and ImageH 2, the left corners get 2 * 0.25 = 0.5 and the right ones 3 *
            // 0.25 = 0.75.
            V.Tex_U = (Payload.ImageH + SpriteCornerU[Corner]) * SizeU;
            V.Tex_V = (Payload.ImageV + SpriteCornerV[Corner]) * SizeV;
            V.Tex_U2 = (Payload.Image2H + SpriteCornerU[Corner]) * SizeU;
            V.Tex_V2 = (Payload.Image2V + SpriteCornerV[Corner]) * SizeV;
        }
    }
    return Count;
}

template <class TBase>
void TDynamicSubUVEmitterData<TBase>::Render(FParticleSystemSceneProxy*, FPrimitiveDrawInterface* PDI,
                                             const FSceneView* View, uint32 DPGIndex)
{
    const int32 Count = FillVertices(View);
    if (Count <= 0)
        return;
    auto& Factory = GetEmitterVertexFactory<FParticleSubUVVertexFactory>(*this);
    SetSpriteFactoryParameters(Factory, *this, View);
    // An effect axis may lock the sprites another way.
    uint8 LockMode = this->Source.LockAxisFlag;
    const FParticleSystemHooks& Hooks = GetParticleSystemHooks();
    FVector Right, Up;
    // The hook's axes replace those set just above only if it answers true and LockMode, read
    // after the call, is not one of the six fixed axes. Otherwise the axes from GetSpriteAxes
    // stay.
    if (Hooks.AdjustSubUVAxisLock && View &&
        Hooks.AdjustSubUVAxisLock(this->Source.VFXAxis, View->ViewMatrix, LockMode, Right, Up) &&
        !(LockMode >= EPAL_X && LockMode <= EPAL_NEGATIVE_Z))
    {
        Factory.Parameters.CameraRight = Right;
        Factory.Parameters.CameraUp = Up;
    }
    // Mode 0, no lock, is passed on as 1, the same value the parameters have by default.
    Factory.Parameters.LockAxisMode = LockMode ? LockMode : 1;
    DrawSubUVBatch(*this, PDI, Factory, Count, DPGIndex);
}

template <class TBase>
FMatrix TDynamicMeshEmitterData<TBase>::GetParticleTransform(int32 Index, const FSceneView* View) const
{
    const FBaseParticle& Particle = this->Source.GetParticle(Index);
    FVector Rotation;
    // An offset of 0 means no rotation payload, and the mesh keeps a zero rotation.
    if (MeshRotationOffset > 0)
        Rotation = reinterpret_cast<const FMeshRotationPayloadData*>(
                       reinterpret_cast<const uint8*>(&Particle) + MeshRotationOffset)
                       ->Rotation;
    // Radians about X (roll), Y (pitch) and Z (yaw), in engine angle units (one turn a wrap).
    const auto Units = [](float Radians)
    { return std::isfinite(Radians) ? int32(std::fmod(Radians, 2.0f * PI) * RadToUnits) : 0; };
    // The payload's Y, Z and X go in as pitch, yaw and roll. Units first takes off whole turns, so
    // 5 * PI becomes PI and a long-spinning particle cannot overflow the integer; infinite or NaN
    // angles become 0.
    const FRotator R(Units(Rotation.Y), Units(Rotation.Z), Units(Rotation.X));
    const FVector Scale(Particle.Size.X * this->Source.Scale.X, Particle.Size.Y * this->Source.Scale.Y,
                        Particle.Size.Z * this->Source.Scale.Z);
    const FVector Location = this->GetParticleDrawLocation(Particle);
    const FParticleSystemHooks& Hooks = GetParticleSystemHooks();
    FMatrix Facing;
    // A facing matrix from the hook replaces the particle's own rotation entirely. It is used only
    // with a view, type-specific alignment and a hook that answers true; scale is applied first in
    // both cases, along the mesh's own axes.
    FMatrix M = View && this->Source.ScreenAlignment == PSA_TypeSpecific && Hooks.GetMeshFacingRotation &&
                        Hooks.GetMeshFacingRotation(*this, Location, *View, Facing)
                    ? FScaleMatrix(Scale) * Facing
                    : FScaleMatrix(Scale) * FRotationMatrix(R);
    // Set last, so that neither scale nor rotation affects the location.
    M.SetOrigin(Location);
    return M;
}

template <class TBase>
void TDynamicMeshEmitterData<TBase>::Render(FParticleSystemSceneProxy*, FPrimitiveDrawInterface* PDI,
                                            const FSceneView* View, uint32 DPGIndex)
{
    if (!Mesh || Mesh->Sections.empty())
        return;
    TArray<int32> Order;
    this->GetDrawOrder(View, Order);
    // Each particle costs one draw per section: 100 particles of a 3-section mesh make up to 300
    // draws.
    for (int32 Index : Order)
    {
        const FBaseParticle& Particle = this->Source.GetParticle(Index);
        // Dead by the kill mark (effects), see-through or of no size: not drawn.
        const FVector& S = this->Source.Scale;
        // The size test needs all three scaled axes to be zero, so a mesh flattened along one axis
        // is still drawn.
        if (Particle.RelativeTime >= 1000.0f || Particle.Color.A <= 0.0f ||
            (Particle.Size.X * S.X == 0.0f && Particle.Size.Y * S.Y == 0.0f && Particle.Size.Z * S.Z == 0.0f))
            continue;
        FParticleMeshRenderResources* Drawn = GetParticleMesh(Index);
        if (!Drawn)
            continue;
        const FMatrix Transform = GetParticleTransform(Index, View);
        for (size_t SectionIndex = 0; SectionIndex < Drawn->Sections.size(); ++SectionIndex)
        {
            const FStaticMeshSection& Section = Drawn->Sections[SectionIndex];
            FMeshElement Element;
            Element.VertexFactory = &Drawn->VertexFactory;
            Element.MaterialRenderProxy = this->Source.MaterialProxy;
            Element.LocalToWorld = Transform;
            Element.IndexBuffer = &Drawn->IndexBuffer;
            Element.FirstIndex = Section.FirstIndex;
            Element.NumPrimitives = Section.NumTriangles;
            Element.MinVertexIndex = 0;
            // The range covers the whole mesh rather than the section's own vertices; the test
            // keeps an empty mesh from wrapping below zero.
            Element.MaxVertexIndex = Drawn->NumVertices ? Drawn->NumVertices - 1 : 0;
            Element.DepthPriorityGroup = uint8(DPGIndex);
            Element.bCastShadow = false;
            // Called once the element is filled in, so an override can change any field, including
            // the material.
            PrepareMeshElement(Index, int32(SectionIndex), Element);
            {
                // Built from the element's material after PrepareMeshElement, so a material
                // swapped in there is the one stamped. The stamp is cleared before
                // RestoreMeshElement runs.
                FScreenModeStamp Stamp(Element.MaterialRenderProxy);
                PDI->DrawMesh(Element);
            }
            // Runs for each section, not once per particle, pairing with the PrepareMeshElement
            // call above.
            RestoreMeshElement(Index);
        }
    }
}
