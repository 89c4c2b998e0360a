// The GLSL translator behind FMaterialCompiler: every property of a
// material compiles to a list of chunks; a chunk is either inline text (a
// constant, a uniform, an interpolant) or a local of the property's
// function, so a chunk reached twice is computed once.
#include "Platform/Render/Material.h"

#include <cmath>
#include <map>
#include <set>

namespace
{
// One row per property: the type its result is cast to, the GLSL function that returns it, and its
// value when nothing is connected. Only as many entries of Default are read as Type has
// components.
struct FPropertyInfo
{
    EMaterialValueType Type;
    const char* Function;
    float Default[3];
};
// Indexed by EMaterialProperty, so rows follow the order of the enumeration. In the specular power
// row only the 15 is read, because its type is float1.
constexpr FPropertyInfo PropertyInfos[MP_MAX] = {
    {MCT_Float3, "GetMaterialEmissiveColor", {0, 0, 0}},  {MCT_Float1, "GetMaterialOpacity", {1, 0, 0}},
    {MCT_Float1, "GetMaterialOpacityMask", {1, 0, 0}},    {MCT_Float2, "GetMaterialDistortion", {0, 0, 0}},
    {MCT_Float3, "GetMaterialDiffuseColor", {0, 0, 0}},   {MCT_Float3, "GetMaterialSpecularColor", {0, 0, 0}},
    {MCT_Float1, "GetMaterialSpecularPower", {15, 0, 0}}, {MCT_Float3, "GetMaterialNormal", {0, 0, 1}},
};

// Indices 0 to 3 pass the check in TextureCoordinate, so Parameters.TexCoords has to hold at least
// four elements.
constexpr uint32 MaxTextureCoordinates = 4;

// Nine significant digits are enough to bring back the same 32-bit float. V has to be finite;
// ConstantN turns other values away before it calls this.
std::string FloatLiteral(float V)
{
    char Buf[32];
    std::snprintf(Buf, sizeof(Buf), "%.9g", double(V));
    std::string S = Buf;
    // GLSL reads a bare "15" as an integer, so it becomes "15.0". Text such as "0.5" or "1e+20" is
    // already a float literal and stays as it is.
    if (S.find_first_of(".e") == std::string::npos)
        S += ".0";
    return S;
}

// The way back from GetNumComponents for counts 1 to 4. A count cannot simply be converted to the
// enumeration, since 3 components are the bit 4.
EMaterialValueType FloatTypeOf(uint32 Components)
{
    switch (Components)
    {
        case 1:
            return MCT_Float1;
        case 2:
            return MCT_Float2;
        case 3:
            return MCT_Float3;
        case 4:
            return MCT_Float4;
        default:
            return MCT_Unknown;
    }
}

// One value of the property being compiled, known to callers by its index in Chunks. An inline
// chunk has its text pasted into each use; any other is declared once as "Local" plus its index,
// and uses refer to that name.
struct FChunk
{
    std::string Code;
    EMaterialValueType Type = MCT_Unknown;
    bool bInline = false;
    int32 Depth = 0; // texture dependency depth
};

// Works on one material. Chunks, Cache, InProgress and ExpressionNames belong to the current
// property, while the uniform lists and usage flags in Out build up over all properties. A chunk
// index therefore has a meaning only within the CompileProperty call that produced it.
class FGlslMaterialTranslator final : public FMaterialCompiler
{
public:
    FGlslMaterialTranslator(const FMaterial& InMaterial, FMaterialCompilationOutput& InOut,
                            TArray<FString>& InErrors)
        : Material(InMaterial), Out(InOut), Errors(InErrors)
    {
    }

    bool Translate()
    {
        // Out starts afresh, but Errors is only appended to. After a failure Out still holds the
        // properties that did compile, with MaterialCode left empty.
        Out = FMaterialCompilationOutput();
        bool bOk = true;
        for (uint8 P = 0; P < MP_MAX; ++P)
        {
            Property = EMaterialProperty(P);
            // Each property becomes a GLSL function with its own locals, so its chunks start again
            // at index 0. Cache has to be emptied along with them, since a kept entry would name
            // an unrelated chunk. An expression used by two properties is compiled once for each,
            // yet both share its uniform because the lists in Out stay.
            Chunks.clear();
            Cache.clear();
            InProgress.clear();
            ExpressionNames.clear();
            const size_t ErrorsBefore = Errors.size();
            int32 Code = Material.CompileProperty(Property, this);
            // Brings the result to the return type of the property's function. A scalar connected
            // to the diffuse colour becomes a vec3 with that value in each component.
            if (Code != INDEX_NONE)
                Code = ForceCast(Code, PropertyInfos[P].Type);
            if (Code == INDEX_NONE)
            {
                // The count taken before the compile shows whether a reason was already reported.
                // The general message is added only for a failure that came without one.
                if (Errors.size() == ErrorsBefore)
                    Error(TEXT("does not compile"));
                bOk = false;
                // Goes on with the next property, so one run collects the errors of all of them.
                continue;
            }
            Out.PropertyCode[P] = Ref(Code);
            std::string Locals;
            // Index order is a valid declaration order because an operand's chunk exists before
            // the chunk using it. For a texture sampled at coordinate 0 and used as diffuse
            // colour, chunks 0 and 1 (sampler and coordinate) are inline, chunk 2 becomes "vec4
            // Local2 = texture(MaterialTexture_0, Parameters.TexCoords[0]);", the cast becomes
            // "vec3 Local3 = Local2.xyz;" and PropertyCode is "Local3". Inline chunks leave gaps
            // in the numbering.
            for (size_t I = 0; I < Chunks.size(); ++I)
                if (!Chunks[I].bInline)
                    Locals += std::string("    ") + GetMaterialValueTypeGlsl(Chunks[I].Type) + " Local" +
                              std::to_string(I) + " = " + Chunks[I].Code + ";\n";
            Out.PropertyLocals[P] = Locals;
            // The final chunk is enough to look at, as each chunk carries the depth of its deepest
            // input.
            Out.MaxTextureDependencyLength =
                std::max(Out.MaxTextureDependencyLength, Chunks[size_t(Code)].Depth);
        }
        // The text needs the code of every property; one that failed would give a function with an
        // empty return.
        if (bOk)
            Out.MaterialCode = MakeMaterialCode();
        return bOk;
    }

    int32 Error(const FString& Text) override
    {
        FString Where = FString::Printf(TEXT("Material %s"), *Material.GetFriendlyName());
        // The last name on the stack is the innermost expression being compiled. Outside any
        // expression the property is named instead.
        if (!ExpressionNames.empty())
            Where += FString::Printf(TEXT(", expression %s"), *ExpressionNames.back());
        else
            Where += FString::Printf(TEXT(", %s"), GetMaterialPropertyName(Property));
        Errors.push_back(Where + TEXT(": ") + Text);
        // Returning the failure code lets callers report and leave in one statement.
        return INDEX_NONE;
    }

    int32 CallExpression(const void* Key, const FString& Name, const std::function<int32()>& Compile) override
    {
        // A failed result is cached as well, so a broken expression reached through a second input
        // fails again without repeating its error. Only Key is compared: a second call with the
        // same Key gets the first result, whatever Compile it passes.
        if (auto It = Cache.find(Key); It != Cache.end())
            return It->second;
        // A key that is started but not finished means that the graph reached itself. For A using
        // B using A, the second call for A stops here, and the message is filed under B, the
        // innermost name. Without this test the recursion would not end.
        if (InProgress.count(Key))
            return Errorf(TEXT("the graph loops back to %s"), *Name);
        InProgress.insert(Key);
        ExpressionNames.push_back(Name);
        const int32 Result = Compile();
        ExpressionNames.pop_back();
        InProgress.erase(Key);
        // Stored only now because the chunk index is not known until Compile returns.
        Cache[Key] = Result;
        return Result;
    }

    EMaterialValueType GetType(int32 Code) override
    {
        return Valid(Code) ? Chunks[size_t(Code)].Type : MCT_Unknown;
    }

    int32 ForceCast(int32 Code, EMaterialValueType DestType) override
    {
        // Invalid input passes on silently, here and in the operations below: the error was
        // reported where the -1 arose, and a second message would hide the cause.
        if (!Valid(Code))
            return INDEX_NONE;
        const EMaterialValueType Src = GetType(Code);
        if (Src == DestType)
            return Code;
        // MCT_Float covers the bits 1, 2, 4 and 8. A texture (16) and an unknown type (0) share
        // none of them, so both are refused.
        if (!(Src & MCT_Float) || !(DestType & MCT_Float))
            return Errorf(TEXT("cannot cast %hs to %hs"), GetMaterialValueTypeGlsl(Src),
                          GetMaterialValueTypeGlsl(DestType));
        const uint32 From = GetNumComponents(Src), To = GetNumComponents(DestType);
        const std::string Dest = GetMaterialValueTypeGlsl(DestType);
        std::string Code2;
        // Three ways by component count. A scalar is repeated, "vec3(x)"; a wider value loses its
        // last components, a float4 to float2 giving ".xy"; a narrower vector is filled with
        // zeros, a float2 to float4 giving "vec4(Local3, 0.0, 0.0)".
        if (From == 1)
            Code2 = Dest + "(" + Ref(Code) + ")";
        else if (From > To)
            Code2 = Ref(Code) + "." + std::string("xyzw").substr(0, To);
        else
        {
            Code2 = Dest + "(" + Ref(Code);
            for (uint32 I = From; I < To; ++I)
                Code2 += ", 0.0";
            Code2 += ")";
        }
        return AddChunk(DestType, Code2, false, Depth(Code));
    }

    int32 Constant(float X) override { return ConstantN({X}); }
    int32 Constant2(float X, float Y) override { return ConstantN({X, Y}); }
    int32 Constant3(float X, float Y, float Z) override { return ConstantN({X, Y, Z}); }
    int32 Constant4(float X, float Y, float Z, float W) override { return ConstantN({X, Y, Z, W}); }

    int32 VectorParameter(FName ParameterName, const FLinearColor& DefaultValue) override
    {
        return UniformVector(
            std::make_unique<FMaterialUniformExpressionVectorParameter>(ParameterName, DefaultValue),
            MCT_Float4, "");
    }
    int32 ScalarParameter(FName ParameterName, float DefaultValue) override
    {
        // Numeric uniforms are all declared as vec4, so a scalar is read from the first component.
        return UniformVector(
            std::make_unique<FMaterialUniformExpressionScalarParameter>(ParameterName, DefaultValue),
            MCT_Float1, ".x");
    }
    int32 GameTime() override
    {
        // Time expressions are identical to each other, so repeated calls refer to the same
        // uniform.
        return UniformVector(std::make_unique<FMaterialUniformExpressionTime>(), MCT_Float1, ".x");
    }
    int32 RealTime() override
    {
        return UniformVector(std::make_unique<FMaterialUniformExpressionRealTime>(), MCT_Float1, ".x");
    }

    int32 Texture(const FTexture* InTexture) override
    {
        return UniformTexture(std::make_unique<FMaterialUniformExpressionTexture>(InTexture));
    }
    int32 TextureParameter(FName ParameterName, const FTexture* DefaultValue) override
    {
        return UniformTexture(
            std::make_unique<FMaterialUniformExpressionTextureParameter>(ParameterName, DefaultValue));
    }
    int32 TextureCoordinate(uint32 CoordinateIndex) override
    {
        if (CoordinateIndex >= MaxTextureCoordinates)
            return Errorf(TEXT("texture coordinate %u of at most %u"), CoordinateIndex,
                          MaxTextureCoordinates - 1);
        return AddChunk(MCT_Float2, "Parameters.TexCoords[" + std::to_string(CoordinateIndex) + "]", true, 0);
    }
    int32 TextureSample(int32 InTexture, int32 Coordinate) override
    {
        if (!Valid(InTexture) || !Valid(Coordinate))
            return INDEX_NONE;
        // Checked before the coordinate is cast, so that a wrong first input is reported as such.
        if (GetType(InTexture) != MCT_Texture2D)
            return Error(TEXT("sampling something that is not a texture"));
        const int32 UV = CastCoordinate(Coordinate);
        if (UV == INDEX_NONE)
            return INDEX_NONE;
        // A sample lies one step deeper than its coordinate. With interpolated coordinates the
        // depth is 1; a texture whose coordinate is computed from that sample has depth 2.
        return AddChunk(MCT_Float4, "texture(" + Ref(InTexture) + ", " + Ref(UV) + ")", false, Depth(UV) + 1);
    }
    int32 VertexColor() override { return AddChunk(MCT_Float4, "Parameters.VertexColor", true, 0); }
    int32 SceneTextureSample(int32 Coordinate) override
    {
        // For the scene samples INDEX_NONE is a request for the pixel's own position, not a
        // failure passed on. A caller whose connected coordinate failed has to stop by itself.
        return SceneSample(Coordinate, "SceneColorTexture", MCT_Float4, "", Out.bUsesSceneColor);
    }
    int32 SceneDepth(int32 Coordinate) override
    {
        return SceneSample(Coordinate, "SceneDepthTexture", MCT_Float1, ".r", Out.bUsesSceneDepth);
    }
    int32 ScenePixelToUV(int32 Pixel) override
    {
        if (!Valid(Pixel))
            return INDEX_NONE;
        const int32 XY = CastCoordinate(Pixel);
        if (XY == INDEX_NONE)
            return INDEX_NONE;
        // Counts as one level of dependency, just as a sample does.
        return AddChunk(MCT_Float2, "ScenePixelToUV(" + Ref(XY) + ")", false, Depth(XY) + 1);
    }
    int32 ScreenPosition() override { return AddChunk(MCT_Float4, "Parameters.ScreenPosition", true, 0); }
    int32 CameraVector() override { return AddChunk(MCT_Float3, "Parameters.CameraVector", true, 0); }

    int32 Add(int32 A, int32 B) override { return BinaryOp(A, B, "+"); }
    int32 Sub(int32 A, int32 B) override { return BinaryOp(A, B, "-"); }
    int32 Mul(int32 A, int32 B) override { return BinaryOp(A, B, "*"); }
    int32 Div(int32 A, int32 B) override { return BinaryOp(A, B, "/"); }
    int32 Dot(int32 A, int32 B) override
    {
        const EMaterialValueType T = ArithmeticType(A, B);
        if (T == MCT_Unknown)
            return INDEX_NONE;
        // GLSL's dot needs two operands of one type, so a scalar beside a float3 is written as
        // "vec3(x)". The result is a scalar whatever the inputs are.
        return AddChunk(MCT_Float1, "dot(" + Cast(A, T) + ", " + Cast(B, T) + ")", false, Depth(A, B));
    }
    int32 Cross(int32 A, int32 B) override
    {
        if (!Valid(A) || !Valid(B))
            return INDEX_NONE;
        if (!(GetType(A) & MCT_Float) || !(GetType(B) & MCT_Float))
            return Error(TEXT("cross of a texture"));
        // Cross exists only for vec3 in GLSL, so the result type is fixed and does not depend on
        // what the operands combine to.
        return AddChunk(MCT_Float3, "cross(" + Cast(A, MCT_Float3) + ", " + Cast(B, MCT_Float3) + ")", false,
                        Depth(A, B));
    }
    int32 Power(int32 Base, int32 Exponent) override { return Function2("pow", Base, Exponent); }
    int32 SquareRoot(int32 X) override { return Function1("sqrt", X); }
    int32 Abs(int32 X) override { return Function1("abs", X); }
    int32 Sine(int32 X) override { return Function1("sin", X); }
    int32 Cosine(int32 X) override { return Function1("cos", X); }
    int32 Floor(int32 X) override { return Function1("floor", X); }
    int32 Ceil(int32 X) override { return Function1("ceil", X); }
    int32 Frac(int32 X) override { return Function1("fract", X); }
    int32 Clamp(int32 X, int32 A, int32 B) override
    {
        if (!Valid(X) || !Valid(A) || !Valid(B))
            return INDEX_NONE;
        // Each bound is checked against X, which also reports the pair that does not fit.
        const EMaterialValueType T = ArithmeticType(X, A);
        if (T == MCT_Unknown || ArithmeticType(X, B) == MCT_Unknown)
            return INDEX_NONE;
        // A vector X sets the result type and scalar bounds are widened to it. A scalar X takes
        // the type of the bounds: a float1 clamped between a float3 and a float1 gives a float3.
        // Bounds of float2 and float3 both fit a scalar X but not each other, which this call
        // reports.
        const EMaterialValueType R = GetType(X) == MCT_Float1 ? ArithmeticType(A, B) : GetType(X);
        if (R == MCT_Unknown)
            return INDEX_NONE;
        return AddChunk(R, "clamp(" + Cast(X, R) + ", " + Cast(A, R) + ", " + Cast(B, R) + ")", false,
                        std::max(Depth(X), Depth(A, B)));
    }
    int32 Min(int32 A, int32 B) override { return Function2("min", A, B); }
    int32 Max(int32 A, int32 B) override { return Function2("max", A, B); }
    int32 OneMinus(int32 X) override
    {
        if (!Valid(X))
            return INDEX_NONE;
        if (!(GetType(X) & MCT_Float))
            return Error(TEXT("one minus a texture"));
        // GLSL subtracts a vector from a scalar component by component, so the 1.0 needs no cast.
        return AddChunk(GetType(X), "(1.0 - " + Ref(X) + ")", false, Depth(X));
    }
    int32 Desaturation(int32 Color, const FLinearColor& L) override
    {
        if (!Valid(Color))
            return INDEX_NONE;
        if (!(GetType(Color) & MCT_Float))
            return Error(TEXT("desaturating a texture"));
        // The answer is the weighted sum alone, as one float; L.A is not used. With weights 0.3,
        // 0.59 and 0.11, white gives 1.0.
        return AddChunk(MCT_Float1,
                        "dot(" + Cast(Color, MCT_Float3) + ", vec3(" + FloatLiteral(L.R) + ", " +
                            FloatLiteral(L.G) + ", " + FloatLiteral(L.B) + "))",
                        false, Depth(Color));
    }
    int32 ComponentMask(int32 Vector, bool R, bool G, bool B, bool A) override
    {
        if (!Valid(Vector))
            return INDEX_NONE;
        const EMaterialValueType T = GetType(Vector);
        if (!(T & MCT_Float))
            return Error(TEXT("masking a texture"));
        const uint32 Have = GetNumComponents(T);
        const bool Want[4] = {R, G, B, A};
        std::string Swizzle;
        // Components come out in the order R, G, B, A. Taking R and B of a float4 gives ".xz" and
        // a float2.
        for (uint32 I = 0; I < 4; ++I)
        {
            if (!Want[I])
                continue;
            // A component that the input lacks is an error and is not filled with zero.
            if (I >= Have)
                return Errorf(TEXT("mask takes component %c of a %hs"), "RGBA"[I],
                              GetMaterialValueTypeGlsl(T));
            Swizzle += "xyzw"[I];
        }
        // An empty mask would leave a bare dot in the code and a chunk of unknown type.
        if (Swizzle.empty())
            return Error(TEXT("mask takes no component"));
        // A float1 is a GLSL float: it has no swizzle.
        const std::string Code = Have == 1 ? Ref(Vector) : Ref(Vector) + "." + Swizzle;
        return AddChunk(FloatTypeOf(uint32(Swizzle.size())), Code, false, Depth(Vector));
    }
    int32 AppendVector(int32 A, int32 B) override
    {
        if (!Valid(A) || !Valid(B))
            return INDEX_NONE;
        if (!(GetType(A) & MCT_Float) || !(GetType(B) & MCT_Float))
            return Error(TEXT("appending a texture"));
        const uint32 N = GetNumComponents(GetType(A)) + GetNumComponents(GetType(B));
        // GLSL has no vector wider than four components, and FloatTypeOf has no type for such a
        // count. A float2 with a float1 gives "vec3(Local1, Local2)", a float3 with a float2 stops
        // here.
        if (N > 4)
            return Errorf(TEXT("appending %hs and %hs makes %u components"),
                          GetMaterialValueTypeGlsl(GetType(A)), GetMaterialValueTypeGlsl(GetType(B)), N);
        const EMaterialValueType T = FloatTypeOf(N);
        return AddChunk(T, std::string(GetMaterialValueTypeGlsl(T)) + "(" + Ref(A) + ", " + Ref(B) + ")",
                        false, Depth(A, B));
    }
    int32 If(int32 A, int32 B, int32 AGreaterThanB, int32 AEqualsB, int32 ALessThanB) override
    {
        // AEqualsB alone may be INDEX_NONE, meaning that equal values take the ALessThanB branch.
        if (!Valid(A) || !Valid(B) || !Valid(AGreaterThanB) || !Valid(ALessThanB) ||
            (AEqualsB != INDEX_NONE && !Valid(AEqualsB)))
            return INDEX_NONE;
        if (GetType(A) != MCT_Float1 || GetType(B) != MCT_Float1)
            return Error(TEXT("If compares scalars only"));
        EMaterialValueType T = ArithmeticType(AGreaterThanB, ALessThanB);
        // The equal branch can widen the result. With two scalar branches and a float3 for
        // equality, T goes from float1 to float3 and the scalars are cast to vec3.
        if (T != MCT_Unknown && AEqualsB != INDEX_NONE)
            T = ArithmeticType(AEqualsB, AGreaterThanB) == MCT_Unknown ? MCT_Unknown
                                                                       : WiderOf(T, GetType(AEqualsB));
        if (T == MCT_Unknown)
            return INDEX_NONE;
        // Both sides of GLSL's ?: must have the same type, hence the casts to T.
        const std::string Less = Cast(ALessThanB, T);
        const std::string Equal = AEqualsB != INDEX_NONE ? Cast(AEqualsB, T) : Less;
        const std::string Code = "((" + Ref(A) + " > " + Ref(B) + ") ? " + Cast(AGreaterThanB, T) + " : ((" +
                                 Ref(A) + " == " + Ref(B) + ") ? " + Equal + " : " + Less + "))";
        // All inputs count toward the depth, whichever branch is chosen, because computed operands
        // are locals evaluated before the comparison.
        int32 D = std::max(Depth(A, B), Depth(AGreaterThanB, ALessThanB));
        if (AEqualsB != INDEX_NONE)
            D = std::max(D, Depth(AEqualsB));
        return AddChunk(T, Code, false, D);
    }
    int32 Lerp(int32 X, int32 Y, int32 A) override
    {
        if (!Valid(X) || !Valid(Y) || !Valid(A))
            return INDEX_NONE;
        const EMaterialValueType T = ArithmeticType(X, Y);
        if (T == MCT_Unknown)
            return INDEX_NONE;
        const EMaterialValueType AT = GetType(A);
        // GLSL's mix takes an alpha that is a float or has the type of the values. A vector alpha
        // on scalar values is therefore refused; it does not widen them.
        if (AT != MCT_Float1 && AT != T)
            return Errorf(TEXT("lerp alpha of %hs for values of %hs"), GetMaterialValueTypeGlsl(AT),
                          GetMaterialValueTypeGlsl(T));
        return AddChunk(T, "mix(" + Cast(X, T) + ", " + Cast(Y, T) + ", " + Ref(A) + ")", false,
                        std::max(Depth(X, Y), Depth(A)));
    }
    int32 GetVFXStatus(int32 Flag, int32 FresnelColor, int32 FresnelExponent, int32 Normal, int32 StatusColor,
                       int32 ClampMin, int32 Percent) override
    {
        // The head already holds the camera vector as first argument, so Intrinsic puts a comma
        // before each input.
        return Intrinsic("GetVFXStatus(Parameters.TangentCameraVector", {{Flag, MCT_Float1},
                                                                         {FresnelColor, MCT_Float3},
                                                                         {FresnelExponent, MCT_Float1},
                                                                         {Normal, MCT_Float3},
                                                                         {StatusColor, MCT_Float3},
                                                                         {ClampMin, MCT_Float1},
                                                                         {Percent, MCT_Float1}});
    }
    int32 GetVFXBGColor(int32 Flag, int32 AddColor, int32 MulColor, int32 InputColor) override
    {
        return Intrinsic(
            "GetVFXBGColor(",
            {{Flag, MCT_Float1}, {AddColor, MCT_Float3}, {MulColor, MCT_Float3}, {InputColor, MCT_Float3}});
    }
    int32 DepthBiasedAlpha(int32 Alpha, int32 Bias, int32 BiasScale) override
    {
        // The sample is hidden inside the called function, so nothing else records it. These flags
        // get SceneDepthTexture declared and MaterialDepthBias.glsl included, and the last
        // argument below counts the sample as one more level of depth.
        Out.bUsesSceneDepth = Out.bUsesDepthBias = true;
        return Intrinsic("DepthBiasedAlpha(Parameters",
                         {{Alpha, MCT_Float1}, {Bias, MCT_Float1}, {BiasScale, MCT_Float1}}, MCT_Float1, 1);
    }
    int32 DepthBiasedBlend(int32 Color, int32 Bias, int32 BiasScale) override
    {
        // The blend mixes with the scene colour too, so that sampler has to be declared as well.
        Out.bUsesSceneColor = Out.bUsesSceneDepth = Out.bUsesDepthBias = true;
        return Intrinsic("DepthBiasedBlend(Parameters",
                         {{Color, MCT_Float3}, {Bias, MCT_Float1}, {BiasScale, MCT_Float1}}, MCT_Float3, 1);
    }
    int32 PixelDepth() override { return AddChunk(MCT_Float1, "GetPixelDepth(Parameters)", true, 0); }

private:
    // A call of Head with each input cast to its type ("Head,a,b)" when Head
    // already holds an argument, "Head(a,b)" otherwise); its depth is the
    // deepest input's plus the samples the call takes itself.
    int32 Intrinsic(const std::string& Head,
                    std::initializer_list<std::pair<int32, EMaterialValueType>> Inputs,
                    EMaterialValueType Result = MCT_Float3, int32 OwnSamples = 0)
    {
        std::string Code = Head;
        // An open bracket at the end of Head means that no argument has been written yet, which
        // decides whether the first input needs a comma.
        bool bFirst = Head.back() == '(';
        int32 D = 0;
        for (const auto& [Input, Type] : Inputs)
        {
            if (!Valid(Input))
                return INDEX_NONE;
            // The part of Head before the bracket is the function's name, which is all the message
            // should show.
            if (!(GetType(Input) & MCT_Float))
                return Errorf(TEXT("%hs of a texture"), Head.substr(0, Head.find('(')).c_str());
            Code += (bFirst ? "" : ",") + Cast(Input, Type);
            bFirst = false;
            D = std::max(D, Depth(Input));
        }
        return AddChunk(Result, Code + ")", false, D + OwnSamples);
    }

    // Tests the range only, which is enough while codes stay within the property that made them.
    bool Valid(int32 Code) const { return Code >= 0 && size_t(Code) < Chunks.size(); }
    // An invalid code counts as depth 0.
    int32 Depth(int32 Code) const { return Valid(Code) ? Chunks[size_t(Code)].Depth : 0; }
    int32 Depth(int32 A, int32 B) const { return std::max(Depth(A), Depth(B)); }

    // Code has to be valid, since the index is not checked here. The name formed for a local must
    // match the one Translate declares.
    std::string Ref(int32 Code) const
    {
        const FChunk& C = Chunks[size_t(Code)];
        return C.bInline ? C.Code : "Local" + std::to_string(Code);
    }

    int32 AddChunk(EMaterialValueType Type, std::string Code, bool bInline, int32 InDepth)
    {
        Chunks.push_back({std::move(Code), Type, bInline, InDepth});
        return int32(Chunks.size()) - 1;
    }

    int32 ConstantN(std::initializer_list<float> Values)
    {
        // Infinity and NaN would be printed as words that are not GLSL literals.
        for (float V : Values)
            if (!std::isfinite(V))
                return Error(TEXT("a constant that is not a finite number"));
        const EMaterialValueType T = FloatTypeOf(uint32(Values.size()));
        std::string Code;
        for (float V : Values)
            Code += (Code.empty() ? "" : ", ") + FloatLiteral(V);
        // A single value stays a bare literal such as "15.0"; three values of 0.5 become
        // "vec3(0.5, 0.5, 0.5)".
        if (Values.size() > 1)
            Code = std::string(GetMaterialValueTypeGlsl(T)) + "(" + Code + ")";
        return AddChunk(T, Code, true, 0);
    }

    // The index of an identical expression in List, adding this one when none is.
    static size_t FindOrAddUniform(TArray<std::unique_ptr<FMaterialUniformExpression>>& List,
                                   std::unique_ptr<FMaterialUniformExpression> Expression)
    {
        // The position in the list becomes the number in the uniform's name, so entries are only
        // added at the end, never moved or removed. When a match is found, the new expression is
        // destroyed on return.
        for (size_t I = 0; I < List.size(); ++I)
            if (List[I]->IsIdentical(Expression.get()))
                return I;
        List.push_back(std::move(Expression));
        return List.size() - 1;
    }

    int32 UniformVector(std::unique_ptr<FMaterialUniformExpression> Expression, EMaterialValueType Type,
                        const char* Swizzle)
    {
        const size_t Index = FindOrAddUniform(Out.UniformVectorExpressions, std::move(Expression));
        return AddChunk(Type, "MaterialVector_" + std::to_string(Index) + Swizzle, true, 0);
    }

    int32 UniformTexture(std::unique_ptr<FMaterialUniformExpression> Expression)
    {
        const size_t Index = FindOrAddUniform(Out.UniformTextureExpressions, std::move(Expression));
        // A sampler has to be inline, because GLSL allows no local variables of sampler type.
        return AddChunk(MCT_Texture2D, "MaterialTexture_" + std::to_string(Index), true, 0);
    }

    int32 CastCoordinate(int32 Coordinate)
    {
        const EMaterialValueType T = GetType(Coordinate);
        if (!(T & MCT_Float))
            return Error(TEXT("texture coordinates that are not numbers"));
        // A scalar is refused although ForceCast could repeat it into both axes. Wider coordinates
        // keep their first two components.
        return T == MCT_Float1 ? Errorf(TEXT("texture coordinates of one component"))
                               : ForceCast(Coordinate, MCT_Float2);
    }

    int32 ScreenUV(int32 Coordinate)
    {
        // No input chunk is involved, so the depth is 0 and a sample taken there has depth 1.
        if (Coordinate == INDEX_NONE)
            return AddChunk(MCT_Float2, "GetScreenUV(Parameters)", true, 0);
        if (!Valid(Coordinate))
            return INDEX_NONE;
        return CastCoordinate(Coordinate);
    }

    // A sample of a scene texture at a screen UV (the pixel's own when -1).
    int32 SceneSample(int32 Coordinate, const char* Sampler, EMaterialValueType Type, const char* Swizzle,
                      bool& bUses)
    {
        const int32 UV = ScreenUV(Coordinate);
        if (UV == INDEX_NONE)
            return INDEX_NONE;
        // Set only once the coordinate is known to be good. MakeMaterialCode declares the sampler
        // when the flag is set.
        bUses = true;
        return AddChunk(Type, std::string("texture(") + Sampler + ", " + Ref(UV) + ")" + Swizzle, false,
                        Depth(UV) + 1);
    }

    static EMaterialValueType WiderOf(EMaterialValueType A, EMaterialValueType B)
    {
        return GetNumComponents(A) >= GetNumComponents(B) ? A : B;
    }

    // The type two operands combine to: equal types, or a scalar with anything.
    EMaterialValueType ArithmeticType(int32 A, int32 B)
    {
        // MCT_Unknown tells the caller to give up. Invalid operands add no message; the two cases
        // below report their own.
        if (!Valid(A) || !Valid(B))
            return MCT_Unknown;
        const EMaterialValueType TA = GetType(A), TB = GetType(B);
        // Has to come before the equality test, or two textures would count as matching operands.
        if (!(TA & MCT_Float) || !(TB & MCT_Float))
        {
            Error(TEXT("arithmetic on a texture"));
            return MCT_Unknown;
        }
        // A float3 with a float1 gives float3 and a float1 with a float2 gives float2, while a
        // float2 with a float3 is an error.
        if (TA == TB || TB == MCT_Float1)
            return TA;
        if (TA == MCT_Float1)
            return TB;
        Errorf(TEXT("cannot combine %hs and %hs"), GetMaterialValueTypeGlsl(TA),
               GetMaterialValueTypeGlsl(TB));
        return MCT_Unknown;
    }

    // Gives text for use inside a larger expression. Unlike ForceCast it adds no chunk, so the
    // caller has to account for the depth of Code.
    std::string Cast(int32 Code, EMaterialValueType Type)
    {
        if (GetType(Code) == Type)
            return Ref(Code);
        return std::string(GetMaterialValueTypeGlsl(Type)) + "(" + Ref(Code) + ")";
    }

    int32 BinaryOp(int32 A, int32 B, const char* Op)
    {
        const EMaterialValueType T = ArithmeticType(A, B);
        if (T == MCT_Unknown)
            return INDEX_NONE;
        // GLSL operators apply a scalar to each component of a vector, so no cast is needed. The
        // spaces around the operator matter: subtracting the constant -2 gives "- -2.0", which
        // without them would read as a decrement.
        return AddChunk(T, "(" + Ref(A) + " " + Op + " " + Ref(B) + ")", false, Depth(A, B));
    }

    int32 Function1(const char* Name, int32 X)
    {
        if (!Valid(X))
            return INDEX_NONE;
        if (!(GetType(X) & MCT_Float))
            return Errorf(TEXT("%hs of a texture"), Name);
        // These functions work on each component, so the input's type is also the result's.
        return AddChunk(GetType(X), std::string(Name) + "(" + Ref(X) + ")", false, Depth(X));
    }

    int32 Function2(const char* Name, int32 A, int32 B)
    {
        const EMaterialValueType T = ArithmeticType(A, B);
        if (T == MCT_Unknown)
            return INDEX_NONE;
        // Both operands are cast because GLSL does not offer every mix of vector and scalar: pow
        // of a vec3 with a float exponent, for one, has no overload.
        return AddChunk(T, std::string(Name) + "(" + Cast(A, T) + ", " + Cast(B, T) + ")", false,
                        Depth(A, B));
    }

    // Call only after every property has compiled. GLSL needs names declared before use, so
    // uniforms and samplers come first, then the include, then the functions. The numbering
    // repeats the list indices that UniformVector and UniformTexture put into the chunks.
    std::string MakeMaterialCode() const
    {
        std::string Code = "#include \"MaterialTemplate.glsl\"\n";
        for (size_t I = 0; I < Out.UniformVectorExpressions.size(); ++I)
            Code += "uniform vec4 MaterialVector_" + std::to_string(I) + ";\n";
        for (size_t I = 0; I < Out.UniformTextureExpressions.size(); ++I)
            Code += "uniform sampler2D MaterialTexture_" + std::to_string(I) + ";\n";
        if (Out.bUsesSceneColor)
            Code += "uniform sampler2D SceneColorTexture;\n";
        if (Out.bUsesSceneDepth)
            Code += "uniform sampler2D SceneDepthTexture;\n";
        if (Out.bUsesDepthBias)
            Code += "#include \"MaterialDepthBias.glsl\"\n";
        // For the default material's diffuse colour there are no locals, and the body of
        // GetMaterialDiffuseColor is just "return vec3(0.5, 0.5, 0.5);".
        for (uint8 P = 0; P < MP_MAX; ++P)
            Code += std::string(GetMaterialValueTypeGlsl(PropertyInfos[P].Type)) + " " +
                    PropertyInfos[P].Function + "(FMaterialPixelParameters Parameters)\n{\n" +
                    Out.PropertyLocals[P] + "    return " + Out.PropertyCode[P] + ";\n}\n";
        return Code;
    }

    // The three references are borrowed, so the objects behind them have to outlive the
    // translator.
    const FMaterial& Material;
    FMaterialCompilationOutput& Out;
    TArray<FString>& Errors;
    // Kept for Error, which names the property when no expression is being compiled.
    EMaterialProperty Property = MP_EmissiveColor;
    TArray<FChunk> Chunks;
    // Finished expressions and their chunk index, or -1. A key moves here from InProgress when its
    // Compile returns.
    std::map<const void*, int32> Cache;
    std::set<const void*> InProgress;
    // A stack: each nested CallExpression pushes its name and pops it when done.
    TArray<FString> ExpressionNames;
};
} // namespace

bool CompileMaterialCode(const FMaterial& Material, FMaterialCompilationOutput& Out,
                         TArray<FString>& OutErrors)
{
    // Made for this one call, so the borrowed references cannot outlive the caller's objects.
    // OutErrors keeps what it held before.
    FGlslMaterialTranslator Translator(Material, Out, OutErrors);
    return Translator.Translate();
}

int32 CompilePropertyDefault(EMaterialProperty Property, FMaterialCompiler* Compiler)
{
    // Has to precede the table access, which has no entry at MP_MAX or beyond.
    if (Property >= MP_MAX)
        return Compiler->Error(TEXT("unknown material property"));
    const FPropertyInfo& P = PropertyInfos[Property];
    // The constant made has exactly the type in the table, so the cast in Translate leaves it
    // unchanged. Distortion gives "vec2(0.0, 0.0)", the normal "vec3(0.0, 0.0, 1.0)". The last
    // case serves float3, the widest type in the table.
    switch (GetNumComponents(P.Type))
    {
        case 1:
            return Compiler->Constant(P.Default[0]);
        case 2:
            return Compiler->Constant2(P.Default[0], P.Default[1]);
        default:
            return Compiler->Constant3(P.Default[0], P.Default[1], P.Default[2]);
    }
}
