// Shaders: compile environments, parameters, shader types and their
// registry, and the assembly of a stage's GLSL source from the shader
// files under the shader directory ("..\Engine\Shaders\" by default).
//
// A stage's source is "#version 330 core", the environment's defines, the
// shader file with its #include "Name" lines expanded (the virtual files
// "Material.glsl" and "VertexFactory.glsl" stand for the material's
// generated code and the vertex factory's file), then a generated main()
// that calls the type's entry function. Programs are compiled on first use,
// on the rendering thread; there is no cache file.
#pragma once

#include "Platform/Core/Archive.h"
#include "Platform/Render/RHI.h"
#include "Platform/Render/RenderResource.h"

#include <functional>
#include <string_view>
#include <map>
#include <memory>
#include <string>

class FShader;
class FShaderType;
class FGlobalShaderType;
class FMeshMaterialShaderType;

// One platform: GLSL 330 on OpenGL 3.3 core.
enum EShaderPlatform : uint8
{
    SP_GLSL330 = 0,
    SP_NumPlatforms
};

enum EShaderFrequency : uint8
{
    SF_Vertex = 0,
    SF_Pixel = 1,
    SF_NumFrequencies
};
const TCHAR* GetShaderFrequencyName(EShaderFrequency Frequency); // "Vertex", "Pixel"

// Compile flags, each a define "COMPILER_<FLAG>" of value 1 in the source.
enum ECompilerFlags : uint32
{
    CFLAG_None = 0,
    CFLAG_Debug = 1 << 0,             // COMPILER_DEBUG
    CFLAG_PreferFlowControl = 1 << 1, // COMPILER_PREFER_FLOW_CONTROL
    CFLAG_AvoidFlowControl = 1 << 2,  // COMPILER_AVOID_FLOW_CONTROL
};

// Defines and flags a stage is compiled with. Defines come out sorted by
// name, so the same environment always gives the same source.
struct FShaderCompilerEnvironment
{
    std::map<std::string, std::string> Definitions;
    uint32 CompilerFlags = CFLAG_None;

    void SetDefine(const std::string& Name, const std::string& Value) { Definitions[Name] = Value; }
    void SetDefine(const std::string& Name, int32 Value) { Definitions[Name] = std::to_string(Value); }
    bool HasDefine(const std::string& Name) const { return Definitions.count(Name) != 0; }
    // "#define NAME VALUE" lines of the definitions and flags.
    std::string GetDefineLines() const;
};

// ---------------------------------------------------------------------------
// Shader source files and assembled stages.

// Where shader files are read from (a game path); "..\Engine\Shaders" by default.
void SetShaderSourceDirectory(const FString& GamePath);
const FString& GetShaderSourceDirectory();
// Text of a shader file of the directory ("BasePassPixelShader.glsl").
// False with OutError naming the file when it does not read or is empty.
bool LoadShaderSourceFile(const FString& Filename, std::string& OutText, FString& OutError);

// While one lives on a thread, each shader file is read once and that text
// (or error) answers every later read: a batch of stages, such as one
// material's shaders, sees one version of each file. Scopes nest; the
// outermost one counts.
class FShaderFileReadScope
{
public:
    FShaderFileReadScope();
    ~FShaderFileReadScope();
    FShaderFileReadScope(const FShaderFileReadScope&) = delete;
    FShaderFileReadScope& operator=(const FShaderFileReadScope&) = delete;

private:
    struct FShaderFileReadMemo* Memo = nullptr;
};

// Calls Visit with each line of Text (without its LF or CR LF), in order.
void ForEachTextLine(std::string_view Text, const std::function<void(std::string_view Line)>& Visit);

// Where each line of an assembled source came from, for errors.
struct FShaderSourceLine
{
    FString File; // shader file, or "<defines>", "<material>", "<main>"
    int32 Line = 0;
};

// The line map of an assembled source, kept as runs of consecutive lines
// of one file (a few runs per stage, however long its files are).
class FShaderSourceLines
{
public:
    size_t size() const { return Count; }
    bool empty() const { return Count == 0; }
    // Where line I + 1 of the text came from (I < size()).
    FShaderSourceLine operator[](size_t I) const;
    void push_back(const FShaderSourceLine& L) { AddRun(L.File, L.Line, 1); }
    // NumLines lines of File, numbered from FirstLine.
    void AddRun(const FString& File, int32 FirstLine, int32 NumLines);
    // Other's lines after these.
    void Append(const FShaderSourceLines& Other);
    void clear()
    {
        Runs.clear();
        Files.clear();
        Count = 0;
    }

private:
    struct FRun
    {
        size_t Start;   // index of the run's first line
        int32 FirstLine;
        uint32 File;    // index into Files
    };
    TArray<FRun> Runs;
    TArray<FString> Files;
    size_t Count = 0;
};

// A stage ready to compile: text and its line map.
struct FShaderStageSource
{
    FString Name; // "TypeName/VertexFactoryName" for logs
    std::string Text;
    FShaderSourceLines Lines; // Lines[N - 1] is line N of Text

    // Compiler messages with "Name(N)" or "0:N" line numbers rewritten as
    // "File(Line): message" of the file the line came from.
    FString MapErrors(const FString& CompilerLog) const;
};

// What a stage is made from besides its type's file.
struct FShaderStageInputs
{
    FShaderCompilerEnvironment Environment;
    std::string MaterialCode;      // text of "Material.glsl" (empty: not available)
    FString VertexFactoryFilename; // file behind "VertexFactory.glsl" (empty: not available)
};

// Shader files some assemblies read, each with the text it had.
class FShaderFileVersions
{
public:
    // Adds File unless it is here already.
    void Add(const FString& File, std::shared_ptr<const std::string> Text);
    // Whether every file still reads with that text (in a read-once scope,
    // as the scope read it).
    bool StillHold() const;
    int32 Num() const { return int32(Files.size()); }

private:
    TArray<std::pair<FString, std::shared_ptr<const std::string>>> Files;
};

// Appends Field to a cache key with its length first, so that no two lists
// of fields make the same key.
void AppendShaderKeyField(std::string& Key, std::string_view Field);

// Assembles the stage of Type. False with OutError ("File(Line): message")
// when a file does not read, an #include is unknown or nests too deep
// (cycles included). With OutParameters, also the stage's parameter map
// (as MakeStageParameterMap gives it); with OutFiles, the files it was
// made from are added there.
bool AssembleShaderStage(const FShaderType* Type, const FShaderStageInputs& Inputs, FShaderStageSource& Out,
                         FString& OutError, FShaderParameterMap* OutParameters = nullptr,
                         FShaderFileVersions* OutFiles = nullptr);

// Assembled stages are kept for the process, keyed by their inputs, the
// shader directory and the text of every file they read: a file that
// changes on disk is assembled again. The kept text is bounded; this drops
// it all, and the material shader maps kept from it.
void ClearShaderStageCache();
int32 GetShaderStageCacheNum();

// The uniforms a stage declares, as the map its shader's parameters bind
// against (names and sizes; locations are resolved per bound shader state).
FShaderParameterMap MakeStageParameterMap(const FShaderStageSource& Source);

// ---------------------------------------------------------------------------
// Parameters. A parameter is bound by name against the uniforms the
// stage's source declares; its location is resolved once per bound shader
// state (GL locations belong to the linked pair).

class FShaderParameter
{
public:
    // Binds to ParameterName of the stage's map. A missing parameter that is
    // not optional is logged as an error naming it; answers whether bound.
    bool Bind(const FShaderParameterMap& ParameterMap, const TCHAR* ParameterName, bool bIsOptional = false);
    bool IsBound() const { return bBound; }
    const FString& GetName() const { return Name; }
    uint32 GetNumBytes() const { return NumBytes; }
    // The location in State's map (-1 when not bound or not declared there).
    int32 GetLocation(FRHIBoundShaderState* State) const;

    // Name and bound flag (a loaded parameter resolves its location again).
    friend FArchive& operator<<(FArchive& Ar, FShaderParameter& P);

private:
    FString Name;
    uint32 NumBytes = 0;
    bool bBound = false;
    // Where the name was last found: the state and the index in its map's
    // list (checked against the name on each use, so a state freed and
    // another made at its address is never misread).
    mutable const FRHIBoundShaderState* CachedState = nullptr;
    mutable size_t CachedIndex = 0;
};

// A sampler parameter: the same binding, set with a texture and a sampler.
class FShaderResourceParameter : public FShaderParameter
{
};

// Sets a bound parameter of the current bound shader state State; an
// unbound parameter sets nothing.
void SetShaderValueBytes(FRHIBoundShaderState* State, const FShaderParameter& Parameter, const void* Data,
                         uint32 NumBytes);
template <class T>
void SetShaderValue(FRHIBoundShaderState* State, const FShaderParameter& Parameter, const T& Value)
{
    SetShaderValueBytes(State, Parameter, &Value, sizeof(T));
}
template <class T>
void SetShaderValues(FRHIBoundShaderState* State, const FShaderParameter& Parameter, const T* Values,
                     uint32 NumValues)
{
    SetShaderValueBytes(State, Parameter, Values, uint32(sizeof(T) * NumValues));
}
void SetTextureParameter(FRHIBoundShaderState* State, const FShaderResourceParameter& Parameter,
                         FTextureRHIParamRef Texture, FSamplerStateRHIParamRef Sampler);

// ---------------------------------------------------------------------------
// Shaders.

// What a compiled shader is made from.
struct FShaderCompiledInitializer
{
    FShaderType* Type = nullptr;
    FShaderStageSource Source;
    FShaderParameterMap ParameterMap; // uniforms the stage declares (locations are ordinals)
};

class FShader
{
public:
    FShader() = default; // for loading
    explicit FShader(const FShaderCompiledInitializer& Initializer);
    virtual ~FShader();
    FShader(const FShader&) = delete;
    FShader& operator=(const FShader&) = delete;

    // Parameter blocks: the base writes nothing of its own; subclasses call
    // Super::Serialize then store their parameters (FArchive::LicenseeVer()
    // gates a block's newer parameters). Answers whether the parameters were
    // stale (need binding again); the base answers false.
    virtual bool Serialize(FArchive& Ar);

    FShaderType* GetType() const { return Type; }
    const FShaderStageSource& GetSource() const { return Source; }
    const FShaderParameterMap& GetParameterMap() const { return ParameterMap; }

    // The RHI shader of the stage, compiled on first call (rendering thread).
    // Null when it does not compile: the error, naming file and line, is
    // logged once and kept.
    FVertexShaderRHIParamRef GetVertexShader() const;
    FPixelShaderRHIParamRef GetPixelShader() const;
    bool HasCompileError() const { return !CompileError.IsEmpty(); }
    const FString& GetCompileError() const { return CompileError; }
    // Drops the RHI shader; the next use compiles again. The device's
    // release of every render resource does it too.
    void ReleaseRHI() const;

private:
    // The compiled stage, a render resource so it goes with the device.
    class FShaderRHIResource : public FRenderResource
    {
    public:
        explicit FShaderRHIResource(const FShader& InOwner) : Owner(InOwner) {}
        void InitRHI() override;
        void ReleaseRHI() override;
        FString GetFriendlyName() const override { return Owner.Source.Name; }
        const FShader& Owner;
        FVertexShaderRHIRef VertexShader;
        FPixelShaderRHIRef PixelShader;
    };
    void CompileRHI() const;

    FShaderType* Type = nullptr;
    FShaderStageSource Source;
    FShaderParameterMap ParameterMap;
    mutable FShaderRHIResource RHIResource{*this};
    mutable FString CompileError;
};

// ---------------------------------------------------------------------------
// Shader types: one static object per type, registered in a global list
// while it lives.

enum class EShaderTypeKind : uint8
{
    Global,
    MeshMaterial,
};

class FShaderType
{
public:
    using ConstructSerializedType = FShader* (*)();
    using ModifyCompilationEnvironmentType = void (*)(EShaderPlatform Platform,
                                                      FShaderCompilerEnvironment& OutEnvironment);

    // VFXKind: 0 for the engine's types; a type of kind k > 0 serves only
    // materials whose owning UMaterial has kind k, or that have none.
    FShaderType(EShaderTypeKind InKind, const TCHAR* InName, const TCHAR* InSourceFilename,
                const TCHAR* InFunctionName, EShaderFrequency InFrequency, int32 InMinPackageVersion,
                int32 InMinLicenseePackageVersion, ConstructSerializedType InConstructSerializedRef,
                ModifyCompilationEnvironmentType InModifyCompilationEnvironmentRef, int32 InVFXKind);
    virtual ~FShaderType();
    FShaderType(const FShaderType&) = delete;
    FShaderType& operator=(const FShaderType&) = delete;

    EShaderTypeKind GetKind() const { return Kind; }
    const FString& GetName() const { return Name; }
    const FString& GetShaderFilename() const { return SourceFilename; } // "BasePassPixelShader.glsl"
    const FString& GetFunctionName() const { return FunctionName; }
    EShaderFrequency GetFrequency() const { return Frequency; }
    int32 GetMinPackageVersion() const { return MinPackageVersion; }
    int32 GetMinLicenseePackageVersion() const { return MinLicenseePackageVersion; }
    int32 GetVFXKind() const { return VFXKind; }

    // A shader for loading (then Serialize), or null without a constructor.
    FShader* ConstructForDeserialization() const;
    // The type's defines (the frequency's VERTEXSHADER/PIXELSHADER first).
    void ModifyCompilationEnvironment(EShaderPlatform Platform, FShaderCompilerEnvironment& Env) const;

    // Every registered type, in registration order.
    static const TArray<FShaderType*>& GetTypeList();
    // The registered types of one kind as their meta type (FGlobalShaderType ...).
    template <class TMeta> static TArray<TMeta*> GetTypesOfKind(EShaderTypeKind InKind)
    {
        TArray<TMeta*> Out;
        for (FShaderType* T : GetTypeList())
            if (T->GetKind() == InKind)
                Out.push_back(static_cast<TMeta*>(T));
        return Out;
    }
    // The type of that name (exact case), or nullptr.
    static FShaderType* GetShaderTypeByName(const FString& Name);

    FGlobalShaderType* GetGlobalShaderType();
    FMeshMaterialShaderType* GetMeshMaterialShaderType();

private:
    EShaderTypeKind Kind;
    FString Name;
    FString SourceFilename;
    FString FunctionName;
    EShaderFrequency Frequency;
    int32 MinPackageVersion;
    int32 MinLicenseePackageVersion;
    ConstructSerializedType ConstructSerializedRef;
    ModifyCompilationEnvironmentType ModifyCompilationEnvironmentRef;
    int32 VFXKind;
};

// Shaders of several types, one each, looked up by type or by type name.
class FShaderMapBase
{
public:
    FShaderMapBase() = default;
    FShaderMapBase(const FShaderMapBase&) = delete;
    FShaderMapBase& operator=(const FShaderMapBase&) = delete;
    virtual ~FShaderMapBase() = default;

    bool HasShader(const FShaderType* Type) const { return Shaders.count(Type) != 0; }
    FShader* GetShader(const FShaderType* Type) const;
    // By type name; nullptr when the map lacks it.
    FShader* GetShaderByName(const FString& TypeName) const;
    // Shaders in type registration order.
    void GetShaderList(TArray<FShader*>& OutShaders) const;
    int32 GetNumShaders() const { return int32(Shaders.size()); }
    void AddShader(const FShaderType* Type, std::unique_ptr<FShader> Shader);
    void Empty() { Shaders.clear(); }

private:
    std::map<const FShaderType*, std::unique_ptr<FShader>> Shaders;
};

// Declares the meta-type object of a shader class:
//   class FMyPixelShader : public FGlobalShader
//   {
//       DECLARE_SHADER_TYPE(FMyPixelShader, Global);
//   ...
//   IMPLEMENT_SHADER_TYPE(, FMyPixelShader, TEXT("MyShader.glsl"), TEXT("Main"), SF_Pixel, 0, 0, 0);
#define DECLARE_SHADER_TYPE(ShaderClass, ShaderMetaTypeShortcut)                                             \
public:                                                                                                      \
    using ShaderMetaType = F##ShaderMetaTypeShortcut##ShaderType;                                            \
    static ShaderMetaType StaticType;                                                                        \
    static FShader* ConstructSerializedInstance()                                                            \
    {                                                                                                        \
        return new ShaderClass();                                                                            \
    }                                                                                                        \
    static FShader* ConstructCompiledInstance(const ShaderMetaType::CompiledShaderInitializerType& I)        \
    {                                                                                                        \
        return new ShaderClass(I);                                                                           \
    }

// TemplatePrefix is "template<>" for a template instance, empty otherwise.
#define IMPLEMENT_SHADER_TYPE(TemplatePrefix, ShaderClass, SourceFilename, FunctionName, Frequency,          \
                              MinPackageVersion, MinLicenseePackageVersion, VFXKind)                         \
    TemplatePrefix ShaderClass::ShaderMetaType ShaderClass::StaticType(                                      \
        TEXT(#ShaderClass), SourceFilename, FunctionName, Frequency, MinPackageVersion,                      \
        MinLicenseePackageVersion, ShaderClass::ConstructSerializedInstance,                                 \
        ShaderClass::ConstructCompiledInstance, ShaderClass::ModifyCompilationEnvironment,                   \
        ShaderClass::ShouldCache, VFXKind);

// The same with the type's name given (template instances: the template's
// name followed by its arguments' class names).
#define IMPLEMENT_SHADER_TYPE_NAMED(TemplatePrefix, ShaderClass, TypeName, SourceFilename, FunctionName,     \
                                    Frequency, MinPackageVersion, MinLicenseePackageVersion, VFXKind)        \
    TemplatePrefix ShaderClass::ShaderMetaType ShaderClass::StaticType(                                      \
        TypeName, SourceFilename, FunctionName, Frequency, MinPackageVersion, MinLicenseePackageVersion,     \
        ShaderClass::ConstructSerializedInstance, ShaderClass::ConstructCompiledInstance,                    \
        ShaderClass::ModifyCompilationEnvironment, ShaderClass::ShouldCache, VFXKind);
