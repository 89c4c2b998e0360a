#include "Platform/Editor/RenderContent/ShaderCheckCommandlet.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Parse.h"
#include "Platform/Render/GlobalShader.h"
#include "Platform/Render/MaterialShader.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

IMPLEMENT_CLASS(UShaderCheckCommandlet)

namespace
{
// A material of one blend mode and lighting model whose properties use the
// kinds of code the translator makes (parameters, textures, vertex colour,
// scene colour), with every usage flag, so each vertex factory takes it.
class FShaderCheckMaterial final : public FMaterial
{
public:
    FShaderCheckMaterial(EBlendMode InBlend, EMaterialLightingModel InLighting)
        : Blend(InBlend), Lighting(InLighting)
    {
    }
    int32 CompileProperty(EMaterialProperty Property, FMaterialCompiler* C) const override
    {
        switch (Property)
        {
            case MP_DiffuseColor:
                return C->Mul(
                    C->ComponentMask(C->TextureSample(C->TextureParameter(FName(TEXT("Texture")), nullptr),
                                                      C->TextureCoordinate(0)),
                                     true, true, true, false),
                    C->ComponentMask(C->VertexColor(), true, true, true, false));
            case MP_EmissiveColor:
                return C->Mul(C->ComponentMask(C->SceneTextureSample(INDEX_NONE), true, true, true, false),
                              C->ScalarParameter(FName(TEXT("Scale")), 0.0f));
            case MP_Opacity:
                return C->ComponentMask(C->VectorParameter(FName(TEXT("Color")), FLinearColor(1, 1, 1, 1)),
                                        false, false, false, true);
            default:
                return CompilePropertyDefault(Property, C);
        }
    }
    FString GetFriendlyName() const override
    {
        return FString::Printf(TEXT("ShaderCheck_Blend%d_Lighting%d"), int32(Blend), int32(Lighting));
    }
    EBlendMode GetBlendMode() const override { return Blend; }
    EMaterialLightingModel GetLightingModel() const override { return Lighting; }
    uint32 GetUsageFlags() const override { return ~0u; }

private:
    EBlendMode Blend;
    EMaterialLightingModel Lighting;
};

// Every blend mode with the default lighting, every lighting model opaque.
TArray<std::unique_ptr<FShaderCheckMaterial>> MakeSampleMaterials()
{
    TArray<std::unique_ptr<FShaderCheckMaterial>> Out;
    for (uint8 B = 0; B < BLEND_MAX; ++B)
        Out.push_back(std::make_unique<FShaderCheckMaterial>(EBlendMode(B), MLM_Phong));
    for (uint8 L = 1; L < MLM_MAX; ++L)
        Out.push_back(std::make_unique<FShaderCheckMaterial>(BLEND_Opaque, EMaterialLightingModel(L)));
    return Out;
}

// Runs Program with Args; its output (stdout and stderr) in OutOutput.
// False when it cannot be started.
bool RunProgram(const std::string& Program, const TArray<std::string>& Args, int32& OutExitCode,
                std::string& OutOutput)
{
    char Template[] = "/tmp/vdk_shadercheck_XXXXXX";
    const int Fd = mkstemp(Template);
    if (Fd < 0)
        return false;
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_adddup2(&Actions, Fd, 1);
    posix_spawn_file_actions_adddup2(&Actions, Fd, 2);
    TArray<char*> Argv;
    Argv.push_back(const_cast<char*>(Program.c_str()));
    for (const std::string& A : Args)
        Argv.push_back(const_cast<char*>(A.c_str()));
    Argv.push_back(nullptr);
    pid_t Pid = 0;
    const int SpawnError = posix_spawnp(&Pid, Program.c_str(), &Actions, nullptr, Argv.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    int Status = 0;
    if (SpawnError == 0)
        waitpid(Pid, &Status, 0);
    close(Fd);
    std::ifstream In(Template, std::ios::binary);
    OutOutput.assign(std::istreambuf_iterator<char>(In), {});
    std::remove(Template);
    OutExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    // A program that is missing shows as exit code 127 of the child.
    return SpawnError == 0 && OutExitCode != 127;
}
} // namespace

TArray<FShaderCheckStage> CollectShaderCheckStages(const FString& TypeFilter, TArray<FString>& OutErrors,
                                                   const FString& FileFilter)
{
    auto Wanted = [&](const FShaderType* Type) {
        return (TypeFilter.IsEmpty() ||
                Type->GetName().InStr(TypeFilter, false, ESearchCase::CaseSensitive) >= 0) &&
               (FileFilter.IsEmpty() || Type->GetShaderFilename() == FileFilter);
    };
    TArray<FShaderCheckStage> Stages;
    std::set<std::string> Seen;
    auto Add = [&](FShaderStageSource&& Source, EShaderFrequency Frequency)
    {
        if (Seen.insert(Source.Text).second)
            Stages.push_back({std::move(Source), Frequency});
    };
    for (FGlobalShaderType* Type : FGlobalShaderType::GetGlobalTypes())
    {
        if (!Wanted(Type) || !Type->ShouldCache(SP_GLSL330))
            continue;
        FShaderStageSource Source;
        FString Error;
        if (Type->AssembleStage(SP_GLSL330, Source, Error))
            Add(std::move(Source), Type->GetFrequency());
        else
            OutErrors.push_back(Type->GetName() + TEXT(": ") + Error);
    }
    TArray<FMeshMaterialShaderType*> MeshTypes = FMeshMaterialShaderType::GetMeshMaterialTypes();
    MeshTypes.erase(std::remove_if(MeshTypes.begin(), MeshTypes.end(), [&](auto* T) { return !Wanted(T); }),
                    MeshTypes.end());
    if (MeshTypes.empty())
        return Stages;
    for (const auto& Material : MakeSampleMaterials())
    {
        FMaterialCompilationOutput Output;
        TArray<FString> Errors;
        if (!CompileMaterialCode(*Material, Output, Errors))
        {
            OutErrors.insert(OutErrors.end(), Errors.begin(), Errors.end());
            continue;
        }
        for (FShaderVertexFactoryType* VF : FShaderVertexFactoryType::GetTypeList())
        {
            if (!VF->IsUsedWithMaterials())
                continue;
            for (FMeshMaterialShaderType* Type : MeshTypes)
            {
                if (!Type->ShouldCache(SP_GLSL330, Material.get(), VF))
                    continue;
                FShaderStageInputs Inputs;
                Type->GetStageInputs(SP_GLSL330, Material.get(), Output.MaterialCode, VF, Inputs);
                FShaderStageSource Source;
                Source.Name =
                    Type->GetName() + TEXT("/") + VF->GetName() + TEXT("/") + Material->GetFriendlyName();
                FString Error;
                if (AssembleShaderStage(Type, Inputs, Source, Error))
                    Add(std::move(Source), Type->GetFrequency());
                else
                    OutErrors.push_back(Source.Name + TEXT(": ") + Error);
            }
        }
    }
    return Stages;
}

bool ValidateShaderStage(const FString& Validator, const FShaderCheckStage& Stage, FString& OutErrors)
{
    const char* Extension = Stage.Frequency == SF_Pixel ? "frag" : "vert";
    char Template[] = "/tmp/vdk_shaderstage_XXXXXX";
    const int Fd = mkstemp(Template);
    if (Fd < 0)
    {
        OutErrors = TEXT("cannot make a temporary file");
        return false;
    }
    close(Fd);
    const std::string File = std::string(Template) + "." + Extension;
    std::rename(Template, File.c_str());
    {
        std::ofstream Out(File, std::ios::binary | std::ios::trunc);
        Out << Stage.Source.Text;
    }
    int32 ExitCode = 0;
    std::string Output;
    const bool bRan = RunProgram(Validator.ToUtf8(), {"-S", Extension, File}, ExitCode, Output);
    std::remove(File.c_str());
    if (!bRan)
    {
        OutErrors = FString::Printf(TEXT("cannot run %s (install glslang-tools)"), *Validator);
        return false;
    }
    if (ExitCode == 0)
        return true;
    // Keep the error lines; the validator also prints the file's name.
    std::string Lines;
    ForEachTextLine(Output,
                    [&](std::string_view L)
                    {
                        if (L.starts_with("ERROR: ") &&
                            L.find("compilation errors") == std::string_view::npos)
                            (Lines += L) += '\n';
                    });
    OutErrors = Stage.Source.MapErrors(FString::FromUtf8(Lines.empty() ? Output : Lines));
    return false;
}

int32 UShaderCheckCommandlet::Main(const FString& Params)
{
    FString Validator = TEXT("glslangValidator");
    Parse(*Params, TEXT("validator="), Validator);
    FString Dir, Types, File;
    if (Parse(*Params, TEXT("shaders="), Dir))
        SetShaderSourceDirectory(Dir);
    Parse(*Params, TEXT("types="), Types);
    Parse(*Params, TEXT("file="), File);

    TArray<FString> Errors;
    const TArray<FShaderCheckStage> Stages = CollectShaderCheckStages(Types, Errors, File);
    int32 Failed = int32(Errors.size());
    for (const FString& E : Errors)
        GLog->Logf(NAME_Error, TEXT("%s"), *E);
    for (const FShaderCheckStage& Stage : Stages)
    {
        FString StageErrors;
        if (ValidateShaderStage(Validator, Stage, StageErrors))
            continue;
        ++Failed;
        GLog->Logf(NAME_Error, TEXT("Shader %s does not compile:\n%s"), *Stage.Source.Name, *StageErrors);
    }
    GLog->Logf(TEXT("ShaderCheck: %d stages of %d shader types, %d failed"), int32(Stages.size()),
               int32(FShaderType::GetTypeList().size()), Failed);
    return Failed == 0 ? 0 : 1;
}
