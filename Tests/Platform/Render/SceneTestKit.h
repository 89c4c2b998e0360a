// Small scenes for the renderer's tests: a sphere and quads built here,
// proxies that draw them, and materials given as plain inputs.
#pragma once

#include "Platform/Render/DrawingPolicy.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/RenderResource.h"
#include "Platform/Render/Scene.h"
#include "Platform/Render/VertexFactory.h"

#include <memory>

// A test material that is its own proxy and answers no parameters: the
// default material draws while it has no shaders.
class FSelfProxyMaterial : public FMaterial, public FMaterialRenderProxy
{
public:
    const FMaterialRenderProxy* AsProxy() const { return this; }
    const FMaterial* GetMaterial() const override
    {
        return HasValidShaderMap() ? this : GetDefaultMaterial();
    }
    bool GetVectorValue(FName, FLinearColor*, const FMaterialRenderContext&) const override { return false; }
    bool GetScalarValue(FName, float*, const FMaterialRenderContext&) const override { return false; }
    bool GetTextureValue(FName, const FTexture**, const FMaterialRenderContext&) const override
    {
        return false;
    }
};

// A test material of constant inputs, its diffuse colour times the vertex
// colour (unlit: that is its emission). Change the inputs, then Cache().
class FTestMaterial final : public FSelfProxyMaterial
{
public:
    EBlendMode BlendMode = BLEND_Opaque;
    bool bUnlit = false;
    bool bTwoSided = false;
    FLinearColor DiffuseColor = FLinearColor::White;
    FLinearColor EmissiveColor = FLinearColor(0, 0, 0, 0);
    FLinearColor SpecularColor = FLinearColor(0, 0, 0, 0);
    float SpecularPower = 16.0f;
    float Opacity = 1.0f;

    // Makes the shaders of the current inputs; false when they do not build.
    bool Cache() { return CacheShaders(); }

    int32 CompileProperty(EMaterialProperty Property, FMaterialCompiler* C) const override
    {
        const auto Color = [C](const FLinearColor& V) { return C->Constant3(V.R, V.G, V.B); };
        const auto Diffuse = [&]
        { return C->Mul(Color(DiffuseColor), C->ComponentMask(C->VertexColor(), true, true, true, false)); };
        switch (Property)
        {
            case MP_DiffuseColor:
                return Diffuse();
            case MP_EmissiveColor:
                return bUnlit ? C->Add(Diffuse(), Color(EmissiveColor)) : Color(EmissiveColor);
            case MP_SpecularColor:
                return Color(SpecularColor);
            case MP_SpecularPower:
                return C->Constant(SpecularPower);
            case MP_Opacity:
                return C->Constant(Opacity);
            default:
                return CompilePropertyDefault(Property, C);
        }
    }
    FString GetFriendlyName() const override { return TEXT("TestMaterial"); }
    EBlendMode GetBlendMode() const override { return BlendMode; }
    EMaterialLightingModel GetLightingModel() const override { return bUnlit ? MLM_Unlit : MLM_Phong; }
    bool IsTwoSided() const override { return bTwoSided; }
    uint32 GetUsageFlags() const override { return MATUSAGE_SkeletalMesh; }
};

// Points the shader directory at the source tree's shaders while it lives.
class FSourceShaderDirectory
{
public:
    FSourceShaderDirectory() : Old(GetShaderSourceDirectory())
    {
        SetShaderSourceDirectory(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Shaders"));
    }
    ~FSourceShaderDirectory() { SetShaderSourceDirectory(Old); }

private:
    FString Old;
};

struct FTestVertex
{
    FVector Position;
    FVector Normal;
    FColor Color;
};

// Vertex and index buffers of a mesh, with a local vertex factory over them.
class FTestMeshResources
{
public:
    TArray<FTestVertex> Vertices;
    TArray<uint16> Indices;

    void Init()
    {
        VB.Data = &Vertices;
        IB.Data = &Indices;
        VB.InitResource();
        IB.InitResource();
        FLocalVertexFactory::DataType Data;
        const uint8 Stride = sizeof(FTestVertex);
        Data.PositionComponent = {&VB, uint8(offsetof(FTestVertex, Position)), Stride, VET_Float3};
        Data.TangentBasisComponents[1] = {&VB, uint8(offsetof(FTestVertex, Normal)), Stride, VET_Float3};
        Data.ColorComponent = {&VB, uint8(offsetof(FTestVertex, Color)), Stride, VET_Color};
        Factory.SetData(Data);
        Factory.InitResource();
    }
    ~FTestMeshResources()
    {
        Factory.ReleaseResource();
        VB.ReleaseResource();
        IB.ReleaseResource();
    }

    FMeshElement MakeElement(const FMaterialRenderProxy* Material, const FMatrix& LocalToWorld) const
    {
        FMeshElement Mesh;
        Mesh.VertexFactory = &Factory;
        Mesh.MaterialRenderProxy = Material;
        Mesh.LocalToWorld = LocalToWorld;
        Mesh.IndexBuffer = &IB;
        Mesh.NumPrimitives = uint32(Indices.size() / 3);
        Mesh.MaxVertexIndex = uint32(Vertices.size() - 1);
        return Mesh;
    }

    FLocalVertexFactory Factory;

private:
    struct FVB : FVertexBuffer
    {
        const TArray<FTestVertex>* Data = nullptr;
        void InitRHI() override
        {
            VertexBufferRHI =
                RHICreateVertexBuffer(uint32(Data->size() * sizeof(FTestVertex)), Data->data(), false);
        }
    } VB;
    struct FIB : FIndexBuffer
    {
        const TArray<uint16>* Data = nullptr;
        void InitRHI() override
        {
            IndexBufferRHI = RHICreateIndexBuffer(2, uint32(Data->size() * 2), Data->data(), false);
        }
    } IB;
};

// A unit sphere (radius 1) of rings x segments, front faces counter-clockwise on screen.
inline void BuildSphere(FTestMeshResources& Mesh, int32 Rings, int32 Segments)
{
    for (int32 R = 0; R <= Rings; ++R)
    {
        const float Theta = PI * float(R) / float(Rings);
        for (int32 S = 0; S <= Segments; ++S)
        {
            const float Phi = 2.0f * PI * float(S) / float(Segments);
            const FVector N(std::sin(Theta) * std::cos(Phi), std::sin(Theta) * std::sin(Phi),
                            std::cos(Theta));
            Mesh.Vertices.push_back({N, N, FColor(255, 255, 255)});
        }
    }
    for (int32 R = 0; R < Rings; ++R)
        for (int32 S = 0; S < Segments; ++S)
        {
            const uint16 A = uint16(R * (Segments + 1) + S), B = uint16(A + Segments + 1);
            Mesh.Indices.insert(Mesh.Indices.end(), {A, uint16(A + 1), B, uint16(A + 1), uint16(B + 1), B});
        }
}

// A square of side 2 in the Y-Z plane facing -X (towards a camera on -X).
inline void BuildQuad(FTestMeshResources& Mesh, FColor Color)
{
    const FVector N(-1, 0, 0);
    Mesh.Vertices = {
        {{0, -1, -1}, N, Color}, {{0, 1, -1}, N, Color}, {{0, -1, 1}, N, Color}, {{0, 1, 1}, N, Color}};
    Mesh.Indices = {0, 1, 2, 1, 3, 2};
}

// A proxy that draws one mesh, static or dynamic, in its group.
class FTestMeshProxy : public FPrimitiveSceneProxy
{
public:
    FTestMeshProxy(const FTestMeshResources& InMesh, const FMaterialRenderProxy* InMaterial,
                   const FMatrix& InLocalToWorld, uint8 Group, bool bInStatic, float Radius = 1.0f)
        : FPrimitiveSceneProxy(nullptr, Group), Mesh(InMesh), Material(InMaterial), bStatic(bInStatic)
    {
        LocalToWorld = InLocalToWorld;
        BoundsOrigin = InLocalToWorld.GetOrigin();
        SphereRadius = Radius;
    }
    void DrawStaticElements(FStaticPrimitiveDrawInterface* PDI) override
    {
        if (bStatic)
            PDI->DrawMesh(Mesh.MakeElement(Material, LocalToWorld));
    }
    void DrawDynamicElements(FPrimitiveDrawInterface* PDI, const FSceneView*, uint32) override
    {
        ++DynamicDraws;
        if (!bStatic)
            PDI->DrawMesh(Mesh.MakeElement(Material, LocalToWorld));
    }
    int32 DynamicDraws = 0;

private:
    const FTestMeshResources& Mesh;
    const FMaterialRenderProxy* Material;
    bool bStatic;
};

// A view from Eye towards the origin, 90 degrees wide, filling the target.
inline void AddTestView(FSceneViewFamily& Family, const FVector& Eye, const FLinearColor& Background)
{
    const FMatrix View = MakeLookAtViewMatrix(Eye, FVector(0, 0, 0), FVector(0, 0, 1));
    const FMatrix Projection =
        MakePerspectiveProjection(PI / 4.0f, float(Family.TargetSizeX) / float(Family.TargetSizeY), 0.1f);
    Family.Views.emplace_back(&Family, 0.0f, 0.0f, float(Family.TargetSizeX), float(Family.TargetSizeY), View,
                              Projection, Background);
}
