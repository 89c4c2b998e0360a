// What the light-pass tests share: a hook of fixed committed screen
// values, a lit material whose asset has a VFX kind, and a proxy that
// answers its material as it is.
#pragma once

#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Tests/Platform/Render/SceneTestKit.h"

class FVFXScreenHook : public CVFXAbstractClass
{
public:
    int32 GetScreenMode() override { return Mode; }
    int32 IsScreenEffectFull() override { return bFull; }
    FLinearColor GetScreenColor0() override { return BGColor; }
    float GetScreenPercent() override { return BGPercent; }
    FLinearColor GetScreenColor4() override { return Luminance; }
    float GetScreenValueA() override { return Desaturation; }

    int32 Mode = 0;
    int32 bFull = 0;
    FLinearColor BGColor{1, 1, 1, 1};
    float BGPercent = 0.0f;
    FLinearColor Luminance{1, 1, 1, 1};
    float Desaturation = 0.0f;
};

// A lit, opaque material of one diffuse colour without specular; Kind is
// its asset's VFX kind (-1: no asset).
class FKindMaterial final : public FSelfProxyMaterial
{
public:
    int32 Kind = -1;
    FLinearColor Diffuse = FLinearColor::White;
    int32 CompileProperty(EMaterialProperty Property, FMaterialCompiler* C) const override
    {
        if (Property == MP_DiffuseColor)
            return C->Constant3(Diffuse.R, Diffuse.G, Diffuse.B);
        if (Property == MP_SpecularColor)
            return C->Constant3(0, 0, 0);
        return CompilePropertyDefault(Property, C);
    }
    FString GetFriendlyName() const override { return TEXT("KindMaterial"); }
    EBlendMode GetBlendMode() const override { return BLEND_Opaque; }
    EMaterialLightingModel GetLightingModel() const override { return MLM_Phong; }
    int32 GetOwnerVFXKind() const override { return Kind; }
};

// A proxy that answers its material as it is, shaders or not.
class FPlainProxy final : public FMaterialRenderProxy
{
public:
    explicit FPlainProxy(const FMaterial& InMaterial) : Material(InMaterial) {}
    const FMaterial* GetMaterial() const override { return &Material; }
    bool GetVectorValue(FName, FLinearColor*, const FMaterialRenderContext&) const override { return false; }
    bool GetScalarValue(FName, float*, const FMaterialRenderContext&) const override { return false; }
    bool GetTextureValue(FName, const FTexture**, const FMaterialRenderContext&) const override
    {
        return false;
    }
    const FMaterial& Material;
};
