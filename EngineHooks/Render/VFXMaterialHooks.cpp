/*
 * Supplies the callbacks the material system asks for time, compile defines and background-colour
 * parameters, and the rule that sets a material's colour mode after loading. The install functions
 * only hand over function pointers; the work happens when the engine calls back. The parameter
 * callbacks read the scene's screen parameters and return false to leave the answer to the engine.
 */
#include "EngineHooks/Render/VFXMaterialHooks.h"

#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "EngineHooks/Render/VFXBasePass.h"
#include "EngineHooks/Render/VFXScreenCopy.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/Material.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/MaterialShader.h"

namespace
{
struct FBGColorNames
{
    FName Flag{TEXT("VFXBGColorFlag")};
    FName Alpha{TEXT("VFXBGColorAlphaParam")};
    FName Add{TEXT("VFXBGColorAddParam")};
    FName Mul{TEXT("VFXBGColorMulParam")};
};
// The names are made on the first call, not during static initialisation.
const FBGColorNames& Names()
{
    static const FBGColorNames N;
    return N;
}

// Matches exactly: case counts, and the path patterns passed in use backslashes.
bool Contains(const FString& Text, const TCHAR* Part)
{
    return std::u16string_view(*Text).find(Part) != std::u16string_view::npos;
}
} // namespace

float VFXMaterial_GetTimeOverride()
{
    return GetVFXHookOrDefaults().GetOverrideFloat();
}

void VFXMaterial_ModifyEnvironment(const FMaterial* Material, FShaderCompilerEnvironment& Env)
{
    if (!Material)
        return;
    // The two tests are independent, so a material with both uses gets both defines.
    if (Material->IsUsedWithParticleSprites() || Material->IsUsedWithParticleSubUV())
        Env.SetDefine("VFX_PARTICLE_DEPTHOFFSET", "1");
    if (Material->IsUsedWithVFXBlurTrail())
        Env.SetDefine("VFX_BLUR_TRAIL", "1");
}

bool VFXMaterial_GetVectorParameter(FName ParameterName, FLinearColor& OutValue)
{
    // OutValue is written only when the result is true.
    const FSceneScreenParams& Screen = ReadSceneScreenParams();
    if (Screen.Mode == 0)
        return false;
    if (ParameterName == Names().Add)
        return OutValue = Screen.BGColorAdd, true;
    if (ParameterName == Names().Mul)
        return OutValue = Screen.BGColorMul, true;
    return false;
}

bool VFXMaterial_GetScalarParameter(FName ParameterName, float& OutValue)
{
    const FSceneScreenParams& Screen = ReadSceneScreenParams();
    if (Screen.Mode == 0)
        return false;
    // The flag has no stored value: its being answered with 1 is what tells the material that a
    // screen mode is on.
    if (ParameterName == Names().Flag)
        return OutValue = 1.0f, true;
    if (ParameterName == Names().Alpha)
        return OutValue = Screen.BGColorAlpha, true;
    return false;
}

FVFXPackagePredicates& GetVFXPackagePredicates()
{
    static FVFXPackagePredicates Predicates;
    return Predicates;
}

uint8 VFXMaterial_ColourModeKind(const FString& FileName, uint8 StoredKind)
{
    // The desaturation predicate is asked first and wins over all else; an unset predicate counts
    // as no. A file under "Engine\Content" with stored kind 0 becomes 2, but if its path also
    // contains "Effect\" it stays 0.
    const FVFXPackagePredicates& P = GetVFXPackagePredicates();
    if (P.IsDesaturationPackage && P.IsDesaturationPackage(FileName))
        return 1;
    if ((P.IsBGColorPackage && P.IsBGColorPackage(FileName)) || Contains(FileName, TEXT("Engine\\Content")))
        return Contains(FileName, TEXT("Effect\\")) ? StoredKind : 2;
    return StoredKind;
}

void VFXMaterial_PostLoad(UMaterial* Material)
{
    if (!GIsEditor || !Material)
        return;
    const UPackage* Package = Material->GetOutermost();
    // A material made in memory has no file behind it and is left alone.
    if (!Package || Package->GetFileName().IsEmpty())
        return;
    // There are no undo transactions to record the change in.
    Material->VFXKind = VFXMaterial_ColourModeKind(Package->GetFileName(), Material->VFXKind);
}

void InstallVFXMaterialHooks()
{
    SetMaterialTimeOverrideHook(&VFXMaterial_GetTimeOverride);
    SetMaterialEnvironmentHook(&VFXMaterial_ModifyEnvironment);
    UMaterial::SetRenderProxyParameterHooks(&VFXMaterial_GetVectorParameter, &VFXMaterial_GetScalarParameter);
    InstallVFXBasePassHooks();
}

void InstallVFXMaterialEditorHooks()
{
    UMaterial::SetPostLoadHook(&VFXMaterial_PostLoad);
}
