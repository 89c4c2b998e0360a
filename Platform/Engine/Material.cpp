/*
 * Turns a graph of material expressions into shader code and serves the result to the renderer.
 * FMaterialResource picks the material input for a property, and FExpressionInput follows it into
 * the expression graph, where each Compile passes on a code index from the compiler, with
 * INDEX_NONE as failure. FDefaultMaterialInstance is the proxy drawn with: it answers parameter
 * values from optional hooks first where they exist, then from the defaults in the expressions.
 * Rebuilding shaders and destroying a material first flush the rendering commands, because the
 * rendering thread may still be reading them.
 */
#include "Platform/Engine/Material.h"

#include "Platform/Core/Log.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/MaterialResource.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/TextureRenderTarget2D.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/DrawingPolicy.h"
#include "Platform/Render/RenderingThread.h"

IMPLEMENT_CLASS(UMaterialInterface)
IMPLEMENT_CLASS(UMaterialExpression)
IMPLEMENT_CLASS(UMaterial)
IMPLEMENT_STRUCT(FExpressionInput)

void FExpressionInput::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FExpressionInput, Expression, CPF_None);
    VDK_PROPERTY(FExpressionInput, Mask, CPF_None);
    VDK_PROPERTY(FExpressionInput, MaskR, CPF_None);
    VDK_PROPERTY(FExpressionInput, MaskG, CPF_None);
    VDK_PROPERTY(FExpressionInput, MaskB, CPF_None);
    VDK_PROPERTY(FExpressionInput, MaskA, CPF_None);
}

// Compiles the expression connected to this input and, if asked, picks channels from its result.
// An unconnected input is an error here, so callers with an optional input must test IsConnected
// first.
int32 FExpressionInput::Compile(FMaterialCompiler* Compiler) const
{
    if (!Expression)
        return Compiler->Error(TEXT("an input is not connected"));
    const int32 Code = Expression->CompileCached(Compiler);
    // A failure is passed on unmasked. With Mask at zero the four channel flags are ignored and
    // the whole value goes through; with Mask, MaskR and MaskG set, only red and green do.
    if (Code == INDEX_NONE || !Mask)
        return Code;
    return Compiler->ComponentMask(Code, MaskR != 0, MaskG != 0, MaskB != 0, MaskA != 0);
}

void UMaterialExpression::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UMaterialExpression, MaterialExpressionEditorX, CPF_None);
    VDK_PROPERTY(UMaterialExpression, MaterialExpressionEditorY, CPF_None);
    VDK_PROPERTY(UMaterialExpression, Desc, CPF_Edit);
}

// Names the expression by its kind and its object name: one of class MaterialExpressionAdd named
// Sum reads "Add Sum". A class name without the prefix is kept whole.
FString UMaterialExpression::GetCaption() const
{
    FString Caption = GetClass()->GetName();
    const FString Prefix = TEXT("MaterialExpression");
    if (Caption.StartsWith(Prefix))
        Caption = Caption.Mid(Prefix.Len());
    return Caption + TEXT(" ") + GetName();
}

// Inputs reach an expression through this method, not through Compile directly. The compiler
// receives the expression, its caption and the real Compile as a callable, so it controls whether
// and when that work runs.
int32 UMaterialExpression::CompileCached(FMaterialCompiler* Compiler)
{
    return Compiler->CallExpression(this, GetCaption(), [this, Compiler] { return Compile(Compiler); });
}

// Each expression's properties and code. An optional input compiles to its default.
#define VDK_EXPRESSION_PROPERTIES(TClass, ...)                                                               \
    IMPLEMENT_CLASS(TClass)                                                                                  \
    void TClass::StaticRegisterProperties(UClass*)                                                           \
    {                                                                                                        \
        __VA_ARGS__                                                                                          \
    }

namespace
{
// The default replaces only a missing connection. A connected input that fails still returns its
// own failure. Default is a finished code index, so the caller has already produced it even when
// it goes unused.
int32 CompileOr(const FExpressionInput& Input, FMaterialCompiler* C, int32 Default)
{
    return Input.IsConnected() ? Input.Compile(C) : Default;
}
// Both a null texture and one whose resource does not exist yet are replaced by the default
// texture.
const FTexture* ResourceOf(UTexture* Texture)
{
    return Texture && Texture->Resource ? Texture->Resource : GetDefaultTexture();
}
} // namespace

VDK_EXPRESSION_PROPERTIES(UMaterialExpressionConstant,
                          VDK_PROPERTY(UMaterialExpressionConstant, R, CPF_Edit);)
int32 UMaterialExpressionConstant::Compile(FMaterialCompiler* C)
{
    return C->Constant(R);
}

VDK_EXPRESSION_PROPERTIES(UMaterialExpressionConstant2Vector,
                          VDK_PROPERTY(UMaterialExpressionConstant2Vector, R, CPF_Edit);
                          VDK_PROPERTY(UMaterialExpressionConstant2Vector, G, CPF_Edit);)
int32 UMaterialExpressionConstant2Vector::Compile(FMaterialCompiler* C)
{
    return C->Constant2(R, G);
}

VDK_EXPRESSION_PROPERTIES(UMaterialExpressionConstant3Vector,
                          VDK_PROPERTY(UMaterialExpressionConstant3Vector, R, CPF_Edit);
                          VDK_PROPERTY(UMaterialExpressionConstant3Vector, G, CPF_Edit);
                          VDK_PROPERTY(UMaterialExpressionConstant3Vector, B, CPF_Edit);)
int32 UMaterialExpressionConstant3Vector::Compile(FMaterialCompiler* C)
{
    return C->Constant3(R, G, B);
}

VDK_EXPRESSION_PROPERTIES(UMaterialExpressionConstant4Vector,
                          VDK_PROPERTY(UMaterialExpressionConstant4Vector, R, CPF_Edit);
                          VDK_PROPERTY(UMaterialExpressionConstant4Vector, G, CPF_Edit);
                          VDK_PROPERTY(UMaterialExpressionConstant4Vector, B, CPF_Edit);
                          VDK_PROPERTY(UMaterialExpressionConstant4Vector, A, CPF_Edit);)
int32 UMaterialExpressionConstant4Vector::Compile(FMaterialCompiler* C)
{
    return C->Constant4(R, G, B, A);
}

VDK_EXPRESSION_PROPERTIES(UMaterialExpressionScalarParameter,
                          VDK_PROPERTY(UMaterialExpressionScalarParameter, ParameterName, CPF_Edit);
                          VDK_PROPERTY(UMaterialExpressionScalarParameter, DefaultValue, CPF_Edit);)
int32 UMaterialExpressionScalarParameter::Compile(FMaterialCompiler* C)
{
    // The same name and default are what UMaterial::GetScalarParameterValue finds later, when the
    // proxy is asked for the value.
    return C->ScalarParameter(ParameterName, DefaultValue);
}

VDK_EXPRESSION_PROPERTIES(UMaterialExpressionVectorParameter,
                          VDK_PROPERTY(UMaterialExpressionVectorParameter, ParameterName, CPF_Edit);
                          VDK_PROPERTY(UMaterialExpressionVectorParameter, DefaultR, CPF_Edit);
                          VDK_PROPERTY(UMaterialExpressionVectorParameter, DefaultG, CPF_Edit);
                          VDK_PROPERTY(UMaterialExpressionVectorParameter, DefaultB, CPF_Edit);
                          VDK_PROPERTY(UMaterialExpressionVectorParameter, DefaultA, CPF_Edit);)
int32 UMaterialExpressionVectorParameter::Compile(FMaterialCompiler* C)
{
    // GetVectorParameterValue builds its colour from the same four fields, so the two must keep
    // the same channel order.
    return C->VectorParameter(ParameterName, FLinearColor(DefaultR, DefaultG, DefaultB, DefaultA));
}

VDK_EXPRESSION_PROPERTIES(UMaterialExpressionTextureCoordinate,
                          VDK_PROPERTY(UMaterialExpressionTextureCoordinate, CoordinateIndex, CPF_Edit);
                          VDK_PROPERTY(UMaterialExpressionTextureCoordinate, UTiling, CPF_Edit);
                          VDK_PROPERTY(UMaterialExpressionTextureCoordinate, VTiling, CPF_Edit);)
int32 UMaterialExpressionTextureCoordinate::Compile(FMaterialCompiler* C)
{
    // The test must precede the cast: as a uint32, -1 would become 4294967295.
    if (CoordinateIndex < 0)
        return C->Errorf(TEXT("texture coordinate %d"), CoordinateIndex);
    const int32 UV = C->TextureCoordinate(uint32(CoordinateIndex));
    // Tiling of exactly 1 on both axes needs no multiplication, so the plain coordinate is
    // returned. With UTiling 2 and VTiling 1 only the first axis is scaled.
    if (UTiling == 1.0f && VTiling == 1.0f)
        return UV;
    return C->Mul(UV, C->Constant2(UTiling, VTiling));
}

VDK_EXPRESSION_PROPERTIES(UMaterialExpressionTextureSample,
                          VDK_PROPERTY(UMaterialExpressionTextureSample, Texture, CPF_Edit);
                          VDK_PROPERTY(UMaterialExpressionTextureSample, Coordinates, CPF_None);)
int32 UMaterialExpressionTextureSample::Compile(FMaterialCompiler* C)
{
    // Only an unassigned texture is an error. One that is assigned but has no resource compiles
    // with the default texture.
    if (!Texture)
        return C->Error(TEXT("no texture"));
    // Without connected coordinates the texture is sampled at coordinate set 0.
    return C->TextureSample(C->Texture(ResourceOf(Texture)),
                            CompileOr(Coordinates, C, C->TextureCoordinate(0)));
}

IMPLEMENT_CLASS(UMaterialExpressionTextureSampleParameter2D)
void UMaterialExpressionTextureSampleParameter2D::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UMaterialExpressionTextureSampleParameter2D, ParameterName, CPF_Edit);
}
int32 UMaterialExpressionTextureSampleParameter2D::Compile(FMaterialCompiler* C)
{
    // The name is the key by which a value is looked up, so none is an error. An unassigned
    // texture, on the other hand, is accepted here and gives the default texture, since ResourceOf
    // handles null.
    if (ParameterName == NAME_None)
        return C->Error(TEXT("a texture parameter without a name"));
    return C->TextureSample(C->TextureParameter(ParameterName, ResourceOf(Texture)),
                            CompileOr(Coordinates, C, C->TextureCoordinate(0)));
}

VDK_EXPRESSION_PROPERTIES(UMaterialExpressionVertexColor, )
int32 UMaterialExpressionVertexColor::Compile(FMaterialCompiler* C)
{
    return C->VertexColor();
}

VDK_EXPRESSION_PROPERTIES(UMaterialExpressionSceneTexture,
                          VDK_PROPERTY(UMaterialExpressionSceneTexture, Coordinates, CPF_None);)
int32 UMaterialExpressionSceneTexture::Compile(FMaterialCompiler* C)
{
    // No coordinate is made up for an unconnected input: INDEX_NONE is passed and the choice is
    // left to the compiler. SceneDepth does the same.
    return C->SceneTextureSample(CompileOr(Coordinates, C, INDEX_NONE));
}

VDK_EXPRESSION_PROPERTIES(UMaterialExpressionSceneDepth,
                          VDK_PROPERTY(UMaterialExpressionSceneDepth, Coordinates, CPF_None);)
int32 UMaterialExpressionSceneDepth::Compile(FMaterialCompiler* C)
{
    return C->SceneDepth(CompileOr(Coordinates, C, INDEX_NONE));
}

VDK_EXPRESSION_PROPERTIES(UMaterialExpressionScreenPosition, )
int32 UMaterialExpressionScreenPosition::Compile(FMaterialCompiler* C)
{
    return C->ScreenPosition();
}

VDK_EXPRESSION_PROPERTIES(UMaterialExpressionTime,
                          VDK_PROPERTY(UMaterialExpressionTime, bIgnorePause, CPF_Edit);)
int32 UMaterialExpressionTime::Compile(FMaterialCompiler* C)
{
    return bIgnorePause ? C->RealTime() : C->GameTime();
}

// Defines an expression with two required inputs: leaving A or B unconnected reports an error
// through FExpressionInput::Compile. Both inputs are compiled even if one fails, and the operation
// receives both indices. A is passed first, which matters for Sub, Div and AppendVector. Op must
// name a method of the compiler.
#define VDK_BINARY_EXPRESSION(TClass, Op)                                                                    \
    VDK_EXPRESSION_PROPERTIES(TClass, VDK_PROPERTY(TClass, A, CPF_None); VDK_PROPERTY(TClass, B, CPF_None);) \
    int32 TClass::Compile(FMaterialCompiler* C)                                                              \
    {                                                                                                        \
        return C->Op(A.Compile(C), B.Compile(C));                                                            \
    }
VDK_BINARY_EXPRESSION(UMaterialExpressionAdd, Add)
VDK_BINARY_EXPRESSION(UMaterialExpressionSubtract, Sub)
VDK_BINARY_EXPRESSION(UMaterialExpressionMultiply, Mul)
VDK_BINARY_EXPRESSION(UMaterialExpressionDivide, Div)
VDK_BINARY_EXPRESSION(UMaterialExpressionDotProduct, Dot)
VDK_BINARY_EXPRESSION(UMaterialExpressionAppendVector, AppendVector)
#undef VDK_BINARY_EXPRESSION

VDK_EXPRESSION_PROPERTIES(UMaterialExpressionPower, VDK_PROPERTY(UMaterialExpressionPower, Base, CPF_None);
                          VDK_PROPERTY(UMaterialExpressionPower, Exponent, CPF_None);)
int32 UMaterialExpressionPower::Compile(FMaterialCompiler* C)
{
    return C->Power(Base.Compile(C), Exponent.Compile(C));
}

VDK_EXPRESSION_PROPERTIES(UMaterialExpressionSine, VDK_PROPERTY(UMaterialExpressionSine, Input, CPF_None);
                          VDK_PROPERTY(UMaterialExpressionSine, Period, CPF_Edit);)
int32 UMaterialExpressionSine::Compile(FMaterialCompiler* C)
{
    const int32 X = Input.Compile(C);
    // Scales the input so that one full wave spans Period units: with a Period of 4 the factor is
    // about 1.571, and an input of 4 becomes 2 pi. A Period of zero or less skips the scaling,
    // which also avoids dividing by zero, and the input is used as the angle itself.
    return C->Sine(Period > 0.0f ? C->Mul(X, C->Constant(2.0f * 3.14159265f / Period)) : X);
}

VDK_EXPRESSION_PROPERTIES(UMaterialExpressionClamp, VDK_PROPERTY(UMaterialExpressionClamp, Input, CPF_None);
                          VDK_PROPERTY(UMaterialExpressionClamp, Min, CPF_None);
                          VDK_PROPERTY(UMaterialExpressionClamp, Max, CPF_None);)
int32 UMaterialExpressionClamp::Compile(FMaterialCompiler* C)
{
    // Either bound may be left open: Min then is 0 and Max is 1, so with neither connected the
    // value is held to 0..1.
    return C->Clamp(Input.Compile(C), CompileOr(Min, C, C->Constant(0.0f)),
                    CompileOr(Max, C, C->Constant(1.0f)));
}

VDK_EXPRESSION_PROPERTIES(UMaterialExpressionOneMinus,
                          VDK_PROPERTY(UMaterialExpressionOneMinus, Input, CPF_None);)
int32 UMaterialExpressionOneMinus::Compile(FMaterialCompiler* C)
{
    return C->OneMinus(Input.Compile(C));
}

VDK_EXPRESSION_PROPERTIES(UMaterialExpressionComponentMask,
                          VDK_PROPERTY(UMaterialExpressionComponentMask, Input, CPF_None);
                          VDK_PROPERTY(UMaterialExpressionComponentMask, R, CPF_Edit);
                          VDK_PROPERTY(UMaterialExpressionComponentMask, G, CPF_Edit);
                          VDK_PROPERTY(UMaterialExpressionComponentMask, B, CPF_Edit);
                          VDK_PROPERTY(UMaterialExpressionComponentMask, A, CPF_Edit);)
int32 UMaterialExpressionComponentMask::Compile(FMaterialCompiler* C)
{
    // Unlike the mask on an input, which has its own on switch, this selection is applied in every
    // case. Any nonzero flag selects its channel.
    return C->ComponentMask(Input.Compile(C), R != 0, G != 0, B != 0, A != 0);
}

VDK_EXPRESSION_PROPERTIES(UMaterialExpressionIf, VDK_PROPERTY(UMaterialExpressionIf, A, CPF_None);
                          VDK_PROPERTY(UMaterialExpressionIf, B, CPF_None);
                          VDK_PROPERTY(UMaterialExpressionIf, AGreaterThanB, CPF_None);
                          VDK_PROPERTY(UMaterialExpressionIf, AEqualsB, CPF_None);
                          VDK_PROPERTY(UMaterialExpressionIf, ALessThanB, CPF_None);)
int32 UMaterialExpressionIf::Compile(FMaterialCompiler* C)
{
    // The equal branch is the optional one, and INDEX_NONE tells the compiler that it is absent. A
    // connected branch that fails yields the same value, so it has to be caught here; otherwise
    // the failure would pass for a missing branch.
    const int32 Equal = AEqualsB.IsConnected() ? AEqualsB.Compile(C) : INDEX_NONE;
    if (AEqualsB.IsConnected() && Equal == INDEX_NONE)
        return INDEX_NONE;
    return C->If(A.Compile(C), B.Compile(C), AGreaterThanB.Compile(C), Equal, ALessThanB.Compile(C));
}

VDK_EXPRESSION_PROPERTIES(UMaterialExpressionLinearInterpolate,
                          VDK_PROPERTY(UMaterialExpressionLinearInterpolate, A, CPF_None);
                          VDK_PROPERTY(UMaterialExpressionLinearInterpolate, B, CPF_None);
                          VDK_PROPERTY(UMaterialExpressionLinearInterpolate, Alpha, CPF_None);)
int32 UMaterialExpressionLinearInterpolate::Compile(FMaterialCompiler* C)
{
    // The argument order is the two end values, then the blend factor; all three inputs must be
    // connected.
    return C->Lerp(A.Compile(C), B.Compile(C), Alpha.Compile(C));
}
#undef VDK_EXPRESSION_PROPERTIES

// ---------------------------------------------------------------------------
// The material.

namespace
{
// One set of hooks serves all materials. Each is null until set, and callers test for that before
// the call.
UMaterial::FPostLoadHook GPostLoadHook = nullptr;
UMaterial::FVectorParameterHook GVectorParameterHook = nullptr;
UMaterial::FScalarParameterHook GScalarParameterHook = nullptr;
} // namespace

void UMaterial::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UMaterial, DiffuseColor, CPF_None);
    VDK_PROPERTY(UMaterial, SpecularColor, CPF_None);
    VDK_PROPERTY(UMaterial, SpecularPower, CPF_None);
    VDK_PROPERTY(UMaterial, Normal, CPF_None);
    VDK_PROPERTY(UMaterial, EmissiveColor, CPF_None);
    VDK_PROPERTY(UMaterial, Opacity, CPF_None);
    VDK_PROPERTY(UMaterial, OpacityMask, CPF_None);
    VDK_PROPERTY(UMaterial, Distortion, CPF_None);
    VDK_PROPERTY(UMaterial, BlendMode, CPF_Edit);
    VDK_PROPERTY(UMaterial, LightingModel, CPF_Edit);
    VDK_PROPERTY(UMaterial, VFXKind, CPF_Edit);
    VDK_PROPERTY(UMaterial, OpacityMaskClipValue, CPF_Edit);
    VDK_PROPERTY(UMaterial, TwoSided, CPF_Edit);
    VDK_PROPERTY(UMaterial, Wireframe, CPF_Edit);
    VDK_PROPERTY(UMaterial, bUsedWithSkeletalMesh, CPF_Edit);
    VDK_PROPERTY(UMaterial, bUsedWithParticleSprites, CPF_Edit);
    VDK_PROPERTY(UMaterial, bUsedWithBeamTrails, CPF_Edit);
    VDK_PROPERTY(UMaterial, bUsedWithParticleSubUV, CPF_Edit);
    VDK_PROPERTY(UMaterial, bUsedWithStaticLighting, CPF_Edit);
    VDK_PROPERTY(UMaterial, bUsedWithLensFlare, CPF_Edit);
    VDK_PROPERTY(UMaterial, bUsedWithMeshParticles, CPF_Edit);
    VDK_PROPERTY(UMaterial, bUsedWithVFXBlurTrail, CPF_Edit);
    VDK_PROPERTY(UMaterial, Expressions, CPF_None);
}

// Creates the render-side resource and the default proxy, both with a pointer back to this
// material. No shaders are compiled here; that waits for CacheResourceShaders, called from
// PostLoad or directly for a material built in code.
UMaterial::UMaterial()
    : MaterialResource(std::make_unique<FMaterialResource>(this)),
      DefaultInstance(std::make_unique<FDefaultMaterialInstance>(this))
{
}

// The flush runs in the body because the two unique_ptr members are freed only after it returns,
// when no queued command reads them any more.
UMaterial::~UMaterial()
{
    // Proxies may still be read by commands in flight.
    if (MaterialResource || DefaultInstance)
        FlushRenderingCommands();
}

// Replaces the previous hook; null turns it off. Materials whose PostLoad has already run are not
// visited again.
void UMaterial::SetPostLoadHook(FPostLoadHook Hook)
{
    GPostLoadHook = Hook;
}

// Sets both hooks together, so passing null for one of them removes it. Texture parameters have no
// hook.
void UMaterial::SetRenderProxyParameterHooks(FVectorParameterHook Vector, FScalarParameterHook Scalar)
{
    GVectorParameterHook = Vector;
    GScalarParameterHook = Scalar;
}

void UMaterial::PostLoad()
{
    Super::PostLoad();
    // The hook runs before the shaders are cached, so whatever it changes in the material is still
    // part of what gets compiled.
    if (GPostLoadHook)
        GPostLoadHook(this);
    CacheResourceShaders();
}

void UMaterial::BeginDestroy()
{
    // Waits for the rendering thread before the base class begins to take the object down.
    FlushRenderingCommands();
    Super::BeginDestroy();
}

// Has to be called again after a change to the inputs or settings that shaders depend on. The
// result is that of CacheShaders, and PostLoad ignores it: a material without valid shaders is
// drawn with the default one, see FDefaultMaterialInstance::GetMaterial.
bool UMaterial::CacheResourceShaders()
{
    FlushRenderingCommands(); // the rendering thread may be drawing with the old shaders
    return MaterialResource->CacheShaders();
}

const FMaterial* UMaterial::GetMaterialResource() const
{
    return MaterialResource.get();
}

uint32 UMaterial::GetUsageFlags() const
{
    // Pairs each stored flag with its usage bit. A material marked for skeletal meshes and beam
    // trails yields MATUSAGE_SkeletalMesh | MATUSAGE_BeamTrails. A new usage flag needs a row here
    // as well as its property, or the shader side will not learn of it.
    const std::pair<uint8, EMaterialUsage> Flags[] = {
        {bUsedWithSkeletalMesh, MATUSAGE_SkeletalMesh},
        {bUsedWithParticleSprites, MATUSAGE_ParticleSprites},
        {bUsedWithBeamTrails, MATUSAGE_BeamTrails},
        {bUsedWithParticleSubUV, MATUSAGE_ParticleSubUV},
        {bUsedWithStaticLighting, MATUSAGE_StaticLighting},
        {bUsedWithLensFlare, MATUSAGE_LensFlare},
        {bUsedWithMeshParticles, MATUSAGE_MeshParticles},
        {bUsedWithVFXBlurTrail, MATUSAGE_VFXBlurTrail},
    };
    uint32 F = 0;
    for (const auto& [bSet, Usage] : Flags)
        if (bSet)
            F |= Usage;
    return F;
}

// The proxy belongs to the material, so the pointer must not be used after the material is gone.
const FMaterialRenderProxy* UMaterial::GetRenderProxy() const
{
    return DefaultInstance.get();
}

namespace
{
// Searches the material's Expressions for the first one of type TExpr with the given name and
// passes it to Take. Subclasses of TExpr match too, null entries are skipped, and of several with
// one name the first in the list wins. Only this list is searched, so an expression that is
// connected to an input but not listed is not found.
template <class TExpr, class TFn> bool FindParameterExpression(const UMaterial* M, FName Name, TFn&& Take)
{
    for (UMaterialExpression* E : M->Expressions)
        if (E && E->IsA(TExpr::StaticClass()) && static_cast<TExpr*>(E)->ParameterName == Name)
        {
            Take(static_cast<TExpr*>(E));
            return true;
        }
    return false;
}
} // namespace

// On a miss OutValue is left as it was, so callers must look at the result. The scalar and texture
// versions behave alike.
bool UMaterial::GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const
{
    return FindParameterExpression<UMaterialExpressionVectorParameter>(
        this, ParameterName,
        [&](auto* E) { OutValue = FLinearColor(E->DefaultR, E->DefaultG, E->DefaultB, E->DefaultA); });
}

bool UMaterial::GetScalarParameterValue(FName ParameterName, float& OutValue) const
{
    return FindParameterExpression<UMaterialExpressionScalarParameter>(
        this, ParameterName, [&](auto* E) { OutValue = E->DefaultValue; });
}

// True means that the parameter exists, not that it has a texture: OutValue may come back null,
// which GetTextureValue tests for.
bool UMaterial::GetTextureParameterValue(FName ParameterName, UTexture*& OutValue) const
{
    return FindParameterExpression<UMaterialExpressionTextureSampleParameter2D>(
        this, ParameterName, [&](auto* E) { OutValue = E->Texture; });
}

// Tries, in order, the loaded engine material, one made earlier in the transient package, the
// package file on disk, and last a newly built grey one. Only the last two steps reach the rooting
// at the end.
UMaterial* UMaterial::GetDefaultMaterial()
{
    // Looked up each time: the object table may have been emptied since.
    if (UMaterial* Loaded = FindObject<UMaterial>(nullptr, TEXT("EngineMaterials.DefaultMaterial")))
        return Loaded;
    if (UMaterial* Made = FindObject<UMaterial>(GetTransientPackage(), TEXT("DefaultMaterial")))
        return Made;
    FString Path;
    UMaterial* Default = nullptr;
    // Loading is tried only if the package file is found; a load that returns null still leads to
    // the built material.
    if (FindPackageFile(TEXT("EngineMaterials"), Path))
        Default = LoadObject<UMaterial>(TEXT("EngineMaterials"), TEXT("DefaultMaterial"));
    if (!Default)
    {
        // MakeDefaultMaterial names the object "DefaultMaterial", which is what the transient
        // package lookup above relies on to find it next time. Its shaders are cached by hand
        // because an object built in code was not loaded and gets no PostLoad here.
        Default = MakeDefaultMaterial(GetTransientPackage(), RF_NoFlags);
        Default->CacheResourceShaders();
    }
    // Rooted so that garbage collection leaves it alone even when no other object refers to it.
    Default->AddToRoot();
    return Default;
}

// Builds a material with a plain mid-grey diffuse colour and no other connected input. It does not
// compile shaders, so the caller must do that before drawing with it.
UMaterial* UMaterial::MakeDefaultMaterial(UObject* Outer, EObjectFlags Flags)
{
    UMaterial* M = ConstructObject<UMaterial>(Outer, FName(TEXT("DefaultMaterial")), Flags);
    if (!M)
        return nullptr;
    auto* Grey = ConstructObject<UMaterialExpressionConstant3Vector>(M);
    Grey->R = Grey->G = Grey->B = 0.5f;
    // Both steps are needed: the list is what parameter searches walk, while the DiffuseColor
    // input is what compiling follows.
    M->Expressions.push_back(Grey);
    M->DiffuseColor.Expression = Grey;
    // Usage flags widen what the fallback can stand in for: skeletal meshes, particle sprites and
    // mesh particles.
    M->bUsedWithSkeletalMesh = M->bUsedWithParticleSprites = M->bUsedWithMeshParticles = 1;
    return M;
}

// ---------------------------------------------------------------------------
// Render side.

int32 FMaterialResource::CompileProperty(EMaterialProperty Property, FMaterialCompiler* Compiler) const
{
    // Stays null for a property that the switch does not list, which then compiles to its default
    // like an unconnected one.
    const FExpressionInput* Input = nullptr;
    switch (Property)
    {
        case MP_EmissiveColor:
            Input = &Material->EmissiveColor;
            break;
        case MP_Opacity:
            Input = &Material->Opacity;
            break;
        case MP_OpacityMask:
            Input = &Material->OpacityMask;
            break;
        case MP_Distortion:
            Input = &Material->Distortion;
            break;
        case MP_DiffuseColor:
            Input = &Material->DiffuseColor;
            break;
        case MP_SpecularColor:
            Input = &Material->SpecularColor;
            break;
        case MP_SpecularPower:
            Input = &Material->SpecularPower;
            break;
        case MP_Normal:
            Input = &Material->Normal;
            break;
        default:
            break;
    }
    // This test must come before Compile, which treats a missing connection as an error. For a
    // material property it is normal: a material with only DiffuseColor connected takes the
    // defaults for the rest.
    if (!Input || !Input->IsConnected())
        return CompilePropertyDefault(Property, Compiler);
    return Input->Compile(Compiler);
}

FString FMaterialResource::GetFriendlyName() const
{
    return Material->GetPathName();
}
EBlendMode FMaterialResource::GetBlendMode() const
{
    // The stored number may lie outside the enum, for example in loaded data; BLEND_MAX and above
    // count as opaque, so the cast yields a listed mode.
    return Material->BlendMode < BLEND_MAX ? EBlendMode(Material->BlendMode) : BLEND_Opaque;
}
EMaterialLightingModel FMaterialResource::GetLightingModel() const
{
    // Values from MLM_MAX up fall back to Phong in the same way.
    return Material->LightingModel < MLM_MAX ? EMaterialLightingModel(Material->LightingModel) : MLM_Phong;
}
bool FMaterialResource::IsTwoSided() const
{
    return Material->TwoSided != 0;
}
bool FMaterialResource::IsWireframe() const
{
    return Material->Wireframe != 0;
}
float FMaterialResource::GetOpacityMaskClipValue() const
{
    return Material->OpacityMaskClipValue;
}
uint32 FMaterialResource::GetUsageFlags() const
{
    return Material->GetUsageFlags();
}
int32 FMaterialResource::GetOwnerVFXKind() const
{
    return Material->VFXKind;
}

const FMaterial* FDefaultMaterialInstance::GetMaterial() const
{
    const FMaterial* M = Material->GetMaterialResource();
    // Without a valid shader map the default material's shaders are used. Parameter values are
    // still answered by this proxy, from its own material.
    return M && M->HasValidShaderMap() ? M : ::GetDefaultMaterial();
}

bool FDefaultMaterialInstance::GetVectorValue(FName ParameterName, FLinearColor* OutValue,
                                              const FMaterialRenderContext&) const
{
    // The hook has the first say, and its true ends the search. On false the material's own
    // default is used, and a name unknown to both returns false. OutValue must not be null, since
    // it is dereferenced. GetScalarValue follows the same steps.
    if (GVectorParameterHook && GVectorParameterHook(ParameterName, *OutValue))
        return true;
    return Material->GetVectorParameterValue(ParameterName, *OutValue);
}

bool FDefaultMaterialInstance::GetScalarValue(FName ParameterName, float* OutValue,
                                              const FMaterialRenderContext&) const
{
    if (GScalarParameterHook && GScalarParameterHook(ParameterName, *OutValue))
        return true;
    return Material->GetScalarParameterValue(ParameterName, *OutValue);
}

bool FDefaultMaterialInstance::GetTextureValue(FName ParameterName, const FTexture** OutValue,
                                               const FMaterialRenderContext&) const
{
    UTexture* T = nullptr;
    // An unknown name and a parameter with no texture assigned are both reported as not found,
    // leaving OutValue untouched. A texture without a resource does count as found and gives the
    // default texture.
    if (!Material->GetTextureParameterValue(ParameterName, T) || !T)
        return false;
    *OutValue = T->Resource ? T->Resource : GetDefaultTexture();
    return true;
}

void appRegisterMaterialClasses()
{
    // Canvas material tiles draw with their material's shaders.
    SetCanvasMaterialDrawer(&DrawCanvasMaterialElements);
    // The returned classes are dropped; the calls are made for the effect of StaticClass itself. A
    // new expression type needs its line in this list next to its definition above.
    UMaterialInterface::StaticClass();
    UMaterial::StaticClass();
    UMaterialExpressionConstant::StaticClass();
    UMaterialExpressionConstant2Vector::StaticClass();
    UMaterialExpressionConstant3Vector::StaticClass();
    UMaterialExpressionConstant4Vector::StaticClass();
    UMaterialExpressionScalarParameter::StaticClass();
    UMaterialExpressionVectorParameter::StaticClass();
    UMaterialExpressionTextureCoordinate::StaticClass();
    UMaterialExpressionTextureSample::StaticClass();
    UMaterialExpressionTextureSampleParameter2D::StaticClass();
    UMaterialExpressionVertexColor::StaticClass();
    UMaterialExpressionSceneTexture::StaticClass();
    UMaterialExpressionSceneDepth::StaticClass();
    UMaterialExpressionScreenPosition::StaticClass();
    UMaterialExpressionTime::StaticClass();
    UMaterialExpressionAdd::StaticClass();
    UMaterialExpressionSubtract::StaticClass();
    UMaterialExpressionMultiply::StaticClass();
    UMaterialExpressionDivide::StaticClass();
    UMaterialExpressionDotProduct::StaticClass();
    UMaterialExpressionPower::StaticClass();
    UMaterialExpressionSine::StaticClass();
    UMaterialExpressionClamp::StaticClass();
    UMaterialExpressionOneMinus::StaticClass();
    UMaterialExpressionComponentMask::StaticClass();
    UMaterialExpressionAppendVector::StaticClass();
    UMaterialExpressionIf::StaticClass();
    UMaterialExpressionLinearInterpolate::StaticClass();
    // Material instances and the texture classes come along, so this one call covers materials
    // together with the objects their parameters refer to.
    UMaterialInstance::StaticClass();
    UMaterialInstanceConstant::StaticClass();
    UTexture::StaticClass();
    UTexture2D::StaticClass();
    UTextureRenderTarget2D::StaticClass();
}
