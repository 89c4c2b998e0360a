#include "Development/Src/VFX/Particle/VFXMaterialExpressions.h"

#include "Platform/Core/Object/Property.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/TextureRenderTarget2D.h"

IMPLEMENT_CLASS(UMaterialExpressionVFXStatus)
IMPLEMENT_CLASS(UMaterialExpressionVFXStatusID)
IMPLEMENT_CLASS(UMaterialExpressionVFXBGColor)
IMPLEMENT_CLASS(UMaterialExpressionVFXBGColorAlpha)
IMPLEMENT_CLASS(UMaterialExpressionVFXColor)
IMPLEMENT_CLASS(UMaterialExpressionVFXVector)
IMPLEMENT_CLASS(UMaterialExpressionVFXConstant)
IMPLEMENT_CLASS(UMaterialExpressionVFXPanner)
IMPLEMENT_CLASS(UMaterialExpressionVFXSubUVBase)
IMPLEMENT_CLASS(UMaterialExpressionVFXParticleSubUV)
IMPLEMENT_CLASS(UMaterialExpressionVFXMeshSubUV)
IMPLEMENT_CLASS(UMaterialExpressionVFXEffectSubUV)
IMPLEMENT_CLASS(UMaterialExpressionVFXSceneTexture)
IMPLEMENT_CLASS(UMaterialExpressionVFXTrailBlurTexture)
IMPLEMENT_CLASS(UMaterialExpressionVFXBlurMask)

namespace
{
struct FVFXParameterNames
{
    FName StatusFlag{TEXT("VFXStatusFlag")};
    FName StatusFresnel{TEXT("VFXStatusFresnelParam")};
    FName StatusFresnelExponent{TEXT("VFXStatusFresnelExponent")};
    FName StatusColor{TEXT("VFXStatusColorParam")};
    FName StatusClampMin{TEXT("VFXStatusClampMin")};
    FName StatusPercent{TEXT("VFXStatusPercent")};
    FName IDCheck{TEXT("VFXIDCheck")};
    FName MapColor{TEXT("VFXMapColor")};
    FName BGColorFlag{TEXT("VFXBGColorFlag")};
    FName BGColorAdd{TEXT("VFXBGColorAddParam")};
    FName BGColorMul{TEXT("VFXBGColorMulParam")};
    FName BGColorAlpha{TEXT("VFXBGColorAlphaParam")};
    FName TrailBlur{TEXT("VFXTrailBlurParam")};
    FName TextureOffset{TEXT("TextureOffsetParameter")};
    FName TextureScale{TEXT("TextureScaleParameter")};
};
const FVFXParameterNames& Names()
{
    static const FVFXParameterNames N;
    return N;
}

void Swap(FExpressionInput& Input, UMaterialExpression* From, UMaterialExpression* To)
{
    if (Input.Expression == From)
        Input.Expression = To;
}

FString VectorCaption(const TCHAR* Kind, FName Name, float R, float G, float B, float A)
{
    return FString::Printf(TEXT("%s '%s' (%.3g,%.3g,%.3g,%.3g)"), Kind, *Name.ToString(), double(R),
                           double(G), double(B), double(A));
}
} // namespace

TArray<FVFXExpressionOutput> GetVFXColorOutputs()
{
    return {{TEXT(""), true, true, true, true, false},
            {TEXT(""), true, true, false, false, false},
            {TEXT(""), true, false, true, false, false},
            {TEXT(""), true, false, false, true, false},
            {TEXT(""), true, false, false, false, true}};
}

// ---------------------------------------------------------------------------

void UMaterialExpressionVFXStatus::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UMaterialExpressionVFXStatus, ParameterName, CPF_Edit);
    VDK_PROPERTY(UMaterialExpressionVFXStatus, Input, CPF_None);
}

int32 UMaterialExpressionVFXStatus::CompileInputOrZero(FMaterialCompiler* C) const
{
    return Input.IsConnected() ? C->ForceCast(Input.Compile(C), MCT_Float3) : C->Constant3(0.0f, 0.0f, 0.0f);
}

int32 UMaterialExpressionVFXStatus::Compile(FMaterialCompiler* C)
{
    const FVFXParameterNames& N = Names();
    const int32 Flag = C->ScalarParameter(N.StatusFlag, 0.0f);
    const int32 Fresnel =
        C->ForceCast(C->VectorParameter(N.StatusFresnel, FLinearColor(1, 1, 1, 0)), MCT_Float3);
    const int32 Exponent = C->ScalarParameter(N.StatusFresnelExponent, 3.0f);
    const int32 Normal = CompileInputOrZero(C);
    if (Normal == INDEX_NONE)
        return INDEX_NONE;
    const int32 Color = C->ForceCast(C->VectorParameter(N.StatusColor, FLinearColor(0, 0, 0, 0)), MCT_Float3);
    const int32 ClampMin = C->ScalarParameter(N.StatusClampMin, 0.0f);
    const int32 Percent = C->ScalarParameter(N.StatusPercent, 1.0f);
    return C->GetVFXStatus(Flag, Fresnel, Exponent, Normal, Color, ClampMin, Percent);
}

FString UMaterialExpressionVFXStatus::GetCaption() const
{
    return TEXT("VFXStatus");
}

TArray<FVFXExpressionOutput> UMaterialExpressionVFXStatus::GetOutputs() const
{
    return {{TEXT(""), true, true, true, true, false}};
}

void UMaterialExpressionVFXStatus::SwapReferenceTo(UMaterialExpression* From, UMaterialExpression* To)
{
    Swap(Input, From, To);
}

void UMaterialExpressionVFXStatusID::StaticRegisterProperties(UClass*) {}

int32 UMaterialExpressionVFXStatusID::Compile(FMaterialCompiler* C)
{
    const int32 Own = C->ScalarParameter(ParameterName, 0.0f);
    const int32 Check = C->ScalarParameter(Names().IDCheck, 1.0f);
    const int32 Passed = CompileInputOrZero(C);
    const int32 Status = UMaterialExpressionVFXStatus::Compile(C);
    if (Passed == INDEX_NONE || Status == INDEX_NONE)
        return INDEX_NONE;
    return C->If(Own, Check, Passed, Status, Passed);
}

FString UMaterialExpressionVFXStatusID::GetCaption() const
{
    return FString::Printf(TEXT("VFXStatusID '%s'"), *ParameterName.ToString());
}

void UMaterialExpressionVFXBGColor::StaticRegisterProperties(UClass*) {}

int32 UMaterialExpressionVFXBGColor::Compile(FMaterialCompiler* C)
{
    const FVFXParameterNames& N = Names();
    const int32 Flag = C->ScalarParameter(N.BGColorFlag, 0.0f);
    const int32 Add = C->VectorParameter(N.BGColorAdd, FLinearColor(1, 1, 1, 0));
    const int32 Mul = C->VectorParameter(N.BGColorMul, FLinearColor(1, 1, 1, 0));
    const int32 Color = CompileInputOrZero(C);
    if (Color == INDEX_NONE)
        return INDEX_NONE;
    return C->GetVFXBGColor(Flag, Add, Mul, Color);
}

FString UMaterialExpressionVFXBGColor::GetCaption() const
{
    return TEXT("VFXBGColor");
}

void UMaterialExpressionVFXBGColorAlpha::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UMaterialExpressionVFXBGColorAlpha, Input, CPF_None);
}

int32 UMaterialExpressionVFXBGColorAlpha::Compile(FMaterialCompiler* C)
{
    const int32 Alpha = Input.IsConnected() ? Input.Compile(C) : C->Constant(1.0f);
    if (Alpha == INDEX_NONE)
        return INDEX_NONE;
    const FVFXParameterNames& N = Names();
    const int32 Flag = C->ScalarParameter(N.BGColorFlag, 0.0f);
    const int32 Scaled = C->Mul(Alpha, C->ScalarParameter(N.BGColorAlpha, 1.0f));
    return C->If(Flag, C->Constant(1.0f), Alpha, Scaled, Alpha);
}

FString UMaterialExpressionVFXBGColorAlpha::GetCaption() const
{
    return TEXT("VFXBGColorAlpha");
}

void UMaterialExpressionVFXBGColorAlpha::SwapReferenceTo(UMaterialExpression* From, UMaterialExpression* To)
{
    Swap(Input, From, To);
}

void UMaterialExpressionVFXColor::StaticRegisterProperties(UClass*) {}

int32 UMaterialExpressionVFXColor::Compile(FMaterialCompiler* C)
{
    return C->VectorParameter(Names().MapColor, FLinearColor(DefaultR, DefaultG, DefaultB, DefaultA));
}

FString UMaterialExpressionVFXColor::GetCaption() const
{
    return VectorCaption(TEXT("VFXColor"), ParameterName, DefaultR, DefaultG, DefaultB, DefaultA);
}

TArray<FVFXExpressionOutput> UMaterialExpressionVFXColor::GetOutputs() const
{
    return GetVFXColorOutputs();
}

void UMaterialExpressionVFXVector::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UMaterialExpressionVFXVector, ParameterName, CPF_Edit);
    VDK_PROPERTY(UMaterialExpressionVFXVector, DefaultR, CPF_Edit);
    VDK_PROPERTY(UMaterialExpressionVFXVector, DefaultG, CPF_Edit);
    VDK_PROPERTY(UMaterialExpressionVFXVector, DefaultB, CPF_Edit);
    VDK_PROPERTY(UMaterialExpressionVFXVector, DefaultA, CPF_Edit);
}

int32 UMaterialExpressionVFXVector::Compile(FMaterialCompiler* C)
{
    return C->VectorParameter(ParameterName, FLinearColor(DefaultR, DefaultG, DefaultB, DefaultA));
}

FString UMaterialExpressionVFXVector::GetCaption() const
{
    return VectorCaption(TEXT("VFXVector"), ParameterName, DefaultR, DefaultG, DefaultB, DefaultA);
}

TArray<FVFXExpressionOutput> UMaterialExpressionVFXVector::GetOutputs() const
{
    return GetVFXColorOutputs();
}

void UMaterialExpressionVFXConstant::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UMaterialExpressionVFXConstant, ParameterName, CPF_Edit);
    VDK_PROPERTY(UMaterialExpressionVFXConstant, DefaultValue, CPF_Edit);
}

int32 UMaterialExpressionVFXConstant::Compile(FMaterialCompiler* C)
{
    return C->ScalarParameter(ParameterName, DefaultValue);
}

FString UMaterialExpressionVFXConstant::GetCaption() const
{
    return FString::Printf(TEXT("VFXConstant (%.4g)"), double(DefaultValue));
}

// ---------------------------------------------------------------------------

void UMaterialExpressionVFXPanner::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UMaterialExpressionVFXPanner, Coordinate, CPF_None);
    VDK_PROPERTY(UMaterialExpressionVFXPanner, Time, CPF_None);
    VDK_PROPERTY(UMaterialExpressionVFXPanner, SpeedX, CPF_Edit);
    VDK_PROPERTY(UMaterialExpressionVFXPanner, SpeedY, CPF_Edit);
}

int32 UMaterialExpressionVFXPanner::Compile(FMaterialCompiler* C)
{
    const int32 T = Time.IsConnected() ? Time.Compile(C) : C->GameTime();
    const int32 UV = Coordinate.IsConnected() ? Coordinate.Compile(C) : C->TextureCoordinate(0);
    if (T == INDEX_NONE || UV == INDEX_NONE)
        return INDEX_NONE;
    const int32 Offset = C->AppendVector(C->Mul(T, C->Constant(SpeedX)), C->Mul(T, C->Constant(SpeedY)));
    return C->Add(UV, Offset);
}

FString UMaterialExpressionVFXPanner::GetCaption() const
{
    return TEXT("VFXPanner");
}

void UMaterialExpressionVFXSubUVBase::StaticRegisterProperties(UClass*) {}

int32 UMaterialExpressionVFXSubUVBase::Compile(FMaterialCompiler* C)
{
    if (!Texture)
        return C->Error(MissingTextureError());
    if (!Texture->IsA(UTexture2D::StaticClass()) && !Texture->IsA(UTextureRenderTarget2D::StaticClass()))
        return UMaterialExpressionTextureSampleParameter2D::Compile(C);
    const int32 Tex =
        C->TextureParameter(ParameterName, Texture->Resource ? Texture->Resource : GetDefaultTexture());
    return CompileSubUV(C, Tex);
}

int32 UMaterialExpressionVFXSubUVBase::ScaledSample(FMaterialCompiler* C, int32 Texture, int32 Coordinate)
{
    const FVFXParameterNames& N = Names();
    const int32 Scale = C->ComponentMask(C->VectorParameter(N.TextureScale, FLinearColor(1, 1, 1, 0)), true,
                                         true, false, false);
    const int32 Offset = C->ComponentMask(C->VectorParameter(N.TextureOffset, FLinearColor(0, 0, 0, 0)), true,
                                          true, false, false);
    return C->TextureSample(Texture, C->Add(C->Mul(Coordinate, Scale), Offset));
}

void UMaterialExpressionVFXParticleSubUV::StaticRegisterProperties(UClass*) {}

int32 UMaterialExpressionVFXParticleSubUV::CompileSubUV(FMaterialCompiler* C, int32 Texture)
{
    const int32 Next = C->TextureSample(Texture, C->TextureCoordinate(1));
    const int32 First = C->TextureSample(Texture, C->TextureCoordinate(0));
    const int32 Blend = C->ComponentMask(C->TextureCoordinate(2), true, false, false, false);
    return C->Lerp(First, Next, Blend);
}

FString UMaterialExpressionVFXParticleSubUV::MissingTextureError() const
{
    return TEXT("Missing VFXParticleSubUV input texture");
}

FString UMaterialExpressionVFXParticleSubUV::GetCaption() const
{
    return FString::Printf(TEXT("VFXParticleSubUV '%s'"), *ParameterName.ToString());
}

void UMaterialExpressionVFXMeshSubUV::StaticRegisterProperties(UClass*) {}

int32 UMaterialExpressionVFXMeshSubUV::CompileSubUV(FMaterialCompiler* C, int32 Texture)
{
    const int32 UV = Coordinates.IsConnected() ? Coordinates.Compile(C) : C->TextureCoordinate(0);
    if (UV == INDEX_NONE)
        return INDEX_NONE;
    return ScaledSample(C, Texture, UV);
}

FString UMaterialExpressionVFXMeshSubUV::MissingTextureError() const
{
    return FString::Printf(TEXT("%s missing texture"), *GetCaption());
}

FString UMaterialExpressionVFXMeshSubUV::GetCaption() const
{
    return FString::Printf(TEXT("VFXMeshSubUV '%s'"), *ParameterName.ToString());
}

void UMaterialExpressionVFXEffectSubUV::StaticRegisterProperties(UClass*) {}

int32 UMaterialExpressionVFXEffectSubUV::CompileSubUV(FMaterialCompiler* C, int32 Texture)
{
    const int32 First = ScaledSample(C, Texture, C->TextureCoordinate(0));
    const int32 Next = ScaledSample(C, Texture, C->TextureCoordinate(1));
    const int32 Blend = C->ComponentMask(C->TextureCoordinate(2), true, false, false, false);
    return C->Lerp(First, Next, Blend);
}

FString UMaterialExpressionVFXEffectSubUV::MissingTextureError() const
{
    return FString::Printf(TEXT("%s missing texture"), *GetCaption());
}

FString UMaterialExpressionVFXEffectSubUV::GetCaption() const
{
    return FString::Printf(TEXT("VFXEffectSubUV '%s'"), *ParameterName.ToString());
}

void UMaterialExpressionVFXSceneTexture::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UMaterialExpressionVFXSceneTexture, Coordinates, CPF_None);
    VDK_PROPERTY(UMaterialExpressionVFXSceneTexture, SceneTextureType, CPF_Edit);
    VDK_PROPERTY(UMaterialExpressionVFXSceneTexture, Flags, CPF_Edit);
}

int32 UMaterialExpressionVFXSceneTexture::Compile(FMaterialCompiler* C)
{
    const int32 UV = Coordinates.IsConnected() ? Coordinates.Compile(C) : -1;
    if (Coordinates.IsConnected() && UV == INDEX_NONE)
        return INDEX_NONE;
    return C->SceneTextureSample(UV);
}

FString UMaterialExpressionVFXSceneTexture::GetCaption() const
{
    return TEXT("VFX Scene Texture");
}

TArray<FVFXExpressionOutput> UMaterialExpressionVFXSceneTexture::GetOutputs() const
{
    return GetVFXColorOutputs();
}

void UMaterialExpressionVFXTrailBlurTexture::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UMaterialExpressionVFXTrailBlurTexture, SceneTextureType, CPF_Edit);
}

int32 UMaterialExpressionVFXTrailBlurTexture::Compile(FMaterialCompiler* C)
{
    const int32 Shift = C->ComponentMask(C->VectorParameter(Names().TrailBlur, FLinearColor(0, 0, 0, 0)),
                                         true, true, false, false);
    // The screen position, aligned to the scene texture's UV (clip x, y over w, to 0..1).
    const int32 Screen = C->ScreenPosition();
    const int32 Clip = C->Div(C->ComponentMask(Screen, true, true, false, false),
                              C->ComponentMask(Screen, false, false, false, true));
    const int32 Aligned = C->Add(C->Mul(Clip, C->Constant(0.5f)), C->Constant(0.5f));
    return C->SceneTextureSample(C->Add(Shift, Aligned));
}

FString UMaterialExpressionVFXTrailBlurTexture::GetCaption() const
{
    return TEXT("VFXTrailBlurTex");
}

TArray<FVFXExpressionOutput> UMaterialExpressionVFXTrailBlurTexture::GetOutputs() const
{
    return GetVFXColorOutputs();
}

void UMaterialExpressionVFXBlurMask::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UMaterialExpressionVFXBlurMask, Texture, CPF_Edit);
    VDK_PROPERTY(UMaterialExpressionVFXBlurMask, SceneTextureType, CPF_Edit);
}

int32 UMaterialExpressionVFXBlurMask::Compile(FMaterialCompiler* C)
{
    if (!Texture)
        return C->Error(TEXT("TextureSample> Missing input texture"));
    const int32 Scene = C->SceneTextureSample(C->TextureCoordinate(0));
    const int32 Mask = C->TextureSample(
        C->Texture(Texture->Resource ? Texture->Resource : GetDefaultTexture()), C->TextureCoordinate(1));
    return C->Mul(Scene, Mask);
}

FString UMaterialExpressionVFXBlurMask::GetCaption() const
{
    return TEXT("VFX Blur Mask");
}

TArray<FVFXExpressionOutput> UMaterialExpressionVFXBlurMask::GetOutputs() const
{
    return GetVFXColorOutputs();
}
