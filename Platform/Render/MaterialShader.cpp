/*
 * Turns a material into the shaders that draw it on each kind of vertex factory, and feeds those
 * shaders the material's values at draw time. Vertex factory types register themselves in one
 * shared list; FMaterialShaderMap::Compile crosses that list with the mesh material shader types,
 * keeps the pairs that pass ShouldCache, assembles their source and constructs a shader for each.
 * Assembled stages go into a process-wide cache keyed by material code, file names, entry points
 * and defines, so a second material with the same inputs skips assembly. While drawing,
 * SetMaterialParameters passes the material's uniform expressions, the scene textures and the time
 * to the bound state, using the parameter slots bound when the shader was constructed.
 */
#include "Platform/Render/MaterialShader.h"

#include "Platform/Core/Log.h"
#include "Platform/Render/TextureResource.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace
{
// The list is a function-local static, so it is built on first use, even when a type in another
// source file registers during static initialization. Since the first registering constructor also
// completes the list's construction, the list outlives static types and their destructors can
// still remove themselves.
TArray<FShaderVertexFactoryType*>& VertexFactoryTypes()
{
    static TArray<FShaderVertexFactoryType*> List;
    return List;
}

// Null means no extra defines are added; see SetMaterialCompilationEnvironment.
FMaterialEnvironmentHook GMaterialEnvironmentHook = nullptr;
// Shared by every FMaterialShaderParameters and replaced as a pair by SetSceneTextures; either may
// be null, and Set tests each one on its own.
FTextureRHIParamRef GSceneColorTexture = nullptr;
FTextureRHIParamRef GSceneDepthTexture = nullptr;

// A stage of a kept shader map.
struct FKeptStage
{
    // The assembled source, its line table and its parameter map are the three results needed to
    // construct a shader without assembling again. The shader's name is left out because it
    // contains the material's name, and materials with equal code share an entry.
    std::string Text;
    FShaderSourceLines Lines;
    FShaderParameterMap Parameters;
};

struct FKeptShaderMap
{
    // The file versions recorded while the stages were assembled. Compile asks them whether the
    // entry still holds before using it.
    FShaderFileVersions Files;
    TArray<FKeptStage> Stages; // in the order the map's stages are made
};

// Cache of assembled shader maps. Bytes equals the sum of BytesOf over the entries in Maps, so
// every insertion and removal must adjust both together, under Mutex. Entries are const, which
// keeps the amount subtracted on removal equal to the amount added.
struct FShaderMapCache
{
    // 64 shifted left by 20 is 67,108,864 bytes, or 64 MiB.
    static constexpr size_t MaxBytes = size_t(64) << 20;

    std::mutex Mutex;
    std::unordered_map<std::string, std::shared_ptr<const FKeptShaderMap>> Maps;
    size_t Bytes = 0;

    // Counts the key and the stage texts. Add and Drop must use this same measure, or Bytes would
    // drift from the contents and could wrap below zero.
    static size_t BytesOf(const std::string& Key, const FKeptShaderMap& Map)
    {
        size_t N = Key.size();
        for (const FKeptStage& S : Map.Stages)
            N += S.Text.size();
        return N;
    }
    // Takes no lock itself: the caller must already hold Mutex. Add calls it with the lock held,
    // and locking the non-recursive mutex a second time there would be undefined behaviour.
    void Clear()
    {
        Maps.clear();
        Bytes = 0;
    }
    // Returns shared ownership, so a map that is found stays usable after the lock is released,
    // even if another thread drops it or clears the cache meanwhile.
    std::shared_ptr<const FKeptShaderMap> Find(const std::string& Key)
    {
        std::lock_guard<std::mutex> Lock(Mutex);
        const auto It = Maps.find(Key);
        return It == Maps.end() ? nullptr : It->second;
    }
    void Drop(const std::string& Key)
    {
        std::lock_guard<std::mutex> Lock(Mutex);
        const auto It = Maps.find(Key);
        // The entry may have gone since the caller's Find, as the lock is not held between the two
        // calls.
        if (It == Maps.end())
            return;
        Bytes -= BytesOf(Key, *It->second);
        Maps.erase(It);
    }
    void Add(std::string Key, std::shared_ptr<const FKeptShaderMap> Map)
    {
        std::lock_guard<std::mutex> Lock(Mutex);
        const size_t MapBytes = BytesOf(Key, *Map);
        // Two threads can miss on the same key, both assemble it and both add it. The earlier
        // entry is taken out first, because emplace would leave it in place while its bytes were
        // counted twice.
        if (const auto It = Maps.find(Key); It != Maps.end())
        {
            Bytes -= BytesOf(Key, *It->second);
            Maps.erase(It);
        }
        // Eviction is all or nothing, with no order of use tracked. With 60 MiB kept, adding a 10
        // MiB map empties the cache and leaves 10 MiB.
        if (Bytes + MapBytes > MaxBytes)
            Clear();
        // A map that is over the limit alone is not kept; its caller still has the shaders it
        // constructed from it.
        if (MapBytes > MaxBytes)
            return;
        Bytes += MapBytes;
        Maps.emplace(std::move(Key), std::move(Map));
    }
};

FShaderMapCache& ShaderMapCache()
{
    static FShaderMapCache Cache;
    return Cache;
}

// A stage a shader map makes, with its defines.
struct FWantedStage
{
    // Type and vertex factory are borrowed pointers from the registered lists, and Environment is
    // this stage's own copy, starting from the material's defines.
    FMeshMaterialShaderType* Type;
    FShaderVertexFactoryType* VertexFactoryType;
    FShaderCompilerEnvironment Environment;
};

// Sampler of a material texture: the texture's own, else bilinear wrap.
FSamplerStateRHIParamRef SamplerOf(const FTexture* Texture)
{
    if (Texture && Texture->SamplerStateRHI)
        return Texture->SamplerStateRHI;
    return TStaticSamplerState<SF_Bilinear, AM_Wrap, AM_Wrap, AM_Wrap>::GetRHI();
}
} // namespace

FShaderVertexFactoryType::FShaderVertexFactoryType()
{
    VertexFactoryTypes().push_back(this);
}

FShaderVertexFactoryType::~FShaderVertexFactoryType()
{
    TArray<FShaderVertexFactoryType*>& List = VertexFactoryTypes();
    // Removing by value keeps the remaining types in registration order, the order in which
    // Compile visits them.
    List.erase(std::remove(List.begin(), List.end(), this), List.end());
}

const TArray<FShaderVertexFactoryType*>& FShaderVertexFactoryType::GetTypeList()
{
    return VertexFactoryTypes();
}

// Case-sensitive search in registration order: the first match wins, and an unknown name gives
// null.
FShaderVertexFactoryType* FShaderVertexFactoryType::GetTypeByName(const FString& Name)
{
    for (FShaderVertexFactoryType* T : VertexFactoryTypes())
        if (Name.Equals(T->GetName(), ESearchCase::CaseSensitive))
            return T;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Material parameters.

void FMaterialShaderParameters::Bind(const FShaderParameterMap& ParameterMap)
{
    // Cleared first so that binding again starts from slot 0 instead of appending to old slots.
    VectorParameters.clear();
    TextureParameters.clear();
    // Every declared MaterialVector_N / MaterialTexture_N, N counting from 0.
    for (int32 N = 0;; ++N)
    {
        FShaderParameter P;
        // The first number that fails to bind ends the loop, so numbering must have no gaps: with
        // 0, 1 and 3 declared, slots 0 and 1 are bound and 3 is never tried. The array index
        // therefore equals N, which Set relies on.
        if (!P.Bind(ParameterMap, *FString::Printf(TEXT("MaterialVector_%d"), N), true))
            break;
        VectorParameters.push_back(P);
    }
    for (int32 N = 0;; ++N)
    {
        FShaderResourceParameter P;
        if (!P.Bind(ParameterMap, *FString::Printf(TEXT("MaterialTexture_%d"), N), true))
            break;
        TextureParameters.push_back(P);
    }
    SceneColorTexture.Bind(ParameterMap, TEXT("SceneColorTexture"), true);
    SceneDepthTexture.Bind(ParameterMap, TEXT("SceneDepthTexture"), true);
    SceneTextureSize.Bind(ParameterMap, TEXT("SceneTextureSize"), true);
    MaterialTime.Bind(ParameterMap, TEXT("MaterialTime"), true);
    MaterialRealTime.Bind(ParameterMap, TEXT("MaterialRealTime"), true);
}

void FMaterialShaderParameters::Set(FRHIBoundShaderState* State, const FMaterial* Material,
                                    const FMaterialRenderContext& Context) const
{
    const FMaterialCompilationOutput& Out = Material->GetCompilationOutput();
    for (size_t I = 0; I < VectorParameters.size() && I < Out.UniformVectorExpressions.size(); ++I)
    {
        FLinearColor V;
        Out.UniformVectorExpressions[I]->GetNumberValue(Context, V);
        SetShaderValue(State, VectorParameters[I], V);
    }
    for (size_t I = 0; I < TextureParameters.size() && I < Out.UniformTextureExpressions.size(); ++I)
    {
        const FTexture* T = Out.UniformTextureExpressions[I]->GetTextureValue(Context);
        // An expression without a texture, or with one that has no RHI resource yet, falls back to
        // the default texture. The sampler is chosen after this, so it belongs to the texture
        // actually set.
        if (!T || !T->TextureRHI)
            T = GetDefaultTexture();
        SetTextureParameter(State, TextureParameters[I], T->TextureRHI, SamplerOf(T));
    }
    const FSamplerStateRHIParamRef Point = TStaticSamplerState<SF_Point>::GetRHI();
    if (GSceneColorTexture)
    {
        SetTextureParameter(State, SceneColorTexture, GSceneColorTexture, Point);
        // The size is raised to at least 1 so the reciprocals never divide by zero. A 1280 by 720
        // texture gives (1280, 720, 0.00078125, about 0.00139).
        const float X = float(Max(GSceneColorTexture->SizeX, 1u)),
                    Y = float(Max(GSceneColorTexture->SizeY, 1u));
        SetShaderValue(State, SceneTextureSize, FLinearColor(X, Y, 1.0f / X, 1.0f / Y));
    }
    else
        SetShaderValue(State, SceneTextureSize, FLinearColor(0, 0, 0, 0));
    if (GSceneDepthTexture)
        SetTextureParameter(State, SceneDepthTexture, GSceneDepthTexture, Point);
    // One colour receives both results in turn; each expression's value is read from R before the
    // next call overwrites it.
    FLinearColor Time;
    FMaterialUniformExpressionTime().GetNumberValue(Context, Time);
    SetShaderValue(State, MaterialTime, Time.R);
    FMaterialUniformExpressionRealTime().GetNumberValue(Context, Time);
    SetShaderValue(State, MaterialRealTime, Time.R);
}

// The pair stays in force for later Set calls until the next call here. Passing null for scene
// color makes Set write a zero SceneTextureSize.
void FMaterialShaderParameters::SetSceneTextures(FTextureRHIParamRef SceneColor,
                                                 FTextureRHIParamRef SceneDepth)
{
    GSceneColorTexture = SceneColor;
    GSceneDepthTexture = SceneDepth;
}

// The same function serves saving and loading, so the order of the fields is the stored format:
// changing it makes data already written unreadable.
FArchive& operator<<(FArchive& Ar, FMaterialShaderParameters& P)
{
    Ar << P.VectorParameters << P.TextureParameters;
    Ar << P.SceneColorTexture << P.SceneDepthTexture << P.SceneTextureSize << P.MaterialTime
       << P.MaterialRealTime;
    return Ar;
}

// ---------------------------------------------------------------------------
// Mesh material shaders.

FMeshMaterialShader::FMeshMaterialShader(const FMeshMaterialShaderCompiledInitializer& Initializer)
    : FShader(Initializer), VertexFactoryType(Initializer.VertexFactoryType)
{
    // Binding happens during construction, so the initializer's ParameterMap must be filled before
    // the shader is constructed.
    MaterialParameters.Bind(Initializer.ParameterMap);
}

bool FMeshMaterialShader::Serialize(FArchive& Ar)
{
    // The base part comes first in the archive, then the material parameters. The parameters are
    // serialized whatever the base reports, which keeps the archive position right for whatever
    // follows.
    const bool bStale = FShader::Serialize(Ar);
    Ar << MaterialParameters;
    return bStale;
}

void FMeshMaterialShader::SetMaterialParameters(FRHIBoundShaderState* State,
                                                const FMaterialRenderProxy* Proxy,
                                                const FMaterialRenderContext& Context) const
{
    const FMaterial* Material = Proxy ? Proxy->GetMaterial() : nullptr;
    if (!Material)
        return;
    // A copy of the context carries the proxy, so expressions can resolve against it while the
    // caller's context stays unchanged.
    FMaterialRenderContext C = Context;
    C.MaterialRenderProxy = Proxy;
    MaterialParameters.Set(State, Material, C);
}

FMeshMaterialShaderType::FMeshMaterialShaderType(
    const TCHAR* InName, const TCHAR* InSourceFilename, const TCHAR* InFunctionName,
    EShaderFrequency InFrequency, int32 InMinPackageVersion, int32 InMinLicenseePackageVersion,
    ConstructSerializedType InConstructSerializedRef, ConstructCompiledType InConstructCompiledRef,
    ModifyCompilationEnvironmentType InModifyCompilationEnvironmentRef, ShouldCacheType InShouldCacheRef,
    int32 InVFXKind)
    : FShaderType(EShaderTypeKind::MeshMaterial, InName, InSourceFilename, InFunctionName, InFrequency,
                  InMinPackageVersion, InMinLicenseePackageVersion, InConstructSerializedRef,
                  InModifyCompilationEnvironmentRef, InVFXKind),
      ConstructCompiledRef(InConstructCompiledRef), ShouldCacheRef(InShouldCacheRef)
{
}

// A type with kind 0 or less accepts every material. Otherwise the material must have the same
// kind or no owner: for type kind 2, owner 2 and owner -1 pass while owner 3 and owner 0 fail. A
// null material counts as having no owner.
bool ShouldCacheForVFXKind(int32 ShaderTypeVFXKind, const FMaterial* Material)
{
    if (ShaderTypeVFXKind <= 0)
        return true;
    const int32 Owner = Material ? Material->GetOwnerVFXKind() : -1;
    return Owner < 0 || Owner == ShaderTypeVFXKind;
}

bool FMeshMaterialShaderType::ShouldCache(EShaderPlatform Platform, const FMaterial* Material,
                                          const FShaderVertexFactoryType* VertexFactoryType) const
{
    // All three must agree: the VFX kind, the shader type's own test and the vertex factory's.
    // VertexFactoryType must not be null.
    return ShouldCacheForVFXKind(GetVFXKind(), Material) &&
           ShouldCacheRef(Platform, Material, VertexFactoryType) &&
           VertexFactoryType->ShouldCache(Platform, Material, this);
}

void SetMaterialCompilationEnvironment(const FMaterial* Material, FShaderCompilerEnvironment& Env)
{
    // Both tables are indexed by enum value, so their order must follow the enums.
    static const char* const BlendDefines[BLEND_MAX] = {
        "MATERIALBLENDING_SOLID", "MATERIALBLENDING_MASKED", "MATERIALBLENDING_TRANSLUCENT",
        "MATERIALBLENDING_ADDITIVE", "MATERIALBLENDING_MODULATE"};
    static const char* const LightingDefines[MLM_MAX] = {
        "MATERIAL_LIGHTINGMODEL_PHONG", "MATERIAL_LIGHTINGMODEL_NONDIRECTIONAL",
        "MATERIAL_LIGHTINGMODEL_UNLIT", "MATERIAL_LIGHTINGMODEL_SHPRT", "MATERIAL_LIGHTINGMODEL_CUSTOM"};
    const EBlendMode Blend = Material->GetBlendMode();
    const EMaterialLightingModel Lighting = Material->GetLightingModel();
    // Every name is defined, as 1 or 0, so shader code can test it with a plain #if. A blend mode
    // of value 1 sets MATERIALBLENDING_MASKED to 1 and the others to 0.
    for (uint32 B = 0; B < BLEND_MAX; ++B)
        Env.SetDefine(BlendDefines[B], B == Blend ? 1 : 0);
    for (uint32 L = 0; L < MLM_MAX; ++L)
        Env.SetDefine(LightingDefines[L], L == Lighting ? 1 : 0);
    Env.SetDefine("MATERIAL_TWOSIDED", Material->IsTwoSided() ? 1 : 0);
    Env.SetDefine("MATERIAL_USE_SCREEN_COLOR", Material->GetCompilationOutput().bUsesSceneColor ? 1 : 0);
    // Called after the built-in defines are in Env. What the hook adds becomes part of each
    // stage's define lines, and so of the cache key in Compile.
    if (GMaterialEnvironmentHook)
        GMaterialEnvironmentHook(Material, Env);
}

void SetMaterialEnvironmentHook(FMaterialEnvironmentHook Hook)
{
    GMaterialEnvironmentHook = Hook;
}

void FMeshMaterialShaderType::GetStageInputs(EShaderPlatform Platform, const FMaterial* Material,
                                             const std::string& MaterialCode,
                                             const FShaderVertexFactoryType* VertexFactoryType,
                                             FShaderStageInputs& Out) const
{
    // Starts from an empty environment, so nothing remains from an earlier use of Out. The order
    // is material, vertex factory, shader type, the same as in FMaterialShaderMap::Compile, so
    // both ways give a stage the same defines.
    Out.Environment = FShaderCompilerEnvironment();
    SetMaterialCompilationEnvironment(Material, Out.Environment);
    AddStageEnvironment(Platform, VertexFactoryType, Out.Environment);
    Out.MaterialCode = MaterialCode;
    Out.VertexFactoryFilename = VertexFactoryType->GetShaderFilename();
}

void FMeshMaterialShaderType::AddStageEnvironment(EShaderPlatform Platform,
                                                  const FShaderVertexFactoryType* VertexFactoryType,
                                                  FShaderCompilerEnvironment& Env) const
{
    VertexFactoryType->ModifyCompilationEnvironment(Platform, Env);
    ModifyCompilationEnvironment(Platform, Env);
}

// Makes one shader directly, without the shader map cache. When assembly fails it returns null and
// the reason is in OutError.
std::unique_ptr<FShader>
FMeshMaterialShaderType::CompileShader(EShaderPlatform Platform, const FMaterial* Material,
                                       const std::string& MaterialCode,
                                       const FShaderVertexFactoryType* VertexFactoryType, FString& OutError)
{
    FShaderStageInputs Inputs;
    GetStageInputs(Platform, Material, MaterialCode, VertexFactoryType, Inputs);
    FMeshMaterialShaderCompiledInitializer Init;
    if (!AssembleShaderStage(this, Inputs, Init.Source, OutError, &Init.ParameterMap))
        return nullptr;
    return ConstructShader(Material, VertexFactoryType, Init);
}

// Completes an initializer whose source text and parameter map are already filled, whether freshly
// assembled or taken from the cache. The name is built here as type/vertex factory/material, so a
// cached stage still gets the name of the material now using it. The returned pointer owns the new
// shader.
std::unique_ptr<FShader> FMeshMaterialShaderType::ConstructShader(const FMaterial* Material,
                                                                  const FShaderVertexFactoryType* VertexFactoryType,
                                                                  FMeshMaterialShaderCompiledInitializer& Init)
{
    Init.Type = this;
    Init.Material = Material;
    Init.VertexFactoryType = VertexFactoryType;
    Init.Source.Name =
        GetName() + TEXT("/") + VertexFactoryType->GetName() + TEXT("/") + Material->GetFriendlyName();
    return std::unique_ptr<FShader>(ConstructCompiledRef(Init));
}

TArray<FMeshMaterialShaderType*> FMeshMaterialShaderType::GetMeshMaterialTypes()
{
    return GetTypesOfKind<FMeshMaterialShaderType>(EShaderTypeKind::MeshMaterial);
}

bool FMeshMaterialShaderMap::IsComplete(EShaderPlatform Platform, const FMaterial* Material) const
{
    // A type that ShouldCache rejects is not required, so a map for which nothing is wanted counts
    // as complete even when empty.
    for (FMeshMaterialShaderType* Type : FMeshMaterialShaderType::GetMeshMaterialTypes())
        if (Type->ShouldCache(Platform, Material, VertexFactoryType) && !HasShader(Type))
            return false;
    return true;
}

// Works in two passes: the first lists the wanted stages and builds the key, the second makes the
// shaders from a kept map or by assembly. On failure it returns false and appends one message per
// failed stage, while the stages that succeeded remain in the map.
bool FMaterialShaderMap::Compile(EShaderPlatform Platform, const FMaterial* Material,
                                 const std::string& MaterialCode, TArray<FString>& OutErrors)
{
    MeshShaderMaps.clear();
    const FShaderFileReadScope ReadOnce; // the stages share their files' reads

    // The stages to make and everything their assembly depends on but the
    // files' text. The shader directory is not in it: a kept map holds only
    // while each file it read has the same text in the directory of now.
    FShaderCompilerEnvironment MaterialEnvironment;
    // Worked out once, since it depends on the material alone, then copied into each wanted stage.
    SetMaterialCompilationEnvironment(Material, MaterialEnvironment);
    TArray<FWantedStage> Wanted;
    std::string Key;
    AppendShaderKeyField(Key, MaterialCode);
    const TArray<FMeshMaterialShaderType*> Types = FMeshMaterialShaderType::GetMeshMaterialTypes();
    for (FShaderVertexFactoryType* VF : FShaderVertexFactoryType::GetTypeList())
    {
        if (!VF->IsUsedWithMaterials())
            continue;
        for (FMeshMaterialShaderType* Type : Types)
        {
            if (!Type->ShouldCache(Platform, Material, VF))
                continue;
            // The reference is valid until the next emplace_back, which may move the array, so it
            // is used up within this iteration.
            FWantedStage& Stage = Wanted.emplace_back(FWantedStage{Type, VF, MaterialEnvironment});
            Type->AddStageEnvironment(Platform, VF, Stage.Environment);
            // Four fields per stage, added in the order of Wanted. Anything new that affects a
            // stage's assembled text must be added to the key too, or materials that differ in it
            // would share an entry.
            AppendShaderKeyField(Key, Type->GetShaderFilename().ToUtf8());
            AppendShaderKeyField(Key, Type->GetFunctionName().ToUtf8());
            AppendShaderKeyField(Key, FString(VF->GetShaderFilename()).ToUtf8());
            AppendShaderKeyField(Key, Stage.Environment.GetDefineLines());
        }
    }

    FShaderMapCache& Cache = ShaderMapCache();
    std::shared_ptr<const FKeptShaderMap> Kept = Cache.Find(Key);
    // A matching key does not cover edits to the shader files, so the recorded versions are
    // checked as well. A stale entry is dropped and assembled anew below.
    if (Kept && !Kept->Files.StillHold())
    {
        Cache.Drop(Key);
        Kept = nullptr;
    }
    auto Made = Kept ? nullptr : std::make_shared<FKeptShaderMap>();
    bool bOk = true;
    FMeshMaterialShaderMap* Map = nullptr;
    for (size_t I = 0; I < Wanted.size(); ++I)
    {
        FWantedStage& Stage = Wanted[I];
        // Wanted is grouped by vertex factory, so a change of factory starts a new mesh map:
        // stages A/x, A/y, B/x give two maps. Map points at the heap object, so it survives growth
        // of MeshShaderMaps.
        if (!Map || Map->GetVertexFactoryType() != Stage.VertexFactoryType)
            Map = MeshShaderMaps.emplace_back(std::make_unique<FMeshMaterialShaderMap>(Stage.VertexFactoryType))
                      .get();
        FMeshMaterialShaderCompiledInitializer Init;
        if (Kept)
        {
            Init.Source.Text = Kept->Stages[I].Text;
            Init.Source.Lines = Kept->Stages[I].Lines;
            Init.ParameterMap = Kept->Stages[I].Parameters;
        }
        else
        {
            FShaderStageInputs Inputs;
            // Moving is fine here: the define lines are already in Key and each stage is visited
            // once.
            Inputs.Environment = std::move(Stage.Environment);
            Inputs.MaterialCode = MaterialCode;
            Inputs.VertexFactoryFilename = Stage.VertexFactoryType->GetShaderFilename();
            FString Error;
            if (!AssembleShaderStage(Stage.Type, Inputs, Init.Source, Error, &Init.ParameterMap, &Made->Files))
            {
                OutErrors.push_back(FString::Printf(TEXT("Material %s, shader %s for %s: %s"),
                                                    *Material->GetFriendlyName(), *Stage.Type->GetName(),
                                                    Stage.VertexFactoryType->GetName(), *Error));
                bOk = false;
                // Goes on to the remaining stages so that one run reports all the errors.
                continue;
            }
            // After a failure the kept stages would no longer line up with Wanted, so collecting
            // stops; such a map is not cached anyway.
            if (bOk)
                Made->Stages.push_back({Init.Source.Text, Init.Source.Lines, Init.ParameterMap});
        }
        Map->AddShader(Stage.Type, Stage.Type->ConstructShader(Material, Stage.VertexFactoryType, Init));
    }
    // A mesh map is created before its first stage is assembled, so a factory whose stages all
    // failed leaves an empty one to remove.
    MeshShaderMaps.erase(std::remove_if(MeshShaderMaps.begin(), MeshShaderMaps.end(),
                                        [](const auto& M) { return M->GetNumShaders() == 0; }),
                         MeshShaderMaps.end());
    // Made is null when a kept map was used, so an entry found in the cache is not added again.
    if (Made && bOk)
        Cache.Add(std::move(Key), std::move(Made));
    return bOk;
}

// Later compiles assemble from the files again. A compile already holding a kept map finishes with
// it, through its shared pointer.
void ClearMaterialShaderMapCache()
{
    FShaderMapCache& Cache = ShaderMapCache();
    std::lock_guard<std::mutex> Lock(Cache.Mutex);
    Cache.Clear();
}

int32 GetMaterialShaderMapCacheNum()
{
    FShaderMapCache& Cache = ShaderMapCache();
    std::lock_guard<std::mutex> Lock(Cache.Mutex);
    return int32(Cache.Maps.size());
}

bool FMaterialShaderMap::IsComplete(EShaderPlatform Platform, const FMaterial* Material) const
{
    for (FShaderVertexFactoryType* VF : FShaderVertexFactoryType::GetTypeList())
    {
        if (!VF->IsUsedWithMaterials())
            continue;
        // Null is acceptable when no type wants this vertex factory, since Compile creates no mesh
        // map for it.
        const FMeshMaterialShaderMap* Map = GetMeshShaderMap(VF);
        bool bWantsAny = false;
        for (FMeshMaterialShaderType* Type : FMeshMaterialShaderType::GetMeshMaterialTypes())
            bWantsAny |= Type->ShouldCache(Platform, Material, VF);
        if (bWantsAny && (!Map || !Map->IsComplete(Platform, Material)))
            return false;
    }
    return true;
}

// Returns a pointer still owned by this map, which the next Compile destroys; null when the
// factory has no shaders here.
const FMeshMaterialShaderMap*
FMaterialShaderMap::GetMeshShaderMap(const FShaderVertexFactoryType* VertexFactoryType) const
{
    for (const auto& M : MeshShaderMaps)
        if (M->GetVertexFactoryType() == VertexFactoryType)
            return M.get();
    return nullptr;
}
