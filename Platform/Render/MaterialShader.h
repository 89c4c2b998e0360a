// Material shaders: mesh-material shader types (compiled per material and
// vertex factory), the material's shader map with one mesh shader map per
// vertex factory, and the parameters every material shader binds.
#pragma once

#include "Platform/Render/Material.h"
#include "Platform/Render/ShaderCore.h"

class FMeshMaterialShaderType;

// What the shader maps ask of a vertex factory type. The vertex factory
// registry's FVertexFactoryType derives from it; each object is listed while
// it lives.
class FShaderVertexFactoryType
{
public:
    FShaderVertexFactoryType();
    virtual ~FShaderVertexFactoryType();
    FShaderVertexFactoryType(const FShaderVertexFactoryType&) = delete;
    FShaderVertexFactoryType& operator=(const FShaderVertexFactoryType&) = delete;

    virtual const TCHAR* GetName() const = 0;
    // The file behind "VertexFactory.glsl" ("LocalVertexFactory.glsl").
    virtual const TCHAR* GetShaderFilename() const = 0;
    // Whether the factory makes shaders of this type for this material.
    virtual bool ShouldCache(EShaderPlatform Platform, const FMaterial* Material,
                             const FShaderType* ShaderType) const = 0;
    virtual void ModifyCompilationEnvironment(EShaderPlatform Platform,
                                              FShaderCompilerEnvironment& OutEnvironment) const = 0;
    // Factories not used with materials (simple elements) get no mesh shaders.
    virtual bool IsUsedWithMaterials() const { return true; }

    // Every vertex factory type alive, in construction order.
    static const TArray<FShaderVertexFactoryType*>& GetTypeList();
    static FShaderVertexFactoryType* GetTypeByName(const FString& Name);
};

// Binds and sets a material's uniforms ("MaterialVector_N",
// "MaterialTexture_N", "SceneColorTexture", "SceneDepthTexture", the scene
// textures' size "SceneTextureSize") and the time values ("MaterialTime",
// "MaterialRealTime") from the proxy chain, every draw: new parameter
// values need no recompile.
class FMaterialShaderParameters
{
public:
    void Bind(const FShaderParameterMap& ParameterMap);
    // The values of Material's uniform expressions for the proxy and context.
    void Set(FRHIBoundShaderState* State, const FMaterial* Material,
             const FMaterialRenderContext& Context) const;
    friend FArchive& operator<<(FArchive& Ar, FMaterialShaderParameters& P);

    // Scene textures bound by the renderer while it draws what samples them
    // (none: unbound); the size is the colour texture's.
    static void SetSceneTextures(FTextureRHIParamRef SceneColor, FTextureRHIParamRef SceneDepth);

private:
    TArray<FShaderParameter> VectorParameters;
    TArray<FShaderResourceParameter> TextureParameters;
    FShaderResourceParameter SceneColorTexture;
    FShaderResourceParameter SceneDepthTexture;
    FShaderParameter SceneTextureSize;
    FShaderParameter MaterialTime;
    FShaderParameter MaterialRealTime;
};

// The initializer of a mesh-material shader: the stage plus what it was made for.
struct FMeshMaterialShaderCompiledInitializer : FShaderCompiledInitializer
{
    const FMaterial* Material = nullptr;
    const FShaderVertexFactoryType* VertexFactoryType = nullptr;
};

class FMeshMaterialShader : public FShader
{
public:
    FMeshMaterialShader() = default;
    explicit FMeshMaterialShader(const FMeshMaterialShaderCompiledInitializer& Initializer);
    bool Serialize(FArchive& Ar) override;

    static bool ShouldCache(EShaderPlatform, const FMaterial*, const FShaderVertexFactoryType*)
    {
        return true;
    }
    static void ModifyCompilationEnvironment(EShaderPlatform, FShaderCompilerEnvironment&) {}

    // Sets the material's uniforms for a draw.
    void SetMaterialParameters(FRHIBoundShaderState* State, const FMaterialRenderProxy* Proxy,
                               const FMaterialRenderContext& Context) const;
    const FShaderVertexFactoryType* GetVertexFactoryType() const { return VertexFactoryType; }

protected:
    FMaterialShaderParameters MaterialParameters;
    const FShaderVertexFactoryType* VertexFactoryType = nullptr;
};

class FMeshMaterialShaderType : public FShaderType
{
public:
    using CompiledShaderInitializerType = FMeshMaterialShaderCompiledInitializer;
    using ConstructCompiledType = FShader* (*)(const CompiledShaderInitializerType&);
    using ShouldCacheType = bool (*)(EShaderPlatform, const FMaterial*, const FShaderVertexFactoryType*);

    FMeshMaterialShaderType(const TCHAR* InName, const TCHAR* InSourceFilename, const TCHAR* InFunctionName,
                            EShaderFrequency InFrequency, int32 InMinPackageVersion,
                            int32 InMinLicenseePackageVersion,
                            ConstructSerializedType InConstructSerializedRef,
                            ConstructCompiledType InConstructCompiledRef,
                            ModifyCompilationEnvironmentType InModifyCompilationEnvironmentRef,
                            ShouldCacheType InShouldCacheRef, int32 InVFXKind = 0);

    // The type's own rule, the vertex factory's, and the VFXKind rule.
    bool ShouldCache(EShaderPlatform Platform, const FMaterial* Material,
                     const FShaderVertexFactoryType* VertexFactoryType) const;
    // The stage's inputs for a material and vertex factory: the type's,
    // factory's and material's defines, the material code and factory file.
    void GetStageInputs(EShaderPlatform Platform, const FMaterial* Material, const std::string& MaterialCode,
                        const FShaderVertexFactoryType* VertexFactoryType, FShaderStageInputs& Out) const;
    std::unique_ptr<FShader> CompileShader(EShaderPlatform Platform, const FMaterial* Material,
                                           const std::string& MaterialCode,
                                           const FShaderVertexFactoryType* VertexFactoryType,
                                           FString& OutError);
    // The vertex factory's and the type's defines, after the material's.
    void AddStageEnvironment(EShaderPlatform Platform, const FShaderVertexFactoryType* VertexFactoryType,
                             FShaderCompilerEnvironment& Env) const;
    // The shader of an assembled stage (Init's source and parameters) for
    // the material and vertex factory.
    std::unique_ptr<FShader> ConstructShader(const FMaterial* Material,
                                             const FShaderVertexFactoryType* VertexFactoryType,
                                             FMeshMaterialShaderCompiledInitializer& Init);

    static TArray<FMeshMaterialShaderType*> GetMeshMaterialTypes();

private:
    ConstructCompiledType ConstructCompiledRef;
    ShouldCacheType ShouldCacheRef;
};

// Whether a shader type of that VFXKind serves a material (kind <= 0: all;
// otherwise a material without an asset, or whose asset has the same kind).
bool ShouldCacheForVFXKind(int32 ShaderTypeVFXKind, const FMaterial* Material);

// The material defines: blend mode, lighting model, two-sided, masked, usage.
void SetMaterialCompilationEnvironment(const FMaterial* Material, FShaderCompilerEnvironment& Env);
// The game's further defines for a material (set after the engine's).
using FMaterialEnvironmentHook = void (*)(const FMaterial* Material, FShaderCompilerEnvironment& Env);
void SetMaterialEnvironmentHook(FMaterialEnvironmentHook Hook);

// The shaders of one vertex factory for one material.
class FMeshMaterialShaderMap : public FShaderMapBase
{
public:
    explicit FMeshMaterialShaderMap(const FShaderVertexFactoryType* InVertexFactoryType)
        : VertexFactoryType(InVertexFactoryType)
    {
    }
    const FShaderVertexFactoryType* GetVertexFactoryType() const { return VertexFactoryType; }
    template <class T> T* GetShader() const
    {
        return static_cast<T*>(FShaderMapBase::GetShader(&T::StaticType));
    }
    using FShaderMapBase::GetShader;
    // Every mesh-material type that should cache for the material is here.
    bool IsComplete(EShaderPlatform Platform, const FMaterial* Material) const;

private:
    const FShaderVertexFactoryType* VertexFactoryType;
};

// The stage sources and parameter maps of compiled material shader maps
// are kept for the process (not their GL shaders, which belong to a
// context), keyed by the material code and every stage's type, vertex
// factory file and defines, while the files they read have that text in
// the shader directory of the time: a material of the same code and
// defines makes its shaders from them. A map that failed is not kept. The kept text is
// bounded; this drops it all (so does ClearShaderStageCache).
void ClearMaterialShaderMapCache();
int32 GetMaterialShaderMapCacheNum();

class FMaterialShaderMap
{
public:
    // Makes every mesh-material shader that should cache for each vertex
    // factory used with materials. False with OutErrors when a file does not
    // read (the map then lacks those shaders).
    bool Compile(EShaderPlatform Platform, const FMaterial* Material, const std::string& MaterialCode,
                 TArray<FString>& OutErrors);
    // A mesh map per factory that should have one, each complete.
    bool IsComplete(EShaderPlatform Platform, const FMaterial* Material) const;
    // The factory's map, or nullptr.
    const FMeshMaterialShaderMap* GetMeshShaderMap(const FShaderVertexFactoryType* VertexFactoryType) const;
    int32 GetNumMeshShaderMaps() const { return int32(MeshShaderMaps.size()); }

private:
    TArray<std::unique_ptr<FMeshMaterialShaderMap>> MeshShaderMaps;
};
