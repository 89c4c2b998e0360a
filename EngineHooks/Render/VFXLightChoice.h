// The light passes' choice of the game's shaders: the per-link re-selection
// of a light drawing policy's pixel shader by composed type name, the light
// draw-data set a material selects, the dynamic skip under a full
// background colour, and the proxies' visibility rule for VFXHiddenFlag.
#pragma once

#include "Platform/Core/FString.h"

class FMaterial;
class FMeshLightingDrawingPolicy;
class FPrimitiveSceneProxy;
class FSceneView;
class FShaderType;

// The kind a material asks for: 2 when stamped with a screen mode and its
// asset's kind is 2; 1 when its desaturation percent is not 0 (NaN
// included) and its asset's kind is 1; else 0 (and 0 without an asset).
uint8 GetWantedVFXKind(const FMaterial& Material);

// "TLightPixelShaderF" + "VFXDesaturation" (1) / "VFXBGColor" (2) / nothing
// (0) + the default type's name after its first 18 characters, within a
// buffer of 256 characters.
FString ComposeVFXLightPixelShaderName(const FString& DefaultTypeName, int32 WantedKind);

// Re-selects the policy's pixel shader when its material wants another
// kind: the first shader of the material's mesh shader map whose type name
// is the composed one exactly. A missing type keeps the kind, shader and
// bound shader state (the next call tries again); a found one becomes the
// pixel shader with a new bound shader state.
void UpdateVFXLightPixelShader(FMeshLightingDrawingPolicy& Policy);

// A dynamic light draw of set 2 is skipped while the screen effect is full.
bool SkipVFXLightDynamicMesh(uint8 Set);

// The proxy slot's rule: clears VFXHiddenFlag while the screen effect is not
// full; a primitive whose flag is set is not shown.
bool IsShownUnderVFXHiddenFlag(const FPrimitiveSceneProxy& Proxy, const FSceneView& View);

// Fills the renderer's light slots and the proxies' visibility slot.
void InstallVFXLightHooks();
