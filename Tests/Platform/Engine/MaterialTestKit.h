// Materials the material tests build: "Color" * "Face" into the emissive
// colour, "saido" into the opacity.
#pragma once

#include "Platform/Engine/Material.h"
#include "Platform/Engine/Texture2D.h"

#include <gtest/gtest.h>

template <class T> T* AddMaterialExpression(UMaterial* M)
{
    T* E = ConstructObject<T>(M);
    M->Expressions.push_back(E);
    return E;
}

// A lit material of one colour for skinned meshes, its shaders cached (the
// shader source folder set).
inline UMaterial* MakeLitSkinnedMaterial(float R, float G, float B)
{
    UMaterial* M = ConstructObject<UMaterial>(GetTransientPackage(), NAME_None, RF_Public | RF_Standalone);
    auto* Colour = AddMaterialExpression<UMaterialExpressionConstant3Vector>(M);
    Colour->R = R, Colour->G = G, Colour->B = B;
    M->DiffuseColor.Expression = Colour;
    M->bUsedWithSkeletalMesh = 1;
    EXPECT_TRUE(M->CacheResourceShaders());
    return M;
}

inline UMaterial* MakeParameterMaterial(UObject* Outer, const TCHAR* Name, UTexture2D* Face,
                                        float SaidoDefault)
{
    UMaterial* M = ConstructObject<UMaterial>(Outer, FName(Name), RF_Public | RF_Standalone);
    auto* Color = AddMaterialExpression<UMaterialExpressionVectorParameter>(M);
    Color->ParameterName = FName(TEXT("Color"));
    Color->DefaultR = Color->DefaultG = Color->DefaultB = Color->DefaultA = 1.0f;
    auto* Tex = AddMaterialExpression<UMaterialExpressionTextureSampleParameter2D>(M);
    Tex->ParameterName = FName(TEXT("Face"));
    Tex->Texture = Face;
    auto* Mul = AddMaterialExpression<UMaterialExpressionMultiply>(M);
    Mul->A.Expression = Color;
    Mul->B.Expression = Tex;
    M->EmissiveColor.Expression = Mul;
    auto* Saido = AddMaterialExpression<UMaterialExpressionScalarParameter>(M);
    Saido->ParameterName = FName(TEXT("saido"));
    Saido->DefaultValue = SaidoDefault;
    M->Opacity.Expression = Saido;
    return M;
}

// A 2x2 texture (four RGBA pixels, top row first) with its resource.
inline UTexture2D* MakeTestTexture(UObject* Outer, const TCHAR* Name, TArray<uint8> Rgba,
                                   uint8 Filter = SF_Bilinear)
{
    UTexture2D* T = ConstructObject<UTexture2D>(Outer, FName(Name), RF_Public | RF_Standalone);
    EXPECT_TRUE(T->Init(2, 2, Rgba, true));
    T->Filter = Filter;
    T->UpdateResource();
    return T;
}
