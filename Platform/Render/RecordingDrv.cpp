/*
 * Implements a render interface that draws nothing and writes its calls as text lines instead.
 * Creation calls build plain resource objects tagged with a handle such as VB1, and later lines
 * refer to resources by that handle. NewHandle numbers the resources, F and the name tables format
 * the text, and Log appends it to Lines; numbering and appending each take the same lock.
 * Resources log their own release through a pointer back to the recorder, guarded by a shared flag
 * that the recorder clears when it is destroyed. SetBoundShaderState has to come before
 * SetShaderParameter if parameter lines are to carry names, because those come from the bound
 * state's map.
 */
#include "Platform/Render/RecordingRHI.h"

#include "Platform/Render/ImageFile.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdlib>
#include <memory>
#include <cstdio>
#include <string>

namespace
{
// What every recorded resource keeps: its handle and who to tell when it goes.
struct FRecordedPart
{
    // Kind plus a running number, such as TX3, or the fixed BB for the back buffer.
    std::string Handle;
    // Plain pointer that doesn't keep the recorder alive, so it may be followed only after
    // OwnerAlive has been checked.
    FRecordingRHI* Owner = nullptr;
    // Stays empty for the back buffer, which therefore goes away without a Release line.
    std::weak_ptr<bool> OwnerAlive;
};

// Joins a render resource type with the recording data. Having FRecordedPart as a second base lets
// RecordingHandleOf reach the handle from a plain FRHIResource pointer, whatever TBase is.
template <class TBase> class TRecorded final : public TBase, public FRecordedPart
{
public:
    // A resource may outlive its recorder. The lock fails once the shared flag is gone, and the
    // flag's value covers the time when the recorder's destructor has run but its members are
    // still being torn down.
    ~TRecorded() override
    {
        if (auto Alive = OwnerAlive.lock(); Alive && *Alive)
            Owner->LogRelease(Handle);
    }
};

// The attribute makes the compiler check the arguments against the format string, which matters
// because a wrong type passed through the ellipsis is undefined behaviour.
std::string F(const char* Fmt, ...) __attribute__((format(printf, 1, 2)));
// Formats into a fixed buffer, so a result is cut at 511 characters. Lines that can grow long are
// put together from several calls. The result is a copy, so callers may pass c_str() of
// temporaries, which live until the whole call expression ends.
std::string F(const char* Fmt, ...)
{
    char Buffer[512];
    va_list Args;
    va_start(Args, Fmt);
    std::vsnprintf(Buffer, sizeof(Buffer), Fmt, Args);
    va_end(Args);
    return Buffer;
}

std::string Name(const TCHAR* Text)
{
    return FString(Text).ToUtf8();
}

// %g keeps six significant digits and drops trailing zeros: 1.0f gives 1, 0.1f gives 0.1 and
// 1234567 gives 1.23457e+06. Values that differ only beyond those digits look the same in the log.
std::string Float(float V)
{
    return F("%g", double(V));
}

// In this and the following tables the position of a name is the numeric code it stands for, so
// the order must match the enum whose values are looked up here.
constexpr const char* GCompareNames[] = {"Less",  "LessEqual", "Greater", "GreaterEqual",
                                         "Equal", "NotEqual",  "Never",   "Always"};
constexpr const char* GBlendOpNames[] = {"Add", "Subtract", "Min", "Max", "ReverseSubtract"};
constexpr const char* GBlendFactorNames[] = {"Zero",      "One",         "SrcColor",  "InvSrcColor",
                                             "SrcAlpha",  "InvSrcAlpha", "DestAlpha", "InvDestAlpha",
                                             "DestColor", "InvDestColor"};
constexpr const char* GFillNames[] = {"Point", "Wireframe", "Solid"};
constexpr const char* GCullNames[] = {"None", "CW", "CCW"};
constexpr const char* GFilterNames[] = {"Point", "Bilinear", "Trilinear", "AnisotropicPoint"};
constexpr const char* GAddressNames[] = {"Wrap", "Clamp", "Mirror"};

// The table size is deduced from the array, so adding a name needs no other change. A code past
// the end gives a question mark instead of an out-of-range read: with the eight compare names, 7
// gives Always and 8 gives "?".
template <size_t N> const char* At(const char* const (&Table)[N], uint8 Code)
{
    return Code < N ? Table[Code] : "?";
}

// Indexes both GKindNames and the recorder's Counters. A new kind goes before K_Count, with its
// name at the same position in GKindNames.
enum EKind : uint8
{
    K_BS,
    K_DS,
    K_RS,
    K_SS,
    K_VB,
    K_IB,
    K_VD,
    K_VS,
    K_PS,
    K_BSS,
    K_TX,
    K_SF,
    K_Count
};
constexpr const char* GKindNames[K_Count] = {"BS", "DS", "RS", "SS",  "VB", "IB",
                                             "VD", "VS", "PS", "BSS", "TX", "SF"};

// Linear search by text; the string_view makes the comparison look at characters instead of
// pointers. Gives -1 for a kind that isn't in the table.
int KindIndex(const char* Kind)
{
    for (int I = 0; I < K_Count; ++I)
        if (std::string_view(GKindNames[I]) == Kind)
            return I;
    return -1;
}

// The recorded shaders keep their source for the parameter maps.
class FRecordedVertexShader : public FRHIVertexShader
{
public:
    std::string Source;
};
class FRecordedPixelShader : public FRHIPixelShader
{
public:
    std::string Source;
};
} // namespace

// Turns any resource pointer into its text for the log. Null is an accepted argument and reads as
// "null", so unbinding something shows up in the recording.
std::string RecordingHandleOf(const FRHIResource* Resource)
{
    if (!Resource)
        return "null";
    // A cast across to the second base, which works at run time on the real object type. It yields
    // null for a resource that this recorder's classes did not create, and that one is logged as
    // "?".
    if (const auto* Part = dynamic_cast<const FRecordedPart*>(Resource))
        return Part->Handle;
    return "?";
}

// Finds uniform declarations by scanning the text, without compiling it. A declaration yields at
// most one entry, and one whose type isn't in the table yields none and uses up no location. For
// "uniform mediump vec4 Tint[4];" the words are mediump, vec4, Tint and 4, giving Tint with 16 * 4
// = 64 bytes.
TArray<FShaderParameterInfo> ParseGlslUniforms(std::string_view Source)
{
    // Sizes of the GLSL types a uniform can have.
    static constexpr std::pair<std::string_view, uint32> Types[] = {
        {"float", 4},  {"vec2", 8},      {"vec3", 12},       {"vec4", 16},    {"int", 4},   {"ivec2", 8},
        {"ivec3", 12}, {"ivec4", 16},    {"uint", 4},        {"bool", 4},     {"mat2", 16}, {"mat3", 36},
        {"mat4", 64},  {"sampler2D", 0}, {"samplerCube", 0}, {"sampler3D", 0}};
    TArray<FShaderParameterInfo> Out;
    auto IsWordChar = [](char C) { return std::isalnum(uint8(C)) || C == '_'; };
    size_t Pos = 0;
    while ((Pos = Source.find("uniform", Pos)) != std::string_view::npos)
    {
        // Together with the check after the keyword this accepts only the whole word, so names
        // such as "uniforms" or "my_uniform" are passed over.
        const bool bStart = Pos == 0 || !IsWordChar(Source[Pos - 1]);
        // Steps over the seven letters of the keyword before any continue, so the search moves
        // forward even when the match is rejected.
        Pos += 7;
        if (!bStart || Pos >= Source.size() || IsWordChar(Source[Pos]))
            continue;
        const size_t End = Source.find(';', Pos);
        // Without a closing semicolon the declaration is incomplete, and no later one could be
        // complete either, so the scan ends with what was found so far.
        if (End == std::string_view::npos)
            break;
        std::string_view Decl = Source.substr(Pos, End - Pos);
        // Words of the declaration: [precision] type name [ '[' count ']' ]
        TArray<std::string_view> Words;
        // Splits on everything that isn't a letter, digit or underscore, which makes spaces and
        // brackets plain separators; an array count thus becomes a word of its own.
        for (size_t I = 0; I < Decl.size();)
        {
            if (!IsWordChar(Decl[I]))
            {
                ++I;
                continue;
            }
            size_t J = I;
            while (J < Decl.size() && IsWordChar(Decl[J]))
                ++J;
            Words.push_back(Decl.substr(I, J - I));
            I = J;
        }
        Pos = End + 1;
        // Tries each word as the type, which skips a leading precision word. The bound leaves room
        // for the name that must follow the type.
        for (size_t W = 0; W + 1 < Words.size(); ++W)
        {
            for (const auto& [Type, Size] : Types)
            {
                if (Words[W] != Type)
                    continue;
                uint32 Count = 1;
                // A third word is read as the array count. Text that isn't a number makes atoi
                // return 0, which is raised to 1, so the size is that of a single element.
                if (W + 2 < Words.size())
                    Count = uint32(std::max(1, std::atoi(std::string(Words[W + 2]).c_str())));
                FShaderParameterInfo Info;
                Info.Name = FString::FromUtf8(Words[W + 1]);
                // Index among the uniforms found in this text. CreateBoundShaderState numbers them
                // again after dropping duplicates.
                Info.Location = int32(Out.size());
                Info.NumBytes = Size * Count;
                // Samplers are the table entries of size 0, so their NumBytes stays 0 whatever the
                // array count is.
                Info.bSampler = Size == 0;
                Out.push_back(Info);
                // Ends the loop over the words as well, since break leaves only the search through
                // the types.
                W = Words.size();
                break;
            }
        }
    }
    return Out;
}

// Counters get one zeroed slot per kind. The back buffer is built directly instead of through
// MakeRecorded, so it takes no number from the SF counter, writes no creation line and has no
// owner to report its release to.
FRecordingRHI::FRecordingRHI(uint32 BackBufferSizeX, uint32 BackBufferSizeY)
    : Counters(K_Count, 0), Alive(std::make_shared<bool>(true))
{
    auto* BB = new TRecorded<FRHISurface>;
    BB->Handle = "BB";
    BB->SizeX = BackBufferSizeX;
    BB->SizeY = BackBufferSizeY;
    BB->Format = PF_A8R8G8B8;
    BB->bBackBuffer = true;
    BackBuffer = BB;
}

FRecordingRHI::~FRecordingRHI()
{
    *Alive = false;
}

// Returns a copy made under the lock, so the caller can go through it while other threads keep
// logging.
TArray<std::string> FRecordingRHI::GetLines() const
{
    std::lock_guard<std::mutex> Guard(Lock);
    return Lines;
}

// Hands over the lines and leaves the log empty in one locked step, so no line is lost or returned
// twice. The counters are left alone: if VB2 was the last vertex buffer, the next one after this
// call is still VB3.
TArray<std::string> FRecordingRHI::TakeLines()
{
    std::lock_guard<std::mutex> Guard(Lock);
    return std::exchange(Lines, {});
}

// Joins a copy of the log, with a newline after every line including the last. It must not take
// Lock itself, because GetLines does and the mutex isn't recursive.
std::string FRecordingRHI::GetText() const
{
    std::string Out;
    for (const std::string& L : GetLines())
        (Out += L) += '\n';
    return Out;
}

// The single place where lines are appended. Callers must not hold Lock, or the thread would block
// on itself.
void FRecordingRHI::Log(std::string Line)
{
    std::lock_guard<std::mutex> Guard(Lock);
    Lines.push_back(std::move(Line));
}

// Called from the destructor of a recorded resource, so dropping the last reference to one needs
// Lock to be free on that thread.
void FRecordingRHI::LogRelease(const std::string& Handle)
{
    Log("Release " + Handle);
}

// Numbers run per kind and start at 1, so the first two blend states are BS1 and BS2 whatever else
// was created between them. Kind must be one of GKindNames, as its index picks the counter. The
// lock is released before the creation line is logged, so with several threads the lines may
// appear out of number order.
std::string FRecordingRHI::NewHandle(const char* Kind)
{
    std::lock_guard<std::mutex> Guard(Lock);
    const int I = KindIndex(Kind);
    return std::string(Kind) + std::to_string(++Counters[I]);
}

namespace
{
// Creates the object and ties it to the recorder. Setting OwnerAlive is what turns on the Release
// line; the resource holds the flag weakly, so it doesn't keep it alive. The raw pointer is then
// wrapped by the reference type that the Create method returns.
template <class TBase>
TRecorded<TBase>* MakeRecorded(std::string Handle, FRecordingRHI* Owner, const std::shared_ptr<bool>& Alive)
{
    auto* R = new TRecorded<TBase>;
    R->Handle = std::move(Handle);
    R->Owner = Owner;
    R->OwnerAlive = Alive;
    return R;
}
} // namespace

// The handle is taken first so the line can name it. Colour and alpha are written as
// operation(source,destination), and the alpha test as its compare name, a slash and the reference
// value.
FBlendStateRHIRef FRecordingRHI::CreateBlendState(const FBlendStateInitializerRHI& I)
{
    auto* R = MakeRecorded<FRHIBlendState>(NewHandle("BS"), this, Alive);
    Log(F("CreateBlendState %s Color=%s(%s,%s) Alpha=%s(%s,%s) AlphaTest=%s/%d", R->Handle.c_str(),
          At(GBlendOpNames, I.ColorBlendOperation), At(GBlendFactorNames, I.ColorSourceBlendFactor),
          At(GBlendFactorNames, I.ColorDestBlendFactor), At(GBlendOpNames, I.AlphaBlendOperation),
          At(GBlendFactorNames, I.AlphaSourceBlendFactor), At(GBlendFactorNames, I.AlphaDestBlendFactor),
          At(GCompareNames, I.AlphaTest), I.AlphaRef));
    return R;
}

FDepthStateRHIRef FRecordingRHI::CreateDepthState(const FDepthStateInitializerRHI& I)
{
    auto* R = MakeRecorded<FRHIDepthState>(NewHandle("DS"), this, Alive);
    Log(F("CreateDepthState %s Write=%d Test=%s", R->Handle.c_str(), int(I.bEnableDepthWrite),
          At(GCompareNames, I.DepthTest)));
    return R;
}

FRasterizerStateRHIRef FRecordingRHI::CreateRasterizerState(const FRasterizerStateInitializerRHI& I)
{
    auto* R = MakeRecorded<FRHIRasterizerState>(NewHandle("RS"), this, Alive);
    Log(F("CreateRasterizerState %s Fill=%s Cull=%s DepthBias=%s SlopeBias=%s", R->Handle.c_str(),
          At(GFillNames, I.FillMode), At(GCullNames, I.CullMode), Float(I.DepthBias).c_str(),
          Float(I.SlopeScaleDepthBias).c_str()));
    return R;
}

FSamplerStateRHIRef FRecordingRHI::CreateSamplerState(const FSamplerStateInitializerRHI& I)
{
    auto* R = MakeRecorded<FRHISamplerState>(NewHandle("SS"), this, Alive);
    Log(F("CreateSamplerState %s Filter=%s Address=%s,%s,%s MipBias=%s", R->Handle.c_str(),
          At(GFilterNames, I.Filter), At(GAddressNames, I.AddressU), At(GAddressNames, I.AddressV),
          At(GAddressNames, I.AddressW), Float(I.MipBias).c_str()));
    return R;
}

// The initial data is neither kept nor logged; two buffers of equal size and usage differ in the
// recording only by handle.
FVertexBufferRHIRef FRecordingRHI::CreateVertexBuffer(uint32 Size, const void*, bool bDynamic)
{
    auto* R = MakeRecorded<FRHIVertexBuffer>(NewHandle("VB"), this, Alive);
    R->Size = Size;
    R->bDynamic = bDynamic;
    Log(F("CreateVertexBuffer %s Size=%u Dynamic=%d", R->Handle.c_str(), Size, int(bDynamic)));
    return R;
}

FIndexBufferRHIRef FRecordingRHI::CreateIndexBuffer(uint32 Stride, uint32 Size, const void*, bool bDynamic)
{
    auto* R = MakeRecorded<FRHIIndexBuffer>(NewHandle("IB"), this, Alive);
    R->Stride = Stride;
    R->Size = Size;
    R->bDynamic = bDynamic;
    Log(F("CreateIndexBuffer %s Stride=%u Size=%u Dynamic=%d", R->Handle.c_str(), Stride, Size,
          int(bDynamic)));
    return R;
}

// Records the range and reports success. The range isn't compared with the buffer's size, and the
// data is ignored.
bool FRecordingRHI::UpdateVertexBuffer(FVertexBufferRHIParamRef VB, uint32 Offset, uint32 Size, const void*)
{
    Log(F("UpdateVertexBuffer %s Offset=%u Size=%u", RecordingHandleOf(VB).c_str(), Offset, Size));
    return true;
}

bool FRecordingRHI::UpdateIndexBuffer(FIndexBufferRHIParamRef IB, uint32 Offset, uint32 Size, const void*)
{
    Log(F("UpdateIndexBuffer %s Offset=%u Size=%u", RecordingHandleOf(IB).c_str(), Offset, Size));
    return true;
}

// An element is written as stream+offset, type, then usage with its index, so one in stream 0 at
// byte 12 starts with "[0+12". Elements are formatted one by one, which keeps the 511-character
// limit of F from applying to the whole line.
FVertexDeclarationRHIRef FRecordingRHI::CreateVertexDeclaration(const FVertexDeclarationElementList& Elements)
{
    auto* R = MakeRecorded<FRHIVertexDeclaration>(NewHandle("VD"), this, Alive);
    std::string Line = "CreateVertexDeclaration " + R->Handle;
    for (const FVertexElement& E : Elements)
        Line += F(" [%u+%u %s %s%u]", E.StreamIndex, E.Offset, Name(GetVertexElementTypeName(E.Type)).c_str(),
                  Name(GetVertexElementUsageName(E.Usage)).c_str(), E.UsageIndex);
    Log(Line);
    return R;
}

// Nothing is compiled, so any source is accepted and the last parameter is left untouched.
FVertexShaderRHIRef FRecordingRHI::CreateVertexShader(const FString& ShaderName, std::string_view Source,
                                                      FString&)
{
    auto* R = MakeRecorded<FRecordedVertexShader>(NewHandle("VS"), this, Alive);
    // Source is only a view, so the text is copied; CreateBoundShaderState parses it later, when
    // the caller's string may be gone.
    R->Source = std::string(Source);
    Log(F("CreateVertexShader %s %s", R->Handle.c_str(), ShaderName.ToUtf8().c_str()));
    return R;
}

FPixelShaderRHIRef FRecordingRHI::CreatePixelShader(const FString& ShaderName, std::string_view Source,
                                                    FString&)
{
    auto* R = MakeRecorded<FRecordedPixelShader>(NewHandle("PS"), this, Alive);
    R->Source = std::string(Source);
    Log(F("CreatePixelShader %s %s", R->Handle.c_str(), ShaderName.ToUtf8().c_str()));
    return R;
}

FBoundShaderStateRHIRef FRecordingRHI::CreateBoundShaderState(FVertexDeclarationRHIParamRef Declaration,
                                                              FVertexShaderRHIParamRef VertexShader,
                                                              FPixelShaderRHIParamRef PixelShader, FString&)
{
    auto* R = MakeRecorded<FRHIBoundShaderState>(NewHandle("BSS"), this, Alive);
    // The pair's uniforms: the vertex shader's, then the pixel shader's not
    // already declared, numbered in that order.
    std::string Sources;
    // A null shader, or one not created by this recorder, fails the cast and adds no uniforms. The
    // newline keeps the last word of one source from running into the first word of the next,
    // which would hide a leading "uniform".
    if (const auto* VS = dynamic_cast<const FRecordedVertexShader*>(VertexShader))
        Sources += VS->Source + "\n";
    if (const auto* PS = dynamic_cast<const FRecordedPixelShader*>(PixelShader))
        Sources += PS->Source;
    for (FShaderParameterInfo& P : ParseGlslUniforms(Sources))
    {
        // With A and B in the vertex shader and B and C in the pixel shader, parsing gives
        // locations 0 to 3. The second B is dropped, and C becomes 2 so that the numbers stay
        // without gaps.
        if (R->ParameterMap.FindParameter(P.Name))
            continue;
        P.Location = int32(R->ParameterMap.GetParameters().size());
        R->ParameterMap.AddParameter(P);
    }
    Log(F("CreateBoundShaderState %s %s %s %s", R->Handle.c_str(), RecordingHandleOf(Declaration).c_str(),
          RecordingHandleOf(VertexShader).c_str(), RecordingHandleOf(PixelShader).c_str()));
    return R;
}

FTexture2DRHIRef FRecordingRHI::CreateTexture2D(uint32 SizeX, uint32 SizeY, EPixelFormat Format,
                                                uint32 NumMips, uint32 Flags)
{
    auto* R = MakeRecorded<FRHITexture>(NewHandle("TX"), this, Alive);
    R->SizeX = SizeX;
    R->SizeY = SizeY;
    R->Format = Format;
    R->NumMips = NumMips;
    R->Flags = Flags;
    Log(F("CreateTexture2D %s %ux%u %s Mips=%u Flags=%u", R->Handle.c_str(), SizeX, SizeY,
          Name(GetPixelFormatName(Format)).c_str(), NumMips, Flags));
    return R;
}

bool FRecordingRHI::UpdateTexture2D(FTexture2DRHIParamRef Texture, uint32 MipIndex, const void*,
                                    uint32 DataSize)
{
    Log(F("UpdateTexture2D %s Mip=%u Size=%u", RecordingHandleOf(Texture).c_str(), MipIndex, DataSize));
    return true;
}

// Any format other than PF_DepthStencil also gets a texture to resolve into. It is announced at
// the end of the surface's line and has no CreateTexture2D line, yet it uses a TX number: if it
// takes TX1, the next CreateTexture2D logs TX2.
FSurfaceRHIRef FRecordingRHI::CreateTargetableSurface(uint32 SizeX, uint32 SizeY, EPixelFormat Format)
{
    auto* R = MakeRecorded<FRHISurface>(NewHandle("SF"), this, Alive);
    R->SizeX = SizeX;
    R->SizeY = SizeY;
    R->Format = Format;
    std::string Line = F("CreateTargetableSurface %s %ux%u %s", R->Handle.c_str(), SizeX, SizeY,
                         Name(GetPixelFormatName(Format)).c_str());
    if (Format != PF_DepthStencil)
    {
        auto* T = MakeRecorded<FRHITexture>(NewHandle("TX"), this, Alive);
        T->SizeX = SizeX;
        T->SizeY = SizeY;
        T->Format = Format;
        T->Flags = TexCreate_ResolveTarget;
        R->Texture = T;
        Line += " Texture=" + T->Handle;
    }
    Log(Line);
    return R;
}

FSurfaceRHIRef FRecordingRHI::GetBackBuffer()
{
    return BackBuffer;
}

void FRecordingRHI::CopyToResolveTarget(FSurfaceRHIParamRef Source, FTexture2DRHIParamRef Dest)
{
    Log(F("CopyToResolveTarget %s %s", RecordingHandleOf(Source).c_str(), RecordingHandleOf(Dest).c_str()));
}

// Fills the result with the single colour ReadBackColor, whatever was drawn or cleared before. The
// maximum corner is exclusive: 10,10-14,12 gives an image 4 wide and 2 high. Max must not be below
// Min, as the differences are unsigned.
bool FRecordingRHI::ReadSurfaceData(FSurfaceRHIParamRef Surface, uint32 MinX, uint32 MinY, uint32 MaxX,
                                    uint32 MaxY, FImage& Out)
{
    Log(F("ReadSurfaceData %s %u,%u-%u,%u", RecordingHandleOf(Surface).c_str(), MinX, MinY, MaxX, MaxY));
    Out = FImage(int32(MaxX - MinX), int32(MaxY - MinY));
    // Steps one pixel at a time, four bytes in the order R, G, B, A.
    for (size_t I = 0; I < Out.Pixels.size(); I += 4)
    {
        Out.Pixels[I] = ReadBackColor.R;
        Out.Pixels[I + 1] = ReadBackColor.G;
        Out.Pixels[I + 2] = ReadBackColor.B;
        Out.Pixels[I + 3] = ReadBackColor.A;
    }
    return true;
}

// A null colour target stands for the back buffer and is logged as BB, while a null depth target
// is logged as null.
void FRecordingRHI::SetRenderTarget(FSurfaceRHIParamRef Color, FSurfaceRHIParamRef Depth)
{
    Log(F("SetRenderTarget %s %s", Color ? RecordingHandleOf(Color).c_str() : "BB",
          RecordingHandleOf(Depth).c_str()));
}

void FRecordingRHI::SetViewport(uint32 MinX, uint32 MinY, float MinZ, uint32 MaxX, uint32 MaxY, float MaxZ)
{
    Log(F("SetViewport %u,%u-%u,%u Z=%s-%s", MinX, MinY, MaxX, MaxY, Float(MinZ).c_str(),
          Float(MaxZ).c_str()));
}

// When the scissor is switched off the coordinates have no effect and are left out of the line.
void FRecordingRHI::SetScissorRect(bool bEnable, uint32 MinX, uint32 MinY, uint32 MaxX, uint32 MaxY)
{
    if (bEnable)
        Log(F("SetScissorRect %u,%u-%u,%u", MinX, MinY, MaxX, MaxY));
    else
        Log("SetScissorRect off");
}

void FRecordingRHI::SetBlendState(FBlendStateRHIParamRef State)
{
    Log("SetBlendState " + RecordingHandleOf(State));
}
void FRecordingRHI::SetDepthState(FDepthStateRHIParamRef State)
{
    Log("SetDepthState " + RecordingHandleOf(State));
}
void FRecordingRHI::SetRasterizerState(FRasterizerStateRHIParamRef State)
{
    Log("SetRasterizerState " + RecordingHandleOf(State));
}
void FRecordingRHI::SetColorWriteEnable(bool bEnable)
{
    Log(F("SetColorWriteEnable %d", int(bEnable)));
}
void FRecordingRHI::SetBoundShaderState(FBoundShaderStateRHIParamRef State)
{
    // Kept so that SetShaderParameter can translate locations into names. Passing null clears it,
    // and later parameter lines then show the bare location.
    CurrentBoundShaderState = State;
    Log("SetBoundShaderState " + RecordingHandleOf(State));
}
void FRecordingRHI::SetStreamSource(uint32 StreamIndex, FVertexBufferRHIParamRef VB, uint32 Stride)
{
    Log(F("SetStreamSource %u %s Stride=%u", StreamIndex, RecordingHandleOf(VB).c_str(), Stride));
}

// With a parameter Tint at location 1 and the values 1, 0, 0, 1 the line reads "SetShaderParameter
// 1 Tint 1,0,0,1". A location that the bound state doesn't know is still logged, without a name.
void FRecordingRHI::SetShaderParameter(int32 Location, const void* Data, uint32 NumBytes)
{
    std::string Line = F("SetShaderParameter %d", Location);
    if (CurrentBoundShaderState)
        for (const FShaderParameterInfo& P : CurrentBoundShaderState->ParameterMap.GetParameters())
            if (P.Location == Location)
                Line += " " + P.Name.ToUtf8();
    // Values as floats, the common case; ints read as their bits' float.
    const float* Values = static_cast<const float*>(Data);
    // Stops after 16 values, the size of one mat4, so larger arrays show just their start, and
    // leftover bytes that don't fill a float are skipped. An integer 1 appears as 1.4013e-45.
    for (uint32 I = 0; I < NumBytes / 4 && I < 16; ++I)
        Line += (I ? "," : " ") + Float(Values[I]);
    Log(Line);
}

// Unlike SetShaderParameter this logs the location without looking up the sampler's name. A null
// texture or sampler is written as null.
void FRecordingRHI::SetShaderTexture(int32 Location, FTextureRHIParamRef Texture,
                                     FSamplerStateRHIParamRef Sampler)
{
    Log(F("SetShaderTexture %d %s %s", Location, RecordingHandleOf(Texture).c_str(),
          RecordingHandleOf(Sampler).c_str()));
}

// The parts are independent and appear only if their flag is set, so values passed for an unset
// part don't reach the log. With no flag set the line is just "Clear".
void FRecordingRHI::Clear(bool bClearColor, const FLinearColor& Color, bool bClearDepth, float Depth,
                          bool bClearStencil, uint32 Stencil)
{
    std::string Line = "Clear";
    if (bClearColor)
        Line += F(" Color=%s,%s,%s,%s", Float(Color.R).c_str(), Float(Color.G).c_str(),
                  Float(Color.B).c_str(), Float(Color.A).c_str());
    if (bClearDepth)
        Line += " Depth=" + Float(Depth);
    if (bClearStencil)
        Line += F(" Stencil=%u", Stencil);
    Log(Line);
}

void FRecordingRHI::DrawPrimitive(EPrimitiveType Type, uint32 BaseVertexIndex, uint32 NumPrimitives)
{
    Log(F("DrawPrimitive %s Base=%u Prims=%u", Name(GetPrimitiveTypeName(Type)).c_str(), BaseVertexIndex,
          NumPrimitives));
}

// BaseVertexIndex is signed, unlike in DrawPrimitive, hence %d here. The counts are logged as
// passed, without checking them against the buffers.
void FRecordingRHI::DrawIndexedPrimitive(FIndexBufferRHIParamRef IB, EPrimitiveType Type,
                                         int32 BaseVertexIndex, uint32 MinIndex, uint32 NumVertices,
                                         uint32 StartIndex, uint32 NumPrimitives)
{
    Log(F("DrawIndexedPrimitive %s %s Base=%d Min=%u Verts=%u Start=%u Prims=%u",
          RecordingHandleOf(IB).c_str(), Name(GetPrimitiveTypeName(Type)).c_str(), BaseVertexIndex, MinIndex,
          NumVertices, StartIndex, NumPrimitives));
}

// The vertices come straight from the caller's memory, but the pointer is ignored, so the
// recording shows how much was drawn and not what.
void FRecordingRHI::DrawPrimitiveUP(EPrimitiveType Type, uint32 NumPrimitives, const void*,
                                    uint32 VertexStride)
{
    Log(F("DrawPrimitiveUP %s Prims=%u Stride=%u", Name(GetPrimitiveTypeName(Type)).c_str(), NumPrimitives,
          VertexStride));
}

void FRecordingRHI::DrawIndexedPrimitiveUP(EPrimitiveType Type, uint32 MinVertexIndex, uint32 NumVertices,
                                           uint32 NumPrimitives, const void*, uint32 IndexStride, const void*,
                                           uint32 VertexStride)
{
    Log(F("DrawIndexedPrimitiveUP %s Min=%u Verts=%u Prims=%u IndexStride=%u Stride=%u",
          Name(GetPrimitiveTypeName(Type)).c_str(), MinVertexIndex, NumVertices, NumPrimitives, IndexStride,
          VertexStride));
}

void FRecordingRHI::Present()
{
    Log("Present");
}

// Adds its line and returns at once, as there is no pending work to wait for.
void FRecordingRHI::Finish()
{
    Log("Finish");
}
