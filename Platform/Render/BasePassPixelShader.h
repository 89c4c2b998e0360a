// The base pass's pixel shader base: every base-pass pixel shader (the
// engine's, one per light-map policy, and the game's) carries four VFX
// values and their optional parameters, two update operations the game's
// shaders override, and a parameter block versioned by licensee version.
// Also the base pass's compile rules, shared by every base-pass type, and
// the slots through which the game picks a base-pass policy's pixel shader.
#pragma once

#include "Platform/Render/MaterialShader.h"
#include "Platform/Render/PrimitiveSceneProxy.h"

class FBasePassDrawingPolicy;

class FBasePassPixelShaderBase : public FMeshMaterialShader
{
public:
    FBasePassPixelShaderBase() = default;
    explicit FBasePassPixelShaderBase(const FMeshMaterialShaderCompiledInitializer& Initializer)
        : FMeshMaterialShader(Initializer)
    {
    }
    // Saving, or loading licensee 9 and above: the four parameters; 7 and 8
    // the desaturation pair (the background colour back to its defaults);
    // below 7 none (the desaturation pair back to its defaults).
    bool Serialize(FArchive& Ar) override;

    // Uploads the stored values to the bound VFX parameters, in order.
    void SetVFXParameters(FRHIBoundShaderState* State) const;
    virtual void UpdateVFXValuesFromMaterial(const FMaterialRenderProxy* Proxy) const { (void)Proxy; }
    virtual void UpdateVFXValuesFromScreen(const FMaterialRenderProxy* Proxy) const { (void)Proxy; }

    // Not serialised: rewritten before every upload (rendering thread).
    mutable float DesaturationPercent = 0.0f;
    mutable FLinearColor LuminanceFactors{0.3f, 0.59f, 0.11f, 0.0f};
    mutable float BGColorPercent = 0.0f;
    mutable FLinearColor BGColor{1.0f, 1.0f, 1.0f, 1.0f};

    // Bound (optional) only by the game's shaders.
    FShaderParameter DesaturationPercentParameter; // "VFXDesaturationPercent"
    FShaderParameter LuminanceFactorsParameter;    // "VFXLuminanceFactors"
    FShaderParameter BGColorPercentParameter;      // "VFXBGColorPercent"
    FShaderParameter BGColorParameter;             // "VFXBGColor"
};

// The engine base-pass pixel shader's rules for a light-map policy: every
// factory and material for no light map, else lit opaque materials on
// factories with static lighting; the LIGHTMAP_POLICY define.
bool ShouldCacheBasePassPixelShader(ELightMapPolicy Policy, const FMaterial* Material,
                                    const FShaderVertexFactoryType* VertexFactoryType);
void ModifyBasePassPixelShaderEnvironment(ELightMapPolicy Policy, FShaderCompilerEnvironment& Env);
// The engine's base-pass pixel shader type of a light-map policy.
const FShaderType* GetEngineBasePassPixelShaderType(ELightMapPolicy Policy);

// The game's choice of a base-pass policy's pixel shader. Empty slots: the
// engine's shader, always drawn.
struct FBasePassVFXHooks
{
    // At construction: the policy's starting kind (0: the engine's shader).
    uint8 (*ChooseKind)(const FBasePassDrawingPolicy& Policy) = nullptr;
    // Per batch, before the shared state: may change the kind and rebind.
    void (*UpdatePixelShader)(FBasePassDrawingPolicy& Policy) = nullptr;
    // The pixel shader type of a kind above 0 (null: none).
    const FShaderType* (*GetPixelShaderType)(ELightMapPolicy Policy, bool bSkyLight, uint8 Kind) = nullptr;
    // Whether a dynamic mesh's draw call is left out (its states stay set).
    bool (*SkipDynamicDraw)(const FBasePassDrawingPolicy& Policy) = nullptr;
};
FBasePassVFXHooks& GetBasePassVFXHooks();
