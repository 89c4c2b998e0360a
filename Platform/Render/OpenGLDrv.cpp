// The OpenGL 3.3 core backend. Every call runs with the context current on
// the calling thread (the rendering thread).
#include "Platform/Core/Log.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/RHI.h"
#include "Platform/Render/RenderContext.h"

#include <algorithm>
#include <cstring>
#include <epoxy/gl.h>
#include <regex>
#include <string>

namespace
{
// Owns one GL buffer name from MakeBuffer until the last reference goes. The destructor calls GL,
// so the context must still be current when that happens.
class FGLVertexBuffer final : public FRHIVertexBuffer
{
public:
    GLuint Buffer = 0;
    ~FGLVertexBuffer() override { glDeleteBuffers(1, &Buffer); }
};

class FGLIndexBuffer final : public FRHIIndexBuffer
{
public:
    GLuint Buffer = 0;
    ~FGLIndexBuffer() override { glDeleteBuffers(1, &Buffer); }
};

class FGLTexture final : public FRHITexture
{
public:
    GLuint Texture = 0;
    ~FGLTexture() override { glDeleteTextures(1, &Texture); }
};

// A render target in one of two forms. A depth-stencil surface owns a renderbuffer, while a colour
// surface keeps its pixels in the inherited Texture and leaves Renderbuffer at 0, which
// glDeleteRenderbuffers ignores. The back buffer's object has neither; only its size, format and
// bBackBuffer flag are used.
class FGLSurface final : public FRHISurface
{
public:
    GLuint Renderbuffer = 0; // depth-stencil surfaces
    ~FGLSurface() override { glDeleteRenderbuffers(1, &Renderbuffer); }
};

// Holds no GL object. PrepareDraw walks the elements at each draw and turns them into attribute
// pointers, because the buffers and strides are known only then.
class FGLVertexDeclaration final : public FRHIVertexDeclaration
{
public:
    FVertexDeclarationElementList Elements;
};

class FGLVertexShader final : public FRHIVertexShader
{
public:
    GLuint Shader = 0;
    ~FGLVertexShader() override { glDeleteShader(Shader); }
};

class FGLPixelShader final : public FRHIPixelShader
{
public:
    GLuint Shader = 0;
    ~FGLPixelShader() override { glDeleteShader(Shader); }
};

// One active uniform of a linked program. Callers name it by its index in
// FGLBoundShaderState::Uniforms, not by Location, so type, array size and texture unit can be
// looked up along with the GL location.
struct FGLUniform
{
    GLint Location = -1;
    GLenum Type = 0;
    GLint Count = 1;
    // Stays -1 for anything that is not a sampler and for samplers beyond MaxTextureUnits;
    // SetShaderTexture skips both.
    GLint Unit = -1; // samplers
};

// A linked program together with what it was linked from. The references keep the declaration
// available to PrepareDraw and the shaders alive as long as the program.
class FGLBoundShaderState final : public FRHIBoundShaderState
{
public:
    GLuint Program = 0;
    FVertexDeclarationRHIRef Declaration;
    FVertexShaderRHIRef VertexShader;
    FPixelShaderRHIRef PixelShader;
    // Parallel to the parameter map: entry N describes the parameter whose Info.Location is N, so
    // entries must not be reordered or removed after Reflect.
    TArray<FGLUniform> Uniforms; // by map location
    // Indices into Uniforms for the two alpha test uniforms, or -1 when the program has no such
    // active uniform and PrepareDraw has nothing to send.
    int32 AlphaTestFunc = -1;
    int32 AlphaTestRef = -1;
    ~FGLBoundShaderState() override { glDeleteProgram(Program); }
};

class FGLBlendState final : public FRHIBlendState
{
public:
    FBlendStateInitializerRHI Init;
};
class FGLDepthState final : public FRHIDepthState
{
public:
    FDepthStateInitializerRHI Init;
};
class FGLRasterizerState final : public FRHIRasterizerState
{
public:
    FRasterizerStateInitializerRHI Init;
};
class FGLSamplerState final : public FRHISamplerState
{
public:
    GLuint Sampler = 0;
    ~FGLSamplerState() override { glDeleteSamplers(1, &Sampler); }
};

// These tables are indexed directly by the RHI enum values with no range check, so their order
// must match the enums and a new enum value needs an entry here.
constexpr GLenum GCompare[] = {GL_LESS,  GL_LEQUAL,   GL_GREATER, GL_GEQUAL,
                               GL_EQUAL, GL_NOTEQUAL, GL_NEVER,   GL_ALWAYS};
constexpr GLenum GBlendOp[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_MIN, GL_MAX, GL_FUNC_REVERSE_SUBTRACT};
constexpr GLenum GBlendFactor[] = {GL_ZERO,      GL_ONE,
                                   GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                   GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                   GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
                                   GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR};
// Indexed by EPrimitiveType. The matching vertex count comes from
// RHIGetVertexCountForPrimitiveCount, so the two must agree on each type.
constexpr GLenum GPrimitive[] = {GL_TRIANGLES, GL_TRIANGLE_FAN, GL_TRIANGLE_STRIP, GL_LINES, GL_POINTS};
constexpr GLenum GAddress[] = {GL_REPEAT, GL_CLAMP_TO_EDGE, GL_MIRRORED_REPEAT};

// How each element type reaches the shader: components, GL type, normalised.
struct FGLElementFormat
{
    GLint Size;
    GLenum Type;
    GLboolean bNormalized;
};
// Indexed by the vertex element's type. PrepareDraw passes these to glVertexAttribPointer, so
// integer data reaches the shader as floats: a byte of 255 arrives as 1.0 when normalised and as
// 255.0 when not. GL_BGRA as the size makes GL swap red and blue while fetching, and GL accepts it
// only with normalised data.
constexpr FGLElementFormat GElementFormats[] = {
    {0, 0, GL_FALSE},
    {1, GL_FLOAT, GL_FALSE},
    {2, GL_FLOAT, GL_FALSE},
    {3, GL_FLOAT, GL_FALSE},
    {4, GL_FLOAT, GL_FALSE},
    {4, GL_UNSIGNED_BYTE, GL_TRUE},       // packed normal
    {4, GL_UNSIGNED_BYTE, GL_FALSE},      // ubyte4
    {4, GL_UNSIGNED_BYTE, GL_TRUE},       // ubyte4n
    {GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE}, // colour, B G R A in memory
    {2, GL_SHORT, GL_FALSE},
    {2, GL_SHORT, GL_TRUE},
    {2, GL_HALF_FLOAT, GL_FALSE},
};

struct FGLTextureFormat
{
    GLenum Internal;
    GLenum Format;
    GLenum Type;
};
// Gives the storage format and the layout of the uploaded data. Creation and update both use it,
// so they agree on how texels are laid out. The sRGB flag matters only in the default case;
// one-channel and half-float textures ignore it.
FGLTextureFormat TextureFormatOf(EPixelFormat Format, uint32 Flags)
{
    switch (Format)
    {
        case PF_G8:
            return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
        case PF_FloatRGBA:
            return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
        default:
            return {(Flags & TexCreate_SRGB) ? GLenum(GL_SRGB8_ALPHA8) : GLenum(GL_RGBA8), GL_RGBA,
                    GL_UNSIGNED_BYTE};
    }
}

// Compiler log lines as "Name(line): message".
FString FormatShaderLog(const FString& Name, const std::string& Log)
{
    // Mesa writes "0:12(5): error: text", which becomes "Name(12): error: text"; the column in the
    // second pair of brackets is dropped.
    static const std::regex MesaLine(R"(^\d+:(\d+)\(\d+\): (.*)$)");
    // The other form is "0(12) : error text", with an optional space before the colon, and it
    // becomes "Name(12): error text".
    static const std::regex OtherLine(R"(^\d+\((\d+)\) ?: (.*)$)");
    std::string Out;
    size_t Start = 0;
    const std::string N = Name.ToUtf8();
    while (Start < Log.size())
    {
        size_t End = Log.find('\n', Start);
        if (End == std::string::npos)
            End = Log.size();
        std::string Line = Log.substr(Start, End - Start);
        // Steps over the newline. For a last line without one, End is the log's size, so Start
        // passes it and the loop ends.
        Start = End + 1;
        if (Line.empty())
            continue;
        std::smatch M;
        if (!Out.empty())
            Out += '\n';
        if (std::regex_match(Line, M, MesaLine) || std::regex_match(Line, M, OtherLine))
            Out += N + "(" + M[1].str() + "): " + M[2].str();
        else
            Out += N + ": " + Line;
    }
    // A driver may fail a shader and give no log, so the caller still gets a message that names
    // the shader.
    if (Out.empty())
        Out = N + ": does not compile";
    return FString::FromUtf8(Out);
}

// Turns RHI calls into GL calls on one context. Render states and shaders go to GL as they are
// set, but vertex streams and the alpha test are only remembered, and PrepareDraw applies them
// right before a draw. RHI coordinates count rows from the top and GL's from the bottom, so
// viewport, scissor and read-back flip Y. The code that rebinds the program or the read
// framebuffer for its own work puts the current one back.
class FOpenGLDynamicRHI final : public FDynamicRHI
{
public:
    explicit FOpenGLDynamicRHI(FRenderContext& InContext) : Context(InContext)
    {
        // The core profile draws nothing without a vertex array object. This one stays bound for
        // good, which is what lets EnabledAttributes mirror its enabled arrays.
        glGenVertexArrays(1, &VertexArray);
        glBindVertexArray(VertexArray);
        glGenFramebuffers(1, &TargetFramebuffer);
        glGenBuffers(1, &StreamVertexBuffer);
        glGenBuffers(1, &StreamIndexBuffer);
        // Rows are tightly packed. With GL's default alignment of 4, a one-channel image 5 texels
        // wide would be read as 8 bytes a row and come out skewed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // Point size then comes from gl_PointSize in the vertex shader instead of glPointSize.
        glEnable(GL_PROGRAM_POINT_SIZE);
        // Stands for the context's own framebuffer. It holds no GL storage, and bBackBuffer tells
        // SetRenderTarget and BindForRead to ask the context for the framebuffer.
        BackBuffer = new FGLSurface;
        int32 X = 0, Y = 0;
        Context.GetBackBufferSize(X, Y);
        BackBuffer->SizeX = uint32(X);
        BackBuffer->SizeY = uint32(Y);
        BackBuffer->Format = PF_A8R8G8B8;
        BackBuffer->bBackBuffer = true;
        // Sets CurrentFramebuffer and TargetHeight before any viewport call needs them. It reads
        // Context, which the initializer list has already bound.
        SetRenderTarget(nullptr, nullptr);
        const char* Version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        const char* Renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        Description =
            FString::Printf(TEXT("OpenGL %hs (%hs)"), Version ? Version : "?", Renderer ? Renderer : "?");
    }
    // The member references (streams, shader state, back buffer) are released after this body and
    // may delete GL objects too, so the context must stay current until the whole object is gone.
    // ReadFramebuffer may still be 0, which GL ignores.
    ~FOpenGLDynamicRHI() override
    {
        glDeleteBuffers(1, &StreamVertexBuffer);
        glDeleteBuffers(1, &StreamIndexBuffer);
        glDeleteFramebuffers(1, &TargetFramebuffer);
        glDeleteFramebuffers(1, &ReadFramebuffer);
        glDeleteVertexArrays(1, &VertexArray);
    }

    ERHIBackend GetBackend() const override { return ERHIBackend::OpenGL; }
    FString GetDescription() const override { return Description; }

    // Blend, depth and rasterizer states are plain copies of their initializers. GL has no objects
    // for them, so the matching Set call translates the values each time.
    FBlendStateRHIRef CreateBlendState(const FBlendStateInitializerRHI& Init) override
    {
        auto* S = new FGLBlendState;
        S->Init = Init;
        return S;
    }
    FDepthStateRHIRef CreateDepthState(const FDepthStateInitializerRHI& Init) override
    {
        auto* S = new FGLDepthState;
        S->Init = Init;
        return S;
    }
    FRasterizerStateRHIRef CreateRasterizerState(const FRasterizerStateInitializerRHI& Init) override
    {
        auto* S = new FGLRasterizerState;
        S->Init = Init;
        return S;
    }
    // While a sampler object is bound to a unit, its filter and wrap settings replace the
    // texture's own. Any filter other than bilinear or trilinear gives nearest sampling.
    FSamplerStateRHIRef CreateSamplerState(const FSamplerStateInitializerRHI& Init) override
    {
        auto* S = new FGLSamplerState;
        glGenSamplers(1, &S->Sampler);
        // The minification filters are all mipmap kinds. They also work on a one-mip texture,
        // because CreateTexture2D limits its highest level to 0.
        GLenum Min = GL_NEAREST_MIPMAP_NEAREST, Mag = GL_NEAREST;
        if (Init.Filter == SF_Bilinear)
            Min = GL_LINEAR_MIPMAP_NEAREST, Mag = GL_LINEAR;
        else if (Init.Filter == SF_Trilinear)
            Min = GL_LINEAR_MIPMAP_LINEAR, Mag = GL_LINEAR;
        glSamplerParameteri(S->Sampler, GL_TEXTURE_MIN_FILTER, GLint(Min));
        glSamplerParameteri(S->Sampler, GL_TEXTURE_MAG_FILTER, GLint(Mag));
        glSamplerParameteri(S->Sampler, GL_TEXTURE_WRAP_S, GLint(GAddress[Init.AddressU]));
        glSamplerParameteri(S->Sampler, GL_TEXTURE_WRAP_T, GLint(GAddress[Init.AddressV]));
        glSamplerParameteri(S->Sampler, GL_TEXTURE_WRAP_R, GLint(GAddress[Init.AddressW]));
        glSamplerParameterf(S->Sampler, GL_TEXTURE_LOD_BIAS, Init.MipBias);
        return S;
    }

    FVertexBufferRHIRef CreateVertexBuffer(uint32 Size, const void* Data, bool bDynamic) override
    {
        return MakeBuffer<FGLVertexBuffer>(GL_ARRAY_BUFFER, Size, Data, bDynamic);
    }
    FIndexBufferRHIRef CreateIndexBuffer(uint32 Stride, uint32 Size, const void* Data, bool bDynamic) override
    {
        FGLIndexBuffer* B = MakeBuffer<FGLIndexBuffer>(GL_ELEMENT_ARRAY_BUFFER, Size, Data, bDynamic);
        B->Stride = Stride;
        return B;
    }
    // Offset plus Size must lie inside the size given at creation, since glBufferSubData cannot
    // grow a buffer. It works for static buffers as well, as bDynamic is only a usage hint to GL.
    bool UpdateVertexBuffer(FVertexBufferRHIParamRef VB, uint32 Offset, uint32 Size,
                            const void* Data) override
    {
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<FGLVertexBuffer*>(VB)->Buffer);
        glBufferSubData(GL_ARRAY_BUFFER, Offset, Size, Data);
        return true;
    }
    bool UpdateIndexBuffer(FIndexBufferRHIParamRef IB, uint32 Offset, uint32 Size, const void* Data) override
    {
        // This binding belongs to the shared vertex array object, so it replaces the index buffer
        // of the last draw. Indexed draws bind their own buffer each time and do not rely on it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<FGLIndexBuffer*>(IB)->Buffer);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, Offset, Size, Data);
        return true;
    }

    FVertexDeclarationRHIRef CreateVertexDeclaration(const FVertexDeclarationElementList& Elements) override
    {
        auto* D = new FGLVertexDeclaration;
        D->Elements = Elements;
        return D;
    }
    FVertexShaderRHIRef CreateVertexShader(const FString& Name, std::string_view Source,
                                           FString& OutError) override
    {
        return MakeShader<FGLVertexShader>(GL_VERTEX_SHADER, Name, Source, OutError);
    }
    FPixelShaderRHIRef CreatePixelShader(const FString& Name, std::string_view Source,
                                         FString& OutError) override
    {
        return MakeShader<FGLPixelShader>(GL_FRAGMENT_SHADER, Name, Source, OutError);
    }
    // Links the two shaders and reflects the uniforms into the parameter map. Attribute locations
    // are not bound here, so the vertex shader must declare the ones RHIGetVertexAttributeLocation
    // gives. On a failed link it returns null with the log in OutError, and the program is
    // deleted.
    FBoundShaderStateRHIRef CreateBoundShaderState(FVertexDeclarationRHIParamRef Declaration,
                                                   FVertexShaderRHIParamRef VertexShader,
                                                   FPixelShaderRHIParamRef PixelShader,
                                                   FString& OutError) override
    {
        const GLuint Program = glCreateProgram();
        glAttachShader(Program, static_cast<FGLVertexShader*>(VertexShader)->Shader);
        glAttachShader(Program, static_cast<FGLPixelShader*>(PixelShader)->Shader);
        // Takes effect only at the next link, so it has to come before glLinkProgram. It ties the
        // pixel shader's OutColor to colour attachment 0, the one SetRenderTarget fills.
        glBindFragDataLocation(Program, 0, "OutColor");
        glLinkProgram(Program);
        GLint Linked = 0;
        glGetProgramiv(Program, GL_LINK_STATUS, &Linked);
        if (!Linked)
        {
            std::string Log(4096, '\0');
            GLsizei Length = 0;
            glGetProgramInfoLog(Program, GLsizei(Log.size()), &Length, Log.data());
            Log.resize(size_t(Length));
            OutError = FString::Printf(TEXT("shaders do not link: %hs"), Log.c_str());
            glDeleteProgram(Program);
            return nullptr;
        }
        auto* B = new FGLBoundShaderState;
        B->Program = Program;
        B->Declaration = Declaration;
        B->VertexShader = VertexShader;
        B->PixelShader = PixelShader;
        Reflect(*B);
        return B;
    }

    // Allocates the whole mip chain with undefined contents; UpdateTexture2D fills it one mip at a
    // time. NumMips must be at least 1, because the highest level is set to NumMips - 1.
    FTexture2DRHIRef CreateTexture2D(uint32 SizeX, uint32 SizeY, EPixelFormat Format, uint32 NumMips,
                                     uint32 Flags) override
    {
        auto* T = new FGLTexture;
        T->SizeX = SizeX;
        T->SizeY = SizeY;
        T->Format = Format;
        T->NumMips = NumMips;
        T->Flags = Flags;
        glGenTextures(1, &T->Texture);
        glBindTexture(GL_TEXTURE_2D, T->Texture);
        const FGLTextureFormat F = TextureFormatOf(Format, Flags);
        // Each side halves per mip but never falls below 1: a 256 by 64 texture has a mip 7 of 2
        // by 1, as 64 >> 7 is 0 and is raised to 1.
        for (uint32 Mip = 0; Mip < NumMips; ++Mip)
            glTexImage2D(GL_TEXTURE_2D, GLint(Mip), GLint(F.Internal), GLsizei(std::max(1u, SizeX >> Mip)),
                         GLsizei(std::max(1u, SizeY >> Mip)), 0, F.Format, F.Type, nullptr);
        // GL expects levels up to 1000 by default and treats a texture that lacks some as
        // incomplete, so mipmapped sampling would not see its contents.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(NumMips - 1));
        // Used when SetShaderTexture binds no sampler. GL's default minification filter uses
        // mipmaps; this one reads the base level alone.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        if (Format == PF_G8)
        {
            // One channel reads as white with that alpha, as the engine's fonts expect.
            const GLint Swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, Swizzle);
        }
        return T;
    }
    // Replaces one whole mip. Data must hold its rows tightly packed in the layout TextureFormatOf
    // gives, for example 4 bytes a texel for RGBA8 and 8 for half-float RGBA. The last argument is
    // not read.
    bool UpdateTexture2D(FTexture2DRHIParamRef Texture, uint32 MipIndex, const void* Data, uint32) override
    {
        auto* T = static_cast<FGLTexture*>(Texture);
        const FGLTextureFormat F = TextureFormatOf(T->Format, T->Flags);
        glBindTexture(GL_TEXTURE_2D, T->Texture);
        glTexSubImage2D(GL_TEXTURE_2D, GLint(MipIndex), 0, 0, GLsizei(std::max(1u, T->SizeX >> MipIndex)),
                        GLsizei(std::max(1u, T->SizeY >> MipIndex)), F.Format, F.Type, Data);
        return true;
    }
    // Depth-stencil surfaces get a renderbuffer, which can be attached but not sampled. Other
    // formats get a one-mip texture, so shaders can read the result and BindForRead can attach it.
    FSurfaceRHIRef CreateTargetableSurface(uint32 SizeX, uint32 SizeY, EPixelFormat Format) override
    {
        auto* S = new FGLSurface;
        S->SizeX = SizeX;
        S->SizeY = SizeY;
        S->Format = Format;
        if (Format == PF_DepthStencil)
        {
            glGenRenderbuffers(1, &S->Renderbuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, S->Renderbuffer);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, GLsizei(SizeX), GLsizei(SizeY));
        }
        else
            S->Texture = CreateTexture2D(SizeX, SizeY, Format, 1, TexCreate_ResolveTarget);
        return S;
    }
    // The size is asked for again on each call, since the window may have changed. Callers that
    // read Surface->SizeY, as ReadSurfaceData does, get it from here.
    FSurfaceRHIRef GetBackBuffer() override
    {
        int32 X = 0, Y = 0;
        Context.GetBackBufferSize(X, Y);
        BackBuffer->SizeX = uint32(X);
        BackBuffer->SizeY = uint32(Y);
        return BackBuffer.GetReference();
    }
    // Copies a rectangle of Dest's size from the source's lower left corner into mip 0, on the
    // GPU. Dest decides the size, so the source should be at least as large.
    void CopyToResolveTarget(FSurfaceRHIParamRef Source, FTexture2DRHIParamRef Dest) override
    {
        BindForRead(Source);
        glBindTexture(GL_TEXTURE_2D, static_cast<FGLTexture*>(Dest)->Texture);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, GLsizei(Dest->SizeX), GLsizei(Dest->SizeY));
        // SetRenderTarget binds both the draw and the read framebuffer, and BindForRead changed
        // only the read side. This makes them the same again.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, CurrentFramebuffer);
    }
    // Reads the rectangle from Min up to but not including Max, with Y counted from the top, into
    // an image whose first row is the top one. The call waits until the GPU has finished drawing
    // to the surface.
    bool ReadSurfaceData(FSurfaceRHIParamRef Surface, uint32 MinX, uint32 MinY, uint32 MaxX, uint32 MaxY,
                         FImage& Out) override
    {
        BindForRead(Surface);
        const int32 W = int32(MaxX - MinX), H = int32(MaxY - MinY);
        Out = FImage(W, H);
        // GL counts Y from the bottom, so the rectangle's lower edge is SizeY - MaxY: for a
        // 720-row surface with MaxY 100, reading starts at GL row 620.
        glReadPixels(GLint(MinX), GLint(Surface->SizeY - MaxY), W, H, GL_RGBA, GL_UNSIGNED_BYTE,
                     Out.Pixels.data());
        // GL rows run bottom up.
        TArray<uint8> Row(size_t(W) * 4);
        // Swaps rows from both ends towards the middle. With 5 rows, 0 swaps with 4 and 1 with 3,
        // while row 2 is already in place; a single row needs no swap.
        for (int32 Y = 0; Y < H / 2; ++Y)
        {
            uint8* Top = Out.GetPixel(0, Y);
            uint8* Bottom = Out.GetPixel(0, H - 1 - Y);
            std::memcpy(Row.data(), Top, Row.size());
            std::memcpy(Top, Bottom, Row.size());
            std::memcpy(Bottom, Row.data(), Row.size());
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, CurrentFramebuffer);
        return true;
    }

    // A null colour surface or the back buffer selects the context's framebuffer, and Depth is
    // then not used. Other surfaces are attached to the one shared TargetFramebuffer. Set the
    // target before the viewport and scissor, because both are flipped with the TargetHeight
    // stored here.
    void SetRenderTarget(FSurfaceRHIParamRef Color, FSurfaceRHIParamRef Depth) override
    {
        if (!Color || Color->bBackBuffer)
        {
            CurrentFramebuffer = Context.GetBackBufferFramebuffer();
            glBindFramebuffer(GL_FRAMEBUFFER, CurrentFramebuffer);
            int32 X = 0, Y = 0;
            Context.GetBackBufferSize(X, Y);
            TargetHeight = uint32(Y);
            return;
        }
        CurrentFramebuffer = TargetFramebuffer;
        glBindFramebuffer(GL_FRAMEBUFFER, TargetFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               static_cast<FGLTexture*>(Color->Texture.GetReference())->Texture, 0);
        // Renderbuffer 0 detaches the depth buffer of the previous target, which would otherwise
        // stay attached to the shared framebuffer.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  Depth ? static_cast<FGLSurface*>(Depth)->Renderbuffer : 0);
        TargetHeight = Color->SizeY;
    }
    // Turns a top-left rectangle into GL's bottom-left one. With a target 720 rows high, MinY 0
    // and MaxY 100 give a GL origin of 620 and a height of 100. A later target of another height
    // needs the viewport set again.
    void SetViewport(uint32 MinX, uint32 MinY, float MinZ, uint32 MaxX, uint32 MaxY, float MaxZ) override
    {
        glViewport(GLint(MinX), GLint(TargetHeight) - GLint(MaxY), GLsizei(MaxX - MinX),
                   GLsizei(MaxY - MinY));
        glDepthRange(MinZ, MaxZ);
    }
    void SetScissorRect(bool bEnable, uint32 MinX, uint32 MinY, uint32 MaxX, uint32 MaxY) override
    {
        if (!bEnable)
            return glDisable(GL_SCISSOR_TEST);
        glEnable(GL_SCISSOR_TEST);
        glScissor(GLint(MinX), GLint(TargetHeight) - GLint(MaxY), GLsizei(MaxX - MinX), GLsizei(MaxY - MinY));
    }
    void SetBlendState(FBlendStateRHIParamRef State) override
    {
        const FBlendStateInitializerRHI I =
            State ? static_cast<FGLBlendState*>(State)->Init : FBlendStateInitializerRHI();
        // Kept before the early return below, because PrepareDraw takes the alpha test from it and
        // an opaque state can still have one.
        CurrentBlend = I;
        // One times source plus zero times destination is just the source, so blending can be
        // switched off with the same result.
        const bool bOpaque = I.ColorBlendOperation == BO_Add && I.ColorSourceBlendFactor == BF_One &&
                             I.ColorDestBlendFactor == BF_Zero && I.AlphaBlendOperation == BO_Add &&
                             I.AlphaSourceBlendFactor == BF_One && I.AlphaDestBlendFactor == BF_Zero;
        if (bOpaque)
            return glDisable(GL_BLEND);
        glEnable(GL_BLEND);
        glBlendEquationSeparate(GBlendOp[I.ColorBlendOperation], GBlendOp[I.AlphaBlendOperation]);
        glBlendFuncSeparate(GBlendFactor[I.ColorSourceBlendFactor], GBlendFactor[I.ColorDestBlendFactor],
                            GBlendFactor[I.AlphaSourceBlendFactor], GBlendFactor[I.AlphaDestBlendFactor]);
    }
    void SetDepthState(FDepthStateRHIParamRef State) override
    {
        const FDepthStateInitializerRHI I =
            State ? static_cast<FGLDepthState*>(State)->Init : FDepthStateInitializerRHI();
        glDepthMask(I.bEnableDepthWrite ? GL_TRUE : GL_FALSE);
        // The test stays enabled even for states that always pass, because GL writes no depth
        // while GL_DEPTH_TEST is off.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GCompare[I.DepthTest]);
    }
    void SetRasterizerState(FRasterizerStateRHIParamRef State) override
    {
        const FRasterizerStateInitializerRHI I =
            State ? static_cast<FGLRasterizerState*>(State)->Init : FRasterizerStateInitializerRHI();
        glPolygonMode(GL_FRONT_AND_BACK, I.FillMode == FM_Point       ? GL_POINT
                                         : I.FillMode == FM_Wireframe ? GL_LINE
                                                                      : GL_FILL);
        if (I.CullMode == CM_None)
            glDisable(GL_CULL_FACE);
        else
        {
            glEnable(GL_CULL_FACE);
            glFrontFace(GL_CCW);
            // Counter-clockwise is the front face, so culling GL_BACK drops clockwise triangles
            // and culling GL_FRONT drops counter-clockwise ones.
            glCullFace(I.CullMode == CM_CW ? GL_BACK : GL_FRONT);
        }
        if (I.DepthBias != 0.0f || I.SlopeScaleDepthBias != 0.0f)
        {
            glEnable(GL_POLYGON_OFFSET_FILL);
            // glPolygonOffset counts its constant part in the smallest depth steps, while
            // DepthBias is a fraction of the depth range. In a 24-bit buffer a step is about 1 /
            // 2^24, so a bias of 0.0001 becomes about 1678 units. The offset applies to filled
            // polygons only, not to the wireframe or point modes.
            glPolygonOffset(I.SlopeScaleDepthBias, I.DepthBias * float(1 << 24));
        }
        else
            glDisable(GL_POLYGON_OFFSET_FILL);
    }
    void SetColorWriteEnable(bool bEnable) override
    {
        const GLboolean B = bEnable ? GL_TRUE : GL_FALSE;
        glColorMask(B, B, B, B);
    }
    // Keeps a reference, so the program outlives the caller's own. Null unbinds it, and later
    // draws are refused by PrepareDraw with a warning.
    void SetBoundShaderState(FBoundShaderStateRHIParamRef State) override
    {
        CurrentShaderState = static_cast<FGLBoundShaderState*>(State);
        glUseProgram(CurrentShaderState ? CurrentShaderState->Program : 0);
    }
    // Makes no GL call; the stream is read at the next draw. StreamIndex must be below
    // MaxVertexStreams. A null buffer empties the stream, and a draw whose declaration needs it is
    // then refused.
    void SetStreamSource(uint32 StreamIndex, FVertexBufferRHIParamRef VB, uint32 Stride) override
    {
        Streams[StreamIndex] = {static_cast<FGLVertexBuffer*>(VB), Stride};
    }
    // Writes to the current program, so SetBoundShaderState must come first. Location is the index
    // from the parameter map, and the reflected type picks the GL call. Values belong to the
    // program and last until they are set again.
    void SetShaderParameter(int32 Location, const void* Data, uint32 NumBytes) override
    {
        if (!CurrentShaderState || Location >= int32(CurrentShaderState->Uniforms.size()))
            return;
        const FGLUniform& U = CurrentShaderState->Uniforms[size_t(Location)];
        const auto* F = static_cast<const GLfloat*>(Data);
        const auto* I = static_cast<const GLint*>(Data);
        // Whole elements to write, limited by both the data and the uniform's array size. For a
        // vec4 array of 4, 32 bytes write 2 elements and 100 bytes write 4; fewer than 16 bytes
        // write none.
        auto Count = [&](uint32 ElementBytes)
        { return std::min<GLsizei>(U.Count, GLsizei(NumBytes / ElementBytes)); };
        switch (U.Type)
        {
            case GL_FLOAT:
                return glUniform1fv(U.Location, Count(4), F);
            case GL_FLOAT_VEC2:
                return glUniform2fv(U.Location, Count(8), F);
            case GL_FLOAT_VEC3:
                return glUniform3fv(U.Location, Count(12), F);
            case GL_FLOAT_VEC4:
                return glUniform4fv(U.Location, Count(16), F);
            case GL_FLOAT_MAT3:
                // Matrices go up without transposing, so the data must be column by column, and a
                // 3x3 matrix is 9 packed floats with no padding.
                return glUniformMatrix3fv(U.Location, Count(36), GL_FALSE, F);
            case GL_FLOAT_MAT4:
                return glUniformMatrix4fv(U.Location, Count(64), GL_FALSE, F);
            case GL_INT:
            case GL_BOOL:
                return glUniform1iv(U.Location, Count(4), I);
            case GL_INT_VEC2:
                return glUniform2iv(U.Location, Count(8), I);
            case GL_INT_VEC3:
                return glUniform3iv(U.Location, Count(12), I);
            case GL_INT_VEC4:
                return glUniform4iv(U.Location, Count(16), I);
            // Samplers end here, so the texture unit that Reflect stored in them cannot be
            // overwritten.
            default:
                return;
        }
    }
    // Binds to the unit Reflect gave the sampler. A null texture unbinds the unit, and a null
    // sampler leaves the texture's own filter settings in force.
    void SetShaderTexture(int32 Location, FTextureRHIParamRef Texture,
                          FSamplerStateRHIParamRef Sampler) override
    {
        if (!CurrentShaderState || Location >= int32(CurrentShaderState->Uniforms.size()))
            return;
        const FGLUniform& U = CurrentShaderState->Uniforms[size_t(Location)];
        if (U.Unit < 0)
            return;
        glActiveTexture(GL_TEXTURE0 + GLenum(U.Unit));
        glBindTexture(GL_TEXTURE_2D, Texture ? static_cast<FGLTexture*>(Texture)->Texture : 0);
        glBindSampler(GLuint(U.Unit), Sampler ? static_cast<FGLSamplerState*>(Sampler)->Sampler : 0);
        // Creating and updating textures bind on whichever unit is active. Going back to unit 0
        // keeps them from replacing a texture set on another unit.
        glActiveTexture(GL_TEXTURE0);
    }
    // Clears the chosen parts of the current target in one glClear.
    void Clear(bool bClearColor, const FLinearColor& Color, bool bClearDepth, float Depth, bool bClearStencil,
               uint32 Stencil) override
    {
        GLbitfield Mask = 0;
        if (bClearColor)
        {
            glClearColor(Color.R, Color.G, Color.B, Color.A);
            // glClear obeys the write masks, so a mask left closed by an earlier state would stop
            // the clear. The same goes for depth below.
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            Mask |= GL_COLOR_BUFFER_BIT;
        }
        if (bClearDepth)
        {
            glClearDepth(Depth);
            glDepthMask(GL_TRUE);
            Mask |= GL_DEPTH_BUFFER_BIT;
        }
        if (bClearStencil)
        {
            glClearStencil(GLint(Stencil));
            Mask |= GL_STENCIL_BUFFER_BIT;
        }
        glClear(Mask);
    }
    void DrawPrimitive(EPrimitiveType Type, uint32 BaseVertexIndex, uint32 NumPrimitives) override
    {
        if (!PrepareDraw(TEXT("RHIDrawPrimitive"), nullptr, 0))
            return;
        // The count is in vertices, not primitives: two triangles of a list are 6 vertices, but
        // two of a strip are 4.
        glDrawArrays(GPrimitive[Type], GLint(BaseVertexIndex),
                     GLsizei(RHIGetVertexCountForPrimitiveCount(NumPrimitives, Type)));
    }
    // The unnamed arguments are not needed by the GL call. BaseVertexIndex is added to each index
    // after it is read, so one index buffer can serve meshes placed one after another in a vertex
    // buffer.
    void DrawIndexedPrimitive(FIndexBufferRHIParamRef IB, EPrimitiveType Type, int32 BaseVertexIndex, uint32,
                              uint32, uint32 StartIndex, uint32 NumPrimitives) override
    {
        if (!PrepareDraw(TEXT("RHIDrawIndexedPrimitive"), nullptr, 0))
            return;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<FGLIndexBuffer*>(IB)->Buffer);
        const GLenum IndexType = IB->Stride == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
        glDrawElementsBaseVertex(
            GPrimitive[Type], GLsizei(RHIGetVertexCountForPrimitiveCount(NumPrimitives, Type)), IndexType,
            reinterpret_cast<const void*>(uintptr_t(StartIndex) * IB->Stride), BaseVertexIndex);
    }
    // Draws from the caller's memory by copying it into the stream buffer first, so the memory may
    // be reused once the call returns.
    void DrawPrimitiveUP(EPrimitiveType Type, uint32 NumPrimitives, const void* VertexData,
                         uint32 VertexStride) override
    {
        const uint32 NumVertices = RHIGetVertexCountForPrimitiveCount(NumPrimitives, Type);
        glBindBuffer(GL_ARRAY_BUFFER, StreamVertexBuffer);
        // Gives the buffer new storage rather than writing into the old one, so earlier draws that
        // still read the previous contents are not disturbed.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(NumVertices) * VertexStride, VertexData, GL_STREAM_DRAW);
        if (!PrepareDraw(TEXT("RHIDrawPrimitiveUP"), &StreamVertexBuffer, VertexStride))
            return;
        glDrawArrays(GPrimitive[Type], 0, GLsizei(NumVertices));
    }
    void DrawIndexedPrimitiveUP(EPrimitiveType Type, uint32 MinVertexIndex, uint32 NumVertices,
                                uint32 NumPrimitives, const void* IndexData, uint32 IndexStride,
                                const void* VertexData, uint32 VertexStride) override
    {
        const uint32 NumIndices = RHIGetVertexCountForPrimitiveCount(NumPrimitives, Type);
        glBindBuffer(GL_ARRAY_BUFFER, StreamVertexBuffer);
        // Indices count from the start of VertexData, so the vertices before MinVertexIndex are
        // copied too. With MinVertexIndex 4 and NumVertices 8, 12 vertices go up and index 4 finds
        // the fifth.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(MinVertexIndex + NumVertices) * VertexStride, VertexData,
                     GL_STREAM_DRAW);
        if (!PrepareDraw(TEXT("RHIDrawIndexedPrimitiveUP"), &StreamVertexBuffer, VertexStride))
            return;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, StreamIndexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(NumIndices) * IndexStride, IndexData,
                     GL_STREAM_DRAW);
        glDrawElements(GPrimitive[Type], GLsizei(NumIndices),
                       IndexStride == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr);
    }
    void Present() override { Context.SwapBuffers(); }
    // Blocks until the GPU has completed all earlier commands.
    void Finish() override { glFinish(); }

private:
    // Wraps a compiled shader in its RHI type. On failure it returns null and OutError holds the
    // log from Compile.
    template <class TShader>
    TShader* MakeShader(GLenum Kind, const FString& Name, std::string_view Source, FString& OutError)
    {
        const GLuint S = Compile(Kind, Name, Source, OutError);
        if (!S)
            return nullptr;
        auto* R = new TShader;
        R->Shader = S;
        return R;
    }
    // A buffer of either kind: made, filled, its size and use kept.
    template <class TBuffer> TBuffer* MakeBuffer(GLenum Target, uint32 Size, const void* Data, bool bDynamic)
    {
        auto* B = new TBuffer;
        B->Size = Size;
        B->bDynamic = bDynamic;
        glGenBuffers(1, &B->Buffer);
        glBindBuffer(Target, B->Buffer);
        // Null Data allocates the storage and leaves its contents undefined until an update fills
        // it.
        glBufferData(Target, Size, Data, bDynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
        return B;
    }
    // Returns the shader's name, or 0 with OutError set. The failed shader is deleted, so the
    // caller has nothing to release.
    GLuint Compile(GLenum Kind, const FString& Name, std::string_view Source, FString& OutError)
    {
        const GLuint S = glCreateShader(Kind);
        const GLchar* Text = Source.data();
        const GLint Length = GLint(Source.size());
        // The length is passed because a string_view need not end in a zero.
        glShaderSource(S, 1, &Text, &Length);
        glCompileShader(S);
        GLint Ok = 0;
        glGetShaderiv(S, GL_COMPILE_STATUS, &Ok);
        if (Ok)
            return S;
        std::string Log(8192, '\0');
        GLsizei Written = 0;
        glGetShaderInfoLog(S, GLsizei(Log.size()), &Written, Log.data());
        // Written leaves out the closing zero, so the text ends at the last log character. A log
        // longer than the buffer is cut off.
        Log.resize(size_t(Written));
        OutError = FormatShaderLog(Name, Log);
        glDeleteShader(S);
        return 0;
    }

    // The program's uniforms into the parameter map; samplers get units in order.
    void Reflect(FGLBoundShaderState& B)
    {
        GLint Count = 0;
        glGetProgramiv(B.Program, GL_ACTIVE_UNIFORMS, &Count);
        // glUniform1i writes to the program in use, so this one must be current while samplers get
        // their units. The caller's program is put back at the end.
        glUseProgram(B.Program);
        GLint NextUnit = 0;
        for (GLint I = 0; I < Count; ++I)
        {
            char Name[256];
            GLsizei Length = 0;
            GLint Size = 0;
            GLenum Type = 0;
            glGetActiveUniform(B.Program, GLuint(I), sizeof(Name), &Length, &Size, &Type, Name);
            std::string N(Name, size_t(Length));
            // GL reports an array as "Name[0]". The suffix is dropped so that the map holds the
            // plain name, and glGetUniformLocation still finds the first element by it.
            if (N.size() > 3 && N.ends_with("[0]"))
                N.resize(N.size() - 3);
            FGLUniform U;
            U.Location = glGetUniformLocation(B.Program, N.c_str());
            U.Type = Type;
            U.Count = Size;
            const bool bSampler = Type == GL_SAMPLER_2D || Type == GL_SAMPLER_CUBE || Type == GL_SAMPLER_3D;
            if (bSampler && NextUnit < GLint(MaxTextureUnits))
            {
                U.Unit = NextUnit++;
                // A sampler keeps its unit for the life of the program, so binding a texture later
                // needs no uniform call.
                glUniform1i(U.Location, U.Unit);
            }
            FShaderParameterInfo Info;
            Info.Name = FString::FromUtf8(N);
            // The index the uniform is about to get, so this must be taken before the push_back
            // below.
            Info.Location = int32(B.Uniforms.size());
            // The size of the whole array: a vec4 array of 4 gives 64. Samplers report 0, as they
            // are set through SetShaderTexture.
            Info.NumBytes = bSampler ? 0 : UniformBytes(Type) * uint32(Size);
            Info.bSampler = bSampler;
            if (N == "RHIAlphaTestFunc")
                B.AlphaTestFunc = Info.Location;
            else if (N == "RHIAlphaTestRef")
                B.AlphaTestRef = Info.Location;
            B.Uniforms.push_back(U);
            B.ParameterMap.AddParameter(Info);
        }
        glUseProgram(CurrentShaderState ? CurrentShaderState->Program : 0);
    }
    // Bytes of one element, packed as SetShaderParameter expects them; both must be extended
    // together for a new type. Float, int and bool take the default of 4.
    static uint32 UniformBytes(GLenum Type)
    {
        switch (Type)
        {
            case GL_FLOAT_VEC2:
            case GL_INT_VEC2:
                return 8;
            case GL_FLOAT_VEC3:
            case GL_INT_VEC3:
                return 12;
            case GL_FLOAT_VEC4:
            case GL_INT_VEC4:
                return 16;
            case GL_FLOAT_MAT3:
                return 36;
            case GL_FLOAT_MAT4:
                return 64;
            default:
                return 4;
        }
    }

    // Attributes of the current declaration from the streams (or, for
    // drawing from memory, stream 0 from Override); alpha test uniforms.
    bool PrepareDraw(const TCHAR* Call, const GLuint* Override, uint32 OverrideStride)
    {
        if (!CurrentShaderState)
        {
            GLog->Logf(NAME_Warning, TEXT("%s: no bound shader state; nothing drawn"), Call);
            return false;
        }
        const auto* Decl =
            static_cast<const FGLVertexDeclaration*>(CurrentShaderState->Declaration.GetReference());
        uint32 Used = 0;
        for (const FVertexElement& E : Decl->Elements)
        {
            const int32 Loc = RHIGetVertexAttributeLocation(EVertexElementUsage(E.Usage), E.UsageIndex);
            GLuint Buffer = 0;
            uint32 Stride = 0;
            if (Override && E.StreamIndex == 0)
                Buffer = *Override, Stride = OverrideStride;
            else if (Streams[E.StreamIndex].Buffer)
                Buffer = Streams[E.StreamIndex].Buffer->Buffer, Stride = Streams[E.StreamIndex].Stride;
            if (!Buffer)
            {
                GLog->Logf(NAME_Warning, TEXT("%s: no vertex buffer on stream %d; nothing drawn"), Call,
                           int32(E.StreamIndex));
                return false;
            }
            const FGLElementFormat& F = GElementFormats[E.Type];
            // glVertexAttribPointer records the buffer bound at that moment, so the binding must
            // come first. Elements from different streams can then use different buffers.
            glBindBuffer(GL_ARRAY_BUFFER, Buffer);
            glVertexAttribPointer(GLuint(Loc), F.Size, F.Type, F.bNormalized, GLsizei(Stride),
                                  reinterpret_cast<const void*>(uintptr_t(E.Offset)));
            // One bit per attribute location. Elements at locations 0 and 3 give binary 1001.
            Used |= 1u << Loc;
        }
        // Changes only the arrays that differ from the last draw. If 0 and 1 were enabled and 0
        // and 3 are wanted, 3 is switched on and 1 off. An array left enabled would still fetch
        // from an earlier draw's buffer.
        for (uint32 Loc = 0; Loc < 16; ++Loc)
        {
            const bool bWant = (Used >> Loc) & 1, bHave = (EnabledAttributes >> Loc) & 1;
            if (bWant && !bHave)
                glEnableVertexAttribArray(Loc);
            else if (!bWant && bHave)
                glDisableVertexAttribArray(Loc);
        }
        EnabledAttributes = Used;
        // The core profile has no fixed alpha test, so the shader does it with these two values.
        // They are sent at each draw because the program and the blend state are set separately.
        if (CurrentShaderState->AlphaTestFunc >= 0)
        {
            const GLint Func = CurrentBlend.AlphaTest;
            SetShaderParameter(CurrentShaderState->AlphaTestFunc, &Func, 4);
        }
        if (CurrentShaderState->AlphaTestRef >= 0)
        {
            // AlphaRef is on a 0 to 255 scale and the shader compares from 0 to 1, so 128 becomes
            // about 0.502.
            const float Ref = CurrentBlend.AlphaRef / 255.0f;
            SetShaderParameter(CurrentShaderState->AlphaTestRef, &Ref, 4);
        }
        return true;
    }

    // Points only the read framebuffer at the surface, so drawing goes on to its own target.
    // Callers must bind CurrentFramebuffer again when they have finished reading. A surface other
    // than the back buffer must have a texture.
    void BindForRead(FSurfaceRHIParamRef Surface)
    {
        if (Surface->bBackBuffer)
        {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, Context.GetBackBufferFramebuffer());
            return;
        }
        // Made on first use and kept apart from TargetFramebuffer, so reading does not change the
        // attachments being drawn to.
        if (!ReadFramebuffer)
            glGenFramebuffers(1, &ReadFramebuffer);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, ReadFramebuffer);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               static_cast<FGLTexture*>(Surface->Texture.GetReference())->Texture, 0);
    }

    struct FStream
    {
        TRefCountPtr<FGLVertexBuffer> Buffer;
        uint32 Stride = 0;
    };

    // Not owned; it must outlive this object.
    FRenderContext& Context;
    FString Description;
    GLuint VertexArray = 0;
    GLuint TargetFramebuffer = 0;
    GLuint ReadFramebuffer = 0;
    // The framebuffer last chosen by SetRenderTarget, and the one reads restore. The back buffer's
    // name comes from the context and need not be 0.
    GLuint CurrentFramebuffer = 0;
    GLuint StreamVertexBuffer = 0;
    GLuint StreamIndexBuffer = 0;
    uint32 TargetHeight = 0;
    // Mirrors which attribute arrays are enabled in VertexArray. Enabling or disabling one
    // anywhere but in PrepareDraw would break the comparison there.
    uint32 EnabledAttributes = 0;
    FStream Streams[MaxVertexStreams];
    TRefCountPtr<FGLBoundShaderState> CurrentShaderState;
    FBlendStateInitializerRHI CurrentBlend;
    TRefCountPtr<FGLSurface> BackBuffer;
};
} // namespace

// Makes the backend for a context that must already be current, as both the version query and the
// constructor call GL. Returns null with OutError set when the context is not desktop GL 3.3 or
// later.
std::unique_ptr<FDynamicRHI> CreateOpenGLDynamicRHI(FRenderContext& Context, FString& OutError)
{
    const int Version = epoxy_gl_version();
    // epoxy gives ten times the major version plus the minor, so 3.3 is 33 and 4.6 is 46. The
    // desktop check is separate because OpenGL ES numbers its versions the same way.
    if (Version < 33 || !epoxy_is_desktop_gl())
    {
        OutError = FString::Printf(TEXT("the context offers OpenGL %d.%d, not 3.3 core"), Version / 10,
                                   Version % 10);
        return nullptr;
    }
    return std::make_unique<FOpenGLDynamicRHI>(Context);
}
