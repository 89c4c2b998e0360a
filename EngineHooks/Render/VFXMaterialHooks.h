// The material system's VFX steps: material time under the hook's override,
// the effects' compile defines, the render proxies' background-colour
// answers while a screen colour mode is on, and the editor's post-load rule
// that makes engine-content materials background-colour materials.
#pragma once

#include "Platform/Core/FName.h"
#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"

class FMaterial;
class UMaterial;
struct FShaderCompilerEnvironment;

// The hook's time override (-1: none).
float VFXMaterial_GetTimeOverride();
// VFX_PARTICLE_DEPTHOFFSET for sprite and sub-UV sprite materials,
// VFX_BLUR_TRAIL for blur-trail materials.
void VFXMaterial_ModifyEnvironment(const FMaterial* Material, FShaderCompilerEnvironment& Env);

// While the committed screen mode is on: "VFXBGColorAddParam" and
// "VFXBGColorMulParam" (vectors), "VFXBGColorFlag" (1) and
// "VFXBGColorAlphaParam" (scalars); false otherwise (the engine's answer).
bool VFXMaterial_GetVectorParameter(FName ParameterName, FLinearColor& OutValue);
bool VFXMaterial_GetScalarParameter(FName ParameterName, float& OutValue);

// The package predicates the rule asks (both false, as shipped).
struct FVFXPackagePredicates
{
    bool (*IsDesaturationPackage)(const FString& FileName) = nullptr;
    bool (*IsBGColorPackage)(const FString& FileName) = nullptr;
};
FVFXPackagePredicates& GetVFXPackagePredicates();
// The kind a material loaded from FileName takes, from its stored kind.
uint8 VFXMaterial_ColourModeKind(const FString& FileName, uint8 StoredKind);
// The post-load step: in the editor, for a material loaded from a package
// file, VFXKind := the rule's kind.
void VFXMaterial_PostLoad(UMaterial* Material);

// The game's: time, defines, parameter answers and the base-pass choice.
void InstallVFXMaterialHooks();
// The editor's (editor and cooking): the post-load rule.
void InstallVFXMaterialEditorHooks();
