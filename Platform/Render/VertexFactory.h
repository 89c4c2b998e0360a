// Vertex factories: where a mesh's vertices come from and how the vertex
// shader reads them. Each kind registers a type (name, shader code) once;
// an instance holds its streams and the declaration of its elements.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Render/MaterialShader.h"
#include "Platform/Render/RenderResource.h"

#include <functional>

// One registered kind of vertex factory: its shader file (under the shader
// directory) declares the factory's inputs and defines, for vertex shaders,
//   vec4 VertexFactoryGetWorldPosition(), vec3 VertexFactoryGetWorldNormal(),
//   vec4 VertexFactoryGetColor(), vec2 VertexFactoryGetTexCoord().
class FVertexFactoryType : public FShaderVertexFactoryType
{
public:
    using ShouldCacheType = bool (*)(EShaderPlatform Platform, const FMaterial* Material,
                                     const FShaderType* ShaderType);
    FVertexFactoryType(const TCHAR* InName, const TCHAR* InShaderFilename, bool bInUsedWithMaterials,
                       bool bInSupportsStaticLighting, ShouldCacheType InShouldCacheRef);

    const TCHAR* GetName() const override { return *Name; }
    const TCHAR* GetShaderFilename() const override { return *ShaderFilename; }
    bool ShouldCache(EShaderPlatform Platform, const FMaterial* Material,
                     const FShaderType* ShaderType) const override
    {
        return ShouldCacheRef(Platform, Material, ShaderType);
    }
    void ModifyCompilationEnvironment(EShaderPlatform, FShaderCompilerEnvironment&) const override {}
    bool IsUsedWithMaterials() const override { return bUsedWithMaterials; }
    bool SupportsStaticLighting() const { return bSupportsStaticLighting; }

    // Every registered engine factory type, in registration order.
    static TArray<FVertexFactoryType*> GetTypeList();
    // The type of that name (case-insensitive), nullptr when none.
    static FVertexFactoryType* GetVFByName(const FString& Name);

private:
    FString Name;
    FString ShaderFilename;
    bool bUsedWithMaterials;
    bool bSupportsStaticLighting;
    ShouldCacheType ShouldCacheRef;
};

#define DECLARE_VERTEX_FACTORY_TYPE(FactoryClass)                                                            \
public:                                                                                                      \
    static FVertexFactoryType StaticType;                                                                    \
    const FVertexFactoryType* GetType() const override                                                       \
    {                                                                                                        \
        return &StaticType;                                                                                  \
    }

#define IMPLEMENT_VERTEX_FACTORY_TYPE(FactoryClass, ShaderFilename, bUsedWithMaterials,                      \
                                      bSupportsStaticLighting)                                               \
    FVertexFactoryType FactoryClass::StaticType(TEXT(#FactoryClass), TEXT(ShaderFilename),                   \
                                                bUsedWithMaterials, bSupportsStaticLighting,                 \
                                                FactoryClass::ShouldCache);

// One vertex element read from a buffer.
struct FVertexStreamComponent
{
    const FVertexBuffer* VertexBuffer = nullptr;
    uint8 Offset = 0;
    uint8 Stride = 0;
    uint8 Type = VET_None; // EVertexElementType
    bool IsSet() const { return Type != VET_None; }
};

// A row of a stored declaration table: the engine's codes, as data.
struct FVertexElementRow
{
    uint8 Stream;
    uint8 Offset;
    uint8 Type;  // EVertexElementType
    uint8 Usage; // EVertexElementUsage
    uint8 UsageIndex;
};

// Sets one named uniform of the mesh pass's shaders (float data).
using FMeshShaderParameterSetter = std::function<void(const TCHAR* Name, const void* Data, uint32 NumBytes)>;

class FVertexFactory : public FRenderResource
{
public:
    virtual const FVertexFactoryType* GetType() const = 0;
    // The factory's own uniforms for a draw of one of its meshes (none by
    // default). Rendering thread.
    virtual void SetMeshShaderParameters(const FMeshShaderParameterSetter& Set) const { (void)Set; }

    // Binds the streams for a draw. Rendering thread.
    void Set() const;

    // The declaration of the elements; null before InitRHI.
    FVertexDeclarationRHIParamRef GetDeclaration() const { return Declaration; }
    const FVertexDeclarationElementList& GetElements() const { return Elements; }
    // The bytes of one vertex of stream 0 (what vertices drawn from memory are).
    uint32 GetStride(uint32 StreamIndex = 0) const;
    bool HasElement(EVertexElementUsage Usage, uint8 UsageIndex = 0) const;

    // A declaration from a table of rows (streams are bound by the caller
    // through SetStream). False, with nothing changed and a warning, when a
    // row has an unknown type or usage, a stream past the last or elements
    // past MaxVertexElementCount.
    bool InitFromElementTable(const FVertexElementRow* Rows, uint32 NumRows, const uint32* StreamStrides,
                              uint32 NumStreams);
    void SetStream(uint32 StreamIndex, const FVertexBuffer* VertexBuffer);

    void InitRHI() override;
    void ReleaseRHI() override;
    FString GetFriendlyName() const override { return GetType()->GetName(); }

protected:
    struct FVertexStream
    {
        const FVertexBuffer* VertexBuffer = nullptr;
        uint32 Stride = 0;
    };
    // Adds an element of a component on the stream of its buffer (made on first use).
    void AddElement(const FVertexStreamComponent& Component, EVertexElementUsage Usage, uint8 UsageIndex = 0);

    TArray<FVertexStream> Streams;
    FVertexDeclarationElementList Elements;
    FVertexDeclarationRHIRef Declaration;
};

// Static meshes: position, tangents, colour and texture coordinates.
class FLocalVertexFactory : public FVertexFactory
{
    DECLARE_VERTEX_FACTORY_TYPE(FLocalVertexFactory)
public:
    static bool ShouldCache(EShaderPlatform, const FMaterial*, const FShaderType*) { return true; }
    struct DataType
    {
        FVertexStreamComponent PositionComponent;
        FVertexStreamComponent TangentBasisComponents[2]; // X, Z (the normal)
        FVertexStreamComponent ColorComponent;
        TArray<FVertexStreamComponent> TextureCoordinates;
    };
    // Takes the layout; the declaration is made by InitRHI. Game thread
    // before BeginInitResource, or the rendering thread.
    void SetData(const DataType& InData);
    const DataType& GetData() const { return Data; }

private:
    DataType Data;
};

// Skinned meshes: the local factory's elements plus four bone indices and
// weights a vertex; the bone matrices are a shader parameter.
class FGPUSkinVertexFactory : public FLocalVertexFactory
{
    DECLARE_VERTEX_FACTORY_TYPE(FGPUSkinVertexFactory)
public:
    // Shaders only for materials used with skeletal meshes.
    static bool ShouldCache(EShaderPlatform, const FMaterial* Material, const FShaderType*)
    {
        return Material->IsUsedWithSkeletalMesh();
    }
    static constexpr uint32 MaxBones = 64;
    struct SkinDataType : FLocalVertexFactory::DataType
    {
        FVertexStreamComponent BoneIndices; // VET_UByte4
        FVertexStreamComponent BoneWeights; // VET_UByte4N
    };
    void SetSkinData(const SkinDataType& InData);
    const SkinDataType& GetSkinData() const { return SkinData; }

    // Bone matrices (reference pose to mesh space), at most MaxBones.
    TArray<FMatrix> BoneMatrices;

private:
    SkinDataType SkinData;
};

// The canvas's and the debug lines' vertices, drawn from memory.
struct FSimpleElementVertex
{
    FVector4 Position;
    FVector2D TextureCoordinate;
    FLinearColor Color;
};

class FSimpleElementVertexFactory : public FVertexFactory
{
    DECLARE_VERTEX_FACTORY_TYPE(FSimpleElementVertexFactory)
public:
    // Only the base pass, for the canvas's material tiles and the lines.
    static bool ShouldCache(EShaderPlatform, const FMaterial*, const FShaderType* ShaderType);
    FSimpleElementVertexFactory();
};

// The one instance the renderer's lines and points go through.
FSimpleElementVertexFactory& GetSimpleElementVertexFactory();
