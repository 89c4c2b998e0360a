// The standard effect sprite's render data: the engine's sub-UV drawing on
// the effect base, drawn all at once, one particle at a time (rotated or
// screen particles, or when asked), and once per entry of the emitter's
// material-pass list; and the table that picks each instance's render data.
#pragma once

#include "Development/Src/VFX/Particle/VFXEmitterRenderData.h"

class FMaterialRenderProxy;
class FParticleSubUVVertexFactory;

// The effect sub-UV render data's type tag.
inline constexpr uint8 VFXDET_SubUV = 10;

using FDynamicVFXEngineSubUVEmitterData = TDynamicSubUVEmitterData<FDynamicVFXEmitterDataBase>;

struct FDynamicVFXSubUVEmitterData : FDynamicVFXEngineSubUVEmitterData
{
    // Copies the instance's settings (none: the engine's defaults stay).
    FDynamicVFXSubUVEmitterData(FParticleEmitterInstance* Instance, int32 ActiveCount, int32 Stride,
                                const FMaterialRenderProxy* Material);

    void Render(FParticleSystemSceneProxy* Proxy, FPrimitiveDrawInterface* PDI, const FSceneView* View,
                uint32 DPGIndex) override;
    void PrepareParticle(FBaseParticle& Particle, int32 Pass) override;
    bool NeedsPerParticleDraw() const;
    // The particle's transform for a draw of it alone (the kinds may place
    // their particles by it, see PlacesByParticleTransform).
    virtual void BuildParticleTransform(const FBaseParticle& Particle, bool bOrderFlag);
    // True: a particle drawn alone sits where ParticleTransform puts it
    // (its location too, unless the transform holds its own rotation).
    virtual bool PlacesByParticleTransform() const { return false; }
    void BeginPerParticleDraw();
    // Next particle of a per-particle walk; false after the last of the last pass.
    bool AdvancePerParticleDraw(int32 J, int32 SavedVertexCount, int32 Total, int32 NumPasses);

    // The kinds' corner fill (the base: sprite UVs) and sub-image (the payload's).
    virtual void FillParticleCorners(const FBaseParticle& Particle, FVFXSpriteCorners& Out) const;
    virtual void GetSubImage(const FBaseParticle& Particle, float& OutH, float& OutV, float& OutH2,
                             float& OutV2, float& OutBlend) const;
    // One engine draw of the particles DrawOrder names (ActiveCount of them).
    void DrawParticles(FPrimitiveDrawInterface* PDI, const FSceneView* View, uint32 DPGIndex);

    int32 VFXBlockOffset = 0;
    int32 bPerParticleRotation = 0;
    // The component's tint times the asset's colour, taken when the data is
    // made; every particle's colour is multiplied by it.
    FLinearColor ComponentTint{1.0f, 1.0f, 1.0f, 1.0f};
    TArray<const FMaterialRenderProxy*> MaterialPasses;
    int32 CurrentPass = 0;
    FMatrix ParticleTransform;
    float ScreenUnit = 1.0f;    // world units of a screen unit at the particle drawn alone
    int32 SubUVVertexCount = 0; // vertices of one engine draw
    // The order of the draws: (index-array position, key) pairs.
    TArray<std::pair<int32, float>> DrawList;
    int32 DrawCursor = 0; // the per-particle walk's position in DrawList
    // Draws made, for the counters of the frame.
    int32 DrawCalls = 0;

protected:
    void DrawOnePass(FPrimitiveDrawInterface* PDI, const FSceneView* View, uint32 DPGIndex, int32 Pass);
    void DrawPerParticle(FPrimitiveDrawInterface* PDI, const FSceneView* View, uint32 DPGIndex, int32 Pass,
                         int32 Total);
};

// Makes the render data of a sub-UV emitter instance: the first row of the
// table whose type the instance is (or derives from) decides, else the
// effect sub-UV data. Each row gets the instance, counts and material.
using FVFXSubUVDataMaker = FDynamicEmitterDataBase* (*)(FParticleEmitterInstance* Instance, int32 ActiveCount,
                                                        int32 Stride, bool bSorting,
                                                        const FMaterialRenderProxy* Material);
struct FVFXRenderDataRow
{
    const FParticleEmitterInstanceType* Type;
    FVFXSubUVDataMaker Make;
};
// The record of the first row whose type the instance is (or derives
// from); null when no row fits.
FDynamicEmitterDataBase* MakeFromRenderDataRows(const TArray<FVFXRenderDataRow>& Rows,
                                                FParticleEmitterInstance* Instance, int32 ActiveCount,
                                                int32 Stride, bool bSorting,
                                                const FMaterialRenderProxy* Material);
// The rows in order, more derived kinds first.
const TArray<FVFXRenderDataRow>& GetVFXSubUVDataTable();
FDynamicEmitterDataBase* MakeVFXSubUVRenderData(FParticleEmitterInstance* Instance, int32 ActiveCount,
                                                int32 Stride, bool bSorting,
                                                const FMaterialRenderProxy* Material);
