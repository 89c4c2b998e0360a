#include "Platform/Render/GlobalShader.h"

#include "Platform/Core/Log.h"

FGlobalShaderType::FGlobalShaderType(const TCHAR* InName, const TCHAR* InSourceFilename,
                                     const TCHAR* InFunctionName, EShaderFrequency InFrequency,
                                     int32 InMinPackageVersion, int32 InMinLicenseePackageVersion,
                                     ConstructSerializedType InConstructSerializedRef,
                                     ConstructCompiledType InConstructCompiledRef,
                                     ModifyCompilationEnvironmentType InModifyCompilationEnvironmentRef,
                                     ShouldCacheType InShouldCacheRef, int32 InVFXKind)
    : FShaderType(EShaderTypeKind::Global, InName, InSourceFilename, InFunctionName, InFrequency,
                  InMinPackageVersion, InMinLicenseePackageVersion, InConstructSerializedRef,
                  InModifyCompilationEnvironmentRef, InVFXKind),
      ConstructCompiledRef(InConstructCompiledRef), ShouldCacheRef(InShouldCacheRef)
{
}

bool FGlobalShaderType::AssembleStage(EShaderPlatform Platform, FShaderStageSource& Out,
                                      FString& OutError) const
{
    FShaderStageInputs Inputs;
    ModifyCompilationEnvironment(Platform, Inputs.Environment);
    Out.Name = GetName();
    return AssembleShaderStage(this, Inputs, Out, OutError);
}

std::unique_ptr<FShader> FGlobalShaderType::CompileShader(EShaderPlatform Platform, FString& OutError)
{
    FShaderCompiledInitializer Init;
    Init.Type = this;
    if (!AssembleStage(Platform, Init.Source, OutError))
        return nullptr;
    Init.ParameterMap = MakeStageParameterMap(Init.Source);
    return std::unique_ptr<FShader>(ConstructCompiledRef(Init));
}

TArray<FGlobalShaderType*> FGlobalShaderType::GetGlobalTypes()
{
    return GetTypesOfKind<FGlobalShaderType>(EShaderTypeKind::Global);
}

bool FGlobalShaderMap::BeginCompile(EShaderPlatform Platform)
{
    bool bAll = true;
    for (FGlobalShaderType* Type : FGlobalShaderType::GetGlobalTypes())
    {
        if (!Type->ShouldCache(Platform) || HasShader(Type))
            continue;
        FString Error;
        std::unique_ptr<FShader> Shader = Type->CompileShader(Platform, Error);
        if (!Shader)
        {
            GLog->Logf(NAME_Error, TEXT("Global shader %s: %s"), *Type->GetName(), *Error);
            bAll = false;
            continue;
        }
        AddShader(Type, std::move(Shader));
    }
    return bAll;
}

bool FGlobalShaderMap::IsComplete(EShaderPlatform Platform) const
{
    for (FGlobalShaderType* Type : FGlobalShaderType::GetGlobalTypes())
        if (Type->ShouldCache(Platform) && !HasShader(Type))
            return false;
    return true;
}

namespace
{
std::unique_ptr<FGlobalShaderMap>& GlobalMap()
{
    static std::unique_ptr<FGlobalShaderMap> Map;
    return Map;
}
} // namespace

FGlobalShaderMap* GetGlobalShaderMap(EShaderPlatform Platform)
{
    std::unique_ptr<FGlobalShaderMap>& Map = GlobalMap();
    if (!Map)
        Map = std::make_unique<FGlobalShaderMap>();
    // Types registered since (modules loaded later, tests) are added.
    if (!Map->IsComplete(Platform))
        Map->BeginCompile(Platform);
    return Map.get();
}

void ResetGlobalShaderMap()
{
    GlobalMap().reset();
}

FBoundShaderStateRHIRef CreateBoundShaderStateOf(FVertexDeclarationRHIParamRef Declaration,
                                                 const FShader* VertexShader, const FShader* PixelShader)
{
    if (!VertexShader || !PixelShader)
    {
        GLog->Logf(NAME_Error, TEXT("Bound shader state without %s shader"),
                   VertexShader ? TEXT("a pixel") : TEXT("a vertex"));
        return nullptr;
    }
    FVertexShaderRHIParamRef VS = VertexShader->GetVertexShader();
    FPixelShaderRHIParamRef PS = PixelShader->GetPixelShader();
    if (!VS || !PS)
        return nullptr; // the compile error is logged by the shader
    FString Error;
    FBoundShaderStateRHIRef State = RHICreateBoundShaderState(Declaration, VS, PS, Error);
    if (!State)
        GLog->Logf(NAME_Error, TEXT("Shaders %s and %s do not link: %s"), *VertexShader->GetSource().Name,
                   *PixelShader->GetSource().Name, *Error);
    return State;
}

FRHIBoundShaderState* FGlobalBoundShaderState::Get(FVertexDeclarationRHIParamRef Declaration,
                                                   const FShader* VertexShader, const FShader* PixelShader)
{
    const bool bSame =
        Declaration == LastDeclaration && VertexShader == LastVertexShader && PixelShader == LastPixelShader;
    if (bSame && IsInitialized() && (State || bFailed))
        return State;
    if (!IsInitialized())
        InitResource();
    State = CreateBoundShaderStateOf(Declaration, VertexShader, PixelShader);
    bFailed = !State;
    LastDeclaration = Declaration;
    LastVertexShader = VertexShader;
    LastPixelShader = PixelShader;
    return State;
}

void FGlobalBoundShaderState::ReleaseRHI()
{
    State.SafeRelease();
    bFailed = false;
}
