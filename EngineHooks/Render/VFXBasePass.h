// The effects' base-pass pixel shaders and their choice: the desaturation
// and background-colour templates for each light-map policy with the sky
// light off and on (twenty types), the values they upload, and the base-pass
// policies' pick of the shader by material stamp, desaturation and the
// owning material's kind.
#pragma once

#include "Platform/Render/BasePassPixelShader.h"

class FBasePassDrawingPolicy;

// The light-map policies of the game's base-pass types, in registration
// order, and the platform policy each stands for.
inline constexpr int32 NumVFXBasePassLightMapPolicies = 5;
// "FNoLightMapPolicy", "FDirectionalVertexLightMapPolicy", ...; null outside 0..4.
const TCHAR* GetVFXBasePassLightMapPolicyName(int32 Index);
ELightMapPolicy GetVFXBasePassLightMapPolicy(int32 Index);

// The registered type of a kind (1 desaturation, 2 background colour) for a
// platform light-map policy and sky flag; null for kind 0 or any other.
const FShaderType* GetVFXBasePassPixelShaderType(ELightMapPolicy Policy, bool bSkyLight, uint8 Kind);

// The four values of every background-colour shader: the committed screen
// set when the material carries a stamp, else the neutral set. Writes
// nothing off the rendering thread while one runs, or without a material.
void GetVFXBGColorShaderValues(const FMaterialRenderProxy* Proxy, float& OutDesaturationPercent,
                               FLinearColor& OutLuminanceFactors, float& OutBGColorPercent,
                               FLinearColor& OutBGColor);

// The base-pass policies' choice (construction and per batch) and the
// dynamic draw's skip.
uint8 VFXBasePass_ChooseKind(const FBasePassDrawingPolicy& Policy);
void VFXBasePass_UpdatePixelShader(FBasePassDrawingPolicy& Policy);
bool VFXBasePass_SkipDynamicDraw(const FBasePassDrawingPolicy& Policy);

// Fills the base pass's slots with the steps above.
void InstallVFXBasePassHooks();
