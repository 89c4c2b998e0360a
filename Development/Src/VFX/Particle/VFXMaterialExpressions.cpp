/*
 * Turns effect-specific material nodes into shader code: a node's Compile asks the
 * FMaterialCompiler for chunks, feeds their integer indices into further calls and returns the
 * index of its result, or INDEX_NONE on failure. Values that effects change while running are read
 * as material parameters under fixed names kept in one table, so nodes that use the same name see
 * the same value. The sub-UV nodes share a base that checks the texture and then hands over to
 * CompileSubUV. The depth-bias nodes build a plain and a biased result and let one scale parameter
 * choose between them. A table at the end pairs node classes with the name of their expected
 * engine base and is used to check the real class hierarchy.
 */
#include "Development/Src/VFX/Particle/VFXMaterialExpressions.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/TextureRenderTarget2D.h"

// A new node class needs a line here, and also a row in GVFXExpressionBases if
// GetVFXExpressionEngineBase is to know it. UMaterialExpressionVFXSubUVBase has only the first, so
// the lookup returns nullptr for it.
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
IMPLEMENT_CLASS(UMaterialExpressionVFXDepthBiasedAlpha)
IMPLEMENT_CLASS(UMaterialExpressionVFXDepthBiasedBlend)
IMPLEMENT_CLASS(UMaterialExpressionVFXDepthBiasBlend)

namespace
{
// Parameters are found by name, so these strings are a contract with whatever sets the values on a
// material. Changing one does not fail to compile; the node just reads a different parameter and
// stays at its default.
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
    FName DepthBiasScale{TEXT("VFXDepthBiasScale")};
};
const FVFXParameterNames& Names()
{
    // Built on the first call and not at program load, so no FName is made during static
    // initialisation; later calls return the same object.
    static const FVFXParameterNames N;
    return N;
}

// The input's chunk, or the constant Default when nothing is connected.
int32 CompileOr(FMaterialCompiler* C, const FExpressionInput& Input, float Default)
{
    // An input that is connected but fails to compile gives INDEX_NONE and not Default, so callers
    // still have to check the result.
    return Input.IsConnected() ? Input.Compile(C) : C->Constant(Default);
}

// Redirects one input if it points at From. Only the expression pointer changes; whatever else the
// input holds stays as it was.
void Swap(FExpressionInput& Input, UMaterialExpression* From, UMaterialExpression* To)
{
    if (Input.Expression == From)
        Input.Expression = To;
}

FString VectorCaption(const TCHAR* Kind, FName Name, float R, float G, float B, float A)
{
    // The temporary string from ToString lives until Printf returns, so passing its characters is
    // valid here.
    return FString::Printf(TEXT("%s '%s' (%.3g,%.3g,%.3g,%.3g)"), Kind, *Name.ToString(), double(R),
                           double(G), double(B), double(A));
}
} // namespace

// Five outputs in a fixed order: RGB together, then R, G, B and A alone. The flags after the name
// are the mask switch and then the four channels, so the first row gives colour without alpha and
// alpha is reached only through the last.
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
    // Inputs are registered without CPF_Edit, as they are wired in the node graph and not typed in
    // as values.
    VDK_PROPERTY(UMaterialExpressionVFXStatus, Input, CPF_None);
}

// Gives subclasses a three-component input in either case: a connected input is cast to float3, so
// a fourth component is dropped, and an unconnected one counts as zero.
int32 UMaterialExpressionVFXStatus::CompileInputOrZero(FMaterialCompiler* C) const
{
    return Input.IsConnected() ? C->ForceCast(Input.Compile(C), MCT_Float3) : C->Constant3(0.0f, 0.0f, 0.0f);
}

// Collects the seven operands of the status effect and leaves the formula to GetVFXStatus. The
// second argument of each parameter call is the value used until a material sets that parameter;
// the flag starts at 0.
int32 UMaterialExpressionVFXStatus::Compile(FMaterialCompiler* C)
{
    const FVFXParameterNames& N = Names();
    const int32 Flag = C->ScalarParameter(N.StatusFlag, 0.0f);
    const int32 Fresnel =
        C->ForceCast(C->VectorParameter(N.StatusFresnel, FLinearColor(1, 1, 1, 0)), MCT_Float3);
    const int32 Exponent = C->ScalarParameter(N.StatusFresnelExponent, 3.0f);
    const int32 Normal = CompileInputOrZero(C);
    // A failed input ends the compile here, before its index can be used as an operand.
    if (Normal == INDEX_NONE)
        return INDEX_NONE;
    const int32 Color = C->ForceCast(C->VectorParameter(N.StatusColor, FLinearColor(0, 0, 0, 0)), MCT_Float3);
    const int32 ClampMin = C->ScalarParameter(N.StatusClampMin, 0.0f);
    const int32 Percent = C->ScalarParameter(N.StatusPercent, 1.0f);
    return C->GetVFXStatus(Flag, Fresnel, Exponent, Normal, Color, ClampMin, Percent);
}

// Brings materials from older packages up to date: at licensee version 7 the owning material's
// shaders are compiled again, at 8 or above nothing happens. A node whose outer is not a UMaterial
// is left alone.
void UMaterialExpressionVFXStatus::PostLoad()
{
    Super::PostLoad();
    const UPackage* Package = GetOutermost();
    UMaterial* Owner = Cast<UMaterial>(GetOuter());
    if (!Package || !Owner || Package->LinkerLicenseeVersion >= 8)
        return;
    GLog->Logf(TEXT("%s: saved at licensee version %d, its shaders are compiled again"), *Owner->GetName(),
               Package->LinkerLicenseeVersion);
    // This compiles the whole material and not just this node, so a material holding several such
    // nodes gets here once for each of them.
    Owner->CacheResourceShaders();
}

FString UMaterialExpressionVFXStatus::GetCaption() const
{
    return TEXT("VFXStatus");
}

// One output, RGB without alpha, matching the three-component colour this node works with.
TArray<FVFXExpressionOutput> UMaterialExpressionVFXStatus::GetOutputs() const
{
    return {{TEXT(""), true, true, true, true, false}};
}

void UMaterialExpressionVFXStatus::SwapReferenceTo(UMaterialExpression* From, UMaterialExpression* To)
{
    Swap(Input, From, To);
}

// Registers nothing of its own: ParameterName and Input come from UMaterialExpressionVFXStatus.
void UMaterialExpressionVFXStatusID::StaticRegisterProperties(UClass*) {}

// Applies the status effect only where the node's own ID equals the shared VFXIDCheck value. With
// both at 2 the status colour comes out; with 3 against 2 the input passes through unchanged.
int32 UMaterialExpressionVFXStatusID::Compile(FMaterialCompiler* C)
{
    // The defaults differ on purpose of the comparison below, 0 here and 1 for the check, so while
    // neither parameter is set the input passes through.
    const int32 Own = C->ScalarParameter(ParameterName, 0.0f);
    const int32 Check = C->ScalarParameter(Names().IDCheck, 1.0f);
    const int32 Passed = CompileInputOrZero(C);
    const int32 Status = UMaterialExpressionVFXStatus::Compile(C);
    if (Passed == INDEX_NONE || Status == INDEX_NONE)
        return INDEX_NONE;
    // The last three operands are the results for greater, equal and less, so both unequal cases
    // take Passed.
    return C->If(Own, Check, Passed, Status, Passed);
}

FString UMaterialExpressionVFXStatusID::GetCaption() const
{
    return FString::Printf(TEXT("VFXStatusID '%s'"), *ParameterName.ToString());
}

void UMaterialExpressionVFXBGColor::StaticRegisterProperties(UClass*) {}

// Uses the Status node's input handling but none of its parameters; the flag, add and multiply
// values are passed on for GetVFXBGColor to combine with the input colour.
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

// Scales the input alpha by VFXBGColorAlphaParam, but only while VFXBGColorFlag equals 1. Alpha
// 0.8 with parameter 0.5 gives 0.4 at flag 1 and stays 0.8 at flag 0, the default. An unconnected
// input counts as 1.
int32 UMaterialExpressionVFXBGColorAlpha::Compile(FMaterialCompiler* C)
{
    const int32 Alpha = CompileOr(C, Input, 1.0f);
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

// Reads the fixed parameter VFXMapColor and not the node's ParameterName, which appears only in
// the caption. All nodes of this class therefore follow one value, and renaming a node does not
// separate it from the others.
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

// Unlike VFXColor, this reads the parameter the node itself names, so two nodes are independent as
// long as their names differ.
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

// Despite its name this is a scalar parameter, so a material instance can override the value;
// DefaultValue applies only until one does.
int32 UMaterialExpressionVFXConstant::Compile(FMaterialCompiler* C)
{
    return C->ScalarParameter(ParameterName, DefaultValue);
}

// Shows the default value and leaves out the parameter name, so the caption does not tell which
// parameter the node reads.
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
    // Without a Time input the node runs on game time; a connected one lets the material drive the
    // scroll itself.
    const int32 T = Time.IsConnected() ? Time.Compile(C) : C->GameTime();
    const int32 UV = Coordinate.IsConnected() ? Coordinate.Compile(C) : C->TextureCoordinate(0);
    if (T == INDEX_NONE || UV == INDEX_NONE)
        return INDEX_NONE;
    // The shift is time multiplied by speed on each axis: at time 3 with SpeedX 0.5 and SpeedY 0
    // the coordinate moves by (1.5, 0). It is not wrapped here, so it keeps growing with time and
    // relies on the texture's addressing to repeat.
    const int32 Offset = C->AppendVector(C->Mul(T, C->Constant(SpeedX)), C->Mul(T, C->Constant(SpeedY)));
    return C->Add(UV, Offset);
}

FString UMaterialExpressionVFXPanner::GetCaption() const
{
    return TEXT("VFXPanner");
}

void UMaterialExpressionVFXSubUVBase::StaticRegisterProperties(UClass*) {}

// Common entry of the sub-UV nodes: it settles which texture is used, and the derived node decides
// in CompileSubUV how it is sampled.
int32 UMaterialExpressionVFXSubUVBase::Compile(FMaterialCompiler* C)
{
    if (!Texture)
        return C->Error(MissingTextureError());
    // Only plain 2D textures and 2D render targets take the sub-UV path. Other texture types are
    // left to the engine's own sample node, so CompileSubUV never runs for them.
    if (!Texture->IsA(UTexture2D::StaticClass()) && !Texture->IsA(UTextureRenderTarget2D::StaticClass()))
        return UMaterialExpressionTextureSampleParameter2D::Compile(C);
    // A texture without a render resource is replaced by the default one, so the material still
    // compiles. The result is a chunk index, which is what CompileSubUV receives as Texture.
    const int32 Tex =
        C->TextureParameter(ParameterName, Texture->Resource ? Texture->Resource : GetDefaultTexture());
    return CompileSubUV(C, Tex);
}

// Samples at Coordinate * scale + offset, using the x and y of both parameters. With scale (0.25,
// 0.25) and offset (0.5, 0), coordinates 0..1 cover (0.5, 0) to (0.75, 0.25), the third tile in
// the first row of a 4 by 4 sheet. The defaults, 1 and 0, leave the coordinate as it is.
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

// Cross-fades two frames of a sheet. Coordinate sets 0 and 1 must carry the UVs of the current and
// the next frame, and x of set 2 the blend: at 0.25 the result is three quarters current frame and
// one quarter next.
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

// Shows a single tile with no blend; the tile comes from the scale and offset parameters and not
// from the vertex data.
int32 UMaterialExpressionVFXMeshSubUV::CompileSubUV(FMaterialCompiler* C, int32 Texture)
{
    const int32 UV = Coordinates.IsConnected() ? Coordinates.Compile(C) : C->TextureCoordinate(0);
    if (UV == INDEX_NONE)
        return INDEX_NONE;
    return ScaledSample(C, Texture, UV);
}

FString UMaterialExpressionVFXMeshSubUV::MissingTextureError() const
{
    // Built from the caption so that the message names the parameter, which tells several such
    // nodes in one material apart.
    return FString::Printf(TEXT("%s missing texture"), *GetCaption());
}

FString UMaterialExpressionVFXMeshSubUV::GetCaption() const
{
    return FString::Printf(TEXT("VFXMeshSubUV '%s'"), *ParameterName.ToString());
}

void UMaterialExpressionVFXEffectSubUV::StaticRegisterProperties(UClass*) {}

// The same cross-fade as VFXParticleSubUV, but both frames also go through the scale and offset
// parameters. Since both use the same pair, moving the offset shifts the two frames together.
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
    // Here -1 stands for "no coordinate" and is passed on as such. It is also the value of
    // INDEX_NONE, which is why the failure check below asks again whether the input is connected;
    // without that, an unconnected node would fail to compile.
    const int32 UV = Coordinates.IsConnected() ? Coordinates.Compile(C) : -1;
    if (Coordinates.IsConnected() && UV == INDEX_NONE)
        return INDEX_NONE;
    // A connected coordinate is a scene pixel, as the blur meshes carry it.
    return C->SceneTextureSample(Coordinates.IsConnected() ? C->ScenePixelToUV(UV) : UV);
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
    // The shift is in UV units of the scene texture, so 0.01 moves the sample by a hundredth of
    // its width or height. At the default of 0 the node reads the scene at the pixel being drawn.
    const int32 Shift = C->ComponentMask(C->VectorParameter(Names().TrailBlur, FLinearColor(0, 0, 0, 0)),
                                         true, true, false, false);
    // The screen position, aligned to the scene texture's UV (clip x, y over w, to 0..1).
    const int32 Screen = C->ScreenPosition();
    const int32 Clip = C->Div(C->ComponentMask(Screen, true, true, false, false),
                              C->ComponentMask(Screen, false, false, false, true));
    // Maps -1 to 0, 0 to 0.5 and 1 to 1, the same way on both axes.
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

// Multiplies the scene colour by a mask. The mesh must supply two coordinate sets: set 0 holds the
// position in scene pixels, converted to UV here, and set 1 the ordinary UV of the mask.
int32 UMaterialExpressionVFXBlurMask::Compile(FMaterialCompiler* C)
{
    if (!Texture)
        return C->Error(TEXT("TextureSample> Missing input texture"));
    const int32 Scene = C->SceneTextureSample(C->ScenePixelToUV(C->TextureCoordinate(0)));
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

// ---------------------------------------------------------------------------

namespace
{
// Plain while "VFXDepthBiasScale" is 0, else Biased (both of one type).
int32 UnlessDepthBiasOff(FMaterialCompiler* C, int32 Scale, int32 Biased, int32 Plain)
{
    // Both operands are already compiled when this runs, so the choice is made in the shader by
    // value. Only an exact match with 0 takes Plain; a negative scale counts as biased, like a
    // positive one.
    return C->If(Scale, C->Constant(0.0f), Biased, Plain, Biased);
}
} // namespace

void UMaterialExpressionVFXDepthBiasedAlpha::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UMaterialExpressionVFXDepthBiasedAlpha, bNormalize, CPF_Edit);
    VDK_PROPERTY(UMaterialExpressionVFXDepthBiasedAlpha, BiasScale, CPF_Edit);
    VDK_PROPERTY(UMaterialExpressionVFXDepthBiasedAlpha, Alpha, CPF_None);
    VDK_PROPERTY(UMaterialExpressionVFXDepthBiasedAlpha, Bias, CPF_None);
}

int32 UMaterialExpressionVFXDepthBiasedAlpha::Compile(FMaterialCompiler* C)
{
    int32 A = CompileOr(C, Alpha, 1.0f);
    // A wider alpha input is cut down to its first component. The index is tested first because a
    // failed chunk has no type to ask for.
    if (A != INDEX_NONE && C->GetType(A) != MCT_Float1)
        A = C->ComponentMask(A, true, false, false, false);
    const int32 B = CompileOr(C, Bias, 0.5f);
    if (A == INDEX_NONE || B == INDEX_NONE)
        return INDEX_NONE;
    const int32 Scale = C->ScalarParameter(Names().DepthBiasScale, 1.0f);
    // The node's own BiasScale and the shared parameter are multiplied, so one parameter weakens
    // or strengthens the bias of the nodes that read it.
    const int32 Biased = C->DepthBiasedAlpha(A, B, C->Mul(C->Constant(BiasScale), Scale));
    return UnlessDepthBiasOff(C, Scale, Biased, A);
}

FString UMaterialExpressionVFXDepthBiasedAlpha::GetCaption() const
{
    return TEXT("VFXDepthBiasedAlpha");
}

// Each input has to be tested separately, as one node may feed both; an input left out would go on
// pointing at the replaced node.
void UMaterialExpressionVFXDepthBiasedAlpha::SwapReferenceTo(UMaterialExpression* From,
                                                             UMaterialExpression* To)
{
    Swap(Alpha, From, To);
    Swap(Bias, From, To);
}

void UMaterialExpressionVFXDepthBiasedBlend::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UMaterialExpressionVFXDepthBiasedBlend, bNormalize, CPF_Edit);
    VDK_PROPERTY(UMaterialExpressionVFXDepthBiasedBlend, BiasScale, CPF_Edit);
    VDK_PROPERTY(UMaterialExpressionVFXDepthBiasedBlend, RGB, CPF_None);
    VDK_PROPERTY(UMaterialExpressionVFXDepthBiasedBlend, Alpha, CPF_None);
    VDK_PROPERTY(UMaterialExpressionVFXDepthBiasedBlend, Bias, CPF_None);
}

int32 UMaterialExpressionVFXDepthBiasedBlend::Compile(FMaterialCompiler* C)
{
    const int32 Colour =
        RGB.IsConnected() ? C->ForceCast(RGB.Compile(C), MCT_Float3) : C->Constant3(0.0f, 0.0f, 0.0f);
    const int32 A = CompileOr(C, Alpha, 1.0f);
    const int32 B = CompileOr(C, Bias, 0.5f);
    if (Colour == INDEX_NONE || A == INDEX_NONE || B == INDEX_NONE)
        return INDEX_NONE;
    // Alpha is appended to a three-component colour below, so a wider one is refused with an error
    // here, where VFXDepthBiasedAlpha would reduce it.
    if (C->GetType(A) != MCT_Float1)
        return C->Error(TEXT("Alpha input must be float1"));
    const int32 Scale = C->ScalarParameter(Names().DepthBiasScale, 0.0f);
    const int32 Biased = C->DepthBiasedBlend(Colour, B, C->Mul(C->Constant(BiasScale), Scale));
    // Alpha is joined to both colours, which gives the two branches the same type and leaves alpha
    // itself unaffected by the bias.
    return UnlessDepthBiasOff(C, Scale, C->AppendVector(Biased, A), C->AppendVector(Colour, A));
}

FString UMaterialExpressionVFXDepthBiasedBlend::GetCaption() const
{
    return TEXT("VFXDepthBiasedBlend");
}

void UMaterialExpressionVFXDepthBiasedBlend::SwapReferenceTo(UMaterialExpression* From,
                                                             UMaterialExpression* To)
{
    Swap(RGB, From, To);
    Swap(Alpha, From, To);
    Swap(Bias, From, To);
}

void UMaterialExpressionVFXDepthBiasBlend::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UMaterialExpressionVFXDepthBiasBlend, bNormalize, CPF_Edit);
    VDK_PROPERTY(UMaterialExpressionVFXDepthBiasBlend, BiasScale, CPF_Edit);
    VDK_PROPERTY(UMaterialExpressionVFXDepthBiasBlend, Bias, CPF_None);
}

// Fades a texture into the scene colour where the surface comes close to the geometry behind it.
// With bias 0.5, BiasScale 10 and scale 1 the fade range is 5: a surface 2 units in front of the
// scene shows 40% texture and 60% scene colour, and from 5 units on only the texture.
int32 UMaterialExpressionVFXDepthBiasBlend::Compile(FMaterialCompiler* C)
{
    if (!Texture)
        return C->Errorf(TEXT("%s> Missing input texture"), *GetCaption());
    const int32 UV = Coordinates.IsConnected() ? Coordinates.Compile(C) : C->TextureCoordinate(0);
    const int32 B = CompileOr(C, Bias, 0.5f);
    if (UV == INDEX_NONE || B == INDEX_NONE)
        return INDEX_NONE;
    // Our textures carry no unpack range: a sample unpacks as itself.
    const int32 Sample =
        C->TextureSample(C->Texture(Texture->Resource ? Texture->Resource : GetDefaultTexture()), UV);
    const int32 Scale = C->ScalarParameter(Names().DepthBiasScale, 1.0f);
    // The lower limit keeps the division below from meeting zero when the bias or a scale is 0,
    // and also catches negative products.
    const int32 Range = C->Max(C->Mul(C->Mul(B, C->Constant(BiasScale)), Scale), C->Constant(1e-6f));
    const int32 Behind = C->Sub(C->SceneDepth(-1), C->PixelDepth());
    // Where the scene is nearer than the surface the difference is negative, and the clamp turns
    // it into 0, pure scene colour.
    const int32 Amount = C->Clamp(C->Div(Behind, Range), C->Constant(0.0f), C->Constant(1.0f));
    const int32 Colour = C->Lerp(C->ComponentMask(C->SceneTextureSample(-1), true, true, true, false),
                                 C->ComponentMask(Sample, true, true, true, false), Amount);
    // Only the colour is faded. The sample's own alpha is put back so that this has four
    // components, like the plain Sample it is paired with.
    const int32 Blended = C->AppendVector(Colour, C->ComponentMask(Sample, false, false, false, true));
    return UnlessDepthBiasOff(C, Scale, Blended, Sample);
}

FString UMaterialExpressionVFXDepthBiasBlend::GetCaption() const
{
    return TEXT("VFXDepthBiasBlend");
}

void UMaterialExpressionVFXDepthBiasBlend::SwapReferenceTo(UMaterialExpression* From, UMaterialExpression* To)
{
    Swap(Coordinates, From, To);
    Swap(Bias, From, To);
}

// ---------------------------------------------------------------------------

namespace
{
// Holds a function and not a UClass pointer, so the table can be filled without calling
// StaticClass at load time; class objects are asked for only during a lookup. EngineBase is the
// name without the leading U, as GetName returns it.
struct FVFXExpressionBase
{
    UClass* (*Class)();
    const TCHAR* EngineBase;
};
template <class T> UClass* ClassOf()
{
    return T::StaticClass();
}
// Each node class and the engine base it is declared on.
const FVFXExpressionBase GVFXExpressionBases[] = {
    {&ClassOf<UMaterialExpressionVFXStatus>, TEXT("MaterialExpressionParameter")},
    {&ClassOf<UMaterialExpressionVFXStatusID>, TEXT("MaterialExpressionVFXStatus")},
    {&ClassOf<UMaterialExpressionVFXColor>, TEXT("MaterialExpressionVectorParameter")},
    {&ClassOf<UMaterialExpressionVFXVector>, TEXT("MaterialExpressionParameter")},
    {&ClassOf<UMaterialExpressionVFXConstant>, TEXT("MaterialExpression")},
    {&ClassOf<UMaterialExpressionVFXBGColor>, TEXT("MaterialExpressionVFXStatus")},
    {&ClassOf<UMaterialExpressionVFXBGColorAlpha>, TEXT("MaterialExpression")},
    {&ClassOf<UMaterialExpressionVFXDepthBiasedAlpha>, TEXT("MaterialExpressionDepthBiasedAlpha")},
    {&ClassOf<UMaterialExpressionVFXDepthBiasedBlend>, TEXT("MaterialExpressionDepthBiasedBlend")},
    {&ClassOf<UMaterialExpressionVFXDepthBiasBlend>, TEXT("MaterialExpressionDepthBiasBlend")},
    {&ClassOf<UMaterialExpressionVFXPanner>, TEXT("MaterialExpressionPanner")},
    {&ClassOf<UMaterialExpressionVFXParticleSubUV>, TEXT("MaterialExpressionTextureSampleParameter")},
    {&ClassOf<UMaterialExpressionVFXMeshSubUV>, TEXT("MaterialExpressionTextureSampleParameter")},
    {&ClassOf<UMaterialExpressionVFXEffectSubUV>, TEXT("MaterialExpressionTextureSampleParameter")},
    {&ClassOf<UMaterialExpressionVFXSceneTexture>, TEXT("MaterialExpression")},
    {&ClassOf<UMaterialExpressionVFXTrailBlurTexture>, TEXT("MaterialExpression")},
    {&ClassOf<UMaterialExpressionVFXBlurMask>, TEXT("MaterialExpression")},
};
} // namespace

// Matches the exact class, so a subclass of a listed node is not found. The returned text belongs
// to the table and must not be freed.
const TCHAR* GetVFXExpressionEngineBase(const UClass* Class)
{
    for (const FVFXExpressionBase& Row : GVFXExpressionBases)
        if (Row.Class() == Class)
            return Row.EngineBase;
    return nullptr;
}

// True when a listed class does not sit directly on the base the table names. Only the immediate
// parent counts: a listed node derived from UMaterialExpressionVFXSubUVBase gives true even if the
// named base is further up. A class that is not in the table gives false, so false does not prove
// that the base matches.
bool IsVFXExpressionOffEngineBase(const UClass* Class)
{
    const TCHAR* Base = GetVFXExpressionEngineBase(Class);
    const UClass* Super = Class ? Class->GetSuperClass() : nullptr;
    return Base && (!Super || Super->GetName() != FString(Base));
}
