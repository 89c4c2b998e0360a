// Global shaders: shaders of no material and no vertex factory (canvas
// elements, copies, clears), one of each type in the global shader map.
#pragma once

#include "Platform/Render/ShaderCore.h"

class FGlobalShaderType;

class FGlobalShader : public FShader
{
public:
    using FShader::FShader;
    // The defaults of a global shader class.
    static bool ShouldCache(EShaderPlatform) { return true; }
    static void ModifyCompilationEnvironment(EShaderPlatform, FShaderCompilerEnvironment&) {}
};

class FGlobalShaderType : public FShaderType
{
public:
    using CompiledShaderInitializerType = FShaderCompiledInitializer;
    using ConstructCompiledType = FShader* (*)(const CompiledShaderInitializerType&);
    using ShouldCacheType = bool (*)(EShaderPlatform);

    FGlobalShaderType(const TCHAR* InName, const TCHAR* InSourceFilename, const TCHAR* InFunctionName,
                      EShaderFrequency InFrequency, int32 InMinPackageVersion,
                      int32 InMinLicenseePackageVersion, ConstructSerializedType InConstructSerializedRef,
                      ConstructCompiledType InConstructCompiledRef,
                      ModifyCompilationEnvironmentType InModifyCompilationEnvironmentRef,
                      ShouldCacheType InShouldCacheRef, int32 InVFXKind = 0);

    bool ShouldCache(EShaderPlatform Platform) const { return ShouldCacheRef(Platform); }
    // The stage's environment and source (what the shader check validates).
    bool AssembleStage(EShaderPlatform Platform, FShaderStageSource& Out, FString& OutError) const;
    // Assembles and makes the shader; null with OutError when a file does not
    // read. The RHI shader itself is compiled on first use.
    std::unique_ptr<FShader> CompileShader(EShaderPlatform Platform, FString& OutError);

    // Every registered global type.
    static TArray<FGlobalShaderType*> GetGlobalTypes();

private:
    ConstructCompiledType ConstructCompiledRef;
    ShouldCacheType ShouldCacheRef;
};

class FGlobalShaderMap : public FShaderMapBase
{
public:
    // Makes the shader of every global type that should cache and is missing;
    // a type whose files do not read is logged and left out. Answers whether
    // every such type is in the map.
    bool BeginCompile(EShaderPlatform Platform);
    // Every global type that should cache is in the map.
    bool IsComplete(EShaderPlatform Platform) const;
};

// The global shader map of the platform, compiled on first call.
FGlobalShaderMap* GetGlobalShaderMap(EShaderPlatform Platform = SP_GLSL330);
// Drops every global shader (exit, tests that register types of their own).
void ResetGlobalShaderMap();

// A global shader of type T from a map: TShaderMapRef<FMyPixelShader> PS(GetGlobalShaderMap());
template <class T> class TShaderMapRef
{
public:
    explicit TShaderMapRef(const FShaderMapBase* Map)
        : Shader(Map ? static_cast<T*>(Map->GetShader(&T::StaticType)) : nullptr)
    {
    }
    T* operator->() const { return Shader; }
    T* operator*() const { return Shader; }
    explicit operator bool() const { return Shader != nullptr; }

private:
    T* Shader;
};

// A bound shader state made once from a declaration and two shaders, and
// made again when any of them changes (device remade, another shader).
// It is a render resource: the device's release drops the state.
class FGlobalBoundShaderState : public FRenderResource
{
public:
    // The state for the three; null (logged once) when a shader does not
    // compile or the pair does not link. Rendering thread.
    FRHIBoundShaderState* Get(FVertexDeclarationRHIParamRef Declaration, const FShader* VertexShader,
                              const FShader* PixelShader);
    void ReleaseRHI() override;
    FString GetFriendlyName() const override { return TEXT("bound shader state"); }

private:
    FBoundShaderStateRHIRef State;
    FVertexDeclarationRHIParamRef LastDeclaration = nullptr;
    const FShader* LastVertexShader = nullptr;
    const FShader* LastPixelShader = nullptr;
    bool bFailed = false;
};

// Makes the bound shader state of a declaration and two shaders of any kind;
// null with a logged error naming the shaders when either does not compile
// or they do not link.
FBoundShaderStateRHIRef CreateBoundShaderStateOf(FVertexDeclarationRHIParamRef Declaration,
                                                 const FShader* VertexShader, const FShader* PixelShader);
