// The material proxy through which effect particles and tinted meshes are
// drawn: it answers the effect's material parameters (sub-images, status
// colours, the screen colour effect, named values) before its parent.
#pragma once

#include "Platform/Render/Material.h"

struct FVFXStatusBlock;

class VFXParameterProxy : public FMaterialRenderProxy
{
public:
    struct FNamedScalar
    {
        float Value;
        float Name; // name index
    };
    struct FNamedTexture
    {
        const FTexture* Texture;
        float Name;
    };
    struct FNamedVector
    {
        float Value[4];
        float Name;
    };
    struct FSubUVEntry
    {
        float OffsetU, OffsetV, ScaleU, ScaleV;
        int32 Key;
    };
    static constexpr int32 TableSize = 16;

    VFXParameterProxy() { Reset(nullptr); }
    // Every field back to its start value, with NewParent.
    void Reset(const FMaterialRenderProxy* NewParent);

    const FMaterial* GetMaterial() const override;
    // Sub-UV table entries are chosen by the incoming alpha of OutValue.
    bool GetVectorValue(FName ParameterName, FLinearColor* OutValue,
                        const FMaterialRenderContext& Context) const override;
    bool GetScalarValue(FName ParameterName, float* OutValue,
                        const FMaterialRenderContext& Context) const override;
    bool GetTextureValue(FName ParameterName, const FTexture** OutValue,
                         const FMaterialRenderContext& Context) const override;

    // The status values of a block (words 0-10); sets the status flag.
    void SetStatus(const FVFXStatusBlock& Block);
    // Adds a named entry; false when the table is full.
    bool AddNamedScalar(FName Name, float Value);
    bool AddNamedTexture(FName Name, const FTexture* Texture);
    bool AddNamedVector(FName Name, const FLinearColor& Value);
    bool AddSubUVEntry(int32 Key, float OffsetU, float OffsetV, float ScaleU, float ScaleV);

    const FMaterialRenderProxy* Parent = nullptr;
    FLinearColor MeshEmitterColour;
    FLinearColor TextureOffset;
    FLinearColor TextureScale;
    FLinearColor StatusColour;
    FLinearColor StatusFresnelColour;
    float FresnelExponent = 0.0f;
    float ClampMin = 0.0f;
    float StatusPercent = 1.0f;
    float DepthBiasScale = 0.0f;
    float Scaler = 1.0f;
    FNamedScalar NamedScalars[TableSize];
    FNamedTexture NamedTextures[TableSize];
    FNamedVector NamedVectors[TableSize];
    FSubUVEntry SubUVEntries[TableSize];
    bool bColourSet = false;
    bool bSubUVTableSet = false;
    bool bStatusSet = false;
    bool bMapColourEnabled = false;
    FLinearColor TrailBlur;
};

// The proxy the sub-UV particle draws and the translucent mesh draws share
// (rendering thread only).
VFXParameterProxy& GetSharedVFXParameterProxy();

// How a skeletal mesh element with an effect status is drawn: through the
// shared proxy with the status (status switch on, unless the hook
// suppresses it), through it with no status while the screen colour effect
// is on, else through the element's own proxy. The proxy's material takes
// the block's desaturation and luminance, and the screen mode stamp when
// the block does not desaturate. Rendering thread.
const FMaterialRenderProxy* PrepareStatusMeshElement(const FVFXStatusBlock& Block,
                                                     const FMaterialRenderProxy* ElementProxy);
