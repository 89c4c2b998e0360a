// The game's light policies: for each light type a desaturation and a
// background-colour policy beside the engine's, their pixel parameter
// blocks, and the 126 shader types made from the engine's light and
// modulated-shadow templates (21 per policy), registered at static
// initialisation, per light type desaturation first.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"
#include "Platform/Render/DrawingPolicy.h"

class FMaterialRenderProxy;
class FShaderType;

// The two colour modes of a light policy, as their VFXKind.
enum EVFXLightMode : uint8
{
    VFXLightMode_Desaturation = 1,
    VFXLightMode_BGColor = 2,
};

// "FVFXDesaturationPointLightPolicy", "FVFXBGColorSpotLightPolicy", ...
FString GetVFXLightPolicyName(uint8 Mode, uint8 LightType);

// The filters of the modulated-shadow templates, in registration order.
struct FVFXShadowFilter
{
    const TCHAR* Name;                // "F4SampleHwPCF"
    const TCHAR* Entry;               // "HardwarePCFMain", "Fetch4Main" or "Main"
    int32 SampleChunks;               // projection filters: NUM_SAMPLE_CHUNKS
    int32 RefiningChunks, EdgeChunks; // branching filters
};
const TArray<FVFXShadowFilter>& GetVFXProjectionFilters(); // five
const TArray<FVFXShadowFilter>& GetVFXBranchingFilters();  // nine

// The desaturation block: the light's parameters, "VFXDesaturationPercent"
// and "VFXLuminanceFactors", refreshed from the material.
class FVFXDesaturationLightBlock : public FLightPixelParameterBlock
{
public:
    using FLightPixelParameterBlock::FLightPixelParameterBlock;
    void BindParameters(const FShaderParameterMap& ParameterMap) override;
    void UpdateVFXValuesFromMaterial(const FMaterialRenderProxy* Proxy) override;
};

// The background-colour block: also "VFXBGColorPercent" and "VFXBGColor";
// all four values are then taken from the screen (or the neutral set).
class FVFXBGColorLightBlock : public FVFXDesaturationLightBlock
{
public:
    using FVFXDesaturationLightBlock::FVFXDesaturationLightBlock;
    void BindParameters(const FShaderParameterMap& ParameterMap) override;
    void UpdateVFXValuesFromScreen(const FMaterialRenderProxy* Proxy) override;
};

// The material's desaturation percent and luminance factors, on the
// rendering thread (nothing is written from another thread while one
// exists, nor without a material).
void ReadMaterialVFXValues(const FMaterialRenderProxy* Proxy, float& OutDesaturationPercent,
                           FLinearColor& OutLuminanceFactors);

// The game's light shader type of a mode, light type and static-shadowing
// policy (Frequency 0 vertex, 1 pixel); null out of range.
const FShaderType* GetVFXLightShaderType(uint8 Mode, uint8 LightType, uint8 StaticShadowing, uint8 Frequency);

// The 126 types in registration order.
const TArray<const FShaderType*>& GetVFXLightShaderTypes();
