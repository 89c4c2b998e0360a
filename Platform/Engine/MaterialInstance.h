// Material instances: a parent material (or instance) with parameter
// values of its own, by name. Changing a value reaches the renderer through
// a render command; nothing is compiled again.
#pragma once

#include "Platform/Engine/Material.h"

struct FScalarParameterValue
{
    DECLARE_STRUCT(FScalarParameterValue)
    static void StaticRegisterProperties(UScriptStruct*);
    FName ParameterName;
    float ParameterValue = 0.0f;
};
struct FVectorParameterValue
{
    DECLARE_STRUCT(FVectorParameterValue)
    static void StaticRegisterProperties(UScriptStruct*);
    FName ParameterName;
    float R = 0.0f, G = 0.0f, B = 0.0f, A = 0.0f;
};
struct FTextureParameterValue
{
    DECLARE_STRUCT(FTextureParameterValue)
    static void StaticRegisterProperties(UScriptStruct*);
    FName ParameterName;
    UTexture* ParameterValue = nullptr;
};

class FMaterialInstanceResource;

class UMaterialInstance : public UMaterialInterface
{
    DECLARE_CLASS(UMaterialInstance, UMaterialInterface, CLASS_Abstract, Engine)

public:
    UMaterialInstance();
    ~UMaterialInstance() override;
    static void StaticRegisterProperties(UClass* Class);
    void PostLoad() override;
    void BeginDestroy() override;

    // The parent; a parent chain that loops back is refused (false, unchanged).
    bool SetParent(UMaterialInterface* NewParent);
    UMaterialInterface* Parent = nullptr;

    UMaterial* GetMaterial() override;
    const FMaterialRenderProxy* GetRenderProxy() const override;

protected:
    // Sends the instance's current values to its render proxy.
    void UpdateRenderProxy();
    std::unique_ptr<FMaterialInstanceResource> Resource;
};

class UMaterialInstanceConstant : public UMaterialInstance
{
    DECLARE_CLASS(UMaterialInstanceConstant, UMaterialInstance, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass* Class);
    void PostLoad() override;

    // Sets (or adds) a value of that name; the next frame draws with it.
    void SetScalarParameterValue(FName ParameterName, float Value);
    void SetVectorParameterValue(FName ParameterName, const FLinearColor& Value);
    void SetTextureParameterValue(FName ParameterName, UTexture* Value);
    // Forgets every value of the instance's own.
    void ClearParameterValues();

    // The instance's own value, else the parent chain's.
    bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const override;
    bool GetScalarParameterValue(FName ParameterName, float& OutValue) const override;
    bool GetTextureParameterValue(FName ParameterName, UTexture*& OutValue) const override;

    // A copy (parent and values) in the same outer, under NewName (a unique
    // name when None); null when the name is taken there.
    UMaterialInstanceConstant* Duplicate(FName NewName = NAME_None) const;

    TArray<FScalarParameterValue> ScalarParameterValues;
    TArray<FVectorParameterValue> VectorParameterValues;
    TArray<FTextureParameterValue> TextureParameterValues;
};
